#include "shell/menu_logosu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "shell/ana_pencere.h"
#include "core/yollar.h"
#include "ui/evrisim.h"
#include "ui/sekiller.h"
#include "ui/tema.h"

namespace morvadelin::shell {

namespace fs = std::filesystem;

fs::path logo_dosyasi(const fs::path& sd) {
  std::error_code ec;
  const fs::path duz = sd / "logo_seffaf_164_duz.png";
  if (fs::exists(duz, ec)) return duz;
  return sd / "logo_seffaf_164.png";
}

std::pair<int, int> sigan_boy(int w, int h, int kutu) {
  if (w <= kutu && h <= kutu) return {w, h};
  if (w >= h) return {kutu, std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * kutu / w)))};
  return {std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * kutu / h))), kutu};
}

Kutu gorunen_kutu(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int adim = cairo_image_surface_get_stride(s);
  const unsigned char* veri = cairo_image_surface_get_data(s);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* satir = reinterpret_cast<const std::uint32_t*>(veri + y * adim);
    for (int x = 0; x < w; ++x)
      if (satir[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

YuzeyPtr logo_yuzeyi(const fs::path& png, int kutu) {
  YuzeyPtr kaynak(cairo_image_surface_create_from_png(png.c_str()));
  if (cairo_surface_status(kaynak.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Her biçim ön-çarpılmış ARGB32'ye çevrilir.
  const int w0 = cairo_image_surface_get_width(kaynak.get()), h0 = cairo_image_surface_get_height(kaynak.get());
  if (w0 <= 0 || h0 <= 0) return nullptr;
  YuzeyPtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w0, h0));
  {
    cairo_t* d = cairo_create(argb.get());
    cairo_set_source_surface(d, kaynak.get(), 0, 0);
    cairo_set_operator(d, CAIRO_OPERATOR_SOURCE);
    cairo_paint(d);
    cairo_destroy(d);
  }
  Kutu k = gorunen_kutu(argb.get());
  if (k.w == 0) k = {0, 0, w0, h0};  // hepsi saydam: kırpılmaz
  const auto [tw, th] = sigan_boy(k.w, k.h, kutu);
  YuzeyPtr hedef(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th));
  if (cairo_surface_status(hedef.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(argb.get());
  unsigned char* kv = cairo_image_surface_get_data(argb.get());
  const int ks = cairo_image_surface_get_stride(argb.get());
  const ui::Piksel32 kirpik{reinterpret_cast<std::uint32_t*>(kv + k.y * ks + k.x * 4), k.w, k.h, ks, true};
  const ui::Piksel32 cikti{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(hedef.get())), tw, th,
                           cairo_image_surface_get_stride(hedef.get()), true};
  const double sx = static_cast<double>(k.w) / tw, sy = static_cast<double>(k.h) / th;
  if (!ui::lanczos_olcekle(kirpik, cikti, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), ui::Kenar::Saydam))
    return nullptr;
  cairo_surface_mark_dirty(hedef.get());
  return hedef;
}

YuzeyPtr zemine_bas(cairo_surface_t* argb, std::string_view zemin) {
  const auto z = ui::renk_coz(zemin);
  if (!z || !argb) return nullptr;
  const int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
  YuzeyPtr duz(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  if (cairo_surface_status(duz.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_t* d = cairo_create(duz.get());
  cairo_set_source_rgb(d, z->r, z->g, z->b);
  cairo_paint(d);
  cairo_set_source_surface(d, argb, 0, 0);
  cairo_paint(d);
  const bool iyi = cairo_status(d) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(d);
  if (!iyi) return nullptr;
  cairo_surface_flush(duz.get());
  return duz;
}

std::optional<tk::Foto> AnaPencere::ae_logo_gorsel(const std::string& zemin) {
  if (auto it = logo_img_.find(zemin); it != logo_img_.end()) return it->second;
  const fs::path dosya = logo_dosyasi(core::yollar().SD.empty() ? core::kaynak_klasoru() : core::yollar().SD);
  std::optional<tk::Foto> sonuc;
  try {
    if (auto yz = logo_yuzeyi(dosya, AE_LOGO_PX)) {
      // Zemine basılamazsa saydam hâli kullanılır: yalnızca çizimi yavaştır.
      auto duz = zemine_bas(yz.get(), zemin);
      sonuc = tk::Foto::yuzeyden(y_, duz ? duz.get() : yz.get());
    }
  } catch (...) {
    sonuc.reset();
  }
  if (!sonuc) {
    // Yumuşak yol olmadı: Tk'nin kendi tam sayı küçültmesi, kırpmasız.
    try {
      const tk::Foto ham = tk::Foto::dosyadan(y_, dosya);
      const int k = std::max(1, static_cast<int>(std::lround(164.0 / AE_LOGO_PX)));
      tk::Foto f = tk::Foto::olustur(y_, (ham.genislik() + k - 1) / k, (ham.yukseklik() + k - 1) / k);
      y_.cagir({f.ad(), "copy", ham.ad(), "-subsample", k, k});
      sonuc = f;
    } catch (...) {
      sonuc.reset();
    }
  }
  // Başarısız deneme akılda tutulmaz: sonraki çağrı dosyayı yeniden dener.
  if (sonuc) logo_img_.insert_or_assign(zemin, *sonuc);
  return sonuc;
}

void AnaPencere::ae_logo_kur(const tk::Widget& m) {
  const std::string bg = AE_MENU_BG;
  // Logo sütuna doğrudan konur: paketlenmeyen eni sütunda ortalanır.
  tk::Widget l;
  if (auto img = ae_logo_gorsel(bg)) {
    l = tk::Widget::olustur(y_, "label", m, {{"-bg", tk::Obj(bg)}, {"-bd", 0}});
    l.ayarla("-image", *img);
  } else {
    l = tk::Widget::olustur(y_, "label", m,
                            {{"-text", "Morvadelin"},
                             {"-bg", tk::Obj(bg)},
                             {"-fg", AE_MENU_YAZI},
                             {"-font", ui::yt("Segoe UI", 13, {"bold"}).tcl(y_)}});
  }
  l.pack({{"-padx", 12}, {"-pady", tk::Obj::liste({tk::Obj(16), tk::Obj(4)})}});
}

}  // namespace morvadelin::shell
