// Rehberin ekransız kuralları: alan temizliği, etiket seçenekleri, rehbere işleme, bellekteki
// rehberin sıralı tazelenmesi ve kataloğa besleme.
#include "directory/rehber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <thread>

#include "directory/rehber_listesi.h"
#include "directory/rehber_yardim.h"

namespace morvadelin::directory::test {
namespace {

using Metin = std::optional<std::string>;

// Exercises the directory functions mostly against a real database: a test writes rows through
// con(), commits them, and hands the code a connector such as baglan() so that it opens its own
// connection. Fixtures built on RehberTest add small helpers, among them satirlar() and tablo(),
// which read the stored rows back for comparison. Head reads, comparing reads and searches are
// measured against a full hastalari_oku of the same table, so the commit has to come before the
// read. Lock cases hold BEGIN EXCLUSIVE on another connection and expect a quiet failure. The
// HastaListesi tests need no database and check how Hasta and Hastalar keep their text through
// copies and moves.
TEST(Temiz, SabitGirdilerBosOlurDigerleriKirpilir) {
  // Trimming has to come before the comparison with the two fixed labels, since the padded "➕ Yeni
  // ekle…" must also give nullopt. Inner blanks stay: " Ayşe  Yılmaz " loses its outer blanks and
  // keeps the double space.
  const std::pair<std::optional<std::string_view>, Metin> ornekler[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {" \t ", std::nullopt},
      {"  x  ", "x"},
      {"— seçilmedi —", std::nullopt},
      {"➕ Yeni ekle…", std::nullopt},
      {"  ➕ Yeni ekle…  ", std::nullopt},
      {" Ayşe  Yılmaz ", "Ayşe  Yılmaz"},
      {"05050012345", "05050012345"},
  };
  for (const auto& [girdi, beklenen] : ornekler) EXPECT_EQ(temiz(girdi), beklenen) << girdi.value_or("(yok)");
}

class SeceneklerTest : public RehberTest {};

// Etiket ve kullanımda olan ad bir kez; harf büyüklüğü farkı iki ad; Ç küçük z'den sonra;
// boş ve NULL değerler listede yok.
TEST_F(SeceneklerTest, BirlesikSiraliVeTekil) {
  {
    data::Baglanti c = con();
    // The test creates the table itself so that it can store an empty name, which the list must
    // then leave out. The next test leaves the creation to secenekleri_getir.
    c.calistir("CREATE TABLE transfer_etiketleri (id INTEGER PRIMARY KEY AUTOINCREMENT, adi TEXT NOT NULL UNIQUE)");
    for (const char* ad : {"Kargo", "zincir", "", "Çarşı"})
      c.calistir("INSERT INTO transfer_etiketleri(adi) VALUES (?)", {ad});
    // Kargo and zincir are in both sources, so they would be listed twice without merging. nullptr
    // is stored as NULL.
    for (data::Deger d : std::vector<data::Deger>{"Kargo", "kargo", "Ankara", nullptr, "", "Ümraniye", "zincir"})
      c.calistir("INSERT INTO hastalar(ad_soyad, diger2) VALUES ('x', ?)", {d});
    c.commit();
  }
  // The order is by UTF-8 bytes, not by the Turkish alphabet: K (0x4B), k (0x6B), z (0x7A), then Ç
  // and Ü, which both start with 0xC3.
  EXPECT_EQ(secenekleri_getir(Etiket::TransferYolu, baglan()),
            (std::vector<std::string>{"Ankara", "Kargo", "kargo", "zincir", "Çarşı", "Ümraniye"}));
}

// İlk kullanım: tablo yoksa kurulur, hastalar'daki değerler yine sunulur; etiketi silinmiş değer de.
TEST_F(SeceneklerTest, TabloYoksaKurulurKullanilanlarSunulur) {
  {
    data::Baglanti c = con();
    c.calistir("INSERT INTO hastalar(ad_soyad, cari_grup_adi) VALUES ('x', 'Belediye')");
    c.commit();
  }
  EXPECT_EQ(secenekleri_getir(Etiket::CariGrup, baglan()), (std::vector<std::string>{"Belediye"}));
  // This checks a side effect of the read above: cari_gruplar must now exist, although the test
  // itself wrote to hastalar alone.
  EXPECT_TRUE(con().tek("SELECT 1 FROM sqlite_master WHERE name = 'cari_gruplar'"));
  EXPECT_TRUE(etiket_ekle(Etiket::CariGrup, "SGK", baglan()));
  EXPECT_TRUE(etiket_ekle(Etiket::CariGrup, "SGK", baglan()));  // var olan ad: ikinci satır yok, hata yok
  // A count of 1 covers two rules: the repeated SGK added no row, and Belediye, which is in use in
  // hastalar, was not copied into the label table.
  EXPECT_EQ(con().tek("SELECT COUNT(*) FROM cari_gruplar")->operator[](0).tam(), 1);
  EXPECT_EQ(secenekleri_getir(Etiket::CariGrup, baglan()), (std::vector<std::string>{"Belediye", "SGK"}));
}

TEST_F(SeceneklerTest, KilitliVeritabaniSessizdir) {
  // The lock lasts as long as this transaction stays open, so kilit must outlive both calls below.
  data::Baglanti kilit = con();
  kilit.calistir("BEGIN EXCLUSIVE");
  // A failure is reported as an empty list here and as false below. An exception leaving either
  // call would fail the test.
  EXPECT_TRUE(secenekleri_getir(Etiket::TransferYolu, kisa_baglan()).empty());
  EXPECT_FALSE(etiket_ekle(Etiket::TransferYolu, "Kargo", kisa_baglan()));
}

class RehbereIsleTest : public RehberTest {
 protected:
  // The optional fields keep NULL apart from an empty or blank text, a difference the phone cases
  // depend on. The defaulted comparison lets whole vectors be compared.
  struct Satir {
    Metin ad, tc, tel;
    friend bool operator==(const Satir&, const Satir&) = default;
  };
  // Sorting by id gives insertion order, so a newly added person comes last, which is where the
  // expected list appends it.
  std::vector<Satir> satirlar() {
    std::vector<Satir> r;
    for (const auto& s : con().calistir("SELECT ad_soyad, tc_tam, telefon1 FROM hastalar ORDER BY id"))
      r.push_back({s[0].metin_ya(), s[1].metin_ya(), s[2].metin_ya()});
    return r;
  }
};

TEST_F(RehbereIsleTest, TcIleEslesirAdDegismezDoluTelefonKalir) {
  {
    // The three starting rows cover the three states of a stored phone: filled, NULL and blanks
    // only. The last two count as empty and may be filled.
    data::Baglanti c = con();
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES (?, ?, ?)", {"Ayşe Yılmaz", "111", "5051112233"});
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES (?, ?, ?)", {"Ali Kaya", "222", nullptr});
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES (?, ?, ?)", {"Can Er", "333", "  "});
    c.commit();
  }
  const Satir baslangic[] = {{"Ayşe Yılmaz", "111", "5051112233"}, {"Ali Kaya", "222", std::nullopt},
                             {"Can Er", "333", "  "}};
  // The cases run one after another on the same table, so each starts from what the earlier ones
  // left. sonra holds just the rows a case changes or adds; when it is empty the table must stay
  // as it was. yazdi is true for a matching TC even if nothing in the row changes, as with 111,
  // whose phone is already filled.
  struct Ornek {
    const char* neden;
    std::optional<std::string_view> ad, tc, tel;
    bool yazdi;
    std::vector<Satir> sonra;
  };
  const std::vector<Ornek> ornekler = {
      {"telefon yok", "Yeni Kişi", "999", "", false, {}},
      {"telefon yok (eksik)", "Yeni Kişi", "999", std::nullopt, false, {}},
      {"TC yok, ad kayıtla aynı", "Ayşe Yılmaz", " ", "5059998877", false, {}},
      {"ad yok", "  ", "999", "5059998877", false, {}},
      {"kayıtlı telefon kalır, ad değişmez", "AYŞE Y.", "111", "5059998877", true, {}},
      {"boş telefon dolar", "Ali", "222", " 5054445566 ", true, {{"Ali Kaya", "222", "5054445566"}}},
      {"boşluktan telefon dolar", "Can", "333", "5057778899", true, {{"Can Er", "333", "5057778899"}}},
      {"TC çevresindeki boşluk eşleşir", "Başka", "  111 ", "5050000000", true, {}},
      {"TC içindeki boşluk eşleşmez", "İç Boşluk", "1 11", "5050000001", true,
       {{"İç Boşluk", "1 11", "5050000001"}}},
  };
  // The expected table is carried from case to case and compared in full each time, so an unwanted
  // change to another row is noticed too.
  std::vector<Satir> beklenen(std::begin(baslangic), std::end(baslangic));
  for (const auto& o : ornekler) {
    EXPECT_EQ(rehbere_isle(o.ad, o.tc, o.tel, baglan()), o.yazdi) << o.neden;
    for (const auto& s : o.sonra) {
      // Rows are paired by exact TC. "222" replaces the second entry, giving Ali Kaya the trimmed
      // phone 5054445566, while "1 11" finds no partner and is appended as a fourth row.
      auto it = std::find_if(beklenen.begin(), beklenen.end(), [&](const Satir& b) { return b.tc == s.tc; });
      if (it == beklenen.end())
        beklenen.push_back(s);
      else
        *it = s;
    }
    EXPECT_EQ(satirlar(), beklenen) << o.neden;
  }
}

TEST_F(RehbereIsleTest, YeniTcEklenirKilitteHicbirSeyYazilmaz) {
  {
    // The inner block ends the lock: kilit is closed at the brace, and then the reads and the
    // second attempt below can get through.
    data::Baglanti kilit = con();
    kilit.calistir("BEGIN EXCLUSIVE");
    EXPECT_FALSE(rehbere_isle("Ayşe Yılmaz", "12345678901", "5051112233", kisa_baglan()));
  }
  EXPECT_TRUE(satirlar().empty());
  // The same person is accepted once the lock is gone, so the earlier false came from the lock and
  // not from the values. The name is stored trimmed.
  EXPECT_TRUE(rehbere_isle(" Ayşe Yılmaz ", "12345678901", "5051112233", baglan()));
  EXPECT_EQ(satirlar(), (std::vector<Satir>{{"Ayşe Yılmaz", "12345678901", "5051112233"}}));
}

// Rehberin sırası: adı boş (NULL) olan önce, sonra ad (bayt bayt), eşit adda numara.
bool rehber_sirasinda_once(const Hasta& a, const Hasta& b) {
  // This mirrors the order of the SQL read so that tests can check neighbouring rows without
  // trusting the query itself.
  const auto x = a.ad_soyad(), y = b.ad_soyad();
  // When just one of the two has a name, the one without it comes first. NULL is not the same as
  // an empty name here.
  if (x.has_value() != y.has_value()) return !x.has_value();
  if (x && *x != *y) return *x < *y;
  // Reached when the names are equal or both are NULL. The id then decides, which makes the order
  // total and leaves no ties between different rows.
  return a.id < b.id;
}

class HastaOnbellegiTest : public RehberTest {
 protected:
  // Every row gets the same TC, phone and route, so the rows differ by name and id alone. The
  // commit is needed because the code under test reads through another connection.
  void ekle(const char* ad) {
    data::Baglanti c = con();
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon2, diger2) VALUES (?, '1', '0212', 'Kargo')", {ad});
    c.commit();
  }
  // A NULL name is shown as "(yok)", so it cannot be mistaken for an empty one in a comparison.
  static std::vector<std::string> adlar(const Hastalar& h) {
    std::vector<std::string> r;
    for (const auto& s : h) r.emplace_back(s.ad_soyad().value_or("(yok)"));
    return r;
  }
};

TEST_F(HastaOnbellegiTest, TazelemeButunListeyiAdSirasiylaKoyar) {
  ekle("Zeki");
  ekle("Ayşe");
  HastaOnbellegi o;
  // The snapshot is taken before the refresh and kept, to show that tazele puts a new list in
  // place and does not change the one a caller still holds.
  const auto onceki = o.hastalar();
  o.tazele(baglan());
  EXPECT_EQ(adlar(*o.hastalar()), (std::vector<std::string>{"Ayşe", "Zeki"}));
  EXPECT_EQ(o.hastalar()->front().telefon2(), "0212");
  EXPECT_EQ(o.hastalar()->front().diger2(), "Kargo");
  EXPECT_TRUE(onceki->empty());  // eski anlık görüntü değişmez

  // Başarısız yükleme: liste yerinde kalır.
  o.tazele([]() -> data::Baglanti { throw data::VeritabaniHatasi(5, "database is locked"); });
  // The connector above throws, and tazele must neither pass the exception on nor empty the list:
  // the two rows loaded earlier remain.
  EXPECT_EQ(o.hastalar()->size(), 2u);
}

// Satırın yedi alanı tek metinde durur: her alan kendi sınırında okunur; NULL ile boş metin ayrı
// kalır, sayı olarak saklanmış değer metnine döner, çok baytlı harfler bölünmez; 64 KB'tan uzun
// satırın alanları da.
TEST_F(HastaOnbellegiTest, SatirinAlanlariOkunduguGibiDoner) {
  // The text grows by whole phrases until it has at least 70000 bytes. That is more than 65535, so
  // a field position kept in 16 bits would wrap and cut the fields after it.
  std::string uzun_adres;
  while (uzun_adres.size() < 70000) uzun_adres += "Şişli Çarşı Sok. İğdır Apt. ";
  {
    data::Baglanti c = con();
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2) "
               "VALUES ('Şükrü Öztürk', 12345678901, '', NULL, 'İğdır Şubesi', 'Çarşı Cad. 5/İ', NULL)");
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2) "
               "VALUES (NULL, NULL, NULL, '0212', NULL, NULL, '')");
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2) "
               "VALUES ('Şükrüye Uzun', NULL, '0532', '', NULL, ?, 'Aras')",
               {uzun_adres});
    c.commit();
  }
  data::Baglanti c = con();
  // With nullptr there is no earlier list to compare with, so the result holds a list and can be
  // dereferenced directly.
  const Hastalar l = *hastalari_oku(c, nullptr);
  ASSERT_EQ(l.size(), 3u);
  using A = Hasta::Alan;
  struct Beklenen {
    A ad, tc, tel1, tel2, grup, adres, yol;
  };
  // The order differs from the insertion order: the NULL name was inserted second but comes first.
  // "Şükrü Öztürk" precedes "Şükrüye Uzun" because a space (0x20) sorts before y (0x79).
  const Beklenen beklenen[] = {
      {std::nullopt, std::nullopt, std::nullopt, "0212", std::nullopt, std::nullopt, ""},  // NULL ad önce sıralanır
      {"Şükrü Öztürk", "12345678901", "", std::nullopt, "İğdır Şubesi", "Çarşı Cad. 5/İ", std::nullopt},
      {"Şükrüye Uzun", std::nullopt, "0532", "", std::nullopt, uzun_adres, "Aras"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const Hasta& h = l[i];
    const Beklenen& b = beklenen[i];
    EXPECT_EQ(h.ad_soyad(), b.ad) << i;
    EXPECT_EQ(h.tc_tam(), b.tc) << i;
    EXPECT_EQ(h.telefon1(), b.tel1) << i;
    EXPECT_EQ(h.telefon2(), b.tel2) << i;
    EXPECT_EQ(h.cari_grup_adi(), b.grup) << i;
    EXPECT_EQ(h.adres(), b.adres) << i;
    EXPECT_EQ(h.diger2(), b.yol) << i;
    EXPECT_GT(h.id, 0) << i;
  }
  // Kopya aynı satırdır; bir alanı farklı olan değildir.
  EXPECT_EQ(Hasta(l[1]), l[1]);
  // Here an existing, default-built Hasta is assigned to, a different path from the copy
  // constructor checked above. The copied row is the one with the very long address.
  Hasta kopya;
  kopya = l[2];
  EXPECT_EQ(kopya, l[2]);
  EXPECT_EQ(kopya.diger2(), "Aras");
  EXPECT_NE(kopya, l[1]);
  Hastalar farkli;
  // Everything matches l[1], id included, except the first phone, which is NULL here and empty
  // there. The two rows must therefore compare as different.
  farkli.ekle(l[1].id, "Şükrü Öztürk", "12345678901", std::nullopt, std::nullopt, "İğdır Şubesi", "Çarşı Cad. 5/İ",
              std::nullopt);
  EXPECT_NE(farkli[0], l[1]);
}

