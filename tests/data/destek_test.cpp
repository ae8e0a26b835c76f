// Destek dosyası: örtme kuralı, bilgi.txt satırları ve arşivin kendisi.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/saat.h"
#include "data/baglanti.h"
#include "data/destek.h"
#include "data/goc.h"
#include "data/veri_yardim.h"
#include "destek/gecici.h"
#include "platform/sistem.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

TEST(DestekMaskele, UzunRakamlarVeBirlesikGruplar) {
  const std::pair<std::string, std::string> ornekler[] = {
      {"1234567890", "##########"},
      {"TC 12345678901 yazıldı", "TC ########### yazıldı"},
      {"123456789", "123456789"},
      {"13.05.2026 14:30", "13.05.2026 14:30"},
      {"2026-03-05 14:07:09  [ayar]  Paylaşılan", "2026-03-05 14:07:09  [ayar]  Paylaşılan"},
      {"12345678901 ve 10987654321", "########### ve ###########"},
      {"tel 0 (505) 000 11 22.", "tel # (###) ### ## ##."},
      {"0505-000-11-22 / 0532.111.22.33", "####-###-##-## / ####.###.##.##"},
      {"+90 505 000 1122", "+## ### ### ####"},
      {"şema 7  tamam  (program 0.1.0)", "şema 7  tamam  (program 0.1.0)"},
      {"40 dis + 8 ozel", "40 dis + 8 ozel"},
      {"Tarih 2026-05-13 05551112233", "Tarih 2026-05-13 ###########"},
      {"٠١٢٣٤٥٦٧٨٩", "##########"},  // Arapça-Hint rakamları da rakamdır
      {"", ""},
  };
  for (const auto& [girdi, beklenen] : ornekler) EXPECT_EQ(destek_maskele(girdi), beklenen) << girdi;
}

class DestekTest : public VeriTest {
 protected:
  void SetUp() override {
    VeriTest::SetUp();
    ortam.saat({}, [] {
      std::tm t{};
      t.tm_year = 2026 - 1900, t.tm_mon = 4, t.tm_mday = 13, t.tm_hour = 14, t.tm_min = 30, t.tm_isdst = -1;
      return std::chrono::system_clock::from_time_t(std::mktime(&t));
    });
  }
  static std::vector<std::string> satirlar(const std::string& m) {
    std::vector<std::string> r;
    std::string s;
    for (char c : m) {
      if (c == '\n') {
        r.push_back(s);
        s.clear();
      } else {
        s.push_back(c);
      }
    }
    r.push_back(s);
    return r;
  }
  static std::string unzip(const std::vector<std::string>& arg) {
    std::vector<std::string> argv = {"/usr/bin/unzip"};
    argv.insert(argv.end(), arg.begin(), arg.end());
    return platform::program_ciktisi(argv, std::chrono::seconds(30)).value_or("<unzip başarısız>");
  }
};

TEST_F(DestekTest, VeritabaniYokkenOkunamadiSatiri) {
  const auto s = satirlar(destek_bilgi_metni());
  ASSERT_GE(s.size(), 7u);
  EXPECT_EQ(s[0], "Program sürümü : 9.9.9");
  EXPECT_EQ(s[1], "Oluşturulma    : 13.05.2026 14:30:00");
  EXPECT_TRUE(s[2].starts_with("Linux          : Linux "));
  EXPECT_EQ(s[4], "Veri ağda mı   : hayır");
  EXPECT_TRUE(s[5].starts_with("Veritabanı     : okunamadı (")) << s[5];
  EXPECT_EQ(s[6], "Yedek sayısı   : klasör okunamadı");
  EXPECT_EQ(s.back(), "── ŞEMA GÜNLÜĞÜ ──");
  EXPECT_FALSE(fs::exists(db()));  // bilgi toplamak veritabanı yaratmaz
}

