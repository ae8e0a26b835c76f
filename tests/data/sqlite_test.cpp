// Bağlantı katmanı: işlem kuralı, konumla okunan satırlar, bağlantı ayarları ve şema yoklamaları.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/veri_yardim.h"
#include "destek/gecici.h"
#include "destek/sahte_baglar.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

class SqliteTest : public VeriTest {
 protected:
  void SetUp() override {
    VeriTest::SetUp();
    Baglanti con = Baglanti::ac(db());
    con.calistir("CREATE TABLE t (id INTEGER PRIMARY KEY, ad TEXT)");
  }
  std::int64_t sayi() { return deger("SELECT COUNT(*) FROM t").tam(); }
};

TEST_F(SqliteTest, CommitsizKapanisYazilanlariAtar) {
  {
    Baglanti con = db_baglan();
    con.calistir("INSERT INTO t(ad) VALUES (?)", {"bir"});
    con.calistir("UPDATE t SET ad=? WHERE ad=?", {"iki", "bir"});
    EXPECT_TRUE(con.islem_acik());
  }
  EXPECT_EQ(sayi(), 0);
  {
    Baglanti con = db_baglan();
    con.calistir("INSERT INTO t(ad) VALUES (?)", {"bir"});
    con.calistir("INSERT INTO t(ad) VALUES (?)", {"iki"});
    con.commit();
    EXPECT_FALSE(con.islem_acik());
    con.calistir("INSERT INTO t(ad) VALUES (?)", {"uc"});
    con.kapat();
  }
  EXPECT_EQ(sayi(), 2);
}

TEST_F(SqliteTest, OkumaVePragmaIslemAcmaz) {
  Baglanti con = db_baglan();
  con.calistir("SELECT ad FROM t");
  con.calistir("PRAGMA user_version");
  EXPECT_FALSE(con.islem_acik());
  // İşlem yokken şema deyimi kendi başına kalıcıdır.
  con.calistir("CREATE TABLE u (x)");
  EXPECT_FALSE(con.islem_acik());
  con.kapat();
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='u'").tam(), 1);
}

