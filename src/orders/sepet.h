#pragma once
// Sipariş penceresinin ürün adımının ekransız kuralları: sepet (barkodun katalogda aranması, aynı
// ürünün ikinci kez girmemesi, eklerken ve satırda yazılan adedin iki ayrı kuralı, adedini bekleyen
// ürün), ad önerileri ve katalog seçicisinin süzgeci, kayıt düğmesinin dört görünüşü ve siparişin
// tek işlemle yazılışı. Pencere bunları çağırır; burada hiçbir pencere öğesi yoktur.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/katalog_onbellek.h"
#include "data/sqlite.h"

namespace morvadelin::orders {

// Sepetteki bir ürün; barkodsuz üründe barkod boş metin.
struct SepetKalemi {
  std::string barkod, ad;
  int adet = 1;
  bool operator==(const SepetKalemi&) const = default;
};

// Bulunmuş, adedini bekleyen ürün; ikisi de boşsa bekleyen yok.
struct Bulunan {
  std::string bc, ad;
  bool operator==(const Bulunan&) const = default;
};

// Satırda düzeltilen adedin sınırları; eklerken üst sınır yoktur.
inline constexpr int SATIR_EN_AZ = 1;
inline constexpr int SATIR_EN_COK = 999;

// Adı boşlukları teke indirip en çok uzunluk karaktere keser: sığmazsa ilk uzunluk-1 karakter ve "…".
// Kesme karakterde yapılır, sözcükte değil.
std::string kisa_ad(const std::optional<std::string>& ad, std::size_t uzunluk = 20);
// Sepete giren ürünün durum yazısı: "✓ " + 16 karakterlik ad + " ×" + adet.
std::string eklendi_metni(const std::string& ad, int adet);

// Ürün kutusundaki metnin aranışı. Yalnızca bütün barkod tutar: ad araması önerilerin işidir.
struct BarkodSonucu {
  enum class Tur { Bos, Yok, Zaten, Bulundu } tur = Tur::Bos;
  std::string bc, ad;  // Yok'ta bc aranan metin; Bulundu'da ikisi de
};
BarkodSonucu barkod_bul(std::string_view metin, const data::Katalog& katalog, const std::vector<SepetKalemi>& sepet);

// Eklerken adet kutusu: kırpılmış, isteğe bağlı işaretli tam sayı, en az 1; değilse boş. Üst sınır
// yok (satırda düzeltilince 999'a iner); sığmayan çok büyük sayı int'in en büyüğüne iner.
std::optional<int> eklenecek_adet(std::string_view metin);
// Barkodsuz ürünün adedi: okunamayan, boş ya da 1'den küçük metin 1 sayılır.
int barkodsuz_adet(std::string_view metin);
// Satırdaki kutuya yazılan: yalnızca rakamsa [1, 999] içine alınmış sayı; boş ya da rakam dışı
// bir şey taşıyorsa boş (yazarken geçilen ara metinler yok sayılır).
std::optional<int> satir_adedi(std::string_view metin);
// Satırın + ve − düğmesi: [1, 999] içinde bir adım.
int adet_adimi(int adet, int d);
// Barkodsuz aynı ad (harfi harfine) sepette mi; barkodlu ürünler sayılmaz.
bool barkodsuz_listede(const std::vector<SepetKalemi>& sepet, std::string_view ad);

// Ürün kutusunun Enter'ı ve "Seç" düğmesi ne yapar.
enum class UrunAdimi {
  Oneriden,  // açık öneri listesinin seçili (yoksa ilk) satırı alınır
  AdetEkle,  // adedini bekleyen ürün sepete girer
  KaydaGec,  // klavye kayıt düğmesine geçer (basılmaz)
  Ara,       // kutudaki metin barkod olarak aranır
};
// Enter: öneri listesi açıksa öneriden; kutu boşsa (yalnız boşluk da) kayda; değilse arama.
UrunAdimi enter_adimi(bool oneri_acik, std::string_view metin);
// "Seç": adedini bekleyen ürün önce, sonra açık öneri, sonra arama.
UrunAdimi sec_adimi(bool bekleyen_var, bool oneri_acik);

// "⚠ Katalogda yok — EKLE"ye tıklanınca açılan formun dolu gelen kutusu: yalnızca rakamdan ibaret
// değer barkoddur (aynı barkod iki kez yazılmasın), öteki ürün adı.
struct UrunFormu {
  std::string barkod, ad;
  bool operator==(const UrunFormu&) const = default;
};
UrunFormu eksik_urun_formu(const std::string& deger);

// "Yeni Ürün Ekle" formunun Kaydet'i. Ad (kırpılmış) boşsa hiçbir şey olmaz, "Eksik" kutusu;
// barkodsuz ürün yalnızca bu siparişin sepetine girer (adedi barkodsuz_adet; aynı ad sepette varsa
// "Zaten listede"); barkodlu ürün kataloğa yazılır, sonra barkoduyla aranır. Kalemin barkodu ve
// adı kırpılmıştır.
struct YeniUrun {
  enum class Tur { AdEksik, Zaten, Sepete, Kataloga } tur = Tur::AdEksik;
  SepetKalemi kalem;
  bool operator==(const YeniUrun&) const = default;
};
YeniUrun yeni_urun(std::string_view barkod, std::string_view ad, std::string_view adet_metni,
                   const std::vector<SepetKalemi>& sepet);

// Kayıt düğmesinin metni ve hazırlığı: ilk eksik olan söylenir.
struct KayitDugmesi {
  std::string metin;
  bool hazir = false;
  bool operator==(const KayitDugmesi&) const = default;
};
inline constexpr std::string_view KAYIT_HAZIR = "💾  Sipariş Kaydet + WhatsApp Bildir";
KayitDugmesi kayit_dugmesi(bool hasta_secili, std::string_view tel, bool sepet_bos);

// Kaydın önündeki ilk engel, kutunun başlığı ve metniyle (hasta seçilmemiş, hastanın telefonu yok,
// sepet boş); engel yoksa boş. Pencere engeli uyarı kutusunda gösterir ve kaydetmez.
struct KayitEngeli {
  std::string baslik, metin;
  bool operator==(const KayitEngeli&) const = default;
};
std::optional<KayitEngeli> kayit_engeli(bool hasta_secili, std::string_view hasta_adi, std::string_view tel,
                                        bool sepet_bos);

// Bir katalog anlık görüntüsünün arama dizini: her ad bir kez katlanır, seçicinin sırası bir kez
// kurulur. Görüntü değişmez olduğu için dizin de değişmez; tuş başına yeniden katlama yoktur.
class KatalogDizini {
 public:
  explicit KatalogDizini(std::shared_ptr<const data::Katalog> katalog);
  // Girdiler dizinin kendi alanına bakar: kopya ya da taşıma eskisine bakardı.
  KatalogDizini(const KatalogDizini&) = delete;
  KatalogDizini& operator=(const KatalogDizini&) = delete;

