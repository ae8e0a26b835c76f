// Pencere, bellek ve duraklama bütçesi: gerçek uygulama nesnesi, örnek veritabanının (yaklaşık
// 100.000 poşet) bir kopyasında, giriş kartından şifreyle giren bir yöneticiyle. Tek koşuda, her rakam
// tabanının yanında:
// - ekrandaki X pencereleri (kökten özyineli sayılır): taban giriş kartı (ayrı süreçte gerçek giriş
//   ekranı), girişten sonra, menünün her sayfası bir kez açıldıktan sonra;
// - VmRSS: taban yalın bir Tk programı (ayrı süreç), girişten sonra, her sayfa açıldıktan sonra ve
//   arkada kalan sayfaların bıraktıkları bırakılınca (durulunca); sürecin tepesi;
// - ana iş parçacığının en uzun duraklaması (5 ms'lik zamanlayıcının iki vuruşu arasındaki fazla):
//   taban yalın Tk, ana pencere ilk çizildikten sonraki 10 saniye, sol menünün her öğesinin ilk
//   açılışı (öğenin yazısına tıkla; "Notlar" ve "Görevler" ayrı öğeler), her
//   sayfa açıkken askı sayfası öndeyken tema geçişi; sonra uygulama nesnesinin kapanışı.
// Ekran ister (DISPLAY). Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme
// klasöründe bir kez üretilir.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/morvadelin.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "platform/sistem.h"
#include "platform/x11.h"
#include "ui/ekran.h"
#include "bellek_dokumu.h"
#include "duraklama_yigini.h"
#include "gercek_giris.h"
#include "ornek_db.h"
#include "vurucu.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using bench::durum_mb;
using bench::vmrss_mb;
using Saat = std::chrono::steady_clock;
using bench::ornek_db;

fs::path veri_klasoru(const char* ne) {
  return fs::temp_directory_path() / ("morvadelin_butce_bench_" + std::string(ne) + std::to_string(::getpid()));
}

// Ekrandaki bütün pencereler, kök dahil: ayrı bir bağlantıyla, özyineli.
long pencere_say() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return -1;
  std::function<long(Window)> say = [&](Window w) {
    Window kok = 0, ust = 0, *cocuklar = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &kok, &ust, &cocuklar, &n)) return 1L;
    long t = 1;
    for (unsigned i = 0; i < n; ++i) t += say(cocuklar[i]);
    if (cocuklar) XFree(cocuklar);
    return t;
  };
  const long n = say(DefaultRootWindow(d));
  XCloseDisplay(d);
  return n;
}

// Adı olan üst pencereler (kökün çocukları ve pencere yöneticisinin çerçevelerindekiler): başıboş
// kalan bir pencere görünsün diye standart hataya yazılır.
void adli_pencereler(const char* ne) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  std::function<void(Window, int)> gez = [&](Window w, int derinlik) {
    Window kok = 0, ust = 0, *cocuklar = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &kok, &ust, &cocuklar, &n)) return;
    for (unsigned i = 0; i < n; ++i) {
      char* ad = nullptr;
      XWindowAttributes a;
      if (XFetchName(d, cocuklar[i], &ad) && ad) {
        if (XGetWindowAttributes(d, cocuklar[i], &a) && a.map_state == IsViewable)
          std::fprintf(stderr, "%s: görünen pencere \"%s\" %dx%d\n", ne, ad, a.width, a.height);
        XFree(ad);
      } else if (derinlik < 2) {
        gez(cocuklar[i], derinlik + 1);
      }
    }
    if (cocuklar) XFree(cocuklar);
  };
  gez(DefaultRootWindow(d), 0);
  XCloseDisplay(d);
}


// Bellek dökümünün yanına her tuvalin öğe sayısı (belleği kimin tuttuğunu bulmak için).
void bellek_dokumu(tk::Yorumlayici& y, const std::string& ne) {
  const auto d = bench::bellek_dokumu(ne);
  if (!d) return;
  std::ofstream o(*d / (ne + ".tuvaller"));
  std::function<void(const std::string&)> gez = [&](const std::string& w) {
    try {
      if (y.cagir({"winfo", "class", w}).metin() == "Canvas")
        o << w << " " << y.cagir({w, "find", "all"}).ogeler().size() << "\n";
      for (const auto& c : y.cagir({"winfo", "children", w}).metinler()) gez(c);
    } catch (const tk::TclHatasi&) {
      // Gezilirken yok edilen öğe sayılmaz.
    }
  };
  gez(".");
}

