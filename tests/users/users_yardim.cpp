#include "users/users_yardim.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "users/kullanici.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/yollar.h"

namespace morvadelin::users::test {
namespace fs = std::filesystem;

namespace {
std::string oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

std::vector<std::pair<std::string, std::string>> BellekDepo::hepsini_oku() {
  std::lock_guard k(kilit_);
  if (okuma_hatasi) throw std::runtime_error("disk I/O error");
  return satirlar_;
}

void BellekDepo::yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) {
  std::lock_guard k(kilit_);
  if (yazma_hatasi) throw std::runtime_error("attempt to write a readonly database");
  for (const auto& [anahtar, deger] : kayitlar) {
    bool bulundu = false;
    for (auto& s : satirlar_)
      if (s.first == anahtar) s.second = deger, bulundu = true;
    if (!bulundu) satirlar_.emplace_back(anahtar, deger);
  }
}

void BellekDepo::koy(const std::string& anahtar, const std::string& deger) { yaz({{anahtar, deger}}); }

std::map<std::string, std::string> BellekDepo::tablo() const {
  std::lock_guard k(kilit_);
  return {satirlar_.begin(), satirlar_.end()};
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
  core::yollar_kur(klasor_, klasor_);
  core::gunluk_yolu_ayarla(core::yollar().GUNLUK_YOLU);
  core::hata_son_an_bosalt();
  depo = std::make_shared<BellekDepo>();
  core::ortak_ayar_deposu_kur(depo);
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
  std::ofstream(core::yollar().DB_YOLU) << "";
}

void UygulamaTest::TearDown() {
  core::ortak_ayar_deposu_kur(nullptr);
  core::ayar_onbellek_bosalt();
  std::error_code ec;
  fs::remove_all(klasor_, ec);
}

void UygulamaTest::kullanicilari_koy(const nlohmann::ordered_json& dizi) {
  depo->koy("kullanicilar", core::ayar_degeri_kodla(dizi));
  core::ayar_onbellek_bosalt();
}

void UygulamaTest::db_dosyasini_sil() {
  fs::remove(core::yollar().DB_YOLU);
  core::ayar_onbellek_bosalt();
}

std::string UygulamaTest::gunluk() const { return oku(core::yollar().GUNLUK_YOLU); }
std::string UygulamaTest::yerel_dosya() const { return oku(core::yollar().AYAR_DOSYA); }

}  // namespace morvadelin::users::test
