#pragma once
// Yer, teslim ve katalog testlerinin ortak fikstürü: her test kendi geçici klasöründe hazırlanmış
// (göçleri uygulanmış, 40 diş ve 8 özel yerli) gerçek bir veritabanıyla başlar. Ekransız testler
// HoldTest'i, gerçek Tk testleri HoldTaban<GuiTest>'i (HoldGuiTest) kullanır: klasör tabanınkidir.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "data/sqlite.h"
#include "destek/gecici.h"
#include "destek/veri.h"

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

using morvadelin::test::veri_kur;
using morvadelin::test::veri_sok;
std::filesystem::path db_yolu();
std::int64_t poset_ekle(const PosetTanimi& p);
data::Deger tek_deger(data::Sql sql, const data::Degerler& p = {});
void sql_calistir(data::Sql sql, const data::Degerler& p = {});
// Yer tablosunu yalnızca verilen dişlerle ("1".."n") ve özel yerlerle kurar.
void yerleri_yeniden_kur(int dis, std::initializer_list<const char*> ozel);
// Birden çok deyimli betik (tetikleyiciyle yazma hatası kurmak için).
void betik(data::Sql sql);

// Ekransız testlerin tabanı: yalnızca geçici klasör (GuiTest'in kendisininki var).
struct KlasorluTest : ::testing::Test {
  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
};

template <class Taban>
class HoldTaban : public Taban {
 protected:
  void SetUp() override {
    Taban::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    if (!this->klasor) this->klasor = std::make_unique<morvadelin::test::GeciciKlasor>();
    veri_kur(this->klasor->yol());
  }
  void TearDown() override {
    if (this->klasor) veri_sok();
    Taban::TearDown();
    this->klasor.reset();
  }

  std::filesystem::path db() const { return db_yolu(); }
  std::int64_t poset(const PosetTanimi& p) { return poset_ekle(p); }
  data::Deger deger(data::Sql sql, const data::Degerler& p = {}) { return tek_deger(sql, p); }
  void calistir(data::Sql sql, const data::Degerler& p = {}) { sql_calistir(sql, p); }
  void yerleri_kur(int dis, std::initializer_list<const char*> ozel) { yerleri_yeniden_kur(dis, ozel); }
  void yazma_hatasi(data::Sql tetik) { betik(tetik); }
};

using HoldTest = HoldTaban<KlasorluTest>;

}  // namespace morvadelin::hold::test
