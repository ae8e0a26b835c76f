// Pencere takımı gerçek Tk üzerinde: ikincil pencerenin Escape'i ve perdesi, kart yığını, sayfa
// kısayolları, seçim kutusu, tablo biçemi ve tekerlek, düğme tonları, ipucu, kart havuzu, şekiller.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sahte.h"
#include "platform/sistem.h"
#include "platform/x11.h"
#include "tk/degisken.h"
#include "destek/gui_test.h"
#include "ui/diyalog_iskeleti.h"
#include "ui/ekran.h"
#include "ui/hizmetler.h"
#include "ui/ileti_kutusu.h"
#include "ui/ipucu.h"
#include "ui/kart.h"
#include "ui/kart_havuzu.h"
#include "ui/kaydirmali_govde.h"
#include "ui/metin_sigdir.h"
#include "ui/pencere.h"
#include "ui/sanal_liste.h"
#include "ui/sayfa.h"
#include "ui/secim_kutusu.h"
#include "ui/sekiller.h"
#include "ui/tema.h"

namespace morvadelin::ui::test {
namespace {

using tk::Obj;

// Sayfa yöneticisinin yerine geçen küçük uygulama: öndeki sayfa elle seçilir.
struct DenemeUygulama : Uygulama {
  using Uygulama::Uygulama;
  // Empty until a test assigns it. Writing a page id here is all it takes to move a page to the
  // front, because ae_sayfa_simdi just returns this value and no widget has to be raised.
  std::optional<std::string> simdi;
  // Requested page ids in call order, repeats kept, so a test can tell two requests for one page
  // from a single one.
  std::vector<std::string> gosterilen;
  // Counts closures whichever way they happen: the page tests reach it both through destroy() and
  // through a plain Tcl destroy of the page's frame.
  int kapanan = 0;
  std::optional<std::string> ae_sayfa_simdi() const override { return simdi; }
  void ae_goster(const std::string& a) override { gosterilen.push_back(a); }
  void ae_sayfa_kapandi(Sayfa&) override { ++kapanan; }
};

// Base fixture for the window kit. The interpreter, the fake desktop and the list of collected
// errors come from GuiTest; this class adds an application object built on that interpreter, plus
// shorthands for Tcl calls and generated keys.
class KitTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The base SetUp can return without an interpreter. Building the application would then
    // dereference null, so uyg stays empty as well.
    if (!y) return;
    uyg = std::make_unique<DenemeUygulama>(*y);
  }
  void TearDown() override {
    // Hizmetler uygulamadan, uygulama yorumlayıcıdan önce gider.
    ortam().geri_al();
    uyg.reset();
    GuiTest::TearDown();
  }
  // Returns the result as text, so Tcl booleans are compared with "0" and "1" and an empty string
  // means no result. Numeric comparisons go through y->cagir and tamsayi instead.
  std::string cagir(std::initializer_list<Obj> k) { return y->cagir(k).metin(); }
  // Odağı değiştirmeden: olay doğrudan pencereye üretilir.
  void tus(const std::string& yol, const std::string& dizi) {
    y->cagir({"event", "generate", yol, Obj(dizi)});
  }
  // Klavye olayı odaktaki pencereye gider: önce ana pencere odağı zorla alır.
  void kok_tus(const std::string& dizi) {
    // Focus is forced only when Tk reports none. A card or entry that already holds it keeps it,
    // so the key travels the same path as it would for a user.
    if (y->cagir({"focus"}).metin().empty()) odakla(".");
    y->cagir({"event", "generate", ".", Obj(dizi)});
  }

  // Refers to the interpreter owned by the base class, which is why TearDown resets it before
  // calling GuiTest::TearDown.
  std::unique_ptr<DenemeUygulama> uyg;
};

// A plain secondary window is destroyed by Escape even when a WM_DELETE_WINDOW handler is set, and
// the handler is not run. Cards and dialogs built on the skeleton behave differently: there Escape
// goes to the close function, as later tests show.
TEST_F(KitTest, EscapeIkincilPencereyiKapanmaIsleyicisizYokEder) {
  auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  int isleyici = 0;
  p->protocol("WM_DELETE_WINDOW", [&] { ++isleyici; });
  auto giris = tk::Widget::olustur(*y, "entry", p->widget());
  giris.pack();
  // Focus sits in a child entry, not in the window itself, so Escape has to work from inside the
  // content.
  odakla(giris.yol());
  // The path is copied while the window lives, because the existence question afterwards can only
  // be asked by name.
  const std::string yol = p->yol();
  tus(giris.yol(), "<Escape>");
  olaylari_isle();
  EXPECT_EQ(cagir({"winfo", "exists", yol}), "0");
  EXPECT_EQ(isleyici, 0);
}

// Geçici pencereler kapanınca klavye önceki öğeye döner ve gerçek ok tuşu ona ulaşır: ayrı pencere
// (Escape), yöneticisiz balon (klavyeyi zorla alır, Escape), açılır menü (Escape) ve ileti kutusu
// (Enter). Pencere yöneticisi olmadan da: yönetici klavyeyi kimseye vermeyince tuşlar ölürdü.
class OdakDonusuTest : public KitTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter decides whether a window manager runs under the test, so the whole body executes
  // once without one and once with one.
  bool pencere_yoneticisi_gerekli() const override { return GetParam(); }
};

