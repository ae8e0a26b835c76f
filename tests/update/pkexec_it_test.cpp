// Yönetici izninin sonuçları gerçek pkexec'le: test kendi bağ ad alanında kendi sistem veri yolunu
// (dbus-daemon) ve polkit hizmetini (polkitd, kendi kural klasörüyle) başlatır; kurucu, programın
// kullandığı çalıştırıcıyla (kendi oturumunda, uçbirimsiz) sıradan bir hesabın haklarıyla başlar.
// Aracı yokken, aracı (pkttyagent, kendi uçbiriminde) yanlış parola alınca, kural izin vermeyince,
// izin verilip kurucu başarısız ya da başarılı bitince ve polkit hiç yokken pkexec'in bitişi
// programın ayırdığı sonuçtur. Makinenin veri yoluna ve kurallarına dokunulmaz.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "destek/gecici.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"
#include "update/guncelleyici.h"

extern char** environ;

namespace morvadelin::update::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using morvadelin::test::GeciciKlasor;
using morvadelin::test::kosul_bekle;

// pkttyagent'ı kendi uçbiriminde çalıştırır; kaydolunca hazır dosyasını kurar, parola sorulunca
// verilen parolayı yazar. pkttyagent bildirim ucunu kaydolunca kapatır, kaydolamayınca da (hata
// yazıp çıkarken): hazır ancak aracı hâlâ çalışıyorsa ve uçbirimine hata yazmadıysa kurulur; yoksa
// hazır yerine hata dosyasına aracının yazdıkları. Uçbiriminin bütün çıktısı günlük dosyasına.
constexpr const char* AJAN = R"(import os, pty, select, sys, termios, time
hedef, hazir, parola = sys.argv[1], sys.argv[2], sys.argv[3]
r, w = os.pipe()
os.set_inheritable(w, True)
pid, fd = pty.fork()
if pid == 0:
    os.execv("/usr/bin/pkttyagent", ["pkttyagent", "--notify-fd", str(w), "--process", hedef])
os.close(w)
os.read(r, 1)
# Aracının uçbirimi (yankısı buradan okunur).
uc = os.open(os.readlink("/proc/%d/fd/0" % pid), os.O_RDWR | os.O_NOCTTY)
gunluk = open(hazir + ".gunluk", "ab", buffering=0)
def oku(bekle):
    if not select.select([fd], [], [], bekle)[0]:
        return b""
    try:
        d = os.read(fd, 1024)
    except OSError:
        return None
    gunluk.write(d)
    return d
ilk = oku(0) or b""
if os.waitpid(pid, os.WNOHANG)[0] != 0 or b"Error" in ilk:
    open(hazir + ".hata", "wb").write(ilk)
    sys.exit(1)
open(hazir, "w").close()
tampon = ilk
while True:
    d = oku(None)
    if not d:
        break
    tampon += d
    if b"Password:" in tampon:
        tampon = b""
        # pkttyagent soruyu yazıp yankıyı kapatırken (TCSAFLUSH) o ana dek gelen girdiyi atar: yükte
        # parola o arada gelip atılıyor, aracı sonsuza dek bekliyordu. Parola yankı kapanınca yazılır.
        son = time.monotonic() + 60
        while termios.tcgetattr(uc)[3] & termios.ECHO and time.monotonic() < son:
            time.sleep(0.01)
        os.write(fd, parola.encode() + b"\n")
)";

pid_t baslat(const std::vector<std::string>& argv) {
  std::vector<char*> a;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  posix_spawn_file_actions_t e;
  posix_spawn_file_actions_init(&e);
  posix_spawn_file_actions_addopen(&e, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&e, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&e, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, a[0], &e, nullptr, a.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&e);
  return pid;
}

// SIGTERM; 10 sn'de bitmeyen SIGKILL'la: takılan bir hizmet testi asmasın.
void durdur(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  const auto son = std::chrono::steady_clock::now() + 10s;
  int d = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &d, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() > son) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &d, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  pid = -1;
}

