// Etiket yöneticilerinin veritabanı işleri gerçek şemada: yalnızca hastaların taşıdığı etiket, büyük
// küçük harf ayrımı, "_" joker, 300 sınırı, adsızlar, tek commit, grubu yola koyma ve grup süzgeci.
#include <gtest/gtest.h>

#include "data/yerler.h"
#include "directory/etiketler.h"
#include "directory/rehber_yardim.h"

namespace morvadelin::directory::test {
namespace {

// Every helper opens its own connection through con(), so a test sees another connection's rows
// only once they are committed.
class EtiketlerTest : public RehberTest {
 protected:
  // A missing argument is stored as NULL, not as empty text. The new id is read on the inserting
  // connection, because last_insert_rowid() belongs to one connection, and the commit lets the
  // test's other connections see the row.
  std::int64_t hasta(const std::optional<std::string>& ad, const std::optional<std::string>& yol = {},
                     const std::optional<std::string>& grup = {}) {
    auto c = con();
    c.calistir("INSERT INTO hastalar(ad_soyad, diger2, cari_grup_adi) VALUES (?, ?, ?)",
               {ad ? data::Deger(*ad) : data::Deger(), yol ? data::Deger(*yol) : data::Deger(),
                grup ? data::Deger(*grup) : data::Deger()});
    const auto id = c.calistir("SELECT last_insert_rowid()").front()[0].tam();
    c.commit();
    return id;
  }
  // An empty optional means the column is NULL, which is how the tests recognise a removed route.
  // The id must exist, since front() is taken without a check.
  std::optional<std::string> yolu(std::int64_t id) {
    auto c = con();
    return c.calistir("SELECT diger2 FROM hastalar WHERE id=?", {id}).front()[0].metin_ya();
  }
  // Keeps the incoming order, so comparing with a list checks the sorting as well as the names.
  static std::vector<std::string> adlar(const std::vector<EtiketHastasi>& v) {
    std::vector<std::string> r;
    for (const auto& h : v) r.push_back(h.ad);
    return r;
  }
};

TEST_F(EtiketlerTest, TanimKullanimVeSilme) {
  hasta("Ali", "Kuzey");
  hasta("Veli", "kuzey");
  {
    auto c = con();
    etiket_tanimla(Etiket::TransferYolu, "Güney", c);
    etiket_tanimla(Etiket::TransferYolu, "Güney", c);  // ikinci kez: dokunulmaz
  }
  // The list joins defined labels with those found on patients: "Güney" appears once despite two
  // definitions, and "Kuzey" and "kuzey" stay separate entries.
  EXPECT_EQ(secenekleri_getir(Etiket::TransferYolu, baglan()), (std::vector<std::string>{"Güney", "Kuzey", "kuzey"}));
  // Yalnızca hastaların taşıdığı etiketin tanımı yok: silmek hiçbir şey değiştirmez.
  {
    auto c = con();
    etiket_tanimini_sil(Etiket::TransferYolu, "Kuzey", c);
    etiket_tanimini_sil(Etiket::TransferYolu, "Güney", c);
  }
  EXPECT_EQ(secenekleri_getir(Etiket::TransferYolu, baglan()), (std::vector<std::string>{"Kuzey", "kuzey"}));
  // Kullanımdaki tanımlı etiket silinince listede kalır, hastalar taşımayı sürdürür.
  auto c = con();
  etiket_tanimla(Etiket::CariGrup, "Okul", c);
  // hasta() writes over a second connection while c is open, so etiket_tanimla() must not leave a
  // write transaction pending on c.
  const auto id = hasta("Ayşe", {}, "Okul");
  etiket_tanimini_sil(Etiket::CariGrup, "Okul", c);
  EXPECT_EQ(secenekleri_getir(Etiket::CariGrup, baglan()), (std::vector<std::string>{"Okul"}));
  EXPECT_EQ(c.calistir("SELECT cari_grup_adi FROM hastalar WHERE id=?", {id}).front()[0].metin(), "Okul");
}

TEST_F(EtiketlerTest, UyelerDigerleriJokerVeSinir) {
  hasta("Ali Kuzey", "Kuzey");
  hasta("Zeki Başka", "Batı");
  hasta(std::nullopt);           // adsız: ötekilerde hiç görünmez
  hasta("ali küçük");
  auto c = con();
  auto r = etiket_hastalari(Etiket::TransferYolu, "Kuzey", "", c);
  EXPECT_EQ(adlar(r.uyeler), (std::vector<std::string>{"Ali Kuzey"}));
  // Capitals come before small letters here, so "Zeki" precedes "ali". The member "Ali Kuzey" is
  // left out of this list.
  EXPECT_EQ(adlar(r.digerleri), (std::vector<std::string>{"Zeki Başka", "ali küçük"}));
  // Neither name contains an underscore, so two hits are possible only if "_" matches any
  // character.
  EXPECT_EQ(adlar(etiket_hastalari(Etiket::TransferYolu, "Kuzey", "_", c).digerleri).size(), 2u);
  EXPECT_EQ(adlar(etiket_hastalari(Etiket::TransferYolu, "Kuzey", "ALI", c).digerleri),
            (std::vector<std::string>{"ali küçük"}));
  // "BA" would match "Ba", but "Ş" and "ş" are not paired, so "Zeki Başka" is not found.
  EXPECT_TRUE(etiket_hastalari(Etiket::TransferYolu, "Kuzey", "BAŞ", c).digerleri.empty());  // yalnız A-Z eşlenir

  // Adds H1000 to H1319. With the two named patients from above there are 322 candidates, enough
  // to reach the limit of 300.
  for (int i = 0; i < 320; ++i)
    c.calistir("INSERT INTO hastalar(ad_soyad) VALUES (?)", {"H" + std::to_string(1000 + i)});
  c.commit();
  EXPECT_EQ(etiket_hastalari(Etiket::TransferYolu, "Kuzey", "", c).digerleri.size(), 300u);
}

TEST_F(EtiketlerTest, AtamaTekCommitGrubuYolaKoymaVeSuzgec) {
  const auto a = hasta("A", "Eski", "G");
  const auto b = hasta("B", "R", "G");
  const auto d = hasta("D", {}, "G");
  const auto x = hasta("X", "Eski", "g");  // harf farkı: başka grup
  auto c = con();
  // The count covers B, which already has "R", and D, which had no route: 3 rows, not 2.
  EXPECT_EQ(grubu_yola_koy("G", "R", c), 3);
  for (auto id : {a, b, d}) EXPECT_EQ(yolu(id), "R");
  EXPECT_EQ(yolu(x), "Eski");
  EXPECT_FALSE(c.islem_acik());

  // An empty optional removes the label by writing NULL, so yolu() returns no value.
  etiketi_ata(Etiket::TransferYolu, std::nullopt, {a, b}, c);
  EXPECT_FALSE(yolu(a));
  EXPECT_FALSE(yolu(b));
  // Biri başarısızsa hiçbiri: tek işlem.
  c.calistir("CREATE TRIGGER dur BEFORE UPDATE ON hastalar WHEN NEW.id = " + data::SqlMetni::sayi(d) +
             data::Sql(" BEGIN SELECT RAISE(ABORT, 'dur'); END"));
  c.commit();
  EXPECT_THROW(etiketi_ata(Etiket::TransferYolu, std::string("Yeni"), {a, d}, c), std::exception);
  c.kapat();
  EXPECT_FALSE(yolu(a));

  const std::vector<std::string> gruplar = {"ABC Okulu", "xabcx", "İlçe", "Ilık", "ilk"};
  EXPECT_EQ(gruplari_suz(gruplar, "abc"), (std::vector<std::string>{"ABC Okulu", "xabcx"}));
  // Capital "I" is matched as "i", so "Ilık" is found by "il".
  EXPECT_EQ(gruplari_suz(gruplar, "il"), (std::vector<std::string>{"Ilık", "ilk"}));  // "İ" bulunmaz
  // A filter made only of spaces counts as no filter, so all five groups come back.
  EXPECT_EQ(gruplari_suz(gruplar, "   ").size(), 5u);
}

TEST_F(EtiketlerTest, UyeSorgusuHastaTablosunuTaramaz) {
  auto c = con();
  // The indexes must exist before the plans are requested, since SQLite chooses a plan from the
  // indexes it finds.
  data::dizinleri_kur(c);
  c.commit();
  auto plan = [](const std::vector<data::Satir>& r) {
    std::string p;
    // Column 3 of an EXPLAIN QUERY PLAN row holds the readable plan text.
    for (const auto& s : r) p += s[3].metin() + "\n";
    return p;
  };
  const std::string yol = plan(c.calistir(
      "EXPLAIN QUERY PLAN SELECT id, ad_soyad FROM hastalar WHERE diger2=? ORDER BY ad_soyad", {"R"}));
  const std::string grup = plan(c.calistir(
      "EXPLAIN QUERY PLAN SELECT id, ad_soyad FROM hastalar WHERE cari_grup_adi=? ORDER BY ad_soyad", {"G"}));
  for (const auto& p : {yol, grup}) {
    EXPECT_EQ(p.find("SCAN hastalar"), std::string::npos) << p;
    // SQLite words a covering index as "USING COVERING INDEX", which this search would not match.
    EXPECT_NE(p.find("USING INDEX"), std::string::npos) << p;
  }
}

}  // namespace
}  // namespace morvadelin::directory::test
