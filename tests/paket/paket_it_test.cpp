// Projenin kendi paketleri baştan sona: derlemenin programından paketler kurulur (cmake/paket.cmake;
// ikinci sürüm aynı programın başka numarayla damgalanmış kopyası), yayıncının RSA anahtarıyla
// imzalanır ve denetlenir (scripts/paket_imzala.sh), birincisi testin kendi paket veritabanına
// (dpkg --root) kurulur ve oradan çalışır; veri klasörünü paketin postinst'i kurar.
// - Eczanenin hesapları: "morvadelin" grubundaki sıradan bir hesap ilk açılışı yapar, gruptaki ikinci
//   hesap aynı veriyle girer, gruba girmemiş hesap veriyi okuyamaz.
// - Güncelleme: ikinci sürüm geri döngü HTTPS sunucusundan sunulur; program onu girişten sonraki
//   denetimde bulur, indirir, doğrular, kapanır, kurucu çalışırken bekleme penceresini gösterir.
//   Kurucu gerçek apt-get ve dpkg'dir: çalışan programın dosyasını yeniden adlandırarak değiştirir;
//   program yeni sürümüyle geri gelir. Yeni dosya kurulumdan sonra yoksa kutu yeni sürümün kurulu
//   olduğunu söyler.
// Test kendi bağ ad alanında çalışır: /var/lib'in üstünde bu sürece özel bir katman (paketin veri
// klasörü orada), hesaplar ve grup kullanıcı dosyalarının kopyalarında, pkexec'in yerinde izni
// verilmiş sayan bir betik (apt-get'e testin paket veritabanını verir, ekran görüntüsü alınana dek
// bekler), sistemin sertifika deposunda testin yetkilisi de var. Makinenin paketlerine ve
// dosyalarına dokunulmaz.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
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

const fs::path VERI = MORVADELIN_VERI_KLASORU;
constexpr auto EKRAN_SURESI = 30s;
// Bir kartın yerine başkası geldi: on binlerce piksel. "Devam"ın odak çerçevesi ve basılışı da birkaç
// yüz pikseli değiştirir; kart kurulmadan basılan tuşlar eski karta gider.
constexpr long KART_FARKI = 20000;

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

// Hesabın haklarıyla (setpriv) bir komut; gruplar boşsa ek grup yok.
std::vector<std::string> hesapla(const Hesap& h, std::vector<std::string> komut) {
  std::string gruplar;
  for (gid_t g : h.gruplar) gruplar += (gruplar.empty() ? "" : ",") + std::to_string(g);
  std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=" + std::to_string(h.uid),
                                   "--regid=" + std::to_string(h.gid),
                                   gruplar.empty() ? "--clear-groups" : "--groups=" + gruplar};
  argv.insert(argv.end(), komut.begin(), komut.end());
  return argv;
}

