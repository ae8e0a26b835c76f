#include "core/eczane.h"

#include <chrono>
#include <cstdint>
#include <mutex>

#include "core/ayar.h"
#include "core/kullanicilar.h"
#include "core/metin.h"
#include "core/onbellek.h"
#include "core/saat.h"

namespace morvadelin::core {
namespace {

SureliOnbellek<std::string> onbellek;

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
  const auto okuma = onbellek.oku(simdi, std::chrono::duration<double>(ECZANE_ADI_ONBELLEK_SN));
  if (okuma.taze) return *okuma.deger;
  const std::string ad = eczane_adi_tamamla(kirp(metin_ayari(ayar_yukle(), "eczane_adi")));
  onbellek.koy(ad, okuma.kusak, simdi);
  return ad;
}

void eczane_adi_onbellek_bosalt() { onbellek.bosalt(); }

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
