#include "ui/ui_yardim.h"

#include <thread>

#include <chrono>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "ui/cizim_kopru.h"
#include "ui/tema.h"

namespace morvadelin::ui::test {

namespace fs = std::filesystem;

fs::path test_kaynak_klasoru() { return fs::path(MORVADELIN_KAYNAK_DIR) / "tests" / "ui" / "veri"; }

void UiTest::SetUp() {
  tk::test::TkTest::SetUp();
  if (IsSkipped()) return;
  klasor = std::make_unique<morvadelin::test::GeciciKlasor>();
  fs::create_directories(klasor->yol() / "veri");
  core::yollar_kur(test_kaynak_klasoru(), klasor->yol() / "veri");
  core::gunluk_yolu_ayarla(klasor->yol() / "veri" / "morvadelin.log");
  core::ayar_onbellek_bosalt();
  y->cagir({"tk", "scaling", 96.0 / 72.0});
  tema_uygula("acik");
  ikonlar = std::make_unique<IkonOnbellegi>(*y, [] { return test_kaynak_klasoru(); });
}

void UiTest::TearDown() {
  ikonlar.reset();
  tk::test::TkTest::TearDown();
  tema_uygula("acik");
  yumusak_gorsel_bagla({});
  klasor.reset();
}

bool UiTest::bekle(const std::function<bool()>& kosul, int sure_ms) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(sure_ms);
  while (!kosul()) {
    if (std::chrono::steady_clock::now() > son) return false;
    if (!y->bir_olay(false)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void UiTest::goster(const tk::Widget& w) {
  w.pack();
  y->guncelle();
}

}  // namespace morvadelin::ui::test
