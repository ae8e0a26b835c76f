#include "capture/pano_kopyasi.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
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

KopyaSonucu tus_basarisiz(const platform::TusSonucu& t) {
  switch (t.durum) {
    case platform::TusSonucu::Durum::harf_yok:
      return basarisiz(tus_yok_iletisi(t.harf));
    case platform::TusSonucu::Durum::ctrl_yok:
      return basarisiz(CTRL_YOK);
    default:
      return basarisiz(SAYFA_OKUNAMADI);
  }
}

// Hedefin bir biçimi yedekte ve panoda aynı mı (ikisinde de yoksa aynı).
bool ayni_bicim(platform::Pano& pano, const platform::PanoYedegi& yedek, std::string_view hedef) {
  const auto simdi = pano.oku(hedef);
  const auto it =
      std::find_if(yedek.begin(), yedek.end(), [&](const platform::PanoBicimi& b) { return b.hedef == hedef; });
  if (!simdi || it == yedek.end()) return !simdi && it == yedek.end();
  return simdi->veri == it->veri;
}

}  // namespace

std::string tus_yok_iletisi(char harf) {
  const std::string h(1, static_cast<char>(std::toupper(static_cast<unsigned char>(harf))));
  return "Etkin klavye düzeninde " + h + " harfi yok; sayfaya Ctrl+" + h +
         " gönderilmedi. Klavyeyi Türkçe Q, Türkçe F ya da İngilizce düzene alıp yeniden deneyin.";
}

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
  if (!onde()) return basarisiz(SAYFA_OKUNAMADI);
  if (const auto t = o.girdi.ctrl_ile("a"); !t) return tus_basarisiz(t);
  uyu(kTusArasi);
  PanoyuGeriKoy geri_koy(o.pano, yedek, onceki);
  if (!onde()) return basarisiz(SAYFA_OKUNAMADI);
  if (const auto t = o.girdi.ctrl_ile("c"); !t) return tus_basarisiz(t);
  uyu(kTusArasi);

  // Her yeni duyuruda bir kez bakılır: sahibi hedefin programı mı, değilse içerik değişti mi.
  bool kopyalandi = false;
  std::uint64_t bakilan = onceki;
  for (int n = 0; n < kYoklama && !kopyalandi; ++n) {
    const std::uint64_t sira = o.pano.sira_no();
    if (sira != bakilan) {
      bakilan = sira;
      kopyalandi = o.pano.sahiplendi_mi(onceki, hedef) || !ayni_bicim(o.pano, yedek, "text/html") ||
                   !ayni_bicim(o.pano, yedek, "UTF8_STRING");
    }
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
  return sayfayi_coz(o, html, duz);
}

KopyaSonucu elle_kopyalanani_oku(YakalamaOrtami& o, const platform::PanoYedegi& onceki) {
  std::unique_lock kilit(yakalama_kilidi(), std::try_to_lock);
  if (!kilit.owns_lock()) {
    KopyaSonucu s;
    s.mesgul = true;
    return s;
  }
  const auto h = o.pano.oku("text/html");
  const auto d = o.pano.oku("UTF8_STRING");
  auto ayni = [&](const std::optional<platform::PanoBicimi>& b, std::string_view hedef) {
    const auto it = std::find_if(onceki.begin(), onceki.end(), [&](const auto& e) { return e.hedef == hedef; });
    return b ? it != onceki.end() && it->veri == b->veri : it == onceki.end();
  };
  // Boş ya da okunamayan pano da yeni bir kopya değildir.
  if ((!h && !d) || (ayni(h, "text/html") && ayni(d, "UTF8_STRING"))) {
    KopyaSonucu s;
    s.degismedi = true;
    return s;
  }
  const std::string html = h ? platform::pano_metni(h->veri) : std::string();
  const std::string duz = d ? platform::pano_metni(d->veri) : std::string();
  // Aynı kopya bir daha okunmasın (sonraki hastanın yerine bu sayfa alınırdı) ve sayfa panoda
  // kalmasın: pano, bildirimden önceki hâline döner.
  if (onceki.empty() || !o.pano.geri_yukle(onceki)) o.pano.bosalt();
  return sayfayi_coz(o, html, duz);
}

KopyaSonucu sayfayi_coz(YakalamaOrtami& o, const std::string& html, const std::string& duz) {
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
