#include "platform/sistem.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace morvadelin::platform {
namespace fs = std::filesystem;

namespace {

// Linux'un statfs f_type değerleri (linux/magic.h ile aynı sayılar).
constexpr long kCifs = 0xFF534D42L;
constexpr long kSmb2 = 0xFE534D42L;
constexpr long kSmb = 0x517B;
constexpr long kNfs = 0x6969;
constexpr long kAfs = 0x5346414FL;
constexpr long kCeph = 0x00C36400L;
constexpr long kFuse = 0x65735546L;

// mountinfo satırındaki yolda boşluk gibi karakterler \040 biçiminde kaçırılır.
std::string kacisi_coz(const std::string& s) {
  std::string cikti;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size()) {
      int deger = 0;
      bool gecerli = true;
      for (size_t j = 1; j <= 3; ++j) {
        char c = s[i + j];
        if (c < '0' || c > '7') {
          gecerli = false;
          break;
        }
        deger = deger * 8 + (c - '0');
      }
      if (gecerli) {
        cikti.push_back(static_cast<char>(deger));
        i += 3;
        continue;
      }
    }
    cikti.push_back(s[i]);
  }
  return cikti;
}

// mountinfo satırının gereken alanları: kök, bağ noktası, dosya sistemi türü, kaynak (kaçışları
// çözülmüş).
struct BagSatiri {
  std::string kok, nokta, tur, kaynak;
  std::string secenekler;  // bağın seçenekleri, virgül, süper bloğun seçenekleri
};

BagSatiri bag_satiri(const std::string& satir) {
  std::istringstream s(satir);
  std::string alan;
  BagSatiri b;
  for (int i = 0; i < 6 && s >> alan; ++i) {
    if (i == 3) b.kok = kacisi_coz(alan);
    if (i == 4) b.nokta = kacisi_coz(alan);
    if (i == 5) b.secenekler = alan;
  }
  // İsteğe bağlı alanlar "-" ile biter; ardından dosya sistemi türü, kaynak ve süper blok seçenekleri.
  while (s >> alan && alan != "-") {
  }
  std::string super;
  s >> b.tur >> b.kaynak >> super;
  b.kaynak = kacisi_coz(b.kaynak);
  if (!super.empty()) b.secenekler += "," + super;
  return b;
}

// Virgüllü seçenek listesinde tam olarak bu seçenek ("nobrl", "local_lock=all") var mı.
bool secenek_var(std::string_view liste, std::string_view secenek) {
  while (!liste.empty()) {
    const auto virgul = liste.find(',');
    if (liste.substr(0, virgul) == secenek) return true;
    if (virgul == std::string_view::npos) break;
    liste.remove_prefix(virgul + 1);
  }
  return false;
}

// Yerel ayardan bağımsız: Türkçe yerel ayarda 'I' 'i' olmaz, adres karşılaştırması da değişmemeli.
char ascii_kucuk(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ascii_esit(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_kucuk(a[i]) != ascii_kucuk(b[i])) return false;
  return true;
}

bool ayrac(char c) { return c == '/' || c == '\\'; }

// gvfs adlarındaki değerler URI biçiminde kaçırılır (boşluk %20).
std::string yuzde_coz(std::string_view s) {
  auto onaltilik = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string cikti;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && onaltilik(s[i + 1]) >= 0 && onaltilik(s[i + 2]) >= 0) {
      cikti.push_back(static_cast<char>(onaltilik(s[i + 1]) * 16 + onaltilik(s[i + 2])));
      i += 2;
    } else {
      cikti.push_back(s[i]);
    }
  }
  return cikti;
}

std::vector<std::string> parcalar(std::string_view yol) {
  std::vector<std::string> p;
  size_t bas = 0;
  for (size_t i = 0; i <= yol.size(); ++i) {
    if (i < yol.size() && !ayrac(yol[i])) continue;
    if (i > bas) p.emplace_back(yol.substr(bas, i - bas));
    bas = i + 1;
  }
  return p;
}

