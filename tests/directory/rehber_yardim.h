#pragma once
// Rehber testlerinin ortak fikstürü: geçici klasörde sema.sql ile kurulmuş gerçek bir veritabanı.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/sqlite.h"
#include "destek/gecici.h"
#include "destek/veri.h"
#include "directory/rehber.h"

namespace morvadelin::directory::test {

using morvadelin::test::sema_kur;

class RehberTest : public ::testing::Test {
 protected:
  void SetUp() override;
  Baglayici baglan() const;
  // Kilit beklemesi kısa bağlantı: kilitli veritabanı testleri uzun sürmesin.
  Baglayici kisa_baglan() const;
  data::Baglanti con() const;
  // Arka plan işinin sonucunu bekler (süre yalnızca takılmaya karşı bir sınır).
  static bool bekle(const std::function<bool()>& kosul);
  std::filesystem::path db() const { return klasor.yol() / "morvadelin.db"; }

  morvadelin::test::GeciciKlasor klasor;
};

}  // namespace morvadelin::directory::test
