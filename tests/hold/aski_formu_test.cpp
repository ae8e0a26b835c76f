// Askıya poşet koyma formunun ekransız kuralları: tutar biçimi, telefon temizliği, adetlerin
// okunuşu ve denetimi, maskeli TC, eksik adım, kip ve mevcut poşetin adetleri.
#include <gtest/gtest.h>

#include "hold/aski_formu.h"
#include "hold/hold_yardim.h"

namespace morvadelin::hold::test {
namespace {

// One dot is judged by the digits after it: three make it a thousands mark (1.234 gives 1.234,00),
// one or two a decimal mark (12.5 gives 12,50). Two commas, or no ASCII digit, give an empty
// string.
TEST(PayBicim, MedulaBiciminde) {
  // Signs and letters are dropped, not refused, so the digits of 45 TL 50 run together into 4550.
  // Beside a comma dots carry no value: 1.234,5.6 reads as 1234,56. The double nearest to 2.675
  // lies just below it, hence 2,67 and not 2,68.
  const std::pair<const char*, const char*> ornekler[] = {
      {"200", "200,00"},       {"200,5", "200,50"},        {"200.50", "200,50"},   {"1.234,56", "1.234,56"},
      {"200 TL", "200,00"},    {"1.234", "1.234,00"},      {"12.5", "12,50"},      {"1.234.567", "1.234.567,00"},
      {"1234567.8", "1.234.567,80"}, {"10.", "10,00"},     {",5", "0,50"},         {"-5", "5,00"},
      {"45 TL 50", "4.550,00"}, {"1,2,3", ""},             {"abc", ""},            {".", ""},
      {"2,675", "2,67"},       {"0,005", "0,01"},          {"99,995", "100,00"},   {"", ""},
      {"1.234,5.6", "1.234,56"}, {"٣", ""},
  };
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(pay_bicim(girdi), beklenen) << girdi;
}

TEST(TelTemizle, OnEklerVeAyraclarGider) {
  // The country code goes in its 90, +90 and 0090 forms, then the leading zero. Input that is only
  // the start of a prefix leaves nothing. Extra digits are kept, not cut: the twelve-digit result
  // still shows that the number is too long.
  const std::pair<const char*, const char*> ornekler[] = {
      {"0532 123 45 67", "5321234567"},   {"+90 532 123 45 67", "5321234567"},
      {"905321234567", "5321234567"},     {"0090 (532) 123-45-67", "5321234567"},
      {"0212 555 12 34", "2125551234"},   {"9", ""}, {"0", ""}, {"+90", ""},
      {"0532 123 45 67 89", "532123456789"},
      {"٥٣٢1234567", "1234567"},  // başka yazının rakamı numaraya girmez
  };
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(tel_temizle(girdi), beklenen) << girdi;
}

TEST(Adet, OkumaOndalikTabandaVeDenetimYalnizAsciiRakam) {
  // Reading is lenient: 3.9 is cut to 3, unreadable text is 0, and 010 is ten, not octal eight.
  // The minus sign survives here, so refusing negatives is left to adet_dogrula.
  const std::pair<const char*, int> okunan[] = {{"", 0}, {"3", 3}, {"3.9", 3}, {"abc", 0}, {"-2", -2},
                                                {"010", 10}, {" 7 ", 7}, {"٣", 0}};
  for (auto [girdi, beklenen] : okunan) EXPECT_EQ(adet_oku(girdi), beklenen) << girdi;
  // A box count that is not a whole number falls back to 1, not to 0 as in adet_oku.
  const std::pair<const char*, int> kutular[] = {{"3", 3}, {"010", 10}, {"2,5", 1}, {"", 1}, {"x", 1}};
  for (auto [girdi, beklenen] : kutular) EXPECT_EQ(recete_kutusu(girdi), beklenen) << girdi;

  // Here kabul says whether the text may stand in the field with maks as the upper limit. Empty
  // text passes, the limit itself is included, and a number too long for an int must be refused,
  // not wrapped.
  struct Ornek {
    const char* metin;
    int maks;
    bool kabul;
  } ornekler[] = {
      {"", 3, true},    {"0", 3, true},    {"2", 3, true},    {"3", 3, true},     {"03", 3, true},
      {"4", 3, false},  {"10", 3, false},  {"-1", 3, false},  {"+1", 3, false},   {" 2", 3, false},
      {"2 ", 3, false}, {"1.5", 3, false}, {"2a", 3, false},  {"²", 3, false},    {"٣", 3, false},
      {"00", 0, true},  {"1", 0, false},   {"99999999999999999999", 5, false},
  };
  for (const auto& o : ornekler) EXPECT_EQ(adet_dogrula(o.metin, o.maks), o.kabul) << o.metin << " / " << o.maks;
}

TEST(TcGor, MaskeKodNoktasiSayar) {
  // Two characters stay at each end: eleven digits show 2 + 7 dots + 2. Four or fewer have no
  // middle and stay as they are. ĞÜŞİÖ is five characters but ten bytes, so masking by bytes would
  // cut letters apart.
  const std::pair<const char*, const char*> ornekler[] = {
      {"12345678901", "12•••••••01"}, {"12345", "12•45"}, {"1234", "1234"}, {"", "(boş)"}, {"   ", "(boş)"},
      {" 12345 ", "12•45"},          {"ĞÜŞİÖ", "ĞÜ•İÖ"}};
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(tc_gor(girdi), beklenen) << girdi;
}

// The steps are checked in the order phone, medicine, fee, and only the first gap is reported. A
// fee of -1 means not chosen, while 0 and 1 both complete the form. With uzaktan set, zero
// quantities no longer stop the form at the medicine step.
TEST(EksikAdimTest, IlkEksikAdimSirasiyla) {
  struct Ornek {
    const char* tel;
    bool uzaktan;
    std::vector<int> adetler;
    int ucret;
    EksikAdim beklenen;
  } ornekler[] = {
      {"", false, {}, -1, {"tel", "①  Telefonu yazın"}},
      {"  ", true, {1}, 1, {"tel", "①  Telefonu yazın"}},
      {"532123456", false, {1}, 1, {"tel", "①  Telefon: 1 hane eksik"}},
      {"5", false, {1}, 1, {"tel", "①  Telefon: 9 hane eksik"}},
      {"2125551234", false, {0, 0}, -1, {"ilac", "②  En az bir ilaç seçin"}},
      {"5321234567", false, {0, 2}, -1, {"ucret", "③  Ücret durumunu seçin"}},
      {"5321234567", true, {0, 0}, -1, {"ucret", "③  Ücret durumunu seçin"}},
      {"5321234567", false, {1}, 0, {"", ""}},
      {"5321234567", false, {1}, 1, {"", ""}},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(eksik_adim(o.tel, o.uzaktan, o.adetler, o.ucret), o.beklenen) << o.tel << " " << o.ucret;
}

TEST(GorunenAd, YakalananSonraKatalogSonraBarkod) {
  // The first field of the record is the barcode and the last the captured name. A name of blanks
  // only counts as missing.
  const data::Katalog katalog{{"869", "PAROL 500 MG"}};
  EXPECT_EQ(gorunen_ad({"869", "1", "", "", "", "  Arveles  "}, katalog), "Arveles");
  EXPECT_EQ(gorunen_ad({"869", "1", "", "", "", "  "}, katalog), "PAROL 500 MG");
  EXPECT_EQ(gorunen_ad({"870", "1", "", "", "", ""}, katalog), "870");
}

class MevcutAskiTest : public HoldTest {
 protected:
  // Both times are written explicitly after poset(), so a case does not depend on the times that
  // helper stores by default.
  std::int64_t ekle(const char* rno, const char* durum, std::optional<std::string> koyma,
                    std::optional<std::string> teslim) {
    const auto id = poset({rno, std::nullopt, std::nullopt, durum});
    calistir("UPDATE askiler SET koyma_zamani=?, teslim_zamani=? WHERE id=?", {koyma, teslim, id});
    return id;
  }
  // The values are taken as Deger so that a test can store NULL or text in the quantity column.
  void kalem(std::int64_t id, data::Deger ad, data::Deger miktar) {
    calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?,?,?)", {id, ad, miktar});
  }
};

TEST_F(MevcutAskiTest, KipReceteNumarasindanCikar) {
  const auto a1 = ekle("R1", "askida", "2026-02-01 11:00", std::nullopt);
  const auto t2 = ekle("R2", "teslim", "2026-01-02 10:00", "2026-01-03 08:00");
  const auto t3 = ekle("R3", "teslim", "2026-01-04 10:00", std::nullopt);
  const auto a4 = ekle("R4", "askida", std::nullopt, std::nullopt);
  const auto r1 = mevcut_aski("R1").mod;
  EXPECT_EQ(r1, (GuncelMod{a1, "2026-02-01 11:00", ""}));
  EXPECT_FALSE(r1.yeniden());
  EXPECT_EQ(mevcut_aski("R2").mod, (GuncelMod{t2, "2026-01-02 10:00", "2026-01-03 08:00"}));
  const auto r3 = mevcut_aski("R3").mod;
  EXPECT_EQ(r3, (GuncelMod{t3, "2026-01-04 10:00", "—"}));  // teslim zamanı yok: yine yeniden askı
  EXPECT_TRUE(r3.yeniden());
  EXPECT_EQ(mevcut_aski("R4").mod, (GuncelMod{a4, "", ""}));
  // An unknown and an empty prescription number both give the default mode, with no bag behind it.
  EXPECT_EQ(mevcut_aski("YOK").mod, GuncelMod{});
  EXPECT_EQ(mevcut_aski("").mod, GuncelMod{});
}

TEST_F(MevcutAskiTest, KalemlerAnahtarlaToplanmadanOkunur) {
  const auto id = ekle("R9", "askida", "2026-02-01 11:00", std::nullopt);
  kalem(id, " Parol 500 mg ", 2);
  kalem(id, "", 7);            // adsız kalem yok sayılır
  kalem(id, "Aspirin", nullptr);  // boş miktar 0
  kalem(id, "ılık", 4);        // dilden bağımsız büyük harf: "ILIK"
  const auto m = mevcut_aski("R9");
  EXPECT_EQ(m.kalemler, (std::map<std::string, int>{{"PAROL 500 MG", 2}, {"ASPIRIN", 0}, {"ILIK", 4}}));
  EXPECT_EQ(kalem_anahtari("  çiğdem i "), "ÇIĞDEM I");

  // Okunamayan miktar: o ana dek okunanlar ve kip kalır.
  const auto b = ekle("R10", "askida", "", std::nullopt);
  kalem(b, "A", 1);
  kalem(b, "B", "iki");
  const auto mb = mevcut_aski("R10");
  EXPECT_EQ(mb.mod.id, b);
  // The row order is not fixed here, so A may or may not have been read before B fails. Only B is
  // certain to be absent.
  EXPECT_LE(mb.kalemler.size(), 1u);
  EXPECT_EQ(mb.kalemler.count("B"), 0u);
}

}  // namespace
}  // namespace morvadelin::hold::test
