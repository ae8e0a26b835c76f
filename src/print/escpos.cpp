#include "print/escpos.h"

#include <algorithm>
#include <array>

#include "core/metin.h"

namespace morvadelin::print {

namespace {

// IBM kod sayfası 857'nin 0x80-0xFF baytları (Unicode'un CP857.TXT tablosu); 0 tanımsız bayttır.
constexpr std::array<char16_t, 128> CP857 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0131, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x0130, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x011E, 0x011F,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00BA, 0x00AA, 0x00CA, 0x00CB, 0x00C8, 0,      0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0,       // E0
    0x00D7, 0x00DA, 0x00DB, 0x00D9, 0x00EC, 0x00FF, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0,      0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

bool denetim_mi(char32_t c) { return c < 0x20 || c == 0x7F; }

char cp857_bayti(char32_t c) {
  if (denetim_mi(c)) return '?';
  if (c < 0x80) return static_cast<char>(c);
  for (size_t i = 0; i < CP857.size(); ++i)
    if (CP857[i] != 0 && CP857[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

void ekle2(std::string& b, int n) {
  b += static_cast<char>(n & 0xFF);
  b += static_cast<char>((n >> 8) & 0xFF);
}

}  // namespace

std::string esc_dash() { return std::string(FIS_SUTUN, '-') + "\n"; }
std::string esc_star() { return std::string(FIS_SUTUN, '*') + "\n"; }

std::string escpos_raster(const GriGorsel& gorsel, bool kesim) {
  const BitGorsel b = esikle(gorsel, 128);
  std::string r;
  r.reserve(b.veri.size() + 16 + 8 * (b.yukseklik / 128 + 1));
  r += esc::INIT;
  // Bazı yazıcılar tek komutta sınırlı veri alır: en çok 128 satırlık bloklar.
  constexpr int BLOK = 128;
  for (int ust = 0; ust < b.yukseklik; ust += BLOK) {
    const int boy = std::min(BLOK, b.yukseklik - ust);
    r += std::string_view("\x1d" "v0\x00", 4);
    ekle2(r, b.bayt_sat);
    ekle2(r, boy);
    r.append(reinterpret_cast<const char*>(b.veri.data()) + static_cast<size_t>(ust) * b.bayt_sat,
             static_cast<size_t>(boy) * b.bayt_sat);
  }
  r += esc::FEED1;
  if (kesim) r += esc::CUT;
  return r;
}

std::string enc(std::string_view metin) {
  std::string r;
  for (char32_t c : core::utf32(metin)) r += cp857_bayti(c);
  return r;
}

std::string enc_satirli(std::string_view metin) {
  std::string r;
  for (char32_t c : core::utf32(metin)) r += c == U'\n' ? '\n' : cp857_bayti(c);
  return r;
}

std::string qr_blogu(std::string_view veri) {
  std::string d;
  for (char32_t c : core::utf32(veri)) d += (c >= 0x80 || denetim_mi(c)) ? '?' : static_cast<char>(c);
  std::string r;
  r += std::string_view("\x1d(k\x04\x00" "1A2\x00", 9);   // model 2
  r += std::string_view("\x1d(k\x03\x00" "1E3", 8);       // hata düzeltme H
  r += std::string_view("\x1d(k\x03\x00" "1C\x03", 8);    // modül 3 nokta
  r += "\x1d(k";
  ekle2(r, static_cast<int>(d.size()) + 3);
  r += "1P0";
  r += d;
  r += std::string_view("\x1d(k\x03\x00" "1Q0", 8);       // saklananı bas
  return r;
}

}  // namespace morvadelin::print
