// Paylaşılan klasör denemesi ve diğer terminallerin yazacağı paylaşım adresleri.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/gecici_dosya.h"
#include "data/ortak_klasor.h"
#include "data/veri_yardim.h"
#include "destek/gecici.h"
#include "destek/sahte_baglar.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

// Checks the verdict and the exact message a user gets for a shared folder, and the share
// addresses offered to other terminals. The folder tests build a tree under the fixture's
// temporary directory, call ortak_klasor_dene or yazilamama_nedeni, then compare the directory
// contents to show that the attempt left nothing behind. Where mounts matter, a SahteBaglar object
// describes them and has to be alive during the call. The PaylasimAdresleri tests need no fixture:
// they pass shares, Samba output and interface addresses in directly, and only the last one also
// asks the real machine.
class OrtakKlasorTest : public VeriTest {};

// Deneme dosyasının adı bu sürecin imini taşır; o adda bir klasör yazmayı kök kullanıcıda da düşürür.
std::string deneme_adi() { return ".morvadelin_yazma_denemesi." + core::surec_imi(); }
std::vector<std::string> icindekiler(const fs::path& k) {
  std::vector<std::string> r;
  // Only names, and only one level deep. The directory iterator gives no fixed order, so the sort
  // below is what makes the lists comparable.
  for (const auto& g : fs::directory_iterator(k)) r.push_back(g.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

TEST_F(OrtakKlasorTest, BosYolReddedilir) {
  // No value, an empty one and one holding just blanks and a tab all end in the same message, so
  // trimming comes before the emptiness check.
  for (std::optional<std::string_view> y : {std::optional<std::string_view>(), std::optional<std::string_view>(""),
                                            std::optional<std::string_view>(" \t ")}) {
    const auto r = ortak_klasor_dene(y);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mesaj, "Klasör yolu boş.");
  }
}

TEST_F(OrtakKlasorTest, UlasilamayanKlasorKirpilmisYolla) {
  const fs::path dosya = klasor->yol() / "dosya";
  std::ofstream(dosya) << "x";
  // Two ways of not being a folder: a path that exists but is a regular file, and one that does
  // not exist. Both count as unreachable rather than unwritable.
  for (const fs::path& y : {dosya, klasor->yol() / "yok"}) {
    // The blanks around the path must not show up in the message, which is compared with the bare
    // path.
    const auto r = ortak_klasor_dene("  " + y.string() + "  ");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mesaj, "Klasöre ulaşılamadı:\n" + y.string() +
                           "\n\nAna bilgisayar açık mı, klasör paylaşımda mı, yol doğru mu?");
  }
}

TEST_F(OrtakKlasorTest, YazilabilenKlasorDenemeDosyasiBirakmaz) {
  const fs::path k = klasor->yol() / "pay";
  fs::create_directories(k);
  auto r = ortak_klasor_dene(k.string());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.mesaj, "Klasör kullanılabilir. Burada henüz veritabanı yok — yeni kurulum olarak başlayacak.");
  // A file of zero bytes is enough for the "found" message, so the answer depends on the name
  // being there and not on its content.
  std::ofstream(k / "morvadelin.db").close();
  r = ortak_klasor_dene(k.string());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.mesaj, "Klasör kullanılabilir. Mevcut veritabanı bulundu.");
  // Two attempts have run by now; the database file alone remains, so each removed its own trial
  // file.
  EXPECT_EQ(icindekiler(k), std::vector<std::string>{"morvadelin.db"});
}

