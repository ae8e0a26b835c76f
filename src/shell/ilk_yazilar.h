#pragma once
// Ana ekranın ilk kuruluşunun ve ilk çiziminin açtığı yazı tipleri. Tk bir yazı tipini ilk açışında
// fontconfig'de arar ve yüzünü yükler (her biri 1-2 ms); ana ekran bunu yirmi kez kadar yapıyordu.
// Giriş kartı görünürken (şifre yazılırken, denetlenirken) boşta birer birer açılır ve çalışma
// boyunca açık kalır: ana ekran onları hazır bulur. İlk ekrandan önce hiçbiri açılmaz.
#include <string>
#include <vector>

#include "tk/yorumlayici.h"

namespace morvadelin::shell {

// Tk'nin -font değerleri, programın verdiği biçimiyle (kurulu aileye çevrilmiş): önbellek bu metinle
// aranır. Klasik pencerelerin kendi öntanımlıları da (TkTextFont, TkMenuFont) listededir: -font verilen
// her giriş kutusu ve menü kurulurken önce onları açıyordu.
std::vector<std::string> ilk_ekran_yazilari(tk::Yorumlayici& y);

// Listedekileri boşta, her dilimde bir tane açar; kök pencere giderken bırakılır.
void yazilari_bosta_ac(tk::Yorumlayici& y, std::vector<std::string> liste);

}  // namespace morvadelin::shell
