#pragma once
// Pencere öğesi tutucusu: yol adını ve yorumlayıcıyı tutar, Tk'nin kendi sözcükleriyle konuşur.
// Tutucu yok olunca pencere yok olmaz; pencerenin ömrünü Tk belirler.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/sessiz.h"
#include "tk/tcl.h"
#include "tk/yorumlayici.h"

namespace morvadelin::tk {

class Foto;
using Secenekler = std::vector<std::pair<std::string, Obj>>;

// Okunur yol parçası: testler pencereyi ".giris.sifre" gibi adıyla bulabilsin. Nokta içeremez;
// büyük harfle başlayan ya da aynı üstte ikinci kez verilen adı Tk reddeder.
struct Ad {
  // Şablon: {{"-height", 3}} gibi bir seçenek listesi ad sanılmasın.
  template <class T>
    requires std::convertible_to<const T&, std::string_view>
  explicit Ad(const T& d) : deger(d) {}
  std::string_view deger;
};

class Widget {
 public:
  Widget() = default;
  Widget(Yorumlayici& y, std::string yol) : y_(&y), yol_(std::move(yol)) {}

  // sinif: "frame", "canvas", "ttk::button", "toplevel" ... Yol, üstün altında benzersiz üretilir.
  static Widget olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, const Secenekler& secenekler = {});
  static Widget olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, Ad ad,
                        const Secenekler& secenekler = {});
  static Widget kok(Yorumlayici& y) { return Widget(y, "."); }

  const std::string& yol() const { return yol_; }
  Yorumlayici& y() const { return *y_; }
  bool gecerli() const { return y_ != nullptr; }
  bool var_mi() const noexcept { return winfo_exists(); }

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
  void pack_forget() const;
  void place_forget() const;
  void grid_remove() const;  // grid seçeneklerini hatırlar: sonraki "grid $w" aynı yere koyar

  // winfo. Bu ikisi yalnızca sorar: pencere Tcl tarafından yok edilmişse "yok" der, fırlatmaz.
  bool winfo_exists() const noexcept;
  bool winfo_ismapped() const noexcept;
  Widget winfo_toplevel() const;
  std::vector<Widget> winfo_children() const;  // yığın sırasıyla, en alttaki önce
  std::string winfo_class() const;
  int winfo_width() const;
  int winfo_height() const;
  int winfo_reqwidth() const;
  int winfo_reqheight() const;
  int winfo_rootx() const;
  int winfo_rooty() const;
  int winfo_screenwidth() const;
  int winfo_screenheight() const;

  // Odak ve yığın.
  void focus_set() const;    // focus $w
  void focus_force() const;  // focus -force $w
  // Odaktaki pencere; odak bu uygulamada değilse geçersiz tutucu (winfo_exists() false).
  Widget focus_get() const;
  void lift(const Widget* ustune = nullptr) const;   // raise $w ?$ustune?
  void lower(const Widget* altina = nullptr) const;  // lower $w ?$altina?

  // Üst düzey pencere.
  std::string wm_state() const;  // normal, iconic, withdrawn, zoomed
  void wm_deiconify() const;
  void wm_withdraw() const;
  std::string wm_title() const;
  void wm_title(std::string_view baslik) const;
  std::string wm_geometry() const;
  void wm_geometry(std::string_view tanim) const;

  void update_idletasks() const;
  // Pencere zaten yoksa zararsızdır (Tk'nin destroy'u gibi).
  void destroy() const;
  void yok_et() const { destroy(); }

  // Pencereye bağlı zamanlayıcı: pencere yok olunca kendiliğinden iptal olur, komutu ve
  // yakaladıkları bırakılır; geri çağrı için ayrıca canlılık bayrağı tutmak gerekmez. Pencere
  // zaten yoksa TclHatasi (öteki sözcükler gibi).
  Zamanlayici after(int ms, Geri fn) const;
  Zamanlayici after_idle(Geri fn) const;
  // Çalışmış ya da pencereyle gitmiş zamanlayıcı için zararsız; z boşalır.
  void after_cancel(Zamanlayici& z) const;

  // Tcl pencereyi bizden habersiz yok edebilir (üstünün destroy'u, Escape). Pencere yoksa is
  // çalışmaz ve false döner; pencere varken çıkan her TclHatasi yine yukarı gider. Sessiz geçilen
  // her çağrı yorumlayıcıda sayılır: sızan bir hata "zaten gitmişti" kılığına girmesin.
  template <class Is>
  bool yasiyorsa(Is&& is) const {
    if (!winfo_exists()) {
      if (y_) y_->sessiz_gecildi();
      sessiz_gecis_say();
      return false;
    }
    std::forward<Is>(is)();
    return true;
  }

  friend bool operator==(const Widget& a, const Widget& b) { return a.yol_ == b.yol_; }

 private:
  Yorumlayici* y_ = nullptr;
  std::string yol_;
};

}  // namespace morvadelin::tk
