#pragma once
// Veri testlerinin ortak fikstürü: her test kendi geçici klasöründe gerçek bir veritabanı dosyasıyla
// çalışır; yollar o klasöre kurulur, sema.sql kaynak ağacından okunur.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/sqlite.h"
#include "destek/uctan_uca.h"

namespace morvadelin::data::test {

class VeriTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Yolları yeniden kurar (ör. ayarlar.json'a ortak_klasor yazdıktan sonra).
  void yollari_kur(const std::filesystem::path& program_klasoru);

  std::filesystem::path veri() const { return klasor->yol() / "veri"; }
  std::filesystem::path db() const;
  std::filesystem::path yedek_klasoru() const;
  std::string gunluk() const;
  void yerel_dosya_yaz(const std::string& icerik) const;
  std::string yerel_dosya_oku() const;
  // Tek değerli sorgu, doğrudan ham bağlantıyla (db_baglan'dan bağımsız).
  Deger deger(Sql sql, const std::filesystem::path& dosya = {});
  // Yedek klasöründeki "_goc_oncesi.db" dosyalarının sayısı.
  int goc_oncesi_sayisi() const;

  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
};

// Bir SQL betiğini verilen dosyada çalıştırır (eski sürümlerin bıraktığı veritabanlarını kurmak için).
void betik_uygula(const std::filesystem::path& dosya, std::string_view betik);

}  // namespace morvadelin::data::test
