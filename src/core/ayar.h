#pragma once
// Ayar deposu: bu bilgisayarın anahtarları (YEREL_AYARLAR) veri klasöründeki ayarlar.json'da,
// geri kalan her anahtar paylaşılan veritabanının "ayarlar" tablosunda (anahtar TEXT PRIMARY KEY,
// deger TEXT NOT NULL, JSON metni). Program ayarları ayar_yukle ile tek sözlük olarak okur,
// ayar_kaydet ile yazar; ayrımı depo yapar. Tablo okumaları 3 sn önbelleklenir.
//
// Veritabanı bağlantısı üst katmanda (data) yaşar; core onu görmez. Uygulama açılışta
// ortak_ayar_deposu_kur ile veri katmanının OrtakAyarDeposu gerçeklemesini bağlar. Bağlanmamışsa
// tablo okunamaz/yazılamaz sayılır (okuma son iyi kopyaya düşer, yazma yerel dosyaya park edilir).
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace morvadelin::core {

using Sozluk = nlohmann::ordered_json;  // her zaman bir JSON nesnesi

// Bu bilgisayara ait anahtarlar; listede olmayan her anahtar paylaşılır.
inline constexpr std::array<std::string_view, 14> YEREL_AYARLAR = {
    "tema",          "ortak_klasor", "yazici_adi",   "baski_tercihi",  "fis_duz_yazi",
    "son_kullanici", "oto_yakala",   "kapsul_rekor", "ana_ekran_x",    "ana_ekran_y",
    "widget_x",      "widget_y",     "yedek_klasor_2", "guncelleme_son_bakis"};

// Tablodan hiç alınmayan anahtarlar (tabloda satırı olsa bile).
inline constexpr std::array<std::string_view, 1> SADECE_YEREL = {"oto_yakala"};

// Anahtar YEREL_AYARLAR listesinde mi.
bool yerel_mi(std::string_view anahtar);

// Tablonun değer kodlaması: tek satır, ", " ve ": ", ASCII dışı olduğu gibi; metin tırnaklarıyla.
std::string ayar_degeri_kodla(const nlohmann::ordered_json& deger);
// JSON olarak çözülemeyen değer saklanan metnin kendisi olarak döner.
nlohmann::ordered_json ayar_degeri_coz(std::string_view deger);

// Paylaşılan "ayarlar" tablosuna erişim. Veri katmanı gerçekler: her çağrı kendi bağlantısını açar
// ve kapatır (bağlantı yalnızca açan iş parçacığında kullanılır). Hatalar istisna olarak atılır.
class OrtakAyarDeposu {
 public:
  virtual ~OrtakAyarDeposu() = default;
  // "SELECT anahtar, deger FROM ayarlar": ham satırlar, deger çözülmemiş JSON metni.
  virtual std::vector<std::pair<std::string, std::string>> hepsini_oku() = 0;
  // Her çift için sırayla "INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar)
  // DO UPDATE SET deger=excluded.deger" (deger zaten kodlanmış); hepsi tek işlemde, sonda bir
  // commit. Bir deyim başarısız olursa istisna atar ve tabloda bu çağrıdan hiçbir şey kalmaz.
  virtual void yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) = 0;
};

// Açılışta bir kez (testler her testte): paylaşılan tablonun erişimcisi. nullptr bağlantıyı keser.
void ortak_ayar_deposu_kur(std::shared_ptr<OrtakAyarDeposu> depo);

// Yerel dosyanın durumu. Var olup okunamayan (izin, dosya yerine klasör) ya da çözülemeyen (yarım
// kalmış, elle bozulmuş, nesne olmayan JSON) dosyanın üzerine hiçbir kayıt yazmaz: yazılsaydı
// ortak_klasor gibi anahtarlar sessizce kaybolurdu.
enum class YerelDosyaDurumu { Yok, Tamam, Okunamadi, Bozuk };

struct YerelDosyaBilgisi {
  YerelDosyaDurumu durum = YerelDosyaDurumu::Yok;
  std::filesystem::path yol;       // ayarlar.json
  std::string neden;               // Okunamadi/Bozuk: kullanıcıya gösterilecek Türkçe neden
  std::filesystem::path saklanan;  // Bozuk: dosyanın kenara alındığı yol; alınamadıysa boş
  std::string saklama_hatasi;      // Bozuk ve kenara alınamadıysa: nedeni
  bool sorunlu() const { return durum == YerelDosyaDurumu::Okunamadi || durum == YerelDosyaDurumu::Bozuk; }
};

// Açılışta, yerel dosya ilk kez yazılmadan önce bir kez: dosyanın durumu. Bozuk dosya
// "ayarlar.json.bozuk-<%Y-%m-%d_%H%M%S>" adına taşınıp saklanır ve günlüğe yazılır; okunamayana
// dokunulmaz. Sorunlu bir dosya bulunduysa bu süreç o dosyaya bir daha yazmaz.
YerelDosyaBilgisi ayar_yerel_denetle();

