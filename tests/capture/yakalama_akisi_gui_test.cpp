// Tıklamayla yakalamanın akışı ve önceki öndeki pencere izleyicisi: sahte masaüstü, pano ve girdi;
// zamanlayıcılar sahte (hangi işin ne zaman çalışacağını test seçer), kopya gerçek bir iş
// parçacığında.
#include "capture/yakalama.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "destek/gui_test.h"
#include "platform/sahte.h"
#include "recete_ornekleri.h"
#include "ui/pencere.h"

namespace morvadelin::capture {
namespace {

constexpr platform::PencereNo kMedula = 100, kKendi = 300, kUcuncu = 400, kMasaustu = 500;
constexpr pid_t kBiz = 777;

struct KayitliBildirimler : Bildirimler {
  std::vector<std::tuple<std::string, std::int64_t, std::string>> benzerlik;
  void teslim_balonu(std::int64_t, const std::string&, const std::string&, const std::string&,
                     std::function<void()>) override {}
  void bilgi_balonu(const std::string&, const std::string&) override {}
  void benzerlik_kontrol(const std::string& h, std::int64_t id, const std::string& tc) override {
    benzerlik.emplace_back(h, id, tc);
  }
};

// Askı penceresinin yerine: her açılışta o anki son reçeteyi kaydeder.
struct KayitliAskiya : AskiyaKoyma {
  const YakalamaDurumu* durum = nullptr;
  std::vector<std::shared_ptr<const Recete>> acilislar;
  void aski_poset_koy() override { acilislar.push_back(durum->son_recete.al()); }
};

platform::PanoYedegi kullanici_metni() { return {{"UTF8_STRING", "UTF8_STRING", 8, "0532 111 22 33"}}; }

class YakalamaAkisi : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    masaustu->pencere_ekle({kMedula, "MEDULA Eczane", "Eczanem", "eczanem", true, 4242, {0, 0, 800, 600}, {"normal"}});
    masaustu->pencere_ekle({kUcuncu, "Not Defteri", "Gedit", "gedit", true, 4343, {900, 0, 300, 300}, {"normal"}});
    masaustu->pencere_ekle({kMasaustu, "Masaüstü", "Nautilus", "desktop", true, 4444, {0, 0, 1600, 1000}, {"desktop"}});
    masaustu->pencere_ekle({kKendi, "Morvadelin", "Morvadelin", "morvadelin", true, kBiz, {0, 0, 400, 300}, {"normal"}},
                           true);
    masaustu->imlec_yeri = platform::Imlec{400, 300, kMedula};
    pano.kopyala(kullanici_metni());
    sayfa = test::dosya("tirnakli.html");
    girdi.olunca = [this](const std::string& olay) {
      if (olay == "ctrl+c" && kopyalar) pano.kopyala({{"text/html", "UTF8_STRING", 8, sayfa}});
    };
    yakalama = std::make_unique<Yakalama>(
        *y, h, durum, bildirimler, askiya,
        YakalamaAraclari{masaustu.get(), &pano, &girdi,
                         [this](std::chrono::milliseconds ms) {
                           std::lock_guard k(uyku_kilidi);
                           uykular.push_back(ms);
                         },
                         [] { return std::string("2025-03-14 09:26"); }, kBiz, wayland});
    askiya.durum = &yakalama->durum();
  }
  // Wayland oturumunda mı (yakalama yeniden kurulur).
  void wayland_kur(bool w) {
    wayland = w;
    yakalama.reset();
    yakalama = std::make_unique<Yakalama>(*y, h, durum, bildirimler, askiya,
                                          YakalamaAraclari{masaustu.get(), &pano, &girdi, [](auto) {},
                                                           [] { return std::string("2025-03-14 09:26"); }, kBiz, w});
    askiya.durum = &yakalama->durum();
  }
  void TearDown() override {
    yakalama.reset();
    GuiTest::TearDown();
  }

  morvadelin::test::SahteZamanlama& zaman() { return sahte.zamanlama; }
  // Kopyanın iş parçacığı ana iş parçacığına bir iş gönderene dek bekler ve onu çalıştırır.
  bool gonderileni_calistir() {
    return bekle([&] { return zaman().gonderilenleri_calistir() > 0; }, 20000);
  }
  std::string istem_yazisi() { return yakalama->istem_durumu(); }
  // Öne alınan pencereler (pencere takımının perde ve başlık çağrıları dışında).
  std::vector<platform::PencereNo> one_alinanlar() const {
    std::vector<platform::PencereNo> v;
    for (const auto& c : masaustu->cagrilar)
      if (c.ad == "one_al") v.push_back(c.pencere);
    return v;
  }

