// Tarama kutusunun kuralları, ekransız: Türkçe katlamayla eşleme, aranan ve aranmayan alanlar,
// okutulan kodun yolu, Enter kararı, seçimin yürümesi, düşüşün boyları, satır metinleri ve bir
// duraklamanın okuması gerçek şemalı veritabanında.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "home/tarama.h"

namespace morvadelin::home {
namespace {

namespace fs = std::filesystem;

// Every record gets id 1 and an empty second place field, so a test varies just the texts it
// names. The default tc is a full eleven-digit number because one row of the matching table
// searches for exactly that number and must find nothing.
AramaKaydi kayit(const std::string& ad, const std::string& kod = "R1", const std::string& ilac = {},
                 const std::string& barkod = {}, const std::string& tc = "12345678901",
                 const std::string& yer = "12") {
  return arama_kaydi(1, kod, ad, yer, "", tc, ilac, barkod);
}

TEST(TaramaEsleme, KatlamaVeAlanlar) {
  struct Ornek {
    const char* yazilan;
    AramaKaydi k;
    bool bulur;
  };
  // Words match in any order and inside longer words: "ali veli" finds VELİ ALİOĞLU, and "69912"
  // finds 8699123456789 from its second digit on. Each word has to be found, so "ali zeki" fails
  // on the same record. A repeated word needs no second occurrence: "ali ali" is satisfied by the
  // single ALİ in ALİ KAYA.
  const Ornek ornekler[] = {
      {"ismail", kayit("İSMAİL YILDIZ"), true},
      {"ISIK", kayit("Ayşe Işık"), true},
      {"cicek", kayit("ÇİÇEK ARSLAN"), true},
      {"ali veli", kayit("VELİ ALİOĞLU"), true},
      {"veli ali", kayit("VELİ ALİOĞLU"), true},
      {"ali ali", kayit("ALİ KAYA"), true},
      {"ali zeki", kayit("VELİ ALİOĞLU"), false},
      {"parol", kayit("AHMET", "R1", "PAROL 500 MG · ARVELES"), true},
      {"69912", kayit("AHMET", "R1", "PAROL", "8699123456789 8690000000001"), true},
      {"sip-1", kayit("AHMET", "SIP-12"), true},
      // TC ve yer aranmaz.
      {"12345678901", kayit("AHMET"), false},
      {"buzdolabi", kayit("AHMET", "R1", {}, {}, "1", "Buzdolabı"), false},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(eslesir(o.k, arama_sozcukleri(o.yazilan)), o.bulur) << o.yazilan << " / " << o.k.ad;
}

TEST(TaramaEsleme, KayitAlanlari) {
  // The arguments after the name are place, cold place, tc, medicines and barcodes. Several are
  // adjacent strings, so swapping two of them would still compile; the distinct values here make
  // such a swap show up in the checks below.
  const auto k = arama_kaydi(7, "R7", "ALİ", "12", "Buzdolabı", "", "A · B", "1 2");
  EXPECT_EQ(k.yer, "12 + Buzdolabı");
  EXPECT_EQ(arama_kaydi(7, "", "", "", "Buzdolabı", "", "", "").yer, "Buzdolabı");
  EXPECT_EQ(arama_kaydi(7, "", "", "", "", "", "", "").yer, "");
  // The search text is the folded name, code, medicines and barcodes joined by single spaces.
  // Neither 12 nor Buzdolabı appears in it, which is why a place cannot be searched for.
  EXPECT_EQ(k.arama, "ali r7 a · b 1 2");
}

TEST(TaramaKurallari, GonderimVeKisaMetin) {
  // Length decides between two all-digit texts: 11 digits are still a pouch code, 12 are already a
  // medicine barcode. One letter among 13 characters makes it a pouch code again. Outer spaces are
  // ignored, and a text of nothing but spaces sends nothing.
  const std::pair<const char*, Gonderim> ornekler[] = {
      {"12345678901", Gonderim::PosetKodu},      {"123456789012", Gonderim::IlacBarkodu},
      {"8699123456789", Gonderim::IlacBarkodu},  {"SIP-12", Gonderim::PosetKodu},
      {"  M-01 ", Gonderim::PosetKodu},          {"   ", Gonderim::Yok},
      {"", Gonderim::Yok},                       {" 8699123456789 ", Gonderim::IlacBarkodu},
      {"869912345678X", Gonderim::PosetKodu},
  };
  for (auto [metin, beklenen] : ornekler) EXPECT_EQ(gonderim(metin), beklenen) << "'" << metin << "'";
  EXPECT_FALSE(aranir_mi("a"));
  // The letter ç takes two bytes in UTF-8, so this row fails if length is counted in bytes: the
  // limit is two characters after trimming.
  EXPECT_FALSE(aranir_mi("  ç  "));
  EXPECT_TRUE(aranir_mi(" al "));
}

TEST(TaramaKurallari, EnterKarari) {
  struct Ornek {
    int n, secili;
    bool taze;
    EnterKarari beklenen;
  };
  // The freshness flag outranks the other two values. With 3 rows and row 1 selected, a fresh list
  // delivers row 1, while a stale one queries again, so Enter can't deliver from a list that no
  // longer belongs to the text in the box.
  const Ornek ornekler[] = {
      {3, 1, true, {EnterKarari::Teslim, 1}},    // seçili satır
      {1, -1, true, {EnterKarari::Teslim, 0}},   // tek satır
      {3, -1, true, {EnterKarari::IlkiniSec, 0}},
      {0, -1, true, {EnterKarari::Sorgula}},
      {3, 1, false, {EnterKarari::Sorgula}},     // bekleyen arama ya da metni değişmiş liste
      {1, -1, false, {EnterKarari::Sorgula}},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(enter_karari(o.n, o.secili, o.taze), o.beklenen) << o.n << " " << o.secili << " " << o.taze;
}

TEST(TaramaKurallari, SecimYuruyusu) {
  struct Ornek {
    int n, secili, yon, beklenen;
  };
  // The fields are row count, selected row, direction and expected row, with -1 for no selection.
  // That state needs its own case going up: plain wrapping from -1 would give (-1 - 1 + 6) % 6 =
  // 4, but the expected row is the last one, 5. An empty list stays at -1.
  const Ornek ornekler[] = {
      {6, -1, -1, 5}, {6, -1, 1, 0}, {6, 5, 1, 0}, {6, 0, -1, 5}, {6, 2, 1, 3}, {0, -1, 1, -1}, {1, 0, 1, 0},
  };
  for (const auto& o : ornekler) EXPECT_EQ(sec_tasi(o.n, o.secili, o.yon), o.beklenen) << o.n << o.secili << o.yon;
}

TEST(TaramaKurallari, DokumBoylari) {
  // The ten heights follow 100 · (1 - (1 - i/10)³), rounded: i = 1 gives 27.1 → 27, i = 2 gives
  // 48.8 → 49, i = 5 gives 87.5 → 88. The fall starts fast, slows down, and ends on the full
  // height.
  EXPECT_EQ(dokum_boylari(100), (std::vector<int>{27, 49, 66, 78, 88, 94, 97, 99, 100, 100}));
  // For a height of 2 the first step is 2 · 0.271 = 0.54, which rounding lifts to 1 but truncation
  // would turn into 0.
  for (int h : dokum_boylari(2)) EXPECT_GE(h, 1);
}

TEST(TaramaKurallari, SatirMetinleri) {
  // Splitting at " · " gives six parts, one of them empty. The empty part is dropped before
  // counting, so five names remain: three are shown and the rest become "+2".
  auto k = kayit("A", "R9", "A1 · B2 ·  · C3 · D4 · E5");
  EXPECT_EQ(ilac_satirlari(k), (std::vector<std::string>{"A1", "B2", "C3", "+2 ilaç daha"}));
  // A record without medicines shows its code instead, so the row still has a line of text.
  EXPECT_EQ(ilac_satirlari(kayit("A", "R9")), (std::vector<std::string>{"R9"}));
  const std::string uzun(90, 'x');
  // The cut line is 80 characters long including the ellipsis: 79 letters and "…" out of the
  // original 90.
  EXPECT_EQ(ilac_satirlari(kayit("A", "R9", uzun))[0], std::string(79, 'x') + "…");
  // The five people cover the three forms of a place: a number is written as "#12", a text after
  // "·", and an empty one leaves the name alone. Three people are written out and the other two
  // are only counted.
  hold::BenzerBolum b{"Aynı soyisim",
                      {{"AD1", "R1", "12"}, {"AD2", "R2", "Buzdolabı"}, {"AD3", "R3", ""}, {"AD4", "", "1"}, {"AD5", "", ""}}};
  EXPECT_EQ(uyari_satiri(b), "⚠  Aynı soyisim:  AD1  #12,   AD2  · Buzdolabı,   AD3,   +2 kişi");
  EXPECT_EQ(gecmis_metni(2), "·  daha önce 2 kez daha askı teslim edildi");
  EXPECT_EQ(kalan_metni(1), "… 1 kayıt daha — aramayı daraltın");
  EXPECT_TRUE(yer_numara_mi("12"));
  EXPECT_FALSE(yer_numara_mi("12 + Buzdolabı"));
  EXPECT_FALSE(yer_numara_mi("Buzdolabı"));
}

// Gerçek şemalı geçici veritabanında bir duraklamanın okuması.
class TaramaOkumaTest : public ::testing::Test {
 protected:
  // The order matters: db_hazirla takes no path, so the paths must already point into the
  // temporary folder when it runs, and that folder's veri directory must exist before the database
  // is created in it.
  void SetUp() override {
    klasor = std::make_unique<test::GeciciKlasor>();
    fs::create_directories(klasor->yol() / "veri");
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri");
    data::db_hazirla();
  }
  // The paths are restored while the temporary folder still exists, so they never point at a
  // folder object that has already been destroyed.
  void TearDown() override {
    ortam.geri_al();
    klasor.reset();
  }
  // Each call opens its own connection and commits. The commit makes the write visible to other
  // connections, and the separate connection is what lets the cache tests treat it as a write from
  // another terminal.
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    auto con = data::db_baglan();
    con.calistir(sql, p);
    con.commit();
  }
  // Reads on a new connection and without a cache. The cache tests below use this result as the
  // reference.
  AramaSonucu oku(std::string_view metin) {
    auto con = data::db_baglan();
    return arama_oku(con, metin);
  }
  std::unique_ptr<test::GeciciKlasor> klasor;
  test::Ortam ortam;
};

TEST_F(TaramaOkumaTest, AskidakilerYeniOnceAltiSatirGecmisVeYakinlar) {
  // Sekiz "KAYA": biri teslim edilmiş (bulunmaz), biri kalemsiz; TC'si 111 olanın iki teslimi var.
  for (int i = 1; i <= 8; ++i)
    calistir("INSERT INTO askiler(id, recete_no, hasta_adi, tc_tam, aski_yeri, durum) VALUES (?,?,?,?,?,?)",
             {i, "R" + std::to_string(i), "ALİ KAYA", i == 8 ? "111" : "", std::to_string(i), i == 3 ? "teslim" : "askida"});
  // Four more delivered pouches share the number 111, but one has a NULL code and one a blank
  // code. The history of pouch 8 is expected to be 2, so those two don't count as earlier
  // deliveries.
  calistir("INSERT INTO askiler(id, recete_no, hasta_adi, tc_tam, durum) VALUES "
           "(20,'T1','ALİ KAYA','111','teslim'),(21,'T2','ALİ KAYA','111','teslim'),(22,NULL,'ALİ KAYA','111','teslim'),"
           "(23,'  ','ALİ KAYA','111','teslim')");
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod) VALUES (8,'PAROL','8699123456789'),(8,NULL,'1'),"
           "(7,'ARVELES',NULL)");
  const auto s = oku(" kaya ");
  // The total counts matches before the six-row limit: eight pouches named KAYA less the delivered
  // one give 7, while the list below holds 6.
  EXPECT_EQ(s.toplam, 7u);
  ASSERT_EQ(s.kayitlar.size(), 6u);
  EXPECT_EQ(s.kayitlar[0].id, 8);
  // Pouch 8 also has an item with a NULL name. It leaves no trace in the medicine text, not even a
  // separator.
  EXPECT_EQ(s.kayitlar[0].ilac, "PAROL");
  EXPECT_EQ(s.kayitlar[0].gecmis, 2);
  EXPECT_EQ(s.kayitlar[1].ilac, "ARVELES");
  EXPECT_EQ(s.kayitlar[2].ilac, "");
  for (const auto& k : s.kayitlar) EXPECT_NE(k.id, 3);
  // Aynı soyadlı öteki poşetler satırın kendisi dışında.
  ASSERT_FALSE(s.kayitlar[0].benzer.empty());
  EXPECT_EQ(s.kayitlar[0].benzer[0].baslik, "Aynı soyisim");
  for (const auto& b : s.kayitlar[0].benzer[0].satirlar) EXPECT_NE(b.recete_no, "R8");

