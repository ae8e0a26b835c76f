// Askı kaydının düzenleme diyaloğu gerçek Tk üzerinde: kart ve ayrı pencere olarak boyu ve başlığı,
// personelin sayfasında durum düğmesinin yokluğu, yer seçicinin sırası, ücret düğmelerinin renkleri,
// adet düğmeleri, ❄'in kataloğa hemen yazılması, reddedilen kayıtlarda açık kalan diyalog, teslimin
// balonu, on iki kalemin kutuda kayması, tablonun çift tıkı; iki temada görüntü.
#include <gtest/gtest.h>

#include "data/katalog_onbellek.h"
#include "hold/askilar_sayfasi.h"
#include "hold/duzenleme_diyalogu.h"
#include "hold/hold_gui_yardim.h"
#include "hold/kayit_eylemleri.h"
#include "platform/sahte_yazici.h"
#include "print/ileti.h"
#include "ui/ikon.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::hold::test {
namespace {

using tk::Obj;

// Drives the edit dialog of a bag record on real Tk, from opening it on the page to the rows it
// leaves in the database. Tests insert bags and items with SQL, open the dialog through ac(),
// press its buttons, then compare widgets, recorded message boxes and stored values. Boxes collect
// in iletiler.kutular, while answers to them are queued in iletiler.cevaplar and must be there
// before the click that asks. The page keeps the session's manager flag from when it was built, so
// a test that changes the flag builds the page afterwards.
class DuzenlemeGuiTest : public AskiSayfasiGuiTest {
 protected:
  // When the base class leaves no interpreter in y, the rest is skipped, since the helpers
  // dereference it. eylemleri_kur() has to run before katalog_bagla(), which is called on the
  // eylemler object. Tests start as manager and in card mode unless they switch.
  void SetUp() override {
    AskiSayfasiGuiTest::SetUp();
    if (!y) return;
    oturum.yonetici = true;
    sayfa_ortami_kur("aski", "1200x900+0+0");
    kart_kipi(true);
    eylemleri_kur(*h, std::make_shared<platform::SahteYazicilar>());
    eylemler->katalog_bagla(katalog);
  }
  // Only swaps the factory that makes the dialog's window, so a dialog that is already open keeps
  // its kind. Tests switch before they open the next dialog.
  void kart_kipi(bool kart) {
    if (kart)
      sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", Obj(ui::T::ZEMIN)}}); };
    else
      sayfalar.ic = [this] { return ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen); };
  }
  void sayfa_ac() { sayfayi_kur(*h, "tumu"); }
  // Sayfada satırı seçip diyaloğu açar.
  std::shared_ptr<DuzenlemeDiyalogu> ac(std::int64_t id) {
    // An existing page is reused. A test that needs a new session flag builds the page itself
    // before calling this.
    if (!sayfa) sayfa_ac();
    sayfa->tablo().komut("selection", {"set", Obj::liste({Obj(std::to_string(id))})});
    y->guncelle();
    eylemler->duzenle(*sayfa);
    // May be empty when no dialog came up, so callers assert on the result. The update lets Tk lay
    // out the new window before anything is measured or pressed.
    auto d = eylemler->duzenleme();
    if (d) y->guncelle();
    return d;
  }
  // Adds one item with a prescribed quantity of 2 and returns its id, read as the highest in the
  // table, so nothing else may insert items in between. The barcode is 869, the bag id and the
  // first byte of the name: Parol in bag 1 gets 8691P. Items of one bag that begin with the same
  // byte therefore share a barcode.
  std::int64_t kalem(std::int64_t aid, const std::string& ad, data::Deger miktar, int soguk = 0) {
    calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod, miktar, recete_miktari, soguk) VALUES (?,?,?,?,2,?)",
             {aid, ad, "869" + std::to_string(aid) + ad.substr(0, 1), miktar, soguk});
    return deger("SELECT MAX(id) FROM aski_kalemler").tam();
  }
  tk::Widget dugme(const DuzenlemeDiyalogu& d, const std::string& yazi) {
    return oge("Button", yazi, d.pencere().yol());
  }
  // Reads the labels through the menu attached to the picker. Tk gives the index of the last
  // entry, so "5" means six labels, or "none" for an empty menu. The loop tests for "none" before
  // std::stoi, which would throw on it.
  std::vector<std::string> menu_girdileri(const tk::Widget& secim) {
    const tk::Widget m(*y, secim.komut("cget", {"-menu"}).metin());
    std::vector<std::string> r;
    const std::string son = m.komut("index", {"end"}).metin();
    for (int i = 0; son != "none" && i <= std::stoi(son); ++i) r.push_back(m.komut("entrycget", {i, "-label"}).metin());
    return r;
  }
  std::string bg(const tk::Widget& w) { return w.al("-bg").metin(); }
  // Runs the button's command directly, with no mouse event, then lets Tk process what follows.
  // The ASSERT leaves only this helper: on a missing button the failure is recorded, but the
  // calling test goes on.
  void tikla(const tk::Widget& b) {
    ASSERT_TRUE(b.var_mi());
    b.komut("invoke");
    y->guncelle();
  }
  // Looks at the in-memory catalogue cache, not at the table, so the cold mark can be checked in
  // both places.
  bool soguk_mu(const std::string& barkod) { return katalog->soguk()->count(barkod) > 0; }

  std::shared_ptr<data::KatalogOnbellek> katalog = std::make_shared<data::KatalogOnbellek>();
};

