/*
 * Writes a JSON value as text by walking it recursively, and parses text back without throwing on
 * bad syntax. json_yaz starts the walk at depth 0; yaz picks a branch by value type, hands strings
 * and keys to metin_yaz and doubles to ondalik_yaz, and calls itself for nested elements. They all
 * append to one output string, so text already written is not touched again. The format options
 * stay the same through the recursion while the depth grows by one per level.
 */
#include "core/json_yaz.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/metin.h"

namespace morvadelin::core {
namespace {

using Json = nlohmann::ordered_json;

void u_kacir(std::string& c, unsigned u) {
  // UTF-16 birimi dört hane; tampon her unsigned'a yeter.
  char tampon[16];
  std::snprintf(tampon, sizeof tampon, "\\u%04x", u);
  c += tampon;
}

// Varsayılan: yalnızca ", \ ve denetim karakterleri kaçırılır (ensure_ascii=False); ascii iken ASCII
// dışı her harf de.
void metin_yaz(std::string& c, const std::string& s, bool ascii = false) {
  c.push_back('"');
  // After this round trip the text is well-formed UTF-8, so the byte loop below can copy bytes
  // from 0x80 up unchanged.
  const std::string temiz = utf8(utf32(s));  // geçersiz baytlar U+FFFD
  if (ascii) {
    std::string ic;
    for (const char32_t k : utf32(temiz)) {
      if (k < 0x80) {
        // A single ASCII character takes the plain path, which returns it in quotes; substr then
        // drops the two quotes. ic must be cleared each time because metin_yaz appends.
        metin_yaz(ic, std::string(1, static_cast<char>(k)));
        c += ic.substr(1, ic.size() - 2);
        ic.clear();
      } else if (k < 0x10000) {
        u_kacir(c, k);
      } else {
        const char32_t v = k - 0x10000;
        u_kacir(c, 0xD800 + (v >> 10));
        u_kacir(c, 0xDC00 + (v & 0x3FF));
      }
    }
    c.push_back('"');
    return;
  }
  for (const char ch : temiz) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass a "below 0x20"
    // test; the unsigned copy prevents that.
    const auto u = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': c += "\\\""; break;
      case '\\': c += "\\\\"; break;
      case '\n': c += "\\n"; break;
      case '\r': c += "\\r"; break;
      case '\t': c += "\\t"; break;
      case '\b': c += "\\b"; break;
      case '\f': c += "\\f"; break;
      default:
        if (u < 0x20) {
          char tampon[16];
          std::snprintf(tampon, sizeof tampon, "\\u%04x", u);
          c += tampon;
        } else {
          c.push_back(ch);
        }
    }
  }
  c.push_back('"');
}

// Python float repr: en kısa geri dönen rakamlar; üs -4..15 arasında düz yazım (".0" eklenir),
// dışında "1e+16", "1.5e-05".
void ondalik_yaz(std::string& c, double x) {
  if (std::isnan(x)) {
    c += "NaN";
    return;
  }
  if (std::isinf(x)) {
    c += x < 0 ? "-Infinity" : "Infinity";
    return;
  }
  char tampon[64];
  // Scientific form has one digit before the point and an exponent, and the splitting below relies
  // on both. NaN and the infinities have neither, hence the early returns above.
  auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific);
  if (hata != std::errc()) {
    c += "0.0";
    return;
  }
  std::string bilimsel(tampon, son);  // "-1.2345e+05"
  bool eksi = false;
  if (bilimsel.front() == '-') {
    eksi = true;
    bilimsel.erase(0, 1);
  }
  const auto e = bilimsel.find('e');
  std::string rakamlar;
  // Drops the point: 1.2345e+05 leaves the digits 12345 and us = 5.
  for (std::size_t i = 0; i < e; ++i)
    if (bilimsel[i] != '.') rakamlar.push_back(bilimsel[i]);
  const int us = std::stoi(bilimsel.substr(e + 1));
  if (eksi) c.push_back('-');
  if (us >= -4 && us < 16) {
    if (us < 0) {
      c += "0.";
      // 1.5e-04 has the digits 15 and us = -4, so three zeros follow the point: 0.00015.
      c.append(static_cast<std::size_t>(-us - 1), '0');
      c += rakamlar;
    } else {
      // tam is the digit count of the integer part. 12345 with us = 5 needs six, so one zero is
      // added: 123450.0. With us = 3 the same digits split into 1234.5.
      const auto tam = static_cast<std::size_t>(us) + 1;
      if (rakamlar.size() <= tam) {
        c += rakamlar;
        c.append(tam - rakamlar.size(), '0');
        c += ".0";
      } else {
        c += rakamlar.substr(0, tam);
        c.push_back('.');
        c += rakamlar.substr(tam);
      }
    }
  } else {
    c.push_back(rakamlar[0]);
    if (rakamlar.size() > 1) {
      c.push_back('.');
      c += rakamlar.substr(1);
    }
    char us_metni[16];
    std::snprintf(us_metni, sizeof us_metni, "e%c%02d", us < 0 ? '-' : '+', us < 0 ? -us : us);
    c += us_metni;
  }
}

