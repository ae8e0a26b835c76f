#include "tk/tcl.h"

namespace morvadelin::tk {

Obj Obj::liste(std::initializer_list<Obj> ogeler) { return liste(std::vector<Obj>(ogeler)); }

Obj Obj::liste(const std::vector<Obj>& ogeler) {
  std::vector<Tcl_Obj*> ham;
  ham.reserve(ogeler.size());
  for (const auto& o : ogeler) ham.push_back(o.get());
  return Obj(Tcl_NewListObj(static_cast<int>(ham.size()), ham.data()));
}

Obj Obj::liste(const std::vector<std::string>& ogeler) {
  Tcl_Obj* l = Tcl_NewListObj(0, nullptr);
  for (const auto& s : ogeler)
    Tcl_ListObjAppendElement(nullptr, l, Tcl_NewStringObj(s.data(), static_cast<int>(s.size())));
  return Obj(l);
}

std::string Obj::metin() const {
  int n = 0;
  const char* s = Tcl_GetStringFromObj(p_, &n);
  return std::string(s, static_cast<size_t>(n));
}

long long Obj::tamsayi() const {
  Tcl_WideInt v = 0;
  if (Tcl_GetWideIntFromObj(nullptr, p_, &v) != TCL_OK) {
    // "12.0" gibi ondalık yazılmış tam sayılar Tk'den gelebilir.
    double d = 0;
    if (Tcl_GetDoubleFromObj(nullptr, p_, &d) == TCL_OK) return static_cast<long long>(d);
    throw TclHatasi("tamsayı bekleniyordu: " + metin(), {});
  }
  return static_cast<long long>(v);
}

double Obj::ondalik() const {
  double v = 0;
  if (Tcl_GetDoubleFromObj(nullptr, p_, &v) != TCL_OK) throw TclHatasi("sayı bekleniyordu: " + metin(), {});
  return v;
}

bool Obj::mantiksal() const {
  int v = 0;
  if (Tcl_GetBooleanFromObj(nullptr, p_, &v) != TCL_OK) throw TclHatasi("mantıksal değer bekleniyordu: " + metin(), {});
  return v != 0;
}

std::vector<Obj> Obj::ogeler() const {
  int n = 0;
  Tcl_Obj** v = nullptr;
  if (Tcl_ListObjGetElements(nullptr, p_, &n, &v) != TCL_OK) throw TclHatasi("liste bekleniyordu: " + metin(), {});
  return std::vector<Obj>(v, v + n);
}

std::vector<std::string> Obj::metinler() const {
  std::vector<std::string> s;
  for (const auto& o : ogeler()) s.push_back(o.metin());
  return s;
}

}  // namespace morvadelin::tk
