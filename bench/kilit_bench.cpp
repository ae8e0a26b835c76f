// Başka bir terminal veritabanını tutarken programın olay döngüsü: gerçek uygulama nesnesi, örnek
// veritabanının (yaklaşık 100.000 poşet) bir kopyasında, yönetici girişiyle ana sayfada, askı
// kayıtlarında, siparişlerde ve notlarda sırayla durur. Her sayfada dört durum, 20'şer saniye:
// taban (başka süreç yok), başka bir süreç BEGIN EXCLUSIVE tutuyor, başka bir süreç programın kendi
// kayıt koduyla saniyede bir poşet yazıyor, aynısı ara vermeden. Ölçülen: 5 ms'lik bir zamanlayıcının
// iki vuruşu arasındaki en uzun duraklama (ana iş parçacığının bekleyişi). Ekran ister (DISPLAY).
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/morvadelin.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "hold/kaydetme.h"
#include "platform/x11.h"
#include "ui/ekran.h"
#include "olcum_uygulamasi.h"
#include "ornek_db.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using Saat = std::chrono::steady_clock;
using bench::ornek_db;

constexpr int kSure = 20;  // her durumun saniyesi

fs::path veri_klasoru() { return fs::temp_directory_path() / ("morvadelin_kilit_bench_" + std::to_string(::getpid())); }

// --- ikinci süreç: kilidi tutan ya da yazan terminal ---

int kilit_tut(const fs::path& veri, int sn) {
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  data::Baglanti con = data::db_baglan();
  con.calistir("BEGIN EXCLUSIVE");
  std::FILE* f = std::fopen((veri / "kilit_hazir").c_str(), "w");
  if (f) std::fclose(f);
  std::this_thread::sleep_for(std::chrono::seconds(sn));
  con.commit();
  return 0;
}

// Programın kayıt koduyla poşet yazar; aralık 0 ise ara vermeden.
int yaz(const fs::path& veri, int sn, int aralik_ms) {
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "yazan.log");
  const auto bitis = Saat::now() + std::chrono::seconds(sn);
  int n = 0;
  long en_uzun_ms = 0;
  while (Saat::now() < bitis) {
    hold::FormDegerleri f;
    f.hasta = "ÖLÇÜM YAZAN " + std::to_string(::getpid()) + " " + std::to_string(n);
    f.recete_no = "OLC" + std::to_string(::getpid()) + "-" + std::to_string(n);
    f.kalemler.push_back({"8690000000001", "PAROL 500 MG", 1, 1, false});
    f.yer = "—";
    const auto t0 = Saat::now();
    try {
      (void)hold::aski_yaz(f, "Ölçüm", "2026-01-01 10:00");
      ++n;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "yazılamadı: %s\n", e.what());
    }
    en_uzun_ms = std::max<long>(en_uzun_ms, std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - t0).count());
    if (aralik_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(aralik_ms));
  }
  std::fprintf(stderr, "yazan: %d poşet, en uzun kayıt %ld ms\n", n, en_uzun_ms);
  return 0;
}

pid_t baslat(const std::vector<std::string>& arg) {
  std::vector<char*> argv;
  static std::string kendisi = fs::read_symlink("/proc/self/exe").string();
  argv.push_back(kendisi.data());
  std::vector<std::string> kopya = arg;
  for (auto& a : kopya) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, kendisi.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// --- ölçülen program ---

using bench::OlcumUygulamasi;

struct Ortam {
  fs::path veri;
  std::unique_ptr<tk::Yorumlayici> y;
  std::unique_ptr<OlcumUygulamasi> uyg;
};

void olaylar(tk::Yorumlayici& y, std::chrono::milliseconds sure) {
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis) {
    if (!y.bir_olay(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Ortam& ortam() {
  static Ortam o = [] {
    Ortam r;
    r.veri = veri_klasoru();
    fs::create_directories(r.veri);
    fs::copy_file(ornek_db(), r.veri / "morvadelin.db", fs::copy_options::overwrite_existing);
    core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), r.veri);
    core::gunluk_yolu_ayarla(r.veri / "morvadelin.log");
    core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
    core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
    r.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{true});
    ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));
    r.uyg = std::make_unique<OlcumUygulamasi>(*r.y, nullptr);
    r.uyg->kur();
    const auto bitis = Saat::now() + std::chrono::seconds(60);
    while (Saat::now() < bitis && r.uyg->ana().ae_sayfa_simdi() != std::optional<std::string>("ana"))
      olaylar(*r.y, std::chrono::milliseconds(50));
    olaylar(*r.y, std::chrono::seconds(3));
    return r;
  }();
  return o;
}

