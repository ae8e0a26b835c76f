// Not ve görev düzenleyicileri ile açılır kutunun seçicileri gerçek Tk üzerinde, testin saatiyle:
// takvimden gün seçimi ve ay gezintisi, kutunun dışına gerçek (XTest) basışla kapanması ve tutmanın
// düzenleyiciye dönmesi, saat listesinin işareti ve kaydırması, Ctrl+Enter, hatırlatıldı işaretinin
// korunması, hızlı notun balonu, kilitli veritabanında iki düzenleyicinin hata kutusu, görev
// formunun ilk değerleri ve sakladıkları. İstenirse (MORVADELIN_TEST_CIKTI) iki temada görüntüler.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "platform/sahte.h"
#include "platform/x11.h"
#include "tasks/kurallar.h"
#include "tasks/secici.h"
#include "tasks/tasks_yardim.h"
#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/okutma_reddi.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::tasks {
namespace {

using tk::Obj;

// Drives the note and task editors in a real Tk interpreter and compares the widgets, the message
// boxes and the database rows that result. The fixture adds a fixed clock, a counting button on
// the page behind the editor, and helpers that find widgets by class, label or window title. A
// typical test opens an editor through d.g, waits for its grab, changes fields, presses a button
// and then reads the database. Popups are found as children of their entry field, and they must
// hand grab and focus back to the editor when they close. Some steps use generated Tk events,
// while those that depend on the grab use real XTest input.
class DuzenleyiciTest : public test::GorevGuiTest {
 protected:
  void SetUp() override {
    GorevGuiTest::SetUp();
    // The base set-up can end without an interpreter; the remaining steps all need one.
    if (!y) return;
    // Girdi testin kendi ekranına: ekran SetUp'ta başlar, fikstür kurulurken DISPLAY henüz onun değil.
    girdi = platform::x11_girdi();
    tema_kur("acik");
    d.h.sayfalar.ic = [this] { return ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen); };
    d.kur(y.get());
    // Today is 7 March 2025, 09:01. The default date, the calendar's mark for today and the
    // creation times checked below all follow from this clock.
    d.saat(2025, 3, 7, 9, 1);
    // Düzenleyicinin arkasındaki sayfa: kök pencerede sayan bir düğme.
    sayfa_dugmesi = cagir({"button", ".sayfa", "-text", "Sayfa", "-command", "incr ::sayfa_tik"});
    // The counter starts at a known "0", so tests can compare its text after a click.
    cagir({"set", "::sayfa_tik", "0"});
    cagir({"place", ".sayfa", "-x", "20", "-y", "20", "-width", "200", "-height", "100"});
    y->guncelle();
  }

  std::string cagir(std::initializer_list<Obj> k) { return y->cagir(k).metin(); }
  // An empty name counts as not existing, so the result of a failed lookup can be passed in
  // directly.
  bool var(const std::string& w) { return !w.empty() && y->cagir({"winfo", "exists", w}).mantiksal(); }
  // Returns the widgets of one Tk class below a parent. Callers index into this list, so a new
  // field in an editor changes which position means what.
  std::vector<std::string> sinifin(const std::string& ust, const std::string& s) {
    return hepsini_bul([&](const std::string& w) { return sinif(w) == s; }, ust);
  }
  // Başlığı verilen tek ikincil pencere.
  std::string pencere(const std::string& baslik) {
    // Pending events are handled first so that a window opened just before is in place when it is
    // searched for.
    olaylari_isle();
    return baslikli_pencere(baslik);
  }
  // Alanın altında açılan kutu (alanın çocuğu olan üst düzey pencere); görünene ve tutmayı alana dek.
  std::string kutu(const std::string& alan) {
    std::string k;
    bekle([&] {
      // The popup's path is not known in advance; it is recognised as the field's child of class
      // Toplevel. Waiting also for visibility, grab and focus keeps later events from arriving too
      // early. Child paths begin with the parent's path, so the prefix test accepts focus on the
      // popup or on something inside it.
      for (const auto& c : y->cagir({"winfo", "children", alan}).metinler())
        if (cagir({"winfo", "class", c}) == "Toplevel") k = c;
      return !k.empty() && y->cagir({"winfo", "viewable", k}).mantiksal() && cagir({"grab", "current"}) == k &&
             cagir({"focus"}).rfind(k, 0) == 0;
    });
    return k;
  }
  // Reads the variable linked to the entry, which is the value the editor itself works with.
  std::string degisken(const std::string& w) { return cagir({"set", cagir({w, "cget", "-textvariable"})}); }
  // Writes through the linked variable, without keystrokes, clicks or a focus change. Side effects
  // of a click, such as switching the reminder on, therefore do not happen here.
  void ata(const std::string& w, const std::string& deger) {
    y->cagir({"set", cagir({w, "cget", "-textvariable"}), deger});
  }
  void bas(const std::string& w) {
    // A fatal assertion in a helper leaves just the helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(var(w));
    // Invoke runs the button's command directly, so neither pointer position nor grab plays a
    // part.
    y->cagir({w, "invoke"});
    olaylari_isle();
  }
  // Generates press and release at a fixed point inside the widget. The update before it makes
  // sure that the widget has its final place.
  void sol_tik(const std::string& w) {
    y->guncelle();
    cagir({"event", "generate", w, "<ButtonPress-1>", "-x", "5", "-y", "5"});
    cagir({"event", "generate", w, "<ButtonRelease-1>", "-x", "5", "-y", "5"});
    olaylari_isle();
  }
  // Gerçek fare: imleç öğenin ortasına, XTest ile basılıp bırakılır (tutma ona saygı duyar).
  void gercek_tik(const std::string& w) {
    y->guncelle();
    // The centre is taken from the real size, which is why the layout is updated first. The warp
    // moves the actual pointer, and it has to be processed before the button is pressed.
    const int x = std::stoi(cagir({"winfo", "width", w})) / 2;
    const int yy = std::stoi(cagir({"winfo", "height", w})) / 2;
    cagir({"event", "generate", w, "<Motion>", "-warp", "1", "-x", std::to_string(x), "-y", std::to_string(yy)});
    olaylari_isle();
    ASSERT_TRUE(girdi) << "XTest yok";
    ASSERT_TRUE(girdi->tikla());
  }
  void ctrl_enter(const std::string& w) {
    // Tk sends key events to the window that has the focus, whatever widget is named, so the focus
    // is forced there first.
    cagir({"focus", "-force", w});
    y->guncelle();
    cagir({"event", "generate", w, "<Control-Return>"});
    olaylari_isle();
  }
  // Not düzenleyicisinin alanları: başlık, tarih ve saat girişleri, metin alanı.
  struct NotAlanlari {
    std::string pen, baslik, tarih, saat, metin, hatirlat;
  };
  NotAlanlari not_alanlari(const std::string& baslik) {
    NotAlanlari a;
    a.pen = pencere(baslik);
    // Expectations are used in place of assertions because this function returns a value, which
    // gtest's fatal assertions do not allow. On failure the fields stay empty, and callers check
    // pen.
    EXPECT_FALSE(a.pen.empty()) << baslik;
    if (a.pen.empty()) return a;
    const auto girisler = sinifin(a.pen, "Entry");
    EXPECT_EQ(girisler.size(), 3u);
    // The names are assigned by position: title, date, time. With another count they stay empty,
    // so no field is mistaken for another.
    if (girisler.size() == 3) {
      a.baslik = girisler[0];
      a.tarih = girisler[1];
      a.saat = girisler[2];
    }
    a.metin = sinifin(a.pen, "Text").front();
    a.hatirlat = bul("Checkbutton", "Bu zamanda hatırlat", a.pen);
    return a;
  }
  // Check and radio buttons keep their state in -variable, unlike entries, which use
  // -textvariable.
  std::string onay(const std::string& w) { return cagir({"set", cagir({w, "cget", "-variable"})}); }

