#pragma once
// Arayüz testlerinin ortak fikstürü: GUI test tabanı, program klasörü test ikonlarının klasörü.
#include <filesystem>
#include <memory>

#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "ui/ikon.h"

namespace morvadelin::ui::test {

// Test ikonlarının klasörü (içinde "ikonlar").
std::filesystem::path test_kaynak_klasoru();

class UiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path program_klasoru() const override { return test_kaynak_klasoru(); }
  // Pencereyi yerleştirip çizdirir.
  void goster(const tk::Widget& w);

  std::unique_ptr<IkonOnbellegi> ikonlar;
};

}  // namespace morvadelin::ui::test
