#include "shell/ilk_yazilar.h"

#include <atomic>
#include <cstddef>
#include <memory>

#include "tk/stil.h"
#include "tk/widget.h"
#include "ui/bosta_dilim.h"
#include "ui/tema.h"

namespace morvadelin::shell {

namespace {

struct Acilanlar {
  std::vector<AcilacakYazi> liste;
  std::size_t sira = 0;
  std::vector<std::shared_ptr<void>> tutulan;
};

// Bir adım bir yazı tipi (1-2 ms); dilimler ui::bosta_dilimle'nin: kartın çizimi, tuşlar ve şifre
// denetiminin sonucu beklemez.
bool adim(tk::Yorumlayici& y, Acilanlar& a) {
  if (a.sira >= a.liste.size()) return false;
  const AcilacakYazi& yazi = a.liste[a.sira++];
  if (auto t = tk::yaziyi_acik_tut(y, yazi.tanim)) {
    a.tutulan.push_back(std::move(t));
    // Ölçüm harflerin yüzünü açık yazı tipine yükler; çizim onu hazır bulur.
    if (!yazi.harfler.empty()) {
      // Ölçülemezse yüz ilk çizimde yüklenir.
      tk::sessiz_gec([&] {
        y.cagir({"font", "measure", yazi.tanim, yazi.harfler});
      });
    }
  }
  return a.sira < a.liste.size();
}

}  // namespace

std::vector<AcilacakYazi> ilk_ekran_yazilari(tk::Yorumlayici& y) {
  // Menü, üst çubuk ve ana sayfa (sayı kartları, aylık çubuklar, ilk on listeleri, akış, tarama
  // kutusu, oyun); punto T::f'nin ölçeklediği değerdir. Yanında yazı tipinin çizdiği simgeler (menü
  // simgeleri, tema anahtarı, yenile, akışın işaretleri): çoğu başka bir yüzden gelir.
  struct Tanim {
    ui::YaziTanimi yazi;
    const char* harfler;
  };
  static const std::vector<Tanim> tanimlar = {
      {{"Segoe UI", 8, {}}, "·▮▯⬇"},        {{"Segoe UI", 9, {"bold"}}, "⟳"},
      {{"Segoe UI", 8, {"bold"}}, "·"},      {{"Segoe UI", 9, {}}, "●"},
      {{"Segoe UI Symbol", 11, {}}, "⌂"},    {{"Segoe UI Semibold", 8, {}}, ""},
      {{"Segoe UI", 13, {"bold"}}, "›"},     {{"Segoe UI Semibold", 9, {}}, ""},
      {{"Segoe UI", 29, {"bold"}}, ""},      {{"Segoe UI", 22, {"bold"}}, ""},
      {{"Segoe UI Symbol", 12, {}}, "⇄⏻✉"},  {{"Segoe UI", 7, {"bold"}}, ""},
      {{"Segoe UI", 11, {}}, "·✕"},          {{"Segoe UI", 8, {"italic"}}, ""},
      {{"Segoe UI", 7, {}}, ""},             {{"Segoe UI", 15, {"bold"}}, ""},
      {{"Segoe UI", 14, {}}, ""},            {{"Segoe UI Symbol", 9, {}}, "☀☾"},
      {{"Segoe UI Symbol", 13, {}}, "🖨"},   {{"Segoe UI Light", 24, {}}, ""},
      {{"Segoe UI Light", 12, {}}, ""},      {{"Georgia", 10, {"bold", "italic"}}, ""},
      {{"Consolas", 9, {"bold"}}, ""},
  };
  std::vector<AcilacakYazi> v;
  v.reserve(tanimlar.size());
  for (const auto& t : tanimlar) v.push_back({t.yazi.tcl(y).metin(), t.harfler});
  return v;
}

void yazilari_bosta_ac(tk::Yorumlayici& y, std::vector<AcilacakYazi> liste, const std::string& ad, int gecikme_ms) {
  auto a = std::make_shared<Acilanlar>();
  a->liste = std::move(liste);
  y.tut(".", ad, a);
  ui::bosta_dilimle(tk::Widget::kok(y), [&y, a] { return adim(y, *a); }, gecikme_ms);
}

}  // namespace morvadelin::shell
