// Terminale özel poşet dizini: her kolonun iki yöndeki sırası, arama ve çiplerin süzmesi ve çip
// sayıları bellekteki modelinkilerle (sirala, satir_uyar, cip_sayilari) aynı olmalı; değişim
// kaydından yapılan güncellemeden sonra da.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/zaman.h"
#include "data/degisim_kaydi.h"
#include "hold/aski_dizini.h"
#include "hold/aski_listesi.h"
#include "hold/aski_modeli.h"
#include "hold/hold_yardim.h"
#include "hold/kimlikler.h"
#include "hold/kimlikli_satirlar.h"

namespace morvadelin::hold::test {
namespace {

using data::Deger;

// A fixed clock keeps age-dependent results repeatable. Two fixture rows have a koyma_zamani of
// 2026-03-05 12:00 and 11:59, which is exactly ten days before this moment and one minute more, so
// they probe the edge of the gun = 10 filter.
const core::Zaman SIMDI{2026, 3, 15, 12, 0, 0};

class AskiDiziniTest : public HoldTest {
 protected:
  // Sıralamada eşitler, Türkçe harfler, okunamayan zamanlar, başka türden ücret ve durum.
  void SetUp() override {
    // The base fixture may skip or fail fatally. A fatal failure inside a called function only
    // returns from that function, so the next line has to stop the setup before it touches the
    // database.
    HoldTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    struct P {
      const char* hasta;
      const char* recete;
      const char* durum;
      std::optional<std::int64_t> ucret;
      const char* koyma;
      const char* teslim;
      const char* personel;
    };
    // The position in this list is the index into ids, and tests refer to rows as ids[0], ids[2]
    // and so on. A row inserted in the middle would shift those meanings, so new rows belong at
    // the end.
    const std::vector<P> ps = {
        {"İsmail Çelik", "R10", "askida", 1, "2026-03-14 09:00", nullptr, "Ali"},
        {"ismail çelik", "r10", "teslim", 0, "2026-02-01 10:30", "2026-03-01 11:00", "ali"},
        {"Ayşe Işık", "ÇR-9", "teslim", std::nullopt, "2026-01-05 08:00", "2026-01-20 08:00", "Şule"},
        {"Ayşe Işık", "", "teslim", 1, "bozuk zaman", "2026-01-21 08:00", "Şule"},
        {"Zeynep Öz", "UZUN-RECETE-123", "askida", 0, "2026-03-05 12:00", nullptr, "Ümit"},
        {"Ümit Şahin", "R2", "iptal", 1, "2026-03-05 11:59", nullptr, "Ümit"},
        {"Can", "R3", "teslim", 1, nullptr, "2025-12-31 23:59", "Ali"},
        {"ÇAĞLA IŞIK", "R4", "teslim", 0, "2025-11-01 00:00", "bozuk", "Ali"},
        {"Ayşe Işık", "R5", "askida", 1, "2026-03-05 12:00", nullptr, nullptr},
    };
    // Each poşet is inserted through the helper first. The UPDATE then overwrites both times and
    // the staff name, with a null pointer stored as an empty Deger, so unreadable times and
    // missing values get into the table as written above.
    for (const auto& p : ps) {
      const auto id = poset({.recete_no = p.recete, .durum = p.durum, .hasta = p.hasta, .ucret_alindi = p.ucret});
      calistir("UPDATE askiler SET koyma_zamani = ?, teslim_zamani = ?, kosan_personel = ? WHERE id = ?",
               {p.koyma ? Deger(p.koyma) : Deger(), p.teslim ? Deger(p.teslim) : Deger(),
                p.personel ? Deger(p.personel) : Deger(), id});
      ids.push_back(id);
    }
    // ids[0] is the one poşet here with two medicines, so its joined list contains the separator
    // that the queries "parol / " and "/" look for. ids[1] holds the same name in lower case to
    // exercise letter folding.
    calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'PAROL'), (?, 'İNSÜLİN'), (?, 'parol'), "
             "(?, 'ZİNCO'), (?, 'ARVELES')",
             {ids[0], ids[0], ids[1], ids[2], ids[3]});
    // Metin ücret: çiplerde ve süzgeçte hiçbir değere uymaz.
    calistir("UPDATE askiler SET ucret_alindi = '1' WHERE id = ?", {ids[8]});
  }

