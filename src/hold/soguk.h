#pragma once
// Soğuk zincir işaretleri ve buzdolabı yeri. Hangi barkodun soğuk zincir istediği dışarıdan gelmez,
// program kullanıldıkça öğrenilir: kullanıcı bir ilacı soğuk işaretleyince işaret ürünün katalog
// satırına yazılır ve o barkodlu sonraki reçete işaretiyle gelir. Poşetin soğuk parçası buzdolabı
// yerine (yoksa kurulur) asılır.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "data/katalog_onbellek.h"

namespace morvadelin::hold {

// Buzdolabı yeri yokken kurulan etiket.
inline constexpr std::string_view BUZDOLABI = "Buzdolabı";

// Veritabanındaki soğuk zincir barkodları (her çağrıda okunur: başka terminalin işareti hemen sayılır).
// Sorgu hatası boş küme.
std::set<std::string> soguk_barkodlar();
// İşareti yazar: katalogda olmayan barkod urun_adi ile (boşsa barkodun kendisiyle) eklenir, var olanın
// adı korunur; commit'ten sonra önbellekler de güncellenir. Boş barkod hiçbir şey yapmaz. Yazıldıysa
// true; yazma hatası günlüğe yazılır ve false döner (bağlantı açılamazsa hata çağırana gider).
bool soguk_isaretle(data::KatalogOnbellek& onbellek, std::string_view barkod, bool deger,
                    std::string_view urun_adi = {});
// Sıradaki ilk özel yer, katlanmış etiketi "buzdolab" içeren (olduğu gibi); yoksa "Buzdolabı" kurulur
// (kurulamasa da) ve o döner.
std::string buzdolabi_yeri();

}  // namespace morvadelin::hold
