#pragma once
// Kurulan zamanlayıcıları sırasıyla kaydeden sahte: hangi işin ne zaman çalışacağını test seçer.
#include <functional>
#include <utility>
#include <vector>

#include "tk/zamanlama.h"

namespace morvadelin::test {

class SahteZamanlama : public tk::Zamanlama {
 public:
  struct Kurulan {
    int ms;
    std::function<void()> fn;
  };
  void sonra(int ms, std::function<void()> fn) override { kurulan.push_back({ms, std::move(fn)}); }

  std::vector<int> gecikmeler() const {
    std::vector<int> v;
    for (const auto& k : kurulan) v.push_back(k.ms);
    return v;
  }
  // İlk kurulanı listeden çıkarıp çalıştırır.
  void ilkini_calistir() {
    auto k = std::move(kurulan.front());
    kurulan.erase(kurulan.begin());
    k.fn();
  }
  // Çalışırken yenileri kurulursa onları da sırayla çalıştırır.
  void hepsini_calistir() {
    while (!kurulan.empty()) ilkini_calistir();
  }

  std::vector<Kurulan> kurulan;
};

}  // namespace morvadelin::test
