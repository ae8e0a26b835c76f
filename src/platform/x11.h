#pragma once
// Masaüstünün X11 tarafı. Yabancı pencereler xcb ile okunur: okunurken kapanan bir pencerenin
// hatası yalnız o isteğe döner, süreci bitirmez. Monitörler Xrandr'dan, kendi Xlib bağlantımızla.
#include <memory>

#include "platform/masaustu.h"

namespace morvadelin::platform {

// Adı verilen (nullptr ise $DISPLAY'deki) X ekranına bağlanır; ekran yoksa ya da bağlanılamazsa
// nullptr. Perde ve koyu başlık için verilecek pencere, Tk'de üst pencerenin sarıcısıdır (tk::sarici_pencere).
std::unique_ptr<Masaustu> x11_masaustu(const char* ekran_adi = nullptr);

}  // namespace morvadelin::platform
