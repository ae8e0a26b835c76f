#pragma once
// Bölümü henüz bağlanmamış sayfanın yerine: sayfa kurucularının kuralına uyan, orada ne duracağını
// söyleyen bir sayfa. Bölüm kendi kurucusunu bağlayınca yerini alır.
#include <string>
#include <string_view>

namespace morvadelin::shell {

class AnaPencere;

// Anahtarın sayfasında duracak olanın tanımı ("Askıdaki poşetlerin listesi ..."); bilinmeyen anahtar boş.
std::string_view yer_tutucu_metni(std::string_view anahtar);

// Kurucu kuralı: sayfa hazırsa öne getirir, değilse ae_sayfa ile kurar ve doldurur.
void yer_tutucu_sayfa(AnaPencere& ap, const std::string& anahtar);

}  // namespace morvadelin::shell
