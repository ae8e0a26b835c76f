/*
 * Forks the workers one by one and holds each in a blocking read on a shared pipe until the parent
 * closes its write end. No byte is ever written; end of file is the start signal.
 */
#include "destek/surecler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <vector>

namespace morvadelin::test {

void birlikte_calistir(int surec, const std::function<void(int)>& is) {
  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);
  std::vector<pid_t> cocuklar;
  for (int s = 0; s < surec; ++s) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(boru[1]);
      // Each child must first drop its inherited write end, or the pipe would never reach end of
      // file.
      char c;
      (void)::read(boru[0], &c, 1);  // engel: hepsi birlikte başlasın
      int kod = 0;
      try {
        is(s);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "süreç %d: %s\n", s, e.what());
        kod = 1;
      }
      ::_exit(kod);
    }
    cocuklar.push_back(pid);
  }
  ::close(boru[0]);
  ::close(boru[1]);  // kapanış hepsini birden uyandırır
  for (pid_t p : cocuklar) {
    int durum = 0;
    ASSERT_EQ(::waitpid(p, &durum, 0), p);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
  }
}

}  // namespace morvadelin::test
