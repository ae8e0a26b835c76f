// Gerçek süreçler ve dosyalarla: aynı veritabanına aynı anda yazan iki süreç, örnek veri üreticisi
// ve büyük veritabanında sorguların dizin kullanması.
#include <gtest/gtest.h>

#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/veri_yardim.h"
#include "destek/surecler.h"
#include "platform/sistem.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

class VeriItTest : public VeriTest {};

// Her süreç oku-sonra-yaz işlemini BEGIN IMMEDIATE içinde yapar: sayaç artışları kaybolmamalı.
TEST_F(VeriItTest, IkiSurecAyniAndaYazarHicbirSeyKaybolmaz) {
  db_hazirla();
  betik_uygula(db(), "INSERT INTO ayarlar(anahtar, deger) VALUES ('sayac', '0')");
  constexpr int ADET = 150;
  morvadelin::test::birlikte_calistir(2, [&](int surec) {
    for (int i = 0; i < ADET; ++i) {
      Baglanti con = db_baglan();
      con.calistir("BEGIN IMMEDIATE");
      const auto n = con.tek("SELECT deger FROM ayarlar WHERE anahtar='sayac'")->operator[](0).tam();
      con.calistir("UPDATE ayarlar SET deger=? WHERE anahtar='sayac'", {std::to_string(n + 1)});
      con.calistir("INSERT INTO hastalar(ad_soyad) VALUES (?)", {"süreç " + std::to_string(surec)});
      con.commit();
    }
  });
  EXPECT_EQ(deger("SELECT deger FROM ayarlar WHERE anahtar='sayac'").tam(), 2 * ADET);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar").tam(), 2 * ADET);
  EXPECT_EQ(deger("SELECT COUNT(DISTINCT ad_soyad) FROM hastalar").tam(), 2);
}

std::vector<std::string> plan(Baglanti& con, Sql sorgu) {
  std::vector<std::string> r;
  for (const auto& s : con.calistir(Sql("EXPLAIN QUERY PLAN ") + sorgu)) r.push_back(s[3].metin());
  return r;
}

constexpr Sql SORGULAR[] = {
    "SELECT COUNT(*) FROM askiler WHERE durum='askida'",
    "SELECT id, hasta_adi FROM askiler WHERE koyma_zamani >= '2024-01-01' AND koyma_zamani < '2024-02-01'",
    "SELECT id FROM askiler WHERE durum='teslim' AND teslim_zamani >= '2025-01-01' ORDER BY teslim_zamani DESC",
    "SELECT id FROM askiler WHERE tc_tam='12345678901' AND durum='askida'",
    "SELECT id FROM hastalar WHERE tc_tam='12345678901'",
    "SELECT COUNT(*) FROM siparisler WHERE durum='Hazırlanıyor'",
    "SELECT gorev_id FROM gorev_tamamlanan WHERE zaman >= '2025-01-01'",
    "SELECT gorev_id FROM gorev_tamamlanan WHERE tarih='2025-01-01'",
    "SELECT id, recete_no, hasta_adi, aski_yeri, aski_yeri_soguk, tc_tam FROM askiler WHERE durum = 'askida' "
    "ORDER BY id DESC",
};

// Üretici ölçümlerle birlikte derlenir (bench/).
#ifdef MORVADELIN_VERI_URET
constexpr const char* VERI_URET = MORVADELIN_VERI_URET;
#else
constexpr const char* VERI_URET = nullptr;
#endif

TEST_F(VeriItTest, UretilenVeritabaniHazirlanirVeDizinleriKullanir) {
  if (!VERI_URET) GTEST_SKIP() << "Örnek veri üreticisi derlenmedi: ölçümler kapalı (MORVADELIN_BENCH=OFF)";
  const fs::path uretici = VERI_URET;
  ASSERT_TRUE(fs::exists(uretici)) << uretici;
  std::vector<std::vector<std::string>> planlar[2];
  const char* olcekler[] = {"0.002", "0.02"};
  for (int i = 0; i < 2; ++i) {
    const fs::path cikti = klasor->yol() / ("uretilen" + std::to_string(i) + ".db");
    const auto sonuc = platform::program_ciktisi({uretici.string(), cikti.string(), "--olcek", olcekler[i]},
                                                 std::chrono::seconds(120));
    ASSERT_TRUE(sonuc) << "üretici başarısız";
    ASSERT_TRUE(fs::exists(cikti));
    EXPECT_EQ(deger("PRAGMA integrity_check", cikti).metin(), "ok");
    EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='sqlite_stat1'", cikti).tam(), 0);  // ANALYZE yok

    // Üretilen dosya paylaşılan veritabanı olarak açılır: sürüm 7, yapılacak göç yok.
    fs::copy_file(cikti, db(), fs::copy_options::overwrite_existing);
    const auto rapor = db_hazirla();
    EXPECT_EQ(rapor.surum, 7);
    EXPECT_TRUE(rapor.uygulanan.empty());
    EXPECT_GT(deger("SELECT COUNT(*) FROM askiler").tam(), 0);

    Baglanti con = db_baglan();
    for (Sql s : SORGULAR) planlar[i].push_back(plan(con, s));
  }
  const char* beklenen[] = {"idx_aski_durum_teslim", "idx_aski_koyma", "idx_aski_durum_teslim", "idx_aski_tc_durum",
                            "idx_hasta_tc", "idx_sip_durum", "idx_gorev_tam_zaman", "COVERING INDEX idx_gorev_tam_tarih",
                            "COVERING INDEX idx_aski_askida"};
  for (std::size_t k = 0; k < std::size(SORGULAR); ++k) {
    ASSERT_FALSE(planlar[0][k].empty());
    EXPECT_NE(planlar[0][k][0].find(beklenen[k]), std::string::npos) << SORGULAR[k].metin() << ": " << planlar[0][k][0];
    EXPECT_EQ(planlar[0][k].front().find("SCAN"), std::string::npos) << planlar[0][k][0];
    // ANALYZE olmadan plan veri büyüklüğüne bağlı değil.
    EXPECT_EQ(planlar[0][k], planlar[1][k]) << SORGULAR[k].metin();
  }
}

}  // namespace
}  // namespace morvadelin::data::test
