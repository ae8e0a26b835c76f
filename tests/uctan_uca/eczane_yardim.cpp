#include "eczane_yardim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "data/ayar_deposu.h"
#include "data/goc.h"
#include "destek/ortam.h"
#include "users/kullanici.h"
#include "users/yasal.h"

namespace morvadelin::test {

using namespace std::chrono_literals;

void hazir_eczane(const std::filesystem::path& program, const core::Sozluk& yerel_ek) {
  Ortam ortam;
  ortam.yollar(program, program).depo(std::make_shared<data::VeritabaniAyarDeposu>());
  data::db_hazirla();
  ASSERT_TRUE(users::kullanicilar_kaydet({users::kurulum_yoneticisi("ayse", "Ayşe Yılmaz", "gizli1")}));
  ASSERT_TRUE(users::yasal_onay_kaydet());
  ASSERT_TRUE(core::ayar_yerel_guncelle([&](core::Sozluk& s) {
    s["veri_yeri_secildi"] = true;
    for (const auto& [k, v] : yerel_ek.items()) s[k] = v;
  }));
}

bool giris_yap(CalisanProgram& p) {
  for (int i = 0; i < 15; ++i) {
    p.tus("ctrl+slash");
    p.tus("BackSpace");
    p.yaz("gizli1");
    p.tus("Return");
    if (p.pencere_bekle("^Morvadelin$", 3s)) return true;
  }
  return false;
}

}  // namespace morvadelin::test
