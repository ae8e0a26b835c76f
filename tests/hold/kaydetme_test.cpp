// Askıya koyma kaydının ekransız kuralları: cep numarası, adı barkodunda kalmış satır, soğuk
// bölünme, onay sorusu, saklanan tutar ve hastaya giden hazır mesaj.
#include <gtest/gtest.h>

#include "hold/kaydetme.h"

namespace morvadelin::hold::test {
namespace {

TEST(Kaydetme, CepNumarasiBarkodluSatirVeSogukBolunme) {
  // Exactly ten digits starting with 5 pass. The "532 123456" case is also ten characters long, so
  // the space itself is what rejects it: separators must be gone before the check.
  struct Tel {
    const char* tel;
    bool cep;
  } teller[] = {{"5321234567", true}, {"4321234567", false}, {"532123456", false}, {"53212345678", false},
                {"532123456a", false}, {"", false}, {"532 123456", false}};
  for (const auto& t : teller) EXPECT_EQ(cep_numarasi_mi(t.tel), t.cep) << t.tel;

  const std::vector<FormKalemi> satirlar = {
      {"B0", "B0", 0, 1, true},           // adsız ama seçili değil; soğuk ama adedi yok
      {"B1", "PAROL", 1, 1, false},
      {"B2", "B2", 2, 2, false},          // ilk adsız seçili
      {"B3", "B3", 1, 1, true},
  };
  // B0 also has its barcode as its name, but its quantity is 0, so it is skipped. B2 at index 2
  // then wins over B3 at index 3.
  EXPECT_EQ(barkodlu_satir(satirlar), std::optional<std::size_t>(2));
  EXPECT_FALSE(barkodlu_satir({satirlar[0], satirlar[1]}));
  EXPECT_TRUE(soguk_var_mi(satirlar));
  // B0 is cold with quantity 0 and does not count. B3 alone makes the full list cold.
  EXPECT_FALSE(soguk_var_mi({satirlar[0], satirlar[1], satirlar[2]}));
}

TEST(Kaydetme, OnaySorusuKipeGoreVeSeciliSatirlarla) {
  FormDegerleri f;
  f.hasta = "Ayşe";
  // A non-zero id with no delivery value picks the merge question.
  f.mod.id = 4;
  // ARVELES has quantity 0, so it must be missing from the bulleted list below.
  f.kalemler = {{"B1", "PAROL", 2, 3, false}, {"B2", "ARVELES", 0, 1, false}, {"B3", "AUGMENTIN", 1, 1, false}};
  Soru s = kip_sorusu(f);
  EXPECT_EQ(s.baslik, "Poşetleri Birleştirin");
  EXPECT_EQ(s.metin,
            "⚠  MEVCUT POŞETLERİ BİRLEŞTİRMEYİ UNUTMAYIN!\n\nAyşe için poşet içeriğinde şu ilaçlar olmalı:\n\n"
            "   • PAROL × 2\n   • AUGMENTIN × 1\n\nPoşet içeriği bununla aynı olacak şekilde birleştirildi mi? Doğru mu?");
  // Even a bare dash counts as a delivery value and switches to the question about a delivered
  // prescription.
  f.mod.teslim = "—";
  // With no quantity left the list shows "(boş)", so the question never ends in an empty list.
  for (auto& k : f.kalemler) k.miktar = 0;
  s = kip_sorusu(f);
  EXPECT_EQ(s.baslik, "Yeniden Askıya Al");
  EXPECT_EQ(s.metin,
            "⚠  BU REÇETE DAHA ÖNCE TESLİM EDİLMİŞ!\n\nDevam ederseniz o kayıt yeniden askıya alınır ve önceki teslim "
            "bilgisi silinir.\n\nAyşe için poşet içeriğinde şu ilaçlar olmalı:\n\n   (boş)\n\nPoşet içeriği bununla "
            "aynı olacak şekilde birleştirildi mi? Doğru mu?");
}

TEST(Kaydetme, SaklananTutarVeHazirMesaj) {
  FormDegerleri f;
  f.pay_medula = "1.234,56";
  f.pay = "200 TL";
  EXPECT_EQ(pay_kaydi(f), "1.234,56");  // dokunulmamış: gösterilen değil Medula'nınki
  f.pay_dokunuldu = true;
  // Once touched, the field's own text is stored in normalised form: "200 TL" loses its unit and
  // gains two decimals.
  EXPECT_EQ(pay_kaydi(f), "200,00");

  EXPECT_EQ(poset_mesaji("Ayşe", false, "• 2 adet  PAROL", "Saat 19:00'a kadar eczanemizden teslim alabilirsiniz.",
                         "DENİZ ECZANESİ"),
            "Merhaba Ayşe,\n\nEksik ilaçlarınız hazırlandı.\n\n• 2 adet  PAROL\n\nSaat 19:00'a kadar eczanemizden "
            "teslim alabilirsiniz.\n\nSağlıklı günler dileriz.\n\n💚 *DENİZ ECZANESİ*");
  // The flag changes more than the opening sentence: the item list follows after one line break
  // instead of two, and the closing line gains an emoji.
  EXPECT_EQ(poset_mesaji("Ayşe", true, "• 2 adet  PAROL", "S", "E"),
            "Merhaba Ayşe,\n\nİlaçlarınız hazır. ✅\n• 2 adet  PAROL\n\nS\n\nSağlıklı günler dileriz. ☀️\n\n💚 *E*");
}

}  // namespace
}  // namespace morvadelin::hold::test
