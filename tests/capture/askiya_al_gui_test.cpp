// "Askıya Al" düğmesinin uyarısı gerçek Tk'de: 250 piksellik sabit yükseklikte uzun metin ve iki
// düğme kırpılmadan sığar; "Tamam" pencere seçtirerek yakalamayı başlatır.
#include <gtest/gtest.h>

#include "capture/izleyici.h"
#include "destek/gui_test.h"
#include "ui/balon.h"
#include "ui/onay.h"
#include "ui/pencere.h"

namespace morvadelin::capture {
namespace {

class AskiyaAlTest : public morvadelin::test::GuiTest {};

TEST_F(AskiyaAlTest, UyariSigarTamamPencereSectirir) {
  sahte.sayfalar.ic = [this] { return ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen); };
  ui::Balonlar balonlar(ui::BalonOrtami{sahte.zamanlama, {}, {}, {}, {}});
  YakalamaDurumu durum;
  durum.onceki_hwnd = 0x42;
  struct : AskiyaKoyma {
    void aski_poset_koy() override {}
  } askiya;
  std::vector<std::optional<platform::PencereNo>> yakalanan;
  IzleyiciOrtami o{sahte.zamanlama, {}, {}, {}, {}, {}, {}, balonlar, durum, askiya};
  o.medula_yakala = [&](std::optional<platform::PencereNo> h) { yakalanan.push_back(h); };
  o.onay_sor = [this](const std::string& b, const std::string& s, const std::string& e, const std::string& h,
                      std::function<void()> k, int yukseklik) {
    ui::onay_sor(sahte.sayfalar, sahte.iletiler, b, s, e, h, std::move(k), yukseklik);
  };
  OtoIzleyici iz(std::move(o));
  iz.askiya_al_dugmesi();
  const std::string tamam = dugme("Tamam");
  ASSERT_FALSE(tamam.empty());
  const tk::Widget d(*y, tamam);
  const tk::Widget w = d.winfo_toplevel();
  ASSERT_TRUE(bekle([&] { return w.winfo_ismapped(); }));
  y->guncelle();
  EXPECT_EQ(w.wm_title(), "Askıya Al");
  EXPECT_EQ(w.winfo_height(), 250);
  // İçerik istenen boyu aşmaz: düğme satırı pencerenin içinde biter.
  for (const char* ad : {"Tamam", "Vazgeç"}) {
    const tk::Widget b(*y, dugme(ad));
    EXPECT_LE(b.winfo_rooty() + b.winfo_height(), w.winfo_rooty() + w.winfo_height()) << ad;
  }
  EXPECT_TRUE(yakalanan.empty());
  tikla(tamam);
  EXPECT_TRUE(bekle([&] { return !yakalanan.empty(); }));
  // Uyarı araya girdi: önceki pencere değil, kullanıcının seçeceği pencere.
  EXPECT_EQ(yakalanan, (std::vector<std::optional<platform::PencereNo>>{std::nullopt}));
}

}  // namespace
}  // namespace morvadelin::capture
