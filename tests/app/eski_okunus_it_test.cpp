// İki terminal, iki süreç: bu süreç bir paylaşılan kaydı okur (pencere açıldı), öteki terminal (ayrı
// bir sqlite3 süreci) aynı kaydı kaydeder, sonra bu süreç eski okunuşla yazar. Hasta kaydı, sipariş
// düzenleme ve silme, katalog satırı, not, görev ve askı hatırlatması için: hiçbir şey yazılmaz,
// öteki terminalin kaydı yerinde kalır, sonuç neyin değiştiğini söyler; taze okunuşla yazım geçer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/kosullu_yazim.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "destek/ikinci_terminal.h"
#include "destek/ortam.h"
#include "destek/sahte_hizmetler.h"
#include "directory/kayit_diyalogu.h"
#include "hold/katalog.h"
#include "messages/hatirlatma.h"
#include "orders/duzenleme.h"
#include "tasks/kurallar.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

// Checks the guard against stale writes. Most tests seed a row, take its fingerprint (iz) with
// data::iz_al or build it from displayed values, let oteki() commit a change from a separate
// process, then hand the old fingerprint to a conditional write or delete. Refusals are checked
// through the result's durum, the field names in degisti_metni and the row read back by satir().
// The last test uses no fingerprint and relies on the bag's current state instead. The fixture
// gives every test its own temporary folder and database.
class EskiOkunusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist before its path is handed over, and paths, settings store and
    // version are all in place before db_hazirla builds the schema that the tests insert into.
    fs::create_directories(klasor.yol() / "veri");
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor.yol() / "veri");
    ortam.depo(std::make_shared<data::VeritabaniAyarDeposu>());
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
  }
  fs::path db() const { return core::yollar().DB_YOLU; }
  // Opens its own connection and commits before returning, so the seeded rows are visible to the
  // other process and no open transaction stands in its way.
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    data::Baglanti c = data::db_baglan();
    c.calistir(sql, p);
    c.commit();
  }
  // Reads through a new connection, so it sees what is committed, not the state of the connection
  // under test. A missing row gives an empty Degerler, which fails the comparison with expected
  // values instead of crashing.
  data::Degerler satir(data::Sql sql, const data::Degerler& p = {}) {
    data::Baglanti c = data::db_baglan();
    auto s = c.tek(sql, p);
    return s ? s->degerler() : data::Degerler{};
  }
  // Öteki terminal: ayrı süreç, kendi bağlantısı, kendi commit'i.
  void oteki(const std::string& sql) {
    // The shell handles its input in order, so the printed word shows that it got past the SQL
    // before the test goes on. A failed ASSERT_TRUE leaves only this helper; the calling test
    // records the failure and continues.
    morvadelin::test::IkinciTerminal t(db());
    ASSERT_TRUE(t.calistir(sql + "\n.print tamam\n", "tamam")) << sql;
  }

  // Declared before ortam on purpose: members are destroyed in reverse order, so the environment
  // goes away before the folder it points to.
  morvadelin::test::GeciciKlasor klasor;
  morvadelin::test::Ortam ortam;
};

TEST_F(EskiOkunusTest, HastaKaydi) {
  calistir("INSERT INTO hastalar(id, ad_soyad, tc_tam, telefon1) VALUES (5, 'Ali Veli', '111', '505')");
  data::Baglanti c = data::db_baglan();
  const auto okunan = data::iz_al(c, directory::kayit_izi(5));
  // The fingerprint is plain data and outlives the connection. kaydi_yaz receives a way to connect
  // rather than an open connection, so this one can be closed first.
  c.kapat();
  oteki("UPDATE hastalar SET telefon1='532', tc_tam='222' WHERE id=5;");
  // The form still holds the old TC and phone and adds only an address. If this write got through,
  // it would put 222 back to 111 and 532 back to 505.
  directory::KayitDegerleri k{"Ali Veli", "111", "505", std::nullopt, std::nullopt, "Moda", std::nullopt};
  const directory::Baglayici baglan = [] { return data::db_baglan(); };
  const auto r = directory::kaydi_yaz(baglan, 5, k, okunan);
  EXPECT_EQ(r.kosul.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(r.kosul, directory::IZ_ADLARI).find("(TC, Whatsapp No)"), std::string::npos);
  // The NULL address shows that refusal is total: even a field the other terminal never touched is
  // not merged in.
  EXPECT_EQ(satir("SELECT tc_tam, telefon1, adres FROM hastalar WHERE id=5"), (data::Degerler{"222", "532", nullptr}));
  // Taze okunuşla geçer.
  data::Baglanti c2 = data::db_baglan();
  const auto taze = data::iz_al(c2, directory::kayit_izi(5));
  c2.kapat();
  // The form must carry the other terminal's values as well; a fresh fingerprint with the old 111
  // and 505 would pass the check and overwrite them.
  k.tc_tam = "222";
  k.telefon1 = "532";
  EXPECT_TRUE(directory::kaydi_yaz(baglan, 5, k, taze).kosul.yazildi());
  EXPECT_EQ(satir("SELECT adres FROM hastalar WHERE id=5"), data::Degerler{"Moda"});
}

