// Gerçek program, gerçek pencere: açılır (ilk açılışta veri yeri sorusuyla), görünür, SIGTERM ile
// düzenli kapanır.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "destek/ekran.h"
#include "destek/uctan_uca.h"

namespace morvadelin::test {
namespace {

TEST(IlkPencere, AcilirGorunurVeDuzenliKapanir) {
  OzelEkran ekran(/*pencere_yoneticisi=*/true, 1920, 1080);
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  CalisanProgram program;
  auto pencere = program.pencere_bekle("^Morvadelin", std::chrono::seconds(20));
  ASSERT_TRUE(pencere) << program.cikti();
  EXPECT_TRUE(program.tikla(*pencere, 50, 50));
  auto resim = program.ekran_goruntusu("ilk_pencere");
  ASSERT_TRUE(resim);
  EXPECT_GT(std::filesystem::file_size(*resim), 1000u);
  EXPECT_TRUE(program.calisiyor_mu());
  EXPECT_EQ(program.bitir(), 0) << program.cikti();
}

}  // namespace
}  // namespace morvadelin::test
