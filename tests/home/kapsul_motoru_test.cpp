// Kapsül Koşusu'nun kuralları ekransız, vuruş vuruş: sahte zamanlayıcı ve sıralı çekilişlerle.
#include "home/kapsul_motoru.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>

namespace morvadelin::home {
namespace {

// Kurulan zamanlayıcıları tutar; test birini çalıştırır.
struct SahteSaat : KapsulSaati {
  struct Bekleyen {
    int ms;
    std::function<void()> fn;
  };
  // Ordered by number, and numbers only grow, so begin() is the timer that was set first.
  std::map<std::uint64_t, Bekleyen> bekleyen;
  std::vector<std::uint64_t> iptaller;
  // Raised before use, so the first timer gets number 1 and no number is given twice.
  std::uint64_t sayac = 0;
  std::uint64_t kur(int ms, std::function<void()> fn) override {
    bekleyen[++sayac] = {ms, std::move(fn)};
    return sayac;
  }
  void iptal(std::uint64_t no) override {
    // Noted even when the number is no longer waiting. Timers that have fired do not appear in
    // iptaller, so a test can tell a cancel from a normal run.
    iptaller.push_back(no);
    bekleyen.erase(no);
  }
  // Bekleyen tek zamanlayıcıyı çalıştırır.
  void calistir() {
    // A failed ASSERT leaves this function alone, not the test that called it; the timer is then
    // simply not run.
    ASSERT_EQ(bekleyen.size(), 1u);
    // The callback is taken out and its entry erased before it runs, because a tick may set the
    // next timer from inside. That new timer is then the single entry the next call expects.
    auto fn = std::move(bekleyen.begin()->second.fn);
    bekleyen.erase(bekleyen.begin());
    fn();
  }
};

// A motor wired to a fake clock, a queue of draws and counters for its callbacks. The callbacks
// capture this, so the object must stay where it was built.
struct Tahta {
  explicit Tahta(double sc = 1.0, int rekor = 0) : o(KapsulOlcu::hesapla(sc)) {
    std::vector<EngelTuru> e;
    // Sizes are cut to whole pixels, not rounded: 26 * 0.85 = 22.1 becomes 22, and 33 * 0.85 =
    // 28.05 becomes 28.
    for (const auto& b : ENGEL_BOYLARI) e.push_back({b.ad, int(b.w * sc), int(b.h * sc)});
    std::vector<OdulTuru> d;
    // Sizes and values come from two tables read with the same index. Each reward gets its own
    // colour, so a popup's colour tells which reward made it.
    for (int i = 0; i < 3; ++i) d.push_back({ODUL_BOYLARI[i].ad, ODUL_DEGERLERI[i].puan, "#00000" + std::to_string(i),
                                             ODUL_DEGERLERI[i].agirlik});
    KapsulMotoru::Baglar b;
    b.ciz = [this] { ++cizim; };
    b.gorunur = [this] { return gorunur; };
    b.imleci_geri_ver = [this] { ++imlec; };
    b.rekor_yaz = [this](int r) {
      // Throws before the push, so yazilan lists successful writes alone.
      if (yazma_hatasi) throw std::runtime_error("ayarlar.json yazilamadi");
      yazilan.push_back(r);
    };
    m = std::make_unique<KapsulMotoru>(o, e, d, [this] { return cek(); }, saat, b, rekor);
  }
  // Hands out the queued values first and the default once they run out. Tests therefore have to
  // queue values in the exact order in which the motor draws them.
  double cek() {
    ++cekilis;
    if (siradaki.empty()) return varsayilan;
    const double r = siradaki.front();
    siradaki.pop_front();
    return r;
  }
  // Bir vuruş: bekleyen zamanlayıcı çalışır.
  void vur() { saat.calistir(); }

