#include "print/gorsel.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace morvadelin::print {

GriGorsel::GriGorsel(int genislik, int yukseklik, std::uint8_t zemin)
    : w_(std::max(0, genislik)), h_(std::max(0, yukseklik)), p_(static_cast<size_t>(w_) * h_, zemin) {}

void GriGorsel::uzat(int yukseklik) {
  if (yukseklik <= h_) return;
  p_.resize(static_cast<size_t>(w_) * yukseklik, 255);
  h_ = yukseklik;
}

GriGorsel kirp(const GriGorsel& g, int w, int h) {
  GriGorsel r(w, h);
  yapistir(r, g, 0, 0);
  return r;
}

void yapistir(GriGorsel& hedef, const GriGorsel& kaynak, int x, int y) {
  const int x0 = std::max(0, x), x1 = std::min(hedef.genislik(), x + kaynak.genislik());
  if (x0 >= x1) return;
  for (int yy = std::max(0, y); yy < std::min(hedef.yukseklik(), y + kaynak.yukseklik()); ++yy)
    std::memcpy(hedef.satir(yy) + x0, kaynak.satir(yy - y) + (x0 - x), static_cast<size_t>(x1 - x0));
}

GriGorsel en_yakin_olcekle(const GriGorsel& g, int w, int h) {
  GriGorsel r(w, h);
  if (g.bos() || r.bos()) return r;
  std::vector<int> kx(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x)
    kx[x] = std::min(g.genislik() - 1, static_cast<int>((2LL * x + 1) * g.genislik() / (2LL * w)));
  for (int y = 0; y < h; ++y) {
    const int ky = std::min(g.yukseklik() - 1, static_cast<int>((2LL * y + 1) * g.yukseklik() / (2LL * h)));
    const std::uint8_t* k = g.satir(ky);
    std::uint8_t* s = r.satir(y);
    for (int x = 0; x < w; ++x) s[x] = k[kx[x]];
  }
  return r;
}

namespace {

struct PixmanSil {
  void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using PixmanGorsel = std::unique_ptr<pixman_image_t, PixmanSil>;

int a8_adim(int w) { return (w + 3) / 4 * 4; }

}  // namespace

GriGorsel lanczos_olcekle(const GriGorsel& g, int w, int h) {
  GriGorsel r(w, h);
  if (g.bos() || r.bos()) return r;
  // Gri değer alfa kanalında taşınır: süzgeç doğrusaldır, anlamı değişmez.
  const int ka = a8_adim(g.genislik()), ha = a8_adim(w);
  std::vector<std::uint32_t> kaynak(static_cast<size_t>(ka) * g.yukseklik() / 4 + 1);
  auto* kb = reinterpret_cast<std::uint8_t*>(kaynak.data());
  for (int y = 0; y < g.yukseklik(); ++y) std::memcpy(kb + static_cast<size_t>(y) * ka, g.satir(y), g.genislik());
  std::vector<std::uint32_t> hedef(static_cast<size_t>(ha) * h / 4 + 1);
  PixmanGorsel k(pixman_image_create_bits(PIXMAN_a8, g.genislik(), g.yukseklik(), kaynak.data(), ka));
  PixmanGorsel hd(pixman_image_create_bits(PIXMAN_a8, w, h, hedef.data(), ha));
  if (!k || !hd) throw std::runtime_error("görüntü ölçeklenemedi");
  const double sx = static_cast<double>(g.genislik()) / w, sy = static_cast<double>(g.yukseklik()) / h;
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
  pixman_image_set_transform(k.get(), &t);
  pixman_image_set_repeat(k.get(), PIXMAN_REPEAT_PAD);
  // Küçültmede örnekleme çekirdeği, büyütmede yeniden kurma çekirdeği Lanczos'tur.
  auto cekirdek = [](double s, bool yeniden_kurma) {
    return (s > 1.0) != yeniden_kurma ? PIXMAN_KERNEL_LANCZOS3 : PIXMAN_KERNEL_IMPULSE;
  };
  int n = 0;
  pixman_fixed_t* p = pixman_filter_create_separable_convolution(
      &n, pixman_double_to_fixed(std::max(sx, 1.0)), pixman_double_to_fixed(std::max(sy, 1.0)), cekirdek(sx, true),
      cekirdek(sy, true), cekirdek(sx, false), cekirdek(sy, false), 4, 4);
  if (!p) throw std::runtime_error("görüntü ölçeklenemedi");
  pixman_image_set_filter(k.get(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, p, n);
  std::free(p);
  pixman_image_composite32(PIXMAN_OP_SRC, k.get(), nullptr, hd.get(), 0, 0, 0, 0, 0, 0, w, h);
  const auto* hb = reinterpret_cast<const std::uint8_t*>(hedef.data());
  for (int y = 0; y < h; ++y) std::memcpy(r.satir(y), hb + static_cast<size_t>(y) * ha, w);
  return r;
}

BitGorsel esikle(const GriGorsel& g, std::uint8_t sinir) {
  BitGorsel b;
  b.yukseklik = g.yukseklik();
  b.genislik = g.genislik() % 8 == 0 ? g.genislik() : g.genislik() + (8 - g.genislik() % 8);
  b.bayt_sat = b.genislik / 8;
  b.veri.assign(static_cast<size_t>(b.bayt_sat) * b.yukseklik, 0);
  for (int y = 0; y < g.yukseklik(); ++y) {
    const std::uint8_t* s = g.satir(y);
    std::uint8_t* hedef = b.veri.data() + static_cast<size_t>(y) * b.bayt_sat;
    for (int x = 0; x < g.genislik(); ++x)
      if (s[x] < sinir) hedef[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return b;
}

cairo_surface_t* rgb24_yuzey(const GriGorsel& g) {
  cairo_surface_t* y = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, g.genislik()), std::max(1, g.yukseklik()));
  if (cairo_surface_status(y) != CAIRO_STATUS_SUCCESS) return y;
  cairo_surface_flush(y);
  unsigned char* v = cairo_image_surface_get_data(y);
  const int adim = cairo_image_surface_get_stride(y);
  for (int yy = 0; yy < g.yukseklik(); ++yy) {
    auto* s = reinterpret_cast<std::uint32_t*>(v + static_cast<size_t>(yy) * adim);
    const std::uint8_t* k = g.satir(yy);
    for (int x = 0; x < g.genislik(); ++x) s[x] = 0xFF000000u | (k[x] * 0x010101u);
  }
  cairo_surface_mark_dirty(y);
  return y;
}

}  // namespace morvadelin::print
