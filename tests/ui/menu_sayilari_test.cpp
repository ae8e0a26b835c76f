// Bekleyen işlerin dört sayısı gerçek şemalı bir veritabanında; görevlerin tekrar kuralı.
#include <gtest/gtest.h>

#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"
#include "ui/menu_sayilari.h"

namespace morvadelin::ui {
namespace {

namespace fs = std::filesystem;

class MenuSayilariTest : public ::testing::Test {
 protected:
  void SetUp() override {
    klasor = std::make_unique<morvadelin::test::GeciciKlasor>();
    fs::create_directories(klasor->yol() / "veri");
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri");
    data::db_hazirla();
    auto con = data::db_baglan();
    con.calistir("INSERT INTO askiler(hasta_adi, durum) VALUES ('A','askida'), ('B','askida'), ('C','teslim')");
    con.calistir(
        "INSERT INTO siparisler(hasta_adi, durum) VALUES ('A','Hazırlanıyor'), ('B','Eczanede Hazır'), "
        "('C','Hazırlanıyor'), ('D','Hazırlanıyor')");
    con.calistir(
        "INSERT INTO notlar(icerik, silindi) VALUES ('bir', NULL), ('iki', 0), ('üç', 1), ('dört', 0)");
    // id 1..6: Ayşe'nin günlüğü, Ayşe'nin silinmişi, Ayşe'nin pasifi, Mehmet'in günlüğü,
    // Ayşe'nin geçmiş tek seferliği, Ayşe'nin bugün yapılmış sayılacak günlüğü.
    con.calistir(
        "INSERT INTO gorevler(baslik, personel, tekrar, aktif, silindi, tarih) VALUES "
        "('g1','Ayşe','gunluk',1,0,NULL), ('g2','Ayşe','gunluk',1,1,NULL), ('g3','Ayşe','gunluk',0,0,NULL),"
        "('g4','Mehmet','gunluk',1,NULL,NULL), ('g5','Ayşe','bir_seferlik',1,0,'2001-01-01'),"
        "('g6','Ayşe','gunluk',1,0,NULL)");
    con.commit();
  }
  void TearDown() override {
    ortam.geri_al();
    klasor.reset();
  }
  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
  morvadelin::test::Ortam ortam;
};

TEST_F(MenuSayilariTest, DortSayiVeGorevSahipligi) {
  MenuSayimGirdisi g;
  g.aktif_personel = "Ayşe";
  g.gorev_yapildi = {6};
  EXPECT_EQ(menu_sayilari(g), (MenuSayilari{2, 3, 1, 3}));

  g.yonetici = true;  // yönetici herkesin bugünkü görevlerini sayar
  EXPECT_EQ(menu_sayilari(g), (MenuSayilari{2, 3, 2, 3}));

  MenuSayimGirdisi kimse;  // giriş yok: görevler 0, ötekiler okunur
  EXPECT_EQ(menu_sayilari(kimse), (MenuSayilari{2, 3, 0, 3}));

  g.bugun_var_mi = [](const GorevKaydi&) -> bool { throw std::runtime_error("kural bozuk"); };
  EXPECT_EQ(menu_sayilari(g), (MenuSayilari{2, 3, 0, 3}));
}

// Yeniden başlatmadan hemen sonra bellekte işaret yok: bugün (bu ya da başka terminalde) yapılmış
// görev veritabanındaki işaretiyle yapılmış sayılır; dünün işareti saymaz.
TEST_F(MenuSayilariTest, BugununVeritabanindakiIsaretleriSayilir) {
  {
    auto con = data::db_baglan();
    con.calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES "
                 "(6, '2026-05-30', 'Ayşe', '09:00'), (1, '2026-05-29', 'Ayşe', '09:00')");
    con.commit();
  }
  MenuSayimGirdisi g;
  g.aktif_personel = "Ayşe";
  g.gorev_gunu = "2026-05-30";
  EXPECT_EQ(menu_sayilari(g).gorevler, 1);  // g1 bekler, g6 bugün yapıldı
  g.gorev_yapildi = {1};                      // bu bilgisayarda da işaretlenen
  EXPECT_EQ(menu_sayilari(g).gorevler, 0);
}

TEST_F(MenuSayilariTest, AcilamayanVeritabaniHepSifir) {
  MenuSayimGirdisi g;
  g.yonetici = true;
  g.baglan = [] { return data::Baglanti::ac("/nonexistent-dir-ui6/yok/morvadelin.db"); };
  EXPECT_EQ(menu_sayilari(g), MenuSayilari{});
  // Tablosu olmayan bir veritabanı: her sorgu kendi başına düşer, hiçbiri atmaz.
  const fs::path bos = klasor->yol() / "bos.db";
  g.baglan = [bos] { return data::Baglanti::ac(bos); };
  EXPECT_EQ(menu_sayilari(g), MenuSayilari{});
}

TEST(GorevBugunVarMi, TekrarKurallari) {
  using namespace std::chrono;
  const year_month_day carsamba = 2024y / May / 15;  // 15 Mayıs 2024 Çarşamba
  ASSERT_EQ(data::haftanin_gunu(carsamba), 2);
  using data::Deger;
  struct Ornek {
    GorevKaydi g;
    bool beklenen;
  };
  const Ornek ornekler[] = {
      // Tekrar yok, NULL, boş ya da yalnızca boşluk: günlük.
      {{}, true},
      {{{"tekrar", Deger()}}, true},
      {{{"tekrar", ""}}, true},
      {{{"tekrar", "  "}}, true},
      {{{"tekrar", 3}}, false},  // metin olmayan kod hiçbir kural değil
      {{{"tekrar", "gunluk"}}, true},
      {{{"tekrar", "bir_seferlik"}, {"tarih", "2024-05-15"}}, true},
      {{{"tekrar", "bir_seferlik"}, {"tarih", "2024-05-14"}}, false},
      {{{"tekrar", "haftalik"}, {"gunler", "[\"Pazartesi\", \"Çarşamba\"]"}}, true},
      {{{"tekrar", "haftalik"}, {"gunler", "[\"Salı\"]"}}, false},
      {{{"tekrar", "haftalik"}, {"gunler", "Çarşamba"}}, false},  // geçersiz JSON
      {{{"tekrar", "haftalik"}, {"gunler", Deger()}}, false},
      {{{"tekrar", "aylik"}, {"ay_gunu", 15}}, true},
      {{{"tekrar", "aylik"}, {"ay_gunu", "15"}}, false},
      {{{"tekrar", "yillik"}, {"ay", 5}, {"yil_gun", 15}}, true},
      {{{"tekrar", "yillik"}, {"ay", 6}, {"yil_gun", 15}}, false},
      {{{"tekrar", "her_zaman"}}, false},
  };
  // Sıra numarası iletide artırılmaz: ileti yalnızca başarısızlıkta kurulur.
  for (size_t i = 0; i < std::size(ornekler); ++i)
    EXPECT_EQ(data::gorev_bugun_var_mi(ornekler[i].g, carsamba), ornekler[i].beklenen) << "örnek " << i;
}

}  // namespace
}  // namespace morvadelin::ui
