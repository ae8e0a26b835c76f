// Pencere tablosunun her penceresinin iki temada görüntüsü, her koşuda aynı olsun diye sabit saatle,
// adı belli sınama klasörüyle, tohumlu oyun zeminiyle, günlüksüz (sayfa geçişlerinin süreleri Sürüm
// sekmesinin günlüğüne düşer) ve imleç pencerelerin dışındayken: scripts/gorunum_karsilastir.sh bir değişiklikten önceki ve sonraki görüntüleri piksel
// piksel karşılaştırır (renklerin paletten, düğmelerin yardımcıdan gelmesi görünümü değiştirmemeli).
// Yalnızca MORVADELIN_GORUNUM_KLASORU verilince çeker; takımın koşusunda atlanır.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/pencere_tablosu.h"
#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "home/kapsul_motoru.h"
#include "platform/sistem.h"

namespace morvadelin::app {
namespace {

// Ekranda yazan saat ve tarih, verinin "… önce"leri her koşuda aynı olsun diye.
std::chrono::system_clock::time_point sabit_an() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 29;
  t.tm_hour = 10;
  t.tm_min = 15;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class GorunumTest : public PencerelerTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    const char* k = std::getenv("MORVADELIN_GORUNUM_KLASORU");
    if (!k || !*k) GTEST_SKIP() << "MORVADELIN_GORUNUM_KLASORU yok: görünüm karşılaştırması çekmez";
    klasor_ = k;
    std::filesystem::create_directories(klasor_);
    core::saat_degistir({}, [] { return sabit_an(); });
    home::kapsul_zarini_tohumla(1);
    PencerelerTest::SetUp();
    if (!y) return;
    core::gunluk_yolu_ayarla(klasor->yol() / "gunluk-yok" / "morvadelin.log");
    // Yanıp sönen yazı imleci görüntüden görüntüye değişmesin: hep yanar.
    y->cagir({"option", "add", "*insertOffTime", 0});
    // İmleç ana pencerenin dışında: hiçbir öğe "üstünde" rengine girmez.
    const tk::Widget kok = tk::Widget::kok(*y);
    platform::program_ciktisi({"/usr/bin/xdotool", "mousemove", std::to_string(kok.winfo_screenwidth() - 1),
                               std::to_string(kok.winfo_screenheight() - 1)},
                              std::chrono::seconds(10));
  }
  std::unique_ptr<test::GeciciKlasor> gecici_klasor_ac() override {
    return std::make_unique<test::GeciciKlasor>("morvadelin-test-gorunum");
  }
  void TearDown() override {
    if (klasor_.empty()) return;  // atlandı: hiçbir şey kurulmadı
    PencerelerTest::TearDown();
    core::saat_degistir({}, {});
  }

  // Arka okumalar biter, ekran 600 ms boyunca hiç değişmeyince ham RGB (PNM) olarak yazılır: süren
  // bir canlandırma (ana sayfanın harf harf yazılan ipucu, 90 ms'de bir harf) bekleyişinde yakalanır.
  void pencere_goruntusu(const std::string& ad) override {
    EXPECT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20))) << "arka işler bitmedi";
    std::optional<test::Goruntu> son;
    auto ayni_bas = std::chrono::steady_clock::now();
    const bool durdu = bekle([&] {
      olaylari_isle();
      y->guncelle();
      auto g = test::goruntu_al();
      if (!g) return false;
      const auto simdi = std::chrono::steady_clock::now();
      if (!son || test::goruntu_farki(*son, *g) != 0) ayni_bas = simdi;
      son = std::move(g);
      return simdi - ayni_bas >= std::chrono::milliseconds(600);
    }, 30000);
    EXPECT_TRUE(durdu) << ad << ": ekran 30 sn'de durulmadı";
    if (!son) return;
    std::ofstream f(klasor_ / (ad + ".pnm"), std::ios::binary);
    f << "P6\n" << son->genislik << " " << son->yukseklik << "\n255\n" << son->piksel;
  }

  std::filesystem::path klasor_;
};

TEST_P(GorunumTest, HerPencereninGoruntusu) {
  const std::string tema = GetParam();
  pencereleri_sina(
      pencere_tablosu(),
      [&](const std::string& t, int w, int h) {
        // Koyu tema açık temadan geçilerek (programdaki tema geçişi gibi).
        if (t != "acik") hazirla("acik", w, h, 60000);
        hazirla(t, w, h, 60000);
        ASSERT_TRUE(boyunda) << "ana pencere " << w << "x" << h << "+0+0 olmadı";
      },
      "gorunum", {test::PencereEkrani{1366, 768, tema}});
}

INSTANTIATE_TEST_SUITE_P(IkiTema, GorunumTest, ::testing::Values("acik", "koyu"),
                         [](const ::testing::TestParamInfo<std::string>& b) { return b.param; });

}  // namespace
}  // namespace morvadelin::app
