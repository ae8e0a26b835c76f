/*
 * Builds the main page's widgets inside a given frame and fills them from reads that run on a
 * worker thread. Drawing first ensures the skeleton exists, then compares the database file's
 * stamp with the one last used and, if they differ or the caller insists, sends a read request.
 * The answer is posted back and written into the cards, data boxes, top-ten lists and activity
 * feed. One read is in flight at a time; requests made meanwhile merge into one that starts when
 * the current answer has been handled. Callbacks hold weak handles to the page and its frame
 * record, so late ones do nothing once their target is gone.
 */
#include "home/ana_sayfa.h"
#include "home/ana_sayfa_durumu.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/hatalar.h"
#include "core/saat.h"
#include "core/zaman.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/gorev_kurali.h"
#include "home/akis_kutusu.h"
#include "home/silik_logo.h"
#include "tk/foto.h"
#include "tk/sessiz.h"
#include "ui/metin_sigdir.h"
#include "ui/ikon.h"
#include "ui/kart.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;

using ui::cift;
using namespace ozet_olcu;

Widget yeni(tk::Yorumlayici& y, std::string_view sinif, const Widget& ust, const tk::Secenekler& s = {}) {
  return Widget::olustur(y, sinif, ust, s);
}

// Testlerin ve gözün bulabileceği adlı parçalar.
Widget adli(tk::Yorumlayici& y, std::string_view sinif, const Widget& ust, std::string_view ad,
            const tk::Secenekler& s = {}) {
  return Widget::olustur(y, sinif, ust, tk::Ad(ad), s);
}

using ui::yazi;

// Last write time of the database file, in nanoseconds since the file clock's epoch. It serves as
// a change marker to compare for equality, not as a calendar time. Any failure gives an empty
// value, which tazele treats as "cannot tell" and therefore reads again.
std::optional<std::int64_t> dosya_damgasi() {
  try {
    std::error_code e;
    const auto t = std::filesystem::last_write_time(core::yollar().DB_YOLU, e);
    if (e) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  } catch (...) {
    return std::nullopt;
  }
}

// Fallback for when the bugun hook is not set; callers take the hook's day first, so both the feed
// and the month name follow it.
std::chrono::year_month_day yerel_bugun() { return core::Zaman::simdi().takvim(); }

}  // namespace

// --- yer tutucu parçalar ---

tk::Widget AnaParcalar::arama_ciz(const tk::Widget& ara, const tk::Degisken& barkod) {
  // The entry is tied to barkod through -textvariable: each change to its text writes the
  // variable, and that write is what fires the rule iskelet_kur puts on it to hide or show the
  // hint.
  auto& y = ara.y();
  auto e = yeni(y, "entry", ara,
                {{"-textvariable", Obj(barkod.ad())},
                 {"-font", yazi(y, 15)},
                 {"-relief", "flat"},
                 {"-bg", Obj(Renk::P_NAVY2)},
                 {"-fg", Obj(Renk::P_BEYAZ)},
                 {"-insertbackground", Obj(Renk::P_BEYAZ)},
                 {"-highlightthickness", 1},
                 {"-highlightbackground", Obj(Renk::P_KENAR)},
                 {"-highlightcolor", Obj(Renk::P_MINT)}});
  e.pack({{"-fill", "x"}, {"-ipady", 8}, {"-padx", 2}});
  return e;
}

tk::Degisken AnaParcalar::barkod_degiskeni(tk::Yorumlayici& y) { return tk::Degisken(y, Obj("")); }

std::optional<tk::Widget> AnaParcalar::oyun_kur(const tk::Widget& ust, const KapsulOrtami& ortam) {
  return KapsulTahtasi::kur(ust, ortam)->cv();
}

// Empty unless the frame asked about is the one the page now holds, compared by widget path. The
// time is set in tazele when a read is requested, so it marks the start of the last refresh, not
// the arrival of its data.
std::optional<std::chrono::steady_clock::time_point> AnaSayfa::son_cizim(const tk::Widget& cerceve) const {
  if (!c_ || c_->cerceve.yol() != cerceve.yol()) return std::nullopt;
  return c_->son_cizim;
}

// --- çizim ---

void AnaSayfa::ciz(const tk::Widget& cerceve, bool zorla) {
  // A null record means the frame no longer exists; nothing is read then.
  if (const auto c = cerceve_kur(cerceve)) tazele(*c, zorla);
}

// Builds the skeleton without asking for data. The stamp stays empty after this, so the first
// later ciz reads even when it is not forced.
void AnaSayfa::kur(const tk::Widget& cerceve) { (void)cerceve_kur(cerceve); }

