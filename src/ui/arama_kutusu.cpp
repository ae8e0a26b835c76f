/*
 * Builds a search row around a Tk variable and keeps a hint label in step with its content. The
 * variable is the only state: typing and the "✕" both write it, and its trace then shows or hides
 * the hint. Callers that pass no hint get no trace and must call ipucu_goster themselves.
 */
#include "ui/arama_kutusu.h"

#include "ui/metin_sigdir.h"
#include "ui/tema.h"

namespace morvadelin::ui {

using tk::Obj;

AramaKutusu arama_kutusu(const tk::Widget& ust, const tk::Degisken& degisken, const std::string& bg, int genislik,
                         std::optional<std::string_view> ipucu) {
  auto& y = ust.y();
  AramaKutusu k;
  k.cerceve = tk::Widget::olustur(y, "frame", ust, {{"-bg", Obj(bg)}});
  tk::Widget::olustur(y, "label", k.cerceve,
                      {{"-text", "Ara"}, {"-bg", Obj(bg)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9, true).tcl(y)}})
      .pack({{"-side", "left"}});
  k.giris = T::giris(k.cerceve, &degisken, genislik, T::f(10));
  auto temizle = tk::Widget::olustur(y, "button", k.cerceve,
                                     {{"-text", "✕"},
                                      {"-relief", "flat"},
                                      {"-bd", 0},
                                      {"-cursor", "hand2"},
                                      {"-font", T::f(9).tcl(y)},
                                      {"-fg", Obj(T::YAZI2)},
                                      {"-bg", Obj(bg)},
                                      {"-activebackground", Obj(bg)}});
  // Değişkenin kendisi değil adı tutulur: izin içinde tutulan değişken kendini hiç bırakmazdı.
  const std::string ad = degisken.ad();
  // The interpreter is captured by reference, so it must outlive the button.
  temizle.ayarla("-command", [&y, ad] { y.cagir({"set", Obj(ad), ""}); });
  // "✕" girişten önce sağa: yer daralınca önce giriş kısalır, "✕" kesilmez.
  temizle.pack({{"-side", "right"}, {"-padx", 4}});
  k.giris.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({8, 0})}, {"-ipady", 4}});
  k.ipucu = tk::Widget::olustur(y, "label", k.giris,
                                {{"-bg", Obj(T::PANEL)},
                                 {"-fg", Obj(T::IPUCU)},
                                 {"-anchor", "w"},
                                 {"-font", T::f(9).tcl(y)}});
  etikete_sigdir(k.ipucu, std::string(ipucu.value_or("")));
  k.ipucu.bagla("<Button-1>", [g = k.giris] { g.focus_set(); });
  if (ipucu) {
    // The trace rereads the variable by name on each change and holds its own copy of the widget
    // handles.
    degisken.izle([&y, ad, k] { ipucu_goster(k, y.cagir({"set", Obj(ad)}).metin().empty()); });
    // The trace reacts only to later changes, so the starting content is handled here.
    ipucu_goster(k, degisken.metin().empty());
  }
  return k;
}

void ipucu_goster(const AramaKutusu& k, bool goster) {
  // İpucu gösterilemezse arama kutusu yine çalışır.
  tk::sessiz_gec([&] {
    if (goster)
      giris_ipucu_yerlestir(k.ipucu, k.giris);
    else
      k.ipucu.place_forget();
  });
}

void giris_ipucu_yerlestir(const tk::Widget& ipucu, const tk::Widget& giris) {
  // Tk adds -width to -relwidth: in a 200 px entry the label is 200 − 4 = 196 px wide and starts
  // at 2, leaving 2 px on the right.
  ipucu.place({{"-in", Obj(giris.yol())},
               {"-x", 2},
               {"-rely", 0.5},
               {"-anchor", "w"},
               {"-relwidth", 1},
               {"-width", -4}});
}

}  // namespace morvadelin::ui
