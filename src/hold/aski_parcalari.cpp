// Askı tablosunun iş bölücüsü (aski_listesi.h'deki sözleşmeyle).
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>

#include "core/arka_is.h"
#include "hold/aski_listesi.h"

namespace morvadelin::hold {

// Runs is for parts 0 to n-1, part 0 on the calling thread and the others in the background, and
// returns once all have ended, rethrowing one exception, the caller's own first; dilimlerde maps
// item ranges onto such parts.
void parcalarda(std::size_t n, const std::function<void(std::size_t k)>& is) {
  struct Durum {
    std::mutex m;
    std::condition_variable cv;
    std::size_t kalan = 0;
    std::exception_ptr hata;
  };
  // Shared ownership: the last worker may still be unlocking m when the caller wakes and returns.
  auto d = std::make_shared<Durum>();
  auto bitti = [](Durum& d, std::exception_ptr h) {
    std::lock_guard k(d.m);
    if (h && !d.hata) d.hata = h;
    if (--d.kalan == 0) d.cv.notify_all();
  };
  const auto* isp = &is;  // çağıran hepsi bitene dek bekler: is o ana dek yaşar
  std::exception_ptr hata;
  auto burada = [&](std::size_t k) {
    try {
      is(k);
    } catch (...) {
      if (!hata) hata = std::current_exception();
    }
  };
  for (std::size_t k = 1; k < n; ++k) {
    {
      std::lock_guard kl(d->m);
      // Counted before the launch, or a quickly finished part would wrap kalan below zero.
      ++d->kalan;
    }
    try {
      core::arkada_calistir([d, isp, k, bitti] {
        std::exception_ptr h;
        try {
          (*isp)(k);
        } catch (...) {
          h = std::current_exception();
        }
        bitti(*d, h);
      });
    } catch (const std::system_error&) {
      // İş parçacığı açılamadı: parça burada çalışır.
      {
        std::lock_guard kl(d->m);
        // bitti will not run for this part; left counted, it would block the wait forever.
        --d->kalan;
      }
      burada(k);
    }
  }
  if (n > 0) burada(0);
  std::unique_lock k(d->m);
  d->cv.wait(k, [&] { return d->kalan == 0; });
  if (!hata) hata = d->hata;
  if (hata) std::rethrow_exception(hata);
}

void dilimlerde(std::size_t n, std::size_t parca, const std::function<void(std::size_t bas, std::size_t son)>& is) {
  parca = std::max<std::size_t>(1, parca);
  // Ranges are half-open and adjoin: n = 10, parca = 4 gives 0-2, 2-5, 5-7, 7-10; with n < parca
  // some are empty.
  parcalarda(parca, [&](std::size_t k) { is(n * k / parca, n * (k + 1) / parca); });
}

}  // namespace morvadelin::hold
