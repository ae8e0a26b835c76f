// Düzenleyicilerin saf kuralları tablolarla: hatırlatmanın katı okunuşu ve saklanan biçimi, görev
// saatinin int() okunuşu, ay ızgarası, saat listesi ve kaydırma yeri, hızlı hatırlatma hedefleri,
// görev formunun sıralı denetimi ve yazdığı değerler, personel listesi, açılır kutunun yeri.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tasks/duzenleyici_kurallari.h"

namespace morvadelin::tasks {
namespace {

using data::Deger;

// hatirlatma_oku gets the date and the time as two separate texts and joins them into one sortable
// "YYYY-MM-DD HH:MM" string, padding short parts: "2/9/2026" with "9:5" becomes "2026-09-02
// 09:05". Anything else gives nullopt, so a caller must test the result before it stores it.
TEST(NotHatirlatmasi, KatiOkunusVeSaklananBicim) {
  struct Ornek {
    const char *tarih, *saat;
    std::optional<std::string> beklenen;
  };
  // The rejected rows cover different rules: days missing from the calendar (31 April, 29 February
  // 2027), values just past the range (24:00, 12:60), wrong separators, a wrong digit count, and a
  // field left empty. 29/02/2028 passes because 2028 is a leap year.
  const Ornek ornekler[] = {
      {"2/9/2026", "9:5", "2026-09-02 09:05"},
      {" 02/09/2026 ", " 14:30 ", "2026-09-02 14:30"},
      {"29/02/2028", "23:59", "2028-02-29 23:59"},
      {"01/01/2020", "0:0", "2020-01-01 00:00"},  // geçmiş an sorusuz kabul
      {"31/04/2026", "10:00", std::nullopt},
      {"29/02/2027", "10:00", std::nullopt},
      {"02/09/2026", "24:00", std::nullopt},
      {"02/09/2026", "12:60", std::nullopt},
      {"02/09/2026", "14.30", std::nullopt},
      {"02/09/2026", "1430", std::nullopt},
      {"02/09/26", "14:30", std::nullopt},
      {"02/09/02026", "14:30", std::nullopt},
      {"002/09/2026", "14:30", std::nullopt},
      {"2026-09-02", "14:30", std::nullopt},
      {"02/09/2026 14:30", "", std::nullopt},  // tarih alanında saat: başka hiçbir şey olmaz
      {"02/09/2026", "14:30:00", std::nullopt},
      {"02/09/2026", "", std::nullopt},
      {"", "14:30", std::nullopt},
      {"٠٢/٠٩/٢٠٢٦", "14:30", std::nullopt},  // yalnızca ASCII rakamlar
  };
  for (const auto& o : ornekler) EXPECT_EQ(hatirlatma_oku(o.tarih, o.saat), o.beklenen) << o.tarih << " | " << o.saat;
  // The message is compared whole, with its line break and double spaces, so rewording it in the
  // rules header breaks this test.
  EXPECT_EQ(ZAMAN_OKUNAMADI_METIN, "Tarihi gg/aa/yyyy, saati SS:DD biçiminde yazın.\nÖrnek: 02/09/2026  ve  14:30");
}

TEST(Takvim, OkunanTarihVeYazilanMetin) {
  using namespace std::chrono;
  // An optional date compares equal to a plain one only when it holds a value, so a failed read
  // also fails here. The one-digit day and month are accepted, the surrounding spaces dropped.
  EXPECT_EQ(tarih_oku_kati("5/3/2026"), 2026y / March / 5);
  EXPECT_EQ(tarih_oku_kati("  05/03/2026 "), 2026y / March / 5);
  // A date followed by a time is refused here, while the one-off task rows further down accept
  // "02/09/2026 14:30". The two readers must not be swapped for each other.
  for (const char* bozuk : {"", "05/03/26", "31/02/2026", "05/03/2026 10:30", "05-03-2026", "5/3/2026x"})
    EXPECT_FALSE(tarih_oku_kati(bozuk)) << bozuk;
  // The arguments run day, month, year, whereas ay_izgarasi and ay_kaydir take the year first.
  EXPECT_EQ(takvim_metni(5, 3, 2026), "05/03/2026");
}

TEST(Takvim, AyIzgarasiPazartesidenBaslar) {
  // Mart 2026 Pazar başlar, 31 gün: altı satır, ilki yalnızca 1'i 6. sütunda tutar.
  const auto mart = ay_izgarasi(2026, 3);
  // Six empty cells before day 1 plus 31 days fill 37 cells, which needs six rows of seven. The
  // last row starts at cell 35, so its first day is 35 - 6 + 1 = 30.
  ASSERT_EQ(mart.size(), 6u);
  EXPECT_EQ(mart[0], (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(mart[5], (std::array<int, 7>{30, 31, 0, 0, 0, 0, 0}));
  // Şubat 2027 Pazartesi başlar, 28 gün: dört tam satır.
  const auto subat = ay_izgarasi(2027, 2);
  // With no empty cell in front, 28 days fill exactly four rows; no blank fifth row may follow.
  // Row 3, column 6 is day 3 * 7 + 6 + 1 = 28.
  ASSERT_EQ(subat.size(), 4u);
  EXPECT_EQ(subat[0], (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(subat[3][6], 28);
  // Her ayda günler bir kez ve sırayla.
  for (int ay = 1; ay <= 12; ++ay) {
    // The expected day restarts at 1 for each month and moves on only at a filled cell. A skipped,
    // repeated or misplaced day therefore breaks the comparison from that cell on. 2028 brings a
    // 29-day February into the run.
    int beklenen = 1;
    for (const auto& h : ay_izgarasi(2028, ay))
      for (int g : h) {
        // Zero marks a cell outside the month, so it is passed over without moving the counter.
        if (g) {
          EXPECT_EQ(g, beklenen++) << ay;
        }
      }
  }
  // A step across the year's end must carry into the year: one month before January 2026 is
  // December 2025, never month 0.
  EXPECT_EQ(ay_kaydir(2026, 1, -1), (std::pair{2025, 12}));
  EXPECT_EQ(ay_kaydir(2026, 12, 1), (std::pair{2027, 1}));
  EXPECT_EQ(ay_kaydir(2026, 6, 1), (std::pair{2026, 7}));
}

TEST(SaatSecici, ListeVeKaydirmaYeri) {
  const auto liste = saat_listesi();
  // Both ends are in the list: twelve hours in half-hour steps give 24 intervals and so 25
  // entries.
  ASSERT_EQ(liste.size(), 25u);
  EXPECT_EQ(liste.front(), "08:00");
  EXPECT_EQ(liste[1], "08:30");
  EXPECT_EQ(liste.back(), "20:00");
  // The step need not divide the range. After 09:50 the next entry would be 10:15, past the end
  // hour, so the list stops short of 10:00.
  EXPECT_EQ(saat_listesi(9, 10, 25), (std::vector<std::string>{"09:00", "09:25", "09:50"}));
  // A start hour after the end hour gives an empty list, not an error or a wrap past midnight.
  EXPECT_TRUE(saat_listesi(12, 9).empty());

  struct Ornek {
    const char* deger;
    std::optional<int> sira;
  };
  // The place is found by exact text, so "9:00" has none although "09:00" is in the list. 12:00
  // lies eight half hours after 08:00, which makes it index 8.
  const Ornek ornekler[] = {{"08:30", 1}, {"12:00", 8}, {"20:00", 24}, {"9:00", std::nullopt},
                            {"07:15", std::nullopt}, {"21:00", std::nullopt}, {"", std::nullopt}, {"ab:cd", std::nullopt}};
  for (const auto& o : ornekler) EXPECT_EQ(saat_sirasi(o.deger, liste), o.sira) << o.deger;
  // 12:00 dördüncü görünen satır: görünüm 10:30'da (5. giriş) başlar.
  EXPECT_DOUBLE_EQ(saat_kaydirma_kesri(8, 25), 5.0 / 25);
  // Three rows are kept above the chosen one, as 8 - 3 = 5 shows above. For index 1 that would be
  // -2, which is held at 0.
  EXPECT_DOUBLE_EQ(saat_kaydirma_kesri(1, 25), 0.0);
  // One unit is 120 of delta, with the sign turned round: -240 scrolls 2 down, 120 scrolls 1 up.
  // The division drops the rest towards zero, so -119 gives 0 and -300 gives 2.
  const std::pair<int, int> tekerlek[] = {{-240, 2}, {120, -1}, {-120, 1}, {60, 0}, {-119, 0}, {-300, 2}};
  for (auto [delta, birim] : tekerlek) EXPECT_EQ(tekerlek_birimi(delta), birim) << delta;
}

TEST(NotHizliDugmeleri, Hedefler) {
  struct Ornek {
    core::Zaman simdi;
    int gun;
    // Each row fills just one of the two: saat sets the clock to that full hour, dakika adds
    // minutes to the present time.
    std::optional<int> saat, dakika;
    core::Zaman beklenen;
  };
  // The days are added first, then the hour is set or the minutes added, and the seconds become 0.
  // From 23:30, 60 minutes reach 00:30 of the next day. A target already past stays as it is: at
  // 18:00, "today 17:00" is not moved to tomorrow.
  const Ornek ornekler[] = {
      {{2026, 3, 7, 23, 30, 0}, 0, std::nullopt, 60, {2026, 3, 8, 0, 30, 0}},     // 1 saat sonra, gece yarısı
      {{2026, 3, 7, 14, 37, 52}, 0, std::nullopt, 60, {2026, 3, 7, 15, 37, 0}},   // saniye atılır
      {{2026, 3, 7, 18, 0, 0}, 0, 17, std::nullopt, {2026, 3, 7, 17, 0, 0}},      // geçmiş bugün 17:00
      {{2026, 2, 28, 10, 5, 9}, 1, 9, std::nullopt, {2026, 3, 1, 9, 0, 0}},       // yarın, ay değişir
      {{2026, 12, 28, 8, 0, 0}, 7, 17, std::nullopt, {2027, 1, 4, 17, 0, 0}},     // haftaya, yıl değişir
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(hizli_hedef(o.simdi, o.gun, o.saat, o.dakika), o.beklenen) << o.simdi.saat << ":" << o.simdi.dakika;
}

// This reader is looser than the reminder's: a plus sign and spaces inside the text are accepted,
// so " 9 : 05 " gives "09:05". Exactly two parts are still required, and the range ends at 23:59;
// "-1:30" reads as a number but falls outside it.
TEST(GorevFormu, SaatOkunusu) {
  struct Ornek {
    const char* metin;
    std::optional<std::string> beklenen;
  };
  const Ornek ornekler[] = {{"9:5", "09:05"},       {" 7:30 ", "07:30"},    {"0:0", "00:00"},
                            {"23:59", "23:59"},     {" 9 : 05 ", "09:05"},  {"+9:05", "09:05"},
                            {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"12", std::nullopt},
                            {"12:30:00", std::nullopt}, {"-1:30", std::nullopt}, {"ab:cd", std::nullopt},
                            {"", std::nullopt},      {"9.5:00", std::nullopt}};
  for (const auto& o : ornekler) EXPECT_EQ(gorev_saati_oku(o.metin), o.beklenen) << "'" << o.metin << "'";
}

// Denetimi geçen bir formun on bir değeri.
GorevFormu gecerli_form() {
  // The values are untidy on purpose: the spaces round the title must be trimmed, a blank
  // description must turn into NULL, and "9:5" must be padded. Tests change single fields of this
  // form, so making it invalid here would break them all.
  GorevFormu f;
  f.baslik = "  Raf sayımı ";
  f.aciklama = "   ";
  f.personel = "Ayşe";
  f.saat = "9:5";
  f.tekrar = "gunluk";
  f.ay_gunu = f.yil_ay = f.yil_gun = "1";
  return f;
}

TEST(GorevFormu, DenetimSirasiIlkHatadaDurur) {
  // Each row spoils the valid form and names the one error expected back.
  struct Ornek {
    const char* ad;
    std::function<void(GorevFormu&)> degistir;
    FormHatasi hata;
  };
  const FormHatasi baslik{"Eksik", "Görev başlığı gerekli."};
  const FormHatasi saat{"Hata", "Saat HH:MM formatında olmalı."};
  // Rows with two mistakes fix the order: title before time, time before the fields of the chosen
  // recurrence. With the time "12" and a weekly task without days, the answer is the time error.
  const Ornek ornekler[] = {
      {"boşluk başlık", [](GorevFormu& f) { f.baslik = "   "; }, baslik},
      {"boş başlık ve bozuk saat", [](GorevFormu& f) { f.baslik = ""; f.saat = "25:00"; }, baslik},
      {"bozuk saat, günsüz hafta", [](GorevFormu& f) { f.saat = "12"; f.tekrar = "haftalik"; }, saat},
      {"günsüz hafta", [](GorevFormu& f) { f.tekrar = "haftalik"; }, {"Eksik", "En az bir gün seçin."}},
      {"boşluk tarih", [](GorevFormu& f) { f.tekrar = "bir_seferlik"; f.tarih = "  "; }, {"Eksik", "Tarih giriniz."}},
      {"olmayan tarih",
       [](GorevFormu& f) {
         f.tekrar = "bir_seferlik";
         f.tarih = "31/02/2026";
       },
       {"Hatalı", "Tarihi GG/AA/YYYY biçiminde giriniz."}},
  };
  for (const auto& o : ornekler) {
    GorevFormu f = gecerli_form();
    o.degistir(f);
    const auto d = gorev_formu_denetle(f);
    // ASSERT stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(d.hata) << o.ad;
    EXPECT_EQ(*d.hata, o.hata) << o.ad;
  }
}

TEST(GorevFormu, SaklananDegerler) {
  struct Ornek {
    const char* ad;
    std::function<void(GorevFormu&)> degistir;
    // gunler, ay_gunu, ay, yil_gun, tarih
    std::array<Deger, 5> tur_degerleri;
  };
  // Only the columns of the chosen recurrence are filled; the others stay NULL even if their form
  // fields hold text. A number that can't be read becomes 1, but a readable one is kept unchecked,
  // so 45 and 0 are stored as typed. A one-off date is stored year first without its time.
  const Ornek ornekler[] = {
      {"günlük", [](GorevFormu&) {}, {Deger(), Deger(), Deger(), Deger(), Deger()}},
      {"haftalık, hafta sırasıyla",
       [](GorevFormu& f) {
         f.tekrar = "haftalik";
         f.secili_gunler = {"Pazartesi", "Cuma"};
         f.ay_gunu = "15";  // başka türün alanı yazılmaz
       },
       {Deger("[\"Pazartesi\", \"Cuma\"]"), Deger(), Deger(), Deger(), Deger()}},
      {"Türkçe harfler kaçırılmaz",
       [](GorevFormu& f) {
         f.tekrar = "haftalik";
         f.secili_gunler = {"Salı", "Çarşamba"};
       },
       {Deger("[\"Salı\", \"Çarşamba\"]"), Deger(), Deger(), Deger(), Deger()}},
      {"aylık abc", [](GorevFormu& f) { f.tekrar = "aylik"; f.ay_gunu = "abc"; }, {Deger(), Deger(1), Deger(), Deger(), Deger()}},
      {"aylık 45", [](GorevFormu& f) { f.tekrar = "aylik"; f.ay_gunu = " 45 "; }, {Deger(), Deger(45), Deger(), Deger(), Deger()}},
      {"aylık 0", [](GorevFormu& f) { f.tekrar = "aylik"; f.ay_gunu = "0"; }, {Deger(), Deger(0), Deger(), Deger(), Deger()}},
      {"yıllık, ay ve gün ayrı",
       [](GorevFormu& f) {
         f.tekrar = "yillik";
         f.yil_ay = "x";
         f.yil_gun = "29";
       },
       {Deger(), Deger(), Deger(1), Deger(29), Deger()}},
      {"bir kez gün önde", [](GorevFormu& f) { f.tekrar = "bir_seferlik"; f.tarih = "02/09/2026"; },
       {Deger(), Deger(), Deger(), Deger(), Deger("2026-09-02")}},
      {"bir kez yıl önde", [](GorevFormu& f) { f.tekrar = "bir_seferlik"; f.tarih = "2026-09-02"; },
       {Deger(), Deger(), Deger(), Deger(), Deger("2026-09-02")}},
      {"bir kez saatli", [](GorevFormu& f) { f.tekrar = "bir_seferlik"; f.tarih = "02/09/2026 14:30"; },
       {Deger(), Deger(), Deger(), Deger(), Deger("2026-09-02")}},
  };
  for (const auto& o : ornekler) {
    GorevFormu f = gecerli_form();
    o.degistir(f);
    const auto d = gorev_formu_denetle(f);
    ASSERT_FALSE(d.hata) << o.ad << ": " << d.hata->metin;
    const auto& v = d.degerler.sirali;
    // The count is asserted first, as the lines below index up to v[10].
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[0], Deger("Raf sayımı")) << o.ad;
    EXPECT_EQ(v[1], Deger()) << o.ad;  // boşluk açıklama NULL
    EXPECT_EQ(v[2], Deger("Ayşe"));
    EXPECT_EQ(v[3], Deger(f.tekrar));
    // Columns 4 to 8 depend on the recurrence. What stands before and after them is the same in
    // each row, apart from the recurrence name itself in v[3].
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(v[4 + i], o.tur_degerleri[i]) << o.ad << " sütun " << 4 + i;
    EXPECT_EQ(v[9], Deger("09:05"));
    EXPECT_EQ(v[10], Deger(1));
  }
}

// Names are compared in a normalised form that ignores case, outer spaces and Turkish letter
// marks, so "Çırak" and "CIRAK" are one person. The first spelling met is kept, in the order of
// the accounts.
TEST(GorevFormu, PersonelListesiNormIleTekillesir) {
  auto k = [](std::string kullanici, std::string ad) {
    core::Kullanici u;
    u.kullanici = std::move(kullanici);
    u.ad = std::move(ad);
    return u;
  };
  // An account without a name is listed by its user name ("kalfa"); with neither, it is left out.
  const std::vector<core::Kullanici> liste = {k("cirak1", "Çırak"), k("cirak2", "CIRAK"), k("kalfa", ""),
                                              k("", ""), k("ayse", "Ayşe"), k("ayse2", " ayse ")};
  EXPECT_EQ(personel_listesi(liste), (std::vector<std::string>{"Çırak", "kalfa", "Ayşe"}));
}

TEST(AcilirKutu, YerVeDisariBasis) {
  const std::array<int, 4> alan{0, 0, 1600, 960};
  struct Ornek {
    const char* ad;
    int x, y, h, kw, kh;
    std::pair<int, int> beklenen;
  };
  // Below, the box starts at y + h + 2. The second row ends at 600 + 30 + 2 + 328 = 960, exactly
  // the edge, and still fits. Above, it starts at y - 2 - kh, as in 800 - 2 - 250 = 548. If
  // neither fits, it starts at the area's top.
  const Ornek ornekler[] = {
      {"altına, 2 piksel aşağı", 100, 100, 30, 200, 250, {100, 132}},
      {"alt kenara tam sığar", 100, 600, 30, 200, 328, {100, 632}},
      {"sığmaz: üstüne, alt kenarı alanın 2 piksel üstünde", 100, 800, 30, 200, 250, {100, 548}},
      {"ikisine de sığmaz: alanın tepesinden", 100, 300, 30, 200, 900, {100, 0}},
      {"sağ kenara itilir", 1500, 100, 30, 200, 250, {1400, 132}},
      {"alandan geniş: sol kenardan", 50, 100, 30, 2000, 250, {0, 132}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(kutu_yeri(o.x, o.y, o.h, o.kw, o.kh, alan), o.beklenen) << o.ad;
  // İkinci monitör: alan onun.
  EXPECT_EQ(kutu_yeri(1700, 100, 30, 200, 250, {1600, 0, 3520, 1080}), (std::pair{1700, 132}));

  // Kutu 100 x 50: genişlik ve yükseklikteki basış dışarıdadır.
  struct Basis {
    int x, y;
    bool disarida;
  };
  // The inside runs from 0 up to, but not including, the size: 99 and 49 are in, 100 and 50 are
  // out, and so is -1.
  const Basis basislar[] = {{0, 0, false}, {99, 49, false}, {100, 10, true}, {10, 50, true}, {-1, 10, true}, {10, -1, true}};
  for (const auto& b : basislar) EXPECT_EQ(disarida_mi(b.x, b.y, 100, 50), b.disarida) << b.x << "," << b.y;
}

}  // namespace
}  // namespace morvadelin::tasks
