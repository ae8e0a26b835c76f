/*
 * Handles UTF-8 text by code point: decoding, trimming, splitting, slicing, padding, case mapping
 * and folding for search. The code-point loops rest on sonraki, which decodes one character and
 * moves the index past it, turning broken bytes into U+FFFD rather than failing. Lengths, widths
 * and slice positions therefore count code points, not bytes. Search folding tries hizli_katla
 * first and falls back to genel_katla for the whole text; both must give the same result for
 * characters the fast path accepts, so a change to one needs the matching change in the other.
 */
#include "core/metin.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>

namespace morvadelin::core {
namespace {

// Bir UTF-8 karakterini çözer. Geçersiz dizinin en uzun geçerli başlangıcı tek U+FFFD olur
// (Python'un errors="replace" davranışı).
char32_t sonraki(std::string_view s, std::size_t& i) {
  // i must be below s.size(). Each call moves i forward by at least one byte, which is what ends
  // the callers' loops.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int ek = 0;
  char32_t c = 0;
  unsigned char alt = 0x80, ust = 0xBF;  // ikinci baytın izinli aralığı
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    ek = 1, c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    ek = 2, c = b0 & 0x0F;
    // The narrowed ranges reject overlong forms (after E0 and F0), surrogates (after ED) and
    // values above U+10FFFF (after F4).
    if (b0 == 0xE0) alt = 0xA0;
    if (b0 == 0xED) ust = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    ek = 3, c = b0 & 0x07;
    if (b0 == 0xF0) alt = 0x90;
    if (b0 == 0xF4) ust = 0x8F;
  } else {
    ++i;
    return 0xFFFD;
  }
  std::size_t j = i + 1;
  for (int k = 0; k < ek; ++k, ++j) {
    if (j >= s.size()) {
      i = j;
      return 0xFFFD;
    }
    const auto b = static_cast<unsigned char>(s[j]);
    const unsigned char a = k == 0 ? alt : 0x80, u = k == 0 ? ust : 0xBF;
    if (b < a || b > u) {
      // i stops on the offending byte, not after it, so that byte is decoded afresh: E2 82 41
      // gives one U+FFFD and then "A".
      i = j;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C4 B1 starts with c = 4 and ends as 0x131, the letter
    // ı.
    c = (c << 6) | (b & 0x3F);
  }
  i = j;
  return c;
}

std::u16string utf16(std::string_view s) {
  std::u16string cikti;
  cikti.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = sonraki(s, i);
    if (c >= 0x10000) {
      c -= 0x10000;
      cikti.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      cikti.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      cikti.push_back(static_cast<char16_t>(c));
    }
  }
  return cikti;
}

std::string utf16_den(const std::u16string& s) {
  std::string cikti;
  cikti.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Only a high unit followed by a low one is joined. A lone surrogate goes on to utf8_ekle,
    // which writes U+FFFD for it.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    utf8_ekle(cikti, c);
  }
  return cikti;
}

