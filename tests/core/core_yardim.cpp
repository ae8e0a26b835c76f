#include "core/core_yardim.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "core/yollar.h"

namespace morvadelin::core::test {
namespace fs = std::filesystem;

namespace {
std::mutex saat_kilidi;
std::chrono::steady_clock::time_point sahte_an;
}  // namespace

std::vector<std::pair<std::string, std::string>> SahteDepo::hepsini_oku() {
  std::lock_guard k(kilit_);
  ++okuma_;
  if (okuma_hatasi) throw std::runtime_error("no such table: ayarlar");
  return satirlar_;
}

void SahteDepo::yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) {
  std::lock_guard k(kilit_);
  auto taslak = satirlar_;  // işlem: commit'e kadar yalnızca taslakta
  int sira = 0;
  for (const auto& [anahtar, deger] : kayitlar) {
    if (++sira == hatali_deyim) throw std::runtime_error("database is locked");
    bool bulundu = false;
    for (auto& s : taslak)
      if (s.first == anahtar) s.second = deger, bulundu = true;
    if (!bulundu) taslak.emplace_back(anahtar, deger);
  }
  satirlar_ = std::move(taslak);
}

void SahteDepo::koy(const std::string& anahtar, const std::string& deger) {
  std::lock_guard k(kilit_);
  for (auto& s : satirlar_)
    if (s.first == anahtar) {
      s.second = deger;
      return;
    }
  satirlar_.emplace_back(anahtar, deger);
}

std::map<std::string, std::string> SahteDepo::tablo() const {
  std::lock_guard k(kilit_);
  return {satirlar_.begin(), satirlar_.end()};
}

int SahteDepo::okuma_sayisi() const {
  std::lock_guard k(kilit_);
  return okuma_;
}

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
  yollar_kur(klasor->yol(), klasor->yol());
  gunluk_yolu_ayarla(yollar().GUNLUK_YOLU);
  hata_son_an_bosalt();
  {
    std::lock_guard k(saat_kilidi);
    sahte_an = std::chrono::steady_clock::time_point{} + std::chrono::hours(1000);
  }
  saat_degistir([] {
    std::lock_guard k(saat_kilidi);
    return sahte_an;
  });
  depo = std::make_shared<SahteDepo>();
  ortak_ayar_deposu_kur(depo);
  eczane_adi_onbellek_bosalt();
}

void CekirdekTest::TearDown() {
  ortak_ayar_deposu_kur(nullptr);
  saat_degistir({});
  eczane_adi_onbellek_bosalt();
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