// Alan uzunluğu nesnenin bir baytına sığmayan satır (255 bayt ve üstü) bloğun başına bitişlerini
// yazar: sınırın iki yanında NULL, boş ve dolu alanlar, ortak alanda da kendi bloğunda da aynı okunur.
TEST(HastaListesi, AlanUzunluguSinirininIkiYanindaAlanlarAyniOkunur) {
  using A = Hasta::Alan;
  // 254 is the last length below the limit and 255 the first one past it. 0 makes the field empty
  // but not NULL, and 70'000 no longer fits in 16 bits.
  for (const std::size_t boy : {std::size_t{0}, std::size_t{1}, std::size_t{254}, std::size_t{255}, std::size_t{70'000}}) {
    SCOPED_TRACE(boy);
    const std::string uzun(boy, 'k');
    // The field of varying length sits in the middle, with NULL, empty and filled fields on both
    // sides. A wrong end position for it would show up in the address and route that follow.
    const std::array<A, 7> alanlar = {A("Ayşe"), std::nullopt, A(""), A(uzun), std::nullopt, A("Şişli"), A("")};
    Hastalar l, oteki;
    l.ekle(3, alanlar[0], alanlar[1], alanlar[2], alanlar[3], alanlar[4], alanlar[5], alanlar[6]);
    oteki.ekle(3, alanlar[0], alanlar[1], alanlar[2], alanlar[3], alanlar[4], alanlar[5], alanlar[6]);
    // Kopya kendi bloğunda, ortak alanın dışında.
    const Hasta tek(oteki[0]);
    // The same checks run on a row inside the list and on a standalone copy. The cast gives both
    // pointers one type, which the braced list needs for deduction.
    for (const Hasta* h : {static_cast<const Hasta*>(&l[0]), &tek}) {
      // The order has to follow the parameters of ekle, because the array is compared with alanlar
      // position by position.
      const std::array<A, 7> okunan = {h->ad_soyad(), h->tc_tam(), h->telefon1(), h->telefon2(),
                                       h->cari_grup_adi(), h->adres(), h->diger2()};
      EXPECT_EQ(okunan, alanlar);
    }
    EXPECT_EQ(l[0], tek);
    EXPECT_EQ(Hasta(l[0]), tek);
  }
}

// Okunan satırların blokları listenin ortak alanında: birkaç parçaya yayılan satırlar, parçadan
// büyük satır ve ondan sonra gelen küçük satır yerinde okunur; kopyalanan, taşınan satır ve taşınan
// liste, eski liste yok olduktan (ve boşalan listeye yeni satır eklendikten) sonra da aynıdır.
TEST(HastaListesi, OrtakAlandakiSatirlarListedenUzunYasayanlardaBozulmaz) {
  const std::string buyuk(300'000, 'x');
  // Each address carries its number and 200 copies of a letter that changes from row to row; row
  // 10 ends in 200 times k. Text taken from a neighbouring row would be noticed.
  auto adres = [](int i) { return "Çarşı Cad. " + std::to_string(i) + std::string(200, 'a' + i % 26); };
  // These live outside the inner block, so they are read after l has been destroyed and must not
  // depend on its memory.
  std::optional<Hasta> kopya, tasinan;
  Hastalar tasinmis;
  {
    Hastalar l;
    for (int i = 0; i < 3000; ++i)
      l.ekle(i, "Hasta " + std::to_string(i), std::nullopt, "0532", "", std::nullopt, adres(i), "Aras");
    l.ekle(5000, "Büyük", std::nullopt, std::nullopt, std::nullopt, std::nullopt, buyuk, std::nullopt);
    l.ekle(5001, "Sonraki", "1", std::nullopt, std::nullopt, std::nullopt, "kısa", std::nullopt);
    for (int i = 0; i < 3000; ++i) {
      ASSERT_EQ(l[i].ad_soyad(), "Hasta " + std::to_string(i)) << i;
      ASSERT_EQ(l[i].adres(), adres(i)) << i;
      ASSERT_EQ(l[i].diger2(), "Aras") << i;
    }
    kopya = l[10];
    // Moving one row out leaves its place in the list, so the size checked later is still 3000 + 1
    // + 1 = 3002.
    tasinan = std::move(l[2999]);
    tasinmis = std::move(l);
    // The moved-from list is filled again on purpose. If it still wrote into the area handed to
    // tasinmis, the addresses checked after the block would be damaged.
    l.ekle(7, "Boşalan listeye", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::string(5000, 'z'),
           std::nullopt);
    EXPECT_EQ(l.back().adres(), std::string(5000, 'z'));
  }
  ASSERT_EQ(tasinmis.size(), 3002u);
  EXPECT_EQ(tasinmis[3000].adres(), buyuk);
  EXPECT_EQ(tasinmis[3001].ad_soyad(), "Sonraki");
  EXPECT_EQ(tasinmis[3001].adres(), "kısa");
  // Steps of 137 visit rows 0 to 2877 and so pass over row 2999, whose content was moved out
  // above.
  for (int i = 0; i < 3000; i += 137) EXPECT_EQ(tasinmis[i].adres(), adres(i)) << i;
  EXPECT_EQ(kopya->ad_soyad(), "Hasta 10");
  EXPECT_EQ(kopya->adres(), adres(10));
  EXPECT_EQ(tasinan->ad_soyad(), "Hasta 2999");
  EXPECT_EQ(tasinan->adres(), adres(2999));
  const Hastalar kopya_liste = tasinmis;
  // Emptying the source after the copy shows that the copied list has its own hold on the text,
  // for the oversized row as well as for an ordinary one.
  tasinmis = Hastalar{};
  EXPECT_EQ(kopya_liste[3000].adres(), buyuk);
  EXPECT_EQ(kopya_liste[42].adres(), adres(42));
}

// Eldeki listeyle karşılaştıran okuma: tablo aynıysa boş döner (eldeki kalır), herhangi bir yerdeki
// değişiklikte (baştaki, ortadaki, sondaki satır; eklenen, silinen; tek bir alan, NULL'a dönen alan)
// düz okumanın aynısını verir. Tazeleme değişmeyen tabloda listeyi değiştirmez.
TEST_F(HastaOnbellegiTest, KarsilastiranOkumaDegisikligiHerYerdeGorur) {
  for (const char* ad : {"Ayşe", "Burak", "Cem", "Deniz"}) ekle(ad);
  struct Durum {
    const char* ne;
    data::Sql sql;
    bool degisir;
  };
  // The statements build on each other, so their order matters: Zeynep is added before being
  // deleted, and Deniz has become Derya by then. At the end Ayşe, Can, Cem and Derya are left.
  const Durum durumlar[] = {
      {"aynı değerler yeniden yazıldı", "UPDATE hastalar SET ad_soyad = ad_soyad", false},
      {"baştaki satırın bir alanı", "UPDATE hastalar SET telefon2 = '0216' WHERE ad_soyad = 'Ayşe'", true},
      {"ortadaki alan NULL oldu", "UPDATE hastalar SET diger2 = NULL WHERE ad_soyad = 'Cem'", true},
      {"sondaki satırın adı", "UPDATE hastalar SET ad_soyad = 'Derya' WHERE ad_soyad = 'Deniz'", true},
      {"sona eklenen", "INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep')", true},
      {"ortaya eklenen", "INSERT INTO hastalar(ad_soyad) VALUES ('Can')", true},
      {"sondan silinen", "DELETE FROM hastalar WHERE ad_soyad = 'Zeynep'", true},
      {"ortadan silinen", "DELETE FROM hastalar WHERE ad_soyad = 'Burak'", true},
      {"ondalık alan", "UPDATE hastalar SET tc_tam = 1.5 WHERE ad_soyad = 'Cem'", true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ne);
    Hastalar eski;
    {
      data::Baglanti c = con();
      // The old list is read on its own connection before the change, so it stands for what a page
      // would still have in memory.
      eski = *hastalari_oku(c, nullptr);
    }
    {
      data::Baglanti c = con();
      c.calistir(d.sql);
      c.commit();
    }
    data::Baglanti c = con();
    const auto yeni = hastalari_oku(c, &eski);
    const Hastalar duz = *hastalari_oku(c, nullptr);
    if (!d.degisir) {
      // An empty result means "nothing changed" and not a failed read; the plain read next to it
      // confirms that the table still equals the old list.
      EXPECT_FALSE(yeni.has_value());
      EXPECT_EQ(duz, eski);
    } else {
      ASSERT_TRUE(yeni.has_value());
      EXPECT_EQ(*yeni, duz);
      EXPECT_NE(*yeni, eski);
    }
  }
  HastaOnbellegi o;
  o.tazele(baglan());
  const auto ilk = o.hastalar();
  o.tazele(baglan());
  // The shared pointers themselves are compared, not the rows: an unchanged table must leave the
  // very same list object in place, so holders can detect a change by pointer.
  EXPECT_EQ(o.hastalar(), ilk);
  ekle("Ece");
  o.tazele(baglan());
  EXPECT_NE(o.hastalar(), ilk);
  EXPECT_EQ(o.hastalar()->size(), ilk->size() + 1);
}

// Yalnız başı okunan rehber: ilk n satır ve bütün sayı. Baştan sonraki satırların değişmesi başı
// değiştirmez; sayının ya da başın değişmesi yeni liste verir, başı düz okumanınkiyle aynıdır.
TEST_F(HastaOnbellegiTest, BasOkumasiIlkSatirlarVeSayiKarsilastirmasi) {
  for (const char* ad : {"Ayşe", "Burak", "Cem", "Deniz", "Ece"}) ekle(ad);
  struct Durum {
    const char* ne;
    data::Sql sql;
    bool degisir;
  };
  // These cases also build on each other. Adding Zeynep leaves the first three rows alone but
  // raises the count from 5 to 6, which is enough for a new list. After Ali arrives the head is
  // Ali, Ayşe, Burak, and deleting Ayşe brings Cem back into it.
  const Durum durumlar[] = {
      {"baştan sonraki satırın alanı", "UPDATE hastalar SET telefon2 = '0216' WHERE ad_soyad = 'Ece'", false},
      {"baştan sonra eklenen", "INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep')", true},
      {"baştaki satırın alanı", "UPDATE hastalar SET diger2 = 'Aras' WHERE ad_soyad = 'Burak'", true},
      {"başa eklenen", "INSERT INTO hastalar(ad_soyad) VALUES ('Ali')", true},
      {"baştan silinen", "DELETE FROM hastalar WHERE ad_soyad = 'Ayşe'", true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ne);
    Hastalar eski;
    {
      data::Baglanti c = con();
      eski = *hastalari_oku(c, nullptr, 3);
    }
    {
      data::Baglanti c = con();
      c.calistir(d.sql);
      c.commit();
    }
    data::Baglanti c = con();
    const auto yeni = hastalari_oku(c, &eski, 3);
    const Hastalar duz = *hastalari_oku(c, nullptr);
    ASSERT_EQ(yeni.has_value(), d.degisir);
    // With no new list the old one has to be still correct, so the checks below run on whichever
    // of the two is valid.
    const Hastalar& bas = yeni ? *yeni : eski;
    ASSERT_EQ(bas.size(), 3u);
    // toplam() counts the whole table while size() stops at 3. tam() is false as long as rows
    // exist beyond the head.
    EXPECT_EQ(bas.toplam(), duz.size());
    EXPECT_FALSE(bas.tam());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bas[i], duz[i]) << i;
  }
}

// Bellekteki rehber yalnız baştır: ilk 500 satır ve bütün tablonun sayısı. Eşit adlar numara sırasıyla.
TEST_F(HastaOnbellegiTest, TazelemeYalnizBasiTutar) {
  {
    data::Baglanti c = con();
    // The names start over after 400 rows, so the first 103 names occur twice, for instance "Hasta
    // 1000" at i = 0 and i = 400. This gives the id rule for equal names something to decide.
    for (int i = 0; i < 503; ++i)
      c.calistir("INSERT INTO hastalar(ad_soyad) VALUES (?)", {"Hasta " + std::to_string(1000 + (i % 400))});
    c.commit();
  }
  HastaOnbellegi o;
  o.tazele(baglan());
  const auto& l = *o.hastalar();
  // 503 rows are three more than the head can hold, so the list is cut at the limit while the
  // total still reports 503.
  ASSERT_EQ(l.size(), REHBER_EN_COK_SATIR);
  EXPECT_EQ(l.toplam(), 503u);
  EXPECT_FALSE(l.tam());
  for (std::size_t i = 1; i < l.size(); ++i) ASSERT_TRUE(rehber_sirasinda_once(l[i - 1], l[i])) << i;
}

class RehberdeAraTest : public HastaOnbellegiTest {
 protected:
  // Karışık sırayla yazılmış rehber: aynı adlar, adı boş satırlar, Türkçe harfler, ondalık saklanmış TC.
  void SetUp() override {
    HastaOnbellegiTest::SetUp();
    const char* adlar[] = {"AYŞE KARA", "ayşe kara", "İBRAHİM DOĞAN", "ibrahim dogan", "Çağrı Öz",
                           "ZEKİ ŞEN", "Ali Veli", "Ümran Ilgaz"};
    const char* yollar[] = {"Aras Kargo", "Kadıköy Hattı", nullptr, "KARGO"};
    data::Baglanti c = con();
    for (int i = 0; i < 1300; ++i) {
      // 7919 and 1300 share no factor, so k takes each value from 0 to 1299 once, in scattered
      // order: 0, 119, 238 and so on. Insertion order therefore differs from name order, and a
      // search that forgot to sort would fail.
      const int k = (i * 7919) % 1300;
      // Multiples of 37 get a NULL name. The other names repeat every 200 values of k, so 1, 201
      // and 401 are all "ayşe kara 1" and must be ordered by id.
      data::Degerler d = {k % 37 == 0 ? data::Deger() : data::Deger(std::string(adlar[k % 8]) + " " + std::to_string(k % 50)),
                          data::Deger(std::to_string(10000000000LL + k)), data::Deger("532" + std::to_string(k)),
                          data::Deger(k % 3 ? std::string("0212") : std::string("0216")),
                          k % 5 ? data::Deger() : data::Deger(std::string("Şube ") + std::to_string(k % 4)),
                          yollar[k % 4] ? data::Deger(std::string(yollar[k % 4])) : data::Deger()};
      c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, diger2, adres) "
                 "VALUES (?, ?, ?, ?, ?, ?, 'Adres')",
                 d);
    }
    c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam) VALUES ('Ondalık Kayıt', 1.5)");
    c.commit();
  }
};

