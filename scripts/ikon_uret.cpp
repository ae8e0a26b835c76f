// Programın küçük resimlerini (resources/ikonlar) cairo ile çizer:
//   ikon_uret <klasör>
// Her resim kendi yerinin boyunda çizilir, çünkü program resmi ölçeklemeden gösterir: menünün üst
// öğeleri ve hızlı düğmeler 22 px, alt öğeler (20 px yüksek satırlar) ve menü araçları 18 px,
// sayfa üst çubuğunun yazıcısı 22 px. Zemin saydamdır; menü iki temada da koyu olduğundan menü
// resimleri açık renkle çizilir. "_acik" adlar imleç üstündeyken gösterilen parlak biçimlerdir,
// "_koyu" adlar açık temanın açık zemini için koyu çizilmiş biçimlerdir.
//
// Üretilen dosyalar depoya işlenir; bu program derlemeyle kendiliğinden çalışmaz.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Angles are in radians, and cairo's y axis points down, so a growing angle turns clockwise on
// screen: 0 is right, PI / 2 is bottom, PI is left, and -PI / 2 or 3 * PI / 2 is top.
constexpr double PI = 3.14159265358979323846;

// Channels run from 0 to 1, the range cairo takes. The defaults give opaque black.
struct Renk {
  double r = 0, g = 0, b = 0, a = 1;
};

// The first character is skipped unread and up to six hex digits are split into three bytes.
// "#16C7A7" gives 0x16 = 22, 0xC7 = 199 and 0xA7 = 167, so r is about 0.086, g 0.780 and b 0.655.
// If no digits can be read, v stays 0 and the result is black.
Renk hex(const char* s, double a = 1) {
  unsigned v = 0;
  std::sscanf(s + 1, "%6x", &v);
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, a};
}

// The colour stays current until the next call. Cairo reads it when filling or stroking, not while
// the path is built, so it may be set after the path, as canta_govdesi does.
void boya(cairo_t* cr, Renk r) { cairo_set_source_rgba(cr, r.r, r.g, r.b, r.a); }

// Resmin renkleri: ana çizgi, vurgu (bölümün rengi) ve vurgunun üstündeki işaretler.
struct Renkler {
  Renk ana;
  Renk vurgu;
  // The entries in ikonlar give two colours and leave this one white; eylem_not passes it on
  // explicitly when it builds its own set for the badge.
  Renk isaret = hex("#FFFFFF");
};

// Bütün resimler 24 birimlik bir ızgarada tanımlanır, çizimde resmin boyuna ölçeklenir.
using Cizici = std::function<void(cairo_t*, const Renkler&)>;

// Adds the outline to the current path and draws nothing; g is the width and h the height. The new
// sub-path stops cairo_arc from running a line from an earlier point. Cairo itself joins the four
// corner arcs with the straight sides, and closing adds the left one. Keep r within half of the
// shorter side, or the corners overlap.
void yuvarlak_dikdortgen(cairo_t* cr, double x, double y, double g, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + g - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + g - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(cr);
}

// Only extends the path. Since each call starts with a move, several lines can be queued and drawn
// by one cairo_stroke, which uses the colour and width set at that moment.
void cizgi(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
}

// Altındakini silerek saydam bir boşluk açar: üstüne konan rozet her zeminde ayrık görünür.
void sil(cairo_t* cr, const std::function<void()>& yol) {
  // yol must only build a path; the fill here uses it up. Start with an empty path, because
  // anything still pending would be erased too. The restore brings back the normal operator along
  // with the caller's colour and line settings, so drawing can go on directly afterwards.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  yol();
  cairo_fill(cr);
  cairo_restore(cr);
}

