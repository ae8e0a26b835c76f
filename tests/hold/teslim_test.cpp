// Barkodla teslimin ekransız parçaları: kaydın bulunması, sorunun uyarıları, boşalan yerler, ilaçlar
// ve teslimin yazımı.
#include <gtest/gtest.h>

#include "hold/hold_yardim.h"
#include "hold/teslim.h"

namespace morvadelin::hold::test {
namespace {

// Runs barcode delivery against the fixture's database and checks the texts shown around it. Rows
// are seeded with poset and calistir, the hold functions are called, and the stored row is read
// back with deger. The lookups, the medicine list and the delivery write go through the askiler
// tables, while the warnings, questions and take-back messages are built from structs the test
// fills in itself. Steps that rename the table or install a failing trigger come last in their
// test, because later steps there would run into the same failure.
class TeslimTest : public HoldTest {};

TEST_F(TeslimTest, KodTamEsitlikleAskidakiYaDaEnYeniTeslimEdilmis) {
  const auto a = poset({"2A7KX91", "5", "Buzdolabı", "askida", "Ayşe Yılmaz", "11111111110", "0532", 0, "12,50"});
  poset({"SIP-12", std::nullopt, std::nullopt, "teslim"});
  const auto yeni = poset({"M-77", std::nullopt, std::nullopt, "teslim", "Veli"});
  calistir("UPDATE askiler SET teslim_zamani='2026-05-13 10:00', teslim_personel='Ecz. Selin' WHERE id=?", {yeni});

  const auto p = askidaki_poset("2A7KX91");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, a);
  EXPECT_EQ(p->hasta_adi, "Ayşe Yılmaz");
  EXPECT_EQ(p->tc_tam, "11111111110");
  EXPECT_EQ(p->telefon, "0532");
  EXPECT_EQ(p->aski_yeri, "5");
  EXPECT_EQ(p->aski_yeri_soguk, "Buzdolabı");
  EXPECT_EQ(p->ucret_alindi, 0);
  EXPECT_EQ(p->hasta_payi, "12,50");
  // The match is exact: a lowercased code and one with a leading space both miss. M-77 misses for
  // another reason: its row is already delivered, so teslim_edilmis has to find it.
  EXPECT_FALSE(askidaki_poset("2a7kx91"));
  EXPECT_FALSE(askidaki_poset(" 2A7KX91"));
  EXPECT_FALSE(askidaki_poset("M-77"));

  const auto t = teslim_edilmis("M-77");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->id, yeni);
  EXPECT_EQ(t->hasta_adi, "Veli");
  EXPECT_EQ(t->teslim_zamani, "2026-05-13 10:00");
  EXPECT_EQ(t->teslim_personel, "Ecz. Selin");
  EXPECT_FALSE(teslim_edilmis("2A7KX91"));
  // With the table gone both lookups hit a query error but report it differently. teslim_edilmis
  // returns empty, while askidaki_poset throws, so a failed read can't pass for "no such bag is
  // waiting".
  calistir("ALTER TABLE askiler RENAME TO eski_askiler");
  EXPECT_FALSE(teslim_edilmis("M-77"));  // okunamıyorsa bulunmadı sayılır
  EXPECT_THROW(askidaki_poset("2A7KX91"), data::VeritabaniHatasi);
}

TEST_F(TeslimTest, SorununUyarilariSirasiylaVeBosalanYerler) {
  // Shared start of the two-bag warning; each row appends its ordinary place, or a dash when that
  // is empty.
  const std::string iki = "İKİ POŞET VAR\n    Normal poşet :  ";
  struct Ornek {
    const char* ad;
    AskidakiPoset p;
    std::vector<std::string> uyarilar;
    std::string bosalan;
  } ornekler[] = {
      {"uyarısız", {1, "Ali", "", "", "3", "", 1, "5,00"}, {}, "3"},
      {"ücret kaydedilmemiş", {1, "Ali", "", "", "", "", std::nullopt, ""}, {}, ""},
      {"ücret alınmadı, pay boş",
       {1, "Ali", "", "", "3", "", 0, ""},
       {"ÜCRET ALINMADI\n    Tahsil edilecek:  0,00 TL"},
       "3"},
      {"iki poşet ve ücret",
       {1, "Ali", "", "", "3", "Buzdolabı", 0, "1.234,56"},
       {iki + "3\n    Soğuk zincir :  Buzdolabı\n    Buzdolabındaki poşeti de alın.",
        "ÜCRET ALINMADI\n    Tahsil edilecek:  1.234,56 TL"},
       "3 + Buzdolabı"},
      {"normal yer boş", {1, "Ali", "", "", "", "Buzdolabı", 1, ""},
       {iki + "—\n    Soğuk zincir :  Buzdolabı\n    Buzdolabındaki poşeti de alın."}, "Buzdolabı"},
  };
  // A filled cold place triggers the two-bag warning, and a payment flag of 0 triggers the unpaid
  // one; an unset flag gives no warning. An empty share is printed as 0,00. An empty ordinary
  // place shows as a dash in the warning but is left out of the freed places, so the last row
  // frees just "Buzdolabı", not "— + Buzdolabı".
  for (const auto& o : ornekler) {
    EXPECT_EQ(teslim_uyarilari(o.p), o.uyarilar) << o.ad;
    EXPECT_EQ(bosalan_yerler(o.p), o.bosalan) << o.ad;
  }
  // Index 3 is the row with both warnings, so inserting a row above it means changing this index.
  EXPECT_EQ(teslim_sorusu(ornekler[3].p, ornekler[3].uyarilar),
            "Ali\n\n" + ornekler[3].uyarilar[0] + "\n\n" + ornekler[3].uyarilar[1] + "\n\nTeslim edilsin mi?");
}

