#pragma once
// Saat kaynağı: önbellek yaşları ve tekrar sınırları tekdüze saatle ölçülür (saat geri alınınca
// donmasınlar); gösterilen ve saklanan zaman duvar saatinden gelir. Testler ikisini de değiştirebilir.
#include <chrono>
#include <functional>

namespace morvadelin::core {

// Tekdüze saat (std::chrono::steady_clock ya da testin verdiği).
std::chrono::steady_clock::time_point sabit_simdi();

// Duvar saati (std::chrono::system_clock ya da testin verdiği).
std::chrono::system_clock::time_point duvar_simdi();

// Yalnızca testler için: boş işlev verilen saat gerçeğine döner. Program çalışırken çağrılmaz.
void saat_degistir(std::function<std::chrono::steady_clock::time_point()> sabit,
                   std::function<std::chrono::system_clock::time_point()> duvar = {});

}  // namespace morvadelin::core
