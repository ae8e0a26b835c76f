// XTest ile klavye ve fare: olaylar sunucuya gerçek girdi gibi girer, odaktaki pencereye gider.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/x11.h"
#include "platform/x11_hata.h"

namespace morvadelin::platform {
namespace {

class X11Girdi : public Girdi {
 public:
  explicit X11Girdi(Display* d) : d_(d) {}
  ~X11Girdi() override { x11::kapat(d_); }

  bool ctrl_ile(std::string_view harfler) override {
    std::lock_guard k(kilit_);
    const KeyCode ctrl = XKeysymToKeycode(d_, XK_Control_L);
    std::vector<KeyCode> tuslar;
    for (char h : harfler) {
      // Latin-1 harflerinin keysym'i kod noktasının kendisidir; büyük harf Shift isterdi.
      const auto ks = static_cast<KeySym>(std::tolower(static_cast<unsigned char>(h)));
      const KeyCode t = XKeysymToKeycode(d_, ks);
      if (t == 0) return false;
      tuslar.push_back(t);
    }
    if (ctrl == 0) return false;
    XTestFakeKeyEvent(d_, ctrl, True, CurrentTime);
    for (KeyCode t : tuslar) {
      XTestFakeKeyEvent(d_, t, True, CurrentTime);
      XTestFakeKeyEvent(d_, t, False, CurrentTime);
    }
    XTestFakeKeyEvent(d_, ctrl, False, CurrentTime);
    return !x11::hata_oldu(d_);
  }

  bool tikla() override {
    std::lock_guard k(kilit_);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    return !x11::hata_oldu(d_);
  }

 private:
  Display* d_;
  std::mutex kilit_;
};

}  // namespace

std::unique_ptr<Girdi> x11_girdi(const char* ekran_adi) {
  if (!ekran_adi) ekran_adi = std::getenv("DISPLAY");
  if (!ekran_adi || !*ekran_adi) return nullptr;
  Display* d = XOpenDisplay(ekran_adi);
  if (!d) return nullptr;
  x11::hata_kaydina_al(d);
  int olay = 0, hata = 0, ana = 0, alt = 0;
  if (!XTestQueryExtension(d, &olay, &hata, &ana, &alt)) {
    x11::kapat(d);
    return nullptr;
  }
  return std::make_unique<X11Girdi>(d);
}

}  // namespace morvadelin::platform
