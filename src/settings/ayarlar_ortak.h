#pragma once
// Ayarlar sayfasının Ortak Klasör sekmesi: kayıtların yeri, bu bilgisayarın adı, yan bilgisayarlara
// girilecek adresler ve ortak klasör yolu. "Sına ve kaydet" bu bilgisayarın dosyasına hemen yazar;
// Kaydet'i beklemez. Ağ adresleri ve klasör denemesi işçide.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ayar_sekmesi.h"

namespace morvadelin::settings {

class OrtakSekmesi final : public AyarSekmesi {
 public:
  using AyarSekmesi::AyarSekmesi;
  std::string_view ad() const override { return "Ortak Klasör"; }
  void kur() override;

  void ortak_tazele();
  void ortak_kaydet();
  void ag_adres_yenile();
  void adres_satir(const std::string& adres);
  // Metni panoya koyar, düğmede 1500 ms "Kopyalandı" gösterir; hata sessizce geçer.
  void kopyala(const std::string& metin, const tk::Widget& btn);

  tk::Widget yer_lbl, kopya_btn, mak_f, mak_btn, ag_kutu, ag_liste_f, ag_ipucu, durum7;
  tk::Degisken yer_yol_var, mak_var, ortak_var;
  std::uint64_t deneme_sira = 0;  // klasör denemesinin sırası: eski yanıt yenisinin üstüne yazmasın
};

}  // namespace morvadelin::settings
