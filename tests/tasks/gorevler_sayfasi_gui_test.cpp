// Notlar ve görevler sayfası gerçek Tk üzerinde, testin saatiyle (Cuma 7 Mart 2025, 09:00): sabit
// notların önce gelmesi, değişmeyen veritabanında ikinci yüklemenin hiçbir öğeye dokunmaması,
// sekme geçişinde kartların havuzdan dönmesi, ok tuşlarının mavi kenarı taşıyıp kartı 6 piksel payla
// görünür kılması, görev satırının durumları ve bağ etiketi, boş sekmelerin yazıları, ayrıntı
// bölmesinin sabit yüksekliği. İstenirse (MORVADELIN_TEST_CIKTI) üç sekme iki temada görüntülenir.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "platform/sahte.h"
#include "tasks/gorevler_sayfasi.h"
#include "tasks/tasks_yardim.h"
#include "ui/ekran.h"
#include "ui/ikon.h"
#include "ui/ileti_kutusu.h"
#include "ui/pencere.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::tasks {
namespace {

using tk::Obj;

// Shared ground for the page tests: it builds the page in a real Tk window, fills the tables,
// presses real buttons and reads back what is drawn. Tests usually call fikstur() first and ac()
// second, so that the first load already finds the records.
class GorevlerSayfasiTest : public test::GorevGuiTest {
 protected:
  // The base class goes first, because y comes from there. If it is empty the set-up stops before
  // the lines that dereference it; TearDown makes the same check.
  void SetUp() override {
    GorevGuiTest::SetUp();
    if (!y) return;
    tema_kur("acik");
    sayfa_ortami_kur("gorevler");
    d.h.sayfalar.cubuk = cubuk.get();
    d.kur(y.get());
  }
  // Undoes the set-up from the inside out: the page and its shell are released while the Tk window
  // still exists, then the root window is destroyed, and the base class comes last.
  void TearDown() override {
    sayfa.reset();
    s.reset();
    if (y) y->cagir({"destroy", "."});
    sayfa_ortami_sok();
    GorevGuiTest::TearDown();
  }
  // Commits before returning, so the page's next read finds the rows. The page itself is not told:
  // a test must call yukle() or another refresh to see them.
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    auto con = d.baglan();
    con.calistir(sql, p);
    con.commit();
  }
  // Sabit ve düz notlar, geçmiş hatırlatma; günlük, haftalık, pasif ve yapılmış görevler; eş zamanda
  // silinmiş bir not ve bir görev.
  void fikstur() {
    // The numbers and dates disagree on purpose. The expected order is 2, 4, 3, 1: the pinned note
    // first, then the higher number. Note 3 stands before note 1 although it was created two days
    // earlier, so creation time does not decide.
    calistir("INSERT INTO notlar(id, baslik, icerik, renk, sabit, hatirlat_zaman, olusturan, olusturma_tarihi) VALUES "
             "(1,'Kasa sayımı','Akşam kasayı say.','yesil',0,NULL,'Ayşe','2025-03-06 10:00'),"
             "(2,'Depo düzeni','Soğuk zincir rafı boşaltılacak, yeni gelen aşılar alt rafa.','mavi',1,NULL,'Mehmet',"
             "'2025-03-05 09:15'),"
             "(3,'Eczacı odası','Reçete klasörleri ay sonunda arşive.','pembe',0,'2025-03-07 08:00','Ayşe','2025-03-04 12:00'),"
             "(4,'Tedarikçi araması','Öğleden sonra depoyu ara, eksik listesini oku.','sari',0,'2025-03-07 15:30','Zeynep',"
             "'2025-03-07 08:40')");
    // Sorted by hour these give 5, 4, 2, 3, 1. The weekly task falls on Monday while the test's
    // day is a Friday, so it is not due today.
    calistir("INSERT INTO gorevler(id, baslik, aciklama, personel, tekrar, gunler, saat, aktif) VALUES "
             "(1,'Kasa kapat','Z raporu al, kasayı say.','Ayşe','gunluk',NULL,'18:00',1),"
             "(2,'Haftalık sipariş',NULL,'Mehmet','haftalik','[\"Pazartesi\"]','10:00',1),"
             "(3,'Eski görev',NULL,'Zeynep','gunluk',NULL,'11:00',0),"
             "(4,'Vitrin temizliği','Camlar ve raflar.','Ayşe','gunluk',NULL,'09:00',1),"
             "(5,'Stok sayımı',NULL,'Ali','gunluk',NULL,'08:00',0)");
    // Task 5 is both inactive and done today, which lets a test check which of the two states is
    // shown.
    calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES "
             "(4,'2025-03-07','Ayşe','2025-03-07 08:55'),(5,'2025-03-07','Ali','2025-03-07 08:10')");
    // This note and the task below share the number 10 and the deletion minute. That tests both
    // the order on a tie and the keys in the trash, which must keep the two kinds apart.
    calistir("INSERT INTO notlar(id, baslik, icerik, silindi, silinme_tarihi, silen) VALUES "
             "(10,'Silinmiş not','Eski duyuru metni.',1,'2025-03-07 08:30','Mehmet')");
    calistir("INSERT INTO gorevler(id, baslik, aciklama, personel, silindi, silinme_tarihi, silen) VALUES "
             "(10,'Silinmiş görev','Bir kerelik iş.','Ali',1,'2025-03-07 08:30','Mehmet')");
  }
  // An empty request opens the page on its default tab; a request with a tab name opens that one.
  // A test that calls this twice must first close the page it has.
  void ac(const ui::KurucuIstegi& istek = {}) {
    // The shell is kept in s because the page is built into it and must not outlive it.
    s = sayfa_kabugu("gorevler", "Notlar ve Görevler");
    sayfa = GorevlerSayfasi::kur(*s, d.h.hizmetler(), *d.g, istek);
    // İlk yükleme işçide: kayıtlar gelip çizilene dek.
    bekle([&] { return !sayfa->okunuyor(); }, 20000);
    y->guncelle();
    olaylari_isle();
    y->guncelle();
  }
  std::string cagir(std::initializer_list<Obj> k) { return y->cagir(k).metin(); }
  // Kartta (tuvalde) ya da çerçevede görünen yazılar, çizim sırasıyla.
  std::vector<std::string> etiketler(const std::string& ust) { return kart_yazilari(ust); }
  // Only the second half of the card key is returned. On the note and task tabs that is the bare
  // number, in the trash it carries the kind as well, as in "not:10".
  std::vector<std::string> kimlikler() {
    std::vector<std::string> r;
    for (const auto& [tur, kid] : sayfa->kart_sirasi()) r.push_back(kid);
    return r;
  }
  void tikla_sekme(const char* a) {
    // Presses the real button, so the command bound to it runs with its permission check. tab_gec,
    // which other tests call, goes to the page directly.
    sayfa->tab_btns().at(a).komut("invoke");
    y->guncelle();
  }
  // Çipin düğmesi; yoksa boş.
  std::string cip(const std::string& grup, const std::string& deger) {
    // Searches by group and value, not by label, since the label also holds a count that changes.
    for (const auto& [a, b] : sayfa->cip_dugmeleri())
      if (a == CipAnahtari{grup, deger}) return b.yol();
    return {};
  }
  void cip_bas(const std::string& grup, const std::string& deger) {
    const std::string b = cip(grup, deger);
    // An ASSERT in a helper leaves only the helper; the calling test goes on after the recorded
    // failure.
    ASSERT_FALSE(b.empty()) << grup << "/" << deger;
    y->cagir({b, "invoke"});
    y->guncelle();
  }
  std::vector<std::string> serit(const char* tab) {
    // Reads the button labels in the order of the children. at() throws if that tab has no strip
    // yet, so tests that expect none use count() instead.
    std::vector<std::string> r;
    for (const auto& c : sayfa->btn_seritleri().at(tab).winfo_children()) r.push_back(cagir({c.yol(), "cget", "-text"}));
    return r;
  }
  // Finds the button by its exact label, icon included. It returns straight after the press, so
  // the loop does not go on over buttons that the command may have replaced.
  void serit_bas(const char* tab, const std::string& metin) {
    for (const auto& c : sayfa->btn_seritleri().at(tab).winfo_children())
      if (cagir({c.yol(), "cget", "-text"}) == metin) {
        y->cagir({c.yol(), "invoke"});
        y->guncelle();
        return;
      }
    // Without this a renamed button would go unnoticed, and tests expecting "nothing happens"
    // would pass for the wrong reason.
    ADD_FAILURE() << metin << " düğmesi yok";
  }
  std::int64_t say(data::Sql sql, const data::Degerler& p = {}) { return d.deger(sql, p).tam(); }
  // Başka bir süreç (gerçek sqlite3) BEGIN EXCLUSIVE içinde 30 numaralı sabit notu yazmışken sayfa
  // açılır; sayfanın kendi okuması kilitte bekler. Süreç COMMIT'e dek kilidi tutar.
  std::unique_ptr<morvadelin::test::IkinciTerminal> kilitliyken_ac() {
    d.kilit_bekleme_ms = 20000;  // işçinin bağlantısı kilidi beklesin (fikstürünki 100 ms'de vazgeçer)
    // The other process is handed to the caller, who must keep it until COMMIT is sent; it holds
    // the lock the page waits for.
    auto oteki = std::make_unique<morvadelin::test::IkinciTerminal>(d.db);
    // The lock has to be in place before the page is built. Otherwise the first read could finish
    // at once and okunuyor() would already be false.
    EXPECT_TRUE(oteki->calistir("BEGIN EXCLUSIVE;\nINSERT INTO notlar(id, baslik, icerik, sabit) VALUES "
                                "(30, 'Kilitteki not', 'x', 1);",
                                "kilitli"));
    // Repeats the start of ac() instead of calling it, because ac() waits for the read to end, and
    // here that can't happen before the caller releases the lock.
    s = sayfa_kabugu("gorevler", "Notlar ve Görevler");
    sayfa = GorevlerSayfasi::kur(*s, d.h.hizmetler(), *d.g, {std::string("not"), false});
    y->guncelle();
    EXPECT_TRUE(sayfa->okunuyor());
    return oteki;
  }

  // The shell and the page built into it. Where a test closes them by hand, it lets go of the page
  // first, as TearDown does.
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<GorevlerSayfasi> sayfa;
};

