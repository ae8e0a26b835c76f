#include "platform/sistem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/yardim.h"

namespace morvadelin::platform {
namespace {

using test::GeciciKlasor;
using test::OrtamDegiskeni;

TEST(AgDosyaSistemi, StatfsTurleri) {
  constexpr long kFuse = 0x65735546L;
  const struct {
    long tur;
    const char* alt;
    bool ag;
  } ornekler[] = {
      {0xFF534D42L, "", true},         // cifs
      {0xFE534D42L, "", true},         // smb2
      {0x517B, "", true},              // smbfs
      {0x6969, "", true},              // nfs
      {0xEF53, "", false},             // ext4
      {0x01021994, "", false},         // tmpfs
      {0x9123683EL, "", false},        // btrfs
      {kFuse, "sshfs", true},
      {kFuse, "gvfsd-fuse", true},
      {kFuse, "rclone", true},
      {kFuse, "", false},              // alt türü bilinmeyen FUSE: yerel sayılır
      {kFuse, "ntfs-3g", false},
      {kFuse, "sshfs-benzeri", false},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(ag_dosya_sistemi_mi(o.tur, o.alt), o.ag) << std::hex << o.tur << " " << o.alt;
}

TEST(AgDosyaSistemi, MountinfoFuseAltTuru) {
  // Bağ noktasındaki boşluk \040 olarak kaçırılır; iç içe yerel bağ üsttekini örter.
  std::istringstream mountinfo(
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "30 22 0:40 / /mnt/uzak\\040pay rw,nosuid shared:20 master:3 - fuse.sshfs kul@sunucu:/ rw\n"
      "31 30 0:41 / /mnt/uzak\\040pay/yerel rw - tmpfs tmpfs rw\n"
      "32 22 0:42 / /media/disk rw - fuseblk /dev/sdb1 rw\n"
      "33 22 0:43 / /media/disk rw - fuse.rclone uzak: rw\n");
  const std::string satirlar = mountinfo.str();
  const std::pair<const char*, const char*> ornekler[] = {
      {"/mnt/uzak pay", "sshfs"},         {"/mnt/uzak pay/a/b", "sshfs"},
      {"/mnt/uzak pay/yerel/x", ""},      {"/mnt/uzak payx", ""},
      {"/media/disk/f", "rclone"},        {"/home/kul", ""},
  };
  for (auto [yol, alt] : ornekler) {
    std::istringstream s(satirlar);
    EXPECT_EQ(fuse_alt_turu(s, yol), alt) << yol;
  }
}

TEST(UzakYol, BastakiIkiCizgi) {
  GeciciKlasor k;
  const std::pair<std::string, bool> ornekler[] = {
      {"//sunucu/pay", true},
      {"\\\\SUNUCU\\pay\\alt", true},
      {"//", true},
      {"/tek/cizgi", false},
      {"\\tek", false},
      {"", false},
      {k.yol().string(), false},
      {(k.yol() / "olmayan" / "alt").string(), false},  // var olan üst klasöre bakılır
  };
  for (const auto& [yol, uzak] : ornekler) EXPECT_EQ(uzak_yol_mu(yol), uzak) << yol;
}

TEST(BilgisayarAdi, OrtamDegiskeniOnce) {
  char ad[256] = {};
  ASSERT_EQ(::gethostname(ad, sizeof ad - 1), 0);
  const std::pair<const char*, std::string> ornekler[] = {
      {"ECZANE-1", "ECZANE-1"}, {nullptr, ad}, {"", ad}};
  for (const auto& [deger, beklenen] : ornekler) {
    OrtamDegiskeni o("COMPUTERNAME", deger);
    EXPECT_EQ(bilgisayar_adi(), beklenen) << (deger ? deger : "(yok)");
  }
}

TEST(ProgramCiktisi, CiktiVeCikisKodu) {
  using std::chrono::seconds;
  EXPECT_EQ(program_ciktisi({"/bin/echo", "merhaba dünya"}, seconds(10)), "merhaba dünya\n");
  EXPECT_EQ(program_ciktisi({"echo", "PATH'te"}, seconds(10)), "PATH'te\n");
  // Argüman kabuktan geçmez.
  EXPECT_EQ(program_ciktisi({"/bin/echo", "$(id) ; `id`"}, seconds(10)), "$(id) ; `id`\n");
  EXPECT_EQ(program_ciktisi({"sh", "-c", "echo yarim; exit 3"}, seconds(10)), std::nullopt);
  EXPECT_EQ(program_ciktisi({"/olmayan/program"}, seconds(10)), std::nullopt);
  EXPECT_EQ(program_ciktisi({"olmayan-program-adi-xyz"}, seconds(10)), std::nullopt);
  EXPECT_EQ(program_ciktisi({}, seconds(10)), std::nullopt);
  // Boru tamponundan büyük çıktı eksiksiz gelir.
  auto buyuk = program_ciktisi({"head", "-c", "300000", "/dev/zero"}, seconds(10));
  ASSERT_TRUE(buyuk);
  EXPECT_EQ(buyuk->size(), 300000u);
}

pid_t dosyadaki_pid(const std::filesystem::path& yol) {
  std::ifstream f(yol);
  pid_t pid = 0;
  f >> pid;
  return pid;
}

TEST(ProgramCiktisi, SureDolunaOldurulur) {
  // İkincisi çıktısını kapatıp çalışmayı sürdürür: süre onun bitişini beklerken de geçerli.
  const char* betikler[] = {"echo $$ > \"$0\"; exec sleep 600",
                            "echo $$ > \"$0\"; exec >/dev/null; exec sleep 600"};
  for (const char* betik : betikler) {
    GeciciKlasor k;
    const auto pid_dosyasi = k.yol() / "pid";
    EXPECT_EQ(program_ciktisi({"sh", "-c", betik, pid_dosyasi.string()}, std::chrono::milliseconds(1500)),
              std::nullopt)
        << betik;
    const pid_t pid = dosyadaki_pid(pid_dosyasi);
    ASSERT_GT(pid, 0) << betik;
    // Çocuk öldürülüp beklenmiş olmalı: ne çalışıyor ne zombi.
    EXPECT_EQ(::kill(pid, 0), -1) << betik;
    EXPECT_EQ(errno, ESRCH) << betik;
  }
}

// varsayilanla_ac'ın sonucunu bekler (iş parçacığından gelir); gelmezse boş.
std::optional<bool> acma_sonucu(const std::string& hedef,
                                std::chrono::milliseconds sinir = std::chrono::seconds(10)) {
  auto soz = std::make_shared<std::promise<bool>>();
  auto gelecek = soz->get_future();
  varsayilanla_ac(hedef, [soz](bool acildi) { soz->set_value(acildi); }, sinir);
  if (gelecek.wait_for(std::chrono::seconds(60)) != std::future_status::ready) return std::nullopt;
  return gelecek.get();
}

// PATH'in başına konan sahte xdg-open: argümanlarını satır satır yazar, sonra betiğin kalanı.
struct SahteXdgOpen {
  GeciciKlasor k;
  std::filesystem::path kayit = k.yol() / "argumanlar";
  OrtamDegiskeni yol{"PATH", (k.yol().string() + ":/usr/bin:/bin").c_str()};
  void kur(const std::string& son) {
    const auto betik = k.yol() / "xdg-open";
    std::ofstream f(betik, std::ios::trunc);
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << kayit.string()
      << ".yaz\"\nmv \"" << kayit.string() << ".yaz\" \"" << kayit.string() << "\"\n"
      << son << "\n";
    f.close();
    std::filesystem::permissions(betik, std::filesystem::perms::owner_all);
  }
  std::string argumanlar() const {
    std::ifstream f(kayit);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST(VarsayilanlaAc, XdgOpenTekArgumanAlir) {
  SahteXdgOpen x;
  x.kur("exit 0");
  const std::pair<std::string, std::string> ornekler[] = {
      {"https://ornek.com/a b?x=1&y=$(id)", "https://ornek.com/a b?x=1&y=$(id)\n"},
      {"-belge.pdf", "./-belge.pdf\n"},  // seçenek sanılmasın
  };
  for (const auto& [hedef, beklenen] : ornekler) {
    std::filesystem::remove(x.kayit);
    EXPECT_EQ(acma_sonucu(hedef), true) << hedef;
    EXPECT_EQ(x.argumanlar(), beklenen);
  }
}

TEST(VarsayilanlaAc, SonucXdgOpenCikisKodundan) {
  // xdg-open hiçbir şey açamayınca sıfırdan farklı kodla biter: başlamış olması yetmez.
  SahteXdgOpen x;
  const std::pair<const char*, bool> ornekler[] = {
      {"exit 0", true}, {"exit 1", false}, {"exit 3", false}, {"exit 4", false}, {"kill -9 $$", false},
  };
  for (auto [son, beklenen] : ornekler) {
    x.kur(son);
    EXPECT_EQ(acma_sonucu("/tmp/belge.txt"), beklenen) << son;
  }
  EXPECT_EQ(acma_sonucu(""), false);
  OrtamDegiskeni bos_yol("PATH", (x.k.yol() / "yok").string().c_str());
  EXPECT_EQ(acma_sonucu("https://ornek.com"), false);  // xdg-open yok
}

TEST(VarsayilanlaAc, SinirdaHalaCalisiyorsaDevretmisSayilir) {
  // Açtığı programı bekleyen xdg-open: sınırda sonuç gelir, süreç sonra bitince zombi kalmaz.
  SahteXdgOpen x;
  const auto pid_dosyasi = x.k.yol() / "pid";
  x.kur("echo $$ > \"" + pid_dosyasi.string() + ".yaz\"; mv \"" + pid_dosyasi.string() + ".yaz\" \"" +
        pid_dosyasi.string() + "\"; exec sleep 600");
  EXPECT_EQ(acma_sonucu("/tmp/belge.txt", std::chrono::milliseconds(300)), true);
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(pid_dosyasi) && std::chrono::steady_clock::now() < son)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const pid_t pid = dosyadaki_pid(pid_dosyasi);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  while (::kill(pid, 0) == 0 && std::chrono::steady_clock::now() < son)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace morvadelin::platform
