#pragma once
// Ekran testlerinin yerleşim denetimi: bir kartın ya da pencerenin içinde görünmesi gereken her
// yazılı öğe gerçekten, bütün olarak görünüyor mu. Sabit boylar yazıyı, girişi ya da düğmeyi
// kesmesin; uzun yazı çerçevesinden taşmasın.
#include <algorithm>
#include <string>
#include <vector>

#include "tk/yorumlayici.h"

namespace morvadelin::test {

namespace yerlesim_ayrinti {

struct Dikdortgen {
  long long x0, y0, x1, y1;
};

inline Dikdortgen dikdortgen(tk::Yorumlayici& y, const std::string& w) {
  auto s = [&](const char* ne) { return y.cagir({"winfo", ne, w}).tamsayi(); };
  const long long x = s("rootx"), yy = s("rooty");
  return {x, yy, x + s("width"), yy + s("height")};
}

inline bool yazili(const std::string& sinif) {
  for (const char* s : {"Label", "Button", "Entry", "Checkbutton", "Radiobutton", "Menubutton", "Text", "TButton"})
    if (sinif == s) return true;
  return false;
}

inline void yuru(tk::Yorumlayici& y, const std::string& w, Dikdortgen alan, std::vector<std::string>& sorunlar) {
  for (const auto& c : y.cagir({"winfo", "children", w}).metinler()) {
    // Yerleştirilmemiş öğe (gizli kutu, kullanılmayan parça) gösterilmek istenmiyordur.
    if (y.cagir({"winfo", "manager", c}).metin().empty()) continue;
    const std::string sinif = y.cagir({"winfo", "class", c}).metin();
    if (sinif == "Toplevel" || sinif == "Menu") continue;
    const Dikdortgen d = dikdortgen(y, c);
    std::string metin;
    try {
      metin = y.cagir({c, "cget", "-text"}).metin();
    } catch (const tk::TclHatasi&) {
    }
    auto sorun = [&](const std::string& neden) { sorunlar.push_back(c + " (" + metin + "): " + neden); };
    const bool bos_etiket = sinif == "Label" && metin.empty() && y.cagir({c, "cget", "-image"}).metin().empty();
    if (yazili(sinif) && !bos_etiket) {
      if (!y.cagir({"winfo", "ismapped", c}).mantiksal()) {
        sorun("görünmüyor");
      } else {
        if (y.cagir({"winfo", "height", c}).tamsayi() < y.cagir({"winfo", "reqheight", c}).tamsayi()) sorun("boyu ezilmiş");
        if (y.cagir({"winfo", "width", c}).tamsayi() < y.cagir({"winfo", "reqwidth", c}).tamsayi()) sorun("yazısı sığmıyor");
        if (d.x0 < alan.x0 || d.y0 < alan.y0 || d.x1 > alan.x1 || d.y1 > alan.y1) sorun("görünen alanın dışında");
      }
    }
    Dikdortgen ic = {std::max(alan.x0, d.x0), std::max(alan.y0, d.y0), std::min(alan.x1, d.x1), std::min(alan.y1, d.y1)};
    if (sinif == "Canvas") {
      // Kaydırılan tuvalin içi görünen alanla değil kendi çerçevesiyle sınanır: kaydırınca görünür.
      // Tuvalden uzun içerik için kaydırma çubuğu görünmeli.
      for (const auto& ic_cerceve : y.cagir({"winfo", "children", c}).metinler()) {
        const Dikdortgen icd = dikdortgen(y, ic_cerceve);
        if (icd.y1 - icd.y0 > d.y1 - d.y0) {
          bool cubuk = false;
          for (const auto& k : y.cagir({"winfo", "children", y.cagir({"winfo", "parent", c}).metin()}).metinler())
            cubuk = cubuk || (y.cagir({"winfo", "class", k}).metin() == "TScrollbar" &&
                              y.cagir({"winfo", "ismapped", k}).mantiksal());
          if (!cubuk) sorunlar.push_back(c + ": içerik tuvalden uzun ama kaydırma çubuğu yok");
        }
        ic = {std::max(alan.x0, icd.x0), icd.y0, std::min(alan.x1, icd.x1), icd.y1};
      }
    }
    yuru(y, c, ic, sorunlar);
  }
}

}  // namespace yerlesim_ayrinti

// kok'un altındaki, yerleştirilmiş her yazılı öğe (etiket, düğme, giriş, işaret ve seçim kutusu):
// eşlenmiş mi, istediği boyda ve genişlikte mi, kökün ve üstlerinin görünen alanının içinde mi.
// Sorunlular "yol (metin): neden" satırları; her şey yerindeyse boş.
inline std::vector<std::string> kesilen_ogeler(tk::Yorumlayici& y, const std::string& kok) {
  y.guncelle();
  std::vector<std::string> sorunlar;
  yerlesim_ayrinti::yuru(y, kok, yerlesim_ayrinti::dikdortgen(y, kok), sorunlar);
  return sorunlar;
}

}  // namespace morvadelin::test
