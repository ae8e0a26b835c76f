#pragma once
// Küçük yuvarlak düğme: ortasında bir simge ya da kısa metin olan dolu daire. İmleç üstündeyken
// daire üstünde rengini, simge nane rengini alır; sol düğme bırakılınca komut düğmenin kendisiyle
// çağrılır (yanına bir panel yerleştirebilsin diye). Daire yumuşak kenarlı görüntüdür; Tk'nin
// ovali bu boyda basamaklı görünür. Görüntü yapılamazsa düz oval.
#include <functional>
#include <optional>
#include <string>

#include "tk/widget.h"
#include "ui/cizim_kopru.h"
#include "ui/tema.h"

namespace morvadelin::ui {

tk::Widget yuvarlak_dugme(const tk::Widget& parent, const std::string& bg, const std::string& metin,
                          std::function<void(const tk::Widget&)> komut,
                          const std::optional<IpucuMetni>& ipucu = std::nullopt,
                          const std::optional<YaziTanimi>& font = std::nullopt);

}  // namespace morvadelin::ui