// gvfs'in paylaşım klasörünün adı: "smb-share:server=ADRES,share=pay[,user=...]" (anahtarlar sıralı,
// değerler kaçırılmış). Sunucu ve pay bu adresinkilerse klasörün paylaşımdaki yeri (prefix), yoksa nullopt.
constexpr std::string_view kGvfsOneki = "smb-share:";

std::optional<std::vector<std::string>> gvfs_paylasimi(std::string_view ad, const PaylasimAdresi& adres) {
  const auto g = gvfs_paylasim_adresi(ad);
  if (!g || !ascii_esit(g->sunucu, adres.sunucu) || !ascii_esit(g->pay, adres.pay)) return std::nullopt;
  return g->alt;
}

std::optional<int> bitisi_bekle(pid_t pid, std::chrono::steady_clock::time_point son);
int xdg_ac_gercek(const std::string& hedef);

CalismaSonucu program_calistir_gercek(const std::vector<std::string>& argv) {
  CalismaSonucu sonuc;
  if (argv.empty() || argv[0].find('/') == std::string::npos) return sonuc;
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) return sonuc;
  posix_spawn_file_actions_t eylem;
  posix_spawn_file_actions_init(&eylem);
  posix_spawn_file_actions_addopen(&eylem, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&eylem, boru[1], STDERR_FILENO);
  posix_spawnattr_t ozellik;
  posix_spawnattr_init(&ozellik);
  posix_spawnattr_setflags(&ozellik, POSIX_SPAWN_SETSID);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int hata = posix_spawn(&pid, args[0], &eylem, &ozellik, args.data(), environ);
  posix_spawnattr_destroy(&ozellik);
  posix_spawn_file_actions_destroy(&eylem);
  ::close(boru[1]);
  if (hata != 0) {
    ::close(boru[0]);
    return sonuc;
  }
  constexpr std::size_t SINIR = 65536;
  char tampon[4096];
  for (;;) {
    const ssize_t n = ::read(boru[0], tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (sonuc.hata.size() < SINIR) sonuc.hata.append(tampon, std::min(static_cast<std::size_t>(n), SINIR - sonuc.hata.size()));
  }
  ::close(boru[0]);
  int durum = 0;
  while (::waitpid(pid, &durum, 0) < 0) {
    if (errno != EINTR) return sonuc;
  }
  sonuc.kod = WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
  return sonuc;
}

void yerine_calistir_gercek(const std::vector<std::string>& argv) {
  if (argv.empty()) return;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(args[0], args.data());
}

SistemCagrilari gercek_cagrilar() {
  SistemCagrilari c;
  c.bag_listesi = [] {
    std::ifstream f("/proc/self/mountinfo");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  };
  c.dosya_sistemi_turu = [](const fs::path& yol) -> std::optional<long> {
    struct statfs bilgi{};
    if (::statfs(yol.c_str(), &bilgi) != 0) return std::nullopt;
    return static_cast<long>(bilgi.f_type);
  };
  c.sema_isleyicisi = [](const std::string& sema) -> std::string {
    const auto c = program_ciktisi({"xdg-mime", "query", "default", "x-scheme-handler/" + sema}, std::chrono::seconds(5));
    if (!c) return {};
    std::string s = *c;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
  };
  c.xdg_ac = xdg_ac_gercek;
  c.program_calistir = program_calistir_gercek;
  c.yerine_calistir = yerine_calistir_gercek;
  c.dosya_ac = [](const char* yol, int bayrak, unsigned kip) { return ::open(yol, bayrak, static_cast<mode_t>(kip)); };
  c.dosya_yaz = [](int fd, const void* veri, std::size_t boy) { return static_cast<long>(::write(fd, veri, boy)); };
  c.dosya_oku = [](int fd, void* tampon, std::size_t boy) { return static_cast<long>(::read(fd, tampon, boy)); };
  c.diske_indir = [](int fd) { return ::fsync(fd); };
  c.dosya_kapat = [](int fd) { return ::close(fd); };
  c.ad_degistir = [](const char* eski, const char* yeni) { return ::rename(eski, yeni); };
  c.dosya_sil = [](const char* yol) { return ::unlink(yol); };
  return c;
}

