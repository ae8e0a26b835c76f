#pragma once
// Kullanıcı ve giriş testlerinin ortak fikstürü: her test kendi geçici klasöründe (program ve veri
// klasörü), bellekte tutulan sahte bir paylaşılan ayar tablosuyla ve kurulanları kaydeden sahte bir
// zamanlayıcıyla çalışır.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "destek/sahte_hizmetler.h"
#include "destek/sahte_zamanlama.h"
#include "core/ayar.h"

namespace morvadelin::users::test {

// Bellekte "ayarlar" tablosu; istenirse okuma ya da yazma hata verir.
class BellekDepo : public core::OrtakAyarDeposu {
 public:
  std::vector<std::pair<std::string, std::string>> hepsini_oku() override;
  void yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) override;
  void koy(const std::string& anahtar, const std::string& deger);
  std::map<std::string, std::string> tablo() const;

  bool okuma_hatasi = false;
  bool yazma_hatasi = false;

 private:
  mutable std::mutex kilit_;
  std::vector<std::pair<std::string, std::string>> satirlar_;
};

using morvadelin::test::SahteZamanlama;

// Bir kullanıcı kaydı (şifre özeti hesaplanmış). yonetici JSON değeri olduğu gibi yazılır.
nlohmann::ordered_json kayit(const std::string& kullanici, const std::string& ad, const std::string& sifre,
                             nlohmann::ordered_json yonetici = false,
                             std::vector<std::string> yetkiler = {"aski", "siparis"});

class UygulamaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void kullanicilari_koy(const nlohmann::ordered_json& dizi);
  void db_dosyasini_sil();
  std::string gunluk() const;
  std::string yerel_dosya() const;
  std::filesystem::path klasor() const { return klasor_; }

  std::shared_ptr<BellekDepo> depo;
  // Oturumun aldığı hizmetler: sayfa istekleri kaydedilir, zamanlayıcı kurulanları sıralar.
  morvadelin::test::SahteHizmetler sahte;
  SahteZamanlama& zamanlama = sahte.zamanlama;

 private:
  std::filesystem::path klasor_;
};

}  // namespace morvadelin::users::test
