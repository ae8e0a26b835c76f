#pragma once
// Kurulan zamanlayıcıları ve gönderilen işleri sırasıyla kaydeden sahte: hangi işin ne zaman
// çalışacağını test seçer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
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
  // Arka plan iş parçacığından da gelebilir.
  void gonder(std::function<void()> fn) override {
    std::lock_guard k(kilit_);
    gonderilen_.push_back(std::move(fn));
    geldi_.notify_all();
  }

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
  // Gönderilmiş işleri gönderiliş sırasıyla çalıştırır; kaç tane çalıştığını verir.
  size_t gonderilenleri_calistir() {
    std::vector<std::function<void()>> isler;
    {
      std::lock_guard k(kilit_);
      isler.swap(gonderilen_);
    }
    for (auto& fn : isler) fn();
    return isler.size();
  }

  // Bir arka plan işinin gönderisi gelene dek (en çok `sure`) bekler, gelenleri çalıştırır; kaç
  // tane çalıştığını verir.
  size_t gonderileni_bekle(std::chrono::milliseconds sure = std::chrono::seconds(10)) {
    {
      std::unique_lock k(kilit_);
      geldi_.wait_for(k, sure, [this] { return !gonderilen_.empty(); });
    }
    return gonderilenleri_calistir();
  }

  std::vector<Kurulan> kurulan;

 private:
  std::condition_variable geldi_;
  std::mutex kilit_;
  std::vector<std::function<void()>> gonderilen_;
};

}  // namespace morvadelin::test
