#pragma once
// Giriş yapılmış bütün program: giriş ekranı yerine bir yönetici girer, kurulum ve yasal onay
// soruları atlanır. Bütün programla sınayan testler ve ölçümler (bench/) bunu kullanır.
#include <functional>

#include "app/morvadelin.h"
#include "core/kullanicilar.h"
#include "core/zaman.h"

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

// Bütün programı sınayanlar gerçek saatin her anında koşar: sınamanın öne aldığı zamanlayıcılar
// programın saatli açılışlarını (09:30'un hatırlatmaları, 18:00'in yedek sayfası) o saatlerde
// sınamanın ortasına sokmasın. Onların saati bugünün, dakikası gerçek, saati hep 12; onları sınayan
// kendi saatini verir.
inline void saatli_acilislari_oglene_al(app::Morvadelin& m) {
  m.saatli_acilislar_saati([] {
    core::Zaman z = core::Zaman::simdi();
    z.saat = 12;
    return z;
  });
}

}  // namespace morvadelin::test
