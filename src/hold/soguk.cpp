/*
 * Reads and writes the cold chain flag on catalogue rows, and picks the place where the cold part
 * of a bag hangs. Reading goes to the database on each call, while writing goes to the database
 * first and then to the cache passed in by the caller. Each function opens its own connection.
 */
#include "hold/soguk.h"

#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "data/yerler.h"
#include "hold/yer.h"

namespace morvadelin::hold {

std::set<std::string> soguk_barkodlar() {
  data::Baglanti con = data::db_baglan();
  try {
    std::set<std::string> r;
    for (const auto& s : con.calistir("SELECT barkod FROM urun_katalogu WHERE soguk_zincir=1")) r.insert(s[0].metin());
    return r;
  } catch (const std::exception&) {
    return {};
  }
}

bool soguk_isaretle(data::KatalogOnbellek& onbellek, std::string_view barkod, bool deger, std::string_view urun_adi) {
  if (barkod.empty()) return false;
  const std::string b(barkod);
  const std::string ad = urun_adi.empty() ? b : std::string(urun_adi);
  data::Baglanti con = data::db_baglan();
  try {
    // Makes sure the update below has a row to hit; OR IGNORE leaves the name of an existing row
    // as it is.
    con.calistir("INSERT OR IGNORE INTO urun_katalogu(barkod, urun_adi) VALUES (?,?)", {b, ad});
    con.calistir("UPDATE urun_katalogu SET soguk_zincir=? WHERE barkod=?", {deger ? 1 : 0, b});
    con.commit();
  } catch (const std::exception& e) {
    core::hata_yaz("katalog", "Soğuk zincir işareti yazılamadı: " + b, e);
    return false;
  }
  // Reached only after the commit, so a failed write leaves the cache unchanged.
  onbellek.soguk_ayarla(b, deger);
  // Var olan ad değişmez: kullanıcı elle düzeltmiş olabilir.
  if (!onbellek.katalog()->count(b)) onbellek.ekle(b, ad);
  return true;
}

std::string buzdolabi_yeri() {
  for (const auto& y : yerler("ozel"))
    if (data::korumali_yer_mi(y.etiket)) return y.etiket;
  data::Baglanti con = data::db_baglan();
  try {
    con.calistir("INSERT OR IGNORE INTO aski_yerleri(etiket, tur, sira) VALUES (?,'ozel',1000)", {BUZDOLABI});
    con.commit();
  } catch (const std::exception& e) {
    // Yer eklenemese de buzdolabı adı döner: poşet yine "Buzdolabı"na yazılır, ekleme sonra denenir.
    core::hata_yaz("yer", "Buzdolabi yeri eklenemedi", e);
  }
  return std::string(BUZDOLABI);
}

}  // namespace morvadelin::hold
