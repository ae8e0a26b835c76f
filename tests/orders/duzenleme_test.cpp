// Hazırlanan siparişin ekransız işleri gerçek bir veritabanında: okunuş sırası, düzenlemenin tek
// işlemi (yarıda kalan yazma, arada silinen sipariş), askıya devir (poşet, kalemler, durum, ikinci
// devrin reddi), hazır mesajı, bildirimin alt yazısı ve silme.
#include <gtest/gtest.h>

#include "data/baglanti.h"
#include "destek/gecici.h"
#include "destek/sahte_hizmetler.h"
#include "orders/duzenleme.h"
#include "orders/siparis_yardim.h"

namespace morvadelin::orders {
namespace {

using test::TestKalemi;

// Exercises the order functions directly on a database in a temporary folder, without any window.
// The tests write through one connection and check through others, so what they see has been
// committed. Bracketed blocks limit how long the connection under test stays open.
class DuzenlemeTest : public ::testing::Test {
 protected:
  void SetUp() override { test::veri_kur(klasor.yol()); }
  void TearDown() override { test::veri_sok(); }
  // A new connection for each call; the caller owns it, and it closes at the end of the caller's
  // scope.
  data::Baglanti con() { return data::Baglanti::ac(test::db_yolu()); }
  // A missing row and a NULL both give an empty value, so absence is tested with COUNT(*) in this
  // file.
  data::Deger deger(data::Sql sql, const data::Degerler& p = {}) {
    auto c = con();
    auto r = c.tek(sql, p);
    return r ? (*r)[0] : data::Deger();
  }
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    auto c = con();
    c.calistir(sql, p);
    c.commit();
  }
  // Copies the values out of the rows, because the connection they were read through closes when
  // this returns.
  std::vector<std::vector<data::Deger>> satirlar(data::Sql sql, const data::Degerler& p = {}) {
    auto c = con();
    std::vector<std::vector<data::Deger>> r;
    for (const auto& s : c.calistir(sql, p)) r.push_back(s.degerler());
    return r;
  }
  // Created before SetUp and destroyed after TearDown, so the folder exists for as long as the
  // database is in use.
  morvadelin::test::GeciciKlasor klasor;
};

TEST_F(DuzenlemeTest, KalemlerEklenisSirasiylaBosBarkodVeAdetDuzelir) {
  // Covers the three gaps in one order: a missing barcode becomes an empty string, and a missing
  // or zero quantity becomes 1.
  const auto id = test::siparis_ekle("Ali Kaya", "05321234567",
                                     {{"869", "Zeta", 3}, {std::nullopt, "Alfa", std::nullopt}, {"", "Beta", 0}});
  // Araya başka siparişin kalemi girse de sıra id'dir, ada göre değil.
  auto c = con();
  EXPECT_EQ(siparis_kalemleri(c, id),
            (std::vector<SepetKalemi>{{"869", "Zeta", 3}, {"", "Alfa", 1}, {"", "Beta", 1}}));
  // An unknown id gives an empty result and not an exception; a NULL note likewise reads as an
  // empty optional.
  EXPECT_FALSE(siparis_oku(c, id + 100));
  EXPECT_EQ(siparis_oku(c, id)->hasta_adi, "Ali Kaya");
  EXPECT_FALSE(siparis_oku(c, id)->notlar);
}

TEST_F(DuzenlemeTest, DuzeltmeTekIslemdeYazilirYaridaKalanHicbirSeyBirakmaz) {
  const auto id = test::siparis_ekle("Ali Kaya", "0532", {{"111", "Eski", 2}});
  // The empty strings stand for cleared fields: phone, `depo`, `cikis_durumu` and the first line's
  // barcode are expected back as NULL, not as ''.
  Duzeltme d{"Ali Veli", "", "", "Ücret Alınmadı", "", "Eda", "depoya geçildi", {{"", "Yeni", 4}, {"222", "İkinci", 1}}};
  {
    auto c = con();
    // The trace describes the order as it was read, and the write compares against it. Taken just
    // before the write, it matches, so the change goes through. Dereferencing it requires that the
    // order exists.
    EXPECT_TRUE(duzeltme_yaz(c, id, d, *data::iz_al(c, siparis_izi(id))).yazildi());
  }
  EXPECT_EQ(satirlar("SELECT hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, notlar FROM siparisler WHERE id=?",
                     {id}),
            (std::vector<std::vector<data::Deger>>{
                {"Ali Veli", nullptr, nullptr, "Ücret Alınmadı", nullptr, "depoya geçildi"}}));
  // The old line "Eski" is gone: an edit replaces the set of lines and does not merge into it.
  EXPECT_EQ(satirlar("SELECT barkod, urun_adi, miktar FROM siparis_kalemleri WHERE siparis_id=? ORDER BY id", {id}),
            (std::vector<std::vector<data::Deger>>{{nullptr, "Yeni", 4}, {"222", "İkinci", 1}}));

  // UPDATE'ten sonraki bir deyim düşerse eski satır ve kalemleri olduğu gibi kalır.
  calistir(
      "CREATE TRIGGER dus BEFORE INSERT ON siparis_kalemleri WHEN NEW.urun_adi='Bozuk' "
      "BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
  Duzeltme bozuk = d;
  bozuk.hasta_adi = "Başka";
  // The good line comes first on purpose. When "Bozuk" trips the trigger, the order row has been
  // updated and "Tamam" inserted, so there is real work to undo.
  bozuk.kalemler = {{"", "Tamam", 1}, {"", "Bozuk", 1}};
  {
    auto c = con();
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open. The
    // rollback of the earlier statements must therefore come from `duzeltme_yaz`, and the next
    // check confirms that no transaction is left behind.
    EXPECT_THROW(duzeltme_yaz(c, id, bozuk, *data::iz_al(c, siparis_izi(id))), data::VeritabaniHatasi);
    EXPECT_FALSE(c.islem_acik());
  }
  EXPECT_EQ(deger("SELECT hasta_adi FROM siparisler WHERE id=?", {id}), data::Deger("Ali Veli"));
  EXPECT_EQ(deger("SELECT group_concat(urun_adi) FROM siparis_kalemleri WHERE siparis_id=?", {id}),
            data::Deger("Yeni,İkinci"));
}

TEST_F(DuzenlemeTest, AradaSilinenSiparisinDuzeltmesiYetimKalemBirakmaz) {
  const auto id = test::siparis_ekle("Ali Kaya", "0532", {{"111", "Eski", 2}});
  auto c = con();
  // Taken while the order still exists and then made stale by the two deletions, just as when a
  // window stays open during a deletion elsewhere.
  const auto iz = *data::iz_al(c, siparis_izi(id));
  calistir("DELETE FROM siparis_kalemleri WHERE siparis_id=?", {id});
  calistir("DELETE FROM siparisler WHERE id=?", {id});
  // A vanished order is reported by its own exception, distinct from the result given when the
  // order was merely changed.
  EXPECT_THROW(duzeltme_yaz(c, id, Duzeltme{"Ali", "", "", "", "", "", "", {{"", "Yeni", 1}}}, iz), SiparisBulunamadi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri k LEFT JOIN siparisler s ON s.id=k.siparis_id "
                  "WHERE s.id IS NULL"),
            data::Deger(0));
}

TEST_F(DuzenlemeTest, DevirPosetiKalemleriVeDurumuTekIslemdeYazarIkinciDevirReddedilir) {
  std::int64_t hasta;
  {
    auto c = con();
    hasta = test::hasta_ekle(c, "Ali Kaya", "0532");
    // The identity number is set on the patient alone; the order reaches it through `hasta_id`.
    // Finding it on the bag later proves that the hand-over follows that link.
    c.calistir("UPDATE hastalar SET tc_tam='12345678901' WHERE id=?", {hasta});
    c.commit();
  }
  const auto id = test::siparis_ekle("Ali Kaya", "0532", {{"869", "Zeta", 3}, {std::nullopt, "Alfa", 2}});
  calistir("UPDATE siparisler SET hasta_id=? WHERE id=?", {hasta, id});
  DevirSonucu r;
  {
    auto c = con();
    r = devret(c, id, "Eda", "2026-12-26 10:00");
  }
  // Asserted, because the queries below use `r.aski_id`, which means nothing if the hand-over
  // failed.
  ASSERT_EQ(r.durum, DevirSonucu::Durum::Tamam);
  const std::string no = "SIP-" + std::to_string(id);
  EXPECT_EQ(satirlar("SELECT id, hasta_adi, tc_tam, telefon, kosan_personel, koyma_zamani, durum FROM askiler "
                     "WHERE recete_no=?",
                     {no}),
            (std::vector<std::vector<data::Deger>>{
                {r.aski_id, "Ali Kaya", "12345678901", "0532", "Eda", "2026-12-26 10:00", "askida"}}));
  // The bag's lines keep the order's sequence, and a missing barcode stays NULL here, unlike the
  // empty string that reading the order's lines gives.
  EXPECT_EQ(satirlar("SELECT ilac_adi, barkod, miktar FROM aski_kalemler WHERE aski_id=? ORDER BY id", {r.aski_id}),
            (std::vector<std::vector<data::Deger>>{{"Zeta", "869", 3}, {"Alfa", nullptr, 2}}));
  EXPECT_EQ(deger("SELECT durum FROM siparisler WHERE id=?", {id}), data::Deger("Eczanede Hazır"));
  EXPECT_EQ(r.bilgi.odeme, "Ücret Alındı");

  // Aynı siparişi ikinci kez devretmek (liste tazelenmemiş başka terminal) hiçbir şeye dokunmaz.
  {
    auto c = con();
    EXPECT_EQ(devret(c, id, "Can", "2026-12-26 11:00").durum, DevirSonucu::Durum::Devredilmis);
    // A refusal must also end its transaction, otherwise this connection could go on blocking
    // other writers.
    EXPECT_FALSE(c.islem_acik());
  }
  // A repeated copy would show four lines here; two means the second attempt added nothing. The
  // staff name below stays "Eda" for the same reason.
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler WHERE aski_id=?", {r.aski_id}), data::Deger(2));
  EXPECT_EQ(deger("SELECT kosan_personel FROM askiler WHERE recete_no=?", {no}), data::Deger("Eda"));
}

TEST_F(DuzenlemeTest, OncedenKalanPosetVeSilinenSiparisDevredilmez) {
  const auto id = test::siparis_ekle("Ali Kaya", "", {{"", "Alfa", 1}});
  const std::string no = "SIP-" + std::to_string(id);
  // The bag exists although the order is still "Hazırlanıyor", so the refusal here must come from
  // the matching `recete_no` and not from the order's status.
  calistir("INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) VALUES (?, 'Eski', 'askida', '7')", {no});
  {
    auto c = con();
    EXPECT_EQ(devret(c, id, "Eda", "2026-12-26 10:00").durum, DevirSonucu::Durum::Devredilmis);
  }
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler"), data::Deger(0));
  // The status staying as it was shows that a refused hand-over leaves no partial change on the
  // order either.
  EXPECT_EQ(deger("SELECT durum FROM siparisler WHERE id=?", {id}), data::Deger("Hazırlanıyor"));

  const auto gidecek = test::siparis_ekle("Veli", "", {{"", "Beta", 1}});
  calistir("DELETE FROM siparisler WHERE id=?", {gidecek});
  auto c = con();
  // With neither order nor bag the answer is `Yok`, which callers can tell apart from
  // `Devredilmis`.
  EXPECT_EQ(devret(c, gidecek, "Eda", "2026-12-26 10:00").durum, DevirSonucu::Durum::Yok);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE recete_no=?", {"SIP-" + std::to_string(gidecek)}),
            data::Deger(0));
}

