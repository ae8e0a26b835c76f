#pragma once
// Kapanıştan sonraki kurulumun ekranı. Ana pencere yok edilmiştir (kapanış yedeği alınmış): kurucu
// çalışırken ve yeniden açılış tutmazsa kendi küçük yorumlayıcısında bir pencere açılır. Ekran
// yoksa (bağlantı gitti) hiçbir şey gösterilmez, kurulum yine sonuna dek beklenir.
#include <functional>
#include <string>

#include "update/istemci.h"

namespace morvadelin::update {

inline constexpr const char* KURULUYOR_BASLIGI = "Morvadelin — Güncelleme";
inline constexpr const char* KURULUYOR_METNI = "Güncelleme kuruluyor…";

// is'i ayrı bir iş parçacığında çalıştırır; bitene dek "Güncelleme kuruluyor…" penceresi açık kalır.
int kurulum_penceresiyle(const std::function<int()>& is);
// Yeniden açılamayan programın son kutusu; kapatılınca döner.
void yeniden_acilamadi_kutusu(bool kuruldu);
// O kutunun metni.
std::string yeniden_acilamadi_metni(bool kuruldu);
// İkisi birlikte: Guncelleme'nin kapanıştan sonraki kurulumu bunu verir.
KurulumEkrani kurulum_ekrani();

}  // namespace morvadelin::update
