#pragma once
// ui/pencere.cpp ile ui/pencere_yeri.cpp'nin ortak iç parçaları: pencerenin türü ve tutması
// pencere.cpp'de, yeri ve boyu (kurucunun geometry'si, eşlenince ve kurulunca çalışma alanına
// yerleşim) pencere_yeri.cpp'de. Başka yerden kullanılmaz; dışarıya açık olan ui/pencere.h'dedir.
#include <optional>
#include <string>
#include <utility>

#include "tk/yorumlayici.h"

namespace morvadelin::ui::pencere_ic {

// Pencere var mı (kök gittiyse de yok); hiç fırlatmaz.
bool pencere_var(tk::Yorumlayici& y, const std::string& yol);
// Yolun üst penceresi; pencere yoksa boş.
std::string ust_pencere(tk::Yorumlayici& y, const std::string& yol);

// Eşlenmiş istenen pencerenin çerçevesi çalışma alanına taşıyorsa içeri kayar, sığmayan boy kısalır.
void esleninde_alana(tk::Yorumlayici& y, const std::string& yol);
// Kurucu bitince bir kez: kurucunun konumu, yoksa sahibinin ortası; yönetici çerçevesiyle alanın içinde.
// boy: kurucunun verdiği boy (yoksa içeriğin istediği); konum: kurucunun verdiği sol üst köşe.
void kurulunca_yerlestir(tk::Yorumlayici& y, const std::string& yol, const std::string& ust,
                         std::optional<std::pair<long long, long long>> boy,
                         std::optional<std::pair<long long, long long>> konum);

}  // namespace morvadelin::ui::pencere_ic