TEST_F(DuzenlemeTest, SilmeYalnizcaYoneticiOnayiylaKalemleriVeSiparisiSilerEskiPosetKalir) {
  const auto id = test::siparis_ekle("Ali Kaya", "", {{"", "Alfa", 1}, {"", "Beta", 2}});
  const auto oteki = test::siparis_ekle("Veli", "", {{"", "Gama", 1}});
  const std::string no = "SIP-" + std::to_string(id);
  calistir("INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) VALUES (?, 'Ali Kaya', 'askida', '7')", {no});
  const auto aski = deger("SELECT id FROM askiler WHERE recete_no=?", {no});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'Alfa', '1')", {aski});

  morvadelin::test::SahteOturum oturum;  // yönetici değil: onay bekler
  bool silindi = false;
  // `siparis_sil` takes a SilmeIzni, and here one arrives as the callback's argument, so the
  // deletion can run only inside the callback. The lambda captures locals by reference, which
  // holds because the pending approval is run within this same test.
  silme_izni_iste(oturum, [&](const SilmeIzni& izin) {
    auto c = con();
    silindi = siparis_sil(c, id, izin, *data::iz_al(c, siparis_izi(id))).yazildi();
  });
  EXPECT_EQ(oturum.onay_adlari, std::vector<std::string>{"Sipariş silme"});
  // Nothing may happen before the approval; the fake session has just stored the callback, and
  // calling it below plays the part of the manager agreeing.
  EXPECT_FALSE(silindi);
  ASSERT_TRUE(oturum.bekleyen_onay);
  oturum.bekleyen_onay();
  EXPECT_TRUE(silindi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparisler WHERE id=?", {id}), data::Deger(0));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri WHERE siparis_id=?", {id}), data::Deger(0));
  // The other order's line guards against a DELETE that forgets its condition.
  EXPECT_EQ(deger("SELECT COUNT(*) FROM siparis_kalemleri WHERE siparis_id=?", {oteki}), data::Deger(1));
  // The LEFT JOIN returns the bag even if its lines were lost, so a count of 0 would appear as a
  // clear mismatch and not as a missing row.
  EXPECT_EQ(satirlar("SELECT a.aski_yeri, a.durum, COUNT(k.id) FROM askiler a LEFT JOIN aski_kalemler k "
                     "ON k.aski_id=a.id WHERE a.recete_no=?",
                     {no}),
            (std::vector<std::vector<data::Deger>>{{"7", "askida", 1}}));
}

