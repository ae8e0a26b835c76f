#pragma once
// Arayüz testlerinin ortak fikstürü: kendi Xvfb'si, geçici veri klasörü ve test ikonları.
#include <filesystem>
#include <functional>
#include <memory>

#include "destek/uctan_uca.h"
#include "tk/tk_yardim.h"
#include "ui/ikon.h"

namespace morvadelin::ui::test {

// Test ikonlarının klasörü (içinde "ikonlar").
std::filesystem::path test_kaynak_klasoru();

class UiTest : public tk::test::TkTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // kosul doğru olana dek (ya da sure_ms dolana dek) olayları işler.
  bool bekle(const std::function<bool()>& kosul, int sure_ms = 3000);
  // Pencereyi yerleştirip çizdirir.
  void goster(const tk::Widget& w);

  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
  std::unique_ptr<IkonOnbellegi> ikonlar;
};

}  // namespace morvadelin::ui::test
