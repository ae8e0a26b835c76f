// İki terminal aynı anda iki poşeti aynı boş dişe taşır: iki süreç, düzenleme yazımları hazır,
// birlikte başlar. Diş denetimi yazımla aynı BEGIN IMMEDIATE işleminde olduğundan biri kaydeder,
// öteki "Diş Dolu" alır; dişte tek poşet kalır.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "hold/duzenleme.h"
#include "hold/hold_yardim.h"

namespace morvadelin::hold::test {
namespace {

class DuzenlemeItTest : public HoldTest {};

TEST_F(DuzenlemeItTest, IkiSurecAyniBosDiseTasirBiriDisDoluAlir) {
  const std::int64_t idler[2] = {poset({.recete_no = "A", .yer = "1"}), poset({.recete_no = "B", .yer = "2"})};
  DuzenlemeYazimi yazimlar[2];
  for (int i = 0; i < 2; ++i) {
    auto d = duzenleme_oku(idler[i]);
    ASSERT_TRUE(d);
    d->yer = "10";
    yazimlar[i] = duzenleme_hazirla(*d, "", "", "", [] { return std::string(); });
  }
  int boru[2];
  ASSERT_EQ(::pipe(boru), 0);
  pid_t cocuklar[2];
  for (int i = 0; i < 2; ++i) {
    cocuklar[i] = ::fork();
    ASSERT_GE(cocuklar[i], 0);
    if (cocuklar[i] == 0) {
      ::close(boru[1]);
      char c;
      (void)::read(boru[0], &c, 1);  // engel: ikisi birlikte başlasın
      int kod = 0;
      try {
        const auto r = duzenleme_yaz(yazimlar[i]);
        std::ofstream(klasor->yol() / ("sonuc_" + std::to_string(i))) << (r.yazildi ? "yazildi" : "dolu:" + r.dolu_dis);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "taşıyan süreç: %s\n", e.what());
        kod = 1;
      }
      ::_exit(kod);
    }
  }
  ::close(boru[0]);
  ::close(boru[1]);
  for (pid_t p : cocuklar) {
    int durum = 0;
    ASSERT_EQ(::waitpid(p, &durum, 0), p);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
  }
  std::multiset<std::string> sonuclar;
  for (int i = 0; i < 2; ++i) {
    std::ifstream f(klasor->yol() / ("sonuc_" + std::to_string(i)));
    std::string s;
    f >> s;
    sonuclar.insert(s);
  }
  EXPECT_EQ(sonuclar, (std::multiset<std::string>{"dolu:10", "yazildi"}));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE aski_yeri='10'").tam(), 1);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE aski_yeri IN ('1','2')").tam(), 1);
}

}  // namespace
}  // namespace morvadelin::hold::test
