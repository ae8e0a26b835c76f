#include "orders/siparis_yardim.h"

#include <gtest/gtest.h>

#include <fstream>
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

namespace morvadelin::orders::test {

void sema_kur(const std::filesystem::path& db) {
  std::ifstream f(std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "resources" / "sema.sql");
  std::stringstream ss;
  ss << f.rdbuf();
  ASSERT_FALSE(ss.str().empty());
  data::Baglanti c = data::db_baglan(db);
  c.betik_calistir(ss.str());
  data::dizinleri_kur(c);
  c.commit();
}

std::int64_t hasta_ekle(data::Baglanti& con, const std::optional<std::string>& ad,
                        const std::optional<std::string>& tel) {
  con.calistir("INSERT INTO hastalar(ad_soyad, telefon1) VALUES (?, ?)", {ad, tel});
  return con.son_satir_no();
}

void veri_kur(const std::filesystem::path& klasor) {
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

void veri_sok() {
  core::ortak_ayar_deposu_kur(nullptr);
  core::ayar_onbellek_bosalt();
  core::eczane_adi_onbellek_bosalt();
}

std::filesystem::path db_yolu() { return core::yollar().DB_YOLU; }

std::int64_t siparis_ekle(const std::string& hasta, const std::optional<std::string>& tel,
                          const std::vector<TestKalemi>& kalemler, const std::string& odeme) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  con.calistir(
      "INSERT INTO siparisler(hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih) "
      "VALUES (?, ?, 'Selçuk', ?, 'Çıkış Yapılmadı', 'Hazırlanıyor', 'Eda', '2026-12-01 10:00:00')",
      {hasta, tel, odeme});
  const auto id = con.son_satir_no();
  for (const auto& k : kalemler)
    con.calistir("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, ?, ?, ?)",
                 {id, k.barkod, k.ad, k.adet});
  con.commit();
  return id;
}

}  // namespace morvadelin::orders::test
