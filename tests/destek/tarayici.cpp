#include "destek/tarayici.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace morvadelin::test {

namespace {

// Sayfanın yazısı pencerede görünüyor mu: araç çubuğunun altında, pencerenin sol yarısında koyu
// pikseller. Başlık sayfa ayrıştırılınca gelir ama tarayıcı ilk çizimden önce gelen tuşları atar
// (Ctrl+A, Ctrl+C sayfaya hiç ulaşmaz); eczacı da sayfayı görmeden tuşa basmaz.
bool sayfa_gorunur(platform::PencereNo w) {
  xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  bool gorunur = false;
  if (!xcb_connection_has_error(c)) {
    const auto pencere = static_cast<xcb_window_t>(w);
    if (auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, pencere), nullptr)) {
      const int x = g->width / 16, y = g->height / 4, gen = g->width / 2 - x, yuk = g->height / 2;
      std::free(g);
      auto* r = gen > 0 && yuk > 0
                    ? xcb_get_image_reply(c,
                                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pencere, static_cast<int16_t>(x),
                                                        static_cast<int16_t>(y), static_cast<uint16_t>(gen),
                                                        static_cast<uint16_t>(yuk), ~0u),
                                          nullptr)
                    : nullptr;
      // Görünmeyen pencerenin görüntüsü alınamaz (yanıt yok); 24 bitlik ekranda piksel 4 bayttır.
      if (r && r->depth >= 24 && xcb_get_image_data_length(r) >= gen * yuk * 4) {
        const uint8_t* v = xcb_get_image_data(r);
        int koyu = 0;
        for (int i = 0; i < gen * yuk && koyu < 20; ++i, v += 4)
          if (v[2] * 3 + v[1] * 6 + v[0] < 1000) ++koyu;
        gorunur = koyu >= 20;
      }
      std::free(r);
    }
  }
  xcb_disconnect(c);
  return gorunur;
}

}  // namespace

bool chromium_var() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

