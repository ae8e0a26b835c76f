// Eski veritabanlarında kimlik numaraları: tablolar AUTOINCREMENT'lı yeniden kurulur, hiçbir satır,
// numara, kolon, dizin ya da tetikleyici kaybolmaz; yarıda öldürülen onarım eski tabloları bırakır.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/baglanti.h"
#include "data/goc.h"
#include "data/kimlik_onarimi.h"
#include "data/sema_gunlugu.h"
#include "data/veri_yardim.h"

namespace morvadelin::data::test {
namespace {

// Sürüm 0 veritabanına, eski bir sürümün bırakabileceği şeyler: silmede çocuklarını da silen bir
// yabancı anahtar, askiler üzerinde dizin, siparişlere başka tablodan başvuran tetikleyici, görünüm.
// Sipariş 3 poşete dönmüş (SIP-3) ve sonra silinmiş: eski tablo 3'ü yeniden verirdi.
constexpr std::string_view EK = R"(
INSERT INTO askiler(recete_no, hasta_adi, durum) VALUES ('SIP-3', 'Ali Veli', 'teslim');
INSERT INTO hastalar(id, ad_soyad, tc_tam) VALUES (1, 'Ayşe Yılmaz', '11111111110'), (4, 'Ali Veli', NULL);
INSERT INTO siparisler(id, hasta_id, hasta_adi, tarih) VALUES (1, 1, 'Ayşe Yılmaz', '2026-05-10 10:00:00'),
  (2, 4, 'Ali Veli', '2026-05-11 11:00:00');
INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (1, '8690001', 'Parol', 2),
  (2, '8690002', 'Majezik', 1);
INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (1, 'Parol', 1), (2, 'Augmentin', 0);
CREATE TABLE aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT,
  aski_id INTEGER NOT NULL REFERENCES askiler(id) ON DELETE CASCADE, gun_esigi INTEGER NOT NULL,
  gonderim_zamani TEXT NOT NULL);
INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (1, 10, '2026-05-20 09:00'),
  (2, 20, '2026-05-21 09:00');
CREATE INDEX idx_askiler_durum ON askiler(durum);
CREATE TRIGGER siparis_kalemi_silinince AFTER DELETE ON siparis_kalemleri BEGIN
  UPDATE siparisler SET notlar = 'kalem silindi' WHERE id = old.siparis_id; END;
CREATE TRIGGER gorev_adi_kirpilir AFTER UPDATE OF baslik ON gorevler BEGIN
  UPDATE gorevler SET baslik = trim(new.baslik) WHERE id = new.id; END;
CREATE VIEW askidakiler AS SELECT id, recete_no FROM askiler WHERE durum = 'askida';
)";

constexpr Sql SATIRLAR[] = {
    "SELECT * FROM askiler ORDER BY rowid",           "SELECT * FROM siparisler ORDER BY rowid",
    "SELECT * FROM hastalar ORDER BY rowid",          "SELECT * FROM gorevler ORDER BY rowid",
    "SELECT * FROM aski_kalemler ORDER BY rowid",     "SELECT * FROM siparis_kalemleri ORDER BY rowid",
    "SELECT * FROM aski_hatirlatma ORDER BY rowid",   "SELECT * FROM pragma_table_xinfo('askiler')",
    "SELECT * FROM pragma_table_xinfo('siparisler')", "SELECT * FROM pragma_table_xinfo('hastalar')",
    "SELECT * FROM pragma_table_xinfo('gorevler')",
    "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type <> 'table' ORDER BY name",
};

// Bütün satırlar (numaralarıyla), dört tablonun kolonları, dizinler, tetikleyiciler ve görünümler.
std::vector<std::string> durum(Baglanti& con) {
  std::vector<std::string> r;
  for (Sql sql : SATIRLAR) {
    r.push_back(std::string(sql.metin()));
    for (const auto& s : con.calistir(sql)) {
      std::string m;
      for (const auto& d : s.degerler()) m += std::to_string(static_cast<int>(d.tur())) + ":" + d.metin() + "|";
      r.push_back(m);
    }
  }
  return r;
}

std::vector<std::string> tablo_tanimlari(Baglanti& con) {
  std::vector<std::string> r;
  for (const auto& s : con.calistir("SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name")) {
    r.push_back(s[0].metin() + ": " + s[1].metin());
  }
  return r;
}

