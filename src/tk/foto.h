#pragma once
// Tk foto görüntüsü, paylaşılan tutucu olarak: son tutucu bırakınca "image delete" çalışır.
// Bir pencerede görüntülenen foto o pencere yaşadıkça silinmez (Widget::ayarla tutar).
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tk/yorumlayici.h"

namespace morvadelin::tk {

class Widget;

class Foto {
 public:
  Foto() = default;
  static Foto olustur(Yorumlayici& y, int genislik, int yukseklik);
  // Yüzeyin boyunda bir foto; pikseller kopyalanır (ön-çarpılmış alfa çözülür).
  static Foto yuzeyden(Yorumlayici& y, cairo_surface_t* yuzey);
  // PNG ya da GIF dosyası. Okunamazsa TclHatasi.
  static Foto dosyadan(Yorumlayici& y, const std::filesystem::path& yol);

  // Fotoyu yüzeyin boyuna getirir ve piksellerini yazar. ARGB32 ve RGB24 desteklenir.
  void doldur(cairo_surface_t* yuzey) const;

  bool bos() const { return !ic_; }
  const std::string& ad() const;
  int genislik() const;
  int yukseklik() const;

  void pencereye_bagla(const Widget& w, const std::string& secenek) const;

 private:
  struct Ic;
  std::shared_ptr<Ic> ic_;
};

// Tk'nin her fotoğraf görünümünün istediği "white" ve "black" çalışma boyunca tutulur: kimse
// tutmazken her yeni görünüm ikisini X'ten yeniden isterdi (ana ekranın ilk çiziminde iki düzine
// gidiş dönüş). Kök pencere giderken bırakılır.
void foto_renklerini_tut(Yorumlayici& y);

}  // namespace morvadelin::tk
