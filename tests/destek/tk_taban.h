#pragma once
// Gerçek Tk üzerindeki testlerin en alt tabanı: sürecin özel ekranı, testin kendi yorumlayıcısı,
// yakalanmamış hataların listesi ve olay döngüsünün bekleyişleri. Pencere takımını bağlayamayan tk
// katmanının testleri bunu, üstündeki bütün GUI testleri bunun üstüne kurulan GuiTest'i kullanır:
// bekleyiş ve arama tek yerde.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace morvadelin::test {

// Koşul doğru olana ya da süre dolana dek olayları işler; koşulun son değeri döner. Olay yokken kısa
// bir zamanlayıcıyla uyunur: X olayı gelirse hemen uyanılır.
bool olaylarla_bekle(tk::Yorumlayici& y, const std::function<bool()>& kosul, int sure_ms = 5000);
// Verilen süre boyunca olayları işler (yalnızca göz ya da zamanlayıcının kendisi için).
void olaylarla_sure_gecsin(tk::Yorumlayici& y, int ms);
// Genişlik öncelikli arama, kök de dahil: sınıfı ve -text'i tutan ilk öğenin yolu; yoksa "".
std::string genis_oncelikli_bul(tk::Yorumlayici& y, const std::string& sinif, const std::string& yazi,
                                const std::string& kok = ".");

class TkTaban : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Etkin pencere, simge durumu gibi pencere yöneticisi isteyen fikstürler true döndürür.
  virtual bool pencere_yoneticisi_gerekli() const { return false; }

  // SetUp'ın iki adımı; üstteki taban aralarına kendi kurulumunu koyar. ekrani_ac başarısızsa
  // test orada durur (HasFatalFailure). Başka bir X sunucusunda (XWayland) koşan fikstür ekrani_ac'ı
  // kendi sunucusunu açıp DISPLAY'i ona çeviren adımla değiştirir.
  virtual void ekrani_ac();
  void yorumlayici_kur();

  // Bekleyen bütün olaylar (zamanlayıcılar dahil) işlenene dek.
  void olaylari_isle();
  // Koşul doğru olana ya da süre dolana dek olayları işler; koşulun son değeri döner. Süre
  // verilmezse bekleme_ms.
  bool bekle(const std::function<bool()>& kosul, int sure_ms = 0);
  // ms milisaniye boyunca olaylar (zamanlayıcılar dahil) işlenir: kendi süresi olan davranışlar için.
  void sure_gecsin(int ms);

  // bekle'nin süresi verilmeyen beklemeleri; yavaş işleri bekleyen fikstür büyütür.
  int bekleme_ms = 5000;
  std::unique_ptr<tk::Yorumlayici> y;
  std::vector<std::string> hatalar;  // "Yakalanmamış hata: ..." satırları
};

}  // namespace morvadelin::test
