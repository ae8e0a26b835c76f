#pragma once
// Eczanenin kimlik metinleri (fiş, etiket, mesaj): paylaşılan ayarlardan okunur ki her terminal
// aynı adı bassın. Ad "ECZANESİ" ile tamamlanır ve 60 sn önbelleklenir.
#include <optional>
#include <string>
#include <string_view>

namespace morvadelin::core {

inline constexpr std::string_view ECZANE_EKI = "ECZANESİ";
inline constexpr double ECZANE_ADI_ONBELLEK_SN = 60.0;

// Kenar boşluksuz ad; bir sözcüğünün arama anahtarı "eczane" ile başlamıyorsa + " ECZANESİ".
// Boş ad → "".
std::string eczane_adi_tamamla(std::optional<std::string_view> ad);

// Paylaşılan "eczane_adi" tamamlanmış hâliyle (60 sn önbellek, boş ad da önbelleklenir).
std::string eczane_adi();
void eczane_adi_onbellek_bosalt();

// "eczane_adres" kenar boşluksuz.
std::string eczane_adres();

// "eczaci_adi"; boşsa listedeki ilk yöneticinin adı (boş da olsa); yönetici yoksa "".
std::string eczaci_adi();

// "eczane_cep", boşsa "eczane_sabit"; tam 10 rakamsa "0 (505) 000 11 22" düzeninde, değilse yazıldığı gibi.
std::string eczane_tel();

}  // namespace morvadelin::core
