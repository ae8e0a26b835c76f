// Hasta kayıt penceresi gerçek Tk üzerinde: açılış, yetkisiz personelin salt okunur cari grubu,
// etiket ekleme formu (Enter, Escape, tutmanın geri dönüşü), kayıt kuralları ve hataları, silme onayı.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "core/metin.h"
#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/sahte_hizmetler.h"
#include "destek/uctan_uca.h"
#include "directory/kayit_diyalogu.h"
#include "directory/rehber_yardim.h"
#include "platform/sahte.h"
#include "platform/sistem.h"
#include "tk/zamanlama.h"
#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/okutma_reddi.h"
#include "ui/pencere.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::directory::test {
namespace {

namespace fs = std::filesystem;

// Fixture that runs the record window on a real Tk interpreter with fake services and a real
// SQLite file. Tests find widgets by their visible text, drive them with Tcl commands and check
// the outcome over fresh database connections.
class KayitGuiTest : public morvadelin::test::GuiTest {
 protected:
  // The order matters: the schema must exist before a window reads it, and zamanlama must exist
  // before h is built from it. If the base class leaves y empty, nothing more is set up, and
  // TearDown() makes the same check.
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    sema_kur(db());
    sayfa_ortami_kur(std::nullopt, "1000x640+0+0");
    zamanlama = std::make_unique<tk::TkZamanlama>(*y);
    h = std::make_unique<ui::Hizmetler>(
        ui::Hizmetler{sahte.oturum, sahte.sayfalar, *zamanlama, sahte.iletiler, sahte.ayarlar, sahte.program});
    sahte.oturum.yonetici = true;
    sahte.sayfalar.ic = [this]() -> std::shared_ptr<ui::Pencere> {
      // The flag is read at each call, not at set-up, so a test can open the record window as a
      // card and then have the next window created as a separate one.
      if (ayri_pencere) {
        auto w = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
        ui::tl_goster(w);
        return w;
      }
      return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
    };
    // Arkadaki sayfanın düğmesi: tutma varken tıklama ona ulaşmamalı.
    arka = tk::Widget::olustur(*y, "button", tk::Widget::kok(*y), {{"-text", "Arkadaki"}});
    arka.ayarla("-command", [this] { ++arka_tiklama; });
    arka.place({{"-x", 5}, {"-y", 5}});
    y->guncelle();
  }
  void TearDown() override {
    if (y) {
      // Collected errors are compared before the root window is destroyed, so noise from the
      // teardown itself cannot enter the comparison.
      EXPECT_EQ(hatalar, std::vector<std::string>{});
      y->cagir({"destroy", "."});
    }
    // h was built from *zamanlama, so it is released first, and both go before the base class
    // tears down.
    h.reset();
    zamanlama.reset();
    GuiTest::TearDown();
  }

  fs::path db() const { return klasor->yol() / "morvadelin.db"; }
  Baglayici baglan() const {
    // The path is captured by value, so the connector does not depend on the fixture's members.
    // Each call opens a new connection.
    return [p = db()] { return data::db_baglan(p); };
  }
  data::Baglanti con() const { return data::db_baglan(db()); }
  // Takes exactly seven values in the column order of the INSERT; nullptr becomes NULL. The row is
  // committed before the id is returned, so the window's own connections can read it.
  std::int64_t hasta(const data::Degerler& d) {
    data::Baglanti c = con();
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2) "
               "VALUES (?,?,?,?,?,?,?)",
               d);
    const auto id = c.son_satir_no();
    c.commit();
    return id;
  }

  // Etiketin yanındaki (aynı grid satırı, 1. kolon) alan öğesi.
  std::string alan(const std::string& etiket) {
    const std::string lbl = oge("Label", etiket).yol();
    // An absent label gives an empty path instead of a Tcl error from "winfo parent".
    if (lbl.empty()) return "";
    const std::string ust = y->cagir({"winfo", "parent", lbl}).metin();
    const auto bilgi = y->cagir({"grid", "info", lbl}).metinler();
    std::string satir;
    // "grid info" returns a flat list of option and value pairs, so the row number is the element
    // right after "-row".
    for (std::size_t i = 0; i + 1 < bilgi.size(); ++i)
      if (bilgi[i] == "-row") satir = bilgi[i + 1];
    const auto l = y->cagir({"grid", "slaves", ust, "-row", satir, "-column", "1"}).metinler();
    return l.empty() ? "" : l.front();
  }
  // Reads the variable linked to the widget, so the same call works for entries and comboboxes,
  // read-only ones included.
  std::string deger(const std::string& w) {
    const std::string ad = y->cagir({w, "cget", "-textvariable"}).metin();
    return y->cagir({"set", ad}).metin();
  }
  // Writes the linked variable directly. No key events are produced, so tests about typing or
  // scanning must send keys instead.
  void yaz(const std::string& w, const std::string& metin) {
    y->cagir({"set", y->cagir({w, "cget", "-textvariable"}).metin(), metin});
  }
  void bas(const std::string& yazi) {
    const std::string b = oge("Button", yazi).yol();
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on to its
    // next line.
    ASSERT_FALSE(b.empty()) << yazi;
    y->cagir({b, "invoke"});
  }
  // Setting the variable does not raise <<ComboboxSelected>>, so the event is sent by hand. The
  // value goes first because the handler must find the new choice.
  void sec(const std::string& cb, const std::string& metin) {
    y->cagir({"set", y->cagir({cb, "cget", "-textvariable"}).metin(), metin});
    y->cagir({"event", "generate", cb, "<<ComboboxSelected>>"});
  }
  std::string hata() { return y->cagir({hata_lbl(), "cget", "-text"}).metin(); }
  // Kayıt penceresinin hata satırı: ilk alanın 12 satır altı (kartın başlık şeridi satırları kaydırır).
  std::string hata_lbl() {
    const std::string ilk = oge("Label", "Ad Soyad *").yol();
    const std::string ust = y->cagir({"winfo", "parent", ilk}).metin();
    const auto bilgi = y->cagir({"grid", "info", ilk}).ogeler();
    long long satir = 0;
    for (size_t i = 0; i + 1 < bilgi.size(); i += 2)
      if (bilgi[i].metin() == "-row") satir = bilgi[i + 1].tamsayi();
    // The offset is relative: if the first field sits on row 2, the error line is looked up on row
    // 14. Adding or removing a field row between them means changing the 12. front() needs a
    // widget to be there.
    return y->cagir({"grid", "slaves", ust, "-row", satir + 12}).metinler().front();
  }
  // Returns an empty string while no window holds the grab.
  std::string grab() { return y->cagir({"grab", "current"}).metin(); }
  // eklendi_ver decides whether the window gets a callback for the new id or an empty function, so
  // it must be set before this call.
  void ac(std::optional<std::int64_t> id = std::nullopt) {
    rehber_kayit_duzenle(*h, baglan(), id, [this] { ++yenilenme; }, eklendi_ver ? std::function<void(std::int64_t)>(
                                                                                       [this](std::int64_t i) { eklenen.push_back(i); })
                                                                                 : std::function<void(std::int64_t)>());
    y->guncelle();
  }

  // Declared before h, so that h is also the first to go if the members are destroyed without
  // TearDown() having reset them.
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  std::unique_ptr<ui::Hizmetler> h;
  tk::Widget arka;
  int arka_tiklama = 0;
  bool ayri_pencere = false;
  bool eklendi_ver = false;
  // Counts the refresh callback. Tests use it as the sign of a completed save or deletion: 0 after
  // a refused one, 1 after a successful one.
  int yenilenme = 0;
  std::vector<std::int64_t> eklenen;
};