TEST_F(OrtakKlasorTest, YazilamayanKlasorHataMetniyle) {
  // Deneme dosyasının adında bir klasör: yazma, root olarak çalışırken de başarısız olur.
  const fs::path k = klasor->yol() / "salt";
  fs::create_directories(k / deneme_adi());
  const auto r = ortak_klasor_dene(k.string());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mesaj.starts_with("Klasöre YAZILAMIYOR:\n" + k.string() +
                                  "\n\nKısa yolu yazdığınızdan emin olun: //BILGISAYARADI/veri\nYol doğruysa ana "
                                  "bilgisayarda klasörün Paylaşım VE Güvenlik izinlerinde yazma hakkı verilmeli."))
      << r.mesaj;
  // The system's own explanation closes the message in brackets. Here it is "Is a directory",
  // because the trial name is already taken by a folder.
  EXPECT_TRUE(r.mesaj.ends_with("yazma hakkı verilmeli.\n(Is a directory)")) << r.mesaj;
  // Root is not held back by permission bits, so a folder with mode 0555 would still be writable
  // and the expected refusal would not come.
  if (::geteuid() != 0) {
    const fs::path s = klasor->yol() / "salt_okunur";
    fs::create_directories(s);
    ::chmod(s.c_str(), 0555);
    const auto r2 = ortak_klasor_dene(s.string());
    ::chmod(s.c_str(), 0755);
    EXPECT_TRUE(r2.mesaj.ends_with("(Permission denied)")) << r2.mesaj;
    // Looked at after the mode is set back to 0755: the refused attempt must not have left an
    // entry.
    EXPECT_TRUE(icindekiler(s).empty());
  }
}

// Açılışın denemesi: yazılabilen klasör (dosyası olsun olmasın) iz bırakmaz; yazılamayanın nedeni
// sistemin açıklamasıdır.
TEST_F(OrtakKlasorTest, YazilamamaNedeni) {
  const fs::path acik = klasor->yol() / "acik";
  const fs::path kapali = klasor->yol() / "kapali";
  fs::create_directories(acik);
  fs::create_directories(kapali / deneme_adi());
  std::ofstream(acik / "morvadelin.db").close();
  struct Durum {
    fs::path klasor, dosya;
    // Empty means writable; otherwise it holds the bare system text, without the brackets and
    // advice that ortak_klasor_dene adds.
    std::optional<std::string> neden;
  };
  // A database file that does not exist yet is no obstacle in a writable folder (yok.db). In
  // kapali the folder's own trial fails first, so the reason is the same with or without a file
  // name.
  const Durum durumlar[] = {{acik, {}, std::nullopt},
                            {acik, acik / "morvadelin.db", std::nullopt},
                            {acik, acik / "yok.db", std::nullopt},
                            {kapali, {}, "Is a directory"},
                            {kapali, kapali / "morvadelin.db", "Is a directory"}};
  for (const auto& d : durumlar) {
    EXPECT_EQ(yazilamama_nedeni(d.klasor, d.dosya), d.neden) << d.klasor << " " << d.dosya;
  }
  // yok.db was asked about above and must not have been created by the asking.
  EXPECT_EQ(icindekiler(acik), std::vector<std::string>{"morvadelin.db"});
}

TEST_F(OrtakKlasorTest, TarifSatiriYalnizcaAdresiVarsa) {
  const fs::path salt = klasor->yol() / "salt";
  fs::create_directories(salt / deneme_adi());
  morvadelin::test::SahteBaglar baglar;  // hiçbir paylaşım bağlı değil
  // Three different refusals: a missing folder, an unwritable one and a share that is not mounted.
  // The recipe line must follow each of them, but only when an address is given.
  for (const std::string& yol : {(klasor->yol() / "yok").string(), salt.string(), std::string("//ana/veri")}) {
    EXPECT_EQ(ortak_klasor_dene(yol).mesaj.find("Ayrıntılı tarif"), std::string::npos) << yol;
    const auto r = ortak_klasor_dene(yol, "https://ornek.org/ag-tarifi");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.mesaj.find("\n\nAyrıntılı tarif: https://ornek.org/ag-tarifi"), std::string::npos) << r.mesaj;
  }
}

// Bir klasörün altındaki her şey (karşılaştırmak için).
std::vector<fs::path> icerik(const fs::path& k) {
  std::vector<fs::path> r;
  // Goes into subfolders and keeps full paths, so a stray file at any depth makes two snapshots
  // differ; icindekiler would miss it.
  for (const auto& g : fs::recursive_directory_iterator(k)) r.push_back(g.path());
  std::sort(r.begin(), r.end());
  return r;
}

