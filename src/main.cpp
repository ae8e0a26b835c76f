// Programın girişi: kullanıcı ve ekran başına tek örnek; ilk örnek uygulama nesnesini kurar ve
// olay döngüsünü çalıştırır, sonraki örnek ilkine işaret verip çıkar.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/morvadelin.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "platform/sistem.h"
#include "platform/tek_ornek.h"
#include "platform/x11.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/ekran.h"

using namespace morvadelin;

namespace {

// Günlük ve arka plan iş parçacıkları kapanıştan sonra çalışmasın: süreç burada biter.
[[noreturn]] void bitir(int kod) {
  std::fflush(nullptr);
  _exit(kod);
}

}  // namespace

int main() {
  // Veri ve paylaşılan klasörde açılan dosyalar hasta verisi tutar: başka kullanıcılara kapalı.
  ::umask(007);
  try {
    // Programın yolu şimdi alınır: güncelleme dosyayı değiştirdikten sonra yeniden açılış bu yolu çalıştırır.
    platform::calisan_program();
    core::yollar_kur();
    auto tek = platform::TekOrnek::al();
    // Kilit kurulamazsa program yine açılır; nedeni günlükte kalsın.
    if (!tek.hata().empty()) core::gunluk_yaz("acilis", "Tek örnek kilidi kurulamadı: " + tek.hata());
    if (!tek.ilk()) {
      app::ikinci_baslangic(tek);
      bitir(0);
    }
    core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
    // Olay döngüsü paylaşılan ayarları beklemez: başka bir terminal kilidi tutarken önbellek döner.
    core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
    tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
    // Geri çağrılardan kaçan hatalar günlüğe; pencere açılmaz.
    y.hata_kancasi([](const std::string& satir) { core::gunluk_yaz("arayuz", satir); });
    // Açıcının (xdg-open) çıktısı standart hataya değil günlüğe, bağlantısız.
    platform::cocuk_ciktisi_kancasi(
        [](const std::string& program, const std::string& metin) { core::gunluk_yaz(program, metin); });
    ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));

    app::Morvadelin uygulama(y, &tek);
    // Oturum kapanırken (SIGTERM, SIGHUP) "Programı Kapat" gibi destroy'dan geçilir.
    y.sinyalde({SIGTERM, SIGHUP, SIGINT}, [&uygulama] { uygulama.destroy(); });
    const app::BaslangicDurumu d = uygulama.kur();
    if (d.sonuc == app::BaslangicSonucu::Kapat) {
      uygulama.destroy();
      bitir(d.cikis_kodu);
    }
    if (d.sonuc == app::BaslangicSonucu::YenidenBaslat && !uygulama.kapaniyor())
      y.after(200, [&uygulama] { uygulama.destroy(); });
    y.dongu();
    // Sessiz geçilen Tk hataları: pencere gitmişti ya da Tk görünüş isteğini reddetti. Sayının
    // birden büyümesi bir yerin sessizce bozulduğunu gösterir; günlükte okunsun.
    core::gunluk_yaz("kapanis", "Sessiz geçilen Tk hatası: " + std::to_string(tk::sessiz_gecis_toplami()));
    // Arkada istenen yerel ayar yazımları (tema, son kullanıcı, pencerenin yeri) kaybolmasın.
    core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(3));
    // Yıkıcılar çalışmadan: kapanış yedeğinin sınırı dolduysa iş parçacığı hâlâ kopyalıyor olabilir,
    // serbest bırakılmış hiçbir şeye dokunmasın (yarım kopya geçici adında kalır, açılış temizler).
    bitir(0);
  } catch (const std::exception& e) {
    core::gunluk_yaz("acilis", "Program başlatılamadı", e);
    std::fprintf(stderr, "Morvadelin başlatılamadı: %s\n", e.what());
    bitir(1);
  }
  bitir(0);
}
