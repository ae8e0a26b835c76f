#pragma once
// Yedek bölümünün işleri: elle yedek (her hedefe tek adımlı kopya), canlı veritabanının bütünlük
// denetimi, veritabanının durduğu bilgisayarda günlük otomatik yedek (30 dakikada bir bakan
// zamanlayıcı, parçalı kopya, denetim, kayıt, balonlar) ve kapanışta eksik günlük yedeğin alınması.
// Kopyalar arka plan iş parçacıklarında çalışır; ekrana giden her şey YedekHizmetleri::gonder ile.
//
// Arka plan işleri bu nesneyi ve hizmetleri gösterir: ikisi de süreç sonuna dek yaşar (program
// destroy'dan sonra _exit ile çıkar, kapanışta süren bir kopya serbest bırakılmış hiçbir şeye
// dokunmaz).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backup/durum.h"
#include "backup/hizmetler.h"
#include "backup/yedek.h"
#include "data/yedek_kopya.h"

namespace morvadelin::backup {

// Süre sınırları, saat, bekleme ve iş parçacığı; testler kısaltır ya da sahtesini verir.
struct YedekAyari {
  data::KopyaAyari kopya{};                                          // parçalı 120 sn, tam 60 sn
  std::chrono::milliseconds kilit_bekleme = std::chrono::seconds(180);  // kapanışta kilit için
  std::chrono::milliseconds kapanis_sinir = std::chrono::seconds(240);  // kapanışta en uzun bekleme
  std::chrono::milliseconds kapanis_aralik = std::chrono::milliseconds(50);
  std::function<std::chrono::steady_clock::time_point()> simdi{};  // boşsa core::sabit_simdi
  std::function<void(std::chrono::milliseconds)> uyu{};         // boşsa std::this_thread::sleep_for
  // Arka plan işi: boşsa core::arkada_calistir (core/arka_is.h). Başlatılamazsa atar.
  std::function<void(std::function<void()>)> is_baslat{};
};

inline constexpr int OTO_YEDEK_ARALIK_MS = 1800000;

class Yedekler {
 public:
  explicit Yedekler(YedekHizmetleri& h, YedekAyari ayar = {});
  Yedekler(const Yedekler&) = delete;
  Yedekler& operator=(const Yedekler&) = delete;

  // Bu bilgisayarın yedek hedefleri; ayar dosyası her çağrıda yeniden okunur.
  std::vector<Hedef> yedek_hedefleri() const;

  struct CalismaSonucu {
    int basarili = 0;
    int hedef = 0;
    // Denetimi "ok" demeyen son kopyanın bulgusu: canlı veritabanı da bozuk olabilir.
    std::string bozuk;
  };
  // Elle yedek, iş parçacığında: her hedefe "morvadelin_<damga>.db", denetim, sonra tutma. Hedef
  // hataları sonuçta ve satırlarda kalır, dışarı çıkmaz.
  CalismaSonucu db_yedek_calistir(LogFn log_fn = {});
  // Canlı veritabanının bütünlük denetimi, iş parçacığında; bozuksa hata kutusu. Hiç atmaz.
  void db_butunluk_kontrol(LogFn log_fn = {});

  // Ana iş parçacığında: bayrak kapalıysa zincir biter; bugünün kopyası yoksa iş parçacığı başlatır;
  // 30 dakika sonra yeniden.
  void oto_yedek_zamanlayici();
  // Otomatik yedek, iş parçacığında. Kilit alınamazsa ya da bugünün kopyası zaten varsa boş; yoksa
  // denetlenmiş kopya alan hedef sayısı. kapanis: kilidi en çok kilit_bekleme kadar bekler, balon
  // göstermez.
  std::optional<int> oto_yedek_calistir(std::shared_ptr<std::timed_mutex> kilit, bool kapanis = false);
  // Otomatik yedeğin iş parçacığında, kilit tutulurken: gerekiyorsa günde bir gecikme balonu.
  void oto_yedek_uyari_bak(Durum d);

  // Uygulamanın kapanışının ilk adımı: otomatik yedek açıksa bayrağı kapatır ve kapanış yedeğini
  // alır; hatası günlüğe yazılır, kapanışı durdurmaz.
  void kapanis(KapanisEkrani& ekran);
  // Bugünün kopyası varsa ve süren bir çalışma yoksa hemen döner; yoksa ana pencereyi gizler,
  // duyuruyu gösterir ve kopya bitene ya da kapanis_sinir dolana dek olayları işleyerek bekler.
  void oto_yedek_kapanista(KapanisEkrani& ekran);

 private:
  std::chrono::steady_clock::time_point simdi() const;
  void uyu(std::chrono::milliseconds ms) const;
  void is_baslat(std::function<void()> fn) const;
  LogFn gonderen(LogFn log_fn) const;
  Balon yedek_balonu(std::string baslik, std::string alt_yazi) const;

  // Elle yedeğin tam denetlenen son kopyası: canlı dosya o kopyadan beri hiç yazılmadıysa (değişim
  // sayacı aynı) canlı denetim aynı sayfaları ikinci kez denetlemez, kopyanın bulgusunu kullanır.
  struct DenetlenenKopya {
    std::filesystem::path db;
    std::uint32_t sayac = 0;
    std::string bulgu;
  };
  std::optional<std::string> kopyanin_bulgusu(data::Baglanti& con);

  YedekHizmetleri& h_;
  YedekAyari ayar_;
  std::mutex kopya_m_;
  std::optional<DenetlenenKopya> son_kopya_;
};

// Veritabanı dosyasının başlığındaki değişim sayacı (her yazan işlemin sonunda artar); dosya
// okunamazsa ya da SQLite dosyası değilse boş.
std::optional<std::uint32_t> degisim_sayaci(const std::filesystem::path& db);

// Python "%.1f" gibi, yerel ayardan bağımsız ("1.5").
std::string bir_ondalik(double x);

}  // namespace morvadelin::backup