TEST_F(DuzenlemeGuiTest, KartVePencereBoyuBaslikVeDurumDugmesi) {
  const auto a = poset({.recete_no = "A1", .yer = "3", .hasta = "Ali Veli"});
  const auto t = poset({.recete_no = "T1", .durum = "teslim", .hasta = "Veli Can"});
  struct Ornek {
    bool kart, yonetici;
    std::int64_t id;
    const char* durum;
    const char* durum_dugmesi;  // yoksa nullptr
  };
  // A manager is tried with both states in both window kinds, staff only with the waiting bag,
  // where neither state button may appear.
  const Ornek ornekler[] = {
      {true, true, a, "ASKIDA", "Teslim Edildi Yap"},  {true, true, t, "TESLİM EDİLDİ", "Askıya Al"},
      {false, true, a, "ASKIDA", "Teslim Edildi Yap"}, {false, true, t, "TESLİM EDİLDİ", "Askıya Al"},
      {true, false, a, "ASKIDA", nullptr},             {false, false, a, "ASKIDA", nullptr},
  };
  for (const auto& o : ornekler) {
    const std::string ad = std::string(o.kart ? "kart " : "pencere ") + (o.yonetici ? "yönetici " : "personel ") + o.durum;
    kart_kipi(o.kart);
    oturum.yonetici = o.yonetici;
    sayfa_ac();  // bayrak sayfa kurulurken okunur
    oturum.yonetici = !o.yonetici;  // sonradan değişen oturum sayfanın bayrağını değiştirmez
    auto d = ac(o.id);
    ASSERT_TRUE(d) << ad;
    const tk::Widget w = d->pencere().widget();
    // The size settles through window events, so it is awaited rather than read once.
    ASSERT_TRUE(bekle([&] { return w.winfo_width() == 700 && w.winfo_height() == 730; })) << ad;
    EXPECT_EQ(d->pencere().kart_mi(), o.kart) << ad;
    EXPECT_EQ(d->pencere().title(), o.id == a ? "Düzenle — Ali Veli" : "Düzenle — Veli Can") << ad;
    EXPECT_EQ(d->durum_yazisi().al("-text").metin(), o.durum) << ad;
    EXPECT_EQ(d->durum_yazisi().al("-fg").metin(), o.id == a ? ui::T::MINT : std::string("#5B6B82")) << ad;
    // A null durum_dugmesi stops the condition before the string comparison, so both buttons are
    // expected to be absent. For the delivered bag opened by a manager, "Askıya Al" must exist and
    // "Teslim Edildi Yap" must not.
    for (const char* b : {"Teslim Edildi Yap", "Askıya Al"})
      EXPECT_EQ(dugme(*d, b).var_mi(), o.durum_dugmesi && std::string(b) == o.durum_dugmesi) << ad << " " << b;
    for (const char* b : {"Fiş Bas", "WhatsApp", "Kaydet", "Sil", "İptal"}) EXPECT_TRUE(dugme(*d, b).var_mi()) << ad << b;
    // Closes the dialog before the next case opens its own. Nothing was edited, so no answer is
    // queued, and w was taken earlier so that its existence can still be asked.
    tikla(dugme(*d, "İptal"));
    EXPECT_FALSE(w.winfo_exists()) << ad;
  }
  // Seçim yoksa kutu, diyalog yok.
  sayfa->tablo().komut("selection", {"set", Obj::liste({})});
  iletiler.kutular.clear();
  eylemler->duzenle(*sayfa);
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0], (ui::IletiKutusu{"Seçim Yok", "Düzenlemek için bir kayıt seçin.", "info", "ok",
                                                  sayfa->widget().yol()}));
}

