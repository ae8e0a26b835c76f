// Güncelleme baştan sona projenin kendi paketleriyle: derlemenin programından iki sürüm paketlenir
// (cmake/paket.cmake; ikincisi aynı programın başka numarayla damgalanmış kopyası), yayıncının RSA
// anahtarıyla imzalanır ve denetlenir (scripts/paket_imzala.sh), birincisi testin kendi paket
// veritabanına (dpkg --root) kurulur ve oradan çalışır. İkincisi geri döngü HTTPS sunucusundan
// sunulur; program onu girişten sonraki denetimde bulur, indirir, doğrular, kapanır, kurucu
// çalışırken bekleme penceresini gösterir. Kurucu gerçek apt-get ve dpkg'dir: çalışan programın
// dosyasını yeniden adlandırarak değiştirir; program yeni sürümüyle geri gelir.
// Test kendi bağ ad alanında çalışır: pkexec'in yerinde izni verilmiş sayan bir betik (apt-get'e
// testin paket veritabanını verir, ekran görüntüsü alınana dek bekler), sistemin sertifika
// deposunda testin yetkilisi de var. Makinenin paketlerine ve dosyalarına dokunulmaz.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/surum.h"
#include "destek/ekran.h"
#include "destek/gecici.h"
#include "destek/uctan_uca.h"
#include "uctan_uca/eczane_yardim.h"
#include "platform/sistem.h"
#include "update/update_yardim.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using update::test::HttpsSunucusu;
using update::test::Yayinci;

std::optional<std::string> calistir(const std::vector<std::string>& argv, std::chrono::seconds sure = 300s) {
  return platform::program_ciktisi(argv, sure);
}

void yaz(const fs::path& yol, const std::string& icerik) {
  fs::create_directories(yol.parent_path());
  std::ofstream(yol, std::ios::binary | std::ios::trunc) << icerik;
}

// Derlemenin sürümünün son parçası bir artmış hâli: "1.22.0" → "1.22.1".
std::string sonraki_surum(std::string s) {
  const auto i = s.find_last_of('.');
  const std::string son = s.substr(i + 1);
  return s.substr(0, i + 1) + std::to_string(std::stoi(son) + 1);
}

// Derlemenin paket betiği, bu testin klasörüne.
bool paketle(const fs::path& cikti, const std::string& surum, const fs::path& imza) {
  return calistir({MORVADELIN_CMAKE, "-DDERLEME=" + std::string(MORVADELIN_BIN_DIR),
                   "-DKAYNAK=" + std::string(MORVADELIN_KAYNAK_DIR), "-DPROJE_SURUMU=" + std::string(core::VERSIYON),
                   "-DDAMGALA=" + std::string(MORVADELIN_DAMGALA), "-DSURUM=" + surum, "-DIMZA=" + imza.string(),
                   "-DCIKTI=" + cikti.string(), "-DSIKISTIRMA=none", "-P",
                   std::string(MORVADELIN_KAYNAK_DIR) + "/cmake/paket.cmake"})
      .has_value();
}

