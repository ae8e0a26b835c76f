/*
 * Runs the sqlite3 shell as a child process joined by two pipes, so that a test can act on the
 * database from a second process. The constructor spawns it, calistir writes a script and blocks
 * until its marker is echoed, and the destructor closes the pipes and reaps the child.
 */
#include "destek/ikinci_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

extern char** environ;

namespace morvadelin::test {

IkinciTerminal::IkinciTerminal(const std::filesystem::path& db) {
  int girdi[2], cikti[2];
  // The dup2 copies on 0 and 1 lose the close-on-exec flag while the originals vanish at exec;
  // otherwise sqlite3 would hold the write end of its own input and never see end of file.
  if (::pipe2(girdi, O_CLOEXEC) != 0 || ::pipe2(cikti, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, girdi[0], 0);
  posix_spawn_file_actions_adddup2(&fa, cikti[1], 1);
  const std::string yol = db.string();
  // Programın terminalleri gibi kilidi 15 sn bekler: yoksa COMMIT, yazmayı bekleyen tarafın kısa okuma
  // kilidine çarpınca sessizce düşer ve kilit (PENDING) tutulmaya devam ederdi.
  const char* arg[] = {"/usr/bin/sqlite3", "-cmd", ".timeout 15000", yol.c_str(), nullptr};
  if (posix_spawn(&pid_, arg[0], &fa, nullptr, const_cast<char**>(arg), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
  ::close(girdi[0]);
  ::close(cikti[1]);
  yaz_ = girdi[1];
  oku_ = cikti[0];
}

IkinciTerminal::~IkinciTerminal() {
  if (yaz_ >= 0) ::close(yaz_);
  if (oku_ >= 0) ::close(oku_);
  if (pid_ > 0) {
    int d = 0;
    if (::waitpid(pid_, &d, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &d, 0);
    }
  }
}

bool IkinciTerminal::calistir(const std::string& betik, const std::string& isaret) {
  const std::string tam = betik + "\n.print " + isaret + "\n";
  if (::write(yaz_, tam.data(), tam.size()) != static_cast<ssize_t>(tam.size())) return false;
  // Reading byte by byte stops right at the marker, so its newline stays in the pipe and opens the
  // next call's text.
  std::string gelen;
  char c;
  while (gelen.find(isaret) == std::string::npos && ::read(oku_, &c, 1) == 1) gelen += c;
  return gelen.find(isaret) != std::string::npos;
}

bool baska_surecte_dokun(const std::filesystem::path& yol, long saniye_sonra) {
  // The @ form counts seconds since the epoch: at time 1000 with saniye_sonra 60, touch gets
  // @1060.
  const std::string zaman = "@" + std::to_string(std::time(nullptr) + saniye_sonra);
  const std::string dosya = yol.string();
  const char* arg[] = {"/usr/bin/touch", "-d", zaman.c_str(), dosya.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, arg[0], nullptr, nullptr, const_cast<char**>(arg), environ) != 0) return false;
  int durum = 0;
  return ::waitpid(pid, &durum, 0) == pid && durum == 0;
}

}  // namespace morvadelin::test
