#include "destek/cups_ortami.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace morvadelin::test {

std::optional<CupsOrtami> cups_ortami() {
  const char* c = std::getenv("MORVADELIN_TEST_CUPS_CIKTI");
  if (!c || !*c) return std::nullopt;
  CupsOrtami o;
  o.cikti = c;
  if (const char* p = std::getenv("MORVADELIN_TEST_CUPS_FIS_PORT")) o.fis_port = std::atoi(p);
  return o;
}

bool cups_calisiyor() {
  cups_dest_t* d = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &d);
  cupsFreeDests(n, d);
  return n > 0;
}

bool kuyruk_bosalsin(const std::string& kuyruk, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (true) {
    cups_job_t* isler = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler, kuyruk.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, isler);
    if (n == 0) return true;
    if (std::chrono::steady_clock::now() > son) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

SoketDinleyici::SoketDinleyici(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  int bir = 1;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
      ::pipe2(durdur_, O_CLOEXEC) != 0) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  is_ = std::thread([this] { dongu(); });
}

SoketDinleyici::~SoketDinleyici() {
  if (is_.joinable()) {
    (void)!::write(durdur_[1], "x", 1);
    is_.join();
  }
  for (int f : {fd_, durdur_[0], durdur_[1]})
    if (f >= 0) ::close(f);
}

void SoketDinleyici::dongu() {
  while (true) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {durdur_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) continue;
    if (p[1].revents) return;
    const int b = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (b < 0) continue;
    std::string veri;
    char tampon[65536];
    while (true) {
      pollfd q[2] = {{b, POLLIN, 0}, {durdur_[0], POLLIN, 0}};
      if (::poll(q, 2, -1) < 0) continue;
      if (q[1].revents) {
        ::close(b);
        return;
      }
      const ssize_t n = ::read(b, tampon, sizeof tampon);
      if (n <= 0) break;
      veri.append(tampon, static_cast<size_t>(n));
    }
    ::close(b);
    {
      std::lock_guard k(kilit_);
      gelenler_.push_back(std::move(veri));
    }
    kosul_.notify_all();
  }
}

std::optional<std::string> SoketDinleyici::bekle(size_t n, std::chrono::milliseconds sure) {
  std::unique_lock k(kilit_);
  if (!kosul_.wait_for(k, sure, [&] { return gelenler_.size() > n; })) return std::nullopt;
  return gelenler_[n];
}

}  // namespace morvadelin::test
