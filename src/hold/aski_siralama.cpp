// Askı tablosunun sıralaması: Türk abecesinin anahtarı, başlık tıklaması ve yazısı, kararlı
// (büyük dizide parçalı) sıralama (aski_listesi.h'deki bildirimler).
#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <variant>

#include "core/esikler.h"
#include "core/metin.h"
#include "core/parcalar.h"
#include "hold/aski_listesi.h"

namespace morvadelin::hold {

namespace {

// Kod noktası; geçersiz bayt U+FFFD.
char32_t sonraki(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (d & 0x3F);
  }
  i += static_cast<std::size_t>(n);
  return c;
}

}  // namespace

namespace {

// 29 harfin sırası; harf değilse boş.
const char* harf_kodu(char32_t c) {
  switch (c) {
    case U'a': return "01"; case U'b': return "02"; case U'c': return "03"; case U'ç': return "04";
    case U'd': return "05"; case U'e': return "06"; case U'f': return "07"; case U'g': return "08";
    case U'ğ': return "09"; case U'h': return "10"; case U'ı': return "11"; case U'i': return "12";
    case U'j': return "13"; case U'k': return "14"; case U'l': return "15"; case U'm': return "16";
    case U'n': return "17"; case U'o': return "18"; case U'ö': return "19"; case U'p': return "20";
    case U'r': return "21"; case U's': return "22"; case U'ş': return "23"; case U't': return "24";
    case U'u': return "25"; case U'ü': return "26"; case U'v': return "27"; case U'y': return "28";
    case U'z': return "29";
    default: return nullptr;
  }
}

void kodla(std::string_view kucuk, std::string& k) {
  for (std::size_t i = 0; i < kucuk.size();) {
    const std::size_t j = i;
    const char32_t c = sonraki(kucuk, i);
    if (const char* h = harf_kodu(c))
      k.append(h);
    else
      k.append(kucuk.substr(j, i - j));
  }
}

}  // namespace

std::string tr_key(std::string_view s) {
  std::string k;
  k.reserve(s.size() * 2);
  tr_key(s, k);
  return k;
}

void tr_key(std::string_view s, std::string& hedef) {
  // Sık yol: ASCII ve Türkçe büyük harflerin küçüğü bağlamsızdır; başka harf görülürse ICU.
  thread_local std::string kucuk;
  kucuk.clear();
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      kucuk.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : static_cast<char>(b));
      ++i;
      continue;
    }
    const std::size_t j = i;
    switch (sonraki(s, i)) {
      case U'İ': kucuk.append("i\xCC\x87"); break;  // i ve birleşen üst nokta
      case U'Ç': kucuk.append("ç"); break;
      case U'Ğ': kucuk.append("ğ"); break;
      case U'Ö': kucuk.append("ö"); break;
      case U'Ş': kucuk.append("ş"); break;
      case U'Ü': kucuk.append("ü"); break;
      case U'ç': case U'ğ': case U'ı': case U'ö': case U'ş': case U'ü': kucuk.append(s.substr(j, i - j)); break;
      default: return kodla(core::kucuk_harf(s), hedef);
    }
  }
  kodla(kucuk, hedef);
}

void baslik_tik(Siralama& s, std::string_view kolon) {
  if (kolon == "hasta_adi") {
    if (s.kolon == "hasta_adi") {
      s.kolon = "soyisim";
      s.yon = true;
    } else if (s.kolon == "soyisim") {
      s.yon = !s.yon;
    } else {
      s.kolon = "hasta_adi";
      s.yon = true;
    }
    return;
  }
  if (s.kolon == kolon) {
    s.yon = !s.yon;
  } else {
    s.kolon = std::string(kolon);
    s.yon = true;
  }
}

std::string baslik_yazisi(std::string_view kolon, const Siralama& s) {
  const std::string ok = s.yon ? "  ▲" : "  ▼";
  if (kolon == "hasta_adi") {
    if (s.kolon == "hasta_adi") return "Hasta" + ok;
    if (s.kolon == "soyisim") return "Soyisim" + ok;
    return "Hasta";
  }
  const int i = kolon_no(kolon);
  const std::string baslik = i < 0 ? std::string(kolon) : std::string(BASLIK[static_cast<std::size_t>(i)]);
  return s.kolon == kolon ? baslik + ok : baslik;
}

