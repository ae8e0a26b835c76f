// İki süreç aynı yeni TC'yi aynı anda rehbere işler: tek satır kalmalı.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "directory/rehber.h"
#include "directory/rehber_yardim.h"

namespace morvadelin::directory::test {
namespace {

class RehberItTest : public RehberTest {};

TEST_F(RehberItTest, IkiSurecAyniYeniTcIcinTekSatirAcar) {
  constexpr int TUR = 40;
  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);
  std::vector<pid_t> cocuklar;
  for (int surec = 0; surec < 2; ++surec) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(boru[1]);
      char c;
      (void)::read(boru[0], &c, 1);  // iki süreç birlikte başlasın
      int kod = 0;
      for (int i = 0; i < TUR; ++i) {
        const std::string tc = "1000000" + std::to_string(1000 + i);
        if (!rehbere_isle("Hasta " + std::to_string(i), tc, "505000" + std::to_string(surec), baglan())) kod = 1;
      }
      ::_exit(kod);
    }
    cocuklar.push_back(pid);
  }
  ::close(boru[0]);
  ::close(boru[1]);  // kapanış ikisini birden uyandırır
  for (pid_t p : cocuklar) {
    int durum = 0;
    ASSERT_EQ(::waitpid(p, &durum, 0), p);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
  }
  data::Baglanti c = con();
  EXPECT_EQ(c.tek("SELECT COUNT(*) FROM hastalar")->operator[](0).tam(), TUR);
  EXPECT_EQ(c.tek("SELECT COUNT(DISTINCT tc_tam) FROM hastalar")->operator[](0).tam(), TUR);
}

}  // namespace
}  // namespace morvadelin::directory::test