TEST_F(EskiOkunusTest, SiparisDuzenlemeVeSilme) {
  calistir("INSERT INTO siparisler(id, hasta_adi, telefon, notlar, durum) VALUES (9, 'Ayşe', '505', 'eski', ?)",
           {std::string(orders::HAZIRLANIYOR)});
  calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (9, 'Parol', 1)");
  data::Baglanti c = data::db_baglan();
  const auto okunan = *data::iz_al(c, orders::siparis_izi(9));
  // Öteki terminal telefonu ve notu değiştirdi: eski okunuşla düzenleme hiçbir şey yazmaz.
  oteki("UPDATE siparisler SET telefon='532', notlar='yeni not' WHERE id=9;");
  // Stale phone and note together with a real edit, quantity 1 to 2. The quantity must still be 1
  // afterwards, so the order's lines are held back along with its header.
  orders::Duzeltme d{"Ayşe", "505", "", "", "", "", "eski", {{"", "Parol", 2}}};
  const auto r = orders::duzeltme_yaz(c, 9, d, okunan);
  EXPECT_EQ(r.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(r, orders::SIPARIS_IZ_ADLARI).find("(telefon, not)"), std::string::npos);
  EXPECT_EQ(satir("SELECT telefon, notlar FROM siparisler WHERE id=9"), (data::Degerler{"532", "yeni not"}));
  EXPECT_EQ(satir("SELECT miktar FROM siparis_kalemleri WHERE siparis_id=9"), data::Degerler{1});
  // Öteki terminal siparişi askıya devretti: eski okunuşla silme siparişi götürmez.
  const auto okunan2 = *data::iz_al(c, orders::siparis_izi(9));
  oteki("UPDATE siparisler SET durum='" + std::string(orders::ECZANEDE_HAZIR) + "' WHERE id=9;");
  morvadelin::test::SahteOturum yonetici;
  yonetici.yonetici = true;
  bool soruldu = false;
  orders::silme_izni_iste(yonetici, [&](const orders::SilmeIzni& izin) {
    soruldu = true;
    const auto s = orders::siparis_sil(c, 9, izin, okunan2);
    EXPECT_EQ(s.durum, data::KosulluSonuc::Durum::Degisti);
    EXPECT_NE(data::degisti_metni(s, orders::SIPARIS_IZ_ADLARI, "silinmedi").find("(durum)"), std::string::npos);
  });
  // The checks on deletion live inside the callback, so without this flag the test would pass
  // unnoticed if permission were never granted and the callback never ran.
  EXPECT_TRUE(soruldu);
  EXPECT_EQ(satir("SELECT durum FROM siparisler WHERE id=9"), data::Degerler{std::string(orders::ECZANEDE_HAZIR)});
  EXPECT_FALSE(orders::iz_hazirlaniyor(*data::iz_al(c, orders::siparis_izi(9))));
}

TEST_F(EskiOkunusTest, KatalogSatiri) {
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('869', 'Lantus', 0)");
  data::KatalogOnbellek onbellek;
  // Built from the values a page would show, not from the database. It holds the old name; the new
  // name is only an argument of the write, so the rename itself does not count as a change.
  const auto okunan = hold::urun_izi("Lantus", false);
  oteki("UPDATE urun_katalogu SET soguk_zincir=1 WHERE barkod='869';");
  const auto r = hold::urun_yaz(onbellek, "869", "Lantus Solostar", false, "869", okunan);
  EXPECT_EQ(r.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(r, hold::URUN_IZ_ADLARI).find("(soğuk zincir)"), std::string::npos);
  EXPECT_EQ(satir("SELECT urun_adi, soguk_zincir FROM urun_katalogu WHERE barkod='869'"),
            (data::Degerler{"Lantus", 1}));
  // A refused result carries the row's current fingerprint in simdi, here Lantus with cold chain
  // 1, so a retry needs no separate read. Passing true keeps the other terminal's flag.
  EXPECT_TRUE(hold::urun_yaz(onbellek, "869", "Lantus Solostar", true, "869", *r.simdi).yazildi());
  EXPECT_EQ(satir("SELECT urun_adi FROM urun_katalogu WHERE barkod='869'"), data::Degerler{"Lantus Solostar"});
}

