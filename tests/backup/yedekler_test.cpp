// Yedek bölümünün işleri: elle yedek, canlı veritabanının denetimi, otomatik günlük yedek ve kaydı,
// özet satırı, gecikme uyarısı, zamanlayıcı ve kapanış yedeği.
#include <gtest/gtest.h>

#include <regex>

#include "backup/backup_yardim.h"
#include "backup/durum.h"
#include "backup/yedekler.h"
#include "core/gecici_dosya.h"
#include "core/metin.h"
#include "core/yollar.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The fixture's fixed clock. It determines the stamp 2025-03-14_0930 expected in file names, the
// marker file and the status record.
const core::Zaman CUMA{2025, 3, 14, 9, 30, 0};

// Oluşturulamayan klasör: yolun bir parçası sıradan bir dosya.
fs::path ulasilamayan(const fs::path& kok) {
  // A directory cannot be created below a regular file, whatever rights the user running the tests
  // has, so the failure is reliable.
  dosya_yaz(kok / "dosya", "x");
  return kok / "dosya" / "yedek";
}

// Filters the folder by name ending: "_oto.db" picks the automatic copies alone, while ".db" picks
// them together with the manual ones.
std::vector<std::string> bitenler(const fs::path& klasor, std::string_view son) {
  std::vector<std::string> v;
  for (const auto& a : adlar(klasor))
    if (a.ends_with(son)) v.push_back(a);
  return v;
}

class YedeklerTest : public YedekTest {
 protected:
  // The order counts: the base fixture is set up first, then the clock is fixed, and only then is
  // the object built from h and the settings.
  void SetUp() override {
    YedekTest::SetUp();
    saat(CUMA);
    y = std::make_unique<Yedekler>(h, ayar());
  }
  // Joins the threads collected in isler, so a test can look at their results without a race.
  // Threads already joined are skipped, which makes a repeated call harmless.
  void bekle() {
    for (auto& t : isler)
      if (t.joinable()) t.join();
  }
  std::string durum_dosyasi() { return dosya_oku(oto_yedek_durum_yolu()); }
  std::string isaret() { return dosya_oku(veri() / "db_yedek_son.txt"); }
  std::unique_ptr<Yedekler> y;
};

TEST(BirOndalik, PythonGibiNoktaIle) {
  // Rounding follows the exact binary value. 0.25 is a true tie and goes to the even digit, giving
  // 0.2, while 3.45 is stored slightly above its written value and becomes 3.5. 20000 bytes are
  // about 0.02 MB and print as 0.0.
  const std::pair<double, const char*> ornekler[] = {
      {1572864 / 1048576.0, "1.5"}, {20000 / 1048576.0, "0.0"}, {0.25, "0.2"}, {3.45, "3.5"}, {12.0, "12.0"}};
  for (auto [x, s] : ornekler) EXPECT_EQ(bir_ondalik(x), s) << x;
}

// ---------------------------------------------------------------- elle yedek

TEST_F(YedeklerTest, ElleYedekIkinciHedefUlasilamazsaBirIkiSayar) {
  const fs::path ikinci = ulasilamayan(klasor->yol());
  ikinci_hedef(ikinci);
  // The result counts both targets but only one success; failure of the second must not undo or
  // hide the local copy.
  const auto s = y->db_yedek_calistir(satir_topla());
  EXPECT_EQ(s.basarili, 1);
  EXPECT_EQ(s.hedef, 2);
  EXPECT_TRUE(satirlar.empty()) << "satırlar ana iş parçacığına gönderilir";
  // Runs the work posted to the main thread; until then the collected lines stay empty, as checked
  // just before.
  h.isle();

  const std::string ad = "morvadelin_2025-03-14_0930.db";
  const fs::path kopya = yedek_klasoru() / ad;
  ASSERT_TRUE(fs::exists(kopya));
  // The local target gives three lines, namely heading, result and folder, while the failed one
  // gives two, heading and error.
  ASSERT_EQ(satirlar.size(), 5u);
  EXPECT_EQ(satirlar[0], (std::pair<std::string, std::string>{"📁 Yerel hedefe yazılıyor…", ""}));
  EXPECT_EQ(satirlar[1].first,
            "✅ Yerel: " + ad + " (" + bir_ondalik(static_cast<double>(fs::file_size(kopya)) / 1048576.0) + " MB)");
  EXPECT_EQ(satirlar[1].second, "yesil");
  EXPECT_EQ(satirlar[2], (std::pair<std::string, std::string>{"   📂 " + yedek_klasoru().string(), ""}));
  EXPECT_EQ(satirlar[3], (std::pair<std::string, std::string>{"📁 İkinci hedefe yazılıyor…", ""}));
  EXPECT_TRUE(satirlar[4].first.starts_with("❌ İkinci hedefe yedeklenemedi: ")) << satirlar[4].first;
  EXPECT_EQ(satirlar[4].second, "kirmizi");
  // One successful target is enough to move the marker, which holds the same stamp as the backup's
  // name.
  EXPECT_EQ(isaret(), "2025-03-14_0930");
  const std::string g = gunluk();
  EXPECT_NE(g.find("[yedek]  İkinci hedef başarısız (" + ikinci.string() + ")\r\n"), std::string::npos) << g;
  EXPECT_NE(g.find("[yedek]  " + ad + " yedek alındı (1/2 hedef)"), std::string::npos) << g;
  EXPECT_TRUE(h.balonlar.empty());
}