TEST_F(GorevlerSayfasiTest, DegismeyenVeritabanindaIkinciYuklemeHicbirOgeyeDokunmaz) {
  fikstur();
  ac();
  EXPECT_EQ(sayfa->aktif_tab(), "not");
  // Sabit not önce, sonra yeniler önce.
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"2", "4", "3", "1"}));
  // Nobody has clicked yet: the load itself selects the first card.
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"not", "2"}));
  const std::vector<std::string> kart2 = etiketler(sayfa->kart_kutulari().at({"not", "2"}).yol());
  EXPECT_EQ(kart2.front(), "📌");
  EXPECT_EQ(kart2[1], "Depo düzeni");

  // Seçim ilk kart değilken: yeniden yükleme seçimi de, bütün yolları da korur.
  sayfa->kart_sec({"not", "3"});
  // The snapshot lists the widgets under the card area by path. The two counters add what paths
  // can't show: a card redrawn or placed again under the same path.
  const auto once = agac(sayfa->kart_tuvali().yol());
  const int cizim = sayfa->cizim_sayisi();
  const int yerlestirme = sayfa->yerlestirme_sayisi();
  sayfa->yukle();
  y->guncelle();
  EXPECT_EQ(agac(sayfa->kart_tuvali().yol()), once);
  EXPECT_EQ(sayfa->cizim_sayisi(), cizim);
  EXPECT_EQ(sayfa->yerlestirme_sayisi(), yerlestirme);
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"not", "3"}));

  // Başka bilgisayarda bir not yeniden adlandırılır: yalnız onun kartı yeniden kurulur, seçim kalır.
  const std::string kart1 = sayfa->kart_kutulari().at({"not", "1"}).yol();
  // A widget path serves as the card's identity here. Another path for the same key means the card
  // was rebuilt; the same path means it was left alone.
  const std::string kart3 = sayfa->kart_kutulari().at({"not", "3"}).yol();
  calistir("UPDATE notlar SET baslik='Kasa sayımı (akşam)' WHERE id=1");
  sayfa->yukle();
  EXPECT_NE(sayfa->kart_kutulari().at({"not", "1"}).yol(), kart1);
  EXPECT_EQ(sayfa->kart_kutulari().at({"not", "3"}).yol(), kart3);
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"not", "3"}));
  // The selected note was not the renamed one, so the detail pane must go on showing its title.
  EXPECT_EQ(cagir({sayfa->detay_baslik().yol(), "cget", "-text"}), "Eczacı odası");

  // Hatırlatması geçen not (satır aynı) yeni kart alır; geçmiş hatırlatma kırmızı.
  const std::string kart4 = sayfa->kart_kutulari().at({"not", "4"}).yol();
  // One minute past note 4's reminder of 15:30. Its row in the table is unchanged, so comparing
  // rows alone would keep the old card; the load must also take account of the time. Note 3's
  // reminder had passed before the page opened, so its card stays.
  d.saat(2025, 3, 7, 15, 31);
  sayfa->yukle();
  EXPECT_NE(sayfa->kart_kutulari().at({"not", "4"}).yol(), kart4);
  EXPECT_EQ(sayfa->kart_kutulari().at({"not", "3"}).yol(), kart3);
  // Looks up the colour by the drawn text, so a wrongly formatted date fails here too.
  auto cip_rengi = [&](const KartAnahtari& a, const std::string& metin) {
    return yazi_rengi(sayfa->kart_kutulari().at(a).yol(), metin);
  };
  EXPECT_EQ(cip_rengi({"not", "4"}, "07/03 15:30"), ui::T::TEHLIKE);
  EXPECT_EQ(cip_rengi({"not", "3"}, "07/03 08:00"), ui::T::TEHLIKE);
}

TEST_F(GorevlerSayfasiTest, SekmeGecisiKartlariHavuzdanGeriGetirir) {
  fikstur();
  d.h.oturum.yonetici = true;
  ac();
  std::map<KartAnahtari, std::string> notlar;
  // The paths are copied out as strings, because kart_kutulari() will hold the other tab's cards
  // after the switch.
  for (const auto& [a, k] : sayfa->kart_kutulari()) notlar[a] = k.yol();
  sayfa->tab_gec("gorev");
  EXPECT_EQ(sayfa->aktif_tab(), "gorev");
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"gorev", "5"}));  // saat sırasında ilk
  std::map<KartAnahtari, std::string> gorevler;
  for (const auto& [a, k] : sayfa->kart_kutulari()) gorevler[a] = k.yol();
  for (const auto& [a, yol] : notlar) {
    EXPECT_TRUE(y->cagir({"winfo", "exists", yol}).mantiksal()) << yol;  // gizli, yok edilmemiş
    // An empty answer from grid info means the grid doesn't manage the widget, so the hidden card
    // takes no room there.
    EXPECT_EQ(cagir({"grid", "info", yol}), "") << yol;
  }
  sayfa->tab_gec("not");
  // at() throws for a key that was not there before, so this checks that no new card appeared as
  // well as that the old paths came back.
  for (const auto& [a, k] : sayfa->kart_kutulari()) EXPECT_EQ(k.yol(), notlar.at(a));
  for (const auto& [a, yol] : gorevler) EXPECT_TRUE(y->cagir({"winfo", "exists", yol}).mantiksal()) << yol;
  // Çöp yöneticiye açık; eş zamanda silinenlerde not önce.
  tikla_sekme("cop");
  EXPECT_EQ(sayfa->aktif_tab(), "cop");
  // Both records were deleted in the same minute, so only the tie rule can put the note first.
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"not:10", "gorev:10"}));
  EXPECT_EQ(etiketler(sayfa->kart_kutulari().at({"cop", "gorev:10"}).yol()),
            (std::vector<std::string>{"GÖREV", "🗑", "Silinmiş görev", "Mehmet", "07/03 08:30", "Bir kerelik iş."}));
}

TEST_F(GorevlerSayfasiTest, OkTuslariMaviKenariTasirVeKartiPaylaGorunurKilar) {
  for (int i = 0; i < 14; ++i)
    calistir("INSERT INTO notlar(baslik, icerik) VALUES (?, 'metin')", {"Not " + std::to_string(i)});
  ac();
  // The column count follows from the canvas width, which is known only once the window is laid
  // out. Arrow keys sent earlier would move through a grid that is still about to change.
  ASSERT_TRUE(bekle([&] {
    return sayfa->kart_sutun() == kart_sutun_sayisi("not", sayfa->kart_tuvali().winfo_width(), 5);
  }));
  y->guncelle();
  const int sutun = sayfa->kart_sutun();
  // With a single column there would be no neighbour to the right, and the checks on the second
  // card would mean nothing.
  ASSERT_GE(sutun, 2);
  const auto ilk = sayfa->kart_sirasi().front();
  // Returns the border's colour and width together: a selected card has blue and 2, any other a
  // different colour and 1.
  auto kenar = [&](const KartAnahtari& a) {
    const auto& k = sayfa->kart_kutulari().at(a);
    return std::make_pair(k.al("-highlightbackground").metin(), static_cast<int>(k.al("-highlightthickness").tamsayi()));
  };
  EXPECT_EQ(kenar(ilk), std::make_pair(ui::T::MAVI, 2));
  const std::string w = sayfa->widget().yol();
  tus(w, "<KeyPress-Right>");
  EXPECT_EQ(sayfa->secili(), sayfa->kart_sirasi()[1]);
  // The old card must lose both signs of selection, otherwise two cards would look chosen.
  EXPECT_EQ(kenar(ilk).second, 1);
  EXPECT_NE(kenar(ilk).first, ui::T::MAVI);
  EXPECT_EQ(kenar(sayfa->kart_sirasi()[1]), std::make_pair(ui::T::MAVI, 2));
  // Fourteen notes in at least two columns make at most seven rows, so ten presses run past the
  // end. The selection must stop in the last row and keep its column, which is still 1 after the
  // step to the right.
  for (int i = 0; i < 10; ++i) tus(w, "<KeyPress-Down>");
  const auto secili = *sayfa->secili();
  EXPECT_EQ(sayfa->kart_konum().at(secili).second, 1);
  // Alta inen kart görünür alanın altından 6 piksel yukarıda biter.
  const tk::Widget& cv = sayfa->kart_tuvali();
  const tk::Widget& kart = sayfa->kart_kutulari().at(secili);
  // Kart tuvalin pencere öğesi: yeri tuval çizilince gelir, tuvalin penceresine göredir.
  y->cagir({"update", "idletasks"});
  // canvasy turns the top of the visible area into a canvas coordinate. winfo y is measured from
  // the canvas window, so adding this value puts the card and the view on the same scale.
  const double ust = cv.komut("canvasy", {0}).ondalik();
  const int kart_y = static_cast<int>(y->cagir({"winfo", "y", kart.yol()}).tamsayi() + ust);
  EXPECT_GT(ust, 0.0);
  // One pixel of tolerance takes up the rounding of the scroll position.
  EXPECT_NEAR(kart_y + kart.winfo_height(), ust + cv.winfo_height() - 6, 1.0);
  // Yukarı çıkınca üst kenar görünür alanın üstünden 6 piksel aşağıda.
  for (int i = 0; i < 10; ++i) tus(w, "<KeyPress-Up>");
  // first is the row and second the column, so row 0 shows that the ten presses upwards stopped at
  // the top.
  EXPECT_EQ(sayfa->kart_konum().at(*sayfa->secili()).first, 0);
  EXPECT_NEAR(cv.komut("canvasy", {0}).ondalik(), 0.0, 1.0);
  // Moves away from the top row first. There, an Up key wrongly handled by the page would change
  // nothing and the check below could not notice it.
  tus(w, "<KeyPress-Down>");
  tus(w, "<KeyPress-Down>");
  const auto ikinci = *sayfa->secili();
  // Arama kutusundaki oklar metnin imlecinindir.
  tus(sayfa->arama().yol(), "<KeyPress-Up>");
  EXPECT_EQ(sayfa->secili(), ikinci);
}

