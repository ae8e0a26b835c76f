// Başlangıç yerleri, korunan buzdolabı yeri, dizinler ve şema günlüğü.
#include <gtest/gtest.h>

#include <chrono>

#include "core/saat.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "data/sema_bilgisi.h"
#include "data/veri_yardim.h"
#include "data/yerler.h"

namespace morvadelin::data::test {
namespace {

class YerlerTest : public VeriTest {
 protected:
  void SetUp() override {
    VeriTest::SetUp();
    betik_uygula(db(), R"(CREATE TABLE aski_yerleri (id INTEGER PRIMARY KEY AUTOINCREMENT,
      etiket TEXT NOT NULL UNIQUE, tur TEXT NOT NULL DEFAULT 'dis', sira INTEGER NOT NULL DEFAULT 0);)");
  }
  std::int64_t yer_sayisi() { return deger("SELECT COUNT(*) FROM aski_yerleri").tam(); }
};

TEST_F(YerlerTest, BosTabloyaDuzenYazilirDoluyaDokunulmaz) {
  {
    Baglanti con = db_baglan();
    EXPECT_TRUE(ilk_aski_yerlerini_kur(con));
    con.commit();
  }
  EXPECT_EQ(yer_sayisi(), 48);
  EXPECT_EQ(deger("SELECT etiket FROM aski_yerleri WHERE id=41").metin(), "Buzdolabı");
  EXPECT_EQ(deger("SELECT etiket FROM aski_yerleri ORDER BY id DESC LIMIT 1").metin(), "Raf");

  betik_uygula(db(), "DELETE FROM aski_yerleri WHERE CAST(etiket AS INTEGER) > 12 OR tur='ozel'");
  Baglanti con = db_baglan();
  EXPECT_FALSE(ilk_aski_yerlerini_kur(con));
  con.commit();
  EXPECT_EQ(yer_sayisi(), 12);

  betik_uygula(db(), "DROP TABLE aski_yerleri");
  Baglanti yok = db_baglan();
  EXPECT_FALSE(ilk_aski_yerlerini_kur(yok));
}

TEST_F(YerlerTest, BasarisizEklemeYarimDuzenBirakmaz) {
  betik_uygula(db(), R"(CREATE TRIGGER raf_olmaz BEFORE INSERT ON aski_yerleri WHEN NEW.etiket='Raf'
                        BEGIN SELECT RAISE(ABORT, 'raf eklenemez'); END;)");
  Baglanti con = db_baglan();
  EXPECT_THROW(ilk_aski_yerlerini_kur(con), VeritabaniHatasi);
  con.commit();  // hazırlık yine de commit eder
  con.kapat();
  EXPECT_EQ(yer_sayisi(), 0);
}

TEST_F(YerlerTest, HazirlikYerHatasindaSurer) {
  betik_uygula(db(), R"(CREATE TRIGGER raf_olmaz BEFORE INSERT ON aski_yerleri WHEN NEW.etiket='Raf'
                        BEGIN SELECT RAISE(ABORT, 'raf eklenemez'); END;)");
  const auto r = db_hazirla();
  EXPECT_EQ(r.surum, 7);
  EXPECT_EQ(yer_sayisi(), 0);
  EXPECT_NE(gunluk().find("[sema]  Baslangic aski yerleri kurulamadi"), std::string::npos);
}

TEST(KorumaliYer, BuzdolabiKatlanarakTanınır) {
  const std::pair<std::optional<std::string_view>, bool> ornekler[] = {
      {"Buzdolabı", true},  {"BUZDOLABI", true}, {"buzdolabi", true}, {"  Buzdolabı 2  ", true},
      {"Eczacı Masası", false}, {"", false},     {std::nullopt, false}};
  for (const auto& [etiket, beklenen] : ornekler) {
    EXPECT_EQ(korumali_yer_mi(etiket.value_or("")), beklenen) << etiket.value_or("(yok)");
  }
}

class DizinTest : public VeriTest {
 protected:
  std::vector<std::string> dizinler() {
    std::vector<std::string> r;
    Baglanti con = Baglanti::ac(db());
    for (const auto& s : con.calistir("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx_%' ORDER BY name"))
      r.push_back(s[0].metin());
    return r;
  }
};

TEST_F(DizinTest, EksikTabloAtlanirIkinciKezBirSeyKurulmaz) {
  betik_uygula(db(), "CREATE TABLE aski_kalemler (id INTEGER PRIMARY KEY, aski_id INTEGER)");
  {
    Baglanti con = db_baglan();
    dizinleri_kur(con);
    dizinleri_kur(con);
  }
  EXPECT_EQ(dizinler(), (std::vector<std::string>{"idx_aski_kalem_aski"}));
  EXPECT_EQ(gunluk(), "");
}

TEST_F(DizinTest, HazirlanmisVeritabanindaHepsiVar) {
  db_hazirla();
  betik_uygula(db(), R"(CREATE TABLE aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL,
    gun_esigi INTEGER NOT NULL, gonderim_zamani TEXT NOT NULL))");
  db_hazirla();  // hatırlatma tablosu ilk kullanımda kurulur: dizini sonraki açılışta gelir
  std::vector<std::string> beklenen;
  for (const auto& d : DIZINLER) beklenen.emplace_back(d.ad.metin());
  beklenen.emplace_back("idx_notlar_hatirlat");
  std::sort(beklenen.begin(), beklenen.end());
  EXPECT_EQ(dizinler(), beklenen);
  EXPECT_EQ(deger("SELECT sql FROM sqlite_master WHERE name='idx_aski_durum_teslim'").metin(),
            "CREATE INDEX idx_aski_durum_teslim ON askiler(durum, teslim_zamani)");
}

