#pragma once
// Yedek bölümünün uygulamadan istedikleri: ana iş parçacığına iş gönderme, bildirim balonu ve hata
// kutusu, çalışan kişinin hakkı, yedek sayfası ve girişin kurduğu otomatik yedek bayrağıyla kilidi.
// Uygulama bir kez gerçekler. Bölüm pencere takımını görmez: satırlar, balonlar ve kutular ana iş
// parçacığına yalnızca gonder ile varır; hiçbir iş parçacığı pencereye dokunmaz.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace morvadelin::backup {

// Bir ilerleme satırı: metin ve renk anahtarı ("yesil", "kirmizi" ya da düz satır için "").
// Her zaman ana iş parçacığında çağrılır.
using LogFn = std::function<void(const std::string& mesaj, const std::string& renk)>;

// Bildirim balonunun yedek bölümüne yeten kısmı: başlık, alt yazı ve tıklanınca yapılan iş.
struct Balon {
  std::string baslik;
  std::string alt_yazi;
  std::function<void()> eylem;
};

class YedekHizmetleri {
 public:
  virtual ~YedekHizmetleri() = default;
  // Ana iş parçacığında, ms sonra bir kez.
  virtual void sonra(int ms, std::function<void()> fn) = 0;
  // Her iş parçacığından: fn ana iş parçacığında sıfır gecikmeyle, gönderiliş sırasıyla çalışır.
  // Program kapandıktan sonra gönderilen iş sessizce atılır.
  virtual void gonder(std::function<void()> fn) = 0;
  // Ana iş parçacığında: bildirim balonu ve ana pencerenin üstünde hata kutusu.
  virtual void balon_goster(Balon balon) = 0;
  virtual void hata_kutusu(const std::string& baslik, const std::string& metin) = 0;
  // Ana iş parçacığında: o an giriş yapmış kişinin bölüm hakkı ve yedek sayfasının açılışı.
  virtual bool yetki_var(std::string_view anahtar) const = 0;
  virtual void yedek_sayfasi_ac() = 0;
  // Girişin kurduğu otomatik yedek: bayrak yalnızca veritabanının durduğu bilgisayarda ve girişten
  // sonra açık; kapanış onu yedekten önce kapatır. Kilit girişte kurulur (öncesinde boş).
  virtual bool oto_yedek_acik() const = 0;
  virtual void oto_yedek_kapat() = 0;
  virtual std::shared_ptr<std::timed_mutex> oto_yedek_kilit() const = 0;
};

// Kapanışta yedek beklenirken ekranda olanlar; uygulama Tk ile gerçekler. Hiçbiri atmamalı:
// atan adım yok sayılır.
class KapanisEkrani {
 public:
  virtual ~KapanisEkrani() = default;
  virtual void ana_pencereyi_gizle() = 0;
  // Çerçevesiz, her zaman üstte küçük duyuru; kurulduktan hemen sonra ekranda görünür.
  virtual void duyuru_goster() = 0;
  // Bekleyen bütün olayları bir kez işler. Araç takımı hata verdiyse ya da kök pencere artık
  // yoksa (bekleme sırasında ikinci bir kapanış) false: bekleme hemen biter.
  virtual bool olaylari_isle() = 0;
  virtual void duyuru_kapat() = 0;
};

}  // namespace morvadelin::backup
