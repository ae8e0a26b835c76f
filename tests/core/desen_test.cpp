#include "core/desen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/metin.h"
#include "core_yardim.h"

namespace core = morvadelin::core;

namespace {

// Bütün metin kalıba uyuyor mu: programın yolu olan çapalı eşleşme metnin sonuna varıyor mu.
bool tamami(const core::Desen& d, std::string_view metin) {
  const auto m = d.eslestir(metin);
  return m && m->son() == metin.size();
}

// Her eşleşmenin ilk grubu, grup yoksa bütün eşleşme.
std::vector<std::string> bulunanlar(const core::Desen& d, std::string_view metin) {
  std::vector<std::string> c;
  for (const auto& m : d.hepsini_gez(metin)) c.push_back(m.grup(m.grup_sayisi() >= 1 ? 1 : 0));
  return c;
}

}  // namespace

TEST(Desen, AraVeEslestir) {
  const core::Desen d(R"((?P<yil>\d{4})-(\d{2}))");
  auto m = d.ara("Tarih: 2024-03 ve 2025-04");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->grup(), "2024-03");
  EXPECT_EQ(m->grup("yil"), "2024");
  EXPECT_EQ(m->grup(2), "03");
  EXPECT_EQ(m->bas(), 7u);
  EXPECT_FALSE(d.eslestir("Tarih: 2024-03"));
  EXPECT_TRUE(d.eslestir("2024-03 sonra"));
  EXPECT_EQ(d.ara("2024-03 ve 2025-04", 1)->grup(), "2025-04");
  // Pattern.match(metin, bas): tam o konumda.
  EXPECT_EQ(d.eslestir("xx2024-03", 2)->grup(), "2024-03");
  EXPECT_FALSE(d.eslestir("xx2024-03", 1));
}

TEST(Desen, CapaliEslesmelerKonumdaVeGecersizBaytlarla) {
  // Çapalı biçim ayrı derlenir: Pattern.match(metin, bas)'in anlamı aynı kalmalı.
  struct Ornek {
    const char* kalip;
    std::string metin;
    std::size_t bas;
    std::optional<std::string> beklenen;
  } ornekler[] = {
      {"ab", "ab\xff", 0, "ab"},
      {"ab", "x\xff" "ab", 2, "ab"},
      {"ab", "x\xff" "ab", 1, std::nullopt},
      {"(?<=x)ab", "xab", 1, "ab"},
      {"(?<=x)ab", "yab", 1, std::nullopt},
      {"^ab", "xab", 1, std::nullopt},
      {"a.*", "ab\xff" "c", 0, "ab"},
      {"a[^>]*c", "ab\xff" "c", 0, std::nullopt},
      {"ab\\Z", "ab", 0, "ab"},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(std::string(o.kalip) + " @" + std::to_string(o.bas));
    const core::Desen d(o.kalip, core::NOKTA_HEPSI);
    // İki kez: ilk çağrı çapalı biçimi derler, ikincisi onu kullanır.
    for (int i = 0; i < 2; ++i) {
      const auto m = d.eslestir(o.metin, o.bas);
      ASSERT_EQ(m.has_value(), o.beklenen.has_value());
      if (m) {
        EXPECT_EQ(m->grup(), *o.beklenen);
      }
    }
  }
}

TEST(Desen, PythonBoslukSinifiVeSonAnkraji) {
  // \s Python'daki gibi U+001C ve U+0085'i de kapsar; \Z metnin mutlak sonu.
  EXPECT_TRUE(tamami(core::Desen(R"(a\sb)"), "a\x1c" "b"));
  EXPECT_TRUE(tamami(core::Desen(R"(a\sb)"), "a\u0085b"));
  EXPECT_TRUE(tamami(core::Desen(R"(a[\s,]b)"), "a\u00a0b"));
  EXPECT_FALSE(tamami(core::Desen(R"(a\Sb)"), "a\x1f" "b"));
  EXPECT_FALSE(core::Desen(R"(abc\Z)").ara("abc\n"));
  EXPECT_TRUE(core::Desen(R"(abc$)").ara("abc\n"));
  EXPECT_EQ(core::Desen(R"(x{,2})").ara("xxx")->grup(), "xx");
  EXPECT_TRUE(tamami(core::Desen(R"(\w+)"), "Işıkçığüö"));
  EXPECT_TRUE(tamami(core::Desen(R"(\d+)"), "\u0661\u0662"));  // Python'da \d Unicode rakamdır
}

