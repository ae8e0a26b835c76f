// Ürün kataloğu: listenin okunması, aramanın seçim kuralı, yazma ve silmenin önbelleklerle uyumu.
#include <gtest/gtest.h>

#include <algorithm>

#include "hold/hold_yardim.h"
#include "data/baglanti.h"
#include "hold/katalog.h"

namespace morvadelin::hold::test {
namespace {

class KatalogTest : public HoldTest {
 protected:
  std::vector<std::string> bul(const KatalogListesi& l, std::string_view metin) {
    std::vector<std::string> r;
    for (auto i : ara(l, metin)) r.emplace_back(l.barkod(i));
    return r;
  }
  static std::vector<Urun> satirlar(const KatalogListesi& l) {
    std::vector<Urun> r;
    for (std::size_t i = 0; i < l.boyut(); ++i) r.push_back(l.urun(i));
    return r;
  }
  data::KatalogOnbellek o;
};

const std::vector<Urun> URUNLER = {
    {"8690001", "AUGMENTIN BID 1000 MG", 0},
    {"8690002", "İNSÜLİN LANTUS", 1},
    {"8690003", "PAROL 500 MG", 0},
    {"8690004", "SOĞUK ALGINLIĞI ŞURUBU", 0},
    {"8690005", "ÜMRAN AŞI ZİNCİR", 1},
    {"1234500", "Ilık Kompres", 0},
};

TEST_F(KatalogTest, AramaninSecimKurali) {
  const auto l = liste_kur(URUNLER);
  using V = std::vector<std::string>;
  const std::pair<const char*, V> ornekler[] = {
      {"", {"8690001", "8690002", "8690003", "8690004", "8690005", "1234500"}},
      {"   ", {"8690001", "8690002", "8690003", "8690004", "8690005", "1234500"}},
      {"soğuk", {"8690002", "8690005"}},
      {"SOĞUK", {"8690002", "8690005"}},
      {"soguk", {"8690002", "8690005"}},
      {"zincir", {"8690002", "8690005"}},
      {"ZİNCİR", {"8690002", "8690005"}},
      {"BUZDOLABI", {"8690002", "8690005"}},
      {"buzdolabı", {"8690002", "8690005"}},
      {"❄", {"8690002", "8690005"}},
      {"soğuk lantus", {"8690002"}},
      {"soğuk parol", {}},  // soğuk seçim boş; düz metin olarak da "soguk" parolda yok
      {"soğuk şurubu", {"8690004"}},  // soğuk seçim boş; düz metin olarak adında ikisi de var
      {"insülin", {"8690002"}},
      {"INSULIN", {"8690002"}},
      {"ümran", {"8690005"}},
      {"ilik", {"1234500"}},
      {"ILIK", {"1234500"}},
      {"mg 500", {"8690003"}},
      {"500 mg", {"8690003"}},
      {"869000", {"8690001", "8690002", "8690003", "8690004", "8690005"}},
      {"45", {"1234500"}},
      {"yok", {}},
  };
  for (const auto& [metin, beklenen] : ornekler) EXPECT_EQ(bul(*l, metin), beklenen) << metin;
}

// Soğuk ürün hiç yoksa "soğuk" düz sözcük olur: adında "soguk" geçenler.
TEST_F(KatalogTest, SogukUrunYoksaSogukDuzSozcuk) {
  std::vector<Urun> u;
  for (const auto& x : URUNLER)
    if (!x.soguk) u.push_back(x);
  const auto l = liste_kur(u);
  EXPECT_EQ(bul(*l, "SOĞUK"), (std::vector<std::string>{"8690004"}));
  EXPECT_EQ(bul(*l, "soğuk şurub"), (std::vector<std::string>{"8690004"}));
  EXPECT_EQ(bul(*l, "❄"), std::vector<std::string>{});
}

TEST_F(KatalogTest, OkumaOnbellektenYaDaVeritabanindan) {
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('3','Zeta',1), ('1','Alfa',NULL), "
           "('2','',0)");
  // Önbellek boş: veritabanı, ada göre; adsız kayıt da listelenir.
  EXPECT_EQ(satirlar(*liste_kur(o)), (std::vector<Urun>{{"2", "", 0}, {"1", "Alfa", 0}, {"3", "Zeta", 1}}));
  o.ekle("9", "beta");
  o.ekle("8", "Beta");
  o.ekle("7", "Beta");
  o.soguk_ayarla("8", true);
  o.soguk_ayarla("5", true);  // katalogda olmayan soğuk barkod listelenmez
  // Önbellek dolu: yalnızca önbellek, kod noktası sırasıyla (büyük harf önce), eşit adlar barkoda göre.
  EXPECT_EQ(satirlar(*liste_kur(o)), (std::vector<Urun>{{"7", "Beta", 0}, {"8", "Beta", 1}, {"9", "beta", 0}}));
  o.sil("7");
  o.sil("8");
  o.sil("9");
  calistir("DROP TABLE urun_katalogu");
  EXPECT_EQ(liste_kur(o)->boyut(), 0u);
}

// Önbellekten kurulan liste metinleri kopyalamaz: düz okumayla (boş adsız, soğuk işaretli, ada ve
// barkoda göre bayt sırası) aynı satırlar ve aynı arama sonuçları; önbellek sonra değişse de liste
// kurulduğu andaki gibi kalır.
TEST_F(KatalogTest, OnbellektenKurulanListeDuzOkumaylaAyni) {
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES "
           "('30','Beta',0), ('10','Beta',1), ('20','beta',NULL), ('40','İnsülin ❄',1), ('41','Insulin',0), "
           "('50','Çay',0), ('51','Zeta',0), ('52','',1), ('53',NULL,0), ('','Adsız barkod',0), "
           "('60','ŞURUP SOĞUK',0), ('61','AŞI',2)");
  o.yukle([] { return data::db_baglan(); });
  o.soguk_ayarla("99", true);  // katalogda olmayan soğuk barkod satır olmaz
  auto duz = [this] {
    std::vector<Urun> r;
    for (const auto& s : data::db_baglan().calistir(
             "SELECT barkod, urun_adi, COALESCE(soguk_zincir,0) != 0 FROM urun_katalogu "
             "WHERE barkod <> '' AND urun_adi <> '' ORDER BY urun_adi, barkod"))
      r.push_back({s[0].metin(), s[1].metin(), static_cast<int>(s[2].tam())});
    return r;
  };
  const auto l = liste_kur(o);
  const auto beklenen = duz();
  ASSERT_EQ(beklenen.size(), 9u);
  EXPECT_EQ(satirlar(*l), beklenen);
  const auto kopya = liste_kur(beklenen);
  for (const char* metin : {"", "beta", "BETA", "soğuk", "❄", "insülin", "ınsulın", "şurup soğuk", "1", "5", "yok"})
    EXPECT_EQ(bul(*l, metin), bul(*kopya, metin)) << metin;
  // Önbellek değişir (yeni anlık görüntüler); kurulmuş liste eskisini tutar.
  o.ekle("70", "Alfa");
  o.sil("30");
  o.soguk_ayarla("20", true);
  EXPECT_EQ(satirlar(*l), beklenen);
  EXPECT_EQ(bul(*l, "beta"), (std::vector<std::string>{"10", "30", "20"}));
  const auto yeni = satirlar(*liste_kur(o));
  ASSERT_EQ(yeni.size(), 9u);
  EXPECT_EQ(yeni[0], (Urun{"70", "Alfa", 0}));
  EXPECT_EQ(std::count(yeni.begin(), yeni.end(), Urun{"20", "beta", 1}), 1);
  EXPECT_EQ(std::count_if(yeni.begin(), yeni.end(), [](const Urun& u) { return u.barkod == "30"; }), 0);
  // Önbellek boşken veritabanının sırası (adsızlar dahil), düz okumadaki gibi.
  data::KatalogOnbellek bos;
  const auto duzden = satirlar(*liste_kur(bos));
  ASSERT_EQ(duzden.size(), 12u);
  EXPECT_EQ(duzden[0], (Urun{"53", "", 0}));
  EXPECT_EQ(duzden[1], (Urun{"52", "", 1}));
}

