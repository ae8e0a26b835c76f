#pragma once
// Görünüş işleri (renk geçişi, -topmost nabzı, kaydırma bölgesi, yazı ve renk güncellemesi, odak)
// pencere o arada kapandıysa ya da pencere yöneticisi istemezse Tk hatası verir. Bunlar veri
// değildir ve kullanıcıya söylenecek bir şey yoktur: hata burada, adıyla yutulur. Boş catch yerine
// bu yazılır; başka bir yerde kalan boş catch göze batsın.
#include <exception>
#include <utility>

namespace morvadelin::ui {

template <class Is>
void gorunus_isi(Is&& is) noexcept {
  try {
    std::forward<Is>(is)();
  } catch (const std::exception&) {
    // Pencere gitmiş ya da görünüş uygulanamamış: bilerek geçilir.
  }
}

}  // namespace morvadelin::ui