  std::unique_ptr<platform::Girdi> girdi;
  std::string sayfa_dugmesi;
  // Counts the calls of the callback given to an editor, so a test can tell one save from none or
  // two.
  int kaydedilen = 0;
};

TEST_F(DuzenleyiciTest, TakvimdenGunSecimiYazarKapatirVeTutmayiDuzenleyiciyeVerir) {
  d.g->not_ekle_dialog([this] { ++kaydedilen; });
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  // The grab may arrive a little after the window itself, so it is waited for.
  EXPECT_TRUE(bekle([&] { return cagir({"grab", "current"}) == a.pen; }));
  EXPECT_EQ(degisken(a.tarih), "07/03/2025");
  EXPECT_EQ(degisken(a.saat), "09:00");
  // The reminder starts switched off; the check further down therefore shows that the click on the
  // date field changed it.
  EXPECT_EQ(onay(a.hatirlat), "0");
  // Blanks and missing leading zeros are accepted: the text is read as 5 March 2026, which decides
  // the month shown and the highlighted day.
  ata(a.tarih, " 5/3/2026 ");
  sol_tik(a.tarih);
  const std::string k = kutu(a.tarih);
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(onay(a.hatirlat), "1");  // tıklama hatırlatmayı açar
  // The popup has no window manager frame and is kept on top, so it can sit directly below its
  // field.
  EXPECT_EQ(cagir({"wm", "overrideredirect", k}), "1");
  EXPECT_EQ(cagir({"wm", "attributes", k, "-topmost"}), "1");
  EXPECT_EQ(cagir({"focus"}).rfind(k, 0), 0u);
  // Kutu alanın 2 piksel altında, alanın sol kenarında.
  EXPECT_EQ(std::stoi(cagir({"winfo", "rooty", k})),
            std::stoi(cagir({"winfo", "rooty", a.tarih})) + std::stoi(cagir({"winfo", "height", a.tarih})) + 2);
  EXPECT_EQ(cagir({"winfo", "rootx", k}), cagir({"winfo", "rootx", a.tarih}));
  ASSERT_FALSE(bul("Label", "Mart 2026", k).empty());
  const std::string bes = bul("Button", "5", k);
  EXPECT_EQ(cagir({bes, "cget", "-bg"}), ui::T::MAVI);
  EXPECT_EQ(cagir({bes, "cget", "-fg"}), "#FFFFFF");
  bas(bes);
  EXPECT_FALSE(var(k));
  // The chosen day is written back in padded form, not in the form typed before.
  EXPECT_EQ(degisken(a.tarih), "05/03/2026");
  // The grab must be back as soon as the popup is gone, while the focus may follow a moment later
  // and is waited for.
  EXPECT_EQ(cagir({"grab", "current"}), a.pen);
  EXPECT_TRUE(bekle([&] { return cagir({"focus"}) == a.tarih; }));
  goruntu("not_duzenleyici_yeni_acik", a.pen, true);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Kart görünmeden önce gelen başka bir odak isteği (ana sayfanın tarama kutusu) kartın ertelenmiş
// odağını düşürür: kart görününce yazı alanı odağı yine alır, yazılan karta gider.
TEST_F(DuzenleyiciTest, KartGorununceOdakYaziAlaninda) {
  // An entry in the root window plays the part of the competing field; forcing the focus gives it
  // to the application first.
  const std::string dis = cagir({"entry", ".dis_giris"});
  cagir({"place", dis, "-x", "0", "-y", "0"});
  cagir({"focus", "-force", dis});
  d.g->not_ekle_dialog({});
  cagir({"focus", dis});  // kart henüz eşlenmedi
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  // The final state is waited for, because the card regains the focus only once it has become
  // visible.
  EXPECT_TRUE(bekle([&] { return cagir({"focus"}) == a.metin; })) << cagir({"focus"});
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Not düzenleyicisinin "Vazgeç" ve "Kaydet"i, görev düzenleyicisinin "İptal" ve "Kaydet"i Tab sırasındadır.
TEST_F(DuzenleyiciTest, IptalVeKaydetTabSirasinda) {
  // Follows the Tab order from the window and collects the labels of the buttons it reaches. The
  // walk stops at the first widget seen twice, and the limit of 400 is a second guard against
  // endless running.
  auto ulasilan = [&](const std::string& pen) {
    std::set<std::string> u, gorulen;
    std::string w = pen;
    for (int i = 0; i < 400; ++i) {
      w = cagir({"tk_focusNext", w});
      if (w.empty() || !gorulen.insert(w).second) break;
      // The added dot restricts the match to children of this window; without it, a window whose
      // name merely begins the same would match too.
      if (w.rfind(pen + ".", 0) == 0 && sinif(w) == "Button") u.insert(secenek(w, "-text"));
    }
    return u;
  };
  d.g->not_ekle_dialog({});
  const std::string n = pencere("Yeni Not");
  ASSERT_FALSE(n.empty());
  // tk_focusNext passes over widgets that are not visible, so the window has to be drawn before
  // the walk.
  y->guncelle();
  const auto not_dugmeleri = ulasilan(n);
  for (const char* b : {"Vazgeç", "💾  Kaydet"}) EXPECT_TRUE(not_dugmeleri.count(b)) << "Yeni Not: " << b;
  // The note editor is removed so that the second walk has the task editor to itself.
  cagir({"destroy", n});
  d.g->gorev_ekle_dialog({});
  const std::string g = pencere("Yeni Görev");
  ASSERT_FALSE(g.empty());
  y->guncelle();
  const auto gorev_dugmeleri = ulasilan(g);
  for (const char* b : {"İptal", "Kaydet"}) EXPECT_TRUE(gorev_dugmeleri.count(b)) << "Yeni Görev: " << b;
  cagir({"destroy", g});
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, TakvimAyGezintisiHaftaSatirlariVeBugun) {
  d.g->not_ekle_dialog({});
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  // Satır sayısı: gün düğmelerinin en büyük ızgara satırı (0. satır gün başlıkları).
  auto satirlar = [&](const std::string& k) {
    int r = 0;
    for (const auto& b : sinifin(k, "Button")) {
      // Buttons placed by another layout manager return no grid information and are passed over,
      // so they do not count as day rows.
      const std::string bilgi = cagir({"grid", "info", b});
      if (bilgi.empty()) continue;
      r = std::max(r, std::stoi(y->cagir({"dict", "get", bilgi, "-row"}).metin()));
    }
    return r;
  };
  // A sample holds the text in the field, the arrows to press, and the month title and number of
  // week rows expected afterwards.
  struct Ornek {
    const char* alan;
    std::vector<const char*> oklar;
    const char* baslik;
    int satir;
  };
  // Rows follow from the weekday of the 1st, with Monday first. December 2025 starts on a Monday,
  // so 31 days need 5 rows; March 2026 starts on a Sunday, 6+31 = 37 cells, so 6 rows; February
  // 2027 starts on a Monday with 28 days, exactly 4. The arrows also cross the year in both
  // directions.
  const Ornek ornekler[] = {
      {"15/01/2026", {"‹"}, "Aralık 2025", 5},
      {"01/12/2026", {"›"}, "Ocak 2027", 5},
      {"10/03/2026", {}, "Mart 2026", 6},
      {"10/01/2027", {"›"}, "Şubat 2027", 4},
      {"31/02/2026", {}, "Mart 2025", 6},  // okunamayan metin: bugünün ayı
  };
  for (const auto& o : ornekler) {
    ata(a.tarih, o.alan);
    sol_tik(a.tarih);
    const std::string k = kutu(a.tarih);
    ASSERT_FALSE(k.empty()) << o.alan;
    // The arrows change the displayed month only; the field keeps its text, as the check after
    // Escape confirms.
    for (const char* ok : o.oklar) bas(bul("Button", ok, k));
    EXPECT_FALSE(bul("Label", o.baslik, k).empty()) << o.alan << " → " << o.baslik;
    EXPECT_EQ(satirlar(k), o.satir) << o.baslik;
    if (std::string(o.baslik) == "Mart 2026") {
      // 1 Mart Pazar: ilk satırda tek başına 6. sütunda, hafta sonu kırmızı.
      const std::string bir = bul("Button", "1", k);
      // Columns count from 0 on Monday, so 6 is Sunday.
      EXPECT_EQ(y->cagir({"dict", "get", cagir({"grid", "info", bir}), "-column"}).metin(), "6");
      EXPECT_EQ(cagir({bir, "cget", "-fg"}), ui::T::TEHLIKE);
    }
    if (std::string(o.baslik) == "Mart 2025") {
      // Bugün (7 Mart 2025) seçili sayılır: dolu mavi, halkasız.
      const std::string yedi = bul("Button", "7", k);
      EXPECT_EQ(cagir({yedi, "cget", "-bg"}), ui::T::MAVI);
      EXPECT_EQ(cagir({yedi, "cget", "-highlightthickness"}), "0");
    }
    cagir({"event", "generate", k, "<Escape>"});
    olaylari_isle();
    EXPECT_FALSE(var(k));
    EXPECT_EQ(degisken(a.tarih), o.alan) << "Escape değeri değiştirmez";
  }
  // Bugün seçili değilken: kalın, 1 piksellik mavi halka; seçili gün dolu mavi.
  ata(a.tarih, "10/03/2025");
  // The field now holds another day of the current month, so the mark for today and the mark for
  // the selection appear side by side.
  sol_tik(a.tarih);
  std::string h = kutu(a.tarih);
  ASSERT_FALSE(h.empty());
  const std::string yedi = bul("Button", "7", h);
  EXPECT_EQ(cagir({yedi, "cget", "-highlightthickness"}), "1");
  // Today has a ring on the normal panel colour, which keeps it distinct from the filled selected
  // day.
  EXPECT_EQ(cagir({yedi, "cget", "-bg"}), ui::T::PANEL);
  EXPECT_NE(cagir({yedi, "cget", "-font"}).find("bold"), std::string::npos);
  EXPECT_EQ(cagir({bul("Button", "10", h), "cget", "-bg"}), ui::T::MAVI);
  EXPECT_EQ(cagir({bul("Button", "11", h), "cget", "-font"}).find("bold"), std::string::npos);
  cagir({"event", "generate", h, "<Escape>"});
  olaylari_isle();
  // Bugün, başka ay gösterilirken de bugünü yazar ve kapatır.
  ata(a.tarih, "15/01/2026");
  sol_tik(a.tarih);
  std::string k = kutu(a.tarih);
  ASSERT_FALSE(k.empty());
  // The 15th is filled because its month is the one on display.
  EXPECT_EQ(cagir({bul("Button", "15", k), "cget", "-bg"}), ui::T::MAVI);
  // The calendar shows January 2026 here, yet the button writes the date of the test clock.
  bas(bul("Button", "Bugün", k));
  EXPECT_FALSE(var(k));
  EXPECT_EQ(degisken(a.tarih), "07/03/2025");
  sol_tik(a.tarih);
  k = kutu(a.tarih);
  // Bugün seçiliyse dolu; bugün değilken halkalı görünürdü: ay değiştirince seçili gün yok.
  bas(bul("Button", "›", k));
  // The selection is compared as a full date: 7 March is chosen, so the 7 of April stays unmarked.
  EXPECT_EQ(cagir({bul("Button", "7", k), "cget", "-bg"}), ui::T::PANEL);
  // Closing by button, like Escape, leaves the field unchanged and returns the grab to the editor.
  bas(bul("Button", "Kapat", k));
  EXPECT_FALSE(var(k));
  EXPECT_EQ(degisken(a.tarih), "07/03/2025");
  EXPECT_EQ(cagir({"grab", "current"}), a.pen);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, DisariBasisKapatirSonraArkadakiSayfaTiklanamaz) {
  ASSERT_TRUE(girdi) << "XTest yok";
  // Tutmasız sayfa gerçek tıklamayı alır: aşağıdaki "hiçbir şey olmaz" tutmanın işidir.
  gercek_tik(sayfa_dugmesi);
  // One click counted here proves that real input reaches the page, without which the unchanged
  // count at the end would prove nothing.
  ASSERT_TRUE(bekle([&] { return cagir({"set", "::sayfa_tik"}) == "1"; }));

  d.g->not_ekle_dialog({});
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  // The popup is opened only after the editor holds the grab, because that grab is what must be
  // restored later.
  ASSERT_TRUE(bekle([&] { return cagir({"grab", "current"}) == a.pen; }));
  ata(a.tarih, "10/03/2026");
  sol_tik(a.tarih);
  const std::string k = kutu(a.tarih);
  ASSERT_FALSE(k.empty());
  // Kutunun içine basış (boş bir ızgara hücresinin üstü, başlık) kapatmaz.
  gercek_tik(bul("Label", "Mart 2026", k));
  olaylari_isle();
  // The grab also delivers presses made inside the popup, so the code has to tell inside from
  // outside by position.
  EXPECT_TRUE(var(k));
  // Düzenleyicinin penceresine basış kutunun dışıdır: kapatır, değeri değiştirmez.
  gercek_tik(a.baslik);
  ASSERT_TRUE(bekle([&] { return !var(k); }));
  EXPECT_EQ(degisken(a.tarih), "10/03/2026");
  // Waiting for the editor's grab matters: a click on the page before that could get through and
  // raise the counter.
  EXPECT_TRUE(bekle([&] { return cagir({"grab", "current"}) == a.pen; }));
  gercek_tik(sayfa_dugmesi);
  olaylari_isle();
  // Still the one click from the beginning; the page received nothing while the editor was open.
  EXPECT_EQ(cagir({"set", "::sayfa_tik"}), "1");
  EXPECT_TRUE(var(a.pen));
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, SaatListesiIsaretiKaydirmasiVeSecimi) {
  d.g->not_ekle_dialog({});
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  struct Ornek {
    const char* deger;
    const char* isaretli;  // boş: hiçbiri
    int gorunen_sira;      // işaretlinin görünen satırı (0'dan); -1: liste en üstte
  };
  // Surrounding blanks are ignored, but otherwise the text must equal a row: "9:00" does not match
  // "09:00", and 21:00 is not in the list. Both leave the list unmarked and at the top. A marked
  // row is scrolled to the fourth visible line, unless it is too close to the start, as 08:30 is.
  const Ornek ornekler[] = {{"12:00", "12:00", 3}, {" 12:00 ", "12:00", 3}, {"08:30", "08:30", 1},
                            {"9:00", "", -1},      {"21:00", "", -1}};
  for (const auto& o : ornekler) {
    ata(a.saat, o.deger);
    sol_tik(a.saat);
    const std::string k = kutu(a.saat);
    ASSERT_FALSE(k.empty()) << o.deger;
    const auto satirlar = sinifin(k, "Button");
    // 25 rows fit half-hour steps over twelve hours with both ends included: 12*2+1.
    ASSERT_EQ(satirlar.size(), 25u);
    std::vector<std::string> mavi;
    for (const auto& s : satirlar)
      if (cagir({s, "cget", "-bg"}) == ui::T::MAVI) mavi.push_back(cagir({s, "cget", "-text"}));
    EXPECT_EQ(mavi, o.isaretli[0] ? std::vector<std::string>{o.isaretli} : std::vector<std::string>{}) << o.deger;
    const std::string tuval = sinifin(k, "Canvas").front();
    // canvasy 0 turns the top edge of the visible part into a canvas coordinate, which is the
    // distance scrolled so far.
    const int ust = static_cast<int>(std::stod(cagir({tuval, "canvasy", "0"})));
    if (o.gorunen_sira < 0) {
      EXPECT_EQ(ust, 0) << o.deger;
    } else {
      const std::string s = bul("Button", o.isaretli, k);
      const int satir_boyu = std::stoi(cagir({"winfo", "height", s}));
      // The row's position in the list minus the scrolled distance is its visible position;
      // dividing by the row height gives the line. For 12:00 this is three row heights.
      EXPECT_EQ(std::stoi(cagir({"winfo", "y", s})) - ust, o.gorunen_sira * satir_boyu) << o.deger;
    }
    cagir({"event", "generate", k, "<Escape>"});
    olaylari_isle();
    EXPECT_FALSE(var(k));
    EXPECT_EQ(degisken(a.saat), o.deger);
  }
  // Tekerlek iki çentik aşağı: iki birim (görünen yüksekliğin onda biri).
  ata(a.saat, "08:00");
  // The list opens at its top for 08:00, so the distance measured below comes from the wheel
  // alone.
  sol_tik(a.saat);
  const std::string k = kutu(a.saat);
  const std::string tuval = sinifin(k, "Canvas").front();
  // The event goes to a row, not to the canvas, because that is where the pointer is in real use;
  // scrolling must work from there too.
  cagir({"event", "generate", bul("Button", "09:00", k), "<MouseWheel>", "-delta", "-240"});
  olaylari_isle();
  // Two units make 44 pixels, 22 for one notch.
  EXPECT_EQ(static_cast<int>(std::stod(cagir({tuval, "canvasy", "0"}))), 44);
  goruntu("saat_secici_acik", k, true);
  bas(bul("Button", "13:30", k));
  EXPECT_FALSE(var(k));
  EXPECT_EQ(degisken(a.saat), "13:30");
  EXPECT_EQ(cagir({"grab", "current"}), a.pen);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Saat listesi yalnızca kısayol: liste açıkken gerçek tuşlarla (XTest) yazılan saat alana düşer,
// eski saatin yerine; liste kapanır, okutma reddi görünmez, yazmak alanda sürer. Listede olmayan
// saat (21:15) de alınır.
TEST_F(DuzenleyiciTest, SaatListesiAcikkenYazilanSaatAlanaDuserReddedilmez) {
  ASSERT_TRUE(girdi) << "XTest yok";
  d.g->not_ekle_dialog({});
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  ata(a.saat, "09:00");
  // A real click is used here, since the typed keys that follow are real as well and depend on
  // where the X server sends them.
  gercek_tik(a.saat);
  const std::string k = kutu(a.saat);
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(onay(a.hatirlat), "1");
  // Klavye kutuda (kutu() odağı kutuda bekler): yazılan tuşlar kutuya gelir.
  ASSERT_EQ(cagir({"focus"}).rfind(k, 0), 0u);
  // The first key closes the list and must not be lost; the remaining keys then go to the field
  // itself. The expected text "21:15" without the old "09:00" shows both.
  ASSERT_TRUE(morvadelin::test::gercek_yaz("21:15"));
  EXPECT_TRUE(bekle([&] { return degisken(a.saat) == "21:15"; })) << degisken(a.saat);
  EXPECT_FALSE(var(k));
  EXPECT_EQ(cagir({"focus"}), a.saat);
  // The rejection label may exist without being shown, so a missing label and an unmapped one are
  // both accepted.
  const std::string ret = bul("Label", std::string(ui::PENCERE_ACIKKEN_OKUTMA), a.pen);
  EXPECT_TRUE(ret.empty() || !y->cagir({"winfo", "ismapped", ret}).mantiksal()) << "yazılan saat okutma sayıldı";
  EXPECT_EQ(cagir({"grab", "current"}), a.pen);
  // Escape yine yalnızca kapatır: alandaki saat yerinde kalır.
  ata(a.saat, "10:30");
  gercek_tik(a.saat);
  const std::string k2 = kutu(a.saat);
  ASSERT_FALSE(k2.empty());
  ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
  EXPECT_TRUE(bekle([&] { return !var(k2); }));
  EXPECT_EQ(degisken(a.saat), "10:30");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, CtrlEnterSatirSonuEklemedenBirKezKaydeder) {
  // This name is expected in the olusturan column of the saved note.
  d.personel = "Ayşe";
  d.g->not_ekle_dialog([this] { ++kaydedilen; });
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  // Boş metin: uyarı, satır sonu yok, pencere açık.
  ctrl_enter(a.metin);
  ASSERT_EQ(d.kutular().size(), 1u);
  // The third element is the parent window: the box has to belong to the editor, not to the main
  // window.
  EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Boş Not", "Notun içeriği boş olamaz.", a.pen}));
  // The Text widget would insert a line break on Return by itself, so the shortcut must stop that.
  // "end-1c" leaves out the final newline that Tk keeps in the widget.
  EXPECT_EQ(cagir({a.metin, "get", "1.0", "end-1c"}), "");
  // The line break inside the text has to survive, while the blanks at its end are removed on
  // saving.
  cagir({a.metin, "insert", "end", "Kasa\nsayımı  "});
  // A title made of blanks is stored as NULL, not as an empty string.
  ata(a.baslik, "   ");
  ctrl_enter(a.metin);
  EXPECT_FALSE(var(a.pen));
  EXPECT_EQ(kaydedilen, 1);
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM notlar").tam(), 1);
  EXPECT_EQ(d.deger("SELECT icerik FROM notlar").metin(), "Kasa\nsayımı");
  EXPECT_TRUE(d.deger("SELECT baslik FROM notlar").bos());
  EXPECT_TRUE(d.deger("SELECT hatirlat_zaman FROM notlar").bos());
  // The columns are joined without separators: colour "sari", pinned 0, reminded 0, author, then
  // creation and change time, which are equal for a new note.
  EXPECT_EQ(d.deger("SELECT renk || sabit || hatirlatildi || olusturan || olusturma_tarihi || guncelleme_tarihi "
                    "FROM notlar").metin(),
            "sari00Ayşe2025-03-07 09:012025-03-07 09:01");

  // Başlık girişinde de kaydeder; hatırlatma katı okunur.
  d.g->not_ekle_dialog([this] { ++kaydedilen; });
  const auto b = not_alanlari("Yeni Not");
  cagir({b.metin, "insert", "end", "Depo"});
  // Setting the fields through their variables does not switch the reminder on, so it is done
  // explicitly.
  y->cagir({"set", cagir({b.hatirlat, "cget", "-variable"}), "1"});
  ata(b.tarih, "2/9/2026");
  ata(b.saat, "9:5");
  ctrl_enter(b.baslik);
  EXPECT_FALSE(var(b.pen));
  EXPECT_EQ(kaydedilen, 2);
  // Single digits are accepted and padded: 2/9/2026 and 9:5 become 2026-09-02 09:05.
  EXPECT_EQ(d.deger("SELECT hatirlat_zaman FROM notlar WHERE icerik='Depo'").metin(), "2026-09-02 09:05");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, OkunamayanHatirlatmaUyarirVeHizliDugmelerDoldurur) {
  d.g->not_ekle_dialog({});
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  cagir({a.metin, "insert", "end", "Kasa"});
  y->cagir({"set", cagir({a.hatirlat, "cget", "-variable"}), "1"});
  // Each pair fails for its own reason: a day that does not exist, an hour past 23, a dot for a
  // colon, no separator, and a two-digit year.
  const std::pair<const char*, const char*> bozuklar[] = {
      {"31/04/2026", "10:00"}, {"02/09/2026", "24:00"}, {"02/09/2026", "14.30"}, {"02/09/2026", "1430"},
      {"02/09/26", "14:30"}};
  for (auto [t, s] : bozuklar) {
    ata(a.tarih, t);
    ata(a.saat, s);
    // The list is emptied on every round so that exactly one new box can be expected.
    d.h.iletiler.kutular.clear();
    bas(bul("Button", "💾  Kaydet", a.pen));
    ASSERT_EQ(d.kutular().size(), 1u) << t << " " << s;
    EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Zaman Okunamadı",
                                                      "Tarihi gg/aa/yyyy, saati SS:DD biçiminde yazın.\n"
                                                      "Örnek: 02/09/2026  ve  14:30",
                                                      a.pen}));
  }
  // None of the refused attempts left a row behind, and the editor is still open with its text.
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM notlar").tam(), 0);
  EXPECT_TRUE(var(a.pen));
  struct Ornek {
    const char* dugme;
    std::vector<int> saat;
    const char *tarih, *zaman;
  };
  // The samples cover the rollovers: 23:30 plus one hour is 00:30 on the next day, and the day
  // after 28 February 2025 is 1 March. Seconds are dropped, so 14:37:52 gives 15:37.
  const Ornek ornekler[] = {{"1 saat sonra", {2025, 3, 7, 23, 30, 0}, "08/03/2025", "00:30"},
                            {"1 saat sonra", {2025, 3, 7, 14, 37, 52}, "07/03/2025", "15:37"},
                            {"Bugün 17:00", {2025, 3, 7, 18, 0, 0}, "07/03/2025", "17:00"},
                            {"Yarın 09:00", {2025, 2, 28, 10, 0, 0}, "01/03/2025", "09:00"},
                            {"Haftaya 17:00", {2025, 3, 7, 9, 0, 0}, "14/03/2025", "17:00"}};
  for (const auto& o : ornekler) {
    // The reminder is switched off before each press, so the check below shows that the button
    // itself turns it on.
    y->cagir({"set", cagir({a.hatirlat, "cget", "-variable"}), "0"});
    d.saat(o.saat[0], o.saat[1], o.saat[2], o.saat[3], o.saat[4], o.saat[5]);
    bas(bul("Button", o.dugme, a.pen));
    EXPECT_EQ(degisken(a.tarih), o.tarih) << o.dugme;
    EXPECT_EQ(degisken(a.saat), o.zaman) << o.dugme;
    EXPECT_EQ(onay(a.hatirlat), "1");
  }
  // Yazılmış notta Vazgeç sorar ("Hayır" varsayılan): "Hayır" notu açık bırakır, "Evet" hiçbir şey
  // yazmadan kapatır.
  d.h.iletiler.kutular.clear();
  // The answers are used up in order, one for each question.
  d.h.iletiler.cevaplar = {"no", "yes"};
  bas(bul("Button", "Vazgeç", a.pen));
  ASSERT_EQ(d.h.iletiler.kutular.size(), 1u);
  EXPECT_EQ(d.h.iletiler.kutular[0].metin, std::string(ui::YAZILANLAR_SORUSU));
  EXPECT_EQ(d.h.iletiler.kutular[0].varsayilan, "no");
  EXPECT_TRUE(var(a.pen));
  bas(bul("Button", "Vazgeç", a.pen));
  EXPECT_EQ(d.h.iletiler.kutular.size(), 2u);
  EXPECT_FALSE(var(a.pen));
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM notlar").tam(), 0);
}