TEST_F(KayitGuiTest, YeniKayitIkiKutudaSecilmediIleAcilir) {
  ac();
  ASSERT_FALSE(oge("Label", "Ad Soyad *").yol().empty());
  const std::string grup = alan("Cari Grup"), yol = alan("Transfer Yolu");
  EXPECT_EQ(y->cagir({"winfo", "class", grup}).metin(), "TCombobox");
  EXPECT_EQ(y->cagir({"winfo", "class", yol}).metin(), "TCombobox");
  // Read-only means the route can be picked from the list but not typed into the box; new names go
  // through the "add new" entry.
  EXPECT_EQ(y->cagir({yol, "cget", "-state"}).metin(), "readonly");
  EXPECT_EQ(deger(grup), "— seçilmedi —");
  EXPECT_EQ(deger(yol), "— seçilmedi —");
  // With no patients and no defined labels, only the two fixed entries remain: the placeholder
  // first and the add entry last.
  EXPECT_EQ(y->cagir({yol, "cget", "-values"}).metinler(), (std::vector<std::string>{"— seçilmedi —", "➕ Yeni ekle…"}));
  EXPECT_EQ(deger(alan("Ad Soyad *")), "");
  EXPECT_EQ(hata(), "");
  ui::T::tablo_stil(tk::Widget::kok(*y));  // uygulamanın açılışta kurduğu ttk biçemleri
  goruntu("kayit_acik");
}

TEST_F(KayitGuiTest, PersonelCariGrubuSaltOkunurGorurTabloOkunmaz) {
  // The role is set before the window opens, because it decides which widget is built for the
  // group.
  sahte.oturum.yonetici = false;
  const auto id = hasta({"Ayşe", "1", "505", nullptr, "Belediye", nullptr, nullptr});
  ac(id);
  const std::string grup = alan("Cari Grup");
  EXPECT_EQ(y->cagir({"winfo", "class", grup}).metin(), "Entry");
  EXPECT_EQ(y->cagir({grup, "cget", "-state"}).metin(), "readonly");
  EXPECT_EQ(y->cagir({grup, "cget", "-readonlybackground"}).metin(), "#E4EAF2");
  EXPECT_EQ(y->cagir({grup, "cget", "-fg"}).metin(), "#5B6B82");
  EXPECT_EQ(deger(grup), "Belediye");
  EXPECT_EQ(y->cagir({"winfo", "class", alan("Transfer Yolu")}).metin(), "TCombobox");
  // Opening the window as staff must not even create the group table, so its name is missing from
  // sqlite_master.
  EXPECT_FALSE(con().tek("SELECT 1 FROM sqlite_master WHERE name = 'cari_gruplar'"));
  // Kaydı saklı grubu olduğu gibi geri yazar.
  yaz(alan("Ad Soyad *"), "Ayşe Yılmaz");
  bas("💾  Kaydet");
  EXPECT_EQ(con().tek("SELECT cari_grup_adi FROM hastalar WHERE id = ?", {id})->operator[](0).metin(), "Belediye");
}

