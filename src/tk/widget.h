#pragma once
// Pencere öğesi tutucusu: yol adını ve yorumlayıcıyı tutar, Tk'nin kendi sözcükleriyle konuşur.
// Tutucu yok olunca pencere yok olmaz; pencerenin ömrünü Tk belirler.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/tcl.h"
#include "tk/yorumlayici.h"

namespace morvadelin::tk {

class Foto;
using Secenekler = std::vector<std::pair<std::string, Obj>>;

class Widget {
 public:
  Widget() = default;
  Widget(Yorumlayici& y, std::string yol) : y_(&y), yol_(std::move(yol)) {}

  // sinif: "frame", "canvas", "ttk::button", "toplevel" ... Yol, üstün altında benzersiz üretilir.
  static Widget olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, const Secenekler& secenekler = {});
  static Widget kok(Yorumlayici& y) { return Widget(y, "."); }

  const std::string& yol() const { return yol_; }
  Yorumlayici& y() const { return *y_; }
  bool gecerli() const { return y_ != nullptr; }
  bool var_mi() const;

  // "$w alt argümanlar..."
  Obj komut(std::string_view alt, std::initializer_list<Obj> argumanlar = {}) const;
  Obj komut(const std::vector<Obj>& alt_ve_argumanlar) const;

  void ayarla(const Secenekler& secenekler) const;
  void ayarla(std::string_view secenek, Obj deger) const;
  // Görüntülenen foto pencere yaşadıkça tutulur; ayrıca saklamak gerekmez.
  void ayarla(std::string_view secenek, const Foto& foto) const;
  // -command gibi bir seçeneğe geri çağrı bağlar; komut pencereyle birlikte silinir.
  void ayarla(std::string_view secenek, Geri fn) const;
  Obj al(std::string_view secenek) const;

  BagId bagla(const std::string& dizi, OlayGeri fn, bool ekle = true) const;
  BagId bagla(const std::string& dizi, Geri fn, bool ekle = true) const;
  // Pencereye ait bir komut (scrollbar, -validatecommand gibi argüman alanlar için).
  std::string komut_olustur(KomutGeri fn) const;
  void temizlikte(Geri fn) const;

  void pack(const Secenekler& secenekler = {}) const;
  void grid(const Secenekler& secenekler = {}) const;
  void place(const Secenekler& secenekler = {}) const;
  void yok_et() const;

  friend bool operator==(const Widget& a, const Widget& b) { return a.yol_ == b.yol_; }

 private:
  Yorumlayici* y_ = nullptr;
  std::string yol_;
};

}  // namespace morvadelin::tk