// Sağ alt köşede "+" rozeti ("yeni ..." eylemleri).
void arti_rozeti(cairo_t* cr, const Renkler& r) {
  // The hole has radius 6.6 and the disc 5.2, which leaves a clear ring of 1.4 units, about 1.3 px
  // in a 22 px picture. The order matters: erasing after the disc would remove the disc as well.
  sil(cr, [cr] { cairo_arc(cr, 18, 18, 6.6, 0, 2 * PI); });
  boya(cr, r.vurgu);
  cairo_arc(cr, 18, 18, 5.2, 0, 2 * PI);
  cairo_fill(cr);
  boya(cr, r.isaret);
  cairo_set_line_width(cr, 1.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cizgi(cr, 18, 15.4, 18, 20.6);
  cizgi(cr, 15.4, 18, 20.6, 18);
  cairo_stroke(cr);
}

// Askı: kulplu çanta.
void canta_govdesi(cairo_t* cr, const Renkler& r) {
  cairo_set_line_width(cr, 2);
  boya(cr, r.ana);
  // From PI to 2 * PI the arc passes over the top, so this is the upper half of the circle, and
  // its ends rest on the bag's top edge at y = 8.5.
  cairo_arc(cr, 12, 8.5, 3.6, PI, 2 * PI);
  cairo_stroke(cr);
  cairo_move_to(cr, 5.2, 8.5);
  cairo_line_to(cr, 18.8, 8.5);
  cairo_line_to(cr, 19.8, 20.5);
  cairo_line_to(cr, 4.2, 20.5);
  cairo_close_path(cr);
  // The accent at 22% opacity tints the inside. The fill keeps the path so that the same outline
  // can be stroked next; stroking last keeps the tint off the inner half of the line.
  boya(cr, {r.vurgu.r, r.vurgu.g, r.vurgu.b, 0.22});
  cairo_fill_preserve(cr);
  boya(cr, r.ana);
  cairo_stroke(cr);
}

void kart_aski(cairo_t* cr, const Renkler& r) {
  canta_govdesi(cr, r);
  boya(cr, r.vurgu);
  cairo_set_line_width(cr, 2.4);
  cizgi(cr, 12, 11.6, 12, 17.6);
  cizgi(cr, 9, 14.6, 15, 14.6);
  cairo_stroke(cr);
}

void eylem_aski(cairo_t* cr, const Renkler& r) {
  canta_govdesi(cr, r);
  // Elle yazılan kayıt: çantanın köşesine eğik bir kalem.
  cairo_save(cr);
  // From here the pen lies along the x axis around the origin. The turn of -45 degrees sends
  // negative x to the lower left, so the tip at (-8.4, 0) lands near (11.3, 23.1) on the grid.
  cairo_translate(cr, 17.2, 17.2);
  cairo_rotate(cr, -PI / 4);
  // The slot is built in the turned coordinates and so follows the pen. It is 7.2 wide against the
  // pen's 3.6, leaving 1.8 units clear on each side.
  sil(cr, [cr] { yuvarlak_dikdortgen(cr, -8, -3.6, 15.5, 7.2, 2); });
  boya(cr, r.vurgu);
  cairo_rectangle(cr, -5, -1.8, 8.5, 3.6);
  cairo_fill(cr);
  cairo_move_to(cr, -5.6, -1.8);
  cairo_line_to(cr, -8.4, 0);
  cairo_line_to(cr, -5.6, 1.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  boya(cr, r.ana);
  // The pen's body ends at x = 3.5 and this end piece starts at 4.2; the 0.7 between them shows
  // the cleared slot as a dividing line.
  cairo_rectangle(cr, 4.2, -1.8, 2, 3.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Sipariş: bantlı koli.
void koli(cairo_t* cr, const Renkler& r) {
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  boya(cr, r.ana);
  yuvarlak_dikdortgen(cr, 3, 4, 18, 4.5, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 4.5, 8.5);
  cairo_line_to(cr, 4.5, 19);
  // The outline runs down the left side and then right, so this corner turns anticlockwise, from
  // PI back to PI / 2. A plain cairo_arc would go the long way round, three quarters of a circle.
  cairo_arc_negative(cr, 5.7, 19, 1.2, PI, PI / 2);
  cairo_line_to(cr, 18.3, 20.2);
  cairo_arc_negative(cr, 18.3, 19, 1.2, PI / 2, 0);
  cairo_line_to(cr, 19.5, 8.5);
  cairo_stroke(cr);
  boya(cr, r.vurgu);
  // The tape is filled after the outlines so that it covers them where they cross. It is centred
  // on x = 12 (10.3 plus half of 3.4).
  cairo_rectangle(cr, 10.3, 3, 3.4, 10.5);
  cairo_fill(cr);
  boya(cr, r.ana);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cizgi(cr, 8, 16.5, 10.5, 16.5);
  cairo_stroke(cr);
}

void kart_siparis(cairo_t* cr, const Renkler& r) { koli(cr, r); }

void eylem_siparis(cairo_t* cr, const Renkler& r) {
  koli(cr, r);
  arti_rozeti(cr, r);
}

// Not: köşesi kıvrık yapışkan kâğıt.
void not_kagidi(cairo_t* cr, const Renkler& r) {
  boya(cr, r.vurgu);
  cairo_move_to(cr, 6, 3);
  cairo_line_to(cr, 15, 3);
  // The slanted cut from (15, 3) to (20, 8) leaves the top right corner empty; the triangle filled
  // below in the main colour has this same slant as its long side and forms the fold.
  cairo_line_to(cr, 20, 8);
  cairo_line_to(cr, 20, 19.5);
  cairo_arc(cr, 18.5, 19.5, 1.5, 0, PI / 2);
  cairo_line_to(cr, 6, 21);
  cairo_arc(cr, 6, 19.5, 1.5, PI / 2, PI);
  cairo_line_to(cr, 4.5, 4.5);
  cairo_arc(cr, 6, 4.5, 1.5, PI, 3 * PI / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  boya(cr, r.ana);
  cairo_move_to(cr, 15, 3);
  cairo_line_to(cr, 15, 8);
  cairo_line_to(cr, 20, 8);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  // The writing is cut out of the sheet, so the background shows through it. sil cannot do this
  // because it fills, and open lines enclose no area. The restore keeps the clearing operator from
  // reaching arti_rozeti, which eylem_not calls next.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cizgi(cr, 8, 11.5, 16.5, 11.5);
  cizgi(cr, 8, 14.5, 16.5, 14.5);
  cizgi(cr, 8, 17.5, 13, 17.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void kart_not(cairo_t* cr, const Renkler& r) { not_kagidi(cr, r); }

void eylem_not(cairo_t* cr, const Renkler& r) {
  not_kagidi(cr, r);
  // The sheet is already filled with the accent, so the badge gets its own colour to stand apart
  // from it. The value equals MINT, which is declared further down.
  arti_rozeti(cr, {r.ana, hex("#16C7A7"), r.isaret});
}

// Görev: işaretli liste.
void kart_gorev(cairo_t* cr, const Renkler& r) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 3; ++i) {
    // The rows fall at y = 5.5, 12 and 18.5. The first two get a tick and the last an empty box.
    const double y = 5.5 + i * 6.5;
    boya(cr, r.ana);
    cairo_set_line_width(cr, 2);
    cizgi(cr, 11, y, 21, y);
    cairo_stroke(cr);
    if (i < 2) {
      boya(cr, r.vurgu);
      cairo_set_line_width(cr, 2.2);
      cairo_move_to(cr, 3, y);
      cairo_line_to(cr, 5, y + 2);
      cairo_line_to(cr, 8.6, y - 2.4);
      cairo_stroke(cr);
    } else {
      boya(cr, r.ana);
      cairo_set_line_width(cr, 1.6);
      yuvarlak_dikdortgen(cr, 3, y - 2.6, 5.2, 5.2, 1);
      cairo_stroke(cr);
    }
  }
}

// Rehber: halkalı adres defteri, içinde kişi.
void rehber(cairo_t* cr, const Renkler& r) {
  boya(cr, r.ana);
  cairo_set_line_width(cr, 2);
  yuvarlak_dikdortgen(cr, 5.5, 2.5, 15, 19, 2);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The rings run from x = 3 to 7.5 and so cross the cover's left edge at 5.5. All three wait in
  // the path for the single stroke below.
  for (double y : {7.0, 12.0, 17.0}) cizgi(cr, 3, y, 7.5, y);
  cairo_stroke(cr);
  boya(cr, r.vurgu);
  cairo_arc(cr, 13, 9.5, 2.6, 0, 2 * PI);
  cairo_fill(cr);
  cairo_move_to(cr, 8.6, 17.2);
  // The shoulders peak at y = 14.2, the curve's midpoint (a quarter of 17.2 plus three quarters of
  // 13.2). The head ends at 12.1, so about 2 units stay open between them.
  cairo_curve_to(cr, 8.6, 13.2, 17.4, 13.2, 17.4, 17.2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Ürünler: iki renkli kapsül.
void urunler(cairo_t* cr, const Renkler& r) {
  cairo_save(cr);
  cairo_translate(cr, 12, 12);
  cairo_rotate(cr, -PI / 4);
  // u is half the capsule's length and y half its thickness. The end arcs are centred at plus and
  // minus 5.1 (9.5 - 4.4), which makes the shape 19 by 8.8 units.
  const double u = 9.5, y = 4.4;
  auto kapsul = [&] {
    cairo_new_path(cr);
    cairo_arc(cr, u - y, 0, y, -PI / 2, PI / 2);
    cairo_arc(cr, -u + y, 0, y, PI / 2, 3 * PI / 2);
    cairo_close_path(cr);
  };
  kapsul();
  // Clipping uses up the path and limits what follows to the capsule, so two plain rectangles
  // meeting at x = 0 become its two coloured halves.
  cairo_clip(cr);
  boya(cr, r.ana);
  cairo_rectangle(cr, -u, -y, u, 2 * y);
  cairo_fill(cr);
  boya(cr, r.vurgu);
  cairo_rectangle(cr, 0, -y, u, 2 * y);
  cairo_fill(cr);
  // The seam reaches one unit past the capsule on both sides, so the clip is lifted first and the
  // cut passes fully through the edges.
  cairo_reset_clip(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, 1.3);
  cizgi(cr, 0, -y - 1, 0, y + 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// Yedek: veritabanı silindiri ve içine inen ok.
void yedek(cairo_t* cr, const Renkler& r) {
  boya(cr, r.ana);
  cairo_set_line_width(cr, 2);
  const double cx = 10.5, rx = 7, ry = 2.6;
  // A unit circle is built under a stretched scale to get the ellipse. The scale is undone before
  // the caller strokes, otherwise the line would be stretched as well, thick at the sides and thin
  // at top and bottom. The path survives the restore because cairo does not keep it in the saved
  // state.
  auto elips_yayi = [&](double y, double a1, double a2) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
  };
  elips_yayi(5.5, 0, 2 * PI);
  cairo_stroke(cr);
  elips_yayi(11.5, 0, PI);
  cairo_stroke(cr);
  elips_yayi(17.5, 0, PI);
  cizgi(cr, cx - rx, 5.5, cx - rx, 17.5);
  // The right wall stops at y = 12 because the hole for the badge begins there: at x = 17.5 its
  // edge is at about 11.6, so the wall's end is erased with it.
  cizgi(cr, cx + rx, 5.5, cx + rx, 12);
  cairo_stroke(cr);
  sil(cr, [cr] { cairo_arc(cr, 18, 18, 6.4, 0, 2 * PI); });
  boya(cr, r.vurgu);
  cairo_arc(cr, 18, 18, 5.2, 0, 2 * PI);
  cairo_fill(cr);
  boya(cr, r.isaret);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cizgi(cr, 18, 15.2, 18, 20.4);
  cairo_move_to(cr, 15.8, 18.4);
  cairo_line_to(cr, 18, 20.6);
  cairo_line_to(cr, 20.2, 18.4);
  cairo_stroke(cr);
}

// Ayarlar: sekiz dişli çark.
void ayarlar(cairo_t* cr, const Renkler& r) {
  // Each tooth spans 10 degrees either side of its axis at the tip and 17 at the root.
  const double ic = 7.2, dis = 10.2, dis_acisi = 10 * PI / 180, ic_acisi = 17 * PI / 180;
  cairo_new_path(cr);
  for (int k = 0; k < 8; ++k) {
    const double a = k * PI / 4;
    // The valley before each tooth runs from 28 to 17 degrees ahead of its axis. The previous
    // tooth ends 17 degrees past its own axis, and with teeth 45 degrees apart that is exactly
    // where this arc starts, so the outline continues without a step.
    cairo_arc(cr, 12, 12, ic, a - PI / 4 + ic_acisi, a - ic_acisi);
    cairo_line_to(cr, 12 + dis * std::cos(a - dis_acisi), 12 + dis * std::sin(a - dis_acisi));
    cairo_arc(cr, 12, 12, dis, a - dis_acisi, a + dis_acisi);
    cairo_line_to(cr, 12 + ic * std::cos(a + ic_acisi), 12 + ic * std::sin(a + ic_acisi));
  }
  cairo_close_path(cr);
  boya(cr, r.ana);
  cairo_fill(cr);
  sil(cr, [cr] { cairo_arc(cr, 12, 12, 3.6, 0, 2 * PI); });
  boya(cr, r.vurgu);
  cairo_arc(cr, 12, 12, 1.7, 0, 2 * PI);
  cairo_fill(cr);
}

// Yazıcı: gövde, üstte bekleyen kâğıt, altta çıkan baskı, yeşil ışık.
void yazici(cairo_t* cr, const Renkler& r) {
  boya(cr, r.ana);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 7, 8);
  cairo_line_to(cr, 7, 3);
  cairo_line_to(cr, 17, 3);
  cairo_line_to(cr, 17, 8);
  cairo_stroke(cr);
  yuvarlak_dikdortgen(cr, 3, 8, 18, 9.5, 2);
  cairo_stroke(cr);
  // Clears the part of the body where the printed sheet comes out. The hole spans x = 6 to 18, the
  // same as the sheet's outline with its 2-unit line, so no body line shows inside the sheet. The
  // main colour is current again after sil.
  sil(cr, [cr] { cairo_rectangle(cr, 6, 12.5, 12, 10); });
  cairo_rectangle(cr, 7, 13.5, 10, 7.5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.4);
  cizgi(cr, 9.3, 16.3, 14.7, 16.3);
  cizgi(cr, 9.3, 18.6, 13, 18.6);
  cairo_stroke(cr);
  boya(cr, r.vurgu);
  cairo_arc(cr, 17.6, 11.2, 1.2, 0, 2 * PI);
  cairo_fill(cr);
}

// Bize yazın: zarf.
void alt_mesaj(cairo_t* cr, const Renkler& r) {
  boya(cr, r.ana);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  yuvarlak_dikdortgen(cr, 3, 5.5, 18, 13, 1.8);
  cairo_stroke(cr);
  cairo_move_to(cr, 4, 7);
  cairo_line_to(cr, 12, 13);
  cairo_line_to(cr, 20, 7);
  cairo_stroke(cr);
}

// Personel değiştir: karşılıklı iki ok.
void alt_degistir(cairo_t* cr, const Renkler& r) {
  boya(cr, r.ana);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both shafts and both arrowheads are separate sub-paths gathered for one stroke. Each head's
  // middle point is the end of its shaft.
  cizgi(cr, 4, 8, 19.5, 8);
  cairo_move_to(cr, 16, 4.5);
  cairo_line_to(cr, 19.5, 8);
  cairo_line_to(cr, 16, 11.5);
  cizgi(cr, 20, 16, 4.5, 16);
  cairo_move_to(cr, 8, 12.5);
  cairo_line_to(cr, 4.5, 16);
  cairo_line_to(cr, 8, 19.5);
  cairo_stroke(cr);
}

// Programı kapat: güç simgesi.
void alt_kapat(cairo_t* cr, const Renkler& r) {
  boya(cr, r.ana);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_sub_path(cr);
  // The ring stays open for 0.75 radians on either side of the top, about 86 degrees in all, and
  // the upright line passes through that gap.
  cairo_arc(cr, 12, 13, 7.5, -PI / 2 + 0.75, 3 * PI / 2 - 0.75);
  cairo_stroke(cr);
  cizgi(cr, 12, 3.5, 12, 11.5);
  cairo_stroke(cr);
}

// Etkinlik akışının satır resimleri: bölüm renginde dolu bir rozet, içinde beyaz işaret. Rozet iki
// temanın kart zemininde de seçilir.
void rozet(cairo_t* cr, const Renkler& r) {
  // Call this first in a drawing: it covers the middle of the picture and leaves the mark colour,
  // round ends and a width of 2.2 set for the caller. The fill also empties the path, so a caller
  // may begin straight away with an arc.
  boya(cr, r.vurgu);
  cairo_arc(cr, 12, 12, 11, 0, 2 * PI);
  cairo_fill(cr);
  boya(cr, r.isaret);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.2);
}

// Askıya konan poşet: askı çengeli ve torba.
void akis_aski(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_arc(cr, 12, 7.5, 2, PI, 2 * PI);
  cairo_stroke(cr);
  yuvarlak_dikdortgen(cr, 7, 9.5, 10, 8.5, 1.5);
  cairo_stroke(cr);
}

// Soğuk zincirli poşet: kar tanesi.
void akis_soguk(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  for (int i = 0; i < 3; ++i) {
    // Three full diameters at 0, 60 and 120 degrees make the six arms, each 6 units long.
    const double a = i * PI / 3;
    cizgi(cr, 12 - 6 * std::cos(a), 12 - 6 * std::sin(a), 12 + 6 * std::cos(a), 12 + 6 * std::sin(a));
  }
  cairo_stroke(cr);
}

// Teslim: onay işareti.
void akis_teslim(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_set_line_width(cr, 2.6);
  cairo_move_to(cr, 7, 12.5);
  cairo_line_to(cr, 10.5, 16);
  cairo_line_to(cr, 17, 8.5);
  cairo_stroke(cr);
}

// Hatırlatma: zil.
void akis_hatirlatma(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_move_to(cr, 7.5, 15.5);
  cairo_line_to(cr, 8.5, 10.5);
  cairo_curve_to(cr, 9, 6.5, 15, 6.5, 15.5, 10.5);
  cairo_line_to(cr, 16.5, 15.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The clapper's top is at 15.7 and the bell ends at 15.5, so a thin line of the disc separates
  // them.
  cairo_arc(cr, 12, 17.3, 1.6, 0, 2 * PI);
  cairo_fill(cr);
}

// Sipariş: sepet.
void akis_siparis(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_move_to(cr, 6, 8);
  cairo_line_to(cr, 8, 8);
  cairo_line_to(cr, 9.5, 14.5);
  cairo_line_to(cr, 16.5, 14.5);
  cairo_line_to(cr, 17.5, 10);
  cairo_line_to(cr, 8.7, 10);
  cairo_stroke(cr);
  cairo_arc(cr, 10.5, 17.3, 1.3, 0, 2 * PI);
  // The first wheel is filled before the second is begun; in a shared path cairo_arc would connect
  // the two with a line.
  cairo_fill(cr);
  cairo_arc(cr, 15.5, 17.3, 1.3, 0, 2 * PI);
  cairo_fill(cr);
}

// Not: satırlı kâğıt.
void akis_not(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_set_line_width(cr, 1.8);
  yuvarlak_dikdortgen(cr, 7.5, 6, 9, 12, 1.2);
  cairo_stroke(cr);
  for (double y : {9.5, 12.5, 15.0}) cizgi(cr, 10, y, 14, y);
  cairo_stroke(cr);
}

// Silinen not ya da görev: çarpı.
void akis_silindi(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cizgi(cr, 8.5, 8.5, 15.5, 15.5);
  cizgi(cr, 15.5, 8.5, 8.5, 15.5);
  cairo_stroke(cr);
}

// Yapılan görev: işaretli kutu.
void akis_gorev(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_set_line_width(cr, 1.8);
  yuvarlak_dikdortgen(cr, 6.5, 6.5, 11, 11, 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, 9, 12);
  cairo_line_to(cr, 11.2, 14.2);
  cairo_line_to(cr, 15, 9.5);
  cairo_stroke(cr);
}

// Sabit saat sayısı: saat.
void akis_saat(cairo_t* cr, const Renkler& r) {
  rozet(cr, r);
  cairo_set_line_width(cr, 1.8);
  cairo_arc(cr, 12, 12, 6.5, 0, 2 * PI);
  cairo_stroke(cr);
  cairo_move_to(cr, 12, 8.5);
  cairo_line_to(cr, 12, 12);
  cairo_line_to(cr, 14.8, 13.6);
  cairo_stroke(cr);
}

// One picture to produce: ad is the file name without its extension, boy the side in pixels, and
// ciz the drawing that receives renk. ikonlar builds the list, main walks through it, and yaz
// turns each entry into a PNG. Several entries may share a drawing, as the four yazici ones do.
// Names must differ, since a repeated one would overwrite the earlier file.
struct Ikon {
  std::string ad;
  int boy;
  Cizici ciz;
  Renkler renk;
};

// Menünün renkleri (menü iki temada da koyu lacivert).
const Renk MENU_UST = hex("#CBD5E1");   // üst öğeler ve hızlı düğmeler
const Renk MENU_ALT = hex("#A9B4C4");   // alt öğeler, küçük yazıyla aynı sönüklükte
const Renk ARAC = hex("#8296AE");       // araçların duran rengi
const Renk ARAC_ACIK = hex("#E2E8F0");  // araçların imleç üstündeki rengi
// The accents mark the section a picture belongs to: kart_siparis and eylem_siparis both use MAVI,
// for example.
const Renk MINT = hex("#16C7A7");
const Renk MAVI = hex("#3BA4F0");
const Renk AMBER = hex("#F5C451");
const Renk YESIL = hex("#34D399");

std::vector<Ikon> ikonlar() {
  const int UST = 22, ALT = 18, ARAC_BOY = 18, YAZICI = 22;
  std::vector<Ikon> v = {
      {"kart_aski", UST, kart_aski, {MENU_UST, MINT}},
      {"kart_siparis", UST, kart_siparis, {MENU_UST, MAVI}},
      {"kart_not", UST, kart_not, {hex("#B38A22"), AMBER}},
      {"kart_gorev", UST, kart_gorev, {MENU_UST, YESIL}},
      {"eylem_aski", UST, eylem_aski, {MENU_UST, MINT}},
      {"eylem_siparis", UST, eylem_siparis, {MENU_UST, MAVI}},
      {"eylem_not", UST, eylem_not, {hex("#B38A22"), AMBER}},
      {"rehber", ALT, rehber, {MENU_ALT, MINT}},
      {"urunler", ALT, urunler, {MENU_ALT, MINT}},
      {"yedek", ALT, yedek, {MENU_ALT, MINT}},
      {"ayarlar", ALT, ayarlar, {MENU_ALT, MINT}},
      // Sayfa üst çubuğu: koyu temada koyu zemin, açık temada ("_koyu") açık zemin.
      {"yazici", YAZICI, yazici, {hex("#AAB7C7"), MINT}},
      {"yazici_acik", YAZICI, yazici, {hex("#F8FAFC"), MINT}},
      {"yazici_koyu", YAZICI, yazici, {hex("#5B6B82"), hex("#0E9A82")}},
      {"yazici_koyu_acik", YAZICI, yazici, {hex("#1B2A41"), hex("#0E9A82")}},
  };
  // Akış satırları 16 px (satırın küçük yazısının boyunda).
  const int AKIS = 16;
  const Renk GRI = hex("#8296AE");
  // The second colour fills the disc and is chosen to carry the white mark: akis_aski uses
  // #0E9A82, darker than MINT. The temporary list lives until the loop ends, and push_back copies
  // each entry out of it.
  for (const Ikon& ik : std::vector<Ikon>{
           {"akis_aski", AKIS, akis_aski, {MINT, hex("#0E9A82")}},
           {"akis_soguk", AKIS, akis_soguk, {MAVI, hex("#1A73B8")}},
           {"akis_teslim", AKIS, akis_teslim, {YESIL, hex("#16A34A")}},
           {"akis_hatirlatma", AKIS, akis_hatirlatma, {AMBER, hex("#C27C00")}},
           {"akis_siparis", AKIS, akis_siparis, {MAVI, hex("#168FE5")}},
           {"akis_not", AKIS, akis_not, {AMBER, hex("#D99A00")}},
           {"akis_silindi", AKIS, akis_silindi, {GRI, hex("#8A94A6")}},
           {"akis_gorev", AKIS, akis_gorev, {YESIL, hex("#16A34A")}},
           {"akis_saat", AKIS, akis_saat, {GRI, hex("#5B6B82")}},
       })
    v.push_back(ik);
  // The first element spells out the pair type and the other braces convert to it. Each drawing
  // gives two entries, resting and "_acik".
  for (auto [ad, ciz] : {std::pair<const char*, Cizici>{"alt_mesaj", alt_mesaj},
                         {"alt_degistir", alt_degistir},
                         {"alt_kapat", alt_kapat}}) {
    // These drawings read only the main colour, so both places are given the same value.
    v.push_back({ad, ARAC_BOY, ciz, {ARAC, ARAC}});
    v.push_back({std::string(ad) + "_acik", ARAC_BOY, ciz, {ARAC_ACIK, ARAC_ACIK}});
  }
  return v;
}

// Draws one entry and writes it to klasor under its name with ".png" added. A cairo failure is
// reported on stderr and returned as false, so the caller can carry on with the others.
bool yaz(const Ikon& ik, const fs::path& klasor) {
  // A new ARGB32 surface starts fully transparent, so whatever a drawing leaves untouched stays
  // see-through.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ik.boy, ik.boy);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  // Maps the 24-unit grid to the picture's pixels, line widths included: at 22 px a 2-unit line is
  // about 1.8 px wide, at 16 px about 1.3.
  cairo_scale(cr, ik.boy / 24.0, ik.boy / 24.0);
  ik.ciz(cr, ik.renk);
  // Cairo keeps the first error in the context, so this one check also covers a failed surface or
  // context creation and every drawing call. It must be read before the context is destroyed.
  const bool cizim_tamam = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  const fs::path yol = klasor / (ik.ad + ".png");
  // After a failed drawing nothing is written, so a PNG already there stays as it was.
  const bool tamam = cizim_tamam && cairo_surface_write_to_png(s, yol.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!tamam) std::fprintf(stderr, "yazılamadı: %s\n", yol.c_str());
  return tamam;
}

}  // namespace

// Exit codes: 2 for a wrong number of arguments, 1 if the folder cannot be made or at least one
// picture fails, 0 when all are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "kullanım: %s <klasör>\n", argv[0]);
    return 2;
  }
  const fs::path klasor = argv[1];
  std::error_code hata;
  // Missing parent folders are created too, and a folder that already exists is not an error.
  fs::create_directories(klasor, hata);
  if (hata) {
    std::fprintf(stderr, "klasör kurulamadı: %s: %s\n", klasor.c_str(), hata.message().c_str());
    return 1;
  }
  int yazilan = 0, hatali = 0;
  // The conditional picks which counter to increase, and a failed picture does not stop the rest.
  for (const Ikon& ik : ikonlar()) (yaz(ik, klasor) ? yazilan : hatali)++;
  std::printf("%d ikon yazıldı: %s\n", yazilan, klasor.c_str());
  return hatali ? 1 : 0;
}
