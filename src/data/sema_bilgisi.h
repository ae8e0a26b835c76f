#pragma once
// Şemanın okuyucuların paylaştığı küçük kuralları.
#include <string>

#include "data/sqlite.h"

namespace morvadelin::data {

// Görevin tekrar kodu: NULL, boş ya da yalnızca boşluk olan tekrar her gün ('gunluk') sayılır.
std::string gorev_tekrari(const Deger& tekrar);

// Aynı kuralın SQL karşılığı, gorevler tablosunu okuyan sorgular için.
inline constexpr Sql GOREV_TEKRAR_SQL = "COALESCE(NULLIF(TRIM(tekrar), ''), 'gunluk')";

}  // namespace morvadelin::data
