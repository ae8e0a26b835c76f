#pragma once
// Yedek testlerinin ortak fikstürü: her test kendi geçici klasöründe gerçek bir veritabanıyla,
// sahte uygulama hizmetleriyle (gönderilenler kuyrukta bekler, balonlar ve kutular kaydedilir) ve
// istenirse sahte duvar saatiyle çalışır. Arka plan işleri test bitmeden beklenir.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backup/hizmetler.h"
#include "backup/yedekler.h"
#include "core/zaman.h"
#include "data/sqlite.h"
#include "destek/gecici.h"
#include "destek/ortam.h"

namespace morvadelin::backup::test {

class SahteHizmetler : public YedekHizmetleri {
 public:
  void sonra(int ms, std::function<void()> fn) override;
  void gonder(std::function<void()> fn) override;
  void balon_goster(Balon b) override { balonlar.push_back(std::move(b)); }
  void hata_kutusu(const std::string& baslik, const std::string& metin) override { kutular.push_back({baslik, metin}); }
  bool yetki_var(std::string_view a) const override { return haklar.count(std::string(a)) > 0; }
  void yedek_sayfasi_ac() override { ++sayfa_acilisi; }
  bool oto_yedek_acik() const override { return acik; }
  void oto_yedek_kapat() override { acik = false; }
  std::shared_ptr<std::timed_mutex> oto_yedek_kilit() const override { return kilit; }

  // Gönderilenleri ana iş parçacığındaymış gibi sırayla çalıştırır.
  void isle();
  std::vector<std::pair<int, std::function<void()>>> kurulanlar();

  std::vector<Balon> balonlar;
  std::vector<std::pair<std::string, std::string>> kutular;
  std::set<std::string> haklar;
  int sayfa_acilisi = 0;
  bool acik = true;
  std::shared_ptr<std::timed_mutex> kilit = std::make_shared<std::timed_mutex>();

 private:
  std::mutex m_;
  std::vector<std::function<void()>> gonderilen_;
  std::vector<std::pair<int, std::function<void()>>> kurulan_;
};

class YedekTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path veri() const { return klasor->yol() / "veri"; }
  std::filesystem::path db() const;
  std::filesystem::path yedek_klasoru() const;
  std::string gunluk() const;
  // ayarlar.json'a yedek_klasor_2.
  void ikinci_hedef(const std::filesystem::path& yol) const;
  // Duvar saati bu yerel ana sabitlenir (tekdüze saat gerçek kalır).
  void saat(const core::Zaman& z);
  data::Deger deger(data::Sql sql, const std::filesystem::path& dosya = {});
  // Testin kendi yedekleri: arka plan işleri burada başlar ve TearDown'da beklenir.
  YedekAyari ayar();
  // İlerleme satırlarını (metin, renk) toplayan geri çağrı.
  LogFn satir_topla();
  std::vector<std::pair<std::string, std::string>> satirlar;

  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
  morvadelin::test::Ortam ortam;
  SahteHizmetler h;
  std::vector<std::thread> isler;
};

// Klasördeki adlar, sıralı.
std::vector<std::string> adlar(const std::filesystem::path& klasor);
std::string dosya_oku(const std::filesystem::path& yol);
void dosya_yaz(const std::filesystem::path& yol, const std::string& icerik);
// Bir tablo ve dizin ekler, sonra dizinin sayfasında bir anahtarı değiştirir: dosya açılır, okunur,
// integrity_check "row 1 missing from index t_a" der.
void dizini_boz(const std::filesystem::path& db);

// Başka bir süreç (başka bir terminal gibi) veritabanında okuma işlemi açık tutar; kurucu kilit
// tutulunca döner, yok edilince süreç öldürülür.
class OkumaKilidi {
 public:
  explicit OkumaKilidi(const std::filesystem::path& db);
  ~OkumaKilidi();
  OkumaKilidi(const OkumaKilidi&) = delete;
  OkumaKilidi& operator=(const OkumaKilidi&) = delete;

 private:
  pid_t pid_ = -1;
};

}  // namespace morvadelin::backup::test
