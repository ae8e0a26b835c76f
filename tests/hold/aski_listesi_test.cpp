// Askı kayıtları sayfasının ekransız modeli: poşet satırı ve etiketi, arama katlaması, çipler,
// Türk abecesiyle sıralama, sekme kuralları, raf panosunun bölümleri ve hücreleri, ok tuşlarıyla
// geçiş, doluluk şeridi, satır kimliğinin sayısı, sağ tık menüsü, şeritlerin dizilişi; sekmenin tek
// sorgusu gerçek veritabanında.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <thread>
#include <variant>

#include "core/esikler.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "hold/aski_listesi.h"
#include "hold/aski_tablosu.h"
#include "hold/duzenleme.h"
#include "hold/hold_yardim.h"
#include "hold/raf_panosu.h"

namespace morvadelin::hold::test {
namespace {

using data::Deger;

// The fixed "now" of these tests. Waiting days, labels and chip counts are measured from this
// moment, so changing it shifts the expected numbers throughout the file.
const core::Zaman SIMDI{2026, 3, 15, 12, 0, 0};

// Sorgunun on yedi kolonu: id, hasta, reçete, koyan, koyma, not, telefon, durum, teslim eden,
// teslim zamanı, teslim kime, teslim notu, ilaçlar, yer, soğuk yer, ücret, pay.
struct Ham {
  // The defaults describe a paid-status-unknown bag in place 7, put there exactly five days before
  // SIMDI. A default Deger() stands for NULL, and tests change only the columns they are about.
  std::int64_t id = 1;
  Deger hasta = "Ayşe Yılmaz", recete = "ABC1234", koyma = "2026-03-10 12:00", durum = "askida", ilaclar = Deger(),
        yer = "7", soguk = Deger(), ucret = Deger(), pay = Deger(), teslim_zamani = Deger();
  // The values must stay in the query's column order, because satir_kur reads them by position.
  // Columns without a field in this struct get a fixed value or NULL.
  data::Satir satir() const {
    return data::Satir({Deger(id), hasta, recete, Deger("Kalfa Murat"), koyma, Deger(), Deger("05321234567"), durum,
                        Deger(), teslim_zamani, Deger(), Deger(), ilaclar, yer, soguk, ucret, pay});
  }
};

// Builds a row through the two-argument satir_kur, which gives the row a text pool of its own.
// Tests about shared pools call the three-argument form instead.
AskiSatiri kur(const Ham& h) { return satir_kur(h.satir(), SIMDI); }

TEST(AskiSatiri, BeklemeVeEtiket) {
  struct Durum {
    const char* ad;
    Deger koyma, durum, ucret;
    std::optional<int> gun;
    const char* bekleme;
    const char* etiket;
  };
  // Days are rounded down, not towards zero: 29 days 23 hours is 29, and six hours ahead is -1.
  // The label has an order of precedence: delivered beats everything, then the age colours, and
  // unpaid shows only below 30 days or when the time can't be read. A NULL fee is unknown, not
  // unpaid.
  const Durum durumlar[] = {
      {"tam 30 gün", "2026-02-13 12:00", "askida", Deger(), 30, "30 g", "sari"},
      {"tam 60 gün", "2026-01-14 12:00", "askida", Deger(), 60, "60 g", "kirmizi"},
      {"29 gün 23 saat", "2026-02-13 13:00", "askida", Deger(), 29, "29 g", "normal"},
      {"ücretsiz 45 gün sarı kalır", "2026-01-29 12:00", "askida", Deger(0), 45, "45 g", "sari"},
      {"ücretsiz 3 gün", "2026-03-12 12:00", "askida", Deger(0), 3, "3 g", "odenmedi"},
      {"ücreti NULL 3 gün", "2026-03-12 12:00", "askida", Deger(), 3, "3 g", "normal"},
      {"teslim edilmiş, gün bugüne", "2025-12-01 12:00", "teslim", Deger(0), 104, "104 g", "teslim"},
      {"bir günden az ileride", "2026-03-15 18:00", "askida", Deger(), -1, "-1 g", "normal"},
      {"okunamayan zaman", "dün akşam", "askida", Deger(0), std::nullopt, "?", "odenmedi"},
  };
  for (const auto& d : durumlar) {
    Ham h;
    h.koyma = d.koyma;
    h.durum = d.durum;
    h.ucret = d.ucret;
    const AskiSatiri s = kur(h);
    EXPECT_EQ(s.gun(), d.gun) << d.ad;
    EXPECT_EQ(s["bekleme"], d.bekleme) << d.ad;
    EXPECT_EQ(s.etiket(), d.etiket) << d.ad;
  }
  Ham okunamaz;
  okunamaz.koyma = "dün akşam";
  // Text that can't be read as a time must still reach the screen as it was stored, so the user
  // can see what is wrong with the record.
  EXPECT_EQ(kur(okunamaz)["koyma_zamani"], "dün akşam");
}

TEST(AskiSatiri, GosterimMetinleri) {
  // The same Ham is changed step by step, so each expectation builds on the assignments above it.
  // Moving a block changes what the later ones test.
  Ham h;
  EXPECT_EQ(kur(h)["aski_yeri"], "7");
  EXPECT_EQ(kur(h)["ilaclar"], "-");
  EXPECT_EQ(kur(h)["ucret"], "—");
  EXPECT_EQ(kur(h)["tutar"], "—");
  EXPECT_EQ(kur(h)["koyma_zamani"], "10/03/2026 12:00");
  EXPECT_EQ(kur(h)["durum"], "Askıda");
  h.soguk = "Buzdolabı";
  EXPECT_EQ(kur(h)["aski_yeri"], "7 + Buzdolabı");
  h.yer = Deger();
  EXPECT_EQ(kur(h)["aski_yeri"], "Buzdolabı");
  // An empty string in the cold place counts as no place, just like NULL. With both places missing
  // the column shows the long dash.
  h.soguk = "";
  EXPECT_EQ(kur(h)["aski_yeri"], "—");
  h.ucret = 1;
  h.pay = "12,50";
  h.durum = "teslim";
  EXPECT_EQ(kur(h)["ucret"], "✓  Ücret Alındı");
  EXPECT_EQ(kur(h)["tutar"], "12,50 TL");
  EXPECT_EQ(kur(h)["durum"], "Teslim");
  // The status is delivered but the delivery time is NULL. The two columns are independent, and
  // the missing time shows as a short dash.
  EXPECT_EQ(kur(h)["teslim_zamani"], "-");
}

// Satırların metinleri ortak havuzda: aynı havuzu paylaşan satırlar kendi havuzlu satırla aynı
// metinleri verir; ilaç listesi ad ad saklanıp birleştirilince okunan metnin aynısıdır; kopya,
// havuzu kuran satırlar gittikten sonra da okunur.
TEST(AskiSatiri, HavuzdakiMetinlerOkunanlaAyni) {
  // The names are stored apart and joined again, so the risky inputs are those with empty parts: a
  // separator at the end, only a separator, two in a row. A/B has no spaces around the slash. The
  // empty string at the end is turned into NULL below.
  const char* ilaclar[] = {"PAROL 500 MG", "PAROL 500 MG / LANTUS SOLOSTAR / AUGMENTİN BID 1000", "ZİNCO / ",
                           " / ", "A /  / B", "A/B", "PAROL 500 MG / PAROL 500 MG", ""};
  // Collects the text of each field, so that two rows can be compared as a whole and a mismatch
  // shows which field differs.
  auto hepsi = [](const AskiSatiri& r) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < AskiSatiri::ALAN; ++i) v.push_back(r.metin(i));
    return v;
  };
  std::vector<AskiSatiri> ortak;
  std::vector<std::vector<std::string>> beklenen;
  {
    const HavuzBagi havuz = HavuzBagi::yeni();
    std::int64_t id = 1;
    for (const char* il : ilaclar) {
      Ham h;
      h.id = id++;
      h.ilaclar = *il ? Deger(il) : Deger();
      // The remainders of the id mix the variants: odd rows have a cold place and the short name,
      // even rows none and a name too long for a small buffer, and ids divisible by three carry
      // the payment as the integer 7.
      h.soguk = h.id % 2 ? Deger("Buzdolabı") : Deger();
      h.pay = h.id % 3 ? Deger("12,50") : Deger(7);
      h.hasta = h.id % 2 ? "Ayşe Yılmaz" : "Çok uzun bir hasta adı ki tampona sığmasın";
      const AskiSatiri tek = kur(h);
      ortak.push_back(satir_kur(ham_aski(h.satir()), SIMDI, havuz));
      EXPECT_EQ(hepsi(ortak.back()), hepsi(tek)) << il;
      EXPECT_EQ(tek["ilaclar"], *il ? il : "-");
      beklenen.push_back(hepsi(tek));
    }
    // Called once the last row is built. After the block ends the test's own handle is gone, and
    // only the rows keep the pool alive.
    havuz->bitir();
  }
  // Row 1 of the list has id 2: the long name, no cold place and payment 12,50. After clear() this
  // copy is the last owner of the pool, so a copy that did not share ownership would read freed
  // text here.
  const AskiSatiri kopya = ortak[1];
  ortak.clear();
  EXPECT_EQ(hepsi(kopya), beklenen[1]);
  EXPECT_EQ(kopya.yer(), "7");
  EXPECT_EQ(kopya.yer_soguk(), "");
  EXPECT_EQ(kopya.tutar(), "12,50");
  EXPECT_EQ(kopya["tutar"], "12,50 TL");
  EXPECT_EQ(kopya.iid(), "2");
  // The search text joins patient, medicines, prescription number, placing time and delivery time
  // with spaces, in that order and folded. The missing delivery time takes part as its screen
  // text, the dash.
  EXPECT_EQ(kopya.ara(), core::ara_norm("Çok uzun bir hasta adı ki tampona sığmasın PAROL 500 MG / LANTUS SOLOSTAR / "
                                     "AUGMENTİN BID 1000 ABC1234 10/03/2026 12:00 -"));
}

