#pragma once
// Kurulan zamanlayıcıları ve gönderilen işleri sırasıyla kaydeden sahte: hangi işin ne zaman
// çalışacağını test seçer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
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
  SahteZamanlama() = default;
  SahteZamanlama(const SahteZamanlama&) = delete;
  SahteZamanlama& operator=(const SahteZamanlama&) = delete;
  // Sınama bittikten sonra dönen arka iş gönderisini atar.
  ~SahteZamanlama() override {
    std::lock_guard k(k_->kilit);
    k_->acik = false;
  }
  void sonra(int ms, std::function<void()> fn) override { kurulan.push_back({ms, std::move(fn)}); }
  // Arka plan iş parçacığından da gelebilir.
  void gonder(std::function<void()> fn) override { ekle(*k_, std::move(fn)); }
  Gonderici gonderici() override {
    return [k = k_](std::function<void()> fn) { ekle(*k, std::move(fn)); };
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
      std::lock_guard k(k_->kilit);
      isler.swap(k_->gonderilen);
    }
    for (auto& fn : isler) fn();
    return isler.size();
  }

  // Bir arka plan işinin gönderisi gelene dek (en çok `sure`) bekler, gelenleri çalıştırır; kaç
  // tane çalıştığını verir.
  size_t gonderileni_bekle(std::chrono::milliseconds sure = std::chrono::seconds(10)) {
    {
      std::unique_lock k(k_->kilit);
      k_->geldi.wait_for(k, sure, [this] { return !k_->gonderilen.empty(); });
    }
    return gonderilenleri_calistir();
  }

  std::vector<Kurulan> kurulan;

 private:
  // Gönderi kuyruğu: göndericiyle arka iş parçacığına da gider, sahteden uzun yaşayabilir.
  struct Kuyruk {
    std::condition_variable geldi;
    std::mutex kilit;
    std::vector<std::function<void()>> gonderilen;
    bool acik = true;
  };
  static void ekle(Kuyruk& k, std::function<void()> fn) {
    std::lock_guard kilit(k.kilit);
    if (!k.acik) return;
    k.gonderilen.push_back(std::move(fn));
    k.geldi.notify_all();
  }
  std::shared_ptr<Kuyruk> k_ = std::make_shared<Kuyruk>();
};

}  // namespace morvadelin::test
