// Yedek dosyaları: hedefler, 30 yedeğin tutulması, yedek listesi ve etiketleri, kopyanın denetimi
// ve denenmiş geri yükleme.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "backup/backup_yardim.h"
#include "backup/yedek.h"
#include "core/hatalar.h"
#include "core/yollar.h"
#include "data/yedek_kopya.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Turns a minute index into a name counted from 1 January 2025, 00:00: index 0 gives
// morvadelin_2025-01-01_0000.db and index 61 gives morvadelin_2025-01-01_0101.db. The fields are
// zero-padded, so name order equals time order and a lower index is an older backup. Indices from
// 44640 on would run past day 31.
std::string olagan(int i) {
  char b[64];
  std::snprintf(b, sizeof b, "morvadelin_2025-01-%02d_%02d%02d.db", 1 + i / 1440, (i / 60) % 24, i % 60);
  return b;
}

// ---------------------------------------------------------------- tutma

TEST(YedekTemizle, OtuzOlaganKalirKorumalilarVeYabancilarSayilmaz) {
  // The names in ek go into the folder beside the olagan_sayisi generated ones. Whatever silinen
  // does not list is expected to survive, so an unexpected deletion fails a case just as a missing
  // one does.
  struct Ornek {
    const char* ad;
    int olagan_sayisi;
    std::vector<std::string> ek;       // olağanların yanına konan adlar
    std::vector<std::string> silinen;  // beklenen
  };
  const std::string en_eski = olagan(0);
  // The limit is 30 counted names, so 31 ordinary files lose one. In the same-minute case the 29
  // January names take ranks 1 to 29, the "_oto.db" copy rank 30 and the plain ".db" copy rank 31,
  // which makes the plain one the single file to go.
  const Ornek ornekler[] = {
      {"31 olağan: en düşük ad gider", 31, {}, {en_eski}},
      {"30 olağan: hiçbiri gitmez", 30, {}, {}},
      {"güvenlik kopyaları sayılmaz, silinmez",
       31,
       {"morvadelin_2020-01-01_000000_goc_oncesi.db", "morvadelin_2020-01-01_000000_geri_yukleme_oncesi.db",
        "morvadelin_2019-01-01_0000_goc_oncesi_kopya.db"},
       {en_eski}},
      // Aynı dakikada "_oto.db" ".db"den sonra sıralanır: azalan sırada önce gelir, yeni sayılır.
      {"aynı dakikanın otomatiği kalır, elle yedeği gider",
       29,
       {"morvadelin_2024-12-31_2359_oto.db", "morvadelin_2024-12-31_2359.db"},
       {"morvadelin_2024-12-31_2359.db"}},
      {"harfi farklı, .db ile bitmeyen, yazılmakta olan dosyalar sayılmaz, silinmez",
       30,
       {"Morvadelin_2000-01-01_0000.db", "morvadelin_2000-01-01_0000.DB", "morvadelin.db",
        "morvadelin_2000-01-01_0000.db.KASA-12-0.yaziliyor", "yedek_2000-01-01_0000.db"},
       {}},
  };
  for (const auto& o : ornekler) {
    // Each case gets its own temporary folder; files left from an earlier case would otherwise
    // count towards the 30.
    morvadelin::test::GeciciKlasor k;
    std::vector<std::string> hepsi;
    for (int i = 0; i < o.olagan_sayisi; ++i) hepsi.push_back(olagan(i));
    hepsi.insert(hepsi.end(), o.ek.begin(), o.ek.end());
    // The content is a single letter, because pruning is decided by name alone and these files are
    // never opened as databases.
    for (const auto& ad : hepsi) dosya_yaz(k.yol() / ad, "x");
    yedek_temizle(k.yol());
    std::vector<std::string> beklenen;
    for (const auto& ad : hepsi)
      if (std::find(o.silinen.begin(), o.silinen.end(), ad) == o.silinen.end()) beklenen.push_back(ad);
    // The vectors are compared position by position, so the expected names are put into the sorted
    // order in which adlar lists the folder.
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(adlar(k.yol()), beklenen) << o.ad;
  }
}

