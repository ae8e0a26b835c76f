#include "data/veri_yardim.h"

#include <fstream>
#include <sstream>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/sema_gunlugu.h"

namespace morvadelin::data::test {

namespace fs = std::filesystem;

void VeriTest::SetUp() {
  klasor = std::make_unique<morvadelin::test::GeciciKlasor>();
  fs::create_directories(veri());
  yollari_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources");
  ortam.depo(std::make_shared<VeritabaniAyarDeposu>());
  program_surumu_kur("9.9.9");
}

void VeriTest::TearDown() {
  ortam.geri_al();
  klasor.reset();
}

void VeriTest::yollari_kur(const fs::path& program_klasoru) {
  ortam.yollar(program_klasoru, veri());
  ortam.gunluk(veri() / "morvadelin.log");
}

fs::path VeriTest::db() const { return core::yollar().DB_YOLU; }
fs::path VeriTest::yedek_klasoru() const { return core::yollar().YEDEK_KLASOR; }

std::string VeriTest::gunluk() const {
  std::ifstream f(veri() / "morvadelin.log", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void VeriTest::yerel_dosya_yaz(const std::string& icerik) const {
  std::ofstream(veri() / "ayarlar.json", std::ios::binary) << icerik;
}

std::string VeriTest::yerel_dosya_oku() const {
  std::ifstream f(veri() / "ayarlar.json", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Deger VeriTest::deger(Sql sql, const fs::path& dosya) {
  Baglanti con = Baglanti::ac(dosya.empty() ? db() : dosya);
  auto r = con.tek(sql);
  return r ? (*r)[0] : Deger();
}

int VeriTest::goc_oncesi_sayisi() const {
  int n = 0;
  std::error_code ec;
  for (const auto& g : fs::directory_iterator(yedek_klasoru(), ec)) {
    if (g.path().filename().string().ends_with("_goc_oncesi.db")) ++n;
  }
  return n;
}

void betik_uygula(const fs::path& dosya, std::string_view betik) {
  Baglanti con = Baglanti::ac(dosya);
  con.betik_calistir(betik);
}

}  // namespace morvadelin::data::test