  // Bellekteki modelin satırları, okuma (id) sırasıyla.
  std::vector<AskiSatiri> bellekteki(data::Baglanti& con, const char* sekme) {
    // This is the reference side of the comparisons: it reads the whole tab again on every call
    // and builds each row against SIMDI, so it reflects whatever the connection sees at that
    // moment.
    std::vector<AskiSatiri> r;
    for (const auto& s : aski_oku(con, sekme)) r.push_back(satir_kur(s, SIMDI));
    return r;
  }

  // Dizin her sıralamada, aramada ve çipte bellekteki modelle aynı.
  void ayni(AskiDizini& d, data::Baglanti& con, const std::string& adim) {
    for (const char* sekme : {"tumu", "teslim"}) {
      SCOPED_TRACE(adim + ", " + sekme);
      const auto satirlar = bellekteki(con, sekme);
      // A differing row count ends this helper at once, but only the helper: the calling test goes
      // on with its next statement.
      ASSERT_EQ(d.sayi(sekme), satirlar.size());
      EXPECT_EQ(d.cipler(sekme, SIMDI), cip_sayilari(satirlar));
      std::vector<std::string> kolonlar(TUM_KOL.begin(), TUM_KOL.end());
      // Two names are added to the TUM_KOL columns, the second being a column that does not exist.
      // The index must order by them just as the in-memory sirala does instead of failing.
      kolonlar.push_back("soyisim");
      kolonlar.push_back("olmayan");
      for (const auto& kolon : kolonlar)
        for (const bool yon : {true, false}) {
          const Siralama s{kolon, yon};
          // Each ordering starts from a fresh copy in id order. Sorting the previous result again
          // would leave ties in the last column's order, while the index is asked here without any
          // previous order.
          auto sirali = satirlar;
          sirala(sirali, s);
          // Arama ve çipler: boş, harf katlanan, zaman, ilaç ayırıcısı, hiç uymayan.
          for (const char* q : {"", "işık", "ISMAIL", "2026-03", "parol / ", "/", "yok"})
            for (const auto& [gun, ucret] : {std::pair<std::optional<int>, std::optional<std::int64_t>>{},
                                             {10, std::nullopt}, {60, 1}, {std::nullopt, 0}}) {
              // The four filter pairs are: none, days only, days with fee, and fee only. The last
              // one uses fee 0, which must act as a real filter and not be taken for "no fee
              // filter".
              Suzgec f;
              f.gun = gun;
              f.ucret = ucret;
              const std::string sq = sorgu(q);
              // Filtering after the sort keeps the sorted order, so comparing the vectors checks
              // the order of the matches as well as which poşets match.
              std::vector<std::int64_t> beklenen;
              for (const auto& r : sirali)
                if (satir_uyar(r, sq, f)) beklenen.push_back(r.id);
              EXPECT_EQ(d.sirala(sekme, sq, f, s, SIMDI).vektor(), beklenen)
                  << kolon << (yon ? " artan" : " azalan") << ", arama '" << q << "'" << ", gün "
                  << f.gun.value_or(0) << ", ücret " << f.ucret.value_or(-1);
            }
        }
    }
  }

  std::vector<std::int64_t> ids;
};