TEST(YedekTemizle, SilinemeyenAtlanirEskilerYineGider) {
  morvadelin::test::GeciciKlasor k;
  // Indices 2 to 31 are the 30 newest names and fill the quota, which leaves index 1 at rank 31
  // and index 0 at rank 32.
  for (int i = 2; i < 32; ++i) dosya_yaz(k.yol() / olagan(i), "x");
  // 31. sıradaki silinemez (içi dolu bir klasör), 32. sıradaki yine silinir.
  fs::create_directories(k.yol() / olagan(1) / "ic");
  dosya_yaz(k.yol() / olagan(0), "x");
  yedek_temizle(k.yol());
  EXPECT_TRUE(fs::exists(k.yol() / olagan(1)));
  EXPECT_FALSE(fs::exists(k.yol() / olagan(0)));
  // The 30 kept files plus the folder that could not be removed make 31 entries. One failed
  // removal must neither end the loop nor throw.
  EXPECT_EQ(adlar(k.yol()).size(), 31u);

  // A backup folder that does not exist yet counts as nothing to prune, not as an error.
  EXPECT_NO_THROW(yedek_temizle(k.yol() / "yok"));
}

// ---------------------------------------------------------------- hedefler

TEST_F(YedekTest, IkinciHedefAyniKlasorYazimlarindaEklenmez) {
  const fs::path y = yedek_klasoru();
  const fs::path bag = klasor->yol() / "bag";
  // The first pass runs before the folder exists, when only the spelling of the paths can be
  // compared. The second runs with the folder and a symbolic link to it, when the file system can
  // tell that two paths meet.
  for (bool var : {false, true}) {
    if (var) {
      fs::create_directories(y);
      fs::create_directory_symlink(y, bag);
    }
    // Blank text means no second target. The other spellings must reduce to the local folder after
    // trimming and after resolving a trailing slash, "." and ".."; the ".." form works because the
    // folder itself is called yedek. A second entry here would write the same backup twice to one
    // place.
    const std::vector<std::string> ayni = {"", "   ", y.string(), y.string() + "/", " " + y.string() + "/ ",
                                           (y / ".." / "yedek").string(), (y / "." / "").string()};
    for (const auto& s : ayni) {
      const auto h = yedek_hedefleri(y, s);
      ASSERT_EQ(h.size(), 1u) << "'" << s << "' var=" << var;
      EXPECT_EQ(h[0], (Hedef{"Yerel", y}));
    }
    if (var) {
      EXPECT_EQ(yedek_hedefleri(y, bag.string()).size(), 1u) << "bağ aynı klasörü gösterir";
    }
    // Linux'ta harfi farklı ad başka bir klasördür.
    fs::path buyuk = y.parent_path() / "YEDEK";
    // The padding spaces are there to show that the second target is returned trimmed, not as it
    // was typed.
    const auto h = yedek_hedefleri(y, "  " + buyuk.string() + "  ");
    ASSERT_EQ(h.size(), 2u) << var;
    EXPECT_EQ(h[1], (Hedef{"İkinci", buyuk}));
  }
}

// ---------------------------------------------------------------- liste ve etiketler

TEST(YedekEtiketle, BesTur) {
  // Some names fit more than one label, so the order of the tests matters. The "_bozuk" name also
  // contains "_geri_yukleme_oncesi" and must still be labelled damaged, while a name holding
  // "_goc_oncesi" keeps that label even when it ends in "_oto.db". A name that fits no special
  // form falls back to "yedek".
  const std::pair<const char*, const char*> ornekler[] = {
      {"morvadelin_2025-03-14_093000_goc_oncesi.db", "güncelleme öncesi"},
      {"morvadelin_2025-03-14_093000_geri_yukleme_oncesi.db", "geri yükleme öncesi"},
      {"morvadelin_2025-03-14_093000-2_geri_yukleme_oncesi.db", "geri yükleme öncesi"},
      // Bozuk canlı dosyanın kopyası sağlam bir dönüş noktası diye görünmez.
      {"morvadelin_2025-03-14_093000_geri_yukleme_oncesi_bozuk.db", "bozuk (geri yükleme öncesi)"},
      {"morvadelin_2025-03-14_0930_oto.db", "otomatik yedek"},
      {"morvadelin_2025-03-14_0930.db", "yedek"},
      {"morvadelin_x_goc_oncesi_oto.db", "güncelleme öncesi"},
      {"morvadelin_elle_kopyalanan.db", "yedek"},
  };
  for (auto [ad, etiket] : ornekler) EXPECT_EQ(yedek_etiketle(ad), etiket) << ad;
}

