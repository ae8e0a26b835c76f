// Askı kaydının düzenlenmesi, ekransız: durumdan on yedi kolona ve kalemlere çeviri (ücret, ad,
// numara, askı zamanı, teslim damgası, soğuk yer), açılıştaki okunuş (adetler, ücret, boş alanlar)
// ve gerçek veritabanında yazım: diş denetimi, özel yer, teslim edilmiş poşetin alınmış dişi, kalem
// yazımında hata.
#include <gtest/gtest.h>

#include "core/zaman.h"
#include "hold/duzenleme.h"
#include "hold/hold_yardim.h"
#include "hold/soguk.h"

namespace morvadelin::hold::test {
namespace {

using data::Deger;

// Save time handed to duzenleme_hazirla. Being fixed, it lets a delivery stamp be compared exactly
// instead of against the running clock.
const std::string SIMDI = "2026-05-30 12:00";

// Baseline that the cases alter in one or two fields. koyma equals koyma_ilk here, which marks the
// time as untouched, so koyma_kayitli is what gets written. A case that sets only koyma therefore
// counts as an edit.
DuzenlemeDurumu ornek() {
  DuzenlemeDurumu d;
  d.aid = 7;
  d.durum = "askida";
  d.hasta = d.hasta_adi = "Ayşe Yılmaz";
  d.recete_no = "R1";
  d.koyma = d.koyma_ilk = "29/05/2026 10:00";
  d.koyma_kayitli = "2026-05-29 10:00";
  d.kalemler = {{1, "Parol", "869001", "2", 2, false}};
  return d;
}

// Stands in for the callback that supplies the refrigerator place and counts how often it is
// asked. The lambda captures this, so the object has to outlive the function returned by fn().
struct Buzdolabi {
  int cagri = 0;
  std::function<std::string()> fn() {
    return [this] {
      ++cagri;
      return std::string("Buzdolabı 2");
    };
  }
};

// Runs duzenleme_hazirla with the fixed time and pharmacist. Without b the callback comes from a
// local counter that nobody reads, so pass b when the number of calls matters.
DuzenlemeYazimi hazirla(const DuzenlemeDurumu& d, const std::string& yeni = "", Buzdolabi* b = nullptr) {
  Buzdolabi yedek;
  return duzenleme_hazirla(d, yeni, SIMDI, "Ecz. Selin", (b ? b : &yedek)->fn());
}

// Each case changes a fresh ornek() and looks at a single column. Deger() is NULL and differs from
// 0: ucret -1 (not chosen) must give NULL, while 0 (not collected) must give 0.
TEST(DuzenlemeHazirla, AlanlarKolonlaraCevrilir) {
  struct Ornek {
    const char* ad;
    std::function<void(DuzenlemeDurumu&)> degistir;
    Kolon kolon;
    Deger beklenen;
  };
  const Ornek ornekler[] = {
      {"ücret seçilmedi", [](auto& d) { d.ucret = -1; }, K_UCRET, Deger()},
      {"ücret alınmadı", [](auto& d) { d.ucret = 0; }, K_UCRET, 0},
      {"ücret alındı", [](auto& d) { d.ucret = 1; }, K_UCRET, 1},
      {"boşaltılan ad açılıştakini korur", [](auto& d) { d.hasta_adi = "   "; }, K_HASTA, "Ayşe Yılmaz"},
      {"ad kırpılır", [](auto& d) { d.hasta_adi = "  Ayşe Kaya "; }, K_HASTA, "Ayşe Kaya"},
      {"boşaltılan reçete no NULL", [](auto& d) { d.recete_no = " "; }, K_RECETE, Deger()},
      {"telefon yazıldığı gibi", [](auto& d) { d.telefon = " 0532 111 "; }, K_TELEFON, "0532 111"},
      {"ekran biçimli zaman", [](auto& d) { d.koyma = "12/03/2026 14:05"; }, K_KOYMA, "2026-03-12 14:05"},
      {"boşaltılan zaman NULL", [](auto& d) { d.koyma = ""; }, K_KOYMA, Deger()},
      {"dokunulmamış zaman saklandığı gibi", [](auto&) {}, K_KOYMA, "2026-05-29 10:00"},
      {"dokunulmamış okunamayan zaman korunur",
       [](auto& d) {
         // Both koyma and koyma_ilk are set, so the time still counts as untouched and the stored
         // text survives although it cannot be parsed. Setting koyma alone would lead to the
         // current time instead.
         d.koyma = d.koyma_ilk = "dün akşam";
         d.koyma_kayitli = "dün akşam";
       },
       K_KOYMA, "dün akşam"},
      {"teslim zamanı dönüştürülmez", [](auto& d) { d.teslim_zamani = " 30/05 "; }, K_TZ, "30/05"},
      {"boş yer NULL", [](auto& d) { d.yer = "—"; }, K_YER, Deger()},
      {"uzaktan", [](auto& d) { d.uzaktan = true; }, K_UZAKTAN, 1},
      {"yeni durum verilmezse açılıştaki", [](auto& d) { d.durum = "teslim"; }, K_DURUM, "teslim"},
  };
  for (const auto& o : ornekler) {
    DuzenlemeDurumu d = ornek();
    o.degistir(d);
    const auto w = hazirla(d);
    // Checked before indexing, because o.kolon is used directly as a position in kolonlar.
    ASSERT_EQ(w.kolonlar.size(), static_cast<std::size_t>(KOLON_SAYISI)) << o.ad;
    EXPECT_EQ(w.kolonlar[o.kolon], o.beklenen) << o.ad;
  }
}

// An edited time that cannot be parsed becomes the real clock time, not the SIMDI argument. The
// clock is read before and after the call because it may tick over in between, so either reading
// is accepted.
TEST(DuzenlemeHazirla, DegisenOkunamayanZamanKaydetmeAnidir) {
  DuzenlemeDurumu d = ornek();
  d.koyma = "yarın";
  const std::string once = core::zaman_simdi();
  const auto w = hazirla(d);
  const std::string sonra = core::zaman_simdi();
  const std::string yazilan = w.kolonlar[K_KOYMA].metin();
  EXPECT_TRUE(yazilan == once || yazilan == sonra) << yazilan;
}

// Moving to "teslim" fills an empty time with SIMDI and an empty staff name with the given user.
// Values already typed stay as they are: "29/05/2026 09:00" is kept in screen format and not
// converted to the stored one.
TEST(DuzenlemeHazirla, TeslimBosAlanlariDamgalarDoluyuKorur) {
  DuzenlemeDurumu d = ornek();
  auto w = hazirla(d, "teslim");
  EXPECT_EQ(w.kolonlar[K_DURUM], Deger("teslim"));
  EXPECT_EQ(w.kolonlar[K_TZ], Deger(SIMDI));
  EXPECT_EQ(w.kolonlar[K_TP], Deger("Ecz. Selin"));
  d.teslim_zamani = "29/05/2026 09:00";
  d.teslim_personel = "Ali";
  w = hazirla(d, "teslim");
  EXPECT_EQ(w.kolonlar[K_TZ], Deger("29/05/2026 09:00"));
  EXPECT_EQ(w.kolonlar[K_TP], Deger("Ali"));
  // Kaydet ve yeniden askı damga vurmaz.
  d = ornek();
  for (const char* yeni : {"", "askida"}) {
    w = hazirla(d, yeni);
    EXPECT_EQ(w.kolonlar[K_TZ], Deger()) << yeni;
    EXPECT_EQ(w.kolonlar[K_TP], Deger()) << yeni;
  }
}

// The cold place depends on a cold item with a count above zero. The item already in ornek() is
// not cold, so only the one added here can trigger it. The callback must run only when such an
// item exists and no place was chosen; a chosen place such as "Eczacı Masası" means zero calls.
TEST(DuzenlemeHazirla, SogukYerYalnizcaSecilmisSogukKalemle) {
  struct Ornek {
    const char* ad;
    bool soguk;
    const char* adet;
    const char* secilen;
    Deger beklenen;
    int buzdolabi_cagrisi;
  };
  const Ornek ornekler[] = {
      {"❄ 2 adet, yer seçilmedi: buzdolabı", true, "2", "—", "Buzdolabı 2", 1},
      {"❄ 2 adet, seçilen yer kalır", true, "2", "Eczacı Masası", "Eczacı Masası", 0},
      {"❄ 0 adet: soğuk yer yok", true, "0", "Eczacı Masası", Deger(), 0},
      {"❄ yok: soğuk yer yok", false, "2", "Eczacı Masası", Deger(), 0},
  };
  for (const auto& o : ornekler) {
    DuzenlemeDurumu d = ornek();
    d.kalemler.push_back({2, "İnsülin", "869002", o.adet, 1, o.soguk});
    d.soguk_yer = o.secilen;
    Buzdolabi b;
    const auto w = hazirla(d, "", &b);
    EXPECT_EQ(w.kolonlar[K_SOGUK], o.beklenen) << o.ad;
    EXPECT_EQ(b.cagri, o.buzdolabi_cagrisi) << o.ad;
    ASSERT_EQ(w.kalemler.size(), 2u);
    // The item is written even when its count is 0, and its cold flag comes from the item rather
    // than the count: the third case expects {2, 0, 1} although the cold place column is NULL.
    EXPECT_EQ(w.kalemler[1], (KalemYazimi{2, std::stoll(o.adet), o.soguk ? 1 : 0})) << o.ad;
  }
}

// A count must be a whole number in plain digits: "1.0" is refused although its value is whole,
// while " 3 " is trimmed and accepted. The error names the drug so the user can find the row. The
// refrigerator callback must not have run by then, even for a cold item, or a refused save could
// still create a place.
TEST(DuzenlemeHazirla, TamSayiOlmayanAdetIlaciAdlandirirBuzdolabiKurulmaz) {
  for (const char* adet : {"2,5", "", "iki", "1.0"}) {
    for (bool soguk : {false, true}) {
      DuzenlemeDurumu d = ornek();
      d.kalemler.push_back({2, "İnsülin", "869002", adet, 1, soguk});
      Buzdolabi b;
      try {
        // Expected to throw; the next line is reached only if the count was accepted. An exception
        // of another type is not caught here and fails the test.
        hazirla(d, "", &b);
        ADD_FAILURE() << "kabul edildi: '" << adet << "'";
      } catch (const AdetHatasi& e) {
        EXPECT_NE(std::string(e.what()).find("İnsülin"), std::string::npos) << e.what();
      }
      EXPECT_EQ(b.cagri, 0);
    }
  }
  DuzenlemeDurumu d = ornek();
  d.kalemler[0].adet = " 3 ";
  EXPECT_EQ(hazirla(d).kalemler[0].miktar, 3);
}

// The parcel's own place is appended only when the list lacks it: "2" is added after "Masa", but
// "3" is not repeated. "—" comes first and is not doubled when the parcel has no place.
TEST(DuzenlemeHazirla, YerSecenekleriKendiYeriSondaBirKez) {
  EXPECT_EQ(yer_secenekleri({"1", "3", "Masa"}, "3"), (std::vector<std::string>{"—", "1", "3", "Masa"}));
  EXPECT_EQ(yer_secenekleri({"1", "3", "Masa"}, "2"), (std::vector<std::string>{"—", "1", "3", "Masa", "2"}));
  EXPECT_EQ(yer_secenekleri({"1"}, "—"), (std::vector<std::string>{"—", "1"}));
}

class DuzenlemeVeriTest : public HoldTest {
 protected:
  // miktar is a Deger so that tests can store NULL or malformed text as well as numbers.
  std::int64_t kalem(std::int64_t aid, const char* ad, Deger miktar, int soguk = 0, Deger recete = 1) {
    calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod, miktar, recete_miktari, soguk) VALUES "
             "(?,?,?,?,?,?)",
             {aid, ad, std::string("869") + ad, miktar, recete, soguk});
    // deger opens its own connection, where the last insert id of the previous one is not
    // available. The largest id is the row just added, since nothing else writes in the meantime.
    return deger("SELECT MAX(id) FROM aski_kalemler").tam();
  }
  // Açılıştaki durumla ve yalnızca yerleri değişmiş hâliyle yazım.
  DuzenlemeSonucu tasi(std::int64_t aid, const std::string& yer, const std::string& yeni = "") {
    // The record is read immediately before it is written, so the check for changes made elsewhere
    // finds no difference and the result depends on the place alone.
    auto d = duzenleme_oku(aid);
    EXPECT_TRUE(d);
    d->yer = yer;
    return duzenleme_yaz(duzenleme_hazirla(*d, yeni, "2026-05-30 12:00", "Ecz. Selin", [] { return buzdolabi_yeri(); }));
  }
  // NULL comes back as "", which is how the tests recognise a parcel without a place.
  std::string yeri(std::int64_t aid) { return deger("SELECT COALESCE(aski_yeri,'') FROM askiler WHERE id=?", {aid}).metin(); }
};

