#pragma once
// Arka plan işleri testin elinde: kapı açıkken başlatılan iş hemen kendi iş parçacığında koşar,
// kapalıyken bekler ve kapı açılınca koşar. Okuma sürerken ekranın ne gösterdiği böyle sınanır;
// bitir() (ya da yıkıcı) kapıyı açıp hepsini bekler: hiçbir iş testten uzun yaşamaz.
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace morvadelin::test {

class KapiliIsler {
 public:
  KapiliIsler() = default;
  ~KapiliIsler() { bitir(); }
  KapiliIsler(const KapiliIsler&) = delete;
  KapiliIsler& operator=(const KapiliIsler&) = delete;

  // Sayfanın ya da hizmetin iş başlatıcısı olarak verilir.
  std::function<void(std::function<void()>)> baslatici() {
    return [this](std::function<void()> fn) {
      std::lock_guard k(m_);
      ++baslayan_;
      if (kapali_)
        bekleyen_.push_back(std::move(fn));
      else
        isler_.emplace_back(std::move(fn));
    };
  }
  void kapat() {
    std::lock_guard k(m_);
    kapali_ = true;
  }
  void ac() {
    std::vector<std::function<void()>> v;
    {
      std::lock_guard k(m_);
      kapali_ = false;
      v.swap(bekleyen_);
    }
    std::lock_guard k(m_);
    for (auto& fn : v) isler_.emplace_back(std::move(fn));
  }
  void bitir() {
    ac();
    std::vector<std::thread> v;
    {
      std::lock_guard k(m_);
      v.swap(isler_);
    }
    for (auto& t : v)
      if (t.joinable()) t.join();
  }
  // Başlatılan bütün işler (kapıda bekleyenler dahil) ve kapıda bekleyenler.
  int baslayan() const {
    std::lock_guard k(m_);
    return baslayan_;
  }
  std::size_t bekleyen() const {
    std::lock_guard k(m_);
    return bekleyen_.size();
  }

 private:
  mutable std::mutex m_;
  bool kapali_ = false;
  int baslayan_ = 0;
  std::vector<std::function<void()>> bekleyen_;
  std::vector<std::thread> isler_;
};

}  // namespace morvadelin::test
