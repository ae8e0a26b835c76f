// Balon motoru sahte pencere, sahte masaüstü ve sahte zamanlayıcıyla: sütunun yeri, dayanak
// penceresinin seçimi, günlük satırları, giriş adımları, geri sayım, sınır ve tıklamalar.
#include "ui/balon.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/sahte_zamanlama.h"
#include "platform/sahte.h"

namespace morvadelin::ui {
namespace {

// Yaptırılanları kaydeden balon penceresi.
struct SahtePencere : BalonPenceresi {
  int w = 230, h = 96;
  bool var = true;
  std::vector<std::string> geometriler;
  std::optional<Nokta> yer;
  Nokta sapma{0, 0};
  std::vector<double> saydamliklar, cubuklar;
  std::vector<Nokta> yerlesimler;
  bool var_mi() override { return var; }
  std::pair<int, int> istenen_boy() override { return {w, h}; }
  void geometri(const std::string& t) override { geometriler.push_back(t); }
  void yerlestir(int x, int y) override {
    yer = Nokta{x + sapma.x, y + sapma.y};
    yerlesimler.push_back({x, y});
  }
  std::optional<Nokta> konum() override { return yer; }
  void saydamlik(double a) override { saydamliklar.push_back(a); }
  void cubuk(double oran) override { cubuklar.push_back(oran); }
  void yok_et() override { var = false; }
  bool imlec = false;
  bool imlec_ustunde() override { return imlec; }
};

constexpr platform::PencereNo MEDULA = 0x500, GOMULU = 0x501;

class BalonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ortam.gunluk(klasor.yol() / "morvadelin.log");
    ortam.masaustu(masaustu);
    masaustu->monitor_ekle({0, 0, 1920, 1080}, platform::Dikdortgen{0, 0, 1920, 1040}, true);
  }
  // Gömülü tarayıcı GOMULU, kökü MEDULA; alan kökün değil gömülü pencerenin alanıdır.
  void medula(platform::Dikdortgen alan, pid_t pid = 4242, bool gorunur = true) {
    masaustu->durumlar[GOMULU] = {MEDULA, gorunur, alan, 0, std::nullopt};
    masaustu->durumlar[MEDULA] = {MEDULA, gorunur, alan, pid, std::string("MEDULA - Reçete")};
    medula_pencereleri = {GOMULU, {}};
  }
  Balonlar& motor() {
    if (!b)
      b = std::make_unique<Balonlar>(BalonOrtami{
          zamanlama, [this] { return ayarlar; },
          [this](const BalonCizimi& c) {
            cizimler.push_back(c);
            auto p = std::make_shared<SahtePencere>();
            p->h = sonraki_h;
            pencereler.push_back(p);
            return p;
          },
          [this] { return medula_pencereleri; }, [] { return Alan{0, 0, 1920, 1080}; }});
    return *b;
  }
  std::vector<std::string> balon_gunlugu() {
    std::vector<std::string> r;
    for (const auto& s : core::gunluk_son_satirlar(100))
      if (auto i = s.find("[balon]  "); i != std::string::npos) r.push_back(s.substr(i + 9));
    return r;
  }

  test::GeciciKlasor klasor;
  std::shared_ptr<platform::SahteMasaustu> masaustu = std::make_shared<platform::SahteMasaustu>();
  test::GuiOrtam ortam;
  test::SahteZamanlama zamanlama;
  nlohmann::ordered_json ayarlar = nlohmann::ordered_json::object();
  MedulaPencereleri medula_pencereleri;
  int sonraki_h = 96;
  std::vector<BalonCizimi> cizimler;
  std::vector<std::shared_ptr<SahtePencere>> pencereler;
  std::unique_ptr<Balonlar> b;
};