ChromiumSureci::ChromiumSureci(const std::filesystem::path& sayfa, int x, int y, int genislik, int yukseklik,
                               const std::vector<std::string>& ek) {
  const auto profil = klasor_.yol() / "profil";
  std::filesystem::create_directories(profil / "Default");
  {
    // Türkçe sayfa için çeviri balonu çıkmasın: balon sayfanın üstünde açılıp tıkı alır.
    std::ofstream f(profil / "Default" / "Preferences");
    f << R"({"translate":{"enabled":false},"browser":{"check_default_browser":false}})";
  }
  std::vector<std::string> a = {"chromium",
                                "--user-data-dir=" + profil.string(),
                                "--no-first-run",
                                "--no-default-browser-check",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--disable-default-apps",
                                "--disable-session-crashed-bubble",
                                "--disable-features=Translate,MediaRouter,AutofillServerCommunication",
                                "--password-store=basic",
                                // Desteklenmeyen bayrak şeridi (--no-sandbox) sayfayı aşağı itmesin.
                                "--test-type",
                                "--window-position=" + std::to_string(x) + "," + std::to_string(y),
                                "--window-size=" + std::to_string(genislik) + "," + std::to_string(yukseklik)};
  if (::geteuid() == 0) a.push_back("--no-sandbox");
  a.insert(a.end(), ek.begin(), ek.end());
  a.push_back("file://" + std::filesystem::absolute(sayfa).string());
  std::vector<char*> argv;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  // Ev klasörü de geçici: tarayıcı gerçek ev klasörüne (.pki, .cache) bir şey bırakmasın.
  std::vector<std::string> ortam;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("HOME=", 0) != 0) ortam.emplace_back(*e);
  ortam.push_back("HOME=" + klasor_.yol().string());
  std::vector<char*> envp;
  for (auto& s : ortam) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t d;
  posix_spawn_file_actions_init(&d);
  const std::string log = (klasor_.yol() / "cikti.txt").string();
  posix_spawn_file_actions_addopen(&d, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&d, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&d, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t n;
  posix_spawnattr_init(&n);
  // Kendi süreç grubu: çizici ve yardımcı süreçleri de birlikte biter.
  posix_spawnattr_setflags(&n, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&n, 0);
  if (posix_spawnp(&pid_, "chromium", &d, &n, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawnattr_destroy(&n);
  posix_spawn_file_actions_destroy(&d);
}

ChromiumSureci::~ChromiumSureci() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  // Tarayıcı kapanışta profilini yazar; takılırsa bütün grup zorla biter.
  if (!yokla([&] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; }, std::chrono::seconds(10))) {
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // Ana süreçten sonra kalan yardımcılar.
  ::kill(-pid_, SIGKILL);
}

platform::PencereNo ChromiumSureci::pencere_bekle(platform::Masaustu& m, const std::string& baslik,
                                                  std::chrono::milliseconds sure) {
  platform::PencereNo bulunan = 0;
  yokla(
      [&] {
        for (const auto& p : m.pencereler())
          if (p.gorunur && p.sinif == "Chromium" && p.baslik.rfind(baslik, 0) == 0 && sayfa_gorunur(p.no)) {
            bulunan = p.no;
            return true;
          }
        return false;
      },
      sure, std::chrono::milliseconds(50));
  return bulunan;
}

std::string ChromiumSureci::cikti() const {
  std::ifstream f(klasor_.yol() / "cikti.txt");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool firefox_var() { return std::system("command -v firefox-esr >/dev/null 2>&1") == 0; }

namespace {

// Ev klasörü geçici olan bir ortamla, kendi süreç grubunda başlatır; çıktı klasördeki cikti.txt'ye.
pid_t grupta_baslat(const std::vector<std::string>& a, const std::filesystem::path& klasor,
                    const std::vector<std::string>& ek_ortam) {
  std::vector<std::string> kopya = a;
  std::vector<char*> argv;
  for (auto& s : kopya) argv.push_back(s.data());
  argv.push_back(nullptr);
  // Eklenenler aynı addaki eskisinin yerine geçer (getenv ilkini bulur).
  auto eklenen = [&](std::string_view e) {
    const auto ad = e.substr(0, e.find('=') + 1);
    return ad == "HOME=" || std::any_of(ek_ortam.begin(), ek_ortam.end(),
                                        [&](const std::string& k) { return k.rfind(ad, 0) == 0; });
  };
  std::vector<std::string> ortam;
  for (char** e = environ; *e; ++e)
    if (!eklenen(*e)) ortam.emplace_back(*e);
  ortam.push_back("HOME=" + klasor.string());
  ortam.insert(ortam.end(), ek_ortam.begin(), ek_ortam.end());
  std::vector<char*> envp;
  for (auto& s : ortam) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t d;
  posix_spawn_file_actions_init(&d);
  const std::string log = (klasor / "cikti.txt").string();
  posix_spawn_file_actions_addopen(&d, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&d, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&d, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t n;
  posix_spawnattr_init(&n);
  posix_spawnattr_setflags(&n, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&n, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &d, &n, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&n);
  posix_spawn_file_actions_destroy(&d);
  return pid;
}

void grubu_bitir(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  if (!yokla([&] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, std::chrono::seconds(10))) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  ::kill(-pid, SIGKILL);
}

}  // namespace

FirefoxSureci::FirefoxSureci(const std::filesystem::path& sayfa, int genislik, int yukseklik,
                             const std::vector<std::string>& ortam) {
  const auto profil = klasor_.yol() / "profil";
  std::filesystem::create_directories(profil);
  {
    std::ofstream f(profil / "user.js");
    for (const char* p : {R"("browser.shell.checkDefaultBrowser", false)",
                          R"("browser.startup.homepage_override.mstone", "ignore")",
                          R"("browser.aboutwelcome.enabled", false)",
                          R"("datareporting.policy.dataSubmissionEnabled", false)",
                          R"("datareporting.policy.dataSubmissionPolicyBypassNotification", true)",
                          R"("toolkit.telemetry.reportingpolicy.firstRun", false)",
                          R"("app.update.enabled", false)",
                          R"("browser.tabs.warnOnClose", false)",
                          R"("browser.translations.automaticallyPopup", false)",
                          R"("browser.sessionstore.resume_from_crash", false)"})
      f << "user_pref(" << p << ");\n";
  }
  // Firefox kökken başka kullanıcının çalışma klasörüyle açılmaz (Wayland masaüstü nobody'nin):
  // kendi çalışma klasörü olur, Wayland soketi tam yoluyla verilir.
  std::vector<std::string> ek = ortam;
  const auto calisma = klasor_.yol() / "calisma";
  std::filesystem::create_directories(calisma);
  std::filesystem::permissions(calisma, std::filesystem::perms::owner_all);
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* r = std::getenv("XDG_RUNTIME_DIR");
  if (w && *w && w[0] != '/' && r && *r) ek.push_back("WAYLAND_DISPLAY=" + (std::filesystem::path(r) / w).string());
  ek.push_back("XDG_RUNTIME_DIR=" + calisma.string());
  pid_ = grupta_baslat({"firefox-esr", "--no-remote", "--new-instance", "--profile", profil.string(), "-width",
                        std::to_string(genislik), "-height", std::to_string(yukseklik),
                        "file://" + std::filesystem::absolute(sayfa).string()},
                       klasor_.yol(), ek);
}

FirefoxSureci::~FirefoxSureci() { grubu_bitir(pid_); }

platform::PencereNo FirefoxSureci::pencere_bekle(platform::Masaustu& m, const std::string& baslik,
                                                 std::chrono::milliseconds sure) {
  platform::PencereNo bulunan = 0;
  yokla(
      [&] {
        for (const auto& p : m.pencereler())
          if (p.gorunur && p.sinif.rfind("firefox", 0) == 0 && p.baslik.rfind(baslik, 0) == 0 &&
              sayfa_gorunur(p.no)) {
            bulunan = p.no;
            return true;
          }
        return false;
      },
      sure, std::chrono::milliseconds(50));
  return bulunan;
}

std::string FirefoxSureci::cikti() const {
  std::ifstream f(klasor_.yol() / "cikti.txt");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace morvadelin::test
