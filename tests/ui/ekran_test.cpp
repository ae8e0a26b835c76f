// İkincil pencere geometri kenedinin saf hesabı ve hap kutusu (ekransız).
#include <gtest/gtest.h>

#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/sekiller.h"

namespace morvadelin::ui {
namespace {

// Feeds geometry strings through the clamp and compares the text that comes out. Strings that are
// not in the supported form must come back character for character.
TEST(GeometriKenedi, AlanaSigdirirBicimDisiniGecirir) {
  // The four numbers are the left, top, right and bottom edges, not a width and height: the second
  // monitor runs from 1920 to 3840 and is 1920 wide.
  const Alan birincil{0, 0, 1920, 1040};
  const Alan ikinci{1920, 0, 3840, 1040};
  const Alan sol_monitor{-1920, 0, 0, 1040};
  struct Ornek {
    const char* tanim;
    std::optional<Alan> alan;
    bool eslenmis;
    const char* beklenen;
  } ornekler[] = {
      {"2500x1200", birincil, false, "1912x1000"},
      {"640x480+1500+900", birincil, false, "640x480+1280+560"},
      {"640x480+-30+-5", birincil, false, "640x480+0+0"},
      {"120x80", birincil, false, "120x80"},
      {"  800x600 ", birincil, false, "800x600"},
      {"800X600", birincil, false, "800X600"},
      {"800x600-0+0", birincil, false, "800x600-0+0"},
      {"+10+10", birincil, false, "+10+10"},
      {"640x480+-30+-5", ikinci, false, "640x480+1920+0"},
      {"640x480+-2000+10", sol_monitor, false, "640x480+-1920+10"},
      // Ana pencere ikinci monitördeyken konumsuz boyut o alanın ortasına, eşlenmiş pencerede değil.
      {"640x480", ikinci, false, "640x480+2560+280"},
      {"640x480", ikinci, true, "640x480"},
      // Alan okunamazsa ekranın kendisi (1366 x 768).
      {"1400x900", std::nullopt, false, "1358x728"},
      // Sınırlar 200 x 150'nin altına inmez; daha küçük boyut değişmez.
      {"300x300", Alan{0, 0, 150, 100}, true, "200x150"},
      {"180x120", Alan{0, 0, 150, 100}, true, "180x120"},
  };
  for (const auto& o : ornekler) {
    // Ignores the point and returns the area of the row, so each case depends only on the
    // arithmetic.
    auto bul = [&](const std::optional<Nokta>&) { return o.alan; };
    // Size is limited to the area less 8 by 40, so 2500x1200 becomes 1912x1000. Position is
    // limited by the full area: 1920 - 640 = 1280 and 1040 - 480 = 560. Centring on the second
    // monitor gives 1920 + (1920 - 640) / 2 = 2560 and (1040 - 480) / 2 = 280.
    EXPECT_EQ(geometri_kenetle(o.tanim, bul, 1366, 768, o.eslenmis, birincil), o.beklenen) << o.tanim;
  }
}

TEST(GeometriKenedi, KonumTutanMonitoreKenetlenir) {
  // Konum verilince alan o noktayla aranır: ikinci monitördeki yabancı pencerenin yanına konan
  // pencere ana pencerenin monitörüne sıçramaz.
  std::vector<std::optional<Nokta>> sorulan;
  // Records each question and answers by position, so both the chosen area and the point used to
  // find it can be checked.
  auto bul = [&](const std::optional<Nokta>& n) -> std::optional<Alan> {
    sorulan.push_back(n);
    if (n && n->x >= 1920) return Alan{1920, 0, 3840, 1040};
    return Alan{0, 0, 1920, 1040};
  };
  // The point (3500, 900) selects the second monitor, where the window may start at 3840 - 640 =
  // 3200 and 1040 - 480 = 560 at most.
  EXPECT_EQ(geometri_kenetle("640x480+3500+900", bul, 3840, 1080, true, Alan{0, 0, 1920, 1040}), "640x480+3200+560");
  ASSERT_EQ(sorulan.size(), 1u);
  ASSERT_TRUE(sorulan[0].has_value());
  EXPECT_EQ(sorulan[0]->x, 3500);
  EXPECT_EQ(geometri_kenetle("640x480", bul, 3840, 1080, true, Alan{0, 0, 1920, 1040}), "640x480");
  // A geometry without a position asks for the area without a point, which leaves the choice of
  // monitor to the lookup.
  EXPECT_FALSE(sorulan.back().has_value());
}

// Size and position are separate optionals, so a string may hold either one alone. A string that
// does not parse as a whole gives no result at all, not a partial one.
TEST(GeometriOkuma, SoldanOlculenBicimleriOkurOtekileriOkumaz) {
  using Cift = std::optional<std::pair<long long, long long>>;
  struct Ornek {
    const char* metin;
    Cift boy, konum;
  } okunanlar[] = {
      {"640x480+10+20", std::pair{640LL, 480LL}, std::pair{10LL, 20LL}},
      {"640x480", std::pair{640LL, 480LL}, std::nullopt},
      {"  800x600 ", std::pair{800LL, 600LL}, std::nullopt},
      {"+10+-5", std::nullopt, std::pair{10LL, -5LL}},
      // Tk sol kenarın solundaki pencereyi "+-5" yazar: eksi konumdur, sağdan ölçü değil.
      {"200x100+-1925+-30", std::pair{200LL, 100LL}, std::pair{-1925LL, -30LL}},
  };
  for (const auto& o : okunanlar) {
    const auto g = geometri_oku(o.metin);
    // Asserted because the result is dereferenced in the next two lines.
    ASSERT_TRUE(g.has_value()) << o.metin;
    EXPECT_EQ(g->boy, o.boy) << o.metin;
    EXPECT_EQ(g->konum, o.konum) << o.metin;
  }
  // Sağdan/alttan ölçülen konum, eksik ya da fazla parça, 64 bite sığmayan sayı okunmaz.
  for (const char* m : {"", "800X600", "800x600-0+0", "-5+5", "640x", "x480", "640x480+", "640x480+1", "640x480+1+",
                        "640x480+1+2 x", "+1+2+3", "640x480++1+2", "-640x480", "99999999999999999999x1"})
    EXPECT_FALSE(geometri_oku(m).has_value()) << m;
}

// Works on numbers instead of strings and includes the window frame. The size is cut first, so
// that the shift that follows uses the size that will really apply.
TEST(CerceveKenedi, BoyKisalirSonraCerceveAlanaKayar) {
  const Alan birincil{0, 0, 1920, 1040};
  // The frame takes 5 + 5 px across and 30 + 5 px down, and these sums are what the limits below
  // lose.
  const CercevePayi pay{5, 5, 30, 5};
  struct Ornek {
    CerceveliYer yer;
    Alan alan;
    CercevePayi pay;
    CerceveliYer beklenen;
  } ornekler[] = {
      {{100, 100, 640, 480}, birincil, pay, {100, 100, 640, 480}},
      // Çerçevesiyle sağdan ve alttan taşan pencere içeri kayar (çerçeve payları dahil).
      {{1500, 900, 640, 480}, birincil, pay, {1270, 525, 640, 480}},
      {{-30, -5, 640, 480}, birincil, pay, {0, 0, 640, 480}},
      {{0, 0, 2500, 1200}, birincil, pay, {0, 0, 1910, 1005}},
      {{100, 10, 640, 480}, Alan{1920, 0, 3840, 1040}, pay, {1920, 10, 640, 480}},
      // Küçük alanda boy 200 x 150'nin altına inmez, küçük pencere uzamaz; sol üst alanınkine.
      {{0, 0, 300, 300}, Alan{0, 0, 150, 100}, {}, {0, 0, 200, 150}},
      {{40, 40, 180, 120}, Alan{0, 0, 150, 100}, {}, {0, 0, 180, 120}},
  };
  for (const auto& o : ornekler) {
    // For the window at (1500, 900) the limits are 1920 - 640 - 10 = 1270 and 1040 - 480 - 35 =
    // 525. The oversized one shrinks to 1920 - 10 = 1910 by 1040 - 35 = 1005.
    const CerceveliYer r = alana_kenetle(o.yer, o.pay, o.alan);
    EXPECT_EQ(r, o.beklenen) << o.yer.x << "," << o.yer.y << " " << o.yer.gen << "x" << o.yer.boy << " -> " << r.x
                             << "," << r.y << " " << r.gen << "x" << r.boy;
  }
}

TEST(Klavye, DiziAyrimi) {
  // Virtual events such as <<ListboxSelect>> count as keyboard sequences here, and so do keys with
  // a modifier or the Key- prefix.
  for (const char* d : {"<Return>", "<Escape>", "<Control-Return>", "<<ListboxSelect>>", "<Delete>", "<KP_Enter>",
                        "<Key-KP_Enter>", "<Control-KP_Enter>"})
    EXPECT_TRUE(klavye_dizisi_mi(d)) << d;
  // In Tk <Enter> means the pointer entering a widget, while the key is <Return>, so it belongs in
  // this list. Empty sequences are not keyboard input either.
  for (const char* d : {"<Unmap>", "<FocusOut>", "<Double-Button-1>", "<MouseWheel>", "<Enter>", "<Leave>",
                        "<ButtonRelease-1>", "<Configure>", "<Map>", "", "<>"})
    EXPECT_FALSE(klavye_dizisi_mi(d)) << d;
}

TEST(Yalin, HarfVeRakamKatlanmis) {
  // The two spellings differ in case, in dotted and dotless i, in the number of spaces and in the
  // exclamation mark, and all of these must fold away.
  EXPECT_EQ(yalin("Yönetici Şifresi!"), yalin("YÖNETICI  ŞIFRESI"));
  EXPECT_EQ(yalin("Kaydı Sil"), yalin("kaydı-sil"));
  EXPECT_EQ(yalin("  Şifre: 12 "), "şifre12");
  // Digits are kept, so two texts that differ only by a number remain distinct.
  EXPECT_NE(yalin("Kayıt"), yalin("Kayıt 2"));
}

TEST(Hap, KutuVeYaricap) {
  EXPECT_EQ(hap_kutusu(4, 2, 3, 30, 15), (HapKutusu{8, 12, 119, 59, 24.0}));
}

}  // namespace
}  // namespace morvadelin::ui
