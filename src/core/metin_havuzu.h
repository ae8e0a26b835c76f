#pragma once
// Çok sayıda kısa metnin ortak deposu: metinler büyük parçalara arka arkaya yazılır, her metin bir
// sıra alır. Parçalar taşınmaz: havuz büyüdükçe verilen string_view'lar ve ham yerler geçerli kalır
// (satırlar metinlerini görünümle anar). Metin başına dört bayt (bitişi); istenirse aynı metni bir
// kez tutan açık adresli bir dizin. Her metin tek parçanın içindedir; parçadan uzun metin kendi
// parçasındadır. Tek iş parçacığında kurulur; kurulmuş havuzu birçok iş parçacığı okuyabilir.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvadelin::core {

// Kısa metinlerde std::hash'ten hızlı (FNV-1a), açık adresli dizinin dağılımına yeter.
inline std::uint64_t metin_ozeti(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h ^ (h >> 29);
}

// Yuva: dizinin bir gözünün genişliği. 64 bit: özetin üst yarısı ve sıra; özeti tutmayan gözde metin
// okunmaz (yüz binlerce satırın kuruluşunda hızlı). 32 bit: yalnız sıra; yarı bellek, çakışmada metin
// karşılaştırılır (dizini sürekli tutan küçük havuzlar için). PARCA: ikinin kuvveti; varsayılanı mmap
// eşiğinin üstünde, havuz bırakılınca bellek hemen işletim sistemine döner.
template <typename Yuva = std::uint64_t, std::size_t PARCA = 256 * 1024>
class MetinHavuzu {
  static_assert(std::is_same_v<Yuva, std::uint32_t> || std::is_same_v<Yuva, std::uint64_t>);
  static_assert(std::has_single_bit(PARCA) && PARCA >= 64 && PARCA <= (std::size_t{1} << 30));

 public:
  using Sira = std::uint32_t;
  // 0. metin hep boş metindir: boş metin dizine girmeden 0 alır.
  static constexpr Sira BOS = 0;

  MetinHavuzu() { son_.push_back(0); }
  MetinHavuzu(MetinHavuzu&& o) noexcept : MetinHavuzu() { takas(o); }
  MetinHavuzu& operator=(MetinHavuzu&& o) noexcept {
    if (this != &o) {
      MetinHavuzu b;
      b.takas(o);
      takas(b);
    }
    return *this;
  }
  // Kopya kendi parçalarını alır, aslıyla aynı düzende (sıralar ve ham yerler aynı; açık parçanın
  // boyu da: kopyaya eklenen orada sürer, her kopya yeni parça açmaz).
  MetinHavuzu(const MetinHavuzu& o)
      : son_(o.son_), yuva_(o.yuva_), dizinli_(o.dizinli_), uc_(o.uc_), kap_(o.kap_), ham_(o.ham_) {
    yer_.resize(o.yer_.size(), nullptr);
    parcalar_.reserve(o.parcalar_.size());
    for (std::size_t i = 0; i < o.parcalar_.size(); ++i) {
      const Parca& p = o.parcalar_[i];
      const std::uint32_t kap = i + 1 == o.parcalar_.size() ? p.kap : p.dolu;
      auto yeni = std::make_unique_for_overwrite<char[]>(std::max<std::uint32_t>(kap, 1));
      std::memcpy(yeni.get(), o.yer_[p.bas / PARCA], p.dolu);
      parca_bagla(p.bas, kap, std::move(yeni));
      parcalar_.back().dolu = p.dolu;
    }
  }
  MetinHavuzu& operator=(const MetinHavuzu& o) {
    if (this != &o) {
      MetinHavuzu k(o);
      takas(k);
    }
    return *this;
  }

