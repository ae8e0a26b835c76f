#include "core/sayi.h"

#include <gtest/gtest.h>

#include "destek/gecici.h"

namespace core = morvadelin::core;

TEST(Yuvarla, YarimCifte) {
  const std::pair<double, std::int64_t> ornekler[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                                      {-1.5, -2}, {2.4999, 2}, {2.6, 3}, {-2.6, -3}};
  for (auto [x, beklenen] : ornekler) EXPECT_EQ(core::yuvarla(x), beklenen) << x;
}

// Saklanan, hesaplanan ve anahtar olan sayılar yerel ayardan bağımsızdır: tr_TR'de de ayraç nokta.
TEST(OndalikYaz, TurkceYereldeNoktaVeYarimCifte) {
  morvadelin::test::YerelAyar tr;
  ASSERT_TRUE(tr.hazir()) << "tr_TR.UTF-8 yerel ayarı kurulu değil";
  const std::tuple<double, int, std::string_view> ornekler[] = {
      {1.5, 1, "1.5"},   {1.25, 1, "1.2"}, {2.675, 2, "2.67"}, {0.5, 0, "0"},      {1.5, 0, "2"},
      {-0.05, 1, "-0.1"}, {1e21, 0, "1000000000000000000000"}, {3.0, 2, "3.00"}, {171.6, 0, "172"},
      // İkili değer: 2.675 aslında 2.67499999... (Python ile aynı); 0.125 tam yarım.
      {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {1234.5678, 1, "1234.6"},
  };
  for (auto [x, basamak, beklenen] : ornekler) EXPECT_EQ(core::ondalik_yaz(x, basamak), beklenen) << x;
}

TEST(TabanBol, EksiSonsuzaDogru) {
  struct O {
    std::int64_t a, b, bolum;
  };
  const O ornekler[] = {{7, 2, 3}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 3}, {-6, 3, -2}, {0, 5, 0}};
  for (const auto& o : ornekler) EXPECT_EQ(core::taban_bol(o.a, o.b), o.bolum) << o.a << " // " << o.b;
}

TEST(TamsayiOku, PythonIntGibi) {
  const std::pair<std::string_view, std::optional<std::int64_t>> ornekler[] = {
      {"42", 42},           {"  -7 ", -7},       {"+3", 3},          {"010", 10},
      {"\u00a012\u3000", 12}, {"1_000", 1000},   {"\u0661\u0662", 12}, {"", std::nullopt},
      {" ", std::nullopt},  {"3.0", std::nullopt}, {"1__0", std::nullopt}, {"_1", std::nullopt},
      {"1_", std::nullopt}, {"- 1", std::nullopt}, {"0x10", std::nullopt}, {"²", std::nullopt},
      {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt}};
  for (auto [metin, beklenen] : ornekler) EXPECT_EQ(core::tamsayi_oku(metin), beklenen) << metin;
}

// Elle yazılan alanlar: Python int()'inin kabul ettiği başka rakamlar ve alt çizgi burada geçersiz.
TEST(TamsayiOku, AsciiYalnizOnlukRakam) {
  const std::pair<std::string_view, std::optional<std::int64_t>> ornekler[] = {
      {"42", 42},           {"  -7 ", -7},          {"+3", 3},             {"010", 10},
      {"\u0661\u0662", std::nullopt}, {"1_000", std::nullopt}, {"²", std::nullopt}, {"", std::nullopt},
      {"+", std::nullopt},  {"-", std::nullopt},    {"+-1", std::nullopt}, {"- 1", std::nullopt},
      {"3.0", std::nullopt}, {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
      {"99999999999999999999", std::nullopt}};
  for (auto [metin, beklenen] : ornekler) EXPECT_EQ(core::ascii_tamsayi_oku(metin), beklenen) << metin;
}
