/*
 * Reads and changes patient labels in SQL for the label window. A label lives in two places, a
 * definition table and a column on the patient row, and etiket_adlari supplies both names for a
 * kind. The writing functions commit themselves, so a caller's open transaction on the same
 * connection ends with them.
 */
#include "directory/etiketler.h"

#include "core/metin.h"

namespace morvadelin::directory {

namespace {

// Relies on the column order of both queries below: id first, then name.
std::vector<EtiketHastasi> satirlar(const std::vector<data::Satir>& r) {
  std::vector<EtiketHastasi> v;
  v.reserve(r.size());
  for (const auto& s : r) v.push_back({s[0].tam(), s[1].metin()});
  return v;
}

// Called before each change to a definition, so that the insert or delete finds its table in a new
// database too.
void tablo_hazirla(const EtiketAdlari& a, data::Baglanti& con) {
  con.calistir("CREATE TABLE IF NOT EXISTS " + a.tablo +
               data::Sql(" (id INTEGER PRIMARY KEY AUTOINCREMENT, adi TEXT NOT NULL UNIQUE)"));
}

}  // namespace

EtiketHastalari etiket_hastalari(Etiket e, const std::string& etiket, const std::string& ara, data::Baglanti& con) {
  const EtiketAdlari a = etiket_adlari(e);
  EtiketHastalari h;
  h.uyeler = satirlar(con.calistir(data::Sql("SELECT id, ad_soyad FROM hastalar WHERE ") + a.sutun +
                                       data::Sql("=? ORDER BY ad_soyad"),
                                   {etiket}));
  // "ada" becomes "%ada%", a match anywhere in the name. The members query above ignores the
  // search.
  const std::string kalip = ara.empty() ? "%" : "%" + ara + "%";
  // NULL != ? is not true in SQL, so patients without a label would drop out without the IS NULL
  // test.
  h.digerleri = satirlar(con.calistir(data::Sql("SELECT id, ad_soyad FROM hastalar WHERE (") + a.sutun +
                                          data::Sql(" IS NULL OR ") + a.sutun +
                                          data::Sql(" != ?) AND ad_soyad LIKE ? ORDER BY ad_soyad LIMIT ") +
                                          data::SqlMetni::sayi(DIGER_EN_COK),
                                      {etiket, kalip}));
  return h;
}

void etiket_tanimla(Etiket e, const std::string& ad, data::Baglanti& con) {
  const EtiketAdlari a = etiket_adlari(e);
  tablo_hazirla(a, con);
  con.calistir(data::Sql("INSERT OR IGNORE INTO ") + a.tablo + data::Sql(" (adi) VALUES (?)"), {ad});
  con.commit();
}

void etiket_tanimini_sil(Etiket e, const std::string& ad, data::Baglanti& con) {
  const EtiketAdlari a = etiket_adlari(e);
  tablo_hazirla(a, con);
  con.calistir(data::Sql("DELETE FROM ") + a.tablo + data::Sql(" WHERE adi=?"), {ad});
  con.commit();
}

void etiketi_ata(Etiket e, const std::optional<std::string>& etiket, const std::vector<std::int64_t>& idler,
                 data::Baglanti& con) {
  const EtiketAdlari a = etiket_adlari(e);
  // An empty Deger is written as null, which removes the label.
  const data::Deger deger = etiket ? data::Deger(*etiket) : data::Deger();
  for (std::int64_t id : idler)
    con.calistir(data::Sql("UPDATE hastalar SET ") + a.sutun + data::Sql("=? WHERE id=?"), {deger, id});
  con.commit();
}

std::vector<std::string> kullanilan_cari_gruplar(data::Baglanti& con) {
  std::vector<std::string> v;
  for (const auto& s : con.calistir("SELECT DISTINCT cari_grup_adi FROM hastalar WHERE cari_grup_adi IS NOT NULL AND "
                                    "cari_grup_adi != '' ORDER BY cari_grup_adi"))
    v.push_back(s[0].metin());
  return v;
}

std::int64_t grubu_yola_koy(const std::string& grup, const std::string& yol, data::Baglanti& con) {
  con.calistir("UPDATE hastalar SET diger2=? WHERE cari_grup_adi=?", {yol, grup});
  // Counts the group's patients now on the path, including those already there: 12 in the group
  // with 3 on it before gives 12.
  const auto r = con.calistir("SELECT COUNT(*) FROM hastalar WHERE diger2=? AND cari_grup_adi=?", {yol, grup});
  con.commit();
  return r.empty() ? 0 : r.front()[0].tam();
}

// Both sides are upper-cased, so case does not matter. A blank search returns every group in its
// given order.
std::vector<std::string> gruplari_suz(const std::vector<std::string>& gruplar, std::string_view ara) {
  const std::string anahtar = core::buyuk_harf(core::kirp(ara));
  std::vector<std::string> r;
  for (const auto& g : gruplar)
    if (anahtar.empty() || core::buyuk_harf(g).find(anahtar) != std::string::npos) r.push_back(g);
  return r;
}

}  // namespace morvadelin::directory
