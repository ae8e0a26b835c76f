#include "print/ileti.h"

#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ileti_kutusu.h"

namespace morvadelin::print {

void TkIletiKutulari::goster(const std::string& ust, Simge simge, std::string_view baslik, std::string_view metin) {
  const char* s = simge == Simge::Hata ? "error" : simge == Simge::Uyari ? "warning" : "info";
  ui::ileti_kutusu_ac(y_, {std::string(baslik), std::string(metin), s, "ok", ust.empty() ? std::string(".") : ust});
}

}  // namespace morvadelin::print
