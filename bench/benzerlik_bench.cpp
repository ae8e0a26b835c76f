// Yakın kayıt araması beş yıllık örnek veritabanında: önce her deyimin sorgu planı yazılır (tablo
// taraması ya da grup deyiminde kimlik dizini yoksa ölçüm hatayla biter), sonra tarama kutusunun altı
// satırı için bir arama turu: en yeni altı poşet ve hastası cari grupta olan altı poşet.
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

// Tarama kutusunun göstereceği gibi altı askıdaki poşet (adı, kimliği, numarası); grup ise hastası
// bir cari grupta olanlar (grup deyimleri de çalışır).
std::vector<Satir> alti_satir(data::Baglanti& con, bool grup) {
  std::vector<Satir> v;
  const data::Sql hepsi = "SELECT hasta_adi, tc_tam, id FROM askiler WHERE durum='askida' ORDER BY id DESC LIMIT 6";
  const data::Sql gruptakiler =
      "SELECT a.hasta_adi, a.tc_tam, a.id FROM askiler a JOIN hastalar h ON h.tc_tam = a.tc_tam "
      "WHERE a.durum='askida' AND TRIM(IFNULL(h.cari_grup_adi, '')) <> '' ORDER BY a.id DESC LIMIT 6";
  for (const auto& r : con.calistir(grup ? gruptakiler : hepsi)) v.push_back({r[0].metin(), r[1].metin(), r[2].tam()});
  return v;
}

// Planda tablo taraması ya da (grup deyiminde) rehbere grup dizininden gidiş varsa false; planı yazar.
bool plan_temiz(data::Baglanti& con, const data::SqlMetni& sql, const data::Degerler& p, bool grup = false) {
  bool temiz = true, tc = false;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(sql.metin().size()), sql.metin().data());
  for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + sql, p)) {
    const std::string d = r[3].metin();
    std::fprintf(stderr, "  %s\n", d.c_str());
    if (d.rfind("SCAN", 0) == 0) temiz = false;
    tc = tc || d.find("idx_hasta_tc") != std::string::npos;
  }
  return temiz && (!grup || tc);
}

void BM_BenzerlikAltiSatir(benchmark::State& s, bool grup) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  const auto satirlar = alti_satir(con, grup);
  if (satirlar.empty()) return s.SkipWithError("askıda poşet yok");
  bool temiz = plan_temiz(con, data::SqlMetni(hold::BENZERLIK_SOYAD_SQL), {"% YILMAZ", -1});
  temiz &= plan_temiz(con, data::SqlMetni(data::Sql("SELECT cari_grup_adi, diger2 FROM hastalar WHERE tc_tam=?")),
                      {satirlar[0].tc});
  temiz &= plan_temiz(
      con, data::SqlMetni(data::Sql("SELECT cari_grup_adi, diger2 FROM hastalar WHERE ad_soyad=? LIMIT 1")),
      {satirlar[0].hasta});
  for (const auto& a : hold::BENZERLIK_ALANLARI)
    temiz &= plan_temiz(con, hold::benzerlik_grubu_sql(a), {-1, satirlar[0].tc, "x"}, true);
  if (!temiz) return s.SkipWithError("sorgu planında tablo taraması var");
  std::size_t bulunan = 0;
  for (auto _ : s)
    for (const auto& r : satirlar) bulunan += hold::benzerlik_bul(con, r.hasta, r.id, r.tc).size();
  benchmark::DoNotOptimize(bulunan);
  s.SetLabel(grup ? "hastası cari grupta altı satır" : "en yeni altı satır");
}
BENCHMARK_CAPTURE(BM_BenzerlikAltiSatir, en_yeni, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BenzerlikAltiSatir, cari_grup, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
