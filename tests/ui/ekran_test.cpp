// İkincil pencere geometri kenedinin saf hesabı ve hap kutusu (ekransız).
#include <gtest/gtest.h>

#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/sekiller.h"

namespace morvadelin::ui {
namespace {

TEST(GeometriKenedi, AlanaSigdirirBicimDisiniGecirir) {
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
    auto bul = [&](const std::optional<Nokta>&) { return o.alan; };
    EXPECT_EQ(geometri_kenetle(o.tanim, bul, 1366, 768, o.eslenmis, birincil), o.beklenen) << o.tanim;
  }
}

TEST(GeometriKenedi, KonumTutanMonitoreKenetlenir) {
  // Konum verilince alan o noktayla aranır: ikinci monitördeki yabancı pencerenin yanına konan
  // pencere ana pencerenin monitörüne sıçramaz.
  std::vector<std::optional<Nokta>> sorulan;
  auto bul = [&](const std::optional<Nokta>& n) -> std::optional<Alan> {
    sorulan.push_back(n);
    if (n && n->x >= 1920) return Alan{1920, 0, 3840, 1040};
    return Alan{0, 0, 1920, 1040};
  };
  EXPECT_EQ(geometri_kenetle("640x480+3500+900", bul, 3840, 1080, true, Alan{0, 0, 1920, 1040}), "640x480+3200+560");
  ASSERT_EQ(sorulan.size(), 1u);
  ASSERT_TRUE(sorulan[0].has_value());
  EXPECT_EQ(sorulan[0]->x, 3500);
  EXPECT_EQ(geometri_kenetle("640x480", bul, 3840, 1080, true, Alan{0, 0, 1920, 1040}), "640x480");
  EXPECT_FALSE(sorulan.back().has_value());
}

TEST(Klavye, DiziAyrimi) {
  for (const char* d : {"<Return>", "<Escape>", "<Control-Return>", "<<ListboxSelect>>", "<Delete>", "<KP_Enter>",
                        "<Key-KP_Enter>", "<Control-KP_Enter>"})
    EXPECT_TRUE(klavye_dizisi_mi(d)) << d;
  for (const char* d : {"<Unmap>", "<FocusOut>", "<Double-Button-1>", "<MouseWheel>", "<Enter>", "<Leave>",
                        "<ButtonRelease-1>", "<Configure>", "<Map>", "", "<>"})
    EXPECT_FALSE(klavye_dizisi_mi(d)) << d;
}

TEST(Yalin, HarfVeRakamKatlanmis) {
  EXPECT_EQ(yalin("Yönetici Şifresi!"), yalin("YÖNETICI  ŞIFRESI"));
  EXPECT_EQ(yalin("Kaydı Sil"), yalin("kaydı-sil"));
  EXPECT_EQ(yalin("  Şifre: 12 "), "şifre12");
  EXPECT_NE(yalin("Kayıt"), yalin("Kayıt 2"));
}

TEST(Hap, KutuVeYaricap) {
  EXPECT_EQ(hap_kutusu(4, 2, 3, 30, 15), (HapKutusu{8, 12, 119, 59, 24.0}));
}

}  // namespace
}  // namespace morvadelin::ui
