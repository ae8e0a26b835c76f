/*
 * Installs a trigger-fed change table in the database and turns its new rows into lists of changed
 * ids for a reader. Installing and reading start from the same check, which compares the trigger
 * text stored in the file with the header's constants. The reader remembers a file name, a row id
 * and that row's random mark; if they no longer match the table it asks for a full rebuild,
 * otherwise it reads the rows after that id and moves forward.
 */
#include "data/degisim_kaydi.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "core/gunluk.h"
#include "data/baglanti.h"

namespace morvadelin::data {

namespace {

// Dosyadaki tetikleyicilerimizden tanımı bu sürümünkiyle aynı olanların sayısı ve kayıt tablosunun varlığı.
std::pair<std::size_t, bool> dosyadakiler(Baglanti& con) {
  std::size_t n = 0;
  bool tablo = false;
  for (const auto& r : con.calistir("SELECT type, name, sql FROM sqlite_master WHERE name LIKE 'degisim%'")) {
    const std::string tur = r[0].metin(), ad = r[1].metin();
    if (tur == "table" && ad == DEGISIM_TABLOSU.metin()) tablo = true;
    if (tur != "trigger") continue;
    for (const auto& t : DEGISIM_TETIKLEYICILERI)
      if (t.ad.metin() == ad && t.tanim.metin() == r[2].metin()) ++n;
  }
  return {n, tablo};
}

}  // namespace

bool degisim_kaydi_tam(Baglanti& con) {
  const auto [n, tablo] = dosyadakiler(con);
  return tablo && n == DEGISIM_TETIKLEYICILERI.size();
}

void degisim_kaydini_kur(Baglanti& con) {
  try {
    if (degisim_kaydi_tam(con)) return;
    for (Ad t : {Ad("askiler"), Ad("aski_kalemler"), Ad("siparisler"), Ad("siparis_kalemleri")}) {
      const auto k = kolonlar(con, t);
      if (k.empty()) return;
    }
    kayit_noktasinda(con, Ad("degisim_kur"), [&] {
      con.calistir(
          "CREATE TABLE IF NOT EXISTS degisim_kaydi (id INTEGER PRIMARY KEY, tablo INTEGER NOT NULL, kayit INTEGER, "
          "isaret INTEGER NOT NULL DEFAULT (random()))");
      for (const auto& t : DEGISIM_TETIKLEYICILERI) con.calistir("DROP TRIGGER IF EXISTS " + t.ad);
      // The emptied table numbers its rows from 1 again, so old ids return and only the random
      // mark tells the new row 1 from the earlier one.
      con.calistir("DELETE FROM degisim_kaydi");
      for (const auto& t : DEGISIM_TETIKLEYICILERI) con.calistir(t.tanim);
      // Yeni kaydın ilk satırı: eski kayda göre eşitlenmiş okuyucu onun işaretini bulamaz.
      con.calistir("INSERT INTO degisim_kaydi(tablo, kayit) VALUES (0, NULL)");
    });
  } catch (const std::exception& e) {
    core::gunluk_yaz("sema", "Degisim kaydi kurulamadi", e);
  }
}

std::optional<Degisimler> DegisimIzleyici::esitle(Baglanti& con) {
  if (!degisim_kaydi_tam(con)) {
    // Forgetting the position makes the first call after the triggers return ask for a rebuild,
    // since writes made meanwhile may have left no rows.
    son_ = -1;
    return std::nullopt;
  }
  const char* ad = sqlite3_db_filename(con.ham(), "main");
  const std::string dosya = ad ? ad : "";
  Degisimler d;
  if (dosya != dosya_ || son_ < 0) {
    d.bastan = true;
  } else {
    const auto r = con.tek("SELECT isaret FROM degisim_kaydi WHERE id = ?", {son_});
    // Satır yok ya da işareti başka: geri yüklenmiş eski dosya, yeniden kurulmuş ya da kırpılmış kayıt.
    if (!r || (*r)[0].tam() != isaret_) d.bastan = true;
  }
  if (d.bastan) {
    dosya_ = dosya;
    const auto son = con.tek("SELECT id, isaret FROM degisim_kaydi ORDER BY id DESC LIMIT 1");
    // An empty table leaves -1, so the next call asks for a rebuild again.
    son_ = son ? (*son)[0].tam() : -1;
    isaret_ = son ? (*son)[1].tam() : 0;
    return d;
  }
  std::size_t n = 0;
  con.her_satir("SELECT id, tablo, kayit, isaret FROM degisim_kaydi WHERE id > ? ORDER BY id", {son_},
                [&](const Baglanti::SatirGorunumu& r) {
                  // Rows arrive in id order, so the position ends at the newest row, even when
                  // that row's kayit is null or the count passes the limit below.
                  son_ = r.tam(0);
                  isaret_ = r.tam(3);
                  ++n;
                  if (r.deger(2).bos()) return;
                  const int tablo = static_cast<int>(r.tam(1));
                  if (tablo == DEGISIM_ASKI) d.askilar.push_back(r.tam(2));
                  if (tablo == DEGISIM_SIPARIS) d.siparisler.push_back(r.tam(2));
                });
  // Toplu bir yazının binlerce kaydını tek tek okumaktansa baştan kurmak ucuzdur.
  if (n > 2000) {
    d = {};
    d.bastan = true;
  }
  for (auto* v : {&d.askilar, &d.siparisler}) {
    // unique drops only neighbouring duplicates, hence the sort first: 7, 3, 7 becomes 3, 7.
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  return d;
}

}  // namespace morvadelin::data
