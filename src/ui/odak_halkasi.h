#pragma once
// Klavye odağının görünen halkası: düğmeler, işaret ve seçim kutuları çerçevesiz (vurgu kalınlığı 0)
// çizildiği için Tab ile gelinen odak görünmezdi; boşluk tuşu görünmeyen bir "İptal"e basabiliyordu.
// Odaktaki böyle bir öğenin kenarına iki piksellik mavi halka çizilir; öğenin boyu değişmez (halka
// üst penceresinin çocuğudur, öğeye "place -in" ile oturur). Odak gidince halka da gider.
#include <string>

#include "tk/yorumlayici.h"

namespace morvadelin::ui {

// Yorumlayıcı başına bir kez kurulur; renk her odakta temadan okunur.
void odak_halkasi_kur(tk::Yorumlayici& y);
// Halkanın şu an çevrelediği öğe; yoksa boş (testler).
std::string odak_halkasi_ogesi(tk::Yorumlayici& y);

}  // namespace morvadelin::ui
