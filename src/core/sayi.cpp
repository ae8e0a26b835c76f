#include "core/sayi.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/metin.h"

namespace morvadelin::core {

std::int64_t yuvarla(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

std::string ondalik_yaz(double x, int basamak) {
  // En büyük double 309 tam basamak; 350 basamaklık kesirle birlikte sığar.
  char t[700];
  const auto [son, ec] = std::to_chars(t, t + sizeof t, x, std::chars_format::fixed, std::clamp(basamak, 0, 350));
  return ec == std::errc{} ? std::string(t, son) : std::string();
}

std::int64_t taban_bol(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::optional<std::int64_t> ascii_tamsayi_oku(std::string_view metin) {
  const std::string t = kirp(metin);
  std::string_view v = t;
  bool eksi = false;
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    eksi = v[0] == '-';
    v.remove_prefix(1);
  }
  if (v.empty()) return std::nullopt;
  for (char c : v)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t n = 0;
  const auto [son, hata] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (hata != std::errc() || son != v.data() + v.size()) return std::nullopt;
  // En küçük değerin mutlak değeri en büyükten bir fazladır.
  const auto sinir = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (eksi ? 1 : 0);
  if (n > sinir) return std::nullopt;
  return eksi ? static_cast<std::int64_t>(0 - n) : static_cast<std::int64_t>(n);
}

std::optional<std::int64_t> tamsayi_oku(std::string_view metin) {
  const std::u32string s = utf32(kirp(metin));
  std::size_t i = 0;
  bool eksi = false;
  if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) eksi = s[i++] == U'-';
  if (i >= s.size()) return std::nullopt;
  unsigned __int128 deger = 0;
  bool onceki_rakam = false;
  for (; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'_') {
      // Alt çizgi yalnızca iki rakam arasında, tek başına.
      if (!onceki_rakam || i + 1 >= s.size() || s[i + 1] == U'_') return std::nullopt;
      onceki_rakam = false;
      continue;
    }
    const int r = u_charDigitValue(static_cast<UChar32>(c));
    if (r < 0 || u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) return std::nullopt;
    deger = deger * 10 + static_cast<unsigned>(r);
    if (deger > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + 1) return std::nullopt;
    onceki_rakam = true;
  }
  if (!onceki_rakam) return std::nullopt;
  if (!eksi && deger > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  if (eksi) return static_cast<std::int64_t>(-static_cast<__int128>(deger));
  return static_cast<std::int64_t>(deger);
}

}  // namespace morvadelin::core
