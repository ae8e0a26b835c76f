// Askı tablosunun sıralaması: Türk abecesinin anahtarı, başlık tıklaması ve yazısı, kararlı
// (büyük dizide parçalı) sıralama (aski_listesi.h'deki bildirimler).
#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>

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

namespace {

// Sık yol: ASCII ve Türkçe büyük harflerin küçüğü bağlamsızdır; başka harf görülürse false (ICU).
bool hizli_kucuk(std::string_view s, std::string& kucuk) {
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
      default: return false;
    }
  }
  return true;
}

// tr_key'in yalnız sık yolu: ICU gerekirse false (hedef'e bir şey eklenmez).
bool tr_key_hizli(std::string_view s, std::string& hedef) {
  thread_local std::string kucuk;
  if (!hizli_kucuk(s, kucuk)) return false;
  kodla(kucuk, hedef);
  return true;
}

}  // namespace

void tr_key(std::string_view s, std::string& hedef) {
  if (!tr_key_hizli(s, hedef)) kodla(core::kucuk_harf(s), hedef);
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

std::size_t parca_sayisi(std::size_t n) { return n < core::esik::PARALEL_KURMA_SATIRI ? 1 : core::isci_sayisi(); }

// Öğeleri yerinde sıralar, büyük dizide parçalar ayrı iş parçacıklarında sıralanıp ikişer ikişer
// birleşir. kucuk tam bir sıra olmalı (eşitlikte satırın yeri karar verir): sonuç kararlı sıralamanınki.
// Öğeler anahtarlarını yanlarında taşır: sıra dizisinden anahtar dizisine her karşılaştırmada atlamak
// önbellek kaçırıyordu.
template <class T, class Kucuk>
void paralel_sirala(std::vector<T>& v, Kucuk kucuk) {
  const std::size_t n = v.size();
  const std::size_t parca = parca_sayisi(n);
  if (parca <= 1) {
    std::sort(v.begin(), v.end(), kucuk);
    return;
  }
  std::vector<std::size_t> sinir(parca + 1);
  for (std::size_t k = 0; k <= parca; ++k) sinir[k] = n * k / parca;
  core::parcalarda(parca, [&](std::size_t k) { std::sort(v.begin() + sinir[k], v.begin() + sinir[k + 1], kucuk); });
  // Aynı turun birleştirmeleri ayrı iş parçacıklarında.
  for (std::size_t adim = 1; adim < parca; adim *= 2) {
    std::vector<std::size_t> baslar;
    for (std::size_t k = 0; k + adim < parca; k += 2 * adim) baslar.push_back(k);
    core::parcalarda(baslar.size(), [&](std::size_t i) {
      const std::size_t k = baslar[i];
      const std::size_t bas = sinir[k], orta = sinir[k + adim], son = sinir[std::min(parca, k + 2 * adim)];
      std::inplace_merge(v.begin() + bas, v.begin() + orta, v.begin() + son, kucuk);
    });
  }
}

// Satırların öğeleri (no: satırın yeri) fark'ın (-1, 0, 1) sırasıyla, ters yönde tersinden; eşitler
// iki yönde de okuma sırasında. Satırların yeni sırası döner.
template <class Oge, class Fark>
std::vector<std::uint32_t> yonlu_sira(std::vector<Oge>& o, bool yon, Fark fark) {
  if (yon)
    paralel_sirala(o, [&](const Oge& a, const Oge& b) {
      const int c = fark(a, b);
      return c != 0 ? c < 0 : a.no < b.no;
    });
  else
    paralel_sirala(o, [&](const Oge& a, const Oge& b) {
      const int c = fark(a, b);
      return c != 0 ? c > 0 : a.no < b.no;
    });
  std::vector<std::uint32_t> sira(o.size());
  for (std::size_t i = 0; i < o.size(); ++i) sira[i] = o[i].no;
  return sira;
}

// Farklı değerlerin anahtarları (Türk abecesi kodu ya da küçük harf): parça başına tek alanda art arda,
// kurulumları işçilerde. Her anahtarın ilk on altı baytı büyük uçlu iki sayıda yanında: çoğu
// karşılaştırma onlarda biter.
class AnahtarDeposu {
 public:
  // kur(i, hedef): i. anahtarı hedef'in sonuna ekler; true değilse depo bozuk() olur.
  template <class Kur>
  AnahtarDeposu(std::size_t r, Kur kur) : yer_(r) {
    const std::size_t parca = parca_sayisi(r);
    alan_.resize(parca);
    std::vector<char> tamam(parca, 1);
    core::parcalarda(parca, [&](std::size_t k) {
      std::string& a = alan_[k];
      for (std::size_t i = r * k / parca, son = r * (k + 1) / parca; i < son; ++i) {
        const std::size_t bas = a.size();
        if (!kur(i, a)) tamam[k] = 0;
        Yer& y = yer_[i];
        y.parca = static_cast<std::uint32_t>(k);
        y.bas = static_cast<std::uint32_t>(bas);
        y.uz = static_cast<std::uint32_t>(a.size() - bas);
        unsigned char b[16] = {};
        std::memcpy(b, a.data() + bas, std::min<std::size_t>(16, y.uz));
        for (int j = 0; j < 8; ++j) y.u = (y.u << 8) | b[j];
        for (int j = 8; j < 16; ++j) y.v = (y.v << 8) | b[j];
      }
    });
    bozuk_ = std::find(tamam.begin(), tamam.end(), 0) != tamam.end();
  }
  bool bozuk() const { return bozuk_; }
  std::string_view metin(std::size_t i) const {
    const Yer& y = yer_[i];
    return std::string_view(alan_[y.parca]).substr(y.bas, y.uz);
  }
  // Anahtarın ilk on altı baytı, büyük uçlu iki sayıda (kısa anahtar sıfırla dolar).
  std::pair<std::uint64_t, std::uint64_t> on(std::size_t i) const { return {yer_[i].u, yer_[i].v}; }
  // Anahtarların sırası (0'dan): eşit anahtarlar aynı sırayı alır; kova_sayisi farklı anahtar sayısı.
  std::vector<std::uint32_t> siralar(std::uint32_t& kova_sayisi) const {
    const std::size_t r = yer_.size();
    struct Oge {
      std::uint64_t u, v;
      std::uint32_t no;
    };
    std::vector<Oge> o(r);
    for (std::size_t i = 0; i < r; ++i) o[i] = {yer_[i].u, yer_[i].v, static_cast<std::uint32_t>(i)};
    auto fark = [&](const Oge& a, const Oge& b) {
      if (a.u != b.u) return a.u < b.u ? -1 : 1;
      if (a.v != b.v) return a.v < b.v ? -1 : 1;
      const int c = metin(a.no).compare(metin(b.no));
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    paralel_sirala(o, [&](const Oge& a, const Oge& b) {
      const int c = fark(a, b);
      return c != 0 ? c < 0 : a.no < b.no;
    });
    std::vector<std::uint32_t> sira(r);
    kova_sayisi = 0;
    for (std::size_t i = 0; i < r; ++i) {
      if (i > 0 && fark(o[i - 1], o[i]) != 0) ++kova_sayisi;
      sira[o[i].no] = kova_sayisi;
    }
    if (r > 0) ++kova_sayisi;
    return sira;
  }

 private:
  struct Yer {
    std::uint64_t u = 0, v = 0;
    std::uint32_t parca = 0, bas = 0, uz = 0;
  };
  std::vector<std::string> alan_;
  std::vector<Yer> yer_;
  bool bozuk_ = false;
};

// Bir değerin kimliği: aynı kapsamda aynı no aynı metindir (havuzdaki sırası ya da birkaç değerli
// kolonun türü). Kapsamsız değer yalnız kendi satırınındır.
struct Kimlik {
  const void* kapsam = nullptr;
  std::uint32_t no = 0;
};

// Kimliklere sıra numarası verir: aynı kimlik aynı numarayı, ilk görülen yeni numarayı alır.
class Kimlikler {
 public:
  // Kimliğin numarası; yeni ise yeni mi true olur.
  std::uint32_t no(const Kimlik& k, bool& yeni) {
    if (!k.kapsam) {
      yeni = true;
      return sayi_++;
    }
    if (k.kapsam != son_kapsam_ || !son_) {
      son_kapsam_ = k.kapsam;
      son_ = &yer_[son_kapsam_];
    }
    if (son_->size() <= k.no) son_->resize(std::size_t{k.no} + 1, YOK);
    std::uint32_t& a = (*son_)[k.no];
    yeni = a == YOK;
    if (yeni) a = sayi_++;
    return a;
  }

 private:
  static constexpr std::uint32_t YOK = static_cast<std::uint32_t>(-1);
  std::unordered_map<const void*, std::vector<std::uint32_t>> yer_;
  const void* son_kapsam_ = nullptr;
  std::vector<std::uint32_t>* son_ = nullptr;
  std::uint32_t sayi_ = 0;
};

// Satırlar sıra numaralarıyla (kovalarıyla) kararlı dağılır: kova içi iki yönde de okuma sırası, ters
// yönde kovalar tersten.
std::vector<std::uint32_t> kovalara_dagit(std::vector<std::uint32_t>& kova, std::uint32_t kova_sayisi, bool yon) {
  const std::size_t n = kova.size();
  std::vector<std::size_t> bas(std::size_t{kova_sayisi} + 1, 0);
  for (std::uint32_t& k : kova) {
    if (!yon) k = kova_sayisi - 1 - k;
    ++bas[std::size_t{k} + 1];
  }
  for (std::size_t k = 0; k < kova_sayisi; ++k) bas[k + 1] += bas[k];
  std::vector<std::uint32_t> sira(n);
  for (std::size_t i = 0; i < n; ++i) sira[bas[kova[i]]++] = static_cast<std::uint32_t>(i);
  return sira;
}

// Metin anahtarlı kolonun sırası. Anahtar her farklı değer için bir kez kurulur ("Tümü"de adlar,
// yerler, personel çok satırda tekrar eder), farklı anahtarlar bir kez sıralanır, satırlar
// anahtarlarının sırasıyla kovalara dağılır. Satır başına anahtar kurup karşılaştırmak 285k satırda
// başlık tıklamasını bir saniyeye dek bekletiyordu.
template <class KimlikAl, class AnahtarKur>
std::vector<std::uint32_t> kovalarla(const std::vector<AskiSatiri>& satirlar, bool yon, KimlikAl kimlik, AnahtarKur kur) {
  const std::size_t n = satirlar.size();
  std::vector<std::uint32_t> kova(n);
  std::vector<std::uint32_t> temsilci;  // anahtarın kurulacağı satır
  {
    Kimlikler kimlikler;
    for (std::size_t i = 0; i < n; ++i) {
      bool yeni = false;
      kova[i] = kimlikler.no(kimlik(satirlar[i]), yeni);
      if (yeni) temsilci.push_back(static_cast<std::uint32_t>(i));
    }
  }
  std::uint32_t kova_sayisi = 0;
  std::vector<std::uint32_t> sira;
  {
    const AnahtarDeposu d(temsilci.size(), [&](std::size_t i, std::string& k) {
      kur(satirlar[temsilci[i]], k);
      return true;
    });
    sira = d.siralar(kova_sayisi);
  }
  for (std::uint32_t& k : kova) k = sira[k];
  return kovalara_dagit(kova, kova_sayisi, yon);
}

// Sayı anahtarlı kolonun (zaman, bekleme) sırası; ters yönde de eşitler okuma sırasında.
template <class SayiAl>
std::vector<std::uint32_t> sayilarla(const std::vector<AskiSatiri>& satirlar, bool yon, SayiAl al) {
  const std::size_t n = satirlar.size();
  struct Oge {
    std::int64_t anahtar;
    std::uint32_t no;
  };
  std::vector<Oge> o(n);
  core::dilimlerde(n, parca_sayisi(n), [&](std::size_t bas, std::size_t son) {
    for (std::size_t i = bas; i < son; ++i) o[i] = {al(satirlar[i]), static_cast<std::uint32_t>(i)};
  });
  return yonlu_sira(o, yon, [](const Oge& a, const Oge& b) { return a.anahtar < b.anahtar ? -1 : a.anahtar > b.anahtar ? 1 : 0; });
}

// İlaçlar kolonu: birleşik metnin anahtarı adlarınkilerin " / " ile birleşimidir (sık yolun her harfi
// bağlamsız), ayırıcı hiçbir adda geçmez. Satırlar adların sıralarının dizisiyle karşılaşır: her
// farklı ad (son ad ya da ardından " / " gelen) bir kez kodlanır, dizinin ilk sıraları bir sayıda.
// "Tümü"de her satırın kendi listesi var: satır başına birleşik metin kurup kodlamak ve uzun
// anahtarları karşılaştırmak 285k satırda yarım saniyeyi aşıyordu. Dizinin kalanı havuzdaki listeden
// okunur: satırların sıra dizileri ayrıca tutulmaz (1M satırda tıklamanın tepesinde ~16 MB'tı). ICU
// isteyen bir ad varsa boş döner (birleşik metnin genel yolu).
std::optional<std::vector<std::uint32_t>> ilaclarla(const std::vector<AskiSatiri>& satirlar, bool yon) {
  const std::size_t n = satirlar.size();
  constexpr std::uint32_t YOK = static_cast<std::uint32_t>(-1);
  // Havuz başına adların sıraları: [2 * ilaç adı sırası + son ad mı]; önce farklı adın numarası,
  // anahtarlar sıralanınca sırası + 1 (0: ad yok, dizi bitti). Bir tabloda birkaç havuz olur.
  std::unordered_map<const AskiHavuzu*, std::vector<std::uint32_t>> havuzlar;
  // İşçilerden de çağrılır: yalnız bakar.
  auto havuzunki = [&havuzlar](const AskiHavuzu* h) -> const std::vector<std::uint32_t>& {
    const auto it = havuzlar.find(h);
    if (it == havuzlar.end()) throw std::logic_error("sıralanan satırın havuzu yok");
    return it->second;
  };
  struct Temsilci {
    const AskiHavuzu* havuz;
    std::uint32_t ad;  // havuzdaki ilaç adı sırası; BOS: boş liste
    bool son;
  };
  constexpr std::uint32_t BOS = static_cast<std::uint32_t>(-1);
  std::vector<Temsilci> temsilci;
  std::uint32_t bos_liste = YOK;  // boş listenin tek adı
  {
    const AskiHavuzu* son_havuz = nullptr;
    std::vector<std::uint32_t>* hs = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
      if (i + 16 < n) satirlar[i + 16].havuz->ilaclari_iste(satirlar[i + 16].ilac);
      const AskiSatiri& r = satirlar[i];
      auto l = r.havuz->ilaclar(r.ilac);
      const std::uint32_t k = l.sayi();
      if (k == 0) {
        if (bos_liste == YOK) {
          bos_liste = static_cast<std::uint32_t>(temsilci.size());
          temsilci.push_back({nullptr, BOS, true});
        }
        continue;
      }
      if (!hs || son_havuz != r.havuz.get()) {
        son_havuz = r.havuz.get();
        hs = &havuzlar[son_havuz];
      }
      for (std::uint32_t j = 0; j < k; ++j) {
        const std::uint32_t a = l.sonraki_no();
        const bool son = j + 1 == k;
        const std::size_t g = std::size_t{2} * a + son;
        if (hs->size() <= g) hs->resize(g + 1, YOK);
        if ((*hs)[g] == YOK) {
          (*hs)[g] = static_cast<std::uint32_t>(temsilci.size());
          temsilci.push_back({r.havuz.get(), a, son});
        }
      }
    }
  }
  std::uint32_t kova_sayisi = 0;
  {
    std::vector<std::uint32_t> sira;
    {
      const AnahtarDeposu d(temsilci.size(), [&](std::size_t i, std::string& k) {
        const Temsilci& t = temsilci[i];
        if (t.ad == BOS) return true;
        const bool hizli = tr_key_hizli(t.havuz->ilac_adi(t.ad), k);
        if (!t.son) k.append(" / ");
        return hizli;
      });
      if (d.bozuk()) return std::nullopt;
      sira = d.siralar(kova_sayisi);
    }
    temsilci = {};
    for (auto& [h, hs] : havuzlar)
      for (std::uint32_t& a : hs)
        if (a != YOK) a = sira[a] + 1;
    if (bos_liste != YOK) bos_liste = sira[bos_liste] + 1;
  }
  // Satırın adlarının sıraları, sırayla.
  struct Adlar {
    const std::uint32_t* sira;
    AskiHavuzu::IlacListesi l;
    std::uint32_t k, j = 0;
    std::uint32_t sonraki() {
      const std::uint32_t a = l.sonraki_no();
      ++j;
      return sira[std::size_t{2} * a + (j == k)];
    }
  };
  auto adlari = [&](const AskiSatiri& r) {
    auto l = r.havuz->ilaclar(r.ilac);
    const std::uint32_t k = l.sayi();
    return Adlar{k ? havuzunki(r.havuz.get()).data() : nullptr, l, k};
  };
  // İlk adların sıraları bir sayıda, en anlamlı bitlerden; sığmayan adlar varsa dizinin kalanı.
  unsigned bit = 1;
  while (bit < 32 && (std::uint64_t{1} << bit) <= kova_sayisi) ++bit;
  const std::uint32_t sigan = 64 / bit;
  struct Oge {
    std::uint64_t on;
    std::uint32_t no;
    std::uint32_t uz;  // dizinin boyu (boş listede boş listenin adı: 1)
  };
  std::vector<Oge> o(n);
  core::dilimlerde(n, parca_sayisi(n), [&](std::size_t bas, std::size_t son) {
    for (std::size_t i = bas; i < son; ++i) {
      if (i + 16 < son) satirlar[i + 16].havuz->ilaclari_iste(satirlar[i + 16].ilac);
      Adlar d = adlari(satirlar[i]);
      const std::uint32_t uz = d.k ? d.k : 1;
      std::uint64_t v = 0;
      for (std::uint32_t j = 0; j < sigan; ++j) v = (v << bit) | (j >= uz ? 0 : d.k ? d.sonraki() : bos_liste);
      o[i] = {v, static_cast<std::uint32_t>(i), uz};
    }
  });
  // Öndeki sayıları eşit iki satırın kalan adları sırayla; kısa dizi önce. Yalnız ikisinden biri
  // sayıya sığmayan adlıysa listeler okunur (boş liste hep sığar).
  auto kalan = [&](const Oge& x, const Oge& y) {
    if (x.uz <= sigan && y.uz <= sigan) return 0;
    Adlar a = adlari(satirlar[x.no]), b = adlari(satirlar[y.no]);
    for (std::uint32_t j = 0; j < sigan; ++j) {
      if (j < a.k) a.sonraki();
      if (j < b.k) b.sonraki();
    }
    for (; a.j < a.k && b.j < b.k;) {
      const std::uint32_t p = a.sonraki(), q = b.sonraki();
      if (p != q) return p < q ? -1 : 1;
    }
    return a.j < a.k ? 1 : b.j < b.k ? -1 : 0;
  };
  auto fark = [&](const Oge& a, const Oge& b) {
    if (a.on != b.on) return a.on < b.on ? -1 : 1;
    return kalan(a, b);
  };
  return yonlu_sira(o, yon, fark);
}

// Reçete numarası: her poşetin kendi numarası var. Satırda duran ASCII numaranın anahtarı (harf başına
// iki rakam, en çok on dört bayt) doğrudan iki sayıya yazılır; havuzdaki (uzun ya da boş) ve ASCII
// olmayan numaraların anahtarı depoda. 285k satırda satır başına anahtar metni kurmak bütün
// kolonların en uzun tıklamasıydı.
std::vector<std::uint32_t> receteyle(const std::vector<AskiSatiri>& satirlar, bool yon) {
  const std::size_t n = satirlar.size();
  constexpr std::uint32_t DEPODA = static_cast<std::uint32_t>(-1);
  struct Oge {
    std::uint64_t u, v;
    std::uint32_t uz;  // anahtarın boyu; DEPODA: anahtar depoda (d. anahtar)
    std::uint32_t d;
    std::uint32_t no;
  };
  std::vector<Oge> o(n);
  std::vector<std::vector<std::uint32_t>> depodakiler(parca_sayisi(n));
  core::parcalarda(depodakiler.size(), [&](std::size_t k) {
    const std::size_t parca = depodakiler.size();
    for (std::size_t i = n * k / parca, son = n * (k + 1) / parca; i < son; ++i) {
      const AskiSatiri& r = satirlar[i];
      Oge& g = o[i];
      g = {0, 0, DEPODA, 0, static_cast<std::uint32_t>(i)};
      if (r.bayrak & AskiSatiri::RECETE_HAVUZDA) {
        depodakiler[k].push_back(static_cast<std::uint32_t>(i));
        continue;
      }
      unsigned char b[16] = {};
      std::size_t uz = 0;
      bool ascii = true;
      for (const char c : r.recete_) {
        if (c == '\0') break;
        const auto h = static_cast<unsigned char>(c);
        if (h >= 0x80) {
          ascii = false;
          break;
        }
        const char32_t l = h >= 'A' && h <= 'Z' ? h + 32 : h;
        if (const char* kod = harf_kodu(l)) {
          b[uz++] = static_cast<unsigned char>(kod[0]);
          b[uz++] = static_cast<unsigned char>(kod[1]);
        } else {
          b[uz++] = static_cast<unsigned char>(l);
        }
      }
      if (!ascii) {
        depodakiler[k].push_back(static_cast<std::uint32_t>(i));
        continue;
      }
      for (int j = 0; j < 8; ++j) g.u = (g.u << 8) | b[j];
      for (int j = 8; j < 16; ++j) g.v = (g.v << 8) | b[j];
      g.uz = static_cast<std::uint32_t>(uz);
    }
  });
  std::vector<std::uint32_t> depodaki;
  for (const auto& p : depodakiler) depodaki.insert(depodaki.end(), p.begin(), p.end());
  depodakiler = {};
  const AnahtarDeposu depo(depodaki.size(), [&](std::size_t j, std::string& k) {
    std::string t;
    tr_key(satirlar[depodaki[j]].recete(t), k);
    return true;
  });
  for (std::size_t j = 0; j < depodaki.size(); ++j) {
    Oge& g = o[depodaki[j]];
    g.d = static_cast<std::uint32_t>(j);
    const auto [u, v] = depo.on(j);
    g.u = u;
    g.v = v;
  }
  auto metin = [&](const Oge& g, char* b) -> std::string_view {
    if (g.uz == DEPODA) return depo.metin(g.d);
    for (int j = 0; j < 8; ++j) b[j] = static_cast<char>(g.u >> (56 - 8 * j));
    for (int j = 0; j < 8; ++j) b[8 + j] = static_cast<char>(g.v >> (56 - 8 * j));
    return {b, g.uz};
  };
  auto fark = [&](const Oge& a, const Oge& b) {
    if (a.u != b.u) return a.u < b.u ? -1 : 1;
    if (a.v != b.v) return a.v < b.v ? -1 : 1;
    if (a.uz != DEPODA && b.uz != DEPODA) return a.uz == b.uz ? 0 : a.uz < b.uz ? -1 : 1;
    char x[16], y[16];
    const int c = metin(a, x).compare(metin(b, y));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  };
  return yonlu_sira(o, yon, fark);
}

// Zamanın sıra sayısı: alanları büyükten küçüğe bit bit (Zaman'ın karşılaştırmasıyla aynı sıra).
std::int64_t zaman_sayisi(const core::Zaman& z) {
  return static_cast<std::int64_t>(z.yil) << 26 | static_cast<std::int64_t>(z.ay) << 22 |
         static_cast<std::int64_t>(z.gun) << 17 | static_cast<std::int64_t>(z.saat) << 12 |
         static_cast<std::int64_t>(z.dakika) << 6 | static_cast<std::int64_t>(z.saniye);
}

// Satırdaki zaman kodunun sırası: ekranda gösterilen metnin okunuşu (okunamayan en eski, Zaman{}).
// Kodlanmış zaman okunmuş bir zamanın alanlarıdır (ekranda saniyesiz); yalnız metinle tutulan okunur.
std::int64_t zaman_sirasi(const AskiSatiri& r, std::uint32_t kod) {
  if (kod & AskiSatiri::ZAMAN_METIN)
    return zaman_sayisi(core::zaman_coz((*r.havuz)[kod & ~AskiSatiri::ZAMAN_METIN]).value_or(core::Zaman{}));
  core::Zaman z;
  z.yil = static_cast<int>(kod >> 20) + 1900;
  z.ay = static_cast<int>(kod >> 16 & 15);
  z.gun = static_cast<int>(kod >> 11 & 31);
  z.saat = static_cast<int>(kod >> 6 & 31);
  z.dakika = static_cast<int>(kod & 63);
  z.saniye = 0;
  return zaman_sayisi(z);
}

// Birkaç değerli kolonların kimlik kapsamları (havuzdan bağımsız).
const char UCRET_KAPSAMI = 0, DURUM_KAPSAMI = 0;

}  // namespace

