// Etkinlik akışının pencereden bağımsız kuralları (pencere sınırı, yer parçaları, başlıklar, kalem
// sayısı) ve gerçek şemalı veritabanında olaylar ve sabit saat sayıları; bugün 19 Aralık 2026.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/gunluk.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "destek/sahte_zamanlama.h"
#include "home/akis.h"
#include "home/saat_notu.h"

namespace morvadelin::home {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using Parcalar = std::vector<AkisParcasi>;

// Checks the activity feed that akis_veri builds from bags, reminders, orders, notes, tasks and
// stored hourly counts, with today passed in as a fixed date so that window limits and headings
// don't depend on the clock. The AkisKurallari and SaatNotuDilimi tests call plain functions
// without a database. AkisDbTest prepares a database in a temporary folder, inserts rows through
// calistir and reads the feed with oku, each on a connection of its own. The last tests cover the
// opposite direction: saat_notu_yaz and SaatNotu write the counts into the saat_notlari setting,
// from which the feed reads them.
constexpr year_month_day BUGUN{year(2026), December, day(19)};

TEST(AkisKurallari, PencereBasliklarVeKalemSayisi) {
  // The window is seven days including today, so 19 December starts at the 13th; the second case
  // checks that counting back crosses the year end.
  EXPECT_EQ(akis_siniri(BUGUN), "2026-12-13");
  EXPECT_EQ(akis_siniri(year_month_day{year(2027), January, day(3)}), "2026-12-28");

  const std::pair<year_month_day, const char*> basliklar[] = {
      {BUGUN, "BUGÜN"},
      {year_month_day{year(2026), December, day(18)}, "DÜN · 18 ARALIK CUMA"},
      {year_month_day{year(2026), December, day(16)}, "16 ARALIK ÇARŞAMBA"},
      {year_month_day{year(2026), December, day(20)}, "20 ARALIK PAZAR"},  // ileri tarih: öneksiz
      {year_month_day{year(2026), April, day(7)}, "7 NİSAN SALI"},
      {year_month_day{year(2026), June, day(1)}, "1 HAZİRAN PAZARTESİ"},
      {year_month_day{year(2026), September, day(5)}, "5 EYLÜL CUMARTESİ"},
      {year_month_day{year(2026), May, day(14)}, "14 MAYIS PERŞEMBE"},
      {year_month_day{year(2026), November, day(3)}, "3 KASIM SALI"},
  };
  // Only the day right before today gets the DÜN prefix: the 18th has it, the 16th and the future
  // 20th show just the date.
  for (const auto& [gun, beklenen] : basliklar) EXPECT_EQ(gun_basligi(gun, BUGUN), beklenen);

  // Up to five items are shown in full; from six on only four are, so 6 gives fewer visible rows
  // than 5.
  const std::pair<std::size_t, std::size_t> kalemler[] = {{0, 0}, {4, 4}, {5, 5}, {6, 4}, {10, 4}};
  for (const auto& [n, gor] : kalemler) EXPECT_EQ(gorunen_kalem(n), gor) << n;

  using P = std::optional<AkisParcasi>;
  // A place that is a plain number after trimming gets a "#", so " 12 " becomes "#12" while "1.
  // Kutu" stays as written. The ordinary place wins over the cold one, which shows up, as ek_buz,
  // only when it stands alone. If both are blank there is no part at all.
  const std::tuple<const char*, const char*, P> yerler[] = {
      {"7", "", AkisParcasi{"#7", "ek"}},
      {" 12 ", nullptr, AkisParcasi{"#12", "ek"}},
      {"Eczacı Masası", "", AkisParcasi{"Eczacı Masası", "ek"}},
      {"1. Kutu", "", AkisParcasi{"1. Kutu", "ek"}},
      {"", "Buzdolabı", AkisParcasi{"Buzdolabı", "ek_buz"}},
      {"7", "Buzdolabı", AkisParcasi{"#7", "ek"}},
      {nullptr, "  ", std::nullopt},
  };
  for (const auto& [yer, soguk, beklenen] : yerler) {
    // The table uses null pointers to stand for SQL NULL. They must become nullopt first, because
    // building a string_view from a null pointer is undefined.
    const auto s = [](const char* p) { return p ? std::optional<std::string_view>(p) : std::nullopt; };
    EXPECT_EQ(yer_parcasi(s(yer), s(soguk)), beklenen) << (yer ? yer : "null");
  }
}

// İmza: aynı akış ve gün aynı imzayı verir; bir alanın değişmesi, alanlar arasında kayan bir ayraç ya
// da bir olayın eklenmesi, gün dönümü imzayı değiştirir.
TEST(AkisKurallari, ImzaHerAlanlaDegisir) {
  // Base event that the changes below start from; its signature is the reference value.
  const AkisOlayi temel{core::Zaman{2026, 12, 19, 9, 30, 0}, "aski", {{"Ayşe", "ad"}, {"askıya", "fiil"}}, "Ali", "", {{"PAROL", "2"}}};
  const std::string imza = akis_imzasi(BUGUN, {temel});
  EXPECT_EQ(akis_imzasi(BUGUN, {temel}), imza);
  EXPECT_LT(imza.size(), 40u);
  // Each entry changes one aspect of a copy. In the sliding-separator case the part texts still
  // join to "Ayşeaskıya", and in the last kim case "Ali" merely moves to the neighbouring field,
  // so the signature has to mark where fields begin and end.
  const std::pair<const char*, std::function<void(AkisOlayi&)>> degisimler[] = {
      {"zaman", [](AkisOlayi& o) { o.dt = core::Zaman{2026, 12, 19, 9, 31, 0}; }},
      {"ikon", [](AkisOlayi& o) { o.ikon = "teslim"; }},
      {"parça metni", [](AkisOlayi& o) { o.parca[0].first = "Ayse"; }},
      {"parça türü", [](AkisOlayi& o) { o.parca[1].second = "metin"; }},
      {"ayraç kayar", [](AkisOlayi& o) { o.parca = {{"Ayşeaskıya", "ad"}, {"", "fiil"}}; }},
      {"parça eklendi", [](AkisOlayi& o) { o.parca.push_back({"", ""}); }},
      {"kim", [](AkisOlayi& o) { o.kim = "Alİ"; }},
      {"kim alta kayar",
       [](AkisOlayi& o) {
         o.alt = "Ali";
         o.kim = "";
       }},
      {"kalem miktarı", [](AkisOlayi& o) { o.kalem[0].second = "3"; }},
      {"kalem eklendi", [](AkisOlayi& o) { o.kalem.push_back({"PAROL", "2"}); }},
  };
  for (const auto& [ad, degis] : degisimler) {
    // A fresh copy per case keeps one change from hiding or adding to another.
    AkisOlayi o = temel;
    degis(o);
    EXPECT_NE(akis_imzasi(BUGUN, {o}), imza) << ad;
  }
  // The same event listed twice must not look like one event, so repetition counts as well as
  // content.
  EXPECT_NE(akis_imzasi(BUGUN, {temel, temel}), imza);
  EXPECT_NE(akis_imzasi(year_month_day{year(2026), December, day(20)}, {temel}), imza);
  EXPECT_NE(akis_imzasi(BUGUN, std::vector<AkisOlayi>{}), imza);
  // Paylaşılan olayların imzası (sayfanın okuması) aynı olayların imzasıdır.
  EXPECT_EQ(akis_imzasi(BUGUN, akis_paylas({temel})), imza);
  EXPECT_EQ(akis_imzasi(BUGUN, AkisListesi{}), akis_imzasi(BUGUN, std::vector<AkisOlayi>{}));
}

// Gerçek şemalı geçici veritabanı.
class AkisDbTest : public ::testing::Test {
 protected:
  // The order matters: the data folder has to exist and the paths must point to it before
  // db_hazirla creates the schema there.
  void SetUp() override {
    klasor = std::make_unique<test::GeciciKlasor>();
    fs::create_directories(klasor->yol() / "veri");
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri");
    data::db_hazirla();
    // The feed is expected to work without this table as well, so the fixture creates it itself;
    // IF NOT EXISTS keeps this harmless if the schema already has it.
    calistir(
        "CREATE TABLE IF NOT EXISTS aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL,"
        " gun_esigi INTEGER, gonderim_zamani TEXT)");
  }
  // Paths are restored before the folder is deleted, so the environment doesn't point at a removed
  // directory.
  void TearDown() override {
    ortam.geri_al();
    klasor.reset();
  }
  // Commits on its own connection, so the rows are visible to the connection oku opens afterwards.
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    auto con = data::db_baglan();
    con.calistir(sql, p);
    con.commit();
  }
  // The three rights are, in order, bags, orders, and notes with tasks; all are granted unless a
  // test passes others.
  std::vector<AkisOlayi> oku(AkisHaklari h = {true, true, true}) {
    auto con = data::db_baglan();
    return akis_veri(con, h, BUGUN);
  }
  // Gives the raw stored text, or an empty string if the setting has no row yet.
  std::string saat_notlari() {
    auto con = data::db_baglan();
    auto r = con.tek("SELECT deger FROM ayarlar WHERE anahtar='saat_notlari'");
    return r ? (*r)[0].metin() : "";
  }
  std::unique_ptr<test::GeciciKlasor> klasor;
  test::Ortam ortam;
};

