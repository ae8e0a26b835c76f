#pragma once
// Pencere takımının pencerelerini (pencere içi kart, ikincil pencere) Diyalog olarak sunar ve
// kancası bağlanmamış oturuma iki varsayılan pencere sağlayıcısı verir: küçük diyaloglar için kart
// ya da ayrı pencere, açılış ekranları için kart.
#include <memory>

#include "ui/diyalog.h"
#include "tk/yorumlayici.h"
#include "ui/pencere.h"
#include "ui/uygulama.h"

namespace morvadelin::ui {

std::shared_ptr<Diyalog> pencere_diyalogu(std::shared_ptr<ui::Pencere> pencere);

// Kullanıcı ana pencerede mi: kart açıksa evet (karttan açılan da kart olsun); değilse Tk'nin odağı
// ana pencerenin içinde mi (başka bir uygulama ya da ayrı penceremiz öndeyse odak orada değildir).
bool ana_pencere_onde(ui::Uygulama& uyg);

// Sayfalardan açılan küçük diyaloglar: ana ekran kurulu, ana pencere görünür ve önde ise kart;
// değilse kökün altında ayrı pencere. Uygulama nesnesi yoksa (ana pencere hiç kurulmadı) ayrı pencere.
std::shared_ptr<Diyalog> ic_pencere_diyalogu(tk::Yorumlayici& y);

// Açılış ekranları: ana ekran kurulmadan önce her zaman ana pencerede kart (ilk giriş kartı
// kapatılamaz olmalı, görülmeyen bir yerde açılmamalı); sonra ic_pencere_diyalogu.
std::shared_ptr<Diyalog> acilis_diyalogu(tk::Yorumlayici& y);

}  // namespace morvadelin::ui
