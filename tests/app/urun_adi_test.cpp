// Ürünün adı Türkçe eklerini kendi son ünlüsüne göre alır ("-in" ile biten ad: 'e, 'i, 'in, 'de):
// kaynaklarda, kaynak dosyalarında, testlerde ve README'de başka bir ek yok.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

// "-in" ile biten bir ada gelen ek: kaynaştırma harfi (y, n, s) yok, n'den sonra sert ünsüz (t, ç)
// yok, ünlüleri yalnızca ince düz (e, i).
bool ek_uyumlu(std::string_view ek) {
  if (ek.empty()) return true;
  const char ilk = ek.front();
  if (ilk == 'y' || ilk == 'n' || ilk == 's' || ilk == 't' || ek.starts_with("ç")) return false;
  for (std::string_view kalin : {"a", "o", "u", "ı", "ö", "ü", "A", "O", "U", "I", "Ö", "Ü"})
    if (ek.find(kalin) != std::string_view::npos) return false;
  return true;
}

// Addan sonra kesme işaretiyle başlayan ekler ('ya, ’ya): kesmeden sonraki harfler.
std::vector<std::string> ad_ekleri(std::string_view metin) {
  static const std::string ad = "Morvadelin";
  std::vector<std::string> ekler;
  for (size_t i = metin.find(ad); i != std::string_view::npos; i = metin.find(ad, i + 1)) {
    size_t j = i + ad.size();
    if (metin.compare(j, 1, "'") == 0)
      j += 1;
    else if (metin.compare(j, 3, "\xE2\x80\x99") == 0)
      j += 3;
    else
      continue;
    size_t son = j;
    // ASCII harfler ve çok baytlı (Türkçe) harfler ekin parçasıdır.
    auto harf = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; };
    while (son < metin.size() && harf(static_cast<unsigned char>(metin[son]))) ++son;
    ekler.emplace_back(metin.substr(j, son - j));
  }
  return ekler;
}

TEST(UrunAdi, EkKurali) {
  const std::pair<const char*, bool> ornekler[] = {
      {"e", true},   {"i", true},    {"in", true},  {"de", true},  {"den", true}, {"le", true},
      {"dir", true}, {"ce", true},   {"ya", false}, {"yı", false}, {"nın", false}, {"da", false},
      {"dan", false}, {"ı", false},  {"yi", false}, {"nin", false}, {"te", false}, {"si", false},
      {"çe", false}, {"ün", false},
  };
  for (auto [ek, uyumlu] : ornekler) EXPECT_EQ(ek_uyumlu(ek), uyumlu) << ek;
  // Örnek metin parçalardan kurulur: bu dosya da taranıyor.
  const std::string ad = "Morvadelin";
  EXPECT_EQ(ad_ekleri("a " + ad + "'e b " + ad + "\xE2\x80\x99nın, " + ad + " c " + ad + "'de."),
            (std::vector<std::string>{"e", "nın", "de"}));
}

TEST(UrunAdi, MetinlerdeYanlisEkYok) {
  const fs::path kok = MORVADELIN_KAYNAK_DIR;
  std::vector<fs::path> dosyalar{kok / "README.md"};
  for (const char* klasor : {"src", "resources", "tests", "scripts", "bench"}) {
    if (!fs::exists(kok / klasor)) continue;
    for (const auto& g : fs::recursive_directory_iterator(kok / klasor)) {
      const auto uzanti = g.path().extension();
      if (g.is_regular_file() && uzanti != ".png" && uzanti != ".db") dosyalar.push_back(g.path());
    }
  }
  size_t bakilan = 0;
  for (const auto& yol : dosyalar) {
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    for (const auto& ek : ad_ekleri(s.str())) {
      ++bakilan;
      EXPECT_TRUE(ek_uyumlu(ek)) << fs::relative(yol, kok).string() << ": Morvadelin'" << ek;
    }
  }
  // Tarama boşa dönmesin: ürünün adının ekli geçtiği metinler var.
  EXPECT_GT(bakilan, 0u);
}

}  // namespace
}  // namespace morvadelin::app
