// Boşta dilimleme gerçek Tk'nin olay döngüsünde: dilimler arasında olay döngüsü döner, süre içinde
// kalan adımlar tek dilimde biter, sahibi giden iş durur ve bu sessiz geçiş sayılır.
#include <chrono>
#include <string>
#include <vector>

#include "ui/bosta_dilim.h"
#include "ui/ui_yardim.h"

namespace morvadelin::ui::test {
namespace {

using tk::Widget;

// Her adım bir zamanlayıcı kurar; sırayla "a" (adım) ve "z" (o adımın zamanlayıcısı) yazılır.
struct Iz {
  std::vector<std::string> sira;
  int adim = 0;
};

TEST_F(UiTest, SuresiSifirDilimHerAdimdanSonraOlayDongusunuDondurur) {
  Iz iz;
  const Widget f = Widget::olustur(*y, "frame", Widget::kok(*y));
  bosta_dilimle(
      f,
      [&] {
        iz.sira.push_back("a");
        y->after(0, [&] { iz.sira.push_back("z"); }, ".");
        return ++iz.adim < 4;
      },
      0, std::chrono::microseconds(0));
  EXPECT_TRUE(iz.sira.empty()) << "ilk dilim çağrının içinde çalıştı";
  ASSERT_TRUE(bekle([&] { return iz.sira.size() == 8; }));
  EXPECT_EQ(iz.sira, (std::vector<std::string>{"a", "z", "a", "z", "a", "z", "a", "z"}));
  sure_gecsin(50);
  EXPECT_EQ(iz.adim, 4) << "iş bittikten sonra adım çağrıldı";
}

TEST_F(UiTest, SureIcindekiAdimlarTekDilimdeBiter) {
  Iz iz;
  const Widget f = Widget::olustur(*y, "frame", Widget::kok(*y));
  bosta_dilimle(
      f,
      [&] {
        iz.sira.push_back("a");
        y->after(0, [&] { iz.sira.push_back("z"); }, ".");
        return ++iz.adim < 20;
      },
      0, std::chrono::hours(1));
  ASSERT_TRUE(bekle([&] { return iz.sira.size() == 40; }));
  EXPECT_EQ(std::vector<std::string>(iz.sira.begin(), iz.sira.begin() + 20), std::vector<std::string>(20, "a"));
}

// Ara verilince sonraki dilim, adımın aradan kısa süreyle kurduğu zamanlayıcıdan sonra gelir; ara
// yokken uzun süreli zamanlayıcıyı beklemeden gelir (Tcl zamanlayıcıları vakit sırasıyla çalışır:
// sıra kurulma anlarına bağlı, makinenin yüküne değil).
TEST_F(UiTest, AraVerilinceSonrakiDilimAradanSonraGelir) {
  for (const int ara : {0, 40}) {
    Iz iz;
    const Widget f = Widget::olustur(*y, "frame", Widget::kok(*y));
    bosta_dilimle(
        f,
        [&] {
          iz.sira.push_back("a");
          y->after(ara > 0 ? 1 : 60'000, [&] { iz.sira.push_back("z"); }, f.yol());
          return ++iz.adim < 3;
        },
        0, std::chrono::microseconds(0), ara);
    if (ara > 0) {
      ASSERT_TRUE(bekle([&] { return iz.sira.size() == 6; }));
      EXPECT_EQ(iz.sira, (std::vector<std::string>{"a", "z", "a", "z", "a", "z"}));
    } else {
      ASSERT_TRUE(bekle([&] { return iz.adim == 3; }));
      EXPECT_EQ(iz.sira, (std::vector<std::string>{"a", "a", "a"}));
    }
    f.destroy();  // kalan zamanlayıcılar onunla gider
  }
}

TEST_F(UiTest, SahibiGidenIsDururVeSessizGecisSayilir) {
  Iz iz;
  const Widget f = Widget::olustur(*y, "frame", Widget::kok(*y));
  const std::size_t onceki = y->sessiz_gecis_sayisi();
  bosta_dilimle(
      f,
      [&] {
        if (++iz.adim == 2) f.destroy();
        return true;
      },
      0, std::chrono::microseconds(0));
  ASSERT_TRUE(bekle([&] { return iz.adim >= 2; }));
  sure_gecsin(100);
  EXPECT_EQ(iz.adim, 2);
  EXPECT_EQ(y->sessiz_gecis_sayisi(), onceki + 1);
}

}  // namespace
}  // namespace morvadelin::ui::test
