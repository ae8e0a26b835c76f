#pragma once
// Menüden açılan sayfaların kabuğa gösterdiği yüz. Kabuk (sayfa yöneticisi) yalnızca bu arayüzleri
// görür; bölümler kabuğu görmez.
#include "tk/widget.h"

namespace morvadelin::ui {

// Ana sayfa: iskeletin kurduğu ana çerçeveye kendini çizer. Bağlanana dek çerçevede orada ne
// duracağını söyleyen bir yazı durur.
class AnaSayfa {
 public:
  virtual ~AnaSayfa() = default;
  // Sabit parçalarını bir kez kurar; zorla false ise veriyi yalnızca veri damgası değiştiyse yeniden
  // yazar. Çerçeve her iskelet kuruluşunda yenidir.
  virtual void ciz(const tk::Widget& cerceve, bool zorla) = 0;
  // Ana sayfa öndeyken imleci tarama kutusuna koyar (odaktaki metin kutusunu bozmadan).
  virtual void arama_odakla() = 0;
};

}  // namespace morvadelin::ui
