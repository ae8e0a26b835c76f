// Askıya koyma kaydının veritabanı yüzü, geçici veritabanında: üç kipin yazdığı satırlar, her
// yazımda çıkan hatanın hiçbir iz bırakmaması, yeniden askıda eski dişin yalnızca boşsa kalması ve
// formu doldurmakla kaydetmek arasında başka bağlantının poşeti değiştirmesi.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "core/gunluk.h"
#include "data/baglanti.h"
#include "hold/aski_formu.h"
#include "hold/hold_yardim.h"
#include "hold/kaydetme.h"
#include "hold/teslim.h"

namespace morvadelin::hold::test {
namespace {

// The tests fill a form, let aski_yaz() save it and compare the database afterwards. The mode
// stored in the form at filling time decides whether a new bag, an update or a renewed hanging is
// expected; dokum() taken before and after a save shows that a refused or failed one left nothing
// behind.
class KaydetmeItTest : public HoldTest {
 protected:
  // Set up the bag before calling this: the mode is read from the database here, at filling time.
  // Whatever changes between this call and aski_yaz() is what the save has to notice.
  FormDegerleri form(const std::string& rno = "R1") {
    FormDegerleri f;
    f.hasta = "Ayşe Yılmaz";
    f.tc = "12345678901";
    f.recete_no = rno;
    f.telefon = "5321234567";
    f.ucret = 1;
    // The spaces are deliberate; the saved note is expected without them.
    f.not_ = "  kapıda  ";
    f.yer = "3";
    f.pay_medula = "12,50";
    f.recete_zamani = "2026-03-04 10:15";
    // The second item is cold but has amount 0 of 1, so by default the bag has no cold part. Tests
    // set its amount to 1 when they need the fridge place.
    f.kalemler = {{"B1", "PAROL 500 MG", 2, 3, false}, {"B2", "ARVELES", 0, 1, true}};
    f.mod = mevcut_aski(rno).mod;
    return f;
  }
  // askiler ve aski_kalemler tablolarının tamamı, karşılaştırmak için.
  std::string dokum() {
    // Each nullable column is wrapped in ifnull because a single NULL would turn the whole joined
    // row into NULL, and group_concat would then skip that row silently. The outer ifnull covers
    // an empty table.
    return deger("SELECT ifnull((SELECT group_concat(id || '|' || ifnull(recete_no,'') || '|' || ifnull(hasta_adi,'') "
                 "|| '|' || durum || '|' || ifnull(koyma_zamani,'') || '|' || ifnull(teslim_zamani,'') || '|' || "
                 "ifnull(aski_yeri,'') || '|' || ifnull(aski_yeri_soguk,'') || '|' || ifnull(telefon,''), ';') "
                 "FROM askiler), '') || ' # ' || ifnull((SELECT group_concat(aski_id || '|' || ilac_adi || '|' || "
                 "miktar, ';') FROM aski_kalemler), '')")
        .metin();
  }
  // Ordered by id, so the list also shows the order in which the items were written. A row reads
  // name|barcode|amount|prescribed amount|cold, for example "ARVELES|B2|0|1|1".
  std::vector<std::string> kalemler(std::int64_t id) {
    data::Baglanti con = data::Baglanti::ac(db());
    std::vector<std::string> r;
    for (const auto& s : con.calistir("SELECT ilac_adi, barkod, miktar, recete_miktari, soguk FROM aski_kalemler "
                                      "WHERE aski_id=? ORDER BY id",
                                      {id}))
      r.push_back(s[0].metin() + "|" + s[1].metin() + "|" + s[2].metin() + "|" + s[3].metin() + "|" + s[4].metin());
    return r;
  }
  // Looks at the last 200 log lines, which may hold entries of several saves; callers therefore
  // include the bag's number where the exact bag matters.
  bool gunlukte(const std::string& parca) {
    for (const auto& s : core::gunluk_son_satirlar(200))
      if (s.find(parca) != std::string::npos) return true;
    return false;
  }
};

TEST_F(KaydetmeItTest, YeniPosetButunKolonlarVeSifirAdetliKalemleYazilir) {
  // No staff name is given here; the column is expected to hold "—" and not an empty text.
  const Yazim y = aski_yaz(form(), "", "2026-03-04 11:00");
  ASSERT_EQ(y.durum, Yazim::Durum::Yazildi);
  data::Baglanti con = data::Baglanti::ac(db());
  const auto s = con.tek(
      "SELECT recete_no, tc_tam, hasta_adi, kosan_personel, koyma_zamani, not_, hasta_payi, telefon, recete_zamani, "
      "uzaktan_recete, ucret_alindi, durum, aski_yeri FROM askiler WHERE id=?",
      {y.aski_id});
  ASSERT_TRUE(s);
  std::vector<std::string> v;
  // NULL is spelled out so that a column left NULL cannot pass for an empty text.
  for (const auto& d : s->degerler()) v.push_back(d.bos() ? "NULL" : d.metin());
  EXPECT_EQ(v, (std::vector<std::string>{"R1", "12345678901", "Ayşe Yılmaz", "—", "2026-03-04 11:00", "kapıda",
                                         "12,50", "5321234567", "2026-03-04 10:15", "0", "1", "askida", "3"}));
  // The item with amount 0 is stored too, so the record keeps what was prescribed and not handed
  // in.
  EXPECT_EQ(kalemler(y.aski_id), (std::vector<std::string>{"PAROL 500 MG|B1|2|3|0", "ARVELES|B2|0|1|1"}));

  // Boş reçete numarası, not, tutar ve zaman NULL; boş numara her seferinde yeni poşettir.
  FormDegerleri b = form("");
  // A note of spaces alone ends up empty after trimming and is stored as NULL.
  b.not_ = "   ";
  b.pay_medula.clear();
  b.recete_zamani.clear();
  const Yazim y1 = aski_yaz(b, "Elif", "2026-03-04 11:05");
  const Yazim y2 = aski_yaz(b, "Elif", "2026-03-04 11:06");
  EXPECT_NE(y1.aski_id, y2.aski_id);
  EXPECT_EQ(deger("SELECT count(*) FROM askiler WHERE recete_no IS NULL AND not_ IS NULL AND hasta_payi IS NULL "
                  "AND recete_zamani IS NULL AND kosan_personel='Elif'")
                .tam(),
            2);
}

TEST_F(KaydetmeItTest, GuncellemeSatiriYenidenYazarKalemleriDegistirirSogukYeriBosalir) {
  const auto id = poset({"R1", "5", "Buzdolabı", "askida", "Eski Ad", "12345678901"});
  // Both times are older than the form's, to show which one is renewed: the hanging time becomes
  // 2026-03-04 11:00, while the prescription time stays 2026-01-01 08:00 although the form carries
  // another.
  calistir("UPDATE askiler SET recete_zamani='2026-01-01 08:00', koyma_zamani='2026-01-01 08:05' WHERE id=?", {id});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'ESKI', 9)", {id});
  FormDegerleri f = form();
  ASSERT_EQ(f.mod.id, id);
  // The amount typed by hand wins over pay_medula once pay_dokunuldu is set: "20" is stored as
  // "20,00" instead of "12,50", and the change is logged.
  f.pay = "20";
  f.pay_dokunuldu = true;
  const Yazim y = aski_yaz(f, "Elif", "2026-03-04 11:00");
  ASSERT_EQ(y.durum, Yazim::Durum::Yazildi);
  EXPECT_EQ(y.aski_id, id);
  EXPECT_EQ(deger("SELECT count(*) FROM askiler").tam(), 1);
  // The place moves from 5 to the form's 3. The fridge place becomes NULL because the only cold
  // item has amount 0.
  EXPECT_EQ(deger("SELECT hasta_adi || '|' || koyma_zamani || '|' || recete_zamani || '|' || hasta_payi || '|' || "
                  "aski_yeri || '|' || ifnull(aski_yeri_soguk, 'NULL') FROM askiler WHERE id=?",
                  {id})
                .metin(),
            "Ayşe Yılmaz|2026-03-04 11:00|2026-01-01 08:00|20,00|3|NULL");
  // The old item ESKI is gone: an update replaces the item list, it does not add to it.
  EXPECT_EQ(kalemler(id), (std::vector<std::string>{"PAROL 500 MG|B1|2|3|0", "ARVELES|B2|0|1|1"}));
  // Günlükte askının numarası ve tutarlar; hasta adı ve reçete numarası yok.
  EXPECT_TRUE(gunlukte("Tutar elle değiştirildi: 12,50 → 20,00 · askı " + std::to_string(id)));
  for (const auto& s : core::gunluk_son_satirlar(200)) {
    EXPECT_EQ(s.find("Ayşe"), std::string::npos) << s;
    EXPECT_EQ(s.find("R1"), std::string::npos) << s;
  }