// Looks at the first part's text and returns the first hit, which is the newest one in a feed
// sorted newest first. The pointer refers into the given vector, so that vector must outlive it.
const AkisOlayi* bul(const std::vector<AkisOlayi>& v, std::string_view ad) {
  for (const auto& o : v)
    if (!o.parca.empty() && o.parca[0].first == ad) return &o;
  return nullptr;
}

TEST_F(AkisDbTest, AskilarPencereYerlerVeKalemler) {
  // Row 1 lies exactly on the first minute of the window and row 2 one minute before it. The
  // others vary the place columns between a number, a label, an empty string and NULL.
  calistir(
      "INSERT INTO askiler(id, hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk, kosan_personel, durum) VALUES "
      "(1,'ALİ ÇELİK','2026-12-13 00:00','7','','ışıl kaya','askida'),"
      "(2,'ESKİ','2026-12-12 23:59','8','','x','askida'),"
      "(3,'MASA','2026-12-14 10:00','Eczacı Masası',NULL,NULL,'askida'),"
      "(4,'KUTU','2026-12-14 10:01','1. Kutu','','','askida'),"
      "(5,'SOĞUK','2026-12-14 10:02','','Buzdolabı','','askida'),"
      "(6,'İKİSİ','2026-12-14 10:03','7','Buzdolabı','','askida'),"
      "(7,'','2026-12-14 10:04','','','','askida'),"
      "(8,'GELECEK','2027-01-02 09:00','','','','askida')");
  // The item with a blank name is dropped, the line break inside AUGMENTIN BID folds to a single
  // space, and a NULL amount becomes an empty string.
  calistir(
      "INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES "
      "(1,'PAROL',2), (1,'   ',1), (1,'AUGMENTIN\n BID',NULL), (2,'ESKİ İLAÇ',1)");
  const auto v = oku();
  // Eight bags minus the one before the window. There is no upper limit, so the bag dated January
  // 2027 is included and sorts first.
  ASSERT_EQ(v.size(), 7u);  // 12 Aralık 23:59 pencere dışında; ileri tarih içinde
  EXPECT_EQ(v.front().parca[0].first, "GELECEK");
  EXPECT_EQ(v.back().parca[0].first, "ALİ ÇELİK");

  struct Beklenen {
    const char* ad;
    Parcalar parca;
    const char* ikon;
  };
  // Part and icon are decided separately: İKİSİ shows its ordinary place #7 but still gets the
  // cold icon because its cold place is filled. An empty patient name is shown as a dash.
  const Beklenen tablo[] = {
      {"ALİ ÇELİK", {{"ALİ ÇELİK", "ad"}, {"askıya alındı", "fiil"}, {"#7", "ek"}}, "akis_aski"},
      {"MASA", {{"MASA", "ad"}, {"askıya alındı", "fiil"}, {"Eczacı Masası", "ek"}}, "akis_aski"},
      {"KUTU", {{"KUTU", "ad"}, {"askıya alındı", "fiil"}, {"1. Kutu", "ek"}}, "akis_aski"},
      {"SOĞUK", {{"SOĞUK", "ad"}, {"askıya alındı", "fiil"}, {"Buzdolabı", "ek_buz"}}, "akis_soguk"},
      {"İKİSİ", {{"İKİSİ", "ad"}, {"askıya alındı", "fiil"}, {"#7", "ek"}}, "akis_soguk"},
      {"—", {{"—", "ad"}, {"askıya alındı", "fiil"}}, "akis_aski"},
  };
  for (const auto& t : tablo) {
    const AkisOlayi* o = bul(v, t.ad);
    ASSERT_TRUE(o) << t.ad;
    EXPECT_EQ(o->parca, t.parca) << t.ad;
    EXPECT_EQ(o->ikon, t.ikon) << t.ad;
  }
  const AkisOlayi* ali = bul(v, "ALİ ÇELİK");
  // Just the first word of the staff name is kept, capitalised by Turkish rules: "ışıl kaya"
  // becomes "Işıl".
  EXPECT_EQ(ali->kim, "Işıl");
  const std::vector<AkisKalemi> kalem = {{"PAROL", "2"}, {"AUGMENTIN BID", ""}};
  EXPECT_EQ(ali->kalem, kalem);
  EXPECT_EQ(bul(v, "MASA")->kim, "");
}

