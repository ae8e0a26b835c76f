#pragma once
// Askı bölümünün gerçek Tk testleri için: sahte ileti kutuları, bildirimler ve durum satırı; WhatsApp
// bağlantısını ve o anda kaydın durumunu yazan sahte xdg-open; pencere ağacında yazıyla öğe arama.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture/bildirimler.h"
#include "destek/gecici.h"
#include "destek/sahte_hizmetler.h"
#include "hold/askilar.h"
#include "hold/hold_yardim.h"
#include "platform/sahte.h"
#include "tk/tk_yardim.h"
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

struct SahteDurum : DurumSatiri {
  std::vector<std::pair<std::string, std::string>> yazilan;
  void durum_yaz(const std::string& mesaj, const std::string& renk) override { yazilan.emplace_back(mesaj, renk); }
};

class HoldGuiTest : public HoldTaban<tk::test::TkTest> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool bekle(const std::function<bool()>& kosul, int ms = 5000);
  void sure(int ms);
  // Kökten başlayarak sınıfı ve -text'i tutan ilk öğe; yoksa geçersiz tutucu.
  tk::Widget bul(const std::string& sinif, const std::string& yazi, const std::string& kok = ".");
  // Sınıfın bütün öğelerinin -text'leri, ağaç sırasıyla.
  std::vector<std::string> yazilar(const std::string& sinif, const std::string& kok);
  // "Bu Reçete Teslim Edilmiş" gibi başlıklı üst pencere; yoksa "".
  std::string baslikli_pencere(const std::string& baslik);
  // Sahte xdg-open'ın açtığı bağlantılar (her satır: bağlantı, sekme, o anki durum).
  std::vector<std::string> acilanlar();
  // Ekran görüntüsü (göz için): test çıktı klasörüne.
  void goruntu(const std::string& ad, const std::string& yol = ".");

  std::shared_ptr<platform::SahteMasaustu> masaustu;
  // Uygulamanın hizmetleri: oturum, sayfalar ve kutular sahte, zamanlayıcı gerçek Tk'ninki.
  morvadelin::test::SahteOturum oturum;
  morvadelin::test::SahteSayfalar sayfalar;
  morvadelin::test::SahteIletiler iletiler;
  morvadelin::test::BellekAyarlar ayarlar;
  morvadelin::test::SahteProgram program;
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  std::unique_ptr<ui::Hizmetler> h;
  SahteBildirimler bildirimler;
  std::unique_ptr<morvadelin::test::OrtamDegiskeni> yol_degiskeni;
  std::filesystem::path acilan_dosya;
};

}  // namespace morvadelin::hold::test
