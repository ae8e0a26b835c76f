#include "users/users_yardim.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "users/kullanici.h"
#include "core/yollar.h"

namespace morvadelin::users::test {
namespace fs = std::filesystem;

std::string dosya_oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void kullanicilari_koy(BellekDepo& depo, const nlohmann::ordered_json& dizi) {
  depo.koy("kullanicilar", core::ayar_degeri_kodla(dizi));
  core::ayar_onbellek_bosalt();
}

nlohmann::ordered_json kayit(const std::string& kullanici, const std::string& ad, const std::string& sifre,
                             nlohmann::ordered_json yonetici, std::vector<std::string> yetkiler) {
  const auto [tuz, ozet] = sifre_hash(sifre);
  return {{"kullanici", kullanici}, {"ad", ad},           {"tuz", tuz},
          {"sifre_hash", ozet},     {"yonetici", yonetici}, {"yetkiler", yetkiler}};
}

void UygulamaTest::SetUp() {
  std::string sablon = (fs::temp_directory_path() / "morvadelin-app-XXXXXX").string();
  if (!::mkdtemp(sablon.data())) throw std::runtime_error("mkdtemp");
  klasor_ = sablon;
  depo = std::make_shared<BellekDepo>();
  ortam_.yollar(klasor_, klasor_);
  ortam_.gunluk(core::yollar().GUNLUK_YOLU).depo(depo);
  std::ofstream(core::yollar().DB_YOLU) << "";
}

void UygulamaTest::TearDown() {
  ortam_.geri_al();
  std::error_code ec;
  fs::remove_all(klasor_, ec);
}

void UygulamaTest::kullanicilari_koy(const nlohmann::ordered_json& dizi) { test::kullanicilari_koy(*depo, dizi); }

void UygulamaTest::db_dosyasini_sil() {
  fs::remove(core::yollar().DB_YOLU);
  core::ayar_onbellek_bosalt();
}

std::string UygulamaTest::gunluk() const { return dosya_oku(core::yollar().GUNLUK_YOLU); }
std::string UygulamaTest::yerel_dosya() const { return dosya_oku(core::yollar().AYAR_DOSYA); }

}  // namespace morvadelin::users::test
