// Ana sayfanın bir yenilemesinin okumaları beş yıllık örnek veritabanında: dört sayı, on iki aylık iki
// sayım, iki ilk on listesi ve etkinlik akışı, tek bağlantıyla (arka planda yapılır; pencere onları
// beklemez); üç dönemin her biri için. Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse
// derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/zaman.h"
#include "data/baglanti.h"
#include "home/akis.h"
#include "home/ana_veri.h"
#include "platform/sistem.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

using bench::ornek_db;

// Sorgu planları bir kez, göz için.
void planlari_yaz(const fs::path& db) {
  static bool yazildi = false;
  if (yazildi) return;
  yazildi = true;
  auto con = data::Baglanti::ac(db);
  const data::Degerler aralik{"2026-01", "2026-01\xff"}, sinir{"2026-01-01"};
  const std::pair<data::Sql, const data::Degerler*> deyimler[] = {
      {home::sorgu::ASKI_AYLIK, &aralik},  {home::sorgu::SIPARIS_AYLIK, &aralik},
      {home::sorgu::LIDER_SIPARIS, &sinir}, {home::sorgu::LIDER_ASKI, &sinir},
      {home::sorgu::LIDER_ASKI_ADLA, &sinir}};
  for (const auto& [sql, p] : deyimler) {
    std::fprintf(stderr, "%.60s…\n", std::string(sql.metin()).c_str());
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(sql), *p))
      std::fprintf(stderr, "    %s\n", r[3].metin().c_str());
  }
}

void BM_AnaSayfaOkumalari(benchmark::State& s) {
  const fs::path db = ornek_db();
  planlari_yaz(db);
  home::OkumaIstegi istek;
  istek.sayilar = true;
  istek.istatistik = true;
  istek.listeler = {"siparis", "aski"};
  istek.donem = std::string(home::LIDER_DONEMLER[static_cast<size_t>(s.range(0))].anahtar);
  istek.sayim.yonetici = true;
  const auto bugun = core::Zaman::simdi().takvim();
  std::size_t olay = 0;
  istek.akis = [&](data::Baglanti& con) -> std::function<void()> {
    olay = home::akis_veri(con, {true, true, true}, bugun).size();
    return [] {};
  };
  for (auto _ : s) {
    auto r = home::ana_oku(istek, [&] { return data::Baglanti::ac(db); }, bugun);
    benchmark::DoNotOptimize(r);
  }
  s.SetLabel(std::string("dönem ") + std::string(istek.donem) + ", akışta " + std::to_string(olay) + " olay");
}
BENCHMARK(BM_AnaSayfaOkumalari)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Payın nerede olduğunu görmek için "yil" yenilemesinin parçaları tek tek (bağlantı açık).
void BM_AnaSayfaParcasi(benchmark::State& s) {
  auto con = data::Baglanti::ac(ornek_db());
  const auto bugun = core::Zaman::simdi().takvim();
  const std::string sinir = home::lider_siniri(bugun, home::donem_gunu("yil"));
  const char* adlar[] = {"dört sayı", "on iki ay", "ilk on: sipariş, yıl", "ilk on: askı, yıl", "akış"};
  const auto parca = s.range(0);
  for (auto _ : s) {
    switch (parca) {
      case 0: {
        ui::MenuSayimGirdisi g;
        g.yonetici = true;
        benchmark::DoNotOptimize(ui::menu_sayilari(con, g));
        break;
      }
      case 1:
        benchmark::DoNotOptimize(home::ana_istatistik(con, static_cast<int>(bugun.year()),
                                                       static_cast<int>(static_cast<unsigned>(bugun.month()))));
        break;
      case 2: benchmark::DoNotOptimize(home::ana_lider_veri(con, "siparis", sinir)); break;
      case 3: benchmark::DoNotOptimize(home::ana_lider_veri(con, "aski", sinir)); break;
      default: benchmark::DoNotOptimize(home::akis_veri(con, {true, true, true}, bugun)); break;
    }
  }
  s.SetLabel(adlar[parca]);
}
BENCHMARK(BM_AnaSayfaParcasi)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