// Returns the record of this frame, creating it and its widgets on first use. Returns null when
// the widget is invalid, already destroyed, or Tcl raises an error during the check.
std::shared_ptr<AnaSayfa::Cerceve> AnaSayfa::cerceve_kur(const tk::Widget& cerceve) {
  try {
    if (!cerceve.gecerli() || !cerceve.winfo_exists()) return nullptr;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return nullptr;
  }
  // A different path means the page was rebuilt in a new frame. Replacing c_ drops the page's hold
  // on the old record, so callbacks that kept a weak pointer to it fail to lock or fail the
  // comparison with c_.
  if (!c_ || c_->cerceve.yol() != cerceve.yol()) {
    c_ = std::make_shared<Cerceve>();
    c_->cerceve = cerceve;
  }
  // A local owner: the record stays alive through the construction and for the caller, even if c_
  // is replaced in the meantime.
  const std::shared_ptr<Cerceve> c = c_;
  if (!c->ust_kuruldu) iskelet_kur(*c);
  return c;
}

// One image per background colour. Only a successful load is stored, so a failed one is tried
// again on the next call, while a found one is returned without loading.
std::optional<tk::Foto> AnaSayfa::silik_logo(const std::string& zemin) {
  if (auto it = silik_logolar_.find(zemin); it != silik_logolar_.end()) return it->second;
  auto img = ana_silik_logo(y_, zemin);
  if (img) silik_logolar_.emplace(zemin, *img);
  return img;
}

void AnaSayfa::isit() {
  silik_logo(Renk::P_NAVY);
  // Akış kutusu verisiyle, şifre denetiminden sonra kurulur: yazı tiplerinin ilk açılışı (yedek
  // yüzlerin sıralaması) denetim sürerken, ana iş parçacığı boştayken yapılır.
  for (const auto& t : AkisKutusu::yazi_tipleri()) (void)olcer_.olc("0", t);
  // Şifre denetlenirken ilk okumanın baştan kurduğu önbellekler (aylık sayımlar, ilk on listeleri,
  // akış) ve okuyucunun bağlantısı arkada hazırlanır: girişten sonraki okuma yalnızca değişenleri
  // okur, ana pencere verisiyle birlikte bir kez çizilir. Kişinin hakları henüz bilinmez: hepsi
  // hazırlanır, sonuç atılır.
  if (isindi_) return;
  // Set before the thread starts, so a failed start is not repeated by a later isit call. The logo
  // and font steps above run on each call.
  isindi_ = true;
  const auto gun = bugun ? bugun() : yerel_bugun();
  OkumaIstegi istek;
  istek.istatistik = true;
  istek.listeler = {"siparis", "aski"};
  istek.donem = lider_donem_;
  // Reading the feed is enough to warm it; the empty function returned means there is nothing to
  // do with the result on the main thread.
  istek.akis = [gun](data::Baglanti& con) -> std::function<void()> {
    (void)akis_oku(con, AkisHaklari{true, true, true}, gun);
    return {};
  };
  try {
    // The worker gets copies of the day and the connection hook and owns the request, so it never
    // touches the page object.
    core::arkada_calistir([istek = std::move(istek), b = baglan, gun] { (void)ana_oku(istek, b, gun); });
  } catch (const std::exception& e) {
    // Isınmadan da açılır: ilk okuma önbellekleri kendisi kurar.
    core::hata_yaz("ana_sayfa", "Ön okuma başlatılamadı", e);
  }
}

void AnaSayfa::ust_kur(const tk::Widget& sag) {
  const std::string N = Renk::P_NAVY;
  auto ust = yeni(y_, "frame", sag, {{"-bg", Obj(N)}});
  ust.pack({{"-fill", "x"}, {"-padx", 24}, {"-pady", cift(18, 10)}});
  yeni(y_, "label", ust,
       {{"-text", "ANA SAYFA"}, {"-bg", Obj(N)}, {"-fg", Obj(Renk::P_MINT)}, {"-font", yazi(y_, 18, {"bold"})}})
      .pack({{"-side", "left"}});
  auto kapi = canli_.zayif();
  const Widget serit = ui::yenile_dugmesi(
      h_.sayfalar.ust_cubuk(), ust,
      [kapi] {
        // The button can outlive the page object, so the page is reached through a weak handle.
        // The refresh is forced: it reads even if the file's stamp has not changed.
        auto k = kapi.lock();
        if (k && k->c_) k->ciz(k->c_->cerceve, true);
      },
      N);
  serit.pack({{"-side", "right"}});
}

tk::Widget AnaSayfa::bolum_basligi(const tk::Widget& parent, const std::string& metin) {
  return yeni(y_, "label", parent,
              {{"-text", Obj(metin)},
               {"-bg", Obj(Renk::P_NAVY)},
               {"-fg", Obj(ui::T::GRI_YAZI)},
               {"-font", yazi(y_, 9, {"bold"})}});
}

