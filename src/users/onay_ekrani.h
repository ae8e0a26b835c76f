#pragma once
// Yasal onay ekranı: üç belge okunup kutucukları kişinin kendisi işaretlemeden program ilerlemez.
#include <functional>
#include <string>
#include <vector>

#include "core/yollar.h"
#include "ui/acilis_ortami.h"
#include "users/yasal.h"

namespace morvadelin::users {

// İşaretlenmemiş belgelerin başlıklarıyla uyarı; hepsi işaretliyse boş. isaretli tablo sırasıyla.
std::string onay_eksik_uyarisi(const std::vector<bool>& isaretli);

// Ekranın yazdığı ve iletisinde adını verdiği yer; boş bırakılanın yerine gerçeği.
struct OnayHizmetleri {
  std::function<bool()> yasal_onay_kaydet = [] { return users::yasal_onay_kaydet(); };
  std::function<std::string()> ortak_klasor = [] { return core::ortak_klasor().string(); };  // kaydedilemezse
};

// Kartı kurup hemen döner; onay kaydedilip kart kapanınca sonra() bir kez çağrılır.
void yasal_onay_ekrani(const ui::AcilisOrtami& o, const OnayHizmetleri& h, std::function<void()> sonra);

}  // namespace morvadelin::users
