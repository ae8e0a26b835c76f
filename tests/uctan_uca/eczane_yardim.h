#pragma once
// Uçtan uca testlerin hazır eczanesi ve girişi: kurulumu ve yasal onayı yapılmış, tek yöneticili
// ("ayse", şifre "gizli1") bir program klasörü; giriş kartına şifre yazıp ana pencereyi bekleyen adım.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "destek/uctan_uca.h"

namespace morvadelin::test {

// Program klasörü verinin de yeridir (veri verilmezse). yerel_ek bu bilgisayarın ayar dosyasına
// ayrıca yazılır.
void hazir_eczane(const std::filesystem::path& program, const core::Sozluk& yerel_ek = core::Sozluk::object(),
                  const std::filesystem::path& veri = {});
// Giriş kartında şifre alanı odaktadır: şifre yazılır, ana pencere başlığı "Morvadelin" olana dek
// (giriş tamamlandı) yinelenir. veri: programın veri klasörü (verilmezse program klasörü).
bool giris_yap(CalisanProgram& p, const std::filesystem::path& veri = {});

}  // namespace morvadelin::test
