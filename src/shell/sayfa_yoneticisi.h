#pragma once
// Sayfa yöneticisinin ekransız kuralları: kurucu tablosu (sayfa anahtarı, gereken hak, başlık), menü
// anahtarından sayfa anahtarına eşleme, bir gösterimin veriyi yeniden yükleyip yüklemeyeceği, yavaş
// geçişin günlük satırı, ön kurulumda hangi satırın kurulacağı ve ayarların imzası.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shell/capraz_yenileme.h"
#include "core/ayar.h"

namespace morvadelin::shell {

struct KurucuSatiri {
  std::string_view anahtar;
  std::optional<std::string_view> yetki;  // boş: bölüm hakkı gerekmez
  std::string_view baslik;                 // kurucunun sayfaya verdiği başlık
};

// Ön kurulum sırası.
inline constexpr std::array<KurucuSatiri, 7> AE_KURUCULAR = {{
    {"aski", "aski", "Askı Kayıtları"},
    {"siparis", "siparis", "Siparişler"},
    {"gorevler", "gorevler", "Notlar ve Görevler"},
    {"rehber", "rehber", "Rehber"},
    {"katalog", "katalog", "Ürün Kataloğu"},
    {"yedek", "yedek", "Veritabanı Yedek"},
    {"ayarlar", std::nullopt, "Ayarlar"},
}};

// Anahtarın satırı; yoksa nullptr.
const KurucuSatiri* kurucu_satiri(std::string_view anahtar);

// "not" ve "gorev" menü öğeleri ikisi de "gorevler" sayfasını gösterir; öteki anahtar kendisidir.
std::string menu_sayfa(std::string_view menu_anahtari);

// Veri yalnızca damga değiştiyse yeniden yüklenir; okunamayan damga her zaman yükletir.
bool veri_tazele_gerekli(const Damga& simdiki, const Damga& sayfa_damgasi, bool zorla);

// 150 ms'yi aşan geçişin günlük mesajı ("aski gecisi 151 ms"); aşmıyorsa boş.
std::optional<std::string> gecis_gunlugu(std::string_view anahtar, double ms);

// Ön kurulumda ya da arka planda kurulacak mı. Ayarlar sayfası yalnızca yöneticinin oturumunda
// önceden kurulur: personel için kurulmuş bir ayarlar sayfası onaysız açılabilirdi.
bool sessiz_kurulur(const KurucuSatiri& satir, bool yonetici, bool yetkili);

// Ayarların imzası: anahtarlar her düzeyde sıralı JSON; yazılamazsa boş.
std::optional<std::string> ayar_imzasi(const core::Sozluk& ayar);
std::optional<std::string> ayar_imzasi();

}  // namespace morvadelin::shell
