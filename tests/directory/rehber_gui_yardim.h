#pragma once
// Rehber bölümünün gerçek Tk testlerinin ortamı: testin klasöründe sema.sql ile kurulmuş kendi
// veritabanı ve 1200x800 kök pencereli sayfa ortamı.
#include <filesystem>

#include "destek/gui_test.h"
#include "directory/rehber_yardim.h"

namespace morvadelin::directory::test {

class RehberGuiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    sema_kur(db());
    sayfa_ortami_kur(std::nullopt, "1200x800+0+0");
  }
  std::filesystem::path db() const { return klasor->yol() / "rehber.db"; }
};

}  // namespace morvadelin::directory::test
