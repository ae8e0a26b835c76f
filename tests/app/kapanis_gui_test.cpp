// Kapanış yedeği beklenirken bütün program: başka terminal veritabanını kilitli tutarken kapanış
// duyuruyla bekler. Girişin 50 ms'lik bekleyişi o arada dolsa da gizlenen ana pencere geri açılmaz,
// ana ekran kurulmaz; kilit bırakılınca kapanış yedeği yazılır.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/girisli_uygulama.h"
#include "app/program_testi.h"
#include "core/yollar.h"
#include "destek/ikinci_terminal.h"
#include "shell/ana_pencere.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Giriş testin elinde: kurulumdan sonra kendiliğinden olmaz.
class ElleGirisliUygulama : public test::GirisliUygulama {
 public:
  using GirisliUygulama::GirisliUygulama;
  void giris() override {}
};

class KapanisTest : public test::ProgramTesti<ElleGirisliUygulama> {};

TEST_F(KapanisTest, YedekBeklenirkenGirisinBekleyisiAnaPencereyiGeriAcmaz) {
  veritabani_hazirla();
  uyg = std::make_unique<ElleGirisliUygulama>(*y, nullptr);
  test::saatli_acilislari_oglene_al(*uyg);
  uyg->kur();
  olaylari_isle();

  test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;", "kilitli"));
  // Kartın başarılı denemesi gibi (yönetici atanır, giriş tamamlanır): ana ekran 50 ms sonra öne
  // alınacak; o an gelmeden kapanış başlar.
  uyg->GirisliUygulama::giris();
  ASSERT_TRUE(uyg->oturum().oto_yedek_acik());
  y->cagir({"set", "::ana_geri_acildi", 0});
  y->cagir({"bind", ".", "<Map>", "+if {\"%W\" eq \".\"} {set ::ana_geri_acildi 1}"});

  // Öteki terminal kilidi yarım saniye tutar: bekleyişin on katı.
  const auto bas = std::chrono::steady_clock::now();
  bool birakti = false;
  std::thread birakici([&] {
    std::this_thread::sleep_until(bas + 500ms);
    birakti = oteki.calistir("COMMIT;", "birakti");
  });
  uyg->destroy();
  birakici.join();
  ASSERT_TRUE(birakti);

  EXPECT_EQ(y->cagir({"set", "::ana_geri_acildi"}).metin(), "0");
  EXPECT_NE(uyg->ana().ae_sayfa_simdi(), std::optional<std::string>("ana"));
  int yedek = 0;
  std::error_code ec;
  for (const auto& g : fs::directory_iterator(core::yollar().YEDEK_KLASOR, ec))
    if (g.path().filename().string().ends_with("_oto.db")) ++yedek;
  EXPECT_EQ(yedek, 1);
}

}  // namespace
}  // namespace morvadelin::app
