#include "platform/sistem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "destek/sahte_baglar.h"
#include "platform/yardim.h"

namespace morvadelin::platform {
namespace {

namespace fs = std::filesystem;
using test::GeciciKlasor;
using test::OrtamDegiskeni;
using morvadelin::test::SahteBaglar;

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

// Klasörün kilitleri mountinfo satırından: türü ve seçenekleri (süper bloğunkiler). Her satırın
// bir de bind bağı var (kökü payın bir alt klasörü, başka bir noktada, kendi bağ seçenekleriyle):
// bind bağı asıl bağın türünü ve seçeneklerini taşır, sonucu aynıdır.
TEST(KilitDurumu, MountinfoSatirlari) {
  using enum KilitDurumu;
  const struct {
    const char* tur;
    const char* kaynak;
    const char* secenekler;
    KilitDurumu kilit;
  } ornekler[] = {
      {"cifs", "//10.1.1.1/veri",
       "rw,vers=3.1.1,cache=strict,username=ecz,uid=1000,noforceuid,gid=1000,noforcegid,addr=10.1.1.1,file_mode=0755,"
       "dir_mode=0755,soft,nounix,serverino,mapposix,rsize=4194304,wsize=4194304,bsize=1048576,echo_interval=60,actimeo=1",
       Ulasir},
      {"cifs", "//10.1.1.1/veri", "rw,vers=3.1.1,cache=strict,username=ecz,uid=1000,gid=1000,nobrl,addr=10.1.1.1", Ulasmaz},
      {"cifs", "//ANA/nobrl", "rw,vers=3.0,username=nobrl,prefixpath=nobrl,addr=10.1.1.1", Ulasir},  // adda değil seçenekte
      {"smb3", "//ANA/Pay", "rw,vers=3.0,cache=strict,username=ecz,uid=1000,gid=1000,addr=10.1.1.1", Ulasir},
      {"smb3", "//ANA/Pay", "rw,vers=3.0,nobrl,uid=1000", Ulasmaz},
      {"nfs", "10.1.1.1:/srv/veri",
       "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,mountaddr=10.1.1.1,"
       "mountvers=3,mountport=20048,mountproto=udp,local_lock=none,addr=10.1.1.1",
       Ulasir},
      {"nfs", "10.1.1.1:/srv/veri", "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=10.1.1.1", Ulasmaz},
      {"nfs", "10.1.1.1:/srv/veri", "rw,vers=3,hard,proto=tcp,local_lock=all,addr=10.1.1.1", Ulasmaz},
      {"nfs", "10.1.1.1:/srv/veri", "rw,vers=3,hard,proto=tcp,local_lock=posix,addr=10.1.1.1", Ulasmaz},
      {"nfs", "10.1.1.1:/srv/veri", "rw,vers=3,hard,proto=tcp,local_lock=flock,addr=10.1.1.1", Ulasir},
      {"nfs4", "ana:/veri",
       "rw,vers=4.2,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,"
       "clientaddr=10.1.1.5,local_lock=none,addr=10.1.1.1",
       Ulasir},
      {"nfs4", "ana:/veri", "rw,vers=4.2,hard,nolock,proto=tcp,clientaddr=10.1.1.5,addr=10.1.1.1", Ulasmaz},
      {"nfs4", "ana:/veri", "rw,vers=4.1,hard,proto=tcp,local_lock=all,addr=10.1.1.1", Ulasmaz},
      {"fuse.sshfs", "ecz@ana:/srv/veri", "rw,user_id=1000,group_id=1000", Ulasmaz},
      {"fuse.gvfsd-fuse", "gvfsd-fuse", "rw,user_id=1000,group_id=1000", Ulasmaz},
      {"fuse.smbnetfs", "smbnetfs", "rw,user_id=1000,group_id=1000", Ulasmaz},
      {"fuse.rclone", "bulut:", "rw,user_id=1000,group_id=1000", Ulasmaz},
      {"fuse", "https://bulut.ornek.org/dav", "rw,user_id=0,group_id=0,allow_other,max_read=16384", Ulasmaz},  // davfs2
      {"ext4", "/dev/sda1", "rw,errors=remount-ro", Yerel},
      {"btrfs", "/dev/nvme0n1p2", "rw,ssd,space_cache=v2,subvolid=256,subvol=/@home", Yerel},
      {"tmpfs", "tmpfs", "rw,size=3262152k,mode=755", Yerel},
  };
  const std::string kok = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n";
  for (const auto& o : ornekler) {
    const std::string ek = std::string(" - ") + o.tur + " " + o.kaynak + " " + o.secenekler + "\n";
    const std::string liste = kok + "40 22 0:40 / /mnt/eczane\\040veri rw,nosuid,nodev,relatime shared:40" + ek +
                              "41 22 0:40 /alt/klasor /srv/bind ro,relatime shared:41 master:40" + ek;
    SCOPED_TRACE(std::string(o.tur) + " " + o.secenekler);
    const auto bag = yolun_bagi(liste, "/mnt/eczane veri/morvadelin");
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->kilit, o.kilit);
    EXPECT_EQ(bag->tur, o.tur);
    EXPECT_EQ(bag->kaynak, o.kaynak);
    EXPECT_EQ(bag->nokta, "/mnt/eczane veri");
    const auto bind = yolun_bagi(liste, "/srv/bind/x");
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->kilit, o.kilit) << "bind bağı";
    EXPECT_EQ(bind->nokta, "/srv/bind");
    // Bağın dışındaki yol kök diskindedir; adı benzeyen klasör bağın içi sayılmaz.
    EXPECT_EQ(yolun_bagi(liste, "/mnt/eczane veri2")->kilit, Yerel);
    EXPECT_EQ(yolun_bagi(liste, "/srv")->kilit, Yerel);
  }
  // Aynı noktaya sonra bağlanan öncekini örter; iç içe bağda en derin nokta kazanır.
  const std::string ust_uste = kok + "40 22 0:40 / /mnt/p rw - cifs //ana/veri rw,vers=3.0\n" +
                               "41 40 0:41 / /mnt/p rw - fuse.sshfs ecz@ana:/veri rw,user_id=0\n" +
                               "42 41 0:42 / /mnt/p/yerel rw - tmpfs tmpfs rw\n";
  EXPECT_EQ(yolun_bagi(ust_uste, "/mnt/p/x")->tur, "fuse.sshfs");
  EXPECT_EQ(yolun_bagi(ust_uste, "/mnt/p/yerel/x")->kilit, Yerel);
  EXPECT_EQ(yolun_bagi("", "/mnt/p"), std::nullopt);  // okunamayan liste
}