TEST_F(SqliteTest, HerSatirCalistirlaAyniDegerleriVerir) {
  Baglanti con = db_baglan();
  con.calistir("CREATE TABLE d (m, s)");
  con.calistir("INSERT INTO d VALUES ('a b', 7), (NULL, NULL), ('', 2.5), (x'6869', -3)");
  con.commit();
  const auto beklenen = con.calistir("SELECT m, s FROM d WHERE rowid >= ? ORDER BY rowid", {1});
  std::vector<std::pair<std::optional<std::string>, std::int64_t>> gorulen;
  con.her_satir("SELECT m, s FROM d WHERE rowid >= ? ORDER BY rowid", {1}, [&](const Baglanti::SatirGorunumu& r) {
    const auto m = r.metin(0);
    gorulen.emplace_back(m ? std::optional<std::string>(*m) : std::nullopt, r.tam(1));
  });
  ASSERT_EQ(gorulen.size(), beklenen.size());
  for (std::size_t i = 0; i < gorulen.size(); ++i) {
    EXPECT_EQ(gorulen[i].first, beklenen[i][0].metin_ya()) << i;
    EXPECT_EQ(gorulen[i].second, beklenen[i][1].tam()) << i;
  }
  EXPECT_FALSE(con.islem_acik());
  // Hatalı deyim ve geri çağrının hatası çağırana gider; bağlantı kullanılabilir kalır.
  EXPECT_THROW(con.her_satir("SELECT yok FROM d", {}, [](const Baglanti::SatirGorunumu&) {}), VeritabaniHatasi);
  EXPECT_THROW(con.her_satir("SELECT m FROM d", {}, [](const Baglanti::SatirGorunumu&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(con.calistir("SELECT COUNT(*) FROM d")[0][0].tam(), 4);
}

TEST_F(SqliteTest, BeginImmediateIkinciIslemAcmaz) {
  Baglanti con = db_baglan();
  con.calistir("BEGIN IMMEDIATE");
  con.calistir("INSERT INTO t(ad) VALUES (?)", {"a"});
  con.calistir_hepsi("INSERT INTO t(ad) VALUES (?)", {{"b"}, {"c"}});
  con.commit();
  EXPECT_EQ(sayi(), 3);
}

// Tcl, LC_CTYPE'ı ortamdan kurar; tr_TR'de toupper('i') 'I' değildir, ondalık ayraç virgüldür.
TEST_F(SqliteTest, KucukHarfliYazanDeyimTurkceYereldeDeIslemAcar) {
  morvadelin::test::YerelAyar tr;
  ASSERT_TRUE(tr.hazir()) << "tr_TR.UTF-8 yerel ayarı kurulu değil";
  {
    Baglanti con = db_baglan();
    con.calistir("INSERT INTO t(id, ad) VALUES (1, 'ilk')");
    con.commit();
  }
  const Sql yazanlar[] = {
      "insert into t(ad) values ('a')",
      "  -- not\n update t set ad = 'b'",
      "delete from t",
      "replace into t(id, ad) values (1, 'c')",
      "with v(x) as (select 'd') insert into t(ad) select x from v",
      "InSeRt into t(ad) values ('e')",
  };
  for (Sql sql : yazanlar) {
    Baglanti con = db_baglan();
    con.calistir(sql);
    EXPECT_TRUE(con.islem_acik()) << sql.metin();
  }
  EXPECT_EQ(sayi(), 1);
  EXPECT_EQ(deger("SELECT ad FROM t").metin(), "ilk");
  Baglanti con = db_baglan();
  con.calistir("with v(x) as (select 1) select x from v");
  EXPECT_FALSE(con.islem_acik());
}

TEST_F(SqliteTest, MetindenOndalikTurkceYereldeNoktayla) {
  morvadelin::test::YerelAyar tr;
  ASSERT_TRUE(tr.hazir()) << "tr_TR.UTF-8 yerel ayarı kurulu değil";
  Baglanti con = db_baglan();
  const auto r = con.tek("SELECT '2.5', ' -1.25e3', '+0.5x', 'abc', '', 0.1, 2.5");
  ASSERT_TRUE(r);
  const double beklenen[] = {2.5, -1250.0, 0.5, 0.0, 0.0};
  for (std::size_t i = 0; i < std::size(beklenen); ++i) EXPECT_EQ((*r)[i].ondalik(), beklenen[i]) << (*r)[i].metin();
  EXPECT_EQ((*r)[5].metin(), "0.1");
  EXPECT_EQ((*r)[6].metin(), "2.5");
}

TEST_F(SqliteTest, ElleKipHerDeyimHemenGecerli) {
  Baglanti con = db_baglan();
  con.elle_kip(true);
  con.calistir("INSERT INTO t(ad) VALUES (?)", {"a"});
  EXPECT_FALSE(con.islem_acik());
  EXPECT_EQ(sayi(), 1);  // başka bağlantı görür
  con.calistir("BEGIN IMMEDIATE");
  con.calistir("INSERT INTO t(ad) VALUES (?)", {"b"});
  con.kapat();
  EXPECT_EQ(sayi(), 1);
}

TEST_F(SqliteTest, SatirlarKonumlaVeTurleriyle) {
  Baglanti con = db_baglan();
  const auto r = con.tek("SELECT NULL, 42, 1.5, 'şık', x'00ff', ?", {std::optional<std::string>()});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 6u);
  EXPECT_TRUE((*r)[0].bos());
  EXPECT_EQ((*r)[1].tam(), 42);
  EXPECT_EQ((*r)[2].ondalik(), 1.5);
  EXPECT_EQ((*r)[3].metin(), "şık");
  EXPECT_EQ(*(*r)[4].ikili(), (Deger::Blob{0x00, 0xff}));
  EXPECT_TRUE((*r)[5].bos());
  EXPECT_FALSE(con.tek("SELECT ad FROM t WHERE id=?", {999}));
}

TEST_F(SqliteTest, KotuKullanimReddedilir) {
  Baglanti con = db_baglan();
  // Deyim yığma: ikinci deyim hiç çalışmaz.
  EXPECT_THROW(con.calistir("INSERT INTO t(ad) VALUES ('a'); DROP TABLE t"), VeritabaniHatasi);
  EXPECT_THROW(con.calistir("INSERT INTO t(ad) VALUES (?)", {}), VeritabaniHatasi);
  EXPECT_THROW(con.calistir("INSERT INTO t(ad) VALUES (?)", {"a", "b"}), VeritabaniHatasi);
  con.kapat();
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='t'").tam(), 1);
  EXPECT_THROW(con.calistir("SELECT 1"), VeritabaniHatasi);
}

TEST_F(SqliteTest, UniqueHatasiKodIleGelir) {
  Baglanti con = db_baglan();
  con.calistir("CREATE TABLE k (a TEXT UNIQUE)");
  con.calistir("INSERT INTO k(a) VALUES (?)", {"x"});
  try {
    con.calistir("INSERT INTO k(a) VALUES (?)", {"x"});
    FAIL();
  } catch (const VeritabaniHatasi& e) {
    EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos);
    EXPECT_FALSE(e.mesgul());
  }
}

// Personelin gördüğü metin Türkçe; SQLite'ın metni "Ayrıntı:" satırında kalır.
TEST_F(SqliteTest, SikHatalarTurkceAyrintiSatiriylaGelir) {
  const struct {
    int kod;
    const char* basi;  // boşsa metin olduğu gibi
  } kodlar[] = {
      {SQLITE_BUSY, "Veritabanı şu an meşgul ya da kilitli"},
      {SQLITE_LOCKED, "Veritabanı şu an meşgul ya da kilitli"},
      {SQLITE_CORRUPT_INDEX, "Veritabanı dosyası bozuk."},
      {SQLITE_NOTADB, "Dosya bir veritabanı değil ya da ilk sayfası bozuk."},
      {SQLITE_FULL, "Disk dolu: veritabanına yazılamadı."},
      {SQLITE_READONLY_DBMOVED, "Veritabanına yazılamıyor: dosya salt okunur"},
      {SQLITE_CANTOPEN, "Veritabanı dosyası açılamadı"},
      {SQLITE_CONSTRAINT_UNIQUE, ""},
      {SQLITE_MISUSE, ""},
  };
  for (const auto& c : kodlar) {
    const VeritabaniHatasi e(c.kod, "english text");
    const std::string m = e.what();
    EXPECT_EQ(e.ozgun(), "english text");
    if (*c.basi) {
      EXPECT_EQ(m.rfind(c.basi, 0), 0u) << m;
      EXPECT_TRUE(m.ends_with("\nAyrıntı: english text")) << m;
    } else {
      EXPECT_EQ(m, "english text");
    }
  }

  // Gerçek dosyalar: veritabanı olmayan, açılamayan ve salt okunur.
  const fs::path cop = klasor->yol() / "cop.db";
  std::ofstream(cop) << std::string(4096, 'x');
  const fs::path salt = klasor->yol() / "salt.db";
  { Baglanti::ac(salt).calistir("CREATE TABLE s(a)"); }
  ::chmod(salt.c_str(), 0444);
  const bool kok = ::geteuid() == 0;
  const struct {
    std::function<void()> is;
    const char* basi;
    const char* ayrinti;
  } dosyalar[] = {
      {[&] { Baglanti::ac(cop).calistir("SELECT * FROM sqlite_master"); }, "Dosya bir veritabanı değil",
       "\nAyrıntı: file is not a database"},
      {[&] { Baglanti::ac(klasor->yol() / "yok" / "a.db"); }, "Veritabanı dosyası açılamadı",
       "\nAyrıntı: unable to open database file: "},
      {[&] { Baglanti::ac(salt).calistir("INSERT INTO s VALUES (1)"); }, "Veritabanına yazılamıyor",
       "\nAyrıntı: attempt to write a readonly database"},
  };
  for (const auto& d : dosyalar) {
    if (kok && std::string_view(d.basi) == "Veritabanına yazılamıyor") continue;  // kök her dosyaya yazar
    try {
      d.is();
      ADD_FAILURE() << d.basi;
    } catch (const VeritabaniHatasi& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind(d.basi, 0), 0u) << m;
      EXPECT_NE(m.find(d.ayrinti), std::string::npos) << m;
    }
  }
}

