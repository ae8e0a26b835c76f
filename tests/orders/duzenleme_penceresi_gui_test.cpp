// Siparişin düzenleme penceresi, askıya devir kartı ve silinmesi gerçek Tk üzerinde: kalemlerin
// sırası, eklerken adedin okunuşu, kataloğa hemen giren barkod, "Adet" sorusunun reddettiği giriş,
// telefonsuz WhatsApp kaydı, arada silinen siparişin kaydı; kartın yer önerisi, hazır mesajının
// bağlantısı, fiş ve alt yazı, kart açıkken silinen sipariş ve öteki sürecin kilitsiz commit'i;
// silme sorusu ve eski poşetin kalması.
#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/uctan_uca.h"
#include "messages/whatsapp.h"
#include "orders/duzenleme_penceresi.h"
#include "orders/siparis_yardim.h"
#include "platform/sahte_acici.h"
#include "ui/odak_halkasi.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::orders {
namespace {

using tk::Obj;

// The fixture drives SiparisIslemleri against a live Tk interpreter and a database in a temporary
// folder, while the session, settings and timers come from `sahte`. What the code under test
// reports back ends up in two records: `sonrasi.cagrilar` for the callbacks and `isler` for the
// receipts. The tests act through the widgets, then compare those records and freshly read
// database rows.
class DuzenlemePenceresiTest : public morvadelin::test::GuiTest {
 protected:
  // The order matters: the base SetUp comes first because `klasor` and `y` are used right after
  // it, and `h` must exist before SiparisIslemleri is built from `*h`.
  void SetUp() override {
    GuiTest::SetUp();
    test::veri_kur(klasor->yol());
    h = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
    // Each call makes a new secondary window under the Tk root and shows it before handing it
    // back, so the caller receives a window that is already on display.
    sahte.sayfalar.ic = [this]() -> std::shared_ptr<ui::Pencere> {
      auto w = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
      ui::tl_goster(w);
      return w;
    };
    sahte.oturum.personel = "Eda";
    IslemBaglari b;
    b.baglan = [] { return data::db_baglan(); };
    b.katalog = katalog;
    b.sonrasi = &sonrasi;
    // No printer is involved: the binding notes the bag id and the order id, in that order, and
    // answers with `fis_basilir`, which stands for the print result.
    b.fis_bas = [this](const std::string&, std::int64_t aski_id, std::int64_t sip_id, const DevirBilgisi&) {
      isler.push_back({aski_id, sip_id});
      return fis_basilir;
    };
    islemler = std::make_unique<SiparisIslemleri>(*y, *h, std::move(b));
  }
  // The error list is checked with EXPECT, not ASSERT, so the cleanup below still runs when it is
  // not empty. `islemler` goes first because it was built from `*y` and `*h`; `h` is released
  // last, after the Tk side has been torn down.
  void TearDown() override {
    EXPECT_EQ(hatalar, std::vector<std::string>{});
    islemler.reset();
    test::veri_sok();
    GuiTest::TearDown();
    h.reset();
  }

