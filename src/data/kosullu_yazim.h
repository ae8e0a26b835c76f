#pragma once
// Paylaşılan bir kaydın koşullu yazımı: pencere açılışta okuduğu kaydın izini (gösterdiği ve
// yazacağı kolonların değerleri) saklar; yazım tek BEGIN IMMEDIATE işleminde izi yeniden okur ve
// yalnızca kayıt hâlâ okunduğu gibiyse yazar. Başka terminal arada kaydettiyse, teslim ettiyse ya da
// sildiyse hiçbir şey yazılmaz: pencerenin eski okunuşu onun yaptığını sessizce geri almasın. Askı
// düzenlemesi, hasta kaydı, sipariş düzenleme ve silme, katalog satırı, notlar, görevler ve
// hatırlatmaların gönderimi hep bununla yazar.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

// Kaydın izini okuyan: kayıt yoksa boş. Aynı okuyucu açılışta ve yazımda çağrılır.
using IzOkuyucu = std::function<std::optional<Degerler>(Baglanti&)>;

// Bir sorgunun döndürdüğü bütün satırların değerleri arka arkaya; satır yoksa boş. Tek satırlık
// kayıtlar ve kalemli kayıtlar (satır + kalemleri) için yapı taşı.
std::optional<Degerler> sorgu_izi(Baglanti& con, Sql sorgu, const Degerler& p);

// Açılıştaki okuma: iz tek okuma işleminde alınır (kalemli kayıtta satır ve kalemleri aynı anın).
// Okuma hatası çağırana gider.
std::optional<Degerler> iz_al(Baglanti& con, const IzOkuyucu& oku);

struct KosulluSonuc {
  enum class Durum {
    Yazildi,
    Degisti,     // kayıt okunduğundan beri başka yerde değişti: hiçbir şey yazılmadı
    Silinmis,    // kayıt artık yok: hiçbir şey yazılmadı
    Vazgecildi,  // yazan işlev vazgeçti (kendi denetimi tutmadı): hiçbir şey yazılmadı
  };
  Durum durum = Durum::Yazildi;
  std::optional<Degerler> simdi;  // yazılmadıysa kaydın şimdiki izi
  // Değişen iz konumları (okunan ile şimdiki farklı); kalemli izde kalem sayısı değiştiyse sondaki
  // bütün konumlar.
  std::vector<std::size_t> degisenler;
  bool yazildi() const { return durum == Durum::Yazildi; }
};

// `con` işlem dışında olmalı. BEGIN IMMEDIATE; izi `oku` ile yeniden okur; `okunan` ile aynıysa
// `yaz`ı çağırır ve commit eder, `yaz` yanlış dönerse geri alır (Vazgecildi). Kayıt değiştiyse ya da
// yoksa geri alır. `yaz`ın ya da okumanın hatası işlemi geri alır ve çağırana gider.
KosulluSonuc kosullu_yaz(Baglanti& con, const IzOkuyucu& oku, const Degerler& okunan,
                         const std::function<bool(Baglanti&)>& yaz);

// Pencerenin göstereceği metin: ne olduğu (değişen alanların adları, `adlar` iz konumlarının
// kullanıcıya görünen adları; adı boş konum sayılmaz), "hiçbir şey <yapilmadi>" ve yeniden yükleme
// sorusu (`soru` yanlışsa sorusuz). `adlar`dan uzun iz (kalemler) "kalemler" diye anılır.
std::string degisti_metni(const KosulluSonuc& r, const std::vector<std::string_view>& adlar,
                          std::string_view yapilmadi = "kaydedilmedi", bool soru = true);
// Metnin sorusu: Evet pencereyi kaydın güncel hâliyle yeniden doldurur.
inline constexpr std::string_view YENIDEN_YUKLE_SORUSU = "Kaydın güncel hâli yüklensin mi?";
inline constexpr std::string_view DEGISTI_BASLIGI = "Kayıt Değişti";

}  // namespace morvadelin::data