class PaketGuncelleme : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "bağ ad alanı ve dpkg --root kök kullanıcı ister";
    ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
    // Bu süreç ve çocukları için ayrı bağlar: makinenin dosyaları yerinde kalır.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << "bağ ad alanı kurulamadı";
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    sunucu = std::make_unique<HttpsSunucusu>(k.yol() / "sunucu");
    ASSERT_TRUE(sunucu->hazir()) << "openssl ya da python3 ile test sunucusu kurulamadı";
    // RSA anahtarı: debsigs'in kendi başına SHA-1 ile imzaladığı tür.
    yayinci = std::make_unique<Yayinci>(k.yol() / "yayinci", "Morvadelin Yayinci", "rsa2048");
    ASSERT_TRUE(yayinci->hazir()) << "gpg ile test anahtarı üretilemedi";
    ASSERT_TRUE(update::test::imza_klasoru_kur(yayinci->acik_anahtar(), yayinci->kimlik(), k.yol() / "imza"));
  }

  fs::path kok() const { return k.yol() / "kok"; }
  fs::path program_klasoru() const { return kok() / "opt" / "morvadelin" / "program"; }
  fs::path admindir() const { return kok() / "var" / "lib" / "dpkg"; }

  // Testin paket veritabanı: makinenin kurulu paketleri kurulu görünür (bağımlılıklar karşılanır),
  // dosyaları bu kökün altına açılır; tetikleyiciler çalışmaz (makinenin önbelleklerini yenilerdi).
  void paket_veritabani_kur() {
    for (const char* d : {"info", "updates", "triggers"}) fs::create_directories(admindir() / d);
    fs::copy_file("/var/lib/dpkg/status", admindir() / "status");
    for (const char* d : {"state/lists/partial", "cache/archives/partial", "log", "bos"})
      fs::create_directories(k.yol() / "apt" / d);
    const std::string a = (k.yol() / "apt").string();
    yaz(k.yol() / "apt.conf", "Dir::State \"" + a + "/state\";\n" +
                                  "Dir::State::status \"" + (admindir() / "status").string() + "\";\n" +
                                  "Dir::Cache \"" + a + "/cache\";\n" + "Dir::Log \"" + a + "/log\";\n" +
                                  "Dir::Etc::SourceList \"/dev/null\";\n" + "Dir::Etc::SourceParts \"" + a +
                                  "/bos\";\n" + "Dir::Etc::Parts \"" + a + "/bos\";\n" +
                                  "Dir::Etc::PreferencesParts \"" + a + "/bos\";\n" +
                                  "Debug::NoLocking \"true\";\n" + "APT::Sandbox::User \"root\";\n" +
                                  "DPkg::NoTriggers \"true\";\nDPkg::ConfigurePending \"false\";\n"
                                  "DPkg::TriggersPending \"false\";\n"
                                  "DPkg::Options { \"--root=" + kok().string() +
                                  "\"; \"--force-script-chrootless\"; \"--no-triggers\"; \"--force-bad-path\"; \"--log=" +
                                  (k.yol() / "dpkg.log").string() + "\"; };\n");
  }

  // pkexec'in yerine: izin verilmiş sayar, komutu kaydeder, testin "devam"ını bekler, apt-get'i
  // testin paket veritabanıyla çalıştırır.
  void pkexec_yerine() {
    const fs::path betik = k.yol() / "pkexec";
    yaz(betik, "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + (k.yol() / "pkexec.txt").string() + "'\n" +
                   "while [ ! -e '" + (k.yol() / "devam").string() + "' ]; do sleep 0.1; done\n" +
                   "APT_CONFIG='" + (k.yol() / "apt.conf").string() + "' exec \"$@\"\n");
    fs::permissions(betik, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    ASSERT_EQ(::mount(betik.c_str(), "/usr/bin/pkexec", nullptr, MS_BIND, nullptr), 0) << "pkexec bağlanamadı";
    // Sistemin sertifika deposu ve testin yetkilisi.
    const fs::path depo = k.yol() / "ca-certificates.crt";
    yaz(depo, update::test::dosya_oku("/etc/ssl/certs/ca-certificates.crt") + "\n" +
                  update::test::dosya_oku(sunucu->ca()));
    ASSERT_EQ(::mount(depo.c_str(), "/etc/ssl/certs/ca-certificates.crt", nullptr, MS_BIND, nullptr), 0);
  }

  std::string kurulu_surum() {
    return calistir({"/usr/bin/dpkg-query", "--admindir=" + admindir().string(), "-W", "-f=${Version}", "morvadelin"},
                    30s)
        .value_or("");
  }

  // Programın çalıştırdığı dosya: silinmişse bağ " (deleted)" ile biter.
  static std::string calisan_dosya(pid_t pid) {
    std::error_code ec;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
  }

  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
  GeciciKlasor k;
  std::unique_ptr<HttpsSunucusu> sunucu;
  std::unique_ptr<Yayinci> yayinci;
};