  // Opens its own connection on each call, so it sees committed data and not a transaction still
  // open elsewhere. It yields the first column of the first row; a missing row and a stored NULL
  // both come back as an empty value, so use COUNT(*) where that difference matters.
  data::Deger deger(data::Sql sql, const data::Degerler& p = {}) {
    data::Baglanti c = data::db_baglan();
    auto r = c.tek(sql, p);
    return r ? (*r)[0] : data::Deger();
  }
  // The commit is needed because the windows and `deger` read through other connections, which
  // would not see the change without it.
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    data::Baglanti c = data::db_baglan();
    c.calistir(sql, p);
    c.commit();
  }
  // Açık pencerenin adlı öğesi ("barkod", "urunler" ...).
  std::string oge(const std::string& ad) {
    // The leading dot makes this match the whole last part of a widget path: "barkod" finds
    // ".d.barkod" but not ".d.yeni_barkod".
    return bul([&](const std::string& w) { return w.size() > ad.size() && w.ends_with("." + ad); });
  }
  // Reads the rows in display order straight from the Treeview, as text in the column order
  // quantity, name, barcode. These are the rows on screen, which can differ from the stored ones
  // until a save.
  std::vector<std::vector<std::string>> tablo() {
    const std::string tv = oge("urunler");
    std::vector<std::vector<std::string>> r;
    for (const auto& id : y->cagir({tv, "children", ""}).metinler())
      r.push_back(y->cagir({tv, "item", id, "-values"}).metinler());
    return r;
  }
  // Goes through the real entry boxes and the add button, so the quantity text is parsed by the
  // window itself; pass it raw, including blanks or letters.
  void ekle(const std::string& bc, const std::string& ad, const std::string& adet) {
    yaz(oge("barkod"), bc);
    yaz(oge("urun_adi"), ad);
    yaz(oge("adet"), adet);
    tikla(dugme("➕  Ekle"));
  }
  // Takes a title and gives back the path of the Toplevel carrying exactly that title, or an empty
  // string when there is none. The tests use the empty result to prove that a window has closed.
  std::string pencere_basligi(const std::string& baslik) {
    return bul([&](const std::string& w) {
      return sinif(w) == "Toplevel" && y->cagir({"wm", "title", w}).metin() == baslik;
    });
  }
  // Kart ve "Adet" sorusu kapanana dek iç içe bekler: adım, pencere görününce o beklemenin
  // içinden çalışır ve pencereyi kapatmalıdır.
  void pencerede(const std::string& baslik, std::function<void(const std::string&)> adim) {
    // The poller has to reschedule itself, so it lives on the heap and is kept alive by
    // `yoklayicilar` after this method returns. It holds a raw pointer to itself, because
    // capturing the shared_ptr would form a cycle that never gets freed.
    auto f = std::make_shared<std::function<void()>>();
    yoklayicilar.push_back(f);
    std::function<void()>* fp = f.get();
    *f = [this, baslik, adim, fp, kalan = 1000]() mutable {
      const std::string w = pencere_basligi(baslik);
      // A window can exist before it is on screen; waiting for "ismapped" keeps the step from
      // clicking or measuring widgets that are not yet shown.
      if (w.empty() || !y->cagir({"winfo", "ismapped", w}).metin().starts_with("1")) {
        if (--kalan > 0) tk::Widget::kok(*y).after(5, *fp);
        return;
      }
      // The step runs once, since nothing is scheduled after it. A failing ASSERT_ inside it
      // returns from the step's lambda and not from the test, so code after the blocking call
      // still runs.
      adim(w);
    };
    // Call `pencerede` before the call that opens the window: that call does not return until the
    // window closes, so a step registered after it would come too late.
    tk::Widget::kok(*y).after(0, *f);
  }
  // Pending redraws are flushed first, otherwise the picture could show a half-drawn window.
  void goruntu(const std::string& ad) {
    y->guncelle();
    morvadelin::test::ekran_goruntusu(ad);
  }

  // Turns each callback into one line of text in call order, so a test can check content, count
  // and order with a single comparison. The wording built here is what the expected strings
  // repeat.
  struct Kayit : KayitSonrasi {
    std::vector<std::string> cagrilar;
    void sip_listesi_tazele() override { cagrilar.push_back("liste"); }
    void benzerlik_kontrol(const std::string& ad) override { cagrilar.push_back("benzerlik " + ad); }
    // Deliberately leaves no trace, so a call to it does not change the counts the tests compare.
    void siparis_balonu(std::int64_t, const std::string&) override {}
    void iliskili_kontrol(const std::string& ad, std::int64_t haric) override {
      cagrilar.push_back("iliskili " + ad + " " + std::to_string(haric));
    }
    void bilgi_balonu(const std::string& baslik, const std::string& alt) override {
      cagrilar.push_back("balon " + baslik + " / " + alt);
    }
  } sonrasi;
  std::shared_ptr<data::KatalogOnbellek> katalog = std::make_shared<data::KatalogOnbellek>();
  std::unique_ptr<ui::Hizmetler> h;
  // Declared after `h` so that, even without TearDown, reverse destruction order would remove it
  // before the services it was built from.
  std::unique_ptr<SiparisIslemleri> islemler;
  // Pairs of bag id and order id, one for each receipt request. Nothing clears it during a test,
  // so its size is the running total.
  std::vector<std::pair<std::int64_t, std::int64_t>> isler;
  bool fis_basilir = true;
  // Owns the pollers until the fixture is destroyed; a scheduled callback dereferences a raw
  // pointer into this storage, so do not clear it while a wait may still be running.
  std::vector<std::shared_ptr<std::function<void()>>> yoklayicilar;
};