  struct Girdi {
    std::string_view barkod;  // kataloğun görüntüsünde
    std::string_view ad;
    std::string_view katli;  // ara_norm(ad), dizinin alanında
  };
  // Öneri sonucu: metin kısa ya da yalnızca rakamsa Gizle; hiçbir ad tutmazsa Yok.
  struct Oneriler {
    enum class Tur { Gizle, Yok, Var } tur = Tur::Gizle;
    std::vector<const Girdi*> satirlar;  // en çok ONERI_EN_COK
  };
  static constexpr std::size_t ONERI_EN_AZ = 3;
  static constexpr std::size_t ONERI_EN_COK = 8;

  // Adında katlanmış metni bitişik taşıyanlar; katlanmış adı onunla başlayanlar önce, sonra katlanmış
  // ada göre (kod sırası, eşitler kataloğun kendi sırasında).
  Oneriler oneriler(std::string_view metin) const;
  // Seçicinin listesi: katlanmış ada göre sıralı; boş anahtar hepsini, değilse katlanmış adında ya da
  // barkodunda anahtarı taşıyanları verir.
  std::vector<const Girdi*> secici(std::string_view metin) const;

  const std::shared_ptr<const data::Katalog>& katalog() const { return katalog_; }
  std::size_t boyut() const { return girdiler_.size(); }

 private:
  std::shared_ptr<const data::Katalog> katalog_;
  std::string alan_;                // katlanmış adlar art arda (ad başına ayrı metin ayrılmaz)
  std::vector<Girdi> girdiler_;     // kataloğun kendi sırasında
  std::vector<const Girdi*> sira_;  // katlanmış ada göre kararlı sıralı
};

// Önbelleğin son görüntüsünün dizini; görüntü değişmedikçe aynı dizin döner.
class KatalogDizinleri {
 public:
  explicit KatalogDizinleri(std::shared_ptr<data::KatalogOnbellek> onbellek) : onbellek_(std::move(onbellek)) {}
  std::shared_ptr<const KatalogDizini> al();
  data::KatalogOnbellek& onbellek() { return *onbellek_; }

 private:
  std::shared_ptr<data::KatalogOnbellek> onbellek_;
  std::shared_ptr<const KatalogDizini> son_;
};

// Kataloğa yeni ürün ya da var olanın yeni adı; satırın öteki sütunları (soğuk zincir) olduğu gibi.
// Tek deyim, kendi işlemi; hata atar.
void katalog_urun_yaz(data::Baglanti& con, const std::string& barkod, const std::string& ad);

// Yazılacak sipariş.
struct YeniSiparis {
  std::int64_t hasta_id = 0;
  std::optional<std::string> hasta_adi;
  std::string telefon, depo, notlar, odeme, cikis, ekleyen;
  std::vector<SepetKalemi> kalemler;
};
// Siparişi "Hazırlanıyor" durumunda kalemleriyle tek işlemde yazar ve commit eder; numarasını verir.
// Depo ve not kırpılır, boş kalırsa NULL; tarih saniyesiyle. Commit'ten önceki her hata atar ve
// hiçbir şey kalmaz.
std::int64_t siparis_yaz(data::Baglanti& con, const YeniSiparis& s);

}  // namespace morvadelin::orders