void AnaSayfa::iskelet_kur(Cerceve& c) {
  // Yarıda kalan kuruluş aynı çerçevede tekrarlanmasın diye bayrak önce konur.
  c.ust_kuruldu = true;
  const std::string N = Renk::P_NAVY;
  ust_kur(c.cerceve);
  const bool aski = h_.oturum.yetki_var("aski");
  // The feed needs any one of the three rights; which kinds of events it then shows is decided by
  // the rights passed in tazele.
  const bool akis = aski || h_.oturum.yetki_var("siparis") || h_.oturum.yetki_var("gorevler");
  auto ikili = yeni(y_, "frame", c.cerceve, {{"-bg", Obj(N)}});
  ikili.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 24}, {"-pady", cift(0, 20)}});
  c.ikili = ikili;
  c.sag_en_az = 0;
  y_.cagir({"grid", "rowconfigure", ikili.yol(), 0, "-weight", 1});
  // With the aski right the search area takes column 0 and the summary column 1; without it the
  // summary is alone in column 0. Both columns have weight 1 in the same uniform group, so they
  // start as equal halves.
  const int sag_sutun = aski ? 1 : 0;
  c.sag_sutun = sag_sutun;
  y_.cagir({"grid", "columnconfigure", ikili.yol(), sag_sutun, "-weight", 1, "-uniform", "ae_alt"});
  auto sag = yeni(y_, "frame", ikili, {{"-bg", Obj(N)}});
  sag.grid({{"-row", 0}, {"-column", sag_sutun}, {"-sticky", "nsew"}});
  c.alt = yeni(y_, "frame", sag, {{"-bg", Obj(N)}});
  c.alt.pack({{"-fill", "x"}});
  c.ozet_padx = 0;
  c.akis.reset();
  if (aski) {
    y_.cagir({"grid", "columnconfigure", ikili.yol(), 0, "-weight", 1, "-uniform", "ae_alt"});
    auto sol = adli(y_, "frame", ikili, "arama", {{"-bg", Obj(N)}});
    sol.grid({{"-row", 0}, {"-column", 0}, {"-sticky", "nsew"}, {"-padx", cift(0, 14)}});
    bolum_basligi(sol, "HASTA ARA  ·  ASKI KODU OKUT").pack({{"-anchor", "w"}, {"-padx", 2}, {"-pady", cift(0, 6)}});
    auto ara = yeni(y_, "frame", sol, {{"-bg", Obj(N)}});
    ara.pack({{"-fill", "both"}, {"-expand", 1}});
    // The entry is new for each frame but barkod_ belongs to the page, so text already typed
    // carries over to a rebuilt entry.
    entry_ = parcalar_->arama_ciz(ara, barkod_);
    {
      // Tk henüz eşlenmemiş kutuya verilen odağı kutunun görünürlük olayına dek erteler; o olay
      // sayfanın bütün öğelerininkinin ardından gelir (yüklü makinede saniyeler; arada okutulan
      // barkod ana pencereye düşer). Kutu eşlenince imleç yeniden istenir: o an odak hemen geçer.
      auto kapi = canli_.zayif();
      entry_->bagla("<Map>", [kapi](const tk::Olay&) {
        auto k = kapi.lock();
        if (k) k->arama_odakla();
        return tk::Sonuc::Devam;
      });
    }
    auto ipucu = yeni(y_, "label", ara,
                      {{"-bg", Obj(N)},
                       {"-fg", Obj(ui::T::ARAMA_IPUCU)},
                       {"-justify", "left"},
                       {"-anchor", "nw"},
                       {"-font", yazi(y_, 11)},
                       {"-text",
                        "Hasta ilacını sorduğunda soyadını yazın —\naskıdaki poşeti ve raf numarasını burada "
                        "görürsünüz.\n\nPoşetteki askı kodunu okutursanız doğrudan teslime geçer."}});
    // Dar sütunda satırlar sütunun genişliğinde kırılır: sağdan kesilmez.
    ipucu.bagla("<Configure>", [ipucu](const tk::Olay& e) {
      // Sayfa yıkılırken gelen olay.
      tk::sessiz_gec([&] {
        // The usable width is what remains after padding, border and focus ring on both sides: a
        // 300 px label with padding 1, border 1 and ring 0 wraps at 300 - 2 * 2 = 296. The floor
        // of 1 matters because Tk takes a wrap length of zero or less as "do not wrap".
        const long long kir = std::max<long long>(
            1, e.width - 2 * (ipucu.al("-padx").tamsayi() + ipucu.al("-borderwidth").tamsayi() +
                              ipucu.al("-highlightthickness").tamsayi()));
        // Set only on a real change: a new wrap length can alter the label's requested size and
        // bring another Configure event, so writing it each time could keep the layout busy.
        if (ipucu.al("-wraplength").tamsayi() != kir) ipucu.ayarla("-wraplength", Obj(kir));
      });
      return tk::Sonuc::Devam;
    });
    // The game is optional. If its setup throws, the error is logged, this stays empty, and the
    // search area is built without it.
    std::optional<Widget> oyun;
    try {
      auto kapi = canli_.zayif();
      KapsulOrtami ortam;
      ortam.ayar = &h_.ayarlar;
      ortam.zamanlama = &h_.zamanlama;
      ortam.sayfa_simdi = [&uyg = uyg_] { return uyg.ae_sayfa_simdi(); };
      ortam.arama_odakla = [kapi] {
        auto k = kapi.lock();
        if (k) k->arama_odakla();
      };
      oyun = parcalar_->oyun_kur(ara, ortam);
    } catch (const std::exception& e) {
      core::gunluk_yaz("oyun", "Kapsul Kosusu kurulamadi", e);
    } catch (...) {
      core::gunluk_yaz("oyun", "Kapsul Kosusu kurulamadi", core::hata_bilgisi(std::current_exception()));
    }
    std::optional<Widget> logo;
    // No image means no logo label; the rule below checks for that before packing.
    if (auto img = silik_logo(N)) {
      logo = yeni(y_, "label", ara, {{"-bg", Obj(N)}, {"-bd", 0}});
      logo->ayarla("-image", *img);
    }
    const tk::Degisken barkod = barkod_;
    // Holds copies of the widget handles and the variable, not the page. With text present, hint,
    // game and logo leave the layout to make room; when the text is emptied they come back.
    auto kural = [barkod, ipucu, oyun, logo] {
      // Sayfa yok edilirken gelen iz: yapılacak bir şey yok.
      tk::sessiz_gec([&] {
        // Emptying the field packs the parts again only if the hint is not on screen, so a
        // repeated write of an empty value leaves the layout alone.
        if (!barkod.metin().empty()) {
          ipucu.pack_forget();
          if (oyun) oyun->pack_forget();
          if (logo) logo->pack_forget();
        } else if (!ipucu.winfo_ismapped()) {
          // Pack order decides the layout: the hint takes the top, the game then claims the
          // bottom, and the logo, last and expanding, is centred in what is left. Changing the
          // order would give the logo its space before the game.
          ipucu.pack({{"-fill", "x"}, {"-padx", 4}, {"-pady", cift(14, 0)}});
          if (oyun) oyun->pack({{"-side", "bottom"}, {"-pady", cift(0, ui::ol(28))}});
          if (logo) logo->pack({{"-expand", 1}});
        }
      });
    };
    // The trace fires only on later writes, so the first run is made by hand. It does the initial
    // packing, or leaves the parts hidden if the field already holds text.
    kural();
    const int iz = barkod_.izle(kural);
    c.ipucu_iz = iz;
    // The variable outlives the label, so the trace is removed with it. Otherwise each rebuilt
    // frame would leave behind another rule acting on destroyed widgets.
    ipucu.bagla("<Destroy>", [barkod, iz, yol = ipucu.yol()](const tk::Olay& e) {
      if (e.W == yol) barkod.izleme_sil(iz);
      return tk::Sonuc::Devam;
    });
  }
  ozet_kur(c);
  {
    // Dar pencerede kartların yazıları yarım genişliğe sığmaz: kart sütunu gerekeni alır, arama daralır.
    std::weak_ptr<Cerceve> cz = c_;
    auto kapi = canli_.zayif();
    // The path check keeps out events that belong to another widget; both the frame record and the
    // page must still exist before the cards are refitted.
    ikili.bagla("<Configure>", [cz, kapi, yol = ikili.yol()](const tk::Olay& e) {
      auto cc = cz.lock();
      auto k = kapi.lock();
      if (cc && k && e.W == yol) k->ozet_sigdir(*cc);
      return tk::Sonuc::Devam;
    });
  }
  const bool lider = aski || h_.oturum.yetki_var("siparis");
  c.ilk_on.reset();
  if (akis || lider) {
    auto alt2 = yeni(y_, "frame", sag, {{"-bg", Obj(N)}});
    alt2.pack({{"-fill", "both"}, {"-expand", 1}});
    y_.cagir({"grid", "rowconfigure", alt2.yol(), 0, "-weight", 1});
    int sutun = 0;
    if (lider) {
      // Weights 2 and 3 in one uniform group split the width in that ratio: of 500 px the lists
      // get 200 and the feed 300. If just one of them is present it stands in column 0 and takes
      // the whole width.
      y_.cagir({"grid", "columnconfigure", alt2.yol(), 0, "-weight", 2, "-uniform", "ae_alt2"});
      auto sol2 = adli(y_, "frame", alt2, "liste", {{"-bg", Obj(N)}});
      sol2.grid({{"-row", 0}, {"-column", 0}, {"-sticky", "nsew"}, {"-padx", akis ? cift(0, 12) : Obj(0)}});
      ilk_on_kur(c, sol2);
      sutun = 1;
    }
    if (akis) {
      y_.cagir({"grid", "columnconfigure", alt2.yol(), sutun, "-weight", 3, "-uniform", "ae_alt2"});
      auto sg = yeni(y_, "frame", alt2, {{"-bg", Obj(N)}});
      sg.grid({{"-row", 0}, {"-column", sutun}, {"-sticky", "nsew"}});
      auto bas = yeni(y_, "frame", sg, {{"-bg", Obj(N)}, {"-height", ui::ol(26)}});
      bas.pack({{"-fill", "x"}, {"-pady", cift(0, 6)}});
      // With propagation off the heading frame keeps its own height instead of shrinking to the
      // label.
      y_.cagir({"pack", "propagate", bas.yol(), 0});
      bolum_basligi(bas, "SON " + std::to_string(AKIS_GUN) + " GÜN")
          .pack({{"-side", "left"}, {"-anchor", "s"}, {"-padx", 2}});
      // Created without events; they arrive later through akis_tazele. Its presence is also what
      // makes tazele ask for the feed.
      c.akis.emplace(adli(y_, "frame", sg, "akis", {{"-bg", Obj(N)}}));
      c.akis->kap().pack({{"-fill", "both"}, {"-expand", 1}});
    }
  }
  // An empty stamp matches nothing, so the next refresh reads data for the new widgets even if the
  // file is unchanged.
  c.damga.reset();
  auto kapi = canli_.zayif();
  h_.zamanlama.sonra(80, [kapi] {
    auto k = kapi.lock();
    if (k) k->arama_odakla();
  });
}

