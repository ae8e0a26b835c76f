#include "ui/ui_yardim.h"

#include <thread>

#include <cairo.h>

#include <chrono>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "tk/foto.h"
#include "ui/cizim_kopru.h"
#include "ui/tema.h"

namespace morvadelin::ui::test {

namespace fs = std::filesystem;

fs::path test_kaynak_klasoru() { return fs::path(MORVADELIN_KAYNAK_DIR) / "tests" / "ui" / "veri"; }

void test_yumusak_gorsel_bagla() {
  yumusak_gorsel_bagla([](tk::Yorumlayici& y, const std::string&, int w, int h, const std::string& zemin,
                          const Boyayici& ciz) -> tk::Foto {
    const int k = 4;
    cairo_surface_t* buyuk = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * k, h * k);
    cairo_t* c = cairo_create(buyuk);
    renk_kaynagi(c, zemin);
    cairo_paint(c);
    ciz(c, k);
    cairo_destroy(c);
    cairo_surface_t* kucuk = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* c2 = cairo_create(kucuk);
    cairo_scale(c2, 1.0 / k, 1.0 / k);
    cairo_set_source_surface(c2, buyuk, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c2), CAIRO_FILTER_GOOD);
    cairo_paint(c2);
    cairo_destroy(c2);
    cairo_surface_flush(kucuk);
    tk::Foto f = tk::Foto::yuzeyden(y, kucuk);
    cairo_surface_destroy(kucuk);
    cairo_surface_destroy(buyuk);
    return f;
  });
}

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
