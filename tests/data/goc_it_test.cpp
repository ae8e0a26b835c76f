// Açılıştaki güncelleme rastgele anlarda öldürülür: her öldürmeden sonra canlı dosya tam ve sağlamdır,
// göç işlenmişse güncellemenin başındaki kopya durur; güncelleme bitince yalnız o kopya kalır.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "core/gecici_dosya.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/veri_yardim.h"
#include "destek/oldurme.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

class GocItTest : public VeriTest {
 protected:
  static std::string dosya_oku(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  static constexpr int EKLENEN = 20000;
  static constexpr int POSET = EKLENEN + 2;  // ESKI_SEMA'nın iki poşetiyle

  // Göç 1'den önceki bir programın büyük veritabanı: göç 7'nin çevireceği tarihler her satırda.
  void eski_veritabani_kur() {
    fs::remove_all(yedek_klasoru());
    fs::remove(db());
    betik_uygula(db(), ESKI_SEMA);
    betik_uygula(db(),
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(EKLENEN) +
                     ") INSERT INTO askiler(recete_no, hasta_adi, koyma_zamani) SELECT 'R' || i, 'Hasta ' || i, "
                     "printf('%02d/05/2026 10:%02d', i % 28 + 1, i % 60) FROM n;"
                     "INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) SELECT id, 'İlaç ' || id, 1 FROM askiler;");
  }

  struct Kopya {
    fs::path yol;
    int surum;
    std::int64_t poset;
    bool saglam;
  };
  std::vector<Kopya> kopyalar() {
    std::vector<Kopya> r;
    std::error_code ec;
    for (const auto& g : fs::directory_iterator(yedek_klasoru(), ec)) {
      if (!g.path().filename().string().ends_with("_goc_oncesi.db")) continue;
      r.push_back({g.path(), static_cast<int>(deger("PRAGMA user_version", g.path()).tam()),
                   deger("SELECT COUNT(*) FROM askiler", g.path()).tam(),
                   deger("PRAGMA integrity_check", g.path()).metin() == "ok"});
    }
    return r;
  }
  int artik_sayisi(std::string_view ek) {
    int n = 0;
    std::error_code ec;
    for (const auto& g : fs::directory_iterator(yedek_klasoru(), ec)) n += g.path().string().ends_with(ek);
    return n;
  }
};

TEST_F(GocItTest, OldurulenGuncellemeTekKopyaBirakirHicbirSeyKaybolmaz) {
  auto hazirla = [] { (void)db_hazirla(); };
  eski_veritabani_kur();
  const std::string eski = dosya_oku(db());
  auto eskiye_don = [&] {
    fs::remove_all(yedek_klasoru());
    fs::remove(db().string() + "-journal");  // öldürülen işlemin günlüğü yeni dosyaya uygulanmasın
    std::ofstream(db(), std::ios::binary | std::ios::trunc) << eski;
  };
  auto sure = morvadelin::test::bastan_sona_sure(hazirla);
  ASSERT_GT(sure.count(), 0);
  std::mt19937 rastgele(6969);
  int oldurme = 0, bitmeden = 0, goc_arasinda = 0, kayip = 0, yarim = 0, bos = 0, kopyasiz = 0, en_cok_kopya = 0;
  // Her turda eski dosya dört kez (ya da güncelleme bitene dek) öldürülerek güncellenir, sonra bir kez
  // sonuna dek; toplam 20 öldürme.
  for (int tur = 0; oldurme < 20; ++tur) {
    SCOPED_TRACE(tur);
    eskiye_don();
    for (int i = 0; i < 4 && oldurme < 20; ++i) {
      ++oldurme;
      const bool yarida = morvadelin::test::rastgele_anda_oldur(hazirla, sure, rastgele);
      // Açılış gibi: ölmüş süreçlerin yarım dosyaları silinir.
      (void)core::eski_gecicileri_sil(yedek_klasoru());
      const auto n = deger("SELECT COUNT(*) FROM askiler").tam();
      if (n == 0) ++bos;
      if (n != POSET) ++kayip;
      if (deger("PRAGMA integrity_check").metin() != "ok") ++yarim;
      const auto k = kopyalar();
      en_cok_kopya = std::max(en_cok_kopya, static_cast<int>(k.size()));
      // Göç işlenmişse güncellemenin başındaki veri sağlam bir kopyada durmalı.
      const auto surum = deger("PRAGMA user_version").tam();
      if (surum > 0 &&
          std::none_of(k.begin(), k.end(), [](const Kopya& c) { return c.surum == 0 && c.poset == POSET && c.saglam; }))
        ++kopyasiz;
      if (!yarida) break;
      ++bitmeden;
      if (surum > 0 && surum < SEMA_SURUM) ++goc_arasinda;
    }
    const auto r = db_hazirla();
    (void)core::eski_gecicileri_sil(yedek_klasoru());
    EXPECT_EQ(r.surum, SEMA_SURUM);
    EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), POSET);
    const auto k = kopyalar();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].surum, 0);
    EXPECT_EQ(k[0].poset, POSET);
    EXPECT_TRUE(k[0].saglam);
    EXPECT_EQ(artik_sayisi(".suruyor"), 0);
    EXPECT_EQ(artik_sayisi(core::GECICI_EKI), 0);
  }
  std::printf("göç: %d öldürme (%d güncellemenin ortasında, %d göçler arasında); %d kayıp, %d yarım, %d boş, "
              "%d kopyasız; en çok %d kopya\n",
              oldurme, bitmeden, goc_arasinda, kayip, yarim, bos, kopyasiz, en_cok_kopya);
  EXPECT_EQ(kayip, 0);
  EXPECT_EQ(yarim, 0);
  EXPECT_EQ(bos, 0);
  EXPECT_EQ(kopyasiz, 0);
  EXPECT_LE(en_cok_kopya, 2);  // yeni kopya bitip eskisi silinene dek ikisi birden durabilir
  EXPECT_GT(bitmeden, 0);
}

}  // namespace
}  // namespace morvadelin::data::test
