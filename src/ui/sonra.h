#pragma once
// Bir işi sonra çalıştırmanın üç yolu; hangisinin ne zaman doğru olduğu ve ne zaman ayrıca canlılık
// bakışı (core/canli.h) gerektiği burada yazılıdır. Yeni bir "sonra" bunlardan biriyle kurulur.
//
//  - Pencerenin zamanlayıcısı (tk::Widget::after / after_idle): bir pencereye ait görünüş işi
//    (yanıp sönme, ipucu, kaydırma, sayaç). Pencere yok olunca kendiliğinden iptal olur, komutu ve
//    yakaladıkları bırakılır: yalnızca o pencereye ve onun sahibi olan nesneye dokunuyorsa canlılık
//    bakışı gerekmez. Pencereden uzun ya da kısa yaşayan başka bir nesneye dokunan iş onun
//    weak_ptr'ına bakar.
//  - Zamanlama (tk::Zamanlama::sonra / gonder): pencereye bağlı olmayan dönemli iş (denetim
//    vuruşu, hatırlatma) ve arka işin sonucunu ana iş parçacığına getirme (gonderici). Sınamalar
//    sahtesiyle sırayı ve gecikmeyi okur. Hiçbir şey kendiliğinden iptal olmaz: dokunulan her nesne
//    çalışmadan önce canlılık bakışıyla sorulur (core::Canli, weak_from_this).
//  - Boşta dilim (ui::bosta_dilimle, ui/bosta_dilim.h): uzun bir işi olay döngüsünü tıkamadan
//    parça parça yapmak (yazı tiplerini ısıtmak, satır bırakmak, sekme kurmak). Sahibin penceresine
//    bağlıdır; pencereyle durur. Adım pencereden başka bir nesneye dokunuyorsa onun canlılığına bakar.
//
// Süreler çağıran yerde sayı olarak yazılmaz: core/esikler.h'deki adıyla verilir.
#include "tk/widget.h"
#include "tk/zamanlama.h"
#include "ui/bosta_dilim.h"
