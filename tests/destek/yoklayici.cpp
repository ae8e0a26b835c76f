#include "destek/yoklayici.h"

#include <X11/Xlib.h>

namespace morvadelin::test {

Yoklayici::Yoklayici(unsigned long pencere) : d_(XOpenDisplay(nullptr)), w_(pencere) {
  if (!d_) return;
  kok_ = DefaultRootWindow(d_);
  protokoller_ = XInternAtom(d_, "WM_PROTOCOLS", False);
  yoklama_ = XInternAtom(d_, "_NET_WM_PING", False);
  XSelectInput(d_, kok_, SubstructureNotifyMask);
  XSync(d_, False);
}

Yoklayici::~Yoklayici() {
  if (d_) XCloseDisplay(d_);
}

void Yoklayici::yokla() {
  if (!d_ || bekleyen_) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w_;
  ev.xclient.message_type = protokoller_;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(yoklama_);
  ev.xclient.data.l[1] = ++sayac_;
  ev.xclient.data.l[2] = static_cast<long>(w_);
  XSendEvent(d_, w_, False, NoEventMask, &ev);
  XFlush(d_);
  bekleyen_ = true;
  gonderildi_ = Saat::now();
}

void Yoklayici::yanitlari_oku(const std::function<void(Saat::time_point)>& yanit) {
  while (d_ && XPending(d_)) {
    XEvent ev;
    XNextEvent(d_, &ev);
    if (ev.type == ClientMessage && ev.xclient.message_type == protokoller_ &&
        static_cast<Atom>(ev.xclient.data.l[0]) == yoklama_ && ev.xclient.data.l[1] == sayac_ && bekleyen_) {
      bekleyen_ = false;
      yanit(gonderildi_);
    }
  }
}

}  // namespace morvadelin::test
