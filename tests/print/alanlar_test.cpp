// Baskı alan kayıtları, sayı kuralı, baskı tercihleri ve giriş noktaları; veritabanı geçici dosyada.
#include "print/alanlar.h"

#include <gtest/gtest.h>

#include "data/baglanti.h"
#include "print/baski.h"
#include "print/duz_fis.h"
#include "print/escpos.h"
#include "print/etiket.h"
#include "print/print_yardim.h"

namespace morvadelin::print {
namespace {

using data::Deger;

class AlanlarTest : public test::BaskiTest {
 protected:
  void SetUp() override {
    BaskiTest::SetUp();
    auto con = data::db_baglan();
    con.betik_calistir(R"(
      CREATE TABLE askiler (id INTEGER PRIMARY KEY, recete_no TEXT, tc_tam TEXT, hasta_adi TEXT, telefon TEXT,
        kosan_personel TEXT, koyma_zamani TEXT, not_ TEXT, hasta_payi TEXT, recete_zamani TEXT,
        uzaktan_recete INTEGER DEFAULT 0, durum TEXT DEFAULT 'askida', aski_yeri TEXT, aski_yeri_soguk TEXT,
        ucret_alindi INTEGER);
      CREATE TABLE aski_kalemler (id INTEGER PRIMARY KEY, aski_id INTEGER, ilac_adi TEXT, barkod TEXT,
        miktar INTEGER, recete_miktari INTEGER, soguk INTEGER DEFAULT 0);)");
    ayar({{"eczane_adi", "Güneş"}});
  }

  std::int64_t aski(const data::Degerler& d) {
    auto con = data::db_baglan();
    con.calistir("INSERT INTO askiler(hasta_adi, recete_no, koyma_zamani, hasta_payi, not_, uzaktan_recete, "
                 "aski_yeri, aski_yeri_soguk, ucret_alindi) VALUES (?,?,?,?,?,?,?,?,?)",
                 d);
    con.commit();
    return con.son_satir_no();
  }
  void kalem(std::int64_t id, const char* ad, Deger miktar, Deger recete, Deger soguk = 0) {
    auto con = data::db_baglan();
    con.calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar, recete_miktari, soguk) VALUES (?,?,?,?,?)",
                 {id, ad, miktar, recete, soguk});
    con.commit();
  }
};

TEST(Say, SayiKurali) {
  const struct {
    Deger v;
    std::int64_t n;
  } ornekler[] = {
      {3, 3},         {" 3 ", 3},     {"1,5", 1},    {"-1,5", -1},  {"2.9", 2},   {2.9, 2},
      {"1e2", 100},   {"", 0},        {Deger(), 0},  {"abc", 0},    {"1.234,56", 0}, {"inf", 0},
      {"nan", 0},     {"1e30", 0},    {"+4", 4},     {"3x", 0},     {".5", 0},    {"-", 0},
  };
  for (const auto& o : ornekler) EXPECT_EQ(say(o.v), o.n) << o.v.metin();
  EXPECT_TRUE(kalem_var_mi(2));
  EXPECT_TRUE(kalem_var_mi("00"));
  for (const Deger& yok : {Deger(), Deger(0), Deger(0.0), Deger(""), Deger(" 0 "), Deger("  ")})
    EXPECT_FALSE(kalem_var_mi(yok)) << yok.metin();
}