// "İptal" de kapatma isteğidir: kartta ve ayrı pencerede, yazılmış bir not varken gerçek tık sorar
// ("Hayır" varsayılan); "Hayır" diyaloğu yazılanla bırakır, "Evet" kapatır ve hiçbir şey yazmaz.
TEST_F(DuzenlemeGuiTest, IptalYazilmisNotuSormadanAtmaz) {
  const auto a = poset({.recete_no = "A1", .yer = "3", .hasta = "Ali Veli"});
  for (const bool kart : {true, false}) {
    SCOPED_TRACE(kart ? "kart" : "pencere");
    kart_kipi(kart);
    sayfa_ac();
    iletiler.kutular.clear();
    auto d = ac(a);
    ASSERT_TRUE(d);
    const tk::Widget w = d->pencere().widget();
    // The entry has no text to search for, so it is reached through its label: the label's parent
    // is the grid, and the cell at row 5, column 1 must hold exactly one widget.
    const tk::Widget lbl = oge("Label", "Askı Notu", w.yol());
    const auto giris =
        y->cagir({"grid", "slaves", y->cagir({"winfo", "parent", lbl.yol()}), "-row", 5, "-column", 1}).metinler();
    ASSERT_EQ(giris.size(), 1u);
    // Writing to the linked variable changes the field as typing would, so the dialog sees an
    // unsaved note.
    y->cagir({"set", tk::Widget(*y, giris[0]).al("-textvariable"), "kontrol"});
    const tk::Widget iptal = dugme(*d, "İptal");
    iletiler.cevaplar.push_back("no");
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, iptal.yol()));
    // Ends on either outcome, a question or a closed window, so a dialog that closes without
    // asking fails at the next line and not by timeout.
    ASSERT_TRUE(bekle([&] { return !iletiler.kutular.empty() || !w.winfo_exists(); }));
    ASSERT_TRUE(w.winfo_exists()) << "İptal yazılmış notu sormadan attı";
    EXPECT_EQ(iletiler.kutular[0].metin, ui::YAZILANLAR_SORUSU);
    EXPECT_EQ(iletiler.kutular[0].varsayilan, "no");
    EXPECT_EQ(tk::Widget(*y, giris[0]).komut("get").metin(), "kontrol");
    iletiler.cevaplar.push_back("yes");
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, iptal.yol()));
    EXPECT_TRUE(bekle([&] { return !w.winfo_exists(); }));
    // One question for each of the two clicks. A repeated prompt would show up here.
    EXPECT_EQ(iletiler.kutular.size(), 2u);
    // IFNULL makes a note that was never stored read as empty text, so the check holds for NULL
    // and for an empty string.
    EXPECT_EQ(deger("SELECT IFNULL(not_, '') FROM askiler WHERE id=?", {a}).metin(), "");
  }
}

