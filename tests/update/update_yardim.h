#pragma once
// Testin kendi başlattığı geri döngü HTTPS sunucusu: test sertifika yetkilisi ve onun imzaladığı
// 127.0.0.1 sertifikası testte üretilir; bir de yetkilinin imzalamadığı sertifikalı ikinci sunucu
// ve düz HTTP sunucusu. Sunucu site/ klasöründeki dosyaları verir; istenen her yolu sırasıyla
// istekler.txt'ye yazar. Bir dosyanın yanındaki ekler yanıtı değiştirir:
//   <yol>.durum      HTTP durum kodu (ör. 500)
//   <yol>.yonlendir  302 ile buradaki adrese
//   <yol>.kes        uzunluğu iki katı bildirip yarıda bağlantıyı kapatır
//   <yol>.dur        yarısını verip iki dakika susar (bağlantı açık)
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

// Testin kendi yayıncısı: geçici GnuPG klasöründe parolasız, atılacak bir imzalama anahtarı.
class Yayinci {
 public:
  // tur: gpg --quick-gen-key'in algoritması ("ed25519", "rsa2048").
  Yayinci(const std::filesystem::path& kok, const std::string& ad, const std::string& tur = "ed25519");
  ~Yayinci();  // klasörün gpg-agent'ı durur
  Yayinci(const Yayinci&) = delete;
  Yayinci& operator=(const Yayinci&) = delete;

  bool hazir() const { return !kimlik_.empty(); }
  const std::string& kimlik() const { return kimlik_; }  // uzun kimlik, 16 onaltılık hane
  const std::filesystem::path& acik_anahtar() const { return acik_; }  // gpg --export
  const std::filesystem::path& gnupg() const { return ev_; }           // GNUPGHOME
  // Paketin içine köken imzası (debsigs --sign=origin).
  bool imzala(const std::filesystem::path& deb) const;

 private:
  std::filesystem::path ev_, acik_;
  std::string kimlik_;
};

// dpkg-deb ile küçük bir paket (kurulmaz; yalnızca imzalanır ve indirilir), verilen adla.
bool deb_yap(const std::filesystem::path& hedef, const std::string& surum, const std::string& ad = "morvadelin");

// Programın imza klasörü, derlemenin kendi betiğiyle (cmake/imza.cmake).
bool imza_klasoru_kur(const std::filesystem::path& acik_anahtar, const std::string& kimlik,
                      const std::filesystem::path& hedef);

std::string dosya_oku(const std::filesystem::path& yol);

}  // namespace morvadelin::update::test
