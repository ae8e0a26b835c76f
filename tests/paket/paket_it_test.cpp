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
// klasörü orada); hesaplar testin kökünün kendi kullanıcı ve grup dosyalarında (grubu paketin
// postinst'i oraya yazar; makinenin hesapları ve paket kaydı işe karışmaz), pkexec'in yerinde izni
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
#include <initializer_list>
#include <optional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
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

// Kullanıcı ya da grup dosyasının adları verilenler dışındaki satırları.
std::string adlar_disinda(const std::string& dosya, std::initializer_list<std::string_view> adlar) {
  std::istringstream s(dosya);
  std::string sonuc;
  for (std::string satir; std::getline(s, satir);) {
    const std::string_view ad = std::string_view(satir).substr(0, satir.find(':'));
    if (std::find(adlar.begin(), adlar.end(), ad) == adlar.end()) sonuc += satir + "\n";
  }
  return sonuc;
}

// Grup dosyasında adın numarası; yoksa boş.
std::optional<gid_t> grup_numarasi(const fs::path& dosya, const std::string& ad) {
  std::istringstream s(update::test::dosya_oku(dosya));
  for (std::string satir; std::getline(s, satir);) {
    if (satir.rfind(ad + ":", 0) != 0) continue;
    const auto a = satir.find(':', ad.size() + 1);
    if (a == std::string::npos) return std::nullopt;
    return static_cast<gid_t>(std::stoul(satir.substr(a + 1)));
  }
  return std::nullopt;
}

// dpkg durum dosyasının "morvadelin" kaydı dışındaki kayıtları (makinede paket kuruluysa testin
// veritabanında kurulu görünmesin).
std::string morvadelin_disinda(const std::string& durum) {
  std::string sonuc;
  std::size_t bas = 0;
  while (bas < durum.size()) {
    auto son = durum.find("\n\n", bas);
    son = son == std::string::npos ? durum.size() : son + 2;
    const std::string kayit = durum.substr(bas, son - bas);
    if (kayit.rfind("Package: morvadelin\n", 0) != 0) sonuc += kayit;
    bas = son;
  }
  return sonuc;
}

// Derlemenin sürümünün son parçası bir artmış hâli: "1.22.0" → "1.22.1".
std::string sonraki_surum(std::string s) {
  const auto i = s.find_last_of('.');
  const std::string son = s.substr(i + 1);
  return s.substr(0, i + 1) + std::to_string(std::stoi(son) + 1);
}

