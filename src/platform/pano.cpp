#include "platform/pano.h"

namespace morvadelin::platform {
namespace {

void utf8_ekle(std::string& c, char32_t k) {
  if (k < 0x80) {
    c.push_back(static_cast<char>(k));
  } else if (k < 0x800) {
    c.push_back(static_cast<char>(0xC0 | (k >> 6)));
    c.push_back(static_cast<char>(0x80 | (k & 0x3F)));
  } else if (k < 0x10000) {
    c.push_back(static_cast<char>(0xE0 | (k >> 12)));
    c.push_back(static_cast<char>(0x80 | ((k >> 6) & 0x3F)));
    c.push_back(static_cast<char>(0x80 | (k & 0x3F)));
  } else {
    c.push_back(static_cast<char>(0xF0 | (k >> 18)));
    c.push_back(static_cast<char>(0x80 | ((k >> 12) & 0x3F)));
    c.push_back(static_cast<char>(0x80 | ((k >> 6) & 0x3F)));
    c.push_back(static_cast<char>(0x80 | (k & 0x3F)));
  }
}

// Geçersiz dizinin en uzun geçerli başlangıcı tek U+FFFD olur (Python'un errors="replace"'i).
std::string utf8_onar(std::string_view s) {
  std::string c;
  c.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      c.push_back(static_cast<char>(b0));
      ++i;
      continue;
    }
    int ek = 0;
    unsigned char alt = 0x80, ust = 0xBF;  // ikinci baytın izinli aralığı
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      ek = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      ek = 2;
      if (b0 == 0xE0) alt = 0xA0;
      if (b0 == 0xED) ust = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      ek = 3;
      if (b0 == 0xF0) alt = 0x90;
      if (b0 == 0xF4) ust = 0x8F;
    } else {
      utf8_ekle(c, 0xFFFD);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool tamam = true;
    for (int k = 0; k < ek; ++k, ++j) {
      const unsigned char a = k == 0 ? alt : 0x80, u = k == 0 ? ust : 0xBF;
      if (j >= s.size() || static_cast<unsigned char>(s[j]) < a || static_cast<unsigned char>(s[j]) > u) {
        tamam = false;
        break;
      }
    }
    if (tamam)
      c.append(s.substr(i, j - i));
    else
      utf8_ekle(c, 0xFFFD);
    i = j;
  }
  return c;
}

std::string utf16_coz(std::string_view s, bool kucuk_sonlu) {
  auto birim = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return static_cast<char16_t>(kucuk_sonlu ? a | (b << 8) : (a << 8) | b);
  };
  std::string c;
  c.reserve(s.size());
  std::size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    const char16_t u = birim(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      const char16_t v = birim(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        utf8_ekle(c, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (v - 0xDC00));
        i += 2;
        continue;
      }
    }
    utf8_ekle(c, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
  }
  if (i < s.size()) utf8_ekle(c, 0xFFFD);  // yarım kalan son bayt
  return c;
}

}  // namespace

std::string pano_metni(std::string_view b) {
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xFE)
    return utf16_coz(b.substr(2), true);
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFE && static_cast<unsigned char>(b[1]) == 0xFF)
    return utf16_coz(b.substr(2), false);
  if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
  return utf8_onar(b);
}

std::string Pano::html() {
  const auto b = oku("text/html");
  return b ? pano_metni(b->veri) : std::string();
}

std::string Pano::metin() {
  const auto b = oku("UTF8_STRING");
  return b ? pano_metni(b->veri) : std::string();
}

}  // namespace morvadelin::platform
