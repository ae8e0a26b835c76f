#include "ui/sekiller.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "tk/sessiz.h"
#include "ui/evrisim.h"

namespace morvadelin::ui {

namespace {

using Anahtar = std::tuple<std::string, int, int, std::string>;

// Önbellek bir yorumlayıcının fotolarını tutar; başka (ya da ölmüş) yorumlayıcı gelince boşalır.
struct Onbellek {
  tk::Yorumlayici* y = nullptr;
  std::shared_ptr<const std::atomic<bool>> yasiyor;
  std::map<Anahtar, tk::Foto> fotolar;
};
Onbellek onbellek;

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct YuzeySil {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Yuzey = std::unique_ptr<cairo_surface_t, YuzeySil>;

// Büyük yüzeyi ölçek kat küçültür: Lanczos3 örneklemeli ayrılabilir evrişim (pixman'ın süzgeci).
Yuzey kucult(cairo_surface_t* buyuk, int w, int h, int k) {
  Yuzey kucuk(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  if (cairo_surface_status(kucuk.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(buyuk);
  const Piksel32 kaynak{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(buyuk)),
                        cairo_image_surface_get_width(buyuk), cairo_image_surface_get_height(buyuk),
                        cairo_image_surface_get_stride(buyuk), false};
  const Piksel32 hedef{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(kucuk.get())), w, h,
                       cairo_image_surface_get_stride(kucuk.get()), false};
  // Kenarda dışarıdan okunan pikseller kenarın kendisi olsun: zemin kenara dek aynı kalır.
  if (!lanczos_olcekle(kaynak, hedef, pixman_int_to_fixed(k), pixman_int_to_fixed(k), Kenar::Uzat)) return nullptr;
  cairo_surface_mark_dirty(kucuk.get());
  return kucuk;
}

}  // namespace

std::optional<Rgb> renk_coz(std::string_view renk) {
  if (renk.size() != 7 || renk[0] != '#') return std::nullopt;
  double c[3];
  for (int i = 0; i < 3; ++i) {
    const int a = onaltilik(renk[1 + 2 * i]), b = onaltilik(renk[2 + 2 * i]);
    if (a < 0 || b < 0) return std::nullopt;
    c[i] = (a * 16 + b) / 255.0;
  }
  return Rgb{c[0], c[1], c[2]};
}

std::optional<tk::Foto> yumusak_gorsel(tk::Yorumlayici& y, const std::string& anahtar, int w, int h,
                                       std::string_view zemin, const Cizer& ciz, int olcek) {
  if (onbellek.y != &y || !onbellek.yasiyor || !*onbellek.yasiyor) {
    onbellek.fotolar.clear();
    onbellek.y = &y;
    onbellek.yasiyor = y.yasiyor();
  }
  Anahtar a{anahtar, w, h, std::string(zemin)};
  if (auto it = onbellek.fotolar.find(a); it != onbellek.fotolar.end()) return it->second;
  tk::Foto foto;
  try {
    auto z = renk_coz(zemin);
    if (!z || w <= 0 || h <= 0 || olcek <= 0 || !ciz) return std::nullopt;
    Yuzey buyuk(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * olcek, h * olcek));
    if (cairo_surface_status(buyuk.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_t* d = cairo_create(buyuk.get());
    cairo_set_source_rgb(d, z->r, z->g, z->b);
    cairo_paint(d);
    try {
      ciz(d, olcek);
    } catch (...) {
      cairo_destroy(d);
      return std::nullopt;
    }
    const bool iyi = cairo_status(d) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(d);
    if (!iyi) return std::nullopt;
    Yuzey kucuk = olcek == 1 ? std::move(buyuk) : kucult(buyuk.get(), w, h, olcek);
    if (!kucuk) return std::nullopt;
    foto = tk::Foto::yuzeyden(y, kucuk.get());
  } catch (...) {
    tk::sessiz_gecis_say();
    return std::nullopt;
  }
  if (onbellek.fotolar.size() > 600) onbellek.fotolar.clear();
  onbellek.fotolar.emplace(std::move(a), foto);
  return foto;
}

std::size_t yumusak_onbellek_boyu() { return onbellek.fotolar.size(); }

HapKutusu hap_kutusu(int k, double x1, double y1, double x2, double y2) {
  return {x1 * k, y1 * k, x2 * k - 1, y2 * k - 1, (y2 - y1) * k / 2.0};
}

void hap_ciz(cairo_t* d, int k, double x1, double y1, double x2, double y2, std::string_view renk) {
  auto c = renk_coz(renk);
  if (!c) return;
  const HapKutusu b = hap_kutusu(k, x1, y1, x2, y2);
  // Kutunun son sütunu ve satırı dahil: sürekli koordinatta sağ ve alt kenar bir ötede.
  const double sol = b.x1, ust = b.y1, sag = b.x2 + 1, alt = b.y2 + 1;
  const double r = std::min({b.r, (sag - sol) / 2, (alt - ust) / 2});
  cairo_new_sub_path(d);
  cairo_arc(d, sag - r, ust + r, r, -M_PI / 2, 0);
  cairo_arc(d, sag - r, alt - r, r, 0, M_PI / 2);
  cairo_arc(d, sol + r, alt - r, r, M_PI / 2, M_PI);
  cairo_arc(d, sol + r, ust + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(d);
  cairo_set_source_rgb(d, c->r, c->g, c->b);
  cairo_fill(d);
}

}  // namespace morvadelin::ui
