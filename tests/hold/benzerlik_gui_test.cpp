// Yakın kayıt uyarı penceresi gerçek Tk'de: boyu, en üstte durması, satırları, geri sayımı ve
// kendiliğinden kapanması; "Tamam"; bir şey bulunmayınca ve veritabanı açılamayınca pencere yok.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/gunluk.h"
#include "hold/benzerlik.h"
#include "ui/pencere.h"
#include "ui/hizmetler.h"
#include "hold_gui_yardim.h"

namespace morvadelin::hold {
namespace {

// The exact title each test passes to baslikli_pencere, where an empty result means no such window
// is open. The heading shown inside the window is a separate upper-case text, so changing one does
// not change the other.
constexpr const char* BASLIK = "⚠  Benzerlik Uyarısı";

class BenzerlikGuiTest : public test::HoldGuiTest {
 protected:
  // Each test starts with one held record that shares only the surname YILMAZ with the "Ayşe
  // YILMAZ" used below. Its tc is "T2" while the tests that pass one use "T1", so the match comes
  // from the surname; "Mehmet KARA" matches nothing.
  void SetUp() override {
    HoldGuiTest::SetUp();
    test::PosetTanimi p;
    p.hasta = "Ali YILMAZ";
    p.tc = "T2";
    p.recete_no = "R2";
    p.yer = "12";
    poset(p);
  }
  // Pencerenin etiketleri ve tuval yazıları ekranda yukarıdan aşağı görünen sırayla.
  std::vector<std::string> yukaridan_asagi(const std::string& w) {
    // Walks the widget tree with an explicit stack, so siblings are visited last to first and the
    // final order rests on the sort by screen y. Only Label widgets and canvas texts are
    // collected, which is why the "Tamam" button never appears in the result.
    std::vector<std::pair<long long, std::string>> v;
    for (std::vector<std::string> is{w}; !is.empty();) {
      const std::string c = is.back();
      is.pop_back();
      const std::string sinif = y->cagir({"winfo", "class", c}).metin();
      if (sinif == "Label")
        v.emplace_back(y->cagir({"winfo", "rooty", c}).tamsayi(), y->cagir({c, "cget", "-text"}).metin());
      if (sinif == "Canvas")
        for (const auto& [ust, metin] : tuval_yazilari(c)) v.emplace_back(ust, metin);
      for (const auto& a : y->cagir({"winfo", "children", c}).metinler()) is.push_back(a);
    }
    // Compares only the y value; stability keeps texts at the same height in visiting order
    // instead of ordering them by their wording.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> r;
    for (auto& [_, m] : v) r.push_back(std::move(m));
    return r;
  }
  // Tuvalin yazı öğeleri: (ekrandaki üst kenarı, yazı).
  std::vector<std::pair<long long, std::string>> tuval_yazilari(const std::string& c) {
    std::vector<std::pair<long long, std::string>> v;
    const long long kok_y = y->cagir({"winfo", "rooty", c}).tamsayi();
    // canvasy 0 gives the canvas coordinate now at the top edge of the view, that is, how far the
    // content is scrolled. With the canvas at screen y 100, an item top of 500 and a scroll of
    // 450, the text is at 100 + 500 - 450 = 150. Texts scrolled out of view are returned too, with
    // a y outside the canvas.
    const long long kayma = static_cast<long long>(y->cagir({c, "canvasy", 0}).ondalik());
    for (const auto& o : y->cagir({c, "find", "all"}).metinler())
      if (y->cagir({c, "type", o}).metin() == "text")
        v.emplace_back(kok_y + y->cagir({c, "bbox", o}).ogeler().at(1).tamsayi() - kayma,
                       y->cagir({c, "itemcget", o, "-text"}).metin());
    return v;
  }
  // Pencerenin bütün Tk öğeleri (her biri bir X penceresi).
  std::size_t pencere_sayisi(const std::string& w) {
    // Starts at 1 for the widget itself, so a childless widget counts as 1. Texts drawn on a
    // canvas are items, not child widgets, and add nothing.
    std::size_t n = 1;
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) n += pencere_sayisi(c);
    return n;
  }
  BenzerlikOrtami ortam(nlohmann::ordered_json ayar = nlohmann::ordered_json::object()) {
    // The settings are copied into the second function, so they outlive this call; the first one
    // holds the fixture pointer and must not be used after the test ends.
    return {[this] { return data::Baglanti::ac(db()); }, [ayar] { return ayar; }};
  }
};

TEST_F(BenzerlikGuiTest, PencereSatirlarGeriSayimVeKapanis) {
  benzerlik_kontrol(*y, ortam({{"sure_soyisim", 3}}), "Ayşe YILMAZ", -1, "T1");
  const std::string w = baslikli_pencere(BASLIK);
  ASSERT_FALSE(w.empty());
  // Sizes and positions are meaningful only once Tk has processed its pending layout work.
  y->guncelle();
  // Bir bölüm, bir satır: 430 x 218, içerik daha uzunsa onun boyu ("Tamam" kesilmez; en üstte durmayı
  // pencere yöneticisi uygular, burada yok).
  EXPECT_EQ(y->cagir({"winfo", "width", w}).tamsayi(), 430);
  EXPECT_GE(y->cagir({"winfo", "height", w}).tamsayi(), 218);
  EXPECT_GE(y->cagir({"winfo", "height", w}).tamsayi(), y->cagir({"winfo", "reqheight", w}).tamsayi());
  EXPECT_EQ(yukaridan_asagi(w),
            (std::vector<std::string>{"⚠  BENZERLİK UYARISI",
                                      "'Ayşe YILMAZ' işlemi yapıldı.\nAskıda ilgili başka kayıt(lar) var:",
                                      "Aynı soyisim", "    👤  Ali YILMAZ  —  R2  —  Yer: 12",
                                      "Kontrol et — birlikte teslim/sevk edilebilir.",
                                      "Bu uyarı 5 sn sonra kapanacaktır."}));
  goruntu("benzerlik_uyarisi", w);
  // 3 saniye ayarı 5'e kenetlenir; sayaç iner ve pencere kendiliğinden kapanır.
  EXPECT_TRUE(bekle([&] { return oge("Label", "Bu uyarı 4 sn sonra kapanacaktır.", w).gecerli(); }, 10000));
  EXPECT_TRUE(bekle([&] { return baslikli_pencere(BASLIK).empty(); }, 15000));
}

TEST_F(BenzerlikGuiTest, TamamKapatirBulunmayincaVeHatadaPencereYok) {
  benzerlik_kontrol(*y, ortam(), "Ayşe YILMAZ");
  const std::string w = baslikli_pencere(BASLIK);
  ASSERT_FALSE(w.empty());
  auto tamam = oge("Button", "Tamam", w);
  ASSERT_TRUE(tamam.gecerli());
  y->cagir({tamam.yol(), "invoke"});
  EXPECT_TRUE(baslikli_pencere(BASLIK).empty());

  const auto once = core::gunluk_son_satirlar(200).size();
  benzerlik_kontrol(*y, ortam(), "Mehmet KARA");
  EXPECT_TRUE(baslikli_pencere(BASLIK).empty());
  EXPECT_EQ(core::gunluk_son_satirlar(200).size(), once);  // bulunmadı: günlük satırı da yok

  // The return type is spelled out because a lambda that only throws would otherwise deduce void
  // and not fit the connection function. The exception has to be handled inside benzerlik_kontrol;
  // if it escaped, the test would fail.
  BenzerlikOrtami bozuk{[]() -> data::Baglanti { throw data::VeritabaniHatasi(14, "açılamadı"); }, {}};
  benzerlik_kontrol(*y, bozuk, "Ayşe YILMAZ");
  EXPECT_TRUE(baslikli_pencere(BASLIK).empty());
  const auto satirlar = core::gunluk_son_satirlar(200);
  ASSERT_FALSE(satirlar.empty());
  bool yazildi = false;
  for (const auto& s : satirlar) yazildi |= s.find("[benzerlik]  Kontrol yapılamadı") != std::string::npos;
  EXPECT_TRUE(yazildi);
}

// Kipli bir kutu (güncelleme sorusu) açıkken gelen uyarı kimsenin istemediği bir penceredir: tutmayı
// ve klavyeyi almaz, kutu tutmayı ve yanıtını korur (uyarıya tık kutuyu kilitlemez). Kutu yanıtlanınca
// uyarının "Tamam"ı gerçek tıkla kapatır.
TEST_F(BenzerlikGuiTest, KipliKutuAcikkenUyariTutmayiAlmazKutudanSonraTamamKapatir) {
  y->cagir({"wm", "deiconify", "."});
  ui::IletiKutulari kutular(*y);
  // Filled in by the callback and checked after goster returns, so they live outside it.
  std::string tutan, uyari;
  // goster blocks until the box is answered, so the steps that need it open are scheduled
  // beforehand and run from its event loop.
  y->after(30, [&] {
    const std::string kutu = morvadelin::test::acik_ileti_kutusu(*y);
    ASSERT_FALSE(kutu.empty());
    // Without this wait the warning could open before the box holds the grab, and the test would
    // prove nothing about keeping it.
    ASSERT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == kutu; }));
    benzerlik_kontrol(*y, ortam(), "Ayşe YILMAZ");
    uyari = baslikli_pencere(BASLIK);
    ASSERT_FALSE(uyari.empty());
    EXPECT_EQ(ui::pencere_turu(*y, uyari), ui::PencereTuru::kendiliginden);
    const auto tamam = oge("Button", "Tamam", uyari);
    ASSERT_TRUE(bekle([&] { return tamam.winfo_ismapped(); }));
    // Kutu yanıt beklerken uyarıya tık: kutu kilitlenmez, tutma kutuda kalır.
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, tamam.yol()));
    olaylari_isle();
    // Read before "Evet" is invoked, because answering the box ends its grab.
    tutan = y->cagir({"grab", "current"}).metin();
    y->cagir({bul("Button", "Evet", kutu), "invoke"});
  });
  EXPECT_EQ(kutular.goster({"Mevcut Askı", "Güncellensin mi?", "question", "yesno"}), "yes");
  EXPECT_NE(tutan, uyari);
  EXPECT_FALSE(tutan.empty());
  ASSERT_FALSE(uyari.empty());
  // The warning may already be gone by now, through the earlier click or its own countdown; the
  // second click is made only if it is still open.
  if (!baslikli_pencere(BASLIK).empty()) {
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, oge("Button", "Tamam", uyari).yol()));
    EXPECT_TRUE(bekle([&] { return baslikli_pencere(BASLIK).empty(); }));
  }
  EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");
}