TEST_F(AlanlarTest, AskiKaydiAlanlari) {
  const auto id = aski({"Ayşe Yılmaz", "2A7KX91", "2026-05-13 14:30", "1.234,56", "Not", 0, "7", "Buzdolabı", 1});
  kalem(id, "Parol", 2, 3);
  kalem(id, "Insulin", 1, 1, 1);
  kalem(id, "Vitamin", 0, 2, Deger());  // NULL işaretsiz sayılır
  const auto butun = aski_fis_verisi(id, std::nullopt);
  ASSERT_TRUE(butun);
  EXPECT_EQ(butun->baslik, "Ayşe Yılmaz");
  EXPECT_EQ(butun->yer, "7");
  EXPECT_EQ(butun->kalemler, (std::vector<Kalem>{{"Parol", 2, 3}, {"Insulin", 1, 1}, {"Vitamin", 0, 2}}));
  EXPECT_EQ(butun->tutar, "1.234,56 TL");
  EXPECT_EQ(butun->odeme, "Ücret Alındı");
  EXPECT_EQ(butun->qr, "2A7KX91");
  EXPECT_EQ(butun->not_, "Not");
  EXPECT_FALSE(butun->soguk);
  EXPECT_EQ(butun->serit, "");
  EXPECT_FALSE(butun->uzaktan);
  EXPECT_EQ(butun->eczane, "Güneş ECZANESİ");
  EXPECT_EQ(butun->etiket_alt, "13/05/2026 14:30 · 2A7KX91");
  EXPECT_EQ(butun->alt, "13/05/2026 14:30");
  EXPECT_EQ(butun->alt2, "Reçete: 2A7KX91");

  const auto normal = aski_fis_verisi(id, false);
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->kalemler, (std::vector<Kalem>{{"Parol", 2, 3}, {"Vitamin", 0, 2}}));
  EXPECT_EQ(normal->serit, "Normal Poşet (1/2)");
  EXPECT_EQ(normal->yer, "7");
  const auto soguk = aski_fis_verisi(id, true);
  ASSERT_TRUE(soguk);
  EXPECT_EQ(soguk->kalemler, (std::vector<Kalem>{{"Insulin", 1, 1}}));
  EXPECT_TRUE(soguk->soguk);
  EXPECT_EQ(soguk->serit, "Soğuk Zincir — Buzdolabı");
  EXPECT_EQ(soguk->yer, "Buzdolabı");

  EXPECT_FALSE(aski_fis_verisi(id + 100, std::nullopt));
}

TEST_F(AlanlarTest, ParcaRetleriVeBosDegerler) {
  // Soğuk kalemi olmayan poşetin buzdolabı parçası; sayıları boş olan normal parça.
  const auto id = aski({Deger(), Deger(), "bozuk zaman  ", Deger(), Deger(), 1, "3", "", Deger()});
  kalem(id, "A", 0, 1);
  kalem(id, "B", "0", 1);
  kalem(id, "C", " ", 1);
  kalem(id, "D", Deger(), 1);
  EXPECT_FALSE(aski_fis_verisi(id, true));
  EXPECT_FALSE(aski_fis_verisi(id, false));
  const auto b = aski_fis_verisi(id, std::nullopt);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->tutar, "0,00 TL");
  EXPECT_EQ(b->odeme, "");
  EXPECT_EQ(b->qr, "");
  EXPECT_EQ(b->alt2, "");
  EXPECT_TRUE(b->uzaktan);
  EXPECT_EQ(b->etiket_alt, "UZAKTAN REÇETE · bozuk zaman");
  EXPECT_EQ(b->alt, "bozuk zaman · UZAKTAN REÇETE");
  kalem(id, "E", 2, 1, 1);
  const auto s = aski_fis_verisi(id, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->yer, "3");  // buzdolabı yeri boş: poşetin yeri
  // Kalemsiz bütün poşet de basılır; ucret_alindi 0.
  const auto bos = aski_fis_verisi(aski({"X", Deger(), Deger(), "", Deger(), 0, Deger(), Deger(), 0}), std::nullopt);
  ASSERT_TRUE(bos);
  EXPECT_TRUE(bos->kalemler.empty());
  EXPECT_EQ(bos->odeme, "Ücret Alınmadı");
  EXPECT_EQ(bos->etiket_alt, "");
  EXPECT_EQ(bos->alt, "");
}

TEST(SiparisAlanlari, HazirKayit) {
  SiparisKaydi k;
  k.hasta_adi = "Mehmet";
  k.koyma_zamani = "2024-05-01 14:30:59";
  k.aski_yeri = "12";
  k.kalemler = {{"Krem", " 2,5 "}, {"Damla", "abc"}, {"Şurup", -1.5}};
  const FisVerisi f = siparis_fis_verisi(k, 42, "Ücret Alındı", "Çıkış Yapılmadı", "", "E");
  EXPECT_EQ(f.kalemler, (std::vector<Kalem>{{"Krem", 2, 2}, {"Damla", 0, 0}, {"Şurup", -1, -1}}));
  EXPECT_EQ(f.tutar, "");
  EXPECT_EQ(f.qr, "SIP-42");
  EXPECT_EQ(f.not_, "ÇIKIŞ YAPILMADI");
  EXPECT_EQ(f.serit, "Sipariş");
  EXPECT_TRUE(f.uzaktan);
  EXPECT_FALSE(f.soguk);
  EXPECT_EQ(f.etiket_alt, "SİPARİŞ · 2024-05-01 14:30 · SIP-42");
  EXPECT_EQ(f.alt, "2024-05-01 14:30");
  EXPECT_EQ(f.alt2, "Sipariş: SIP-42");
  EXPECT_EQ(siparis_fis_verisi(k, 1, "", "Çıkış Yapılmadı", "kapıda", "").not_, "ÇIKIŞ YAPILMADI · kapıda");
  EXPECT_EQ(siparis_fis_verisi(k, 1, "", "Çıkış Yapıldı", "kapıda", "").not_, "kapıda");
  // Küçük noktalı i ile "yapilmadi"nın baskı büyük harfi İ taşır: not değişmez.
  EXPECT_EQ(siparis_fis_verisi(k, 1, "", "çıkış yapilmadi", "", "").not_, "");
  k.koyma_zamani = Deger();
  const FisVerisi z = siparis_fis_verisi(k, 42, "", "", "", "");
  EXPECT_EQ(z.alt, "");
  EXPECT_EQ(z.etiket_alt, "SİPARİŞ · SIP-42");
}

