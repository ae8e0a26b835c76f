#pragma once
// Küçük diyalogların ve açılış ekranlarının penceresinin seçimi, ana pencereyi kabuğu olmadan
// barındıran uygulamalar için (kabuk kendi kuralını ana pencereden okur): pencere içi kart ya da
// ayrı ikincil pencere.
#include <memory>

#include "tk/yorumlayici.h"
#include "ui/pencere.h"
#include "ui/uygulama.h"

namespace morvadelin::ui {

// Kullanıcı ana pencerede mi: kart açıksa evet (karttan açılan da kart olsun); değilse Tk'nin odağı
// ana pencerenin içinde mi (başka bir uygulama ya da ayrı penceremiz öndeyse odak orada değildir).
bool ana_pencere_onde(ui::Uygulama& uyg);

// Sayfalardan açılan küçük diyaloglar: ana ekran kurulu, ana pencere görünür ve önde ise kart;
// değilse kökün altında ayrı pencere. Uygulama yoksa (ana pencere hiç kurulmadı) ayrı pencere.
std::shared_ptr<Pencere> ic_pencere_sec(tk::Yorumlayici& y, Uygulama* uyg);

// Açılış ekranları: ana ekran kurulmadan önce her zaman ana pencerede kart (ilk giriş kartı
// kapatılamaz olmalı, görülmeyen bir yerde açılmamalı); sonra ic_pencere_sec.
std::shared_ptr<Pencere> acilis_penceresi_sec(tk::Yorumlayici& y, Uygulama* uyg);

}  // namespace morvadelin::ui
