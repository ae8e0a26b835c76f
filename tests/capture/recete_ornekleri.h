#pragma once
// Ayrıştırıcı testlerinin ortak örnekleri: kenar durumlarının küçük sayfaları ve üç yazılışın
// dosyaları. Python'la karşılaştırma da aynı sayfaları kullanır.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morvadelin::capture::test {

inline std::filesystem::path veri_klasoru() {
  return std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "tests" / "capture" / "veri";
}

inline std::string dosya(const std::string& ad) {
  std::ifstream f(veri_klasoru() / ad, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Üç yazılış: eski gömülü tarayıcı (tırnaksız, CR LF, bölünmüş metinler), tırnaklı HTML, sözde HTML.
inline const std::vector<std::string> kYazilislar = {"eski_tirnaksiz.html", "tirnakli.html", "sozde.html"};

// Sözde HTML parçaları (Edge okuyucusunun yazdığı biçim).
inline std::string girdi(const std::string& ad, const std::string& deger) {
  return "<input name=\"" + ad + "\" value=\"" + deger + "\">";
}
inline std::string oge(const std::string& kimlik, const std::string& metin) {
  return "<span id=\"" + kimlik + "\">" + metin + "</span>";
}
// Satır i: barkod ve kutu (boşsa girdi yazılmaz), ad.
inline std::string satir(int i, const std::string& barkod, const std::string& kutu = "1",
                         const std::string& ad = "") {
  const std::string k = "f:tbl1:" + std::to_string(i);
  std::string s;
  if (!barkod.empty()) s += girdi(k + ":t1", barkod);
  if (!kutu.empty()) s += girdi(k + ":t2", kutu);
  if (!ad.empty()) s += oge(k + ":t6", ad);
  return s;
}

}  // namespace morvadelin::capture::test
