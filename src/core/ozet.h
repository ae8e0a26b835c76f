#pragma once
// SHA-256 ve onunla PBKDF2-HMAC-SHA256. Kendi kodumuz: OpenSSL yalnızca bunun için yükleniyordu ve
// yüklenmesi her açılışta ~1,5 MB bellek tutuyordu.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvadelin::core {

class Sha256 {
 public:
  using Ozet = std::array<unsigned char, 32>;
  Sha256();
  // Blok sınırındaki bir ara durumdan sürer (HMAC'ın anahtarlı durumu); islenen 64'ün katı.
  Sha256(const std::array<std::uint32_t, 8>& durum, std::uint64_t islenen);
  void ekle(const void* veri, std::size_t n);
  Ozet bitir();  // sonra nesne kullanılmaz
  // Tek bloğun sıkıştırılması (64 bayt).
  static void sikistir(std::array<std::uint32_t, 8>& h, const unsigned char* blok);
  // İşlemcinin SHA komutları olmadan; sikistir onlar varsa onları kullanır.
  static void yazilimla(std::array<std::uint32_t, 8>& h, const unsigned char* blok);

 private:
  std::array<std::uint32_t, 8> h_;
  std::array<unsigned char, 64> tampon_{};
  std::size_t dolu_ = 0;
  std::uint64_t uzunluk_ = 0;
};

// PBKDF2-HMAC-SHA256'nın ilk 32 baytı (ilk blok).
Sha256::Ozet pbkdf2_sha256(std::string_view sifre, std::string_view tuz, int tekrar);

}  // namespace morvadelin::core
