#include "print/yazi_tipi.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace morvadelin::print {
namespace {

TEST(EtFont, AyniAnahtarAyniNesne) {
  const Font a = et_font(ARIAL, 24);
  EXPECT_EQ(a, et_font(ARIAL, 24));
  EXPECT_NE(a, et_font(ARIAL, 25));
  EXPECT_NE(a, et_font(ARIAL_KALIN, 24));
  EXPECT_EQ(a->punto(), 24);
  EXPECT_FALSE(a->varsayilan());
}

TEST(EtFont, ArialYerineLiberationSans) {
  EXPECT_NE(et_font(ARIAL, 20)->dosya().find("LiberationSans-Regular"), std::string::npos);
  EXPECT_NE(et_font(ARIAL_KALIN, 20)->dosya().find("LiberationSans-Bold"), std::string::npos);
  // Windows'ta dosya adı büyük/küçük harf ayırmaz.
  EXPECT_NE(et_font("Arial.TTF", 20)->dosya().find("LiberationSans-Regular"), std::string::npos);
  // Em kare 2048 piksel: ilerlemeler Arial'in kendi birimleri (H 1479, i 455, W 1933, boşluk 569).
  const Font b = et_font(ARIAL, 2048);
  EXPECT_DOUBLE_EQ(b->genislik("H"), 1479);
  EXPECT_DOUBLE_EQ(b->genislik("i"), 455);
  EXPECT_DOUBLE_EQ(b->genislik("W"), 1933);
  EXPECT_DOUBLE_EQ(b->genislik(" "), 569);
}

TEST(EtFont, BulunamayanDosyaVarsayilanVeSaklanir) {
  const Font a = et_font("yok-boyle-bir-yazitipi.ttf", 40);
  EXPECT_TRUE(a->varsayilan());
  EXPECT_EQ(a->punto(), 10);  // istenen boy değil, varsayılanın kendi boyu
  EXPECT_EQ(a, et_font("yok-boyle-bir-yazitipi.ttf", 40));
}

TEST(EtFont, DosyaYoluOlarakDa) {
  const std::string yol = et_font(ARIAL_KALIN, 30)->dosya();
  const Font f = et_font(yol, 30);
  EXPECT_FALSE(f->varsayilan());
  EXPECT_EQ(f->dosya(), yol);
}

TEST(YaziTipi, OlculerTamPikselVeToplanir) {
  const Font f = et_font(ARIAL, 37);
  EXPECT_EQ(f->genislik(""), 0);
  EXPECT_GT(f->yukari(), 30);
  EXPECT_GT(f->asagi(), 5);
  EXPECT_LT(f->yukari() + f->asagi(), 46);
  // İpuçlu ilerlemeler tam pikseldir; aralık tablosu olmayan yüzde genişlik glif başına toplanır.
  const double a = f->genislik("ASKI"), b = f->genislik("YER");
  EXPECT_EQ(a, static_cast<int>(a));
  EXPECT_DOUBLE_EQ(f->genislik("ASKIYER"), a + b);
  EXPECT_THROW(f->genislik("iki\nsatır"), std::invalid_argument);
}

TEST(EtBuyuk, TurkceBuyukHarfTekSatir) {
  const struct {
    std::optional<std::string_view> girdi;
    const char* beklenen;
  } ornekler[] = {
      {std::nullopt, ""},
      {"", ""},
      {" \t\n\r ", ""},
      {"istanbul", "İSTANBUL"},
      {"ılık", "ILIK"},
      {"İzmir Iğdır", "İZMİR IĞDIR"},
      {"  Ayşe\n  Işıkçı\t", "AYŞE IŞIKÇI"},
      {"ali\r\nveli", "ALİ VELİ"},
      {"straße", "STRASSE"},
      {"çöğüş", "ÇÖĞÜŞ"},
      {"a\u00a0b", "A B"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(et_buyuk(o.girdi), o.beklenen) << (o.girdi ? *o.girdi : "yok");
}

}  // namespace
}  // namespace morvadelin::print