// --- kartlar ve kutular (çizimleri ozet_kartlari.cpp'de) ---

void AnaSayfa::ozet_kur(Cerceve& c) {
  const std::string N = Renk::P_NAVY;
  const int m = c.ozet_padx;
  c.kartlar.clear();
  auto satir = adli(y_, "frame", c.alt, "kartlar", {{"-bg", Obj(N)}});
  satir.pack({{"-fill", "x"}, {"-padx", m}, {"-pady", cift(0, 18)}});
  struct KartSatiri {
    const char *anahtar, *hak, *baslik, *ikon;
    std::function<void()> komut;
    std::string renk;
  };
  ui::SayfaHizmeti* s = &h_.sayfalar;
  const KartSatiri tablo[] = {
      {"aski", "aski", "ASKIDAKİLER", "kart_aski", [s] { s->sayfa_ac("aski"); }, Renk::P_R_ASKI},
      {"siparis", "siparis", "SİPARİŞLER", "kart_siparis", [s] { s->sayfa_ac("siparis"); }, Renk::P_R_SIPARIS},
      {"not", "gorevler", "NOTLAR", "kart_not", [s] { s->sayfa_ac("gorevler"); }, Renk::P_R_NOT},
      {"gorev", "gorevler", "GÖREVLER", "kart_gorev",
       [s] {
         ui::KurucuIstegi istek;
         istek.sekme = "gorev";
         s->sayfa_ac("gorevler", istek);
       },
       Renk::P_R_NOT},
  };
  // Counts the cards actually placed, not the table rows, so a card skipped for lack of rights
  // leaves no empty column. With only the gorevler right, NOTLAR is in column 0 and GÖREVLER in
  // column 1.
  int n = 0;
  for (const auto& t : tablo) {
    if (!h_.oturum.yetki_var(t.hak)) continue;
    y_.cagir({"grid", "columnconfigure", satir.yol(), n, "-weight", 1, "-uniform", "ae_kart"});
    auto k = ana_kart(satir, t.baslik, "", t.ikon, t.komut, t.renk, 0);
    k->cv.grid({{"-row", 0}, {"-column", n}, {"-sticky", "nsew"}, {"-padx", cift(n == 0 ? 0 : ARA, 0)}});
    c.kartlar.emplace_back(t.anahtar, k);
    ++n;
  }
  struct KutuSatiri {
    std::string hak, tur, baslik, renk;
  };
  std::vector<KutuSatiri> kutular;
  const std::pair<const char*, const char*> turler[] = {{"ay", "BU AY "}, {"yil", "SON 12 AY "}};
  // Both monthly boxes come before both yearly ones. A user with both rights gets four boxes, with
  // one right two, and with neither none.
  for (const auto& [tur, onek] : turler) {
    if (h_.oturum.yetki_var("aski")) kutular.push_back({"aski", tur, std::string(onek) + "ASKI", Renk::P_R_ASKI});
    if (h_.oturum.yetki_var("siparis"))
      kutular.push_back({"siparis", tur, std::string(onek) + "SİPARİŞ", Renk::P_R_SIPARIS});
  }
  c.veri_kutular.clear();
  // Leaving veri_kutular empty also tells tazele not to request the statistics.
  if (kutular.empty()) return;
  bolum_basligi(c.alt, "GENEL ASKI VERİLERİ").pack({{"-anchor", "w"}, {"-padx", m + 2}, {"-pady", cift(0, 6)}});
  auto veri = adli(y_, "frame", c.alt, "veriler", {{"-bg", Obj(N)}});
  veri.pack({{"-fill", "x"}, {"-padx", m}, {"-pady", cift(0, 20)}});
  for (size_t i = 0; i < kutular.size(); ++i) {
    const auto& t = kutular[i];
    y_.cagir({"grid", "columnconfigure", veri.yol(), static_cast<int>(i), "-weight", 1, "-uniform", "ae_veri"});
    // The yearly box starts with twelve zeros as placeholder series until geldi brings the real
    // one; the monthly box has no series.
    auto k = ana_veri_kutu(veri, t.baslik, 0, "", t.renk,
                           t.tur == "yil" ? std::vector<std::int64_t>(12, 0) : std::vector<std::int64_t>{});
    k->cv.grid({{"-row", 0}, {"-column", static_cast<int>(i)}, {"-sticky", "nsew"}, {"-padx", cift(i == 0 ? 0 : ARA, 0)}});
    // The pair of right and span is the key by which geldi picks the series and the way to sum it
    // up.
    c.veri_kutular.emplace_back(std::make_pair(t.hak, t.tur), k);
  }
}

