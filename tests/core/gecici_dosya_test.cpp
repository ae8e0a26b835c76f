// Geçici dosya adları ve açılıştaki eski geçici dosya temizliği.
#include "core/gecici_dosya.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "destek/gecici.h"

namespace core = morvadelin::core;
namespace fs = std::filesystem;
using morvadelin::test::GeciciKlasor;
using morvadelin::test::OrtamDegiskeni;

namespace {

// Creates a one-byte file and then moves its modification time yas into the past, so a test can
// put a file on either side of the age limit without waiting. The stream is a temporary that
// closes at the end of its own statement. The time has to be set after that, because a later write
// would make the file fresh again.
void dosya(const fs::path& yol, std::chrono::minutes yas) {
  std::ofstream(yol) << "x";
  fs::last_write_time(yol, fs::file_time_type::clock::now() - yas);
}

// Lists the direct entries by bare name, directories and links included, without descending.
// Returning a set keeps the comparisons independent of directory iteration order.
std::set<std::string> adlar(const fs::path& klasor) {
  std::set<std::string> s;
  for (const auto& g : fs::directory_iterator(klasor)) s.insert(g.path().filename().string());
  return s;
}

TEST(GeciciDosya, AdBilgisayarVeSureciTasirVeHerCagridaDegisir) {
  OrtamDegiskeni ad("COMPUTERNAME", "KASA İŞ/2.a");
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(core::surec_imi(), "KASA______2_a-" + pid);  // boşluk, "İŞ"nin dört baytı, "/" ve "." birer "_"
  const fs::path a = core::gecici_yol("/v/ayarlar.json"), b = core::gecici_yol("/v/ayarlar.json");
  // Same process and same target, yet the names differ: the part after the last hyphen has to
  // change with each call, since machine and pid stay equal here.
  EXPECT_NE(a, b);
  // The temporary name stays in the target's own directory, so a rename onto the target would not
  // cross file systems.
  EXPECT_EQ(a.parent_path(), "/v");
  EXPECT_TRUE(a.filename().string().starts_with("ayarlar.json.KASA______2_a-" + pid + "-")) << a;
  EXPECT_TRUE(a.filename().string().ends_with(".yaziliyor")) << a;
}

// Programın ürettiği her geçici ad temizliğin kalıbına uyar; kalıp başka dosyaya uymaz.
TEST(GeciciDosya, Kalip) {
  for (const fs::path hedef : {"ayarlar.json", "morvadelin_2026-05-13_143000_KASA-7_goc_oncesi.db",
                               "Morvadelin_destek_2026-05-13_1430.zip", "morvadelin_2026-05-13_1430.db",
                               "hat_gosterildi.txt", "db_yedek_son.txt", "oto_KASA_2.txt"}) {
    const std::string ad = core::gecici_yol(hedef).string();
    EXPECT_TRUE(core::gecici_dosya_adi_mi(ad)) << ad;
    EXPECT_TRUE(core::gecici_dosya_adi_mi(ad + "-journal")) << ad;  // SQLite'ın geçici kopyadaki günlüğü
  }
  // Eski sürümlerin bıraktıkları.
  for (const char* ad : {"ayarlar.json.4242-7.yaziliyor", "morvadelin_2026-05-13_143000_goc_oncesi.db.yaziliyor",
                         "morvadelin_2026-05-13_143000_goc_oncesi.db.yaziliyor-journal"})
    EXPECT_TRUE(core::gecici_dosya_adi_mi(ad)) << ad;
  // Each name breaks the pattern somewhere: an unknown base without a process mark (rapor), the
  // suffix not at the end (.yaziliyor.txt), no target before the mark (.KASA-1-2), a pid that is
  // not a number (KASA-x-2), an empty last number (KASA-1-) or a slash inside the machine name.
  for (const char* ad : {"ayarlar.json", "morvadelin.db", "morvadelin.db-journal", "ayarlar.json.bozuk-2026-05-13_143000",
                         "x.db.yaziliyor", "rapor.yaziliyor", "morvadelin.yaziliyor.txt", "ayarlar.jsonx.yaziliyor",
                         "morvadelin_2026-05-13_1430.db", ".yaziliyor", "morvadelin.log", ".KASA-1-2.yaziliyor",
                         "notlar.txt.KASA-x-2.yaziliyor", "notlar.txt.KASA-1-.yaziliyor", "notlar.txt.KA/SA-1-2.yaziliyor"})
    EXPECT_FALSE(core::gecici_dosya_adi_mi(ad)) << ad;
}

TEST(GeciciDosya, EskiSilinirTazeVeYabanciKalir) {
  GeciciKlasor k;
  const fs::path d = k.yol();
  using std::chrono::minutes;
  // Both names carry the mark of this running process, so age alone separates them. The 61-minute
  // one is deleted although its process is alive: a live pid protects a file just until the age
  // limit.
  const std::string taze_yeni = core::gecici_yol(d / "ayarlar.json").filename().string();
  const std::string eski_yeni = core::gecici_yol(d / "ayarlar.json").filename().string();
  dosya(d / eski_yeni, minutes(61));
  dosya(d / "ayarlar.json.4242-7.yaziliyor", minutes(24 * 60));
  dosya(d / "morvadelin_2026-05-13_143000_goc_oncesi.db.yaziliyor", minutes(90));
  dosya(d / "morvadelin_2026-05-13_143000_goc_oncesi.db.yaziliyor-journal", minutes(90));
  // Başka bir terminal şu an yazıyor olabilir.
  dosya(d / taze_yeni, minutes(0));
  // At 59 minutes this one stays while the 61-minute file above goes, which pins the limit between
  // the two.
  dosya(d / "morvadelin_2026-05-13_150000_B-9_goc_oncesi.db.B-9-0.yaziliyor", minutes(59));
  // Bizim olmayan ya da geçici olmayan dosyalar, ne kadar eski olursa olsun.
  for (const char* ad : {"ayarlar.json", "morvadelin.db", "x.db.yaziliyor", "ayarlar.json.bozuk-2026-05-13_143000",
                         "morvadelin_2026-05-13_1430.db"})
    dosya(d / ad, minutes(600));
  // Kalıba uyan ad taşıyan klasör ve bağ: içine inilmez, bağ izlenmez.
  fs::create_directory(d / "morvadelin_k.yaziliyor");
  dosya(d / "morvadelin_k.yaziliyor" / "ayarlar.json.1-1.yaziliyor", minutes(600));
  // The directory's time is set back after the file inside it is created, because adding an entry
  // refreshes the directory's own modification time.
  fs::last_write_time(d / "morvadelin_k.yaziliyor", fs::file_time_type::clock::now() - minutes(600));
  GeciciKlasor dis;
  dosya(dis.yol() / "hedef", minutes(600));
  // The link is new but its target is 600 minutes old. Reading the age through the link would make
  // it look expired, so its survival shows that links are skipped.
  fs::create_symlink(dis.yol() / "hedef", d / "morvadelin_bag.yaziliyor");

  // The result is checked twice, as the returned list and as what remains on disk, so a path
  // reported but not removed, or removed but not reported, fails the test.
  const auto silinen = core::eski_gecicileri_sil(d);
  EXPECT_EQ(std::set<fs::path>(silinen.begin(), silinen.end()), (std::set<fs::path>{d / eski_yeni, d / "ayarlar.json.4242-7.yaziliyor",
                                            d / "morvadelin_2026-05-13_143000_goc_oncesi.db.yaziliyor",
                                            d / "morvadelin_2026-05-13_143000_goc_oncesi.db.yaziliyor-journal"}));
  EXPECT_EQ(adlar(d), (std::set<std::string>{taze_yeni, "morvadelin_2026-05-13_150000_B-9_goc_oncesi.db.B-9-0.yaziliyor",
                                             "ayarlar.json", "morvadelin.db", "x.db.yaziliyor",
                                             "ayarlar.json.bozuk-2026-05-13_143000", "morvadelin_2026-05-13_1430.db",
                                             "morvadelin_k.yaziliyor", "morvadelin_bag.yaziliyor"}));
  EXPECT_TRUE(fs::exists(d / "morvadelin_k.yaziliyor" / "ayarlar.json.1-1.yaziliyor"));
  EXPECT_TRUE(fs::exists(dis.yol() / "hedef"));
}

// Öldürülen kopyanın taze geçici dosyası: bu bilgisayarınsa ve süreci yoksa hemen silinir; yaşayan
// sürecin ve başka bilgisayarın taze dosyası saat dolana dek kalır.
TEST(GeciciDosya, BuBilgisayarinOlmusSurecininDosyasiHemenSilinir) {
  // The machine name itself holds a hyphen and a digit, so the mark has to be read from the right:
  // KASA-2-500-3 means machine KASA-2, pid 500, last number 3.
  OrtamDegiskeni bilgisayar("COMPUTERNAME", "KASA-2");
  const pid_t olu = ::fork();
  ASSERT_GE(olu, 0);
  // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
  // test process.
  if (olu == 0) ::_exit(0);
  int durum = 0;
  // Until it is reaped, the ended child is a zombie that still holds its pid and would look alive,
  // so the wait has to come before the cleanup.
  ASSERT_EQ(::waitpid(olu, &durum, 0), olu);
  const std::string o = std::to_string(olu), ben = std::to_string(::getpid());
  GeciciKlasor k;
  const fs::path d = k.yol();
  // Pid 1 stands for a living process that belongs to someone else. If it is probed with a signal,
  // the answer may be "permission denied", which must still count as alive.
  const struct {
    std::string ad;
    bool silinir;
  } durumlar[] = {
      {"morvadelin_2026-05-13_1430_oto.db.KASA-2-" + o + "-3.yaziliyor", true},
      {"morvadelin_2026-05-13_1430_oto.db.KASA-2-" + o + "-3.yaziliyor-journal", true},
      {"ayarlar.json.KASA-2-" + o + "-0.yaziliyor", true},
      {"db_yedek_son.txt.KASA-2-" + o + "-4.yaziliyor", true},  // kesilen işaret yazımı
      {"db_yedek_son.txt", false},
      {"morvadelin_2026-05-13_1430.db.KASA-2-" + ben + "-1.yaziliyor", false},  // bu süreç yazıyor
      {"morvadelin_2026-05-13_1430.db.KASA-2-1-1.yaziliyor", false},            // yaşayan süreç
      {"morvadelin_2026-05-13_1430.db.KASA-" + o + "-1.yaziliyor", false},      // başka bilgisayar "KASA"
      {"morvadelin_2026-05-13_1430.db.ECZ-2-" + o + "-1.yaziliyor", false},
      {"morvadelin_2026-05-13_1430.db.yaziliyor", false},  // imsiz eski ad
  };
  std::set<fs::path> beklenen;
  for (const auto& c : durumlar) {
    // Every file is brand new, so age cannot explain a deletion; what remains is the machine name
    // and the dead pid.
    dosya(d / c.ad, std::chrono::minutes(0));
    if (c.silinir) beklenen.insert(d / c.ad);
  }
  const auto silinen = core::eski_gecicileri_sil(d);
  EXPECT_EQ(std::set<fs::path>(silinen.begin(), silinen.end()), beklenen);
  for (const auto& c : durumlar) EXPECT_EQ(fs::exists(d / c.ad), !c.silinir) << c.ad;
}

// The subfolder is never created. Cleanup has to return an empty list instead of throwing, so it
// can be called before the folder exists.
TEST(GeciciDosya, OlmayanKlasorHataVermez) {
  GeciciKlasor k;
  EXPECT_TRUE(core::eski_gecicileri_sil(k.yol() / "yok").empty());
}

}  // namespace
