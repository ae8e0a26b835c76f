// Ana sayfanın pencereden bağımsız kuralları: sayı biçimleri, kart ve kutu metinleri, ay anahtarları,
// çubuk geometrisi; gerçek şemalı veritabanında aylık sayımlar, ilk on listeleri ve sorgu planları.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>

#include "core/metin.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/degisim_kaydi.h"
#include "data/goc.h"
#include "data/yedek_kopya.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "destek/uctan_uca.h"
#include "home/akis.h"
#include "home/ana_veri.h"
#include "ui/tema.h"

namespace morvadelin::home {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The samples sit on both sides of the grouping boundary: 999 stays bare, 1000 gets the first dot,
// 1234567 gets two. The colour depends on the count, so 0 is drawn in a different colour from 5.
TEST(AnaDegerler, SayiBicimleriVeRenk) {
  const std::pair<std::int64_t, const char*> ornekler[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1.000"}, {1234, "1.234"}, {12345, "12.345"}, {1234567, "1.234.567"}};
  for (auto [sayi, beklenen] : ornekler) EXPECT_EQ(binlik(sayi), beklenen) << sayi;
  EXPECT_EQ(sayi_rengi(0), "#4A5B76");
  EXPECT_EQ(sayi_rengi(5), ui::UygRenk::P_BEYAZ);
}

// The second line of a card is chosen by key, and for "gorev" also by the count: zero gives "bugün
// görev yok", a positive count gives "bugün bekliyor". The same s is changed midway to reach both
// branches.
TEST(AnaDegerler, KartYazilari) {
  ui::MenuSayilari s{1234, 0, 0, 4};
  EXPECT_EQ(kart_degeri("aski", s).sayi, 1234);
  EXPECT_EQ(kart_degeri("aski", s).alt, "devam eden");
  EXPECT_EQ(kart_degeri("siparis", s).alt, "hazırlanıyor");
  EXPECT_EQ(kart_degeri("not", s).alt, "açık not");
  EXPECT_EQ(kart_degeri("gorev", s).alt, "bugün görev yok");
  s.gorevler = 3;
  EXPECT_EQ(kart_degeri("gorev", s).sayi, 3);
  EXPECT_EQ(kart_degeri("gorev", s).alt, "bugün bekliyor");
  // An unknown key does not throw; it yields the count 0 with an empty second line.
  EXPECT_EQ(kart_degeri("baska", s).sayi, 0);
  EXPECT_EQ(kart_degeri("baska", s).alt, "");
}

TEST(AnaDegerler, OnIkiAyinToplamiVeOrtalamasi) {
  // Ortalama yarımı çifte yuvarlar (30/12 = 2.5 → 2, 42/12 = 3.5 → 4); bu ay da on ikiden biridir.
  const std::pair<std::int64_t, int> ornekler[] = {{0, 0},  {6, 0},  {7, 1},     {18, 2},
                                                   {30, 2}, {42, 4}, {1234, 103}, {14400, 1200}};
  // 6/12 = 0.5 gives 0 and 18/12 = 1.5 gives 2, which separates round-half-to-even from
  // round-half-up. 7/12 and 1234/12 are not halves and go to the nearest integer, 1 and 103.
  for (auto [toplam, ortalama] : ornekler) {
    std::array<std::int64_t, 12> seri{};
    // The whole total sits in one month and the other eleven stay zero, so the divisor has to be
    // 12 and not the number of months that have records.
    seri[3] = toplam;
    const KartDegeri d = kutu_degeri("yil", seri, "Ocak");
    EXPECT_EQ(d.sayi, toplam);
    EXPECT_EQ(d.alt, "aylık ortalama " + std::to_string(ortalama)) << toplam;
  }
  // Ocakta bu ayın sayısı ve geçen yılın aralığı (sondan ikinci öğe).
  std::array<std::int64_t, 12> seri{};
  // The series runs oldest first, so the previous month is read by position: index 10 is December
  // of the year before when index 11 is January, and no month arithmetic is needed.
  seri[10] = 5;
  seri[11] = 2;
  const KartDegeri ay = kutu_degeri("ay", seri, "Ocak");
  EXPECT_EQ(ay.sayi, 2);
  EXPECT_EQ(ay.alt, "Ocak · geçen ay 5");
}

// The keys are twelve consecutive months, oldest first, ending with the given month. January 2027
// therefore starts at 2026-02, while December 2026 stays inside one year.
TEST(AnaDegerler, AyAnahtarlari) {
  struct Ornek {
    int yil, ay;
    const char *ilk, *son;
  };
  for (const Ornek& o : {Ornek{2027, 1, "2026-02", "2027-01"}, Ornek{2026, 12, "2026-01", "2026-12"},
                         Ornek{2026, 11, "2025-12", "2026-11"}}) {
    const auto a = ay_anahtarlari(o.yil, o.ay);
    EXPECT_EQ(a.front(), o.ilk);
    EXPECT_EQ(a.back(), o.son);
    // Text order has to equal calendar order, because these keys are compared with date texts. The
    // zero-padded month gives that; an unpadded "2026-9" would sort after "2026-10".
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
  }
  EXPECT_EQ(ay_anahtarlari(2027, 1)[11 - 1], "2026-12");
}

TEST(AnaDegerler, CubukGeometrisi) {
  // On iki sıfır: on iki çubuk, hepsi 2 px, sonuncusu bu ay.
  const auto sifir = cubuklar(std::vector<std::int64_t>(12, 0), 100, 34);
  // ASSERT and not EXPECT, because the code below calls back() and relies on there being twelve
  // bars. The other size checks before an index access follow the same rule.
  ASSERT_EQ(sifir.size(), 12u);
  for (size_t i = 0; i < sifir.size(); ++i) {
    // A zero month still gets a bar of 2 px, and a series whose peak is zero must not lead to a
    // division by that peak.
    EXPECT_DOUBLE_EQ(sifir[i].y1 - sifir[i].y0, 2.0);
    EXPECT_EQ(sifir[i].son, i == 11);
  }
  EXPECT_DOUBLE_EQ(sifir.back().x1, 100.0);  // sağa yaslı
  // Yükseklik 34, tepe 64: 5 → 2.5 → 2 px, 7 → 3.5 → 4 px; tepe 32 px (h − 2).
  const auto c = cubuklar({64, 5, 7}, 200, 34);
  ASSERT_EQ(c.size(), 3u);
  // The tallest bar takes the canvas height minus 2, here 34 − 2 = 32, and the others scale
  // against it: 5 · 32 / 64 = 2.5 and 7 · 32 / 64 = 3.5, both rounded to the even neighbour.
  EXPECT_DOUBLE_EQ(c[0].y1 - c[0].y0, 32.0);
  EXPECT_DOUBLE_EQ(c[1].y1 - c[1].y0, 2.0);
  EXPECT_DOUBLE_EQ(c[2].y1 - c[2].y0, 4.0);
  // Tek değer: 14 px genişlik sağ kenarda.
  const auto tek = cubuklar({3}, 40, 34);
  ASSERT_EQ(tek.size(), 1u);
  // The bar ends at the right edge of the 40 px canvas, so it starts at 40 − 14 = 26. A single
  // value is its own peak, so its top lies at 34 − 32 = 2.
  EXPECT_DOUBLE_EQ(tek[0].x0, 26.0);
  EXPECT_DOUBLE_EQ(tek[0].y0, 2.0);
  // Daha dar tuval boş kalır (yerleşmemiş tuval 1 px bildirir).
  EXPECT_TRUE(cubuklar(std::vector<std::int64_t>(12, 3), 29, 34).empty());
  // Twelve bars do not fit into 29 px or 1 px, and the result is then an empty vector rather than
  // bars squeezed or drawn outside the canvas. Callers have to cope with fewer bars than values.
  EXPECT_TRUE(cubuklar(std::vector<std::int64_t>(12, 3), 1, 1).empty());
}

TEST(AnaDegerler, ListeSiniriVeAdGenisligi) {
  // The window includes today, so the first day is today minus (n − 1). Seven days ending on 3
  // January begin on 28 December; n = 1 gives today itself.
  EXPECT_EQ(lider_siniri(year_month_day{year(2027), January, day(3)}, 7), "2026-12-28");
  // Crosses a whole February: 31 January, the 28 days of February 2027 and 1 March make 30 days.
  EXPECT_EQ(lider_siniri(year_month_day{year(2027), March, day(1)}, 30), "2027-01-31");
  EXPECT_EQ(lider_siniri(year_month_day{year(2027), March, day(1)}, 1), "2027-03-01");
  EXPECT_EQ(donem_gunu("yil"), 365);
  // When little room is left the width is 0 and not the plain difference: 50 − 10 − 10 still
  // leaves 30 before the ol(10) margin, yet the answer is 0.
  EXPECT_EQ(lider_ad_genisligi(50, 10, 10), 0);
  EXPECT_EQ(lider_ad_genisligi(300, 70, 24), 300 - 70 - 24 - ui::ol(10));
}

// İlk on listelerinin önceki GROUP BY deyimleri: bellekteki ve dizinli okumalar onlarla karşılaştırılır.
constexpr data::Sql ESKI_SIPARIS =
    "SELECT MAX(TRIM(k.urun_adi)), COUNT(DISTINCT k.siparis_id) FROM siparis_kalemleri k "
    "JOIN siparisler s ON s.id = k.siparis_id WHERE s.tarih >= ? AND TRIM(IFNULL(k.urun_adi, '')) <> '' "
    "GROUP BY UPPER(TRIM(k.urun_adi)) ORDER BY 2 DESC, 1 LIMIT 10";
// Key of a group: the trimmed tc_tam, or, when NULLIF turns a blank one into NULL, the trimmed
// name in upper case. SQLite's built-in UPPER changes ASCII letters only, so "Şule" and "şule"
// stay apart. Ties in the count are ordered by the chosen name, and the window has a lower bound
// only, so future dates are counted too.
constexpr data::Sql ESKI_ASKI =
    "SELECT MAX(hasta_adi), COUNT(*) FROM askiler WHERE koyma_zamani >= ? AND TRIM(IFNULL(hasta_adi, '')) <> '' "
    "GROUP BY COALESCE(NULLIF(TRIM(tc_tam), ''), UPPER(TRIM(hasta_adi))) ORDER BY 2 DESC, 1 LIMIT 10";

// Gerçek şemalı veritabanı: bugün 2027-01-15 sayılır.
class AnaVeriDbTest : public ::testing::Test {
 protected:
  // The order matters: the folder must exist before the paths point at it, and the paths must be
  // redirected before db_hazirla, which takes no path and prepares the database at the configured
  // place.
  void SetUp() override {
    klasor = std::make_unique<test::GeciciKlasor>();
    fs::create_directories(klasor->yol() / "veri");
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri");
    data::db_hazirla();
  }
  // The paths are restored first, so that the environment never points into a folder that has
  // already been deleted.
  void TearDown() override {
    ortam.geri_al();
    klasor.reset();
  }
  // Each call opens its own connection and commits. To the reads under test it therefore looks
  // like a write from another connection, and without the commit the statement would stay in an
  // open transaction.
  void calistir(data::Sql sql) {
    auto con = data::db_baglan();
    con.calistir(sql);
    con.commit();
  }
  // A fixed day keeps window and month boundaries independent of the clock. With it the 7, 30 and
  // 365 day windows begin on 2027-01-09, 2026-12-17 and 2026-01-16.
  const year_month_day bugun{year(2027), January, day(15)};
  std::unique_ptr<test::GeciciKlasor> klasor;
  test::Ortam ortam;
};

TEST_F(AnaVeriDbTest, AylikSayimlar) {
  // En eski ayın (2026-02) ilk dakikası sayılır, teslim edilmiş olsa da; bir gün öncesi ve ileri
  // saatli terminalin gelecek ayı hiçbir yerde.
  calistir(
      "INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES "
      "('A','2026-02-01 00:00','teslim'), ('B','2026-01-31 23:59','askida'), ('C','2027-01-03 10:00','askida'),"
      "('D','2027-01-04 10:00','askida'), ('E','2027-02-01 09:00','askida'), ('F','2026-12-31 18:00','askida')");
  calistir("INSERT INTO siparisler(hasta_adi, tarih, durum) VALUES ('A','2027-01-02 10:00:00','Hazırlanıyor')");
  auto con = data::db_baglan();
  // The window is 2026-02 to 2027-01: A falls into slot 0, F into slot 10, C and D into slot 11. B
  // is one minute too early and E belongs to a later month.
  Istatistik s = ana_istatistik(con, 2027, 1);
  EXPECT_EQ(s.aylar.front(), "2026-02");
  EXPECT_EQ(s.aski[0], 1);
  EXPECT_EQ(s.aski[10], 1);
  EXPECT_EQ(s.aski[11], 2);
  // The sum shows that B and E were dropped rather than added to a neighbouring slot: four of the
  // six rows are counted. The 64-bit start value matters, since accumulate adds in the type of its
  // initial value.
  EXPECT_EQ(std::accumulate(s.aski.begin(), s.aski.end(), std::int64_t{0}), 4);
  EXPECT_EQ(s.siparis[11], 1);

  // Sipariş tablosu yoksa yalnızca onun sayıları sıfırdır.
  con.calistir("DROP TABLE siparis_kalemleri");
  con.calistir("DROP TABLE siparisler");
  con.commit();
  // The read runs on the same connection after the tables are gone. The failure has to stay with
  // the order counts; the askiler counts must come back unchanged and no exception may escape.
  s = ana_istatistik(con, 2027, 1);
  EXPECT_EQ(s.aski[11], 2);
  EXPECT_EQ(std::accumulate(s.siparis.begin(), s.siparis.end(), std::int64_t{0}), 0);
}

TEST_F(AnaVeriDbTest, IlkOnListeleri) {
  // Pencerenin ilk günü 2027-01-09 (yedi gün).
  calistir(
      "INSERT INTO siparisler(id, hasta_adi, tarih, durum) VALUES "
      "(1,'x','2027-01-10 09:00:00','Hazırlanıyor'), (2,'x','2027-01-11 09:00:00','Hazırlanıyor'),"
      "(3,'x','2027-01-09 00:00:00','Hazırlanıyor'), (4,'x','2027-01-08 23:59:59','Hazırlanıyor')");
  calistir(
      "INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES "
      "(1,'PAROL',1), (1,'PAROL',2), (2,'  parol ',1), (3,'Parol',1),"  // tek siparişte iki kez bir sayılır
      "(1,'Şurup',1), (2,'şurup',1),"                                   // ASCII olmayan harfin büyüğü ayrı
      "(3,'ARVELES',1), (2,'ARVELES',1), (1,'',1), (2,NULL,1), (3,'   ',1),"
      "(4,'ESKİ',1)");
  // The lambda limits the life of its connection, so it is closed before the next inserts open
  // theirs.
  const auto sip = [&] {
    auto con = data::db_baglan();
    return ana_lider_veri(con, "siparis", lider_siniri(bugun, 7));
  }();
  // "parol" occurs in orders 1, 2 and 3; its second line in order 1 adds nothing. The label is the
  // greatest trimmed spelling in byte order, and lower case sorts above upper case, hence "parol".
  // Order 4 is one second too early, so "ESKİ" is absent. The two spellings of "Şurup" tie at 1
  // and follow byte order.
  const LiderListesi beklenen_sip = {{"parol", 3}, {"ARVELES", 2}, {"Şurup", 1}, {"şurup", 1}};
  EXPECT_EQ(sip, beklenen_sip);

  calistir(
      "INSERT INTO askiler(hasta_adi, tc_tam, koyma_zamani, durum) VALUES "
      "('AYŞE KAYA','111','2027-01-10 10:00','askida'), ('Ayşe  Kaya','111','2027-01-11 10:00','teslim'),"
      "('AYSE KAYA ',' 111 ','2027-01-12 10:00','askida'),"  // aynı kimlik: tek grup, en büyük adla
      "('ali veli','','2027-01-09 00:00','askida'), ('ALI VELI',NULL,'2027-01-12 08:00','askida'),"
      "('AYŞE KAYA','','2027-01-13 10:00','askida'),"  // kimliksiz poşet kimliklilerle sayılmaz
      "('','222','2027-01-13 10:00','askida'), ('   ','333','2027-01-13 10:00','askida'),"
      "('CAN','444','2027-01-08 23:59','askida'), ('BORA','555','2027-01-14 10:00','askida')");
  auto con = data::db_baglan();
  // Identity 111 joins three spellings; "Ayşe  Kaya" is the greatest in byte order and its double
  // space is reduced afterwards. An empty and a NULL tc_tam both fall back to the name, so "ali
  // veli" reaches 2. Rows with a blank name are left out even though they have an identity, and
  // CAN is one minute before the window.
  const LiderListesi beklenen_aski = {{"Ayşe Kaya", 3}, {"ali veli", 2}, {"AYŞE KAYA", 1}, {"BORA", 1}};
  EXPECT_EQ(ana_lider_veri(con, "aski", lider_siniri(bugun, 7)), beklenen_aski);
}

// İlk on listeleri bellekte gruplanır; sonuç eski GROUP BY deyimlerininkiyle (adları sadeleşmiş olarak)
// aynı olmalı: kimlikli ve kimliksiz poşetler, büyük/küçük harf ve boşluk farkları, eşit sayılar,
// pencerenin sınırı ve bir siparişte iki kez geçen ürün, onlarca grup arasında.
TEST_F(AnaVeriDbTest, IlkOnEskiGruplamaDeyimleriyleAyni) {
  // The spellings differ in case, inner and outer spaces and non-ASCII letters, so that a grouping
  // rule which deviates from the SQL one in any of these shows up as a different count or label.
  const char* adlar[] = {"AYŞE KAYA", "Ayşe  Kaya", "ayşe kaya ", "ALİ VELİ", "ali veli", "Can", "CAN", " can",
                         "Bora Tan", "bora tan", "Şule", "şule", "Zeki", "Ece Nur", "ECE NUR", "Ömer", "omer",
                         "", "   ", "Deniz Su", "DENİZ SU", "Aslı", "ASLI", "Kemal"};
  const char* tcler[] = {"111", " 111 ", "222", "", "   ", "333", "444", "555", "666", "777", "888", "999"};
  const char* urunler[] = {"PAROL", "parol", " Parol ", "ARVELES", "Arveles", "Şurup", "şurup", "", "  ",
                           "Aspirin", "ASPİRİN", "Majezik", "MAJEZİK", "Nurofen", "Vermidon", "Dolorex"};
  // A fixed seed makes the data the same on each run, so a mismatch can be reproduced.
  std::uint32_t tohum = 7;
  auto sec = [&](std::size_t n) {
    // Unsigned overflow wraps by definition, which the generator depends on. The upper bits are
    // used because the low bits of such a generator repeat after short periods. n must not be
    // zero.
    tohum = tohum * 1103515245u + 12345u;
    return (tohum >> 16) % n;
  };
  {
    auto con = data::db_baglan();
    for (int i = 0; i < 700; ++i) {
      const int gun = static_cast<int>(sec(40));  // pencereden önce ve sonra
      char zaman[32];
      // gun runs from 0 to 39 and is folded into days 1 to 28, so gun = 30 becomes day 3 and no
      // invalid date can arise. Days 1 to 12 come up twice as often as the rest.
      std::snprintf(zaman, sizeof zaman, "2026-12-%02d %02d:00", 1 + gun % 28, static_cast<int>(sec(24)));
      // The range is two larger than the table, so indexes 12 and 13 of 0 to 13 stand for NULL.
      // Blank texts and NULL must behave alike when the group key is chosen. Names and products
      // below get one such extra index.
      const std::size_t t = sec(std::size(tcler) + 2);
      data::Deger tc = t < std::size(tcler) ? data::Deger(tcler[t]) : data::Deger();
      const std::size_t a = sec(std::size(adlar) + 1);
      data::Deger ad = a < std::size(adlar) ? data::Deger(adlar[a]) : data::Deger();
      con.calistir("INSERT INTO askiler(hasta_adi, tc_tam, koyma_zamani, durum) VALUES (?,?,?,'askida')",
                   {ad, tc, std::string(zaman)});
    }
    for (int s = 1; s <= 250; ++s) {
      char zaman[32];
      std::snprintf(zaman, sizeof zaman, "2026-12-%02d 10:00:00", 1 + static_cast<int>(sec(28)));
      // The ids are given explicitly as 1 to 250, so the items below can refer to an existing
      // order with 1 + sec(250). With 900 items for 250 orders, repeats of a product within one
      // order are likely.
      con.calistir("INSERT INTO siparisler(id, hasta_adi, tarih, durum) VALUES (?,'x',?,'Hazırlanıyor')",
                   {s, std::string(zaman)});
    }
    for (int k = 0; k < 900; ++k) {
      const std::size_t u = sec(std::size(urunler) + 1);
      data::Deger urun = u < std::size(urunler) ? data::Deger(urunler[u]) : data::Deger();
      con.calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (?,?,1)",
                   {static_cast<std::int64_t>(1 + sec(250)), urun});
    }
    con.commit();
  }
  auto con = data::db_baglan();
  // The old statements return the name with its inner spaces, whereas ana_lider_veri already
  // returns the reduced form. The reduction is therefore applied here, after the statement has
  // sorted and cut the list.
  auto eski = [&](data::Sql sql, const std::string& sinir) {
    LiderListesi l;
    for (const auto& r : con.calistir(sql, {sinir})) l.push_back({core::bosluklari_sadele(r[0].metin()), r[1].tam()});
    return l;
  };
  // The limits cover the cases in turn: the whole data set, about half of it, a single day, and a
  // day after the last row, where both sides must be empty.
  for (const char* sinir : {"2026-12-01", "2026-12-15", "2026-12-28", "2027-01-01"}) {
    SCOPED_TRACE(sinir);
    const LiderListesi sip = ana_lider_veri(con, "siparis", sinir), aski = ana_lider_veri(con, "aski", sinir);
    EXPECT_EQ(sip, eski(ESKI_SIPARIS, sinir));
    EXPECT_EQ(aski, eski(ESKI_ASKI, sinir));
    // The comparison goes through string_view because comparing two const char* would compare
    // addresses. With the widest window there must be more than enough groups to fill ten places;
    // otherwise the cut at ten and its tie order would go unchecked.
    if (std::string_view(sinir) == "2026-12-01") {
      EXPECT_EQ(sip.size(), 10u);
      EXPECT_EQ(aski.size(), 10u);
    }
  }
}

// Bir yenilemenin okumaları (ana_oku) dosyanın değişim kaydı tamken aylar, listeler ve akış için
// bellekteki satırlardan gelir; her adımda sonuç önbelleksiz yolun ve eski GROUP BY deyimlerinin
// aynısı olmalı: dönem ve ay sınırları, silme, poşetin durum ve gün değiştirmesi, kalemlerin başka
// siparişe geçmesi, geri alma, başka bağlantının yazısı, eski bir yedeğin geri yüklenmesi (aynı
// numaralı kayıt satırları başka işaretle), eksik tetikleyici ve gün dönümü.
TEST_F(AnaVeriDbTest, BellektekiOkumalarDeyimlerleAyni) {
  // The ids are fixed because later steps address these rows by number. Most dates come in pairs
  // one minute apart around a window or month boundary. Row 12 shows the text comparison:
  // "2027-01" counts for its month, yet sorts before "2027-01-09" and so misses the weekly list.
  calistir(
      "INSERT INTO askiler(id, hasta_adi, tc_tam, koyma_zamani, durum, teslim_zamani, aski_yeri) VALUES "
      "(1,'AYŞE KAYA','111','2027-01-09 00:00','askida',NULL,'7'),"   // haftanın ilk dakikası
      "(2,'Ayşe  Kaya',' 111 ','2027-01-08 23:59','teslim','2027-01-14 10:00','Raf'),"  // bir dakika önce
      "(3,'ali veli','','2026-12-17 00:00','askida',NULL,NULL),"      // ayın ilk günü
      "(4,'ALI VELI',NULL,'2026-12-16 23:59','askida',NULL,NULL),"
      "(5,'Can','444','2026-01-16 00:00','teslim','2027-01-10 09:00','3'),"  // yılın ilk günü
      "(6,'CAN','444','2026-01-15 23:59','askida',NULL,NULL),"
      "(7,'Bora','555','2026-02-01 00:00','askida',NULL,NULL),"        // en eski ayın ilk dakikası
      "(8,'Bora','555','2026-01-31 23:59','askida',NULL,NULL),"
      "(9,'','666','2027-01-12 10:00','askida',NULL,NULL),(10,'   ','777','2027-01-12 10:00','askida',NULL,NULL),"
      "(11,'Ece','888','2027-02-03 10:00','askida',NULL,NULL),"        // ileri saatli terminal
      "(12,'Deniz','999','2027-01','askida',NULL,NULL),"               // yalnızca ay anahtarı
      "(13,'Zeki',NULL,NULL,'askida',NULL,NULL),(14,NULL,'123','2027-01-13 08:00','askida',NULL,NULL)");
  calistir(
      "INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod, miktar) VALUES "
      "(1,'PAROL','b1',2),(1,'  ','b2',1),(1,'Arveles','b3',NULL),(2,'Majezik','b4',1),(14,'Nurofen','b5',1)");
  // Order 6 lies in a future month: the monthly counts leave it out, but the lists have no upper
  // limit and include it.
  calistir(
      "INSERT INTO siparisler(id, hasta_adi, tarih, durum, depo, odeme_durumu) VALUES "
      "(1,'x','2027-01-10 09:00:00','Hazırlanıyor','Depo A',''),(2,'y','2027-01-09 00:00:00','Hazırlanıyor',NULL,'Ödendi'),"
      "(3,'z','2027-01-08 23:59:59','Geldi',NULL,NULL),(4,'w','2026-01-16 00:00:00','Geldi',NULL,NULL),"
      "(5,'v','2026-02-01 00:00:00','Geldi',NULL,NULL),(6,'u','2027-03-01 00:00:00','Hazırlanıyor',NULL,NULL)");
  calistir(
      "INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES "
      "(1,'PAROL',1),(1,'parol ',2),(2,' Parol',1),(2,'Şurup',1),(3,'ARVELES',1),(4,'Arveles',1),(5,'ARVELES',1),"
      "(6,'Vermidon',1),(1,'',1),(2,NULL,1)");
  // Hatırlatmalar: silinecek, adı ve kimliği değişecek poşetlerin, hiç olmayan poşetin; ikisi aynı dakikada.
  calistir(
      "CREATE TABLE IF NOT EXISTS aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL,"
      " gun_esigi INTEGER, gonderim_zamani TEXT)");
  // Reminders 5, 8, 6 and 3 refer to askiler rows that later steps delete, rename or renumber. 99
  // refers to no row until one with that id is inserted much later. The feed must follow each of
  // these changes although the reminder rows themselves are untouched.
  calistir(
      "INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (5,30,'2027-01-12 09:00'),"
      "(8,60,'2027-01-12 09:00'),(6,30,'2027-01-13 09:00'),(99,30,'2027-01-13 10:00'),(3,7,'2027-01-01 09:00')");

  const AkisHaklari haklar{true, true, true};
  int adim = 0;
  // Compares one refresh with fresh statements for each period. What ana_oku remembers carries
  // over from call to call, so the order of the steps is part of the check: each step tests the
  // update from the state that the previous one left.
  auto denetle = [&](year_month_day gun, const char* ne) {
    SCOPED_TRACE(std::to_string(++adim) + ": " + ne);
    for (const auto& d : LIDER_DONEMLER) {
      SCOPED_TRACE(std::string(d.anahtar));
      OkumaIstegi istek;
      istek.sayilar = istek.istatistik = true;
      istek.listeler = {"siparis", "aski"};
      istek.donem = std::string(d.anahtar);
      std::vector<AkisOlayi> akis;
      std::string imza;
      // ana_oku hands its own connection to this callback, so the feed is read within the same
      // refresh. The returned function has nothing to do here, because the results are already
      // stored in akis and imza.
      istek.akis = [&](data::Baglanti& c) -> std::function<void()> {
        AkisOkumasi o = akis_oku(c, haklar, gun);
        // The events are reached through pointers; they are copied by value so that the comparison
        // below does not depend on how long the reader keeps them.
        for (const auto& e : o.olaylar) akis.push_back(*e);
        imza = std::move(o.imza);
        return [] {};
      };
      const OkumaSonucu s = ana_oku(istek, [] { return data::db_baglan(); }, gun);
      auto con = data::db_baglan();
      const std::string sinir = lider_siniri(gun, d.gun);
      auto eski = [&](data::Sql sql) {
        LiderListesi l;
        for (const auto& r : con.calistir(sql, {sinir})) l.push_back({core::bosluklari_sadele(r[0].metin()), r[1].tam()});
        return l;
      };
      const Istatistik ist = ana_istatistik(con, static_cast<int>(gun.year()), static_cast<int>(unsigned(gun.month())));
      // ASSERT leaves only this lambda, before the empty optional would be dereferenced; the test
      // itself goes on with the next step.
      ASSERT_TRUE(s.istatistik);
      EXPECT_EQ(s.istatistik->aylar, ist.aylar);
      EXPECT_EQ(s.istatistik->aski, ist.aski);
      EXPECT_EQ(s.istatistik->siparis, ist.siparis);
      ASSERT_EQ(s.listeler.size(), 2u);
      // The results come in the order in which istek.listeler was filled, so index 0 is "siparis"
      // and index 1 is "aski".
      EXPECT_EQ(s.listeler[0].second, ana_lider_veri(con, "siparis", sinir));
      EXPECT_EQ(s.listeler[0].second, eski(ESKI_SIPARIS));
      EXPECT_EQ(s.listeler[1].second, ana_lider_veri(con, "aski", sinir));
      EXPECT_EQ(s.listeler[1].second, eski(ESKI_ASKI));
      EXPECT_EQ(akis, akis_veri_deyimlerle(con, haklar, gun));
      // The signature is recomputed from the collected events and the day, so it must describe
      // exactly the events that were delivered.
      EXPECT_EQ(imza, akis_imzasi(gun, akis));
      // With only the first right granted, both ways of reading must filter alike; a feed prepared
      // for all rights must not leak into this result.
      EXPECT_EQ(akis_veri(con, {true, false, false}, gun), akis_veri_deyimlerle(con, {true, false, false}, gun));
      // Two empty feeds would also compare equal, so this makes sure that the comparison had
      // something to compare.
      EXPECT_FALSE(akis.empty());
    }
  };
  denetle(bugun, "ilk kurulum");
  calistir("INSERT INTO askiler(id, hasta_adi, tc_tam, koyma_zamani, durum) VALUES (20,'CAN','444','2027-01-15 09:00','askida')");
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod, miktar) VALUES (20,'Aspirin','b6',3)");
  // The row moves from 2026-02-01 to 2026-01-15. It leaves the 365-day list and its month too,
  // since 2026-01 is before the twelve months, so the old slot must be decreased and no new one
  // increased.
  calistir("UPDATE askiler SET koyma_zamani='2026-01-15 10:00' WHERE id=7");  // yıldan çıkar, ayı değişir
  // Clearing tc_tam moves the row from the group of identity 111 to a group formed by name,
  // although the person's name looks the same. The old group has to lose one and the new one has
  // to gain one.
  calistir("UPDATE askiler SET hasta_adi='AYŞE KAYA' , tc_tam='' WHERE id=2");
  calistir("UPDATE askiler SET durum='teslim', teslim_zamani='2027-01-15 11:00', teslim_personel='Ali Veli' WHERE id=1");
  calistir("UPDATE aski_kalemler SET ilac_adi='PAROL 500' WHERE aski_id=1 AND barkod='b1'");
  denetle(bugun, "ekleme ve güncellemeler");
  calistir("DELETE FROM aski_kalemler WHERE aski_id=3");
  calistir("DELETE FROM askiler WHERE id IN (3, 5)");
  // Order 2 is on the first day of the week window and order 3 one second before it, so moving the
  // item takes "Şurup" out of the weekly list although no order date has changed.
  calistir("UPDATE siparis_kalemleri SET siparis_id=3 WHERE siparis_id=2 AND urun_adi='Şurup'");
  // Removes only the exact spelling "PAROL". Order 1 still holds "parol ", which is the same
  // product, so the number of distinct orders must stay the same while one item disappears.
  calistir("DELETE FROM siparis_kalemleri WHERE siparis_id=1 AND urun_adi='PAROL'");
  // Order 4 jumps from the first day of the year window into the current week, so its item
  // "Arveles" enters the shorter lists as well.
  calistir("UPDATE siparisler SET tarih='2027-01-14 08:00:00' WHERE id=4");
  // A changed primary key has to act as a removal of 6 and an addition of 30. Rows remembered by
  // id would otherwise be counted twice.
  calistir("UPDATE askiler SET id=30 WHERE id=6");  // kimliği değişen kayıt
  // Aynı dakikada üç poşet: saniyeli zaman metni dizinde sonra gelir, küçük kimliği olsa da.
  calistir("UPDATE askiler SET koyma_zamani='2027-01-12 10:00:00' WHERE id=1");
  denetle(bugun, "silme ve taşıma");

