// Askı sayfasının kayıt eylemleri gerçek Tk üzerinde: sağ tık menüsünün girdileri ve boş alana tık,
// personelin eylem şeridi, ayrıntı şeridinin çizimi, iki terminalde düz teslim ve geri alma, hazır
// mesajının tam metni, "Teslim Et + WhatsApp"ın sonuçla yenilenmesi, fişin yeniden basılması, silmenin
// onayı ve kilitli veritabanı, hatırlatma penceresi; iki temada görüntü.
#include <gtest/gtest.h>

#include <fstream>

#include "core/ayar.h"
#include "core/eczane.h"
#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/uctan_uca.h"
#include "hold/askilar_sayfasi.h"
#include "hold/hold_gui_yardim.h"
#include "hold/kayit_eylemleri.h"
#include "hold/yer.h"
#include "platform/sahte_yazici.h"
#include "platform/sistem.h"
#include "print/ileti.h"
#include "ui/ikon.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::hold::test {
namespace {

// Kutudan önce testin kancası çalışır: soru açıkken başka terminalin yazdığı kurulur.
struct KancaliIletiler : ui::IletiHizmeti {
  // A reference to the fake passed in, so boxes and prepared answers stay reachable through the
  // fixture while the page talks to this wrapper.
  morvadelin::test::SahteIletiler& ic;
  std::function<void(const ui::IletiKutusu&)> kanca;
  explicit KancaliIletiler(morvadelin::test::SahteIletiler& i) : ic(i) {}
  std::string goster(const ui::IletiKutusu& k) override {
    // The slot is emptied before the hook runs, so a hook serves a single box. A second box, even
    // one opened from inside the hook, goes straight to the fake.
    if (kanca) std::exchange(kanca, {})(k);
    // The answer comes back only after the hook has finished, so the code under test receives
    // "yes" with the other terminal's write already in the database.
    return ic.goster(k);
  }
};

class KayitEylemleriGuiTest : public AskiSayfasiGuiTest {
 protected:
  void SetUp() override {
    AskiSayfasiGuiTest::SetUp();
    // Everything below needs y, so set-up stops here when the base class left it empty.
    if (!y) return;
    sayfa_ortami_kur("aski");
    // The background colour is read when a page is created, not here, so a page built after a
    // theme change gets the new colour.
    sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(ui::T::ZEMIN)}}); };
    // The wrapper must exist before hk, which is built from it in the next statement.
    kancali = std::make_unique<KancaliIletiler>(iletiler);
    hk = std::make_unique<ui::Hizmetler>(ui::Hizmetler{oturum, sayfalar, *zamanlama, *kancali, ayarlar, program});
    // One queue that is also the default, so a printed slip has a single place to go and the test
    // can check the name.
    yazicilar->kuyruklar = {"Fis"};
    yazicilar->varsayilan_kuyruk = "Fis";
    eylemleri_kur(*hk, yazicilar);
  }
  // Tests call this again after changing the role, the theme or the rows, so that the page is
  // built from the new state.
  void ac(const std::string& sekme) { sayfayi_kur(*hk, sekme); }
  // The children of the empty item are the top-level rows. Their item names are the record ids as
  // text, which is why tests compare them with std::to_string(id).
  std::vector<std::string> satirlar() { return sayfa->tablo().komut("children", {""}).metinler(); }
  // Seçim şeridi okur (işçide): okuma bitene dek beklenir.
  void okumayi_bekle() {
    ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
    // The read has ended, but Tk may still have drawing queued. Processing it here lets callers
    // check labels and visibility straight away.
    y->guncelle();
  }
  void sec(std::int64_t id) {
    // Treeview reports a selection change through an event, so the queue has to be processed
    // before the read that it starts can be waited for.
    sayfa->tablo().komut("selection", {"set", tk::Obj::liste({tk::Obj(std::to_string(id))})});
    y->guncelle();
    okumayi_bekle();
  }
  // Satırın ortasına (yoksa tablonun altına) sağ tık; menü açıldıysa girdileri, sonra kapatır.
  std::vector<std::string> sag_tik(std::optional<std::int64_t> id) {
    const tk::Widget& tv = sayfa->tablo();
    // Without an id the click lands 4 pixels above the table's lower edge, which is empty space as
    // long as the list is short.
    int x = 40, yy = tv.winfo_height() - 4;
    if (id) {
      // bbox gives x, y, width and height. A row at y 40 with height 24 is clicked at 40 + 24 / 2
      // = 52, 20 pixels in from its left edge. A row scrolled out of view has no box, so the row
      // must be visible.
      const auto kutu = tv.komut("bbox", {std::to_string(*id)}).ogeler();
      x = static_cast<int>(kutu.at(0).tamsayi()) + 20;
      yy = static_cast<int>(kutu.at(1).tamsayi() + kutu.at(3).tamsayi() / 2);
    }
    // Menus are posted in screen coordinates, so the event carries root positions that match its
    // position inside the table.
    const int rx = tv.winfo_rootx() + x, ry = static_cast<int>(y->cagir({"winfo", "rooty", tv.yol()}).tamsayi()) + yy;
    y->cagir({"event", "generate", tv.yol(), "<ButtonPress-3>", "-x", x, "-y", yy, "-rootx", rx, "-rooty", ry});
    y->guncelle();
    // The click also selects the row and so starts a read. The menu can only be judged after that
    // has ended.
    okumayi_bekle();
    const tk::Widget& m = sayfa->sag_menu();
    std::vector<std::string> r;
    // An empty result means that no menu opened, which is what the tests for empty space and a
    // deleted record look for.
    if (!m.winfo_ismapped()) return r;
    // "end" gives the last index, not a count, hence the <= in the loop. An empty menu answers
    // "none", which std::stoi could not parse.
    const std::string son = m.komut("index", {"end"}).metin();
    for (int i = 0; son != "none" && i <= std::stoi(son); ++i) {
      // Separators have no -label option and asking for it would be a Tcl error, so they are
      // written as "---".
      const std::string tur = m.komut("type", {i}).metin();
      r.push_back(tur == "separator" ? "---" : m.komut("entrycget", {i, "-label"}).metin());
    }
    // The picture has to be taken here, while the menu is still on screen.
    if (menu_goruntusu) morvadelin::test::ekran_goruntusu(*menu_goruntusu);
    // Tk's own routine closes the menu and releases its grab. A grab left behind would keep the
    // next simulated click from reaching the table.
    y->cagir({"tk::MenuUnpost", m.yol()});
    y->guncelle();
    EXPECT_FALSE(m.winfo_ismapped());
    EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");  // menü kapandı, yakalama kalmadı
    return r;
  }
  // Packs state, place and delivering staff into one string such as "teslim|8|Ecz. Selin". In SQL,
  // joining with NULL gives NULL, so without COALESCE one empty column would wipe out the whole
  // result.
  std::string durum_(std::int64_t id) {
    return deger("SELECT durum || '|' || COALESCE(aski_yeri, '') || '|' || COALESCE(teslim_personel, '') FROM askiler "
                 "WHERE id=?",
                 {id})
        .metin();
  }
  // The search starts at the page's own widget, which keeps buttons of other windows out of it.
  tk::Widget dugme(const std::string& yazi) { return oge("Button", yazi, sayfa->widget().yol()); }

  // Declared before hk, so it is destroyed after it: members are destroyed in reverse order and hk
  // was built from this object.
  std::unique_ptr<KancaliIletiler> kancali;
  std::unique_ptr<ui::Hizmetler> hk;
  // Shared with the actions set up in SetUp. The test keeps its own handle so that it can read the
  // jobs that were sent.
  std::shared_ptr<platform::SahteYazicilar> yazicilar = std::make_shared<platform::SahteYazicilar>();
  // While set, each menu opened by sag_tik is saved under this name. Tests reset it so that a
  // later menu does not overwrite the picture.
  std::optional<std::string> menu_goruntusu;
};

