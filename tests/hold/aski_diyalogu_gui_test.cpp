// Askıya poşet koyma diyaloğu gerçek Tk üzerinde: güncelleme ve yeniden askı kipi, önceden dolan
// adetler, kaydet düğmesinin adım metni ve rengi, uzun ilaç listesi, telefonun temizlenmesi, Enter
// zinciri, adet sınırı, iki diyalogun tekerleği, tutar düzenlemesi ve soğuk işaretinin yazılamaması;
// gerçek kaydetme adımıyla: Enter zinciriyle kaydedilen poşet, soğuk bölünme, katalogda olmayan
// ürün, arada değişen kip ve kayıttan sonra başarısız olan adımlar.
#include <gtest/gtest.h>

#include <set>

#include "core/gunluk.h"
#include "destek/ikinci_terminal.h"
#include "hold/hold_gui_yardim.h"
#include "ui/kart.h"
#include "ui/kilit_beklemesi.h"
#include "ui/odak_halkasi.h"
#include "ui/okutma_reddi.h"
#include "ui/tema.h"

namespace morvadelin::hold::test {
namespace {

using tk::Obj;

// Builds a prescription whose numbers the tests rely on. Barcodes count up from 8699000001000, so
// the third row ends in 1002. The first three rows have 2, 1 and 4 boxes (i + 2, except 1 for i ==
// 1), and later rows have 2. Names come from adlar for those three rows and then run on as "İLAÇ
// 4", "İLAÇ 5". Changing these values breaks the expected maxima and catalogue rows further down.
capture::Recete recete(int ilac, const std::string& rno = "2R4KX9", const std::string& pay = "1.234,56") {
  capture::Recete r;
  r.hasta = "Ayşe Yılmaz";
  r.tc = "12345678901";
  r.recete_no = rno;
  r.hasta_pay = pay;
  r.recete_zamani = "2026-03-04 10:15";
  const char* adlar[] = {"PAROL 500 MG", "ARVELES 25 MG", "AUGMENTIN BID"};
  for (int i = 0; i < ilac; ++i)
    r.ilaclar.push_back({"869900000" + std::to_string(1000 + i), i < 3 ? std::to_string(i == 1 ? 1 : i + 2) : "2", "", "",
                         "", i < 3 ? adlar[i] : "İLAÇ " + std::to_string(i + 1)});
  return r;
}

// Opens the dialog through Askilar and then works on it from outside, finding widgets by class,
// text and tree order. Saving is replaced by a hook that records the form values, so tests built
// directly on this class check what would be saved and not what is in the database.
class AskiDiyaloguTest : public HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    // Without an interpreter there is nothing to build on, so askilar stays empty. The reset in
    // TearDown does nothing on an empty pointer.
    if (!y) return;
    askilar = std::make_unique<Askilar>(*y, *h, bildirimler);
    // The values are copied into kayitlar, so later changes in the form do not alter a recorded
    // save. The dialog stays open after the hook has run, which lets one test save twice from the
    // same form.
    askilar->kaydet_kancasi([this](const KaydetIstegi& k) { kayitlar.push_back(k.degerler); });
  }
  void TearDown() override {
    // Askilar was constructed on *y and *h, so it is destroyed before the base class takes down
    // its own state.
    askilar.reset();
    HoldGuiTest::TearDown();
  }
  // Looks at the direct children of the main window. A child is a window of its own when winfo
  // toplevel returns the child itself; for an ordinary widget it returns the enclosing window. The
  // title then separates this dialog from other windows.
  std::vector<std::string> pencereler() {
    std::vector<std::string> r;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"winfo", "toplevel", c}).metin() == c && y->cagir({"wm", "title", c}).metin() == "Askıya Poşet Koy")
        r.push_back(c);
    return r;
  }
  // Diyaloğu açar ve formu kurulana dek bekler; pencerenin yolu.
  std::string ac(const capture::Recete& r) {
    // Several dialogs with the same title can be open together, so the new one is found as the
    // path that was not in the list before the call.
    const auto once = pencereler();
    askilar->aski_poset_koy(r);
    std::string yeni;
    for (const auto& p : pencereler())
      if (std::find(once.begin(), once.end(), p) == once.end()) yeni = p;
    EXPECT_FALSE(yeni.empty());
    // Two entries are the least the form has, the phone first and the note last. Waiting for both,
    // and for the save button, keeps telefon, adetler and kaydet from reading a half-built form.
    EXPECT_TRUE(bekle([&] { return hepsi(yeni, "Entry").size() >= 2 && kaydet(yeni).gecerli(); }));
    return yeni;
  }
  // Ağaç sırasıyla (derinlik öncelikli): telefon girişi önce, adetler satır sırasıyla, not en sonda.
  std::vector<std::string> hepsi(const std::string& kok, const std::string& sinif) {
    std::vector<std::string> r;
    // The lambda calls itself through the std::function, hence the named type. A widget is
    // recorded before its children, which gives the depth-first order that the index-based lookups
    // depend on.
    std::function<void(const std::string&)> gez = [&](const std::string& w) {
      if (y->cagir({"winfo", "class", w}).metin() == sinif) r.push_back(w);
      for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) gez(c);
    };
    gez(kok);
    return r;
  }
  // Kaydet düğmesi: düğme şeridinde İptal'den sonraki düğme.
  tk::Widget kaydet(const std::string& d) {
    // The save button cannot be found by its text, because the text follows the missing step ("①
    // Telefonu yazın", "🛍  Askıya Koy" and so on). Its neighbour İptal keeps its text. The i + 1
    // bound covers an empty list as well as İptal being last; an empty widget is returned then,
    // and callers test it with gecerli().
    const auto b = hepsi(d, "Button");
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
      if (y->cagir({b[i], "cget", "-text"}).metin() == "İptal") return tk::Widget(*y, b[i + 1]);
    return {};
  }
  std::string al(const std::string& w, const char* secenek) { return y->cagir({w, "cget", secenek}).metin(); }
  std::string metin(const std::string& entry) { return y->cagir({entry, "get"}).metin(); }
  std::string telefon(const std::string& d) { return hepsi(d, "Entry").front(); }
  std::vector<std::string> adetler(const std::string& d) {
    // Drops the phone at the front and the note at the end, so the form must already have at least
    // two entries or the range is invalid. Other entries lying between those two, such as the
    // barcode boxes of unreadable rows, would be returned as quantities too.
    auto e = hepsi(d, "Entry");
    return {e.begin() + 1, e.end() - 1};
  }
  void tus(const std::string& w, const char* tus) {
    y->guncelle();  // eşlenmemiş pencereye tuş ulaşmaz
    // Tk hands key events to the window that has the focus, so the target takes it first. The
    // update after the event lets the bindings and their follow-up work finish before the caller
    // reads the focus or the button text.
    y->cagir({"focus", "-force", w});
    y->cagir({"event", "generate", w, tus});
    y->guncelle();
  }
  void yapistir(const std::string& entry, const std::string& s) {
    // Replaces the content in two edits, an emptying and one insert of the whole string. The
    // field's checks therefore see the text in one piece, as with a paste, and no key binding
    // runs.
    y->cagir({entry, "delete", 0, "end"});
    y->cagir({entry, "insert", 0, s});
  }
  bool etiket_var(const std::string& d, const std::string& yazi) { return oge("Label", yazi, d).gecerli(); }

  std::unique_ptr<Askilar> askilar;
  std::vector<FormDegerleri> kayitlar;
};

// An open bag with the same prescription number turns the form into an update. Quantities, place
// and note come from the stored bag and the phone from the directory, so the payment choice is the
// one step left before saving.
TEST_F(AskiDiyaloguTest, GuncellemeKipiAdetleriDoldururUcretSecilinceGuncelleDugmesi) {
  const auto id = poset({"2R4KX9", "12", std::nullopt, "askida", "Ayşe Yılmaz", "12345678901"});
  calistir("UPDATE askiler SET koyma_zamani='2026-03-01 09:40', not_='İnsülin buzdolabında, kalem iğnesi yok' WHERE id=?",
           {id});
  // The stored name differs from the prescription's in letter case and has blanks around it. The
  // row still has to match, otherwise the first entry would show 0 instead of 2.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, ' parol 500 mg ', 2), (?, 'AUGMENTIN BID', 5)",
           {id, id});
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz', '12345678901', '5321112233')");
  const std::string d = ac(recete(3));
  EXPECT_TRUE(etiket_var(d, "🔄  GÜNCELLEME MODU — bu reçetede zaten askı var (2026-03-01 09:40)\nAdetler mevcut "
                            "askıdan dolduruldu; düzenleyip güncelleyebilirsiniz."));
  // Adlar büyük harfe katlanarak eşleşir; kayıttaki 5 kutu reçetenin 3'ünü aşınca en çok 5 olur.
  std::vector<std::string> gorunen;
  for (const auto& e : adetler(d)) gorunen.push_back(metin(e));
  // PAROL takes its stored 2 and AUGMENTIN its stored 5, while ARVELES has no stored row and shows
  // 0. The third row's maximum goes up from the prescribed 4 to 5, so the stored quantity fits.
  EXPECT_EQ(gorunen, (std::vector<std::string>{"2", "0", "5"}));
  EXPECT_TRUE(etiket_var(d, "/ 5 kutu  ✓"));
  EXPECT_TRUE(etiket_var(d, "/ 2 kutu  ✓"));
  EXPECT_TRUE(etiket_var(d, "/ 1 kutu"));
  EXPECT_TRUE(etiket_var(d, "12"));  // kaydın yeri
  EXPECT_TRUE(etiket_var(d, "✔  Numara tamam  ·  rehberden geldi (TC eşleşmesi)"));
  // The notice is waited for because it may come after the form is ready. Its parent must be this
  // dialog, so that it does not open over another window.
  ASSERT_TRUE(bekle([&] { return !iletiler.kutular.empty(); }));
  EXPECT_EQ(iletiler.kutular[0].baslik, "Mevcut Askı");
  EXPECT_EQ(iletiler.kutular[0].ust, d);

  const tk::Widget k = kaydet(d);
  EXPECT_EQ(al(k.yol(), "-text"), "③  Ücret durumunu seçin");
  EXPECT_EQ(al(k.yol(), "-state"), "disabled");
  EXPECT_EQ(al(k.yol(), "-bg"), ui::T::GRI);
  k.komut("invoke");
  EXPECT_TRUE(kayitlar.empty());  // devre dışı düğme kaydetmez

  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  EXPECT_EQ(al(k.yol(), "-text"), "🔄  Askıyı Güncelle");
  EXPECT_EQ(al(k.yol(), "-state"), "normal");
  EXPECT_EQ(al(k.yol(), "-bg"), "#D99A18");
  k.komut("invoke");
  ASSERT_EQ(kayitlar.size(), 1u);
  const FormDegerleri& f = kayitlar[0];
  // The id ties the save to the stored bag. For a new bag this field is empty, as the Enter chain
  // test checks.
  EXPECT_EQ(f.mod.id, id);
  EXPECT_EQ(f.ucret, 1);
  EXPECT_EQ(f.telefon, "5321112233");
  EXPECT_EQ(f.yer, "12");
  EXPECT_EQ(f.recete_zamani, "2026-03-04 10:15");
  // Not da poşetten geldi: güncelleme onu silmez.
  EXPECT_EQ(f.not_, "İnsülin buzdolabında, kalem iğnesi yok");
  ASSERT_EQ(f.kalemler.size(), 3u);
  // Both numbers are 5, the chosen quantity and the raised maximum, although the prescription
  // asked for 4 boxes.
  EXPECT_EQ(f.kalemler[2], (FormKalemi{"8699000001002", "AUGMENTIN BID", 5, 5, false}));
}

