// Yakın kayıt araması beş yıllık örnek veritabanında: önce her deyimin sorgu planı yazılır (tablo
// taraması varsa ölçüm hatayla biter), sonra tarama kutusunun altı satırı için bir arama turu.
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/baglanti.h"
#include "hold/benzerlik.h"
#include "platform/sistem.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

using bench::ornek_db;

struct Satir {
  std::string hasta, tc;
  std::int64_t id;
};

// Tarama kutusunun göstereceği gibi altı askıdaki poşet (adı, kimliği, numarası).
std::vector<Satir> alti_satir(data::Baglanti& con) {
  std::vector<Satir> v;
  for (const auto& r : con.calistir("SELECT hasta_adi, tc_tam, id FROM askiler WHERE durum='askida' "
                                    "ORDER BY id DESC LIMIT 6"))
    v.push_back({r[0].metin(), r[1].metin(), r[2].tam()});
  return v;
}

// Planda tablo taraması varsa false; planı yazar.
bool plan_temiz(data::Baglanti& con, const data::SqlMetni& sql, const data::Degerler& p) {
  bool temiz = true;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(sql.metin().size()), sql.metin().data());
  for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + sql, p)) {
    const std::string d = r[3].metin();
    std::fprintf(stderr, "  %s\n", d.c_str());
    if (d.rfind("SCAN", 0) == 0) temiz = false;
  }
  return temiz;
}

void BM_BenzerlikAltiSatir(benchmark::State& s) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  const auto satirlar = alti_satir(con);
  if (satirlar.empty()) return s.SkipWithError("askıda poşet yok");
  bool temiz = plan_temiz(con, data::SqlMetni(hold::BENZERLIK_SOYAD_SQL), {"% YILMAZ", -1});
  temiz &= plan_temiz(con, data::SqlMetni(data::Sql("SELECT cari_grup_adi, diger2 FROM hastalar WHERE tc_tam=?")),
                      {satirlar[0].tc});
  temiz &= plan_temiz(
      con, data::SqlMetni(data::Sql("SELECT cari_grup_adi, diger2 FROM hastalar WHERE ad_soyad=? LIMIT 1")),
      {satirlar[0].hasta});
  for (const auto& a : hold::BENZERLIK_ALANLARI)
    temiz &= plan_temiz(con, hold::benzerlik_grubu_sql(a), {-1, satirlar[0].tc, "x"});
  if (!temiz) return s.SkipWithError("sorgu planında tablo taraması var");
  std::size_t bulunan = 0;
  for (auto _ : s)
    for (const auto& r : satirlar) bulunan += hold::benzerlik_bul(con, r.hasta, r.id, r.tc).size();
  benchmark::DoNotOptimize(bulunan);
  s.SetLabel("altı satırlık tur");
}
BENCHMARK(BM_BenzerlikAltiSatir)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
