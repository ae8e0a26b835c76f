#pragma once
// Menünün başındaki ürün logosu: program klasöründeki saydam PNG, görünen kısmına kırpılıp 72 px'e
// yumuşakça küçültülür ve çalışma boyunca bir kez yapılır (açılış zemini de aynı görüntüyü kullanır).
// Görüntü yapılamazsa menüde ürünün adı yazıyla durur. Üyeler AnaPencere'de (ae_logo_gorsel,
// ae_logo_kur).
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

namespace morvadelin::shell {

// Kullanılacak dosya: "logo_seffaf_164_duz.png" varsa o, yoksa (var olsun olmasın) "logo_seffaf_164.png".
std::filesystem::path logo_dosyasi(const std::filesystem::path& program_klasoru);

// En-boy oranı korunarak kare kutuya sığan boy (en yakın tam piksele); zaten sığan büyütülmez.
std::pair<int, int> sigan_boy(int w, int h, int kutu);

// Alfası sıfır olmayan piksellerin kutusu (x, y, w, h); hepsi saydamsa boş kutu (w = 0).
struct Kutu {
  int x = 0, y = 0, w = 0, h = 0;
};
Kutu gorunen_kutu(cairo_surface_t* argb);

struct YuzeyBirak {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using YuzeyPtr = std::unique_ptr<cairo_surface_t, YuzeyBirak>;

// PNG'yi okur, görünen kısmına kırpar ve kutuya Lanczos ile küçültür; olmazsa nullptr.
YuzeyPtr logo_yuzeyi(const std::filesystem::path& png, int kutu);

// Saydam yüzey düz "#RRGGBB" zeminin üstüne basılır (saydamsız RGB24); renk bozuksa nullptr. Tk
// yarı saydam görüntüyü her çizişte altındakini sunucudan okuyarak karıştırır: logonun durduğu
// zemin bilindiğinden karışım bir kez burada yapılır.
YuzeyPtr zemine_bas(cairo_surface_t* argb, std::string_view zemin);

}  // namespace morvadelin::shell
