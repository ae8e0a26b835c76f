#pragma once
// Uygulama nesnesi: Tk kök penceresinin sahibi; alt sistem nesnelerini kurar ve birbirine bağlar,
// açılış denetleyicisine gerçek ekranları verir, tek örnek işaretini dinler, kapanışı yürütür.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/acilis_ortami.h"
#include "shell/ana_pencere.h"
#include "app/baslangic.h"
#include "data/katalog_onbellek.h"
#include "users/oturum.h"
#include "tk/zamanlama.h"
#include "platform/tek_ornek.h"
#include "tk/yorumlayici.h"
#include "core/surum.h"

namespace morvadelin::app {

inline constexpr std::string_view VERSIYON = core::VERSIYON;
// Ana pencerenin açılış başlığı: "Morvadelin  v" ve sürüm.
std::string ana_baslik();

inline constexpr std::array<std::string_view, 7> TR_GUNLER = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                                               "Cuma",      "Cumartesi", "Pazar"};
inline constexpr std::array<std::string_view, 12> TR_AYLAR = {"Ocak",    "Şubat",  "Mart",   "Nisan",
                                                               "Mayıs",   "Haziran", "Temmuz", "Ağustos",
                                                               "Eylül",   "Ekim",   "Kasım",  "Aralık"};

inline constexpr std::string_view ZATEN_ACIK = "Morvadelin zaten açık!\n\nMevcut pencere öne alınıyor.";

// İkinci başlangıç: ilkine işaret verir (veremezse bilgi kutusu), başlığı "Morvadelin" ile başlayan
// ilk görünür pencereyi öne alır. Veritabanı açmaz, pencere kurmaz (kutu dışında).
void ikinci_baslangic(platform::TekOrnek& tek);

class Morvadelin : public AcilisEkranlari {
 public:
  Morvadelin(tk::Yorumlayici& y, platform::TekOrnek* tek);
  ~Morvadelin() override;

  // Kurucunun adımları: tema, gizli kök, veri yeri, hazırlık, yükleyiciler, ilk ekran, gösterme işareti.
  BaslangicDurumu kur();
  // Uygulamanın kapanışı: kapanış işleri, sonra kök pencerenin yok edilmesi (döngü biter).
  void destroy();
  bool kapaniyor() const { return kapaniyor_; }

  tk::Yorumlayici& y() const { return y_; }
  // Ana pencere kabuğu: pencere takımının uygulama nesnesi (ui::ANA_PENCERE) de odur.
  shell::AnaPencere& ana() { return *ana_; }
  ui::Uygulama& uyg() { return *ana_; }
  const std::shared_ptr<data::KatalogOnbellek>& katalog() const { return katalog_; }
  const ui::AcilisOrtami& ortam() const { return ortam_; }
  users::Oturum& oturum() { return *oturum_; }

  // Öteki alt sistemlerin bağladığı kancalar (boşsa kendi basit karşılıkları çalışır).
  std::function<void()> giris_ekrani_fn;     // giriş kartı
  std::function<bool()> giris_yapildi_fn;    // biri giriş yaptı mı
  std::function<void()> ana_ekran_ac_fn;     // girişten sonra öne getirme (ana pencere)
  std::function<void()> hastalari_tazele_fn; // hasta listesi yükleyicisi (arka planda)
  std::function<void()> kapanis_oncesi_fn;   // kapanış yedeği gibi işler

  // Gösterme işareti: girişten sonra ana ekran, öncesinde ana pencere ve görünen pencereleri.
  void one_cagir();

  // AcilisEkranlari
  std::optional<VeriYeri> veri_yeri_sor() override;
  void yeniden_baslatin() override;
  bool ulasilamadi_bekle(bool tekrar) override;
  void ulasilamadi(UlasilamadiIslemleri islemler) override;
  void durdur(const std::string& mesaj) override;
  void ayar_durdur(const std::string& mesaj) override;
  void yasal_onay(std::function<void()> sonra) override;
  void giris() override;
  void kurulum() override;

 private:
  shell::AnaPencereKancalari ana_kancalari();
  users::GirisKancalari giris_kancalari();
  void cagri_izle();

  tk::Yorumlayici& y_;
  platform::TekOrnek* tek_;
  // Kartlar ve sayfalar ana pencereyi gösterir: ana pencere öteki üyelerden sonra yok olur
  // (yıkıcı da önce kök pencereyi, yani kartları, onun yanında yok eder).
  std::unique_ptr<shell::AnaPencere> ana_;
  tk::TkZamanlama zamanlama_;
  ui::AcilisOrtami ortam_;
  std::unique_ptr<users::Oturum> oturum_;
  std::unique_ptr<Baslangic> baslangic_;
  std::shared_ptr<data::KatalogOnbellek> katalog_ = std::make_shared<data::KatalogOnbellek>();
  bool kapaniyor_ = false;
};

}  // namespace morvadelin::app
