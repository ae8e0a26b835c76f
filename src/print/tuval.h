#pragma once
// Gri baskı görüntüsüne çizim: dikdörtgen, kalın yatay çizgi, yazı, görüntü yapıştırma. Dikdörtgen
// iki köşesini de kapsar; çizgi kalınlığı satırının çevresine yayılır; yazı (x, y)'de kalemine ve
// üst uzunluk çizgisine oturur, kenarları gri yumuşatılır. Tuvalin dışına düşen kısım kesilir;
// büyüyebilen tuval ise alta taşan çizim için aşağı doğru uzar (hiçbir satır kaybolmasın).
#include <cstdint>
#include <string_view>

#include "print/gorsel.h"
#include "print/yazi_tipi.h"

namespace morvadelin::print {

class Tuval {
 public:
  Tuval(int genislik, int yukseklik, bool buyuyebilir = false);

  int genislik() const { return g_.genislik(); }
  int yukseklik() const { return g_.yukseklik(); }
  const GriGorsel& gorsel() const { return g_; }
  GriGorsel& gorsel() { return g_; }

  void dikdortgen(int x0, int y0, int x1, int y1, std::uint8_t renk);
  // (x0, y) ile (x1, y) arası; kalınlık k satırı: y - (k-1)/2 yukarı yuvarlanmış, y + (k-1)/2
  // aşağı yuvarlanmış arası (2 kalınlık y-1 ve y'yi kaplar).
  void yatay_cizgi(int x0, int x1, int y, int kalinlik, std::uint8_t renk);
  void yazi(int x, int y, std::string_view metin, const YaziTipi& f, std::uint8_t renk);
  void yapistir(const GriGorsel& kaynak, int x, int y);

 private:
  // Büyüyebilen tuval y1 satırını (dahil) tutacak kadar uzar.
  void yer_ac(int y1);

  GriGorsel g_;
  bool buyuyebilir_;
};

}  // namespace morvadelin::print
