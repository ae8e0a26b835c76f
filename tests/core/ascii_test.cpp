#include "core/ascii.h"

#include <gtest/gtest.h>

#include "destek/gecici.h"

using namespace std::string_view_literals;

namespace ascii = morvadelin::core::ascii;

// tr_TR'de <cctype> 'i'yi 'I'ya büyütmez; bu yardımcılar yerel ayara bakmaz, UTF-8 baytlarına dokunmaz.
TEST(Ascii, TurkceYereldeDeYalnizcaAsciiHarfler) {
  morvadelin::test::YerelAyar tr;
  ASSERT_TRUE(tr.hazir()) << "tr_TR.UTF-8 yerel ayarı kurulu değil";
  std::string buyuk;
  for (char c : std::string_view("insert with İi ı")) buyuk.push_back(ascii::buyuk(c));
  EXPECT_EQ(buyuk, "INSERT WITH İI ı");
  EXPECT_EQ(ascii::kucuk("PRINTABLE = Yes İŞ"), "printable = yes İŞ");
  for (char c : std::string_view(" \t\n\v\f\r")) EXPECT_TRUE(ascii::bosluk_mu(c)) << int(c);
  for (char c : std::string_view("\xA0\x85_a\0"sv)) EXPECT_FALSE(ascii::bosluk_mu(c)) << int(c);
  for (char c : std::string_view("iIzZaA")) EXPECT_TRUE(ascii::harf_mi(c)) << c;
  for (char c : std::string_view("\xC4\xB0\xC4\xB1 1_")) EXPECT_FALSE(ascii::harf_mi(c)) << int(c);
}
