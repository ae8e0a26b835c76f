/*
 * Answers message boxes from queued replies or the real box, and forwards the settings calls to
 * core::ayar_*.
 */
#include "ui/hizmetler.h"

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "tk/yorumlayici.h"
#include "ui/ileti_kutusu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

std::string IletiKutulari::goster(const IletiKutusu& kutu) {
  // Replies are used up in order, one per call: with "yes" and "no" queued, the third call opens a
  // real box, which is not recorded in kutular_.
  if (!cevaplar_.empty()) {
    kutular_.push_back(kutu);
    std::string cevap = std::move(cevaplar_.front());
    cevaplar_.pop_front();
    return cevap;
  }
  return ileti_kutusu_ac(y_, kutu);
}

nlohmann::ordered_json DepoAyarlari::yukle() { return core::ayar_yukle(); }
nlohmann::ordered_json DepoAyarlari::yerel_yukle() { return core::ayar_yerel_yukle(); }
bool DepoAyarlari::yerel_guncelle(const std::function<void(nlohmann::ordered_json&)>& degistir) {
  return core::ayar_yerel_guncelle(degistir);
}
bool DepoAyarlari::kaydet(const nlohmann::ordered_json& anahtarlar) { return core::ayar_kaydet(anahtarlar); }

}  // namespace morvadelin::ui