// --- ilk on ---

void AnaSayfa::ilk_on_kur(Cerceve& c, const tk::Widget& parent) {
  // The sections follow the user's rights, and turler() later supplies the list names for each
  // read request.
  std::vector<IlkOnBolumu::Tanim> tanimlar;
  if (h_.oturum.yetki_var("siparis")) tanimlar.push_back({"siparis", "EN ÇOK SİPARİŞ EDİLEN İLAÇLAR", Renk::P_R_SIPARIS});
  if (h_.oturum.yetki_var("aski")) tanimlar.push_back({"aski", "EN ÇOK ASKI YAPILAN HASTALAR", Renk::P_R_ASKI});
  auto kapi = canli_.zayif();
  c.ilk_on = IlkOnBolumu::kur(y_, parent, tanimlar, sayac_, [kapi](const std::string& donem) {
    auto k = kapi.lock();
    if (k) k->lider_sec(donem);
  });
}

std::string AnaSayfa::lider_tuvali(const std::string& tur) const {
  return c_ && c_->ilk_on ? c_->ilk_on->tuval(tur) : std::string();
}

void AnaSayfa::lider_sec(const std::string& donem) {
  // Choosing the period already shown does nothing, so repeated clicks start no reads.
  if (donem == lider_donem_ || !c_ || !c_->ilk_on) return;
  lider_donem_ = donem;
  c_->ilk_on->basa_don();
  c_->ilk_on->boya(lider_donem_);
  // Asks for the lists alone: counts, statistics and feed do not depend on the period. The choice
  // is painted at once, before the answer comes.
  OkumaIstegi istek;
  istek.donem = lider_donem_;
  istek.listeler = c_->ilk_on->turler();
  oku(std::move(istek));
}

