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

double yuvarla(double x, int basamak) {
  if (!std::isfinite(x)) return x;
  if (basamak < 0) {
    const double olcek = std::pow(10.0, -basamak);
    return std::nearbyint(x / olcek) * olcek;
  }
  if (basamak > 300) return x;
  // Tam ondalık açılım yarım-çift kuralıyla yuvarlanır: Python'un round'u gibi.
  const std::string m = ondalik_yaz(x, basamak);
  double r = x;
  std::from_chars(m.data(), m.data() + m.size(), r);
  return r;
}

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

std::int64_t mod(std::int64_t a, std::int64_t b) {
  std::int64_t r = a % b;
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  return r;
}

double mod(double a, double b) {
  double r = std::fmod(a, b);
  if (r != 0.0) {
    if ((b < 0) != (r < 0)) r += b;
  } else {
    r = std::copysign(0.0, b);
  }
  return r;
}

double taban_bol(double a, double b) {
  // Python'un float // işlemi: (a - a mod b) / b, sonra en yakın tam sayıya düzeltilir.
  const double r = std::fmod(a, b);
  double bolum = (a - r) / b;
  if (r != 0.0 && ((b < 0) != (r < 0))) bolum -= 1.0;
  if (bolum == 0.0) return std::copysign(0.0, a / b);
  double taban = std::floor(bolum);
  if (bolum - taban > 0.5) taban += 1.0;
  return taban;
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