  // Seçili soğuk kalem varken buzdolabı yeri silinmez.
  calistir("UPDATE askiler SET aski_yeri_soguk='Buzdolabı' WHERE id=?", {id});
  FormDegerleri s = form();
  // Amount 1 makes the cold item part of the bag, so the fridge place has to stay this time.
  s.kalemler[1].miktar = 1;
  aski_yaz(s, "Elif", "2026-03-04 11:10");
  EXPECT_EQ(deger("SELECT aski_yeri_soguk FROM askiler WHERE id=?", {id}).metin(), "Buzdolabı");
}

TEST_F(KaydetmeItTest, YenidenAskiTeslimiSilerEskiDisYalnizcaBossaKalir) {
  // baskasi_tutuyor tells whether a second bag hangs at the same place before the save; beklenen
  // is the place the renewed bag must have afterwards.
  struct Ornek {
    const char* ad;
    const char* eski_yer;
    bool baskasi_tutuyor;
    const char* beklenen;
  } ornekler[] = {
      {"boş diş kalır", "7", false, "7"},
      {"başkasının dişi bırakılır: en küçük boş diş", "7", true, "1"},
      {"özel yer paylaşılır", "Raf", true, "Raf"},
  };
  int n = 0;
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    // A number of its own per round (T1, T2, T3) keeps mevcut_aski() from finding the bag of an
    // earlier round.
    const std::string rno = "T" + std::to_string(++n);
    const auto id = poset({rno, o.eski_yer, std::nullopt, "teslim"});
    calistir("UPDATE askiler SET teslim_personel='Can', teslim_zamani='2026-01-05 16:20', teslim_kime='Kendisi', "
             "teslim_notu='n' WHERE id=?",
             {id});
    std::int64_t baska = 0;
    if (o.baskasi_tutuyor) baska = poset({"X" + rno, o.eski_yer});
    FormDegerleri f = form(rno);
    f.yer = o.eski_yer;  // seçici poşetin kendi yerini önceden seçer
    ASSERT_TRUE(f.mod.yeniden());
    const Yazim y = aski_yaz(f, "Elif", "2026-03-04 11:00");
    ASSERT_EQ(y.durum, Yazim::Durum::Yazildi);
    // One N stands for each delivery column that is NULL, so "NNNN" means all four were cleared.
    // In the second round the result is "askida|NNNN|1": place 7 is taken and 1 is the smallest
    // free one.
    EXPECT_EQ(deger("SELECT durum || '|' || ifnull(teslim_personel,'N') || ifnull(teslim_zamani,'N') || "
                    "ifnull(teslim_kime,'N') || ifnull(teslim_notu,'N') || '|' || ifnull(aski_yeri,'') FROM askiler "
                    "WHERE id=?",
                    {id})
                  .metin(),
              std::string("askida|NNNN|") + o.beklenen);
    // The row no longer holds the earlier delivery time after the save, so the log line has to
    // carry it.
    EXPECT_TRUE(gunlukte("Teslim edilmiş askı yeniden askıya alındı: askı " + std::to_string(id) +
                         " · önceki teslim 2026-01-05 16:20"));
    // The second bag is removed so that it does not occupy a place in the next round; 0 means that
    // none was created.
    if (baska) calistir("DELETE FROM askiler WHERE id=?", {baska});
  }
}