// Tablodan arama, bellekteki bütün listenin aynı kuralla süzülmesinin ilk en_cok satırını ve bütün
// sayısını verir: sıra SQL'in ad sırasıyla aynıdır (adı boş olanlar başta, eşit adlar numarayla),
// adaylar birkaç kez elense de (küçük en_cok), eşleşen binlerce satırda da.
TEST_F(RehberdeAraTest, IlkSatirlarVeSayiBellektekiSuzmeyleAyni) {
  data::Baglanti c = con();
  // This full list is the reference for all searches below. Its own order is verified first,
  // because a wrongly sorted reference would make the comparisons meaningless.
  const Hastalar butun = *hastalari_oku(c, nullptr);
  ASSERT_EQ(butun.size(), 1301u);
  for (std::size_t i = 1; i < butun.size(); ++i) ASSERT_TRUE(rehber_sirasinda_once(butun[i - 1], butun[i])) << i;
  struct Durum {
    const char* filtre;
    const char* transfer;
  };
  const Durum durumlar[] = {{"a", ""},     {"ayşe", ""},       {"IBRAHIM", ""}, {"doğan 1", ""}, {"5321", ""},
                            {"0216", ""},  {"şube 2", ""},     {"", "kargo"},   {"ali", "aras"}, {"1.5", ""},
                            {"qqq", ""},   {"   ", "hattı"},   {"2", ""}};
  for (const auto& d : durumlar)
    for (const std::size_t en_cok : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{500}, std::size_t{5000}}) {
      SCOPED_TRACE(std::string(d.filtre) + " / " + d.transfer + " / " + std::to_string(en_cok));
      // The expected rows come from the in-memory filter, which has no limit here, so its size is
      // the total the database search must report.
      const Hastalar beklenen = ram_filtrele(butun, d.filtre, d.transfer);
      const auto r = rehberde_ara(c, d.filtre, d.transfer, en_cok);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->toplam(), beklenen.size());
      // A limit of 0 returns no rows but still the full count, and 5000 exceeds the 1301 rows, so
      // every match comes back.
      ASSERT_EQ(r->size(), std::min(en_cok, beklenen.size()));
      for (std::size_t i = 0; i < r->size(); ++i) ASSERT_EQ((*r)[i], beklenen[i]) << i;
    }
}

