// Bozuk veritabanıyla açılış gerçek programla: kutu dosyanın bozuk olduğunu söyler ve yedekten geri
// yüklemeyi sorar; "Evet" geri yükleme penceresini listesiyle açar, seçilen yedek geri yüklenince kutu
// pencere kapanınca programın açılacağını söyler, liste bozuk dosyanın saklanan kopyasını bozuk diye
// gösterir; pencere kapanınca giriş kartı gelir ve veriler yedektekilerdir.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "data/baglanti.h"
#include "destek/ekran.h"
#include "destek/uctan_uca.h"
#include "eczane_yardim.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(BozukAcilis, KutuYedektenGeriYuklemeyiSunarGirisYedekleGelir) {
  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  fs::path veri;
  std::string kisa;
  CalisanProgram p({}, [&](const fs::path& program) {
    hazir_eczane(program);
    veri = fs::canonical(program);
    {
      auto con = data::Baglanti::ac(veri / "morvadelin.db");
      con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep Çelik')");
      con.commit();
    }
    fs::create_directories(veri / "yedek");
    fs::copy_file(veri / "morvadelin.db", veri / "yedek" / "morvadelin_2026-12-27_1800_oto.db");
    const std::string tam = dosya_icerigi(veri / "morvadelin.db");
    kisa = tam.substr(0, tam.size() / 3);
    std::ofstream(veri / "morvadelin.db", std::ios::binary | std::ios::trunc) << kisa;
  });
  const auto kutu = p.pencere_bekle("^Morvadelin .+ Veritaban", 30s);
  ASSERT_TRUE(kutu) << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.ekran_goruntusu("bozuk_acilis_kutusu");
  p.tus("Left");  // "Evet"
  p.tus("Return");
  const auto pencere = p.pencere_bekle("^Yedekten Geri Y", 30s);
  ASSERT_TRUE(pencere) << p.cikti();
  auto ekran_once = ekran_durulsun(std::nullopt, 20s);
  ASSERT_TRUE(ekran_once);
  p.ekran_goruntusu("bozuk_acilis_geri_yukleme_listesi");
  const auto alan = pencere_alani(*pencere);
  ASSERT_TRUE(alan);
  const auto [gen, yuk] = *alan;
  // Listenin ilk satırı başlık şeridinin, uyarının ve açıklamanın altında; "Geri Yükle" sol altta.
  ASSERT_TRUE(p.tikla(*pencere, 120, 181));
  ASSERT_TRUE(p.tikla(*pencere, 70, yuk - 30));
  ASSERT_TRUE(p.pencere_bekle("^Geri y.+ mi\\?$", 10s)) << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.tus("Left");  // "Evet"
  p.tus("Return");
  ASSERT_TRUE(p.pencere_bekle("^Geri y.+ndi$", 30s)) << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.ekran_goruntusu("bozuk_acilis_geri_yuklendi");
  p.tus("Return");
  ASSERT_TRUE(p.pencere_gitsin("^Geri y.+ndi$", 10s));
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.ekran_goruntusu("bozuk_acilis_liste_sonra");
  // Bozuk dosya olduğu gibi saklandı; geri yüklenen dosya yedektir.
  fs::path saklanan;
  for (const auto& g : fs::directory_iterator(veri / "yedek"))
    if (g.path().filename().string().ends_with("_geri_yukleme_oncesi_bozuk.db")) saklanan = g.path();
  ASSERT_FALSE(saklanan.empty());
  EXPECT_EQ(dosya_icerigi(saklanan), kisa);
  ASSERT_TRUE(p.tikla(*pencere, gen - 30, yuk - 30));  // "Kapat"
  ASSERT_TRUE(p.pencere_gitsin("^Yedekten Geri Y", 10s));
  ASSERT_TRUE(giris_yap(p)) << p.cikti();
  auto con = data::Baglanti::ac(veri / "morvadelin.db");
  EXPECT_EQ(con.tek("SELECT COUNT(*) FROM hastalar WHERE ad_soyad='Zeynep Çelik'")->degerler()[0].tam(), 1);
  EXPECT_EQ(p.bitir(), 0);
}

}  // namespace
}  // namespace morvadelin::test
