// Sipariş listesinin ekransız kuralları: bekleme günü, durum okunuşu, satır kaydı, arama ve çipler,
// kart sırası, sütun sayısı, ok gezintisi ve veritabanından okuma (sınır, kalemler).
#include <gtest/gtest.h>

#include "core/metin.h"
#include "data/baglanti.h"
#include "destek/gecici.h"
#include "orders/duzenleme.h"
#include "orders/siparis_listesi.h"

namespace morvadelin::orders {
namespace {

// Follows an order from raw record to screen text. Most tests fill a HamSiparis, let satir_kur
// turn it into a SiparisSatiri, and pass that on to the search, sorting, counting or card
// functions. Every "now" is built by this helper from a day, hour and minute in September 2026, so
// waiting times do not depend on when the tests run. Column count, arrow movement and panel text
// are checked directly on plain values. The last test writes orders into a temporary database and
// reads them back through siparisleri_oku and detay_oku.
core::Zaman an(int g, int s, int d) { return core::Zaman{2026, 9, g, s, d, 0}; }

TEST(SiparisListesi, BeklemeGunuTam24SaatlerAsagiYuvarlanir) {
  struct Ornek {
    const char* tarih;
    core::Zaman simdi;
    // Empty means the date could not be read. Otherwise it is the elapsed time in whole 24-hour
    // periods, rounded down: 23 hours 59 minutes give 0 although the calendar day has changed, and
    // one minute in the future gives -1, where cutting off the fraction would give 0.
    std::optional<int> beklenen;
  };
  const Ornek ornekler[] = {
      {"2026-09-25 13:38:00", an(26, 13, 37), 0},  // dün 13:38, bugün 13:37
      {"2026-09-25 13:38:00", an(26, 13, 38), 1},
      {"2026-09-25 13:38", an(27, 13, 37), 1},
      {"2026-09-26 13:39", an(26, 13, 38), -1},  // bir dakika ileride
      {"25/09/2026 13:38", an(26, 13, 38), 1},   // eski gün önde biçim
      {"", an(26, 13, 38), std::nullopt},
      {"yarin", an(26, 13, 38), std::nullopt},
  };
  for (const auto& o : ornekler) EXPECT_EQ(bekleme_gun(o.tarih, o.simdi), o.beklenen) << o.tarih;
  EXPECT_EQ(bekleme_gun(std::nullopt, an(26, 1, 1)), std::nullopt);
}

TEST(SiparisListesi, DurumDildenBagimsizKucukHarfleOkunur) {
  struct Ornek {
    std::optional<std::string> odeme, cikis;
    // 1 is done, 0 is not done and empty is unknown. The two must stay apart, because the filters
    // and badges treat 0 as an answer.
    std::optional<int> ucret, cik;
  };
  const Ornek ornekler[] = {
      {"Ücret Alındı", "Çıkış Yapıldı", 1, 1},
      {"Ücret Alınmadı", "Çıkış Yapılmadı", 0, 0},
      {"ÜCRET ALINMADI", "ÇIKIŞ YAPILDI", 0, 1},
      {"ÜCRET ALINDI", "ÇIKIŞ YAPILMADI", 1, 0},  // büyük I küçülünce noktalı i olur
      {"Çıkış Yapıldı", "Ücret Alındı", std::nullopt, std::nullopt},  // öteki alanın sözcükleri sayılmaz
      {"", "", std::nullopt, std::nullopt},
      {std::nullopt, "bekliyor", std::nullopt, std::nullopt},
  };
  for (const auto& o : ornekler) {
    HamSiparis h;
    h.id = 5;
    h.odeme = o.odeme;
    h.cikis = o.cikis;
    auto s = satir_kur(h, an(26, 12, 0));
    EXPECT_EQ(s.ucret_d, o.ucret) << o.odeme.value_or("NULL");
    EXPECT_EQ(s.cikis_d, o.cik) << o.cikis.value_or("NULL");
  }
}

TEST(SiparisListesi, SatirKaydiBosAlanlariDoldurur) {
  // Only the number and the date are set, so the other fields show what satir_kur puts in for
  // missing values.
  HamSiparis h;
  h.id = 42;
  h.tarih = "2026-09-24 09:05:33";
  auto s = satir_kur(h, an(26, 10, 0));
  EXPECT_EQ(s.iid, "42");
  EXPECT_EQ(s.no, "#42");
  EXPECT_EQ(s.hasta, "?");
  EXPECT_EQ(s.telefon, "-");
  EXPECT_EQ(s.personel, "-");
  EXPECT_EQ(s.ucret, "-");
  // The stored year-first form is turned round for display and the seconds are dropped.
  EXPECT_EQ(s.tarih, "24/09/2026 09:05");
  EXPECT_EQ(s.bekleme, "2 g");
  // From 24 September 09:05:33 to 26 September 10:00 is two days and almost an hour, hence 2.
  EXPECT_EQ(s.gun, 2);
  EXPECT_EQ(s.urunler, "");
  // A date that cannot be read is still shown as it stands, but it yields no waiting time. Only a
  // blank one, tried below, becomes "-".
  h.tarih = "kelime";
  s = satir_kur(h, an(26, 10, 0));
  EXPECT_EQ(s.tarih, "kelime");
  EXPECT_EQ(s.bekleme, "-");
  EXPECT_EQ(s.gun, std::nullopt);
  h.tarih = "  ";
  EXPECT_EQ(satir_kur(h, an(26, 10, 0)).tarih, "-");
}

// Builds rows that differ in number only. The name has no digits and there is no date, so a search
// for a number can match nothing else.
std::vector<SiparisSatiri> numarali(std::initializer_list<int> idler) {
  std::vector<SiparisSatiri> r;
  for (int id : idler) {
    HamSiparis h;
    h.id = id;
    h.hasta = "Hasta";
    r.push_back(satir_kur(h, an(26, 10, 0)));
  }
  return r;
}

TEST(SiparisListesi, AramaDuzAltMetinVeKokKucukHarf) {
  // The query is trimmed to "#12" and matched inside the displayed number. "#1200" contains it,
  // but "#212" does not, although it contains 12.
  auto satirlar = numarali({12, 120, 129, 1200, 13, 212});
  std::vector<std::string> bulunan;
  // kart_sirasi returns pointers to the rows, so satirlar has to outlive the result.
  for (const auto* s : kart_sirasi(satirlar, "  #12 ", {})) bulunan.push_back(s->iid);
  EXPECT_EQ(bulunan, (std::vector<std::string>{"12", "120", "129", "1200"}));

  HamSiparis h;
  h.id = 1;
  h.hasta = "İSMAİL Işık";
  h.urunler = "Parol\nAugmentin";
  auto s = satir_kur(h, an(26, 10, 0));
  struct Ornek {
    const char* q;
    bool uyar;
  };
  const Ornek ornekler[] = {
      {"ismail", false},  // "İ" kökte "i̇" olur: Türkçe katlama yapılmaz
      {"İSMAİL", true},   {"işık", true},    {"ışık", false},  // "I" kökte "i" olur
      {"augmentin", true},
      {"parol augmentin", false},            // kalemler satır sonuyla ayrılır
      {"?", false},       {"", true},
  };
  for (const auto& o : ornekler) EXPECT_EQ(satir_uyar(s, o.q, {}), o.uyar) << o.q;
}

TEST(SiparisListesi, CiplerBirlesirVeTarihSirasiKararlidir) {
  auto yap = [](int id, std::optional<std::string> tarih, std::optional<std::string> odeme) {
    HamSiparis h;
    h.id = id;
    h.tarih = std::move(tarih);
    h.odeme = std::move(odeme);
    return satir_kur(h, an(26, 10, 0));
  };
  // Against 26 September 10:00 the rows are 2, unreadable, 9, 2 and 0 days old. Rows 1 and 4 share
  // the same time and so test the tie.
  std::vector<SiparisSatiri> satirlar = {yap(1, "2026-09-24 10:00", "Ücret Alındı"),
                                         yap(2, "olmaz", std::nullopt),
                                         yap(3, "2026-09-17 10:00", "Ücret Alınmadı"),
                                         yap(4, "2026-09-24 10:00", "Ücret Alınmadı"),
                                         yap(5, "2026-09-26 09:00", std::nullopt)};
  auto idler = [&](const SiparisSuzgeci& f, std::string_view q = "") {
    std::vector<std::string> r;
    for (const auto* s : kart_sirasi(satirlar, q, f)) r.push_back(s->iid);
    return r;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(idler({.tarih = "eski"}), (V{"3", "1", "4", "5", "2"}));  // 9 gün, 2, 2 (numarayla), 0, okunamaz
  // This is not the plain reverse of the list above: the tied rows 1 and 4 keep their order in
  // both directions, and the unreadable date moves from last to first.
  EXPECT_EQ(idler({.tarih = "yeni"}), (V{"2", "5", "1", "4", "3"}));
  // The day filter is a minimum, so the 9-day row passes too, while a row with an unreadable date
  // drops out. With no date sort chosen the rows keep their given order.
  EXPECT_EQ(idler({.gun = 2}), (V{"1", "3", "4"}));
  // Filters combine with "and": rows 3 and 4 are unpaid, but only row 3 has waited at least 3
  // days.
  EXPECT_EQ(idler({.gun = 3, .ucret = 0}), (V{"3"}));
  EXPECT_EQ(idler({.ucret = 1}), (V{"1"}));
  // Neither a blank query nor a sort direction hides any order, so they do not count as an active
  // filter.
  EXPECT_FALSE(suzgec_acik(" ", {.tarih = "eski"}));
  EXPECT_TRUE(suzgec_acik("a", {}));
  // A filter set to 0 is still set; testing the value instead of its presence would miss it.
  EXPECT_TRUE(suzgec_acik("", {.cikis = 0}));
  auto sayi = cip_sayilari(satirlar);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces. The count itself is of rows with at least one day: 1, 3 and 4.
  EXPECT_EQ((sayi[{"gun", "1"}]), 3);
  EXPECT_EQ((sayi[{"gun", "3"}]), 1);
  EXPECT_EQ((sayi[{"ucret", "0"}]), 2);
  EXPECT_EQ((sayi[{"cikis", "1"}]), 0);
}

TEST(SiparisListesi, SutunSayisiVeOkGezintisi) {
  // From the second column on, each further column takes 172 more: 348, 520, 692. Widths 0 and 1
  // give back the second argument, here 5, while 10 is already treated as a real width and yields
  // one column.
  const std::pair<int, int> genislikler[] = {{347, 1}, {348, 2}, {519, 2}, {520, 3}, {692, 4}, {1, 5}, {0, 5}, {10, 1}};
  for (auto [g, n] : genislikler) EXPECT_EQ(kart_sutun_sayisi(g, 5), n) << g;

  // Dört sütun, son satırda iki kart: 1..4 / 5..8 / 9 10.
  std::vector<std::string> sira;
  for (int i = 1; i <= 10; ++i) sira.push_back(std::to_string(i));
  using O = std::optional<std::string>;
  // The last two arguments are the row step and the column step. From index 7 a row down would be
  // index 11, past the end, so the last card is taken.
  EXPECT_EQ(kart_git(sira, 4, "8", 1, 0), O("10"));  // dördüncü sütundan kısa son satıra: ikinci kart
  EXPECT_EQ(kart_git(sira, 4, "6", 1, 0), O("10"));
  EXPECT_EQ(kart_git(sira, 4, "10", -1, 0), O("6"));
  // No result means there is nowhere to go; the selection does not wrap from the top row to the
  // bottom.
  EXPECT_EQ(kart_git(sira, 4, "2", -1, 0), std::nullopt);
  EXPECT_EQ(kart_git(sira, 4, "10", 1, 0), std::nullopt);
  // Sideways movement follows the list and not the row, so the end of the first row leads to the
  // start of the second.
  EXPECT_EQ(kart_git(sira, 4, "4", 0, 1), O("5"));
  EXPECT_EQ(kart_git(sira, 4, "1", 0, -1), std::nullopt);
  // With nothing selected, an arrow key picks the first card; an empty list, next line, has none
  // to pick.
  EXPECT_EQ(kart_git(sira, 4, std::nullopt, 1, 0), O("1"));
  EXPECT_EQ(kart_git({}, 4, std::nullopt, 1, 0), std::nullopt);
}

TEST(SiparisListesi, KartIcerigiKesmeleriVeRozetleri) {
  auto kart = [](std::optional<std::string> hasta, std::optional<std::string> urunler,
                 std::optional<std::string> odeme = std::nullopt, std::optional<std::string> cikis = std::nullopt) {
    HamSiparis h;
    h.id = 7;
    h.hasta = std::move(hasta);
    h.urunler = std::move(urunler);
    h.odeme = std::move(odeme);
    h.cikis = std::move(cikis);
    return kart_icerigi(satir_kur(h, an(26, 10, 0)));
  };
  const std::string ad34 = "Abdurrahman Şükrü Yılmazoğlu Çelik";  // 34 karakter
  // Guards the test data: the name must be exactly at the limit in characters, though it takes
  // more bytes.
  ASSERT_EQ(core::uzunluk(ad34), 34u);
  struct AdOrnegi {
    std::optional<std::string> hasta;
    // The limit is 34 characters. A space left at the cut is dropped before "…", so a result can
    // be shorter than the limit.
    std::string beklenen;
  };
  const AdOrnegi adlar[] = {
      {ad34, ad34},
      {ad34 + "x", "Abdurrahman Şükrü Yılmazoğlu Çeli…"},             // 35: ilk 33 ve "…"
      {"Abdurrahman Şükrü Yılmazoğlu Çeli kx", "Abdurrahman Şükrü Yılmazoğlu Çeli…"},
      {"Abdurrahman Şükrü Yılmazoğlu Çel kx", "Abdurrahman Şükrü Yılmazoğlu Çel…"},  // 33. boşluk: 32 ve "…"
      {"  Ayşe \t Gül\nIşık  ", "Ayşe Gül Işık"},
      {std::nullopt, "?"},
      {"", "?"},
  };
  for (const auto& o : adlar) EXPECT_EQ(kart(o.hasta, std::nullopt).ad, o.beklenen) << o.hasta.value_or("NULL");

  // The two item lines have different limits, 54 and 36. These strings fill them exactly and must
  // stay whole; one more character each, further down, costs the last two and adds "…".
  const std::string u54(54, 'a'), u36(36, 'b');
  auto k = kart("A", u54 + "\n" + u36 + "\nÜçüncü");
  EXPECT_EQ(k.kalemler, (std::vector<std::string>{u54, u36}));
  // The card shows two items, and the third is only counted.
  EXPECT_EQ(k.fazla, 1);
  k = kart("A", u54 + "x\n" + u36 + "x");
  EXPECT_EQ(k.kalemler, (std::vector<std::string>{std::string(53, 'a') + "…", std::string(35, 'b') + "…"}));
  EXPECT_EQ(k.fazla, 0);
  EXPECT_TRUE(kart("A", "\n  \n\t").kalemler.empty());
  // Spaces inside an item are folded and blank lines are skipped, so the gap between the two
  // products takes up no item line.
  EXPECT_EQ(kart("A", " Parol   500 \n\nAspirin").kalemler, (std::vector<std::string>{"Parol 500", "Aspirin"}));

  struct DurumOrnegi {
    std::optional<std::string> odeme, cikis;
    // Unknown payment still gets a badge with a dash, whereas an unknown exit gives empty text.
    const char *ucret, *cik;
  };
  const DurumOrnegi durumlar[] = {{"Ücret Alındı", "Çıkış Yapıldı", "ÜCRET ALINDI", "ÇIKIŞ YAPILDI"},
                                  {"Ücret Alınmadı", "Çıkış Yapılmadı", "ÜCRET ALINMADI", "ÇIKIŞ YAPILMADI"},
                                  {std::nullopt, std::nullopt, "ÜCRET —", ""}};
  for (const auto& d : durumlar) {
    k = kart("A", std::nullopt, d.odeme, d.cikis);
    EXPECT_EQ(k.ucret, d.ucret);
    EXPECT_EQ(k.cikis, d.cik);  // boş: çıkış rozeti yok
  }
  // This row has not been through satir_kur, so kart_icerigi must supply the number and name
  // placeholders itself.
  SiparisSatiri bos;
  EXPECT_EQ(kart_icerigi(bos).no, "#?");
  EXPECT_EQ(kart_icerigi(bos).ad, "?");
}

TEST(SiparisListesi, KenarUcGundenUyarirYediGundenTehlike) {
  // Values on both sides of each threshold, 2 and 3, 6 and 7, pin where the level changes. Unknown
  // and future dates count as ordinary.
  const std::pair<std::optional<int>, Kenar> ornekler[] = {
      {std::nullopt, Kenar::Olagan}, {-1, Kenar::Olagan}, {0, Kenar::Olagan},  {2, Kenar::Olagan},
      {3, Kenar::Uyari},             {6, Kenar::Uyari},   {7, Kenar::Tehlike}, {40, Kenar::Tehlike}};
  for (auto [gun, kenar] : ornekler) EXPECT_EQ(kenar_seviyesi(gun), kenar) << gun.value_or(-99);
}

TEST(SiparisListesi, PanelMetniVeKisaltma) {
  EXPECT_EQ(kisa(std::string(28, 'a'), 28), std::string(28, 'a'));
  EXPECT_EQ(kisa(std::string(29, 'a'), 28), std::string(27, 'a') + "…");
  EXPECT_EQ(kisa("Selçuk Ecza Deposu Ankara", 22), "Selçuk Ecza Deposu An…");  // 25 → 21 ve "…"
  EXPECT_EQ(kisa("   ", 22), "");
  EXPECT_EQ(kisa("akşam\ngelecek,\t arayın", 34), "akşam gelecek, arayın");
  EXPECT_EQ(kisa(std::nullopt, 34), "");

  SiparisDetayi d;
  d.hasta_adi = "Ayşe  Gül";
  d.ekleyen = "Eda";
  d.telefon = "5551112233";
  d.kalemler = {{"Parol", "2"}, {"Aspirin", "1"}};
  auto p = panel_metni(12, d);
  EXPECT_EQ(p.hasta, "Ayşe Gül");
  EXPECT_EQ(p.rno, "Eda    #12    ☎ 5551112233");
  EXPECT_EQ(p.urunler, "2 adet  Parol\n1 adet  Aspirin");
  // No value means no badge at all, which differs from the empty text expected further down.
  EXPECT_EQ(p.depo, std::nullopt);
  EXPECT_EQ(p.notu, std::nullopt);

  SiparisDetayi bos;
  bos.ekleyen = "";
  bos.depo = "   ";  // yalnızca boşluk: rozet görünür, değeri boş
  bos.notlar = "Hasta\nakşam gelecek";
  p = panel_metni(3, bos);
  EXPECT_EQ(p.hasta, "—");
  // Missing parts are left out together with their separator, so no stray spaces surround the
  // number.
  EXPECT_EQ(p.rno, "#3");
  EXPECT_EQ(p.depo, "");
  EXPECT_EQ(p.notu, "Hasta akşam gelecek");
  EXPECT_EQ(p.urunler, "(ürün kaydı yok)");
}

TEST(SiparisListesi, OkumaEnKucuk300HazirlananVeKalemleri) {
  test::GeciciKlasor d;
  auto con = data::db_baglan(d.yol() / "db.sqlite");
  con.calistir("CREATE TABLE siparisler (id INTEGER PRIMARY KEY, hasta_adi TEXT, telefon TEXT, tarih TEXT, "
               "odeme_durumu TEXT, cikis_durumu TEXT, depo TEXT, ekleyen TEXT, notlar TEXT, durum TEXT)");
  con.calistir("CREATE TABLE siparis_kalemleri (id INTEGER PRIMARY KEY, siparis_id INTEGER, barkod TEXT, "
               "urun_adi TEXT, miktar INTEGER)");
  con.calistir("BEGIN");
  // Of 302 orders, number 2 has another status, which leaves 301 for a limit of 300. The lowest
  // numbers win, so 302 is the one left out and the list ends at 301.
  for (int i = 1; i <= 302; ++i)
    con.calistir("INSERT INTO siparisler(id, hasta_adi, durum) VALUES (?, ?, ?)",
                 {static_cast<std::int64_t>(i), "H" + std::to_string(i),
                  std::string(i == 2 ? "Eczanede Hazır" : "Hazırlanıyor")});
  con.calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi) VALUES (1, 'Parol'), (1, 'Aspirin')");
  con.calistir("COMMIT");
  auto ham = siparisleri_oku(con);
  ASSERT_EQ(ham.size(), 300u);
  EXPECT_EQ(ham.front().id, 1);
  EXPECT_EQ(ham[1].id, 3);  // hazır olan okunmaz
  EXPECT_EQ(ham.back().id, 301);
  ASSERT_TRUE(ham.front().urunler);
  // The item names arrive in one text, split by line breaks. Only the break is checked, so the
  // order of the names is left open here.
  EXPECT_NE(ham.front().urunler->find('\n'), std::string::npos);
  // An order without items has no value at all, not an empty text.
  EXPECT_FALSE(ham[1].urunler);

  // Ayrıntı: kalemler saklandığı sırayla, miktar metinle; olmayan sipariş boş.
  con.calistir("UPDATE siparis_kalemleri SET miktar=3 WHERE urun_adi='Parol'");
  auto ayr = detay_oku(con, 1);
  ASSERT_TRUE(ayr);
  EXPECT_EQ(ayr->hasta_adi, "H1");
  // Aspirin was inserted without a quantity, and that NULL is read as empty text rather than as 0.
  EXPECT_EQ(ayr->kalemler, (std::vector<std::pair<std::string, std::string>>{{"Parol", "3"}, {"Aspirin", ""}}));
  EXPECT_FALSE(detay_oku(con, 9999));
}

}  // namespace
}  // namespace morvadelin::orders
