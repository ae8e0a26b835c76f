#pragma once
// Ayarlar sayfasının Personel sekmesi: personel listesi, seçilenin yönetici ve hak işaretleri, yeni
// personel, şifre ve silme diyalogları. Bütün değişiklikler sekmenin çalışma kopyasına olur ve
// Kaydet'i bekler; Kaydet listeyi ancak sayfa açıkken başka terminal değiştirmediyse yazar.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/ayar_sekmesi.h"

namespace morvadelin::settings {

class PersonelSekmesi final : public AyarSekmesi {
 public:
  // Çalışma kopyası sekme kurulmadan da vardır: Kaydet kurulmamış sekmenin listesini de bilir.
  PersonelSekmesi(AyarlarSayfasi& s, const core::Sozluk& ayarlar);
  std::string_view ad() const override { return "Personel"; }
  void kur() override;
  Bekleyen bekleyen() const override;
  // Seçili kaydın işaretleri kopyaya yazılır; yönetici kalmayacaksa kayıt durur.
  std::optional<std::string> kayit_engeli(const SayfaDegerleri& d) override;
  std::optional<std::string> kayda_kat(core::Sozluk& ay, const core::Sozluk& simdi) override;

  void yetki_kutulari_durum();
  void formu_belege_yaz();
  void liste_doldur(std::size_t sec = 0);
  void secim_degisti();
  void yeni_personel();
  void sifre_degistir();
  void personel_sil();

  nlohmann::ordered_json personel_ilk;  // kurulduğunda saklanan "kullanicilar"
  std::unique_ptr<PersonelKopyasi> personel;
  tk::Widget liste, secili_lbl, yon_chk;
  tk::Degisken yonetici_var;
  std::vector<std::pair<std::string, tk::Degisken>> yetki_vars;
  std::vector<tk::Widget> yetki_kutulari;
  // Seçimdeki işaretler (yönetici, sonra haklar): forma yazılmadan önce de değişiklik sayılır.
  std::vector<std::string> form_ilk;
};

}  // namespace morvadelin::settings