// Kimlik dizisi 32 bitte başlar, sığmayan (ya da eksi) ilk kimlikte 64 bite geçer: sıra ve
// değerler değişmez; eşitlerin kararlı sıralaması iki biçimde de aynı sonucu verir.
TEST(Kimlikler, GenislerkenSiraVeDegerlerKorunur) {
  // The value lies above 4,294,967,295, the largest number that fits in 32 unsigned bits.
  const std::int64_t GENIS = 9'000'000'000;
  // The cases are: empty, all narrow, wide from the first element, widening in the middle with
  // elements before and after, and widening through a negative id. 0xFFFFFFFF still fits, so in
  // the fourth list it is the next id, GENIS, that forces the change.
  const std::vector<std::vector<std::int64_t>> durumlar = {
      {}, {5, 3, 9, 1, 7}, {GENIS, 3, 1}, {4, 2, 0xFFFFFFFFLL, GENIS, 8, 6}, {3, -1, 2}};
  for (const auto& v : durumlar) {
    Kimlikler k;
    for (const std::int64_t id : v) k.ekle(id);
    // Appending one by one and constructing from a whole vector are two ways in, and both must
    // give back the same sequence.
    EXPECT_EQ(k.vektor(), v);
    EXPECT_EQ(Kimlikler(v).vektor(), v);
    const bool sigmaz = std::any_of(v.begin(), v.end(), [](std::int64_t id) { return id < 0 || id > 0xFFFFFFFFLL; });
    EXPECT_EQ(k.genis(), sigmaz);
    // Çift kimlikler önce, kendi aralarında eski sırayla.
    auto beklenen = v;
    // For {4, 2, 0xFFFFFFFF, GENIS, 8, 6} this gives 4, 2, GENIS, 8, 6, 0xFFFFFFFF. The all-odd
    // list {5, 3, 9, 1, 7} must come out unchanged, which exposes a sort that reorders ties.
    std::stable_sort(beklenen.begin(), beklenen.end(), [](std::int64_t a, std::int64_t b) { return (a & 1) < (b & 1); });
    k.aralik_sirala(0, k.size(), [](std::int64_t id) { return id & 1; });
    EXPECT_EQ(k.vektor(), beklenen);
  }
}

TEST_F(AskiDiziniTest, BellektekiModelleAyni) {
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  // esitle returns true when it built the index from scratch and false when it only applied
  // changes; the other tests rely on this distinction.
  EXPECT_TRUE(d.esitle(con));
  // The connection had no open transaction before the call, so esitle has to finish the ones it
  // opens itself.
  EXPECT_FALSE(con.islem_acik());
  ayni(d, con, "ilk kurulum");
  EXPECT_GT(d.boyu(), 0);
}

// Başlık tıklamalarının zinciri: eşitler önceki sıradaki yerlerinde kalır (bellekteki kararlı sıralama);
// önceki sırada olmayan poşet (arada gelen) eşitlerinin sonunda.
TEST_F(AskiDiziniTest, EsitlerOncekiSiradaKalir) {
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  d.esitle(con);
  std::vector<std::string> kolonlar(TUM_KOL.begin(), TUM_KOL.end());
  kolonlar.push_back("soyisim");
  kolonlar.push_back("olmayan");
  for (const char* sekme : {"tumu", "teslim"})
    for (const Siralama& ilk : {Siralama{"kosan_personel", false}, Siralama{"bekleme", true}, Siralama{"soyisim", true}})
      for (const auto& kolon : kolonlar)
        for (const bool yon : {true, false}) {
          const Siralama s{kolon, yon};
          auto sirali = bellekteki(con, sekme);
          // Two stable sorts in a row define the expectation: rows equal under s stay in the order
          // that ilk gave them. The index must reach the same result from one call that receives
          // the earlier order as its last argument.
          sirala(sirali, ilk);
          sirala(sirali, s);
          std::vector<std::int64_t> beklenen;
          for (const auto& r : sirali) beklenen.push_back(r.id);
          EXPECT_EQ(d.sira(sekme, s, SIMDI, d.sira(sekme, ilk, SIMDI)).vektor(), beklenen)
              << sekme << ": " << ilk.kolon << " → " << kolon << (yon ? " artan" : " azalan");
        }
  // Önceki sırada olmayan poşet eşitlerinin sonunda; kimlikler dizi yerine çiftlerle de aranır.
  calistir("INSERT INTO askiler(id, recete_no, hasta_adi, durum, kosan_personel) VALUES (9000000000, 'G', 'Geniş', 'teslim', 'Ali')");
  // The new row has to enter the index before it is queried. Its id does not fit in 32 bits, so
  // the id lists below use the wide form.
  d.esitle(con);
  auto onceki = d.sira("tumu", {"hasta_adi", false}, SIMDI).vektor();
  // Removing ids[0] from the earlier order makes it look like a poşet that arrived between two
  // clicks: it is in the index but has no previous position.
  onceki.erase(std::find(onceki.begin(), onceki.end(), ids[0]));
  const auto r = d.sira("tumu", {"kosan_personel", true}, SIMDI, Kimlikler(onceki)).vektor();
  // "Ali" kümesi: önceki sıradakiler o sırayla, sonra önceki sırada olmayan ids[0].
  std::vector<std::int64_t> ali;
  // These four rows share the exact staff name "Ali". ids[1] holds "ali" in lower case and is left
  // out of the check.
  for (const auto id : r)
    if (id == ids[0] || id == ids[6] || id == ids[7] || id == 9000000000) ali.push_back(id);
  std::vector<std::int64_t> beklenen;
  for (const auto id : onceki)
    if (id == ids[6] || id == ids[7] || id == 9000000000) beklenen.push_back(id);
  beklenen.push_back(ids[0]);
  EXPECT_EQ(ali, beklenen);
}