class KimlikTest : public VeriTest {
 protected:
  std::vector<std::string> durum_oku() {
    Baglanti con = Baglanti::ac(db());
    return durum(con);
  }
  std::vector<std::string> tanimlar_oku() {
    Baglanti con = Baglanti::ac(db());
    return tablo_tanimlari(con);
  }
  // Dört tablonun kimliği artan mı, sqlite_master'daki tanıma göre.
  std::vector<bool> artanlar() {
    Baglanti con = Baglanti::ac(db());
    std::vector<bool> r;
    for (Ad t : ARTAN_KIMLIKLI_TABLOLAR) {
      const auto s = con.tek("SELECT sql FROM sqlite_master WHERE name=?", {t.metin()});
      const auto k = kimlik_tanimi((*s)[0].metin(), "x");
      r.push_back(k && k->artan);
    }
    return r;
  }
  void saglam_mi() {
    EXPECT_EQ(deger("PRAGMA integrity_check").metin(), "ok");
    EXPECT_TRUE(deger("PRAGMA foreign_key_check").bos());
    EXPECT_EQ(deger("PRAGMA user_version").tam(), 7);
    EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%kimlik_yeni%'").tam(), 0);
  }
  SemaGunlukSatiri son_sema_satiri() {
    const auto g = sema_gunlugu_oku(1);
    return g.empty() ? SemaGunlukSatiri{} : g.front();
  }
  // Göçleri uygulanmış ama kimlik onarımı başarısız olmuş sürüm 7 veritabanı (onarımdan önceki
  // programın bıraktığı gibi).
  void onarimsiz_surum7() {
    betik_uygula(db(), std::string(ESKI_SEMA) + std::string(EK));
    HazirlikSecenekleri s;
    s.kimlik_adimi = [](Baglanti&, std::string_view adim) {
      if (adim == "basladi") throw std::runtime_error("onarım engellendi");
    };
    const auto r = db_hazirla(s);
    ASSERT_EQ(r.surum, 7);
    ASSERT_TRUE(r.kimlik_onarilan.empty());
    ASSERT_EQ(artanlar(), (std::vector<bool>{false, false, false, false}));
  }
};

TEST(KimlikTanimi, KimlikKolonunaAutoincrementEklenir) {
  struct Durum {
    std::string_view sql;
    std::optional<std::string_view> yeni;  // boş: zaten artan
  };
  const Durum durumlar[] = {
      {"CREATE TABLE askiler (id INTEGER PRIMARY KEY, recete_no TEXT UNIQUE)",
       R"(CREATE TABLE "y" (id INTEGER PRIMARY KEY AUTOINCREMENT, recete_no TEXT UNIQUE))"},
      // Küçük harf: Türkçe yerel ayarda da "integer" INTEGER sayılır.
      {"create table gorevler(id integer primary key, baslik text)",
       R"(CREATE TABLE "y" (id integer primary key AUTOINCREMENT, baslik text))"},
      {"CREATE TABLE t (a TEXT, id INTEGER NOT NULL PRIMARY KEY ASC, b)",
       R"(CREATE TABLE "y" (a TEXT, id INTEGER NOT NULL PRIMARY KEY ASC AUTOINCREMENT, b))"},
      // Tırnaklı adlar; yorumdaki, dizgideki ve CHECK içindeki virgül, ayraç ve anahtar kelimeler.
      {"CREATE TABLE \"siparisler\" ( [id] INTEGER PRIMARY KEY ON CONFLICT REPLACE -- not, (x\n"
       ", a TEXT DEFAULT 'x, )y PRIMARY KEY', b TEXT CHECK (b <> 'PRIMARY KEY') /* , ( */, \"c \"\" d\" INTEGER)",
       "CREATE TABLE \"y\" ( [id] INTEGER PRIMARY KEY ON CONFLICT REPLACE AUTOINCREMENT -- not, (x\n"
       ", a TEXT DEFAULT 'x, )y PRIMARY KEY', b TEXT CHECK (b <> 'PRIMARY KEY') /* , ( */, \"c \"\" d\" INTEGER)"},
      {"CREATE TABLE main.hastalar (id INTEGER CONSTRAINT pk PRIMARY KEY, ad TEXT, FOREIGN KEY (ad) REFERENCES x(y))",
       R"(CREATE TABLE "y" (id INTEGER CONSTRAINT pk PRIMARY KEY AUTOINCREMENT, ad TEXT, FOREIGN KEY (ad) REFERENCES x(y)))"},
      {"CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a)", std::nullopt},
      {"CREATE TABLE t (id integer primary key autoincrement)", std::nullopt},
  };
  for (const auto& d : durumlar) {
    const auto k = kimlik_tanimi(d.sql, "y");
    ASSERT_TRUE(k) << d.sql;
    EXPECT_EQ(k->artan, !d.yeni) << d.sql;
    EXPECT_EQ(k->yeni_sql, d.yeni.value_or("")) << d.sql;
  }
}