TEST_F(DuzenlemePenceresiTest, KalemlerAdetlerKatalogVeAdetSorusu) {
  ortam().tema_bagla(y.get());
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    // The second line has neither barcode nor quantity, which the table must show as "-" and 1.
    // Zeta staying ahead of Alfa shows that rows follow insertion and not the alphabet.
    const auto id = test::siparis_ekle("Ali Kaya", "05321234567",
                                       {{"869", "Zeta", 3}, {std::nullopt, "Alfa", std::nullopt}});
    islemler->sip_duzenle(id, ".");
    const std::string dlg = pencere_basligi("Sipariş #" + std::to_string(id) + " — Düzenle");
    ASSERT_FALSE(dlg.empty()) << tema;
    EXPECT_EQ(tablo(), (std::vector<std::vector<std::string>>{{"3", "Zeta", "869"}, {"1", "Alfa", "-"}}));
    EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == oge("hasta_adi"); }));
    goruntu(std::string("siparis_duzenle_") + tema);

    // Sayı olmayan ya da 1'den küçük adet 1, "007" 7, " 12 " 12.
    const char* girisler[] = {"", "0", "-3", "abc", "2.5", "007", " 12 "};
    // The raw input also becomes part of the product name, so the seven added rows can be told
    // apart.
    for (const char* g : girisler) ekle("", std::string("Ürün") + g, g);
    auto t = tablo();
    // Two rows come from the order and seven from the loop, which makes nine. The size is asserted
    // because the loop below indexes up to t[8].
    ASSERT_EQ(t.size(), 9u);
    const char* beklenen[] = {"1", "1", "1", "1", "1", "7", "12"};
    // The offset of 2 skips the order's own rows: for i = 5 the input "007" sits in t[7] and must
    // read "7".
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t[2 + i][0], beklenen[i]) << '"' << girisler[i] << '"';

    // Bilinmeyen, yalnızca rakam barkod "Ekle" ile kataloğa girer; harfli girmez.
    const std::string bc = std::string("8690") + (tema[0] == 'a' ? "1" : "2");
    // Both theme rounds share one database, so the barcode differs by round: 86901 for "acik" and
    // 86902 for "koyu". With a single code the second round would find it already in the catalogue
    // and prove nothing.
    ekle(bc, "YENİ İLAÇ", "1");
    ekle("AB12", "HARFLİ", "1");
    EXPECT_EQ(deger("SELECT urun_adi FROM urun_katalogu WHERE barkod=?", {bc}), data::Deger("YENİ İLAÇ"));
    EXPECT_EQ(deger("SELECT COUNT(*) FROM urun_katalogu WHERE barkod='AB12'"), data::Deger(0));

    // "Adet" sorusu 0'ı reddeder ve açık kalır; 5 kabul edilir.
    const std::string tv = oge("urunler");
    // The row is addressed by its Treeview item id "0", which is the first row, Zeta.
    y->cagir({tv, "selection", "set", Obj::liste({"0"})});
    pencerede("Adet", [&](const std::string& soru) {
      const std::string giris = bul([&](const std::string& w) { return sinif(w) == "Entry"; }, soru);
      // Counting the message boxes beforehand lets the check below prove that the rejected 0
      // raised exactly one new box, whatever was shown earlier.
      const std::size_t once = kutular().size();
      yaz(giris, "0");
      tikla(dugme("Tamam", soru));
      ASSERT_EQ(kutular().size(), once + 1);
      EXPECT_EQ(kutular().back().baslik, "Geçersiz Değer");
      EXPECT_FALSE(pencere_basligi("Adet").empty());
      yaz(giris, "5");
      tikla(dugme("Tamam", soru));
    });
    // Çift tık: aynı yerde ardışık iki tık (Tk aralığı kısa bulunca çift sayar).
    const auto kutu = y->cagir({tv, "bbox", "0"}).metinler();
    // Tk returns x, y, width and height for a visible row and an empty list for one that is
    // scrolled out or missing, so the size is checked before the values are converted.
    ASSERT_EQ(kutu.size(), 4u);
    // Aims at the vertical middle of the row: a top of 40 and a height of 20 give 50.
    const int ty = std::stoi(kutu[1]) + std::stoi(kutu[3]) / 2;
    for (int i = 0; i < 2; ++i) {
      y->cagir({"event", "generate", tv, "<ButtonPress-1>", "-x", 20, "-y", ty});
      y->cagir({"event", "generate", tv, "<ButtonRelease-1>", "-x", 20, "-y", ty});
    }
    // The double click above does not come back until the question closes, so by now the step has
    // already typed 0, been refused, typed 5 and confirmed.
    EXPECT_TRUE(pencere_basligi("Adet").empty());
    // Soru kapanınca tutma düzenleme penceresine döner.
    EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == dlg; }));
    EXPECT_TRUE(bekle([&] { return tablo()[0][0] == "5"; }));

    // Vazgeç hiçbir şey yazmaz; kataloğa giren barkod kalır.
    tikla(dugme("Vazgeç", dlg));
    EXPECT_TRUE(pencere_basligi("Sipariş #" + std::to_string(id) + " — Düzenle").empty());
    // The table held eleven rows by now, two original, seven from the quantity loop and two from
    // the barcode check, yet the database still has the original two.
    EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri WHERE siparis_id=?", {id}), data::Deger(2));
    EXPECT_EQ(deger("SELECT urun_adi FROM urun_katalogu WHERE barkod=?", {bc}), data::Deger("YENİ İLAÇ"));
  }
}

