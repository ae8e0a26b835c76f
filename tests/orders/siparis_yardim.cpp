#include "orders/siparis_yardim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/baglanti.h"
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

}  // namespace morvadelin::orders::test