  // Metnin sırası; dizinle: aynı metin her zaman aynı sırayı alır (ilk eklemede dizin kurulur, bırakıldıysa
  // bütün metinlerle yeniden kurulur).
  Sira ekle(std::string_view s) {
    if (s.empty()) return BOS;
    if (yuva_.empty()) dizini_kur(son_.size());
    const std::uint64_t oz = metin_ozeti(s);
    const std::size_t maske = yuva_.size() - 1;
    std::size_t i = oz & maske;
    for (; yuva_[i]; i = (i + 1) & maske)
      if (const Sira k = eslesen(yuva_[i], oz, s); k != BOS) return k;
    const Sira sira = tekil_ekle(s);
    yuva_[i] = goz(oz, sira);
    if (++dizinli_ * 4 > yuva_.size() * 3) dizini_buyut(yuva_.size() * 2);
    return sira;
  }
  // Dizine bakmadan (tekrar etmeyeceği bilinen metin): dizin boşuna büyümez.
  Sira tekil_ekle(std::string_view s) {
    // Metnin başı bir önceki metnin bitişinden çıkarılır: araya ham blok girmiş havuzda yanlış olurdu.
    if (ham_) throw std::logic_error("ham blok yazılmış havuza metin eklenemez");
    if (s.empty()) {
      son_.push_back(uc_);
      return static_cast<Sira>(son_.size() - 1);
    }
    char* p = yer(s.size());
    std::memcpy(p, s.data(), s.size());
    son_.push_back(uc_);
    return static_cast<Sira>(son_.size() - 1);
  }
  std::string_view operator[](Sira i) const {
    std::uint32_t b = i ? son_[i - 1] : 0;
    const std::uint32_t e = son_[i];
    if (b == e) return {};
    // Parçanın sınırını aşan metin sonraki parçanın başındadır.
    if (b / PARCA != (e - 1) / PARCA) b = yukari(b);
    return {yer_[b / PARCA] + b % PARCA, e - b};
  }
  // Sırası olmayan, taşınmayan n bayt (satırın kendi düzeninde yazdığı blok): genel yeri ve belleği.
  // Bir havuz ya metinlerin ya ham blokların deposudur.
  std::pair<std::uint32_t, char*> blok_ayir(std::size_t n) {
    if (son_.size() > 1) throw std::logic_error("metin eklenmiş havuza ham blok yazılamaz");
    ham_ = true;
    char* p = yer(n);
    return {static_cast<std::uint32_t>(uc_ - n), p};
  }
  // Genel yerin belleği (blok_ayir'ın verdiği yer).
  char* blok(std::uint32_t g) const { return yer_[g / PARCA] + g % PARCA; }

  // Metin sayısı (0. boş metinle).
  std::size_t size() const { return son_.size(); }
  // Ayrılmış bütün bellek (parçalar, bitişler, dizin).
  std::size_t bayt() const {
    std::size_t t = son_.capacity() * sizeof(std::uint32_t) + yuva_.capacity() * sizeof(Yuva) +
                    yer_.capacity() * sizeof(char*) + parcalar_.capacity() * sizeof(Parca);
    for (const Parca& p : parcalar_) t += p.kap;
    return t;
  }
  // Aşağı yukarı bu kadar metin dizine girecek: dizin baştan o boyda kurulur.
  void dizin_ayir(std::size_t metin) {
    std::size_t boy = std::max<std::size_t>(yuva_.size(), 16);
    while (metin * 4 > boy * 3) boy *= 2;
    if (yuva_.empty())
      dizini_kur(son_.size(), boy);
    else if (boy > yuva_.size())
      dizini_buyut(boy);
  }
  void bitis_ayir(std::size_t metin) { son_.reserve(metin); }
  // Kurulum bitti: dizin bırakılır, bitişlerin fazla yeri geri verilir.
  void dizini_birak() {
    std::vector<Yuva>().swap(yuva_);
    dizinli_ = 0;
  }
  void sikistir() { son_.shrink_to_fit(); }

 private:
  struct Parca {
    std::unique_ptr<char[]> p;
    std::uint32_t bas;   // genel yer
    std::uint32_t kap;   // ayrılan
    std::uint32_t dolu;  // yazılan
  };
  static constexpr std::uint32_t EN_AZ = 256;
  static constexpr std::uint64_t SINIR = std::uint64_t{1} << 32;