// Vazgeçilen arama sonuç vermez; vazgeçilmeyen her bakışta sorulur ve sonucu verir.
TEST_F(RehberdeAraTest, VazgecilenAramaSonucVermez) {
  data::Baglanti c = con();
  int soruldu = 0;
  // The callback says stop the first time it is asked. The result must be empty, and the count of
  // 1 shows that it is not asked again afterwards.
  EXPECT_FALSE(rehberde_ara(c, "a", "", 500, [&] { return ++soruldu == 1; }));
  EXPECT_EQ(soruldu, 1);
  soruldu = 0;
  // The condition is never true, so this search runs to its end while the callback merely counts
  // how often it is asked.
  const auto r = rehberde_ara(c, "a", "", 500, [&] { return ++soruldu < 0; });
  ASSERT_TRUE(r);
  EXPECT_EQ(soruldu, 1);  // 1301 satırda bir bakış
  EXPECT_GT(r->toplam(), 500u);
}

// Önce başlayan ama geç biten okuma, sonra başlamış olanın listesini ezmez.
TEST_F(HastaOnbellegiTest, OnceBaslayanYuklemeSonrakininYerineGecmez) {
  ekle("Ayşe");
  HastaOnbellegi o;
  // The turn is taken before reading, so lists are ranked by when their load began and not by when
  // it finished.
  const auto eski_sira = o.sira_al();
  Hastalar eski;
  {
    data::Baglanti c = con();
    eski = *hastalari_oku(c, nullptr);
  }
  ekle("Burak");
  o.tazele(baglan());
  // The refresh above took a later turn, so this older one is refused with false and the list with
  // Burak stays.
  EXPECT_FALSE(o.koy(eski_sira, std::make_shared<const Hastalar>(eski)));
  EXPECT_EQ(adlar(*o.hastalar()), (std::vector<std::string>{"Ayşe", "Burak"}));
  // Sırası sonra alınmış bir yükleme yine yerine geçer.
  EXPECT_TRUE(o.koy(o.sira_al(), std::make_shared<const Hastalar>(eski)));
  // The same old content is accepted with a fresh turn: koy decides by turn and does not look at
  // which list is newer in substance.
  EXPECT_EQ(adlar(*o.hastalar()), (std::vector<std::string>{"Ayşe"}));
}