TEST_F(DuzenlemePenceresiTest, KayitTelefonsuzWhatsAppReddiVeAradaSilinenSiparis) {
  platform::SahteAcici acici;
  acici.isleyici("whatsapp", "whatsapp.desktop");
  const auto id = test::siparis_ekle("Ali Kaya", std::nullopt, {{"869", "Zeta", 3}});
  islemler->sip_duzenle(id, ".");
  const std::string dlg = pencere_basligi("Sipariş #" + std::to_string(id) + " — Düzenle");
  ASSERT_FALSE(dlg.empty());
  yaz(oge("depo"), "Hedef");
  tikla(dugme("Kaydet + WhatsApp Bildir", dlg));
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Telefon Yok");
  EXPECT_EQ(kutular().back().metin, "WhatsApp için telefon numarası gerekli.");
  // "Selçuk" is the value from before the edit. The missing phone is caught before anything is
  // written, so the typed "Hedef" must not have reached the database.
  EXPECT_EQ(deger("SELECT depo FROM siparisler WHERE id=?", {id}), data::Deger("Selçuk"));
  EXPECT_TRUE(sonrasi.cagrilar.empty());

  // Pencere açıkken sipariş başka terminalde silinir: kayıt hata verir, sahipsiz kalem kalmaz.
  calistir("DELETE FROM siparis_kalemleri WHERE siparis_id=?", {id});
  calistir("DELETE FROM siparisler WHERE id=?", {id});
  // Adds a line so that the save has something to insert; this is the row that would be left
  // without an order if the save did not notice the deletion.
  ekle("", "Yeni", "2");
  tikla(dugme("💾  Kaydet", dlg));
  EXPECT_EQ(kutular().back().baslik, "Hata");
  EXPECT_EQ(kutular().back().metin, "Siparis bulunamadi.");
  // The LEFT JOIN keeps lines whose order is missing and the WHERE keeps just those, so the count
  // is the number of orphaned lines in the whole table.
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri k LEFT JOIN siparisler s ON s.id=k.siparis_id "
                  "WHERE s.id IS NULL"),
            data::Deger(0));
  EXPECT_TRUE(sonrasi.cagrilar.empty());
  EXPECT_TRUE(acici.acilanlar().empty());
  // Olmayan siparişin penceresi açılmaz, kullanıcıya söylenir.
  tikla(dugme("Vazgeç", dlg));
  islemler->sip_duzenle(id, ".");
  EXPECT_EQ(kutular().back().metin, "Siparis bulunamadi.");
  EXPECT_TRUE(pencere_basligi("Sipariş #" + std::to_string(id) + " — Düzenle").empty());
}

