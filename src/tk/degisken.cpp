/*
 * Wraps a Tcl global variable and its write traces in a shared Ic, so copies of a Degisken see the
 * same value and the last holder unsets it. A write through ata or from a Tk widget fires
 * iz_trampolini, which runs the stored callback through koru. Cleanup checks yasiyor before
 * touching Tcl, since the interpreter may go first.
 */
#include "tk/degisken.h"

#include <atomic>
#include <map>

#include "tk/widget.h"

namespace morvadelin::tk {

namespace {
std::atomic<unsigned long> degisken_sayaci{0};

struct IzVerisi {
  Yorumlayici* y;
  Geri fn;
};

char* iz_trampolini(ClientData cd, Tcl_Interp*, const char*, const char*, int bayraklar) {
  if (bayraklar & (TCL_INTERP_DESTROYED | TCL_TRACE_DESTROYED)) return nullptr;
  auto* v = static_cast<IzVerisi*>(cd);
  v->y->koru(v->fn);
  return nullptr;
}
}  // namespace

struct Degisken::Ic {
  Yorumlayici* y;
  std::string ad;
  std::shared_ptr<const std::atomic<bool>> yasiyor;
  std::map<int, IzVerisi*> izler;
  int sonraki = 0;

  void iz_kaldir(int kimlik) {
    auto it = izler.find(kimlik);
    if (it == izler.end()) return;
    // The trace record is deleted even when the interpreter is gone; only the Tcl call is skipped.
    if (*yasiyor)
      Tcl_UntraceVar2(y->ham(), ad.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_WRITES, &iz_trampolini, it->second);
    delete it->second;
    izler.erase(it);
  }
  void hepsini_kaldir() {
    while (!izler.empty()) iz_kaldir(izler.begin()->first);
  }
  ~Ic() {
    hepsini_kaldir();
    if (*yasiyor) Tcl_UnsetVar2(y->ham(), ad.c_str(), nullptr, TCL_GLOBAL_ONLY);
  }
};

Degisken::Degisken(Yorumlayici& y, Obj ilk) {
  ic_ = std::make_shared<Ic>();
  ic_->y = &y;
  ic_->ad = "::mv::d" + std::to_string(++degisken_sayaci);
  ic_->yasiyor = y.yasiyor();
  ata(ilk);
}

const std::string& Degisken::ad() const { return ic_->ad; }

Obj Degisken::al() const {
  Tcl_Obj* o = Tcl_GetVar2Ex(ic_->y->ham(), ic_->ad.c_str(), nullptr, TCL_GLOBAL_ONLY);
  return o ? Obj(o) : Obj();
}

void Degisken::ata(Obj deger) const {
  if (!Tcl_SetVar2Ex(ic_->y->ham(), ic_->ad.c_str(), nullptr, deger.get(), TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG))
    ic_->y->hata_firlat();
}

int Degisken::izle(Geri fn) const {
  auto* v = new IzVerisi{ic_->y, std::move(fn)};
  const int kimlik = ++ic_->sonraki;
  if (Tcl_TraceVar2(ic_->y->ham(), ic_->ad.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_WRITES, &iz_trampolini, v) !=
      TCL_OK) {
    // Not in izler yet, so iz_kaldir would never free it.
    delete v;
    ic_->y->hata_firlat();
  }
  ic_->izler[kimlik] = v;
  return kimlik;
}

void Degisken::izleme_sil(int kimlik) const { ic_->iz_kaldir(kimlik); }
size_t Degisken::iz_sayisi() const { return ic_ ? ic_->izler.size() : 0; }

// The window holds the variable strongly through tut, while the cleanup handler holds it weakly,
// so the handler itself does not extend its life.
void Degisken::pencereye_bagla(const Widget& w) const {
  std::weak_ptr<Ic> zayif = ic_;
  w.temizlikte([zayif] {
    if (auto ic = zayif.lock()) ic->hepsini_kaldir();
  });
  w.y().tut(w.yol(), "degisken" + ic_->ad, ic_);
}

}  // namespace morvadelin::tk
