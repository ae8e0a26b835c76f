#pragma once
// Köşeleri yuvarlatılmış dikdörtgenler: dikey renk geçişli (satır satır çizgiler, köşelere zemin
// renginde yumuşatılmış maskeler) ve düz renkli. Genişlik içeriğe göre değiştiği için hazır görüntü
// değil, sıradan tuval öğeleri çizilir. Öğelere etiket verilmez, kimlikleri döndürülmez.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::ui {

using CizimNoktasi = std::pair<double, double>;

// Geçişin hesabı: çizilecek satırlar ve dört köşe maskesi (sol üst, sağ üst, sağ alt, sol alt).
struct GradyanCizimi {
  struct Satir {
    double y;
    std::string renk;
  };
  std::vector<Satir> satirlar;
  int maske_yaricapi = 0;
  std::array<std::vector<CizimNoktasi>, 4> maskeler;  // her biri 12 nokta
};
GradyanCizimi gradyan_hesapla(double x1, double y1, double x2, double y2, double r, const std::string& ust,
                              const std::string& alt);

// Satır sayısı max(1, int(y2 - y1)); ilk satır ust, son satır alt. Maskeler satırlardan sonra ve
// onların üstünde; renkleri dis, boşsa sayfa zemini (o anki temanın P_NAVY'si). Hata yakalanmaz:
// ust/alt "#RRGGBB" değilse daha hiçbir öğe çizilmeden RenkHatasi atılır.
void yuv_gradyan(const tk::Widget& cv, double x1, double y1, double x2, double y2, double r, const std::string& ust,
                 const std::string& alt, const std::string& dis = {});

}  // namespace morvadelin::ui