  EXPECT_EQ(oku("8699123456789").kayitlar.size(), 1u);
  // One letter is below the search limit, so the result is empty although the names do contain a
  // k.
  EXPECT_TRUE(oku("k").kayitlar.empty());
  EXPECT_TRUE(oku("zzz").kayitlar.empty());
}

// Poşetler ve kalemleri iki sorguda okunur; sonuç tek GROUP_CONCAT sorgusununkiyle aynı olmalı:
// kalemler eklenme sırasıyla (adlarının sırası değil), NULL atlanır, boş ad ayraçla yer tutar,
// sayı olarak yazılmış barkod metni, kalemsiz ve teslim edilmiş poşetler.
TEST_F(TaramaOkumaTest, KalemlerTekSorgununBirlestirdigiGibi) {
  calistir("INSERT INTO askiler(id, recete_no, hasta_adi, aski_yeri, aski_yeri_soguk, tc_tam, durum) VALUES "
           "(1,'A1','ALİ KAYA','3',NULL,'111','askida'),(2,'A2','VELİ',NULL,'D1',NULL,'askida'),"
           "(3,'A3','AYŞE','',  '',  '', 'askida'),(4,'A4','CAN',NULL,NULL,NULL,'teslim'),(9,'A9','NUR','5','6','9','askida')");
  // The ids are explicit so that item order differs from alphabetical order: pouch 9 has Z before
  // A. Item 17 belongs to a delivered pouch and must not slip into a neighbour's text when items
  // are matched to pouches.
  calistir("INSERT INTO aski_kalemler(id, aski_id, ilac_adi, barkod) VALUES "
           "(10,1,'PAROL','8699'),(11,1,'ARVELES',NULL),(12,1,NULL,'1'),(13,1,'',''),(14,1,'ASPİRİN',8699546090151),"
           "(20,2,NULL,NULL),(15,9,'Z',''),(16,9,'A',NULL),(17,4,'X','Y'),(18,9,2.5,'3')");
  auto con = data::db_baglan();
  const auto kayitlar = askida_arama_kayitlari(con);
  std::vector<AramaKaydi> tek;
  // This single query is the reference. LEFT JOIN keeps pouches without items, and GROUP_CONCAT
  // skips NULL but keeps empty strings. SQLite doesn't promise the order of joined values without
  // an explicit ORDER BY, so the fixed texts further down pin the order as well.
  for (const auto& r : con.calistir(
           "SELECT a.id, a.recete_no, a.hasta_adi, a.aski_yeri, a.aski_yeri_soguk, a.tc_tam, "
           "GROUP_CONCAT(k.ilac_adi, ' · '), GROUP_CONCAT(k.barkod, ' ') FROM askiler a LEFT JOIN "
           "aski_kalemler k ON k.aski_id = a.id WHERE a.durum = 'askida' GROUP BY a.id ORDER BY a.id DESC"))
    tek.push_back(arama_kaydi(r[0].tam(), r[1].metin(), r[2].metin(), r[3].metin(), r[4].metin(), r[5].metin(),
                              r[6].metin(), r[7].metin()));
  // The newest pouch comes first, so the four records are pouches 9, 3, 2 and 1; index 3 below is
  // pouch 1 and index 0 is pouch 9. The size checks stop the test before the loop could index past
  // the shorter list.
  ASSERT_EQ(kayitlar.size(), 4u);
  ASSERT_EQ(kayitlar.size(), tek.size());
  for (std::size_t i = 0; i < tek.size(); ++i) {
    EXPECT_EQ(kayitlar[i].id, tek[i].id);
    EXPECT_EQ(kayitlar[i].ilac, tek[i].ilac) << tek[i].id;
    EXPECT_EQ(kayitlar[i].arama, tek[i].arama) << tek[i].id;
    EXPECT_EQ(kayitlar[i].yer, tek[i].yer) << tek[i].id;
    EXPECT_EQ(kayitlar[i].tc, tek[i].tc) << tek[i].id;
  }
  EXPECT_EQ(kayitlar[3].ilac, "PAROL · ARVELES ·  · ASPİRİN");
  // The two spaces before the last barcode come from the empty one: 8699, 1, an empty text and
  // 8699546090151 joined by single spaces. The NULL barcode adds nothing.
  EXPECT_EQ(kayitlar[3].arama, "ali kaya a1 parol · arveles ·  · aspirin 8699 1  8699546090151");
  EXPECT_EQ(kayitlar[0].ilac, "Z · A · 2.5");
  // Reading must not leave a transaction open on the connection: an open read would keep seeing
  // the old state of the database.
  EXPECT_FALSE(con.islem_acik());
}

// Bir duraklamanın iki okuması askıdakilerin kısmi dizininden, geçici sıralama ağacı kurmadan:
// durum dizini her poşet için tablonun dağınık bir sayfasına iniyordu (sonuç aynı, süre katları).
TEST_F(TaramaOkumaTest, AskidakilerKismiDizindenSiralamasizOkunur) {
  auto con = data::db_baglan();
  for (data::Sql sql : {ASKIDA_ARAMA_SQL, ASKIDA_KALEM_SQL}) {
    std::string plan;
    // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step. The steps are
    // joined into one text, so the checks below cover the whole plan.
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(sql))) plan += r[3].metin() + "\n";
    // A covering index answers from its own pages without visiting the table. A query that starts
    // to read a column the index lacks fails here, even though its results stay right.
    EXPECT_NE(plan.find("USING COVERING INDEX idx_aski_askida (durum=?)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
  }
}

// Keeps the order of the result, so comparing two of these lists checks the sorting as well as the
// set of pouches found.
std::vector<std::int64_t> kimlikler(const AramaSonucu& s) {
  std::vector<std::int64_t> v;
  for (const auto& k : s.kayitlar) v.push_back(k.id);
  return v;
}

// Önbellekli okuma taze okumayla aynı: başka bir bağlantının her yazması (teslim, yeni poşet, ad,
// kalem, silme) sonraki aramada görünür; önbellekteki bütün kayıtlar (değişim kaydından yalnızca
// değişenleri yenilenmiş olarak) baştan okunanlarla aynıdır; değişiklik yokken kayıtlar yeniden okunmaz.
TEST_F(TaramaOkumaTest, OnbellekBaskaBaglantininYazmasiylaTazelenir) {
  calistir("INSERT INTO askiler(id, recete_no, hasta_adi, tc_tam, durum) VALUES "
           "(1,'A1','ALİ KAYA','111','askida'),(2,'A2','VELİ KAYA','222','askida'),(5,'T5','ALİ KAYA','111','teslim')");
  auto con = data::db_baglan();
  AramaOnbellegi o;
  ASSERT_EQ(kimlikler(arama_oku(con, "kaya", &o)), (std::vector<std::int64_t>{2, 1}));
  // The buffer address and the version are remembered to show that the second search, with a
  // different word, filters the records already held. A full reload into a new buffer would move
  // the address.
  const auto* ilk = o.kayitlar.data();
  const auto surum = o.surum;
  EXPECT_EQ(kimlikler(arama_oku(con, "ali", &o)), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(o.kayitlar.data(), ilk);
  EXPECT_EQ(o.surum, surum);

  struct Adim {
    const char* ad;
    data::Sql sql;
    std::string_view metin;
    std::vector<std::int64_t> beklenen;
  };
  // The steps build on each other and can't be reordered. Pouch 2 loses the surname KAYA in the
  // third step, so later "kaya" searches give {3}, and {1} once 3 is deleted and 1 is back on
  // hold. The order step writes to another table and must leave the result unchanged.
  const Adim adimlar[] = {
      {"teslim", "UPDATE askiler SET durum='teslim' WHERE id=1", "kaya", {2}},
      {"yeni poşet", "INSERT INTO askiler(id, recete_no, hasta_adi, durum) VALUES (3,'A3','AYŞE KAYA','askida')",
       "kaya", {3, 2}},
      {"ad", "UPDATE askiler SET hasta_adi='VELİ TAN' WHERE id=2", "kaya", {3}},
      {"kalem", "INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod) VALUES (2,'PAROL','8699')", "parol", {2}},
      {"ikinci kalem", "INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod) VALUES (2,'ARVELES',NULL)", "arveles", {2}},
      {"kalem silme", "DELETE FROM aski_kalemler WHERE ilac_adi='PAROL'", "parol", {}},
      {"sipariş", "INSERT INTO siparisler(hasta_adi, durum) VALUES ('ALİ KAYA','hazirlaniyor')", "kaya", {3}},
      {"silme", "DELETE FROM askiler WHERE id=3", "ayşe", {}},
      {"geri askıya", "UPDATE askiler SET durum='askida' WHERE id=1", "kaya", {1}},
  };
  for (const auto& a : adimlar) {
    calistir(a.sql);
    const auto s = arama_oku(con, a.metin, &o);
    EXPECT_EQ(kimlikler(s), a.beklenen) << a.ad;
    const auto taze = oku(a.metin);
    EXPECT_EQ(kimlikler(s), kimlikler(taze)) << a.ad;
    EXPECT_EQ(s.toplam, taze.toplam) << a.ad;
    // The search result shows matching records alone, so a stale record that doesn't match would
    // go unnoticed. Comparing the whole cache with a full read catches it in the step that caused
    // it.
    const auto hepsi = askida_arama_kayitlari(con);
    ASSERT_EQ(o.kayitlar.size(), hepsi.size()) << a.ad;
    for (std::size_t i = 0; i < hepsi.size(); ++i) {
      EXPECT_EQ(o.kayitlar[i].id, hepsi[i].id) << a.ad;
      EXPECT_EQ(o.kayitlar[i].arama, hepsi[i].arama) << a.ad;
      EXPECT_EQ(o.kayitlar[i].ilac, hepsi[i].ilac) << a.ad;
      EXPECT_EQ(o.kayitlar[i].yer, hepsi[i].yer) << a.ad;
    }
    // Bounded by both lists because the id comparison above is an EXPECT: after a mismatch the
    // loop still runs and must not index past the shorter one.
    for (std::size_t i = 0; i < s.kayitlar.size() && i < taze.kayitlar.size(); ++i) {
      EXPECT_EQ(s.kayitlar[i].arama, taze.kayitlar[i].arama) << a.ad;
      EXPECT_EQ(s.kayitlar[i].gecmis, taze.kayitlar[i].gecmis) << a.ad;
      EXPECT_EQ(s.kayitlar[i].benzer.size(), taze.kayitlar[i].benzer.size()) << a.ad;
    }
  }
  // Geri askıya alınan poşetin öteki teslimi geçmişte sayılır, yakın kaydı yok.
  const auto s = arama_oku(con, "ali kaya", &o);
  ASSERT_EQ(s.kayitlar.size(), 1u);
  EXPECT_EQ(s.kayitlar[0].gecmis, 1);
}


// Önbellekli duraklamanın yakın kayıtları (bellekteki askıdakilerden) deyimlerin bulduğuyla aynı:
// hangi satır, hangi sıra, hangi başlık. Zor durumlar: Türkçe harfli soyadı (LIKE yalnız ASCII'yi
// katlar), çok sözcüklü ad, joker harfli soyadı, sekmeyle ayrılmış ad, boş ve boşluklu grup,
// rehberde aynı numaralı iki kayıt, kimliksiz poşet, adından bulunan hasta; sonra başka bir
// bağlantının yazmaları: teslim, yeni poşet, rehberde grup değişimi (rehber kaydedilmez), silme.
TEST_F(TaramaOkumaTest, OnbellekliYakinKayitlarDeyimlerinkiyleAyni) {
  // Patients and pouches are linked by tc_tam, so the two ÇİFT KAYIT entries with number 4 both
  // belong to one pouch. In LIKE an underscore stands for any one character, so an unescaped K_YA
  // also fits KAYA; the comparison just requires the cached path to agree with the statements.
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, cari_grup_adi, diger2) VALUES "
           "('ALİ YILMAZ','1','Belediye','Kargo'),('VELİ YILMAZ','2',' Belediye ','Kargo'),"
           "('AYŞE YILDIZ','3','Belediye',''),('ÇİFT KAYIT','4','Belediye',NULL),('ÇİFT KAYIT','4','Belediye','Kargo'),"
           "('MEHMET ALİ KARA TAŞ','5','','Kargo'),('ADSIZ HASTA','','Belediye','Kargo'),('NUR K_YA','7','Huzurevi',NULL),"
           "('CAN KAYA','8','Huzurevi','Köy')");
  calistir("INSERT INTO askiler(id, recete_no, hasta_adi, tc_tam, aski_yeri, aski_yeri_soguk, durum) VALUES "
           "(1,'KOD1X','ALİ YILMAZ','1','3',NULL,'askida'),(2,'KOD2X','Veli Yılmaz','2',NULL,'D1','askida'),"
           "(3,'KOD3X','ayşe yilmaz','3','Buzdolabı','D2','askida'),(4,'KOD4X','ÇİFT KAYIT','4','',NULL,'askida'),"
           "(5,'KOD5X','MEHMET ALİ KARA TAŞ','5','7',NULL,'askida'),(6,'KOD6X','HASAN TAŞ',NULL,'8',NULL,'askida'),"
           "(7,'KOD7X','NUR K_YA','7',NULL,NULL,'askida'),(8,'KOD8X','CAN KAYA','8','9',NULL,'askida'),"
           "(9,'KOD9X','ADSIZ HASTA','','1',NULL,'askida'),(10,NULL,'ZEKİ	YILMAZ','1',NULL,NULL,'askida'),"
           "(11,'KODBX','İSMAİL YILMAZ','1','2',NULL,'teslim'),(12,'KODCX','BORA YILMAZ ','9','4',NULL,'askida')");
  auto con = data::db_baglan();
  AramaOnbellegi o;
  // Searches for each pouch by its code and by its name, once through the cache and once afresh,
  // and compares related records and history. Returns how many rows had related records, so the
  // caller can tell a real comparison from one between empty lists.
  auto karsilastir = [&](const char* adim) {
    std::size_t dolu = 0;
    // Pouch 10 has no code, so "zeki" from its name takes the code's place. Delivered pouches are
    // included too, and for them both paths must agree on what is found.
    for (const auto& r : con.calistir("SELECT hasta_adi, IFNULL(recete_no, 'zeki') FROM askiler")) {
      for (const std::string& metin : {r[1].metin(), r[0].metin()}) {
        if (!aranir_mi(metin)) continue;
        const auto s = arama_oku(con, metin, &o);
        const auto taze = oku(metin);
        // Different id lists are reported and skipped, because the loop below pairs rows by index
        // and would compare unrelated pouches or run past the end.
        if (kimlikler(s) != kimlikler(taze)) {
          ADD_FAILURE() << adim << " / " << metin;
          continue;
        }
        for (std::size_t i = 0; i < s.kayitlar.size(); ++i) {
          EXPECT_EQ(s.kayitlar[i].benzer, taze.kayitlar[i].benzer) << adim << " / " << metin << " / " << s.kayitlar[i].id;
          EXPECT_EQ(s.kayitlar[i].gecmis, taze.kayitlar[i].gecmis) << adim << " / " << metin;
          dolu += !taze.kayitlar[i].benzer.empty();
        }
      }
    }
    return dolu;
  };
  // Without this check the comparison would also pass if both paths found no related records at
  // all.
  EXPECT_GT(karsilastir("ilk"), 0u);
  // Sonuçların kendisi de: Türkçe harfli "Yılmaz" LIKE'a uymaz, "yilmaz" uyar; sekmeli ad, sondaki
  // boşluklu ad ve teslim edilmiş poşet soyadına girmez; aynı numaralı iki kayıt poşeti iki kez verir;
  // boşluklu grup metni kırpılmış gruba girmez.
  const auto ali = arama_oku(con, "KOD1X", &o);
  ASSERT_EQ(ali.kayitlar.size(), 1u);
  // KOD4X appears twice under Belediye because both of its directory entries carry that group, but
  // once under Kargo, which only one entry has. The place is aski_yeri alone: KOD2X has just the
  // cold place D1 and shows an empty text. Pouch 10, which shares number 1 with the searched
  // pouch, is absent from the groups.
  const std::vector<hold::BenzerBolum> beklenen = {
      {"Aynı soyisim", {{"ayşe yilmaz", "KOD3X", "Buzdolabı"}}},
      {"Aynı cari grup · Belediye",
       {{"ayşe yilmaz", "KOD3X", "Buzdolabı"}, {"ÇİFT KAYIT", "KOD4X", ""}, {"ÇİFT KAYIT", "KOD4X", ""}}},
      {"Aynı transfer yolu · Kargo",
       {{"Veli Yılmaz", "KOD2X", ""}, {"ÇİFT KAYIT", "KOD4X", ""}, {"MEHMET ALİ KARA TAŞ", "KOD5X", "7"}}}};
  EXPECT_EQ(ali.kayitlar[0].benzer, beklenen);

