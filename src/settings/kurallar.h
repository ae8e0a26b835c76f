#pragma once
// Ayarlar sayfasının ekransız kuralları: rakam sınırı, kaydetmenin denetimleri, tek satırlık
// adres, süre satırları, kaydedilecek anahtarlar, personel listesinin çalışma kopyası ve yazıcı
// sekmesinin deneme baskısı. Sayfanın pencere öğeleri bunları çağırır; kuralın kendisi burada
// tek yerde durur ki ekran olmadan sınansın.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/kullanicilar.h"
#include "print/alanlar.h"

namespace morvadelin::settings {

// Rakamla sınırlı alanın tuş denetimi: sonuç boşsa, ya da yalnızca Unicode onluk rakamlardan
// oluşup en çok maks karakterse kabul. Sınır yalnızca üst sınırdır; tam uzunluğu kaydetme sınar.
bool kontrol(std::string_view yeni, std::size_t maks);

// Kaydetmenin kayıt öncesi denetimleri, sırasıyla: en az bir yönetici, GLN 13 hane, cep ve sabit
// hat. İlk başarısızın metni ("Kaydedilemedi" kutusunun metni); hepsi geçerse boş.
std::optional<std::string> kayit_hatasi(bool yonetici_var, std::string_view gln, std::string_view cep,
                                        std::string_view sabit);

// Tek satırlık adres: "Mahalle Cadde KapıNo, İlçe/İl"; boş parça ayraç bırakmaz.
std::string adres(std::string_view mahalle, std::string_view cadde, std::string_view kapi_no,
                  std::string_view ilce, std::string_view il);

// Uyarılar sekmesinin süre satırları, ekran sırasıyla. Varsayılanlar okuyucularınkiyle aynıdır.
struct SureSatiri {
  std::string_view etiket;
  std::string_view anahtar;
  int varsayilan, alt, ust;
  std::string_view aciklama;
};
inline constexpr int P_BALON_SN = 30;
inline constexpr int P_SOYISIM_SN = 15;
inline constexpr int P_BALON_AZAMI = 5;
inline constexpr std::array<SureSatiri, 3> SURE_SATIRLARI = {{
    {"Bildirim balonu (sn)", "sure_balon", P_BALON_SN, 5, 180,
     "Askıya alındı / teslim edildi / sipariş açıldı balonları ve otomatik reçete yakalama balonu bu süre kadar "
     "durur."},
    {"Benzerlik uyarısı (sn)", "sure_soyisim", P_SOYISIM_SN, 5, 120,
     "Askıda aynı soyadlı başka hasta varken çıkan uyarı penceresinin kendiliğinden kapanma süresi."},
    {"Aynı anda en çok balon (adet)", "azami_balon", P_BALON_AZAMI, 1, 10,
     "Üst üste bu kadar balon birikince en eskisi düşer."},
}};

// Süre kutusunun metni tam sayı olarak (çevre boşluklar atılır); okunamazsa varsayılan. Aralık
// burada uygulanmaz: okuyucular kendi sınırlarına kırpar.
std::int64_t sure_degeri(std::string_view metin, int varsayilan);

// Ayar değeri "doğru" mu: true, sıfır olmayan sayı, boş olmayan metin, dizi ya da nesne.
bool dogru_mu(const nlohmann::ordered_json& deger);

// Sayfanın ekrandan okunan değerleri; kaydetme bunlardan yazılacak anahtarları kurar.
struct SayfaDegerleri {
  std::vector<std::pair<std::string, std::string>> alanlar;  // eczane sekmesinin alanları, sırasıyla
  bool nobetci = false, wa_gizle = false, aksam_yedek = true;
  std::vector<std::pair<std::string, std::pair<std::string, int>>> sureler;  // anahtar → (metin, varsayılan)
  std::string baski = "termal";
  std::string yazici;
  bool duz = false;
};

// Yalnızca sayfanın yazdığı anahtarlar: alanlar kırpılmış, adres, üç işaret, yazıcı seçimi ve
// süreler. Sayfanın göstermediği anahtarlar sözlükte yoktur, yazılmaz.
core::Sozluk kayit_sozlugu(const SayfaDegerleri& d);

// Kaydedilecek sözlük (yeni), sayfanın kurulduğundaki değerlerinden kurulanı (ilk), kurulduğu
// andaki saklanan ayarlar (acilis) ve şimdi saklananlar (simdi): sayfada değişmemiş ama o arada
// başka bilgisayarda değişmiş anahtar şimdiki saklanan değerini alır; ikisi de değiştirdiyse sayfanın
// yazdığı kalır. Adres satırı birleşen parçalardan yeniden kurulur.
core::Sozluk baskasininkini_koru(core::Sozluk yeni, const core::Sozluk& ilk, const core::Sozluk& acilis,
                                 const core::Sozluk& simdi);

// Personel sekmesinin çalışma kopyası: sayfa kurulurken saklanan listenin kopyası; ekleme, şifre,
// silme ve hak değişiklikleri yalnızca buna olur, kaydetme onu yazar.
class PersonelKopyasi {
 public:
  // liste: "kullanicilar" ayarının saklanan değeri (dizi değilse boş liste).
  explicit PersonelKopyasi(const nlohmann::ordered_json& saklanan);

