#include "print/yazdirma.h"

#include <gtest/gtest.h>

#include "print/print_yardim.h"

namespace morvadelin::print {
namespace {

using test::BaskiTest;

using YazicilarTest = BaskiTest;

TEST_F(YazicilarTest, SeciliYazici) {
  const struct {
    std::vector<std::string> kurulu;
    std::optional<std::string> varsayilan;
    std::optional<std::string> ayar;
    const char* beklenen;
  } ornekler[] = {
      {{}, std::nullopt, std::nullopt, ""},                       // hiç yazıcı yok
      {{"A", "B"}, "A", "  B \t", "B"},                          // kenar boşlukları atılır
      {{"A", "B"}, "Ofis", "Kaldirilan", "Ofis"},                // kurulu değil: varsayılan, listede olmasa da
      {{"A", "B"}, std::nullopt, "Kaldirilan", "A"},             // varsayılan da yok: ilk yazıcı
      {{"Fis", "B"}, "B", "fis", "B"},                           // büyük/küçük harf tam eşleşmeli
      {{"A", "B"}, "B", std::nullopt, "B"},                      // ayar yok
      {{"A"}, std::nullopt, "", "A"},                            // boş ayar
  };
  for (const auto& o : ornekler) {
    yazicilar->kuyruklar = o.kurulu;
    yazicilar->varsayilan_kuyruk = o.varsayilan;
    ayar({{"yazici_adi", o.ayar ? nlohmann::ordered_json(*o.ayar) : nlohmann::ordered_json(nullptr)}});
    EXPECT_EQ(yazdirma->secili_yazici(), o.beklenen) << (o.ayar ? *o.ayar : "yok");
  }
}

TEST(OfisYazicisi, KagitGenisligiBoyuVeListesi) {
  auto kagit = [](int en_onda_mm, std::string ad = {}, std::vector<std::string> liste = {}) {
    platform::YaziciKagidi k;
    k.genislik = en_onda_mm * 10;
    k.ad = std::move(ad);
    k.desteklenen = std::move(liste);
    return k;
  };
  const struct {
    platform::YaziciKagidi k;
    bool ofis;
  } ornekler[] = {
      {kagit(800, "om_80x297mm_80x297mm"), false},   // 80 mm fiş
      {kagit(1000), false},                          // 100 mm etiket
      {kagit(1480), false},
      {kagit(1500), true},                           // 150,0 mm dahil
      {kagit(2100, "iso_a4_210x297mm"), true},
      {kagit(2159, "na_letter_8.5x11in"), true},
      // Genişlik verilmişse karar odur: liste sorulmaz.
      {kagit(600, "", {"iso_a4_210x297mm"}), false},
      {kagit(0, "iso_a3_297x420mm"), true},
      {kagit(0, "", {"iso_a3_297x420mm"}), false},   // listede A3 sayılmaz
      {kagit(0, "", {"om_60x40mm_60x40mm", "iso_a4_210x297mm"}), true},
      {kagit(0, "", {"na_letter_8.5x11in"}), true},
      {kagit(0), false},                             // ham kuyruk: hiçbir şey bilinmiyor
  };
  for (const auto& o : ornekler) EXPECT_EQ(ofis_kagidi_mi(o.k), o.ofis) << o.k.genislik << " " << o.k.ad;
  EXPECT_EQ(kagit_kodu("iso_a4_210x297mm"), 9);
  EXPECT_EQ(kagit_kodu("A4"), 9);
  EXPECT_EQ(kagit_kodu("na_letter_8.5x11in"), 1);
  EXPECT_EQ(kagit_kodu("iso_a3_297x420mm"), 8);
  EXPECT_EQ(kagit_kodu("iso_a5_148x210mm"), 0);
}

TEST_F(YazicilarTest, AcilamayanYaziciOfisSayilmaz) {
  yazicilar->kuyruklar = {"Fis"};
  EXPECT_FALSE(yazdirma->buyuk_kagit_yazicisi("Bilinmeyen"));
  EXPECT_FALSE(yazdirma->buyuk_kagit_yazicisi("Fis"));
}

TEST(GorselYerlesimi, GercekBoyKucultmeVeOrtalama) {
  const struct {
    int dpi, alan_w, alan_h;
    int gw, gh, ox, oy;
  } ornekler[] = {
      {203, 480, 320, 480, 320, 0, 0},    {203, 500, 330, 480, 320, 10, 5},   {203, 448, 320, 448, 298, 0, 11},
      {203, 456, 3000, 456, 304, 0, 0},   {300, 832, 1200, 709, 472, 0, 0},   {300, 720, 480, 709, 472, 5, 4},
      {0, 0, 0, 480, 320, 0, 0},          {203, 530, 320, 480, 320, 25, 0},  {203, 531, 320, 480, 320, 0, 0},
  };
  for (const auto& o : ornekler) {
    const auto y = gorsel_yerlesimi(600, 400, 10, o.dpi, 0, o.alan_w, o.alan_h);
    EXPECT_EQ(y.gw, o.gw) << o.dpi << " " << o.alan_w << "x" << o.alan_h;
    EXPECT_EQ(y.gh, o.gh) << o.dpi << " " << o.alan_w << "x" << o.alan_h;
    EXPECT_EQ(y.ox, o.ox) << o.dpi << " " << o.alan_w << "x" << o.alan_h;
    EXPECT_EQ(y.oy, o.oy) << o.dpi << " " << o.alan_w << "x" << o.alan_h;
  }
  const auto y = gorsel_yerlesimi(600, 400, 0, 0, 0, 0, 0);
  EXPECT_EQ(y.dpi_x, 203);
  EXPECT_EQ(y.dpi_y, 203);
  EXPECT_DOUBLE_EQ(y.mm_w, 60.0);
  EXPECT_EQ(gorsel_yerlesimi(600, 400, 10, 300, 0, 0, 0).dpi_y, 300);  // dikey 0: yatayınki
}

TEST(SayfaYerlesimi, AlanaSigarVeOrtalanir) {
  const struct {
    int alan_w, alan_h, gw, gh, ox, oy;
  } ornekler[] = {
      {4800, 6600, 4667, 6600, 66, 0}, {2400, 3300, 2333, 3300, 33, 0}, {5000, 5000, 3535, 5000, 732, 0},
      {2490, 3515, 2485, 3514, 2, 0},  {1, 1, 1, 1, 0, 0},
  };
  for (const auto& o : ornekler) {
    const auto s = sayfa_yerlesimi(2480, 3507, o.alan_w, o.alan_h);
    EXPECT_EQ(s.gw, o.gw) << o.alan_w << "x" << o.alan_h;
    EXPECT_EQ(s.gh, o.gh) << o.alan_w << "x" << o.alan_h;
    EXPECT_EQ(s.ox, o.ox) << o.alan_w << "x" << o.alan_h;
    EXPECT_EQ(s.oy, o.oy) << o.alan_w << "x" << o.alan_h;
  }
}

using BaskiYoluTest = BaskiTest;

TEST_F(BaskiYoluTest, BosIcerikHicbirSeyYapmaz) {
  for (const Icerik& i : {Icerik{}, Icerik{Baytlar{}}, Icerik{DuzMetin{}}}) yazdirma->aski_yazici_sec_ve_yazdir(".", i);
  EXPECT_TRUE(kutular->kutular.empty());
  EXPECT_TRUE(yazicilar->isler.empty());
  EXPECT_EQ(gunluk(), "");
}

TEST_F(BaskiYoluTest, YaziciYoksaSoylenirGunlugeYazilmaz) {
  yazdirma->aski_yazici_sec_ve_yazdir(".ust", Baytlar{"\x1b@"});
  ASSERT_EQ(kutular->kutular.size(), 1u);
  const auto& k = kutular->kutular[0];
  EXPECT_EQ(k.ust, ".ust");
  EXPECT_EQ(k.simge, Simge::Hata);
  EXPECT_EQ(k.baslik, "Yazıcı seçilmemiş");
  EXPECT_EQ(k.metin,
            "Yazdırılacak bir yazıcı bulunamadı.\n\nAyarlar › Yazıcı bölümünden bu bilgisayarın yazıcısını seçin.");
  EXPECT_EQ(gunluk(), "");
}

TEST_F(BaskiYoluTest, OfisYazicisinaGonderilmez) {
  yazicilar->kuyruklar = {"Fis", "Ofis"};
  platform::YaziciKagidi a4;
  a4.ad = "iso_a4_210x297mm";
  a4.genislik = 21000;
  a4.uzunluk = 29700;
  yazicilar->kagitlar["Ofis"] = a4;
  ayar({{"yazici_adi", "Fis"}});
  // Çağıranın açıkça adlandırdığı ofis yazıcısı da reddedilir; görüntüde "Etiket", baytta "Fiş".
  yazdirma->aski_yazici_sec_ve_yazdir(".", GriGorsel(600, 400), "Ofis");
  yazdirma->aski_yazici_sec_ve_yazdir(".", Baytlar{"abc"}, "Ofis");
  EXPECT_TRUE(yazicilar->isler.empty());
  ASSERT_EQ(kutular->kutular.size(), 2u);
  EXPECT_EQ(kutular->kutular[0].simge, Simge::Uyari);
  EXPECT_EQ(kutular->kutular[0].baslik, "Bu yazıcıya basılmaz");
  EXPECT_EQ(kutular->kutular[0].metin,
            "\"Ofis\" A4 kâğıda basan bir yazıcı.\n\nEtiket bu yazıcıya gönderilmedi; gönderilseydi sayfalarca "
            "anlamsız çıktı alırdı.\n\nAyarlar › Yazıcı bölümünden etiket yazıcısını seçin.");
  EXPECT_EQ(kutular->kutular[1].metin,
            "\"Ofis\" A4 kâğıda basan bir yazıcı.\n\nFiş bu yazıcıya gönderilmedi; gönderilseydi sayfalarca "
            "anlamsız çıktı alırdı.\n\nAyarlar › Yazıcı bölümünden fiş yazıcısını seçin.");
  EXPECT_NE(gunluk().find("[yazici]  A4 yazicisi, fis/etiket gonderilmedi (Ofis)"), std::string::npos);
}

TEST_F(BaskiYoluTest, BaytlarHamIsMetinKodSayfasinda) {
  yazicilar->kuyruklar = {"Fis", "Diger"};
  ayar({{"yazici_adi", "Fis"}});
  const std::string bayt("\x1b@\x00\x01\xff", 5);
  yazdirma->aski_yazici_sec_ve_yazdir(".", Baytlar{bayt});
  yazdirma->aski_yazici_sec_ve_yazdir(".", DuzMetin{"Şişli €\nİkinci\x1b"}, "");
  yazdirma->aski_yazici_sec_ve_yazdir(".", Baytlar{"x"}, "Diger");
  ASSERT_EQ(yazicilar->isler.size(), 3u);
  const auto& a = yazicilar->isler[0];
  EXPECT_EQ(a.yazici, "Fis");
  EXPECT_EQ(a.belge, "Aski_Fis");
  EXPECT_EQ(a.tur, platform::IsTuru::Ham);
  EXPECT_EQ(a.veri, bayt);
  EXPECT_EQ(yazicilar->isler[1].veri, "\x9ei\x9fli ?\n\x98kinci?");
  EXPECT_EQ(yazicilar->isler[2].yazici, "Diger");
  EXPECT_TRUE(kutular->kutular.empty());
  EXPECT_EQ(gunluk(), "");  // başarılı iş günlüğe yazılmaz
}

TEST_F(BaskiYoluTest, BasarisizIsIptalGunlukVeKutu) {
  yazicilar->kuyruklar = {"Fis"};
  yazicilar->yazma_hatasi = "Yazıcıya yazılamadı: bağlantı koptu";
  yazdirma->aski_yazici_sec_ve_yazdir(".d", Baytlar{"abc"}, "Fis");
  ASSERT_EQ(yazicilar->isler.size(), 1u);
  EXPECT_TRUE(yazicilar->isler[0].iptal);
  ASSERT_EQ(kutular->kutular.size(), 1u);
  EXPECT_EQ(kutular->kutular[0].ust, ".d");
  EXPECT_EQ(kutular->kutular[0].baslik, "Yazıcı Hatası");
  EXPECT_EQ(kutular->kutular[0].metin, "Yazıcıya yazılamadı: bağlantı koptu\n\nYazıcı: Fis");
  const std::string g = gunluk();
  EXPECT_NE(g.find("[yazici]  Yazdirilamadi (Fis)"), std::string::npos);
  EXPECT_NE(g.find("bağlantı koptu"), std::string::npos);
}

TEST_F(BaskiYoluTest, EtiketGercekBoydaTekSayfaPdf) {
  yazicilar->kuyruklar = {"Etiket"};
  yazdirma->aski_yazici_sec_ve_yazdir(".", GriGorsel(600, 400, 0), "Etiket");
  ASSERT_EQ(yazicilar->isler.size(), 1u);
  const auto& is = yazicilar->isler[0];
  EXPECT_EQ(is.belge, "Morvadelin Etiket");
  EXPECT_EQ(is.tur, platform::IsTuru::Pdf);
  EXPECT_EQ(is.veri.substr(0, 5), "%PDF-");
  const auto boy = test::pdf_sayfa_boylari(is.veri);
  ASSERT_EQ(boy.size(), 1u);
  EXPECT_NEAR(boy[0].w_mm, 60.0, 0.01);
  EXPECT_NEAR(boy[0].h_mm, 40.0, 0.01);
  EXPECT_NE(gunluk().find("[yazici]  Etiket Etiket: 203x203 dpi, alan 0x0, basılan 480x320 nokta (60x40 mm) @ 0,0"),
            std::string::npos);
}

TEST_F(BaskiYoluTest, EtiketBasilabilirAlandanBuyukseKuculur) {
  yazicilar->kuyruklar = {"Dar"};
  platform::YaziciKagidi k;
  k.genislik = 5690;  // 56,9 mm: 203 dpi'de 455 nokta
  k.uzunluk = 4000;
  yazicilar->kagitlar["Dar"] = k;
  yazdirma->aski_yazici_sec_ve_yazdir(".", GriGorsel(600, 400), "Dar");
  ASSERT_EQ(yazicilar->isler.size(), 1u);
  const auto boy = test::pdf_sayfa_boylari(yazicilar->isler[0].veri);
  ASSERT_EQ(boy.size(), 1u);
  EXPECT_NEAR(boy[0].w_mm, 455 * 25.4 / 203, 0.01);
  EXPECT_NEAR(boy[0].h_mm, 303 * 25.4 / 203, 0.01);
  EXPECT_NE(gunluk().find("alan 455x320, basılan 455x303 nokta (60x40 mm)"), std::string::npos);
}

using A4BaskiTest = BaskiTest;

TEST_F(A4BaskiTest, SayfaOlcusuYoksaIsAcilmaz) {
  yazicilar->kuyruklar = {"Ham"};
  yazdirma->a4_bas(".p", "Ham", {GriGorsel(2480, 3507)});
  EXPECT_TRUE(yazicilar->isler.empty());
  ASSERT_EQ(kutular->kutular.size(), 1u);
  EXPECT_EQ(kutular->kutular[0].baslik, "Yazici Hatasi");
  EXPECT_EQ(kutular->kutular[0].metin, "Yazici sayfa olcusu vermiyor.\n\nYazici: Ham");
  EXPECT_NE(gunluk().find("[yazici]  A4 liste basilamadi (Ham)"), std::string::npos);
}

TEST_F(A4BaskiTest, UcSayfaTekBelge) {
  yazicilar->kuyruklar = {"Ofis"};
  platform::YaziciKagidi a4;
  a4.ad = "iso_a4_210x297mm";
  a4.genislik = 21000;
  a4.uzunluk = 29700;
  a4.sol = a4.sag = a4.ust = a4.alt = 423;
  yazicilar->kagitlar["Ofis"] = a4;
  yazdirma->a4_bas(".", "Ofis", {GriGorsel(2480, 3507), GriGorsel(2480, 3507, 0), GriGorsel(2480, 3507)});
  ASSERT_EQ(yazicilar->isler.size(), 1u);
  EXPECT_EQ(yazicilar->isler[0].belge, "Morvadelin Aski Yerlesim");
  const auto boy = test::pdf_sayfa_boylari(yazicilar->isler[0].veri);
  ASSERT_EQ(boy.size(), 3u);
  for (const auto& b : boy) {
    EXPECT_NEAR(b.w_mm, 210.0, 0.01);
    EXPECT_NEAR(b.h_mm, 297.0, 0.01);
  }
  EXPECT_TRUE(kutular->kutular.empty());

  // Kuyruk işi reddederse kutu ve günlük; iş iptal edilmiş olarak kalır.
  yazicilar->yazma_hatasi = "Belge bitirilemedi: reddedildi";
  yazdirma->a4_bas(".", "Ofis", {GriGorsel(2480, 3507)});
  ASSERT_EQ(yazicilar->isler.size(), 2u);
  EXPECT_TRUE(yazicilar->isler[1].iptal);
  ASSERT_EQ(kutular->kutular.size(), 1u);
  EXPECT_EQ(kutular->kutular[0].metin, "Belge bitirilemedi: reddedildi\n\nYazici: Ofis");
}

}  // namespace
}  // namespace morvadelin::print