  platform::SahtePano pano;
  platform::SahteGirdi girdi;
  std::string sayfa;
  bool kopyalar = true;
  bool wayland = false;
  std::mutex uyku_kilidi;
  std::vector<std::chrono::milliseconds> uykular;  // kopyanın iş parçacığının uykuları
  KayitliBildirimler bildirimler;
  KayitliAskiya askiya;
  ui::Hizmetler h = sahte.hizmetler();
  YakalamaDurumu durum;
  std::unique_ptr<Yakalama> yakalama;
};

TEST_F(YakalamaAkisi, IstemYabanciPencereyiBekleyipKopyalarPencereyiAcar) {
  yakalama->medula_yakala();
  auto win = yakalama->istem();
  ASSERT_TRUE(win);
  EXPECT_EQ(win->title(), "Reçete Al");
  EXPECT_FALSE(bul("Label", "Medula sayfasına geçin").empty());
  EXPECT_EQ(istem_yazisi(),
            "Eczane programının penceresine tıklayarak, görev çubuğundan ya da Alt+Tab ile geçin: sayfa o an okunur.");
  EXPECT_FALSE(dugme("Vazgeç").empty());
  EXPECT_EQ(zaman().gecikmeler(), (std::vector<int>{100}));

  // Kendi penceremiz önde ve öndeki pencere değişirken (0) tıklama sayılmaz: 40 ms'de bir yoklanır.
  zaman().ilkini_calistir();
  masaustu->etkin = 0;
  zaman().ilkini_calistir();
  EXPECT_EQ(zaman().gecikmeler(), (std::vector<int>{40}));
  masaustu->etkin = kMedula;
  zaman().ilkini_calistir();
  EXPECT_EQ(istem_yazisi(), "Reçete okunuyor…");
  EXPECT_EQ(zaman().gecikmeler(), (std::vector<int>{70, 40}));  // kopya 70 ms sonra; yoklama sürer
  EXPECT_TRUE(girdi.olaylar.empty());
  zaman().ilkini_calistir();
  zaman().ilkini_calistir();  // okunurken gelen yoklama ikinci kopya başlatmaz
  ASSERT_TRUE(gonderileni_calistir());

  EXPECT_FALSE(win->var_mi());
  ASSERT_EQ(askiya.acilislar.size(), 1u);
  ASSERT_TRUE(askiya.acilislar[0]);
  EXPECT_EQ(askiya.acilislar[0]->hasta, "AYŞE GÜL IŞIKÇI");
  EXPECT_EQ(askiya.acilislar[0]->recete_zamani, "2025-03-14 09:26");
  EXPECT_EQ(pano.icerik_al(), kullanici_metni());
  EXPECT_EQ(girdi.olaylar, (std::vector<std::string>{"ctrl+a", "ctrl+c"}));
  // Benzerlik uyarısı 600 ms sonra, yakalanan hastanın adı ve TC'siyle; kalan yoklama istem
  // gittiği için bir şey yapmaz ve bir daha kurulmaz.
  ASSERT_EQ(zaman().gecikmeler(), (std::vector<int>{40, 600}));
  zaman().ilkini_calistir();
  ASSERT_EQ(zaman().gecikmeler(), (std::vector<int>{600}));
  EXPECT_TRUE(bildirimler.benzerlik.empty());
  zaman().ilkini_calistir();
  EXPECT_EQ(bildirimler.benzerlik,
            (std::vector<std::tuple<std::string, std::int64_t, std::string>>{{"AYŞE GÜL IŞIKÇI", -1, "10000000146"}}));
  // Günlük destek paketine girer: ilaç sayısı yazılır, hasta adı ve reçete numarası yazılmaz.
  std::ifstream f(klasor->yol() / "morvadelin.log");
  const std::string gunluk((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(gunluk.find("Reçete panodan alındı: 3 ilaç"), std::string::npos) << gunluk;
  for (const auto& gizli : {askiya.acilislar[0]->hasta, askiya.acilislar[0]->recete_no, std::string("AYŞE")})
    EXPECT_EQ(gunluk.find(gizli), std::string::npos) << gizli;
  EXPECT_TRUE(hatalar.empty());
}

// Wayland oturumunda önde Wayland penceresi varken X'te etkin pencere yoktur: istem üçüncü boş
// yoklamada (120 ms) nedenini ve iki yolu söyler; X oturumunda boş yoklama yalnızca bir geçiştir.
// Eczacı sayfayı kendisi kopyalayıp isteme dönünce kopya okunur, hiçbir tuş gönderilmez ve pano
// bildirimdeki hâline döner; yeni kopya yoksa istem bir şey okumaz, sayfa değilse nedenini söyler.
TEST_F(YakalamaAkisi, WaylandPenceresiOndeykenNedenSoylenirElleKopyaOkunur) {
  const platform::PanoYedegi sayfa_kopyasi = {{"text/html", "UTF8_STRING", 8, sayfa}};
  const platform::PanoYedegi kisa_kopya = {{"UTF8_STRING", "UTF8_STRING", 8, "yalnız bir satır"}};
  const struct {
    const char* ne;
    bool wayland;
    std::optional<platform::PanoYedegi> kopya;  // eczacının kopyası (yoksa kopyalamadan döner)
    std::string durum;                          // isteme dönünce durum satırı (istem kapandıysa boş)
  } ornekler[] = {
      {"X oturumu", false, std::nullopt, std::string(RECETE_AL_ILK_DURUM)},
      {"kopyalamadan döner", true, std::nullopt, std::string(WAYLAND_TARAYICI)},
      {"sayfa kopyalar", true, sayfa_kopyasi, ""},
      {"sayfa değil", true, kisa_kopya, std::string(YALNIZ_METIN) + "\n" + std::string(WAYLAND_YENIDEN)},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ne);
    pano.kopyala(kullanici_metni());
    girdi.olaylar.clear();
    askiya.acilislar.clear();
    wayland_kur(o.wayland);
    masaustu->etkin = kKendi;
    yakalama->medula_yakala();
    zaman().ilkini_calistir();
    masaustu->etkin = 0;  // Wayland penceresi önde
    zaman().ilkini_calistir();
    zaman().ilkini_calistir();
    EXPECT_EQ(istem_yazisi(), RECETE_AL_ILK_DURUM);
    zaman().ilkini_calistir();
    if (!o.wayland) {
      for (int i = 0; i < 20; ++i) zaman().ilkini_calistir();
      EXPECT_EQ(istem_yazisi(), o.durum);
      yakalama->istem()->destroy();
      zaman().hepsini_calistir();
      continue;
    }
    EXPECT_EQ(istem_yazisi(), WAYLAND_TARAYICI);
    ASSERT_TRUE(gonderileni_calistir());  // bildirim anındaki pano alındı
    // Wayland'in kopyası X'e pencere yöneticisinin sahiplenmesiyle geçer.
    if (o.kopya) pano.kopyala(*o.kopya, 0x00400001);
    zaman().ilkini_calistir();
    EXPECT_EQ(istem_yazisi(), WAYLAND_TARAYICI);  // Wayland penceresi hâlâ önde: okunmaz
    masaustu->etkin = kKendi;
    zaman().ilkini_calistir();
    if (o.kopya) {
      ASSERT_TRUE(gonderileni_calistir());
    }
    for (int i = 0; i < 5 && !zaman().kurulan.empty(); ++i) zaman().ilkini_calistir();
    zaman().gonderilenleri_calistir();
    EXPECT_EQ(istem_yazisi(), o.durum);
    EXPECT_EQ(askiya.acilislar.size(), o.durum.empty() ? 1u : 0u);
    if (o.durum.empty()) {
      ASSERT_EQ(askiya.acilislar.size(), 1u);
      EXPECT_EQ(askiya.acilislar[0]->hasta, "AYŞE GÜL IŞIKÇI");
    }
    EXPECT_TRUE(girdi.olaylar.empty());
    EXPECT_EQ(pano.icerik_al(), kullanici_metni());
    if (auto w = yakalama->istem()) w->destroy();
    zaman().hepsini_calistir();
  }
}

TEST_F(YakalamaAkisi, KopyalanamazsaIletiIstemdeSonrakiGecisYenidenDener) {
  auto onceki = std::make_shared<const Recete>();
  yakalama->durum().son_recete.yayimla(onceki);
  kopyalar = false;
  yakalama->medula_yakala();
  masaustu->etkin = kMedula;
  zaman().ilkini_calistir();  // ilk yoklama: geçiş görüldü
  zaman().ilkini_calistir();  // 70 ms sonra kopya
  ASSERT_TRUE(gonderileni_calistir());
  EXPECT_EQ(istem_yazisi(), std::string(KOPYALANAMADI) + "\n" + std::string(RECETE_AL_YENIDEN));
  EXPECT_EQ(yakalama->durum().son_recete.al(), onceki);
  EXPECT_TRUE(askiya.acilislar.empty());
  EXPECT_EQ(pano.icerik_al(), kullanici_metni());
  EXPECT_EQ(girdi.olaylar, (std::vector<std::string>{"ctrl+a", "ctrl+c"}));

  // Aynı pencere önde kaldıkça yeniden denenmez: tuşlar sayfaya yağmaz.
  for (int i = 0; i < 5; ++i) zaman().ilkini_calistir();
  EXPECT_EQ(zaman().gecikmeler(), (std::vector<int>{40}));
  EXPECT_EQ(girdi.olaylar.size(), 2u);
  // Kullanıcı istemine tıklar (kendi penceremiz), sonra yeniden sayfaya: istem yeniden dener.
  masaustu->etkin = kKendi;
  zaman().ilkini_calistir();
  masaustu->etkin = kMedula;
  kopyalar = true;
  zaman().ilkini_calistir();
  EXPECT_EQ(istem_yazisi(), "Reçete okunuyor…");
  zaman().ilkini_calistir();
  ASSERT_TRUE(gonderileni_calistir());
  EXPECT_FALSE(yakalama->istem());
  ASSERT_EQ(askiya.acilislar.size(), 1u);
  EXPECT_NE(askiya.acilislar[0], onceki);
}

// Kopyanın iş parçacığı bir hatayla çıkarsa istem "okunuyor"da kalmaz: nedeni söyler, yeniden kurulur;
// önceki pencere yolunda uyarı kutusu gelir.
TEST_F(YakalamaAkisi, KopyaHataylaBiterseIstemYenidenKurulur) {
  bool atsin = true;
  girdi.olunca = [&](const std::string& olay) {
    if (olay == "ctrl+a" && atsin) throw std::runtime_error("X bağlantısı koptu");
    if (olay == "ctrl+c") pano.kopyala({{"text/html", "UTF8_STRING", 8, sayfa}});
  };
  yakalama->medula_yakala();
  masaustu->etkin = kMedula;
  zaman().ilkini_calistir();
  zaman().ilkini_calistir();
  ASSERT_TRUE(gonderileni_calistir());
  EXPECT_EQ(istem_yazisi(), std::string(BEKLENMEYEN_HATA) + "\n" + std::string(RECETE_AL_YENIDEN));
  EXPECT_TRUE(askiya.acilislar.empty());
  std::ifstream f(klasor->yol() / "morvadelin.log");
  const std::string gunluk((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(gunluk.find("X bağlantısı koptu"), std::string::npos) << gunluk;

  // Sonraki geçiş yeniden dener.
  atsin = false;
  masaustu->etkin = kKendi;
  zaman().ilkini_calistir();
  masaustu->etkin = kMedula;
  zaman().ilkini_calistir();
  EXPECT_EQ(istem_yazisi(), "Reçete okunuyor…");
  zaman().ilkini_calistir();
  ASSERT_TRUE(gonderileni_calistir());
  EXPECT_FALSE(yakalama->istem());
  EXPECT_EQ(askiya.acilislar.size(), 1u);

  atsin = true;
  yakalama->medula_yakala(kMedula);
  ASSERT_TRUE(gonderileni_calistir());
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0], (ui::IletiKutusu{"Reçete Alınamadı", std::string(BEKLENMEYEN_HATA), "warning", "ok", "."}));
}

TEST_F(YakalamaAkisi, OkunamayanSatirKatalogaGitmez) {
  std::vector<std::vector<std::pair<std::string, std::string>>> beslenen;
  yakalama->katalog_besleyici_bagla([&](const auto& c) { beslenen.push_back(c); });
  // Bir satırın barkodu barkod değil, birinin kutusu küçük bir sayı değil.
  sayfa = test::satir(0, "8699546090115", "2", "PAROL") + test::satir(1, "869954609", "1", "KISA BARKOD") +
          test::satir(2, "8699809010010", "500", "COK KUTU") + test::satir(3, "8699536090218", "1", "ARVELES") +
          std::string(600, ' ');
  yakalama->medula_yakala(kMedula);
  ASSERT_TRUE(gonderileni_calistir());
  ASSERT_EQ(askiya.acilislar.size(), 1u);
  EXPECT_EQ(askiya.acilislar[0]->ilaclar.size(), 4u);  // diyalog okunamayanı gösterir
  ASSERT_EQ(beslenen.size(), 1u);
  EXPECT_EQ(beslenen[0], (std::vector<std::pair<std::string, std::string>>{{"8699546090115", "PAROL"},
                                                                           {"8699536090218", "ARVELES"}}));
}

TEST_F(YakalamaAkisi, IstemAcikkenHerIstekYalnizcaOnuOneGetirir) {
  yakalama->medula_yakala();
  auto win = yakalama->istem();
  for (std::optional<platform::PencereNo> h : {std::optional<platform::PencereNo>{}, std::optional{kMedula}}) {
    yakalama->medula_yakala(h);
    EXPECT_EQ(yakalama->istem(), win);
  }
  EXPECT_EQ(zaman().gecikmeler(), (std::vector<int>{100}));
  EXPECT_TRUE(one_alinanlar().empty());
}

TEST_F(YakalamaAkisi, BeklerkenKapananIstemKopyalamaz) {
  yakalama->medula_yakala();
  tikla(dugme("Vazgeç"));
  masaustu->etkin = kMedula;
  zaman().hepsini_calistir();
  EXPECT_FALSE(yakalama->istem());
  EXPECT_TRUE(girdi.olaylar.empty());
  EXPECT_EQ(zaman().gonderilenleri_calistir(), 0u);
}

TEST_F(YakalamaAkisi, OncekiPencereOneAlinipKopyalanirHatasiUyariKutusunda) {
  yakalama->medula_yakala(kMedula);
  EXPECT_FALSE(yakalama->istem());
  ASSERT_TRUE(gonderileni_calistir());
  EXPECT_EQ(one_alinanlar(), (std::vector<platform::PencereNo>{kMedula}));
  {
    // Öne alınan pencerenin etkinleşmesi beklenir, sonra tuşlar.
    std::lock_guard k(uyku_kilidi);
    ASSERT_FALSE(uykular.empty());
    EXPECT_EQ(uykular.front(), std::chrono::milliseconds(90));
  }
  EXPECT_EQ(girdi.olaylar, (std::vector<std::string>{"ctrl+a", "ctrl+c"}));
  ASSERT_EQ(askiya.acilislar.size(), 1u);
  const auto ilk = askiya.acilislar[0];

  // Aynı reçetenin ikinci yakalaması da yeni bir nesnedir: pencere onu yeni sayar.
  yakalama->medula_yakala(kMedula);
  ASSERT_TRUE(gonderileni_calistir());
  ASSERT_EQ(askiya.acilislar.size(), 2u);
  EXPECT_NE(askiya.acilislar[1], ilk);
  EXPECT_EQ(*askiya.acilislar[1], *ilk);

  sayfa = "<p>kısa</p>";
  yakalama->medula_yakala(kMedula);
  ASSERT_TRUE(gonderileni_calistir());
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0], (ui::IletiKutusu{"Reçete Alınamadı", std::string(SAYFA_OKUNAMADI), "warning", "ok", "."}));
  EXPECT_EQ(askiya.acilislar.size(), 2u);
}

