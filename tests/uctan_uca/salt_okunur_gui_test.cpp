// Yazılamayan veri klasörü gerçek programla, testin kendi bağ ad alanındaki salt okunur bağla (kök
// kullanıcı izin bitlerini aşar, salt okunur bağı aşamaz): kayıtların klasörü ya da dosyası
// yazılamıyorsa açılış kutuyla durur ve veritabanı bayt bayt aynı kalır; yalnız bu bilgisayarın veri
// klasörü yazılamıyorsa kutu uyarır ve giriş kartı gelir.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "destek/ekran.h"
#include "destek/uctan_uca.h"
#include "eczane_yardim.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Yolu kendi üstüne salt okunur bağlar; testin sonunda söker.
class SaltOkunurBag {
 public:
  explicit SaltOkunurBag(fs::path yol) : yol_(std::move(yol)) {
    ok_ = ::mount(yol_.c_str(), yol_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (ok_) ok_ = ::mount(nullptr, yol_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~SaltOkunurBag() { ::umount2(yol_.c_str(), MNT_DETACH); }
  bool ok() const { return ok_; }

 private:
  fs::path yol_;
  bool ok_ = false;
};

class SaltOkunur : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "bağ ad alanı kök kullanıcı ister";
    ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
    // Bağlar yalnız bu süreçte ve çocuklarında: makinenin dosyaları yerinde kalır.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << "bağ ad alanı kurulamadı";
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  }
  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
};

TEST_F(SaltOkunur, KayitlarinKlasoruYazilamiyorsaAcilisDururHicbirSeyDegismez) {
  enum class Ne { Klasor, Dosya };
  for (Ne ne : {Ne::Klasor, Ne::Dosya}) {
    SCOPED_TRACE(ne == Ne::Klasor ? "klasör" : "dosya");
    std::unique_ptr<SaltOkunurBag> bag;
    fs::path veri;
    std::string once;
    CalisanProgram p({}, [&](const fs::path& program) {
      hazir_eczane(program);
      veri = fs::canonical(program);
      once = dosya_icerigi(veri / "morvadelin.db");
      bag = std::make_unique<SaltOkunurBag>(ne == Ne::Klasor ? veri : veri / "morvadelin.db");
    });
    ASSERT_TRUE(bag->ok()) << "salt okunur bağ kurulamadı";
    const auto kutu = p.pencere_bekle("^Morvadelin .+ Veritaban", 30s);
    ASSERT_TRUE(kutu) << p.cikti();
    ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s)) << "kutu çizilmedi";
    p.ekran_goruntusu(ne == Ne::Klasor ? "salt_okunur_klasor" : "salt_okunur_dosya");
    EXPECT_FALSE(p.pencere_bekle("^Morvadelin$", 1s)) << "kutunun arkasında program açıldı";
    p.tus("Return");
    EXPECT_EQ(p.bitir(20s), 1) << p.cikti();
    bag.reset();
    EXPECT_EQ(dosya_icerigi(veri / "morvadelin.db"), once);
    EXPECT_FALSE(fs::exists(veri / "morvadelin.db-journal"));
  }
}

TEST_F(SaltOkunur, YalnizBuBilgisayarinKlasoruYazilamiyorsaUyarirGirisGelir) {
  std::unique_ptr<SaltOkunurBag> bag;
  fs::path ortak;
  CalisanProgram p({}, [&](const fs::path& program) {
    const fs::path veri = fs::canonical(program);
    ortak = veri.parent_path() / (veri.filename().string() + "-ortak");
    fs::create_directories(ortak);
    hazir_eczane(program, {{"ortak_klasor", ortak.string()}});
    fs::rename(veri / "morvadelin.db", ortak / "morvadelin.db");
    bag = std::make_unique<SaltOkunurBag>(veri);
  });
  ASSERT_TRUE(bag->ok()) << "salt okunur bağ kurulamadı";
  const auto kutu = p.pencere_bekle("^Morvadelin .+ Veri klas", 30s);
  ASSERT_TRUE(kutu) << p.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, 20s)) << "kutu çizilmedi";
  p.ekran_goruntusu("salt_okunur_veri_klasoru");
  // Kutu ilk anlarında tuş almaz (dışarıdan görünmez): kutu kapanana dek Enter yinelenir. Yutulan
  // tek Enter'den sonra kutu açık kalıyor, giriş kartı hiç gelmiyordu.
  bool kapandi = false;
  for (int i = 0; i < 10 && !kapandi; ++i) {
    ASSERT_TRUE(p.tus("Return"));
    kapandi = p.pencere_gitsin("^Morvadelin .+ Veri klas", 1s);
  }
  ASSERT_TRUE(kapandi) << "kutu Enter'la kapanmadı\n" << p.cikti();
  // Kayıtlar yazılabilen ortak klasörde: açılış sürer, giriş kartı gelir.
  EXPECT_TRUE(p.pencere_bekle("^Morvadelin$", 30s)) << p.cikti();
  EXPECT_TRUE(p.calisiyor_mu());
  p.bitir(20s);
  bag.reset();
  std::error_code ec;
  fs::remove_all(ortak, ec);
}

}  // namespace
}  // namespace morvadelin::test