// The record under this number is already delivered, so the form offers to put it back on hold
// instead of updating an open bag.
TEST_F(AskiDiyaloguTest, TeslimEdilmisReceteYenidenAskiKipindeAcilir) {
  const auto id = poset({"9T1", std::nullopt, std::nullopt, "teslim"});
  calistir("UPDATE askiler SET koyma_zamani='2026-01-02 10:00', teslim_zamani='2026-01-05 16:20' WHERE id=?", {id});
  const std::string d = ac(recete(1, "9T1"));
  EXPECT_TRUE(etiket_var(d, "⚠  TESLİM EDİLMİŞ REÇETE — devam ederseniz o askı YENİDEN ASKIYA alınacak.\nAdetler "
                            "eski kayıttan dolduruldu; düzenleyebilirsiniz."));
  ASSERT_TRUE(bekle([&] { return !iletiler.kutular.empty(); }));
  EXPECT_EQ(iletiler.kutular[0].baslik, "Teslim Edilmiş Reçete");
  // The stored time 2026-01-05 16:20 has to appear day first, as 05/01/2026 16:20.
  EXPECT_NE(iletiler.kutular[0].metin.find("\nTeslim: 05/01/2026 16:20\n"), std::string::npos)
      << iletiler.kutular[0].metin;
  // Yeni poşette şerit yok, kutu yok.
  const std::string yeni = ac(recete(1, "YENI1"));
  // A box that must not appear cannot be waited for with bekle. Background work is given its turn
  // first, so that a late box would still be counted.
  ardi_bitsin();
  EXPECT_EQ(iletiler.kutular.size(), 1u);
  // The waiting text may exist as a label without being shown, so the check fails only if the
  // label is found and also managed by pack. The && keeps the path lookup from running on a label
  // that was not found.
  EXPECT_FALSE(etiket_var(yeni, "⏳  Eczanem'de reçeteyi açın...\nReçete yakalandığı an burası dolacak.") &&
               y->cagir({"winfo", "manager", oge("Label", "⏳  Eczanem'de reçeteyi açın...\nReçete yakalandığı an "
                                                          "burası dolacak.", yeni).yol()}).metin() == "pack");
  EXPECT_EQ(al(kaydet(yeni).yol(), "-text"), "①  Telefonu yazın");
}

TEST_F(AskiDiyaloguTest, OnIlactaYediSatirGorunurVeListeKayar) {
  const std::string d = ac(recete(10));
  // The outer canvas scrolls the whole form and the inner one the medicine list. The walk meets a
  // parent before its children, so the list is at index 1.
  const auto tuvaller = hepsi(d, "Canvas");
  ASSERT_EQ(tuvaller.size(), 2u);
  const std::string liste = tuvaller[1];
  const auto satirlar = y->cagir({"winfo", "children", y->cagir({"winfo", "children", liste}).metinler()[0]}).metinler();
  ASSERT_EQ(satirlar.size(), 10u);
  const int satir_boyu = static_cast<int>(y->cagir({"winfo", "reqheight", satirlar[0]}).tamsayi());
  // Seven rows are visible, each with 6 pixels of spacing. If a row asks for 40 pixels, the list
  // is 7 * (40 + 6) = 322 pixels high, however many rows it holds.
  EXPECT_EQ(y->cagir({liste, "cget", "-height"}).tamsayi(), 7 * (satir_boyu + 6));
  const auto cubuklar = hepsi(d, "TScrollbar");
  ASSERT_EQ(cubuklar.size(), 2u);
  EXPECT_EQ(y->cagir({"winfo", "manager", cubuklar[0]}).metin(), "pack");  // ağaç sırasında liste önce

  const std::string kisa = ac(recete(3, "KISA"));
  const std::string kisa_liste = hepsi(kisa, "Canvas")[1];
  const std::string ic = y->cagir({"winfo", "children", kisa_liste}).metinler()[0];
  // Below the seven-row limit the canvas takes the height its inner frame asks for, and the
  // scrollbar has no geometry manager, which means it is not on screen.
  EXPECT_EQ(y->cagir({kisa_liste, "cget", "-height"}).tamsayi(), y->cagir({"winfo", "reqheight", ic}).tamsayi());
  EXPECT_EQ(y->cagir({"winfo", "manager", hepsi(kisa, "TScrollbar")[0]}).metin(), "");
}

TEST_F(AskiDiyaloguTest, YapistirilanNumaraTemizlenirDurumMetinleriyle) {
  const std::string d = ac(recete(1));
  const std::string t = telefon(d);
  EXPECT_TRUE(etiket_var(d, "Rehberde yok — telefonu yazın"));
  EXPECT_EQ(al(kaydet(d).yol(), "-text"), "①  Telefonu yazın");
  y->guncelle();
  // The requested height is taken after an update and before the first warning appears. Reading it
  // earlier would compare against a layout that had not settled.
  const long long boy = y->cagir({"winfo", "reqheight", d}).tamsayi();
  yapistir(t, "+90 532 123 45 67");
  // The country code, blanks and anything else that is not part of the ten digits are dropped, so
  // "+90 532 123 45 67" becomes 5321234567. The cursor has to stand at index 10, behind the last
  // digit, so that typing goes on at the end.
  EXPECT_EQ(metin(t), "5321234567");
  EXPECT_EQ(y->cagir({t, "index", "insert"}).tamsayi(), 10);
  EXPECT_TRUE(etiket_var(d, "ℹ  Baştaki 0 / +90, boşluk ve tireler kendiliğinden silindi."));
  EXPECT_TRUE(etiket_var(d, "Numara bu hastaya kaydedilecek, bir daha sorulmayacak.\nDoğruluğundan emin olun."));
  // Uyarının yeri baştan ayrılmıştı: diyalog büyümez, tıklanacak yerler kaymaz.
  y->guncelle();
  EXPECT_EQ(y->cagir({"winfo", "reqheight", d}).tamsayi(), boy);
  EXPECT_TRUE(bekle([&] { return etiket_var(d, "✔  Numara tamam"); }, 5000));
  EXPECT_EQ(al(kaydet(d).yol(), "-text"), "②  En az bir ilaç seçin");

  // On birinci hane alınmaz; eksik ve cep olmayan numara kendi metniyle.
  y->cagir({t, "insert", "end", "8"});
  EXPECT_EQ(metin(t), "5321234567");
  EXPECT_TRUE(etiket_var(d, "ℹ  Numara 10 hanedir — fazlası alınmadı."));
  // Three digits of ten leave 7 missing, and the save button names the same number.
  yapistir(t, "532");
  EXPECT_TRUE(bekle([&] { return etiket_var(d, "7 hane eksik"); }, 5000));
  EXPECT_EQ(al(kaydet(d).yol(), "-text"), "①  Telefon: 7 hane eksik");
  // This number has the full ten digits but starts with 2, so the length check passes and the
  // mobile prefix check is the one that marks the field.
  yapistir(t, "2125551234");
  EXPECT_TRUE(etiket_var(d, "⚠  Cep numarası 5 ile başlar — numarayı kontrol edin."));
  EXPECT_EQ(al(t, "-highlightbackground"), ui::T::TEHLIKE);
}

// The directory row has the same TC as the prescription and fills in the phone, and one press of
// "+" settles the quantity. What is left is the payment, so three Enter presses are enough: phone
// to payment, payment to save, and the save itself.
TEST_F(AskiDiyaloguTest, UcEnterTelefondanKaydetmeyeUcretiAlinmisSayar) {
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz', '12345678901', '5321112233')");
  const std::string d = ac(recete(2));
  oge("Button", "+", d).komut("invoke");
  const std::string t = telefon(d);
  const tk::Widget alindi = oge("Button", "✅  Ücret Alındı", d);
  tus(t, "<Return>");
  EXPECT_EQ(y->cagir({"focus"}).metin(), alindi.yol());
  EXPECT_TRUE(kayitlar.empty());
  // Enter on this button does two things, it marks the payment as collected and moves on. The
  // recorded value 1 below comes from this key press, since the button is not invoked anywhere
  // else in the test.
  tus(alindi.yol(), "<Return>");
  EXPECT_EQ(y->cagir({"focus"}).metin(), kaydet(d).yol());
  EXPECT_EQ(al(kaydet(d).yol(), "-text"), "🛍  Askıya Koy");
  tus(kaydet(d).yol(), "<Return>");
  ASSERT_EQ(kayitlar.size(), 1u);
  EXPECT_EQ(kayitlar[0].ucret, 1);
  EXPECT_FALSE(kayitlar[0].mod.id);
  EXPECT_EQ(kayitlar[0].kalemler[0].miktar, 1);

  // Adet girişinde Enter sonrakine geçer; son girişte ilaç adımı yeniden açılmaz.
  const auto a = adetler(d);
  tus(a[0], "<Return>");
  EXPECT_EQ(y->cagir({"focus"}).metin(), a[1]);
}

// Gerçek Tab tuşuyla (openbox): eczacının kullandığı her öğe sıradadır (yer seçicisi, "+", "Soğuk",
// tutarın "değiştir"i, İptal, Askıya Koy) ve odaktaki düğme ya da seçici halkalıdır. Doldurulmuş
// formda odaktaki İptal'e boşlukla basmak formu sormadan atmaz.
class AskiDiyaloguGercekTusTest : public AskiDiyaloguTest {
 protected:
  // The keys in these tests are sent to the display and not through event generate, so a window
  // manager has to give the dialog its focus.
  bool pencere_yoneticisi_gerekli() const override { return true; }
};