TEST_F(DuzenleyiciTest, DuzenlemeHatirlatildiyiYalnizSaatDegisinceSifirlar) {
  const auto id = d.not_ekle("Kasa", "2026-09-02 14:30", "Başlık", "mavi");
  // One minute past the reminder time, the check marks the note as reminded and adds it to the set
  // of shown notes; the rest of the test starts from that state.
  d.saat(2026, 9, 2, 14, 31);
  d.g->not_kontrol();
  ASSERT_EQ(d.deger("SELECT hatirlatildi FROM notlar WHERE id=?", {id}).tam(), 1);
  ASSERT_EQ(d.g->not_popup_gosterildi().size(), 1u);
  // The record is read again for each editor, since the first save may have changed the row the
  // second one starts from.
  auto kayit = [&] {
    auto con = d.baglan();
    return not_kaydi(*con.tek(
        "SELECT id, baslik, icerik, renk, sabit, hatirlat_zaman, hatirlatildi, olusturan, olusturma_tarihi "
        "FROM notlar WHERE id=?",
        {id}));
  };
  // Saatine dokunmadan: işaret ve gösterim kümesi kalır.
  d.g->not_ekle_dialog([this] { ++kaydedilen; }, kayit());
  auto a = not_alanlari("Not");
  ASSERT_FALSE(a.pen.empty());
  EXPECT_FALSE(bul("Label", "NOTU DÜZENLE", a.pen).empty());
  EXPECT_EQ(onay(a.hatirlat), "1");
  EXPECT_EQ(degisken(a.tarih), "02/09/2026");
  EXPECT_EQ(degisken(a.saat), "14:30");
  EXPECT_EQ(degisken(a.baslik), "Başlık");
  // The chosen colour is recognisable by its thicker border, 3 pixels against 1.
  EXPECT_EQ(cagir({bul("Label", "Mavi", a.pen), "cget", "-highlightthickness"}), "3");
  EXPECT_EQ(cagir({bul("Label", "Sarı", a.pen), "cget", "-highlightthickness"}), "1");
  bas(bul("Button", "💾  Kaydet", a.pen));
  EXPECT_FALSE(var(a.pen));
  // Saving without a new time must leave both the stored mark and the set alone; otherwise the
  // same reminder would appear again.
  EXPECT_EQ(d.deger("SELECT hatirlatildi FROM notlar WHERE id=?", {id}).tam(), 1);
  EXPECT_EQ(d.g->not_popup_gosterildi().size(), 1u);
  // Saati taşınınca: 0 ve küme boşalır (not yeni saatinde yeniden çıkabilir).
  d.g->not_ekle_dialog([this] { ++kaydedilen; }, kayit());
  a = not_alanlari("Not");
  // Only time and colour change here; the new time is what resets the mark.
  ata(a.saat, "15:00");
  sol_tik(bul("Label", "Pembe", a.pen));
  bas(bul("Button", "💾  Kaydet", a.pen));
  EXPECT_FALSE(var(a.pen));
  EXPECT_EQ(d.deger("SELECT hatirlatildi || ' ' || hatirlat_zaman || ' ' || renk FROM notlar WHERE id=?", {id}).metin(),
            "0 2026-09-02 15:00 pembe");
  EXPECT_TRUE(d.g->not_popup_gosterildi().empty());
  EXPECT_EQ(kaydedilen, 2);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, HizliNotYalnizBalonGosterir) {
  std::vector<std::pair<std::string, std::string>> balonlar;
  // Takes the place of the real balloon display and records title and text.
  d.g->balon_bagla([&](const std::string& b, const std::string& a) { balonlar.emplace_back(b, a); });
  d.g->hizli_not_ac();
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  EXPECT_EQ(cagir({"focus"}), a.metin);  // yazılan (ya da okutulan) metne düşer
  cagir({a.metin, "insert", "end", "Hızlı"});
  bas(bul("Button", "💾  Kaydet", a.pen));
  EXPECT_FALSE(var(a.pen));
  EXPECT_EQ(balonlar, (std::vector<std::pair<std::string, std::string>>{{"Not kaydedildi", "Not / Görev ekranında duruyor"}}));
  EXPECT_EQ(d.sayfa, 1);  // sayfa kancası sorulur; kurulmamış sayfayı kanca kurmaz
  // The success is reported by the balloon alone, without a message box.
  EXPECT_TRUE(d.kutular().empty());
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM notlar WHERE icerik='Hızlı'").tam(), 1);
}

