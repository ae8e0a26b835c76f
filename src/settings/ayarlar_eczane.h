#pragma once
// Ayarlar sayfasının Eczane sekmesi: eczanenin bilgileri, kapanış saati, nöbet ve WhatsApp işaretleri.
// Hepsi Kaydet'i bekler.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/ayar_sekmesi.h"

namespace morvadelin::settings {

class EczaneSekmesi final : public AyarSekmesi {
 public:
  using AyarSekmesi::AyarSekmesi;
  std::string_view ad() const override { return "Eczane"; }
  void kur() override;
  void degerleri_yaz(SayfaDegerleri& d, bool ilk) const override;

  // Alanların değişkenleri ve kutuları, ayar anahtarıyla, ekran sırasıyla.
  std::vector<std::pair<std::string, tk::Degisken>> gvd;
  std::vector<std::pair<std::string, tk::Widget>> alan_kutulari;
  tk::Degisken nobetci_var, wa_gizle_var;
};

}  // namespace morvadelin::settings