// Enter ile eklenen yol kırpılarak saklanır, liste tazelenir ve seçilir; kayıt penceresi tutmayı
// geri alır: arkadaki sayfaya tıklama ulaşmaz.
TEST_F(KayitGuiTest, EtiketEklemeEnterIleSaklarSecerTutmaGeriDoner) {
  ac();
  // The label's parent is the record window itself; its path is compared with the current grab
  // below.
  const std::string dlg = y->cagir({"winfo", "parent", oge("Label", "Ad Soyad *").yol()}).metin();
  ASSERT_TRUE(bekle([&] { return grab() == dlg; }));
  const std::string yol = alan("Transfer Yolu");
  sec(yol, "➕ Yeni ekle…");
  ASSERT_TRUE(bekle([&] { return !oge("Label", "Transfer Yolu adı:").yol().empty(); }));
  const std::string form = y->cagir({"winfo", "parent", oge("Label", "Transfer Yolu adı:").yol()}).metin();
  EXPECT_TRUE(bekle([&] { return grab() == form; }));
  // The entry is the form's second child, after the label. at(1) throws if the form has fewer
  // children, so a changed layout does not go unnoticed.
  const std::string giris = y->cagir({"winfo", "children", form}).metinler().at(1);
  EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == giris; }));
  // Two spaces on each side check the trimming: the database and the box must both hold plain
  // "Kargo".
  y->cagir({giris, "insert", "0", "  Kargo  "});
  y->cagir({"event", "generate", giris, "<Return>"});
  EXPECT_TRUE(bekle([&] { return y->cagir({"winfo", "exists", form}).metin() == "0"; }));
  EXPECT_EQ(con().tek("SELECT adi FROM transfer_etiketleri")->operator[](0).metin(), "Kargo");
  // The new name lands between the two fixed entries, in the already open window.
  EXPECT_EQ(y->cagir({yol, "cget", "-values"}).metinler(),
            (std::vector<std::string>{"— seçilmedi —", "Kargo", "➕ Yeni ekle…"}));
  EXPECT_EQ(deger(yol), "Kargo");
  // The grab must be back before the click below is sent; otherwise the count of 0 would not test
  // the record window's grab.
  EXPECT_TRUE(bekle([&] { return grab() == dlg; }));
  // A press and a release inside the button would normally run its command and raise arka_tiklama
  // to 1.
  y->cagir({"event", "generate", arka.yol(), "<ButtonPress-1>", "-x", 3, "-y", 3});
  y->cagir({"event", "generate", arka.yol(), "<ButtonRelease-1>", "-x", 3, "-y", 3});
  y->guncelle();
  EXPECT_EQ(arka_tiklama, 0);
}

// Yeni etiket kartında yazılmış ad Escape'te sorulur (varsayılan "Hayır"): "Hayır" kartı ve adı
// bırakır, "Evet" kartı kapatır ve kutu saklı seçime döner; ad yazılmamışsa sormadan kapanır.
TEST_F(KayitGuiTest, YeniEtiketKartindaYazilanAdEscapeteSorulur) {
  ac();
  const std::string yol = alan("Transfer Yolu");
  // Opens the form and waits until the focus is inside it, so that typing and Escape reach the
  // right window. The form's path comes back, or an empty string if it never appeared.
  auto form_ac = [&] {
    sec(yol, "➕ Yeni ekle…");
    std::string form;
    EXPECT_TRUE(bekle([&] {
      const std::string l = oge("Label", "Transfer Yolu adı:").yol();
      if (!l.empty()) form = y->cagir({"winfo", "parent", l}).metin();
      // rfind with position 0 is a prefix test. The added dot keeps a path such as ".a1" from
      // matching a widget under ".a10".
      return !form.empty() && y->cagir({"focus"}).metin().rfind(form + ".", 0) == 0;
    }));
    return form;
  };
  // A reference, so boxes shown later are visible through it without fetching the list again.
  auto& kutular = sahte.iletiler.kutular;
  std::string form = form_ac();
  ASSERT_FALSE(form.empty());
  const std::string giris = y->cagir({"focus"}).metin();
  y->cagir({giris, "insert", "0", "Kargo"});
  // The answer is queued before Escape, because the question is answered by the fake as soon as it
  // is asked.
  sahte.iletiler.cevaplar = {"no"};
  ui::kart_esc(*uyg);  // ana pencerenin Escape işleyicisi
  ASSERT_TRUE(bekle([&] { return !kutular.empty(); }));
  EXPECT_EQ(kutular.back().varsayilan, "no");
  EXPECT_EQ(kutular.back().metin, std::string(ui::YAZILANLAR_SORUSU));
  olaylari_isle();
  // After "no", both the form and the typed text must survive, since the next Escape asks about
  // the same text.
  EXPECT_EQ(y->cagir({"winfo", "exists", form}).metin(), "1");
  EXPECT_EQ(y->cagir({giris, "get"}).metin(), "Kargo");
  sahte.iletiler.cevaplar = {"yes"};
  ui::kart_esc(*uyg);  // ana pencerenin Escape işleyicisi
  EXPECT_TRUE(bekle([&] { return y->cagir({"winfo", "exists", form}).metin() == "0"; }));
  EXPECT_EQ(deger(yol), "— seçilmedi —");
  // Boş kart sormaz.
  const std::size_t sorulan = kutular.size();
  form = form_ac();
  ASSERT_FALSE(form.empty());
  ui::kart_esc(*uyg);
  EXPECT_TRUE(bekle([&] { return y->cagir({"winfo", "exists", form}).metin() == "0"; }));
  EXPECT_EQ(kutular.size(), sorulan);
  EXPECT_EQ(deger(yol), "— seçilmedi —");
}

