#pragma once
// İki bölmeli etiket yöneticisi: solda etiketler (yeni, sil), sağda seçilen etiketin hastaları, arama
// kutusu ve öteki hastalar; seçilenler tek tıkla etikete alınır ya da çıkarılır. Transfer yolu
// yöneticisinde bir cari grubun bütün hastalarını yola koyan seçici de vardır. Her adım kendi
// bağlantısını açar, hemen yazar, bir kez commit eder.
#include <functional>

#include "directory/rehber.h"
#include "ui/hizmetler.h"

namespace morvadelin::directory {

// Pencereyi kurar ve hemen döner; hastaların etiketi değişince yenile_fn (boş olabilir) çağrılır.
void transfer_yolu_ac(const ui::Hizmetler& h, const Baglayici& baglan, std::function<void()> yenile_fn);
void cari_grup_ac(const ui::Hizmetler& h, const Baglayici& baglan, std::function<void()> yenile_fn);

}  // namespace morvadelin::directory
