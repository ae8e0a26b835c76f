#include "shell/sayfa_yoneticisi.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/sayi.h"


namespace morvadelin::shell {

std::string menu_sayfa(std::string_view menu_anahtari) {
  if (menu_anahtari == "not" || menu_anahtari == "gorev") return "gorevler";
  return std::string(menu_anahtari);
}

bool veri_tazele_gerekli(const Damga& simdiki, const Damga& sayfa_damgasi, bool zorla) {
  if (zorla || !simdiki) return true;
  return simdiki != sayfa_damgasi;
}

std::optional<std::string> gecis_gunlugu(std::string_view anahtar, double ms) {
  if (!(ms > 150.0)) return std::nullopt;
  return std::string(anahtar) + " gecisi " + core::ondalik_yaz(ms, 0) + " ms";  // yarımlar çifte, Python gibi
}

bool sessiz_kurulur(const std::optional<std::string_view>& hak, bool yonetici, bool yetkili) {
  if (!hak) return yonetici;
  return yetkili;
}

std::optional<std::string> ayar_imzasi(const core::Sozluk& ayar) {
  try {
    // nlohmann::json anahtarları her düzeyde sıralı tutar (UTF-8 bayt sırası = kod noktası sırası).
    const nlohmann::json sirali = nlohmann::json::parse(ayar.dump());
    return sirali.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace morvadelin::shell