TEST_F(AskiDiyaloguGercekTusTest, TabHerOgeyeGiderOdakGorunurIptalSorar) {
  tema_kur("acik");
  const std::string d = ac(recete(2));
  // Telefon yazılıp ücret seçilince "Askıya Koy" açılır (kapalı düğme Tab sırasına girmez).
  const std::string t = telefon(d);
  yapistir(t, "5321234567");
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, t)));
  std::vector<std::string> sira;
  // Follows the Tab ring once, from the phone until the focus is back on it. The limit of 40 ends
  // the loop if the ring never closes, for instance when the focus is caught between other
  // widgets.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(morvadelin::test::gercek_tus("Tab"));
    const std::string onceki = sira.empty() ? t : sira.back();
    // A real key arrives some time after it is sent. Waiting until the focus has left the previous
    // widget keeps one Tab from being counted twice.
    ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() != onceki; })) << "Tab odağı kımıldatmadı: " << onceki;
    const std::string f = y->cagir({"focus"}).metin();
    if (f == t) break;
    sira.push_back(f);
    const std::string sinif = y->cagir({"winfo", "class", f}).metin();
    // Buttons and menu buttons must carry the focus ring. Entries are walked through as well, but
    // no ring is demanded of them.
    if (sinif == "Button" || sinif == "Menubutton") {
      EXPECT_TRUE(bekle([&] { return ui::odak_halkasi_ogesi(*y) == f; })) << f << " odakta ama halkasız";
    }
  }
  // An empty text accepts any widget of the class, which is needed for the place selector because
  // its caption is the chosen place. Otherwise part of the caption is enough, so "Soğuk" finds "❄
  // Soğuk".
  auto sirada = [&](const std::string& sinif, const std::string& yazi) {
    for (const auto& w : sira)
      if (y->cagir({"winfo", "class", w}).metin() == sinif &&
          (yazi.empty() || y->cagir({w, "cget", "-text"}).metin().find(yazi) != std::string::npos))
        return true;
    return false;
  };
  EXPECT_TRUE(sirada("Menubutton", "")) << "yer seçicisi Tab sırasında değil";
  for (const char* yazi : {"+", "Soğuk", "değiştir", "İptal", "Askıya Koy"})
    EXPECT_TRUE(sirada("Button", yazi)) << yazi << " Tab sırasında değil; kaydet: " << al(kaydet(d).yol(), "-text")
                                         << " " << al(kaydet(d).yol(), "-state");
  goruntu("aski_diyalogu_odak_halkasi", d);

  // Not yazılmış formda odaktaki İptal'e boşluk: sorulur, "Hayır" formu bırakmaz.
  const std::string not_e = hepsi(d, "Entry").back();
  ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, not_e)));
  ASSERT_TRUE(morvadelin::test::gercek_yaz("sabah"));
  ASSERT_TRUE(bekle([&] { return metin(not_e) == "sabah"; }));
  const tk::Widget iptal = oge("Button", "İptal", d);
  ASSERT_TRUE(odak_alana_dek(iptal));
  // The answer is queued before the key is sent, because the box takes its reply at the moment it
  // is shown.
  iletiler.cevaplar.push_back("no");
  ASSERT_TRUE(morvadelin::test::gercek_tus("space"));
  ASSERT_TRUE(bekle([&] { return !iletiler.kutular.empty(); }));
  EXPECT_EQ(iletiler.kutular.back().metin, std::string(ui::YAZILANLAR_SORUSU));
  EXPECT_EQ(iletiler.kutular.back().varsayilan, "no");
  // Closing might be carried out by a later event. Processing the events first means a dialog that
  // was about to close would be gone by the time it is checked.
  olaylari_isle();
  EXPECT_TRUE(tk::Widget(*y, d).winfo_exists());
  EXPECT_TRUE(kayitlar.empty());
}

// Kutu sayısına gerçek tuşlarla okutulan kod sayılmaz: kutu barkodu da poşet kodu da satırı
// değiştirmez ("✓" yok), diyaloğun ret satırı görünür, Enter bir adım ilerletmez. Elle basılan tek
// rakam ve Enter sayılır.
TEST_F(AskiDiyaloguGercekTusTest, SayiyaOkutulanKodSayilmazElleYazilanSayilir) {
  const std::string d = ac(recete(3));  // kutular 2, 1, 4
  struct Ornek {
    std::size_t satir;
    const char* kod;
  } ornekler[] = {{1, "8699514090012"}, {0, "A8C4ZLH"}};
  // The first code goes into a row with a maximum of 1 and contains that digit, so checking the
  // keys one at a time against the maximum could let part of it through. The second mixes letters
  // and digits. In both cases the quantity must end up as it was before.
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.kod);
    const std::string e = adetler(d)[o.satir];
    const std::string once = metin(e);
    ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, e)));
    ASSERT_TRUE(morvadelin::test::gercek_okut(o.kod));
    // The notice has to exist and to be managed, since a label can be created long before it is
    // put on screen.
    ASSERT_TRUE(bekle([&] {
      const tk::Widget r = oge("Label", std::string(ui::SAYIYA_OKUTMA), d);
      return r.gecerli() && !y->cagir({"winfo", "manager", r.yol()}).metin().empty();
    })) << metin(e);
    EXPECT_EQ(metin(e), once);
    EXPECT_EQ(y->cagir({"focus"}).metin(), e);
    EXPECT_FALSE(etiket_var(d, "/ 1 kutu  ✓"));
  }
  goruntu("aski_diyalogu_sayiya_okutma", d);
  const std::string e = adetler(d)[1];
  ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, e)));
  // The same row that refused the scan accepts a single typed digit, so the refusal depends on how
  // the keys arrive and does not lock the field.
  ASSERT_TRUE(morvadelin::test::gercek_tus("1"));
  ASSERT_TRUE(bekle([&] { return metin(e) == "1"; })) << metin(e);
  EXPECT_TRUE(etiket_var(d, "/ 1 kutu  ✓"));
  EXPECT_TRUE(kayitlar.empty());
}

// On ilaçta Tab'la odağa gelen her öğe görünür: liste (yedi satırı görünür) ve sığmayan gövde
// odaktaki öğeyi gösterecek kadar kayar; son ilaçların düğmeleri görünmeyen yerde odaklanmaz.
TEST_F(AskiDiyaloguGercekTusTest, OnIlactaTablaOdaktakiOgeGorunurYereKayar) {
  tema_kur("koyu");
  const std::string d = ac(recete(10));
  const std::string t = telefon(d);
  ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, t)));
  auto n = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
  // Öğe, içinde durduğu her tuvalin görünen alanında mı.
  auto gorunur = [&](const std::string& f) {
    // Climbs from the widget's parent to the dialog and checks each canvas on the way, since a row
    // may be visible in the list while the list itself is scrolled out of the form. A canvas at y
    // 200 with height 300 shows 200 to 500; a button at 480 that is 30 high ends at 510 and counts
    // as hidden.
    for (std::string w = y->cagir({"winfo", "parent", f}).metin(); w != d && w != ".";
         w = y->cagir({"winfo", "parent", w}).metin()) {
      if (y->cagir({"winfo", "class", w}).metin() != "Canvas") continue;
      if (n("rooty", f) < n("rooty", w) || n("rooty", f) + n("height", f) > n("rooty", w) + n("height", w))
        return false;
    }
    return true;
  };
  int soguk = 0;
  std::string onceki = t;
  // Ten rows make a longer ring than the two rows of the other Tab test, so the limit is 80 here.
  for (int i = 0; i < 80; ++i) {
    ASSERT_TRUE(morvadelin::test::gercek_tus("Tab"));
    ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() != onceki; })) << "Tab odağı kımıldatmadı: " << onceki;
    const std::string f = y->cagir({"focus"}).metin();
    if (f == t) break;
    onceki = f;
    if (y->cagir({"winfo", "class", f}).metin() == "Button" && al(f, "-text").find("Soğuk") != std::string::npos)
      ++soguk;
    // Scrolling follows the focus change and may take another turn of the event loop, so the
    // position is polled and not read once.
    EXPECT_TRUE(bekle([&] { return gorunur(f); })) << f << " (" << y->cagir({"winfo", "class", f}).metin()
                                                    << ") odakta ama görünmeyen yerde";
  }
  // One cold button for each of the ten rows must have had the focus. A smaller count would mean
  // that rows below the seven visible ones were skipped.
  EXPECT_EQ(soguk, 10);
  goruntu("aski_diyalogu_on_ilac_odak", d);
}

// The row's maximum limits typing, the two step buttons and the select-all box alike. The third
// row, with 4 boxes, is used for typing because it leaves room for both accepted and refused
// values.
TEST_F(AskiDiyaloguTest, AdetSatirinEnCoguylaSinirli) {
  const std::string d = ac(recete(3));  // kutular 2, 1, 4
  const std::string e = adetler(d)[2];
  EXPECT_TRUE(etiket_var(d, "/ 4 kutu"));
  struct Ornek {
    const char* yazilan;
    const char* kalan;
  } ornekler[] = {{"5", ""}, {"4", "4"}, {"10", ""}, {"04", "04"}, {"٣", ""}, {"-1", ""}, {"3", "3"}};
  for (const auto& o : ornekler) {
    // The field is emptied before each case, so a refused insert leaves an empty field and not the
    // value of the case before.
    y->cagir({e, "delete", 0, "end"});
    y->cagir({e, "insert", 0, o.yazilan});
    EXPECT_EQ(metin(e), o.kalan) << o.yazilan;
  }
  // "+" en çoğu geçmez, "−" sıfırın altına inmez.
  const auto arti = hepsi(d, "Button");
  std::vector<std::string> artilar, eksiler;
  // The buttons come in row order, so index 1 belongs to the second row. The text compared for the
  // minus button is the mathematical minus sign and not the ASCII hyphen.
  for (const auto& b : arti) {
    if (al(b, "-text") == "+") artilar.push_back(b);
    if (al(b, "-text") == "−") eksiler.push_back(b);
  }
  // The second row has one box, so three presses have to stop at 1.
  for (int i = 0; i < 3; ++i) y->cagir({artilar[1], "invoke"});
  EXPECT_EQ(metin(adetler(d)[1]), "1");
  EXPECT_TRUE(etiket_var(d, "/ 1 kutu  ✓"));
  y->cagir({eksiler[0], "invoke"});
  EXPECT_EQ(metin(adetler(d)[0]), "0");

  // Tümünü seç: her satır en çoğunda ve kilitli; kaldırınca sıfır ve açık.
  y->cagir({oge("Checkbutton", "  Tümünü Seç — Hepsi hazır", d).yol(), "invoke"});
  std::vector<std::string> s;
  // Value and state are joined into one string, so "2/disabled" shows that the row is at its
  // maximum and also closed to typing.
  for (const auto& x : adetler(d)) s.push_back(metin(x) + "/" + al(x, "-state"));
  EXPECT_EQ(s, (std::vector<std::string>{"2/disabled", "1/disabled", "4/disabled"}));
  y->cagir({oge("Checkbutton", "  Tümünü Seç — Hepsi hazır", d).yol(), "invoke"});
  s.clear();
  for (const auto& x : adetler(d)) s.push_back(metin(x) + "/" + al(x, "-state"));
  EXPECT_EQ(s, (std::vector<std::string>{"0/normal", "0/normal", "0/normal"}));
}

