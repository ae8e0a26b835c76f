#pragma once
// Hasta rehberinin ekransız kuralları: kayıt alanlarının temizlenmesi, etiket seçenekleri, bekleme
// kaydından rehbere işleme, bellekteki rehber kopyası ve reçeteden kataloğa besleme. Pencereler
// (kayıt penceresi, rehber sayfası) bunları çağırır; burada hiçbir pencere öğesi yoktur.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/metin_havuzu.h"
#include "data/katalog_onbellek.h"
#include "data/sqlite.h"

namespace morvadelin::directory {

using Baglayici = std::function<data::Baglanti()>;

// Seçim kutularının ilk ve son girdisi; kayıt ikisini de boş (NULL) yazar.
inline constexpr std::string_view YOK = "— seçilmedi —";
inline constexpr std::string_view YENI = "➕ Yeni ekle…";

// Kayıttaki iki etiketli alan. Tablo ve kolon adları yalnızca buradan gelir: hiçbir işlev adı
// metin olarak almaz.
enum class Etiket { CariGrup, TransferYolu };

struct EtiketAdlari {
  data::Ad tablo;  // etiketlerin tablosu
  data::Ad sutun;  // hastalar'daki kolon
  std::string_view baslik;  // alanın ekrandaki adı
};

constexpr EtiketAdlari etiket_adlari(Etiket e) {
  switch (e) {
    case Etiket::CariGrup:
      return {"cari_gruplar", "cari_grup_adi", "Cari Grup"};
    case Etiket::TransferYolu:
      return {"transfer_etiketleri", "diger2", "Transfer Yolu"};
  }
  return {"transfer_etiketleri", "diger2", "Transfer Yolu"};
}

// Kaydedilecek bir alan değeri: çevresindeki boşluk atılır; boş metin, YOK ve YENI NULL olur.
std::optional<std::string> temiz(std::optional<std::string_view> x);

// Adları kod noktası sırasıyla, her biri bir kez (büyük/küçük harf ve boşluk farkı ayrı ad sayılır).
std::vector<std::string> secenekleri_sirala(std::vector<std::string> adlar);

// Etiket tablosundaki adlar ile hastalar'da kullanılan değerler, sıralı. Tablo yoksa kurulur. Bir
// hata toplamayı sessizce bitirir: o ana dek toplananlar döner.
std::vector<std::string> secenekleri_getir(Etiket e, const Baglayici& baglan);

// Etiketi tabloya ekler (varsa eklenmez). Hata sessizdir; false döner.
bool etiket_ekle(Etiket e, const std::string& ad, const Baglayici& baglan);

// Rehber listesinin satır bloklarının ortak alanı: bloklar büyük parçalara arka arkaya yazılır.
// Satır başına ayrı bir ayırma 285k'lık eczanenin 71.250 hastasında ~1,2 MB ayırıcı payı tutuyordu;
// parçalar mmap eşiğinin üstünde, liste bırakılınca bellek hemen işletim sistemine döner. Taşınan
// alanın yazma yeri onda kalmaz: boşalan listeye eklenen satır başkasının parçasına yazmaz.
using HastaBloklari = core::MetinHavuzu<std::uint32_t>;

// hastalar'ın rehber kopyasındaki bir satır: 24 bayt ve bir blok. Yedi metin alanı bloğun içinde
// arka arkaya durur; alanların uzunlukları nesnede birer bayttır (NULL alan ayrı bir değerle): satır
// başına ayrı metin nesneleri 25.000 hastalık rehberde satır başına 300 baytı aşıyordu, 285k'lık
// eczanenin 71.250 satırında 16 bitlik bitişler ve bayraklar 0,6 MB daha tutuyordu. Bir alanı 254
// bayttan uzun satırın bitişleri ve NULL bitleri bloğun başındadır. Boş (NULL) alan nullopt; boş metin
// "" olarak kalır. Listenin okuduğu satırın bloğu listenin ortak alanındadır (Hastalar); kopyası da
// taşınanı da kendi bloğunu alır, listeden uzun yaşayabilir.
class Hasta {
 public:
  using Alan = std::optional<std::string_view>;
  Hasta() = default;
  Hasta(HastaBloklari& bloklar, std::int64_t id, Alan ad_soyad, Alan tc_tam, Alan telefon1, Alan telefon2,
        Alan cari_grup_adi, Alan adres, Alan diger2);
  ~Hasta();
  Hasta(const Hasta& o);
  Hasta& operator=(const Hasta& o);
  Hasta(Hasta&& o) noexcept;
  Hasta& operator=(Hasta&& o) noexcept;

  std::int64_t id = 0;
  Alan ad_soyad() const { return alan(0); }
  Alan tc_tam() const { return alan(1); }
  Alan telefon1() const { return alan(2); }
  Alan telefon2() const { return alan(3); }
  Alan cari_grup_adi() const { return alan(4); }
  Alan adres() const { return alan(5); }
  Alan diger2() const { return alan(6); }
  friend bool operator==(const Hasta& a, const Hasta& b);

