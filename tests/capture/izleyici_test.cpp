// Otomatik yakalama izleyicisi sahte zamanlayıcı, sahte saat ve gerçek balon motoruyla (pencereleri
// kaydeden sahte): tempo, tek zincir, rapor aralığı, senaryolu sayfalarla balonlar ve tıklamalar.
#include "capture/izleyici.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/sahte_zamanlama.h"
#include "platform/sahte.h"
#include "capture/sayfa_okuyucu.h"
#include "core/metin.h"
#include "recete_ornekleri.h"

namespace morvadelin::capture {
namespace {

using capture::test::girdi;
using capture::test::oge;
using capture::test::satir;
namespace mt = morvadelin::test;

struct SahteBalonPenceresi : ui::BalonPenceresi {
  bool var = true;
  bool var_mi() override { return var; }
  std::pair<int, int> istenen_boy() override { return {230, 96}; }
  void geometri(const std::string&) override {}
  void yerlestir(int, int) override {}
  std::optional<ui::Nokta> konum() override { return std::nullopt; }
  void saydamlik(double) override {}
  void cubuk(double) override {}
  void yok_et() override { var = false; }
};

struct SahteAskiya : AskiyaKoyma {
  explicit SahteAskiya(const YakalamaDurumu& d) : durum(d) {}
  void aski_poset_koy() override { acilan.push_back(durum.son_recete.al()); }
  const YakalamaDurumu& durum;
  std::vector<std::shared_ptr<const Recete>> acilan;
};

// Reçete sayfası: ad ve soyad ayrı öğeler, kimlik girdisi, ilaç satırları, hasta payı.
std::string recete_sayfasi(const std::string& ad, const std::string& tc, const std::string& rno, int ilac,
                           const std::string& pay = "12,50") {
  std::string s = "<html>" + oge("f:t13", rno) + girdi("f:t18", tc);
  if (!ad.empty()) s += oge("f:t15", ad);
  for (int i = 0; i < ilac; ++i) s += satir(i, "86900" + std::to_string(i), "1", "İLAÇ " + std::to_string(i));
  return s + std::string(MEDULA_TETIK) + " : " + pay + "</html>";
}
const std::string A = recete_sayfasi("AYŞE YILMAZ", "11111111110", "1A2B", 2);
const std::string B = recete_sayfasi("MEHMET KAYA", "22222222220", "3C4D", 3);
const std::string LISTE = "<html>MEDULA reçete listesi</html>";

class IzleyiciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ortam.gunluk(klasor.yol() / "morvadelin.log");
    ortam.masaustu(masaustu);
    masaustu->monitor_ekle({0, 0, 1920, 1080}, platform::Dikdortgen{0, 0, 1920, 1040}, true);
  }
  OtoIzleyici& iz() {
    if (!izleyici)
      izleyici = std::make_unique<OtoIzleyici>(IzleyiciOrtami{
          zamanlama,
          [this] { return duvar; },
          [this] { return sabit; },
          [this] { return oto_acik; },
          [this] {
            ++yetki_soruldu;
            return yetki;
          },
          [this] {
            if (atar) throw std::runtime_error("okuyucu");
            return sayfa;
          },
          [this] { return tutuluyor; },
          balonlar,
          durum,
          askiya,
          [] { return std::string("2026-12-26 10:00"); },
          [this](const auto& ilaclar) { beslenen = ilaclar; },
          [this](const std::string& h, const std::string& tc) { benzerlik.emplace_back(h, tc); },
          [this](std::optional<platform::PencereNo> h) { yakalanan.push_back(h); },
          [this](const std::string& baslik, const std::string& soru, const std::string& evet, const std::string& hayir,
                 std::function<void()> komut, int yukseklik) {
            sorular.push_back(baslik + "|" + evet + "|" + hayir + "|" + std::to_string(yukseklik) + "|" + soru);
            onay_komutu = std::move(komut);
          },
          [this] {
            ++rapor;
            if (rapor_atar) throw std::runtime_error("paylaşım yok");
          }});
    return *izleyici;
  }
  // Bir vuruş: sonraki kurulan tek iş izleyicinin kendisidir.
  int vur() {
    zamanlama.kurulan.clear();
    iz().tik();
    EXPECT_EQ(zamanlama.kurulan.size(), 1u);
    return zamanlama.kurulan.empty() ? -1 : zamanlama.kurulan.back().ms;
  }
  std::vector<std::shared_ptr<ui::BalonKaydi>> acik_balonlar() {
    std::vector<std::shared_ptr<ui::BalonKaydi>> v;
    for (const auto& k : balonlar.liste())
      if (k->win->var_mi()) v.push_back(k);
    return v;
  }