TEST_F(AlanlarTest, BaskiTercihleri) {
  const struct {
    nlohmann::ordered_json tercih;
    const char* beklenen;
    bool etiket;
  } ornekler[] = {
      {nullptr, "termal", false},       {"", "termal", false},        {" etiket \n", "etiket", true},
      {"Etiket", "Etiket", false},      {"   ", "", false},           {"termal", "termal", false},
  };
  for (const auto& o : ornekler) {
    ayar({{"baski_tercihi", o.tercih}});
    EXPECT_EQ(baski_tercihi(), o.beklenen) << o.tercih.dump();
    EXPECT_EQ(etiket_mi(), o.etiket) << o.tercih.dump();
  }
  for (const auto& [deger, duz] : std::vector<std::pair<nlohmann::ordered_json, bool>>{
           {nullptr, false}, {false, false}, {0, false}, {"", false}, {true, true}, {"hayir", true}, {1, true}}) {
    ayar({{"fis_duz_yazi", deger}});
    EXPECT_EQ(fis_duz_yazi(), duz) << deger.dump();
  }
}

TEST_F(AlanlarTest, GirisNoktalariTercihSirasiyla) {
  const auto id = aski({"Ayşe", "2A7KX91", "2026-05-13 14:30", "45,60", Deger(), 0, "7", Deger(), 1});
  kalem(id, "Parol", 2, 3);

  // Etiket tercihi düz yazı açıkken de etikettir.
  ayar({{"baski_tercihi", "etiket"}, {"fis_duz_yazi", true}});
  const Icerik e = aski_fis_metni(id);
  ASSERT_TRUE(std::holds_alternative<GriGorsel>(e));
  EXPECT_EQ(std::get<GriGorsel>(e), etiket_ciz(*aski_fis_verisi(id, std::nullopt)));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(aski_fis_metni(id + 50)));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(siparis_hazir_fis_metni(id + 50, 1, "", "", "")));

  // Grafik fiş: raster, kesimle biter; poşet yoksa boş bayt (metin fişi yerine geçmez).
  ayar({{"baski_tercihi", "termal"}, {"fis_duz_yazi", false}});
  const Icerik r = aski_fis_metni(id);
  ASSERT_TRUE(std::holds_alternative<Baytlar>(r));
  const std::string& rb = std::get<Baytlar>(r).veri;
  EXPECT_EQ(rb.substr(0, 6), std::string("\x1b@\x1dv0\x00", 6));
  EXPECT_EQ(rb.substr(rb.size() - 4), std::string("\x1dVA\x00", 4));
  EXPECT_EQ(std::get<Baytlar>(aski_fis_metni(id + 50)).veri, "");
  EXPECT_EQ(std::get<Baytlar>(aski_fis_metni(id, true)).veri, "");  // soğuk kalem yok

  // Metin fişi.
  ayar({{"fis_duz_yazi", true}});
  const Icerik m = aski_fis_metni(id);
  AskiKaydi k;
  {
    auto con = data::db_baglan();
    k = *aski_kaydi_oku(con, id, std::nullopt);
  }
  EXPECT_EQ(std::get<Baytlar>(m).veri, aski_duz_fis(k, std::nullopt, "Güneş ECZANESİ"));
  EXPECT_EQ(std::get<Baytlar>(aski_fis_metni(id + 50)).veri, "");
  const std::string s = std::get<Baytlar>(siparis_hazir_fis_metni(id, 42, "Ücret Alındı", "", "")).veri;
  EXPECT_NE(s.find("SIP-42"), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 7), std::string("\x1b" "d\x03\x1dVA\x00", 7));
}

}  // namespace
}  // namespace morvadelin::print