// Parçaların ayrı havuzlarda kurulan satırları tek havuza geçince her alanın metni ve arama
// anahtarı aynı kalır: ortak ve yalnızca bir parçada geçen adlar, okunamayan zaman, kısa, uzun ve
// olmayan reçete numarası; bir parçada 16 bitlik sözcüğe sığmayan sayıda farklı ilaç adı (kaçışlı liste).
TEST(AskiSatiri, BirlesenHavuzlardaMetinlerAyni) {
  // Besides the field texts this takes the search text, the fee and the label, since merging the
  // pools rewrites the references behind them. A missing fee is written as a word so that it can't
  // be confused with 0.
  auto hepsi = [](const AskiSatiri& r) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < AskiSatiri::ALAN; ++i) v.push_back(r.metin(i));
    v.push_back(r.ara());
    v.push_back(r.ucret() ? std::to_string(*r.ucret()) : "yok");
    v.push_back(std::string(r.etiket()));
    return v;
  };
  std::vector<std::vector<AskiSatiri>> parcalar(3);
  std::vector<std::vector<std::string>> beklenen;
  std::vector<std::optional<std::int64_t>> ucretler;  // okunan değer, satırdan bağımsız
  std::int64_t id = 1;
  for (std::size_t k = 0; k < parcalar.size(); ++k) {
    const HavuzBagi havuz = HavuzBagi::yeni();
    // The middle part gets 70,000 rows with a different medicine name in each, more than the
    // 65,536 values a 16-bit word can hold. The other two stay small, so parts with short and with
    // wide codes meet in one merge.
    const std::size_t n = k == 1 ? 70000 : 40;
    for (std::size_t i = 0; i < n; ++i, ++id) {
      Ham h;
      h.id = id;
      // Every third row carries a name that contains the part number and so exists in one part
      // only. The rest share a name that is in all three pools, and the merge has to map it to a
      // single text.
      h.hasta = i % 3 ? Deger("Ayşe Yılmaz") : Deger("Hasta " + std::to_string(k) + "-" + std::to_string(i % 7));
      // Yedi bayta dek numara satırda, uzunu havuzda.
      h.recete = i % 5 ? Deger((i % 2 ? "R" : "UZUN-RECETE-") + std::to_string(id)) : Deger();
      h.koyma = i % 4 ? Deger("2026-03-0" + std::to_string(1 + i % 9) + " 10:00") : Deger("dün akşam");
      h.ilaclar = k == 1 ? Deger("İLAÇ " + std::to_string(i) + " / PAROL") : Deger("PAROL / K" + std::to_string(k));
      h.yer = std::to_string(i % 11);
      h.durum = i % 2 ? "teslim" : "askida";
      h.teslim_zamani = i % 2 ? Deger("2026-03-14 08:0" + std::to_string(k)) : Deger();
      h.pay = i % 3 ? Deger("12,50") : Deger(7);
      // Ücret satırda yalnız bayrak: 0 ve 1 dışındaki (32 bite sığmayan, eksi, küçük) değer havuzda.
      const std::int64_t tuhaf[] = {std::int64_t{5000000000} + static_cast<std::int64_t>(i), -7, 2,
                                    std::numeric_limits<std::int64_t>::min()};
      // One row in six gets an unusual fee, one in six none, the rest 0 or 1. For i = 69997 the
      // remainder is 1, i / 6 is 11666, and (11666 + 2) % 4 is 0, which selects 5000000000 +
      // 69997. The last check of the test looks for exactly that value.
      const std::optional<std::int64_t> u = i % 6 == 1   ? std::optional<std::int64_t>(tuhaf[(i / 6 + 2) % 4])
                                            : i % 6 == 2 ? std::nullopt
                                                         : std::optional<std::int64_t>(i % 2);
      h.ucret = u ? Deger(*u) : Deger();
      ucretler.push_back(u);
      parcalar[k].push_back(satir_kur(ham_aski(h.satir()), SIMDI, havuz));
      beklenen.push_back(hepsi(parcalar[k].back()));
      // The fee is compared with the value that was put in, not only with the row's earlier
      // output. Otherwise an error already made while building the row would go unnoticed after
      // the merge.
      EXPECT_EQ(parcalar[k].back().ucret(), u) << id;
    }
  }
  // The merge takes spans and changes the rows in place; the vectors themselves keep their size
  // and order.
  std::vector<std::span<AskiSatiri>> dilimler(parcalar.begin(), parcalar.end());
  havuzlari_birlestir(dilimler);
  std::size_t j = 0;
  for (const auto& p : parcalar)
    for (const auto& r : p) {
      // Pool identity is checked by address: after the merge every row must point to the same pool
      // as the very first one. The counter j moves only in the last check, so the fee and the text
      // belong to the same row.
      EXPECT_EQ(r.havuz.get(), parcalar[0][0].havuz.get()) << r.iid();
      EXPECT_EQ(r.ucret(), ucretler[j]) << r.iid();
      EXPECT_EQ(hepsi(r), beklenen[j++]) << r.iid();
    }
  // Önceki havuzlar gitse de satırlar okunur; kopya tek havuzu paylaşır.
  const AskiSatiri son = parcalar[2].back(), kacisli = parcalar[1][69999], buyuk = parcalar[1][69997];
  parcalar.clear();
  EXPECT_EQ(hepsi(son), beklenen.back());
  EXPECT_EQ(kacisli["ilaclar"], "İLAÇ 69999 / PAROL");
  EXPECT_EQ(buyuk.ucret(), std::optional<std::int64_t>(5000069997));
}

// Satır havuzunu bağının numarasıyla anar: bir bloğa sığmayan sayıda havuz aynı anda yaşar, her
// satır kendi metnini okur; bırakılan havuzların numaraları yenilerine geçince eski satırlar
// yanlış havuza bakmaz, kopya havuzunu yaşatır.
TEST(AskiSatiri, HavuzBaglariKarismaz) {
  // Each call of kur() opens a new pool, so this many rows hold that many live pools: one full
  // block of slots and 300 more, which forces a second block.
  constexpr std::size_t N = (std::size_t{1} << ayrinti::YUVA_BITI) + 300;
  auto ad = [](std::size_t i, int tur) { return "Hasta " + std::to_string(tur) + "-" + std::to_string(i); };
  std::vector<AskiSatiri> satirlar;
  for (std::size_t i = 0; i < N; ++i) {
    Ham h;
    h.id = static_cast<std::int64_t>(i + 1);
    h.hasta = Deger(ad(i, 0));
    satirlar.push_back(kur(h));
  }
  std::vector<AskiSatiri> kopyalar;
  // Copies of the even rows add a second owner to their pools. The odd rows have no copy, so
  // overwriting them with an empty row releases their pools and frees the numbers.
  for (std::size_t i = 0; i < N; i += 2) kopyalar.push_back(satirlar[i]);
  // Tekler gider, yerlerine yeni havuzlar gelir.
  for (std::size_t i = 1; i < N; i += 2) satirlar[i] = AskiSatiri{};
  for (std::size_t i = 1; i < N; i += 2) {
    Ham h;
    h.id = static_cast<std::int64_t>(i + 1);
    // The second round uses a different text. If a row still looked at the pool that had its
    // number before, it would show the name from round 0.
    h.hasta = Deger(ad(i, 1));
    satirlar[i] = kur(h);
  }
  // Half of the original rows go, and for even rows among them the copy is now the only owner.
  satirlar.erase(satirlar.begin(), satirlar.begin() + static_cast<std::ptrdiff_t>(N / 2));
  // Copy i was taken from row 2 * i, so its name is from round 0.
  for (std::size_t i = 0; i < kopyalar.size(); ++i) ASSERT_EQ(kopyalar[i].hasta(), ad(2 * i, 0)) << i;
  for (std::size_t k = 0; k < satirlar.size(); ++k) {
    // Because of the erase, row k was originally N / 2 + k. Odd positions were rebuilt in round 1
    // and even ones were not, so i % 2 is also the round expected in the name.
    const std::size_t i = N / 2 + k;
    ASSERT_EQ(satirlar[k].hasta(), ad(i, i % 2)) << i;
    ASSERT_EQ(satirlar[k].id, static_cast<std::int64_t>(i + 1));
  }
  // A default row has no pool at all; the handle must be empty rather than refer to slot zero.
  EXPECT_FALSE(AskiSatiri{}.havuz);
}

// Zamanlar satırda alanlarıyla: okunan her biçim ekranda gün önde, okunamayan kırpılmış metniyle,
// satırın sığdıramadığı yıllar da aynı metinle.
TEST(AskiSatiri, ZamanlarinEkranMetni) {
  // Seconds are cut, not rounded: 12:07:59 shows as 12:07. A date alone means midnight. The number
  // 20260310 is not taken for a date and appears as its digits.
  const std::pair<Deger, const char*> ornekler[] = {
      {Deger("2026-03-10 12:00"), "10/03/2026 12:00"}, {Deger("2026-03-10 12:07:59"), "10/03/2026 12:07"},
      {Deger("31/12/1999 23:59"), "31/12/1999 23:59"}, {Deger("2026-03-10"), "10/03/2026 00:00"},
      {Deger("1850-01-02 03:04"), "02/01/1850 03:04"},  {Deger("9999-12-31 23:59"), "31/12/9999 23:59"},
      {Deger("  dün akşam "), "dün akşam"},             {Deger(), "-"},
      {Deger(""), "-"},                                  {Deger(20260310), "20260310"}};
  for (const auto& [ham, ekran] : ornekler) {
    Ham h;
    // The same value goes into both time columns, since the two must follow the same display
    // rules.
    h.koyma = ham;
    h.teslim_zamani = ham;
    const AskiSatiri s = kur(h);
    EXPECT_EQ(s["koyma_zamani"], ekran) << ham.metin();
    EXPECT_EQ(s["teslim_zamani"], ekran) << ham.metin();
    // core::zaman_goster is the reference for the whole table: the row stores the time in its own
    // way, but must give the text this function gives. NULL has to be passed as nullopt, because
    // an empty value and a missing one are different inputs.
    EXPECT_EQ(s["koyma_zamani"], core::zaman_goster(ham.bos() ? std::nullopt : std::optional<std::string_view>(ham.metin()), "-"))
        << ham.metin();
  }
}

TEST(Arama, SatirSinamasi) {
  Ham h;
  h.hasta = "EMİNE IŞIK";
  h.ilaclar = "PAROL 500 MG / LANTUS";
  h.ucret = 0;
  const AskiSatiri s = kur(h);
  struct Durum {
    const char* metin;
    bool uyar;
  };
  // The query is folded like the search text, so isik finds IŞIK. It may run across fields: Işık
  // parol matches because the medicines follow the patient's name. The date matches only in its
  // screen form, the staff name is not searched, and blanks match everything.
  const Durum durumlar[] = {{"emine", true},       {"ışık", true},  {"Işık parol", true},  {"  isik ", true},
                            {"mg / lan", true},    {"10/03", true}, {"2026-03-10", false}, {"abc1234", true},
                            {"murat", false},      {"   ", true}};
  for (const auto& d : durumlar) EXPECT_EQ(satir_uyar(s, sorgu(d.metin), {}), d.uyar) << d.metin;
  // Türkçe dışı harfli ad (genel katlama yolu) ve son alanda (teslim zamanı) bulunan sorgu; arama
  // anahtarının kendisiyle aynı sonuç.
  Ham yabanci;
  yabanci.hasta = "ZOË KAYA";
  yabanci.teslim_zamani = "2026-03-12 09:30";
  const AskiSatiri y = kur(yabanci);
  // Here the plain search in ara() is the reference, and murat is the query that must fail both
  // ways.
  for (const char* q : {"kaya", "zoë kaya", "12/03/2026 09", "murat", "abc1234 10/03"})
    EXPECT_EQ(satir_uyar(y, sorgu(q), {}), y.ara().find(sorgu(q)) != std::string::npos) << q;
  // Comparing two results would also succeed if both were wrong in the same way. These two lines
  // fix the answer itself to true.
  EXPECT_TRUE(satir_uyar(y, sorgu("kaya"), {}));
  EXPECT_TRUE(satir_uyar(y, sorgu("12/03/2026 09"), {}));

  // The default bag is exactly five days old, so a limit of 5 keeps it and a limit of 10 drops it.
  // The filter is reset between steps so that one condition is tested at a time.
  Suzgec f;
  f.gun = 5;
  EXPECT_TRUE(satir_uyar(s, "", f));  // 5 gün: eşik dahil
  f.gun = 10;
  EXPECT_FALSE(satir_uyar(s, "", f));
  f = {};
  f.ucret = 0;
  EXPECT_TRUE(satir_uyar(s, "", f));
  f.ucret = 1;
  EXPECT_FALSE(satir_uyar(s, "", f));
  Ham okunamaz;
  okunamaz.koyma = "-";
  f = {};
  f.gun = 10;
  // A bag without a readable time has no age, so a day filter leaves it out.
  EXPECT_FALSE(satir_uyar(kur(okunamaz), "", f));

  EXPECT_FALSE(suzgec_acik(sorgu("   "), {}));
  Suzgec dolu;
  dolu.dolu = true;
  // The occupied-only switch does not count as an open filter, yet it does hide empty places. The
  // two functions answer different questions and can't replace one another.
  EXPECT_FALSE(suzgec_acik("", dolu));
  EXPECT_TRUE(bos_gizle("", dolu));
}

