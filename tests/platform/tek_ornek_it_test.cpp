// Tek örnek kilidi gerçek süreçlerle: ikinci süreç ilkin kilidini bulur ve işareti ona ulaşır;
// ilk süreç SIGKILL ile ölünce (geride soket dosyası ve kilidi devralmaması gereken bir çocuk
// kalır) sonraki açılış ilk açılıştır.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/tek_ornek.h"
#include "platform/yardim.h"

extern char** environ;

namespace morvadelin::platform {
namespace {

namespace fs = std::filesystem;

struct IlkBildirim {
  char ilk;
  pid_t torun;  // ilk sürecin başlattığı uzun ömürlü çocuk
};

// Çocuk süreçte çalışır, dönmez: kilidi alır, bir çocuk program başlatır, durumunu bildirir,
// sonra gelen her işarete 'G' yazar.
[[noreturn]] void ilk_rolu(int yaz) {
  TekOrnek t = TekOrnek::al();
  IlkBildirim b{t.ilk() ? 'I' : 'i', 0};
  char arg0[] = "sleep", arg1[] = "600";
  char* args[] = {arg0, arg1, nullptr};
  if (posix_spawnp(&b.torun, "sleep", nullptr, nullptr, args, environ) != 0) b.torun = 0;
  if (::write(yaz, &b, sizeof b) != sizeof b) ::_exit(2);
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < son) {
    if (t.isaret_geldi_mi() && ::write(yaz, "G", 1) != 1) ::_exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::_exit(0);
}

bool oku(int fd, void* tampon, size_t n) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 20000) <= 0) return false;
  return ::read(fd, tampon, n) == static_cast<ssize_t>(n);
}

// Ayrı bir süreçte ikinci açılış gibi davranır; çıkış kodu: 0 işaret gönderildi, 1 ilk çıktı, 2 gönderilemedi.
int ikinci_surec_olarak_isaret_ver() {
  pid_t pid = ::fork();
  if (pid == 0) {
    TekOrnek t = TekOrnek::al();
    ::_exit(t.ilk() ? 1 : (t.goster_isareti_ver() ? 0 : 2));
  }
  int durum = 0;
  ::waitpid(pid, &durum, 0);
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

TEST(TekOrnekSurecler, IkinciIsaretVerirOldurulenIlkKilitBirakmaz) {
  test::GeciciKlasor k;
  test::OrtamDegiskeni xdg("XDG_RUNTIME_DIR", k.yol().c_str());
  test::OrtamDegiskeni ekran("DISPLAY", ":4321.0");
  const fs::path soket = k.yol() / "morvadelin" / "tek-4321.soket";

  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);
  pid_t ilk = ::fork();
  ASSERT_GE(ilk, 0);
  if (ilk == 0) {
    ::close(boru[0]);
    ilk_rolu(boru[1]);
  }
  ::close(boru[1]);
  IlkBildirim b{};
  ASSERT_TRUE(oku(boru[0], &b, sizeof b));
  EXPECT_EQ(b.ilk, 'I');
  ASSERT_GT(b.torun, 0);

  {
    TekOrnek ikinci = TekOrnek::al();
    EXPECT_FALSE(ikinci.ilk());
    EXPECT_EQ(ikinci.ilk_surecin_pid(), ilk);
    ASSERT_TRUE(ikinci.goster_isareti_ver());
    char c = 0;
    ASSERT_TRUE(oku(boru[0], &c, 1));
    EXPECT_EQ(c, 'G');
  }

  ASSERT_EQ(::kill(ilk, SIGKILL), 0);
  int durum = 0;
  ASSERT_EQ(::waitpid(ilk, &durum, 0), ilk);
  ::close(boru[0]);
  // Öldürülen süreç soketini silemedi; başlattığı program hâlâ çalışıyor.
  EXPECT_TRUE(fs::exists(soket));
  EXPECT_EQ(::kill(b.torun, 0), 0);

  {
    TekOrnek yeni = TekOrnek::al();
    EXPECT_TRUE(yeni.ilk()) << yeni.hata();
    EXPECT_EQ(yeni.hata(), "");
    EXPECT_FALSE(yeni.isaret_geldi_mi());  // eski soketin kuyruğu yeni sokete geçmez
    EXPECT_EQ(ikinci_surec_olarak_isaret_ver(), 0);
    EXPECT_TRUE(yeni.isaret_geldi_mi());
  }
  // Düzgün kapanan ilk süreç soketini siler; işaret verilemez, sonraki açılış yine ilk olur.
  EXPECT_FALSE(fs::exists(soket));
  {
    TekOrnek t = TekOrnek::al();
    EXPECT_TRUE(t.ilk());
  }

  ::kill(b.torun, SIGKILL);
  ::waitpid(b.torun, &durum, 0);
}

}  // namespace
}  // namespace morvadelin::platform