// Derlemenin paket betiği, bu testin klasörüne; sıkıştırmasız (hız için) ya da verilenle.
bool paketle(const fs::path& cikti, const std::string& surum, const fs::path& imza,
             const std::string& sikistirma = "none") {
  return calistir({MORVADELIN_CMAKE, "-DDERLEME=" + std::string(MORVADELIN_BIN_DIR),
                   "-DKAYNAK=" + std::string(MORVADELIN_KAYNAK_DIR), "-DPROJE_SURUMU=" + std::string(core::VERSIYON),
                   "-DDAMGALA=" + std::string(MORVADELIN_DAMGALA), "-DSURUM=" + surum, "-DIMZA=" + imza.string(),
                   "-DCIKTI=" + cikti.string(), "-DSIKISTIRMA=" + sikistirma, "-P",
                   std::string(MORVADELIN_KAYNAK_DIR) + "/cmake/paket.cmake"},
                  // Temizleyicili ikili yüzlerce MB: yüklü makinede sıkıştırması ve dpkg-shlibdeps'i
                  // dakikalar sürebilir (sınamanın kendi sınırı 900 sn).
                  600s)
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
    makineyi_hazirla();
    if (HasFatalFailure()) return;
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

  // Bu makinede paket kurulmuş gibi olsun diye (testin bağ ad alanında): grupları ve katmanlar hazır,
  // testin hesapları henüz kurulmadı.
  virtual void makineyi_hazirla() {}

  // Testin kökünün kendi kullanıcı ve grup dosyaları: makinenin dosyalarının kopyası, makinede paket
  // kuruluysa onun grubu ve aynı adlı hesaplar olmadan; makinede kullanılmayan kimliklerle iki eczane
  // hesabı ve gruba girmemiş bir hesap. "morvadelin" grubunu paketin postinst'i bu dosyaya yazar,
  // eczane hesaplarını gruba README'nin satırı gibi usermod ekler (ilk_paketi_kur).
  void hesaplari_kur() {
    std::vector<unsigned> bos;
    for (unsigned id = 64000; bos.size() < 3; ++id)
      if (!::getpwuid(id) && !::getgrgid(id)) bos.push_back(id);
    eczaci = {bos[0], bos[0], {}};
    eczaci2 = {bos[1], bos[1], {}};
    yabanci = {bos[2], bos[2], {}};
    std::string gruplar = adlar_disinda(update::test::dosya_oku("/etc/group"), {"morvadelin", "eczaci", "eczaci2", "yabanci"});
    std::string kullanicilar = adlar_disinda(update::test::dosya_oku("/etc/passwd"), {"morvadelin", "eczaci", "eczaci2", "yabanci"});
    const struct {
      const char* ad;
      const Hesap& h;
    } hesaplar[] = {{"eczaci", eczaci}, {"eczaci2", eczaci2}, {"yabanci", yabanci}};
    for (const auto& [ad, h] : hesaplar) {
      gruplar += std::string(ad) + ":x:" + std::to_string(h.gid) + ":\n";
      kullanicilar += std::string(ad) + ":x:" + std::to_string(h.uid) + ":" + std::to_string(h.gid) +
                      "::/nonexistent:/usr/sbin/nologin\n";
    }
    yaz(kok() / "etc" / "group", gruplar);
    yaz(kok() / "etc" / "passwd", kullanicilar);
    for (const char* ad : {"group", "passwd"})
      fs::permissions(kok() / "etc" / ad, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::others_read);
  }

  // Kökün kullanıcı ve grup dosyaları bu ad alanının /etc'sinde: program ve hesapların komutları
  // testin hesaplarını görür.
  void hesaplari_bagla() {
    for (const char* ad : {"group", "passwd"}) {
      const fs::path kopya = kok() / "etc" / ad;
      ASSERT_EQ(::mount(kopya.c_str(), ("/etc/" + std::string(ad)).c_str(), nullptr, MS_BIND, nullptr), 0) << ad;
    }
  }

  fs::path kok() const { return k.yol() / "kok"; }
  fs::path program_klasoru() const { return kok() / "opt" / "morvadelin" / "program"; }
  fs::path admindir() const { return kok() / "var" / "lib" / "dpkg"; }

  // Testin paket veritabanı: makinenin kurulu paketleri kurulu görünür (bağımlılıklar karşılanır),
  // dosyaları bu kökün altına açılır; tetikleyiciler çalışmaz (makinenin önbelleklerini yenilerdi).
  // apt-get paketi eczanedeki gibi yapılandırır da (postinst çalışır, paket "kurulu" olur).
  // Bu ad alanında makinenin veritabanının yerindedir: programın kurulumdan sonra sorduğu
  // dpkg-query testin kurduğunu görür.
  void paket_veritabani_kur() {
    for (const char* d : {"info", "updates", "triggers"}) fs::create_directories(admindir() / d);
    yaz(admindir() / "status", morvadelin_disinda(update::test::dosya_oku("/var/lib/dpkg/status")));
    ASSERT_EQ(::mount(admindir().c_str(), "/var/lib/dpkg", nullptr, MS_BIND, nullptr), 0) << "paket veritabanı";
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
                                  "DPkg::NoTriggers \"true\";\nDPkg::TriggersPending \"false\";\n"
                                  "DPkg::Options { \"--root=" + kok().string() +
                                  "\"; \"--force-script-chrootless\"; \"--no-triggers\"; \"--force-bad-path\"; \"--log=" +
                                  (k.yol() / "dpkg.log").string() + "\"; };\n");
  }

  // Paket veritabanına ilk paketi kurar; postinst "morvadelin" grubunu kökün grup dosyasına yazar ve
  // veri klasörünü o grupla kurar; eczane hesapları gruba eklenir, kökün hesapları bu ad alanında
  // geçerli olur, veri klasörü programın yolunda görünür.
  void ilk_paketi_kur(const fs::path& deb, const std::string& surum) {
    paket_veritabani_kur();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(calistir({"/usr/bin/dpkg", "--root=" + kok().string(), "--force-script-chrootless", "--no-triggers",
                          "--force-bad-path", "--log=" + (k.yol() / "dpkg.log").string(), "-i", deb.string()}))
        << "ilk sürüm kurulamadı";
    ASSERT_EQ(kurulu_surum(), surum);
    const auto g = grup_numarasi(kok() / "etc" / "group", "morvadelin");
    ASSERT_TRUE(g) << "postinst grubu testin kökünde kurmadı";
    grup = *g;
    const fs::path kurulan = kok() / VERI.relative_path();
    struct stat s {};
    ASSERT_EQ(::stat(kurulan.c_str(), &s), 0) << "postinst veri klasörünü kurmadı";
    EXPECT_EQ(s.st_uid, 0u);
    EXPECT_EQ(s.st_gid, grup);
    EXPECT_EQ(s.st_mode & 07777, 02770u);
    for (Hesap* h : {&eczaci, &eczaci2}) {
      const std::string ad = h == &eczaci ? "eczaci" : "eczaci2";
      ASSERT_TRUE(calistir({"/usr/sbin/usermod", "--prefix", kok().string(), "-a", "-G", "morvadelin", ad}, 30s)) << ad;
      h->gruplar = {grup};
    }
    hesaplari_bagla();
    if (HasFatalFailure()) return;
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
    // Arka plan denetiminin penceresini eczacı istemedi: klavyeyi almaz, Enter'a varsayılanı yok.
    // Eczacı "İndir ve Kur"a tıklar (sağ alttaki düğme, alt ve sağ kenardan 14 ve 18 piksel içeride).
    const auto sunu = p.pencere_bekle("^Yeni S", 20s);
    ASSERT_TRUE(sunu) << p.cikti();
    const auto alan = pencere_alani(*sunu);
    ASSERT_TRUE(alan);
    ASSERT_TRUE(p.tikla(*sunu, alan->first - 50, alan->second - 29));
    ASSERT_TRUE(p.pencere_bekle("^Kurulum$", 60s)) << "indirme sorusu gelmedi: " << p.cikti();
    // Soru kutusu ilk anlarında tuş almaz (dışarıdan görünmez): kutu kapanana dek Enter yinelenir.
    bool kapandi = false;
    for (int i = 0; i < 10 && !kapandi; ++i) {
      ASSERT_TRUE(p.tus("Return"));
      kapandi = kosul_bekle([&] { return !p.pencere_bekle("^Kurulum$", 1ms); }, 1s);
    }
    ASSERT_TRUE(kapandi) << "indirme sorusu Enter'la kapanmadı";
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

  // Kurulu program girişten sonraki denetimde yeni sürümü bulur, kurar ve yeni sürümüyle geri gelir.
  void guncellenip_geri_gelir() {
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
  const bool hesap =
      kosul_bekle([&] { return sorgu("SELECT count(*) FROM ayarlar WHERE anahtar='kullanicilar'") == "1\n"; }, 30s);
  if (!hesap) p.ekran_goruntusu("paket_ilk_acilis_hesap_yazilmadi");
  ASSERT_TRUE(hesap) << "hesap yazılmadı\n" << p.cikti();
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
    // Kutu ilk anlarında tuş almaz (dışarıdan görünmez): program bitene dek Enter yinelenir.
    bool bitti = false;
    for (int i = 0; i < 10 && !bitti; ++i) {
      ASSERT_TRUE(p.tus("Return"));
      bitti = kosul_bekle([&] { return !p.calisiyor_mu(); }, 3s);
    }
    EXPECT_TRUE(bitti) << p.cikti();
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

TEST_F(Paket, KuruluProgramYeniSurumuKurarVeYeniSurumuyleGeriGelir) { guncellenip_geri_gelir(); }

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
  // Tamam kutuyu kapatır, program biter. Kutu ilk anlarında tuş almaz (dışarıdan görünmez): program
  // bitene dek Enter yinelenir.
  bool bitti = false;
  for (int i = 0; i < 10 && !bitti; ++i) {
    ASSERT_TRUE(p.tus("Return"));
    bitti = kosul_bekle([&] { return !p.calisiyor_mu(); }, 3s);
  }
  EXPECT_TRUE(bitti) << p.cikti();
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
  EXPECT_NE(update::test::dosya_oku(VERI / "morvadelin.log").find("Program yeniden acilamadi (yeni surum kuruldu)"),
            std::string::npos);
}

// Paket tamamen kaldırılınca (purge) eczanenin verisi yerinde kalır ve kaldırma nerede olduğunu
// söyler; "morvadelin" grubu dosyası kaldıkça kalır, veri silindikten sonraki purge onu da kaldırır.
TEST_F(Paket, PurgeVeriyiBirakirYeriniSoylerGrubuDosyasiKalmayincaKaldirir) {
  const std::string surum(core::VERSIYON);
  ASSERT_TRUE(paketle(k.yol() / "paketler", surum, k.yol() / "imza"));
  const fs::path deb = k.yol() / "paketler" / ("morvadelin_" + surum + "_amd64.deb");
  ilk_paketi_kur(deb, surum);
  if (HasFatalFailure()) return;
  const fs::path veri = kok() / VERI.relative_path();
  yaz(veri / "morvadelin.db", "eczanenin verisi");
  ASSERT_EQ(::chown((veri / "morvadelin.db").c_str(), 0, grup), 0);
  const auto dpkg = [&](std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"/usr/bin/dpkg", "--root=" + kok().string(), "--force-script-chrootless",
                               "--no-triggers", "--force-bad-path", "--log=" + (k.yol() / "dpkg.log").string()});
    return calistir(argv);
  };

  auto cikti = dpkg({"--purge", "morvadelin"});
  ASSERT_TRUE(cikti) << "purge başarısız";
  EXPECT_EQ(kurulu_surum(), "");
  EXPECT_FALSE(fs::exists(program_klasoru() / "morvadelin"));
  EXPECT_NE(cikti->find("eczanenin verileri silinmedi; " + VERI.string() + " klasöründe duruyor"), std::string::npos)
      << *cikti;
  EXPECT_NE(cikti->find("sudo rm -r " + VERI.string()), std::string::npos) << *cikti;
  EXPECT_NE(cikti->find("\"morvadelin\" grubu kaldırılmadı: dosyaları var (ör. " + VERI.string()), std::string::npos)
      << *cikti;
  EXPECT_EQ(update::test::dosya_oku(veri / "morvadelin.db"), "eczanenin verisi");
  EXPECT_EQ(grup_numarasi(kok() / "etc" / "group", "morvadelin"), std::optional<gid_t>(grup));

  // Yeniden kurulum aynı grubu ve var olan klasörü kullanır.
  ASSERT_TRUE(dpkg({"-i", deb.string()}));
  EXPECT_EQ(grup_numarasi(kok() / "etc" / "group", "morvadelin"), std::optional<gid_t>(grup));
  EXPECT_EQ(update::test::dosya_oku(veri / "morvadelin.db"), "eczanenin verisi");

  // Veri silindikten sonra grubun dosyası kalmaz: purge grubu da kaldırır.
  fs::remove_all(veri);
  cikti = dpkg({"--purge", "morvadelin"});
  ASSERT_TRUE(cikti) << "ikinci purge başarısız";
  EXPECT_EQ(cikti->find("duruyor"), std::string::npos) << *cikti;
  EXPECT_EQ(cikti->find("kaldırılmadı"), std::string::npos) << *cikti;
  EXPECT_EQ(grup_numarasi(kok() / "etc" / "group", "morvadelin"), std::nullopt);
}

