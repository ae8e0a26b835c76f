/*
 * Pins down the text helpers that searching and layout depend on. norm and ara_norm fold Turkish
 * letters to plain lower-case ones for comparison; norm also trims the edges. The PythonMetin
 * tests hold trimming, splitting, slicing, case and padding to Python's results. Lengths and
 * positions count code points, not bytes, and broken UTF-8 is accepted as input throughout.
 */
#include "core/metin.h"

#include <gtest/gtest.h>

namespace core = morvadelin::core;

// Both the dotted and the dotless i end as "i", so "IŞIK" and "ışık" compare equal. Trimming
// covers Unicode spaces too, here U+00A0, U+3000 and U+2029.
TEST(Norm, TurkceHarflerVeKenarBosluklari) {
  const std::pair<std::string_view, std::string_view> ornekler[] = {
      {"  İSMAİL  ", "ismail"}, {"İsmail", "ismail"}, {"ismail", "ismail"},
      {"ÇAĞLA Öztürk", "cagla ozturk"}, {"IŞIK", "isik"}, {"ışık", "isik"},
      {"BUZDOLABI", "buzdolabi"}, {"12-34", "12-34"}, {"\u00a0\u3000Ali\u2029", "ali"},
      {"ĞÜŞÇÖ", "gusco"}, {"", ""}};
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(core::norm(girdi), beklenen) << girdi;
}

TEST(AraNorm, BosluklarKalirYokBosVerir) {
  EXPECT_EQ(core::ara_norm("İSMAİL"), "ismail");
  EXPECT_EQ(core::ara_norm(" Ali "), " ali ");
  EXPECT_EQ(core::ara_norm(std::nullopt), "");
  EXPECT_EQ(core::ara_norm("12-34"), "12-34");
  // Birleşen nokta kalmamalı: "İ" tek bir "i" olur.
  EXPECT_EQ(core::uzunluk(core::ara_norm("İ")), 1u);
}

// Türkçe metin kısa yoldan katlanır, başka bir harf genel yola düşürür: bir "é" eklemek iki yolu
// karşılaştırır, sonuç yalnızca o harfle uzamalı.
TEST(AraNorm, KisaYolGenelYollaAyni) {
  const std::string_view ornekler[] = {"ÇAĞLA ÖZTÜRK İŞIK", "ığüşöç ĞÜŞİÖÇ", "PARASETAMOL 500MG · İBUPROFEN",
                                       "Âdem Îmân Ûfuk", "âîû", "8699546090151 8699514010099", "a·b", "",
                                       "ΟΔΥΣΣΕΥΣ ali", "EMİNE YILMAZ", "IŞIK", "Straße ß", "a\xffz",
                                       "10/03/2026 12:00"};
  for (std::string_view s : ornekler) {
    const std::string kisa = core::ara_norm(s);
    EXPECT_EQ(core::ara_norm(std::string(s) + " é"), kisa + " é") << s;
    EXPECT_EQ(core::ara_norm(std::string(s) + "é"), kisa + "é") << s;
  }
  EXPECT_EQ(core::ara_norm("İLAÇ · ŞURUP"), "ilac · surup");
  // The circumflex stays: "Â" is lower-cased to "â" but not reduced to "a", while "Ş" and "I"
  // become "s" and "i".
  EXPECT_EQ(core::ara_norm("ÂŞIK"), "âsik");
  // ara_norm_ekle appends and leaves the existing content alone, so several fields can be folded
  // into one buffer.
  std::string hedef = "önce|";
  core::ara_norm_ekle("İbrahim ŞİMŞEK", hedef);
  core::ara_norm_ekle("|ΣΟΦΙΑ", hedef);
  EXPECT_EQ(hedef, "önce|ibrahim simsek|σοφια");
}

// ASCII metin sekizer bayt katlanır: her kaymada ve her ASCII baytta (A ve Z'nin iki yanı dahil)
// bayt bayt kuralla aynı, arkasından gelen Türkçe harf de katlanır.
TEST(AraNorm, AsciiSekizerBaytBaytBaytKuralla) {
  std::string ascii;
  for (int b = 0; b < 0x80; ++b) ascii.push_back(static_cast<char>(b));
  // The leading Q's shift the text through every offset in an eight-byte word. "ŞİMŞEK" takes 9
  // bytes, so the ASCII after it starts at yet another offset and the word steps have to resume
  // there.
  for (std::size_t kayma = 0; kayma <= 8; ++kayma) {
    const std::string girdi = std::string(kayma, 'Q') + ascii + "ŞİMŞEK" + ascii.substr(kayma);
    std::string beklenen;
    for (const char c : std::string(kayma, 'Q') + ascii)
      beklenen.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    beklenen += "simsek";
    for (const char c : ascii.substr(kayma)) beklenen.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    EXPECT_EQ(core::ara_norm(girdi), beklenen) << kayma;
  }
}

TEST(Kisalt, KodNoktasiIleKeser) {
  struct Ornek {
    std::optional<std::string_view> s;
    std::size_t n;
    std::string_view beklenen;
  };
  // The ellipsis counts toward n: seven letters at n = 4 leave three plus "…". Edges are trimmed
  // before measuring, so "  abc  " fits in 3, and a space left at the cut is dropped, as in "abcd
  // efg" at 6: "abcd " becomes "abcd…".
  const Ornek ornekler[] = {{"abcdef", 6, "abcdef"}, {"abcdefg", 6, "abcde…"}, {"abcd efg", 6, "abcd…"},
                            {"  abc  ", 3, "abc"},   {std::nullopt, 5, ""},    {"abc", 1, "…"},
                            {"çğüşöıİ", 4, "çğü…"}};
  for (const auto& o : ornekler) EXPECT_EQ(core::kisalt(o.s, o.n), o.beklenen) << o.s.value_or("<yok>");
}

