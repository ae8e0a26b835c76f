// Ana sayfanın etkinlik akışı beş yıllık örnek veritabanında: bir yenilemenin dokuz kaynağının okuması
// (arka planda yapılır), bir günün 300 olaylık kutusunun kurulup çizilmesi ve örneğin son yedi
// gününün bütünüyle çizildiği kutunun pencere sayısı (satırlar tuval öğesidir; ana iş parçacığında,
// Xvfb gibi bir ekran ister). Örnek veritabanı MORVADELIN_ORNEK_DB ile
// verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/yerler.h"
#include "home/ana_sayfa.h"
#include "tk/zamanlama.h"
#include "ui/ikon.h"
#include "ui/ust_cubuk.h"
#include "sahte_hizmetler.h"
#include "home/akis.h"
#include "home/akis_kutusu.h"
#include "platform/sistem.h"
#include "tk/yorumlayici.h"
#include "ui/metin_sigdir.h"
#include "ui/tema.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

// A non-empty MORVADELIN_ORNEK_DB is returned as given, before the index step below; an empty
// value counts as unset. Otherwise the file in the bench folder is used, and the generator, with a
// limit of 20 minutes, runs when that file does not exist yet.
fs::path ornek_db() {
  if (const char* e = std::getenv("MORVADELIN_ORNEK_DB"); e && *e) return e;
  const fs::path yol = fs::path(MORVADELIN_BENCH_KLASOR) / "ornek_100k.db";
  if (!fs::exists(yol)) {
    std::fprintf(stderr, "örnek veritabanı üretiliyor: %s\n", yol.c_str());
    if (!platform::program_ciktisi({MORVADELIN_VERI_URET, yol.string()}, std::chrono::minutes(20)))
      std::fprintf(stderr, "örnek veritabanı üretilemedi\n");
  }
  // Programın her açılışta kurduğu dizinler (eski bir örnekte eksik olabilir).
  auto con = data::Baglanti::ac(yol);
  data::dizinleri_kur(con);
  con.commit();
  return yol;
}

// Sorgu planları bir kez, göz için.
void planlari_yaz(const fs::path& db, const std::string& sinir) {
  // The benchmark library calls a benchmark function several times while it settles the iteration
  // count; the static flag keeps the plans from being printed on each of those calls.
  static bool yazildi = false;
  if (yazildi) return;
  yazildi = true;
  auto con = data::Baglanti::ac(db);
  namespace q = home::akis_sorgu;
  for (data::Sql sql : {q::ASKI_KALEM, q::ASKI, q::TESLIM, q::HATIRLATMA, q::SIPARIS_KALEM, q::SIPARIS, q::NOT_EKLENDI,
                        q::NOT_SILINDI, q::GOREV_YAPILDI, q::GOREV_SILINDI}) {
    std::fprintf(stderr, "%.70s…\n", std::string(sql.metin()).c_str());
    // SQLite answers EXPLAIN QUERY PLAN with the columns id, parent, notused and detail, so r[3]
    // is the readable step. The statement keeps its placeholder, hence the day limit is bound here
    // too.
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(sql), {sinir}))
      std::fprintf(stderr, "    %s\n", r[3].metin().c_str());
  }
}

void BM_AkisOkumasi(benchmark::State& s) {
  const fs::path db = ornek_db();
  const auto bugun = core::Zaman::simdi().takvim();
  planlari_yaz(db, home::akis_siniri(bugun));
  std::size_t olay = 0, kalem = 0;
  for (auto _ : s) {
    // Opening the connection is inside the timed loop, so each pass pays for a fresh connection as
    // well as for the reads.
    auto con = data::Baglanti::ac(db);
    auto v = home::akis_oku(con, {true, true, true}, bugun);
    olay = v.olaylar.size();
    // Reset on each pass; otherwise the label would show the items of all passes added together
    // instead of those of one refresh.
    kalem = 0;
    for (const auto& o : v.olaylar) kalem += o->kalem.size();
    benchmark::DoNotOptimize(v);
  }
  s.SetLabel(std::to_string(olay) + " olay, " + std::to_string(kalem) + " kalem");
}
BENCHMARK(BM_AkisOkumasi)->Unit(benchmark::kMillisecond);

