#include "ui/cizim_kopru.h"

#include <cmath>

#include "tk/sessiz.h"
#include "ui/ipucu.h"
#include "ui/renk.h"
#include "ui/sekiller.h"

namespace morvadelin::ui {

namespace {
YumusakGorselFn& gorsel_fn() {
  static YumusakGorselFn fn;
  return fn;
}
}  // namespace

void yumusak_gorsel_bagla(YumusakGorselFn fn) { gorsel_fn() = std::move(fn); }

tk::Foto yumusak_resim(tk::Yorumlayici& y, const std::string& anahtar, int w, int h, const std::string& zemin,
                 const Boyayici& ciz) {
  try {
    if (!gorsel_fn()) return yumusak_gorsel(y, anahtar, w, h, zemin, ciz).value_or(tk::Foto());
    return gorsel_fn()(y, anahtar, w, h, zemin, ciz);
  } catch (...) {
    tk::sessiz_gecis_say();
    return {};
  }
}

void ipucu_ekle(const tk::Widget& w, const IpucuMetni& metin) {
  if (auto* s = std::get_if<std::string>(&metin))
    tooltip(w, *s);
  else
    tooltip(w, std::get<std::function<std::string()>>(metin));
}

void renk_kaynagi(cairo_t* d, const std::string& renk) {
  // Karışımın okuyucusu aynı denetimi yapar: kanalları ondan al.
  const std::string n = renk_karisim(renk, renk, 0.0);
  auto kanal = [&](int i) { return std::stoi(n.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
  cairo_set_source_rgb(d, kanal(0), kanal(1), kanal(2));
}

void elips_boya(cairo_t* d, double x1, double y1, double x2, double y2, const std::string& renk) {
  // Kutu dahil piksellerle verilir (son sütun ve satır dahil): kaplanan alan x1..x2+1.
  const double cx = (x1 + x2 + 1) / 2.0, cy = (y1 + y2 + 1) / 2.0;
  const double rx = (x2 + 1 - x1) / 2.0, ry = (y2 + 1 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  cairo_new_path(d);
  cairo_save(d);
  cairo_translate(d, cx, cy);
  cairo_scale(d, rx, ry);
  cairo_arc(d, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(d);
  renk_kaynagi(d, renk);
  cairo_fill(d);
}

}  // namespace morvadelin::ui
