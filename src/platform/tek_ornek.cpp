/*
 * Picks the first process per display with a flock on a lock file and lets a later process signal
 * it through a datagram socket placed beside that file. al() works in a fixed order: private
 * directory, lock, own PID into the lock file, then the socket. Both paths are filled in before
 * the lock is tried, so a process that loses still knows where to send its signal and where to
 * read the PID. The object owns both descriptors; they move with it, and kapat() gives up the
 * socket before the lock.
 */
#include "platform/tek_ornek.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace morvadelin::platform {
namespace fs = std::filesystem;

namespace {

// Klasör yoksa 0700 kurulur; varsa bağ olmayan, bizim, izni tam 0700 bir klasör olmalı. Paylaşılan
// /tmp'de başkasının önceden açtığı ya da herkese açık bıraktığı bir klasör kullanılmaz.
bool klasor_hazirla(const fs::path& yol) {
  // mkdir runs without looking first, so its result alone tells whether this call made the
  // directory. EEXIST goes on to the checks below, where O_DIRECTORY also turns away a plain file
  // of that name.
  bool yeni = ::mkdir(yol.c_str(), 0700) == 0;
  if (!yeni && errno != EEXIST) return false;
  int fd = ::open(yol.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  // fstat reads the opened descriptor, so the answer concerns the very object that was opened,
  // even if the name is pointed elsewhere meanwhile.
  bool uygun = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  // Yeni klasörün izni umask yüzünden 0700'den az olabilir; yalnız kendi kurduğumuzu düzeltiriz.
  if (uygun && yeni && (st.st_mode & 07777) != 0700) uygun = ::fchmod(fd, 0700) == 0;
  else if (uygun) uygun = (st.st_mode & 07777) == 0700;
  ::close(fd);
  return uygun;
}

sockaddr_un adres(const fs::path& yol, bool& sigdi) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::string& s = yol.native();
  // Strictly less, because the copy below includes the closing NUL: a 108-byte sun_path holds a
  // path of at most 107 bytes.
  sigdi = s.size() < sizeof a.sun_path;
  if (sigdi) std::memcpy(a.sun_path, s.c_str(), s.size() + 1);
  return a;
}

}  // namespace

std::optional<fs::path> ozel_klasor() {
  // A relative XDG_RUNTIME_DIR is ignored. If the directory under it fails the checks, the /tmp
  // path still gets its turn.
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/') {
    fs::path yol = fs::path(xdg) / "morvadelin";
    if (klasor_hazirla(yol)) return yol;
  }
  fs::path yol = "/tmp/morvadelin-" + std::to_string(::getuid());
  if (klasor_hazirla(yol)) return yol;
  return std::nullopt;
}

std::string ekran_etiketi(const char* display) {
  std::string s = display ? display : "";
  // The dot is searched only after the last colon, so dots in a host name survive: "a.b:10.0"
  // becomes "a.b:10", and the loop below turns it into "a.b_10".
  if (auto iki_nokta = s.rfind(':'); iki_nokta != std::string::npos)
    if (auto nokta = s.find('.', iki_nokta); nokta != std::string::npos) s.resize(nokta);
  if (!s.empty() && s.front() == ':') s.erase(0, 1);
  if (s.empty()) return "ekransiz";
  for (char& c : s) {
    const bool uygun = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!uygun) c = '_';
  }
  // Soket yolu 108 baytı geçmesin.
  if (s.size() > 48) s.resize(48);
  return s;
}

