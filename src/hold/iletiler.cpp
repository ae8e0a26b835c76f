#include "hold/iletiler.h"

#include "tk/yorumlayici.h"

namespace morvadelin::hold {

std::string TkIletileri::goster(const IletiKutusu& kutu) {
  return y_.cagir({"tk_messageBox", "-parent", kutu.ust, "-title", kutu.baslik, "-message", kutu.metin, "-icon",
                   kutu.simge, "-type", kutu.tur})
      .metin();
}

}  // namespace morvadelin::hold
