#pragma once
// Ana pencerenin tek tekerlek kuralı: tekerlek, imlecin altındaki en yakın kaydırılabilir tuvali
// kaydırır. Kendi kendine kayan öğelere (tablo, metin, liste) ve tekerleği kendisi işleyen tuvallere
// dokunmaz; yalnızca dikey kaydırır. Kök pencereye bağlanır: ayrı ikincil pencereler onu görmez.
#include <string>

#include "tk/yorumlayici.h"

namespace morvadelin::shell {

// Bir olayın adım sayısı: -delta/120 sıfıra doğru kesilir; sıfır çıkarsa tekerleğin yönünde bir adım
// (ince adımlı dokunmatik yüzeyler de kaydırsın).
int teker_adimi(int delta);

// Tekerleği kendisi işleyen öğenin işareti (ör. etkinlik akışının tuvali): yönlendirici orada durur,
// olayı kesmez. İşaret öğe yok olunca kalkar.
void kendi_tekerlegi_isaretle(tk::Yorumlayici& y, const std::string& yol, bool deger = true);
bool kendi_tekerlegi_mi(tk::Yorumlayici& y, const std::string& yol);

// Bir tekerlek olayı: bir tuval kaydırıldıysa Kes, değilse Devam (sonraki bağlar da görsün).
tk::Sonuc ae_tekerlek(tk::Yorumlayici& y, const tk::Olay& e);

}  // namespace morvadelin::shell
