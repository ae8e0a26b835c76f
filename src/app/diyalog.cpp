/*
 * Implements the dialog as a separate Tk toplevel, sending each operation to Tcl under the
 * window's own path. Both the window manager's close request and Escape lead to esc(), which runs
 * the registered close function or, without one, destroys the window.
 */
#include "app/diyalog.h"

#include "tk/tcl.h"

namespace morvadelin::app {

std::shared_ptr<AyriPencere> AyriPencere::olustur(tk::Yorumlayici& y, const tk::Widget& ust) {
  auto w = tk::Widget::olustur(y, "toplevel", ust);
  std::shared_ptr<AyriPencere> p(new AyriPencere(w));
  // The callbacks hold only weak pointers, so the handlers tied to the window do not keep this
  // object alive.
  std::weak_ptr<AyriPencere> zayif = p;
  y.cagir({"wm", "protocol", w.yol(), "WM_DELETE_WINDOW", y.komut_kaydet(tk::Geri([zayif] {
                                                            if (auto p = zayif.lock()) p->esc();
                                                          }),
                                                                          w.yol())});
  w.bagla("<Escape>", tk::Geri([zayif] {
            if (auto p = zayif.lock()) p->esc();
          }));
  return p;
}

void AyriPencere::baslik(const std::string& metin) { w_.y().cagir({"wm", "title", w_.yol(), metin}); }
void AyriPencere::arka_plan(const std::string& renk) { w_.ayarla("-background", renk); }
void AyriPencere::boyutlanmaz() { w_.y().cagir({"wm", "resizable", w_.yol(), 0, 0}); }
// Replaces any earlier function. An empty one brings back the default of closing through kapat(),
// while a function that does nothing blocks closing.
void AyriPencere::kapatma_istegi(std::function<void()> fn) { kapatma_ = std::move(fn); }
void AyriPencere::geometri(const std::string& metin) { w_.y().cagir({"wm", "geometry", w_.yol(), metin}); }

void AyriPencere::yakala() {
  try {
    w_.y().cagir({"grab", "set", w_.yol()});
  } catch (const tk::TclHatasi&) {
  }
}

void AyriPencere::odakla() {
  try {
    w_.y().cagir({"focus", "-force", w_.yol()});
  } catch (const tk::TclHatasi&) {
  }
}

void AyriPencere::tus_bagla(const std::string& dizi, std::function<void()> fn) { w_.bagla(dizi, tk::Geri(std::move(fn))); }

void AyriPencere::esc() {
  if (kapatma_) {
    auto fn = kapatma_;  // işlev pencereyi kapatıp bu nesneyi bırakabilir
    fn();
  } else {
    kapat();
  }
}

void AyriPencere::kapat() {
  // Makes repeated calls harmless: once the window is gone, nothing is sent to Tk.
  if (w_.var_mi()) w_.yok_et();
}

bool AyriPencere::acik() const { return w_.var_mi(); }

}  // namespace morvadelin::app