// Yerel dosyanın sözlüğü; dosya yoksa, okunamazsa ya da bir nesne değilse boş sözlük (okunamayan
// ve bozuk dosya dakikada bir günlüğe yazılır). `durum` verilirse okumanın durumu oraya yazılır.
Sozluk ayar_yerel_yukle(YerelDosyaBilgisi* durum = nullptr);

// Dosyayı `veri` ile baştan yazar (2 girinti, ASCII dışı korunur, CR LF): geçici dosyaya yazılır,
// diske indirilir ve yerine konur; yarım ya da boş dosya kalmaz. Var olan dosya okunamıyor ya da
// bozuksa hiç yazılmaz. Başarısızsa "ayarlar.json yazilamadi" dakikada bir günlüğe yazılır ve false
// döner.
bool ayar_yerel_kaydet(const Sozluk& veri);

// Yerel dosyada oku-değiştir-yaz, süreç çapındaki ayar kilidi altında: iki iş parçacığının aynı
// anda yaptığı değişiklikler birbirini silmez. Tek bir yerel anahtarı değiştiren kod bunu kullanmalı.
bool ayar_yerel_guncelle(const std::function<void(Sozluk&)>& degistir);

// Yerel anahtarları (degerler: anahtar → değer) ayrılmış bir işte ayar_yerel_guncelle ile yazar:
// dosya diske indirilirken (yüklü bir diskte yüzlerce ms) olay döngüsü beklemez. Bir anahtara art
// arda verilen değerlerden her yazım o ana dek verilmiş son değeri yazar: son istenen kalır. Veri
// klasörü arada değiştiyse (yollar_kur) yazılmaz. Yazılamazsa (false ya da istisna) basarisiz işçide
// çağrılır.
void ayar_yerel_arkada_yaz(const Sozluk& degerler, std::function<void()> basarisiz = {});
// Arkada bekleyen yerel yazımların hepsi bitene ya da sınır dolana dek bekler; bittiyse true.
bool ayar_yerel_yazimlari_bekle(std::chrono::milliseconds sinir);

// Paylaşılan anahtarların çözülmüş sözlüğü (3 sn önbellek; dönen, önbelleğin salt okunur anlık
// görüntüsüdür). hata_firlat=false: hiç atmaz; okunamazsa son boş olmayan kopya ya da boş sözlük.
// hata_firlat=true: veritabanı dosyası yoksa DosyaBulunamadi (yolu adlandırır), okuma hatasında
// o hata atılır. Veritabanı dosyası yoksa bağlantı hiç denenmez.
std::shared_ptr<const Sozluk> ayar_paylasilan_oku(bool hata_firlat = false);

// Önbelleği unutur: sonraki okuma tablodan gelir.
void ayar_onbellek_bosalt();

// Verilen iş parçacığı (programın ana iş parçacığı) tablonun kilidini beklemez: başka bir terminal
// veritabanını saniyelerce kilitleyebilir. Oradan yapılan hata_firlat=false okumada önbellekte bir
// kopya varsa süresi dolmuş olsa da hemen o döner; tablo bir işçide okunup önbelleğe konur. Kopya
// hiç yoksa (ilk okuma, boşaltmadan sonra) okuma yine bekler. Varsayılan kimlik: hiçbiri.
void ayar_bekletmeyen_is_parcacigi(std::thread::id id);
// Arka plandaki tablo okuması sürüyor mu (testler bekler).
bool ayar_arka_okuma_suruyor();

// Birleşik sözlük, çağıranın kendi kopyası: tablo ("oto_yakala" ve "saat_notlari" hariç), üstüne
// yerel listedeki anahtarlar; dosyadaki diğer anahtarlar yalnızca tabloda değeri yoksa.
// "kullanicilar" ve "saat_notlari" yerel dosyadan asla alınmaz.
Sozluk ayar_yukle();

// `veri`yi (bütün sözlük ya da yalnızca değişen anahtarlar) depolarına yazar: yerel listedekiler
// dosyaya, diğerleri tek işlemde tabloya (sonra önbellek boşaltılır). Hiçbir anahtar silinmez.
// Tablo yazılamazsa "Paylaşılan ayarlar yazılamadı" günlüğe yazılır, o anahtarlar ("kullanicilar"
// hariç) yerel dosyaya park edilir ve false döner. Dosyanın liste dışı anahtarları korunur; yalnızca
// bu çağrıda tabloya yazılmış olanlar dosyadan düşer. Hepsi kendi deposuna yazıldıysa true.
bool ayar_kaydet(const Sozluk& veri);

}  // namespace morvadelin::core
