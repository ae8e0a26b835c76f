#pragma once
// Eczanenin yasal metinleri onayladığının kaydı: paylaşılan "yasal_onay" ayarında tek nesne
// {"surum", "tarih", "makine", "belgeler"}. Sözleşmeyi terminal değil eczane kabul eder; bu yüzden
// kayıt yerel listede değil, bütün terminallerin gördüğü tabloda durur.
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/ayar.h"

namespace morvadelin::users {

// Saklı kayıt; yoksa ya da nesne değilse boş sözlük.
core::Sozluk yasal_onay_bilgisi();

// Saklı kaydın "surum"u yürürlükteki metin sürümüyle aynı mı (metin olarak, birebir).
bool yasal_onay_yapildi_mi();

// Şimdiki metinlerin bu bilgisayarda şimdi onaylandığını kaydeder. Başarı, yazmanın hangi yoldan
// gittiğine değil kaydın geri okunabilmesine göre: veritabanı yazılamayınca kayıt yerel dosyada
// kalır ve eczane yine de programa girebilir.
bool yasal_onay_kaydet();

}  // namespace morvadelin::users
