#include "core/core_yardim.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/gunluk.h"
#include "core/saat.h"
#include "core/yollar.h"

namespace morvadelin::core::test {
namespace fs = std::filesystem;

namespace {
std::mutex saat_kilidi;
std::chrono::steady_clock::time_point sahte_an;
}  // namespace

std::vector<std::pair<std::string, std::string>> BekleyenDepo::hepsini_oku() {
  auto satirlar = SahteDepo::hepsini_oku();
  std::unique_lock k(bekleme_kilidi_);
  okundu_ = true;
  kosul_.notify_all();
  kosul_.wait(k, [this] { return birakildi_; });
  return satirlar;
}

void BekleyenDepo::okuma_basladi_bekle() {
  std::unique_lock k(bekleme_kilidi_);
  kosul_.wait(k, [this] { return okundu_; });
}

void BekleyenDepo::birak() {
  std::lock_guard k(bekleme_kilidi_);
  birakildi_ = true;
  kosul_.notify_all();
}

void CekirdekTest::SetUp() {
  klasor = std::make_unique<GeciciKlasor>();
  ortam_.yollar(klasor->yol(), klasor->yol());
  ortam_.gunluk(yollar().GUNLUK_YOLU);
  {
    std::lock_guard k(saat_kilidi);
    sahte_an = std::chrono::steady_clock::time_point{} + std::chrono::hours(1000);
  }
  ortam_.saat([] {
    std::lock_guard k(saat_kilidi);
    return sahte_an;
  });
  depo = std::make_shared<SahteDepo>();
  ortam_.depo(depo);
}

void CekirdekTest::TearDown() {
  ortam_.geri_al();
  klasor.reset();
}

void CekirdekTest::ilerlet(std::chrono::milliseconds sure) {
  std::lock_guard k(saat_kilidi);
  sahte_an += sure;
}

void CekirdekTest::db_dosyasi_olustur() { std::ofstream(yollar().DB_YOLU) << ""; }

void CekirdekTest::yerel_dosya_yaz(const std::string& icerik) {
  std::ofstream(yollar().AYAR_DOSYA, std::ios::binary) << icerik;
}

namespace {
std::string dosya_oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

std::string CekirdekTest::yerel_dosya_oku() const { return dosya_oku(yollar().AYAR_DOSYA); }
std::string CekirdekTest::gunluk_oku() const { return dosya_oku(yollar().GUNLUK_YOLU); }

}  // namespace morvadelin::core::test
