#pragma once
// Veritabanlı testlerin ortak kurulumu: geçici klasöre süreç çapındaki yollar, günlük ve ayar deposu
// ile hazırlanmış (göçleri uygulanmış) veritabanı; ya da yalnızca sema.sql'den kurulmuş bir dosya.
// Satır içidir: test destek kütüphanesi veri katmanına bağlanmaz, yalnızca bunu içeren testler bağlanır.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ayar.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "data/yerler.h"

namespace morvadelin::test {

// Yolları, günlüğü ve ayar deposunu klasör/veri'ye kurar, veritabanını hazırlar (göçler, 40 diş,
// özel yerler); veri_sok geri alır.
inline void veri_kur(const std::filesystem::path& klasor) {
  const auto veri = klasor / "veri";
  std::filesystem::create_directories(veri);
  core::yollar_kur(std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "resources", veri);
  core::gunluk_yolu_ayarla(veri / "morvadelin.log");
  core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
  data::program_surumu_kur("9.9.9");
  data::db_hazirla();
}

inline void veri_sok() {
  core::ortak_ayar_deposu_kur(nullptr);
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
}

// sema.sql'i ve açılışta kurulan dizinleri verilen dosyada kurar (göç yok).
inline void sema_kur(const std::filesystem::path& db) {
  std::ifstream f(std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "resources" / "sema.sql");
  std::stringstream ss;
  ss << f.rdbuf();
  ASSERT_FALSE(ss.str().empty());
  data::Baglanti c = data::db_baglan(db);
  c.betik_calistir(ss.str());
  data::dizinleri_kur(c);
  c.commit();
}

}  // namespace morvadelin::test
