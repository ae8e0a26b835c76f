#include "tk/tcl.h"

#include <cstring>
#include <mutex>

namespace morvadelin::tk {

namespace {

// NUL'suz 7 bit ASCII: UTF-8'i ve Tcl'in iç biçimi aynıdır, çeviri gerekmez. Dalsız döngü
// derleyicide vektörleşir: bağlayıcıdan geçen metinlerin çoğu bu yoldan gider.
bool duz_ascii(const char* s, std::size_t n) {
  unsigned char kotu = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    kotu |= c | static_cast<unsigned char>(c - 1);  // 0x80 ve üstü ya da 0 ise üst bit yanar
  }
  return (kotu & 0x80) == 0;
}

// Tcl'in kendi utf-8 kodlaması: dıştaki 4 baytlık karakteri içeride vekil çiftine, NUL'u C0 80'e
// çevirir; ters yönde ikisini de geri alır.
Tcl_Encoding utf8_kodlamasi() {
  static const Tcl_Encoding e = [] {
    tcl_hazirla();
    return Tcl_GetEncoding(nullptr, "utf-8");
  }();
  return e;
}

// Geçerli, NUL'suz ve dört baytlık karakter içermeyen UTF-8: Tcl'in iç biçimiyle bayt bayt aynı.
bool ic_bicimle_ayni(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (b == 0) return false;
      ++i;
      continue;
    }
    std::size_t n = 0;
    if (b >= 0xC2 && b <= 0xDF)
      n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
      n = 3;
    else
      return false;
    if (i + n > s.size()) return false;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if ((c1 & 0xC0) != 0x80) return false;
    if (n == 3) {
      const auto c2 = static_cast<unsigned char>(s[i + 2]);
      if ((c2 & 0xC0) != 0x80) return false;
      if (b == 0xE0 && c1 < 0xA0) return false;   // fazla uzun
      if (b == 0xED && c1 >= 0xA0) return false;  // vekil
    }
    i += n;
  }
  return true;
}

Tcl_Obj* metin_nesnesi(std::string_view s) {
  // Türkçe harfli metinler de çoğunlukla çevirisiz gider: Tcl'in kodlama çevirisi yavaştır.
  if (duz_ascii(s.data(), s.size()) || ic_bicimle_ayni(s))
    return Tcl_NewStringObj(s.data(), static_cast<int>(s.size()));
  Tcl_DString ic;
  Tcl_ExternalToUtfDString(utf8_kodlamasi(), s.data(), static_cast<int>(s.size()), &ic);
  Tcl_Obj* o = Tcl_NewStringObj(Tcl_DStringValue(&ic), Tcl_DStringLength(&ic));
  Tcl_DStringFree(&ic);
  return o;
}

std::once_flag tcl_kuruldu;

}  // namespace

void tcl_hazirla() {
  std::call_once(tcl_kuruldu, [] { Tcl_FindExecutable("/proc/self/exe"); });
}

Obj::Obj(std::string_view s) : Obj(metin_nesnesi(s)) {}

Obj Obj::liste(std::initializer_list<Obj> ogeler) { return liste(std::vector<Obj>(ogeler)); }

Obj Obj::liste(const std::vector<Obj>& ogeler) { return liste(ogeler.data(), ogeler.size()); }

Obj Obj::liste(const Obj* ogeler, std::size_t n) {
  std::vector<Tcl_Obj*> ham;
  ham.reserve(n);
  for (std::size_t i = 0; i < n; ++i) ham.push_back(ogeler[i].get());
  return Obj(Tcl_NewListObj(static_cast<int>(n), ham.data()));
}

Obj Obj::liste(const std::vector<std::string>& ogeler) {
  Tcl_Obj* l = Tcl_NewListObj(0, nullptr);
  for (const auto& s : ogeler)
    Tcl_ListObjAppendElement(nullptr, l, metin_nesnesi(s));
  return Obj(l);
}