// Separators count in the indexes: 0 is the edit entry, 5 the delivery entry and 7 the delete
// entry. Tests use these positions directly, so a change of order must be carried over to them.
const std::vector<std::string> MENU_ASKIDA = {"✏️   Düzenle",  "---", "🖨   Fiş Bas", "💬   WhatsApp",
                                              "---",           "✅   Teslim Edildi Yap", "---", "🗑   Sil"};

TEST_F(KayitEylemleriGuiTest, SagTikMenusuVeEylemSeridi) {
  // Personelin şeridinde dört kayıt düğmesi; liste yazdırma yöneticinin.
  ac("askida");
  const tk::Widget teslim_btn = dugme("Teslim Et + WhatsApp");
  ASSERT_TRUE(teslim_btn.winfo_exists());
  std::vector<std::string> sol;
  // pack slaves lists the buttons in packing order, so the comparison checks their order and also
  // that no fifth button is there.
  for (const auto& c : y->cagir({"pack", "slaves", y->cagir({"winfo", "parent", teslim_btn.yol()}).metin()}).metinler())
    sol.push_back(y->cagir({c, "cget", "-text"}).metin());
  EXPECT_EQ(sol, (std::vector<std::string>{"Teslim Et + WhatsApp", "Düzenle", "+ Manuel Kayıt", "Sil"}));

  // The role is changed before the page is built again, because the list printing button is looked
  // for on the new page.
  oturum.yonetici = true;
  const auto a = poset({.recete_no = "A1", .yer = "1", .hasta = "Ali Veli"});
  const auto t = poset({.recete_no = "T1", .durum = "teslim", .hasta = "Veli Can"});
  const auto gidecek = poset({.recete_no = "G1", .yer = "2", .hasta = "Gül Ak"});
  ac("tumu");
  ASSERT_TRUE(dugme("Listeyi Yazdır").winfo_exists());
  ASSERT_EQ(satirlar().size(), 3u);
  EXPECT_EQ(sag_tik(a), MENU_ASKIDA);
  EXPECT_EQ(sayfa->secili(), std::to_string(a));
  // İkinci tık başka satırda: yalnız onun girdileri, altıncı girdi durumuna göre.
  auto teslimli = MENU_ASKIDA;
  // Position 5 is the only entry that differs between a waiting and a delivered record.
  teslimli[5] = "🔄   Yeniden Askıya Al";
  menu_goruntusu = "aski_sag_tik_teslim_edilmis";
  EXPECT_EQ(sag_tik(t), teslimli);
  menu_goruntusu.reset();
  EXPECT_EQ(sayfa->secili(), std::to_string(t));
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Veli Can");  // şerit tıklanan satırı izler
  // Son satırın altında: menü yok, seçim yerinde.
  EXPECT_TRUE(sag_tik(std::nullopt).empty());
  EXPECT_EQ(sayfa->secili(), std::to_string(t));
  // Başka terminalde silinmiş poşet: satır seçilir, menü açılmaz.
  calistir("DELETE FROM askiler WHERE id=?", {gidecek});
  EXPECT_TRUE(sag_tik(gidecek).empty());
  EXPECT_EQ(sayfa->secili(), std::to_string(gidecek));
  // Menünün düzenlemesi tıklanan poşetin düzenleme diyaloğunu açar.
  sag_tik(a);
  // sag_tik has already closed the menu, but its entries still belong to the row clicked last.
  // They can therefore be invoked without posting it again.
  sayfa->sag_menu().komut("invoke", {0});
  y->guncelle();
  auto d = eylemler->duzenleme();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->pencere().title(), "Düzenle — Ali Veli");
  // Closes the dialog so that it does not outlive the check.
  d->pencere().destroy();
}

