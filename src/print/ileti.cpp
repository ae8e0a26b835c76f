#include "print/ileti.h"

#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/pencere.h"

namespace morvadelin::print {

void TkIletiKutulari::goster(const std::string& ust, Simge simge, std::string_view baslik, std::string_view metin) {
  const char* s = simge == Simge::Hata ? "error" : simge == Simge::Uyari ? "warning" : "info";
  const std::string pencere = ui::kip_ustu(y_, ust.empty() ? std::string(".") : ust);
  y_.cagir({"tk_messageBox", "-parent", pencere, "-title", tk::Obj(baslik), "-message", tk::Obj(metin), "-icon", s,
            "-type", "ok"});
}

}  // namespace morvadelin::print
