// Yerleşim listesi: satırlar, bekleme günleri, ad temizliği, A4 sayfa bölümü ve 80 mm görüntü.
#include "print/yerlesim.h"

#include <gtest/gtest.h>

#include "core/saat.h"
#include "data/baglanti.h"
#include "print/cizim.h"
#include "print/olculer.h"
#include "print/print_yardim.h"

namespace morvadelin::print {
namespace {

using data::Deger;
using test::koyu_kutu;
using test::png_birak;
using test::satir_beyaz;
using test::satir_koyu;

const core::Zaman LISTE{2026, 5, 13, 9, 0, 0};

TEST(Yerlesim, SatirMetniVeAdTemizligi) {
  EXPECT_EQ(aski_satir_metni("2", "102 g", "Ad"), "2 - 102 g - Ad");
  EXPECT_EQ(aski_satir_metni("2", "", ""), "2 -");
  EXPECT_EQ(aski_satir_metni("2", "5 g", ""), "2 - 5 g - ");
  const struct {
    std::optional<std::string_view> ad;
    const char* temiz;
  } adlar[] = {
      {std::nullopt, ""},
      {"Ayşe\nYılmaz", "Ayşe Yılmaz"},
      {"\tAli  Veli  ", "Ali Veli"},
      {"Ali\u00a0Veli\u200bKaya\u00adX\r", "Ali Veli Kaya X"},
      {"\n \t", ""},
  };
  for (const auto& a : adlar) EXPECT_EQ(temiz_ad(a.ad), a.temiz) << (a.ad ? *a.ad : "yok");
}

TEST(Yerlesim, BeklemeGunleri) {
  const struct {
    std::optional<std::string_view> zaman;
    const char* bekleme;
    std::int64_t gun;
  } ornekler[] = {
      {"2026-05-12 09:00", "1 g", 1},   // tam 24 saat
      {"2026-05-12 09:01", "0 g", 0},   // bir dakika eksik
      {"2026-05-12 18:00", "0 g", 0},
      {"2026-01-31 08:00", "102 g", 102},
      {"2026-05-13 09:10", "-1 g", -1},  // başka terminalin saati ileride
      {"2026-05-11", "2 g", 2},          // yalnızca tarih: gece yarısından
      {"11/05/2026 09:00", "2 g", 2},    // eski gün önde biçim
      {std::nullopt, "?", -1},
      {"", "?", -1},
      {"dün", "?", -1},
  };
  for (const auto& o : ornekler) {
    const auto [b, g] = bekleme(o.zaman, LISTE);
    EXPECT_EQ(b, o.bekleme) << (o.zaman ? *o.zaman : "yok");
    EXPECT_EQ(g, o.gun) << (o.zaman ? *o.zaman : "yok");
  }
}

TEST(Yerlesim, SatirlarAskiSirasiVeOzelYerler) {
  const std::vector<std::string> disler = {"1", "2", "3"}, ozeller = {"Buzdolabı", "Raf"};
  const std::vector<YerlesimPoseti> posetler = {
      {"Ayşe", "2026-05-10 09:00", "2", "Buzdolabı"},   // bölünmüş: askıda ve buzdolabında
      {"Ali\nVeli", Deger(), "2", Deger()},             // aynı askıda ikinci poşet
      {"Kaya", "2026-05-13 08:00", "40", Deger()},      // tanımsız askı: listede yok
      {"Yok", "2026-05-13 08:00", Deger(), Deger()},    // yersiz poşet
      {"Eş", "2026-05-01 09:00", "Raf", "Raf"},         // iki etiketi aynı: iki satır
      {Deger(), "2026-05-12 09:00", "3 ", Deger()},     // etiket kırpılmaz: "3" değil
  };
  const auto r = yer_satirlari(disler, ozeller, posetler, LISTE);
  const std::vector<YerlesimSatiri> beklenen = {
      {"1", "", "", -1},          {"2", "3 g", "Ayşe", 3},  {"2", "?", "Ali Veli", -1},
      {"3", "", "", -1},          {"Buzdolabı", "3 g", "Ayşe", 3}, {"Raf", "12 g", "Eş", 12},
      {"Raf", "12 g", "Eş", 12},
  };
  EXPECT_EQ(r, beklenen);
  EXPECT_EQ(dolu_sayisi(r), 5);
  EXPECT_TRUE(yer_satirlari({}, ozeller, posetler, LISTE).size() == 3u);
  EXPECT_TRUE(yer_satirlari({}, {}, posetler, LISTE).empty());
}

class YerlesimDbTest : public test::BaskiTest {};

TEST_F(YerlesimDbTest, VeritabanindanOkunur) {
  auto con = data::db_baglan();
  con.betik_calistir(R"(
    CREATE TABLE aski_yerleri (id INTEGER PRIMARY KEY, etiket TEXT, tur TEXT, sira INTEGER);
    INSERT INTO aski_yerleri(etiket, tur, sira) VALUES ('2', 'dis', 2), ('1', 'dis', 1), ('Buzdolabı', 'ozel', 1000);)");
  // Poşet tablosu yok: okunamayan poşetler yok sayılır, askılar boş listelenir.
  auto r = aski_liste_yer_satirlari();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].yer_etiket, "1");
  EXPECT_EQ(r[1].bekleme, "");
  con.betik_calistir(R"(
    CREATE TABLE askiler (id INTEGER PRIMARY KEY, hasta_adi TEXT, koyma_zamani TEXT, aski_yeri TEXT,
      aski_yeri_soguk TEXT, durum TEXT DEFAULT 'askida');
    INSERT INTO askiler(hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk, durum)
      VALUES ('Ayşe', NULL, '2', 'Buzdolabı', 'askida'), ('Teslim', NULL, '1', NULL, 'teslim');)");
  r = aski_liste_yer_satirlari();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], (YerlesimSatiri{"1", "", "", -1}));
  EXPECT_EQ(r[1], (YerlesimSatiri{"2", "?", "Ayşe", -1}));
  EXPECT_EQ(r[2], (YerlesimSatiri{"Buzdolabı", "?", "Ayşe", -1}));
}

