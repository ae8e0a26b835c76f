#pragma once
// Giriş ve yönetici izni kartlarının kullandığı birkaç görünüm parçası: temanın renkleri (açık
// tema), yazı tipi, düğme, giriş kutusu, başlık şeridi ve açılır seçim. Pencere takımının teması
// (ui) bağlandığında bunların yerini onun T'si alır; adlar bilerek onunkilerle aynı.
#include <string>
#include <string_view>
#include <vector>

#include "tk/degisken.h"
#include "tk/widget.h"

namespace morvadelin::app::gorunum {

struct Renk {
  static inline const std::string NAVY = "#0E1A2C";
  static inline const std::string ZEMIN = "#EEF2F7";
  static inline const std::string PANEL = "#FFFFFF";
  static inline const std::string YAZI = "#1B2A41";
  static inline const std::string YAZI2 = "#5B6B82";
  static inline const std::string KENAR = "#CBD5E1";
  static inline const std::string MAVI = "#1580D0";
  static inline const std::string MINT = "#0E9A82";
  static inline const std::string TEHLIKE = "#D24A5C";
  static inline const std::string T_SECILI = "#D2E6FA";
};

// Punto 0.85 ile ölçeklenir (yarım yukarı, en az 7).
int po(double punto);
// Tema ailesinde yazı tipi tanımı ({aile punto ?bold?}).
tk::Obj f(tk::Yorumlayici& y, double boy = 10, bool kalin = false);

// Düz düğme: "birincil" mavi zemin beyaz yazı, "notr" panel zemin ve ince kenar.
tk::Widget btn(const tk::Widget& ust, std::string_view metin, tk::Geri komut, std::string_view tur = "notr",
               double boy = 9);
// Düz giriş kutusu: panel zemin, odaktayken mavi çerçeve; gizli ise her karakter "•".
tk::Widget giris(const tk::Widget& ust, const tk::Degisken& degisken, double boy = 10, bool gizli = false);
// Pencerenin üstünde lacivert şerit, beyaz kalın yazı.
tk::Widget baslik_serit(const tk::Widget& pencere, std::string_view metin);

// Açılır seçim: başlıkta değişkenin değeri ve "   ▾"; seçilen değişkene yazılır. Menü öğeleri
// sırasıyla secenekler. Oluşturmak değişkeni değiştirmez.
tk::Widget secim(const tk::Widget& ust, const tk::Degisken& degisken, const std::vector<std::string>& secenekler);

}  // namespace morvadelin::app::gorunum