 private:
  static constexpr std::size_t ALAN_SAYISI = 7;
  static constexpr std::uint8_t YOK = 0xFF;           // uz_'da: alan NULL
  static constexpr std::uint8_t EN_UZUN_KISA = 0xFE;  // uz_'a sığan en uzun alan
  static constexpr std::uint8_t UZUN = 0x01;          // bayrak_'ta: bitişler ve NULL bitleri bloğun başında
  static constexpr std::uint8_t ORTAKTA = 0x02;       // bayrak_'ta: blok listenin ortak alanında (silinmez)
  // Uzun satırın bloğunun başı: yedi 32 bitlik bitiş ve NULL bitleri.
  struct UzunBas {
    std::array<std::uint32_t, ALAN_SAYISI> son;
    std::uint8_t bos;
  };
  static constexpr std::size_t UZUN_BAS = sizeof(UzunBas);
  using Alanlar = std::array<Alan, ALAN_SAYISI>;
  Hasta(HastaBloklari* bloklar, std::int64_t id, const Alanlar& alanlar);
  // Satır içi: tabloyu dolduran ve listeleri karşılaştıran döngüler her satırın alanlarını okur.
  Alan alan(std::size_t i) const {
    if (bayrak_ & UZUN) {
      UzunBas bas;
      std::memcpy(&bas, blok_, UZUN_BAS);
      if (bas.bos & (1u << i)) return std::nullopt;
      const std::size_t ilk = i == 0 ? 0 : bas.son[i - 1];
      if (bas.son[i] == ilk) return std::string_view();
      return std::string_view(blok_ + UZUN_BAS + ilk, bas.son[i] - ilk);
    }
    if (uz_[i] == YOK) return std::nullopt;
    std::size_t ilk = 0;
    for (std::size_t j = 0; j < i; ++j) ilk += uz_[j] == YOK ? 0 : uz_[j];
    if (uz_[i] == 0) return std::string_view();
    return std::string_view(blok_ + ilk, uz_[i]);
  }
  std::size_t blok_boyu() const;
  void kendi_kopyasi(const Hasta& o);
  void sahipsiz_birak();
  char* blok_ = nullptr;                         // (uzunsa başı ve) alanlar arka arkaya
  std::array<std::uint8_t, ALAN_SAYISI> uz_{};   // kısa satırda her alanın uzunluğu ya da YOK
  std::uint8_t bayrak_ = 0;                      // UZUN, ORTAKTA
};

// Rehber listesi: satırlar ve okunan satırların bloklarının ortak alanı. Kopyası satırları kendi
// bloklarıyla kopyalar; taşınınca alan da taşınır (bloklar yerinde kalır).
class Hastalar : public std::vector<Hasta> {
 public:
  using std::vector<Hasta>::vector;
  Hastalar() = default;
  Hastalar(const Hastalar& o) : std::vector<Hasta>(o) {}
  Hastalar& operator=(const Hastalar& o) {
    std::vector<Hasta>::operator=(o);
    return *this;
  }
  Hastalar(Hastalar&&) noexcept = default;
  Hastalar& operator=(Hastalar&&) noexcept = default;
  // Okunan satır, bloğu ortak alanda.
  void ekle(std::int64_t id, Hasta::Alan ad_soyad, Hasta::Alan tc_tam, Hasta::Alan telefon1, Hasta::Alan telefon2,
            Hasta::Alan cari_grup_adi, Hasta::Alan adres, Hasta::Alan diger2) {
    emplace_back(bloklar_, id, ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2);
  }
  // Başka bir listenin satırının kopyası, bloğu bu listenin ortak alanında.
  void ekle(const Hasta& h) {
    ekle(h.id, h.ad_soyad(), h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi(), h.adres(), h.diger2());
  }
  // Tablodaki (aramada: eşleşen) bütün hastalar; yalnız başı tutulan listede satırlardan çok.
  std::size_t toplam() const { return size() + eksik; }
  bool tam() const { return eksik == 0; }
  // Tutulmayan (baştan sonraki) satırlar.
  std::size_t eksik = 0;