// Uygulamanın tazelemesi arka planda çalışır; sonucu bellekteki baş olarak görünür.
TEST_F(HastaOnbellegiTest, RehberArkaPlandaTazelerIsleyinceYenidenOkur) {
  ekle("Ayşe");
  Rehber r(baglan(), std::make_shared<data::KatalogOnbellek>());
  r.hastalari_tazele();
  // The refresh runs in the background, so the test has to wait for its result. Seeing one row
  // first also proves that the second one comes from the call below.
  ASSERT_TRUE(bekle([&] { return r.hastalar()->size() == 1; }));
  r.rehbere_isle("Burak", "123", "505");
  // No refresh is requested here by the test; rehbere_isle on Rehber has to start one itself after
  // writing.
  ASSERT_TRUE(bekle([&] { return r.hastalar()->size() == 2; }));
  EXPECT_EQ(adlar(*r.hastalar()), (std::vector<std::string>{"Ayşe", "Burak"}));
}

class KataloguBesleTest : public RehberTest {
 protected:
  std::map<std::string, std::string> tablo() {
    std::map<std::string, std::string> r;
    for (const auto& s : con().calistir("SELECT barkod, urun_adi FROM urun_katalogu")) r[s[0].metin()] = s[1].metin();
    return r;
  }
};

