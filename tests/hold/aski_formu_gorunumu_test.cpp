// Askıya poşet koyma formunun gösterdikleri, ekransız: telefon kutusunun her durumu ve notları,
// satır durumu, kip şeridi ve kutusu, kaydet düğmesi, soğuk zincir yazıları, hasta payı, ilk yer.
#include <gtest/gtest.h>

#include "hold/aski_formu_gorunumu.h"

namespace morvadelin::hold::test {
namespace {

TEST(TelefonGorunumu, HerDurumdaKutununSoyledigi) {
  using D = std::optional<std::pair<Ton, std::string>>;
  // These are the two notes that can accompany a number: digits beyond the tenth were cut, or a
  // prefix and separators were removed. Rows with an empty note expect neither.
  const D fazla{{Ton::Tehlike, "Numara 10 hanedir — fazlası alınmadı."}};
  const D silindi{{Ton::Uyari, "Baştaki 0 / +90, boşluk ve tireler kendiliğinden silindi."}};
  struct Ornek {
    const char* ad;
    std::string yazilan, rehber, kaynak, tc;
    TelefonGorunumu beklenen;
  };
  // The inputs are the typed text, the directory number, its source and the TC. "532" lacks 7 of
  // 10 digits, "0532 123 45 67" loses its prefix and spaces, and the twelve digits "532123456789"
  // keep the first ten. Ten digits starting with 2 are still not valid. The last field is true
  // only for a valid number with a TC that differs from the directory number.
  const Ornek ornekler[] = {
      {"boş, rehberde yok", "", "", "", "", {"", false, Ton::Tamam, Ton::Uyari, "Rehberde yok — telefonu yazın", {}, false}},
      {"boş, TC'den aranmış", "", "", "tc", "", {"", false, Ton::Tamam, Ton::Uyari, "Telefonu yazın", {}, false}},
      {"eksik hane", "532", "", "", "", {"532", false, Ton::Tamam, Ton::Uyari, "7 hane eksik", {}, false}},
      {"5'le başlamayan on hane", "2125551234", "", "", "",
       {"2125551234", false, Ton::Tehlike, Ton::Tehlike, "⚠  Cep numarası 5 ile başlar — numarayı kontrol edin.", {},
        false}},
      {"tamam, TC'siz reçete kaydetmez", "5321234567", "", "", "",
       {"5321234567", true, Ton::Tamam, Ton::Tamam, "✔  Numara tamam", {}, false}},
      {"tamam, yeni numara TC'li hastaya kaydedilir", "5321234567", "", "", "12345678901",
       {"5321234567", true, Ton::Tamam, Ton::Tamam, "✔  Numara tamam", {}, true}},
      {"rehberden gelen numara olduğu gibi", "5321234567", "5321234567", "tc", "12345678901",
       {"5321234567", true, Ton::Tamam, Ton::Tamam, "✔  Numara tamam  ·  rehberden geldi (TC eşleşmesi)", {}, false}},
      {"önekler silinir", "0532 123 45 67", "", "", "",
       {"5321234567", true, Ton::Tamam, Ton::Tamam, "✔  Numara tamam", silindi, false}},
      {"fazla hane kesilir", "532123456789", "", "", "",
       {"5321234567", true, Ton::Tamam, Ton::Tamam, "✔  Numara tamam", fazla, false}},
      {"yalnız boşluk not düşmez", "   ", "", "", "", {"", false, Ton::Tamam, Ton::Uyari, "Rehberde yok — telefonu yazın", {}, false}},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(telefon_gorunumu(o.yazilan, o.rehber, o.kaynak, o.tc), o.beklenen) << o.ad;
}

TEST(FormGorunumu, SatirKaydetVeSoguk) {
  // Reaching or exceeding the maximum counts as complete, so 4 of 3 is Tamam. A maximum of 0 is
  // never complete: 0 of 0 is Sifir and 1 of 0 is Kismi.
  const std::tuple<int, int, SatirDurumu> satirlar[] = {{0, 3, SatirDurumu::Sifir}, {2, 3, SatirDurumu::Kismi},
                                                        {3, 3, SatirDurumu::Tamam}, {4, 3, SatirDurumu::Tamam},
                                                        {0, 0, SatirDurumu::Sifir}, {1, 0, SatirDurumu::Kismi}};
  for (const auto& [adet, maks, durum] : satirlar) EXPECT_EQ(satir_durumu(adet, maks), durum) << adet << "/" << maks;
  EXPECT_EQ(kutu_metni(3, false), "/ 3 kutu");
  EXPECT_EQ(kutu_metni(3, true), "/ 3 kutu  ✓");

  // A missing step takes precedence over the second argument: even in update mode the button is
  // disabled and grey and shows the text of that step.
  const EksikAdim tel{"tel", "📞  Telefonu girin"};
  EXPECT_EQ(kaydet_dugmesi(tel, true), (KaydetDugmesi{"📞  Telefonu girin", false, DugmeZemini::Gri}));
  EXPECT_EQ(kaydet_dugmesi({}, true), (KaydetDugmesi{"🔄  Askıyı Güncelle", true, DugmeZemini::Amber}));
  EXPECT_EQ(kaydet_dugmesi({}, false), (KaydetDugmesi{"🛍  Askıya Koy", true, DugmeZemini::Basari}));

  // Each pair holds the cold-chain flag and the quantity. One item must have both the flag and a
  // quantity above zero; a cold item with 0 next to a normal item with 2 does not count.
  EXPECT_EQ(soguk_ozeti({{true, 0}, {false, 2}}), "") << "adedi verilmemiş soğuk ilaç poşet açmaz";
  EXPECT_EQ(soguk_ozeti({{false, 2}, {true, 1}}), "+ BUZDOLABI\nsoğuk zincir poşeti");
  EXPECT_NE(soguk_ogrenildi_notu(true), soguk_ogrenildi_notu(false));
}

TEST(FormGorunumu, KipBildirimi) {
  capture::Recete r;
  r.hasta = "AYŞE YILMAZ";
  r.recete_no = "3X9K";
  EXPECT_FALSE(kip_bildirimi({}, r)) << "yeni poşette şerit yok";
  // An empty third field means the poşet is not delivered and gives the info form. Any text there,
  // even a lone dash as in the second case, switches to the delivered warning.
  const auto g = kip_bildirimi({7, "05/03/2025 10:00", ""}, r);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->baslik, "Mevcut Askı");
  EXPECT_EQ(g->simge, "info");
  // Only the parts carrying data are searched for, so the surrounding wording can change without
  // breaking the test.
  EXPECT_NE(g->serit.find("(05/03/2025 10:00)"), std::string::npos);
  EXPECT_NE(g->metin.find("Hasta: AYŞE YILMAZ\nReçete: 3X9K\nAskıya konma: 05/03/2025 10:00"), std::string::npos);
  const auto t = kip_bildirimi({7, "05/03/2025 10:00", "—"}, r);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->baslik, "Teslim Edilmiş Reçete");
  EXPECT_EQ(t->simge, "warning");
  EXPECT_NE(t->metin.find("Teslim: —"), std::string::npos) << "yazılmamış teslim zamanı tire";
}

TEST(FormGorunumu, HastaPayiVeIlkYer) {
  struct Ornek {
    const char* ad;
    std::string pay, medula;
    PayGorunumu beklenen;
  };
  // Amounts are compared by value, not by text: "12.5" equals "12,50" and is not marked as
  // changed, though it is shown as typed. With no Medula amount there is nothing to differ from,
  // so "20,00" is not marked either.
  const Ornek paylar[] = {
      {"Medula'nın tutarı", "12,50", "12,50", {"12,50 TL", false, ""}},
      {"aynı tutar başka yazılış", "12.5", "12,50", {"12.5 TL", false, ""}},
      {"elle değişmiş", "20,00", "12,50", {"20,00 TL", true, "elle değiştirildi · Medula: 12,50 TL"}},
      {"Medula'sız", "20,00", "", {"20,00 TL", false, ""}},
      {"boş", "", "", {"0,00 TL", false, ""}},
  };
  for (const auto& o : paylar) EXPECT_EQ(pay_gorunumu(o.pay, o.medula), o.beklenen) << o.ad;

  struct Duzeltme {
    const char* ad;
    std::string yazilan, medula, onceki;
    PayDuzeltmesi beklenen;
  };
  // The second result field tells whether the value differs from the previous one. "20" becomes
  // "20,00" against "12,50", so it is true; "abc" without a Medula amount falls back to "0,00",
  // which was already there, so it is false.
  const Duzeltme duzeltmeler[] = {
      {"yazılan biçimlenir", "20", "12,50", "12,50", {"20,00", true}},
      {"aynı tutar dokunmaz", "12.5", "12,50", "12,50", {"12,50", false}},
      {"boş yazılan Medula'ya döner", "", "12,50", "20,00", {"12,50", true}},
      {"Medula da yoksa sıfır", "abc", "", "0,00", {"0,00", false}},
  };
  for (const auto& o : duzeltmeler) EXPECT_EQ(pay_duzeltmesi(o.yazilan, o.medula, o.onceki), o.beklenen) << o.ad;

  // A place already given wins even when it is not in the list. Otherwise the first listed place
  // is used, and an empty list yields a dash.
  EXPECT_EQ(ilk_yer("B3", {"A1", "A2"}), "B3");
  EXPECT_EQ(ilk_yer("", {"A1", "A2"}), "A1");
  EXPECT_EQ(ilk_yer("", {}), "—");
}

}  // namespace
}  // namespace morvadelin::hold::test
