#pragma once
// Görevlerin ve notların saf kuralları: tekrar metni, gün anahtarı, budama sınırı, iki hatırlatma
// denetiminin kararı. Saati hiçbiri kendisi okumaz: anı çağıran verir (denetimler Gorevler'in saatini,
// testler sabit bir anı). Görevin hangi gün düştüğü data::gorev_bugun_var_mi'dedir (rozetle ortak).
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/zaman.h"
#include "data/gorev_kurali.h"
#include "data/kosullu_yazim.h"

namespace morvadelin::tasks {

// Yerel duvar saatinde bir an, milisaniyesiyle (saat dilimsiz).
using YerelAn = std::chrono::local_time<std::chrono::milliseconds>;
// Şimdiki yerel an: duvar saati (core::duvar_simdi) localtime_r ile.
YerelAn yerel_simdi();
// Anın saniyeye kesilmiş takvim ve saat değerleri.
core::Zaman zamani(YerelAn an);
YerelAn ani(const core::Zaman& z);

// İki denetimin dönemi ve pencereleri; ertelemeler; ilk vuruşlar girişten sonra.
inline constexpr int DENETIM_MS = 60000;
inline constexpr int GOREV_PENCERESI_DK = 10;
inline constexpr std::chrono::seconds NOT_PENCERESI{600};
inline constexpr int BUDAMA_GUN = 90;

// Günlük işaretlerin anahtarı: "%Y-%m-%d".
std::string gun_anahtari(std::chrono::year_month_day gun);
std::string gun_anahtari(const core::Zaman& z);

// Budama sınırı: an eksi gun_sayisi gün, gün anahtarı olarak (bu tarihten eski işaretler silinir).
std::string budama_siniri(const core::Zaman& simdi, int gun_sayisi = BUDAMA_GUN);

// Listelerde görevin kısa tekrar metni, tekrar koduna göre (anahtar yoksa, NULL ya da boşsa günlük):
// "bir_seferlik" tarih "%d/%m/%Y" (okunamayan tarih kırpılmış hâliyle, boş tarih boş); "gunluk"
// "Her Gün"; "haftalik" günler ", " ile (boş liste boş; metin dizisi olmayan değer "Haftada");
// "aylik" "Her ayın N." (gün boşsa "?"); "yillik" "G AyAdı" (1-12 dışındaki ay sayısıyla; boş ay ve gün
// 1 sayılır); başka kod boş metin.
std::string gorev_etiket(const data::GorevKaydi& g);

// Görevin saati günün dakikası olarak: ":" ile tam iki parça, her biri tam sayı ("9:5" 545). "9",
// "09:00:00", boş ya da harfli saat okunmaz.
std::optional<int> gorev_dakikasi(const data::Deger* saat);

// Görev denetiminin kararı, sırayla: bugün gösterilmemiş, bugün yapılmamış, bugün düşen ve saati
// 0-10 dakika önce gelmiş görevler. Dakikalar günün içinde sayılır (gece yarısını aşmaz), saniye atılır.
std::vector<data::GorevKaydi> hatirlatilacak_gorevler(const std::vector<data::GorevKaydi>& gorevler,
                                                      const std::set<std::int64_t>& gosterilen,
                                                      const std::set<std::int64_t>& yapildi, const core::Zaman& simdi);

// Not hatırlatma kaydı: notlar satırının beş değeri, hatırlatma saati saklandığı metniyle.
struct NotHatirlatma {
  std::int64_t id = 0;
  std::optional<std::string> baslik, icerik, renk, hatirlat_zaman;
  bool operator==(const NotHatirlatma&) const = default;
};
// Okuyucuların not hatırlatmasını kurduğu beş kolonun satırından.
NotHatirlatma not_hatirlatma(const data::Satir& satir);

// Not kaydı: notlar satırı, not düzenleyicisinin ve sayfanın taşıdığı kolonlar.
struct NotKaydi {
  std::int64_t id = 0;
  std::optional<std::string> baslik;
  std::string icerik;
  std::string renk = "sari";
  std::int64_t sabit = 0;
  std::optional<std::string> hatirlat_zaman;
  std::int64_t hatirlatildi = 0;
  std::optional<std::string> olusturan;
  std::optional<std::string> olusturma_tarihi;
};
inline constexpr std::array<std::string_view, 9> NOT_KOLONLARI = {
    "id", "baslik", "icerik", "renk", "sabit", "hatirlat_zaman", "hatirlatildi", "olusturan", "olusturma_tarihi"};
NotKaydi not_kaydi(const data::Satir& satir);

// Notun ve görevin koşullu yazımlardaki izi: düzenleyicinin gösterdiği ve yazdığı alanlar ve çöp
// işareti. Pencerenin izi elindeki kayıttan, yazımdaki iz satırdan aynı çeviriyle kurulur. Notun
// "hatırlatıldı" işareti izde yok: başka bilgisayarda hatırlatmanın çıkması düzenlemeyi bozmaz.
data::Degerler not_izi(const NotKaydi& n, bool silindi = false);
data::IzOkuyucu not_iz_okuyucu(std::int64_t id);
// Düzenleyicinin yeniden yüklemesi: notun ve görevin şimdiki hâli (çöpteyse de); yoksa boş.
std::optional<NotKaydi> not_oku(data::Baglanti& con, std::int64_t id);
std::optional<data::GorevKaydi> gorev_oku(data::Baglanti& con, std::int64_t id);
inline const std::vector<std::string_view> NOT_IZ_ADLARI = {"başlık", "içerik",     "renk",
                                                            "sabit",  "hatırlatma", "çöp kutusu"};
// Görevin izi: düzenleyicinin yazdığı on bir kolon (kayıtta olmayan NULL) ve çöp işareti.
data::Degerler gorev_izi(const data::GorevKaydi& g, bool silindi = false);
data::IzOkuyucu gorev_iz_okuyucu(std::int64_t id);
inline const std::vector<std::string_view> GOREV_IZ_ADLARI = {
    "başlık", "açıklama", "personel", "tekrar", "günler", "ayın günü", "ay", "yılın günü", "tarih", "saat", "etkin",
    "çöp kutusu"};

// Renk anahtarları, düzenleyicinin sunduğu sırayla, etiketleriyle.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> NOT_RENK_ANAHTARLARI = {
    {{"sari", "Sarı"}, {"yesil", "Yeşil"}, {"mavi", "Mavi"}, {"pembe", "Pembe"}}};

