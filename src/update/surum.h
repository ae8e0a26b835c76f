#pragma once
// Sürümlerin sıralaması: sunucu da aynı kuralla sıralar, iki kural aynı kalmalı. Metinler değil
// sayılar karşılaştırılır: "1.10.2", "1.9.0"dan yenidir.
#include <optional>
#include <string_view>
#include <vector>

namespace morvadelin::update {

// Her "." parçasının yalnızca rakamları bir sayı olur (rakamsız parça 0; "3b2" 32); üçe dek 0
// eklenir, ilk dördü kalır. Yok ile boş metin 0, 0, 0 verir.
std::vector<long long> surum_sirala(std::optional<std::string_view> metin);

// Anahtarlar baştan karşılaştırılır; biri ötekinin başıysa kısa olan küçüktür (1.2.3 < 1.2.3.0).
bool surum_yeni_mi(std::string_view sunucu, std::string_view program);

}  // namespace morvadelin::update
