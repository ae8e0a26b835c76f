// Yapıldı işaretleri ve iki hatırlatma denetimi gerçek şemalı bir veritabanında, sahte zamanlayıcı
// ve testin saatiyle (pencere açılmaz: yorumlayıcı yok).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tasks/tasks_yardim.h"

namespace morvadelin::tasks {
namespace {

using test::GorevDunyasi;

// Sets up a database through GorevDunyasi and drives the reminder object d.g against it, with the
// date, the time and the signed-in person set by hand. A test moves the clock, calls gorev_kontrol
// or not_kontrol directly, then compares three things: the rows, the in-memory sets and the delays
// the fake timer recorded. The recorder keeps its entries between calls, so the longer tests clear
// d.zamanlama.kurulan before each new step. A 0 ms delay stands for a reminder to open and 60000
// ms for the next round. The last test lets the reads run off the calling thread and collects
// their results by hand.
class GorevlerTest : public ::testing::Test {
 protected:
  void SetUp() override { d.kur(); }
  // Looks for the fragment anywhere in a log line, so a test need not know what else the line
  // holds.
  bool gunlukte(const std::string& parca) const {
    const auto s = d.gunluk();
    return std::any_of(s.begin(), s.end(), [&](const std::string& x) { return x.find(parca) != std::string::npos; });
  }
  std::int64_t isaret_sayisi() const { return d.deger("SELECT COUNT(*) FROM gorev_tamamlanan").tam(); }
  GorevDunyasi d;
};

TEST_F(GorevlerTest, IkinciIsaretTekSatirdaKisiyiVeZamaniYeniler) {
  const auto id = d.gorev_ekle("Raf", "Ayşe", "gunluk", "09:00");
  {
    auto con = d.baglan();
    // Yesterday's mark for the same task. It must survive both the rewrite and the removal of
    // today's mark.
    con.calistir("INSERT INTO gorev_tamamlanan VALUES (?, '2025-03-06', 'Ayşe', '2025-03-06 09:01')", {id});
    con.commit();
  }
  // Written with the clock kur() left, which has to be on 7 March: another day would add a third
  // date to the group_concat check below.
  EXPECT_TRUE(d.g->gorev_tamamla_yaz(id, true).ok);
  // Person and time both change, so the surviving row tells which of the two writes it came from.
  d.personel = "Mehmet";
  d.saat(2025, 3, 7, 9, 20);
  EXPECT_TRUE(d.g->gorev_tamamla_yaz(id, true).ok);
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorev_tamamlanan WHERE tarih='2025-03-07'").tam(), 1);
  EXPECT_EQ(d.deger("SELECT personel || ' ' || zaman FROM gorev_tamamlanan WHERE tarih='2025-03-07'").metin(),
            "Mehmet 2025-03-07 09:20");
  EXPECT_TRUE(d.g->gorev_yapildi().contains(id));
  // The counter moved once per write, although the set holds id a single time.
  EXPECT_EQ(d.rozet, 2);

  // Kaldırmak yalnız bugünün satırını siler; dünkü durur. Boş adla işaret NULL kişi yazar.
  EXPECT_TRUE(d.g->gorev_tamamla_yaz(id, false).ok);
  EXPECT_FALSE(d.g->gorev_yapildi().contains(id));
  EXPECT_EQ(d.deger("SELECT group_concat(tarih) FROM gorev_tamamlanan").metin(), "2025-03-06");
  d.personel.clear();
  EXPECT_TRUE(d.g->gorev_tamamla_yaz(id, true).ok);
  EXPECT_TRUE(d.deger("SELECT personel FROM gorev_tamamlanan WHERE tarih='2025-03-07'").bos());
}

TEST_F(GorevlerTest, KilitliVeritabanindaIsaretBuradaGorunurSonrakiYuklemeGeriAlir) {
  const auto id = d.gorev_ekle("Raf", "Ayşe", "gunluk", "09:00");
  const auto id2 = d.gorev_ekle("Kasa", "Ayşe", "gunluk", "09:00");
  // Starts from a set that matches the empty table, so what follows comes from the failed writes
  // alone.
  ASSERT_TRUE(d.g->gorev_tamamlananlari_yukle());
  d.kilitle();
  const Sonuc s = d.g->gorev_tamamla_yaz(id, true);
  EXPECT_FALSE(s.ok);
  EXPECT_FALSE(s.mesaj.empty());
  // Without the third argument a failed write still marks the task in memory and moves the
  // counter; with false, as for id2 below, neither changes.
  EXPECT_TRUE(d.g->gorev_yapildi().contains(id));
  EXPECT_EQ(d.rozet, 1);
  EXPECT_TRUE(gunlukte("[gorev]  Tamamlanma isareti yazilamadi"));
  // Hatırlatma penceresinin yolu: başarısız yazma işareti ve rozeti değiştirmez.
  EXPECT_FALSE(d.g->gorev_tamamla_yaz(id2, true, false).ok);
  EXPECT_FALSE(d.g->gorev_yapildi().contains(id2));
  EXPECT_EQ(d.rozet, 1);
  // Kilitliyken yükleme eskisini bırakır; kilit kalkınca tablodaki durum gelir.
  EXPECT_FALSE(d.g->gorev_tamamlananlari_yukle());
  EXPECT_TRUE(d.g->gorev_yapildi().contains(id));
  d.kilit_birak();
  EXPECT_TRUE(d.g->gorev_tamamlananlari_yukle());
  // A successful load replaces the set instead of merging into it, so a mark that never reached
  // the table disappears.
  EXPECT_FALSE(d.g->gorev_yapildi().contains(id));
  EXPECT_EQ(isaret_sayisi(), 0);
}

TEST_F(GorevlerTest, YuklemeVeBudama) {
  d.saat(2025, 3, 7, 8, 0);
  EXPECT_TRUE(d.g->gorev_tamamlananlari_yukle());
  EXPECT_TRUE(d.g->gorev_yapildi().empty());
  // The day is recorded even when the load finds no rows.
  EXPECT_EQ(d.g->gorev_son_gun(), "2025-03-07");
  {
    auto con = d.baglan();
    // All three rows share task 5, so the date alone decides what is loaded and pruned. On 8 March
    // 2025 the limit falls on 2024-12-08, 90 days back (23 + 31 + 28 + 8).
    for (const char* t : {"2024-12-07", "2024-12-08", "2025-03-07"})
      con.calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih) VALUES (5, ?)", {t});
    con.commit();
  }
  EXPECT_TRUE(d.g->gorev_tamamlananlari_yukle());
  EXPECT_EQ(d.g->gorev_yapildi(), (std::set<std::int64_t>{5}));
  // Budama denetimin gün değişiminde: sınırdan eskisi gider, sınırdaki kalır.
  d.saat(2025, 3, 8, 8, 0);
  // The load above recorded 7 March, so this round sees a new day and prunes.
  d.g->gorev_kontrol();
  // The inner ORDER BY feeds group_concat in date order, which lets the joined text be compared
  // whole.
  EXPECT_EQ(d.deger("SELECT group_concat(tarih) FROM (SELECT tarih FROM gorev_tamamlanan ORDER BY tarih)").metin(),
            "2024-12-08,2025-03-07");
  // Task 5 was marked on the 7th; the mark does not carry over to the 8th.
  EXPECT_TRUE(d.g->gorev_yapildi().empty());
  // Silinemeyen budama günlüğe yazılır, denetim sürer.
  d.kilitle();
  d.zamanlama.kurulan.clear();
  // Another new day is needed, otherwise the round would not try to prune at all.
  d.saat(2025, 3, 9, 8, 0);
  d.g->gorev_kontrol();
  EXPECT_TRUE(gunlukte("[gorev]  Eski tamamlanma kayitlari silinemedi"));
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{60000}));
}

