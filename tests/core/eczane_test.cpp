#include "core/eczane.h"

#include <gtest/gtest.h>

#include "core/core_yardim.h"
#include "core/kullanicilar.h"

#include <thread>

namespace core = morvadelin::core;
using Json = nlohmann::ordered_json;

TEST(EczaneAdiTamamla, EkYalnizcaGerektigindeEklenir) {
  const std::pair<std::optional<std::string_view>, std::string_view> ornekler[] = {
      {"DEVA", "DEVA ECZANESİ"},
      {"  Deva  ", "Deva ECZANESİ"},
      {"DEVA ECZANESİ", "DEVA ECZANESİ"},
      {"Deva Eczanesi", "Deva Eczanesi"},
      {"DEVA ECZANESI", "DEVA ECZANESI"},
      {"DEVA ECZANE", "DEVA ECZANE"},
      {"ECZANE DEVA", "ECZANE DEVA"},
      {"Yeni Eczanem", "Yeni Eczanem"},
      {"Merkezeczanesi", "Merkezeczanesi ECZANESİ"},
      {"Şifa\u00a0ECZANESİ", "Şifa\u00a0ECZANESİ"},
      {std::nullopt, ""},
      {"", ""},
      {"   ", ""}};
  for (auto [ad, beklenen] : ornekler) EXPECT_EQ(core::eczane_adi_tamamla(ad), beklenen) << ad.value_or("<yok>");
}

class Eczane : public core::test::CekirdekTest {
 protected:
  void SetUp() override {
    CekirdekTest::SetUp();
    db_dosyasi_olustur();
  }
  void ayar(const std::string& anahtar, const Json& deger) {
    depo->koy(anahtar, deger.dump());
    core::ayar_onbellek_bosalt();
  }
};

TEST_F(Eczane, AdAltmisSaniyeOnbelleklenir) {
  EXPECT_EQ(core::eczane_adi(), "");
  ayar("eczane_adi", "  Deva ");
  ilerlet(std::chrono::seconds(59));
  EXPECT_EQ(core::eczane_adi(), "") << "boş ad da önbellekte kalır";
  ilerlet(std::chrono::seconds(1));
  EXPECT_EQ(core::eczane_adi(), "Deva ECZANESİ");
  ayar("eczane_adi", "Şifa");
  const int okuma = depo->okuma_sayisi();
  EXPECT_EQ(core::eczane_adi(), "Deva ECZANESİ");
  EXPECT_EQ(depo->okuma_sayisi(), okuma);
  core::eczane_adi_onbellek_bosalt();
  EXPECT_EQ(core::eczane_adi(), "Şifa ECZANESİ");
}

TEST_F(Eczane, AdresVeEczaci) {
  ayar("eczane_adres", "  Atatürk Cad. No: 5 \t");
  EXPECT_EQ(core::eczane_adres(), "Atatürk Cad. No: 5");
  const Json A = {{"kullanici", "a"}, {"ad", "Ali"}, {"yonetici", false}};
  const Json B = {{"kullanici", "b"}, {"yonetici", true}};
  const Json C = {{"kullanici", "c"}, {"ad", " Cem Can "}, {"yonetici", true}};
  struct O {
    Json kullanicilar;
    std::string_view beklenen;
  };
  const O ornekler[] = {{Json::array({A, B, C}), ""}, {Json::array({A, C}), "Cem Can"}, {Json::array({A}), ""},
                        {Json("bozuk"), ""}};
  for (const auto& o : ornekler) {
    ayar("kullanicilar", o.kullanicilar);
    EXPECT_EQ(core::eczaci_adi(), o.beklenen) << o.kullanicilar.dump();
  }
  ayar("eczaci_adi", "  Ecz. Zeynep  ");
  EXPECT_EQ(core::eczaci_adi(), "Ecz. Zeynep");
}

TEST_F(Eczane, TelefonDuzeni) {
  struct O {
    Json cep, sabit;
    std::string_view beklenen;
  };
  const O ornekler[] = {{"5050001122", nullptr, "0 (505) 000 11 22"},
                        {"", "3120001122", "0 (312) 000 11 22"},
                        {nullptr, "3120001122", "0 (312) 000 11 22"},
                        {"05050001122", nullptr, "05050001122"},
                        {"+90 505 000 11 22", nullptr, "+90 505 000 11 22"},
                        {" 5050001122 ", nullptr, "0 (505) 000 11 22"},
                        {"5050001122", "3120001122", "0 (505) 000 11 22"},
                        {"   ", "3120001122", ""},
                        {"", "", ""}};
  for (const auto& o : ornekler) {
    ayar("eczane_cep", o.cep);
    ayar("eczane_sabit", o.sabit);
    EXPECT_EQ(core::eczane_tel(), o.beklenen) << o.cep.dump() << " / " << o.sabit.dump();
  }
}

TEST_F(Eczane, YoneticiBayragiYalnizcaTrueYaDaBir) {
  ayar("kullanicilar", Json::parse(R"([{"kullanici": "a", "yonetici": "false"}, {"kullanici": "b", "yonetici": "0"},
      {"kullanici": "c", "yonetici": 0}, {"kullanici": "d", "yonetici": 1}, {"kullanici": "e", "yonetici": true},
      {"kullanici": "f"}, 5, {"kullanici": "g", "yonetici": 2}])"));
  const auto liste = core::kullanicilar_yukle();
  ASSERT_EQ(liste.size(), 7u);  // nesne olmayan öğe atlanır
  std::string yoneticiler;
  for (const auto& k : liste)
    if (k.yonetici) yoneticiler += k.kullanici;
  EXPECT_EQ(yoneticiler, "de");
}

TEST_F(Eczane, KullaniciKaydiOkunur) {
  const auto k = core::kullanici_oku(Json::parse(
      R"({"kullanici": "ayşe", "ad": "Ayşe Kaya", "tuz": "ab", "sifre_hash": "cd", "yonetici": false,
          "yetkiler": ["aski", 3, "rehber"], "ek": 1})"));
  EXPECT_EQ(k.kullanici, "ayşe");
  EXPECT_EQ(k.ad, "Ayşe Kaya");
  EXPECT_EQ(k.tuz, "ab");
  EXPECT_EQ(k.sifre_hash, "cd");
  EXPECT_FALSE(k.yonetici);
  EXPECT_EQ(k.yetkiler, (std::vector<std::string>{"aski", "rehber"}));
  EXPECT_EQ(k.ham["ek"], 1);
  EXPECT_EQ(core::kullanici_oku(Json::parse(R"({"ad": 5})")).ad, "");
}

// Önbellekler boşaltılmadan önce başlamış bir okuma eski adı 60 sn boyunca geri getirmez.
TEST_F(Eczane, BosaltmadanOnceBaslamisOkumaEskiAdiGeriKoymaz) {
  auto bekleyen = std::make_shared<core::test::BekleyenDepo>();
  bekleyen->koy("eczane_adi", R"("Deva")");
  core::ortak_ayar_deposu_kur(bekleyen);
  std::string eski_okuma;
  std::thread okuyucu([&] { eski_okuma = core::eczane_adi(); });
  bekleyen->okuma_basladi_bekle();
  bekleyen->koy("eczane_adi", R"("Şifa")");  // ayarlar penceresi kaydetti ve boşalttı
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
  bekleyen->birak();
  okuyucu.join();
  EXPECT_EQ(eski_okuma, "Deva ECZANESİ");
  EXPECT_EQ(core::eczane_adi(), "Şifa ECZANESİ");
}
