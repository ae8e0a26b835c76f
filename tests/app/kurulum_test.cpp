// Kurulum sihirbazının denetimleri ve tek işlemdeki kaydı (gerçek SQLite dosyasıyla).
#include "app/kurulum.h"

#include <gtest/gtest.h>

#include "users/kullanici.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "data/baglanti.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

KurulumGirdisi gecerli() {
  return {"Deniz", "8680000000017", "5051234567", "", "Ayşe Yılmaz", "ayse", "gizli şifre", "gizli şifre"};
}

TEST(KurulumDenetimi, IlkTutmayanDenetiminIletisi) {
  struct Ornek {
    std::function<void(KurulumGirdisi&)> boz;
    std::string ileti;
  };
  const std::string cep = "Cep telefonu 5 ile başlamalı ve 10 haneli olmalı (örn. 5050001122). Başında 0 olmayacak.";
  const std::string sabit =
      "Sabit hat 10 haneli olmalı ve 2, 3 veya 4 ile başlamalı (örn. 2120001122). Başında 0 olmayacak.";
  const Ornek ornekler[] = {
      {[](auto& g) { g.eczane_adi = ""; }, "Eczane adı boş bırakılamaz."},
      {[](auto& g) { g.gln = "868000000001"; }, "GLN numarası 13 haneli olmalı."},
      {[](auto& g) { g.cep = "0505123456"; }, cep},
      {[](auto& g) { g.cep = "505123456"; }, cep},
      // İkisi de bozuksa yalnızca cep iletisi.
      {[](auto& g) { g.cep = "1"; g.sabit = "1"; }, cep},
      {[](auto& g) { g.sabit = "1212345678"; }, sabit},
      {[](auto& g) { g.sabit = "5212345678"; }, sabit},
      {[](auto& g) { g.sabit = "212345678"; }, sabit},
      {[](auto& g) { g.cep = ""; }, "En az bir telefon numarası girin."},
      {[](auto& g) { g.eczaci_ad = ""; }, "Eczacı adı soyadı boş bırakılamaz."},
      {[](auto& g) { g.kullanici = ""; }, "Kullanıcı adı boş bırakılamaz."},
      {[](auto& g) { g.sifre = g.sifre2 = "abc"; }, "Şifre en az 4 karakter olmalı."},
      {[](auto& g) { g.sifre2 = "gizli şifr"; }, "İki şifre birbirini tutmuyor."},
  };
  for (const auto& o : ornekler) {
    auto g = gecerli();
    o.boz(g);
    EXPECT_EQ(kurulum_denetle(g).value_or("(geçti)"), o.ileti);
  }
  // Yalnızca sabit hat; dört karakterlik şifre (çok baytlı harf tek karakter sayılır).
  for (std::string s : {"2120001122", "3120001122", "4120001122"}) {
    auto g = gecerli();
    g.cep = "";
    g.sabit = s;
    g.sifre = g.sifre2 = "şşşş";
    EXPECT_FALSE(kurulum_denetle(g)) << s;
  }
}

TEST(KurulumDenetimi, RakamKuraliVeYukseklik) {
  EXPECT_TRUE(rakam_kurali("", 10));
  EXPECT_TRUE(rakam_kurali("5050001122", 10));
  EXPECT_FALSE(rakam_kurali("05050001122", 10));
  for (const char* s : {"5a", "5 ", "+90", "-1"}) EXPECT_FALSE(rakam_kurali(s, 10)) << s;
  EXPECT_EQ(sihirbaz_yuksekligi(1000), 700);
  EXPECT_EQ(sihirbaz_yuksekligi(780), 700);
  EXPECT_EQ(sihirbaz_yuksekligi(700), 620);
}

class KurulumKaydiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ortam.gunluk(klasor.yol() / "morvadelin.log");
    data::Baglanti con = data::db_baglan(db);
    con.calistir("CREATE TABLE ayarlar(anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)");
    con.commit();
  }
  void TearDown() override { ortam.geri_al(); }

  void yaz(const std::string& anahtar, const J& deger) {
    data::Baglanti con = data::db_baglan(db);
    con.calistir("INSERT INTO ayarlar(anahtar, deger) VALUES (?,?)", {anahtar, core::ayar_degeri_kodla(deger)});
    con.commit();
  }
  std::map<std::string, J> tablo() {
    data::Baglanti con = data::db_baglan(db);
    std::map<std::string, J> m;
    for (const auto& s : con.calistir("SELECT anahtar, deger FROM ayarlar"))
      m[s[0].metin()] = core::ayar_degeri_coz(s[1].metin());
    return m;
  }

  test::GeciciKlasor klasor;
  test::Ortam ortam;
  fs::path db = klasor.yol() / "morvadelin.db";
};

TEST_F(KurulumKaydiTest, YalnizcaAltiAnahtarVeTekYonetici) {
  yaz("yasal_onay", J{{"surum", "1.0"}});
  yaz("kullanicilar", J::array({J{{"kullanici", "eski"}, {"yonetici", false}}}));
  ASSERT_EQ(kurulum_kaydet(gecerli(), db), KurulumKaydi::Kaydedildi);
  auto t = tablo();
  EXPECT_EQ(t.size(), 7u);
  EXPECT_EQ(t["yasal_onay"], (J{{"surum", "1.0"}}));  // dokunulmadı
  EXPECT_EQ(t["eczane_adi"], "Deniz");
  EXPECT_EQ(t["eczaci_adi"], "Ayşe Yılmaz");
  EXPECT_EQ(t["eczane_gln"], "8680000000017");
  EXPECT_EQ(t["eczane_cep"], "5051234567");
  EXPECT_EQ(t["eczane_sabit"], "");
  ASSERT_TRUE(t["kullanicilar"].is_array());
  ASSERT_EQ(t["kullanicilar"].size(), 1u);
  const auto k = core::kullanici_oku(t["kullanicilar"][0]);
  EXPECT_EQ(k.kullanici, "ayse");
  EXPECT_EQ(k.ad, "Ayşe Yılmaz");
  EXPECT_TRUE(k.yonetici);
  EXPECT_EQ(k.yetkiler, (std::vector<std::string>{"aski", "siparis", "rehber", "katalog", "gorevler", "yedek"}));
  EXPECT_TRUE(users::sifre_dogru("gizli şifre", k.tuz, k.sifre_hash));
  EXPECT_FALSE(users::sifre_dogru("gizli şifr", k.tuz, k.sifre_hash));
}

TEST_F(KurulumKaydiTest, BaskaTerminalKurduysaHicbirSeyYazilmaz) {
  const J mevcut = J::array({J{{"kullanici", "ana"}, {"yonetici", true}, {"tuz", "t"}, {"sifre_hash", "h"}}});
  yaz("kullanicilar", mevcut);
  yaz("eczane_adi", "Eski Ad");
  EXPECT_EQ(kurulum_kaydet(gecerli(), db), KurulumKaydi::ZatenKurulu);
  auto t = tablo();
  EXPECT_EQ(t["kullanicilar"], mevcut);
  EXPECT_EQ(t["eczane_adi"], "Eski Ad");
  EXPECT_EQ(t.size(), 2u);
}

TEST_F(KurulumKaydiTest, VeritabaniYoksaOlusturulmazTabloYoksaHata) {
  const fs::path yok = klasor.yol() / "yok" / "morvadelin.db";
  EXPECT_EQ(kurulum_kaydet(gecerli(), yok), KurulumKaydi::Hata);
  EXPECT_FALSE(fs::exists(yok));

  const fs::path bos = klasor.yol() / "bos.db";
  { data::Baglanti con = data::db_baglan(bos); }
  EXPECT_EQ(kurulum_kaydet(gecerli(), bos), KurulumKaydi::Hata);
}

}  // namespace
}  // namespace morvadelin::app