TEST(KimlikTanimi, RowidKimligiOlmayanCozulmez) {
  for (std::string_view sql : {
           "CREATE TABLE t (id INT PRIMARY KEY, a)",           // INT: rowid değil
           "CREATE TABLE t (id INTEGER(8) PRIMARY KEY, a)",    // tip metni tam "INTEGER" değil
           "CREATE TABLE t (id INTEGER PRIMARY KEY DESC, a)",  // DESC'li olan rowid değil
           "CREATE TABLE t (id INTEGER, a, PRIMARY KEY (id))",
           "CREATE TABLE t (id INTEGER, a, CONSTRAINT k PRIMARY KEY (id))",
           "CREATE TABLE t (id INTEGER PRIMARY KEY, a) WITHOUT ROWID",
           "CREATE TABLE t AS SELECT 1 AS id",
           "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT DEFAULT 'x)",
           "CREATE TABLE t (a TEXT, b TEXT)",
           "CREATE INDEX i ON t(a)",
       }) {
    EXPECT_FALSE(kimlik_tanimi(sql, "y")) << sql;
  }
}

// Üretilen tanımı SQLite kabul eder ve silinen numarayı yeniden vermez.
TEST_F(KimlikTest, UretilenTanimSqliteIleCalisir) {
  const auto k = kimlik_tanimi(
      "CREATE TABLE t ( [id] INTEGER PRIMARY KEY ON CONFLICT REPLACE -- not, (x\n"
      ", a TEXT DEFAULT 'x, )y', b TEXT CHECK (b <> 'PRIMARY KEY'), \"c \"\" d\" INTEGER)",
      "yeni");
  ASSERT_TRUE(k && !k->artan);
  betik_uygula(db(), k->yeni_sql + ";" + "INSERT INTO yeni(b) VALUES ('1'), ('2'); DELETE FROM yeni WHERE id = 2;"
                                          "INSERT INTO yeni(b) VALUES ('3');");
  EXPECT_EQ(deger("SELECT MAX(id) FROM yeni").tam(), 3);
  EXPECT_EQ(deger("SELECT a FROM yeni WHERE id = 1").metin(), "x, )y");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM pragma_table_info('yeni')").tam(), 4);
}

