// Metin fişleri bayt bayt: komutlar elle yazılmış beklenen akışlarla karşılaştırılır.
#include "print/duz_fis.h"

#include <gtest/gtest.h>

#include <string>

namespace morvadelin::print {
namespace {

using data::Deger;
using namespace std::string_literals;

const std::string INIT = "\x1b\x40", CENTER = "\x1b\x61\x01"s, LEFT = "\x1b\x61\x00"s, RIGHT = "\x1b\x61\x02"s;
const std::string BOLD1 = "\x1b\x45\x01"s, BOLD0 = "\x1b\x45\x00"s, DBL1 = "\x1b\x21\x30", BIG = "\x1b\x21\x38";
const std::string NRM = "\x1b\x21\x00"s, UZUN = "\x1b\x21\x10", UYARI = "\x1b\x21\x18";
const std::string NL = "\n", DASH = std::string(48, '-') + "\n", STAR = std::string(48, '*') + "\n";
const std::string FEED1 = "\x1b\x64\x01", FEED3 = "\x1b\x64\x03", CUT = "\x1d\x56\x41\x00"s, KALP = "\x03";
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::string qr(const std::string& veri) {
  return "\x1d\x28\x6b\x04\x00\x31\x41\x32\x00"s + "\x1d\x28\x6b\x03\x00\x31\x45\x33"s +
         "\x1d\x28\x6b\x03\x00\x31\x43\x03"s + "\x1d\x28\x6b"s + static_cast<char>(veri.size() + 3) + "\x00"s +
         "\x31\x50\x30" + veri + "\x1d\x28\x6b\x03\x00\x31\x51\x30"s;
}

// Baytları okunur gösterir: fark çıktığında yeri görülsün.
std::string goster(const std::string& b) {
  std::string r;
  for (unsigned char c : b) {
    if (c >= 0x20 && c < 0x7f) {
      r += static_cast<char>(c);
    } else {
      char t[8];
      std::snprintf(t, sizeof t, "<%02X>", c);
      r += t;
    }
  }
  return r;
}

const std::string GUNES = "G\x9aNE\x9e ECZANES\x98";  // GÜNEŞ ECZANESİ

TEST(AskiMetinFisi, ButunPosetUcretVeYerYanYana) {
  AskiKaydi k;
  k.hasta_adi = "Ayşe Yılmaz";
  k.recete_no = "2A7KX9";
  k.koyma_zamani = "2026-05-13 14:30";
  k.hasta_payi = "45,60";
  k.uzaktan_recete = 0;
  k.aski_yeri = "7";
  k.ucret_alindi = 1;
  k.kalemler = {{"Parol 500 mg", 2, 3}, {"Arveles", 0, 1}};
  const std::string beklenen =
      INIT + CENTER +
      // Ücret çift boyda (16 sütun), 22 boşluk, "POSET YERI" 48. sütunda biter; ikinci satırda
      // "UCRET ALINDI" (24 sütun), çift enli 9 boşluk ve yer (6 sütun).
      LEFT + BOLD1 + BIG + "45,60 TL" + NRM + sp(22) + "POSET YERI" + NL + BIG + "UCRET ALINDI" + sp(9) + "7 #" +
      NRM + NL + BOLD0 + DASH +
      BOLD1 + DBL1 + sp(6) + "Ay\x9f" "e Y\x8dlmaz" + sp(7) + NL + NRM + BOLD0 + DASH + LEFT +
      BOLD1 + "ILAC" + sp(32) + "RECETE" + " ASKI " + BOLD0 + NL + DASH +
      "Parol 500 mg" + sp(24) + "  3   " + "  2   " + NL +
      "Arveles" + sp(29) + "  1   " + "  -   " + NL + DASH +
      LEFT + "2026-05-13 14:30 - 2A7KX9" + NL +
      CENTER + "Acil Sifalar Dileriz    " + KALP + "    " + GUNES + NL +
      RIGHT + qr("2A7KX9") + LEFT + FEED1 + CUT;
  EXPECT_EQ(goster(aski_duz_fis(k, std::nullopt, "GÜNEŞ ECZANESİ")), goster(beklenen));
}

TEST(AskiMetinFisi, NotluUzaktanBuzdolabiParcasiAltAltaVeDenetimKarakteri) {
  AskiKaydi k;
  k.hasta_adi = "Abdurrahman Şahinoğlu Yıldırım";  // 30 karakter: normal boyda, koyu
  k.koyma_zamani = "13/05/2026 09:05";
  k.hasta_payi = "1.234,56";
  k.not_ = "ilaç soğukta kalsın lütfen";
  k.uzaktan_recete = 1;
  k.aski_yeri = "7";
  k.aski_yeri_soguk = "Eczacı Masası Buzdolabı";
  // ucret_alindi NULL: "ALINDI" ve "ALINMADI" ikisi de basılır.
  k.kalemler = {{"Insulin Lantus Solostar Kalem 100 Unite/ml 3 ml", 1, 2}, {"Actrapid\x1b" "d\x05", 1, Deger()}};
  const std::string beklenen =
      INIT + CENTER +
      CENTER + BOLD1 + STAR + DBL1 + sp(2) + "ILA\x80 SO\xa6UKTA KALSIN" + sp(3) + NL + sp(9) + "L\x9aTFEN" + sp(9) +
      NL + NRM + STAR + BOLD0 +
      CENTER + BIG + "1.234,56 TL" + NL + NRM + LEFT + BOLD1 + "ALINDI" + sp(34) + "ALINMADI" + NL + BOLD0 + DASH +
      CENTER + BOLD1 + "POSET YERI" + NL + DBL1 + "Eczac\x8d Masas\x8d Buzdolab\x8d" + sp(1) + NL + NRM + BOLD0 +
      DASH +
      CENTER + BOLD1 + "*** SOGUK ZINCIR - BUZDOLABI ***" + NL + BOLD0 + DASH +
      BOLD1 + sp(9) + "Abdurrahman \x9e" "ahino\xa7lu Y\x8dld\x8dr\x8dm" + sp(9) + NL + BOLD0 + DASH + LEFT +
      BOLD1 + "ILAC" + sp(38) + "RECETE" + BOLD0 + NL + DASH +
      "Insulin Lantus Solostar Kalem 100 Unite/ml" + "  2   " + NL +
      "Actrapid?d?" + sp(31) + "  -   " + NL + DASH +
      LEFT + "13/05/2026 09:05" + NL +
      CENTER + "Acil Sifalar Dileriz    " + KALP + "    " + NL +
      LEFT + FEED1 + CUT;
  EXPECT_EQ(goster(aski_duz_fis(k, true, "")), goster(beklenen));
}

TEST(AskiMetinFisi, BolunmusParcaBosIseBasilmaz) {
  AskiKaydi k;
  k.kalemler = {{"A", 0, 1}, {"B", "0", 1}, {"C", " ", 1}, {"D", Deger(), 1}};
  EXPECT_EQ(aski_duz_fis(k, false, ""), "");
  EXPECT_EQ(aski_duz_fis(k, true, ""), "");
  EXPECT_NE(aski_duz_fis(k, std::nullopt, ""), "");  // bütün poşet kalemsiz de basılır
  k.kalemler.push_back({"E", 2, 1});
  EXPECT_NE(aski_duz_fis(k, false, "").find("NORMAL POSET (1/2)"), std::string::npos);
}

TEST(AskiMetinFisi, UcretYerSigmasi) {
  // "UCRET ALINMADI" (28 sütun) ve 9 karakterlik yer (18): 28 + 2 + 18 = 48, yan yana (arada çift
  // enli bir boşluk); 10
  // karakterde alt alta.
  AskiKaydi k;
  k.ucret_alindi = 0;
  k.aski_yeri = "Buzdolabi";
  EXPECT_NE(aski_duz_fis(k, std::nullopt, "").find(BIG + "UCRET ALINMADI" + sp(1) + "Buzdolabi"), std::string::npos);
  k.aski_yeri = "Buzdolabi2";
  const std::string alt_alta = aski_duz_fis(k, std::nullopt, "");
  EXPECT_NE(alt_alta.find(DBL1 + sp(5) + "UCRET ALINMADI" + sp(5) + NL), std::string::npos);
  EXPECT_NE(alt_alta.find("POSET YERI" + NL + DBL1 + sp(7) + "Buzdolabi2" + sp(7)), std::string::npos);
  // Yer yok: alt alta, yer bloğu yok.
  k.aski_yeri = Deger();
  EXPECT_EQ(aski_duz_fis(k, std::nullopt, "").find("POSET YERI"), std::string::npos);
}

TEST(SiparisMetinFisi, NotYerKalemlerUyarilar) {
  SiparisKaydi k;
  k.hasta_adi = "Mehmet Kaya";
  k.koyma_zamani = "2024-05-01 14:30:59";
  k.aski_yeri = "12";
  k.kalemler = {{"Bepanthol krem", 2}, {"Vitamin D3 damla 20 ml cam şişe damlalıklı kutu", "3"}};
  const std::string beklenen =
      INIT + CENTER +
      CENTER + BOLD1 + STAR + DBL1 + sp(1) + "KAPIDA \x99" "DEME YAPILACAK" + sp(1) + NL + sp(5) + "L\x9aTFEN ARAYIN" +
      sp(6) + NL + NRM + STAR + BOLD0 +
      CENTER + DBL1 + sp(6) + "Mehmet Kaya" + sp(7) + NL + NRM + DASH +
      CENTER + BOLD1 + "ASKI YERI" + NL + DBL1 + sp(10) + "12 #" + sp(10) + NL + NRM + BOLD0 + DASH +
      LEFT + "  2 Adet  Bepanthol krem" + NL + "  3 Adet  Vitamin D3 damla 20 ml cam \x9fi\x9f" "e damlal\x8dkl\x8d" +
      NL + DASH + CENTER +
      UYARI + sp(13) + "*** \x9a" "CRET ALINMADI ***" + sp(13) + NL + NRM +
      BOLD1 + "\x80\x8dk\x8d\x9f Yap\x8dld\x8d" + NL + BOLD0 + DASH +
      LEFT + "Tarih: 2024-05-01 14:30 - SIP-42" + NL +
      CENTER + "Acil Sifalar Dileriz    " + KALP + "    " + GUNES + NL +
      RIGHT + qr("SIP-42") + FEED3 + CUT;
  EXPECT_EQ(goster(siparis_duz_fis(k, 42, "Ücret Alınmadı", "Çıkış Yapıldı", "kapıda ödeme yapılacak lütfen arayın",
                                   "GÜNEŞ ECZANESİ")),
            goster(beklenen));
}

TEST(SiparisMetinFisi, AdBoylariVeUyariYazilislari) {
  SiparisKaydi k;
  const struct {
    std::string ad, komut;
    int sutun;
  } adlar[] = {{std::string(16, 'A'), DBL1, 24}, {std::string(17, 'A'), UZUN, 48}, {std::string(24, 'A'), UZUN, 48},
               {std::string(25, 'A'), BOLD1, 48}};
  for (const auto& a : adlar) {
    k.hasta_adi = a.ad;
    const std::string b = siparis_duz_fis(k, 1, "", "", "", "");
    const size_t bos = static_cast<size_t>(a.sutun) - a.ad.size();
    EXPECT_NE(b.find(a.komut + sp(static_cast<int>(bos / 2)) + a.ad + sp(static_cast<int>(bos - bos / 2)) + NL),
              std::string::npos)
        << a.ad.size();
  }
  k.hasta_adi = std::string(60, 'B');
  EXPECT_NE(siparis_duz_fis(k, 1, "", "", "", "").find(BOLD1 + std::string(48, 'B') + NL), std::string::npos);

  k.hasta_adi = "X";
  // Noktalı büyük harfle yazılmış "ALİNMADİ" de uyarır, yazıldığı gibi basılır; boş ödeme boş koyu satır.
  EXPECT_NE(siparis_duz_fis(k, 1, "ÜCRET ALİNMADİ", "", "", "").find(UYARI + sp(13) + "*** \x9a" "CRET AL\x98NMAD\x98 ***"),
            std::string::npos);
  EXPECT_NE(siparis_duz_fis(k, 1, "", "", "", "").find(CENTER + BOLD1 + NL + BOLD0), std::string::npos);
  // Küçük noktalı i ile "yapilmadi" da uyarır; boş çıkış satır basmaz.
  EXPECT_NE(siparis_duz_fis(k, 1, "", "çıkış yapilmadi", "", "").find("*** \x80IKI\x9e YAPILMADI ***"),
            std::string::npos);
  EXPECT_EQ(siparis_duz_fis(k, 1, "x", "", "", "").find(UYARI), std::string::npos);
  // Zaman yoksa alt satır yalnızca sipariş numarası.
  EXPECT_NE(siparis_duz_fis(k, 42, "", "", "", "").find(LEFT + "SIP-42" + NL), std::string::npos);
}

}  // namespace
}  // namespace morvadelin::print
