#pragma once
// Medula sayfasının sessiz okuyucuları: ev sahibi programın gömülü eski tarayıcısı (belge nesnesi)
// ve gömülü Edge görünümü (UI Automation); ikisinden birinin sayfasını seçen medula_sayfasi.
// Okuyucular panoya, fareye, klavyeye ve odağa hiç dokunmaz. Windows'a özgü uçlar (pencere ağacı,
// belge nesnesi, UI Automation) arayüzdür: mantık sahteleriyle sınanır; Linux'ta karşılıkları
// yoktur ve "yok" derler (bkz. linux_okuyuculari).
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/masaustu.h"

namespace morvadelin::capture {

using platform::PencereNo;

// Kaydedilmiş reçete sayfasının metni: bunu (büyük/küçük harf duyarlı, olduğu gibi) tutan sayfa
// her okuyucuda öne geçer.
inline constexpr std::string_view MEDULA_TETIK = "Hastanın eczaneye ödemesi gereken toplam tutar";
bool tetik_var(std::string_view sayfa);

// Windows'un pencere ağacı, okuyucuların gördüğü kadarıyla. Numaralandırma sırası korunur.
class PencereAgaci {
 public:
  virtual ~PencereAgaci() = default;
  // Bütün üst düzey pencereler, sistemin verdiği sırayla; okunamazsa atar.
  virtual std::vector<PencereNo> ust_pencereler() = 0;
  // Her derinlikteki alt pencereler.
  virtual std::vector<PencereNo> alt_pencereler(PencereNo ust) = 0;
  virtual bool gorunur(PencereNo h) = 0;
  virtual bool var_mi(PencereNo h) = 0;
  virtual pid_t pid(PencereNo h) = 0;  // pencere yoksa 0
  virtual std::string sinif(PencereNo h) = 0;
  virtual std::string baslik(PencereNo h) = 0;
  virtual std::uint64_t istemci_alani(PencereNo h) = 0;  // genişlik × yükseklik
};

// ---------------------------------------------------------------- eski gömülü tarayıcı

// Eski tarayıcı denetiminin belge nesnesi.
class EskiBelge {
 public:
  virtual ~EskiBelge() = default;
  // Bir kez: bileşen katmanının kurulumu; kurulamazsa false (özellik kapalı kalır).
  virtual bool hazirla() = 0;
  // Pencerenin belgesinin gövde HTML'i; 400 ms içinde cevap gelmezse ya da okunamazsa boş ya da atar.
  virtual std::string govde_html(PencereNo h) = 0;
};

// Otomatik yakalamanın durum kaydı; yalnızca ana iş parçacığı okur ve yazar.
struct OtoDurum {
  std::optional<bool> hazir;      // boş: kurulum denenmedi
  PencereNo hwnd = 0;             // son Medula sayfasının bulunduğu gömülü pencere
  std::vector<PencereNo> adaylar; // o üst pencerenin gömülü tarayıcıları, büyüğü önce
  int tur = 0;                    // okuyucu tetik sayfasını son döndürdüğünden beri çağrı
  std::optional<std::string> kaynak;  // "ie" ya da "wv"
};

// Sayfa Medula sayfası mı: boş değil ve "f:t15" ya da (her harf biçiminde) "MEDULA" geçiyor.
bool medula_uygun(std::string_view sayfa);

class EskiOkuyucu {
 public:
  EskiOkuyucu(PencereAgaci& agac, EskiBelge& belge, pid_t kendi_pid = 0);
  OtoDurum& durum() { return d_; }
  const OtoDurum& durum() const { return d_; }

  bool oto_hazirla();
  // Üst pencerenin "Internet Explorer_Server" sınıfındaki alt pencereleri, büyük alan önce (eşitse
  // büyük numara önce).
  std::vector<PencereNo> gomulu_tarayicilar(PencereNo ust);
  std::string sayfa_html(PencereNo h);
  // Okuyucu: bilinen pencerelerde tetik sayfası aranır; yoksa ve her beşinci çağrıda bütün
  // pencereler taranır.
  std::string medula_sayfasi_ie();

