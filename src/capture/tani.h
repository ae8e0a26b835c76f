#pragma once
// Otomatik yakalamanın tanı raporu: her bilgisayar ortak klasörün "tani" klasörüne kendi dosyasını
// dakikada bir yeniden yazar; destek, bir tezgâhın neden reçete görmediğini oradan okur. Metin ana
// iş parçacığında kurulur, dosyayı bir işçi geçici dosyaya yazıp yerine koyar: yarım ya da boş
// dosya kalmaz, ulaşılamayan paylaşım pencereyi bekletmez.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/masaustu.h"

namespace morvadelin::capture {

// Bir sürecin yükseltilmiş (yönetici) hakla çalışıp çalışmadığı.
enum class Yukseltme { Evet, Hayir, Bilinmiyor };

class YukseltmeSorgusu {
 public:
  virtual ~YukseltmeSorgusu() = default;
  virtual Yukseltme sor(pid_t pid) = 0;
};
// Linux'ta Windows'un süreç belirtecine karşılık gelen bir şey yok: hep "bilinemez".
std::unique_ptr<YukseltmeSorgusu> linux_yukseltme();

// Raporun pencere listesinin bir girdisi.
struct TaniPenceresi {
  bool ust = true;           // üst düzey mi, eczane programının içinde mi
  platform::PencereNo no = 0;
  std::string sinif;         // en çok 63 karakter
  std::string baslik;        // en çok 127 karakter
  bool gorunur = false;
  pid_t pid = 0;
};

// Masaüstünün yönetilen pencerelerinden başlığı "eczanem" ya da "medula" tutanlar; "eczanem"
// tutanın her derinlikteki alt pencerelerinden başlığı "medula" tutanlar ya da sınıfı
// "Internet Explorer_Server" olanlar hemen ardından. Okuma hatası aramayı o noktada bitirir.
std::vector<TaniPenceresi> tani_pencereleri(platform::Masaustu& m);

struct TaniSonTur {
  double zaman = 0;
  std::size_t aday = 0, uzunluk = 0;
  bool tetik = false;
};

// Raporun okuduğu her şey, raporun başladığı anda alınmış.
struct TaniGirdisi {
  double zaman = 0;                    // raporun duvar saati, saniye
  std::optional<std::string> makine;   // bilgisayarın adı; yoksa boş
  std::string surum;
  bool kurulu = false;
  std::string personel;
  bool oto_acik = true, yetki = false;
  pid_t kendi_pid = 0;
  std::vector<TaniPenceresi> pencereler;
  std::variant<std::size_t, std::string> edge_aday;  // sayı ya da hatanın açıklaması
  std::size_t ie_aday = 0;
  std::optional<std::string> uia_hata;
  bool isci = false;
  std::optional<std::string> uia_ilk_hata;
  std::optional<TaniSonTur> son_tur;
  std::optional<std::pair<double, std::string>> okuma_hata;
  std::optional<double> son_tetik;
  std::optional<double> son_balon;
};

// Raporun metni: UTF-8, her satır CR LF ile biter. Başlıklar ve hata metinlerindeki 10 ve daha uzun
// rakam dizileri destek paketindeki gibi örtülür (başlık TC kimlik numarası taşıyabilir).
std::string tani_metni(const TaniGirdisi& g, YukseltmeSorgusu& yukseltme);

// "oto_" + ad + ".txt": ASCII harf, rakam, "_" ve "-" dışındaki her karakter "_"; ad yoksa "makine".
std::string tani_dosya_adi(const std::optional<std::string>& makine);

// Dosyanın yazımı: klasör (gerekirse) kurulur, metin geçici dosyaya yazılıp yerine konur. Hiç
// atmaz, günlüğe yazmaz; yazıldıysa true.
bool tani_dosyasi_yaz(const std::filesystem::path& klasor, const std::string& ad, const std::string& metin);

// Yazımı işçiye veren yazıcı. Önceki yazım sürerken gelen rapor atlanır (takılmış paylaşımda işler
// birikmez). baslat boşsa ayrılmış bir iş parçacığı.
class TaniYazici {
 public:
  explicit TaniYazici(std::function<void(std::function<void()>)> baslat = {}) : baslat_(std::move(baslat)) {}
  void yaz(std::filesystem::path klasor, std::string ad, std::string metin);

 private:
  std::function<void(std::function<void()>)> baslat_;
  std::shared_ptr<std::atomic<bool>> suruyor_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace morvadelin::capture