TEST_F(KatalogTest, YazmaVeSilmeOnbellegiCommittenSonraDegistirir) {
  urun_yaz(o, "111", "Aspirin", false);
  urun_yaz(o, "111", "Aspirin Forte", true);
  EXPECT_EQ(kayitli_urun_adi("111"), "Aspirin Forte");
  EXPECT_EQ(o.katalog()->bul("111"), "Aspirin Forte");
  EXPECT_TRUE(o.soguk()->count("111"));
  // Barkod değişimi: eskisi gider, yenisi yazılır.
  urun_yaz(o, "222", "Aspirin Forte", false, "111", urun_izi("Aspirin Forte", true));
  EXPECT_FALSE(kayitli_urun_adi("111"));
  EXPECT_EQ(deger("SELECT urun_adi || soguk_zincir FROM urun_katalogu WHERE barkod='222'").metin(), "Aspirin Forte0");
  EXPECT_FALSE(o.katalog()->count("111"));
  EXPECT_FALSE(o.soguk()->count("111"));
  EXPECT_EQ(o.katalog()->bul("222"), "Aspirin Forte");
  // Aynı barkodla düzenleme hiçbir şey silmez.
  urun_yaz(o, "222", "Aspirin", false, "222", urun_izi("Aspirin Forte", false));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM urun_katalogu").tam(), 1);
  // Açıldığından beri başka yerde değişen satır (ad ya da soğuk işareti) üzerine yazılmaz.
  const auto r = urun_yaz(o, "222", "Eski Okunuş", false, "222", urun_izi("Aspirin Forte", false));
  EXPECT_EQ(r.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_EQ(r.degisenler, std::vector<std::size_t>{0});
  EXPECT_EQ(kayitli_urun_adi("222"), "Aspirin");
  EXPECT_EQ(o.katalog()->bul("222"), "Aspirin");
  // Silme de: eski okunuşla silinmez, gösterilen hâliyle silinir.
  EXPECT_EQ(urun_sil(o, "222", urun_izi("Aspirin Forte", false)).durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_EQ(kayitli_urun_adi("222"), "Aspirin");
  EXPECT_TRUE(urun_sil(o, "222", urun_izi("Aspirin", false)).yazildi());
  EXPECT_FALSE(kayitli_urun_adi("222"));
  EXPECT_TRUE(o.katalog()->empty());
}

// İkinci yazma başarısızsa barkod değişimi bütünüyle geri alınır: eski ürün kaybolmaz.
TEST_F(KatalogTest, BarkodDegisimiTekIslem) {
  urun_yaz(o, "111", "Aspirin", true);
  yazma_hatasi("CREATE TRIGGER yeni_yok BEFORE INSERT ON urun_katalogu WHEN NEW.barkod='222' "
               "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
  EXPECT_THROW(urun_yaz(o, "222", "Aspirin", true, "111", urun_izi("Aspirin", true)), data::VeritabaniHatasi);
  EXPECT_EQ(kayitli_urun_adi("111"), "Aspirin");
  EXPECT_EQ(o.katalog()->bul("111"), "Aspirin");
  EXPECT_TRUE(o.soguk()->count("111"));
  EXPECT_FALSE(o.katalog()->count("222"));
  yazma_hatasi("CREATE TRIGGER silme_yok BEFORE DELETE ON urun_katalogu BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  EXPECT_THROW(urun_sil(o, "111", urun_izi("Aspirin", true)), data::VeritabaniHatasi);
  EXPECT_EQ(o.katalog()->bul("111"), "Aspirin");
}

}  // namespace
}  // namespace morvadelin::hold::test
