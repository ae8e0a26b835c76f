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

// Diyalog ya da sayfa bir poşeti gösterirken başka bir süreç (terminal) onu teslim eder: "Sil" teslim
// kaydını (kim aldı, ne zaman, kime) poşetle birlikte silmez; başka yerde silinmiş poşette hiçbir şey
// olmaz. Kimse dokunmadıysa poşet kalemleriyle silinir.
TEST_F(DuzenlemeItTest, BaskaSurecTeslimEttiyseSilmeHicbirSeySilmez) {
  const auto aid = poset({.recete_no = "R1", .yer = "5"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'Parol', 2)", {aid});
  const auto gosterilen = duzenleme_oku(aid);
  ASSERT_TRUE(gosterilen);
  const pid_t p = ::fork();
  ASSERT_GE(p, 0);
  if (p == 0) {
    int kod = 0;
    try {
      auto d = duzenleme_oku(aid);
      d->teslim_kime = "Oğlu";
      kod = duzenleme_yaz(duzenleme_hazirla(*d, "teslim", "2026-05-30 11:00", "Tekn. Ali", [] { return std::string(); }))
                    .yazildi
                ? 0
                : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "teslim eden süreç: %s\n", e.what());
      kod = 2;
    }
    ::_exit(kod);
  }
  int durum = 0;
  ASSERT_EQ(::waitpid(p, &durum, 0), p);
  ASSERT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);

  EXPECT_EQ(duzenleme_sil(aid, gosterilen->okunan), SilmeSonucu::Degisti);
  EXPECT_EQ(deger("SELECT durum || '|' || teslim_personel || '|' || teslim_kime FROM askiler WHERE id=?", {aid}).metin(),
            "teslim|Tekn. Ali|Oğlu");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {aid}).tam(), 1);

  const auto simdiki = duzenleme_oku(aid);
  ASSERT_TRUE(simdiki);
  EXPECT_EQ(duzenleme_sil(aid, simdiki->okunan), SilmeSonucu::Silindi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {aid}).tam(), 0);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {aid}).tam(), 0);
  EXPECT_EQ(duzenleme_sil(aid, simdiki->okunan), SilmeSonucu::Silinmis);
}

}  // namespace
}  // namespace morvadelin::hold::test