TEST_F(DuzenleyiciTest, KilitliVeritabanindaIkiDuzenleyiciHataGosterirIkinciKayitBirKezYazar) {
  // No user is needed for saving a task in this test.
  d.kullanicilar = {};
  d.g->not_ekle_dialog([this] { ++kaydedilen; });
  const auto a = not_alanlari("Yeni Not");
  ASSERT_FALSE(a.pen.empty());
  cagir({a.metin, "insert", "end", "Kilit"});
  d.g->gorev_ekle_dialog([this] { ++kaydedilen; });
  const std::string g = pencere("Yeni Görev");
  ASSERT_FALSE(g.empty());
  // The first entry of the task form is its title.
  ata(sinifin(g, "Entry").front(), "Kilitli görev");

  // From here until kilit_birak, writing to the database fails, while both editors are already
  // open.
  d.kilitle(false);
  for (const auto& [pen, dugme] : {std::pair{a.pen, "💾  Kaydet"}, std::pair{g, "Kaydet"}}) {
    d.h.iletiler.kutular.clear();
    bas(bul("Button", dugme, pen));
    ASSERT_EQ(d.kutular().size(), 1u) << dugme;
    EXPECT_EQ(d.kutular()[0][0], "Kayıt Hatası");
    // The box must carry SQLite's own reason; the test looks for the word "locked" in it.
    EXPECT_NE(d.kutular()[0][1].find("locked"), std::string::npos) << d.kutular()[0][1];
    EXPECT_EQ(d.kutular()[0][2], pen);
    // A failed save keeps the window open, so that nothing typed is lost and saving can be
    // repeated.
    EXPECT_TRUE(var(pen));
  }
  EXPECT_EQ(cagir({a.metin, "get", "1.0", "end-1c"}), "Kilit");
  d.kilit_birak();
  d.h.iletiler.kutular.clear();
  bas(bul("Button", "💾  Kaydet", a.pen));
  bas(bul("Button", "Kaydet", g));
  EXPECT_FALSE(var(a.pen));
  EXPECT_FALSE(var(g));
  EXPECT_TRUE(d.kutular().empty());
  // One call per editor: the failed attempts did not run the callback, and the repeated saves ran
  // it once each.
  EXPECT_EQ(kaydedilen, 2);
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM notlar").tam(), 1);
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorevler").tam(), 1);
}