TEST_F(KayitEylemleriGuiTest, AyrintiSeridiSeciliPosetiCizer) {
  oturum.yonetici = true;
  const auto a = poset({.recete_no = "R1", .yer = "7", .soguk = "Buzdolabı", .hasta = "Emine  Yıldız", .telefon = "0532 111 22 33"});
  // The waiting badge is worked out from this time, so going back 45 days gives "45 gün" whatever
  // day the test runs.
  calistir("UPDATE askiler SET koyma_zamani=datetime('now','localtime','-45 days'), kosan_personel='Ecz. Selin', "
           "not_='Kutu ezik' WHERE id=?",
           {a});
  // AUGMENTIN is prescribed once but has nothing put aside. It must appear in the prescription box
  // and stay out of the other one.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar, recete_miktari) VALUES (?, 'PAROL 500 MG', 2, 2), "
           "(?, 'AUGMENTIN', 0, 1)",
           {a, a});
  const auto bos = poset({.recete_no = "R2", .hasta = "Ali"});
  for (const char* tema : {"acik", "koyu"}) {
    // The theme comes before ac, so the page is built with its colours. The expected ui::T::UYARI
    // below is read under the same theme.
    ui::tema_uygula(tema);
    ac("askida");
    // Starting from the record without items forces the strip to be filled again, rather than
    // showing what was already there.
    sec(bos);
    sec(a);
    // The name was saved with two spaces and is shown with one.
    EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Emine Yıldız");
    EXPECT_EQ(sayfa->detay_numara().al("-text").metin(), "Ecz. Selin    R1    ☎ 0532 111 22 33");
    // Goes through the packed rows of the strip and, for each child, looks up the badge whose
    // frame has that path. The result holds key and text in packing order, and a badge that is not
    // packed does not appear.
    std::vector<std::string> gorunen;
    // Rozetler şeridin satırlarında (dar pencerede ikinci satır da), sırasıyla.
    for (const auto& satir : y->cagir({"pack", "slaves", y->cagir({"winfo", "parent", sayfa->detay_ad().yol()}).metin()}).metinler())
      for (const auto& f : y->cagir({"pack", "slaves", satir}).metinler())
        for (const auto& [anahtar, r] : sayfa->rozetler())
          if (r.first.yol() == f) gorunen.push_back(anahtar + "=" + r.second.al("-text").metin());
    // The expected time is taken from column 5 of the table, so the strip and the list must show
    // the same text.
    EXPECT_EQ(gorunen, (std::vector<std::string>{"yer=7", "soguk=Buzdolabı", "koyma=" + sayfa->satir(std::to_string(a))->metin(5),
                                                 "bekleme=45 gün", "aski_notu=Kutu ezik"}));
    EXPECT_EQ(sayfa->rozetler().at("bekleme").second.al("-fg").metin(), ui::T::UYARI);
    // The left box uses prescribed quantities, so AUGMENTIN shows 1. The right box uses what was
    // put aside, so it is left out there. "end-1c" drops the line break that a Tk text widget
    // keeps at its end.
    EXPECT_EQ(sayfa->sol_kutu()[2].komut("get", {"1.0", "end-1c"}).metin(), "2 adet  PAROL 500 MG\n1 adet  AUGMENTIN");
    EXPECT_EQ(sayfa->sag_kutu()[2].komut("get", {"1.0", "end-1c"}).metin(), "2 adet  PAROL 500 MG");
    EXPECT_EQ(sayfa->sag_kutu()[2].komut("tag", {"ranges", "bos"}).metin(), "");  // normal renkte
    // Şerit eylem şeridinin hemen üstünde; sayfanın en altı eylem şerididir.
    const std::string alt =
        y->cagir({"winfo", "parent", y->cagir({"winfo", "parent", dugme("Sil").yol()}).metin()}).metin();
    // winfo y is measured from the parent, so the comparison below relies on both strips sharing
    // one.
    auto ust_kenar = [&](const std::string& w) { return y->cagir({"winfo", "y", w}).tamsayi(); };
    EXPECT_LE(ust_kenar(sayfa->detay().yol()) + sayfa->detay().winfo_height(), ust_kenar(alt));
    goruntu(std::string("aski_ayrinti_seridi_") + tema);
    menu_goruntusu = std::string("aski_sag_tik_menusu_") + tema;
    EXPECT_EQ(sag_tik(a), MENU_ASKIDA);
    menu_goruntusu.reset();
  }
  // Kalemsiz poşet: iki boş yazı soluk renkte; önceki poşetin rozetlerinden hiçbiri kalmaz.
  sec(bos);
  EXPECT_EQ(sayfa->sol_kutu()[2].komut("get", {"1.0", "end-1c"}).metin(), "(reçete kalemi kayıtlı değil)");
  EXPECT_EQ(sayfa->sag_kutu()[2].komut("get", {"1.0", "end-1c"}).metin(), "(askıya konan ilaç yok)");
  EXPECT_NE(sayfa->sag_kutu()[2].komut("tag", {"ranges", "bos"}).metin(), "");
  // Badges stay in the map when they have nothing to show, and these two are merely unmapped. The
  // place badge shows a dash instead.
  EXPECT_FALSE(sayfa->rozetler().at("soguk").first.winfo_ismapped());
  EXPECT_FALSE(sayfa->rozetler().at("aski_notu").first.winfo_ismapped());
  EXPECT_EQ(sayfa->rozetler().at("yer").second.al("-text").metin(), "—");
  // Sipariş poşeti tek kutu; ardından sıradan poşette iki kutu geri gelir.
  calistir("INSERT INTO siparisler(id, hasta_adi, ekleyen) VALUES (5, 'Ali', 'Kalfa')");
  // The number after "SIP-" is the id of the order inserted above, and this ties the record to it.
  const auto sip = poset({.recete_no = "SIP-5", .hasta = "Sip Hasta"});
  ac("askida");
  sec(sip);
  EXPECT_EQ(sayfa->sol_kutu()[1].al("-text").metin(), "SİPARİŞ İÇERİĞİ");
  EXPECT_FALSE(sayfa->sag_kutu()[0].winfo_ismapped());
  sec(a);
  EXPECT_TRUE(sayfa->sag_kutu()[0].winfo_ismapped());
  // Being visible is not enough. The box must return to column 1 with a span of one and its 8
  // pixel gap on the left, so the full grid options are compared.
  EXPECT_EQ(y->cagir({"grid", "info", sayfa->sag_kutu()[0].yol()}).metinler(),
            (std::vector<std::string>{"-in", y->cagir({"winfo", "parent", sayfa->sol_kutu()[0].yol()}).metin(), "-column", "1", "-row", "0",
                                      "-columnspan", "1", "-rowspan", "1", "-ipadx", "0", "-ipady", "0", "-padx",
                                      "8 0", "-pady", "0", "-sticky", "nesw"}));
  // Silinmiş poşet seçilince şerit son gösterdiğinde kalır.
  calistir("DELETE FROM askiler WHERE id=?", {bos});
  sec(bos);
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Emine Yıldız");
}

