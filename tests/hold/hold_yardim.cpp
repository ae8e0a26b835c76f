/*
 * Database helpers behind the HoldTaban fixture. Each opens its own connection to the current
 * DB_YOLU, so the temporary database must be set up first. The insert and update helpers commit
 * before returning, which makes their rows visible to the code under test and to other processes.
 */
#include "hold/hold_yardim.h"

#include "core/yollar.h"
#include "data/baglanti.h"

namespace morvadelin::hold::test {

namespace fs = std::filesystem;

fs::path db_yolu() { return core::yollar().DB_YOLU; }

std::int64_t poset_ekle(const PosetTanimi& p) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  con.calistir(
      "INSERT INTO askiler(recete_no, hasta_adi, tc_tam, telefon, durum, aski_yeri, aski_yeri_soguk, ucret_alindi, "
      "hasta_payi) VALUES (?,?,?,?,?,?,?,?,?)",
      {p.recete_no, p.hasta, p.tc, p.telefon, p.durum, p.yer, p.soguk, p.ucret_alindi, p.hasta_payi});
  const auto id = con.son_satir_no();
  con.commit();
  return id;
}

// A missing row and a stored NULL both come back as an empty Deger, so use COUNT(*) to tell them
// apart.
data::Deger tek_deger(data::Sql sql, const data::Degerler& p) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  auto r = con.tek(sql, p);
  return r ? (*r)[0] : data::Deger();
}

void sql_calistir(data::Sql sql, const data::Degerler& p) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  con.calistir(sql, p);
  con.commit();
}

void yerleri_yeniden_kur(int dis, std::initializer_list<const char*> ozel) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  con.calistir("DELETE FROM aski_yerleri");
  for (int i = 1; i <= dis; ++i)
    con.calistir("INSERT INTO aski_yerleri(etiket, tur, sira) VALUES (?,'dis',?)", {std::to_string(i), i});
  // Order 1000 puts special places after the teeth, which are numbered from 1.
  for (const char* o : ozel) con.calistir("INSERT INTO aski_yerleri(etiket, tur, sira) VALUES (?,'ozel',1000)", {o});
  con.commit();
}

void betik(data::Sql sql) {
  data::Baglanti con = data::Baglanti::ac(db_yolu());
  con.betik_calistir(sql.metin());
}

}  // namespace morvadelin::hold::test