// Bir günün 300 olayı, üçte biri üç kalemli: kutunun kurulması, ilk boyutta o günün çizilmesi ve
// yerleşimin bitmesi.
void BM_AkisGunKutusu(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  // Static, so repeated calls of this function share one interpreter and one main window. The
  // measurer below holds on to *y, so it is declared after it and is destroyed before it.
  static std::unique_ptr<tk::Yorumlayici> y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{true, "Morvadelin"});
  ui::tema_baglan(y.get());
  static ui::OzetOlcer olcer(*y);
  y->cagir({"wm", "geometry", ".", "700x600+0+0"});
  y->cagir({"wm", "deiconify", "."});
  std::vector<home::AkisOlayi> olaylar;
  for (int i = 0; i < 300; ++i) {
    home::AkisOlayi o;
    // Times run from newest to oldest, two minutes apart, 30 to an hour: i=0 gives 20:59, i=29
    // gives 20:01, i=30 gives 19:59 and i=299 gives 11:01. All 300 therefore stay within one day.
    o.dt = core::Zaman{2026, 12, 19, 20 - i / 30, 59 - (i % 30) * 2, 0};
    o.ikon = "akis_aski";
    o.parca = {{"HASTA ADI SOYADI " + std::to_string(i), "ad"}, {"askıya alındı", "fiil"}, {"#" + std::to_string(1 + i % 40), "ek"}};
    o.kim = "Ayşe";
    if (i % 3 == 0) o.kalem = {{"PAROL 500 MG 20 TABLET", "2"}, {"AUGMENTIN BID 1000 MG", "1"}, {"CORASPIN 100", "1"}};
    olaylar.push_back(std::move(o));
  }
  const home::AkisListesi paylasilan = home::akis_paylas(std::move(olaylar));
  home::AkisAraclari a;
  a.olcer = &olcer;
  // The same date as the events above, fixed rather than taken from the clock, so the data and its
  // day heading do not depend on when the benchmark runs.
  a.bugun = std::chrono::year_month_day{std::chrono::year(2026), std::chrono::December, std::chrono::day(19)};
  auto kap = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y));
  kap.pack({{"-fill", "both"}, {"-expand", 1}});
  // Lets Tk lay out the window first, so the frame already has its real size when the first box is
  // packed into it.
  y->cagir({"update"});
  for (auto _ : s) {
    auto k = home::AkisKutusu::kur(kap, paylasilan, a);
    k->kutu().pack({{"-fill", "both"}, {"-expand", 1}});
    y->cagir({"update"});
    // The update above gives the box its size, and that is when the day gets drawn. Any count
    // other than one means the pass did not time the intended work, so the run is reported as an
    // error.
    if (k->cizilen() != 1) return s.SkipWithError("gün çizilmedi");
    s.PauseTiming();
    k->kutu().destroy();
    y->cagir({"update"});
    s.ResumeTiming();
  }
}
BENCHMARK(BM_AkisGunKutusu)->Unit(benchmark::kMillisecond);

// Counts the window kok itself plus all its descendants, depth first: a frame with two childless
// children gives 3. Canvas items are not windows and do not add to the number.
int pencere_sayisi(tk::Yorumlayici& y, const std::string& kok) {
  int n = 1;
  for (const auto& c : y.cagir({"winfo", "children", kok}).metinler()) n += pencere_sayisi(y, c);
  return n;
}

