#pragma once
// Elle askı, ekransız kısmı: "M-" numaraları ve kaydın yazılışı. Bir numara hiç iki kez verilmez:
// verilen en büyüğü ayrı bir sayaçta (ayarlar "manuel_aski_son_no") tutulur, kayıtların kendi
// kodlarıyla birlikte okunur. Kayıt tek BEGIN IMMEDIATE işlemidir: aday numara yazma kilidinin
// altında hesaplanır, iki terminal aynı numarayı alamaz; sayaç ya da kod okunamazsa düşük bir
// numaradan saymak yerine kayıt hiç yapılmaz.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::hold {

inline constexpr const char* MANUEL_SAYAC = "manuel_aski_son_no";
// Elle verilmiş kodlar: benzersiz dizinde iki aralık ("M-" ve "m-"); LIKE 'M-%' her açılışta ve
// her kayıtta bütün poşetleri tarardı.
inline constexpr data::Sql MANUEL_KODLAR =
    "SELECT recete_no FROM askiler WHERE (recete_no >= 'M-' AND recete_no < 'M.') OR "
    "(recete_no >= 'm-' AND recete_no < 'm.')";

// Kenar boşlukları atılmış metin isteğe bağlı işaretle yalnız rakamsa değeri; değilse yok.
std::optional<std::int64_t> tam_sayi(std::string_view s);
// Sayacın saklanan metni: kenar boşlukları ve iki uçtaki çift tırnaklar atılır; tam sayı değilse 0.
std::int64_t sayac_degeri(std::string_view deger);
// Kodun ilk iki karakterinden sonrası boş değil ve yalnız 0-9 ise sayısı.
std::optional<std::int64_t> kod_numarasi(std::string_view kod);
// "M-" ve en az iki haneli numara.
std::string manuel_kod(std::int64_t n);

// Verilen en büyük numara (sayaç ile "M-"/"m-" kodlarının büyüğü). Okuma hatası çağırana gider.
std::int64_t manuel_son_no(data::Baglanti& con);
// Diyaloğun açılıştaki önizlemesi, kendi bağlantısıyla; hiç fırlatmaz (okunamazsa "M-01").
std::string yeni_manuel_kod();

// Hasta seçicinin araması: adı (Türkçe harfler katlanarak, askı sayfasının aramasıyla aynı) ya da
// telefonu (yazıldığı gibi) metni içeren ilk 200 kayıt, adın Türk abecesi sırasıyla. SQLite'ın LIKE'ı
// yalnız ASCII katlar: "emine" "Emine Gündüz"ü bulmazdı. Okuma hatası çağırana gider.
using HastaSatiri = std::array<std::optional<std::string>, 3>;  // ad, telefon, tc
std::vector<HastaSatiri> hasta_ara(data::Baglanti& con, std::string_view metin);

// Programın tek hasta araması (hasta seçici, sipariş penceresi): yukarıdaki kural, ilk `sinir` kayıt.
struct HastaBulgusu {
  std::int64_t id = 0;
  std::optional<std::string> ad, tel, tc;
};
// `vazgecildi` verilirse okuma sırasında ara ara sorulur; doğru derse (daha yeni bir tuş geldi) okuma
// kesilir ve boş döner.
std::vector<HastaBulgusu> hasta_bul(data::Baglanti& con, std::string_view metin, std::size_t sinir,
                                    const std::function<bool()>& vazgecildi = {});

struct ManuelKalem {
  std::string ad, adet, recete;
};

struct ManuelForm {
  std::string hasta, telefon, not_, zaman, yer;
  std::optional<std::string> tc;
  std::vector<ManuelKalem> kalemler;
};

// Kaydetmeden önceki denetim: önce ad, sonra yer. Eksik yoksa boş.
std::optional<std::string> manuel_eksik(const ManuelForm& f);
// Adı yazılı ama adedi boş olmayan ve tam sayı olmayan ("3 kutu") ilk satırın sırası (0'dan) ve
// uyarı metni; yoksa boş. Sessizce NULL yazılsa mesajdan ve fişten düşerdi.
struct AdetUyarisi {
  std::size_t satir = 0;
  std::string metin;
};
std::optional<AdetUyarisi> manuel_adet_hatasi(const ManuelForm& f);
// Kayıt önizlemedekinden başka numarayla yapıldıysa söylenecek metin; aynıysa boş.
std::optional<std::string> numara_degisti_metni(std::string_view gosterilen, std::string_view verilen);

struct ManuelYazim {
  enum class Durum {
    Yazildi,
    DisDolu,    // seçilen dişi diyalog açıldıktan sonra başka poşet aldı: hiçbir şey yazılmadı
    NumaraYok,  // yirmi aday da alınmış
  };
  Durum durum = Durum::Yazildi;
  std::int64_t aski_id = 0;
  std::string recete_no;
};

// Poşeti ve kalemlerini yazar. personel boşsa "Manuel"; zaman okunamazsa şimdiki zaman. Veritabanı
// hatası çağırana gider; o zaman hiçbir şey kalmaz.
ManuelYazim manuel_yaz(const ManuelForm& f, std::string personel);

}  // namespace morvadelin::hold