TEST_F(BalonTest, SutunMedulaninSolAltKosesindeYeniAltta) {
  struct Ornek {
    const char* ad;
    platform::Dikdortgen monitor, calisma, medula;
    Nokta hedef;
  } ornekler[] = {
      {"ana ekran", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {100, 50, 1200, 900}, {110, 824}},
      // Görev çubuğunun altına uzanan pencere kırpılır: alt kenar 1040 − 30.
      {"alta taşan", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {100, 50, 1200, 1030}, {110, 1010 - 96}},
      {"soldaki monitör", {-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1040}, {-1800, 100, 1600, 800}, {-1790, 774}},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    b.reset();
    pencereler.clear();
    masaustu->ekranlar.clear();
    masaustu->monitor_ekle({0, 0, 1920, 1080}, platform::Dikdortgen{0, 0, 1920, 1040}, true);
    if (o.monitor.x != 0) masaustu->monitor_ekle(o.monitor, o.calisma);
    medula(o.medula);
    auto k = motor().goster("Ayşe Yılmaz teslim edildi");
    ASSERT_TRUE(k->hedef);
    EXPECT_EQ(k->hedef->x, o.hedef.x);
    EXPECT_EQ(k->hedef->y, o.hedef.y);
    EXPECT_EQ(pencereler[0]->geometriler.at(0),
              "230x96+" + std::to_string(o.hedef.x) + "+" + std::to_string(o.hedef.y));
  }
  // Eskinin üstüne yenisi: yenisi (110, 800), eskisi 6 px yukarıda (110, 698); hepsi en genişin eninde.
  b.reset();
  pencereler.clear();
  medula({100, 50, 1200, 900});
  motor().goster("eski");
  sonraki_h = 120;
  motor().goster("yeni");
  pencereler[1]->w = 250;
  motor().diz();
  EXPECT_EQ(motor().liste()[1]->hedef->y, 800);
  EXPECT_EQ(motor().liste()[0]->hedef->y, 698);
  EXPECT_EQ(pencereler[0]->geometriler.back(), "250x96+110+698");
  // Ortadaki kapanınca en eskisi hemen yenisinin 6 px üstüne iner.
  sonraki_h = 96;
  motor().goster("üçüncü");
  EXPECT_EQ(motor().liste()[0]->hedef->y, 824 - 6 - 120 - 6 - 96);
  motor().kapat(motor().liste()[1]);
  EXPECT_EQ(motor().liste()[0]->hedef->y, 824 - 6 - 96);
}

TEST_F(BalonTest, DayanakOlmayanPencerelerVeGunlukSatirlari) {
  struct Ornek {
    const char* ad;
    platform::Dikdortgen alan;
    pid_t pid;
    bool gorunur;
    bool dayanak;
  } ornekler[] = {
      {"200 x 120", {300, 300, 200, 120}, 4242, true, true},
      {"199 x 500", {300, 300, 199, 500}, 4242, true, false},
      {"500 x 119", {300, 300, 500, 119}, 4242, true, false},
      {"kendi sürecimiz", {100, 50, 1200, 900}, getpid(), true, false},
      {"simge durumunda", {100, 50, 1200, 900}, 4242, false, false},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    b.reset();
    medula(o.alan, o.pid, o.gorunur);
    auto k = motor().goster("x");
    EXPECT_EQ(k->hedef->x, o.dayanak ? o.alan.x + 10 : 10);
    EXPECT_EQ(k->hedef->y, o.dayanak ? o.alan.y + o.alan.h - 30 - 96 : 1040 - 30 - 96);
  }
  // Medula görülmedi: birincil çalışma alanı, satır bir kez; aynı yerde yeni satır yok.
  b.reset();
  medula_pencereleri = {};
  const size_t once = balon_gunlugu().size();
  motor().goster("a");
  motor().goster("b");
  motor().diz();
  auto satirlar = balon_gunlugu();
  satirlar.erase(satirlar.begin(), satirlar.begin() + static_cast<long>(once));
  EXPECT_EQ(satirlar, std::vector<std::string>{"yer: ana_ekran (0, 0, 1920, 1040)"});
  // Medula bir kez görülüp simgeye küçülünce son görüldüğü monitör.
  medula({100, 50, 1200, 900});
  motor().diz();
  masaustu->durumlar[MEDULA].gorunur = false;
  motor().diz();
  satirlar = balon_gunlugu();
  satirlar.erase(satirlar.begin(), satirlar.begin() + static_cast<long>(once));
  ASSERT_EQ(satirlar.size(), 3u);
  EXPECT_EQ(satirlar[1], "yer: medula 'MEDULA - Reçete' (100, 50, 1300, 950)");
  EXPECT_EQ(satirlar[2], "yer: medula_son_ekran (0, 0, 1920, 1040)");
  // Başlıktaki kimlik numarası günlüğe örtülü geçer.
  masaustu->durumlar[MEDULA].gorunur = true;
  masaustu->durumlar[MEDULA].baslik = "MEDULA - 12345678901 Reçete";
  motor().diz();
  EXPECT_EQ(balon_gunlugu().back(), "yer: medula 'MEDULA - ########### Reçete' (100, 50, 1300, 950)");
}

