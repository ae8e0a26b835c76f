#include "destek/sshfs_sunucusu.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/sistem.h"

namespace morvadelin::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* SSHD = "/usr/sbin/sshd";
constexpr const char* SSHFS = "/usr/bin/sshfs";
constexpr const char* FUSERMOUNT = "/usr/bin/fusermount3";

bool calistirilabilir(const char* yol) { return ::access(yol, X_OK) == 0; }

// Çekirdeğin verdiği boş bir loopback kapısı.
int bos_kapi() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t boy = sizeof a;
  int kapi = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &boy) == 0)
    kapi = ntohs(a.sin_port);
  ::close(s);
  return kapi;
}

bool kapi_dinliyor(int kapi) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(kapi));
  const bool baglandi = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return baglandi;
}

bool bagli_mi(const fs::path& nokta) {
  const auto b = platform::yolun_bagi(platform::sistem().bag_listesi(), nokta);
  return b && b->nokta == nokta.string() && b->tur == "fuse.sshfs";
}

std::string kullanici_adi() {
  const passwd* p = ::getpwuid(::geteuid());
  return p && p->pw_name ? p->pw_name : "";
}

std::string dosya(const fs::path& p) {
  std::ifstream f(p);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Programı başlatır; girdisi /dev/null, çıktısı ve hatası günlük dosyasına: arkada kalan torunları
// (sshfs'in auto_unmount yardımcısı, sshd'nin oturumları) testin çıktı borusunu tutmasın.
// olumde: test süreci ölünce çocuğa giden sinyal (0: yok). Başlatılamazsa -1.
pid_t baslat(const std::vector<std::string>& argv, const fs::path& gunluk, int olumde) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string gunluk_yolu = gunluk.string();
  const pid_t ana = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (olumde != 0) {
    ::prctl(PR_SET_PDEATHSIG, olumde);
    if (::getppid() != ana) ::_exit(127);
  }
  const int bos = ::open("/dev/null", O_RDONLY);
  const int yaz = ::open(gunluk_yolu.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (bos >= 0) ::dup2(bos, STDIN_FILENO);
  if (yaz >= 0) {
    ::dup2(yaz, STDOUT_FILENO);
    ::dup2(yaz, STDERR_FILENO);
  }
  ::execv(args[0], args.data());
  ::_exit(127);
}

// Çocuğun bitişini bekler: çıkış kodu; sinyalle bittiyse -1.
int bitisini_bekle(pid_t pid) {
  int durum = 0;
  while (::waitpid(pid, &durum, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

}  // namespace

SshfsSunucusu::SshfsSunucusu() {
  // FUSE'suz makine (aygıtı olmayan kap) atlanır; araçlar ise README'nin test komutunun kurduğu
  // paketlerdendir (openssh-server, sshfs): yoklukları düşüştür.
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    eksik_ = "/dev/fuse";
    return;
  }
  for (const char* p : {SSHD, SSHFS, FUSERMOUNT, "/usr/bin/ssh-keygen"})
    if (!calistirilabilir(p)) hata_ += std::string(" ") + p;
  if (!hata_.empty()) {
    hata_ = "eksik araç (scripts/bagimliliklar.sh --test kurar):" + hata_;
    return;
  }
  const fs::path k = fs::canonical(klasor_.yol());
  pay_ = k / "pay";
  fs::create_directories(pay_);
  for (const char* ad : {"sunucu_anahtari", "kullanici_anahtari"}) {
    if (!platform::program_ciktisi({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "morvadelin-test",
                                    "-f", (k / ad).string()},
                                   30s)) {
      hata_ = std::string("ssh-keygen ") + ad + " yapamadı";
      return;
    }
  }
  fs::copy_file(k / "kullanici_anahtari.pub", k / "yetkili_anahtarlar");
  // Kökün sshd'si ayrıcalık ayırma klasörünü ister; paketin hizmeti onu açılışta kurar, burada
  // hizmet hiç başlamamış olabilir. Makinenin sshd yapılandırmasına dokunmaz.
  if (::geteuid() == 0 && !fs::exists("/run/sshd")) {
    std::error_code ec;
    fs::create_directories("/run/sshd", ec);
    fs::permissions("/run/sshd", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec, ec);
  }
  // Kapıyı çekirdek verir; sshd bağlanmadan biri onu kaparsa sshd çıkar, yeni kapıyla bir daha.
  for (int deneme = 0; deneme < 3 && sshd_ < 0; ++deneme)
    if (!sshd_baslat()) hata_ = "sshd başlamadı:\n" + sshd_gunlugu();
  if (sshd_ < 0) return;
  hata_.clear();
  izleme_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (izleme_ < 0 || !izle(pay_, "")) hata_ = "inotify kurulamadı";
}

bool SshfsSunucusu::sshd_baslat() {
  const fs::path k = pay_.parent_path();
  kapi_ = bos_kapi();
  if (kapi_ == 0) return false;
  std::ofstream(k / "sshd_config") << "ListenAddress 127.0.0.1\n"
                                   << "Port " << kapi_ << "\n"
                                   << "HostKey " << (k / "sunucu_anahtari").string() << "\n"
                                   << "AuthorizedKeysFile " << (k / "yetkili_anahtarlar").string() << "\n"
                                   << "AllowUsers " << kullanici_adi() << "\n"
                                   << "PasswordAuthentication no\nKbdInteractiveAuthentication no\nUsePAM no\n"
                                   << "StrictModes no\nPidFile none\nSubsystem sftp internal-sftp\n";
  const std::string yapilandirma = (k / "sshd_config").string();
  const fs::path gunluk = k / "sshd.log";
  // Test süreci çökerse sshd de gitsin.
  const pid_t pid = baslat({SSHD, "-D", "-e", "-f", yapilandirma}, gunluk, SIGTERM);
  if (pid < 0) return false;
  sshd_ = pid;
  const bool dinliyor = yokla(
      [&] {
        int durum = 0;
        if (sshd_ > 0 && ::waitpid(sshd_, &durum, WNOHANG) == sshd_) sshd_ = -1;
        return sshd_ < 0 || kapi_dinliyor(kapi_);
      },
      20s);
  if (sshd_ > 0 && dinliyor) return true;
  if (sshd_ > 0) {
    ::kill(sshd_, SIGKILL);
    ::waitpid(sshd_, nullptr, 0);
    sshd_ = -1;
  }
  return false;
}

std::string SshfsSunucusu::sshd_gunlugu() const { return dosya(pay_.parent_path() / "sshd.log"); }

std::optional<fs::path> SshfsSunucusu::bagla(const std::string& ad) {
  if (sshd_ < 0) return std::nullopt;
  const fs::path k = pay_.parent_path();
  const fs::path nokta = k / ad;
  fs::create_directories(nokta);
  // Kullanıcının ssh yapılandırması ve bilinen sunucuları okunmaz, yazılmaz; parola sorulmaz.
  // auto_unmount: sshfs hangi yolla biterse bitsin bağ çözülür.
  const std::string secenekler = "IdentityFile=" + (k / "kullanici_anahtari").string() +
                                 ",IdentitiesOnly=yes,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                 "BatchMode=yes,ConnectTimeout=20,auto_unmount";
  const fs::path gunluk = k / ("sshfs_" + ad + ".log");
  const pid_t pid = baslat({SSHFS, "-F", "/dev/null", "-p", std::to_string(kapi_), "-o", secenekler,
                            kullanici_adi() + "@127.0.0.1:" + pay_.string(), nokta.string()},
                           gunluk, 0);
  // sshfs bağ kurulunca arkaya geçer ve ilk süreci 0 ile biter.
  const int kod = pid < 0 ? -1 : bitisini_bekle(pid);
  if (kod != 0 || !yokla([&] { return bagli_mi(nokta); }, 20s)) {
    hata_ = "sshfs " + nokta.string() + " bağlanamadı (çıkış " + std::to_string(kod) + "):\n" + dosya(gunluk) +
            "\nsshd:\n" + sshd_gunlugu();
    return std::nullopt;
  }
  baglar_.push_back(nokta);
  return nokta;
}

bool SshfsSunucusu::izle(const fs::path& klasor, const std::string& onek) {
  const int w = ::inotify_add_watch(izleme_, klasor.c_str(), IN_OPEN | IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
  if (w < 0) return false;
  izlenen_[w] = onek;
  return true;
}

std::vector<std::string> SshfsSunucusu::acilanlar() {
  std::vector<std::string> adlar;
  if (izleme_ < 0) return adlar;
  alignas(inotify_event) char tampon[8192];
  for (;;) {
    const ssize_t n = ::read(izleme_, tampon, sizeof tampon);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n;) {
      const auto* o = reinterpret_cast<const inotify_event*>(tampon + i);
      // Klasörün okunması (opendir) dosya açmak değildir: sunucuda klasörleri gezen başka bir süreç
      // (ya da doğrudan ve bağ üzerinden aynı ağacı gezen biri) onu açabilir. Oluşturma ve yazma sayılır.
      const bool klasor_okuma = (o->mask & IN_ISDIR) && (o->mask & IN_OPEN);
      const auto izlenen = izlenen_.find(o->wd);
      if (o->len > 0 && !klasor_okuma && izlenen != izlenen_.end()) adlar.push_back(izlenen->second + o->name);
      i += static_cast<ssize_t>(sizeof(inotify_event) + o->len);
    }
  }
  // Paya sonradan kurulan klasörlerin içi de izlenir (denenen klasördeki deneme dosyası).
  std::error_code ec;
  for (fs::directory_iterator it(pay_, ec), son; !ec && it != son; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) izle(it->path(), it->path().filename().string() + "/");
  return adlar;
}

SshfsSunucusu::~SshfsSunucusu() {
  // Önce bağlar (tembel çözme: içinde açık dosya kalsa da ad alanından hemen çıkar), sonra sunucu.
  for (const auto& nokta : baglar_) {
    const pid_t pid = baslat({FUSERMOUNT, "-u", "-z", nokta.string()}, pay_.parent_path() / "fusermount.log", 0);
    if (pid > 0) bitisini_bekle(pid);
    yokla([&] { return !bagli_mi(nokta); }, 10s);
  }
  if (sshd_ > 0) {
    ::kill(sshd_, SIGTERM);
    if (!yokla([&] { return ::waitpid(sshd_, nullptr, WNOHANG) == sshd_; }, 10s)) {
      ::kill(sshd_, SIGKILL);
      ::waitpid(sshd_, nullptr, 0);
    }
  }
  if (izleme_ >= 0) ::close(izleme_);
}

}  // namespace morvadelin::test