  const std::vector<core::Kullanici>& liste() const { return liste_; }
  std::size_t boyut() const { return liste_.size(); }
  const core::Kullanici& kayit(std::size_t i) const { return liste_.at(i); }

  // Formun gösterdiği kaydın sırası; yoksa boş.
  std::optional<std::size_t> secili;

  // Listenin satırı: ad (boşsa kullanıcı adı), yöneticiyse "  ★".
  static std::string satir_metni(const core::Kullanici& k);
  // Formun başlığı: ad, üç boşluk, "(kullanıcı)".
  static std::string baslik_metni(const core::Kullanici& k);

  // Formu seçili kayda yazar: yönetici altı hakkı alır, öteki yalnızca işaretlileri.
  void formu_belege_yaz(bool yonetici, const std::vector<std::string>& isaretli);

  // Yeni personelin denetimi; ilk başarısızın metni, hepsi geçerse boş.
  std::optional<std::string> yeni_hatasi(std::string_view ad, std::string_view kullanici, std::string_view sifre,
                                         std::string_view sifre2) const;
  // Denetimden geçmiş personeli sona ekler (yönetici değil, "yedek" dışı beş hak); seçim kalkar.
  // Yeni kaydın sırası döner.
  std::size_t ekle(std::string_view ad, std::string_view kullanici, std::string_view sifre);

  // Şifre değişiminin denetimi; ilk başarısızın metni.
  static std::optional<std::string> sifre_hatasi(std::string_view sifre, std::string_view sifre2);
  void sifre_degistir(std::size_t i, std::string_view sifre);

  // Silmenin engeli: kendi hesabı ya da son yönetici; engel yoksa boş. Yönetici sayısı çalışma
  // kopyasındaki işaretlerle sayılır.
  std::optional<std::string> sil_engeli(std::size_t i, std::string_view aktif_kullanici) const;
  // Kaydı siler, seçimi kaldırır; seçilecek satır (bir öncesi, ilk silindiyse ilki) döner.
  std::size_t sil(std::size_t i);

  bool yonetici_var() const;
  // Saklanacak biçim (alan sırası ve bilinmeyen alanlar korunur).
  nlohmann::ordered_json kayitlar() const;
  // Sayfa kurulduğundan beri değişti mi (saklanacak biçimler karşılaştırılır).
  bool degisti() const { return kayitlar() != ilk_; }

 private:
  std::vector<core::Kullanici> liste_;
  nlohmann::ordered_json ilk_;
};

// Personel listesi değişip Kaydet'e basılmadıkça düğme şeridinde duran ve sayfadan çıkarken sorulan.
inline constexpr std::string_view PERSONEL_KAYDEDILMEDI = "● Personel değişikliği kaydedilmedi: Kaydet'e basın.";
// Kaydet'i bekleyen öteki alanlar (eczane bilgileri, süreler, işaretler, yazıcı) değişince.
inline constexpr std::string_view AYAR_KAYDEDILMEDI = "● Ayar değişikliği kaydedilmedi: Kaydet'e basın.";
inline constexpr std::string_view AYAR_PERSONEL_KAYDEDILMEDI =
    "● Ayar ve personel değişikliği kaydedilmedi: Kaydet'e basın.";
// Kaydedilmemiş değişiklik varken ayarlar başka bir bilgisayarda değişti: sayfa yeniden kurulmaz.
inline constexpr std::string_view UZAKTA_DEGISTI =
    "● Ayarlar başka bir bilgisayarda değişti; yazdıklarınız duruyor: Kaydet'e basın.";
// Sayfa açıldıktan sonra başka bir bilgisayar personel listesini değiştirdiyse kaydetmenin metni.
inline constexpr std::string_view PERSONEL_CAKISMASI =
    "Personel listesi bu sayfa açıldıktan sonra başka bir bilgisayarda değiştirildi.\n\n"
    "Onun değişikliklerini silmemek için kaydedilmedi. Vazgeç'e basıp sayfayı yeniden açın, "
    "değişikliklerinizi yeniden yapın.";

// Deneme baskısının düz yazı fişi: ESC @, ortala, koyu başlık, eczanenin adı (kod sayfası 857'de
// olmayan harf "?"), 48 çizgi, açıklama, üç satır besleme ve kesim.
std::string deneme_duz_fis(std::string_view eczane);
// Deneme baskısının örnek poşeti: etiket ve 80 mm fiş için. İlaç adları uydurmadır.
print::FisVerisi deneme_etiket_kaydi(const std::string& eczane);
print::FisVerisi deneme_fis_kaydi(const std::string& eczane);

}  // namespace morvadelin::settings
