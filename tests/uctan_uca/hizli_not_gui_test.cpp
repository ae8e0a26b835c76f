// Ana penceredeki "Yeni Not" düğmesi gerçek programla: not düzenleyicisi ana pencerenin içinde
// açılır, yazılan metin odaktaki metin alanına düşer, Ctrl+Enter notu bir kez kaydeder ve notlar
// sayfası hiç kurulmamışken yalnızca "Not kaydedildi" balonu çıkar.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/ayar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/ekran.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"
#include "eczane_yardim.h"
#include "users/kullanici.h"
#include "users/yasal.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(HizliNot, YeniNotDugmesiNotuYazarVeYalnizBalonGosterir) {
  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  CalisanProgram p({}, [&](const fs::path& program) { hazir_eczane(program); });
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 30s)) << p.cikti();
  ASSERT_TRUE(giris_yap(p)) << p.cikti();
  const auto ana = p.pencere_bekle("^Morvadelin$", 5s);
  ASSERT_TRUE(ana);
  const fs::path db = p.klasor() / "program" / "morvadelin.db";
  auto not_sayisi = [&] {
    auto con = data::Baglanti::ac(db);
    return con.tek("SELECT COUNT(*) FROM notlar WHERE icerik='Kasa sayimi'")->degerler()[0].tam();
  };
  // Sol menünün "Yeni Not" düğmesi (saatin altındaki ızgaranın sağ alt hücresi). Kart ana pencerenin
  // içinde açılır; metin alanı odaktadır: yazılan oraya düşer. Menü girişten hemen sonra daha
  // oturmamışsa tıklama boşa gider: kayıt görülene dek yinelenir. Kart yazı gelmeden önce açıldıysa
  // boş not uyarısı çıkar; kapatılır ve aynı karta yeniden yazılır.
  bool kaydedildi = false, kart_acik = false;
  for (int i = 0; i < 10 && !kaydedildi; ++i) {
    if (!kart_acik) {
      ASSERT_TRUE(p.tikla(*ana, 121, 338));
    }
    p.yaz("Kasa sayimi");
    p.ekran_goruntusu("hizli_not_duzenleyici");  // son görüntü kaydedilen karttır
    p.tus("ctrl+Return");
    const auto son = std::chrono::steady_clock::now() + 3s;
    kart_acik = false;
    while (!(kaydedildi = not_sayisi() == 1) && std::chrono::steady_clock::now() < son) {
      // xdotool'un düzenli ifadesi ASCII dışı harfi yerel ayara göre okur: başlık ASCII kısmından tanınır.
      if (p.pencere_bekle("^Bo.+ Not$", 100ms)) {
        p.tus("Return");
        kart_acik = true;
        break;
      }
    }
  }
  if (!kaydedildi) p.ekran_goruntusu("hizli_not_hata");
  ASSERT_TRUE(kaydedildi) << p.cikti();
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin bildirim$", 10s)) << p.cikti();
  p.ekran_goruntusu("hizli_not_balon");
  EXPECT_EQ(not_sayisi(), 1);
  {
    auto con = data::Baglanti::ac(db);
    EXPECT_EQ(con.tek("SELECT olusturan || '|' || hatirlatildi FROM notlar")->degerler()[0].metin(), "Ayşe Yılmaz|0");
  }
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
}

}  // namespace
}  // namespace morvadelin::test