  mt::GeciciKlasor klasor;
  std::shared_ptr<platform::SahteMasaustu> masaustu = std::make_shared<platform::SahteMasaustu>();
  mt::GuiOrtam ortam;
  mt::SahteZamanlama zamanlama, balon_zamanlama;
  std::vector<ui::BalonCizimi> cizimler;
  ui::Balonlar balonlar{ui::BalonOrtami{balon_zamanlama,
                                        [] { return nlohmann::ordered_json::object(); },
                                        [this](const ui::BalonCizimi& c) {
                                          cizimler.push_back(c);
                                          return std::make_shared<SahteBalonPenceresi>();
                                        },
                                        {},
                                        [] { return ui::Alan{0, 0, 1920, 1080}; }}};
  YakalamaDurumu durum;
  SahteAskiya askiya{durum};
  double duvar = 1'800'000'000.0, sabit = 100.0;
  bool oto_acik = true, yetki = true, atar = false, tutuluyor = false, rapor_atar = false;
  int yetki_soruldu = 0, rapor = 0;
  std::string sayfa;
  std::vector<std::pair<std::string, std::string>> beslenen;
  std::vector<std::pair<std::string, std::string>> benzerlik;
  std::vector<std::optional<platform::PencereNo>> yakalanan;
  std::vector<std::string> sorular;
  std::function<void()> onay_komutu;
  std::unique_ptr<OtoIzleyici> izleyici;
};

TEST_F(IzleyiciTest, TempoAcikKapaliHakSayfaVeHata) {
  struct Ornek {
    const char* ad;
    bool oto_acik, yetki, atar;
    std::string sayfa;
    int gecikme;
    bool hak_sorulur, balon_kapanir;
  } ornekler[] = {
      {"kapalı", false, true, false, A, 5000, false, true},
      {"hak yok", true, false, false, A, 5000, true, true},
      {"sayfa yok", true, true, false, "", 5000, true, true},
      {"reçete listesi", true, true, false, LISTE, 1200, true, true},
      {"reçete", true, true, false, B, 1200, true, false},
      {"denetim atar", true, true, true, A, 5000, true, false},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    izleyici.reset();
    balonlar.oto_gosterilen.reset();
    balonlar.oto_islenen.reset();
    // Açık bir yakalama balonu: kapalıyken, haksızken ve sayfa gidince hemen kapanır.
    oto_acik = yetki = true;
    atar = false;
    sayfa = A;
    vur();
    ASSERT_TRUE(balonlar.oto_balon);
    auto onceki = balonlar.oto_balon;
    oto_acik = o.oto_acik;
    yetki = o.yetki;
    atar = o.atar;
    sayfa = o.sayfa;
    yetki_soruldu = 0;
    EXPECT_EQ(vur(), o.gecikme);
    EXPECT_EQ(yetki_soruldu > 0, o.hak_sorulur);
    EXPECT_EQ(!onceki->win->var_mi(), o.balon_kapanir);
    for (auto& k : acik_balonlar()) balonlar.kapat(k);
  }
}

