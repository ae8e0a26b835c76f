/*
 * Checks the rectangle arithmetic that picks a monitor and its usable area, then the in-memory
 * desktop SahteMasaustu. The geometry tests are tables: each row goes through a pure function and
 * is compared with an expected rectangle or index, so no display is needed. The later tests drive
 * one fake object step by step, and their assertions depend on the calls made before them.
 */
#include "platform/masaustu.h"

#include <gtest/gtest.h>

#include "platform/sahte.h"

namespace morvadelin::platform {

// Hata iletilerinde dikdörtgen X geometri biçiminde görünsün.
void PrintTo(const Dikdortgen& d, std::ostream* o) { *o << d.w << "x" << d.h << "+" << d.x << "+" << d.y; }
// Lets a rectangle be streamed into an assertion's own message, with the text PrintTo gives;
// {1920, 0, 1280, 1024} reads 1280x1024+1920+0.
std::ostream& operator<<(std::ostream& o, const Dikdortgen& d) {
  PrintTo(d, &o);
  return o;
}

namespace {

// Programın yolu (ui::calisma_alani): noktanın (yoksa en yakın) monitörü; monitör yoksa boş.
Monitor monitoru(Masaustu& m, int x, int y) {
  // The returned pointer points into this list, so the list needs a name that outlives the lookup,
  // and the monitor is copied out before it goes away.
  const auto ms = m.monitorler();
  const Monitor* k = nokta_monitoru(ms, x, y);
  return k ? *k : Monitor{};
}


// Rectangles that do not overlap give the all-zero rectangle, never a negative size. In the third
// row x runs from 1920 to 3840 and the height is the smaller of 1040 and 1080.
TEST(Dikdortgen, Kesisim) {
  const struct {
    Dikdortgen a, b, beklenen;
  } ornekler[] = {
      {{0, 0, 100, 100}, {50, 50, 100, 100}, {50, 50, 50, 50}},
      {{0, 0, 100, 100}, {100, 0, 10, 10}, {}},  // yalnız kenarı değen
      {{0, 0, 3840, 1040}, {1920, 0, 1920, 1080}, {1920, 0, 1920, 1040}},
      {{-100, -100, 50, 50}, {0, 0, 10, 10}, {}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(kesisim(o.a, o.b), o.beklenen) << o.a << " " << o.b;
}

// Outside both monitors the nearer edge wins. At (1930, 1079) the left one is 11 pixels away and
// the right one 56, so index 0; at (1990, 1079) it is 71 against 56, so index 1.
TEST(NoktaMonitoru, IcerenYoksaEnYakin) {
  // Soldaki 1920x1080, sağdaki 1280x1024 (altında boşluk kalır).
  const std::vector<Monitor> ms = {{{0, 0, 1920, 1080}, {}, true}, {{1920, 0, 1280, 1024}, {}, false}};
  const struct {
    int x, y, monitor;
  } ornekler[] = {
      {100, 100, 0},    {1919, 1079, 0}, {1920, 0, 1},  {3199, 1023, 1},
      {5000, 500, 1},   {-50, 500, 0},   {100, -9000, 0},
      {2000, 1050, 1},  // sağın altındaki boşluk: sağa 27, sola 81 piksel
      {1930, 1079, 0},  {1990, 1079, 1},
  };
  for (const auto& o : ornekler) {
    const Monitor* m = nokta_monitoru(ms, o.x, o.y);
    ASSERT_NE(m, nullptr);
    // Subtracting the start of the list gives the index, which works only because the result
    // points into ms itself.
    EXPECT_EQ(m - ms.data(), o.monitor) << o.x << "," << o.y;
  }
  EXPECT_EQ(nokta_monitoru({}, 0, 0), nullptr);
}

// Strip depths count from the edge of the whole root, not of the monitor, and the start and end of
// a strip are inclusive. With a 1200 high root, a bottom strip of 160 ends the usable area at
// 1040, which takes 40 pixels from a 1080 high monitor.
TEST(CalismaAlani, Seritler) {
  Serit alt_panel{};  // tek monitörün altında 40 piksellik tam boy panel
  alt_panel.alt = 40;
  alt_panel.alt_son = 1919;
  Serit sol_panel{};
  sol_panel.sol = 48;
  sol_panel.sol_son = 1079;
  // Farklı boylu iki monitör (1920x1080 + 1920x1200, kök 3840x1200): soldakinin altındaki panel
  // kökün alt kenarından 160 piksel ayırır, yalnız soldaki monitörün genişliği boyunca.
  Serit sol_monitor_alti{};
  sol_monitor_alti.alt = 160;
  sol_monitor_alti.alt_son = 1919;
  Serit sag_monitor_ustu{};
  sag_monitor_ustu.ust = 30;
  sag_monitor_ustu.ust_bas = 1920;
  sag_monitor_ustu.ust_son = 3839;
  Serit sag_kenar{};
  // The root is 3840 wide, so 64 pixels leave x up to 3776: the right monitor keeps 3776 - 1920 =
  // 1856, and the left one is untouched.
  sag_kenar.sag = 64;
  sag_kenar.sag_son = 1199;
  Serit hepsini_kaplar{};
  hepsini_kaplar.ust = 5000;
  hepsini_kaplar.ust_son = 1919;

  const Dikdortgen tek{0, 0, 1920, 1080}, sol{0, 0, 1920, 1080}, sag{1920, 0, 1920, 1200};
  const struct {
    Dikdortgen monitor;
    std::vector<Serit> seritler;
    int ekran_w, ekran_h;
    Dikdortgen beklenen;
  } ornekler[] = {
      {tek, {}, 1920, 1080, tek},
      {tek, {alt_panel}, 1920, 1080, {0, 0, 1920, 1040}},
      {tek, {alt_panel, sol_panel}, 1920, 1080, {48, 0, 1872, 1040}},
      {sol, {sol_monitor_alti}, 3840, 1200, {0, 0, 1920, 1040}},
      {sag, {sol_monitor_alti}, 3840, 1200, sag},
      {sol, {sag_monitor_ustu}, 3840, 1200, sol},
      {sag, {sag_monitor_ustu, sag_kenar}, 3840, 1200, {1920, 30, 1856, 1170}},
      {sol, {sag_kenar}, 3840, 1200, sol},
      {tek, {hepsini_kaplar}, 1920, 1080, tek},  // bozuk şerit sıfır alan bırakmaz
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(seritlerle_calisma_alani(o.monitor, o.seritler, o.ekran_w, o.ekran_h), o.beklenen)
        << o.monitor;
}

// Without a window manager strips and workarea are both ignored. With one, strips are applied if
// present, otherwise the workarea is cut to the monitor, and an absent or non-overlapping workarea
// leaves the monitor whole.
TEST(CalismaAlani, KaynakSecimi) {
  Serit alt_panel{};
  alt_panel.alt = 40;
  alt_panel.alt_son = 3839;
  const Dikdortgen sol{0, 0, 1920, 1080}, sag{1920, 0, 1920, 1080};
  // Its height of 1050 differs from the 1040 the strip leaves, so the result tells which source
  // was used.
  const Dikdortgen workarea{0, 0, 3840, 1050};
  const struct {
    Dikdortgen monitor;
    bool wm;
    std::vector<Serit> seritler;
    std::optional<Dikdortgen> workarea;
    Dikdortgen beklenen;
  } ornekler[] = {
      {sol, false, {alt_panel}, workarea, sol},  // yönetici yok: monitörün kendisi
      {sol, true, {alt_panel}, workarea, {0, 0, 1920, 1040}},
      {sag, true, {}, workarea, {1920, 0, 1920, 1050}},
      {sag, true, {}, Dikdortgen{0, 0, 1920, 1080}, sag},  // kesişmeyen workarea
      {sol, true, {}, std::nullopt, sol},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(calisma_alani_sec(o.monitor, o.wm, o.seritler, o.workarea, 3840, 1080), o.beklenen)
        << o.monitor << " wm=" << o.wm;
}

TEST(SahteMasaustu, NoktaninMonitoruVeBirincil) {
  SahteMasaustu m;
  EXPECT_EQ(monitoru(m, 10, 10).alan, Dikdortgen{});
  EXPECT_EQ(m.birincil_monitor().alan, Dikdortgen{});
  m.monitor_ekle({0, 0, 1920, 1080}, Dikdortgen{0, 0, 1920, 1040});
  m.monitor_ekle({1920, 0, 2560, 1440}, std::nullopt, true);
  EXPECT_EQ(monitoru(m, 2000, 10).alan, (Dikdortgen{1920, 0, 2560, 1440}));
  // Added without a working area, a monitor reports its full area as one.
  EXPECT_EQ(monitoru(m, 2000, 10).calisma, (Dikdortgen{1920, 0, 2560, 1440}));
  EXPECT_EQ(monitoru(m, -500, 2000).calisma, (Dikdortgen{0, 0, 1920, 1040}));
  EXPECT_EQ(m.birincil_monitor().alan, (Dikdortgen{1920, 0, 2560, 1440}));
  // With no monitor marked primary, the first one added is returned.
  m.ekranlar[1].birincil = false;
  EXPECT_EQ(m.birincil_monitor().alan, (Dikdortgen{0, 0, 1920, 1080}));
}

TEST(SahteMasaustu, PencerelerVeCagriKaydi) {
  SahteMasaustu m;
  m.pencere_ekle({11, "Reçete Sorgu", "Firefox", "Navigator", true, 100, {}, {}}, true);
  m.pencere_ekle({22, "Notlar", "Gedit", "gedit", false, 200, {}, {}});
  // Window 22 was added later and lies on top, yet the active window stays the one added with
  // true.
  EXPECT_EQ(m.etkin_pencere(), 11u);
  auto liste = m.pencereler();
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0].no, 22u);  // en son eklenen en üstte
  EXPECT_EQ(m.pencere_bilgisi(11)->baslik, "Reçete Sorgu");
  EXPECT_FALSE(m.pencere_bilgisi(33));

  EXPECT_FALSE(m.perdele(5));  // bileşik yönetici yok
  m.bilesik = true;
  EXPECT_TRUE(m.perdele(5));
  EXPECT_TRUE(m.perdeyi_kaldir(5));
  EXPECT_TRUE(m.koyu_baslik(5, true));
  EXPECT_TRUE(m.one_al(11));
  // An unknown window number fails and leaves both the active window and the stacking as they
  // were.
  EXPECT_FALSE(m.one_al(99));
  EXPECT_EQ(m.etkin_pencere(), 11u);
  EXPECT_EQ(m.pencereler().front().no, 11u);

  EXPECT_TRUE(m.one_al(22));
  EXPECT_TRUE(m.pencere_bilgisi(22)->gorunur);
  using C = SahteMasaustu::Cagri;
  // Failed calls are recorded too, hence the two perdele entries and the one for 99, while queries
  // leave no entry. The comparison is exact, so order and count matter.
  const std::vector<C> beklenen = {{"perdele", 5, false},        {"perdele", 5, false},
                                   {"perdeyi_kaldir", 5, false}, {"koyu_baslik", 5, true},
                                   {"one_al", 11, false},        {"one_al", 99, false},
                                   {"one_al", 22, false}};
  EXPECT_EQ(m.cagrilar, beklenen);
}

}  // namespace
}  // namespace morvadelin::platform
