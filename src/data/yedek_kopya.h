#pragma once
// Paylaşılan veritabanının tutarlı kopyası, terminaller çalışmaya devam ederken (SQLite çevrim içi
// yedekleme). Önce hedefin bu sürece özgü ".yaziliyor" adına (core::gecici_yol) yazılır, kopya
// tamamlanınca tek adımda hedefin üstüne taşınır: yarıda kalan kopya hedef adında yarım dosya bırakmaz.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace morvadelin::data {

class Baglanti;

// Parçalı kopya iki dakikada bitmedi (veritabanına aralıksız yazılıyor).
class YedekZamanAsimi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tek adımlı kopya, veritabanı sınır boyunca meşgul ya da kilitli kaldığı için bırakıldı: asılı
// kalmış bir terminalin kilidi açılıştaki göçü ya da geri yüklemeyi sonsuza dek bekletmesin.
class YedekMesgul : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Kopyanın süre sınırları, saati ve beklemesi; testler kısaltır ya da sahtesini verir.
struct KopyaAyari {
  std::chrono::milliseconds parcali_sinir = std::chrono::seconds(120);
  std::chrono::milliseconds tam_sinir = std::chrono::seconds(60);
  std::function<std::chrono::steady_clock::time_point()> simdi;  // boşsa core::sabit_simdi
  std::function<void(std::chrono::milliseconds)> uyu;           // boşsa std::this_thread::sleep_for
  std::function<void()> parca_sonrasi;  // parçalı kopyada her başarılı adımdan sonra (testler yazar)
};

// `kaynak_yol` boşsa DB_YOLU kopyalanır. Kaynak yoksa core::DosyaBulunamadi ("Veritabanı bulunamadı:
// <yol>"); hedef klasör eksikse oluşturulur. parcali=false: tek adımda (kaynak kopya boyunca okuma
// kilidinde; meşgulse 0,25 sn arayla yeniden, tam_sinir dolunca YedekMesgul); parcali=true: 64
// sayfalık adımlarla, kilit adımlar arasında bırakılır; başka bağlantıların yazıları kopyayı üç kez
// baştan başlattıysa kalanı tek adımda (okuma kilidinde) kopyalanır; parcali_sinir'da bitmezse
// YedekZamanAsimi.
// Her hatada geçici dosya silinir ve hata çağırana gider; hedef dokunulmadan kalır. Günlüğe yazmaz.
// Sonuç: `hedef_yol`.
std::filesystem::path db_yedek_al(const std::filesystem::path& hedef_yol,
                                  const std::filesystem::path& kaynak_yol = {}, bool parcali = false,
                                  const KopyaAyari& ayar = {});

// Açık iki bağlantı arasında çevrim içi kopya ("main" → "main"), db_yedek_al'ın kuralıyla. Tek
// adımlı kopya sınır dolunca `mesgul_mesaji` ile YedekMesgul atar. Bağlantıları kapatmaz.
// `kilitliyken` verilirse (yalnız tek adımlı kopyada): önce hedefin yazma kilidi alınır (öteki
// bağlantılar ne yazabilir ne okuyabilir), hiçbir sayfa yazılmadan `kilitliyken` çağrılır, kopya
// aynı kilit içinde tek işlemde biter. `kilitliyken` atarsa hedefe dokunulmaz, hata çağırana gider.
void cevrimici_kopyala(Baglanti& kaynak, Baglanti& hedef, bool parcali, const KopyaAyari& ayar,
                       const std::string& mesgul_mesaji, const std::function<void()>& kilitliyken = {});

// Açık bağlantının ana dosyasını bayt bayt `hedef`e yazar (diske indirilmiş olarak). Bağlantının kendi
// dosya tutamacından okunur: aynı dosyayı ikinci kez açıp kapamak bu sürecin kilitlerini düşürürdü.
// Yazılan bayt sayısını verir; her hatada atar.
std::uintmax_t dosyasini_kopyala(Baglanti& con, const std::filesystem::path& hedef);

// Sınırın saniyesi, iletilerde ("60 sn"); bir saniyenin altı 1 sayılır.
long long sinir_saniye(std::chrono::milliseconds sinir);

}  // namespace morvadelin::data
