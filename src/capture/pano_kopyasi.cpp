#include "capture/pano_kopyasi.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "core/metin.h"
#include "core/zaman.h"

namespace morvadelin::capture {
namespace {

using namespace std::chrono_literals;

// Ctrl+A ve Ctrl+C'den sonraki bekleme; kopyanın görünmesi için en çok 40 yoklama, 50 ms arayla.
constexpr auto kTusArasi = 30ms;
constexpr int kYoklama = 40;
constexpr auto kYoklamaArasi = 50ms;
// Yönetici etkinleştirmeyi sonradan yapar: hedefin öne gelmesi bu kadar beklenir.
constexpr int kOneGelmeYoklamasi = 10;
// Okunan sayfa en az bu kadar karakter olmalı.
constexpr std::size_t kEnAzSayfa = 500;

std::mutex& yakalama_kilidi() {
  static std::mutex m;
  return m;
}

bool ucbirim(std::string_view ad) {
  const std::string k = core::kucuk_harf(ad);
  return std::any_of(UCBIRIMLER.begin(), UCBIRIMLER.end(), [&](std::string_view u) {
    return k == u || (k.size() > u.size() && k.compare(0, u.size(), u) == 0 && k[u.size()] == '-');
  });
}

// Kopyada bir çerçeve etiketi: Ctrl+A dış sayfayı seçmiş, çerçevenin içi kopyada yoktur.
bool cerceve_var(std::string_view html) {
  const std::string k = core::kucuk_harf(html);
  return k.find("<iframe") != std::string::npos || k.find("<frame ") != std::string::npos ||
         k.find("<frame>") != std::string::npos;
}

// Ctrl+C gönderildikten sonra hangi yoldan çıkılırsa çıkılsın (okuma fırlatsa da) kullanıcının
// panosu geri gelir ya da pano boşaltılır: Medula sayfası (ad, TC, ilaçlar) panoda kalmaz.
class PanoyuGeriKoy {
 public:
  PanoyuGeriKoy(platform::Pano& pano, const platform::PanoYedegi& yedek, std::uint64_t onceki)
      : pano_(pano), yedek_(yedek), onceki_(onceki) {}
  PanoyuGeriKoy(const PanoyuGeriKoy&) = delete;
  PanoyuGeriKoy& operator=(const PanoyuGeriKoy&) = delete;
  ~PanoyuGeriKoy() {
    if (bitti_) return;
    try {
      if (pano_.sira_no() == onceki_) return;  // kopya hiç gelmedi: pano kullanıcınınki
    } catch (...) {
      // Sayaç okunamadı: kopya gelmiş olabilir, geri konur.
    }
    try {
      simdi();
    } catch (...) {
      // Yıkıcı fırlatmaz: asıl hata yukarı gidiyor, günlüğe o yazılır.
    }
  }
  void birak() { bitti_ = true; }
  void simdi() {
    bitti_ = true;
    bool geri = false;
    try {
      geri = !yedek_.empty() && pano_.geri_yukle(yedek_);
    } catch (...) {
      geri = false;  // geri konamayan yedek: pano boşaltılır
    }
    if (!geri) pano_.bosalt();
  }

 private:
  platform::Pano& pano_;
  const platform::PanoYedegi& yedek_;
  std::uint64_t onceki_;
  bool bitti_ = false;
};

KopyaSonucu basarisiz(std::string_view mesaj) {
  KopyaSonucu s;
  s.mesaj = mesaj;
  return s;
}

}  // namespace

bool tus_gonderilmez(const platform::YabanciPencere& p) {
  for (const auto& t : p.turler)
    if (t == "desktop" || t == "dock" || t == "notification") return true;
  return ucbirim(p.sinif) || ucbirim(p.sinif_ornegi);
}

KopyaSonucu sayfayi_kopyala(YakalamaOrtami& o, platform::PencereNo hedef) {
  std::unique_lock kilit(yakalama_kilidi(), std::try_to_lock);
  if (!kilit.owns_lock()) {
    KopyaSonucu s;
    s.mesgul = true;
    return s;
  }
  auto uyu = [&](std::chrono::milliseconds ms) { o.uyu ? o.uyu(ms) : std::this_thread::sleep_for(ms); };
  auto onde = [&] { return hedef != 0 && o.masaustu.etkin_pencere() == hedef; };

  const auto bilgi = hedef ? o.masaustu.pencere_bilgisi(hedef) : std::nullopt;
  if (!bilgi || tus_gonderilmez(*bilgi) || bilgi->pid == ::getpid()) return basarisiz(SAYFA_OKUNAMADI);
  bool geldi = onde();
  for (int i = 0; !geldi && i < kOneGelmeYoklamasi; ++i) {
    uyu(kYoklamaArasi);
    geldi = onde();
  }
  if (!geldi) return basarisiz(SAYFA_OKUNAMADI);

  const platform::PanoYedegi yedek = o.pano.yedekle();
  const std::uint64_t onceki = o.pano.sira_no();
  // Kullanıcı araya başka bir pencere getirdiyse tuşlar ona gitmesin.
  if (!onde() || !o.girdi.ctrl_ile("a")) return basarisiz(SAYFA_OKUNAMADI);
  uyu(kTusArasi);
  PanoyuGeriKoy geri_koy(o.pano, yedek, onceki);
  if (!onde() || !o.girdi.ctrl_ile("c")) return basarisiz(SAYFA_OKUNAMADI);
  uyu(kTusArasi);

  bool kopyalandi = false;
  for (int n = 0; n < kYoklama && !kopyalandi; ++n) {
    kopyalandi = o.pano.sira_no() != onceki;
    if (!kopyalandi) uyu(kYoklamaArasi);
  }
  if (!kopyalandi) {
    geri_koy.birak();  // pano kullanıcınınki; geç gelen kopyanın yerine yedek konur
    if (!yedek.empty()) o.pano.geri_yukle(yedek);
    return basarisiz(KOPYALANAMADI);
  }
  const std::string html = o.pano.html();
  const std::string duz = o.pano.metin();
  // Kullanıcının panosu buradan sonra geri gelmiştir; yedek yoksa sayfa panoda kalmaz.
  geri_koy.simdi();

  if (core::uzunluk(html) < kEnAzSayfa) {
    if (cerceve_var(html)) return basarisiz(CERCEVEDE);
    if (core::kirp(html).empty() && !core::kirp(duz).empty()) return basarisiz(YALNIZ_METIN);
    return basarisiz(SAYFA_OKUNAMADI);
  }
  KopyaSonucu s;
  s.recete = recete_parse(html);
  if (s.recete.ilaclar.empty()) return basarisiz(cerceve_var(html) ? CERCEVEDE : ILAC_BULUNAMADI);
  if (kaydedilmemis_degisiklik(html, duz)) return basarisiz(KAYDEDILMEMIS);
  s.recete.recete_zamani = o.simdi ? o.simdi() : core::zaman_simdi();
  s.tamam = true;
  return s;
}

}  // namespace morvadelin::capture
