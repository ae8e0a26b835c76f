#pragma once
// Çekirdek testlerinin ortak fikstürü: her test kendi geçici klasöründe, sahte saatle ve
// bellekte tutulan sahte bir paylaşılan ayar tablosuyla çalışır.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ayar.h"
#include "destek/bellek_depo.h"
#include "destek/gecici.h"
#include "destek/ortam.h"

namespace morvadelin::core::test {

using morvadelin::test::GeciciKlasor;

using SahteDepo = morvadelin::test::BellekAyarDeposu;

// Tablo okuması ilk satırları aldıktan sonra, test `birak` diyene dek bekler: bir okumanın
// ortasında başka bir iş parçacığının yazıp önbelleği boşalttığı an kurulabilsin.
class BekleyenDepo : public SahteDepo {
 public:
  std::vector<std::pair<std::string, std::string>> hepsini_oku() override;
  void okuma_basladi_bekle();  // bir okuma satırları aldı ve bekliyor
  void birak();                // bekleyen okuma dönsün; sonrakiler beklemez

 private:
  std::mutex bekleme_kilidi_;
  std::condition_variable kosul_;
  bool okundu_ = false, birakildi_ = false;
};

// Geçici klasör + yollar + günlük + sahte saat + sahte depo (veritabanı dosyası da oluşturulur).
class CekirdekTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void ilerlet(std::chrono::milliseconds sure);  // tekdüze saati ileri alır
  void db_dosyasi_olustur();
  void yerel_dosya_yaz(const std::string& icerik);
  std::string yerel_dosya_oku() const;
  std::string gunluk_oku() const;

  std::unique_ptr<GeciciKlasor> klasor;
  std::shared_ptr<SahteDepo> depo;

 private:
  morvadelin::test::Ortam ortam_;
};

}  // namespace morvadelin::core::test