TEST_F(IzleyiciTest, HerVurustanSonraTekBekleyenVurusVeDakikadaBirRapor) {
  sayfa = A;
  iz().baslat();
  iz().baslat();  // personel değişimi ikinci zincir kurmaz
  ASSERT_EQ(zamanlama.kurulan.size(), 1u);
  EXPECT_EQ(rapor, 1);  // ilk vuruş raporu da yazar
  struct Adim {
    double sabit, duvar;
    int rapor;
  } adimlar[] = {
      {100.0 + 60.0, 1'800'000'060.0, 1},  // tam 60 sn: yok
      {100.0 + 60.5, 1'700'000'000.0, 2},  // duvar saati geri alınsa da aralık sabit saatle
      {100.0 + 61.0, 1'700'000'001.0, 2},
      {100.0 + 121.0, 1'700'000'061.0, 3},
  };
  for (const auto& a : adimlar) {
    sabit = a.sabit;
    duvar = a.duvar;
    zamanlama.ilkini_calistir();
    EXPECT_EQ(zamanlama.kurulan.size(), 1u);
    EXPECT_EQ(rapor, a.rapor) << a.sabit;
  }
  // Yazılamayan rapor da bir dakika bekler; zincir kopmaz.
  rapor_atar = true;
  sabit += 61;
  zamanlama.ilkini_calistir();
  EXPECT_EQ(rapor, 4);
  sabit += 30;
  zamanlama.ilkini_calistir();
  EXPECT_EQ(rapor, 4);
  EXPECT_EQ(zamanlama.kurulan.size(), 1u);
}

TEST_F(IzleyiciTest, SenaryoluSayfalardaBalonSayisi) {
  struct Ornek {
    const char* ad;
    std::vector<std::string> sayfalar;
    size_t balon;
  } ornekler[] = {
      {"açık bırakılan sayfa", {A, A, A, A}, 1},
      {"liste araya girince yeniden", {A, LISTE, A}, 2},
      {"sayfa gidince yeniden", {A, "", A}, 2},
      {"arasız iki reçete", {A, B}, 2},
      {"ilaç listesi dolarken", {recete_sayfasi("AYŞE YILMAZ", "11111111110", "1A2B", 1), A}, 2},
      {"metin değişti, kimlik aynı", {A, A + " ", A + "  "}, 1},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    izleyici.reset();
    for (auto& k : acik_balonlar()) balonlar.kapat(k);
    balonlar.oto_gosterilen.reset();
    balonlar.oto_islenen.reset();
    cizimler.clear();
    for (const auto& s : o.sayfalar) {
      sayfa = s;
      vur();
    }
    EXPECT_EQ(cizimler.size(), o.balon);
  }
  // Süresi dolan balon aynı sayfa açık kaldıkça geri gelmez.
  cizimler.clear();
  for (auto& k : acik_balonlar()) balonlar.kapat(k);
  sayfa = LISTE;
  vur();
  sayfa = B;
  vur();
  balon_zamanlama.hepsini_calistir();  // geri sayım biter
  EXPECT_TRUE(acik_balonlar().empty());
  vur();
  vur();
  EXPECT_EQ(cizimler.size(), 1u);
}

TEST_F(IzleyiciTest, BalonunMetinleri) {
  struct Ornek {
    const char* ad;
    std::string sayfa;
    std::string baslik, alt, vurgu;
    bool tam;
  } ornekler[] = {
      {"tam", A, "AYŞE YILMAZ", "2 ilaç  ·  askıya almak için tıkla", "12,50 TL", true},
      {"ilaçsız", recete_sayfasi("AYŞE YILMAZ", "1", "9", 0), "AYŞE YILMAZ", "askıya almak için tıkla", "12,50 TL",
       false},
      {"adsız, numaralı", recete_sayfasi("", "", "7Z", 1), "Reçete 7Z", "1 ilaç  ·  askıya almak için tıkla",
       "12,50 TL", false},
      {"adsız, numarasız", recete_sayfasi("", "", "", 1), "Kayıtlı reçete", "1 ilaç  ·  askıya almak için tıkla",
       "12,50 TL", false},
      {"adsız, kimlikli", recete_sayfasi("", "5", "7Z", 1), "TC: 5", "1 ilaç  ·  askıya almak için tıkla", "12,50 TL",
       true},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    const Recete r = recete_parse(o.sayfa);
    const YakalamaOzeti oz = yakalama_ozeti(r);
    EXPECT_EQ(oz.isim, o.baslik);
    EXPECT_EQ(oz.alt_yazi, o.alt);
    EXPECT_EQ(oz.vurgu, o.vurgu);
    EXPECT_EQ(oz.tam, o.tam);
    EXPECT_EQ(oz.kimlik, core::kirp(r.recete_no) + "|" + r.tc + "|" + std::to_string(r.ilaclar.size()) + "|" + o.baslik);
  }
  Recete bos_pay;
  bos_pay.hasta = "Ali Veli";
  EXPECT_EQ(yakalama_ozeti(bos_pay).vurgu, "");
  bos_pay.hasta_pay = "  8,00 ";
  EXPECT_EQ(yakalama_ozeti(bos_pay).vurgu, "8,00 TL");
}

TEST_F(IzleyiciTest, EskiBalonaTiklamakKendiReceresiniAcarVeKendiKimliginiIsaretler) {
  sayfa = A;
  vur();
  sayfa = B;
  vur();
  auto acik = acik_balonlar();
  ASSERT_EQ(acik.size(), 2u);
  ASSERT_EQ(balonlar.oto_balon, acik[1]);
  const std::string a_kimlik = yakalama_ozeti(recete_parse(A)).kimlik;
  // Eskisine (A) tıklanır: pencere A'nın hastası ve kimliğiyle açılır, A işlenmiş sayılır.
  cizimler[0].tiklandi(false);
  ASSERT_EQ(askiya.acilan.size(), 1u);
  ASSERT_TRUE(askiya.acilan[0]);
  EXPECT_EQ(askiya.acilan[0]->hasta, "AYŞE YILMAZ");
  EXPECT_EQ(askiya.acilan[0]->tc, "11111111110");
  EXPECT_EQ(askiya.acilan[0]->recete_zamani, "2026-12-26 10:00");
  EXPECT_EQ(balonlar.oto_islenen, a_kimlik);
  EXPECT_EQ(beslenen, (std::vector<std::pair<std::string, std::string>>{{"869000", "İLAÇ 0"}, {"869001", "İLAÇ 1"}}));
  // Yakın kayıt uyarısı 600 ms sonra, adla ve kimlikle.
  ASSERT_EQ(zamanlama.kurulan.back().ms, 600);
  zamanlama.kurulan.back().fn();
  EXPECT_EQ(benzerlik, (std::vector<std::pair<std::string, std::string>>{{"AYŞE YILMAZ", "11111111110"}}));
  // B'nin balonu açık kalır; sayfada B durdukça yenisi çıkmaz.
  EXPECT_TRUE(acik[1]->win->var_mi());
  vur();
  EXPECT_EQ(cizimler.size(), 2u);
  // B'nin kapatma işareti B'yi susturur.
  cizimler[1].tiklandi(true);
  EXPECT_EQ(balonlar.oto_islenen, yakalama_ozeti(recete_parse(B)).kimlik);
  EXPECT_EQ(askiya.acilan.size(), 1u);
}

TEST_F(IzleyiciTest, EksikKayitTekTiklaYakalamayaDuserPencereAtesteOkunur) {
  struct Ornek {
    const char* ad;
    std::string sayfa;
  } ornekler[] = {
      {"ilaçsız", recete_sayfasi("AYŞE YILMAZ", "1", "9", 0)},
      {"adsız", recete_sayfasi("", "", "7Z", 2)},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    izleyici.reset();
    for (auto& k : acik_balonlar()) balonlar.kapat(k);
    yakalanan.clear();
    durum.onceki_hwnd.reset();
    sayfa = o.sayfa;
    vur();
    ASSERT_EQ(cizimler.size() > 0, true);
    zamanlama.kurulan.clear();
    cizimler.back().tiklandi(false);
    EXPECT_TRUE(askiya.acilan.empty());
    ASSERT_EQ(zamanlama.kurulan.size(), 1u);
    EXPECT_EQ(zamanlama.kurulan[0].ms, 40);
    // Ön pencere 40 ms içinde değişir: yakalama ateşlendiği andakini alır.
    durum.onceki_hwnd = 0x77;
    zamanlama.ilkini_calistir();
    EXPECT_EQ(yakalanan, (std::vector<std::optional<platform::PencereNo>>{0x77}));
    EXPECT_EQ(balonlar.oto_islenen, yakalama_ozeti(recete_parse(o.sayfa)).kimlik);
  }
}

TEST_F(IzleyiciTest, TutulanSayfaZiyaretiBitirir) {
  sayfa = A;
  vur();
  ASSERT_EQ(cizimler.size(), 1u);
  // Edge okuyucusu sayfayı elinde tutuyor: ayrıştırılmaz, ziyaret biter.
  tutuluyor = true;
  sayfa = B;
  vur();
  EXPECT_TRUE(iz().ziyaret_bitti());
  EXPECT_EQ(cizimler.size(), 1u);
  // Aynı reçete, balonu hâlâ açıkken döner: ikinci balon yok.
  tutuluyor = false;
  sayfa = A;
  vur();
  EXPECT_FALSE(iz().ziyaret_bitti());
  EXPECT_EQ(cizimler.size(), 1u);
  // Balonu kapandıktan sonra bir ziyaret daha: yeniden duyurulur.
  balonlar.kapat(balonlar.oto_balon);
  tutuluyor = true;
  vur();
  tutuluyor = false;
  vur();
  EXPECT_EQ(cizimler.size(), 2u);
}

TEST_F(IzleyiciTest, AskiyaAlDugmesiUyarirTamamdaPencereSectirir) {
  durum.onceki_hwnd = 0x55;
  iz().askiya_al_dugmesi();
  ASSERT_EQ(sorular.size(), 1u);
  EXPECT_EQ(sorular[0], "Askıya Al|Tamam|Vazgeç|250|" + std::string(ASKIYA_AL_SORU));
  EXPECT_TRUE(yakalanan.empty());  // Vazgeç: hiçbir şey
  onay_komutu();
  EXPECT_EQ(yakalanan, (std::vector<std::optional<platform::PencereNo>>{std::nullopt}));
}

}  // namespace
}  // namespace morvadelin::capture
