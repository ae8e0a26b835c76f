// Sipariş penceresinin (ve elle askı seçicisinin) hasta araması, 100.000 hastalık rehberle: bir tuşta
// pencerenin arka planda yaptığı iş (bağlantı, bütün hastaların okunuşu, Türkçe katlama, süzme,
// Türk abecesiyle sıra). Taban: aynı bağlantı ve aynı satırların yalnızca okunuşu; aramanın
// okumadan fazlası ikisinin farkıdır.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/sqlite.h"
#include "orders/siparis.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

// Measures patient search against a generated directory, next to a baseline that only opens the
// database and walks the rows. The three benchmarks share one lazily built database, so whichever
// runs first triggers the build, before its timed loop begins. Each iteration opens its own
// connection, which makes the connection cost part of all three results and lets the baseline be
// subtracted from the search.
constexpr int HASTA = 100000;

// Ölçüm boyunca duran geçici veritabanı; süreç biterken silinir.
struct Rehber {
  fs::path klasor, db;
  Rehber() {
    std::string sablon = (fs::temp_directory_path() / "hasta-arama-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so the path is only usable after
    // this call; without a folder there is nothing to measure and the process aborts.
    if (!::mkdtemp(sablon.data())) std::abort();
    klasor = sablon;
    db = klasor / "rehber.db";
    auto con = data::Baglanti::ac(db);
    con.betik_calistir(
        "CREATE TABLE hastalar (id INTEGER PRIMARY KEY AUTOINCREMENT, ad_soyad TEXT, tc_tam TEXT, telefon1 TEXT,"
        " telefon2 TEXT, cari_grup_adi TEXT, adres TEXT, diger2 TEXT)");
    const char* ilk[] = {"Ayşe", "MEHMET", "İsmail", "şükrü", "Gülşen", "ÖMER", "Çağla", "Ilgın", "Emre", "Zeynep",
                         "İbrahim", "Nazlı", "Doğan", "Hülya", "Kâmil", "Şule"};
    const char* son[] = {"Yılmaz", "KAYA", "Demir", "ÇELİK", "Şahin", "Öztürk", "AYDIN", "Arslan", "Doğan", "Kılıç",
                         "Şimşek", "Erdoğan", "Iğdır", "Güneş", "Koç", "Özdemir", "Yıldız", "Aksoy", "Polat", "Tekin"};
    // The constant seed makes repeated runs of one build search the same names.
    std::mt19937 r(69);
    // One transaction spans all the inserts; otherwise SQLite would commit each of the 100,000
    // rows separately.
    con.calistir("BEGIN");
    for (int i = 0; i < HASTA; ++i) {
      // Multiples of 7 get a second surname, 14,286 rows in all, so names have two or three words.
      const std::string ad = std::string(ilk[r() % std::size(ilk)]) + " " + son[r() % std::size(son)] +
                             (i % 7 == 0 ? std::string(" ") + son[r() % std::size(son)] : std::string());
      // Both numbers have 11 digits. Phones run from 05300000000 to 05399999998, so "05" and "053"
      // are prefixes of every phone, while "0532" fits about one in ten.
      con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES (?,?,?)",
                   {ad, std::to_string(10000000000LL + r() % 89999999999LL), "05" + std::to_string(300000000 + r() % 99999999)});
    }
    con.commit();
  }
  ~Rehber() {
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    fs::remove_all(klasor, ec);
  }
};

const Rehber& rehber() {
  static const Rehber r;
  return r;
}

// Kullanıcının sırayla yazdıkları (iki harften kısası aranmaz).
const std::vector<std::string> TUSLAR = {"gü", "gül", "gülş", "gülşen", "şi", "şim", "şimşek", "is", "ism",
                                         "ismail", "ığ", "ığd", "ığdır", "05", "053", "0532", "do", "doğ",
                                         "doğan", "xq"};

void BM_HastaAramaTabani(benchmark::State& s) {
  const auto& r = rehber();
  for (auto _ : s) {
    auto con = data::Baglanti::ac(r.db);
    std::size_t bayt = 0;
    con.her_satir("SELECT id, ad_soyad, telefon1, tc_tam FROM hastalar WHERE ad_soyad IS NOT NULL "
                  "OR telefon1 IS NOT NULL",
                  {}, [&](const data::Baglanti::SatirGorunumu& g) {
                    // A NULL column counts as an empty string. Summing the sizes makes the loop
                    // really fetch both texts.
                    bayt += g.metin(1).value_or("").size() + g.metin(2).value_or("").size();
                  });
    benchmark::DoNotOptimize(bayt);
  }
  s.SetLabel("bağlantı ve satırların okunuşu, " + std::to_string(HASTA) + " hasta");
}
BENCHMARK(BM_HastaAramaTabani)->Unit(benchmark::kMillisecond);

void BM_SiparisHastaAra(benchmark::State& s) {
  const auto& r = rehber();
  std::size_t i = 0, bulunan = 0;
  for (auto _ : s) {
    auto con = data::Baglanti::ac(r.db);
    // The keys are cycled: there are 20, so iteration 21 starts again at "gü". The reported time
    // is an average over the mix, and a run shorter than 20 iterations covers only the first keys.
    bulunan += orders::hasta_ara(con, TUSLAR[i++ % TUSLAR.size()]).size();
  }
  benchmark::DoNotOptimize(bulunan);
  s.SetLabel("tuş başına, " + std::to_string(HASTA) + " hasta");
}
BENCHMARK(BM_SiparisHastaAra)->Unit(benchmark::kMillisecond);

// Yeni tuş gelmiş: eskimiş aramanın okumayı bırakmasına dek geçen.
void BM_SiparisHastaAraVazgecilen(benchmark::State& s) {
  const auto& r = rehber();
  for (auto _ : s) {
    auto con = data::Baglanti::ac(r.db);
    // The callback says at once that the search is outdated, so the time covers opening the
    // connection and whatever happens until the callback is first consulted.
    benchmark::DoNotOptimize(orders::hasta_ara(con, "gülşen", [] { return true; }).size());
  }
  s.SetLabel("yenisi başlamış arama, " + std::to_string(HASTA) + " hasta");
}
BENCHMARK(BM_SiparisHastaAraVazgecilen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