TEST_F(AkisDbTest, KaynaklarSiraVeOkunamayanZaman) {
  // One bag can yield two events, hanging and delivery, each with its own time. HATIRLANAN was
  // hung in November, outside the window, so it appears through its reminders alone.
  calistir(
      "INSERT INTO askiler(id, hasta_adi, koyma_zamani, aski_yeri, kosan_personel, durum, teslim_zamani, "
      "teslim_personel) VALUES "
      "(1,'AYNI DAKİKA','2026-12-18 10:00','3','Can','teslim','2026-12-18 10:00','Derya'),"
      "(2,'BOZUK','bozuk zaman','4','Can','teslim','2026-12-18 11:00','Derya'),"
      "(3,'HATIRLANAN','2026-11-01 10:00','','','askida',NULL,NULL)");
  // The second reminder has no day threshold, which leaves its subtitle empty instead of "askıda
  // 30. gün".
  calistir("INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (3,30,'2026-12-17 09:00'),"
           "(3,NULL,'2026-12-17 09:05')");
  // The subtitle joins depot and payment state with a middle dot and skips blank ones, so the
  // three orders cover one value, two values and none.
  calistir(
      "INSERT INTO siparisler(id, hasta_adi, tarih, depo, odeme_durumu, ekleyen, durum) VALUES "
      "(1,'SİPARİŞ','2026-12-16 09:00:00','Selçuk','','Kalfa Murat','Hazırlanıyor'),"
      "(2,'İKİ ALT','2026-12-16 09:10:00','Selçuk','Ödendi',NULL,'Hazırlanıyor'),"
      "(3,'ALTSIZ','2026-12-16 09:20:00',NULL,' ',NULL,'Hazırlanıyor')");
  calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (1,'NEXIUM 40','1 kutu'), (1,NULL,1)");
  // The first note yields both an added and a deleted event. Its empty title is replaced by the
  // content with the line break folded, while a title of spaces counts as present and ends up as a
  // dash.
  calistir(
      "INSERT INTO notlar(baslik, icerik, olusturma_tarihi, olusturan, silindi, silinme_tarihi, silen) VALUES "
      "('','ilk satır\nikinci satır','2026-12-15 08:00','Ayşe',1,'2026-12-15 09:00','Fatma'),"
      "('   ','içerik','2026-12-15 08:10','Ayşe',0,NULL,NULL),"
      "(NULL,'','2026-12-15 08:20','Ayşe',0,NULL,NULL)");
  calistir(
      "INSERT INTO gorevler(id, baslik, silindi, silinme_tarihi, silen) VALUES (1,'Raf sayımı',1,'2026-12-14 18:00',"
      "'Emre')");
  // No task 99 exists, so its completion must still be listed, with a dash as the title.
  calistir(
      "INSERT INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES (1,'2026-12-14','Emre','2026-12-14 17:00'),"
      "(99,'2026-12-14','Emre','2026-12-14 17:30')");

  const auto v = oku();
  // Aynı dakikada konan ve teslim edilen poşet: koyma önce (toplama sırası), liste yine yeniden eskiye.
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[0].ikon, "akis_teslim");  // BOZUK poşetin teslimi 11:00: zamanı okunamayan yalnızca koyma
  EXPECT_EQ(v[1].ikon, "akis_aski");
  EXPECT_EQ(v[1].parca[0].first, "AYNI DAKİKA");
  EXPECT_EQ(v[2].ikon, "akis_teslim");
  EXPECT_EQ(v[2].parca, (Parcalar{{"AYNI DAKİKA", "ad"}, {"teslim edildi", "fiil"}, {"#3", "ek"}}));
  EXPECT_EQ(v[2].kim, "Derya");
  // Confirms that the unreadable hanging time removed that one event and not the delivery of the
  // same bag.
  for (const auto& o : v) EXPECT_FALSE(o.ikon == "akis_aski" && o.parca[0].first == "BOZUK");

  std::vector<std::string> altlar, basliklar;
  // Splits the feed into two lists that keep feed order: subtitles of reminders and orders, and
  // headings of events that open with a verb rather than a patient name.
  for (const auto& o : v) {
    if (o.ikon == "akis_hatirlatma" || o.ikon == "akis_siparis") altlar.push_back(o.parca[0].first + "|" + o.alt);
    if (o.parca[0].second == "fiil" && o.ikon != "akis_saat")
      basliklar.push_back(o.parca[0].first + " " + o.parca[1].first + "|" + o.parca[1].second);
  }
  const std::vector<std::string> beklenen_alt = {"HATIRLANAN|", "HATIRLANAN|askıda 30. gün", "ALTSIZ|",
                                                 "İKİ ALT|Selçuk · Ödendi", "SİPARİŞ|Selçuk"};
  EXPECT_EQ(altlar, beklenen_alt);
  const std::vector<std::string> beklenen_baslik = {
      "Not silindi: ilk satır ikinci satır|soluk",
      "Not eklendi: —|metin",
      "Not eklendi: —|metin",  // yalnızca boşluklu başlık içeriğe geçmez
      "Not eklendi: ilk satır ikinci satır|metin",
      "Görev silindi: Raf sayımı|soluk",
      "Görev yapıldı: —|metin",  // görevi silinmiş tamamlama
      "Görev yapıldı: Raf sayımı|metin",
  };
  EXPECT_EQ(basliklar, beklenen_baslik);
  const AkisOlayi* sip = bul(v, "SİPARİŞ");
  ASSERT_TRUE(sip);
  // The order also had an item with a NULL product name, which is left out.
  EXPECT_EQ(sip->kalem, (std::vector<AkisKalemi>{{"NEXIUM 40", "1 kutu"}}));
  EXPECT_EQ(sip->kim, "Kalfa");

  // Haklar: yalnızca görevler → not ve görevler, sayı yok; hiçbiri → boş.
  for (const auto& o : oku({false, false, true}))
    EXPECT_TRUE(o.ikon == "akis_not" || o.ikon == "akis_silindi" || o.ikon == "akis_gorev") << o.ikon;
  EXPECT_TRUE(oku({false, false, false}).empty());

  // Hatırlatma tablosu henüz yoksa öteki kaynaklar yine okunur.
  calistir("DROP TABLE aski_hatirlatma");
  const auto t = oku();
  // Exactly the two reminder events disappear; the missing table doesn't stop the rest of the
  // feed.
  EXPECT_EQ(t.size(), v.size() - 2);
  for (const auto& o : t) EXPECT_NE(o.ikon, "akis_hatirlatma");
}