// Klasör vardığı yere göre: sembolik bağ izlenir, var olmayan kısım için var olan üst klasöre
// bakılır, göreli yol çalışma klasörüne göre.
TEST(KilitDurumu, KlasorVardigiYereGore) {
  GeciciKlasor k;
  SahteBaglar b;
  const fs::path kok = fs::canonical(k.yol());
  b.bagla(kok / "sshfs", "fuse.sshfs", "ecz@ana:/srv/veri", morvadelin::test::kFuseTuru, "/", "rw,user_id=0,group_id=0");
  b.cifs("//ana/veri", kok / "cifs");
  b.cifs("//ana/veri", kok / "nobrl", "rw,vers=3.0,nobrl");
  fs::create_directories(kok / "yerel");
  fs::create_directory_symlink(kok / "sshfs", kok / "yerel" / "kisayol");
  const std::pair<fs::path, KilitDurumu> ornekler[] = {
      {kok / "sshfs" / "veri", KilitDurumu::Ulasmaz},
      {kok / "yerel" / "kisayol" / "veri", KilitDurumu::Ulasmaz},  // bağa giden sembolik bağ
      {kok / "yerel" / "kisayol" / "olmayan" / "alt", KilitDurumu::Ulasmaz},
      {kok / "cifs" / "olmayan", KilitDurumu::Ulasir},
      {kok / "nobrl", KilitDurumu::Ulasmaz},
      {kok / "yerel", KilitDurumu::Yerel},
  };
  for (const auto& [yol, kilit] : ornekler) {
    const auto bag = klasorun_bagi(yol);
    ASSERT_TRUE(bag) << yol;
    EXPECT_EQ(bag->kilit, kilit) << yol;
  }
  EXPECT_EQ(klasorun_bagi(""), std::nullopt);
}

