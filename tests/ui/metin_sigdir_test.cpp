// Metin sığdırma (sahte ölçüyle: her karakter 10 px, boşluk 4 px, "…" 6 px) ve ilk ad.
#include <gtest/gtest.h>

#include "core/metin.h"
#include "ui/metin_sigdir.h"

namespace morvadelin::ui {
namespace {

int sahte_olc(const std::string& s) {
  int w = 0;
  for (char32_t c : core::utf32(s)) w += c == U' ' ? 4 : c == U'…' ? 6 : 10;
  return w;
}

TEST(OzetSigdir, Kurallar) {
  struct Ornek {
    std::optional<std::string> metin;
    std::optional<int> piksel;
    std::string beklenen;
  };
  const Ornek ornekler[] = {
      {std::nullopt, 50, ""},
      {"  \t\n ", 50, ""},
      {"  ab   cd ", 100, "ab cd"},          // boşluklar ölçmeden önce sadeleşir
      {"abcde", 50, "abcde"},               // tam eşit genişlik bütün kalır
      {"abcdef", 50, "abcd…"},              // 46 px
      {"abcdefghijkl", 0, "abcdefghijkl"},  // ölçüsüz sütun
      {"abcdefghijkl", -5, "abcdefghijkl"},
      {"abcdefghijkl", std::nullopt, "abcdefghijkl"},
      {"ab cdefgh", 39, "ab…"},             // kesik boşlukta biterse boşluk atılır
      {"abc", 15, ""},                      // tek karakter + "…" bile sığmaz: yalnız "…" değil, boş
      {"ıİşğ", 26, "ıİ…"},                  // kod noktasıyla kesilir
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(ozet_sigdir(o.metin, o.piksel, sahte_olc), o.beklenen) << o.metin.value_or("<yok>");
}

// Her genişlikte sonuç, sondan birer karakter atan düz kısaltmanınkiyle aynı: sığan en uzun baş,
// sonundaki boşluk atılmış, "…" ile. Karakterlerin genişliği farklı, metinde çok baytlı harfler var.
TEST(OzetSigdir, HerGenislikteSiganEnUzunBas) {
  auto olc = [](const std::string& s) {
    int w = 0;
    for (char32_t c : core::utf32(s)) w += c == U' ' ? 4 : c == U'…' ? 6 : c == U'İ' || c == U'ı' ? 5 : c == U'M' ? 14 : 10;
    return w;
  };
  auto duz = [&](std::string s, int piksel) {
    if (olc(s) <= piksel) return s;
    while (!s.empty() && olc(s + "…") > piksel) s = core::utf8(core::utf32(s).substr(0, core::utf32(s).size() - 1));
    s = core::sag_kirp(s);
    return s.empty() ? std::string() : s + "…";
  };
  for (const std::string metin : {"MUSTAFA İLKAY ŞIMŞEK ÖZGÜRLÜKÇÜOĞLU", "a", "İı M ı", "ab c d"})
    for (int piksel = 1; piksel <= olc(metin) + 20; ++piksel)
      EXPECT_EQ(ozet_sigdir(metin, piksel, olc), duz(metin, piksel)) << metin << " @" << piksel;
}

TEST(OzetSigdir, OlcumYokkenKarakterBasina7Piksel) {
  // Ölçüm başarısızken kullanılan tahmin: 70 px'e 10 karakter sığar, fazlası 9 + "…" olur.
  auto tahmin = [](const std::string& s) { return static_cast<int>(7 * core::uzunluk(s)); };
  EXPECT_EQ(ozet_sigdir("abcdefghij", 70, tahmin), "abcdefghij");
  EXPECT_EQ(ozet_sigdir("abcdefghijk", 70, tahmin), "abcdefghi…");
}

TEST(IlkAd, TurkceHarfler) {
  const std::pair<std::optional<std::string>, std::string> ornekler[] = {
      {"KIZIL ELMA", "Kızıl"}, {"İNCİ", "İnci"}, {"irmak", "İrmak"}, {"ışık", "Işık"},
      {"  ayşe  nur ", "Ayşe"}, {"   ", ""},        {std::nullopt, ""}};
  for (const auto& [ad, beklenen] : ornekler) EXPECT_EQ(ilk_ad(ad), beklenen) << ad.value_or("<yok>");
}

}  // namespace
}  // namespace morvadelin::ui
