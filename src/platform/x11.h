#pragma once
// Masaüstünün X11 tarafı. Yabancı pencereler xcb ile okunur: okunurken kapanan bir pencerenin
// hatası yalnız o isteğe döner, süreci bitirmez. Monitörler Xrandr'dan, pano ve girdi kendi Xlib
// bağlantılarımızla; onların hataları kaydedilip döner (x11_hata.h).
#include <memory>

#include "platform/girdi.h"
#include "platform/masaustu.h"
#include "platform/pano.h"

namespace morvadelin::platform {

// Adı verilen (nullptr ise $DISPLAY'deki) X ekranına bağlanır; ekran yoksa ya da bağlanılamazsa
// nullptr. Perde ve koyu başlık için verilecek pencere, Tk'de üst pencerenin sarıcısıdır (tk::sarici_pencere).
std::unique_ptr<Masaustu> x11_masaustu(const char* ekran_adi = nullptr);

// Pano servisi: kendi X bağlantısı ve iş parçacığıyla; "text/html" Pano'nun "HTML Format"ıdır,
// sayaç XFixes sahiplik duyurularından gelir. Ekran yoksa nullptr. Sahiplenip sunduğu yedek,
// servis yaşadıkça sunulur.
std::unique_ptr<Pano> x11_pano(const char* ekran_adi = nullptr);

// XTest ile klavye ve fare olayları; ekran ya da XTest yoksa nullptr.
std::unique_ptr<Girdi> x11_girdi(const char* ekran_adi = nullptr);

}  // namespace morvadelin::platform
