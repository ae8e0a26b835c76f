// Ölçekleme aritmetiği, koyulaştırma, aile seçimi ve tema geçişi (ekransız).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "destek/gui_test.h"
#include "ui/tema.h"

namespace morvadelin::ui {
namespace {

// Temayı değiştiren testler: bitince açık tema.
struct TemaSifirla : ::testing::Test {
  morvadelin::test::GuiOrtam ortam;
};

TEST(Olcek, PuntoYarimlariYukariPikselYarimlariCifte) {
  const std::pair<double, int> punto[] = {{6, 7},   {8, 7},   {9, 8},   {10, 9},  {11, 9},   {12, 10}, {17, 14},
                                          {20, 17}, {32, 27}, {40, 34}, {9.5, 8}, {10.5, 9}, {0, 7},   {-12, 7}};
  for (auto [g, b] : punto) EXPECT_EQ(po(g), b) << g;
  const std::pair<double, int> piksel[] = {{1, 1},    {4, 3},     {10, 8},    {30, 26},   {50, 42},  {70, 60},
                                           {110, 94}, {420, 357}, {1200, 1020}, {0, 1},   {-5, 1}};
  for (auto [g, b] : piksel) EXPECT_EQ(ol(g), b) << g;
}

TEST(Olcek, SigmayanSonucAdimiDusurur) {
  // int'e sığmayan ya da sayı olmayan sonuç eksi bir boyut olarak çizilmez: adım başarısız olur.
  const double tasanlar[] = {1e10, 3e9, 2.6e9, 1e300, HUGE_VAL, -HUGE_VAL, NAN};
  for (double d : tasanlar) {
    EXPECT_THROW(ol(d), std::out_of_range) << d;
    EXPECT_THROW(po(d), std::out_of_range) << d;
  }
  // Sınırın hemen altı ve küçük uçtaki büyük eksi değerler tabana oturur.
  EXPECT_EQ(ol(2.5e9), 2125000000);
  EXPECT_EQ(po(2.5e9), 2125000000);
  EXPECT_EQ(ol(-1e12), 1);
  EXPECT_EQ(po(-1e12), PUNTO_TABAN);
  const char* tasan_metinler[] = {"10000000000x1", "1x10000000000+0+0", "99999999999999999999x1"};
  // Boyut metninde sığmayan ölçü metni düşürmez: aynen döner.
  for (const char* t : tasan_metinler) EXPECT_EQ(boyut_olcekle(t), t) << t;
}

TEST(Olcek, BoyutMetni) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"420x300", "357x255"},        {"600x400+100+50", "510x340+100+50"}, {"720x560-0-0", "612x476-0-0"},
      {" 10x10", "8x8"},             {"0x0", "1x1"},                       {"400x300 ", "340x255 "},
      {"400X300", "400X300"},        {"+10+20", "+10+20"},                 {"x300", "x300"}};
  for (auto [g, b] : ornekler) EXPECT_EQ(boyut_olcekle(g), b) << g;
}

TEST(Olcek, YaziTanimi) {
  EXPECT_EQ(yt("Tahoma", 9), (YaziTanimi{"Tahoma", 8, {}}));
  EXPECT_EQ(yt("Segoe UI", 11, {"bold", "italic"}), (YaziTanimi{"Segoe UI", 9, {"bold", "italic"}}));
  EXPECT_EQ(T::f(10, false).bicem.size(), 0u);
  EXPECT_EQ(T::f(12, true), (YaziTanimi{T::aile(), 10, {"bold"}}));
}

TEST(Koyult, KanallarKesilirBozukMetinAynenDoner) {
  struct {
    const char* renk;
    double oran;
    const char* beklenen;
  } ornekler[] = {{"#1580D0", 0.88, "#1270B7"}, {"#FFFFFF", 0.88, "#E0E0E0"}, {"#FFFFFF", 0.94, "#EFEFEF"},
                  {"#FFFFFF", 0.72, "#B7B7B7"}, {"#E4EAF2", 0.72, "#A4A8AE"}, {"#E4EAF2", 0.94, "#D6DBE3"},
                  {"#1580d0", 0.88, "#1270B7"}, {"#000000", 0.5, "#000000"},  {"#FFFFFF", 1.0, "#FFFFFF"},
                  {"white", 0.88, "white"},     {"#FFF", 0.88, "#FFF"},       {"#GG0000", 0.88, "#GG0000"}};
  for (auto o : ornekler) EXPECT_EQ(T::koyult(o.renk, o.oran), o.beklenen) << o.renk << " " << o.oran;
}

TEST(Aile, IlkKuruluAdayBuyukKucukHarfAyirmadan) {
  EXPECT_EQ(T::aile_sec({"DejaVu Sans", "Tahoma"}), "Tahoma");
  EXPECT_EQ(T::aile_sec({"arial", "Noto Sans"}), "Arial");
  EXPECT_EQ(T::aile_sec({"Arial", "segoe ui"}), "Segoe UI");
  EXPECT_EQ(T::aile_sec({"DejaVu Sans"}), "Segoe UI");
}

TEST_F(TemaSifirla, KoyuTemaHerSahibiYazar) {
  ortam.tema("koyu");
  EXPECT_EQ(TEMA(), "koyu");
  EXPECT_EQ(T::PANEL, "#1D304D");
  EXPECT_EQ(T::btn_rengi("notr"), (BtnRenk{"#24395A", "#F1F5F9"}));
  EXPECT_EQ(T::btn_rengi("birincil"), (BtnRenk{"#168FE5", "#FFFFFF"}));
  EXPECT_EQ(T::btn_rengi("yok_boyle"), T::btn_rengi("notr"));
  EXPECT_EQ(BG, "#14233A");
  EXPECT_EQ(KartRenk::KENAR, "#3B5478");
  EXPECT_EQ(KartRenk::GOLGE, "#0A1322");
  EXPECT_EQ(UygRenk::P_R_ASKI, "#16C7A7");
  EXPECT_FALSE(UygRenk::BALON_TEMA->yakala.kenar.has_value());
  ASSERT_NE(not_rengi(*UygRenk::NOT_RENKLERI, "sari"), nullptr);
  EXPECT_EQ(*not_rengi(*UygRenk::NOT_RENKLERI, "sari"), (NotRenk{"#3A3216", "#C9A227", "#F5D776"}));
  EXPECT_EQ(R("#FFFFFF", "#1D304D"), "#1D304D");
  EXPECT_EQ(T::NAVY, "#0E1A2C");

  const auto eski_btn = T::BTN;
  for (const char* ad : {"acik", "Koyu", ""}) {
    ortam.tema(ad);
    EXPECT_EQ(TEMA(), "acik") << ad;
    EXPECT_EQ(T::PANEL, "#FFFFFF");
    EXPECT_EQ(UygRenk::P_R_NOT, "#C27C00");
    EXPECT_EQ(KartRenk::GOLGE, "#B9C5D5");
    EXPECT_EQ(UygRenk::BALON_TEMA->yakala.kenar.value_or(""), "#B8C6D8");
    EXPECT_EQ(FG2, "#5B6B82");
  }
  // Geçişten önce alınan kopya eski renklerde kalır.
  EXPECT_EQ(eski_btn.front().second.zemin, "#168FE5");
  EXPECT_EQ(R("#FFFFFF", "#1D304D"), "#FFFFFF");
}

}  // namespace
}  // namespace morvadelin::ui
