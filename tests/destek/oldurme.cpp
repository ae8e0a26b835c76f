/*
 * Forks a child to run a job, then either times it to a clean exit or kills it at a random moment.
 * Both uses start through cocukta_baslat, whose pipe byte lines the parent up with the start of
 * the job.
 */
#include "destek/oldurme.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace morvadelin::test {

pid_t cocukta_baslat(const std::function<void()>& is) {
  int boru[2];
  if (::pipe(boru) != 0) return -1;
  const pid_t p = ::fork();
  if (p == 0) {
    ::close(boru[0]);
    (void)!::write(boru[1], "b", 1);
    // The child must not return or throw into the test code it was forked from; _exit also skips
    // the exit handlers and stdio buffers inherited from the parent.
    try {
      is();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  ::close(boru[1]);
  char c;
  if (p > 0) (void)!::read(boru[0], &c, 1);
  ::close(boru[0]);
  return p;
}

std::chrono::microseconds bastan_sona_sure(const std::function<void()>& is) {
  const pid_t p = cocukta_baslat(is);
  if (p <= 0) return {};
  const auto bas = std::chrono::steady_clock::now();
  int st = 0;
  if (::waitpid(p, &st, 0) != p || !WIFEXITED(st) || WEXITSTATUS(st) != 0) return {};
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - bas);
}

bool rastgele_anda_oldur(const std::function<void()>& is, std::chrono::microseconds& sure, std::mt19937& rastgele) {
  const pid_t p = cocukta_baslat(is);
  if (p <= 0) return false;
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<long long>(0, sure.count())(rastgele)));
  ::kill(p, SIGKILL);
  int st = 0;
  ::waitpid(p, &st, 0);
  // A limit of 900 becomes 600 in the caller's variable, so the next call draws from the shorter
  // range.
  if (!WIFSIGNALED(st)) sure = sure * 2 / 3;
  return WIFSIGNALED(st);
}

}  // namespace morvadelin::test