  char* yer(std::size_t n) {
    // Dolu parçada boş blok da yeni parçaya: genel yeri bir belleğe düşsün.
    if (n > kap_ - uc_ || uc_ == kap_) parca_ac(std::max<std::size_t>(n, 1));
    char* p = yer_[uc_ / PARCA] + uc_ % PARCA;
    uc_ += static_cast<std::uint32_t>(n);
    parcalar_.back().dolu = uc_ - parcalar_.back().bas;
    return p;
  }
  static std::uint32_t yukari(std::uint32_t g) {
    return static_cast<std::uint32_t>((std::uint64_t{g} + PARCA - 1) / PARCA * PARCA);
  }
  static Yuva goz(std::uint64_t oz, Sira s) {
    if constexpr (sizeof(Yuva) == 8)
      return (oz & 0xFFFFFFFF00000000ull) | (std::uint64_t{s} + 1);
    else
      return s + 1;
  }
  Sira eslesen(Yuva y, std::uint64_t oz, std::string_view s) const {
    const auto k = static_cast<Sira>(static_cast<std::uint32_t>(y) - 1);
    if constexpr (sizeof(Yuva) == 8)
      if ((y ^ oz) >> 32) return BOS;
    return (*this)[k] == s ? k : BOS;
  }
  // Yeni parça: n sığar; küçük havuz küçük parçayla başlar, toplamla ikiye katlanır, en çok PARCA.
  void parca_ac(std::size_t n) {
    const std::uint64_t bas = yukari(uc_);
    const std::size_t toplam = std::size_t{uc_};
    const std::size_t kap =
        n > PARCA ? n : std::clamp<std::size_t>(std::bit_ceil(std::max(n, toplam)), EN_AZ, PARCA);
    if (bas + kap >= SINIR) throw std::length_error("metin havuzu doldu");
    parca_bagla(static_cast<std::uint32_t>(bas), static_cast<std::uint32_t>(kap),
                std::make_unique_for_overwrite<char[]>(kap));
    uc_ = static_cast<std::uint32_t>(bas);
    kap_ = static_cast<std::uint32_t>(bas + kap);
  }
  void parca_bagla(std::uint32_t bas, std::uint32_t kap, std::unique_ptr<char[]> p) {
    const std::size_t ilk = bas / PARCA, son = (std::uint64_t{bas} + std::max<std::uint32_t>(kap, 1) - 1) / PARCA;
    if (yer_.size() <= son) yer_.resize(son + 1, nullptr);
    for (std::size_t k = ilk; k <= son; ++k) yer_[k] = p.get() + (k - ilk) * PARCA;
    parcalar_.push_back({std::move(p), bas, kap, 0});
  }
  void dizini_kur(std::size_t metin, std::size_t boy = 16) {
    while (metin * 4 > boy * 3) boy *= 2;
    yuva_.assign(boy, 0);
    dizinli_ = 0;
    const std::size_t maske = boy - 1;
    for (Sira k = 1; k < son_.size(); ++k) {
      const std::string_view s = (*this)[k];
      if (s.empty()) continue;
      const std::uint64_t oz = metin_ozeti(s);
      std::size_t i = oz & maske;
      bool var = false;
      for (; yuva_[i]; i = (i + 1) & maske)
        if (eslesen(yuva_[i], oz, s) != BOS) {
          var = true;
          break;
        }
      if (var) continue;
      yuva_[i] = goz(oz, k);
      ++dizinli_;
    }
  }
  void dizini_buyut(std::size_t boy) {
    std::vector<Yuva> yeni(boy, 0);
    const std::size_t m = boy - 1;
    for (const Yuva y : yuva_) {
      if (!y) continue;
      std::size_t j = metin_ozeti((*this)[static_cast<Sira>(static_cast<std::uint32_t>(y) - 1)]) & m;
      while (yeni[j]) j = (j + 1) & m;
      yeni[j] = y;
    }
    yuva_ = std::move(yeni);
  }
  void takas(MetinHavuzu& o) noexcept {
    std::swap(son_, o.son_);
    std::swap(yuva_, o.yuva_);
    std::swap(dizinli_, o.dizinli_);
    std::swap(yer_, o.yer_);
    std::swap(parcalar_, o.parcalar_);
    std::swap(uc_, o.uc_);
    std::swap(kap_, o.kap_);
    std::swap(ham_, o.ham_);
  }

  std::vector<std::uint32_t> son_;  // i. metnin genel bitişi
  std::vector<Yuva> yuva_;          // dizin (0 boş); boşsa dizin yok
  std::size_t dizinli_ = 0;
  std::vector<char*> yer_;          // PARCA'lık genel dilim → belleği
  std::vector<Parca> parcalar_;
  std::uint32_t uc_ = 0;            // sonraki yazılacak genel yer
  std::uint32_t kap_ = 0;           // açık parçanın genel sonu
  bool ham_ = false;                // blok_ayir'la ham blok yazıldı
};

}  // namespace morvadelin::core
