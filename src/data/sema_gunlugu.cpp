/*
 * Keeps the process-wide program version and the sema_gunlugu table that records schema
 * migrations. The version is set through program_surumu_kur and stamped on each row by
 * sema_gunluk_yaz. The table must exist first, so sema_gunlugu_hazirla comes before any write;
 * reading opens a connection of its own and needs no setup.
 */
#include "data/sema_gunlugu.h"

#include <mutex>

#include "core/yollar.h"
#include "data/baglanti.h"
#include "core/zaman.h"

namespace morvadelin::data {

namespace {
std::mutex surum_kilidi;
// Built on first use, so it exists whenever it is asked for; read or change it only while holding
// surum_kilidi.
std::string& surum_degeri() {
  static std::string s;
  return s;
}
}  // namespace

void program_surumu_kur(std::string surum) {
  std::lock_guard k(surum_kilidi);
  surum_degeri() = std::move(surum);
}

std::string program_surumu() {
  std::lock_guard k(surum_kilidi);
  return surum_degeri();
}

void sema_gunlugu_hazirla(Baglanti& con) {
  con.calistir(
      "CREATE TABLE IF NOT EXISTS sema_gunlugu ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " surum INTEGER NOT NULL,"
      " aciklama TEXT,"
      " sonuc TEXT NOT NULL,"
      " ayrinti TEXT,"
      " program TEXT,"
      " zaman TEXT)");
}

void sema_gunluk_yaz(Baglanti& con, int surum, const std::string& aciklama, const std::string& sonuc,
                     const std::string& ayrinti) {
  con.calistir(
      "INSERT INTO sema_gunlugu(surum, aciklama, sonuc, ayrinti, program, zaman) VALUES (?,?,?,?,?,?)",
      {surum, aciklama, sonuc, ayrinti, program_surumu(), core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M:%S")});
  // The INSERT above may have opened a transaction by itself; without this commit the row would be
  // rolled back on close.
  con.commit();
}

std::vector<SemaGunlukSatiri> sema_gunlugu_oku(int sinir) {
  try {
    // Dosya yoksa bağlanmak boş bir veritabanı yaratırdı (bağlanmamış paylaşım noktasında bile).
    if (!std::filesystem::exists(core::yollar().DB_YOLU)) return {};
    Baglanti con = db_baglan();
    std::vector<SemaGunlukSatiri> r;
    // The column order must match the fields of SemaGunlukSatiri, which are filled by position.
    for (const auto& s : con.calistir(
             "SELECT surum, aciklama, sonuc, ayrinti, program, zaman FROM sema_gunlugu ORDER BY id DESC LIMIT ?",
             {sinir})) {
      r.push_back({s[0], s[1], s[2], s[3], s[4], s[5]});
    }
    return r;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace morvadelin::data
