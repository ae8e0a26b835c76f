// Rehber sayfasında bir tuşun maliyeti, örnek veritabanının hastalarıyla: işçinin tablodan araması
// (eşleşenlerin ad sırasıyla ilk 500'ü ve sayısı) ve (DISPLAY varsa) sonucun tabloya yazılıp çizilmesi;
// bir de aramasız ilk ekranın başı. Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse
// derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

data::Baglanti& baglanti() {
  static data::Baglanti con = data::Baglanti::ac(ornek_db());
  return con;
}

// İşçinin bir tuşta yaptığı: tablonun bir kez taranması.
void BM_RehberTusArama(benchmark::State& s) {
  auto& con = baglanti();
  std::size_t i = 0, eslesen = 0;
  for (auto _ : s) {
    const auto r = directory::rehberde_ara(con, TUSLAR[i++ % TUSLAR.size()], "");
    eslesen += r->toplam();
  }
  s.SetLabel("tuş başına, " + std::to_string(eslesen / std::max<std::size_t>(1, i)) + " eşleşen ortalama");
}
BENCHMARK(BM_RehberTusArama)->Unit(benchmark::kMillisecond);

// Aramasız ilk ekran: ad dizininden baş ve sayım.
void BM_RehberBasOkumasi(benchmark::State& s) {
  auto& con = baglanti();
  for (auto _ : s) benchmark::DoNotOptimize(directory::hastalari_oku(con, nullptr, directory::REHBER_EN_COK_SATIR));
}
BENCHMARK(BM_RehberBasOkumasi)->Unit(benchmark::kMillisecond);

// Sayfanın bir tuşta yaptığı: arama, tablonun boşaltılıp ilk 500 eşleşmeyle doldurulması, çizim.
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
  auto& con = baglanti();
  auto v = [](directory::Hasta::Alan x) { return tk::Obj(x.value_or("")); };
  std::size_t i = 0;
  for (auto _ : s) {
    const auto satirlar = *directory::rehberde_ara(con, TUSLAR[i++ % TUSLAR.size()], "");
    const auto c = tv.komut("children", {""});
    if (!c.metinler().empty()) tv.komut("delete", {c});
    const std::size_t n = std::min(satirlar.size(), directory::REHBER_EN_COK_SATIR);
    for (std::size_t k = 0; k < n; ++k) {
      const auto& h = satirlar[k];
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
