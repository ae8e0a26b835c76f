#include "ui/renk.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/sayi.h"

namespace morvadelin::ui {

namespace {

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Baştaki bütün "#" atılmış metnin 0, 2 ve 4. konumundaki iki haneli kanallar.
void kanallar(std::string_view s, std::string_view tum, long long (&k)[3]) {
  while (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() < 6) throw RenkHatasi("gecersiz renk: " + std::string(tum));
  for (int i = 0; i < 3; ++i) {
    const int h = onaltilik(s[2 * i]), l = onaltilik(s[2 * i + 1]);
    if (h < 0 || l < 0) throw RenkHatasi("gecersiz renk: " + std::string(tum));
    k[i] = h * 16 + l;
  }
}

// "%02X": eksi değerde işaret genişliğe dahildir (Python gibi).
void hane_ekle(std::string& hedef, long long v) {
  char tampon[32];
  if (v < 0)
    std::snprintf(tampon, sizeof tampon, "-%llX", static_cast<unsigned long long>(-v));
  else
    std::snprintf(tampon, sizeof tampon, "%02llX", static_cast<unsigned long long>(v));
  hedef += tampon;
}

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

std::string renk_karisim(std::string_view a, std::string_view b, double t) {
  long long ka[3], kb[3];
  kanallar(a, a, ka);
  kanallar(b, b, kb);
  std::string sonuc = "#";
  for (int i = 0; i < 3; ++i) {
    long long v;
    if (t == 0.0)
      v = ka[i];
    else if (t == 1.0)
      v = kb[i];
    else
      v = core::yuvarla(static_cast<double>(ka[i]) + static_cast<double>(kb[i] - ka[i]) * t);
    hane_ekle(sonuc, v);
  }
  return sonuc;
}

void renk_gecis(const tk::Widget& w, std::string bas, std::string son, int sure, std::string ozellik, int adim,
                std::function<void()> bitince) {
  auto g = std::make_shared<Gecis>(Gecis{w, std::move(bas), std::move(son), std::move(ozellik), sure, adim,
                                         std::move(bitince)});
  gecis_adimi(g, 0);
}

}  // namespace morvadelin::ui