// Opening a damaged or incomplete record must not fail. The unknown fee value 2 reads as not
// chosen (-1), a NULL share as empty text, and an unreadable time is shown as stored.
TEST_F(DuzenlemeVeriTest, AcilistaAdetlerUcretVeBosAlanlar) {
  const auto aid = poset({.recete_no = "R1", .yer = "5", .ucret_alindi = 2, .hasta_payi = std::nullopt});
  calistir("UPDATE askiler SET koyma_zamani='bozuk zaman', uzaktan_recete=1 WHERE id=?", {aid});
  // Stored value and the count shown for it. Anything that is not a whole number is shown as "0",
  // so "2.5" is neither rounded nor cut to 2.
  const std::pair<Deger, const char*> adetler[] = {
      {Deger(), "0"}, {"", "0"}, {" 3 ", "3"}, {"2.5", "0"}, {"2,0", "0"}, {"abc", "0"}, {4, "4"}};
  for (const auto& [m, _] : adetler) kalem(aid, "İlaç", m);
  // Sütun tam sayı yakınlığındaysa metin sayıya döner; okunuş her iki hâli de karşılar.
  const auto d = duzenleme_oku(aid);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->kalemler.size(), std::size(adetler));
  // Compares by position, so it also relies on duzenleme_oku returning the items in the order they
  // were added.
  for (std::size_t i = 0; i < d->kalemler.size(); ++i) EXPECT_EQ(d->kalemler[i].adet, adetler[i].second) << i;
  EXPECT_EQ(d->ucret, -1);
  EXPECT_EQ(d->pay, "");
  EXPECT_EQ(d->yer, "5");
  EXPECT_EQ(d->soguk_yer, "—");
  EXPECT_EQ(d->koyma, "bozuk zaman");
  EXPECT_TRUE(d->uzaktan);
  // An id with no record gives an empty result rather than an exception.
  EXPECT_FALSE(duzenleme_oku(aid + 100));
}