TEST(YedekDosyalariBul, AdBasinaBirGirdiYenisiEsitteYerel) {
  morvadelin::test::GeciciKlasor k;
  const fs::path yerel = k.yol() / "yerel", ikinci = k.yol() / "ikinci";
  fs::create_directories(yerel);
  fs::create_directories(ikinci);
  // The base time lies ten hours back, so all the minute offsets below stay in the past and differ
  // only by the values given.
  const auto t0 = fs::file_time_type::clock::now() - 10h;
  // The time is set after the content, because writing the file would reset its modification time.
  // The size parameter lets one copy be recognised later by its length.
  auto koy = [&](const fs::path& klasor, const std::string& ad, int dakika, std::size_t boy = 1) {
    dosya_yaz(klasor / ad, std::string(boy, 'x'));
    fs::last_write_time(klasor / ad, t0 + std::chrono::minutes(dakika));
  };
  koy(yerel, "morvadelin_a.db", 10);
  koy(ikinci, "morvadelin_a.db", 20, 7);  // ikincideki daha yeni
  koy(yerel, "morvadelin_b.db", 30);
  koy(ikinci, "morvadelin_b.db", 30);  // eşit: Yerel
  koy(yerel, "morvadelin_c.db", 40);
  koy(ikinci, "morvadelin_c.db", 5);  // ikincideki daha eski
  koy(ikinci, "morvadelin_d.db", 30);  // yalnızca ikincide, b ile aynı an: b'den sonra
  // The foreign names get minute 50, later than every real backup, so one that slipped through
  // would show up at the head of the list.
  for (const char* yabanci : {"Morvadelin_e.db", "morvadelin_e.DB", "morvadelin.db",
                              "morvadelin_f.db.KASA-3-0.yaziliyor", "baska.db"})
    koy(yerel, yabanci, 50);

  const auto l = yedek_dosyalari_bul({{"Yerel", yerel}, {"İkinci", ikinci}});
  std::vector<std::tuple<std::string, std::string, std::string>> gorulen;
  for (const auto& g : l) gorulen.emplace_back(g.ad, g.hedef_etiketi, g.tam_yol.parent_path().filename().string());
  // Newest first: c at minute 40, b and d at 30, a at 20. For a the second folder wins with 20
  // against 10, for c the local one with 40 against 5, and the tie on b goes to the local copy.
  const std::vector<std::tuple<std::string, std::string, std::string>> beklenen = {
      {"morvadelin_c.db", "Yerel", "yerel"},
      {"morvadelin_b.db", "Yerel", "yerel"},
      {"morvadelin_d.db", "İkinci", "ikinci"},
      {"morvadelin_a.db", "İkinci", "ikinci"},
  };
  EXPECT_EQ(gorulen, beklenen);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3].boyut, 7u);
  EXPECT_EQ(l[3].tam_yol, ikinci / "morvadelin_a.db");
  // The list gives times as seconds since the Unix epoch in a double, so the file clock value is
  // converted first and compared within a millisecond. Entry 1 is b, written at minute 30.
  EXPECT_NEAR(l[1].mtime, std::chrono::duration<double>(std::chrono::file_clock::to_sys(t0 + 30min).time_since_epoch()).count(), 1e-3);

  // Ulaşılamayan ikinci klasör ve hiç olmayan yedek klasörü sessizce atlanır.
  EXPECT_EQ(yedek_dosyalari_bul({{"Yerel", yerel}, {"İkinci", k.yol() / "yok"}}).size(), 3u);
  // In the check above three names remain, since a, b and c also have local copies and only d
  // existed solely in the second folder.
  EXPECT_TRUE(yedek_dosyalari_bul({{"Yerel", k.yol() / "yok"}}).empty());
}

// ---------------------------------------------------------------- kopyanın denetimi

TEST_F(YedekTest, KopyaDenetimiIlkSatiriVerirYokDosyayiYaratmaz) {
  const fs::path kopya = data::db_yedek_al(klasor->yol() / "k.db");
  EXPECT_EQ(yedek_dosya_butunluk(kopya), "ok");
  // The damage is done to the copy, not the live file. The file still opens as a database, and
  // only the integrity check notices the missing index entry.
  dizini_boz(kopya);
  EXPECT_EQ(yedek_dosya_butunluk(kopya), "row 1 missing from index t_a");
  const fs::path yok = klasor->yol() / "yok.db";
  EXPECT_THROW(yedek_dosya_butunluk(yok), core::DosyaBulunamadi);
  // An ordinary SQLite open creates a missing file. The check must therefore report the absence
  // without leaving an empty database that would later look like a backup.
  EXPECT_FALSE(fs::exists(yok));
}

