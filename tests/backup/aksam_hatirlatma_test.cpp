// Akşam yedek hatırlatması: saat ayarının okunuşu, beş dakikalık pencere, günlük işaret, zincirin
// yönetici yoksa ya da veritabanı uzaktaysa bitmesi.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "backup/aksam_hatirlatma.h"
#include "backup/backup_yardim.h"
#include "backup/yedek_sayfasi.h"
#include "destek/gecici.h"
#include "destek/sahte_hizmetler.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;

TEST(YedekSaati, DakikayaCevrilir) {
  const std::vector<std::pair<nlohmann::ordered_json, int>> tablo = {
      {nullptr, 1080},      {"18:00", 1080}, {"17.30", 1050}, {" 7 : 05 ", 425},  {"17:30:00", 1080},
      {"akşam", 1080},      {"", 1080},      {"18", 1080},    {"25:00", 1500},    {"23:58", 1438},
      {"1a:00", 1080},      {42, 1080},
  };
  for (const auto& [deger, beklenen] : tablo) {
    core::Sozluk s = core::Sozluk::object();
    if (!deger.is_null()) s["yedek_saati"] = deger;
    EXPECT_EQ(yedek_saati_dakika(s), beklenen) << deger.dump();
  }
}

class AksamTest : public ::testing::Test {
 protected:
  void SetUp() override { oturum.yonetici = true; }
  AksamHatirlatma yap() {
    return AksamHatirlatma({zamanlama, oturum, ayarlar, [this] { ++acilis; }, [this] { return uzak; },
                            klasor.yol() / "yedek_hatirlat_gosterildi.txt", [this] { return an; }});
  }
  std::string isaret() {
    std::ifstream f(klasor.yol() / "yedek_hatirlat_gosterildi.txt");
    std::string s;
    std::getline(f, s, '\0');
    return s;
  }
  morvadelin::test::GeciciKlasor klasor;
  morvadelin::test::SahteZamanlama zamanlama;
  morvadelin::test::SahteOturum oturum;
  morvadelin::test::BellekAyarlar ayarlar;
  core::Zaman an{2026, 12, 26, 17, 59, 0};
  bool uzak = false;
  int acilis = 0;
};

TEST_F(AksamTest, VarsayilanSaatteGundeBirKezAcar) {
  auto h = yap();
  const std::vector<std::pair<int, int>> vuruslar = {{17, 59}, {18, 0}, {18, 1}, {18, 5}};
  std::vector<int> acilislar;
  for (auto [sa, dk] : vuruslar) {
    an.saat = sa;
    an.dakika = dk;
    h.tik();
    acilislar.push_back(acilis);
  }
  EXPECT_EQ(acilislar, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(isaret(), "2026-12-26");
  // Her vuruş bir sonrakini 60 sn sonraya kurar.
  EXPECT_EQ(zamanlama.gecikmeler(), (std::vector<int>{60000, 60000, 60000, 60000}));

  // Ertesi gün aynı saat yeniden açar; satır sonlu bugünün işareti gösterilmiş sayılır.
  an = {2026, 12, 27, 18, 2, 0};
  h.tik();
  EXPECT_EQ(acilis, 2);
  std::ofstream(klasor.yol() / "yedek_hatirlat_gosterildi.txt") << "2026-12-28\n";
  an = {2026, 12, 28, 18, 3, 0};
  h.tik();
  EXPECT_EQ(acilis, 2);
}

TEST_F(AksamTest, NoktaliSaatVePencereninSonu) {
  ayarlar.ortak["yedek_saati"] = "17.30";
  auto h = yap();
  an.saat = 17;
  an.dakika = 34;
  h.tik();
  EXPECT_EQ(acilis, 1);
  ayarlar.ortak["yedek_saati"] = "23:58";
  fs::remove(klasor.yol() / "yedek_hatirlat_gosterildi.txt");
  an.saat = 23;
  an.dakika = 57;
  h.tik();
  EXPECT_EQ(acilis, 1);
  an.dakika = 59;
  h.tik();
  EXPECT_EQ(acilis, 2);
}

TEST_F(AksamTest, KapaliykenBostaDonerAcilincaTutar) {
  ayarlar.ortak["yedek_aksam_hatirlat"] = false;
  auto h = yap();
  an.saat = 18;
  an.dakika = 1;
  h.tik();
  EXPECT_EQ(acilis, 0);
  EXPECT_EQ(zamanlama.gecikmeler(), (std::vector<int>{60000}));
  ayarlar.ortak["yedek_aksam_hatirlat"] = true;
  zamanlama.ilkini_calistir();
  EXPECT_EQ(acilis, 1);
}

TEST_F(AksamTest, PersonelYaDaUzakVeritabaniZinciriBitirir) {
  an.saat = 18;
  an.dakika = 0;
  for (int durum = 0; durum < 2; ++durum) {
    zamanlama.kurulan.clear();
    oturum.yonetici = durum != 0;
    uzak = durum == 1;
    auto h = yap();
    h.tik();
    EXPECT_EQ(acilis, 0) << durum;
    EXPECT_TRUE(zamanlama.kurulan.empty()) << durum;
  }
}

}  // namespace
}  // namespace morvadelin::backup::test

namespace morvadelin::backup::test {
namespace {

// Hatırlatma, gecikme balonu ve bozukluk duyurusu sayfayı bu yoldan açar: hakkı olmayana açılmaz.
TEST(YedekSayfasiAc, HakkiOlmayanaAcilmaz) {
  morvadelin::test::SahteHizmetler s;
  yedek_sayfasi_ac(s.hizmetler());
  EXPECT_TRUE(s.sayfalar.cagrilar.empty());
  s.oturum.haklar.insert("yedek");
  yedek_sayfasi_ac(s.hizmetler());
  EXPECT_EQ(s.sayfalar.cagrilar, (std::vector<std::string>{"sayfa_ac:yedek"}));
}

}  // namespace
}  // namespace morvadelin::backup::test
