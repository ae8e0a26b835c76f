// Tıklamayla yakalama gerçek X'te, baştan sona: "Reçete Al" istemi açılır, kullanıcı Medula
// penceresini (ayrı süreçte bir wish) öne getirir; askı penceresinin yerindeki pencere reçeteyi alır ve
// kullanıcının kendi kopyası panoya geri döner. Kopyalamayan pencerede istem iletiyi gösterir.
// Wayland masaüstünde (başsız sway, program XWayland'de): X istemcisi Chromium'un sayfası okunur;
// Wayland penceresi Chromium önde olunca istem nedenini hemen söyler, eczacının kendi kopyası okunur.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "capture/yakalama.h"
#include "destek/gui_test.h"
#include "destek/sway.h"
#include "destek/tarayici.h"
#include "destek/uctan_uca.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"
#include "recete_ornekleri.h"
#include "tk/pencere_kimligi.h"
#include "tk/zamanlama.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::capture {
namespace {

using morvadelin::test::YabanciPencereSureci;

// Askı penceresinin yerine: "Askıya Poşet Koy" başlıklı küçük bir pencerede son reçetenin hastasını
// ve ilaç sayısını gösterir, yeni reçete gelince kendini tazeler (askı penceresi gibi 500 ms'de bir).
void recete_tara(const tk::Widget& l, const YakalamaDurumu& durum, std::shared_ptr<const Recete> son) {
  if (!l.var_mi()) return;
  if (auto r = durum.son_recete.al(); r && r != son) {
    son = r;
    l.ayarla("-text", tk::Obj(r->hasta + " — " + std::to_string(r->ilaclar.size()) + " ilaç"));
  }
  l.after(500, [l, d = &durum, son] { recete_tara(l, *d, son); });
}

class AskiPenceresiYerine final : public AskiyaKoyma {
 public:
  AskiPenceresiYerine(tk::Yorumlayici& y, const YakalamaDurumu& durum) : y_(y), durum_(durum) {}
  void aski_poset_koy() override {
    auto win = ui::ikincil_pencere(tk::Widget::kok(y_), ui::PencereTuru::istenen, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
    win->title("Askıya Poşet Koy");
    win->resizable(false, false);
    ui::ekran_orta(*win, 620, 180);
    auto l = tk::Widget::olustur(y_, "label", win->widget(),
                                 {{"-text", tk::Obj("Reçete bekleniyor…")},
                                  {"-bg", tk::Obj(ui::T::ZEMIN)},
                                  {"-fg", tk::Obj(ui::T::YAZI)},
                                  {"-font", ui::T::f(11, true).tcl(y_)}});
    l.pack({{"-expand", 1}});
    l.after(500, [l, d = &durum_] { recete_tara(l, *d, nullptr); });
  }

 private:
  tk::Yorumlayici& y_;
  const YakalamaDurumu& durum_;
};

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
    askiya = std::make_unique<AskiPenceresiYerine>(*y, durum);
    yakalama = std::make_unique<Yakalama>(*y, *h, durum, bildirimler, *askiya,
                                          YakalamaAraclari{x_masaustu.get(), pano.get(), girdi.get(), {}, {}, 0, {}});
  }
  void TearDown() override {
    yakalama.reset();
    GuiTest::TearDown();
  }

