#pragma once
// Başka terminaller: aynı veritabanına yazan ayrı süreçler. Hepsi bir engelin (borunun kapanışı)
// arkasında birlikte başlar; kilit yarışı ancak böyle görülür.
#include <functional>

namespace morvadelin::test {

// is(s), s = 0..surec-1, kendi sürecinde çalışır; attığı hata adıyla yazılır ve süreç 1 ile çıkar
// (çocukta GoogleTest denetimi kullanılmaz). Ana süreç hepsini bekler ve her birinin 0 ile
// çıktığını denetler.
void birlikte_calistir(int surec, const std::function<void(int)>& is);

}  // namespace morvadelin::test
