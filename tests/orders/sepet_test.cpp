// Ürün adımının ekransız kuralları: kısa ad, eklerken ve satırda adedin iki kuralı, barkodun
// aranışı, ad önerilerinin süzgeci ve sırası, seçicinin süzgeci, kayıt düğmesinin dört görünüşü;
// Enter ve "Seç"in adımı, yeni ürün formunun sonuçları; geçici bir veritabanında siparişin tek işlemle yazılışı ve kataloğa yazılan ürün.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/metin.h"
#include "data/baglanti.h"
#include "destek/gecici.h"
#include "orders/sepet.h"
#include "orders/siparis_yardim.h"

namespace morvadelin::orders {
namespace {

// Runs the product-step functions against expected values and checks what the order and catalogue
// writers leave in a database. The plain rules are tables: an array of a struct local to the test
// goes through one loop, and the input is streamed into the message so that a failing row names
// itself. The suggestion and picker tests build a KatalogDizini over a shared in-memory catalogue
// and compare the entries it points to. The database tests share the SiparisYazTest fixture, which
// gives each test its own temporary folder and schema, so they can run in any order.
TEST(KisaAd, BosluklariTekeIndirirVeKarakterdeKeser) {
  struct Ornek {
    std::optional<std::string> ad;
    // The limit counts characters after the spaces are folded. The first row is 18 characters raw
    // but 12 once folded, so it passes a limit of 16 without a cut.
    std::size_t uzunluk;
    // A name over the limit keeps one character less than the limit and ends in "…", so the result
    // is exactly as long as allowed: 25 letters at limit 20 give 19 letters and the mark.
    std::string beklenen;
  } ornekler[] = {
      {"  ABCDE   FGHIJK  ", 16, "ABCDE FGHIJK"},
      {std::nullopt, 16, ""},
      {"ÇĞİÖŞÜçğıöşü1234", 16, "ÇĞİÖŞÜçğıöşü1234"},   // 16 karakter bütün kalır (bayt değil)
      {"ÇĞİÖŞÜçğıöşü12345", 16, "ÇĞİÖŞÜçğıöşü123…"},  // 17 → 15 + "…"
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", 20, "ABCDEFGHIJKLMNOPQRS…"},
      {"PAROL 500 MG TABLET", 15, "PAROL 500 MG T…"},
      {"ABCDEFGHIJKLMN PQR", 16, "ABCDEFGHIJKLMN …"},  // kesilen yerdeki boşluk kalır
  };
  for (const auto& o : ornekler) EXPECT_EQ(kisa_ad(o.ad, o.uzunluk), o.beklenen) << o.ad.value_or("None");
  // Without a second argument the limit is 20, as the 19 letters and "…" show.
  EXPECT_EQ(kisa_ad("ABCDEFGHIJKLMNOPQRSTUVWXY"), "ABCDEFGHIJKLMNOPQRS…");
  // The message cuts the name at 16, not at the default 20: "PAROL 500 MG TA" is 15 characters,
  // then "…".
  EXPECT_EQ(eklendi_metni("PAROL 500 MG TABLET 20", 3), "✓ PAROL 500 MG TA… ×3");
}

TEST(Adet, EklerkenVeSatirdaAyriKurallar) {
  struct Ornek {
    const char* metin;
    // Empty means the text is refused. There is no ceiling of 999 here, so 1500 stays 1500, and
    // digits too many for an int stop at 2147483647 instead of wrapping round.
    std::optional<int> ekle;  // sepete eklerken
    // Reads the same texts as the field above, but a refusal turns into 1, so the form gets a
    // usable quantity from whatever was typed.
    int barkodsuz;            // yeni ürün formunda barkodsuz
    // Takes digits only, so even "+4" is refused although it counts as 4 when adding. What it does
    // accept is pulled into 1 to 999: "0" becomes 1 and "1500" becomes 999.
    std::optional<int> satir; // satırdaki kutuya yazılınca
  } ornekler[] = {
      {" 3 ", 3, 3, 3},
      {"1", 1, 1, 1},
      {"12", 12, 12, 12},
      {"0", std::nullopt, 1, 1},
      {"-2", std::nullopt, 1, std::nullopt},
      {"+4", 4, 4, std::nullopt},
      {"2.5", std::nullopt, 1, std::nullopt},
      {"abc", std::nullopt, 1, std::nullopt},
      {"", std::nullopt, 1, std::nullopt},
      {"1500", 1500, 1500, 999},
      {"99999999999999999999", 2147483647, 2147483647, 999},
  };
  for (const auto& o : ornekler) {
    EXPECT_EQ(eklenecek_adet(o.metin), o.ekle) << o.metin;
    EXPECT_EQ(barkodsuz_adet(o.metin), o.barkodsuz) << o.metin;
    EXPECT_EQ(satir_adedi(o.metin), o.satir) << o.metin;
  }
  // The step is applied first and the result is then held within 1 to 999, so a press at either
  // end leaves the quantity as it is.
  EXPECT_EQ(adet_adimi(999, 1), 999);
  EXPECT_EQ(adet_adimi(1, -1), 1);
  EXPECT_EQ(adet_adimi(1500, 1), 999);  // eklerken büyük girenin ilk adımı sınıra iner
  EXPECT_EQ(adet_adimi(4, -1), 3);
}

TEST(BarkodBul, YalnizcaButunBarkodVeAyniUrunIkinciKezGirmez) {
  // ARVELES is in both the catalogue and the basket, which makes its row prove that the basket is
  // consulted before a catalogue hit is reported.
  const data::Katalog katalog = {{"8690001", "PAROL"}, {"8690002", "ARVELES"}};
  const std::vector<SepetKalemi> sepet = {{"8690002", "ARVELES", 2}, {"", "KREM", 1}};
  using T = BarkodSonucu::Tur;
  struct Ornek {
    const char* metin;
    T tur;
    // The trimmed text comes back even when nothing is found, so the caller can go on with what
    // was typed.
    const char* bc;
    // Filled only for Bulundu. The Zaten row leaves it empty although the catalogue knows the
    // name.
    const char* ad;
  } ornekler[] = {
      {"  ", T::Bos, "", ""},
      {" 8690001 ", T::Bulundu, "8690001", "PAROL"},
      {"869000", T::Yok, "869000", ""},
      {"86900011", T::Yok, "86900011", ""},
      {"parol", T::Yok, "parol", ""},  // ad araması değil
      {"8690002", T::Zaten, "8690002", ""},
  };
  for (const auto& o : ornekler) {
    const auto r = barkod_bul(o.metin, katalog, sepet);
    EXPECT_EQ(r.tur, o.tur) << o.metin;
    EXPECT_EQ(r.bc, o.bc) << o.metin;
    EXPECT_EQ(r.ad, o.ad) << o.metin;
  }
  // Products without a barcode have only their name as identity, and it is compared exactly, with
  // case: "krem" is not "KREM".
  EXPECT_TRUE(barkodsuz_listede(sepet, "KREM"));
  EXPECT_FALSE(barkodsuz_listede(sepet, "krem"));
  EXPECT_FALSE(barkodsuz_listede(sepet, "ARVELES"));  // barkodlu aynı ad sayılmaz
}

// Copies the names out of the index entries, so that tests compare text and not addresses.
std::vector<std::string> adlar(const std::vector<const KatalogDizini::Girdi*>& v) {
  std::vector<std::string> r;
  for (const auto* g : v) r.emplace_back(g->ad);
  return r;
}

TEST(Oneriler, SuzgecSiraVeSinir) {
  // "PAR" opens two of these names and sits inside two others, which lets one query check both the
  // filter and the rank of a match at the start.
  auto katalog = std::make_shared<data::Katalog>(data::Katalog{{"1", "AGRI KESICI"},
                                                               {"2", "APARTIN"},
                                                               {"3", "PARDEX"},
                                                               {"4", "ilaç"},
                                                               {"5", "ILAC"},
                                                               {"6", "VITAMIN 123"},
                                                               {"7", "ASPARTAM"},
                                                               {"8", "PAROL"}});
  const KatalogDizini dz(katalog);
  using T = KatalogDizini::Oneriler::Tur;
  struct Ornek {
    const char* metin;
    // Gizle means no search was worth making: fewer than three characters after trimming ("  ab  "
    // is six raw characters but two real ones) or digits alone. Yok means the search ran and found
    // nothing.
    T tur;
    std::vector<std::string> satirlar;
  } ornekler[] = {
      {"ab", T::Gizle, {}},
      {"  ab  ", T::Gizle, {}},
      {"123", T::Gizle, {}},  // rakamdan ibaret: barkod yazılıyor
      {"12a", T::Yok, {}},    // ad olarak aranır
      {"ağrı", T::Var, {"AGRI KESICI"}},
      {" ağrı ", T::Var, {"AGRI KESICI"}},
      // Başı tutan önce: "aspartam" "parol"den önce sıralansa da.
      {"par", T::Var, {"PARDEX", "PAROL", "APARTIN", "ASPARTAM"}},
      {"xyz", T::Yok, {}},
  };
  for (const auto& o : ornekler) {
    const auto r = dz.oneriler(o.metin);
    EXPECT_EQ(r.tur, o.tur) << o.metin;
    EXPECT_EQ(adlar(r.satirlar), o.satirlar) << o.metin;
  }
  // İki yandan da katlanır: "İLAÇ" hem "ilaç"ı hem "ILAC"ı bulur (eşitler kataloğun sırasında).
  auto ilac = adlar(dz.oneriler("İLAÇ").satirlar);
  // Both names fold to the same key, so the test fixes which ones are found and not their order.
  // The byte sort puts "I" before "i".
  std::sort(ilac.begin(), ilac.end());
  EXPECT_EQ(ilac, (std::vector<std::string>{"ILAC", "ilaç"}));
  auto dokuz = std::make_shared<data::Katalog>();
  // Nine names start with the key, one more than the list holds, so the cut must fall between KREM
  // 8 and KREM 9.
  for (int i = 1; i <= 9; ++i) dokuz->ata(std::to_string(i), "KREM " + std::to_string(i));
  dokuz->ata("99", "YUZ KREMI");  // başı tutmayan, sekizin dışında kalır
  const KatalogDizini dz9(dokuz);
  const auto r = dz9.oneriler("krem");
  // ASSERT stops the test here on a wrong size, because front() and back() on an empty vector are
  // undefined.
  ASSERT_EQ(r.satirlar.size(), 8u);
  EXPECT_EQ(r.satirlar.front()->ad, "KREM 1");
  EXPECT_EQ(r.satirlar.back()->ad, "KREM 8");
}

TEST(Secici, KatlanmisAdaGoreSiraliAdinDaBarkodunDaArar) {
  auto katalog = std::make_shared<data::Katalog>(data::Katalog{{"8690001", "PAROL"},
                                                               {"1230869", "ZINCO"},
                                                               {"5550001", "ılık su"},
                                                               {"5550002", "Ibuprofen"},
                                                               {"5550003", "A869 KREM"},
                                                               {"5550004", "MAJEZIK"}});
  const KatalogDizini dz(katalog);
  struct Ornek {
    // Blank text lists the whole catalogue, where oneriler would hide the list. The order follows
    // the folded name: "Ibuprofen" and "ılık su" both begin with a folded i, so b and l decide
    // between them.
    const char* metin;
    std::vector<std::string> adlar;
  } ornekler[] = {
      {"", {"A869 KREM", "Ibuprofen", "ılık su", "MAJEZIK", "PAROL", "ZINCO"}},
      {"  ", {"A869 KREM", "Ibuprofen", "ılık su", "MAJEZIK", "PAROL", "ZINCO"}},
      // Barkodunda ya da adında tutanlar, adın sırasıyla.
      {"869", {"A869 KREM", "PAROL", "ZINCO"}},
      // Tek harf de süzer; ı, I ve İ aynı katlanır.
      {"i", {"Ibuprofen", "ılık su", "MAJEZIK", "ZINCO"}},
      {"qq", {}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(adlar(dz.secici(o.metin)), o.adlar) << o.metin;
}

// Sıkı katalog üstündeki dizin, eski karma tablodaki ürünlerin düz taramasıyla aynı ürünleri bulur:
// Türkçe büyük/küçük harf (İ/i, I/ı, Ş, Ç, Ğ, Ü, Ö) iki yandan katlanır; seçici katlanmış ada göre
// sıralıdır (eşit katlanmışlar barkoda göre).
TEST(Secici, SikiKatalogdaDuzTaramaylaAyni) {
  // Several names occur in two spellings under two barcodes, such as 8690001 and 8690002. They
  // fold alike, so only the barcode can order them.
  const std::unordered_map<std::string, std::string> eski = {
      {"8690001", "İLAÇ ŞURUBU"}, {"8690002", "ilaç şurubu"}, {"8690003", "ILIK SU"},   {"8690004", "ılık su"},
      {"8690005", "ÇÖREK OTU"},   {"8690006", "GÜNEŞ KREMİ"}, {"8690007", "ÖKSÜRÜK"},  {"1234567", "ağrı kesici"},
      {"7654321", "AĞRI KESİCİ"}, {"5550869", "PAROL"},       {"5550001", "İnsülin"}, {"5550002", "INSULIN"}};
  // An unordered_map hands out its pairs in no fixed order, so the catalogue has to cope with
  // unsorted input.
  std::vector<data::Katalog::Cift> ciftler(eski.begin(), eski.end());
  const KatalogDizini dz(std::make_shared<const data::Katalog>(ciftler));
  for (const char* metin : {"ilaç", "İLAÇ", "ILAC", "ılık", "ILIK", "ilik", "şurup", "ŞURUBU", "çörek", "ÇÖREK",
                            "güneş", "GÜNEŞ", "öksürük", "ağrı", "AĞRI", "insülin", "İNSÜLİN", "869", "0869", "qq"}) {
    SCOPED_TRACE(metin);
    const std::string anahtar = core::ara_norm(metin);
    std::vector<std::pair<std::string, std::string>> beklenen;  // katlanmış ad, barkod
    // This plain scan is the reference: a product matches when the folded key is in its folded
    // name or in its barcode.
    for (const auto& [bc, ad] : eski)
      if (core::ara_norm(ad).find(anahtar) != std::string::npos || bc.find(anahtar) != std::string::npos)
        beklenen.emplace_back(core::ara_norm(ad), bc);
    // Pairs sort by folded name and then by barcode, which is the very order the picker has to
    // return.
    std::sort(beklenen.begin(), beklenen.end());
    std::vector<std::pair<std::string, std::string>> gelen;
    for (const auto* g : dz.secici(metin)) {
      // The index must give back the name as it was stored, not its folded form.
      EXPECT_EQ(eski.at(std::string(g->barkod)), g->ad);
      gelen.emplace_back(std::string(g->katli), std::string(g->barkod));
    }
    // Comparing vectors checks the order and any double hit as well as the members.
    EXPECT_EQ(gelen, beklenen);
    // Öneriler: katlanmış adında anahtar geçenler (barkod değil), en çok sekiz.
    if (core::uzunluk(metin) >= KatalogDizini::ONERI_EN_AZ && !core::rakam_mi(metin)) {
      // Sets are used because suggestions put matches at the start first, an order the scan does
      // not model. No query here matches more than two names, so the cap of eight never trims the
      // result.
      std::set<std::string> adda;
      for (const auto& [bc, ad] : eski)
        if (core::ara_norm(ad).find(anahtar) != std::string::npos) adda.insert(bc);
      std::set<std::string> oneriler;
      for (const auto* g : dz.oneriler(metin).satirlar) oneriler.insert(std::string(g->barkod));
      EXPECT_EQ(oneriler, adda);
    }
  }
}

TEST(KatalogDizinleri, GoruntuDegismedikceAyniDizin) {
  auto onbellek = std::make_shared<data::KatalogOnbellek>();
  KatalogDizinleri d(onbellek);
  const auto ilk = d.al();
  EXPECT_EQ(d.al(), ilk);
  // Adding a product changes the cached catalogue, so the next al() has to hand out a different
  // index, and the calls after it that same new one.
  onbellek->ekle("8690001", "PAROL");
  const auto yeni = d.al();
  EXPECT_NE(yeni, ilk);
  EXPECT_EQ(yeni->boyut(), 1u);
  EXPECT_EQ(d.al(), yeni);
}

TEST(KayitDugmesi, IlkEksikOlanSoylenir) {
  struct Ornek {
    bool hasta;
    const char* tel;
    bool sepet_bos;
    // The flag beside the text is true only in the last row, where patient, phone and basket are
    // all present.
    KayitDugmesi beklenen;
  } ornekler[] = {
      {false, "5321112233", false, {"①  Önce hasta seçin", false}},
      {true, "", false, {"Hastanın telefonu yok — Rehber'den ekleyin", false}},
      {true, "5321112233", true, {"②  Ürün ekleyin", false}},
      {true, "5321112233", false, {"💾  Sipariş Kaydet + WhatsApp Bildir", true}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(kayit_dugmesi(o.hasta, o.tel, o.sepet_bos), o.beklenen) << o.beklenen.metin;
}

// Kaydı durduran ilk eksik, düğmenin söylediği sırayla: hasta, telefon, ürün.
TEST(KayitEngeli, IlkEksikKutudaSoylenirEksiksizKayitGecer) {
  struct Ornek {
    bool hasta;
    const char* tel;
    bool sepet_bos;
    // Empty lets the save go on. Otherwise it holds the title and the text of the box to show.
    std::optional<KayitEngeli> beklenen;
  };
  // Expected both when everything is missing and when only the patient is, so a missing patient
  // hides the later gaps.
  const KayitEngeli hasta_yok{"Hasta Seçilmedi",
                              "Lütfen listeden bir hasta seçin.\n\nHasta kayıtlı değilse önce Rehber'e ekleyin."};
  const KayitEngeli urun_yok{"Ürün Yok", "En az bir ürün ekleyin."};
  const Ornek ornekler[] = {
      {false, "", true, hasta_yok},
      {false, "5321112233", false, hasta_yok},
      {true, "", false,
       KayitEngeli{"Telefon Yok", "AYŞE NUR için telefon tanımlı değil.\nRehber'de hasta kaydını güncelleyin."}},
      {true, "5321112233", true, urun_yok},
      {true, "5321112233", false, std::nullopt},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(kayit_engeli(o.hasta, "AYŞE NUR", o.tel, o.sepet_bos), o.beklenen) << o.hasta << " " << o.tel;
}

// Ürün kutusunda Enter ve "Seç": öneri listesi, adedini bekleyen ürün ve kutunun metni.
TEST(UrunAdimi, EnterVeSecDugmesi) {
  struct Ornek {
    const char* tus;
    // A product waiting for its quantity matters only to sec_adimi; enter_adimi is not given this
    // flag.
    bool bekleyen, oneri;
    // Only enter_adimi gets the text. With a blank box Enter moves on to saving, while "Seç" still
    // answers Ara.
    std::string_view metin;
    UrunAdimi beklenen;
  };
  const Ornek ornekler[] = {
      {"enter", false, true, "", UrunAdimi::Oneriden},  // açık liste boş kutudan önce gelir
      {"enter", false, true, "PAR", UrunAdimi::Oneriden},
      {"enter", false, false, "", UrunAdimi::KaydaGec},
      {"enter", false, false, "  \t", UrunAdimi::KaydaGec},
      {"enter", false, false, "8699", UrunAdimi::Ara},
      {"seç", true, true, "", UrunAdimi::AdetEkle},  // bekleyen ürün öneriden önce
      {"seç", false, true, "", UrunAdimi::Oneriden},
      {"seç", false, false, "", UrunAdimi::Ara},
  };
  for (const auto& o : ornekler) {
    // Wrapping the key in string_view compares characters; == on two const char pointers would
    // compare addresses.
    const UrunAdimi a = std::string_view(o.tus) == "enter" ? enter_adimi(o.oneri, o.metin) : sec_adimi(o.bekleyen, o.oneri);
    EXPECT_EQ(a, o.beklenen) << o.tus << " bekleyen=" << o.bekleyen << " oneri=" << o.oneri << " '" << o.metin << "'";
  }
}

TEST(YeniUrun, EksikFormuVeKaydetinDortSonucu) {
  // Text made only of digits fills the barcode field, anything else the name field, and the other
  // field stays empty.
  EXPECT_EQ(eksik_urun_formu("8699514090013"), (UrunFormu{"8699514090013", ""}));
  EXPECT_EQ(eksik_urun_formu("PAROL 500"), (UrunFormu{"", "PAROL 500"}));
  EXPECT_EQ(eksik_urun_formu("8699 514"), (UrunFormu{"", "8699 514"}));  // boşluklu barkod değil

  const std::vector<SepetKalemi> sepet = {{"", "Pamuk", 2}, {"8699", "PAROL", 1}};
  using T = YeniUrun::Tur;
  struct Ornek {
    std::string_view barkod, ad, adet;
    // The item is carried only as far as the outcome needs it. AdEksik leaves it empty, and Zaten
    // and Kataloga hold quantity 1 whatever was typed, so the 5 in the last row is not passed on;
    // only Sepete uses the typed quantity.
    YeniUrun beklenen;
  };
  const Ornek ornekler[] = {
      {"8699", "   ", "3", {T::AdEksik, {}}},  // ad yoksa barkod da yazılmaz
      {"", "", "3", {T::AdEksik, {}}},
      {"", "  Gazlı bez ", "3", {T::Sepete, {"", "Gazlı bez", 3}}},
      {"", "Gazlı bez", "abc", {T::Sepete, {"", "Gazlı bez", 1}}},  // okunamayan adet 1
      {"", "Gazlı bez", "0", {T::Sepete, {"", "Gazlı bez", 1}}},
      {"", "Pamuk", "3", {T::Zaten, {"", "Pamuk", 1}}},
      {"", "PAROL", "3", {T::Sepete, {"", "PAROL", 3}}},  // barkodlu aynı ad sayılmaz
      {" 8680 ", " Yeni Ürün ", "5", {T::Kataloga, {"8680", "Yeni Ürün", 1}}},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(yeni_urun(o.barkod, o.ad, o.adet, sepet), o.beklenen) << "'" << o.barkod << "' '" << o.ad << "'";
}

class SiparisYazTest : public ::testing::Test {
 protected:
  // gtest creates a new fixture object for each test and calls this before the body, so the tables
  // exist before any connection is opened.
  void SetUp() override { test::sema_kur(db()); }
  std::filesystem::path db() const { return k.yol() / "morvadelin.db"; }
  morvadelin::test::GeciciKlasor k;
};

TEST_F(SiparisYazTest, TekIslemdeSiparisVeKalemleriSepetSirasiyla) {
  YeniSiparis s;
  s.hasta_id = 7;
  s.hasta_adi = "AYŞE NUR";
  s.telefon = "5321112233";
  s.depo = "   ";
  s.notlar = "";
  s.odeme = "Ücret Alınmadı";
  s.cikis = "Çıkış Yapılmadı";
  s.ekleyen = "Ayşe Yılmaz";
  // The items are in neither barcode nor name order, so any sorting on the way to the table would
  // show. The quantity 1500 checks that the 999 limit of the basket row is not applied on writing.
  s.kalemler = {{"8690003", "ZINCO", 2}, {"", "KREM", 1}, {"8690001", "ARVELES", 1500}};
  std::int64_t id = 0;
  {
    // The writing connection lives only in this block. The one opened after it sees committed rows
    // only, so siparis_yaz has to commit by itself.
    data::Baglanti con = data::db_baglan(db());
    id = siparis_yaz(con, s);
  }
  data::Baglanti con = data::db_baglan(db());
  const auto r = con.calistir("SELECT id, hasta_id, hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, "
                              "ekleyen, tarih, notlar FROM siparisler");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0].tam(), id);
  EXPECT_EQ(r[0][1].tam(), 7);
  EXPECT_EQ(r[0][2].metin(), "AYŞE NUR");
  EXPECT_EQ(r[0][3].metin(), "5321112233");
  // A depot of spaces and, below, an empty note are both stored as NULL, so readers have one form
  // of "nothing" to test for.
  EXPECT_TRUE(r[0][4].bos());
  EXPECT_EQ(r[0][5].metin(), "Ücret Alınmadı");
  EXPECT_EQ(r[0][6].metin(), "Çıkış Yapılmadı");
  // The test never sets this status on s; a new order starts out with it.
  EXPECT_EQ(r[0][7].metin(), "Hazırlanıyor");
  EXPECT_EQ(r[0][8].metin(), "Ayşe Yılmaz");
  // The time comes from the clock, so only its shape is checked: 10 characters of date, a space
  // and 8 of time make 19, and index 16 is the colon before the seconds.
  const std::string tarih = r[0][9].metin();
  ASSERT_EQ(tarih.size(), 19u) << tarih;  // "%Y-%m-%d %H:%M:%S"
  EXPECT_EQ(tarih[16], ':');
  EXPECT_TRUE(r[0][10].bos());
  const auto k = con.calistir("SELECT siparis_id, barkod, urun_adi, miktar FROM siparis_kalemleri ORDER BY id");
  // Must be an ASSERT, since the loop below indexes beklenen with the row count of the query.
  ASSERT_EQ(k.size(), 3u);
  const std::vector<std::tuple<std::string, std::string, int>> beklenen = {
      {"8690003", "ZINCO", 2}, {"", "KREM", 1}, {"8690001", "ARVELES", 1500}};
  for (std::size_t i = 0; i < k.size(); ++i) {
    EXPECT_EQ(k[i][0].tam(), id);
    EXPECT_FALSE(k[i][1].bos()) << i;  // barkodsuz ürün boş metinle, NULL değil
    EXPECT_EQ(k[i][1].metin(), std::get<0>(beklenen[i]));
    EXPECT_EQ(k[i][2].metin(), std::get<1>(beklenen[i]));
    EXPECT_EQ(k[i][3].tam(), std::get<2>(beklenen[i]));
  }
  // Dolu depo ve not kırpılarak yazılır.
  s.depo = "  Selçuk ";
  s.notlar = " acil ";
  data::Baglanti c2 = data::db_baglan(db());
  const auto id2 = siparis_yaz(c2, s);
  EXPECT_GT(id2, id);
  // con was open before this order was written by c2, so finding the row shows again that the
  // write was committed.
  const auto d = con.tek("SELECT depo, notlar FROM siparisler WHERE id = ?", {id2});
  ASSERT_TRUE(d);
  EXPECT_EQ((*d)[0].metin(), "Selçuk");
  EXPECT_EQ((*d)[1].metin(), "acil");
}

TEST_F(SiparisYazTest, KilitliVeritabaniHicbirSeyBirakmaz) {
  data::Baglanti kilit = data::db_baglan(db());
  kilit.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('X')");  // yazma kilidi açık işlemde
  YeniSiparis s;
  s.hasta_id = 1;
  s.telefon = "5";
  s.kalemler = {{"1", "A", 1}};
  // A connection of its own is needed, because a connection is not blocked by the lock it holds
  // itself.
  data::Baglanti con = data::Baglanti::ac(db(), 50);
  EXPECT_THROW(siparis_yaz(con, s), data::VeritabaniHatasi);
  con.kapat();
  // Ends the blocking transaction and drops its 'X' row, so the counts below are read from an
  // unlocked database.
  kilit.rollback();
  data::Baglanti oku = data::db_baglan(db());
  // Both tables are counted, so an order without items or items without an order would be noticed
  // too.
  EXPECT_EQ((*oku.tek("SELECT COUNT(*) FROM siparisler"))[0].tam(), 0);
  EXPECT_EQ((*oku.tek("SELECT COUNT(*) FROM siparis_kalemleri"))[0].tam(), 0);
}

TEST_F(SiparisYazTest, KatalogaYazmaAdiDegistirirSogukIsaretiniKorur) {
  {
    data::Baglanti con = data::db_baglan(db());
    // The test adds this column itself, so katalog_urun_yaz is tried on a table with a column
    // beyond barcode and name.
    con.calistir("ALTER TABLE urun_katalogu ADD COLUMN soguk_zincir INTEGER DEFAULT 0");
    con.calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('8690002', 'LANTUS', 1)");
    // The insert is still in an open transaction; without the commit the row would be lost when
    // con goes away.
    con.commit();
  }
  data::Baglanti con = data::db_baglan(db());
  // The barcode exists, so only the name may change. Replacing the whole row would set the cold
  // flag back to its default 0.
  katalog_urun_yaz(con, "8690002", "LANTUS SOLOSTAR");
  katalog_urun_yaz(con, "AB12", "yeni ürün");
  // The barcode is text, so "8690002" sorts before "AB12" and the row numbers below are fixed.
  const auto r = con.calistir("SELECT barkod, urun_adi, soguk_zincir FROM urun_katalogu ORDER BY barkod");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][0].metin(), "8690002");
  EXPECT_EQ(r[0][1].metin(), "LANTUS SOLOSTAR");
  EXPECT_EQ(r[0][2].tam(), 1);
  EXPECT_EQ(r[1][0].metin(), "AB12");
  EXPECT_EQ(r[1][1].metin(), "yeni ürün");
  EXPECT_EQ(r[1][2].tam(), 0);
}

}  // namespace
}  // namespace morvadelin::orders