TEST_F(DuzenlemePenceresiTest, DevirKartiMesajFisVeAltYazi) {
  ortam().tema_bagla(y.get());
  // The ring has to be installed before the card opens, since the step asks it which widget it
  // currently marks.
  ui::odak_halkasi_kur(*y);
  platform::SahteAcici acici;
  acici.isleyici("whatsapp", "whatsapp.desktop");
  sahte.ayarlar.ortak["kapanis_saati"] = "19:00";
  // The stored value carries its own double quotes, yet the message expected below ends in DENİZ
  // ECZANESİ without them.
  calistir("INSERT INTO ayarlar(anahtar, deger) VALUES ('eczane_adi', ?)", {"\"DENİZ\""});
  // Frees all places first, so that the bag inserted next is the sole occupant and the proposed
  // number is predictable.
  calistir("UPDATE askiler SET aski_yeri=NULL");
  // İlk diş doluyken ikinci diş önerilir.
  calistir("INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) VALUES ('R1', 'X', 'askida', '1')");
  int sira = 0;
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    acici.kodlar({});
    // The callback and timer records start empty in each round, while `acici` and `isler` keep
    // growing. That is why the latter two are compared with sira + 1.
    sonrasi.cagrilar.clear();
    sahte.zamanlama.kurulan.clear();
    const auto id = test::siparis_ekle("Ali Kaya", "05321234567", {{"869", "Parol 500 mg", 2}, {"", "Vitamin", 1}});
    // İlk tema ikinci dişi (1 dolu), ikinci tema üçüncüyü önerir (2 ilk devirde alındı).
    const std::string dis = std::to_string(2 + sira);
    pencerede("İşlem Onayı", [&](const std::string& kart) {
      EXPECT_EQ(bul("Label", dis, kart).empty(), false) << tema;
      EXPECT_FALSE(bul("Label", "değiştir", kart).empty());
      // Varsayılan düğme odakla açılır: halkası görünür (Enter ona basar).
      const std::string devam = dugme("Devam Et →", kart);
      EXPECT_TRUE(bekle([&] { return ui::odak_halkasi_ogesi(*y) == devam; }))
          << tema << ": odak " << y->cagir({"focus"}).metin();
      goruntu(std::string("siparis_devir_") + tema);
      tikla(dugme("Devam Et →", kart));
    });
    // Blocks until the step above has closed the card, so the result of the hand-over can be read
    // right after it.
    islemler->sip_askiya_al(id, ".");
    const auto aski = deger("SELECT id FROM askiler WHERE recete_no=?", {"SIP-" + std::to_string(id)});
    ASSERT_FALSE(aski.bos());
    EXPECT_EQ(deger("SELECT aski_yeri FROM askiler WHERE id=?", {aski}), data::Deger(dis));
    EXPECT_EQ(deger("SELECT durum FROM siparisler WHERE id=?", {id}), data::Deger("Eczanede Hazır"));
    // The chat is opened from another thread, so the link may arrive a moment after the call
    // returns; an immediate size check would depend on timing.
    ASSERT_TRUE(bekle([&] { return acici.acilanlar().size() == static_cast<std::size_t>(sira + 1); }));
    const std::string link = acici.acilanlar().back();
    // The local number's leading 0 gives way to the country code 90 in the link.
    const std::string on = "whatsapp://send?phone=905321234567&text=";
    ASSERT_EQ(link.rfind(on, 0), 0u) << link;
    // The text is decoded before comparing, so the expected message stays readable and does not
    // depend on how single characters are escaped.
    EXPECT_EQ(morvadelin::test::yuzde_coz(link.substr(on.size())),
              "Merhaba Ali Kaya,\n\n*Siparişiniz teslimata hazırdır.* ✅\n\n📦 Hazır Olan Ürünler:\n"
              "• 2 adet  Parol 500 mg\n• 1 adet  Vitamin\n\n Ödeme Durumu: Ücret Alındı\n\n"
              "Eczanemiz saat *19:00*'a kadar açıktır. Sağlıklı günler dileriz! ☀️🌿\n📍 DENİZ ECZANESİ");
    ASSERT_EQ(isler.size(), static_cast<std::size_t>(sira + 1));
    EXPECT_EQ(isler.back(), std::make_pair(aski.tam(), id));
    // Compares the delays in the order they were set. The fake scheduler holds the callbacks back,
    // so the delayed work does not run until the next line releases it.
    EXPECT_EQ(sahte.zamanlama.gecikmeler(), (std::vector<int>{400, 300}));
    sahte.zamanlama.hepsini_calistir();
    ASSERT_TRUE(bekle([&] { return sonrasi.cagrilar.size() == 3; }));
    // Liste önce; balon sohbet açıcısının sonucunu bekler, yakın kayıt uyarısı zamanlayıcıdan: ikisinin
    // sırası açıcının iş parçacığına bağlıdır, ikisi de bir kez gelir.
    EXPECT_EQ(sonrasi.cagrilar.front(), "liste");
    // Skips the list refresh already checked as first entry and compares the other two as a
    // multiset: their order is free, but a duplicate or a missing one fails.
    EXPECT_EQ(std::multiset<std::string>(sonrasi.cagrilar.begin() + 1, sonrasi.cagrilar.end()),
              (std::multiset<std::string>{"iliskili Ali Kaya " + std::to_string(aski.tam()),
                                          "balon Ali Kaya siparişi askıya alındı / WhatsApp gönderildi, fiş basıldı"}));
    ++sira;
  }

  // Telefonsuz siparişte sohbet açılmaz; alt yazı yalnızca fiş.
  sonrasi.cagrilar.clear();
  sahte.zamanlama.kurulan.clear();
  const auto tel_yok = test::siparis_ekle("Veli", std::nullopt, {});
  pencerede("İşlem Onayı", [&](const std::string& kart) {
    EXPECT_FALSE(bul("Label", "—", kart).empty());  // kalemsiz içerik
    tikla(dugme("Devam Et →", kart));
  });
  islemler->sip_askiya_al(tel_yok, ".");
  sahte.zamanlama.hepsini_calistir();
  // Still the two links from the two theme rounds, so the order without a phone added none.
  EXPECT_EQ(acici.acilanlar().size(), 2u);
  EXPECT_NE(std::find(sonrasi.cagrilar.begin(), sonrasi.cagrilar.end(),
                      "balon Veli siparişi askıya alındı / fiş basıldı"),
            sonrasi.cagrilar.end());
}

