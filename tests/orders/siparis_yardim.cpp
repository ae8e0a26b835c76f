/*
 * Inserts patient and order rows for tests through bound parameters and returns their row numbers.
 * hasta_ekle writes on the caller's connection and leaves the commit to the caller, while
 * siparis_ekle opens its own connection to db_yolu() and commits before returning.
 */
#include "orders/siparis_yardim.h"

#include "core/yollar.h"
#include "data/baglanti.h"

namespace morvadelin::orders::test {

std::int64_t hasta_ekle(data::Baglanti& con, const std::optional<std::string>& ad,
                        const std::optional<std::string>& tel) {
  con.calistir("INSERT INTO hastalar(ad_soyad, telefon1) VALUES (?, ?)", {ad, tel});
  return con.son_satir_no();
}

std::filesystem::path db_yolu() { return core::yollar().DB_YOLU; }

std::int64_t siparis_ekle(const std::string& hasta, const std::optional<std::string>& tel,
                          const std::vector<TestKalemi>& kalemler, const std::string& odeme) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  con.calistir(
      "INSERT INTO siparisler(hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih) "
      "VALUES (?, ?, 'Selçuk', ?, 'Çıkış Yapılmadı', 'Hazırlanıyor', 'Eda', '2026-12-01 10:00:00')",
      {hasta, tel, odeme});
  // Read before the item inserts, since each of those would change the last row number; every item
  // needs the order's.
  const auto id = con.son_satir_no();
  for (const auto& k : kalemler)
    con.calistir("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, ?, ?, ?)",
                 {id, k.barkod, k.ad, k.adet});
  // Order and items are committed together, after the loop; an empty kalemler leaves an order
  // without items.
  con.commit();
  return id;
}

}  // namespace morvadelin::orders::test