// Aynı pay hem kilitleri taşıyan hem taşımayan bir bağla bağlıysa adres taşıyana çevrilir: sırası
// ve derinliği ne olursa olsun. Yalnızca taşımayan bağlıysa ona çevrilir (reddedilsin diye).
TEST(PaylasimAdresi, KilitleriTasiyanBagYeglenir) {
  GeciciKlasor k;
  SahteBaglar b;
  const fs::path kok = fs::canonical(k.yol());
  b.cifs("//ana/veri", kok / "dogru");
  b.cifs("//ana/veri/alt", kok / "nobrl", "rw,nobrl");
  b.gvfs_koku(kok / "gvfs");
  fs::create_directories(kok / "gvfs" / "smb-share:server=ana,share=veri");
  fs::create_directories(kok / "gvfs" / "smb-share:server=ana,share=depo");
  EXPECT_EQ(yerel_yol("//ana/veri/alt/x"), kok / "dogru" / "alt" / "x");
  EXPECT_EQ(yerel_yol("//ANA/veri"), kok / "dogru");
  EXPECT_EQ(yerel_yol("//ana/depo/x"), kok / "gvfs" / "smb-share:server=ana,share=depo" / "x");
}

// Bir makinenin bağları: 10.1.1.1'in "veri" payı boşluklu bir klasöre cifs ile; SUNUCU'nun "Pay"ı
// smb3 ile (kaynak sonda "/" ile); "arsiv" payının yalnızca 2024 klasörü; benzer adlı "veriler" payı;
// gvfs kökünde sirkeci'nin "ortak veri" payı; paylaşım klasörü doğrudan bağ noktası olan bir gvfs satırı.
struct PaylasimMakinesi {
  GeciciKlasor k;
  SahteBaglar b;
  fs::path cifs, smb3, arsiv, veriler, gvfs, gvfs_pay, yerel;
  PaylasimMakinesi() {
    const fs::path kok = fs::canonical(k.yol());
    cifs = kok / "mnt" / "eczane veri";
    smb3 = kok / "smb3";
    arsiv = kok / "arsiv";
    veriler = kok / "veriler";
    gvfs = kok / "gvfs";
    gvfs_pay = gvfs / "smb-share:domain=ECZ,server=sirkeci,share=ortak%20veri,user=kul";
    yerel = kok / "yerel" / "veri";
    b.cifs("//10.1.1.1/veri", cifs);
    b.bagla(smb3, "smb3", "//Ecz-Iki/Pay/", morvadelin::test::kCifsTuru);
    b.cifs("//10.1.1.1/arsiv/2024", arsiv);
    b.cifs("//10.1.1.1/veriler", veriler);
    b.gvfs_koku(gvfs);
    fs::create_directories(gvfs_pay);
    fs::create_directories(gvfs / "smb-share:server=sirkeci,share=baska");
    b.satir("60 22 0:60 / " + morvadelin::test::mountinfo_kacir((kok / "g2" / "smb-share:server=10.1.1.3,share=depo").string()) +
            " rw - fuse.gvfsd-fuse gvfsd-fuse rw");
    b.satir("61 22 0:61 / " + (kok / "nfs").string() + " rw - nfs 10.1.1.1:/veri rw");
    fs::create_directories(yerel);
  }
};

// Kapsam boyunca Türkçe karakter sınıflandırması (kuruluysa): programda Tcl LC_CTYPE'ı ortamdan
// kurar, orada tolower('I') 'i' değildir.
struct TurkceYerelAyar {
  std::string eski = std::setlocale(LC_CTYPE, nullptr);
  TurkceYerelAyar() { std::setlocale(LC_CTYPE, "tr_TR.UTF-8"); }
  ~TurkceYerelAyar() { std::setlocale(LC_CTYPE, eski.c_str()); }
};

