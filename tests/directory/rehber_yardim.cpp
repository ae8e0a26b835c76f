/*
 * Gives the directory tests a freshly built database, connection factories tied to its path and a
 * polling wait that gives up after about ten seconds.
 */
#include "directory/rehber_yardim.h"

#include <chrono>
#include <thread>

#include "data/baglanti.h"

namespace morvadelin::directory::test {

void RehberTest::SetUp() { sema_kur(db()); }

Baglayici RehberTest::baglan() const {
  // The path is captured by value, so the returned factory can be called after this method has
  // ended.
  return [p = db()] { return data::db_baglan(p); };
}

Baglayici RehberTest::kisa_baglan() const {
  return [p = db()] { return data::Baglanti::ac(p, 50); };
}

bool RehberTest::bekle(const std::function<bool()>& kosul) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!kosul()) {
    if (std::chrono::steady_clock::now() > son) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

data::Baglanti RehberTest::con() const { return data::db_baglan(db()); }

}  // namespace morvadelin::directory::test
