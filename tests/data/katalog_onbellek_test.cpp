// Katalog önbelleğinin yüklemesi: satır kuralları, hata ve yükleme sırasındaki eklemeler.
#include "data/katalog_onbellek.h"

#include <gtest/gtest.h>

#include "core/gunluk.h"
#include "data/baglanti.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"

namespace morvadelin::data {
namespace {

class KatalogOnbellekTest : public ::testing::Test {
 protected:
  void SetUp() override { ortam.gunluk(klasor.yol() / "morvadelin.log"); }
  void TearDown() override { ortam.geri_al(); }
  std::function<data::Baglanti()> baglan() {
    return [p = db] { return data::db_baglan(p); };
  }
  void tablo(const std::vector<data::Degerler>& satirlar) {
    data::Baglanti con = data::db_baglan(db);
    con.calistir("CREATE TABLE urun_katalogu(barkod TEXT UNIQUE, urun_adi TEXT, soguk_zincir INTEGER DEFAULT 0)");
    for (const auto& s : satirlar)
      con.calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES (?,?,?)", s);
    con.commit();
  }
  test::GeciciKlasor klasor;
  std::filesystem::path db = klasor.yol() / "morvadelin.db";
  test::Ortam ortam;
};

TEST_F(KatalogOnbellekTest, SatirKurallari) {
  tablo({{"111", "Aspirin", 0}, {"222", "", 1}, {"333", "İnsülin", 1}, {"444", "Boş bayrak", nullptr},
         {"", "Barkodsuz", 1}, {" 555 ", " Kırpılmaz ", 0}});
  KatalogOnbellek o;
  o.yukle(baglan());
  EXPECT_EQ(*o.katalog(), (Katalog{{"111", "Aspirin"}, {"333", "İnsülin"}, {"444", "Boş bayrak"}, {" 555 ", " Kırpılmaz "}}));
  EXPECT_EQ(*o.soguk(), (SogukBarkodlar{"222", "333"}));
}

TEST_F(KatalogOnbellekTest, TabloYoksaBosKalirGunlugeYazilir) {
  KatalogOnbellek o;
  o.yukle(baglan());
  EXPECT_TRUE(o.katalog()->empty());
  EXPECT_TRUE(o.soguk()->empty());
  const auto satirlar = core::gunluk_son_satirlar();
  ASSERT_FALSE(satirlar.empty());
  EXPECT_NE(satirlar.front().find("[katalog]  Urun katalogu yuklenemedi"), std::string::npos);
}

TEST_F(KatalogOnbellekTest, YuklemeSirasindakiEklemeKaybolmaz) {
  tablo({{"111", "Aspirin", 0}});
  KatalogOnbellek o;
  const auto onceki = o.katalog();
  o.yukle([&] {
    // Sorgu açılırken başka iş parçacığı yerinde ekler.
    o.ekle("999", "Yeni Ürün");
    o.soguk_ayarla("999", true);
    return data::db_baglan(db);
  });
  EXPECT_EQ(*o.katalog(), (Katalog{{"111", "Aspirin"}, {"999", "Yeni Ürün"}}));
  EXPECT_EQ(*o.soguk(), (SogukBarkodlar{"999"}));
  EXPECT_TRUE(onceki->empty());  // eski anlık görüntü değişmedi
}

// Sayfadan silinen ürün, yükleme o sırada sürüyorsa yüklemenin sonucunda geri gelmez.
TEST_F(KatalogOnbellekTest, YuklemeSirasindakiSilmeKaybolmaz) {
  tablo({{"111", "Aspirin", 1}, {"222", "Parol", 0}});
  KatalogOnbellek o;
  o.ekle("111", "Aspirin");
  o.soguk_ayarla("111", true);
  o.yukle([&] {
    o.sil("111");
    return data::db_baglan(db);
  });
  EXPECT_EQ(*o.katalog(), (Katalog{{"222", "Parol"}}));
  EXPECT_TRUE(o.soguk()->empty());
  o.sil("yok");  // olmayan barkod zararsız
  EXPECT_EQ(o.katalog()->size(), 1u);
}

}  // namespace
}  // namespace morvadelin::data
