// Rehber sayfasında bir tuşun maliyeti, beş yıllık örnek veritabanının hastalarıyla: bellekteki
// rehberin süzülmesi ve (DISPLAY varsa) ilk 500 eşleşmenin tabloya yazılıp çizilmesi; bir de bir
// anlık görüntünün arama satırlarının kuruluşu. Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir;
// verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/baglanti.h"
#include "directory/rehber.h"
#include "directory/rehber_listesi.h"
#include "platform/sistem.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

const std::vector<std::string> TUSLAR = {"a", "ay", "ayş", "ayşe", "ayşe ", "ayşe k", "m", "me", "meh", "mehm",
                                         "5", "53", "532", "5321", "z", "ze", "zey", "zeyn", "", "x"};

using bench::ornek_db;

std::shared_ptr<const directory::Hastalar> hastalar() {
  static const auto l = [] {
    auto con = data::Baglanti::ac(ornek_db());
    auto r = std::make_shared<const directory::Hastalar>(*directory::hastalari_oku(con, nullptr));
    std::fprintf(stderr, "rehber: %zu hasta\n", r->size());
    return r;
  }();
  return l;
}

void BM_RehberSuzgecKurulusu(benchmark::State& s) {
  const auto l = hastalar();
  for (auto _ : s) benchmark::DoNotOptimize(directory::RehberSuzgeci(l));
  s.SetLabel(std::to_string(l->size()) + " hasta");
}
BENCHMARK(BM_RehberSuzgecKurulusu)->Unit(benchmark::kMillisecond);

void BM_RehberTusSuzme(benchmark::State& s) {
  const directory::RehberSuzgeci suz(hastalar());
  std::size_t i = 0;
  for (auto _ : s) benchmark::DoNotOptimize(suz.suz(TUSLAR[i++ % TUSLAR.size()], ""));
  s.SetLabel("tuş başına");
}
BENCHMARK(BM_RehberTusSuzme)->Unit(benchmark::kMillisecond);

// Sayfanın bir tuşta yaptığı: süzme, tablonun boşaltılıp ilk 500 eşleşmeyle doldurulması, çizim.
void BM_RehberTusTablo(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  static tk::Yorumlayici y(tk::Yorumlayici::Ayar{false, "Morvadelin"});
  static tk::Widget tv = [] {
    auto t = tk::Widget::olustur(y, "ttk::treeview", tk::Widget::kok(y),
                                 {{"-columns", tk::Obj::liste({"ad_soyad", "tc_tam", "telefon1", "telefon2",
                                                               "cari_grup_adi", "diger2", "adres"})},
                                  {"-show", "headings"}});
    t.pack({{"-fill", "both"}, {"-expand", 1}});
    return t;
  }();
  const directory::RehberSuzgeci suz(hastalar());
  auto v = [](directory::Hasta::Alan x) { return tk::Obj(x.value_or("")); };
  std::size_t i = 0;
  for (auto _ : s) {
    const auto satirlar = suz.suz(TUSLAR[i++ % TUSLAR.size()], "");
    const auto c = tv.komut("children", {""});
    if (!c.metinler().empty()) tv.komut("delete", {c});
    const std::size_t n = std::min(satirlar.size(), directory::REHBER_EN_COK_SATIR);
    for (std::size_t k = 0; k < n; ++k) {
      const auto& h = *satirlar[k];
      tv.komut("insert", {"", "end", "-id", tk::Obj(std::to_string(h.id)), "-values",
                          tk::Obj::liste({v(h.ad_soyad()), v(h.tc_tam()), v(h.telefon1()), v(h.telefon2()),
                                          v(h.cari_grup_adi()), v(h.diger2()), v(h.adres())})});
    }
    y.guncelle();
  }
  s.SetLabel("tuş başına");
}
BENCHMARK(BM_RehberTusTablo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