// 1.500 not: ızgara X'in 32.767 pikselinden uzun; kaydırma çubuğunun sonu son notu gösterir, oklar
// oraya kadar gider ve kartı görünür kılar. Tuvalde yalnızca görünen alana sığan kadar kart vardır.
TEST_F(GorevlerSayfasiTest, UzunNotIzgarasindaSonNotaUlasilirKartlarGorunenKadar) {
  {
    // A single connection and a single commit for the 1500 rows; calistir() would commit after
    // each one and make the test slow.
    auto con = d.baglan();
    for (int i = 0; i < 1500; ++i)
      con.calistir("INSERT INTO notlar(baslik, icerik) VALUES (?, 'metin')", {"Not " + std::to_string(i)});
    con.commit();
  }
  ac();
  ASSERT_TRUE(bekle([&] {
    return sayfa->kart_sutun() == kart_sutun_sayisi("not", sayfa->kart_tuvali().winfo_width(), 5);
  }));
  y->guncelle();
  ASSERT_EQ(sayfa->kart_sirasi().size(), 1500u);
  EXPECT_GT(sayfa->izgara().toplam_boy(), 32767);
  const tk::Widget& cv = sayfa->kart_tuvali();
  // The page doesn't hand out its scrollbar, so it is found by widget class among the canvas's
  // siblings.
  std::string sb;
  for (const auto& c : tk::Widget(*y, cagir({"winfo", "parent", cv.yol()})).winfo_children())
    if (c.winfo_class() == "TScrollbar") sb = c.yol();
  ASSERT_FALSE(sb.empty());
  // A card scrolled out of view may not exist as a widget at all, so a missing key counts as "not
  // visible" and not as an error. A card that exists must be mapped and lie fully inside the
  // canvas height. The idle tasks run first so that the positions are up to date.
  auto gorunur = [&](const KartAnahtari& a) {
    y->cagir({"update", "idletasks"});
    const auto it = sayfa->kart_kutulari().find(a);
    if (it == sayfa->kart_kutulari().end() || !it->second.winfo_ismapped()) return false;
    const auto ky = y->cagir({"winfo", "y", it->second.yol()}).tamsayi();
    return ky >= 0 && ky + it->second.winfo_height() <= cv.winfo_height();
  };
  // Runs the scrollbar's own command with "moveto 1", as Tk does when the slider is dragged to its
  // end. The command is a script prefix that may hold several words, hence joined as text and
  // evaluated at the top level.
  y->cagir({"uplevel", "#0", Obj(cagir({sb, "cget", "-command"}) + " moveto 1")});
  EXPECT_TRUE(gorunur(sayfa->kart_sirasi().back()));
  // get answers with the start and end of the visible part; an end of 1.0 means the slider touches
  // the bottom.
  EXPECT_EQ(y->cagir({sb, "get"}).metinler().at(1), "1.0");
  // The limit is far below 1500: a grid that made a widget for each note, or never let go of those
  // scrolled past, would exceed it.
  EXPECT_LT(cv.winfo_children().size(), 80u);
  // Oklar baştan sona: seçilen kart her adımda görünür, mavi kenarlı.
  sayfa->kart_sec(sayfa->kart_sirasi().front());
  // Rounds up so that a partly filled last row counts: with 7 columns, (1500 + 6) / 7 gives 215,
  // while 1500 / 7 would give 214.
  const int satir = static_cast<int>((1500 + sayfa->kart_sutun() - 1) / sayfa->kart_sutun());
  // The start is row 0, so one press fewer would reach the last row; the extra one checks that the
  // selection stays there.
  for (int i = 0; i < satir; ++i) tus(sayfa->widget().yol(), "<KeyPress-Down>");
  const auto secili = *sayfa->secili();
  EXPECT_EQ(sayfa->kart_konum().at(secili).first, satir - 1);
  EXPECT_TRUE(gorunur(secili));
  EXPECT_EQ(sayfa->kart_kutulari().at(secili).al("-highlightthickness").metin(), "2");
  // Walking through the whole grid must not leave the cards it passed behind as widgets.
  EXPECT_LT(cv.winfo_children().size(), 80u);
}

// Yeniden yükleme yarıda kalır (çöpün görev sorgusu düşer), notların listesi sondan bir not eksik
// gelir: hata kutusu açıkken ızgara sona kaydırılıp yeni dilimin kartları kurulurken eksik notun
// öncekiler kurulur, hiçbir kart başka bir notun yazısıyla kurulmaz (kartlar yüklü listedeki
// sıralarıyla tutuluyor, liste kaydı). Kutu kapanınca sayfa eksik listeyle çizilir.
TEST_F(GorevlerSayfasiTest, YuklemeHatasiKutusuAcikkenIzgaraBaskaNotunKartiniKurmaz) {
  // The title carries the note's own number, which lets the check below tell from the drawn text
  // alone whether a card shows the note its key names.
  for (int i = 1; i <= 60; ++i)
    calistir("INSERT INTO notlar(id, baslik, icerik, olusturma_tarihi) VALUES (?, ?, 'metin', ?)",
             {std::int64_t{i}, "Not " + std::to_string(i), "2025-03-0" + std::to_string(1 + i / 10) + " 10:" +
                                                             std::to_string(10 + i % 10)});
  ac();
  tikla_sekme("not");
  ASSERT_EQ(sayfa->kart_sirasi().size(), 60u);
  // Place 55 of 60 is near the end. Removing it moves the notes after it up by one, exactly the
  // part that is shown when the grid is scrolled down.
  const auto giden = sayfa->kart_sirasi()[55];
  calistir("DELETE FROM notlar WHERE id=?", {std::stoll(giden.second)});
  // Only the query that needs this column fails. The shortened list of notes has already been read
  // by then, which is the half-finished state wanted here.
  calistir("ALTER TABLE gorevler DROP COLUMN silen");
  // Kartın başlığı anahtarının notu mu: kurulan her kart için.
  std::vector<std::string> yanlis;
  int kurulan = 0;
  // The hook runs while the error box counts as open, in the middle of yukle(). Other boxes are
  // passed over.
  d.h.iletiler.acikken = [&](const ui::IletiKutusu& k) {
    if (k.baslik != "Yükleme Hatası") return;
    // Scrolling alone only asks for new cards; the idle tasks below make the grid build them while
    // the box is still open.
    sayfa->kart_tuvali().komut("yview", {"moveto", 1.0});
    y->cagir({"update", "idletasks"});
    for (const auto& [a, kart] : sayfa->kart_kutulari()) {
      ++kurulan;
      const auto yazilar = etiketler(kart.yol());
      // Compares whole texts, not parts of them, so "Not 5" is not taken for "Not 55".
      if (std::find(yazilar.begin(), yazilar.end(), "Not " + a.second) == yazilar.end()) yanlis.push_back(a.second);
    }
  };
  sayfa->yukle();
  // The hook refers to this test's local variables, so it is removed before they go out of scope.
  d.h.iletiler.acikken = nullptr;
  EXPECT_EQ(d.h.iletiler.kutular.back().baslik, "Yükleme Hatası");
  // Keeps the test honest: if no card had been looked at, the list of wrong ones would be empty as
  // well.
  EXPECT_GT(kurulan, 0);
  EXPECT_TRUE(yanlis.empty()) << "başka notun yazısıyla kurulan kartlar: " << testing::PrintToString(yanlis);
  y->guncelle();
  // The failed load still ends with the shorter list drawn: 60 - 1 = 59, and the deleted note's
  // key is gone.
  EXPECT_EQ(sayfa->kart_sirasi().size(), 59u);
  EXPECT_EQ(std::count(sayfa->kart_sirasi().begin(), sayfa->kart_sirasi().end(), giden), 0);
}

TEST_F(GorevlerSayfasiTest, GorevSatirlarininDurumlariVeBagEtiketi) {
  fikstur();
  ac({std::string("gorev"), false});
  ASSERT_EQ(sayfa->aktif_tab(), "gorev");
  // The hours decide, not the numbers: 08:00, 09:00, 10:00, 11:00 and 18:00.
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"5", "4", "2", "3", "1"}));
  auto satir = [&](const char* id) { return etiketler(sayfa->kart_kutulari().at({"gorev", id}).yol()); };
  // The texts come in drawing order. Other lines rely on the last one being the state.
  EXPECT_EQ(satir("1"), (std::vector<std::string>{"○", "18:00", "Kasa kapat", "Z raporu al, kasayı say.", "Her Gün",
                                                   "👤 Ayşe", "Bekliyor"}));
  EXPECT_EQ(satir("2").back(), "Bugün yok");
  // This task has no description, so its recurrence moves up to place 3; in task 1's row the
  // description stands there.
  EXPECT_EQ(satir("2")[3], "Pazartesi");
  EXPECT_EQ(satir("3").back(), "Pasif");
  EXPECT_EQ(satir("4").back(), "✓ Yapıldı");
  // The mark for today outranks inactivity: task 5 is inactive but reads "done", while task 3,
  // inactive and unmarked, reads "Pasif".
  EXPECT_EQ(satir("5").back(), "✓ Yapıldı");
  // Satır tek tuvaldir, bağ etiketini taşır. Yapılmış görevin başlığı üstü çizili yazıda, düğmesi dolu.
  const std::string r4 = sayfa->kart_kutulari().at({"gorev", "4"}).yol();
  EXPECT_EQ(agac(r4), std::vector<std::string>{});
  // rfind with start 0 tests for a prefix. The tag must come first, because Tk runs bindings in
  // the order of the tags.
  EXPECT_EQ(y->cagir({"bindtags", r4}).metinler().front().rfind("MvGorevKarti", 0), 0u);
  // Finds a canvas item by tag or by its exact text and returns an empty string if there is none.
  // The type is checked before -text is read, since items such as rectangles don't have that
  // option and Tk would raise an error.
  auto oge = [&](const std::string& satir, const std::string& etiket_ya_da_yazi) {
    for (const auto& i : y->cagir({satir, "find", "all"}).metinler()) {
      const auto e = y->cagir({satir, "gettags", i}).metinler();
      if (std::find(e.begin(), e.end(), etiket_ya_da_yazi) != e.end()) return i;
      if (cagir({satir, "type", i}) == "text" && cagir({satir, "itemcget", i, "-text"}) == etiket_ya_da_yazi) return i;
    }
    return std::string();
  };
  EXPECT_EQ(cagir({r4, "itemcget", oge(r4, "dugme"), "-text"}), "●");
  // The item holds only a font name or description; font actual resolves it to what is really
  // used.
  EXPECT_EQ(cagir({"font", "actual", cagir({r4, "itemcget", oge(r4, "Vitrin temizliği"), "-font"}), "-overstrike"}), "1");
  // Satırın herhangi bir yerine tık seçer; düğmeye tık seçmez, yalnızca düğmenin işini yapar.
  const std::string r1 = sayfa->kart_kutulari().at({"gorev", "1"}).yol();
  // bbox gives left, top, right and bottom, so the middle is half the sum of each pair: 10 and 30
  // give 20.
  auto ortasi = [&](const std::string& satir, const std::string& o) {
    const auto b = y->cagir({satir, "bbox", oge(satir, o)}).ogeler();
    return std::make_pair((b.at(0).tamsayi() + b.at(2).tamsayi()) / 2, (b.at(1).tamsayi() + b.at(3).tamsayi()) / 2);
  };
  const auto [dx, dy] = ortasi(r1, "dugme");
  y->cagir({"event", "generate", r1, "<ButtonPress-1>", "-x", dx, "-y", dy});
  y->guncelle();
  // Task 5 has been selected since the page opened; a press on task 1's button must leave that
  // alone.
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"gorev", "5"}));
  const auto [ex, ey] = ortasi(r1, "Kasa kapat");
  // This ends the press begun on the button, but outside it. A mark needs both the press and the
  // release on the button.
  y->cagir({"event", "generate", r1, "<ButtonRelease-1>", "-x", ex, "-y", ey});
  y->guncelle();
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=1"), 0) << "imleç düğmeden çıkınca bırakmak bir şey yapmaz";
  y->cagir({"event", "generate", r1, "<ButtonPress-1>", "-x", ex, "-y", ey});
  y->guncelle();
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"gorev", "1"}));
  // The opposite case: the press was on the title, so letting go over the button must not count as
  // a click on it.
  y->cagir({"event", "generate", r1, "<ButtonRelease-1>", "-x", dx, "-y", dy});
  y->guncelle();
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=1"), 0) << "başka yere basıp düğmede bırakmak bir şey yapmaz";
  EXPECT_EQ(etiketler(sayfa->detay_rozet().yol()), (std::vector<std::string>{"SAAT", "18:00", "TEKRAR", "Her Gün"}));
  // Düğmeye basıp üstünde bırakmak görevi işaretler.
  sayfa->kart_sec({"gorev", "5"});
  // Both events at the button's middle, with another task selected beforehand, so the mark can't
  // come from the selection.
  y->cagir({"event", "generate", r1, "<ButtonPress-1>", "-x", dx, "-y", dy});
  y->cagir({"event", "generate", r1, "<ButtonRelease-1>", "-x", dx, "-y", dy});
  y->guncelle();
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=1"), 1);
  EXPECT_EQ(etiketler(sayfa->kart_kutulari().at({"gorev", "1"}).yol()).back(), "✓ Yapıldı");
  // The strip's button works on the selected task and toggles, so a second use on the same task
  // takes today's mark away again.
  serit_bas("gorev", "✓ Tamamlandı");
  sayfa->kart_sec({"gorev", "1"});
  EXPECT_EQ(etiketler(sayfa->detay_rozet().yol()), (std::vector<std::string>{"SAAT", "18:00", "TEKRAR", "Her Gün"}));
  // Bugün yapılmış pasif görev: yalnızca "Tamamlandı".
  sayfa->kart_sec({"gorev", "5"});
  EXPECT_EQ(etiketler(sayfa->detay_rozet().yol()),
            (std::vector<std::string>{"SAAT", "08:00", "TEKRAR", "Her Gün", "DURUM", "Tamamlandı"}));
  // The Tk text widget always adds a line break at its end; "end-1c" leaves that out. The
  // placeholder stands in for a NULL description.
  EXPECT_EQ(cagir({sayfa->detay_metin().yol(), "get", "1.0", "end-1c"}), "(açıklama yok)");
  sayfa->kart_sec({"gorev", "3"});
  EXPECT_EQ(etiketler(sayfa->detay_rozet().yol()).back(), "Pasif");
}

