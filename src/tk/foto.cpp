/*
 * Creates Tk photo images under generated names and ties each one's life to a shared Ic, whose
 * destructor deletes the image if the interpreter still lives. Pixels go from a cairo surface
 * through doldur, which converts them to straight RGBA and hands them to Tk. Separately,
 * foto_renklerini_tut keeps two colours allocated until the main window goes.
 */
#include "tk/foto.h"

#include <tk.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "tk/sessiz.h"
#include "tk/widget.h"

namespace morvadelin::tk {

struct Foto::Ic {
  Ic(Yorumlayici* y_, std::string ad_) : y(y_), ad(std::move(ad_)), yasiyor(y_->yasiyor()) {}
  Ic(const Ic&) = delete;
  Ic& operator=(const Ic&) = delete;
  Yorumlayici* y;
  std::string ad;
  std::shared_ptr<const std::atomic<bool>> yasiyor;
  ~Ic() {
    if (*yasiyor) {
      try {
        y->cagir({"image", "delete", ad});
      } catch (...) {
        tk::sessiz_gecis_say();
        // Yıkıcı fırlatmaz: görüntü Tcl tarafında zaten silinmiş olabilir.
      }
    }
  }
};

namespace {
std::atomic<unsigned long> foto_sayaci{0};
}

Foto Foto::olustur(Yorumlayici& y, int genislik, int yukseklik) {
  std::string ad = "mvfoto" + std::to_string(++foto_sayaci);
  y.cagir({"image", "create", "photo", ad, "-width", genislik, "-height", yukseklik});
  Foto f;
  // Ic is made only after Tk has created the image, so a failed create leaves nothing for the
  // destructor to delete.
  f.ic_ = std::make_shared<Ic>(&y, ad);
  return f;
}

Foto Foto::yuzeyden(Yorumlayici& y, cairo_surface_t* yuzey) {
  Foto f = olustur(y, cairo_image_surface_get_width(yuzey), cairo_image_surface_get_height(yuzey));
  f.doldur(yuzey);
  return f;
}

Foto Foto::dosyadan(Yorumlayici& y, const std::filesystem::path& yol) {
  std::string ad = "mvfoto" + std::to_string(++foto_sayaci);
  y.cagir({"image", "create", "photo", ad, "-file", yol.string()});
  Foto f;
  f.ic_ = std::make_shared<Ic>(&y, ad);
  return f;
}

void Foto::doldur(cairo_surface_t* yuzey) const {
  // Finishes pending cairo drawing, so that the memory read below holds it.
  cairo_surface_flush(yuzey);
  const cairo_format_t bicim = cairo_image_surface_get_format(yuzey);
  if (bicim != CAIRO_FORMAT_ARGB32 && bicim != CAIRO_FORMAT_RGB24)
    throw TclHatasi("desteklenmeyen yüzey biçimi", {});
  const int g = cairo_image_surface_get_width(yuzey);
  const int h = cairo_image_surface_get_height(yuzey);
  const int adim = cairo_image_surface_get_stride(yuzey);
  const unsigned char* veri = cairo_image_surface_get_data(yuzey);
  std::vector<unsigned char> rgba(static_cast<size_t>(g) * static_cast<size_t>(h) * 4);
  for (int yy = 0; yy < h; ++yy) {
    // Rows are stepped by cairo's stride, which may exceed g * 4, while the target is packed
    // tightly. Reading whole 32 bit values makes the shifts independent of byte order.
    const auto* satir = reinterpret_cast<const uint32_t*>(veri + static_cast<ptrdiff_t>(yy) * adim);
    unsigned char* hedef = rgba.data() + static_cast<size_t>(yy) * static_cast<size_t>(g) * 4;
    for (int xx = 0; xx < g; ++xx) {
      const uint32_t p = satir[xx];
      // The top byte of RGB24 is undefined, so alpha is forced to opaque.
      unsigned a = bicim == CAIRO_FORMAT_ARGB32 ? (p >> 24) & 0xFF : 0xFF;
      unsigned r = (p >> 16) & 0xFF, gg = (p >> 8) & 0xFF, b = p & 0xFF;
      // Alpha 0 would divide by zero, and 255 needs no change. Adding a / 2 rounds to nearest: r
      // 64 with a 128 gives (16320 + 64) / 128 = 128.
      if (a != 0 && a != 0xFF) {
        // cairo ön-çarpılmış tutar; Tk düz alfa bekler.
        r = (r * 255 + a / 2) / a;
        gg = (gg * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      hedef[xx * 4 + 0] = static_cast<unsigned char>(r);
      hedef[xx * 4 + 1] = static_cast<unsigned char>(gg);
      hedef[xx * 4 + 2] = static_cast<unsigned char>(b);
      hedef[xx * 4 + 3] = static_cast<unsigned char>(a);
    }
  }
  Tcl_Interp* interp = ic_->y->ham();
  Tk_PhotoHandle foto = Tk_FindPhoto(interp, ic_->ad.c_str());
  if (!foto) throw TclHatasi("foto bulunamadı: " + ic_->ad, {});
  Tk_PhotoImageBlock blok{};
  blok.pixelPtr = rgba.data();
  blok.width = g;
  blok.height = h;
  blok.pitch = g * 4;
  blok.pixelSize = 4;
  blok.offset[0] = 0;
  blok.offset[1] = 1;
  blok.offset[2] = 2;
  blok.offset[3] = 3;
  // The size is set first, so old pixels outside a smaller surface are gone. COMPOSITE_SET
  // replaces what was there instead of blending, so transparent pixels clear old ones.
  if (Tk_PhotoSetSize(interp, foto, g, h) != TCL_OK ||
      Tk_PhotoPutBlock(interp, foto, &blok, 0, 0, g, h, TK_PHOTO_COMPOSITE_SET) != TCL_OK)
    ic_->y->hata_firlat();
}

const std::string& Foto::ad() const {
  static const std::string bos;
  return ic_ ? ic_->ad : bos;
}

int Foto::genislik() const {
  return ic_ ? static_cast<int>(ic_->y->cagir({"image", "width", ic_->ad}).tamsayi()) : 0;
}
int Foto::yukseklik() const {
  return ic_ ? static_cast<int>(ic_->y->cagir({"image", "height", ic_->ad}).tamsayi()) : 0;
}

void Foto::pencereye_bagla(const Widget& w, const std::string& secenek) const {
  w.y().tut(w.yol(), "foto" + secenek, ic_);
}

namespace {

// Tutulan renkler; kök pencere giderken (Tk renk tablosunu bırakmadan önce) bırakılır, yorumlayıcı
// gittikten sonra Tk'ye dokunulmaz.
struct TutulanRenkler {
  Tk_Window kok = nullptr;
  std::vector<XColor*> renkler;
  std::shared_ptr<const std::atomic<bool>> yasiyor;

  void birak() {
    for (XColor* r : renkler) Tk_FreeColor(r);
    renkler.clear();
  }
  static void kok_olayi(ClientData cd, XEvent* e) {
    if (e->type == DestroyNotify) static_cast<TutulanRenkler*>(cd)->birak();
  }
  ~TutulanRenkler() {
    // An empty list means birak already ran on DestroyNotify; freeing the colours again would
    // upset Tk's counts.
    if (renkler.empty() || !*yasiyor) return;
    Tk_DeleteEventHandler(kok, StructureNotifyMask, &kok_olayi, this);
    birak();
  }
};

}  // namespace

void foto_renklerini_tut(Yorumlayici& y) {
  Tk_Window kok = Tk_MainWindow(y.ham());
  if (!kok) return;
  auto t = std::make_shared<TutulanRenkler>();
  t->kok = kok;
  t->yasiyor = y.yasiyor();
  for (const char* ad : {"white", "black"})
    if (XColor* r = Tk_GetColor(y.ham(), kok, Tk_GetUid(ad))) t->renkler.push_back(r);
  // A colour that could not be had is skipped, and its error text is cleared from the interpreter.
  Tcl_ResetResult(y.ham());
  // Tk keeps the bare pointer, so t must outlive the handler: y.tut holds it, and the destructor
  // removes the handler.
  Tk_CreateEventHandler(kok, StructureNotifyMask, &TutulanRenkler::kok_olayi, t.get());
  y.tut(".", "foto_renkleri", t);
}

}  // namespace morvadelin::tk