// Değişim kaydından güncelleme: yalnızca değişen poşetler yeniden okunur, sonuç baştan kurulanla aynı.
TEST_F(AskiDiziniTest, DegisimKaydindanGuncellenir) {
  auto con = data::Baglanti::ac(db());
  // Incremental updating depends on a complete change log. Without it the false results expected
  // below could not occur, so the test stops here.
  ASSERT_TRUE(data::degisim_kaydi_tam(con));
  AskiDizini d;
  ASSERT_TRUE(d.esitle(con));
  EXPECT_FALSE(d.esitle(con));
  const auto yeni = poset({.recete_no = "YENİ", .durum = "teslim", .hasta = "Ahmet Ağaç", .ucret_alindi = 0});
  calistir("UPDATE askiler SET durum = 'teslim', hasta_adi = 'Ümran Işıl' WHERE id = ?", {ids[0]});
  calistir("DELETE FROM askiler WHERE id = ?", {ids[2]});
  // Only the item table is written here, yet the medicine text of ids[4] changes, so the log must
  // lead back to the owning poşet.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'YENİ İLAÇ')", {ids[4]});
  {
    // Başka bir bağlantının (terminalin) yazısı da kayıtta.
    auto oteki = data::Baglanti::ac(db());
    oteki.calistir("UPDATE askiler SET durum = 'askida' WHERE id = ?", {ids[1]});
    // A changed primary key is the awkward case: the old id has to leave the index and 900 has to
    // appear, although just one row was updated.
    oteki.calistir("UPDATE askiler SET id = 900 WHERE id = ?", {yeni});
    // The commit must come before the next esitle, because con cannot see another connection's
    // uncommitted writes.
    oteki.commit();
  }
  EXPECT_FALSE(d.esitle(con));
  ayni(d, con, "güncelleme");
  // Kayıt tutulmayan dosyada her eşitleme baştan kurar.
  calistir("DROP TRIGGER degisim_aski_guncelle");
  EXPECT_TRUE(d.esitle(con));
  // With the trigger gone this update leaves no log entry. An incremental pass would miss it, so
  // the second esitle must rebuild too, and the comparison below would show a stale row.
  calistir("UPDATE askiler SET durum = 'teslim' WHERE id = ?", {ids[4]});
  EXPECT_TRUE(d.esitle(con));
  ayni(d, con, "kayıtsız");
}

