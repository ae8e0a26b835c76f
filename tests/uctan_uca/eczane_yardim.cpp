/*
 * Prepares a program folder that can go straight to login, then drives the running program through
 * that login. Preparation has to finish before the program starts. Login success is read from the
 * settings file on disk, not from the screen.
 */
#include "eczane_yardim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "data/ayar_deposu.h"
#include "data/goc.h"
#include "destek/ortam.h"
#include "users/kullanici.h"
#include "users/yasal.h"

namespace morvadelin::test {

using namespace std::chrono_literals;

void hazir_eczane(const std::filesystem::path& program, const core::Sozluk& yerel_ek,
                  const std::filesystem::path& veri) {
  Ortam ortam;
  ortam.yollar(program, veri.empty() ? program : veri).depo(std::make_shared<data::VeritabaniAyarDeposu>());
  data::db_hazirla();
  // A failed ASSERT leaves only this void function; the caller carries on.
  ASSERT_TRUE(users::kullanicilar_kaydet({users::kurulum_yoneticisi("ayse", "Ayşe Yılmaz", "gizli1")}));
  ASSERT_TRUE(users::yasal_onay_kaydet());
  ASSERT_TRUE(core::ayar_yerel_guncelle([&](core::Sozluk& s) {
    s["veri_yeri_secildi"] = true;
    // Applied last, so an extra key may override the flag above.
    for (const auto& [k, v] : yerel_ek.items()) s[k] = v;
  }));
}

namespace {

// Kartın penceresi girişten önce de "Morvadelin" adını taşır; giriş, başarılı girişin hatırladığı
// son kullanıcıyla (yerel ayar dosyası) gözlenir.
bool giris_gorundu(CalisanProgram& p, const std::filesystem::path& veri, std::chrono::milliseconds sure) {
  const auto dosya = (veri.empty() ? p.klasor() / "program" : veri) / "ayarlar.json";
  const auto son = std::chrono::steady_clock::now() + sure;
  do {
    std::ifstream f(dosya);
    const std::string icerik((std::istreambuf_iterator<char>(f)), {});
    // Plain text search tolerates a missing or half-written file, but a key already present
    // matches at once.
    if (icerik.find("\"son_kullanici\"") != std::string::npos) return true;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < son && p.calisiyor_mu());
  return false;
}

}  // namespace

bool giris_yap(CalisanProgram& p, const std::filesystem::path& veri) {
  for (int i = 0; i < 5; ++i) {
    // Clears the field first; otherwise a retry would type "gizli1gizli1".
    p.tus("ctrl+slash");
    p.tus("BackSpace");
    p.yaz("gizli1");
    p.tus("Return");
    // Five tries of about 10 s each; once the key appears, a missing title fails without another
    // try.
    if (giris_gorundu(p, veri, 10s)) return p.pencere_bekle("^Morvadelin$", 10s).has_value();
  }
  return false;
}

}  // namespace morvadelin::test
