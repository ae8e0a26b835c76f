// Askı yerleri: kayıt sırası, doluluk, seçilebilir yerler, otomatik diş, seçilen yerin yazımı ve
// teslimden geri alınan poşetin yeri.
#include <gtest/gtest.h>

#include <vector>

#include "hold/hold_yardim.h"
#include "data/baglanti.h"
#include "hold/yer.h"

namespace morvadelin::hold::test {
namespace {

using Yerler = std::vector<std::string>;

// Checks how bags get their places: listing and ordering places, picking the smallest free slot,
// honouring a chosen place, and finding a place again when a delivery is taken back. Numbered
// slots (dis) hold one waiting bag, special places (ozel) are shared. Tests define the places with
// yerleri_kur, put bags in them with askida, call the rule, then compare both its return value and
// the stored column read by yeri. yer_ata and yer_yerlestir expect the caller's open write
// transaction, so they are reached through ata and yerlestir, while askiya_geri_al is called
// directly. The failure tests also confirm that a thrown error leaves the old state behind.
class YerTest : public HoldTest {
 protected:
  // A NULL place also comes back as an empty string here, so a test that must tell the two apart
  // has to query the column itself.
  std::string yeri(std::int64_t id) { return deger("SELECT aski_yeri FROM askiler WHERE id=?", {id}).metin(); }
  // Gives the bags distinct codes R1, R2 and so on; it restarts with each test because the
  // framework builds a new fixture object for it.
  int no = 0;
  // Despite the name it can insert a delivered bag too, when durum is passed as "teslim".
  std::int64_t askida(std::optional<std::string> yer, std::optional<std::string> soguk = std::nullopt,
                      std::string durum = "askida") {
    return poset({"R" + std::to_string(++no), std::move(yer), std::move(soguk), std::move(durum)});
  }
  // Programın yolu: yer kuralı kaydın açık yazma işleminin içinde çalışır, commit çağıranındır.
  template <class Is>
  auto islemde(Is&& is) {
    data::Baglanti con = data::db_baglan();
    // BEGIN IMMEDIATE takes SQLite's write lock before the rule reads which slots are free, so no
    // other writer can take the chosen slot between that read and the commit. If the callback
    // throws, commit is skipped.
    con.calistir("BEGIN IMMEDIATE");
    auto r = is(con);
    con.commit();
    return r;
  }
  std::string ata(std::int64_t id) {
    return islemde([&](data::Baglanti& c) { return yer_ata(c, id); });
  }
  // Returns the place actually written, which differs from secim when the choice is empty or
  // occupied.
  std::string yerlestir(std::int64_t id, std::string_view secim) {
    return islemde([&](data::Baglanti& c) { return yer_yerlestir(c, id, secim); });
  }
};

TEST_F(YerTest, KayitSirasiDislerSayiylaSonraOzellerEklenisSirasiyla) {
  yerleri_kur(0, {});
  // '10' goes in before '2', so insertion order or text order would put it first. Raf and
  // Buzdolabı share sira 1000, which leaves insertion order to settle the tie.
  calistir("INSERT INTO aski_yerleri(etiket, tur, sira) VALUES ('Raf','ozel',1000), ('10','dis',10), "
           "('Buzdolabı','ozel',1000), ('2','dis',2)");
  std::vector<Yer> beklenen = {{"2", "dis"}, {"10", "dis"}, {"Raf", "ozel"}, {"Buzdolabı", "ozel"}};
  EXPECT_EQ(yerler(), beklenen);
  EXPECT_EQ(yerler("ozel"), (std::vector<Yer>{{"Raf", "ozel"}, {"Buzdolabı", "ozel"}}));
  EXPECT_EQ(yerler("dis"), (std::vector<Yer>{{"2", "dis"}, {"10", "dis"}}));
  calistir("DROP TABLE aski_yerleri");
  EXPECT_TRUE(yerler().empty());  // sorgu hatası boş liste
}

// Otomatik diş: en küçük boş diş; teslim edilmiş poşet yer tutmaz, soğuk parçası tutar.
TEST_F(YerTest, YerAtaEnKucukBosDis) {
  // Left-out members mean no place and still waiting, so {"1"} is a waiting bag in slot 1.
  struct Poset {
    std::optional<std::string> yer{}, soguk{};
    std::string durum = "askida";
  };
  struct Ornek {
    const char* ad;
    std::vector<Poset> digerleri;
    // Place the bag under test holds before yer_ata runs.
    std::optional<std::string> kendi;
    std::string beklenen;
  } ornekler[] = {
      {"bos tablo", {}, std::nullopt, "1"},
      {"teslim edilen yer tutmaz", {{"1"}, {"2", std::nullopt, "teslim"}}, std::nullopt, "2"},
      {"soguk parca yer tutar", {{"7", "1"}}, std::nullopt, "2"},
      {"kendi dişini geri almaz", {}, "1", "2"},
      {"hepsi dolu", {{"1"}, {"2"}, {"3"}}, std::nullopt, ""},
      {"hepsi dolu, kendi yeri kalır", {{"1"}, {"2"}, {"3"}}, "Raf", ""},
  };
  // With another bag in 7 whose cold part is in 1, slot 1 counts as taken and the answer is 2. A
  // bag already in 1 also moves to 2, because its own slot is not offered back to it.
  for (const auto& o : ornekler) {
    calistir("DELETE FROM askiler");
    yerleri_kur(3, {"Raf"});
    for (const auto& p : o.digerleri) askida(p.yer, p.soguk, p.durum);
    const auto id = askida(o.kendi);
    EXPECT_EQ(ata(id), o.beklenen) << o.ad;
    // When no slot is free the call returns an empty string and leaves the column alone, so a bag
    // in Raf stays in Raf.
    EXPECT_EQ(yeri(id), o.beklenen.empty() ? o.kendi.value_or("") : o.beklenen) << o.ad;
  }
}

TEST_F(YerTest, SecilebilirYerlerBosDislerSonraBututnOzeller) {
  yerleri_kur(3, {"Buzdolabı", "Raf"});
  const auto bir = askida("1");
  askida("Buzdolabı");
  // Slot 9 isn't defined here, but the bag's cold part occupies slot 3. With slot 1 taken as well,
  // 2 is the one free slot.
  askida("9", "3");
  EXPECT_EQ(secilebilir_yerler(), (Yerler{"2", "Buzdolabı", "Raf"}));
  EXPECT_EQ(secilebilir_yerler(bir), (Yerler{"1", "2", "Buzdolabı", "Raf"}));  // kendi dişi listede
  // Id 0 belongs to no bag, so it gives the same list as passing no id.
  EXPECT_EQ(secilebilir_yerler(0), (Yerler{"2", "Buzdolabı", "Raf"}));
  askida("2");
  // Special places stay on the list even though Buzdolabı already holds a bag; only slots drop out
  // when occupied.
  EXPECT_EQ(secilebilir_yerler(), (Yerler{"Buzdolabı", "Raf"}));
  calistir("DELETE FROM aski_yerleri WHERE tur='ozel'");
  EXPECT_EQ(secilebilir_yerler(), Yerler{});
}

TEST_F(YerTest, OzelYerMiKatlanmisKarsilastirir) {
  // Slot 12 is really defined, so the "12" row shows that an existing place of type dis is not
  // taken for a special one.
  yerleri_kur(12, {"Buzdolabı", "Eczacı Masası"});
  const std::pair<const char*, bool> ornekler[] = {
      {"Buzdolabı", true}, {"BUZDOLABI", true}, {" buzdolabi ", true}, {"ECZACI MASASI", true},
      {"", false},         {"   ", false},      {"12", false},         {"Eczacı", false},
  };
  data::Baglanti con = data::db_baglan();
  // Labels are trimmed and case-folded, with dotted and dotless i treated alike, so " buzdolabi "
  // matches Buzdolabı. A part of a label, such as "Eczacı", does not.
  for (auto [etiket, beklenen] : ornekler) EXPECT_EQ(ozel_yer_mi(con, etiket), beklenen) << etiket;
  EXPECT_EQ(kaydin_yeri(askida(std::nullopt)), "");
  EXPECT_EQ(kaydin_yeri(askida("5")), "5");
  EXPECT_EQ(kaydin_yeri(9999), "");
}

TEST_F(YerTest, YerYerlestirSecimiYazarYaDaEnKucukBosaDuser) {
  yerleri_kur(12, {"Buzdolabı", "Raf"});
  askida("Buzdolabı");
  // A second bag whose place is switched between NULL and 12 to make slot 12 free or occupied for
  // each row.
  const auto baska12 = askida(std::nullopt);
  struct Ornek {
    const char* ad;
    std::optional<std::string> once;  // poşetin önceki yeri
    const char* secim;
    // Whether the other bag sits in slot 12 during this row.
    bool on_iki_dolu;
    std::string beklenen;
  } ornekler[] = {
      {"kendi dişi kalır", "7", "7", false, "7"},
      {"seçim yok: kendisi hariç en küçük", "1", "—", false, "2"},
      {"boş seçim", std::nullopt, "", false, "1"},
      {"kenar boşlukları atılır", std::nullopt, "  12 ", false, "12"},
      {"seçilen diş başkasının", std::nullopt, "12", true, "1"},
      {"özel yer yazıldığı gibi", std::nullopt, " Buzdolabi ", false, "Buzdolabi"},
      {"tanımsız etiket boşsa yazılır", std::nullopt, "Eski Raf", false, "Eski Raf"},
  };
  for (const auto& o : ornekler) {
    calistir("UPDATE askiler SET aski_yeri=? WHERE id=?", {o.on_iki_dolu ? data::Deger("12") : data::Deger(), baska12});
    // Places are trimmed but not replaced by the defined label: " Buzdolabi " is stored as
    // "Buzdolabi". The dash and the empty choice both mean no choice, and then the bag's own slot
    // is skipped, so 1 becomes 2.
    const auto id = askida(o.once);
    EXPECT_EQ(yerlestir(id, o.secim), o.beklenen) << o.ad;
    EXPECT_EQ(yeri(id), o.beklenen) << o.ad;
    // Removing the bag frees its slot; otherwise a later row expecting slot 1 would get a higher
    // one.
    calistir("DELETE FROM askiler WHERE id=?", {id});
  }
}

// Dolu dişten düşüş aynı işlemin içinde: ikinci bir kilit beklenmez.
TEST_F(YerTest, DoluDistenDususAyniIslemde) {
  yerleri_kur(3, {});
  askida("1");
  const auto id = askida(std::nullopt);
  EXPECT_EQ(yerlestir(id, "1"), "2");
  EXPECT_EQ(yeri(id), "2");
}

// Yazma hatası çağırana gider (kaydın işlemi geri alınır), yer yazılmaz.
TEST_F(YerTest, YazmaHatasiCagiranaGiderVeYazilmaz) {
  yerleri_kur(3, {"Raf"});
  const auto id = askida("3");
  // The trigger fires on updates of aski_yeri, so inserting the bag above still works and the
  // failure hits the place write itself. Automatic choice, a chosen slot and a special place are
  // then tried in turn.
  yazma_hatasi("CREATE TRIGGER yer_yazilmaz BEFORE UPDATE OF aski_yeri ON askiler "
               "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
  EXPECT_THROW(ata(id), data::VeritabaniHatasi);
  EXPECT_THROW(yerlestir(id, "2"), data::VeritabaniHatasi);
  EXPECT_THROW(yerlestir(id, "Raf"), data::VeritabaniHatasi);
  EXPECT_EQ(yeri(id), "3");
  // Kilit bırakılmış olmalı: başka bağlantı yazabilir.
  calistir("DROP TRIGGER yer_yazilmaz");
  EXPECT_NO_THROW(calistir("UPDATE askiler SET aski_yeri=NULL WHERE id=?", {id}));
  // Queried directly because yeri would show NULL and an empty string alike.
  EXPECT_TRUE(deger("SELECT aski_yeri FROM askiler WHERE id=?", {id}).bos());
}

// Askıya geri dönen poşet: eski dişi boşsa kalır, doluysa en küçük boş diş, o da yoksa yeri
// boşaltılır; hiçbir yolda iki poşet aynı dişte kalmaz.
TEST_F(YerTest, AskiyaGeriAlYeriTekIslemdeKarar) {
  using D = GeriAlmaSonucu::Durum;
  struct Ornek {
    const char* ad;
    std::optional<std::string> eski, soguk;
    std::vector<std::string> baskalari;  // askıdaki öteki poşetlerin yerleri
    D durum;
    std::string yer;
    // Cold place expected afterwards; nullopt means the column must have become NULL or stayed so.
    std::optional<std::string> soguk_sonra;
  } ornekler[] = {
      {"eski diş boş", "2", std::nullopt, {"1"}, D::Eski, "2", std::nullopt},
      {"eski diş dolu", "1", std::nullopt, {"1"}, D::Yeni, "2", std::nullopt},
      {"eski diş dolu, boş diş yok", "1", std::nullopt, {"1", "2", "3"}, D::Yok, "", std::nullopt},
      {"yeri yoktu", std::nullopt, std::nullopt, {"1"}, D::Yeni, "2", std::nullopt},
      {"yeri yok, boş diş yok", std::nullopt, std::nullopt, {"1", "2", "3"}, D::Yok, "", std::nullopt},
      {"özel yer paylaşılır", "Raf", "Buzdolabı", {"Raf", "Buzdolabı"}, D::Eski, "Raf", "Buzdolabı"},
      // Buzdolabı istediği kadar poşet alır: soğuk zincir ilaçları bir dişe gönderilmez.
      {"buzdolabı paylaşılır", "Buzdolabı", std::nullopt, {"Buzdolabı"}, D::Eski, "Buzdolabı", std::nullopt},
      {"soğuk parçanın dişi dolu", "2", "3", {"3"}, D::Eski, "2", std::nullopt},
  };
  for (const auto& o : ornekler) {
    calistir("DELETE FROM askiler");
    yerleri_kur(3, {"Raf", "Buzdolabı"});
    for (const auto& y : o.baskalari) askida(y);
    // The bag is inserted as delivered with its old places still filled in, the state a delivery
    // leaves behind, since delivery doesn't clear the place columns.
    const auto id = askida(o.eski, o.soguk, "teslim");
    calistir("UPDATE askiler SET teslim_personel='Ali', teslim_zamani='2026-05-13 10:00', teslim_kime='Kendisi' "
             "WHERE id=?",
             {id});
    const auto r = askiya_geri_al(id);
    EXPECT_EQ(r.durum, o.durum) << o.ad;
    EXPECT_EQ(r.yer, o.yer) << o.ad;
    EXPECT_EQ(r.eski, o.eski.value_or("")) << o.ad;
    EXPECT_EQ(yeri(id), o.yer) << o.ad;
    // The cold part is judged on its own. With the main place 2 free and the cold slot 3 held by
    // another bag, the main place stays and the cold one is cleared; a cold part in Buzdolabı is
    // kept because that place is shared.
    EXPECT_EQ(deger("SELECT aski_yeri_soguk FROM askiler WHERE id=?", {id}).metin_ya(), o.soguk_sonra) << o.ad;
    // The text equals "askida" only if all three delivery columns are NULL or empty, so one
    // comparison covers the state and the clearing.
    EXPECT_EQ(deger("SELECT durum || COALESCE(teslim_personel, '') || COALESCE(teslim_zamani, '') || "
                    "COALESCE(teslim_kime, '') FROM askiler WHERE id=?",
                    {id})
                  .metin(),
              "askida")
        << o.ad;
    // Hiçbir diş iki askıdaki poşette değil.
    EXPECT_EQ(deger("SELECT COUNT(*) FROM (SELECT aski_yeri FROM askiler a JOIN aski_yerleri y ON y.etiket=a.aski_yeri "
                    "AND y.tur='dis' WHERE durum='askida' GROUP BY aski_yeri HAVING COUNT(*) > 1)")
                  .tam(),
              0)
        << o.ad;
  }
}

// Geri alma sorusu beklerken poşet başka yerden yeniden askıya alındıysa o yerleşim ezilmez.
TEST_F(YerTest, AskiyaGeriAlTeslimdeOlmayaniYazmaz) {
  yerleri_kur(3, {});
  askida("1");
  const auto id = askida("2");
  // The bag is already waiting, so the call reports Degismedi and leaves both its place and its
  // state as they were.
  const auto r = askiya_geri_al(id);
  EXPECT_EQ(r.durum, GeriAlmaSonucu::Durum::Degismedi);
  EXPECT_EQ(yeri(id), "2");
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {id}).metin(), "askida");
  // Kilit bırakılmış olmalı.
  EXPECT_NO_THROW(calistir("UPDATE askiler SET aski_yeri='3' WHERE id=?", {id}));
}

TEST_F(YerTest, AskiyaGeriAlHatadaTeslimKalir) {
  yerleri_kur(3, {});
  const auto id = askida("1", std::nullopt, "teslim");
  // Aborting on the state change must undo the whole take-back, so the exception reaches the
  // caller and the bag is still delivered.
  yazma_hatasi("CREATE TRIGGER geri_yok BEFORE UPDATE OF durum ON askiler BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  EXPECT_THROW(askiya_geri_al(id), data::VeritabaniHatasi);
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {id}).metin(), "teslim");
}

}  // namespace
}  // namespace morvadelin::hold::test