TEST_F(DuzenlemeGuiTest, YerSecicisiUcretVeAdetDugmeleri) {
  // With ucret_alindi at 2 neither fee button is chosen, which is why both are expected to be grey
  // further down.
  const auto a = poset({.recete_no = "A1", .yer = "3", .soguk = "Eski Dolap", .ucret_alindi = 2});
  poset({.recete_no = "B1", .yer = "2"});
  poset({.recete_no = "C1", .yer = "1", .soguk = "5"});
  const auto t = poset({.recete_no = "T1", .yer = "2", .durum = "teslim"});
  const auto k = kalem(a, "Parol", 1);
  // Of six numbered places, B1 holds 2 and C1 holds 1 and, as its cold place, 5. That leaves 3, 4
  // and 6 for this bag. T1 also names 2 but is delivered.
  yerleri_kur(6, {"Buzdolabı", "Eczacı Masası"});
  auto d = ac(a);
  ASSERT_TRUE(d);
  // Kendi dişi sırasında; başkalarının dişleri (yer ya da soğuk yer olarak) yok.
  EXPECT_EQ(menu_girdileri(d->yer_secimi()),
            (std::vector<std::string>{"—", "3", "4", "6", "Buzdolabı", "Eczacı Masası"}));
  EXPECT_EQ(d->yer_secimi().al("-text").metin(), "3   ▾");
  // Tanımlı olmayan soğuk yer seçilidir ama listede yoktur.
  EXPECT_EQ(menu_girdileri(d->soguk_secimi()), (std::vector<std::string>{"—", "Buzdolabı", "Eczacı Masası"}));
  EXPECT_EQ(d->soguk_secimi().al("-text").metin(), "Eski Dolap   ▾");

  auto [alindi, alinmadi] = d->ucret_dugmeleri();
  EXPECT_EQ(bg(alindi), ui::T::GRI);
  EXPECT_EQ(bg(alinmadi), ui::T::GRI);
  // The two fee buttons exclude each other: choosing one colours it and turns the other grey
  // again.
  tikla(alindi);
  EXPECT_EQ(bg(alindi), ui::T::BASARI);
  EXPECT_EQ(bg(alinmadi), ui::T::GRI);
  tikla(alinmadi);
  EXPECT_EQ(bg(alindi), ui::T::GRI);
  EXPECT_EQ(bg(alinmadi), ui::T::UYARI);
  EXPECT_EQ(alinmadi.al("-fg").metin(), "#FFFFFF");

  const auto& r = d->kalemler().at(0);
  // The stored quantity is 1, so the first press gives 0 and the second changes nothing. The four
  // presses on plus then count from 0 to 4.
  tikla(r.eksi);
  tikla(r.eksi);
  EXPECT_EQ(r.adet.metin(), "0");  // 0'da durur
  for (int i = 0; i < 4; ++i) tikla(r.arti);
  EXPECT_EQ(r.adet.metin(), "4");  // reçetedeki 2'yi geçer
  // Puts text straight into the field's variable, which the plus and minus buttons could not
  // produce.
  r.adet.ata(Obj("iki"));
  tikla(r.arti);
  EXPECT_EQ(r.adet.metin(), "iki");  // okunamayan metne dokunulmaz
  // Tam sayı olmayan adet: ilacı adlandıran kutu, hiçbir şey yazılmaz, diyalog yazılanla açık.
  tikla(dugme(*d, "Kaydet"));
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Kaydedilemedi");
  EXPECT_NE(iletiler.kutular[0].metin.find("Parol"), std::string::npos);
  EXPECT_EQ(iletiler.kutular[0].ust, d->pencere().yol());
  EXPECT_TRUE(d->pencere().var_mi());
  EXPECT_EQ(r.adet.metin(), "iki");
  // The row still has the quantity it was inserted with, so the rejected save left no partial
  // write.
  EXPECT_EQ(deger("SELECT miktar FROM aski_kalemler WHERE id=?", {k}).tam(), 1);
  iletiler.cevaplar.push_back("yes");  // yazılmış adet sorulur
  tikla(dugme(*d, "İptal"));

  // Teslim edilmiş poşetin eski dişini başka poşet aldı: o diş sonda ve seçili; "Kaydet" de reddedilir.
  iletiler.kutular.clear();
  d = ac(t);
  ASSERT_TRUE(d);
  EXPECT_EQ(menu_girdileri(d->yer_secimi()).back(), "2");
  EXPECT_EQ(d->yer_secimi().al("-text").metin(), "2   ▾");
  tikla(dugme(*d, "Kaydet"));
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0], (ui::IletiKutusu{"Diş Dolu", "2 numaralı dişte başka bir poşet var.\nBoş bir diş seçin.",
                                                  "warning", "ok", d->pencere().yol()}));
  EXPECT_TRUE(d->pencere().var_mi());
  // Menüden boş bir diş seçilince kaydedilir, diyalog kapanır.
  const auto girdiler = menu_girdileri(d->yer_secimi());
  // The menu is invoked by position, and menu_girdileri() returns labels in menu order from 0, so
  // the offset of "4" in the list is also its menu index.
  const auto dort = std::find(girdiler.begin(), girdiler.end(), "4") - girdiler.begin();
  tk::Widget(*y, d->yer_secimi().komut("cget", {"-menu"}).metin()).komut("invoke", {Obj(static_cast<int>(dort))});
  // Taken before saving, because the window is expected to be gone afterwards.
  const tk::Widget w = d->pencere().widget();
  tikla(dugme(*d, "Kaydet"));
  EXPECT_FALSE(w.winfo_exists());
  // Only the place changes. Saving a delivered bag does not put it back on the shelf.
  EXPECT_EQ(deger("SELECT aski_yeri || '|' || durum FROM askiler WHERE id=?", {t}).metin(), "4|teslim");
  // Still the one box from the refused save, so the successful one asked and reported nothing.
  EXPECT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_TRUE(bildirimler.teslim.empty());  // "Kaydet" teslim edilmiş poşette balon göstermez
}

