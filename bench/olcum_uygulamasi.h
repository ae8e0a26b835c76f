#pragma once
// Ölçülen program: giriş ekranı yerine yönetici girişi; kurulum ve onay soruları atlanır.
#include <functional>

#include "app/morvadelin.h"
#include "core/kullanicilar.h"

namespace morvadelin::bench {

class OlcumUygulamasi : public app::Morvadelin {
 public:
  using Morvadelin::Morvadelin;
  void giris() override {
    core::Kullanici k;
    k.kullanici = "olcum";
    k.ad = "Ölçüm";
    k.yonetici = true;
    oturum().kullaniciyi_ata(k);
    oturum().giris_sonrasi(false);
  }
  void kurulum() override { giris(); }
  void yasal_onay(std::function<void()> sonra) override { sonra(); }
};

}  // namespace morvadelin::bench
