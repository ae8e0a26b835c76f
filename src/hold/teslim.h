#pragma once
// Barkodla teslim: okutulan kod askıdaki bir poşetin reçete numarasıysa poşet hastaya verilir. Burada
// ekransız parçaları durur: kaydın okunması, sorunun uyarıları, teslimin yazımı, mesajın ilaç satırları.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hold/yer.h"
#include "messages/whatsapp.h"

namespace morvadelin::hold {

// Teslim edilecek poşetin okunan kolonları.
struct AskidakiPoset {
  std::int64_t id = 0;
  std::string hasta_adi;
  std::string tc_tam;
  std::string telefon;
  std::string aski_yeri;
  std::string aski_yeri_soguk;
  std::optional<std::int64_t> ucret_alindi;  // 1 alındı, 0 alınmadı, yok: kaydedilmemiş
  std::string hasta_payi;
};

// Teslim edilmiş kayıt (teslim edilmiş diyaloğunun dört değeri).
struct TeslimEdilmis {
  std::int64_t id = 0;
  std::string hasta_adi;
  std::string teslim_zamani;
  std::string teslim_personel;
};

// Kodu (tam eşitlikle) tutan askıdaki ilk poşet; yoksa boş. Okuma hatası çağırana gider.
std::optional<AskidakiPoset> askidaki_poset(std::string_view kod);
// Kodun en yeni (en büyük id) teslim edilmiş kaydı; yoksa ya da okunamazsa boş.
std::optional<TeslimEdilmis> teslim_edilmis(std::string_view kod);

// Sorunun uyarıları, sırasıyla: iki poşet (soğuk parçası varsa), ücret alınmadı (yalnızca 0 ise).
std::vector<std::string> teslim_uyarilari(const AskidakiPoset& p);
// "Teslim Onayı" kutusunun metni.
std::string teslim_sorusu(const AskidakiPoset& p, const std::vector<std::string>& uyarilar);
// Teslimle boşalan yerler: dolu olanlar, " + " ile.
std::string bosalan_yerler(const AskidakiPoset& p);

// Poşetin ilaçları (ad, kutu). Okuma hatası çağırana gider.
std::vector<messages::Kalem> poset_kalemleri(std::int64_t aski_id);

// Poşet hâlâ askıdaysa teslimi yazar ve commit eder: true. Arada başka terminal teslim ettiyse ya da
// sildiyse hiçbir şey yazmaz (o terminalin teslim kaydı ezilmez): false. Hata çağırana gider.
bool teslim_yaz(std::int64_t aski_id, std::string_view personel, std::string_view zaman, std::string_view kime,
                const std::optional<std::string>& not_ = std::nullopt);

// Teslim edilmiş diyaloğunun üçüncü satırı: kod; teslim zamanı ("—" boşsa) + " tarihinde teslim
// edildi", teslim eden kayıtlıysa parantez içinde.
std::string teslim_bilgisi(std::string_view recete_no, const TeslimEdilmis& t);
// "Yeniden Askıya Al" sorusu.
std::string yeniden_aski_sorusu(std::string_view hasta, std::string_view recete_no);
// "Yeniden Askıda" kutusu: poşet eski yerinde kaldıysa yer anılmaz; yeni diş verildiyse ya da boş diş
// yoksa söylenir (personel poşeti dolu dişe asmasın).
std::string yeniden_askida_metni(std::string_view hasta, std::string_view recete_no, const GeriAlmaSonucu& r);
// Teslimi geri alınan poşetin balonunun alt satırı.
std::string geri_alindi_alti(const GeriAlmaSonucu& r);

}  // namespace morvadelin::hold
