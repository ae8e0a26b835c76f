/*
 * Asks the X server about the program's own toplevels and the input focus, and changes window
 * manager properties, using Tk's display connection. A Tk path is first turned into the outer X
 * window by sarici_pencere, and the hint and property functions work on that id. Missing windows
 * yield a neutral answer (0, nullopt, true or false) instead of an error. Parent queries on
 * windows that may belong to other programs go through yabanci_ust, which absorbs X errors.
 */
#include "tk/pencere_kimligi.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <tk.h>

#include <vector>

namespace morvadelin::tk {

// Tk puts a toplevel inside a wrapper window, and the window manager deals with that wrapper. So
// the result is the X parent, or the window itself when its parent is the root. A path that is
// unknown or not a toplevel gives 0.
unsigned long sarici_pencere(Yorumlayici& y, const std::string& yol) {
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!ana) return 0;
  Tk_Window w = Tk_NameToWindow(y.ham(), yol.c_str(), ana);
  if (!w) {
    Tcl_ResetResult(y.ham());
    return 0;
  }
  if (!Tk_IsTopLevel(w)) return 0;
  // Before this the window may have no X id to query.
  Tk_MakeWindowExist(w);
  // Kendi penceremiz: Tk'nin bağlantısı ve hata işleyicisiyle sormak güvenli.
  Window kok = 0, ust = 0, *cocuklar = nullptr;
  unsigned int adet = 0;
  if (!XQueryTree(Tk_Display(w), Tk_WindowId(w), &kok, &ust, &cocuklar, &adet)) return 0;
  if (cocuklar) XFree(cocuklar);
  return ust == kok ? static_cast<unsigned long>(Tk_WindowId(w)) : static_cast<unsigned long>(ust);
}

namespace {

// Tk'nin hata işleyicisi yalnızca kendi penceremizin BadWindow'unu yutar; başkasınınki Xlib'in
// varsayılanına gider ve süreci bitirir. Yabancı pencere (başka program, yöneticinin çerçevesi)
// soruyla yanıt arasında yok olabilir: o sorunun hatası burada yutulur, soru "yok" der.
int hatayi_yut(ClientData cd, XErrorEvent*) {
  *static_cast<bool*>(cd) = true;
  return 0;
}

bool yabanci_ust(Display* d, Window w, Window& kok, Window& ust) {
  bool hata = false;
  // -1 matches any error, request and minor code. XQueryTree waits for its reply, so an error has
  // set hata before the call returns.
  Tk_ErrorHandler h = Tk_CreateErrorHandler(d, -1, -1, -1, hatayi_yut, &hata);
  Window* cocuklar = nullptr;
  unsigned int adet = 0;
  const Status tamam = XQueryTree(d, w, &kok, &ust, &cocuklar, &adet);
  if (cocuklar) XFree(cocuklar);
  Tk_DeleteErrorHandler(h);
  return tamam && !hata;
}

}  // namespace

void girdi_ipucu(Yorumlayici& y, const std::string& yol, bool girdi) {
  const Window w = sarici_pencere(y, yol);
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!w || !ana) return;
  Display* d = Tk_Display(ana);
  // Kendi sarıcımız: Tk'nin hata işleyicisi yok olmuş pencerenin hatasını yutar.
  XWMHints* eski = XGetWMHints(d, w);
  // Starts from the existing hints, if there are any, so that fields such as the icon and group
  // survive; only the input setting changes.
  XWMHints h{};
  if (eski) {
    h = *eski;
    XFree(eski);
  }
  h.flags |= InputHint;
  h.input = girdi ? True : False;
  XSetWMHints(d, w, &h);
  const Atom zaman = XInternAtom(d, "_NET_WM_USER_TIME", False);
  if (girdi) {
    XDeleteProperty(d, w, zaman);
  } else {
    // By the EWMH convention a user time of 0 asks the manager not to focus the window when it
    // appears. It is a long because Xlib takes 32 bit format data as an array of long, even where
    // long has 64 bits.
    const long sifir = 0;
    XChangeProperty(d, w, zaman, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&sifir), 1);
  }
  XFlush(d);
}

bool girdi_bayragi(Yorumlayici& y, const std::string& yol) {
  const Window w = sarici_pencere(y, yol);
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!w || !ana) return true;
  XWMHints* h = XGetWMHints(Tk_Display(ana), w);
  if (!h) return true;
  // Without InputHint the input field has no meaning, so the window counts as accepting input.
  const bool sonuc = !(h->flags & InputHint) || h->input;
  XFree(h);
  return sonuc;
}

namespace {
// Sarıcı pencerenin 32 bitlik CARDINAL özelliği; tam n değer değilse yok sayılır.
std::optional<std::vector<long>> kardinaller(Yorumlayici& y, const std::string& yol, const char* ad, long n) {
  const Window w = sarici_pencere(y, yol);
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!w || !ana) return std::nullopt;
  Display* d = Tk_Display(ana);
  Atom tur = 0;
  int bicim = 0;
  unsigned long adet = 0, kalan = 0;
  unsigned char* veri = nullptr;
  const Atom ozellik = XInternAtom(d, ad, False);
  if (XGetWindowProperty(d, w, ozellik, 0, n, False, XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) != Success)
    return std::nullopt;
  std::optional<std::vector<long>> sonuc;
  if (veri && adet == static_cast<unsigned long>(n) && bicim == 32) {
    const long* v = reinterpret_cast<const long*>(veri);
    sonuc = std::vector<long>(v, v + n);
  }
  if (veri) XFree(veri);
  return sonuc;
}
}  // namespace

