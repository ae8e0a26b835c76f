#pragma once
// Bütün programı kuran GUI testlerinin tabanı: pencere yöneticisi gerekir, program klasörü depodaki
// kaynaklardır, program test bitince olay döngüsünden önce yıkılır.
#include <filesystem>
#include <memory>

#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gui_test.h"

namespace morvadelin::test {

template <class Program>
class ProgramTesti : public GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  std::filesystem::path program_klasoru() const override {
    return std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "resources";
  }
  void TearDown() override {
    if (uyg) uyg->destroy();
    olaylari_isle();
    uyg.reset();
    GuiTest::TearDown();
  }
  // Ayar deposu ve göçleri uygulanmış veritabanı (program sürümü 9.9.9).
  void veritabani_hazirla() {
    depo_kur();
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
  }
  std::unique_ptr<Program> uyg;
};

}  // namespace morvadelin::test
