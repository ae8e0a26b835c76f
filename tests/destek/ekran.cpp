#include "destek/ekran.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sistem.h"

namespace morvadelin::test {

namespace {
pid_t baslat(const std::vector<std::string>& argv, int acik_fd = -1) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  int bos = ::open("/dev/null", O_RDWR);
  ::dup2(bos, 0);
  ::dup2(bos, 1);
  ::dup2(bos, 2);
  if (acik_fd >= 0) ::fcntl(acik_fd, F_SETFD, 0);
  std::vector<char*> v;
  for (const auto& a : argv) v.push_back(const_cast<char*>(a.c_str()));
  v.push_back(nullptr);
  ::execvp(v[0], v.data());
  ::_exit(127);
}

void durdur(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    int d = 0;
    if (::waitpid(pid, &d, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}
}  // namespace

OzelEkran::OzelEkran(bool pencere_yoneticisi, int genislik, int yukseklik) {
  if (const char* d = std::getenv("DISPLAY")) {
    eski_vardi_ = true;
    eski_display_ = d;
  }
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) return;
  const std::string ekran = std::to_string(genislik) + "x" + std::to_string(yukseklik) + "x24";
  xvfb_ = baslat({"Xvfb", "-displayfd", std::to_string(boru[1]), "-screen", "0", ekran, "-nolisten", "tcp",
                  "-noreset"},
                 boru[1]);
  ::close(boru[1]);
  // Xvfb hazır olunca seçtiği ekran numarasını yazar.
  std::string numara;
  pollfd p{boru[0], POLLIN, 0};
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < son) {
    if (::poll(&p, 1, 200) <= 0) continue;
    char c;
    ssize_t n = ::read(boru[0], &c, 1);
    if (n <= 0) break;
    if (c == '\n') break;
    numara.push_back(c);
  }
  ::close(boru[0]);
  if (numara.empty()) {
    durdur(xvfb_);
    xvfb_ = -1;
    return;
  }
  ad_ = ":" + numara;
  ::setenv("DISPLAY", ad_.c_str(), 1);
  if (pencere_yoneticisi) pencere_yoneticisi_baslat();
}

void OzelEkran::pencere_yoneticisi_baslat() {
  if (wm_ > 0 || ad_.empty()) return;
  wm_ = baslat({"openbox"});
  // Pencere yöneticisi kök pencereye kendini yazınca hazırdır.
  for (int i = 0; i < 150; ++i) {
    auto c = platform::program_ciktisi({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, std::chrono::seconds(2));
    if (c && c->find("window id") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

OzelEkran& OzelEkran::surec(bool pencere_yoneticisi) {
  static OzelEkran ekran(pencere_yoneticisi);
  if (pencere_yoneticisi) ekran.pencere_yoneticisi_baslat();
  return ekran;
}

OzelEkran::~OzelEkran() {
  durdur(wm_);
  durdur(xvfb_);
  if (eski_vardi_)
    ::setenv("DISPLAY", eski_display_.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

}  // namespace morvadelin::test