std::vector<std::uint32_t> sira_hesapla(const std::vector<AskiSatiri>& satirlar, const Siralama& s) {
  const std::string_view kolon = s.kolon;
  const bool yon = s.yon;
  if (kolon == "koyma_zamani")
    return sayilarla(satirlar, yon, [](const AskiSatiri& r) { return zaman_sirasi(r, r.koyma); });
  if (kolon == "teslim_zamani")
    return sayilarla(satirlar, yon, [](const AskiSatiri& r) { return zaman_sirasi(r, r.tzaman); });
  // Ekrandaki "N g"nin sayısı; "?" (okunamayan askı zamanı) -1.
  if (kolon == "bekleme")
    return sayilarla(satirlar, yon, [](const AskiSatiri& r) -> std::int64_t { return r.gun().value_or(-1); });
  auto havuzda = [](const AskiSatiri& r, std::uint32_t no) { return Kimlik{r.havuz.get(), no}; };
  auto adi = [&](const AskiSatiri& r) { return havuzda(r, r.m[AskiSatiri::M_HASTA]); };
  // Farklı değerin anahtarı kolonun tek kuralından (siralama_anahtari; terminalin dizini de onu yazar).
  auto kur = [kolon](const AskiSatiri& r, std::string& k) { siralama_anahtari(r, kolon, k); };
  if (kolon == "hasta_adi" || kolon == "soyisim") return kovalarla(satirlar, yon, adi, kur);
  const int no = kolon_no(kolon);
  if (no < 0) {
    std::vector<std::uint32_t> sira(satirlar.size());
    std::iota(sira.begin(), sira.end(), 0);
    return sira;
  }
  const auto i = static_cast<std::size_t>(no);
  auto ek = [&](AskiSatiri::Ek e) {
    return [=](const AskiSatiri& r) { return havuzda(r, r.havuz->ek(r.ek)[e]); };
  };
  switch (i) {
    case kolon_yeri("aski_yeri"):
      return kovalarla(satirlar, yon, [&](const AskiSatiri& r) { return havuzda(r, r.ek); }, kur);
    case kolon_yeri("recete_no"): return receteyle(satirlar, yon);
    case kolon_yeri("ilaclar"):
      if (auto sira = ilaclarla(satirlar, yon)) return std::move(*sira);
      return kovalarla(satirlar, yon, [](const AskiSatiri&) { return Kimlik{}; }, kur);
    case kolon_yeri("telefon"):
      return kovalarla(satirlar, yon, [&](const AskiSatiri& r) { return havuzda(r, r.m[AskiSatiri::M_TEL]); }, kur);
    case kolon_yeri("ucret"):
      return kovalarla(
          satirlar, yon,
          [](const AskiSatiri& r) {
            const auto u = r.ucret();
            return Kimlik{&UCRET_KAPSAMI, !u ? 0u : *u == 1 ? 1u : *u == 0 ? 2u : 0u};
          },
          kur);
    case kolon_yeri("tutar"):
      return kovalarla(satirlar, yon, [&](const AskiSatiri& r) { return havuzda(r, r.m[AskiSatiri::M_TUTAR]); }, kur);
    case kolon_yeri("kosan_personel"): return kovalarla(satirlar, yon, ek(AskiSatiri::E_KOSAN), kur);
    case kolon_yeri("not_"): return kovalarla(satirlar, yon, ek(AskiSatiri::E_NOT), kur);
    case kolon_yeri("teslim_personel"): return kovalarla(satirlar, yon, ek(AskiSatiri::E_TPERSONEL), kur);
    case kolon_yeri("teslim_kime"): return kovalarla(satirlar, yon, ek(AskiSatiri::E_TKIME), kur);
    case kolon_yeri("teslim_notu"): return kovalarla(satirlar, yon, ek(AskiSatiri::E_TNOT), kur);
    case kolon_yeri("durum"):
      return kovalarla(
          satirlar, yon, [](const AskiSatiri& r) { return Kimlik{&DURUM_KAPSAMI, r.askida() ? 1u : 0u}; }, kur);
    default: return kovalarla(satirlar, yon, [](const AskiSatiri&) { return Kimlik{}; }, kur);
  }
}

