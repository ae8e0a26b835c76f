#pragma once
// 60 x 40 mm etiket: bir baskı alan kaydından 600 x 400 piksel gri görüntü (milimetrede 10 piksel).
// Sığmayan yazı küçük boya, en küçükte "…" ile kısalır; ilaçlar sığmazsa satırlar küçülür, en
// sonda son satır gösterilemeyen ilaçları sayar.
#include "print/alanlar.h"
#include "print/gorsel.h"

namespace morvadelin::print {

// Satır kademeleri, denendikleri sırayla: (en çok ilaç, punto, satır yüksekliği).
struct Kademe {
  int en_cok, punto, satir_h;
};
inline constexpr Kademe ET_KADEME[] = {{4, 27, 33}, {6, 23, 29}, {99, 20, 24}};

GriGorsel etiket_ciz(const FisVerisi& a);

}  // namespace morvadelin::print
