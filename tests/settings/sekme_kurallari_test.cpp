// Askı Yerleri, Sürüm, Ortak Klasör sekmeleri ve ayar özetinin ekransız kuralları: diş sayısının
// okunması ve gerçek veritabanında uygulanması (başka süreç kilitliyken de), özet satırları, ağ
// adreslerinin sırası ve ortak klasör yolunun temizlenmesi.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "platform/ekran_dpi.h"
#include "settings/ayar_ozeti.h"
#include "settings/sekme_kurallari.h"

namespace morvadelin::settings {
namespace {

namespace fs = std::filesystem;

TEST(DisHedefi, TamSayiKirpilirGerisiYokSayilir) {
  // Whole numbers are clamped to 0..300, so "-5" becomes 0 and "500" becomes 300. The entire
  // trimmed text must be a number: "12.5" and "1e2" give nullopt, not 12 or 1.
  const struct {
    const char* metin;
    std::optional<int> hedef;
  } durumlar[] = {
      {"45", 45}, {" 12 ", 12}, {"+7", 7}, {"-5", 0}, {"500", 300}, {"0", 0},
      {"12.5", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"on iki", std::nullopt}, {"1e2", std::nullopt},
  };
  for (const auto& d : durumlar) EXPECT_EQ(dis_hedefi(d.metin), d.hedef) << d.metin;
}

// Her test kendi klasöründe hazırlanmış veritabanıyla (40 diş, 8 özel yer).
class DisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path veri = klasor.yol() / "veri";
    fs::create_directories(veri);
    // Paths are set first, because the database prepared at the end lives at yollar().DB_YOLU,
    // inside this test's own temporary folder.
    core::yollar_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", veri);
    core::gunluk_yolu_ayarla(veri / "morvadelin.log");
    // The settings store is shared by the whole process. TearDown sets it back to null so that a
    // later test does not reach this test's database through it.
    core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
    core::ayar_onbellek_bosalt();
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
  }
  void TearDown() override { core::ortak_ayar_deposu_kur(nullptr); }

  // A new connection is opened for each reading, so only committed rows are seen. Sorting by sira
  // gives number order; sorting by etiket would put "10" before "2".
  static std::vector<std::pair<std::string, std::int64_t>> disler() {
    data::Baglanti con = data::db_baglan();
    std::vector<std::pair<std::string, std::int64_t>> r;
    for (const auto& s : con.calistir("SELECT etiket, sira FROM aski_yerleri WHERE tur='dis' ORDER BY sira, id"))
      r.emplace_back(s[0].metin(), s[1].tam());
    return r;
  }
  // The commit is needed because the connection closes on return: uncommitted rows would be rolled
  // back and dis_uygula would not see them.
  static void calistir(data::Sql sql, const data::Degerler& p = {}) {
    data::Baglanti con = data::db_baglan();
    con.calistir(sql, p);
    con.commit();
  }
  // A bag points to its place by the label text, not by a row id. With durum "askida" it holds the
  // hook; with "teslim" it no longer does.
  static void poset(const std::string& yer, const std::string& durum = "askida") {
    calistir("INSERT INTO askiler(hasta_adi, durum, aski_yeri) VALUES ('Ayşe', ?, ?)", {durum, yer});
  }

  // gtest builds a new fixture for each test, so this folder and the database in it are not shared
  // between tests.
  morvadelin::test::GeciciKlasor klasor;
};

// Both ends are included, and the labels are text as in the etiket column: sirali(1, 3) gives "1",
// "2", "3".
std::vector<std::string> sirali(int ilk, int son) {
  std::vector<std::string> r;
  for (int i = ilk; i <= son; ++i) r.push_back(std::to_string(i));
  return r;
}

