// Özel yerler ve korunan buzdolabı yeri: ekleme kuralları, silme kuralları, yazma hatası.
#include <gtest/gtest.h>

#include "hold/hold_yardim.h"
#include "hold/ozel_yer.h"
#include "hold/yer.h"

namespace morvadelin::hold::test {
namespace {

class OzelYerTest : public HoldTest {};

const std::string BUZDOLABI_IKINCI =
    "Buzdolabı yeri zaten tanımlı; ikincisi eklenemez.\n\nSoğuk zincir poşetleri tek bir buzdolabı yerine gidiyor. "
    "Ayrı bir soğuk alanınız varsa ona farklı bir ad verin (örn. 'Soğuk Oda').";

TEST_F(OzelYerTest, EklemeKurallari) {
  struct Ornek {
    const char* ad;
    bool tamam;
    std::optional<Kutu> kutu;
    const char* eklenen = nullptr;  // tamamsa tabloya yazılan etiket
  } ornekler[] = {
      {"  Kasa   Arkası  ", true, std::nullopt, "Kasa Arkası"},
      {"1. Kutu Yanı", true, std::nullopt, "1. Kutu Yanı"},
      {"Raf 2", true, std::nullopt, "Raf 2"},
      {"Soğuk Oda", true, std::nullopt, "Soğuk Oda"},
      {"", false, std::nullopt},
      {"   ", false, std::nullopt},
      {"41", false, Kutu{Kutu::Tur::Uyari, "Olmaz", "Özel yer adı sayı olamaz; sayılar dişler için ayrılmıştır."}},
      {"007", false, Kutu{Kutu::Tur::Uyari, "Olmaz", "Özel yer adı sayı olamaz; sayılar dişler için ayrılmıştır."}},
      {" RAF ", false, Kutu{Kutu::Tur::Uyari, "Zaten var", "'RAF' zaten tanımlı."}},
      {"çekmece", false, Kutu{Kutu::Tur::Uyari, "Zaten var", "'çekmece' zaten tanımlı."}},
      {"ECZACI  MASASI", false, Kutu{Kutu::Tur::Uyari, "Zaten var", "'ECZACI MASASI' zaten tanımlı."}},
      {"Buzdolabi", false, Kutu{Kutu::Tur::Uyari, "Zaten var", "'Buzdolabi' zaten tanımlı."}},
      {"Buzdolabı 2", false, Kutu{Kutu::Tur::Uyari, "Zaten var", BUZDOLABI_IKINCI}},
  };
  for (const auto& o : ornekler) {
    const auto r = ozel_yer_ekle(o.ad);
    EXPECT_EQ(r.tamam, o.tamam) << o.ad;
    EXPECT_EQ(r.kutu, o.kutu) << o.ad;
    if (o.eklenen) {
      EXPECT_EQ(deger("SELECT tur || sira FROM aski_yerleri WHERE etiket=?", {o.eklenen}).metin(), "ozel1000") << o.ad;
    }
  }
  // Yeni özel yer seçicilerde öncekilerin ardından gelir.
  const auto liste = secilebilir_yerler();
  ASSERT_GE(liste.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(liste.end() - 4, liste.end())),
            (std::vector<std::string>{"Kasa Arkası", "1. Kutu Yanı", "Raf 2", "Soğuk Oda"}));
}

TEST_F(OzelYerTest, BuzdolabiYokkenBuzdolabiEklenir) {
  calistir("DELETE FROM aski_yerleri WHERE etiket='Buzdolabı'");
  EXPECT_TRUE(ozel_yer_ekle("Buzdolabı Üst").tamam);
  EXPECT_EQ(ozel_yer_ekle("BUZDOLABI").kutu->metin, BUZDOLABI_IKINCI);
}

TEST_F(OzelYerTest, SilmeKurallari) {
  poset({"A1", "Raf", std::nullopt});
  poset({"A2", "3", "Çekmece"});
  poset({"T1", "Banko Altı", std::nullopt, "teslim"});
  struct Ornek {
    const char* ad;
    bool tamam;
    std::optional<std::string> baslik;
  } ornekler[] = {
      {"", false, std::nullopt},
      {"Buzdolabı", false, "Silinemez"},
      {"BUZDOLABI", false, "Silinemez"},
      {"Raf", false, "Dolu"},
      {"Çekmece", false, "Dolu"},          // askıdaki poşetin soğuk parçası
      {"Banko Altı", true, std::nullopt},  // yalnızca teslim edilmiş poşette
      {"Hiç Olmayan", true, std::nullopt},
  };
  for (const auto& o : ornekler) {
    const auto r = ozel_yer_sil(o.ad);
    EXPECT_EQ(r.tamam, o.tamam) << o.ad;
    EXPECT_EQ(r.kutu ? std::optional<std::string>(r.kutu->baslik) : std::nullopt, o.baslik) << o.ad;
  }
  EXPECT_EQ(ozel_yer_sil("Raf").kutu->metin,
            "'Raf' üzerinde poşet var, silinemez.\n\nÖnce poşeti teslim edin ya da başka yere taşıyın.");
  EXPECT_EQ(ozel_yer_sil("BUZDOLABI").kutu->metin,
            "'BUZDOLABI' program tarafından kullanılıyor ve silinemez.\n\nSoğuk zincir poşetleri buraya yerleşiyor, "
            "teslimde buradan hatırlatılıyor ve fişi ayrı basılıyor.");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_yerleri WHERE etiket IN ('Raf','Çekmece','Buzdolabı')").tam(), 3);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_yerleri WHERE etiket='Banko Altı'").tam(), 0);
  // Diş bu yoldan silinmez.
  EXPECT_TRUE(ozel_yer_sil("40").tamam);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_yerleri WHERE etiket='40'").tam(), 1);
}

TEST_F(OzelYerTest, YazmaHatasiHataKutusuVerir) {
  yazma_hatasi("CREATE TRIGGER yer_yok BEFORE INSERT ON aski_yerleri BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
               "CREATE TRIGGER silme_yok BEFORE DELETE ON aski_yerleri BEGIN SELECT RAISE(ABORT, 'salt okunur'); END;");
  EXPECT_EQ(ozel_yer_ekle("Vitrin").kutu, (Kutu{Kutu::Tur::Hata, "Hata", "disk dolu"}));
  EXPECT_EQ(ozel_yer_sil("Raf").kutu, (Kutu{Kutu::Tur::Hata, "Hata", "salt okunur"}));
  // Kilit bırakıldı: başka bağlantı yazabilir.
  calistir("DROP TRIGGER silme_yok");
  EXPECT_TRUE(ozel_yer_sil("Raf").tamam);
}

}  // namespace
}  // namespace morvadelin::hold::test
