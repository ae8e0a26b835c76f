// WhatsApp mesajları: numara, kodlama, bağlantı, ilaç bloğu, teslim metni, rehberden telefon ve
// bağlantının xdg-open'a kabuksuz, tek argüman olarak gitmesi.
#include "messages/whatsapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"

namespace morvadelin::messages {
namespace {

namespace fs = std::filesystem;

TEST(WaNumara, RakamlarVeUlkeKodu) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"0532 123 45 67", "905321234567"}, {"(532) 123-4567", "905321234567"},
      {"+90 532 123 4567", "905321234567"}, {"905321234567", "905321234567"},
      {"", "90"},
  };
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(wa_numara(girdi), beklenen) << girdi;
}

TEST(WaBaglantisi, MesajGuvenliKaraktersizKodlanir) {
  EXPECT_EQ(yuzde_kodla("a b&c=d/e?ş✅\n_.-~"), "a%20b%26c%3Dd%2Fe%3F%C5%9F%E2%9C%85%0A_.-~");
  EXPECT_EQ(wa_baglantisi("0532 1234567", "Merhaba Ali & Ayşe"),
            "whatsapp://send?phone=905321234567&text=Merhaba%20Ali%20%26%20Ay%C5%9Fe");
  EXPECT_EQ(wa_web_baglantisi("5321234567", "x y"), "https://wa.me/905321234567?text=x%20y");
}

TEST(WaKalemBlogu, SatirlarYaDaOzet) {
  const std::vector<Kalem> k = {{"PAROL 500 MG 20 TABLET", 2}, {"LANTUS SOLOSTAR 100 IU 3 ML 5 KALEM", 1}};
  EXPECT_EQ(wa_kalem_blogu(k, " ilacınız", false),
            "• 2 adet  PAROL 500 MG 20 TABLET\n• 1 adet  LANTUS SOLOSTAR 100 IU…");
  EXPECT_EQ(wa_kalem_blogu(k, " ilacınız", true), "*2 kalem, 3 kutu ilacınız*");
  EXPECT_EQ(wa_kalem_blogu({}, "", false), "");
}

TEST(TeslimMesaji, BlokluVeBloksuz) {
  EXPECT_EQ(teslim_mesaji("Ayşe Yılmaz", "• 2 adet  PAROL", "ŞİFA ECZANESİ"),
            "Merhaba Ayşe Yılmaz,\n\nİlaçlarınız Teslim edilmiştir ✅\n• 2 adet  PAROL\n\nSağlıklı günler dileriz. ☀️\n\n"
            "💚 *ŞİFA ECZANESİ*");
  EXPECT_EQ(teslim_mesaji("Ali", "", "ŞİFA ECZANESİ"),
            "Merhaba Ali,\n\nİlaçlarınız Teslim edilmiştir ✅\n\nSağlıklı günler dileriz. ☀️\n\n💚 *ŞİFA ECZANESİ*");
}

class WhatsappDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::yollar_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", k.yol() / "veri");
    core::gunluk_yolu_ayarla(k.yol() / "veri" / "morvadelin.log");
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
  }
  test::GeciciKlasor k;
};

TEST_F(WhatsappDbTest, TelefonYalnizcaKimlikNumarasiyla) {
  {
    data::Baglanti con = data::db_baglan();
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz','11111111110','')");
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Y.','11111111110','05321112233')");
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Veli Kaya','22222222220','05550000000')");
    con.commit();
  }
  EXPECT_EQ(aski_telefon_ara(" 11111111110 ", "Başka Ad"), "05321112233");
  EXPECT_EQ(aski_telefon_ara("", "Veli Kaya"), "");  // ad aranmaz
  EXPECT_EQ(aski_telefon_ara("33333333330", "Veli Kaya"), "");
  {
    data::Baglanti con = data::db_baglan();
    con.calistir("DROP TABLE hastalar");
    con.commit();
  }
  EXPECT_EQ(aski_telefon_ara("11111111110"), "");  // okuma hatası boş
}

// Sahte xdg-open her çağrıda argüman sayısını ve argümanları bir satıra yazar: bağlantı tek argüman,
// "&" kabuğa gitmez. WhatsApp uygulaması olmayan bilgisayarda (whatsapp: açılamaz) web adresi denenir.
TEST_F(WhatsappDbTest, BaglantiXdgOpenaTekArgumanGiderAcilamazsaWebAdresi) {
  const fs::path kayit = k.yol() / "acilan";
  const fs::path betik = k.yol() / "xdg-open";
  test::OrtamDegiskeni yol("PATH", (k.yol().string() + ":/usr/bin:/bin").c_str());
  const std::string kodlu = "Ali%20%26%20Veli%3B%20%24%28id%29%20%60id%60";
  struct Ornek {
    const char* ad;
    int whatsapp_kodu;  // xdg-open'ın whatsapp: bağlantısındaki çıkış kodu
    std::string beklenen;
  } ornekler[] = {
      {"uygulama var", 0, "1 whatsapp://send?phone=905321112233&text=" + kodlu + "\n"},
      {"uygulama yok", 4,
       "1 whatsapp://send?phone=905321112233&text=" + kodlu + "\n1 https://wa.me/905321112233?text=" + kodlu + "\n"},
  };
  for (const auto& o : ornekler) {
    fs::remove(kayit);
    {
      std::ofstream f(betik);
      f << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> \"" << kayit.string() << "\"\n"
        << "case \"$1\" in whatsapp:*) exit " << o.whatsapp_kodu << ";; esac\nexit 0\n";
    }
    fs::permissions(betik, fs::perms::owner_all);
    aski_wa_ac("0532 111 22 33", "Ali & Veli; $(id) `id`");
    const auto satir_sayisi = static_cast<long>(std::count(o.beklenen.begin(), o.beklenen.end(), '\n'));
    std::string okunan;
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < son) {
      std::ifstream f(kayit);
      std::stringstream s;
      s << f.rdbuf();
      okunan = s.str();
      if (std::count(okunan.begin(), okunan.end(), '\n') >= satir_sayisi) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(okunan, o.beklenen) << o.ad;
  }
}

}  // namespace
}  // namespace morvadelin::messages