TEST_F(OrtakKlasorTest, PaylasimAdresiBagliKlasordeDenenir) {
  morvadelin::test::SahteBaglar baglar;
  // The temporary directory may be reached through a symbolic link; canonical gives the mount
  // point its real path.
  const fs::path nokta = fs::canonical(klasor->yol()) / "mnt" / "eczane";
  baglar.cifs("//10.1.1.1/veri", nokta);
  fs::create_directories(nokta / "alt");
  for (const char* yol : {"//10.1.1.1/veri/alt", "\\\\10.1.1.1\\VERI\\alt"}) {
    auto r = ortak_klasor_dene(yol);
    EXPECT_TRUE(r.ok) << r.mesaj;
    EXPECT_EQ(r.mesaj, "Klasör kullanılabilir. Burada henüz veritabanı yok — yeni kurulum olarak başlayacak.");
  }
  std::ofstream(nokta / "alt" / "morvadelin.db").close();
  EXPECT_EQ(ortak_klasor_dene(" //10.1.1.1/veri/alt ").mesaj, "Klasör kullanılabilir. Mevcut veritabanı bulundu.");
  // Three successful attempts went through the mount, and only the folder and the database file
  // made here are present.
  EXPECT_EQ(icerik(nokta), (std::vector<fs::path>{nokta / "alt", nokta / "alt" / "morvadelin.db"}));
  // Bağlı payda olmayan klasör: ulaşılamadı, yazılan adresle.
  const auto r = ortak_klasor_dene("//10.1.1.1/veri/yok");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mesaj.starts_with("Klasöre ulaşılamadı:\n//10.1.1.1/veri/yok\n\n")) << r.mesaj;
  EXPECT_FALSE(fs::exists(nokta / "yok"));
}

TEST_F(OrtakKlasorTest, BagliOlmayanPaylasimHicbirSeyOlusturmaz) {
  morvadelin::test::SahteBaglar baglar;  // bağ listesinde paylaşımın satırı yok
  const fs::path nokta = klasor->yol() / "mnt" / "eczane";
  fs::create_directories(nokta / "alt");
  // Taken after the folders are made, so the comparison at the end of the test shows only what the
  // attempts themselves did.
  const auto once = icerik(klasor->yol());
  auto r = ortak_klasor_dene("//10.1.1.1/veri/alt");
  EXPECT_FALSE(r.ok);
  // Dosya Yöneticisi'nin smb:// bağı önerilmez: kilitleri taşımaz.
  const std::string kimlik = "uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid());
  // The whole text is compared because users copy the commands from it. uid and gid are those of
  // the running process, so the expected text is built at run time and holds for any user.
  EXPECT_EQ(r.mesaj,
            "Paylaşım bu bilgisayara bağlı değil:\n//10.1.1.1/veri/alt\n\nÖnce //10.1.1.1/veri paylaşımını bu "
            "bilgisayarda çekirdeğin CIFS istemcisiyle, nobrl seçeneği olmadan bağlayın:\nsudo mkdir -p "
            "/mnt/morvadelin\nsudo mount.cifs //10.1.1.1/veri /mnt/morvadelin -o username=KULLANICI," + kimlik +
                "\nHer açılışta bağlansın diye /etc/fstab satırı (kullanıcı adı ve parola /etc/morvadelin-pay "
                "dosyasında, username= ve password= satırlarıyla):\n//10.1.1.1/veri /mnt/morvadelin cifs "
                "credentials=/etc/morvadelin-pay," + kimlik +
                ",_netdev 0 0\nSonra yeniden deneyin.\n\nPaylaşım bağlıysa adresi bağlanırken kullanılan adla "
                "(bilgisayar adı ya da IP) yazın ya da bağlandığı klasörün yolunu girin.");
  EXPECT_EQ(r.mesaj.find("smb://"), std::string::npos);
  // Linux reads a leading "//" as "/", so treating the address as a plain path and creating
  // folders would have landed here, in the root directory.
  EXPECT_FALSE(fs::exists("/10.1.1.1"));
  // "//" ile yazılmış yerel klasör de paylaşım adresidir: Linux'un okuduğu yerel klasöre yazılmaz.
  r = ortak_klasor_dene("/" + (nokta / "alt").string());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mesaj.starts_with("Paylaşım bu bilgisayara bağlı değil:\n/" + (nokta / "alt").string())) << r.mesaj;
  // Sunucusu ya da payı eksik adres: yol yanlış.
  r = ortak_klasor_dene("//10.1.1.1");
  // With no share name there is nothing that could be mounted, so the answer is "unreachable" and
  // not the mounting instructions.
  EXPECT_TRUE(r.mesaj.starts_with("Klasöre ulaşılamadı:\n//10.1.1.1\n")) << r.mesaj;
  EXPECT_EQ(icerik(klasor->yol()), once);
}

