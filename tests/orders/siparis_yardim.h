#pragma once
// Sipariş testlerinin ortak parçası: sema.sql ve açılıştaki dizinlerle kurulmuş gerçek bir
// veritabanı ve rehbere satır ekleme.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::orders::test {

// sema.sql'i ve açılışta kurulan dizinleri verilen dosyada kurar.
void sema_kur(const std::filesystem::path& db);
// hastalar'a ad ve telefonla bir satır; numarasını verir.
std::int64_t hasta_ekle(data::Baglanti& con, const std::optional<std::string>& ad,
                        const std::optional<std::string>& tel);

// Süreç çapındaki yolları, günlüğü ve ayar deposunu klasöre kurar, veritabanını hazırlar (göçler,
// 40 diş, özel yerler); veri_sok geri alır. Yer ve ayar işlevleri bu veritabanını kullanır.
void veri_kur(const std::filesystem::path& klasor);
void veri_sok();
std::filesystem::path db_yolu();
// "Hazırlanıyor" durumunda sipariş ve kalemleri (barkod, ad, adet); numarasını verir.
struct TestKalemi {
  std::optional<std::string> barkod;
  std::string ad;
  std::optional<std::int64_t> adet;
};
std::int64_t siparis_ekle(const std::string& hasta, const std::optional<std::string>& tel,
                          const std::vector<TestKalemi>& kalemler, const std::string& odeme = "Ücret Alındı");

}  // namespace morvadelin::orders::test