// ---------------------------------------------------------------- geri yükleme

class GeriYukleTest : public YedekTest {
 protected:
  // Matches the exact ending, so copies stored under the "_bozuk.db" ending are not counted here.
  std::vector<std::string> guvenlik_kopyalari() {
    std::vector<std::string> v;
    for (const auto& ad : adlar(yedek_klasoru()))
      if (ad.ends_with("_geri_yukleme_oncesi.db")) v.push_back(ad);
    return v;
  }
  // Without a path the count comes from the live database; with one it comes from that file, which
  // lets a test compare the live data with a safety copy.
  int hasta_sayisi(const fs::path& dosya = {}) { return static_cast<int>(deger("SELECT COUNT(*) FROM hastalar", dosya).tam()); }
};

// SQLite bozuk dosyanın bütün sorunlarını tek kolonda alt alta verir (binlercesi olabilir): retin
// metnine ilk sorun girer, tek satır ve kısa; başlık satırı sorun sayılmaz.
TEST(IlkSorun, CokSatirliDenetimdenIlkSorunTekSatir) {
  const std::string uzun(300, 'x');
  // The last case shows the length limit: 300 letters come back as 159 plus an ellipsis, 160
  // characters in all. A report with only the heading, or an empty one, yields "?" so that the
  // message never has a blank reason.
  const std::pair<std::string, std::string> durumlar[] = {
      {"row 1 missing from index t_a", "row 1 missing from index t_a"},
      {"*** in database main ***\nPage 5 is never used\nPage 6 is never used", "Page 5 is never used"},
      {"*** in database main ***\n  On tree page 3 cell 0: invalid page number 99  \nPage 7 is never used",
       "On tree page 3 cell 0: invalid page number 99"},
      {"*** in database main ***\n", "?"},
      {"", "?"},
      {uzun + "\nikinci", std::string(159, 'x') + "…"}};
  for (const auto& [denetim, beklenen] : durumlar) EXPECT_EQ(ilk_sorun(denetim), beklenen) << denetim;
  std::string binlerce = "*** in database main ***";
  for (int i = 0; i < 2000; ++i) binlerce += "\nPage " + std::to_string(i + 2) + " is never used";
  EXPECT_EQ(ilk_sorun(binlerce), "Page 2 is never used");
}

TEST_F(GeriYukleTest, BozukYedekReddedilirCanliVeriyeDokunulmaz) {
  // This backup opens normally but fails the integrity check, whereas the file of 8192 letters
  // below is no database at all. The two must end in different exceptions.
  const fs::path yedek = data::db_yedek_al(klasor->yol() / "secilen" / "morvadelin_2025-03-14_0930.db");
  dizini_boz(yedek);
  const fs::path cop = klasor->yol() / "morvadelin_cop.db";
  dosya_yaz(cop, std::string(8192, 'x'));
  // The live file is kept byte for byte, so the comparison at the end notices any write, even one
  // that leaves the rows unchanged.
  const std::string once = dosya_oku(db());

  try {
    db_geri_yukle(yedek);
    FAIL();
  } catch (const YedekBozuk& e) {
    EXPECT_EQ(std::string(e.what()),
              "Seçilen yedek bozuk görünüyor (integrity_check: row 1 missing from index t_a). Geri yükleme iptal "
              "edildi — canlı veriye dokunulmadı.");
  }
  EXPECT_THROW(db_geri_yukle(cop), data::VeritabaniHatasi);  // veritabanı değil: kütüphanenin hatası
  try {
    db_geri_yukle(klasor->yol() / "yok.db");
    FAIL();
  } catch (const YedekBulunamadi& e) {
    EXPECT_EQ(std::string(e.what()), "Yedek bulunamadı: " + (klasor->yol() / "yok.db").string());
  }
  EXPECT_FALSE(fs::exists(klasor->yol() / "yok.db"));
  // A refused backup is turned down before the safety copy is made, so neither a copy nor a log
  // line may exist afterwards.
  EXPECT_TRUE(guvenlik_kopyalari().empty());
  EXPECT_EQ(dosya_oku(db()), once);
  EXPECT_EQ(gunluk().find("Geri yükleme"), std::string::npos);
}