TEST_F(DuzenleyiciTest, GorevFormuIlkDegerleriVeHaftalikGunler) {
  auto kullanici = [](std::string k, std::string ad) {
    core::Kullanici u;
    u.kullanici = std::move(k);
    u.ad = std::move(ad);
    return u;
  };
  // Four users for four cases: a normal name, a name that differs from it only in case and Turkish
  // letters, one without a name, and one with neither name nor login.
  d.kullanicilar = {kullanici("cirak", "Çırak"), kullanici("c2", "CIRAK"), kullanici("kalfa", ""), kullanici("", "")};
  d.personel = "Yönetici";
  d.g->gorev_ekle_dialog([this] { ++kaydedilen; });
  const std::string g = pencere("Yeni Görev");
  ASSERT_FALSE(g.empty());
  const std::string cb = sinifin(g, "TCombobox").front();
  // "CIRAK" counts as a duplicate of "Çırak", the unnamed user appears by login, and the fully
  // empty one is left out.
  EXPECT_EQ(y->cagir({cb, "cget", "-values"}).metinler(), (std::vector<std::string>{"Çırak", "kalfa"}));
  EXPECT_EQ(cagir({cb, "get"}), "Çırak");
  EXPECT_EQ(cagir({cb, "cget", "-state"}), "readonly");
  const auto girisler = sinifin(g, "Entry");
  // The drop-down list has the class TCombobox, so it is not among these three; position 0 is the
  // title and 2 the time.
  ASSERT_EQ(girisler.size(), 3u);
  EXPECT_EQ(degisken(girisler[2]), "09:00");
  EXPECT_EQ(onay(bul("Checkbutton", "Görev Aktif", g)), "1");
  EXPECT_EQ(cagir({"set", cagir({bul("Radiobutton", "Her gün", g), "cget", "-variable"})}), "gunluk");
  ata(girisler[0], "  Raf sayımı ");
  ata(girisler[2], " 7:30 ");

  bas(bul("Radiobutton", "Haftalık", g));
  bas(bul("Button", "Kaydet", g));
  ASSERT_EQ(d.kutular().size(), 1u);
  // The weekly form is refused without a day, and the window stays open for the correction.
  EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Eksik", "En az bir gün seçin.", g}));
  // Friday is ticked before Monday on purpose: the stored list has to follow the order of the
  // week, not that of the clicks.
  bas(bul("Checkbutton", "Cuma", g));
  bas(bul("Checkbutton", "Pazartesi", g));
  // Alt panel yeniden kurulsa da işaretler değişkenlerde durur; aylık gün haftalıkta yazılmaz.
  bas(bul("Radiobutton", "Aylık", g));
  EXPECT_TRUE(bul("Checkbutton", "Cuma", g).empty());
  // 45 is no day of a month, but the weekly form is saved in the end, so this value must neither
  // block saving nor be stored.
  ata(sinifin(g, "Spinbox").front(), "45");
  bas(bul("Radiobutton", "Haftalık", g));
  EXPECT_EQ(onay(bul("Checkbutton", "Cuma", g)), "1");
  bas(bul("Button", "Kaydet", g));
  EXPECT_FALSE(var(g));
  EXPECT_EQ(kaydedilen, 1);
  // In SQLite, joining with NULL makes the whole text NULL, so the columns that may be empty get a
  // visible substitute. The "-" in the result shows that the day of the month was not stored.
  EXPECT_EQ(d.deger("SELECT baslik || '|' || personel || '|' || tekrar || '|' || gunler || '|' || IFNULL(ay_gunu,'-') "
                    "|| '|' || saat || '|' || aktif || '|' || olusturan || '|' || olusturma_tarihi || '|' || "
                    "IFNULL(aciklama,'NULL') FROM gorevler")
                .metin(),
            "Raf sayımı|Çırak|haftalik|[\"Pazartesi\", \"Cuma\"]|-|07:30|1|Yönetici|2025-03-07 09:01|NULL");
}