TEST_F(SqliteTest, HazirIfadeBaglantiKapaninCalismaz) {
  Baglanti con = db_baglan();
  auto ifade = con.hazirla("INSERT INTO t(ad) VALUES (?)");
  ifade.calistir({"a"});
  EXPECT_TRUE(con.islem_acik());
  con.kapat();
  EXPECT_THROW(ifade.calistir({"b"}), VeritabaniHatasi);
  EXPECT_EQ(sayi(), 0);
}

TEST_F(SqliteTest, BaglantiAyarlari) {
  Baglanti con = db_baglan();
  EXPECT_EQ(con.tek("PRAGMA busy_timeout")->operator[](0).tam(), 15000);
  EXPECT_EQ(con.tek("PRAGMA foreign_keys")->operator[](0).tam(), 1);
  EXPECT_EQ(con.tek("PRAGMA synchronous")->operator[](0).tam(), 3);  // EXTRA
  EXPECT_EQ(con.tek("PRAGMA journal_mode")->operator[](0).metin(), "delete");
  // Yol verilirse o dosya; yoksa boş veritabanı olarak oluşur.
  const fs::path baska = klasor->yol() / "baska.db";
  db_baglan(baska).calistir("CREATE TABLE b (x)");
  EXPECT_TRUE(fs::exists(baska));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='b'").tam(), 0);
}

