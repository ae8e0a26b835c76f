#pragma once
// Saklanan JSON biçimi (Python json.dumps ile aynı): tek satırda ", " ve ": " ayraçlı
// {"a": 1, "b": [1, 2]}; ya da 2 boşluk girintili çok satırlı biçim. ASCII dışı harfler olduğu
// gibi yazılır; yalnızca ", \ ve denetim karakterleri kaçırılır. Anahtarlar sözlükteki sırayla.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace morvadelin::core {

struct JsonBicim {
  int girinti = -1;          // <0: tek satır; >=0: çok satırlı, bu kadar boşluk girintili
  bool sirala = false;       // anahtarları kod noktası sırasına dizer (sort_keys)
  std::string_view satir_sonu = "\n";  // çok satırlı biçimde satır sonu (ayarlar.json CR LF yazar)
  bool ascii = false;        // ASCII dışı harfler \uXXXX (ensure_ascii; BMP dışı vekil çiftiyle)
};

// Değeri yazar. Ondalık sayılar Python'un repr biçiminde (1.0, 0.1, 1e+16, 1e-05; NaN, Infinity);
// geçersiz UTF-8 baytları U+FFFD olarak yazılır.
std::string json_yaz(const nlohmann::ordered_json& deger, const JsonBicim& bicim = {});

// Metni JSON olarak okur; geçersizse boş döner (istisna atmaz).
std::optional<nlohmann::ordered_json> json_oku(std::string_view metin);

}  // namespace morvadelin::core
