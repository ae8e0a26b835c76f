#pragma once
// Veritabanının kendi şema geçmişi (sema_gunlugu): uygulanan ya da başarısız olan her göç için bir
// satır. Sürüm zincirinin dışındadır, user_version'ı hiç değiştirmez.
#include <string>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

// Göç satırlarına ve destek dosyasına yazılan program sürümü. Uygulama açılışta bir kez bildirir
// (sürüm uygulama katmanındadır; veri katmanı onu göremez). Bildirilmemişse boş.
void program_surumu_kur(std::string surum);
std::string program_surumu();

// Tablo yoksa kurar. Commit etmez; hatalar çağırana.
void sema_gunlugu_hazirla(Baglanti& con);

// Bir satır ekler ve bağlantıyı commit eder (bağlantıda bekleyen her şeyle birlikte).
void sema_gunluk_yaz(Baglanti& con, int surum, const std::string& aciklama, const std::string& sonuc,
                     const std::string& ayrinti = "");

// Okunan satır: surum, aciklama, sonuc, ayrinti, program, zaman.
struct SemaGunlukSatiri {
  Deger surum, aciklama, sonuc, ayrinti, program, zaman;
};

// En yeni `sinir` satır, en yeni önce; herhangi bir hatada boş liste. Kendi bağlantısını açar.
std::vector<SemaGunlukSatiri> sema_gunlugu_oku(int sinir = 50);

}  // namespace morvadelin::data
