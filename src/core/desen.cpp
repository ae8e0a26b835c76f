#include "core/desen.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "core/gunluk.h"
#include "core/metin.h"

namespace morvadelin::core {

// Derlenmiş bir biçim ve JIT'i.
struct Derleme {
  pcre2_code* kod = nullptr;
  bool jit = false;
};

struct DesenIci {
  Derleme serbest;
  // Çapalı biçim (eslestir) ilk kullanımda derlenir. Eşleşme anında verilen
  // PCRE2_ANCHORED JIT'i bırakıp yorumlayıcıya düşer; yorumlayıcı da her çağrıda metnin kalanının
  // UTF-8'ini denetler: uzun sayfada binlerce çapalı deneme saniyeler sürerdi.
  mutable std::once_flag capali_bayrak;
  mutable Derleme capali;
  std::string cevrilmis;                // PCRE2'ye giden biçim, çapalılar da bundan derlenir
  uint32_t secenek = 0;
  std::string kalip;                    // günlük satırı için, kullanıcının yazdığı biçim
  mutable std::atomic<bool> sinir_yazildi{false};  // sınır hatası bu kalıp için bir kez günlüğe
  ~DesenIci() {
    pcre2_code_free(serbest.kod);
    pcre2_code_free(capali.kod);
  }
};

namespace {

// JIT'in varsayılan 32 KB yığını birkaç yüz KB'lık tek satırlık bir sayfada tembel bir ".*?" ile
// dolar; her iş parçacığına gerektikçe büyüyen bir yığın.
struct JitYigini {
  pcre2_jit_stack* yigin = pcre2_jit_stack_create(32 * 1024, 64 * 1024 * 1024, nullptr);
  pcre2_match_context* baglam = pcre2_match_context_create(nullptr);
  JitYigini() {
    if (yigin && baglam) pcre2_jit_stack_assign(baglam, nullptr, yigin);
  }
  ~JitYigini() {
    pcre2_match_context_free(baglam);
    pcre2_jit_stack_free(yigin);
  }
};

pcre2_match_context* eslesme_baglami() {
  thread_local JitYigini j;
  return j.baglam;
}

// Python'un \s'si: 29 kod noktası. PCRE2'ninki U+001C..U+001F'yi almaz, U+180E'yi alır.
constexpr std::string_view kBosluk =
    "\\t\\n\\x{b}\\f\\r\\x{1c}-\\x{20}\\x{85}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}"
    "\\x{202f}\\x{205f}\\x{3000}";
// Python'un harf duyarsız eşleşmesinde i, I, İ ve ı birbirinin eşidir; PCRE2'de yalnız i ile I.
constexpr std::string_view kIDortlusu = "iI\\x{130}\\x{131}";

bool rakam(char c) { return c >= '0' && c <= '9'; }
bool onaltilik(char c) { return rakam(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool i_harfi(char32_t c) { return c == U'i' || c == U'I' || c == 0x130 || c == 0x131; }

// Kalıptaki bir UTF-8 karakteri (kalıp geçerli UTF-8 sayılır; bozuk bayt tek başına geçer).
char32_t kalip_karakteri(std::string_view k, std::size_t& i) {
  const auto b = static_cast<unsigned char>(k[i]);
  const std::size_t ek = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (ek == 0 || i + ek >= k.size()) return static_cast<unsigned char>(k[i++]);
  char32_t c = b & (0x3F >> ek);
  for (std::size_t n = 1; n <= ek; ++n) c = (c << 6) | (static_cast<unsigned char>(k[i + n]) & 0x3F);
  i += ek + 1;
  return c;
}

// \uXXXX ve \UXXXXXXXX (Python) PCRE2'de yoktur: \x{...} olur. i, ters eğik çizginin ardındaki
// harftedir; başarıda son haneye ilerler.
bool unicode_kacisi(std::string_view k, std::size_t& i, std::string& c, char32_t& deger) {
  const std::size_t n = k[i] == 'u' ? 4 : 8;
  if (i + n >= k.size()) return false;
  for (std::size_t j = 1; j <= n; ++j)
    if (!onaltilik(k[i + j])) return false;
  const std::string hane(k.substr(i + 1, n));
  deger = static_cast<char32_t>(std::stoul(hane, nullptr, 16));
  c += "\\x{" + hane + "}";
  i += n;
  return true;
}

// Sınıfın içi ("[" ve varsa "^" sonrasından "]" öncesine). \s Python kümesine genişler; harf
// duyarsızsa i dörtlüsünden biri (tek ya da aralık içinde) geçiyorsa dördü de eklenir.
std::string sinif_cevir(std::string_view g, bool duyarsiz) {
  constexpr char32_t kYok = 0xFFFFFFFF;  // tek karakter değil (\s, \d gibi bir küme)
  std::string c;
  bool dortlu = false;
  char32_t onceki = kYok;  // aralığın sol ucu olabilecek son tek karakter
  bool aralik = false;
  for (std::size_t i = 0; i < g.size(); ++i) {
    char32_t kod = kYok;
    if (g[i] == '\\' && i + 1 < g.size()) {
      const char e = g[++i];
      char32_t d = 0;
      if (e == 's') {
        c += kBosluk;
      } else if ((e == 'u' || e == 'U') && unicode_kacisi(g, i, c, d)) {
        kod = d;
      } else {
        c.push_back('\\');
        c.push_back(e);
        if (!std::isalnum(static_cast<unsigned char>(e))) kod = static_cast<unsigned char>(e);
      }
    } else if (g[i] == '-' && onceki != kYok && i + 1 < g.size()) {
      c.push_back('-');
      aralik = true;
      continue;
    } else {
      const std::size_t bas = i;
      kod = kalip_karakteri(g, i);
      c.append(g.substr(bas, i - bas));
      --i;
    }
    if (kod != kYok && aralik) {
      const char32_t alt = std::min(onceki, kod), ust = std::max(onceki, kod);
      for (char32_t h : {U'i', U'I', char32_t{0x130}, char32_t{0x131}}) dortlu = dortlu || (h >= alt && h <= ust);
      onceki = kYok;
    } else {
      if (kod != kYok && i_harfi(kod)) dortlu = true;
      onceki = kod;
    }
    aralik = false;
  }
  if (duyarsiz && dortlu) c += kIDortlusu;
  return c;
}

// Baştaki genel satır içi bayraklar ("(?i)", "(?im)") harf duyarsızlığı açıyor mu.
bool bastan_duyarsiz(std::string_view k) {
  if (k.substr(0, 2) != "(?") return false;
  bool i_var = false;
  for (std::size_t j = 2; j < k.size(); ++j) {
    if (k[j] == ')') return i_var;
    if (std::string_view("aiLmsux").find(k[j]) == std::string_view::npos) return false;
    i_var = i_var || k[j] == 'i';
  }
  return false;
}

// Python kalıbını PCRE2 sözdizimine çevirir: \s/\S, \Z, \u/\U, {,n} ve harf duyarsız i dörtlüsü.
std::string cevir(std::string_view k, bool duyarsiz) {
  duyarsiz = duyarsiz || bastan_duyarsiz(k);
  std::string c;
  c.reserve(k.size() + 16);
  for (std::size_t i = 0; i < k.size(); ++i) {
    const char ch = k[i];
    if (ch == '\\' && i + 1 < k.size()) {
      const char e = k[++i];
      char32_t d = 0;
      if (e == 's') {
        c += "[" + std::string(kBosluk) + "]";
      } else if (e == 'S') {
        c += "[^" + std::string(kBosluk) + "]";
      } else if (e == 'Z') {
        c += "\\z";
      } else if (std::string kacis; (e == 'u' || e == 'U') && unicode_kacisi(k, i, kacis, d)) {
        c += duyarsiz && i_harfi(d) ? "[" + std::string(kIDortlusu) + "]" : kacis;
      } else {
        c.push_back('\\');
        c.push_back(e);
      }
      continue;
    }
    if (ch == '[') {
      std::size_t j = i + 1;
      const bool degil = j < k.size() && k[j] == '^';
      if (degil) ++j;
      const std::size_t govde = j;
      if (j < k.size() && k[j] == ']') ++j;  // hemen gelen ] sınıfın parçasıdır
      while (j < k.size() && k[j] != ']') j += k[j] == '\\' ? 2 : 1;
      if (j >= k.size()) {  // kapanmayan sınıf: PCRE2 hatasını versin
        c.append(k.substr(i));
        break;
      }
      c += degil ? "[^" : "[";
      c += sinif_cevir(k.substr(govde, j - govde), duyarsiz);
      c.push_back(']');
      i = j;
      continue;
    }
    if (ch == '(' && i + 1 < k.size() && k[i + 1] == '?') {
      // Grup başlığı (ad, bayrak, yorum) harf değildir: olduğu gibi geçer.
      std::size_t j = i + 2;
      const char t = j < k.size() ? k[j] : '\0';
      if (t == 'P' || (t == '<' && j + 1 < k.size() && k[j + 1] != '=' && k[j + 1] != '!')) {
        while (j < k.size() && k[j] != '>' && k[j] != ')') ++j;
      } else if (t == '#') {
        while (j < k.size() && k[j] != ')') ++j;
      } else {
        while (j < k.size() && (std::isalpha(static_cast<unsigned char>(k[j])) || k[j] == '-')) ++j;
        --j;
      }
      c.append(k.substr(i, j - i + 1));
      i = j;
      continue;
    }
    if (ch == '{' && i + 2 < k.size() && k[i + 1] == ',' && rakam(k[i + 2])) {
      std::size_t j = i + 2;
      while (j < k.size() && rakam(k[j])) ++j;
      if (j < k.size() && k[j] == '}') {
        c += "{0";
        continue;  // virgül ve sayılar olduğu gibi eklenir
      }
    }
    if (duyarsiz) {
      std::size_t j = i;
      if (i_harfi(kalip_karakteri(k, j))) {
        c += "[" + std::string(kIDortlusu) + "]";
        i = j - 1;
        continue;
      }
    }
    c.push_back(ch);
  }
  return c;
}

// Python re.sub şablonunu bir eşleşmeye uygular.
std::string sablon_uygula(std::string_view s, const Eslesme& m) {
  std::string c;
  auto sekizli = [](char x) { return x >= '0' && x <= '7'; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      c.push_back(s[i]);
      continue;
    }
    const char e = s[++i];
    switch (e) {
      case 'n': c.push_back('\n'); break;
      case 't': c.push_back('\t'); break;
      case 'r': c.push_back('\r'); break;
      case 'f': c.push_back('\f'); break;
      case 'v': c.push_back('\v'); break;
      case 'a': c.push_back('\a'); break;
      case 'b': c.push_back('\b'); break;
      case '\\': c.push_back('\\'); break;
      case 'g': {
        const std::size_t kapa = s.find('>', i + 1);
        if (i + 1 < s.size() && s[i + 1] == '<' && kapa != std::string_view::npos) {
          const std::string_view ad = s.substr(i + 2, kapa - i - 2);
          bool sayi = !ad.empty();
          for (char x : ad) sayi = sayi && rakam(x);
          c += sayi ? m.grup(static_cast<std::size_t>(std::stoul(std::string(ad)))) : m.grup(ad);
          i = kapa;
        } else {
          c += "\\g";
        }
        break;
      }
      default:
        if (rakam(e)) {
          if (e == '0' || (sekizli(e) && i + 2 < s.size() && sekizli(s[i + 1]) && sekizli(s[i + 2]))) {
            // Sekizli kaçış: en çok üç hane.
            int deger = 0, n = 0;
            while (n < 3 && i < s.size() && sekizli(s[i])) deger = deger * 8 + (s[i++] - '0'), ++n;
            --i;
            utf8_ekle(c, static_cast<char32_t>(deger));
          } else {
            std::size_t no = static_cast<std::size_t>(e - '0');
            if (i + 1 < s.size() && rakam(s[i + 1])) no = no * 10 + static_cast<std::size_t>(s[++i] - '0');
            c += m.grup(no);
          }
        } else {
          c.push_back('\\');
          c.push_back(e);
        }
    }
  }
  return c;
}

}  // namespace

std::string Eslesme::grup(std::size_t i) const {
  if (!katildi(i)) return {};
  return metin_->substr(konumlar_[2 * i] - taban_, konumlar_[2 * i + 1] - konumlar_[2 * i]);
}

std::string Eslesme::grup(std::string_view ad) const {
  const int no = pcre2_substring_number_from_name(ic_->serbest.kod, reinterpret_cast<PCRE2_SPTR>(std::string(ad).c_str()));
  return no < 0 ? std::string() : grup(static_cast<std::size_t>(no));
}

bool Eslesme::katildi(std::size_t i) const {
  return 2 * i + 1 < konumlar_.size() && konumlar_[2 * i] != std::string::npos;
}

std::size_t Eslesme::bas(std::size_t i) const { return katildi(i) ? konumlar_[2 * i] : std::string::npos; }
std::size_t Eslesme::son(std::size_t i) const { return katildi(i) ? konumlar_[2 * i + 1] : std::string::npos; }

namespace {

// Hata olursa kod boş döner, hata ve yer doldurulur.
Derleme derle(const std::string& cevrilmis, uint32_t secenek, int& hata, PCRE2_SIZE& yer) {
  pcre2_compile_context* ctx = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(ctx, PCRE2_NEWLINE_LF);
  Derleme d;
  d.kod = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(cevrilmis.data()), cevrilmis.size(), secenek, &hata, &yer, ctx);
  pcre2_compile_context_free(ctx);
  if (d.kod) d.jit = pcre2_jit_compile(d.kod, PCRE2_JIT_COMPLETE) == 0;
  return d;
}

}  // namespace

Desen::Desen(std::string_view kalip, unsigned bayraklar) {
  uint32_t secenek = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (bayraklar & BUYUK_KUCUK_YOK) secenek |= PCRE2_CASELESS;
  if (bayraklar & COK_SATIR) secenek |= PCRE2_MULTILINE;
  if (bayraklar & NOKTA_HEPSI) secenek |= PCRE2_DOTALL;
  if (bayraklar & GENIS) secenek |= PCRE2_EXTENDED;
  auto ic = std::make_shared<DesenIci>();
  ic->cevrilmis = cevir(kalip, bayraklar & BUYUK_KUCUK_YOK);
  ic->secenek = secenek;
  int hata = 0;
  PCRE2_SIZE yer = 0;
  ic->serbest = derle(ic->cevrilmis, secenek, hata, yer);
  if (!ic->serbest.kod) {
    PCRE2_UCHAR ileti[256];
    pcre2_get_error_message(hata, ileti, sizeof ileti);
    throw DesenHatasi("Geçersiz kalıp (" + std::to_string(yer) + "): " + reinterpret_cast<const char*>(ileti));
  }
  ic->kalip = kalip;
  ic_ = std::move(ic);
}

std::size_t Desen::grup_sayisi() const {
  uint32_t n = 0;
  pcre2_pattern_info(ic_->serbest.kod, PCRE2_INFO_CAPTURECOUNT, &n);
  return n;
}

std::optional<Eslesme> Desen::eslesme_(std::string_view metin, std::shared_ptr<const std::string> kopya,
                                       std::size_t bas, unsigned secenek) const {
  if (bas > metin.size()) return std::nullopt;
  // Çapa derlenmiş biçimden gelir; derlenemezse (olmamalı) eşleşme anındaki seçenekle serbest biçim.
  const Derleme* d = &ic_->serbest;
  const uint32_t capa = secenek & PCRE2_ANCHORED;
  if (capa) {
    Derleme& hedef = ic_->capali;
    std::call_once(ic_->capali_bayrak, [&] {
      int hata = 0;
      PCRE2_SIZE yer = 0;
      hedef = derle(ic_->cevrilmis, ic_->secenek | capa, hata, yer);
    });
    if (hedef.kod) {
      d = &hedef;
      secenek &= ~capa;
    }
  }
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(d->kod, nullptr);
  pcre2_match_context* baglam = eslesme_baglami();
  // Uzunluk her zaman açıkça verilir: panodan gelen sayfa NUL baytı taşıyabilir.
  auto eslestir = [&](uint32_t ek) {
    return pcre2_match(d->kod, reinterpret_cast<PCRE2_SPTR>(metin.data()), metin.size(), bas, secenek | ek, md,
                       baglam);
  };
  int rc = eslestir(d->jit ? 0 : PCRE2_NO_JIT);
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) rc = eslestir(PCRE2_NO_JIT);  // yorumlayıcının yığını öbekte
  if (rc < 0) {
    pcre2_match_data_free(md);
    // Sınıra takılan arama eşleşmesiz sayılır (Python sonunda bir sonuç verirdi, biz beklemeyiz);
    // aynı kalıp her sayfada yeniden takılabilir: günlüğe bir kez.
    if (rc != PCRE2_ERROR_NOMATCH && !ic_->sinir_yazildi.exchange(true)) {
      PCRE2_UCHAR ileti[256];
      pcre2_get_error_message(rc, ileti, sizeof ileti);
      gunluk_yaz("desen", "Kalıp araması sınırda kesildi, eşleşme yok sayıldı: " + ic_->kalip.substr(0, 120),
                 Hata{"pcre2", reinterpret_cast<const char*>(ileti)});
    }
    return std::nullopt;
  }
  Eslesme m;
  m.ic_ = ic_;
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  const std::size_t grup = grup_sayisi() + 1;
  m.konumlar_.resize(2 * grup, std::string::npos);
  std::size_t alt = std::string::npos, ust = 0;
  for (std::size_t i = 0; i < grup && i < static_cast<std::size_t>(rc); ++i) {
    if (ov[2 * i] == PCRE2_UNSET) continue;
    m.konumlar_[2 * i] = ov[2 * i];
    m.konumlar_[2 * i + 1] = ov[2 * i + 1];
    alt = std::min<std::size_t>(alt, std::min(ov[2 * i], ov[2 * i + 1]));
    ust = std::max<std::size_t>(ust, std::max(ov[2 * i], ov[2 * i + 1]));
  }
  pcre2_match_data_free(md);
  if (kopya) {
    m.metin_ = std::move(kopya);
  } else {
    // Yalnız grupların kapladığı parça kopyalanır: uzun bir sayfada her arama sayfayı çoğaltmasın.
    m.taban_ = alt;
    m.metin_ = std::make_shared<const std::string>(metin.substr(alt, ust - alt));
  }
  return m;
}