class Paket : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "bağ ad alanı ve dpkg --root kök kullanıcı ister";
    ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
    // Bu süreç ve çocukları için ayrı bağlar: makinenin dosyaları yerinde kalır.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << "bağ ad alanı kurulamadı";
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    // Paketin veri klasörü makinede yok: /var/lib'e yazılan her şey bu katmana düşer.
    const fs::path katman = k.yol() / "katman";
    fs::create_directories(katman / "ust");
    fs::create_directories(katman / "is");
    const std::string secenek = "lowerdir=/var/lib,upperdir=" + (katman / "ust").string() +
                                ",workdir=" + (katman / "is").string();
    ASSERT_EQ(::mount("overlay", "/var/lib", "overlay", 0, secenek.c_str()), 0) << "/var/lib katmanı kurulamadı";
    hesaplari_kur();
    // Eczanenin hesapları programa testin klasöründen ulaşır.
    fs::permissions(k.yol(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    sunucu = std::make_unique<HttpsSunucusu>(k.yol() / "sunucu");
    ASSERT_TRUE(sunucu->hazir()) << "openssl ya da python3 ile test sunucusu kurulamadı";
    // RSA anahtarı: debsigs'in kendi başına SHA-1 ile imzaladığı tür.
    yayinci = std::make_unique<Yayinci>(k.yol() / "yayinci", "Morvadelin Yayinci", "rsa2048");
    ASSERT_TRUE(yayinci->hazir()) << "gpg ile test anahtarı üretilemedi";
    ASSERT_TRUE(update::test::imza_klasoru_kur(yayinci->acik_anahtar(), yayinci->kimlik(), k.yol() / "imza"));
  }

  // Makinede kullanılmayan kimliklerle "morvadelin" grubu, gruptaki iki eczane hesabı ve gruba
  // girmemiş bir hesap; kullanıcı ve grup dosyalarının bu ad alanına özel kopyalarında.
  void hesaplari_kur() {
    std::vector<unsigned> bos;
    for (unsigned id = 64000; bos.size() < 4; ++id)
      if (!::getpwuid(id) && !::getgrgid(id)) bos.push_back(id);
    grup = bos[0];
    eczaci = {bos[1], bos[1], {grup}};
    eczaci2 = {bos[2], bos[2], {grup}};
    yabanci = {bos[3], bos[3], {}};
    // Makinede paket kuruluysa onun grubu ve aynı adlı hesaplar kopyada yer almaz.
    const auto ayikla = [](const std::string& dosya) {
      std::istringstream s(update::test::dosya_oku(dosya));
      std::string sonuc;
      for (std::string satir; std::getline(s, satir);) {
        const std::string ad = satir.substr(0, satir.find(':'));
        if (ad != "morvadelin" && ad != "eczaci" && ad != "eczaci2" && ad != "yabanci") sonuc += satir + "\n";
      }
      return sonuc;
    };
    std::string gruplar = ayikla("/etc/group"), kullanicilar = ayikla("/etc/passwd");
    gruplar += "morvadelin:x:" + std::to_string(grup) + ":eczaci,eczaci2\n";
    const struct {
      const char* ad;
      const Hesap& h;
    } hesaplar[] = {{"eczaci", eczaci}, {"eczaci2", eczaci2}, {"yabanci", yabanci}};
    for (const auto& [ad, h] : hesaplar) {
      gruplar += std::string(ad) + ":x:" + std::to_string(h.gid) + ":\n";
      kullanicilar += std::string(ad) + ":x:" + std::to_string(h.uid) + ":" + std::to_string(h.gid) +
                      "::/nonexistent:/usr/sbin/nologin\n";
    }
    const struct {
      const char* ad;
      const std::string& icerik;
    } dosyalar[] = {{"group", gruplar}, {"passwd", kullanicilar}};
    for (const auto& [ad, icerik] : dosyalar) {
      const fs::path kopya = k.yol() / "etc" / ad;
      yaz(kopya, icerik);
      fs::permissions(kopya, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read);
      ASSERT_EQ(::mount(kopya.c_str(), ("/etc/" + std::string(ad)).c_str(), nullptr, MS_BIND, nullptr), 0) << ad;
    }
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

  // Paket veritabanına ilk paketi kurar; postinst'in kurduğu veri klasörü programın yolunda görünür.
  void ilk_paketi_kur(const fs::path& deb, const std::string& surum) {
    paket_veritabani_kur();
    ASSERT_TRUE(calistir({"/usr/bin/dpkg", "--root=" + kok().string(), "--force-script-chrootless", "--no-triggers",
                          "--force-bad-path", "--log=" + (k.yol() / "dpkg.log").string(), "-i", deb.string()}))
        << "ilk sürüm kurulamadı";
    ASSERT_EQ(kurulu_surum(), surum);
    const fs::path kurulan = kok() / VERI.relative_path();
    struct stat s {};
    ASSERT_EQ(::stat(kurulan.c_str(), &s), 0) << "postinst veri klasörünü kurmadı";
    EXPECT_EQ(s.st_uid, 0u);
    EXPECT_EQ(s.st_gid, grup);
    EXPECT_EQ(s.st_mode & 07777, 02770u);
    fs::create_directories(VERI);
    ASSERT_EQ(::mount(kurulan.c_str(), VERI.c_str(), nullptr, MS_BIND, nullptr), 0);
  }

  // CalisanProgram'ın hazırlığı: program klasörü paketin kurduğu klasördür; hazir boş değilse veri
  // klasöründe hazır bir eczane (bu ayarlarla).
  std::function<void(const fs::path&)> kurulu_programla(const core::Sozluk& hazir) {
    return [this, hazir](const fs::path& program) {
      fs::remove(program);
      fs::create_directory_symlink(program_klasoru(), program);
      if (!hazir.is_null()) hazir_eczane(program, hazir, VERI);
    };
  }

  // pkexec'in yerine: izin verilmiş sayar, komutu kaydeder, testin "devam"ını bekler, apt-get'i
  // testin paket veritabanıyla çalıştırır. sonra verilirse kurulum başarılıysa o kabuk komutu da.
  void pkexec_yerine(const std::string& sonra = "") {
    const fs::path betik = k.yol() / "pkexec";
    yaz(betik, "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" + (k.yol() / "pkexec.txt").string() + "'\n" +
                   "while [ ! -e '" + (k.yol() / "devam").string() + "' ]; do sleep 0.1; done\n" +
                   "APT_CONFIG='" + (k.yol() / "apt.conf").string() + "' \"$@\" || exit $?\n" + sonra + "\n");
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

  // Veritabanından tek değer, hesabın haklarıyla (sqlite3); okunamazsa boş.
  std::string sorgu(const Hesap& h, const std::string& sql) {
    return calistir(hesapla(h, {"/usr/bin/sqlite3", "-readonly", (VERI / "morvadelin.db").string(), sql}), 30s)
        .value_or("");
  }

  // İki sürüm paketlenir ve imzalanır; birincisi kurulur, ikincisi sunucuda bekler.
  void iki_surum_hazirla() {
    eski = std::string(core::VERSIYON);
    yeni = sonraki_surum(eski);
    const fs::path paketler = k.yol() / "paketler";
    ASSERT_TRUE(paketle(paketler, eski, k.yol() / "imza"));
    ASSERT_TRUE(paketle(paketler, yeni, k.yol() / "imza"));
    const fs::path ilk = paketler / ("morvadelin_" + eski + "_amd64.deb");
    ikinci = paketler / ("morvadelin_" + yeni + "_amd64.deb");
    for (const auto& p : {ilk, ikinci}) {
      ASSERT_TRUE(fs::exists(p)) << p;
      ASSERT_TRUE(calistir({"/usr/bin/env", "GNUPGHOME=" + yayinci->gnupg().string(),
                            std::string(MORVADELIN_KAYNAK_DIR) + "/scripts/paket_imzala.sh", p.string(),
                            yayinci->kimlik()}))
          << "imzalanamadı ya da doğrulanamadı: " << p;
    }
    // Paketin içi: menü girdisi, simge, imza klasörü, bağımlılıklar.
    const auto icerik = calistir({"/usr/bin/dpkg-deb", "--contents", ilk.string()}).value_or("");
    for (const char* d : {"./usr/share/applications/morvadelin.desktop",
                          "./usr/share/icons/hicolor/64x64/apps/morvadelin.png", "./opt/morvadelin/program/morvadelin",
                          "./opt/morvadelin/program/sema.sql", "./opt/morvadelin/program/imza/policies/"})
      EXPECT_NE(icerik.find(d), std::string::npos) << d;
    const auto bagimlilik = calistir({"/usr/bin/dpkg-deb", "--field", ilk.string(), "Depends"}).value_or("");
    for (const char* d : {"libtk8.6", "libsqlite3-0", "debsig-verify", "pkexec", "libcurl4", "adduser"})
      EXPECT_NE(bagimlilik.find(d), std::string::npos) << d << " yok: " << bagimlilik;

    ilk_paketi_kur(ilk, eski);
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
  }

  // Girişten sonraki denetim yeni sürümü bulur; indirilir, kurulum onaylanır, kurucu çalışırken
  // bekleme penceresi görünür, sonra kurucu bırakılır ve sürüm değişir.
  void guncellemeyi_kur(CalisanProgram& p) {
    ASSERT_TRUE(giris_yap(p, VERI)) << p.cikti();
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
    // Kart açılınca odak varsayılan düğmesi "İndir ve Kur"dadır: Enter ona basar.
    ASSERT_TRUE(p.tus("Return"));
    ASSERT_TRUE(p.pencere_bekle("^Kurulum$", 60s)) << "indirme sorusu gelmedi: " << p.cikti();
    ASSERT_TRUE(p.tus("Return"));
    // Kapanış yedeğinden sonra kurucu çalışırken bekleme penceresi ("Morvadelin — Güncelleme"; xdotool
    // adı bayt bayt karşılaştırır, ASCII dışı harfler desende ".").
    ASSERT_TRUE(p.pencere_bekle("^Morvadelin .+ncelleme$", 60s)) << p.cikti();
    ASSERT_TRUE(kosul_bekle([&] { return fs::exists(k.yol() / "pkexec.txt"); }, 30s));
    ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
    p.ekran_goruntusu("paket_guncelleme_kuruluyor");
    const std::string kurucu = update::test::dosya_oku(k.yol() / "pkexec.txt");
    EXPECT_EQ(kurucu.rfind("/usr/bin/apt-get install --yes --no-remove " + (p.klasor() / ".cache").string(), 0), 0u)
        << kurucu;
    EXPECT_NE(kurucu.find(ikinci.filename().string()), std::string::npos) << kurucu;
    yaz(k.yol() / "devam", "");
    ASSERT_TRUE(kosul_bekle([&] { return kurulu_surum() == yeni; }, 240s))
        << update::test::dosya_oku(k.yol() / "dpkg.log") << p.cikti();
  }

  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
  GeciciKlasor k;
  std::unique_ptr<HttpsSunucusu> sunucu;
  std::unique_ptr<Yayinci> yayinci;
  gid_t grup = 0;
  Hesap eczaci, eczaci2, yabanci;
  std::string eski, yeni;
  fs::path ikinci;
};

// İlk açılışın kartları sırayla, klavyeyle: veri yeri "Bu bilgisayarda", üç yasal onay, sihirbaz,
// hoş geldiniz, giriş. Her adım gözlenebilir izini (dosya, satır, ekran) bekler.
void ilk_acilis(CalisanProgram& p, const std::function<std::string(const std::string&)>& sorgu) {
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 60s)) << p.cikti();
  auto gorunen = ekran_durulsun(std::nullopt, EKRAN_SURESI);
  ASSERT_TRUE(gorunen) << "veri yeri kartı çizilmedi";
  // Kart açılınca odak varsayılan düğmesi "Devam"dadır.
  p.tus("space");
  // Veritabanı kurulunca (ayarlar tablosu okunur) onay kartı gelir.
  ASSERT_TRUE(kosul_bekle([&] { return sorgu("SELECT count(*) FROM ayarlar") != ""; }, 60s)) << p.cikti();
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI);
  ASSERT_TRUE(gorunen) << "onay kartı çizilmedi\n" << p.cikti();
  // Hiçbir kutu işaretsizken "Devam": uyarı çıkar (odak kart açılınca "Devam"da).
  p.tus("space");
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI);
  ASSERT_TRUE(gorunen) << "onay uyarısı çizilmedi";
  // Her belgede "Görüntüle"den sonra işaret kutusu gelir; sonra yine "Devam".
  for (int i = 0; i < 3; ++i) {
    p.tus("Tab");
    p.tus("Tab");
    p.tus("space");
  }
  for (int i = 0; i < 6; ++i) p.tus("shift+Tab");
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI);
  ASSERT_TRUE(gorunen) << "onay kutuları işaretlenmedi";
  p.tus("space");
  const bool onay = kosul_bekle(
      [&] { return sorgu("SELECT count(*) FROM ayarlar WHERE anahtar='yasal_onay'") == "1\n"; }, 30s);
  if (!onay) p.ekran_goruntusu("paket_ilk_acilis_onay_yazilmadi");
  ASSERT_TRUE(onay) << "onay yazılmadı\n" << p.cikti();
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI);
  ASSERT_TRUE(gorunen) << "kurulum sihirbazı çizilmedi";
  // Sihirbazın alanları odak sırasıyla (sabit telefon boş); Return son alanda.
  const char* alanlar[] = {"Deniz", "8680000000017", "5051234567", "", "Ayse Yilmaz", "ayse", "gizli1", "gizli1"};
  for (std::size_t i = 0; i < std::size(alanlar); ++i) {
    if (i > 0) p.tus("Tab");
    if (*alanlar[i]) p.yaz(alanlar[i]);
  }
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI);
  ASSERT_TRUE(gorunen);
  p.tus("Return");
  ASSERT_TRUE(kosul_bekle([&] { return sorgu("SELECT count(*) FROM ayarlar WHERE anahtar='kullanicilar'") == "1\n"; },
                          30s))
      << "hesap yazılmadı\n" << p.cikti();
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI);
  ASSERT_TRUE(gorunen) << "hoş geldiniz kartı çizilmedi";
  // Odak kart açılınca "Başlayalım"da.
  p.tus("space");
  ASSERT_TRUE(ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI)) << "giriş kartı çizilmedi";
  ASSERT_TRUE(giris_yap(p, VERI)) << p.cikti();
}

