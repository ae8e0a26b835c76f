// Sipariş alma penceresi gerçek programla: girişten sonra menünün "Yeni Sipariş" düğmesi pencereyi
// açar, tek pencere olarak ve kipli: ana pencere o açıkken girdi almaz.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/ayar.h"
#include "data/ayar_deposu.h"
#include "data/goc.h"
#include "destek/ekran.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"
#include "eczane_yardim.h"
#include "platform/sistem.h"
#include "users/kullanici.h"
#include "users/yasal.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// xdotool başlığı yerel kodlamayla okur: Türkçe harflerin yerinde herhangi bir şey olabilir.
std::vector<std::string> siparis_pencereleri(CalisanProgram& p) {
  const auto c = platform::program_ciktisi(
      {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(p.pid()), "--name", "Sipari.+ Al$"}, 5s);
  std::vector<std::string> v;
  if (!c) return v;
  std::istringstream s(*c);
  for (std::string satir; std::getline(s, satir);)
    if (!satir.empty()) v.push_back(satir);
  return v;
}

TEST(SiparisUctanUca, YeniSiparisDugmesiTekPencereAcar) {
  OzelEkran ekran{/*pencere_yoneticisi=*/true, 1600, 1000};
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  fs::path veri;
  CalisanProgram p({}, [&veri](const fs::path& program) {
    hazir_eczane(program);
    veri = program;
  });
  ASSERT_TRUE(p.pencere_bekle("^Morvadelin", 30s)) << p.cikti();
  ASSERT_TRUE(giris_yap(p)) << p.cikti();
  const auto ana = p.pencere_bekle("^Morvadelin", 5s);
  ASSERT_TRUE(ana);
  ekran_durulsun(std::nullopt, 10s);  // görüntü çizimi bitmiş ekrandan alınsın
  p.ekran_goruntusu("siparis_0_ana_pencere");
  // Saatin altındaki ızgaranın ilk satırının sağ düğmesi; menü çizilene dek tıklama boşa düşer.
  std::optional<std::string> siparis;
  for (int i = 0; i < 15 && !siparis; ++i) {
    p.tikla(*ana, 120, 275);
    siparis = p.pencere_bekle("Sipari.+ Al$", 2s);
  }
  if (!siparis) p.ekran_goruntusu("siparis_hata");
  ASSERT_TRUE(siparis) << "Yeni Sipariş penceresi açılmadı\n" << p.cikti();
  ekran_durulsun(std::nullopt, 10s);
  p.ekran_goruntusu("siparis_1_pencere");
  EXPECT_EQ(siparis_pencereleri(p).size(), 1u);
  // Klavye pencerenin arama kutusunda: yazılan ad aramayı başlatır, pencere açık kalır.
  p.yaz("ay");
  ekran_durulsun(std::nullopt, 10s);
  p.ekran_goruntusu("siparis_2_yazildi");
  EXPECT_EQ(siparis_pencereleri(p).size(), 1u);
  EXPECT_EQ(p.bitir(), 0) << p.cikti();
  // Kapanışta sessiz geçilen Tk hatalarının sayısı günlükte.
  const std::string gunluk = dosya_icerigi(veri / "morvadelin.log");
  EXPECT_NE(gunluk.find("Sessiz geçilen Tk hatası: "), std::string::npos) << gunluk;
}

}  // namespace
}  // namespace morvadelin::test