std::optional<Eslesme> Desen::ara(std::string_view metin, std::size_t bas) const {
  return eslesme_(metin, nullptr, bas, 0);
}

std::optional<Eslesme> Desen::eslestir(std::string_view metin, std::size_t bas) const {
  return eslesme_(metin, nullptr, bas, PCRE2_ANCHORED);
}

std::vector<Eslesme> Desen::hepsini_gez(std::string_view metin) const {
  std::vector<Eslesme> sonuc;
  auto kopya = std::make_shared<const std::string>(metin);
  std::size_t bas = 0;
  unsigned secenek = 0;
  while (bas <= metin.size()) {
    auto m = eslesme_(*kopya, kopya, bas, secenek);
    if (!m) break;
    // Boş eşleşmeden sonra aynı yerde yeniden boş eşleşme olmaz (Python 3.7+).
    secenek = m->son() == m->bas() ? PCRE2_NOTEMPTY_ATSTART : 0;
    bas = m->son();
    sonuc.push_back(std::move(*m));
  }
  return sonuc;
}

std::string Desen::degistir(std::string_view metin, const std::function<std::string(const Eslesme&)>& yeni,
                            std::size_t adet) const {
  std::string c;
  std::size_t onceki = 0, n = 0;
  for (const auto& m : hepsini_gez(metin)) {
    if (adet && n == adet) break;
    c.append(metin.substr(onceki, m.bas() - onceki));
    c += yeni(m);
    onceki = m.son();
    ++n;
  }
  c.append(metin.substr(onceki));
  return c;
}

std::string Desen::degistir(std::string_view metin, std::string_view yeni, std::size_t adet) const {
  const std::string sablon(yeni);
  return degistir(metin, [&](const Eslesme& m) { return sablon_uygula(sablon, m); }, adet);
}

std::string desen_kacir(std::string_view metin) {
  // Python re.escape: harf, rakam ve _ dışındaki ASCII karakterler kaçırılır.
  std::string c;
  for (const char ch : metin) {
    const auto u = static_cast<unsigned char>(ch);
    const bool duz = u >= 0x80 || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || rakam(ch) || ch == '_';
    if (!duz) {
      if (ch == '\n') {
        c += "\\n";
        continue;
      }
      if (ch == '\0') {
        c += "\\x{0}";
        continue;
      }
      c.push_back('\\');
    }
    c.push_back(ch);
  }
  return c;
}

}  // namespace morvadelin::core