// typeof is the decisive check. SQLite sorts text after every number, so a count stored as text
// would satisfy miktar > 10 whatever its digits.
TEST_F(DuzenlemeVeriTest, MiktarTamSayiOlarakYazilir) {
  const auto aid = poset({.recete_no = "R1"});
  const auto k = kalem(aid, "Parol", 1);
  auto d = duzenleme_oku(aid);
  d->kalemler[0].adet = "12";
  ASSERT_TRUE(duzenleme_yaz(duzenleme_hazirla(*d, "", "", "", [] { return std::string(); })).yazildi);
  EXPECT_EQ(deger("SELECT typeof(miktar) || ':' || miktar FROM aski_kalemler WHERE id=?", {k}).metin(), "integer:12");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=? AND miktar > 10", {aid}).tam(), 1);
}

// Tooth 7 is b's normal place and 9 its cold place; both count as occupied. "Eczacı Masası" is
// accepted although parcel C is there, because special places can be shared.
TEST_F(DuzenlemeVeriTest, DolunDiseTasimaReddedilirOzelYerKabulEdilir) {
  const auto a = poset({.recete_no = "A", .yer = "3"});
  const auto b = poset({.recete_no = "B", .yer = "7", .soguk = "9"});
  poset({.recete_no = "C", .yer = "Eczacı Masası"});
  poset({.recete_no = "D", .yer = "12", .durum = "teslim"});  // teslim edilmiş poşet dişi tutmaz
  struct Ornek {
    const char* yer;
    bool yazilir;
  };
  // The cases run on the same parcel and build on each other. It stays on 3 through the two
  // refusals, then moves to the desk and to 12, so "3" is free again when it returns.
  const Ornek ornekler[] = {{"7", false}, {"9", false}, {"Eczacı Masası", true}, {"12", true}, {"3", true}, {"—", true}};
  for (const auto& o : ornekler) {
    const auto r = tasi(a, o.yer);
    EXPECT_EQ(r.yazildi, o.yazilir) << o.yer;
    if (!o.yazilir) {
      EXPECT_EQ(r.dolu_dis, o.yer);
      EXPECT_NE(yeri(a), o.yer);
    } else {
      // "—" is stored as NULL, which yeri reads as "".
      EXPECT_EQ(yeri(a), std::string(o.yer) == "—" ? "" : o.yer);
    }
  }
  EXPECT_EQ(dis_dolu_metni("7"), "7 numaralı dişte başka bir poşet var.\nBoş bir diş seçin.");
  EXPECT_EQ(yeri(b), "7");
}

