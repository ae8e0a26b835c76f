#pragma once
// Panodan yakalama: öndeki yabancı pencerenin sayfasını Ctrl+A, Ctrl+C ile panoya kopyalatır,
// "text/html" ve düz metin olarak okur, kullanıcının panosunu hemen geri koyar ve sayfayı ayrıştırır.
// Sayfaya hiç tıklanmaz: seçim sayfada kalır, zararsızdır; imlecin altındaki düğmeye ikinci kez
// basılmaz. Ctrl+C
// kullanıcının kopyaladığını (bir TC, bir telefon) ezer; bu yüzden pano tuşlardan önce yedeklenir
// ve sayfa okunur okunmaz, sayfa yargılanmadan geri konur. Bekleyen, uyuyan bir işlemdir: yalnız
// bir iş parçacığında çağrılır, arayüz iş parçacığında asla.
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "capture/recete.h"
#include "platform/girdi.h"
#include "platform/masaustu.h"
#include "platform/pano.h"

namespace morvadelin::capture {

inline constexpr std::string_view KOPYALANAMADI =
    "Kopyalama yapılamadı: pencere Ctrl+C'ye karşılık vermedi. Medula sayfası bir tarayıcıda açık mı?";
inline constexpr std::string_view SAYFA_OKUNAMADI = "Sayfa okunamadı. Medula reçete ekranı açık mı?";
// Ctrl+A odaktaki yazı kutusunu seçmiş: panoya sayfa değil, yalnız kutunun metni geldi.
inline constexpr std::string_view YALNIZ_METIN =
    "Sayfa değil, yalnızca bir yazı kutusunun metni kopyalandı. Sayfada yazı kutularının dışında BOŞ bir yere "
    "tıklayın.";
inline constexpr std::string_view ILAC_BULUNAMADI =
    "Bu sayfada ilaç bulunamadı. Reçete ekranının açık olduğundan emin olun.";
// Dış sayfa kopyalandı, reçete içindeki bir çerçevede (Ctrl+A çerçevenin içini seçmez).
inline constexpr std::string_view CERCEVEDE =
    "Bu sayfada ilaç bulunamadı; reçete sayfanın içindeki bir çerçevede olabilir. Reçetenin üstünde BOŞ bir "
    "yere tıklayın.";
inline constexpr std::string_view KAYDEDILMEMIS = "Sayfada kaydedilmemiş değişiklik var: önce portalda kaydedin";
// Etkin klavye düzeninde harfin tuşu yok (başka bir düzene geçilmiş): tuşlar gönderilmedi.
std::string tus_yok_iletisi(char harf);
inline constexpr std::string_view CTRL_YOK =
    "Klavye düzeninde Ctrl tuşu bulunamadı; sayfaya hiçbir tuş gönderilmedi. Klavye düzenini denetleyip yeniden "
    "deneyin.";

// Ctrl+C alan bir uçbirim işine SIGINT yollar: WM_CLASS'ı (sınıf ya da örnek, büyük/küçük harf
// gözetmeden; "-256color" gibi bir ekle de) bunlardan olan pencereye tuş gitmez.
inline constexpr std::array<std::string_view, 12> UCBIRIMLER = {
    "xterm",        "urxvt",         "gnome-terminal", "konsole",    "xfce4-terminal", "mate-terminal",
    "lxterminal",   "tilix",         "terminator",     "alacritty",  "kitty",          "st"};

// Tuş ve tık gönderilmeyecek pencere: uçbirimler ve masaüstü, rıhtım ya da bildirim türündekiler
// (masaüstünde ya da dosya yöneticisinde Ctrl+A, Ctrl+C dosyaları kopyalar).
bool tus_gonderilmez(const platform::YabanciPencere& p);

// Yakalamanın dış dünyası; uyu ve simdi testlerde değiştirilir.
struct YakalamaOrtami {
  platform::Masaustu& masaustu;
  platform::Pano& pano;
  platform::Girdi& girdi;
  std::function<void(std::chrono::milliseconds)> uyu;  // boşsa gerçekten uyur
  std::function<std::string()> simdi;                   // boşsa core::zaman_simdi
};

struct KopyaSonucu {
  bool tamam = false;
  // Başka bir yakalama sürüyor: hiçbir şey yapılmadı, ileti yok (süren yakalama kendi sonucunu bildirir).
  bool mesgul = false;
  // Elle kopyada panoda yeni bir şey yok: hiçbir şey okunmadı, ileti yok.
  bool degismedi = false;
  std::string mesaj;  // başarısızlıkta kullanıcıya gidecek tek ileti
  Recete recete;      // tamam ise; recete_zamani dolu
};

// `hedef` denetlenmiş yabancı penceredir (önceki öndeki pencere ya da istemde tıklanan). Tuşlar
// yalnız ona gider: her göndermeden hemen önce hâlâ önde olduğuna bakılır. Kopya, panoyu hedefin
// programı sahiplenince ya da panonun içeriği yedekteki değilken gelmiş sayılır; başka bir sahibin
// içeriği değiştirmeyen duyurusu (pencere yöneticisi) sayılmaz. Uçbirim ve masaüstü
// gibi pencerelere hiçbir şey gönderilmez. Düz metin kutuların o anki içeriğini gösterip HTML'den
// ayrılıyorsa (kaydedilmemiş değişiklik) kayıt verilmez, iletisi döner.
// Yedek boşsa ya da geri konamazsa pano okumadan sonra boşaltılır: Medula sayfası (ad, TC,
// ilaçlar) panoda kalmaz. Yakalamalar süreç çapında bir kilitle sıraya girer; kilit tutuluyorsa
// beklemeden `mesgul` döner.
KopyaSonucu sayfayi_kopyala(YakalamaOrtami& ortam, platform::PencereNo hedef);

// Eczacının kendi kopyası (programın tuş gönderemediği bir pencerede Ctrl+A, Ctrl+C): panoda
// `onceki`den (bildirim gösterilirken alınan yedek) başka bir içerik varsa sayfa olarak okunur ve
// pano `onceki`ye döner (yoksa boşaltılır). İçerik aynıysa `degismedi`. Kilidi sayfayi_kopyala'yla
// ortaktır.
KopyaSonucu elle_kopyalanani_oku(YakalamaOrtami& ortam, const platform::PanoYedegi& onceki);

// Okunmuş bir kopyanın (HTML ve düz metin) reçeteye çevrilmesi; başarısızlıkta tek ileti.
KopyaSonucu sayfayi_coz(YakalamaOrtami& ortam, const std::string& html, const std::string& duz);

}  // namespace morvadelin::capture
