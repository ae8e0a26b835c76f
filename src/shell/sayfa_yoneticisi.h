#pragma once
// Sayfa yöneticisinin ekransız kuralları: menü anahtarından sayfa anahtarına eşleme, bir gösterimin
// veriyi yeniden yükleyip yüklemeyeceği, yavaş geçişin günlük satırı, arka planda hangi bölümün
// kurulacağı ve ayarların imzası. Bölümlerin kendisi kayıtlı bölüm sayfalarıdır (ui/bolum_sayfasi.h).
#include <optional>
#include <string>
#include <string_view>

#include "shell/capraz_yenileme.h"
#include "core/ayar.h"

namespace morvadelin::shell {

// "not" ve "gorev" menü öğeleri ikisi de "gorevler" sayfasını gösterir; öteki anahtar kendisidir.
std::string menu_sayfa(std::string_view menu_anahtari);

// Veri yalnızca damga değiştiyse yeniden yüklenir; okunamayan damga her zaman yükletir.
bool veri_tazele_gerekli(const Damga& simdiki, const Damga& sayfa_damgasi, bool zorla);

// 150 ms'yi aşan geçişin günlük mesajı ("aski gecisi 151 ms"); aşmıyorsa boş.
std::optional<std::string> gecis_gunlugu(std::string_view anahtar, double ms);

// Bölüm arka planda kurulacak mı. Hak istemeyen bölüm (ayarlar) yalnızca yöneticinin oturumunda
// arkada kurulur: personel için kurulmuş bir ayarlar sayfası onaysız açılabilirdi. yetkili: kişi bölümün hakkını taşıyor mu.
bool sessiz_kurulur(const std::optional<std::string_view>& hak, bool yonetici, bool yetkili);

// Ayarların imzası: anahtarlar her düzeyde sıralı JSON; yazılamazsa boş.
std::optional<std::string> ayar_imzasi(const core::Sozluk& ayar);

}  // namespace morvadelin::shell
