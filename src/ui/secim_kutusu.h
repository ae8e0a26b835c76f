#pragma once
// Koyu açılır seçim kutusu: Tk'nin seçenek menüsü (tk_optionMenu), temanın renkleriyle. Gösterge
// kapalıdır, başlık değişkenin değeri ve "   ▾" işaretidir; değişkene her yazılışta (menüden ya da
// koddan) başlık yenilenir. Değişkenin izi kutu yok olunca kaldırılır.
#include <string>
#include <string_view>
#include <vector>

#include "tk/degisken.h"
#include "tk/widget.h"

namespace morvadelin::ui {

class Secim {
 public:
  // master içinde kutu; deger menünün ilk, degerler sonraki kalemleri; kw kutunun ek seçenekleri
  // (temanın seçeneklerinden önce uygulanır). Renkler kurulduğu andaki temadan alınır.
  static Secim olustur(const tk::Widget& master, const tk::Degisken& degisken, std::string_view deger,
                       const std::vector<std::string>& degerler = {}, const tk::Secenekler& kw = {});

  tk::Widget widget() const { return w_; }
  tk::Widget menu() const { return menu_; }
  const tk::Degisken& degisken() const { return dv_; }
  // Başlığı değişkenin o anki değerinden yazar; hiç fırlatmaz.
  void yaz() const;

 private:
  tk::Widget w_;
  tk::Widget menu_;
  tk::Degisken dv_;
};

// "%s   ▾" başlığı.
std::string secim_basligi(std::string_view deger);

}  // namespace morvadelin::ui