TEST_F(DisTest, HedefeGetirirDoluysaHicbirSeySilmez) {
  const struct {
    const char* ad;
    std::vector<std::string> etiketler;  // boşsa başlangıçtaki 1..40
    std::vector<std::string> askida, teslim;
    int hedef;
    DisSonucu::Durum durum;
    // Only hooks the shrink would remove are reported, in number order. For a target of 30, bags
    // on 38, 33 and 5 give {"33", "38"}: hook 5 would stay anyway.
    std::vector<std::string> dolu;
    // One full hook refuses the whole shrink, so all 40 remain, not just the full ones. When
    // growing from 1, 2, 5 to a target of 5, hook 4 is added, the existing 5 is not added twice
    // and the gap at 3 stays.
    std::vector<std::string> sonra;
  } durumlar[] = {
      {"büyür", {}, {}, {}, 45, DisSonucu::Durum::Tamam, {}, sirali(1, 45)},
      {"dolu dişler", {}, {"38", "33", "5"}, {}, 30, DisSonucu::Durum::Dolu, {"33", "38"}, sirali(1, 40)},
      {"teslim edilmiş poşet dişi tutmaz", {}, {"5"}, {"33"}, 30, DisSonucu::Durum::Tamam, {}, sirali(1, 30)},
      {"var olan etiket atlanır", {"1", "2", "5"}, {}, {}, 5, DisSonucu::Durum::Tamam, {}, {"1", "2", "4", "5"}},
      {"sıfır hepsini siler", {}, {}, {}, 0, DisSonucu::Durum::Tamam, {}, {}},
      {"aynı sayı", {}, {}, {}, 40, DisSonucu::Durum::Tamam, {}, sirali(1, 40)},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // The cases share one database, so bags and hooks are cleared before each. The special places
    // are left alone by the tur='dis' condition.
    calistir("DELETE FROM askiler");
    calistir("DELETE FROM aski_yerleri WHERE tur='dis'");
    const auto ilk = d.etiketler.empty() ? sirali(1, 40) : d.etiketler;
    for (const auto& e : ilk) calistir("INSERT INTO aski_yerleri(etiket, tur, sira) VALUES (?,'dis',?)", {e, std::stoi(e)});
    for (const auto& y : d.askida) poset(y);
    for (const auto& y : d.teslim) poset(y, "teslim");
    const DisSonucu r = dis_uygula(d.hedef);
    EXPECT_EQ(r.durum, d.durum) << r.hata;
    EXPECT_EQ(r.dolu, d.dolu);
    std::vector<std::string> etiketler;
    for (const auto& [e, sira] : disler()) {
      etiketler.push_back(e);
      // Hooks added by dis_uygula must also carry their own number in sira, because the order of
      // the list depends on it.
      EXPECT_EQ(sira, std::stoll(e)) << "sira dişin numarasıdır: " << e;
    }
    EXPECT_EQ(etiketler, d.sonra);
  }
  EXPECT_EQ(dolu_dis_metni({"33", "38"}),
            "Şu dişlerde poşet asılı, silinemez:\n\n33, 38\n\nÖnce o poşetleri teslim edin ya da başka dişe taşıyın.");
}

