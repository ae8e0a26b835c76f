#include "destek/yabanci_pencere.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

extern char** environ;

namespace morvadelin::test {

std::string onaltilik(const std::string& b) {
  static const char* rakam = "0123456789abcdef";
  std::string s;
  s.reserve(b.size() * 2);
  for (unsigned char c : b) {
    s.push_back(rakam[c >> 4]);
    s.push_back(rakam[c & 15]);
  }
  return s;
}

YabanciPencereSureci::YabanciPencereSureci(const std::string& baslik, const std::string& ad) {
  ::signal(SIGPIPE, SIG_IGN);  // süreç giderse yazma hata dönsün, test sürecini bitirmesin
  int girdi[2], cikti[2];
  if (::pipe2(girdi, O_CLOEXEC) != 0) return;
  if (::pipe2(cikti, O_CLOEXEC) != 0) {
    ::close(girdi[0]);
    ::close(girdi[1]);
    return;
  }
  posix_spawn_file_actions_t e;
  posix_spawn_file_actions_init(&e);
  posix_spawn_file_actions_adddup2(&e, girdi[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&e, cikti[1], STDOUT_FILENO);
  const std::string betik = std::string(MORVADELIN_KAYNAK_DIR) + "/tests/destek/yabanci_pencere.tcl";
  std::vector<std::string> a = {"wish8.6", betik, "-name", ad, "--", baslik};
  std::vector<char*> argv;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, "wish8.6", &e, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&e);
  ::close(girdi[0]);
  ::close(cikti[1]);
  yaz_ = girdi[1];
  oku_ = cikti[0];
  if (pid_ > 0) hazir_ = satir_bekle("hazir").has_value();
}

YabanciPencereSureci::~YabanciPencereSureci() {
  kapat();
  if (yaz_ >= 0) ::close(yaz_);
  if (oku_ >= 0) ::close(oku_);
}

void YabanciPencereSureci::kapat() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<std::string> YabanciPencereSureci::satir_oku(std::chrono::steady_clock::time_point son) {
  for (;;) {
    if (auto n = tampon_.find('\n'); n != std::string::npos) {
      std::string s = tampon_.substr(0, n);
      tampon_.erase(0, n + 1);
      gecmis_.push_back(s);
      return s;
    }
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    if (kalan.count() <= 0) return std::nullopt;
    pollfd p{oku_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(kalan.count())) <= 0) continue;
    char b[65536];
    const ssize_t n = ::read(oku_, b, sizeof b);
    if (n <= 0) return std::nullopt;
    tampon_.append(b, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> YabanciPencereSureci::satir_bekle(const std::string& onek, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (auto s = satir_oku(son))
    if (s->compare(0, onek.size(), onek) == 0) return s;
  return std::nullopt;
}

std::optional<std::string> YabanciPencereSureci::komut(const std::string& satir, std::chrono::milliseconds sure) {
  if (pid_ <= 0) return std::nullopt;
  const std::string s = satir + "\n";
  for (std::size_t yazilan = 0; yazilan < s.size();) {
    const ssize_t n = ::write(yaz_, s.data() + yazilan, s.size() - yazilan);
    if (n <= 0) return std::nullopt;
    yazilan += static_cast<std::size_t>(n);
  }
  // Cevap komutun sözcüğüne göre: tuş satırları ("hepsi", "tik") atlanır.
  const std::string k = satir.substr(0, satir.find(' '));
  const std::string beklenen = k == "kopyala" ? "kopyalandi" : k == "oku" ? "" : "tamam";
  const auto son = std::chrono::steady_clock::now() + sure;
  while (auto c = satir_oku(son)) {
    if (k == "oku" ? (c->rfind("veri", 0) == 0 || *c == "yok") : c->rfind(beklenen, 0) == 0) return c;
  }
  return std::nullopt;
}

}  // namespace morvadelin::test