// Kilitleri öteki bilgisayarlara taşımayan bağdaki klasör: ne yazılırsa yazılsın (paylaşım adresi,
// bağ noktası, alt klasörü, olmayan klasörü) reddedilir, neden ve doğru bağlama satırları söylenir,
// klasöre hiçbir şey yazılmaz (deneme dosyası da). Adres iletide yazılandan, yoksa bağdan gelir.
TEST_F(OrtakKlasorTest, KilitleriTasimayanBagReddedilirHicbirSeyYazilmaz) {
  morvadelin::test::SahteBaglar baglar;
  const fs::path kok = fs::canonical(klasor->yol());
  // The source names a server but no SMB share. The recipe can therefore take only ana-pc from it
  // and puts the word PAYLASIM where the user must fill in the share.
  baglar.bagla(kok / "sshfs", "fuse.sshfs", "ecz@ana-pc:/srv/veri", morvadelin::test::kFuseTuru, "/",
               "rw,user_id=0,group_id=0");
  // An ordinary CIFS mount except for nobrl, with which the client does not send byte-range locks
  // to the server; the option alone must cause the refusal.
  baglar.cifs("//10.1.1.1/veri", kok / "nobrl", "rw,vers=3.0,nobrl");
  baglar.gvfs_koku(kok / "gvfs");
  // gvfs keeps server and share in the folder name itself. "ortak%20veri" has to be decoded to
  // "ortak veri" before it can appear in an address.
  const fs::path gvfs_pay = kok / "gvfs" / "smb-share:server=sirkeci,share=ortak%20veri";
  // With nolock and local_lock=all, NFS locks stay on this computer, so other clients never see
  // them.
  baglar.bagla(kok / "nfs", "nfs", "10.1.1.9:/srv/veri", 0x6969, "/", "rw,vers=3,nolock,local_lock=all");
  for (const fs::path& k : {kok / "sshfs" / "alt", kok / "nobrl" / "alt", gvfs_pay / "alt", kok / "nfs"})
    fs::create_directories(k);
  const auto once = icerik(kok);
  const std::string kimlik = "uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid());
  const struct {
    std::string yazilan, pay, yazilacak;
  } ornekler[] = {
      {(kok / "sshfs" / "alt").string(), "//ana-pc/PAYLASIM", "//ana-pc/PAYLASIM"},
      {(kok / "sshfs" / "yok" / "alt").string(), "//ana-pc/PAYLASIM", "//ana-pc/PAYLASIM"},
      {(kok / "sshfs").string(), "//ana-pc/PAYLASIM", "//ana-pc/PAYLASIM"},
      {"//10.1.1.1/veri/alt", "//10.1.1.1/veri", "//10.1.1.1/veri/alt"},
      {(kok / "nobrl" / "alt").string(), "//10.1.1.1/veri", "//10.1.1.1/veri/alt"},
      {"//SIRKECI/Ortak Veri/alt", "'//SIRKECI/Ortak Veri'", "//SIRKECI/Ortak Veri/alt"},
      {(gvfs_pay / "alt").string(), "'//sirkeci/ortak veri'", "//sirkeci/ortak veri/alt"},
      {(kok / "nfs").string(), "//10.1.1.9/PAYLASIM", "//10.1.1.9/PAYLASIM"},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.yazilan);
    const auto r = ortak_klasor_dene("  " + o.yazilan + " ", "https://ornek.org/ag-tarifi");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mesaj.starts_with("Bu paylaşım dosya kilitlerini diğer bilgisayarlara taşımıyor; veritabanı "
                                    "bozulur:\n" + o.yazilan + "\n\n"))
        << r.mesaj;
    // The closing line break matters: it shows that the option list ends after uid and gid, with
    // nothing appended.
    EXPECT_NE(r.mesaj.find("\nsudo mount.cifs " + o.pay + " /mnt/morvadelin -o username=KULLANICI," + kimlik + "\n"),
              std::string::npos)
        << r.mesaj;
    // Starts at the mount point because fstab writes the share differently from the shell: blanks
    // are escaped, not quoted. That spelling is checked on its own after the loop.
    EXPECT_NE(r.mesaj.find(" /mnt/morvadelin cifs credentials=/etc/morvadelin-pay," + kimlik + ",_netdev 0 0\n"),
              std::string::npos)
        << r.mesaj;
    EXPECT_NE(r.mesaj.find("\nSonra ortak klasör olarak " + o.yazilacak + " yazın."), std::string::npos) << r.mesaj;
    // The advice may mention nobrl as something to leave out, so only the form with a comma, as in
    // an option list, is ruled out.
    EXPECT_EQ(r.mesaj.find("nobrl,"), std::string::npos) << r.mesaj;
    EXPECT_TRUE(r.mesaj.ends_with("\n\nAyrıntılı tarif: https://ornek.org/ag-tarifi")) << r.mesaj;
  }
  // For NFS the advice also names the options to drop, so the user can keep NFS instead of moving
  // to CIFS.
  EXPECT_NE(ortak_klasor_dene((kok / "nfs").string()).mesaj.find("nolock ve local_lock=all|posix olmadan"),
            std::string::npos);
  // fstab'da boşluk \040 yazılır.
  EXPECT_NE(ortak_klasor_dene((gvfs_pay / "alt").string()).mesaj.find("\n//sirkeci/ortak\\040veri /mnt/morvadelin cifs"),
            std::string::npos);
  // Every refused path was tried by now, including one below a folder that does not exist; neither
  // a trial file nor that folder may have appeared.
  EXPECT_EQ(icerik(kok), once);
  // Kilitleri taşıyan bağ ve yerel klasör bu denetimden geçer.
  baglar.cifs("//10.1.1.2/veri", kok / "dogru");
  EXPECT_TRUE(ortak_klasor_dene("//10.1.1.2/veri").ok);
  // No value means no objection. The first argument is the address as typed, the second the local
  // folder it leads to; for a plain local folder, as in the next check, both are the same path.
  EXPECT_EQ(kilitsiz_bag_tarifi("//10.1.1.2/veri", kok / "dogru"), std::nullopt);
  EXPECT_EQ(kilitsiz_bag_tarifi(kok.string(), kok), std::nullopt);
}

