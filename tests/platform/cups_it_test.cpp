// Gerçek CUPS: scripts/testler.sh'nin kurduğu özel cupsd ve kuyrukları. Fiş kuyruğunun soketine
// yalnızca baskı testi yazar (tests/print/cups_it_test.cpp): paralel koşan iki test aynı kapıyı
// dinleyemez.
#include <gtest/gtest.h>

#include <algorithm>

#include "destek/cups_ortami.h"
#include "platform/yazici.h"

namespace morvadelin::platform {
namespace {

using namespace morvadelin::test;

class CupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ortam = cups_ortami();
    if (!ortam) GTEST_SKIP() << "özel cupsd kurulmamış (MORVADELIN_TEST_CUPS_CIKTI yok): scripts/testler.sh kurar";
    ASSERT_TRUE(cups_calisiyor()) << "CUPS_SERVER'da cupsd yanıt vermiyor";
    y = cups_yazicilari();
  }
  std::optional<CupsOrtami> ortam;
  std::shared_ptr<Yazicilar> y;
};

TEST_F(CupsTest, KuyruklarVeKagitlari) {
  const auto adlar = y->listele();
  for (const char* k : {CUPS_FIS, CUPS_ETIKET, CUPS_OFIS})
    EXPECT_NE(std::find(adlar.begin(), adlar.end(), k), adlar.end()) << k;

  // Ham kuyruk hiçbir şey bildirmez: ofis yazıcısı sayılmasın diye hepsi bilinmiyor kalır.
  const auto ham = y->kagit(CUPS_FIS);
  ASSERT_TRUE(ham);
  EXPECT_EQ(ham->genislik, 0);
  EXPECT_TRUE(ham->desteklenen.empty());

  const auto etiket = y->kagit(CUPS_ETIKET);
  ASSERT_TRUE(etiket);
  EXPECT_NEAR(etiket->genislik, 6000, 2);
  EXPECT_NEAR(etiket->uzunluk, 4000, 2);
  EXPECT_EQ(etiket->dpi_x, 203);

  const auto ofis = y->kagit(CUPS_OFIS);
  ASSERT_TRUE(ofis);
  EXPECT_EQ(ofis->ad.rfind("iso_a4_", 0), 0u) << ofis->ad;
  EXPECT_NEAR(ofis->genislik, 21000, 5);
  EXPECT_NEAR(ofis->uzunluk, 29700, 5);
  EXPECT_GT(ofis->sol, 0);
  EXPECT_EQ(ofis->dpi_x, 300);

  EXPECT_FALSE(y->kagit("morvadelin-olmayan-kuyruk"));
}

// Personel Türkçe cümleyi görür; CUPS'un İngilizce metni "Ayrıntı:" satırında kalır.
TEST(YaziciHataMetni, DurumBasinaCumle) {
  const std::pair<YaziciDurumu, const char*> durumlar[] = {
      {YaziciDurumu::Reddediyor, "Yazıcı şu an iş kabul etmiyor"},
      {YaziciDurumu::Yok, "Yazıcı bulunamadı"},
      {YaziciDurumu::Durdurulmus, "Yazıcı durdurulmuş, iş gönderilmedi."},
  };
  for (const auto& [d, basi] : durumlar) {
    const std::string m = yazici_hata_metni(d, "İş açılamadı: english");
    EXPECT_EQ(m.rfind(basi, 0), 0u) << m;
    EXPECT_TRUE(m.ends_with("\nAyrıntı: İş açılamadı: english")) << m;
  }
  EXPECT_EQ(yazici_hata_metni(YaziciDurumu::Diger, "İş açılamadı: x"), "İş açılamadı: x");
}

// Olmayan, işleri geri çeviren ve durdurulmuş kuyruk: iş açılmaz, nedeni Türkçe.
TEST_F(CupsTest, GonderilemeyenKuyrukTurkceNedenle) {
  const std::pair<const char*, const char*> kuyruklar[] = {
      {"morvadelin-olmayan-kuyruk", "Yazıcı bulunamadı"},
      {CUPS_REDDEDEN, "Yazıcı şu an iş kabul etmiyor"},
      {CUPS_DURMUS, "Yazıcı durdurulmuş, iş gönderilmedi."},
  };
  for (const auto& [kuyruk, basi] : kuyruklar) {
    try {
      y->gonder(kuyruk, "Aski_Fis", IsTuru::Ham, "x");
      ADD_FAILURE() << kuyruk;
    } catch (const YaziciHatasi& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind(basi, 0), 0u) << m;
      EXPECT_NE(m.find("\nAyrıntı: "), std::string::npos) << m;
    }
  }
  // Durdurulmuş kuyrukta basılmayı bekleyen iş kalmadı.
  EXPECT_TRUE(kuyruk_bosalsin(CUPS_DURMUS, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace morvadelin::platform
