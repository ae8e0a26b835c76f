#pragma once
// Kartı pencereler yerine tek tuvalde çizmek için yazı ve kutu öğeleri. Kartlar eskiden çerçeve ve
// etiketlerdi (kart başına on beş pencereye dek); öğeler etiketlerin duracağı yerlere konur: etiketin
// kenarı ve iç boşluğu (1 + 1 piksel) yazının her yanında korunur. Yazı tiplerinin satır boyu bir kez
// sorulur.
#include <map>
#include <string>
#include <utility>

#include "tk/widget.h"
#include "ui/tema.h"

namespace morvadelin::ui {

// Etiketin yazıya eklediği pay, her yanda (kenar 1, iç boşluk 1).
inline constexpr int ETIKET_PAYI = 2;

class TuvalYazisi {
 public:
  explicit TuvalYazisi(tk::Yorumlayici& y) : y_(&y) {}

  const tk::Obj& font(const YaziTanimi& yz) { return bilgi(yz).first; }
  // -linespace; ölçülemezse 15.
  int satir(const YaziTanimi& yz) { return bilgi(yz).second; }
  // Piksel genişlik; ölçülemezse karakter başına 7 piksel.
  int olc(const YaziTanimi& yz, const std::string& metin);
  // Etiketin sol üst köşesi (x, y) verilir; yazı payın içine konur. sar > 0 ise yazı o genişlikte
  // satırlara bölünür (etiketin -wraplength'i gibi). Etiketin yüksekliği döner (satırlar + 2 pay).
  int yaz(const tk::Widget& cv, int x, int y, const std::string& metin, const YaziTanimi& yz, const std::string& renk,
          int sar = 0, const tk::Obj& etiketler = tk::Obj(""));
  // Dolu kutu, son piksel dahil [x0, x1] × [y0, y1]; kenar verilirse bir piksellik çizgi.
  void kutu(const tk::Widget& cv, int x0, int y0, int x1, int y1, const std::string& zemin,
            const std::string& kenar = {}, const tk::Obj& etiketler = tk::Obj(""));

 private:
  const std::pair<tk::Obj, int>& bilgi(const YaziTanimi& yz);
  tk::Yorumlayici* y_;
  std::map<YaziTanimi, std::pair<tk::Obj, int>> yazilar_;
};

}  // namespace morvadelin::ui
