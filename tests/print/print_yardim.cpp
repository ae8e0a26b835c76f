#include "print/print_yardim.h"

#include <fstream>
#include <cctype>
#include <locale>
#include <sstream>

#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"

namespace morvadelin::print::test {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> BellekAyarTablosu::hepsini_oku() {
  std::lock_guard k(kilit_);
  return satirlar_;
}

void BellekAyarTablosu::yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) {
  std::lock_guard k(kilit_);
  for (const auto& [a, d] : kayitlar) {
    bool var = false;
    for (auto& s : satirlar_)
      if (s.first == a) s.second = d, var = true;
    if (!var) satirlar_.emplace_back(a, d);
  }
}

BaskiOrtami::BaskiOrtami() {
  core::yollar_kur(klasor_.yol(), klasor_.yol() / "veri");
  core::gunluk_yolu_ayarla(core::yollar().GUNLUK_YOLU);
  core::hata_son_an_bosalt();
  tablo = std::make_shared<BellekAyarTablosu>();
  core::ortak_ayar_deposu_kur(tablo);
  // Paylaşılan tablo yalnızca veritabanı dosyası varken okunur.
  std::ofstream(core::yollar().DB_YOLU) << "";
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
  yazicilar = std::make_shared<platform::SahteYazicilar>();
  kutular = std::make_shared<KayitKutulari>();
  yazdirma = std::make_unique<Yazdirma>(yazicilar, kutular);
}

BaskiOrtami::~BaskiOrtami() {
  yazdirma.reset();
  core::ortak_ayar_deposu_kur(nullptr);
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
}

void BaskiOrtami::ayar(const nlohmann::ordered_json& degerler) {
  EXPECT_TRUE(core::ayar_kaydet(degerler));
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
}

std::string BaskiOrtami::gunluk() const {
  std::ifstream f(core::yollar().GUNLUK_YOLU, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void BaskiTest::SetUp() {
  ortam_ = std::make_unique<BaskiOrtami>();
  yazicilar = ortam_->yazicilar;
  kutular = ortam_->kutular;
  yazdirma = ortam_->yazdirma.get();
  tablo = ortam_->tablo;
}

void BaskiTest::TearDown() {
  yazdirma = nullptr;
  ortam_.reset();
}

fs::path png_birak(const GriGorsel& g, const std::string& ad) {
  const fs::path klasor = morvadelin::test::test_cikti_klasoru() / "baski";
  std::error_code hk;
  fs::create_directories(klasor, hk);
  const fs::path yol = klasor / (ad + ".png");
  // Testin gözle bakılacak çıktısı; programın kendisi PNG yazmaz.
  cairo_surface_t* yuzey = rgb24_yuzey(g);
  EXPECT_EQ(cairo_surface_write_to_png(yuzey, yol.c_str()), CAIRO_STATUS_SUCCESS) << yol;
  cairo_surface_destroy(yuzey);
  return yol;
}

KoyuKutu koyu_kutu(const GriGorsel& g, int bx, int by, int ex, int ey) {
  if (ex < 0) ex = g.genislik();
  if (ey < 0) ey = g.yukseklik();
  KoyuKutu k;
  for (int y = std::max(0, by); y < std::min(ey, g.yukseklik()); ++y)
    for (int x = std::max(0, bx); x < std::min(ex, g.genislik()); ++x)
      if (g.piksel(x, y) < 128) {
        k.x0 = std::min(k.x0, x);
        k.y0 = std::min(k.y0, y);
        k.x1 = std::max(k.x1, x);
        k.y1 = std::max(k.y1, y);
      }
  return k;
}

bool satir_koyu(const GriGorsel& g, int y, int x0, int x1) {
  for (int x = x0; x <= x1; ++x)
    if (g.piksel(x, y) >= 128) return false;
  return true;
}

bool satir_beyaz(const GriGorsel& g, int y, int x0, int x1) {
  for (int x = x0; x <= x1; ++x)
    if (g.piksel(x, y) < 128) return false;
  return true;
}

std::vector<PdfSayfaBoyu> pdf_sayfa_boylari(const std::string& pdf) {
  // Cairo sayfa nesnelerini sıkıştırmadan yazar: "/Type /Page" ve ardından "/MediaBox [ 0 0 w h ]".
  std::vector<PdfSayfaBoyu> r;
  const std::string sayfa = "/Type /Page", kutu = "/MediaBox [";
  for (size_t i = pdf.find(sayfa); i != std::string::npos; i = pdf.find(sayfa, i + 1)) {
    const size_t son = i + sayfa.size();
    if (son < pdf.size() && std::isalpha(static_cast<unsigned char>(pdf[son]))) continue;  // "/Pages"
    const size_t k = pdf.find(kutu, son);
    const size_t kapanis = pdf.find(">>", son);
    if (k == std::string::npos || k > kapanis) continue;
    std::istringstream sayilar(pdf.substr(k + kutu.size(), 80));
    sayilar.imbue(std::locale::classic());
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    sayilar >> x0 >> y0 >> x1 >> y1;
    r.push_back({(x1 - x0) * 25.4 / 72.0, (y1 - y0) * 25.4 / 72.0});
  }
  return r;
}

std::string qr_oku(const fs::path& png) {
  auto c = platform::program_ciktisi({"zbarimg", "--raw", "-q", png.string()}, std::chrono::seconds(20));
  if (!c) return {};
  std::string s = *c;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace morvadelin::print::test
