// Başka bir terminal veritabanını tutarken programın olay döngüsü: gerçek uygulama nesnesi, örnek
// veritabanının (yaklaşık 100.000 poşet) bir kopyasında, yönetici girişiyle ana sayfada, askı
// kayıtlarında, siparişlerde ve notlarda sırayla durur. Her sayfada dört durum, 20'şer saniye:
// taban (başka süreç yok), başka bir süreç BEGIN EXCLUSIVE tutuyor, başka bir süreç programın kendi
// kayıt koduyla saniyede bir poşet yazıyor (siparişler sayfasında sipariş), aynısı ara vermeden.
// Ölçülen: 5 ms'lik bir zamanlayıcının iki vuruşu arasındaki en uzun duraklama (ana iş parçacığının
// bekleyişi); yazan durumlarda ayrıca yazılan her kaydın yazılışından sayfada görünmesine dek geçen en
// uzun süre. 200 ms'de bir yalnızca sayfanın gösterdiği en yeni kayda bakılır: ana sayfada akışa
// yerleşmiş satırlarda (aynı dakikanın yenileri eskilerin altına yerleşir, görünüm yaklaşınca
// çizilir) yazanın adları, askı kayıtlarında "Askıdakiler" tablosunun satırları (sayfaya sorulur:
// beş binden çok satırlı tablo yalnızca görünenleri tutar),
// siparişlerde sayfanın sipariş tablosunun satır kimlikleri. Bir tazeleme o ana dek yazılanların
// hepsini getirir: görünen en yeni kayıttan eskiler de görünmüş sayılır. Yazan bitince en çok bir
// tazeleme süresi (16 sn) daha, hepsi görünene dek bakılır. Sipariş sayfasının listesi dolduktan
// sonra yazılan siparişler (sayfa ilk 300'ü gösterir) görünmeyen değil "liste_disi" sayılır. Ekran ister.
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
#include <set>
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
#include "hold/askilar_sayfasi.h"
#include "hold/kaydetme.h"
#include "home/akis_kutusu.h"
#include "home/ana_sayfa.h"
#include "orders/duzenleme.h"
#include "orders/sepet.h"
#include "orders/siparis.h"
#include "orders/siparis_listesi.h"
#include "platform/x11.h"
#include "ui/ekran.h"
#include "app/girisli_uygulama.h"
#include "duraklama_yigini.h"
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

// Yazılan her kayıt ölçen sürecin okuduğu dosyaya: numarası, yazıldığı an (steady_clock süreçler
// arasında aynı saattir) ve sırası.
void yazildi_kaydet(const fs::path& veri, long long id, int sira) {
  if (std::FILE* k = std::fopen((veri / "yazilanlar").c_str(), "a")) {
    std::fprintf(k, "%lld %lld %d\n", id,
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now().time_since_epoch()).count()),
                 sira);
    std::fclose(k);
  }
}

// Yazanın kayıtlarının hasta adı: ölçen süreç akışta bu adı ve sırasını arar.
std::string yazan_adi(pid_t pid) { return "ÖLÇÜM YAZAN " + std::to_string(pid) + " "; }