// Bellekli sınama bellekli olmayanla aynı: aynı adlı satırlar, ad dışındaki alanda bulunan, katlanamayan
// harfli ad (genel yol), iki havuz arasında gidip gelen satırlar; her sorgu yeni bir bellekle.
TEST(Arama, BellekliSinamaAyni) {
  // The list repeats names so that a remembered answer gets used again, and includes an empty
  // name. Read backwards for the second pool, the same position holds a different name there,
  // apart from the middle one.
  const char* adlar[] = {"Emine Kaya", "Ali Veli", "Emine Kaya", "ΣΟΦΙΑ Ελ", "İsmail Işık", "", "Ali Veli"};
  // İki havuz, adlar ters sırayla: aynı sıradaki metin öteki havuzda başka addır.
  const HavuzBagi a = HavuzBagi::yeni(), b = HavuzBagi::yeni();
  std::vector<AskiSatiri> satirlar;
  const std::size_t n = std::size(adlar);
  for (std::size_t i = 0; i < n; ++i)
    for (const bool ters : {false, true}) {
      Ham h;
      h.id = static_cast<std::int64_t>(2 * i + ters + 1);
      h.hasta = adlar[ters ? n - 1 - i : i];
      h.ilaclar = Deger(i % 2 ? "PAROL / LANTUS" : "EMİNOL");
      h.recete = Deger("R" + std::to_string(i));
      // Rows of the two pools alternate in the list, so the search memory has to cope with the
      // pool changing from one row to the next. An answer remembered by text position alone would
      // be wrong in the other pool.
      satirlar.push_back(satir_kur(ham_aski(h.satir()), SIMDI, ters ? b : a));
    }
  a->bitir();
  b->bitir();
  const Suzgec f;
  for (const char* q : {"e", "emin", "ali", "lantus", "r3", "σοφ", "isik", "xq", "/", "emine kaya", "ol"}) {
    AramaBellegi bellek;
    // In the first round the memory fills up, in the second it answers from what it holds. Both
    // rounds must agree with the version that has no memory.
    for (int tur = 0; tur < 2; ++tur)
      for (std::size_t i = 0; i < satirlar.size(); ++i)
        EXPECT_EQ(satir_uyar(satirlar[i], sorgu(q), f, bellek), satir_uyar(satirlar[i], sorgu(q), f)) << q << " " << i;
  }
}

// Boşluksuz sorgu alan alan aranır (ilaçlar ad ad, kodlu zaman harfli sorguda atlanır): sonuç beş
// alanın birleşik arama metnindekiyle aynı. Tek ve çok ilaçlı, ilaçsız, okunamayan zamanlı satırlar.
TEST(Arama, AlanAlanAramaBirlesikMetindekiyle) {
  const char* ilaclar[] = {"PAROL / LANTUS", "EMİNOL", "A / B / C", "", "İBUFEN 400 / PAROL"};
  const char* zamanlar[] = {"2026-03-10 12:05", "dün akşam", "", "10/03/2026 09:30"};
  const HavuzBagi h = HavuzBagi::yeni();
  std::vector<AskiSatiri> satirlar;
  // Five medicine lists and four times have no common divisor, so the 20 rows cover each pairing
  // of list and placing time exactly once.
  for (std::size_t i = 0; i < std::size(ilaclar) * std::size(zamanlar); ++i) {
    Ham r;
    r.id = static_cast<std::int64_t>(i + 1);
    r.hasta = i % 3 ? "Işıl Kaya" : "Emine Öz";
    r.recete = i % 2 ? Deger("R12/34") : Deger("UZUN-RECETE-77");
    r.ilaclar = Deger(ilaclar[i % std::size(ilaclar)]);
    r.koyma = Deger(zamanlar[i % std::size(zamanlar)]);
    r.durum = i % 2 ? "teslim" : "askida";
    r.teslim_zamani = i % 2 ? Deger(zamanlar[(i / 2) % std::size(zamanlar)]) : Deger();
    satirlar.push_back(satir_kur(ham_aski(r.satir()), SIMDI, h));
  }
  h->bitir();
  // These queries are passed on without sorgu(), so they have to be written in folded form: isil,
  // not Işıl. The set includes pieces that could only match at a joint or inside a time, such as
  // the slash, a/b and :05.
  const char* sorgular[] = {"/", "parol", "lantus", "ol", "b", "a/b", "10/03", ":05", "2026", "12:05", "dun",
                            "aksam", "r12/34", "77", "isil", "ibufen", "400", "emin", "-", "xq"};
  for (const char* q : sorgular) {
    AramaBellegi bellek;
    for (const auto& s : satirlar) {
      // Searching the joined text is the slow but obvious definition of a match. The field by
      // field search may skip work, but must not change this answer.
      const bool beklenen = s.ara().find(q) != std::string::npos;
      EXPECT_EQ(satir_uyar(s, q, {}), beklenen) << q << " " << s.id;
      EXPECT_EQ(satir_uyar(s, q, {}, bellek), beklenen) << q << " " << s.id << " (bellekli)";
    }
  }
}

TEST(Cipler, GrupBirDegerTutarTarihSiralar) {
  // A second chip of the same group replaces the first, and pressing the active chip again clears
  // the group. That is why gun goes 10, 30, empty.
  Suzgec f;
  Siralama s;
  cip_bas(f, s, "gun", "10", "askida");
  cip_bas(f, s, "gun", "30", "askida");
  EXPECT_EQ(f.gun, 30);
  cip_bas(f, s, "gun", "30", "askida");
  EXPECT_FALSE(f.gun);
  // The date chip changes the sort rather than hiding rows. In the delivered tab it sorts by
  // delivery time, with oldest first as ascending.
  cip_bas(f, s, "tarih", "eski", "teslim");
  EXPECT_EQ(s.kolon, "teslim_zamani");
  EXPECT_TRUE(s.yon);
  cip_bas(f, s, "tarih", "yeni", "teslim");
  EXPECT_FALSE(s.yon);
  // The heading click moves the sort elsewhere while the date chip is still on. Pressing that chip
  // again switches it off and brings back patient name ascending, not the phone sort chosen in
  // between.
  baslik_tik(s, "telefon");
  cip_bas(f, s, "tarih", "yeni", "teslim");
  EXPECT_EQ(s.kolon, "hasta_adi");
  EXPECT_TRUE(s.yon);
  EXPECT_EQ(baslik_yazisi("hasta_adi", s), "Hasta  ▲");

  std::vector<AskiSatiri> satirlar;
  // The ages are 30, 10 and 73 days and one unreadable. The counts are cumulative: 73 days counts
  // under 10, 30 and 60. The bag without an age is missing from the day chips but counted under
  // its fee, and the NULL fee appears under neither fee chip.
  for (auto [koyma, ucret] : {std::pair<const char*, Deger>{"2026-02-13 12:00", 0}, {"2026-03-05 12:00", 1},
                              {"2026-01-01 12:00", Deger()}, {"-", 1}}) {
    Ham h;
    h.koyma = koyma;
    h.ucret = ucret;
    satirlar.push_back(kur(h));
  }
  const CipSayilari c = cip_sayilari(satirlar);
  EXPECT_EQ(c.gun10, 3);
  EXPECT_EQ(c.gun30, 2);
  EXPECT_EQ(c.gun60, 1);
  EXPECT_EQ(c.ucret1, 2);
  EXPECT_EQ(c.ucret0, 1);
}

TEST(Siralama, TurkAbecesi) {
  // Letters become two-digit places in the alphabet. The last list fits digits that keep their own
  // character: AB12 gives 010212, 1A2B3C gives 101202303 and M-07 gives 16-07, so a code starting
  // with 1 falls between A and M. Blanks sort before letters, which puts ELMA ŞEKERİ ahead of
  // ELMAS.
  const std::vector<std::vector<std::string>> siralar = {
      {"ELMA ŞEKERİ", "ELMAS"},
      {"ILIK", "IRMAK", "İNCİR"},
      {"CEVİZ", "ÇAM"},
      {"OYUN", "ÖRDEK"},
      {"SABUN", "ŞEKER"},
      {"UN", "ÜZÜM"},
      {"AB12", "1A2B3C", "M-07", "2C", "SIP-5", "ZX", "3ZZ", "9X"},
  };
  for (const auto& sira : siralar)
    for (std::size_t i = 0; i + 1 < sira.size(); ++i)
      EXPECT_LT(tr_key(sira[i]), tr_key(sira[i + 1])) << sira[i] << " < " << sira[i + 1];
  // Sık yol ile ICU yolu aynı anahtarı verir (Yunanca harf ICU'ya gider).
  EXPECT_EQ(tr_key("İĞNE"), "12\xCC\x87" "0917" "06");
  // The Greek letter has no place in the alphabet and stays in the key in lower case, while the A
  // after it still gets its code. In the key above, İ carries the code of i plus the combining dot
  // left by lowercasing.
  EXPECT_EQ(tr_key("ΣA"), core::kucuk_harf("Σ") + "01");
}

TEST(Siralama, BaslikTiklamalariVeKararlilik) {
  Siralama s;
  // Starting from another column matters: the first click on the patient heading then selects it,
  // ascending. Further clicks switch to the surname and after that only turn its direction.
  s.kolon = "telefon";
  std::vector<std::string> yazilar;
  for (int i = 0; i < 4; ++i) {
    baslik_tik(s, "hasta_adi");
    yazilar.push_back(baslik_yazisi("hasta_adi", s));
  }
  EXPECT_EQ(yazilar, (std::vector<std::string>{"Hasta  ▲", "Soyisim  ▲", "Soyisim  ▼", "Soyisim  ▲"}));
  // Leaving the column resets the heading too: it reads Hasta again, without an arrow, and not
  // Soyisim.
  baslik_tik(s, "aski_yeri");
  EXPECT_EQ(baslik_yazisi("aski_yeri", s), "Yer  ▲");
  EXPECT_EQ(baslik_yazisi("hasta_adi", s), "Hasta");

  // Yere göre sonra hastaya göre: aynı hastanın poşetleri yer sırasında kalır, iki yönde de.
  std::vector<AskiSatiri> v;
  const std::pair<const char*, const char*> poset[] = {{"Zeynep Kaya", "2"}, {"Ali Can", "10"}, {"Zeynep Kaya", "10"},
                                                       {"Ali Can", "Buzdolabı"}};
  std::int64_t id = 1;
  for (auto [ad, yer] : poset) {
    Ham h;
    h.id = id++;
    h.hasta = ad;
    h.yer = yer;
    v.push_back(kur(h));
  }
  auto sira = [&] {
    std::vector<std::string> r;
    for (const auto& x : v) r.push_back(x.iid());
    return r;
  };
  // Places compare as text, so 10 comes before 2. Bags 2 and 3 share place 10 and keep their
  // reading order.
  sirala(v, {"aski_yeri", true});
  EXPECT_EQ(sira(), (std::vector<std::string>{"2", "3", "1", "4"}));  // "10" < "2" < "Buzdolabı"
  sirala(v, {"hasta_adi", true});
  EXPECT_EQ(sira(), (std::vector<std::string>{"2", "4", "3", "1"}));
  // Descending is not the ascending list turned round. Zeynep's bags stay 3, 1 and Ali's stay 2,
  // 4, because equal keys keep the order they already had. A reversed list would give 1, 3, 4, 2.
  sirala(v, {"hasta_adi", false});
  EXPECT_EQ(sira(), (std::vector<std::string>{"3", "1", "2", "4"}));
  // Okunamayan tarih en eski sayılır.
  Ham okunamaz;
  okunamaz.id = 9;
  okunamaz.koyma = "-";
  v.push_back(kur(okunamaz));
  sirala(v, {"koyma_zamani", true});
  EXPECT_EQ(v.front().metin(5), "-");
}