TEST_F(DuzenleyiciTest, VarOlanGorevAlanlariDoldurulurVeGuncellenir) {
  const auto id = d.gorev_ekle("Eski", "Ayşe", "aylik", "10:15");
  {
    auto con = d.baglan();
    // Satır sayfanın okuduğu kayıtla aynı: düzenleme ancak kayıt okunduğu gibiyse yazar.
    con.calistir("UPDATE gorevler SET aciklama=NULL, tekrar='haftalik', gunler='[\"Pazartesi\", \"Cuma\"]', ay_gunu=0, "
                 "ay=NULL, yil_gun=15, tarih='2026-03-05', aktif=0, olusturan='Kurucu', "
                 "olusturma_tarihi='2020-01-01 10:00' WHERE id=?",
                 {id});
    con.commit();
  }
  data::GorevKaydi g = {{"id", id},          {"baslik", "Eski"},       {"aciklama", data::Deger()},
                        {"personel", "Ayşe"}, {"tekrar", "haftalik"},   {"gunler", "[\"Pazartesi\", \"Cuma\"]"},
                        {"ay_gunu", 0},       {"ay", data::Deger()},    {"yil_gun", 15},
                        {"tarih", "2026-03-05"}, {"saat", "10:15"},      {"aktif", 0}};
  // The user list is empty, yet the form must still show the person already assigned to the task.
  d.kullanicilar = {};
  d.g->gorev_ekle_dialog([this] { ++kaydedilen; }, g);
  const std::string w = pencere("Görev Düzenle");
  ASSERT_FALSE(w.empty());
  // Reads the ticked days back from the form in week order.
  auto gunler = [&] {
    std::vector<std::string> r;
    for (auto gun : data::TR_GUNLER)
      if (onay(bul("Checkbutton", std::string(gun), w)) == "1") r.emplace_back(gun);
    return r;
  };
  EXPECT_EQ(gunler(), (std::vector<std::string>{"Pazartesi", "Cuma"}));
  EXPECT_EQ(onay(bul("Checkbutton", "Görev Aktif", w)), "0");
  EXPECT_EQ(cagir({sinifin(w, "TCombobox").front(), "get"}), "Ayşe");
  const auto girisler = sinifin(w, "Entry");
  // A description that is NULL in the database appears as an empty field.
  EXPECT_EQ(degisken(girisler[1]), "");
  bas(bul("Radiobutton", "Yıllık", w));
  const auto sayaclar = sinifin(w, "Spinbox");
  ASSERT_EQ(sayaclar.size(), 2u);
  // The month is NULL in this record and the form falls back to 1, while the stored day 15 is
  // kept.
  EXPECT_EQ(cagir({sayaclar[0], "get"}), "1");
  EXPECT_EQ(cagir({sayaclar[1], "get"}), "15");
  bas(bul("Radiobutton", "Bir kez", w));
  // The stored ISO date 2026-03-05 is shown day first.
  EXPECT_EQ(cagir({sinifin(w, "Entry").back(), "get"}), "05/03/2026");
  // February has no 31st, so the one-time form refuses to save and keeps the window open.
  ata(sinifin(w, "Entry").back(), "31/02/2026");
  bas(bul("Button", "Kaydet", w));
  ASSERT_EQ(d.kutular().size(), 1u);
  EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Hatalı", "Tarihi GG/AA/YYYY biçiminde giriniz.", w}));
  goruntu("gorev_duzenleyici_acik", w, true);
  // Switching to daily makes day list and yearly day meaningless, and both are stored as NULL. The
  // inactive state, the author and the creation time must survive the update.
  bas(bul("Radiobutton", "Her gün", w));
  bas(bul("Button", "Kaydet", w));
  EXPECT_FALSE(var(w));
  EXPECT_EQ(d.deger("SELECT tekrar || '|' || IFNULL(gunler,'NULL') || '|' || IFNULL(yil_gun,'NULL') || '|' || aktif || "
                    "'|' || olusturan || '|' || olusturma_tarihi FROM gorevler WHERE id=?",
                    {id})
                .metin(),
            "gunluk|NULL|NULL|0|Kurucu|2020-01-01 10:00");
}