// Başka süreç yazma kilidini tutarken küçültme hata verir, hiçbir diş silinmez.
TEST_F(DisTest, KilitliVeritabanindaKucultmeDurur) {
  // Two pipes keep the processes in step. The child writes to hazir once it holds the lock, and
  // the parent writes to bitir once dis_uygula has returned. Without the first wait the shrink
  // could run before the lock exists and succeed.
  int hazir[2], bitir[2];
  ASSERT_EQ(::pipe(hazir), 0);
  ASSERT_EQ(::pipe(bitir), 0);
  const fs::path db = core::yollar().DB_YOLU;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child leaves through _exit, so it does not carry on with the remaining gtest run or run
  // the parent's exit handlers a second time.
  if (pid == 0) {
    int kod = 1;
    try {
      // The child opens its own connection after the fork, because an SQLite connection must not
      // be carried across one.
      data::Baglanti con = data::Baglanti::ac(db);
      // BEGIN IMMEDIATE takes the write lock at once, without writing a row. A plain BEGIN would
      // not lock anything until the first statement.
      con.calistir("BEGIN IMMEDIATE");
      char c = 'x';
      if (::write(hazir[1], &c, 1) == 1 && ::read(bitir[0], &c, 1) == 1) kod = 0;
    } catch (...) {
    }
    ::_exit(kod);
  }
  char c = 0;
  ASSERT_EQ(::read(hazir[0], &c, 1), 1);
  // No bag hangs in this test, and an unlocked shrink from 40 to 30 would succeed, so the error
  // expected below comes from the lock.
  const DisSonucu r = dis_uygula(30);
  c = 'x';
  ASSERT_EQ(::write(bitir[1], &c, 1), 1);
  int durum = 0;
  ::waitpid(pid, &durum, 0);
  for (int f : {hazir[0], hazir[1], bitir[0], bitir[1]}) ::close(f);
  EXPECT_EQ(r.durum, DisSonucu::Durum::Hata);
  EXPECT_FALSE(r.hata.empty());
  // Read after the child has ended, so its lock cannot disturb this count.
  EXPECT_EQ(disler().size(), 40u);
}

TEST_F(DisTest, SemaSurumuDosyaYoksaEksiBirVeDosyaBirakmaz) {
  EXPECT_EQ(sema_surumu_oku(core::yollar().DB_YOLU), data::SEMA_SURUM);
  const fs::path yok = klasor.yol() / "baska" / "morvadelin.db";
  // Only the parent folder is made. SQLite's usual open would be able to create the missing file
  // here, which is what the later exists check would reveal.
  fs::create_directories(yok.parent_path());
  EXPECT_EQ(sema_surumu_oku(yok), -1);
  EXPECT_FALSE(fs::exists(yok));
  EXPECT_EQ(db_boyutu(yok), "—");
  // Veritabanı olmayan dosya da -1.
  std::ofstream(yok) << "bozuk bir dosya, SQLite başlığı yok, yeterince uzun olsun diye biraz daha yazı";
  EXPECT_EQ(sema_surumu_oku(yok), -1);
}

TEST(YerOzeti, ParcalarVeOzelYerKismi) {
  // The empty count is derived: 40 - 12 = 28. The part after the bar is dropped when there are no
  // special places.
  EXPECT_EQ(yer_ozeti(40, 12, 8), "40 diş  ·  12 dolu  ·  28 boş   |   8 özel yer");
  EXPECT_EQ(yer_ozeti(5, 0, 0), "5 diş  ·  0 dolu  ·  5 boş");
  EXPECT_EQ(yer_ozeti(0, 0, 1), "0 diş  ·  0 dolu  ·  0 boş   |   1 özel yer");
}

TEST(SurumRaporu, YediSatirIkiNoktalarHizali) {
  // The label column is padded to its longest entry, "Yedek hedefi sayısı". Padding must count
  // characters, not UTF-8 bytes, or the Turkish letters would push the colons out of line. The
  // last line has no line break.
  SurumBilgisi b{"1.22.0", 7, "3.4 MB", "2026-05-13  1430", "bugün 10:12 ✓", 2, "/opt/morvadelin/veri"};
  const std::string r = surum_raporu(b);
  EXPECT_EQ(r,
            "Program sürümü      : 1.22.0\n"
            "Veritabanı şeması   : 7   (bu sürüm 7 bekliyor)\n"
            "Veritabanı          : 3.4 MB\n"
            "Son yedek           : 2026-05-13  1430\n"
            "Son otomatik yedek  : bugün 10:12 ✓\n"
            "Yedek hedefi sayısı : 2\n"
            "Veri klasörü        : /opt/morvadelin/veri");
  // The expected version in brackets does not come from this field: with sema at -1 it still says
  // 7. Raising the schema version means changing these texts.
  b.sema = -1;
  EXPECT_NE(surum_raporu(b).find("Veritabanı şeması   : -1   (bu sürüm 7 bekliyor)\n"), std::string::npos);
}

