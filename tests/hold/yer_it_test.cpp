// Dört terminal aynı anda poşet asar: dört süreç, her biri 25 poşeti aynı dişle ("1") kaydeder.
// Kayıt, diş seçimi ve yazımı tek BEGIN IMMEDIATE işleminde olduğundan hiçbir diş iki askıdaki
// poşette kalmaz; dolu dişten düşüş aynı işlemin içinde boş dişi bulur.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "destek/surecler.h"
#include "hold/hold_yardim.h"
#include "hold/kaydetme.h"

namespace morvadelin::hold::test {
namespace {

namespace fs = std::filesystem;

class YerItTest : public HoldTest {};

TEST_F(YerItTest, DortSurecAyniDisiIsterIkiPosetBirDisteKalmaz) {
  constexpr int SUREC = 4, POSET = 25;

  morvadelin::test::birlikte_calistir(SUREC, [&](int s) {
    std::ofstream f(klasor->yol() / ("sonuc_" + std::to_string(s)));
    for (int i = 0; i < POSET; ++i) {
      FormDegerleri form;
      form.hasta = "Hasta " + std::to_string(s) + "-" + std::to_string(i);
      form.yer = "1";
      const auto bas = std::chrono::steady_clock::now();
      const Yazim y = aski_yaz(form, "Elif", "2026-03-04 11:00");
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
      f << y.aski_id << ' ' << (y.yer.empty() ? "-" : y.yer) << ' ' << ms << '\n';
    }
  });

  std::map<std::int64_t, std::string> sonuc;
  double en_uzun_dusus = 0;
  int bir_alan = 0;
  for (int s = 0; s < SUREC; ++s) {
    std::ifstream f(klasor->yol() / ("sonuc_" + std::to_string(s)));
    std::int64_t id;
    std::string yer;
    double ms;
    while (f >> id >> yer >> ms) {
      sonuc[id] = yer == "-" ? "" : yer;
      if (yer == "1")
        ++bir_alan;
      else
        en_uzun_dusus = std::max(en_uzun_dusus, ms);
    }
  }
  ASSERT_EQ(sonuc.size(), static_cast<std::size_t>(SUREC * POSET));
  RecordProperty("en_uzun_dusus_ms", std::to_string(en_uzun_dusus));
  std::printf("dolu dişten en uzun düşüş: %.1f ms\n", en_uzun_dusus);

  EXPECT_EQ(bir_alan, 1);
  // 40 dişin hepsi verildi, her biri bir kez; kalan 60 poşet boş döndü (boş diş kalmamıştı).
  std::set<std::string> verilen;
  int bos = 0;
  for (const auto& [id, yer] : sonuc) {
    if (yer.empty()) {
      ++bos;
      continue;
    }
    EXPECT_TRUE(verilen.insert(yer).second) << yer << " iki kez verildi";
    EXPECT_EQ(deger("SELECT aski_yeri FROM askiler WHERE id=?", {id}).metin(), yer);
  }
  EXPECT_EQ(verilen.size(), 40u);
  EXPECT_EQ(bos, SUREC * POSET - 40);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM (SELECT aski_yeri FROM askiler WHERE durum='askida' AND aski_yeri IS NOT "
                  "NULL GROUP BY aski_yeri HAVING COUNT(*) > 1)")
                .tam(),
            0);
}

}  // namespace
}  // namespace morvadelin::hold::test
