#pragma once
// Ayarlar sayfasının Yazıcı sekmesi: bu bilgisayarın yazıcısı, baskı biçimi ve düz yazı işareti
// Kaydet'i bekler; deneme baskısı hemen basar. Yazıcı listesi sekme ilk görününce bir işçide okunur.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ayar_sekmesi.h"

namespace morvadelin::settings {

class YaziciSekmesi final : public AyarSekmesi {
 public:
  using AyarSekmesi::AyarSekmesi;
  std::string_view ad() const override { return "Yazıcı"; }
  void kur() override;
  Bekleyen bekleyen() const override;
  void degerleri_yaz(SayfaDegerleri& d, bool ilk) const override;

  void yazici_tazele();
  // Liste gelene dek: kayıt ayarlardaki yazıcıyı korur (o yazıcı döner).
  const std::string& yazici_beklenir();
  // İşçinin okuduğu liste ve seçilecek yazıcı.
  void yazicilari_goster(const std::vector<std::string>& liste, const std::string& hedef);
  std::string yazici_secili() const;
  void deneme_bas();

  tk::Widget yaz_liste;
  std::vector<std::string> yazicilar;
  std::uint64_t yazici_sira = 0;  // yazıcı okumasının sırası: eski yanıt yenisinin üstüne yazmasın
  bool yazici_okunuyor = false;
  std::string saklanan_yazici;  // ayarlardaki yazıcı (kırpılmış)
  std::string yazici_ilk;       // kullanıcı seçmeden önceki seçim
  tk::Degisken baski_var, duz_var;
};

}  // namespace morvadelin::settings
