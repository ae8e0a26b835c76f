#pragma once
// Ayarlar sayfasının Sürüm sekmesi: sürüm raporu, geçmiş kutusu, veri klasörü ve günlük düğmeleri,
// destek dosyası, yasal metinler. Yalnızca gösterir; rapor kurulurken bir işçide okunur.
#include <string>
#include <string_view>

#include "settings/ayar_sekmesi.h"
#include "settings/sekme_kurallari.h"

namespace morvadelin::settings {

class SurumSekmesi final : public AyarSekmesi {
 public:
  using AyarSekmesi::AyarSekmesi;
  std::string_view ad() const override { return "Sürüm"; }
  void kur() override;

  void surum_tazele();
  struct SurumOkumasi {
    SurumBilgisi bilgi;
    std::string gecmis;  // göç günlüğü ve son olaylar
  };
  static SurumOkumasi surum_oku(std::string ikinci_hedef);
  void surum_goster(const SurumOkumasi& o);
  void destek();

  tk::Widget ozet5, uyari5, metin5;
};

}  // namespace morvadelin::settings