// A listbox that counts Down presses is the probe. Every case opens a transient window, closes it
// with a real key, and then the focus must name the list again and one more real Down must reach
// it. Checking the focus name alone would miss a keyboard that the X server has given to nobody.
TEST_P(OdakDonusuTest, GeciciPencereKapanincaKlavyeOncekiOgeyeDoner) {
  cagir({"wm", "geometry", ".", "600x400+0+0"});
  int asagi = 0;
  const tk::Widget liste = asagi_sayan_liste(tk::Widget::kok(*y), asagi);
  auto odakta = [&](const tk::Widget& w) { return odak_alana_dek(w); };
  ASSERT_TRUE(odakta(liste));
  auto ok_listeye_gider = [&] {
    // The count is taken just before the press, so presses from earlier cases cannot satisfy the
    // wait.
    const int once = asagi;
    return morvadelin::test::gercek_tus("Down") && bekle([&] { return asagi == once + 1; });
  };
  // Baseline: if keys do not reach the list before anything has been opened, the later failures
  // would say nothing about focus being returned.
  ASSERT_TRUE(ok_listeye_gider()) << "başta bile tuş listeye gitmiyor";

  IletiKutulari kutular(*y);
  const struct {
    const char* ad;
    // Returns void because the ASSERT macros leave their function with a bare return. A fatal
    // failure therefore ends only this lambda, and the loop below still runs its own checks for
    // the case.
    std::function<void()> ac_kapat;
  } durumlar[] = {
      {"ayrı pencere",
       [&] {
         auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
         auto giris = tk::Widget::olustur(*y, "entry", p->widget());
         giris.pack();
         ASSERT_TRUE(odakta(giris));
         ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
         ASSERT_TRUE(bekle([&] { return !p->var_mi(); }));
       }},
      {"yöneticisiz balon",
       [&] {
         // Ayar özeti gibi: çerçevesiz, klavyeyi zorla alır, Escape ile kapanır.
         const tk::Widget b = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
         // With overrideredirect the window manager ignores the window and will not hand it the
         // keyboard, so the balloon depends on the focus being forced.
         cagir({"wm", "overrideredirect", b.yol(), 1});
         cagir({"wm", "geometry", b.yol(), "200x120+50+50"});
         const tk::Widget secenekler = tk::Widget::olustur(*y, "listbox", b);
         secenekler.pack();
         // The widget handle is captured by value because the binding outlives this scope. Kes
         // stops further bindings from running on a window that has just been destroyed.
         y->bagla(b.yol(), "<Escape>", [b](const tk::Olay&) {
           b.destroy();
           return tk::Sonuc::Kes;
         });
         // Called before secenekler takes the focus, while the list is still the item to return
         // to.
         odagi_geri_ver(b);
         ASSERT_TRUE(odakta(secenekler));
         ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
         ASSERT_TRUE(bekle([&] { return !b.winfo_exists(); }));
       }},
      {"açılır menü",
       [&] {
         const tk::Widget m = tk::Widget::olustur(*y, "menu", tk::Widget::kok(*y), {{"-tearoff", 0}});
         m.komut("add", {"command", "-label", "Düzenle"});
         y->cagir({"tk_popup", m.yol(), 100, 100});
         // Both conditions are needed: a menu can be mapped before it has the focus, and an Escape
         // sent in between would go to the list.
         ASSERT_TRUE(bekle([&] { return m.winfo_ismapped() && cagir({"focus"}) == m.yol(); }));
         ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
         // Escape only unposts a menu, the widget itself survives. That is why the wait looks at
         // mapping instead of existence and the menu is destroyed by hand afterwards.
         ASSERT_TRUE(bekle([&] { return !m.winfo_ismapped(); }));
         m.destroy();
       }},
      {"ileti kutusu",
       [&] {
         // Kutu kendi döngüsünde beklerken Enter basılır.
         bool basildi = false;
         // A std::function so that it can schedule itself again by name. Capturing locals by
         // reference works because goster does not return until the box is answered, and the box
         // is answered only by the Enter sent from here.
         std::function<void()> yokla = [&] {
           const std::string k = morvadelin::test::acik_ileti_kutusu(*y);
           // The focus must be on something inside the box: its path has to begin with the box
           // path plus a dot, so focus on the box window itself does not count yet.
           const std::string f = cagir({"focus"});
           // Kutu ilk anlarında tuş almaz: Enter yanıt almaya başlayınca.
           if (k.empty() || f.rfind(k + ".", 0) != 0 || !soru_yanit_alir(*y, k))
             return void(y->after(20, yokla));
           basildi = morvadelin::test::gercek_tus("Return");
         };
         // Scheduled before goster, since that call blocks. The first look comes after 20 ms and
         // repeats every 20 ms until the box accepts an answer.
         y->after(20, yokla);
         EXPECT_EQ(kutular.goster({"Yazıcı seçilmemiş", "Fiş yazıcısı seçilmemiş.", "warning", "ok", "."}), "ok");
         ASSERT_TRUE(basildi);
       }},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    d.ac_kapat();
    EXPECT_TRUE(bekle([&] { return cagir({"focus"}) == liste.yol(); })) << "odak: " << cagir({"focus"});
    EXPECT_TRUE(ok_listeye_gider());
    // Sonraki durum listede başlasın.
    ASSERT_TRUE(odakta(liste));
  }
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// The empty prefix leaves just the fixture name. The generator turns false into Yoneticisiz and
// true into Yoneticiyle; googletest accepts only ASCII letters, digits and underscores here and
// needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(, OdakDonusuTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Yoneticiyle" : "Yoneticisiz"; });

// U+FFFF'in üstündeki harfli başlık pencere yöneticisine (_NET_WM_NAME) UTF-8 olarak gider: Tk'nin kendi
// yazdığı başlık orada boş görünürdü. Hem ilk eşlenişte hem sonradan verilen başlıkta.
TEST_F(KitTest, BaslikYoneticiyeUtf8Gider) {
  // The real X11 desktop replaces the fake one for this test, because the title has to be read
  // back from the server. The test keeps a share of the pointer for its own queries.
  std::shared_ptr<platform::Masaustu> x11(platform::x11_masaustu());
  ASSERT_TRUE(x11);
  ortam().masaustu(x11);
  auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  p->title("🛒 Sipariş Al");
  p->geometry("300x200+10+10");
  ASSERT_TRUE(bekle([&] { return cagir({"winfo", "ismapped", p->yol()}) == "1"; }));
  olaylari_isle();
  // The window number is looked up on each call, and a window that cannot be found yields "(yok)",
  // which keeps it distinct from a window whose title is empty.
  auto baslik = [&] {
    const auto b = x11->pencere_bilgisi(pencere_no(*y, p->yol()));
    return b ? b->baslik : std::string("(yok)");
  };
  EXPECT_EQ(baslik(), "🛒 Sipariş Al");
  // The window is already mapped now, so this covers the path for a changed title; the first check
  // covered a title set before mapping.
  p->title("📌 Not — Çağlayangil 🖨");
  olaylari_isle();
  EXPECT_EQ(baslik(), "📌 Not — Çağlayangil 🖨");
}

// Ekrandan uzun seçim listesi Tk menüsü değil, ekranın içinde kayan bir listedir: son kaleme klavyeyle
// ulaşılır, seçim değişkene ve menü kalemine gider. Dar kutuda uzun değer "…" ile
// kısalır, "▾" görünür kalır.
TEST_F(KitTest, UzunSecimListesiKayarKisaBaslikOkunuKorur) {
  // The screen is made 768 px high so the 49 entries cannot fit: they would need rows under 16 px
  // each.
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1366, 768}, platform::Dikdortgen{0, 0, 1366, 768}, true);
  // The main window starts at y 600 and is 500 px high, so it runs past the bottom of the 768 px
  // screen and the list cannot simply drop below the box.
  cagir({"wm", "geometry", ".", "600x500+0+600"});
  tk::Degisken v(*y, Obj("1"));
  std::vector<std::string> yerler;
  for (int i = 2; i <= 40; ++i) yerler.push_back(std::to_string(i));
  for (const char* o : {"Buzdolabı", "Kasa arkası", "Raf A", "Raf B", "Raf C", "Depo", "Vitrin", "Masa", "Kapı yanı"})
    yerler.emplace_back(o);
  auto s = Secim::olustur(tk::Widget::kok(*y), v, "1", yerler);
  s.widget().ayarla("-width", 10);
  s.widget().pack();
  ASSERT_TRUE(bekle([&] { return cagir({"winfo", "ismapped", s.widget().yol()}) == "1"; }));
  const std::string kutu = s.widget().yol();
  // Kullanıcı kutuya tıkladığında klavye programdadır: liste açılınca onu almalı.
  odakla(".");
  cagir({"event", "generate", kutu, "<ButtonPress-1>", "-x", 3, "-y", 3});
  olaylari_isle();
  const std::string liste = bul([&](const std::string& w) { return sinif(w) == "Listbox"; });
  ASSERT_FALSE(liste.empty());
  // The ordinary Tk menu stays unmapped: for an overlong selection the scrolling list takes its
  // place.
  EXPECT_EQ(cagir({"winfo", "ismapped", s.menu().yol()}), "0");
  EXPECT_EQ(ulasilamayanlar(cagir({"winfo", "toplevel", liste})), std::vector<std::string>{});
  // The default "1", the numbers 2 to 40 (39 entries) and the nine named places make 49 rows.
  EXPECT_EQ(y->cagir({liste, "size"}).tamsayi(), 49);
  EXPECT_EQ(cagir({"focus"}), liste);
  // Sixty presses exceed the 48 steps from first to last row, so the selection must stop at the
  // end without wrapping round.
  for (int i = 0; i < 60; ++i) tus(liste, "<Down>");
  tus(liste, "<Return>");
  olaylari_isle();
  EXPECT_EQ(v.metin(), "Kapı yanı");
  EXPECT_TRUE(bul([&](const std::string& w) { return sinif(w) == "Listbox"; }).empty());

  v.ata(Obj("Kasa arkası, ikinci çekmece, soğuk zincir kutusu"));
  olaylari_isle();
  const std::string baslik = cagir({kutu, "cget", "-text"});
  // Lengths are in bytes: the ellipsis and the arrow take three each in UTF-8 and the spaces three
  // more, so the last nine bytes are compared. A caption shorter than that would make substr throw
  // instead of failing the comparison.
  EXPECT_EQ(baslik.substr(baslik.size() - std::string("…   ▾").size()), "…   ▾") << baslik;

}

// Without a compositing manager the window opens unhidden. With one it starts hidden and must
// become visible again through perdeyi_kaldir.
TEST_F(KitTest, PerdeYalnizcaBilesikYoneticiyleVeGeriKalkar) {
  masaustu->bilesik = false;
  auto acik = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  EXPECT_FALSE(acik->tl_gizli());
  masaustu->bilesik = true;
  // Calls made for the first window are dropped, so front() below is the first call made for the
  // second. Its being "perdele" shows that hiding comes before any other desktop call.
  masaustu->cagrilar.clear();
  auto perdeli = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  EXPECT_TRUE(perdeli->tl_gizli());
  ASSERT_FALSE(masaustu->cagrilar.empty());
  EXPECT_EQ(masaustu->cagrilar.front().ad, "perdele");
  // Looks for a call of this name on this very window. With deger true the recorded value must be
  // true as well; with false the recorded value is ignored.
  auto cagrildi = [&](std::string_view ad, bool deger) {
    for (const auto& c : masaustu->cagrilar)
      if (c.ad == ad && c.pencere == perdeli->no() && (!deger || c.deger)) return true;
    return false;
  };
  // Perde pencere çizilince kalkar; 2 sn'lik güvenlik açılışından önce.
  EXPECT_TRUE(bekle([&] { return cagrildi("perdeyi_kaldir", false); }, 1500));
  EXPECT_FALSE(perdeli->tl_gizli());
  EXPECT_TRUE(cagrildi("koyu_baslik", true));
}

TEST_F(KitTest, KonumluPencereKonumunuTutanMonitordeKalir) {
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1600, 1000}, platform::Dikdortgen{0, 0, 1600, 960}, true);
  masaustu->monitor_ekle({1600, 0, 1600, 1000});
  // The second monitor spans x 1600 to 3200. A 640 px window at 2900 would end at 3540, so x is
  // pulled back to 3200 - 640 = 2560. Only the position changes, and the window does not jump to
  // the primary monitor.
  auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  p->geometry("640x480+2900+100");
  y->guncelle();
  // İkinci monitörün sağ kenarına sığacak kadar içeri, ama ikinci monitörde.
  EXPECT_EQ(p->geometry(), "640x480+2560+100");
  // Too large for the 1600x960 work area, so the size is cut to 1600 - 8 = 1592 and 960 - 40 =
  // 920. At x 10 the right edge would then be 1602, so x becomes 8; at y 10 the bottom is 930,
  // which fits and stays.
  p->geometry("2500x1200+10+10");
  y->guncelle();
  EXPECT_EQ(p->geometry(), "1592x920+8+10");
}

