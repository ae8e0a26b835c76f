// Giriş kartının ekransız kararları ve girişten sonraki başlangıç (sahte zamanlayıcıyla).
#include "users/users_yardim.h"
#include "users/giris.h"
#include "users/oturum.h"
#include "core/ayar.h"
#include "core/yollar.h"

namespace morvadelin::users::test {
namespace {

using nlohmann::ordered_json;

Kullanici kisi(std::string kullanici, std::string ad) {
  Kullanici k;
  k.kullanici = std::move(kullanici);
  k.ad = std::move(ad);
  return k;
}

TEST(GirisSecenekleri, EtiketlerVeEsleme) {
  const std::vector<Kullanici> liste = {kisi("kasa1", "Kasa"), kisi(" ecz ", "  "),  kisi("   ", "Görünmez"),
                                        kisi("kasa2", " Kasa "), kisi("ayse", "Ayşe"), kisi("", "")};
  const auto s = giris_secenekleri(liste);
  EXPECT_EQ(s, (std::vector<GirisSecenegi>{
                   {"Kasa (kasa1)", "kasa1"}, {"ecz", "ecz"}, {"Kasa (kasa2)", "kasa2"}, {"Ayşe", "ayse"}}));
  const auto esle = giris_eslemesi(s);
  EXPECT_EQ(esle.at("Kasa (kasa2)"), "kasa2");
  EXPECT_EQ(varsayilan_etiket(s, " KASA2 "), "Kasa (kasa2)");
  EXPECT_EQ(varsayilan_etiket(s, "AYŞE"), "Ayşe");
  EXPECT_EQ(varsayilan_etiket(s, "silinmis"), "Kasa (kasa1)");
  EXPECT_EQ(varsayilan_etiket(s, ""), "Kasa (kasa1)");
  EXPECT_EQ(varsayilan_etiket({}, "kasa1"), "");
}

TEST(GirisGeometrisi, TabanBolmeVeEksiKonum) {
  EXPECT_EQ(giris_geometrisi(Alan{0, 0, 1920, 1040}, 1920, 1080), "380x350+770+345");
  EXPECT_EQ(giris_geometrisi(std::nullopt, 1001, 801), "380x350+310+225");
  EXPECT_EQ(giris_geometrisi(Alan{0, 0, 1920, 1040}, 1920, 1080, 401), "380x401+770+319");  // içerik uzunsa
  EXPECT_EQ(giris_geometrisi(Alan{-1280, 0, -1, 1024}, 0, 0), "380x350+-831+337");  // solda ikinci monitör
  // Karttan dar alan: (301 − 380) // 2 = −40, Python gibi aşağı (kesme −39 verirdi).
  EXPECT_EQ(giris_geometrisi(Alan{0, 0, 301, 301}, 0, 0), "380x350+-40+-25");
}

using GirisDenemesi = UygulamaTest;

TEST_F(GirisDenemesi, AdKirpilirSifreKirpilmaz) {
  auto tuzsuz = kayit("tuzsuz", "Tuzsuz", "x");
  tuzsuz.erase("tuz");
  kullanicilari_koy(ordered_json::array({kayit("kasa1", "Kasa", " boşluklu "), tuzsuz}));
  const std::map<std::string, std::string> esle = {{"Kasa (kasa1)", "kasa1"}};
  EXPECT_TRUE(giris_dene("Kasa (kasa1)", " boşluklu ", esle));
  EXPECT_TRUE(giris_dene("  KASA1  ", " boşluklu ", esle));
  EXPECT_FALSE(giris_dene("kasa1", "boşluklu", esle));
  EXPECT_FALSE(giris_dene("kimse", " boşluklu ", esle));
  EXPECT_FALSE(giris_dene("", "", esle));
  EXPECT_FALSE(giris_dene("tuzsuz", "x", esle));
}

TEST_F(GirisDenemesi, SonKullaniciYalnizcaYerelDosyaya) {
  son_kullaniciyi_hatirla(kisi("kasa1", "Kasa"));
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_NE(yerel_dosya().find("\"son_kullanici\": \"kasa1\""), std::string::npos);
  EXPECT_TRUE(depo->tablo().empty());
}

using GirisSonrasi = UygulamaTest;

TEST_F(GirisSonrasi, ZamanlayicilarSirayla) {
  std::vector<std::string> cagrilan;
  Oturum o(sahte.hizmetler(), nullptr);
  auto bagla = [&](GirisIsi is, const char* ad) { o.is_bagla(is, [&cagrilan, ad] { cagrilan.emplace_back(ad); }); };
  sahte.sayfalar.yeniden_kurunca = [&] { cagrilan.emplace_back("ae_yeniden_kur"); };
  bagla(GirisIsi::GuncellemeZamanlayici, "guncelleme");
  bagla(GirisIsi::OncekiPencereIzle, "onceki_pencere");
  bagla(GirisIsi::OtoYakalaIzle, "oto_yakala");
  bagla(GirisIsi::GorevTamamlananlariYukle, "tamamlananlar");
  bagla(GirisIsi::GorevKontrol, "gorev");
  bagla(GirisIsi::NotKontrol, "not");
  bagla(GirisIsi::YedekHatirlatZamanlayici, "yedek_hatirlat");
  bagla(GirisIsi::OtoYedekZamanlayici, "oto_yedek");
  bagla(GirisIsi::AramaDegiskenleri, "arama_degiskenleri");
  bagla(GirisIsi::SonReceteBosalt, "son_recete");
  EXPECT_FALSE(o.durum());
  o.giris_tamamla();

  EXPECT_EQ(o.durum(), "kapali");
  // Son reçete ve tarama kutusu ana sayfadan önce.
  EXPECT_EQ(cagrilan, (std::vector<std::string>{"son_recete", "arama_degiskenleri"}));
  // Kişi belli: ana ekran görünmeden kurulur ve verisini hemen okur; zamanlayıcı onu öne alır.
  EXPECT_EQ(sahte.sayfalar.cagrilar, std::vector<std::string>{"ana_ekran_veriye_basla"});
  EXPECT_EQ(zamanlama.gecikmeler(),
            (std::vector<int>{50, 40000, 800, 4000, 5000, 30000, 35000, 60000, 75000, 600000}));
  cagrilan.clear();
  for (auto& z : zamanlama.kurulan) z.fn();
  EXPECT_EQ(sahte.sayfalar.cagrilar, (std::vector<std::string>{"ana_ekran_veriye_basla", "ana_ekran_ac"}));
  EXPECT_EQ(cagrilan, (std::vector<std::string>{"guncelleme", "onceki_pencere", "oto_yakala", "tamamlananlar",
                                                "gorev", "not", "yedek_hatirlat", "oto_yedek"}));
  EXPECT_TRUE(o.oto_yedek_kilit());
  EXPECT_EQ(o.oto_yedek_acik(), !core::yollar().AG_UZERINDE);
}

// Ana ekranı öne alan bekleyiş (50 ms) şifrenin doğrulandığı andan sayılır: sonuç ana iş parçacığına
// geç vardıysa yalnızca kalanı beklenir, hiç kalmadıysa hemen.
TEST_F(GirisSonrasi, BekleyisDogrulamadanSayilir) {
  using namespace std::chrono_literals;
  struct Durum {
    std::optional<std::chrono::milliseconds> once;  // doğrulama bu kadar önce bitti
    int en_az, en_cok;
  };
  for (const Durum& d : {Durum{std::nullopt, 50, 50}, Durum{30ms, 0, 20}, Durum{1s, 0, 0}}) {
    sahte.zamanlama.kurulan.clear();
    Oturum o(sahte.hizmetler(), nullptr);
    std::optional<Oturum::An> bitti;
    if (d.once) bitti = std::chrono::steady_clock::now() - *d.once;
    o.giris_tamamla(bitti);
    ASSERT_FALSE(sahte.zamanlama.kurulan.empty());
    EXPECT_GE(sahte.zamanlama.kurulan.front().ms, d.en_az);
    EXPECT_LE(sahte.zamanlama.kurulan.front().ms, d.en_cok);
  }
}

TEST_F(GirisSonrasi, EnAzDavranisKendiniYenidenKurar) {
  Oturum o(sahte.hizmetler(), nullptr);
  o.giris_tamamla();
  // 800 ms'deki izleyici her vuruşta 400 ms sonrasını kurar.
  const auto izleyici = zamanlama.kurulan[2];
  ASSERT_EQ(izleyici.ms, 800);
  zamanlama.kurulan.clear();
  izleyici.fn();
  ASSERT_EQ(zamanlama.gecikmeler(), std::vector<int>{400});
  zamanlama.ilkini_calistir();
  EXPECT_EQ(zamanlama.gecikmeler(), std::vector<int>{400});
}

TEST_F(GirisSonrasi, PersonelDegisimiZamanlayiciKurmaz) {
  int yeniden = 0;
  sahte.sayfalar.yeniden_kurunca = [&] {
    if (++yeniden == 2) throw std::runtime_error("menü kurulamadı");
  };
  Oturum o(sahte.hizmetler(), nullptr);
  auto ecz = kisi("ecz", "");
  ecz.yonetici = true;
  o.kullaniciyi_ata(ecz);
  EXPECT_EQ(o.aktif_personel(), "ecz");  // adı boşsa giriş adı
  o.giris_sonrasi(false);
  const size_t kurulan = zamanlama.kurulan.size();
  o.kullaniciyi_ata(kisi("kasa1", "Kasa"));
  o.giris_sonrasi(true);
  o.giris_sonrasi(true);  // ikinci yeniden kurma atar: günlüğe yazılır, yukarı çıkmaz
  EXPECT_EQ(yeniden, 2);
  EXPECT_EQ(zamanlama.kurulan.size(), kurulan);
  EXPECT_EQ(o.aktif_personel(), "Kasa");
  EXPECT_FALSE(o.yonetici_mi());
  EXPECT_NE(gunluk().find("[sayfa]  ana pencere yenilenemedi"), std::string::npos);
}

TEST_F(GirisSonrasi, YoneticiIcinIzinHemenCalisir) {
  Oturum o(sahte.hizmetler(), nullptr);
  auto ecz = kisi("ecz", "Ecz");
  ecz.yonetici = true;
  o.kullaniciyi_ata(ecz);
  int is = 0, iptal = 0;
  o.yonetici_onayi([&] { ++is; }, "Ayarlar", [&] { ++iptal; });
  EXPECT_EQ(is, 1);
  EXPECT_EQ(iptal, 0);
  EXPECT_EQ(gunluk().find("[yetki]"), std::string::npos);
}

TEST_F(GirisSonrasi, HatirlatmaSaatiYoneticiyiHerVurustaSorar) {
  std::vector<int> acilan;
  Oturum o(sahte.hizmetler(), nullptr);
  o.hatirlatma_penceresi_bagla([&](int esik) { acilan.push_back(esik); });
  o.hatirlatma_saati().simdi = [] { return core::Zaman{2024, 5, 6, 9, 33, 0}; };
  o.kullaniciyi_ata(kisi("kasa1", "Kasa"));
  o.aski_hatirlatma_zamanlayici();
  EXPECT_TRUE(acilan.empty());
  auto ecz = kisi("ecz", "Ecz");
  ecz.yonetici = true;
  o.kullaniciyi_ata(ecz);
  zamanlama.ilkini_calistir();
  EXPECT_EQ(acilan, std::vector<int>{10});
}

}  // namespace
}  // namespace morvadelin::users::test
