#pragma once
// Baskı görüntüsü: satır satır 8 bitlik gri (0 siyah, 255 beyaz), üstte soldan başlayan tam sayı
// koordinatlar. Etiket, fiş ve liste sayfaları bununla çizilir; yazıcıya giderken eşiklenir.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace morvadelin::print {

class GriGorsel {
 public:
  GriGorsel() = default;
  GriGorsel(int genislik, int yukseklik, std::uint8_t zemin = 255);

  int genislik() const { return w_; }
  int yukseklik() const { return h_; }
  bool bos() const { return w_ <= 0 || h_ <= 0; }

  std::uint8_t piksel(int x, int y) const { return p_[static_cast<size_t>(y) * w_ + x]; }
  void koy(int x, int y, std::uint8_t deger) { p_[static_cast<size_t>(y) * w_ + x] = deger; }
  std::uint8_t* satir(int y) { return p_.data() + static_cast<size_t>(y) * w_; }
  const std::uint8_t* satir(int y) const { return p_.data() + static_cast<size_t>(y) * w_; }
  const std::vector<std::uint8_t>& pikseller() const { return p_; }

  // Alttan beyaz satır ekleyerek yüksekliği en az `yukseklik` yapar.
  void uzat(int yukseklik);

  bool operator==(const GriGorsel&) const = default;

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> p_;
};

// Üst soldan başlayan w x h parça; görüntünün dışında kalan kısım beyazdır.
GriGorsel kirp(const GriGorsel& g, int w, int h);

// Kaynağı sol üst köşesi (x, y) olacak biçimde yapıştırır; hedefin dışına taşan kısım kesilir.
void yapistir(GriGorsel& hedef, const GriGorsel& kaynak, int x, int y);

// En yakın komşu: her hedef pikseli kaynağın merkezine düşen pikselini alır (tam kat büyütmede
// her modül keskin bir kare kalır).
GriGorsel en_yakin_olcekle(const GriGorsel& g, int w, int h);

// Lanczos (3 loblu, ayrılabilir evrişim): ekranda gösterilen yumuşak küçültme.
GriGorsel lanczos_olcekle(const GriGorsel& g, int w, int h);

// Tek bitlik satırlar: genişlik 8'in katına tamamlanır (eklenen sütunlar boş), her satır soldan
// sağa, baytın en anlamlı biti en soldaki nokta; `sinir`'den koyu piksel basılan noktadır (1).
struct BitGorsel {
  int genislik = 0, yukseklik = 0;  // genislik 8'in katı
  int bayt_sat = 0;
  std::vector<std::uint8_t> veri;   // bayt_sat x yukseklik
};
BitGorsel esikle(const GriGorsel& g, std::uint8_t sinir = 128);

// Aynı görüntü cairo'nun RGB24 yüzeyinde (gri her kanalda); bırakmak çağıranın işi. Ekrandaki
// önizleme ve PDF bununla.
cairo_surface_t* rgb24_yuzey(const GriGorsel& g);

}  // namespace morvadelin::print