// Programın kayıt koduyla poşet (ya da sipariş) yazar; aralık 0 ise ara vermeden.
int yaz(const fs::path& veri, int sn, int aralik_ms, bool siparis) {
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "yazan.log");
  const auto bitis = Saat::now() + std::chrono::seconds(sn);
  int n = 0;
  long en_uzun_ms = 0;
  while (Saat::now() < bitis) {
    const std::string ad = yazan_adi(::getpid()) + std::to_string(n);
    const auto t0 = Saat::now();
    try {
      long long id = 0;
      if (siparis) {
        orders::YeniSiparis y;
        y.hasta_id = 1;
        y.hasta_adi = ad;
        y.telefon = "05550000000";
        y.odeme = std::string(orders::UCRET_ALINMADI);
        y.cikis = std::string(orders::CIKIS_YAPILMADI);
        y.ekleyen = "Ölçüm";
        y.kalemler.push_back({"8690000000001", "PAROL 500 MG", 1});
        data::Baglanti con = data::db_baglan();
        id = orders::siparis_yaz(con, y);
      } else {
        hold::FormDegerleri f;
        f.hasta = ad;
        f.recete_no = "OLC" + std::to_string(::getpid()) + "-" + std::to_string(n);
        f.kalemler.push_back({"8690000000001", "PAROL 500 MG", 1, 1, false});
        f.yer = "—";
        id = hold::aski_yaz(f, "Ölçüm", core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M")).aski_id;
      }
      yazildi_kaydet(veri, id, n);
      ++n;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "yazılamadı: %s\n", e.what());
    }
    en_uzun_ms = std::max<long>(en_uzun_ms, std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - t0).count());
    if (aralik_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(aralik_ms));
  }
  std::fprintf(stderr, "yazan: %d %s, en uzun kayıt %ld ms\n", n, siparis ? "sipariş" : "poşet", en_uzun_ms);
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
    if (!bench::DuraklamaYigini::tek().olay(y, false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
  if (anahtar == "ana") {
    o.uyg->ana_ekran_ac();
  } else {
    // Askı kayıtlarında yazılan poşetler "Askıdakiler" tablosunda görünür.
    ui::KurucuIstegi istek;
    if (anahtar == "aski") istek.sekme = "askida";
    o.uyg->sayfa_ac(anahtar, istek);
  }
  const auto bitis = Saat::now() + std::chrono::seconds(60);
  while (Saat::now() < bitis && o.uyg->ana().ae_sayfa_simdi() != std::optional<std::string>(anahtar))
    olaylar(*o.y, std::chrono::milliseconds(20));
  olaylar(*o.y, std::chrono::seconds(2));
}

// Yazılan kayıtların sayfada görünüşü. Yazanın dosyasından yeni satırları okur; her bakışta
// sayfanın gösterdiği en yeni kaydı bulur ve ondan eskilerin hepsini görünmüş sayar (bir tazeleme o
// ana dek yazılanların hepsini getirir). Tablolarda bakış bekleyenlerin sayısıyla büyümez: ikili
// aramayla birkaç satır kimliği sorulur; akışta yerleşmiş satırların olaylarına bakılır.
struct Gorunus {
  struct Bekleyen {
    std::string id;
    int sira = 0;
    Saat::time_point yazildi;
  };
  enum class Yer { Akis, Tablo };
  Yer yer = Yer::Tablo;
  std::string kok;  // tablonun aranacağı sayfanın penceresi
  bool gorunmeyen_tablo = false;  // sipariş sayfasının tablosu hiç yerleşmez
  std::string yazan;  // akışta aranan ad ön eki
  fs::path dosya;
  long konum = 0;
  std::vector<Bekleyen> bekleyen;
  double en_uzun_ms = 0, bakis_en_uzun_ms = 0;
  int goruldu = 0;
  int akista_en_yeni = -1;  // akışta görülen en büyük sıra
  std::function<int()> akis_en_yeni;  // akışa yerleşmiş satırlarda yazanın en büyük sırası (-1: yok)
  // Verilirse tablonun satırı sayfaya sorulur: çok satırlı tablo yalnızca görünenleri tutar.
  std::function<bool(const std::string& id)> sayfada;

  void oku() {
    std::FILE* f = std::fopen(dosya.c_str(), "r");
    if (!f) return;
    std::fseek(f, konum, SEEK_SET);
    char satir[256];
    while (std::fgets(satir, sizeof satir, f)) {
      long long id = 0, ns = 0;
      int sira = 0;
      if (std::sscanf(satir, "%lld %lld %d", &id, &ns, &sira) < 3) continue;
      bekleyen.push_back({std::to_string(id), sira, Saat::time_point(std::chrono::nanoseconds(ns))});
    }
    konum = std::ftell(f);
    std::fclose(f);
  }
  // Görünenlerin sonuncusunun bekleyenlerdeki yeri (-1: hiçbiri).
  long son_gorunen(tk::Yorumlayici& y) {
    if (bekleyen.empty()) return -1;
    if (yer == Yer::Akis) {
      akista_en_yeni = std::max(akista_en_yeni, akis_en_yeni ? akis_en_yeni() : -1);
      const int en_yeni = akista_en_yeni;
      long i = -1;
      while (i + 1 < static_cast<long>(bekleyen.size()) && bekleyen[static_cast<std::size_t>(i + 1)].sira <= en_yeni) ++i;
      return i;
    }
    std::string tv;
    if (!sayfada) {
      tv = y.cagir({"morvadelin_olcum_tablo", tk::Obj(kok), tk::Obj(gorunmeyen_tablo ? 1 : 0)}).metin();
      if (tv.empty()) return -1;
    }
    auto var = [&](std::size_t i) {
      return sayfada ? sayfada(bekleyen[i].id) : y.cagir({tk::Obj(tv), "exists", tk::Obj(bekleyen[i].id)}).mantiksal();
    };
    long alt = -1, ust = static_cast<long>(bekleyen.size());  // alt görünür (ya da -1), ust görünmez (ya da son+1)
    while (ust - alt > 1) {
      const long orta = (alt + ust) / 2;
      if (var(static_cast<std::size_t>(orta))) alt = orta;
      else ust = orta;
    }
    return alt;
  }
  void bak(tk::Yorumlayici& y) {
    const auto t0 = Saat::now();
    oku();
    const long son = son_gorunen(y);
    for (long i = 0; i <= son; ++i)
      en_uzun_ms = std::max(en_uzun_ms, std::chrono::duration<double, std::milli>(t0 - bekleyen[static_cast<std::size_t>(i)].yazildi).count());
    goruldu += static_cast<int>(son + 1);
    bekleyen.erase(bekleyen.begin(), bekleyen.begin() + (son + 1));
    bakis_en_uzun_ms = std::max(bakis_en_uzun_ms, std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
  }
};

void gorunus_kur(tk::Yorumlayici& y) {
  y.betik(R"tcl(
    # Akışın tuvali: kuralı çizilmiş, görünen tuval. Bulunan yol sonraki bakışlar için saklanır.
    proc morvadelin_olcum_akis_tuvali {} {
      global morvadelin_olcum_tuval
      if {[info exists morvadelin_olcum_tuval] && [winfo exists $morvadelin_olcum_tuval]
          && [winfo viewable $morvadelin_olcum_tuval]} { return $morvadelin_olcum_tuval }
      set yigin [list .]
      while {[llength $yigin]} {
        set w [lindex $yigin end]
        set yigin [lrange $yigin 0 end-1]
        if {![winfo viewable $w]} continue
        if {[winfo class $w] eq "Canvas" && [llength [$w find withtag kural]]} {
          return [set morvadelin_olcum_tuval $w]
        }
        lappend yigin {*}[winfo children $w]
      }
      return ""
    }
    # Sayfanın tablosu: kökün altındaki (görünen) treeview.
    proc morvadelin_olcum_tablo {kok gorunmeyen} {
      set yigin [list $kok]
      while {[llength $yigin]} {
        set w [lindex $yigin end]
        set yigin [lrange $yigin 0 end-1]
        if {![winfo exists $w]} continue
        if {!$gorunmeyen && ![winfo viewable $w]} continue
        if {[winfo class $w] eq "Treeview"} { return $w }
        lappend yigin {*}[winfo children $w]
      }
      return ""
    }
  )tcl");
}

// sure boyunca olay döngüsü döner; 5 ms'lik zamanlayıcının iki vuruşu arasındaki en uzun fazla.
// gorunus verilirse 200 ms'de bir yazılanların görünüşüne bakılır (bakışın kendi süresi duraklamadan
// düşülür, en uzunu ayrıca verilir);
// hepsi_gorununce verilirse bekleyen kalmayınca (ve yazan bitmişse) süre dolmadan döner.
double en_uzun_duraklama(tk::Yorumlayici& y, std::chrono::seconds sure, Gorunus* gorunus = nullptr,
                         const std::function<bool()>& hepsi_gorununce = {}) {
  auto son = Saat::now();
  double en_uzun = 0;
  double bakis_payi = 0;  // son vuruştan beri bakışın kendi süresi: programın duraklamasından düşülür
  bool bitti = false;
  std::function<void()> tik;
  tik = [&] {
    const auto t = Saat::now();
    en_uzun = std::max(en_uzun, std::chrono::duration<double, std::milli>(t - son).count() - bakis_payi - 5.0);
    son = t;
    bakis_payi = 0;
    if (!bitti) y.after(5, tik, ".");
  };
  y.after(5, tik, ".");
  bool erken = false;
  std::function<void()> bakis;
  bakis = [&] {
    const auto b0 = Saat::now();
    if (gorunus) gorunus->bak(y);
    bakis_payi += std::chrono::duration<double, std::milli>(Saat::now() - b0).count();
    if (hepsi_gorununce && gorunus && gorunus->bekleyen.empty() && hepsi_gorununce()) erken = true;
    if (!bitti) y.after(200, bakis, ".");
  };
  if (gorunus) y.after(200, bakis, ".");
  const auto bitis = Saat::now() + sure;
  while (Saat::now() < bitis && !erken) bench::DuraklamaYigini::tek().olay(y, true);
  bitti = true;
  // Kurulu zamanlayıcılar bu işlevin yerellerini çağırır: sonuncuları dönmeden önce işlenir.
  olaylar(y, std::chrono::milliseconds(gorunus ? 250 : 20));
  return std::max(0.0, en_uzun);
}

enum class Durum { Taban, Kilit, SaniyedeBir, AraVermeden };

void BM_Duraklama(benchmark::State& state, std::string sayfa, Durum durum) {
  Ortam& o = ortam();
  sayfaya_git(o, sayfa);
  bench::DuraklamaYigini::tek().isaret(sayfa + " " + std::to_string(static_cast<int>(durum)));
  const bool yazan = durum == Durum::SaniyedeBir || durum == Durum::AraVermeden;
  bool sakin = true;  // yazanın kayıtlarının tazelemesi sayfaya geldi
  for (auto _ : state) {
    pid_t pid = -1;
    fs::remove(o.veri / "kilit_hazir");
    fs::remove(o.veri / "yazilanlar");
    if (durum == Durum::Kilit) {
      pid = baslat({"--kilit-tut", o.veri.string(), std::to_string(kSure + 1)});
      const auto bitis = Saat::now() + std::chrono::seconds(30);
      while (Saat::now() < bitis && !fs::exists(o.veri / "kilit_hazir")) olaylar(*o.y, std::chrono::milliseconds(5));
    } else if (yazan) {
      // Siparişler sayfasında yazan sipariş kaydeder: sayfa poşetleri göstermez.
      pid = baslat({"--yaz", o.veri.string(), std::to_string(kSure), durum == Durum::SaniyedeBir ? "1000" : "0",
                    sayfa == "siparis" ? "siparis" : "poset"});
    }
    // Yazılanlar ana sayfanın akışında, "Askıdakiler"de ve sipariş tablosunda aranır; notlarda aranmaz.
    Gorunus gorunus;
    gorunus.dosya = o.veri / "yazilanlar";
    gorunus.yazan = yazan_adi(pid);
    gorunus.yer = sayfa == "ana" ? Gorunus::Yer::Akis : Gorunus::Yer::Tablo;
    if (auto s = o.uyg->ana().ae_sayfa_hazir(sayfa)) gorunus.kok = s->widget().yol();
    gorunus.gorunmeyen_tablo = sayfa == "siparis";
    Gorunus* g = yazan && sayfa != "gorevler" && (sayfa == "ana" || !gorunus.kok.empty()) ? &gorunus : nullptr;
    if (sayfa == "aski")
      gorunus.sayfada = [&o](const std::string& id) {
        auto* b = dynamic_cast<hold::AskilarBolumu*>(o.uyg->ana().bolum("aski"));
        auto p = b ? b->sayfa() : nullptr;
        return p && p->satir(id) != nullptr;
      };
    if (sayfa == "ana")
      gorunus.akis_en_yeni = [&o, on_ek = gorunus.yazan] {
        auto* a = dynamic_cast<home::AnaSayfa*>(o.uyg->ana().ana_sayfa());
        auto k = a ? a->akis_kutusu() : nullptr;
        int en = -1;
        if (k)
          k->yerlesenler([&](const home::AkisOlayi& e, int, int, bool) {
            for (const auto& [metin, tur] : e.parca)
              if (const auto p = metin.find(on_ek); p != std::string::npos)
                en = std::max(en, std::atoi(metin.c_str() + p + on_ek.size()));
          });
        return en;
      };
    const double ms = en_uzun_duraklama(*o.y, std::chrono::seconds(kSure), g);
    int st = 0;
    if (pid > 0)
      while (waitpid(pid, &st, WNOHANG) == 0) olaylar(*o.y, std::chrono::milliseconds(10));
    // Sipariş sayfası en küçük numaralı LISTE_SINIRI siparişi listeler ("ilk 300 sipariş"): dolu
    // listeden sonra yazılanlar sayfaya hiç gelmez, görünmeyen sayılmaz, ayrıca sayılır. Numaralar
    // yazılış sırasıyla büyür: liste dışındakiler bekleyenlerin sonundadır.
    std::size_t liste_disi = 0;
    if (g && sayfa == "siparis") {
      g->oku();
      auto con = data::Baglanti::ac(o.veri / "morvadelin.db");
      std::set<std::string> listede;
      for (const auto& r : con.calistir("SELECT id FROM siparisler WHERE durum=? ORDER BY id ASC LIMIT ?",
                                        {std::string(orders::HAZIRLANIYOR), static_cast<std::int64_t>(orders::LISTE_SINIRI)}))
        listede.insert(std::to_string(r[0].tam()));
      const auto ilk_disi = std::find_if(g->bekleyen.begin(), g->bekleyen.end(),
                                         [&](const Gorunus::Bekleyen& b) { return !listede.contains(b.id); });
      liste_disi = static_cast<std::size_t>(g->bekleyen.end() - ilk_disi);
      g->bekleyen.erase(ilk_disi, g->bekleyen.end());
    }
    // Yazan bitti; son kayıtların tazelemesi de gelsin (tazeleme 15 sn'de bir): hepsi görünene dek.
    if (g) (void)en_uzun_duraklama(*o.y, std::chrono::seconds(16), g, [] { return true; });
    state.counters["en_uzun_duraklama_ms"] = ms;
    if (g && std::getenv("MORVADELIN_OLCUM_DOKUM") && !g->bekleyen.empty())
      std::fprintf(stderr, "akış: %s\n", o.y->betik(R"tcl(
        set c [morvadelin_olcum_akis_tuvali]
        set r "$c [winfo height $c] [$c canvasy 0]\n"
        foreach i [$c find overlapping 0 [$c canvasy 0] [winfo width $c] [$c canvasy [winfo height $c]]] {
          if {[$c type $i] eq "text"} { append r "[$c coords $i] [$c itemcget $i -text]\n" }
        }
        set r)tcl").metin().c_str());
    if (g) {
      g->oku();
      state.counters["gorunme_en_uzun_ms"] = g->en_uzun_ms;
      state.counters["gorunen"] = g->goruldu;
      state.counters["gorunmeyen"] = static_cast<double>(g->bekleyen.size());
      if (sayfa == "siparis") state.counters["liste_disi"] = static_cast<double>(liste_disi);
      state.counters["bakis_en_uzun_ms"] = g->bakis_en_uzun_ms;
      sakin = g->bekleyen.empty();
    } else if (yazan) {
      sakin = false;
    }
  }
  // Bir sonraki durum yazanın bıraktığı değişikliklerin tazelemesiyle başlamasın.
  if (!sakin) olaylar(*o.y, std::chrono::seconds(16));
}

void kaydet() {
  const std::pair<const char*, Durum> durumlar[] = {{"taban", Durum::Taban},
                                                     {"exclusive", Durum::Kilit},
                                                     {"saniyede_bir_", Durum::SaniyedeBir},
                                                     {"ara_vermeden_", Durum::AraVermeden}};
  for (const char* sayfa : {"ana", "aski", "siparis", "gorevler"})
    for (const auto& [ad, d] : durumlar) {
      std::string durum = ad;
      if (durum.back() == '_') durum += std::string(sayfa) == "siparis" ? "siparis" : "poset";
      benchmark::RegisterBenchmark((std::string("Duraklama/") + sayfa + "/" + durum).c_str(),
                                   [s = std::string(sayfa), d = d](benchmark::State& st) { BM_Duraklama(st, s, d); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--kilit-tut") return kilit_tut(argv[2], std::atoi(argv[3]));
  if (argc == 6 && std::string(argv[1]) == "--yaz")
    return yaz(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::string(argv[5]) == "siparis");
  kaydet();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(veri_klasoru(), ec);
  std::_Exit(0);  // uygulama nesnesi ve işçiler kapanış sırası beklemeden
}