  // Eski bir yedek: şimdiki hali kopyalanır, sonra yazılır, sonra yedek geri yüklenir ve kaydın aynı
  // numaralı satırları (başka işaretlerle) yeniden yazılır.
  const fs::path yedek = klasor->yol() / "yedek.db";
  // The copy is taken here, so the writes below exist in the live file but not in the backup.
  data::db_yedek_al(yedek);
  std::int64_t once = 0, sonra = 0;
  {
    auto con = data::db_baglan();
    once = (*con.tek("SELECT MAX(id) FROM degisim_kaydi"))[0].tam();
  }
  calistir("INSERT INTO askiler(id, hasta_adi, tc_tam, koyma_zamani, durum) VALUES (40,'Yeni','900','2027-01-15 12:00','askida')");
  calistir("INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (99,30,'2027-01-14 10:00'),(40,1,'2027-01-15 12:30')");
  // Row 99 appears after reminders that already refer to it, so events that had no matching row
  // must now find one.
  calistir("INSERT INTO askiler(id, hasta_adi, tc_tam, koyma_zamani, durum) VALUES (99,'Sonradan','901','2026-11-01 12:00','askida')");
  calistir("UPDATE askiler SET hasta_adi='Bora Tan' WHERE id=8");
  denetle(bugun, "yedekten sonraki yazılar");
  {
    auto con = data::db_baglan();
    // The number reached by the log is read before the restore, because the copy on the next lines
    // overwrites the live database, log included.
    sonra = (*con.tek("SELECT MAX(id) FROM degisim_kaydi"))[0].tam();
    auto kaynak = data::Baglanti::ac(yedek);
    data::cevrimici_kopyala(kaynak, con, false, {}, "meşgul");
  }
  // Geri yüklenen dosyada aynı sayıda yazı: kayıt yine aynı numaraya varır.
  while (true) {
    auto con = data::db_baglan();
    // The restored log continues from its older number. Writes are added until it reaches the
    // earlier maximum again, so the last number alone looks unchanged while the rows behind it
    // differ. The loop ends because each update adds to the log through its trigger.
    if ((*con.tek("SELECT MAX(id) FROM degisim_kaydi"))[0].tam() >= sonra) break;
    con.calistir("UPDATE siparisler SET depo='Depo B' WHERE id=1");
    con.commit();
  }
  // If the writes after the backup had not advanced the log, the loop above would have had nothing
  // to do and the step would prove nothing.
  EXPECT_GT(sonra, once);
  denetle(bugun, "eski yedeğin geri yüklenmesi");