// İki terminal: B teslim ederken A'nın sorusu açık; A'nın teslimi yazılmaz, balon çıkmaz.
TEST_F(KayitEylemleriGuiTest, DuzTeslimBaskaTerminalinTesliminiEzmez) {
  // Both records are waiting: one for the clash with another terminal, one for a normal delivery.
  const auto a = poset({.recete_no = "R1", .yer = "7", .soguk = "Buzdolabı", .hasta = "Ayşe Yılmaz"});
  const auto b = poset({.recete_no = "", .yer = "8", .hasta = "Ali Veli"});
  ac("askida");
  sec(a);
  kancali->kanca = [&](const ui::IletiKutusu& k) {
    // Makes sure the other terminal's write happens at the delivery question and not at some other
    // box.
    ASSERT_EQ(k.baslik, "Teslim Edildi Yap");
    // A separate connection behaves like a second terminal: its change reaches the page only
    // through the database.
    data::Baglanti con_b = data::db_baglan();
    con_b.calistir("UPDATE askiler SET durum='teslim', teslim_personel='Kalfa Deniz' WHERE id=?", {a});
    // Must be committed before the answer returns, otherwise the page could neither see the
    // delivery nor get the write lock.
    con_b.commit();
  };
  iletiler.cevaplar = {"yes"};
  eylemler->teslim(*sayfa);
  // The question and then the refusal: the state is checked again after "yes", not just before the
  // question was asked.
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[0].metin, "Ayşe Yılmaz\nReçete: R1\n\nKayıt teslim edildi olarak işaretlensin mi?");
  EXPECT_EQ(iletiler.kutular[1], (ui::IletiKutusu{"Zaten Teslim", "'Ayşe Yılmaz' zaten teslim edilmiş.", "info", "ok",
                                                  sayfa->widget().yol()}));
  // The staff name is still the other terminal's. A second write would have put "Ecz. Selin" here.
  EXPECT_EQ(durum_(a), "teslim|7|Kalfa Deniz");
  // The balloon comes with a delay, so its absence means something only after pending work has
  // been given time to finish.
  ardi_bitsin();
  EXPECT_TRUE(bildirimler.teslim.empty());

  // Reçete numarasız poşet: soruda reçete satırı yok; teslim yazılır, sayfa hemen yenilenir, balon
  // boşalan yerle 400 ms sonra.
  iletiler.kutular.clear();
  iletiler.cevaplar = {"yes"};
  sec(b);
  eylemler->teslim(*sayfa);
  EXPECT_EQ(iletiler.kutular.at(0).metin, "Ali Veli\n\nKayıt teslim edildi olarak işaretlensin mi?");
  // The place number stays on a delivered record. It is the state that frees the place, not an
  // emptied column.
  EXPECT_EQ(durum_(b), "teslim|8|Ecz. Selin");
  EXPECT_TRUE(satirlar().empty());
  ASSERT_TRUE(bekle([&] { return bildirimler.teslim.size() == 1; }));
  EXPECT_EQ(bildirimler.teslim[0].yer, "8");
  EXPECT_EQ(bildirimler.teslim[0].hasta, "Ali Veli");
}

