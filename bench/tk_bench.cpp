// Bir pencere öğesi configure çağrısının bağlayıcı üzerinden maliyeti, aynı çağrının çıplak
// Tcl_EvalObjv hâliyle karşılaştırmalı (Xvfb gibi bir ekran ister, DISPLAY); metin çevirisinin payı.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "tk/widget.h"
#include "tk/yorumlayici.h"

using namespace morvadelin::tk;

namespace {

Yorumlayici& yorumlayici() {
  static std::unique_ptr<Yorumlayici> y = std::make_unique<Yorumlayici>(Yorumlayici::Ayar{true, "Morvadelin"});
  return *y;
}

Widget& etiket() {
  static Widget w = Widget::olustur(yorumlayici(), "ttk::label", Widget::kok(yorumlayici()));
  return w;
}

void BM_ConfigureBaglayici(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  Widget& w = etiket();
  int i = 0;
  for (auto _ : s) w.ayarla("-text", Obj(++i & 1 ? "Askıdaki poşetler" : "Teslim edilenler"));
}
BENCHMARK(BM_ConfigureBaglayici);

void BM_ConfigureCiplak(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  Widget& w = etiket();
  Tcl_Interp* interp = yorumlayici().ham();
  Tcl_Obj* yol = Tcl_NewStringObj(w.yol().c_str(), -1);
  Tcl_Obj* alt = Tcl_NewStringObj("configure", -1);
  Tcl_Obj* sec = Tcl_NewStringObj("-text", -1);
  for (Tcl_Obj* o : {yol, alt, sec}) Tcl_IncrRefCount(o);
  int i = 0;
  for (auto _ : s) {
    Tcl_Obj* deger = Tcl_NewStringObj(++i & 1 ? "Askıdaki poşetler" : "Teslim edilenler", -1);
    Tcl_Obj* v[] = {yol, alt, sec, deger};
    Tcl_IncrRefCount(deger);
    if (Tcl_EvalObjv(interp, 4, v, TCL_EVAL_GLOBAL) != TCL_OK) s.SkipWithError("configure başarısız");
    Tcl_DecrRefCount(deger);
  }
  for (Tcl_Obj* o : {yol, alt, sec}) Tcl_DecrRefCount(o);
}
BENCHMARK(BM_ConfigureCiplak);

// Metnin Tcl nesnesine girip geri okunması: NUL'suz ASCII çevrilmeden geçer, öteki metin Tcl'in
// utf-8 kodlamasından (0: ASCII, 1: Türkçe harfler ve bir emoji).
void BM_MetinGidisDonus(benchmark::State& s) {
  const std::string metin = s.range(0) ? "Askıdaki poşetler 😀" : "Teslim edilenler";
  for (auto _ : s) benchmark::DoNotOptimize(Obj(metin).metin());
}
BENCHMARK(BM_MetinGidisDonus)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