TEST_F(KimlikTest, EskiVeritabanindaKimliklerYenidenVerilmez) {
  betik_uygula(db(), std::string(ESKI_SEMA) + std::string(EK));
  std::vector<std::string> onceki;
  HazirlikSecenekleri s;
  s.kimlik_adimi = [&](Baglanti& con, std::string_view adim) {
    if (adim == "basladi") onceki = durum(con);  // göçlerden sonra, onarımdan önce
  };
  const auto r = db_hazirla(s);
  EXPECT_EQ(r.uygulanan, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(r.kimlik_onarilan, (std::vector<std::string>{"askiler", "siparisler", "hastalar", "gorevler"}));
  EXPECT_EQ(goc_oncesi_sayisi(), 1);  // göçler ve onarım için tek kopya
  ASSERT_FALSE(onceki.empty());
  EXPECT_EQ(durum_oku(), onceki);
  EXPECT_EQ(artanlar(), (std::vector<bool>{true, true, true, true}));
  saglam_mi();
  const auto g = son_sema_satiri();
  EXPECT_EQ(g.surum.tam(), 7);
  EXPECT_EQ(g.sonuc.metin(), "tamam");
  EXPECT_EQ(g.aciklama.metin(), "Kimlik numaraları yeniden verilmez (AUTOINCREMENT): askiler, siparisler, hastalar, gorevler");
  EXPECT_NE(gunluk().find("Kimlik onarımı uygulandı"), std::string::npos);

  // Göçlerin eklediği kolonlar ve dizin, tetikleyici, görünüm çalışır.
  {
    Baglanti con = db_baglan();
    EXPECT_TRUE(kolonlar(con, "askiler").count("ucret_alindi"));
    EXPECT_TRUE(kolonlar(con, "gorevler").count("silen"));
    EXPECT_EQ(con.tek("SELECT COUNT(*) FROM askidakiler")->operator[](0).tam(), 2);
    con.calistir("DELETE FROM siparis_kalemleri WHERE siparis_id = 2");
    con.commit();
    EXPECT_EQ(con.tek("SELECT notlar FROM siparisler WHERE id = 2")->operator[](0).metin(), "kalem silindi");
    EXPECT_THROW(con.calistir("INSERT INTO askiler(recete_no) VALUES ('SIP-3')"), VeritabaniHatasi);
    con.rollback();
  }

  // Ekle, sil, ekle: ikinci ekleme yeni bir numara alır. Sipariş 3 "SIP-3" poşetinde kullanılmış.
  struct Durum {
    Sql ekle, sil;
    std::int64_t ilk;
  };
  const Durum durumlar[] = {
      {"INSERT INTO siparisler(hasta_adi) VALUES ('yeni')",
       "DELETE FROM siparisler WHERE id = (SELECT MAX(id) FROM siparisler)", 4},
      {"INSERT INTO askiler(recete_no) VALUES (lower(hex(randomblob(8))))",
       "DELETE FROM askiler WHERE id = (SELECT MAX(id) FROM askiler)", 4},
      {"INSERT INTO hastalar(ad_soyad) VALUES ('yeni')",
       "DELETE FROM hastalar WHERE id = (SELECT MAX(id) FROM hastalar)", 5},
      {"INSERT INTO gorevler(baslik) VALUES ('yeni')",
       "DELETE FROM gorevler WHERE id = (SELECT MAX(id) FROM gorevler)", 2},
  };
  for (const auto& d : durumlar) {
    Baglanti con = db_baglan();
    con.calistir(d.ekle);
    const auto ilk = con.son_satir_no();
    con.calistir(d.sil);
    con.commit();
    con.calistir(d.ekle);
    EXPECT_EQ(ilk, d.ilk) << d.ekle.metin();
    EXPECT_EQ(con.son_satir_no(), ilk + 1) << d.ekle.metin();
    con.commit();
  }

  // İkinci hazırlık hiçbir şeyi yeniden kurmaz, kopya almaz, şema günlüğüne yazmaz.
  const auto tanimlar = tanimlar_oku();
  const auto satir_sayisi = deger("SELECT COUNT(*) FROM sema_gunlugu").tam();
  const auto ikinci = db_hazirla();
  EXPECT_TRUE(ikinci.kimlik_onarilan.empty());
  EXPECT_TRUE(ikinci.uygulanan.empty());
  EXPECT_EQ(ikinci.yedek, "");
  EXPECT_EQ(tanimlar_oku(), tanimlar);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sema_gunlugu").tam(), satir_sayisi);
}

// Sayaç verilmiş en büyük numaraya kurulur: tablodaki, silinmiş satırların çocuklarındaki ve
// siparişler için "SIP-n" reçete numaralarındaki.
TEST_F(KimlikTest, SayacVerilmisNumaralarinUstunde) {
  struct Durum {
    std::string_view betik;
    Sql ekle;
    std::int64_t beklenen;
  };
  constexpr Sql SIPARIS = "INSERT INTO siparisler(hasta_adi) VALUES ('yeni')";
  const Durum durumlar[] = {
      {"INSERT INTO siparisler(id) VALUES (1), (2);", SIPARIS, 3},
      {"INSERT INTO siparisler(id) VALUES (1), (2); INSERT INTO askiler(recete_no) VALUES ('SIP-12'), ('SIP-3');",
       SIPARIS, 13},
      {"INSERT INTO siparisler(id) VALUES (1), (2); INSERT INTO askiler(recete_no) VALUES ('SIP-40a'), ('SIP-'), "
       "('sip-90'), ('XSIP-70'), ('SIP-5.0'), ('SIP- 60'), ('SIP-99999999999999999999');",
       SIPARIS, 3},
      {"INSERT INTO askiler(recete_no) VALUES ('SIP-000000000000000007');", SIPARIS, 8},
      {"INSERT INTO siparisler(id) VALUES (1); INSERT INTO siparis_kalemleri(siparis_id) VALUES (20);", SIPARIS, 21},
      {"INSERT INTO siparisler(id, hasta_id) VALUES (1, 30); INSERT INTO hastalar(id) VALUES (2);",
       "INSERT INTO hastalar(ad_soyad) VALUES ('yeni')", 31},
      {"INSERT INTO aski_kalemler(aski_id) VALUES (9);", "INSERT INTO askiler(recete_no) VALUES ('yeni')", 10},
      {"INSERT INTO gorevler(id) VALUES (5);", "INSERT INTO gorevler(baslik) VALUES ('yeni')", 6},
  };
  for (const auto& d : durumlar) {
    std::filesystem::remove(db());
    betik_uygula(db(), std::string(ESKI_SEMA) + std::string(d.betik));
    ASSERT_EQ(db_hazirla().kimlik_onarilan.size(), 4u) << d.betik;
    Baglanti con = db_baglan();
    con.calistir(d.ekle);
    EXPECT_EQ(con.son_satir_no(), d.beklenen) << d.betik;
  }
}

TEST_F(KimlikTest, BasarisizOnarimGeriAlinirAcilisSurer) {
  onarimsiz_surum7();
  EXPECT_EQ(son_sema_satiri().sonuc.metin(), "hata");
  EXPECT_EQ(son_sema_satiri().ayrinti.metin(), "onarım engellendi");
  EXPECT_NE(gunluk().find("Kimlik onarımı BAŞARISIZ — Kimlik numaraları yeniden verilmez (AUTOINCREMENT): askiler, "
                          "siparisler, hastalar, gorevler"),
            std::string::npos);
  saglam_mi();
  // Önceden var olan kırık bağ onarımı durdurmaz; onarımın yarattığı yeni bir ihlal geri aldırır.
  betik_uygula(db(), "INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (99, 1, 'x')");
  const auto onceki = durum_oku();
  Baglanti con = db_baglan();
  const auto tablolar = kimlik_onarimi_gereken(con);
  ASSERT_EQ(tablolar.size(), 4u);
  try {
    kimlikleri_onar(con, tablolar, [](Baglanti& c, std::string_view adim) {
      if (adim == "gorevler numaralandi") c.calistir("DELETE FROM askiler WHERE id = 1");
    });
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("yabancı anahtar denetimi yeni bir ihlal gösterdi: aski_hatirlatma"))
        << e.what();
  }
  EXPECT_FALSE(con.islem_acik());
  EXPECT_EQ(con.tek("PRAGMA foreign_keys")->operator[](0).tam(), 1);
  EXPECT_EQ(con.tek("PRAGMA legacy_alter_table")->operator[](0).tam(), 0);
  EXPECT_EQ(durum_oku(), onceki);
  EXPECT_EQ(artanlar(), (std::vector<bool>{false, false, false, false}));

  EXPECT_EQ(kimlikleri_onar(con, tablolar).size(), 4u);
  EXPECT_EQ(con.tek("PRAGMA foreign_keys")->operator[](0).tam(), 1);
  EXPECT_EQ(durum_oku(), onceki);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM pragma_foreign_key_check").tam(), 1);  // yalnızca eski kırık bağ
}

