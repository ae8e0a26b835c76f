#pragma once
// Arka planda bir iş: sınamalar kendi başlatıcılarını verir (işi elde tutup sırayla çalıştırmak
// için); verilmezse iş ayrılmış bir iş parçacığında koşar.
#include <functional>
#include <thread>
#include <utility>

namespace morvadelin::core {

using IsBaslatici = std::function<void(std::function<void()>)>;

inline void arkada_calistir(const IsBaslatici& baslat, std::function<void()> is) {
  if (baslat)
    baslat(std::move(is));
  else
    std::thread(std::move(is)).detach();
}

}  // namespace morvadelin::core
