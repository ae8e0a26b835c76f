#pragma once
// Ölçülen bir çizimin sonu: bekleyen boşta işler; sonra sunucuyla eşlenip onun o ana dek gönderdiği
// pencere olayları (yeni ya da öne alınan pencerelerin Expose'ları: Tk çoğu pencereyi ancak onlarla
// çizer) ve ardından gelen boşta işler işlenir; son eşleme sunucunun çizimi bitirdiğini bildirir.
// "update idletasks" tek başına sunucunun olaylarını beklemez: pencere daha çizilmeden durur.
#include <tcl.h>
#include <tk.h>

namespace morvadelin::bench {

inline void cizim_bitene_dek(Tcl_Interp* ip) {
  Tcl_Eval(ip, "update idletasks");
  Display* ekran = Tk_Display(Tk_MainWindow(ip));
  XSync(ekran, False);
  while (Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_IDLE_EVENTS | TCL_DONT_WAIT)) {
  }
  XSync(ekran, False);
}

}  // namespace morvadelin::bench