  // Başka bir bağlantı yazarken okunur: yazılmamış işlem görünmez, commit'ten sonra görünür.
  {
    auto yazan = data::db_baglan();
    yazan.calistir("INSERT INTO askiler(id, hasta_adi, tc_tam, koyma_zamani, durum) VALUES (41,'Deniz','999','2027-01-15 13:00','askida')");
    // The insert and the log row written by its trigger belong to one transaction, so the rollback
    // removes both and the next read must find no trace of id 41.
    yazan.rollback();
  }
  denetle(bugun, "geri alınan yazı");

  // Tabloyu yeniden kuran eski bir göç tetikleyiciyi düşürür: deyimlerle okunur; sonraki açılış kurar.
  calistir("DROP TRIGGER degisim_aski_guncelle");
  // With the trigger gone this rename leaves no mark in the log. A reader that trusted the log
  // alone would go on showing the old name.
  calistir("UPDATE askiler SET hasta_adi='Ahmet' WHERE id=30");
  {
    auto con = data::db_baglan();
    EXPECT_FALSE(data::degisim_kaydi_tam(con));
  }
  denetle(bugun, "eksik tetikleyici");
  {
    auto con = data::db_baglan();
    // Puts the missing trigger back. The commit that follows is needed before the connections
    // opened later can see it.
    data::degisim_kaydini_kur(con);
    con.commit();
    EXPECT_TRUE(data::degisim_kaydi_tam(con));
  }
  calistir("UPDATE askiler SET hasta_adi='Mehmet' WHERE id=30");
  denetle(bugun, "yeniden kurulan kayıt");
  // No data changes here, only the day. The weekly window now begins on 2027-01-10, so order 2,
  // dated 2027-01-09, drops out. The step through sys_days keeps the calendar arithmetic right at
  // month ends.
  denetle(year_month_day{sys_days(bugun) + days(1)}, "gün dönümü");
  // The months now run from 2026-03 to 2027-02. Row 11, dated 2027-02-03 and ignored so far in the
  // monthly counts, belongs to the last slot.
  denetle(year_month_day{year(2027), February, day(1)}, "ay dönümü");
}