// Each trigger breaks a different step of the save. Those on barcode B2 strike after the bag and
// the first item have been written, so the save must undo finished work and not merely stop.
TEST_F(KaydetmeItTest, HerYazimdakiHataHicbirIzBirakmaz) {
  struct Ornek {
    const char* ad;
    const char* kip;  // "yeni", "guncelleme", "yeniden"
    data::Sql tetik;
  } ornekler[] = {
      {"poşet eklenemez", "yeni",
       "CREATE TRIGGER hata BEFORE INSERT ON askiler BEGIN SELECT RAISE(ABORT, 'diskte yer yok'); END;"},
      {"yeni poşetin ikinci kalemi", "yeni",
       "CREATE TRIGGER hata BEFORE INSERT ON aski_kalemler WHEN NEW.barkod='B2' BEGIN SELECT RAISE(ABORT, 'x'); END;"},
      {"güncelleme", "guncelleme",
       "CREATE TRIGGER hata BEFORE UPDATE ON askiler BEGIN SELECT RAISE(ABORT, 'x'); END;"},
      {"eski kalemler silinemez", "guncelleme",
       "CREATE TRIGGER hata BEFORE DELETE ON aski_kalemler BEGIN SELECT RAISE(ABORT, 'x'); END;"},
      {"güncellemenin ikinci kalemi", "guncelleme",
       "CREATE TRIGGER hata BEFORE INSERT ON aski_kalemler WHEN NEW.barkod='B2' BEGIN SELECT RAISE(ABORT, 'x'); END;"},
      {"yeniden askının ikinci kalemi", "yeniden",
       "CREATE TRIGGER hata BEFORE INSERT ON aski_kalemler WHEN NEW.barkod='B2' BEGIN SELECT RAISE(ABORT, 'x'); END;"},
      {"yeni poşetin yeri", "yeni",
       "CREATE TRIGGER hata BEFORE UPDATE OF aski_yeri ON askiler BEGIN SELECT RAISE(ABORT, 'x'); END;"},
      {"güncellemenin buzdolabı yeri", "guncelleme",
       "CREATE TRIGGER hata BEFORE UPDATE OF aski_yeri_soguk ON askiler WHEN NEW.aski_yeri_soguk IS NOT NULL "
       "BEGIN SELECT RAISE(ABORT, 'x'); END;"},
  };
  const auto askida = poset({"G1", "4"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'ESKI', 1)", {askida});
  const auto teslim = poset({"D1", "6", std::nullopt, "teslim"});
  calistir("UPDATE askiler SET teslim_zamani='2026-01-05 16:20' WHERE id=?", {teslim});
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    const std::string kip = o.kip;
    // The number chooses the mode: N1 has no bag, G1 is hanging and D1 has been delivered.
    FormDegerleri f = form(kip == "yeni" ? "N1" : kip == "guncelleme" ? "G1" : "D1");
    // Without a cold part the fridge place would not be written, and the last trigger in the table
    // would have nothing to stop.
    f.kalemler[1].miktar = 1;  // soğuk parçası da var
    const std::string once = dokum();
    yazma_hatasi(o.tetik);
    EXPECT_ANY_THROW(aski_yaz(f, "Elif", "2026-03-04 11:00"));
    // Dropped before the comparison and the next round, since the triggers share one name and
    // would also stop other writes.
    calistir("DROP TRIGGER hata");
    EXPECT_EQ(dokum(), once);
  }
  // Geri alınan yeniden askı günlüğe "alındı" yazmaz.
  EXPECT_FALSE(gunlukte("yeniden askıya alındı"));
}