  KapsulOlcu o;
  SahteSaat saat;
  std::deque<double> siradaki;
  double varsayilan = 0.99;  // ikinci engel yok, ödül yok
  int cekilis = 0, cizim = 0, imlec = 0;
  bool gorunur = true, yazma_hatasi = false;
  std::vector<int> yazilan;
  // Declared last and so destroyed first, while the clock, queue and counters that its callbacks
  // use still exist.
  std::unique_ptr<KapsulMotoru> m;
  // Gives tests the live state, which they edit between ticks to set up a situation without
  // playing up to it.
  KapsulDurumu& st() { return m->st; }
};

TEST(KapsulMotoru, OlculerVeKurulmusDurum) {
  struct Satir {
    double sc;
    int W, H, YER, KX, KW, KH, VB;
    double hiz, bosluk;
  };
  // Lengths drop their fraction (150 * 0.85 = 127.5 gives 127, 30 * 0.85 = 25.5 gives 25), while
  // speed and gap stay fractional: 5.2 * 0.85 = 4.42.
  for (const Satir& s : {Satir{0.85, 425, 127, 105, 39, 34, 25, 15, 4.42, 221.0},
                         Satir{1.0, 500, 150, 124, 46, 40, 30, 18, 5.2, 260.0}}) {
    SCOPED_TRACE(s.sc);
    Tahta t(s.sc, 7);
    const auto& o = t.o;
    EXPECT_EQ((std::vector<int>{o.W, o.H, o.YER, o.KX, o.KW, o.KH, o.VB}),
              (std::vector<int>{s.W, s.H, s.YER, s.KX, s.KW, s.KH, s.VB}));
    EXPECT_EQ(o.u(0), 0.0);
    EXPECT_NEAR(t.st().hiz, s.hiz, 1e-12);
    EXPECT_NEAR(t.st().bosluk, s.bosluk, 1e-9);
    EXPECT_EQ(t.st().durum, OyunDurumu::Bekle);
    EXPECT_FALSE(t.st().is);
    EXPECT_TRUE(t.saat.bekleyen.empty());
    EXPECT_EQ(t.st().rekor, 7);
    EXPECT_TRUE(t.st().engel.empty() && t.st().vit.empty() && t.st().yazi.empty());
    ASSERT_EQ(t.st().tas.size(), 14u);
    for (const auto& ts : t.st().tas) {
      EXPECT_GE(ts.x, 0);
      EXPECT_LE(ts.x, o.W);
      EXPECT_TRUE(ts.boy >= 1 && ts.boy <= 3);
    }
  }
  // Taşlar çekilişlerden: x düzgün [0, W), boy üç değerden biri.
  Tahta t;
  // Each stone takes two draws, first x and then size: 0.5 * 500 = 250 with size 1, then 0.25 *
  // 500 = 125 with size 3. The remaining stones use the default draw.
  t.siradaki = {0.5, 0.0, 0.25, 0.999};
  t.m->sifirla();
  EXPECT_DOUBLE_EQ(t.st().tas[0].x, 250.0);
  EXPECT_EQ(t.st().tas[0].boy, 1);
  EXPECT_DOUBLE_EQ(t.st().tas[1].x, 125.0);
  EXPECT_EQ(t.st().tas[1].boy, 3);
}

TEST(KapsulMotoru, TiklamaKosuyuBaslatirIlkVurusOtuzMsSonraIlkEngelEllinciVurusta) {
  Tahta t;
  t.m->tikla();
  EXPECT_EQ(t.st().durum, OyunDurumu::Oyun);
  ASSERT_EQ(t.saat.bekleyen.size(), 1u);
  EXPECT_EQ(t.saat.bekleyen.begin()->second.ms, 30);
  EXPECT_EQ(t.st().is, std::optional<std::uint64_t>(t.saat.bekleyen.begin()->first));
  EXPECT_EQ(t.cizim, 0);  // tıklama çizmez; ilk vuruş çizer
  EXPECT_EQ(t.imlec, 1);
  // The starting gap of 260 shrinks by the current speed each tick. After 49 ticks about 256.9 is
  // used up, and the 50th step of about 5.29 takes it past zero.
  for (int i = 1; i <= 49; ++i) t.vur();
  EXPECT_TRUE(t.st().engel.empty());
  EXPECT_EQ(t.cizim, 49);
  t.vur();
  ASSERT_EQ(t.st().engel.size(), 1u);
  // Obstacles are born 4 units beyond the right edge: 500 + 4.
  EXPECT_DOUBLE_EQ(t.st().engel[0].x, 504.0);
  EXPECT_EQ(t.st().engel[0].tur, 2);  // 0.99 çekilişi: virüs
  EXPECT_EQ(t.st().kare, 50);
  // Yeni boşluk: düzgün(230, 420) + hız × 12; eksiye geçen kısım taşınmaz.
  EXPECT_NEAR(t.st().bosluk, 230 + 190 * 0.99 + (5.2 + 0.0018 * 49) * 12, 1e-9);
  // Her vuruşun sonunda bir zamanlayıcı: iki vuruş hiç üst üste binmez.
  EXPECT_EQ(t.saat.bekleyen.size(), 1u);
}

TEST(KapsulMotoru, ZiplamaOnUcuncuVurustaTepedeYirmiAltincidaYerde) {
  Tahta t;
  t.m->tikla();
  t.m->tikla();  // yerdeyken: zıplar
  // Up is negative. The jump lifts the player by a hair at once, so it already counts as airborne
  // before the next tick.
  EXPECT_EQ(t.st().y, -0.01);
  EXPECT_DOUBLE_EQ(t.st().vy, -11.2);
  double en_yuksek = 0;
  int tepe = 0, inis = 0;
  for (int i = 1; i <= 30; ++i) {
    t.vur();
    t.st().engel.clear();
    // Strictly lower, so tepe keeps the first tick that reaches the highest point.
    if (t.st().y < en_yuksek) {
      en_yuksek = t.st().y;
      tepe = i;
    }
    if (!inis && t.st().y == 0.0 && t.st().vy == 0.0) inis = i;
    if (i == 5) {
      // Havada tıklama hiçbir şeyi değiştirmez; imleç yine döner.
      const double y0 = t.st().y, vy0 = t.st().vy;
      const int imlec = t.imlec;
      t.m->tikla();
      EXPECT_EQ(t.st().y, y0);
      EXPECT_EQ(t.st().vy, vy0);
      EXPECT_EQ(t.imlec, imlec + 1);
    }
  }
  EXPECT_EQ(tepe, 13);
  // The height fits a pull of 0.85 added to vy before y moves: 13 ticks give -0.01 - 145.6 + 77.35
  // = -68.26.
  EXPECT_NEAR(en_yuksek, -68.26, 1e-9);
  EXPECT_EQ(inis, 26);
}

TEST(KapsulMotoru, IkinciEngelYalnizcaHizAltiBucuguGecinceVeAslaVirusDegil) {
  Tahta t;
  t.m->tikla();
  int ilk_hizli = 0, ikili = 0;
  for (int i = 1; i <= 1600; ++i) {
    // Bu vuruşta engel gelecekse: tür virüs, ikinci engel istenir, ikincinin türü en yüksek çekilişle.
    const bool dogacak = t.st().bosluk - t.st().hiz <= 0;
    const double hiz = t.st().hiz;
    if (!ilk_hizli && hiz > 6.5) ilk_hizli = i;
    if (dogacak) {
      // Draw order at a birth: type, second obstacle, the second one's type if there is one, new
      // gap, reward. The second-obstacle draw is taken at low speed too, where even 0.0 has no
      // effect.
      t.siradaki = {0.99, 0.0};
      if (hiz > 6.5) t.siradaki.push_back(0.99);
      t.siradaki.insert(t.siradaki.end(), {0.5, 0.99});
    }
    // Emptied before the tick, so whatever is in the list afterwards was born in it, and no old
    // obstacle can end the run.
    t.st().engel.clear();
    t.vur();
    // Leftover values would mean that the motor drew fewer times than expected, and they would
    // shift the draws of later ticks.
    EXPECT_TRUE(t.siradaki.empty()) << i;
    if (!dogacak) {
      EXPECT_TRUE(t.st().engel.empty()) << i;
      continue;
    }
    ASSERT_FALSE(t.st().engel.empty()) << i;
    EXPECT_EQ(t.st().engel[0].tur, 2);
    EXPECT_EQ(t.st().engel.size(), hiz > 6.5 ? 2u : 1u) << i;
    if (t.st().engel.size() == 2) {
      ++ikili;
      EXPECT_EQ(t.st().engel[1].tur, 1);  // en yüksek çekiliş bile virüs vermez
      // The second obstacle starts where the first one ends, less an overlap of 2: the virus at
      // 504 is 24 wide, giving 526.
      EXPECT_DOUBLE_EQ(t.st().engel[1].x, 500 + 4 + 24 - 2);
    }
  }
  // Before tick i the speed is 5.2 + 0.0018 * (i - 1). It first exceeds 6.5 after 723 increases,
  // hence i = 724.
  EXPECT_EQ(ilk_hizli, 724);
  EXPECT_GT(ikili, 0);
}

TEST(KapsulMotoru, HizSiniriVePuanArtisiOlcektenBagimsiz) {
  for (double sc : {1.0, 0.85}) {
    SCOPED_TRACE(sc);
    Tahta t(sc);
    t.m->tikla();
    double puan = t.st().puan;
    t.vur();
    // The first tick adds 5.2 * 0.05 = 0.26 at both scales, because the speed is divided by the
    // scale first.
    EXPECT_NEAR(t.st().puan - puan, 0.26, 1e-9);
    double en = 0;
    // Enough ticks to reach the limit: at scale 1, (11.5 - 5.2) / 0.0018 is 3500.
    for (int i = 0; i < 4000; ++i) {
      t.st().engel.clear();
      // Rewards are removed because picking one up would add points to the difference measured
      // below.
      t.st().vit.clear();
      puan = t.st().puan;
      const double hiz = t.st().hiz;
      t.vur();
      EXPECT_NEAR(t.st().puan - puan, hiz / sc * 0.05, 1e-9);
      en = std::max(en, t.st().hiz);
      ASSERT_LE(t.st().hiz, 11.5 * sc);
    }
    EXPECT_DOUBLE_EQ(en, 11.5 * sc);
    puan = t.st().puan;
    t.st().engel.clear();
    t.vur();
    EXPECT_NEAR(t.st().puan - puan, 0.575, 1e-9);
  }
}

TEST(KapsulMotoru, OdulToplanincaPuanAyniVurustaYazisiYirmiUcKare) {
  Tahta t;
  t.m->tikla();
  auto& st = t.st();
  // Oyuncunun kutusunun içinde bir yıldız ve ekranın solundan çıkan bir artı.
  st.vit = {{t.o.KX + 5.2, double(t.o.YER - 20), 2}, {-18 + 5.2 + 0.01, 10, 0}, {-18 + 5.2, 10, 1}};
  st.engel = {{-40 + 5.2 + 0.01, 0}, {-40 + 5.2, 1}};
  t.vur();
  EXPECT_NEAR(st.puan, 50 + 0.26, 1e-9);
  ASSERT_EQ(st.yazi.size(), 1u);
  EXPECT_EQ(st.yazi[0].metin, "+50");
  // The popup already ages and rises in the tick that creates it, so it shows 23 frames left and
  // sits 0.8 higher than the reward.
  EXPECT_EQ(st.yazi[0].kalan, 23);
  EXPECT_EQ(st.yazi[0].renk, "#000002");
  // Placed at the middle of the reward, whose width is 18: 46 + 9 = 55.
  EXPECT_DOUBLE_EQ(st.yazi[0].x, t.o.KX + 9.0);
  EXPECT_DOUBLE_EQ(st.yazi[0].y, t.o.YER - 20 - 0.8);
  // -VB'den büyük olan kalır, ona eşit olan düşer; engeller -40'ta.
  ASSERT_EQ(st.vit.size(), 1u);
  EXPECT_EQ(st.vit[0].tur, 0);
  ASSERT_EQ(st.engel.size(), 1u);
  EXPECT_EQ(st.engel[0].tur, 0);
  // Yazı ömrü bitince listeden çıkar.
  for (int i = 0; i < 22; ++i) {
    st.engel.clear();
    t.vur();
  }
  ASSERT_EQ(st.yazi.size(), 1u);
  EXPECT_EQ(st.yazi[0].kalan, 1);
  t.vur();
  EXPECT_TRUE(st.yazi.empty());
}

TEST(KapsulMotoru, YalnizcaDokunanKutularCarpismaz) {
  // sc 1: oyuncu kutusu x 50..83, alt YER+y-2, üst YER-30+y+5; mikrop 26 × 26, pay 4.
  Tahta t;
  struct Durum {
    double x, y;
    bool carpar;
  };
  for (const Durum& d : {Durum{28, 0, false}, Durum{28.1, 0, true},     // sol kenar: 50 = x + 22
                         Durum{79, 0, false}, Durum{78.9, 0, true},     // sağ kenar: 83 = x + 4
                         Durum{50, -20, false}, Durum{50, -19.9, true}, // üst: YER-20-2 = YER-26+4
                         Durum{50, 0, true}}) {
    SCOPED_TRACE(testing::Message() << d.x << " " << d.y);
    t.st().y = d.y;
    // Called directly with no tick, so the obstacle is tested at the given x without being moved
    // first. Edges that merely meet do not count as a hit.
    EXPECT_EQ(t.m->carpti({d.x, 0}), d.carpar);
  }
  // Bakteri yüksek: 20 × 33, üstü YER-33+4.
  t.st().y = -26.9;
  EXPECT_TRUE(t.m->carpti({50, 1}));
  t.st().y = -27;
  EXPECT_FALSE(t.m->carpti({50, 1}));
}

TEST(KapsulMotoru, CarpismaOyunuBitirirRekorYalnizcaGecilinceYazilir) {
  struct Satir {
    int rekor;
    double puan;
    std::vector<int> yazilan;
    int son_rekor;
  };
  // The 0.26 is taken off because the colliding tick still scores. The final 10.5 counts as 10 and
  // does not beat a record of 10, while 11.2 counts as 11 and does. A score of 0 is not written
  // over a record of 0.
  for (const Satir& s : {Satir{10, 10.5 - 0.26, {}, 10}, Satir{10, 11.2 - 0.26, {11}, 11}, Satir{0, 0, {}, 0}}) {
    SCOPED_TRACE(s.puan);
    Tahta t(1.0, s.rekor);
    t.m->tikla();
    t.st().puan = s.puan;
    // After its move of 5.2 the obstacle stands at 49.8, and its hit box 53.8 to 71.8 lies within
    // the player's 50 to 83.
    t.st().engel = {{55, 0}};
    const int cizim = t.cizim;
    t.vur();
    EXPECT_EQ(t.st().durum, OyunDurumu::Bitti);
    EXPECT_FALSE(t.st().is);
    EXPECT_TRUE(t.saat.bekleyen.empty());
    EXPECT_EQ(t.cizim, cizim + 1);
    EXPECT_EQ(t.yazilan, s.yazilan);
    EXPECT_EQ(t.st().rekor, s.son_rekor);
    // Bitmiş oyunda tıklama yeni koşu: puan sıfır, rekor aynı.
    t.m->tikla();
    EXPECT_EQ(t.st().durum, OyunDurumu::Oyun);
    EXPECT_EQ(t.st().puan, 0.0);
    EXPECT_TRUE(t.st().engel.empty());
    EXPECT_EQ(t.st().rekor, s.son_rekor);
    EXPECT_EQ(t.saat.bekleyen.size(), 1u);
  }
  // Yazılamayan rekor bu tahtada kalır.
  Tahta t(1.0, 3);
  t.yazma_hatasi = true;
  t.m->tikla();
  t.st().puan = 20;
  t.st().engel = {{55, 0}};
  // The write throws inside this tick, and the error must not come out of it. The run still ends,
  // and the record becomes 20, the whole part of 20.26.
  t.vur();
  EXPECT_EQ(t.st().durum, OyunDurumu::Bitti);
  EXPECT_EQ(t.st().rekor, 20);
}

TEST(KapsulMotoru, GizlenmeVeGorunmemeDuraklatirTiklamaAyniKosuyuSurdurur) {
  Tahta t;
  t.m->tikla();
  // Sixty ticks take the run past the first birth at tick 50, so there is an obstacle whose
  // position can be compared after the pause.
  for (int i = 0; i < 60; ++i) t.vur();
  t.m->tikla();  // zıplama
  t.vur();
  // A copy, not a reference, since it has to keep the values from before the pause.
  const KapsulDurumu once = t.st();
  ASSERT_TRUE(once.is);
  const int cizim = t.cizim;
  t.m->gizlendi();
  EXPECT_EQ(t.st().durum, OyunDurumu::Duraklat);
  EXPECT_EQ(t.saat.iptaller, std::vector<std::uint64_t>{*once.is});
  EXPECT_FALSE(t.st().is);
  EXPECT_TRUE(t.saat.bekleyen.empty());
  EXPECT_EQ(t.cizim, cizim + 1);
  // Duraklamışken, beklerken ya da bitmişken gizlenme hiçbir şey yapmaz.
  t.m->gizlendi();
  EXPECT_EQ(t.cizim, cizim + 1);
  EXPECT_EQ(t.saat.iptaller.size(), 1u);

  // Resuming must not count as a jump: the player is in mid-air here, and y and vy have to match
  // the copy exactly.
  t.m->tikla();
  EXPECT_EQ(t.st().durum, OyunDurumu::Oyun);
  EXPECT_EQ(t.saat.bekleyen.size(), 1u);
  const auto& st = t.st();
  EXPECT_EQ(st.puan, once.puan);
  EXPECT_EQ(st.hiz, once.hiz);
  EXPECT_EQ(st.y, once.y);
  EXPECT_EQ(st.vy, once.vy);
  EXPECT_EQ(st.kare, once.kare);
  EXPECT_EQ(st.bosluk, once.bosluk);
  ASSERT_EQ(st.engel.size(), once.engel.size());
  for (std::size_t i = 0; i < st.engel.size(); ++i) EXPECT_EQ(st.engel[i].x, once.engel[i].x);

  // Görünmeyen tahtada vuruş: duraklar, çizer, yeni zamanlayıcı kurmaz; kare ilerlemez.
  t.gorunur = false;
  t.vur();
  EXPECT_EQ(t.st().durum, OyunDurumu::Duraklat);
  EXPECT_FALSE(t.st().is);
  EXPECT_TRUE(t.saat.bekleyen.empty());
  EXPECT_EQ(t.st().kare, once.kare);
  // Oyun dışında vuruş yalnızca numarayı temizler.
  t.st().is = 99;
  const int c2 = t.cizim;
  t.m->tik();
  EXPECT_FALSE(t.st().is);
  EXPECT_EQ(t.cizim, c2);

  Tahta bekleyen;
  bekleyen.m->gizlendi();
  EXPECT_EQ(bekleyen.st().durum, OyunDurumu::Bekle);
  EXPECT_EQ(bekleyen.cizim, 0);
}

TEST(KapsulMotoru, CiftTiklamaBaslatirVeZiplar) {
  Tahta t;
  t.m->tikla();
  t.m->tikla();
  EXPECT_EQ(t.st().durum, OyunDurumu::Oyun);
  EXPECT_LT(t.st().vy, 0);
  EXPECT_EQ(t.saat.bekleyen.size(), 1u);  // ikinci tıklama ikinci zamanlayıcı kurmaz
}

TEST(KapsulRekoru, AyardanOkuma) {
  using J = nlohmann::ordered_json;
  struct Satir {
    J ayar;
    int rekor;
  };
  // Fractions in numbers are cut off, so 37.9 gives 37, and text is accepted when it is a whole
  // number, with or without spaces around it. Null, booleans, lists, values too large for an int
  // and roots that are not objects give 0.
  for (const Satir& s : {Satir{J{{"kapsul_rekor", 37.9}}, 37}, Satir{J{{"kapsul_rekor", "42"}}, 42},
                         Satir{J{{"kapsul_rekor", " 42 "}}, 42}, Satir{J{{"kapsul_rekor", 120}}, 120},
                         Satir{J{{"kapsul_rekor", "4.2"}}, 0}, Satir{J{{"kapsul_rekor", "abc"}}, 0},
                         Satir{J{{"kapsul_rekor", ""}}, 0}, Satir{J{{"kapsul_rekor", nullptr}}, 0},
                         Satir{J{{"kapsul_rekor", false}}, 0}, Satir{J{{"kapsul_rekor", 0}}, 0},
                         Satir{J{{"kapsul_rekor", 1e30}}, 0}, Satir{J{{"kapsul_rekor", J::array({5})}}, 0},
                         Satir{J::object(), 0}, Satir{J::array({1, 2}), 0}, Satir{J("metin"), 0}}) {
    SCOPED_TRACE(s.ayar.dump());
    EXPECT_EQ(kapsul_rekoru(s.ayar), s.rekor);
  }
}

TEST(KapsulPuanYazisi, BesHane) {
  // The fraction is cut, not rounded, so 42.9 shows as 42. Five digits is a minimum width: longer
  // scores keep all their digits.
  EXPECT_EQ(puan_yazisi(0), "00000");
  EXPECT_EQ(puan_yazisi(42.9), "00042");
  EXPECT_EQ(puan_yazisi(123456), "123456");
}

TEST(KapsulZari, AralikVeTohumsuzluk) {
  auto z = kapsul_zari();
  std::vector<double> a;
  for (int i = 0; i < 200; ++i) {
    const double r = z();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    a.push_back(r);
  }
  // Aynı üreteç: iki çağrı aynı diziyi baştan vermez.
  auto z2 = kapsul_zari();
  // Two generators started from one fixed seed would agree on their first value.
  EXPECT_NE(z2(), a.front());
}

}  // namespace
}  // namespace morvadelin::home