TEST(PaylasimAdresi, BagNoktasinaCevrilir) {
  PaylasimMakinesi m;
  TurkceYerelAyar tr;
  const std::pair<std::string, std::optional<fs::path>> ornekler[] = {
      {"//10.1.1.1/veri/alt", m.cifs / "alt"},
      {"//10.1.1.1/veri", m.cifs},
      {"//10.1.1.1/VERI/Alt/iç", m.cifs / "Alt" / "iç"},  // pay harf büyüklüğüne bakmaz, alt olduğu gibi
      {"\\\\10.1.1.1\\veri\\alt", m.cifs / "alt"},
      {"//10.1.1.1//veri///alt/./", m.cifs / "alt"},
      {"//ecz-iki/pay/x", m.smb3 / "x"},  // Türkçe yerel ayarda da 'I' 'i' ile eşleşir
      {"//10.1.1.1/arsiv/2024/ocak", m.arsiv / "ocak"},
      {"//10.1.1.1/ARSIV/2024", m.arsiv},
      {"//10.1.1.1/arsiv/2023", std::nullopt},  // payın yalnızca 2024 klasörü bağlı
      {"//10.1.1.1/arsiv", std::nullopt},
      {"//SIRKECI/Ortak Veri/alt", m.gvfs_pay / "alt"},
      {"//sirkeci/ortak veri", m.gvfs_pay},
      {"//sirkeci/ortak", std::nullopt},
      {"//10.1.1.3/depo/a", m.gvfs.parent_path() / "g2" / "smb-share:server=10.1.1.3,share=depo" / "a"},
      {"//10.1.1.1/ver", std::nullopt},
      {"//10.1.1.1/veriler2", std::nullopt},
      {"//10.1.1.2/veri/alt", std::nullopt},
      {"//10.1.1.1/veri/../gizli", std::nullopt},  // paylaşımın dışına çıkmaz
      {"//10.1.1.1", std::nullopt},
      {"//", std::nullopt},
      {"/" + m.yerel.string(), std::nullopt},  // "//" ile yazılmış yerel klasör: bağ değil, açılmaz
      {m.yerel.string(), m.yerel},               // paylaşım adresi olmayan yol olduğu gibi
      {"göreli/klasör", fs::path("göreli/klasör")},
  };
  for (const auto& [yol, beklenen] : ornekler) EXPECT_EQ(yerel_yol(yol), beklenen) << yol;
}

TEST(PaylasimAdresi, KacirilmisKaynakVeNokta) {
  GeciciKlasor k;
  SahteBaglar b;
  const fs::path nokta = fs::canonical(k.yol()) / "a b\\c";
  b.cifs("//sunucu/ortak alan", nokta);
  ASSERT_NE(b.liste().find("ortak\\040alan"), std::string::npos);
  ASSERT_NE(b.liste().find("a\\040b\\134c"), std::string::npos);
  EXPECT_EQ(yerel_yol("//SUNUCU/Ortak Alan/x y"), nokta / "x y");
  EXPECT_EQ(yerel_yol("//sunucu/ortak"), std::nullopt);
}

TEST(PaylasimAdresi, AyniPayIkiKezBagliysaSonrakiOrter) {
  GeciciKlasor k;
  SahteBaglar b;
  const fs::path kok = fs::canonical(k.yol());
  b.cifs("//ana/veri", kok / "eski");
  b.cifs("//ana/veri/alt", kok / "derin");
  b.cifs("//ANA/veri", kok / "yeni");
  EXPECT_EQ(yerel_yol("//ana/veri/x"), kok / "yeni" / "x");
  EXPECT_EQ(yerel_yol("//ana/veri/alt/x"), kok / "derin" / "x");  // en derin önek
}