// --- yenileme ---

void AnaSayfa::tazele(Cerceve& c, bool zorla) {
  // The stamp is taken before the read. If the file is written while the read runs, the stored
  // stamp is already old and the next ciz reads again instead of missing the change.
  const std::optional<std::int64_t> d = damga ? damga() : dosya_damgasi();
  // An empty stamp never counts as unchanged, so a file whose time cannot be read is read on each
  // call.
  if (!zorla && d && d == c.damga) return;
  c.damga = d;
  c.son_cizim = std::chrono::steady_clock::now();
  OkumaIstegi istek;
  istek.sayilar = true;
  istek.istatistik = !c.veri_kutular.empty();
  istek.donem = lider_donem_;
  if (c.ilk_on) istek.listeler = c.ilk_on->turler();
  istek.sayim.yonetici = h_.oturum.yonetici_mi();
  istek.sayim.aktif_personel = h_.oturum.aktif_personel();
  // User rights, staff name and task marks are gathered now, on the calling thread, and travel
  // with the request; the worker does not go back to the session for them.
  if (gorev_isaretleri) istek.sayim.gorev_yapildi = gorev_isaretleri();
  if (c.akis) {
    // Akış olaylarını aynı bağlantıyla arka planda okur; kutuyu ana iş parçacığı kurar. Yanıt
    // geldiğinde sayfa yeniden kurulmuşsa eski çerçevenin olayları atılır.
    const AkisHaklari haklar{h_.oturum.yetki_var("aski"), h_.oturum.yetki_var("siparis"),
                             h_.oturum.yetki_var("gorevler")};
    const auto gun = bugun ? bugun() : yerel_bugun();
    auto kapi = canli_.zayif();
    std::weak_ptr<Cerceve> cz = c_;
    istek.akis = [haklar, gun, kapi, cz](data::Baglanti& con) -> std::function<void()> {
      // İmza da işçide: olaylar paylaşılır, ana iş parçacığı onları kopyalamaz.
      auto okuma = std::make_shared<AkisOkumasi>(akis_oku(con, haklar, gun));
      // Returned by the worker but called in geldi. It carries the shared result and compares the
      // record with c_, so events read for a replaced frame do not reach the new one.
      return [okuma, gun, kapi, cz] {
        auto k = kapi.lock();
        auto cc = cz.lock();
        if (k && cc && cc == k->c_) k->akis_tazele(*cc, *okuma, gun);
      };
    };
  }
  if (c.ilk_on) c.ilk_on->boya(lider_donem_);
  oku(std::move(istek));
}

