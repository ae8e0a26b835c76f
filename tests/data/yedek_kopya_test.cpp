// Çevrim içi yedek kopyası: geçici adla yazılır, tamamlanınca yerine konur; hata hedefi bozmaz.
#include <gtest/gtest.h>

#include <fstream>

#include "core/hatalar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/veri_yardim.h"
#include "data/yedek_kopya.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

class YedekKopyaTest : public VeriTest {
 protected:
  void SetUp() override {
    VeriTest::SetUp();
    db_hazirla();
    betik_uygula(db(), "INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep Çelik'), ('Ömer Şahin')");
  }
  static bool yaziliyor_kaldi_mi(const fs::path& klasor) {
    for (const auto& g : fs::directory_iterator(klasor)) {
      if (g.path().string().find(".yaziliyor") != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(YedekKopyaTest, KaynakYoksaBulunamadiVeHicbirSeyOlusmaz) {
  const fs::path yok = klasor->yol() / "yok.db";
  const fs::path hedef = klasor->yol() / "yeni" / "k.db";
  try {
    db_yedek_al(hedef, yok);
    FAIL();
  } catch (const core::DosyaBulunamadi& e) {
    EXPECT_EQ(std::string(e.what()), "Veritabanı bulunamadı: " + yok.string());
  }
  EXPECT_FALSE(fs::exists(hedef.parent_path()));
}

TEST_F(YedekKopyaTest, TamVeParcaliKopyaTutarli) {
  for (bool parcali : {false, true}) {
    const fs::path hedef = klasor->yol() / "a" / "b" / (parcali ? "p.db" : "t.db");
    EXPECT_EQ(db_yedek_al(hedef, {}, parcali), hedef);
    EXPECT_EQ(deger("PRAGMA integrity_check", hedef).metin(), "ok");
    EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 2);
    EXPECT_EQ(deger("PRAGMA user_version", hedef).tam(), 7);
    EXPECT_FALSE(yaziliyor_kaldi_mi(hedef.parent_path()));
  }
}

TEST_F(YedekKopyaTest, VarOlanHedefYalnizcaTamKopyaylaDegisir) {
  const fs::path hedef = klasor->yol() / "yedek.db";
  db_yedek_al(hedef);
  betik_uygula(db(), "INSERT INTO hastalar(ad_soyad) VALUES ('Can Demir')");
  db_yedek_al(hedef);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 3);

  // Veritabanı olmayan kaynak: kopya başarısız, eski hedef olduğu gibi, geçici dosya yok.
  const fs::path bozuk = klasor->yol() / "bozuk.db";
  std::ofstream(bozuk) << std::string(8192, 'x');
  EXPECT_THROW(db_yedek_al(hedef, bozuk), VeritabaniHatasi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 3);
  EXPECT_FALSE(yaziliyor_kaldi_mi(klasor->yol()));
}

}  // namespace
}  // namespace morvadelin::data::test
