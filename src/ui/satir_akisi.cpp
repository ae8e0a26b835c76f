/*
 * Splits a strip's items into rows by width, then packs them to match: the pure width calculation
 * picks each row, and the layout step measures the widgets, shows or hides the lower row and
 * repacks every item.
 */
#include "ui/satir_akisi.h"

#include <algorithm>

#include "tk/yorumlayici.h"

namespace morvadelin::ui {

std::vector<int> satirlara_dagit(const std::vector<long long>& genislikler, const SatirAkisi& a) {
  std::vector<int> satirlar(genislikler.size(), 0);
  if (a.genislik <= 1) return satirlar;
  int satir = 0;
  long long dolu = a.ilk_satirda_dolu;
  bool bos = dolu <= 0;
  for (std::size_t i = 0; i < genislikler.size(); ++i) {
    const long long w = genislikler[i];
    // With width 100, two rows and widths 60, 50, 30, the rows are 0, 1, 1: the 30 never returns
    // to the first row's gap. An exact fit stays.
    if (satir + 1 < a.en_cok_satir && dolu + w > a.genislik && !(bos && a.bos_satir_tutar)) {
      ++satir;
      dolu = 0;
    }
    dolu += w;
    bos = false;
    satirlar[i] = satir;
  }
  return satirlar;
}

std::size_t alt_satirla_diz(const tk::Widget& kap, const tk::Widget& alt, const std::vector<AkanOge>& ogeler,
                            long long gen) {
  auto& y = kap.y();
  std::vector<long long> genislikler;
  genislikler.reserve(ogeler.size());
  for (const auto& o : ogeler) genislikler.push_back(o.w.winfo_reqwidth() + o.bosluk);
  const auto satirlar = satirlara_dagit(genislikler, {.genislik = gen, .en_cok_satir = 2, .bos_satir_tutar = false});
  // Row numbers never decrease, so the count of zeros is also the index of the first item that
  // moved down.
  const auto ilk = static_cast<std::size_t>(std::count(satirlar.begin(), satirlar.end(), 0));
  if (ilk < ogeler.size()) {
    const auto sira = y.cagir({"pack", "slaves", kap.yol()}).metinler();
    if (y.cagir({"winfo", "manager", alt.yol()}).metin().empty() && !sira.empty())
      alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-before", tk::Obj(sira.front())}});
    // Alt satır öğelerinden sonra kuruldu: üstlerini örtmesin.
    y.cagir({"lower", alt.yol()});
  } else {
    alt.pack_forget();
  }
  // Packing with -in appends to the container's order, so repacking all items in sequence keeps
  // their order and leaves the lower row first.
  for (std::size_t i = 0; i < ogeler.size(); ++i) {
    tk::Secenekler p = ogeler[i].paket;
    p.emplace_back("-in", tk::Obj(i < ilk ? kap.yol() : alt.yol()));
    ogeler[i].w.pack(p);
  }
  return ilk;
}

}  // namespace morvadelin::ui