Obj Obj::liste(const std::vector<Obj>& ogeler, std::string_view metin) {
  Obj l = liste(ogeler);
  Tcl_Obj* p = l.get();
  Tcl_InvalidateStringRep(p);
  p->bytes = Tcl_Alloc(static_cast<unsigned>(metin.size() + 1));
  std::memcpy(p->bytes, metin.data(), metin.size());
  p->bytes[metin.size()] = '\0';
  p->length = static_cast<int>(metin.size());
  return l;
}

namespace {

// Öğenin liste içindeki yazımı: 0 çıplak, 1 süslü parantezli, -1 kestirilemez. Tcl 8.6'nın
// TclScanElement kuralları; ters bölülü kaçış gerektirebilecek her öğe Tcl'e bırakılır.
int oge_yazimi(std::string_view s, bool ilk) {
  if (s.empty()) return 1;
  if (!ic_bicimle_ayni(s)) return -1;
  bool parantez = false;
  for (const char c : s) {
    switch (c) {
      case '{': case '}': case ']': case '"': case '\\': return -1;
      case ' ': case '\t': case '\n': case '\v': case '\f': case '\r': case '[': case '$': case ';':
        parantez = true;
        break;
      default: break;
    }
  }
  if (parantez) return 1;
  return ilk && s.front() == '#' ? 1 : 0;
}

}  // namespace

std::optional<std::string> liste_metni(const std::string_view* ogeler, std::size_t n) {
  std::size_t uzunluk = n;
  for (std::size_t i = 0; i < n; ++i) uzunluk += ogeler[i].size() + 2;
  std::string m;
  m.reserve(uzunluk);
  for (std::size_t i = 0; i < n; ++i) {
    const int y = oge_yazimi(ogeler[i], i == 0);
    if (y < 0) return std::nullopt;
    if (i) m.push_back(' ');
    if (y) m.push_back('{');
    m.append(ogeler[i]);
    if (y) m.push_back('}');
  }
  return m;
}

std::string Obj::metin() const {
  int n = 0;
  const char* s = Tcl_GetStringFromObj(p_, &n);
  if (duz_ascii(s, static_cast<std::size_t>(n))) return std::string(s, static_cast<std::size_t>(n));
  Tcl_DString dis;
  Tcl_UtfToExternalDString(utf8_kodlamasi(), s, n, &dis);
  std::string r(Tcl_DStringValue(&dis), static_cast<std::size_t>(Tcl_DStringLength(&dis)));
  Tcl_DStringFree(&dis);
  return r;
}

long long Obj::tamsayi() const {
  Tcl_WideInt v = 0;
  if (Tcl_GetWideIntFromObj(nullptr, p_, &v) != TCL_OK) {
    // "12.0" gibi ondalık yazılmış tam sayılar Tk'den gelebilir.
    double d = 0;
    if (Tcl_GetDoubleFromObj(nullptr, p_, &d) == TCL_OK) return static_cast<long long>(d);
    throw TclHatasi("tamsayı bekleniyordu: " + metin(), {});
  }
  return static_cast<long long>(v);
}

double Obj::ondalik() const {
  double v = 0;
  if (Tcl_GetDoubleFromObj(nullptr, p_, &v) != TCL_OK) throw TclHatasi("sayı bekleniyordu: " + metin(), {});
  return v;
}

bool Obj::mantiksal() const {
  int v = 0;
  if (Tcl_GetBooleanFromObj(nullptr, p_, &v) != TCL_OK) throw TclHatasi("mantıksal değer bekleniyordu: " + metin(), {});
  return v != 0;
}

std::vector<Obj> Obj::ogeler() const {
  int n = 0;
  Tcl_Obj** v = nullptr;
  if (Tcl_ListObjGetElements(nullptr, p_, &n, &v) != TCL_OK) throw TclHatasi("liste bekleniyordu: " + metin(), {});
  return std::vector<Obj>(v, v + n);
}

std::vector<std::string> Obj::metinler() const {
  std::vector<std::string> s;
  for (const auto& o : ogeler()) s.push_back(o.metin());
  return s;
}

}  // namespace morvadelin::tk
