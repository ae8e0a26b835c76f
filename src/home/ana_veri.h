#pragma once
// Ana sayfanın okuduğu sayılar ve onların pencereden bağımsız kuralları: kartların ve kutuların
// metinleri, son on iki ayın anahtarları ve sayıları, çubuk grafiğin geometrisi, ilk on listeleri ve
// adların sığdırılacağı genişlik. Bir yenilemenin bütün okumaları tek bağlantıyla, arka planda yapılır.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/sqlite.h"
#include "ui/menu_sayilari.h"

namespace morvadelin::home {

inline constexpr int LIDER_SATIR = 10;

// Dönem düğmeleri soldan sağa: anahtar, yazı, gün.
struct LiderDonemi {
  std::string_view anahtar;
  std::string_view yazi;
  int gun;
};
inline constexpr std::array<LiderDonemi, 3> LIDER_DONEMLER = {{
    {"hafta", "Son hafta", 7},
    {"ay", "Son ay", 30},
    {"yil", "Son yıl", 365},
}};
// Anahtarın gün sayısı; bilinmeyen anahtar haftadır.
int donem_gunu(std::string_view anahtar);

// Kutudaki büyük sayı: binler "." ile ayrılır (1234567 → "1.234.567").
std::string binlik(std::int64_t sayi);

// Sıfır soluk renkte, ötekiler temanın ana yazı renginde.
std::string sayi_rengi(std::int64_t sayi);

// Bir kartın sayısı ve alt yazısı, menü sayılarından. Tabloda olmayan anahtar 0 ve boş yazı.
struct KartDegeri {
  std::int64_t sayi = 0;
  std::string alt;
};
KartDegeri kart_degeri(std::string_view kart, const ui::MenuSayilari& s);

// Son on iki takvim ayı, bu ay dahil, eskiden yeniye: "%04d-%02d".
std::array<std::string, 12> ay_anahtarlari(int yil, int ay);

struct Istatistik {
  std::array<std::string, 12> aylar;
  std::array<std::int64_t, 12> aski{};
  std::array<std::int64_t, 12> siparis{};
};
// İki gruplu sayım; sorgusu başarısız olanın on iki sayısı sıfır kalır, öteki yine okunur.
Istatistik ana_istatistik(data::Baglanti& con, int yil, int ay);

// Kutunun sayısı ve alt yazısı: "ay" bu ayın sayısı ve geçen ayınki, "yil" on iki ayın toplamı ve
// aylık ortalaması (yarım çifte yuvarlanır). ay_adi bu ayın Türkçe adı.
KartDegeri kutu_degeri(std::string_view tur, const std::array<std::int64_t, 12>& seri, std::string_view ay_adi);

// Grafiğin çubukları: sağa yaslı, aralık 3, genişlik 2 ile 14 arası; en büyük değer üstten 2 px
// aşağıda, her çubuk en az 2 px. Genişlik 30'dan azsa çubuk yok.
struct Cubuk {
  double x0, y0, x1, y1;
  bool son;  // bu ay: kutunun renginde
};
std::vector<Cubuk> cubuklar(const std::vector<std::int64_t>& seri, int w, int h);

// İlk on listesinin bir satırı: boşlukları sadeleşmiş ad ve sayı.
struct LiderSatiri {
  std::string ad;
  std::int64_t sayi = 0;
  friend bool operator==(const LiderSatiri&, const LiderSatiri&) = default;
};
using LiderListesi = std::vector<LiderSatiri>;
// Okumaların deyimleri; tek parametreleri alt sınırdır (ISO metinler metin olarak karşılaştırılır).
namespace sorgu {
// Aylık sayımlar ay ay, zaman dizininin bir aralığında: [alt, üst). Ayın bütün kayıtları ay
// anahtarıyla ("%04d-%02d") başlar; üst sınır anahtar + 0xFF baytıdır (geçerli UTF-8'de bu bayt
// yoktur). substr ile GROUP BY her satırı geçici ağaca yazıyordu.
inline constexpr data::Sql ASKI_AYLIK = "SELECT COUNT(*) FROM askiler WHERE koyma_zamani >= ? AND koyma_zamani < ?";
inline constexpr data::Sql SIPARIS_AYLIK = "SELECT COUNT(*) FROM siparisler WHERE tarih >= ? AND tarih < ?";
// İlk on listelerinin satırları; gruplama ve sıralama ana_lider_veri'de (SQL'in GROUP BY'ı bir yılın
// her satırını iki kez geçici ağaca yazıyordu). Sipariş deyiminde CROSS JOIN siparişi dışta tutar:
// bir siparişin kalemleri art arda gelir.
inline constexpr data::Sql LIDER_SIPARIS =
    "SELECT s.id, k.urun_adi FROM siparisler s CROSS JOIN siparis_kalemleri k ON k.siparis_id = s.id "
    "WHERE s.tarih >= ?";
inline constexpr data::Sql LIDER_ASKI = "SELECT tc_tam, hasta_adi FROM askiler WHERE koyma_zamani >= ?";
// Kimlik sütunu okunamazsa yalnızca adla.
inline constexpr data::Sql LIDER_ASKI_ADLA = "SELECT NULL, hasta_adi FROM askiler WHERE koyma_zamani >= ?";
// Bellekteki sayımların satırları (ana_oku): her poşetin ve siparişin dönemleri ve ayı SQLite'ın kendi
// karşılaştırmasıyla, yukarıdaki deyimlerin sınırlarıyla hesaplanır.
#define MORVADELIN_AY_DURUMU(s)                                                                           \
  "CASE WHEN " s " >= ?4 AND " s " < ?5 THEN 0 WHEN " s " >= ?6 AND " s " < ?7 THEN 1 "                  \
  "WHEN " s " >= ?8 AND " s " < ?9 THEN 2 WHEN " s " >= ?10 AND " s " < ?11 THEN 3 "                     \
  "WHEN " s " >= ?12 AND " s " < ?13 THEN 4 WHEN " s " >= ?14 AND " s " < ?15 THEN 5 "                   \
  "WHEN " s " >= ?16 AND " s " < ?17 THEN 6 WHEN " s " >= ?18 AND " s " < ?19 THEN 7 "                   \
  "WHEN " s " >= ?20 AND " s " < ?21 THEN 8 WHEN " s " >= ?22 AND " s " < ?23 THEN 9 "                   \
  "WHEN " s " >= ?24 AND " s " < ?25 THEN 10 WHEN " s " >= ?26 AND " s " < ?27 THEN 11 END"
// ?1-?3 dönemlerin ilk günü (hafta, ay, yıl), ?4-?27 on iki ayın [alt, üst) sınırları (ana_istatistik'in
// sınırları), ?28 hepsinin en küçüğü, ?29 kimlik.
#define MORVADELIN_ASKI_SATIRLARI                                                                          \
  "SELECT id, tc_tam, hasta_adi, koyma_zamani >= ?1, koyma_zamani >= ?2, koyma_zamani >= ?3, "           \
  MORVADELIN_AY_DURUMU("koyma_zamani") " FROM askiler WHERE koyma_zamani >= ?28"
#define MORVADELIN_SIPARIS_SATIRLARI                                                                       \
  "SELECT id, tarih >= ?1, tarih >= ?2, tarih >= ?3, " MORVADELIN_AY_DURUMU("tarih")                      \
  " FROM siparisler WHERE tarih >= ?28"
inline constexpr data::Sql BELLEK_ASKI = MORVADELIN_ASKI_SATIRLARI;
inline constexpr data::Sql BELLEK_ASKI_TEK = MORVADELIN_ASKI_SATIRLARI " AND id = ?29";
inline constexpr data::Sql BELLEK_SIPARIS = MORVADELIN_SIPARIS_SATIRLARI;
inline constexpr data::Sql BELLEK_SIPARIS_TEK = MORVADELIN_SIPARIS_SATIRLARI " AND id = ?29";
#undef MORVADELIN_AY_DURUMU
#undef MORVADELIN_ASKI_SATIRLARI
#undef MORVADELIN_SIPARIS_SATIRLARI
inline constexpr data::Sql BELLEK_SIPARIS_KALEM =
    "SELECT s.id, k.urun_adi FROM siparisler s CROSS JOIN siparis_kalemleri k ON k.siparis_id = s.id "
    "WHERE s.tarih >= ?";
inline constexpr data::Sql BELLEK_SIPARIS_KALEM_TEK = "SELECT urun_adi FROM siparis_kalemleri WHERE siparis_id = ?";
}  // namespace sorgu

// Pencerenin ilk günü: bugünden gun - 1 gün önce, "%Y-%m-%d".
std::string lider_siniri(std::chrono::year_month_day bugun, int gun);
// "siparis": en çok siparişte geçen ürünler (ad baştaki ve sondaki boşluklarsız, ASCII harfleri
// büyütülerek gruplanır; sayı ayrı sipariş sayısı); başka her tür: en çok poşeti olan hastalar (dolu
// kimlik numarasıyla, yoksa aynı biçimde adla gruplanır). Adı boş satır sayılmaz; grubun adı
// bayt sırasıyla en büyüğü; sıra sayı büyükten, eşitse ad küçükten. Başarısız sorgu boş liste
// verir (hasta listesi önce kimlik numarasıyla, olmazsa yalnızca adla gruplar).
LiderListesi ana_lider_veri(data::Baglanti& con, std::string_view tur, std::string_view sinir);

// Ad sütununun genişliği: kart genişliğinden sayı ve sıra sütunları ve pay düşülür; kart 50 px'ten
// darsa 0 (ad kesilmez).
int lider_ad_genisligi(int kart, int sayi_gen, int sira_gen);

// Bir yenilemede istenen okumalar ve yanıtı.
struct OkumaIstegi {
  bool sayilar = false;
  bool istatistik = false;
  std::vector<std::string> listeler;  // "siparis", "aski"
  std::string donem = "hafta";
  ui::MenuSayimGirdisi sayim;
  // Akışın kendi okuması (aynı bağlantıyla, arka planda); ana iş parçacığında çalışacak yazıcıyı verir.
  std::function<std::function<void()>(data::Baglanti&)> akis;
  // İki isteği birleştirir: ikisinde istenenin hepsi, dönem ve girdiler sonrakinden.
  void katil(const OkumaIstegi& sonraki);
};
struct OkumaSonucu {
  // Okuma dosyanın okuma kilidini aldı: başka terminalin kilidi bekleme süresini aşmadı, bağlantı
  // açıldı. Değilse gösterilenler kilitteki okumanındır; sayfa dosya değişmese de yeniden okur.
  bool tamam = false;
  std::optional<ui::MenuSayilari> sayilar;
  std::optional<Istatistik> istatistik;
  std::vector<std::pair<std::string, LiderListesi>> listeler;
  std::string donem;
  std::function<void()> akis;
};
// Tek bağlantıyla bütün okumalar; bağlantı açılamazsa sıfırlar ve boş listeler. Hiç atmaz. baglan
// verilirse her çağrıda bir bağlantı açılıp kapanır; verilmezse programın veritabanını açık tutulan
// ortak bir AnaOkuyucu okur.
OkumaSonucu ana_oku(const OkumaIstegi& istek, const std::function<data::Baglanti()>& baglan,
                    std::chrono::year_month_day bugun);

// Yenilemeleri açık tutulan tek bağlantıyla okur: şema her yenilemede yeniden çözülmez; sayfa
// önbelleği okumalar arasında bırakılır. Yerine başka dosya konunca, bağlantı açılamayınca ya da işlemi
// bitirilemeyince bir sonraki okuma yeni bağlantı açar. Aynı anda tek okuma (kendi kilidi).
class AnaOkuyucu {
 public:
  explicit AnaOkuyucu(std::function<data::Baglanti()> baglan) : baglan_(std::move(baglan)) {}
  OkumaSonucu oku(const OkumaIstegi& istek, std::chrono::year_month_day bugun);

 private:
  std::function<data::Baglanti()> baglan_;
  std::mutex m_;
  std::optional<data::Baglanti> con_;
};

}  // namespace morvadelin::home
