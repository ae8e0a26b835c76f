#pragma once
// Ana pencerede üst üste duran sayfalardan yalnızca öndeki klavyeye açıktır: arkadaki sayfanın
// öğeleri Tab sırasında yoktur (odak halkası boşlukta dolaşmasın, Boşluk görünmeyen bir kaydın
// düğmesine basmasın).
#include <string>

#include "tk/yorumlayici.h"

namespace morvadelin::ui {

// Sayfanın kökü (çerçevesi) klavyeye açık ya da kapalı; kapalı kökün hiçbir öğesine Tab ile
// varılmaz. Hiç fırlatmaz.
void sayfa_klavyesi(tk::Yorumlayici& y, const std::string& kok, bool acik);
// Öğe kapalı bir sayfanın içinde mi.
bool kapali_sayfada(tk::Yorumlayici& y, const std::string& yol);

}  // namespace morvadelin::ui