SistemCagrilari& tablo() {
  static SistemCagrilari t = gercek_cagrilar();
  return t;
}

}  // namespace

const SistemCagrilari& sistem() { return tablo(); }

SistemDegisikligi::SistemDegisikligi(const std::function<void(SistemCagrilari&)>& degistir) : eski_(tablo()) {
  degistir(tablo());
}

SistemDegisikligi::~SistemDegisikligi() { tablo() = eski_; }

std::string fuse_alt_turu(std::istream& f, const fs::path& yol) {
  std::ostringstream liste;
  liste << f.rdbuf();
  const auto b = yolun_bagi(liste.str(), yol);
  if (b && b->tur.starts_with("fuse.")) return b->tur.substr(5);
  return {};
}

bool ag_dosya_sistemi_mi(long tur, std::string_view alt) {
  switch (tur) {
    case kCifs:
    case kSmb2:
    case kSmb:
    case kNfs:
    case kAfs:
    case kCeph:
      return true;
    case kFuse:
      return alt == "sshfs" || alt == "davfs" || alt == "davfs2" || alt == "s3fs" ||
             alt == "gvfsd-fuse" || alt == "rclone" || alt == "smbnetfs" || alt == "curlftpfs";
    default:
      return false;
  }
}

KilitDurumu kilit_durumu(std::string_view tur, std::string_view secenekler) {
  // FUSE bağı kilitleri bu bilgisayarın çekirdeğinde tutar: gvfs de sshfs de kilidi sunucuya iletmez.
  if (tur == "fuse" || tur.starts_with("fuse.")) return KilitDurumu::Ulasmaz;
  if (tur == "cifs" || tur == "smb3")
    return secenek_var(secenekler, "nobrl") ? KilitDurumu::Ulasmaz : KilitDurumu::Ulasir;
  if (tur == "nfs" || tur == "nfs4") {
    // nolock ve local_lock=all|posix kilitleri bu bilgisayarda bırakır; flock kilitleri SQLite'ın değil.
    if (secenek_var(secenekler, "nolock") || secenek_var(secenekler, "local_lock=all") ||
        secenek_var(secenekler, "local_lock=posix"))
      return KilitDurumu::Ulasmaz;
    return KilitDurumu::Ulasir;
  }
  return KilitDurumu::Yerel;
}

std::optional<BagBilgisi> yolun_bagi(std::string_view mountinfo, const fs::path& yol) {
  std::optional<BagBilgisi> en_iyi;
  const std::string hedef = yol.string();
  std::istringstream f{std::string(mountinfo)};
  for (std::string satir; std::getline(f, satir);) {
    const BagSatiri b = bag_satiri(satir);
    const std::string& nokta = b.nokta;
    if (nokta.empty() || b.tur.empty()) continue;
    const bool icinde = hedef == nokta || nokta == "/" ||
                        (hedef.size() > nokta.size() && hedef.compare(0, nokta.size(), nokta) == 0 &&
                         hedef[nokta.size()] == '/');
    if (!icinde || (en_iyi && nokta.size() < en_iyi->nokta.size())) continue;
    en_iyi = BagBilgisi{nokta, b.tur, b.kaynak, kilit_durumu(b.tur, b.secenekler)};
  }
  return en_iyi;
}

std::optional<BagBilgisi> klasorun_bagi(const fs::path& yol) {
  if (yol.empty()) return std::nullopt;
  std::error_code ec;
  fs::path bak = fs::absolute(yol, ec);
  if (ec) return std::nullopt;
  while (!fs::exists(bak, ec) && bak.has_parent_path() && bak != bak.parent_path()) bak = bak.parent_path();
  // Yazılışına değil vardığı yere bakılır: sshfs bağına giden sembolik bağ da sshfs'tir.
  fs::path gercek = fs::canonical(bak, ec);
  if (ec) gercek = bak.lexically_normal();
  return yolun_bagi(sistem().bag_listesi(), gercek);
}