TEST_F(Paket, GruptakiHesaplarKurulumdanSonraCalisirBaskaHesapVeriyiOkuyamaz) {
  const std::string surum(core::VERSIYON);
  ASSERT_TRUE(paketle(k.yol() / "paketler", surum, k.yol() / "imza"));
  ilk_paketi_kur(k.yol() / "paketler" / ("morvadelin_" + surum + "_amd64.deb"), surum);

  // Gruptaki ilk hesap taze kurulumda ilk açılışı yapar.
  {
    CalisanProgram p({}, kurulu_programla(nullptr), eczaci);
    ilk_acilis(p, [&](const std::string& sql) { return sorgu(eczaci, sql); });
    if (HasFatalFailure()) return;
    p.ekran_goruntusu("paket_eczaci_ana_pencere");
    EXPECT_EQ(p.bitir(), 0) << p.cikti();
  }
  // Programın yazdığı her şey grubun, başkasına kapalı; klasörler grubu yeni dosyalara geçirir.
  int dosya = 0;
  for (const auto& g : fs::recursive_directory_iterator(VERI)) {
    struct stat s {};
    ASSERT_EQ(::lstat(g.path().c_str(), &s), 0) << g.path();
    EXPECT_EQ(s.st_gid, grup) << g.path();
    EXPECT_EQ(s.st_mode & 07, 0u) << g.path();
    if (S_ISDIR(s.st_mode)) {
      EXPECT_EQ(s.st_mode & 02070, 02070u) << g.path();
    } else {
      EXPECT_EQ(s.st_mode & 0660, 0660u) << g.path();
      ++dosya;
    }
  }
  for (const char* d : {"morvadelin.db", "ayarlar.json", "morvadelin.log"}) EXPECT_TRUE(fs::exists(VERI / d)) << d;
  EXPECT_GE(dosya, 3);

  // Gruptaki ikinci hesap aynı veriyle doğrudan giriş kartına gelir ve girer: girişi ilk hesabın
  // kurduğu ayar dosyasına yazar.
  {
    const fs::path ayar = VERI / "ayarlar.json";
    auto yerel = nlohmann::ordered_json::parse(update::test::dosya_oku(ayar));
    ASSERT_EQ(yerel.erase("son_kullanici"), 1u);
    std::ofstream(ayar, std::ios::trunc) << yerel.dump();
    CalisanProgram p({}, kurulu_programla(nullptr), eczaci2);
    ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 60s)) << p.cikti();
    ASSERT_TRUE(ekran_durulsun(std::nullopt, EKRAN_SURESI));
    ASSERT_TRUE(giris_yap(p, VERI)) << p.cikti();
    EXPECT_EQ(p.bitir(), 0) << p.cikti();
  }

  // Gruba girmemiş hesap: program açılmaz, kutu nedenini ve çaresini söyler.
  {
    CalisanProgram p({}, kurulu_programla(nullptr), yabanci);
    ASSERT_TRUE(p.pencere_bekle("^Morvadelin .+ Ayarlar$", 60s)) << p.cikti();
    ASSERT_TRUE(ekran_durulsun(std::nullopt, EKRAN_SURESI));
    p.ekran_goruntusu("paket_grup_disi_hesap");
    ASSERT_TRUE(p.tus("Return"));
    EXPECT_TRUE(kosul_bekle([&] { return !p.calisiyor_mu(); }, 30s)) << p.cikti();
    EXPECT_EQ(p.bitir(), 1) << p.cikti();
  }

  // Hasta verisi: gruptakiler okur, gruba girmemiş hesap klasörü de dosyaları da açamaz.
  const struct {
    const char* ad;
    Hesap hesap;
    bool okur;
  } hesaplar[] = {{"eczaci2", eczaci2, true}, {"yabanci", yabanci, false}};
  for (const auto& h : hesaplar) {
    EXPECT_EQ(calistir(hesapla(h.hesap, {"/bin/ls", VERI.string()}), 30s).has_value(), h.okur) << h.ad;
    for (const char* d : {"morvadelin.db", "ayarlar.json", "morvadelin.log"})
      EXPECT_EQ(calistir(hesapla(h.hesap, {"/bin/cat", (VERI / d).string()}), 30s).has_value(), h.okur)
          << h.ad << " " << d;
  }
}