TEST_F(GorevlerTest, GorevDenetimiZinciri) {
  const auto raf = d.gorev_ekle("Raf", "Ayşe", "gunluk", "09:00");
  d.gorev_ekle("Başkasının", "Mehmet", "gunluk", "09:00");
  // Due at the same minute as the first task but already marked today, so it shows that marks are
  // loaded before reminders are chosen.
  const auto yapilmis = d.gorev_ekle("Yapılmış", "Ayşe", "gunluk", "09:00");
  const auto sonra = d.gorev_ekle("Sonra", "Ayşe", "gunluk", "10:00");
  {
    auto con = d.baglan();
    con.calistir("INSERT INTO gorevler(baslik, personel, tekrar, saat, aktif, silindi) VALUES "
                 "('Çöpte', 'Ayşe', 'gunluk', '09:00', 1, 1), ('Pasif', 'Ayşe', 'gunluk', '09:00', 0, 0)");
    // The row for 99 is old enough to be pruned and shows that the day change did its work.
    con.calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih) VALUES (?, '2025-03-07'), (99, '2024-01-01')",
                 {yapilmis});
    con.commit();
  }
  // İlk vuruş: gün değişimi (işaretler, budama), saat notu, sonra yalnız Ayşe'nin düşen görevi.
  d.saat(2025, 3, 7, 9, 0, 30);
  d.g->gorev_kontrol();
  EXPECT_EQ(d.g->gorev_son_gun(), "2025-03-07");
  EXPECT_EQ(d.g->gorev_yapildi(), (std::set<std::int64_t>{yapilmis}));
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=99").tam(), 0);
  EXPECT_EQ(d.saat_notu, 1);
  EXPECT_EQ(d.g->gorev_popup_gosterildi(), (std::set<std::int64_t>{raf}));
  // One 0 ms entry for the single task due, then the next round a minute later.
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{0, 60000}));

  // Aynı gün ikinci kez açılmaz; saati gelen öteki açılır.
  d.zamanlama.kurulan.clear();
  d.saat(2025, 3, 7, 10, 5);
  d.g->gorev_kontrol();
  // The earlier id stays in the set, which is what keeps it from opening again the same day.
  EXPECT_EQ(d.g->gorev_popup_gosterildi(), (std::set<std::int64_t>{raf, sonra}));
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{0, 60000}));

  // Kimse yokken yalnız gün değişimi ve saat notu; atan saat notu günlüğe, denetim sürer.
  d.zamanlama.kurulan.clear();
  d.personel.clear();
  d.saat_notu_atar = true;
  d.saat(2025, 3, 8, 9, 0);
  d.g->gorev_kontrol();
  EXPECT_EQ(d.g->gorev_son_gun(), "2025-03-08");
  // The shown set is emptied on a new day, so a daily task can remind again.
  EXPECT_TRUE(d.g->gorev_popup_gosterildi().empty());
  EXPECT_TRUE(d.g->gorev_yapildi().empty());
  // Three rounds, three calls: the one that threw is counted as well.
  EXPECT_EQ(d.saat_notu, 3);
  EXPECT_TRUE(gunlukte("[saat_notu]  Saatli not yazilamadi"));
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{60000}));

  // Veritabanı kilitliyken: tek günlük satırı, zincir kopmaz; gün yine kaydedilir.
  d.zamanlama.kurulan.clear();
  d.personel = "Ayşe";
  d.saat_notu_atar = false;
  d.kilitle();
  d.saat(2025, 3, 9, 9, 0);
  d.g->gorev_kontrol();
  // The day is stored although its marks could not be read.
  EXPECT_EQ(d.g->gorev_son_gun(), "2025-03-09");
  EXPECT_TRUE(gunlukte("[gorev]  Tamamlananlar okunamadi"));
  EXPECT_TRUE(gunlukte("[gorev]  Gorev hatirlatici calismadi"));
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{60000}));
}

