#include "users/yasal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "users/kullanici.h"
#include "users/yasal_goruntuleyici.h"
#include "users/yasal_metinler.h"
#include "core/gunluk.h"
#include "core/zaman.h"

namespace morvadelin::users {

core::Sozluk yasal_onay_bilgisi() {
  const core::Sozluk ayarlar = core::ayar_yukle();
  const auto it = ayarlar.find("yasal_onay");
  if (it == ayarlar.end() || !it->is_object()) return core::Sozluk::object();
  return *it;
}

bool yasal_onay_yapildi_mi() {
  const core::Sozluk kayit = yasal_onay_bilgisi();
  const auto it = kayit.find("surum");
  return it != kayit.end() && it->is_string() && it->get<std::string>() == YASAL_SURUM;
}

bool yasal_onay_kaydet() {
  core::Sozluk kayit = core::Sozluk::object();
  kayit["surum"] = std::string(YASAL_SURUM);
  kayit["tarih"] = core::zaman_simdi();
  kayit["makine"] = makine_adi();
  auto belgeler = nlohmann::ordered_json::array();
  for (const auto& b : YASAL_BELGELER) belgeler.push_back(std::string(b.anahtar));
  kayit["belgeler"] = std::move(belgeler);

  core::Sozluk veri = core::Sozluk::object();
  veri["yasal_onay"] = std::move(kayit);
  // Sonuca bakılmaz: tablo yazılamazsa kayıt yerel dosyaya düşer, geri okuma onu da bulur.
  (void)core::ayar_kaydet(veri);
  core::ayar_onbellek_bosalt();
  if (!yasal_onay_yapildi_mi()) {
    core::gunluk_yaz("yasal", "Onay kaydedilemedi");
    return false;
  }
  core::gunluk_yaz("yasal", "Metinler onaylandi (surum " + std::string(YASAL_SURUM) + ")");
  return true;
}

}  // namespace morvadelin::users