TEST_F(GeriYukleTest, SaglamYedekCanliyaYazilirEskiVeriGuvenlikKopyasinda) {
  // The seconds matter here: safety copies carry them in their names, so 09:30:15 becomes 093015
  // in the expected path.
  saat({2025, 3, 14, 9, 30, 15});
  const fs::path yedek = data::db_yedek_al(klasor->yol() / "ikinci" / "morvadelin_2025-03-14_0930.db");
  {
    // The third patient is added after the backup was taken, so 3 marks the old live data and 2
    // the restored data. The inner block closes the connection before the restore needs to lock
    // the file.
    data::Baglanti con = data::Baglanti::ac(db());
    con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Can Demir')");
    con.commit();
  }
  ASSERT_EQ(hasta_sayisi(), 3);
  fs::remove_all(yedek_klasoru());  // klasör yoksa güvenlik kopyası için kurulur

  // An empty target path selects the live database; a real path, as further down, restores to that
  // file instead.
  const fs::path guvenlik = db_geri_yukle(yedek, "").guvenlik;
  EXPECT_EQ(guvenlik, yedek_klasoru() / "morvadelin_2025-03-14_093015_geri_yukleme_oncesi.db");
  EXPECT_EQ(guvenlik_kopyalari(), std::vector<std::string>{guvenlik.filename().string()});
  EXPECT_EQ(hasta_sayisi(guvenlik), 3);
  EXPECT_EQ(deger("PRAGMA integrity_check", guvenlik).metin(), "ok");
  EXPECT_EQ(hasta_sayisi(), 2);
  EXPECT_NE(gunluk().find("[yedek]  Geri yükleme: morvadelin_2025-03-14_0930.db → canlı DB (güvenlik: "
                          "morvadelin_2025-03-14_093015_geri_yukleme_oncesi.db)\r\n"),
            std::string::npos)
      << gunluk();

  // Hedefte veritabanı yoksa (ilk kurulum): güvenlik kopyası yok, hedef yedeğin içeriğiyle kurulur.
  const fs::path yeni = klasor->yol() / "yeni" / "morvadelin.db";
  fs::create_directories(yeni.parent_path());
  EXPECT_EQ(db_geri_yukle(yedek, yeni).guvenlik, fs::path());
  EXPECT_EQ(hasta_sayisi(yeni), 2);
  EXPECT_EQ(guvenlik_kopyalari().size(), 1u);
  // With nothing to preserve, the log line ends right after "canlı DB" and carries no safety copy
  // part.
  EXPECT_NE(gunluk().find("Geri yükleme: morvadelin_2025-03-14_0930.db → canlı DB\r\n"), std::string::npos);
}

