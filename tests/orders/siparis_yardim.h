#pragma once
// Sipariş testlerinin ortak parçası: sema.sql ve açılıştaki dizinlerle kurulmuş gerçek bir
// veritabanı ve rehbere satır ekleme.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "data/sqlite.h"

namespace morvadelin::orders::test {

// sema.sql'i ve açılışta kurulan dizinleri verilen dosyada kurar.
void sema_kur(const std::filesystem::path& db);
// hastalar'a ad ve telefonla bir satır; numarasını verir.
std::int64_t hasta_ekle(data::Baglanti& con, const std::optional<std::string>& ad,
                        const std::optional<std::string>& tel);

}  // namespace morvadelin::orders::test
