// Notlar ve görevler sayfasının değişmeyen veri üstündeki yeniden yüklemesi (her 15 saniyede, başka
// bir terminal veritabanını değiştirdikçe): bugünün işaretleri, dört sorgu, yükleme imzası ve bir
// karşılaştırma; hiçbir öğeye dokunulmaz. 500 not, 200 görev, 2.000 çöp kaydı (yarısı not, yarısı
// görev); ekran istemez.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "tasks/sayfa_kurallari.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

// Times a reload that finds nothing new: a throwaway database is filled once, then the same read
// is repeated and its signature compared with one taken beforehand. The data object is a static
// inside the benchmark function, so it is built on the first call, outside the timed loop, and
// deleted when the process exits. Its constructor sets the paths before preparing the database,
// because connections are opened without naming a file. The process id in the folder name keeps
// simultaneous runs apart.
struct Veri {
  fs::path klasor = fs::temp_directory_path() / ("morvadelin_gorev_bench_" + std::to_string(::getpid()));
  Veri() {
    fs::create_directories(klasor / "veri");
    core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), klasor / "veri");
    core::gunluk_yolu_ayarla(klasor / "veri" / "morvadelin.log");
    data::db_hazirla();
    auto con = data::db_baglan();
    const std::string metin = "Depoya eksik listesini gönder, soğuk zincir ürünlerini ayrıca say ve kaydet.";
    // sabit is 1 for multiples of 10 (50 notes) and a reminder is set for multiples of 3 (167
    // notes); the rest store NULL.
    for (int i = 0; i < 500; ++i)
      con.calistir("INSERT INTO notlar(baslik, icerik, renk, sabit, hatirlat_zaman, olusturan, olusturma_tarihi) "
                   "VALUES (?,?,?,?,?,?,?)",
                   {"Not " + std::to_string(i), metin, i % 2 ? "sari" : "mavi", i % 10 == 0 ? 1 : 0,
                    i % 3 ? data::Deger() : data::Deger("2025-03-07 15:30"), "Ayşe", "2025-03-01 09:00"});
    // Odd i gives a daily task with NULL days, even i a weekly one with a day list; multiples of 7
    // are inactive, 29 of 200.
    for (int i = 0; i < 200; ++i)
      con.calistir("INSERT INTO gorevler(baslik, aciklama, personel, tekrar, gunler, saat, aktif) VALUES (?,?,?,?,?,?,?)",
                   {"Görev " + std::to_string(i), metin, "Mehmet", i % 2 ? "gunluk" : "haftalik",
                    i % 2 ? data::Deger() : data::Deger("[\"Pazartesi\", \"Cuma\"]"),
                    std::to_string(8 + i % 10) + ":00", i % 7 ? 1 : 0});
    for (int i = 0; i < 1000; ++i) {
      // For i = 12 this yields 2024-10-12 10:00; days stay within 10 to 19, so every date is
      // valid.
      const std::string zaman = "2024-" + std::to_string(10 + i % 3) + "-1" + std::to_string(i % 10) + " 10:00";
      con.calistir("INSERT INTO notlar(baslik, icerik, silindi, silinme_tarihi, silen) VALUES (?,?,1,?,?)",
                   {"Silinmiş not " + std::to_string(i), metin, zaman, "Ali"});
      con.calistir("INSERT INTO gorevler(baslik, aciklama, personel, silindi, silinme_tarihi, silen) VALUES (?,?,?,1,?,?)",
                   {"Silinmiş görev " + std::to_string(i), metin, "Ali", zaman, "Ali"});
    }
    // The date must equal the one the marks query asks for, or the set of done tasks would be
    // empty.
    for (int i = 1; i <= 50; ++i)
      con.calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES (?, '2025-03-07', 'Ali', "
                   "'2025-03-07 09:00')",
                   {i});
    con.commit();
  }
  ~Veri() {
    std::error_code h;
    fs::remove_all(klasor, h);
  }
};

void BM_DegismeyenVeriyleYenidenYukleme(benchmark::State& st) {
  static Veri veri;
  // A fixed moment keeps the clock from influencing the signature.
  const auto an = tasks::ani(core::Zaman{2025, 3, 7, 9, 0, 0});
  std::set<std::int64_t> yapildi;
  auto oku = [&] {
    // Sayfanın yüklemesi gibi: işaretler kendi bağlantısıyla, listeler ayrı bir bağlantıyla.
    std::set<std::int64_t> y;
    {
      auto con = data::db_baglan();
      for (const auto& s : con.calistir("SELECT gorev_id FROM gorev_tamamlanan WHERE tarih=?", {"2025-03-07"}))
        y.insert(s[0].tam());
    }
    tasks::Kayitlar k;
    auto con = data::db_baglan();
    tasks::kayitlari_oku(con, k);
    return tasks::yukleme_imzasi(k, y, an);
  };
  // The reference signature comes from the same lambda, before timing starts.
  const auto son = oku();
  for (auto _ : st) {
    const auto imza = oku();
    benchmark::DoNotOptimize(imza == son);
  }
}
BENCHMARK(BM_DegismeyenVeriyleYenidenYukleme)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
