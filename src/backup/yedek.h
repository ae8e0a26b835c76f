#pragma once
// Yedek dosyaları: hedef klasörler, klasör başına 30 olağan yedeğin tutulması, bütün hedeflerin
// yedek listesi ve tür etiketleri, bir kopyanın bütünlük denetimi ve denenmiş geri yükleme. Kopyanın
// kendisi data::db_yedek_al'dır (açılıştaki göç de onu kullanır).
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/yedek_kopya.h"

namespace morvadelin::backup {

// Adında bunlardan biri geçen dosya güvenlik kopyasıdır: bir güncelleme ya da yanlış bir geri yükleme
// veriyi bozduğunda dönülecek tek dosya odur; tutma onu hiç saymaz, hiç silmez.
inline constexpr std::array<std::string_view, 2> KORUMALI_YEDEK_EKLERI = {"_goc_oncesi", "_geri_yukleme_oncesi"};
inline constexpr std::string_view YEDEK_ONEKI = "morvadelin_";
inline constexpr int SAKLA = 30;

// Yedek hedefi: etiket ("Yerel", "İkinci") ve klasör.
struct Hedef {
  std::string etiket;
  std::filesystem::path klasor;
  bool operator==(const Hedef&) const = default;
};

// İlki hep ("Yerel", yedek_klasor). İkinci: `ikinci` kenar boşlukları atılmış ve boş değilse,
// yedek klasörüyle aynı klasör değilse ("İkinci", yazıldığı gibi). Aynılık gerçek yollarla
// (bağlar, ".." ve "." çözülmüş, büyük/küçük harf ayrımıyla) ve ikisi de varsa aygıt ve düğümle
// anlaşılır. Klasörlerin varlığı yoklanmaz.
std::vector<Hedef> yedek_hedefleri(const std::filesystem::path& yedek_klasor, std::string_view ikinci);

// Olağan yedek adı mı: "morvadelin_" ile başlar, ".db" ile biter (ikisi de harfi harfine).
bool yedek_adi_mi(std::string_view ad);
bool korumali_mi(std::string_view ad);

// Klasördeki olağan yedekleri (korumalılar hariç) ada göre azalan sırada dizer, ilk `sakla`dan
// sonrakileri siler. Silinemeyen atlanır; klasör okunamazsa hiçbir şey olmaz. Hiç atmaz.
void yedek_temizle(const std::filesystem::path& klasor, int sakla = SAKLA);

// Kopyanın "PRAGMA integrity_check" ilk satırının ilk kolonu; satır yoksa "?". Açılamayan ya da
// okunamayan kopyanın hatası çağırana gider.
std::string yedek_dosya_butunluk(const std::filesystem::path& yol);
// Denetimin bildirdiği ilk sorun: SQLite sorunları tek kolonda alt alta verir; başlık satırı
// ("*** in database main ***") atlanır, satır 160 karakterde kesilir; sorun yoksa "?".
std::string ilk_sorun(const std::string& denetim);

// Yedek listesinin bir satırı.
struct YedekGirdisi {
  double mtime = 0;  // saniye, Unix zamanı
  std::filesystem::path tam_yol;
  std::string hedef_etiketi;
  std::string ad;
  std::uintmax_t boyut = 0;
};

// Bütün hedeflerin yedekleri, her ad bir kez (iki hedefteki aynı adın yenisi; eşitse önce gelen
// hedefinki), en yeni önce; eşit zamanlılar adların ilk görüldüğü sırada. Okunamayan klasör ya da
// dosya sessizce atlanır.
std::vector<YedekGirdisi> yedek_dosyalari_bul(const std::vector<Hedef>& hedefler);

// "güncelleme öncesi", "bozuk (geri yükleme öncesi)", "geri yükleme öncesi", "otomatik yedek" ya da "yedek".
std::string_view yedek_etiketle(std::string_view ad);

// Geri yüklemede bulunamayan yedek ve bozuk bulunan yedek.
class YedekBulunamadi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class YedekBozuk : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Geri yüklemenin sonucu: önceki verinin saklandığı yol (hedefte veritabanı yoksa boş) ve canlı
// dosya bozuk bulunduysa nedeni (sağlamsa boş).
struct GeriYuklemeSonucu {
  GeriYuklemeSonucu(std::filesystem::path g = {}, std::string b = {})
      : guvenlik(std::move(g)), bozukluk(std::move(b)) {}
  std::filesystem::path guvenlik;
  std::string bozukluk;
};

// Bozuk canlı dosyanın olduğu gibi ayrıldığı adın sonu (güvenlik kopyası gibi hiç silinmez).
inline constexpr std::string_view BOZUK_CANLI_EKI = "_geri_yukleme_oncesi_bozuk.db";

// Seçilen yedeği canlı veritabanının (hedef_yol boşsa DB_YOLU) üstüne yazar: önce yedek denetlenir,
// sonra canlı dosyanın yazma kilidi alınır ve bırakılmadan canlı veri YEDEK_KLASOR'a
// "morvadelin_<%Y-%m-%d_%H%M%S>_geri_yukleme_oncesi.db" adıyla bayt bayt kopyalanır (kopya bütünlük
// denetiminden geçmezse adı "..._geri_yukleme_oncesi_bozuk.db"; boş canlı dosyanın kopyası alınmaz),
// en son yedek yerinde, tek işlemde üstüne yazılır. Canlı dosya kilitlenemeyecek kadar bozuksa
// (kısalmış, ilk sayfası bozuk) günlüğüyle birlikte "..._geri_yukleme_oncesi_bozuk.db" adıyla ayrılır,
// yedek yanında kurulup tek adımda canlının yerine konur. Her hatada atar; başarıda "yedek"
// bölümüne bir satır yazar.
GeriYuklemeSonucu db_geri_yukle(const std::filesystem::path& kaynak_yol, const std::filesystem::path& hedef_yol = {},
                                const data::KopyaAyari& ayar = {});

}  // namespace morvadelin::backup
