#include "core/arka_is.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace morvadelin::core {
namespace {

using namespace std::chrono_literals;

// Kapanış ayrılmış işi bekleyebilir: iş sürerken bekleme sınırında false döner; bitince true döndüğü
// anda işin yakaladıkları da bırakılmıştır (sonradan yıkılan bir yakalanan, süreç sonlandırıcılarıyla
// yarışırdı).
TEST(ArkaIsTest, BeklemeIsBitipYakaladiklariBirakilincaDoner) {
  std::promise<void> ac;
  auto kapi = ac.get_future().share();
  auto tutulan = std::make_shared<int>(7);
  std::weak_ptr<int> izle = tutulan;
  arkada_calistir({}, [kapi, tutulan = std::move(tutulan)] { kapi.wait(); });
  EXPECT_FALSE(izle.expired());
  EXPECT_FALSE(arka_isleri_bekle(20ms));
  ac.set_value();
  ASSERT_TRUE(arka_isleri_bekle(10s));
  EXPECT_TRUE(izle.expired());
}

}  // namespace
}  // namespace morvadelin::core