TEST(PaylasimAdresleri, EnYakinPaylasimOnceHerAdresle) {
  const std::vector<std::string> ipler = {"192.168.1.5", "10.0.0.7"};
  struct Durum {
    std::vector<Paylasim> paylasimlar;
    std::vector<std::string> ipler;
    std::vector<std::string> adaylar;
    // Kept apart from the address list so that "no share covers this folder" can be told from
    // "shared, but this computer has no address to offer", which is the last row of the table.
    bool var;
  };
  // For /data/veri, the share veri matches exactly, Data leaves "veri" and kok leaves "data/veri"
  // to append. The closest share comes first although it is listed last, and each share is paired
  // with both addresses in their given order: 3 x 2 = 6 candidates.
  const Durum durumlar[] = {
      {{{"kok", "/"}, {"Data", "/data"}, {"veri", "/data/veri"}},
       ipler,
       {"//192.168.1.5/veri", "//10.0.0.7/veri", "//192.168.1.5/Data/veri", "//10.0.0.7/Data/veri",
        "//192.168.1.5/kok/data/veri", "//10.0.0.7/kok/data/veri"},
       true},
      // Aynı klasörün iki paylaşımı sorgu sırasını korur; sondaki "/" fark etmez.
      {{{"b", "/data/veri/"}, {"a", "/data/veri"}}, {"1.2.3.4"}, {"//1.2.3.4/b", "//1.2.3.4/a"}, true},
      // Kardeş klasör, ad öneki benzeyen klasör ve büyük harf farkı (Linux'ta ayrı klasör) eşleşmez.
      {{{"d", "/digeri"}, {"v", "/data/ver"}, {"V", "/DATA/veri"}}, ipler, {}, false},
      {{{"veri", "/data/veri"}}, {}, {}, true},
  };
  for (const auto& d : durumlar) {
    const auto r = paylasim_adresleri("/data/veri", d.paylasimlar, d.ipler);
    EXPECT_EQ(r.adaylar, d.adaylar);
    EXPECT_EQ(r.paylasim_var, d.var);
  }
}

