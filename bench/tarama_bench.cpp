// Tarama kutusunda bir duraklamanın okuması örnek veritabanında: önce üç deyimin sorgu planı yazılır
// (askiler tablo taraması varsa ölçüm hatayla biter), sonra bir arama: bütün askıdaki poşetler, eşleme,
// ilk altı satırın yakın kayıtları ve önceki teslim sayıları tek bağlantıda; önbelleksiz, önbellekten
// ve başka bir bağlantı yazdıktan sonra (önbellek geçersiz). Aranan metinler bir ilaç adı ("parol"),
// rakamlar ("8690", "12"), hastası bir cari grupta olan poşetin adı ve en kalabalık soyadıdır.
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/metin.h"
#include "data/baglanti.h"
#include "data/yerler.h"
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

// Hastası bir cari gruptaki askıdaki poşetin tam adı: gösterilen satır grup deyimlerini çalıştırır.
std::string grup_hastasi(data::Baglanti& con) {
  const auto r = con.tek(
      "SELECT a.hasta_adi FROM askiler a JOIN hastalar h ON h.tc_tam = a.tc_tam WHERE a.durum='askida' "
      "AND TRIM(IFNULL(h.cari_grup_adi, '')) <> '' AND TRIM(IFNULL(a.hasta_adi, '')) <> '' ORDER BY a.id DESC LIMIT 1");
  return r ? (*r)[0].metin() : std::string();
}

std::string etiket(const std::string& metin, std::size_t en) {
  return "\"" + metin + "\": " + std::to_string(en) + " eşleşme";
}

// Aranan metin: ilaç adı, rakamlar, hastası cari grupta olan ad ve en kalabalık soyadı.
enum class Metin { Ilac, Rakam4, Rakam2, GrupHastasi, Soyad };
std::string metin_sec(data::Baglanti& con, Metin m) {
  std::size_t en = 0;
  switch (m) {
    case Metin::Ilac: return "parol";
    case Metin::Rakam4: return "8690";
    case Metin::Rakam2: return "12";
    case Metin::GrupHastasi: return grup_hastasi(con);
    case Metin::Soyad: return arama_metni(con, en);
  }
  return {};
}

// Önbelleksiz: her duraklama poşetlerin hepsini okur ve katlar.
void BM_TaramaDuraklamasi(benchmark::State& s, Metin m) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  bool temiz = plan_temiz(con, data::SqlMetni(home::ASKIDA_ARAMA_SQL), {});
  temiz &= plan_temiz(con, data::SqlMetni(home::ASKIDA_KALEM_SQL), {});
  temiz &= plan_temiz(con, data::SqlMetni(home::GECMIS_SQL), {"12345678901"});
  if (!temiz) return s.SkipWithError("sorgu planında tablo taraması var");
  const std::string metin = metin_sec(con, m);
  if (metin.empty()) return s.SkipWithError("arama metni bulunamadı");
  std::size_t satir = 0, toplam = 0;
  for (auto _ : s) {
    const auto r = home::arama_oku(con, metin);
    satir += r.kayitlar.size();
    toplam = r.toplam;
  }
  benchmark::DoNotOptimize(satir);
  s.SetLabel(etiket(metin, toplam));
}
BENCHMARK_CAPTURE(BM_TaramaDuraklamasi, ilac, Metin::Ilac)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasi, rakam4, Metin::Rakam4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasi, rakam2, Metin::Rakam2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasi, grup_hastasi, Metin::GrupHastasi)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasi, soyad, Metin::Soyad)->Unit(benchmark::kMillisecond);

// Kutunun olağan duraklaması: veritabanı değişmemiş, kayıtlar önbellekten.
void BM_TaramaDuraklamasiOnbellekten(benchmark::State& s, Metin m) {
  data::Baglanti con = data::Baglanti::ac(ornek_db());
  const std::string metin = metin_sec(con, m);
  if (metin.empty()) return s.SkipWithError("arama metni bulunamadı");
  home::AramaOnbellegi o;
  const std::size_t en = home::arama_oku(con, metin, &o).toplam;
  std::size_t satir = 0;
  for (auto _ : s) satir += home::arama_oku(con, metin, &o).kayitlar.size();
  benchmark::DoNotOptimize(satir);
  s.SetLabel(etiket(metin, en));
}
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiOnbellekten, ilac, Metin::Ilac)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiOnbellekten, rakam4, Metin::Rakam4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiOnbellekten, rakam2, Metin::Rakam2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiOnbellekten, grup_hastasi, Metin::GrupHastasi)->Unit(benchmark::kMillisecond);

// Başka bir terminal yazdıktan sonraki duraklama: her turdan önce başka bağlantı değişmeyen bir
// satırı yeniden yazıp commit eder (ölçüme girmez), önbellek geçersizdir. Örneğin kopyasında.
void BM_TaramaDuraklamasiYazmadanSonra(benchmark::State& s, Metin m) {
  const fs::path kopya = fs::path(MORVADELIN_BENCH_KLASOR) / "tarama_yazilir.db";
  {
    data::Baglanti kaynak = data::Baglanti::ac(ornek_db());
    fs::remove(kopya);
    kaynak.calistir("VACUUM INTO ?", {kopya.string()});
  }
  {
    // Program her açılışta dizinlerini kurar; örnek daha eski bir sürümle üretilmiş olabilir.
    data::Baglanti con = data::Baglanti::ac(kopya);
    data::dizinleri_kur(con);
    con.commit();
  }
  {
    data::Baglanti con = data::Baglanti::ac(kopya);
    data::Baglanti yazan = data::Baglanti::ac(kopya);
    const std::string metin = metin_sec(con, m);
    if (metin.empty()) return s.SkipWithError("arama metni bulunamadı");
    home::AramaOnbellegi o;
    const std::size_t en = home::arama_oku(con, metin, &o).toplam;
    std::size_t satir = 0;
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
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiYazmadanSonra, ilac, Metin::Ilac)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiYazmadanSonra, rakam4, Metin::Rakam4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiYazmadanSonra, rakam2, Metin::Rakam2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TaramaDuraklamasiYazmadanSonra, grup_hastasi, Metin::GrupHastasi)->Unit(benchmark::kMillisecond);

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
