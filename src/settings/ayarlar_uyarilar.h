#pragma once
// Ayarlar sayfasının Uyarılar sekmesi: uyarıların ekranda kalma süreleri ve akşam yedek penceresi.
// Hepsi Kaydet'i bekler; "Varsayılan Değerlere Dön" yalnızca kutuları doldurur.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/ayar_sekmesi.h"

namespace morvadelin::settings {

class UyarilarSekmesi final : public AyarSekmesi {
 public:
  using AyarSekmesi::AyarSekmesi;
  std::string_view ad() const override { return "Uyarılar"; }
  void kur() override;
  void degerleri_yaz(SayfaDegerleri& d, bool ilk) const override;
  void varsayilana_don();

  // Süre kutularının değişkenleri: anahtar → (değişken, varsayılan), ekran sırasıyla.
  std::vector<std::pair<std::string, std::pair<tk::Degisken, int>>> sure_gvd;
  std::vector<tk::Widget> sure_kutulari;
  tk::Degisken aksam_yedek_var;
};

}  // namespace morvadelin::settings