TEST_F(KitTest, CalismaAlaniNoktadanYaDaKayitliKonumdan) {
  // Monitor rectangles are given as position and size, while Alan holds left, top, right and
  // bottom: {1600, 30, 1600, 970} becomes {1600, 30, 3200, 1000}.
  masaustu->monitor_ekle({1600, 0, 1600, 1000}, platform::Dikdortgen{1600, 30, 1600, 970});
  EXPECT_EQ(calisma_alani(Nokta{1700, 50}), (Alan{1600, 30, 3200, 1000}));
  EXPECT_EQ(calisma_alani(Nokta{9000, 50}), (Alan{0, 0, 1600, 960}));  // hiçbir monitörde değil
  EXPECT_EQ(calisma_alani(), (Alan{0, 0, 1600, 960}));                  // uygulama yokken birincil
  ortam().ana_pencere(uyg.get());
  // In the first row y is 20, above the work area that starts at 30 but inside the monitor, so the
  // monitor is matched by its full rectangle and the work area is what comes back. Numbers stored
  // as text count too. In the third row ana_ekran_y is absent, so the widget_x and widget_y pair
  // is used. A coordinate that is not a number, or no saved position at all, leads to the primary
  // monitor.
  struct {
    core::Sozluk ayar;
    Alan beklenen;
  } ornekler[] = {
      {{{"ana_ekran_x", 1700}, {"ana_ekran_y", 20}}, {1600, 30, 3200, 1000}},
      {{{"ana_ekran_x", "1700"}, {"ana_ekran_y", "20"}}, {1600, 30, 3200, 1000}},
      {{{"ana_ekran_x", 10}, {"widget_x", 1800}, {"widget_y", 5}}, {1600, 30, 3200, 1000}},
      {{{"ana_ekran_x", "sol"}, {"ana_ekran_y", 5}}, {0, 0, 1600, 960}},
      {core::Sozluk::object(), {0, 0, 1600, 960}},
  };
  for (const auto& o : ornekler) {
    ortam().ayar_okuyucu([&] { return o.ayar; });
    EXPECT_EQ(calisma_alani(), o.beklenen) << o.ayar.dump();
  }
}

// The application keeps its cards as a stack whose last element is the top one. Removing a card
// from the middle must leave the top card on top and give it back both the grab and the focus.
TEST_F(KitTest, OrtadakiKartYokOluncaTutmaVeOdakUsttekine) {
  odakla(".");
  std::vector<std::shared_ptr<IcPencere>> kartlar;
  for (int i = 0; i < 3; ++i) {
    kartlar.push_back(IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}}));
    tk::Widget::olustur(*y, "entry", kartlar.back()->widget()).pack();
    kartlar.back()->grab_set();
  }
  y->guncelle();
  ASSERT_EQ(uyg->ic_pencereler.size(), 3u);
  const std::string ust = kartlar[2]->yol();
  EXPECT_EQ(cagir({"grab", "current"}), ust);
  // The state is disturbed on purpose: focus goes to the bottom card and the top one loses its
  // grab. Only the restoring step that follows the middle card's removal can make the checks below
  // hold.
  cagir({"focus", kartlar[0]->yol()});
  cagir({"grab", "release", ust});
  kartlar[1]->destroy();
  y->guncelle();
  ASSERT_EQ(uyg->ic_pencereler.size(), 2u);
  EXPECT_EQ(uyg->ic_pencereler.back(), kartlar[2]);
  EXPECT_TRUE(kartlar[2]->ustte_mi());
  EXPECT_EQ(cagir({"grab", "current"}), ust);
  EXPECT_EQ(cagir({"focus"}), ust);
  // Tcl'nin kendisi yok ettiğinde de yığından çıkar, gölgesi gider.
  const std::string golge = kartlar[2]->golge().yol();
  cagir({"destroy", ust});
  EXPECT_EQ(uyg->ic_pencereler.size(), 1u);
  EXPECT_EQ(cagir({"winfo", "exists", golge}), "0");
  // The middle card is already gone, so the grab passes to the oldest card, the only one left.
  EXPECT_EQ(cagir({"grab", "current"}), kartlar[0]->yol());
}