TEST_F(BenzerlikGuiTest, CokKayitEkranaSigmayincaGovdeKayarTamamEkrandaKalir) {
  // Leaves a single 1366 x 768 screen, which is where the 768 limits below come from.
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1366, 768}, platform::Dikdortgen{0, 0, 1366, 768}, true);
  // Together with the record from SetUp this makes 31 matches. The last pass, i = 29, gives
  // "Hasta29 YILMAZ", "R129" and place "30", the row looked for below.
  for (int i = 0; i < 30; ++i) {
    test::PosetTanimi p;
    p.hasta = "Hasta" + std::to_string(i) + " YILMAZ";
    p.recete_no = "R" + std::to_string(100 + i);
    p.yer = std::to_string(i + 1);
    poset(p);
  }
  benzerlik_kontrol(*y, ortam(), "Ayşe YILMAZ", -1, "T1");
  const std::string w = baslikli_pencere(BASLIK);
  ASSERT_FALSE(w.empty());
  y->guncelle();
  auto sayi = [&](const char* ne, const std::string& yol) { return y->cagir({"winfo", ne, yol}).tamsayi(); };
  EXPECT_LE(sayi("height", w), 768);
  const auto tamam = oge("Button", "Tamam", w);
  ASSERT_TRUE(tamam.gecerli());
  // "Tamam" pencerenin içinde ve ekranda: fareyle kapatılabilir.
  EXPECT_TRUE(tamam.winfo_ismapped());
  EXPECT_GE(sayi("y", tamam.yol()), 0);
  EXPECT_LE(sayi("y", tamam.yol()) + sayi("height", tamam.yol()), sayi("height", w));
  // Uses the screen position, so it also catches a window that is short enough but placed too low.
  EXPECT_LE(sayi("rooty", tamam.yol()) + sayi("height", tamam.yol()), 768);
  // Sığmayan kayıtlar gövdede kayar: son kayıt listede, kaydırılınca görünür; satırlar pencere değil.
  const auto satirlar = yukaridan_asagi(w);
  EXPECT_NE(std::find(satirlar.begin(), satirlar.end(), "    👤  Hasta29 YILMAZ  —  R129  —  Yer: 30"),
            satirlar.end());
  // With 31 matching records, even one widget per row would exceed this limit.
  EXPECT_LE(pencere_sayisi(w), 20u);
  // Searches for either the classic or the ttk scrollbar class and yields an empty string if there
  // is none.
  const std::string cubuk = [&] {
    for (std::vector<std::string> is{w}; !is.empty();) {
      const std::string c = is.back();
      is.pop_back();
      if (y->cagir({"winfo", "class", c}).metin() == "Scrollbar" || y->cagir({"winfo", "class", c}).metin() == "TScrollbar")
        return c;
      for (const auto& a : y->cagir({"winfo", "children", c}).metinler()) is.push_back(a);
    }
    return std::string();
  }();
  ASSERT_FALSE(cubuk.empty());
  EXPECT_TRUE(y->cagir({"winfo", "ismapped", cubuk}).mantiksal());
  // Çubuğu sona sürüklemenin komutu: son kayıt tuvalin görünen alanına gelir.
  const std::string tuval = y->cagir({cubuk, "cget", "-command"}).metinler().at(0);
  y->cagir({"eval", y->cagir({cubuk, "cget", "-command"}).metin() + " moveto 1.0"});
  y->guncelle();
  const auto yazilar = tuval_yazilari(tuval);
  ASSERT_FALSE(yazilar.empty());
  // Pairs compare by y first, so the maximum is the lowest text.
  const auto en_alt = std::max_element(yazilar.begin(), yazilar.end());
  EXPECT_GE(en_alt->first, sayi("rooty", tuval)) << en_alt->second;
  // The top of the last text must leave at least 15 pixels above the canvas's lower edge: for a
  // canvas at y 200 with height 300, anything from 200 to 485 passes both checks.
  EXPECT_LE(en_alt->first + 15, sayi("rooty", tuval) + sayi("height", tuval)) << en_alt->second;
}

}  // namespace
}  // namespace morvadelin::hold
