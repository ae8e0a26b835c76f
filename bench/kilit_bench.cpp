// Başka bir terminal veritabanını tutarken programın olay döngüsü: gerçek uygulama nesnesi, örnek
// veritabanının (yaklaşık 100.000 poşet) bir kopyasında, yönetici girişiyle ana sayfada, askı
// kayıtlarında, siparişlerde ve notlarda sırayla durur. Her sayfada dört durum, 20'şer saniye:
// taban (başka süreç yok), başka bir süreç BEGIN EXCLUSIVE tutuyor, başka bir süreç programın kendi
// kayıt koduyla saniyede bir poşet yazıyor, aynısı ara vermeden. Ölçülen: 5 ms'lik bir zamanlayıcının
// iki vuruşu arasındaki en uzun duraklama (ana iş parçacığının bekleyişi); yazan durumlarda ayrıca
// yazılan her poşetin kaydından sayfada görünmesine dek geçen en uzun süre (askı tablosunda satırı,
// ana sayfanın akışında adı; 200 ms'de bir bakılır, yazan bittikten sonra 16 sn daha). Ekran ister.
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
#include "core/zaman.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "hold/kaydetme.h"
#include "platform/x11.h"
#include "ui/ekran.h"
#include "app/girisli_uygulama.h"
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
      const hold::Yazim w = hold::aski_yaz(f, "Ölçüm", core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M"));
      ++n;
      // Ölçen süreç her poşetin yazıldığı anı okur (steady_clock süreçler arasında aynı saattir).
      if (std::FILE* k = std::fopen((veri / "yazilanlar").c_str(), "a")) {
        std::fprintf(k, "%lld %lld %s\n", static_cast<long long>(w.aski_id),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                Saat::now().time_since_epoch()).count()),
                     f.hasta.c_str());
        std::fclose(k);
      }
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

using OlcumUygulamasi = morvadelin::test::GirisliUygulama;

void gorunus_kur(tk::Yorumlayici& y);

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
    gorunus_kur(*r.y);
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

// Yazılan poşetlerin sayfada görünüşü: yazanın dosyasından yeni satırları okur; en eski bekleyen
// görünene dek sıradakilere bakar (bir tazeleme o ana dek yazılanların hepsini getirir).
struct Gorunus {
  struct Bekleyen {
    std::string id, ad;
    Saat::time_point yazildi;
  };
  fs::path dosya;
  long konum = 0;
  std::vector<Bekleyen> bekleyen;
  double en_uzun_ms = 0;
  int goruldu = 0;

  void oku() {
    std::FILE* f = std::fopen(dosya.c_str(), "r");
    if (!f) return;
    std::fseek(f, konum, SEEK_SET);
    char satir[512];
    while (std::fgets(satir, sizeof satir, f)) {
      long long id = 0, ns = 0;
      int n = 0;
      if (std::sscanf(satir, "%lld %lld %n", &id, &ns, &n) < 2) continue;
      std::string ad = satir + n;
      while (!ad.empty() && (ad.back() == '\n' || ad.back() == '\r')) ad.pop_back();
      bekleyen.push_back({std::to_string(id), ad, Saat::time_point(std::chrono::nanoseconds(ns))});
    }
    konum = std::ftell(f);
    std::fclose(f);
  }
  // Görünen ağaçlarda satırı ya da görünen tuvallerde adı geçen yazı var mı.
  static bool gorunuyor(tk::Yorumlayici& y, const Bekleyen& b) {
    return y.cagir({"morvadelin_olcum_gorunur", tk::Obj(b.id), tk::Obj(b.ad)}).mantiksal();
  }
  void bak(tk::Yorumlayici& y) {
    oku();
    std::size_t i = 0;
    const auto simdi = Saat::now();
    while (i < bekleyen.size() && gorunuyor(y, bekleyen[i])) {
      en_uzun_ms = std::max(en_uzun_ms, std::chrono::duration<double, std::milli>(simdi - bekleyen[i].yazildi).count());
      ++goruldu;
      ++i;
    }
    bekleyen.erase(bekleyen.begin(), bekleyen.begin() + static_cast<std::ptrdiff_t>(i));
  }
};

void gorunus_kur(tk::Yorumlayici& y) {
  y.betik(R"tcl(
    proc morvadelin_olcum_gorunur {id ad} {
      set yigin [list .]
      while {[llength $yigin]} {
        set w [lindex $yigin end]
        set yigin [lrange $yigin 0 end-1]
        if {![winfo viewable $w]} continue
        switch -- [winfo class $w] {
          Treeview { if {[$w exists $id]} { return 1 } }
          Canvas {
            foreach i [$w find all] {
              if {[$w type $i] eq "text" && [string first $ad [$w itemcget $i -text]] >= 0} { return 1 }
            }
          }
        }
        lappend yigin {*}[winfo children $w]
      }
      return 0
    }
  )tcl");
}

// sure boyunca olay döngüsü döner; 5 ms'lik zamanlayıcının iki vuruşu arasındaki en uzun fazla.
// gorunus verilirse 200 ms'de bir yazılanların görünüşüne bakılır (bakışın kendisi de ölçüye girer).
double en_uzun_duraklama(tk::Yorumlayici& y, std::chrono::seconds sure, Gorunus* gorunus = nullptr) {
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
  std::function<void()> bakis;
  bakis = [&] {
    if (gorunus) gorunus->bak(y);
    if (!bitti) y.after(200, bakis, ".");
  };
  if (gorunus) y.after(200, bakis, ".");
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis) y.bir_olay(true);
  bitti = true;
  // Kurulu zamanlayıcılar bu işlevin yerellerini çağırır: sonuncuları dönmeden önce işlenir.
  olaylar(y, std::chrono::milliseconds(gorunus ? 250 : 20));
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
      fs::remove(o.veri / "yazilanlar");
      pid = baslat({"--yaz", o.veri.string(), std::to_string(kSure), durum == Durum::SaniyedeBir ? "1000" : "0"});
    }
    const bool yazan = durum == Durum::SaniyedeBir || durum == Durum::AraVermeden;
    // Yazılan poşetler askı tablosunda ve ana sayfanın akışında görünür; öteki sayfalarda aranmaz.
    Gorunus gorunus;
    gorunus.dosya = o.veri / "yazilanlar";
    Gorunus* g = yazan && (sayfa == "ana" || sayfa == "aski") ? &gorunus : nullptr;
    const double ms = en_uzun_duraklama(*o.y, std::chrono::seconds(kSure), g);
    if (pid > 0) {
      int st = 0;
      while (waitpid(pid, &st, WNOHANG) == 0) olaylar(*o.y, std::chrono::milliseconds(10));
    }
    // Yazan bitti; son poşetlerin tazelemesi de gelsin (tazeleme 15 sn'de bir).
    if (g) (void)en_uzun_duraklama(*o.y, std::chrono::seconds(16), g);
    state.counters["en_uzun_duraklama_ms"] = ms;
    if (g) {
      g->oku();
      state.counters["gorunme_en_uzun_ms"] = g->en_uzun_ms;
      state.counters["gorunen_poset"] = g->goruldu;
      state.counters["gorunmeyen_poset"] = static_cast<double>(g->bekleyen.size());
    }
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