TEST_F(AkisDbTest, SaatNotlariHaklaraGore) {
  calistir("INSERT INTO ayarlar(anahtar, deger) VALUES ('saat_notlari', ?)",
           {R"({"2026-12-18 16:00": {"z": "2026-12-18 16:05", "a": 12, "s": 3},)"
            R"( "2026-12-17 09:00": {"a": 2.9, "s": "4"},)"
            R"( "2026-12-17 12:00": {"z": "2026-12-17 12:01", "a": "çok", "s": 1},)"
            R"( "2026-12-12 16:00": {"z": "2026-12-12 16:00", "a": 1, "s": 1},)"
            R"( "2026-12-16 09:00": [1, 2]})"});
  // Rights to read with, the parts expected in the newest event, and how many events should
  // remain.
  struct Durum {
    AkisHaklari h;
    Parcalar ilk;
    std::size_t adet;
  };
  // Bozuk "a" o kaydı yalnızca askı hakkıyla (sayı okununca) atlatır; sınırdan önceki ve nesne
  // olmayan kayıt hiç yok; "z" yoksa anahtarın zamanı.
  const Durum tablo[] = {
      {{true, true, false}, {{"Şu an", "fiil"}, {"12 askı", "ek"}, {"·", "fiil"}, {"3 sipariş", "ek_sip"}, {"var", "fiil"}}, 2},
      {{false, true, false}, {{"Şu an", "fiil"}, {"3 sipariş", "ek_sip"}, {"var", "fiil"}}, 3},
      {{true, false, false}, {{"Şu an", "fiil"}, {"12 askı", "ek"}, {"var", "fiil"}}, 2},
  };
  // The 12:00 entry of 17 December has an unreadable "a", so it is skipped when bag counts are
  // read but survives with the order right alone: 3 events instead of 2. The newest event takes
  // its time from "z", 16:05, and not from its key, 16:00; the oldest has no "z" and falls back to
  // its key.
  for (const auto& d : tablo) {
    const auto v = oku(d.h);
    ASSERT_EQ(v.size(), d.adet);
    EXPECT_EQ(v[0].parca, d.ilk);
    EXPECT_EQ(v[0].ikon, "akis_saat");
    EXPECT_EQ(core::zaman_yaz(v[0].dt, core::ZAMAN_DB), "2026-12-18 16:05");
    EXPECT_EQ(core::zaman_yaz(v.back().dt, core::ZAMAN_DB), "2026-12-17 09:00");
  }
  // Index 1 is the 09:00 entry, as the 12:00 one is skipped under these rights. Its 2.9 is cut to
  // 2 and the text "4" is accepted as a number; part 1 is the bag count and part 3 the order
  // count.
  EXPECT_EQ(oku({true, true, false})[1].parca[1].first, "2 askı");
  EXPECT_EQ(oku({true, true, false})[1].parca[3].first, "4 sipariş");
  EXPECT_TRUE(oku({false, false, true}).empty());

  // Saklı değer nesne değilse hiç sayı yok.
  calistir("UPDATE ayarlar SET deger='[1,2]' WHERE anahtar='saat_notlari'");
  // The text is valid JSON but an array, so it yields no events, and nothing else was inserted in
  // this test.
  EXPECT_TRUE(oku().empty());
}

