/*
 * Prepares the hanger places, indexes and label tables in the database and recognises the
 * protected place by its label. The three setup functions share only the connection they are
 * given. Seeding is all or nothing and passes a failed insert on to the caller, while index and
 * label table creation handle each entry on its own, so one failure is logged and the next still
 * runs.
 */
#include "data/yerler.h"

#include <string>

#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"

namespace morvadelin::data {

bool ilk_aski_yerlerini_kur(Baglanti& con) {
  try {
    // A table that cannot be read counts as "do not seed", the same as one that already has a row.
    if (con.tek("SELECT 1 FROM aski_yerleri LIMIT 1")) return false;
  } catch (const std::exception&) {
    return false;
  }
  // This call stands outside the try above, so an insert error leaves the function instead of
  // turning into false.
  kayit_noktasinda(con, Ad("ilk_yerler"), [&] {
    std::vector<Degerler> disler;
    // Label and order come from the same number: n = 7 gives {"7", 7}. The special places all use
    // 1000 and so sort after 40.
    for (int n = 1; n <= ILK_DIS_SAYISI; ++n) disler.push_back({std::to_string(n), n});
    con.calistir_hepsi("INSERT OR IGNORE INTO aski_yerleri(etiket, tur, sira) VALUES (?,'dis',?)", disler);
    std::vector<Degerler> ozeller;
    for (const auto& [etiket, sira] : ILK_OZEL_YERLER) ozeller.push_back({etiket, sira});
    con.calistir_hepsi("INSERT OR IGNORE INTO aski_yerleri(etiket, tur, sira) VALUES (?,'ozel',?)", ozeller);
  });
  return true;
}

void dizinleri_kur(Baglanti& con) {
  for (const Dizin& d : DIZINLER) {
    try {
      const auto k = kolonlar(con, d.tablo);
      // Columns are checked before any SQL is built, so a table lacking one is skipped without a
      // log entry.
      if (!k.count(std::string(d.kolon.metin()))) continue;
      if (d.ikinci && !k.count(std::string(d.ikinci->metin()))) continue;
      if (d.ucuncu && !k.count(std::string(d.ucuncu->metin()))) continue;
      bool eksik = false;
      for (const auto& s : d.sonrakiler) eksik = eksik || (s && !k.count(std::string(s->metin())));
      if (eksik) continue;
      SqlMetni sql = "CREATE INDEX IF NOT EXISTS " + d.ad + Sql(" ON ") + d.tablo + Sql("(") + d.kolon;
      if (d.ikinci) sql = sql + Sql(", ") + *d.ikinci;
      if (d.ucuncu) sql = sql + Sql(", ") + *d.ucuncu;
      for (const auto& s : d.sonrakiler)
        if (s) sql = sql + Sql(", ") + *s;
      sql = sql + Sql(")");
      if (d.kosul) sql = sql + Sql(" WHERE ") + *d.kosul;
      con.calistir(sql);
    } catch (const std::exception& e) {
      core::gunluk_yaz("sema", "Dizin kurulamadi: " + std::string(d.ad.metin()), e);
    }
  }
}

void etiket_tablolarini_kur(Baglanti& con) {
  for (Ad t : ETIKET_TABLOLARI) {
    try {
      con.calistir("CREATE TABLE IF NOT EXISTS " + t +
                   Sql(" (id INTEGER PRIMARY KEY AUTOINCREMENT, adi TEXT NOT NULL UNIQUE)"));
    } catch (const std::exception& e) {
      core::gunluk_yaz("sema", "Etiket tablosu kurulamadi: " + std::string(t.metin()), e);
    }
  }
}

}  // namespace morvadelin::data

namespace morvadelin::data {

bool korumali_yer_mi(std::string_view etiket) { return core::norm(etiket).find("buzdolab") != std::string::npos; }

}  // namespace morvadelin::data