// Debian'ın kendi denetimi: imzalanmış paket (eczaneye giden dosya) lintian'dan hatasız ve uyarısız
// geçer; paketin gerekçeli istisnaları dışında etiket yoktur. Paket sıkıştırılır (sıkıştırmasız
// paketi lintian reddeder); yayıncının xz'si yerine daha hızlı gzip, lintian ikisini de kabul eder.
TEST_F(Paket, LintianImzaliPaketteHataVeUyariBulmaz) {
  const std::string surum(core::VERSIYON);
  ASSERT_TRUE(paketle(k.yol() / "paketler", surum, k.yol() / "imza", "gzip"));
  const fs::path deb = k.yol() / "paketler" / ("morvadelin_" + surum + "_amd64.deb");
  ASSERT_TRUE(calistir({"/usr/bin/env", "GNUPGHOME=" + yayinci->gnupg().string(),
                        std::string(MORVADELIN_KAYNAK_DIR) + "/scripts/paket_imzala.sh", deb.string(),
                        yayinci->kimlik()}));
  const auto bagimlilik = calistir({"/usr/bin/dpkg-deb", "--field", deb.string(), "Depends"}).value_or("");
  // Kütüphaneler sürümleriyle; dlopen ile açılanlar da (libcurl en az seçeneklerinin sürümüyle).
  for (const char* d : {"libc6 (>= ", "libtk8.6 (>= ", "libsqlite3-0 (>= ", "libcups2", "libcurl4"})
    EXPECT_NE(bagimlilik.find(d), std::string::npos) << d << " yok: " << bagimlilik;
  EXPECT_TRUE(std::regex_search(bagimlilik, std::regex("libcurl4[a-z0-9]* \\(>= 7\\.(8[5-9]|9[0-9])"))) << bagimlilik;
  const auto icerik = calistir({"/usr/bin/dpkg-deb", "--contents", deb.string()}).value_or("");
  for (const char* d : {"./usr/share/doc/morvadelin/copyright", "./usr/share/doc/morvadelin/changelog.gz",
                        "./usr/share/man/man1/morvadelin.1.gz", "./usr/share/lintian/overrides/morvadelin"})
    EXPECT_NE(icerik.find(d), std::string::npos) << d;
  // lintian hata ya da uyarı bulunca sıfırdan farklı kodla biter; çıktısı (etiketleri) görünsün.
  const fs::path cikti = k.yol() / "lintian.txt";
  const bool temiz = calistir({"/bin/sh", "-c",
                               "lintian --fail-on error,warning --display-info --tag-display-limit 0 \"$0\" >\"$1\" 2>&1",
                               deb.string(), cikti.string()},
                              600s)
                         .has_value();
  EXPECT_TRUE(temiz) << update::test::dosya_oku(cikti);
}