void sayfaya_git(Ortam& o, const std::string& anahtar) {
  if (anahtar == "ana")
    o.uyg->ana_ekran_ac();
  else
    o.uyg->sayfa_ac(anahtar);
  const auto bitis = Saat::now() + std::chrono::seconds(60);
  while (Saat::now() < bitis && o.uyg->ana().ae_sayfa_simdi() != std::optional<std::string>(anahtar))
    olaylar(*o.y, std::chrono::milliseconds(20));
  olaylar(*o.y, std::chrono::seconds(2));
}

// sure boyunca olay döngüsü döner; 5 ms'lik zamanlayıcının iki vuruşu arasındaki en uzun fazla.
double en_uzun_duraklama(tk::Yorumlayici& y, std::chrono::seconds sure) {
  auto son = Saat::now();
  double en_uzun = 0;
  bool bitti = false;
  std::function<void()> tik;
  tik = [&] {
    const auto t = Saat::now();
    en_uzun = std::max(en_uzun, std::chrono::duration<double, std::milli>(t - son).count() - 5.0);
    son = t;
    if (!bitti) y.after(5, tik, ".");
  };
  y.after(5, tik, ".");
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis) y.bir_olay(true);
  bitti = true;
  olaylar(y, std::chrono::milliseconds(20));
  return std::max(0.0, en_uzun);
}

enum class Durum { Taban, Kilit, SaniyedeBir, AraVermeden };

void BM_Duraklama(benchmark::State& state, std::string sayfa, Durum durum) {
  Ortam& o = ortam();
  sayfaya_git(o, sayfa);
  for (auto _ : state) {
    pid_t pid = -1;
    fs::remove(o.veri / "kilit_hazir");
    if (durum == Durum::Kilit) {
      pid = baslat({"--kilit-tut", o.veri.string(), std::to_string(kSure + 1)});
      const auto bitis = Saat::now() + std::chrono::seconds(30);
      while (Saat::now() < bitis && !fs::exists(o.veri / "kilit_hazir")) olaylar(*o.y, std::chrono::milliseconds(5));
    } else if (durum != Durum::Taban) {
      pid = baslat({"--yaz", o.veri.string(), std::to_string(kSure), durum == Durum::SaniyedeBir ? "1000" : "0"});
    }
    const double ms = en_uzun_duraklama(*o.y, std::chrono::seconds(kSure));
    if (pid > 0) {
      int st = 0;
      while (waitpid(pid, &st, WNOHANG) == 0) olaylar(*o.y, std::chrono::milliseconds(10));
    }
    state.counters["en_uzun_duraklama_ms"] = ms;
  }
  // Bir sonraki durum yazanın bıraktığı değişikliklerin tazelemesiyle başlamasın.
  if (durum == Durum::SaniyedeBir || durum == Durum::AraVermeden) olaylar(*o.y, std::chrono::seconds(16));
}

void kaydet() {
  const std::pair<const char*, Durum> durumlar[] = {{"taban", Durum::Taban},
                                                     {"exclusive", Durum::Kilit},
                                                     {"saniyede_bir_poset", Durum::SaniyedeBir},
                                                     {"ara_vermeden_poset", Durum::AraVermeden}};
  for (const char* sayfa : {"ana", "aski", "siparis", "gorevler"})
    for (const auto& [ad, d] : durumlar)
      benchmark::RegisterBenchmark((std::string("Duraklama/") + sayfa + "/" + ad).c_str(),
                                   [s = std::string(sayfa), d = d](benchmark::State& st) { BM_Duraklama(st, s, d); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--kilit-tut") return kilit_tut(argv[2], std::atoi(argv[3]));
  if (argc == 5 && std::string(argv[1]) == "--yaz") return yaz(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  kaydet();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(veri_klasoru(), ec);
  std::_Exit(0);  // uygulama nesnesi ve işçiler kapanış sırası beklemeden
}
