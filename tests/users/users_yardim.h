#pragma once
// Kullanıcı ve giriş testlerinin ortak fikstürü: her test kendi geçici klasöründe (program ve veri
// klasörü), bellekte tutulan sahte bir paylaşılan ayar tablosuyla ve kurulanları kaydeden sahte bir
// zamanlayıcıyla çalışır.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "destek/bellek_depo.h"
#include "destek/ortam.h"
#include "destek/sahte_hizmetler.h"
#include "destek/sahte_zamanlama.h"
#include "core/ayar.h"

namespace morvadelin::users::test {

using BellekDepo = morvadelin::test::BellekAyarDeposu;
using morvadelin::test::SahteZamanlama;

// Bir kullanıcı kaydı (şifre özeti hesaplanmış). yonetici JSON değeri olduğu gibi yazılır.
nlohmann::ordered_json kayit(const std::string& kullanici, const std::string& ad, const std::string& sifre,
                             nlohmann::ordered_json yonetici = false,
                             std::vector<std::string> yetkiler = {"aski", "siparis"});
// Kullanıcı listesi paylaşılan tabloya yazılır, ayar önbelleği boşaltılır.
void kullanicilari_koy(BellekDepo& depo, const nlohmann::ordered_json& dizi);
std::string dosya_oku(const std::filesystem::path& yol);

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
  morvadelin::test::Ortam ortam_;
};

}  // namespace morvadelin::users::test
