// Rehber sayfasının ekransız kuralları: arama kuralı (Türkçe katlama, arama satırı, iki kutu),
// durum metni, kargo fişinin baytları ve önizlemesi.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/metin.h"
#include "directory/rehber_listesi.h"

namespace morvadelin::directory::test {
namespace {

using A = std::optional<std::string>;
void hasta(Hastalar& l, std::int64_t id, std::string ad, A tc = {}, A tel1 = {}, A tel2 = {}, A grup = {}, A adres = {},
           A yol = {}) {
  l.ekle(id, ad, tc, tel1, tel2, grup, adres, yol);
}

std::vector<std::int64_t> idler(const Hastalar& l) {
  std::vector<std::int64_t> r;
  for (const auto& h : l) r.push_back(h.id);
  return r;
}

TEST(RehberEslesmesi, KatlamaAramaSatiriVeIkiKutu) {
  Hastalar liste;
  hasta(liste, 1, "AHMET YILMAZ", "12345678901", "5321112233");
  hasta(liste, 2, "İSMAİL KAYA");
  hasta(liste, 3, "ILGAZ DEMİR");
  hasta(liste, 4, "Ayşe Kara", {}, "5550001122", "2124445566", "Kuzey", "Ahmet Sok. 5", "Kadıköy Hattı");
  hasta(liste, 5, "Mehmet Öz", {}, {}, {}, {}, {}, "Kadıköy");
  struct Durum {
    const char* filtre;
    const char* transfer;
    std::vector<std::int64_t> beklenen;
  };
  const Durum tablo[] = {
      {"ahmet", "", {1}},              // adres ("Ahmet Sok.") aranmaz
      {"ismail", "", {2}},             // Türkçe katlama: İ, I, ı ve i bir
      {"ılgaz", "", {3}},
      {"ilgaz", "", {3}},
      {"ISMAIL", "", {2}},
      {"ayse", "kadikoy", {4}},        // ASCII yazılan Türkçe harfler, iki kutuda da
      {"lmaz 1234", "", {1}},          // soyadın sonu, boşluk, TC'nin başı
      {"ayşe kara  5550", "", {4}},    // TC yoksa ad ile telefon arasında iki boşluk
      {"2124445", "", {4}},            // ikinci telefon görünmez ama aranır
      {"kuzey", "", {4}},
      {"", "kadıköy", {4, 5}},
      {"ayşe", "kadıköy", {4}},        // iki kutu da geçmeli
      {"mehmet", "hattı", {}},
      {"", "", {1, 2, 3, 4, 5}},
  };
  for (const auto& d : tablo)
    EXPECT_EQ(idler(ram_filtrele(liste, d.filtre, d.transfer)), d.beklenen) << d.filtre << " / " << d.transfer;
}

// Süzgeç satırları her aramada katlar (rakamlı arama katlamadan, Türkçe satır alan alan kısa yoldan,
// başka harfli satır bütün olarak genel yoldan): sonuç, bütün arama satırının ara_norm'unda aramayla
// aynı. Yunanca sigma bağlama göre küçülür; rakamlar adda, telefonda ve alanların sınırında.
TEST(RehberEslesmesi, HerYolBirSatirinKatlanmisiylaAyni) {
  Hastalar liste;
  hasta(liste, 1, "AHMET 1001", "12345678901", "05321112233");
  hasta(liste, 2, "ΟΔΥΣΣΕΥΣ Işık", "998", {}, "5321", "Σ Grubu");
  hasta(liste, 3, "Şükrü Öztürk", "", "", "", "", {}, "Kadıköy");
  hasta(liste, 4, "", {}, {}, {}, {}, {}, "ΣΟΦΙΑ Yolu");
  hasta(liste, 5, "ZEYNEP ÇELİK KARAKAŞ SÜLEYMANOĞLU", "11111111111", "05550000000", "05550000001", "Kuzey Bölge");
  hasta(liste, 6, "Ayşe\u00A0Kara é", "23", "45");
  const char* filtreler[] = {"", "1", "10", "1001 1", "01 0532", "5321", "998 5321", "ς", "οδυσσευς", "σ grubu",
                             "isik", "IŞIK 998", "sukru", "ÖZTÜRK  ", "karakas su", "bolge", "00 0555", "23 45",
                             "é", "a\u00A0k", "zz", "  "};
  const char* yollar[] = {"", "kadikoy", "σοφια", "ΣΟΦΙΑ YOLU", "x"};
  const auto satir = [](const Hasta& h) {
    std::string r(h.ad_soyad().value_or(""));
    for (const auto& a : {h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi()}) r += " " + std::string(a.value_or(""));
    return r;
  };
  for (const char* f : filtreler)
    for (const char* t : yollar) {
      std::vector<std::int64_t> beklenen;
      const std::string fk = core::ara_norm(f), tk = core::ara_norm(t);
      for (const Hasta& h : liste)
        if (core::ara_norm(satir(h)).find(fk) != std::string::npos &&
            core::ara_norm(h.diger2()).find(tk) != std::string::npos)
          beklenen.push_back(h.id);
      EXPECT_EQ(idler(ram_filtrele(liste, f, t)), beklenen) << "'" << f << "' / '" << t << "'";
    }
}

TEST(RehberEslesmesi, DurumMetni) {
  EXPECT_EQ(durum_metni(700, "", ""), "700 kayıt");
  EXPECT_EQ(durum_metni(3, "a", ""), "3 kayıt (filtreli)");
  EXPECT_EQ(durum_metni(0, "", "x"), "0 kayıt (filtreli)");
}

std::string bayt(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

TEST(KargoFisi, BaytlarVeOnizleme) {
  const Gonderen g{"DENEME ECZANESİ", "", "", ""};
  const auto f = kargo_fisi(g, "Ali Veli", " 0555 ", "Moda  Cad.\tNo 5\n Kadıköy");
  // Kısa ad çift boyda, 21 sütunda ortalı: önde 7, arkada 6 boşluk.
  const std::string ad = bayt({0x1b, '!', 0x30, 0x1b, 'a', 1}) + "       ALI VELI      \n" + bayt({0x1b, '!', 0});
  EXPECT_NE(f.baytlar.find(ad), std::string::npos);
  // Telefon kenar boşluklarıyla basılır; adres tek boşluklarla, koyu.
  EXPECT_NE(f.baytlar.find("TELEFON:\n" + bayt({0x1b, 'E', 1}) + " 0555 \n"), std::string::npos);
  EXPECT_NE(f.baytlar.find("TESLIMAT ADRESI:\n" + bayt({0x1b, 'E', 1}) + "Moda Cad. No 5 Kad\x8dk\x94y\n"),
            std::string::npos);
  // Eczane adı kod sayfası 857'de ("İ" 0x98).
  EXPECT_NE(f.baytlar.find("DENEME ECZANES\x98\n"), std::string::npos);
  EXPECT_EQ(f.baytlar.substr(0, 2), bayt({0x1b, '@'}));
  EXPECT_EQ(f.baytlar.substr(f.baytlar.size() - 7), bayt({0x1b, 'd', 5, 0x1d, 'V', 'A', 0}));
  EXPECT_EQ(f.onizleme[1], std::string(16, ' ') + "KARGO FISI" + std::string(16, ' '));
  EXPECT_EQ(f.onizleme[4], "GONDEREN:");
  EXPECT_EQ(f.onizleme[5], "DENEME ECZANESİ");
  EXPECT_EQ(f.onizleme[7], std::string(42, '='));  // gönderen bloğu yalnızca ad
  EXPECT_EQ(f.onizleme[9], std::string(17, ' ') + "ALI VELI" + std::string(17, ' '));

  // 22 karakterlik ad koyu ve sola; büyütme Türkçe kuralsız; "-" telefon bloğu düşer.
  const auto uzun = kargo_fisi(g, "istanbul şükrü abcdefg", " - ", "x");
  EXPECT_NE(uzun.baytlar.find(bayt({0x1b, 'E', 1}) + "ISTANBUL \x9e\x9aKR\x9a ABCDEFG\n"), std::string::npos);
  EXPECT_EQ(uzun.baytlar.find("TELEFON:"), std::string::npos);
  EXPECT_EQ(std::find(uzun.onizleme.begin(), uzun.onizleme.end(), "TELEFON:"), uzun.onizleme.end());
  // Denetim karakteri yazıcı komutu olamaz.
  const auto kotu = kargo_fisi({"A\x1b" "d", "", "", ""}, "x", "", "y");
  EXPECT_NE(kotu.baytlar.find("A?d\n"), std::string::npos);

  const Gonderen tam{"ECZ", "Ayla Işık", "Bahariye 1", "0 (505) 000 11 22"};
  const auto t = kargo_fisi(tam, "Ali", "", "x");
  EXPECT_NE(t.baytlar.find("Ecz. Ayla I\x9f\x8dk\nBahariye 1\nTel: 0 (505) 000 11 22\n"), std::string::npos);
}

TEST(KargoFisi, KaydirmaVeAdres) {
  const std::string uzun(45, 'a');
  EXPECT_EQ(sar("kisa " + uzun + " son"), (std::vector<std::string>{"kisa", uzun, "son"}));
  EXPECT_EQ(sar("  \t\n "), std::vector<std::string>{});
  EXPECT_EQ(sar(std::string(20, 'b') + " " + std::string(19, 'c')).size(), 1u);
  EXPECT_EQ(sar(std::string(20, 'b') + " " + std::string(20, 'c')).size(), 2u);
  for (const char* a : {"", "   ", "-", " - "}) EXPECT_TRUE(adres_yok(a)) << a;
  for (const char* a : {"--", "x"}) EXPECT_FALSE(adres_yok(a)) << a;
}

}  // namespace
}  // namespace morvadelin::directory::test
