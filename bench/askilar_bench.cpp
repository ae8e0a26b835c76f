// Askı kayıtları sayfası, beş yıllık örnek veritabanında (yaklaşık 100.000 poşet): "Askıdakiler"
// tıklaması, "Tümü" yüklemesi (sorgu, satırlar, tablo), aramada bir tuş (çok satır bırakan ve hiç
// bırakmayan) ve raf panosunun çizimi; yanında aynı satırların çıplak Tcl_EvalObjv ile boş bir
// ttk::treeview'a doldurulması (taban). Ekran ister (DISPLAY). Örnek veritabanı MORVADELIN_ORNEK_DB
// ile verilir; verilmezse derleme klasöründe bir kez üretilir.
// BM_Dis*: aynı yollar süreç dışından, kullanıcının gördüğü gibi (dis_gozlemci.h): sayfa ayrı bir
// süreçte (bu programın kendisi, --cocuk), düğmeye gerçek tık, kök pencerenin boyamaları ve
// _NET_WM_PING yanıtları; taban yeni bir wish sürecinde aynı satırları dolduran çıplak treeview.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tcl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/gunluk.h"
#include "core/parcalar.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "hold/aski_dizini.h"
#include "hold/aski_listesi.h"
#include "hold/aski_tablosu.h"
#include "hold/askilar_sayfasi.h"
#include "hold/kimlikli_satirlar.h"
#include "platform/bellek.h"
#include "platform/sistem.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "tk/zamanlama.h"
#include "ui/ikon.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/uygulama.h"
#include "ui/ust_cubuk.h"
#include "bellek_dokumu.h"
#include "dis_gozlemci.h"
#include "olculen_surec.h"
#include "ornek_db.h"
#include "sahte_hizmetler.h"
#include "vurucu.h"


namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using tk::Obj;

using bench::Cocuk;
using bench::ornek_db;

using bench::Iletiler;
using bench::Oturum;
using bench::Program;
using bench::Sayfalar;
using bench::Uyg;

// Sayfa bir kez kurulur; her ölçüm onu istediği duruma getirir.
// Ölçülen yollar eylem çağırmaz.
struct EylemYok final : hold::AskiEylemleri {
  void duzenle(hold::AskilarSayfasi&) override {}
  void teslim_wa_hizli(hold::AskilarSayfasi&, std::function<void()> bitti) override {
    if (bitti) bitti();
  }
  void manuel_kayit_ekle(hold::AskilarSayfasi&) override {}
  void liste_yazdir(hold::AskilarSayfasi&) override {}
  void fis_bas(hold::AskilarSayfasi&) override {}
  void whatsapp(hold::AskilarSayfasi&) override {}
  void teslim(hold::AskilarSayfasi&) override {}
  void yeniden_aski(hold::AskilarSayfasi&) override {}
  void hatirlatma(int, const std::string&) override {}
};

struct Ortam {
  std::unique_ptr<tk::Yorumlayici> y;
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  Oturum oturum;
  Sayfalar sayfalar;
  Iletiler iletiler;
  ui::DepoAyarlari ayarlar;
  Program program;
  std::unique_ptr<ui::Hizmetler> h;
  std::unique_ptr<Uyg> uyg;
  std::unique_ptr<ui::IkonOnbellegi> ikonlar;
  std::unique_ptr<ui::UstCubukUygulamasi> cubuk;
  EylemYok eylemler;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<hold::AskilarSayfasi> sayfa;
};

// Ölçülen süreç (--cocuk) ölçenin klasörünü kullanır.
fs::path cocugun_klasoru;
fs::path veri_klasoru() {
  if (!cocugun_klasoru.empty()) return cocugun_klasoru;
  return fs::temp_directory_path() / ("morvadelin_askilar_bench_" + std::to_string(::getpid()));
}

// Veri klasörü: örnek veritabanına bağ; yollar ve günlük (sürecin ilk çağrısında bir kez).
void veri_hazirla() {
  static const bool hazir = [] {
    const fs::path veri = veri_klasoru();
    if (cocugun_klasoru.empty()) {
      fs::create_directories(veri);
      fs::remove(veri / "morvadelin.db");
      fs::create_symlink(fs::absolute(ornek_db()), veri / "morvadelin.db");
    }
    core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
    core::gunluk_yolu_ayarla(veri / "morvadelin.log");
    return true;
  }();
  (void)hazir;
}

Ortam& ortam() {
  static Ortam o = [] {
    Ortam r;
    veri_hazirla();
    r.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{false, "Morvadelin"});
    ui::tema_baglan(r.y.get());
    r.y->cagir({"wm", "geometry", ".", "1280x800+0+0"});
    r.zamanlama = std::make_unique<tk::TkZamanlama>(*r.y);
    r.h = std::make_unique<ui::Hizmetler>(
        ui::Hizmetler{r.oturum, r.sayfalar, *r.zamanlama, r.iletiler, r.ayarlar, r.program});
    r.uyg = std::make_unique<Uyg>(*r.y, "aski");
    ui::ana_pencere_kur(r.uyg.get());
    r.ikonlar = std::make_unique<ui::IkonOnbellegi>(*r.y);
    r.cubuk = std::make_unique<ui::UstCubukUygulamasi>(*r.y, *r.ikonlar);
    r.sayfalar.cubuk = r.cubuk.get();
    r.s = ui::Sayfa::olustur(tk::Widget::kok(*r.y), *r.uyg, "aski", "Askı Kayıtları", {{"-bg", Obj(ui::T::ZEMIN)}});
    r.s->widget().place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
    r.sayfa = hold::AskilarSayfasi::kur(*r.s, *r.h, r.eylemler, ui::KurucuIstegi{std::string("askida"), false});
    r.y->guncelle();
    std::fprintf(stderr, "askıda %zu poşet\n", r.sayfa->satirlar().size());
    return r;
  }();
  return o;
}

bool ekran_yok(benchmark::State& s) {
  if (std::getenv("DISPLAY")) return false;
  s.SkipWithError("DISPLAY yok");
  return true;
}