TEST_F(DizinTest, HataGunlugeYazilirDigerleriKurulur) {
  // Aynı adda bir tablo dizinin kurulmasını engeller.
  betik_uygula(db(), R"(CREATE TABLE aski_kalemler (id INTEGER PRIMARY KEY, aski_id INTEGER);
                        CREATE TABLE siparis_kalemleri (id INTEGER PRIMARY KEY, siparis_id INTEGER);
                        CREATE TABLE idx_aski_kalem_aski (x);)");
  Baglanti con = db_baglan();
  dizinleri_kur(con);
  EXPECT_NE(gunluk().find("[sema]  Dizin kurulamadi: idx_aski_kalem_aski"), std::string::npos);
  EXPECT_EQ(dizinler(), (std::vector<std::string>{"idx_sip_kalem_sip"}));
}

// Etiket tabloları hazırlıkta kurulur: yalnızca okuyan bir pencere ilk açılışta tablosuz kalmasın.
// Var olan bir tablonun satırlarına dokunulmaz.
TEST_F(DizinTest, EtiketTablolariHazirliktaKurulurSatirlarKalir) {
  db_hazirla();
  for (Ad t : ETIKET_TABLOLARI) {
    Baglanti con = db_baglan();
    con.calistir("INSERT INTO " + t + Sql("(adi) VALUES ('Kargo')"));
    EXPECT_THROW(con.calistir("INSERT INTO " + t + Sql("(adi) VALUES ('Kargo')")), VeritabaniHatasi) << t.metin();
    con.commit();
  }
  db_hazirla();
  EXPECT_EQ(deger("SELECT COUNT(*) FROM cari_gruplar").tam(), 1);
  EXPECT_EQ(deger("SELECT adi FROM transfer_etiketleri").metin(), "Kargo");
  EXPECT_EQ(gunluk().find("Etiket tablosu kurulamadi"), std::string::npos);
}

class SemaGunluguTest : public VeriTest {};

TEST_F(SemaGunluguTest, YazOkuSinirVeZaman) {
  EXPECT_TRUE(sema_gunlugu_oku().empty());  // dosya yok: oluşturulmaz da
  EXPECT_FALSE(std::filesystem::exists(db()));
  ortam.saat({}, [] {
    std::tm t{};
    t.tm_year = 2026 - 1900, t.tm_mon = 2, t.tm_mday = 3, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7, t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
  });
  {
    Baglanti con = db_baglan();
    EXPECT_TRUE(sema_gunlugu_oku().empty());  // tablo yok
    sema_gunlugu_hazirla(con);
    sema_gunlugu_hazirla(con);
    for (int i = 1; i <= 60; ++i) sema_gunluk_yaz(con, i, "göç " + std::to_string(i), "tamam");
  }
  ortam.saat({}, {});
  const auto hepsi = sema_gunlugu_oku();
  ASSERT_EQ(hepsi.size(), 50u);
  EXPECT_EQ(hepsi.front().surum.tam(), 60);
  EXPECT_EQ(hepsi.back().surum.tam(), 11);
  EXPECT_EQ(hepsi.front().zaman.metin(), "2026-03-03 09:05:07");
  EXPECT_EQ(hepsi.front().program.metin(), "9.9.9");
  EXPECT_EQ(hepsi.front().ayrinti.metin(), "");
  EXPECT_EQ(sema_gunlugu_oku(5).size(), 5u);
}

TEST(GorevTekrari, BosVeNullGunluk) {
  EXPECT_EQ(gorev_tekrari(Deger()), "gunluk");
  EXPECT_EQ(gorev_tekrari(Deger("")), "gunluk");
  EXPECT_EQ(gorev_tekrari(Deger("  ")), "gunluk");
  EXPECT_EQ(gorev_tekrari(Deger("haftalik")), "haftalik");
}

TEST_F(SemaGunluguTest, GorevTekrarIfadesiSqldeDeGunluk) {
  db_hazirla();
  betik_uygula(db(), "INSERT INTO gorevler(baslik, tekrar) VALUES ('a', NULL), ('b', ''), ('c', 'aylik')");
  Baglanti con = db_baglan();
  EXPECT_EQ(con.tek(Sql("SELECT COUNT(*) FROM gorevler WHERE ") + GOREV_TEKRAR_SQL + Sql(" = 'gunluk'"))->operator[](0).tam(), 2);
}

}  // namespace
}  // namespace morvadelin::data::test