TEST_F(DestekTest, BilgiSatirlari) {
  // Eczane bilgisayarının yerel ayarında da ondalık ayraç nokta kalır.
  morvadelin::test::YerelAyar tr;
  ASSERT_TRUE(tr.hazir()) << "tr_TR.UTF-8 yerel ayarı kurulu değil";
  db_hazirla();
  fs::create_directories(yedek_klasoru());
  for (auto ad : {"morvadelin_2026-05-01_1200.db", "morvadelin_2026-05-02_1200_oto.db", "x.db.yaziliyor", "y.DB"})
    std::ofstream(yedek_klasoru() / ad).close();
  core::ayar_kaydet({{"baski_tercihi", "etiket"},
                     {"eczane_adi", "DEVA"},
                     {"nobetci_eczane", false},
                     {"sure_balon", 1.5},
                     {"eczane_tel", ""},
                     {"gln", nlohmann::ordered_json::array()},
                     {"fis_duz_yazi", "Ali'nin"},
                     {"kullanicilar", {{{"kullanici", "a"}}, {{"kullanici", "b"}}, {{"kullanici", "c"}}}}});
  const std::string m = destek_bilgi_metni({{"Ekran ölçeği", "%125"}, {"Çok uzun bir etiket adı", "1920x1080"}});
  const auto s = satirlar(m);
  EXPECT_TRUE(std::regex_match(s[5], std::regex("Veritabanı     : [0-9]+\\.[0-9] MB"))) << s[5];
  EXPECT_EQ(s[6], "Şema sürümü    : 7");
  EXPECT_EQ(s[7], "Yedek sayısı   : 2");
  EXPECT_EQ(s[8], "Ekran ölçeği   : %125");
  EXPECT_EQ(s[9], "Çok uzun bir etiket adı: 1920x1080");
  EXPECT_EQ(s[10], "");
  EXPECT_EQ(s[11], "── AYARLAR (kişisel olmayanlar) ──");
  const std::vector<std::string> ayarlar(s.begin() + 12, s.begin() + 20);
  EXPECT_EQ(ayarlar, (std::vector<std::string>{"baski_tercihi = 'etiket'", "eczane_adi = (dolu)", "eczane_tel = (boş)",
                                               "fis_duz_yazi = \"Ali'nin\"", "gln = (boş)", "kullanicilar = 3 kişi",
                                               "nobetci_eczane = False", "sure_balon = 1.5"}));
  EXPECT_EQ(s[20], "");
  EXPECT_EQ(s[21], "── ŞEMA GÜNLÜĞÜ ──");
  EXPECT_EQ(s[22], s[22].substr(0, 19) + "  şema 7  tamam  (program 9.9.9)");
  EXPECT_EQ(s.back().substr(19), "  şema 1  tamam  (program 9.9.9)");
}

TEST_F(DestekTest, ArsivAcilirHicUzunRakamKalmaz) {
  db_hazirla();
  core::ayar_kaydet({{"kullanicilar", {{{"kullanici", "gizli_kullanici"}, {"sifre_hash", "ab12cd"}}}}});
  std::ofstream(veri() / "morvadelin.log", std::ios::binary)
      << "2026-05-13 14:30:00  [kayit]  TC 12345678901 tel 0 (505) 000 11 22\r\n\xff bozuk bayt\r\n";
  std::ofstream(veri() / "morvadelin.log.1", std::ios::binary) << "2026-05-12 09:00:00  [eski]  05321112233\r\n";
  const fs::path hedef = klasor->yol() / "masaustu" / "alt";
  const fs::path yol = destek_dosyasi_olustur(hedef, {{"Ekran", "1920x1080"}});
  EXPECT_EQ(yol, hedef / "Morvadelin_destek_2026-05-13_1430.zip");
  const std::string liste = unzip({"-l", yol.string()});
  for (auto ad : {"bilgi.txt", "morvadelin.log", "morvadelin.log.1"}) EXPECT_NE(liste.find(ad), std::string::npos) << liste;
  const std::string icerik = unzip({"-p", yol.string()});
  EXPECT_FALSE(std::regex_search(icerik, std::regex("[0-9]{10}"))) << icerik;
  EXPECT_NE(icerik.find("TC ########### tel # (###) ### ## ##\n\xEF\xBF\xBD bozuk bayt\n"), std::string::npos) << icerik;
  EXPECT_EQ(icerik.find("gizli_kullanici"), std::string::npos);
  EXPECT_EQ(icerik.find("\r"), std::string::npos);
  EXPECT_NE(gunluk().find("[destek]  Destek dosyasi olusturuldu: Morvadelin_destek_2026-05-13_1430.zip"), std::string::npos);

  // Aynı dakikadaki ikinci dosya birincinin yerine geçer; geçici dosya kalmaz.
  fs::remove(veri() / "morvadelin.log.1");
  EXPECT_EQ(destek_dosyasi_olustur(hedef), yol);
  EXPECT_EQ(unzip({"-l", yol.string()}).find("morvadelin.log.1"), std::string::npos);
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& g : fs::directory_iterator(hedef)) ++n;
  EXPECT_EQ(n, 1u);
}

TEST_F(DestekTest, HedefKlasorKurulamazsaAtarGeciciBirakmaz) {
  const fs::path dosya = klasor->yol() / "dosya";
  std::ofstream(dosya) << "x";
  EXPECT_THROW(destek_dosyasi_olustur(dosya / "alt"), std::exception);
  // Son dosyanın yerinde bir klasör: yerine konamaz.
  const fs::path hedef = klasor->yol() / "h";
  fs::create_directories(hedef / "Morvadelin_destek_2026-05-13_1430.zip" / "dolu");
  EXPECT_THROW(destek_dosyasi_olustur(hedef), std::exception);
  for (const auto& g : fs::directory_iterator(hedef))
    EXPECT_FALSE(g.path().filename().string().ends_with(".yaziliyor")) << g.path();
}

}  // namespace
}  // namespace morvadelin::data::test