namespace {

using SiraDegeri = std::variant<std::string, core::Zaman, long long>;

SiraDegeri sira_degeri(const AskiSatiri& r, std::string_view kolon) {
  const std::string v(r[kolon == "soyisim" ? std::string_view("hasta_adi") : kolon]);
  if (kolon == "soyisim") {
    const auto sozcukler = core::bosluklara_bol(v);
    return tr_key(sozcukler.empty() ? std::string() : sozcukler.back());
  }
  if (kolon == "bekleme") {
    const auto sozcukler = core::bosluklara_bol(v);
    if (sozcukler.empty()) return -1LL;
    try {
      std::size_t n = 0;
      const long long g = std::stoll(sozcukler.front(), &n);
      return n == sozcukler.front().size() ? g : -1LL;
    } catch (const std::exception&) {
      return -1LL;
    }
  }
  if (kolon == "koyma_zamani" || kolon == "teslim_zamani") return core::zaman_coz(v).value_or(core::Zaman{});
  if (kolon == "aski_yeri" || kolon == "telefon" || kolon == "ucret" || kolon == "tutar")
    return core::kucuk_harf(v);
  return tr_key(v);
}

}  // namespace

namespace {

// Kararlı sıralama, büyük dizide parçalar ayrı iş parçacıklarında sıralanıp sırayla birleştirilir
// (birleştirme de kararlı: eşitlerde soldaki parça önce gelir).
template <class Kucuk>
void kararli_sirala(std::vector<std::size_t>& sira, Kucuk kucuk) {
  const std::size_t n = sira.size();
  const std::size_t parca = n < core::esik::PARALEL_KURMA_SATIRI ? 1 : core::isci_sayisi();
  if (parca <= 1) {
    std::stable_sort(sira.begin(), sira.end(), kucuk);
    return;
  }
  std::vector<std::size_t> sinir(parca + 1);
  for (std::size_t k = 0; k <= parca; ++k) sinir[k] = n * k / parca;
  core::parcalarda(parca, [&](std::size_t k) { std::stable_sort(sira.begin() + sinir[k], sira.begin() + sinir[k + 1], kucuk); });
  // Komşu parçalar ikişer ikişer birleşir; aynı turun birleştirmeleri ayrı iş parçacıklarında.
  for (std::size_t adim = 1; adim < parca; adim *= 2) {
    std::vector<std::size_t> baslar;
    for (std::size_t k = 0; k + adim < parca; k += 2 * adim) baslar.push_back(k);
    core::parcalarda(baslar.size(), [&](std::size_t i) {
      const std::size_t k = baslar[i];
      const std::size_t bas = sinir[k], orta = sinir[k + adim], son = sinir[std::min(parca, k + 2 * adim)];
      std::inplace_merge(sira.begin() + bas, sira.begin() + orta, sira.begin() + son, kucuk);
    });
  }
}

}  // namespace