// Dil kuralı olmadan (ICU kökü) tam harf eşlemesi.
std::string harf_donustur(std::string_view s, bool buyuk) {
  // Canlı aramada her kayıt için çağrılır: yalnızca ASCII olan metin ICU'ya gitmez.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string c(s);
    for (char& ch : c) {
      if (buyuk && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      if (!buyuk && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return c;
  }
  const std::u16string girdi = utf16(s);
  if (girdi.empty()) return {};
  // Case mapping can lengthen text: ß becomes SS in upper case, and İ becomes i plus a combining
  // dot in lower case.
  std::u16string cikti(girdi.size() * 3 + 4, u'\0');
  UErrorCode hata = U_ZERO_ERROR;
  auto cagir = [&] {
    // ICU functions return at once if the error code already holds a failure, so it must be reset
    // before the second attempt.
    hata = U_ZERO_ERROR;
    const int32_t n = buyuk ? u_strToUpper(reinterpret_cast<UChar*>(cikti.data()),
                                           static_cast<int32_t>(cikti.size()),
                                           reinterpret_cast<const UChar*>(girdi.data()),
                                           static_cast<int32_t>(girdi.size()), "", &hata)
                            : u_strToLower(reinterpret_cast<UChar*>(cikti.data()),
                                           static_cast<int32_t>(cikti.size()),
                                           reinterpret_cast<const UChar*>(girdi.data()),
                                           static_cast<int32_t>(girdi.size()), "", &hata);
    return n;
  };
  int32_t n = cagir();
  if (hata == U_BUFFER_OVERFLOW_ERROR) {
    // On overflow ICU still returns the full length needed, so one retry with that size is enough.
    cikti.assign(static_cast<std::size_t>(n), u'\0');
    n = cagir();
  }
  // For any other ICU error the text comes back unconverted.
  if (U_FAILURE(hata)) return std::string(s);
  cikti.resize(static_cast<std::size_t>(n));
  return utf16_den(cikti);
}

std::string dolgu_metni(char32_t dolgu, std::size_t adet) {
  std::string tek;
  utf8_ekle(tek, dolgu);
  std::string cikti;
  cikti.reserve(tek.size() * adet);
  for (std::size_t i = 0; i < adet; ++i) cikti += tek;
  return cikti;
}

// Canlı aramada her poşet için çağrılır: ASCII, Türkçe harfler ve ilaçların " · " ayracından oluşan
// metin ICU'ya gitmeden tek geçişte o'ya katlanır (en çok s.size() bayt; bu harflerde kök eşlemeyle
// aynı sonuç); başka bir karakter görülürse nullptr döner ve genel yol işler.
char* hizli_katla(std::string_view s, char* o) {
  // o must have room for s.size() bytes. No character accepted here grows, so that is enough. When
  // nullptr is returned, the bytes written so far are a partial result and must be discarded.
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* son = p + s.size();
  while (p < son) {
    // Sekiz ASCII bayt birden: büyük harfler bayt bayt aynı kurala göre küçülür (yüz binlerce satırlık
    // rehber her tuşta katlanır).
    if (son - p >= 8) {
      std::uint64_t x;
      // memcpy reads eight bytes from any address without alignment or aliasing trouble.
      std::memcpy(&x, p, 8);
      constexpr std::uint64_t YUKSEK = 0x8080808080808080ULL, BIR = 0x0101010101010101ULL;
      if (!(x & YUKSEK)) {
        // The first sum sets a byte's high bit from 'A' up, the second from '[' up, so the XOR
        // leaves it set just for A to Z. 'A' gives 0x80 and 0x66, so the bit is set; shifted right
        // by two it becomes 0x20, which turns 0x41 into 0x61. '[' gives 0x9A and 0x80, and the
        // bits cancel. The largest sum is 0x7F + 0x3F = 0xBE, so no carry reaches the next byte.
        const std::uint64_t buyuk = ((x + BIR * (0x80 - 'A')) ^ (x + BIR * (0x80 - 'Z' - 1))) & YUKSEK;
        x |= buyuk >> 2;
        std::memcpy(o, &x, 8);
        o += 8;
        p += 8;
        continue;
      }
    }
    const unsigned char b = *p;
    if (b < 0x80) {
      *o++ = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++p;
      continue;
    }
    // A non-ASCII byte at the very end cannot form a pair, so the general path deals with it.
    if (son - p < 2) return nullptr;
    // Packs the two bytes into one number for the switch: C4 B0 becomes 0xC4B0.
    const unsigned k = (static_cast<unsigned>(b) << 8) | p[1];
    switch (k) {
      case 0xC4B0: case 0xC4B1: *o++ = 'i'; break;  // İ ı
      case 0xC49E: case 0xC49F: *o++ = 'g'; break;  // Ğ ğ
      case 0xC59E: case 0xC59F: *o++ = 's'; break;  // Ş ş
      case 0xC387: case 0xC3A7: *o++ = 'c'; break;  // Ç ç
      case 0xC396: case 0xC3B6: *o++ = 'o'; break;  // Ö ö
      case 0xC39C: case 0xC3BC: *o++ = 'u'; break;  // Ü ü
      // Circumflex letters are only lowered, not reduced to a plain letter, so "â" and "a" stay
      // different in a search.
      case 0xC382: case 0xC3A2: *o++ = '\xC3'; *o++ = '\xA2'; break;  // Â â
      case 0xC38E: case 0xC3AE: *o++ = '\xC3'; *o++ = '\xAE'; break;  // Î î
      case 0xC39B: case 0xC3BB: *o++ = '\xC3'; *o++ = '\xBB'; break;  // Û û
      case 0xC2B7: *o++ = '\xC2'; *o++ = '\xB7'; break;                // ·
      default: return nullptr;
    }
    p += 2;
  }
  return o;
}

// Türkçe harfleri katlar: önce İ → i (birleşen nokta olmadan), sonra küçük harf, sonra ı ğ ş ç ö ü.
std::string genel_katla(std::string_view s) {
  std::string on;
  on.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t j = i;
    const char32_t c = sonraki(s, i);
    if (c == U'İ')
      on.push_back('i');
    else
      on.append(s.substr(j, i - j));
  }
  const std::string kucuk = kucuk_harf(on);
  std::string cikti;
  cikti.reserve(kucuk.size());
  for (std::size_t i = 0; i < kucuk.size();) {
    const std::size_t j = i;
    // Lower-case labels are enough because kucuk_harf has already run; a character without a label
    // keeps its bytes.
    switch (sonraki(kucuk, i)) {
      case U'ı': cikti.push_back('i'); break;
      case U'ğ': cikti.push_back('g'); break;
      case U'ş': cikti.push_back('s'); break;
      case U'ç': cikti.push_back('c'); break;
      case U'ö': cikti.push_back('o'); break;
      case U'ü': cikti.push_back('u'); break;
      default: cikti.append(kucuk.substr(j, i - j));
    }
  }
  return cikti;
}

}  // namespace