TEST(HazirMesaji, KapanisSaatiVarsaCumlesiYoksaDilekDogrudan) {
  const std::vector<SepetKalemi> k = {{"1", "Parol 500 mg", 2}};
  // The closing time is given with blanks around it and must appear trimmed between the asterisks.
  EXPECT_EQ(hazir_mesaji("Ali Kaya", k, "Ücret Alındı", " 19:00 ", "DENİZ ECZANESİ", false),
            "Merhaba Ali Kaya,\n\n*Siparişiniz teslimata hazırdır.* ✅\n\n📦 Hazır Olan Ürünler:\n"
            "• 2 adet  Parol 500 mg\n\n Ödeme Durumu: Ücret Alındı\n\n"
            "Eczanemiz saat *19:00*'a kadar açıktır. Sağlıklı günler dileriz! ☀️🌿\n📍 DENİZ ECZANESİ");
  // A closing time made of blanks counts as none: the whole sentence about opening hours drops out
  // and the good wishes start the paragraph. The empty item list leaves just its line break, hence
  // three in a row before the payment line.
  for (const char* kapanis : {"", "   "})
    EXPECT_EQ(hazir_mesaji("Ali", {}, "-", kapanis, "X", false),
              "Merhaba Ali,\n\n*Siparişiniz teslimata hazırdır.* ✅\n\n📦 Hazır Olan Ürünler:\n\n\n Ödeme Durumu: -"
              "\n\nSağlıklı günler dileriz! ☀️🌿\n📍 X")
        << '"' << kapanis << '"';
}

TEST(DevirAltYazisi, YalnizcaOlanlariSoyler) {
  struct Ornek {
    bool wa, fis;
    const char* alt;
  };
  const Ornek ornekler[] = {{true, true, "WhatsApp gönderildi, fiş basıldı"},
                            {false, true, "fiş basıldı"},
                            {true, false, "WhatsApp gönderildi"},
                            {false, false, ""}};
  // The comma appears only when both parts are present; with neither, the result is an empty
  // string and not a stray separator.
  for (const auto& o : ornekler) EXPECT_EQ(devir_alt_yazisi(o.wa, o.fis), o.alt) << o.alt;
}

}  // namespace
}  // namespace morvadelin::orders