// Menünün geri alması: eski dişi arada başka poşet aldıysa ilk boş diş verilir ve balon söyler;
// soru açıkken başka terminal askıya aldıysa "Zaten Askıda", yazım yok.
TEST_F(KayitEylemleriGuiTest, YenidenAskiyaAlmaDisiPaylastirmaz) {
  oturum.yonetici = true;
  // X used to hang on 5, which Y now holds, and Z holds 1. The first free number is therefore 2,
  // and that is what X must get.
  const auto x = poset({.recete_no = "X1", .yer = "5", .durum = "teslim", .hasta = "Ayşe Yılmaz"});
  poset({.recete_no = "Y1", .yer = "5", .hasta = "Veli Can"});
  poset({.recete_no = "Z1", .yer = "1", .hasta = "Zeki Ak"});
  const auto w = poset({.recete_no = "W1", .yer = "9", .durum = "teslim", .hasta = "Gül Ak"});
  ac("teslim");
  sec(x);
  iletiler.cevaplar = {"yes"};
  eylemler->yeniden_aski(*sayfa);
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Yeniden Askıya Al");
  EXPECT_EQ(iletiler.kutular[0].metin,
            "Ayşe Yılmaz\nReçete: X1\n\nKayıt yeniden askıya alınacak; teslim bilgileri (zaman, personel, kime) "
            "silinir. Devam edilsin mi?");
  // The empty last part shows that the delivering staff was cleared together with the state
  // change.
  EXPECT_EQ(durum_(x), "askida|2|");
  ASSERT_EQ(bildirimler.bilgi.size(), 1u);
  EXPECT_EQ(bildirimler.bilgi[0], (std::pair<std::string, std::string>{"Ayşe Yılmaz yeniden askıda", "2 numaraya asın"}));
  // The page has been refreshed: X has left the delivered tab and only W is there.
  EXPECT_EQ(satirlar(), std::vector<std::string>{std::to_string(w)});

  sec(w);
  // The other terminal picks 3 instead of the old 9, so the check below can tell whose write
  // survived.
  kancali->kanca = [&](const ui::IletiKutusu&) { calistir("UPDATE askiler SET durum='askida', aski_yeri='3' WHERE id=?", {w}); };
  iletiler.kutular.clear();
  iletiler.cevaplar = {"yes"};
  eylemler->yeniden_aski(*sayfa);
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1].baslik, "Zaten Askıda");
  EXPECT_EQ(iletiler.kutular[1].metin, "'Gül Ak' zaten askıda.");
  EXPECT_EQ(durum_(w), "askida|3|");
  // Still the single balloon from X. The refused action announced nothing.
  EXPECT_EQ(bildirimler.bilgi.size(), 1u);
}

