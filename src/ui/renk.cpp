#include "ui/renk.h"

#include <algorithm>
#include <memory>

#include "core/sayi.h"
#include "tk/sessiz.h"

namespace morvadelin::ui {

namespace {

struct Gecis {
  tk::Widget w;
  std::string bas, son, ozellik;
  int sure, adim;
  std::function<void()> bitince;
};

void gecis_adimi(const std::shared_ptr<Gecis>& g, int i) {
  try {
    if (!g->w.var_mi()) return;
    if (g->adim <= 0) return;  // sıfıra bölmenin karşılığı: hiçbir şey değişmez
    const double t = std::min(1.0, static_cast<double>(i) / g->adim);
    const double e = 1.0 - (1.0 - t) * (1.0 - t);
    g->w.ayarla("-" + g->ozellik, tk::Obj(renk_karisim(g->bas, g->son, e)));
  } catch (...) {
    tk::sessiz_gecis_say();
    return;  // geçiş sessizce biter
  }
  if (i < g->adim) {
    const int bekle = static_cast<int>(std::max<std::int64_t>(10, core::taban_bol(std::int64_t{g->sure}, std::int64_t{g->adim})));
    g->w.y().after(bekle, [g, i] { gecis_adimi(g, i + 1); });
  } else if (g->bitince) {
    g->bitince();
  }
}

}  // namespace

void renk_gecis(const tk::Widget& w, std::string bas, std::string son, int sure, std::string ozellik, int adim,
                std::function<void()> bitince) {
  auto g = std::make_shared<Gecis>(Gecis{w, std::move(bas), std::move(son), std::move(ozellik), sure, adim,
                                         std::move(bitince)});
  gecis_adimi(g, 0);
}

}  // namespace morvadelin::ui
