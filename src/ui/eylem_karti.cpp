/*
 * Builds a clickable card on a Tk canvas and redraws it completely for each pointer state.
 * eylem_kart fills one shared Kart, creates the canvas, draws it at rest and binds the mouse
 * events, whose handlers call sekil with different brightness values. eylem_kart_gen computes the
 * natural width from the same fonts and spacings that sekil draws with, so the two must be changed
 * together.
 */
#include "ui/eylem_karti.h"

#include <algorithm>
#include <memory>

#include "ui/egim.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace {

// Both measuring and drawing take their fonts from these two functions; a font changed in only one
// place would make the text overrun the computed width.
YaziTanimi baslik_yazisi() { return YaziTanimi{"Segoe UI", po(10), {"bold"}}; }
YaziTanimi alt_yazisi() { return YaziTanimi{"Segoe UI", po(7), {}}; }

int olc(tk::Yorumlayici& y, const YaziTanimi& f, const std::string& metin) {
  return static_cast<int>(y.cagir({"font", "measure", f.tcl(y), tk::Obj(metin)}).tamsayi());
}

// Everything a redraw needs, kept together because drawing happens again long after eylem_kart has
// returned. An empty gradyan selects the flat look.
struct Kart {
  tk::Widget cv;
  std::string baslik, altyazi, renk;
  std::optional<std::pair<std::string, std::string>> gradyan;
  int w = 0, h = 0, r = 0;
  tk::Foto ikon;
  int ikon_w = 0;
  std::function<void()> komut;
};

void sekil(const Kart& k, double aydinlik) {
  auto& y = k.cv.y();
  // Without clearing first, each event would stack another set of items on the canvas.
  k.cv.komut("delete", {"all"});
  const int w = k.w, h = k.h, r = k.r, m = h / 2;
  if (k.gradyan) {
    std::string ust = k.gradyan->first, alt = k.gradyan->second;
    if (aydinlik != 0.0) {
      ust = renk_karisim(ust, "#FFFFFF", aydinlik);
      alt = renk_karisim(alt, "#FFFFFF", aydinlik);
    }
    yuv_gradyan(k.cv, 1, 1, w - 1, h - 1, r, ust, alt);
  } else {
    // The border is the one pixel rim left visible when the second, smaller shape covers the
    // first; its radius shrinks by one to follow the curve.
    yuv_dik(k.cv, 1, 1, w - 1, h - 1, r, UygRenk::P_KENAR);
    yuv_dik(k.cv, 2, 2, w - 2, h - 2, r - 1, aydinlik != 0.0 ? UygRenk::P_HOVER : UygRenk::P_NAVY2);
  }
  if (!k.gradyan && k.ikon.bos())
    k.cv.komut("create", {"rectangle", 0, m - 11, 3, m + 11, "-fill", tk::Obj(k.renk), "-outline", ""});
  // Text starts at 12, or after the icon: a 20 px icon moves it to 12 + 20 + 9 = 41.
  int x = 12;
  if (!k.ikon.bos()) {
    k.cv.komut("create", {"image", x, m, "-anchor", "w", "-image", tk::Obj(k.ikon.ad())});
    x += k.ikon_w + 9;
  }
  // Two lines sit 8 px above and below the middle, at 15 and 31 for a height of 46.
  if (!k.altyazi.empty()) {
    k.cv.komut("create", {"text", x, m - 8, "-anchor", "w", "-text", tk::Obj(k.baslik), "-font",
                          baslik_yazisi().tcl(y), "-fill", tk::Obj(UygRenk::P_BEYAZ)});
    const std::string alt_renk = k.gradyan ? std::string("#CFE6F5") : R("#5B6B82", "#8296AE");
    k.cv.komut("create", {"text", x, m + 8, "-anchor", "w", "-text", tk::Obj(k.altyazi), "-font",
                          alt_yazisi().tcl(y), "-fill", tk::Obj(alt_renk)});
  } else {
    k.cv.komut("create", {"text", x, m, "-anchor", "w", "-text", tk::Obj(k.baslik), "-font", baslik_yazisi().tcl(y),
                          "-fill", tk::Obj(UygRenk::P_BEYAZ)});
  }
  // The arrow is anchored 11 px from the right edge, inside the 22 px that eylem_kart_gen reserves
  // there.
  k.cv.komut("create", {"text", w - 11, m, "-anchor", "e", "-text", "›", "-font", yt("Segoe UI", 12, {"bold"}).tcl(y),
                        "-fill", tk::Obj(k.gradyan ? UygRenk::P_BEYAZ : UygRenk::P_GRI)});
}

}  // namespace

int eylem_kart_gen(IkonOnbellegi& ikonlar, const std::string& baslik, const std::string& altyazi,
                   const std::string& ikon_ad) {
  auto& y = ikonlar.yorumlayici();
  const tk::Foto ikon = ikonlar.ikon(ikon_ad);
  const int ikon_w = ikon.bos() ? 0 : ikon.genislik();
  const int metin_w = std::max(olc(y, baslik_yazisi(), baslik), olc(y, alt_yazisi(), altyazi));
  // A 20 px icon and 90 px of text give 12 + 29 + 90 + 22 = 153; without the icon it is 124.
  return 12 + (ikon_w ? ikon_w + 9 : 0) + metin_w + 22;
}

tk::Widget eylem_kart(IkonOnbellegi& ikonlar, const tk::Widget& parent, const std::string& baslik,
                      const std::string& altyazi, const std::string& ikon_ad, std::function<void()> komut,
                      const EylemKartSecenek& secenek) {
  auto& y = parent.y();
  auto k = std::make_shared<Kart>();
  k->baslik = baslik;
  k->altyazi = altyazi;
  k->renk = secenek.renk;
  // A pair of two empty strings counts as no gradient.
  if (secenek.gradyan && !(secenek.gradyan->first.empty() && secenek.gradyan->second.empty()))
    k->gradyan = secenek.gradyan;
  k->h = secenek.yukseklik.value_or(0) ? *secenek.yukseklik : (altyazi.empty() ? 36 : 46);
  k->ikon = ikonlar.ikon(ikon_ad);
  k->ikon_w = k->ikon.bos() ? 0 : k->ikon.genislik();
  // Only presence is tested here, so an explicit width of 0 is kept, whereas a height of 0 selects
  // the automatic one.
  k->w = secenek.genislik ? *secenek.genislik : eylem_kart_gen(ikonlar, baslik, altyazi, ikon_ad);
  k->r = secenek.yaricap;
  k->komut = std::move(komut);
  k->cv = tk::Widget::olustur(y, "canvas", parent,
                              {{"-width", k->w}, {"-height", k->h}, {"-bg", tk::Obj(UygRenk::P_NAVY)},
                               {"-highlightthickness", 0}, {"-bd", 0}, {"-cursor", "hand2"}});
  if (!k->ikon.bos()) k->ikon.pencereye_bagla(k->cv, "_ikon_ref");
  sekil(*k, 0.0);
  // Each handler captures the shared_ptr by value, which keeps the Kart alive for as long as a
  // binding exists.
  k->cv.bagla("<Enter>", [k] { sekil(*k, 0.13); });
  k->cv.bagla("<Leave>", [k] { sekil(*k, 0.0); });
  k->cv.bagla("<ButtonPress-1>", [k] { sekil(*k, 0.26); });
  k->cv.bagla("<ButtonRelease-1>", [k] {
    if (!k->komut) return;
    // The redraw precedes the command because komut may close the window, leaving no canvas to
    // draw on.
    sekil(*k, 0.13);
    k->komut();
  });
  return k->cv;
}

}  // namespace morvadelin::ui
