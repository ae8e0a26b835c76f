/*
 * Draws a two-state switch on a Tk canvas and animates the move between its states. The canvas
 * bindings share one Durum through a shared_ptr with the Anahtar handle, so copies of the handle
 * drive the same switch. A click or tik() goes through tikla, ayarla goes straight to kay, and
 * both end in adim, which redraws through ciz and rearms a timer until the last frame. A new slide
 * cancels the running one together with its callback.
 */
#include "ui/anahtar.h"

#include <algorithm>
#include <cmath>

#include "core/sayi.h"
#include "tk/sessiz.h"
#include "ui/cizim_kopru.h"
#include "ui/sekiller.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::ui {

struct Anahtar::Durum {
  tk::Widget cv;
  int W = 0, H = 0, p = 0, d = 0;
  // Left edge of the knob at rest in each state; x below is where it is now.
  double x_kapali = 0, x_acik = 0;
  std::string bg, renk_acik, renk_kapali, simge_acik, simge_kapali;
  std::function<void(bool)> komut;
  bool acik = false;
  double x = 0;
  std::string renk;
  // Non-empty while a next frame is pending; kayiyor() reports exactly this.
  tk::Zamanlayici is;
  bool ust = false;
};

namespace {

using D = Anahtar::Durum;

void ciz(D& s) {
  auto& y = s.cv.y();
  s.cv.komut("delete", {"all"});
  std::string r = s.renk;
  // The hover tint goes into the local r, so s.renk stays the true colour that kay starts from.
  if (s.ust) r = renk_karisim(r, "#FFFFFF", 0.12);
  // Snaps to half units, e.g. 3.3 becomes 6.6, then 7, then 3.5, which one decimal in the key
  // below can hold.
  const double x = static_cast<double>(core::yuvarla(2 * s.x)) / 2.0;
  const std::string g = renk_karisim(r, "#000000", 0.25);
  const int p = s.p, dd = s.d, W = s.W, H = s.H;
  const std::string anahtar =
      "anahtar|" + r + "|" + core::ondalik_yaz(x, 1) + "|" + std::to_string(p) + "|" + std::to_string(dd);
  tk::Foto im = yumusak_resim(y, anahtar, W, H, s.bg, [&](cairo_t* c, int k) {
    hap_ciz(c, k, 0, 0, W, H, r);
    // The darker disc sits one unit lower, so it shows as a shadow under the white one.
    elips_boya(c, x * k, (p + 1) * k, (x + dd) * k - 1, (p + dd + 1) * k - 1, g);
    elips_boya(c, x * k, p * k, (x + dd) * k - 1, (p + dd) * k - 1, "#FFFFFF");
  });
  if (!im.bos()) {
    s.cv.komut("create", {"image", 0, 0, "-anchor", "nw", "-image", tk::Obj(im.ad())});
    im.pencereye_bagla(s.cv, "_im");
  } else {
    // Görüntü yapılamazsa aynı şekil düz tuval öğeleriyle (sert kenarlı).
    auto oval = [&](double a, double b, double c, double e, const std::string& renk) {
      s.cv.komut("create", {"oval", a, b, c, e, "-fill", tk::Obj(renk), "-outline", tk::Obj(renk)});
    };
    oval(0, 0, H, H, r);
    oval(W - H, 0, W, H, r);
    s.cv.komut("create", {"rectangle", H / 2, 0, W - H / 2, H, "-fill", tk::Obj(r), "-outline", tk::Obj(r)});
    oval(x, p + 1, x + dd, p + dd + 1, g);
    oval(x, p, x + dd, p + dd, "#FFFFFF");
  }
  // kay flips acik before the first frame, so the symbol changes at once while the colour still
  // fades.
  const std::string& simge = s.acik ? s.simge_acik : s.simge_kapali;
  if (!simge.empty())
    s.cv.komut("create", {"text", x + dd / 2.0, p + dd / 2.0, "-text", tk::Obj(simge), "-font",
                          yt("Segoe UI Symbol", 10).tcl(y), "-fill", tk::Obj(s.renk)});
}

void adim(const std::shared_ptr<D>& s, int i, double x0, double x1, std::string r0, std::string r1,
          std::function<void()> bitince) {
  try {
    // If the canvas is gone the chain ends here and bitince is not called.
    if (!s->cv.var_mi()) return;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  const double t = static_cast<double>(i) / Anahtar::ADIM;
  s->x = x0 + (x1 - x0) * yay_egrisi(t);
  // Colour arrives before the knob: frame 9 of 12 gives 1.4 × 0.75 = 1.05, capped at 1.
  s->renk = renk_karisim(r0, r1, std::min(1.0, 1.4 * t));
  ciz(*s);
  if (i < Anahtar::ADIM) {
    s->is = s->cv.y().after(Anahtar::ADIM_MS, [s, i, x0, x1, r0, r1, bitince] { adim(s, i + 1, x0, x1, r0, r1, bitince); });
    return;
  }
  // Cleared before bitince runs, so a callback that starts a new slide finds no stale timer to
  // cancel.
  s->is = {};
  s->x = x1;
  s->renk = r1;
  ciz(*s);
  if (bitince) bitince();
}

void kay(const std::shared_ptr<D>& s, bool yeni, std::function<void()> bitince) {
  if (!s->is.bos()) {
    s->cv.y().after_iptal(s->is);
    s->is = {};
  }
  // Starting from the current position and colour lets a slide be reversed midway without a jump.
  const double x0 = s->x;
  const std::string r0 = s->renk;
  const double x1 = yeni ? s->x_acik : s->x_kapali;
  const std::string r1 = yeni ? s->renk_acik : s->renk_kapali;
  s->acik = yeni;
  // Frame 1 is drawn at once, so 12 frames take 11 waits of 16 ms, about 176 ms.
  adim(s, 1, x0, x1, r0, r1, std::move(bitince));
}

void tikla(const std::shared_ptr<D>& s) {
  const bool yeni = !s->acik;
  if (s->komut) {
    std::weak_ptr<D> z = s;
    kay(s, yeni, [z, yeni] {
      if (auto k = z.lock())
        if (k->komut) k->komut(yeni);
    });
  } else {
    kay(s, yeni, {});
  }
}

}  // namespace

double yay_egrisi(double t) {
  const double u = t - 1;
  return 1 + 2.9 * u * u * u + 1.9 * u * u;
}

Anahtar Anahtar::olustur(const tk::Widget& parent, const std::string& bg, bool acik, const std::string& renk_acik,
                         const std::string& renk_kapali, const std::string& simge_acik,
                         const std::string& simge_kapali, std::function<void(bool)> komut) {
  auto s = std::make_shared<D>();
  s->W = ol(46);
  s->H = ol(26);
  s->p = std::max(2, ol(3));
  s->d = s->H - 2 * s->p;
  s->x_kapali = s->p;
  // Were ol to return its argument, the knob would travel from 3 to 23 and peak near 25.4; with d
  // = 20 it still ends inside the 46 wide track.
  s->x_acik = s->W - s->p - s->d;
  s->bg = bg;
  s->renk_acik = renk_acik;
  s->renk_kapali = renk_kapali;
  s->simge_acik = simge_acik;
  s->simge_kapali = simge_kapali;
  s->komut = std::move(komut);
  s->acik = acik;
  s->x = acik ? s->x_acik : s->x_kapali;
  s->renk = acik ? renk_acik : renk_kapali;
  s->cv = tk::Widget::olustur(parent.y(), "canvas", parent,
                              {{"-width", s->W}, {"-height", s->H}, {"-bg", tk::Obj(bg)}, {"-highlightthickness", 0},
                               {"-bd", 0}, {"-cursor", "hand2"}});
  ciz(*s);
  // Bağlar durumu tutar; tuval yok olunca komutlarıyla birlikte bırakılır.
  s->cv.bagla("<ButtonRelease-1>", [s] { tikla(s); });
  s->cv.bagla("<Enter>", [s] {
    s->ust = true;
    ciz(*s);
  });
  s->cv.bagla("<Leave>", [s] {
    s->ust = false;
    ciz(*s);
  });
  Anahtar a;
  a.tuval_ = s->cv;
  a.d_ = s;
  return a;
}

void Anahtar::tik() const { tikla(d_); }

void Anahtar::ayarla(bool durum) const {
  // acik is already the target during a slide, so asking for the opposite state reverses it and
  // drops the pending command.
  if (durum != d_->acik) kay(d_, durum, {});
}

void Anahtar::ust(bool v) const {
  d_->ust = v;
  // The flag is kept even when the canvas is gone; only the drawing is skipped.
  if (d_->cv.var_mi()) ciz(*d_);
}

bool Anahtar::acik() const { return d_->acik; }
double Anahtar::x() const { return d_->x; }
const std::string& Anahtar::renk() const { return d_->renk; }
bool Anahtar::kayiyor() const { return !d_->is.bos(); }

}  // namespace morvadelin::ui
