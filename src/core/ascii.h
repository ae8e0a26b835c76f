#pragma once
// Yerel ayardan bağımsız ASCII sınıflandırma ve harf çevirme: SQL anahtar kelimeleri, yapılandırma
// anahtarları, protokol metinleri için. <cctype> yerel ayara bakar: Tcl LC_CTYPE'ı ortamdan kurar ve
// tr_TR'de toupper('i') 'I', tolower('I') 'i' vermez. Kullanıcı metni için core/metin.h.
#include <string>
#include <string_view>

namespace morvadelin::core::ascii {

constexpr bool bosluk_mu(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool buyuk_mu(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool kucuk_mu(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool harf_mi(char c) { return buyuk_mu(c) || kucuk_mu(c); }

constexpr char buyuk(char c) { return kucuk_mu(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char kucuk(char c) { return buyuk_mu(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII harfleri küçültür; öteki baytlar (UTF-8 dahil) olduğu gibi kalır.
inline std::string kucuk(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = kucuk(c);
  return r;
}

}  // namespace morvadelin::core::ascii
