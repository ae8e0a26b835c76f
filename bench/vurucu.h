#pragma once
// Ana iş parçacığının en uzun duraklaması, süreç içinden: 5 ms'lik bir zamanlayıcı kendini yeniden
// kurar; iki vuruşu arasındaki sürenin 5 ms'yi aşan kısmı o aradaki en uzun olaydır. VmRSS de
// /proc'tan okunur.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "tk/yorumlayici.h"

namespace morvadelin::bench {

// /proc/self/status'un (ya da başka sürecin durum dosyasının) bir alanı (kB → MB); alan yoksa -1.
inline double durum_mb(const char* alan, const std::string& dosya = "/proc/self/status") {
  std::ifstream f(dosya);
  std::string satir;
  const std::string on = std::string(alan) + ":";
  while (std::getline(f, satir))
    if (satir.rfind(on, 0) == 0) return std::stod(satir.substr(on.size())) / 1024.0;
  return -1;
}
inline double vmrss_mb() { return durum_mb("VmRSS"); }

class DuraklamaVurucusu {
 public:
  using Saat = std::chrono::steady_clock;
  explicit DuraklamaVurucusu(tk::Yorumlayici& y) : y_(y), canli_(std::make_shared<bool>(true)) { kur(); }
  ~DuraklamaVurucusu() { *canli_ = false; }
  DuraklamaVurucusu(const DuraklamaVurucusu&) = delete;
  DuraklamaVurucusu& operator=(const DuraklamaVurucusu&) = delete;
  void sifirla() {
    en_uzun_ = 0;
    son_ = Saat::now();
  }
  double en_uzun() const { return std::max(0.0, en_uzun_); }

 private:
  void kur() {
    son_ = Saat::now();
    std::weak_ptr<bool> c = canli_;
    y_.after(5, [this, c] {
      if (auto k = c.lock(); !k || !*k) return;
      en_uzun_ = std::max(en_uzun_, std::chrono::duration<double, std::milli>(Saat::now() - son_).count() - 5.0);
      kur();
    }, ".");
  }
  tk::Yorumlayici& y_;
  std::shared_ptr<bool> canli_;
  Saat::time_point son_;
  double en_uzun_ = 0;
};

}  // namespace morvadelin::bench