 private:
  PencereAgaci& agac_;
  EskiBelge& belge_;
  pid_t kendi_pid_;
  OtoDurum d_;
};

// ---------------------------------------------------------------- gömülü Edge

// Gömülü Edge görünümleri: adı "medula" tutan "Chrome_WidgetWin_1" pencereleri; görünür gömülüler,
// gizli gömülüler, sonra tarayıcının kendi üst pencereleri; her grupta artan numara.
std::vector<PencereNo> webview_adaylar(PencereAgaci& agac, pid_t kendi_pid = 0);

// UI Automation denetim türleri (yayımlanmış numaralar).
inline constexpr int UIA_EDIT = 50004, UIA_COMBO = 50003, UIA_YAZI = 50020, UIA_KUME = 50026, UIA_HUCRE = 50029;

// Sayfanın bir öğesi: denetim türü, otomasyon kimliği, adı ve (metinse) değeri.
struct UiaOgesi {
  int tur = 0;
  std::string kimlik, ad, deger;
};

// Öğelerden ayrıştırıcının okuduğu sözde HTML. Boş öğe okunamayan öğedir; 3'ten fazlası varsa
// sonuç boş metin.
std::string sozde_html(const std::vector<std::optional<UiaOgesi>>& ogeler);

// Yoklamanın bulduğu belge: adres, başlık ve meşgul bayrağı.
struct Yoklama {
  std::string adres, baslik;
  bool mesgul = false;
};

// İşçi iş parçacığının UI Automation istemcisi; yalnız o iş parçacığında kullanılır. Sorgu
// hataları (öğe ve belge bulunamadı dışında) atılır.
class UiaIstemcisi {
 public:
  virtual ~UiaIstemcisi() = default;
  // Pencerenin ilk belge öğesi; belge yoksa boş.
  virtual std::optional<Yoklama> yokla(PencereNo h) = 0;
  // Pencerenin bütün alt öğeleri tek istekte; okunamayan öğe boş.
  virtual std::vector<std::optional<UiaOgesi>> ogeler(PencereNo h) = 0;
};

// İstemciyi işçi iş parçacığında kurar (bileşen katmanı, tanımlar, istemci nesnesi). Kurulamazsa
// atar. var() false ise bu sistemde hiç yoktur: işçi hiç başlatılmaz.
class UiaKurucu {
 public:
  virtual ~UiaKurucu() = default;
  virtual bool var() const { return true; }
  virtual std::unique_ptr<UiaIstemcisi> kur() = 0;
};

// Edge okuyucusunun durum kaydı: ana iş parçacığı ile işçi arasında paylaşılır. Birden çok anahtarı
// kapsayan kilit yoktur; her tek okuma ve yazma kısa bir kilitle bölünmezdir.
class WvDurum {
 public:
  template <class T>
  class Hucre {
   public:
    explicit Hucre(T ilk = {}) : v_(std::move(ilk)) {}
    T operator()() const {
      std::lock_guard k(m_);
      return v_;
    }
    void operator=(T v) {
      std::lock_guard k(m_);
      v_ = std::move(v);
    }

   private:
    mutable std::mutex m_;
    T v_;
  };
  struct SonTur {
    double zaman = 0;
    std::size_t aday = 0, uzunluk = 0;
    bool tetik = false;
  };