// Both dialogs have their own scrolling list. Destroying the first must not remove the wheel
// bindings of the second, which is what would happen if they shared one application-wide binding.
TEST_F(AskiDiyaloguTest, BirDiyalogKapaninDigerininListeTekerlegiCalisir) {
  const std::string a = ac(recete(10, "A1"));
  const std::string b = ac(recete(10, "B1"));
  const std::string liste_b = hepsi(b, "Canvas")[1];
  y->cagir({"destroy", a});
  y->guncelle();
  ASSERT_TRUE(pencereler() == std::vector<std::string>{b});
  // The first number of yview is the hidden fraction above the visible part, so 0.0 means the list
  // is at the top.
  auto ust = [&] { return y->cagir({liste_b, "yview"}).metinler()[0]; };
  EXPECT_EQ(std::stod(ust()), 0.0);
  // Satırın bir düğmesinin üstünde tekerlek: liste aşağı kayar.
  const std::string satir_dugmesi = hepsi(liste_b, "Button")[0];
  // The wheel event goes to a button inside a row and not to the canvas, because in use the
  // pointer is nearly always over a child widget. A negative delta scrolls down, a positive one
  // up.
  y->cagir({"event", "generate", satir_dugmesi, "<MouseWheel>", "-delta", -120});
  y->guncelle();
  EXPECT_GT(std::stod(ust()), 0.0);
  y->cagir({"event", "generate", liste_b, "<MouseWheel>", "-delta", 120});
  y->guncelle();
  EXPECT_EQ(std::stod(ust()), 0.0);
  // Uygulama çapında tekerlek bağı kalmaz.
  EXPECT_EQ(y->cagir({"bind", "all", "<MouseWheel>"}).metin(), "");
}

// An amount counts as edited when its formatted value differs from the formatted value of Medula.
// "1234,5" and "1.234,50" are the same amount, so opening the editor and confirming it leaves
// pay_dokunuldu false.
TEST_F(AskiDiyaloguTest, TutarDuzenlemesiKaydetmedeBiterVeBicimlenmisKarsilastirilir) {
  const std::string d = ac(recete(1, "P1", "1234,5"));
  yapistir(telefon(d), "5321234567");
  oge("Button", "+", d).komut("invoke");
  oge("Button", "❌  Ücret Alınmadı", d).komut("invoke");
  // Medula'nın kendi tutarını onaylamak elle değişiklik sayılmaz.
  oge("Button", "değiştir", d).komut("invoke");
  // The amount editor exists only while it is open, and it is recognised by a text variable
  // together with a comma in its text. Neither the phone nor a quantity contains a comma. An empty
  // string means that no editor is open.
  auto duzenleyici = [&] {
    for (const auto& e : hepsi(d, "Entry"))
      if (al(e, "-textvariable").size() && metin(e).find(',') != std::string::npos) return e;
    return std::string();
  };
  std::string e = duzenleyici();
  ASSERT_FALSE(e.empty());
  tus(e, "<Return>");
  y->guncelle();
  EXPECT_TRUE(etiket_var(d, "1.234,50 TL"));
  kaydet(d).komut("invoke");
  ASSERT_EQ(kayitlar.size(), 1u);
  EXPECT_FALSE(kayitlar[0].pay_dokunuldu);

  // Açık düzenlemede kaydet: yazılan tutar kaybolmaz.
  oge("Button", "değiştir", d).komut("invoke");
  e = duzenleyici();
  ASSERT_FALSE(e.empty());
  yapistir(e, "15");
  // Saving while the editor is open has to take in the typed text first. "15" is recorded as
  // "15,00", and this time it counts as an edit.
  kaydet(d).komut("invoke");
  ASSERT_EQ(kayitlar.size(), 2u);
  EXPECT_EQ(kayitlar[1].pay, "15,00");
  EXPECT_TRUE(kayitlar[1].pay_dokunuldu);
  // 0 stands for a payment not collected and 1 for a collected one; the value before a choice is
  // made is -1.
  EXPECT_EQ(kayitlar[1].ucret, 0);
  y->guncelle();
  EXPECT_TRUE(etiket_var(d, "elle değiştirildi · Medula: 1234,5 TL"));
}

// Sayaç ekranında (1088 x 646) ve 1366 x 768'de, iki temada, on ilaçlı reçetede: "❄ Soğuk"a basınca
// öğrenildi notu formun düzenini itmez (ücret kartı yerinde, pencerenin boyu aynı, kaydırma çubuğu
// gelip gitmez), not görünür, pencere ekrandan uzun olmaz.
TEST_F(AskiDiyaloguTest, SogukNotuSayacEkranlarindaDuzeniItmez) {
  int n = 0;
  for (const auto& [w, h] : {std::pair{1088, 646}, std::pair{1366, 768}})
    for (const char* tema : {"acik", "koyu"}) {
      const std::string ad = std::to_string(w) + "x" + std::to_string(h) + "_" + tema;
      SCOPED_TRACE(ad);
      // The default monitors are removed, so that the size under test is the only one the dialog
      // can be fitted to.
      masaustu->ekranlar.clear();
      masaustu->monitor_ekle({0, 0, w, h}, platform::Dikdortgen{0, 0, w, h}, true);
      tema_kur(tema);
      // Her turda katalogda soğuk bilinmeyen başka bir ilaç: not yalnızca öğrenilince çıkar.
      capture::Recete r = recete(10, "2R4KS" + std::to_string(n));
      // Gives the four rounds the barcodes 869900070000 to 869900070003. With a repeated barcode
      // the catalogue would already hold the cold mark from the round before, and the note would
      // not appear.
      r.ilaclar[0].barkod = "86990007000" + std::to_string(n++);
      const std::string d = ac(r);
      std::string soguk;
      for (const auto& b : hepsi(d, "Button"))
        if (soguk.empty() && al(b, "-text") == "❄ Soğuk") soguk = b;
      ASSERT_FALSE(soguk.empty());
      // Collects the scrollbars of both widget families that are on screen. Comparing the lists
      // before and after the press shows a scrollbar that came as well as one that went.
      auto cubuklar = [&] {
        std::vector<std::string> v;
        for (const auto& c : hepsi(d, "TScrollbar")) if (tk::Widget(*y, c).winfo_ismapped()) v.push_back(c);
        for (const auto& c : hepsi(d, "Scrollbar")) if (tk::Widget(*y, c).winfo_ismapped()) v.push_back(c);
        return v;
      };
      const tk::Widget ucret = oge("Button", "❌  Ücret Alınmadı", d), pen(*y, d);
      y->guncelle();
      // The positions are read after an update, otherwise they would be those of a window that has
      // not been laid out yet.
      const long long ucret_y = ucret.winfo_rooty(), boy = pen.winfo_height();
      const auto once = cubuklar();
      y->cagir({soguk, "invoke"});
      y->guncelle();
      const std::string not_basi = "❄  Program bu ilacın soğukta saklandığını öğrendi";
      // The label is found by the start of its text, because the note goes on after this sentence.
      const std::string not_l = bul([&](const std::string& x) {
        return sinif(x) == "Label" && al(x, "-text").rfind(not_basi, 0) == 0;
      }, d);
      ASSERT_FALSE(not_l.empty());
      EXPECT_TRUE(tk::Widget(*y, not_l).winfo_ismapped());
      EXPECT_EQ(ucret.winfo_rooty(), ucret_y) << "not ücret kartını aşağı itti";
      EXPECT_EQ(pen.winfo_height(), boy);
      EXPECT_EQ(cubuklar(), once);
      // The monitor starts at y = 0, so its height is also the lowest coordinate the window's
      // bottom edge may reach.
      EXPECT_LE(pen.winfo_rooty() + pen.winfo_height(), h);
      goruntu("soguk_notu_" + ad, d);
      // The next round changes the monitor and the theme, so this dialog is removed first and its
      // closing events are processed.
      pen.destroy();
      olaylari_isle();
    }
}