TEST_F(PaketGuncelleme, KuruluProgramYeniSurumuKurarVeYeniSurumuyleGeriGelir) {
  const std::string eski = std::string(core::VERSIYON), yeni = sonraki_surum(eski);
  const fs::path paketler = k.yol() / "paketler";
  ASSERT_TRUE(paketle(paketler, eski, k.yol() / "imza"));
  ASSERT_TRUE(paketle(paketler, yeni, k.yol() / "imza"));
  const fs::path ilk = paketler / ("morvadelin_" + eski + "_amd64.deb");
  const fs::path ikinci = paketler / ("morvadelin_" + yeni + "_amd64.deb");
  for (const auto& p : {ilk, ikinci}) {
    ASSERT_TRUE(fs::exists(p)) << p;
    ASSERT_TRUE(calistir({"/usr/bin/env", "GNUPGHOME=" + yayinci->gnupg().string(),
                          std::string(MORVADELIN_KAYNAK_DIR) + "/scripts/paket_imzala.sh", p.string(),
                          yayinci->kimlik()}))
        << "imzalanamadı ya da doğrulanamadı: " << p;
  }
  // Paketin içi: menü girdisi, simge, imza klasörü, bağımlılıklar.
  const auto icerik = calistir({"/usr/bin/dpkg-deb", "--contents", ilk.string()}).value_or("");
  for (const char* d : {"./usr/share/applications/morvadelin.desktop", "./usr/share/icons/hicolor/64x64/apps/morvadelin.png",
                        "./opt/morvadelin/program/morvadelin", "./opt/morvadelin/program/sema.sql",
                        "./opt/morvadelin/program/imza/policies/"})
    EXPECT_NE(icerik.find(d), std::string::npos) << d;
  const auto bagimlilik = calistir({"/usr/bin/dpkg-deb", "--field", ilk.string(), "Depends"}).value_or("");
  for (const char* d : {"libtk8.6", "libsqlite3-0", "debsig-verify", "pkexec", "libcurl4"})
    EXPECT_NE(bagimlilik.find(d), std::string::npos) << d << " yok: " << bagimlilik;

  paket_veritabani_kur();
  ASSERT_TRUE(calistir({"/usr/bin/dpkg", "--root=" + kok().string(), "--force-script-chrootless", "--no-triggers",
                        "--force-bad-path",
                        "--log=" + (k.yol() / "dpkg.log").string(), "-i", ilk.string()}))
      << "ilk sürüm kurulamadı";
  ASSERT_EQ(kurulu_surum(), eski);
  pkexec_yerine();

  // Sunucuda yeni sürüm.
  const std::string deb = update::test::dosya_oku(ikinci);
  sunucu->dosya("paket/" + ikinci.filename().string(), deb);
  const nlohmann::json kunye = {{"surum", yeni},
                                {"notlar", "Uçtan uca sınama"},
                                {"zorunlu", false},
                                {"ozet", update::test::sha256(deb)},
                                {"dosya_adi", ikinci.filename().string()},
                                {"boyut", static_cast<long long>(deb.size())},
                                {"indirme", sunucu->adres() + "/paket/" + ikinci.filename().string()}};
  sunucu->dosya("api/surum", kunye.dump());

  // Program paketin kurduğu yerden çalışır; veri (geliştirme derlemesi) onun yanında.
  CalisanProgram p({}, [&](const fs::path& program) {
    fs::remove(program);
    fs::create_directory_symlink(program_klasoru(), program);
    hazir_eczane(program, {{"guncelleme_sunucu", sunucu->adres()}});
  });
  const std::string dosya = (fs::canonical(program_klasoru()) / "morvadelin").string();
  ASSERT_TRUE(kosul_bekle([&] { return calisan_dosya(p.pid()) == dosya; }, 10s)) << calisan_dosya(p.pid());
  ASSERT_TRUE(giris_yap(p)) << p.cikti();
  const auto giristen_sonra = ekran_durulsun(std::nullopt, 20s);
  ASSERT_TRUE(giristen_sonra);
  // Girişten sonraki denetim (40 sn) yeni sürümü bulur, pencere açılır.
  ASSERT_TRUE(kosul_bekle(
      [&] {
        const auto i = sunucu->istekler();
        return std::find(i.begin(), i.end(), "/api/surum") != i.end();
      },
      90s))
      << p.cikti();
  ASSERT_TRUE(ekran_durulsun(giristen_sonra, 20s, 5000)) << "güncelleme penceresi görünmedi";
  p.ekran_goruntusu("paket_guncelleme_yeni_surum");
  // "İndir ve Kur" kartın ilk odak alan öğesidir.
  ASSERT_TRUE(p.tus("Tab"));
  ASSERT_TRUE(p.tus("space"));
  ASSERT_TRUE(p.pencere_bekle("^Kurulum$", 60s)) << "indirme sorusu gelmedi: " << p.cikti();
  ASSERT_TRUE(p.tus("Return"));
  // Kapanış yedeğinden sonra kurucu çalışırken bekleme penceresi ("Morvadelin — Güncelleme"; xdotool
  // adı bayt bayt karşılaştırır, ASCII dışı harfler desende ".").
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin .+ncelleme$", 60s)) << p.cikti();
  ASSERT_TRUE(kosul_bekle([&] { return fs::exists(k.yol() / "pkexec.txt"); }, 30s));
  p.ekran_goruntusu("paket_guncelleme_kuruluyor");
  const std::string kurucu = update::test::dosya_oku(k.yol() / "pkexec.txt");
  EXPECT_EQ(kurucu.rfind("/usr/bin/apt-get install --yes --no-remove " + (p.klasor() / ".cache").string(), 0), 0u)
      << kurucu;
  EXPECT_NE(kurucu.find(ikinci.filename().string()), std::string::npos) << kurucu;
  yaz(k.yol() / "devam", "");

  // dpkg dosyayı yeniden adlandırarak değiştirir; aynı süreç yeni programla yeniden açılır.
  ASSERT_TRUE(kosul_bekle([&] { return kurulu_surum() == yeni; }, 240s))
      << update::test::dosya_oku(k.yol() / "dpkg.log") << p.cikti();
  ASSERT_TRUE(kosul_bekle([&] { return calisan_dosya(p.pid()) == dosya; }, 60s)) << calisan_dosya(p.pid()) << p.cikti();
  ASSERT_TRUE(p.pencere_bekle("Morvadelin", 60s)) << "yeni sürüm açılmadı: " << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.ekran_goruntusu("paket_guncelleme_yeni_surum_giris");
  // Çalışan dosya yeni sürümün damgasını taşır.
  EXPECT_NE(update::test::dosya_oku(dosya).find("MORVADELIN_SURUM=" + yeni + '\0'), std::string::npos);
  EXPECT_TRUE(p.calisiyor_mu());
  EXPECT_EQ(p.bitir(), 0);
}

}  // namespace
}  // namespace morvadelin::test