bool siralama_anahtari(const AskiSatiri& r, std::string_view kolon, std::string& k) {
  // Sayı: işaret biti çevrilmiş büyük uçlu sekiz bayt (bayt sırası sayı sırası).
  const auto sayi = [&](std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v) ^ (std::uint64_t{1} << 63);
    for (int j = 7; j >= 0; --j) k.push_back(static_cast<char>(u >> (8 * j)));
  };
  if (kolon == "koyma_zamani") {
    sayi(zaman_sirasi(r, r.koyma));
    return true;
  }
  if (kolon == "teslim_zamani") {
    sayi(zaman_sirasi(r, r.tzaman));
    return true;
  }
  if (kolon == "bekleme") return false;
  if (kolon == "hasta_adi") {
    tr_key(r.hasta(), k);
    return true;
  }
  if (kolon == "soyisim") {
    const auto sozcukler = core::bosluklara_bol(r.hasta());
    if (!sozcukler.empty()) tr_key(sozcukler.back(), k);
    return true;
  }
  const int no = kolon_no(kolon);
  if (no < 0) return true;
  std::string t;
  if (kolon == "recete_no") {
    tr_key(r.recete(t), k);
    return true;
  }
  // Ekran metninin anahtarı: Türk abecesi kodu; yer, telefon, ücret ve tutar küçük harfle.
  const std::string_view v = r.alan(static_cast<std::size_t>(no), t);
  if (kolon == "aski_yeri" || kolon == "telefon" || kolon == "ucret" || kolon == "tutar")
    k.append(core::kucuk_harf(v));
  else
    tr_key(v, k);
  return true;
}

