#pragma once
// Giriş yapmış kişinin neyi yapabileceği: yönetici mi, bir bölümü açabilir mi, yönetici şifresi
// doğru mu. Ekransız; yönetici izni kartı bunları çağırır.
#include <optional>
#include <string_view>

#include "users/kullanici.h"

namespace morvadelin::users {

// Kimse giriş yapmamışsa hayır. "yonetici" yalnızca JSON true ya da eski verideki 1 ise sayılır.
bool yonetici_mi(const std::optional<Kullanici>& aktif);

// Yönetici her bölümü açar; öteki yalnızca "yetkiler"indeki anahtarları (birebir karşılaştırma).
bool yetki_var(const std::optional<Kullanici>& aktif, std::string_view anahtar);

// Yazılan şifre (kırpılmadan) listedeki herhangi bir yöneticinin şifresi mi. Liste her denemede
// yeniden okunur: başka terminalde eklenen yönetici de geçer. Personel kayıtları denenmez.
bool yonetici_sifresi_dogru(std::string_view sifre);
bool yonetici_sifresi_dogru(const std::vector<Kullanici>& liste, std::string_view sifre);

}  // namespace morvadelin::users