TEST_F(KataloguBesleTest, YalnizcaBilinmeyenlerYazilirDuzeltilmisAdKalir) {
  {
    data::Baglanti c = con();
    // Barcode 222 is in the table but not in the cache, while 111 is added below to the cache
    // alone. The two sources of "already known" are thus tested apart.
    c.calistir("INSERT INTO urun_katalogu(barkod, urun_adi) VALUES ('222', 'Parol 500 (düzeltilmiş)')");
    c.commit();
  }
  data::KatalogOnbellek k;
  k.ekle("111", "Aspirin Elle");
  // Sipariş düzenleyicisinin denetimi: yalnız ASCII rakamlarından oluşan barkod ortak kataloğa girer.
  katalogu_besle({{"111", "ASPIRIN"},
                  {"222", "PAROL"},
                  {"", "Barkodsuz"},
                  {"333", ""},
                  {"444", " İnsülin "},
                  {" 555 ", "Boşluklu"},
                  {"10000000146\" name=\"f:t18\"><input value=\"8699546090115", "Bozuk sayfa"},
                  {"٦٦٦", "Arapça rakam"}},
                 k, baglan());
  // 111 is missing because the cache already knew it, and 222 keeps its corrected name. The name
  // of 444 is stored with its blanks, whereas blanks around a barcode, as in " 555 ", rule the
  // entry out.
  EXPECT_EQ(tablo(), (std::map<std::string, std::string>{{"222", "Parol 500 (düzeltilmiş)"}, {"444", " İnsülin "}}));
  // The cache takes the supplied name PAROL for 222 even though the table keeps the corrected one,
  // so the two can differ after a feed.
  EXPECT_EQ(*k.katalog(), (data::Katalog{{"111", "Aspirin Elle"}, {"222", "PAROL"}, {"444", " İnsülin "}}));
}