TEST_F(Paket, KuruluProgramYeniSurumuKurarVeYeniSurumuyleGeriGelir) {
  iki_surum_hazirla();
  if (HasFatalFailure()) return;
  pkexec_yerine();
  CalisanProgram p({}, kurulu_programla({{"guncelleme_sunucu", sunucu->adres()}}));
  const std::string dosya = (fs::canonical(program_klasoru()) / "morvadelin").string();
  ASSERT_TRUE(kosul_bekle([&] { return calisan_dosya(p.pid()) == dosya; }, 10s)) << calisan_dosya(p.pid());
  guncellemeyi_kur(p);
  if (HasFatalFailure()) return;

  // dpkg dosyayı yeniden adlandırarak değiştirir; aynı süreç yeni programla yeniden açılır.
  ASSERT_TRUE(kosul_bekle([&] { return calisan_dosya(p.pid()) == dosya; }, 60s)) << calisan_dosya(p.pid()) << p.cikti();
  ASSERT_TRUE(p.pencere_bekle("Morvadelin", 60s)) << "yeni sürüm açılmadı: " << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.ekran_goruntusu("paket_guncelleme_yeni_surum_giris");
  // Çalışan dosya yeni sürümün damgasını taşır.
  EXPECT_NE(update::test::dosya_oku(dosya).find("MORVADELIN_SURUM=" + yeni + '\0'), std::string::npos);
  EXPECT_TRUE(p.calisiyor_mu());
  EXPECT_EQ(p.bitir(), 0);
}

