// Tk'nin girdi yöntemi (XIM) açıkken olay almış her pencere bir girdi bağlamı (XIC) taşır ve Xlib
// her olayı bu bağlamların süzgeçlerinden geçirir: bir imleç süpürmesinin işlemci süresi, pencere
// sayısına göre, yöntem açık ve kapalı. Süpürme XTest ile gerçek imleç olaylarıdır; ilk süpürme
// bağlamları kurar, ölçülen sonrakilerdir. DISPLAY gerekir (Xvfb yeter).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tk/widget.h"
#include "tk/yorumlayici.h"

using namespace morvadelin::tk;

namespace {

Yorumlayici& yorumlayici() {
  static std::unique_ptr<Yorumlayici> y = std::make_unique<Yorumlayici>(Yorumlayici::Ayar{true, "Morvadelin"});
  return *y;
}

void BM_ImlecSupurmesi(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  Display* d = XOpenDisplay(nullptr);
  if (!d) return s.SkipWithError("ekran açılamadı");
  auto& y = yorumlayici();
  const int n = static_cast<int>(s.range(0));
  y.cagir({"tk", "useinputmethods", "-displayof", ".", s.range(1)});
  const Widget p = Widget::olustur(y, "toplevel", Widget::kok(y), {{"-width", 1000}, {"-height", 1000}});
  y.cagir({"wm", "geometry", p.yol(), "1000x1000+0+0"});
  int k = 1;
  while (k * k < n) ++k;
  const int hucre = std::max(2, 1000 / k);
  for (int i = 0; i < n; ++i)
    Widget::olustur(y, "frame", p, {{"-width", hucre}, {"-height", hucre}, {"-bg", i % 2 ? "#DDDDDD" : "#BBBBBB"}})
        .place({{"-x", (i % k) * hucre}, {"-y", (i / k) * hucre}});
  y.guncelle();
  const int x0 = p.winfo_rootx(), y0 = p.winfo_rooty();
  auto supur = [&] {
    for (int yy = 5; yy < 995; yy += 7) {
      XTestFakeMotionEvent(d, -1, x0, y0 + yy, 0);
      XTestFakeMotionEvent(d, -1, x0 + 999, y0 + yy, 0);
      XSync(d, False);
      y.guncelle();
    }
  };
  supur();
  for (auto _ : s) supur();
  s.counters["pencere"] = n;
  p.destroy();
  y.guncelle();
  XCloseDisplay(d);
}
BENCHMARK(BM_ImlecSupurmesi)->ArgsProduct({{1500, 5000, 16000}, {1, 0}})->ArgNames({"pencere", "xim"})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