// Onarımın her adımında SIGKILL ile ölen süreç eski tabloları ve bütün satırları olduğu gibi bırakır;
// sonraki hazırlık onarımı tamamlar.
TEST_F(KimlikTest, OldurulenOnarimEskiTablolariBozmaz) {
  onarimsiz_surum7();
  const auto onceki = durum_oku();
  const auto tanimlar = tanimlar_oku();
  for (std::string_view adim : {"askiler kopyalandi", "askiler silindi", "siparisler adlandirildi",
                                "hastalar numaralandi", "gorevler kuruldu", "denetlendi"}) {
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      HazirlikSecenekleri s;
      s.kimlik_adimi = [adim](Baglanti&, std::string_view a) {
        if (a == adim) ::raise(SIGKILL);
      };
      try {
        db_hazirla(s);
      } catch (...) {
        ::_exit(4);
      }
      ::_exit(3);  // o adıma hiç gelinmedi
    }
    int durum_kodu = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum_kodu, 0), cocuk);
    ASSERT_TRUE(WIFSIGNALED(durum_kodu) && WTERMSIG(durum_kodu) == SIGKILL) << adim << ": " << durum_kodu;
    saglam_mi();
    EXPECT_EQ(tanimlar_oku(), tanimlar) << adim;
    EXPECT_EQ(durum_oku(), onceki) << adim;
  }
  const auto r = db_hazirla();
  EXPECT_EQ(r.kimlik_onarilan.size(), 4u);
  EXPECT_EQ(artanlar(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(durum_oku(), onceki);
  saglam_mi();
}

}  // namespace
}  // namespace morvadelin::data::test
