#include "users/yetki.h"

#include <algorithm>

namespace morvadelin::users {

bool yonetici_mi(const std::optional<Kullanici>& aktif) { return aktif && aktif->yonetici; }

bool yetki_var(const std::optional<Kullanici>& aktif, std::string_view anahtar) {
  if (yonetici_mi(aktif)) return true;
  if (!aktif) return false;
  return std::find(aktif->yetkiler.begin(), aktif->yetkiler.end(), anahtar) != aktif->yetkiler.end();
}

bool yonetici_sifresi_dogru(const std::vector<Kullanici>& liste, std::string_view sifre) {
  for (const auto& k : liste)
    if (k.yonetici && sifre_dogru(sifre, k.tuz, k.sifre_hash)) return true;
  return false;
}

bool yonetici_sifresi_dogru(std::string_view sifre) {
  return yonetici_sifresi_dogru(core::kullanicilar_yukle(), sifre);
}

}  // namespace morvadelin::users