// Devir kartının her düğmesine Tab'la ulaşılır: "İptal" ve "Devam Et →" sıranın dışında kalmaz.
TEST_F(DuzenlemePenceresiTest, DevirKartininDugmeleriTabSirasinda) {
  const auto id = test::siparis_ekle("Ali Kaya", std::nullopt, {{std::nullopt, "Vitamin", 1}});
  // The checks live inside the step, so if the card never appeared they would not run at all; this
  // flag makes that case fail.
  bool goruldu = false;
  pencerede("İşlem Onayı", [&](const std::string& kart) {
    goruldu = true;
    y->guncelle();
    std::set<std::string> ulasilan, gorulen;
    std::string w = kart;
    // Follows Tk's own focus order and stops when it yields nothing or returns to a widget already
    // seen. The 400 is an upper bound in case the circle does not close.
    for (int i = 0; i < 400; ++i) {
      w = y->cagir({"tk_focusNext", w}).metin();
      if (w.empty() || !gorulen.insert(w).second) break;
      // The prefix test keeps widgets below the card itself; the button text is collected because
      // that is what the expected names are compared with.
      if (w.rfind(kart + ".", 0) == 0 && sinif(w) == "Button") ulasilan.insert(secenek(w, "-text"));
    }
    for (const char* b : {"İptal", "Devam Et →"}) EXPECT_TRUE(ulasilan.count(b)) << "Tab'la ulaşılmayan düğme: " << b;
    tikla(dugme("İptal", kart));
  });
  islemler->sip_askiya_al(id, ".");
  EXPECT_TRUE(goruldu);
}

TEST_F(DuzenlemePenceresiTest, DevirKartiCokKalemdeUzarAskiYeriVeSeciciKaydirilarakUlasilir) {
  ortam().tema_bagla(y.get());
  // The fake desktop is reduced to one 1366x768 monitor whose work area equals its full size, so
  // the height limit below has a known value.
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1366, 768}, platform::Dikdortgen{0, 0, 1366, 768}, true);
  // Altı kalemde kart içeriğine uzar; on dört kalemde ekrana sığmaz, gövde kayar.
  for (int kalem : {6, 14}) {
    SCOPED_TRACE(kalem);
    std::vector<test::TestKalemi> kalemler;
    for (int i = 0; i < kalem; ++i) kalemler.push_back({std::nullopt, "Ürün " + std::to_string(i + 1), 1});
    const auto id = test::siparis_ekle("Ali Kaya", std::nullopt, kalemler);
    pencerede("İşlem Onayı", [&](const std::string& kart) {
      // Layout and queued events must settle first, since sizes and positions read earlier could
      // be those of an unfinished layout.
      y->guncelle();
      olaylari_isle();
      EXPECT_EQ(ulasilamayanlar(kart), std::vector<std::string>{});
      const auto boy = y->cagir({"winfo", "height", kart}).tamsayi();
      EXPECT_LE(boy, 768);
      const std::string secici = bul([&](const std::string& w) { return sinif(w) == "Menubutton"; }, kart);
      EXPECT_FALSE(secici.empty());
      if (kalem == 6) {
        // Altı kalemde her şey kaydırmadan görünür: seçici ve alttaki not düğmelerin üstünde.
        const std::string not_ = bul([&](const std::string& w) {
          // Matches the note by the beginning of its text, so the rest of the sentence can change
          // without breaking the test.
          return sinif(w) == "Label" && secenek(w, "-text").starts_with("ⓘ  Bu işlem sonunda");
        }, kart);
        ASSERT_FALSE(not_.empty());
        // Takes the top edge of the button as the limit. A widget passes when its top plus its
        // height does not exceed it: 600 + 30 = 630 fits above a button at 640. Screen coordinates
        // are used because the widgets may have different parents.
        const auto ust = y->cagir({"winfo", "rooty", dugme("İptal", kart)}).tamsayi();
        for (const auto& w : {secici, not_})
          EXPECT_LE(y->cagir({"winfo", "rooty", w}).tamsayi() + y->cagir({"winfo", "height", w}).tamsayi(), ust) << w;
      }
      tikla(dugme("İptal", kart));
    });
    islemler->sip_askiya_al(id, ".");
  }
}

