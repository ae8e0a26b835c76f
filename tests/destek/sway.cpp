/*
 * Runs a headless sway with XWayland in a temporary directory and drives it through command line
 * tools. The constructor writes a config, forks sway, waits for the file in which sway's exec line
 * reports the display names, and publishes those names only once X accepts a connection.
 * calistir() then starts each tool with these names in its environment, and the other helpers
 * interpret its output or exit code. The destructor stops the process group before deleting the
 * directory that holds its sockets and log.
 */
#include "destek/sway.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "destek/gecici.h"

extern char** environ;

namespace morvadelin::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The && chain gives 0 only if every tool is found, so one missing program makes the answer false.
bool sway_var() {
  return std::system("command -v sway >/dev/null 2>&1 && command -v Xwayland >/dev/null 2>&1 && "
                     "command -v wtype >/dev/null 2>&1 && command -v wl-paste >/dev/null 2>&1 && "
                     "command -v grim >/dev/null 2>&1 && command -v xhost >/dev/null 2>&1") == 0;
}

SwayMasaustu::SwayMasaustu(int genislik, int yukseklik) {
  char sablon[] = "/tmp/morvadelin-sway.XXXXXX";
  // Each early return from here on leaves the display names unset, while kok_ is already stored so
  // that the destructor can delete the directory.
  if (!::mkdtemp(sablon)) return;
  kok_ = sablon;
  calisma_ = kok_ / "calisma";
  const fs::path paylasim = kok_ / "paylasim", ev = kok_ / "ev";
  fs::create_directories(calisma_);
  fs::create_directories(paylasim);
  fs::create_directories(ev);
  // Kökken sway nobody'yle koşar: klasörlerden geçebilmeli, kendi klasörlerine yazabilmeli.
  uid_t uid = ::getuid();
  gid_t gid = ::getgid();
  const bool kok_kullanici = ::geteuid() == 0;
  if (kok_kullanici) {
    const passwd* p = ::getpwnam("nobody");
    if (!p) return;
    uid = p->pw_uid;
    gid = p->pw_gid;
    ::chmod(kok_.c_str(), 0711);
    ::chmod(paylasim.c_str(), 0777);
    if (::chown(calisma_.c_str(), uid, gid) != 0 || ::chown(ev.c_str(), uid, gid) != 0) return;
  }
  ::chmod(calisma_.c_str(), 0700);
  // The exec line writes to a .yazilan name and then renames it in the same directory, so the
  // polling reader below sees either no file or a complete line.
  const fs::path ekran_dosyasi = paylasim / "ekran";
  {
    std::ofstream f(kok_ / "config");
    f << "xwayland force\n"
      << "output HEADLESS-1 resolution " << genislik << "x" << yukseklik << " position 0 0\n"
      << "focus_on_window_activation focus\n"
      // XWayland hazır olunca ekran adları yazılır; kök de X ekranına bağlanabilsin.
      << "exec sh -c 'xhost +si:localuser:root >/dev/null 2>&1; "
      << "echo \"$DISPLAY $WAYLAND_DISPLAY $SWAYSOCK\" > " << (ekran_dosyasi.string() + ".yazilan")
      << " && mv " << (ekran_dosyasi.string() + ".yazilan") << " " << ekran_dosyasi.string() << "'\n";
  }
  ::chmod((kok_ / "config").c_str(), 0644);

  const std::string yol = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  // The environment is built from scratch, with only PATH taken over, so the display variables of
  // a surrounding session do not reach sway.
  std::vector<std::string> ortam = {"PATH=" + yol,
                                    "HOME=" + ev.string(),
                                    "XDG_RUNTIME_DIR=" + calisma_.string(),
                                    "WLR_BACKENDS=headless",
                                    "WLR_HEADLESS_OUTPUTS=1",
                                    "WLR_LIBINPUT_NO_DEVICES=1",
                                    "WLR_RENDERER=pixman",
                                    "LANG=tr_TR.UTF-8"};
  std::vector<std::string> argv = {"sway", "-c", (kok_ / "config").string()};
  // These arrays point into the strings of argv and ortam, so neither vector may change before the
  // exec. They are filled before the fork, which leaves the child with little more than system
  // calls.
  std::vector<char*> a, e;
  for (auto& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  for (auto& s : ortam) e.push_back(s.data());
  e.push_back(nullptr);
  const std::string gunluk = (kok_ / "sway.log").string();
  // execve does not search PATH, so the usual locations are tried here first.
  const std::string sway_yolu = [] {
    for (const char* d : {"/usr/bin/sway", "/usr/local/bin/sway", "/bin/sway"})
      if (::access(d, X_OK) == 0) return std::string(d);
    return std::string("sway");
  }();
  // The child makes itself leader of a new process group, which lets the destructor signal sway
  // and its children together through -pid_.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setpgid(0, 0);
    const int bos = ::open("/dev/null", O_RDONLY);
    const int log = ::open(gunluk.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (bos >= 0) ::dup2(bos, 0);
    if (log >= 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
    }
    // The user id is dropped last, because after setuid the process could no longer change its
    // groups. Exit code 126 marks a failure here, 127 a failed exec.
    if (kok_kullanici && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
    ::execve(sway_yolu.c_str(), a.data(), e.data());
    ::_exit(127);
  }
  if (pid_ < 0) return;
  std::string satir;
  yokla(
      [&] {
        std::ifstream f(ekran_dosyasi);
        return static_cast<bool>(std::getline(f, satir)) && !satir.empty();
      },
      30s, 50ms);
  // A line such as ":0 wayland-1 /run/s.sock" splits into the three names. If the wait timed out,
  // satir is empty and the check below returns.
  std::istringstream s(satir);
  std::string x, w, soket;
  s >> x >> w >> soket;
  if (x.empty() || w.empty()) return;
  // X ekranı bağlantı kabul edene dek (xhost izni verilmiş olmalı).
  const bool baglandi = yokla(
      [&] {
        // xcb_connect returns a connection object even on failure, so the error is asked for
        // separately and the object is released on every attempt.
        xcb_connection_t* c = xcb_connect(x.c_str(), nullptr);
        const bool iyi = !xcb_connection_has_error(c);
        xcb_disconnect(c);
        return iyi;
      },
      15s, 50ms);
  if (!baglandi) return;
  // Set together and last, so a desktop that did not come up never shows a partial set of names.
  wayland_ = w;
  sway_soketi_ = soket;
  x_ekrani_ = x;
}

SwayMasaustu::~SwayMasaustu() {
  // After sway itself is reaped, the final SIGKILL to the group catches children that outlived it.
  // A negative or zero pid_ must not get this far, since kill would then address other processes.
  if (pid_ > 0) {
    ::kill(-pid_, SIGTERM);
    if (!yokla([&] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; }, 10s, 20ms)) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::kill(-pid_, SIGKILL);
  }
  // The error_code overload keeps a failed deletion from throwing out of the destructor.
  std::error_code h;
  if (!kok_.empty()) fs::remove_all(kok_, h);
}

SwayMasaustu& SwayMasaustu::surec() {
  // Built on the first call and shared by later ones; it is destroyed at normal process exit.
  static SwayMasaustu m;
  return m;
}

std::string SwayMasaustu::neden() const {
  std::ifstream f(kok_ / "sway.log");
  std::stringstream s;
  s << f.rdbuf();
  const std::string t = s.str();
  // Only the last 3000 bytes are returned, where the reason for a failed start is most likely to
  // be.
  return t.size() > 3000 ? t.substr(t.size() - 3000) : t;
}

void SwayMasaustu::ortami_cevir() const {
  ::setenv("DISPLAY", x_ekrani_.c_str(), 1);
  ::setenv("WAYLAND_DISPLAY", wayland_.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", calisma_.c_str(), 1);
  ::setenv("XDG_SESSION_TYPE", "wayland", 1);
  ::setenv("SWAYSOCK", sway_soketi_.c_str(), 1);
}

// Returns the tool's standard output. durum receives the exit code, or -1 if the tool was killed
// by a signal or could not be started; if the pipe cannot be opened it stays untouched, which is
// why callers preset it to -1.
std::string SwayMasaustu::calistir(const std::vector<std::string>& argv, int* durum) const {
  std::vector<std::string> ortam;
  // Old values are left out before the new ones are added, since with duplicates a lookup would
  // usually find the first. DISPLAY is passed on as it stands in this process.
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 || v.rfind("SWAYSOCK=", 0) == 0)
      continue;
    ortam.emplace_back(v);
  }
  ortam.push_back("WAYLAND_DISPLAY=" + wayland_);
  ortam.push_back("XDG_RUNTIME_DIR=" + calisma_.string());
  ortam.push_back("SWAYSOCK=" + sway_soketi_);
  std::vector<std::string> a = argv;
  std::vector<char*> av, ev;
  for (auto& s : a) av.push_back(s.data());
  av.push_back(nullptr);
  for (auto& s : ortam) ev.push_back(s.data());
  ev.push_back(nullptr);
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t d;
  posix_spawn_file_actions_init(&d);
  posix_spawn_file_actions_adddup2(&d, boru[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&d, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&d, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int r = posix_spawnp(&pid, av[0], &d, nullptr, av.data(), ev.data());
  posix_spawn_file_actions_destroy(&d);
  ::close(boru[1]);
  std::string cikti;
  if (r == 0) {
    char tampon[4096];
    // Reading ends when the last write end closes, so the parent's copy is closed beforehand.
    // Output is drained before waitpid, otherwise a tool that fills the pipe would block and never
    // exit.
    for (ssize_t n; (n = ::read(boru[0], tampon, sizeof tampon)) > 0;) cikti.append(tampon, static_cast<std::size_t>(n));
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (durum) *durum = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  } else if (durum) {
    *durum = -1;
  }
  ::close(boru[0]);
  return cikti;
}

bool SwayMasaustu::komut(const std::string& k) const {
  int d = -1;
  const std::string c = calistir({"swaymsg", k}, &d);
  // Both checks must pass: a zero exit code and no result in the reply that reports failure.
  return d == 0 && c.find("\"success\": false") == std::string::npos;
}

std::string SwayMasaustu::odaktaki() const {
  // Ağaç JSON'ında odaktaki düğüm: "focused": true'dan sonraki ilk "name".
  const std::string a = calistir({"swaymsg", "-t", "get_tree"});
  const auto f = a.find("\"focused\": true");
  if (f == std::string::npos) return {};
  const auto n = a.find("\"name\": \"", f);
  if (n == std::string::npos) return {};
  // The searched text is 9 characters long: with n = 100 and the name foot, b is 109, son is 113
  // and substr takes 4 characters.
  const auto b = n + 9, son = a.find('"', b);
  return son == std::string::npos ? std::string() : a.substr(b, son - b);
}

bool SwayMasaustu::wtype(const std::vector<std::string>& argumanlar) const {
  // Arguments go to the tool as separate strings without a shell, so spaces and quotes need no
  // escaping.
  std::vector<std::string> a = {"wtype"};
  a.insert(a.end(), argumanlar.begin(), argumanlar.end());
  int d = -1;
  calistir(a, &d);
  return d == 0;
}

std::vector<std::string> SwayMasaustu::pano_turleri() const {
  int d = -1;
  const std::string c = calistir({"wl-paste", "-l"}, &d);
  std::vector<std::string> v;
  // A failed call gives an empty list, which the caller cannot tell apart from a clipboard
  // offering no types.
  if (d != 0) return v;
  std::istringstream s(c);
  for (std::string t; std::getline(s, t);)
    if (!t.empty()) v.push_back(t);
  return v;
}

bool SwayMasaustu::goruntu(const fs::path& png) const {
  int d = -1;
  calistir({"grim", png.string()}, &d);
  return d == 0;
}

}  // namespace morvadelin::test