std::vector<YerlesimSatiri> askilar(int n, std::int64_t gun = -1) {
  std::vector<YerlesimSatiri> r;
  for (int i = 0; i < n; ++i) r.push_back({std::to_string(i + 1), gun >= 0 ? std::to_string(gun) + " g" : "", "", gun});
  return r;
}

class SabitSaat {
 public:
  SabitSaat() {
    core::saat_degistir({}, [] { return std::chrono::system_clock::from_time_t(1778659620); });
  }
  ~SabitSaat() { core::saat_degistir({}, {}); }
};

constexpr int A4_SUT_W = (A4_W - 2 * A4_KEN) / 3;  // 748
constexpr int UST_Y = A4_KEN + 116;                // 234

TEST(A4Sayfalari, BosListeTekSayfaBaslikliSatirsiz) {
  SabitSaat s;
  const auto sayfalar = aski_liste_a4_sayfalar({}, "");
  ASSERT_EQ(sayfalar.size(), 1u);
  const GriGorsel& g = sayfalar[0];
  EXPECT_EQ(g.genislik(), 2480);
  EXPECT_EQ(g.yukseklik(), 3507);
  png_birak(g, "a4_bos");
  // Çizgi 220. satırda, 3 piksel; altında hiçbir şey yok.
  EXPECT_TRUE(satir_koyu(g, 219, 118, 2362));
  EXPECT_TRUE(satir_koyu(g, 221, 118, 2362));
  EXPECT_TRUE(satir_beyaz(g, 222, 0, 2479));
  EXPECT_TRUE(koyu_kutu(g, 0, 222, 2480, 3507).bos());
  EXPECT_FALSE(koyu_kutu(g, 0, 118, 2480, 218).bos());
}

TEST(A4Sayfalari, SutunlarVeSayfaBolumu) {
  SabitSaat s;
  // 63 satır ilk sütunu doldurur; 64. ikinci sütunun başında (x 878, y 234).
  auto sayfalar = aski_liste_a4_sayfalar(askilar(64), "");
  ASSERT_EQ(sayfalar.size(), 1u);
  const int sut2 = A4_KEN + A4_SUT_W;
  EXPECT_FALSE(koyu_kutu(sayfalar[0], sut2, UST_Y, sut2 + A4_SUT_W, UST_Y + 50).bos());
  EXPECT_TRUE(koyu_kutu(sayfalar[0], sut2, UST_Y + 50, sut2 + A4_SUT_W, 3507).bos());
  EXPECT_FALSE(koyu_kutu(sayfalar[0], A4_KEN, UST_Y + 62 * 50, sut2, UST_Y + 63 * 50).bos());
  EXPECT_GE(koyu_kutu(sayfalar[0], sut2, UST_Y, sut2 + A4_SUT_W, UST_Y + 50).x0, sut2 + 12);

  EXPECT_EQ(aski_liste_a4_sayfalar(askilar(189), "").size(), 1u);
  sayfalar = aski_liste_a4_sayfalar(askilar(190), "");
  ASSERT_EQ(sayfalar.size(), 2u);
  png_birak(sayfalar[0], "a4_190_sayfa1");
  png_birak(sayfalar[1], "a4_190_sayfa2");
  // İkinci sayfada tek satır, birinci sütunun başında.
  const auto k = koyu_kutu(sayfalar[1], 0, 222, 2480, 3507);
  ASSERT_FALSE(k.bos());
  EXPECT_LT(k.y1, UST_Y + 50);
  EXPECT_LT(k.x1, A4_KEN + A4_SUT_W);
  // İkinci başlık satırı: saat, dolu sayısı, yer sayısı ve sayfa.
  for (int sno = 0; sno < 2; ++sno) {
    const std::string alt = core::zaman_yaz(core::Zaman::simdi(), core::ZAMAN_EKRAN) + "   •   0 dolu / 190 yer   •   Sayfa " +
                            std::to_string(sno + 1) + "/2";
    Tuval t(A4_W, A4_H);
    Cizim c(t, {9, 0, 0});
    t.yazi((A4_W - c.gen(alt, *FN(24))) / 2, A4_KEN + 54, alt, *FN(24), 0);
    for (int y = A4_KEN + 54; y < A4_KEN + 54 + 30; ++y)
      for (int x = 0; x < A4_W; x += 1)
        if (t.gorsel().piksel(x, y) != sayfalar[sno].piksel(x, y)) {
          ADD_FAILURE() << "sayfa " << sno + 1 << " satır " << y << " sütun " << x;
          y = 1 << 20;
          break;
        }
  }
}