TEST_F(AkisDbTest, KaynaklarZamanDizinleriniKullanir) {
  // Kalemler de ebeveynin zaman dizininden: bütün kalem tablosu taranmaz.
  namespace q = akis_sorgu;
  // Pairs each feed query with the indexes its plan must name. Item queries need two: the parent's
  // time index to find recent records, and the item table's own index to reach their rows.
  const std::pair<data::Sql, std::vector<const char*>> ornekler[] = {
      {q::ASKI_KALEM, {"idx_aski_kalem_aski", "idx_aski_koyma"}},
      {q::ASKI, {"idx_aski_koyma"}},
      {q::TESLIM, {"idx_aski_durum_teslim"}},
      {q::HATIRLATMA, {"idx_aski_hat_gonderim"}},
      {q::SIPARIS_KALEM, {"idx_sip_kalem_sip", "idx_sip_tarih"}},
      {q::SIPARIS, {"idx_sip_tarih"}},
      {q::NOT_EKLENDI, {"idx_not_olusturma"}},
      {q::NOT_SILINDI, {"idx_not_silinme"}},
      {q::GOREV_YAPILDI, {"idx_gorev_tam_zaman"}},
      {q::GOREV_SILINDI, {"idx_gorev_silinme"}},
  };
  // The reminder table was created by the fixture without an index, so the one its query relies on
  // is added here.
  calistir("CREATE INDEX IF NOT EXISTS idx_aski_hat_gonderim ON aski_hatirlatma(gonderim_zamani)");
  auto con = data::db_baglan();
  for (const auto& [sql, dizinler] : ornekler) {
    std::string plan;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN output is the readable detail text; the bound date
    // stands for the start of the window.
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(sql), {"2026-12-13"}))
      plan += r[3].metin() + "\n";
    for (const char* d : dizinler) EXPECT_NE(plan.find(d), std::string::npos) << sql.metin() << "\n" << plan;
    // SQLite writes SEARCH for an indexed lookup and SCAN for walking a whole table or index, so a
    // single SCAN in the plan fails the query.
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << sql.metin() << "\n" << plan;
  }
}

