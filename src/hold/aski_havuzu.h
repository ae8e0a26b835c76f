#pragma once
// "Tümü"nün yüz binlerce satırının metin havuzu ve ona sayılan bağ. Havuz tek iş parçacığında
// kurulur, sonra salt okunur; satırlar onu bağla paylaşır, son bağla gider.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/metin_havuzu.h"

namespace morvadelin::hold {

struct AskiSatiri;
class HavuzBagi;

// Bir yüklemenin (ya da okuma parçasının) metin havuzu: her farklı metin bir kez, satırlar onu
// sırasıyla anar. "Tümü"nün yüz binlerce satırında ad, yer, personel, ilaç adı ve tutar çok kez
// tekrar eder; her satır metinlerini kendisi tuttuğunda satır başına ~420 bayttı. Havuz yalnızca
// kurulurken (tek iş parçacığında) değişir; sonra salt okunur, satırlar onu sayılan bağla paylaşır.
class AskiHavuzu {
 public:
  AskiHavuzu();
  AskiHavuzu(const AskiHavuzu&) = delete;
  AskiHavuzu& operator=(const AskiHavuzu&) = delete;
  // Metnin sırası; aynı metin aynı sırayı alır.
  std::uint32_t ekle(std::string_view s);
  // Tekrar etmeyen metin (reçete numarası) dizine bakmadan eklenir: aramanın yuvası hep boş
  // çıkıyordu, dizini de iki katına büyütüyordu.
  std::uint32_t tekil_ekle(std::string_view s);
  std::string_view operator[](std::uint32_t i) const { return metin_[i]; }
  // " / " ile birleşik ilaç adları, ad ad: listenin havuzdaki yeri. Birleştirilince aynı metin çıkar.
  std::uint32_t ilaclar_ekle(std::string_view birlesik);
  // Listenin okuyucusu: adların sayısı ve sırayla metinleri. Listeler ilaç adlarının kendi
  // sıralarıyla (bir yüklemede birkaç bin farklı ad), 16 bitlik sözcüklerde: KACIS'tan küçük değer
  // tek sözcük, ötekiler KACIS ve iki sözcük (satır başına sekiz bayt az).
  static constexpr std::uint16_t KACIS = 0xFFFF;
  class IlacListesi {
   public:
    IlacListesi(const AskiHavuzu& h, const std::uint16_t* p) : h_(h), p_(p) { n_ = al(); }
    std::uint32_t sayi() const { return n_; }
    std::string_view sonraki() { return h_[h_.ilac_adi_[al()]]; }
    // Sonraki adın ilaç adı sırası (ilac_adi ile metni).
    std::uint32_t sonraki_no() { return al(); }

   private:
    std::uint32_t al() {
      const std::uint32_t v = *p_++;
      if (v != KACIS) return v;
      const std::uint32_t alt = *p_++;
      return alt | std::uint32_t{*p_++} << 16;
    }
    const AskiHavuzu& h_;
    const std::uint16_t* p_;
    std::uint32_t n_ = 0;
  };
  IlacListesi ilaclar(std::uint32_t yer) const { return {*this, ilac_.data() + yer}; }
  std::string_view ilac_adi(std::uint32_t no) const { return (*this)[ilac_adi_[no]]; }
  // Listenin belleği önceden istenir: satırlar okunma sırasında değilken (sıralanmış "Tümü") her
  // satırın listesi başka yerdedir, bakışı bellek bekler.
  void ilaclari_iste(std::uint32_t yer) const { __builtin_prefetch(ilac_.data() + yer); }
  // Sekizli metin sıraları (satırın az değerli alanları); aynı sekizli aynı sırayı alır.
  static constexpr std::size_t EK = 8;
  std::uint32_t ek_ekle(const std::array<std::uint32_t, EK>& e);
  const std::uint32_t* ek(std::uint32_t i) const { return ek_.data() + std::size_t{i} * EK; }
  // Kurulumda aşağı yukarı bu kadar farklı metin gelecek: dizin baştan o boyda kurulur (iki katına
  // çıka çıka yeniden kurulmaz).
  void dizin_ayir(std::size_t metin);
  // Kurulum bitti: arama dizini bırakılır, fazla yer geri verilir.
  void bitir();
  // Ayrılmış bellek, bölüm bölüm (bayt): ölçüm satırların baytlarının nerede durduğunu gösterir.
  struct Bellek {
    std::size_t metin = 0, son = 0, ilac = 0, ilac_adi = 0, ek = 0, dizin = 0;
    std::size_t toplam() const { return metin + son + ilac + ilac_adi + ek + dizin; }
  };
  Bellek bellek() const;