// Kipli bir iletişimin üstünde tutan bir kart ya da pencere kapanınca tutma iletişime döner: arkadaki
// pencereye gerçek bir tıklama (sunucudan gelen olay; Tk'nin tutması yalnızca onlara uygulanır)
// hiçbir şey yapmaz, iletişim açık kalır ve kendi düğmesi çalışır. Aradaki bir sahip bu arada yok
// edilmişse tutma ondan önceki yaşayana döner.
TEST_F(KitTest, TutmaKapananinOncekiSahibineDoner) {
  cagir({"wm", "geometry", ".", "800x600+0+0"});
  y->guncelle();
  int arka = 0;
  auto arka_dugme = tk::Widget::olustur(*y, "button", tk::Widget::kok(*y), {{"-text", Obj("Arka")}});
  arka_dugme.ayarla("-command", tk::Geri([&] { ++arka; }));
  arka_dugme.place({{"-x", 10}, {"-y", 10}});
  // Kart ana pencerenin ortasında; ayrı pencereler ana pencerenin sağında, üst üste binmeden.
  int siradaki_x = 900;
  // Returning the common Pencere type lets the table below mix cards and separate windows. Every
  // window opened here takes the grab, so the last one opened holds it.
  auto ac = [&](bool kart) -> std::shared_ptr<Pencere> {
    std::shared_ptr<Pencere> p;
    if (kart) {
      p = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
      p->geometry("300x200");
    } else {
      p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
      p->geometry("300x200+" + std::to_string(siradaki_x) + "+0");
      // Windows are 300 px wide, so a step of 320 leaves a 20 px gap: the first covers 900 to
      // 1200, the second 1220 to 1520. An overlap could send a real click to the wrong window.
      siradaki_x += 320;
    }
    y->guncelle();
    p->grab_set();
    return p;
  };
  // Gerçek tıklama: imleç öğenin ortasına gider ve basar (XTest).
  auto tikla = [&](const tk::Widget& w) {
    y->guncelle();
    const long long x = y->cagir({"winfo", "rootx", w.yol()}).tamsayi() + y->cagir({"winfo", "width", w.yol()}).tamsayi() / 2;
    const long long yy = y->cagir({"winfo", "rooty", w.yol()}).tamsayi() + y->cagir({"winfo", "height", w.yol()}).tamsayi() / 2;
    // The --sync option makes xdotool wait until the pointer has moved, so the click cannot land
    // at the old position. Coordinates are root coordinates of the middle of the widget.
    ASSERT_TRUE(platform::program_ciktisi(
        {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(yy), "click", "1"}, std::chrono::seconds(5)));
  };
  // The first four rows cover each pairing of card and window. In the last row two dialogs lie
  // under the top card and the nearer one is destroyed first, so the holder just before the card
  // no longer exists when the card closes.
  const struct {
    const char* ad;
    std::vector<bool> iletisimler;  // alttan üste; kart mı
    bool ust_kart;
    bool aradaki_once_gider;
  } durumlar[] = {
      {"pencere üstünde kart", {false}, true, false},
      {"kart üstünde pencere", {true}, false, false},
      {"pencere üstünde pencere", {false}, false, false},
      {"kart üstünde kart", {true}, true, false},
      {"aradaki pencere önce gider", {false, false}, true, true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    siradaki_x = 900;
    arka = 0;
    std::vector<std::shared_ptr<Pencere>> iletisimler;
    for (bool kart : d.iletisimler) iletisimler.push_back(ac(kart));
    int iletisim = 0;
    // The button goes into the bottom dialog, the one expected to hold the grab at the end in
    // every row, including the one where the dialog in between disappears.
    auto dugme = tk::Widget::olustur(*y, "button", iletisimler.front()->widget(), {{"-text", Obj("İletişim")}});
    dugme.ayarla("-command", tk::Geri([&] { ++iletisim; }));
    dugme.pack({{"-padx", 20}, {"-pady", 20}});
    auto ust = ac(d.ust_kart);
    ASSERT_EQ(cagir({"grab", "current"}), ust->yol());
    // Destroyed while the top card still holds the grab, so this closure alone does not decide who
    // gets it next.
    if (d.aradaki_once_gider) iletisimler.back()->destroy();
    ust->destroy();
    y->guncelle();
    EXPECT_EQ(cagir({"grab", "current"}), iletisimler.front()->yol());
    tikla(arka_dugme);
    tikla(dugme);
    // Olaylar sırayla gelir: iletişimin tıklaması işlendiyse arkadaki de işlenmiştir.
    EXPECT_TRUE(bekle([&] { return iletisim == 1; }));
    EXPECT_EQ(arka, 0) << "arkadaki pencere tutma varken tıklama aldı";
    EXPECT_TRUE(iletisimler.front()->var_mi());
    for (auto& p : iletisimler)
      if (p->var_mi()) p->destroy();
    y->guncelle();
  }
  // Son sahip de gidince tutma kimsede kalmaz, arkadaki pencere yine tıklanır.
  EXPECT_EQ(cagir({"grab", "current"}), "");
  tikla(arka_dugme);
  EXPECT_TRUE(bekle([&] { return arka == 1; }));
  // İmleç sonraki testlerin öğelerinin üstünde kalmasın.
  platform::program_ciktisi({"xdotool", "mousemove", "--sync", "1590", "990"}, std::chrono::seconds(5));
}

// Kaydırılabilir gövde: iç çerçeve tuvalin genişliğini izler, kaydırma bölgesi içeriğin tamamıdır;
// tekerlek yalnızca imleç pencerenin üstündeyken gövdeyi kaydırır.
TEST_F(KitTest, KaydirmaliGovdeGenisligiIzlerTekerlekleKayar) {
  auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  p->geometry("300x200+0+0");
  auto g = KaydirmaliGovde::olustur(*p, p->widget(), T::ZEMIN);
  g.widget().pack({{"-fill", "both"}, {"-expand", 1}});
  tk::Widget satir;
  for (int i = 0; i < 30; ++i) {
    // After the loop satir refers to the last label. Wheel events are generated on it, which shows
    // that scrolling works from over the content and not just over the canvas.
    satir = tk::Widget::olustur(*y, "label", g.ic(), {{"-text", Obj("Satır " + std::to_string(i))}});
    satir.pack({{"-fill", "x"}});
  }
  olaylari_isle();
  y->guncelle();
  auto genislik = [&](const tk::Widget& w) { return y->cagir({"winfo", "width", w.yol()}).tamsayi(); };
  EXPECT_EQ(genislik(g.ic()), genislik(g.tuval()));
  // A scroll region is the list left, top, right, bottom, so element 3 is the bottom edge and must
  // equal the height the inner frame asks for.
  const auto bolge = y->cagir({g.tuval().yol(), "cget", "-scrollregion"}).ogeler();
  ASSERT_EQ(bolge.size(), 4u);
  EXPECT_EQ(bolge[3].tamsayi(), y->cagir({"winfo", "reqheight", g.ic().yol()}).tamsayi());
  auto ust = [&] { return y->cagir({g.tuval().yol(), "yview"}).ogeler()[0].ondalik(); };
  auto teker = [&] {
    // A delta of -240 is two wheel notches downwards.
    y->cagir({"event", "generate", satir.yol(), "<MouseWheel>", "-delta", -240});
    y->guncelle();
  };
  teker();
  EXPECT_DOUBLE_EQ(ust(), 0.0);  // imleç pencereye girmedi
  // A generated Enter on the window stands for the pointer coming in; the same wheel event that
  // did nothing before must now scroll.
  y->cagir({"event", "generate", p->yol(), "<Enter>"});
  teker();
  EXPECT_GT(ust(), 0.0);
  p->geometry("420x200");
  olaylari_isle();
  y->guncelle();
  EXPECT_EQ(genislik(g.ic()), genislik(g.tuval()));
  // Equal widths alone would also hold if neither had changed. Passing 300 proves that the inner
  // frame grew along with the window.
  EXPECT_GT(genislik(g.ic()), 300);
  p->destroy();
}

// Sanal liste: boyları farklı 5000 satırın başı görünür, End son satırı tuvalin dibine
// oturtur, ölçülmemiş satırların arasında yukarı kayınca üstteki satır yalnızca adım kadar iner;
// pencere sayısı görünen alanla sınırlıdır; yeni sayım eski satırları bırakır.
TEST_F(KitTest, SanalListeHerSatiraUlasirPencereSayisiGorunenKadar) {
  auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  p->geometry("300x400+0+0");
  std::vector<std::string> dolan;
  // A row frame is reused for different indexes, so its old children have to go before it is
  // filled. The text has one, two or three lines depending on i % 3, which gives rows of unequal
  // height.
  auto l = SanalListe::olustur(p->widget(), T::ZEMIN, 20, [&](const tk::Widget& satir, std::size_t i) {
    for (const auto& c : satir.winfo_children()) c.destroy();
    std::string metin = "Satır " + std::to_string(i);
    for (std::size_t k = 0; k < i % 3; ++k) metin += "\nek satır";
    tk::Widget::olustur(*y, "label", satir, {{"-text", Obj(metin)}, {"-justify", "left"}}).pack({{"-anchor", "w"}});
    dolan.push_back(metin);
  });
  l->widget().pack({{"-fill", "both"}, {"-expand", 1}});
  // Connects the keys at window level; the End key below is generated on the window, not on the
  // list.
  l->tuslari_bagla(p->widget());
  l->say(5000);
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", l->tuval().yol()}).mantiksal(); }));
  y->guncelle();
  auto sayi = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
  const std::string tv = l->tuval().yol();
  // Satır görünür ve tuvalin görünen alanının içinde mi.
  auto icinde = [&](std::size_t i) {
    // A row that currently has no frame counts as not visible, so the helper can be asked about
    // any index. Otherwise the whole row, top and bottom edge, must lie within the canvas.
    y->guncelle();
    const auto s = l->satir(i);
    if (!s || !y->cagir({"winfo", "viewable", s->yol()}).mantiksal()) return false;
    return sayi("rooty", s->yol()) >= sayi("rooty", tv) &&
           sayi("rooty", s->yol()) + sayi("height", s->yol()) <= sayi("rooty", tv) + sayi("height", tv);
  };
  EXPECT_TRUE(icinde(0));
  // The limit depends on the 400 px window, not on the 5000 rows; the line after this one counts
  // the canvas children, so frames left behind outside the pool would show up too.
  EXPECT_LT(l->havuz(), 40u);
  EXPECT_LT(y->cagir({"winfo", "children", tv}).metinler().size(), 40u);

  odakla(p->yol());
  y->cagir({"event", "generate", p->yol(), "<Key-End>"});
  ASSERT_TRUE(icinde(4999));
  const auto son = *l->satir(4999);
  // One pixel of tolerance for rounding. The scrollbar must agree as well: the end of its visible
  // fraction has to be exactly 1.0.
  EXPECT_NEAR(sayi("rooty", son.yol()) + sayi("height", son.yol()), sayi("rooty", tv) + sayi("height", tv), 1);
  EXPECT_EQ(y->cagir({l->cubuk().yol(), "get"}).metinler().at(1), "1.0");

  // Ortaya atlayıp yukarı kayınca üstteki satır bir adım (görünen boyun onda biri) iner.
  l->kaydir({Obj("moveto"), Obj(0.37)});
  y->guncelle();
  std::optional<std::size_t> ust;
  // Finds the lowest index that has a frame now. Its screen position is the reference for the
  // steps below.
  for (std::size_t i = 0; i < 5000 && !ust; ++i)
    if (l->satir(i)) ust = i;
  ASSERT_TRUE(ust);
  const auto once = sayi("rooty", l->satir(*ust)->yol());
  for (int adim = 1; adim <= 3; ++adim) {
    y->cagir({"event", "generate", tv, "<MouseWheel>", "-delta", 120});
    y->guncelle();
    ASSERT_TRUE(l->satir(*ust));
    // Measured from the starting position so that errors would add up: with a canvas 400 px high
    // the row must be 40, 80 and 120 px lower. Correcting an estimated height above it must not
    // move it any further.
    EXPECT_NEAR(sayi("rooty", l->satir(*ust)->yol()) - once, adim * sayi("height", tv) / 10, 1) << adim;
  }

  l->say(3);
  y->guncelle();
  EXPECT_TRUE(icinde(2));
  // Indexes run from 0 to 2 after the new count, so index 3 must have no frame even though it had
  // an owner in the longer list.
  EXPECT_FALSE(l->satir(3));
  EXPECT_EQ(dolan.back().rfind("Satır ", 0), 0u);
  p->destroy();
}

// İletişim iskeleti, kartta ve ayrı pencerede: içerik istenen boya sığmayınca pencere içeriğin
// boyuna uzar, kısalınca istenen boya döner; ekrana da sığmayınca gövde kayar, düğmeler görünür
// kalır. Escape ve kapatma kutusu kapatma işlevine gider; pencere tutulur.
TEST_F(KitTest, IletisimIskeletiIcerigeUzarEscapeKapatmaIslevine) {
  cagir({"wm", "geometry", ".", "800x600+0+0"});
  y->guncelle();
  for (bool kart : {true, false}) {
    SCOPED_TRACE(kart ? "kart" : "ayrı pencere");
    std::shared_ptr<Pencere> p;
    if (kart)
      p = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
    else
      p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
    // Declared inside the loop, so each of the two forms starts from zero close calls.
    int kapat = 0;
    IskeletAyari ayar;
    ayar.baslik = "Deneme";
    ayar.genislik = 360;
    ayar.yukseklik = 200;
    ayar.serit = "Deneme";
    ayar.kapat = [&] { ++kapat; };
    auto d = DiyalogIskeleti::kur(p, ayar);
    // Düğmeler alt şeride, programın diyaloglarındaki gibi sağdan sola.
    auto tamam = T::btn(d.alt(), "Tamam", [] {}, "birincil");
    tamam.pack({{"-side", "right"}});
    T::btn(d.alt(), "Vazgeç", [] {}).pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
    std::vector<tk::Widget> satirlar;
    // Each label is two text lines high, so a handful of rows exceeds the requested 200 px. The
    // list is kept so that rows can also be taken away again.
    auto satir_ekle = [&](int n) {
      for (int i = 0; i < n; ++i) {
        satirlar.push_back(tk::Widget::olustur(*y, "label", d.govde(), {{"-text", Obj("satır")}, {"-height", 2}}));
        satirlar.back().pack({{"-anchor", "w"}});
      }
    };
    auto boy = [&] { return y->cagir({"winfo", "height", p->yol()}).tamsayi(); };
    auto oturdu = [&] {
      olaylari_isle();
      y->guncelle();
    };
    // Being inside the window is not enough: a button squeezed below the height it asks for is
    // treated as not visible.
    auto icinde = [&](const tk::Widget& w) {
      auto s = [&](const char* a, const std::string& yol) { return y->cagir({"winfo", a, yol}).tamsayi(); };
      return s("rooty", w.yol()) >= s("rooty", p->yol()) &&
             s("rooty", w.yol()) + s("height", w.yol()) <= s("rooty", p->yol()) + s("height", p->yol()) &&
             s("height", w.yol()) >= s("reqheight", w.yol());
    };
    satir_ekle(1);
    oturdu();
    EXPECT_EQ(boy(), 200);
    EXPECT_EQ(cagir({"grab", "current"}), p->yol());
    EXPECT_EQ(cagir({"winfo", "ismapped", d.kaydirma().cubuk().yol()}), "0");  // sığan içerikte çubuk yok
    satir_ekle(5);
    oturdu();
    const auto uzamis = boy();
    EXPECT_GT(uzamis, 200);
    EXPECT_TRUE(icinde(satirlar.back()));
    EXPECT_TRUE(icinde(tamam));
    // Takes the count back from six rows to one, the same content for which the height was 200 at
    // the start.
    for (int i = 0; i < 5; ++i) {
      satirlar.back().yok_et();
      satirlar.pop_back();
    }
    oturdu();
    EXPECT_EQ(boy(), 200);
    // Ekrandan uzun içerik: pencere sınırda durur, gövde kayar, düğmeler pencerede.
    satir_ekle(40);
    oturdu();
    // A card is limited by the main window, 600 - 40 = 560; a separate window by the 960 px high
    // work area.
    EXPECT_LE(boy(), kart ? 560 : 960);
    EXPECT_TRUE(icinde(tamam));
    EXPECT_EQ(cagir({"winfo", "ismapped", d.kaydirma().cubuk().yol()}), "1");
    d.kaydirma().goster(satirlar.back());
    oturdu();
    EXPECT_TRUE(cagir({"winfo", "ismapped", satirlar.back().yol()}) == "1");
    EXPECT_LT(y->cagir({"winfo", "rooty", satirlar.back().yol()}).tamsayi(),
              y->cagir({"winfo", "rooty", d.alt().yol()}).tamsayi());
    // Escape kapatma işlevine gider, pencere açık kalır.
    if (kart) {
      // A card has no window-level Escape of its own to press here, so the routine that serves the
      // top card is called directly; the separate window gets a key event on its focused content.
      EXPECT_EQ(kart_esc(*uyg), std::optional<tk::Sonuc>(tk::Sonuc::Kes));
    } else {
      odakla(satirlar.front().yol());
      tus(satirlar.front().yol(), "<Escape>");
    }
    olaylari_isle();
    EXPECT_EQ(kapat, 1);
    // Calling the close function does not destroy anything by itself. The function decides, which
    // lets a dialog ask before it closes.
    EXPECT_TRUE(p->var_mi());
    p->destroy();
  }
}

// Tek satırlık uzun ad etiketin genişliğine "…" ile sığar, ön ek olduğu gibi kalır; yer açılınca
// tam metin geri gelir.
TEST_F(KitTest, EtiketeSigdirGenisligiIzler) {
  auto kutu = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-width", 160}, {"-height", 30}});
  // place with a fixed width keeps the frame at 160 px whatever the label asks for, so the label
  // really has to shorten its text.
  kutu.place({{"-x", 0}, {"-y", 0}, {"-width", 160}});
  auto e = tk::Widget::olustur(*y, "label", kutu, {{"-font", T::f(9, true).tcl(*y)}, {"-padx", 4}});
  e.pack({{"-fill", "x"}});
  const std::string ad = "Eczacı Ayşe Yılmaz Uzunsoyadlıoğulları";
  etikete_sigdir(e, ad, "Ad:  ");
  olaylari_isle();
  y->guncelle();
  const std::string kisa = y->cagir({e.yol(), "cget", "-text"}).metin();
  EXPECT_EQ(kisa.rfind("Ad:  Eczacı", 0), 0u) << kisa;
  EXPECT_EQ(kisa.substr(kisa.size() - std::string("…").size()), "…") << kisa;
  // The requested width includes the font and the 4 px padding, so this compares what the
  // shortened text truly needs with the space it got.
  EXPECT_LE(y->cagir({"winfo", "reqwidth", e.yol()}).tamsayi(), y->cagir({"winfo", "width", e.yol()}).tamsayi());
  kutu.place({{"-x", 0}, {"-y", 0}, {"-width", 600}});
  olaylari_isle();
  y->guncelle();
  // The full name has to be remembered outside the label, since the displayed text had already
  // lost its end.
  EXPECT_EQ(y->cagir({e.yol(), "cget", "-text"}).metin(), "Ad:  " + ad);
}

TEST_F(KitTest, KartBoyutuVeYerlesimi) {
  cagir({"wm", "geometry", ".", "1280x760+0+0"});
  y->guncelle();
  auto k = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
  EXPECT_EQ(k->geometry(), "420x300");
  EXPECT_EQ(k->title(), "");
  // Rejected whole: a capital X, a leading equals sign, plain words and a missing width. The call
  // answers with an empty string and the size set before remains.
  for (const char* kotu : {"640X480", "=640x480", "boyut", "x480"}) EXPECT_EQ(k->geometry(kotu), "") << kotu;
  EXPECT_EQ(k->geometry(), "420x300");
  // The position part is accepted but dropped, because the card is placed by the application:
  // geometry() returns the size only.
  EXPECT_EQ(k->geometry("640x480+100+50"), "");
  EXPECT_EQ(k->geometry(), "640x480");
  k->geometry("2000x1500");
  y->guncelle();
  // The drawn size is cut to 40 px less than the 1280x760 main window, giving 1240x720, while
  // geometry() keeps returning the size that was asked for.
  EXPECT_EQ(cagir({"winfo", "width", k->yol()}), "1240");
  EXPECT_EQ(cagir({"winfo", "height", k->yol()}), "720");
  EXPECT_EQ(k->geometry(), "2000x1500");
  k->geometry("100x80");
  y->guncelle();
  // There is no lower limit that would enlarge a small card.
  EXPECT_EQ(cagir({"winfo", "width", k->yol()}), "100");
  k->withdraw();
  EXPECT_EQ(k->state(), "withdrawn");
  EXPECT_EQ(cagir({"winfo", "ismapped", k->yol()}), "0");
  // A withdrawn card is unmapped but keeps its place on the stack.
  EXPECT_TRUE(k->ustte_mi());
  k->deiconify();
  y->guncelle();
  EXPECT_EQ(k->state(), "normal");
  // Calls that make sense only for a separate window answer with an empty string on a card, so the
  // same dialog code can run on either.
  EXPECT_EQ(k->resizable(false, false), "");
  EXPECT_EQ(k->attributes({Obj("-topmost"), Obj(1)}), "");
}

// kart_esc deals with the top card only. A close function is called and the card stays; without
// one the card is destroyed. With no card open the result is nullopt, which tells the caller that
// Escape was not used.
TEST_F(KitTest, EscapeUsttekiKartaGider) {
  auto alt = IcPencere::olustur(*uyg);
  auto ust = IcPencere::olustur(*uyg);
  int kapatma = 0;
  ust->protocol("WM_DELETE_WINDOW", [&] { ++kapatma; });
  ust->protocol("WM_DELETE_WINDOW", {});  // boş işlev öncekini silmez
  EXPECT_EQ(kart_esc(*uyg), tk::Sonuc::Kes);
  EXPECT_EQ(kapatma, 1);
  EXPECT_EQ(uyg->ic_pencereler.size(), 2u);
  ust->destroy();
  EXPECT_EQ(kart_esc(*uyg), tk::Sonuc::Kes);  // kapatma işlevi yok: yok edilir
  EXPECT_TRUE(uyg->ic_pencereler.empty());
  EXPECT_EQ(kart_esc(*uyg), std::nullopt);

  auto kendi = IcPencere::olustur(*uyg);
  int kendi_esc = 0;
  // A card with its own Escape binding is left alone: kart_esc returns Devam and does not run the
  // binding. The real key pressed next raises the counter to exactly 1.
  kendi->bind("<Escape>", [&](const tk::Olay&) {
    ++kendi_esc;
    return tk::Sonuc::Devam;
  });
  EXPECT_EQ(kart_esc(*uyg), tk::Sonuc::Devam);
  kok_tus("<Escape>");
  EXPECT_EQ(kendi_esc, 1);
  auto uzun = IcPencere::olustur(*uyg);
  // Only the spelling <Escape> marks the card as handling the key itself; the long form leaves
  // esc_bagli false.
  uzun->bind("<KeyPress-Escape>", [](const tk::Olay&) { return tk::Sonuc::Devam; });
  EXPECT_FALSE(uzun->esc_bagli());
  uzun->destroy();
  kendi->destroy();
}

TEST_F(KitTest, AltKartinKisayoluUstteKartVarkenSusar) {
  auto alt = IcPencere::olustur(*uyg);
  int alt_sayac = 0, ust_sayac = 0, baska = 0;
  // A binding that belongs to the main window, not to a card. It must run for each of the three
  // presses, so cards have to add their shortcuts next to it and remove only their own.
  y->bagla(".", "<Return>", [&](const tk::Olay&) {
    ++baska;
    return tk::Sonuc::Devam;
  });
  alt->bind("<Return>", [&](const tk::Olay&) {
    ++alt_sayac;
    return tk::Sonuc::Devam;
  });
  auto ust = IcPencere::olustur(*uyg);
  ust->bind("<Return>", [&](const tk::Olay&) {
    ++ust_sayac;
    return tk::Sonuc::Devam;
  });
  // Fare bağı kartın kendi çerçevesine gider.
  ust->bind("<ButtonRelease-1>", [](const tk::Olay&) { return tk::Sonuc::Devam; });
  // Return was moved to the main window and counts as a root binding, while the mouse binding does
  // not.
  EXPECT_EQ(ust->kok_baglari().size(), 1u);
  kok_tus("<Return>");
  EXPECT_EQ(alt_sayac, 0);
  EXPECT_EQ(ust_sayac, 1);
  ust->destroy();
  kok_tus("<Return>");
  EXPECT_EQ(alt_sayac, 1);
  EXPECT_EQ(ust_sayac, 1);
  alt->destroy();
  kok_tus("<Return>");
  EXPECT_EQ(baska, 3);
  // Kartların kökteki Enter bağı son kart gidince boşta sökülür.
  olaylari_isle();
  EXPECT_EQ(cagir({"bind", ".", "<Return>"}).find('\n'), std::string::npos);  // yalnızca öteki bağ
  // Yok edilmiş karta sonradan kısayol bağlamak ana pencerede sökülmeyecek bir bağ bırakmaz.
  const std::string once = cagir({"bind", ".", "<Return>"});
  // A Tcl command created for the refused binding would stay registered for the life of the
  // interpreter, and this count would reveal it.
  const size_t komutlar = y->canli_komut_sayisi();
  EXPECT_TRUE(alt->bind("<Return>", [&](const tk::Olay&) { return tk::Sonuc::Devam; }).bos());
  EXPECT_EQ(cagir({"bind", ".", "<Return>"}), once);
  EXPECT_EQ(y->canli_komut_sayisi(), komutlar);
  EXPECT_TRUE(alt->kok_baglari().empty());
}

TEST_F(KitTest, BaslikSeridiYalnizcaGerekince) {
  // The strip appears only when the title is not already shown. The second row matches despite
  // different case, spacing and an exclamation mark. An empty title, the title "Morvadelin
  // Kurulum" and a navy frame in the content also leave it out.
  struct Ornek {
    const char* baslik;
    std::string icerik;  // "etiket:<metin>", "lacivert", "grid", ""
    bool serit;
  } ornekler[] = {
      {"Kayıt Sil", "", true},
      {"Kayıt Sil", "etiket:  kayıt SIL!", false},
      {"Kayıt Sil", "etiket:Başka bir şey", true},
      {"Morvadelin Kurulum", "", false},
      {"", "", false},
      {"Kayıt Sil", "lacivert", false},
      {"Kayıt Sil", "grid", false},
  };
  for (const auto& o : ornekler) {
    auto k = IcPencere::olustur(*uyg);
    k->title(std::string(o.baslik));
    if (o.icerik.rfind("etiket:", 0) == 0) {
      auto cerceve = tk::Widget::olustur(*y, "frame", k->widget());
      cerceve.pack();
      // Seven is the length of the "etiket:" prefix; the rest is the label text. The label sits
      // one level down in a frame, so the search for an existing title has to look below the
      // direct children.
      tk::Widget::olustur(*y, "label", cerceve, {{"-text", Obj(o.icerik.substr(7))}}).pack();
    } else if (o.icerik == "lacivert") {
      tk::Widget::olustur(*y, "frame", k->widget(), {{"-bg", Obj("#0e1a2c")}}).pack();
    } else if (o.icerik == "grid") {
      // Tk refuses to pack into a container whose children are already managed by grid, so a
      // packed strip cannot be added to such a card.
      tk::Widget::olustur(*y, "label", k->widget(), {{"-text", Obj("içerik")}}).grid();
    }
    // Şerit kurulumdan sonraki zamanlayıcıda kurulur ya da kurulmaz: kendiliğinden olacak bir şey
    // kalmayınca bakılır.
    ardi_bitsin();
    // The strip is recognised by its traits: a packed child in navy holding a label whose text
    // equals the title.
    const auto cocuklar = y->cagir({"pack", "slaves", k->yol()}).metinler();
    bool var = false;
    for (const auto& c : cocuklar)
      for (const auto& e : y->cagir({"winfo", "children", c}).metinler())
        var = var || (y->cagir({"winfo", "class", e}).metin() == "Label" &&
                      y->cagir({e, "cget", "-text"}).metin() == o.baslik && y->cagir({c, "cget", "-bg"}).metin() == T::NAVY);
    EXPECT_EQ(var, o.serit) << o.baslik << " / " << o.icerik;
    if (var) {
      // It must be first in packing order, which puts it above the content, and hold nothing but
      // the label.
      EXPECT_EQ(y->cagir({"winfo", "children", cocuklar.front()}).metinler().size(), 1u);
    }
    k->destroy();
  }
}

TEST_F(KitTest, IkiSayfaAyniTusSirasiVeKartVarkenSessizlik) {
  auto birinci = Sayfa::olustur(tk::Widget::kok(*y), *uyg, "aski", "Askıdakiler");
  auto ikinci = Sayfa::olustur(tk::Widget::kok(*y), *uyg, "siparis", "Siparişler");
  std::vector<std::string> calisan;
  auto bag = birinci->bind("<Delete>", [&](const tk::Olay&) {
    calisan.push_back("aski");
    return tk::Sonuc::Devam;
  });
  ikinci->bind("<Delete>", [&](const tk::Olay&) {
    calisan.push_back("siparis");
    return tk::Sonuc::Devam;
  });
  // FocusIn is not a shortcut, so it is not moved to the main window and the root binding count
  // stays at one.
  birinci->bind("<FocusIn>", [](const tk::Olay&) { return tk::Sonuc::Devam; });
  ASSERT_EQ(birinci->kok_baglari().size(), 1u);
  EXPECT_EQ(birinci->kok_baglari()[0].first, "<Delete>");
  EXPECT_EQ(birinci->kok_baglari()[0].second.komut, bag.komut);
  EXPECT_EQ(bag.etiket, ".");

  // Both pages have bound Delete on the same main window. The id in simdi decides which of the two
  // handlers runs, and the other must stay silent.
  uyg->simdi = "aski";
  kok_tus("<Delete>");
  EXPECT_EQ(calisan, (std::vector<std::string>{"aski"}));
  {
    auto kart = IcPencere::olustur(*uyg);
    kok_tus("<Delete>");
    EXPECT_EQ(calisan.size(), 1u);  // kart açıkken sayfa kısayolu susar
    kart->destroy();
  }
  kok_tus("<Delete>");
  EXPECT_EQ(calisan.size(), 2u);

  birinci->destroy();
  EXPECT_EQ(uyg->kapanan, 1);
  uyg->simdi = "siparis";
  calisan.clear();
  // The first page's handler is gone, yet the second one still works: removing one page's binding
  // must not wipe the others on the same key.
  kok_tus("<Delete>");
  EXPECT_EQ(calisan, (std::vector<std::string>{"siparis"}));
  // Sayfanın çerçevesini Tcl yok etse de bağları sökülür.
  cagir({"destroy", ikinci->yol()});
  EXPECT_EQ(cagir({"bind", ".", "<Delete>"}), "");
  EXPECT_EQ(uyg->kapanan, 2);

  auto ucuncu = Sayfa::olustur(tk::Widget::kok(*y), *uyg, "rehber", "Rehber");
  EXPECT_EQ(ucuncu->title(), "Rehber");
  EXPECT_EQ(ucuncu->title("Ayarlar"), "Ayarlar");
  EXPECT_EQ(ucuncu->title(), "Ayarlar");
  ucuncu->lift();
  ucuncu->deiconify();
  ucuncu->kapat();
  // lift and deiconify both turn into a request to show this page, and kapat into a request for
  // "ana"; the page does not raise itself.
  EXPECT_EQ(uyg->gosterilen, (std::vector<std::string>{"rehber", "rehber", "ana"}));
}

TEST_F(KitTest, SecimKutusuBasligiVeIzi) {
  tk::Degisken dv(*y, Obj("Kasa"));
  // Traces that exist before the box is created are not its own, so all later counts are relative
  // to this one.
  size_t once = dv.iz_sayisi();
  {
    auto s = Secim::olustur(tk::Widget::kok(*y), dv, "Kasa", {"Dolap", "Buzdolabı"});
    EXPECT_EQ(s.widget().al("-text").metin(), "Kasa   ▾");
    EXPECT_EQ(s.widget().al("-bg").metin(), "#E4EAF2");
    EXPECT_EQ(s.menu().al("-bg").metin(), "#FFFFFF");
    dv.ata(Obj("Dolap"));
    EXPECT_EQ(s.widget().al("-text").metin(), "Dolap   ▾");
    dv.ata(Obj(""));
    EXPECT_EQ(s.widget().al("-text").metin(), "   ▾");
    // Entry 0 is the default "Kasa", 1 is "Dolap" and 2 is "Buzdolabı". Choosing from the menu
    // writes the variable, and the caption follows through the trace.
    s.menu().komut("invoke", {Obj(2)});
    EXPECT_EQ(dv.metin(), "Buzdolabı");
    EXPECT_EQ(s.widget().al("-text").metin(), "Buzdolabı   ▾");
    EXPECT_EQ(dv.iz_sayisi(), once + 1);
    // Destroying the widget must take the trace with it. Otherwise the write below would call code
    // that updates a caption which no longer exists.
    s.widget().yok_et();
  }
  EXPECT_EQ(dv.iz_sayisi(), once);
  EXPECT_NO_THROW(dv.ata(Obj("Kasa")));
  EXPECT_TRUE(hatalar.empty());

  // Colours are taken when the box is created, so the dark theme is set before a new one is built.
  ortam().tema("koyu");
  auto koyu = Secim::olustur(tk::Widget::kok(*y), dv, "Kasa");
  EXPECT_EQ(koyu.widget().al("-bg").metin(), "#24395A");
  EXPECT_EQ(koyu.menu().al("-bg").metin(), "#1D304D");
  EXPECT_EQ(koyu.menu().al("-activebackground").metin(), "#168FE5");
}

TEST_F(KitTest, TabloBicemiVeTekerlekSecimi) {
  EXPECT_EQ(T::tablo_stil(tk::Widget::kok(*y)), "VX.Treeview");
  EXPECT_EQ(cagir({"ttk::style", "lookup", "VX.Treeview", "-rowheight"}), "27");
  EXPECT_EQ(cagir({"ttk::style", "theme", "use"}), "clam");
  auto tv = tk::Widget::olustur(*y, "ttk::treeview", tk::Widget::kok(*y), {{"-style", Obj("VX.Treeview")}});
  tv.pack();
  T::tekerlek_secim(tv);
  auto teker = [&](int delta) {
    y->cagir({"event", "generate", tv.yol(), "<MouseWheel>", "-delta", Obj(delta)});
    return cagir({tv.yol(), "selection"});
  };
  EXPECT_EQ(teker(-120), "");  // boş tablo: bir şey olmaz
  for (int i = 1; i <= 5; ++i) y->cagir({tv.yol(), "insert", "", "end", "-id", Obj("s" + std::to_string(i))});
  y->cagir({tv.yol(), "insert", "s1", "end", "-id", "cocuk"});
  // With nothing selected either direction picks the first row, and the ends do not wrap. With
  // several rows selected the first one counts: from "s2 s5" down gives s3. A child row steps to
  // its neighbours in display order, s2 or s1. A delta of 0 counts as down, so s3 gives s4.
  struct {
    const char* secili;
    int delta;
    const char* beklenen;
  } ornekler[] = {{"", -120, "s1"},     {"", 120, "s1"},       {"s1", 120, "s1"}, {"s5", -120, "s5"},
                  {"s2 s5", -120, "s3"}, {"cocuk", -120, "s2"}, {"cocuk", 120, "s1"}, {"s3", 0, "s4"},
                  {"s3", 120, "s2"}};
  for (auto o : ornekler) {
    y->cagir({tv.yol(), "selection", "set", Obj(o.secili)});
    EXPECT_EQ(teker(o.delta), o.beklenen) << o.secili << " " << o.delta;
  }
  // The keyboard focus item moves with the selection, so arrow keys continue from the row the
  // wheel reached; s2 is the result of the last sample.
  EXPECT_EQ(cagir({tv.yol(), "focus"}), "s2");

  T::satir_renkleri(tv);
  EXPECT_EQ(cagir({tv.yol(), "tag", "configure", "sari", "-background"}), "#FDF3DC");
  // Row tags keep the colours they were given, so satir_renkleri has to be called again after a
  // theme change.
  ortam().tema("koyu");
  T::satir_renkleri(tv);
  EXPECT_EQ(cagir({tv.yol(), "tag", "configure", "sari", "-foreground"}), "#F5C451");
}

// Pencere denetiminin liste ölçüsü: tablo ve liste kutusu, içi boş da olsa, en az üç satırlık boyda
// olmalı; başlığı ya da tek satırı kalacak kadar ezilmiş liste bildirilir.
TEST_F(KitTest, EzilenListeUcSatirdanAzGosterir) {
  T::tablo_stil(tk::Widget::kok(*y));
  cagir({"wm", "geometry", ".", "400x600+0+0"});
  // Table rows are 27 px high, so three need 81 px besides the heading: 60 px cannot hold them,
  // 120 px can. Empty lists are judged by the same height, as the rows with satir 0 show.
  struct {
    const char* sinif;
    int boy;  // piksel
    int satir;
    bool sorunlu;
  } ornekler[] = {{"ttk::treeview", 60, 0, true},   {"ttk::treeview", 60, 5, true},  {"ttk::treeview", 120, 0, false},
                  {"ttk::treeview", 120, 5, false}, {"listbox", 40, 5, true},        {"listbox", 80, 0, false}};
  for (const auto& o : ornekler) {
    SCOPED_TRACE(std::string(o.sinif) + " " + std::to_string(o.boy) + " px, " + std::to_string(o.satir) + " satır");
    auto ust = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-width", 300}, {"-height", o.boy}});
    // Without this the frame would shrink or grow to fit the list, and the height under test would
    // be lost.
    cagir({"pack", "propagate", ust.yol(), 0});
    ust.pack();
    const bool tablo = std::string(o.sinif) == "ttk::treeview";
    tk::Secenekler sec;
    if (tablo) sec = {{"-style", Obj("VX.Treeview")}, {"-columns", Obj("a")}, {"-show", Obj("headings")}};
    auto l = tk::Widget::olustur(*y, o.sinif, ust, sec);
    if (tablo) y->cagir({l.yol(), "heading", "a", "-text", "Hasta"});
    for (int i = 0; i < o.satir; ++i)
      y->cagir(tablo ? std::vector<Obj>{Obj(l.yol()), Obj("insert"), Obj(""), Obj("end"), Obj("-values"), Obj("Ali")}
                     : std::vector<Obj>{Obj(l.yol()), Obj("insert"), Obj("end"), Obj("Ali")});
    l.pack({{"-fill", "both"}, {"-expand", 1}});
    ASSERT_TRUE(bekle([&] { return cagir({"winfo", "ismapped", l.yol()}) == "1"; }));
    y->guncelle();
    EXPECT_EQ(!kisa_listeler(".").empty(), o.sorunlu) << ::testing::PrintToString(kisa_listeler("."));
    ust.destroy();
  }
}

// Açılış Tk'nin kutularının biçemini ilk ekranın beklemesine bırakır (yazı ailesi çözülürken
// fontconfig kurulur); ondan önce açılan kutu da biçemi kendisi kurar. Tema değişince yeniden.
TEST_F(KitTest, KutuBicemiGerektigindeVeTemaDegisinceKurulur) {
  const auto kok = tk::Widget::kok(*y);
  auto secenek = [&] { return cagir({"ttk::style", "lookup", "TLabel", "-background"}); };
  // The false argument leaves the box styles out, as at program start. The colour read next
  // differs from the final one, which proves that the following call is what installs them.
  T::varsayilanlar(kok, false);
  const std::string once = secenek();
  T::kutu_bicemleri_yoksa(kok);
  const std::string acik = secenek();
  EXPECT_EQ(acik, T::ZEMIN);
  EXPECT_NE(once, acik);
  ortam().tema("koyu");
  T::kutu_bicemleri_yoksa(kok);
  EXPECT_NE(secenek(), acik);
  // T::ZEMIN itself changes with the theme, so the same name now stands for the dark value, and
  // the box style must have followed it.
  EXPECT_EQ(secenek(), T::ZEMIN);
}

TEST_F(KitTest, DugmeUstundeAcikBasiliykenKoyuTon) {
  // Puts the theme colours into Tk's option database; the plain button created near the end of
  // this test gets its colours from there.
  T::varsayilanlar(tk::Widget::kok(*y));
  auto b = T::btn(tk::Widget::kok(*y), "Kaydet", {}, "birincil");
  b.pack();
  y->guncelle();
  EXPECT_EQ(b.al("-bg").metin(), T::MAVI);
  EXPECT_EQ(b.al("-fg").metin(), "#FFFFFF");
  const std::string ustunde = T::koyult(T::MAVI, 0.94), basili = T::koyult(T::MAVI, T::BASILI);
  // X11'de etkin renk imleç üstündeyken görünür: orada basılı ton olmamalı.
  EXPECT_EQ(b.al("-activebackground").metin(), ustunde);
  tus(b.yol(), "<Enter>");
  EXPECT_EQ(b.al("-bg").metin(), ustunde);
  tus(b.yol(), "<ButtonPress-1>");
  EXPECT_EQ(b.al("-activebackground").metin(), basili);
  tus(b.yol(), "<ButtonRelease-1>");
  // On release the pointer is still over the button, so the active colour returns to the hover
  // tone, not to the base colour.
  EXPECT_EQ(b.al("-activebackground").metin(), ustunde);
  tus(b.yol(), "<Leave>");
  EXPECT_EQ(b.al("-bg").metin(), T::MAVI);

  // Komutunda kendini yeniden renklendiren (seçilen sekme) düğme bırakılınca yeni rengini korur.
  auto sekme = T::btn(tk::Widget::kok(*y), "Askıda", {}, "notr");
  // The widget is captured by value because the command lives as long as the button, longer than a
  // reference to this local would be valid for in general.
  sekme.ayarla("-command", tk::Geri([sekme] { sekme.ayarla({{"-bg", Obj("#1F6FEB")}, {"-activebackground", Obj("#1F6FEB")}}); }));
  sekme.pack();
  y->guncelle();
  // Tk runs a button's command on release only if the pointer entered and the press happened
  // there, so all three events are needed.
  tus(sekme.yol(), "<Enter>");
  tus(sekme.yol(), "<ButtonPress-1>");
  tus(sekme.yol(), "<ButtonRelease-1>");
  // Restoring the hover tone blindly after the release would overwrite the colour that the command
  // has just chosen.
  EXPECT_EQ(sekme.al("-activebackground").metin(), "#1F6FEB");

  auto notr = T::btn(tk::Widget::kok(*y), "Vazgeç");
  EXPECT_EQ(notr.al("-highlightthickness").metin(), "1");
  auto tanimsiz = T::btn(tk::Widget::kok(*y), "?", {}, "yok_boyle");
  // An unknown kind falls back to grey without an error, whereas passing a colour among the extra
  // options is refused with an exception, because the colour belongs to the kind.
  EXPECT_EQ(tanimsiz.al("-bg").metin(), T::GRI);
  EXPECT_THROW(T::btn(tk::Widget::kok(*y), "x", {}, "notr", 9, {{"-bg", Obj("#000000")}}), std::invalid_argument);

  // Seçenek veritabanından renklenen düz düğme de basılıyken koyulaşır.
  auto duz = tk::Widget::olustur(*y, "button", tk::Widget::kok(*y), {{"-text", Obj("Süz")}});
  duz.pack();
  y->guncelle();
  EXPECT_EQ(duz.al("-bg").metin(), T::PANEL);
  tus(duz.yol(), "<ButtonPress-1>");
  EXPECT_EQ(duz.al("-activebackground").metin(), T::koyult(T::PANEL, T::BASILI));
  tus(duz.yol(), "<ButtonRelease-1>");
  EXPECT_EQ(duz.al("-activebackground").metin(), T::koyult(T::PANEL, 0.94));

  tk::Degisken dv(*y, Obj(""));
  auto g = T::giris(tk::Widget::kok(*y), &dv, 30);
  EXPECT_EQ(g.al("-width").metin(), "30");
  EXPECT_EQ(g.al("-highlightcolor").metin(), T::MAVI);
}

TEST_F(KitTest, IpucuAcilirVeKapanir) {
  auto etiket = tk::Widget::olustur(*y, "label", tk::Widget::kok(*y), {{"-text", Obj("yazıcı")}});
  etiket.pack();
  int kendi = 0;
  // Bound before the tooltip is attached. It has to survive, so the tooltip must add its binding
  // and not replace this one.
  etiket.bagla("<Enter>", [&] { ++kendi; });
  int sorulan = 0;
  std::string metin;
  // The text comes from a function that is asked when the pointer enters, so a tip can show a
  // state that changes after it was attached.
  tooltip(etiket, std::function<std::string()>([&] {
            ++sorulan;
            return metin;
          }));
  y->guncelle();
  auto ipuclari = [&] {
    int n = 0;
    for (const auto& c : y->cagir({"winfo", "children", etiket.yol()}).metinler())
      if (y->cagir({"winfo", "class", c}).metin() == "Toplevel") ++n;
    return n;
  };
  tus(etiket.yol(), "<Enter>");
  EXPECT_EQ(ipuclari(), 0);  // boş metin pencere açmaz
  metin = "Yazıcı: Etiket\n60 x 40";
  tus(etiket.yol(), "<Enter>");
  tus(etiket.yol(), "<Enter>");
  EXPECT_EQ(ipuclari(), 1);
  // Three entries but two questions: the first got an empty text, the second opened the tip, and
  // the third found it open and did not ask again.
  EXPECT_EQ(sorulan, 2);
  EXPECT_EQ(kendi, 3);
  // İmleç öğenin üstünde değil: ilk denetimde kapanır.
  EXPECT_TRUE(bekle([&] { return ipuclari() == 0; }));
}

TEST_F(KitTest, EkranOrtaTekArtikliGenislik) {
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1365, 768}, std::nullopt, true);
  auto p = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  // Centred with whole numbers: (1365 - 400) / 2 = 482.5 becomes 482, and (768 - 300) / 2 = 234.
  ekran_orta(*p, 400, 300);
  y->guncelle();
  EXPECT_EQ(p->geometry(), "400x300+482+234");
  // The width is cut to 1365 - 8 = 1357. Centring the requested 2000 px would give a negative x,
  // so it stops at 0; centring the cut width would have given 4.
  ekran_orta(*p, 2000, 300);
  y->guncelle();
  EXPECT_EQ(p->geometry(), "1357x300+0+234");
}

