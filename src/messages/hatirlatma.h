#pragma once
// Askı hatırlatması: N günden uzun askıda bekleyen poşetlerin listesi, her poşete hatırlatma mesajı
// ve gönderim kaydı. Ekransız parçalar burada; pencere hatirlatma_penceresi'ndedir.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/whatsapp.h"

namespace morvadelin::messages {

// Gönderilen hatırlatmalar: her gönderim bir satır; bir poşet ve eşik için en büyük id sayılır.
inline constexpr data::Sql HATIRLATMA_TABLOSU =
    "CREATE TABLE IF NOT EXISTS aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL, "
    "gun_esigi INTEGER NOT NULL, gonderim_zamani TEXT NOT NULL)";
// Her kartın gönderim durumu bir dizin okuması olsun: tablo her hatırlatmayla büyür.
inline constexpr data::Sql HATIRLATMA_DIZINI =
    "CREATE INDEX IF NOT EXISTS idx_aski_hat_aski_esik ON aski_hatirlatma(aski_id, gun_esigi)";

// Askıdaki her poşet bir kez, ilaç özetiyle; durum dizininden okunur (100.000 kayıtta birkaç yüz).
inline constexpr data::Sql HATIRLATMA_LISTESI =
    "SELECT a.id, a.hasta_adi, a.telefon, a.koyma_zamani, a.recete_no, GROUP_CONCAT(CASE WHEN k.miktar > 0 THEN "
    "k.ilac_adi || ' x' || k.miktar END, ', ') FROM askiler a LEFT JOIN aski_kalemler k ON k.aski_id = a.id "
    "WHERE a.durum='askida' GROUP BY a.id ORDER BY a.koyma_zamani ASC";

// Tabloyu ve dizinini kurar; hata yok sayılır.
void hatirlatma_tablosu_kur();

// Listedeki bir poşet.
struct HatirlatmaKaydi {
  std::int64_t id = 0;
  std::string hasta_adi;
  std::string telefon;
  std::string koyma_zamani;
  std::int64_t gun = 0;
  std::string recete_no;
  std::string ozet;  // "ad xN, ..." (kutusu 0'dan büyük kalemler), yoksa ""
};

// Takvim günü farkı: bugün ile koyma zamanının tarihi arasında; okunamayan zaman 0.
std::int64_t gun_hesapla(std::string_view koyma_zamani, std::chrono::year_month_day bugun);
// Askıda bekleyen ve en az gun_esigi gündür bekleyen poşetler, yaşa göre artan (eşitlikte saklı koyma
// metnine göre). Sorgu hatası çağırana gider.
std::vector<HatirlatmaKaydi> hatirlatma_listesi(std::int64_t gun_esigi, std::chrono::year_month_day bugun);
// Bu poşet ve eşik için en yeni gönderimin zamanı; yoksa ya da okunamazsa boş.
std::optional<std::string> gonderildi_mi(std::int64_t aski_id, std::int64_t esik);
// Yaş satırının rengi: 60 gün ve üstü kırmızı, 30-59 koyu sarı, altı boş (temanın ikinci yazısı).
std::string yas_rengi(std::int64_t gun);

// Sipariş poşeti mi: reçete numarası (büyük harfle) "SIP-" ile başlıyorsa.
bool siparis_poseti_mi(std::string_view recete_no);

// Hatırlatma metni; blok wa_kalem_blogu'nun sonucu, odeme yalnızca sipariş metninde.
std::string hatirlatma_mesaji(bool siparis, std::string_view hasta_adi, std::int64_t gun, std::string_view blok,
                              std::string_view odeme, std::string_view kapanis, std::string_view eczane_adi);
// Poşetin hatırlatma metni: kapanış saati ayardan ("18.30" yoksa), siparişin ödeme durumu ve
// poşetin kalemleri veritabanından (okunamayan paragraf çıkar).
std::string hatirlatma_metni(std::int64_t aski_id, std::string_view hasta_adi, std::int64_t gun,
                             std::string_view recete_no, std::string_view eczane_adi);

// Poşet hâlâ askıda mı (başka terminal teslim etmedi, silmedi). Okuma hatası çağırana gider.
bool askida_mi(std::int64_t aski_id);
// Gönderimi yazar ve commit eder, yalnızca poşet hâlâ askıdaysa (yazıldı mı döner); hata çağırana gider.
bool hatirlatma_yaz(std::int64_t aski_id, std::int64_t esik, std::string_view zaman);
// Gönderilmek istenen poşet bu arada teslim edilmiş ya da silinmiş.
inline constexpr std::string_view ASKIDA_DEGIL_METNI =
    "Bu poşet bu arada başka bir yerde teslim edilmiş ya da silinmiş; hatırlatma gönderilmedi.";
// Aynısı kendi bağlantısıyla arka planda; bitince bitti (verildiyse) o iş parçacığından yazıldı mı
// diye çağrılır. Hata sessizdir.
void hatirlatma_kaydet(std::int64_t aski_id, std::int64_t esik, std::string zaman,
                       std::function<void(bool yazildi)> bitti = {});

}  // namespace morvadelin::messages
