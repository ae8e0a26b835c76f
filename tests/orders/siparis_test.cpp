// Sipariş almanın ekransız kuralları: pencerenin yeri, durum sözcüklerinin okunuşu, seçim
// düğmelerinin tonları, hasta adımının metinleri, listenin alınan satırı, kapatmanın sorusu, tekerlek
// ve rehberde hasta araması (desenler, Türkçe harfler, sınır, dizin).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "data/baglanti.h"
#include "directory/rehber.h"
#include "directory/rehber_listesi.h"
#include "hold/manuel.h"
#include "destek/gecici.h"
#include "orders/siparis.h"
#include "orders/siparis_yardim.h"
#include "ui/acilis_ortami.h"

namespace morvadelin::orders {
namespace {

TEST(EkranKonum, AlandaOrtalarVeKirpar) {
  struct Ornek {
    int w, h;
    std::optional<ui::Alan> alan;
    const char* beklenen;
  };
  const Ornek ornekler[] = {
      {600, 600, ui::Alan{0, 0, 800, 560}, "600x560+100+0"},      // boy alana kırpılır, pencere tepede
      {600, 600, ui::Alan{0, 0, 801, 700}, "600x600+100+50"},     // tek artan piksel sağa düşer
      {600, 600, ui::Alan{0, 40, 800, 700}, "600x600+100+70"},    // alanın üst kenarı sayılır
      {900, 600, ui::Alan{0, 0, 800, 700}, "800x600+0+50"},       // geniş istek alana kırpılır
      {600, 600, ui::Alan{-900, 0, 0, 700}, "600x600+-750+50"},   // soldaki ekran: eksi artıdan sonra
      {600, 600, std::nullopt, "600x600"},                         // alan yok: yeri pencere sistemi seçer
      {600, 500, ui::Alan{-901, -501, 0, 0}, "600x500+-751+-501"},  // eksi alanda da artan piksel sağa
  };
  for (const auto& o : ornekler) EXPECT_EQ(ekran_konum(o.w, o.h, o.alan), o.beklenen) << o.beklenen;
}

TEST(SeciliGorunum, KartRengindenVurguyaHafifTon) {
  // Koyu ve açık temanın kart rengi ile nane vurgusu.
  EXPECT_EQ(secili_gorunum("#1D304D", "#16C7A7"),
            (DugmeGorunumu{"#1B5161", "#16C7A7", "#16C7A7", "#1B606A", "#16C7A7"}));
  EXPECT_EQ(secili_gorunum("#FFFFFF", "#0E9A82"),
            (DugmeGorunumu{"#CAE9E4", "#0E9A82", "#0E9A82", "#B2DFD7", "#0E9A82"}));
  EXPECT_EQ(secilmemis_gorunum("#FFFFFF", "#1B2A41", "#5B6B82", "#CBD5E1", "#E4EAF2"),
            (DugmeGorunumu{"#FFFFFF", "#5B6B82", "#CBD5E1", "#E4EAF2", "#1B2A41"}));
}

TEST(SatirMetinleri, TelefonsuzVeBosluklu) {
  EXPECT_EQ(sonuc_satiri({1, "ALİ VELİ", "5051112233"}), "  ALİ VELİ    ·    5051112233");
  EXPECT_EQ(sonuc_satiri({1, "ALİ VELİ", ""}), "  ALİ VELİ    ·    telefon yok");
  EXPECT_EQ(sonuc_satiri({1, "ALİ VELİ", std::nullopt}), "  ALİ VELİ    ·    telefon yok");
  EXPECT_EQ(secili_ad_metni("  AYŞE   NUR\tKAYA  "), "✓  AYŞE NUR KAYA");
  EXPECT_EQ(secili_ad_metni(std::nullopt), "✓  ");
  EXPECT_EQ(secili_ad_metni(""), "✓  ");
}

TEST(HastaAdimi, AramaTelefonVeTelefonsuz) {
  const std::pair<std::string_view, bool> aramalar[] = {
      {"", false}, {"A", false}, {" A  ", false}, {"Ç", false}, {"AY", true}, {"Çİ", true}, {" 50 ", true}};
  for (auto [metin, beklenen] : aramalar) EXPECT_EQ(aranir_mi(metin), beklenen) << "'" << metin << "'";
  EXPECT_EQ(telefon_metni("5051112233"), "📞 5051112233");
  EXPECT_EQ(telefon_metni(""), "⚠ telefon yok");
}

TEST(AlinacakSatir, SeciliYoksaIlkListeDisiHicbiri) {
  struct Ornek {
    std::vector<long long> secim;
    std::size_t boyut;
    std::optional<std::size_t> beklenen;
  };
  const Ornek ornekler[] = {
      {{}, 3, 0},  {{2}, 3, 2}, {{1, 2}, 3, 1}, {{3}, 3, std::nullopt}, {{-1}, 3, std::nullopt},
      {{}, 0, std::nullopt}, {{0}, 0, std::nullopt},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(alinacak_satir(o.secim, o.boyut), o.beklenen) << (o.secim.empty() ? -9 : o.secim.front()) << "/" << o.boyut;
}

TEST(Kapatma, YazilmisBirSeyVarsaSorulur) {
  struct Ornek {
    bool hasta, sepet;
    std::vector<std::string> kutular;
    bool beklenen;
  };
  const Ornek ornekler[] = {
      {false, false, {"", "", "", ""}, false},
      {false, false, {" ", "\t", "", "  "}, false},  // yalnız boşluk yazılmış sayılmaz
      {false, false, {"", "", "Selçuk", ""}, true},
      {false, false, {}, false},
      {true, false, {}, true},
      {false, true, {}, true},
  };
  for (const auto& o : ornekler) EXPECT_EQ(yazilmis_var(o.hasta, o.sepet, o.kutular), o.beklenen);
}

TEST(TekerBirimi, YuzYirmideBirSifiraDogruKesilir) {
  const std::pair<int, int> ornekler[] = {{120, -1}, {-120, 1}, {240, -2}, {119, 0}, {-119, 0}, {-360, 3}, {0, 0}};
  for (auto [delta, birim] : ornekler) EXPECT_EQ(ui::tekerlek_adimi(delta), birim) << delta;
}

class HastaAramaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::sema_kur(db());
    con = std::make_unique<data::Baglanti>(data::db_baglan(db()));
  }
  std::filesystem::path db() const { return klasor.yol() / "morvadelin.db"; }
  std::int64_t ekle(const std::optional<std::string>& ad, const std::optional<std::string>& tel) {
    return test::hasta_ekle(*con, ad, tel);
  }
  std::vector<std::string> adlar(std::string_view metin) {
    std::vector<std::string> v;
    for (const auto& s : hasta_ara(*con, metin)) v.push_back(s.ad.value_or("<NULL>"));
    return v;
  }