std::string dosya(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Bu sürecin çocukları arasında adı verilen (comm) süreçler.
std::vector<pid_t> cocuklar(const std::string& ad) {
  std::vector<pid_t> v;
  for (const auto& g : fs::directory_iterator("/proc")) {
    const std::string n = g.path().filename().string();
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f(g.path() / "stat");
    std::string satir;
    std::getline(f, satir);
    const auto ac = satir.find('('), kapa = satir.rfind(')');
    if (ac == std::string::npos || kapa == std::string::npos || kapa + 4 > satir.size()) continue;
    std::istringstream geri(satir.substr(kapa + 2));
    char durum = 0;
    pid_t ebeveyn = 0;
    geri >> durum >> ebeveyn;
    if (ebeveyn == ::getpid() && satir.substr(ac + 1, kapa - ac - 1) == ad) v.push_back(std::stoi(n));
  }
  return v;
}

class Pkexec : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "bağ ad alanı ve kendi polkit hizmeti kök kullanıcı ister";
    for (const char* p : {"/usr/bin/pkexec", "/usr/bin/pkttyagent", "/usr/lib/polkit-1/polkitd", "/usr/bin/dbus-daemon",
                          "/usr/bin/dbus-send"})
      ASSERT_TRUE(fs::exists(p)) << p << " yok (scripts/bagimliliklar.sh --test)";
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    for (const char* d : {"dbus", "kurallar"}) fs::create_directories(k.yol() / d);
    const ::passwd* mb = ::getpwnam("messagebus");
    ASSERT_TRUE(mb) << "messagebus hesabı yok";
    ASSERT_EQ(::chown((k.yol() / "dbus").c_str(), mb->pw_uid, 0), 0);
    ASSERT_EQ(::mount((k.yol() / "dbus").c_str(), "/run/dbus", nullptr, MS_BIND, nullptr), 0);
    fs::create_directories("/etc/polkit-1/rules.d");
    ASSERT_EQ(::mount((k.yol() / "kurallar").c_str(), "/etc/polkit-1/rules.d", nullptr, MS_BIND, nullptr), 0);
    // Veri yolu polkitd'yi kendiliğinden başlatmasın (eski kurallarla): hizmetleri yalnızca test başlatır.
    fs::create_directories(k.yol() / "hizmetler");
    ASSERT_EQ(::mount((k.yol() / "hizmetler").c_str(), "/usr/share/dbus-1/system-services", nullptr, MS_BIND, nullptr),
              0);
    veri_yolu = baslat({"/usr/bin/dbus-daemon", "--system", "--nofork", "--nopidfile"});
    ASSERT_GT(veri_yolu, 0);
    ASSERT_TRUE(kosul_bekle([] { return fs::exists("/run/dbus/system_bus_socket"); }, 30s)) << "veri yolu açılmadı";
    std::ofstream(k.yol() / "ajan.py") << AJAN;
  }
  void TearDown() override {
    durdur(ajan);
    durdur(polkit);
    durdur(veri_yolu);
  }

  // Kural klasörü bu kuralla (boşsa kuralsız: varsayılan ilke yönetici parolası ister) ve yeni
  // bir polkitd; veri yolunda adını alınca hazırdır.
  void polkit_baslat(const std::string& kural) {
    durdur(polkit);
    fs::remove(k.yol() / "kurallar" / "10-sinama.rules");
    if (!kural.empty()) std::ofstream(k.yol() / "kurallar" / "10-sinama.rules") << kural;
    polkit = baslat({"/usr/lib/polkit-1/polkitd", "--no-debug"});
    ASSERT_GT(polkit, 0);
    ASSERT_TRUE(kosul_bekle(
        [] {
          const auto c = platform::program_ciktisi(
              {"/usr/bin/dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
               "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.PolicyKit1"},
              5s);
          return c && c->find("boolean true") != std::string::npos;
        },
        30s))
        << "polkitd veri yolunda adını almadı";
  }

  // Bu sürecin izin isteklerine yanıt veren aracı, verilen parolayla; kaydolunca döner.
  void ajan_baslat(const std::string& parola) {
    const fs::path hazir = k.yol() / "ajan.hazir";
    fs::remove(hazir);
    ajan = baslat({"/usr/bin/python3", (k.yol() / "ajan.py").string(), std::to_string(::getpid()), hazir.string(),
                   parola});
    ASSERT_GT(ajan, 0);
    const fs::path hata = hazir.string() + ".hata";
    fs::remove(hata);
    // Aracı kaydolamadan çıkarsa (yüklü makinede polkitd'ye ulaşamadı) beklemeden söylenir.
    ASSERT_TRUE(kosul_bekle([&] { return fs::exists(hazir) || fs::exists(hata); }, 30s)) << "pkttyagent kaydolmadı";
    ASSERT_FALSE(fs::exists(hata)) << "pkttyagent kaydolamadı: " << dosya(hata);
  }

  // Programın kurucuyu çalıştırdığı yolla, "nobody" hesabıyla: pkexec'in bitişi. pkexec 90 sn'de
  // bitmezse (aracı soruyu yanıtlamadı) öldürülür, sonuç kodu -1, hatada aracının gördükleri: test
  // asılı kalmaz, hangi örnekte takıldığını söyler.
  platform::CalismaSonucu pkexec(const std::string& komut) {
    struct Bekci {
      std::mutex m;
      std::condition_variable cv;
      bool bitti = false, oldurdu = false;
    } b;
    std::thread bekci([&] {
      std::unique_lock<std::mutex> kilit(b.m);
      if (b.cv.wait_for(kilit, 90s, [&] { return b.bitti; })) return;
      // pkexec ve (henüz pkexec'e dönmemişse) setpriv bu sürecin çocuğudur.
      for (const char* ad : {"pkexec", "setpriv"})
        for (pid_t c : cocuklar(ad)) ::kill(c, SIGKILL);
      b.oldurdu = true;
    });
    auto s = platform::sistem().program_calistir({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                                  "--clear-groups", "/usr/bin/pkexec", "/bin/sh", "-c", komut});
    {
      std::lock_guard<std::mutex> kilit(b.m);
      b.bitti = true;
    }
    b.cv.notify_all();
    bekci.join();
    if (b.oldurdu) {
      s.kod = -1;
      const fs::path gunluk = k.yol() / "ajan.hazir.gunluk";
      s.hata = "pkexec 90 sn'de bitmedi; aracının uçbirimi: " +
               (fs::exists(gunluk) ? dosya(gunluk) : std::string("(aracı yok)")) + "\n" + s.hata;
    }
    return s;
  }

  GeciciKlasor k;
  pid_t veri_yolu = -1, polkit = -1, ajan = -1;
};

