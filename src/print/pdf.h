#pragma once
// Gri görüntülerden PDF belgesi (cairo): her görüntü kendi sayfasında, verilen dikdörtgene
// gerilmiş, pikselleri yumuşatılmadan (yazıcı her noktayı keskin basar).
#include <string>
#include <vector>

#include "print/gorsel.h"

namespace morvadelin::print {

// Uzunluklar punto (1/72 inç).
struct PdfSayfasi {
  const GriGorsel* gorsel = nullptr;
  double sayfa_w = 0, sayfa_h = 0;    // sayfanın boyu
  double x = 0, y = 0, w = 0, h = 0;  // görüntünün sayfadaki yeri ve boyu
};

inline constexpr double PUNTO_MM = 72.0 / 25.4;

// Belgenin baytları; cairo bir sayfayı yazamazsa std::runtime_error.
std::string pdf_belgesi(const std::vector<PdfSayfasi>& sayfalar, const std::string& baslik);

}  // namespace morvadelin::print