TEST_F(Paket, KurulumdanSonraProgramYoksaKutuYeniSurumunKuruluOldugunuSoyler) {
  iki_surum_hazirla();
  if (HasFatalFailure()) return;
  // Kurulum başarılı, ama yeniden açılacak dosya yok.
  const std::string dosya = (fs::canonical(program_klasoru()) / "morvadelin").string();
  pkexec_yerine("rm -f '" + dosya + "'");
  CalisanProgram p({}, kurulu_programla({{"guncelleme_sunucu", sunucu->adres()}}));
  guncellemeyi_kur(p);
  if (HasFatalFailure()) return;

  // Aynı süreç kutuyu gösterir ("Güncelleme"; kurulum penceresi "Morvadelin — Güncelleme" idi).
  const auto kutu = p.pencere_bekle("^G.+ncelleme$", 60s);
  ASSERT_TRUE(kutu) << "yeniden açılamadı kutusu görünmedi: " << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s));
  p.ekran_goruntusu("paket_guncelleme_yeniden_acilamadi");
  EXPECT_FALSE(fs::exists(dosya));
  // Tamam kutuyu kapatır, program biter.
  ASSERT_TRUE(p.tus("Return"));
  EXPECT_TRUE(kosul_bekle([&] { return !p.calisiyor_mu(); }, 30s)) << p.cikti();
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
  EXPECT_NE(update::test::dosya_oku(VERI / "morvadelin.log").find("Program yeniden acilamadi (yeni surum kuruldu)"),
            std::string::npos);
}

}  // namespace
}  // namespace morvadelin::test