TEST_F(KayitEylemleriGuiTest, HazirMesajiTamMetniVeTelefonsuzPoset) {
  core::ayar_kaydet(core::Sozluk{{"kapanis_saati", "19:00"}, {"eczane_adi", "Deva"}});
  // Both caches must be dropped after saving, or the message could be built from values read
  // before this test.
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
  const auto a = poset({.recete_no = "R1", .yer = "3", .hasta = "Ayşe Yılmaz", .telefon = "0532 111 22 33"});
  // AUGMENTIN has quantity 0 and must not be promised to the patient, so the expected text lists
  // two medicines.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL 500 MG', 2), (?, 'AUGMENTIN', 0), "
           "(?, 'MAJEZIK', 1)",
           {a, a, a});
  // A phone made up of spaces has to be treated as no phone at all.
  const auto tel_yok = poset({.recete_no = "R2", .yer = "4", .hasta = "Ali Veli", .telefon = "   "});
  ac("askida");
  sec(a);
  eylemler->whatsapp(*sayfa);
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  // A recorded launch is a tab-separated line, and only the part before the first tab is the link.
  const std::string acilan = acilanlar()[0].substr(0, acilanlar()[0].find('\t'));
  // "0532 111 22 33" loses its spaces, and the leading 0 gives way to the country code 90, which
  // makes 905321112233.
  const std::string on = "whatsapp://send?phone=905321112233&text=";
  ASSERT_EQ(acilan.rfind(on, 0), 0u) << acilan;
  EXPECT_EQ(yuzde_coz(acilan.substr(on.size())),
            "Merhaba Ayşe Yılmaz,\n\nEksik ilaçlarınız hazırlandı.\n\n• 2 adet  PAROL 500 MG\n• 1 adet  MAJEZIK\n\n"
            "Saat 19:00'a kadar eczanemizden teslim alabilirsiniz.\n\nSağlıklı günler dileriz.\n\n💚 *" +
                core::eczane_adi() + "*");
  // The expected text takes the name from eczane_adi(), so this check is needed to show that the
  // saved "Deva" really reaches it.
  EXPECT_NE(core::eczane_adi().find("Deva"), std::string::npos);
  EXPECT_TRUE(iletiler.kutular.empty());

  sec(tel_yok);
  eylemler->whatsapp(*sayfa);
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0],
            (ui::IletiKutusu{"Telefon Yok",
                             "'Ali Veli' kaydında telefon numarası yok.\nDüzenle penceresinden ekleyebilirsiniz.",
                             "warning", "ok", sayfa->widget().yol()}));
  // Kutu gösterildiğinde sohbet açılmamıştı; açılacak bir şey de istenmedi.
  EXPECT_EQ(acilanlar().size(), 1u);
}

TEST_F(KayitEylemleriGuiTest, TeslimEtWhatsappSonuclaYenilenir) {
  const auto a = poset({.recete_no = "QR1", .yer = "3", .hasta = "Ayşe Yılmaz", .telefon = "05321112233"});
  const auto rno_yok = poset({.recete_no = "", .yer = "4", .hasta = "Ali Veli"});
  ac("askida");
  // Setting an empty list clears the selection, so that the action has nothing to work on.
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({})});
  eylemler->teslim_wa_hizli(*sayfa);
  EXPECT_EQ(iletiler.kutular.at(0).baslik, "Seçim Yok");
  EXPECT_EQ(iletiler.kutular.at(0).metin, "Teslim için bir kayıt seçin.");

  sec(rno_yok);
  eylemler->teslim_wa_hizli(*sayfa);
  // The quick delivery refuses a record without a prescription number, while the plain delivery
  // accepts one and just leaves that line out of its question.
  EXPECT_EQ(iletiler.kutular.at(1),
            (ui::IletiKutusu{"Reçete No Yok", "'Ali Veli' kaydında reçete no yok.\nBu kaydı Düzenle penceresinden teslim edin.",
                             "warning", "ok", sayfa->widget().yol()}));

  sec(a);
  iletiler.cevaplar = {"yes"};
  eylemler->teslim_wa_hizli(*sayfa);
  EXPECT_EQ(iletiler.kutular.at(2).metin,
            "Ayşe Yılmaz\nReçete: QR1\n\nTeslim edilecek ve WhatsApp mesajı açılacak.\nOnaylıyor musunuz?");
  // Yazım arka planda biter; sayfa sonucun bildirilmesiyle yenilenir.
  ASSERT_TRUE(bekle([&] { return satirlar() == std::vector<std::string>{std::to_string(rno_yok)}; }));
  EXPECT_EQ(durum_(a), "teslim|3|Ecz. Selin");
  EXPECT_EQ(durum_(rno_yok), "askida|4|");

  // Teslim edilmiş poşet: "Zaten Teslim", yazım yok.
  ac("askida");
  sec(rno_yok);
  // The row on the page is now out of date. The action has to go by the database, and the single
  // box shows that it refuses before asking anything.
  calistir("UPDATE askiler SET durum='teslim' WHERE id=?", {rno_yok});
  iletiler.kutular.clear();
  eylemler->teslim_wa_hizli(*sayfa);
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Zaten Teslim");
}

