#pragma once
// Testlerin yabancı penceresi: ayrı bir süreçte çalışan küçük bir wish betiği (yabanci_pencere.tcl).
// Ctrl+C'de sayfasını panoya text/html olarak koyar; standart girdiden komut alır.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace morvadelin::test {

class YabanciPencereSureci {
 public:
  // ad WM_CLASS'ın örnek kısmı olur (sınıfı baş harfi büyük hâli). wish8.6 bulunamazsa ya da
  // pencere hazır olmazsa hazir() false olur.
  explicit YabanciPencereSureci(const std::string& baslik, const std::string& ad = "eczanem");
  ~YabanciPencereSureci();
  YabanciPencereSureci(const YabanciPencereSureci&) = delete;
  YabanciPencereSureci& operator=(const YabanciPencereSureci&) = delete;

  bool hazir() const { return pid_ > 0 && hazir_; }
  pid_t pid() const { return pid_; }

  // Bir komut gönderir ve cevabını bekler (kendiliğinden gelen tuş satırları önce biriktirilir).
  std::optional<std::string> komut(const std::string& satir,
                                   std::chrono::milliseconds sure = std::chrono::seconds(20));
  // Verilen önekle başlayan bir satır gelene dek bekler (ör. tuş tepkisi "kopyalandi").
  std::optional<std::string> satir_bekle(const std::string& onek,
                                         std::chrono::milliseconds sure = std::chrono::seconds(20));
  // Süreci bitirir ve bekler (pencereleri X'ten gider).
  void kapat();
  // Şimdiye dek okunan bütün satırlar (bekleyişlerin atladıkları da).
  const std::vector<std::string>& gecmis() const { return gecmis_; }

 private:
  std::optional<std::string> satir_oku(std::chrono::steady_clock::time_point son);

  pid_t pid_ = -1;
  int yaz_ = -1, oku_ = -1;
  bool hazir_ = false;
  std::string tampon_;
  std::vector<std::string> gecmis_;
};

// Metnin baytları onaltılık (betiğin "koy" ve "oku" biçimi).
std::string onaltilik(const std::string& baytlar);

}  // namespace morvadelin::test
