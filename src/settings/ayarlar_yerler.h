#pragma once
// Ayarlar sayfasının Askı Yerleri sekmesi: diş sayısı ve özel yerler. Düğmeleri veritabanına hemen
// yazar; Kaydet'i beklemez. Yerler kurulurken bir işçide okunur.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hold/yer.h"
#include "settings/ayar_sekmesi.h"

namespace morvadelin::settings {

class YerlerSekmesi final : public AyarSekmesi {
 public:
  using AyarSekmesi::AyarSekmesi;
  std::string_view ad() const override { return "Askı Yerleri"; }
  void kur() override;

  void dis_uygula();
  void ozel_ekle();
  void ozel_sil();
  void yer_tazele();
  struct YerOkumasi {
    std::vector<hold::Yer> disler, ozeller;
    std::set<std::string> dolu;
  };
  static YerOkumasi yer_oku();
  void yer_goster(const YerOkumasi& o);

  tk::Widget ozet_lbl, ozel_liste, ozel_giris;
  tk::Degisken dis_var, ozel_var;
};

}  // namespace morvadelin::settings
