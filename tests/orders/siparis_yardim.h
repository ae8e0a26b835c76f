#pragma once
// Sipariş testlerinin ortak parçası: sema.sql ve açılıştaki dizinlerle kurulmuş gerçek bir
// veritabanı ve rehbere satır ekleme.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/sqlite.h"
#include "destek/veri.h"

namespace morvadelin::orders::test {

using morvadelin::test::sema_kur;
// hastalar'a ad ve telefonla bir satır; numarasını verir.
std::int64_t hasta_ekle(data::Baglanti& con, const std::optional<std::string>& ad,
                        const std::optional<std::string>& tel);

// Yer ve ayar işlevleri veri_kur'un hazırladığı veritabanını kullanır.
using morvadelin::test::veri_kur;
using morvadelin::test::veri_sok;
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