TEST_F(YedeklerTest, ElleYedekHicbirHedefeYazamazsaIsaretVeOzetYok) {
  // An older marker is planted so that the test can tell "left alone" from "never written".
  dosya_yaz(veri() / "db_yedek_son.txt", "2025-03-13_1800");
  ikinci_hedef(ulasilamayan(klasor->yol()));
  // With the source gone the local target fails as well, so no target succeeds although two were
  // attempted.
  fs::remove(db());
  const auto s = y->db_yedek_calistir();  // satır toplayıcı yok: hiçbir şey gönderilmez
  EXPECT_EQ(s.basarili, 0);
  EXPECT_EQ(s.hedef, 2);
  EXPECT_EQ(isaret(), "2025-03-13_1800");
  EXPECT_EQ(gunluk().find("yedek alındı"), std::string::npos);
  h.isle();
  EXPECT_TRUE(satirlar.empty());
}

// Bozuk bir veritabanının elle yedeği denetimden geçmez: klasör temizlenmez, son sağlam 30 yedek
// tekrar tekrar yedek alınsa da yerinde kalır.
TEST_F(YedeklerTest, BozukVeritabanininElleYedegiSaglamYedekleriItmez) {
  std::vector<std::string> saglam;
  fs::create_directories(yedek_klasoru());
  // Thirty valid copies, dated 1 to 30 March, fill the quota exactly. They are made before the
  // live file is damaged, so they hold sound data.
  for (int i = 0; i < 30; ++i) {
    saglam.push_back("morvadelin_2025-03-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "_0800.db");
    fs::copy_file(db(), yedek_klasoru() / saglam.back());
  }
  dizini_boz(db());
  // Three runs a minute apart give three different names, all newer than the sound copies. Pruning
  // after each run would push out the three oldest sound backups.
  for (int dakika = 30; dakika < 33; ++dakika) {
    saat({2025, 3, 31, 9, dakika, 0});
    const auto s = y->db_yedek_calistir(satir_topla());
    EXPECT_EQ(s.basarili, 0);
    EXPECT_EQ(s.bozuk, "row 1 missing from index t_a");
  }
  for (const auto& ad : saglam) EXPECT_TRUE(fs::exists(yedek_klasoru() / ad)) << ad;
  h.isle();
  // Each of the three runs reports two lines, the heading and the failure, so index 1 is the first
  // run's error.
  ASSERT_EQ(satirlar.size(), 6u);
  EXPECT_EQ(satirlar[1], (std::pair<std::string, std::string>{
                             "❌ Yerel hedefe yedeklenemedi: bütünlük denetimi: row 1 missing from index t_a", "kirmizi"}));
  // A copy that failed its check is not a success, so the marker file is never created.
  EXPECT_FALSE(fs::exists(veri() / "db_yedek_son.txt"));
}

// ---------------------------------------------------------------- canlı veritabanının denetimi

TEST_F(YedeklerTest, CanliDenetimUcSonuc) {
  y->db_butunluk_kontrol(satir_topla());
  h.isle();
  EXPECT_EQ(satirlar, (std::vector<std::pair<std::string, std::string>>{{"🔍 Bütünlük kontrolü: sağlam (ok)", "yesil"}}));
  EXPECT_NE(gunluk().find("[butunluk]  ok\r\n"), std::string::npos);
  EXPECT_TRUE(h.kutular.empty());

  // The collector appends, so the lines are cleared between stages; the message boxes are not, and
  // their count runs on.
  satirlar.clear();
  dizini_boz(db());
  y->db_butunluk_kontrol(satir_topla());
  h.isle();
  EXPECT_EQ(satirlar, (std::vector<std::pair<std::string, std::string>>{
                          {"⚠️ Bütünlük sorunu: row 1 missing from index t_a", "kirmizi"}}));
  EXPECT_NE(gunluk().find("[butunluk]  BOZUK: row 1 missing from index t_a\r\n"), std::string::npos);
  ASSERT_EQ(h.kutular.size(), 1u);
  EXPECT_EQ(h.kutular[0].first, "Veritabanı Hatası");
  EXPECT_EQ(h.kutular[0].second,
            "⚠️ Veritabanı bütünlük hatası:\nrow 1 missing from index t_a\n\nLütfen destek hattını arayın. Bu yedek "
            "alınmış durumda.");

  satirlar.clear();
  // These bytes are not a database, so the check cannot run at all. That is reported apart from
  // damage: a line and a log entry, but no further message box, so the count stays at 1.
  dosya_yaz(db(), std::string(8192, 'x'));
  y->db_butunluk_kontrol(satir_topla());
  h.isle();
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_TRUE(satirlar[0].first.starts_with("❌ Bütünlük kontrolü çalıştırılamadı: ")) << satirlar[0].first;
  EXPECT_EQ(satirlar[0].second, "kirmizi");
  EXPECT_NE(gunluk().find("[butunluk]  Kontrol çalıştırılamadı\r\n"), std::string::npos);
  EXPECT_EQ(h.kutular.size(), 1u);
}

// Elle yedeğin ardından canlı denetim: kopyadan beri dosyaya yazıldıysa (burada yazıp dizini bozan
// bağlantı) dosyanın kendisi denetlenir ve bozukluk görülür; yazılmadıysa kopyanın bulgusu aynı
// metinlerle bildirilir; yerine başka dosya konduysa denetim çalıştırılamaz.
TEST_F(YedeklerTest, ElleYedektenSonrakiDenetimAradakiYaziyiGorur) {
  EXPECT_EQ(y->db_yedek_calistir().basarili, 1);
  // The manual backup has just found the file sound. This write comes after it, so the earlier
  // finding no longer describes the live file and may not be reused.
  dizini_boz(db());
  const std::vector<std::pair<std::string, std::string>> bozuk = {
      {"⚠️ Bütünlük sorunu: row 1 missing from index t_a", "kirmizi"}};
  y->db_butunluk_kontrol(satir_topla());
  h.isle();
  EXPECT_EQ(satirlar, bozuk);
  EXPECT_EQ(h.kutular.size(), 1u);

  satirlar.clear();
  // The clock moves on a minute so that the second backup gets a name of its own.
  saat({2025, 3, 14, 9, 31, 0});
  EXPECT_EQ(y->db_yedek_calistir().bozuk, "row 1 missing from index t_a");
  y->db_butunluk_kontrol(satir_topla());
  h.isle();
  EXPECT_EQ(satirlar, bozuk);
  ASSERT_EQ(h.kutular.size(), 2u);
  // Whether the finding comes from the live file or from the copy, the user sees the same title
  // and text.
  EXPECT_EQ(h.kutular[1], h.kutular[0]);

  satirlar.clear();
  saat({2025, 3, 14, 9, 32, 0});
  y->db_yedek_calistir();
  // The file is replaced after the backup, so the copy's finding must not be reported for it.
  dosya_yaz(db(), std::string(8192, 'x'));
  y->db_butunluk_kontrol(satir_topla());
  h.isle();
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_TRUE(satirlar[0].first.starts_with("❌ Bütünlük kontrolü çalıştırılamadı: ")) << satirlar[0].first;
}

// ---------------------------------------------------------------- otomatik yedek

TEST_F(YedeklerTest, TamOtomatikCalismaKaydiHarfiHarfineYazar) {
  // Neither level of this folder exists yet; the run has to create the whole path for the second
  // target.
  const fs::path ikinci = klasor->yol() / "bulut" / "yedek";
  ikinci_hedef(ikinci);
  // The return value is the number of targets written. An empty optional means that the run did
  // not take place, which differs from 0, where it ran and every target failed.
  EXPECT_EQ(y->oto_yedek_calistir(h.kilit), 2);
  const std::string ad = "morvadelin_2025-03-14_0930_oto.db";
  EXPECT_TRUE(fs::exists(yedek_klasoru() / ad));
  EXPECT_TRUE(fs::exists(ikinci / ad));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", ikinci / ad).tam(), 2);
  // The text is compared literally, so key order, the spaces after commas and colons, and the
  // empty error field are all part of the format.
  EXPECT_EQ(durum_dosyasi(),
            R"({"ilk": "2025-03-14", "son_gun": "2025-03-14", "son_saat": "09:30", "son_tam": "2025-03-14", "hata": ""})");
  EXPECT_EQ(isaret(), "2025-03-14_0930");
  // The duration varies from run to run, so a pattern checks only its form, with one decimal.
  EXPECT_TRUE(std::regex_search(gunluk(), std::regex(R"(\[oto_yedek\]  morvadelin_2025-03-14_0930_oto\.db \(2/2 hedef, \d+\.\d sn\)\r\n)")))
      << gunluk();
  EXPECT_TRUE(oto_yedek_bugun_alindi());
  EXPECT_EQ(oto_yedek_ozet(), "bugün 09:30 ✓");

  // Aynı gün ikinci çalışma: hiçbir şey yapmaz.
  saat({2025, 3, 14, 10, 0, 0});
  const std::string once = durum_dosyasi();
  EXPECT_EQ(y->oto_yedek_calistir(h.kilit), std::nullopt);
  EXPECT_EQ(durum_dosyasi(), once);
  EXPECT_EQ(bitenler(yedek_klasoru(), "_oto.db").size(), 1u);
  h.isle();
  EXPECT_TRUE(h.balonlar.empty());
}

TEST_F(YedeklerTest, KilitTutuluyorsaCalismaHicbirSeyeDokunmaz) {
  // The test holds the lock, standing in for a backup already under way.
  std::unique_lock tut(*h.kilit);
  EXPECT_EQ(y->oto_yedek_calistir(h.kilit), std::nullopt);
  YedekAyari a = ayar();
  // The closing run waits for the lock up to this limit, so it is shortened to keep the test
  // quick.
  a.kilit_bekleme = 100ms;
  Yedekler kisa(h, a);
  EXPECT_EQ(kisa.oto_yedek_calistir(h.kilit, true), std::nullopt);
  // A run that did not get the lock must not leave a status record or create the folder; otherwise
  // the day could look handled.
  EXPECT_FALSE(fs::exists(oto_yedek_durum_yolu()));
  EXPECT_FALSE(fs::exists(yedek_klasoru()));
  EXPECT_EQ(y->oto_yedek_calistir(nullptr), std::nullopt);
}

TEST_F(YedeklerTest, IkinciHedefUlasilamazsaGunBitiyorGecikmeUyarisi) {
  const fs::path ikinci = ulasilamayan(klasor->yol());
  ikinci_hedef(ikinci);
  // The last complete backup is dated 10 March and the clock says 14 March, which gives the 4 days
  // in the balloon title.
  dosya_yaz(oto_yedek_durum_yolu(), R"({"ilk": "2025-03-01", "son_gun": "2025-03-10", "son_saat": "09:00", "son_tam": "2025-03-10", "hata": ""})");
  EXPECT_EQ(y->oto_yedek_calistir(h.kilit), 1);
  const Durum d = oto_yedek_durum();
  // One written target closes the day, so son_gun moves to today, while son_tam stays at the last
  // day when every target succeeded. The delay is counted from son_tam.
  EXPECT_EQ(durum_metni(d, "son_gun"), "2025-03-14");
  EXPECT_EQ(durum_metni(d, "son_tam"), "2025-03-10");
  const std::string hata = durum_metni(d, "hata");
  EXPECT_TRUE(hata.starts_with("İkinci: ")) << hata;
  EXPECT_EQ(durum_metni(d, "uyari_gun"), "2025-03-14");
  EXPECT_EQ(oto_yedek_ozet(), "bugün 09:30 (bazı hedeflere yazılamadı)");
  EXPECT_NE(gunluk().find("[oto_yedek]  İkinci hedef başarısız (" + ikinci.string() + ")"), std::string::npos);

  h.isle();
  ASSERT_EQ(h.balonlar.size(), 1u);
  EXPECT_EQ(h.balonlar[0].baslik, "⚠️ Otomatik yedek 4 gündür tam alınamıyor");
  // The balloon's subtitle is the error text cut to 120 characters.
  EXPECT_EQ(h.balonlar[0].alt_yazi, core::dilim(hata, 0, 120));
  // Tıklama: yalnızca "yedek" hakkı olana sayfa açılır, hak tıklama anında sorulur.
  h.balonlar[0].eylem();
  EXPECT_EQ(h.sayfa_acilisi, 0);
  h.haklar.insert("yedek");
  h.balonlar[0].eylem();
  EXPECT_EQ(h.sayfa_acilisi, 1);
  // O gün başka çalışma yok.
  saat({2025, 3, 14, 10, 0, 0});
  EXPECT_EQ(y->oto_yedek_calistir(h.kilit), std::nullopt);
}

// Bütün hedefler başarısız: her vuruş yeniden dener; gecikme balonu yine de günde bir kez, ilk
// hatayı alt yazı yapar; ertesi gün sayı bir artar.
TEST_F(YedeklerTest, HepsiBasarisizGecikmeBalonuGundeBir) {
  ikinci_hedef(ulasilamayan(klasor->yol()));
  // With no complete backup on record the days are counted from ilk: 13 March gives 2 and stays
  // silent, 14 March gives 3 and warns.
  dosya_yaz(oto_yedek_durum_yolu(), R"({"ilk": "2025-03-11"})");
  fs::remove(db());
  const std::pair<core::Zaman, const char*> vuruslar[] = {
      {{2025, 3, 13, 10, 0, 0}, nullptr},  // iki gün: henüz uyarı yok
      {{2025, 3, 14, 10, 0, 0}, "⚠️ Otomatik yedek 3 gündür tam alınamıyor"},
      {{2025, 3, 14, 10, 30, 0}, nullptr},
      {{2025, 3, 15, 10, 0, 0}, "⚠️ Otomatik yedek 4 gündür tam alınamıyor"},
  };
  for (const auto& [z, baslik] : vuruslar) {
    saat(z);
    h.balonlar.clear();
    // The result is 0 and not an empty optional, even at 10:30 on the same day: the run did try
    // again, and only the balloon was held back.
    EXPECT_EQ(y->oto_yedek_calistir(h.kilit), 0);
    h.isle();
    if (!baslik) {
      EXPECT_TRUE(h.balonlar.empty()) << core::zaman_yaz(z, "%Y-%m-%d %H:%M");
      continue;
    }
    ASSERT_EQ(h.balonlar.size(), 1u) << baslik;
    EXPECT_EQ(h.balonlar[0].baslik, baslik);
    EXPECT_EQ(h.balonlar[0].alt_yazi, "Yerel: Veritabanı bulunamadı: " + db().string());
  }
  const Durum d = oto_yedek_durum();
  // The retries depend on this: son_gun is not written when every target fails, so the day still
  // counts as open.
  EXPECT_EQ(d.find("son_gun"), d.end());
  EXPECT_EQ(durum_metni(d, "ilk"), "2025-03-11");
  const std::string hata = durum_metni(d, "hata");
  EXPECT_TRUE(hata.starts_with("Yerel: Veritabanı bulunamadı: ")) << hata;
  // The record keeps all errors joined by "; ", while the balloon above shows only the first.
  EXPECT_NE(hata.find("; İkinci: "), std::string::npos) << hata;
  EXPECT_FALSE(fs::exists(veri() / "db_yedek_son.txt"));
}

TEST_F(YedeklerTest, DenetimiGecmeyenKopyaBalonVerirKlasorTemizlenmez) {
  fs::create_directories(yedek_klasoru());
  // Only the names count here, so a date such as 30 February does no harm. The thirty files fill
  // the quota before the damaged copies arrive.
  for (int i = 0; i < 30; ++i)
    dosya_yaz(yedek_klasoru() / ("morvadelin_2025-02-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "_0800.db"), "x");
  dosya_yaz(oto_yedek_durum_yolu(), R"({"ilk": "2025-01-01"})");  // gecikme sayılır ama uyarı bakılmaz
  dizini_boz(db());
  // The second pass is possible because the first left the day open. The new time of 18:00 gives
  // that copy its own name, and the balloons are not cleared, so the total must stay at 1.
  for (bool kapanis : {false, true}) {
    if (kapanis) saat({2025, 3, 14, 18, 0, 0});
    EXPECT_EQ(y->oto_yedek_calistir(h.kilit, kapanis), 0);
    h.isle();
    if (!kapanis) {
      ASSERT_EQ(h.balonlar.size(), 1u);
      EXPECT_EQ(h.balonlar[0].baslik, "⚠️ Veritabanı bütünlük hatası");
      EXPECT_EQ(h.balonlar[0].alt_yazi, "Otomatik yedek denetimde sorun buldu. Lütfen destek hattını arayın.");
    } else {
      EXPECT_EQ(h.balonlar.size(), 1u) << "kapanışta balon yok";
    }
  }
  // Thirty old files plus one failed copy from each of the two passes; a cleanup would have
  // brought the number back to 30.
  EXPECT_EQ(bitenler(yedek_klasoru(), ".db").size(), 32u);  // bozuk kopyalar da yerinde, hiçbiri silinmedi
  const Durum d = oto_yedek_durum();
  EXPECT_EQ(durum_metni(d, "hata"), "Yerel: bütünlük denetimi: row 1 missing from index t_a");
  // The missing key shows that the delay warning was not considered, although the record's ilk
  // lies far back. The integrity warning takes its place.
  EXPECT_EQ(d.find("uyari_gun"), d.end());
  const std::string g = gunluk();
  EXPECT_NE(g.find("morvadelin_2025-03-14_0930_oto.db (0/1 hedef, "), std::string::npos);
  EXPECT_TRUE(std::regex_search(g, std::regex(R"(morvadelin_2025-03-14_1800_oto\.db \(0/1 hedef, \d+\.\d sn, kapanışta\))"))) << g;
}

// ---------------------------------------------------------------- kayıt ve özet

TEST(OtoYedekOzet, Satirlar) {
  const core::Zaman bugun{2025, 3, 14, 12, 0, 0};
  const core::Zaman sonra{2025, 3, 20, 12, 0, 0};
  struct Ornek {
    const char* kayit;
    core::Zaman simdi;
    bool ag;
    const char* satir;
  };
  // The tick appears when son_tam equals son_gun, otherwise the note about missed targets. Today's
  // date becomes "bugün", and a date that cannot be parsed is shown as stored. A missing time
  // leaves the double space. ag changes the text only while there is no backup on record.
  const Ornek ornekler[] = {
      {"{}", bugun, false, "henüz alınmadı (açılıştan ~10 dk sonra alınır)"},
      {"{}", bugun, true, "veritabanının durduğu bilgisayarda alınır"},
      {R"({"son_gun": "2025-03-14", "son_saat": "10:42", "son_tam": "2025-03-14"})", bugun, false, "bugün 10:42 ✓"},
      {R"({"son_gun": "2025-03-14", "son_saat": "09:30", "son_tam": "2025-03-13"})", sonra, false,
       "14.03.2025 09:30 (bazı hedeflere yazılamadı)"},
      {R"({"son_gun": "14/03/2025", "son_saat": "09:30", "son_tam": "14/03/2025"})", sonra, false, "14/03/2025 09:30 ✓"},
      {R"({"son_gun": "2025-03-14", "son_tam": "2025-03-14"})", bugun, false, "bugün  ✓"},
      {R"({"son_gun": "2025-03-14", "son_saat": "09:30", "son_tam": "2025-03-14"})", sonra, true, "14.03.2025 09:30 ✓"},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(oto_yedek_ozet(Durum::parse(o.kayit), o.simdi, o.ag), o.satir) << o.kayit;
}

TEST_F(YedeklerTest, KayitOkunamazsaBosYazilamazsaEskisiKalir) {
  // Valid JSON that is not an object is treated like cut-off or empty text: the record reads as
  // empty, and today counts as not backed up, so a run can still take place.
  for (const char* bozuk : {"[1, 2]", "42", "{\"son_gun\": ", ""}) {
    dosya_yaz(oto_yedek_durum_yolu(), bozuk);
    EXPECT_EQ(oto_yedek_durum(), Durum::object()) << bozuk;
    EXPECT_FALSE(oto_yedek_bugun_alindi()) << bozuk;
  }
  const std::string eski = R"({"son_gun": "2025-03-14"})";
  dosya_yaz(oto_yedek_durum_yolu(), eski);
  EXPECT_TRUE(oto_yedek_bugun_alindi());
  // Yazımın alacağı geçici adın yerinde bir klasör: geçici dosya açılamaz. Ad süreç içinde her
  // çağrıda bir artan sırayı taşır; sıradaki ad bir öncekinden kurulur.
  const std::string simdiki = core::gecici_yol(oto_yedek_durum_yolu()).string();
  // The sequence number sits between the last hyphen and the suffix. If the name just obtained
  // ends in -7 plus the suffix, the next write will use -8 plus the suffix, and that is the path
  // to block.
  const auto tire = simdiki.rfind('-'), nokta = simdiki.rfind(std::string(core::GECICI_EKI));
  const fs::path tmp = simdiki.substr(0, tire + 1) + std::to_string(std::stoll(simdiki.substr(tire + 1, nokta - tire - 1)) + 1) +
                       std::string(core::GECICI_EKI);
  // The inner folder keeps the obstacle non-empty, so it cannot be removed or replaced as a plain
  // file or an empty folder could.
  fs::create_directories(tmp / "engel");
  Durum d = Durum::object();
  d["ilk"] = "Çarşamba";
  // The failure is logged and not thrown. The old record survives because the new text goes to the
  // temporary file first.
  oto_yedek_durum_yaz(d);
  EXPECT_EQ(durum_dosyasi(), eski);
  EXPECT_NE(gunluk().find("[oto_yedek]  Durum dosyası yazılamadı\r\n"), std::string::npos);
  fs::remove_all(tmp);
  oto_yedek_durum_yaz(d);
  EXPECT_EQ(durum_dosyasi(), R"({"ilk": "Çarşamba"})");  // harfler kaçırılmadan, satır sonu yok
}

TEST(OtoYedekGecikme, GunSayisiVeAltYazi) {
  const core::Zaman bugun{2025, 3, 14, 9, 0, 0};  // Cuma
  // An empty gecen means that no warning is expected. A null alt stands for the first 120 letters
  // of the long error text.
  struct Ornek {
    const char* kayit;
    std::optional<int> gecen;
    const char* alt;
  };
  const std::string uzun(200, 'a');
  // The table keeps only a pointer into this string, so it has to outlive the loop.
  const std::string uzun_kayit = R"({"son_tam": "2025-03-10", "hata": ")" + uzun + "\"}";
  // The threshold is 3 days: 11 March warns, 12 March does not. An empty son_tam falls back to
  // ilk. A warning already given today silences the next one, while yesterday's does not, so 1
  // March gives 13. Future and unreadable dates give no warning.
  const Ornek ornekler[] = {
      {R"({"son_tam": "2025-03-11", "hata": "İkinci: yazılamadı; Yerel: x"})", 3, "İkinci: yazılamadı"},
      {R"({"son_tam": "2025-03-12"})", std::nullopt, ""},
      {R"({"ilk": "2025-03-10"})", 4, ""},
      {R"({"son_tam": "", "ilk": "2025-03-10"})", 4, ""},
      {R"({"son_tam": "2025-03-01", "uyari_gun": "2025-03-14"})", std::nullopt, ""},
      {R"({"son_tam": "2025-03-01", "uyari_gun": "2025-03-13"})", 13, ""},
      {R"({"son_tam": "2025-04-01"})", std::nullopt, ""},  // saat geri alınmış
      {R"({"son_tam": "01/03/2025"})", std::nullopt, ""},
      {"{}", std::nullopt, ""},
      {uzun_kayit.c_str(), 4, nullptr},
  };
  for (const auto& o : ornekler) {
    const auto g = oto_yedek_gecikme(Durum::parse(o.kayit), bugun);
    // Presence is asserted first, because the lines below dereference both optionals.
    ASSERT_EQ(g.has_value(), o.gecen.has_value()) << o.kayit;
    if (!g) continue;
    EXPECT_EQ(g->gecen, *o.gecen) << o.kayit;
    EXPECT_EQ(g->alt, o.alt ? std::string(o.alt) : uzun.substr(0, 120)) << o.kayit;
  }
}

TEST_F(YedeklerTest, BosHataliGecikmeBalonuVarsayilanAltYazi) {
  Durum d = Durum::parse(R"({"ilk": "2025-03-01", "son_tam": "2025-03-11", "hata": ""})");
  // Called directly, without a backup run. The record is three days old and has no error text, so
  // the balloon needs its default subtitle.
  y->oto_yedek_uyari_bak(d);
  h.isle();
  ASSERT_EQ(h.balonlar.size(), 1u);
  EXPECT_EQ(h.balonlar[0].alt_yazi, "Yedek penceresini açıp hedefleri kontrol edin.");
  // The warning day is appended as the last key and the existing keys keep their order and values.
  EXPECT_EQ(durum_dosyasi(), R"({"ilk": "2025-03-01", "son_tam": "2025-03-11", "hata": "", "uyari_gun": "2025-03-14"})");
}

// ---------------------------------------------------------------- zamanlayıcı

TEST_F(YedeklerTest, ZamanlayiciYalnizcaAcikkenVeEksikkenCalisir) {
  h.acik = false;  // veritabanı başka bilgisayarda
  y->oto_yedek_zamanlayici();
  // Without an open database not even the next timer is set, so the chain does not go on by
  // itself.
  EXPECT_TRUE(isler.empty());
  EXPECT_TRUE(h.kurulanlar().empty());
  EXPECT_FALSE(fs::exists(oto_yedek_durum_yolu()));

  h.acik = true;
  y->oto_yedek_zamanlayici();
  ASSERT_EQ(isler.size(), 1u);
  // The job runs on its own thread; joining it first makes the timer and the folder final before
  // they are checked.
  bekle();
  ASSERT_EQ(h.kurulanlar().size(), 1u);
  // 1800000 milliseconds are 30 minutes, the interval between two looks at whether today's backup
  // is missing.
  EXPECT_EQ(h.kurulanlar()[0].first, 1800000);
  EXPECT_EQ(bitenler(yedek_klasoru(), "_oto.db").size(), 1u);

  // Bugünün kopyası var: iş başlamaz, yine kurulur.
  h.kurulanlar()[0].second();
  EXPECT_EQ(isler.size(), 1u);
  EXPECT_EQ(h.kurulanlar().size(), 2u);
}

// ---------------------------------------------------------------- kapanış

struct SahteEkran : KapanisEkrani {
  void ana_pencereyi_gizle() override { olanlar.push_back("gizle"); }
  void duyuru_goster() override { olanlar.push_back("duyuru"); }
  // The return value tells the waiting loop whether to go on; false means that the root window is
  // gone. Calls are counted and not put in olanlar, since their number depends on timing.
  bool olaylari_isle() override {
    ++isleme;
    return her_islemede ? her_islemede(isleme) : true;
  }
  void duyuru_kapat() override { olanlar.push_back("kapat"); }
  std::vector<std::string> olanlar;
  int isleme = 0;
  // Receives the pass number, starting at 1 because the counter is raised before the call. If it
  // is unset, every pass answers true.
  std::function<bool(int)> her_islemede;
};

TEST_F(YedeklerTest, KapanistaEksikGunlukYedekAlinir) {
  const fs::path ikinci = klasor->yol() / "bulut";
  ikinci_hedef(ikinci);
  YedekAyari a;  // gerçek iş parçacığı, gerçek saat
  Yedekler gercek(h, a);
  SahteEkran e;
  gercek.kapanis(e);
  EXPECT_FALSE(h.acik);
  // The window is hidden before the notice appears, and the notice is closed once the waiting is
  // over.
  EXPECT_EQ(e.olanlar, (std::vector<std::string>{"gizle", "duyuru", "kapat"}));
  EXPECT_EQ(bitenler(yedek_klasoru(), "_oto.db"), std::vector<std::string>{"morvadelin_2025-03-14_0930_oto.db"});
  EXPECT_EQ(bitenler(ikinci, "_oto.db"), std::vector<std::string>{"morvadelin_2025-03-14_0930_oto.db"});
  EXPECT_TRUE(std::regex_search(gunluk(), std::regex(R"(\(2/2 hedef, \d+\.\d sn, kapanışta\))")));

  // Bayrak kapandı: ikinci kapanış hiçbir şey yapmaz; bugünün kopyası olan yeni bir oturum da.
  SahteEkran e2;
  gercek.kapanis(e2);
  // Reopening the flag isolates the second reason for doing nothing: today's backup is already on
  // record, so not even the notice is shown.
  h.acik = true;
  gercek.kapanis(e2);
  EXPECT_TRUE(e2.olanlar.empty());
  h.isle();
  EXPECT_TRUE(h.balonlar.empty());
}

// Zamanlayıcının çalışması kopyalarken kapanış: kilit için beklenir, o çalışma kopyasını yazınca
// kapanış ikinci kopya almadan biter.
TEST_F(YedeklerTest, KapanisSurenCalismayiBekler) {
  // The test thread takes the lock before closing starts, in the role of a timer run that is still
  // copying.
  h.kilit->lock();
  SahteEkran e;
  e.her_islemede = [&](int n) {
    if (n == 3) {
      // The record is written before the lock is released. In the reverse order the closing run
      // could take the lock, find the day still open and make a second copy.
      Durum d = Durum::object();
      d["son_gun"] = "2025-03-14";
      oto_yedek_durum_yaz(d);
      h.kilit->unlock();
    }
    return true;
  };
  YedekAyari a;
  Yedekler gercek(h, a);
  gercek.kapanis(e);
  // At least three passes are needed to reach the release; how many follow depends on the real
  // threads, so no exact number is expected.
  EXPECT_GE(e.isleme, 3);
  EXPECT_EQ(e.olanlar, (std::vector<std::string>{"gizle", "duyuru", "kapat"}));
  // The folder was never created, which proves that the closing run made no copy after it obtained
  // the lock.
  EXPECT_FALSE(fs::exists(yedek_klasoru()));
}

TEST_F(YedeklerTest, KapanisBeklemesiSinirdaYaDaKokGidinceBiter) {
  // Bekleme 240 sn'lik tekdüze saatle sınırlı: sahte saat her uykuda 50 ms ilerler.
  auto saat_an = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::time_point{});
  YedekAyari a = ayar();
  // Reading and sleeping share one time value through the shared pointer, so the four-minute wait
  // passes without any real delay.
  a.simdi = [saat_an] { return *saat_an; };
  a.uyu = [saat_an](std::chrono::milliseconds ms) { *saat_an += ms; };
  a.kilit_bekleme = 50ms;
  h.kilit->lock();  // çalışma hiç bitmez
  Yedekler s(h, a);
  SahteEkran e;
  s.oto_yedek_kapanista(e);
  // 240 seconds divided into 50 ms steps are exactly 4800 sleeps, so the clock stops precisely on
  // the limit. The notice is closed in this case too.
  EXPECT_EQ(*saat_an, std::chrono::steady_clock::time_point{} + 240s);
  EXPECT_EQ(e.olanlar, (std::vector<std::string>{"gizle", "duyuru", "kapat"}));

  // İkinci bir kapanış kök pencereyi yok etti: bekleme ilk geçişte biter.
  SahteEkran e2;
  e2.her_islemede = [](int) { return false; };
  *saat_an = {};
  s.oto_yedek_kapanista(e2);
  EXPECT_EQ(e2.isleme, 1);
  // The clock has not moved from its reset value: the loop ended before its first sleep.
  EXPECT_EQ(*saat_an, std::chrono::steady_clock::time_point{});
  EXPECT_EQ(e2.olanlar.back(), "kapat");
  bekle();  // kilidi bekleyen işler nesneden önce biter
  // The lock is released only after the join, so a waiting job cannot obtain it late and start a
  // copy.
  h.kilit->unlock();
}

TEST_F(YedeklerTest, KapanistaIsBaslamazsaGunlugeYazilirKapanisSurer) {
  YedekAyari a;
  // Throws the error that std::thread raises when the system cannot provide another thread.
  a.is_baslat = [](std::function<void()>) { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); };
  Yedekler s(h, a);
  SahteEkran e;
  EXPECT_NO_THROW(s.kapanis(e));
  EXPECT_FALSE(h.acik);
  // The notice is closed even though the job never started; otherwise it would stay on screen
  // while the program shuts down.
  EXPECT_EQ(e.olanlar.back(), "kapat");
  EXPECT_NE(gunluk().find("[oto_yedek]  Kapanışta yedek alınamadı\r\n"), std::string::npos) << gunluk();
}

}  // namespace
}  // namespace morvadelin::backup::test