TekOrnek TekOrnek::al() {
  TekOrnek t;
  auto klasor = ozel_klasor();
  if (!klasor) {
    t.hata_ = "özel klasör kurulamadı";
    return t;
  }
  const std::string etiket = ekran_etiketi(std::getenv("DISPLAY"));
  t.kilit_yolu_ = *klasor / ("tek-" + etiket + ".kilit");
  t.soket_yolu_ = *klasor / ("tek-" + etiket + ".soket");

  // O_CLOEXEC: açtığımız tarayıcı ya da düzenleyici kilidi devralıp bizden uzun yaşamasın.
  t.kilit_fd_ = ::open(t.kilit_yolu_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (t.kilit_fd_ < 0) {
    t.hata_ = std::string("kilit dosyası açılamadı: ") + std::strerror(errno);
    return t;
  }
  int r;
  while ((r = ::flock(t.kilit_fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (r != 0) {
    if (errno == EWOULDBLOCK) {
      // kilit_fd_ stays open although the lock belongs to another process, because
      // ilk_surecin_pid() reads the PID through it.
      t.ilk_ = false;
    } else {
      t.hata_ = std::string("kilit alınamadı: ") + std::strerror(errno);
    }
    return t;
  }
  t.sahip_pid_ = ::getpid();
  const std::string pid = std::to_string(t.sahip_pid_) + "\n";
  // Truncation removes the previous holder's text before the new PID goes in. A failure here is
  // only recorded; the lock is held, so the socket is still set up.
  if (::ftruncate(t.kilit_fd_, 0) != 0 ||
      ::pwrite(t.kilit_fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    t.hata_ = "kilit dosyasına yazılamadı";

  bool sigdi = false;
  sockaddr_un a = adres(t.soket_yolu_, sigdi);
  if (!sigdi) {
    t.hata_ = "soket yolu çok uzun";
    return t;
  }
  int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    t.hata_ = std::string("soket açılamadı: ") + std::strerror(errno);
    return t;
  }
  // Kilit bizde: dosya ancak öldürülmüş bir önceki ilk süreçten kalmış olabilir.
  ::unlink(t.soket_yolu_.c_str());
  if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    t.hata_ = std::string("soket bağlanamadı: ") + std::strerror(errno);
    ::close(s);
    return t;
  }
  t.soket_fd_ = s;
  return t;
}

TekOrnek::TekOrnek(TekOrnek&& o) noexcept { *this = std::move(o); }

TekOrnek& TekOrnek::operator=(TekOrnek&& o) noexcept {
  if (this != &o) {
    // Releases this object's own socket and lock before taking over the other's. The source is
    // left with -1 descriptors, so its destructor closes nothing.
    kapat();
    ilk_ = o.ilk_;
    kilit_fd_ = std::exchange(o.kilit_fd_, -1);
    soket_fd_ = std::exchange(o.soket_fd_, -1);
    sahip_pid_ = std::exchange(o.sahip_pid_, 0);
    kilit_yolu_ = std::move(o.kilit_yolu_);
    soket_yolu_ = std::move(o.soket_yolu_);
    hata_ = std::move(o.hata_);
  }
  return *this;
}

TekOrnek::~TekOrnek() { kapat(); }

void TekOrnek::kapat() {
  if (soket_fd_ >= 0) {
    // Kilit hâlâ bizdeyken silinir: sonra ilk olan sürecin yeni soketi silinmesin. Çatallanmış bir
    // çocuk nesnenin kopyasını kapatırken ana sürecin soketine dokunmaz.
    if (sahip_pid_ == ::getpid()) ::unlink(soket_yolu_.c_str());
    ::close(soket_fd_);
    soket_fd_ = -1;
  }
  if (kilit_fd_ >= 0) {
    ::close(kilit_fd_);
    kilit_fd_ = -1;
  }
}

bool TekOrnek::goster_isareti_ver() {
  if (soket_yolu_.empty()) return false;
  bool sigdi = false;
  sockaddr_un a = adres(soket_yolu_, sigdi);
  if (!sigdi) return false;
  int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  static constexpr char kIsaret[] = "goster";
  ssize_t n;
  while ((n = ::sendto(s, kIsaret, sizeof kIsaret - 1, MSG_DONTWAIT | MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(&a), sizeof a)) < 0 &&
         errno == EINTR) {
  }
  // Alıcının kuyruğu doluysa işaret zaten bekliyor demektir.
  const bool tamam = n >= 0 || errno == EAGAIN;
  ::close(s);
  return tamam;
}

bool TekOrnek::isaret_geldi_mi() {
  if (soket_fd_ < 0) return false;
  bool geldi = false;
  char tampon[64];
  for (;;) {
    ssize_t n = ::recv(soket_fd_, tampon, sizeof tampon, MSG_DONTWAIT);
    // The content is not examined: each datagram counts, even an empty one, and several queued
    // signals merge into a single true.
    if (n >= 0) {
      geldi = true;
      continue;
    }
    if (errno == EINTR) continue;
    break;
  }
  return geldi;
}

pid_t TekOrnek::ilk_surecin_pid() const {
  if (kilit_fd_ < 0) return 0;
  char tampon[32] = {};
  ssize_t n = ::pread(kilit_fd_, tampon, sizeof tampon - 1, 0);
  if (n <= 0) return 0;
  char* son = nullptr;
  // The buffer starts zeroed and its last byte is never read into, so strtol meets a terminator.
  // "4321\n" gives 4321; text without leading digits gives 0.
  long pid = std::strtol(tampon, &son, 10);
  return (son != tampon && pid > 0) ? static_cast<pid_t>(pid) : 0;
}

}  // namespace morvadelin::platform
