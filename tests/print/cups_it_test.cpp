// Yazıcı yolu gerçek CUPS üzerinden: fiş ham kuyruğun soketine bayt bayt, etiket dosyaya yazan
// kuyruğa 60 x 40 mm tek sayfa PDF, ofis kuyruğuna fiş gitmez, A4 listesi ofis kuyruğuna.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "destek/cups_ortami.h"
#include "platform/yazici.h"
#include "print/escpos.h"
#include "print/etiket.h"
#include "print/fis.h"
#include "print/olculer.h"
#include "print/print_yardim.h"
#include "print/yazdirma.h"

namespace morvadelin::print {
namespace {

using namespace morvadelin::test;

std::string dosya(const std::filesystem::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class CupsBaskiTest : public test::BaskiTest {
 protected:
  void SetUp() override {
    BaskiTest::SetUp();
    ortam = cups_ortami();
    if (!ortam) GTEST_SKIP() << "özel cupsd kurulmamış (MORVADELIN_TEST_CUPS_CIKTI yok): scripts/testler.sh kurar";
    ASSERT_TRUE(cups_calisiyor()) << "CUPS_SERVER'da cupsd yanıt vermiyor";
    gercek = std::make_unique<Yazdirma>(platform::cups_yazicilari(), kutular);
  }
  FisVerisi kayit() const {
    FisVerisi a;
    a.baslik = "Ayşe Yılmaz";
    a.yer = "12";
    a.kalemler = {{"Parol 500 mg", 2, 3}};
    a.tutar = "45,60 TL";
    a.qr = "2A7KX91";
    return a;
  }
  std::optional<CupsOrtami> ortam;
  std::unique_ptr<Yazdirma> gercek;
};

TEST_F(CupsBaskiTest, FisSoketeBaytBaytGelir) {
  SoketDinleyici d(ortam->fis_port);
  ASSERT_TRUE(d.hazir()) << "kapı " << ortam->fis_port;
  // Raster fiş ve ardından her bayt değeri: kuyruk hiçbir baytı değiştirmez, süzmez.
  std::string fis = escpos_raster(fis_ciz_80mm(kayit()));
  ASSERT_GT(fis.size(), 29000u);
  for (int b = 0; b < 256; ++b) fis += static_cast<char>(b);
  gercek->aski_yazici_sec_ve_yazdir(".", Baytlar{fis}, CUPS_FIS);
  EXPECT_TRUE(kutular->kutular.empty()) << kutular->kutular[0].metin;
  const auto gelen = d.bekle(0);
  ASSERT_TRUE(gelen) << "fiş gelmedi";
  EXPECT_EQ(gelen->size(), fis.size());
  EXPECT_TRUE(*gelen == fis);
  EXPECT_TRUE(kuyruk_bosalsin(CUPS_FIS));
}

TEST_F(CupsBaskiTest, EtiketTekSayfa60x40Pdf) {
  EXPECT_FALSE(gercek->buyuk_kagit_yazicisi(CUPS_ETIKET));
  EXPECT_FALSE(gercek->buyuk_kagit_yazicisi(CUPS_FIS));
  const GriGorsel etiket = etiket_ciz(kayit());
  gercek->aski_yazici_sec_ve_yazdir(".", etiket, CUPS_ETIKET);
  ASSERT_TRUE(kutular->kutular.empty()) << kutular->kutular[0].metin;
  ASSERT_TRUE(kuyruk_bosalsin(CUPS_ETIKET));
  const std::string pdf = dosya(ortam->cikti / "etiket.pdf");
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const auto boy = test::pdf_sayfa_boylari(pdf);
  ASSERT_EQ(boy.size(), 1u);
  EXPECT_NEAR(boy[0].w_mm, 60.0, 0.05);
  EXPECT_NEAR(boy[0].h_mm, 40.0, 0.05);
  // Kuyruk 203 dpi ve tam 60 x 40 mm bildirir: küçültme yok, günlükte gerçek boy.
  EXPECT_NE(gunluk().find("Etiket morvadelin-etiket: 203x203 dpi, alan 480x320, basılan 480x320 nokta (60x40 mm)"),
            std::string::npos)
      << gunluk();
}

TEST_F(CupsBaskiTest, OfisKuyrugunaFisGitmezA4Gider) {
  EXPECT_TRUE(gercek->buyuk_kagit_yazicisi(CUPS_OFIS));
  gercek->aski_yazici_sec_ve_yazdir(".", Baytlar{"\x1b@abc"}, CUPS_OFIS);
  ASSERT_EQ(kutular->kutular.size(), 1u);
  EXPECT_EQ(kutular->kutular[0].baslik, "Bu yazıcıya basılmaz");
  kutular->kutular.clear();

  gercek->a4_bas(".", CUPS_OFIS, {GriGorsel(A4_W, A4_H), GriGorsel(A4_W, A4_H)});
  ASSERT_TRUE(kutular->kutular.empty()) << kutular->kutular[0].metin;
  ASSERT_TRUE(kuyruk_bosalsin(CUPS_OFIS));
  const auto boy = test::pdf_sayfa_boylari(dosya(ortam->cikti / "ofis.pdf"));
  ASSERT_EQ(boy.size(), 2u);
  for (const auto& b : boy) {
    EXPECT_NEAR(b.w_mm, 210.0, 0.2);
    EXPECT_NEAR(b.h_mm, 297.0, 0.2);
  }
}

}  // namespace
}  // namespace morvadelin::print