// Sıradan bir ad seçmek form açmaz; eklenemeyen ad da seçilir ve kayıtla saklanır, ileti yok.
TEST_F(KayitGuiTest, EklenemeyenEtiketYineSecilir) {
  {
    // The label table is made in advance with a trigger that rejects every insert, so adding a
    // label fails while saving the patient still works.
    data::Baglanti c = con();
    c.calistir("CREATE TABLE transfer_etiketleri (id INTEGER PRIMARY KEY AUTOINCREMENT, adi TEXT NOT NULL UNIQUE)");
    c.calistir("CREATE TRIGGER red BEFORE INSERT ON transfer_etiketleri BEGIN SELECT RAISE(ABORT, 'yazilamaz'); END");
    c.commit();
  }
  const auto id = hasta({"Ali", "2", "505", nullptr, nullptr, nullptr, "Kurye"});
  ac(id);
  const std::string yol = alan("Transfer Yolu");
  sec(yol, "Kurye");
  y->guncelle();
  EXPECT_TRUE(oge("Label", "Transfer Yolu adı:").yol().empty());
  sec(yol, "➕ Yeni ekle…");
  ASSERT_TRUE(bekle([&] { return !oge("Label", "Transfer Yolu adı:").yol().empty(); }));
  const std::string form = y->cagir({"winfo", "parent", oge("Label", "Transfer Yolu adı:").yol()}).metin();
  y->cagir({y->cagir({"winfo", "children", form}).metinler().at(1), "insert", "0", "Kargo"});
  // Adds through the button, the other way into the same step that Enter takes in the earlier
  // test.
  bas("Ekle");
  EXPECT_EQ(deger(yol), "Kargo");
  // The label table stays empty, yet the save below stores "Kargo": diger2 holds the name itself
  // and needs no definition row.
  EXPECT_EQ(con().tek("SELECT COUNT(*) FROM transfer_etiketleri")->operator[](0).tam(), 0);
  bas("💾  Kaydet");
  EXPECT_EQ(con().tek("SELECT diger2 FROM hastalar WHERE id = ?", {id})->operator[](0).metin(), "Kargo");
  EXPECT_TRUE(sahte.iletiler.kutular.empty());
}

// Form ayrı pencereyken Escape de iptaldir: kutu saklı değere döner, kayıt onu siler gibi yazmaz.
TEST_F(KayitGuiTest, AyriPenceredeEscapeKutuyuSakliDegereDondurur) {
  const auto id = hasta({"Ali", "2", "505", "0212", nullptr, nullptr, "Kurye"});
  ac(id);
  // Set after ac(), so the record window stays a card and only the label form opens as a separate
  // window.
  ayri_pencere = true;
  const std::string yol = alan("Transfer Yolu");
  EXPECT_EQ(deger(yol), "Kurye");
  sec(yol, "➕ Yeni ekle…");
  ASSERT_TRUE(bekle([&] { return !oge("Label", "Transfer Yolu adı:").yol().empty(); }));
  const std::string form = y->cagir({"winfo", "parent", oge("Label", "Transfer Yolu adı:").yol()}).metin();
  EXPECT_EQ(y->cagir({"winfo", "toplevel", form}).metin(), form);  // gerçekten ayrı pencere
  const std::string giris = y->cagir({"winfo", "children", form}).metinler().at(1);
  // The window must be on screen before it can take the focus, and Tk delivers key events to the
  // widget that has the focus.
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", form}).metin() == "1"; }));
  y->cagir({"focus", "-force", giris});
  y->guncelle();
  y->cagir({"event", "generate", giris, "<Escape>"});
  EXPECT_TRUE(bekle([&] { return y->cagir({"winfo", "exists", form}).metin() == "0"; }));
  // The box returns to the patient's stored "Kurye", not to the placeholder as it does for a new
  // record.
  EXPECT_EQ(deger(yol), "Kurye");
  bas("💾  Kaydet");
  // telefon2 was never touched in the window, so "0212" shows that saving keeps the fields the
  // user left alone.
  EXPECT_EQ(con().tek("SELECT diger2, telefon2 FROM hastalar WHERE id = ?", {id})->degerler(),
            (data::Degerler{"Kurye", "0212"}));
  EXPECT_EQ(yenilenme, 1);
}

