// İki terminal aynı dosyaya aynı anda elle poşet asar: iki süreç bir engelden sonra 50'şer kayıt
// yapar. Aday numara yazma kilidinin altında hesaplandığından hiçbir numara iki kez verilmez, hiçbir
// kayıt düşmez ve sayaç son numarada durur. Diyalog açıldıktan sonra öteki sürecin aldığı diş reddedilir.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "destek/surecler.h"
#include "hold/hold_yardim.h"
#include "hold/manuel.h"
#include "hold/yer.h"

namespace morvadelin::hold::test {
namespace {

class ManuelItTest : public HoldTest {};

TEST_F(ManuelItTest, IkiSurecYuzNumarayiAyriAyriAlir) {
  constexpr int SUREC = 2, KAYIT = 50;
  morvadelin::test::birlikte_calistir(SUREC, [&](int s) {
    std::ofstream f(klasor->yol() / ("manuel_" + std::to_string(s)));
    for (int i = 0; i < KAYIT; ++i) {
      ManuelForm m;
      m.hasta = "Hasta " + std::to_string(s) + "-" + std::to_string(i);
      m.yer = "Buzdolabı";
      m.kalemler = {{"PAROL", "1", ""}};
      const auto r = manuel_yaz(m, "Terminal " + std::to_string(s));
      if (r.durum != ManuelYazim::Durum::Yazildi) throw std::runtime_error("kayıt yapılmadı");
      f << r.recete_no << '\n';
    }
  });

  std::set<std::string> verilen;
  for (int s = 0; s < SUREC; ++s) {
    std::ifstream f(klasor->yol() / ("manuel_" + std::to_string(s)));
    for (std::string no; f >> no;) EXPECT_TRUE(verilen.insert(no).second) << no << " iki kez verildi";
  }
  EXPECT_EQ(verilen.size(), static_cast<std::size_t>(SUREC * KAYIT));
  EXPECT_EQ(verilen, [] {
    std::set<std::string> r;
    for (int i = 1; i <= SUREC * KAYIT; ++i) r.insert(manuel_kod(i));
    return r;
  }());
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), SUREC * KAYIT);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler").tam(), SUREC * KAYIT);
  EXPECT_EQ(deger("SELECT deger FROM ayarlar WHERE anahtar='manuel_aski_son_no'").metin(), "100");
}

TEST_F(ManuelItTest, AcilistanSonraOtekiSurecinAldigiDisReddedilir) {
  // Diyaloğun açılışı: "7" boş dişlerden biri olarak sunulur.
  const auto sunulan = secilebilir_yerler();
  ASSERT_NE(std::find(sunulan.begin(), sunulan.end(), "7"), sunulan.end());
  morvadelin::test::birlikte_calistir(1, [](int) { poset_ekle({"MEDULA-1", "7"}); });
  ManuelForm m;
  m.hasta = "Ali Veli";
  m.yer = "7";
  EXPECT_EQ(manuel_yaz(m, "x").durum, ManuelYazim::Durum::DisDolu);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), 1);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM ayarlar WHERE anahtar='manuel_aski_son_no'").tam(), 0);
}

}  // namespace
}  // namespace morvadelin::hold::test
