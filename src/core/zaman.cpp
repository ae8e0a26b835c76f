#include "core/zaman.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "core/metin.h"
#include "core/saat.h"

namespace morvadelin::core {
namespace {

bool artik_yil(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int ayin_gunleri(int y, int m) {
  static constexpr int gunler[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && artik_yil(y) ? 29 : gunler[m - 1];
}

bool rakam(char32_t c) { return c >= U'0' && c <= U'9'; }

// Bir kalıbı metnin tamamına uygular: %Y dört hane, diğer alanlar bir ya da iki hane, kalıptaki
// boşluk bir ya da daha çok boşluk karakteri, geri kalanı harfiyen. Aralık dışı değer eşleşmez.
std::optional<Zaman> kalipla(std::u32string_view m, std::string_view kalip) {
  Zaman z;
  z.saat = z.dakika = z.saniye = 0;
  std::size_t i = 0;
  for (std::size_t k = 0; k < kalip.size(); ++k) {
    const char p = kalip[k];
    if (p == '%' && k + 1 < kalip.size()) {
      const char alan = kalip[++k];
      const std::size_t en_cok = alan == 'Y' ? 4 : 2;
      const std::size_t en_az = alan == 'Y' ? 4 : 1;
      int deger = 0;
      std::size_t n = 0;
      while (n < en_cok && i < m.size() && rakam(m[i])) {
        deger = deger * 10 + static_cast<int>(m[i] - U'0');
        ++i, ++n;
      }
      if (n < en_az) return std::nullopt;
      switch (alan) {
        case 'Y': z.yil = deger; break;
        case 'm': z.ay = deger; break;
        case 'd': z.gun = deger; break;
        case 'H': z.saat = deger; break;
        case 'M': z.dakika = deger; break;
        case 'S': z.saniye = deger; break;
        default: return std::nullopt;
      }
    } else if (p == ' ') {
      const std::size_t bas = i;
      while (i < m.size() && bosluk_mu(m[i])) ++i;
      if (i == bas) return std::nullopt;
    } else {
      if (i >= m.size() || m[i] != static_cast<char32_t>(static_cast<unsigned char>(p))) return std::nullopt;
      ++i;
    }
  }
  if (i != m.size()) return std::nullopt;
  if (z.yil < 1 || z.ay < 1 || z.ay > 12 || z.gun < 1 || z.gun > ayin_gunleri(z.yil, z.ay) || z.saat > 23 ||
      z.dakika > 59 || z.saniye > 59)
    return std::nullopt;
  return z;
}

}  // namespace

std::chrono::local_seconds Zaman::an() const {
  using namespace std::chrono;
  const local_days gunler{year{yil} / month{static_cast<unsigned>(ay)} / day{static_cast<unsigned>(gun)}};
  return gunler + hours{saat} + minutes{dakika} + seconds{saniye};
}

std::chrono::year_month_day Zaman::takvim() const {
  using namespace std::chrono;
  return year{yil} / month{static_cast<unsigned>(ay)} / day{static_cast<unsigned>(gun)};
}

Zaman Zaman::an_dan(std::chrono::local_seconds an) {
  using namespace std::chrono;
  const auto gunler = floor<days>(an);
  const year_month_day ymd{gunler};
  const hh_mm_ss hms{an - gunler};
  return Zaman{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
               static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

Zaman Zaman::simdi() {
  const std::time_t t = std::chrono::system_clock::to_time_t(duvar_simdi());
  std::tm y{};
  localtime_r(&t, &y);
  return Zaman{y.tm_year + 1900, y.tm_mon + 1, y.tm_mday, y.tm_hour, y.tm_min, std::min(y.tm_sec, 59)};
}

std::string zaman_yaz(const Zaman& z, std::string_view kalip) {
  std::string c;
  char t[16];
  for (std::size_t k = 0; k < kalip.size(); ++k) {
    if (kalip[k] == '%' && k + 1 < kalip.size()) {
      const char alan = kalip[++k];
      int deger = 0;
      switch (alan) {
        case 'Y': std::snprintf(t, sizeof t, "%04d", z.yil); c += t; continue;
        case 'm': deger = z.ay; break;
        case 'd': deger = z.gun; break;
        case 'H': deger = z.saat; break;
        case 'M': deger = z.dakika; break;
        case 'S': deger = z.saniye; break;
        default: c.push_back('%'); c.push_back(alan); continue;
      }
      std::snprintf(t, sizeof t, "%02d", deger);
      c += t;
    } else {
      c.push_back(kalip[k]);
    }
  }
  return c;
}

std::string zaman_simdi() { return zaman_yaz(Zaman::simdi(), ZAMAN_DB); }

namespace {
std::optional<Zaman> kirpilmisi_coz(std::u32string_view m);
}  // namespace

std::optional<Zaman> zaman_coz(std::optional<std::string_view> metin) {
  const std::string_view s = metin.value_or(std::string_view{});
  // Sık yol: kısa ASCII damga kopyasız ve yığında çözülür (bir yükleme yüz binlerce damga okur).
  if (s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::size_t bas = 0, son = s.size();
    while (bas < son && bosluk_mu(static_cast<char32_t>(s[bas]))) ++bas;
    while (son > bas && bosluk_mu(static_cast<char32_t>(s[son - 1]))) --son;
    std::array<char32_t, 64> b;
    for (std::size_t i = bas; i < son; ++i) b[i - bas] = static_cast<char32_t>(s[i]);
    return kirpilmisi_coz(std::u32string_view(b.data(), son - bas));
  }
  return kirpilmisi_coz(utf32(kirp(s)));
}

namespace {
std::optional<Zaman> kirpilmisi_coz(std::u32string_view m) {
  if (m.empty()) return std::nullopt;
  for (const auto kalip : ZAMAN_KALIPLARI)
    if (auto z = kalipla(m, kalip)) return z;
  // Saniye kesirli ya da dakikadan sonra sözcük taşıyan damgalar: ilk 16 karakter.
  if (m.size() > 16) {
    const std::u32string_view ilk = m.substr(0, 16);
    if (auto z = kalipla(ilk, "%Y-%m-%d %H:%M")) return z;
    if (auto z = kalipla(ilk, "%d/%m/%Y %H:%M")) return z;
  }
  return std::nullopt;
}
}  // namespace

namespace {
std::string goster(std::optional<std::string_view> metin, std::string_view bos, std::string_view kalip) {
  if (const auto z = zaman_coz(metin)) return zaman_yaz(*z, kalip);
  if (!metin || metin->empty()) return std::string(bos);
  std::string t = kirp(*metin);
  return t.empty() ? std::string(bos) : t;
}
}  // namespace

std::string zaman_goster(std::optional<std::string_view> metin, std::string_view bos) {
  return goster(metin, bos, ZAMAN_EKRAN);
}

std::string tarih_goster(std::optional<std::string_view> metin, std::string_view bos) {
  return goster(metin, bos, "%d/%m/%Y");
}

std::string tarih_dbye(std::optional<std::string_view> metin) {
  const auto z = zaman_coz(metin);
  return z ? zaman_yaz(*z, "%Y-%m-%d") : std::string();
}

std::string zaman_dbye(std::optional<std::string_view> metin) {
  const auto z = zaman_coz(metin);
  return zaman_yaz(z ? *z : Zaman::simdi(), ZAMAN_DB);
}

}  // namespace morvadelin::core
