#pragma once
// Kurulum sihirbazının kartı: kaydırılabilir form, rakam alanları, "Kurulumu Tamamla" ve Enter.
#include <functional>
#include <string>

#include "ui/acilis_ortami.h"

namespace morvadelin::app {

struct KurulumGecisleri {
  std::function<void(const std::string& kullanici)> hos_geldin;  // kayıttan sonra
  std::function<void()> giris;                                   // başka terminal kurmuşsa
  std::function<int()> alan_yuksekligi;                          // çalışma alanı; yoksa ekran
};

void kurulum_sihirbazi(const ui::AcilisOrtami& o, KurulumGecisleri gecis);

}  // namespace morvadelin::app
