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

// Uzun geçmiş aynı eczanenin geçmişidir: geçmişle biriken tablolar büyür; katalog, görevler, raf ve
// son yılın işi büyümez (yoksa 1m ölçümü geçmişi değil daha kalabalık bir eczaneyi ölçer).
TEST_F(VeriItTest, UzunGecmisYalnizGecmisiBuyutur) {
  if (!VERI_URET) GTEST_SKIP() << "Örnek veri üreticisi derlenmedi: ölçümler kapalı (MORVADELIN_BENCH=OFF)";
  struct Olcum {
    std::int64_t poset, hasta, siparis, not_, urun, gorev, askida, son_yil, en_eski_yil, son_yil_ilk_hasta;
  };
  auto uret = [&](const std::vector<std::string>& ek, const std::string& ad) {
    const fs::path cikti = klasor->yol() / ad;
    std::vector<std::string> komut = {VERI_URET, cikti.string(), "--olcek", "0.02"};
    komut.insert(komut.end(), ek.begin(), ek.end());
    EXPECT_TRUE(platform::program_ciktisi(komut, std::chrono::seconds(300))) << "üretici başarısız: " << ad;
    auto say = [&](Sql sql) { return deger(sql, cikti).tam(); };
    return Olcum{
        say("SELECT COUNT(*) FROM askiler"),
        say("SELECT COUNT(*) FROM hastalar"),
        say("SELECT COUNT(*) FROM siparisler"),
        say("SELECT COUNT(*) FROM notlar"),
        say("SELECT COUNT(*) FROM urun_katalogu"),
        say("SELECT COUNT(*) FROM gorevler"),
        say("SELECT COUNT(*) FROM askiler WHERE durum='askida'"),
        say("SELECT COUNT(*) FROM askiler WHERE koyma_zamani >= strftime('%Y-%m-%d', 'now', '-365 days')"),
        say("SELECT CAST(strftime('%Y', 'now') AS INTEGER) - CAST(substr(MIN(koyma_zamani), 1, 4) AS INTEGER)"
            " FROM askiler"),
        say("SELECT MIN(h.id) FROM askiler a JOIN hastalar h ON h.tc_tam = a.tc_tam"
            " WHERE a.koyma_zamani >= strftime('%Y-%m-%d', 'now', '-365 days')"),
    };
  };
  const Olcum bir = uret({}, "bes_yil.db");
  const Olcum on = uret({"--gecmis", "10"}, "elli_yil.db");
  ASSERT_GT(bir.poset, 1500);

  // Geçmişle biriken: on katı (poşetlerde aynı reçete numarası atlanır).
  EXPECT_EQ(on.hasta, 10 * bir.hasta);
  EXPECT_EQ(on.siparis, 10 * bir.siparis);
  EXPECT_EQ(on.not_, 10 * bir.not_);
  EXPECT_GE(on.poset, 9 * bir.poset);
  EXPECT_LE(on.poset, 10 * bir.poset);
  EXPECT_GE(bir.en_eski_yil, 4);
  EXPECT_LE(bir.en_eski_yil, 5);
  EXPECT_GE(on.en_eski_yil, 49);
  EXPECT_LE(on.en_eski_yil, 50);

  // Eczanenin bugünkü hâli: aynı.
  EXPECT_EQ(on.urun, bir.urun);
  EXPECT_EQ(on.gorev, bir.gorev);
  EXPECT_GT(bir.askida, 5);
  EXPECT_LE(on.askida, 2 * bir.askida) << "raf geçmişle büyüdü";
  EXPECT_GE(2 * on.askida, bir.askida);
  EXPECT_LE(4 * on.son_yil, 5 * bir.son_yil) << "son yılın işi geçmişle büyüdü";
  EXPECT_GE(5 * on.son_yil, 4 * bir.son_yil);

  // Bu yılın hastaları eczanenin son hastalarındandır; elli yıl öncekiler bugün gelmez.
  EXPECT_LT(bir.son_yil_ilk_hasta, bir.hasta / 10);
  EXPECT_GT(on.son_yil_ilk_hasta, on.hasta * 8 / 10);
}

}  // namespace
}  // namespace morvadelin::data::test