YerlesimYolu yerlesim_yolu(const std::vector<std::uint32_t>& sira) {
  // Döngülerin yolu: yerinde kalmayan satır başına dört bayt. Yol eşit parçalara bölünür; parça
  // sınırına düşen döngünün başı kesik'te. Yalnızca sıraya bakar (satırlara değil): işçide kurulur,
  // satırların taşınması ana iş parçacığında yolu yürür (döngü izlemek her adımda bir önceki
  // okumayı bekler; yürümek satırları ileriden ister).
  YerlesimYolu y;
  const std::size_t n = sira.size();
  y.n = n;
  if (n >= YerlesimYolu::SON) throw std::length_error("sıralanacak satır çok");
  for (std::size_t i = 0; i < n; ++i) y.uzun += sira[i] != i;
  if (y.uzun == 0) return y;
  y.parca = std::min(parca_sayisi(n), y.uzun);
  y.yol.reserve(y.uzun);
  y.kesik.assign(y.parca + 1, YerlesimYolu::YOK);
  std::vector<std::uint64_t> gorulen((n + 63) / 64, 0);
  std::size_t w = 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (sira[i] == i || (gorulen[i / 64] >> (i % 64) & 1)) continue;
    const std::size_t bas = y.yol.size();
    std::size_t j = i;
    do {
      gorulen[j / 64] |= std::uint64_t{1} << (j % 64);
      if (w < y.parca && y.sinir(w) == y.yol.size()) {
        if (y.yol.size() != bas) y.kesik[w] = bas;
        ++w;
      }
      y.yol.push_back(static_cast<std::uint32_t>(j));
      j = sira[j];
    } while (j != i);
    y.yol.back() |= YerlesimYolu::SON;
  }
  return y;
}