// Canlı dosya bozuk: kısalmış ya da ilk sayfası bozuk dosyayı SQLite kilitleyemez; dosya (günlüğüyle)
// olduğu gibi ayrılır ve sağlam yedek yanında kurulup yerine konur. Ortası bozuk dosya yerinde üstüne
// yazılır; kilit altında alınan kopyası bütünlük denetiminden geçmez, o da bozuk adıyla saklanır.
TEST_F(GeriYukleTest, BozukCanliVeritabaniAyrilirYedekYineYazilir) {
  const fs::path yedek = data::db_yedek_al(klasor->yol() / "morvadelin_2025-03-14_0930.db");
  {
    data::Baglanti con = data::Baglanti::ac(db());
    con.calistir("CREATE TABLE dolgu(x TEXT)");
    // 400 rows of 500 letters make about 200,000 bytes. The file must be large enough that a block
    // of 8192 bytes fits after its midpoint, which the size assertion below guards.
    for (int i = 0; i < 400; ++i) con.calistir("INSERT INTO dolgu VALUES (?)", {std::string(500, 'd')});
    con.commit();
  }
  const std::string saglam = dosya_oku(db());
  ASSERT_GT(saglam.size(), 64u * 1024);
  const std::string cop(8192, '\x5a');
  // Three kinds of damage, each built from the same sound bytes. The second overwrites the first
  // 100 bytes, which is the SQLite database header. ayrilir tells whether the file is expected to
  // be moved aside or overwritten in place.
  const struct {
    const char* ad;
    std::string icerik;
    bool ayrilir;
  } durumlar[] = {
      {"kısalmış", saglam.substr(0, saglam.size() / 3), true},
      {"ilk sayfası bozuk", cop.substr(0, 100) + saglam.substr(100), true},
      {"ortası çöp", saglam.substr(0, saglam.size() / 2) + cop + saglam.substr(saglam.size() / 2 + cop.size()), false},
  };
  const std::string gunce_icerik = std::string(512, '\0') + "yarim-islem";
  int saniye = 0;
  for (const auto& c : durumlar) {
    SCOPED_TRACE(c.ad);
    // Each case moves the clock by one second, so the stamps 093001, 093002 and 093003 keep the
    // preserved files from colliding.
    saat({2025, 3, 14, 9, 30, ++saniye});
    dosya_yaz(db(), c.icerik);
    dosya_yaz(fs::path(db().string() + "-journal"), gunce_icerik);
    char damga[64];
    std::snprintf(damga, sizeof damga, "morvadelin_2025-03-14_0930%02d", saniye);

    const GeriYuklemeSonucu s = db_geri_yukle(yedek);
    EXPECT_EQ(hasta_sayisi(), 2);
    EXPECT_EQ(deger("PRAGMA integrity_check").metin(), "ok");
    EXPECT_FALSE(s.bozukluk.empty());
    EXPECT_EQ(s.guvenlik, yedek_klasoru() / (std::string(damga) + "_geri_yukleme_oncesi_bozuk.db"));
    // The damaged file has to be preserved byte for byte in all three cases, since it may be the
    // only source of newer data.
    EXPECT_EQ(dosya_oku(s.guvenlik), c.icerik);
    // A journal left beside the restored database would belong to the old file, and SQLite could
    // try to apply it to the new content.
    EXPECT_FALSE(fs::exists(db().string() + "-journal"));
    EXPECT_EQ(yedek_etiketle(s.guvenlik.filename().string()), "bozuk (geri yükleme öncesi)");
    if (c.ayrilir) {
      // When the file is moved aside, its journal goes with it under the matching name, so the
      // pair stays together.
      EXPECT_EQ(dosya_oku(fs::path(s.guvenlik.string() + "-journal")), gunce_icerik);
      EXPECT_NE(gunluk().find("Canlı DB bozuk, olduğu gibi ayrıldı: " + db().string() + " → " + s.guvenlik.string()),
                std::string::npos);
    } else {
      EXPECT_NE(gunluk().find("Canlı DB bozuk, kopyası bozuk adıyla saklandı: " + s.guvenlik.string()),
                std::string::npos);
    }
    // Bozuk dosya da güvenlik kopyası gibi tutmanın dışında kalır.
    EXPECT_TRUE(korumali_mi(s.guvenlik.filename().string()));
  }
  for (const auto& ad : adlar(yedek_klasoru())) EXPECT_EQ(ad.find(".yaziliyor"), std::string::npos) << ad;
}

// Başka bir terminal canlı veritabanında okuma işlemi açık tutuyor: kilit alınamaz, geri yükleme sınırda
// bırakılır; canlı dosya aynen kalır, kilitsiz bir güvenlik kopyası da alınmaz.
TEST_F(GeriYukleTest, KilitliCanliVeritabaniSinirdaBirakilir) {
  const fs::path yedek = data::db_yedek_al(klasor->yol() / "morvadelin_2025-03-14_0930.db");
  {
    data::Baglanti con = data::Baglanti::ac(db());
    // The live data differs from the backup by one patient, so even a partly performed restore
    // would change the bytes compared below.
    con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Can Demir')");
    con.commit();
  }
  const std::string once = dosya_oku(db());
  OkumaKilidi okuyan(db());
  data::KopyaAyari a;
  // The total limit is cut to one second to keep the test short; the same value appears in the
  // message as "1 sn".
  a.tam_sinir = 1s;
  try {
    db_geri_yukle(yedek, {}, a);
    FAIL();
  } catch (const data::YedekMesgul& e) {
    EXPECT_EQ(std::string(e.what()),
              "Canlı veritabanı 1 sn boyunca meşgul ya da kilitli kaldı, geri yükleme yapılamadı (başka bir "
              "bilgisayar veritabanını kilitli tutuyor olabilir). Canlı veriye dokunulmadı.");
  }
  EXPECT_EQ(dosya_oku(db()), once);
  EXPECT_TRUE(guvenlik_kopyalari().empty());
  EXPECT_EQ(gunluk().find("Geri yükleme"), std::string::npos);
}

}  // namespace
}  // namespace morvadelin::backup::test
