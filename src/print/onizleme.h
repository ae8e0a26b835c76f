#pragma once
// Yerleşim listesinin baskı önizlemesi: A4 sayfaları birer birer ya da 80 mm fiş görüntüsü; basma
// düğmesi gösterilen biçimi basar (A4 seçilen yazıcıda tek belge, 80 mm seçilen yazıcıya raster
// ESC/POS). Liste açılışta bir kez okunur; her biçim pencere başına en çok bir kez çizilir.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/yazdirma.h"
#include "print/yerlesim.h"
#include "tk/widget.h"

namespace morvadelin::print {

using SatirKaynagi = std::function<std::vector<YerlesimSatiri>()>;

// Pencereyi açar ve döner (beklemez). Liste boşsa bilgi kutusu, pencere yok. Satırlar kaynaktan
// (verilmezse veritabanından) okunur.
std::optional<tk::Widget> aski_liste_onizleme(const tk::Widget& ust, Yazdirma& yazdirma, const std::string& baslik = {},
                                              SatirKaynagi kaynak = {});

}  // namespace morvadelin::print