// Diyalog açıkken başka terminal poşeti teslim eder ya da siler: "Kaydet" söyler, yazmaz, diyalog
// yazılanla açık kalır.
TEST_F(DuzenlemeGuiTest, BaskaYerdeTeslimVeSilmeKaydetteSoylenir) {
  struct Ornek {
    data::Sql sql;
    ui::IletiKutusu beklenen;
  };
  // The rows run in order against R1 and R2: the first bag is delivered, the second deleted. The
  // box's parent stays empty here because the dialog's path is known only once it is open.
  const Ornek ornekler[] = {
      {"UPDATE askiler SET durum='teslim', teslim_personel='Tekn. Ali' WHERE id=?",
       {"Askı Değişti", DEGISTI_METNI, "warning", "ok", ""}},
      {"DELETE FROM askiler WHERE id=?", {"Kaydedilemedi", "Kayıt bulunamadı (başka yerden silinmiş olabilir).", "error", "ok", ""}},
  };
  const std::int64_t posetler[] = {poset({.recete_no = "R1", .yer = "5"}), poset({.recete_no = "R2", .yer = "6"})};
  for (const auto& o : ornekler) {
    iletiler.kutular.clear();
    // The index comes from the element's address, so o has to stay a reference into the array.
    // With a copy the subtraction would be meaningless.
    const auto a = posetler[&o - ornekler];
    auto d = ac(a);
    ASSERT_TRUE(d);
    // Goes to the database behind the open dialog, which still holds the state it loaded.
    calistir(o.sql, {a});
    tikla(dugme(*d, "Kaydet"));
    ASSERT_EQ(iletiler.kutular.size(), 1u);
    auto beklenen = o.beklenen;
    beklenen.ust = d->pencere().yol();
    EXPECT_EQ(iletiler.kutular[0], beklenen);
    EXPECT_TRUE(d->pencere().var_mi());
    tikla(dugme(*d, "İptal"));
  }
  // Needs no WHERE: R2 has been deleted, so R1 is the only row. Its delivery by the other terminal
  // must survive the attempted save.
  EXPECT_EQ(deger("SELECT durum || '|' || teslim_personel FROM askiler").metin(), "teslim|Tekn. Ali");
}

// Değiştirilen TC 11 rakam değilse sorulur: "Hayır" yazmaz, "Evet" saklar.
TEST_F(DuzenlemeGuiTest, OnBirRakamOlmayanTcSorulur) {
  const auto a = poset({.recete_no = "R1", .yer = "5", .tc = "12345678901"});
  // "no" has to come first, since it leaves the stored 11 digits in place for the second round.
  // After "yes" the record would already hold the ten digits.
  for (const char* cevap : {"no", "yes"}) {
    iletiler.kutular.clear();
    auto d = ac(a);
    ASSERT_TRUE(d);
    const tk::Widget lbl = oge("Label", "TC", d->pencere().yol());
    const auto giris =
        y->cagir({"grid", "slaves", y->cagir({"winfo", "parent", lbl.yol()}), "-row", 0, "-column", 3}).metinler();
    ASSERT_EQ(giris.size(), 1u);
    // Ten digits, one short of a full number, to bring up the question.
    y->cagir({"set", tk::Widget(*y, giris[0]).al("-textvariable"), "1234567890"});
    iletiler.cevaplar.push_back(cevap);
    tikla(dugme(*d, "Kaydet"));
    ASSERT_FALSE(iletiler.kutular.empty());
    EXPECT_EQ(iletiler.kutular[0].baslik, "TC Numarası");
    EXPECT_EQ(iletiler.kutular[0].tur, "yesno");
    const bool yazildi = std::string(cevap) == "yes";
    EXPECT_EQ(deger("SELECT tc_tam FROM askiler WHERE id=?", {a}).metin(), yazildi ? "1234567890" : "12345678901");
    EXPECT_EQ(d->pencere().var_mi(), !yazildi);
    // After "no" the dialog is still open with the edited number, and closing it asks about
    // unsaved text. After "yes" it has closed by itself.
    if (!yazildi) {
      iletiler.cevaplar.push_back("yes");  // yazılmış TC sorulur
      tikla(dugme(*d, "İptal"));
    }
  }
}