TEST(SonYedek, DamgaIkiBoslukluYoksaHicAlinmamis) {
  morvadelin::test::GeciciKlasor k;
  const fs::path f = k.yol() / "db_yedek_son.txt";
  EXPECT_EQ(son_yedek_metni(f), "— hiç alınmamış —");
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read. Reading trims the stamp and turns the underscore into two spaces.
  std::ofstream(f) << " 2026-05-13_1430\n";
  EXPECT_EQ(son_yedek_metni(f), "2026-05-13  1430");
  std::ofstream(f, std::ios::trunc) << "";
  // An existing but empty file gives an empty text; the "never taken" text is kept for a missing
  // file.
  EXPECT_EQ(son_yedek_metni(f), "");
}

TEST(GecmisMetni, BasarisizSatirIsaretliAyrintiGirintili) {
  // Rows are printed in the order given. Status "hata" gets ✗ and "tamam" gets ✓, and the indented
  // detail line appears only when the detail is not empty.
  std::vector<data::SemaGunlukSatiri> satirlar = {
      {7, "Kolon eklendi", "hata", "disk dolu", "1.22.0", "2026-05-13 14:30:00"},
      {6, "Dizinler", "tamam", "", "1.21.0", "2026-05-01 09:00:00"},
  };
  EXPECT_EQ(gecmis_metni(satirlar, {"a", "b"}),
            "── VERİTABANI GÜNCELLEME GEÇMİŞİ ──\n"
            "✗ 2026-05-13 14:30:00  şema 7  (program 1.22.0)  Kolon eklendi\n"
            "    disk dolu\n"
            "✓ 2026-05-01 09:00:00  şema 6  (program 1.21.0)  Dizinler\n"
            "\n── SON OLAYLAR (morvadelin.log) ──\n"
            "a\nb\n");
  // Each section prints its own "no records" line, so an empty history does not hide the log
  // heading.
  EXPECT_EQ(gecmis_metni({}, {}),
            "── VERİTABANI GÜNCELLEME GEÇMİŞİ ──\n  (kayıt yok)\n\n── SON OLAYLAR (morvadelin.log) ──\n  (kayıt yok)\n");
}