 private:
  friend class HavuzBagi;
  friend void havuzlari_birlestir(const std::vector<std::span<AskiSatiri>>& parcalar);
  // Metinler parçalı, taşınmayan bellekte (büyürken kopyalanmaz, bitince küçültülmez).
  // Dizinin gözü 32 bit: okurken her parçanın dizini birlikte bellekte (285k'da gözü 64 bitken ~4 MB).
  core::MetinHavuzu<std::uint32_t> metin_;
  // Kurulurken: i. metin dizine girmedi (tekil_ekle). Birleşirken kaynağın tekilleri dizinsiz geçer.
  std::vector<bool> tekil_{false};
  std::size_t dizinli_ = 0;  // dizindeki metin sayısı
  void ilac_yaz(std::uint32_t v);
  std::uint32_t ilac_adi_ekle(std::uint32_t metin);  // adın metin sırasından ilaç adı sırası
  std::vector<std::uint16_t> ilac_;
  std::vector<std::uint32_t> ilac_adi_;  // ilaç adı sırası → metin sırası
  std::vector<std::uint32_t> ilac_no_;   // kurulurken: metin sırası → ilaç adı sırası + 1 (0 yok)
  std::vector<std::uint32_t> ek_;
  std::vector<std::uint32_t> ek_yuva_;  // kurulurken: sekizlilerin dizini
  std::atomic<std::uint32_t> bag_{0};
};

// Havuzların süreç boyu yuva tablosu: bağ havuzun işaretçisi yerine 32 bitlik yuva numarasını tutar
// ("Tümü"de satır başına dört bayt). Yuvalar bloklarda, bloklar hiç taşınmaz ve bırakılmaz: numarayı
// tutan iş parçacığı tabloya kilitsiz bakar. 0 boş bağdır.
namespace ayrinti {
inline constexpr std::uint32_t YUVA_BITI = 14;  // blok başına 16384 yuva
inline constexpr std::size_t BLOK_SAYISI = std::size_t{1} << (32 - YUVA_BITI);
extern AskiHavuzu** havuz_bloklari[BLOK_SAYISI];
inline AskiHavuzu* havuz_yuvasi(std::uint32_t i) {
  return havuz_bloklari[i >> YUVA_BITI][i & ((1u << YUVA_BITI) - 1)];
}
std::uint32_t yuva_al(AskiHavuzu* h);
void yuva_birak(std::uint32_t i);
}  // namespace ayrinti

// Havuza sayılan bağ: satır kopyalanınca havuz paylaşılır, son bağla gider.
class HavuzBagi {
 public:
  HavuzBagi() = default;
  static HavuzBagi yeni();
  HavuzBagi(const HavuzBagi& o) : y_(o.y_) { tut(); }
  HavuzBagi(HavuzBagi&& o) noexcept : y_(o.y_) { o.y_ = 0; }
  HavuzBagi& operator=(const HavuzBagi& o) {
    if (y_ != o.y_) {
      HavuzBagi k(o);
      std::swap(y_, k.y_);
    }
    return *this;
  }
  HavuzBagi& operator=(HavuzBagi&& o) noexcept {
    if (this != &o) {
      birak();
      y_ = o.y_;
      o.y_ = 0;
    }
    return *this;
  }
  ~HavuzBagi() { birak(); }
  AskiHavuzu* operator->() const { return get(); }
  AskiHavuzu& operator*() const { return *get(); }
  AskiHavuzu* get() const { return y_ ? ayrinti::havuz_yuvasi(y_) : nullptr; }
  explicit operator bool() const { return y_ != 0; }

 private:
  void tut() {
    if (y_) get()->bag_.fetch_add(1, std::memory_order_relaxed);
  }
  void birak() {
    if (y_ && get()->bag_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete get();
      ayrinti::yuva_birak(y_);
    }
    y_ = 0;
  }
  std::uint32_t y_ = 0;
};
static_assert(sizeof(HavuzBagi) == 4);

}  // namespace morvadelin::hold