TEST(SaatNotuDilimi, PencereSinirlari) {
  // A slot covers its full hour and excludes the next one: 09:00:00 and 09:59:59 belong to
  // "09:00", while 08:59:59 and 10:00:00 belong to none.
  const std::pair<core::Zaman, std::optional<std::string_view>> tablo[] = {
      {{2026, 12, 19, 8, 59, 59}, std::nullopt}, {{2026, 12, 19, 9, 0, 0}, "09:00"},
      {{2026, 12, 19, 9, 59, 59}, "09:00"},      {{2026, 12, 19, 10, 0, 0}, std::nullopt},
      {{2026, 12, 19, 12, 30, 0}, "12:00"},      {{2026, 12, 19, 16, 59, 0}, "16:00"},
      {{2026, 12, 19, 17, 0, 0}, std::nullopt},
  };
  for (const auto& [an, dilim] : tablo) EXPECT_EQ(saat_notu_dilimi(an), dilim) << core::zaman_yaz(an, "%H:%M:%S");
  // The key carries the slot's hour, not the actual minute, so 09:42 still maps to 09:00 and
  // terminals writing at different minutes share one key.
  EXPECT_EQ(saat_notu_anahtari({2026, 12, 19, 9, 42, 0}, "09:00"), "2026-12-19 09:00");
}

