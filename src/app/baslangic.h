#pragma once
// Açılış denetleyicisi: programın taze bir başlangıçla ilk açılış ekranı arasında yaptığı her şey,
// sırası ve kararlarıyla. Veri yeri sorusu, veritabanının hazırlanması (ulaşılamayan ortak klasörde
// yeniden deneme döngüsü), yükleyicilerin başlatılması ve kurulum durumundan seçilen ilk ekran.
// Pencerelere, zamanlayıcıya ve hizmetlere arayüzlerle dokunur: bütün karar tablosu ekransız
// sınanır; gerçek ekranları uygulama nesnesi bağlar.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tk/zamanlama.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "data/goc.h"

namespace morvadelin::app {

enum class VeriYeri { Bu, Ortak };

// Ulaşılamayan ekranın ilk ekran kullanımındaki düğmeleri denetleyiciye böyle döner.
struct UlasilamadiIslemleri {
  std::function<std::string()> dene;                       // kurulum durumunu yeniden sorar
  std::function<void(const std::string& durum)> ilerle;    // ulaşıldı: yükleyiciler, onay, sıradaki ekran
  std::function<void()> kuruluma_devam;                    // açık istekle sihirbaz (onaydan sonra)
  // Sihirbaza geçilebilir mi: onay kayıtlıysa hemen evet; onay gerekiyorsa ayarlar yeniden okunur,
  // okunamıyorsa hayır (onay okunamayan ayarlara sorulmaz, kart açık kalır).
  std::function<bool()> kurulum_acilabilir;
  std::function<void()> kapat;                             // programı kapatır (çıkış 0)
};

// Açılış ekranları. Bekleyenler (veri yeri, ulaşılamadı açılış kullanımı, durdurma kutusu,
// yeniden başlatın kutusu) cevaplanınca döner; ötekiler kartı kurup hemen döner.
class AcilisEkranlari {
 public:
  virtual ~AcilisEkranlari() = default;
  // Cevabı kaydeder ve kartı kapatır; program bu arada kapandıysa nullopt.
  virtual std::optional<VeriYeri> veri_yeri_sor() = 0;
  // "Ortak klasör ayarlandı" kutusu; kapanınca döner.
  virtual void yeniden_baslatin() = 0;
  // Açılış kullanımı: true "Tekrar Dene", false kapat (ya da program kapandı). neden doluysa
  // ekranın olağan öğüdü yerine o söylenir (kilitleri taşımayan paylaşım ve doğru bağlanışı).
  virtual bool ulasilamadi_bekle(bool tekrar, const std::string& neden) = 0;
  // İlk ekran kullanımı.
  virtual void ulasilamadi(UlasilamadiIslemleri islemler) = 0;
  // Veritabanı durdurma kutusu; kapanınca döner.
  virtual void durdur(const std::string& mesaj) = 0;
  // Bozuk ya da yabancı veritabanında durdurma kutusu yedekten geri yükleme önerisiyle; seçilirse
  // geri yükleme penceresi açılır. Pencere kapanınca döner: true, bir geri yükleme başarıyla bitti
  // (hazırlık yeniden denenir).
  virtual bool geri_yukleme_sun(const std::string& mesaj) {
    durdur(mesaj);
    return false;
  }
  // Ayar dosyası durdurma kutusu; kapanınca döner.
  virtual void ayar_durdur(const std::string& mesaj) = 0;
  // Açılışı durdurmayan uyarı kutusu (bu bilgisayarın veri klasörüne yazılamıyor); kapanınca döner.
  virtual void uyar(const std::string& mesaj) = 0;
  virtual void yasal_onay(std::function<void()> sonra) = 0;
  virtual void giris() = 0;
  virtual void kurulum() = 0;
  // İlk ekran giriş olacaksa, onu bekleyen boşlukta: kart görünmeden kurulabilir, giris() gösterir.
  virtual void giris_hazirla() {}
};

// Açılışta sabitlenen yollar (core::yollar()'ın ilgili kısmı).
struct BaslangicYollari {
  std::filesystem::path VD;
  std::filesystem::path ORTAK;
  std::filesystem::path DB_YOLU;
  std::filesystem::path GUNLUK_YOLU;
  bool AG_UZERINDE = false;
  std::filesystem::path YEDEK_KLASOR;
};

// Denetleyicinin dokunduğu dış dünya. Uygulama nesnesi gerçekler (core, data ve kullanıcı işlevleri,
// kendi yükleyicileri ve kapanışı); testler bir bilgisayarın durumunu taklit eder.
class BaslangicHizmetleri {
 public:
  virtual ~BaslangicHizmetleri() = default;
  // Yerel ayar dosyasının açılış denetimi: bozuğu kenara alır, okunamayana dokunmaz.
  virtual core::YerelDosyaBilgisi ayar_denetle() = 0;
  // Klasördeki, öldürülmüş yazmalardan kalan eski geçici dosyaları siler.
  virtual void gecici_temizle(const std::filesystem::path& klasor) = 0;
  virtual core::Sozluk yerel_yukle() = 0;
  // Yerel dosyada oku-değiştir-yaz; yalnızca değiştirilen anahtarlar değişir.
  virtual bool yerel_guncelle(const std::function<void(core::Sozluk&)>& degistir) = 0;
  virtual bool dosya_var(const std::filesystem::path& yol) = 0;
  virtual bool klasor_var(const std::filesystem::path& yol) = 0;
  // Klasöre (ve verilmişse içindeki dosyaya) yazılamıyorsa sistemin açıklaması; yazılabiliyorsa ya da
  // klasör yoksa (yokluğu başka denetimin işi) nullopt.
  virtual std::optional<std::string> yazilamiyor(const std::filesystem::path& klasor,
                                                 const std::filesystem::path& dosya) = 0;
  // Paylaşılan klasör kilitleri öteki bilgisayarlara taşımayan bir bağdaysa ulaşılamadı ekranının
  // söyleyeceği neden ve doğru bağlanışı; taşıyorsa nullopt. Her çağrıda bağ listesi yeniden okunur.
  virtual std::optional<std::string> kilitsiz_paylasim(const std::filesystem::path& ortak) = 0;
  virtual data::HazirlikRaporu db_hazirla() = 0;
  virtual std::string kurulum_durumu() = 0;
  virtual bool yasal_onay_yapildi_mi() = 0;
  virtual void katalog_yukle() = 0;     // arka planda, beklenmez
  virtual void hastalari_tazele() = 0;  // arka planda, beklenmez
  virtual void gunluk(std::string_view bolum, std::string_view mesaj, const std::optional<core::Hata>& hata) = 0;
  virtual void programi_kapat() = 0;  // uygulamanın destroy'u: döngü biter, çıkış 0
  // "Tekrar Dene"den önce: açılışta bağlı olmayan paylaşım o arada bağlandıysa yollar onun klasörüne
  // göre yenilenir (y'ye yazılır) ve true döner; yoksa hiçbir şey değişmez.
  virtual bool paylasimi_yeniden_coz(BaslangicYollari& y) = 0;
};

// Bir bayrağın "doğru" sayılması: false, 0, boş metin/dizi/nesne ve null dışında her değer.
bool bayrak_dogru(const nlohmann::ordered_json& deger);


enum class BaslangicSonucu {
  Hazir,          // ilk ekran 100 ms sonraya kuruldu
  YenidenBaslat,  // ortak klasör seçildi: hiçbir şey hazırlanmadı, program kapanacak (çıkış 0)
  Kapat,          // program kapanacak, çıkış kodu cikis_kodu
};

struct BaslangicDurumu {
  BaslangicSonucu sonuc = BaslangicSonucu::Hazir;
  int cikis_kodu = 0;
};

// Hazırlığın durma nedeni, kutunun ilk cümlesi ve önerisi için.
enum class DurmaNedeni { Guncellenemedi, Bozuk, Yabanci, DahaYeni, TablolarEksik };
DurmaNedeni durma_nedeni(const std::exception& e);
// Durdurma kutusunun metni: nedenin cümlesi, hata ve günlüğün yolu. Bozuk ya da yabancı dosyada
// destek hattı yerine yedekten geri yükleme önerilir.
std::string durdurma_metni(std::string_view hata, const std::filesystem::path& gunluk_yolu,
                           DurmaNedeni neden = DurmaNedeni::Guncellenemedi);
// Yazılamayan klasörün kutusu. Veritabanının klasörüyse açılış durur (hiçbir kayıt kaydedilemezdi);
// yalnız bu bilgisayarın veri klasörüyse uyarır, açılış sürer.
std::string yazilamiyor_metni(const std::filesystem::path& klasor, std::string_view neden, bool veritabani);
// Ayar dosyası okunamadığında durdurma kutusunun metni: dosyanın yolu, neden, dosyaya ne olduğu.
std::string ayar_durdurma_metni(const core::YerelDosyaBilgisi& ayar, const std::filesystem::path& gunluk_yolu);

class Baslangic {
 public:
  Baslangic(BaslangicHizmetleri& h, BaslangicYollari yollar, AcilisEkranlari& ekranlar, tk::Zamanlama& zamanlama)
      : h_(h), yollar_(std::move(yollar)), ekranlar_(ekranlar), zamanlama_(zamanlama) {}