// Saklı hatırlatma saatinin tek okuyucusu (core::zaman_coz'un kalıpları; yalnız tarih 00:00 sayılır).
std::optional<core::Zaman> not_zamani_coz(std::optional<std::string_view> metin);
// Hatırlatma penceresindeki saat satırı: "%d/%m/%Y  %H:%M"; okunamayan metin olduğu gibi, boş "".
std::string not_zaman_metni(const std::optional<std::string>& hatirlat_zaman);
// Pencereye giden not metni: ilk 400 karakteri (kod noktası), kesildiği belli edilmez; NULL boş.
inline constexpr std::int64_t NOT_METNI_EN_COK = 400;
std::string not_metni(const std::optional<std::string>& icerik);

// Gösterilmiş bir not hatırlatması: not ve gösterildiği andaki saklı hatırlatma metni. Başka bir
// bilgisayarda saati değişen not yeni bir çift olur ve yeni saatinde bu bilgisayarda da çıkar.
using NotGosterimi = std::pair<std::int64_t, std::string>;

// Not denetiminin kararı, sırayla: bu saatiyle gösterilmemiş, saati okunan ve 0-600 saniye önce
// gelmiş notlar (tarih ve saatiyle, saniye kesirleri dahil; gece yarısını aşar).
std::vector<NotHatirlatma> hatirlatilacak_notlar(const std::vector<NotHatirlatma>& notlar,
                                                 const std::set<NotGosterimi>& gosterilen, YerelAn simdi);

}  // namespace morvadelin::tasks