// Örneğin son yedi günü: kutu kurulur, ilk boyutta dolar, sonra tekerleğin yapacağı gibi bütün
// günler çizilir. Sayaçlar: kutunun pencere sayısı (taban: olaysız kutu), olay sayısı, içerik boyu.
void BM_AkisHaftasiPencereleri(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  static std::unique_ptr<tk::Yorumlayici> y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{true, "Morvadelin"});
  ui::tema_baglan(y.get());
  static ui::OzetOlcer olcer(*y);
  y->cagir({"wm", "geometry", ".", "700x600+0+0"});
  y->cagir({"wm", "deiconify", "."});
  const fs::path db = ornek_db();
  const auto bugun = core::Zaman::simdi().takvim();
  home::AkisListesi olaylar;
  {
    // The events are read once, outside the timed loop, and the block closes the connection before
    // any drawing starts.
    auto con = data::Baglanti::ac(db);
    olaylar = home::akis_oku(con, {true, true, true}, bugun).olaylar;
  }
  home::AkisAraclari a;
  a.olcer = &olcer;
  a.bugun = bugun;
  auto kap = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y));
  kap.pack({{"-fill", "both"}, {"-expand", 1}});
  y->cagir({"update"});
  int pencere = 0, taban = 0, boy = 0;
  {
    // A box without events gives the base count; it is destroyed before the loop so that it takes
    // no room in the shared frame.
    auto bos = home::AkisKutusu::kur(kap, {}, a);
    bos->kutu().pack({{"-fill", "both"}, {"-expand", 1}});
    y->cagir({"update"});
    taban = pencere_sayisi(*y, bos->kutu().yol());
    bos->kutu().destroy();
    y->cagir({"update"});
  }
  for (auto _ : s) {
    auto k = home::AkisKutusu::kur(kap, olaylar, a);
    k->kutu().pack({{"-fill", "both"}, {"-expand", 1}});
    y->cagir({"update"});
    // The call itself draws the next day and returns false once none is left, so the loop needs no
    // body.
    while (k->sonraki_gun()) {
    }
    // Runs the layout and redraw work that Tk has put off until idle, so that it falls inside the
    // measured time.
    y->cagir({"update", "idletasks"});
    s.PauseTiming();
    // Count and height have to be taken before the box is destroyed, and with the clock stopped
    // because walking the window tree is not part of drawing.
    pencere = pencere_sayisi(*y, k->kutu().yol());
    boy = k->icerik_boyu();
    k->kutu().destroy();
    y->cagir({"update"});
    s.ResumeTiming();
  }
  s.counters["pencere"] = pencere;
  s.counters["pencere_taban"] = taban;
  s.counters["olay"] = static_cast<double>(olaylar.size());
  s.counters["icerik_px"] = boy;
}
BENCHMARK(BM_AkisHaftasiPencereleri)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ana sayfanın bütününün pencere sayısı: örnek veritabanında, akışın bütün günleri çizildikten sonra;
// taban, aynı sayfanın boş veritabanındaki sayısı. Ölçülen süre: sayfanın kurulup okumalarının
// yazılması ve akışın bütün günlerinin çizilmesi.
void BM_AnaSayfaPencereleri(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  const fs::path ornek = ornek_db();
  // The process number keeps two runs at the same time from sharing a data folder.
  const fs::path veri = fs::temp_directory_path() / ("morvadelin_akis_bench_" + std::to_string(::getpid()));
  fs::create_directories(veri);
  // The folders must be set before db_hazirla, which takes no path; the empty database it prepares
  // is the one opened below as morvadelin.db in this folder.
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "morvadelin.log");
  data::db_hazirla();  // boş veritabanı: taban
  auto y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{false, "Morvadelin"});
  ui::tema_baglan(y.get());
  y->cagir({"wm", "geometry", ".", "1600x960+0+0"});
  tk::TkZamanlama zamanlama(*y);
  bench::Oturum oturum;
  bench::Sayfalar sayfalar;
  bench::Iletiler iletiler;
  ui::DepoAyarlari ayarlar;
  bench::Program program;
  ui::Hizmetler h{oturum, sayfalar, zamanlama, iletiler, ayarlar, program};
  bench::Uyg uyg(*y, "ana");
  // Registers the address of a local object, which is why the function ends by setting it back to
  // null.
  ui::ana_pencere_kur(&uyg);
  ui::IkonOnbellegi ikonlar(*y);
  ui::UstCubukUygulamasi cubuk(*y, ikonlar);
  sayfalar.cubuk = &cubuk;
  y->cagir({"update"});
  // Builds a page on the given database, waits for its reads, draws the remaining days, counts the
  // windows and takes everything down again, so the next call starts from an empty main window.
  auto ciz = [&](const fs::path& db) {
    auto cerceve = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y));
    cerceve.pack({{"-fill", "both"}, {"-expand", 1}});
    auto sayfa = std::make_unique<home::AnaSayfa>(h, uyg);
    // Must be set before ciz, which starts the reads. The path is captured by value, so the
    // function does not depend on the caller's variable.
    sayfa->baglan = [db] { return data::Baglanti::ac(db); };
    sayfa->ciz(cerceve, true);
    // The reads end in the background and reach the page through the event loop, so it has to keep
    // turning here. The wait ends when nothing is being read and the feed box exists with a real
    // width, or after 30 seconds, when the count goes on with whatever is there.
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < son) {
      y->guncelle();
      auto k = sayfa->akis_kutusu();
      if (!sayfa->okuyor() && k && k->gen() > 0) break;
    }
    if (auto k = sayfa->akis_kutusu())
      while (k->sonraki_gun()) {
      }
    y->cagir({"update"});
    const int n = pencere_sayisi(*y, cerceve.yol());
    // The page object goes first, while the frame it drew into still exists.
    sayfa.reset();
    cerceve.destroy();
    y->cagir({"update"});
    return n;
  };
  const int taban = ciz(veri / "morvadelin.db");
  int n = 0;
  // The time of a pass covers the whole of ciz, including the wait for the reads, the count and
  // the teardown.
  for (auto _ : s) n = ciz(ornek);
  s.counters["pencere"] = n;
  s.counters["pencere_taban"] = taban;
  ui::ana_pencere_kur(nullptr);
}
BENCHMARK(BM_AnaSayfaPencereleri)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
