/*
 * Loads a transparent PNG and bakes it, faint and grey, into an opaque picture in the page's
 * background colour. ana_silik_logo parses the colour and picks the folder; silik_logo_yuzeyi then
 * crops to what gorunen finds visible, takes the target size from silik_boy, resamples, and mixes
 * each pixel through silik_piksel. A failed step comes back as nullptr or nullopt, and
 * ana_silik_logo also turns exceptions into nullopt, so its caller has a single empty case to
 * handle.
 */
#include "home/silik_logo.h"

#include <algorithm>
#include <cstdlib>

#include "core/yollar.h"
#include "ui/evrisim.h"
#include "ui/tema.h"

namespace morvadelin::home {

namespace fs = std::filesystem;

std::optional<Rgb> renk_coz(const std::string& m) {
  if (m.size() != 7 || m[0] != '#') return std::nullopt;
  char* son = nullptr;
  // strtoul stops at the first character that is not hex, so "#12G456" fails the end check below.
  // "#F59E0B" gives 0xF59E0B, and each cast keeps the low byte of its shift: F5, 9E, 0B.
  const unsigned long v = std::strtoul(m.c_str() + 1, &son, 16);
  if (son != m.c_str() + 7) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::pair<int, int> silik_boy(int w, int h, int px) {
  // The longer side must be above zero. 256 x 64 with px 190 gives 190 and 47 (47.5 cut); 512 x 1
  // would give 0 for the short side, which is raised to 1.
  const double k = static_cast<double>(px) / std::max(w, h);
  return {std::max(1, static_cast<int>(w * k)), std::max(1, static_cast<int>(h * k))};
}

Rgb silik_piksel(Rgb z, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const int l = (299 * r + 587 * g + 114 * b) / 1000;
  // Full alpha gives a mask of 22 (22.95 cut), so opaque black on a white background ends at 233.
  // Alpha below 12 gives mask 0 and leaves the background exactly as it was.
  const int m = static_cast<int>(a * SILIK_LOGO_OPAK);
  // Maskeli yapıştırma: en yakına yuvarlanan doğrusal karışım.
  auto kar = [&](int zemin) { return static_cast<std::uint8_t>((l * m + zemin * (255 - m) + 127) / 255); };
  return {kar(z.r), kar(z.g), kar(z.b)};
}

namespace {

// Alfası sıfır olmayan piksellerin kutusu; hepsi saydamsa bütün yüzey.
void gorunen(cairo_surface_t* s, int& x0, int& y0, int& w, int& h) {
  const int W = cairo_image_surface_get_width(s), H = cairo_image_surface_get_height(s);
  const int st = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  // The box starts inside out, so the first visible pixel sets all four edges; ex stays -1 if
  // there is none.
  int sx = W, sy = H, ex = -1, ey = -1;
  for (int yy = 0; yy < H; ++yy)
    for (int xx = 0; xx < W; ++xx)
      if (reinterpret_cast<const std::uint32_t*>(d + yy * st)[xx] >> 24) {
        sx = std::min(sx, xx), sy = std::min(sy, yy), ex = std::max(ex, xx), ey = std::max(ey, yy);
      }
  if (ex < 0) {
    x0 = 0, y0 = 0, w = W, h = H;
  } else {
    // Both edges are inclusive, hence the + 1.
    x0 = sx, y0 = sy, w = ex - sx + 1, h = ey - sy + 1;
  }
}

}  // namespace

YuzeyPtr silik_logo_yuzeyi(const fs::path& png, Rgb zemin) {
  YuzeyPtr ham(cairo_image_surface_create_from_png(png.c_str()));
  // Cairo reports a failed load through the status of the returned surface, not through a null
  // pointer.
  if (cairo_surface_status(ham.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const int w0 = cairo_image_surface_get_width(ham.get()), h0 = cairo_image_surface_get_height(ham.get());
  if (w0 <= 0 || h0 <= 0) return nullptr;
  // A PNG may load in another pixel format; the code below reads 32-bit pixels with alpha in the
  // top byte.
  YuzeyPtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w0, h0));
  {
    cairo_t* d = cairo_create(argb.get());
    cairo_set_source_surface(d, ham.get(), 0, 0);
    cairo_set_operator(d, CAIRO_OPERATOR_SOURCE);
    cairo_paint(d);
    cairo_destroy(d);
  }
  // Cairo must finish its pending drawing before the pixels are read directly.
  cairo_surface_flush(argb.get());
  int kx, ky, kw, kh;
  gorunen(argb.get(), kx, ky, kw, kh);
  const auto [tw, th] = silik_boy(kw, kh, ui::ol(SILIK_LOGO_PX));
  YuzeyPtr kucuk(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th));
  if (cairo_surface_status(kucuk.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  unsigned char* kv = cairo_image_surface_get_data(argb.get());
  const int ks = cairo_image_surface_get_stride(argb.get());
  // A window into argb's own memory, not a copy: it starts ky rows and kx pixels in and keeps the
  // full stride, so argb must outlive the scaling.
  const ui::Piksel32 kirpik{reinterpret_cast<std::uint32_t*>(kv + ky * ks + kx * 4), kw, kh, ks, true};
  const ui::Piksel32 cikti{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(kucuk.get())), tw, th,
                           cairo_image_surface_get_stride(kucuk.get()), true};
  // Source pixels per target pixel, separately for each axis because silik_boy cuts each side on
  // its own.
  const double sx = static_cast<double>(kw) / tw, sy = static_cast<double>(kh) / th;
  if (!ui::lanczos_olcekle(kirpik, cikti, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), ui::Kenar::Saydam))
    return nullptr;
  cairo_surface_mark_dirty(kucuk.get());
  cairo_surface_flush(kucuk.get());
  YuzeyPtr sonuc(cairo_image_surface_create(CAIRO_FORMAT_RGB24, tw, th));
  if (cairo_surface_status(sonuc.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const unsigned char* ad = cairo_image_surface_get_data(kucuk.get());
  const int as = cairo_image_surface_get_stride(kucuk.get());
  unsigned char* sd = cairo_image_surface_get_data(sonuc.get());
  const int ss = cairo_image_surface_get_stride(sonuc.get());
  for (int yy = 0; yy < th; ++yy)
    for (int xx = 0; xx < tw; ++xx) {
      const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(ad + yy * as)[xx];
      const std::uint8_t a = p >> 24;
      // Cairo ön-çarpılmış tutar: renk alfaya bölünerek geri alınır.
      auto ac = [&](int kanal) {
        // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap stops a channel
        // larger than its alpha from wrapping in the cast.
        const int c = (p >> kanal) & 0xFF;
        return static_cast<std::uint8_t>(a ? std::min(255, (c * 255 + a / 2) / a) : 0);
      };
      const Rgb r = silik_piksel(zemin, ac(16), ac(8), ac(0), a);
      reinterpret_cast<std::uint32_t*>(sd + yy * ss)[xx] =
          0xFF000000u | (std::uint32_t(r.r) << 16) | (std::uint32_t(r.g) << 8) | r.b;
    }
  cairo_surface_mark_dirty(sonuc.get());
  return sonuc;
}

std::optional<tk::Foto> ana_silik_logo(tk::Yorumlayici& y, const std::string& zemin) {
  try {
    // A bad colour ends here, before any file is opened.
    const auto z = renk_coz(zemin);
    if (!z) return std::nullopt;
    const fs::path sd = core::yollar().SD.empty() ? core::kaynak_klasoru() : core::yollar().SD;
    auto yz = silik_logo_yuzeyi(sd / SILIK_LOGO_DOSYA, *z);
    if (!yz) return std::nullopt;
    return tk::Foto::yuzeyden(y, yz.get());
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace morvadelin::home
