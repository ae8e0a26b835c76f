#pragma once
// Pencere takımının pencerelerini (pencere içi kart, ikincil pencere) Diyalog olarak sunar: kart
// sağlayıcıları giriş ve yönetici izni kartına bunu verir.
#include <memory>

#include "app/diyalog.h"
#include "ui/pencere.h"

namespace morvadelin::app {

std::shared_ptr<Diyalog> pencere_diyalogu(std::shared_ptr<ui::Pencere> pencere);

}  // namespace morvadelin::app