void yolla_yerlestir(std::vector<AskiSatiri>& satirlar, const YerlesimYolu& y) {
  // Yerinde, döngü döngü: satırların geçici kopyası tutulmaz (1M satırda 64 MB'tı). Parçalar
  // işçilerde; parça sınırına düşen döngünün sınırdaki ve baştaki satırı önceden kenara alınır, o
  // adımı yapan parça satırı oradan alır.
  if (y.uzun == 0) return;
  if (satirlar.size() != y.n) throw std::logic_error("yerleşim yolu başka satırların");
  constexpr std::uint32_t SON = YerlesimYolu::SON;
  constexpr std::size_t YOK = YerlesimYolu::YOK;
  const std::size_t parca = y.parca;
  const auto& yol = y.yol;
  const auto& kesik = y.kesik;
  auto yer = [&](std::size_t k) { return yol[k] & ~SON; };
  // sinirdaki[w]: w. parçanın ilk yerindeki satır (w-1. parça son adımında alır); bastaki[w]: kesik
  // döngünün başındaki satır (döngüyü bitiren parça alır), döngü başına bir kez.
  std::vector<AskiSatiri> sinirdaki(parca + 1), bastaki(parca + 1);
  std::vector<std::size_t> bas_no(parca + 1, YOK);
  for (std::size_t w = 1; w < parca; ++w) {
    if (kesik[w] == YOK) continue;
    sinirdaki[w] = std::move(satirlar[yer(y.sinir(w))]);
    bas_no[w] = kesik[w - 1] == kesik[w] ? bas_no[w - 1] : w;
    if (bas_no[w] == w) bastaki[w] = std::move(satirlar[yer(kesik[w])]);
  }
  constexpr std::size_t ILERI = 16;
  core::parcalarda(parca, [&](std::size_t w) {
    const std::size_t son = y.sinir(w + 1);
    auto iste = [&](std::size_t k) {
      if (k + ILERI < son) __builtin_prefetch(&satirlar[yer(k + ILERI)]);
    };
    // k'dan döngünün sonuna ya da parçanın sonuna dek kaydırır; dönen: bir sonraki yer.
    auto kaydir = [&](std::size_t k, AskiSatiri* bastan) {
      for (;; ++k) {
        iste(k);
        if (yol[k] & SON) {
          satirlar[yer(k)] = std::move(*bastan);
          return k + 1;
        }
        if (k + 1 == son) {
          satirlar[yer(k)] = std::move(sinirdaki[w + 1]);
          return k + 1;
        }
        satirlar[yer(k)] = std::move(satirlar[yer(k + 1)]);
      }
    };
    std::size_t k = y.sinir(w);
    if (kesik[w] != YOK) k = kaydir(k, &bastaki[bas_no[w]]);
    while (k < son) {
      if (kesik[w + 1] == k) {
        // Sonraki parçaya uzanan döngü: başı kenarda, burada yalnız kaydırılır.
        k = kaydir(k, nullptr);
        continue;
      }
      AskiSatiri ilk = std::move(satirlar[yer(k)]);
      k = kaydir(k, &ilk);
    }
  });
}

void sirayla_yerlestir(std::vector<AskiSatiri>& satirlar, const std::vector<std::uint32_t>& sira) {
  yolla_yerlestir(satirlar, yerlesim_yolu(sira));
}

void sirala(std::vector<AskiSatiri>& satirlar, const Siralama& s) { sirayla_yerlestir(satirlar, sira_hesapla(satirlar, s)); }

}  // namespace morvadelin::hold