TEST_F(DuzenlemePenceresiTest, YerYokKartAcikkenSilinenSiparisVeKilitsizBekleme) {
  platform::SahteAcici acici;
  acici.isleyici("whatsapp", "whatsapp.desktop");
  // With no places defined the card cannot propose one, so it must say so and offer no change
  // link.
  calistir("DELETE FROM aski_yerleri");
  const auto id = test::siparis_ekle("Ali Kaya", "05321234567", {{"", "Alfa", 1}});
  pencerede("İşlem Onayı", [&](const std::string& kart) {
  EXPECT_FALSE(bul("Label", "boş diş yok", kart).empty());
  EXPECT_TRUE(bul("Label", "değiştir", kart).empty());

  // Kart açıkken öteki süreç hemen yazabilir (beklemesiz) ve siparişi siler.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int kod = 0;
    try {
      data::Baglanti c = data::db_baglan();
      // Without a waiting time a held lock raises an error at once and turns into exit code 1,
      // where a longer timeout could hide a short lock.
      c.calistir("PRAGMA busy_timeout = 0");
      c.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Öteki')");
      c.calistir("DELETE FROM siparisler WHERE id=?", {id});
      c.commit();
    } catch (...) {
      kod = 1;
    }
    ::_exit(kod);
  }
  int durum = 0;
  // Waiting here guarantees that the deletion is committed before "Devam Et →" is pressed.
  ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
  EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);

  tikla(dugme("Devam Et →", kart));
  });
  islemler->sip_askiya_al(id, ".");
  EXPECT_EQ(kutular().back().baslik, "Hata");
  EXPECT_EQ(kutular().back().metin, "Siparis bulunamadi.");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE recete_no LIKE 'SIP-%'"), data::Deger(0));
  EXPECT_TRUE(acici.acilanlar().empty());
  EXPECT_TRUE(isler.empty());
  EXPECT_TRUE(sonrasi.cagrilar.empty());

  // Yer verilemeyen poşetin bildirimi bunu söyler (başarı gibi görünmez).
  const auto yersiz = test::siparis_ekle("Veli", std::nullopt, {{"", "Beta", 1}});
  pencerede("İşlem Onayı", [&](const std::string& kart) { tikla(dugme("Devam Et →", kart)); });
  islemler->sip_askiya_al(yersiz, ".");
  sahte.zamanlama.hepsini_calistir();
  // NULL and an empty place both count as "no place", hence the COALESCE.
  EXPECT_EQ(deger("SELECT COALESCE(aski_yeri, '') FROM askiler WHERE recete_no=?", {"SIP-" + std::to_string(yersiz)}),
            data::Deger(""));
  EXPECT_NE(std::find(sonrasi.cagrilar.begin(), sonrasi.cagrilar.end(),
                      "balon Veli siparişi askıya alındı / fiş basıldı, yer verilemedi"),
            sonrasi.cagrilar.end());
}

TEST_F(DuzenlemePenceresiTest, SilmeSorusuEvetHayirVeEskiPoset) {
  calistir("INSERT INTO siparisler(id, hasta_adi, durum) VALUES (12, 'Ali Kaya', 'Hazırlanıyor')");
  calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (12, 'Alfa', 1)");
  calistir("INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) VALUES ('SIP-12', 'Ali Kaya', 'askida', '9')");
  // As a manager the session lets the deletion go on without a pending approval, so the question
  // appears directly.
  sahte.oturum.yonetici = true;
  sonraki_cevap("no");
  islemler->sip_sil_onayla(12, ".");
  EXPECT_EQ(sahte.oturum.onay_adlari, std::vector<std::string>{"Sipariş silme"});
  ASSERT_FALSE(kutular().empty());
  // Compares the whole box, including its parent window and the "no" given as the answer, so a
  // change in wording or buttons shows up here.
  EXPECT_EQ(kutular().back(), (ui::IletiKutusu{"Sil", "#12 numaralı sipariş silinsin mi?", "question", "yesno", ".", "no"}));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparisler WHERE id=12"), data::Deger(1));
  EXPECT_TRUE(sonrasi.cagrilar.empty());
  sonraki_cevap("yes");
  islemler->sip_sil_onayla(12, ".");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparisler WHERE id=12"), data::Deger(0));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri WHERE siparis_id=12"), data::Deger(0));
  // Place and state are joined into one value: '9' and 'askida' give "9askida", which proves that
  // both survived the deletion.
  EXPECT_EQ(deger("SELECT aski_yeri || durum FROM askiler WHERE recete_no='SIP-12'"), data::Deger("9askida"));
  // Two calls were made but one refresh is recorded: answering no must not refresh the list.
  EXPECT_EQ(sonrasi.cagrilar, std::vector<std::string>{"liste"});
}


