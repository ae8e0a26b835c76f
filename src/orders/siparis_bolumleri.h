#pragma once
// Sipariş penceresinin bölümleri: hasta ve ürün bölümü kendi dosyalarında kurulur ve kendi
// işleyicilerini taşır; pencere (siparis_penceresi.cpp) gövdeyi, ödemeyi ve kaydı tutar.
// Yalnızca orders içinden.
#include <memory>

#include "orders/siparis_penceresi.h"
#include "tk/widget.h"

namespace morvadelin::orders {

// Hasta bölümü ("①  HASTA"): arama kutusu, sonuç listesi, seçili hasta.
void hasta_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d);
// Ürün bölümü ("②  ÜRÜN"): barkod ve adet kutuları, öneri listesi, sepet.
void urun_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d);

// Zayıf tutulan pencerenin işleyicisi: pencere gittiyse hiçbir şey yapmaz.
template <class F>
auto cagir(const std::shared_ptr<SiparisPenceresi>& d, F f) {
  std::weak_ptr<SiparisPenceresi> z = d;
  return [z, f] {
    if (auto s = z.lock(); s && s->acik()) f(*s);
  };
}
template <class F>
tk::OlayGeri olay(const std::shared_ptr<SiparisPenceresi>& d, F f) {
  std::weak_ptr<SiparisPenceresi> z = d;
  return [z, f](const tk::Olay& e) -> tk::Sonuc {
    if (auto s = z.lock(); s && s->acik()) return f(*s, e);
    return tk::Sonuc::Devam;
  };
}

}  // namespace morvadelin::orders
