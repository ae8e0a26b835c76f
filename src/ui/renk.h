#pragma once
// Zamanlı renk geçişi (karışım renk_hesabi.h'de): çizilen düğmelerin, anahtarların ve alanların yumuşak
// renk değişimleri bunlara dayanır. Renk her zaman "#RRGGBB" biçimindedir.
#include <functional>
#include <string>

#include "tk/widget.h"
#include "ui/renk_hesabi.h"

namespace morvadelin::ui {

// Pencerenin bir renk seçeneğini bas'tan son'a adim adımda (ease-out) götürür. İlk adım çağrının
// içinde uygulanır; ötekiler her biri max(10, sure // adim) ms süren tek atımlık zamanlayıcılarla.
// Geçiş hiçbir yerde tutulmaz, durdurulamaz; pencere yok olursa ya da bir adım hata verirse sessizce
// biter ve bitince çağrılmaz. bitince son renk uygulandıktan sonra bir kez çalışır; onun hatası
// yakalanmaz (zamanlayıcının hata raporuna gider).
void renk_gecis(const tk::Widget& w, std::string bas, std::string son, int sure = 240, std::string ozellik = "bg",
                int adim = 8, std::function<void()> bitince = {});

}  // namespace morvadelin::ui