std::optional<PaylasimAdresi> gvfs_paylasim_adresi(std::string_view ad) {
  if (!ad.starts_with(kGvfsOneki)) return std::nullopt;
  std::optional<std::string> sunucu, pay;
  std::string onek;
  std::istringstream ogeler(std::string(ad.substr(kGvfsOneki.size())));
  for (std::string oge; std::getline(ogeler, oge, ',');) {
    const auto esit = oge.find('=');
    if (esit == std::string::npos) continue;
    const std::string anahtar = oge.substr(0, esit);
    std::string deger = yuzde_coz(std::string_view(oge).substr(esit + 1));
    if (anahtar == "server") sunucu = std::move(deger);
    else if (anahtar == "share") pay = std::move(deger);
    else if (anahtar == "prefix") onek = std::move(deger);
  }
  if (!sunucu || !pay || sunucu->empty() || pay->empty()) return std::nullopt;
  return PaylasimAdresi{*sunucu, *pay, parcalar(onek)};
}

bool paylasim_adresi_mi(std::string_view yol) { return yol.size() >= 2 && ayrac(yol[0]) && ayrac(yol[1]); }

std::optional<PaylasimAdresi> paylasim_adresi_coz(std::string_view yol) {
  if (!paylasim_adresi_mi(yol)) return std::nullopt;
  std::vector<std::string> p;
  for (auto& parca : parcalar(yol)) {
    if (parca == "..") return std::nullopt;
    if (parca != ".") p.push_back(std::move(parca));
  }
  if (p.size() < 2) return std::nullopt;
  PaylasimAdresi a{p[0], p[1], {}};
  a.alt.assign(std::make_move_iterator(p.begin() + 2), std::make_move_iterator(p.end()));
  return a;
}

std::optional<fs::path> paylasim_bag_yolu(const PaylasimAdresi& adres, std::string_view mountinfo) {
  std::optional<fs::path> en_iyi;
  size_t en_uzun = 0;
  bool en_kilitli = false;
  // Bağ, paylaşımın `onek` klasörünü `klasor`de gösteriyor: adres onun altındaysa aday. Kilitleri
  // sunucuya taşıyan bağ taşımayanı (gvfs, nobrl'li cifs) her zaman geçer: aynı pay ikisiyle de
  // bağlıysa veritabanı doğru olanda açılır. Sonra en derin önek kazanır; eşitlikte sonra bağlanan
  // (listede sonra gelen) öncekini örter.
  auto aday = [&](const fs::path& klasor, const std::vector<std::string>& onek, bool kilitli) {
    if (onek.size() > adres.alt.size()) return;
    if (en_iyi && (en_kilitli != kilitli ? en_kilitli : onek.size() < en_uzun)) return;
    for (size_t i = 0; i < onek.size(); ++i)
      if (!ascii_esit(onek[i], adres.alt[i])) return;
    fs::path p = klasor;
    for (size_t i = onek.size(); i < adres.alt.size(); ++i) p /= adres.alt[i];
    en_iyi = std::move(p);
    en_uzun = onek.size();
    en_kilitli = kilitli;
  };
  std::istringstream f{std::string(mountinfo)};
  for (std::string satir; std::getline(f, satir);) {
    const BagSatiri b = bag_satiri(satir);
    if (b.nokta.empty()) continue;
    if (b.tur == "cifs" || b.tur == "smb3") {
      // Kaynak //ADRES/pay ya da //ADRES/pay/alt (paylaşımın bir klasörü bağlanmış olabilir).
      const auto k = paylasim_adresi_coz(b.kaynak);
      if (!k || !ascii_esit(k->sunucu, adres.sunucu) || !ascii_esit(k->pay, adres.pay)) continue;
      std::vector<std::string> onek = k->alt;
      // Kök "/" değilse bağ, kaynağın bir alt klasörünü gösterir (bind); önek yolu kaynakta zaten
      // varsa (prefixpath ile bağlanmış paylaşım) bir daha eklenmez.
      const auto kok = parcalar(b.kok);
      if (!kok.empty() && !(onek.size() >= kok.size() && std::equal(kok.begin(), kok.end(), onek.end() - kok.size())))
        onek.insert(onek.end(), kok.begin(), kok.end());
      aday(b.nokta, onek, kilit_durumu(b.tur, b.secenekler) == KilitDurumu::Ulasir);
    } else if (b.tur == "fuse.gvfsd-fuse") {
      // gvfs tek bir FUSE bağıdır (/run/user/<uid>/gvfs); her paylaşım onun içinde bir klasör.
      const fs::path nokta = b.nokta;
      if (auto onek = gvfs_paylasimi(nokta.filename().string(), adres)) {
        aday(nokta, *onek, false);
        continue;
      }
      std::error_code ec;
      for (fs::directory_iterator it(nokta, ec), son; !ec && it != son; it.increment(ec)) {
        if (auto onek = gvfs_paylasimi(it->path().filename().string(), adres)) aday(it->path(), *onek, false);
      }
    }
  }
  return en_iyi;
}