// Dolu ad alanına gerçek tuşlarla okutulan kod (harfler ve Enter art arda) alana yazılmaz: ad
// olduğu gibi kalır, kartın ret satırı görünür, Enter kaydetmez. Kart da ayrı pencere de. Eczacının
// elinden çıkan yazı (harflerin arası 90 ms) ada eklenir.
TEST_F(KayitGuiTest, DoluAlanaOkutulanKodYazilmazElleYazilanEklenir) {
  // Both rounds share one database and one set of counters, so each adds its own patient and
  // closes its window before the next begins.
  for (const bool ayri : {false, true}) {
    SCOPED_TRACE(ayri ? "ayrı pencere" : "kart");
    ayri_pencere = ayri;
    const auto id = hasta({"Abdullah Acar", "12345678901", "5321112233", nullptr, nullptr, nullptr, nullptr});
    ac(id);
    const std::string ad = alan("Ad Soyad *");
    ASSERT_FALSE(ad.empty());
    ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, ad)));
    // With the cursor at the start, a leaked letter would show up in front of the name.
    y->cagir({ad, "icursor", 0});
    ASSERT_TRUE(morvadelin::test::gercek_okut("A8C4ZLH"));
    ASSERT_TRUE(bekle([&] {
      const tk::Widget s = oge("Label", std::string(ui::DOLU_ALANA_OKUTMA));
      // The label may exist without being shown. "winfo manager" is empty until the widget is
      // placed, so it tells whether the refusal line is visible.
      return s.gecerli() && !y->cagir({"winfo", "manager", s.yol()}).metin().empty();
    })) << deger(ad);
    EXPECT_EQ(deger(ad), "Abdullah Acar");
    EXPECT_EQ(yenilenme, 0);  // Enter kaydetmedi
    EXPECT_EQ(con().tek("SELECT ad_soyad FROM hastalar WHERE id = ?", {id})->degerler()[0].metin(), "Abdullah Acar");
    if (!ayri) goruntu("kayit_dolu_alana_okutma");

    // Eczacı yazar: harflerin arası 90 ms (sunucu zamanıyla).
    y->cagir({ad, "icursor", "end"});
    // The events carry the times 1000090, 1000180, 1000270 and 1000360. The gap is judged from
    // these stamps, so the test need not really wait between keys.
    long long t = 1000000;
    for (const char* k : {"space", "b", "e", "y"})
      y->cagir({"event", "generate", ad, "<KeyPress>", "-keysym", k, "-time", t += 90});
    y->guncelle();
    EXPECT_EQ(deger(ad), "Abdullah Acar bey");
    // Yazılanlar sorulur: bırakılır.
    sahte.iletiler.cevaplar.push_back("yes");
    bas("İptal");
    // The old window must be gone before the next round, or the search by label text could find
    // its fields again.
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "exists", ad}).metin() == "0"; }));
  }
}

TEST_F(KayitGuiTest, BosAdReddedilirAdKirpilarakSaklanir) {
  ac();
  // Spaces alone count as an empty name: the error appears and no row is written.
  yaz(alan("Ad Soyad *"), "   ");
  bas("💾  Kaydet");
  EXPECT_EQ(hata(), "Ad Soyad zorunlu!");
  EXPECT_EQ(con().tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam(), 0);

  // The refused window is still open and is used again. Only the outer spaces go; the double space
  // between the names stays.
  yaz(alan("Ad Soyad *"), " Ayşe  Yılmaz ");
  bas("💾  Kaydet");
  EXPECT_EQ(con().tek("SELECT ad_soyad FROM hastalar")->operator[](0).metin(), "Ayşe  Yılmaz");
  EXPECT_EQ(yenilenme, 1);
}

// 11 rakam olmayan TC sorulur: "Hayır" yazmaz ve pencere yazılanla kalır, "Evet" yabancı numarayı da
// saklar; boş ve 11 rakamlı TC sorulmaz.
TEST_F(KayitGuiTest, OnBirRakamOlmayanTcSorulur) {
  // One case: the text typed as TC, the answer to the question if one is expected, and whether a
  // row must exist afterwards.
  struct Durum {
    const char* tc;
    const char* cevap;  // nullptr: soru yok
    bool yazilir;
  };
  // Ten digits answered "no" are not saved, and letters answered "yes" are. The padded number has
  // 11 digits once trimmed, so it raises no question, and neither does an empty field.
  const Durum durumlar[] = {
      {"1234567890", "no", false}, {"AB123456", "yes", true}, {" 12345678901 ", nullptr, true}, {"", nullptr, true}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.tc);
    sahte.iletiler.kutular.clear();
    {
      auto c = con();
      // Emptying the table each round lets the check below compare with exactly 0 or 1.
      c.calistir("DELETE FROM hastalar");
      c.commit();
    }
    ac();
    yaz(alan("Ad Soyad *"), "Ayşe");
    yaz(alan("TC"), d.tc);
    // An answer is queued only where a question is expected, so no unused answer is left for a
    // later round.
    if (d.cevap) sahte.iletiler.cevaplar.push_back(d.cevap);
    bas("💾  Kaydet");
    y->guncelle();
    if (d.cevap) {
      ASSERT_EQ(sahte.iletiler.kutular.size(), 1u);
      EXPECT_EQ(sahte.iletiler.kutular[0].baslik, "TC Numarası");
      EXPECT_EQ(sahte.iletiler.kutular[0].metin, *core::tc_uyarisi(d.tc));
    } else {
      EXPECT_TRUE(sahte.iletiler.kutular.empty());
    }
    EXPECT_EQ(con().tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam(), d.yazilir ? 1 : 0);
    // The window closes exactly when the record was written, so a missing label must agree with
    // yazilir.
    EXPECT_EQ(oge("Label", "Ad Soyad *").yol().empty(), d.yazilir);
    if (!d.yazilir) {
      // The text stays exactly as typed, so the user can correct it.
      EXPECT_EQ(deger(alan("TC")), d.tc);
      // Yazılmış kayıt İptal'de sorulur: atılsın.
      sahte.iletiler.cevaplar.push_back("yes");
      bas("İptal");
    }
  }
}

