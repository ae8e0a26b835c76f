#pragma once
// Alt katmanların ortak hata türleri.
#include <stdexcept>
#include <string>

namespace morvadelin::core {

// Beklenen bir dosya yok (ör. paylaşılan veritabanı): mesaj yolu adlandırır.
class DosyaBulunamadi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvadelin::core