  struct Adim {
    const char* ad;
    data::Sql sql;
  };
  // These steps accumulate as well. The directory gives ADSIZ HASTA number 6 first and pouch 9
  // receives it in the next step, so the link arises from two separate writes. Moving number 1 to
  // Huzurevi and Köy puts pouch 1 in the groups of CAN KAYA, whose pouch is deleted two steps
  // before the end's return to hold is preceded by nothing else.
  const Adim adimlar[] = {
      {"teslim", "UPDATE askiler SET durum='teslim' WHERE id=3"},
      {"yeni poşet", "INSERT INTO askiler(id, recete_no, hasta_adi, tc_tam, aski_yeri, durum) VALUES "
                     "(13,'KODDX','FATMA YILMAZ','3','5','askida')"},
      {"rehberde grup", "UPDATE hastalar SET cari_grup_adi='Huzurevi', diger2='Köy' WHERE tc_tam='1'"},
      {"rehberde yeni numara", "UPDATE hastalar SET tc_tam='6' WHERE ad_soyad='ADSIZ HASTA'"},
      {"poşetin numarası", "UPDATE askiler SET tc_tam='6' WHERE id=9"},
      {"silme", "DELETE FROM askiler WHERE id=8"},
      {"geri askıya", "UPDATE askiler SET durum='askida' WHERE id IN (3, 11)"},
  };
  for (const auto& [ad, sql] : adimlar) {
    calistir(sql);
    // The count is not needed here; the comparisons inside report a failure under the step's name.
    // The same cache object is carried from step to step, so a change missed in one step can still
    // surface in a later one.
    karsilastir(ad);
  }
}

}  // namespace
}  // namespace morvadelin::home
