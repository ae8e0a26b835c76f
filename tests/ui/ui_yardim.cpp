#include "ui/ui_yardim.h"

namespace morvadelin::ui::test {

namespace fs = std::filesystem;

fs::path test_kaynak_klasoru() { return fs::path(MORVADELIN_KAYNAK_DIR) / "tests" / "ui" / "veri"; }

void UiTest::SetUp() {
  GuiTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  y->cagir({"tk", "scaling", 96.0 / 72.0});
  ikonlar = std::make_unique<IkonOnbellegi>(*y, [] { return test_kaynak_klasoru(); });
}

void UiTest::TearDown() {
  ikonlar.reset();
  GuiTest::TearDown();
}

void UiTest::goster(const tk::Widget& w) {
  w.pack();
  y->guncelle();
}

}  // namespace morvadelin::ui::test