// Sayımlar değişim başına güncellenir: başka bir terminal yüzlerce adımda poşet ekler, teslim eder,
// siler, dönem ve ay sınırlarının iki yanına taşır, adını ya da kimliğini değiştirir; sipariş ekler,
// taşır, kalemini siler ya da başka siparişe geçirir. Birkaç adımda bir bellekten okunan aylar ve üç
// dönemin listeleri deyimlerle baştan okunanın aynısı olmalı. Az hasta ve ürün: sayılar ilk onun
// sınırında sık sık eşitlenir, listeden düşen ve listeye giren gruplar olur.
TEST_F(AnaVeriDbTest, BellektekiSayimlarDegisimlerleDeyimlerleAyni) {
  // The first eight texts form pairs on either side of the week, month, year and oldest-month
  // boundaries, so a random change of date often crosses exactly one of them. The others add a
  // very old, a future and some ordinary dates.
  const char* zamanlar[] = {"2027-01-09 00:00", "2027-01-08 23:59", "2026-12-17 00:00", "2026-12-16 23:59",
                            "2026-01-16 00:00", "2026-01-15 23:59", "2026-02-01 00:00", "2026-01-31 23:59",
                            "2025-06-01 10:00", "2027-01-15 09:00", "2027-01-12 10:00", "2026-07-04 12:00",
                            "2027-02-03 10:00", "2026-12-31 23:59"};
  const char* adlar[] = {"AYŞE KAYA", "Ayşe  Kaya", "ayşe kaya", "Ali Veli", "ALI VELI", "Can", "CAN", "Bora",
                         "Bora Tan", "Şule", "Zeki", "Ece", "Ömer", "", "  ", "Deniz", "Aslı"};
  const char* tcler[] = {"111", " 111", "222", "333", "444", "555", "", "666", "777"};
  const char* urunler[] = {"PAROL", "parol", " Parol", "ARVELES", "Arveles", "Şurup", "", "Aspirin",
                           "ASPİRİN", "Majezik", "Nurofen", "Vermidon", "Dolorex", "Minoset"};
  std::uint32_t tohum = 11;
  auto sec = [&](std::size_t n) {
    tohum = tohum * 1103515245u + 12345u;
    return static_cast<std::size_t>((tohum >> 16) % n);
  };
  auto metin = [](const char* m) { return data::Deger(std::string(m)); };
  // Picks a row by its position among the first 40 in id order. An offset beyond the end finds no
  // row and gives nullopt: with 25 orders, a draw of 30 turns the step into a no-op.
  auto rastgele = [&](data::Baglanti& con, data::Sql sql) -> std::optional<std::int64_t> {
    const auto r = con.tek(sql, {static_cast<std::int64_t>(sec(40))});
    if (!r) return std::nullopt;
    return (*r)[0].tam();
  };
  auto poset = [&](data::Baglanti& con) {
    // The draws stand in a braced list, whose elements are evaluated from left to right. That
    // keeps the random sequence the same for each compiler; plain function arguments would not
    // guarantee it.
    con.calistir("INSERT INTO askiler(hasta_adi, tc_tam, koyma_zamani, durum) VALUES (?,?,?,'askida')",
                 {metin(adlar[sec(std::size(adlar))]), metin(tcler[sec(std::size(tcler))]),
                  metin(zamanlar[sec(std::size(zamanlar))])});
  };
  auto siparis = [&](data::Baglanti& con) {
    con.calistir("INSERT INTO siparisler(hasta_adi, tarih, durum) VALUES ('x',?,'Hazırlanıyor')",
                 {metin(zamanlar[sec(std::size(zamanlar))])});
    // The id has to be taken before the items are inserted, since each further insert changes the
    // last row number.
    const std::int64_t id = con.son_satir_no();
    // One to four items are drawn independently, so a product may repeat in one order or differ
    // only in case and spaces. Distinct orders, not items, must be counted.
    for (std::size_t k = 1 + sec(4); k > 0; --k)
      con.calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (?,?,1)",
                   {id, metin(urunler[sec(std::size(urunler))])});
  };
  {
    auto con = data::db_baglan();
    for (int i = 0; i < 60; ++i) poset(con);
    for (int i = 0; i < 25; ++i) siparis(con);
    con.commit();
  }
  auto denetle = [&](int adim) {
    SCOPED_TRACE("adım " + std::to_string(adim));
    // This connection serves only the direct statements; ana_oku opens its own through the
    // function passed to it.
    auto con = data::db_baglan();
    for (const auto& d : LIDER_DONEMLER) {
      SCOPED_TRACE(std::string(d.anahtar));
      OkumaIstegi istek;
      istek.istatistik = true;
      istek.listeler = {"siparis", "aski"};
      istek.donem = std::string(d.anahtar);
      const OkumaSonucu s = ana_oku(istek, [] { return data::db_baglan(); }, bugun);
      const std::string sinir = lider_siniri(bugun, d.gun);
      const Istatistik ist = ana_istatistik(con, 2027, 1);
      ASSERT_TRUE(s.istatistik);
      EXPECT_EQ(s.istatistik->aski, ist.aski);
      EXPECT_EQ(s.istatistik->siparis, ist.siparis);
      ASSERT_EQ(s.listeler.size(), 2u);
      EXPECT_EQ(s.listeler[0].second, ana_lider_veri(con, "siparis", sinir));
      EXPECT_EQ(s.listeler[1].second, ana_lider_veri(con, "aski", sinir));
    }
  };
  denetle(0);
  for (int adim = 1; adim <= 300; ++adim) {
    {
      auto con = data::db_baglan();
      // Ten equally likely cases, two of them inserts of askiler rows. Each step makes at most one
      // logical change, so a mismatch points to a few candidates.
      const std::size_t is = sec(10);
      if (is < 2) {
        poset(con);
      } else if (is == 2) {
        if (auto id = rastgele(con, "SELECT id FROM askiler ORDER BY id LIMIT 1 OFFSET ?"))
          con.calistir("UPDATE askiler SET durum='teslim', teslim_zamani='2027-01-15 10:00' WHERE id=?", {*id});
      } else if (is == 3) {
        if (auto id = rastgele(con, "SELECT id FROM askiler ORDER BY id LIMIT 1 OFFSET ?")) con.calistir("DELETE FROM askiler WHERE id=?", {*id});
      } else if (is == 4) {
        if (auto id = rastgele(con, "SELECT id FROM askiler ORDER BY id LIMIT 1 OFFSET ?"))
          con.calistir("UPDATE askiler SET koyma_zamani=? WHERE id=?", {metin(zamanlar[sec(std::size(zamanlar))]), *id});
      } else if (is == 5) {
        if (auto id = rastgele(con, "SELECT id FROM askiler ORDER BY id LIMIT 1 OFFSET ?"))
        {
          // Changing the name can alter the label of a group, or the group itself if there is no
          // identity; changing tc_tam can move the row between the two kinds of key.
          if (sec(2))
            con.calistir("UPDATE askiler SET hasta_adi=? WHERE id=?", {metin(adlar[sec(std::size(adlar))]), *id});
          else
            con.calistir("UPDATE askiler SET tc_tam=? WHERE id=?", {metin(tcler[sec(std::size(tcler))]), *id});
        }
      } else if (is == 6) {
        siparis(con);
      } else if (is == 7) {
        if (auto id = rastgele(con, "SELECT id FROM siparisler ORDER BY id LIMIT 1 OFFSET ?"))
          con.calistir("UPDATE siparisler SET tarih=? WHERE id=?", {metin(zamanlar[sec(std::size(zamanlar))]), *id});
      } else if (is == 8) {
        if (auto id = rastgele(con, "SELECT id FROM siparis_kalemleri ORDER BY id LIMIT 1 OFFSET ?"))
        {
          // Either one item goes or its whole order. In the second case the statement names only
          // the order, so the counts must drop its products without a separate delete of the items
          // in this step.
          if (sec(2))
            con.calistir("DELETE FROM siparis_kalemleri WHERE id=?", {*id});
          else
            con.calistir("DELETE FROM siparisler WHERE id=(SELECT siparis_id FROM siparis_kalemleri WHERE id=?)", {*id});
        }
      } else {
        // Both draws are made before either is tested, so the random sequence advances equally
        // whether or not rows are found. The target may be the order that the item already belongs
        // to, and such a write must change no count.
        const auto k = rastgele(con, "SELECT id FROM siparis_kalemleri ORDER BY id LIMIT 1 OFFSET ?");
        const auto s = rastgele(con, "SELECT id FROM siparisler ORDER BY id LIMIT 1 OFFSET ?");
        if (k && s) con.calistir("UPDATE siparis_kalemleri SET siparis_id=? WHERE id=?", {*s, *k});
      }
      con.commit();
    }
    // Reading after every third step lets several changes pile up, so they have to be applied
    // together and in order rather than one per read.
    if (adim % 3 == 0) denetle(adim);
    // After the first difference the remembered state is wrong in later steps too; stopping here
    // keeps the report at the step where it began.
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
  // 32 bite sığmayan kimlikli poşet: sayımlar yine doğru (o gün deyimlerle), sonraki yazılarda da.
  calistir("INSERT INTO askiler(id, hasta_adi, tc_tam, koyma_zamani, durum) VALUES (5000000000,'Can','444','2027-01-14 10:00','askida')");
  denetle(301);
  // No id is given, and SQLite takes one above the largest, so this row gets 5000000001 and is
  // also too big for 32 bits. The counts must stay right on the second such write as well.
  calistir("INSERT INTO askiler(hasta_adi, tc_tam, koyma_zamani, durum) VALUES ('Can','444','2027-01-14 11:00','askida')");
  denetle(302);
}

