#pragma once
// Uçtan uca testler için: gerçek morvadelin programını taze bir geçici program klasöründe
// (verisi de oraya düşer) Xvfb ekranında çalıştırır, pencereyi başlığından bekler, tıklar,
// yazar, ekran görüntüsü alır ve SIGTERM ile bitirir.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "destek/gecici.h"

namespace morvadelin::test {

// Ekran görüntülerinin düştüğü klasör: MORVADELIN_TEST_CIKTI, yoksa derleme klasöründe test-cikti.
std::filesystem::path test_cikti_klasoru();
// Geçerli ekranın (DISPLAY) tamamının PNG görüntüsü test çıktı klasörüne "ad.png"; yolunu verir.
// Süreç içi Tk testleri de kendi özel ekranlarının görüntüsünü bununla alır.
std::optional<std::filesystem::path> ekran_goruntusu(const std::string& ad);

// Koşul doğru olana dek (en çok sure) yoklar; süre dolarsa false. Adımlar sabit bir süre uyumaz:
// adımın bıraktığı gözlenebilir izi (dosya, satır, pencere) bununla bekler.
bool kosul_bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure);

// Geçerli ekranın ham pikselleri (RGB): bir pencerenin içinde ekran değişip başka iz bırakmadığında
// değişimi görmek için.
struct Goruntu {
  int genislik = 0;
  int yukseklik = 0;
  std::string piksel;
};
std::optional<Goruntu> goruntu_al();
// Ayrı piksellerin sayısı; boyları farklıysa bütün piksel sayısı kadar.
long goruntu_farki(const Goruntu& a, const Goruntu& b);
// Ekran onceki'nden en az en_az_fark pikselde ayrılıp art arda iki çekimde aynı kalana dek bekler
// (onceki yoksa yalnızca durulmasını); son görüntüyü verir, süre dolarsa boş. Yanıp sönen yazı imleci
// aynı sayılır. Saniyeli saat gösteren ekranda en_az_fark saatin bir dakikalık değişiminden büyük olmalı.
std::optional<Goruntu> ekran_durulsun(const std::optional<Goruntu>& onceki, std::chrono::milliseconds sure,
                                      long en_az_fark = 120);

// Pencerenin iç alanının boyu (pencere yöneticisinin çerçevesi hariç); okunamazsa boş.
std::optional<std::pair<int, int>> pencere_alani(const std::string& pencere);
// Dosyanın baytları (öncesi ve sonrası karşılaştırılsın diye); açılamazsa boş metin.
std::string dosya_icerigi(const std::filesystem::path& yol);

// Programı başka bir hesapla çalıştırmak için (kök kullanıcı ister): kimlik ve ek gruplar.
struct Hesap {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> gruplar;
};

class CalisanProgram {
 public:
  // ek_ortam: "AD=değer" biçiminde, programın ortamına eklenir. hazirla: program başlamadan önce
  // program klasörüyle çağrılır (veri klasörü de odur): hazır bir veritabanı, ayar dosyası. hesap
  // verilirse program (ve yanına başlatılanlar) o hesapla çalışır; evi ve çalışma klasörü onundur.
  explicit CalisanProgram(std::vector<std::string> ek_ortam = {},
                          const std::function<void(const std::filesystem::path& program)>& hazirla = {},
                          std::optional<Hesap> hesap = std::nullopt);
  ~CalisanProgram();
  CalisanProgram(const CalisanProgram&) = delete;
  CalisanProgram& operator=(const CalisanProgram&) = delete;

  const std::filesystem::path& klasor() const { return klasor_.yol(); }
  pid_t pid() const { return pid_; }

  // Başlığı düzenli ifadeye uyan görünür bir pencere çıkana dek bekler; pencere kimliğini verir.
  std::optional<std::string> pencere_bekle(const std::string& baslik, std::chrono::milliseconds sure);
  // Başlığı uyan görünür pencerelerinin hepsi gidene dek (kapanır, simge durumuna iner) bekler.
  bool pencere_gitsin(const std::string& baslik, std::chrono::milliseconds sure);
  // Pencereye göre konuma tıklar.
  bool tikla(const std::string& pencere, int x, int y, int dugme = 1);
  bool yaz(const std::string& metin);
  bool tus(const std::string& tus_adi);  // xdotool adıyla: "Return", "ctrl+a"
  // Bütün ekranın PNG görüntüsü test çıktı klasörüne; yolunu verir.
  std::optional<std::filesystem::path> ekran_goruntusu(const std::string& ad);

  // Aynı kullanıcı ve ekranda, bu programın klasörleriyle bir süreç daha başlatır (çıktısı klasördeki
  // ikinci.txt'ye eklenir); beklemek ve bitirmek çağıranın.
  pid_t yanina_baslat();

  bool calisiyor_mu();
  // SIGTERM gönderir, en çok sure kadar bekler (sonra SIGKILL); çıkış kodunu verir
  // (sinyalle ölmüşse 128 + sinyal).
  int bitir(std::chrono::milliseconds sure = std::chrono::seconds(10));
  // Programın stdout/stderr çıktısı.
  std::string cikti() const;

 private:
  GeciciKlasor klasor_;
  std::optional<Hesap> hesap_;
  std::filesystem::path gercek_program_;
  pid_t pid_ = -1;
  std::optional<int> cikis_;
};

}  // namespace morvadelin::test
