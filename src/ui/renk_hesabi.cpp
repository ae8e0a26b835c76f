#include "ui/renk_hesabi.h"

#include <cmath>
#include <cstdio>

#include "core/sayi.h"

namespace morvadelin::ui {

namespace {

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Baştaki bütün "#" atılmış metnin 0, 2 ve 4. konumundaki iki haneli kanallar.
void kanallar(std::string_view s, std::string_view tum, long long (&k)[3]) {
  while (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() < 6) throw RenkHatasi("gecersiz renk: " + std::string(tum));
  for (int i = 0; i < 3; ++i) {
    const int h = onaltilik(s[2 * i]), l = onaltilik(s[2 * i + 1]);
    if (h < 0 || l < 0) throw RenkHatasi("gecersiz renk: " + std::string(tum));
    k[i] = h * 16 + l;
  }
}

// "%02X": eksi değerde işaret genişliğe dahildir (Python gibi).
void hane_ekle(std::string& hedef, long long v) {
  char tampon[32];
  if (v < 0)
    std::snprintf(tampon, sizeof tampon, "-%llX", static_cast<unsigned long long>(-v));
  else
    std::snprintf(tampon, sizeof tampon, "%02llX", static_cast<unsigned long long>(v));
  hedef += tampon;
}

}  // namespace

std::string renk_karisim(std::string_view a, std::string_view b, double t) {
  long long ka[3], kb[3];
  kanallar(a, a, ka);
  kanallar(b, b, kb);
  std::string sonuc = "#";
  for (int i = 0; i < 3; ++i) {
    long long v;
    if (t == 0.0)
      v = ka[i];
    else if (t == 1.0)
      v = kb[i];
    else
      v = core::yuvarla(static_cast<double>(ka[i]) + static_cast<double>(kb[i] - ka[i]) * t);
    hane_ekle(sonuc, v);
  }
  return sonuc;
}

std::string koyult(std::string_view renk, double oran) {
  if (renk.size() < 7) return std::string(renk);
  int kanal[3];
  for (int i = 0; i < 3; ++i) {
    const int a = onaltilik(renk[1 + 2 * i]), b = onaltilik(renk[2 + 2 * i]);
    if (a < 0 || b < 0) return std::string(renk);
    const double v = (a * 16 + b) * oran;
    if (!std::isfinite(v) || v < 0 || v > 255) return std::string(renk);
    kanal[i] = static_cast<int>(v);
  }
  char tampon[8];
  std::snprintf(tampon, sizeof tampon, "#%02X%02X%02X", kanal[0], kanal[1], kanal[2]);
  return tampon;
}

}  // namespace morvadelin::ui
