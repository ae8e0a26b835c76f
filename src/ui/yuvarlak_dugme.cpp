/*
 * Builds a round canvas button and wires its hover and click behaviour. One shared record holds
 * the canvas, the colours, the two disc images and the item ids; the Enter and Leave handlers keep
 * it alive and pass it to boya, which recolours disc and symbol together. The images are used only
 * as a pair: if either is empty, the disc is a plain oval, and boya repeats that test to choose
 * between -image and -fill. The canvas is returned unplaced.
 */
#include "ui/yuvarlak_dugme.h"

#include <memory>

#include "tk/sessiz.h"
#include "ui/renk.h"

namespace morvadelin::ui {

namespace {

struct Dugme {
  tk::Widget cv;
  std::string Z, Z_UST, Y, Y_UST;
  tk::Foto im, im_ust;  // ikisi de varsa görüntü öğesi, yoksa oval
  std::string daire, yazi;  // öğe kimlikleri
};

void boya(const Dugme& b, bool ust) {
  // tuval yok ediliyor olabilir
  tk::sessiz_gec([&] {
    if (!b.im.bos() && !b.im_ust.bos())
      b.cv.komut("itemconfigure", {tk::Obj(b.daire), "-image", tk::Obj(ust ? b.im_ust.ad() : b.im.ad())});
    else
      b.cv.komut("itemconfigure",
                 {tk::Obj(b.daire), "-fill", tk::Obj(ust ? b.Z_UST : b.Z), "-outline", tk::Obj(ust ? b.Z_UST : b.Z)});
    b.cv.komut("itemconfigure", {tk::Obj(b.yazi), "-fill", tk::Obj(ust ? b.Y_UST : b.Y)});
  });
}

// A text counts when it is not empty, a function when it has a target. The function is not called
// here, so one that would return empty text still counts.
bool ipucu_var(const std::optional<IpucuMetni>& i) {
  if (!i) return false;
  if (auto* s = std::get_if<std::string>(&*i)) return !s->empty();
  return static_cast<bool>(std::get<std::function<std::string()>>(*i));
}

}  // namespace

tk::Widget yuvarlak_dugme(const tk::Widget& parent, const std::string& bg, const std::string& metin,
                          std::function<void(const tk::Widget&)> komut, const std::optional<IpucuMetni>& ipucu,
                          const std::optional<YaziTanimi>& font) {
  auto& y = parent.y();
  const int D = ol(32);
  auto b = std::make_shared<Dugme>();
  b->Z = ui::T::YUVARLAK_ZEMIN;
  b->Z_UST = ui::T::YUVARLAK_USTUNDE;
  b->Y = ui::T::YUVARLAK_YAZI;
  b->Y_UST = UygRenk::P_MINT;
  b->cv = tk::Widget::olustur(y, "canvas", parent,
                              {{"-width", D}, {"-height", D}, {"-bg", tk::Obj(bg)}, {"-highlightthickness", 0},
                               {"-bd", 0}, {"-cursor", "hand2"}});
  auto daire_im = [&](const std::string& renk) {
    // The ellipse is drawn at k times the final size: with D at 32 and k at 4 its far edge is 127,
    // the last pixel of 128.
    return yumusak_resim(y, "daire|" + renk, D, D, bg,
                         [&](cairo_t* c, int k) { elips_boya(c, 0, 0, D * k - 1, D * k - 1, renk); });
  };
  b->im = daire_im(b->Z);
  b->im_ust = daire_im(b->Z_UST);
  if (!b->im.bos() && !b->im_ust.bos()) {
    b->daire = b->cv.komut("create", {"image", 0, 0, "-anchor", "nw", "-image", tk::Obj(b->im.ad())}).metin();
    b->im.pencereye_bagla(b->cv, "_im");
    b->im_ust.pencereye_bagla(b->cv, "_im_ust");
  } else {
    b->im = {};
    b->im_ust = {};
    b->daire = b->cv.komut("create", {"oval", 0, 0, D - 1, D - 1, "-fill", tk::Obj(b->Z), "-outline", tk::Obj(b->Z)})
                   .metin();
  }
  const YaziTanimi yazi = (font && !font->aile.empty()) ? *font : yt("Segoe UI Symbol", 12);
  // Created after the disc because Tk stacks newer canvas items on top. Dividing by 2.0 keeps the
  // half pixel: a D of 33 centres the text at 16.5.
  b->yazi = b->cv.komut("create", {"text", D / 2.0, D / 2.0, "-text", tk::Obj(metin), "-fill", tk::Obj(b->Y), "-font",
                                   yazi.tcl(y)})
                .metin();
  const tk::Widget cv = b->cv;
  b->cv.bagla("<ButtonRelease-1>", [cv, komut = std::move(komut)] {
    if (komut) komut(cv);
  });
  if (ipucu_var(ipucu)) {
    // ipucusuz da düğme çalışır
    tk::sessiz_gec([&] {
      ipucu_ekle(b->cv, *ipucu);
    });
  }
  b->cv.bagla("<Enter>", [b] { boya(*b, true); });
  b->cv.bagla("<Leave>", [b] { boya(*b, false); });
  return b->cv;
}

}  // namespace morvadelin::ui
