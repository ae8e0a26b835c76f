#pragma once
// Ayarlar sayfası testlerinin fikstürü: gerçek veritabanı ve ayar deposu, ana pencere (yer
// tutucu bölümler ve ayarlar bölümü), oturumda giriş yapmış bir yönetici, kaydeden sahte yazıcılar.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "destek/gui_test.h"
#include "destek/kapili_isler.h"
#include "platform/sahte_yazici.h"
#include "print/yazdirma.h"
#include "settings/ayarlar_sayfasi.h"
#include "shell/ana_pencere.h"
#include "tk/zamanlama.h"
#include "users/oturum.h"

namespace morvadelin::settings::test {

// Baskı yolunun kutuları açılmadan kaydedilir.
struct KayitKutulari : print::IletiKutulari {
  struct Kutu {
    std::string ust, baslik, metin;
  };
  std::vector<Kutu> kutular;
  void goster(const std::string& ust, print::Simge, std::string_view baslik, std::string_view metin) override {
    kutular.push_back({ust, std::string(baslik), std::string(metin)});
  }
};

// Ağ kaynaklarının sahtesi: adresler verilen sonuçtur; `tut` açıkken adres işçisi, `dene_tut` açıkken
// klasör denemesi `birak`a dek bekler (yanıt gelmeden önceki hâli görmek için). Deneme gerçeğidir.
struct SahteAg : std::enable_shared_from_this<SahteAg> {
  std::mutex m;
  std::condition_variable cv;
  bool tut = false;
  bool dene_tut = false;
  data::PaylasimAdresleri sonuc;
  std::vector<std::string> ipler = {"10.0.0.5"};
  std::string makine = "ECZANE-PC";
  std::string tarif;
  AgKaynaklari kaynak();
  void birak();
};

class AyarlarTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path program_klasoru() const override;

  // Yazıcıların gerçeği (CUPS) isteyen testler kendisi verir; yoksa sahte yazıcılar.
  virtual std::shared_ptr<platform::Yazicilar> yazici_sistemi() { return sahte_yazicilar; }

  // Paylaşılan tabloya ve bu bilgisayarın dosyasına yazar (ayar_kaydet); önbellek boşalır.
  void ayar(const nlohmann::ordered_json& degerler);
  // Paylaşılan tablodaki satırın saklanan JSON metni; yoksa boş.
  std::optional<std::string> tablo(const std::string& anahtar);
  // Ayarlar sayfasını açar (yönetici oturumu), gösterilmesini, yedi sekmesini ve (kapı açıksa)
  // yazıcı listesini ve yerlerle sürümün okumalarını bekler.
  std::shared_ptr<AyarlarSayfasi> ac(std::optional<std::string> sekme = std::nullopt);
  // Ana pencere verilen temada ve en küçük boyunda (1088x646) yeniden kurulur, sayfa açılır
  // (iki temadaki görüntüler için).
  std::shared_ptr<AyarlarSayfasi> temada_ac(const char* tema);
  // Defterin seçili sekmesinin yazısı.
  std::string secili_sekme(const AyarlarSayfasi& s);
  tk::Widget alan(const AyarlarSayfasi& s, const std::string& anahtar);

  std::unique_ptr<tk::TkZamanlama> zamanlama;
  ui::DepoAyarlari depo_ayarlari;
  std::unique_ptr<ui::Hizmetler> h;
  std::unique_ptr<users::Oturum> oturum;
  std::shared_ptr<platform::SahteYazicilar> sahte_yazicilar = std::make_shared<platform::SahteYazicilar>();
  std::shared_ptr<KayitKutulari> baski_kutulari = std::make_shared<KayitKutulari>();
  std::shared_ptr<print::Yazdirma> yazdirma;
  std::unique_ptr<shell::AnaPencere> ap;
  std::unique_ptr<morvadelin::test::GuiOrtam> ap_ortami;
  AyarlarBolumu* bolum = nullptr;
  std::shared_ptr<SahteAg> ag = std::make_shared<SahteAg>();
  morvadelin::test::KapiliIsler isler;  // sayfanın arka plan işleri (yazıcı listesi)
};

}  // namespace morvadelin::settings::test
