#include "core/desen.h"

#include <gtest/gtest.h>

namespace core = morvadelin::core;

TEST(Desen, AraEslestirTamEslestir) {
  const core::Desen d(R"((?P<yil>\d{4})-(\d{2}))");
  auto m = d.ara("Tarih: 2024-03 ve 2025-04");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->grup(), "2024-03");
  EXPECT_EQ(m->grup("yil"), "2024");
  EXPECT_EQ(m->grup(2), "03");
  EXPECT_EQ(m->bas(), 7u);
  EXPECT_FALSE(d.eslestir("Tarih: 2024-03"));
  EXPECT_TRUE(d.eslestir("2024-03 sonra"));
  EXPECT_FALSE(d.tam_eslestir("2024-03 sonra"));
  EXPECT_TRUE(d.tam_eslestir("2024-03"));
  EXPECT_EQ(d.ara("2024-03 ve 2025-04", 1)->grup(), "2025-04");
}

TEST(Desen, PythonBoslukSinifiVeSonAnkraji) {
  // \s Python'daki gibi U+001C ve U+0085'i de kapsar; \Z metnin mutlak sonu.
  EXPECT_TRUE(core::Desen(R"(a\sb)").tam_eslestir("a\x1c" "b"));
  EXPECT_TRUE(core::Desen(R"(a\sb)").tam_eslestir("a\u0085b"));
  EXPECT_TRUE(core::Desen(R"(a[\s,]b)").tam_eslestir("a\u00a0b"));
  EXPECT_FALSE(core::Desen(R"(a\Sb)").tam_eslestir("a\x1f" "b"));
  EXPECT_FALSE(core::Desen(R"(abc\Z)").ara("abc\n"));
  EXPECT_TRUE(core::Desen(R"(abc$)").ara("abc\n"));
  EXPECT_EQ(core::Desen(R"(x{,2})").ara("xxx")->grup(), "xx");
  EXPECT_TRUE(core::Desen(R"(\w+)").tam_eslestir("Işıkçığüö"));
  EXPECT_TRUE(core::Desen(R"(\d+)").tam_eslestir("\u0661\u0662"));  // Python'da \d Unicode rakamdır
}

TEST(Desen, BayraklarVeTembelNicelik) {
  EXPECT_TRUE(core::Desen("ÇAĞ", core::BUYUK_KUCUK_YOK).ara("çağ"));
  EXPECT_EQ(core::Desen("<b>(.*?)</b>").hepsini_bul("<b>a</b><b>b</b>"), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(core::Desen("a.b").ara("a\nb"));
  EXPECT_TRUE(core::Desen("a.b", core::NOKTA_HEPSI).ara("a\nb"));
  EXPECT_EQ(core::Desen("^x", core::COK_SATIR).hepsini_bul("x\nx\r\nx").size(), 3u);
  EXPECT_TRUE(core::Desen(" a  b # yorum", core::GENIS).tam_eslestir("ab"));
}

TEST(Desen, HepsiniBulVeBosEslesmeler) {
  EXPECT_EQ(core::Desen("x*").hepsini_bul("abxd"), (std::vector<std::string>{"", "", "x", "", ""}));
  EXPECT_EQ(core::Desen("x*").degistir("abxd", "-"), "-a-b--d-");
  EXPECT_EQ(core::Desen(R"((\d)\d)").hepsini_bul("12 34 5"), (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(core::Desen("z").hepsini_bul("abc").empty());
}

TEST(Desen, DegistirSablonu) {
  const core::Desen d(R"((?P<ad>\w+)@(\w+))");
  EXPECT_EQ(d.degistir("ali@ev veli@is", R"(\2:\g<ad>)"), "ev:ali is:veli");
  EXPECT_EQ(d.degistir("ali@ev veli@is", R"(\g<2>\\\n)", 1), "ev\\\n veli@is");
  EXPECT_EQ(core::Desen(R"((a)|b)").degistir("ab", R"([\1])"), "[a][]");  // katılmayan grup boş
  EXPECT_EQ(core::Desen(R"(\s+)").degistir("  a \t b ", " "), " a b ");
  EXPECT_EQ(core::Desen(R"(\d)").degistir("a1b2", [](const core::Eslesme& m) { return "<" + m.grup() + ">"; }),
            "a<1>b<2>");
}

TEST(Desen, BolVeKacir) {
  EXPECT_EQ(core::Desen(R"([,;]\s*)").bol("a, b;c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(core::Desen(R"((-))").bol("a-b"), (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_EQ(core::Desen(",").bol("a,b,c", 1), (std::vector<std::string>{"a", "b,c"}));
  const std::string kullanici = "a.b*(c)[ş]?";
  EXPECT_TRUE(core::Desen(core::desen_kacir(kullanici)).tam_eslestir(kullanici));
  EXPECT_FALSE(core::Desen(core::desen_kacir("a.b")).ara("axb"));
}

TEST(Desen, GecersizKalipVeGecersizUtf8) {
  EXPECT_THROW(core::Desen("(a"), core::DesenHatasi);
  // Geçersiz baytlar eşleşmez ama aramayı bozmaz.
  const auto m = core::Desen("b+").ara("a\xff\xfe" "bb");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->grup(), "bb");
}

TEST(Desen, UzunSayfadaYiginTasmaz) {
  // std::regex bu boyda her karakter için özyinelemeyle yığını taşırır.
  std::string sayfa(1'000'000, 'a');
  sayfa += "<span id=\"x\">bitti</span>";
  const core::Desen d(R"((?:a|b)*<span id="x">(.*?)</span>)", core::NOKTA_HEPSI);
  const auto m = d.ara(sayfa);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->grup(1), "bitti");
}