  // Kendi kök penceremiz önde: istem açılırken öndeki pencere yabancı olmasın.
  bool biz_ondeyiz() {
    const auto kok = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
    return bekle([&] {
      x_masaustu->one_al(kok);
      return x_masaustu->etkin_pencere() == kok;
    }, 20000);
  }
  // İstem açık ve biz öndeyken kullanıcı Medula penceresine geçer.
  void istemle_medulaya_gec(platform::PencereNo medula) {
    ASSERT_TRUE(biz_ondeyiz());
    yakalama->medula_yakala();
    ASSERT_TRUE(bekle([&] { return yakalama->istem() && yakalama->istem()->widget().winfo_ismapped(); }));
    EXPECT_EQ(yakalama->istem()->title(), "Reçete Al");
    morvadelin::test::imleci_koy(*x_masaustu, medula, 250, 380);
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
  std::unique_ptr<AskiPenceresiYerine> askiya;
  std::unique_ptr<Yakalama> yakalama;
};

TEST_F(YakalamaUctan, MedulaPenceresineGecinceReceteAskiPenceresineGelirPanoGeriDoner) {
  YabanciPencereSureci kullanici("Not Defteri", "gedit");
  YabanciPencereSureci medula("MEDULA Eczane");
  ASSERT_TRUE(kullanici.hazir() && medula.hazir());
  const std::string metin = "TC 10000000146 — tel 0532 111 22 33";
  ASSERT_EQ(kullanici.komut("koy " + morvadelin::test::onaltilik(metin)), "tamam");
  ASSERT_TRUE(medula.komut("sayfa " + (test::veri_klasoru() / "tirnakli.html").string()));
  const auto hedef = morvadelin::test::yabanci_pencere(*y, *x_masaustu, "MEDULA Eczane");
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
  const auto hedef = morvadelin::test::yabanci_pencere(*y, *x_masaustu, "MEDULA Kopyalamayan");
  ASSERT_NE(hedef, 0u);
  auto onceki = std::make_shared<const Recete>();
  yakalama->durum().son_recete.yayimla(onceki);

  istemle_medulaya_gec(hedef);
  const std::string ileti = std::string(KOPYALANAMADI) + "\n" + std::string(RECETE_AL_YENIDEN);
  ASSERT_TRUE(bekle([&] { return yakalama->istem_durumu() == ileti; }, 20000)) << yakalama->istem_durumu();
  EXPECT_TRUE(medula.satir_bekle("hepsi"));
  EXPECT_EQ(yakalama->durum().son_recete.al(), onceki);
  EXPECT_TRUE(yakalama->istem());
  EXPECT_TRUE(bul("Label", "Reçete bekleniyor…").empty());  // askı penceresi açılmadı
}

class YakalamaWayland : public YakalamaUctan {
 protected:
  void ekrani_ac() override {
    if (!morvadelin::test::sway_var()) GTEST_FAIL() << "sway kurulu değil (scripts/bagimliliklar.sh --test)";
    if (!morvadelin::test::chromium_var()) GTEST_FAIL() << "chromium kurulu değil (scripts/bagimliliklar.sh --test)";
    auto& m = morvadelin::test::SwayMasaustu::surec();
    ASSERT_TRUE(m.hazir()) << "sway başlamadı:\n" << m.neden();
    m.ortami_cevir();
  }
  morvadelin::test::SwayMasaustu& sway() { return morvadelin::test::SwayMasaustu::surec(); }
  void x_istemcisi_okunur(platform::PencereNo c, const std::string& secici, const std::string& ad);
  void wayland_bildirimi_elle_kopya(const std::string& secici, const std::string& ad);
  // Wayland çıkışının bütünü (X'in görüntüsü Wayland pencerelerini göstermez).
  void sway_goruntusu(const std::string& ad) {
    y->guncelle();
    EXPECT_TRUE(sway().goruntu(morvadelin::test::test_cikti_klasoru() / (ad + ".png")));
  }
  // Program kendi penceresi öndeyken istemi açar (menünün "Askıya Al"ı gibi).
  void istemi_ac() {
    const auto kok = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
    ASSERT_TRUE(bekle([&] {
      x_masaustu->one_al(kok);
      return x_masaustu->etkin_pencere() == kok;
    }, 20000));
    yakalama->medula_yakala();
    ASSERT_TRUE(bekle([&] { return yakalama->istem() && yakalama->istem()->widget().winfo_ismapped(); }));
    ASSERT_TRUE(bekle([&] { return sway().odaktaki() == "Reçete Al"; }, 10000)) << sway().odaktaki();
  }
};

// X istemcisi tarayıcı (sway'de seçicisi, görüntü adı): istemle geçişte sayfa okunur, kullanıcının
// panosu geri döner.
void YakalamaWayland::x_istemcisi_okunur(platform::PencereNo c, const std::string& secici, const std::string& ad) {
  YabanciPencereSureci kullanici("Not Defteri", "gedit");
  ASSERT_TRUE(kullanici.hazir());
  const std::string metin = "TC 10000000146 — tel 0532 111 22 33";
  ASSERT_EQ(kullanici.komut("koy " + morvadelin::test::onaltilik(metin)), "tamam");
  ASSERT_NE(c, 0u);
  istemi_ac();
  if (HasFatalFailure()) return;
  sway_goruntusu("wayland_x_istemcisi_istem_" + ad);
  // Eczacı tarayıcıya geçer (sway'de tık ya da Alt+Tab'ın yaptığı odak değişimi).
  ASSERT_TRUE(sway().komut(secici + " focus"));
  ASSERT_TRUE(bekle([&] { return !bul("Label", "AYŞE GÜL IŞIKÇI — 3 ilaç").empty(); }, 20000))
      << yakalama->istem_durumu();
  sway_goruntusu("wayland_x_istemcisi_recete_" + ad);
  EXPECT_FALSE(yakalama->istem());
  EXPECT_EQ(kullanici.komut("oku UTF8_STRING"), "veri " + morvadelin::test::onaltilik(metin));
  EXPECT_TRUE(hatalar.empty());
}

// Wayland penceresi olan tarayıcı (sway'de seçicisi): X'te etkin pencere kalmaz, istem hemen
// nedenini söyler; eczacının kendi kopyası isteme dönünce okunur.
void YakalamaWayland::wayland_bildirimi_elle_kopya(const std::string& secici, const std::string& ad) {
  // Wayland penceresi X'te görünmez: sway'in ağacında sayfanın başlığıyla beklenir.
  ASSERT_TRUE(bekle([&] { return sway().komut(secici + " mark medula"); }, 60000));
  istemi_ac();
  if (HasFatalFailure()) return;

  // Süre, sway odağı değiştirdiğini söyledikten sonra sayılır (swaymsg'nin açılışı sayılmaz).
  ASSERT_TRUE(sway().komut("[con_mark=\"medula\"] focus"));
  const auto gecis = std::chrono::steady_clock::now();
  // Bildirim birkaç yoklamada gelir (~120 ms); süre yalnızca yazılır, yüklü makinede sınama düşmesin.
  ASSERT_TRUE(bekle([&] { return yakalama->istem_durumu() == WAYLAND_TARAYICI; }, 10000))
      << yakalama->istem_durumu();
  const auto sure = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gecis);
  std::cout << ad << ": Wayland bildirimi " << sure.count() << " ms sonra" << std::endl;
  EXPECT_EQ(x_masaustu->etkin_pencere(), 0u);
  EXPECT_TRUE(yakalama->istem()->widget().winfo_ismapped());
  sure_gecsin(300);
  sway_goruntusu("wayland_bildirim_" + ad);