// Paketin daha önce kurulduğu makine, testin bağ ad alanında: adduser'ın verdiği gibi en küçük boş
// sistem numarasıyla bir "morvadelin" grubu, o grubun veri klasörü ve paket veritabanında kurulu bir
// eski sürüm. Makinenin kendi dosyaları değişmez: grup ve durum dosyaları ad alanına özel kopyalardır,
// veri klasörü /var/lib katmanındadır.
class PaketKuruluMakinede : public Paket {
 protected:
  void makineyi_hazirla() override {
    for (unsigned id = 100; id < 1000 && !makine_grubu; ++id)
      if (!::getgrgid(id)) makine_grubu = id;
    ASSERT_TRUE(makine_grubu) << "boş sistem grubu numarası yok";
    const struct {
      const char* ad;
      std::string icerik;
    } kopyalar[] = {
        {"group", adlar_disinda(update::test::dosya_oku("/etc/group"), {"morvadelin"}) + "morvadelin:x:" +
                      std::to_string(makine_grubu) + ":\n"},
        {"status", morvadelin_disinda(update::test::dosya_oku("/var/lib/dpkg/status")) +
                       "Package: morvadelin\nStatus: install ok installed\nPriority: optional\nSection: misc\n"
                       "Maintainer: Morvadelin\nArchitecture: amd64\nVersion: 1.0.0\n"
                       "Description: eczane\n\n"},
    };
    for (const auto& [ad, icerik] : kopyalar) {
      const fs::path kopya = k.yol() / "makine" / ad;
      yaz(kopya, icerik);
      fs::permissions(kopya, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read);
    }
    ASSERT_EQ(::mount((k.yol() / "makine" / "group").c_str(), "/etc/group", nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount((k.yol() / "makine" / "status").c_str(), "/var/lib/dpkg/status", nullptr, MS_BIND, nullptr), 0);
    fs::create_directories(VERI);
    ASSERT_EQ(::chown(VERI.c_str(), 0, makine_grubu), 0);
    ASSERT_EQ(::chmod(VERI.c_str(), 02770), 0);
    yaz(VERI / "morvadelin.db", "makinenin verisi");
    const ::group* g = ::getgrnam("morvadelin");
    ASSERT_TRUE(g && g->gr_gid == makine_grubu) << "makinenin grubu görünmüyor";
  }

  gid_t makine_grubu = 0;
};

// Makinede başka numaralı bir "morvadelin" grubu ve paketin eski kaydı olsa da test kendi kökünün
// grubuyla kurar, çalışır ve günceller.
TEST_F(PaketKuruluMakinede, KuruluProgramYeniSurumuKurarVeYeniSurumuyleGeriGelir) {
  guncellenip_geri_gelir();
  if (HasFatalFailure()) return;
  EXPECT_NE(grup, makine_grubu) << "testin grubu makinenin numarasını almış: sınama bir şey kanıtlamaz";
  EXPECT_EQ(grup_numarasi(kok() / "etc" / "group", "morvadelin"), std::optional<gid_t>(grup));
  struct stat s {};
  ASSERT_EQ(::stat((kok() / VERI.relative_path()).c_str(), &s), 0);
  EXPECT_EQ(s.st_gid, grup);
}

}  // namespace
}  // namespace morvadelin::test
