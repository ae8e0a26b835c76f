// Klavye düzeni değişince yakalama: gerçek bir Chromium ve Firefox ESR penceresinden, iki yakalama arasında düzen
// değişir (EN, TR-F, yeniden EN). Ctrl+A ve Ctrl+C her seferinde o anki düzende 'a' ve 'c'yi veren
// tuşlarla gider: eski tuş kodları TR-F'de Ctrl+U (kaynak sekmesi) ve Ctrl+V (yapıştırma) olurdu.
// Harfleri olmayan bir düzende hiçbir tuş gitmez, ileti nedenini söyler.
#include <gtest/gtest.h>

#include <cstdlib>

#include "capture/pano_kopyasi.h"
#include "destek/gui_test.h"
#include "destek/tarayici.h"
#include "platform/x11.h"
#include "recete_ornekleri.h"

namespace morvadelin::capture {
namespace {

class KlavyeDuzeni : public morvadelin::test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    if (!morvadelin::test::chromium_var()) GTEST_FAIL() << "chromium kurulu değil (scripts/bagimliliklar.sh --test)";
    ASSERT_EQ(std::system("setxkbmap -layout us"), 0);
    masaustu = platform::x11_masaustu();
    pano = platform::x11_pano();
    girdi = platform::x11_girdi();
    kullanici = platform::x11_pano();
    ASSERT_TRUE(masaustu && pano && girdi && kullanici);
  }
  void TearDown() override {
    std::system("setxkbmap -layout us");
    GuiTest::TearDown();
  }

  // Kullanıcının kendi kopyası panoda (başka bir programın sunduğu metin).
  void kullanici_kopyalar(const std::string& metin) {
    const auto once = pano->sira_no();
    ASSERT_TRUE(kullanici->geri_yukle({{"UTF8_STRING", "UTF8_STRING", 8, metin}}));
    ASSERT_TRUE(bekle([&] { return pano->sira_no() != once; }, 10000));
  }

  void duzenlerle_yakala(platform::PencereNo c, const std::string& ad);

  KopyaSonucu yakala(platform::PencereNo hedef) {
    YakalamaOrtami o{*masaustu, *pano, *girdi, {}, {}};
    return sayfayi_kopyala(o, hedef);
  }

  std::unique_ptr<platform::Masaustu> masaustu;
  std::unique_ptr<platform::Pano> pano, kullanici;
  std::unique_ptr<platform::Girdi> girdi;
};

// Tarayıcının penceresinde (c) düzen düzen yakalamalar.
void KlavyeDuzeni::duzenlerle_yakala(platform::PencereNo c, const std::string& ad) {
  ASSERT_TRUE(bekle([&] {
    masaustu->one_al(c);
    return masaustu->etkin_pencere() == c;
  }, 20000));
  // Sayfanın boş bir yerine tık: klavye adres çubuğunda değil, sayfada.
  morvadelin::test::imleci_koy(*masaustu, c, 600, 700);
  ASSERT_TRUE(girdi->tikla());
  ASSERT_TRUE(morvadelin::test::yanit_verdi(c));

  const struct {
    const char* duzen;
    const char* kullanici_metni;
  } adimlar[] = {
      {"-layout us", "TC 10000000146"},
      {"-layout tr -variant f", "tel 0532 111 22 33"},
      {"-layout us", "not: yarın gelecek"},
      {"-layout tr", "İĞÜŞÖÇ ığüşöç"},
  };
  for (const auto& a : adimlar) {
    SCOPED_TRACE(a.duzen);
    ASSERT_EQ(std::system((std::string("setxkbmap ") + a.duzen).c_str()), 0);
    kullanici_kopyalar(a.kullanici_metni);
    const auto sira = pano->sira_no();
    const auto s = yakala(c);
    ASSERT_TRUE(s.tamam) << s.mesaj;
    // Kopyayı tarayıcının kendisi sundu (panoyu gizli penceresiyle, aynı bağlantıdan alır).
    EXPECT_TRUE(pano->sahiplendi_mi(sira, c));
    EXPECT_EQ(s.recete.hasta, "AYŞE GÜL IŞIKÇI");
    EXPECT_EQ(s.recete.ilaclar.size(), 3u);
    // Kullanıcının kopyası geri geldi; sayfa aynı sekmede (Ctrl+U kaynak sekmesi açardı).
    EXPECT_EQ(pano->metin(), a.kullanici_metni);
    const auto b = masaustu->pencere_bilgisi(c);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->baslik.rfind("MEDULA Eczane", 0), 0u) << b->baslik;
    EXPECT_EQ(masaustu->etkin_pencere(), c);
  }
  ekran_goruntusu("klavye_duzeni_" + ad);

  // Latin harfi olmayan düzen: tuş gönderilmez, pano kimsenin eline geçmez.
  ASSERT_EQ(std::system("setxkbmap -layout ru"), 0);
  kullanici_kopyalar("kullanıcının metni");
  const auto once = pano->sira_no();
  const auto s = yakala(c);
  EXPECT_FALSE(s.tamam);
  EXPECT_EQ(s.mesaj, tus_yok_iletisi('a'));
  sure_gecsin(300);
  EXPECT_EQ(pano->sira_no(), once);
  EXPECT_EQ(pano->metin(), "kullanıcının metni");
}

TEST_F(KlavyeDuzeni, ChromiumdaDuzenDegisinceCtrlAVeCtrlCYineDogruTuslarla) {
  morvadelin::test::ChromiumSureci chromium(test::veri_klasoru() / "tirnakli.html", 0, 0, 900, 800);
  ASSERT_TRUE(chromium.basladi());
  const platform::PencereNo c = chromium.pencere_bekle(*masaustu, "MEDULA Eczane");
  ASSERT_NE(c, 0u) << chromium.cikti();
  duzenlerle_yakala(c, "chromium");
}

TEST_F(KlavyeDuzeni, FirefoxtaDuzenDegisinceCtrlAVeCtrlCYineDogruTuslarla) {
  if (!morvadelin::test::firefox_var()) GTEST_FAIL() << "firefox-esr kurulu değil (scripts/bagimliliklar.sh --test)";
  morvadelin::test::FirefoxSureci firefox(test::veri_klasoru() / "tirnakli.html", 900, 800);
  ASSERT_TRUE(firefox.basladi());
  const platform::PencereNo c = firefox.pencere_bekle(*masaustu, "MEDULA Eczane");
  ASSERT_NE(c, 0u) << firefox.cikti();
  duzenlerle_yakala(c, "firefox");
}

}  // namespace
}  // namespace morvadelin::capture
