#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "platform/ekran_dpi.h"

namespace morvadelin::platform {

std::optional<double> xft_dpi_oku(std::string_view kaynaklar) {
  std::size_t bas = 0;
  while (bas <= kaynaklar.size()) {
    std::size_t son = kaynaklar.find('\n', bas);
    if (son == std::string_view::npos) son = kaynaklar.size();
    std::string_view satir = kaynaklar.substr(bas, son - bas);
    bas = son + 1;
    const auto iki = satir.find(':');
    if (iki == std::string_view::npos) continue;
    std::string_view ad = satir.substr(0, iki);
    while (!ad.empty() && (ad.back() == ' ' || ad.back() == '\t')) ad.remove_suffix(1);
    if (ad != "Xft.dpi") continue;
    const std::string deger(satir.substr(iki + 1));
    char* bitis = nullptr;
    const double d = std::strtod(deger.c_str(), &bitis);
    if (bitis == deger.c_str() || !(d > 0)) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

std::optional<double> xft_dpi() {
  // Kendi kısa bağlantımız: yalnızca kök pencerenin özelliği okunur, yabancı pencereye dokunulmaz.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return std::nullopt;
  std::optional<double> r;
  if (const char* k = XResourceManagerString(d)) r = xft_dpi_oku(k);
  XCloseDisplay(d);
  return r;
}

}  // namespace morvadelin::platform
