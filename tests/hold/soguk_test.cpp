// Soğuk zincir işaretleri, önbelleklerle uyumu ve buzdolabı yeri.
#include <gtest/gtest.h>

#include "core/gunluk.h"
#include "hold/hold_yardim.h"
#include "hold/kaydetme.h"
#include "hold/soguk.h"

namespace morvadelin::hold::test {
namespace {

class SogukTest : public HoldTest {
 protected:
  std::string satir(const char* barkod) {
    return deger("SELECT urun_adi || '|' || COALESCE(soguk_zincir, 'NULL') FROM urun_katalogu WHERE barkod=?", {barkod})
        .metin();
  }
  data::KatalogOnbellek o;
};

TEST_F(SogukTest, IsaretKatalogaVeOnbellegeYazilir) {
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi) VALUES ('869111', 'Elle Düzeltilmiş Ad')");
  o.ekle("869111", "Elle Düzeltilmiş Ad");
  struct Ornek {
    const char* barkod;
    bool deger;
    const char* ad;
    std::string satir;       // tablodaki "ad|bayrak"
    std::string onbellek_ad;  // _katalog'daki ad
  } ornekler[] = {
      {"869222", true, "", "869222|1", "869222"},                        // yeni, adsız: adı barkodu
      {"869333", true, "İnsülin Kalem", "İnsülin Kalem|1", "İnsülin Kalem"},
      {"869111", true, "Başka Ad", "Elle Düzeltilmiş Ad|1", "Elle Düzeltilmiş Ad"},  // ad korunur
      {"869111", false, "", "Elle Düzeltilmiş Ad|0", "Elle Düzeltilmiş Ad"},
      {"869444", false, "Parol", "Parol|0", "Parol"},  // soğuk kümede yokken kaldırmak hata değil
  };
  for (const auto& x : ornekler) {
    EXPECT_TRUE(soguk_isaretle(o, x.barkod, x.deger, x.ad)) << x.barkod;
    EXPECT_EQ(satir(x.barkod), x.satir) << x.barkod;
    EXPECT_EQ(o.katalog()->bul(x.barkod), x.onbellek_ad) << x.barkod;
    EXPECT_EQ(o.soguk()->count(x.barkod), x.deger ? 1u : 0u) << x.barkod;
  }
  EXPECT_EQ(soguk_barkodlar(), (std::set<std::string>{"869222", "869333"}));
  const auto once = o.katalog()->size();
  soguk_isaretle(o, "", true, "Boş");
  EXPECT_EQ(o.katalog()->size(), once);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM urun_katalogu WHERE barkod=''").tam(), 0);
}

TEST_F(SogukTest, YazmaHatasindaOnbellekDegismez) {
  yazma_hatasi("CREATE TRIGGER soguk_yok BEFORE UPDATE ON urun_katalogu BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  // Yazılamayan işaret öğrenilmiş sayılmaz: sonuç false, neden günlükte.
  EXPECT_FALSE(soguk_isaretle(o, "869555", true, "Aşı"));
  bool gunlukte = false;
  for (const auto& s : core::gunluk_son_satirlar()) gunlukte = gunlukte || s.find("869555") != std::string::npos;
  EXPECT_TRUE(gunlukte);
  EXPECT_TRUE(o.katalog()->empty());
  EXPECT_TRUE(o.soguk()->empty());
  EXPECT_EQ(deger("SELECT COUNT(*) FROM urun_katalogu").tam(), 0);  // ekleme de geri alındı
}

TEST_F(SogukTest, BuzdolabiYeriBulunurYoksaKurulur) {
  struct Ornek {
    const char* ad;
    std::vector<const char*> ozeller;
    std::string beklenen;
    bool kurulur;
  } ornekler[] = {
      {"başlangıç yerleri", {"Eczacı Masası", "Buzdolabı", "Raf"}, "Buzdolabı", false},
      {"büyük harfle", {"Raf", "BUZDOLABI"}, "BUZDOLABI", false},
      {"noktasız i ile", {"buzdolabi alt"}, "buzdolabi alt", false},
      {"ilk eşleşen", {"Buzdolabı Üst", "Buzdolabı Alt"}, "Buzdolabı Üst", false},
      {"yok", {"Raf", "Soğuk Oda"}, "Buzdolabı", true},
  };
  for (const auto& x : ornekler) {
    calistir("DELETE FROM aski_yerleri WHERE tur='ozel'");
    for (const char* e : x.ozeller) calistir("INSERT INTO aski_yerleri(etiket, tur, sira) VALUES (?,'ozel',1000)", {e});
    EXPECT_EQ(buzdolabi_yeri(), x.beklenen) << x.ad;
    EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_yerleri WHERE tur='ozel'").tam(),
              static_cast<std::int64_t>(x.ozeller.size()) + (x.kurulur ? 1 : 0))
        << x.ad;
  }
  // Kurulan yer özel yerlerin sonunda.
  EXPECT_EQ(deger("SELECT etiket || tur || sira FROM aski_yerleri ORDER BY sira DESC, id DESC LIMIT 1").metin(),
            "Buzdolabıozel1000");
}

// Soğuk kalemli poşetin kaydı: soğuk parça buzdolabına, buzdolabı doluluğa bakmaz.
TEST_F(SogukTest, SogukParcaBuzdolabinaKapasitesizYazilir) {
  calistir("DELETE FROM aski_yerleri WHERE etiket='Buzdolabı'");
  auto kaydet = [](const char* hasta) {
    FormDegerleri f;
    f.hasta = hasta;
    f.kalemler = {{"B1", "LANTUS SOLOSTAR", 1, 1, true}};
    return aski_yaz(f, "Elif", "2026-03-04 11:00");
  };
  EXPECT_EQ(kaydet("S1").soguk_yer, "Buzdolabı");
  EXPECT_EQ(kaydet("S2").soguk_yer, "Buzdolabı");  // dolu buzdolabı yine alır
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE aski_yeri_soguk='Buzdolabı'").tam(), 2);
  EXPECT_EQ(deger("SELECT tur FROM aski_yerleri WHERE etiket='Buzdolabı'").metin(), "ozel");
  // Yazılamayan soğuk yer kaydı da geri aldırır: yarım poşet kalmaz.
  yazma_hatasi("CREATE TRIGGER s_yok BEFORE UPDATE OF aski_yeri_soguk ON askiler BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  EXPECT_THROW(kaydet("S3"), data::VeritabaniHatasi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), 2);
}

}  // namespace
}  // namespace morvadelin::hold::test