std::optional<unsigned long> kullanici_zamani(Yorumlayici& y, const std::string& yol) {
  const auto v = kardinaller(y, yol, "_NET_WM_USER_TIME", 1);
  if (!v) return std::nullopt;
  return static_cast<unsigned long>((*v)[0]);
}

std::optional<std::array<long, 4>> cerceve_paylari(Yorumlayici& y, const std::string& yol) {
  const auto v = kardinaller(y, yol, "_NET_FRAME_EXTENTS", 4);
  if (!v) return std::nullopt;
  return std::array<long, 4>{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

namespace {
Bool ozellik_olayi(Display*, XEvent* e, XPointer w) {
  return e->type == PropertyNotify && e->xproperty.window == *reinterpret_cast<Window*>(w) ? True : False;
}
}  // namespace

unsigned long sunucu_zamani(Yorumlayici& y) {
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!ana) return 0;
  Display* d = Tk_Display(ana);
  XSetWindowAttributes oz{};
  oz.event_mask = PropertyChangeMask;
  Window w = XCreateWindow(d, RootWindow(d, Tk_ScreenNumber(ana)), -10, -10, 1, 1, 0, 0, InputOnly,
                           CopyFromParent, CWEventMask, &oz);
  const Atom ad = XInternAtom(d, "_MORVADELIN_ZAMAN", False);
  // Adding zero bytes changes nothing but still makes the server send a PropertyNotify stamped
  // with its current time. XIfEvent waits for that event on this window and leaves the others
  // queued.
  XChangeProperty(d, w, ad, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent e;
  XIfEvent(d, &e, &ozellik_olayi, reinterpret_cast<XPointer>(&w));
  XDestroyWindow(d, w);
  XFlush(d);
  return e.xproperty.time;
}

bool x_odagi_bizde(Yorumlayici& y) {
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!ana) return false;
  Window w = 0;
  int geri = 0;
  XGetInputFocus(Tk_Display(ana), &w, &geri);
  return x_odagi_bizde(y, static_cast<unsigned long>(w));
}

bool x_odagi_bizde(Yorumlayici& y, unsigned long odak) {
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!ana) return false;
  Display* d = Tk_Display(ana);
  Window w = static_cast<Window>(odak);
  // Odak bir çocuk penceredeyse (Tk'nin iç penceresi, yöneticinin çerçevesi) köke dek çıkılır.
  // Sorulan pencere arada kapanmış olabilir (az önce yok ettiğimiz pencere): yabanci_ust yutar.
  while (w != None && w != PointerRoot) {
    // One window known to Tk on the way up is enough. Reaching the root without finding one gives
    // false.
    if (Tk_IdToWindow(d, w)) return true;
    Window kok = 0, ust = 0;
    if (!yabanci_ust(d, w, kok, ust)) return false;
    if (ust == kok) return false;
    w = ust;
  }
  return false;
}

bool x_odagi_pencerede(Yorumlayici& y, const std::string& ust_yol) {
  const Window sarici = sarici_pencere(y, ust_yol);
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!sarici || !ana) return false;
  Window w = 0;
  int geri = 0;
  XGetInputFocus(Tk_Display(ana), &w, &geri);
  if (w == sarici) return true;
  // Sarıcının içindeki her pencere Tk'nindir: yabancı pencere sorulmaz (kapanmışsa hata verirdi).
  Tk_Window tw = (w == None || w == PointerRoot) ? nullptr : Tk_IdToWindow(Tk_Display(ana), w);
  if (!tw || !Tk_PathName(tw)) return false;
  Tk_Window ust = Tk_NameToWindow(y.ham(), ust_yol.c_str(), ana);
  if (!ust) {
    Tcl_ResetResult(y.ham());
    return false;
  }
  // The climb stops at the first other toplevel: with .a asked and the focus in the toplevel .a.b,
  // the answer is false although .a is its Tk parent.
  for (; tw; tw = Tk_Parent(tw)) {
    if (tw == ust) return true;
    if (Tk_IsTopLevel(tw)) return false;
  }
  return false;
}

// Gives a child that is not yet shown the full size of its parent, so that the size change is
// handled before the child is mapped.
void gizlice_kapla(Yorumlayici& y, const std::string& yol) {
  Tk_Window ana = Tk_MainWindow(y.ham());
  if (!ana) return;
  Tk_Window w = Tk_NameToWindow(y.ham(), yol.c_str(), ana);
  if (!w) {
    Tcl_ResetResult(y.ham());
    return;
  }
  Tk_Window ust = Tk_Parent(w);
  if (!ust || Tk_IsTopLevel(w) || Tk_IsMapped(w)) return;
  // Önce X pencereleri: sonraki boyut değişiklikleri Configure'u hemen verir, eşlenmemiş pencere
  // de onu çizmeden geçer. X penceresi olmadan boyut, pencere kurulurken (eşlenirken) bildirilirdi.
  std::vector<std::string> yigin{yol};
  while (!yigin.empty()) {
    const std::string p = std::move(yigin.back());
    yigin.pop_back();
    Tk_Window c = Tk_NameToWindow(y.ham(), p.c_str(), ana);
    // A nested toplevel is skipped along with everything below it, since it is not drawn inside w.
    if (!c || (c != w && Tk_IsTopLevel(c))) continue;
    Tk_MakeWindowExist(c);
    for (const auto& o : y.cagir({"winfo", "children", p}).ogeler()) yigin.push_back(o.metin());
  }
  const int gen = Tk_Width(ust), yuk = Tk_Height(ust);
  // Tk windows start at 1 x 1, so larger values show that the parent has been given a real size.
  if (gen > 1 && yuk > 1) Tk_MoveResizeWindow(w, 0, 0, gen, yuk);
}

}  // namespace morvadelin::tk