TEST(Desen, BayraklarVeTembelNicelik) {
  EXPECT_TRUE(core::Desen("ÇAĞ", core::BUYUK_KUCUK_YOK).ara("çağ"));
  EXPECT_EQ(bulunanlar(core::Desen("<b>(.*?)</b>"), "<b>a</b><b>b</b>"), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(core::Desen("a.b").ara("a\nb"));
  EXPECT_TRUE(core::Desen("a.b", core::NOKTA_HEPSI).ara("a\nb"));
  EXPECT_EQ(bulunanlar(core::Desen("^x", core::COK_SATIR), "x\nx\r\nx").size(), 3u);
  EXPECT_TRUE(tamami(core::Desen(" a  b # yorum", core::GENIS), "ab"));
}

TEST(Desen, HepsiniGezVeBosEslesmeler) {
  EXPECT_EQ(bulunanlar(core::Desen("x*"), "abxd"), (std::vector<std::string>{"", "", "x", "", ""}));
  EXPECT_EQ(core::Desen("x*").degistir("abxd", "-"), "-a-b--d-");
  EXPECT_EQ(bulunanlar(core::Desen(R"((\d)\d)"), "12 34 5"), (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(bulunanlar(core::Desen("z"), "abc").empty());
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

TEST(Desen, Kacir) {
  const std::string kullanici = "a.b*(c)[ş]?";
  EXPECT_TRUE(tamami(core::Desen(core::desen_kacir(kullanici)), kullanici));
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

TEST(Desen, BoslukKumesiPythonunYirmiDokuzu) {
  // Bütün kod noktaları tek metinde: \s'nin bulduğu her karakter Python'un boşluk listesinde.
  std::string hepsi;
  for (char32_t c = 1; c < 0x110000; ++c)
    if (c < 0xD800 || c > 0xDFFF) core::utf8_ekle(hepsi, c);
  std::vector<char32_t> bulunan;
  for (const auto& b : bulunanlar(core::Desen(R"(\s)"), hepsi)) bulunan.push_back(core::utf32(b).at(0));
  const std::vector<char32_t> python = {0x9,    0xa,    0xb,    0xc,    0xd,    0x1c,   0x1d,   0x1e,
                                        0x1f,   0x20,   0x85,   0xa0,   0x1680, 0x2000, 0x2001, 0x2002,
                                        0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200a,
                                        0x2028, 0x2029, 0x202f, 0x205f, 0x3000};
  EXPECT_EQ(bulunan, python);
  for (char32_t c : python) EXPECT_TRUE(core::bosluk_mu(c)) << std::hex << static_cast<uint32_t>(c);
  // Olumsuz sınıfta da aynı küme: [^\s>] bir U+001F'i almaz.
  EXPECT_EQ(core::Desen(R"(=([^\s>]+))").ara("=ab\x1f" "cd")->grup(1), "ab");
}

TEST(Desen, UnicodeKacisi) {
  const core::Desen d(R"([\u00d6\u00f6]denecek [Tt]utar)");
  EXPECT_TRUE(d.ara("Ödenecek Tutar"));
  EXPECT_TRUE(d.ara("xx ödenecek tutar"));
  EXPECT_FALSE(d.ara("Odenecek Tutar"));
  EXPECT_TRUE(tamami(core::Desen(R"(\u0130\U0001F600)"), "İ😀"));
}

TEST(Desen, HarfDuyarsizIDortlusu) {
  // Python'da re.I ile i, I, İ ve ı birbirinin eşidir; Türkçe sayfada "İD=" de "id=" sayılır.
  const struct {
    const char* kalip;
    const char* metin;
    bool eslesir;
  } ornekler[] = {
      {"id=", "İD=", true},      {"id=", "ıd=", true},       {"ID=", "id=", true},
      {"ı", "I", true},          {"İ", "i", true},           {"[a-z]+$", "İı", true},
      {"[h-j]", "ı", true},      {"[^i]", "İ", false},       {"[ı]", "I", true},
      {"x", "X", true},          {R"(\u0131)", "İ", true},   {"selected", "SELECTED", true},
      {"(?P<id>i)d", "Id", true}, {"(?-i:i)", "I", true},    {"o", "ı", false},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(core::Desen(o.kalip, core::BUYUK_KUCUK_YOK).ara(o.metin).has_value(), o.eslesir)
        << o.kalip << " ~ " << o.metin;
  // Duyarlı kalıpta dokunulmaz; baştaki (?i) duyarsızlığı açar, grup adı bozulmaz.
  EXPECT_FALSE(core::Desen("id").ara("İd"));
  EXPECT_TRUE(core::Desen("(?i)id").ara("İD"));
  EXPECT_EQ(core::Desen("(?P<id>i+)", core::BUYUK_KUCUK_YOK).ara("xIıi")->grup("id"), "Iıi");
}

TEST(Desen, NulBaytMetninParcasi) {
  const std::string metin("a\0b name=\"x\0y\" z", 16);
  EXPECT_TRUE(core::Desen("a.b").ara(metin));
  EXPECT_EQ(core::Desen(R"k(name="([^"]*)")k").ara(metin)->grup(1), std::string("x\0y", 3));
  EXPECT_EQ(core::Desen("z").ara(metin)->bas(), 15u);
}

TEST(Desen, GeriyeBakanGrupKopyalananParcada) {
  // Eşleşme yalnız grupların kapladığı parçayı tutar; geriye bakan grup eşleşmenin önündedir.
  const auto m = core::Desen(R"((?<=(ab))c(d)?)").ara("xxabcz");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->grup(), "c");
  EXPECT_EQ(m->grup(1), "ab");
  EXPECT_EQ(m->bas(1), 2u);
  EXPECT_FALSE(m->katildi(2));
  EXPECT_EQ(m->grup(2), "");
}

class DesenSiniri : public core::test::CekirdekTest {};

TEST_F(DesenSiniri, SiniraTakilanAramaEslesmesizVeGunlugeBirKez) {
  // Üstel geri izleme eşleşme sınırına takılır: hata değil, eşleşme yok.
  const core::Desen d(R"((a+)+$)");
  const std::string metin = std::string(40, 'a') + "!";
  EXPECT_FALSE(d.ara(metin));
  EXPECT_FALSE(d.ara(metin));
  EXPECT_TRUE(d.ara("aaa"));
  const std::string g = gunluk_oku();
  std::size_t adet = 0;
  for (std::size_t i = g.find("sınırda kesildi"); i != std::string::npos; i = g.find("sınırda kesildi", i + 1)) ++adet;
  EXPECT_EQ(adet, 1u) << g;
  EXPECT_NE(g.find("(a+)+$"), std::string::npos);
}
