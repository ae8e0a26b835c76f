/*
 * Turns the "kullanicilar" setting into account records. Each kullanicilar_yukle call reads the
 * settings again through ayar_yukle and passes the object entries to kullanici_oku, which replaces
 * missing or mistyped fields with defaults instead of failing.
 */
#include "core/kullanicilar.h"

#include "core/ayar.h"

namespace morvadelin::core {
namespace {

std::string metin_alani(const nlohmann::ordered_json& kayit, const char* ad) {
  const auto it = kayit.find(ad);
  return it != kayit.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Kullanici kullanici_oku(const nlohmann::ordered_json& kayit) {
  Kullanici k;
  // Stored before the type check, so even a value that is not an object is kept here.
  k.ham = kayit;
  if (!kayit.is_object()) return k;
  k.kullanici = metin_alani(kayit, "kullanici");
  k.ad = metin_alani(kayit, "ad");
  k.tuz = metin_alani(kayit, "tuz");
  k.sifre_hash = metin_alani(kayit, "sifre_hash");
  if (const auto it = kayit.find("yonetici"); it != kayit.end()) {
    // Integer 1 and 1.0 count as well as true; 2, "1" and "true" do not.
    k.yonetici = (it->is_boolean() && it->get<bool>()) ||
                 (it->is_number_integer() && it->get<std::int64_t>() == 1) ||
                 (it->is_number_float() && it->get<double>() == 1.0);
  }
  if (const auto it = kayit.find("yetkiler"); it != kayit.end() && it->is_array()) {
    for (const auto& y : *it)
      if (y.is_string()) k.yetkiler.push_back(y.get<std::string>());
  }
  return k;
}

std::vector<Kullanici> kullanicilar_yukle() {
  const Sozluk ayarlar = ayar_yukle();
  std::vector<Kullanici> liste;
  const auto it = ayarlar.find("kullanicilar");
  if (it == ayarlar.end() || !it->is_array()) return liste;
  for (const auto& kayit : *it)
    if (kayit.is_object()) liste.push_back(kullanici_oku(kayit));
  return liste;
}

}  // namespace morvadelin::core