// Kilit beklemesinin gözcüsü: gördüğünü kaydeder; istenirse ilk "bekleniyor"da öteki bağlantının
// kilidini bırakır (aynı iş parçacığında, zamanlamasız).
struct KayitciGozcu : KilitGozcusu {
  std::vector<std::string> olaylar;
  std::function<void()> ilk_beklemede;
  std::chrono::steady_clock::time_point baslangic, basladi_an;
  void basladi() override {
    basladi_an = std::chrono::steady_clock::now();
    olaylar.push_back("basladi");
  }
  void bekleniyor() override {
    if (olaylar.back() != "bekleniyor") olaylar.push_back("bekleniyor");
    if (auto f = std::exchange(ilk_beklemede, nullptr)) f();
  }
  void bitti() override { olaylar.push_back("bitti"); }
};

TEST_F(SqliteTest, UzunKilitBeklemesiGozcuyeGorunurKilitAlininYaDaSureDoluncaBiter) {
  KayitciGozcu g;
  kilit_gozcusu_kur(&g);
  struct Geri {
    ~Geri() { kilit_gozcusu_kur(nullptr); }
  } geri;
  using namespace std::chrono;

  // Öteki bağlantı kilidi tutarken yazış bekler; kilit gözcünün içinden bırakılınca yazı bir kez iner.
  {
    Baglanti tutan = Baglanti::ac(db());
    tutan.calistir("BEGIN EXCLUSIVE");
    tutan.calistir("INSERT INTO t(ad) VALUES ('oteki')");
    g.ilk_beklemede = [&] { tutan.commit(); };
    g.baslangic = steady_clock::now();
    Baglanti con = db_baglan();
    con.calistir("INSERT INTO t(ad) VALUES ('bu')");
    con.commit();
    EXPECT_EQ(g.olaylar, (std::vector<std::string>{"basladi", "bekleniyor", "bitti"}));
    EXPECT_GE(g.basladi_an - g.baslangic, KILIT_GOSTERME_ESIGI);
    EXPECT_EQ(deger("SELECT group_concat(ad, ',') FROM t").metin(), "oteki,bu");
  }
  // Kilit bırakılmazsa süre dolunca meşgul hatası gelir, gösterilen bekleme kapanır, hiçbir şey yazılmaz.
  g.olaylar.clear();
  {
    Baglanti tutan = Baglanti::ac(db());
    tutan.calistir("BEGIN EXCLUSIVE");
    Baglanti con = Baglanti::ac(db(), 600);
    try {
      con.calistir("INSERT INTO t(ad) VALUES ('zaman_asimi')");
      ADD_FAILURE() << "kilit beklemesi bitmedi";
    } catch (const VeritabaniHatasi& e) {
      EXPECT_TRUE(e.mesgul()) << e.what();
    }
    EXPECT_EQ(g.olaylar, (std::vector<std::string>{"basladi", "bekleniyor", "bitti"}));
    con.kapat();
    tutan.rollback();
  }
  EXPECT_EQ(sayi(), 2);
  // Kısa bekleme ve gözcüsü kurulmamış iş parçacığı hiçbir şey göstermez.
  g.olaylar.clear();
  {
    Baglanti tutan = Baglanti::ac(db());
    tutan.calistir("BEGIN EXCLUSIVE");
    std::thread isci([&] {
      Baglanti con = Baglanti::ac(db(), 600);
      EXPECT_THROW(con.calistir("INSERT INTO t(ad) VALUES ('isci')"), VeritabaniHatasi);
    });
    isci.join();
    Baglanti kisa = Baglanti::ac(db(), 100);
    EXPECT_THROW(kisa.calistir("INSERT INTO t(ad) VALUES ('kisa')"), VeritabaniHatasi);
    tutan.rollback();
  }
  EXPECT_TRUE(g.olaylar.empty());
  EXPECT_EQ(sayi(), 2);
}