TEST_F(GorevlerSayfasiTest, BosSekmelerVeCopunKapisi) {
  ac();
  EXPECT_EQ(etiketler(sayfa->kart_ici().yol()), std::vector<std::string>{"Henüz not yok"});
  // With no record, the detail pane must fall back to this prompt and the selection to nullopt,
  // not to a key without a card.
  EXPECT_EQ(cagir({sayfa->detay_baslik().yol(), "cget", "-text"}), "Bir kayıt seçin");
  EXPECT_EQ(sayfa->secili(), std::nullopt);
  sayfa->tab_gec("gorev");
  EXPECT_EQ(etiketler(sayfa->kart_ici().yol()), std::vector<std::string>{"Henüz görev yok"});
  // Yönetici olmayana çöp açılmaz.
  tikla_sekme("cop");
  EXPECT_EQ(sayfa->aktif_tab(), "gorev");
  // The colours show that the refused click also left the tab buttons as they were, not only the
  // page's inner state.
  EXPECT_EQ(cagir({sayfa->tab_btns().at("gorev").yol(), "cget", "-bg"}), ui::T::MAVI);
  EXPECT_EQ(cagir({sayfa->tab_btns().at("not").yol(), "cget", "-bg"}), ui::T::GRI);
  // The first page is let go and its shell destroyed before ac() builds another in the same root
  // window.
  sayfa.reset();
  s->destroy();
  // The right is set before the page is built, as the request for the trash tab is decided during
  // the build.
  d.h.oturum.yonetici = true;
  ac({std::string("cop"), false});
  EXPECT_EQ(sayfa->aktif_tab(), "cop");
  EXPECT_EQ(etiketler(sayfa->kart_ici().yol()), std::vector<std::string>{"Çöp kutusu boş"});
}

TEST_F(GorevlerSayfasiTest, BolumunYenidenAcilisiVeTazelemesi) {
  fikstur();
  // The section is what the application holds: it builds the page, brings it to the front and
  // refreshes it. This test goes through the section and leaves the sayfa member empty.
  GorevlerBolumu bolum(d.h.hizmetler(), *d.g);
  EXPECT_EQ(bolum.anahtar(), "gorevler");
  EXPECT_EQ(bolum.hak(), std::optional<std::string_view>("gorevler"));
  EXPECT_TRUE(bolum.yenilenir());
  s = sayfa_kabugu("gorevler", "Notlar ve Görevler");
  bolum.kur(*s, {std::string("gorev"), false});
  // The page exists only after kur(), so the pointer is fetched here and checked before use.
  auto p = bolum.sayfa();
  ASSERT_TRUE(p);
  ASSERT_TRUE(bekle([&] { return !p->okunuyor(); }, 20000));
  EXPECT_EQ(p->aktif_tab(), "gorev");
  // Task 2 is not the first card, so a reopening that quietly reset the selection would be
  // noticed.
  p->kart_sec({"gorev", "2"});
  // Sekmesiz yeniden açılış: sekme ve seçim yerinde; aynı sekme de bir şey değiştirmez.
  bolum.one_geldi(*s, {});
  bolum.one_geldi(*s, {std::string("gorev"), false});
  EXPECT_EQ(p->secili(), (KartAnahtari{"gorev", "2"}));
  // Başka sekme: ilk kartı seçer; yönetici olmayana çöp açılmaz.
  bolum.one_geldi(*s, {std::string("not"), false});
  EXPECT_EQ(p->aktif_tab(), "not");
  // Note 2 is the pinned one and so the first card.
  EXPECT_EQ(p->secili(), (KartAnahtari{"not", "2"}));
  bolum.one_geldi(*s, {std::string("cop"), false});
  EXPECT_EQ(p->aktif_tab(), "not");
  // Tazeleme (başka terminalin yazdığı not) sayfayı yeniden yükler; seçim kaydında kalır.
  p->kart_sec({"not", "1"});
  // Okuma bir işçide: sonucu olay döngüsü getirir.
  calistir("INSERT INTO notlar(id, baslik, icerik, sabit) VALUES (20, 'Yeni sabit', 'x', 1)");
  // Returns before the read is done, so the test waits for the outcome itself, here the new pinned
  // note at the front. Note 20 goes before the pinned note 2 because its number is higher.
  bolum.yenile();
  ASSERT_TRUE(bekle([&] { return !p->kart_sirasi().empty() && p->kart_sirasi().front() == KartAnahtari{"not", "20"}; }));
  EXPECT_EQ(p->secili(), (KartAnahtari{"not", "1"}));
  // Seçili kayıt başka yerde silinince seçim ilk karta geçer.
  calistir("UPDATE notlar SET silindi=1, silinme_tarihi='2025-03-07 09:00' WHERE id=1");
  bolum.yenile();
  ASSERT_TRUE(bekle([&] { return !p->kayitlar().cop.empty() && p->kayitlar().cop.front().anahtar == "not:1"; }));
  // The former selection has no card any more. The first card takes over, so the detail pane never
  // shows a record that has left the list.
  EXPECT_EQ(p->secili(), (KartAnahtari{"not", "20"}));
  // Deleted at 09:00, note 1 stands before the records deleted at 08:30; the trash shows the
  // latest first.
  EXPECT_EQ(p->kayitlar().cop.front().anahtar, "not:1");
  // Veritabanı okunamazsa hata kutusu sayfaya, listeler boş.
  d.kilitle();
  // The number of boxes is noted before the refresh, as the failure arrives later from the event
  // loop.
  const auto kutu_sayisi = d.h.iletiler.kutular.size();
  bolum.yenile();
  ASSERT_TRUE(bekle([&] { return d.h.iletiler.kutular.size() > kutu_sayisi; }));
  EXPECT_EQ(d.h.iletiler.kutular.back().baslik, "Yükleme Hatası");
  EXPECT_EQ(d.h.iletiler.kutular.back().ust, p->widget().yol());
  // A failed read empties the lists: the page must not go on showing records it could not confirm.
  EXPECT_TRUE(p->kayitlar().notlar.empty());
  EXPECT_TRUE(p->kart_sirasi().empty());
  // Izgarada yalnızca boş sekmenin yazısı (öteki sekmenin gizli kartları ızgara dışında).
  const auto yerdekiler = y->cagir({"grid", "slaves", p->kart_ici().yol()}).metinler();
  ASSERT_EQ(yerdekiler.size(), 1u);
  EXPECT_EQ(cagir({yerdekiler[0], "cget", "-text"}), "Henüz not yok");
  // Released before the clean-up, which should not run into a lock still held by the test.
  d.kilit_birak();
}

// Başka bir süreç (gerçek sqlite3) veritabanını BEGIN EXCLUSIVE ile tutarken sayfa açılır: ilk yükleme
// işçide bekler, sayfa sekmesiyle hemen kurulur ve görünür, kart yoktur; kilit bırakılınca o arada
// yazılan not da gelir, ilk kart seçilir.
TEST_F(GorevlerSayfasiTest, IlkYuklemeKilitteBeklemezKayitlarGelinceCizilir) {
  fikstur();
  // Kept in a variable until the end: this object is the other side of the lock.
  const auto oteki = kilitliyken_ac();
  // The requested tab, its colour and the visible card area must be there before a single record
  // has been read.
  EXPECT_EQ(sayfa->aktif_tab(), "not");
  EXPECT_EQ(sayfa->tab_btns().at("not").al("-bg").metin(), ui::T::MAVI);
  EXPECT_EQ(cagir({"winfo", "viewable", sayfa->kart_ici().yol()}), "1");
  EXPECT_TRUE(sayfa->kart_sirasi().empty());
  // COMMIT both publishes note 30 and ends the lock, so the waiting read goes on and already sees
  // it.
  ASSERT_TRUE(oteki->calistir("COMMIT;", "yazildi"));
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
  y->guncelle();
  ASSERT_FALSE(sayfa->kart_sirasi().empty());
  // Notes 30 and 2 are both pinned; the higher number goes first.
  EXPECT_EQ(sayfa->kart_sirasi().front(), (KartAnahtari{"not", "30"}));
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"not", "30"}));
  // The four live notes of the fixture plus the one written under the lock; the deleted note 10 is
  // not counted.
  EXPECT_EQ(sayfa->kart_sirasi().size(), 5u);
}

