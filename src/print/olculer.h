#pragma once
// Basılan görüntülerin sabit ölçüleri, piksel.
namespace morvadelin::print {

// 60 x 40 mm etiket, milimetrede 10 piksel: 600 x 400.
inline constexpr int ET_PX = 10;
inline constexpr int ET_KEN = 12;

// 80 mm fiş: 72 mm baskı genişliği, milimetrede 8 nokta.
inline constexpr int FIS_W = 576;
inline constexpr int FIS_H = 406;  // en az yükseklik
inline constexpr int FIS_KEN = 14;
inline constexpr int FIS_SATIR = 25;
inline constexpr int FIS_QR = 104;

// A4, 300 dpi, 10 mm kenar.
inline constexpr int A4_W = 2480;
inline constexpr int A4_H = 3507;
inline constexpr int A4_KEN = 118;
inline constexpr int A4_DPI = 300;

}  // namespace morvadelin::print
