#pragma once
// Yer, teslim ve katalog testlerinin ortak fikstürü: her test kendi geçici klasöründe hazırlanmış
// (göçleri uygulanmış, 40 diş ve 8 özel yerli) gerçek bir veritabanıyla başlar.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/sqlite.h"
#include "destek/gecici.h"

namespace morvadelin::hold::test {

// Eklenecek poşetin kolonları; verilmeyenler NULL.
struct PosetTanimi {
  std::string recete_no{};
  std::optional<std::string> yer{};
  std::optional<std::string> soguk{};
  std::string durum = "askida";
  std::string hasta = "Ayşe Yılmaz";
  std::optional<std::string> tc{};
  std::optional<std::string> telefon{};
  std::optional<std::int64_t> ucret_alindi{};
  std::optional<std::string> hasta_payi{};
};

class HoldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path db() const;
  // Yeni poşetin id'si.
  std::int64_t poset(const PosetTanimi& p);
  // Tek değerli sorgu, ayrı bir ham bağlantıyla.
  data::Deger deger(data::Sql sql, const data::Degerler& p = {});
  void calistir(data::Sql sql, const data::Degerler& p = {});
  // Yer tablosunu yalnızca verilen dişlerle ("1".."n") ve özel yerlerle kurar.
  void yerleri_kur(int dis, std::initializer_list<const char*> ozel);
  // Tabloya tetikleyiciyle hata verdirir (yazma başarısızlığı için).
  void yazma_hatasi(data::Sql tetik);

  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
};

}  // namespace morvadelin::hold::test