// Öbek öbek kuruluş (birkaç okuma öbeği, her öbekte birkaç işçi dilimi): sıralar, arama ve çipler
// bütün poşetlerde yine bellekteki modelinkiler.
TEST_F(AskiDiziniTest, CokPosetteObeklerAyni) {
  // The modulo values create many ties and keep every date valid. For i = 100 the row is "Hasta 3
  // Işık", teslim, fee 0, placed on 2026-02-17.
  calistir("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 5000) "
           "INSERT INTO askiler(recete_no, hasta_adi, durum, ucret_alindi, koyma_zamani) "
           "SELECT 'T' || i, 'Hasta ' || (i % 97) || ' Işık', CASE WHEN i % 3 THEN 'teslim' ELSE 'askida' END, "
           "i % 2, printf('2026-%02d-%02d 10:00', 1 + i % 3, 1 + i % 28) FROM s");
  // Every poşet whose id is divisible by four gets one medicine out of 31 names; the rest have
  // none, so sorting by ilaclar has a large group of empty values.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) SELECT id, 'İLAÇ ' || (id % 31) FROM askiler WHERE id % 4 = 0");
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  d.esitle(con);
  for (const char* sekme : {"tumu", "teslim"}) {
    SCOPED_TRACE(sekme);
    const auto satirlar = bellekteki(con, sekme);
    ASSERT_EQ(d.sayi(sekme), satirlar.size());
    EXPECT_EQ(d.cipler(sekme, SIMDI), cip_sayilari(satirlar));
    for (const char* kolon : {"hasta_adi", "ilaclar", "recete_no", "bekleme"}) {
      const Siralama s{kolon, false};
      auto sirali = satirlar;
      sirala(sirali, s);
      for (const char* q : {"", "hasta 1", "ilaç 3"}) {
        std::vector<std::int64_t> beklenen;
        for (const auto& r : sirali)
          if (satir_uyar(r, sorgu(q), {})) beklenen.push_back(r.id);
        EXPECT_EQ(d.sirala(sekme, sorgu(q), {}, s, SIMDI).vektor(), beklenen) << kolon << ", '" << q << "'";
      }
    }
  }
}

// Kendi işlemleriyle kuruluş: öbekler arasında öteki terminal yazabilir (kilit bırakılır), yazdıkları
// (okunmuş öbekteki değişiklik, silme, yeni poşet) kuruluşun sonunda kayıttan okunur.
TEST_F(AskiDiziniTest, KurulurkenYazilanlarKayittan) {
  calistir("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 4500) "
           "INSERT INTO askiler(recete_no, hasta_adi, durum) SELECT 'T' || i, 'Hasta ' || (i % 50), 'teslim' FROM s");
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  int obek = 0;
  // The callback runs between read chunks and captures obek by reference, so the counter can be
  // checked after the build. It writes only after the first chunk.
  d.obek_sonrasi([&] {
    if (++obek != 1) return;
    auto oteki = data::Baglanti::ac(db(), 100);
    oteki.calistir("UPDATE askiler SET hasta_adi = 'Zehra Öztürk', durum = 'askida' WHERE id = ?", {ids[1]});
    oteki.calistir("DELETE FROM askiler WHERE id = ?", {ids[2]});
    oteki.calistir("INSERT INTO askiler(recete_no, hasta_adi, durum) VALUES ('ARADA', 'Arada Gelen', 'teslim')");
    // The commit happens inside the callback while the build is still under way, so it can succeed
    // only if the build holds no lock that blocks writers at this point.
    oteki.commit();
  });
  EXPECT_TRUE(d.esitle(con));
  // The build must really have been split: with fewer chunks the writes would not fall in the
  // middle of it.
  EXPECT_GE(obek, 3);
  EXPECT_FALSE(con.islem_acik());
  for (const char* sekme : {"tumu", "teslim"}) {
    const auto satirlar = bellekteki(con, sekme);
    auto sirali = satirlar;
    sirala(sirali, {});
    std::vector<std::int64_t> beklenen;
    for (const auto& r : sirali) beklenen.push_back(r.id);
    EXPECT_EQ(d.sira(sekme, {}, SIMDI).vektor(), beklenen) << sekme;
    // Exactly one match shows that the new poşet was neither missed nor added twice, once by a
    // later chunk and once from the log.
    EXPECT_EQ(d.uyanlar(sekme, sorgu("arada gelen"), {}, SIMDI)->size(), 1u) << sekme;
  }
  // ids[1] was moved to askida along with its new name, so it is looked up in the "tumu" tab.
  EXPECT_EQ(d.uyanlar("tumu", sorgu("zehra"), {}, SIMDI)->size(), 1u);
}

