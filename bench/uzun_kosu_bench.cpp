// Uzun koşu: programın belleği zamanla büyüyor mu. Gerçek uygulama nesnesi, örnek veritabanının
// (yaklaşık 100.000 poşet) bir kopyasında, yönetici girişiyle; raf panosu (askı kayıtları sayfası) ve
// ana sayfa 30 saniyede bir sırayla önde. İki koşu, her biri 10 dakika: başka süreç yokken, ve başka
// bir süreç programın kendi kayıt koduyla 2 saniyede bir poşet yazarken (başka bir terminal gibi).
// Her 10 saniyede bir VmRSS ve RssAnon, malloc'un kullanımdaki baytları (mallinfo2), Tcl komutları,
// resimler, yazı tipleri, pencereler ve tuval öğeleri okunur. Sayaçlar: ısınmadan (ilk 2 dakika)
// sonraki örneklere oturtulan doğrunun eğimi, MB/saat; ilk ve son değerler.
// MORVADELIN_UZUN_KOSU_SN koşunun süresini (saniye) kısaltır; MORVADELIN_UZUN_KOSU_DOKUM=1 her örneği
// standart hataya yazar, MORVADELIN_UZUN_KOSU_CIK=1 ilk koşunun sonunda her şey canlıyken çıkar
// (heaptrack ile iki sürenin farkı neyin büyüdüğünü gösterir), MORVADELIN_BELLEK_DOKUM=<klasör> ısınma
// sonunda ve koşu sonunda bellek dökümü yazar. MORVADELIN_UZUN_KOSU_TESLIM=1: yazan her poşetten sonra
// bir öncekini teslim eder; askıdaki poşet sayısı sabit kalır (yalnız yazan koşuda askı her saat
// ~1.700 poşet büyür, belleğin büyümesi de o verinin). Ekran ister.
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/morvadelin.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/ayar_deposu.h"
#include "hold/kaydetme.h"
#include "hold/teslim.h"
#include "platform/x11.h"
#include "ui/ekran.h"
#include "app/girisli_uygulama.h"
#include "bellek_dokumu.h"
#include "ornek_db.h"
#include "vurucu.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using bench::durum_mb;
using Saat = std::chrono::steady_clock;
using bench::ornek_db;

fs::path veri_klasoru() { return fs::temp_directory_path() / ("morvadelin_uzun_kosu_" + std::to_string(::getpid())); }

int kosu_sn() {
  if (const char* e = std::getenv("MORVADELIN_UZUN_KOSU_SN"); e && *e) return std::max(30, std::atoi(e));
  return 600;
}

// --- ikinci süreç: 2 saniyede bir poşet kaydeden terminal ---

int yaz(const fs::path& veri, int sn, int aralik_ms) {
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "yazan.log");
  const auto bitis = Saat::now() + std::chrono::seconds(sn);
  int n = 0;
  const bool teslimli = std::getenv("MORVADELIN_UZUN_KOSU_TESLIM") != nullptr;
  std::int64_t onceki = 0;
  while (Saat::now() < bitis) {
    try {
      hold::FormDegerleri f;
      f.hasta = "UZUN KOŞU " + std::to_string(::getpid()) + " " + std::to_string(n);
      f.recete_no = "UK" + std::to_string(::getpid()) + "-" + std::to_string(n);
      f.kalemler.push_back({"8690000000001", "PAROL 500 MG", 1, 1, false});
      f.yer = "—";
      const auto zaman = core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M");
      const auto y = hold::aski_yaz(f, "Ölçüm", zaman);
      // Teslimli kip: önceki poşet teslim edilir, askıdaki poşet sayısı sabit kalır (gerçek bir gün gibi).
      if (teslimli && onceki) (void)hold::teslim_yaz(onceki, "Ölçüm", zaman, "Hasta");
      onceki = y.aski_id;
      ++n;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "yazılamadı: %s\n", e.what());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(aralik_ms));
  }
  std::fprintf(stderr, "yazan: %d poşet\n", n);
  return 0;
}

