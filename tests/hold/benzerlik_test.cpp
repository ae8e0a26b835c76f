// Yakın kayıt araması küçük bir fikstür veritabanında: soyadı (LIKE'ın harf kuralı, joker kaçışı),
// cari grup ve transfer yolu (kimliksiz poşet hiç, hastanın kendi poşetleri grupta yok), rehber
// kaydının kimlikle ya da adla bulunması; pencerenin boyu, süresi ve satır metni; sorgu planı.
#include "hold/benzerlik.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/baglanti.h"
#include "hold_yardim.h"

namespace morvadelin::hold {
namespace {

using test::HoldTest;
using test::PosetTanimi;

class BenzerlikTest : public HoldTest {
 protected:
  void SetUp() override {
    HoldTest::SetUp();
    // tc is optional so that a bag can lack an identity in two ways, std::nullopt (Ece Ak) and an
    // empty string (Zeynep Kara); neither may turn up in a group section.
    auto ekle = [&](const char* hasta, std::optional<std::string> tc, const char* rno, const char* yer,
                    const char* durum = "askida") {
      PosetTanimi p;
      p.hasta = hasta;
      p.tc = std::move(tc);
      p.recete_no = rno;
      p.yer = yer;
      p.durum = durum;
      return poset(p);
    };
    ekle("Ayşe YILMAZ", "T1", "R1", "1");
    ekle("Mehmet Yılmaz", "T2", "R2", "2");   // ı, I'nın küçüğü sayılmaz
    ekle("Ali yilmaz", "T3", "R3", "3");      // ASCII harfler büyük/küçük farksız
    // The surname pattern ends with the surname, as in "% YILMAZ" below, so neither the trailing
    // space here nor the longer YILMAZOĞLU matches: R4 and R5 are in no expected list.
    ekle("Veli YILMAZ ", "T4", "R4", "4");    // soyadından sonra boşluk
    ekle("Can YILMAZOĞLU", "T5", "R5", "5");  // son sözcük yalnızca onunla başlıyor
    ekle("Fatma YILMAZ", "T6", "R6", "6", "teslim");
    hasan = ekle("Hasan Demir", "T7", "R7", "7");
    ekle("Zeynep Kara", std::string(), "R8", "8");
    ekle("Ece Ak", std::nullopt, "R9", "9");
    ekle("Deniz Şen", "T10", "", "");
    // Matches "a%c" and "abx_" as soon as % or _ acts as a joker, so those two cases stay empty
    // only while both are escaped.
    ekle("Bir abxc", "T11", "R11", "11");
    auto rehber = [&](const char* ad, std::optional<std::string> tc, std::optional<std::string> grup,
                      std::optional<std::string> yol) {
      test::sql_calistir("INSERT INTO hastalar(ad_soyad, tc_tam, cari_grup_adi, diger2) VALUES (?,?,?,?)",
                         {ad, tc, grup, yol});
    };
    // The spaces matter. The section title shows the trimmed "Kargo A", while the stored text
    // keeps its spaces and does not match it: without an identity Ayşe turns up under Hat 3 but
    // not under Kargo A.
    rehber("Ayşe YILMAZ", "T1", "  Kargo A ", "Hat 3");
    // Mehmet is alone in his group and his own bag is left out by identity, so T2 gives no group
    // section. A fallback to the name Ayşe YILMAZ would show up as Kargo A and Hat 3.
    rehber("Mehmet Yılmaz", "T2", "Yalnız grup", std::nullopt);
    rehber("Ali yilmaz", "T3", "", std::nullopt);
    rehber("Hasan Demir", "T7", "Kargo A", "Hat 3");
    rehber("Deniz Şen", "T10", "Kargo A", "Hat 3");
    rehber("Zeynep Kara", std::string(), "Kargo A", "Hat 3");  // kimliksiz kayıt grubu taşısa da
    rehber("Ece Ak", std::nullopt, "Kargo A", "Hat 3");
  }
  // haric = -1 excludes no bag, and an empty tc leaves the lookup to the name. Group sections stay
  // in the order they arrive, so their order is part of what is compared.
  std::vector<BenzerBolum> bul(const std::string& ad, std::int64_t haric = -1, const std::string& tc = {}) {
    data::Baglanti con = data::Baglanti::ac(db());
    auto b = benzerlik_bul(con, ad, haric, tc);
    // Soyadı bölümü sıra vermez: karşılaştırma için reçete numarasıyla sıralanır.
    for (auto& bolum : b)
      if (bolum.baslik == "Aynı soyisim")
        std::sort(bolum.satirlar.begin(), bolum.satirlar.end(),
                  [](const auto& x, const auto& y) { return x.recete_no < y.recete_no; });
    return b;
  }
  std::int64_t hasan = 0;
};

const BenzerSatir AYSE{"Ayşe YILMAZ", "R1", "1"}, ALI{"Ali yilmaz", "R3", "3"}, HASAN{"Hasan Demir", "R7", "7"},
    DENIZ{"Deniz Şen", "", ""};

TEST_F(BenzerlikTest, SoyadiGrupVeYolBolumleri) {
  using B = std::vector<BenzerBolum>;
  struct Ornek {
    const char* ad;
    std::string hasta;
    std::int64_t haric;
    std::string tc;
    B beklenen;
  } ornekler[] = {
      {"kimlikle üç bölüm", "Ayşe YILMAZ", -1, "T1",
       B{{"Aynı soyisim", {AYSE, ALI}},
         {"Aynı cari grup · Kargo A", {HASAN, DENIZ}},
         {"Aynı transfer yolu · Hat 3", {HASAN, DENIZ}}}},
      {"dışarıda bırakılan poşet", "Ayşe YILMAZ", -2, "T1", {}},  // aşağıda haric = Hasan
      // Kimlik verilmeyince ya da başka kimlikle hastanın kendi poşeti de grupta görünür.
      {"kimliğin kaydı yok: adla", "Ayşe YILMAZ", -1, "T99",
       B{{"Aynı soyisim", {AYSE, ALI}},
         {"Aynı cari grup · Kargo A", {HASAN, DENIZ}},
         {"Aynı transfer yolu · Hat 3", {AYSE, HASAN, DENIZ}}}},
      {"kimliksiz: adla, kimse dışarıda değil", "Ayşe YILMAZ", -1, "",
       B{{"Aynı soyisim", {AYSE, ALI}},
         {"Aynı cari grup · Kargo A", {HASAN, DENIZ}},
         {"Aynı transfer yolu · Hat 3", {AYSE, HASAN, DENIZ}}}},
      {"ad tam eşleşmeli", "  Ayşe   YILMAZ ", -1, "", B{{"Aynı soyisim", {AYSE, ALI}}}},
      {"kaydı olan kimlikte ad sorulmaz", "Ayşe YILMAZ", -1, "T2", B{{"Aynı soyisim", {AYSE, ALI}}}},
      {"boş grup ve yol", "Ali yilmaz", -1, "T3", B{{"Aynı soyisim", {AYSE, ALI}}}},
      {"ı ile I katlanmaz", "Hatice Yılmaz", -1, "", B{{"Aynı soyisim", {{"Mehmet Yılmaz", "R2", "2"}}}}},
      {"tek sözcük", "YILMAZ", -1, "", {}},
      {"iki harfli soyadı", "Ayşe Ak", -1, "", {}},
      {"üç sözcük", "Ayşe Nur Demir", -1, "", B{{"Aynı soyisim", {HASAN}}}},
      {"% joker değil", "Deneme a%c", -1, "", {}},
      {"_ joker değil", "Deneme abx_", -1, "", {}},
      {"boş ad", "", -1, "", {}},
  };
  for (auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    // -2 is a marker and never reaches the search. Hasan's id replaces it, which removes him from
    // both group sections and leaves Deniz; the surname section is unchanged because he is a
    // Demir.
    if (o.haric == -2) {
      o.haric = hasan;
      o.beklenen = B{{"Aynı soyisim", {AYSE, ALI}},
                     {"Aynı cari grup · Kargo A", {DENIZ}},
                     {"Aynı transfer yolu · Hat 3", {DENIZ}}};
    }
    EXPECT_EQ(bul(o.hasta, o.haric, o.tc), o.beklenen);
  }
  // Joker kaçışı gerçek harfi yine bulur.
  test::sql_calistir("UPDATE askiler SET hasta_adi='Bir a%c' WHERE recete_no='R11'");
  EXPECT_EQ(bul("Deneme a%c"), (std::vector<BenzerBolum>{{"Aynı soyisim", {{"Bir a%c", "R11", "11"}}}}));
}

TEST_F(BenzerlikTest, DeyimlerDizinKullanirTabloTaramaz) {
  data::Baglanti con = data::Baglanti::ac(db());
  // SQLite puts the readable step in the fourth column of EXPLAIN QUERY PLAN, hence r[3]; joining
  // the steps lets a single find search the whole plan.
  auto plan = [&](const data::SqlMetni& sql, const data::Degerler& p) {
    std::string s;
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + sql, p)) s += r[3].metin() + "\n";
    return s;
  };
  // The order is relied on below: 0 is the surname statement, 1 the lookup by identity, 2 the
  // lookup by name, and the group statements start at 3 in the order of BENZERLIK_ALANLARI.
  std::vector<std::string> planlar{
      plan(data::SqlMetni(BENZERLIK_SOYAD_SQL), {"% YILMAZ", -1}),
      plan(data::SqlMetni(data::Sql("SELECT cari_grup_adi, diger2 FROM hastalar WHERE tc_tam=?")), {"T1"}),
      plan(data::SqlMetni(data::Sql("SELECT cari_grup_adi, diger2 FROM hastalar WHERE ad_soyad=? LIMIT 1")), {"A"})};
  for (const auto& a : BENZERLIK_ALANLARI) planlar.push_back(plan(benzerlik_grubu_sql(a), {-1, "T1", "Kargo A"}));
  for (const auto& p : planlar) {
    EXPECT_EQ(p.find("SCAN"), std::string::npos) << p;
    // The spaces around INDEX accept both "USING INDEX" and "USING COVERING INDEX", but not a plan
    // that reaches its rows by integer primary key alone.
    EXPECT_NE(p.find(" INDEX "), std::string::npos) << p;
  }
  // Soyadı ve grup deyimleri askıdakilerin kısmi dizininden okur, tabloya inmez: durum dizini her
  // poşet için yüz bin satırlık tablonun dağınık bir sayfasını okuyordu.
  EXPECT_NE(planlar[0].find("SEARCH askiler USING COVERING INDEX idx_aski_askida (durum=?)"), std::string::npos)
      << planlar[0];
  EXPECT_NE(planlar[1].find("COVERING INDEX idx_hasta_tc_grup (tc_tam=?)"), std::string::npos) << planlar[1];
  // Grup deyimleri poşetten rehbere grup kolonlu kimlik dizininden gider; grup ya da yol dizini her
  // poşet için gruptaki bütün hastaları dolaşır (aynı satırlar, yüz kat süre).
  for (std::size_t i = 0; i < std::size(BENZERLIK_ALANLARI); ++i) {
    const std::string& p = planlar[3 + i];
    EXPECT_NE(p.find("SEARCH a USING COVERING INDEX idx_aski_askida (durum=?)"), std::string::npos) << p;
    EXPECT_NE(p.find("SEARCH h USING COVERING INDEX idx_hasta_tc_grup (tc_tam=?)"), std::string::npos) << p;
    // SQLite reports a TEMP B-TREE when it has to sort or remove duplicates itself; its absence
    // shows that no such extra pass is made.
    EXPECT_EQ(p.find("TEMP B-TREE"), std::string::npos) << p;
    EXPECT_EQ(p.find("idx_hasta_cari"), std::string::npos) << p;
    EXPECT_EQ(p.find("idx_hasta_yol"), std::string::npos) << p;
  }
  // Tarama kutusunun grup numaraları grup ve numara dizininin tek aralığından: rehbere inmez.
  const char* numara_dizinleri[] = {"idx_hasta_cari_tc", "idx_hasta_yol_tc"};
  // numara_dizinleri is paired with BENZERLIK_ALANLARI by position, group first and route second;
  // a new field needs its index name added there.
  for (std::size_t i = 0; i < std::size(BENZERLIK_ALANLARI); ++i) {
    const std::string p = plan(grup_numaralari_sql(BENZERLIK_ALANLARI[i]), {"Kargo A"});
    EXPECT_NE(p.find(std::string("USING COVERING INDEX ") + numara_dizinleri[i]), std::string::npos) << p;
  }
}