  // Eczacı sayfayı kendisi seçip kopyalar, sonra isteme döner: kopyası okunur. wtype her çağrıda
  // yeni bir sanal klavye kurar; tarayıcı onun düzenini ilk tuştan önce alsın diye önce beklenir.
  ASSERT_TRUE(sway().wtype({"-s", "300", "-M", "ctrl", "-k", "a", "-s", "100", "-k", "c", "-m", "ctrl"}));
  ASSERT_TRUE(bekle([&] {
    const auto t = sway().pano_turleri();
    return std::find(t.begin(), t.end(), "text/html") != t.end();
  }, 10000));
  EXPECT_EQ(yakalama->istem_durumu(), WAYLAND_TARAYICI);  // istem kendiliğinden bir şey okumadı
  ASSERT_TRUE(sway().komut("[title=\"^Reçete Al$\"] focus"));
  ASSERT_TRUE(bekle([&] { return !bul("Label", "AYŞE GÜL IŞIKÇI — 3 ilaç").empty(); }, 20000))
      << yakalama->istem_durumu();
  sway_goruntusu("wayland_elle_kopya_recete_" + ad);
  EXPECT_FALSE(yakalama->istem());
  const auto r = yakalama->durum().son_recete.al();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ilaclar.size(), 3u);
  EXPECT_TRUE(hatalar.empty());
}

TEST_F(YakalamaWayland, XIstemcisiChromiumunSayfasiOkunurPanoGeriDoner) {
  morvadelin::test::ChromiumSureci chromium(test::veri_klasoru() / "tirnakli.html", 0, 0, 900, 800,
                                            {"--ozone-platform=x11"});
  ASSERT_TRUE(chromium.basladi());
  const platform::PencereNo c = chromium.pencere_bekle(*x_masaustu, "MEDULA Eczane");
  ASSERT_NE(c, 0u) << chromium.cikti();
  x_istemcisi_okunur(c, "[class=\"Chromium\"]", "chromium");
}

TEST_F(YakalamaWayland, XIstemcisiFirefoxunSayfasiOkunurPanoGeriDoner) {
  if (!morvadelin::test::firefox_var()) GTEST_FAIL() << "firefox-esr kurulu değil (scripts/bagimliliklar.sh --test)";
  morvadelin::test::FirefoxSureci firefox(test::veri_klasoru() / "tirnakli.html", 900, 800, {"MOZ_ENABLE_WAYLAND=0"});
  ASSERT_TRUE(firefox.basladi());
  const platform::PencereNo c = firefox.pencere_bekle(*x_masaustu, "MEDULA Eczane");
  ASSERT_NE(c, 0u) << firefox.cikti();
  x_istemcisi_okunur(c, "[class=\"^firefox\"]", "firefox");
}

TEST_F(YakalamaWayland, ChromiumWaylandPenceresindeNedenHemenSoylenirElleKopyaOkunur) {
  morvadelin::test::ChromiumSureci chromium(test::veri_klasoru() / "tirnakli.html", 0, 0, 900, 800,
                                            {"--ozone-platform=wayland"});
  ASSERT_TRUE(chromium.basladi());
  wayland_bildirimi_elle_kopya("[app_id=\"chromium\" title=\"^MEDULA Eczane\"]", "chromium");
}

TEST_F(YakalamaWayland, FirefoxWaylandPenceresindeNedenHemenSoylenirElleKopyaOkunur) {
  if (!morvadelin::test::firefox_var()) GTEST_FAIL() << "firefox-esr kurulu değil (scripts/bagimliliklar.sh --test)";
  morvadelin::test::FirefoxSureci firefox(test::veri_klasoru() / "tirnakli.html", 900, 800, {"MOZ_ENABLE_WAYLAND=1"});
  ASSERT_TRUE(firefox.basladi());
  wayland_bildirimi_elle_kopya("[app_id=\"^firefox\" title=\"^MEDULA Eczane\"]", "firefox");
}

}  // namespace
}  // namespace morvadelin::capture