// Bellekteki okumaların deyimleri dizinden okur, değişen kayıt kimliğiyle bulunur; akışın kimlik
// listeleri kaynak deyimleriyle aynı dizinden gelir (aynı zamanlı olayların sırası aynı kalsın).
TEST_F(AnaVeriDbTest, BellekDeyimleriDizinKullanir) {
  auto con = data::db_baglan();
  data::Degerler p;
  // The statements of the two large reads take 28 date parameters; tek appends the row id as the
  // last one.
  for (int i = 0; i < 28; ++i) p.emplace_back("2027-01-01");
  data::Degerler tek = p;
  tek.emplace_back(1);
  const data::Degerler sinir{"2027-01-01"}, kimlik{1}, kimlik_sinir{1, "2027-01-01"};
  auto plan = [&](data::Sql sql, const data::Degerler& d) {
    std::string s;
    // The fourth column of EXPLAIN QUERY PLAN holds the readable step, such as the index used. The
    // statement is only planned, so the tables may be empty.
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(sql), d)) s += r[3].metin() + "\n";
    return s;
  };
  struct Ornek {
    data::Sql sql;
    // Held by reference, so the parameter lists must be named variables that outlive the table; a
    // temporary written in the initialiser would not be a safe pattern to rely on here.
    const data::Degerler& p;
    const char* dizin;
  } ornekler[] = {{sorgu::BELLEK_ASKI, p, "COVERING INDEX idx_aski_koyma_kim"},
                  {sorgu::BELLEK_ASKI_TEK, tek, "INTEGER PRIMARY KEY"},
                  {sorgu::BELLEK_SIPARIS, p, "COVERING INDEX idx_sip_tarih"},
                  {sorgu::BELLEK_SIPARIS_TEK, tek, "INTEGER PRIMARY KEY"},
                  {sorgu::BELLEK_SIPARIS_KALEM, sinir, "idx_sip_kalem_sip"},
                  {sorgu::BELLEK_SIPARIS_KALEM_TEK, kimlik, "idx_sip_kalem_sip"},
                  {akis_sorgu::ASKI_TEK, kimlik_sinir, "INTEGER PRIMARY KEY"},
                  {akis_sorgu::TESLIM_TEK, kimlik_sinir, "INTEGER PRIMARY KEY"},
                  {akis_sorgu::SIPARIS_TEK, kimlik_sinir, "INTEGER PRIMARY KEY"},
                  {akis_sorgu::ASKI_KALEM_TEK, kimlik, "idx_aski_kalem_aski"},
                  {akis_sorgu::SIPARIS_KALEM_TEK, kimlik, "idx_sip_kalem_sip"},
                  {akis_sorgu::TESLIM_HEPSI, sinir, "idx_aski_durum_teslim"}};
  for (const auto& o : ornekler) {
    const std::string s = plan(o.sql, o.p);
    EXPECT_NE(s.find(o.dizin), std::string::npos) << o.sql.metin() << "\n" << s;
    // A temporary B-tree means that rows are sorted or grouped apart from the index order.
    EXPECT_EQ(s.find("TEMP B-TREE"), std::string::npos) << o.sql.metin() << "\n" << s;
    // SCAN means walking a whole table or index; a limited read shows up as SEARCH. One such step
    // would make the cost grow with all records instead of the window or the changed row.
    EXPECT_EQ(s.find("SCAN"), std::string::npos) << o.sql.metin() << "\n" << s;
  }
  // Bellekteki akış eşit zamanlıları zaman metnine, sonra kimliğe göre dizer: kaynağın deyimi ve
  // önbelleğin baştan okuması aynı zaman dizininden okumalı.
  const std::pair<data::Sql, const char*> dizinler[] = {{akis_sorgu::ASKI, "idx_aski_koyma "},
                                                        {akis_sorgu::TESLIM, "idx_aski_durum_teslim "},
                                                        {akis_sorgu::TESLIM_HEPSI, "idx_aski_durum_teslim "},
                                                        {akis_sorgu::SIPARIS, "idx_sip_tarih "}};
  for (const auto& [sql, dizin] : dizinler) {
    const std::string s = plan(sql, sinir);
    // The trailing space in the index name matters: without it "idx_aski_koyma" would also match
    // "idx_aski_koyma_kim", whose order among equal times may differ.
    EXPECT_NE(s.find(std::string("INDEX ") + dizin), std::string::npos) << sql.metin() << "\n" << s;
  }
}

