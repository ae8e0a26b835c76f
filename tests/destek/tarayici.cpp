#include "destek/tarayici.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace morvadelin::test {

bool chromium_var() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

ChromiumSureci::ChromiumSureci(const std::filesystem::path& sayfa, int x, int y, int genislik, int yukseklik) {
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
          if (p.gorunur && p.sinif == "Chromium" && p.baslik.rfind(baslik, 0) == 0) {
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

}  // namespace morvadelin::test
