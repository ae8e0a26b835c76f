#pragma once
// Ana bilgisayara ulaşılamıyor ekranı: kayıtların durduğu klasöre ulaşılamadığını söyler, tekrar
// denemeyi ya da programı kapatmayı sunar; kurulum sihirbazını kendiliğinden hiç açmaz.
#include <filesystem>
#include <string>

#include "ui/acilis_ortami.h"
#include "app/baslangic.h"

namespace morvadelin::app {

// "Hâlâ ulaşılamıyor (SS:DD:ss)." şimdiki yerel saatle.
std::string hala_ulasilamiyor_metni();

// Açılış kullanımı: kart kapanana dek bekler; "Tekrar Dene" true, kapatma false. neden doluysa
// olağan öğüdün ("Ana bilgisayarın açık olduğundan...") yerinde o durur.
bool ulasilamiyor_ekrani_bekle(const ui::AcilisOrtami& o, const std::filesystem::path& ortak, bool tekrar,
                               const std::string& neden = {});

// İlk ekran kullanımı: kartı kurup döner; düğmeler denetleyicinin işlemlerini çağırır.
void ulasilamiyor_ekrani(const ui::AcilisOrtami& o, const std::filesystem::path& ortak, UlasilamadiIslemleri islemler);

}  // namespace morvadelin::app