// Başka terminal (ayrı bir süreç) not açıkken içeriğini değiştirir; bu pencerede yazılıp "Kaydet"e
// gerçek fareyle basılır: eski okunuş öteki terminalin metnini geri almaz, kutu neyin değiştiğini
// söyler ve yeniden yüklemeyi önerir; Evet not penceresini güncel metinle yeniden açar, oradan kayıt geçer.
TEST_F(DuzenleyiciTest, BaskaTerminalinNotuEskiOkunuslaGeriAlinmaz) {
  const auto id = d.not_ekle("Parol söyle", "2026-09-02 14:30", "Depo");
  // Reads the note in the form the editor compares against when it saves.
  auto kayit = [&] {
    auto con = d.baglan();
    return *not_oku(con, id);
  };
  d.g->not_ekle_dialog([this] { ++kaydedilen; }, kayit());
  const auto a = not_alanlari("Not");
  ASSERT_FALSE(a.pen.empty());
  // The real click on "Kaydet" needs the editor to hold the grab first.
  ASSERT_TRUE(bekle([&] { return cagir({"grab", "current"}) == a.pen; }));
  {
    morvadelin::test::IkinciTerminal t(d.db);
    // The printed word tells the helper that the statement before it has run, so the change is in
    // the database before the test goes on. The terminal lives only inside this block.
    ASSERT_TRUE(t.calistir("UPDATE notlar SET icerik='Parol ve Aspirin söyle' WHERE id=" + std::to_string(id) +
                               ";\n.print tamam\n",
                           "tamam"));
  }
  // The local text now differs from both the old and the new stored text, which makes a silent
  // overwrite visible.
  cagir({a.metin, "insert", "end", ", kasayı say"});
  d.h.iletiler.cevaplar = {"yes"};
  gercek_tik(bul("Button", "💾  Kaydet", a.pen));
  ASSERT_TRUE(bekle([&] { return d.kutular().size() == 1; }));
  // The message names the field that changed, here the content, and belongs to the editor's
  // window.
  EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Kayıt Değişti",
                                                      "Bu kayıt siz düzenlerken başka bir yerde değişti (içerik); "
                                                      "hiçbir şey kaydedilmedi.\n\nKaydın güncel hâli yüklensin mi?",
                                                      a.pen}));
  EXPECT_EQ(d.deger("SELECT icerik FROM notlar WHERE id=?", {id}).metin(), "Parol ve Aspirin söyle");
  // A refused save must not run the callback, or the page would treat the note as saved.
  EXPECT_EQ(kaydedilen, 0);
  // Evet: aynı not güncel metniyle yeniden açılır.
  ASSERT_TRUE(bekle([&] { return !var(a.pen); }));
  const auto b = not_alanlari("Not");
  ASSERT_FALSE(b.pen.empty());
  EXPECT_EQ(cagir({b.metin, "get", "1.0", "end-1c"}), "Parol ve Aspirin söyle");
  cagir({b.metin, "insert", "end", ", kasayı say"});
  // The reopened editor takes the grab anew; clicking earlier could miss it.
  ASSERT_TRUE(bekle([&] { return cagir({"grab", "current"}) == b.pen; }));
  gercek_tik(bul("Button", "💾  Kaydet", b.pen));
  ASSERT_TRUE(bekle([&] { return !var(b.pen); }));
  // The second save starts from the current record, so it passes and keeps the other terminal's
  // text with the addition.
  EXPECT_EQ(d.deger("SELECT icerik FROM notlar WHERE id=?", {id}).metin(), "Parol ve Aspirin söyle, kasayı say");
  EXPECT_EQ(kaydedilen, 1);
  // Still the one box from the first attempt: the second save asked nothing.
  EXPECT_EQ(d.kutular().size(), 1u);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Aynısı görev için: öteki terminal görevi başka personele verdi; eski pencere kaydedince personel
