#pragma once
// Kurulum sihirbazının kartı: kaydırılabilir form, rakam alanları, "Kurulumu Tamamla" ve Enter.
#include <functional>
#include <string>

#include "ui/acilis_ortami.h"

namespace morvadelin::app {

// Kartı kurup hemen döner. Kapanınca iki yoldan biri bir kez: kayıttan sonra hos_geldin (kaydedilen
// kullanıcıyla), başka terminal kurmuşsa bilgi kutusundan sonra giris. Boy çalışma alanından, yoksa
// ekrandan.
void kurulum_sihirbazi(const ui::AcilisOrtami& o, std::function<void(const std::string& kullanici)> hos_geldin,
                       std::function<void()> giris);

}  // namespace morvadelin::app
