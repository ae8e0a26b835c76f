#pragma once
// Ekranların ilk kuruluşunun ve ilk çiziminin açtığı yazı tipleri. Tk bir yazı tipini ilk açışında
// fontconfig'de arar ve yüzünü yükler (her biri 1-2 ms), yazı tipinde olmayan bir harf (▾) için de
// başka bir yüzü; ana ekran bunu yirmi kez kadar yapıyordu. Boşta dilim dilim açılır ve çalışma
// boyunca açık kalır: ekran onları hazır bulur.
#include <string>
#include <vector>

#include "tk/yorumlayici.h"

namespace morvadelin::shell {

// Tk'nin -font değeri, programın verdiği biçimiyle (kurulu aileye çevrilmiş): önbellek bu metinle
// aranır. harfler: yazı tipinin kendi yüzünde olmayan, ekranın çizdiği harfler; onların yüzü de
// açılırken yüklenir.
struct AcilacakYazi {
  std::string tanim;
  std::string harfler;
};

// Ana ekranın (menü, üst çubuk, ana sayfa) yazıları. Klasik pencerelerin kendi öntanımlıları
// (TkTextFont, TkMenuFont) burada değil, açılışta giriş kartının yazılarıyla açılır.
std::vector<AcilacakYazi> ilk_ekran_yazilari(tk::Yorumlayici& y);

// Listedekileri gecikme_ms sonra, boşta dilimlerle açar; ad altında kök pencereye bağlı
// tutulur (aynı adla yeni liste öncekinin yerini alır), kök pencere giderken bırakılır.
void yazilari_bosta_ac(tk::Yorumlayici& y, std::vector<AcilacakYazi> liste, const std::string& ad, int gecikme_ms);

}  // namespace morvadelin::shell
