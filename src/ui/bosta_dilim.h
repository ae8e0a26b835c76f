#pragma once
// Boşta bölünen iş için tek yol. İş adım adım ilerler; bir dilim süresi dolana dek (en az bir adım)
// çalışır, sonraki dilim olay döngüsü bir tur döndükten sonra yine boşta gelir: bekleyen çizim,
// tuşlar ve tıklamalar dilimler arasında işlenir. Zamanlayıcı sahibin penceresine bağlıdır: pencere
// gidince iş de durur, ayrıca canlılık bayrağı gerekmez.
//
// Ayrık kalan: ana sayfanın akışı her dilimde görünen alanı yeniden okur (arada kaydırılan ya da
// tazelenen akışta sıradaki satır değişir), aynı süreyi kullanır.
#include <chrono>
#include <functional>

#include "core/esikler.h"
#include "tk/widget.h"

namespace morvadelin::ui {

// adim bir parça iş yapar; iş kaldıysa true döner. İlk dilim gecikme_ms sonra, boşta; sonrakiler
// ara_ms sonra, boşta. sure sıfırsa her dilim tek adımdır (adımı kendi ölçüsüyle bölünen iş).
void bosta_dilimle(const tk::Widget& sahip, std::function<bool()> adim, int gecikme_ms = 0,
                   std::chrono::microseconds sure = core::esik::BOSTA_DILIM_SURESI, int ara_ms = 0);

}  // namespace morvadelin::ui
