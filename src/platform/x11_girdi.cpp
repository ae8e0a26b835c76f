// XTest ile klavye ve fare: olaylar sunucuya gerçek girdi gibi girer, odaktaki pencereye gider.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/x11.h"
#include "platform/x11_hata.h"

namespace morvadelin::platform {
namespace {

struct XkbSil {
  void operator()(XkbDescPtr x) const { XkbFreeKeyboard(x, 0, True); }
};
using XkbHarita = std::unique_ptr<XkbDescRec, XkbSil>;

// Tuşun etkin grupta değiştiricilerle verdiği keysym. Grup sayısını aşan grup, tuşun kendi
// kuralıyla (sarma, sıkıştırma, yönlendirme) onun gruplarından birine iner.
KeySym anlami(XkbDescPtr x, KeyCode k, int grup, unsigned degistiriciler) {
  const int n = XkbKeyNumGroups(x, k);
  if (n <= 0) return NoSymbol;
  if (grup >= n) {
    const unsigned bilgi = XkbKeyGroupInfo(x, k);
    switch (XkbOutOfRangeGroupAction(bilgi)) {
      case XkbClampIntoRange:
        grup = n - 1;
        break;
      case XkbRedirectIntoRange:
        grup = XkbOutOfRangeGroupNumber(bilgi);
        if (grup >= n) grup = 0;
        break;
      default:
        grup %= n;
        break;
    }
  }
  const XkbKeyTypePtr tur = XkbKeyKeyType(x, k, grup);
  int duzey = 0;
  const unsigned m = degistiriciler & tur->mods.mask;
  for (int i = 0; i < tur->map_count; ++i)
    if (tur->map[i].active && tur->map[i].mods.mask == m) duzey = tur->map[i].level;
  if (duzey >= XkbKeyGroupWidth(x, k, grup)) return NoSymbol;
  return XkbKeySymEntry(x, k, duzey, grup);
}

class X11Girdi : public Girdi {
 public:
  explicit X11Girdi(Display* d) : d_(d) {}
  ~X11Girdi() override { x11::kapat(d_); }

  TusSonucu ctrl_ile(std::string_view harfler) override {
    std::lock_guard k(kilit_);
    // Bu bağlantı olay okumaz: biriken düzen duyuruları atılır. Tuşlar Xlib'in önbelleğinden
    // değil, her seferinde sunucudaki düzenden bulunur: düzen (TR-Q, TR-F, EN) değişince ya da
    // başka bir klavye takılınca eski tuş kodları başka harfler verir (Ctrl+U, Ctrl+V).
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
    XkbHarita x(XkbGetMap(d_, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd));
    XkbStateRec durum{};
    if (!x || XkbGetState(d_, XkbUseCoreKbd, &durum) != Success) return {TusSonucu::Durum::hata, 0};
    const int grup = durum.group;
    KeyCode ctrl = 0;
    for (int t = x->min_key_code; t <= x->max_key_code; ++t) {
      const auto kod = static_cast<KeyCode>(t);
      if (!(x->map->modmap[kod] & ControlMask)) continue;
      const KeySym s = anlami(x.get(), kod, grup, 0);
      if (ctrl == 0 || s == XK_Control_L) ctrl = kod;
      if (s == XK_Control_L) break;
    }
    if (ctrl == 0) return {TusSonucu::Durum::ctrl_yok, 0};
    std::vector<KeyCode> tuslar;
    for (char h : harfler) {
      // Latin-1 harflerinin keysym'i kod noktasının kendisidir; büyük harf Shift isterdi.
      const char kucuk = static_cast<char>(std::tolower(static_cast<unsigned char>(h)));
      const auto ks = static_cast<KeySym>(static_cast<unsigned char>(kucuk));
      KeyCode bulunan = 0;
      for (int t = x->min_key_code; t <= x->max_key_code && bulunan == 0; ++t) {
        const auto kod = static_cast<KeyCode>(t);
        // Ctrl basılıyken de aynı harf kalmalı: uygulama kısayolu o harften tanır.
        if (anlami(x.get(), kod, grup, 0) == ks && anlami(x.get(), kod, grup, ControlMask) == ks) bulunan = kod;
      }
      if (bulunan == 0) return {TusSonucu::Durum::harf_yok, kucuk};
      tuslar.push_back(bulunan);
    }
    // Göndermeden hemen önce grup yeniden okunur: arada düzen değiştiyse tuş o harfi vermeyebilir.
    if (XkbGetState(d_, XkbUseCoreKbd, &durum) != Success) return {TusSonucu::Durum::hata, 0};
    for (std::size_t i = 0; i < tuslar.size(); ++i) {
      const auto ks = static_cast<KeySym>(std::tolower(static_cast<unsigned char>(harfler[i])));
      if (anlami(x.get(), tuslar[i], durum.group, 0) != ks)
        return {TusSonucu::Durum::harf_yok, static_cast<char>(ks)};
    }
    XTestFakeKeyEvent(d_, ctrl, True, CurrentTime);
    for (KeyCode t : tuslar) {
      XTestFakeKeyEvent(d_, t, True, CurrentTime);
      XTestFakeKeyEvent(d_, t, False, CurrentTime);
    }
    XTestFakeKeyEvent(d_, ctrl, False, CurrentTime);
    if (x11::hata_oldu(d_)) return {TusSonucu::Durum::hata, 0};
    return {};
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
  int xkb_ana = XkbMajorVersion, xkb_alt = XkbMinorVersion, xkb_islem = 0, xkb_olay = 0, xkb_hata = 0;
  if (!XTestQueryExtension(d, &olay, &hata, &ana, &alt) ||
      !XkbQueryExtension(d, &xkb_islem, &xkb_olay, &xkb_hata, &xkb_ana, &xkb_alt)) {
    x11::kapat(d);
    return nullptr;
  }
  return std::make_unique<X11Girdi>(d);
}

}  // namespace morvadelin::platform
