#include "print/pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <stdexcept>

namespace morvadelin::print {

namespace {

cairo_status_t yaz(void* kapanis, const unsigned char* veri, unsigned int n) {
  static_cast<std::string*>(kapanis)->append(reinterpret_cast<const char*>(veri), n);
  return CAIRO_STATUS_SUCCESS;
}

void denetle(cairo_status_t d) {
  if (d != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("PDF yazılamadı: ") + cairo_status_to_string(d));
}

}  // namespace

std::string pdf_belgesi(const std::vector<PdfSayfasi>& sayfalar, const std::string& baslik) {
  std::string cikti;
  if (sayfalar.empty()) return cikti;
  cairo_surface_t* pdf =
      cairo_pdf_surface_create_for_stream(yaz, &cikti, sayfalar.front().sayfa_w, sayfalar.front().sayfa_h);
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, baslik.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Morvadelin");
  cairo_t* cr = cairo_create(pdf);
  try {
    for (const auto& s : sayfalar) {
      cairo_pdf_surface_set_size(pdf, s.sayfa_w, s.sayfa_h);
      if (s.gorsel && !s.gorsel->bos()) {
        // Gri görüntüyü cairo PDF'e gri (ya da yalnızca siyah-beyazsa tek bitlik) yazar.
        cairo_surface_t* g = rgb24_yuzey(*s.gorsel);
        if (const auto d = cairo_surface_status(g); d != CAIRO_STATUS_SUCCESS) {
          cairo_surface_destroy(g);
          denetle(d);
        }
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_scale(cr, s.w / s.gorsel->genislik(), s.h / s.gorsel->yukseklik());
        cairo_set_source_surface(cr, g, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(g);
      }
      cairo_show_page(cr);
      denetle(cairo_status(cr));
    }
    cairo_destroy(cr);
    cr = nullptr;
    cairo_surface_finish(pdf);
    denetle(cairo_surface_status(pdf));
  } catch (...) {
    if (cr) cairo_destroy(cr);
    cairo_surface_destroy(pdf);
    throw;
  }
  cairo_surface_destroy(pdf);
  return cikti;
}

}  // namespace morvadelin::print
