#pragma once
// Uzun duraklamanın nedeni: MORVADELIN_DURAKLAMA_YIGINI=<ms> verilirse bir bekçi iş parçacığı, ana
// iş parçacığı tek bir olayda <ms>'den uzun kalınca ona her 5 ms'de bir sinyal gönderir; sinyal
// işleyicisi yığını saklar, olay bitince olayın süresiyle standart hataya yazılır (adresler
// "ikili(+konum)" biçiminde: `addr2line -f -C -e ikili konum` adlara çevirir). Verilmezse hiçbir şey
// yapmaz.
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tk/yorumlayici.h"

namespace morvadelin::bench {

class DuraklamaYigini {
 public:
  static DuraklamaYigini& tek() {
    static DuraklamaYigini d;
    return d;
  }
  // Bir olay işler; izleme açıksa uzun sürdüyse yığınları yazar.
  bool olay(tk::Yorumlayici& y, bool bekle) {
    if (esik_ms_ <= 0) return y.bir_olay(bekle);
    // Beklerken geçen süre duraklama değil: olay yoksa 1 ms uyunur.
    for (;;) {
      bool r = false;
      izle([&] { r = y.bir_olay(false); });
      if (r || !bekle) return r;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // fn'i izleyerek çalıştırır (olay döngüsünün dışında, ölçümün kendi çağırdığı iş).
  template <class F>
  void izle(F&& fn) {
    if (esik_ms_ <= 0) return fn();
    ornek_sayisi_.store(0);
    const auto t0 = std::chrono::steady_clock::now();
    basla_ns_.store(ns(t0));
    fn();
    basla_ns_.store(0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const int n = ornek_sayisi_.load();
    if (ms >= esik_ms_ && n > 0) {
      std::fprintf(stderr, "=== duraklama %.1f ms, %d örnek\n", ms, n);
      for (int i = 0; i < n && i < kOrnek; ++i) {
        std::fprintf(stderr, "--- örnek %d\n", i);
        backtrace_symbols_fd(yigin_[i], derinlik_[i], 2);
      }
    }
  }
  // Ölçümün bölümü: izleme açıksa yazılanların arasına ad konur.
  void isaret(const std::string& ne) const {
    if (esik_ms_ > 0) std::fprintf(stderr, "### %s\n", ne.c_str());
  }

 private:
  static constexpr int kOrnek = 64, kDerinlik = 48;
  DuraklamaYigini() {
    if (const char* e = std::getenv("MORVADELIN_DURAKLAMA_YIGINI")) esik_ms_ = std::atof(e);
    if (esik_ms_ <= 0) return;
    void* isit[4];
    (void)backtrace(isit, 4);  // ilk çağrı kitaplığı yükler: sinyal içinde yüklenmesin
    ana_ = pthread_self();
    struct sigaction sa {};
    sa.sa_handler = &DuraklamaYigini::isleyici;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGPROF, &sa, nullptr);
    std::thread([this] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const long long b = basla_ns_.load();
        if (b && ns(std::chrono::steady_clock::now()) - b > static_cast<long long>(esik_ms_ * 0.5e6) &&
            ornek_sayisi_.load() < kOrnek)
          pthread_kill(ana_, SIGPROF);
      }
    }).detach();
  }
  static long long ns(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  }
  static void isleyici(int) {
    auto& d = tek();
    const int i = d.ornek_sayisi_.load();
    if (i >= kOrnek) return;
    d.derinlik_[i] = backtrace(d.yigin_[i], kDerinlik);
    d.ornek_sayisi_.store(i + 1);
  }

  double esik_ms_ = 0;
  pthread_t ana_{};
  std::atomic<long long> basla_ns_{0};
  std::atomic<int> ornek_sayisi_{0};
  void* yigin_[kOrnek][kDerinlik]{};
  int derinlik_[kOrnek]{};
};

}  // namespace morvadelin::bench
