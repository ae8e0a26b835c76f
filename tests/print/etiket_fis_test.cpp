// Etiket ve grafik fiş görüntüleri: ölçüler, bantlar, çizgiler, satır kademeleri ve QR'ın okunması.
#include <gtest/gtest.h>

#include "print/cizim.h"
#include "print/etiket.h"
#include "print/fis.h"
#include "print/olculer.h"
#include "print/print_yardim.h"
#include "print/qr.h"

namespace morvadelin::print {
namespace {

using test::koyu_kutu;
using test::png_birak;
using test::qr_oku;
using test::satir_beyaz;
using test::satir_koyu;

FisVerisi ornek_kayit() {
  FisVerisi a;
  a.baslik = "Ayşe Yılmaz";
  a.yer = "12";
  a.kalemler = {{"Parol 500 mg tablet", 2, 3}, {"Augmentin BID 1000 mg", 1, 1}, {"Arveles 25 mg", 0, 2}};
  a.tutar = "45,60 TL";
  a.odeme = "Ücret Alındı";
  a.qr = "2A7KX91";
  a.not_ = "Soğukta saklayın";
  a.eczane = "GÜNEŞ ECZANESİ";
  a.etiket_alt = "13/05/2026 14:30 · 2A7KX91";
  a.alt = "13/05/2026 14:30";
  a.alt2 = "Reçete: 2A7KX91";
  return a;
}

// Etiketin kendi ölçüleri, çizerin formülleriyle (yazı tipinin gerçek boylarından).
struct EtiketOlcusu {
  int orta_ust, orta_alt, ay;
};
EtiketOlcusu etiket_olcusu(int y_kural) {
  Tuval t(1, 1);
  Cizim c(t, ETIKET_CIZIMI);
  const int alt_h = c.yuk(*FB(32)) + c.yuk(*FN(17)) + 8;
  return {y_kural + 7, 400 - alt_h - 6, 400 - alt_h};
}

TEST(Etiket, OrnekKayitOkunurVeOlculeriTutar) {
  const GriGorsel g = etiket_ciz(ornek_kayit());
  ASSERT_EQ(g.genislik(), 600);
  ASSERT_EQ(g.yukseklik(), 400);
  const auto yol = png_birak(g, "etiket_ornek");
  EXPECT_EQ(qr_oku(yol), "2A7KX91");
  // Not bandı üst kenardan başlar, bütün genişlikte.
  EXPECT_TRUE(satir_koyu(g, 0, 0, 599));
  // Yer kutusu sağ kenar çizgisinde biter (588 dahil).
  const auto kutu = koyu_kutu(g, 420, 40, 600, 110);
  EXPECT_EQ(kutu.x1, 588);
}

TEST(Etiket, BosKayitYalnizcaIkiCizgi) {
  const GriGorsel g = etiket_ciz(FisVerisi{});
  png_birak(g, "etiket_bos");
  // Kalın çizgi 10. satırda (y = 6 + 4), 9-11 arası; ince çizgi ay - 4'te.
  const auto o = etiket_olcusu(10);
  for (int y = 0; y < 400; ++y) {
    const bool kalin = y >= 9 && y <= 11, ince = y == o.ay - 4;
    if (kalin || ince)
      EXPECT_TRUE(satir_koyu(g, y, 12, 588)) << y;
    else
      EXPECT_TRUE(satir_beyaz(g, y, 0, 599)) << y;
  }
  EXPECT_TRUE(satir_beyaz(g, 10, 0, 11));
  EXPECT_TRUE(satir_beyaz(g, 10, 589, 599));
}

TEST(Etiket, QrOrtaBolgeninAltinaVeSagaYaslanir) {
  FisVerisi a;
  a.qr = "2A7KX91";  // 1. sürüm: 21 modül, kenarla 23 piksel
  const GriGorsel g = etiket_ciz(a);
  png_birak(g, "etiket_qr");
  const auto o = etiket_olcusu(10);
  const int M = o.orta_alt - o.orta_ust;
  ASSERT_GE(M, 115);
  const auto k = koyu_kutu(g, 300, 17, 600, o.ay - 5);
  // Beş kat: 115 piksel; sessiz kenar beyazdır, modüller bir kat içeride başlar.
  EXPECT_EQ(k.x1, 588 - 5 - 1);
  EXPECT_EQ(k.y1, o.orta_alt - 5 - 1);
  EXPECT_EQ(k.x0, 588 - 115 + 5);
}

// Kalın çizginin orta satırı: not bandının altında, 12-588 arası koyu, sol kenar boşluğu beyaz ilk satır + 1.
int kalin_cizgi(const GriGorsel& g) {
  for (int y = 0; y < g.yukseklik(); ++y)
    if (satir_koyu(g, y, 12, 588) && g.piksel(5, y) > 128) return y + 1;
  return -1;
}

TEST(Etiket, KademeVeTasmaSatiri) {
  // Dolu bir üst bölge (not, ad, yer) orta bölgeyi daraltır; 20 ilaç 24'lük kademeye de sığmaz.
  FisVerisi a = ornek_kayit();
  a.qr.clear();
  a.kalemler.clear();
  for (int i = 0; i < 20; ++i) a.kalemler.push_back({"ILAC " + std::to_string(i + 1), 1, 1});
  const GriGorsel g = etiket_ciz(a);
  png_birak(g, "etiket_20_kalem");
  const int orta_ust = kalin_cizgi(g) + 7;
  const auto o = etiket_olcusu(kalin_cizgi(g));
  const int satir = (o.orta_alt - orta_ust) / 24;
  ASSERT_GT(satir, 1);
  ASSERT_LT(satir, 20);
  // Son satır gösterilemeyenleri sayar: 20 - (satir - 1).
  Tuval beklenen(600, 400);
  beklenen.yazi(12, orta_ust + (satir - 1) * 24, "+" + std::to_string(20 - satir + 1) + " kalem daha", *FB(20), 0);
  const auto b = koyu_kutu(beklenen.gorsel());
  const auto k = koyu_kutu(g, 0, orta_ust + (satir - 1) * 24, 600, orta_ust + satir * 24);
  EXPECT_EQ(k.x0, b.x0);
  EXPECT_EQ(k.x1, b.x1);
  EXPECT_EQ(k.y0, b.y0);
}

TEST(Etiket, AzIlacBuyukKademe) {
  FisVerisi a;
  a.kalemler = {{"A", 2, 3}, {"B", 0, 2}, {"C", 2, 0}, {"D", 0, 0}};
  const GriGorsel g = etiket_ciz(a);
  png_birak(g, "etiket_4_kalem");
  // Dört ilaç: 27 punto, 33 piksel satır; "-" ve sayılar kalın, "/3" ince.
  Tuval t(600, 400);
  t.yazi(12, 17, "2", *FB(27), 0);
  Tuval u(600, 400);
  u.yazi(12, 17 + 3 * 33, "-", *FB(27), 0);
  EXPECT_EQ(koyu_kutu(g, 0, 17, 30, 17 + 33).y1, koyu_kutu(t.gorsel()).y1);
  const auto d = koyu_kutu(g, 0, 17 + 3 * 33, 60, 17 + 4 * 33);
  const auto e = koyu_kutu(u.gorsel());
  EXPECT_EQ(d.x0, e.x0);
  EXPECT_EQ(d.x1, e.x1);  // yalnızca "-": reçete sayısı 0
}

TEST(Etiket, SogukZincirRozeti) {
  FisVerisi a;
  a.baslik = "Ali";
  a.soguk = true;
  const GriGorsel g = etiket_ciz(a);
  png_birak(g, "etiket_soguk");
  Tuval t(1, 1);
  Cizim c(t, ETIKET_CIZIMI);
  const int isim_h = c.yuk(*FB(42));
  const int rozet_ust = 6 + isim_h - 2, rozet_h = c.yuk(*FB(18));
  const int rozet_g = c.gen("SOĞUK ZİNCİR", *FB(18)) + 14;
  EXPECT_TRUE(satir_koyu(g, rozet_ust, 12, 12 + rozet_g));
  EXPECT_TRUE(satir_koyu(g, rozet_ust + rozet_h, 12, 12 + rozet_g));
  // Kalın çizgi rozetin alt satırının 4 altında.
  EXPECT_TRUE(satir_koyu(g, rozet_ust + rozet_h + 4, 12, 588));
}

TEST(Fis, OrnekKayitOkunurGenislik576) {
  const GriGorsel g = fis_ciz_80mm(ornek_kayit());
  EXPECT_EQ(g.genislik(), 576);
  // İçerik 406'nın altına iner: fiş tam içerik artı 14 piksellik alt boşluk kadardır.
  ASSERT_GT(g.yukseklik(), 406);
  for (int y = g.yukseklik() - 14; y < g.yukseklik(); ++y) EXPECT_TRUE(satir_beyaz(g, y, 0, 575)) << y;
  EXPECT_FALSE(koyu_kutu(g, 0, g.yukseklik() - 40, 576, g.yukseklik() - 14).bos());
  const auto yol = png_birak(g, "fis_ornek");
  EXPECT_EQ(qr_oku(yol), "2A7KX91");
  // Not bandı bütün genişlikte, üstten 8 piksel aşağıda başlar.
  EXPECT_TRUE(satir_beyaz(g, 7, 0, 575));
  EXPECT_TRUE(satir_koyu(g, 8, 0, 575));
}

TEST(Fis, BosKayit406Piksel) {
  const GriGorsel g = fis_ciz_80mm(FisVerisi{});
  ASSERT_EQ(g.yukseklik(), 406);
  png_birak(g, "fis_bos");
  Tuval t(1, 1);
  Cizim c(t, FIS_CIZIMI);
  // Boş ad satırı 38'lik yazının yüksekliği kadar yer tutar, ardından 3 piksellik çizgi.
  const int y = 14 + c.yuk(*FB(38)) + 2;
  EXPECT_TRUE(satir_koyu(g, y - 1, 14, 562));
  EXPECT_TRUE(satir_koyu(g, y + 1, 14, 562));
  EXPECT_TRUE(satir_beyaz(g, y - 2, 0, 575));
  // Başlıklar, iki ince çizgi 8 piksel arayla.
  const int b = y + 8 + c.yuk(*FB(16)) + 3;
  EXPECT_TRUE(satir_koyu(g, b, 14, 562));
  EXPECT_TRUE(satir_koyu(g, b + 6 + 2, 14, 562));
}

TEST(Fis, UzunListeIcerikKadarUzarHicSatirKaybolmaz) {
  FisVerisi a = ornek_kayit();
  a.kalemler.clear();
  for (int i = 0; i < 120; ++i) a.kalemler.push_back({"ILAC " + std::to_string(i + 1), 1, 2});
  const GriGorsel g = fis_ciz_80mm(a);
  // 120 satır x 25 piksel: sabit 2400 piksellik bir tuvale sığmazdı.
  EXPECT_GT(g.yukseklik(), 3000);
  const auto yol = png_birak(g, "fis_uzun");
  EXPECT_EQ(qr_oku(yol), "2A7KX91");
  // Kapanış satırı ve altında 14 piksellik boşluk: son satırlar beyaz, üstlerinde mürekkep.
  const auto k = koyu_kutu(g, 0, g.yukseklik() - 60, 576, g.yukseklik());
  ASSERT_FALSE(k.bos());
  EXPECT_LT(k.y1, g.yukseklik() - 14);
}

TEST(Fis, UzaktanRecetedeAskiSutunuYok) {
  FisVerisi a;
  a.kalemler = {{"A", 2, 3}};
  a.uzaktan = true;
  const GriGorsel u = fis_ciz_80mm(a);
  a.uzaktan = false;
  const GriGorsel n = fis_ciz_80mm(a);
  png_birak(u, "fis_uzaktan");
  // Normalde REÇETE başlığı 514'te, ASKI 562'de biter; uzaktan reçetede REÇETE sağ kenara kayar
  // ve eski yeri boşalır.
  Tuval t(1, 1);
  Cizim c(t, FIS_CIZIMI);
  const int bas_y = 14 + c.yuk(*FB(38)) + 2 + 8;
  const int bas_son = bas_y + c.yuk(*FB(16));  // başlık satırı; altındaki çizgi dışarıda
  const auto normal_sol = koyu_kutu(n, 440, bas_y, 480, bas_son);
  const auto uzak_sol = koyu_kutu(u, 440, bas_y, 480, bas_son);
  EXPECT_FALSE(normal_sol.bos());
  EXPECT_TRUE(uzak_sol.bos());
  EXPECT_EQ(koyu_kutu(u, 500, bas_y, 576, bas_son).x1, koyu_kutu(n, 500, bas_y, 576, bas_son).x1);
}

TEST(CizimAraclari, KisaltSarRozetOrta) {
  Tuval t(200, 60);
  Cizim c(t, FIS_CIZIMI);
  const Font f = FN(20);
  const std::string metin = "ABCDEFGH IJK";
  const int w = c.gen(metin, *f);
  EXPECT_EQ(c.kisalt(metin, *f, w), metin);  // tam sığan kısalmaz
  const std::string k = c.kisalt(metin, *f, w - 1);
  EXPECT_TRUE(k.ends_with("…"));
  EXPECT_LE(c.gen(k, *f), w - 1);
  EXPECT_EQ(c.kisalt(metin, *f, 3), "…");  // "…" tek başına, sığmasa da
  EXPECT_EQ(c.gen("a\nb", *f), 24);        // satır sonlu metin: karakter başına 8
  EXPECT_EQ(c.gen("", *f), 0);
  // Kesim boşluktan hemen sonra düşerse boşluk "…"dan önce kalır.
  const int bosluga = c.gen("ABCDEFGH …", *f);
  EXPECT_EQ(c.kisalt(metin, *f, bosluga), "ABCDEFGH …");

  EXPECT_TRUE(c.sar("  ", *f, 100).empty());
  EXPECT_EQ(c.sar("iki \n  sözcük", *f, 500), std::vector<std::string>{"iki sözcük"});
  EXPECT_EQ(c.sar("ÇOKUZUNBIRSOZCUK", *f, 10), std::vector<std::string>{"ÇOKUZUNBIRSOZCUK"});

  const auto [g, h] = c.rozet(5, 5, "", *f);
  EXPECT_EQ(g, 16);
  EXPECT_EQ(h, c.yuk(*f));
  const auto bos = koyu_kutu(t.gorsel());
  EXPECT_EQ(bos.x1 - bos.x0 + 1, 17);
  EXPECT_EQ(bos.y1 - bos.y0 + 1, h + 1);

  const auto [yh, yf] = c.yaz(0, 0, "", {f}, 10, 0);
  EXPECT_EQ(yh, 0);
  EXPECT_EQ(yf, nullptr);
}

TEST(CizimAraclari, KademeAdGenisligiSinamasi) {
  Tuval t(1, 1);
  Cizim c(t, FIS_CIZIMI);
  const std::vector<Kalem> kalemler = {{"kisa", 1, 1}, {"ıııııııııııııııııııı", 1, 1}};
  const int w = c.gen(et_buyuk("ıııııııııııııııııııı"), *FN(20));
  EXPECT_FALSE(c.genis_ad_var(kalemler, 20, w));  // tam sığan ad sığar
  EXPECT_TRUE(c.genis_ad_var(kalemler, 20, w - 1));
  EXPECT_FALSE(c.genis_ad_var({}, 20, 0));
}

TEST(Qr, KenarModulArtiIki) {
  const GriGorsel q = qr_gorsel("2A7KX91");
  EXPECT_EQ(q.genislik(), 23);
  EXPECT_EQ(q.yukseklik(), 23);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(q.piksel(i, 0), 255);
    EXPECT_EQ(q.piksel(0, i), 255);
  }
  EXPECT_EQ(q.piksel(1, 1), 0);  // konum işaretinin köşesi
  EXPECT_THROW(qr_gorsel(std::string(3000, '\xc5')), std::length_error);
}

}  // namespace
}  // namespace morvadelin::print