// Kayıt adımı biter bitmez süreç öldürülür (etiket, mesaj, balon gelmeden): poşet yeriyle ve
// buzdolabı parçasıyla yazılmış olmalı, seçim kuralı korunur.
TEST_F(KaydetmeItTest, KayittanHemenSonraOlenSurecYerliPosetBirakir) {
  // Four numbered places and one named place. The bag below occupies 2, which leaves 1 as the
  // smallest free one.
  yerleri_kur(4, {"Eczacı Masası"});
  poset({"B1", "2"});
  struct Ornek {
    const char* ad;
    const char* secim;
    bool soguk;
    const char* yerler;  // aski_yeri|aski_yeri_soguk
  } ornekler[] = {
      {"seçilen boş diş", "3", false, "3|"},
      {"seçilen diş dolu: en küçük boş", "2", false, "1|"},
      {"seçim yok", "—", true, "1|Buzdolabı"},
      {"özel yer", " Eczacı Masası ", true, "Eczacı Masası|Buzdolabı"},
  };
  // Choosing 3 gives 3; choosing the occupied 2 gives 1; no choice also gives 1; the named place
  // is recognised despite the spaces around it.
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    FormDegerleri f = form("K1");
    f.yer = o.secim;
    f.kalemler[1].miktar = o.soguk ? 1 : 0;
    // The save runs in a child process that ends immediately afterwards. What the parent then
    // reads can only be what aski_yaz() itself had committed.
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      // The exit code carries the result to the parent: 0 written, 2 another outcome, 1 an
      // exception. Exceptions are caught because the child must not return into the test runner.
      int kod = 1;
      try {
        kod = aski_yaz(f, "Elif", "2026-03-04 11:00").durum == Yazim::Durum::Yazildi ? 0 : 2;
      } catch (const std::exception&) {
      }
      ::_exit(kod);  // kayıt adımından sonraki ilk an: hiçbir yıkıcı, hiçbir sonraki adım çalışmaz
    }
    int durum = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    // WIFEXITED must hold first; the exit code has no meaning for a child ended by a signal.
    ASSERT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
    EXPECT_EQ(deger("SELECT ifnull(aski_yeri,'') || '|' || ifnull(aski_yeri_soguk,'') FROM askiler WHERE recete_no='K1'")
                  .metin(),
              o.yerler);
    // Frees the place and the prescription number, so the next case starts as a new bag again.
    calistir("DELETE FROM askiler WHERE recete_no='K1'");
  }
}