// The cold mark has two effects, it changes the form and it is written to the catalogue for later
// prescriptions. When the write fails, the form still follows the user's choice, but the note must
// not claim that the change was learned.
TEST_F(AskiDiyaloguTest, SogukIsaretiYazilamazsaOgrenildiDenmez) {
  const std::string d = ac(recete(2));
  // The button list is taken once and kept, so the same widget is pressed both for setting and for
  // removing the mark.
  const auto soguklar = [&] {
    std::vector<std::string> r;
    for (const auto& b : hepsi(d, "Button"))
      if (al(b, "-text") == "❄ Soğuk") r.push_back(b);
    return r;
  }();
  ASSERT_EQ(soguklar.size(), 2u);
  // Öğrenildi notu formun düzenini değiştirmez: ücret kartı yerinde kalır, not görünür.
  const tk::Widget ucret = oge("Button", "❌  Ücret Alınmadı", d);
  y->guncelle();
  const long long ucret_y = ucret.winfo_rooty(), boy = tk::Widget(*y, d).winfo_reqheight();
  y->cagir({soguklar[0], "invoke"});
  const std::string ogrendi =
      "❄  Program bu ilacın soğukta saklandığını öğrendi; sonraki reçetelerde kendiliğinden işaretli gelir.  Barkod, "
      "ürün adı ve soğuk zinciri Ürünler bölümünden güncelleyebilirsiniz.";
  EXPECT_TRUE(etiket_var(d, ogrendi));
  y->guncelle();
  EXPECT_EQ(ucret.winfo_rooty(), ucret_y) << "not ücret kartını aşağı itti";
  EXPECT_EQ(tk::Widget(*y, d).winfo_reqheight(), boy);
  EXPECT_TRUE(oge("Label", ogrendi, d).winfo_ismapped());
  EXPECT_EQ(deger("SELECT soguk_zincir FROM urun_katalogu WHERE barkod='8699000001000'").tam(), 1);
  EXPECT_EQ(al(soguklar[0], "-bg"), ui::T::MAVI);
  // Adet yokken özet boş; adet gelince buzdolabı.
  EXPECT_FALSE(etiket_var(d, "+ BUZDOLABI\nsoğuk zincir poşeti"));
  // The refrigerator summary needs a marked row with a quantity above zero. The mark alone was not
  // enough two lines earlier, and the first "+" belongs to the marked row.
  oge("Button", "+", d).komut("invoke");
  EXPECT_TRUE(etiket_var(d, "+ BUZDOLABI\nsoğuk zincir poşeti"));

  // The trigger makes updates of the catalogue fail while reading it still works, so the second
  // press reaches the write and fails there.
  yazma_hatasi("CREATE TRIGGER soguk_yok BEFORE UPDATE ON urun_katalogu BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  y->cagir({soguklar[0], "invoke"});
  EXPECT_TRUE(etiket_var(d, ogrendi));  // not değişmedi: kaldırma öğrenilmedi
  // The summary is gone although the write failed, so the mark was removed in the form.
  EXPECT_FALSE(etiket_var(d, "+ BUZDOLABI\nsoğuk zincir poşeti"));
  bool gunlukte = false;
  // The failure goes to the log with the barcode, which is how someone can tell later which
  // product kept its old mark.
  for (const auto& s : core::gunluk_son_satirlar()) gunlukte = gunlukte || s.find("8699000001000") != std::string::npos;
  EXPECT_TRUE(gunlukte);
}

// A row without a name looks in the catalogue first and otherwise shows its barcode in red with a
// pencil button for typing a name. The name shown at the end is the one that gets saved.
TEST_F(AskiDiyaloguTest, AdsizIlacKatalogdanYoksaBarkodKirmiziVeYenidenAdlandirilir) {
  auto katalog = std::make_shared<data::KatalogOnbellek>();
  // The cache knows the second barcode and not the first, and it is bound before the dialog opens,
  // so the two rows take different paths.
  katalog->ekle("8699000001001", "KATALOG ADI");
  askilar->katalog_bagla(katalog);
  capture::Recete r = recete(2);
  r.ilaclar[0].ad = "";  // katalogda yok: barkod görünür
  r.ilaclar[1].ad = " ";  // katalogdaki ad
  r.recete_zamani = "2026-03-04 10:15";
  const std::string d = ac(r);
  capture::Recete ikinci = recete(1, "IKINCI");
  ikinci.recete_zamani = "2026-03-04 11:40";
  const std::string d2 = ac(ikinci);  // sonra yakalanan ilk diyaloğun zamanını değiştirmez

  const tk::Widget barkod = oge("Label", "  8699000001000", d);
  ASSERT_TRUE(barkod.gecerli());
  EXPECT_EQ(al(barkod.yol(), "-fg"), "#DC5363");
  EXPECT_TRUE(etiket_var(d, "  KATALOG ADI"));
  std::vector<std::string> kalemler;
  for (const auto& b : hepsi(d, "Button"))
    if (al(b, "-text") == "✏") kalemler.push_back(b);
  // One pencil for two rows: the row that got its name from the catalogue does not offer renaming.
  ASSERT_EQ(kalemler.size(), 1u);
  y->cagir({kalemler[0], "invoke"});
  y->guncelle();
  // Pressing the pencil puts an entry in place of the label and gives it the focus. The entry is
  // reached through the focus because it has no text of its own to search for.
  const std::string alan = y->cagir({"focus"}).metin();
  ASSERT_EQ(y->cagir({"winfo", "class", alan}).metin(), "Entry");
  yapistir(alan, "ELLE YAZILAN AD");
  tus(alan, "<Return>");
  EXPECT_EQ(al(barkod.yol(), "-text"), "  ELLE YAZILAN AD");
  EXPECT_EQ(al(barkod.yol(), "-fg"), ui::T::YAZI);

  yapistir(telefon(d), "5321234567");
  for (const auto& b : hepsi(d, "Button"))
    if (al(b, "-text") == "+") y->cagir({b, "invoke"});
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  kaydet(d).komut("invoke");
  ASSERT_EQ(kayitlar.size(), 1u);
  EXPECT_EQ(kayitlar[0].kalemler[0].ad, "ELLE YAZILAN AD");
  EXPECT_EQ(kayitlar[0].kalemler[1].ad, "KATALOG ADI");
  // The prescription time belongs to the dialog. The second dialog was opened later with 11:40,
  // and the first one must still save its own 10:15.
  EXPECT_EQ(kayitlar[0].recete_zamani, "2026-03-04 10:15");
  EXPECT_FALSE(katalog->katalog()->count("8699000001000"));  // yeniden adlandırma kataloğa yazmaz
  EXPECT_TRUE(tk::Widget(*y, d2).winfo_exists());
}

// A row whose barcode cannot be read blocks saving until a valid one is entered, even when the
// phone, the quantities and the payment are complete. Three cases run together: a named row with a
// damaged barcode, a readable row with an impossible box count, and a nameless row with letters as
// its barcode.
TEST_F(AskiDiyaloguTest, BarkoduOkunamayanSatirDuzeltilmedenKaydettirmez) {
  capture::Recete r = recete(3);
  // Bozuk sayfanın "barkodu": hastanın TC'siyle başlayan uzun metin; ikinci satırın kutusu dev bir sayı.
  r.ilaclar[0].barkod = "10000000146\" readonly=\"\" name=\"f:t18\"><input value=\"8699546090115";
  // 6500 boxes are cut to 99, which then appears as the row's maximum and also as recete_miktari
  // in the saved values.
  r.ilaclar[1].kutu = "6500";
  r.ilaclar[2].ad = "";
  r.ilaclar[2].barkod = "ABC";
  const std::string d = ac(r);
  const tk::Widget ilk = oge("Label", "  PAROL 500 MG — barkodu okunamadı", d);
  ASSERT_TRUE(ilk.gecerli());
  EXPECT_EQ(al(ilk.yol(), "-fg"), "#DC5363");
  EXPECT_TRUE(etiket_var(d, "  barkodu okunamadı"));  // adı da yoksa yalnız bu
  EXPECT_TRUE(etiket_var(d, "  ARVELES 25 MG"));
  EXPECT_TRUE(etiket_var(d, "/ 99 kutu"));  // kutu sınırı küçük sayıya iner
  // The damaged field begins with an identity number, so no label in the dialog may show any part
  // that contains it.
  for (const auto& l : hepsi(d, "Label")) EXPECT_EQ(al(l, "-text").find("10000000146"), std::string::npos) << l;

  yapistir(telefon(d), "5321234567");
  for (const auto& b : hepsi(d, "Button"))
    if (al(b, "-text") == "+") y->cagir({b, "invoke"});
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  y->guncelle();
  // All the other steps are done at this point, so the disabled state can come only from the two
  // unreadable rows, and the button text names that step.
  EXPECT_EQ(al(kaydet(d).yol(), "-state"), "disabled");
  EXPECT_EQ(al(kaydet(d).yol(), "-text"), "②  Barkodu okunamayan ilacı düzeltin");
  kaydet(d).komut("invoke");
  EXPECT_TRUE(kayitlar.empty());

  // Barkod kutuları (telefon ve adetlerden sonra, not kutusundan önce): okutulan barkod satırı düzeltir.
  std::vector<std::string> barkodlar;
  // The barcode boxes are told apart from the phone, quantity and note entries by their width of
  // 15. There are two of them, because the middle row has a readable barcode.
  for (const auto& e : hepsi(d, "Entry"))
    if (al(e, "-width") == "15") barkodlar.push_back(e);
  ASSERT_EQ(barkodlar.size(), 2u);
  yapistir(barkodlar[0], "8699546090115");
  // Each row is judged by itself. The first one recovers its plain name at once, while the button
  // stays disabled because the third is still unreadable.
  yapistir(barkodlar[1], "123");  // barkod değil: satır okunamadı kalır
  y->guncelle();
  EXPECT_TRUE(etiket_var(d, "  PAROL 500 MG"));
  EXPECT_EQ(al(kaydet(d).yol(), "-state"), "disabled");
  yapistir(barkodlar[1], "86995460901");  // 11 hane: yine barkod değil
  y->guncelle();
  EXPECT_EQ(al(kaydet(d).yol(), "-state"), "disabled");
  // 3 and 11 digits were refused; the 13 digits of the first row and the 14 given here are
  // accepted.
  yapistir(barkodlar[1], "86995460901220");
  y->guncelle();
  ASSERT_EQ(al(kaydet(d).yol(), "-state"), "normal");
  kaydet(d).komut("invoke");
  ASSERT_EQ(kayitlar.size(), 1u);
  const auto& k = kayitlar[0].kalemler;
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0].barkod, "8699546090115");
  EXPECT_EQ(k[0].ad, "PAROL 500 MG");
  EXPECT_EQ(k[1].recete_miktari, 99);
  EXPECT_EQ(k[2].barkod, "86995460901220");
  EXPECT_EQ(k[2].ad, "86995460901220");  // adı yok: kaydetme adımı ürün penceresini açar
}