TEST_F(AkisDbTest, SaatNotuYazimi) {
  // Two of the three bags are waiting and one of the two orders is in a counted state, which gives
  // "a": 2 and "s": 1 below.
  calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('A','2026-12-18 10:00','askida'),"
           "('B','2026-12-18 10:00','askida'), ('C','2026-12-18 10:00','teslim')");
  calistir("INSERT INTO siparisler(hasta_adi, tarih, durum) VALUES ('A','2026-12-18 10:00:00','Hazırlanıyor'),"
           "('B','2026-12-18 10:00:00','Eczanede Hazır')");
  // Tek anın saklı metni, Python json.dumps biçiminde.
  const core::Zaman an{2026, 12, 18, 16, 5, 0};
  {
    auto con = data::db_baglan();
    EXPECT_TRUE(saat_notu_yaz(con, an, "2026-12-18 16:00"));
  }
  // Compared as raw text, so the spacing after colons and commas and the order of the keys are
  // part of the stored format.
  EXPECT_EQ(saat_notlari(), R"({"2026-12-18 16:00": {"z": "2026-12-18 16:05", "a": 2, "s": 1}})");

  // İki süreç aynı pencerede: ikincisi dolu bulur, yazmaz.
  {
    auto con = data::db_baglan();
    EXPECT_FALSE(saat_notu_yaz(con, {2026, 12, 18, 16, 6, 0}, "2026-12-18 16:00"));
  }
  // The losing attempt came at 16:06, so an unchanged 16:05 proves that the first record was not
  // overwritten.
  EXPECT_EQ(saat_notlari(), R"({"2026-12-18 16:00": {"z": "2026-12-18 16:05", "a": 2, "s": 1}})");

  // Aynı anda iki terminal, yeni bir dilim: kilidi ilk alan yazar, öteki dolu bulur.
  std::atomic<int> yazan = 0;
  // Each thread opens its own connection, as separate terminals would, so the two compete for the
  // database lock and not for a shared object.
  auto terminal = [&] {
    auto con = data::db_baglan();
    if (saat_notu_yaz(con, {2026, 12, 18, 16, 30, 0}, "2026-12-18 12:00")) ++yazan;
  };
  std::thread t1(terminal), t2(terminal);
  t1.join();
  t2.join();
  EXPECT_EQ(yazan, 1);
  // The 16:00 record from before must survive next to the new 12:00 one; a writer working from an
  // outdated copy could lose it.
  EXPECT_EQ(nlohmann::ordered_json::parse(saat_notlari()).size(), 2u);

  // 19 Aralık'taki yazım 11 Aralık'ı tutar, öncesini atar; sıra korunur, yeni en sonda.
  calistir("UPDATE ayarlar SET deger=? WHERE anahtar='saat_notlari'",
           {R"({"2026-12-11 09:00": {"z": "2026-12-11 09:00", "a": 1, "s": 0},)"
            R"( "2026-12-10 16:00": {"z": "2026-12-10 16:00", "a": 1, "s": 0},)"
            R"( "2026-12-18 16:00": {"z": "2026-12-18 16:05", "a": 14, "s": 3}})"});
  {
    auto con = data::db_baglan();
    EXPECT_TRUE(saat_notu_yaz(con, {2026, 12, 19, 9, 0, 0}, "2026-12-19 09:00"));
  }
  // Kept records are copied with their old counts, 14 and 3 for the 18th, and only the new one
  // takes the current 2 and 1.
  EXPECT_EQ(saat_notlari(),
            R"({"2026-12-11 09:00": {"z": "2026-12-11 09:00", "a": 1, "s": 0}, )"
            R"("2026-12-18 16:00": {"z": "2026-12-18 16:05", "a": 14, "s": 3}, )"
            R"("2026-12-19 09:00": {"z": "2026-12-19 09:00", "a": 2, "s": 1}})");

  // Saklı liste ya da null: yalnızca yeni kayıtla değiştirilir.
  for (const char* bozuk : {"[1, 2]", "null", "{bozuk"}) {
    // Set again on every pass, since the previous pass left a valid object behind. The three
    // values are an array, a null and text that doesn't parse.
    calistir("UPDATE ayarlar SET deger=? WHERE anahtar='saat_notlari'", {bozuk});
    auto con = data::db_baglan();
    EXPECT_TRUE(saat_notu_yaz(con, {2026, 12, 19, 12, 10, 0}, "2026-12-19 12:00"));
    EXPECT_EQ(saat_notlari(), R"({"2026-12-19 12:00": {"z": "2026-12-19 12:10", "a": 2, "s": 1}})") << bozuk;
  }
}

