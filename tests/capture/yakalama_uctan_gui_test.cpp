// Tıklamayla yakalama gerçek X'te, baştan sona: "Reçete Al" istemi açılır, kullanıcı Medula
// penceresini (ayrı süreçte bir wish) öne getirir; askı penceresinin vekili reçeteyi alır ve
// kullanıcının kendi kopyası panoya geri döner. Kopyalamayan pencerede istem iletiyi gösterir.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

#include "capture/yakalama.h"
#include "destek/gui_test.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"
#include "recete_ornekleri.h"
#include "tk/pencere_kimligi.h"
#include "tk/zamanlama.h"
#include "ui/pencere.h"

namespace morvadelin::capture {
namespace {

using morvadelin::test::YabanciPencereSureci;

struct SessizBildirimler : Bildirimler {
  void teslim_balonu(std::int64_t, const std::string&, const std::string&, const std::string&,
                     std::function<void()>) override {}
  void bilgi_balonu(const std::string&, const std::string&) override {}
  void benzerlik_kontrol(const std::string&, std::int64_t, const std::string&) override {}
};

class YakalamaUctan : public morvadelin::test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GuiTest::SetUp();
    if (std::system("command -v wish8.6 >/dev/null 2>&1") != 0) GTEST_SKIP() << "wish8.6 yok";
    x_masaustu = platform::x11_masaustu();
    pano = platform::x11_pano();
    girdi = platform::x11_girdi();
    ASSERT_TRUE(x_masaustu && pano && girdi);
    zamanlama = std::make_unique<tk::TkZamanlama>(*y);
    h = std::make_unique<ui::Hizmetler>(ui::Hizmetler{sahte.oturum, sahte.sayfalar, *zamanlama, sahte.iletiler,
                                                      sahte.ayarlar, sahte.program});
    askiya = std::make_unique<VekilAskiyaKoyma>(*y, durum);
    yakalama = std::make_unique<Yakalama>(*y, *h, durum, bildirimler, *askiya,
                                          YakalamaAraclari{x_masaustu.get(), pano.get(), girdi.get(), {}, {}, 0});
  }
  void TearDown() override {
    yakalama.reset();
    GuiTest::TearDown();
  }

  platform::PencereNo pencere(const std::string& baslik) {
    platform::PencereNo no = 0;
    bekle([&] {
      for (const auto& p : x_masaustu->pencereler())
        if (p.baslik == baslik) no = p.no;
      return no != 0;
    }, 20000);
    return no;
  }
  // Kendi kök penceremiz önde: istem açılırken öndeki pencere yabancı olmasın.
  bool biz_ondeyiz() {
    const auto kok = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
    return bekle([&] {
      x_masaustu->one_al(kok);
      return x_masaustu->etkin_pencere() == kok;
    }, 20000);
  }
  void imleci_koy(platform::PencereNo w) {
    const auto b = x_masaustu->pencere_bilgisi(w);
    ASSERT_TRUE(b);
    xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
    const xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_NONE, kok, 0, 0, 0, 0, static_cast<int16_t>(b->alan.x + 250),
                     static_cast<int16_t>(b->alan.y + 380));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
  }
  // İstem açık ve biz öndeyken kullanıcı Medula penceresine geçer.
  void istemle_medulaya_gec(platform::PencereNo medula) {
    ASSERT_TRUE(biz_ondeyiz());
    yakalama->medula_yakala();
    ASSERT_TRUE(bekle([&] { return yakalama->istem() && yakalama->istem()->widget().winfo_ismapped(); }));
    EXPECT_EQ(yakalama->istem()->title(), "Reçete Al");
    imleci_koy(medula);
    ASSERT_TRUE(bekle([&] {
      x_masaustu->one_al(medula);
      return x_masaustu->etkin_pencere() == medula;
    }, 20000));
  }

  std::unique_ptr<platform::Masaustu> x_masaustu;
  std::unique_ptr<platform::Pano> pano;
  std::unique_ptr<platform::Girdi> girdi;
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  std::unique_ptr<ui::Hizmetler> h;
  SessizBildirimler bildirimler;
  YakalamaDurumu durum;
  std::unique_ptr<VekilAskiyaKoyma> askiya;
  std::unique_ptr<Yakalama> yakalama;
};

TEST_F(YakalamaUctan, MedulaPenceresineGecinceReceteAskiPenceresineGelirPanoGeriDoner) {
  YabanciPencereSureci kullanici("Not Defteri", "gedit");
  YabanciPencereSureci medula("MEDULA Eczane");
  ASSERT_TRUE(kullanici.hazir() && medula.hazir());
  const std::string metin = "TC 10000000146 — tel 0532 111 22 33";
  ASSERT_EQ(kullanici.komut("koy " + morvadelin::test::onaltilik(metin)), "tamam");
  ASSERT_TRUE(medula.komut("sayfa " + (test::veri_klasoru() / "tirnakli.html").string()));
  const auto hedef = pencere("MEDULA Eczane");
  ASSERT_NE(hedef, 0u);

  istemle_medulaya_gec(hedef);
  ASSERT_TRUE(bekle([&] { return !bul("Label", "AYŞE GÜL IŞIKÇI — 3 ilaç").empty(); }, 20000))
      << yakalama->istem_durumu();
  EXPECT_FALSE(yakalama->istem());
  const auto r = yakalama->durum().son_recete.al();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->hasta, "AYŞE GÜL IŞIKÇI");
  EXPECT_TRUE(medula.satir_bekle("kopyalandi"));
  EXPECT_EQ(kullanici.komut("oku UTF8_STRING"), "veri " + morvadelin::test::onaltilik(metin));
  EXPECT_TRUE(hatalar.empty());
}

TEST_F(YakalamaUctan, CtrlCYokSayanPenceredeIstemIletiyiGosterirKayitDegismez) {
  YabanciPencereSureci medula("MEDULA Kopyalamayan");
  ASSERT_TRUE(medula.hazir());
  ASSERT_TRUE(medula.komut("sayfa " + (test::veri_klasoru() / "tirnakli.html").string()));
  ASSERT_EQ(medula.komut("yoksay"), "tamam");
  const auto hedef = pencere("MEDULA Kopyalamayan");
  ASSERT_NE(hedef, 0u);
  auto onceki = std::make_shared<const Recete>();
  yakalama->durum().son_recete.yayimla(onceki);

  istemle_medulaya_gec(hedef);
  ASSERT_TRUE(bekle([&] { return yakalama->istem_durumu() == KOPYALANAMADI; }, 20000)) << yakalama->istem_durumu();
  EXPECT_TRUE(medula.satir_bekle("hepsi"));
  EXPECT_EQ(yakalama->durum().son_recete.al(), onceki);
  EXPECT_TRUE(yakalama->istem());
  EXPECT_TRUE(bul("Label", "Reçete bekleniyor…").empty());  // askı penceresi açılmadı
}

}  // namespace
}  // namespace morvadelin::capture