TEST_F(KitTest, KartHavuzuYalnizcaDegiseniKurar) {
  auto kap = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y));
  // A card is identified by its key, and the text is a signature of its content: same key and same
  // signature give the same widget, a different signature a new one.
  KartHavuzu<int, std::string> havuz;
  int kurulan = 0;
  auto kur = [&] {
    ++kurulan;
    auto k = tk::Widget::olustur(*y, "frame", kap);
    tk::Widget::olustur(*y, "label", k);
    return k;
  };
  // Every refresh is a round between baslat and bitir. Cards asked for in the round are kept, and
  // bitir destroys those that nobody asked for.
  havuz.baslat();
  auto a = havuz.al(1, "x", kur);
  auto b = havuz.al(2, "y", kur);
  EXPECT_EQ(havuz.al(1, "x", kur).yol(), a.yol());
  havuz.bitir();
  EXPECT_EQ(kurulan, 2);
  EXPECT_TRUE(havuz.icinde_mi(a));
  // Membership holds for the card itself, not for widgets inside it.
  EXPECT_FALSE(havuz.icinde_mi(tk::Widget(*y, y->cagir({"winfo", "children", a.yol()}).metinler().at(0))));

  a.grid();
  // Hiding only takes the cards out of the layout. They stay alive, and the next round hands out
  // the same widget without building it again.
  havuz.gizle();
  EXPECT_EQ(cagir({"winfo", "manager", a.yol()}), "");
  havuz.baslat();
  EXPECT_EQ(havuz.al(1, "x", kur).yol(), a.yol());        // gizlenen yeniden kullanılır
  auto b2 = havuz.al(2, "z", kur);                         // imza değişti
  EXPECT_NE(b2.yol(), b.yol());
  EXPECT_EQ(cagir({"winfo", "exists", b.yol()}), "0");
  b2.yok_et();                                             // dışarıdan yok edilen
  // The pool notices that the stored widget no longer exists and builds a new one although key and
  // signature match.
  EXPECT_NE(havuz.al(2, "z", kur).yol(), b2.yol());
  havuz.bitir();
  // Two from the first round, one for the changed signature and one for the card destroyed from
  // outside.
  EXPECT_EQ(kurulan, 4);
  // A round without any request empties the pool and destroys its widgets; the extra bitir at the
  // end finds nothing to do.
  havuz.baslat();
  havuz.bitir();
  EXPECT_EQ(havuz.boyut(), 0u);
  EXPECT_EQ(cagir({"winfo", "exists", a.yol()}), "0");
  havuz.bitir();
}

