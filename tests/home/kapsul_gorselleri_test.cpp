// Kapsül Koşusu figürlerinin ölçüleri: boyayıcıların çizdiği şekiller kaydeden bir kalemle okunur
// (kalınlıklar, noktalar, sıra); pikseller karşılaştırılmaz.
#include "home/kapsul_gorselleri.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvadelin::home {
namespace {

// One recorded drawing call. Boxes are kept as two corner points in p, and a field the call does
// not supply stays at its default, so an ellipse has width 0.
struct Sekil {
  std::string tur, renk;
  std::vector<Nokta> p;
  int kalinlik = 0;
  bool yuvarlak = false;
};

// Stands in for the real pen and appends shapes in the order they are drawn, so an index into s is
// also a place in the stacking order. Tests below rely on fixed indexes such as s[5] and s[16].
struct KayitKalemi : Kalem {
  std::vector<Sekil> s;
  void elips(double x1, double y1, double x2, double y2, const std::string& r) override {
    s.push_back({"elips", r, {{x1, y1}, {x2, y2}}});
  }
  void cizgi(const std::vector<Nokta>& p, const std::string& r, int k, bool y) override {
    s.push_back({"cizgi", r, p, k, y});
  }
  void dikdortgen(double x1, double y1, double x2, double y2, const std::string& r) override {
    s.push_back({"dikdortgen", r, {{x1, y1}, {x2, y2}}});
  }
  void yuvarlak_dikdortgen(double x1, double y1, double x2, double y2, double, const std::string& d,
                           const std::string& k, int w) override {
    // A rounded rectangle without a fill is stored as "yuvarlak_kenar" under its outline colour;
    // with a fill it is "yuvarlak" under the fill colour, and the outline colour is dropped. The
    // corner radius is not recorded.
    s.push_back({d.empty() ? "yuvarlak_kenar" : "yuvarlak", d.empty() ? k : d, {{x1, y1}, {x2, y2}}, w});
  }
  void cokgen(const std::vector<Nokta>& p, const std::string& r) override { s.push_back({"cokgen", r, p}); }
  // Filters on "cizgi", so the outline width stored for rounded rectangles never enters the list.
  std::vector<int> kalinliklar() const {
    std::vector<int> v;
    for (const auto& x : s)
      if (x.tur == "cizgi") v.push_back(x.kalinlik);
    return v;
  }
};

// Each colour is a distinct word instead of a real colour, so the recorded renk shows which
// palette field a painter used.
KapsulPaleti palet() {
  KapsulPaleti p;
  p.GOZ = "goz";
  p.KENAR = "kenar";
  p.MINT = "mint";
  p.BEYAZ_GOVDE = "beyaz";
  p.MIKROP = "mikrop";
  p.MIKROP_KOYU = "mikrop_koyu";
  p.BAKTERI = "bakteri";
  p.BAKTERI_KOYU = "bakteri_koyu";
  p.VIRUS = "virus";
  p.VIRUS_KOYU = "virus_koyu";
  p.VITAMIN = "vitamin";
  p.YAPRAK = "yaprak";
  p.YILDIZ = "yildiz";
  return p;
}

using Boya = void (KapsulBoyayici::*)(Kalem&, int) const;

TEST(KapsulGorselleri, CizgiKalinliklariOlcekleBirPikseldenAzOlmaz) {
  const KapsulPaleti p = palet();
  struct Satir {
    double sc;
    // mikrop dikeni, bakteri kamçısı, virüs bacağı, artı, yaprak damarı, sapı; kapsül kenarı, bacağı
    int mikrop, bakteri, virus, arti, damar, sap, kenar, bacak;
  };
  // The 0.05 row holds the lower limit: at that scale the widths would shrink to nothing, yet
  // every line must still be one pixel wide.
  for (const Satir& s : {Satir{0.85, 6, 5, 6, 8, 4, 5, 5, 8}, Satir{1.0, 7, 6, 7, 10, 5, 6, 6, 10},
                         Satir{0.05, 1, 1, 1, 1, 1, 1, 1, 1}}) {
    SCOPED_TRACE(s.sc);
    const KapsulBoyayici b{p, s.sc};
    auto kalin = [&](Boya boya) {
      KayitKalemi k;
      (b.*boya)(k, 4);
      return k.kalinliklar();
    };
    // The vector length checks the number of lines as well: eight spikes, all with the same width.
    EXPECT_EQ(kalin(&KapsulBoyayici::mikrop), std::vector<int>(8, s.mikrop));
    EXPECT_EQ(kalin(&KapsulBoyayici::bakteri), std::vector<int>(3, s.bakteri));
    EXPECT_EQ(kalin(&KapsulBoyayici::virus), std::vector<int>(4, s.virus));
    EXPECT_EQ(kalin(&KapsulBoyayici::arti), std::vector<int>(2, s.arti));
    EXPECT_EQ(kalin(&KapsulBoyayici::yaprak), (std::vector<int>{s.damar, s.sap}));
    KayitKalemi k;
    b.kapsul(k, 4, 0);
    const auto v = k.kalinliklar();
    // Four lines are the two legs, one edge line and the white eye glint. The glint's width is
    // left unchecked.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], s.bacak);
    EXPECT_EQ(v[1], s.bacak);
    EXPECT_EQ(v[2], s.kenar);
  }
}

TEST(KapsulGorselleri, KapsulDuruslariVeCizimSirasi) {
  const KapsulPaleti p = palet();
  const KapsulBoyayici b{p, 1.0};
  // Returns where the two legs end. The legs are the first two shapes, and with scale 1 and k 1
  // the coordinates are plain drawing units.
  auto bacaklar = [&](int ayak) {
    KayitKalemi k;
    b.kapsul(k, 1, ayak);
    return std::vector<double>{k.s[0].p[1].x, k.s[0].p[1].y, k.s[1].p[1].x, k.s[1].p[1].y};
  };
  EXPECT_EQ(bacaklar(0), (std::vector<double>{11, 29, 29, 29}));
  EXPECT_EQ(bacaklar(1), (std::vector<double>{17, 29, 23, 29}));
  EXPECT_EQ(bacaklar(2), (std::vector<double>{12, 26, 28, 26}));
  // Pose numbers outside 0 and 1 fall back to the pose of 2, here shown for 5 and -1.
  EXPECT_EQ(bacaklar(5), bacaklar(2));
  EXPECT_EQ(bacaklar(-1), bacaklar(2));
  // Önce bacaklar, sonra gövde onların üstünü örter; göz parlaması gözün üstünde.
  KayitKalemi k;
  b.kapsul(k, 1, 0);
  std::vector<std::string> sira;
  for (const auto& s : k.s) sira.push_back(s.tur + ":" + s.renk);
  EXPECT_EQ(sira, (std::vector<std::string>{"cizgi:kenar", "cizgi:kenar", "yuvarlak:mint", "yuvarlak:beyaz",
                                            "dikdortgen:beyaz", "yuvarlak_kenar:kenar", "cizgi:kenar", "elips:goz",
                                            "elips:#FFFFFF", "cizgi:#FFFFFF"}));
}

TEST(KapsulGorselleri, SekillerinNoktalari) {
  const auto yaprak = yaprak_noktalari();
  // The outline is two runs of 25 points that meet at the leaf's tips: 24 and 25 share a place,
  // and the last point closes on the first.
  ASSERT_EQ(yaprak.size(), 50u);
  EXPECT_NEAR(yaprak.front().x, yaprak.back().x, 1e-9);
  EXPECT_NEAR(yaprak.front().y, yaprak.back().y, 1e-9);
  EXPECT_NEAR(yaprak[24].x, yaprak[25].x, 1e-9);
  EXPECT_NEAR(yaprak.front().x, 3.0, 0.02);
  EXPECT_NEAR(yaprak.front().y, 15.0, 0.02);
  EXPECT_NEAR(yaprak[24].x, 15.0, 0.02);
  EXPECT_NEAR(yaprak[24].y, 3.0, 0.02);

  const auto yildiz = yildiz_noktalari();
  ASSERT_EQ(yildiz.size(), 10u);
  EXPECT_NEAR(yildiz[0].x, 9.0, 1e-9);
  EXPECT_NEAR(yildiz[0].y, 1.0, 1e-9);
  // Points alternate between radius 8.6 and 3.8 around (9, 9.6), 36 degrees apart, starting
  // straight up at y = 9.6 - 8.6 = 1. Point 4 is therefore at -90 + 4 * 36 = 54 degrees.
  EXPECT_NEAR(yildiz[4].y, 9.6 + 8.6 * std::sin(54 * M_PI / 180), 1e-9);
  EXPECT_NEAR(std::hypot(yildiz[1].x - 9, yildiz[1].y - 9.6), 3.8, 1e-9);

  // Ölçekli çizimde: virüsün bacakları kutunun bir birim üstünde, altıgenin alt köşesi merkezin altında.
  const KapsulPaleti p = palet();
  const KapsulBoyayici b{p, 0.85};
  KayitKalemi k;
  b.virus(k, 4);
  // Pixels per drawing unit: scale 0.85 times the k of 4 passed to the painter.
  const double s = 3.4;
  int bacak = 0;
  for (const auto& x : k.s)
    if (x.tur == "cizgi") {
      EXPECT_NEAR(x.p[1].y, 33 * s, 1e-9);
      ++bacak;
    }
  EXPECT_EQ(bacak, 4);
  // The hexagon is found by its place in the order, so adding or removing a shape before it shifts
  // this index. Its corner 1 lies at (12, 17.5) units, which is (40.8, 59.5) in pixels.
  const auto& alti = k.s[5].p;
  ASSERT_EQ(k.s[5].tur, "cokgen");
  ASSERT_EQ(alti.size(), 6u);
  EXPECT_NEAR(alti[1].x, 12 * s, 1e-9);
  EXPECT_NEAR(alti[1].y, 17.5 * s, 1e-9);
  EXPECT_EQ(k.s.back().renk, "goz");

  // Mikrop: sekiz diken ve uç noktası, sonra gövde, sonra iki göz (soldaki önce).
  KayitKalemi m;
  b.mikrop(m, 4);
  // Nineteen shapes: indexes 0 to 15 are the spikes with their tips, 16 is the body, 17 and 18 are
  // the eyes.
  ASSERT_EQ(m.s.size(), 8u * 2 + 1 + 2);
  EXPECT_EQ(m.s[16].renk, "mikrop");
  EXPECT_NEAR(m.s[16].p[0].x, 5 * s, 1e-9);
  // This is the left side of the eye's box: centre 13, minus 2.8 to the eye, minus its radius 1.5,
  // gives 8.7 units.
  EXPECT_NEAR(m.s[17].p[0].x, (13 - 2.8 - 1.5) * s, 1e-9);
  EXPECT_NEAR(m.s[18].p[0].x, (13 + 2.8 - 1.5) * s, 1e-9);
  // Dividing by s returns to drawing units, where the spike ends 11.2 from the centre (13, 13).
  EXPECT_NEAR(std::hypot(m.s[0].p[1].x / s - 13, m.s[0].p[1].y / s - 13), 11.2, 1e-9);

  // Bakteri kamçıları on üç noktalı, birleşimleri yuvarlak.
  KayitKalemi bk;
  b.bakteri(bk, 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bk.s[i].p.size(), 13u);
    EXPECT_TRUE(bk.s[i].yuvarlak);
  }
}

}  // namespace
}  // namespace morvadelin::home