TEST(A4Sayfalari, AltmisGunTersBasilir) {
  SabitSaat s;
  std::vector<YerlesimSatiri> r = {{"1", "60 g", "Eski", 60}, {"2", "59 g", "Yeni", 59}, {"3", "?", "X", -1}};
  const auto g = aski_liste_a4_sayfalar(r, "Deneme")[0];
  png_birak(g, "a4_ters");
  // Bant: (col_x + 2, y0 - 6) - (col_x + 738, y0 + 43), dahil.
  EXPECT_TRUE(satir_koyu(g, UST_Y - 6, A4_KEN + 2, A4_KEN + 738));
  EXPECT_TRUE(satir_koyu(g, UST_Y + 43, A4_KEN + 2, A4_KEN + 738));
  EXPECT_TRUE(satir_beyaz(g, UST_Y - 7, A4_KEN, A4_KEN + 740));
  EXPECT_EQ(g.piksel(A4_KEN + 1, UST_Y), 255);
  EXPECT_EQ(g.piksel(A4_KEN + 739, UST_Y), 255);
  // 59 gün ve okunamayan zaman: bant yok, satır başı beyaz.
  EXPECT_EQ(g.piksel(A4_KEN + 5, UST_Y + 50 + 10), 255);
  EXPECT_EQ(g.piksel(A4_KEN + 5, UST_Y + 100 + 10), 255);
}

TEST(A4Sayfalari, UzunSatirKisalir) {
  SabitSaat s;
  Tuval t(1, 1);
  Cizim c(t, {9, 0, 0});
  const Font f = FN(37);
  std::string ad;
  while (c.gen(aski_satir_metni("1", "3 g", ad + "W"), *f) <= 724) ad += "W";
  const auto sigan = aski_liste_a4_sayfalar({{"1", "3 g", ad, 3}}, "")[0];
  const auto tasan = aski_liste_a4_sayfalar({{"1", "3 g", ad + "WWW", 3}}, "")[0];
  const auto a = koyu_kutu(sigan, 0, UST_Y, 2480, UST_Y + 50), b = koyu_kutu(tasan, 0, UST_Y, 2480, UST_Y + 50);
  EXPECT_LE(b.x1, A4_KEN + 12 + 724);
  EXPECT_LE(a.x1, A4_KEN + 12 + 724);
  EXPECT_NE(tasan, sigan);
}

TEST(Liste80mm, YukseklikVeTersSatir) {
  SabitSaat s;
  for (int n : {0, 1, 10, 190}) {
    const GriGorsel g = aski_liste_80mm_gorsel(askilar(n), "");
    EXPECT_EQ(g.genislik(), 576) << n;
    EXPECT_EQ(g.yukseklik(), 106 + 34 * n) << n;
  }
  const std::vector<YerlesimSatiri> r = {{"1", "60 g", "Eski", 60}, {"2", "59 g", "yeni hasta", 59}, {"3", "", "", -1}};
  const GriGorsel g = aski_liste_80mm_gorsel(r, "");
  png_birak(g, "liste_80mm");
  // Bant x 10-566, y - 4 ile y + 28 arası; ardışık ters satırlar arasında bir beyaz satır kalır.
  const int y = 14 + 78;
  EXPECT_TRUE(satir_koyu(g, y - 4, 10, 566));
  EXPECT_TRUE(satir_koyu(g, y + 28, 10, 566));
  EXPECT_EQ(g.piksel(9, y), 255);
  EXPECT_EQ(g.piksel(567, y), 255);
  EXPECT_TRUE(satir_beyaz(g, y + 29, 0, 575));
  EXPECT_EQ(g.piksel(12, y + 34 + 10), 255);
  // Başlık başlığı etkilemez: yalnızca "ASKI YERLESIM".
  EXPECT_EQ(aski_liste_80mm_gorsel(r, "Başka"), g);
  // Kural 82. satırda 2 piksel (81-82).
  EXPECT_TRUE(satir_koyu(g, 81, 14, 562));
  EXPECT_TRUE(satir_koyu(g, 82, 14, 562));
  EXPECT_TRUE(satir_beyaz(g, 83, 0, 575));
}

}  // namespace
}  // namespace morvadelin::print