// İki terminal: pencere açıkken öteki terminal (ayrı süreç) telefonu ve notu kaydeder. Bu pencerenin
// "Kaydet"i hiçbir şey yazmaz (eski telefon ve not geri gelmez), kutu neyin değiştiğini söyler;
// Evet pencereyi güncel hâliyle yeniden açar, oradaki kayıt geçer. Öteki terminal siparişi devrettiyse
// "Sil" onu silmez.
TEST_F(DuzenlemePenceresiTest, BaskaTerminalinKaydiEskiOkunuslaGeriAlinmazDevredileniSilinmez) {
  const auto id = test::siparis_ekle("Ali Kaya", "0532", {{"869", "Zeta", 3}});
  islemler->sip_duzenle(id, ".");
  const std::string baslik = "Sipariş #" + std::to_string(id) + " — Düzenle";
  const std::string dlg = pencere_basligi(baslik);
  ASSERT_FALSE(dlg.empty());
  {
    morvadelin::test::IkinciTerminal oteki(test::db_yolu());
    // The printed marker comes after the UPDATE in the same input, so waiting for it ensures the
    // other terminal has made its change before this window saves.
    ASSERT_TRUE(oteki.calistir("UPDATE siparisler SET telefon='5329998877', notlar='kapıda ödeme' WHERE id=" +
                                   std::to_string(id) + ";\n.print yazdi\n",
                               "yazdi"));
  }
  yaz(oge("depo"), "Hedef");
  // The answer is queued before the click because the box is answered while the click is still
  // being handled.
  sonraki_cevap("yes");
  const std::size_t once = kutular().size();
  tikla(dugme("💾  Kaydet", dlg));
  ASSERT_EQ(kutular().size(), once + 1);
  EXPECT_EQ(kutular().back().baslik, "Kayıt Değişti");
  EXPECT_NE(kutular().back().metin.find("(telefon, not)"), std::string::npos) << kutular().back().metin;
  // One string covers three columns. SQLite's || yields NULL if any part is NULL, so IFNULL keeps
  // an empty `depo` visible as "-".
  EXPECT_EQ(deger("SELECT telefon || '|' || notlar || '|' || IFNULL(depo, '-') FROM siparisler WHERE id=?", {id}),
            data::Deger("5329998877|kapıda ödeme|Selçuk"));
  EXPECT_TRUE(sonrasi.cagrilar.empty());
  // Yeniden açılan pencere güncel telefonu gösterir; kayıt artık geçer.
  const std::string yeni = pencere_basligi(baslik);
  ASSERT_FALSE(yeni.empty());
  EXPECT_EQ(y->cagir({oge("telefon"), "get"}).metin(), "5329998877");
  yaz(oge("depo"), "Hedef");
  tikla(dugme("💾  Kaydet", yeni));
  // The second save succeeds since the reopened window started from the other terminal's data: its
  // phone stays and the new `depo` is added.
  EXPECT_EQ(deger("SELECT telefon || '|' || depo FROM siparisler WHERE id=?", {id}), data::Deger("5329998877|Hedef"));

  // Silme: öteki terminal siparişi askıya devretti (durum değişti); liste eski okunuşla "Sil" der.
  {
    morvadelin::test::IkinciTerminal oteki(test::db_yolu());
    ASSERT_TRUE(oteki.calistir("UPDATE siparisler SET durum='Eczanede Hazır' WHERE id=" + std::to_string(id) +
                                   ";\n.print yazdi\n",
                               "yazdi"));
  }
  sahte.oturum.yonetici = true;
  islemler->sip_sil_onayla(id, ".");
  EXPECT_EQ(kutular().back().baslik, "Silinmedi");
  EXPECT_EQ(kutular().back().metin, std::string(SIPARIS_DEVREDILMIS_METNI));
  // Order and line must both still be there; checking the order alone would miss a deletion that
  // stopped halfway.
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparisler WHERE id=?", {id}), data::Deger(1));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri WHERE siparis_id=?", {id}), data::Deger(1));
}

}  // namespace
}  // namespace morvadelin::orders
