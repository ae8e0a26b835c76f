#pragma once
// Eylem kartı: solda isteğe bağlı ikon, kalın başlık ve altında isteğe bağlı açıklama, sağda "›";
// köşeleri yuvarlak düz (kenarlı) ya da degrade bir panelde. Bir sıradaki kartlar ortak genişlikte
// çizilebilsin diye genişlik isteği ayrıdır (en kısa metinli kart en dar kalmasın).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "tk/widget.h"
#include "ui/ikon.h"

namespace morvadelin::ui {

struct EylemKartSecenek {
  std::string renk{};                                         // ikonsuz düz kartın sol çubuğu
  std::optional<std::pair<std::string, std::string>> gradyan{};  // (üst, alt): degrade kart
  std::optional<int> genislik{};                              // yoksa genişlik isteği
  std::optional<int> yukseklik{};                              // yok ya da 0: açıklamayla 46, yoksa 36
  int yaricap = 11;
};

// 12 + (ikon genişliği + 9, ikon varsa) + en geniş metin + 22.
int eylem_kart_gen(IkonOnbellegi& ikonlar, const std::string& baslik, const std::string& altyazi,
                   const std::string& ikon_ad);

tk::Widget eylem_kart(IkonOnbellegi& ikonlar, const tk::Widget& parent, const std::string& baslik,
                      const std::string& altyazi, const std::string& ikon_ad, std::function<void()> komut,
                      const EylemKartSecenek& secenek);

}  // namespace morvadelin::ui
