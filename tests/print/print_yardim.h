#pragma once
// Baskı testlerinin ortak fikstürü: geçici veri klasörü ve günlük, bellekte paylaşılan ayar tablosu,
// kaydeden sahte yazıcılar ve açılmadan kaydedilen ileti kutuları.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "destek/gecici.h"
#include "platform/sahte_yazici.h"
#include "print/gorsel.h"
#include "print/ileti.h"
#include "print/yazdirma.h"

namespace morvadelin::print::test {

struct Kutu {
  std::string ust;
  Simge simge;
  std::string baslik, metin;
};

class KayitKutulari : public IletiKutulari {
 public:
  void goster(const std::string& ust, Simge simge, std::string_view baslik, std::string_view metin) override {
    kutular.push_back({ust, simge, std::string(baslik), std::string(metin)});
  }
  std::vector<Kutu> kutular;
};

class BellekAyarTablosu : public core::OrtakAyarDeposu {
 public:
  std::vector<std::pair<std::string, std::string>> hepsini_oku() override;
  void yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) override;

 private:
  std::mutex kilit_;
  std::vector<std::pair<std::string, std::string>> satirlar_;
};

// Baskı testlerinin süreç çapındaki ortamı: kurulunca yollar, günlük ve ayarlar geçici klasöre
// bağlanır; yok edilince geri alınır.
class BaskiOrtami {
 public:
  BaskiOrtami();
  ~BaskiOrtami();
  BaskiOrtami(const BaskiOrtami&) = delete;
  BaskiOrtami& operator=(const BaskiOrtami&) = delete;

  // Bu bilgisayarın ayar dosyasına (yazici_adi, baski_tercihi ...) ya da paylaşılan tabloya yazar.
  void ayar(const nlohmann::ordered_json& degerler);
  std::string gunluk() const;
  std::filesystem::path klasor() const { return klasor_.yol(); }

  std::shared_ptr<platform::SahteYazicilar> yazicilar;
  std::shared_ptr<KayitKutulari> kutular;
  std::unique_ptr<Yazdirma> yazdirma;
  std::shared_ptr<BellekAyarTablosu> tablo;

 private:
  morvadelin::test::GeciciKlasor klasor_;
};

class BaskiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void ayar(const nlohmann::ordered_json& degerler) { ortam_->ayar(degerler); }
  std::string gunluk() const { return ortam_->gunluk(); }
  std::filesystem::path klasor() const { return ortam_->klasor(); }

  std::shared_ptr<platform::SahteYazicilar> yazicilar;
  std::shared_ptr<KayitKutulari> kutular;
  Yazdirma* yazdirma = nullptr;
  std::shared_ptr<BellekAyarTablosu> tablo;

 private:
  std::unique_ptr<BaskiOrtami> ortam_;
};

// İncelemek için test çıktı klasörüne PNG; yolunu verir.
std::filesystem::path png_birak(const GriGorsel& g, const std::string& ad);

// Görüntünün koyu (<128) piksellerini kapsayan kutu; koyu piksel yoksa bos().
struct KoyuKutu {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool bos() const { return x1 < x0; }
};
KoyuKutu koyu_kutu(const GriGorsel& g, int bx = 0, int by = 0, int ex = -1, int ey = -1);
// Satırın [x0, x1] aralığındaki bütün pikselleri koyu mu.
bool satir_koyu(const GriGorsel& g, int y, int x0, int x1);
bool satir_beyaz(const GriGorsel& g, int y, int x0, int x1);

// PDF belgesinin sayfaları: her sayfanın MediaBox boyu, milimetre.
struct PdfSayfaBoyu {
  double w_mm = 0, h_mm = 0;
};
std::vector<PdfSayfaBoyu> pdf_sayfa_boylari(const std::string& pdf);

// zbarimg --raw ile okunan QR verisi; program yoksa ya da okuyamazsa boş.
std::string qr_oku(const std::filesystem::path& png);

}  // namespace morvadelin::print::test
