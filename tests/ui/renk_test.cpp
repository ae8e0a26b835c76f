// Renk karışımı: Python round'u (yarım çifte), biçim toleransı ve reddedilen biçimler.
#include <gtest/gtest.h>

#include "ui/renk.h"

namespace morvadelin::ui {
namespace {

TEST(RenkKarisim, OrnekDegerler) {
  struct Ornek {
    const char *a, *b;
    double t;
    const char* beklenen;
  };
  const Ornek ornekler[] = {
      {"#000000", "#FFFFFF", 0.5, "#808080"},   // 127.5 → 128
      {"#000000", "#FDFDFD", 0.5, "#7E7E7E"},   // 126.5 → 126
      {"#ff0000", "00ff00", 0.0, "#FF0000"},    // küçük harf ve eksik # kabul, çıktı büyük harf
      {"##1580d0", "#FFFFFF", 1.0, "#FFFFFF"},  // fazla # da
      {"#15936A", "#FFFFFF", 0.12, "#31A07C"},
      {"#000000", "#FFFFFF", 1.5, "#17E17E17E"},  // t kırpılmaz
      {"#102030AA", "#102030", 0.5, "#102030"},   // altıncıdan sonrası okunmaz
  };
  for (const auto& o : ornekler) EXPECT_EQ(renk_karisim(o.a, o.b, o.t), o.beklenen) << o.a << " " << o.b << " " << o.t;
}

TEST(RenkKarisim, GecersizRenkAtar) {
  for (const char* kotu : {"#FFF", "white", "", "#GG0000"}) {
    EXPECT_THROW(renk_karisim(kotu, "#000000", 0.5), RenkHatasi) << kotu;
    EXPECT_THROW(renk_karisim("#000000", kotu, 0.0), RenkHatasi) << kotu;
  }
}

}  // namespace
}  // namespace morvadelin::ui
