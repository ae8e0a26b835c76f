#pragma once
// Yumuşak kenarlı küçük şekiller: Tk tuvali ovalleri kenar yumuşatmasız çizer. Şekil opak bir
// zeminde 4 kat büyük çizilir ve Lanczos ile küçültülür (pixman'ın ayrılabilir evrişimi); bütün
// küçük şekiller (anahtar, kapsül, rozet) böylece yan yana aynı görünür. Zemin opaktır: Tk'de saydamlık
// bilgisayardan bilgisayara farklı görünür.
#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tk/foto.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

// Çizen: büyütülmüş yüzeyin bağlamı ve ölçek; bütün koordinatları ölçekle çarpar.
using Cizer = std::function<void(cairo_t* d, int k)>;

// w x h piksellik foto, ya da yapılamazsa boş (hiç fırlatmaz, önbelleğe bir şey koymaz). Sonuç
// (anahtar, w, h, zemin) anahtarıyla süreç çapında önbelleğe girer; aynı anahtar çizmeden aynı fotoyu
// döner (çizen ve ölçek anahtarın parçası değildir: çizimi değiştiren her şey anahtara konur).
// Önbellek 600'den çok foto tutarken yenisi gelirse önce bütünüyle boşaltılır.
std::optional<tk::Foto> yumusak_gorsel(tk::Yorumlayici& y, const std::string& anahtar, int w, int h,
                                       std::string_view zemin, const Cizer& ciz, int olcek = 4);
std::size_t yumusak_onbellek_boyu();

// Hap: yüksekliğinin yarısı yarıçaplı yuvarlak dikdörtgen, (x1,y1)-(x2,y2) son boyuttaki kutu.
void hap_ciz(cairo_t* d, int k, double x1, double y1, double x2, double y2, std::string_view renk);

// Hapın ölçekli kutusu (son sütun ve satır dahil) ve yarıçapı.
struct HapKutusu {
  double x1, y1, x2, y2, r;
  bool operator==(const HapKutusu&) const = default;
};
HapKutusu hap_kutusu(int k, double x1, double y1, double x2, double y2);

// "#RRGGBB" → 0..1 kanallar; biçim bozuksa boş.
struct Rgb {
  double r, g, b;
};
std::optional<Rgb> renk_coz(std::string_view renk);

}  // namespace morvadelin::ui
