// İki terminal aynı siparişi aynı anda askıya alır: iki süreç bir engelden sonra 42 numaralı
// siparişi devreder, kazanan kendi dişini ister. Tek poşet, kalemler bir kez, yer kazananın dişi;
// kaybeden reddedilir ve yer istemez.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "data/baglanti.h"
#include "destek/gecici.h"
#include "destek/oldurme.h"
#include "destek/surecler.h"
#include "hold/yer.h"
#include "orders/duzenleme.h"
#include "orders/siparis_yardim.h"

namespace morvadelin::orders {
namespace {

class DevirItTest : public ::testing::Test {
 protected:
  void SetUp() override { test::veri_kur(klasor.yol()); }
  void TearDown() override { test::veri_sok(); }
  morvadelin::test::GeciciKlasor klasor;
};

TEST_F(DevirItTest, IkiSurecAyniSiparisiDevrederTekPosetKalir) {
  {
    data::Baglanti con = data::Baglanti::ac(test::db_yolu());
    con.calistir(
        "INSERT INTO siparisler(id, hasta_adi, telefon, durum) VALUES (42, 'Ali Kaya', '05321234567', 'Hazırlanıyor')");
    for (const char* ad : {"Zeta", "Alfa", "Beta"})
      con.calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (42, ?, 1)", {ad});
    con.commit();
  }
  const char* disler[] = {"3", "5"};
  morvadelin::test::birlikte_calistir(2, [&](int s) {
    data::Baglanti con = data::db_baglan();
    const DevirSonucu r = devret(con, 42, "T" + std::to_string(s), "2026-12-26 10:00", disler[s]);
    con.kapat();
    std::string yer = "-";
    if (r.durum == DevirSonucu::Durum::Tamam) yer = r.yer;
    std::ofstream(klasor.yol() / ("sonuc_" + std::to_string(s)))
        << static_cast<int>(r.durum) << ' ' << (yer.empty() ? "?" : yer) << '\n';
  });
  int kazanan = -1, kaybeden = 0;
  for (int s = 0; s < 2; ++s) {
    std::ifstream f(klasor.yol() / ("sonuc_" + std::to_string(s)));
    int d = -1;
    std::string yer;
    ASSERT_TRUE(f >> d >> yer);
    if (d == static_cast<int>(DevirSonucu::Durum::Tamam)) {
      kazanan = s;
      EXPECT_EQ(yer, disler[s]);
    } else {
      EXPECT_EQ(d, static_cast<int>(DevirSonucu::Durum::Devredilmis));
      EXPECT_EQ(yer, "-");  // reddedilen yer istemez
      ++kaybeden;
    }
  }
  ASSERT_NE(kazanan, -1);
  EXPECT_EQ(kaybeden, 1);
  data::Baglanti con = data::Baglanti::ac(test::db_yolu());
  auto poset = con.calistir("SELECT id, aski_yeri, kosan_personel FROM askiler WHERE recete_no='SIP-42'");
  ASSERT_EQ(poset.size(), 1u);
  EXPECT_EQ(poset[0][1].metin(), disler[kazanan]);
  EXPECT_EQ(poset[0][2].metin(), "T" + std::to_string(kazanan));
  EXPECT_EQ(con.tek("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {poset[0][0]})->degerler()[0],
            data::Deger(3));
  EXPECT_EQ(con.tek("SELECT durum FROM siparisler WHERE id=42")->degerler()[0], data::Deger("Eczanede Hazır"));
}

// Devreden süreç rastgele bir anda öldürülür (20 kez): her "SIP-n" poşeti yeriyle birlikte yazılmıştır,
// kalemleri tamdır ve siparişi "Eczanede Hazır"dır; poşeti olmayan sipariş "Hazırlanıyor"da kalır.
TEST_F(DevirItTest, DevirdeOldurulenSurecYersizPosetBirakmaz) {
  constexpr int SIPARIS = 10;
  auto hazirla = [&] {
    data::Baglanti con = data::Baglanti::ac(test::db_yolu());
    con.calistir("DELETE FROM aski_kalemler");
    con.calistir("DELETE FROM askiler");
    con.calistir("DELETE FROM siparis_kalemleri");
    con.calistir("DELETE FROM siparisler");
    con.commit();
    std::vector<std::int64_t> idler;
    for (int i = 0; i < SIPARIS; ++i)
      idler.push_back(test::siparis_ekle("Hasta " + std::to_string(i), "0532123456" + std::to_string(i % 10),
                                         {{std::nullopt, "Parol", 1}, {"8690001", "Arveles", 2}}));
    return idler;
  };
  std::vector<std::int64_t> idler;
  auto devreden = [&] {
    for (auto id : idler) {
      data::Baglanti con = data::db_baglan();
      (void)devret(con, id, "Tekn. Ali", "2026-12-26 10:00");
    }
  };
  // Öldürme anları bütün devirlerin süresine yayılır.
  idler = hazirla();
  auto sure = morvadelin::test::bastan_sona_sure(devreden);
  ASSERT_GT(sure.count(), 0);
  std::mt19937 rastgele(4242);
  int yersiz = 0, yarim = 0, yarida = 0, poset_sayisi = 0;
  for (int tur = 0; tur < 20; ++tur) {
    idler = hazirla();
    morvadelin::test::rastgele_anda_oldur(devreden, sure, rastgele);
    data::Baglanti con = data::Baglanti::ac(test::db_yolu());
    const auto sayi = con.tek("SELECT COUNT(*) FROM askiler")->degerler()[0].tam();
    if (sayi > 0 && sayi < SIPARIS) ++yarida;
    poset_sayisi += static_cast<int>(sayi);
    yersiz += static_cast<int>(
        con.tek("SELECT COUNT(*) FROM askiler WHERE COALESCE(aski_yeri,'')=''")->degerler()[0].tam());
    for (auto id : idler) {
      const auto poset = con.tek("SELECT id FROM askiler WHERE recete_no=?", {"SIP-" + std::to_string(id)});
      const std::string durum = con.tek("SELECT durum FROM siparisler WHERE id=?", {id})->degerler()[0].metin();
      const bool tamam = poset ? durum == "Eczanede Hazır" &&
                                     con.tek("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {(*poset)[0]})
                                             ->degerler()[0]
                                             .tam() == 2
                               : durum == "Hazırlanıyor";
      if (!tamam) ++yarim;
    }
  }
  std::printf("devir: 20 öldürme (%d devirlerin ortasında), %d poşet; %d yersiz, %d yarım\n", yarida, poset_sayisi,
              yersiz, yarim);
  EXPECT_EQ(yersiz, 0);
  EXPECT_EQ(yarim, 0);
  EXPECT_GT(yarida, 0);
}

}  // namespace
}  // namespace morvadelin::orders