TEST_F(KitTest, YumusakGorselOnbellegi) {
  int cizim = 0;
  auto ciz = [&](cairo_t* d, int k) {
    ++cizim;
    hap_ciz(d, k, 2, 3, 30, 15, "#1580D0");
  };
  auto a = yumusak_gorsel(*y, "hap", 32, 18, "#FFFFFF", ciz);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->genislik(), 32);
  EXPECT_EQ(a->yukseklik(), 18);
  // The same name, size and background return the stored image. A different drawing function and a
  // different last argument are ignored, so whoever changes a drawing has to change its name too.
  auto b = yumusak_gorsel(*y, "hap", 32, 18, "#FFFFFF", [](cairo_t*, int) {}, 2);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(a->ad(), b->ad());
  EXPECT_EQ(cizim, 1);
  // Ortadaki piksel hap renginde, köşe zemin renginde, kenar ara tonda.
  auto piksel = [&](int x, int yy) { return cagir({a->ad(), "get", Obj(x), Obj(yy)}); };
  // The colour #1580D0 in decimal: 15 is 21, 80 is 128 and D0 is 208.
  EXPECT_EQ(piksel(16, 9), "21 128 208");
  EXPECT_EQ(piksel(0, 0), "255 255 255");

  const size_t once = yumusak_onbellek_boyu();
  // A drawing that throws gives an empty result without passing the exception on, as does a
  // background that is not written as a hex colour. Neither may leave an entry in the cache.
  EXPECT_FALSE(yumusak_gorsel(*y, "bozuk", 8, 8, "#FFFFFF", [](cairo_t*, int) { throw std::runtime_error("x"); }));
  EXPECT_FALSE(yumusak_gorsel(*y, "renk", 8, 8, "white", ciz));
  EXPECT_EQ(yumusak_onbellek_boyu(), once);
  // Numbering starts at the current size and every name is new, so the cache ends up with exactly
  // 601 entries.
  for (size_t i = once; i < 601; ++i) yumusak_gorsel(*y, "d" + std::to_string(i), 2, 2, "#000000", [](cairo_t*, int) {});
  EXPECT_EQ(yumusak_onbellek_boyu(), 601u);
  // With 601 entries present the next new image empties the whole cache first, so only this one
  // remains. Old entries are not dropped one at a time.
  yumusak_gorsel(*y, "son", 2, 2, "#000000", [](cairo_t*, int) {});
  EXPECT_EQ(yumusak_onbellek_boyu(), 1u);
}

}  // namespace
}  // namespace morvadelin::ui::test