// geri alınmaz. Hayır pencereyi yazılanlarla açık bırakır; öteki terminal görevi
// silerse kutu onu söyler ve yeniden yükleme sormaz.
TEST_F(DuzenleyiciTest, BaskaTerminalinGoreviEskiOkunuslaGeriAlinmaz) {
  const auto id = d.gorev_ekle("Kasa sayımı", "Ayşe", "gunluk", "10:15");
  // The record is read once, before the other terminal changes it, and stays the outdated basis
  // for both save attempts below.
  data::GorevKaydi g = [&] {
    auto con = d.baglan();
    return *gorev_oku(con, id);
  }();
  d.g->gorev_ekle_dialog([this] { ++kaydedilen; }, g);
  const std::string w = pencere("Görev Düzenle");
  ASSERT_FALSE(w.empty());
  ASSERT_TRUE(bekle([&] { return cagir({"grab", "current"}) == w; }));
  {
    morvadelin::test::IkinciTerminal t(d.db);
    ASSERT_TRUE(
        t.calistir("UPDATE gorevler SET personel='Can' WHERE id=" + std::to_string(id) + ";\n.print tamam\n", "tamam"));
  }
  const auto girisler = sinifin(w, "Entry");
  ASSERT_FALSE(girisler.empty());
  // One answer is enough, since the later message about the deleted task asks no question.
  d.h.iletiler.cevaplar = {"no"};
  gercek_tik(bul("Button", "Kaydet", w));
  ASSERT_TRUE(bekle([&] { return d.kutular().size() == 1; }));
  EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Kayıt Değişti",
                                                      "Bu kayıt siz düzenlerken başka bir yerde değişti (personel); "
                                                      "hiçbir şey kaydedilmedi.\n\nKaydın güncel hâli yüklensin mi?",
                                                      w}));
  // The other terminal's assignment stands, although the open form still shows the old person.
  EXPECT_EQ(d.deger("SELECT personel FROM gorevler WHERE id=?", {id}).metin(), "Can");
  EXPECT_TRUE(var(w));  // Hayır: pencere yazılanlarla açık
  EXPECT_EQ(kaydedilen, 0);
  {
    morvadelin::test::IkinciTerminal t(d.db);
    ASSERT_TRUE(t.calistir("DELETE FROM gorevler WHERE id=" + std::to_string(id) + ";\n.print tamam\n", "tamam"));
  }
  // The same window is used again: after "no" it has to remain fully usable.
  gercek_tik(bul("Button", "Kaydet", w));
  ASSERT_TRUE(bekle([&] { return d.kutular().size() == 2; }));
  EXPECT_EQ(d.kutular()[1][1], "Bu kayıt siz bakarken başka bir yerden silinmiş; hiçbir şey kaydedilmedi.");
  // Saving must not bring the deleted task back as a new row.
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorevler").tam(), 0);
  EXPECT_EQ(kaydedilen, 0);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(DuzenleyiciTest, IkiTemadaDuzenleyicilerVeSeciciler) {
  for (const char* ad : {"acik", "koyu"}) {
    // The theme is switched before the windows are opened, so they are built with its colours. The
    // constants in ui::T are compared afterwards and must belong to the same theme.
    tema_kur(ad);
    const std::string tema = ad;
    d.g->not_ekle_dialog({});
    const auto a = not_alanlari("Yeni Not");
    ASSERT_FALSE(a.pen.empty());
    EXPECT_EQ(cagir({a.pen, "cget", "-bg"}), ui::T::ZEMIN);
    goruntu(std::string("not_duzenleyici_") + tema, a.pen, true);
    ata(a.tarih, "10/03/2026");
    sol_tik(a.tarih);
    std::string k = kutu(a.tarih);
    ASSERT_FALSE(k.empty());
    // The popup's own background has the border colour, and what shows of it around the content
    // forms the frame.
    EXPECT_EQ(cagir({k, "cget", "-bg"}), ui::T::KENAR);
    goruntu(std::string("takvim_") + tema, k, true);
    cagir({"event", "generate", k, "<Escape>"});
    olaylari_isle();
    ata(a.saat, "12:00");
    sol_tik(a.saat);
    k = kutu(a.saat);
    ASSERT_FALSE(k.empty());
    goruntu(std::string("saat_") + tema, k, true);
    cagir({"event", "generate", k, "<Escape>"});
    olaylari_isle();
    // Tarih ve saat yazıldı: Vazgeç sorar, "Evet" kapatır.
    d.h.iletiler.cevaplar = {"yes"};
    bas(bul("Button", "Vazgeç", a.pen));
    EXPECT_FALSE(var(a.pen));
    d.g->gorev_ekle_dialog({});
    const std::string g = pencere("Yeni Görev");
    ASSERT_FALSE(g.empty());
    bas(bul("Radiobutton", "Haftalık", g));
    // Positions and sizes are read below, so the weekly panel has to be laid out first.
    y->guncelle();
    // Yazı ailesi ne olursa olsun hiçbir gün kutusu pencerenin dışına taşmaz.
    const int sag = std::stoi(cagir({"winfo", "rootx", g})) + std::stoi(cagir({"winfo", "width", g}));
    for (auto gun : data::TR_GUNLER) {
      const std::string kutu_ = bul("Checkbutton", std::string(gun), g);
      const int x = std::stoi(cagir({"winfo", "rootx", kutu_}));
      // The requested width is used because the actual one may have been cut to fit, which would
      // hide the overflow.
      EXPECT_LE(x + std::stoi(cagir({"winfo", "reqwidth", kutu_})), sag) << gun;
      // Ve görünür: ortasındaki nokta başka bir öğenin altında değil.
      const int yy = std::stoi(cagir({"winfo", "rooty", kutu_})) + std::stoi(cagir({"winfo", "height", kutu_})) / 2;
      // Asks Tk which widget lies on top at this point, 5 pixels in from the left and at half
      // height. If a neighbour covered the box, its name would come back.
      EXPECT_EQ(cagir({"winfo", "containing", std::to_string(x + 5), std::to_string(yy)}), kutu_) << gun;
    }
    goruntu(std::string("gorev_duzenleyici_") + tema, g, true);
    bas(bul("Button", "İptal", g));
    EXPECT_FALSE(var(g));
  }
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

}  // namespace
}  // namespace morvadelin::tasks
