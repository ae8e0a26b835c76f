// Kapanış yedeği gerçek programla: veritabanının durduğu bilgisayarda girişten sonraki ilk on dakika
// içinde kapanış (SIGTERM) duyuruyu gösterir, her hedefe bir "_oto.db" yazar ve 0 ile çıkar;
// bekleme sırasında ikinci kapanış hemen çıkarır; bugünün kopyası varsa kapanış beklemez.
// Veritabanını testin kendisi kilitli tutar: kopya o bırakana dek bekler, duyuru gözlenebilir.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backup/durum.h"
#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/ekran.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"
#include "eczane_yardim.h"
#include "users/kullanici.h"
#include "users/yasal.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string bugun() { return core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d"); }

// Hazır eczanenin ikinci yedek hedefi ayarlı; durum_kaydı doluysa otomatik yedeğin son durumu o.
void yedekli_eczane(const fs::path& program, const fs::path& ikinci, const std::string& durum_kaydi) {
  hazir_eczane(program, {{"yedek_klasor_2", ikinci.string()}});
  if (!durum_kaydi.empty()) std::ofstream(program / backup::OTO_YEDEK_DURUM) << durum_kaydi;
}

std::vector<std::string> bitenler(const fs::path& klasor, std::string_view son) {
  std::vector<std::string> v;
  std::error_code ec;
  for (const auto& g : fs::directory_iterator(klasor, ec))
    if (g.path().filename().string().ends_with(son)) v.push_back(g.path().filename().string());
  return v;
}

// Başka bir terminal gibi yazma kilidini tutar: okuyan hiçbir kopya ilerleyemez.
struct YazmaKilidi {
  explicit YazmaKilidi(const fs::path& db) : con(data::Baglanti::ac(db)) {
    con.elle_kip(true);
    con.calistir("BEGIN EXCLUSIVE");
  }
  void birak() { con.calistir("ROLLBACK"); }
  data::Baglanti con;
};

bool bitti_mi(CalisanProgram& p, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (p.calisiyor_mu() && std::chrono::steady_clock::now() < son) std::this_thread::sleep_for(50ms);
  return !p.calisiyor_mu();
}

class KapanisYedegi : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı"; }
  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
  GeciciKlasor bulut;
  fs::path ikinci() const { return bulut.yol() / "yedek"; }
};

TEST_F(KapanisYedegi, IlkOnDakikadaKapanisDuyuruylaHerHedefeYazar) {
  // Öldürülmüş eski bir kapanışın ikinci hedefte kalan yarım kopyası: açılış onu siler.
  fs::create_directories(ikinci());
  const fs::path yarim = ikinci() / "morvadelin_2025-03-13_1800_oto.db.KASA-77-0.yaziliyor";
  std::ofstream(yarim) << "yarım";
  fs::last_write_time(yarim, fs::file_time_type::clock::now() - 2h);

  CalisanProgram p({}, [&](const fs::path& program) { yedekli_eczane(program, ikinci(), ""); });
  const fs::path program = p.klasor() / "program";
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 30s)) << p.cikti();
  EXPECT_FALSE(fs::exists(yarim));
  ASSERT_TRUE(giris_yap(p)) << p.cikti();

  YazmaKilidi kilit(program / "morvadelin.db");
  ::kill(p.pid(), SIGTERM);
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin .+ yedek$", 20s)) << p.cikti();
  p.ekran_goruntusu("kapanis_yedegi_duyuru");
  EXPECT_TRUE(p.calisiyor_mu()) << "kopya bitmeden çıkılmamalı";
  kilit.birak();

  ASSERT_TRUE(bitti_mi(p, 60s)) << p.cikti();
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
  const auto yerel = bitenler(program / "yedek", "_oto.db");
  ASSERT_EQ(yerel.size(), 1u);
  EXPECT_EQ(bitenler(ikinci(), "_oto.db"), yerel);
  EXPECT_TRUE(bitenler(ikinci(), ".yaziliyor").empty());
  std::ifstream f(program / backup::OTO_YEDEK_DURUM);
  std::string kayit((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(kayit.find("\"son_tam\": \"" + bugun() + "\""), std::string::npos) << kayit;
}

TEST_F(KapanisYedegi, BeklerkenIkinciKapanisHemenCikar) {
  CalisanProgram p({}, [&](const fs::path& program) { yedekli_eczane(program, ikinci(), ""); });
  const fs::path program = p.klasor() / "program";
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 30s)) << p.cikti();
  ASSERT_TRUE(giris_yap(p)) << p.cikti();

  YazmaKilidi kilit(program / "morvadelin.db");
  ::kill(p.pid(), SIGTERM);
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin .+ yedek$", 20s)) << p.cikti();
  ::kill(p.pid(), SIGTERM);
  // Kilit hâlâ tutuluyor: kopya bitemez, çıkış ancak ikinci kapanıştan gelir.
  ASSERT_TRUE(bitti_mi(p, 20s)) << p.cikti();
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
  EXPECT_TRUE(bitenler(program / "yedek", "_oto.db").empty());
  kilit.birak();
}

TEST_F(KapanisYedegi, BugununKopyasiVarsaHemenCikar) {
  const std::string kayit = R"({"ilk": ")" + bugun() + R"(", "son_gun": ")" + bugun() +
                            R"(", "son_saat": "09:30", "son_tam": ")" + bugun() + R"(", "hata": ""})";
  CalisanProgram p({}, [&](const fs::path& program) { yedekli_eczane(program, ikinci(), kayit); });
  const fs::path program = p.klasor() / "program";
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 30s)) << p.cikti();
  ASSERT_TRUE(giris_yap(p)) << p.cikti();

  // Kilitli veritabanı: kapanış kopya almaya kalksaydı burada beklerdi.
  YazmaKilidi kilit(program / "morvadelin.db");
  ::kill(p.pid(), SIGTERM);
  ASSERT_TRUE(bitti_mi(p, 20s)) << p.cikti();
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
  EXPECT_FALSE(fs::exists(program / "yedek"));
  EXPECT_FALSE(fs::exists(ikinci()));
  kilit.birak();
}

}  // namespace
}  // namespace morvadelin::test
