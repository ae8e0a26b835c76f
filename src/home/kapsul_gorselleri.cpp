/*
 * Draws small figures on a cairo context from shapes laid out in small unit grids. KapsulBoyayici
 * holds the figures: each method multiplies its unit coordinates by sc * k and passes the result
 * to a Kalem in colours from the palette p. CairoKalemi turns those calls into cairo paths on d_.
 * Boxes include their last column and row, while line and polygon points are moved to pixel
 * centres, so both sit on one grid. Nothing is erased, so the order of calls decides what covers
 * what.
 */
#include "home/kapsul_gorselleri.h"

#include <algorithm>
#include <cmath>

#include "ui/cizim_kopru.h"
#include "ui/tema.h"

namespace morvadelin::home {

namespace {

constexpr double PI = 3.14159265358979323846;
double rad(double derece) { return derece * PI / 180.0; }

// Kutu son sütunu ve satırı dahil verilir: sürekli koordinatta sağ ve alt kenar bir ötede.
void yuvarlak_yol(cairo_t* d, double sol, double ust, double sag, double alt, double r) {
  // A radius above half the shorter side is cut to that half, and a negative one becomes 0, which
  // gives square corners. The outline inset below relies on this when r - h drops under zero.
  r = std::max(0.0, std::min({r, (sag - sol) / 2, (alt - ust) / 2}));
  // A fresh subpath keeps cairo from joining the first arc to an earlier point. The straight sides
  // need no calls of their own, since each arc is linked to the previous one by a line.
  cairo_new_sub_path(d);
  cairo_arc(d, sag - r, ust + r, r, -PI / 2, 0);
  cairo_arc(d, sag - r, alt - r, r, 0, PI / 2);
  cairo_arc(d, sol + r, alt - r, r, PI / 2, PI);
  cairo_arc(d, sol + r, ust + r, r, PI, 3 * PI / 2);
  cairo_close_path(d);
}

}  // namespace

void CairoKalemi::elips(double x1, double y1, double x2, double y2, const std::string& renk) {
  ui::elips_boya(d_, x1, y1, x2, y2, renk);
}

void CairoKalemi::cizgi(const std::vector<Nokta>& p, const std::string& renk, int kalinlik, bool yuvarlak) {
  if (p.size() < 2) return;
  cairo_new_path(d_);
  // Piksel merkezleri: elipslerin dahil kutusuyla aynı ızgara.
  cairo_move_to(d_, p[0].x + 0.5, p[0].y + 0.5);
  for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(d_, p[i].x + 0.5, p[i].y + 0.5);
  cairo_set_line_width(d_, kalinlik);
  cairo_set_line_cap(d_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(d_, yuvarlak ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  ui::renk_kaynagi(d_, renk);
  cairo_stroke(d_);
}

void CairoKalemi::dikdortgen(double x1, double y1, double x2, double y2, const std::string& renk) {
  cairo_new_path(d_);
  // The box is inclusive: x1 = 0 and x2 = 9 give a width of 10.
  cairo_rectangle(d_, x1, y1, x2 + 1 - x1, y2 + 1 - y1);
  ui::renk_kaynagi(d_, renk);
  cairo_fill(d_);
}

void CairoKalemi::yuvarlak_dikdortgen(double x1, double y1, double x2, double y2, double r, const std::string& dolgu,
                                      const std::string& kenar, int kalinlik) {
  cairo_new_path(d_);
  if (!dolgu.empty()) {
    yuvarlak_yol(d_, x1, y1, x2 + 1, y2 + 1, r);
    ui::renk_kaynagi(d_, dolgu);
    cairo_fill(d_);
  }
  if (!kenar.empty() && kalinlik > 0) {
    // Kenar kutunun içinde kalır.
    const double h = kalinlik / 2.0;
    // A stroke is centred on its path, so the path moves in by half the thickness. With x1 = 0, x2
    // = 9 and kalinlik = 2 it runs from 1 to 9 and the ink covers 0 to 10. Taking h off the radius
    // as well keeps the outer curve at r.
    yuvarlak_yol(d_, x1 + h, y1 + h, x2 + 1 - h, y2 + 1 - h, r - h);
    cairo_set_line_width(d_, kalinlik);
    ui::renk_kaynagi(d_, kenar);
    cairo_stroke(d_);
  }
}

void CairoKalemi::cokgen(const std::vector<Nokta>& p, const std::string& renk) {
  if (p.size() < 3) return;
  cairo_new_path(d_);
  cairo_move_to(d_, p[0].x + 0.5, p[0].y + 0.5);
  for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(d_, p[i].x + 0.5, p[i].y + 0.5);
  cairo_close_path(d_);
  ui::renk_kaynagi(d_, renk);
  cairo_fill(d_);
}

KapsulPaleti KapsulPaleti::simdiki() {
  using ui::R;
  using ui::UygRenk;
  KapsulPaleti p;
  p.N = UygRenk::P_NAVY;
  p.ZEMIN_CIZGI = UygRenk::P_KENAR;
  p.GRI = UygRenk::P_GRI;
  p.MINT = UygRenk::P_MINT;
  p.BEYAZ_GOVDE = R("#FFFFFF", "#E8EEF6");
  p.KENAR = R("#9AA8BA", "#6B7D98");
  p.GOZ = "#1B2A41";
  p.MIKROP = R("#E79AA3", "#C77A84");
  p.MIKROP_KOYU = R("#D47883", "#B0606B");
  p.BAKTERI = R("#F2B66D", "#D9984E");
  p.BAKTERI_KOYU = R("#D9964A", "#B97A34");
  p.VIRUS = R("#B9A3E3", "#9C84CC");
  p.VIRUS_KOYU = R("#9A82CF", "#7E66B4");
  p.VITAMIN = UygRenk::P_MAVI;
  p.YAPRAK = UygRenk::P_MINT;
  p.YILDIZ = R("#F5B82E", "#E3A81E");
  return p;
}

// Truncates rather than rounds, but never goes below one pixel: f = 1.6 gives 1 at s = 0.5, 1 at s
// = 1 and 3 at s = 2.
int kalinlik(double f, double s) { return std::max(1, static_cast<int>(f * s)); }

void KapsulBoyayici::kapsul(Kalem& d, int k, int ayak) const {
  const double s = sc * k;
  const int lw = kalinlik(1.6, s), bacak = kalinlik(2.6, s);
  struct Bacaklar {
    Nokta a1, a2, o1, o2;
  };
  static constexpr Bacaklar DURUS[] = {
      {{14, 21}, {11, 29}, {26, 21}, {29, 29}},
      {{14, 21}, {17, 29}, {26, 21}, {23, 29}},
      {{14, 21}, {12, 26}, {26, 21}, {28, 26}},
  };
  // Poses 0 and 1 spread the feet or bring them together; any other value, negative ones included,
  // takes the third pose with shorter legs, so the index stays inside the table.
  const Bacaklar& b = DURUS[(ayak == 0 || ayak == 1) ? ayak : 2];
  auto n = [s](Nokta p) { return Nokta{p.x * s, p.y * s}; };
  d.cizgi({n(b.a1), n(b.a2)}, p.KENAR, bacak);
  d.cizgi({n(b.o1), n(b.o2)}, p.KENAR, bacak);
  d.yuvarlak_dikdortgen(2 * s, 5 * s, 38 * s, 21 * s, 8 * s, p.MINT);
  d.yuvarlak_dikdortgen(20 * s, 5 * s, 38 * s, 21 * s, 8 * s, p.BEYAZ_GOVDE);
  // Squares off the left corners of the pale half: its radius is 8, so the rounding ends at x = 20
  // + 8 = 28. The outline has to come after this, or the fills would cover it.
  d.dikdortgen(20 * s, 5 * s, 28 * s, 21 * s, p.BEYAZ_GOVDE);
  d.yuvarlak_dikdortgen(2 * s, 5 * s, 38 * s, 21 * s, 8 * s, {}, p.KENAR, lw);
  d.cizgi({{20 * s, 5 * s}, {20 * s, 21 * s}}, p.KENAR, lw);
  d.elips(29 * s, 9 * s, 33.5 * s, 13.5 * s, p.GOZ);
  d.elips(31.2 * s, 9.6 * s, 32.6 * s, 11 * s, "#FFFFFF");
  d.cizgi({{7 * s, 9 * s}, {13 * s, 9 * s}}, "#FFFFFF", kalinlik(1.4, s));
}

void KapsulBoyayici::gozler(Kalem& d, double s, double cx, double cy, double ara) const {
  for (double ex : {-ara, ara})
    d.elips((cx + ex - 1.5) * s, (cy - 1.5) * s, (cx + ex + 1.5) * s, (cy + 1.5) * s, p.GOZ);
}

namespace {
void daire(Kalem& d, double s, double cx, double cy, double r, const std::string& renk) {
  d.elips((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s, renk);
}
}  // namespace

void KapsulBoyayici::mikrop(Kalem& d, int k) const {
  const double s = sc * k, c = 13.0, r = 8.0;
  for (int i = 0; i < 8; ++i) {
    const double a = rad(i * 45 + 22);
    // Spikes start at 0.8 r, inside the body, so the disc drawn after the loop hides their roots.
    // The tip dots reach 8 + 3.2 + 1.6 = 12.8 from the centre at 13, which keeps the figure within
    // 0.2 to 25.8.
    const Nokta ic{c + std::cos(a) * r * 0.8, c + std::sin(a) * r * 0.8};
    const Nokta dis{c + std::cos(a) * (r + 3.2), c + std::sin(a) * (r + 3.2)};
    d.cizgi({{ic.x * s, ic.y * s}, {dis.x * s, dis.y * s}}, p.MIKROP_KOYU, kalinlik(1.8, s));
    daire(d, s, dis.x, dis.y, 1.6, p.MIKROP_KOYU);
  }
  daire(d, s, c, c, r, p.MIKROP);
  gozler(d, s, 13.0, 12.0, 2.8);
}

void KapsulBoyayici::bakteri(Kalem& d, int k) const {
  const double s = sc * k;
  const int w = kalinlik(1.6, s);
  for (double x0 : {6.0, 10.0, 14.0}) {
    std::vector<Nokta> pts;
    // Thirteen points trace one full sine wave from y = 0.8 to 7.4. The body starts at y = 7 and
    // is drawn later, so it covers the lower ends.
    for (int j = 0; j <= 12; ++j)
      pts.push_back({(x0 + 1.3 * std::sin(j / 12.0 * 2 * PI)) * s, (0.8 + j * 0.55) * s});
    d.cizgi(pts, p.BAKTERI_KOYU, w, true);
  }
  d.yuvarlak_dikdortgen(3 * s, 7 * s, 17 * s, 32 * s, 7 * s, p.BAKTERI);
  for (Nokta m : {Nokta{6.5, 22}, Nokta{12.5, 26}, Nokta{8, 28.5}}) daire(d, s, m.x, m.y, 1, p.BAKTERI_KOYU);
  gozler(d, s, 10, 14, 2.6);
}

void KapsulBoyayici::virus(Kalem& d, int k) const {
  const double s = sc * k;
  const int w = kalinlik(1.8, s);
  std::vector<Nokta> alti;
  for (int i = 0; i < 6; ++i) {
    // The 30 degree offset puts corners at the top and bottom. The lowest is at y = 17.5, below
    // the stem's start at 16, so the head must be drawn after the stem to hide the join.
    const double a = rad(60 * i + 30);
    alti.push_back({(12 + 8.5 * std::cos(a)) * s, (9 + 8.5 * std::sin(a)) * s});
  }
  d.dikdortgen((12 - 1.8) * s, 16 * s, (12 + 1.8) * s, 26 * s, p.VIRUS_KOYU);
  for (double dx : {-7.0, -3.0, 3.0, 7.0})
    d.cizgi({{(12 + dx * 0.35) * s, 26 * s}, {(12 + dx) * s, 33 * s}}, p.VIRUS_KOYU, w);
  d.cokgen(alti, p.VIRUS);
  gozler(d, s, 12.0, 9.0, 2.8);
}

void KapsulBoyayici::arti(Kalem& d, int k) const {
  const double s = sc * k;
  d.yuvarlak_dikdortgen(1 * s, 1 * s, 17 * s, 17 * s, 5 * s, p.VITAMIN);
  const int w = kalinlik(2.6, s);
  d.cizgi({{9 * s, 5 * s}, {9 * s, 13 * s}}, "#FFFFFF", w);
  d.cizgi({{5 * s, 9 * s}, {13 * s, 9 * s}}, "#FFFFFF", w);
}

std::vector<Nokta> yaprak_noktalari() {
  std::vector<Nokta> pts;
  // Turns the leaf's own axes by 45 degrees around (9, 9): u runs to the upper right and v to the
  // upper left. The tip u = -8.5 lands near (3, 15), u = 8.5 near (15, 3).
  auto ekle = [&](double u, double v) { pts.push_back({9 + (u - v) * 0.7071, 9 + (-u - v) * 0.7071}); };
  for (int i = 0; i <= 24; ++i) {
    const double t = PI * i / 24.0;
    ekle(-8.5 * std::cos(t), 4.6 * std::sin(t));
  }
  // Returns from the upper right tip along the other side, so the points go round in one direction
  // and the polygon does not cross itself.
  for (int i = 0; i <= 24; ++i) {
    const double t = PI * i / 24.0;
    ekle(8.5 * std::cos(t), -4.6 * std::sin(t));
  }
  return pts;
}

std::vector<Nokta> yildiz_noktalari() {
  std::vector<Nokta> pts;
  for (int i = 0; i < 10; ++i) {
    // Outer and inner corners alternate every 36 degrees. Starting at -90 points the star upwards,
    // because y grows downwards: the first corner is (9, 1).
    const double r = i % 2 == 0 ? 8.6 : 3.8, a = rad(-90 + i * 36);
    pts.push_back({9 + r * std::cos(a), 9.6 + r * std::sin(a)});
  }
  return pts;
}

void KapsulBoyayici::yaprak(Kalem& d, int k) const {
  const double s = sc * k;
  std::vector<Nokta> pts = yaprak_noktalari();
  // The point lists are in unit coordinates, so they are scaled here before drawing.
  for (auto& n : pts) n = {n.x * s, n.y * s};
  d.cokgen(pts, p.YAPRAK);
  d.cizgi({{4.5 * s, 13.5 * s}, {13 * s, 5 * s}}, "#FFFFFF", kalinlik(1.3, s));
  // Drawn last in the leaf colour, the stalk passes the lower left tip and covers the start of the
  // white vein between x = 4.5 and 5.
  d.cizgi({{3 * s, 15 * s}, {5 * s, 13 * s}}, p.YAPRAK, kalinlik(1.6, s));
}

void KapsulBoyayici::yildiz(Kalem& d, int k) const {
  const double s = sc * k;
  std::vector<Nokta> pts = yildiz_noktalari();
  for (auto& n : pts) n = {n.x * s, n.y * s};
  d.cokgen(pts, p.YILDIZ);
}

}  // namespace morvadelin::home
