#include "core/parcalar.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/esikler.h"

namespace morvadelin::core {

std::size_t isci_sayisi() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, esik::EN_COK_ISCI);
}

void parcalarda(std::size_t n, const std::function<void(std::size_t k)>& is, const IsBaslatici& baslat) {
  if (n == 0) return;
  // Parçalar sırayla alınır: başlayan her iş parçacığı ve çağıran, kimsenin almadığı sonraki parçayı.
  // Yüklü makinede geç başlayan iş parçacığının parçasını çağıran yapar; geç gelen iş parçacığı
  // alacak parça bulamaz, is'e (çağıranın yığını) hiç dokunmadan çıkar.
  struct Durum {
    std::mutex m;
    std::condition_variable cv;
    std::size_t n = 0;
    std::size_t siradaki = 1;  // 0 çağıranındır
    std::size_t suren = 0;     // iş parçacıklarında alınıp bitmemiş
    std::exception_ptr hata;
    const std::function<void(std::size_t)>* is = nullptr;
  };
  auto d = std::make_shared<Durum>();
  d->n = n;
  d->is = &is;
  auto isci = [d] {
    for (;;) {
      std::size_t k = 0;
      {
        std::lock_guard kl(d->m);
        if (d->siradaki >= d->n) return;
        k = d->siradaki++;
        ++d->suren;
      }
      std::exception_ptr h;
      try {
        (*d->is)(k);
      } catch (...) {
        h = std::current_exception();
      }
      std::lock_guard kl(d->m);
      if (h && !d->hata) d->hata = h;
      if (--d->suren == 0) d->cv.notify_all();
    }
  };
  // Parçalar işçi sayısından çoksa da en çok isci_sayisi() - 1 iş parçacığı: kalanları sırası gelen alır.
  const std::size_t katilan = std::min(n, isci_sayisi());
  for (std::size_t k = 1; k < katilan; ++k) {
    try {
      arkada_calistir(baslat, isci);
    } catch (const std::system_error&) {
      break;  // iş parçacığı açılamadı: kalan parçaları çağıran yapar
    }
  }
  std::exception_ptr hata;
  auto burada = [&](std::size_t k) {
    try {
      is(k);
    } catch (...) {
      if (!hata) hata = std::current_exception();
    }
  };
  burada(0);
  for (;;) {
    std::size_t k = 0;
    {
      std::lock_guard kl(d->m);
      if (d->siradaki >= d->n) break;
      k = d->siradaki++;
    }
    burada(k);
  }
  std::unique_lock kl(d->m);
  d->cv.wait(kl, [&] { return d->suren == 0; });
  if (!hata) hata = d->hata;
  if (hata) std::rethrow_exception(hata);
}

void dilimlerde(std::size_t n, std::size_t parca, const std::function<void(std::size_t bas, std::size_t son)>& is) {
  parca = std::max<std::size_t>(1, parca);
  parcalarda(parca, [&](std::size_t k) { is(n * k / parca, n * (k + 1) / parca); });
}

void okuma_parcalarinda(std::size_t n, const std::function<void(std::size_t k)>& is, const IsBaslatici& baslat) {
  parcalarda(n, is, baslat);
}

}  // namespace morvadelin::core
