#pragma once
// Bir giriş alanının hemen altında açılan çerçevesiz kutu ve içine kurulan iki seçici: takvim ve
// saat listesi. Seçici bir değer tutmaz: açılırken alanın değişkenini okur, seçilince yazar ve
// kapanır; seçimsiz kapanış değişkene dokunmaz. Kutu açıkken uygulamanın tutması ve klavye odağı
// ondadır; kapanınca tutma, onu daha önce tutan pencereye (düzenleyiciye) döner.
#include <chrono>
#include <functional>
#include <memory>

#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/pencere.h"

namespace morvadelin::tasks {

struct AcilirKutu {
  std::shared_ptr<ui::IkincilPencere> pop;
  std::function<void()> kapat;  // tutmayı bırakır, kutuyu yok eder; ikinci çağrı etkisiz
};

// Boş kutu: alanın çocuğu (alanın penceresiyle birlikte gider), çerçevesiz ve en üstte, zemini
// T::KENAR. Escape ve kutunun dışına basış kapatır. Henüz yerleşmemiş ve tutmamıştır.
AcilirKutu acilir_kutu(const tk::Widget& yaninda);
// Dolan kutuyu alanın altına (yer yoksa üstüne) yalnızca konumla yerleştirir; kutu görünür olunca
// tutmayı alır ve odağı zorla kendine çeker.
void kutu_yerlestir(const AcilirKutu& kutu, const tk::Widget& yaninda);

// Takvim: degisken "gg/aa/yyyy" okunamazsa bugünün ayıyla açılır; seçilen gün "%02d/%02d/%d" yazılır.
void takvim_ac(const tk::Widget& yaninda, const tk::Degisken& degisken, std::chrono::year_month_day bugun);
// Saat listesi: bas:00'dan son:00'a adim dakikada bir; seçilen satırın metni yazılır.
void saat_ac(const tk::Widget& yaninda, const tk::Degisken& degisken, int bas = 8, int son = 20, int adim = 30);

}  // namespace morvadelin::tasks
