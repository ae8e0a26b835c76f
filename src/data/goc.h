#pragma once
// Açılışta veritabanının hazırlanması: yeni veritabanını sema.sql ile kurmak, temel tablosu eksik
// olanı onarmak, daha yeni bir programın yazdığını reddetmek, şemaya dokunmadan önce güvenlik kopyası
// almak ve bekleyen göçleri (1-7) her biri kendi işleminde uygulamak.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/kimlik_onarimi.h"
#include "data/sqlite.h"

namespace morvadelin::data {

// Bu programın tanıdığı şema sürümü (PRAGMA user_version).
inline constexpr int SEMA_SURUM = 7;

// Hazırlığın neden durduğu: açılış kutusu başlığını ve geri yükleme önerisini buna göre seçer.
enum class HazirlikHatasi { Guncellenemedi, DahaYeni, Yabanci, TablolarEksik };

// Göç uygulanamadı. Program veriye dokunmadan durur. Mesaj personele gösterilmek üzere yazılmıştır.
class GocHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // neden bir SQLite hatasıysa kodu saklanır: bozuk dosya sarmalandıktan sonra da tanınsın.
  GocHatasi(const std::string& mesaj, const std::exception& neden,
            HazirlikHatasi tur = HazirlikHatasi::Guncellenemedi);
  GocHatasi(const std::string& mesaj, HazirlikHatasi tur) : std::runtime_error(mesaj), tur_(tur) {}
  int sqlite_kodu() const { return sqlite_kodu_; }
  HazirlikHatasi tur() const { return tur_; }

 private:
  int sqlite_kodu_ = 0;
  HazirlikHatasi tur_ = HazirlikHatasi::Guncellenemedi;
};

// Dosya bozuk ya da bir veritabanı değil (SQLITE_CORRUPT, SQLITE_NOTADB ve türevleri): doğrudan bir
// VeritabaniHatasi ya da nedeni öyle olan bir GocHatasi.
bool bozuk_veritabani_hatasi(const std::exception& e);
// Bu durumda personele gösterilen neden (SQLite'ın İngilizce metni yalnızca günlüğe gider).
inline constexpr std::string_view BOZUK_VERITABANI_METNI = "Veritabanı dosyası bozuk ya da bir veritabanı değil.";
// Tabloları olan ama hiçbiri şemanın tablosu olmayan dosya: üstüne yeni eczane kurulmaz.
inline constexpr std::string_view YABANCI_VERITABANI_METNI =
    "Bu dosya bir Morvadelin veritabanı değil (başka bir programın dosyası olabilir).";

// Temel tabloları eksik (boş ya da yarım kopyalanmış) dosya, yanında bu eczanenin yedekleri varken:
// onarım diye üstüne yeni eczane kurulmaz, geri yükleme önerilir. Yedek yoksa (yarıda kalmış ilk
// açılış) dosya sema.sql ile onarılır.
inline constexpr std::string_view TABLOLAR_EKSIK_METNI =
    "Veritabanı dosyası boş ya da kayıt tabloları eksik; bu eczanenin yedekleri ise duruyor. Yeni bir eczane "
    "kurulmadı, dosyaya dokunulmadı.";
// Yedek klasöründeki en yeni yedek (programın yedek adıyla, içi SQLite veritabanı olan, boş olmayan
// dosya; değişme zamanına göre); yoksa boş. Hiç atmaz.
std::optional<std::filesystem::path> en_yeni_yedek(const std::filesystem::path& klasor);

// Bir göçün çalıştığı ortam: açık işlemdeki bağlantı ve commit'ten sonra yapılacak işler (yerel
// dosyaya dokunan adımlar işlem geri alınabilirken yapılmasın diye).
struct GocBaglami {
  Baglanti& con;
  std::vector<std::function<void()>> commit_sonrasi;
};

using GocIslevi = void (*)(GocBaglami&);

struct Goc {
  int surum;
  std::string_view aciklama;
  GocIslevi islev;
};

void goc_1(GocBaglami& b);
void goc_2(GocBaglami& b);
void goc_3(GocBaglami& b);
void goc_4(GocBaglami& b);
void goc_5(GocBaglami& b);
void goc_6(GocBaglami& b);
void goc_7(GocBaglami& b);

inline constexpr std::array<Goc, 7> GOCLER = {{
    {1, "Temel şema uyumu (askı yerleri tablosu, askiler.aski_yeri)", goc_1},
    {2, "Soğuk zincir + ücret alındı kolonları", goc_2},
    {3, "Paylaşılan ayarlar tablosu (çok terminal)", goc_3},
    {4, "Yapışkan notlar tablosu", goc_4},
    {5, "Tamamlanan görevler tablosu", goc_5},
    {6, "Çöp kutusu (notlar/görevler silindi işareti)", goc_6},
    {7, "Askı/görev tarihleri ISO biçime çevrildi", goc_7},
}};

// Paylaşılan klasör ayarlanmış, bu bilgisayarın yerel diski görünüyor ve veritabanı yok: bu bir
// bağlanmamış paylaşım noktasıdır (boş bağlama noktası yerel klasöre benzer). Oraya yeni veritabanı
// kurulmaz; açılış bunu ana bilgisayara ulaşılamıyor diye ele alır.
class PaylasimBaglanmamis : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HazirlikRaporu {
  bool yeni = false;             // veritabanı dosyası çağrı başında yoktu
  int onceki = 0;                // göçlerden önceki sürüm
  int surum = 0;                 // ulaşılan sürüm
  std::vector<int> uygulanan;    // bu çağrıda uygulanan göçler, sırayla
  std::string yedek;             // bu çağrıda alınan güvenlik kopyasının yolu; alınmadıysa boş
  std::vector<std::string> kimlik_onarilan;  // kimliği AUTOINCREMENT'lı yeniden kurulan tablolar
};

// Testlerin bir göçü başarısız kılabilmesi ve kimlik onarımının arasına girebilmesi için.
struct HazirlikSecenekleri {
  const Goc* gocler = GOCLER.data();  // verilirse göç listesi yerine bu kullanılır
  std::size_t goc_sayisi = GOCLER.size();
  KimlikAdimi kimlik_adimi{};  // kimlik onarımının her adımından sonra
};

// Paylaşılan veritabanını (DB_YOLU) hazırlar; ana iş parçacığında, başka iş parçacığı yokken çağrılır.
// Göçlerden sonra kimliği AUTOINCREMENT olmayan tabloları yeniden kurar (güvenlik kopyası da bunu
// kapsar); bu onarım başarısız olursa geri alınır, günlüğe ve şema günlüğüne yazılır ve açılış sürer.
// GocHatasi: kurulamadı, daha yeni sürüm, yedek alınamadı ya da bir göç başarısız.
// PaylasimBaglanmamis: yukarıda; dosyaya dokunulmaz. Diğer hatalar
// (bağlantı açılamadı ...) olduğu gibi geçer.
HazirlikRaporu db_hazirla(const HazirlikSecenekleri& secenek = {});

}  // namespace morvadelin::data