  // Veri yeri, hazırlık döngüsü, yükleyiciler, ilk ekranın kurulması; bu sırayla.
  BaslangicDurumu baslat();

  // Veri yeri kararı: true ise başlangıç sürer; false: ortak klasör seçildi ya da program kapandı.
  // kapandi: ikincisi.
  bool rol_belirle(bool& kapandi);

  // Kurulum durumuna göre ilk ekran: ulaşılamıyorsa önce o (onay veritabanı okununca sorulur);
  // değilse onay gerekiyorsa önce onay, sonra durumun ekranı.
  void ilk_ekran(const std::string& durum);
  // Onaydan sonra durumun ekranı ("tamam" giriş, "yok" sihirbaz, başka her şey ulaşılamadı).
  void onayla_ve_ac(const std::string& durum);
  // İlk ekranı bekleyen boşlukta: zamanlayıcı doğrudan giriş kartını açacaksa (kurulum tamam, onay
  // kayıtlı) o kart önceden kurulur; başka bir ekran gelecekse hiçbir şey.
  void ilk_ekrani_hazirla();

 private:
  void durum_ekrani(const std::string& durum);
  UlasilamadiIslemleri ulasilamadi_islemleri();
  void yukleyicileri_baslat();
  void gecici_temizle(const std::filesystem::path& klasor);
  // Hazırlık hatasının kutusu; true: yedekten geri yüklendi, hazırlık yeniden denenir.
  bool durdur(const std::exception& e);
  void gunluk(std::string_view bolum, std::string_view mesaj, const std::optional<core::Hata>& hata = std::nullopt);

  BaslangicHizmetleri& h_;
  BaslangicYollari yollar_;
  AcilisEkranlari& ekranlar_;
  tk::Zamanlama& zamanlama_;
  data::HazirlikRaporu rapor_;
  // İlk ekranın seçildiği kurulum durumu; hazır olmayan başlangıçta boş.
  std::optional<std::string> ilk_durum_;
};

}  // namespace morvadelin::app
