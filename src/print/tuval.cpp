#include "print/tuval.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace morvadelin::print {

Tuval::Tuval(int genislik, int yukseklik, bool buyuyebilir) : g_(genislik, yukseklik), buyuyebilir_(buyuyebilir) {}

void Tuval::yer_ac(int y1) {
  if (!buyuyebilir_ || y1 < g_.yukseklik()) return;
  // Katlanarak büyür: uzun listede her satırda yeniden kopyalanmasın.
  g_.uzat(std::max(y1 + 1, g_.yukseklik() * 3 / 2));
}

void Tuval::dikdortgen(int x0, int y0, int x1, int y1, std::uint8_t renk) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  yer_ac(y1);
  x0 = std::max(x0, 0);
  x1 = std::min(x1, g_.genislik() - 1);
  y0 = std::max(y0, 0);
  y1 = std::min(y1, g_.yukseklik() - 1);
  for (int y = y0; y <= y1; ++y)
    if (x0 <= x1) std::fill(g_.satir(y) + x0, g_.satir(y) + x1 + 1, renk);
}

void Tuval::yatay_cizgi(int x0, int x1, int y, int kalinlik, std::uint8_t renk) {
  const double yari = (std::max(kalinlik, 1) - 1) / 2.0;
  const int ust = static_cast<int>(std::floor(yari + 0.5));
  const int alt = static_cast<int>(std::ceil(yari - 0.5));
  dikdortgen(x0, y - ust, x1, y + alt, renk);
}

void Tuval::yapistir(const GriGorsel& kaynak, int x, int y) {
  yer_ac(y + kaynak.yukseklik() - 1);
  print::yapistir(g_, kaynak, x, y);
}

namespace {

void yazi_ayarla(cairo_t* cr, const YaziTipi& f) {
  cairo_set_font_face(cr, f.cairo_yuzu());
  cairo_set_font_size(cr, f.punto());
  cairo_font_options_t* s = cairo_font_options_create();
  cairo_font_options_set_antialias(s, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(s, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, s);
  cairo_font_options_destroy(s);
}

}  // namespace

void Tuval::yazi(int x, int y, std::string_view metin, const YaziTipi& f, std::uint8_t renk) {
  if (metin.empty() || !f.cairo_yuzu()) return;
  auto glifler = f.glifler(metin);
  glifler.pop_back();  // son kayıt yalnızca genişlik
  if (glifler.empty()) return;
  const double taban = y + f.yukari();
  std::vector<cairo_glyph_t> cg;
  cg.reserve(glifler.size());
  for (const auto& g : glifler) cg.push_back({g.no, x + g.x, taban});

  // Mürekkebin kapladığı kutu: yalnızca o kadarlık bir maske çizilir.
  cairo_surface_t* olcer = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(olcer);
  yazi_ayarla(cr, f);
  cairo_text_extents_t e{};
  cairo_glyph_extents(cr, cg.data(), static_cast<int>(cg.size()), &e);
  cairo_destroy(cr);
  cairo_surface_destroy(olcer);
  if (e.width <= 0 || e.height <= 0) return;
  // Cairo kutuyu ilk glifin konumuna göre verir.
  const int kx0 = static_cast<int>(std::floor(cg[0].x + e.x_bearing)) - 1;
  const int ky0 = static_cast<int>(std::floor(cg[0].y + e.y_bearing)) - 1;
  const int kw = static_cast<int>(std::ceil(e.width)) + 3, kh = static_cast<int>(std::ceil(e.height)) + 3;
  yer_ac(ky0 + kh);

  cairo_surface_t* maske = cairo_image_surface_create(CAIRO_FORMAT_A8, kw, kh);
  cr = cairo_create(maske);
  yazi_ayarla(cr, f);
  cairo_translate(cr, -kx0, -ky0);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_show_glyphs(cr, cg.data(), static_cast<int>(cg.size()));
  cairo_destroy(cr);
  cairo_surface_flush(maske);
  const unsigned char* m = cairo_image_surface_get_data(maske);
  const int adim = cairo_image_surface_get_stride(maske);
  for (int my = 0; my < kh; ++my) {
    const int yy = ky0 + my;
    if (yy < 0 || yy >= g_.yukseklik()) continue;
    std::uint8_t* s = g_.satir(yy);
    for (int mx = 0; mx < kw; ++mx) {
      const int xx = kx0 + mx;
      const unsigned a = m[static_cast<size_t>(my) * adim + mx];
      if (a == 0 || xx < 0 || xx >= g_.genislik()) continue;
      // Örtme oranıyla karışım, yuvarlamalı 255'e bölme.
      const unsigned v = s[xx] * (255 - a) + renk * a + 128;
      s[xx] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
    }
  }
  cairo_surface_destroy(maske);
}

}  // namespace morvadelin::print