std::vector<std::size_t> sira_hesapla(const std::vector<AskiSatiri>& satirlar, const Siralama& s) {
  const std::size_t n = satirlar.size();
  std::vector<std::size_t> sira(n);
  std::iota(sira.begin(), sira.end(), 0);
  // Varsayılan sıralama (hasta adı): anahtar her havuzun her farklı adı için bir kez kurulur
  // (adlar çok satırda tekrar eder), yalnızca sıralama boyunca.
  if (s.kolon == "hasta_adi") {
    std::vector<std::string> kurulan;
    std::vector<std::uint32_t> anahtar_no(n);
    {
      std::unordered_map<const AskiHavuzu*, std::vector<std::uint32_t>> yer;
      constexpr std::uint32_t YOK = static_cast<std::uint32_t>(-1);
      const AskiHavuzu* son_havuz = nullptr;
      std::vector<std::uint32_t>* son = nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        const AskiSatiri& r = satirlar[i];
        if (r.havuz.get() != son_havuz) {
          son_havuz = r.havuz.get();
          son = &yer[son_havuz];
        }
        const std::uint32_t h = r.m[AskiSatiri::M_HASTA];
        if (son->size() <= h) son->resize(h + 1, YOK);
        if ((*son)[h] == YOK) {
          (*son)[h] = static_cast<std::uint32_t>(kurulan.size());
          tr_key(r.hasta(), kurulan.emplace_back());
        }
        anahtar_no[i] = (*son)[h];
      }
    }
    // Farklı anahtarlar (adlar) bir kez sıralanır, satırlar anahtarlarının sırasıyla kovalara
    // kararlı dağılır: satır başına iki anahtar kopyası ve karşılaştırmalı sıralama yerine satır başına
    // dört bayt (bir milyon satırda ~30 MB az, sıralama doğrusal).
    const std::size_t r = kurulan.size();
    std::vector<std::size_t> anahtar_sirasi(r);
    std::iota(anahtar_sirasi.begin(), anahtar_sirasi.end(), 0);
    {
      // İlk on altı bayt yan yana (büyük uçlu, bayt sırasıyla karşılaşır); eşitse anahtarın bütünü.
      std::vector<std::pair<std::uint64_t, std::uint64_t>> on(r);
      for (std::size_t i = 0; i < r; ++i) {
        unsigned char b[16] = {};
        std::memcpy(b, kurulan[i].data(), std::min<std::size_t>(16, kurulan[i].size()));
        std::uint64_t u = 0, v = 0;
        for (int k = 0; k < 8; ++k) u = (u << 8) | b[k];
        for (int k = 8; k < 16; ++k) v = (v << 8) | b[k];
        on[i] = {u, v};
      }
      kararli_sirala(anahtar_sirasi, [&](std::size_t x, std::size_t y) {
        return on[x] != on[y] ? on[x] < on[y] : kurulan[x] < kurulan[y];
      });
    }
    // Aynı anahtar (başka havuzdan aynı ad) aynı kovadır; ters yönde kovalar tersten sayılır.
    std::vector<std::uint32_t> kova(r);
    std::uint32_t kova_sayisi = 0;
    for (std::size_t i = 0; i < r; ++i) {
      if (i > 0 && kurulan[anahtar_sirasi[i]] != kurulan[anahtar_sirasi[i - 1]]) ++kova_sayisi;
      kova[anahtar_sirasi[i]] = kova_sayisi;
    }
    if (r > 0) ++kova_sayisi;
    anahtar_sirasi = {};
    kurulan = {};
    std::vector<std::size_t> bas(kova_sayisi + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t& k = anahtar_no[i];
      k = s.yon ? kova[k] : kova_sayisi - 1 - kova[k];
      ++bas[k + 1];
    }
    for (std::size_t k = 0; k < kova_sayisi; ++k) bas[k + 1] += bas[k];
    for (std::size_t i = 0; i < n; ++i) sira[bas[anahtar_no[i]]++] = i;
    return sira;
  }
  // Anahtarlar (Türk abecesi kodu, tarih okuma) büyük yüklemede birkaç iş parçacığında kurulur.
  std::vector<SiraDegeri> anahtar(n);
  const std::size_t parca = n < core::esik::PARALEL_KURMA_SATIRI ? 1 : core::isci_sayisi();
  auto isle = [&](std::size_t bas, std::size_t son) {
    for (std::size_t i = bas; i < son; ++i) anahtar[i] = sira_degeri(satirlar[i], s.kolon);
  };
  core::dilimlerde(n, parca, isle);
  // Ters yönde de kararlı: eşitler önceki sıralarında kalır (Python sort(reverse=True) gibi).
  if (s.yon)
    kararli_sirala(sira, [&](std::size_t a, std::size_t b) { return anahtar[a] < anahtar[b]; });
  else
    kararli_sirala(sira, [&](std::size_t a, std::size_t b) { return anahtar[b] < anahtar[a]; });
  return sira;
}

void sirayla_yerlestir(std::vector<AskiSatiri>& satirlar, const std::vector<std::size_t>& sira) {
  // Satırlar yerinde, döngü döngü taşınır: yüz bin satırlık yeni bir dizinin belleği (sayfa
  // hataları) tıklamayı bekletiyordu.
  const std::size_t n = satirlar.size();
  std::vector<bool> tamam(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (tamam[i] || sira[i] == i) continue;
    AskiSatiri gecici = std::move(satirlar[i]);
    std::size_t j = i;
    for (;;) {
      tamam[j] = true;
      const std::size_t k = sira[j];
      if (k == i) {
        satirlar[j] = std::move(gecici);
        break;
      }
      satirlar[j] = std::move(satirlar[k]);
      j = k;
    }
  }
}

void sirala(std::vector<AskiSatiri>& satirlar, const Siralama& s) { sirayla_yerlestir(satirlar, sira_hesapla(satirlar, s)); }

}  // namespace morvadelin::hold