// The tooth check also applies when the place has not been changed. Parcel E was delivered from
// tooth 4 and Y now hangs there, so both a plain save and a return to "askida" are refused and the
// status stays "teslim". Clearing the place lets the save through.
TEST_F(DuzenlemeVeriTest, TeslimEdilmisPosetinAlinmisDisiKaydetteDeReddedilir) {
  const auto eski = poset({.recete_no = "E", .yer = "4", .durum = "teslim"});
  poset({.recete_no = "Y", .yer = "4"});
  for (const char* yeni : {"", "askida"}) {
    const auto r = tasi(eski, "4", yeni);
    EXPECT_FALSE(r.yazildi) << yeni;
    EXPECT_EQ(r.dolu_dis, "4");
  }
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {eski}).metin(), "teslim");
  EXPECT_TRUE(tasi(eski, "—").yazildi);
}

// Diyalog açıkken başka terminal kaydı değiştirir ya da siler: "Kaydet" hiçbir şey yazmaz, onun
// yaptığı kalır.
TEST_F(DuzenlemeVeriTest, BaskaYerdeDegisenKaydinUzerineYazilmaz) {
  struct Ornek {
    const char* ad;
    data::Sql sql;  // öteki terminalin yaptığı
    bool silinmis;
    const char* kalan;  // durum|teslim_personel|ücret|yer|adet
  };
  // The expected text ends with a bare "|" because the query adds not_ as a sixth field. Its being
  // empty proves that the note typed in the dialog was not written.
  const Ornek ornekler[] = {
      {"teslim edildi",
       "UPDATE askiler SET durum='teslim', teslim_personel='Tekn. Ali', teslim_zamani='2026-05-30 11:00' WHERE id=?",
       false, "teslim|Tekn. Ali||5|2|"},
      {"ücret alındı", "UPDATE askiler SET ucret_alindi=1 WHERE id=?", false, "askida||1|5|2|"},
      {"yer değişti", "UPDATE askiler SET aski_yeri='9' WHERE id=?", false, "askida|||9|2|"},
      {"adet değişti", "UPDATE aski_kalemler SET miktar=3 WHERE aski_id=?", false, "askida|||5|3|"},
      {"silindi", "DELETE FROM askiler WHERE id=?", true, nullptr},
  };
  for (const auto& o : ornekler) {
    // Removes the previous case's parcel, which may still be on tooth 5. Otherwise the save could
    // be refused for an occupied tooth instead of a changed record.
    calistir("DELETE FROM askiler");
    const auto aid = poset({.recete_no = "R1", .yer = "5"});
    kalem(aid, "Parol", 2);
    auto d = duzenleme_oku(aid);
    ASSERT_TRUE(d) << o.ad;
    d->not_ = "diyalogda yazılan";
    // Must come after duzenleme_oku, so that d carries the state from before the other terminal's
    // change. The count case touches only aski_kalemler, so comparing the askiler row alone would
    // miss it.
    calistir(o.sql, {aid});
    const auto r = duzenleme_yaz(duzenleme_hazirla(*d, "", SIMDI, "Ecz. Selin", [] { return std::string(); }));
    EXPECT_FALSE(r.yazildi) << o.ad;
    EXPECT_EQ(r.silinmis, o.silinmis) << o.ad;
    // The two reasons exclude each other: a deleted record reports silinmis and not degisti.
    EXPECT_EQ(r.degisti, !o.silinmis) << o.ad;
    if (o.kalan)
      EXPECT_EQ(deger("SELECT durum || '|' || COALESCE(teslim_personel,'') || '|' || COALESCE(ucret_alindi,'') || '|' || "
                      "COALESCE(aski_yeri,'') || '|' || (SELECT miktar FROM aski_kalemler WHERE aski_id=askiler.id) || "
                      "'|' || COALESCE(not_,'') FROM askiler WHERE id=?",
                      {aid})
                    .metin(),
                o.kalan)
          << o.ad;
    else
      EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {aid}).tam(), 0);
  }
  // Kimse dokunmadıysa yazılır.
  const auto aid = poset({.recete_no = "R2", .yer = "6"});
  auto d = duzenleme_oku(aid);
  d->not_ = "yazıldı";
  EXPECT_TRUE(duzenleme_yaz(duzenleme_hazirla(*d, "", SIMDI, "", [] { return std::string(); })).yazildi);
  EXPECT_EQ(deger("SELECT not_ FROM askiler WHERE id=?", {aid}).metin(), "yazıldı");
}