// Yerine başka dosya konan ya da silinen veritabanını açık bağlantı görmez: bunu bilmesi gerekir.
TEST_F(SqliteTest, DosyaTasindiYerineBaskasiVeSilinme) {
  Baglanti con = db_baglan();
  EXPECT_FALSE(con.dosya_tasindi());
  const fs::path yeni = klasor->yol() / "yeni.db";
  db_baglan(yeni).calistir("CREATE TABLE y (x)");
  fs::rename(yeni, db());
  EXPECT_TRUE(con.dosya_tasindi());
  Baglanti taze = db_baglan();
  EXPECT_FALSE(taze.dosya_tasindi());
  fs::remove(db());
  EXPECT_TRUE(taze.dosya_tasindi());
}

TEST_F(SqliteTest, UzaktakiKlasordeDeSynchronousExtra) {
  morvadelin::test::SahteBaglar baglar;
  baglar.cifs("//sunucu/paylasim", klasor->yol() / "mnt");
  yerel_dosya_yaz(R"({"ortak_klasor": "  //sunucu/paylasim  "})");
  yollari_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources");
  ASSERT_TRUE(core::yollar().AG_UZERINDE);
  // Ana bilgisayarın dosyası da paylaşılan da aynı: günlüğün silinişi de diske iner.
  Baglanti con = db_baglan(klasor->yol() / "yerel.db");
  EXPECT_EQ(con.tek("PRAGMA synchronous")->operator[](0).tam(), 3);
}

TEST_F(SqliteTest, SemaYoklamalari) {
  {
    Baglanti bos = db_baglan(klasor->yol() / "bos.db");
    EXPECT_EQ(temel_sema_eksik(bos),
              (std::vector<std::string>{"askiler", "aski_kalemler", "hastalar", "urun_katalogu", "siparisler"}));
    bos.calistir("CREATE TABLE askiler (id INTEGER PRIMARY KEY)");
    bos.calistir("CREATE TABLE aski_kalemler (id)");
    bos.calistir("CREATE TABLE hastalar (id)");
    bos.calistir("CREATE TABLE urun_katalogu (barkod)");
    EXPECT_EQ(temel_sema_eksik(bos), (std::vector<std::string>{"siparisler"}));
    bos.calistir("CREATE TABLE siparisler (id)");
    EXPECT_TRUE(temel_sema_eksik(bos).empty());

    EXPECT_TRUE(kolonlar(bos, "yok_tablo").empty());
    kolon_ekle(bos, "yok_tablo", "x", "TEXT");  // atmaz, bir şey yapmaz
    EXPECT_EQ(bos.tek("SELECT COUNT(*) FROM sqlite_master WHERE name='yok_tablo'").value()[0].tam(), 0);

    kolon_ekle(bos, "askiler", "soguk", "INTEGER DEFAULT 0");
    kolon_ekle(bos, "askiler", "soguk", "TEXT DEFAULT 'x'");  // var: dokunulmaz
    EXPECT_EQ(kolonlar(bos, "askiler"), (std::set<std::string>{"id", "soguk"}));
    bos.calistir("INSERT INTO askiler(id) VALUES (1)");
    EXPECT_EQ(bos.tek("SELECT soguk FROM askiler")->operator[](0).tam(), 0);
  }
}

}  // namespace
}  // namespace morvadelin::data::test
