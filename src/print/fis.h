#pragma once
// 80 mm grafik fiş: bir baskı alan kaydından 576 piksel genişliğinde gri görüntü. Yükseklik
// içerik kadardır, en az 406 piksel: uzun ilaç listesi fişi uzatır, hiçbir satır, alt bilgi ya da
// kapanış satırı kesilmez.
#include "print/alanlar.h"
#include "print/gorsel.h"

namespace morvadelin::print {

inline constexpr int FIS_ILAC_PUNTO[] = {20, 18, 16};

GriGorsel fis_ciz_80mm(const FisVerisi& a);

}  // namespace morvadelin::print