TEST_F(BalonTest, KonumTutmazsaGunlugeYazilir) {
  medula({100, 50, 1200, 900});
  for (int sapma : {2, 3}) {
    b.reset();
    auto k = motor().goster("x");
    pencereler.back()->sapma = {sapma, 0};
    motor().diz();
  }
  const auto satirlar = balon_gunlugu();
  // 2 px tolerans içinde; 3 px bir kez yazılır. Yalnızca denetlenen yerleşim okunur.
  std::vector<std::string> tutmadi;
  for (const auto& s : satirlar)
    if (s.rfind("konum tutmadi", 0) == 0) tutmadi.push_back(s);
  EXPECT_EQ(tutmadi, std::vector<std::string>{"konum tutmadi: hedef (110, 824) gercek (113, 824)"});
}

TEST_F(BalonTest, GirisAdimlariVeYalnizSonAdimDenetler) {
  const std::pair<double, int> beklenen[] = {{0.150, 26}, {0.380, 19}, {0.565, 13}, {0.708, 9},
                                             {0.816, 6},  {0.894, 3},  {0.946, 2},  {0.977, 1},
                                             {0.993, 0},  {0.999, 0},  {1.000, 0}};
  for (int i = 0; i <= 10; ++i) {
    EXPECT_NEAR(giris_adimi(i).saydamlik, beklenen[i].first, 0.0006) << i;
    EXPECT_EQ(giris_adimi(i).kayma, beklenen[i].second) << i;
  }
  EXPECT_EQ(giris_adimi(10).saydamlik, 1.0);
  medula({100, 50, 1200, 900});
  auto k = motor().goster("x");
  auto& p = *pencereler[0];
  // Girişin adımları 18 ms arayla; geri sayımın vuruşları 100 ms.
  for (int i = 0; i < 10; ++i) {
    auto it = std::find_if(zamanlama.kurulan.begin(), zamanlama.kurulan.end(), [](auto& z) { return z.ms == 18; });
    ASSERT_NE(it, zamanlama.kurulan.end()) << i;
    auto fn = std::move(it->fn);
    zamanlama.kurulan.erase(it);
    fn();
  }
  EXPECT_EQ(p.saydamliklar.size(), 11u);
  EXPECT_EQ(p.saydamliklar.back(), 1.0);
  EXPECT_EQ(p.geometriler[1], "+110+850");  // ilk adım hedefin 26 px altında
  EXPECT_EQ(p.geometriler.back(), "+110+824");
  // Yalnızca son adım konumu okur: tutmayan ara adımlar satır yazmaz.
  EXPECT_EQ(std::count_if(zamanlama.kurulan.begin(), zamanlama.kurulan.end(), [](auto& z) { return z.ms == 18; }), 0);
}

TEST_F(BalonTest, GeriSayimUstundeyseDurur) {
  ayarlar["sure_balon"] = 5;
  auto k = motor().goster("x");
  auto& p = *pencereler[0];
  EXPECT_NEAR(p.cubuklar.at(0), 0.98, 1e-9);  // ilk vuruş gösterilirken
  const auto vurus = [&] {
    auto it = std::find_if(zamanlama.kurulan.begin(), zamanlama.kurulan.end(), [](auto& z) { return z.ms == 100; });
    if (it == zamanlama.kurulan.end()) return false;
    auto fn = std::move(it->fn);
    zamanlama.kurulan.erase(it);
    fn();
    return true;
  };
  // İmleç üstündeyken hiç kapanmaz, çubuk durur.
  k->ustunde = true;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(vurus());
  EXPECT_EQ(k->kalan_ms, 4900);
  EXPECT_TRUE(p.var);
  k->ustunde = false;
  // 5 sn'lik balon gösterildikten 48 vuruş (4,8 sn) sonra açık, 49'uncuda kapanır: 4,9 sn.
  for (int i = 0; i < 48; ++i) ASSERT_TRUE(vurus());
  EXPECT_TRUE(p.var);
  ASSERT_TRUE(vurus());
  EXPECT_FALSE(p.var);
  EXPECT_TRUE(motor().liste().empty());
  EXPECT_FALSE(vurus());  // kapanan balonun vuruşu kurulmaz
}

