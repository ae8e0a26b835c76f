#pragma once
// Tam sayı sorusu: başlık, soru metni, ilk değer ve en küçük değerle kipli küçük pencere. Tk'de
// hazırı yok. Sayı olmayan ya da en küçükten küçük girişte uyarır ve açık kalır. Soran geri
// çağrının içinden de çağrılabilir: pencere kapanana dek olaylar iç içe beklemede işlenir.
// Kapanınca tutma kendiliğinden alttaki pencereye döner.
#include <cstdint>
#include <optional>
#include <string>

#include "ui/hizmetler.h"

namespace morvadelin::ui {

// Girilen sayı; Vazgeç, Escape ya da kapatma kutusunda boş.
std::optional<std::int64_t> sayi_sor(SayfaHizmeti& sayfalar, IletiHizmeti& iletiler, const std::string& baslik,
                                     const std::string& soru, std::int64_t ilk, std::int64_t en_az);

}  // namespace morvadelin::ui