 private:
  // Satırlardan sonra yok edilmesin diye sıra önemli değil: ortak alandaki blokların yıkıcısı bloğa
  // dokunmaz.
  HastaBloklari bloklar_;
};

// Rehber sayfasının en çok gösterdiği satır; bellekteki rehber başı (aramasız ilk ekran) da bu kadardır.
inline constexpr std::size_t REHBER_EN_COK_SATIR = 500;

// Bellekteki rehber başı: değişmez bir anlık görüntü, bütün olarak değiştirilir. Her yükleme başlarken
// bir sıra alır; sonucu yalnızca tutulandan sonra başlamışsa yerine geçer (geç biten eski bir okuma
// yeni listeyi ezmesin). Sayfa açılınca ilk ekranı bu doldurur, veritabanını beklemeden.
class HastaOnbellegi {
 public:
  std::shared_ptr<const Hastalar> hastalar() const;
  std::uint64_t sira_al() { return ++sayac_; }
  // Sonucu koyar; daha sonra başlamış bir yükleme zaten konmuşsa false.
  bool koy(std::uint64_t sira, std::shared_ptr<const Hastalar> liste);
  // Başı okur ve koyar (çağıran bunu arka planda çalıştırır). Hata sessizdir, liste kalır.
  void tazele(const Baglayici& baglan) { yukle(sira_al(), baglan); }
  // Başı bu bağlantıdan okur ve koyar; okunan başı döner (tablo eldekiyle aynıysa eldekini). Veritabanı
  // hatası atar.
  std::shared_ptr<const Hastalar> oku(std::uint64_t sira, data::Baglanti& con);
  // Sırası önceden alınmış bir tazeleme (iş parçacığı başlamadan alınır).
  void yukle(std::uint64_t sira, const Baglayici& baglan);

 private:
  mutable std::mutex m_;
  std::shared_ptr<const Hastalar> liste_ = std::make_shared<Hastalar>();
  std::uint64_t tutulan_ = 0;
  std::atomic<std::uint64_t> sayac_{0};
};

// Okunan satırın bir metin alanı; ondalık sütun genel değerin yazdığı gibi (SQLite'ın "1.0"ı değil),
// metni yer'de durur.
Hasta::Alan satir_alani(const data::Baglanti::SatirGorunumu& s, int k, std::string& yer);

// Okuma adımı ayrı: testler bir yüklemenin başı ile sonu arasına girebilsin. Satırlar rehber sırasıyla
// (ad, eşit adda numara). Önceki listeyle karşılaştırır: tablo onunla aynıysa boş (önceki yerinde
// kalır). en_cok'tan sonraki satırlar yalnızca sayılır (eksik); başı aynı, sayısı aynı kalan tablo
// aynı sayılır.
std::optional<Hastalar> hastalari_oku(data::Baglanti& con, const Hastalar* onceki,
                                      std::size_t en_cok = static_cast<std::size_t>(-1));

// Askıya konan poşetin hastasını TC'ye göre rehbere işler: kayıt yoksa ekler, kayıtlı telefon
// boşsa doldurur; kayıtlı ad ve dolu telefon değişmez. Ad, TC ya da telefon boşsa hiçbir şey
// yapmaz. Bakma ve ekleme tek BEGIN IMMEDIATE içinde: iki terminal aynı yeni TC için iki satır
// açmasın. Yazma commit edildiyse true (rehber tazelenmeli); hata sessizdir.
bool rehbere_isle(std::optional<std::string_view> ad_soyad, std::optional<std::string_view> tc,
                  std::optional<std::string_view> telefon, const Baglayici& baglan);

// Reçetedeki (barkod, ad) çiftlerinden katalogda olmayanları tabloya (olan satıra dokunmadan) ve
// önbelleğe yazar. Hepsi biliniyorsa veritabanı açılmaz; hata sessizdir ve önbelleğe bir şey girmez.
void katalogu_besle(const std::vector<std::pair<std::string, std::string>>& ilaclar,
                    data::KatalogOnbellek& katalog, const Baglayici& baglan);

// Rehberin uygulama nesnesindeki hali: bellekteki rehber başı ve kataloğa giden yol. Tazeleme her
// zaman kısa ömürlü bir arka plan iş parçacığında çalışır; arayüze dokunmaz.
class Rehber {
 public:
  Rehber(Baglayici baglan, std::shared_ptr<data::KatalogOnbellek> katalog);

  // Rehberin başı (bütün sayısıyla).
  std::shared_ptr<const Hastalar> hastalar() const { return onbellek_->hastalar(); }
  // Başı arka planda yeniden okur; beklenmez.
  void hastalari_tazele();
  // Yukarıdaki kural; yazma olduysa rehberi arka planda tazeler. Hiç atmaz.
  void rehbere_isle(std::optional<std::string_view> ad_soyad, std::optional<std::string_view> tc,
                    std::optional<std::string_view> telefon);
  // Yakalayıcının iş parçacığından da ana iş parçacığından da çağrılır.
  void katalogu_besle(const std::vector<std::pair<std::string, std::string>>& ilaclar);
  const Baglayici& baglan() const { return baglan_; }
  // Sayfanın kendi okuması da buraya koyar (sırası alınıp).
  const std::shared_ptr<HastaOnbellegi>& onbellek() const { return onbellek_; }

 private:
  Baglayici baglan_;
  std::shared_ptr<data::KatalogOnbellek> katalog_;
  std::shared_ptr<HastaOnbellegi> onbellek_ = std::make_shared<HastaOnbellegi>();
};

}  // namespace morvadelin::directory
