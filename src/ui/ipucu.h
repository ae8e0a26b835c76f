#pragma once
// Üç pencere yardımcısı: üstüne gelinince açılan ipucu, iletişimi çalışma alanında ortalama ve bir
// pencereyi büyütülmüş açma.
#include <functional>
#include <string>

#include "tk/widget.h"
#include "ui/pencere.h"

namespace morvadelin::ui {

// Öğeye ipucu: imleç girince imlecin 12 px sağında, 18 px altında koyu bir kutu açılır; imleç
// gerçekten öğeden (ya da çocuklarından, ipucunun kendisinden) çıkınca kapanır; 250 ms'de bir
// denetlenir. metin her gösterimde yeniden sorulur; boş metin (ya da fırlatan işlev) ipucu açmaz.
// <Enter>/<Leave> ekleme kipinde bağlanır: öğenin kendi üstünde işleyicileri çalışmayı sürdürür.
void tooltip(const tk::Widget& widget, std::function<std::string()> metin);
void tooltip(const tk::Widget& widget, const std::string& metin);

// İletişime boyutunu verir ve ana pencerenin monitörünün çalışma alanında ortalar; alandan büyükse
// alana sığacak kadar küçültür. Alan okunamazsa bütün ekran.
void ekran_orta(Pencere& dlg, int w, int h);

// Ayrı pencereyi, açıldığı pencerenin (ust'ün üst penceresi) ortasına koyar; o pencerenin
// monitörünün çalışma alanına sığdırılır. Boyut verilmezse (0) pencere kendi istediği boyda kalır,
// yalnızca konumu verilir. Üst pencere görünmüyorsa çalışma alanında ortalar. Kartta etkisiz.
void ustunde_ortala(Pencere& dlg, const tk::Widget& ust, int w = 0, int h = 0);

// Pencere kurulumu bittikten sonra (sıfır gecikmeli zamanlayıcıda) büyütülür; büyütme reddedilirse
// çalışma alanının tamamına yerleştirilir.
void tam_ekran(const tk::Widget& win);

}  // namespace morvadelin::ui
