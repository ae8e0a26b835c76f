// Katalog önbelleğinin yüklemesi: satır kuralları, hata ve yükleme sırasındaki eklemeler.
#include "data/katalog_onbellek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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


// Sıkı katalog, eski karma tablonun (barkod → ad) davranışıyla: aynı işlemler ikisine de uygulanır,
// her adımdan sonra her barkodun araması (olan, olmayan, önek, boş, baştaki sıfır, Türkçe adlı) ve
// barkoda göre sıralı içerik aynı; kopya sonradan değişse de asıl değişmez.
TEST(SikiKatalog, AramalariKarmaTabloylaAyni) {
  using Model = std::unordered_map<std::string, std::string>;
  const std::vector<Katalog::Cift> ilk = {
      {"8690001", "PAROL 500 MG"}, {"8690002", "İNSÜLİN LANTUS"}, {"007", "ılık kompres"},
      {"7", "Yedi"},              {"8690001", "PAROL 500 MG 30 TABLET"},  // yinelenen: sonraki kazanır
      {"", "Barkodsuz"},          {"869", "ŞURUP Ç"}};
  Model m;
  for (const auto& [b, a] : ilk) m[std::string(b)] = std::string(a);
  Katalog k(ilk);
  struct Adim {
    const char* ad;
    bool sil;
    const char* barkod;
    const char* urun;
  } adimlar[] = {
      {"başa", false, "0001", "AĞRI KESİCİ"},   {"ortaya", false, "8690001500", "İLAÇ"},
      {"sona", false, "9999", "ZİNCİR ❄"},      {"ad değişir", false, "007", "ILIK KOMPRES"},
      {"aynı ad", false, "7", "Yedi"},          {"siler", true, "8690002", ""},
      {"olmayanı siler", true, "5", ""},        {"boş barkodu siler", true, "", ""},
      {"silineni geri ekler", false, "8690002", "insülin"},
  };
  const std::vector<std::string> yoklar = {"", "8", "86900", "8690003", "0", "07", "99999", "8690001 "};
  auto karsilastir = [&](const char* ad) {
    SCOPED_TRACE(ad);
    ASSERT_EQ(k.size(), m.size());
    std::vector<std::string> denenen = yoklar;
    for (const auto& [b, a] : m) denenen.push_back(b);
    for (const auto& b : denenen) {
      const auto it = m.find(b);
      EXPECT_EQ(k.count(b), m.count(b)) << b;
      EXPECT_EQ(k.bul(b), it == m.end() ? std::nullopt : std::optional<std::string_view>(it->second)) << b;
    }
    std::vector<std::pair<std::string, std::string>> beklenen(m.begin(), m.end()), gelen;
    std::sort(beklenen.begin(), beklenen.end());
    for (const auto& [b, a] : k) gelen.emplace_back(b, a);
    EXPECT_EQ(gelen, beklenen);
  };
  karsilastir("ilk");
  for (const auto& a : adimlar) {
    if (a.sil) {
      m.erase(a.barkod);
      k.sil(a.barkod);
    } else {
      m[a.barkod] = a.urun;
      k.ata(a.barkod, a.urun);
    }
    karsilastir(a.ad);
  }
  const Katalog once = k;
  Katalog kopya = k;
  kopya.ata("0001", "DEĞİŞTİ");
  kopya.sil("9999");
  EXPECT_EQ(k, once);
  EXPECT_EQ(k.bul("0001"), std::optional<std::string_view>("AĞRI KESİCİ"));
  EXPECT_EQ(k.count("9999"), 1u);
  EXPECT_FALSE(kopya == k);
}

}  // namespace
}  // namespace morvadelin::data