  Hucre<std::string> html;
  Hucre<PencereNo> hwnd{0};
  Hucre<double> istek{0.0};
  Hucre<bool> isci{false};
  Hucre<std::optional<std::string>> uia_hata;
  Hucre<double> uia_hata_zaman{0.0};
  Hucre<std::optional<std::pair<double, std::string>>> okuma_hata;
  Hucre<std::optional<SonTur>> son_tur;
  Hucre<std::optional<double>> son_tetik;
  Hucre<double> son_dolu{0.0};
  Hucre<bool> tutuluyor{false};
};

// Bir pencerenin tempo kaydı; yalnızca işçi kullanır.
struct WvHal {
  std::optional<std::pair<std::string, std::string>> imza;
  double degisti = 0, okundu = 0, mola = 0, mesgul_bas = 0;
  std::string sonuc;
};

// Saatler: duvar saati (durum kaydı) ve sabit saat (tempo tablosu), saniye; uyuma.
struct WvSaatler {
  std::function<double()> duvar;
  std::function<double()> sabit;
  std::function<void(double)> uyu;
};
WvSaatler gercek_saatler();

inline constexpr double WV_DURULMA = 1.5, WV_ARALIK = 2.5, WV_MOLA = 5.0, WV_TAKILI = 8.0;

class WebviewOkuyucu {
 public:
  // baslat: işçinin gövdesini arka planda çalıştırır (boşsa ayrılmış bir std::thread).
  WebviewOkuyucu(PencereAgaci& agac, UiaKurucu& kurucu, WvSaatler saatler,
                 std::function<void(std::function<void()>)> baslat = {}, pid_t kendi_pid = 0);

  WvDurum& durum() { return d_; }
  const std::map<PencereNo, WvHal>& hal() const { return hal_; }

  // Ana iş parçacığında: isteği kaydeder, gerekirse işçiyi başlatır, son yayımlanan sayfayı hemen
  // döner. Bu sistemde UI Automation yoksa bir kez günlüğe yazar ve hep boş döner.
  std::string webview_sayfasi();
  // İşçinin gövdesi: kurulum, sonra bitmeyen turlar. Yalnızca kurulum başarısız olursa döner.
  void isci();
  // İşçinin bir turu; sonrasında uyunacak süreyi (saniye) verir.
  double tur(UiaIstemcisi& ua);
  // Bir pencerenin tempolu okuması.
  std::string tempolu(UiaIstemcisi& ua, PencereNo h);

 private:
  PencereAgaci& agac_;
  UiaKurucu& kurucu_;
  WvSaatler s_;
  std::function<void(std::function<void()>)> baslat_;
  pid_t kendi_pid_;
  WvDurum d_;
  std::map<PencereNo, WvHal> hal_;
  bool yok_yazildi_ = false;
};

// Kaynak seçimi: eski tarayıcı önce; tetik sayfası öne geçer. Seçilen kaynak ve (Edge sayfasında)
// pencere oto'ya yazılır.
std::string medula_sayfasi(OtoDurum& oto, const std::function<std::string()>& ie,
                           const std::function<std::string()>& wv, const std::function<PencereNo()>& wv_hwnd);

// Otomatik yakalama izleyicisinin kullandığı iki okuyucu ve seçim, uçlarıyla birlikte.
class MedulaOkuyuculari {
 public:
  MedulaOkuyuculari(std::unique_ptr<PencereAgaci> agac, std::unique_ptr<EskiBelge> belge,
                    std::unique_ptr<UiaKurucu> kurucu, WvSaatler saatler);
  std::string medula_sayfasi();
  EskiOkuyucu& eski() { return eski_; }
  WebviewOkuyucu& webview() { return wv_; }
  PencereAgaci& agac() { return *agac_; }

 private:
  std::unique_ptr<PencereAgaci> agac_;
  std::unique_ptr<EskiBelge> belge_;
  std::unique_ptr<UiaKurucu> kurucu_;
  EskiOkuyucu eski_;
  WebviewOkuyucu wv_;
};

// Linux'un okuyucuları: eski tarayıcının belge nesnesi ve UI Automation bu sistemde yoktur; ikisi de
// ilk soruluşta bunu bir kez günlüğe yazar ve sayfa vermez.
std::unique_ptr<MedulaOkuyuculari> linux_okuyuculari();

}  // namespace morvadelin::capture
