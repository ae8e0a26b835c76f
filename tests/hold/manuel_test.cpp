// Elle askının numaraları ve kaydı, geçici veritabanında: sayaç ile kodlardan sonraki numara, sayım
// metinlerinin okunuşu, eksik alanların sırası, yazılan kolonlar, okuma ya da yazma hatasında hiçbir
// iz kalmaması ve diyalog açıkken başka poşete verilmiş dişin reddi.
#include <gtest/gtest.h>

#include "core/zaman.h"
#include "data/baglanti.h"
#include "hold/hold_yardim.h"
#include "hold/manuel.h"
#include "hold/manuel_diyalogu.h"

namespace morvadelin::hold::test {
namespace {

// manuel_yaz receives no connection, yet the tests read its rows back through the fixture's
// queries, so both must reach the same database.
class ManuelTest : public HoldTest {
 protected:
  // Previews the next code from the current counter and bag rows. It reserves nothing itself; the
  // number is taken when manuel_yaz stores a bag.
  std::string sonraki() {
    data::Baglanti con = data::Baglanti::ac(db());
    return manuel_kod(manuel_son_no(con) + 1);
  }
  // The text is stored as given, so a test can plant a quoted or non-numeric counter. The upsert
  // works whether or not the row already exists.
  void sayac(const std::string& metin) {
    calistir("INSERT INTO ayarlar(anahtar, deger) VALUES ('manuel_aski_son_no', ?) "
             "ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger",
             {metin});
  }
  // Name and phone carry stray spaces and the note is empty on purpose: the column test expects
  // trimmed text and a NULL note. The day-first time should come back as 2026-03-04 10:15.
  ManuelForm form(const std::string& yer = "5") {
    ManuelForm f;
    f.hasta = "  Ayşe Kaya ";
    f.telefon = " 5321112233 ";
    f.not_ = "";
    f.zaman = "04/03/2026 10:15";
    f.yer = yer;
    return f;
  }
  std::int64_t say(data::Sql sql) { return deger(sql).tam(); }
};

// The next number is one above the larger of the stored counter and the highest valid code.
// Counter 14 with codes up to M-13 gives M-15, while counter 3 with M-50 gives M-51.
TEST_F(ManuelTest, SonrakiNumaraSayacVeKodlarinBuyugundenBirFazla) {
  struct Durum {
    const char* ad;
    std::optional<std::string> sayac;
    std::vector<std::string> kodlar;
    std::string beklenen;
  };
  // Both ends are included and haric leaves gaps: aralik(1, 13, {2}) yields twelve codes, M-01 and
  // M-03 to M-13.
  auto aralik = [](int a, int b, std::set<int> haric = {}) {
    std::vector<std::string> r;
    for (int i = a; i <= b; ++i)
      if (!haric.count(i)) r.push_back(manuel_kod(i));
    return r;
  };
  // Gaps are not refilled: with M-02 deleted the answer is still M-14. Malformed codes must not
  // count by their leading digits; if M-12a were read as 12, the expected M-08 would become M-13.
  // An unreadable counter such as abc is ignored and the codes decide.
  const std::vector<Durum> durumlar = {
      {"boş veritabanı", std::nullopt, {}, "M-01"},
      {"M-02 silinmiş", "13", aralik(1, 13, {2}), "M-14"},
      {"M-14 verilip silinmiş", "14", aralik(1, 13), "M-15"},
      {"sayaç hiç yazılmamış", std::nullopt, aralik(1, 7), "M-08"},
      {"elle M-50", "3", {"M-01", "M-50"}, "M-51"},
      {"küçük m", std::nullopt, {"m-09"}, "M-10"},
      {"tırnaklı sayaç", "\"12\"", {"M-03"}, "M-13"},
      {"harfli sayaç", "abc", {"M-04"}, "M-05"},
      {"iki haneden üçe", "99", {}, "M-100"},
      {"M-999'dan sonra", std::nullopt, {"M-999"}, "M-1000"},
      {"tek haneli ve sıfırlı aynı sayı", std::nullopt, {"M-7", "M-007x", "M-", "M-x", "M-12a", "M- 5"}, "M-08"},
      {"başka numaralar sayılmaz", std::nullopt, {"SIP-40", "2E5XK9", "MX-77", "M.80", "N-90"}, "M-01"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // The cases share one database, so bags and counter are cleared first; a leftover M-1000 would
    // outrank the codes of the following case.
    calistir("DELETE FROM askiler");
    calistir("DELETE FROM ayarlar WHERE anahtar='manuel_aski_son_no'");
    if (d.sayac) sayac(*d.sayac);
    for (const auto& k : d.kodlar) poset({k});
    EXPECT_EQ(sonraki(), d.beklenen);
  }
}

TEST_F(ManuelTest, KodlarBenzersizDizindenAralikOlarakOkunur) {
  // LIKE 'M-%' her açılışta ve kayıtta bütün poşetleri tarardı.
  data::Baglanti con = data::Baglanti::ac(db());
  std::string plan;
  // The plan is asked for the constant itself, not a copy of its text, so a change to the query is
  // tested here too.
  data::SqlMetni sorgu = data::Sql("EXPLAIN QUERY PLAN ");
  sorgu += MANUEL_KODLAR;
  // In SQLite's query plan rows, column 3 holds the readable step description.
  for (const auto& s : con.calistir(sorgu))
    plan += s[3].metin() + "\n";
  // Aralık arama (SEARCH) olarak okunur, tarama (SCAN, kapsayan dizinde bile) olarak değil.
  EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
  // This also catches an empty plan, which the SCAN check alone would let through. The text stops
  // at USING so that both a plain and a covering index match.
  EXPECT_NE(plan.find("SEARCH askiler USING"), std::string::npos) << plan;
}

// The whole trimmed text must be an integer: "3 kutu" and "1.5" give no value instead of 3 or 1.
// Zero stays distinct from no value, non-ASCII digits are refused, and a number too large for 64
// bits gives no value instead of wrapping.
TEST_F(ManuelTest, MetinKurallari) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> sayilar = {
      {" 3 ", 3}, {"3 kutu", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"-2", -2},
      {"0", 0},   {"+4", 4},               {"1.5", std::nullopt}, {"٣", std::nullopt},
      {"99999999999999999999", std::nullopt}};
  for (const auto& [m, b] : sayilar) EXPECT_EQ(tam_sayi(m), b) << "'" << m << "'";

  // The sign flips and the fraction of a 120 step is dropped towards zero: -359 / 120 is about
  // -2.99, which becomes 2, and 60 becomes 0.
  const std::vector<std::pair<int, int>> tekerlek = {{120, -1}, {-120, 1}, {60, 0}, {-60, 0}, {240, -2}, {-359, 2}};
  for (const auto& [d, n] : tekerlek) EXPECT_EQ(tekerlek_birimi(d), n) << d;

  // ic is the height of all satir rows together. Above the limit of 7 rows the result is the share
  // of 7: 300 * 7 / 8 = 262.5, rounded to 262. With 3 rows the full 120 stays, zero rows must not
  // divide, and the result is at least 1.
  struct Boy {
    int ic, satir, beklenen;
  };
  // 262,5 ve 269,5 yarımları çift komşuya gider.
  for (const auto& b : std::vector<Boy>{{120, 3, 120}, {300, 8, 262}, {308, 8, 270}, {0, 0, 1}, {45, 0, 45}})
    EXPECT_EQ(liste_yuksekligi(b.ic, b.satir, 7), b.beklenen) << b.ic << "/" << b.satir;
}

// One message is returned at a time, so a form missing both fields reports the name. Blank text
// counts as missing, and the dash counts as no place chosen.
TEST_F(ManuelTest, EksikAlanlarAdOnceYerSonra) {
  struct Durum {
    std::string hasta, yer;
    std::optional<std::string> beklenen;
  };
  for (const auto& d : std::vector<Durum>{{"", "", "Hasta adı zorunludur."},
                                         {"   ", "3", "Hasta adı zorunludur."},
                                         {"Ali", "—", "Askı yeri seçmelisiniz."},
                                         {"Ali", "  ", "Askı yeri seçmelisiniz."},
                                         {"Ali", "3", std::nullopt}}) {
    ManuelForm f;
    f.hasta = d.hasta;
    f.yer = d.yer;
    EXPECT_EQ(manuel_eksik(f), d.beklenen) << d.hasta << "/" << d.yer;
  }
}

// Adı yazılı satırın sayı olmayan adedi söylenir (ilk o satır); boş adet ve adsız satır sorun değil.
TEST_F(ManuelTest, SayiOlmayanAdetSatiriyleSoylenir) {
  // satir is zero-based while the message counts from one, so index 1 reads as row 2. parca is
  // only searched for within the message, so it need not be the full text.
  struct Durum {
    std::vector<ManuelKalem> kalemler;
    std::optional<std::size_t> satir;
    std::string parca;
  };
  const std::vector<Durum> durumlar = {
      {{{"PAROL", " 3 ", ""}, {"ARVELES", "3 kutu", ""}, {"MAJEZIK", "iki", ""}}, 1, "2. satırdaki 'ARVELES' ilacının adedi sayı değil: \"3 kutu\""},
      {{{"PAROL", "2,5", ""}}, 0, "'PAROL' ilacının adedi sayı değil: \"2,5\""},
      {{{"PAROL", "", ""}, {"", "kutu", ""}, {"NUROFEN", "-2", ""}}, std::nullopt, ""},
  };
  for (const auto& d : durumlar) {
    ManuelForm f = form();
    f.kalemler = d.kalemler;
    const auto r = manuel_adet_hatasi(f);
    // This must stop the test on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(r.has_value(), d.satir.has_value()) << d.parca;
    if (!r) continue;
    EXPECT_EQ(r->satir, *d.satir);
    EXPECT_NE(r->metin.find(d.parca), std::string::npos) << r->metin;
  }
  // Surrounding spaces do not make a number different, so no notice is produced here.
  EXPECT_EQ(numara_degisti_metni(" M-60 ", "M-60"), std::nullopt);
  EXPECT_EQ(numara_degisti_metni("M-60", "M-61"),
            "M-60 numarasını bu arada başka bir poşet aldı.\nBu poşet M-61 numarasıyla kaydedildi; fişinde ve "
            "mesajında bu numara yazar.");
}

// Hasta seçicinin araması Türkçe harfleri katlar ve Türk abecesiyle sıralar.
TEST_F(ManuelTest, HastaAramasiTurkceKatlarVeSiralar) {
  // The rows go in unsorted, and one has a phone but no name, to show that such a patient is still
  // listed.
  calistir("INSERT INTO hastalar(ad_soyad, telefon1) VALUES ('Emine Gündüz', '5321'), ('EMİNE ŞAHİN', NULL), "
           "('Şule Işık', '5442'), ('Sema Çelik', NULL), ('Cem Öztürk', '5553'), ('ÇAĞLA UĞUR', NULL), "
           "(NULL, '5999')");
  struct Durum {
    const char* metin;
    std::vector<std::string> adlar;
  };
  // Folding ignores case and Turkish marks, so "ug" finds UĞUR, and "544" matches a phone. The
  // empty search lists everyone: ÇAĞLA comes right after Cem, whereas byte order would put it
  // behind Sema.
  const Durum durumlar[] = {
      {"emine", {"Emine Gündüz", "EMİNE ŞAHİN"}},
      {"EMİNE", {"Emine Gündüz", "EMİNE ŞAHİN"}},
      {" gündüz ", {"Emine Gündüz"}},
      {"IŞIK", {"Şule Işık"}},
      {"çelik", {"Sema Çelik"}},
      {"ug", {"ÇAĞLA UĞUR"}},
      {"544", {"Şule Işık"}},
      {"", {"", "Cem Öztürk", "ÇAĞLA UĞUR", "Emine Gündüz", "EMİNE ŞAHİN", "Sema Çelik", "Şule Işık"}},
  };
  data::Baglanti con = data::Baglanti::ac(db());
  for (const auto& d : durumlar) {
    std::vector<std::string> adlar;
    for (const auto& r : hasta_ara(con, d.metin)) adlar.push_back(r[0].value_or(""));
    EXPECT_EQ(adlar, d.adlar) << d.metin;
  }
}

TEST_F(ManuelTest, KayitKolonlariVeKalemSayilari) {
  // Six item rows go in and four come out: rows with a blank name are dropped even if they have a
  // count. "3 kutu" does not block the save here; the drug is kept with a NULL count.
  ManuelForm f = form();
  f.tc = "12345678901";
  f.kalemler = {{" PAROL ", " 3 ", ""}, {"", "5", ""}, {"ARVELES", "3 kutu", ""}, {"MAJEZIK", "", ""},
                {"   ", "", ""},       {"NUROFEN", "-2", "4"}};
  const auto r = manuel_yaz(f, "Ecz. Selin");
  ASSERT_EQ(r.durum, ManuelYazim::Durum::Yazildi);
  EXPECT_EQ(r.recete_no, "M-01");
  // In SQL one NULL makes the whole concatenation NULL, so columns expected to be empty need
  // ifnull.
  EXPECT_EQ(deger("SELECT hasta_adi || '|' || recete_no || '|' || kosan_personel || '|' || koyma_zamani || '|' || "
                  "telefon || '|' || ifnull(not_, 'NULL') || '|' || aski_yeri || '|' || tc_tam || '|' || durum || '|' "
                  "|| ifnull(ucret_alindi, 'NULL') FROM askiler WHERE id=?",
                  {r.aski_id})
                .metin(),
            "Ayşe Kaya|M-01|Ecz. Selin|2026-03-04 10:15|5321112233|NULL|5|12345678901|askida|NULL");
  // The inner ORDER BY feeds group_concat in id order, so the expected text also checks that items
  // keep their form order.
  EXPECT_EQ(deger("SELECT group_concat(ilac_adi || ':' || ifnull(miktar, 'NULL') || ':' || ifnull(recete_miktari, "
                  "'NULL') || ':' || ifnull(barkod, 'NULL'), ',') FROM (SELECT * FROM aski_kalemler WHERE aski_id=? "
                  "ORDER BY id)",
                  {r.aski_id})
                .metin(),
            "PAROL:3:NULL:NULL,ARVELES:NULL:NULL:NULL,MAJEZIK:NULL:NULL:NULL,NUROFEN:-2:4:NULL");
  EXPECT_EQ(deger("SELECT deger FROM ayarlar WHERE anahtar='manuel_aski_son_no'").metin(), "1");
}

TEST_F(ManuelTest, BosPersonelManuelOkunamayanZamanSimdi) {
  ManuelForm f = form();
  f.zaman = "31/02/2026 10:00";
  f.telefon = "";
  // The clock is read before and after the save, so a minute passing in between does not fail the
  // test. Comparing as text needs the year-first layout on both sides.
  const std::string once = core::zaman_simdi();
  const auto r = manuel_yaz(f, "");
  const std::string sonra = core::zaman_simdi();
  const std::string z = deger("SELECT koyma_zamani FROM askiler WHERE id=?", {r.aski_id}).metin();
  EXPECT_TRUE(z >= once && z <= sonra) << z;
  EXPECT_EQ(deger("SELECT kosan_personel || '|' || ifnull(telefon, 'NULL') || '|' || ifnull(tc_tam, 'NULL') FROM "
                  "askiler WHERE id=?",
                  {r.aski_id})
                .metin(),
            "Manuel|NULL|NULL");
}

TEST_F(ManuelTest, SayacSaklanandanKucukYazilmazVeNumaraIkiKezVerilmez) {
  sayac("41");
  const auto a = manuel_yaz(form("Buzdolabı"), "x");
  EXPECT_EQ(a.recete_no, "M-42");
  // With the bag gone, only the counter still remembers 42; numbering from the codes alone would
  // start again at M-01.
  calistir("DELETE FROM askiler WHERE id=?", {a.aski_id});
  const auto b = manuel_yaz(form("Buzdolabı"), "x");
  EXPECT_EQ(b.recete_no, "M-43");
  EXPECT_EQ(deger("SELECT deger FROM ayarlar WHERE anahtar='manuel_aski_son_no'").metin(), "43");
}

TEST_F(ManuelTest, OkumaYaDaYazmaHatasiHicbirIzBirakmaz) {
  struct Durum {
    const char* ad;
    data::Sql bozan;
  };
  // RAISE(ABORT) undoes just the failing statement. Rows written earlier in the same save
  // disappear only if the whole transaction is rolled back, which the zero counts below check.
  const std::vector<Durum> durumlar = {
      // sayaç okunamazsa düşük numaradan saymak yerine kayıt yok
      {"sayaç okunamaz", "ALTER TABLE ayarlar RENAME TO ayarlar_eski"},
      {"sayaç yazılamaz",
       "CREATE TRIGGER bozuk BEFORE INSERT ON ayarlar WHEN NEW.anahtar='manuel_aski_son_no' BEGIN SELECT "
       "RAISE(ABORT, 'sayac yazilamaz'); END"},
      {"kalem yazılamaz",
       "CREATE TRIGGER bozuk BEFORE INSERT ON aski_kalemler BEGIN SELECT RAISE(ABORT, 'kalem yazilamaz'); END"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    betik(d.bozan);
    ManuelForm f = form("Buzdolabı");
    // An item is needed, since the trigger on aski_kalemler does not fire for a form without any.
    f.kalemler = {{"PAROL", "1", ""}};
    EXPECT_THROW(manuel_yaz(f, "x"), std::exception);
    // The damage is repaired before counting: the counter query needs ayarlar under its own name,
    // and a leftover trigger would clash with the next one called bozuk.
    betik("DROP TRIGGER IF EXISTS bozuk");
    if (say("SELECT COUNT(*) FROM sqlite_master WHERE name='ayarlar_eski'"))
      betik("ALTER TABLE ayarlar_eski RENAME TO ayarlar");
    EXPECT_EQ(say("SELECT COUNT(*) FROM askiler"), 0);
    EXPECT_EQ(say("SELECT COUNT(*) FROM aski_kalemler"), 0);
    EXPECT_EQ(say("SELECT COUNT(*) FROM ayarlar WHERE anahtar='manuel_aski_son_no'"), 0);
  }
}

TEST_F(ManuelTest, DoluDisReddedilirOzelYerPaylasilir) {
  poset({"R1", "5"});
  const auto dolu = manuel_yaz(form("5"), "x");
  EXPECT_EQ(dolu.durum, ManuelYazim::Durum::DisDolu);
  // R1 does not match the pattern, so zero means that the refused form left no bag behind.
  EXPECT_EQ(say("SELECT COUNT(*) FROM askiler WHERE recete_no LIKE 'M-%'"), 0);
  // Teslim edilmiş poşet dişi tutmaz; özel yer birden çok poşet alır.
  poset({"R2", "6", std::nullopt, "teslim"});
  EXPECT_EQ(manuel_yaz(form("6"), "x").durum, ManuelYazim::Durum::Yazildi);
  poset({"R3", "Buzdolabı"});
  EXPECT_EQ(manuel_yaz(form("Buzdolabı"), "x").durum, ManuelYazim::Durum::Yazildi);
  // The two are the bag on tooth 6 and the one in Buzdolabı; the refused form for tooth 5 adds
  // none.
  EXPECT_EQ(say("SELECT COUNT(*) FROM askiler WHERE recete_no LIKE 'M-%'"), 2);
}

}  // namespace
}  // namespace morvadelin::hold::test
