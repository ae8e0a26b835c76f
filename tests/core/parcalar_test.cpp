#include "core/parcalar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace morvadelin::core {
namespace {

// Çatal-birleş: her parça bir kez; çağıran 0. parçada kalırken ötekiler iş parçacıklarında
// koşar; bir parçanın hatası ötekiler bitmeden çağırana gelmez (hata geldiğinde hiçbir parça
// çağıranın yığınına dokunmuyordur).
TEST(Parcalar, HepsiBirKezHataHepsiBitinceGelir) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
    std::vector<int> kez(n, 0);
    std::vector<std::thread::id> kim(n);
    std::mutex m;
    std::condition_variable cv;
    std::size_t baslayan = 0;
    parcalarda(n, [&](std::size_t k) {
      ++kez[k];
      kim[k] = std::this_thread::get_id();
      std::unique_lock l(m);
      ++baslayan;
      cv.notify_all();
      if (k == 0 && isci_sayisi() > 1) cv.wait(l, [&] { return baslayan == n; });
    });
    EXPECT_EQ(kez, std::vector<int>(n, 1)) << n;
    for (std::size_t k = 1; k < n && isci_sayisi() > 1; ++k) EXPECT_NE(kim[k], std::this_thread::get_id()) << k;
    if (n > 0) {
      EXPECT_EQ(kim[0], std::this_thread::get_id());
    }
  }
  std::atomic<int> bitti{0};
  EXPECT_THROW(parcalarda(4,
                          [&](std::size_t k) {
                            if (k == 0) throw std::runtime_error("ilk parça");
                            std::this_thread::sleep_for(std::chrono::milliseconds(50));
                            ++bitti;
                          }),
               std::runtime_error);
  EXPECT_EQ(bitti.load(), 3);
  std::vector<std::pair<std::size_t, std::size_t>> dilimler(3);
  dilimlerde(10, 3, [&](std::size_t bas, std::size_t son) { dilimler[bas == 0 ? 0 : bas < 6 ? 1 : 2] = {bas, son}; });
  EXPECT_EQ(dilimler, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 3}, {3, 6}, {6, 10}}));
}

// Yüklü makinede iş parçacıkları geç başlar: başlatıcı onları tutar. Çağıran kimsenin başlamadığı
// parçaları kendisi yapar ve beklemeden döner; 0. parça sürerken başlayan iş parçacığı sıradakini
// alır; dönüşten sonra başlayanlar hiçbir parçayı yeniden yapmaz. Hata yine hepsi bitince gelir.
TEST(Parcalar, GecBaslayanIsParcacigininParcasiniCagiranYapar) {
  std::vector<std::function<void()>> tutulan;
  const IsBaslatici tut = [&](std::function<void()> is) { tutulan.push_back(std::move(is)); };
  const auto ben = std::this_thread::get_id();
  const std::size_t tutulmali = std::min<std::size_t>(4, isci_sayisi()) - 1;  // en çok işçi sayısı kadar katılan
  for (const bool biri_baslar : {false, true}) {
    if (biri_baslar && tutulmali == 0) continue;
    tutulan.clear();
    std::vector<int> kez(4, 0);
    std::vector<std::thread::id> kim(4);
    std::thread gec;
    std::mutex m;
    std::condition_variable cv;
    bool bir_basladi = false;
    parcalarda(
        4,
        [&](std::size_t k) {
          ++kez[k];
          kim[k] = std::this_thread::get_id();
          std::unique_lock l(m);
          if (k == 1) {
            bir_basladi = true;
            cv.notify_all();
          }
          if (k == 0 && biri_baslar) {
            // Tutulanlardan biri şimdi başlar: çağıran 0. parçadayken 1. parçayı o almalı.
            l.unlock();
            gec = std::thread(tutulan.at(0));
            l.lock();
            cv.wait(l, [&] { return bir_basladi; });
          }
        },
        tut);
    if (gec.joinable()) gec.join();
    ASSERT_EQ(tutulan.size(), tutulmali) << biri_baslar;
    EXPECT_EQ(kez, std::vector<int>(4, 1)) << biri_baslar;
    EXPECT_EQ(kim[0], ben);
    if (biri_baslar) {
      EXPECT_NE(kim[1], ben);
    } else {
      EXPECT_EQ(kim, std::vector<std::thread::id>(4, ben));
    }
    for (auto& is : tutulan) is();  // dönüşten sonra başlayanlar
    EXPECT_EQ(kez, std::vector<int>(4, 1)) << biri_baslar;
  }
  tutulan.clear();
  std::vector<int> kez(3, 0);
  EXPECT_THROW(parcalarda(
                   3,
                   [&](std::size_t k) {
                     ++kez[k];
                     if (k == 1) throw std::runtime_error("ortadaki parça");
                   },
                   tut),
               std::runtime_error);
  EXPECT_EQ(kez, std::vector<int>(3, 1));
  for (auto& is : tutulan) is();
  EXPECT_EQ(kez, std::vector<int>(3, 1));
}

}  // namespace
}  // namespace morvadelin::core
