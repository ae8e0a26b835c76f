// "Siparişler" sayfası, 300 siparişle: yeni kurulmuş sayfada 300 kartın ilk çizimi, arama kutusunda
// daraltan ve genişleten bir tuş (süzgeç, görünmeyen tablo, kart ızgarası), aynı satırlarla yeniden
// yükleme; yanında 300 × 14 düz çerçeve ve yazının çıplak Tcl_EvalObjv ile kurulması (taban). Ekran
// ister (DISPLAY). Satırlar örnek veritabanının en yeni 300 siparişinin adları ve ürünleridir;
// örnekte hazırlanan sipariş az olduğundan tarihler son on güne yayılır, ücret ve çıkış karışıktır.
// İlk çizim ve tuş, TkDefaultFont'u tutan bir öğe varken de ölçülür (bkz. varsayilan_tut).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "orders/siparis_listesi.h"
#include "orders/siparis_sayfasi.h"
#include "platform/sistem.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "tk/zamanlama.h"
#include "ui/ikon.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/uygulama.h"
#include "ui/ust_cubuk.h"
#include "ornek_db.h"
#include "sahte_hizmetler.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using tk::Obj;

using bench::ornek_db;

using bench::Iletiler;
using bench::Oturum;
using bench::Program;
using bench::Sayfalar;
using bench::Uyg;

// En yeni 300 sipariş, adları, telefonları, depoları ve ürünleriyle (sayfanın sorgusunun biçimi);
// tarih son on güne yayılır, bazılarına dördüncü ürün, bazılarında ücret ya da çıkış yazılmamış.
std::vector<orders::HamSiparis> satirlar_oku(const core::Zaman& simdi) {
  auto con = data::db_baglan();
  const auto urunler = con.calistir("SELECT urun_adi FROM urun_katalogu ORDER BY barkod LIMIT ?", {std::int64_t{500}});
  std::vector<orders::HamSiparis> r;
  for (const auto& s : con.calistir(
           "SELECT s.id, s.hasta_adi, s.telefon, s.odeme_durumu, s.cikis_durumu, s.depo, s.ekleyen, s.notlar, "
           "(SELECT GROUP_CONCAT(k.urun_adi, char(10)) FROM siparis_kalemleri k WHERE k.siparis_id=s.id) "
           "FROM siparisler s ORDER BY s.id DESC LIMIT ?",
           {static_cast<std::int64_t>(orders::LISTE_SINIRI)})) {
    orders::HamSiparis h;
    h.id = s[0].tam();
    h.hasta = s[1].metin_ya();
    h.telefon = s[2].metin_ya();
    h.odeme = s[3].metin_ya();
    h.cikis = s[4].metin_ya();
    h.depo = s[5].metin_ya();
    h.ekleyen = s[6].metin_ya();
    h.notu = s[7].metin_ya();
    h.urunler = s[8].metin_ya();
    r.push_back(std::move(h));
  }
  std::reverse(r.begin(), r.end());
  std::mt19937 u(36);
  for (auto& h : r) {
    const auto once = std::chrono::seconds(static_cast<std::int64_t>(u() % (10 * 86400)));
    h.tarih = core::zaman_yaz(core::Zaman::an_dan(simdi.an() - once), "%Y-%m-%d %H:%M:%S");
    if (u() % 4 == 0 && !urunler.empty()) h.urunler = h.urunler.value_or("") + "\n" + urunler[u() % urunler.size()][0].metin();
    if (u() % 10 == 0) h.cikis.reset();
    if (u() % 20 == 0) h.odeme.reset();
  }
  return r;
}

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
  orders::SiparisSayfasiBaglari baglar;
  core::Zaman simdi;
  std::vector<orders::HamSiparis> ham;
  std::atomic<int> okuma_denemesi = 0;
};