void olaylar(tk::Yorumlayici& y, std::chrono::milliseconds sure) {
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis)
    if (!bench::DuraklamaYigini::tek().olay(y, false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// --- tabanlar: ayrı süreçler ---

// Yalın Tk: kök pencere çizilir; pencere sayısı, VmRSS ve 3 saniyelik en uzun duraklama.
int yalin_tk() {
  const long once = pencere_say();
  tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
  y.cagir({"wm", "geometry", ".", "400x300+0+0"});
  olaylar(y, std::chrono::milliseconds(500));
  bench::DuraklamaVurucusu v(y);
  olaylar(y, std::chrono::seconds(3));
  std::printf("%ld %ld %.1f %.2f\n", once, pencere_say(), vmrss_mb(), v.en_uzun());
  std::fflush(stdout);
  std::_Exit(0);
}

// Gerçek giriş ekranı (veritabanında kullanıcı olmasa da): pencere sayısı ve VmRSS.
class GirisKartiUygulamasi : public app::Morvadelin {
 public:
  using Morvadelin::Morvadelin;
  void kurulum() override { giris(); }
  void yasal_onay(std::function<void()> sonra) override { sonra(); }
};

void veri_hazirla(const fs::path& veri) {
  fs::create_directories(veri);
  fs::copy_file(ornek_db(), veri / "morvadelin.db", fs::copy_options::overwrite_existing);
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "morvadelin.log");
  core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
  core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
}

int giris_karti() {
  const fs::path veri = veri_klasoru("giris");
  veri_hazirla(veri);
  tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
  ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));
  GirisKartiUygulamasi uyg(y, nullptr);
  uyg.kur();
  // Giriş kartı açılış zamanlayıcılarıyla gelir: sayı durulana dek.
  long n = -1;
  for (int i = 0; i < 20; ++i) {
    olaylar(y, std::chrono::seconds(1));
    const long m = pencere_say();
    if (m == n && i >= 4) break;
    n = m;
  }
  std::printf("%ld %.1f\n", n, vmrss_mb());
  std::fflush(stdout);
  std::error_code ec;
  fs::remove_all(veri, ec);
  std::_Exit(0);
}

std::vector<double> alt_surec(const char* kip) {
  static std::string kendisi = fs::read_symlink("/proc/self/exe").string();
  const auto cikti = platform::program_ciktisi({kendisi, kip}, std::chrono::minutes(3));
  std::vector<double> r;
  if (!cikti) return r;
  std::istringstream s(*cikti);
  double d = 0;
  while (s >> d) r.push_back(d);
  return r;
}

// --- ölçülen program ---

bool bekle(tk::Yorumlayici& y, const std::function<bool()>& kosul, std::chrono::seconds sure) {
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis) {
    if (kosul()) return true;
    olaylar(y, std::chrono::milliseconds(5));
  }
  return kosul();
}