const std::string IZIN = R"(polkit.addRule(function(a, s) {
  if (a.id == "org.freedesktop.policykit.exec" && s.user == "nobody") return polkit.Result.YES;
});)";
const std::string RET = R"(polkit.addRule(function(a, s) {
  if (a.id == "org.freedesktop.policykit.exec" && s.user == "nobody") return polkit.Result.NO;
});)";

TEST_F(Pkexec, IzninSonuclariAyriAyri) {
  const struct {
    const char* ad;
    bool polkit;
    std::string kural;
    const char* parola;  // boşsa aracı yok
    const char* komut;
    int kod;
    KurucuBitisi bitis;
  } ornekler[] = {
      {"aracı yok: kimse sorulmadı", true, "", "", "exit 0", 127, KurucuBitisi::AraciYok},
      {"aracı yanlış parola aldı", true, "", "yanlis-parola", "exit 0", 127, KurucuBitisi::Reddedildi},
      {"kural izin vermedi", true, RET, "", "exit 0", 127, KurucuBitisi::Reddedildi},
      {"izin verildi, kurucu başarısız", true, IZIN, "", "exit 100", 100, KurucuBitisi::Basarisiz},
      {"izin verildi, kurucu başarılı", true, IZIN, "", "exit 0", 0, KurucuBitisi::Tamam},
      // En son: veri yolu da durur, kimseye sorulamaz.
      {"polkit yok", false, "", "", "exit 0", 127, KurucuBitisi::AraciYok},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    durdur(ajan);
    if (o.polkit) {
      polkit_baslat(o.kural);
    } else {
      durdur(polkit);
      durdur(veri_yolu);
    }
    if (HasFatalFailure()) return;
    fs::remove(k.yol() / "ajan.hazir.gunluk");
    if (*o.parola) ajan_baslat(o.parola);
    if (HasFatalFailure()) return;
    const auto s = pkexec(o.komut);
    EXPECT_EQ(s.kod, o.kod) << s.hata;
    EXPECT_EQ(kurucu_bitisi(s), o.bitis) << s.hata;
  }
}

}  // namespace
}  // namespace morvadelin::update::test
