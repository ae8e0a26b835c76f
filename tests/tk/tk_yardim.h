#pragma once
// Gerçek Tk üzerinde testler için ortak fikstür: her test kendi yorumlayıcısıyla başlar,
// yakalanmamış hatalar bir listeye düşer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "destek/ekran.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace morvadelin::tk::test {

class TkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(morvadelin::test::OzelEkran::surec(pencere_yoneticisi_gerekli()).hazir()) << "Xvfb başlatılamadı";
    y = std::make_unique<Yorumlayici>();
    y->hata_kancasi([this](const std::string& satir) { hatalar.push_back(satir); });
    y->cagir({"wm", "geometry", ".", "400x300+0+0"});
    y->guncelle();
  }
  void TearDown() override { y.reset(); }
  // Etkin pencere, simge durumu gibi pencere yöneticisi isteyen fikstürler true döndürür.
  virtual bool pencere_yoneticisi_gerekli() const { return false; }

  // Bekleyen bütün olaylar (zamanlayıcılar dahil) işlenene dek.
  void olaylari_isle() {
    while (y->bir_olay(false)) {
    }
  }

  std::unique_ptr<Yorumlayici> y;
  std::vector<std::string> hatalar;
};

}  // namespace morvadelin::tk::test