// Üç kip iki temada: kipin şeridi yalnız kendi kipinde görünür, hiçbir parça öteki temanın zemin ya
// da panel renginde kalmaz (tema değişince kurulan pencere eski renkte açılmasın); görüntüler göz için.
TEST_F(AskiDiyaloguTest, GoruntulerKipVeTemaBasina) {
  // GUN1 has an open bag and TES1 a delivered one, while YENI has no record, so the prescription
  // number alone decides which of the three modes opens.
  const auto id = poset({"GUN1", "7", std::nullopt, "askida"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL 500 MG', 2)", {id});
  const auto t = poset({"TES1", std::nullopt, std::nullopt, "teslim"});
  calistir("UPDATE askiler SET teslim_zamani='2026-01-05 16:20' WHERE id=?", {t});
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz', '12345678901', '05321112233')");
  const std::string guncelleme = "🔄  GÜNCELLEME MODU", yeniden = "⚠  TESLİM EDİLMİŞ REÇETE";
  struct Kip {
    const char* rno;
    const char* ad;
    int ilac;
    std::string serit;  // boşsa şerit yok
  };
  const std::vector<Kip> kipler = {{"YENI", "yeni", 3, ""}, {"GUN1", "guncelleme", 3, guncelleme},
                                   {"TES1", "yeniden", 10, yeniden}};
  // Returns the banners the user can really see, cut down to their fixed beginning so that they
  // compare equal to Kip::serit. The lengths are in bytes on both sides, which works because the
  // text starts with exactly the same UTF-8 sequence.
  auto seritler = [&](const std::string& d) {
    std::vector<std::string> r;
    for (const auto& l : hepsi(d, "Label")) {
      const std::string m = al(l, "-text");
      if ((m.rfind(guncelleme, 0) == 0 || m.rfind(yeniden, 0) == 0) && y->cagir({"winfo", "viewable", l}).mantiksal())
        r.push_back(m.substr(0, m.rfind(guncelleme, 0) == 0 ? guncelleme.size() : yeniden.size()));
    }
    return r;
  };
  for (const auto& [tema, oteki] : {std::pair<const char*, const char*>{"acik", "koyu"}, {"koyu", "acik"}}) {
    // The other theme is applied for a moment just to read its colours. They are copied into the
    // set before the tested theme replaces them in ui::T, otherwise both sides of the check would
    // hold the same colours.
    ui::tema_uygula(oteki);
    const std::set<std::string> yabanci = {ui::T::ZEMIN, ui::T::PANEL};
    ui::tema_uygula(tema);
    for (const auto& k : kipler) {
      SCOPED_TRACE(std::string(k.ad) + " " + tema);
      iletiler.kutular.clear();
      const std::string d = ac(recete(k.ilac, k.rno));
      ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", d}).mantiksal(); }));
      EXPECT_EQ(seritler(d), k.serit.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.serit});
      EXPECT_EQ(al(d, "-background"), ui::T::ZEMIN);
      // Gathers each widget still in the other theme's colours together with its path, so a
      // failure lists the widgets concerned and not just their number.
      std::vector<std::string> eski;
      for (const char* sinif : {"Frame", "Label", "Canvas", "Entry", "Text"})
        for (const auto& w : hepsi(d, sinif))
          if (yabanci.count(al(w, "-background"))) eski.push_back(w + " " + al(w, "-background"));
      EXPECT_EQ(eski, std::vector<std::string>{});
      goruntu(std::string("aski_diyalogu_") + k.ad + "_" + tema, d);
      y->cagir({"destroy", d});
    }
  }
  // The colours in ui::T are shared by the whole program, so the light theme is put back for the
  // tests that run afterwards.
  ui::tema_uygula("acik");
}

// Gerçek kaydetme adımı; rehber, çıktı ve balon kancaları kaydeden sahteler, WhatsApp sahte xdg-open.
class AskiKaydetmeTest : public AskiDiyaloguTest {
 protected:
  // One call to the print hook. An empty soguk belongs to a bag without cold items and a single
  // printout. With cold items there are two calls for the same id, first false and then true.
  struct Baski {
    std::string ust;
    std::int64_t id;
    std::optional<bool> soguk;
    bool operator==(const Baski&) const = default;
  };
  // Runs the base set-up first and then replaces its Askilar with one that has no recording hook.
  // Saving therefore goes through the real step and into the database, and kayitlar stays empty in
  // these tests.
  void SetUp() override {
    AskiDiyaloguTest::SetUp();
    if (!y) return;
    askilar = std::make_unique<Askilar>(*y, *h, bildirimler);
    KaydetmeBaglari b;
    b.rehbere_isle = [this](const std::string& hasta, const std::string& tc, const std::string& tel) {
      // The flag is read at the time of the call, so a test can switch the failure on after the
      // set-up. A failing call throws before it records anything.
      if (rehber_hatasi) throw std::runtime_error("rehber kilitli");
      rehber.push_back(hasta + "|" + tc + "|" + tel);
    };
    b.yazdir = [this](const std::string& ust, std::int64_t id, std::optional<bool> soguk) {
      if (baski_hatasi) throw std::runtime_error("fiş okunamadı");
      baskilar.push_back({ust, id, soguk});
    };
    b.alindi_balonu = [this](const std::string& hasta, const std::optional<capture::Recete>& r, const std::string& yer,
                             const std::string& soguk_yer) {
      // The four parts are joined with bars so that one string comparison covers them; "-" stands
      // for a missing prescription.
      balonlar.push_back(hasta + "|" + (r ? r->recete_no : "-") + "|" + yer + "|" + soguk_yer);
    };
    askilar->kaydetme_bagla(std::move(b));
  }
  void rehbere_ekle() {
    calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz', '12345678901', '5321112233')");
  }
  std::int64_t sayi(data::Sql sql, const data::Degerler& p = {}) { return deger(sql, p).tam(); }
  bool acik(const std::string& d) { return tk::Widget(*y, d).winfo_exists(); }
  // Başlığı verilen üst düzey pencere, ağacın her derinliğinde (diyaloğun çocuk pencereleri).
  std::string pencere(const std::string& baslik) {
    for (const auto& w : hepsi(".", "Toplevel"))
      if (y->cagir({"wm", "title", w}).metin() == baslik) return w;
    return "";
  }

  std::vector<std::string> rehber, balonlar;
  std::vector<Baski> baskilar;
  bool rehber_hatasi = false, baski_hatasi = false;
};

// Goes through the whole save once: bag, items, printout, directory, message and balloon, with a
// single medicine chosen out of two.
TEST_F(AskiKaydetmeTest, EnterZinciriylePosetKalemleriDisiCiktisiVeMesajiylaKaydedilir) {
  rehbere_ekle();
  const std::string d = ac(recete(2));
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  const auto a = adetler(d);
  // Son adet girişinde Enter yalnızca kaydet düğmesine götürür; ikinci Enter kaydeder.
  tus(a[1], "<Return>");
  EXPECT_EQ(y->cagir({"focus"}).metin(), kaydet(d).yol());
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 0);
  goruntu("aski_kaydet_oncesi", d);
  tus(kaydet(d).yol(), "<Return>");
  EXPECT_FALSE(acik(d));
  ASSERT_EQ(sayi("SELECT count(*) FROM askiler"), 1);
  const std::int64_t id = sayi("SELECT id FROM askiler");
  // In SQL, joining with NULL gives NULL, so this one comparison also fails if one of the columns
  // was left empty. The place is 1 because no other bag is hanging yet.
  EXPECT_EQ(deger("SELECT recete_no || '|' || durum || '|' || aski_yeri || '|' || telefon || '|' || ucret_alindi || "
                  "'|' || recete_zamani FROM askiler")
                .metin(),
            "2R4KX9|askida|1|5321112233|1|2026-03-04 10:15");
  // The medicine left at 0 is stored as well, so there are two rows with a total quantity of 1. A
  // later update can then still show the whole prescription.
  EXPECT_EQ(sayi("SELECT count(*) FROM aski_kalemler WHERE aski_id=?", {id}), 2);
  EXPECT_EQ(sayi("SELECT sum(miktar) FROM aski_kalemler WHERE aski_id=?", {id}), 1);
  // The dialog is closed before printing, so the main window is the parent of the printout.
  EXPECT_EQ(baskilar, (std::vector<Baski>{{".", id, std::nullopt}}));
  EXPECT_EQ(rehber, (std::vector<std::string>{"Ayşe Yılmaz|12345678901|5321112233"}));
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1 && balonlar.size() == 1; }));
  const std::string link = acilanlar()[0];
  // The ten digits are given the country prefix 90, and the greeting follows percent-encoded. Just
  // the beginning is compared, as the rest depends on the medicine list checked below.
  EXPECT_EQ(link.rfind("whatsapp://send?phone=905321112233&text=Merhaba%20Ay%C5%9Fe%20Y%C4%B1lmaz%2C%0A%0AEksik%20", 0),
            0u)
      << link;
  EXPECT_NE(link.find("PAROL"), std::string::npos);
  EXPECT_EQ(link.find("ARVELES"), std::string::npos);  // adedi 0 olan mesajda yok
  EXPECT_EQ(balonlar[0], "Ayşe Yılmaz|2R4KX9|1|");
  EXPECT_EQ(bildirimler.benzerlik, (std::vector<std::int64_t>{id}));
  EXPECT_TRUE(iletiler.kutular.empty());
}

// Uygulamanın göstergesi; bekleme sürerken kullanıcının gördüğünü okur: satır kendi penceresinde
// ve ekranda görünür, pencere meşgul, imleç kum saati. İlk görüldüğünde gorulunce bir kez çalışır.
struct GozlenenBekleme : data::KilitGozcusu {
  // Puts itself in the place of the program's lock watcher and passes each call on to the real
  // indicator, so the test sees the same display as the user. The destructor takes it out again,
  // because a watcher left behind would point to a destroyed object.
  explicit GozlenenBekleme(tk::Yorumlayici& y) : y(y), ic(y) { data::kilit_gozcusu_kur(this); }
  ~GozlenenBekleme() override { data::kilit_gozcusu_kur(nullptr); }
  void basladi() override { ic.basladi(); }
  void bitti() override { ic.bitti(); }
  void bekleniyor() override {
    ic.bekleniyor();
    const std::string& w = ic.satir();
    // Early in a wait the line has no path yet or is not on screen. There is nothing to measure
    // then, and a later call checks again.
    if (w.empty() || !y.cagir({"winfo", "viewable", w}).tamsayi()) return;
    auto n = [&](const char* ne, const std::string& p) { return y.cagir({"winfo", ne, p}).tamsayi(); };
    const std::string ust = y.cagir({"winfo", "toplevel", w}).metin();
    // The line's four edges are compared with those of its own window here and with the screen
    // below, since a line placed outside either would exist without being readable.
    const bool icinde = n("rootx", w) >= n("rootx", ust) && n("rooty", w) >= n("rooty", ust) &&
                        n("rootx", w) + n("width", w) <= n("rootx", ust) + n("width", ust) &&
                        n("rooty", w) + n("height", w) <= n("rooty", ust) + n("height", ust);
    const bool ekranda = n("rootx", w) >= 0 && n("rooty", w) >= 0 &&
                         n("rootx", w) + n("width", w) <= n("screenwidth", w) &&
                         n("rooty", w) + n("height", w) <= n("screenheight", w);
    const bool mesgul = y.cagir({"tk", "busy", "status", ust}).tamsayi() &&
                        y.cagir({"tk", "busy", "cget", ust, "-cursor"}).metin() == "watch";
    // Text, position and busy state must hold in the same call. If they were remembered
    // separately, a line that showed them at different moments would pass.
    if (y.cagir({w, "cget", "-text"}).metin() == ui::KILIT_BEKLEME_SATIRI && icinde && ekranda && mesgul) {
      goruldu_ust = ust;
      // std::exchange empties the member before the callback runs, so a further call during the
      // same wait cannot start it a second time.
      if (auto f = std::exchange(gorulunce, nullptr)) f();
    }
  }
  tk::Yorumlayici& y;
  ui::KilitBeklemeGostergesi ic;
  std::function<void()> gorulunce;
  std::string goruldu_ust;
};

// Another process holds the database lock during two saves. In the first the lock is kept until
// the time limit, so nothing is stored and the form stays; in the second it is released during the
// wait and the save goes through.
TEST_F(AskiKaydetmeTest, BaskaTerminalKilidiTutarkenBeklemeGorunurSureDolarsaYazilmazBirakilincaBirKezYazilir) {
  rehbere_ekle();
  const std::string d = ac(recete(2));
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  GozlenenBekleme g(*y);
  morvadelin::test::IkinciTerminal oteki(db());
  // The exclusive transaction stays open with an uncommitted change, so writes from this side have
  // to wait until COMMIT is sent.
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;\nUPDATE hastalar SET telefon2='5330000000';", "kilitli"));
  // The end of a wait has three signs: the indicator gives no path, the label is gone from the
  // dialog, and the window is no longer busy. If the last one failed, the form would stay open but
  // take no clicks.
  auto bekleme_bitti = [&] {
    return g.ic.satir().empty() && !tk::Widget(*y, d + ".kilit_bekleme").winfo_exists() &&
           !y->cagir({"tk", "busy", "status", d}).tamsayi();
  };

  // Kilit bırakılmazsa kayıt süresi dolunca kayıt yapılmadığı söylenir; form açık kalır.
  tus(kaydet(d).yol(), "<Return>");
  EXPECT_EQ(g.goruldu_ust, d);
  EXPECT_TRUE(bekleme_bitti());
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Hata");
  EXPECT_NE(iletiler.kutular[0].metin.find("meşgul"), std::string::npos) << iletiler.kutular[0].metin;
  EXPECT_TRUE(acik(d));

  // Yeniden kaydet: satır görülünce öteki terminal bırakır; poşet bir kez yazılır, satır gider.
  g.goruldu_ust.clear();
  // The release is tied to the moment the line is seen, so the lock is certain to be still held
  // when the wait starts and no fixed delay is needed.
  g.gorulunce = [&] { EXPECT_TRUE(oteki.calistir("COMMIT;", "birakti")); };
  tus(kaydet(d).yol(), "<Return>");
  EXPECT_EQ(g.goruldu_ust, d);
  // An empty callback shows that it ran. Without this check the save could have succeeded without
  // the waiting line ever having been visible.
  EXPECT_FALSE(g.gorulunce);
  EXPECT_FALSE(acik(d));
  EXPECT_EQ(iletiler.kutular.size(), 1u);
  // Süresi dolan kayıt hiçbir şey bırakmadı: poşet tek.
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 1);
  EXPECT_EQ(sayi("SELECT count(*) FROM aski_kalemler"), 2);
  EXPECT_EQ(deger("SELECT telefon2 FROM hastalar").metin(), "5330000000");
  EXPECT_TRUE(g.ic.satir().empty());
}