// Türk abecesi ve eşitlikler, iki yönde: aynı anahtarlı satırlar (aynı ad, boş değer, okunamayan
// zaman) okuma sıralarında kalır. "ı" "i"den önce; büyük ASCII "I" "i" gibi, "İ" "i"lerin sonunda.
TEST(Siralama, TurkceHarflerEsitlerVeBoslar) {
  struct Durum {
    const char* kolon;
    bool yon;
    std::vector<const char*> degerler;  // okuma sırasıyla
    std::vector<int> sira;              // beklenen: degerler'deki yerleri
  };
  // In the surname case Ali Şen and Ece Şen are rows 0 and 3, and they stand as 0, 3 in both
  // directions. Times that differ only in seconds count as equal, as do two different unreadable
  // texts.
  const Durum durumlar[] = {
      {"hasta_adi", true, {"İnci Er", "Irmak Su", "", "ılgaz Ok", "Irmak Su", "Çağla", "Cem", "ilk Ay"}, {2, 6, 5, 3, 7, 1, 4, 0}},
      {"hasta_adi", false, {"İnci Er", "Irmak Su", "", "ılgaz Ok", "Irmak Su", "Çağla", "Cem", "ilk Ay"}, {0, 1, 4, 7, 3, 5, 6, 2}},
      {"soyisim", true, {"Ali Şen", "Veli Sen", "Can", "Ece Şen", "", "Zed Öz"}, {4, 2, 5, 1, 0, 3}},
      {"soyisim", false, {"Ali Şen", "Veli Sen", "Can", "Ece Şen", "", "Zed Öz"}, {0, 3, 1, 5, 2, 4}},
      {"koyma_zamani", true, {"2026-03-01 10:00", "dün", "2026-02-01 10:00", "", "2026-03-01 10:00:30"}, {1, 3, 2, 0, 4}},
      {"koyma_zamani", false, {"2026-03-01 10:00", "dün", "2026-02-01 10:00", "", "2026-03-01 10:00:30"}, {0, 4, 2, 1, 3}},
      {"telefon", true, {"0532", "", "0212", "0532", "İ1", "ı1"}, {1, 2, 0, 3, 4, 5}},
  };
  for (const auto& d : durumlar) {
    std::vector<AskiSatiri> v;
    for (std::size_t i = 0; i < d.degerler.size(); ++i) {
      // Starts from the default row and replaces one column. The surname has no column of its own
      // and is taken from the patient's name, so its values go there. The id holds the position in
      // the list, which makes the sorted ids directly comparable with sira.
      std::vector<Deger> s = Ham{}.satir().degerler();
      const std::string_view kolon = d.kolon;
      const std::size_t yer = kolon == "koyma_zamani" ? ham::KOYMA : kolon == "telefon" ? ham::TELEFON : ham::HASTA;
      s[yer] = Deger(d.degerler[i]);
      s[ham::ID] = Deger(static_cast<std::int64_t>(i));
      v.push_back(satir_kur(data::Satir(std::move(s)), SIMDI));
    }
    sirala(v, {d.kolon, d.yon});
    std::vector<int> sira;
    for (const auto& r : v) sira.push_back(static_cast<int>(r.id));
    EXPECT_EQ(sira, d.sira) << d.kolon << (d.yon ? " artan" : " azalan");
  }
}