TEST_F(DuzenlemeGuiTest, TeslimEdildiYapBalonuVeDamgasi) {
  const auto a = poset({.recete_no = "R5", .yer = "5", .soguk = "Buzdolabı", .hasta = "Ayşe Yılmaz"});
  kalem(a, "İnsülin", 1, 1);
  kalem(a, "Parol", 2);
  auto d = ac(a);
  ASSERT_TRUE(d);
  const tk::Widget w = d->pencere().widget();
  tikla(dugme(*d, "Teslim Edildi Yap"));
  EXPECT_FALSE(w.winfo_exists());
  EXPECT_TRUE(bildirimler.teslim.empty());  // balon zamanlayıcıyla gelir, kapanışla değil
  // The time is reduced to 1 or 0, so the check does not depend on the clock. In SQLite joining
  // with NULL gives NULL, so a missing staff name would fail the comparison too.
  EXPECT_EQ(deger("SELECT durum || '|' || teslim_personel || '|' || (teslim_zamani IS NOT NULL) FROM askiler WHERE id=?",
                  {a})
                .metin(),
            "teslim|Ecz. Selin|1");
  ASSERT_TRUE(bekle([&] { return !bildirimler.teslim.empty(); }));
  EXPECT_EQ(bildirimler.teslim[0].aski_id, a);
  EXPECT_EQ(bildirimler.teslim[0].hasta, "Ayşe Yılmaz");
  EXPECT_EQ(bildirimler.teslim[0].recete_no, "R5");
  // The normal and the cold place are joined into one text for the balloon.
  EXPECT_EQ(bildirimler.teslim[0].yer, "5 + Buzdolabı");
  // Sayfa yeniden yüklendi: satır teslim edilmiş görünür.
  ASSERT_TRUE(sayfa->satir(std::to_string(a)));
  EXPECT_FALSE(sayfa->satir(std::to_string(a))->askida());
}

TEST_F(DuzenlemeGuiTest, SogukIsaretiKatalogaHemenKalemeKayitla) {
  const auto a = poset({.recete_no = "R1", .yer = "1"});
  const auto k = kalem(a, "Lantus", 1);
  auto d = ac(a);
  ASSERT_TRUE(d);
  const auto& r = d->kalemler().at(0);
  EXPECT_EQ(bg(r.kar), ui::T::GRI);
  // One press reaches the button colour, the catalogue table and the cache at once, without a
  // save.
  tikla(r.kar);
  EXPECT_EQ(bg(r.kar), ui::T::MAVI);
  EXPECT_EQ(deger("SELECT soguk_zincir FROM urun_katalogu WHERE barkod=?", {r.barkod}).tam(), 1);
  EXPECT_TRUE(soguk_mu(r.barkod));
  // Cancelling leaves the item row at 0. The catalogue mark set above is a separate write and is
  // not part of what the dialog saves for the item.
  tikla(dugme(*d, "İptal"));
  EXPECT_EQ(deger("SELECT soguk FROM aski_kalemler WHERE id=?", {k}).tam(), 0);
  // Kaydedilince kalem işaretli, soğuk yer buzdolabı.
  d = ac(a);
  ASSERT_TRUE(d);
  // The button starts from the item's own mark, still 0, and not from the catalogue, which is
  // already marked. The three presses therefore go on, off, on. Had it started on, the second
  // press would have left the barcode marked and the check after it would fail.
  tikla(d->kalemler().at(0).kar);
  tikla(d->kalemler().at(0).kar);
  EXPECT_FALSE(soguk_mu(r.barkod));
  tikla(d->kalemler().at(0).kar);
  tikla(dugme(*d, "Kaydet"));
  EXPECT_EQ(deger("SELECT soguk FROM aski_kalemler WHERE id=?", {k}).tam(), 1);
  EXPECT_EQ(deger("SELECT aski_yeri_soguk FROM askiler WHERE id=?", {a}).metin(), "Buzdolabı");
}