// Başka kayıtta da olan TC: kayıt yine yazılır, pencere kapanır ve ardından bilgi kutusu öteki
// kaydı (kayıtları) adıyla söyler. Kendi TC'sini koruyan düzenleme ve eşsiz TC bir şey söylemez.
TEST_F(KayitGuiTest, AyniTcBaskaKayittaVarsaKaydedilirVeSoylenir) {
  // The two names differ only in case and share a TC, so the message must list both instead of
  // merging them.
  const auto ali = hasta({"Ali Kaya", "12345678901", nullptr, nullptr, nullptr, nullptr, nullptr});
  hasta({"Ali KAYA", "12345678901", nullptr, nullptr, nullptr, nullptr, nullptr});
  const auto veli = hasta({"Veli Can", "10987654321", nullptr, nullptr, nullptr, nullptr, nullptr});
  // A record without a TC: the case with an empty TC must not report it as a duplicate.
  hasta({"Adsız TC'siz", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
  struct Durum {
    std::optional<std::int64_t> id;  // boş: yeni kayıt
    const char* tc;
    std::string soylenen;            // boş: kutu yok
  };
  const std::string son = ".\n\nKayıt yine de kaydedildi. Aynı kişiyse kayıtlardan birini silebilirsiniz.";
  // The cases build on each other and cannot be reordered. The first saves Ayşe with 12345678901,
  // so the second lists three names. The second moves Veli to that number, which frees 10987654321
  // for Ali in the third.
  const Durum durumlar[] = {
      {std::nullopt, " 12345678901 ", "Bu TC numarası (12345678901) başka bir kayıtta da var: Ali Kaya, Ali KAYA" + son},
      {veli, "12345678901", "Bu TC numarası (12345678901) başka bir kayıtta da var: Ali Kaya, Ali KAYA, Ayşe" + son},
      {ali, "10987654321", ""},  // Veli artık 12345678901: 10987654321 kimsede yok
      {std::nullopt, "", ""},
      {std::nullopt, "22222222222", ""}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.tc);
    sahte.iletiler.kutular.clear();
    // Counted before the window opens: a new record must add one row, an edit none.
    const auto once = con().tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam();
    ac(d.id);
    // An edited record keeps its own name and a new one becomes "Ayşe", the name the second case
    // expects in its message.
    yaz(alan("Ad Soyad *"), d.id == veli ? "Veli Can" : d.id ? "Ali Kaya" : "Ayşe");
    yaz(alan("TC"), d.tc);
    bas("💾  Kaydet");
    y->guncelle();
    // Kayıt yazıldı, pencere kapandı.
    EXPECT_TRUE(oge("Label", "Ad Soyad *").yol().empty());
    EXPECT_EQ(con().tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam(), once + (d.id ? 0 : 1));
    if (d.soylenen.empty()) {
      EXPECT_TRUE(sahte.iletiler.kutular.empty());
    } else {
      ASSERT_EQ(sahte.iletiler.kutular.size(), 1u);
      EXPECT_EQ(sahte.iletiler.kutular[0].baslik, "Aynı TC");
      EXPECT_EQ(sahte.iletiler.kutular[0].metin, d.soylenen);
      EXPECT_EQ(sahte.iletiler.kutular[0].simge, "info");
    }
  }
}

TEST_F(KayitGuiTest, KilitliVeritabanindaHataKisaltilirPencereKalir) {
  data::Baglanti kilit = con();
  // The lock is held while the window opens and while it saves, so the window must open without
  // database access and the write must fail.
  kilit.calistir("BEGIN EXCLUSIVE");
  rehber_kayit_duzenle(*h, [p = db()] { return data::Baglanti::ac(p, 50); }, std::nullopt, [this] { ++yenilenme; });
  y->guncelle();
  yaz(alan("Ad Soyad *"), "Ayşe");
  bas("💾  Kaydet");
  // The path is kept because both the text and the colour of the same line are checked.
  const std::string lbl = hata_lbl();
  const std::string metin = y->cagir({lbl, "cget", "-text"}).metin();
  EXPECT_FALSE(metin.empty());
  // The exact wording is left open; only its length in characters and its presence are fixed.
  EXPECT_LE(core::uzunluk(metin), 60u);
  EXPECT_EQ(y->cagir({lbl, "cget", "-fg"}).metin(), "#DC5363");
  EXPECT_FALSE(oge("Label", "Ad Soyad *").yol().empty());
  EXPECT_EQ(yenilenme, 0);
  // The lock is released before the count, so that the check itself does not run into it.
  kilit.rollback();
  EXPECT_EQ(con().tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam(), 0);
}

// Uzun hata metni ilk 60 kod noktasında kesilir (Türkçe harfler bayt değil harf sayılır).
TEST_F(KayitGuiTest, UzunHataAltmisHarfteKesilir) {
  // Letters such as "ı" and "ş" take two bytes in UTF-8, so a cut at 60 bytes would give a shorter
  // text than the one expected below.
  const std::string uzun = "Veritabanına ulaşılamadı: ağ paylaşımı çevrimdışı; şöyle böyle çok uzun bir açıklama daha";
  // The connector throws on every call, so the window has to open without any data, and the same
  // error then reaches the error line on saving.
  rehber_kayit_duzenle(*h, [uzun]() -> data::Baglanti { throw std::runtime_error(uzun); }, std::nullopt, {});
  y->guncelle();
  yaz(alan("Ad Soyad *"), "Ayşe");
  bas("💾  Kaydet");
  EXPECT_EQ(hata(), core::dilim(uzun, 0, 60));
}

TEST_F(KayitGuiTest, SiparistenYeniKayitEklendiIleBirKez) {
  // Must come before ac(), which reads the flag when it builds the callback.
  eklendi_ver = true;
  ac();
  yaz(alan("Ad Soyad *"), "  Ayşe  Yılmaz ");
  // A single space is trimmed to nothing: no question about the TC, and NULL in the database.
  yaz(alan("TC"), " ");
  bas("💾  Kaydet");
  ASSERT_EQ(eklenen.size(), 1u);
  // With the callback for new records given, that one runs and the plain refresh does not.
  EXPECT_EQ(yenilenme, 0);
  EXPECT_TRUE(oge("Label", "Ad Soyad *").yol().empty());
  const auto s = con().tek("SELECT id, ad_soyad, tc_tam, telefon2, diger2 FROM hastalar");
  // The id handed to the callback must be the id of the stored row. The route box still showed its
  // placeholder, and that text must not reach diger2, so NULL is expected.
  EXPECT_EQ(s->degerler(), (data::Degerler{eklenen[0], "Ayşe  Yılmaz", nullptr, nullptr, nullptr}));
}

// Düzenlenen kayıt bu arada silinmişse kullanıcının düzenlemesi sessizce düşmez.
TEST_F(KayitGuiTest, SilinmisKaydinDuzenlemesiPencereyiAcikTutar) {
  const auto id = hasta({"Ali", "2", "505", "0212", nullptr, nullptr, nullptr});
  ac(id);
  {
    data::Baglanti c = con();
    // The row disappears after the window has loaded it. An UPDATE that matches no row is not an
    // SQL error, so the window has to notice the loss itself.
    c.calistir("DELETE FROM hastalar WHERE id = ?", {id});
    c.commit();
  }
  yaz(alan("Ad Soyad *"), "Ali Veli");
  bas("💾  Kaydet");
  EXPECT_EQ(hata(), std::string(KAYIT_YOK_METNI));
  // The typed name stays in the field, so the user can still copy or reuse it.
  EXPECT_EQ(deger(alan("Ad Soyad *")), "Ali Veli");
  EXPECT_EQ(yenilenme, 0);
}

TEST_F(KayitGuiTest, PersonelSilmedeOnayKartinaGelirBirKez) {
  sahte.oturum.yonetici = false;
  const auto id = hasta({"Ali", "2", "505", nullptr, nullptr, nullptr, nullptr});
  std::vector<std::pair<std::string, std::string>> durum;
  // For staff this call only asks for approval; the deletion waits in bekleyen_onay. The fourth
  // argument is empty, and the question then names the record by its id.
  rehber_sil(*h, baglan(), id, {}, ".", [this] { ++yenilenme; },
             [&](const std::string& m, const std::string& r) { durum.emplace_back(m, r); });
  EXPECT_EQ(sahte.oturum.onay_adlari, (std::vector<std::string>{"Rehberden hasta silme"}));
  EXPECT_TRUE(sahte.iletiler.kutular.empty());  // onaydan önce soru yok
  sahte.iletiler.cevaplar.push_back("yes");
  // Calling an empty std::function throws, so the test stops here if no approval is pending.
  ASSERT_TRUE(sahte.oturum.bekleyen_onay);
  // Runs the approved step: first the confirmation box, answered with the queued "yes", then the
  // deletion, one refresh and one status message.
  sahte.oturum.bekleyen_onay();
  ASSERT_EQ(sahte.iletiler.kutular.size(), 1u);
  EXPECT_EQ(sahte.iletiler.kutular[0].metin, "'" + std::to_string(id) + "' silinecek.\n\nBu islem geri alinamaz. Emin misiniz?");
  EXPECT_EQ(sahte.iletiler.kutular[0].simge, "warning");
  EXPECT_FALSE(con().tek("SELECT 1 FROM hastalar WHERE id = ?", {id}));
  EXPECT_EQ(yenilenme, 1);
  EXPECT_EQ(durum, (std::vector<std::pair<std::string, std::string>>{{"Kayıt silindi.", "yesil"}}));
  // Still one request, so carrying out the approved step does not ask for approval again.
  EXPECT_EQ(sahte.oturum.onay_adlari.size(), 1u);
}

TEST_F(KayitGuiTest, KoyuTemadaGoruntu) {
  // The theme is applied before the window opens, so its widgets are created with the dark
  // colours.
  ui::tema_uygula("koyu");
  const auto id = hasta({"Ayşe Yılmaz", "12345678901", "5051112233", nullptr, "Belediye", "Kadıköy", "Kargo"});
  ac(id);
  EXPECT_EQ(y->cagir({alan("Ad Soyad *"), "cget", "-bg"}).metin(), "#1D304D");
  ui::T::tablo_stil(tk::Widget::kok(*y));  // uygulamanın açılışta kurduğu ttk biçemleri
  goruntu("kayit_koyu");
}


// Başka terminal (ayrı bir süreç) kayıt açıkken WhatsApp numarasını ve TC'yi değiştirir; bu pencerede
// adres yazılıp "Kaydet"e basılır: eski numara ve TC geri yazılmaz, hiçbir şey kaydedilmez, kutu neyin
// değiştiğini söyler ve yeniden yüklemeyi önerir; Evet alanları güncel hâle getirir, ikinci "Kaydet"
// hem öteki terminalin değişikliğini hem adresi saklar.
TEST_F(KayitGuiTest, BaskaTerminalinKaydiEskiOkunuslaGeriAlinmaz) {
  const auto id = hasta({"Ali Veli", "11111111111", "5051112233", "0212", nullptr, nullptr, nullptr});
  // The window loads the record here, before the other process writes, so what it holds is out of
  // date by the time of saving.
  ac(id);
  {
    morvadelin::test::IkinciTerminal oteki(db());
    // The marker is printed after the UPDATE, so waiting for it ensures that the other process has
    // got past the statement before the test goes on.
    ASSERT_TRUE(oteki.calistir("UPDATE hastalar SET telefon1='5329998877', tc_tam='22222222222' WHERE id=" +
                                   std::to_string(id) + ";\n.print yazdi\n",
                               "yazdi"));
  }
  yaz(alan("Adres"), "Moda Cad. 5");
  // Queued in advance: this is the answer to the offer to reload the record.
  sahte.iletiler.cevaplar = {"yes"};
  bas("💾  Kaydet");
  ASSERT_EQ(sahte.iletiler.kutular.size(), 1u);
  const auto& k = sahte.iletiler.kutular[0];
  EXPECT_EQ(k.baslik, "Kayıt Değişti");
  // Only the fields changed elsewhere are named. The address typed in this window is not one of
  // them.
  EXPECT_NE(k.metin.find("(TC, Whatsapp No)"), std::string::npos) << k.metin;
  EXPECT_NE(k.metin.find("hiçbir şey kaydedilmedi"), std::string::npos) << k.metin;
  EXPECT_EQ(yenilenme, 0);
  // The other terminal's values are intact and the address is still NULL, so the refused save
  // wrote nothing, not even the field without a conflict.
  EXPECT_EQ(con().tek("SELECT tc_tam, telefon1, adres FROM hastalar WHERE id=?", {id})->degerler(),
            (data::Degerler{"22222222222", "5329998877", nullptr}));
  // Yeniden yüklendi: pencere güncel hâli gösterir, kullanıcı adresini yeniden yazar.
  EXPECT_EQ(deger(alan("Whatsapp No")), "5329998877");
  EXPECT_EQ(deger(alan("TC")), "22222222222");
  // Reloading replaces every field, including the unsaved address, so it has to be typed again.
  EXPECT_EQ(deger(alan("Adres")), "");
  yaz(alan("Adres"), "Moda Cad. 5");
  bas("💾  Kaydet");
  EXPECT_EQ(yenilenme, 1);
  // The second save starts from the reloaded values, so the number and TC from the other terminal
  // stay, "0212" is kept and the address is added.
  EXPECT_EQ(con().tek("SELECT tc_tam, telefon1, telefon2, adres FROM hastalar WHERE id=?", {id})->degerler(),
            (data::Degerler{"22222222222", "5329998877", "0212", "Moda Cad. 5"}));
}


// Başka bilgisayar (ayrı süreç) daha yeni programla göç edip şema sürümünü yükseltti: bu pencerenin
// kaydı hiçbir şey yazmaz, "ESKİ" kutusu metnin tamamını gösterir, pencere açık kalır.
TEST_F(KayitGuiTest, DahaYeniSemayaKaydedilmezEskiKutusuCikar) {
  const auto id = hasta({"Ali Veli", "11111111111", "5051112233", nullptr, nullptr, nullptr, nullptr});
  ac(id);
  {
    morvadelin::test::IkinciTerminal oteki(db());
    // The version rises after the window has opened, so it is the save that must notice it. The
    // number has to stay above the 7 passed to eski_program_metni() below.
    ASSERT_TRUE(oteki.calistir("PRAGMA user_version=8;\n.print yazdi\n", "yazdi"));
  }
  yaz(alan("Adres"), "Moda Cad. 5");
  bas("💾  Kaydet");
  ASSERT_EQ(sahte.iletiler.kutular.size(), 1u);
  EXPECT_EQ(sahte.iletiler.kutular[0].baslik, "Morvadelin ESKİ");
  EXPECT_EQ(sahte.iletiler.kutular[0].metin, data::eski_program_metni(8, 7));
  // The error line carries a short sentence, while the full explanation is in the box.
  EXPECT_EQ(hata(), "Kaydedilmedi: bu bilgisayardaki program eski.");
  EXPECT_EQ(yenilenme, 0);
  // The address is still NULL although the columns themselves did not change: the version number
  // alone stops the write.
  EXPECT_EQ(con().tek("SELECT adres FROM hastalar WHERE id=?", {id})->degerler(), data::Degerler{nullptr});
}

}  // namespace
}  // namespace morvadelin::directory::test