TEST_F(TeslimTest, TeslimYazilirYerKolonlariKalir) {
  const auto id = poset({"R1", "4", "Buzdolabı"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL', 2), (?, 'LANTUS', 1)", {id, id});
  EXPECT_EQ(poset_kalemleri(id), (std::vector<messages::Kalem>{{"PAROL", 2}, {"LANTUS", 1}}));
  // In SQLite, joining a NULL with || makes the whole result NULL. Only teslim_notu is wrapped in
  // COALESCE, so the lambda is meaningful once the delivery columns have been filled.
  auto kayit = [&] {
    return deger("SELECT durum || '|' || teslim_personel || '|' || teslim_zamani || '|' || teslim_kime || '|' || "
                 "COALESCE(teslim_notu, 'NULL') || '|' || aski_yeri || '|' || aski_yeri_soguk FROM askiler WHERE id=?",
                 {id})
        .metin();
  };
  EXPECT_TRUE(teslim_yaz(id, "Ecz. Selin", "2026-05-13 10:05", "Kendisi"));
  EXPECT_EQ(kayit(), "teslim|Ecz. Selin|2026-05-13 10:05|Kendisi|NULL|4|Buzdolabı");
  // Teslim edilmiş poşete ikinci yazım (başka terminalin ya da ikinci okutmanın) ilk teslimi ezmez.
  EXPECT_FALSE(teslim_yaz(id, "Kalfa Deniz", "2026-05-13 10:09", "Kendisi"));
  EXPECT_EQ(kayit(), "teslim|Ecz. Selin|2026-05-13 10:05|Kendisi|NULL|4|Buzdolabı");
  // An unknown id is reported the same way as a bag already delivered: false, with no exception.
  EXPECT_FALSE(teslim_yaz(id + 1000, "Kalfa Deniz", "2026-05-13 10:09", "Kendisi"));
  // A row trigger fires for rows the statement really updates, so the failure needs a bag still
  // waiting; R1 is already delivered.
  const auto askida = poset({"R2", "5"});
  yazma_hatasi("CREATE TRIGGER t_yok BEFORE UPDATE ON askiler BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  EXPECT_THROW(teslim_yaz(askida, "x", "y", "Kendisi"), data::VeritabaniHatasi);
}

TEST_F(TeslimTest, DiyalogVeGeriAlmaMetinleri) {
  // An empty staff name drops the parentheses and the spaces before them; an empty time becomes a
  // dash.
  EXPECT_EQ(teslim_bilgisi("M-12", {1, "Ali", "2026-05-13 10:00", "Ecz. Selin"}),
            "M-12\n2026-05-13 10:00 tarihinde teslim edildi  (Ecz. Selin)");
  EXPECT_EQ(teslim_bilgisi("M-12", {1, "Ali", "", ""}), "M-12\n— tarihinde teslim edildi");
  EXPECT_EQ(yeniden_aski_sorusu("Ali", "M-12"),
            "Ali — M-12\n\nBu kayıt yeniden ASKIYA alınacak (teslim geri alınır). Devam edilsin mi?");
  using D = GeriAlmaSonucu::Durum;
  const std::string bas = "Ali — M-12\nyeniden askıya alındı.";
  // The fields are outcome, new place and old place. The occupied slot is named when there was an
  // old one: old 7 and new 3 mentions both, while an empty old place leaves the 7 out. The second
  // text of the pair is the short line for geri_alindi_alti.
  const std::pair<GeriAlmaSonucu, std::pair<std::string, std::string>> ornekler[] = {
      {{D::Eski, "7", "7"}, {bas, "7 numaraya asın"}},
      {{D::Yeni, "3", "7"}, {bas + "\n\n7 numaralı diş dolu; poşeti 3 numaraya asın.", "3 numaraya asın"}},
      {{D::Yeni, "3", ""}, {bas + "\n\nPoşeti 3 numaraya asın.", "3 numaraya asın"}},
      {{D::Yok, "", "7"},
       {bas + "\n\n7 numaralı diş dolu ve boş diş yok: poşete yer verilemedi.", "teslim geri alındı — boş diş yok"}},
      {{D::Yok, "", ""}, {bas + "\n\nBoş diş yok: poşete yer verilemedi.", "teslim geri alındı — boş diş yok"}},
  };
  for (const auto& [r, beklenen] : ornekler) {
    EXPECT_EQ(yeniden_askida_metni("Ali", "M-12", r), beklenen.first) << r.yer << "/" << r.eski;
    EXPECT_EQ(geri_alindi_alti(r), beklenen.second) << r.yer << "/" << r.eski;
  }
}

}  // namespace
}  // namespace morvadelin::hold::test
