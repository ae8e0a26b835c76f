#include "core/desen.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/metin.h"

namespace morvadelin::core {

struct DesenIci {
  pcre2_code* kod = nullptr;
  bool jit = false;
  ~DesenIci() { pcre2_code_free(kod); }
};

namespace {

// Python'un \s'si PCRE2'ninkinden geniştir: U+001C..U+001F ve U+0085 de boşluktur.
constexpr std::string_view kEkBosluk = "\\x{1c}-\\x{1f}\\x{85}";

bool rakam(char c) { return c >= '0' && c <= '9'; }

// Python kalıbını PCRE2 sözdizimine çevirir: \s/\S, \Z ve {,n}.
std::string cevir(std::string_view k) {
  std::string c;
  c.reserve(k.size() + 16);
  bool sinif = false;
  for (std::size_t i = 0; i < k.size(); ++i) {
    const char ch = k[i];
    if (ch == '\\' && i + 1 < k.size()) {
      const char e = k[++i];
      if (e == 's') {
        if (sinif)
          c += "\\s" + std::string(kEkBosluk);
        else
          c += "[\\s" + std::string(kEkBosluk) + "]";
      } else if (e == 'S' && !sinif) {
        c += "[^\\s" + std::string(kEkBosluk) + "]";
      } else if (e == 'Z' && !sinif) {
        c += "\\z";
      } else {
        c.push_back('\\');
        c.push_back(e);
      }
      continue;
    }
    if (sinif) {
      if (ch == ']') sinif = false;
      c.push_back(ch);
      continue;
    }
    if (ch == '[') {
      sinif = true;
      c.push_back(ch);
      // Baştaki ^ ve hemen ardından gelen ] sınıfın parçasıdır.
      if (i + 1 < k.size() && k[i + 1] == '^') c.push_back(k[++i]);
      if (i + 1 < k.size() && k[i + 1] == ']') c.push_back(k[++i]);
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
  return metin_->substr(konumlar_[2 * i], konumlar_[2 * i + 1] - konumlar_[2 * i]);
}

std::string Eslesme::grup(std::string_view ad) const {
  const int no = pcre2_substring_number_from_name(ic_->kod, reinterpret_cast<PCRE2_SPTR>(std::string(ad).c_str()));
  return no < 0 ? std::string() : grup(static_cast<std::size_t>(no));
}

bool Eslesme::katildi(std::size_t i) const {
  return 2 * i + 1 < konumlar_.size() && konumlar_[2 * i] != std::string::npos;
}

std::size_t Eslesme::bas(std::size_t i) const { return katildi(i) ? konumlar_[2 * i] : std::string::npos; }
std::size_t Eslesme::son(std::size_t i) const { return katildi(i) ? konumlar_[2 * i + 1] : std::string::npos; }

Desen::Desen(std::string_view kalip, unsigned bayraklar) {
  uint32_t secenek = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (bayraklar & BUYUK_KUCUK_YOK) secenek |= PCRE2_CASELESS;
  if (bayraklar & COK_SATIR) secenek |= PCRE2_MULTILINE;
  if (bayraklar & NOKTA_HEPSI) secenek |= PCRE2_DOTALL;
  if (bayraklar & GENIS) secenek |= PCRE2_EXTENDED;
  const std::string cevrilmis = cevir(kalip);
  pcre2_compile_context* ctx = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(ctx, PCRE2_NEWLINE_LF);
  int hata = 0;
  PCRE2_SIZE yer = 0;
  pcre2_code* kod = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(cevrilmis.data()), cevrilmis.size(), secenek,
                                  &hata, &yer, ctx);
  pcre2_compile_context_free(ctx);
  if (!kod) {
    PCRE2_UCHAR ileti[256];
    pcre2_get_error_message(hata, ileti, sizeof ileti);
    throw DesenHatasi("Geçersiz kalıp (" + std::to_string(yer) + "): " + reinterpret_cast<const char*>(ileti));
  }
  auto ic = std::make_shared<DesenIci>();
  ic->kod = kod;
  ic->jit = pcre2_jit_compile(kod, PCRE2_JIT_COMPLETE) == 0;
  ic_ = std::move(ic);
}

std::size_t Desen::grup_sayisi() const {
  uint32_t n = 0;
  pcre2_pattern_info(ic_->kod, PCRE2_INFO_CAPTURECOUNT, &n);
  return n;
}

std::optional<Eslesme> Desen::eslesme_(std::string_view metin, std::shared_ptr<const std::string> kopya,
                                       std::size_t bas, unsigned secenek) const {
  if (bas > metin.size()) return std::nullopt;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(ic_->kod, nullptr);
  auto eslestir = [&](uint32_t ek) {
    return pcre2_match(ic_->kod, reinterpret_cast<PCRE2_SPTR>(metin.data()), metin.size(), bas, secenek | ek, md,
                       nullptr);
  };
  int rc = eslestir(ic_->jit ? 0 : PCRE2_NO_JIT);
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) rc = eslestir(PCRE2_NO_JIT);  // uzun sayfada yorumlayıcı yığını öbekte
  if (rc < 0) {
    pcre2_match_data_free(md);
    return std::nullopt;
  }
  Eslesme m;
  m.metin_ = kopya ? std::move(kopya) : std::make_shared<const std::string>(metin);
  m.ic_ = ic_;
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  const std::size_t grup = grup_sayisi() + 1;
  m.konumlar_.resize(2 * grup, std::string::npos);
  for (std::size_t i = 0; i < grup && i < static_cast<std::size_t>(rc); ++i) {
    if (ov[2 * i] == PCRE2_UNSET) continue;
    m.konumlar_[2 * i] = ov[2 * i];
    m.konumlar_[2 * i + 1] = ov[2 * i + 1];
  }
  pcre2_match_data_free(md);
  return m;
}

std::optional<Eslesme> Desen::ara(std::string_view metin, std::size_t bas) const {
  return eslesme_(metin, nullptr, bas, 0);
}

std::optional<Eslesme> Desen::eslestir(std::string_view metin) const {
  return eslesme_(metin, nullptr, 0, PCRE2_ANCHORED);
}

std::optional<Eslesme> Desen::tam_eslestir(std::string_view metin) const {
  return eslesme_(metin, nullptr, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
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

std::vector<std::string> Desen::hepsini_bul(std::string_view metin) const {
  std::vector<std::string> sonuc;
  const std::size_t grup = grup_sayisi() >= 1 ? 1 : 0;
  for (const auto& m : hepsini_gez(metin)) sonuc.push_back(m.grup(grup));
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

std::vector<std::string> Desen::bol(std::string_view metin, std::size_t adet) const {
  std::vector<std::string> c;
  std::size_t onceki = 0, n = 0;
  for (const auto& m : hepsini_gez(metin)) {
    if (adet && n == adet) break;
    c.emplace_back(metin.substr(onceki, m.bas() - onceki));
    for (std::size_t g = 1; g <= m.grup_sayisi(); ++g) c.push_back(m.grup(g));
    onceki = m.son();
    ++n;
  }
  c.emplace_back(metin.substr(onceki));
  return c;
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
