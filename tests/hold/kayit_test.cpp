// Askı sayfasının tek poşet işlerinin ekransız parçaları: ayrıntı şeridinin modeli (sabit saatle),
// sipariş poşetinin tanınması, seçili kaydın okunması, düz teslimin başka terminalin teslimini
// ezmemesi ve hazır mesajının metni.
#include <gtest/gtest.h>

#include "data/baglanti.h"
#include "hold/hold_yardim.h"
#include "hold/kayit.h"
#include "hold/teslim.h"
#include "ui/tema.h"

namespace morvadelin::hold::test {
namespace {

using data::Deger;
using ui::T;

// Ages in the waiting cases are measured from this fixed noon, so the borders are exact:
// 2026-04-30 12:00 is 30 full days back, while 13:00 on the same day is still 29. Moving this
// value, even by an hour, breaks those rows.
const core::Zaman SIMDI{2026, 5, 30, 12, 0, 0};

// Poşet satırı DETAY kolon sırasıyla; verilmeyenler NULL.
struct Alanlar {
  // The tests set these by name with designated initializers, which C++ accepts only in
  // declaration order. A new or moved field must keep the order used at the call sites.
  Deger hasta = "Ayşe Yılmaz", recete = "R1", telefon{}, koyma = "2026-05-29 12:00", kosan = "Ecz. Selin", not_{},
        kime{}, tnot{}, durum = "askida", yer{}, soguk{}, uzaktan{};
};
// The pouch row is positional, so the list below must stay in step with the query's columns. Each
// kalemler row holds name, amount on hold and prescribed amount, in that order.
DetayVerisi veri(const Alanlar& a, std::vector<std::vector<Deger>> kalemler = {}) {
  DetayVerisi v;
  v.aski = {a.hasta, a.recete, a.telefon, a.koyma, a.kosan, a.not_, a.kime, a.tnot, a.durum, a.yer, a.soguk, a.uzaktan};
  v.kalemler = std::move(kalemler);
  return v;
}
// Returns a reference into the model, so the model must be held in a variable while the badge is
// in use; a temporary model would leave it dangling. An unknown key throws, which makes a renamed
// or dropped badge fail the test by name.
const Rozet& rozet(const DetayModeli& m, const std::string& anahtar) {
  for (const auto& r : m.rozetler)
    if (r.anahtar == anahtar) return r;
  throw std::logic_error("rozet yok: " + anahtar);
}
// n counts copies of s, not bytes: 28 copies of "ş" are 28 characters but 56 bytes in UTF-8. That
// lets the length cases tell character counting from byte counting.
std::string tekrar(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(DetayModeli, AdKodNoktasiylaKisalirBoslukTekeIner) {
  // The limit is 28 characters including the ellipsis: 29 letters become 27 plus "…", and exactly
  // 28 stay whole. Empty and NULL names both turn into a dash, and runs of tabs, newlines and
  // spaces shrink to one space with the ends trimmed.
  const std::pair<Deger, std::string> ornekler[] = {
      {tekrar("ş", 29), tekrar("ş", 27) + "…"},
      {tekrar("ş", 28), tekrar("ş", 28)},
      {"", "—"},
      {Deger(), "—"},
      {"  Ayşe \n\t Kaya  ", "Ayşe Kaya"},
  };
  for (const auto& [ad, beklenen] : ornekler) EXPECT_EQ(detay_kur(veri({.hasta = ad}), SIMDI).ad, beklenen) << ad.metin();
}

TEST(DetayModeli, BeklemeGunuRengiVeGorunurlugu) {
  struct Ornek {
    const char* ad;
    Deger koyma;
    Deger durum;
    bool gorunur;
    std::string deger, renk;
    std::string koyma_yazisi;
  };
  // Days are rounded down, not towards zero: three hours in the future gives -1, and 23 hours in
  // the past gives 0. The colour changes at exactly 30 days and again at exactly 60. Both stored
  // time formats are read, and seconds are left out of the displayed text.
  const Ornek ornekler[] = {
      {"29 gün 23 saat", "2026-04-30 13:00", "askida", true, "29 gün", T::YAZI, "30/04/2026 13:00"},
      {"30 gün", "2026-04-30 12:00", "askida", true, "30 gün", T::UYARI, "30/04/2026 12:00"},
      {"60 gün", "2026-03-31 12:00", "askida", true, "60 gün", T::TEHLIKE, "31/03/2026 12:00"},
      {"saniyeli, ekran biçimi", "31/03/2026 11:59:59", "askida", true, "60 gün", T::TEHLIKE, "31/03/2026 11:59"},
      {"birkaç saat ileride", "2026-05-30 15:00", "askida", true, "-1 gün", T::YAZI, "30/05/2026 15:00"},
      {"23 saat", "2026-05-29 13:00", "askida", true, "0 gün", T::YAZI, "29/05/2026 13:00"},
      {"teslim edilmiş", "2025-01-01 10:00", "teslim", false, "", T::YAZI, "01/01/2025 10:00"},
      {"okunamayan zaman", "  dün öğlen ", "askida", false, "", T::YAZI, "dün öğlen"},
  };
  for (const auto& o : ornekler) {
    const auto m = detay_kur(veri({.koyma = o.koyma, .durum = o.durum}), SIMDI);
    const Rozet& b = rozet(m, "bekleme");
    EXPECT_EQ(b.gorunur, o.gorunur) << o.ad;
    // A hidden badge has no promised text or colour, so the values in those rows are only fillers
    // and are not compared.
    if (o.gorunur) {
      EXPECT_EQ(b.deger, o.deger) << o.ad;
      EXPECT_EQ(b.renk, o.renk) << o.ad;
    }
    const Rozet& k = rozet(m, "koyma");
    // The time put on hold is shown even when waiting is hidden: a delivered pouch keeps its date,
    // and text that cannot be parsed appears trimmed but otherwise as stored.
    EXPECT_TRUE(k.gorunur) << o.ad;
    EXPECT_EQ(k.deger, o.koyma_yazisi) << o.ad;
  }
  // Askıya konma zamanı yoksa ne o ne bekleme görünür.
  const auto m = detay_kur(veri({.koyma = Deger()}), SIMDI);
  EXPECT_FALSE(rozet(m, "koyma").gorunur);
  EXPECT_FALSE(rozet(m, "bekleme").gorunur);
}

TEST(DetayModeli, RozetlerSirasiDegerleriVeRenkleri) {
  // Sıra: yer, soğuk, uzaktan, konma, bekleme, teslim alan, iki not (şeride yazılma sırası).
  const auto bos = detay_kur(veri({}), SIMDI);
  std::vector<std::string> sira;
  for (const auto& r : bos.rozetler) sira.push_back(r.anahtar);
  EXPECT_EQ(sira, (std::vector<std::string>{"yer", "soguk", "uzaktan", "koyma", "bekleme", "teslim_alan", "aski_notu",
                                            "teslim_notu"}));
  // The place badge is the exception among the empty fields: it stays visible with a dash in the
  // secondary colour, while the others disappear.
  EXPECT_TRUE(rozet(bos, "yer").gorunur);
  EXPECT_EQ(rozet(bos, "yer").deger, "—");
  EXPECT_EQ(rozet(bos, "yer").renk, T::YAZI2);
  for (const char* a : {"soguk", "uzaktan", "teslim_alan", "aski_notu", "teslim_notu"})
    EXPECT_FALSE(rozet(bos, a).gorunur) << a;

  // Lengths sit on both sides of the limits. Notes hold 30 characters, so 31 are cut to 29 plus
  // "…" and 30 stay whole; the recipient holds 24, so 25 become 23 plus "…". The place is given as
  // an integer to check that it is turned into text.
  const auto m = detay_kur(veri({.not_ = tekrar("n", 31),
                                 .kime = tekrar("k", 25),
                                 .tnot = tekrar("t", 30),
                                 .durum = "teslim",
                                 .yer = 7,
                                 .soguk = "Buzdolabı",
                                 .uzaktan = 1}),
                           SIMDI);
  EXPECT_EQ(rozet(m, "yer").deger, "7");
  EXPECT_EQ(rozet(m, "yer").renk, T::MAVI);
  EXPECT_EQ(rozet(m, "soguk").deger, "Buzdolabı");
  EXPECT_EQ(rozet(m, "soguk").renk, T::MAVI);
  EXPECT_EQ(rozet(m, "uzaktan").deger, "Evet");
  EXPECT_EQ(rozet(m, "aski_notu").deger, tekrar("n", 29) + "…");
  EXPECT_EQ(rozet(m, "aski_notu").renk, "#8A6410");
  EXPECT_EQ(rozet(m, "teslim_notu").deger, tekrar("t", 30));
  EXPECT_EQ(rozet(m, "teslim_alan").deger, tekrar("k", 23) + "…");
  EXPECT_EQ(rozet(m, "teslim_alan").renk, T::YAZI);
  // Sayı 0 ve boş metin "yok" sayılır.
  const auto sifir = detay_kur(veri({.soguk = "", .uzaktan = 0}), SIMDI);
  EXPECT_FALSE(rozet(sifir, "soguk").gorunur);
  EXPECT_FALSE(rozet(sifir, "uzaktan").gorunur);
}

TEST(DetayModeli, NumaraSatiriBosParcalariAtlar) {
  EXPECT_EQ(detay_kur(veri({.telefon = "0532 111 22 33"}), SIMDI).numara, "Ecz. Selin    R1    ☎ 0532 111 22 33");
  // With the prescription number, staff name and phone all missing, the result is an empty string
  // with no leftover separators.
  EXPECT_EQ(detay_kur(veri({.recete = Deger(), .kosan = ""}), SIMDI).numara, "");
  EXPECT_EQ(detay_kur(veri({.recete = "", .telefon = "0532"}), SIMDI).numara, "Ecz. Selin    ☎ 0532");
}

TEST(DetayModeli, KutuSatirlariSayilariVeBosYazilar) {
  // Each box reads its own amount column and drops a line whose count is 0. AUGMENTIN (0 held, 2
  // prescribed) is therefore only on the left, and ARVELES, with "iki" and the real number 2.0, is
  // in neither. Rows with a NULL or empty name are skipped whatever their amounts.
  const auto m = detay_kur(veri({}, {{"PAROL", 2, 2},
                                     {"AUGMENTIN", 0, 2},
                                     {"MAJEZIK", "2.0", 1},
                                     {"ARVELES", "iki", Deger(2.0)},
                                     {"DIAMICRON", " 3 ", "+4"},
                                     {Deger(), 5, 5},
                                     {"", 5, 5}}),
                           SIMDI);
  EXPECT_FALSE(m.siparis);
  EXPECT_EQ(m.sol.baslik, "REÇETEDEKİ İLAÇLAR");
  EXPECT_EQ(m.sol.renk, ui::R("#5B6B82", "#8296AE"));
  EXPECT_EQ(m.sol.satirlar,
            (std::vector<std::string>{"2 adet  PAROL", "2 adet  AUGMENTIN", "1 adet  MAJEZIK", "4 adet  DIAMICRON"}));
  EXPECT_EQ(m.sag.baslik, "ASKIDAKİ İLAÇLAR");
  EXPECT_EQ(m.sag.renk, "#168FE5");
  EXPECT_EQ(m.sag.satirlar, (std::vector<std::string>{"2 adet  PAROL", "3 adet  DIAMICRON"}));

  const auto bos = detay_kur(veri({}), SIMDI);
  EXPECT_TRUE(bos.sol.satirlar.empty());
  EXPECT_EQ(bos.sol.bos_yazi, "(reçete kalemi kayıtlı değil)");
  EXPECT_EQ(bos.sag.bos_yazi, "(askıya konan ilaç yok)");

  // Only integers, or text that is a whole signed integer apart from surrounding spaces, count.
  // Everything else gives 0 rather than an error, including "2.0", the real 2.0 and a lone "+". A
  // negative value passes through as it is.
  const std::pair<Deger, std::int64_t> sayilar[] = {{"2.0", 0}, {"abc", 0}, {Deger(2.0), 0}, {Deger(), 0},
                                                    {"", 0},    {" -3 ", -3}, {"+", 0},       {7, 7}};
  for (const auto& [d, n] : sayilar) EXPECT_EQ(kutu_sayisi(d), n) << d.metin();
}

class KayitTest : public HoldTest {};

TEST_F(KayitTest, SiparisPosetiKucukHarfleTaninirTekKutu) {
  calistir("INSERT INTO siparisler(id, hasta_adi, ekleyen) VALUES (12, 'Ali', 'Kalfa Deniz')");
  const auto sip = poset({.recete_no = "sip-12"});
  // A staff name is set on the pouch as well, so the number line below proves that the person who
  // entered the order takes precedence over it.
  calistir("UPDATE askiler SET kosan_personel='Ecz. Selin' WHERE id=?", {sip});
  // The prescribed amount is 0, so an ordinary pouch would show nothing on the left. The expected
  // "2 adet" shows that an order pouch fills that box from the held amount.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar, recete_miktari) VALUES (?, 'BEPANTHEN', 2, 0)", {sip});
  const auto v = detay_oku(sip);
  ASSERT_TRUE(v);
  const auto m = detay_kur(*v, SIMDI);
  EXPECT_TRUE(m.siparis);
  EXPECT_EQ(m.sol.baslik, "SİPARİŞ İÇERİĞİ");
  EXPECT_EQ(m.sol.renk, "#168FE5");
  EXPECT_EQ(m.sol.satirlar, std::vector<std::string>{"2 adet  BEPANTHEN"});
  EXPECT_EQ(m.sol.bos_yazi, "(ürün kaydı yok)");
  EXPECT_EQ(m.numara, "Kalfa Deniz    sip-12");

  // Siparişi olmayan ya da numarası sayı olmayan "SIP-" poşeti sıradan poşettir.
  for (const char* rno : {"SIP-99", "SIP-abc"}) {
    const auto id = poset({.recete_no = rno});
    const auto d = detay_kur(*detay_oku(id), SIMDI);
    EXPECT_FALSE(d.siparis) << rno;
    EXPECT_EQ(d.sol.baslik, "REÇETEDEKİ İLAÇLAR") << rno;
  }
  EXPECT_FALSE(detay_oku(sip + 100));
}

TEST_F(KayitTest, SeciliKayitVeritabanindanOkunur) {
  const auto id = poset({.recete_no = "R7", .yer = "7", .soguk = "Buzdolabı", .telefon = "0532"});
  const auto k = sec_kayit(std::to_string(id));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->id, id);
  EXPECT_EQ(k->hasta_adi, "Ayşe Yılmaz");
  EXPECT_EQ(k->recete_no, "R7");
  EXPECT_EQ(k->telefon, "0532");
  EXPECT_EQ(k->durum, "askida");
  EXPECT_EQ(k->aski_yeri, "7");
  EXPECT_EQ(k->aski_yeri_soguk, "Buzdolabı");
  // No selection, text that is not a number, a number followed by a letter and an id with no row
  // must all give an empty result. The third case guards against a parser that stops at the first
  // bad character and opens the wrong pouch.
  for (const std::optional<std::string>& iid :
       {std::optional<std::string>(), std::optional<std::string>("x"), std::optional<std::string>(std::to_string(id) + "a"),
        std::optional<std::string>(std::to_string(id + 1))})
    EXPECT_FALSE(sec_kayit(iid)) << iid.value_or("(yok)");
  // Renaming the table makes the query itself fail, and the read must then return empty instead of
  // throwing. It has to come last, because later queries on askiler would fail too.
  calistir("ALTER TABLE askiler RENAME TO eski");
  EXPECT_FALSE(sec_kayit(std::to_string(id)));
}

// Başka terminal arada teslim ettiyse düz teslim onun teslimini ezmez; silinmiş poşete de yazmaz.
TEST_F(KayitTest, DuzTeslimYalnizcaAskidakiniYazar) {
  const auto id = poset({.recete_no = "R1", .yer = "3"});
  teslim_yaz(id, "Kalfa Deniz", "2026-05-30 10:00", "Kendisi");
  EXPECT_EQ(teslim_isaretle(id, "Ecz. Selin", "2026-05-30 11:00"), TeslimYazimi::ZatenTeslim);
  // In SQLite, joining with || yields NULL if either side is NULL, so this one comparison also
  // catches a column that was cleared.
  EXPECT_EQ(deger("SELECT teslim_personel || '|' || teslim_zamani FROM askiler WHERE id=?", {id}).metin(),
            "Kalfa Deniz|2026-05-30 10:00");

  const auto b = poset({.recete_no = "R2"});
  // Recipient and note are filled beforehand to show that a plain delivery leaves both columns
  // untouched.
  calistir("UPDATE askiler SET teslim_kime='Eşi', teslim_notu='not' WHERE id=?", {b});
  EXPECT_EQ(teslim_isaretle(b, "", "2026-05-30 11:00"), TeslimYazimi::Yazildi);
  // An empty staff name is stored as NULL. Without COALESCE that NULL would swallow the whole
  // joined string and hide the other columns.
  EXPECT_EQ(deger("SELECT durum || '|' || COALESCE(teslim_personel, 'NULL') || '|' || teslim_zamani || '|' || "
                  "teslim_kime || '|' || teslim_notu FROM askiler WHERE id=?",
                  {b})
                .metin(),
            "teslim|NULL|2026-05-30 11:00|Eşi|not");
  EXPECT_EQ(teslim_isaretle(b + 100, "Ecz. Selin", "2026-05-30 11:00"), TeslimYazimi::Yok);
}

TEST_F(KayitTest, HazirMesajiVeSorular) {
  // The flag picks the opening sentence: false says the missing medicines are ready, true says
  // they have been set aside. The remaining blocks keep the same order, with a blank line between
  // them.
  EXPECT_EQ(hazir_mesaji("Ayşe Yılmaz", false, "• 2 adet  PAROL", "Saat 19:00'a kadar eczanemizden teslim alabilirsiniz.",
                         "DEVA ECZANESİ"),
            "Merhaba Ayşe Yılmaz,\n\nEksik ilaçlarınız hazırlandı.\n\n• 2 adet  PAROL\n\nSaat 19:00'a kadar eczanemizden "
            "teslim alabilirsiniz.\n\nSağlıklı günler dileriz.\n\n💚 *DEVA ECZANESİ*");
  EXPECT_EQ(hazir_mesaji("Ali", true, "B", "S", "E"),
            "Merhaba Ali,\n\nİlaçlarınız sizin için ayrıldı ve eczanemizde bekliyor. ✅\n\nB\n\nS\n\nSağlıklı günler "
            "dileriz.\n\n💚 *E*");
  EXPECT_EQ(kayit_sorusu("Ali", "R1", TESLIM_SORU_SONU), "Ali\nReçete: R1\n\nKayıt teslim edildi olarak işaretlensin mi?");
  // With no prescription number the whole "Reçete:" line is left out, not printed empty.
  EXPECT_EQ(kayit_sorusu("Ali", "", YENIDEN_SORU_SONU),
            "Ali\n\nKayıt yeniden askıya alınacak; teslim bilgileri (zaman, personel, kime) silinir. Devam edilsin mi?");

  const auto id = poset({.recete_no = "R1"});
  // AUGMENTIN has amount 0, so two of the three rows are expected in the message list.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL', 2), (?, 'AUGMENTIN', 0), "
           "(?, 'MAJEZIK', 1)",
           {id, id, id});
  const auto k = hazir_kalemleri(id);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(silinecek_ad(id), "Ayşe Yılmaz");
  // An id with no row gives "?", so the delete question still has something to show as a name.
  EXPECT_EQ(silinecek_ad(id + 1), "?");
}

}  // namespace
}  // namespace morvadelin::hold::test