TEST_F(DuzenlemeGuiTest, OnIkiKalemKutudaKayarCiftTikAcar) {
  const auto a = poset({.recete_no = "R12", .yer = "5", .soguk = "Buzdolabı", .hasta = "Emine Yıldız",
                        .telefon = "0532 111 22 33", .ucret_alindi = 1, .hasta_payi = "12,50"});
  // Fixed date, staff and note keep the pictures the same from one run to the next.
  calistir("UPDATE askiler SET koyma_zamani='2026-05-29 10:15', kosan_personel='Ecz. Selin', not_='Kutu ezik' "
           "WHERE id=?",
           {a});
  // Quantities cycle through 0, 1 and 2 against a prescribed 2, and only the third item is cold,
  // so the pictures show different row states.
  for (int i = 0; i < 12; ++i) kalem(a, "İlaç " + std::to_string(i + 1) + " 500 MG", i % 3, i == 2 ? 1 : 0);
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    for (bool kart : {true, false}) {
      kart_kipi(kart);
      // The page is rebuilt for each pairing of theme and window kind, after both have been set.
      sayfa_ac();
      // Tablo satırının çift tıkı diyaloğu açar.
      sayfa->tablo().komut("selection", {"set", Obj::liste({Obj(std::to_string(a))})});
      // Tk returns an empty box for a row that is not visible, so the row is scrolled into view
      // first. The four values asserted below are x, y, width and height.
      sayfa->tablo().komut("see", {Obj(std::to_string(a))});
      y->guncelle();
      const auto kutu = sayfa->tablo().komut("bbox", {Obj(std::to_string(a))}).ogeler();
      ASSERT_EQ(kutu.size(), 4u);
      // İki basış aynı yerde, 50 ms arayla (olayların kendi zamanıyla): Tk bunu çift tık sayar.
      const auto tx = kutu[0].tamsayi() + 20, ty = kutu[1].tamsayi() + 4;
      for (int zaman : {1000, 1050}) {
        y->cagir({"event", "generate", sayfa->tablo().yol(), "<ButtonPress-1>", "-x", tx, "-y", ty, "-time", zaman});
        y->cagir({"event", "generate", sayfa->tablo().yol(), "<ButtonRelease-1>", "-x", tx, "-y", ty, "-time", zaman + 10});
      }
      y->guncelle();
      // Taken from eylemler and not through ac(), which would open the dialog itself and hide a
      // double click that does nothing.
      auto d = eylemler->duzenleme();
      ASSERT_TRUE(d) << tema;
      const tk::Widget w = d->pencere().widget();
      // En az verilen boy; içerik isterse uzar.
      ASSERT_TRUE(bekle([&] { return w.winfo_height() >= 730; }));
      const auto& g = d->kalem_kutusu();
      // Kutu sığmayan satırları kaydırır; düğmeler pencerenin içinde kalır.
      ASSERT_TRUE(bekle([&] { return g.cubuk().winfo_ismapped(); })) << tema;
      const tk::Widget kaydet = dugme(*d, "Kaydet");
      EXPECT_TRUE(kaydet.winfo_ismapped());
      EXPECT_LE(kaydet.winfo_rooty() + kaydet.winfo_height(), w.winfo_rooty() + w.winfo_height());
      const tk::Widget teslim_notu = oge("Label", "Teslim Notu", w.yol());
      // Teslim bölümünün paneli bütünüyle düğme şeridinin üstünde (kesilmeden).
      auto ust = [&](const tk::Widget& x) { return tk::Widget(*y, y->cagir({"winfo", "parent", x.yol()}).metin()); };
      // Two steps up from the label is the delivery panel, two steps up from the button is the
      // button strip.
      const tk::Widget panel = ust(ust(teslim_notu)), serit = ust(ust(kaydet));
      EXPECT_TRUE(bekle([&] { return panel.winfo_rooty() + panel.winfo_height() <= serit.winfo_rooty(); })) << tema;
      const std::string ad = std::string("aski_duzenle_") + tema + (kart ? "_kart" : "_pencere");
      goruntu(ad, w.yol());
      const auto& son = d->kalemler().back();
      // Scrolls to the last item, the farthest from the top. Its entry must then lie fully between
      // the canvas edges, not just touch them.
      g.goster(son.giris);
      y->guncelle();
      const tk::Widget tuval = g.tuval();
      EXPECT_GE(son.giris.winfo_rooty(), tuval.winfo_rooty());
      EXPECT_LE(son.giris.winfo_rooty() + son.giris.winfo_height(), tuval.winfo_rooty() + tuval.winfo_height());
      goruntu(ad + "_kaydirilmis", w.yol());
      tikla(dugme(*d, "İptal"));
    }
  }
}

