#pragma once
// Testin kendi başlattığı geri döngü HTTPS sunucusu: test sertifika yetkilisi ve onun imzaladığı
// 127.0.0.1 sertifikası testte üretilir; bir de yetkilinin imzalamadığı sertifikalı ikinci sunucu
// ve düz HTTP sunucusu. Sunucu site/ klasöründeki dosyaları verir; istenen her yolu sırasıyla
// istekler.txt'ye yazar. Bir dosyanın yanındaki ekler yanıtı değiştirir:
//   <yol>.durum      HTTP durum kodu (ör. 500)
//   <yol>.yonlendir  302 ile buradaki adrese
//   <yol>.kes        uzunluğu iki katı bildirip yarıda bağlantıyı kapatır
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvadelin::update::test {

class HttpsSunucusu {
 public:
  explicit HttpsSunucusu(const std::filesystem::path& kok);
  ~HttpsSunucusu();
  HttpsSunucusu(const HttpsSunucusu&) = delete;
  HttpsSunucusu& operator=(const HttpsSunucusu&) = delete;

  bool hazir() const { return pid_ > 0 && iyi_ > 0; }
  std::string adres() const { return "https://127.0.0.1:" + std::to_string(iyi_); }
  std::string yabanci_adres() const { return "https://127.0.0.1:" + std::to_string(yabanci_); }
  std::string duz_adres() const { return "http://127.0.0.1:" + std::to_string(duz_); }
  const std::filesystem::path& ca() const { return ca_; }

  // site/ altına dosya (üst klasörleriyle).
  void dosya(const std::string& yol, const std::string& icerik) const;
  std::vector<std::string> istekler() const;
  void istekleri_sil() const;

 private:
  std::filesystem::path kok_, ca_;
  pid_t pid_ = -1;
  int iyi_ = 0, yabanci_ = 0, duz_ = 0;
};

// SHA-256, küçük harf onaltılık.
std::string sha256(const std::string& veri);

}  // namespace morvadelin::update::test