TEST_F(AnaVeriDbTest, KimlikSutunuYoksaAdlaGruplanir) {
  calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('A','2027-01-10 10:00','askida')");
  auto con = data::db_baglan();
  // Renaming the column gives a table without tc_tam while the row stays in place. The identity
  // statement can then no longer be prepared, and the list has to come from grouping by name.
  con.calistir("ALTER TABLE askiler RENAME COLUMN tc_tam TO tc_eski");
  con.commit();
  const LiderListesi beklenen = {{"A", 1}};
  EXPECT_EQ(ana_lider_veri(con, "aski", "2027-01-09"), beklenen);
}

TEST_F(AnaVeriDbTest, SorgularZamanDizinleriniKullanir) {
  auto con = data::db_baglan();
  // The upper limit ends in byte 0xFF, which does not occur in UTF-8 text. Any date beginning with
  // "2027-01" therefore sorts below it, and the range can be read from the index without applying
  // a function to the column.
  const data::Degerler aralik{"2027-01", "2027-01\xff"}, sinir{"2027-01-01"};
  struct Ornek {
    data::Sql sql;
    const data::Degerler& p;
    const char* dizin;
    bool agacsiz;  // satırlar geçici ağaca yazılmadan dizinden okunur
  } ornekler[] = {{sorgu::ASKI_AYLIK, aralik, "COVERING INDEX idx_aski_koyma", true},
                  {sorgu::SIPARIS_AYLIK, aralik, "COVERING INDEX idx_sip_tarih", true},
                  {sorgu::LIDER_SIPARIS, sinir, "idx_sip_kalem_sip", true},
                  {sorgu::LIDER_SIPARIS, sinir, "idx_sip_tarih", true},
                  {sorgu::LIDER_ASKI, sinir, "COVERING INDEX idx_aski_koyma_kim", true},
                  {sorgu::LIDER_ASKI_ADLA, sinir, "COVERING INDEX idx_aski_koyma_kim", true}};
  for (const auto& o : ornekler) {
    std::string plan;
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(o.sql), o.p))
      plan += r[3].metin() + "\n";
    EXPECT_NE(plan.find(o.dizin), std::string::npos) << o.sql.metin() << "\n" << plan;
    if (o.agacsiz) {
      EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << o.sql.metin() << "\n" << plan;
    }
  }
}

