#pragma once
// Arama sütununun soluk logosu: saydam logo görünen kısmına kırpılır, uzun kenarı ol(190) olacak
// biçimde Lanczos ile küçültülür, griye çevrilir ve %9 örtücülükle sayfa zeminine karıştırılır.
// Sonuç saydamlığı olmayan bir fotodur: onu gösteren etiketin saydamlık bilmesi gerekmez.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tk/foto.h"
#include "tk/yorumlayici.h"

namespace morvadelin::home {

inline constexpr int SILIK_LOGO_PX = 190;
inline constexpr double SILIK_LOGO_OPAK = 0.09;
inline constexpr const char* SILIK_LOGO_DOSYA = "logo_seffaf_164.png";

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// "#RRGGBB"; başka biçim boş.
std::optional<Rgb> renk_coz(const std::string& metin);

// Küçültülmüş boy: uzun kenar px olur, öteki oranla; ikisi de kesilir, en az 1.
std::pair<int, int> silik_boy(int w, int h, int px);

// Bir pikselin sonucu: gri L = (299 R + 587 G + 114 B) / 1000, örtücülük a × 0.09 kesilmiş, zemine
// maske / 255 oranında karışır. r, g, b ön-çarpımsız.
Rgb silik_piksel(Rgb zemin, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

struct YuzeyBirak {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using YuzeyPtr = std::unique_ptr<cairo_surface_t, YuzeyBirak>;

// Dosyadan soluk logo yüzeyi (RGB24); dosya yoksa, okunamazsa ya da küçültme olmazsa nullptr.
YuzeyPtr silik_logo_yuzeyi(const std::filesystem::path& png, Rgb zemin);

// Programın klasöründeki logodan foto; her hatada boş.
std::optional<tk::Foto> ana_silik_logo(tk::Yorumlayici& y, const std::string& zemin);

}  // namespace morvadelin::home