// Giriş kartı açıkken önceden okunan notlarla sayfa okumayı beklemeden çizilir; başka terminalin o
// arada yazdığı not arkadaki okumayla gelir. Önceden okunan bir kez kullanılır.
TEST_F(GorevlerSayfasiTest, OncedenOkunanNotlarlaIlkCizimBeklemezArkadakiOkumaYenisiniGetirir) {
  fikstur();
  // Must come before the lock is taken, as this read could not finish under it.
  d.g->sayfayi_isit();  // fikstürde işçisiz: okuma burada biter
  const auto oteki = kilitliyken_ac();
  // These are the notes as they were before the lock. Note 30 is missing, which proves that the
  // cards come from the earlier read and not from the one still waiting.
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"2", "4", "3", "1"}));
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"not", "2"}));
  EXPECT_EQ(cagir({"winfo", "viewable", sayfa->kart_kutulari().at({"not", "2"}).yol()}), "1");
  // A second page built later must read afresh and not show this old state again.
  EXPECT_FALSE(d.g->on_okuma_al()) << "önceden okunan ikinci kez verilmemeli";
  ASSERT_TRUE(oteki->calistir("COMMIT;", "yazildi"));
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
  y->guncelle();
  // The background read corrects the list without being asked: the new pinned note moves to the
  // front.
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"30", "2", "4", "3", "1"}));
}

TEST_F(GorevlerSayfasiTest, AyrintiBolmesiUzunMetindeDe120PikselKalir) {
  std::string uzun;
  for (int i = 0; i < 60; ++i) uzun += "Bu satır ayrıntı bölmesinin içinde kaymalı. ";
  // The long note is pinned, so it is the first card and already selected when the page opens.
  calistir("INSERT INTO notlar(baslik, icerik, sabit) VALUES ('Uzun', ?, 1), ('Kısa', 'bir satır', 0)", {uzun});
  ac();
  y->guncelle();
  const int ilk = sayfa->detay().winfo_height();
  EXPECT_EQ(ilk, 120);
  EXPECT_EQ(cagir({sayfa->detay_orta().yol(), "cget", "-text"}), "NOT İÇERİĞİ");
  // The text is kept whole and only scrolls inside the pane; it is not cut to fit the height.
  EXPECT_EQ(cagir({sayfa->detay_metin().yol(), "get", "1.0", "end-1c"}), uzun);
  // In Tk a disabled text widget ignores insertions from the program too, not just from the
  // keyboard, so the page has to enable it for the moment in which it changes the text.
  EXPECT_EQ(cagir({sayfa->detay_metin().yol(), "cget", "-state"}), "disabled");
  // The two numbers are steps in rows and columns; this goes one card to the right, to the short
  // note.
  sayfa->kart_git(0, 1);
  y->guncelle();
  EXPECT_EQ(sayfa->detay().winfo_height(), 120);
  // Önceki kaydın rozeti kalmaz.
  EXPECT_TRUE(etiketler(sayfa->detay_rozet().yol()).empty());
  // Not kartı sabit boyda.
  const auto& k = sayfa->kart_kutulari().at(sayfa->kart_sirasi().front());
  // The size holds for the long note's card as well. Rows of equal height are what lets positions
  // be worked out without measuring each card.
  EXPECT_EQ(k.winfo_width(), NOT_EN);
  EXPECT_EQ(k.winfo_height(), NOT_BOY);
}

TEST_F(GorevlerSayfasiTest, CiplerTazelemedeKalirTanimDegisinceYenidenKurulur) {
  fikstur();
  d.h.oturum.yonetici = true;
  ac({std::string("gorev"), false});
  std::vector<std::string> yazi;
  for (const auto& [a, b] : sayfa->cip_dugmeleri()) yazi.push_back(cagir({b.yol(), "cget", "-text"}));
  // Staff come first in alphabetical order, then the states. "Today" counts tasks 1 and 4: task 2
  // is due on Mondays, 3 and 5 are inactive.
  EXPECT_EQ(yazi, (std::vector<std::string>{"Ali  1", "Ayşe  2", "Mehmet  1", "Zeynep  1", "📅 Bugün  2", "Pasif  2"}));
  EXPECT_EQ(cagir({sayfa->tab_btns().at("gorev").yol(), "cget", "-text"}), "Görevler  5");
  EXPECT_EQ(cagir({sayfa->tab_btns().at("cop").yol(), "cget", "-text"}), "🗑 Çöp  2");
  // Without a filter or a search the result label stays empty, as the tab already shows the total.
  EXPECT_EQ(cagir({sayfa->cip_sonuc()->yol(), "cget", "-text"}), "");

  cip_bas("personel", "Ali");
  cip_bas("durum", "pasif");
  // Chips of different groups narrow each other: Zeynep's task 3 is inactive too, but only task 5
  // also belongs to Ali.
  EXPECT_EQ(kimlikler(), std::vector<std::string>{"5"});
  EXPECT_EQ(cagir({sayfa->cip_sonuc()->yol(), "cget", "-text"}), "1 kayıt");
  EXPECT_EQ(cagir({cip("durum", "pasif"), "cget", "-bg"}), ui::T::YAZI2);
  // The hover colour is worked out from the chip's present colour, so it must be set again
  // whenever the chip switches between open and closed.
  EXPECT_EQ(cagir({cip("durum", "pasif"), "cget", "-activebackground"}), ui::T::koyult(ui::T::YAZI2, ui::T::BASILI));
  EXPECT_EQ(cagir({cip("durum", "bugun"), "cget", "-bg"}), ui::T::PANEL);

  // Başka terminal bir not ekler: aynı çipler, aynı düğmeler, süzgeç açık.
  std::vector<std::string> once;
  // The button paths before and after the load show whether the row of chips was left alone. A new
  // note changes neither the labels nor the counts of the task tab's chips.
  for (const auto& [a, b] : sayfa->cip_dugmeleri()) once.push_back(b.yol());
  calistir("INSERT INTO notlar(baslik, icerik) VALUES ('Yeni', 'x')");
  sayfa->yukle();
  std::vector<std::string> sonra;
  for (const auto& [a, b] : sayfa->cip_dugmeleri()) sonra.push_back(b.yol());
  EXPECT_EQ(sonra, once);
  EXPECT_EQ(sayfa->filtre().personel, "Ali");
  EXPECT_EQ(kimlikler(), std::vector<std::string>{"5"});
  EXPECT_EQ(cagir({sayfa->tab_btns().at("not").yol(), "cget", "-text"}), "Notlar  5");

  // Ali'nin son görevi başka terminalde silinir: çip gider, personel kapanır, durum açık kalır.
  calistir("DELETE FROM gorevler WHERE id=5");
  sayfa->yukle();
  // Task 5 was Ali's only one. Were his filter kept, the grid would be narrowed by a chip that is
  // no longer there to be switched off.
  EXPECT_EQ(cip("personel", "Ali"), "");
  // once.back() is the old "Pasif" button, the last in the row. Its count changes from 2 to 1, so
  // the row is built anew, yet the open state must carry over to the new button.
  EXPECT_NE(cip("durum", "pasif"), once.back());
  EXPECT_EQ(sayfa->filtre().personel, std::nullopt);
  EXPECT_EQ(sayfa->filtre().durum, "pasif");
  EXPECT_EQ(kimlikler(), std::vector<std::string>{"3"});
  EXPECT_EQ(cagir({cip("durum", "pasif"), "cget", "-text"}), "Pasif  1");
  EXPECT_EQ(cagir({cip("durum", "pasif"), "cget", "-bg"}), ui::T::YAZI2);

  // Açık çipe yeniden basmak grubunu kapatır; eşleşmeyen arama boş ızgara yazısı ve "0 kayıt".
  cip_bas("durum", "pasif");
  // Five tasks less the deleted one, with no filter left.
  EXPECT_EQ(sayfa->kart_sirasi().size(), 4u);
  EXPECT_EQ(cagir({sayfa->cip_sonuc()->yol(), "cget", "-text"}), "");
  // Writes the variable behind the search box, which filters as typing does. The search also
  // covers the hour: 18:00 is found in task 1 only.
  sayfa->arama_metni().ata(Obj("18:00"));
  y->guncelle();
  EXPECT_EQ(kimlikler(), std::vector<std::string>{"1"});
  // An empty place info means that the hint is not shown; it would otherwise lie over the typed
  // text.
  EXPECT_EQ(cagir({"place", "info", sayfa->ipucu().yol()}), "");
  sayfa->arama_metni().ata(Obj("yok böyle"));
  EXPECT_EQ(etiketler(sayfa->kart_ici().yol()), std::vector<std::string>{"Süzgece uyan kayıt yok"});
  EXPECT_EQ(cagir({sayfa->cip_sonuc()->yol(), "cget", "-text"}), "0 kayıt");
  // Sekme geçişi aramayı ve süzgeci kapatır, ipucu sekmenin metniyle döner.
  cip_bas("durum", "bugun");
  tikla_sekme("not");
  // Compared with a fresh Filtre, so the check covers each field that its comparison covers.
  EXPECT_EQ(sayfa->filtre(), Filtre{});
  EXPECT_EQ(cagir({sayfa->ipucu().yol(), "cget", "-text"}), "başlık veya not içeriği");
  EXPECT_NE(cagir({"place", "info", sayfa->ipucu().yol()}), "");
}

