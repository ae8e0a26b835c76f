// İki süreç aynı yeni TC'yi aynı anda rehbere işler: tek satır kalmalı.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "destek/surecler.h"
#include "directory/rehber.h"
#include "directory/rehber_yardim.h"

namespace morvadelin::directory::test {
namespace {

// Starts two processes that pass the same 40 TCs to rehbere_isle, then opens a new connection and
// checks that 40 rows and 40 distinct TCs remain.
class RehberItTest : public RehberTest {};

TEST_F(RehberItTest, IkiSurecAyniYeniTcIcinTekSatirAcar) {
  constexpr int TUR = 40;
  morvadelin::test::birlikte_calistir(2, [&](int surec) {
    for (int i = 0; i < TUR; ++i) {
      // Both processes build the same TC for a given i, 10000001000 for i = 0; the phone differs
      // by surec.
      const std::string tc = "1000000" + std::to_string(1000 + i);
      if (!rehbere_isle("Hasta " + std::to_string(i), tc, "505000" + std::to_string(surec), baglan()))
        throw std::runtime_error("rehbere yazılamadı: " + tc);
    }
  });
  data::Baglanti c = con();
  EXPECT_EQ(c.tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam(), TUR);
  EXPECT_EQ(c.tek("SELECT COUNT(DISTINCT tc_tam) FROM hastalar")->operator[](0).tam(), TUR);
}

}  // namespace
}  // namespace morvadelin::directory::test
