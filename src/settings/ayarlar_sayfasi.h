#pragma once
// Ayarlar sayfası: yedi sekmeli defter ve altta "💾  Kaydet" / "Vazgeç". Eczane, Personel, Uyarılar
// ve Yazıcı sekmelerinin gösterdiği her şey sayfanın çalışma durumudur; yalnızca Kaydet yazar,
// Vazgeç sayfayı saklanan ayarlardan yeniden kurdurur. Askı Yerleri, Sürüm ve Ortak Klasör
// sekmelerinin çerçeveleri yerinde durur; içerikleri kendi bölümleriyle gelir.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ayar.h"
#include "print/yazdirma.h"
#include "settings/kurallar.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/sayfa.h"
#include "users/oturum.h"

namespace morvadelin::settings {

// Ayarların imzası: birleşik sözlüğün anahtarları her düzeyde sıralı JSON metni; okunamazsa boş.
std::optional<std::string> ayar_imzasi(ui::AyarHizmeti& ayarlar);

// Bir kurulumun durumu; sayfa çerçevesi yaşadıkça yaşar.
struct AyarlarSayfasi : std::enable_shared_from_this<AyarlarSayfasi> {
  AyarlarSayfasi(const ui::Hizmetler& h, users::Oturum& oturum, print::Yazdirma& yazdirma,
                 std::function<void()> arkada_kur)
      : h(h), oturum(oturum), yazdirma(yazdirma), arkada_kur(std::move(arkada_kur)) {}

  ui::Hizmetler h;
  users::Oturum& oturum;
  print::Yazdirma& yazdirma;
  std::function<void()> arkada_kur;  // sayfanın 300 ms sonra arkada yeniden kurulması

  std::weak_ptr<ui::Sayfa> sayfa;
  tk::Widget win, defter, dugme_serit;
  std::string BG, PNL, FG, FG2, ACC, GRN, RED;
  std::optional<std::string> imza;  // kurulduğundaki imza
  bool eskidi = false;              // kaydet ya da vazgeç: bir sonraki açılış yeniden kurar
  core::Sozluk ayarlar;             // kurulduğundaki ayarlar
  nlohmann::ordered_json personel_ilk;  // kurulduğunda saklanan "kullanicilar"
  std::unique_ptr<PersonelKopyasi> personel;
  std::vector<tk::Widget> tekerlekli;   // kayan sekmelerin tuvalleri

  // Eczane
  tk::Widget s1;
  std::vector<std::pair<std::string, tk::Degisken>> gvd;
  std::vector<std::pair<std::string, tk::Widget>> alan_kutulari;
  tk::Degisken nobetci_var, wa_gizle_var;
  // Personel
  tk::Widget s2, liste, secili_lbl, yon_chk;
  tk::Degisken yonetici_var;
  std::vector<std::pair<std::string, tk::Degisken>> yetki_vars;
  std::vector<tk::Widget> yetki_kutulari;
  // Uyarılar
  tk::Widget s3;
  std::vector<std::pair<std::string, std::pair<tk::Degisken, int>>> sure_gvd;
  std::vector<tk::Widget> sure_kutulari;
  tk::Degisken aksam_yedek_var;
  // Bir sonraki bölümün sekmeleri: boş çerçeveler.
  tk::Widget s4, s5, s7;
  // Yazıcı
  tk::Widget s_yaz, yaz_liste;
  std::vector<std::string> yazicilar;
  tk::Degisken baski_var, duz_var;

  void kur(ui::Sayfa& s);
  tk::Widget kaydirilabilir(const std::string& baslik);
  void sekme_sec(const std::string& ad);
  void sekme_ac(const std::string& ad);

  // Personel
  void yetki_kutulari_durum();
  void formu_belege_yaz();
  void liste_doldur(std::size_t sec = 0);
  void secim_degisti();
  void yeni_personel();
  void sifre_degistir();
  void personel_sil();
  // Uyarılar
  void varsayilana_don();
  // Yazıcı
  void yazici_tazele();
  std::string yazici_secili() const;
  void deneme_bas();
  // Alt şerit
  void kaydet();
  void vazgec();

 private:
  void eczane_sekmesi();
  void personel_sekmesi();
  void uyarilar_sekmesi();
  void yazici_sekmesi();
  void tekerlek_kur();
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge) const;
};

// Menünün "Ayarlar" bölümü: bölüm hakkı yok (kapı yönetici onayıdır). Kurulduğundaki ayarlar
// değiştiyse (başka terminal de olsa) ya da kaydedildi/vazgeçildiyse eskimiştir.
class AyarlarBolumu final : public ui::BolumSayfasi {
 public:
  AyarlarBolumu(const ui::Hizmetler& h, users::Oturum& oturum, std::shared_ptr<print::Yazdirma> yazdirma,
                std::function<void()> arkada_kur)
      : h_(h), oturum_(oturum), yazdirma_(std::move(yazdirma)), arkada_kur_(std::move(arkada_kur)) {}
  std::string_view anahtar() const override { return "ayarlar"; }
  std::optional<std::string_view> hak() const override { return std::nullopt; }
  std::string_view baslik() const override { return "Ayarlar"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  void one_geldi(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool eskidi_mi() const override;
  // Son kurulan sayfa (gittiyse boş).
  std::shared_ptr<AyarlarSayfasi> sayfa() const { return sayfa_.lock(); }

 private:
  ui::Hizmetler h_;
  users::Oturum& oturum_;
  std::shared_ptr<print::Yazdirma> yazdirma_;
  std::function<void()> arkada_kur_;
  std::weak_ptr<AyarlarSayfasi> sayfa_;
};

}  // namespace morvadelin::settings
