#pragma once
// Görevin tekrar kuralı: hangi gün düştüğü. Menü rozeti, görev hatırlatıcısı ve görevler sayfası aynı
// kuralı okur; bir tane olsun diye veri katmanında durur. Saati kendisi okumaz: günü çağıran verir.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

// Türkçe gün adları Pazartesi'den, ay adları Ocak'tan başlar.
inline constexpr std::array<std::string_view, 7> TR_GUNLER = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                                               "Cuma",      "Cumartesi", "Pazar"};
inline constexpr std::array<std::string_view, 12> TR_AYLAR = {"Ocak",  "Şubat",   "Mart",   "Nisan",
                                                               "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                                               "Eylül", "Ekim",    "Kasım",  "Aralık"};

// Bir görev satırı: gorevler kolon adından değere (NULL'lar dahil).
using GorevKaydi = std::map<std::string, data::Deger>;

// Okuyucuların görevi kurduğu on bir kolon, sorgulardaki sırasıyla.
inline constexpr std::array<std::string_view, 11> GOREV_KOLONLARI = {
    "id", "baslik", "aciklama", "personel", "tekrar", "gunler", "ay_gunu", "ay", "yil_gun", "tarih", "saat"};
// Satırı (GOREV_KOLONLARI sırasıyla) kayda çevirir.
GorevKaydi gorev_kaydi(const Satir& satir);

// Haftanın günü, Pazartesi 0.
int haftanin_gunu(std::chrono::year_month_day gun);

// Saklanan gün, ay ya da ay günü: yalnızca tam sayı sayılır. Ondalık ya da metin (görev
// penceresinin hiç yazmadığı) tam sayı değildir; boş da.
std::optional<std::int64_t> tam_deger(const Deger* d);

// Haftalık görevin gunler metni: yalnızca metinlerden oluşan bir JSON dizisi sayılır. NULL ya da boş
// metin boş dizidir; geçersiz JSON, dizi olmayan JSON ya da metin olmayan bir öğe boş değer verir.
std::optional<std::vector<std::string>> gun_listesi(const Deger* gunler);

// Görev bu gün düşüyor mu, tekrar koduna göre (gorev_tekrari: anahtar yoksa, NULL, boş ya da
// boşluksa "gunluk"): "bir_seferlik" tarih metni günün "%Y-%m-%d"si ise; "gunluk" her gün;
// "haftalik" günün Türkçe adı (harfi harfine) gunler listesindeyse; "aylik" ay_gunu günse;
// "yillik" ay ve yil_gun günün ayı ve günüyse (29 Şubat yalnız artık yılda). Başka kod düşmez.
// aktif'e, çöpe, saate ve yapıldı işaretlerine bakmaz; hiç atmaz.
bool gorev_bugun_var_mi(const GorevKaydi& g, std::chrono::year_month_day gun);

}  // namespace morvadelin::data