TEST_F(GorevlerTest, NotDenetimiZinciri) {
  const auto bir = d.not_ekle("bir", "2025-03-07 10:00");
  // A second date format, due at 10:05; the check must read both.
  const auto iki = d.not_ekle("iki", "07/03/2025 10:05");
  d.not_ekle("çöp", "2025-03-07 10:00");
  d.not_ekle("okunmaz", "yarın");
  d.not_ekle("sonra", "2025-03-07 11:00");
  {
    auto con = d.baglan();
    con.calistir("UPDATE notlar SET silindi=1 WHERE icerik='çöp'");
    con.commit();
  }
  d.saat(2025, 3, 7, 10, 6);
  d.g->not_kontrol();
  // The key pairs the id with the time text exactly as stored, so each note keeps its own format
  // here.
  EXPECT_EQ(d.g->not_popup_gosterildi(),
            (std::set<NotGosterimi>{{bir, "2025-03-07 10:00"}, {iki, "07/03/2025 10:05"}}));
  EXPECT_EQ(d.deger("SELECT group_concat(id) FROM notlar WHERE hatirlatildi=1").metin(),
            std::to_string(bir) + "," + std::to_string(iki));
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{0, 0, 60000}));

  // Düzenleyici saati değiştirince bu bilgisayarda da yeniden çıkabilir.
  d.zamanlama.kurulan.clear();
  // The row still has hatirlatildi=1, yet the note comes out again: the in-memory set decides what
  // is shown here, not the column.
  d.g->not_gosterildi_unut(bir);
  d.g->not_kontrol();
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{0, 60000}));

  // İşaret yazılamazsa not yine çıkar ve bir daha çıkmaz; okuma da yapılamazsa tek günlük satırı.
  d.zamanlama.kurulan.clear();
  const auto uc = d.not_ekle("üç", "2025-03-07 10:06");
  // With false the lock stops writes but lets reads through, so the note is found and its flag
  // cannot be stored.
  d.kilitle(false);
  d.g->not_kontrol();
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{0, 60000}));
  EXPECT_TRUE(gunlukte("[not]  Not hatirlatildi isareti yazilamadi"));
  EXPECT_TRUE(d.g->not_popup_gosterildi().contains({uc, "2025-03-07 10:06"}));
  EXPECT_EQ(d.deger("SELECT hatirlatildi FROM notlar WHERE id=?", {uc}).tam(), 0);
  d.zamanlama.kurulan.clear();
  d.kilit_birak();
  d.g->not_kontrol();
  // The column still says 0 after the lock is gone, but the remembered pair keeps the note from
  // opening twice.
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{60000}));
  d.kilitle();
  d.zamanlama.kurulan.clear();
  d.g->not_kontrol();
  EXPECT_TRUE(gunlukte("[not]  Not hatirlatici calismadi"));
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{60000}));
}

