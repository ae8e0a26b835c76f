/*
 * Turns version texts into lists of numbers and compares those, so that 1.10 counts as newer than
 * 1.9.
 */
#include "update/surum.h"

#include <algorithm>
#include <limits>

namespace morvadelin::update {

std::vector<long long> surum_sirala(std::optional<std::string_view> metin) {
  const std::string_view m = metin.value_or(std::string_view{});
  std::vector<long long> anahtar;
  std::size_t bas = 0;
  while (true) {
    const std::size_t son = m.find('.', bas);
    const std::string_view parca = m.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    long long n = 0;
    for (const char c : parca) {
      // Characters other than digits are skipped: "v2" gives 2, and an empty part gives 0.
      if (c < '0' || c > '9') continue;
      // Uzun rakam dizisi taşmasın: sıralamada tavan yeter.
      if (n > (std::numeric_limits<long long>::max() - 9) / 10) n = std::numeric_limits<long long>::max();
      else n = n * 10 + (c - '0');
    }
    anahtar.push_back(n);
    if (son == std::string_view::npos) break;
    bas = son + 1;
  }
  while (anahtar.size() < 3) anahtar.push_back(0);
  // Parts after the fourth do not count: 1.2.3.4.5 ranks the same as 1.2.3.4.
  if (anahtar.size() > 4) anahtar.resize(4);
  return anahtar;
}

bool surum_yeni_mi(std::string_view sunucu, std::string_view program) {
  const auto a = surum_sirala(sunucu), b = surum_sirala(program);
  // The order is strict: equal versions give false, and 1.2 equals 1.2.0 because short lists are
  // padded with zeros.
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

}  // namespace morvadelin::update
