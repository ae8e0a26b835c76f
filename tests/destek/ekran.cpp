#include "destek/ekran.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

// Pencere yöneticisi kök pencereye kendini (_NET_SUPPORTING_WM_CHECK) yönetmeye başlamadan önce
// yazar; o arada açılan pencere hiç yönetilmeyebilir. Hazır olduğu, bir deneme penceresini yönetmeye
// almasıyla (WM_STATE) anlaşılır.
void yonetici_hazir_bekle(const std::string& ekran) {
  xcb_connection_t* c = xcb_connect(ekran.c_str(), nullptr);
  if (!xcb_connection_has_error(c)) {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      s->root_visual, 0, nullptr);
    xcb_map_window(c, w);
    auto* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "WM_STATE"), nullptr);
    const xcb_atom_t wm_state = a ? a->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(a);
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (wm_state != XCB_ATOM_NONE && std::chrono::steady_clock::now() < son) {
      auto* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, wm_state, XCB_ATOM_ANY, 0, 2), nullptr);
      const bool yonetiliyor = p && p->type != XCB_ATOM_NONE;
      std::free(p);
      if (yonetiliyor) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    xcb_destroy_window(c, w);
    xcb_flush(c);
  }
  xcb_disconnect(c);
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

OzelEkran::OzelEkran(bool pencere_yoneticisi, int genislik, int yukseklik)
    : genislik_(genislik), yukseklik_(yukseklik) {
  if (const char* d = std::getenv("DISPLAY")) {
    eski_vardi_ = true;
    eski_display_ = d;
  }
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) return;
  const std::string ekran = std::to_string(genislik) + "x" + std::to_string(yukseklik) + "x24";
  // -r: tuş yinelemesi kapalı; yük altında basma ile bırakma arası uzarsa sunucu tuşu yinelemesin.
  xvfb_ = baslat({"Xvfb", "-displayfd", std::to_string(boru[1]), "-screen", "0", ekran, "-nolisten", "tcp",
                  "-noreset", "-r"},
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
  yonetici_hazir_bekle(ad_);
}

// İmleç ekranın (0, 0)'dan (x, y) uzağına götürülür.
static void imleci_tasi(const std::string& ekran, int x, int y) {
  xcb_connection_t* c = xcb_connect(ekran.c_str(), nullptr);
  if (!xcb_connection_has_error(c)) {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_warp_pointer(c, XCB_NONE, s->root, 0, 0, 0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
    xcb_flush(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // sunucu işlesin
  }
  xcb_disconnect(c);
}

OzelEkran& OzelEkran::surec(bool pencere_yoneticisi, int genislik, int yukseklik) {
  // İmleç, testlerin sol üstten açtığı pencerelerin içinde (eski 1600 x 1000 ekranın ortasında)
  // başlar: yöneticisiz X'te klavye odağı imlecin altındaki pencerededir.
  static OzelEkran ekran(pencere_yoneticisi, genislik, yukseklik);
  [[maybe_unused]] static const bool imlec = [genislik, yukseklik] {
    if (ekran.hazir()) imleci_tasi(ekran.ad(), std::min(800, genislik / 2), std::min(500, yukseklik / 2));
    return true;
  }();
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
