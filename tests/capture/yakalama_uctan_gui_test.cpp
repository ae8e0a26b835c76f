// Tıklamayla yakalama gerçek X'te, baştan sona: "Reçete Al" istemi açılır, kullanıcı Medula
// penceresini (ayrı süreçte bir wish) öne getirir; askı penceresinin yerindeki pencere reçeteyi alır ve
// kullanıcının kendi kopyası panoya geri döner. Kopyalamayan pencerede istem iletiyi gösterir.
#include <gtest/gtest.h>

#include <cstdlib>

#include "capture/yakalama.h"
#include "destek/gui_test.h"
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
    auto win = ui::ikincil_pencere(tk::Widget::kok(y_), {{"-bg", tk::Obj(ui::T::ZEMIN)}});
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
                                          YakalamaAraclari{x_masaustu.get(), pano.get(), girdi.get(), {}, {}, 0});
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

}  // namespace
}  // namespace morvadelin::capture
