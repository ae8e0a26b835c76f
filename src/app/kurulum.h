#pragma once
// Kurulum sihirbazının ekransız kısmı: rakam alanlarının kuralı, kart yüksekliği, girdilerin
// denetimi ve eczane bilgileriyle ilk yöneticinin tek işlemde kaydı.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvadelin::app {

inline constexpr int SIHIRBAZ_GENISLIK = 540;
inline constexpr int SIHIRBAZ_YUKSEKLIK = 700;
inline constexpr std::size_t GLN_UZUNLUK = 13;
inline constexpr std::size_t TELEFON_UZUNLUK = 10;

// Sihirbazın okuduğu alanlar. Adlar ve numaralar kırpılmış, şifreler yazıldığı gibi.
struct KurulumGirdisi {
  std::string eczane_adi;
  std::string gln;
  std::string cep;
  std::string sabit;
  std::string eczaci_ad;
  std::string kullanici;
  std::string sifre;
  std::string sifre2;
};

// Bir tuş vuruşundan sonraki metin kabul edilir mi: boş ya da yalnızca rakam ve en çok maks karakter.
bool rakam_kurali(std::string_view yeni, std::size_t maks);

// Çalışma alanı yüksekliğine göre istenen kart yüksekliği: 700, alan - 80 daha küçükse o.
int sihirbaz_yuksekligi(int alan_yuksekligi);

// İlk tutmayan denetimin iletisi; hepsi tutarsa nullopt. Eczane adı ve GLN önce (formda da
// önce gelirler), sonra telefonlar, ad, kullanıcı adı ve şifreler.
std::optional<std::string> kurulum_denetle(const KurulumGirdisi& g);

inline constexpr std::string_view KURULUM_KAYIT_HATASI = "Ayarlar kaydedilemedi. Klasöre yazma izni var mı?";
inline constexpr std::string_view KURULUM_ZATEN_VAR =
    "Bu eczanenin kurulumu başka bir bilgisayarda tamamlanmış; kayıtlı hesaplar korunuyor. Giriş ekranına geçiliyor.";

enum class KurulumKaydi {
  Kaydedildi,
  ZatenKurulu,  // işlem içinde bir yönetici bulundu: hiçbir şey yazılmadı
  Hata,         // veritabanı yok, kilitli ya da yazılamadı: hiçbir şey yazılmadı
};

// Eczane bilgilerini ve tek yöneticiyi paylaşılan ayarlara yazar: tek BEGIN IMMEDIATE işleminde
// önce kurulum durumu yeniden okunur, yalnızca hiç yönetici yoksa yalnızca şu altı anahtar yazılır:
// eczane_adi, eczaci_adi, eczane_gln, eczane_cep, eczane_sabit, kullanicilar. db_yolu boşsa DB_YOLU.
// Veritabanı dosyası yoksa oluşturulmaz.
KurulumKaydi kurulum_kaydet(const KurulumGirdisi& g, const std::filesystem::path& db_yolu = {});

}  // namespace morvadelin::app
