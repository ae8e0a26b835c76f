#include "print/escpos.h"

#include <gtest/gtest.h>

#include <string>

namespace morvadelin::print {
namespace {

std::string hex(std::string_view b) {
  static const char* H = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : b) {
    if (!r.empty()) r += ' ';
    r += H[c >> 4];
    r += H[c & 15];
  }
  return r;
}

TEST(EscposRaster, SatirsizGorselYalnizcaBaslatBesleKes) {
  EXPECT_EQ(hex(escpos_raster(GriGorsel(576, 0))), "1B 40 1B 64 01 1D 56 41 00");
  EXPECT_EQ(hex(escpos_raster(GriGorsel(576, 0), false)), "1B 40 1B 64 01");
}

TEST(EscposRaster, FisBoyuDortBlok) {
  GriGorsel g(576, 406);
  // Sol üst köşede koyu bir nokta, son satırın son pikselinde bir nokta: yerleri baytında görünsün.
  g.koy(0, 0, 0);
  g.koy(575, 405, 0);
  const std::string b = escpos_raster(g);
  ASSERT_EQ(b.size(), 29273u);
  EXPECT_EQ(hex(b.substr(0, 2)), "1B 40");
  const size_t blok = 8 + 128 * 72;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hex(b.substr(2 + i * blok, 8)), "1D 76 30 00 48 00 80 00") << i;
  const size_t son = 2 + 3 * blok;
  EXPECT_EQ(hex(b.substr(son, 8)), "1D 76 30 00 48 00 16 00");
  EXPECT_EQ(static_cast<unsigned char>(b[10]), 0x80);  // ilk veri baytı: en soldaki nokta en anlamlı bit
  EXPECT_EQ(static_cast<unsigned char>(b[son + 8 + 22 * 72 - 1]), 0x01);
  EXPECT_EQ(hex(b.substr(b.size() - 7)), "1B 64 01 1D 56 41 00");
}

TEST(EscposRaster, BlokSinirlariVeGenislikTamamlama) {
  // 129 satır: 128 ve 1 satırlık iki blok.
  const std::string b = escpos_raster(GriGorsel(8, 129, 0), false);
  EXPECT_EQ(hex(b.substr(2, 8)), "1D 76 30 00 01 00 80 00");
  EXPECT_EQ(hex(b.substr(2 + 8 + 128, 8)), "1D 76 30 00 01 00 01 00");
  EXPECT_EQ(b.size(), 2u + 8 + 128 + 8 + 1 + 3);

  // 570 nokta genişlik 576'ya tamamlanır: sağdaki altı sütun hep boş.
  const std::string c = escpos_raster(GriGorsel(570, 1, 0), false);
  EXPECT_EQ(hex(c.substr(2, 8)), "1D 76 30 00 48 00 01 00");
  EXPECT_EQ(static_cast<unsigned char>(c[10 + 70]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(c[10 + 71]), 0xC0);

  const std::string d = escpos_raster(GriGorsel(1, 1, 0), false);
  EXPECT_EQ(hex(d.substr(2, 9)), "1D 76 30 00 01 00 01 00 80");
}

TEST(EscposRaster, EsikYuzYirmiSekiz) {
  GriGorsel g(8, 1);
  g.koy(0, 0, 127);
  g.koy(1, 0, 128);
  g.koy(2, 0, 0);
  g.koy(3, 0, 255);
  EXPECT_EQ(static_cast<unsigned char>(escpos_raster(g)[10]), 0xA0);
}

TEST(Cp857, TurkceHarflerVeEuro) {
  EXPECT_EQ(hex(enc("ŞİĞşığçÇöÖüÜ€")), "9E 98 A6 9F 8D A7 87 80 94 99 81 9A 3F");
  EXPECT_EQ(enc("Acil 45,60 TL"), "Acil 45,60 TL");
  // Tabloda tanımsız baytların karşılığı yok; tabloda olmayan karakter "?".
  EXPECT_EQ(enc("♥ →"), "? ?");
}

TEST(Cp857, DenetimKarakterleriKomutOlamaz) {
  // Adın ya da notun içindeki ESC, GS, DLE kesim, çekmece açma ya da kod sayfası değişimi olmasın.
  const std::string kotu = std::string("AY\x1b" "d\x05" "\x1d" "V\x00" "\x10\x14\x01", 11) + "\x7f\n\r\tZ";
  EXPECT_EQ(enc(kotu), "AY?d??V????????Z");
  EXPECT_EQ(enc_satirli("a\nb\x1b" "c\r"), "a\nb?c?");
}

TEST(QrBlogu, KomutlarVeUzunluk) {
  EXPECT_EQ(hex(qr_blogu("2A7KX9")),
            "1D 28 6B 04 00 31 41 32 00 "
            "1D 28 6B 03 00 31 45 33 "
            "1D 28 6B 03 00 31 43 03 "
            "1D 28 6B 09 00 31 50 30 32 41 37 4B 58 39 "
            "1D 28 6B 03 00 31 51 30");
  const std::string uzun = qr_blogu(std::string(253, 'A'));
  EXPECT_EQ(hex(uzun.substr(25, 8)), "1D 28 6B 00 01 31 50 30");
  // Türkçe harf ve denetim karakteri "?" olarak saklanır.
  const std::string t = qr_blogu("SİP\x1b" "1");
  EXPECT_EQ(hex(t.substr(25, 13)), "1D 28 6B 08 00 31 50 30 53 3F 50 3F 31");
}

}  // namespace
}  // namespace morvadelin::print
