#include "directory/rehber_yardim.h"

#include <fstream>
#include <sstream>

#include "data/baglanti.h"

namespace morvadelin::directory::test {

void RehberTest::SetUp() {
  std::ifstream f(std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "resources" / "sema.sql");
  std::stringstream ss;
  ss << f.rdbuf();
  ASSERT_FALSE(ss.str().empty());
  data::Baglanti c = con();
  c.betik_calistir(ss.str());
}

Baglayici RehberTest::baglan() const {
  return [p = db()] { return data::db_baglan(p); };
}

Baglayici RehberTest::kisa_baglan() const {
  return [p = db()] { return data::Baglanti::ac(p, 50); };
}

data::Baglanti RehberTest::con() const { return data::db_baglan(db()); }

}  // namespace morvadelin::directory::test