// Duraklatılmış hazırlığın sonu: sayfanın önceki yüklemeden sonra dilim dilim ertelediği bırakma da
// ölçülen adımdan önce biter.
void yatis(Ortam& o) {
  o.y->guncelle();
  const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < son) o.y->guncelle();
}

// Sekme tıklamasının okuması işçidedir: satırlar gelip çizilene dek (ölçülen adımın parçası).
void okunana_dek(Ortam& o) {
  do o.y->guncelle();
  while (o.sayfa->okunuyor());
  o.y->guncelle();
}

void ara(Ortam& o, const std::string& metin) {
  o.sayfa->arama().komut("delete", {0, "end"});
  if (!metin.empty()) o.sayfa->arama().komut("insert", {0, metin});
}

// Tıklama: "Yerleşim"den, "Tümü"nden ya da "Teslim Edilenler"den "Askıdakiler"e geçiş ve bekleyen çizim.
void BM_AskidakilerTiklamasi(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  ara(o, "");
  const char* onceki = st.range(0) == 1 ? "tumu" : st.range(0) == 2 ? "teslim" : "yerlesim";
  for (auto _ : st) {
    st.PauseTiming();
    o.sayfa->sekme_dugmesi(onceki);
    okunana_dek(o);
    yatis(o);
    st.ResumeTiming();
    o.sayfa->sekme_dugmesi("askida");
    okunana_dek(o);
  }
  st.counters["vmrss_mb"] = bench::vmrss_mb();
  st.SetLabel(std::string(onceki) + " → askida, " + std::to_string(o.sayfa->satirlar().size()) + " satır");
}
BENCHMARK(BM_AskidakilerTiklamasi)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Tümü" ya da "Teslim Edilenler" yüklemesi: sorgu, satırlar, sıralama, tablonun dolması, sekme
// sayıları ve çizim. Sayaçlar: ölçülen adımdaki en uzun duraklama ve yüklemeden sonra VmRSS.
void BM_TumuYuklemesi(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  ara(o, "");
  const char* sekme = st.range(0) == 1 ? "teslim" : "tumu";
  bench::DuraklamaVurucusu v(*o.y);
  double en_uzun = 0;
  for (auto _ : st) {
    st.PauseTiming();
    o.sayfa->sekme_dugmesi("askida");
    okunana_dek(o);
    yatis(o);
    v.sifirla();
    st.ResumeTiming();
    o.sayfa->sekme_dugmesi(sekme);
    okunana_dek(o);
    st.PauseTiming();
    en_uzun = std::max(en_uzun, v.en_uzun());
    st.ResumeTiming();
  }
  st.counters["duraklama_ms"] = en_uzun;
  yatis(o);
  st.counters["vmrss_mb"] = bench::vmrss_mb();
  st.SetLabel(std::string(sekme) + ", " + std::to_string(o.sayfa->satirlar().size()) + " satır");
}
BENCHMARK(BM_TumuYuklemesi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Yalnızca sorgu ve satırların kuruluşu (tablosuz), yüklemenin payını göstermek için.
// Arg: 0 sayfanın okuması (satırlar okunurken kurulur, sıralanır), 1 yalnızca poşetlerin ve
// kalemlerin taranması (satır kurulmaz; okumanın tabanı).
void BM_TumuSorguVeSatirlar(benchmark::State& st) {
  veri_hazirla();
  struct Sayan final : hold::AskiTarayici {
    std::array<std::size_t, 8> n{};
    void bastan(std::size_t k, std::size_t) override { n[k] = 0; }
    void satir(std::size_t k, const hold::HamAski& r) override { n[k] += r[1].metin.size() > 0; }
  };
  std::size_t satir = 0;
  for (auto _ : st) {
    auto con = data::db_baglan();
    if (st.range(0) == 0) {
      const auto h = hold::askilari_oku(con, "tumu", core::Zaman::simdi(), hold::Siralama{});
      satir = h.satirlar.size();
    } else {
      Sayan s;
      hold::tum_askileri_tara(con, core::isci_sayisi(), 20000, s);
      satir = 0;
      for (auto x : s.n) satir += x;
    }
  }
  st.counters["vmrss_mb"] = bench::vmrss_mb();
  st.SetLabel(std::string(st.range(0) ? "yalnız tarama" : "okuma ve satırlar") + ", " + std::to_string(satir) + " satır");
}
BENCHMARK(BM_TumuSorguVeSatirlar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Tümü"nün (Arg 1: "Teslim Edilenler") satırlarının belleği, bölüm bölüm: satırlar, özetler ve
// havuzun parçaları ayrılmış kapasiteleriyle (satır başına bayt), yanında okumanın sürecin RSS'ine
// kattığı ve okuma sürerken tepesinin üstüne çıktığı; sonra bir başlık sıralamasının tepesi.
// Tablosuz: sayfanın ve treeview'un payı BM_DisSayfalar'dadır. Ayrı çalıştırılır (--benchmark_filter):
// ayırıcının ayarı sürecin kalanına da geçer.
void BM_TumuBellegi(benchmark::State& st) {
  veri_hazirla();
  platform::bellek_esiklerini_kur();  // programın ayırıcı ayarı (tek alan, büyük bloklar ayrı eşlenir)
  const char* sekme = st.range(0) == 1 ? "teslim" : "tumu";
  const auto tepeyi_sifirla = [] { std::ofstream("/proc/self/clear_refs") << "5"; };
  for (auto _ : st) {
    auto con = data::db_baglan();
    malloc_trim(0);
    const double once = bench::vmrss_mb();
    tepeyi_sifirla();
    bench::bellek_dokumu(std::string(sekme) + "_once");
    auto h = hold::askilari_oku(con, sekme, core::Zaman::simdi(), hold::Siralama{});
    const double tepe = bench::durum_mb("VmHWM");
    malloc_trim(0);
    const double sonra = bench::vmrss_mb();
    bench::bellek_dokumu(std::string(sekme) + "_sonra");
    const double n = std::max<double>(1, static_cast<double>(h.satirlar.size()));
    const auto mb = [](double b) { return b / (1024.0 * 1024.0); };
    const double satir = static_cast<double>(h.satirlar.capacity() * sizeof(hold::AskiSatiri));
    const double ozet = static_cast<double>(h.ozet.ozetler.capacity() * sizeof(std::uint64_t));
    const hold::AskiHavuzu::Bellek b = h.satirlar.empty() ? hold::AskiHavuzu::Bellek{} : h.satirlar.front().havuz->bellek();
    const std::pair<const char*, double> bolumler[] = {
        {"satir", satir}, {"ozet", ozet}, {"havuz_metin", static_cast<double>(b.metin + b.son)},
        {"havuz_ilac", static_cast<double>(b.ilac + b.ilac_adi)}, {"havuz_ek", static_cast<double>(b.ek)},
        {"havuz_dizin", static_cast<double>(b.dizin)}};
    double toplam = 0;
    for (const auto& [ad, bayt] : bolumler) {
      st.counters[std::string(ad) + "_mb"] = mb(bayt);
      st.counters[std::string(ad) + "_b_satir"] = bayt / n;
      toplam += bayt;
    }
    st.counters["toplam_mb"] = mb(toplam);
    st.counters["toplam_b_satir"] = toplam / n;
    st.counters["rss_artis_mb"] = sonra - once;
    st.counters["tepe_artis_mb"] = tepe - once;
    // Yalnızca tarama (satır kurulmaz): okumanın kendi geçici belleğinin (kalemler, bağlantıların
    // sayfa önbellekleri) tepesi.
    {
      struct Sayan final : hold::AskiTarayici {
        void bastan(std::size_t, std::size_t) override {}
        void satir(std::size_t, const hold::HamAski&) override {}
      } sayan;
      malloc_trim(0);
      const double t_once = bench::vmrss_mb();
      tepeyi_sifirla();
      hold::sekmeyi_tara(con, sekme, sayan);
      st.counters["tarama_tepe_artis_mb"] = bench::durum_mb("VmHWM") - t_once;
    }
    // Başlık sıralaması (ilaçlar, sonra hasta adı): geçici belleğin tepesi.
    tepeyi_sifirla();
    const double s_once = bench::vmrss_mb();
    hold::sirala(h.satirlar, hold::Siralama{"ilaclar", true});
    hold::sirala(h.satirlar, hold::Siralama{});
    st.counters["siralama_tepe_artis_mb"] = bench::durum_mb("VmHWM") - s_once;
    st.SetLabel(std::string(sekme) + ", " + std::to_string(h.satirlar.size()) + " satır");
  }
}
BENCHMARK(BM_TumuBellegi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Terminalin poşet dizini (hold::AskiDizini): baştan kuruluşu, değişmeden eşitlemesi, sıralı kimlikler
// (hasta adı, ilaçlar, bekleme), bir aramanın ve çip sayılarının sorgusu; kuruluşun VmRSS tepesi ve
// kalan artışı (sayfalar dosyada ve işletim sisteminin önbelleğinde), dizinin boyu. Tablosuz.
void BM_AskiDizini(benchmark::State& st) {
  veri_hazirla();
  platform::bellek_esiklerini_kur();
  const auto tepeyi_sifirla = [] { std::ofstream("/proc/self/clear_refs") << "5"; };
  const auto simdi = core::Zaman::simdi();
  const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  using Saat = std::chrono::steady_clock;
  for (auto _ : st) {
    auto con = data::db_baglan();
    malloc_trim(0);
    const double once = bench::vmrss_mb();
    tepeyi_sifirla();
    hold::AskiDizini d;
    auto t0 = Saat::now();
    d.esitle(con);
    auto t1 = Saat::now();
    st.counters["kurulus_ms"] = ms(t0, t1);
    st.counters["kurulus_tepe_artis_mb"] = bench::durum_mb("VmHWM") - once;
    malloc_trim(0);
    st.counters["kalan_artis_mb"] = bench::vmrss_mb() - once;
    // Programda eşitleme işçinin bağlantısıyla olur, bağlantı sonra kapanır: dizinin kendi payı.
    con.kapat();
    malloc_trim(0);
    st.counters["kalan_artis_baglantisiz_mb"] = bench::vmrss_mb() - once;
    con = data::db_baglan();
    t0 = Saat::now();
    d.esitle(con);
    st.counters["esitleme_ms"] = ms(t0, Saat::now());
    const auto olc = [&](const char* ad, const std::function<std::size_t()>& is) {
      tepeyi_sifirla();
      const double o = bench::vmrss_mb();
      const auto a = Saat::now();
      const std::size_t n = is();
      st.counters[std::string(ad) + "_ms"] = ms(a, Saat::now());
      st.counters[std::string(ad) + "_tepe_artis_mb"] = bench::durum_mb("VmHWM") - o;
      st.counters[std::string(ad) + "_n"] = static_cast<double>(n);
    };
    const auto sira = [&](const hold::Siralama& s) { return [&, s] { return d.sira("tumu", s, simdi).size(); }; };
    const auto uyan = [&](const char* q) {
      return [&, q] { return d.uyanlar("tumu", hold::sorgu(q), {}, simdi).value_or(std::vector<std::int64_t>{}).size(); };
    };
    olc("sira_hasta", sira({}));
    olc("sira_ilaclar", sira({"ilaclar", true}));
    olc("sira_bekleme", sira({"bekleme", false}));
    // Başlık zinciri: personel, eşitler ad sırasında (önceki sıra bellekte).
    {
      const auto onceki = d.sira("tumu", {}, simdi);
      olc("sira_personel_onceki", [&] { return d.sira("tumu", {"kosan_personel", true}, simdi, onceki).size(); });
    }
    olc("arama_e", uyan("e"));
    olc("arama_emine", uyan("emine"));
    // Yalnız kimlikleri tutan gösterim: sıranın ortasındaki bir satır ve çevresinin (bir pencere)
    // kimlikle okunması; kimliklerin belleği.
    {
      const auto idler = std::make_shared<const hold::Kimlikler>(d.sira("tumu", {}, simdi));
      hold::KimlikliSatirlar g(idler, [] { return data::db_baglan(); }, simdi);
      st.counters["kimlikler_mb"] = static_cast<double>(idler->bayt()) / (1024.0 * 1024.0);
      t0 = Saat::now();
      benchmark::DoNotOptimize(g.satir(idler->size() / 2));
      st.counters["pencere_okuma_ms"] = ms(t0, Saat::now());
      st.counters["pencere_satir"] = static_cast<double>(g.onbellekte());
    }
    t0 = Saat::now();
    benchmark::DoNotOptimize(d.cipler("tumu", simdi));
    st.counters["cipler_ms"] = ms(t0, Saat::now());
    st.counters["dizin_mb"] = static_cast<double>(d.boyu()) / (1024.0 * 1024.0);
    st.SetLabel("tumu, " + std::to_string(d.sayi("tumu")) + " poşet");
    // Terminalin dosyasında: kuruluş ve programın yeniden açılışındaki eşitleme (kaldığı yerden).
    const fs::path dosya = fs::temp_directory_path() / ("morvadelin_dizin_bench_" + std::to_string(::getpid()) + ".db");
    {
      hold::AskiDizini f(dosya);
      t0 = Saat::now();
      f.esitle(con);
      st.counters["dosyada_kurulus_ms"] = ms(t0, Saat::now());
    }
    {
      t0 = Saat::now();
      hold::AskiDizini f(dosya);
      f.esitle(con);
      st.counters["yeniden_acilis_ms"] = ms(t0, Saat::now());
    }
    std::error_code ec;
    for (const char* ek : {"", "-wal", "-shm"}) fs::remove(dosya.string() + ek, ec);
  }
}
BENCHMARK(BM_AskiDizini)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ana iş parçacığının çatal-birleşi (core::parcalarda) beklediği yerler, tablosuz; sayaç en_uzun_ms
// her turdaki durumların en uzunudur (hedef: 285k'da 50 ms'nin altı). Arg: 0 başlık tıklamasının
// sıralaması ("Tümü", her kolon ve soyadı iki yönde), 1 aramanın süzmesi ("Tümü": bir harf, daralan ad, hiç
// uymayan, çipli), 2 yazmadan sonraki yeniden yükleme ("Askıdakiler"in parçasız okuması ve sıralaması;
// "Tümü" o an arkada okunur), 3 başlık tıklamasında ana iş parçacığının payı: sıra işçide hesaplanır
// (ölçülmez; sayaç isci_ms onun en uzunu), ana iş parçacığı yalnızca satırları yerinde taşır.
void BM_AnaBekleme(benchmark::State& st) {
  veri_hazirla();
  auto con = data::db_baglan();
  const auto simdi = core::Zaman::simdi();
  std::vector<hold::AskiSatiri> tum = hold::askilari_oku(con, "tumu", simdi, hold::Siralama{}).satirlar;
  double en_uzun = 0, isci = 0;
  std::size_t durum = 0;
  std::string en_uzun_durum;
  // Durumların en uzunu ve adı; MORVADELIN_DURUM_DOKUM=1 her durumu standart hataya yazar.
  const bool dokum = std::getenv("MORVADELIN_DURUM_DOKUM") != nullptr;
  auto olc = [&](const std::string& ad, auto&& is) {
    const auto bas = std::chrono::steady_clock::now();
    is();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    if (dokum) std::fprintf(stderr, "%s: %.1f ms\n", ad.c_str(), ms);
    if (ms > en_uzun) en_uzun = ms, en_uzun_durum = ad;
    ++durum;
  };
  for (auto _ : st) {
    en_uzun = 0;
    durum = 0;
    if (st.range(0) == 0) {
      // Her kolon ve "Hasta"nın ikinci tıklamasının soyadı, iki yönde.
      std::vector<std::string_view> kolonlar(hold::TUM_KOL.begin(), hold::TUM_KOL.end());
      kolonlar.push_back("soyisim");
      for (const auto kol : kolonlar)
        for (const bool yon : {true, false})
          olc(std::string(kol) + (yon ? " artan" : " azalan"), [&] { hold::sirala(tum, hold::Siralama{std::string(kol), yon}); });
    } else if (st.range(0) == 3) {
      std::vector<std::string_view> kolonlar(hold::TUM_KOL.begin(), hold::TUM_KOL.end());
      kolonlar.push_back("soyisim");
      for (const auto kol : kolonlar)
        for (const bool yon : {true, false}) {
          const auto bas = std::chrono::steady_clock::now();
          const auto yol = hold::yerlesim_yolu(hold::sira_hesapla(tum, hold::Siralama{std::string(kol), yon}));
          isci = std::max(isci, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count());
          olc(std::string(kol) + (yon ? " artan" : " azalan"), [&] { hold::yolla_yerlestir(tum, yol); });
        }
    } else if (st.range(0) == 1) {
      hold::Suzgec cipli;
      cipli.gun = 30;
      const std::pair<std::string, hold::Suzgec> aramalar[] = {
          {"e", {}}, {"xqz", {}}, {"", cipli}, {hold::sorgu("ayşe"), {}}};
      for (const auto& [q, f] : aramalar)
        olc(q.empty() ? std::string("çip") : q, [&] { benchmark::DoNotOptimize(hold::uyanlari_bul(tum, nullptr, q, f)); });
      const auto e = hold::uyanlari_bul(tum, nullptr, "e", {});
      olc("e → em", [&] { benchmark::DoNotOptimize(hold::uyanlari_bul(tum, &e, "em", {})); });
    } else {
      olc("askida", [&] {
        auto c = data::db_baglan_beklemeden();
        benchmark::DoNotOptimize(hold::askilari_oku(c, "askida", simdi, hold::Siralama{}, {}, hold::Bolme{.parca = 1}));
      });
    }
  }
  st.counters["en_uzun_ms"] = en_uzun;
  if (st.range(0) == 3) st.counters["isci_ms"] = isci;
  static const char* const ADLAR[] = {"başlık sıralaması", "arama süzmesi", "yazmadan sonra yükleme",
                                      "başlık sıralamasında ana iş parçacığı"};
  st.SetLabel(std::string(ADLAR[st.range(0)]) + ", " + std::to_string(durum) + " durum, " +
              std::to_string(tum.size()) + " satır, en uzunu " + en_uzun_durum);
}
BENCHMARK(BM_AnaBekleme)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Tümü"nün ilk ekranının okuması (tablosuz). Arg: 0 bütünü (bütün adlar dizinden, ilk poşetler,
// satırlar), 1 yalnızca ilk ekranın poşetlerinin okunması (kalemleriyle).
void BM_IlkEkranOkumasi(benchmark::State& st) {
  veri_hazirla();
  struct Sayan final : hold::AskiTarayici {
    std::size_t n = 0;
    void bastan(std::size_t, std::size_t) override { n = 0; }
    void satir(std::size_t, const hold::HamAski&) override { ++n; }
  };
  auto con = data::db_baglan();
  std::vector<std::int64_t> idler;
  if (const auto ilk = hold::ilk_ekran_oku(con, core::Zaman::simdi(), hold::Siralama{}, core::esik::ILK_EKRAN_SATIRI))
    for (const auto& s : ilk->satirlar.satirlar) idler.push_back(s.id);
  std::sort(idler.begin(), idler.end());
  std::size_t satir = 0;
  for (auto _ : st) {
    con.calistir("BEGIN");
    if (st.range(0) == 0) {
      const auto ilk = hold::ilk_ekran_oku(con, core::Zaman::simdi(), hold::Siralama{}, core::esik::ILK_EKRAN_SATIRI);
      satir = ilk ? ilk->satirlar.satirlar.size() : 0;
    } else {
      Sayan s;
      hold::posetleri_tara(con, idler, s);
      satir = s.n;
    }
    con.calistir("COMMIT");
  }
  st.SetLabel(std::string(st.range(0) ? "yalnız ilk poşetler" : "ilk ekranın bütünü") + ", " + std::to_string(satir) +
              " satır");
}
BENCHMARK(BM_IlkEkranOkumasi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Tümü"nde bir tuş: önceki metinden yenisine; tablo uyan satırlarla yeniden dolar.
void BM_TumuTus(benchmark::State& st, const std::string& once, const std::string& sonra) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  o.sayfa->sekme_dugmesi("tumu");
  okunana_dek(o);
  for (auto _ : st) {
    st.PauseTiming();
    ara(o, once);
    yatis(o);
    st.ResumeTiming();
    // Tek tuş: metnin sonuna bir harf (silip yeniden yazmak boş metinden geçerdi).
    o.sayfa->arama().komut("insert", {"end", sonra.substr(once.size())});
    o.y->guncelle();
  }
  st.SetLabel("\"" + once + "\" → \"" + sonra + "\", " +
              std::to_string(o.sayfa->gosterilen_sayisi()) + " satır");
}
BENCHMARK_CAPTURE(BM_TumuTus, cok_satir, std::string(""), std::string("e"))
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TumuTus, ad, std::string("emin"), std::string("emine"))
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_TumuTus, hic_uymayan, std::string("xq"), std::string("xqz"))
    ->Unit(benchmark::kMillisecond)->Iterations(20);

// Raf panosu: askıdaki bütün poşetlerin kartları (ilk çizim ve aynı verinin yeniden çizimi).
void BM_PanoCizimi(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  ara(o, "");
  for (auto _ : st) {
    if (st.range(0) == 0) {
      st.PauseTiming();
      o.sayfa->sekme_dugmesi("askida");
      yatis(o);
      st.ResumeTiming();
      o.sayfa->sekme_dugmesi("yerlesim");
      okunana_dek(o);
    } else {
      o.sayfa->kartlari_ciz();
    }
    o.y->guncelle();
  }
  st.SetLabel(std::string(st.range(0) ? "yeniden çizim" : "sekme tıklaması") + ", " +
              std::to_string(o.sayfa->pano().ogeler.size()) + " öğe");
}
BENCHMARK(BM_PanoCizimi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int pencere_sayisi(tk::Yorumlayici& y, const std::string& kok) {
  int n = 1;
  for (const auto& c : y.cagir({"winfo", "children", kok}).metinler()) n += pencere_sayisi(y, c);
  return n;
}

// Raf panosunda bir ok tuşu: tuşun olayı, seçimin taşınması, görünür kaydırma ve tuvalin yeniden
// boyanması (bekleyen boşta işler). Sayaçlar: panonun ve bütün programın pencere sayısı, kart sayısı.
void BM_PanoOkTusu(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  ara(o, "");
  o.sayfa->sekme_dugmesi("yerlesim");
  yatis(o);
  o.y->cagir({"focus", "-force", o.sayfa->widget().yol()});
  o.y->guncelle();
  const char* tuslar[] = {"<KeyPress-Right>", "<KeyPress-Down>", "<KeyPress-Left>", "<KeyPress-Down>"};
  std::size_t i = 0;
  for (auto _ : st) {
    // Son karta varınca başa dönülür (ölçülmez).
    if (o.sayfa->kart_secili() == o.sayfa->pano().sira.back()) {
      st.PauseTiming();
      o.sayfa->kart_sec(o.sayfa->pano().sira.front());
      o.sayfa->kart_tuvali().komut("yview", {"moveto", 0});
      o.y->guncelle();
      st.ResumeTiming();
    }
    o.y->cagir({"event", "generate", o.sayfa->widget().yol(), tk::Obj(tuslar[i++ % 4])});
    o.y->cagir({"update", "idletasks"});
  }
  st.counters["pano_pencere"] = pencere_sayisi(*o.y, o.sayfa->kart_tuvali().yol());
  st.counters["program_pencere"] = pencere_sayisi(*o.y, ".");
  st.counters["kart"] = static_cast<double>(o.sayfa->pano().ogeler.size());
  st.SetLabel(std::to_string(o.sayfa->pano().sira.size()) + " poşet kartı");
}
BENCHMARK(BM_PanoOkTusu)->Unit(benchmark::kMillisecond)->Iterations(400);

// Raf panosunda aramada bir tuş: "" → "e"; tablo ve pano uyan poşetlerle yeniden çizilir (kartların
// çoğu yerini değiştirir, değişmeyen kart yeniden kurulmaz).
void BM_PanoAramaTusu(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  o.sayfa->sekme_dugmesi("yerlesim");
  for (auto _ : st) {
    st.PauseTiming();
    ara(o, "");
    yatis(o);
    st.ResumeTiming();
    o.sayfa->arama().komut("insert", {"end", "e"});
    o.y->cagir({"update", "idletasks"});
  }
  st.SetLabel(std::to_string(o.sayfa->pano().sira.size()) + " poşet kartı kaldı");
  ara(o, "");
  yatis(o);
}
BENCHMARK(BM_PanoAramaTusu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Taban: aynı büyüklükte boş bir tuvalde tek dikdörtgenin renginin değişmesi ve yeniden boyanma.
void BM_TabanTuvalRengi(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  auto ust = tk::Widget::olustur(*o.y, "toplevel", tk::Widget::kok(*o.y));
  o.y->cagir({"wm", "geometry", ust.yol(), "1240x360+0+0"});
  auto cv = tk::Widget::olustur(*o.y, "canvas", ust, {{"-bg", "#E6ECF3"}});
  cv.pack({{"-fill", "both"}, {"-expand", 1}});
  const std::string id = cv.komut("create", {"rectangle", 10, 10, 196, 110, "-fill", "#FFFFFF", "-outline", "#888888"}).metin();
  o.y->guncelle();
  bool b = false;
  for (auto _ : st) {
    cv.komut("itemconfigure", {tk::Obj(id), "-fill", (b = !b) ? "#D2E6FA" : "#FFFFFF", "-outline", b ? "#168FE5" : "#888888"});
    o.y->cagir({"update", "idletasks"});
  }
  ust.destroy();
  o.y->guncelle();
}
BENCHMARK(BM_TabanTuvalRengi)->Unit(benchmark::kMillisecond)->Iterations(400);

// Taban: aynı satırların hazır değer listeleriyle boş bir ttk::treeview'a çıplak Tcl_EvalObjv ile
// ters sırada 0. sıraya eklenmesi ve çizim. Arg: 0 "Tümü"nün bütün satırları, 1 "e" aramasının
// bıraktığı satırlar.
void BM_TabanTreeviewDoldurma(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  auto con = data::db_baglan();
  const auto r = hold::aski_oku(con, "tumu");
  const auto simdi = core::Zaman::simdi();
  const std::string q = hold::sorgu("e");
  std::vector<Obj> idler, degerler;
  for (const auto& x : r) {
    const auto s = hold::satir_kur(x, simdi);
    if (st.range(0) == 1 && !hold::satir_uyar(s, q, {})) continue;
    std::vector<Obj> h;
    for (std::size_t i = 0; i < hold::KOLONLAR.size(); ++i) h.emplace_back(s.metin(i));
    degerler.push_back(Obj::liste(h));
    idler.emplace_back(s.iid());
  }
  auto& y = *o.y;
  auto ust = tk::Widget::olustur(y, "toplevel", tk::Widget::kok(y));
  ust.wm_geometry("1280x800+0+0");
  std::vector<Obj> kolonlar(hold::TUM_KOL.begin(), hold::TUM_KOL.end());
  auto tv = tk::Widget::olustur(y, "ttk::treeview", ust, {{"-columns", Obj::liste(kolonlar)}, {"-show", "headings"}});
  tv.pack({{"-fill", "both"}, {"-expand", 1}});
  y.guncelle();
  Tcl_Interp* ip = y.ham();
  const Obj yol(tv.yol()), ekle("insert"), kok(""), sifir(0), id("-id"), val("-values"), tags("-tags"),
      etiket(Obj::liste({Obj("cift")}));
  for (auto _ : st) {
    for (std::size_t i = idler.size(); i-- > 0;) {
      Tcl_Obj* v[] = {yol.get(),    ekle.get(), kok.get(),         sifir.get(), id.get(),
                      idler[i].get(), val.get(), degerler[i].get(), tags.get(),  etiket.get()};
      if (Tcl_EvalObjv(ip, 10, v, TCL_EVAL_GLOBAL) != TCL_OK) st.SkipWithError("insert başarısız");
    }
    y.guncelle();
    st.PauseTiming();
    y.cagir({yol, "delete", y.cagir({yol, "children", ""})});
    y.guncelle();
    st.ResumeTiming();
  }
  ust.destroy();
  st.SetLabel(std::to_string(idler.size()) + " satır");
}
BENCHMARK(BM_TabanTreeviewDoldurma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- süreç dışından ölçüm ----

void alan_yaz(const char* ad, tk::Yorumlayici& y, const std::string& w) {
  std::printf("alan %s %s %s %s %s\n", ad, y.cagir({"winfo", "rootx", w}).metin().c_str(),
              y.cagir({"winfo", "rooty", w}).metin().c_str(), y.cagir({"winfo", "width", w}).metin().c_str(),
              y.cagir({"winfo", "height", w}).metin().c_str());
}

// Ölçülen süreç: sayfa "Askıdakiler"le kurulur, yatışınca penceresini, sekme düğmelerini ve tabloyu
// bildirir; "sekme <ad>" gelince o sekmeye geçer, satırlar gelip yatışınca "tamam" der. Girdisi
// kapanınca çıkar.
int cocuk_sureci() {
  Ortam& o = ortam();
  yatis(o);
  auto& y = *o.y;
  std::printf("pencere %s\n", y.cagir({"winfo", "id", "."}).metin().c_str());
  for (const auto& [ad, d] : o.sayfa->sekme_dugmeleri()) alan_yaz(ad.c_str(), y, d.yol());
  alan_yaz("tablo", y, o.sayfa->tablo().yol());
  std::printf("tamam\n");
  std::fflush(stdout);
  static std::string tampon;
  Tcl_CreateFileHandler(0, TCL_READABLE, [](ClientData cd, int) {
    auto& o = *static_cast<Ortam*>(cd);
    char b[256];
    const ssize_t n = ::read(0, b, sizeof b);
    if (n <= 0) std::_Exit(0);
    tampon.append(b, static_cast<std::size_t>(n));
    for (std::size_t son; (son = tampon.find('\n')) != std::string::npos;) {
      const std::string satir = tampon.substr(0, son);
      tampon.erase(0, son + 1);
      if (satir.rfind("sekme ", 0) == 0) {
        o.sayfa->sekme_dugmesi(satir.substr(6));
        okunana_dek(o);
        yatis(o);
      }
      std::printf("tamam\n");
      std::fflush(stdout);
    }
  }, &o);
  // Okuma bitip satırlar uygulanınca ölçene söylenir: satırları işçide okuyan sayfa okuma sürerken
  // boştadır, dışarıdan yatışmış görünür.
  for (bool okunuyordu = false;;) {
    y.bir_olay(true);
    const bool okunuyor = o.sayfa->okunuyor();
    if (okunuyordu && !okunuyor) {
      std::printf("yuklendi\n");
      std::fflush(stdout);
    }
    okunuyordu = okunuyor;
  }
}

// Tabanın satırları: "Tümü"nün okuması, sayfanın gösterdiği metinlerle; her satır {kimlik {değerler}},
// hepsi tek Tcl listesi (wish onu açılışta listeye çevirir: doldurma hazır değerlerle başlar).
fs::path taban_satirlari() {
  static const fs::path yol = [] {
    veri_hazirla();
    auto con = data::db_baglan();
    const auto r = hold::aski_oku(con, "tumu");
    const auto simdi = core::Zaman::simdi();
    std::vector<std::string> satirlar;
    satirlar.reserve(r.size());
    for (const auto& x : r) {
      const auto sa = hold::satir_kur(x, simdi);
      std::vector<std::string> metin;
      std::vector<const char*> kol;
      for (std::size_t i = 0; i < hold::KOLONLAR.size(); ++i) metin.emplace_back(sa.metin(i));
      for (const auto& k : metin) kol.push_back(k.c_str());
      char* degerler = Tcl_Merge(static_cast<int>(kol.size()), kol.data());
      const std::string iid = sa.iid();
      const char* ikili[] = {iid.c_str(), degerler};
      char* m = Tcl_Merge(2, ikili);
      satirlar.emplace_back(m);
      Tcl_Free(m);
      Tcl_Free(degerler);
    }
    std::vector<const char*> p;
    for (const auto& x : satirlar) p.push_back(x.c_str());
    char* hepsi = Tcl_Merge(static_cast<int>(p.size()), p.data());
    const fs::path y = veri_klasoru() / "taban_satirlari.tcl";
    std::ofstream(y, std::ios::binary) << hepsi;
    Tcl_Free(hepsi);
    std::fprintf(stderr, "taban: %zu satır\n", satirlar.size());
    return y;
  }();
  return yol;
}

// Taban: wish'te sayfanın "Tümü" kolonlarıyla (aynı genişlikler) bir treeview ve bir "Tümü" düğmesi;
// düğme bütün satırları ters sırada 0. sıraya ekler (Tk 8.6'da en hızlı yol).
fs::path taban_betigi() {
  static const fs::path yol = [] {
    std::string kolonlar, gorunen, genislik;
    for (std::size_t i = 0; i < hold::TUM_KOL.size(); ++i) {
      kolonlar += " " + std::string(hold::TUM_KOL[i]);
      genislik += ".t column " + std::string(hold::TUM_KOL[i]) + " -width " + std::to_string(hold::GENISLIK[i]) +
                  " -stretch 0\n.t heading " + std::string(hold::TUM_KOL[i]) + " -text {" +
                  std::string(hold::BASLIK[i]) + "}\n";
    }
    for (auto k : hold::sekme_kolonlari("tumu")) gorunen += " " + std::string(k);
    const std::string betik =
        "set f [open [lindex $argv 0]]; fconfigure $f -encoding utf-8; set satirlar [read $f]; close $f\n"
        "foreach r $satirlar { llength [lindex $r 1] }\n"
        "wm geometry . 1280x800+0+0\n"
        "ttk::style theme use clam\n"
        "ttk::button .b -text Tümü -command doldur\n"
        "ttk::treeview .t -columns {" + kolonlar + "} -displaycolumns {" + gorunen + "} -show headings\n" +
        genislik +
        "pack .b -anchor w; pack .t -fill both -expand 1\n"
        "proc doldur {} {\n"
        "  global satirlar\n"
        "  for {set i [llength $satirlar]} {[incr i -1] >= 0} {} {\n"
        "    set r [lindex $satirlar $i]\n"
        "    .t insert {} 0 -id [lindex $r 0] -values [lindex $r 1] -tags cift\n"
        "  }\n"
        "}\n"
        "proc alan {ad w} { puts \"alan $ad [winfo rootx $w] [winfo rooty $w] [winfo width $w] [winfo height $w]\" }\n"
        "update\n"
        "after 300 { puts \"pencere [winfo id .]\"; alan tumu .b; alan tablo .t; puts tamam; flush stdout }\n";
    const fs::path y = veri_klasoru() / "taban.tcl";
    std::ofstream(y, std::ios::binary) << betik;
    return y;
  }();
  return yol;
}


// Ölçülen sürecin bir düğmesine gerçek tık: tıktan pencerenin sessizlikten önceki son boyamasına
// (tablo, sekme düğmeleri, çipler, sayaçlar: hangisi olursa) ve en uzun duraklama. okuyan: süreç
// satırlarını işçide okur; yatışma ancak "yuklendi"den sonra sayılır (yuklendi_ms: tıktan satırların
// ana iş parçacığına geçişine).
struct DisTik : bench::DisGozlemci::Yatisma {
  double yuklendi_ms = 0;
};
DisTik dis_tikla(Cocuk& c, const std::string& dugme, bool okuyan) {
  auto& g = bench::dis_gozlemci();
  const auto bas = bench::olcerek_tikla(g, c, c.alan(dugme).value_or(bench::Dikdortgen{}), [&] { c.yuklendi_sifirla(); });
  auto y = g.yatisana_dek(bas, bench::Dikdortgen::her_yer(), std::chrono::milliseconds(300),
                          std::chrono::minutes(3),
                          [&]() -> std::optional<std::chrono::steady_clock::time_point> {
                            if (!okuyan) return bas;
                            return c.yuklendi();
                          });
  g.hedef(0);
  // MORVADELIN_BOYAMA_DOKUM=1: tıktan sonraki boyamalar standart hataya (son boyamayı kimin yaptığı).
  if (std::getenv("MORVADELIN_BOYAMA_DOKUM")) {
    std::fprintf(stderr, "%s: yüklendi %.1f ms\n", dugme.c_str(),
                 c.yuklendi() ? std::chrono::duration<double, std::milli>(*c.yuklendi() - bas).count() : -1.0);
    for (const auto& b : g.boyamalar(bas))
      std::fprintf(stderr, "%.1f ms %dx%d+%d+%d\n", std::chrono::duration<double, std::milli>(b.an - bas).count(), b.gen,
                   b.yuk, b.x, b.y);
  }
  DisTik r;
  static_cast<bench::DisGozlemci::Yatisma&>(r) = y;
  if (const auto an = c.yuklendi()) r.yuklendi_ms = std::chrono::duration<double, std::milli>(*an - bas).count();
  return r;
}

std::string kendisi() { return platform::calisan_program().string(); }

// "Tümü" tıklaması, tıktan pencerenin son boyamasına; taban aynı satırları dolduran çıplak wish.
// Her turda önce taban, hemen ardından program, ikisi de yeni süreçte (ilk tıklama). Sayaçlar:
// taban süresi, oran, iki tarafın en uzun duraklaması, satırların ana iş parçacığına geçtiği an,
// programın tıklamadan önce ve sonra VmRSS'i. Arg: 0 programın bellek ayarıyla, 1 glibc'nin kendi
// ayarıyla, 2 programın eşikleri ve bütün iş parçacıkları tek alanda (M_ARENA_MAX 1).
void BM_DisTumu(benchmark::State& st) {
  if (bench::dis_olcum_yok(st)) return;
  const auto satirlar = taban_satirlari();
  const auto betik = taban_betigi();
  double taban = 0, olculen = 0, taban_dur = 0, dur = 0, rss_once = 0, rss = 0, tepe = 0, yuklendi = 0;
  int n = 0;
  for (auto _ : st) {
    Cocuk t({"wish8.6", betik.string(), satirlar.string()});
    if (!t.bekle()) return st.SkipWithError("taban başlamadı");
    const auto ty = dis_tikla(t, "tumu", false);
    std::vector<std::string> argv = {kendisi(), "--cocuk", veri_klasoru().string()};
    if (st.range(0) == 1) argv.emplace_back("--bellek-ayarsiz");
    if (st.range(0) == 2) argv.emplace_back("--tek-alan");
    Cocuk p(argv);
    if (!p.bekle()) return st.SkipWithError("sayfa başlamadı");
    rss_once += p.vmrss_mb();
    const auto py = dis_tikla(p, "tumu", true);
    if (!ty.oldu || !py.oldu) return st.SkipWithError("tablo yatışmadı");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // ertelenen bırakma
    rss += p.vmrss_mb();
    tepe = std::max(tepe, p.durum("VmHWM"));
    taban += ty.son_boyama_ms;
    olculen += py.son_boyama_ms;
    yuklendi += py.yuklendi_ms;
    taban_dur = std::max(taban_dur, ty.en_uzun_ms);
    dur = std::max(dur, py.en_uzun_ms);
    ++n;
    st.SetIterationTime(py.son_boyama_ms / 1e3);
  }
  st.counters["taban_ms"] = taban / n;
  st.counters["oran"] = olculen / std::max(1e-9, taban);
  st.counters["duraklama_ms"] = dur;
  st.counters["taban_duraklama_ms"] = taban_dur;
  st.counters["yuklendi_ms"] = yuklendi / n;
  st.counters["vmrss_once_mb"] = rss_once / n;
  st.counters["vmrss_mb"] = rss / n;
  st.counters["vmrss_tepe_mb"] = tepe;
  const char* ayar[] = {"programın bellek ayarı", "glibc ayarı", "eşikler ve tek alan"};
  st.SetLabel(std::string(ayar[st.range(0)]) +
              ", tık → pencerenin son boyaması (dışarıdan); taban: wish treeview aynı satırlarla");
}
BENCHMARK(BM_DisTumu)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Askıdakiler" tıklaması "Yerleşim"den, "Tümü"nden ya da "Teslim Edilenler"den: tıktan pencerenin
// son boyamasına ve en uzun duraklama, dışarıdan; önceki sekme ölçülmeden açılır.
void BM_DisAskidakiler(benchmark::State& st) {
  if (bench::dis_olcum_yok(st)) return;
  const char* onceki = st.range(0) == 1 ? "tumu" : st.range(0) == 2 ? "teslim" : "yerlesim";
  veri_hazirla();
  Cocuk p({kendisi(), "--cocuk", veri_klasoru().string()});
  if (!p.bekle()) return st.SkipWithError("sayfa başlamadı");
  double dur = 0, en_cok = 0;
  for (auto _ : st) {
    if (!p.komut(std::string("sekme ") + onceki)) return st.SkipWithError("sekme açılmadı");
    const auto y = dis_tikla(p, "askida", true);
    if (!y.oldu) return st.SkipWithError("tablo yatışmadı");
    dur = std::max(dur, y.en_uzun_ms);
    en_cok = std::max(en_cok, y.son_boyama_ms);  // hedef her turda: ortalama tek yavaş turu gizler
    st.SetIterationTime(y.son_boyama_ms / 1e3);
  }
  st.counters["duraklama_ms"] = dur;
  st.counters["en_cok_ms"] = en_cok;
  st.counters["vmrss_mb"] = p.vmrss_mb();
  st.SetLabel(std::string(onceki) + " → askida, tık → pencerenin son boyaması (dışarıdan)");
}
BENCHMARK(BM_DisAskidakiler)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--cocuk") {
    // Programın açılışındaki bellek ayarı; karşılaştırma için --bellek-ayarsiz: glibc'nin kendi
    // ayarı, --tek-alan: programın ayarı ve bütün iş parçacıkları tek alanda.
    const std::string kip = argc == 4 ? argv[3] : "";
    if (kip != "--bellek-ayarsiz") platform::bellek_esiklerini_kur();
    if (kip == "--tek-alan") mallopt(M_ARENA_MAX, 1);
    cocugun_klasoru = argv[2];
    return cocuk_sureci();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(veri_klasoru(), ec);
  std::_Exit(0);
}