TEST_F(AkisDbTest, SaatNotuDenetimi) {
  test::SahteZamanlama z;
  // The controller reads the time through a lambda that refers to this variable, so assigning to
  // it moves the clock.
  core::Zaman an{2026, 12, 19, 8, 59, 59};
  // Atomic, like the flag below, because the connection function may run on a worker thread while
  // the test reads the counter.
  std::atomic<int> baglanti = 0;
  std::atomic<bool> kilitli = false;
  // Counts before throwing, so failed attempts are included in the totals checked below.
  auto baglan = [&] {
    ++baglanti;
    if (kilitli) throw data::VeritabaniHatasi(5, "database is locked");
    return data::db_baglan();
  };
  // Work handed to the fake scheduler runs only when it is told to, so the loop keeps running it
  // while waiting. It gives up after 2000 rounds of 5 ms, about ten seconds, and returns false, so
  // a stuck job fails the test instead of hanging it.
  auto bekle = [&](SaatNotu& s) {
    for (int i = 0; i < 2000 && s.calisiyor(); ++i) {
      z.gonderilenleri_calistir();
      std::this_thread::sleep_for(milliseconds(5));
    }
    return !s.calisiyor();
  };
  // Declared after the scheduler, clock and counters it works with, so it is destroyed before
  // them.
  SaatNotu s(z, baglan, [&] { return an; });
  s.kontrol();  // pencere dışında: veritabanına hiç dokunulmaz
  EXPECT_FALSE(s.calisiyor());
  EXPECT_EQ(baglanti, 0);

  // Yazamayan deneme günlüğe yazılır, dilim işlenmemiş kalır; sonraki vuruş yeniden dener.
  an = {2026, 12, 19, 9, 0, 0};
  kilitli = true;
  s.kontrol();
  ASSERT_TRUE(bekle(s));
  // The slot may be marked only after a successful check or write; marking it on failure would
  // stop the next beat from retrying.
  EXPECT_TRUE(s.yazilan().empty());
  bool gunlukte = false;
  for (const auto& satir : core::gunluk_son_satirlar())
    gunlukte = gunlukte || satir.find("[saat_notu]  Saatli not yazilamadi") != std::string::npos;
  EXPECT_TRUE(gunlukte);
  kilitli = false;
  an = {2026, 12, 19, 9, 1, 0};
  // 09:01 falls in the same slot as the failed attempt, so this is a retry of the same key and not
  // a new one.
  s.kontrol();
  ASSERT_TRUE(bekle(s));
  EXPECT_EQ(s.yazilan(), (std::set<std::string>{"2026-12-19 09:00"}));
  // One failed and one successful attempt.
  EXPECT_EQ(baglanti, 2);
  s.kontrol();  // işlenmiş dilim: veritabanı işi yok
  EXPECT_FALSE(s.calisiyor());
  EXPECT_EQ(baglanti, 2);

  // Yeniden başlayan süreç dilimi saklı değerde bulur ve yalnızca işaretler.
  SaatNotu ikinci(z, baglan, [&] { return an; });
  // The new instance starts with an empty set of handled slots, so it has to ask the database
  // once. Finding the record there marks the slot, and the stored object still has a single entry.
  ikinci.kontrol();
  ASSERT_TRUE(bekle(ikinci));
  EXPECT_EQ(ikinci.yazilan(), (std::set<std::string>{"2026-12-19 09:00"}));
  EXPECT_EQ(nlohmann::ordered_json::parse(saat_notlari()).size(), 1u);
}

}  // namespace
}  // namespace morvadelin::home