// Başka bir terminal veritabanını kilitlerken iki denetim de beklemeden döner; kilit kalkınca
// okumalar gelir ve etkileri eskisi gibi ana iş parçacığında sırasıyla olur.
TEST(GorevlerKilit, DenetimlerKilidiAnaIsParcacigindaBeklemez) {
  GorevDunyasi d;
  d.ayni_parcacikta = false;
  // The lock is released further down by this same thread, so a check that waited here would sit
  // out the 20 seconds and fail.
  d.kilit_bekleme_ms = 20000;
  d.kur();
  const auto raf = d.gorev_ekle("Raf", "Ayşe", "gunluk", "09:00");
  const auto not_id = d.not_ekle("bir", "2025-03-07 09:00");
  d.saat(2025, 3, 7, 9, 0, 30);
  d.kilitle();
  d.g->gorev_kontrol();
  d.g->not_kontrol();
  EXPECT_TRUE(d.zamanlama.kurulan.empty());
  EXPECT_TRUE(d.g->gorev_popup_gosterildi().empty());
  d.kilit_birak();
  size_t gelen = 0;
  // The note's flag write can start only after its check has come back, so the third result may
  // need a later round.
  for (int i = 0; i < 3 && gelen < 3; ++i) gelen += d.zamanlama.gonderileni_bekle();
  EXPECT_EQ(gelen, 3u);  // görev denetimi, not denetimi, notun işareti
  EXPECT_EQ(d.g->gorev_son_gun(), "2025-03-07");
  EXPECT_EQ(d.g->gorev_popup_gosterildi(), (std::set<std::int64_t>{raf}));
  EXPECT_EQ(d.saat_notu, 1);
  EXPECT_TRUE(d.g->not_popup_gosterildi().contains({not_id, "2025-03-07 09:00"}));
  EXPECT_EQ(d.deger("SELECT hatirlatildi FROM notlar WHERE id=?", {not_id}).tam(), 1);
  auto g = d.zamanlama.gecikmeler();
  // The two checks may finish in either order; sorting makes the delays comparable.
  std::sort(g.begin(), g.end());
  EXPECT_EQ(g, (std::vector<int>{0, 0, 60000, 60000}));
}

}  // namespace
}  // namespace morvadelin::tasks
