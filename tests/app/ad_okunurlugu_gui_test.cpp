// Hasta adı geçen her liste satırı ve uyarı satırı sayaç ekranında (1088 x 646) ve 1366 x 768'de,
// iki temada kimin olduğunu söyler: pencere tablosunun adlı satırları (ana sayfa, yerleşim kartları,
// askı tablolarının üç sekmesi, sipariş kartları ve ayrıntısı, benzerlik uyarısı) uzun adlarla açılır.
// Ad listenin kesimine dek okunur, daha erken kesilmez (yanındaki eylem, yer, personel ya da reçete
// yazısı önce küçülür); ölçü gösterilen yazıdan alınır (ad_okunmayanlar). Pencere denetiminin
// öbür koşulları da (ekrandan uzun değil, listeler en az üç satır) aynı geçişte sınanır.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pencere_tablosu.h"
#include "destek/gui_test.h"

namespace morvadelin::app {
namespace {

class AdOkunurluguTest : public PencerelerTest, public ::testing::WithParamInterface<test::PencereEkrani> {};

TEST_P(AdOkunurluguTest, HastaAdiGecenSatirlarAdiButunGosterir) {
  std::vector<test::PencereAcici> adli;
  for (auto& a : pencere_tablosu())
    if (!a.adlar.empty()) adli.push_back(std::move(a));
  // Ana sayfa, yerleşim, üç tablo, siparişler, sipariş ayrıntısı, benzerlik uyarısı.
  ASSERT_GE(adli.size(), 8u);
  pencereleri_sina(
      adli,
      [&](const std::string& tema, int w, int h) {
        // Koyu tema açık temadan geçilerek (tema geçişinde yeniden kurulan ekran).
        if (tema != "acik") hazirla("acik", w, h, 60000);
        hazirla(tema, w, h, 60000);
        ASSERT_TRUE(boyunda) << "ana pencere " << w << "x" << h << "+0+0 olmadı: "
                             << y->cagir({"wm", "geometry", "."}).metin();
      },
      "ad_okunurlugu", {GetParam()});
}

INSTANTIATE_TEST_SUITE_P(SayacEkranlari, AdOkunurluguTest,
                         ::testing::Values(test::PencereEkrani{1088, 646, "acik"}, test::PencereEkrani{1088, 646, "koyu"},
                                           test::PencereEkrani{1366, 768, "acik"}, test::PencereEkrani{1366, 768, "koyu"}),
                         [](const ::testing::TestParamInfo<test::PencereEkrani>& b) {
                           return std::to_string(b.param.w) + "x" + std::to_string(b.param.h) + "_" + b.param.tema;
                         });

}  // namespace
}  // namespace morvadelin::app
