// İki düğmeli soru gerçek Tk ve openbox üzerinde: ana pencere öndeyken kart, başka pencere öndeyken
// en üstte duran ayrı pencere; Escape ve vazgeçen düğme hiçbir şey çalıştırmaz.
#include <memory>
#include <string>

#include "destek/gui_test.h"
#include "destek/sahte_hizmetler.h"
#include "ui/kart.h"
#include "ui/onay.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::ui::test {
namespace {

struct DenemeUygulama : Uygulama {
  using Uygulama::Uygulama;
  std::optional<tk::Widget> ana_ekran_win() const override { return kok(); }
};

class OnayTest : public morvadelin::test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    y->cagir({"wm", "geometry", ".", "900x700+0+0"});
    uyg = std::make_unique<DenemeUygulama>(*y);
    ortam().ana_pencere(uyg.get());
    sayfalar.ic = [this] { return morvadelin::test::ic_pencere_sec(*y, uyg.get()); };
    y->guncelle();
  }
  void TearDown() override {
    y.reset();
    ortam().geri_al();
    uyg.reset();
    GuiTest::TearDown();
  }
  // Başlığı verilen ayrı üst pencere; yoksa "".
  std::string ayri_pencere(const std::string& baslik) {
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"winfo", "toplevel", c}).metin() == c && y->cagir({"wm", "title", c}).metin() == baslik) return c;
    return "";
  }
  void odakla(const std::string& w) {
    ASSERT_TRUE(bekle([&] {
      y->cagir({"focus", "-force", w});
      y->guncelle();
      const auto f = y->cagir({"focus"}).metin();
      return !f.empty() && y->cagir({"winfo", "toplevel", f}).metin() == w;
    })) << w;
  }
  void sor() {
    onay_sor(sayfalar, iletiler, "Teslimi Geri Al", "Ayşe Yılmaz — 2A7KX91\nTeslim işlemini geri almak istediğinize emin misiniz?",
             "Evet, yeniden askıya al", "Teslim et", [this] { ++onaylanan; });
    y->guncelle();
  }
  std::unique_ptr<DenemeUygulama> uyg;
  morvadelin::test::SahteSayfalar sayfalar;
  morvadelin::test::SahteIletiler iletiler;
  int onaylanan = 0;
};

TEST_F(OnayTest, AnaPencereOndeyseKartDegilseEnUsttekiAyriPencere) {
  odakla(".");
  sor();
  EXPECT_EQ(ayri_pencere("Teslimi Geri Al"), "");
  ASSERT_FALSE(uyg->ic_pencereler.empty());
  const tk::Widget evet(*y, bul("Button", "Evet, yeniden askıya al"));
  EXPECT_EQ(evet.winfo_toplevel().yol(), ".");
  EXPECT_EQ(evet.al("-fg").metin(), "#1A1200");
  EXPECT_EQ(evet.al("-bg").metin(), "#C27C00");
  // Vazgeçen düğme: kart kapanır, komut çalışmaz.
  tikla(bul("Button", "Teslim et"));
  EXPECT_TRUE(bekle([&] { return uyg->ic_pencereler.empty(); }));

  // Başka bir pencere önde (Medula'nın yerine kendi ayrı penceremiz): ayrı, en üstte duran pencere.
  auto medula = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
  medula.wm_title("MEDULA");
  medula.wm_geometry("800x600+100+100");
  ASSERT_TRUE(bekle([&] { return medula.winfo_ismapped(); }));
  odakla(medula.yol());
  sor();
  const std::string w = ayri_pencere("Teslimi Geri Al");
  ASSERT_NE(w, "");
  EXPECT_EQ(y->cagir({"wm", "attributes", w, "-topmost"}).metin(), "1");
  EXPECT_TRUE(uyg->ic_pencereler.empty());
  // Escape de hiçbir şey çalıştırmaz.
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", w}).metin() == "1"; }));
  ASSERT_TRUE(soru_yanit_alsin(w));
  y->cagir({"focus", "-force", w});
  y->guncelle();
  y->cagir({"event", "generate", w, "<Escape>"});
  EXPECT_TRUE(bekle([&] { return ayri_pencere("Teslimi Geri Al").empty(); }));
  // Onay: pencere kapanır, sonra komut bir kez.
  odakla(medula.yol());
  sor();
  tikla(bul("Button", "Evet, yeniden askıya al"));
  EXPECT_TRUE(bekle([&] { return onaylanan == 1; }));
  EXPECT_EQ(ayri_pencere("Teslimi Geri Al"), "");
  EXPECT_TRUE(iletiler.kutular.empty());
  EXPECT_EQ(hatalar, std::vector<std::string>{});
}

// Sorunun hiçbir düğmesi varsayılan değil: kartta yalın Enter (odak kartta) teslimi geri almaz,
// kart açık kalır; eczacı odağı "Evet"e verdiyse (Tab) Enter ona basar. Ayrı pencerede de aynı.
TEST_F(OnayTest, YalinEnterHicbirDugmeyeBasmazOdaktakineBasar) {
  auto enter = [&](const std::string& w) {
    y->cagir({"event", "generate", w, "<KeyPress-Return>"});
    y->guncelle();
  };
  auto medula = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
  medula.wm_title("MEDULA");
  medula.wm_geometry("800x600+100+100");
  ASSERT_TRUE(bekle([&] { return medula.winfo_ismapped(); }));
  for (const bool kart : {true, false}) {
    SCOPED_TRACE(kart ? "kart" : "ayrı pencere");
    onaylanan = 0;
    odakla(kart ? "." : medula.yol());
    sor();
    const std::string kok = kart ? (uyg->ic_pencereler.empty() ? std::string() : uyg->ic_pencereler.back()->yol())
                                 : ayri_pencere("Teslimi Geri Al");
    ASSERT_FALSE(kok.empty());
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", kok}).mantiksal(); }));
    const std::string evet = bul("Button", "Evet, yeniden askıya al", kok);
    // Odak sorunun kendisinde, hiçbir düğmede değil.
    ASSERT_TRUE(bekle([&] {
      y->cagir({"focus", "-force", kok});
      y->guncelle();
      return y->cagir({"focus"}).metin() == kok;
    }));
    // İlk beklemesi geçmiş soruda: Enter'ı bekleme değil varsayılansızlık yutar.
    ASSERT_TRUE(soru_yanit_alsin(kok));
    enter(kok);
    EXPECT_EQ(onaylanan, 0);
    EXPECT_TRUE(tk::Widget(*y, kok).winfo_exists());
    tk::Widget(*y, evet).focus_set();
    y->guncelle();
    enter(evet);
    EXPECT_TRUE(bekle([&] { return onaylanan == 1; }));
    EXPECT_TRUE(bekle([&] { return !y->cagir({"winfo", "exists", kok}).mantiksal(); }));
  }
  EXPECT_TRUE(iletiler.kutular.empty());
}

}  // namespace
}  // namespace morvadelin::ui::test
