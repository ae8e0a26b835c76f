#include "ui/sayfa_klavyesi.h"

#include "tk/sessiz.h"

namespace morvadelin::ui {

namespace {

// Tk'nin Tab sırası her öğeyi ::tk::FocusOK'a sorar; kapalı sayfanın öğesi orada elenir. Tk'nin
// kendi yordamı bir kez sarılır.
void sarici_kur(tk::Yorumlayici& y) {
  y.betik(R"(
    namespace eval ::mv {}
    if {![info exists ::mv::kapali_sayfalar]} {set ::mv::kapali_sayfalar {}}
    if {[info commands ::mv::tk_FocusOK] eq ""} {
      if {[info commands ::tk::FocusOK] eq ""} {auto_load ::tk::FocusOK}
      rename ::tk::FocusOK ::mv::tk_FocusOK
      proc ::mv::kapali_sayfada {w} {
        foreach k $::mv::kapali_sayfalar {
          if {$w eq $k || [string first "$k." $w] == 0} {return 1}
        }
        return 0
      }
      proc ::tk::FocusOK {w} {
        if {[::mv::kapali_sayfada $w]} {return 0}
        return [::mv::tk_FocusOK $w]
      }
    }
  )");
}

}  // namespace

void sayfa_klavyesi(tk::Yorumlayici& y, const std::string& kok, bool acik) {
  tk::sessiz_gec([&] {
    sarici_kur(y);
    auto liste = y.cagir({"set", "::mv::kapali_sayfalar"}).metinler();
    std::erase(liste, kok);
    // Yok olmuş sayfalar listeden düşer.
    std::erase_if(liste, [&](const std::string& k) { return !y.cagir({"winfo", "exists", k}).mantiksal(); });
    if (!acik) liste.push_back(kok);
    y.cagir({"set", "::mv::kapali_sayfalar", tk::Obj::liste(liste)});
  });
}

bool kapali_sayfada(tk::Yorumlayici& y, const std::string& yol) {
  bool kapali = false;
  tk::sessiz_gec([&] {
    sarici_kur(y);
    kapali = y.cagir({"::mv::kapali_sayfada", yol}).mantiksal();
  });
  return kapali;
}

}  // namespace morvadelin::ui
