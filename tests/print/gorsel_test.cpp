#include "print/gorsel.h"

#include <gtest/gtest.h>

#include "print/print_yardim.h"
#include "print/tuval.h"

namespace morvadelin::print {
namespace {

using test::koyu_kutu;
using Kutu = test::KoyuKutu;

TEST(GriGorsel, KirpYapistirUzat) {
  GriGorsel g(4, 3, 0);
  GriGorsel h(6, 6);
  yapistir(h, g, 4, -1);  // sağdan ve üstten taşar
  EXPECT_EQ(h.piksel(3, 0), 255);
  EXPECT_EQ(h.piksel(4, 0), 0);
  EXPECT_EQ(h.piksel(5, 1), 0);
  EXPECT_EQ(h.piksel(5, 2), 255);
  const GriGorsel k = kirp(h, 5, 8);
  EXPECT_EQ(k.genislik(), 5);
  EXPECT_EQ(k.yukseklik(), 8);
  EXPECT_EQ(k.piksel(4, 1), 0);
  EXPECT_EQ(k.piksel(4, 7), 255);  // görüntünün dışı beyaz
  h.uzat(9);
  EXPECT_EQ(h.yukseklik(), 9);
  EXPECT_EQ(h.piksel(4, 0), 0);
  EXPECT_EQ(h.piksel(0, 8), 255);
}

TEST(Olcekleme, EnYakinTamKatKeskinKare) {
  GriGorsel g(3, 2);
  g.koy(1, 0, 0);
  g.koy(2, 1, 40);
  const GriGorsel b = en_yakin_olcekle(g, 12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(b.piksel(x, y), g.piksel(x / 4, y / 4)) << x << "," << y;
}

TEST(Olcekleme, LanczosYumusakKucultme) {
  // Sol yarı siyah, sağ yarı beyaz: uçlar korunur, geçiş arada kalır; düz görüntü düz kalır.
  GriGorsel g(400, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) g.koy(x, y, 0);
  const GriGorsel k = lanczos_olcekle(g, 100, 10);
  ASSERT_EQ(k.genislik(), 100);
  ASSERT_EQ(k.yukseklik(), 10);
  EXPECT_LT(k.piksel(10, 5), 8);
  EXPECT_GT(k.piksel(90, 5), 247);
  EXPECT_GT(k.piksel(50, 5), 64);
  EXPECT_LT(k.piksel(49, 5), 192);
  const GriGorsel d = lanczos_olcekle(GriGorsel(50, 50, 77), 17, 23);
  for (auto p : d.pikseller()) EXPECT_NEAR(p, 77, 1);
}

TEST(Tuval, DikdortgenIkiKoseyiKapsarCizgiSatirinaYayilir) {
  Tuval t(20, 20);
  t.dikdortgen(2, 3, 5, 4, 0);
  Kutu k = koyu_kutu(t.gorsel());
  EXPECT_EQ(k.x0, 2);
  EXPECT_EQ(k.x1, 5);
  EXPECT_EQ(k.y0, 3);
  EXPECT_EQ(k.y1, 4);

  const struct {
    int kalinlik, ust, alt;
  } cizgiler[] = {{1, 10, 10}, {2, 9, 10}, {3, 9, 11}, {4, 8, 11}};
  for (const auto& c : cizgiler) {
    Tuval c2(20, 20);
    c2.yatay_cizgi(3, 16, 10, c.kalinlik, 0);
    k = koyu_kutu(c2.gorsel());
    EXPECT_EQ(k.y0, c.ust) << c.kalinlik;
    EXPECT_EQ(k.y1, c.alt) << c.kalinlik;
    EXPECT_EQ(k.x0, 3);
    EXPECT_EQ(k.x1, 16);
  }
}

TEST(Tuval, YaziKalemdenVeUstCizgidenBaslar) {
  const Font f = et_font(ARIAL_KALIN, 40);
  Tuval t(400, 100);
  t.yazi(30, 20, "HE", *f, 0);
  const Kutu k = koyu_kutu(t.gorsel());
  const int gen = static_cast<int>(f->genislik("HE"));
  // Büyük harfler kalemden hemen sonra başlar, üst uzunluk çizgisinin altında kalır, taban
  // çizgisinde biter.
  EXPECT_GE(k.x0, 30);
  EXPECT_LE(k.x0, 30 + 5);
  EXPECT_LE(k.x1, 30 + gen);
  EXPECT_GT(k.y0, 20);
  EXPECT_EQ(k.y1, 20 + f->yukari() - 1);
}

TEST(Tuval, SiyahBantUstundeBeyazYazi) {
  const Font f = et_font(ARIAL_KALIN, 24);
  Tuval t(200, 40);
  t.dikdortgen(0, 0, 199, 39, 0);
  t.yazi(10, 5, "NOT", *f, 255);
  int beyaz = 0;
  for (auto p : t.gorsel().pikseller()) beyaz += p > 200;
  EXPECT_GT(beyaz, 100);
  EXPECT_EQ(t.gorsel().piksel(0, 0), 0);
}

TEST(Tuval, BuyuyenTuvalAltaTasaniKaybetmez) {
  Tuval t(50, 10, true);
  t.dikdortgen(0, 30, 49, 31, 0);
  ASSERT_GE(t.yukseklik(), 32);
  EXPECT_EQ(t.gorsel().piksel(5, 31), 0);
  Tuval sabit(50, 10);
  sabit.dikdortgen(0, 30, 49, 31, 0);
  EXPECT_EQ(sabit.yukseklik(), 10);
}

}  // namespace
}  // namespace morvadelin::print