void AnaSayfa::oku(OkumaIstegi istek) {
  // While a read runs, the first new request waits and later ones merge into it. Three refreshes
  // during one read thus lead to a single further read, not three.
  if (okuyor_) {
    if (bekleyen_)
      bekleyen_->katil(istek);
    else
      bekleyen_ = std::move(istek);
    return;
  }
  const auto gun = bugun ? bugun() : yerel_bugun();
  // İş parçacığı başlamazsa sayfa "okuyor" kalıp sonraki her isteği bekletmesin: sayfanın damgası
  // unutulur, sonraki vuruş yeniden dener.
  try {
    // The worker reaches the page only through the posted callback, which locks the weak handle
    // first; if the page is gone by then, the answer is dropped.
    core::arkada_calistir([kapi = canli_.zayif(), gonder = h_.zamanlama.gonderici(), istek = std::move(istek), b = baglan,
                           gun]() mutable {
      OkumaSonucu s = ana_oku(istek, b, gun);
      gonder([kapi, s = std::move(s)]() mutable {
        if (auto k = kapi.lock()) k->geldi(std::move(s));
      });
    });
  } catch (const std::exception& e) {
    core::hata_yaz("ana_sayfa", "Yenileme okuması başlatılamadı", e);
    if (c_) c_->damga.reset();
    return;
  }
  okuyor_ = true;
  // Counts reads that really started; merged requests and failed starts do not add to it.
  ++okuma_;
}

void AnaSayfa::geldi(OkumaSonucu s) {
  // Cleared before the guard below can run: with the flag still set, oku would put the waiting
  // request back in the queue instead of starting it.
  okuyor_ = false;
  // Yazım atsa da bekleyen istek okunur: yoksa dosya bir daha değişene dek sayfa eski kalırdı.
  struct Sonraki {
    // Its destructor runs when geldi ends, whether normally or by an exception, so the waiting
    // request starts after the current answer has been written.
    AnaSayfa& a;
    ~Sonraki() {
      if (!a.bekleyen_) return;
      OkumaIstegi sonraki = std::move(*a.bekleyen_);
      a.bekleyen_.reset();
      try {
        a.oku(std::move(sonraki));
      } catch (...) {
        // Yıkıcıdan hata çıkamaz: sayfanın damgası unutulur, sonraki vuruş yeniden okur.
        if (a.c_) a.c_->damga.reset();
      }
    }
  } sonraki{*this};
  // Kilitte kalan okuma: gösterilen onunla yazılır, ama sayfa tazelenmiş sayılmaz.
  if (!s.tamam && c_) c_->damga.reset();
  if (c_) {
    Cerceve& c = *c_;
    // Each part is written only if the answer contains it; after a change of period, for example,
    // the cards keep their numbers.
    if (s.sayilar) {
      for (auto& [anahtar, k] : c.kartlar) {
        const KartDegeri d = kart_degeri(anahtar, *s.sayilar);
        k->sayi_yaz(std::to_string(d.sayi), sayi_rengi(d.sayi));
        k->alt_yaz(d.alt);
      }
    }
    if (s.istatistik && !c.veri_kutular.empty()) {
      const auto gun = bugun ? bugun() : yerel_bugun();
      // Months count from 1 and the table from 0: March is 3, so index 2 is used.
      const std::string ay_adi(data::TR_AYLAR[static_cast<unsigned>(gun.month()) - 1]);
      for (const auto& [anahtar, k] : c.veri_kutular) {
        const auto& seri = anahtar.first == "aski" ? s.istatistik->aski : s.istatistik->siparis;
        const KartDegeri d = kutu_degeri(anahtar.second, seri, ay_adi);
        // The chart is redrawn only when its values or their count differ; the number and the text
        // below are written each time.
        if (anahtar.second == "yil" && !std::equal(k->seri.begin(), k->seri.end(), seri.begin(), seri.end())) {
          k->seri.assign(seri.begin(), seri.end());
          k->ciz();
        }
        k->sayi_yaz(binlik(d.sayi), sayi_rengi(d.sayi));
        k->alt_yaz(d.alt);
      }
    }
    // Sayılar ve yazılar değişti: kart sütununun gereken genişliği yeniden ölçülür (boşta, istekler güncellenince).
    if (s.sayilar || s.istatistik) {
      std::weak_ptr<Cerceve> cz = c_;
      auto kapi = canli_.zayif();
      // The frame may be replaced before the idle moment comes, so both handles are weak and
      // checked then.
      y_.after_idle([cz, kapi] {
        auto cc = cz.lock();
        auto k = kapi.lock();
        if (cc && k) k->ozet_sigdir(*cc);
      });
    }
    // Dönem yanıt beklerken değiştiyse eski dönemin listesi yazılmaz: sıradaki okuma getirir.
    if (s.donem == lider_donem_ && c.ilk_on)
      for (const auto& [tur, liste] : s.listeler) c.ilk_on->goster(tur, liste);
    if (s.akis && c.akis) s.akis();
  }
}