// Her kolonun sırası ekran metninin anahtarının kararlı sırasıdır (Türk abecesi kodu; yer, telefon,
// ücret, tutar küçük harfle; zamanlar okunuşuyla, okunamayan en eski; bekleme gün sayısıyla, "?" -1),
// iki yönde, çok eşit değerle, üç havuzda (biri kendi havuzlu satırlar). Bütün kolonlar az satırda
// (ilaçlar bir de ICU isteyen adla);
// parçalı sıralanacak kadar satırda sıralamanın üç yolu (kovalar, ilaç adları, sayılar).
TEST(Siralama, HerKolonEkranMetninin) {
  const char* adlar[] = {"Ayşe Yılmaz", "ayşe yılmaz", "İsmail Işık", "ismail ışık", "Çiğdem Öz", "", "Zeki",
                         "Ali  Veli", "ΣΟΦΙΑ Ελ", "Ümit Şahin", "Ilgaz İnan"};
  const char* zamanlar[] = {"2026-03-10 12:00", "2025-12-01 08:30", "dün", "", "2026-03-10 12:00:45",
                            "10/03/2026 12:00", "1850-01-01 00:00", "2026-03-16 09:00"};
  const char* yerler[] = {"2", "10", "Buzdolabı", "", "ılık raf", "İlaç dolabı"};
  const char* metinler[] = {"", "Kalfa Murat", "ışık", "İlker", "not: acil", "Zeynep"};
  // Sonuncusu ICU isteyen ad: varsa ilaçlar birleşik metinlerin anahtarıyla sıralanır.
  const char* ilaclar[] = {"PAROL / LANTUS", "PAROL", "İBUFEN / PAROL / A", "", "PAROL / LANTUS / ", "ışık", "ΑΣΠΙΡΙΝ / PAROL"};
  // Uzun listeler: ilk adları (sayıya sığanlar) çoğu satırda aynı, kalanı ve boyu farklı.
  auto uzun_liste = [](std::uint32_t t) {
    std::string l;
    const char* son[] = {"PAROL", "İBUFEN", "A", "ZİNCO", "LANTUS"};
    for (std::uint32_t j = 0, k = 14 + t % 9; j < k; ++j) l += (j ? " / " : "") + std::string(j < 12 ? "PAROL" : son[(t / 9 + j) % 5]);
    return l;
  };
  auto uret = [&](std::size_t n, bool yunanca, bool uzun = false) {
    const HavuzBagi havuzlar[] = {HavuzBagi::yeni(), HavuzBagi::yeni()};
    std::vector<AskiSatiri> satirlar;
    std::uint32_t tohum = 7;
    // A small generator with a fixed seed, so a failure can be repeated exactly. The low bits of
    // such a generator change in short cycles and are shifted away before the remainder is taken.
    auto sec = [&](std::size_t boy) {
      tohum = tohum * 1'103'515'245u + 12'345u;
      return (tohum >> 8) % boy;
    };
    for (std::size_t i = 0; i < n; ++i) {
      // Draws one text from a list. The values inside the braces below are evaluated from left to
      // right, so the draws always fall to the same columns.
      auto m = [&](const char* const* l, std::size_t boy) { return Deger(l[sec(boy)]); };
      const bool teslim = sec(3) == 0;
      const std::size_t r = sec(5);
      data::Satir s({Deger(static_cast<std::int64_t>(i)), m(adlar, std::size(adlar)),
                     r == 0 ? Deger() : Deger((r == 1 ? "UZUN-RECETE-" : "R") + std::to_string(sec(700))),
                     m(metinler, std::size(metinler)), m(zamanlar, std::size(zamanlar)), m(metinler, std::size(metinler)),
                     Deger(sec(4) ? "0532 " + std::to_string(sec(50)) : std::string()), Deger(teslim ? "teslim" : "askida"),
                     m(metinler, std::size(metinler)), teslim ? m(zamanlar, std::size(zamanlar)) : Deger(),
                     m(metinler, std::size(metinler)), m(metinler, std::size(metinler)),
                     uzun && sec(4) ? Deger(uzun_liste(static_cast<std::uint32_t>(sec(90))))
                     : sec(5)       ? m(ilaclar, std::size(ilaclar) - !yunanca)
                                    : Deger(),
                     m(yerler, std::size(yerler)),
                     sec(5) ? Deger() : m(yerler, std::size(yerler)),
                     sec(3) ? Deger(static_cast<std::int64_t>(sec(2))) : Deger(),
                     sec(3) ? Deger(std::to_string(sec(40)) + ",50") : Deger()});
      // Rows go in turn to the first pool, the second pool and a pool of their own, so neighbours
      // in the list practically never share their text storage.
      const std::size_t h = i % 3;
      satirlar.push_back(h == 2 ? satir_kur(s, SIMDI) : satir_kur(ham_aski(s), SIMDI, havuzlar[h]));
    }
    for (const auto& h : havuzlar) h->bitir();
    return satirlar;
  };
  using Anahtar = std::variant<std::string, core::Zaman, long long>;
  // The reference key is made from what the screen shows and knows nothing of the row's storage.
  // Within one column it always holds the same variant alternative, so comparing two keys compares
  // their values.
  auto anahtar = [](const AskiSatiri& r, std::string_view kolon) -> Anahtar {
    const std::string v = r[kolon == "soyisim" ? std::string_view("hasta_adi") : kolon];
    if (kolon == "soyisim") {
      const auto s = core::bosluklara_bol(v);
      return tr_key(s.empty() ? std::string() : s.back());
    }
    // stoll stops at the blank, so "30 g" gives 30. An unreadable age sorts as -1, level with a
    // bag placed less than a day ahead.
    if (kolon == "bekleme") return v == "?" ? -1LL : std::stoll(v);
    // A time that can't be read becomes the default Zaman, which sorts before the real ones.
    if (kolon == "koyma_zamani" || kolon == "teslim_zamani") return core::zaman_coz(v).value_or(core::Zaman{});
    if (kolon == "aski_yeri" || kolon == "telefon" || kolon == "ucret" || kolon == "tutar") return core::kucuk_harf(v);
    return tr_key(v);
  };
  auto sina = [&](const std::vector<AskiSatiri>& satirlar, const std::vector<std::string_view>& kolonlar) {
    for (const auto kolon : kolonlar) {
      std::vector<Anahtar> a;
      for (const auto& r : satirlar) a.push_back(anahtar(r, kolon));
      for (const bool yon : {true, false}) {
        std::vector<std::uint32_t> beklenen(satirlar.size());
        std::iota(beklenen.begin(), beklenen.end(), 0);
        std::stable_sort(beklenen.begin(), beklenen.end(), [&](std::uint32_t x, std::uint32_t y) {
          // For the descending order the operands are swapped. Negating the comparison instead
          // would make equal keys count as smaller, which stable_sort does not allow and which
          // would lose the order of equal rows.
          return yon ? a[x] < a[y] : a[y] < a[x];
        });
        // sira_hesapla returns positions and leaves the rows alone, so the same list serves for
        // each column and direction.
        EXPECT_EQ(sira_hesapla(satirlar, {std::string(kolon), yon}), beklenen)
            << kolon << (yon ? " artan" : " azalan") << ", " << satirlar.size() << " satır";
      }
    }
  };
  std::vector<std::string_view> hepsi(TUM_KOL.begin(), TUM_KOL.end());
  hepsi.push_back("soyisim");
  sina(uret(1'500, false), hepsi);
  sina(uret(1'500, true), {"ilaclar"});
  sina(uret(1'500, false, true), {"ilaclar"});
  // The threshold plus 3,000 rows makes this run large enough for the parallel paths. Only the
  // three columns that stand for the different methods are repeated at this size, to keep the test
  // short.
  sina(uret(core::esik::PARALEL_KURMA_SATIRI + 3'000, false), {"hasta_adi", "ilaclar", "koyma_zamani"});
}

// Satırlar yeni sıraya yerinde taşınır: işçilere bölünen yolun sınırına düşen döngüler (tek büyük
// döngü, ikişerli döngüler, karışık), yerinde kalanlar ve boş sıra; her satır bir kez ve havuzuyla.
TEST(Siralama, SiraylaYerlestirHerDonguyuTasir) {
  const HavuzBagi havuz = HavuzBagi::yeni();
  // One row, a handful, and enough to be divided among workers. The 7 at the end keeps the size
  // from being an even multiple of the threshold.
  for (const std::size_t n : {std::size_t{1}, std::size_t{17}, core::esik::PARALEL_KURMA_SATIRI * 3 + 7}) {
    std::mt19937 r(static_cast<std::uint32_t>(n));
    std::vector<std::pair<const char*, std::vector<std::uint32_t>>> siralar;
    std::vector<std::uint32_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    siralar.emplace_back("aynı", v);
    std::reverse(v.begin(), v.end());
    siralar.emplace_back("ters", v);
    std::iota(v.begin(), v.end(), 0);
    // A shift by n / 3 is a single cycle only if n and n / 3 have no common divisor. With n = 3T +
    // 7 the shift is T + 2, and n - 3(T + 2) = 1, so this holds for any threshold T; 17 and 5 fit
    // as well.
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n / 3), v.end());
    siralar.emplace_back("tek döngü", v);
    std::shuffle(v.begin(), v.end(), r);
    siralar.emplace_back("karışık", v);
    std::iota(v.begin(), v.end(), 0);
    // Swaps two rows and leaves the third where it is. The next line turns a few stretches of five
    // as well, which links some pairs into longer cycles.
    for (std::size_t i = 0; i + 1 < n; i += 3) std::swap(v[i], v[i + 1]);
    for (std::size_t i = 2; i + 5 < n; i += 97) std::rotate(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(i) + 2, v.begin() + static_cast<std::ptrdiff_t>(i) + 5);
    siralar.emplace_back("kısa döngüler ve yerinde kalanlar", v);
    for (const auto& [ad, sira] : siralar) {
      std::vector<AskiSatiri> satirlar(n);
      for (std::size_t i = 0; i < n; ++i) {
        satirlar[i].id = static_cast<std::int64_t>(i);
        satirlar[i].havuz = havuz;
      }
      // sira[i] names the old position of the row that belongs at position i. Since the ids start
      // out equal to the positions, the id found at i must be sira[i].
      sirayla_yerlestir(satirlar, sira);
      // Errors are counted and checked once per order. A check on each row would flood the output
      // at the largest size.
      std::size_t yanlis = 0, havuzsuz = 0;
      for (std::size_t i = 0; i < n; ++i) {
        yanlis += satirlar[i].id != static_cast<std::int64_t>(sira[i]);
        havuzsuz += satirlar[i].havuz.get() != havuz.get();
      }
      EXPECT_EQ(yanlis, 0u) << ad << ", " << n << " satır";
      EXPECT_EQ(havuzsuz, 0u) << ad << ", " << n << " satır";
    }
  }
}

TEST(Sekmeler, DisaridanIstek) {
  struct Durum {
    const char* istenen;
    bool yonetici;
    const char* acilan;
  };
  // A request from outside falls back to the placement tab when the key is unknown or empty, and
  // also when someone who is not a manager asks for the delivered tab. The askida tab opens
  // without that right.
  const Durum durumlar[] = {{"teslim", false, "yerlesim"}, {"teslim", true, "teslim"}, {"tumu", true, "tumu"},
                            {"xyz", true, "yerlesim"},     {"askida", false, "askida"}, {"", false, "yerlesim"}};
  for (const auto& d : durumlar) EXPECT_EQ(sekme_ac_anahtari(d.istenen, d.yonetici), d.acilan) << d.istenen;
  EXPECT_EQ(sekme_kolonlari("teslim").size(), 4u);
  EXPECT_EQ(sekme_kolonlari("tumu").size(), 8u);
  // The second argument is the row's position on screen and chooses the striping. Unpaid has its
  // own shade for even rows and normal turns into tek on odd ones, while the yellow label keeps
  // its colour on both.
  EXPECT_EQ(gorunen_etiket("odenmedi", 0), "odenmedi_cift");
  EXPECT_EQ(gorunen_etiket("normal", 1), "tek");
  EXPECT_EQ(gorunen_etiket("sari", 1), "sari");
}

// ---------------------------------------------------------------- raf panosu

struct PanoKurulumu {
  // Rows and places for the board tests: three outer places of kind dis and two special ones of
  // kind ozel. poset() only adds a row in memory, no database is involved.
  std::vector<AskiSatiri> satirlar;
  std::vector<Yer> yerler = {{"1", "dis"}, {"2", "dis"}, {"3", "dis"}, {"Buzdolabı", "ozel"}, {"Raf", "ozel"}};
  void poset(std::int64_t id, const char* yer, Deger soguk = Deger(), const char* koyma = "2026-03-10 12:00") {
    Ham h;
    h.id = id;
    h.yer = yer;
    h.soguk = soguk;
    h.koyma = koyma;
    satirlar.push_back(kur(h));
  }
};

std::vector<std::string> ozet(const Pano& p) {
  // Turns the board into one line of text per item, with row and column behind the @. A message
  // has no cell worth checking, so none is printed. A card without a record is written as BOŞ.
  std::vector<std::string> r;
  for (const auto& o : p.ogeler) {
    const std::string hucre = "@" + std::to_string(o.satir) + "," + std::to_string(o.sutun);
    switch (o.tur) {
      case PanoOgesi::Tur::Baslik: r.push_back(o.metin + " · " + std::to_string(o.adet) + hucre); break;
      case PanoOgesi::Tur::Ayrac: r.push_back("---" + hucre); break;
      case PanoOgesi::Tur::Mesaj: r.push_back("! " + o.metin); break;
      case PanoOgesi::Tur::Kart: r.push_back(o.etiket + ":" + (o.kayit ? o.kayit->iid() : "BOŞ") + hucre); break;
    }
  }
  return r;
}

TEST(RafPanosu, BolumlerVeBolunmusPoset) {
  PanoKurulumu k;
  k.poset(5, "2", "Buzdolabı");
  k.poset(6, "Buzdolabı");
  // Bag 5 lies in place 2 and in the fridge, so it gets a card in both sections and counts in both
  // headings. The empty outer places 1 and 3 are drawn, the empty special place Raf is not. With
  // two columns, the third outer card wraps to the next row.
  const Pano p = pano_kur(k.satirlar, k.yerler, "", {}, 2);
  EXPECT_EQ(ozet(p), (std::vector<std::string>{"ÖZEL ASKI YERLERİ · 2@0,0", "Buzdolabı:5@1,0", "Buzdolabı:6@1,1",
                                                "---@2,0", "ASKIDAKİLER · 1@3,0", "1:BOŞ@4,0", "2:5@4,1", "3:BOŞ@5,0"}));
  // In the keyboard order the divided bag appears once, and its position is that of its first
  // card.
  EXPECT_EQ(p.sira, (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(p.konum.at("5"), std::make_pair(1, 0));
}

TEST(RafPanosu, SuzgecTarihVeYerYok) {
  PanoKurulumu k;
  EXPECT_EQ(ozet(pano_kur(k.satirlar, k.yerler, "", {}, 5)),
            (std::vector<std::string>{"ÖZEL ASKI YERLERİ · 0@0,0", "ASKIDAKİLER · 0@1,0", "1:BOŞ@2,0", "2:BOŞ@2,1",
                                      "3:BOŞ@2,2"}));
  k.poset(1, "1", Deger(), "2026-03-01 12:00");
  k.poset(2, "Raf", Deger(), "2026-01-01 12:00");
  k.poset(3, "3", Deger(), "-");
  k.poset(4, "Yok Böyle Yer");
  Suzgec f;
  // Sorting by date replaces the two sections with a single one, oldest first, and drops the empty
  // places. The bag without a readable date goes last here, unlike in the table sort. Bag 4 names
  // a place that isn't defined and is neither drawn nor counted.
  f.tarih = "eski";
  EXPECT_EQ(ozet(pano_kur(k.satirlar, k.yerler, "", f, 5)),
            (std::vector<std::string>{"ASKIDAKİLER · 3@0,0", "Raf:2@1,0", "1:1@1,1", "3:3@1,2"}));
  // When nothing matches, the board shows a message instead of empty cards. A missing list of
  // places gives a different message, so the user is sent to the settings and not to the filter.
  EXPECT_EQ(ozet(pano_kur(k.satirlar, k.yerler, sorgu("kimse"), {}, 5)),
            (std::vector<std::string>{"! Süzgece uyan askıda kayıt yok"}));
  EXPECT_EQ(ozet(pano_kur(k.satirlar, {}, "", {}, 5)),
            (std::vector<std::string>{"! Tanımlı askı yeri yok (Ayarlar → Askı Yerleri)"}));
}

TEST(RafPanosu, KartImzasiHerDegerle) {
  PanoKurulumu k;
  k.poset(1, "1");
  AskiSatiri b = k.satirlar[0];
  const auto once = kart_imzasi("dis", &k.satirlar[0]);
  EXPECT_EQ(once, kart_imzasi("dis", &b));
  // Aynı değerler başka havuzda aynı imzayı, tek değeri farklı satır başka imzayı verir.
  Ham h;
  h.yer = "1";
  // The row is assigned to b first because the function takes an address, and b outlives the call.
  // Each kur() also brings a new pool, so equal signatures show that the signature depends on the
  // text and not on where it is stored.
  EXPECT_EQ(once, kart_imzasi("dis", &(b = kur(h))));
  h.pay = "5";
  EXPECT_NE(once, kart_imzasi("dis", &(b = kur(h))));
  // The payment goes back to NULL so that the name is the only difference in the next comparison.
  h.pay = Deger();
  h.hasta = "Ayşe Yılmazx";
  EXPECT_NE(once, kart_imzasi("dis", &(b = kur(h))));
  EXPECT_NE(once, kart_imzasi("ozel", &k.satirlar[0]));
}

TEST(RafPanosu, OkTuslari) {
  // Izgara: 0. satır 0-4, 1. satır 0-1, 3. satır (başlıktan sonra) 1 ve 3.
  const std::vector<std::string> sira = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  const std::map<std::string, std::pair<int, int>> konum = {{"a", {0, 0}}, {"b", {0, 1}}, {"c", {0, 2}},
                                                           {"d", {0, 3}}, {"e", {0, 4}}, {"f", {1, 0}},
                                                           {"g", {1, 1}}, {"h", {3, 1}}, {"i", {3, 3}}};
  struct Durum {
    std::optional<std::string> secili;
    int dr, dc;
    std::optional<std::string> sonuc;
  };
  // Without a valid selection any key goes to the first card. Left and right follow the list
  // across row ends, from e to f. Up and down go to the next row that has cards and take the
  // nearest column: e in column 4 lands on g in column 1, and g skips the missing row 2 to reach
  // h.
  const Durum durumlar[] = {
      {std::nullopt, 0, -1, "a"}, {"yok", 1, 0, "a"},      {"e", 0, 1, "f"},          {"f", 0, -1, "e"},
      {"a", 0, -1, std::nullopt}, {"i", 0, 1, std::nullopt}, {"e", 1, 0, "g"},         {"g", 1, 0, "h"},
      {"i", -1, 0, "g"},          {"h", 1, 0, std::nullopt}, {"b", -1, 0, std::nullopt},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(kart_git(sira, konum, d.secili, d.dr, d.dc), d.sonuc) << d.secili.value_or("-") << d.dr << d.dc;
  // Yukarıda eşit uzaklıkta iki kart: soldaki.
  EXPECT_EQ(kart_git({"x", "y", "z"}, {{"x", {0, 1}}, {"y", {0, 3}}, {"z", {1, 2}}}, std::string("z"), -1, 0), "x");
  EXPECT_EQ(kart_git({}, {}, std::nullopt, 1, 0), std::nullopt);
}

TEST(RafPanosu, SutunTekerlekGorunurluk) {
  // A second column fits from 396 on and a fifth from 984, which is 196 per further column. Widths
  // of 0 and 1 come before the window has a real size and give the full number; a real but narrow
  // width still gives one column.
  const std::pair<int, int> genislikler[] = {{0, 5}, {1, 5}, {2, 1}, {395, 1}, {396, 2}, {983, 4}, {984, 5}, {1000, 5}};
  for (auto [g, n] : genislikler) EXPECT_EQ(kart_sutun_sayisi(g, 5), n) << g;
  // One notch is 120 and scrolling down is positive. Parts of a notch are cut towards zero, so 180
  // moves one step and 60 none.
  const std::pair<int, int> adimlar[] = {{120, -1}, {-240, 2}, {180, -1}, {60, 0}, {-60, 0}, {-360, 3}};
  for (auto [d, a] : adimlar) EXPECT_EQ(tekerlek_adimi(d), a) << d;
  // The window shows 50 to 350 and the card covers 100 to 200, so nothing has to move. A card at
  // 40 gives 40 - 6 = 34. One at 300 ends at 400 and gives 400 - 300 + 6 = 106. At 3 the result
  // would be negative and is held at 0.
  EXPECT_EQ(gorunur_kesir(100, 100, 1000, 50, 300), std::nullopt);
  EXPECT_DOUBLE_EQ(*gorunur_kesir(40, 100, 1000, 50, 300), 34 / 1000.0);
  EXPECT_DOUBLE_EQ(*gorunur_kesir(300, 100, 1000, 50, 300), 106 / 1000.0);
  EXPECT_DOUBLE_EQ(*gorunur_kesir(3, 100, 1000, 50, 300), 0.0);
}

TEST(Doluluk, SeritMetinleri) {
  const Doluluk d = doluluk_hesapla(
      {{"7", "Buzdolabı"}, {"25", ""}, {"3", ""}, {"12", ""}, {"12", ""}, {"Raf", ""}, {"Çekmece", ""}, {"1. Kutu", ""},
       {"Eczacı Masası", ""}, {"", ""}});
  // This counts occupied places, not bags. The bag in 7 and the fridge counts twice and the one
  // without a place not at all, which gives 10 for ten entries.
  EXPECT_EQ(d.poset, 10);
  // Places that are plain numbers are sorted by value, with the count in brackets from two
  // upwards. 1. Kutu starts with a digit but is not a number, so it belongs to the special ones,
  // whose uppercase names follow byte order and put Ç after R.
  EXPECT_EQ(d.disler, "3 - 7 - 12(2) - 25");
  EXPECT_EQ(d.ozeller, (std::vector<std::pair<std::string, int>>{
                           {"1. KUTU", 1}, {"BUZDOLABI", 1}, {"ECZACI MASASI", 1}, {"RAF", 1}, {"ÇEKMECE", 1}}));
  // Numbers are compared by value, so 07 and 7 are one place.
  EXPECT_EQ(doluluk_hesapla({{"07", ""}, {"7", ""}}).disler, "7(2)");
  EXPECT_EQ(doluluk_hesapla({{"", ""}}).poset, 0);
  // Yer değiştiren iki poşet: imza aynı kalır.
  EXPECT_EQ(doluluk_hesapla({{"5", ""}, {"6", ""}}).imza, doluluk_hesapla({{"6", ""}, {"5", ""}}).imza);
}

// ---------------------------------------------------------------- veritabanı

class AskiOkuTest : public HoldTest {};

TEST_F(AskiOkuTest, SekmeninTekSorgusu) {
  const auto a = poset({.recete_no = "R1", .yer = "1", .soguk = "Buzdolabı", .ucret_alindi = 1, .hasta_payi = "12"});
  poset({.recete_no = "R2", .durum = "teslim"});
  const auto bos = poset({.recete_no = "R3", .yer = "2"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'PAROL'), (?, 'LANTUS')", {a, a});
  auto con = data::Baglanti::ac(db());
  const auto askida = aski_oku(con, "askida");
  // The sizes are asserted before the rows are indexed, since a short result would otherwise be
  // read past its end.
  ASSERT_EQ(askida.size(), 2u);
  ASSERT_EQ(askida[0].size(), 17u);
  const AskiSatiri s = satir_kur(askida[0], SIMDI);
  EXPECT_EQ(s["aski_yeri"], "1 + Buzdolabı");
  // Both orders of the two names are accepted, as this query does not promise one.
  EXPECT_TRUE(s["ilaclar"] == "PAROL / LANTUS" || s["ilaclar"] == "LANTUS / PAROL") << s["ilaclar"];
  EXPECT_EQ(satir_kur(askida[1], SIMDI).iid(), std::to_string(bos));
  // The placement tab shows the same waiting bags as askida, while tumu adds the delivered one.
  EXPECT_EQ(aski_oku(con, "yerlesim").size(), 2u);
  EXPECT_EQ(aski_oku(con, "teslim").size(), 1u);
  EXPECT_EQ(aski_oku(con, "tumu").size(), 3u);
  con.kapat();
  // Programın silmesi: poşet kalemleriyle birlikte gider.
  const auto okunan = duzenleme_oku(a);
  ASSERT_TRUE(okunan);
  // Deleting takes the values that were read along with the id. Both medicine rows belonged to
  // this bag, so none may remain, while the other two bags stay.
  EXPECT_EQ(duzenleme_sil(a, okunan->okunan), SilmeSonucu::Silindi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_kalemler").tam(), 0);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), 2);
}

// "Tümü" poşetleri ve kalemleri ayrı okuyup birleştirir: sonuç birleştirmeli deyimin verdiğiyle
// bayt bayt ve türüyle aynı olmalı (kalem sırası, NULL ve boş adlar, kalemsiz poşet, başka türden
// poşet numarası, sahipsiz kalem, sayı ve ikili ad).
TEST_F(AskiOkuTest, TumuBirlestirmeliDeyimleAyni) {
  // The variables matter later because the items are bound to them by id. The bag b ends up with
  // ZİNCO and an empty name, and its result keeps the separator at the end: empty text is joined,
  // NULL is skipped.
  const auto a = poset({.recete_no = "R1", .yer = "1", .ucret_alindi = 1, .hasta_payi = "12"});
  const auto b = poset({.recete_no = "R2", .durum = "teslim"});
  const auto c = poset({.recete_no = "R3"});
  const auto d = poset({.recete_no = "R4"});
  const auto e = poset({.recete_no = "R5"});
  poset({.recete_no = "R6"});  // kalemsiz
  // Kalemler poşet sırasına göre karışık eklenir: aynı poşetinkiler id sırasıyla birleşmeli.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'ZİNCO'), (?, 'PAROL'), (?, ''), (?, 'LANTUS'), "
           "(?, NULL), (?, NULL), (?, ''), (?, 12.5), (?, 'SAHİPSİZ'), (?, 'METİN NUMARA')",
           {b, a, b, a, c, d, d, e, 987654, "x"});
  // A binary name has to survive the joining with its bytes unchanged, and c has a NULL both
  // before and after it.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, ?), (?, NULL)", {c, Deger::Blob{'A', 'B'}, c});
  // Poşetin son kalemi kalem aralıklarının sonuncusunda: bölünmüş okumada da adlar id sırasıyla.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'SON')", {a});
  auto con = data::Baglanti::ac(db());
  // Kalemin poşet numarası okumanın en küçük poşet id'sinden farkıyla tutulur: önce id'ler dar bir
  // aralıkta (sahipsiz kalemler aralığın dışında, altında ve üstünde), sonra dört milyarı aşan bir
  // aralıkta (numaranın kendisi).
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (-7, 'EKSİ SAHİPSİZ'), (0, 'SIFIR SAHİPSİZ')");
  for (const int adim : {0, 1}) {
    if (adim == 1) {
      // This id is 2^33 + 5. Cut to 32 bits it would become 5 and its medicines would end up with
      // one of the first bags, and the ownerless neighbour 8589934596 would become 4 in the same
      // way.
      calistir("INSERT INTO askiler(id, recete_no) VALUES (8589934597, 'UZAK')");
      calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (8589934597, 'UZAK İLAÇ'), (?, 'GENİŞ'), "
               "(8589934596, 'KOMŞU SAHİPSİZ'), (8589934597, 'UZAK İKİNCİ')",
               {a});
    }
    // The single joined statement defines the correct answer. LEFT JOIN keeps bags without items,
    // and rows of items without a bag drop out.
    const auto beklenen = con.calistir(
        "SELECT a.id, a.hasta_adi, a.recete_no, a.kosan_personel, a.koyma_zamani, a.not_, a.telefon, a.durum, "
        "a.teslim_personel, a.teslim_zamani, a.teslim_kime, a.teslim_notu, GROUP_CONCAT(k.ilac_adi, ' / '), "
        "a.aski_yeri, a.aski_yeri_soguk, a.ucret_alindi, a.hasta_payi "
        "FROM askiler a LEFT JOIN aski_kalemler k ON k.aski_id = a.id GROUP BY a.id ORDER BY a.id");
    // Tek parça, her parçada bir iki poşet, poşetten çok parça: aralıklar ayrı bağlantılarda okunur.
    for (const std::size_t parca : {0u, 1u, 2u, 3u, 7u}) {
      SCOPED_TRACE("adım " + std::to_string(adim));
      // A value of 0 goes through aski_oku, the way the page takes, and the other values call the
      // divided read directly with the given number of parts.
      const auto tumu = parca == 0 ? aski_oku(con, "tumu") : tum_askiler_oku(con, parca, 0);
      ASSERT_EQ(tumu.size(), beklenen.size()) << parca << " parça";
      for (std::size_t i = 0; i < tumu.size(); ++i)
        EXPECT_EQ(tumu[i].degerler(), beklenen[i].degerler()) << parca << " parça, satır " << i;
      // In the second round the first bag gains a medicine whose row comes after those of the
      // distant bag. It still has to stand at the end of its own list.
      EXPECT_EQ(satir_kur(tumu[0], SIMDI)["ilaclar"], adim ? "PAROL / LANTUS / SON / GENİŞ" : "PAROL / LANTUS / SON");
      EXPECT_EQ(satir_kur(tumu[1], SIMDI)["ilaclar"], "ZİNCO / ");
      EXPECT_EQ(satir_kur(tumu[5], SIMDI)["ilaclar"], "-");
      if (adim == 1) {
        EXPECT_EQ(satir_kur(tumu.back(), SIMDI)["ilaclar"], "UZAK İLAÇ / UZAK İKİNCİ");
      }
      // The read may open a transaction for itself, but must not leave one behind on the caller's
      // connection.
      EXPECT_FALSE(con.islem_acik()) << parca << " parça";
    }
  }
  // Removes the distant bag, so that the counts below start from the six original ones.
  calistir("DELETE FROM askiler WHERE id = 8589934597");
  // Başka bağlantının yazıp commit etmediği görülmez; okuma onun kilidini beklemeden biter.
  auto yazan = data::Baglanti::ac(db());
  yazan.calistir("BEGIN IMMEDIATE");
  yazan.calistir("INSERT INTO askiler(recete_no) VALUES ('YARIM')");
  EXPECT_EQ(tum_askiler_oku(con, 3, 0).size(), 6u);
  yazan.rollback();
  // Açık işlemin içinde çağrılınca ona dokunmaz ve işlemin kendi yazdığını da okur (öteki
  // bağlantılar onu göremezdi: tek parça).
  con.calistir("BEGIN");
  con.calistir("INSERT INTO askiler(recete_no) VALUES ('ISLEMDE')");
  for (const std::size_t parca : {1u, 3u}) {
    const auto r = tum_askiler_oku(con, parca, 0);
    // Six stored bags plus the one written in this open transaction.
    ASSERT_EQ(r.size(), 7u) << parca << " parça";
    EXPECT_EQ(r.back()[2].metin(), "ISLEMDE");
  }
  EXPECT_EQ(aski_oku(con, "tumu").size(), 7u);
  EXPECT_TRUE(con.islem_acik());
  con.rollback();
}

// Çok kalemli okumada aralıklar geçtikleri kalemlerin sayfalarını okurken bırakır: her kalem parçası
// her poşet aralığının kalemlerini tutar (kalemler poşet sırasına göre iki kez karışık eklendi), her
// aralık yalnızca kendi geçtiklerini bırakmalı. Sonuç birleştirmeli deyimin verdiğiyle aynı.
TEST_F(AskiOkuTest, KalemleriBirakanOkumaDeyimleAyni) {
  // Explicit ids from 1 to 3000 without gaps. The lookup by id near the end of this test depends
  // on that.
  calistir("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000) "
           "INSERT INTO askiler(id, recete_no, hasta_adi) SELECT i, 'R' || i, 'Hasta ' || (i % 97) FROM s");
  // İlk yarı poşet sırasıyla, ikinci yarı tersinden: her kalem parçası bütün poşetlerin kalemlerini tutar.
  calistir("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 3000 * 60 - 1) "
           "INSERT INTO aski_kalemler(aski_id, ilac_adi) SELECT 1 + i / 60, 'İLAÇ ' || (i % 60) || '-' || (i / 60 % 7) FROM s");
  // Integer division gives 60 items to each bag per statement, 120 in total. Item i = 0 belongs to
  // bag 1 in the first statement and to bag 3000 in this one, so a bag's two groups lie at
  // opposite ends of the table, except near the middle.
  calistir("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 3000 * 60 - 1) "
           "INSERT INTO aski_kalemler(aski_id, ilac_adi) SELECT 3000 - i / 60, 'SON ' || (i % 60) FROM s");
  auto con = data::Baglanti::ac(db());
  const auto beklenen = con.calistir(
      "SELECT a.id, a.hasta_adi, a.recete_no, a.kosan_personel, a.koyma_zamani, a.not_, a.telefon, a.durum, "
      "a.teslim_personel, a.teslim_zamani, a.teslim_kime, a.teslim_notu, GROUP_CONCAT(k.ilac_adi, ' / '), "
      "a.aski_yeri, a.aski_yeri_soguk, a.ucret_alindi, a.hasta_payi "
      "FROM askiler a LEFT JOIN aski_kalemler k ON k.aski_id = a.id GROUP BY a.id ORDER BY a.id");
  ASSERT_EQ(beklenen.size(), 3000u);
  // The number of parts changes how many items a range passes over before it can let go of pages.
  // The result must not depend on it.
  for (const std::size_t parca : {1u, 2u, 3u}) {
    const auto tumu = tum_askiler_oku(con, parca, 0);
    ASSERT_EQ(tumu.size(), beklenen.size()) << parca << " parça";
    for (std::size_t i = 0; i < tumu.size(); ++i)
      ASSERT_EQ(tumu[i].degerler(), beklenen[i].degerler()) << parca << " parça, satır " << i;
    // Sayfanın modeli de aynı kalemleri okur (satırlar okunurken kurulur).
    const auto h = askilari_oku(con, "tumu", SIMDI, Siralama{}, {}, Bolme{parca, 0});
    ASSERT_EQ(h.satirlar.size(), 3000u);
    // The model is sorted by patient name while the expected rows are in id order. So each row is
    // looked up through its id minus one instead of by position.
    for (const auto& r : h.satirlar)
      ASSERT_EQ(r["ilaclar"], satir_kur(beklenen[static_cast<std::size_t>(r.id - 1)], SIMDI)["ilaclar"]) << r.id;
  }
}

// Sayfanın okuması satırları okurken kurar: her sekmede model, satırları bellekte toplayıp kuranla
// aynı olmalı (metinler, günler, ücret, etiket, sıra, özet); kolonlarda sayı, ondalık, ikili ve NULL.
TEST_F(AskiOkuTest, SayfaninOkumasiToplayanlaAyni) {
  const auto a = poset({.recete_no = "R1", .yer = "3", .hasta = "Şule Çakır", .ucret_alindi = 1, .hasta_payi = "12"});
  const auto b = poset({.recete_no = "R2", .durum = "teslim", .hasta = "ali veli", .ucret_alindi = 0});
  const auto c = poset({.recete_no = "R3", .soguk = "Buzdolabı", .hasta = "İsmail Işık"});
  const auto d = poset({.recete_no = "R4", .durum = "teslim", .hasta = "Zeynep"});
  // SQLite keeps a type per value, so a column can hold a number in one row and text in the next.
  // These updates place a decimal payment, a numeric prescription number and a time with blanks
  // around it in the same bag.
  calistir("UPDATE askiler SET hasta_payi = 12.5, recete_no = 4711, koyma_zamani = '  2026-01-02 09:05:00 ' WHERE id = ?", {a});
  calistir("UPDATE askiler SET aski_yeri = 7, not_ = ?, teslim_zamani = '2026-03-01 10:00', teslim_kime = 'eşi' "
           "WHERE id = ?",
           {Deger::Blob{'N', 'O', 'T'}, b});
  calistir("UPDATE askiler SET koyma_zamani = 'dün akşam', telefon = 5321234567 WHERE id = ?", {c});
  calistir("UPDATE askiler SET koyma_zamani = '2025-12-31 23:59', teslim_zamani = '2026-03-14 08:00' WHERE id = ?", {d});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'PAROL'), (?, 3.25), (?, 'LANTUS'), (?, NULL)",
           {a, a, b, c});
  auto con = data::Baglanti::ac(db());
  // Bütün poşetlerin okuması parçalarda da (her parça ortak listenin kendi dilimine yazar): id'ler
  // sık, sonra seyrek (aralığın genişliği poşetlerden çok: dilimler sayımla) ve aradan silinmiş.
  for (const int adim : {0, 1}) {
    if (adim == 1) {
      // Two ids far from the rest leave wide gaps, and deleting c opens one among the small ids.
      // Ranges of equal width would then be mostly empty.
      calistir("INSERT INTO askiler(id, recete_no, hasta_adi, durum) VALUES (900000, 'R9', 'Uzak Kimlik', 'teslim')");
      calistir("INSERT INTO askiler(id, recete_no, hasta_adi) VALUES (450000, 'R8', 'Orta Kimlik')");
      calistir("DELETE FROM askiler WHERE id = ?", {c});
    }
    // The default division and 1, 3 and 4 parts are tried. In the first round four parts meet four
    // bags.
    for (const Bolme bolme : {Bolme{}, Bolme{1, 0}, Bolme{3, 0}, Bolme{4, 0}})
      for (const auto sekme : SEKMELER)
        for (const Siralama& sira : {Siralama{}, Siralama{"koyma_zamani", false}}) {
          SCOPED_TRACE(std::string(sekme) + " parça " + std::to_string(bolme.parca) + " adım " + std::to_string(adim));
          const auto okunan = askilari_oku(con, sekme, SIMDI, sira, {}, bolme);
          // The reference reads the rows into memory first and builds the model afterwards. Sort
          // order and summary go through the same settings.
          const auto toplanan = askilari_hazirla(aski_oku(con, sekme), SIMDI, sira);
          // Tümü, teslim edilenler, askıdakiler: önce dört poşet, sonra iki eklenen ve bir silinen.
          const std::size_t beklenen[2][3] = {{4, 2, 2}, {5, 3, 2}};
          EXPECT_EQ(okunan.satirlar.size(), beklenen[adim][sekme == "tumu" ? 0 : sekme == "teslim" ? 1 : 2]);
          ASSERT_EQ(okunan.satirlar.size(), toplanan.satirlar.size()) << sekme;
          EXPECT_EQ(okunan.ozet, toplanan.ozet) << sekme;
          for (std::size_t i = 0; i < okunan.satirlar.size(); ++i) {
            const auto &x = okunan.satirlar[i], &y = toplanan.satirlar[i];
            EXPECT_EQ(x.iid(), y.iid()) << sekme << " " << i;
            for (std::size_t k = 0; k < AskiSatiri::ALAN; ++k)
              EXPECT_EQ(x.metin(k), y.metin(k)) << sekme << " " << x.iid();
            // The number of the row within its model is compared too, as the summaries are found
            // through it.
            EXPECT_EQ(std::tuple(x.gun(), x.ucret(), x.etiket(), x.no),
                      std::tuple(y.gun(), y.ucret(), y.etiket(), y.no))
                << sekme << " " << x.iid();
          }
        }
  }
  // Okunan değerlerin kendisi: ondalık pay, sayı olarak reçete, boşlukla çevrili zaman.
  const auto tumu = askilari_oku(con, "tumu", SIMDI, Siralama{}, {}, Bolme{3, 0});
  // The model is sorted by name, so the bag is found by its id and not by its position.
  const auto it = std::find_if(tumu.satirlar.begin(), tumu.satirlar.end(),
                               [&](const AskiSatiri& s) { return s.iid() == std::to_string(a); });
  ASSERT_NE(it, tumu.satirlar.end());
  EXPECT_EQ((*it)["tutar"], "12.5 TL");
  EXPECT_EQ((*it)["recete_no"], "4711");
  EXPECT_EQ((*it)["koyma_zamani"], "02/01/2026 09:05");
  EXPECT_EQ((*it)["ilaclar"], "PAROL / 3.25");
}

// "Tümü"nün ilk ekranı bütün okumanın ilk satırlarıdır: aynı poşetler, aynı sırayla, aynı metinler,
// etiketler ve özetler; aynı adlı poşetler id sırasıyla, Türk abecesi, NULL, boş ve sayı ad, iki yön.
TEST_F(AskiOkuTest, IlkEkranButunOkumaninIlkSatirlari) {
  const char* adlar[] = {"Ayşe Kaya", "ali veli", "Çiğdem Şen", "cem can", "İsmail Işık", "ırmak", "Ayşe Kaya",
                         "Zeynep", "Özlem", "ümit", "Ayşe Kaya", "", "Ali Veli"};
  std::vector<std::int64_t> idler;
  // Every third bag from index 0 is delivered, which makes 5 of 13. One of them later gets a
  // status that is not text, and 4 remain in the delivered tab.
  for (std::size_t i = 0; i < std::size(adlar); ++i)
    idler.push_back(poset({.recete_no = "R" + std::to_string(i), .durum = i % 3 ? "askida" : "teslim",
                           .hasta = adlar[i], .ucret_alindi = static_cast<std::int64_t>(i % 2)}));
  // Replaces two names after the insert, because the helper takes the name as text and could not
  // store a number.
  calistir("UPDATE askiler SET hasta_adi = NULL WHERE id = ?", {idler[1]});
  calistir("UPDATE askiler SET hasta_adi = 42 WHERE id = ?", {idler[4]});
  // Çiplerin sınırları: 10, 30 ve 60 günün bir dakika öncesi ve tam anı, ileri, okunamayan, NULL ve
  // sayı zaman; ücrette NULL, 32 bite sığmayan sayı ve metin "1".
  const std::pair<const char*, data::Deger> zamanlar[] = {
      {"koyma", Deger("2026-03-05 12:01")}, {"koyma", Deger("2026-03-05 12:00")}, {"koyma", Deger("2026-02-13 12:00")},
      {"koyma", Deger("2026-01-14 11:59")}, {"koyma", Deger("2026-03-16 08:00")}, {"koyma", Deger("bozuk")},
      {"koyma", Deger()},                   {"koyma", Deger(std::int64_t{20260101})},           {"ucret", Deger()},
      {"ucret", Deger(std::int64_t{5'000'000'000})}, {"ucret", Deger("1")}};
  // Entry i goes to bag i. At 12:01 on 5 March the age is 9 days and 23 hours, so that bag is not
  // yet under the 10-day chip; one minute earlier it is.
  for (std::size_t i = 0; i < std::size(zamanlar); ++i) {
    const auto& [alan, d] = zamanlar[i];
    // Compared as string_view because comparing two const char* would compare addresses.
    if (std::string_view(alan) == "koyma")
      calistir("UPDATE askiler SET koyma_zamani = ? WHERE id = ?", {d, idler[i]});
    else
      calistir("UPDATE askiler SET ucret_alindi = ? WHERE id = ?", {d, idler[i]});
  }
  // Poşetlerin kalemleri birbirine karışık id'lerle: her poşetinkiler kendi kalem sırasıyla birleşir.
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi) VALUES (?, 'PAROL'), (?, 'ZİNCO'), (?, NULL), (?, 7),\n"
           "(?, 'LANTUS'), (?, 'ARVELES')",
           {idler[0], idler[6], idler[0], idler[10], idler[0], idler[6]});
  // Bir poşetin durumu metin değil: "Teslim Edilenler"de değil, "Tümü"nde var.
  calistir("UPDATE askiler SET durum = CAST('teslim' AS BLOB) WHERE id = ?", {idler[3]});
  auto con = data::Baglanti::ac(db());
  // Sizes 1 and 4 cut the list, and 100 is more than there are bags. Repeated names in the list
  // make ties likely to fall on the cut.
  for (const char* sekme : {"tumu", "teslim"})
  for (const Siralama& sira : {Siralama{}, Siralama{"hasta_adi", false}})
    for (const std::size_t k : {1u, 4u, 100u}) {
      SCOPED_TRACE(sekme);
      const auto tam = askilari_oku(con, sekme, SIMDI, sira);
      // The first screen is read within a transaction opened here. Nothing is written, so it ends
      // with a rollback.
      con.calistir("BEGIN");
      const auto ilk = ilk_ekran_oku(con, SIMDI, sira, k, sekme);
      con.rollback();
      ASSERT_TRUE(ilk);
      // The total covers the whole tab and not just the k rows returned, so the count on screen
      // does not jump when the rest arrives.
      EXPECT_EQ(ilk->toplam, tam.satirlar.size());
      // Çip sayıları bütün satırlarınkiyle aynı: satırlar gelince çipler değişmez.
      const CipSayilari c = cip_sayilari(tam.satirlar);
      EXPECT_EQ(ilk->cipler, c) << ilk->cipler.gun10 << "/" << ilk->cipler.gun30 << "/" << ilk->cipler.gun60 << " "
                                << ilk->cipler.ucret1 << "/" << ilk->cipler.ucret0;
      // Checks the test data itself: strictly falling and non-zero counts mean that each limit
      // separates some bags. If they were all equal, the comparison above would prove little.
      if (std::string_view(sekme) == "tumu")
        EXPECT_TRUE(c.gun10 > c.gun30 && c.gun30 > c.gun60 && c.gun60 > 0 && c.ucret1 > 0 && c.ucret0 > 0);
      else
        EXPECT_EQ(tam.satirlar.size(), 4u);
      ASSERT_EQ(ilk->satirlar.satirlar.size(), std::min(k, tam.satirlar.size()));
      for (std::size_t i = 0; i < ilk->satirlar.satirlar.size(); ++i) {
        const auto &x = ilk->satirlar.satirlar[i], &y = tam.satirlar[i];
        ASSERT_EQ(x.iid(), y.iid()) << sira.yon << " k=" << k << " satır " << i;
        for (std::size_t a = 0; a < AskiSatiri::ALAN; ++a) EXPECT_EQ(x.metin(a), y.metin(a)) << x.iid();
        EXPECT_EQ(std::tuple(x.gun(), x.ucret(), x.etiket()), std::tuple(y.gun(), y.ucret(), y.etiket())) << x.iid();
        // Row numbers differ between the short and the full model, so each summary is fetched
        // through the number in its own model.
        EXPECT_EQ(ilk->satirlar.ozet.ozetler[x.no], tam.ozet.ozetler[y.no]) << x.iid();
      }
    }
  // Sayfanın okuması ilk ekranı bütün satırlardan önce yalnızca "Tümü"nde ve "Teslim Edilenler"de,
  // hasta adı sırasında verir.
  for (const auto& [sekme, sira, gelmeli] :
       {std::tuple{"tumu", Siralama{}, true}, {"askida", Siralama{}, false}, {"teslim", Siralama{}, true},
        {"tumu", Siralama{"soyisim", true}, false}, {"teslim", Siralama{"teslim_zamani", true}, false}}) {
    std::vector<std::string> gelen;
    // The callback runs before the function returns and only notes the ids. They are compared
    // afterwards, when the complete list is known.
    const auto tam = askilari_oku(con, sekme, SIMDI, sira, [&](IlkEkran i) {
      for (const auto& r : i.satirlar.satirlar) gelen.push_back(r.iid());
    });
    // A list that stays empty means that no first screen came. Only the name sort in the two large
    // tabs delivers one; the surname counts as a different sort.
    ASSERT_EQ(!gelen.empty(), gelmeli) << sekme;
    for (std::size_t i = 0; i < gelen.size(); ++i) EXPECT_EQ(gelen[i], tam.satirlar[i].iid()) << sekme;
    EXPECT_FALSE(con.islem_acik());
  }
  // Other sorts and tabs return nothing instead of a wrong beginning, and the caller has to wait
  // for the full read.
  EXPECT_FALSE(ilk_ekran_oku(con, SIMDI, Siralama{"koyma_zamani", true}, 5));
  EXPECT_FALSE(ilk_ekran_oku(con, SIMDI, Siralama{}, 5, "askida"));
}

// Sekme sayıları değişim kaydıyla: her adımda baştan saymanın verdiğiyle aynı (ekleme, teslim,
// geri alma, silme, başka bağlantının yazısı, kimlik ve durum değişimleri, bitlere sığmayan kimlik,
// kaydı tutmayan dosya).
TEST_F(AskiOkuTest, SekmeSayaciSaymaylaAyni) {
  auto a = poset({.recete_no = "A"});
  poset({.recete_no = "B", .durum = "teslim"});
  auto con = data::Baglanti::ac(db());
  // The counter can only follow changes that are recorded. Without this condition the test would
  // pass through plain counting alone and show nothing about the record.
  ASSERT_TRUE(data::degisim_kaydi_tam(con));
  // One counter lives through all steps, and that is the point: its state from one step is the
  // starting value of the next.
  SekmeSayaci sayac;
  // Counts from scratch with sekme_sayilari and compares the counter with it. An error made in one
  // step would stay in the state and show up in the later ones too, so the first step that fails
  // is the one to look at.
  auto ayni = [&](const char* adim) {
    const auto beklenen = sekme_sayilari(con);
    const auto r = sayac.oku(con);
    EXPECT_EQ(std::tuple(r.askida, r.teslim, r.diger), std::tuple(beklenen.askida, beklenen.teslim, beklenen.diger))
        << adim;
    // Üçü birlikte tablonun bütün satırları (yedek sayfasının "Askı" sayısı).
    EXPECT_EQ(r.toplam(), (*con.tek("SELECT COUNT(*) FROM askiler"))[0].tam()) << adim;
    EXPECT_FALSE(con.islem_acik()) << adim;
  };
  ayni("ilk");
  // A second read with no change in between must not apply the same records twice.
  ayni("değişmeden");
  const auto c = poset({.recete_no = "C"});
  ayni("ekleme");
  calistir("UPDATE askiler SET durum = 'teslim' WHERE id = ?", {a});
  ayni("teslim");
  calistir("UPDATE askiler SET durum = 'askida' WHERE id = ?", {a});
  ayni("geri alma");
  calistir("DELETE FROM askiler WHERE id = ?", {c});
  ayni("silme");
  {
    auto oteki = data::Baglanti::ac(db());
    // Written through a connection of its own and committed, so the counter has to notice changes
    // that did not pass through con.
    oteki.calistir("INSERT INTO askiler(recete_no, durum) VALUES ('D', 'teslim')");
    oteki.commit();
  }
  ayni("başka bağlantı");
  // Kimliği değişen poşet, başka durum, NULL durum, yüz bin sonrasına kimlik, boşalan tablo.
  calistir("UPDATE askiler SET id = 500 WHERE id = ?", {a});
  ayni("kimlik değişti");
  calistir("UPDATE askiler SET durum = 'iptal' WHERE id = 500");
  ayni("başka durum");
  calistir("UPDATE askiler SET durum = NULL WHERE recete_no = 'B'");
  ayni("NULL durum");
  // Aralıkların kıyısındaki durumlar ve sayı: her biri tek bir kez sayılır.
  for (const char* d : {"askid", "askidaa", "teslii", "teslimm", "Askida", ""}) {
    // These texts lie directly beside askida and teslim in sort order or differ only in case. The
    // K before the prescription number lets a later step pick out one of them.
    calistir("INSERT INTO askiler(recete_no, durum) VALUES (?, ?)", {std::string("K") + d, std::string(d)});
    ayni(d);
  }
  calistir("INSERT INTO askiler(recete_no, durum) VALUES ('S', 7)");
  ayni("sayı durum");
  {
    auto oteki = data::Baglanti::ac(db());
    oteki.calistir("DELETE FROM askiler WHERE recete_no = 'S'");
    // Kaskid is the bag that got the status askid in the loop above. It moves from the other group
    // to the waiting one in the same transaction as a deletion.
    oteki.calistir("UPDATE askiler SET durum = 'askida' WHERE recete_no = 'Kaskid'");
    oteki.commit();
  }
  ayni("başka bağlantının silmesi ve durumu");
  calistir("UPDATE askiler SET durum = 'askida' WHERE id = 500");
  calistir("INSERT INTO askiler(id, recete_no, durum) VALUES (123456, 'E', 'teslim')");
  ayni("büyük kimlik");
  // Nine billion needs more than 32 bits. The next step changes the status of this bag, so the
  // counter must also know its former state.
  calistir("INSERT INTO askiler(id, recete_no, durum) VALUES (9000000000, 'F', 'askida')");
  ayni("sığmayan kimlik");
  calistir("UPDATE askiler SET durum = 'teslim' WHERE id = 9000000000");
  ayni("sığmayan kimliğin teslimi");
  // Emptying the table must bring all three counts to zero, and the insert that follows must count
  // up from there.
  calistir("DELETE FROM askiler");
  ayni("boş");
  const auto g = poset({.recete_no = "G"});
  ayni("boştan sonra");
  // The first bag was deleted with the rest, so a now refers to the new one, which the final
  // update needs.
  a = g;
  // Without this trigger status changes are no longer recorded. The counter must notice that and
  // still return the right numbers for the update below.
  calistir("DROP TRIGGER degisim_aski_guncelle");
  ayni("kayıtsız");
  calistir("UPDATE askiler SET durum = 'teslim' WHERE id = ?", {a});
  ayni("kayıtsız teslim");
}

TEST(KayitNo, YalnizcaButunTamSayi) {
  // The whole text must be digits. 9007199254740993 is 2^53 + 1, which a double can't hold, so
  // reading by way of a floating-point number would show up here. A number above the 64-bit range
  // gives no value instead of being capped.
  const std::pair<std::string_view, std::optional<std::int64_t>> ornekler[] = {
      {"42", 42}, {"0", 0}, {"9007199254740993", 9007199254740993LL}, {"", std::nullopt},
      {"42a", std::nullopt}, {" 42", std::nullopt}, {"I001", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& [iid, beklenen] : ornekler) EXPECT_EQ(kayit_no(iid), beklenen) << "'" << iid << "'";
}

TEST(SagMenu, TeslimEdilmisteYenidenAskiOtekindeTeslim) {
  using E = SagMenuEylemi;
  struct Ornek {
    std::string_view durum;
    std::vector<E> eylemler;
  };
  // Only the status teslim offers putting the bag back. An empty status is handled like a waiting
  // bag and still offers delivery.
  const Ornek ornekler[] = {
      {"askida", {E::Duzenle, E::Ayrac, E::FisBas, E::WhatsApp, E::Ayrac, E::Teslim, E::Ayrac, E::Sil}},
      {"teslim", {E::Duzenle, E::Ayrac, E::FisBas, E::WhatsApp, E::Ayrac, E::YenidenAski, E::Ayrac, E::Sil}},
      {"", {E::Duzenle, E::Ayrac, E::FisBas, E::WhatsApp, E::Ayrac, E::Teslim, E::Ayrac, E::Sil}},
  };
  for (const auto& o : ornekler) {
    std::vector<E> eylemler;
    for (const auto& g : sag_menu(o.durum)) {
      eylemler.push_back(g.eylem);
      // A separator has no text and every other entry must have one, so an action can't appear as
      // a blank line in the menu.
      EXPECT_EQ(g.etiket.empty(), g.eylem == E::Ayrac) << o.durum;  // çizgi dışında her girdinin yazısı var
    }
    EXPECT_EQ(eylemler, o.eylemler) << o.durum;
  }
  // Index 5 is the entry that depends on the status, counted with the separators: edit, line,
  // receipt, WhatsApp, line, then this one.
  EXPECT_EQ(sag_menu("teslim")[5].etiket, "🔄   Yeniden Askıya Al");
  EXPECT_EQ(sag_menu("askida")[5].etiket, "✅   Teslim Edildi Yap");
}

}  // namespace
}  // namespace morvadelin::hold::test