// Updating a bag that already has items asks first whether the bags are being put together. The
// catalogue marks PAROL as cold, so the same save also has to assign a place in the refrigerator.
TEST_F(AskiKaydetmeTest, GuncellemeOnayiSogukKalemBuzdolabinaVeIkiCikti) {
  rehbere_ekle();
  const auto id = poset({"2R4KX9", "12", std::nullopt, "askida", "Ayşe Yılmaz", "12345678901"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL 500 MG', 1)", {id});
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('8699000001000', 'PAROL 500 MG', 1)");
  const std::string d = ac(recete(2));
  ASSERT_TRUE(bekle([&] { return !iletiler.kutular.empty(); }));  // "Mevcut Askı"
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  // "Hayır": hiçbir şey yazılmaz, form açık kalır.
  iletiler.cevaplar = {"no"};
  kaydet(d).komut("invoke");
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1].baslik, "Poşetleri Birleştirin");
  EXPECT_EQ(iletiler.kutular[1].ust, d);
  EXPECT_NE(iletiler.kutular[1].metin.find("   • PAROL 500 MG × 1"), std::string::npos);
  EXPECT_TRUE(acik(d));
  // The bag was created without a koyma_zamani. It is still NULL after "no", which shows that the
  // record was not touched.
  EXPECT_TRUE(deger("SELECT koyma_zamani FROM askiler WHERE id=?", {id}).bos());
  EXPECT_TRUE(baskilar.empty());
  iletiler.cevaplar = {"yes"};
  kaydet(d).komut("invoke");
  EXPECT_FALSE(acik(d));
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 1);
  // The shelf place 12 stays as it was, and the cold part gets its own place beside it in the same
  // record.
  EXPECT_EQ(deger("SELECT aski_yeri || '|' || aski_yeri_soguk FROM askiler WHERE id=?", {id}).metin(), "12|Buzdolabı");
  EXPECT_EQ(baskilar, (std::vector<Baski>{{".", id, false}, {".", id, true}}));
  ASSERT_TRUE(bekle([&] { return balonlar.size() == 1; }));
  EXPECT_EQ(balonlar[0], "Ayşe Yılmaz|2R4KX9|12|Buzdolabı");
}

// Two rows have no name and are unknown to the catalogue. Each stops the save before the bag is
// written and opens the product window, and storing a product starts the save again by itself, up
// to the next unknown row.
TEST_F(AskiKaydetmeTest, KatalogdaOlmayanHerUrunIcinPencereVeAdiylaYenidenKayit) {
  rehbere_ekle();
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('8699000009999', 'ESKİ AD', 1)");
  capture::Recete r = recete(3);
  r.ilaclar[0].ad = "";
  r.ilaclar[2].ad = "";
  const std::string d = ac(r);
  for (const auto& b : hepsi(d, "Button"))
    if (al(b, "-text") == "+") y->cagir({b, "invoke"});
  oge("Button", "❌  Ücret Alınmadı", d).komut("invoke");
  kaydet(d).komut("invoke");
  std::string uyari = pencere("⚠  Ürün Katalogda Yok");
  ASSERT_FALSE(uyari.empty());
  EXPECT_TRUE(etiket_var(uyari, "Barkod: 8699000001000"));
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 0);
  // uyari is captured by reference, so the helper also works on the second warning window after
  // the variable has been given its path.
  auto mini_ac = [&] {
    oge("Button", "📦  Yeni Ürün Ekle", uyari).komut("invoke");
    const std::string m = pencere("Yeni Ürün Ekle");
    EXPECT_FALSE(m.empty());
    return m;
  };
  goruntu("urun_katalogda_yok", uyari);
  std::string mini = mini_ac();
  goruntu("yeni_urun_ekle", mini);
  auto girisler = hepsi(mini, "Entry");
  ASSERT_EQ(girisler.size(), 2u);
  EXPECT_EQ(metin(girisler[0]), "8699000001000");
  // Boşluktan ibaret ad reddedilir, pencere açık kalır.
  yapistir(girisler[1], "   ");
  oge("Button", "💾  Kaydet", mini).komut("invoke");
  ASSERT_FALSE(iletiler.kutular.empty());
  EXPECT_EQ(iletiler.kutular.back(), (ui::IletiKutusu{"Eksik", "Barkod ve ürün adı zorunludur.", "warning", "ok", mini}));
  EXPECT_TRUE(acik(mini));
  // Rakam olmayan barkod kataloğa yazılmaz: ortak katalog her terminalde görünür.
  yapistir(girisler[1], "PAROL YENİ");
  // Covers a blank, leading letters, full-width digits and a trailing letter. Digits in the
  // Unicode sense are not enough, the barcode has to consist of ASCII 0 to 9.
  for (const char* bozuk : {"8699 000001000", "TC 10000000146", "８６９９０００００１０００", "869900000100x"}) {
    yapistir(girisler[0], bozuk);
    oge("Button", "💾  Kaydet", mini).komut("invoke");
    ASSERT_FALSE(iletiler.kutular.empty()) << bozuk;
    EXPECT_EQ(iletiler.kutular.back().baslik, "Barkod Geçersiz") << bozuk;
    EXPECT_EQ(iletiler.kutular.back().ust, mini);
    EXPECT_TRUE(acik(mini)) << bozuk;
  }
  EXPECT_EQ(sayi("SELECT count(*) FROM urun_katalogu WHERE barkod GLOB '*[^0-9]*'"), 0);
  yapistir(girisler[0], "8699000001000");
  oge("Button", "💾  Kaydet", mini).komut("invoke");
  EXPECT_FALSE(acik(mini));
  // A product added here starts without the cold mark, which the 0 after the bar shows.
  EXPECT_EQ(deger("SELECT urun_adi || '|' || soguk_zincir FROM urun_katalogu WHERE barkod='8699000001000'").metin(),
            "PAROL YENİ|0");
  EXPECT_TRUE(etiket_var(d, "  PAROL YENİ"));
  // Kayıt kendiliğinden yeniden çalıştı ve ikinci adsız satır için pencereyi yeniden açtı.
  uyari = pencere("⚠  Ürün Katalogda Yok");
  ASSERT_FALSE(uyari.empty());
  EXPECT_TRUE(etiket_var(uyari, "Barkod: 8699000001002"));
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 0);

  // Barkodu katalogda başka adla duran ürüne çevirmek önce sorulur; "hayır" hiçbir şey yazmaz.
  mini = mini_ac();
  girisler = hepsi(mini, "Entry");
  // The barcode is changed to one that the catalogue holds under another name, so saving would
  // rename an existing product that other prescriptions use too.
  yapistir(girisler[0], "8699000009999");
  yapistir(girisler[1], "AUGMENTIN");
  iletiler.cevaplar = {"no"};
  oge("Button", "💾  Kaydet", mini).komut("invoke");
  EXPECT_EQ(iletiler.kutular.back().baslik, "Ürün Katalogda Var");
  EXPECT_EQ(iletiler.kutular.back().ust, mini);
  EXPECT_TRUE(acik(mini));
  EXPECT_EQ(deger("SELECT urun_adi FROM urun_katalogu WHERE barkod='8699000009999'").metin(), "ESKİ AD");
  // "Evet": adı değişir, soğuk zincir işareti kalır; satır yeni adı alır, barkodu değişmez.
  iletiler.cevaplar = {"yes"};
  oge("Button", "💾  Kaydet", mini).komut("invoke");
  EXPECT_FALSE(acik(mini));
  EXPECT_TRUE(pencere("⚠  Ürün Katalogda Yok").empty());
  EXPECT_EQ(deger("SELECT urun_adi || '|' || soguk_zincir FROM urun_katalogu WHERE barkod='8699000009999'").metin(),
            "AUGMENTIN|1");
  EXPECT_FALSE(acik(d));
  const std::int64_t id = sayi("SELECT id FROM askiler");
  // The third row takes the name typed in the window but keeps its own barcode ending in 1002,
  // although the product was stored under the one ending in 9999.
  EXPECT_EQ(deger("SELECT group_concat(ilac_adi || '=' || barkod, ',') FROM aski_kalemler WHERE aski_id=?", {id})
                .metin(),
            "PAROL YENİ=8699000001000,ARVELES 25 MG=8699000001001,AUGMENTIN=8699000001002");
  EXPECT_EQ(sayi("SELECT count(*) FROM urun_katalogu WHERE barkod='8699000001002'"), 0);
}

// Both windows are closed with İptal, and each closes just itself. The row still shows its
// barcode, so the user can go on from the form.
TEST_F(AskiKaydetmeTest, UrunPenceresindeIptalFormuKaydetmedenBirakir) {
  rehbere_ekle();
  capture::Recete r = recete(1);
  r.ilaclar[0].ad = "";
  const std::string d = ac(r);
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  kaydet(d).komut("invoke");
  const std::string uyari = pencere("⚠  Ürün Katalogda Yok");
  ASSERT_FALSE(uyari.empty());
  oge("Button", "📦  Yeni Ürün Ekle", uyari).komut("invoke");
  const std::string mini = pencere("Yeni Ürün Ekle");
  oge("Button", "İptal", mini).komut("invoke");
  EXPECT_FALSE(acik(mini));
  EXPECT_TRUE(acik(uyari));
  oge("Button", "İptal", uyari).komut("invoke");
  EXPECT_FALSE(acik(uyari));
  EXPECT_TRUE(acik(d));
  EXPECT_TRUE(etiket_var(d, "  8699000001000"));
  // Counts cannot be negative, so a sum of 0 means that both tables are empty.
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler") + sayi("SELECT count(*) FROM urun_katalogu"), 0);
}

// The form was filled from an open bag which is then delivered from elsewhere. The save compares
// the stored state with the mode the form was opened in, and stops when they no longer agree.
TEST_F(AskiKaydetmeTest, DoldurulduktanSonraTeslimEdilenPosetSessizceYenidenAskiyaAlinmaz) {
  rehbere_ekle();
  const auto id = poset({"2R4KX9", "12", std::nullopt, "askida", "Ayşe Yılmaz", "12345678901"});
  const std::string d = ac(recete(2));
  ASSERT_TRUE(bekle([&] { return !iletiler.kutular.empty(); }));
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  // Written straight to the database, so the open dialog hears nothing of it, just as with a
  // change made at another terminal.
  calistir("UPDATE askiler SET durum='teslim', teslim_zamani='2026-03-04 10:58' WHERE id=?", {id});
  iletiler.cevaplar = {"yes"};
  kaydet(d).komut("invoke");
  // The "yes" prepared above does not carry the save through. The last box reports the change, the
  // bag stays delivered and no item rows are written.
  ASSERT_EQ(iletiler.kutular.size(), 3u);
  EXPECT_EQ(iletiler.kutular[2].baslik, "Askı Değişti");
  EXPECT_EQ(iletiler.kutular[2].ust, d);
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {id}).metin(), "teslim");
  EXPECT_EQ(sayi("SELECT count(*) FROM aski_kalemler"), 0);
  EXPECT_TRUE(acik(d));
  // Form yeni kipiyle yeniden doldu: bilerek yeniden askıya alınır.
  EXPECT_TRUE(bekle([&] { return etiket_var(d, "⚠  TESLİM EDİLMİŞ REÇETE — devam ederseniz o askı YENİDEN ASKIYA "
                                                 "alınacak.\nAdetler eski kayıttan dolduruldu; düzenleyebilirsiniz."); }));
  EXPECT_TRUE(baskilar.empty());
}

