#pragma once
// İskelet (sol menü sütunu ve sayfa gövdesi), tema geçişi ve yeniden kurma AnaPencere'nin üyeleridir
// (ana_pencere.h): ae_iskelet_kur, ae_yeniden_kur, tema_degistir. Buradaki tek kural ekransızdır.
#include <string>
#include <string_view>

namespace morvadelin::shell {

// Geçişin hedefi: "koyu"dan "acik"a, başka her şeyden "koyu"ya.
std::string karsi_tema(std::string_view simdiki);

}  // namespace morvadelin::shell
