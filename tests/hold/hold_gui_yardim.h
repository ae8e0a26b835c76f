#pragma once
// Askı bölümünün gerçek Tk testlerinin ortamı: GuiTest'in sahte hizmetleri gerçek Tk zamanlayıcısıyla,
// sahte bildirimler ve durum satırı; WhatsApp bağlantısını ve o anda kaydın durumunu yazan sahte
// xdg-open. Bulma, bekleme ve tıklama GuiTest'indir.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture/bildirimler.h"
#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/sahte_hizmetler.h"
#include "hold/askilar.h"
#include "hold/askilar_sayfasi.h"
#include "hold/hold_yardim.h"
#include "hold/kayit_eylemleri.h"
#include "platform/sahte.h"
#include "print/ileti.h"
#include "print/yazdirma.h"
#include "tk/zamanlama.h"
#include "ui/hizmetler.h"

namespace morvadelin::hold::test {

struct SahteBildirimler : capture::Bildirimler {
  struct Balon {
    std::int64_t aski_id;
    std::string hasta, recete_no, yer;
    std::function<void()> geri_al;
  };
  std::vector<Balon> teslim;
  std::vector<std::pair<std::string, std::string>> bilgi;
  std::vector<std::int64_t> benzerlik;  // haric_id'ler
  void teslim_balonu(std::int64_t aski_id, const std::string& hasta, const std::string& recete_no,
                     const std::string& yer, std::function<void()> geri_al) override {
    teslim.push_back({aski_id, hasta, recete_no, yer, std::move(geri_al)});
  }
  void bilgi_balonu(const std::string& baslik, const std::string& alt) override { bilgi.emplace_back(baslik, alt); }
  void benzerlik_kontrol(const std::string&, std::int64_t haric_id, const std::string&) override {
    benzerlik.push_back(haric_id);
  }
};

// Baskının ileti kutuları açılmaz: başlıkları kaydedilir.
struct SessizKutular : print::IletiKutulari {
  std::vector<std::string> basliklar;
  void goster(const std::string&, print::Simge, std::string_view baslik, std::string_view) override {
    basliklar.emplace_back(baslik);
  }
};

using morvadelin::test::yuzde_coz;

struct SahteDurum : DurumSatiri {
  std::vector<std::pair<std::string, std::string>> yazilan;
  void durum_yaz(const std::string& mesaj, const std::string& renk) override { yazilan.emplace_back(mesaj, renk); }
};

class HoldGuiTest : public HoldTaban<morvadelin::test::GuiTest> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sahte xdg-open'ın açtığı bağlantılar (her satır: bağlantı, sekme, o anki durum).
  std::vector<std::string> acilanlar();

  // Uygulamanın hizmetleri: oturum, sayfalar ve kutular GuiTest'in sahteleri, zamanlayıcı gerçek Tk'ninki.
  morvadelin::test::SahteOturum& oturum = sahte.oturum;
  morvadelin::test::SahteSayfalar& sayfalar = sahte.sayfalar;
  morvadelin::test::SahteIletiler& iletiler = sahte.iletiler;
  morvadelin::test::BellekAyarlar& ayarlar = sahte.ayarlar;
  morvadelin::test::SahteProgram& program = sahte.program;
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  std::unique_ptr<ui::Hizmetler> h;
  SahteBildirimler bildirimler;
  std::unique_ptr<morvadelin::test::OrtamDegiskeni> yol_degiskeni;
  std::filesystem::path acilan_dosya;
};

// Askı sayfası ve kayıt eylemleriyle kurulan testler: eczacı "Ecz. Selin" girişli; eylemler
// eylemleri_kur ile, testin verdiği hizmetler ve yazıcılarla; TearDown sayfayı ve eylemleri bırakır.
class AskiSayfasiGuiTest : public HoldGuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void eylemleri_kur(const ui::Hizmetler& hz, std::shared_ptr<platform::Yazicilar> yazicilar);
  // Askı sayfasını (varsa eskisini kaldırıp) sekmesiyle kurar. Satırlar işçide okunur: okuma
  // bitene dek beklenir, yoksa hemen ardından seçilen satır tabloda henüz yoktur.
  void sayfayi_kur(const ui::Hizmetler& hz, const std::string& sekme);

  std::unique_ptr<Askilar> askilar;
  std::unique_ptr<print::Yazdirma> yazdirma;
  SahteDurum durum;
  std::unique_ptr<KayitEylemleri> eylemler;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<AskilarSayfasi> sayfa;
};

}  // namespace morvadelin::hold::test
