#pragma once
// Programın kendi pencereleri: bir ekran noktası ana pencerenin ya da açık bir bildirim balonunun
// üstünde mi; ve panel durumu isteği ("kapali" dışında her durum ana pencereyi ana sayfasında açar).
#include <functional>
#include <string>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::ui {

// adaylar: önce ana pencere, sonra balonların pencereleri (geçersiz tutucu atlanır). Sol ve üst
// kenar içeride, sağ ve alt kenar dışarıda; görünmeyen (geri çekilmiş, simge durumunda, yok
// olmuş) pencere hiç tutmaz. Bir pencerenin okunamaması yalnız onu atlatır.
bool nokta_icimizde(const std::vector<tk::Widget>& adaylar, int x, int y);

// "kapali" (harf büyüklüğü dahil tam eşitlik) hiçbir şey istemez; başka her metin ana_ekran_ac'ı çağırır.
void durum_ver(const std::string& yeni, const std::function<void()>& ana_ekran_ac);

}  // namespace morvadelin::ui
