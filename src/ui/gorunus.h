#pragma once
// Görünüş işleri (renk geçişi, -topmost nabzı, kaydırma bölgesi, yazı ve renk güncellemesi, odak)
// pencere o arada kapandıysa ya da pencere yöneticisi istemezse Tk hatası verir. Bunlar veri
// değildir ve kullanıcıya söylenecek bir şey yoktur: hata burada, adıyla geçilir ve tek sessiz
// yolun sayacına sayılır (tk/sessiz.h). Renk hesabının hatası da (RenkHatasi) görünüştür.
#include <exception>
#include <utility>

#include "tk/sessiz.h"

namespace morvadelin::ui {

template <class Is>
void gorunus_isi(Is&& is) noexcept {
  try {
    std::forward<Is>(is)();
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
  }
}

}  // namespace morvadelin::ui