// Terminalin dizin dosyası: yeniden açılınca kaldığı yerden eşitlenir (yalnız değişenler); bozuk,
// eski biçimli ya da yarım kalmış dosya ve geri yüklenmiş eski veritabanı baştan kurdurur.
TEST_F(AskiDiziniTest, DosyadaKaldigiYerdenSurer) {
  const auto yol = klasor->yol() / "aski_dizini.db";
  const auto yedek = klasor->yol() / "eski.db";
  auto con = data::Baglanti::ac(db());
  {
    AskiDizini d(yol);
    // The block ends the life of the index object, so the next one has to take its state from the
    // file.
    EXPECT_TRUE(d.esitle(con));
  }
  // The connection is closed before the database file is copied, and opened again afterwards. The
  // copy therefore holds the state from before the update of ids[0].
  con.kapat();
  std::filesystem::copy_file(db(), yedek);
  con = data::Baglanti::ac(db());
  calistir("UPDATE askiler SET hasta_adi = 'Ömer Işıkçı', durum = 'teslim' WHERE id = ?", {ids[0]});
  {
    AskiDizini d(yol);
    EXPECT_FALSE(d.esitle(con)) << "kaldığı yerden";
    ayni(d, con, "yeniden açılış");
  }
  // Geri yüklenen eski dosya: saklanan yer onun kaydında yok.
  con.kapat();
  std::filesystem::copy_file(yedek, db(), std::filesystem::copy_options::overwrite_existing);
  con = data::Baglanti::ac(db());
  {
    AskiDizini d(yol);
    EXPECT_TRUE(d.esitle(con)) << "eski veritabanı";
    ayni(d, con, "eski veritabanı");
  }
  // This opens the index file itself as a database and damages it in a chosen way. It is called
  // only while no AskiDizini object has the file open.
  const auto boz = [&](const std::function<void(data::Baglanti&)>& f) {
    auto b = data::Baglanti::ac(yol);
    b.elle_kip(true);
    f(b);
  };
  boz([](data::Baglanti& b) { b.calistir("DELETE FROM m"); });
  {
    AskiDizini d(yol);
    EXPECT_TRUE(d.esitle(con)) << "yarım kuruluş";
  }
  boz([](data::Baglanti& b) { b.calistir("PRAGMA user_version=0"); });
  {
    AskiDizini d(yol);
    EXPECT_TRUE(d.esitle(con)) << "eski biçim";
    ayni(d, con, "eski biçim");
  }
  // SQLite could otherwise replay a leftover write-ahead log from the old file over the new
  // content, and the corrupt-file case would not be tested.
  std::filesystem::remove(yol.string() + "-wal");
  std::filesystem::remove(yol.string() + "-shm");
  {
    std::ofstream o(yol, std::ios::binary | std::ios::trunc);
    o << std::string(8192, 'x');
  }
  {
    AskiDizini d(yol);
    EXPECT_TRUE(d.esitle(con)) << "bozuk dosya";
    ayni(d, con, "bozuk dosya");
  }
  // Kurulamayan dosya (klasörü yok): dizin geçici veritabanında çalışır.
  AskiDizini d(klasor->yol() / "olmayan" / "aski_dizini.db");
  // SQLite does not create missing parent folders, so this file cannot be opened, and esitle must
  // still build and answer queries.
  EXPECT_TRUE(d.esitle(con));
  EXPECT_EQ(d.sayi("tumu"), bellekteki(con, "tumu").size());
}