// The failure hits the second item, yet the name, the place and the first item's count must all
// keep their old values.
TEST_F(DuzenlemeVeriTest, KalemYazimindaHataHicbirSeyBirakmaz) {
  const auto aid = poset({.recete_no = "R1", .yer = "2"});
  const auto k1 = kalem(aid, "Parol", 1);
  const auto k2 = kalem(aid, "Arveles", 1);
  // RAISE(ABORT) undoes only the failing statement in SQLite. Updates made earlier in the save
  // disappear only if the whole transaction is rolled back, which is what the last two checks
  // establish.
  yazma_hatasi("CREATE TRIGGER kalem_hatasi BEFORE UPDATE ON aski_kalemler WHEN OLD.ilac_adi = 'Arveles' "
               "BEGIN SELECT RAISE(ABORT, 'kalem yazilamadi'); END;");
  auto d = duzenleme_oku(aid);
  d->hasta_adi = "Başka Ad";
  d->yer = "6";
  d->kalemler[0].adet = "5";
  d->kalemler[1].adet = "5";
  EXPECT_THROW(duzenleme_yaz(duzenleme_hazirla(*d, "", "", "", [] { return std::string(); })), std::exception);
  EXPECT_EQ(deger("SELECT hasta_adi || '|' || aski_yeri FROM askiler WHERE id=?", {aid}).metin(), "Ayşe Yılmaz|2");
  EXPECT_EQ(deger("SELECT group_concat(miktar) FROM aski_kalemler WHERE id IN (?,?)", {k1, k2}).metin(), "1,1");
}

// The place table is rebuilt without a refrigerator, and tasi passes the real buzdolabi_yeri.
// Saving must therefore both add the place as "ozel" and store its label on the parcel.
TEST_F(DuzenlemeVeriTest, BuzdolabiYokkenKurulur) {
  yerleri_kur(5, {"Eczacı Masası"});
  const auto aid = poset({.recete_no = "R1", .yer = "1"});
  // The count of 2 and the cold flag are both needed; with either missing, no refrigerator would
  // be requested.
  kalem(aid, "İnsülin", 2, 1);
  ASSERT_TRUE(tasi(aid, "1").yazildi);
  EXPECT_EQ(deger("SELECT aski_yeri_soguk FROM askiler WHERE id=?", {aid}).metin(), "Buzdolabı");
  EXPECT_EQ(deger("SELECT tur FROM aski_yerleri WHERE etiket='Buzdolabı'").metin(), "ozel");
}

}  // namespace
}  // namespace morvadelin::hold::test