Ortam& ortam() {
  static Ortam o;
  static bool kuruldu = [] {
    const fs::path veri = fs::temp_directory_path() / ("morvadelin_siparis_bench_" + std::to_string(::getpid()));
    fs::create_directories(veri);
    fs::remove(veri / "morvadelin.db");
    fs::create_symlink(fs::absolute(ornek_db()), veri / "morvadelin.db");
    core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
    core::gunluk_yolu_ayarla(veri / "morvadelin.log");
    o.simdi = core::Zaman::simdi();
    o.ham = satirlar_oku(o.simdi);
    {
      auto con = data::db_baglan();
      const auto n = con.calistir("SELECT COUNT(*) FROM siparisler WHERE durum=?", {std::string("Hazırlanıyor")});
      std::fprintf(stderr, "örnekte hazırlanan %lld sipariş; ölçüm %zu satırla\n",
                   static_cast<long long>(n[0][0].tam()), o.ham.size());
    }
    o.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{false, "Morvadelin"});
    ui::tema_baglan(o.y.get());
    o.y->cagir({"wm", "geometry", ".", "1280x800+0+0"});
    o.zamanlama = std::make_unique<tk::TkZamanlama>(*o.y);
    o.h = std::make_unique<ui::Hizmetler>(
        ui::Hizmetler{o.oturum, o.sayfalar, *o.zamanlama, o.iletiler, o.ayarlar, o.program});
    o.uyg = std::make_unique<Uyg>(*o.y, "siparis");
    ui::ana_pencere_kur(o.uyg.get());
    o.ikonlar = std::make_unique<ui::IkonOnbellegi>(*o.y);
    o.cubuk = std::make_unique<ui::UstCubukUygulamasi>(*o.y, *o.ikonlar);
    o.sayfalar.cubuk = o.cubuk.get();
    // Sayfanın kendi arka plan yüklemesi ölçülmez: hemen düşer, ölçülen satırlar satirlari_uygula ile gelir.
    o.baglar.baglan = []() -> data::Baglanti {
      ++o.okuma_denemesi;
      throw std::runtime_error("ölçüm");
    };
    o.baglar.simdi = [] { return o.simdi; };
    o.y->guncelle();
    return true;
  }();
  (void)kuruldu;
  return o;
}

bool ekran_yok(benchmark::State& s) {
  if (std::getenv("DISPLAY")) return false;
  s.SkipWithError("DISPLAY yok");
  return true;
}

struct Kurulu {
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<orders::SiparisSayfasi> sayfa;
};

// Yerleşmiş, ilk (düşen) yüklemesi bitmiş boş bir sayfa.
Kurulu sayfa_kur(Ortam& o) {
  Kurulu k;
  const int once = o.okuma_denemesi;
  k.s = ui::Sayfa::olustur(tk::Widget::kok(*o.y), *o.uyg, "siparis", "Siparişler", {{"-bg", Obj(ui::T::ZEMIN)}});
  k.s->widget().place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  k.sayfa = orders::SiparisSayfasi::kur(*k.s, *o.h, o.baglar);
  // Düşen yüklemenin gönderisi de işlensin: ölçülen adımın içine kaçmasın.
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (o.okuma_denemesi == once && std::chrono::steady_clock::now() < son) o.y->guncelle();
  for (int i = 0; i < 5; ++i) o.y->guncelle();
  return k;
}

void sayfa_sok(Ortam& o, Kurulu& k) {
  k.s->widget().destroy();
  k.sayfa.reset();
  k.s.reset();
  o.y->guncelle();
}

int ogeler(const tk::Widget& w) {
  int n = 1;
  for (const auto& c : w.winfo_children()) n += ogeler(c);
  return n;
}

// Ölçülen adımın sonu: 0 "update idletasks" (yerleşim ve çizim), 1 tam "update" (Configure olayları,
// tuvalin kaydırma bölgesi ve X sunucusuna gidiş dahil), 2 hiçbiri (yalnızca öğelerin kuruluşu).
void bitir(Ortam& o, int mod) {
  if (mod == 1) o.y->guncelle();
  if (mod == 0) o.y->bosta_isleri();
}

// Klasik Tk öğesi önce varsayılan yazı tipiyle kurulur, sonra -font'a geçer; TkDefaultFont'u tutan
// başka öğe yoksa yazı tipi her öğede yeniden açılıp bırakılır (fontconfig, öğe başına ~1 ms). tut ile
// varsayılanı kullanan gizli bir yazı yaşar: uygulamada başka bir öğenin onu tuttuğu durum.
void varsayilan_tut(Ortam& o, bool tut) {
  const bool var = o.y->cagir({"winfo", "exists", ".varsayilan_yazi"}).mantiksal();
  if (tut && !var) o.y->cagir({"label", ".varsayilan_yazi"});
  if (!tut && var) o.y->cagir({"destroy", ".varsayilan_yazi"});
}

const char* const MODLAR[] = {"update idletasks", "update", "update yok"};