TEST(UzakYol, VardigiYereBakilir) {
  PaylasimMakinesi m;
  const std::pair<std::string, bool> ornekler[] = {
      {"//10.1.1.1/veri/alt/olmayan", true},    // bağ noktasının statfs'i cifs
      {"//sirkeci/ortak veri/alt", true},       // gvfs: FUSE, alt türü gvfsd-fuse
      {m.cifs.string(), true},                  // bağ noktası adıyla yazılmış
      {"//10.1.1.2/veri", false},               // bağlı değil: hiçbir yere varmaz
      {"/" + m.yerel.string(), false},          // "//" ile yazılmış yerel klasör uzak sayılmaz
      {m.yerel.string(), false},
      {(m.yerel / "olmayan" / "alt").string(), false},  // var olan üst klasöre bakılır
      {"", false},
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

TEST(ProgramCalistir, CikisKoduHatasiTamYolKabuksuzKendiOturumundaSinyalBasarisiz) {
  const auto& s = sistem();
  struct Ornek {
    std::vector<std::string> argv;
    int kod;
    std::string hata;
  };
  const Ornek ornekler[] = {
      {{"/bin/sh", "-c", "exit 0"}, 0, ""},
      {{"/bin/sh", "-c", "echo 'Not authorized' >&2; echo cikti; exit 127"}, 127, "Not authorized\n"},
      // Argüman kabuktan geçmez: "$0" metnin kendisidir.
      {{"/bin/sh", "-c", "test \"$1\" = '$(id)'", "x", "$(id)"}, 0, ""},
      // Kendi oturumunun önderi: uçbirimi yok.
      {{"/bin/sh", "-c", "set -- $(cat /proc/$$/stat); test \"$6\" -eq $$ && ! (: </dev/tty) 2>/dev/null"}, 0, ""},
      {{"/bin/sh", "-c", "kill -9 $$"}, -1, ""},
      // Boru tamponundan büyük hata metni çocuğu tıkamaz; ilk 64 KB'ı gelir.
      {{"/bin/sh", "-c", "head -c 200000 /dev/zero | tr '\\0' x >&2; exit 3"}, 3, std::string(65536, 'x')},
      {{"sh", "-c", "exit 0"}, -1, ""},  // PATH'te aranmaz
      {{"/olmayan/program"}, -1, ""},
      {{}, -1, ""},
  };
  for (const auto& o : ornekler) {
    const auto r = s.program_calistir(o.argv);
    EXPECT_EQ(r.kod, o.kod) << (o.argv.empty() ? "(boş)" : o.argv.back());
    EXPECT_EQ(r.hata, o.hata) << (o.argv.empty() ? "(boş)" : o.argv.back());
  }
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

// Tarayıcı yokken xdg-open'ın hatası bağlantıyı (hasta, ilaçlar) yineler: programın standart
// hatasına hiçbir şey gitmez, günlük kancası bağlantısız tek satır alır.
TEST(VarsayilanlaAc, CiktiStandartHatayaDegilBaglantisizKancaya) {
  SahteXdgOpen x;
  x.kur("echo \"xdg-open: no method available for opening '$1'\" >&2; echo \"gio: $1: Operation not supported\"; exit 4");
  auto soz = std::make_shared<std::promise<std::pair<std::string, std::string>>>();
  auto gelecek = soz->get_future();
  cocuk_ciktisi_kancasi([soz](const std::string& p, const std::string& m) { soz->set_value({p, m}); });
  const std::string link = "https://web.whatsapp.com/send/905551112233?text=Ay%C5%9Fe%20Y%C4%B1lmaz%20Insulin";

  GeciciKlasor k;
  const auto hata_dosyasi = k.yol() / "stderr";
  const int eski = ::dup(STDERR_FILENO);
  const int yeni = ::open(hata_dosyasi.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(yeni, 0);
  ::dup2(yeni, STDERR_FILENO);
  ::close(yeni);
  const int kod = sistem().xdg_ac(link);
  const bool geldi = gelecek.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  ::dup2(eski, STDERR_FILENO);
  ::close(eski);
  cocuk_ciktisi_kancasi({});

  EXPECT_EQ(kod, 4);
  std::ifstream f(hata_dosyasi);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str(), "");
  ASSERT_TRUE(geldi);
  const auto [program, metin] = gelecek.get();
  EXPECT_EQ(program, "xdg-open");
  EXPECT_EQ(metin, "xdg-open: no method available for opening <bağlantı>; gio: <bağlantı>");

  // Çözülmüş (boşluklu) bağlantı ve "://" taşımayan gizli hedef de satır sonuna dek gider.
  const struct {
    const char* metin;
    const char* gizli;
    const char* beklenen;
  } ornekler[] = {
      {"  acilamadi whatsapp://send?text=Ayşe Yılmaz insülin\n\n", "x", "acilamadi <bağlantı>"},
      {"gio: /home/k/Ayşe Yılmaz.pdf: yok\nikinci satir\n", "/home/k/Ayşe Yılmaz.pdf", "gio: <bağlantı>; ikinci satir"},
      {"", "x", ""},
  };
  for (const auto& o : ornekler) EXPECT_EQ(cocuk_ciktisi_temizle(o.metin, o.gizli), o.beklenen) << o.metin;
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