TEST_F(DuzenlemeGuiTest, WhatsAppYazilanTelefonaSilmeYoneticiOnayiyla) {
  const auto a = poset({.recete_no = "R1", .yer = "1", .hasta = "Ayşe Yılmaz"});
  kalem(a, "Parol", 2);
  oturum.yonetici = false;
  // Built after the flag is cleared, so this page treats the user as staff.
  sayfa_ac();
  auto d = ac(a);
  ASSERT_TRUE(d);
  tikla(dugme(*d, "WhatsApp"));
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0],
            (ui::IletiKutusu{"Telefon Yok", "Telefon numarası girilmemiş.", "warning", "ok", d->pencere().yol()}));
  EXPECT_TRUE(acilanlar().empty());
  // Kaydedilmemiş telefon kullanılır; selam açılıştaki adla (ad alanı değişmiş olsa da).
  auto alan_yaz = [&](const char* etiket, int satir, int sutun, const char* metin) {
    const tk::Widget l = oge("Label", etiket, d->pencere().yol());
    const std::string kap = y->cagir({"winfo", "parent", l.yol()}).metin();
    const std::string e = y->cagir({"grid", "slaves", kap, "-row", satir, "-column", sutun}).metinler().at(0);
    y->cagir({"set", y->cagir({e, "cget", "-textvariable"}).metin(), metin});
  };
  alan_yaz("Hasta Adı", 0, 1, "Başka Ad");
  // The spaces are dropped and the leading 0 gives way to the country code: 0532 111 22 33 becomes
  // 905321112233.
  alan_yaz("Telefon", 2, 3, " 0532 111 22 33 ");
  tikla(dugme(*d, "WhatsApp"));
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  // rfind with position 0 tests for a prefix. It stops at "Ay", before the first letter that needs
  // percent encoding, which is enough to tell Ayşe from the edited "Başka Ad".
  EXPECT_EQ(acilanlar()[0].rfind("whatsapp://send?phone=905321112233&text=Merhaba%20Ay", 0), 0u) << acilanlar()[0];
  EXPECT_TRUE(d->pencere().var_mi());

  // Personel: önce yönetici onayı, sonra soru; "Hayır" hiçbir şey silmez.
  iletiler.kutular.clear();
  tikla(dugme(*d, "Sil"));
  // At this point only the approval has been requested. The question may not appear until the
  // approval is given.
  EXPECT_EQ(oturum.onay_adlari, std::vector<std::string>{"Askı kaydı silme"});
  EXPECT_TRUE(iletiler.kutular.empty());
  iletiler.cevaplar = {"no"};
  // Plays the manager giving approval: the stored callback is taken out, leaving an empty one, and
  // then run. The answer must already be queued, because the question opens inside this call.
  std::exchange(oturum.bekleyen_onay, {})();
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0],
            (ui::IletiKutusu{"Kaydı Sil", "'Ayşe Yılmaz' kaydı kalıcı olarak silinsin mi?\nBu işlem geri alınamaz.",
                             "question", "yesno", d->pencere().yol(), "no"}));  // Enter silmez
  EXPECT_TRUE(d->pencere().var_mi());
  // The earlier approval does not carry over, so a second deletion attempt asks for a new one.
  tikla(dugme(*d, "Sil"));
  iletiler.cevaplar = {"yes"};
  const tk::Widget w = d->pencere().widget();
  std::exchange(oturum.bekleyen_onay, {})();
  y->guncelle();
  EXPECT_FALSE(w.winfo_exists());
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {a}).tam(), 0);
  // The items must go with the record, so no rows are left pointing at a deleted bag.
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {a}).tam(), 0);
}

}  // namespace
}  // namespace morvadelin::hold::test