TEST_F(GorevlerSayfasiTest, PersonelinSeritleriTamamlamaVeYetkiler) {
  fikstur();
  ac({std::string("gorev"), false});
  EXPECT_EQ(serit("gorev"), std::vector<std::string>{"✓ Tamamlandı"});
  // The strip of a tab is built when the tab is first opened, and the notes tab has not been
  // opened yet.
  EXPECT_EQ(sayfa->btn_seritleri().count("not"), 0u);
  // Seçimsiz tamamlama uyarır, hiçbir şey yazmaz.
  calistir("DELETE FROM gorevler");
  sayfa->yukle();
  serit_bas("gorev", "✓ Tamamlandı");
  ASSERT_FALSE(d.h.iletiler.kutular.empty());
  // The whole box is compared: title, text, icon, kind and the widget it belongs to.
  EXPECT_EQ(d.h.iletiler.kutular.back(),
            (ui::IletiKutusu{"Seçim Yok", "Önce bir görev seçin.", "warning", "ok", sayfa->widget().yol()}));
  // Task 2 at 09:00 comes before task 1 at 18:00, so gorevler.back() below is task 1 although it
  // was inserted first.
  calistir("INSERT INTO gorevler(id, baslik, personel, tekrar, saat, aktif) VALUES "
           "(1,'Kasa kapat','Ayşe','gunluk','18:00',1),(2,'Vitrin','Ali','gunluk','09:00',1)");
  sayfa->yukle();
  auto durum = [&](const char* id) { return etiketler(sayfa->kart_kutulari().at({"gorev", id}).yol()).back(); };
  // Satırın düğmesi o görevi seçer ve işaretler; ikinci basış kaldırır.
  sayfa->kart_sec({"gorev", "2"});
  // The row's button hands over its own record, which decides, and not the present selection. Task
  // 2 is selected here, and the selection must move to task 1.
  sayfa->tamamla_cevir(&sayfa->kayitlar().gorevler.back());
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"gorev", "1"}));
  EXPECT_EQ(durum("1"), "✓ Yapıldı");
  // The mark belongs to the day as well as the task, so tomorrow the same task is open again.
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=1 AND tarih='2025-03-07'"), 1);
  serit_bas("gorev", "✓ Tamamlandı");
  EXPECT_EQ(durum("1"), "Bekliyor");
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=1"), 0);
  // Yazılamayan işaret bellekten "yapıldı" görünür; sonraki yükleme tablodakini gösterir.
  d.kilitle();
  serit_bas("gorev", "✓ Tamamlandı");
  // The display runs ahead of the table here: the row reads "done" although nothing was stored,
  // until the next load compares it again.
  EXPECT_EQ(durum("1"), "✓ Yapıldı");
  d.kilit_birak();
  sayfa->yukle();
  EXPECT_EQ(durum("1"), "Bekliyor");

  // Personel görevi silemez ve düzenleyemez; çöp açıldıktan sonra da.
  const auto kutu = d.h.iletiler.kutular.size();
  sayfa->sil();
  sayfa->duzenle();
  // Asserted before indexing: each of the two refused calls must have added exactly one box.
  ASSERT_EQ(d.h.iletiler.kutular.size(), kutu + 2);
  EXPECT_EQ(d.h.iletiler.kutular[kutu].baslik, "Yetki Yok");
  EXPECT_EQ(d.h.iletiler.kutular[kutu].metin, "Görev silmek için yönetici girişi gerekiyor.");
  EXPECT_EQ(d.h.iletiler.kutular[kutu + 1].metin, "Görev düzenlemek için yönetici girişi gerekiyor.");
  sayfa->cop_ac();
  // A request for the trash by staff doesn't fail; it leaves a callback waiting. Calling it plays
  // the part of a correct administrator password.
  ASSERT_TRUE(d.h.oturum.bekleyen_onay);
  d.h.oturum.bekleyen_onay();
  sayfa->tab_gec("gorev");
  sayfa->sil();
  // The approval opened the trash only. It did not make the session an administrator's, so
  // deleting a task is still refused.
  EXPECT_EQ(d.h.iletiler.kutular.back().metin, "Görev silmek için yönetici girişi gerekiyor.");
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorevler WHERE IFNULL(silindi,0)=0"), 2);
  // Notlar şeridi herkese üç düğme; çöp şeridinde boşaltma sağ uçta.
  tikla_sekme("not");
  EXPECT_EQ(serit("not"), (std::vector<std::string>{"+ Yeni Not", "Düzenle", "Sil"}));
  sayfa->cop_ac();
  EXPECT_EQ(serit("cop"), (std::vector<std::string>{"↩ Geri Al", "Kalıcı Sil", "Çöpü Boşalt"}));
  const auto& cop_serit = sayfa->btn_seritleri().at("cop").winfo_children();
  // pack info returns a flat list of option and value, so the value wanted is the element right
  // after "-side". The ASSERT below guards that step beyond the found place.
  const auto bilgi = y->cagir({"pack", "info", cop_serit.back().yol()}).metinler();
  const auto yan = std::find(bilgi.begin(), bilgi.end(), "-side");
  ASSERT_NE(yan, bilgi.end());
  EXPECT_EQ(*(yan + 1), "right");
  // Çöp kartı düzenlenmez.
  sayfa->duzenle();
  EXPECT_EQ(d.h.iletiler.kutular.back(),
            (ui::IletiKutusu{"Çöp Kutusu", "Silinmiş kayıt düzenlenemez. Önce Geri Al ile çıkarın.", "info", "ok",
                             sayfa->widget().yol()}));
}

// Koyu temada "Kalıcı Sil" sorusu temanın renkleriyle açılır: sayfanın kurduğu kutu gerçek kutu
// olarak açılır; zemini, satırları ve yazıları koyu temanın (açık kutu olarak görülmüştü).
TEST_F(GorevlerSayfasiTest, KaliciSilSorusuKoyuTemadaTemaninRenkleriyle) {
  calistir("INSERT INTO notlar(id, baslik, icerik, silindi, silinme_tarihi, silen) VALUES "
           "(11,'Market listesi','süt',1,'2025-03-06 10:00','Ali')");
  d.h.oturum.yonetici = true;
  // The theme goes first, because widgets take their colours when they are built.
  tema_kur("koyu");
  ac();
  sayfa->cop_ac();
  olaylari_isle();
  sayfa->kart_sec({"cop", "not:11"});
  bool goruldu = false;
  std::vector<std::string> acik;
  // Looks for the open box every 10 milliseconds and schedules itself again until it is on screen.
  // It holds itself and the lists by reference, so it must not run after this test's variables are
  // gone; goruldu is asserted below for that reason too.
  std::function<void()> yokla = [&] {
    const std::string kok = morvadelin::test::acik_ileti_kutusu(*y);
    if (kok.empty() || !y->cagir({"winfo", "viewable", kok}).mantiksal()) {
      y->after(10, [&] { yokla(); });
      return;
    }
    goruldu = true;
    // The only two background colours allowed inside the box.
    const std::set<std::string> tema = {ui::T::ZEMIN, ui::T::PANEL};
    std::vector<std::string> ogeler = {kok};
    for (const auto& w : agac(kok)) ogeler.push_back(w);
    for (const auto& w : ogeler) {
      const std::string sn = sinif(w);
      // Odak halkası bilerek vurgu renginde.
      if ((sn != "Frame" && sn != "Label" && sn != "Canvas" && sn != "MvIleti") || w.find(".odakhalkasi") != std::string::npos)
        continue;
      if (!tema.count(secenek(w, "-bg"))) acik.push_back(w + " " + sn + " " + secenek(w, "-bg"));
      if (sn == "Label" && secenek(w, "-fg") != ui::T::YAZI) acik.push_back(w + " yazı " + secenek(w, "-fg"));
    }
    goruntu("kalici_sil_koyu", kok);
    // Closes the box from inside the event loop, so that the call which opened it can return and
    // the test goes on.
    tk::Widget(*y, kok).destroy();
  };
  d.h.iletiler.acikken = [&](const ui::IletiKutusu& k) {
    // Only this question is opened as a real window; other boxes are merely recorded.
    if (k.baslik != "Kalıcı Sil") return;
    // Scheduled before the box is opened: once it is open, control stays in its event loop until
    // it closes.
    y->after(10, [&] { yokla(); });
    ui::ileti_kutusu_ac(*y, k);
  };
  // The answer given back to the page is "no", so the note must still be in the table at the end.
  d.h.iletiler.cevaplar = {"no"};
  serit_bas("cop", "Kalıcı Sil");
  ASSERT_TRUE(goruldu);
  EXPECT_EQ(acik, std::vector<std::string>{});
  EXPECT_EQ(say("SELECT COUNT(*) FROM notlar WHERE id=11"), 1);
}