TEST(Benzerlik, PencereBoyuSuresiVeSatirMetni) {
  EXPECT_EQ(benzerlik_boyu({{"Aynı soyisim", {AYSE}}}), std::make_pair(430, 218));
  EXPECT_EQ(benzerlik_boyu({{"a", {AYSE, ALI}}, {"b", {HASAN}}, {"c", {DENIZ, AYSE}}}), std::make_pair(430, 366));
  // The seconds are kept within 5 to 120, so 3 becomes 5 and 500 becomes 120. Text is read as a
  // number despite spaces (" 40 " gives 40); other text, null and a missing key give 15.
  struct Ornek {
    nlohmann::ordered_json deger;
    int sure;
  } ornekler[] = {{3, 5}, {500, 120}, {"harfler", 15}, {" 40 ", 40}, {nullptr, 15}};
  for (const auto& o : ornekler)
    EXPECT_EQ(benzerlik_suresi({{"sure_soyisim", o.deger}}), o.sure) << o.deger.dump();
  EXPECT_EQ(benzerlik_suresi(nlohmann::ordered_json::object()), 15);
  EXPECT_EQ(benzer_satir_metni(AYSE), "    👤  Ayşe YILMAZ  —  R1  —  Yer: 1");
  // Empty fields take their separator and label with them, so a bag with neither prescription
  // number nor place is just the name.
  EXPECT_EQ(benzer_satir_metni(DENIZ), "    👤  Deniz Şen");
  EXPECT_EQ(benzer_satir_metni({"Ece", "", "Buzdolabı"}), "    👤  Ece  —  Yer: Buzdolabı");
}

}  // namespace
}  // namespace morvadelin::hold
namespace morvadelin::hold {
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in
// morvadelin::hold itself, outside the unnamed namespace; a failed EXPECT_EQ then prints the
// sections as text.
void PrintTo(const BenzerBolum& b, std::ostream* os) {
  *os << "{" << b.baslik << ":";
  for (const auto& s : b.satirlar) *os << " [" << s.hasta << "|" << s.recete_no << "|" << s.yer << "]";
  *os << "}";
}
}  // namespace morvadelin::hold
