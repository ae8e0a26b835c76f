/*
 * Builds the styled Tk widgets used by the cards: button, entry, title strip and dropdown. Colours
 * come from Renk, and fonts from f(), which passes sizes through po(). The strip packs itself,
 * while the other widgets are returned unpacked for the caller to place. The entry and the
 * dropdown share a tk::Degisken with the caller, so their value is read and written through that
 * variable and not through the widget.
 */
#include "app/gorunum.h"

#include <cmath>

#include "tk/stil.h"

namespace morvadelin::app::gorunum {

// Adding 0.5 before floor rounds halves up: 17 gives 14.45 and becomes 14, 9 gives 7.65 and
// becomes 8. For 7 the result would be 6, so the lower limit makes it 7.
int po(double punto) { return std::max(7, static_cast<int>(std::floor(punto * 0.85 + 0.5))); }

tk::Obj f(tk::Yorumlayici& y, double boy, bool kalin) {
  // Built as a list so that a family name containing spaces stays a single element of the font
  // description.
  std::vector<tk::Obj> parca{tk::Obj(tk::aile_coz(y, "Segoe UI")), tk::Obj(po(boy))};
  if (kalin) parca.emplace_back("bold");
  return tk::Obj::liste(parca);
}

tk::Widget btn(const tk::Widget& ust, std::string_view metin, tk::Geri komut, std::string_view tur, double boy) {
  // Any other value of tur, even a misspelt one, gets the plain look. The active colours repeat
  // the normal ones, so the button does not change colour under the pointer.
  const bool birincil = tur == "birincil";
  const std::string zemin = birincil ? Renk::MAVI : Renk::PANEL;
  const std::string yazi = birincil ? std::string("#FFFFFF") : Renk::YAZI;
  auto b = tk::Widget::olustur(ust.y(), "button", ust,
                               {{"-text", std::string(metin)},
                                {"-background", zemin},
                                {"-foreground", yazi},
                                {"-activebackground", zemin},
                                {"-activeforeground", yazi},
                                {"-relief", "flat"},
                                {"-borderwidth", 0},
                                {"-highlightthickness", birincil ? 0 : 1},
                                {"-highlightbackground", Renk::KENAR},
                                {"-font", f(ust.y(), boy, true)},
                                {"-cursor", "hand2"},
                                {"-padx", 14},
                                {"-pady", 7}});
  if (komut) b.ayarla("-command", std::move(komut));
  return b;
}

tk::Widget giris(const tk::Widget& ust, const tk::Degisken& degisken, double boy, bool gizli) {
  tk::Secenekler s{{"-textvariable", degisken.ad()},
                   {"-background", Renk::PANEL},
                   {"-foreground", Renk::YAZI},
                   {"-insertbackground", Renk::YAZI},
                   {"-relief", "flat"},
                   {"-borderwidth", 0},
                   {"-highlightthickness", 1},
                   {"-highlightbackground", Renk::KENAR},
                   {"-highlightcolor", Renk::MAVI},
                   {"-font", f(ust.y(), boy)}};
  // Masks only what is drawn; the variable still holds the real text.
  if (gizli) s.emplace_back("-show", "•");
  auto e = tk::Widget::olustur(ust.y(), "entry", ust, s);
  degisken.pencereye_bagla(e);
  return e;
}

tk::Widget baslik_serit(const tk::Widget& pencere, std::string_view metin) {
  auto serit = tk::Widget::olustur(pencere.y(), "frame", pencere, {{"-background", Renk::NAVY}});
  serit.pack({{"-side", "top"}, {"-fill", "x"}});
  auto l = tk::Widget::olustur(pencere.y(), "label", serit,
                               {{"-text", std::string(metin)},
                                {"-background", Renk::NAVY},
                                {"-foreground", "#FFFFFF"},
                                {"-font", f(pencere.y(), 12, true)}});
  l.pack({{"-side", "left"}, {"-padx", 16}, {"-pady", 11}});
  return serit;
}

tk::Widget secim(const tk::Widget& ust, const tk::Degisken& degisken, const std::vector<std::string>& secenekler) {
  auto& y = ust.y();
  auto mb = tk::Widget::olustur(y, "menubutton", ust,
                                {{"-indicatoron", 0},
                                 {"-relief", "flat"},
                                 {"-borderwidth", 0},
                                 {"-highlightthickness", 1},
                                 {"-highlightbackground", Renk::KENAR},
                                 {"-background", Renk::PANEL},
                                 {"-foreground", Renk::YAZI},
                                 {"-activebackground", Renk::T_SECILI},
                                 {"-activeforeground", Renk::YAZI},
                                 {"-font", f(y, 11)},
                                 {"-anchor", "w"},
                                 {"-cursor", "hand2"}});
  // Tk expects a menubutton's menu to be its descendant, so the path is derived from the button:
  // ".a" gives ".a.menu". It is also destroyed together with the button.
  auto menu = tk::Widget(y, mb.yol() + ".menu");
  y.cagir({"menu", menu.yol(), "-tearoff", 0, "-background", Renk::PANEL, "-foreground", Renk::YAZI,
           "-activebackground", Renk::MAVI, "-activeforeground", "#FFFFFF", "-borderwidth", 0, "-font", f(y, 11)});
  mb.ayarla("-menu", menu.yol());
  for (const auto& s : secenekler) {
    // The label is captured by value, because the command runs long after the loop variable is
    // gone. It only sets the variable; the caption follows through the watch below.
    const std::string komut = menu.komut_olustur([degisken, s](const std::vector<tk::Obj>&) {
      degisken.ata(s);
      return tk::Obj();
    });
    menu.komut({"add", "command", "-label", s, "-command", komut});
  }
  // A value of "Kasa" shows as "Kasa   ▾". The existence check covers a variable that changes
  // after the button has been destroyed.
  auto baslik = [mb, degisken] {
    if (mb.var_mi()) mb.ayarla("-text", degisken.metin() + "   ▾");
  };
  baslik();
  // Watching the variable also updates the caption when other code assigns it. The returned id is
  // needed to remove the watch with the button; otherwise it would stay on a variable that can
  // outlive the widget.
  const int iz = degisken.izle(baslik);
  mb.temizlikte([degisken, iz] { degisken.izleme_sil(iz); });
  return mb;
}

}  // namespace morvadelin::app::gorunum