  morvadelin::test::GeciciKlasor klasor;
  std::unique_ptr<data::Baglanti> con;
};

// Sipariş penceresi hasta seçicinin aramasını kullanır: Türkçe harfler katlanır, noktalı ve noktasız i
// bir sayılır, sıra Türk abecesinin.
TEST_F(HastaAramaTest, TurkceHarflerKatlanirSiraTurkAbecesi) {
  for (const char* ad : {"İSMAİL YILMAZ", "ismail doğan", "Iğdır Eczanesi", "Ayşe ŞİMŞEK", "Gülşen Çelik", "GÜLŞEN ÖZ",
                         "Ömer Uçar", "Orhan Can"})
    ekle(ad, std::nullopt);
  ekle("TEL SAHİBİ", "5051234567");
  ekle(std::nullopt, "5329998877");
  struct Ornek {
    const char* metin;
    std::vector<std::string> beklenen;  // sırasıyla
  };
  const Ornek ornekler[] = {
      {"a", {}},      // tek harf: sorgu çalışmaz
      {"  a  ", {}},  // boşluklar sayılmaz
      {"ismail", {"ismail doğan", "İSMAİL YILMAZ"}},
      {"ISMAIL", {"ismail doğan", "İSMAİL YILMAZ"}},
      {"ığdır", {"Iğdır Eczanesi"}},
      {"ŞİMŞEK", {"Ayşe ŞİMŞEK"}},
      {"şimşek", {"Ayşe ŞİMŞEK"}},
      {"gülşen", {"Gülşen Çelik", "GÜLŞEN ÖZ"}},
      {"yılmaz", {"İSMAİL YILMAZ"}},
      {"doğan", {"ismail doğan"}},
      {"or", {"Orhan Can"}},
      {"ö", {}},
      {"öm", {"Ömer Uçar"}},
      {"0505", {}},  // telefon yazıldığı gibi: baştaki 0 bulamaz
      {"505", {"TEL SAHİBİ"}},
      {"99887", {"<NULL>"}},  // adı boş satır telefonla bulunur
      {"%%", {}},             // LIKE deseni değil: yüzde işareti harfi harfine aranır
  };
  for (const auto& o : ornekler) EXPECT_EQ(adlar(o.metin), o.beklenen) << o.metin;
  // Türk abecesi: O, Ö'den önce; "Ö" ile başlayan "Orhan"dan sonra gelir.
  ekle("Özlem Or", std::nullopt);
  EXPECT_EQ(adlar("or"), (std::vector<std::string>{"Orhan Can", "Özlem Or"}));
}

// Daha yeni bir tuş gelince eskimiş arama okumayı yarıda bırakır ve boş döner; gelmedikçe sonuç aynıdır.
TEST_F(HastaAramaTest, YeniTusGelinceOkumaYaridaBirakilir) {
  con->calistir(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
      "INSERT INTO hastalar(ad_soyad) SELECT 'Gülşen ' || i FROM n");
  con->commit();
  int soru = 0;
  EXPECT_EQ(hasta_ara(*con, "GÜLŞEN", [&] {
              ++soru;
              return false;
            }).size(),
            50u);
  EXPECT_GE(soru, 4);  // okuma boyunca ara ara sorulur
  soru = 0;
  EXPECT_TRUE(hasta_ara(*con, "GÜLŞEN", [&] { return ++soru >= 2; }).empty());
  EXPECT_EQ(soru, 2);  // ikinci soruda bırakıldı: kalan satırlar okunmadı
  EXPECT_EQ(adlar("gülşen 4999"), std::vector<std::string>{"Gülşen 4999"});
}

TEST_F(HastaAramaTest, AdaGoreIlkElliSatir) {
  for (int i = 79; i >= 0; --i) ekle("HASTA " + std::string(i < 10 ? "0" : "") + std::to_string(i), "50" + std::to_string(i));
  const auto s = hasta_ara(*con, "hasta");
  ASSERT_EQ(s.size(), 50u);
  EXPECT_EQ(s.front().ad, "HASTA 00");
  EXPECT_EQ(s.back().ad, "HASTA 49");
  const auto oku = hasta_oku(*con, s.front().id);
  ASSERT_TRUE(oku);
  EXPECT_EQ(*oku, s.front());
  EXPECT_FALSE(hasta_oku(*con, 999999));
}


// Rehberin "Ara:" kutusu, elle askının hasta seçicisi ve sipariş penceresi aynı hastaları bulur: bir
// eczacının Türkçe ya da ASCII yazdığı her biçim aynı kişilere varır. Rehber bulamayınca eczacı
// "Yeni Kayıt" ile aynı hastayı ikinci kez açıyordu.
TEST_F(HastaAramaTest, RehberSeciciVeSiparisAyniHastalariBulur) {
  std::map<std::int64_t, std::string> adi;
  for (const char* ad : {"İBRAHİM YILDIZ", "İbrahim Kaya", "ibrahim şahin", "IBRAHIM ÖZ", "İSMAİL YILMAZ",
                         "ismail doğan", "Ismail Çelik", "YILMAZ GÜNEŞ", "Ayşe Yılmaz", "ŞİMŞEK ÖZTÜRK",
                         "Fatma Şimşek", "DOĞAN ERDOĞAN", "Dogan Kaplan", "Iğdır Eczanesi", "Çağla Işık",
                         "ÜMİT GÜLER", "Ömer Uçar", "Orhan Can"})
    adi[ekle(ad, std::nullopt)] = ad;
  struct Ornek {
    const char* metin;
    std::size_t en_az;  // sorgunun gerçekten bulduğu: boş kümelerin eşitliği bir şey göstermez
  };
  const Ornek ornekler[] = {
      {"ibrahim", 4}, {"İBRAHİM", 4}, {"IBRAHIM", 4}, {"İbrahim", 4}, {"ıbrahım", 4}, {"ismail", 3},
      {"İSMAİL", 3},  {"ISMAIL", 3},  {"YILMAZ", 3},  {"yilmaz", 3},  {"yılmaz", 3},  {"ŞİMŞEK", 2},
      {"simsek", 2},  {"SIMSEK", 2},  {"dogan", 3},   {"DOĞAN", 3},   {"doğan", 3},   {"igdir", 1},
      {"cagla isik", 1}, {"umit guler", 1}, {"OMER", 1}, {"uçar", 1},
  };
  const directory::Hastalar rehber = *directory::hastalari_oku(*con, nullptr);
  for (const auto& o : ornekler) {
    std::set<std::int64_t> siparis, rehberde, secici;
    for (const auto& s : hasta_ara(*con, o.metin)) siparis.insert(s.id);
    for (const auto& h : directory::ram_filtrele(rehber, o.metin, "")) rehberde.insert(h.id);
    for (const auto& s : hold::hasta_ara(*con, o.metin)) {
      const auto bul = std::find_if(adi.begin(), adi.end(), [&](const auto& a) { return s[0] == a.second; });
      ASSERT_NE(bul, adi.end()) << o.metin;
      secici.insert(bul->first);
    }
    EXPECT_GE(siparis.size(), o.en_az) << o.metin;
    EXPECT_EQ(rehberde, siparis) << o.metin;
    EXPECT_EQ(secici, siparis) << o.metin;
  }
}

}  // namespace
}  // namespace morvadelin::orders
