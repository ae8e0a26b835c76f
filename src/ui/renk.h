#pragma once
// Renk karışımı ve zamanlı renk geçişi: çizilen düğmelerin, anahtarların ve alanların yumuşak
// renk değişimleri bunlara dayanır. Renk her zaman "#RRGGBB" biçimindedir.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tk/widget.h"

namespace morvadelin::ui {

// "#RRGGBB" dışındaki bir renk (ad, üç haneli kısa biçim, boş metin) için atılır.
class RenkHatasi : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// a'dan b'ye t oranında karışım; t kırpılmaz (çağıranlar 0..1 verir). Baştaki "#" eksik ya da
// fazla olabilir, harf büyüklüğü fark etmez; çıktı hep büyük harflidir. Kanal değeri Python'un
// round'u ile (yarım çifte) yuvarlanır: #000000 ile #FDFDFD'nin ortası #7E7E7E.
std::string renk_karisim(std::string_view a, std::string_view b, double t);

// Pencerenin bir renk seçeneğini bas'tan son'a adim adımda (ease-out) götürür. İlk adım çağrının
// içinde uygulanır; ötekiler her biri max(10, sure // adim) ms süren tek atımlık zamanlayıcılarla.
// Geçiş hiçbir yerde tutulmaz, durdurulamaz; pencere yok olursa ya da bir adım hata verirse sessizce
// biter ve bitince çağrılmaz. bitince son renk uygulandıktan sonra bir kez çalışır; onun hatası
// yakalanmaz (zamanlayıcının hata raporuna gider).
void renk_gecis(const tk::Widget& w, std::string bas, std::string son, int sure = 240, std::string ozellik = "bg",
                int adim = 8, std::function<void()> bitince = {});

}  // namespace morvadelin::ui