// Başka terminal kilidi tutarken teslim arka planda bekler: ikinci "Teslim Et + WhatsApp" ikinci kez
// yazmaz, bu sayfada kutuyla söylenir (durum satırı ana sayfanın); hastaya tek mesaj gider.
TEST_F(KayitEylemleriGuiTest, TeslimSurerkenIkinciTeslimKutuylaReddedilir) {
  const auto a = poset({.recete_no = "QR1", .yer = "3", .hasta = "Ayşe Yılmaz", .telefon = "05321112233"});
  ac("askida");
  sec(a);
  morvadelin::test::IkinciTerminal oteki(db_yolu());
  // BEGIN IMMEDIATE takes SQLite's write lock but leaves reading possible. The page can still load
  // the record and ask its question while the delivery's write has to wait.
  ASSERT_TRUE(oteki.calistir("BEGIN IMMEDIATE;", "kilitli"));
  iletiler.cevaplar = {"yes", "yes"};
  eylemler->teslim_wa_hizli(*sayfa);
  eylemler->teslim_wa_hizli(*sayfa);
  // One question from the first call and one notice from the second, which does not get as far as
  // asking.
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1], (ui::IletiKutusu{"Teslim Sürüyor", "'Ayşe Yılmaz' teslimi yazılıyor; ikinci kez alınmadı.",
                                                  "info", "ok", sayfa->widget().yol()}));
  // The record is still waiting in the database, so the notice comes from the delivery in progress
  // and not from a stored state.
  EXPECT_EQ(durum_(a), "askida|3|");
  ASSERT_TRUE(oteki.calistir("COMMIT;", "birakti"));
  // Releasing the lock lets the waiting write finish. The chat link is awaited together with it.
  ASSERT_TRUE(bekle([&] { return durum_(a) == "teslim|3|Ecz. Selin" && acilanlar().size() == 1; }));
  ardi_bitsin();
  // Counted again once pending work is done, so that a late second message would be caught.
  EXPECT_EQ(acilanlar().size(), 1u);
  EXPECT_EQ(iletiler.kutular.size(), 2u);
}

