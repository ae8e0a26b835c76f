#pragma once
// Kabuk testlerinin bölümleri: gerçek bölümlerin yerine, yalnızca başlığını ve orada ne duracağını
// gösteren sayfalar. Sayfa geçişi, menü ve haklar bölümlerin kendi verisi olmadan sınanır.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/bolum_sayfasi.h"

namespace morvadelin::shell {
class AnaPencere;
}

namespace morvadelin::test {

struct YerTutucuSatiri {
  std::string_view anahtar;
  std::optional<std::string_view> hak;  // boş: bölüm hakkı gerekmez
  std::string_view baslik;
  std::string_view metin;               // sayfada orada ne duracağı
  // Bölümün sayfa kancaları: veriyi yeniden okur, her gösterişte okur, ayarların imzasıyla eskir.
  bool yenilenir = false;
  bool her_gosteriste = false;
  bool imzali = false;
};

// Menü sırasıyla.
inline constexpr std::array<YerTutucuSatiri, 7> YER_TUTUCULAR = {{
    {"aski", "aski", "Askı Kayıtları",
     "Askıdaki poşetlerin listesi burada duracak: sekmeler, arama, süzgeçler, raf kartları ve teslim işlemleri.", true},
    {"siparis", "siparis", "Siparişler",
     "Hazırlanan siparişlerin listesi burada duracak: düzenleme, askıya alma ve silme.", true},
    {"gorevler", "gorevler", "Notlar ve Görevler",
     "Notlar ve görevler burada duracak: kartlar, süzgeçler, ayrıntı bölmesi ve çöp kutusu.", true},
    {"rehber", "rehber", "Rehber",
     "Hasta rehberi burada duracak: kayıtlar, transfer yolları, müşteri grupları ve kargo fişleri."},
    {"katalog", "katalog", "Ürün Kataloğu", "Ürün kataloğu burada duracak: barkod, ad ve soğuk zincir işareti."},
    {"yedek", "yedek", "Veritabanı Yedek",
     "Veritabanı yedekleri burada duracak: elle ve otomatik yedek, bütünlük denetimi ve geri yükleme.", true, true},
    {"ayarlar", std::nullopt, "Ayarlar",
     "Ayarlar burada duracak: personel, uyarılar, yerler, yazıcı, sürüm ve paylaşılan klasör sekmeleri.", false,
     false, true},
}};

// Anahtarın satırı; yoksa nullptr.
const YerTutucuSatiri* yer_tutucu_satiri(std::string_view anahtar);

// Satırın sayfası; tabloda olmayan anahtar için nullptr. Sayfa üst çubuğunu ana pencereden alır.
std::unique_ptr<ui::BolumSayfasi> yer_tutucu_sayfa(shell::AnaPencere& ap, std::string_view anahtar);

}  // namespace morvadelin::test
