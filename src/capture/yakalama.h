#pragma once
// Tıklamayla yakalama: yabancı pencerenin sayfası panodan kopyalanır, reçete yayımlanır ve askıya
// poşet koyma penceresi açılır. İki yol: önceki öndeki pencere biliniyorsa o öne alınıp hemen
// kopyalanır; bilinmiyorsa "Reçete Al" istemi kullanıcıdan Medula sayfasına geçmesini ister ve öne
// gelen ilk yabancı pencere kopyalanır. Başarısız denemeden sonra istem açık kalır ve yeniden
// kurulur: başka bir pencereye geçilip yabancı pencere yeniden öne gelince yine dener. Önceki öndeki
// pencere izleyicisi de buradadır.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/canli.h"
#include "capture/bildirimler.h"
#include "capture/pano_kopyasi.h"
#include "capture/recete.h"
#include "platform/girdi.h"
#include "platform/masaustu.h"
#include "platform/pano.h"
#include "ui/hizmetler.h"

namespace morvadelin::tk {
class Yorumlayici;
}
namespace morvadelin::ui {
class IkincilPencere;
}

namespace morvadelin::capture {

inline constexpr std::string_view RECETE_AL_BASLIK = "Reçete Al";
// Yakalamayı eczane programının penceresine geçiş başlatır (tık, görev çubuğu ya da Alt+Tab): X
// geçişi herkese duyurur, etkin penceredeki bir tıkı ise başka programa göstermez.
inline constexpr std::string_view RECETE_AL_ISTEM = "Medula sayfasına geçin";
inline constexpr std::string_view RECETE_AL_ILK_DURUM =
    "Eczane programının penceresine tıklayarak, görev çubuğundan ya da Alt+Tab ile geçin: sayfa o an okunur.";
// Başarısız denemenin iletisinin altında: istem yeniden kurulmuştur, sonraki geçiş yine dener.
inline constexpr std::string_view RECETE_AL_YENIDEN = "Yeniden denemek için bu pencereye, sonra sayfaya tıklayın.";
inline constexpr std::string_view RECETE_OKUNUYOR = "Reçete okunuyor…";
// Wayland oturumunda öndeki pencere X'in değil (X'te etkin pencere yok): tarayıcı Wayland
// penceresidir, program ona tuş gönderemez ve sayfasını okuyamaz.
inline constexpr std::string_view WAYLAND_TARAYICI =
    "Tarayıcı bir Wayland penceresi olarak açık: Morvadelin bu pencerenin sayfasını okuyamaz.\n"
    "Okuyabilmesi için tarayıcıyı şöyle başlatın:\n"
    "chromium --ozone-platform=x11\n"
    "MOZ_ENABLE_WAYLAND=0 firefox-esr\n"
    "Ya da şimdi sayfada Ctrl+A, ardından Ctrl+C'ye basıp bu pencereye dönün: kopyaladığınız sayfa okunur.";
// Elle kopyadan okunamayan sayfanın iletisinin altında.
inline constexpr std::string_view WAYLAND_YENIDEN =
    "Reçete sayfasında Ctrl+A, ardından Ctrl+C'ye basıp yeniden bu pencereye dönün.";

// Masaüstü Wayland oturumu mu: WAYLAND_DISPLAY dolu ya da XDG_SESSION_TYPE "wayland". Program orada
// XWayland'de çalışır; Wayland'in kendi pencereleri X'ten görünmez.
bool wayland_oturumu(const char* wayland_display, const char* oturum_turu);
inline constexpr std::string_view RECETE_ALINAMADI = "Reçete Alınamadı";
// Kopyanın iş parçacığı beklenmeyen bir hatayla çıktı; ayrıntısı günlükte.
inline constexpr std::string_view BEKLENMEYEN_HATA =
    "Reçete okunurken beklenmeyen bir hata oldu; ayrıntısı program günlüğüne yazıldı.";

// Son yakalanan reçete. Yakalayıcının iş parçacığı bütün kaydı kurduktan sonra tek bir atomik
// atamayla yayımlar; okuyan (askı penceresi) kilitsiz okur. Yayımlanan kayıt bir daha değişmez:
// tutanlar yeni yakalamayı içerikten değil, nesnenin kendisinden (başka bir işaretçi) tanır.
class SonRecete {
 public:
  std::shared_ptr<const Recete> al() const { return r_.load(); }
  void yayimla(std::shared_ptr<const Recete> r) { r_.store(std::move(r)); }

