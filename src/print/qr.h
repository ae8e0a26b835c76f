#pragma once
// QR kodu: sürüm kendiliğinden (veriyi tutan en küçüğü), hata düzeltme M, bir modüllük sessiz
// kenar, modül başına bir piksel, beyaz üstüne siyah. Kenarı modül sayısı + 2.
#include <string_view>

#include "print/gorsel.h"

namespace morvadelin::print {

// Veri en büyük sürüme de sığmazsa std::length_error.
GriGorsel qr_gorsel(std::string_view veri);

}  // namespace morvadelin::print
