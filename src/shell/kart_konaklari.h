#pragma once
// Pencere içi kartların ve açılış ekranlarının konakları AnaPencere'nin üyeleridir (ana_pencere.h):
// ic_pencere, acilis_penceresi, ana_pencere_onde. Buradaki tek kural ekransızdır.
#include <optional>
#include <string_view>

namespace morvadelin::shell {

// Küçük bir iletişim kart olur mu: ana ekran var, ana pencere görünüyor (gizli ya da simge durumunda
// değil; büyütülmüş görünür sayılır) ve kullanıcı ana pencerede (kart açık ya da pencere önde).
bool kart_uygun(bool ana_ekran_var, std::string_view pencere_durumu, bool ana_pencere_onde);

}  // namespace morvadelin::shell