TEST_F(KaydetmeItTest, DoldurmaIleKaydetmeArasindaBaskaBaglantiDegistirirseHicbirSeyYazilmaz) {
  // Güncelleme kipinde doldurulan poşet öteki terminalde teslim edilir: kayıt sessizce yeniden
  // askıya almaz, kip değişti der.
  const auto id = poset({"R1", "2"});
  FormDegerleri f = form("R1");
  ASSERT_EQ(f.mod.id, id);
  teslim_yaz(id, "Can", "2026-03-04 10:58", "Kendisi");
  // Taken after the delivery, so the comparison below concerns the save alone.
  std::string once = dokum();
  Yazim y = aski_yaz(f, "Elif", "2026-03-04 11:00");
  EXPECT_EQ(y.durum, Yazim::Durum::KipDegisti);
  EXPECT_EQ(y.simdiki.id, id);
  // The refusal also returns the current state, with which the caller can tell that the bag would
  // now have to be hung again.
  EXPECT_TRUE(y.simdiki.yeniden());
  EXPECT_EQ(dokum(), once);
  // Yeniden doldurulan form (yeniden askı kipi) bilerek kaydedilir.
  f = form("R1");
  ASSERT_TRUE(f.mod.yeniden());
  EXPECT_EQ(aski_yaz(f, "Elif", "2026-03-04 11:01").durum, Yazim::Durum::Yazildi);
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {id}).metin(), "askida");

  // Yeni kipte doldurulan reçeteyi öteki terminal önce asar: ikinci poşet açılmaz.
  FormDegerleri yeni = form("R2");
  // No bag existed at filling time, so the form is in new mode; the bag created on the next line
  // makes that mode outdated.
  ASSERT_FALSE(yeni.mod.id);
  const auto oteki = poset({"R2"});
  once = dokum();
  y = aski_yaz(yeni, "Elif", "2026-03-04 11:02");
  EXPECT_EQ(y.durum, Yazim::Durum::KipDegisti);
  EXPECT_EQ(y.simdiki.id, oteki);
  EXPECT_EQ(dokum(), once);

  // Yeniden askı kipinde doldurulan poşeti öteki terminal önce askıya alır: iki kez alınmaz.
  const auto d = poset({"R3", std::nullopt, std::nullopt, "teslim"});
  FormDegerleri yeniden = form("R3");
  ASSERT_TRUE(yeniden.mod.yeniden());
  // The state is changed directly in the table, standing in for a renewed hanging at the other
  // terminal; the form still believes the bag is delivered.
  calistir("UPDATE askiler SET durum='askida' WHERE id=?", {d});
  once = dokum();
  y = aski_yaz(yeniden, "Elif", "2026-03-04 11:03");
  EXPECT_EQ(y.durum, Yazim::Durum::KipDegisti);
  EXPECT_FALSE(y.simdiki.yeniden());
  EXPECT_EQ(dokum(), once);
  // A refused save must not log a renewed hanging either, as the log would report something that
  // did not happen.
  EXPECT_FALSE(gunlukte("askı " + std::to_string(d) + " · önceki teslim"));
}

TEST_F(KaydetmeItTest, KayitOtekiBaglantininYazmaKilidiniBekler) {
  // Öteki terminal yazma işlemi açıkken kayıt araya girmez: kilit bırakılınca kendi kipini o
  // terminalin yazdığına göre denetler.
  const auto id = poset({"R1"});
  // Filled before the other connection begins, so the form holds the update mode that the open
  // transaction is about to outdate.
  FormDegerleri f = form("R1");
  data::Baglanti oteki = data::Baglanti::ac(db());
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so a save that starts now meets the lock
  // and cannot write until the commit.
  oteki.calistir("BEGIN IMMEDIATE");
  oteki.calistir("UPDATE askiler SET durum='teslim' WHERE id=?", {id});
  // The commit comes from a second thread because this one is busy in aski_yaz(). Whether it lands
  // before or during the save is left open; the outcome has to be the same.
  std::thread t([&] {
    std::this_thread::yield();
    oteki.commit();
  });
  std::optional<Yazim> y;
  std::string hata;
  // An exception is kept as text instead of leaving the test: destroying a thread that has not
  // been joined would end the whole program. For the same reason join() stands before the first
  // ASSERT.
  try {
    y = aski_yaz(f, "Elif", "2026-03-04 11:00");
  } catch (const std::exception& e) {
    hata = e.what();
  }
  t.join();
  ASSERT_TRUE(y) << hata;
  EXPECT_EQ(y->durum, Yazim::Durum::KipDegisti);
  // The mode is checked under the lock, before any item is written, so the refused save leaves the
  // item table empty.
  EXPECT_EQ(deger("SELECT count(*) FROM aski_kalemler").tam(), 0);
}

}  // namespace
}  // namespace morvadelin::hold::test
