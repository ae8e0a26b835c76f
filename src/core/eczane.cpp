#include "core/eczane.h"

#include <chrono>
#include <cstdint>
#include <mutex>

#include "core/ayar.h"
#include "core/kullanicilar.h"
#include "core/metin.h"
#include "core/saat.h"

namespace morvadelin::core {
namespace {

std::mutex onbellek_kilidi;
std::optional<std::string> onbellek_ad;
std::chrono::steady_clock::time_point onbellek_zaman;
// Boşaltmadan önce başlamış bir okuma eski adı önbelleğe geri koymasın.
std::uint64_t onbellek_kusagi = 0;

// Eksik, boş ya da metin olmayan ayar boş metin sayılır.
std::string metin_ayari(const Sozluk& ayarlar, const char* anahtar) {
  const auto it = ayarlar.find(anahtar);
  return it != ayarlar.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string eczane_adi_tamamla(std::optional<std::string_view> ad) {
  const std::string temiz = ad ? kirp(*ad) : std::string();
  if (temiz.empty()) return {};
  for (const auto& sozcuk : bosluklara_bol(temiz))
    if (ara_norm(sozcuk).rfind("eczane", 0) == 0) return temiz;
  return temiz + " " + std::string(ECZANE_EKI);
}

std::string eczane_adi() {
  const auto simdi = sabit_simdi();
  std::uint64_t kusak = 0;
  {
    std::lock_guard kilit(onbellek_kilidi);
    kusak = onbellek_kusagi;
    if (onbellek_ad && simdi - onbellek_zaman < std::chrono::duration<double>(ECZANE_ADI_ONBELLEK_SN))
      return *onbellek_ad;
  }
  const std::string ad = eczane_adi_tamamla(kirp(metin_ayari(ayar_yukle(), "eczane_adi")));
  std::lock_guard kilit(onbellek_kilidi);
  if (kusak == onbellek_kusagi) {
    onbellek_ad = ad;
    onbellek_zaman = simdi;
  }
  return ad;
}

void eczane_adi_onbellek_bosalt() {
  std::lock_guard kilit(onbellek_kilidi);
  onbellek_ad.reset();
  onbellek_zaman = {};
  ++onbellek_kusagi;
}

std::string eczane_adres() { return kirp(metin_ayari(ayar_yukle(), "eczane_adres")); }

std::string eczaci_adi() {
  std::string ad = kirp(metin_ayari(ayar_yukle(), "eczaci_adi"));
  if (!ad.empty()) return ad;
  for (const auto& k : kullanicilar_yukle())
    if (k.yonetici) return kirp(k.ad);
  return {};
}

std::string eczane_tel() {
  const Sozluk ayarlar = ayar_yukle();
  std::string tel = metin_ayari(ayarlar, "eczane_cep");
  if (tel.empty()) tel = metin_ayari(ayarlar, "eczane_sabit");
  tel = kirp(tel);
  if (uzunluk(tel) == 10 && rakam_mi(tel)) {
    return "0 (" + dilim(tel, 0, 3) + ") " + dilim(tel, 3, 6) + " " + dilim(tel, 6, 8) + " " + dilim(tel, 8, 10);
  }
  return tel;
}

}  // namespace morvadelin::core