std::optional<fs::path> yerel_yol(std::string_view yol) {
  if (!paylasim_adresi_mi(yol)) return fs::path(yol);
  const auto adres = paylasim_adresi_coz(yol);
  if (!adres) return std::nullopt;
  return paylasim_bag_yolu(*adres, sistem().bag_listesi());
}

bool uzak_yol_mu(const fs::path& yol) {
  if (yol.empty()) return false;
  const auto yerel = yerel_yol(yol.native());
  if (!yerel) return false;
  std::error_code ec;
  fs::path bak = fs::absolute(*yerel, ec);
  if (ec) return false;
  while (!fs::exists(bak, ec) && bak.has_parent_path() && bak != bak.parent_path()) bak = bak.parent_path();
  const auto& s = sistem();
  const auto tur = s.dosya_sistemi_turu(bak);
  if (!tur) return false;
  if (*tur == kFuse) {
    fs::path gercek = fs::weakly_canonical(bak, ec);
    std::istringstream mountinfo(s.bag_listesi());
    return ag_dosya_sistemi_mi(*tur, fuse_alt_turu(mountinfo, ec ? bak : gercek));
  }
  return ag_dosya_sistemi_mi(*tur);
}

std::string bilgisayar_adi() {
  if (const char* ad = std::getenv("COMPUTERNAME"); ad && *ad) return ad;
  char tampon[256] = {};
  if (::gethostname(tampon, sizeof tampon - 1) == 0) return tampon;
  return {};
}

