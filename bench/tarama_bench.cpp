// Tarama kutusunda bir duraklamanın okuması örnek veritabanında: önce iki deyimin sorgu planı yazılır
// (askiler tablo taraması varsa ölçüm hatayla biter), sonra altı satır dolduran bir arama: bütün
// askıdaki poşetler, eşleme, altı satırın yakın kayıtları ve önceki teslim sayıları tek bağlantıda;
// önbelleksiz, önbellekten ve başka bir bağlantı yazdıktan sonra (önbellek geçersiz).
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/metin.h"
#include "data/baglanti.h"
#include "home/tarama.h"
#include "platform/sistem.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

using bench::ornek_db;

bool plan_temiz(data::Baglanti& con, const data::SqlMetni& sql, const data::Degerler& p) {
  bool temiz = true;
  for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + sql, p)) {
    const std::string d = r[3].metin();
    std::fprintf(stderr, "  %s\n", d.c_str());
    if (d.rfind("SCAN", 0) == 0) temiz = false;
  }
  return temiz;
}

// En çok eşleşen soyadı: altı satır ve "... kayıt daha" çizilsin. Bulunamazsa boş.
std::string arama_metni(data::Baglanti& con, std::size_t& en) {
  std::string metin;
  en = 0;
  for (const auto& r : con.calistir("SELECT hasta_adi FROM askiler WHERE durum='askida' LIMIT 50")) {
    const auto soz = core::bosluklara_bol(r[0].metin());
    if (soz.empty()) continue;
    const auto n = home::arama_oku(con, soz.back()).toplam;
    if (n > en) en = n, metin = soz.back();
  }
  return en < 6 ? std::string() : metin;
}

std::string etiket(const std::string& metin, std::size_t en) {
  return "\"" + metin + "\": " + std::to_string(en) + " eşleşme, 6 satır";
}

// Önbelleksiz: her duraklama poşetlerin hepsini okur ve katlar.
void BM_TaramaDuraklamasi(benchmark::State& s) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  bool temiz = plan_temiz(con, data::SqlMetni(home::ASKIDA_ARAMA_SQL), {});
  temiz &= plan_temiz(con, data::SqlMetni(home::ASKIDA_KALEM_SQL), {});
  temiz &= plan_temiz(con, data::SqlMetni(home::GECMIS_SQL), {"12345678901"});
  if (!temiz) return s.SkipWithError("sorgu planında tablo taraması var");
  std::size_t en = 0;
  const std::string metin = arama_metni(con, en);
  if (metin.empty()) return s.SkipWithError("altı satırlık arama bulunamadı");
  std::size_t satir = 0;
  for (auto _ : s) satir += home::arama_oku(con, metin).kayitlar.size();
  benchmark::DoNotOptimize(satir);
  s.SetLabel(etiket(metin, en));
}
BENCHMARK(BM_TaramaDuraklamasi)->Unit(benchmark::kMillisecond);

// Kutunun olağan duraklaması: veritabanı değişmemiş, kayıtlar önbellekten.
void BM_TaramaDuraklamasiOnbellekten(benchmark::State& s) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  std::size_t en = 0;
  const std::string metin = arama_metni(con, en);
  if (metin.empty()) return s.SkipWithError("altı satırlık arama bulunamadı");
  home::AramaOnbellegi o;
  std::size_t satir = home::arama_oku(con, metin, &o).kayitlar.size();
  for (auto _ : s) satir += home::arama_oku(con, metin, &o).kayitlar.size();
  benchmark::DoNotOptimize(satir);
  s.SetLabel(etiket(metin, en));
}
BENCHMARK(BM_TaramaDuraklamasiOnbellekten)->Unit(benchmark::kMillisecond);

// Başka bir terminal yazdıktan sonraki duraklama: her turdan önce başka bağlantı değişmeyen bir
// satırı yeniden yazıp commit eder (ölçüme girmez), önbellek geçersizdir. Örneğin kopyasında.
void BM_TaramaDuraklamasiYazmadanSonra(benchmark::State& s) {
  const fs::path kopya = fs::path(MORVADELIN_BENCH_KLASOR) / "tarama_yazilir.db";
  {
    data::Baglanti kaynak = data::Baglanti::ac(ornek_db());
    fs::remove(kopya);
    kaynak.calistir("VACUUM INTO ?", {kopya.string()});
  }
  {
    data::Baglanti con = data::Baglanti::ac(kopya);
    data::Baglanti yazan = data::Baglanti::ac(kopya);
    std::size_t en = 0;
    const std::string metin = arama_metni(con, en);
    if (metin.empty()) return s.SkipWithError("altı satırlık arama bulunamadı");
    home::AramaOnbellegi o;
    std::size_t satir = home::arama_oku(con, metin, &o).kayitlar.size();
    for (auto _ : s) {
      s.PauseTiming();
      const auto onceki = o.surum;
      yazan.calistir("UPDATE askiler SET durum=durum WHERE id=(SELECT MAX(id) FROM askiler WHERE durum='askida')");
      yazan.commit();
      s.ResumeTiming();
      satir += home::arama_oku(con, metin, &o).kayitlar.size();
      if (o.surum == onceki) {
        s.SkipWithError("yazma veri sürümünü değiştirmedi");
        break;
      }
    }
    benchmark::DoNotOptimize(satir);
    s.SetLabel(etiket(metin, en));
  }
  fs::remove(kopya);
}
BENCHMARK(BM_TaramaDuraklamasiYazmadanSonra)->Unit(benchmark::kMillisecond);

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
