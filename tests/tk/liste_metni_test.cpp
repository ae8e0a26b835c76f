// Önceden kurulan liste metni: Tcl'in kendi yazımıyla bayt bayt aynı olmalı (tablodan okunan
// değerler ve metni aynı kalsın); kestirilemeyen öğede Tcl'e bırakılır.
#include <gtest/gtest.h>

#include "tk/tcl.h"

namespace morvadelin::tk {
namespace {

std::string tcl_yazimi(const std::vector<std::string>& ogeler) {
  std::vector<Obj> o(ogeler.begin(), ogeler.end());
  return Obj::liste(o).metin();
}

TEST(ListeMetni, TclinYazimiylaAyni) {
  const std::vector<std::vector<std::string>> durumlar = {
      {"Ayşe Yılmaz", "A-3", "", "-", "12 g", "✓  Ücret Alındı", "—"},
      {"#etiket", "#ikinci", "x"},
      {"", ""},
      {"a b", "a\tb", "satır\nsatır", "$x", "[komut", "a;b", "fiyat (TL)", "İĞÜŞÖÇ ığüşöç"},
      {"2024-01-02 10:11", "250.5 TL", "Teslim", "EMİNE ÖZTÜRK"},
      {"x#y", " baştaki", "sondaki "},
  };
  for (const auto& d : durumlar) {
    const std::vector<std::string_view> g(d.begin(), d.end());
    const auto m = liste_metni(g.data(), g.size());
    ASSERT_TRUE(m) << d.front();
    EXPECT_EQ(*m, tcl_yazimi(d)) << d.front();
    std::vector<Obj> o(d.begin(), d.end());
    const Obj l = Obj::liste(o, *m);
    EXPECT_EQ(l.metin(), tcl_yazimi(d));
    EXPECT_EQ(l.metinler(), d);
  }
}

TEST(ListeMetni, KestirilemeyendeTcleBirakir) {
  const std::vector<std::string> durumlar = {"{a", "a}", "a]", "\"a", "a\\b", std::string("a\0b", 3),
                                             "😀", "\xC3", "\xFF", "\xED\xA0\x80"};
  for (const auto& s : durumlar) {
    const std::vector<std::string_view> d = {"ad", s};
    EXPECT_FALSE(liste_metni(d.data(), d.size())) << s;
  }
}

// Çevirisiz yol yalnızca iç biçimi UTF-8 ile aynı olan metinde: karakter sayısı ve geri okunan metin.
TEST(MetinNesnesi, CevirisizYolKarakterleriKorur) {
  const struct {
    std::string metin;
    int karakter;
  } durumlar[] = {{"İĞÜŞÖÇ ığüşöç", 13}, {"✓  Ücret Alındı", 15}, {"—", 1}, {"a😀b", 4},
                  {std::string("a\0b", 3), 3}, {"ab", 2}};
  for (const auto& d : durumlar) {
    const Obj o(d.metin);
    EXPECT_EQ(Tcl_GetCharLength(o.get()), d.karakter) << d.metin;
    EXPECT_EQ(o.metin(), d.metin) << d.metin;
  }
}

}  // namespace
}  // namespace morvadelin::tk