TEST_F(KayitEylemleriGuiTest, FisYenidenBasilir) {
  const auto a = poset({.recete_no = "R1", .yer = "3", .hasta = "Ayşe Yılmaz"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL 500 MG', 2)", {a});
  ac("askida");
  eylemler->fis_bas(*sayfa);  // seçim yok: hiçbir şey
  EXPECT_TRUE(yazicilar->isler.empty());
  sec(a);
  eylemler->fis_bas(*sayfa);
  ASSERT_EQ(yazicilar->isler.size(), 1u);
  EXPECT_EQ(yazicilar->isler[0].yazici, "Fis");
  // Only the presence of data is checked; the layout of the slip is not this test's subject.
  EXPECT_FALSE(yazicilar->isler[0].veri.empty());
  // Printing again asks nothing and reports nothing when it succeeds.
  EXPECT_TRUE(iletiler.kutular.empty());
}

TEST_F(KayitEylemleriGuiTest, SilmeOnayiTekCommitVeKilitliVeritabani) {
  // Five numbered places and a named one. With records on 5 and 4 the free list is 1, 2, 3 and
  // "Buzdolabı"; deleting the record on 5 puts it back in numeric order before the named place.
  yerleri_kur(5, {"Buzdolabı"});
  const auto a = poset({.recete_no = "R1", .yer = "5", .hasta = "Ayşe Yılmaz"});
  const auto b = poset({.recete_no = "R2", .yer = "4", .hasta = "Ali Veli"});
  for (auto id : {a, b}) calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL', 2)", {id});
  ac("askida");
  auto delete_tusu = [&] {
    // Tk sends key events to the window that has the focus, so without forcing it here the key
    // might never reach the table.
    y->cagir({"focus", "-force", sayfa->tablo().yol()});
    y->guncelle();
    y->cagir({"event", "generate", sayfa->tablo().yol(), "<KeyPress-Delete>"});
    y->guncelle();
  };
  // Seçimsiz Delete hiçbir şey yapmaz; "Sil" düğmesi "Seçim Yok" der.
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({})});
  delete_tusu();
  EXPECT_TRUE(oturum.onay_adlari.empty());
  EXPECT_TRUE(iletiler.kutular.empty());
  dugme("Sil").komut("invoke");
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Seçim Yok");
  iletiler.kutular.clear();

  // Personel: önce yönetici kartı, soru ancak onaydan sonra.
  EXPECT_EQ(secilebilir_yerler(), (std::vector<std::string>{"1", "2", "3", "Buzdolabı"}));
  sec(a);
  delete_tusu();
  ASSERT_EQ(oturum.onay_adlari, std::vector<std::string>{"Askı kaydı silme"});
  EXPECT_TRUE(iletiler.kutular.empty());
  iletiler.cevaplar = {"yes"};
  // Runs the step that was held back for the manager's approval. Until then nothing has been asked
  // or deleted.
  oturum.bekleyen_onay();
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0], (ui::IletiKutusu{"Kaydı Sil", "'Ayşe Yılmaz' kaydı kalıcı olarak silinsin mi?",
                                                  "question", "yesno", sayfa->widget().yol(), "no"}));  // Enter silmez
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {a}).tam(), 0);
  // The items go with the record, so no rows are left pointing to a missing id.
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {a}).tam(), 0);
  EXPECT_EQ(satirlar(), std::vector<std::string>{std::to_string(b)});
  EXPECT_EQ(secilebilir_yerler(), (std::vector<std::string>{"1", "2", "3", "5", "Buzdolabı"}));

  // Başka terminal yazıyor: silme kilit beklemesinden sonra "Hata" ile döner, hiçbir şey silinmez.
  sec(b);
  data::Baglanti baska = data::db_baglan();
  // Holds the write lock, with a change that is never committed, for as long as the deletion tries
  // to write.
  baska.calistir("BEGIN IMMEDIATE");
  baska.calistir("UPDATE askiler SET not_='baska terminal' WHERE id=?", {b});
  iletiler.kutular.clear();
  iletiler.cevaplar = {"yes"};
  sayfa->sil();
  oturum.bekleyen_onay();
  // Released only after the attempt is over. It also undoes the note, so the next step starts with
  // an unlocked database.
  baska.rollback();
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1].baslik, "Hata");
  EXPECT_EQ(iletiler.kutular[1].simge, "error");
  // The reason given by SQLite is passed on to the user, so only the word that names the cause is
  // checked.
  EXPECT_NE(iletiler.kutular[1].metin.find("locked"), std::string::npos) << iletiler.kutular[1].metin;
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {b}).tam(), 1);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {b}).tam(), 1);

  // Poşetin silinmesi düşerse önce silinen kalemler de geri gelir: ikisi tek commit'tedir.
  yazma_hatasi("CREATE TRIGGER silinmez BEFORE DELETE ON askiler BEGIN SELECT RAISE(ABORT, 'silinemez'); END;");
  iletiler.kutular.clear();
  iletiler.cevaplar = {"yes"};
  sayfa->sil();
  oturum.bekleyen_onay();
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1].baslik, "Hata");
  // The trigger's own text reaches the box unchanged.
  EXPECT_EQ(iletiler.kutular[1].metin, "silinemez");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {b}).tam(), 1);
}

TEST_F(KayitEylemleriGuiTest, HatirlatmaPenceresiSecimsizAcilir) {
  const auto a = poset({.recete_no = "R1", .yer = "3", .hasta = "Eski Hasta", .telefon = "0532"});
  // Twelve days is past the ten day limit, so the window has a record to show.
  calistir("UPDATE askiler SET koyma_zamani=datetime('now','localtime','-12 days') WHERE id=?", {a});
  ac("askida");
  // The reminder concerns the whole list, so it must open with nothing selected and without a
  // "Seçim Yok" box.
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({})});
  dugme("10 Gün Geçenler").komut("invoke");
  y->guncelle();
  std::vector<std::string> basliklar;
  // Walks the widget tree from the root with a stack, since the path of the new window is not
  // known here.
  std::vector<std::string> sira = {"."};
  while (!sira.empty()) {
    const std::string w = sira.back();
    sira.pop_back();
    // A widget that is its own toplevel is a window. Only those have a title, and asking others
    // for one would be an error.
    if (y->cagir({"winfo", "toplevel", w}).metin() == w) basliklar.push_back(y->cagir({"wm", "title", w}).metin());
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) sira.push_back(c);
  }
  EXPECT_NE(std::find(basliklar.begin(), basliklar.end(), "📅  10+ Gün Askıda — Hatırlatma"), basliklar.end())
      << ::testing::PrintToString(basliklar);
  EXPECT_TRUE(iletiler.kutular.empty());
}

}  // namespace
}  // namespace morvadelin::hold::test