TEST_F(AnaVeriDbTest, TekBaglantiylaOkumaVeAcilamayanBaglanti) {
  calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('A','2027-01-10 10:00','askida')");
  OkumaIstegi istek;
  istek.sayilar = true;
  istek.istatistik = true;
  istek.listeler = {"siparis", "aski"};
  int baglanti = 0;
  const OkumaSonucu s = ana_oku(
      istek,
      [&] {
        // Counts how often a connection is requested: counters, months and both lists must share a
        // single one.
        ++baglanti;
        return data::db_baglan();
      },
      bugun);
  EXPECT_EQ(baglanti, 1);
  // tamam separates a complete read from the one below, whose zeros and empty lists would
  // otherwise look like a real empty database.
  EXPECT_TRUE(s.tamam);
  ASSERT_TRUE(s.sayilar && s.istatistik);
  EXPECT_EQ(s.sayilar->aski, 1);
  EXPECT_EQ(s.istatistik->aski[11], 1);
  ASSERT_EQ(s.listeler.size(), 2u);
  EXPECT_EQ(s.listeler[1].second.size(), 1u);

  // Açılamayan veritabanı: sıfırlar, ay anahtarları ve boş listeler; hata yukarı çıkmaz.
  const OkumaSonucu bos = ana_oku(istek, []() -> data::Baglanti { throw std::runtime_error("kilitli"); }, bugun);
  EXPECT_FALSE(bos.tamam);  // sayfa tazelenmiş saymaz
  ASSERT_TRUE(bos.sayilar && bos.istatistik);
  EXPECT_EQ(bos.sayilar->aski, 0);
  // The month keys are computed from the day alone, so they are filled in even when no connection
  // could be opened.
  EXPECT_EQ(bos.istatistik->aylar.back(), "2027-01");
  EXPECT_EQ(bos.istatistik->aski[11], 0);
  // Each requested list still has its entry, in the requested order, only without rows. The caller
  // can index the result the same way after a failure.
  ASSERT_EQ(bos.listeler.size(), 2u);
  EXPECT_TRUE(bos.listeler[0].second.empty());
}

}  // namespace
}  // namespace morvadelin::home