// (a) İlk çizim: boş sayfaya 300 satırın gelişi, 300 kart. Arg: bitir'in modu, varsayılan yazı tutuluyor mu.
void BM_IlkCizim(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  const int mod = static_cast<int>(st.range(0));
  varsayilan_tut(o, st.range(1) != 0);
  int kurulan = 0, oge = 0, sutun = 0;
  for (auto _ : st) {
    st.PauseTiming();
    Kurulu k = sayfa_kur(o);
    auto ham = o.ham;
    const int once = k.sayfa->kart_kurulumu();
    st.ResumeTiming();
    k.sayfa->satirlari_uygula(std::move(ham));
    bitir(o, mod);
    st.PauseTiming();
    kurulan = k.sayfa->kart_kurulumu() - once;
    oge = ogeler(k.sayfa->kart_ici()) - 1;
    sutun = k.sayfa->kart_sutunu();
    sayfa_sok(o, k);
    st.ResumeTiming();
  }
  varsayilan_tut(o, false);
  st.SetLabel(std::string(MODLAR[mod]) + (st.range(1) ? ", TkDefaultFont tutuluyor" : "") + ", " +
              std::to_string(kurulan) + " kart kuruldu, " + std::to_string(oge) + " öğe, " + std::to_string(sutun) +
              " sütun");
}
BENCHMARK(BM_IlkCizim)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({0, 1})->Args({2, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(10);

// Tuş ölçümleri ve yeniden yükleme için tek, 300 satırı çizilmiş sayfa.
Kurulu& dolu_sayfa() {
  static Kurulu k = [] {
    Ortam& o = ortam();
    Kurulu r = sayfa_kur(o);
    r.sayfa->satirlari_uygula(o.ham);
    o.y->guncelle();
    return r;
  }();
  return k;
}

void ara(Kurulu& k, const std::string& metin) {
  k.sayfa->arama().komut("delete", {0, "end"});
  if (!metin.empty()) k.sayfa->arama().komut("insert", {0, Obj(metin)});
}

// Kartların yarısına yakınını bırakan tek harf (ya da ikinci harf): ("", q) ya da (ilk harf, q).
std::pair<std::string, std::string> yari_birakan(const std::vector<orders::SiparisSatiri>& satirlar) {
  auto say = [&](const std::string& q) {
    int n = 0;
    for (const auto& s : satirlar) n += orders::satir_uyar(s, q, {});
    return n;
  };
  const int yari = static_cast<int>(satirlar.size()) / 2;
  const std::string harfler = "abcdefghijklmnoprstuvyz0123456789";
  std::pair<std::string, std::string> en{"", "a"};
  int fark = 1 << 30;
  auto dene = [&](const std::string& once, const std::string& q) {
    const int d = std::abs(say(q) - yari);
    if (d < fark) {
      fark = d;
      en = {once, q};
    }
  };
  for (char c : harfler) dene("", std::string(1, c));
  if (fark > yari / 5)
    for (char a : harfler)
      if (say(std::string(1, a)) > yari * 3 / 2)
        for (char b : harfler) dene(std::string(1, a), std::string{a, b});
  return en;
}

// (b) Arama kutusunda bir tuş: Arg 0 daraltan (harf eklenir), 1 genişleten (son harf silinir); ikinci Arg
// varsayılan yazı tutuluyor mu.
void BM_AramaTusu(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  Kurulu& k = dolu_sayfa();
  const auto [genis, dar] = yari_birakan(k.sayfa->satirlar());
  const bool daralt = st.range(0) == 0;
  varsayilan_tut(o, st.range(1) != 0);
  int kurulan = 0, kart = 0;
  for (auto _ : st) {
    st.PauseTiming();
    ara(k, daralt ? genis : dar);
    o.y->guncelle();
    const int once = k.sayfa->kart_kurulumu();
    st.ResumeTiming();
    if (daralt)
      k.sayfa->arama().komut("insert", {"end", Obj(dar.substr(genis.size()))});
    else
      k.sayfa->arama().komut("delete", {Obj(static_cast<int>(dar.size()) - 1)});
    bitir(o, 0);
    st.PauseTiming();
    kurulan = k.sayfa->kart_kurulumu() - once;
    kart = static_cast<int>(k.sayfa->kart_sirasi().size());
    st.ResumeTiming();
  }
  ara(k, "");
  o.y->guncelle();
  varsayilan_tut(o, false);
  st.SetLabel("\"" + (daralt ? genis : dar) + "\" → \"" + (daralt ? dar : genis) + "\", " + std::to_string(kart) +
              " kart, " + std::to_string(kurulan) + " kart kuruldu" + (st.range(1) ? ", TkDefaultFont tutuluyor" : ""));
}
BENCHMARK(BM_AramaTusu)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(20);

// (c) Aynı satırlarla yeniden yükleme: hiçbir öğeye dokunulmaz.
void BM_AyniSatirlarlaYukleme(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  Kurulu& k = dolu_sayfa();
  const int oge_once = ogeler(k.sayfa->widget());
  const int uygulanan = k.sayfa->uygulanan_yukleme();
  for (auto _ : st) {
    st.PauseTiming();
    auto ham = o.ham;
    st.ResumeTiming();
    k.sayfa->satirlari_uygula(std::move(ham));
    bitir(o, 0);
  }
  st.SetLabel(std::to_string(ogeler(k.sayfa->widget()) - oge_once) + " öğe farkı, " +
              std::to_string(k.sayfa->uygulanan_yukleme() - uygulanan) + " uygulanan");
}
BENCHMARK(BM_AyniSatirlarlaYukleme)->Unit(benchmark::kMillisecond)->Iterations(50);

// (d) Taban: 300 kartın her biri için bir çerçeve ve 13 yazı, çıplak Tcl_EvalObjv ile; Arg 0 yalnızca
// kuruluş, 1 kuruluş, pack/grid ve "update idletasks".
void BM_TabanCerceveVeYazi(benchmark::State& st) {
  if (ekran_yok(st)) return;
  Ortam& o = ortam();
  auto& y = *o.y;
  const bool yerlestir = st.range(0) != 0;
  constexpr int KART = 300, YAZI = 13;
  auto ust = tk::Widget::olustur(y, "toplevel", tk::Widget::kok(y));
  ust.wm_geometry("1280x800+0+0");
  auto kap = tk::Widget::olustur(y, "frame", ust);
  kap.pack({{"-fill", "both"}, {"-expand", 1}});
  y.guncelle();
  Tcl_Interp* ip = y.ham();
  std::vector<Obj> kartlar, yazilar;
  for (int i = 0; i < KART; ++i) {
    kartlar.emplace_back(kap.yol() + ".k" + std::to_string(i));
    for (int j = 0; j < YAZI; ++j) yazilar.emplace_back(kap.yol() + ".k" + std::to_string(i) + ".y" + std::to_string(j));
  }
  const Obj frame("frame"), label("label"), text("-text"), metin("ÜCRET ALINDI"), bg("-bg"), renk("#FFFFFF"),
      pack("pack"), grid("grid"), row("-row"), column("-column"), fill("-fill"), x("x");
  std::vector<Obj> satir, sutun;
  for (int i = 0; i < KART; ++i) {
    satir.emplace_back(i / 7);
    sutun.emplace_back(i % 7);
  }
  auto cagir = [&](std::initializer_list<Tcl_Obj*> v) {
    std::vector<Tcl_Obj*> a(v);
    if (Tcl_EvalObjv(ip, static_cast<int>(a.size()), a.data(), TCL_EVAL_GLOBAL) != TCL_OK)
      st.SkipWithError(Tcl_GetStringResult(ip));
  };
  for (auto _ : st) {
    for (int i = 0; i < KART; ++i) {
      cagir({frame.get(), kartlar[i].get(), bg.get(), renk.get()});
      for (int j = 0; j < YAZI; ++j) {
        const Obj& w = yazilar[static_cast<std::size_t>(i * YAZI + j)];
        cagir({label.get(), w.get(), text.get(), metin.get(), bg.get(), renk.get()});
        if (yerlestir) cagir({pack.get(), w.get(), fill.get(), x.get()});
      }
      if (yerlestir) cagir({grid.get(), kartlar[i].get(), row.get(), satir[i].get(), column.get(), sutun[i].get()});
    }
    if (yerlestir) y.bosta_isleri();
    st.PauseTiming();
    for (const auto& c : kap.winfo_children()) c.destroy();
    y.guncelle();
    st.ResumeTiming();
  }
  ust.destroy();
  y.guncelle();
  st.SetLabel(std::string(yerlestir ? "kuruluş, pack/grid, update idletasks" : "yalnızca kuruluş") + ", " +
              std::to_string(KART * (YAZI + 1)) + " öğe");
}
BENCHMARK(BM_TabanCerceveVeYazi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
