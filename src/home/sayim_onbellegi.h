#pragma once
// Ana sayfanın aylık sayımları ve ilk on listeleri bellekte, değişim kaydıyla güncel: her yenileme
// bütün pencereyi yeniden okumasın. Süreçte tek; ana_oku okuma işleminin içinde, kilidini tutarak
// çağırır. Deyimle okuma (ana_veri.cpp) ile aynı kuralları izler: yardımcılar burada ortak.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "data/sqlite.h"
#include "home/ana_veri.h"

namespace morvadelin::home {

namespace kural {
// Ad sütunu boşluklarından sadeleşir: Python'un split()/join'i gibi.
std::string sade(std::string_view d);
// SQLite'ın TRIM'i gibi: yalnız U+0020.
std::string_view bosluksuz(std::string_view s);
// SQLite'ın UPPER'ı gibi: yalnız ASCII harfler; sonuç c'ye (satır başına yeni metin kurulmasın).
std::string_view ascii_buyuk(std::string_view s, std::string& c);
}  // namespace kural

namespace sayim_onbellegi {
// Listeleri bellekte tutulan dönemler: LIDER_DONEMLER'in üçü de (hafta, ay, yıl). Bellektekiler
// geçmişin büyüklüğüyle değil son yılın poşetleriyle büyür; yılın listesi her okumada deyimle son
// yılın bütün poşetlerini yeniden gruplamasın (100k'da ~30 ms).
inline constexpr std::size_t BELLEKTEKI_DONEM = 3;
// Aşağıdakiler bu kilit tutularak çağrılır.
std::mutex& kilit();
// Okuma işleminin içinde: bellektekileri dosyayla eşitler; kullanılamazsa false (deyimlerle okunur).
bool esitle(data::Baglanti& con, std::chrono::year_month_day gun);
Istatistik istatistik(int yil, int ay);
// donem: LIDER_DONEMLER'deki sırası; bellekte tutulmayan dönem için boş.
std::optional<LiderListesi> lider(std::string_view tur, std::size_t donem);
}  // namespace sayim_onbellegi

}  // namespace morvadelin::home