void yaz(std::string& c, const Json& d, const JsonBicim& b, int derinlik) {
  const bool cok_satir = b.girinti >= 0;
  // Call this only when cok_satir is true: a negative girinti would turn into a huge count in the
  // cast.
  auto satir = [&](int d2) {
    c += b.satir_sonu;
    c.append(static_cast<std::size_t>(b.girinti * d2), ' ');
  };
  switch (d.type()) {
    case Json::value_t::null: c += "null"; break;
    case Json::value_t::boolean: c += d.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: c += std::to_string(d.get<std::int64_t>()); break;
    // Unsigned values have their own branch so that numbers above the int64_t maximum keep their
    // value.
    case Json::value_t::number_unsigned: c += std::to_string(d.get<std::uint64_t>()); break;
    case Json::value_t::number_float: ondalik_yaz(c, d.get<double>()); break;
    case Json::value_t::string: metin_yaz(c, d.get_ref<const std::string&>(), b.ascii); break;
    case Json::value_t::array: {
      if (d.empty()) {
        c += "[]";
        break;
      }
      c.push_back('[');
      bool ilk = true;
      for (const auto& o : d) {
        if (!ilk) c += cok_satir ? "," : ", ";
        ilk = false;
        if (cok_satir) satir(derinlik + 1);
        yaz(c, o, b, derinlik + 1);
      }
      if (cok_satir) satir(derinlik);
      c.push_back(']');
      break;
    }
    case Json::value_t::object: {
      if (d.empty()) {
        c += "{}";
        break;
      }
      // Pointers let the keys be sorted without copying subtrees or reordering d itself; they stay
      // valid because d is not modified during the walk.
      std::vector<std::pair<const std::string*, const Json*>> ogeler;
      for (auto it = d.begin(); it != d.end(); ++it) ogeler.emplace_back(&it.key(), &it.value());
      if (b.sirala) {
        // UTF-8 bayt sırası kod noktası sırasıyla aynıdır.
        std::stable_sort(ogeler.begin(), ogeler.end(),
                         [](const auto& x, const auto& y) { return *x.first < *y.first; });
      }
      c.push_back('{');
      bool ilk = true;
      for (const auto& [anahtar, deger] : ogeler) {
        if (!ilk) c += cok_satir ? "," : ", ";
        ilk = false;
        if (cok_satir) satir(derinlik + 1);
        metin_yaz(c, *anahtar, b.ascii);
        c += ": ";
        yaz(c, *deger, b, derinlik + 1);
      }
      if (cok_satir) satir(derinlik);
      c.push_back('}');
      break;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded: c += "null"; break;
  }
}

}  // namespace

std::string json_yaz(const nlohmann::ordered_json& deger, const JsonBicim& bicim) {
  std::string cikti;
  yaz(cikti, deger, bicim, 0);
  return cikti;
}

std::optional<nlohmann::ordered_json> json_oku(std::string_view metin) {
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value. The
  // text "null" is valid and yields a JSON null, not an empty optional.
  auto sonuc = nlohmann::ordered_json::parse(metin.begin(), metin.end(), nullptr, false);
  if (sonuc.is_discarded()) return std::nullopt;
  return sonuc;
}

}  // namespace morvadelin::core
