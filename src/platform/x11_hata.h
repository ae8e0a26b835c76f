#pragma once
// Xlib'in hata işleyicisi süreç genelidir ve varsayılanı bir BadWindow'da süreci bitirir; okunan
// yabancı pencere her an kapanabilir. Kendi Xlib bağlantılarımız bu kayda girer: onların hataları
// kaydedilip döner, başka bağlantıların (Tk'nin) hataları önceki işleyiciye gider. İşleyici bir kez
// kurulur, hiç sökülmez: iş parçacıkları arasında kurup geri almak birbirinin işleyicisini silerdi.
// Sunucunun kendisi giderse (bağlantı kopar) süreç Tk'de olduğu gibi biter: Xlib kopmuş bir
// bağlantıyı güvenle kapatamaz.
#include <X11/Xlib.h>

namespace morvadelin::platform::x11 {

// Bağlantıyı kayda alır; kapat bağlantıyı kapatıp kayıttan çıkarır (kapanırken gelen hata da
// kayda düşer).
void hata_kaydina_al(Display* d);
void kapat(Display* d);

// O bağlantıda son okumadan bu yana hata oldu mu (bekleyenler için önce XSync); okuyunca sıfırlanır.
bool hata_oldu(Display* d);

}  // namespace morvadelin::platform::x11