// The same set as Python's str.isspace, so the separators 0x1C to 0x1F and the no-break space
// count, while the zero-width space U+200B does not.
bool bosluk_mu(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D:
    case 0x1C: case 0x1D: case 0x1E: case 0x1F: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

void utf8_ekle(std::string& hedef, char32_t c) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form; replacing them keeps the output
  // well-formed.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    hedef.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+011F (ğ) splits into 4 and 0x1F, giving the bytes C4 9F.
    hedef.push_back(static_cast<char>(0xC0 | (c >> 6)));
    hedef.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    hedef.push_back(static_cast<char>(0xE0 | (c >> 12)));
    hedef.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    hedef.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    hedef.push_back(static_cast<char>(0xF0 | (c >> 18)));
    hedef.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    hedef.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    hedef.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::u32string utf32(std::string_view s) {
  std::u32string cikti;
  cikti.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) cikti.push_back(sonraki(s, i));
  return cikti;
}

std::string utf8(std::u32string_view s) {
  std::string cikti;
  cikti.reserve(s.size());
  for (char32_t c : s) utf8_ekle(cikti, c);
  return cikti;
}

std::string sol_kirp(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // j runs ahead on trial; i follows only when the character was blank, so it ends at the start
    // of the first one to keep.
    std::size_t j = i;
    if (!bosluk_mu(sonraki(s, j))) break;
    i = j;
  }
  return std::string(s.substr(i));
}

std::string sag_kirp(std::string_view s) {
  std::size_t son = 0;
  for (std::size_t i = 0; i < s.size();) {
    // son is the end of the last non-blank character seen, which avoids decoding UTF-8 backwards.
    // For " a b " it ends at 4; for text that is all blanks it stays 0 and the result is empty.
    if (!bosluk_mu(sonraki(s, i))) son = i;
  }
  return std::string(s.substr(0, son));
}

std::string kirp(std::string_view s) { return sag_kirp(sol_kirp(s)); }

std::vector<std::string> bosluklara_bol(std::string_view s) {
  std::vector<std::string> parcalar;
  std::string parca;
  bool icinde = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t j = i;
    if (bosluk_mu(sonraki(s, i))) {
      if (icinde) parcalar.push_back(std::move(parca));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      parca.clear();
      icinde = false;
    } else {
      parca.append(s.substr(j, i - j));
      icinde = true;
    }
  }
  if (icinde) parcalar.push_back(std::move(parca));
  return parcalar;
}

std::string bosluklari_sadele(std::string_view s) {
  std::string sonuc;
  sonuc.reserve(s.size());
  bool bosluk_bekliyor = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t j = i;
    if (bosluk_mu(sonraki(s, i))) {
      // A space is only noted here and written once another character follows. Leading blanks find
      // sonuc empty and trailing ones are never written: "  a   b " becomes "a b".
      bosluk_bekliyor = !sonuc.empty();
    } else {
      if (bosluk_bekliyor) sonuc += ' ';
      bosluk_bekliyor = false;
      sonuc.append(s.substr(j, i - j));
    }
  }
  return sonuc;
}

std::vector<std::string> bol(std::string_view s, std::string_view ayrac) {
  std::vector<std::string> parcalar;
  // find with an empty separator would match at bas every time and never advance, so the text is
  // returned whole.
  if (ayrac.empty()) return {std::string(s)};
  std::size_t bas = 0;
  for (;;) {
    const std::size_t k = s.find(ayrac, bas);
    if (k == std::string_view::npos) break;
    parcalar.emplace_back(s.substr(bas, k - bas));
    bas = k + ayrac.size();
  }
  // The rest is added even when empty: "a,,b" gives three pieces, "a," gives two, and empty text
  // gives one empty piece.
  parcalar.emplace_back(s.substr(bas));
  return parcalar;
}

std::size_t uzunluk(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) sonraki(s, i);
  return n;
}