// Once the bag is stored, the remaining steps are independent of each other. A failure in one is
// reported with the words that the bag was saved, so that the user does not enter it a second
// time.
TEST_F(AskiKaydetmeTest, KayittanSonraBasarisizAdimOtekileriDurdurmazVeSoylenir) {
  rehbere_ekle();
  rehber_hatasi = baski_hatasi = true;
  const std::string d = ac(recete(1));
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  kaydet(d).komut("invoke");
  EXPECT_FALSE(acik(d));
  const std::int64_t id = sayi("SELECT id FROM askiler");
  EXPECT_EQ(deger("SELECT aski_yeri FROM askiler WHERE id=?", {id}).metin(), "1");
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Hata");
  EXPECT_EQ(iletiler.kutular[0].metin, "Poşet kaydedildi, ancak rehber güncellenemedi:\n\nrehber kilitli");
  // The directory step runs while the dialog is still open, so its box belongs to the dialog.
  EXPECT_EQ(iletiler.kutular[0].ust, d);
  // Diyalog kapandıktan sonraki kutu ana pencerenin üstünde.
  EXPECT_EQ(iletiler.kutular[1].metin, "Poşet kaydedildi, ancak çıktısı hazırlanamadı:\n\nfiş okunamadı");
  EXPECT_EQ(iletiler.kutular[1].ust, ".");
  // The message and the balloon come after both failures and must still happen.
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1 && balonlar.size() == 1; }));
}

TEST_F(AskiKaydetmeTest, KontrollerYazmadanDururTelefonSorusuKabuldeOlduguGibiSaklanir) {
  // Adım kontrolleri düğmeden önce de korur (ürün penceresi adımı yeniden çalıştırır): anlık
  // görüntüyle doğrudan.
  AskiKaydetme k(*y, *h, bildirimler);
  int telefon_istendi = 0;
  std::vector<std::int64_t> kaydedilen;
  // Builds a request that passes the checks and lets the caller change one thing in it, so the box
  // that appears can be traced to that change. Payment 0 is a valid choice here, "not collected".
  auto istek = [&](auto degistir) {
    KaydetIstegi i;
    FormDegerleri& f = i.degerler;
    f.hasta = "Ayşe";
    f.telefon = "5321234567";
    f.ucret = 0;
    f.yer = "—";
    f.kalemler = {{"B1", "PAROL", 1, 1, false}};
    i.ust = ".";
    i.telefon_iste = [&] { ++telefon_istendi; };
    i.kaydedildi = [&](std::int64_t id, const std::string&) { kaydedilen.push_back(id); };
    degistir(f);
    return i;
  };
  struct Ornek {
    const char* ad;
    std::function<void(FormDegerleri&)> degistir;
    const char* cevap;
    ui::IletiKutusu kutu;
  } ornekler[] = {
      {"boş poşet", [](FormDegerleri& f) { f.kalemler[0].miktar = 0; }, "", {"Boş Poşet", "En az 1 ilaç seçilmelidir.", "warning", "ok", "."}},
      {"ücret seçilmedi", [](FormDegerleri& f) { f.ucret = -1; }, "",
       {"Ücret Seçilmedi", "Ücretin alınıp alınmadığını işaretleyin.\n\nBu bilgi fişe basılıyor ve teslimde hatırlatılıyor.",
        "warning", "ok", "."}},
      {"boş telefon", [](FormDegerleri& f) { f.telefon = ""; }, "",
       {"Telefon Numarası Gerekli",
        "Ayşe için WhatsApp numarası girilmeden poşet koyulamaz.\n\nLütfen telefon numarasını girin.", "warning", "ok", "."}},
      {"cep değil, hayır", [](FormDegerleri& f) { f.telefon = "0212 555"; }, "no",
       {"Telefon",
        "Telefon numarası 10 haneli bir cep numarası değil (8 hane).\n\nWhatsApp mesajı bu numaraya gidecek. Yine de "
        "devam edilsin mi?",
        "question", "yesno", "."}},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    iletiler.kutular.clear();
    if (*o.cevap) iletiler.cevaplar = {o.cevap};
    k.calistir(istek(o.degistir));
    ASSERT_EQ(iletiler.kutular.size(), 1u);
    // Compares the whole box, with title, text, icon, buttons and parent, so a warning turned into
    // a question would be noticed.
    EXPECT_EQ(iletiler.kutular[0], o.kutu);
    EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 0);
  }
  // Of the four cases, the empty phone alone sends the user back to the phone field. Answering
  // "no" to the doubtful number does not call telefon_iste.
  EXPECT_EQ(telefon_istendi, 1);
  // Uzaktan reçete seçili satırsız geçer; "evet" denen numara yazıldığı gibi saklanır ve aranır.
  iletiler.kutular.clear();
  iletiler.cevaplar = {"yes"};
  k.calistir(istek([](FormDegerleri& f) {
    f.telefon = "0212 555";
    // For a remote prescription the empty bag check does not apply, so a quantity of 0 passes here
    // although the same value was refused above.
    f.uzaktan = true;
    f.kalemler[0].miktar = 0;
  }));
  ASSERT_EQ(kaydedilen.size(), 1u);
  EXPECT_EQ(deger("SELECT telefon || '|' || uzaktan_recete FROM askiler WHERE id=?", {kaydedilen[0]}).metin(),
            "0212 555|1");
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  // The stored text keeps its zero and its blank, while the link uses cleaned digits: "0212 555"
  // loses both, becomes 212555 and then 90212555 with the country prefix.
  EXPECT_EQ(acilanlar()[0].rfind("whatsapp://send?phone=90212555&text=Merhaba%20Ay%C5%9Fe%2C%0A%0A%C4%B0la%C3%A7lar%C4%B1n%C4%B1z%20haz%C4%B1r", 0), 0u)
      << acilanlar()[0];
}

// Enter leads to the first step still missing, in the order phone, quantity, payment, save. The
// test fills the steps one by one and checks where the focus goes.
TEST_F(AskiKaydetmeTest, EnterZinciriEksikAdimaGiderDevreDisiDugmeKaydetmez) {
  const std::string d = ac(recete(3));
  const auto a = adetler(d);
  const std::string t = telefon(d);
  const tk::Widget alindi = oge("Button", "✅  Ücret Alındı", d);
  auto odak = [&] { return y->cagir({"focus"}).metin(); };
  // Telefon eksik: son adetten telefona döner.
  tus(a[2], "<Return>");
  EXPECT_EQ(odak(), t);
  yapistir(t, "5321234567");
  // Hiç adet yok: son girişte odak yerinde kalır; telefondan ilk adet girişine gider.
  tus(a[2], "<Return>");
  EXPECT_EQ(odak(), a[2]);
  tus(t, "<Return>");
  EXPECT_EQ(odak(), a[0]);
  // Devre dışı kaydet düğmesi Enter'ı yok sayar.
  tus(kaydet(d).yol(), "<Return>");
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 0);
  EXPECT_TRUE(iletiler.kutular.empty());
  // Ücret eksik: ücret düğmesine.
  yapistir(a[1], "1");
  tus(a[2], "<Return>");
  EXPECT_EQ(odak(), alindi.yol());
  // Uzaktan reçetede adet girişleri kapalı: ortadaki Enter sonrakine geçmez, ücrete gider.
  y->cagir({oge("Checkbutton", "  Tümünü Seç — Hepsi hazır", d).yol(), "invoke"});
  tus(a[0], "<Return>");
  EXPECT_EQ(odak(), alindi.yol());
  // Enter on the payment button marks it and moves the focus to the save button, but does not
  // save. That needs one more key press.
  tus(alindi.yol(), "<Return>");
  EXPECT_EQ(odak(), kaydet(d).yol());
  EXPECT_EQ(sayi("SELECT count(*) FROM askiler"), 0);
}

TEST_F(AskiKaydetmeTest, SoruAcikkenFormDegisseDeKaydedilenSorudakidir) {
  // Soru açıkken olay döngüsü döner: form (yeniden doldurma, kullanıcının başka diyaloğu) değişebilir.
  // Kaydedilen, sorunun sorulduğu andaki görüntüdür.
  struct Degistiren : ui::IletiHizmeti {
    // Runs while the box counts as open, in place of the user or a refill changing the form. The
    // answer "yes" is returned after the change, so the save continues with a form that no longer
    // matches the question.
    std::function<void()> sirasinda;
    std::vector<ui::IletiKutusu> kutular;
    std::string goster(const ui::IletiKutusu& k) override {
      kutular.push_back(k);
      // Notices with another icon pass without touching the form, so the change happens at the
      // confirmation question.
      if (k.simge == "question" && sirasinda) sirasinda();
      return "yes";
    }
  } soran;
  // Shares the fixture's services except for the message service. The declaration order matters: a
  // is destroyed before h2 and soran, both of which it uses.
  ui::Hizmetler h2{oturum, sayfalar, *zamanlama, soran, ayarlar, program};
  Askilar a(*y, h2, bildirimler);
  rehbere_ekle();
  const auto id = poset({"2R4KX9", "12", std::nullopt, "askida", "Ayşe Yılmaz", "12345678901"});
  // The helper ac opens dialogs through the fixture's askilar, so the search for the new window is
  // repeated here for the local object.
  const auto once = pencereler();
  a.aski_poset_koy(recete(2));
  std::string d;
  for (const auto& p : pencereler())
    if (std::find(once.begin(), once.end(), p) == once.end()) d = p;
  ASSERT_TRUE(bekle([&] { return kaydet(d).gecerli() && oge("Button", "✅  Ücret Alındı", d).gecerli(); }));
  oge("Button", "+", d).komut("invoke");
  oge("Button", "✅  Ücret Alındı", d).komut("invoke");
  // Set after the form has been filled in, so the values before the question are known: the
  // directory's phone, one box and a collected payment. The callback changes all three.
  soran.sirasinda = [&] {
    yapistir(telefon(d), "5559998877");
    for (const auto& b : hepsi(d, "Button"))
      if (al(b, "-text") == "+") y->cagir({b, "invoke"});
    y->cagir({oge("Button", "❌  Ücret Alınmadı", d).yol(), "invoke"});
  };
  kaydet(d).komut("invoke");
  ASSERT_FALSE(soran.kutular.empty());
  EXPECT_EQ(soran.kutular.back().baslik, "Poşetleri Birleştirin");
  EXPECT_EQ(deger("SELECT telefon || '|' || ucret_alindi FROM askiler WHERE id=?", {id}).metin(), "5321112233|1");
  // The first "+" gave one box of PAROL. The presses during the question raise the form to 2 and
  // 1, so a total of 3 here would mean that the changed form was saved instead of the snapshot.
  EXPECT_EQ(sayi("SELECT sum(miktar) FROM aski_kalemler WHERE aski_id=?", {id}), 1);
}

}  // namespace
}  // namespace morvadelin::hold::test
