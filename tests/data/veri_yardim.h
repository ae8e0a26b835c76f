#pragma once
// Veri testlerinin ortak fikstürü: her test kendi geçici klasöründe gerçek bir veritabanı dosyasıyla
// çalışır; yollar o klasöre kurulur, sema.sql kaynak ağacından okunur.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/sqlite.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"

namespace morvadelin::data::test {

class VeriTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Yolları yeniden kurar (ör. ayarlar.json'a ortak_klasor yazdıktan sonra).
  void yollari_kur(const std::filesystem::path& program_klasoru);

  std::filesystem::path veri() const { return klasor->yol() / "veri"; }
  std::filesystem::path db() const;
  std::filesystem::path yedek_klasoru() const;
  std::string gunluk() const;
  void yerel_dosya_yaz(const std::string& icerik) const;
  std::string yerel_dosya_oku() const;
  // Tek değerli sorgu, doğrudan ham bağlantıyla (db_baglan'dan bağımsız).
  Deger deger(Sql sql, const std::filesystem::path& dosya = {});
  // Yedek klasöründeki "_goc_oncesi.db" dosyalarının sayısı.
  int goc_oncesi_sayisi() const;

  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
  morvadelin::test::Ortam ortam;
};

// Göç 1'den önceki bir programın bıraktığı veritabanı: yer tablosu ve aski_yeri yok, tarihler gün önde.
inline constexpr std::string_view ESKI_SEMA = R"(
CREATE TABLE askiler (id INTEGER PRIMARY KEY, recete_no TEXT UNIQUE, tc_tam TEXT, hasta_adi TEXT,
  telefon TEXT, kosan_personel TEXT, koyma_zamani TEXT, not_ TEXT, hasta_payi TEXT, recete_zamani TEXT,
  uzaktan_recete INTEGER, durum TEXT DEFAULT 'askida', teslim_personel TEXT, teslim_zamani TEXT,
  teslim_kime TEXT, teslim_notu TEXT);
CREATE TABLE aski_kalemler (id INTEGER PRIMARY KEY, aski_id INTEGER, ilac_adi TEXT, barkod TEXT,
  miktar INTEGER, recete_miktari INTEGER);
CREATE TABLE hastalar (id INTEGER PRIMARY KEY, ad_soyad TEXT, tc_tam TEXT, telefon1 TEXT, telefon2 TEXT,
  cari_grup_adi TEXT, adres TEXT, diger2 TEXT);
CREATE TABLE urun_katalogu (barkod TEXT PRIMARY KEY, urun_adi TEXT);
CREATE TABLE siparisler (id INTEGER PRIMARY KEY, hasta_id INTEGER, hasta_adi TEXT, telefon TEXT, depo TEXT,
  odeme_durumu TEXT, cikis_durumu TEXT, durum TEXT, ekleyen TEXT, tarih TEXT, notlar TEXT);
CREATE TABLE siparis_kalemleri (id INTEGER PRIMARY KEY, siparis_id INTEGER, barkod TEXT, urun_adi TEXT,
  miktar INTEGER);
CREATE TABLE gorevler (id INTEGER PRIMARY KEY, baslik TEXT, aciklama TEXT, personel TEXT, tekrar TEXT,
  gunler TEXT, ay_gunu INTEGER, ay INTEGER, yil_gun INTEGER, tarih TEXT, saat TEXT, aktif INTEGER,
  olusturan TEXT, olusturma_tarihi TEXT);
INSERT INTO askiler(recete_no, hasta_adi, koyma_zamani, teslim_zamani) VALUES
  ('2A7KX91', 'Ayşe Yılmaz', '13/05/2026 14:30', NULL),
  ('3B8LY02', 'Mehmet Kaya', '2026-05-14 09:00', '15/05/2026 10:05');
INSERT INTO gorevler(baslik, tarih, olusturma_tarihi) VALUES ('Raf kontrolü', '13/05/2026', '01/02/2026 08:00');
)";

// Bir SQL betiğini verilen dosyada çalıştırır (eski sürümlerin bıraktığı veritabanlarını kurmak için).
void betik_uygula(const std::filesystem::path& dosya, std::string_view betik);

}  // namespace morvadelin::data::test