std::optional<std::string> program_ciktisi(const std::vector<std::string>& argv,
                                           std::chrono::milliseconds sinir) {
  if (argv.empty()) return std::nullopt;
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t eylem;
  posix_spawn_file_actions_init(&eylem);
  posix_spawn_file_actions_adddup2(&eylem, boru[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&eylem, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&eylem, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const bool yol_verildi = argv[0].find('/') != std::string::npos;
  int hata = yol_verildi ? posix_spawn(&pid, args[0], &eylem, nullptr, args.data(), environ)
                         : posix_spawnp(&pid, args[0], &eylem, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&eylem);
  ::close(boru[1]);
  if (hata != 0) {
    ::close(boru[0]);
    return std::nullopt;
  }
  std::string cikti;
  const auto son = std::chrono::steady_clock::now() + sinir;
  auto kalan_ms = [&] {
    auto k = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, k.count()));
  };
  bool zaman_asimi = false;
  for (;;) {
    const int kalan = kalan_ms();
    if (kalan <= 0) {
      zaman_asimi = true;
      break;
    }
    pollfd p{boru[0], POLLIN, 0};
    int r = ::poll(&p, 1, kalan);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      // Süre doldu ya da poll bozuldu: ikisinde de çocuğu beklemeden bitiririz.
      zaman_asimi = true;
      break;
    }
    char tampon[4096];
    ssize_t n = ::read(boru[0], tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    cikti.append(tampon, static_cast<size_t>(n));
  }
  ::close(boru[0]);
  // Çıktısını kapatıp çalışmayı sürdüren program da süre sınırına tabi: bitişi de süre içinde beklenir.
  int durum = 0;
  bool bitti = false;
  if (!zaman_asimi) {
    int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pfd >= 0) {
      pollfd p{pfd, POLLIN, 0};
      int r;
      while ((r = ::poll(&p, 1, kalan_ms())) < 0 && errno == EINTR) {
      }
      ::close(pfd);
      zaman_asimi = r <= 0;
    } else {
      // pidfd olmayan çekirdekte kısa aralıklarla yoklanır.
      for (;;) {
        pid_t w = ::waitpid(pid, &durum, WNOHANG);
        if (w == pid) {
          bitti = true;
          break;
        }
        if (w < 0 && errno != EINTR) break;
        if (kalan_ms() <= 0) {
          zaman_asimi = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }
  if (zaman_asimi && !bitti) ::kill(pid, SIGKILL);
  if (!bitti)
    while (::waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
    }
  if (zaman_asimi || !WIFEXITED(durum) || WEXITSTATUS(durum) != 0) return std::nullopt;
  return cikti;
}

fs::path masaustu_klasoru() {
  if (auto c = program_ciktisi({"xdg-user-dir", "DESKTOP"}, std::chrono::seconds(5))) {
    std::string s = *c;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    if (!s.empty() && s.front() == '/') return s;
  }
  const char* ev = std::getenv("HOME");
  return fs::path(ev && *ev ? ev : "/tmp") / "Desktop";
}

namespace {

// Çocuğun bitişini son ana dek bekler; bittiyse waitpid durumu, süre dolduysa boş.
std::optional<int> bitisi_bekle(pid_t pid, std::chrono::steady_clock::time_point son) {
  const int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  std::optional<int> sonuc;
  for (;;) {
    int durum = 0;
    const pid_t w = ::waitpid(pid, &durum, WNOHANG);
    if (w == pid) {
      sonuc = durum;
      break;
    }
    // Başkası beklediyse (SIGCHLD yok sayılıyorsa) kod öğrenilemez: açıldı sayılır.
    if (w < 0 && errno != EINTR) {
      sonuc = 0;
      break;
    }
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    if (kalan.count() <= 0) break;
    if (pfd >= 0) {
      pollfd p{pfd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(std::min<long long>(kalan.count(), 1000)));
    } else {
      // pidfd olmayan çekirdekte kısa aralıklarla yoklanır.
      std::this_thread::sleep_for(std::min(kalan, std::chrono::milliseconds(20)));
    }
  }
  if (pfd >= 0) ::close(pfd);
  return sonuc;
}

std::mutex kanca_kilidi;
// Hiç yıkılmaz: çıktıyı okuyan iş parçacığı açıcının devrettiği programa dek sürebilir, süreç
// sonlandırıcılarından sonra da kancayı yerinde bulur.
std::function<void(const std::string&, const std::string&)>& cikti_kancasi() {
  static auto* k = new std::function<void(const std::string&, const std::string&)>;
  return *k;
}

// Çocuğun çıktısını sonuna dek okur (açtığı tarayıcı boruyu devralırsa onunkini de: boru dolup onu
// durdurmasın), ilk 4 KB'ı temizlenmiş olarak kancaya verir.
void ciktiyi_oku(int fd, std::string gizli) {
  constexpr std::size_t SINIR = 4096;
  std::string metin;
  char tampon[1024];
  for (;;) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (metin.size() < SINIR) metin.append(tampon, std::min<std::size_t>(static_cast<std::size_t>(n), SINIR - metin.size()));
  }
  ::close(fd);
  const std::string temiz = cocuk_ciktisi_temizle(metin, gizli);
  if (temiz.empty()) return;
  std::function<void(const std::string&, const std::string&)> k;
  {
    std::lock_guard kilit(kanca_kilidi);
    k = cikti_kancasi();
  }
  if (k) k("xdg-open", temiz);
}

// xdg-open'ı kabuksuz, girdisi /dev/null, çıktısı ve hatası bir boruya bağlı başlatır; boruyu bir
// iş parçacığı okur. Başlatılamazsa -1.
pid_t xdg_open_baslat(const std::string& hedef) {
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t eylem;
  posix_spawn_file_actions_init(&eylem);
  posix_spawn_file_actions_addopen(&eylem, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&eylem, boru[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&eylem, boru[1], STDERR_FILENO);
  // "--" yok: xdg-open tanımıyor; tireyle başlayan hedef seçenek sanılmasın diye yol biçimine çevrilir.
  std::string arg = hedef;
  if (arg.front() == '-') arg = "./" + arg;
  char* args[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
  pid_t pid = 0;
  const int hata = posix_spawnp(&pid, "xdg-open", &eylem, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&eylem);
  ::close(boru[1]);
  if (hata != 0) {
    ::close(boru[0]);
    return -1;
  }
  try {
    std::thread(ciktiyi_oku, boru[0], hedef).detach();
  } catch (...) {
    ::close(boru[0]);
  }
  return pid;
}

int xdg_ac_gercek(const std::string& hedef) {
  if (hedef.empty()) return -1;
  const pid_t pid = xdg_open_baslat(hedef);
  if (pid < 0) return -1;
  const auto durum = bitisi_bekle(pid, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!durum) {
    // Açtığı programı bekleyen xdg-open: devretmiş sayılır; zombi kalmasın diye arkada beklenir.
    std::thread([pid] {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return 0;
  }
  if (WIFEXITED(*durum)) return WEXITSTATUS(*durum);
  return 128 + (WIFSIGNALED(*durum) ? WTERMSIG(*durum) : 0);
}

}  // namespace

void varsayilanla_ac(const std::string& hedef, std::function<void(bool)> sonuc, std::chrono::milliseconds sinir) {
  if (hedef.empty()) {
    sonuc(false);
    return;
  }
  const pid_t pid = xdg_open_baslat(hedef);
  if (pid < 0) {
    sonuc(false);
    return;
  }
  const auto son = std::chrono::steady_clock::now() + sinir;
  std::thread([pid, son, sonuc = std::move(sonuc)] {
    const auto durum = bitisi_bekle(pid, son);
    sonuc(!durum || (WIFEXITED(*durum) && WEXITSTATUS(*durum) == 0));
    // Sınırda hâlâ çalışan (açtığı programı bekleyen) xdg-open da zombi kalmasın.
    if (!durum)
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
  }).detach();
}

void cocuk_ciktisi_kancasi(std::function<void(const std::string&, const std::string&)> fn) {
  std::lock_guard kilit(kanca_kilidi);
  cikti_kancasi() = std::move(fn);
}

std::string cocuk_ciktisi_temizle(std::string_view metin, std::string_view gizli) {
  auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::string sonuc;
  while (!metin.empty()) {
    const auto sn = metin.find('\n');
    std::string_view satir = metin.substr(0, sn);
    metin = sn == std::string_view::npos ? std::string_view{} : metin.substr(sn + 1);
    // Bağlantının başladığı sözcükten satır sonuna dek gider: çözülmüş bağlantı boşluk da taşır.
    std::size_t yer = satir.find("://");
    if (!gizli.empty()) yer = std::min(yer, satir.find(gizli));
    bool gizlendi = false;
    if (yer != std::string_view::npos) {
      while (yer > 0 && !bosluk(satir[yer - 1])) --yer;
      satir = satir.substr(0, yer);
      gizlendi = true;
    }
    while (!satir.empty() && bosluk(satir.front())) satir.remove_prefix(1);
    while (!satir.empty() && bosluk(satir.back())) satir.remove_suffix(1);
    if (satir.empty() && !gizlendi) continue;
    if (!sonuc.empty()) sonuc += "; ";
    sonuc += satir;
    if (gizlendi) sonuc += satir.empty() ? "<bağlantı>" : " <bağlantı>";
  }
  return sonuc;
}

fs::path calisan_program() {
  // İlk çağrıda (açılışta, yollar kurulurken) bir kez okunur: güncelleme dosyayı yeniden adlandırarak
  // değiştirince bağ " (deleted)" ile biten eski dosyayı gösterir, yeni program aynı yoldadır.
  static const fs::path yol = [] {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : p;
  }();
  return yol;
}

}  // namespace morvadelin::platform