// Süre biterken imleç balonun üstüne gelmiş, <Enter>'ı ve tıkı henüz işlenmemiş: balon açık kalır,
// gelen tık eylemini (sorusunu) çalıştırır; imleç gidince son vuruşta kapanır.
TEST_F(BalonTest, SonVurustaImlecUstundeyseTikBosaDusmez) {
  ayarlar["sure_balon"] = 5;
  int eylem = 0;
  motor().goster("x", "ikinci satır", [&eylem] { ++eylem; });
  auto& p = *pencereler[0];
  auto vurus = [&] {
    auto it = std::find_if(zamanlama.kurulan.begin(), zamanlama.kurulan.end(), [](auto& z) { return z.ms == 100; });
    if (it == zamanlama.kurulan.end()) return false;
    auto fn = std::move(it->fn);
    zamanlama.kurulan.erase(it);
    fn();
    return true;
  };
  for (int i = 0; i < 48; ++i) ASSERT_TRUE(vurus());
  p.imlec = true;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(vurus());
  EXPECT_TRUE(p.var);
  cizimler.at(0).tiklandi(false);
  EXPECT_EQ(eylem, 1);
  EXPECT_FALSE(p.var);
  // Aynısı tıklanmadan: imleç çekilince ilk vuruşta kapanır.
  motor().goster("y");
  auto& p2 = *pencereler[1];
  for (int i = 0; i < 48; ++i) ASSERT_TRUE(vurus());
  p2.imlec = true;
  ASSERT_TRUE(vurus());
  EXPECT_TRUE(p2.var);
  p2.imlec = false;
  ASSERT_TRUE(vurus());
  EXPECT_FALSE(p2.var);
}

TEST_F(BalonTest, AyarSayisi) {
  struct Ornek {
    nlohmann::ordered_json deger;
    int beklenen;
  } ornekler[] = {{"harf", 30}, {"", 30}, {nullptr, 30}, {2, 5}, {500, 180}, {45.7, 45},
                  {" 12 ", 12}, {"+7", 7}, {"4.5", 30}, {-3, 5}, {"99999999999999999999", 180}};
  for (const auto& o : ornekler) {
    nlohmann::ordered_json a = {{"sure_balon", o.deger}};
    EXPECT_EQ(ayar_sayi(a, "sure_balon", P_BALON_SN, 5, 180), o.beklenen) << o.deger.dump();
  }
  EXPECT_EQ(ayar_sayi(nlohmann::ordered_json::object(), "sure_balon", P_BALON_SN, 5, 180), 30);
  for (auto [d, s] : std::vector<std::pair<nlohmann::ordered_json, int>>{{2, 5}, {"harf", 30}}) {
    b.reset();
    ayarlar["sure_balon"] = d;
    EXPECT_EQ(motor().goster("x")->sure, s);
  }
}

TEST_F(BalonTest, SinirTiklamaVeKapatmaIsareti) {
  ayarlar["azami_balon"] = 1;
  int calisan = 0;
  motor().goster("1", "", [&] { ++calisan; });
  motor().goster("2", "", [&] { ++calisan; });
  auto son = motor().goster("3", "", [&] { ++calisan; }, true);
  ASSERT_EQ(motor().liste().size(), 1u);
  EXPECT_FALSE(pencereler[0]->var);
  EXPECT_FALSE(pencereler[1]->var);
  EXPECT_EQ(motor().oto_balon, son);
  // Renk türü: oto balon "yakala", "islem" açıkça verilirse "islem".
  EXPECT_EQ(cizimler[2].renk.cubuk, "#F59E0B");
  EXPECT_EQ(cizimler[0].renk.cubuk, "#16C7A7");
  // "✕" eylem çalıştırmaz, yakalama balonunun reçetesini işlenmiş sayar.
  motor().oto_gosterilen = "R1|123|2|AYŞE";
  cizimler[2].tiklandi(true);
  EXPECT_EQ(calisan, 0);
  EXPECT_EQ(motor().oto_islenen, motor().oto_gosterilen);
  EXPECT_EQ(motor().oto_balon, nullptr);
  ayarlar["azami_balon"] = 5;
  motor().goster("4", "", [&] { ++calisan; });
  cizimler[3].tiklandi(false);
  EXPECT_EQ(calisan, 1);
  EXPECT_TRUE(motor().liste().empty());
  // Yalnızca bildirim balonu açıkken yakalama balonunu kapatmak hiçbirini kapatmaz.
  motor().goster("5");
  motor().oto_balon_kapat();
  EXPECT_EQ(motor().liste().size(), 1u);
  motor().kapat(nullptr);
}

}  // namespace
}  // namespace morvadelin::ui
