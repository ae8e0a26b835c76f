#pragma once
// 80 mm fiş yazıcısının ESC/POS baytları: görüntüden GS v 0 raster blokları, metin fişlerinin komut
// sabitleri, kod sayfası 857 kodlayıcısı ve QR komut bloğu. Hiçbiri yazdırmaz; baytları verir.
#include <string>
#include <string_view>

#include "print/gorsel.h"

namespace morvadelin::print {

namespace esc {
using namespace std::string_view_literals;
inline constexpr std::string_view INIT = "\x1b@"sv;
inline constexpr std::string_view CENTER = "\x1b" "a\x01"sv;
inline constexpr std::string_view LEFT = "\x1b" "a\x00"sv;
inline constexpr std::string_view RIGHT = "\x1b" "a\x02"sv;
inline constexpr std::string_view BOLD1 = "\x1b" "E\x01"sv;
inline constexpr std::string_view BOLD0 = "\x1b" "E\x00"sv;
inline constexpr std::string_view DBL1 = "\x1b!0"sv;         // çift en, çift boy: 24 sütun
inline constexpr std::string_view BIG = "\x1b!8"sv;          // çift en, çift boy, koyu
inline constexpr std::string_view UZUN = "\x1b!\x10"sv;      // çift boy, normal en: 48 sütun
inline constexpr std::string_view UYARI = "\x1b!\x18"sv;     // çift boy ve koyu, normal en
inline constexpr std::string_view NRM = "\x1b!\x00"sv;       // normal boy (DBL0, TALL0)
inline constexpr std::string_view NL = "\n"sv;
inline constexpr std::string_view FEED1 = "\x1b" "d\x01"sv;  // bir satır besle
inline constexpr std::string_view FEED3 = "\x1b" "d\x03"sv;  // üç satır besle
inline constexpr std::string_view CUT = "\x1d" "VA\x00"sv;   // kesim konumuna besle ve kes
inline constexpr std::string_view KALP = "\x03"sv;           // kalp işareti, kodlayıcıdan geçmez
}  // namespace esc

// Normal yazıyla bir satırın sütun sayısı.
inline constexpr int FIS_SUTUN = 48;

// 48 çizgi ya da yıldız ve satır sonu.
std::string esc_dash();
std::string esc_star();

// Görüntüyü ESC/POS raster baytlarına çevirir: ESC @, en çok 128 satırlık GS v 0 blokları (128'den
// koyu gri basılan nokta, genişlik 8'in katına tamamlanır), ESC d 1 ve kesim istenirse GS V A 0.
std::string escpos_raster(const GriGorsel& gorsel, bool kesim = true);

// Metin parçası kod sayfası 857'de (Unicode'un eşleme tablosundan). Sayfada olmayan karakter ve
// denetim karakterleri (U+0000-U+001F, DEL) "?" olur: bir ad ya da not yazıcı komutu olamaz
// (kesim, çekmece açma, kod sayfası değişimi).
std::string enc(std::string_view metin);
// Satırlı düz metin: enc gibi, yalnızca satır sonları (LF) satır sonu olarak kalır.
std::string enc_satirli(std::string_view metin);

// QR komut bloğu (GS ( k, model 2, hata düzeltme H, modül 3 nokta, veriyi sakla, bas). Veri ASCII:
// ASCII dışı ve denetim karakterleri "?" olur. Hizalama ve satır sonu içermez.
std::string qr_blogu(std::string_view veri);

}  // namespace morvadelin::print