// Satır silmeleri de koşullu: sayfanın gösterdiği hâlden beri öteki terminal değiştirdiyse silinmez,
// sildiyse "silinmiş" denir; güncel okunuşla silinir.
TEST_F(EskiOkunusTest, KatalogSatiriSilme) {
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('869', 'Lantus', 0)");
  data::KatalogOnbellek onbellek;
  oteki("UPDATE urun_katalogu SET soguk_zincir=1 WHERE barkod='869';");
  const auto r = hold::urun_sil(onbellek, "869", hold::urun_izi("Lantus", false));
  EXPECT_EQ(r.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(r, hold::URUN_IZ_ADLARI, "silinmedi").find("(soğuk zincir); hiçbir şey silinmedi."),
            std::string::npos);
  EXPECT_EQ(satir("SELECT urun_adi, soguk_zincir FROM urun_katalogu WHERE barkod='869'"), (data::Degerler{"Lantus", 1}));
  // Guards the dereferences below. This one fingerprint is used twice, first against a deleted row
  // and then against a reinserted one.
  ASSERT_TRUE(r.simdi);
  oteki("DELETE FROM urun_katalogu WHERE barkod='869';");
  EXPECT_EQ(hold::urun_sil(onbellek, "869", *r.simdi).durum, data::KosulluSonuc::Durum::Silinmis);
  oteki("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('869', 'Lantus', 1);");
  // The reinserted row has the same values as simdi, so the delete passes: the comparison goes by
  // content, not by whether it is the same physical row.
  EXPECT_TRUE(hold::urun_sil(onbellek, "869", *r.simdi).yazildi());
  EXPECT_EQ(satir("SELECT COUNT(*) FROM urun_katalogu WHERE barkod='869'"), data::Degerler{0});
}

TEST_F(EskiOkunusTest, HastaSilme) {
  // The TC is inserted as an unquoted number while the displayed row holds it as text.
  calistir("INSERT INTO hastalar(id, ad_soyad, tc_tam, telefon1, adres) VALUES (5, 'Ali Veli', 12345678901, '505', 'Moda')");
  // Rehber tablosunun satırı: sütun sırasıyla, NULL boş, sayı metin.
  const data::Degerler gorunen = {"Ali Veli", "12345678901", "505", "", "", "", "Moda"};
  data::Baglanti c = data::db_baglan();
  // The displayed row must equal the fingerprint exactly, or unchanged patients could not be
  // deleted. A NULL must match an empty string, and the number 12345678901 its text form.
  EXPECT_EQ(data::iz_al(c, directory::liste_izi(5)), gorunen);
  oteki("UPDATE hastalar SET telefon1='532' WHERE id=5;");
  const auto r = directory::hasta_sil(c, 5, gorunen);
  EXPECT_EQ(r.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(r, directory::LISTE_IZ_ADLARI, "silinmedi").find("(Whatsapp No); hiçbir şey silinmedi."),
            std::string::npos);
  EXPECT_EQ(satir("SELECT telefon1 FROM hastalar WHERE id=5"), data::Degerler{"532"});
  ASSERT_TRUE(r.simdi);
  EXPECT_TRUE(directory::hasta_sil(c, 5, *r.simdi).yazildi());
  EXPECT_EQ(satir("SELECT COUNT(*) FROM hastalar WHERE id=5"), data::Degerler{0});
  calistir("INSERT INTO hastalar(id, ad_soyad) VALUES (6, 'Can')");
  oteki("DELETE FROM hastalar WHERE id=6;");
  // A row that is gone is reported as Silinmis, not as Degisti with every field changed.
  EXPECT_EQ(directory::hasta_sil(c, 6, {"Can", "", "", "", "", "", ""}).durum, data::KosulluSonuc::Durum::Silinmis);
}

