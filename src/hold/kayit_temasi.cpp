// Ayrıntı şeridinin modeli temanın o anki renkleriyle; kuralın kendisi (kayit.cpp) Tk'siz kalır.
#include "hold/kayit.h"
#include "ui/tema.h"

namespace morvadelin::hold {

DetayModeli detay_kur(const DetayVerisi& v, const core::Zaman& simdi) {
  using ui::T;
  return detay_kur(v, simdi,
                   {.yazi = T::YAZI,
                    .yazi2 = T::YAZI2,
                    .mavi = T::MAVI,
                    .uyari = T::UYARI,
                    .tehlike = T::TEHLIKE,
                    .soluk = ui::T::YAZI2});
}

}  // namespace morvadelin::hold