// --- akış ---

std::shared_ptr<AkisKutusu> AnaSayfa::akis_kutusu() const { return c_ && c_->akis ? c_->akis->kutu() : nullptr; }

void AnaSayfa::akis_tazele(Cerceve& c, const AkisOkumasi& okuma, std::chrono::year_month_day gun) {
  if (!c.akis) return;
  // The tools are handed over as a function, so goster can ask for them when it needs a box. The
  // day is the one used for the read, which keeps events and day headings in step if midnight
  // passes in between.
  c.akis->goster(okuma, gun, [this] {
    AkisAraclari a;
    a.olcer = &olcer_;
    // The feed box keeps its tools, and these hold plain pointers to the icon cache and olcer_, so
    // both must live at least as long as the box.
    ui::IkonOnbellegi* ikonlar = &h_.sayfalar.ust_cubuk().ikonlar;
    a.ikon = [ikonlar](const std::string& ad) { return ikonlar->ikon(ad); };
    a.tekerlek_isaretle = tekerlek_isaretle;
    return a;
  });
}

// --- imleç ---

void AnaSayfa::arama_odakla() {
  if (!entry_) return;
  try {
    if (!entry_->winfo_exists()) return;
    // Öndeki sayfa henüz yoksa iskelet ana sayfayla açılmak üzere görünmeden hazırlanıyordur: imleç
    // kutuya şimdiden verilir.
    if (const auto simdi = uyg_.ae_sayfa_simdi(); simdi && *simdi != "ana") return;
    // Ana pencerede açık bir kart (not, onay) varken yazı kartındır: imleç tarama kutusuna alınmaz.
    for (const auto& k : uyg_.ic_pencereler)
      if (k && k->var_mi()) return;
    // Kipli bir pencere (ileti kutusu) tutmayı tutuyorsa ya da klavye başka bir pencerede ise
    // imleç alınmaz: kutunun Enter'ı tarama kutusuna gider, kutu kapanmazdı.
    const std::string tutan = y_.cagir({"grab", "current"}).metin();
    // When a window holds the grab, focus is taken only if the entry lies below it in the path.
    // The added dot keeps names with a common start apart: .a covers .a.b but not .ab.
    if (!tutan.empty() && entry_->yol().rfind(tutan + ".", 0) != 0) return;
    const std::string odak = y_.cagir({"focus"}).metin();
    if (!odak.empty() && Widget(y_, odak).winfo_toplevel().yol() != Widget(y_, entry_->yol()).winfo_toplevel().yol())
      return;
    if (!odak.empty() && odak != entry_->yol()) {
      const auto sahibi = uyg_.ae_sayfasi(odak);
      const std::string sinif = Widget(y_, odak).winfo_class();
      const bool metin_kutusu =
          sinif == "Entry" || sinif == "TEntry" || sinif == "Text" || sinif == "TCombobox" || sinif == "Spinbox";
      // Someone typing in another text field of this page, or in one that belongs to no page,
      // keeps the cursor. A text field on a different page does not block it, since the main page
      // is in front, and neither does a button.
      if ((!sahibi || *sahibi == "ana") && metin_kutusu) return;
    }
    entry_->focus_set();
    // İmleç zaten sondaysa yeniden konmaz: icursor kutuyu her seferinde baştan çizdirir; girişten
    // sonraki odaklamalar ana pencerenin ilk çiziminin ardından bir boyama daha ekliyordu.
    if (entry_->komut("index", {"insert"}).metin() != entry_->komut("index", {"end"}).metin())
      entry_->komut("icursor", {"end"});
  } catch (...) {
    // Widgets can vanish between the checks and the calls; such an error is counted and goes no
    // further, because the callers are timers and event handlers.
    tk::sessiz_gecis_say();
    // İmleç yerinde kalır.
  }
}

}  // namespace morvadelin::home