TEST_F(KataloguBesleTest, HepsiBiliniyorsaBaglantiAcilmazKilittekiHicbirSeyTutmaz) {
  data::KatalogOnbellek k;
  k.ekle("111", "Aspirin");
  int acilan = 0;
  // This wraps the real connector and counts its calls, which makes it visible whether a feed
  // touched the database at all.
  const Baglayici sayan = [&, b = kisa_baglan()] {
    ++acilan;
    return b();
  };
  katalogu_besle({{"111", "Başka Ad"}, {"", "x"}}, k, sayan);
  EXPECT_EQ(acilan, 0);

  data::Baglanti kilit = con();
  kilit.calistir("BEGIN EXCLUSIVE");
  katalogu_besle({{"555", "Yeni"}}, k, sayan);
  // One attempt was made and failed on the lock. Barcode 555 must then stay out of the cache too,
  // since a cached barcode is skipped and would not be written by a later feed.
  EXPECT_EQ(acilan, 1);
  EXPECT_EQ(*k.katalog(), (data::Katalog{{"111", "Aspirin"}}));
  // The lock is released first, because tablo() reads through another connection and could not get
  // past it.
  kilit.rollback();
  EXPECT_TRUE(tablo().empty());
}

// Yakalayıcının iş parçacığı ile ana iş parçacığı aynı anda besler: önbelleğe hiçbir barkod kaybolmaz.
TEST_F(KataloguBesleTest, IkiIsParcacigindanBeslemeKaybolmaz) {
  data::KatalogOnbellek k;
  auto besle = [&](char on) {
    // The leading digit keeps the two ranges apart, 1100 to 1129 and 2100 to 2129, so exactly 60
    // entries are due. A lost update in the cache would leave fewer.
    for (int i = 0; i < 30; ++i) katalogu_besle({{std::string(1, on) + std::to_string(100 + i), "Ürün"}}, k, baglan());
  };
  std::thread a(besle, '1'), b(besle, '2');
  // Both threads have to finish before the counts are read, and a std::thread destroyed while
  // still joinable ends the program.
  a.join();
  b.join();
  EXPECT_EQ(k.katalog()->size(), 60u);
  EXPECT_EQ(tablo().size(), 60u);
}

}  // namespace
}  // namespace morvadelin::directory::test
