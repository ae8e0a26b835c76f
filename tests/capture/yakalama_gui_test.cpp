// Panodan yakalama gerçek X'te: yabancı pencere (wish) Ctrl+C'de Medula sayfasını panoya koyar;
// kullanıcının önceki kopyası başka bir programda (wish) durur. Her test süreci kendi Xvfb'si ve
// openbox'ıyla.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "capture/pano_kopyasi.h"
#include "destek/ekran.h"
#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"
#include "recete_ornekleri.h"

namespace morvadelin::capture {
namespace {

using Saat = std::chrono::steady_clock;
using morvadelin::test::YabanciPencereSureci;

bool bekle(const std::function<bool()>& kosul) { return morvadelin::test::yokla(kosul, std::chrono::seconds(20)); }

class YakalamaX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(morvadelin::test::OzelEkran::surec(true).hazir()) << "Xvfb başlatılamadı";
    if (std::system("command -v wish8.6 >/dev/null 2>&1") != 0) GTEST_SKIP() << "wish8.6 yok";
    masaustu = platform::x11_masaustu();
    pano = platform::x11_pano();
    girdi = platform::x11_girdi();
    ASSERT_TRUE(masaustu && pano && girdi);
  }

  platform::PencereNo one_getir(const std::string& baslik) {
    platform::PencereNo no = 0;
    EXPECT_TRUE(bekle([&] {
      for (const auto& p : masaustu->pencereler())
        if (p.baslik == baslik) no = p.no;
      if (!no) return false;
      masaustu->one_al(no);
      return masaustu->etkin_pencere() == no;
    }));
    return no;
  }

  // Kullanıcının kopyası panoda (gedit yerine), Medula sayfası önde ve imleç sayfanın boş yerinde.
  struct KopyaliSayfa {
    YabanciPencereSureci kullanici{"Not Defteri", "gedit"};
    YabanciPencereSureci medula{"MEDULA Eczane"};
    platform::PencereNo hedef = 0;  // kurulamadıysa 0
  };
  std::unique_ptr<KopyaliSayfa> kopyali_sayfa(const std::string& metin) {
    auto k = std::make_unique<KopyaliSayfa>();
    if (!k->kullanici.hazir() || !k->medula.hazir() ||
        k->kullanici.komut("koy " + morvadelin::test::onaltilik(metin)) != "tamam" ||
        !k->medula.komut("sayfa " + (test::veri_klasoru() / "tirnakli.html").string()))
      return k;
    k->hedef = one_getir("MEDULA Eczane");
    if (k->hedef) morvadelin::test::imleci_koy(*masaustu, k->hedef, 250, 380);
    return k;
  }

  KopyaSonucu yakala(platform::PencereNo hedef) {
    YakalamaOrtami o{*masaustu, *pano, *girdi, {}, {}};
    return sayfayi_kopyala(o, hedef);
  }

  std::unique_ptr<platform::Masaustu> masaustu;
  std::unique_ptr<platform::Pano> pano;
  std::unique_ptr<platform::Girdi> girdi;
};

TEST_F(YakalamaX11, ReceteOkunurKullanicininMetniBaytiBaytinaGeriGelir) {
  const std::string metin = "Hasta tel: 0532 111 22 33 — TC 10000000146, ışık Ğ\tson\n";
  const auto k = kopyali_sayfa(metin);
  const auto hedef = k->hedef;
  ASSERT_NE(hedef, 0u);
  auto& kullanici = k->kullanici;
  auto& medula = k->medula;

  const auto s = yakala(hedef);
  ASSERT_TRUE(s.tamam) << s.mesaj;
  EXPECT_EQ(s.recete.hasta, "AYŞE GÜL IŞIKÇI");
  EXPECT_EQ(s.recete.ilaclar.size(), 3u);
  EXPECT_FALSE(s.recete.recete_zamani.empty());
  EXPECT_TRUE(medula.satir_bekle("hepsi"));
  EXPECT_TRUE(medula.satir_bekle("kopyalandi 1"));
  // Sayfaya tıklanmaz: imlecin altındaki düğmeye ikinci kez basılmasın.
  ASSERT_TRUE(medula.komut("senkron"));
  for (const auto& satir : medula.gecmis()) EXPECT_NE(satir, "tik");
  // Başka bir program yapıştırınca kullanıcının kendi metnini alır, Medula sayfası gitmiştir.
  EXPECT_EQ(kullanici.komut("oku UTF8_STRING"), "veri " + morvadelin::test::onaltilik(metin));
  EXPECT_EQ(kullanici.komut("oku text/html"), "yok");
}

// Yüklü makinede panonun sahibi geç cevap verir (burada 1,8 sn hiç olay işlemez): yedek yine alınır,
// kopyadan sonra eczacının metni geri gelir; panosu boşaltılmaz.
TEST_F(YakalamaX11, GecCevaplayanSahibinMetniKopyadanSonraGeriGelir) {
  const std::string metin = "TC 10000000146 · Iğdır";
  const auto k = kopyali_sayfa(metin);
  ASSERT_NE(k->hedef, 0u);
  ASSERT_EQ(k->kullanici.komut("mesgul 1800"), "tamam");
  const auto s = yakala(k->hedef);
  ASSERT_TRUE(s.tamam) << s.mesaj;
  EXPECT_EQ(s.recete.hasta, "AYŞE GÜL IŞIKÇI");
  EXPECT_EQ(k->kullanici.komut("oku UTF8_STRING"), "veri " + morvadelin::test::onaltilik(metin));
}

TEST_F(YakalamaX11, BosPanodaSayfaOkunduktanSonraPanoBosalir) {
  YabanciPencereSureci medula("MEDULA Eczane");
  ASSERT_TRUE(medula.hazir());
  ASSERT_TRUE(medula.komut("sayfa " + (test::veri_klasoru() / "sozde.html").string()));
  const auto hedef = one_getir("MEDULA Eczane");
  ASSERT_NE(hedef, 0u);
  ASSERT_TRUE(pano->bosalt());
  const auto s = yakala(hedef);
  ASSERT_TRUE(s.tamam) << s.mesaj;
  EXPECT_EQ(s.recete.tc, "10000000146");
  EXPECT_TRUE(medula.satir_bekle("kopyalandi"));
  EXPECT_EQ(medula.komut("oku text/html"), "yok");
  EXPECT_EQ(pano->html(), "");
}

TEST_F(YakalamaX11, UcbirimeTusGitmez) {
  // WM_CLASS'ı xterm olan pencere önde: tuş gönderilmez, pano olduğu gibi kalır.
  YabanciPencereSureci ucbirim("MEDULA Uçbirim", "xterm");
  ASSERT_TRUE(ucbirim.hazir());
  ASSERT_TRUE(ucbirim.komut("sayfa " + (test::veri_klasoru() / "tirnakli.html").string()));
  const auto hedef = one_getir("MEDULA Uçbirim");
  ASSERT_NE(hedef, 0u);
  const auto once = pano->sira_no();
  const auto s = yakala(hedef);
  EXPECT_FALSE(s.tamam);
  EXPECT_EQ(s.mesaj, SAYFA_OKUNAMADI);
  // Bekleyen X olayları işlendikten sonra bile pencere hiçbir tuş görmemiştir.
  ASSERT_TRUE(ucbirim.komut("senkron"));
  for (const auto& satir : ucbirim.gecmis()) EXPECT_NE(satir, "hepsi");
  EXPECT_EQ(pano->sira_no(), once);
}

}  // namespace
}  // namespace morvadelin::capture