// Yalnız kimlikleri tutan gösterimin satırları: istenen satır ve çevresi kimlikle okunur, değerleri
// bütün okumanınkilerle aynı; silinen poşet boş, unutulan yeniden okunur; 32 bite sığmayan kimlik.
TEST_F(AskiDiziniTest, KimlikliSatirlarOkunanlarlaAyni) {
  calistir("INSERT INTO askiler(id, recete_no, hasta_adi, durum) VALUES (9000000000, 'GENİŞ', 'Geniş Kimlik', 'teslim')");
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  d.esitle(con);
  std::map<std::int64_t, AskiSatiri> okunan;
  // Rows are keyed by id because the list under test is in display order, while bellekteki returns
  // them in id order.
  for (auto& r : bellekteki(con, "tumu")) okunan.emplace(r.id, std::move(r));
  const auto idler = d.sira("tumu", {}, SIMDI).vektor();
  // The id list is shared and fixed, and rows are read through connections that the lambda opens
  // on demand, so a later read sees changes committed in the meantime.
  KimlikliSatirlar g(std::make_shared<const Kimlikler>(idler), [this] { return data::Baglanti::ac(db()); }, SIMDI);
  ASSERT_EQ(g.sayi(), idler.size());
  for (std::size_t i = 0; i < g.sayi(); ++i) {
    const AskiSatiri* s = g.satir(i);
    ASSERT_NE(s, nullptr) << i;
    const AskiSatiri& b = okunan.at(idler[i]);
    EXPECT_EQ(s->id, b.id);
    for (std::size_t k = 0; k < AskiSatiri::ALAN; ++k) EXPECT_EQ(s->metin(k), b.metin(k)) << idler[i] << ", alan " << k;
    EXPECT_EQ(s->etiket(), b.etiket());
    EXPECT_EQ(s->ara(), b.ara());
  }
  EXPECT_EQ(g.onbellekte(), idler.size()) << "bir pencerede tek okuma";
  // sirasi is the inverse of satir: it maps an id to its position, and an id that is not in the
  // list gives no value.
  EXPECT_EQ(g.sirasi(idler[3]), 3u);
  EXPECT_EQ(g.sirasi(-5), std::nullopt);
  // Positions are taken before the deletion. They stay valid because the id list does not shrink:
  // the deleted poşet keeps its slot and satir returns null for it.
  const std::size_t silinen = *g.sirasi(ids[2]), degisen = *g.sirasi(ids[4]);
  calistir("DELETE FROM askiler WHERE id = ?", {ids[2]});
  calistir("UPDATE askiler SET hasta_adi = 'Yeni Ad' WHERE id = ?", {ids[4]});
  EXPECT_EQ(g.satir(degisen)->hasta(), "Zeynep Öz") << "unutulmadıkça önbellekten";
  const std::vector<std::int64_t> d_idler = {ids[2], ids[4]};
  g.unut(d_idler);
  EXPECT_EQ(g.satir(silinen), nullptr);
  EXPECT_EQ(g.satir(degisen)->hasta(), "Yeni Ad");
  // One past the last position returns null instead of reading beyond the list.
  EXPECT_EQ(g.satir(g.sayi()), nullptr);
}

// Çok satırda kaydırma: önbellek sınırını aşmaz, her satır yine kendi poşetinin.
TEST_F(AskiDiziniTest, KimlikliSatirlarKaydirmadaBirikmez) {
  calistir("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000) "
           "INSERT INTO askiler(recete_no, hasta_adi, durum) SELECT 'T' || i, 'Hasta ' || i, 'teslim' FROM s");
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  d.esitle(con);
  const auto idler = d.sira("teslim", {"recete_no", true}, SIMDI).vektor();
  KimlikliSatirlar g(std::make_shared<const Kimlikler>(idler), [this] { return data::Baglanti::ac(db()); }, SIMDI);
  // Steps of seven walk through the whole list, so rows are loaded and dropped many times. The id
  // check catches a row served for the wrong position, and the limit is tested after each read.
  for (std::size_t i = 0; i < g.sayi(); i += 7) {
    const AskiSatiri* s = g.satir(i);
    ASSERT_NE(s, nullptr) << i;
    EXPECT_EQ(s->id, idler[i]);
    EXPECT_LE(g.onbellekte(), KimlikliSatirlar::ONBELLEK);
  }
}

// Okuma işleminin içinde çağrılınca işleme dokunmaz, işlemin kendi yazdığını da görür.
TEST_F(AskiDiziniTest, AcikIslemdeOkur) {
  auto con = data::Baglanti::ac(db());
  AskiDizini d;
  // The caller's transaction is opened by hand, and the inserted row stays uncommitted, visible
  // only through con.
  con.calistir("BEGIN");
  con.calistir("INSERT INTO askiler(recete_no, durum, hasta_adi) VALUES ('ISLEMDE', 'teslim', 'Nur')");
  d.esitle(con);
  // Ending the transaction here would commit or discard the caller's work, so it must still be
  // open after esitle.
  EXPECT_TRUE(con.islem_acik());
  EXPECT_EQ(d.sayi("teslim"), bellekteki(con, "teslim").size());
  con.rollback();
  // "askida" is a valid durum value but not a tab name, and an unknown tab is rejected with an
  // exception rather than counted as zero.
  EXPECT_THROW(d.sayi("askida"), std::invalid_argument);
}

}  // namespace
}  // namespace morvadelin::hold::test