pid_t baslat(const std::vector<std::string>& arg) {
  static std::string kendisi = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::string> kopya = arg;
  std::vector<char*> argv{kendisi.data()};
  for (auto& a : kopya) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, kendisi.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// --- ölçülen program ---

struct Ortam {
  fs::path veri;
  std::unique_ptr<tk::Yorumlayici> y;
  std::unique_ptr<test::GirisliUygulama> uyg;
};

void olaylar(tk::Yorumlayici& y, std::chrono::milliseconds sure) {
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis)
    if (!y.bir_olay(false)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void sayfaya_git(Ortam& o, const std::string& anahtar) {
  if (anahtar == "ana")
    o.uyg->ana_ekran_ac();
  else
    o.uyg->sayfa_ac(anahtar);
  const auto bitis = Saat::now() + std::chrono::seconds(60);
  while (Saat::now() < bitis && o.uyg->ana().ae_sayfa_simdi() != std::optional<std::string>(anahtar))
    olaylar(*o.y, std::chrono::milliseconds(20));
}

// Ortam hiç yok edilmez: MORVADELIN_UZUN_KOSU_CIK ile koşunun sonunda çıkılınca bellek o anki haliyle
// kalır (heaptrack'in "bırakılmamış" saydığı, koşu boyunca canlı kalanlardır).
Ortam& ortam() {
  static Ortam& o = *[] {
    auto* rp = new Ortam;
    Ortam& r = *rp;
    r.veri = veri_klasoru();
    fs::create_directories(r.veri);
    fs::copy_file(ornek_db(), r.veri / "morvadelin.db", fs::copy_options::overwrite_existing);
    core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), r.veri);
    core::gunluk_yolu_ayarla(r.veri / "morvadelin.log");
    core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
    core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
    r.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{true});
    ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));
    r.uyg = std::make_unique<test::GirisliUygulama>(*r.y, nullptr);
    r.uyg->kur();
    const auto bitis = Saat::now() + std::chrono::seconds(60);
    while (Saat::now() < bitis && r.uyg->ana().ae_sayfa_simdi() != std::optional<std::string>("ana"))
      olaylar(*r.y, std::chrono::milliseconds(50));
    sayfaya_git(r, "aski");
    olaylar(*r.y, std::chrono::seconds(3));
    sayfaya_git(r, "ana");
    olaylar(*r.y, std::chrono::seconds(3));
    return rp;
  }();
  return o;
}


struct Ornek {
  double sn = 0, rss = 0, anon = 0, heap = 0;
  long komut = 0, resim = 0, yazi_tipi = 0, pencere = 0, oge = 0, after = 0;
};

Ornek ornek_al(tk::Yorumlayici& y, Saat::time_point t0) {
  Ornek o;
  o.sn = std::chrono::duration<double>(Saat::now() - t0).count();
  o.rss = durum_mb("VmRSS");
  // RssAnon programın kendi belleğidir: bellek sıkışınca çekirdek kitaplık sayfalarını geri alır, VmRSS de düşer.
  o.anon = durum_mb("RssAnon");
  const struct mallinfo2 m = mallinfo2();
  o.heap = static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
  try {
    const auto say = y.betik(R"tcl(
      set p 0; set o 0; set yigin [list .]
      while {[llength $yigin]} {
        set w [lindex $yigin end]; set yigin [lrange $yigin 0 end-1]
        incr p
        if {[winfo class $w] eq "Canvas"} { incr o [llength [$w find all]] }
        lappend yigin {*}[winfo children $w]
      }
      list [llength [info commands]] [llength [image names]] [llength [font names]] $p $o [llength [after info]]
    )tcl").ogeler();
    if (say.size() == 6) {
      o.komut = static_cast<long>(say[0].tamsayi());
      o.resim = static_cast<long>(say[1].tamsayi());
      o.yazi_tipi = static_cast<long>(say[2].tamsayi());
      o.pencere = static_cast<long>(say[3].tamsayi());
      o.oge = static_cast<long>(say[4].tamsayi());
      o.after = static_cast<long>(say[5].tamsayi());
    }
  } catch (const tk::TclHatasi&) {
  }
  return o;
}