TEST_F(EskiOkunusTest, NotVeGorev) {
  calistir("INSERT INTO notlar(id, baslik, icerik, renk, sabit) VALUES (3, 'Depo', 'Parol söyle', 'sari', 0)");
  calistir("INSERT INTO gorevler(id, baslik, personel, tekrar, saat, aktif) VALUES (4, 'Kasa', 'Eda', 'Günlük', "
           "'09:00', 1)");
  data::Baglanti c = data::db_baglan();
  const auto notu = *tasks::not_oku(c, 3);
  const auto gorev = *tasks::gorev_oku(c, 4);
  // Hatırlatmanın başka bilgisayarda çıkması (hatırlatıldı işareti) düzenlemeyi bozmaz.
  oteki("UPDATE notlar SET hatirlatildi=1 WHERE id=3;");
  // Two routes must give the same fingerprint: the one read from the database and the one derived
  // from the loaded note. If they differed, every note edit would be refused.
  EXPECT_EQ(*data::iz_al(c, tasks::not_iz_okuyucu(3)), tasks::not_izi(notu));
  oteki("UPDATE notlar SET icerik='Parol ve Aspirin söyle' WHERE id=3; UPDATE gorevler SET personel='Can' WHERE id=4;");
  // Stands in for an editing window: the SQL runs inside kosullu_yaz, which calls the lambda only
  // when the fingerprint it reads now equals the one passed in.
  auto yaz = [&](const data::IzOkuyucu& oku, const data::Degerler& okunan, data::Sql sql) {
    return data::kosullu_yaz(c, oku, okunan, [&](data::Baglanti& b) {
      b.calistir(sql);
      return true;
    });
  };
  const auto rn = yaz(tasks::not_iz_okuyucu(3), tasks::not_izi(notu), "UPDATE notlar SET icerik='eski' WHERE id=3");
  EXPECT_EQ(rn.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(rn, tasks::NOT_IZ_ADLARI).find("(içerik)"), std::string::npos);
  // The two sides touch different columns, personel there and saat here, and the write is still
  // refused. The check covers the whole fingerprint, so saat stays 09:00.
  const auto rg = yaz(tasks::gorev_iz_okuyucu(4), tasks::gorev_izi(gorev), "UPDATE gorevler SET saat='10:00' WHERE id=4");
  EXPECT_EQ(rg.durum, data::KosulluSonuc::Durum::Degisti);
  EXPECT_NE(data::degisti_metni(rg, tasks::GOREV_IZ_ADLARI).find("(personel)"), std::string::npos);
  EXPECT_EQ(satir("SELECT icerik FROM notlar WHERE id=3"), data::Degerler{"Parol ve Aspirin söyle"});
  EXPECT_EQ(satir("SELECT personel, saat FROM gorevler WHERE id=4"), (data::Degerler{"Can", "09:00"}));
  // Çöpe atılmış not da değişmiş sayılır: eski pencere onu çöpte düzenlemez.
  const auto taze = *tasks::not_oku(c, 3);
  oteki("UPDATE notlar SET silindi=1 WHERE id=3;");
  const auto rc = yaz(tasks::not_iz_okuyucu(3), tasks::not_izi(taze), "UPDATE notlar SET icerik='x' WHERE id=3");
  EXPECT_NE(data::degisti_metni(rc, tasks::NOT_IZ_ADLARI).find("(çöp kutusu)"), std::string::npos);
}

TEST_F(EskiOkunusTest, TeslimEdilmisPosetinHatirlatmasiYazilmaz) {
  messages::hatirlatma_tablosu_kur();
  calistir("INSERT INTO askiler(id, hasta_adi, recete_no, durum) VALUES (7, 'Veli', 'R7', 'askida')");
  EXPECT_TRUE(messages::askida_mi(7));
  oteki("UPDATE askiler SET durum='teslim', teslim_zamani='2026-12-29 11:00' WHERE id=7;");
  EXPECT_FALSE(messages::askida_mi(7));
  // No earlier reading is passed in; the write itself looks at the bag's state, so a bag handed
  // over after the reminder was prepared gets no row.
  EXPECT_FALSE(messages::hatirlatma_yaz(7, 30, "2026-12-29 11:01"));
  EXPECT_EQ(satir("SELECT COUNT(*) FROM aski_hatirlatma WHERE aski_id=7"), data::Degerler{0});
  oteki("UPDATE askiler SET durum='askida' WHERE id=7;");
  // Only durum was set back and teslim_zamani is still filled, so it is the state, not an empty
  // delivery time, that lets the reminder through.
  EXPECT_TRUE(messages::hatirlatma_yaz(7, 30, "2026-12-29 11:02"));
  EXPECT_EQ(satir("SELECT COUNT(*) FROM aski_hatirlatma WHERE aski_id=7"), data::Degerler{1});
}

}  // namespace
}  // namespace morvadelin::app
