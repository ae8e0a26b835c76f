// Paylaşılan kaydın koşullu yazımı ve her yazım işleminden önceki şema sürümü denetimi; öteki terminal
// gerçekten ayrı bir süreç (sqlite3).
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/baglanti.h"
#include "data/goc.h"
#include "data/kosullu_yazim.h"
#include "data/veri_yardim.h"
#include "destek/ikinci_terminal.h"

namespace morvadelin::data::test {
namespace {

// Checks that kosullu_yaz writes only while the record still matches what was read, and that a
// newer schema version stops writing. SetUp gives each test a small record k with a child table
// kalem; okuyucu turns both into one flat trace, read first through iz_al and again inside
// kosullu_yaz. Between the two, oteki_yazar can change the data from a separate process. The last
// test raises user_version the same way, expects SemaDahaYeni on connections opened before and
// after the change, then lowers it again.
class KosulluYazimTest : public VeriTest {
 protected:
  void SetUp() override {
    VeriTest::SetUp();
    betik_uygula(db(), "CREATE TABLE k (id INTEGER PRIMARY KEY, ad TEXT, tel TEXT, notu TEXT);"
                       "CREATE TABLE kalem (kid INTEGER, ad TEXT);"
                       "INSERT INTO k VALUES (1, 'Ali', '505', NULL);"
                       "INSERT INTO kalem VALUES (1, 'Parol');");
  }
  // The trace is positional: 0 ad, 1 tel, 2 notu, and from 3 on one entry for each kalem row. The
  // starting data gives {Ali, 505, NULL, Parol}. The numbers expected in degisenler are these
  // positions.
  static IzOkuyucu okuyucu() {
    return [](Baglanti& c) -> std::optional<Degerler> {
      auto iz = sorgu_izi(c, "SELECT ad, tel, notu FROM k WHERE id=1", {});
      // A missing k row ends the trace here, before kalem is read, so a deleted record is reported
      // as deleted even though its kalem row is still there.
      if (!iz) return iz;
      // Entries are compared by position, so the order must be fixed; without ORDER BY an
      // untouched record could look changed.
      for (const auto& s : c.calistir("SELECT ad FROM kalem WHERE kid=1 ORDER BY rowid"))
        iz->push_back(s[0]);
      return iz;
    };
  }
  void oteki_yazar(const std::string& sql) {
    morvadelin::test::IkinciTerminal oteki(db());
    // The marker is printed after the SQL, so seeing it means the other process has got through
    // the statement. It needs its own line because sqlite3 accepts dot commands only at the start
    // of one.
    ASSERT_TRUE(oteki.calistir(sql + "\n.print tamam\n", "tamam"));
  }
  KosulluSonuc notu_yaz(const Degerler& okunan, const std::string& notu) {
    // A fresh connection for each call, so the write does not lean on a transaction or state of
    // the caller's connection. The callback's true asks for the change to be kept.
    Baglanti con = db_baglan();
    return kosullu_yaz(con, okuyucu(), okunan, [&](Baglanti& c) {
      c.calistir("UPDATE k SET notu=? WHERE id=1", {notu});
      return true;
    });
  }
};

TEST_F(KosulluYazimTest, YalnizcaOkunduguGibiyseYazilir) {
  Baglanti con = db_baglan();
  const auto okunan = iz_al(con, okuyucu());
  ASSERT_TRUE(okunan);
  EXPECT_EQ(*okunan, (Degerler{"Ali", "505", nullptr, "Parol"}));
  // Reading the trace must leave no transaction behind, since the other process and notu_yaz write
  // through their own connections while con stays open.
  EXPECT_FALSE(con.islem_acik());

  struct Durum {
    const char* oteki;  // arada öteki terminalin yaptığı
    KosulluSonuc::Durum beklenen;
    std::vector<std::size_t> degisenler;
    const char* metin;  // degisti_metni'nde aranan
  };
  // Changing tel touches position 1; ad and notu give 0 and 2. A second kalem makes the trace five
  // long against four, so the new position 4 is the difference, and as it lies past the three
  // labels it is named "kalemler".
  const Durum tablo[] = {
      {"", KosulluSonuc::Durum::Yazildi, {}, ""},
      {"UPDATE k SET tel='532' WHERE id=1;", KosulluSonuc::Durum::Degisti, {1}, "(telefon)"},
      {"UPDATE k SET ad='Veli', notu='x' WHERE id=1;", KosulluSonuc::Durum::Degisti, {0, 2}, "(ad, not)"},
      {"INSERT INTO kalem VALUES (1, 'Aspirin');", KosulluSonuc::Durum::Degisti, {4}, "(kalemler)"},
      {"DELETE FROM k WHERE id=1;", KosulluSonuc::Durum::Silinmis, {}, "silinmiş; hiçbir şey kaydedilmedi."},
  };
  for (const auto& d : tablo) {
    SCOPED_TRACE(d.oteki);
    // Puts back exactly the values okunan was read from, so that one early reading serves every
    // row of the table.
    betik_uygula(db(), "DELETE FROM k; DELETE FROM kalem; INSERT INTO k VALUES (1, 'Ali', '505', NULL);"
                       "INSERT INTO kalem VALUES (1, 'Parol');");
    if (*d.oteki) oteki_yazar(d.oteki);
    const auto r = notu_yaz(*okunan, "bizim not");
    EXPECT_EQ(r.durum, d.beklenen);
    EXPECT_EQ(r.degisenler, d.degisenler);
    const Deger notu = deger("SELECT IFNULL(notu, '-') FROM k WHERE id=1");
    if (d.beklenen == KosulluSonuc::Durum::Yazildi) {
      EXPECT_EQ(notu, Deger("bizim not"));
      // The current trace is handed back only for a refused write; after a successful one simdi
      // stays empty.
      EXPECT_FALSE(r.simdi);
    } else {
      EXPECT_NE(notu, Deger("bizim not"));  // öteki terminalin yaptığı yerinde
      EXPECT_NE(degisti_metni(r, {"ad", "telefon", "not"}).find(d.metin), std::string::npos)
          << degisti_metni(r, {"ad", "telefon", "not"});
    }
  }
}

TEST_F(KosulluYazimTest, VazgecmeVeHataHicbirSeyBirakmaz) {
  Baglanti con = db_baglan();
  const auto okunan = *iz_al(con, okuyucu());
  auto r = kosullu_yaz(con, okuyucu(), okunan, [](Baglanti& c) {
    c.calistir("UPDATE k SET notu='yarım' WHERE id=1");
    return false;
  });
  EXPECT_EQ(r.durum, KosulluSonuc::Durum::Vazgecildi);
  EXPECT_FALSE(con.islem_acik());
  // An exception from the callback must reach the caller unchanged, but only after the transaction
  // is closed, which the next check looks at.
  EXPECT_THROW(kosullu_yaz(con, okuyucu(), okunan,
                           [](Baglanti& c) -> bool {
                             c.calistir("UPDATE k SET notu='yarım' WHERE id=1");
                             throw std::runtime_error("disk dolu");
                           }),
               std::runtime_error);
  EXPECT_FALSE(con.islem_acik());
  // Covers both attempts at once: each had already run its UPDATE, so a NULL here means both were
  // rolled back.
  EXPECT_EQ(deger("SELECT notu IS NULL FROM k"), Deger(1));
  EXPECT_EQ(degisti_metni(r, {}, "silinmedi", false).find("Kaydın güncel"), std::string::npos);
}

// Başka bir terminal (daha yeni program) şemayı yükseltince bu programın açık bağlantısı da yeni
// bağlantısı da yazmaz: her yazım işleminin ilk yazan deyimi "ESKİ" ile durur; okuma sürer.
TEST_F(KosulluYazimTest, DahaYeniSemayaYazilmaz) {
  betik_uygula(db(), "PRAGMA user_version=7");
  Baglanti acik = db_baglan();
  // Proves that this connection can write under version 7, so its refusal below comes from the
  // version change alone.
  acik.calistir("INSERT INTO k(ad) VALUES ('önce')");
  acik.commit();
  oteki_yazar("PRAGMA user_version=8;");
  auto dene = [](Baglanti& c, auto&& is) {
    try {
      is();
      // No exception gives an empty text, which cannot equal eski, so a write that slips through
      // fails the comparison.
      return std::string();
    } catch (const SemaDahaYeni& e) {
      EXPECT_FALSE(c.islem_acik());
      return std::string(e.what());
    }
  };
  const std::string eski = eski_program_metni(8, SEMA_SURUM);
  EXPECT_EQ(dene(acik, [&] { acik.calistir("INSERT INTO k(ad) VALUES ('sonra')"); }), eski);
  Baglanti yeni = db_baglan();
  EXPECT_EQ(dene(yeni, [&] {
              yeni.calistir("BEGIN IMMEDIATE");
              yeni.calistir("SELECT COUNT(*) FROM k");
              yeni.calistir("UPDATE k SET notu='x'");
            }),
            eski);
  yeni.rollback();
  EXPECT_EQ(dene(yeni, [&] { yeni.calistir("CREATE TABLE sonradan(x)"); }), eski);
  // yeni only reads the trace here; the write goes through the connection that notu_yaz opens
  // itself.
  EXPECT_EQ(dene(yeni, [&] { notu_yaz(*iz_al(yeni, okuyucu()), "x"); }), eski);
  // Two rows: Ali from SetUp and the one committed under version 7.
  EXPECT_EQ(yeni.calistir("SELECT ad FROM k ORDER BY id").size(), 2u);  // okuma sürer
  EXPECT_EQ(deger("SELECT COUNT(*) FROM k WHERE ad='sonra' OR notu IS NOT NULL").tam(), 0);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='sonradan'").tam(), 0);
  // Sürüm yeniden bu programınkine inerse (geri yükleme) aynı bağlantı yine yazar.
  oteki_yazar("PRAGMA user_version=7;");
  // acik was refused earlier and is not reopened, so the refusal must not stick to a connection;
  // the version is looked at again for each write.
  acik.calistir("INSERT INTO k(ad) VALUES ('sonra')");
  acik.commit();
  EXPECT_EQ(deger("SELECT COUNT(*) FROM k WHERE ad='sonra'").tam(), 1);
}

}  // namespace
}  // namespace morvadelin::data::test