TEST(AgAdresleri, BilgisayarAdiOnceHicbiriIkiKezDegil) {
  const std::vector<std::string> iki_ip = {"//10.0.0.5/Morvadelin", "//192.168.1.20/Morvadelin"};
  // satirlar is the full list for the tab, ozet the shorter one for the summary. The machine name
  // replaces the host part: both IPs of the first case turn into //ECZANE-PC/Morvadelin, which is
  // listed once, ahead of the IPs. The summary drops subfolder addresses as soon as one root share
  // exists, and keeps them when there is nothing else.
  const struct {
    const char* ad;
    std::vector<std::string> adresler;
    std::string makine;
    std::vector<std::string> satirlar, ozet;
  } durumlar[] = {
      {"iki adres bir paylaşım", iki_ip, "ECZANE-PC",
       {"//ECZANE-PC/Morvadelin", "//10.0.0.5/Morvadelin", "//192.168.1.20/Morvadelin"},
       {"//ECZANE-PC/Morvadelin", "//10.0.0.5/Morvadelin", "//192.168.1.20/Morvadelin"}},
      {"bilgisayar adı yok", iki_ip, "", iki_ip, iki_ip},
      {"kök paylaşım alt klasörlüden önce seçilir",
       {"//10.0.0.5/ev/veri", "//10.0.0.5/Morvadelin"},
       "PC",
       {"//PC/ev/veri", "//PC/Morvadelin", "//10.0.0.5/ev/veri", "//10.0.0.5/Morvadelin"},
       {"//PC/Morvadelin", "//10.0.0.5/Morvadelin"}},
      {"yalnız alt klasörlü: hepsi", {"//10.0.0.5/ev/veri"}, "PC", {"//PC/ev/veri", "//10.0.0.5/ev/veri"},
       {"//PC/ev/veri", "//10.0.0.5/ev/veri"}},
      {"üçüncü parçası olmayan adres adsız kalır", {"10.0.0.5"}, "PC", {"10.0.0.5"}, {"10.0.0.5"}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    EXPECT_EQ(adres_satirlari(d.adresler, d.makine), d.satirlar);
    EXPECT_EQ(ozet_adresleri(d.adresler, d.makine), d.ozet);
  }
}

TEST(AgAdresleri, PaylasilmayanKlasorunYedekSatiriVeIpucu) {
  EXPECT_EQ(yedek_adres({"10.0.0.5", "172.16.0.2"}, "/opt/morvadelin/veri"), "//10.0.0.5/<paylaşım-adı>/veri");
  // A trailing slash must not lose the folder name: std::filesystem would give an empty filename
  // for this path. With no IP known, a sample address is shown instead.
  EXPECT_EQ(yedek_adres({}, "/opt/morvadelin/veri/"), "//192.168.1.x/<paylaşım-adı>/veri");
  EXPECT_EQ(adres_ipucu(false, "https://ornek.test/ag"),
            "Bu klasör henüz ağda paylaşılmıyor. Morvadelin paylaşımı sizin yerinize açmaz.\nAdım adım tarif: "
            "https://ornek.test/ag");
  EXPECT_EQ(adres_ipucu(false, ""), "Bu klasör henüz ağda paylaşılmıyor. Morvadelin paylaşımı sizin yerinize açmaz.");
  // When the folder is shared but no IP was read, the recipe link is left out, because sharing is
  // not what is missing.
  EXPECT_EQ(adres_ipucu(true, "https://ornek.test/ag"),
            "Veri klasörü paylaşımda görünüyor ama IP okunamadı. Ana bilgisayarın IP'sini elle yazın.");
}

TEST(OrtakYol, SondakiBolulerKokKalanaDekAtilir) {
  // Blanks go first, since in "/mnt/ortak/ \t" they hide the trailing slash. A leading double
  // slash stays because it begins a network address, and a backslash stays because Linux allows it
  // in file names.
  const struct {
    const char* girdi;
    const char* cikti;
  } durumlar[] = {
      {"/mnt/ortak//", "/mnt/ortak"}, {"  /mnt/ortak/ \t", "/mnt/ortak"}, {"/", "/"}, {"///", "/"},
      {"//10.0.0.5/Morvadelin/veri/", "//10.0.0.5/Morvadelin/veri"}, {"/mnt/a\\b\\", "/mnt/a\\b\\"},
      {"   ", ""}, {"", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ortak_yol_temizle(d.girdi), d.cikti) << d.girdi;
}

TEST(AyarOzetiKopya, BosSatirlarAtlanirSondaSatirSonuYok) {
  // Empty lines are dropped wherever they stand, and line breaks go only between the remaining
  // ones.
  EXPECT_EQ(AyarOzeti::kopya_metni({"Kapanış saati: —", "", "Kayıtlar: bu bilgisayarda", ""}),
            "Kapanış saati: —\nKayıtlar: bu bilgisayarda");
  EXPECT_EQ(AyarOzeti::kopya_metni({}), "");
}

TEST(XftDpi, KaynakMetnindenOkunur) {
  // The value may follow a tab or a space. A missing key, a word or 0 gives nullopt, which lets
  // ekran_dpi fall back to the millimetres.
  EXPECT_EQ(platform::xft_dpi_oku("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n"), 144.0);
  EXPECT_EQ(platform::xft_dpi_oku("Xft.dpi: 120"), 120.0);
  EXPECT_EQ(platform::xft_dpi_oku("Xcursor.size:\t24\n"), std::nullopt);
  EXPECT_EQ(platform::xft_dpi_oku("Xft.dpi:\tyok\n"), std::nullopt);
  EXPECT_EQ(platform::xft_dpi_oku("Xft.dpi:\t0\n"), std::nullopt);
}

}  // namespace
}  // namespace morvadelin::settings