void BM_Butce(benchmark::State& state) {
  for (auto _ : state) {
    const auto yalin = alt_surec("--yalin-tk");           // ekran tabanı, Tk tabanı, RSS, duraklama
    const auto giris = alt_surec("--giris-karti");        // pencere, RSS
    if (yalin.size() == 4) {
      state.counters["pencere_bos_ekran"] = yalin[0];
      state.counters["pencere_yalin_tk"] = yalin[1];
      state.counters["rss_yalin_tk_mb"] = yalin[2];
      state.counters["duraklama_yalin_tk_ms"] = yalin[3];
    }
    if (giris.size() == 2) {
      state.counters["pencere_giris_karti"] = giris[0];
      state.counters["rss_giris_karti_mb"] = giris[1];
    }

    const fs::path veri = veri_klasoru("olcum");
    veri_hazirla(veri);
    auto y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{true});
    ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));
    // Kullanıcının yolu: giriş kartında şifre ve Return. Kartsız bir kısayol ana pencereyi kayıtlı
    // boyunda çizip sonra büyütüyordu; program bunu hiç yapmaz (pencere kartla birlikte büyür).
    if (!bench::giris_verisi_kur()) std::fprintf(stderr, "yasal onay kaydedilemedi\n");
    auto uyg = std::make_unique<app::Morvadelin>(*y, nullptr);
    uyg->kur();
    std::string kutu;
    if (!bekle(*y, [&] { return !(kutu = bench::sifre_kutusu(*y)).empty(); }, std::chrono::seconds(60))) {
      state.SkipWithError("giriş kartı gelmedi");
      return;
    }
    olaylar(*y, std::chrono::milliseconds(500));  // kart odağını alsın
    bench::sifre_yaz(*y, kutu);
    bench::giris_tusu(*y, kutu);
    if (!bekle(*y, [&] {
          return uyg->ana().ae_sayfa_simdi() == std::optional<std::string>("ana") && bench::sifre_kutusu(*y).empty();
        }, std::chrono::seconds(120))) {
      state.SkipWithError("giriş olmadı");
      return;
    }
    // Ana pencere ilk çizildi: buradan sonra kullanıcı bir şey yapmazken.
    y->cagir({"update", "idletasks"});
    bench::DuraklamaYigini::tek().isaret("girişten sonra");
    bench::DuraklamaVurucusu v(*y);
    olaylar(*y, std::chrono::seconds(10));
    state.counters["duraklama_giristen_sonra_ms"] = v.en_uzun();
    state.counters["pencere_giristen_sonra"] = static_cast<double>(pencere_say());
    state.counters["rss_giristen_sonra_mb"] = vmrss_mb();
    bellek_dokumu(*y, "giristen_sonra");

    // Sol menünün her öğesi bir kez, menüdeki sırayla, eczacının tıkladığı gibi (öğenin yazısına
    // tık); her birinden sonra 2 saniye. "Notlar" ve "Görevler" aynı bölümün iki sekmesidir: ikisi de açılır.
    double en_uzun_acilis = 0;
    int acilan = 0;
    std::vector<std::pair<std::string, tk::Widget>> ogeler;
    for (const auto& [anahtar, oge] : uyg->ana().ae_btn())
      if (anahtar != "ana") ogeler.emplace_back(anahtar, oge.etiket);
    for (const auto& [anahtar, etiket] : ogeler) {
      const std::string sayfa = anahtar == "not" || anahtar == "gorev" ? "gorevler" : anahtar;
      v.sifirla();
      bench::DuraklamaYigini::tek().isaret("açılış " + anahtar);
      bench::DuraklamaYigini::tek().izle([&] { y->cagir({"event", "generate", etiket.yol(), "<Button-1>"}); });
      const bool acildi =
          bekle(*y, [&] { return uyg->ana().ae_sayfa_simdi() == std::optional<std::string>(sayfa); },
                std::chrono::seconds(60));
      olaylar(*y, std::chrono::seconds(2));
      acilan += acildi;
      en_uzun_acilis = std::max(en_uzun_acilis, v.en_uzun());
      state.counters["duraklama_acilis_" + anahtar + "_ms"] = v.en_uzun();
      state.counters["pencere_" + anahtar + "_sonrasi"] = static_cast<double>(pencere_say());
      state.counters["rss_" + anahtar + "_sonrasi_mb"] = vmrss_mb();
      if (!acildi) std::fprintf(stderr, "sayfa açılmadı: %s\n", anahtar.c_str());
      if (const char* k = std::getenv("MORVADELIN_EKRAN_KLASORU"); k && *k)
        (void)platform::program_ciktisi(
            {"/usr/bin/xwd", "-root", "-silent", "-out", (fs::path(k) / (anahtar + ".xwd")).string()},
            std::chrono::seconds(20));
    }
    state.counters["acilan_sayfa"] = acilan;
    state.counters["duraklama_sayfa_acilisi_ms"] = en_uzun_acilis;
    uyg->ana_ekran_ac();
    olaylar(*y, std::chrono::seconds(3));
    state.counters["pencere_her_sayfadan_sonra"] = static_cast<double>(pencere_say());
    state.counters["rss_her_sayfadan_sonra_mb"] = vmrss_mb();
    state.counters["rss_tepe_mb"] = durum_mb("VmHWM");  // sürecin en yüksek VmRSS'i, buraya dek
    bellek_dokumu(*y, "her_sayfadan_sonra");
    // MORVADELIN_BELLEK_DOKUM_CIK=her_sayfadan_sonra: heaptrack o andaki canlı belleği görsün.
    if (const char* c = std::getenv("MORVADELIN_BELLEK_DOKUM_CIK"); c && std::string_view(c) == "her_sayfadan_sonra")
      std::exit(0);
    // Durulunca: arkada kalan sayfaların bırakma dilimleri ve geri vermeleri bittikten sonra (6 sn), ana
    // sayfa önde, kullanıcı bir şey yapmazken. Tepe yine sürecin en yükseği.
    olaylar(*y, std::chrono::seconds(6));
    state.counters["rss_durulunca_mb"] = vmrss_mb();
    state.counters["rss_tepe_durulunca_mb"] = durum_mb("VmHWM");
    state.counters["pencere_durulunca"] = static_cast<double>(pencere_say());
    bellek_dokumu(*y, "durulunca");
    if (std::getenv("MORVADELIN_BELLEK_DOKUM_CIK")) std::exit(0);  // heaptrack: o andaki canlı bellek

    bench::DuraklamaYigini::tek().isaret("tema geçişi");
    // Her sayfa kuruluyken askı sayfası öndeyken tema geçişi.
    uyg->sayfa_ac("aski");
    bekle(*y, [&] { return uyg->ana().ae_sayfa_simdi() == std::optional<std::string>("aski"); },
          std::chrono::seconds(60));
    olaylar(*y, std::chrono::seconds(2));
    v.sifirla();
    const auto t0 = Saat::now();
    uyg->ana().tema_degistir();
    state.counters["tema_gecisi_ms"] = std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
    olaylar(*y, std::chrono::seconds(3));
    state.counters["duraklama_tema_gecisi_ms"] = v.en_uzun();
    state.counters["pencere_tema_gecisinden_sonra"] = static_cast<double>(pencere_say());
    adli_pencereler("tema geçişinden sonra");

    // Kapanış: her sayfa açılmışken uygulama nesnesi ve yorumlayıcı gider.
    const auto t1 = Saat::now();
    uyg.reset();
    y.reset();
    state.counters["kapanis_ms"] = std::chrono::duration<double, std::milli>(Saat::now() - t1).count();
    std::error_code ec;
    fs::remove_all(veri, ec);
  }
}

BENCHMARK(BM_Butce)->Name("Butce/100k")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--yalin-tk") return yalin_tk();
  if (argc == 2 && std::string(argv[1]) == "--giris-karti") return giris_karti();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::_Exit(0);  // işçiler kapanış sırası beklemeden
}