TEST(TcUyarisi, OnBirRakamDisindakiDoluNumara) {
  for (const char* iyi : {"", "   ", "12345678901", " 12345678901 "}) EXPECT_EQ(core::tc_uyarisi(iyi), std::nullopt) << iyi;
  // The last sample has eleven full-width digits. The length is right, but they are not ASCII
  // digits, so it still draws the warning.
  for (const char* kotu : {"1234567890", "123456789012", "AB123456", "1234567890O", "１２３４５６７８９０１"})
    EXPECT_TRUE(core::tc_uyarisi(kotu).has_value()) << kotu;
  // The message quotes and counts the trimmed number, 5 characters rather than 7.
  EXPECT_EQ(core::tc_uyarisi(" 12345 "), "TC kimlik numarası 11 rakam olmalı; yazılan: \"12345\" (5 karakter).\n\n"
                                   "Bu numarayla TC araması kaydı bulamaz. Yine de kaydedilsin mi?");
}

TEST(PythonMetin, KirpVeBolPythonBosluklariyla) {
  // U+001C..U+001F ve U+0085 Python'da boşluktur; U+200B (sıfır genişlik) değildir.
  EXPECT_EQ(core::kirp("\x1c\u0085 a b\t\n"), "a b");
  EXPECT_EQ(core::kirp("\u200ba\u200b"), "\u200ba\u200b");
  EXPECT_EQ(core::sol_kirp("  a "), "a ");
  EXPECT_EQ(core::sag_kirp("  a "), "  a");
  EXPECT_EQ(core::kirp(" \t "), "");
  EXPECT_EQ(core::bosluklara_bol("  a\u00a0 b\u3000c  "), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(core::bosluklara_bol("   ").empty());
  // Sadeleştirme bölüp tek boşlukla birleştirmenin aynısı: Python boşlukları, bozuk baytlar olduğu gibi.
  for (std::string_view m : {"", "   ", "a", " a  b ", "\x1c\u0085 a\u00a0 b\u3000c\t\n", "\u200ba \u200b",
                             "Ayşe\u2028Kaya", "x\xff  \xc3 y", "\n\nA\r\nB\n"}) {
    std::string birlesik;
    for (const auto& p : core::bosluklara_bol(m)) birlesik += (birlesik.empty() ? "" : " ") + p;
    EXPECT_EQ(core::bosluklari_sadele(m), birlesik) << m;
  }
  // Unlike bosluklara_bol, bol keeps empty pieces, and empty input gives one empty piece rather
  // than none.
  EXPECT_EQ(core::bol("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(core::bol("", ","), (std::vector<std::string>{""}));
}

TEST(PythonMetin, UzunlukVeDilimKodNoktasiSayar) {
  EXPECT_EQ(core::uzunluk("Şükrü"), 5u);
  EXPECT_EQ(core::dilim("Şükrü Öz", 0, 3), "Şük");
  EXPECT_EQ(core::dilim("Şükrü", -2), "rü");
  EXPECT_EQ(core::dilim("abc", 0, 48), "abc");
  EXPECT_EQ(core::dilim("abc", 2, 1), "");
  // Negative positions count from the end and are clamped to the text: -10 becomes 0 and -1
  // becomes 2, which leaves "ab".
  EXPECT_EQ(core::dilim("abc", -10, -1), "ab");
  // Geçersiz UTF-8: her bozuk parça tek U+FFFD.
  EXPECT_EQ(core::uzunluk("a\xe2\x82z\xff"), 4u);
  EXPECT_EQ(core::utf8(core::utf32("a\xe2\x82z")), "a\uFFFDz");
}

TEST(PythonMetin, BuyukKucukDildenBagimsiz) {
  EXPECT_EQ(core::buyuk_harf("istanbul ığdır straße"), "ISTANBUL IĞDIR STRASSE");
  // "I" becomes "i", not "ı", so this follows the general Unicode rule and not Turkish spelling.
  EXPECT_EQ(core::kucuk_harf("IŞIK ÇAĞ"), "işik çağ");
  EXPECT_EQ(core::kucuk_harf("ΟΔΟΣ"), "οδος");  // sondaki sigma
  EXPECT_EQ(core::kucuk_harf("İ"), "i\u0307");
}

TEST(PythonMetin, OrtalaVeYasla) {
  // With odd padding the side of the extra character depends on the width. Both cases have 3 to
  // place: width 5 puts 2 on the left, width 6 puts 2 on the right.
  EXPECT_EQ(core::ortala("ab", 5, U'*'), "**ab*");
  EXPECT_EQ(core::ortala("abc", 6, U'*'), "*abc**");
  EXPECT_EQ(core::ortala("ş", 3), " ş ");
  EXPECT_EQ(core::sola_yasla("ğ", 3, U'.'), "ğ..");
  EXPECT_EQ(core::saga_yasla("ğ", 3, U'.'), "..ğ");
  EXPECT_EQ(core::ortala("uzun", 2), "uzun");
}

TEST(PythonMetin, RakamMi) {
  EXPECT_TRUE(core::rakam_mi("5050001122"));
  // True does not mean ASCII digits, so code that converts by subtracting '0' cannot rely on this
  // check alone.
  EXPECT_TRUE(core::rakam_mi("\u0661\u0662"));  // Arapça-Hint rakamları
  EXPECT_FALSE(core::rakam_mi(""));
  EXPECT_FALSE(core::rakam_mi("12a"));
  EXPECT_FALSE(core::rakam_mi("1 2"));
}
