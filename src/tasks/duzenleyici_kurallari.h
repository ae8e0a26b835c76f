#pragma once
// Not ve görev düzenleyicilerinin, takvim ve saat seçicilerinin saf kuralları: ay ızgarası, saat
// listesi ve kaydırma yeri, hızlı hatırlatma hedefleri, elle yazılan tarih ve saatin katı okunuşu,
// görev formunun sıralı denetimi ve saklanan biçimleri, açılır kutunun yeri. Pencere öğeleri
// bunları çağırır; hepsi ekransız sınanır.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kullanicilar.h"
#include "core/zaman.h"
#include "data/sqlite.h"

namespace morvadelin::tasks {

// --- takvim ---
// Takvimin gün başlıkları, Pazartesi'den.
inline constexpr std::array<std::string_view, 7> TR_GUN_KISA = {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pa"};
// Ayın haftaları Pazartesi'den Pazar'a; ayın dışındaki hücreler 0. İlk hafta 1'ini, son hafta son
// gününü tutar: 4 ile 6 satır.
std::vector<std::array<int, 7>> ay_izgarasi(int yil, int ay);
// Ayı delta kadar kaydırır (Aralık'tan sonra Ocak, yıl değişir).
std::pair<int, int> ay_kaydir(int yil, int ay, int delta);
// "gg/aa/yyyy" tarih: gün ve ay bir ya da iki hane, yıl tam dört hane, takvimde var olan bir gün;
// kenar boşlukları atılır, başka hiçbir şey kabul edilmez.
std::optional<std::chrono::year_month_day> tarih_oku_kati(std::string_view metin);
// Takvimin yazdığı biçim: "%02d/%02d/%d".
std::string takvim_metni(int gun, int ay, int yil);

// --- saat seçici ---
// bas:00'dan son:00'a (adımın düştüğü yerde dahil) adim dakikalık "SS:DD" satırları.
std::vector<std::string> saat_listesi(int bas = 8, int son = 20, int adim = 30);
// Şimdiki değerin listedeki yeri: ilk iki karakter saat, dördüncü ve beşinci dakika (int() ile);
// okunamazsa ya da listede yoksa boş. Metin önceden kırpılmış verilir.
std::optional<int> saat_sirasi(std::string_view simdiki, const std::vector<std::string>& liste);
// Görünümün üstünün kaydırma alanındaki kesri: sıra dördüncü görünen satır olur.
double saat_kaydirma_kesri(int sira, int adet);
// Tekerlek: -delta/120, sıfıra doğru kesilir.
int tekerlek_birimi(int delta);

// --- açılır kutu ---
// Alanın altına (sığmazsa üstüne) konan kutunun sol üst köşesi. alan_x/alan_y alanın ekrandaki sol
// üst köşesi, alan_h yüksekliği; w, h kutunun istediği boy; calisma çalışma alanı (sol, üst, sağ, alt).
std::pair<int, int> kutu_yeri(int alan_x, int alan_y, int alan_h, int w, int h, const std::array<int, 4>& calisma);
// Kutuya göre basış kutunun dışında mı: 0 <= x < w ve 0 <= y < h içeridir.
bool disarida_mi(int x, int y, int w, int h);

// --- not düzenleyicisi ---
// Hatırlatma alanları: tarih "gg/aa/yyyy", saat "SS:DD" (her parça bir ya da iki hane), ikisi de
// kırpılır; takvimde var olan an. Okunursa saklanan biçim "%Y-%m-%d %H:%M".
std::optional<std::string> hatirlatma_oku(std::string_view tarih, std::string_view saat);
inline constexpr std::string_view ZAMAN_OKUNAMADI_BASLIK = "Zaman Okunamadı";
inline constexpr std::string_view ZAMAN_OKUNAMADI_METIN =
    "Tarihi gg/aa/yyyy, saati SS:DD biçiminde yazın.\nÖrnek: 02/09/2026  ve  14:30";
// Hızlı düğmenin hedefi: dakika verilmişse şimdi + dakika; değilse şimdi + gun gün, saat verilmişse
// o günün saat:00'ı. Saniye atılır.
core::Zaman hizli_hedef(const core::Zaman& simdi, int gun, std::optional<int> saat, std::optional<int> dakika);

// Hızlı hatırlatma düğmeleri, satır satır.
struct HizliDugme {
  std::string_view yazi;
  int gun;
  std::optional<int> saat, dakika;
};
inline constexpr std::array<HizliDugme, 5> HIZLI_HATIRLATMALAR = {{{"1 saat sonra", 0, std::nullopt, 60},
                                                                   {"Bugün 17:00", 0, 17, std::nullopt},
                                                                   {"Yarın 09:00", 1, 9, std::nullopt},
                                                                   {"Yarın 17:00", 1, 17, std::nullopt},
                                                                   {"Haftaya 17:00", 7, 17, std::nullopt}}};

// --- görev düzenleyicisi ---
// Tekrar kodları düğme sırasıyla, etiketleriyle.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> TEKRAR_ETIKET = {
    {{"gunluk", "Her gün"}, {"haftalik", "Haftalık"}, {"aylik", "Aylık"}, {"yillik", "Yıllık"},
     {"bir_seferlik", "Bir kez"}}};

// Görev saati: ":" ile tam iki parça, her biri int() ile okunan 0-23 ve 0-59; "SS:DD" döner.
std::optional<std::string> gorev_saati_oku(std::string_view metin);
// Aylık gün, yıllık ay ve gün: int() ile okunan sayı, okunamazsa 1 (aralık denetlenmez).
std::int64_t tam_ya_bir(std::string_view metin);
// Haftalık günler saklanan biçimiyle: ["Pazartesi", "Cuma"] (", " ayraç, Türkçe harfler olduğu gibi).
std::string gunler_json(const std::vector<std::string>& gunler);
// Personel listesi: her kullanıcının adı, yoksa giriş adı; boşlar ve norm'u görülmüş olanlar atlanır.
std::vector<std::string> personel_listesi(const std::vector<core::Kullanici>& kullanicilar);

// Görev formunun değerleri, yazıldığı gibi.
struct GorevFormu {
  std::string baslik, aciklama, personel, saat, tekrar;
  std::vector<std::string> secili_gunler;  // haftanın sırasıyla
  std::string ay_gunu, yil_ay, yil_gun, tarih;
  bool aktif = true;
};
// Denetimi geçen formun saklanacak on bir değeri, UPDATE/INSERT sırasıyla.
struct GorevDegerleri {
  data::Degerler sirali;  // baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, aktif
};
struct FormHatasi {
  std::string baslik, metin;
  bool operator==(const FormHatasi&) const = default;
};
// Denetim sırası: başlık, saat, tekrarın alanları; ilk düşen tek hata döner.
struct GorevDenetimi {
  std::optional<FormHatasi> hata;
  GorevDegerleri degerler;
};
GorevDenetimi gorev_formu_denetle(const GorevFormu& f);

}  // namespace morvadelin::tasks
