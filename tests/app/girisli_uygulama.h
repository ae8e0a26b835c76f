#pragma once
// Giriş yapılmış bütün program: giriş ekranı yerine bir yönetici girer, kurulum ve yasal onay
// soruları atlanır. Bütün programla sınayan testler ve ölçümler (bench/) bunu kullanır.
#include <functional>

#include "app/morvadelin.h"
#include "core/kullanicilar.h"

namespace morvadelin::test {

class GirisliUygulama : public app::Morvadelin {
 public:
  using Morvadelin::Morvadelin;
  void giris() override {
    core::Kullanici k;
    k.kullanici = "ecz";
    k.ad = "Ecz. Selin";
    k.yonetici = true;
    oturum().kullaniciyi_ata(k);
    oturum().giris_sonrasi(false);
  }
  // Kart kurulmaz: giriş kartsız.
  void giris_hazirla() override {}
  void kurulum() override { giris(); }
  void yasal_onay(std::function<void()> sonra) override { sonra(); }
};

}  // namespace morvadelin::test
