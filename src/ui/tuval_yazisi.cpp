/*
 * Places text and filled boxes on a Tk canvas and returns the height each text takes, so rows can
 * be stacked from the returned values. Measuring and drawing share one font cache: bilgi() fills
 * an entry the first time a font is asked for, and later calls reuse it.
 */
#include "ui/tuval_yazisi.h"

#include "core/metin.h"
#include "tk/sessiz.h"

namespace morvadelin::ui {

using tk::Obj;

const std::pair<tk::Obj, int>& TuvalYazisi::bilgi(const YaziTanimi& yz) {
  auto it = yazilar_.find(yz);
  if (it != yazilar_.end()) return it->second;
  // A failed metrics query leaves 15 in place, and that value is cached too, so the question is
  // not repeated for this font.
  std::pair<Obj, int> b{yz.tcl(*y_), 15};
  // Ölçülemeyen yazı tipi: kaba bir satır boyu.
  tk::sessiz_gec([&] {
    b.second = static_cast<int>(y_->cagir({"font", "metrics", b.first, "-linespace"}).tamsayi());
  });
  return yazilar_.emplace(yz, std::move(b)).first->second;
}

int TuvalYazisi::olc(const YaziTanimi& yz, const std::string& metin) {
  try {
    return static_cast<int>(y_->cagir({"font", "measure", font(yz), Obj(metin)}).tamsayi());
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return 7 * static_cast<int>(core::uzunluk(metin));
  }
}

int TuvalYazisi::yaz(const tk::Widget& cv, int x, int y, const std::string& metin, const YaziTanimi& yz,
                     const std::string& renk, int sar, const tk::Obj& etiketler) {
  const std::string id = cv.komut("create", {"text", x + ETIKET_PAYI, y + ETIKET_PAYI, "-text", Obj(metin), "-font",
                                             font(yz), "-fill", Obj(renk), "-anchor", "nw", "-justify", "left",
                                             "-width", sar, "-tags", etiketler})
                             .metin();
  int h = satir(yz);
  if (sar > 0) {
    // Bölünmüş yazının boyu Tk'nin kendi satır bölüşünden: kutunun üstü ve altı tam satır sınırıdır.
    const auto b = cv.komut("bbox", {Obj(id)}).ogeler();
    // A box from y 12 to 42 makes h 30, and 34 is returned; without four coordinates the single
    // line height stays.
    if (b.size() == 4) h = static_cast<int>(b[3].tamsayi() - b[1].tamsayi());
  }
  return h + 2 * ETIKET_PAYI;
}

// For x0 = 0 and x1 = 9 the borderless form passes 10 as its right edge, so both forms cover
// pixels 0 to 9.
void TuvalYazisi::kutu(const tk::Widget& cv, int x0, int y0, int x1, int y1, const std::string& zemin,
                       const std::string& kenar, const tk::Obj& etiketler) {
  // Kenarsız dikdörtgen [x0, x1) doldurur; kenarlı olanın çizgisi x1'in üstünden geçer.
  if (kenar.empty())
    cv.komut("create", {"rectangle", x0, y0, x1 + 1, y1 + 1, "-fill", Obj(zemin), "-outline", "", "-tags", etiketler});
  else
    cv.komut("create", {"rectangle", x0, y0, x1, y1, "-fill", Obj(zemin), "-outline", Obj(kenar), "-tags", etiketler});
}

}  // namespace morvadelin::ui
