// Gerçek tarayıcıların panoları (scripts/tarayici_panolari.sh): on altı sayfanın Chromium ve Firefox
// ESR kopyası, "text/html" ve "UTF8_STRING" hedefleriyle. Chromium sayfayı tek satıra, her
// özniteliği çift tırnakla yazar; Firefox satır sonlarını korur ama seçim kutularını kopyaya almaz.
#include <gtest/gtest.h>

#include "capture/recete.h"
#include "recete_ornekleri.h"

namespace morvadelin::capture {

// GoogleTest finds PrintTo by argument-dependent lookup, so the declaration must sit in the
// namespace of IlacSatiri. Inside the anonymous namespace it would declare a different function.
void PrintTo(const IlacSatiri& s, std::ostream* o);

namespace {

using test::dosya;

// These rows are filled by position, so their values must follow the member order of IlacSatiri.
// Most pages below share them, and a change here alters what all of those expect.
const IlacSatiri kDolorex{"8699514090014", "1", "30", "1", "Günde", "DOLOREX 50 MG 20 TABLET"};
const IlacSatiri kAmoklavin{"8699502090212", "2", "20", "2", "Günde", "AMOKLAVIN 1000 MG"};
const IlacSatiri kNexium{"8680760090019", "1", "10", "1", "Haftada", "NEXIUM 40 MG"};

Recete mehmet(std::vector<IlacSatiri> ilaclar) {
  Recete r;
  r.hasta = "MEHMET ALİ ÖZTÜRK";
  r.tc = "20000000582";
  r.recete_no = "5N2X8KD";
  r.ilaclar = std::move(ilaclar);
  r.net_tutar = "456,78";
  r.odeme_tutar = "400,00";
  r.hasta_pay = "56,78";
  return r;
}

// Amounts and values such as "0,5" are expected as text with the page's own separators, not
// converted to numbers. The third row's empty fifth value is expected from Chromium too.
Recete ayse() {
  Recete r;
  r.hasta = "AYŞE GÜL IŞIKÇI";
  r.tc = "10000000146";
  r.recete_no = "3K7M2PQ";
  r.ilaclar = {{"8699546090115", "2", "30", "1", "Haftada", "PAROL 500 MG 30 TABLET"},
               {"8699809010010", "1", "60", "1", "Günde", "CORASPIN 100 MG ENTERİK TABLET"},
               {"8699536090218", "3", "7", "0,5", "", "ARVELES 25 MG"}};
  r.net_tutar = "1.234,56";
  r.odeme_tutar = "1.100,00";
  r.hasta_pay = "134,56";
  return r;
}

struct Sayfa {
  std::string ad;
  Recete beklenen;
  bool degisiklik = false;  // kutulara kaydedilmeden yazılmış (yalnız Chromium'un düz metni gösterir)
};

// In "yazilmis" the expected record holds the saved values: typing into a box doesn't change its
// value attribute, so the copied HTML still carries the old ones.
std::vector<Sayfa> sayfalar() {
  const std::vector<IlacSatiri> uc = {kDolorex, kAmoklavin, kNexium};
  std::vector<Sayfa> v = {
      {"tirnakli", ayse()},
      {"eski_tirnaksiz", ayse()},
      {"sozde", ayse()},
      {"tek_satir", mehmet(uc)},
      {"deger_once", mehmet(uc)},
      {"tek_tirnak", mehmet(uc)},
      {"onekli", mehmet(uc)},
      {"sifir_kutu", mehmet(uc)},
      {"nbsp_tutar", mehmet(uc)},
      {"buyuk_harf", mehmet(uc)},
      {"iki_bos", mehmet({kDolorex})},
      {"yazilmis", mehmet(uc), true},
  };
  // Each variant starts from its own copy, so the changes don't reach the other pages. The
  // expected texts hold plain "&", "<" and ">", not entities.
  Recete amp = mehmet(uc);
  amp.hasta = "AYŞE & GÜL ÖZTÜRK";
  amp.ilaclar[1].ad = "ECZ & İLAÇ <FORT> 5 MG";
  v.push_back({"ampersan", amp});
  Recete alt = mehmet(uc);
  for (auto& i : alt.ilaclar) i.ad.clear();  // alt etiketle başlayan öğe metni boştur
  v.push_back({"alt_etiketli", alt});
  Recete say = mehmet(uc);
  say.ilaclar[0].ad = "DİCLOFENAK ŞURUP 'FORTE'";
  v.push_back({"sayisal", say});
  std::vector<IlacSatiri> on;
  // Adding 10 keeps the suffix at two digits, so each barcode has 13, from 8699514090010 to
  // 8699514090019. They differ only in the last digit, so just one can have a correct EAN-13 check
  // digit, yet satir_gecerli is expected to accept all ten. The second value cycles through 1, 2,
  // 3.
  for (int i = 0; i < 10; ++i)
    on.push_back({"86995140900" + std::to_string(10 + i), std::to_string(1 + i % 3), "10", "1", "Günde",
                  "İLAÇ " + std::to_string(i)});
  v.push_back({"on_satir", mehmet(on)});
  return v;
}

TEST(TarayiciPanosu, OnAltiSayfaIkiTarayicidaDogruKayit) {
  const auto v = sayfalar();
  ASSERT_EQ(v.size(), 16u);
  for (const auto& s : v) {
    for (const std::string tarayici : {"chromium", "firefox-esr"}) {
      const std::string ad = s.ad + "." + tarayici;
      const std::string html = dosya("tarayici/" + ad + ".html");
      // Stops the test at a fixture that reads as empty, before it shows up as a confusing parser
      // failure.
      ASSERT_FALSE(html.empty()) << ad;
      // A copy for each browser: clearing the periods for Firefox must not touch the table entry.
      Recete beklenen = s.beklenen;
      // Firefox seçim kutularını kopyaya almaz: periyot boş gelir (sistemde okunmaz, taşınır).
      if (tarayici == "firefox-esr")
        for (auto& i : beklenen.ilaclar) i.periyot.clear();
      const Recete r = recete_parse(html);
      EXPECT_EQ(r, beklenen) << ad;
      // Repeats part of the comparison above so that a failure shows the differing rows by
      // themselves.
      EXPECT_EQ(r.ilaclar, beklenen.ilaclar) << ad;
      for (const auto& i : r.ilaclar) EXPECT_TRUE(satir_gecerli(i)) << ad << ": " << i.barkod;
      // Only "yazilmis" from Chromium should give true; the other 31 combinations also check that
      // there is no false alarm.
      EXPECT_EQ(kaydedilmemis_degisiklik(html, dosya("tarayici/" + ad + ".txt")),
                s.degisiklik && tarayici == "chromium")
          << ad;
    }
  }
}

TEST(TarayiciPanosu, DuzMetinleHtmlKarsilastirmasi) {
  // Chromium'un biçimi: dolu her kutu kendi satırında, boş kutu satır vermez.
  const std::string html = "<input name=\"f:t18\" value=\"20000000582\">" + test::satir(0, "8699514090014", "1") +
                           test::satir(1, "8699502090212", "") +
                           "<input name=\"f:tbl1:1:t3\" value=\"20\">" + test::satir(2, "8680760090019", "0");
  // Blank lines and the stray "X" in the first case are not changes. In the third, the 3 between
  // the second barcode and its 20 is a value the HTML doesn't have, so it counts as typed in.
  const struct {
    const char* ne;
    std::string metin;
    bool fark;
  } ornekler[] = {
      {"aynı", "20000000582\n8699514090014\n1\n\nX\n8699502090212\n20\n8680760090019\n0\n", false},
      {"kutu sayısı değişmiş", "8699514090014\n2\n8699502090212\n20\n8680760090019\n0\n", true},
      {"boş kutuya yazılmış", "8699514090014\n1\n8699502090212\n3\n20\n8680760090019\n0\n", true},
      {"barkod değişmiş", "8699514090014\n1\n8699502090212\n20\n8680760090026\n0\n", true},
      {"barkod silinmiş", "8699514090014\n1\n8699502090212\n20\n0\n", true},
      {"boş satıra yeni barkod", "8699514090014\n1\n8699502090212\n20\n8680760090019\n0\n8699536090218\n1\n", true},
      {"kutuları göstermeyen düz metin", "\t\t\t\tDOLOREX\nToplam Tutar :\t456,78\n", false},
      {"boş düz metin", "", false},
  };
  // The last two texts show none of the boxes. They must give false: with nothing to compare, the
  // absent barcodes don't count as deleted, unlike the single one missing from an otherwise
  // matching text.
  for (const auto& o : ornekler) EXPECT_EQ(kaydedilmemis_degisiklik(html, o.metin), o.fark) << o.ne;
}

}  // namespace
}  // namespace morvadelin::capture
