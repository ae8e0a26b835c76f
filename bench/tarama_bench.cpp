// Tarama kutusunda bir duraklamanın okuması örnek veritabanında: önce iki deyimin sorgu planı yazılır
// (askiler tablo taraması varsa ölçüm hatayla biter), sonra altı satır dolduran bir arama: bütün
// askıdaki poşetler, eşleme, altı satırın yakın kayıtları ve önceki teslim sayıları tek bağlantıda.
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/metin.h"
#include "data/baglanti.h"
#include "home/tarama.h"
#include "platform/sistem.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

fs::path ornek_db() {
  if (const char* e = std::getenv("MORVADELIN_ORNEK_DB"); e && *e) return e;
  const fs::path yol = fs::path(MORVADELIN_BENCH_KLASOR) / "ornek_100k.db";
  if (!fs::exists(yol)) {
    std::fprintf(stderr, "örnek veritabanı üretiliyor: %s\n", yol.c_str());
    if (!platform::program_ciktisi({MORVADELIN_VERI_URET, yol.string()}, std::chrono::minutes(20)))
      std::fprintf(stderr, "örnek veritabanı üretilemedi\n");
  }
  return yol;
}

bool plan_temiz(data::Baglanti& con, const data::SqlMetni& sql, const data::Degerler& p) {
  bool temiz = true;
  for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + sql, p)) {
    const std::string d = r[3].metin();
    std::fprintf(stderr, "  %s\n", d.c_str());
    if (d.rfind("SCAN", 0) == 0) temiz = false;
  }
  return temiz;
}

void BM_TaramaDuraklamasi(benchmark::State& s) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  bool temiz = plan_temiz(con, data::SqlMetni(home::ASKIDA_ARAMA_SQL), {});
  temiz &= plan_temiz(con, data::SqlMetni(home::GECMIS_SQL), {"12345678901"});
  if (!temiz) return s.SkipWithError("sorgu planında tablo taraması var");
  // En çok eşleşen soyadı: altı satır ve "... kayıt daha" çizilsin.
  std::string metin;
  std::size_t en = 0;
  for (const auto& r : con.calistir("SELECT hasta_adi FROM askiler WHERE durum='askida' LIMIT 50")) {
    const auto soz = core::bosluklara_bol(r[0].metin());
    if (soz.empty()) continue;
    const auto n = home::arama_oku(con, soz.back()).toplam;
    if (n > en) en = n, metin = soz.back();
  }
  if (en < 6) return s.SkipWithError("altı satırlık arama bulunamadı");
  std::size_t satir = 0;
  for (auto _ : s) satir += home::arama_oku(con, metin).kayitlar.size();
  benchmark::DoNotOptimize(satir);
  s.SetLabel("\"" + metin + "\": " + std::to_string(en) + " eşleşme, 6 satır");
}
BENCHMARK(BM_TaramaDuraklamasi)->Unit(benchmark::kMillisecond);

// Payın nerede olduğunu görmek için: yalnızca askıdakilerin okunması ve katlanması.
void BM_TaramaAskidakiler(benchmark::State& s) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  std::size_t n = 0;
  for (auto _ : s) n += home::askida_arama_kayitlari(con).size();
  benchmark::DoNotOptimize(n);
  s.SetLabel(std::to_string(home::askida_arama_kayitlari(con).size()) + " poşet");
}
BENCHMARK(BM_TaramaAskidakiler)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
