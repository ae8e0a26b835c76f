#pragma once
// Testlerin gerçek tarayıcısı: Debian'ın chromium'u kendi süreç grubunda, geçici bir profille ve
// ilk açılış ekranları olmadan bir sayfayı açar. Kök kullanıcıyla korumalı alan (sandbox) açılamaz:
// --no-sandbox verilir. Yok edilince bütün süreç grubu biter.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "destek/gecici.h"
#include "platform/masaustu.h"

namespace morvadelin::test {

// chromium kurulu mu (testler.sh'nin test paketlerinde).
bool chromium_var();

class ChromiumSureci {
 public:
  // Pencere (x, y)'de, genislik x yukseklik boyunda açılır. ek: sayfadan önce eklenen bayraklar
  // ("--ozone-platform=wayland": Wayland'in kendi penceresi).
  explicit ChromiumSureci(const std::filesystem::path& sayfa, int x = 0, int y = 0, int genislik = 1100,
                          int yukseklik = 850, const std::vector<std::string>& ek = {});
  ~ChromiumSureci();
  ChromiumSureci(const ChromiumSureci&) = delete;
  ChromiumSureci& operator=(const ChromiumSureci&) = delete;

  bool basladi() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Sayfa yüklenince başlık sayfanın <title>'ıyla başlar: bu başlıkta görünür bir Chromium
  // penceresi çıkıp sayfanın yazısı onda çizilene dek bekler (ilk çizimden önceki tuşlar atılır);
  // yoksa 0. Sayfanın yazısı pencerenin sol yarısında, yüksekliğin ortasındaki yarıda olmalı.
  platform::PencereNo pencere_bekle(platform::Masaustu& m, const std::string& baslik,
                                    std::chrono::milliseconds sure = std::chrono::seconds(60));
  // Tarayıcının çıktısı (hata ayıklamak için).
  std::string cikti() const;

 private:
  GeciciKlasor klasor_;
  pid_t pid_ = -1;
};

// firefox-esr kurulu mu.
bool firefox_var();

// Debian'ın firefox-esr'ı, geçici bir profille (ilk açılış, varsayılan tarayıcı sorusu ve uzaktan
// güncellemeler kapalı), kendi süreç grubunda; yok edilince bütün grup biter.
class FirefoxSureci {
 public:
  // ortam: eklenen ortam değişkenleri ("MOZ_ENABLE_WAYLAND=0": Wayland masaüstünde X penceresi).
  explicit FirefoxSureci(const std::filesystem::path& sayfa, int genislik = 1100, int yukseklik = 850,
                         const std::vector<std::string>& ortam = {});
  ~FirefoxSureci();
  FirefoxSureci(const FirefoxSureci&) = delete;
  FirefoxSureci& operator=(const FirefoxSureci&) = delete;

  bool basladi() const { return pid_ > 0; }
  // Başlığı verilenle başlayan, sayfasının yazısı çizilmiş görünür bir Firefox penceresi; yoksa 0.
  platform::PencereNo pencere_bekle(platform::Masaustu& m, const std::string& baslik,
                                    std::chrono::milliseconds sure = std::chrono::seconds(60));
  std::string cikti() const;

 private:
  GeciciKlasor klasor_;
  pid_t pid_ = -1;
};

}  // namespace morvadelin::test