TEST_F(YakalamaAkisi, KapanmisOncekiPencereIstemiAcar) {
  yakalama->medula_yakala(999);
  EXPECT_TRUE(yakalama->istem());
  EXPECT_TRUE(one_alinanlar().empty());
}

TEST_F(YakalamaAkisi, OncekiPencereIzleyicisiSonYabanciPencereyiTutar) {
  yakalama->onceki_pencere_izle();  // kendi penceremiz önde: henüz hiç yabancı pencere görülmedi
  EXPECT_FALSE(yakalama->durum().onceki_hwnd);
  const struct {
    platform::PencereNo etkin;
    platform::PencereNo hatirlanan;
  } adimlar[] = {
      {kMedula, kMedula},  {kKendi, kMedula},     {0, kMedula},
      {kUcuncu, kUcuncu},  {kKendi, kUcuncu},     {kMasaustu, kMasaustu},
      {12345, kMasaustu},  // bilgisi okunamayan pencere
  };
  for (const auto& a : adimlar) {
    ASSERT_EQ(zaman().gecikmeler(), (std::vector<int>{400}));  // her vuruş sonrakini kurar
    masaustu->etkin = a.etkin;
    zaman().ilkini_calistir();
    EXPECT_EQ(yakalama->durum().onceki_hwnd, a.hatirlanan) << a.etkin;
  }
}

}  // namespace
}  // namespace morvadelin::capture