// Isınmadan sonraki örneklere en küçük kareler doğrusu: eğim, birim/saat.
double saatlik_egim(const std::vector<Ornek>& v, double isinma_sn, double Ornek::*alan) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& o : v) {
    if (o.sn < isinma_sn) continue;
    const double x = o.sn / 3600.0, yv = o.*alan;
    n += 1;
    sx += x;
    sy += yv;
    sxx += x * x;
    sxy += x * yv;
  }
  const double d = n * sxx - sx * sx;
  return n >= 3 && d > 0 ? (n * sxy - sx * sy) / d : 0;
}

void BM_UzunKosu(benchmark::State& state, bool yazan) {
  Ortam& o = ortam();
  const int sn = kosu_sn();
  const double isinma = std::min(120.0, sn / 5.0);
  const bool dokum = std::getenv("MORVADELIN_UZUN_KOSU_DOKUM") != nullptr;
  for (auto _ : state) {
    pid_t pid = yazan ? baslat({"--yaz", o.veri.string(), std::to_string(sn), "2000"}) : -1;
    std::vector<Ornek> v;
    const auto t0 = Saat::now();
    const auto bitis = t0 + std::chrono::seconds(sn);
    auto sonraki_ornek = t0;
    auto sonraki_gecis = t0 + std::chrono::seconds(30);
    bool panoda = false;
    bool isinma_dokumu = false;
    const std::string ad = yazan ? "yazanli" : "yazansiz";
    while (Saat::now() < bitis) {
      if (!isinma_dokumu && Saat::now() - t0 >= std::chrono::duration<double>(isinma)) {
        bench::bellek_dokumu(ad + "_isinma");
        isinma_dokumu = true;
      }
      if (Saat::now() >= sonraki_gecis) {
        panoda = !panoda;
        sayfaya_git(o, panoda ? "aski" : "ana");
        sonraki_gecis += std::chrono::seconds(30);
      }
      if (Saat::now() >= sonraki_ornek) {
        v.push_back(ornek_al(*o.y, t0));
        const Ornek& s = v.back();
        if (dokum)
          std::fprintf(stderr,
                       "%6.0f s  rss %.2f  anon %.2f  heap %.2f  komut %ld  resim %ld  yazı %ld  pencere %ld  öğe %ld  "
                       "after %ld\n",
                       s.sn, s.rss, s.anon, s.heap, s.komut, s.resim, s.yazi_tipi, s.pencere, s.oge, s.after);
        sonraki_ornek += std::chrono::seconds(10);
      }
      olaylar(*o.y, std::chrono::milliseconds(50));
    }
    if (pid > 0) {
      int st = 0;
      while (waitpid(pid, &st, WNOHANG) == 0) olaylar(*o.y, std::chrono::milliseconds(20));
    }
    v.push_back(ornek_al(*o.y, t0));
    bench::bellek_dokumu(ad + "_son");
    state.counters["rss_mb_saat"] = saatlik_egim(v, isinma, &Ornek::rss);
    state.counters["rss_anon_mb_saat"] = saatlik_egim(v, isinma, &Ornek::anon);
    state.counters["heap_mb_saat"] = saatlik_egim(v, isinma, &Ornek::heap);

    state.counters["rss_ilk_mb"] = v.front().rss;
    state.counters["rss_son_mb"] = v.back().rss;
    state.counters["heap_son_mb"] = v.back().heap;
    state.counters["komut_artisi"] = static_cast<double>(v.back().komut - v.front().komut);
    state.counters["pencere_son"] = static_cast<double>(v.back().pencere);
    state.counters["oge_son"] = static_cast<double>(v.back().oge);
    state.counters["sure_sn"] = sn;
  }
  if (std::getenv("MORVADELIN_UZUN_KOSU_CIK")) {
    // İki sürenin farkı karşılaştırılabilsin: çıkış hep aynı durumda, raf panosu önde ve okumalar bitmiş.
    sayfaya_git(o, "aski");
    olaylar(*o.y, std::chrono::seconds(5));
    std::exit(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--yaz") return yaz(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  benchmark::RegisterBenchmark("UzunKosu/yazansiz", [](benchmark::State& s) { BM_UzunKosu(s, false); })
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("UzunKosu/yazanli_2sn", [](benchmark::State& s) { BM_UzunKosu(s, true); })
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(veri_klasoru(), ec);
  std::_Exit(0);  // uygulama nesnesi ve işçiler kapanış sırası beklemeden
}
