#pragma once
// Tk üst düzey penceresinin pencere yöneticisine görünen X kimliği. Tk X11'de üst düzey pencereyi
// kendi "sarıcı" penceresinin içine koyar; yönetici, _NET_ACTIVE_WINDOW ve pencere özellikleri
// (_GTK_THEME_VARIANT, saydamlık) bu sarıcıyı tanır. "winfo id" içteki pencereyi, "wm frame" ise
// yöneticinin çerçevesini verir; ikisi de yanlış pencere.
#include <array>
#include <optional>
#include <string>

#include "tk/yorumlayici.h"

namespace morvadelin::tk {

// yol bir üst düzey pencere değilse ya da henüz X penceresi yoksa 0.
unsigned long sarici_pencere(Yorumlayici& y, const std::string& yol);
// X'in girdi odağı bu uygulamanın bir penceresinde (ya da onun içinde) mi. Tk'nin odağı bir pencere
// yok edilirken silinse de sunucu klavyeyi hâlâ bize veriyor olabilir; başka bir programdaysa false.
bool x_odagi_bizde(Yorumlayici& y);
// Aynısı, odağın verilen X penceresinde olduğu varsayılarak. Pencere bu arada yok olduysa false.
bool x_odagi_bizde(Yorumlayici& y, unsigned long odak);
// X'in girdi odağı bu üst düzey pencerenin sarıcısında ya da içinde mi; pencere yoksa false.
bool x_odagi_pencerede(Yorumlayici& y, const std::string& ust_yol);

// Üst düzey pencerenin yöneticiye söylediği klavye isteği: girdi false iken WM_HINTS'in girdi
// bayrağı kapalı ve _NET_WM_USER_TIME 0 (açılınca odak verilmesin); true iken bayrak açık ve
// kullanıcı zamanı silinir. Pencere yoksa bir şey yapmaz; hiç fırlatmaz.
void girdi_ipucu(Yorumlayici& y, const std::string& yol, bool girdi);
// Sarıcının WM_HINTS girdi bayrağı (yoksa ya da okunamazsa true: yönetici öyle sayar) ve
// _NET_WM_USER_TIME'ı (yoksa boş).
bool girdi_bayragi(Yorumlayici& y, const std::string& yol);
std::optional<unsigned long> kullanici_zamani(Yorumlayici& y, const std::string& yol);
// Yöneticinin sarıcıya yazdığı çerçeve payları (_NET_FRAME_EXTENTS: sol, sağ, üst, alt); yönetici
// yazmadıysa boş. Hiç fırlatmaz.
std::optional<std::array<long, 4>> cerceve_paylari(Yorumlayici& y, const std::string& yol);

// X sunucusunun şimdiki zamanı (olay zamanlarıyla aynı saat, ms): kendi gizli penceremizde bir
// özellik değişikliğinin olayı beklenir (bir gidiş dönüş). Bu andan önce basılmış ama henüz
// işlenmemiş tuşların zamanı bundan küçüktür. Ekran yoksa 0.
unsigned long sunucu_zamani(Yorumlayici& y);
// Sunucu zamanı a, b'den önce mi (saat 32 bitte döner).
inline bool zaman_once(unsigned long a, unsigned long b) {
  return static_cast<int>(static_cast<unsigned int>(a) - static_cast<unsigned int>(b)) < 0;
}

// Eşlenmemiş (geometri yöneticisi olmayan) pencereyi, eşlemeden, üstünü baştan sona kaplayacak
// boyuta getirir ve altındaki ağacın X pencerelerini şimdi kurar. Çocukların yerleşimi boşta
// işlerde eşlenmeden olur; sonra aynı yere konup eşlendiğinde hiçbir pencere boyut değiştirmez ve
// Tk her birini yalnızca sunucunun Expose'unda bir kez çizer (yoksa önce boyut, sonra Expose için
// iki kez). Üst düzey pencereler (menüler) atlanır. Pencere yoksa ya da eşlenmişse bir şey yapmaz.
void gizlice_kapla(Yorumlayici& y, const std::string& yol);

}  // namespace morvadelin::tk