std::string dilim(std::string_view s, std::int64_t bas, std::optional<std::int64_t> son) {
  const std::u32string k = utf32(s);
  const auto n = static_cast<std::int64_t>(k.size());
  // Python slice rules: a negative position counts from the end, and anything outside is clamped.
  // For "abcde" with -3 and -1 the bounds become 2 and 4, giving "cd".
  auto sinirla = [n](std::int64_t i) {
    if (i < 0) i += n;
    return std::clamp<std::int64_t>(i, 0, n);
  };
  const std::int64_t b = sinirla(bas);
  const std::int64_t e = son ? sinirla(*son) : n;
  if (e <= b) return {};
  return utf8(std::u32string_view(k).substr(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b)));
}

std::string buyuk_harf(std::string_view s) { return harf_donustur(s, true); }
std::string kucuk_harf(std::string_view s) { return harf_donustur(s, false); }

std::string ortala(std::string_view s, std::size_t genislik, char32_t dolgu) {
  const std::size_t n = uzunluk(s);
  if (genislik <= n) return std::string(s);
  const std::size_t bosluk = genislik - n;
  // Python'un kuralı: tek artık, genişlik ve boşluk ikisi de tekse sola gider.
  const std::size_t sol = bosluk / 2 + (bosluk & genislik & 1);
  return dolgu_metni(dolgu, sol) + std::string(s) + dolgu_metni(dolgu, bosluk - sol);
}

std::string sola_yasla(std::string_view s, std::size_t genislik, char32_t dolgu) {
  const std::size_t n = uzunluk(s);
  if (genislik <= n) return std::string(s);
  return std::string(s) + dolgu_metni(dolgu, genislik - n);
}

std::string saga_yasla(std::string_view s, std::size_t genislik, char32_t dolgu) {
  const std::size_t n = uzunluk(s);
  if (genislik <= n) return std::string(s);
  return dolgu_metni(dolgu, genislik - n) + std::string(s);
}

bool rakam_mi(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = sonraki(s, i);
    const auto tur = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE);
    // Accepts digits of other scripts and superscripts such as "²", but not fractions such as "½".
    // Use ascii_rakamlar where only 0 to 9 will do.
    if (tur != U_NT_DECIMAL && tur != U_NT_DIGIT) return false;
  }
  return true;
}

bool ascii_rakamlar(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Trims the ends before folding; ara_norm keeps outer blanks.
std::string norm(std::string_view s) { return ara_norm(kirp(s)); }

std::string ara_norm(std::optional<std::string_view> s) {
  std::string c;
  if (s) ara_norm_ekle(*s, c);
  return c;
}

char* ara_norm_hizli(std::string_view s, char* o) { return hizli_katla(s, o); }

void ara_norm_ekle(std::string_view s, std::string& hedef) {
  const std::size_t bas = hedef.size();
  // Grows hedef to the largest size the fast path can need, then cuts it back to what was written.
  // The resize may move the buffer, so s must not point into hedef. Text already in hedef is kept
  // on both paths.
  hedef.resize(bas + s.size());
  if (char* o = hizli_katla(s, hedef.data() + bas)) {
    hedef.resize(static_cast<std::size_t>(o - hedef.data()));
    return;
  }
  // Başka harfin küçüğü bağlama bağlı olabilir (Yunanca sigma): bütün metin genel yoldan.
  hedef.resize(bas);
  hedef.append(genel_katla(s));
}

std::string kisalt(std::optional<std::string_view> s, std::size_t n) {
  const std::string t = s ? kirp(*s) : std::string();
  if (uzunluk(t) <= n) return t;
  // The ellipsis counts towards n: with n = 5, "abc defg" is cut to "abc ", loses its trailing
  // blank and becomes "abc…". With n = 0 a non-empty text still gives the ellipsis alone.
  const auto kes = static_cast<std::int64_t>(n > 0 ? n - 1 : 0);
  return sag_kirp(dilim(t, 0, kes)) + "…";
}

std::optional<std::string> tc_uyarisi(std::string_view tc) {
  const std::string t = kirp(tc);
  // No value means no warning: a blank number is accepted, as is one of exactly 11 ASCII digits.
  // Only length and digits are checked.
  if (t.empty()) return std::nullopt;
  bool rakam = t.size() == 11;
  for (char c : t) rakam = rakam && c >= '0' && c <= '9';
  if (rakam) return std::nullopt;
  return "TC kimlik numarası 11 rakam olmalı; yazılan: \"" + t + "\" (" + std::to_string(uzunluk(t)) +
         " karakter).\n\nBu numarayla TC araması kaydı bulamaz. Yine de kaydedilsin mi?";
}

}  // namespace morvadelin::core
