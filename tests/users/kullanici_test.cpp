// Hesaplar: şifre özeti (bağımsız hesaplanmış değerlerle), ada göre arama, açılış kararı,
// yönetici bayrağının okunuşu, saklanan kayıt biçimi.
#include <openssl/evp.h>

#include <cstdlib>

#include "users/users_yardim.h"
#include "users/kullanici.h"
#include "users/yetki.h"
#include "core/ayar.h"
#include "core/yollar.h"

namespace morvadelin::users::test {
namespace {

using nlohmann::ordered_json;

// Python: hashlib.pbkdf2_hmac("sha256", sifre.encode(), tuz.encode(), 200000).hex()
TEST(SifreHash, BagimsizHesaplananDegerlerleAyni) {
  const struct {
    const char* sifre;
    const char* tuz;
    const char* ozet;
  } ornekler[] = {
      {"", "0123456789abcdef0123456789abcdef", "866d195982ac1eb6401964244448bca6b905ebcf6f706e0e04695f3be1ed7254"},
      {"şifre123", "00112233445566778899aabbccddeeff",
       "4c971a71f9764282e69178230264145a6d63bcf8f0a9a825dd4dd52cf3907d8e"},
      {"  boşluk ", "ffffffffffffffffffffffffffffffff",
       "bccfa716dd8aa1549681965934bdf6891e1d792b70baf6d71d2b263b5bc403f6"},
  };
  for (const auto& o : ornekler) {
    const auto [tuz, ozet] = sifre_hash(o.sifre, o.tuz);
    EXPECT_EQ(tuz, o.tuz);
    EXPECT_EQ(ozet, o.ozet) << o.sifre;
    EXPECT_TRUE(sifre_dogru(o.sifre, o.tuz, o.ozet));
  }
  // Tuzun arkasındaki 16 ham baytla hesaplanan özet tutmaz: tuz metin olarak girer.
  EXPECT_FALSE(sifre_dogru("şifre123", "00112233445566778899aabbccddeeff",
                           "730f60bf7f5be7f4a05d6ec6a44cdf11459891b177c05976bd7ed72dbc0e69bf"));
}

// OpenSSL'in kendi PBKDF2'siyle aynı: blok boyundan uzun (önce özetlenen) ve tam blok boyunda
// anahtar, iki sıkıştırmaya taşan tuz, boş tuz, tek tur.
TEST(SifreHash, OpenSslPbkdf2IleAyni) {
  const struct {
    std::string sifre, tuz;
    int tekrar;
  } ornekler[] = {
      {"passwd", "salt", 1},
      {"", "", 1},
      {"a", "", 3},
      {std::string(63, 'k'), "tuz", 7},
      {std::string(64, 'k'), "tuz", 7},
      {std::string(65, 'k'), "tuz", 7},
      {std::string(200, '\xff'), std::string(200, 's'), 2},
      {"şifre", std::string(55, 't'), 1000},
      {"şifre", std::string(56, 't'), 1000},
      {std::string("sıfır\0bayt", 11), std::string("t\0z", 3), 5},
  };
  for (const auto& o : ornekler) {
    unsigned char beklenen[32];
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(o.sifre.data(), static_cast<int>(o.sifre.size()),
                                reinterpret_cast<const unsigned char*>(o.tuz.data()), static_cast<int>(o.tuz.size()),
                                o.tekrar, EVP_sha256(), sizeof beklenen, beklenen),
              1);
    const auto cikti = pbkdf2_sha256(o.sifre, o.tuz, o.tekrar);
    EXPECT_EQ(std::vector<unsigned char>(cikti.begin(), cikti.end()),
              std::vector<unsigned char>(beklenen, beklenen + sizeof beklenen))
        << o.sifre.size() << " baytlık şifre, " << o.tuz.size() << " baytlık tuz, " << o.tekrar << " tur";
  }
}

TEST(SifreHash, TuzsuzHerSeferindeYeniTuz) {
  const auto a = sifre_hash("aynı");
  const auto b = sifre_hash("aynı");
  EXPECT_NE(a.first, b.first);
  EXPECT_NE(a.second, b.second);
  EXPECT_EQ(a.first.size(), 32u);
  EXPECT_EQ(a.first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a.second.size(), 64u);
  EXPECT_EQ(sifre_hash("aynı", a.first), a);
}

TEST(SifreDogru, TuzuYaDaOzetiOlmayanKayitHicDogrulanmaz) {
  const auto [tuz, ozet] = sifre_hash("");
  EXPECT_TRUE(sifre_dogru("", tuz, ozet));
  EXPECT_FALSE(sifre_dogru("", "", ozet));
  EXPECT_FALSE(sifre_dogru("", tuz, ""));
  EXPECT_FALSE(sifre_dogru("", "", ""));
  EXPECT_FALSE(sifre_dogru("x", tuz, ozet));
  EXPECT_FALSE(sifre_dogru("", tuz, ozet.substr(0, 63)));
}

using Kullanicilar = UygulamaTest;

TEST_F(Kullanicilar, AdNormAnahtariylaBulunurIlkiKazanir) {
  const auto a = kayit("Ayşe", "Ayşe Yılmaz", "1");
  const auto b = kayit("ayse", "İkinci", "2");
  auto c = kayit("", "Adsız", "3");
  kullanicilari_koy(ordered_json::array({a, b, c}));
  ASSERT_TRUE(kullanici_bul("  AYSE "));
  EXPECT_EQ(kullanici_bul("  AYSE ")->ad, "Ayşe Yılmaz");
  EXPECT_EQ(kullanici_bul("ayşe")->ad, "Ayşe Yılmaz");
  EXPECT_EQ(kullanici_bul("")->ad, "Adsız");
  EXPECT_FALSE(kullanici_bul("mehmet"));
}

TEST_F(Kullanicilar, KurulumDurumu) {
  EXPECT_EQ(kurulum_durumu(), "yok");  // liste yok
  kullanicilari_koy(ordered_json::array({kayit("kasa", "Kasa", "1")}));
  EXPECT_EQ(kurulum_durumu(), "yok");  // yalnızca personel
  kullanicilari_koy(ordered_json::array({kayit("kasa", "Kasa", "1"), kayit("ecz", "Ecz", "2", true)}));
  EXPECT_EQ(kurulum_durumu(), "tamam");

  // Okunamayan tablo yeni kurulum sanılmaz; son iyi kopya da karar vermez.
  depo->okuma_hatasi = true;
  EXPECT_EQ(kurulum_durumu(), "ulasilamadi");
  depo->okuma_hatasi = false;
  db_dosyasini_sil();
  EXPECT_EQ(kurulum_durumu(), "ulasilamadi");
  const std::string g = gunluk();
  EXPECT_NE(g.find("[acilis]  Veritabani okunamadi: " + core::yollar().DB_YOLU.string()), std::string::npos);
  EXPECT_NE(g.find("disk I/O error"), std::string::npos);
}

TEST_F(Kullanicilar, YoneticiYalnizcaTrueYaDaBir) {
  const struct {
    ordered_json deger;
    bool yonetici;
  } ornekler[] = {{true, true},  {1, true},      {1.0, true},   {false, false}, {0, false},
                  {"false", false}, {"0", false}, {"true", false}, {"1", false}, {2, false},
                  {nullptr, false}, {ordered_json::array({1}), false}};
  for (const auto& o : ornekler) {
    auto k = kayit("ecz", "Ecz", "s", o.deger);
    kullanicilari_koy(ordered_json::array({k}));
    EXPECT_EQ(kurulum_yapildi_mi(), o.yonetici) << o.deger.dump();
    const auto bulunan = kullanici_bul("ecz");
    ASSERT_TRUE(bulunan);
    EXPECT_EQ(yonetici_mi(bulunan), o.yonetici) << o.deger.dump();
    EXPECT_EQ(yonetici_sifresi_dogru("s"), o.yonetici) << o.deger.dump();
  }
}

TEST(MakineAdi, KirpilirVeAltmisKarakterdeKesilir) {
  const char* eski = std::getenv("COMPUTERNAME");
  const std::string eski_deger = eski ? eski : "";
  const std::string uzun(70, 'A');
  ::setenv("COMPUTERNAME", ("  " + uzun + "  ").c_str(), 1);
  EXPECT_EQ(makine_adi(), std::string(60, 'A'));
  ::setenv("COMPUTERNAME", "  ECZANE-KASA1 ", 1);
  EXPECT_EQ(makine_adi(), "ECZANE-KASA1");
  // Türkçe harf bayt değil karakter sayılır.
  ::setenv("COMPUTERNAME", std::string(70, 'x').replace(0, 2, "İ").c_str(), 1);
  EXPECT_EQ(makine_adi().rfind("İ", 0), 0u);
  if (eski)
    ::setenv("COMPUTERNAME", eski_deger.c_str(), 1);
  else
    ::unsetenv("COMPUTERNAME");
}

TEST_F(Kullanicilar, KayitBicimiVeYazmaKurallari) {
  auto ham = kayit("kasa", "Kasa", "1");
  ham["not"] = "eski sürümden";
  kullanicilari_koy(ordered_json::array({ham}));
  auto liste = core::kullanicilar_yukle();
  ASSERT_EQ(liste.size(), 1u);
  yetkileri_ata(liste[0], false, {"yedek", "gorevler", "aski", "bilinmeyen"});
  liste.push_back(yeni_personel("yeni", "Yeni Personel", "p"));
  liste.push_back(kurulum_yoneticisi("ecz", "Eczacı", "e"));
  ASSERT_TRUE(kullanicilar_kaydet(liste));

  const auto tablo = depo->tablo();
  ASSERT_EQ(tablo.size(), 1u);  // yalnızca "kullanicilar" yazıldı
  const auto dizi = ordered_json::parse(tablo.at("kullanicilar"));
  std::vector<std::string> anahtarlar;
  for (const auto& [a, d] : dizi[0].items()) anahtarlar.push_back(a);
  EXPECT_EQ(anahtarlar,
            (std::vector<std::string>{"kullanici", "ad", "tuz", "sifre_hash", "yonetici", "yetkiler", "not"}));
  EXPECT_EQ(dizi[0]["yetkiler"], ordered_json::array({"aski", "gorevler", "yedek"}));
  EXPECT_EQ(dizi[1]["yonetici"], false);
  EXPECT_EQ(dizi[1]["yetkiler"], ordered_json::array({"aski", "siparis", "rehber", "katalog", "gorevler"}));
  EXPECT_EQ(dizi[2]["yonetici"], true);
  EXPECT_EQ(dizi[2]["yetkiler"].size(), 6u);
  EXPECT_TRUE(sifre_dogru("e", dizi[2]["tuz"].get<std::string>(), dizi[2]["sifre_hash"].get<std::string>()));

  // Şifre değişince tuz da değişir.
  auto k = liste[1];
  const std::string eski_tuz = k.tuz;
  sifre_degistir(k, "p");
  EXPECT_NE(k.tuz, eski_tuz);
  EXPECT_TRUE(sifre_dogru("p", k.tuz, k.sifre_hash));
}

}  // namespace
}  // namespace morvadelin::users::test
