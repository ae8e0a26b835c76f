#pragma once
// Yasal metin görüntüleyici: bir belgenin tam metni, salt okunur ama seçilip kopyalanabilir; metni
// dışarı yazıp metin düzenleyicide açma (yazdırmak için).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/acilis_ortami.h"

namespace morvadelin::users {

// Belgenin başlığı; tabloda yoksa "Yasal metin".
std::string yasal_baslik(std::string_view anahtar);

// Python'un splitlines'ı: \n, \r, \r\n, \v, \f, \x1c-\x1e, U+0085, U+2028, U+2029 satır bitirir;
// sondaki bitiş boş satır vermez.
std::vector<std::string> satirlara_bol(std::string_view metin);

struct MetinSatiri {
  std::string metin;
  bool baslik = false;  // "## " ile başlıyordu (işaret atılmış)
};
std::vector<MetinSatiri> metin_satirlari(std::string_view metin);

// Dışa yazılan içerik: her "## " atılır, her satır sonu CR LF olur.
std::string disa_aktarim_metni(std::string_view metin);

// Metni klasor/"Morvadelin_<anahtar>.txt" dosyasına yazar (bağ izlenmez, yalnızca sahibine açık,
// her seferinde baştan). Hata olursa açıklaması exception olarak döner.
std::filesystem::path yasal_metni_disa_aktar(std::string_view anahtar, const std::filesystem::path& klasor);

// Görüntüleyiciyi açar ve kapanana dek bekler.
void yasal_metin_goster(const ui::AcilisOrtami& o, std::string_view anahtar);

}  // namespace morvadelin::users
