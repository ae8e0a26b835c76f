// Öğelerin satırlara dağılışı: doluluk şeridinin üç satırı (boş satır sığmayanı da tutar), ayrıntı
// şeridinin adla başlayan iki satırı ve askı sayfasının iki satırlı şeritleri (sığmayan ilk öğe de iner).
#include <gtest/gtest.h>

#include "ui/satir_akisi.h"

namespace morvadelin::ui {
namespace {

TEST(SatirAkisi, Kurallar) {
  struct Ornek {
    const char* ad;
    std::vector<long long> genislikler;
    SatirAkisi akis;
    std::vector<int> beklenen;
  };
  const Ornek ornekler[] = {
      {"tam sığan kalır", {100, 100, 100}, {.genislik = 300}, {0, 0, 0}},
      {"taşan ve sonrakiler iner", {100, 100, 100}, {.genislik = 299}, {0, 0, 1}},
      {"sonraki küçük öğe de inen öğenin ardından iner", {50, 300, 10}, {.genislik = 300, .bos_satir_tutar = false},
       {0, 1, 1}},
      {"ilki bile sığmıyorsa hepsi alt satırda", {400, 10}, {.genislik = 300, .bos_satir_tutar = false}, {1, 1}},
      {"boş satır sığmayanı tutar", {400, 10}, {.genislik = 300}, {0, 1}},
      {"boylanmamış pencere: hepsi ilk satırda", {400, 400}, {.genislik = 1, .en_cok_satir = 3}, {0, 0}},
      {"son satır kalanı alır", {200, 200, 200, 200}, {.genislik = 300, .en_cok_satir = 3}, {0, 1, 2, 2}},
      {"iki sığan bir satırda", {150, 150, 150, 150}, {.genislik = 300, .en_cok_satir = 3}, {0, 0, 1, 1}},
      {"ilk satırı ad tutuyor: sığmayan ilk öğe iner", {100, 50}, {.genislik = 300, .ilk_satirda_dolu = 250}, {1, 1}},
      {"ad ve numaradan sonra kalan yer", {40, 10, 60}, {.genislik = 300, .ilk_satirda_dolu = 240}, {0, 0, 1}},
      {"hiç öğe yok", {}, {.genislik = 300}, {}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(satirlara_dagit(o.genislikler, o.akis), o.beklenen) << o.ad;
}

}  // namespace
}  // namespace morvadelin::ui
