#include "ui/kilit_beklemesi.h"

#include <tk.h>

#include <algorithm>

#include "ui/tema.h"

namespace morvadelin::ui {

using tk::Obj;

namespace {

Tk_RestrictAction yalniz_boyama(ClientData, XEvent* ev) {
  switch (ev->type) {
    case Expose:
    case GraphicsExpose:
    case NoExpose:
    case VisibilityNotify:
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
    case ReparentNotify:
    case PropertyNotify:
      return TK_PROCESS_EVENT;
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      return TK_DISCARD_EVENT;
    default:
      return TK_DEFER_EVENT;
  }
}

int tam(tk::Yorumlayici& y, std::initializer_list<Obj> k) { return static_cast<int>(y.cagir(k).tamsayi()); }

}  // namespace

void KilitBeklemeGostergesi::basladi() {
  std::string hedef = y_.cagir({"focus"}).metin();
  if (hedef.empty()) hedef = y_.cagir({"grab", "current"}).metin();
  if (hedef.empty() || !tam(y_, {"winfo", "exists", hedef})) hedef = ".";
  ust_ = y_.cagir({"winfo", "toplevel", hedef}).metin();
  y_.cagir({"tk", "busy", "hold", ust_, "-cursor", "watch"});
  satir_ = (ust_ == "." ? std::string() : ust_) + ".kilit_bekleme";
  if (tam(y_, {"winfo", "exists", satir_})) y_.cagir({"destroy", satir_});
  // Meşgul penceresinden sonra kurulur: onun üstünde durur, imleci de kum saati.
  y_.cagir({"label", satir_, "-text", KILIT_BEKLEME_SATIRI, "-bg", Obj(R("#FFF4CE", "#4A3B12")), "-fg",
            Obj(R("#5A4300", "#F5DFA0")), "-font", T::f(10, true).tcl(y_), "-padx", 14, "-pady", 8, "-relief",
            "solid", "-bd", 1, "-cursor", "watch"});
  // Odaktaki öğenin altında, sığmazsa üstünde; pencerenin içinde kalır.
  const int uw = tam(y_, {"winfo", "width", ust_}), uh = tam(y_, {"winfo", "height", ust_});
  const int sw = tam(y_, {"winfo", "reqwidth", satir_}), sh = tam(y_, {"winfo", "reqheight", satir_});
  int x = (uw - sw) / 2, yy = uh - sh - 12;
  if (hedef != ust_) {
    const int ox = tam(y_, {"winfo", "rootx", hedef}) - tam(y_, {"winfo", "rootx", ust_});
    const int oy = tam(y_, {"winfo", "rooty", hedef}) - tam(y_, {"winfo", "rooty", ust_});
    const int ow = tam(y_, {"winfo", "width", hedef}), oh = tam(y_, {"winfo", "height", hedef});
    x = ox + (ow - sw) / 2;
    yy = oy + oh + 6;
    if (yy + sh > uh) yy = oy - sh - 6;
  }
  x = std::clamp(x, 0, std::max(0, uw - sw));
  yy = std::clamp(yy, 0, std::max(0, uh - sh));
  y_.cagir({"place", satir_, "-in", ust_, "-x", x, "-y", yy});
  y_.cagir({"raise", satir_});
  y_.bosta_isleri();
}

void KilitBeklemeGostergesi::bekleniyor() {
  Tk_Window ana = Tk_MainWindow(y_.ham());
  if (!ana) return;
  // Sunucudan gelmiş ama henüz okunmamış olaylar da (açılan pencerenin Expose'u) kuyruğa girsin.
  XEventsQueued(Tk_Display(ana), QueuedAfterReading);
  ClientData eski_veri = nullptr;
  Tk_RestrictProc* eski = Tk_RestrictEvents(&yalniz_boyama, nullptr, &eski_veri);
  for (int i = 0; i < 200 && Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_IDLE_EVENTS | TCL_DONT_WAIT); ++i) {
  }
  Tk_RestrictEvents(eski, eski_veri, &eski_veri);
}

void KilitBeklemeGostergesi::bitti() {
  const std::string ust = std::exchange(ust_, {}), satir = std::exchange(satir_, {});
  if (!satir.empty() && tam(y_, {"winfo", "exists", satir})) y_.cagir({"destroy", satir});
  if (!ust.empty() && tam(y_, {"winfo", "exists", ust}) && tam(y_, {"tk", "busy", "status", ust})) y_.cagir({"tk", "busy", "forget", ust});
}

}  // namespace morvadelin::ui