TEST(PaylasimAdresleri, SambaCiktisiOkunur) {
  const std::string testparm = R"(# Global parameters
[global]
	server string = eczane
	path = /tmp
[homes]
	browseable = No
	comment = Home Directories
[printers]
	path = /var/spool/samba
	printable = Yes
[print$]
	path = /var/lib/samba/printers
[veri]
	path = /srv/morvadelin/veri
	read only = No
[kapali]
	path = /srv/kapali
	available = no
[kisisel]
	path = /home/%U
)";
  // One section of seven survives. Having a path is not enough: global and print$ have one and are
  // dropped by name, printers is also printable, kapali is switched off, and the path of kisisel
  // holds %U, which differs for each user and so names no single folder.
  EXPECT_EQ(paylasim_ciktisini_oku(testparm), (std::vector<Paylasim>{{"veri", "/srv/morvadelin/veri"}}));
  // The other output format: no indentation and no blanks around "=". The blank inside the path
  // belongs to the value and must be kept.
  const std::string usershare = "[eczane]\npath=/home/ali/eczane veri\ncomment=\nusershare_acl=Everyone:F,\nguest_ok=n\n";
  EXPECT_EQ(paylasim_ciktisini_oku(usershare), (std::vector<Paylasim>{{"eczane", "/home/ali/eczane veri"}}));
  EXPECT_TRUE(paylasim_ciktisini_oku("").empty());
}

TEST(PaylasimAdresleri, SambaAnahtarlariTurkceYereldeDeKucukHarfe) {
  morvadelin::test::YerelAyar tr;
  // Stops the test when the locale is not installed; otherwise the parsing would run under plain
  // rules and pass without testing anything.
  ASSERT_TRUE(tr.hazir()) << "tr_TR.UTF-8 yerel ayarı kurulu değil";
  // In Turkish the lower case of "I" is not "i", so lowering by locale would never turn PRINTABLE,
  // AVAILABLE or PRINTERS into the expected words. Each unwanted section here is dropped by just
  // one of these, so a single miss adds a share to the result. The section name VERI itself keeps
  // its capitals.
  const std::string cikti = R"([VERI]
	PATH = /srv/veri
[YAZICI]
	PATH = /var/spool/samba
	PRINTABLE = Yes
[KAPALI]
	PATH = /srv/kapali
	AVAILABLE = NO
[PRINTERS]
	PATH = /var/spool
)";
  EXPECT_EQ(paylasim_ciktisini_oku(cikti), (std::vector<Paylasim>{{"VERI", "/srv/veri"}}));
}

TEST(PaylasimAdresleri, YerelAdresSirasi) {
  const std::vector<std::pair<std::string, std::string>> adresler = {
      {"lo", "127.0.0.1"}, {"eth1", "10.0.0.7"}, {"eth0", "192.168.1.5"}, {"wlan0", "169.254.3.4"}, {"eth0", "192.168.1.5"}};
  EXPECT_EQ(ipleri_sirala(adresler, "eth0"), (std::vector<std::string>{"192.168.1.5", "10.0.0.7"}));
  // With no preferred interface the input order stays, which puts eth1 first.
  EXPECT_EQ(ipleri_sirala(adresler, ""), (std::vector<std::string>{"10.0.0.7", "192.168.1.5"}));
  // Being the preferred interface does not save a 169.254 address; the result may be empty, and
  // callers must expect that.
  EXPECT_TRUE(ipleri_sirala({{"wlan0", "169.254.3.4"}}, "wlan0").empty());
  // Gerçek makinede: atlanan önekler hiç gelmez.
  for (const auto& ip : yerel_ipler()) EXPECT_FALSE(ip.starts_with("127.") || ip.starts_with("169.254.")) << ip;
}

}  // namespace
}  // namespace morvadelin::data::test