TEST_F(GorevlerSayfasiTest, CopeTasimaBosaltmaVeKaliciSilme) {
  // An empty staff name has to be stored as NULL in silen, not as an empty text.
  d.personel = "";
  // Note 2 has no title and a line break in its content. The question must then quote the content,
  // with the break turned into a space.
  calistir("INSERT INTO notlar(id, baslik, icerik) VALUES (1,'Market listesi','süt'),(2,NULL,'Raf\netiketleri')");
  calistir("INSERT INTO notlar(id, baslik, icerik, silindi, silinme_tarihi, silen) VALUES "
           "(11,'a','x',1,'2025-03-06 10:00','Ali'),(12,'b','x',1,'2025-03-06 10:00','Ali'),"
           "(13,'c','x',1,'2025-03-06 10:00','Ali')");
  calistir("INSERT INTO gorevler(id, baslik, silindi, silinme_tarihi) VALUES "
           "(21,'g1',1,'2025-03-06 10:00'),(22,'g2',1,'2025-03-06 10:00'),(23,'canlı',0,NULL)");
  calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES "
           "(21,'2025-03-06','Ali','x'),(21,'2025-03-05','Ali','x'),(23,'2025-03-06','Ali','x')");
  ac();
  // Not çöpe: dakikalı zaman, boş personel adı NULL.
  d.saat(2025, 3, 7, 9, 41, 37);
  // The clock above has 37 seconds; the stored deletion time ends at the minute, "09:41", and the
  // trash order is built on that text.
  sayfa->kart_sec({"not", "2"});
  d.h.iletiler.cevaplar = {"yes"};
  serit_bas("not", "Sil");
  EXPECT_EQ(d.h.iletiler.kutular.back().baslik, "Çöpe Taşı");
  EXPECT_EQ(d.h.iletiler.kutular.back().metin,
            "\"Raf etiketleri…\" çöp kutusuna taşınsın mı?\n\nÇöp kutusundan geri alabilirsiniz.");
  EXPECT_EQ(d.h.iletiler.kutular.back().tur, "yesno");
  // The default button is "no", so a stray Enter moves nothing.
  EXPECT_EQ(d.h.iletiler.kutular.back().varsayilan, "no");
  EXPECT_EQ(d.deger("SELECT silinme_tarihi FROM notlar WHERE id=2"), data::Deger("2025-03-07 09:41"));
  EXPECT_TRUE(d.deger("SELECT silen FROM notlar WHERE id=2").bos());
  // The note is only flagged: its row stays in the table, which is what makes taking it back
  // possible.
  EXPECT_EQ(d.deger("SELECT silindi FROM notlar WHERE id=2"), data::Deger(1));
  EXPECT_EQ(kimlikler(), std::vector<std::string>{"1"});
  // "Hayır" hiçbir şey yazmaz.
  d.h.iletiler.cevaplar = {"no"};
  serit_bas("not", "Sil");
  // IFNULL covers a row whose flag was never written: NULL and 0 both mean "not deleted".
  EXPECT_EQ(say("SELECT IFNULL(silindi,0) FROM notlar WHERE id=1"), 0);

  // Kilitli çöpte boşaltma: notlar gider, görevler kalır; yüklemeden sonra çöpe giden not da kalır.
  calistir("UPDATE notlar SET silindi=1, silinme_tarihi='2025-03-07 09:42' WHERE id=1");
  // The trash has not been opened with administrator rights, so emptying it may touch notes only.
  ASSERT_FALSE(sayfa->cop_acik());
  d.h.iletiler.cevaplar = {"yes"};
  sayfa->copu_bosalt();
  // The four are notes 2, 11, 12 and 13. Note 1 went to the trash after the last load, so it is
  // neither counted nor deleted: only what the question covered may go.
  EXPECT_EQ(d.h.iletiler.kutular.back().metin,
            "Çöp kutusundaki 4 kayıt KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz.\n\n"
            "(2 görev yetkiniz olmadığı için çöpte kalacak.)");
  EXPECT_EQ(d.h.iletiler.kutular.back().simge, "warning");
  EXPECT_EQ(d.h.iletiler.kutular.back().varsayilan, "no");  // Enter geri dönüşsüz silmez
  EXPECT_EQ(say("SELECT COUNT(*) FROM notlar WHERE id IN (2,11,12,13)"), 0);
  EXPECT_EQ(say("SELECT COUNT(*) FROM notlar WHERE id=1 AND silindi=1"), 1);
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorevler WHERE silindi=1"), 2);
  // The two tasks stay in the trash, so their completion marks must stay with them; the third
  // belongs to the live task.
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan"), 3);

  // Yönetici şifresi: iptal kilitli bırakır, sonraki tık yine sorar; bir şifre sayfa boyunca yeter.
  tikla_sekme("cop");
  EXPECT_EQ(sayfa->aktif_tab(), "not");
  EXPECT_EQ(d.h.oturum.onay_adlari, std::vector<std::string>{"Çöp kutusu"});
  // Dropping the callback without calling it stands for a cancelled password box.
  d.h.oturum.bekleyen_onay = nullptr;
  tikla_sekme("cop");
  // A cancelled request is not remembered; the next click asks again, which makes two.
  EXPECT_EQ(d.h.oturum.onay_adlari.size(), 2u);
  EXPECT_FALSE(sayfa->cop_acik());
  ASSERT_TRUE(d.h.oturum.bekleyen_onay);
  d.h.oturum.bekleyen_onay();
  EXPECT_EQ(sayfa->aktif_tab(), "cop");
  tikla_sekme("not");
  tikla_sekme("cop");
  EXPECT_EQ(sayfa->aktif_tab(), "cop");
  // Still two: after one approval, leaving the trash and coming back doesn't ask a third time.
  EXPECT_EQ(d.h.oturum.onay_adlari.size(), 2u);
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"not:1", "gorev:21", "gorev:22"}));

  // Arada geri alınan not "Kalıcı Sil"den sağ çıkar.
  sayfa->kart_sec({"cop", "not:1"});
  // Another terminal takes the note back while this page still shows it in the trash. The deletion
  // must therefore look at the flag in the table, not at the page's list.
  calistir("UPDATE notlar SET silindi=0, silinme_tarihi=NULL WHERE id=1");
  d.h.iletiler.cevaplar = {"yes"};
  serit_bas("cop", "Kalıcı Sil");
  EXPECT_EQ(d.h.iletiler.kutular.back().metin, "\"Market listesi\" KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz.");
  EXPECT_EQ(d.h.iletiler.kutular.back().varsayilan, "no");
  // The answer was "yes", and still the row remains, since it was no longer marked as deleted.
  EXPECT_EQ(say("SELECT COUNT(*) FROM notlar WHERE id=1"), 1);
  // Kalıcı silinen görev işaretlerini de götürür; başkasınınkiler kalır.
  sayfa->kart_sec({"cop", "gorev:21"});
  d.h.iletiler.cevaplar = {"yes"};
  serit_bas("cop", "Kalıcı Sil");
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorevler WHERE id=21"), 0);
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=21"), 0);
  // The marks are removed by task number; a wider deletion would also take those of the live task
  // 23.
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=23"), 1);
  // Geri alma soru sormaz, kaydı tam canlı yapar.
  sayfa->kart_sec({"cop", "gorev:22"});
  const auto kutu = d.h.iletiler.kutular.size();
  serit_bas("cop", "↩ Geri Al");
  // Taking back loses nothing, so no box may appear.
  EXPECT_EQ(d.h.iletiler.kutular.size(), kutu);
  // All three deletion columns are cleared together. A date or a name left behind would make a
  // live task look half deleted.
  EXPECT_EQ(say("SELECT COUNT(*) FROM gorevler WHERE id=22 AND silindi=0 AND silinme_tarihi IS NULL AND silen IS NULL"), 1);
  EXPECT_EQ(etiketler(sayfa->kart_ici().yol()), std::vector<std::string>{"Çöp kutusu boş"});
  serit_bas("cop", "Çöpü Boşalt");
  EXPECT_EQ(d.h.iletiler.kutular.back(),
            (ui::IletiKutusu{"Çöp Kutusu", "Çöp kutusu zaten boş.", "info", "ok", sayfa->widget().yol()}));
  // Veritabanı yazılamazsa hata kutusu, seçim yerinde.
  calistir("UPDATE notlar SET silindi=1, silinme_tarihi='2025-03-07 09:50' WHERE id=1");
  // The page has to load first, as a card can be selected only once it exists.
  sayfa->yukle();
  sayfa->kart_sec({"cop", "not:1"});
  d.kilitle(false);
  serit_bas("cop", "↩ Geri Al");
  // The lock is released before the checks, because the last one reads the table.
  d.kilit_birak();
  EXPECT_EQ(d.h.iletiler.kutular.back().baslik, "Geri Alma Hatası");
  EXPECT_EQ(d.h.iletiler.kutular.back().simge, "error");
  // After the failed write the card is still selected, so the user can simply press the button
  // again.
  EXPECT_EQ(sayfa->secili(), (KartAnahtari{"cop", "not:1"}));
  EXPECT_EQ(say("SELECT silindi FROM notlar WHERE id=1"), 1);
}

TEST_F(GorevlerSayfasiTest, DuzenleNotDuzenleyicisiniAcarKayitSayfayiYukler) {
  fikstur();
  // A made-up desktop with one monitor, whose usable height is 960 of 1000 pixels, keeps the
  // editor's placement independent of the machine that runs the test.
  auto masaustu = std::make_shared<platform::SahteMasaustu>();
  masaustu->monitor_ekle({0, 0, 1600, 1000}, platform::Dikdortgen{0, 0, 1600, 960}, true);
  ui::masaustu_kur(masaustu);
  // The editor asks for its window through this hook, so it has to be set before "Düzenle" is
  // pressed.
  d.h.sayfalar.ic = [this] { return ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen); };
  ac();
  sayfa->kart_sec({"not", "1"});
  serit_bas("not", "Düzenle");
  olaylari_isle();
  std::string pen;
  // The editor is known to the test only as a window: it is found among the root's children by
  // class and title.
  for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
    if (cagir({"winfo", "class", c}) == "Toplevel" && cagir({"wm", "title", c}) == "Not") pen = c;
  ASSERT_FALSE(pen.empty()) << "düzenleyici açılmadı";
  std::string metin, kaydet;
  // Goes through the editor's widget tree, as the text field and the save button are not reachable
  // by name.
  for (const auto& c : agac(pen)) {
    if (cagir({"winfo", "class", c}) == "Text") metin = c;
    if (cagir({"winfo", "class", c}) == "Button" && cagir({c, "cget", "-text"}) == "💾  Kaydet") kaydet = c;
  }
  ASSERT_FALSE(metin.empty());
  ASSERT_FALSE(kaydet.empty());
  EXPECT_EQ(cagir({metin, "get", "1.0", "end-1c"}), "Akşam kasayı say.");
  // The old text is removed first; inserting at "end" alone would append to it.
  cagir({metin, "delete", "1.0", "end"});
  cagir({metin, "insert", "end", "Akşam kasayı iki kez say."});
  y->cagir({kaydet, "invoke"});
  olaylari_isle();
  // Checked in the table first, then on the card: the card alone could show text that was never
  // stored.
  EXPECT_EQ(d.deger("SELECT icerik FROM notlar WHERE id=1"), data::Deger("Akşam kasayı iki kez say."));
  // Kayıttan sonra sayfa yüklenir: kartın gövdesi yeni metinde.
  const auto kart = etiketler(sayfa->kart_kutulari().at({"not", "1"}).yol());
  // This relies on the editor telling the page about the save, since the test itself doesn't call
  // yukle() here.
  EXPECT_NE(std::find(kart.begin(), kart.end(), "Akşam kasayı iki kez say."), kart.end());
}