 private:
  std::atomic<std::shared_ptr<const Recete>> r_;
};

// Yakalamanın durumu; otomatik yakalama izleyicisi de okur. Yalnızca ana iş parçacığı yazar
// (son_recete dışında: onu yakalayıcının iş parçacığı yayımlar).
struct YakalamaDurumu {
  // Başka bir sürecin son öndeki penceresi; hiç görülmediyse boş. Hiç silinmez: kapanmış bir
  // pencereyi gösterebilir, kullanan önce bakar.
  std::optional<platform::PencereNo> onceki_hwnd;
  SonRecete son_recete;
};

// Yakalamanın istediği dış dünya. Pano ve girdi ekran yokken boş olabilir: yakalama o zaman sayfa
// okunamadı der. uyu ve simdi testlerde değiştirilir.
struct YakalamaAraclari {
  platform::Masaustu* masaustu = nullptr;
  platform::Pano* pano = nullptr;
  platform::Girdi* girdi = nullptr;
  std::function<void(std::chrono::milliseconds)> uyu;  // boşsa gerçekten uyur
  std::function<std::string()> simdi;                   // boşsa core::zaman_simdi
  pid_t kendi_pid = 0;                                  // 0: bu süreç
  // Wayland oturumu mu; boşsa ortamdan (wayland_oturumu).
  std::optional<bool> wayland;
};

// Askıya poşet koyma penceresi: yakalama başarıyla bitince ana iş parçacığında açılır; reçeteyi
// YakalamaDurumu::son_recete'den kendisi okur (her 500 ms, yeni nesne gördükçe).
class AskiyaKoyma {
 public:
  virtual ~AskiyaKoyma() = default;
  virtual void aski_poset_koy() = 0;
};

class Yakalama {
 public:
  // durum yakalamadan uzun yaşar: askı penceresi ve otomatik yakalama izleyicisi de onu okur.
  Yakalama(tk::Yorumlayici& y, const ui::Hizmetler& h, YakalamaDurumu& durum, Bildirimler& bildirimler,
           AskiyaKoyma& askiya, YakalamaAraclari araclar);
  // Süren kopyalar beklenir (en çok birkaç saniye): iş parçacıkları bu nesneyi gösterir.
  ~Yakalama();
  Yakalama(const Yakalama&) = delete;
  Yakalama& operator=(const Yakalama&) = delete;

  YakalamaDurumu& durum() { return durum_; }
  // Reçetenin yeni barkodları kataloğa (rehber bölümünün); yakalayıcının iş parçacığında çağrılır.
  void katalog_besleyici_bagla(std::function<void(const std::vector<std::pair<std::string, std::string>>&)> fn) {
    katalogu_besle_ = std::move(fn);
  }

  // Ana iş parçacığında; hemen döner. onceki_pencere verilmiş ve hâlâ bir pencereyse o öne alınıp
  // kopyalanır, değilse istem açılır. İstem açıkken her istek yalnızca onu öne getirir.
  void medula_yakala(std::optional<platform::PencereNo> onceki_pencere = std::nullopt);
  // Önceki öndeki pencere izleyicisinin bir vuruşu; sonrakini 400 ms sonraya kendisi kurar.
  void onceki_pencere_izle();

  // Açık istem (yoksa boş); testler ve izleyici bakar.
  std::shared_ptr<ui::IkincilPencere> istem() const;
  // İstemin durum satırının metni; istem yoksa boş.
  std::string istem_durumu() const;

 private:
  struct Istem;
  using HataFn = std::function<void(const std::string&)>;
  // İş parçacığında: sayfayı kopyalar; başarıda reçeteyi yayımlar, kataloğu besler ve açılışı ana
  // iş parçacığına gönderir; başarısızlıkta hata_fn'e tek ileti.
  void recete_kopyala(platform::PencereNo hedef, const HataFn& hata_fn, std::shared_ptr<Istem> kapatilacak);
  // Kopyanın sonucu: başarıda yayımlar ve açılışı gönderir, başarısızlıkta hata_fn.
  void sonucu_isle(KopyaSonucu s, const HataFn& hata_fn, std::shared_ptr<Istem> kapatilacak);
  void istem_ac();
  void bekle(std::shared_ptr<Istem> istem);
  // Wayland penceresi önde: istem nedenini ve iki yolu söyler; ilk seferde panonun yedeği alınır.
  void wayland_bildir(const std::shared_ptr<Istem>& istem);
  // İstem yeniden öndeyken eczacının kendi kopyasına bakılır.
  void elle_kopyaya_bak(const std::shared_ptr<Istem>& istem);
  bool wayland() const;
  // fn bir hatayla çıkarsa hata günlüğe yazılır ve hata_fn'e BEKLENMEYEN_HATA gider.
  void is_baslat(std::function<void()> fn, HataFn hata_fn);
  pid_t kendi_pid() const;

  tk::Yorumlayici& y_;
  const ui::Hizmetler h_;
  Bildirimler& bildirimler_;
  AskiyaKoyma& askiya_;
  YakalamaAraclari araclar_;
  std::function<void(const std::vector<std::pair<std::string, std::string>>&)> katalogu_besle_;
  YakalamaDurumu& durum_;
  std::shared_ptr<Istem> istem_;
  // Biten iş parçacıkları yenisi başlarken toplanır.
  struct Is {
    std::thread t;
    std::shared_ptr<std::atomic<bool>> bitti;
  };
  std::mutex isler_kilit_;
  std::vector<Is> isler_;
  // Ana iş parçacığına gönderilen işler nesne gittikten sonra çalışırsa hiçbir şey yapmaz.
  core::Canli<Yakalama> canli_{this};
};

}  // namespace morvadelin::capture