TEST_F(GorevlerSayfasiTest, UcSekmeIkiTemada) {
  fikstur();
  // Sabit boylu kartlarda en uzun metinler: kesilen başlık, çip, gövde, uzun ad ve personel.
  std::string govde;
  // Far more text than a card can hold, so the body has to be cut.
  for (int i = 0; i < 12; ++i) govde += "Uzun not metni sığmalı. ";
  calistir("INSERT INTO notlar(baslik, icerik, renk, sabit, hatirlat_zaman, olusturan, olusturma_tarihi) VALUES "
           "('Çok uzun bir not başlığı ŞĞÜİÖÇ yazısı', ?, 'sari', 1, '2025-03-08 11:45', 'Abdurrahman Şahinoğlu Uzunad',"
           " '2025-03-07 09:00')",
           {govde});
  calistir("INSERT INTO gorevler(baslik, aciklama, personel, tekrar, gunler, saat, aktif, silindi, silinme_tarihi, silen) "
           "VALUES ('AKŞAM DEPO SİPARİŞLERİNİ GİR VE ONAYLA', ?, 'Ali', 'gunluk', NULL, '07:00', 1, 1, '2025-03-06 17:45', "
           "'Abdurrahman Şahinoğlu')",
           {govde});
  calistir("INSERT INTO gorevler(baslik, aciklama, personel, tekrar, gunler, saat, aktif) VALUES "
           "(?, ?, 'Abdurrahman Şahinoğlu Uzunad Soyad', 'haftalik', '[\"Pazartesi\", \"Çarşamba\", \"Cuma\"]', '12:30', 1)",
           {std::string("Reçete klasörlerini arşive kaldır ve raf etiketlerini yeniden yazdır ŞĞÜİÖÇ"), govde});
  d.h.oturum.yonetici = true;
  for (const char* t : {"acik", "koyu"}) {
    // From the second round on, the page of the former theme is taken down first. Colours are set
    // during the build, so a kept page would still show the old ones.
    if (sayfa) {
      sayfa.reset();
      s->destroy();
    }
    tema_kur(t);
    // A fixed window size gives pictures that can be compared from run to run.
    y->cagir({"wm", "geometry", ".", "1240x760+0+0"});
    ac();
    for (const char* sekme : {"not", "gorev", "cop"}) {
      // The trash is opened by its own call, the other two tabs by the plain switch.
      if (std::string(sekme) == "cop")
        sayfa->cop_ac();
      else
        sayfa->tab_gec(sekme);
      // Görüntüde açık çipler de görünsün.
      if (std::string(sekme) == "not") cip_bas("ozel", "sabit");
      if (std::string(sekme) == "gorev") cip_bas("personel", "Ayşe");
      olaylari_isle();
      EXPECT_EQ(sayfa->aktif_tab(), sekme);
      // The name joins tab and theme, as in "gorevler_cop_koyu", so the six pictures don't
      // overwrite each other.
      goruntu(std::string("gorevler_") + sekme + "_" + t);
    }
    // Renkler kuruluş anındaki temadan: çöp kartının zemini ve kenarı.
    const auto& kart = sayfa->kart_kutulari().at(sayfa->kart_sirasi().front());
    // The loop ended on the trash tab, so the first card belongs to it. The colours are written
    // out instead of read from the theme, because a theme that failed to switch would agree with
    // itself.
    EXPECT_EQ(kart.al("-bg").metin(), std::string(t) == "koyu" ? "#1A2C47" : "#F5F8FC");
    EXPECT_EQ(kart.al("-highlightcolor").metin(), std::string(t) == "koyu" ? "#2A3B55" : "#CBD5E1");
  }
}

// Başka terminalin değişikliğinden sonra arkadan tazeleme her sekmede yalnızca değişen kartı yeniden
// kurar, yenisini ekler: görünen öteki kartlar aynı öğeler, seçim ve kart alanının kaydırma yeri
// yerinde, ayrıntı bölmesi (seçili kayıt değişmedi) dokunulmamış; değişen kart yeni başlığı gösterir.
TEST_F(GorevlerSayfasiTest, BaskaTerminalinDegisikligindeYalnizDegisenKartKurulurSecimVeKaydirmaKalir) {
  for (int i = 1; i <= 30; ++i) {
    // Thirty records of each kind make the list long enough to scroll. Deleted notes get numbers
    // from 101, so they don't clash with the live ones in the same table.
    calistir("INSERT INTO notlar(id, baslik, icerik, renk, olusturan, olusturma_tarihi) VALUES (?,?,'içerik','sari','Ayşe',?)",
             {std::int64_t{i}, "Not " + std::to_string(i), "2025-03-0" + std::to_string(1 + i % 6) + " 10:" + std::to_string(10 + i)});
    calistir("INSERT INTO gorevler(id, baslik, personel, tekrar, saat, aktif) VALUES (?,?,'Ali','gunluk','10:00',1)",
             {std::int64_t{i}, "Görev " + std::to_string(i)});
    calistir("INSERT INTO notlar(id, baslik, icerik, silindi, silinme_tarihi, silen) VALUES (?,?,'eski',1,?,'Mehmet')",
             {std::int64_t{100 + i}, "Silinen " + std::to_string(i), "2025-03-06 10:" + std::to_string(10 + i)});
  }
  d.h.oturum.yonetici = true;
  // One round per tab: the tab to open, the kind of key its cards have, a change to one record and
  // the insertion of another.
  struct Durum {
    const char* sekme;
    const char* tur;
    const char* degistir;  // %1: değişen kaydın numarası
    const char* ekle;
  };
  const Durum durumlar[] = {
      {"not", "not", "UPDATE notlar SET baslik='Değişen başlık' WHERE id=%1;",
       "INSERT INTO notlar(id, baslik, icerik, renk) VALUES (60,'Yeni gelen','x','sari');"},
      {"gorev", "gorev", "UPDATE gorevler SET baslik='Değişen başlık' WHERE id=%1;",
       "INSERT INTO gorevler(id, baslik, tekrar, saat, aktif) VALUES (60,'Yeni gelen','gunluk','09:00',1);"},
      {"cop", "cop", "UPDATE notlar SET baslik='Değişen başlık' WHERE id=%1;",
       "INSERT INTO notlar(id, baslik, icerik, silindi, silinme_tarihi, silen) VALUES (160,'Yeni gelen','x',1,'2025-03-06 08:00','Ali');"},
  };
  for (const auto& dr : durumlar) {
    // Adds the tab's name to failure messages from this round; otherwise the three rounds could
    // not be told apart.
    SCOPED_TRACE(dr.sekme);
    ac();
    if (std::string(dr.sekme) == "cop")
      sayfa->cop_ac();
    else
      tikla_sekme(dr.sekme);
    ASSERT_EQ(sayfa->aktif_tab(), dr.sekme);
    y->guncelle();
    sayfa->kart_tuvali().komut("yview", {"moveto", 0.3});
    olaylari_isle();
    y->guncelle();
    // Kaydırma yeri: görünen alanın üstünün tuvaldeki yeri (kesir, içerik uzayınca değişir).
    auto gorunen_ust = [&] { return sayfa->kart_tuvali().komut("canvasy", {0}).ondalik(); };
    const double gorunum = gorunen_ust();
    // At the very top, a view that jumped back to the start would go unnoticed.
    ASSERT_GT(gorunum, 0.0);
    // Görünen alandaki kartlar (görev tablosunda bütün satırlar kurulu, görünenler seçilir).
    std::map<KartAnahtari, std::string> once;
    const int ust = static_cast<int>(sayfa->kart_tuvali().komut("canvasy", {0}).ondalik());
    for (const auto& [a, k] : sayfa->kart_kutulari()) {
      // The difference of the two screen positions is the card's place inside the visible area.
      // Negative means that it is cut off at the top.
      const int ky = static_cast<int>(y->cagir({"winfo", "rooty", k.yol()}).tamsayi() - sayfa->kart_tuvali().winfo_rooty());
      if (k.winfo_ismapped() && ky >= 0 && ky + k.winfo_height() <= sayfa->kart_tuvali().winfo_height()) once[a] = k.yol();
    }
    // Three are needed: one card to select, one to change and at least one more that must stay
    // untouched.
    ASSERT_GE(once.size(), 3u) << ust;
    auto it = once.begin();
    // The map is sorted by key, so the first two are just two different visible cards, not the top
    // two on screen. The selected and the changed card must differ, or the detail pane would
    // rightly be redrawn.
    const KartAnahtari secilen = it->first;
    const KartAnahtari degisen = std::next(it)->first;
    sayfa->kart_sec(secilen);
    y->guncelle();
    const auto detay = agac(sayfa->detay().yol());
    // A trash key carries the kind in front of the number, and the SQL needs the number alone:
    // "not:107" becomes "107".
    const std::string kimlik = std::string(dr.tur) == "cop" ? degisen.second.substr(degisen.second.find(':') + 1) : degisen.second;
    std::string degistir = dr.degistir;
    degistir.replace(degistir.find("%1"), 2, kimlik);

    morvadelin::test::IkinciTerminal oteki(d.db);
    ASSERT_TRUE(oteki.calistir(degistir + "\n" + dr.ekle, "yazildi"));
    sayfa->yukle_arkada();
    ASSERT_TRUE(bekle([&] {
      // Looked up again at each try, because the rebuilt card is another widget under the same
      // key. The wait ends on the drawn title, not on a fixed delay.
      const auto k = sayfa->kart_kutulari().find(degisen);
      if (k == sayfa->kart_kutulari().end()) return false;
      for (const auto& m : etiketler(k->second.yol()))
        if (m.find("Değişen başlık") != std::string::npos) return true;
      return false;
    }));
    y->guncelle();
    // Compared in canvas pixels: the added record makes the content longer, so the scroll fraction
    // may change though the view stays put.
    EXPECT_EQ(gorunen_ust(), gorunum);
    EXPECT_EQ(sayfa->secili(), secilen);
    EXPECT_EQ(agac(sayfa->detay().yol()), detay);
    for (const auto& [a, yol] : once) {
      ASSERT_TRUE(sayfa->kart_kutulari().count(a)) << a.second;
      // One comparison covers both directions: the path must differ for the changed card and must
      // be the same for the rest.
      EXPECT_EQ(sayfa->kart_kutulari().at(a).yol() != yol, a == degisen) << a.second;
    }
    // The new card must also be on screen in the old one's place, not just exist.
    EXPECT_TRUE(y->cagir({"winfo", "viewable", sayfa->kart_kutulari().at(degisen).yol()}).mantiksal());
    // Note and task 60 appear under the bare number, the deleted note 160 as "not:160", hence the
    // two tests.
    EXPECT_NE(std::find_if(sayfa->kart_sirasi().begin(), sayfa->kart_sirasi().end(),
                           [](const KartAnahtari& a) { return a.second == "60" || a.second.find(":160") != std::string::npos; }),
              sayfa->kart_sirasi().end());

    // Sonraki durum aynı veriyle başlar: değişiklikler geri alınır, sayfa yeniden kurulur.
    ASSERT_TRUE(oteki.calistir("DELETE FROM notlar WHERE id IN (60,160); DELETE FROM gorevler WHERE id=60;"
                               "UPDATE notlar SET baslik='Not '||id WHERE id<=30; UPDATE notlar SET baslik='Silinen '||(id-100) WHERE id>100;"
                               "UPDATE gorevler SET baslik='Görev '||id;",
                               "geri"));
    // The next round calls ac() again, so the page, its widgets and the shell are all let go here,
    // in the same order as in TearDown.
    sayfa.reset();
    s->widget().destroy();
    s.reset();
  }
}

}  // namespace
}  // namespace morvadelin::tasks
