// Güncellemenin kurulumu baştan sona gerçek parçalarla: testin kendi GnuPG yayıncısı, debsigs ile
// köken imzalı küçük bir .deb, derlemenin betiğiyle kurulan imza klasörü, geri döngü HTTPS sunucusu
// (test yetkilisine yalnızca bu süreç güvenir), debsig-verify, gerçek pencereler (kurulurken açılan
// bekleme penceresi de). Yalnızca kurucu (pkexec) ve programın kendini yeniden açması sistem
// tablosunda kaydedicidir.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "core/gunluk.h"
#include "core/surum.h"
#include "core/yollar.h"
#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"
#include "platform/x11.h"
#include "ui/kart.h"
#include "ui/soru_beklemesi.h"
#include "ui/tema.h"
#include "ui/uygulama.h"
#include "update/guncelleme.h"
#include "update/guncelleyici.h"
#include "update/kurulum_penceresi.h"
#include "update/update_yardim.h"

// Xlib'in makroları (None, Status, True) yukarıdaki başlıklara karışmasın: en sonda.

namespace morvadelin::update::test {
namespace {

namespace fs = std::filesystem;
using morvadelin::test::GeciciKlasor;
using tk::Obj;
using ui::T;

constexpr const char* SURUM = "999.0.0";
constexpr const char* PAKET_ADI = "morvadelin_999.0.0_all.deb";
const std::string INDIRILEMEDI =
    "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha sonra "
    "tekrar denenecek.";
const std::string IMZASIZ =
    "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nPaketin yayıncı imzası doğrulanamadı; dosya silindi.\n\n"
    "Program olduğu gibi çalışmaya devam ediyor. Daha sonra tekrar denenecek.";

// Paketler bir kez kurulur: yayıncının imzalısı, başka bir anahtarla imzalısı, imzasızı.
struct Paketler {
  GeciciKlasor klasor;
  std::unique_ptr<Yayinci> yayinci, yabanci;
  std::unique_ptr<HttpsSunucusu> sunucu;
  std::string imzali, yabanci_imzali, imzasiz;
  std::string hata;

  Paketler() {
    sunucu = std::make_unique<HttpsSunucusu>(klasor.yol() / "sunucu");
    if (!sunucu->hazir()) {
      hata = "openssl ya da python3 ile test sunucusu kurulamadı";
      return;
    }
    yayinci = std::make_unique<Yayinci>(klasor.yol() / "yayinci", "Morvadelin Yayinci");
    yabanci = std::make_unique<Yayinci>(klasor.yol() / "yabanci", "Baska Yayinci");
    if (!yayinci->hazir() || !yabanci->hazir()) {
      hata = "gpg ile test anahtarı üretilemedi";
      return;
    }
    const fs::path p = klasor.yol() / "paketler";
    fs::create_directories(p);
    if (!deb_yap(p / "a.deb", SURUM) || !deb_yap(p / "b.deb", SURUM) || !deb_yap(p / "c.deb", SURUM)) {
      hata = "dpkg-deb ile paket kurulamadı";
      return;
    }
    if (!yayinci->imzala(p / "a.deb") || !yabanci->imzala(p / "b.deb")) {
      hata = "debsigs ile paket imzalanamadı";
      return;
    }
    imzali = dosya_oku(p / "a.deb");
    yabanci_imzali = dosya_oku(p / "b.deb");
    imzasiz = dosya_oku(p / "c.deb");
  }
};

class KurulumGuiTest : public morvadelin::test::GuiTest {
 protected:
  static void SetUpTestSuite() { paketler = new Paketler; }
  static void TearDownTestSuite() {
    delete paketler;
    paketler = nullptr;
  }

  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(paketler->hata.empty()) << paketler->hata;
    y->cagir({"wm", "geometry", ".", "900x600+0+0"});
    uyg = std::make_unique<ui::Uygulama>(*y);
    ortam().ana_pencere(uyg.get());
    sahte.sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}}); };
    y->cagir({"wm", "deiconify", "."});
    // Derlemenin kurduğu gibi: program klasöründe yayıncının anahtarı ve ilkesi.
    ASSERT_TRUE(imza_klasoru_kur(paketler->yayinci->acik_anahtar(), paketler->yayinci->kimlik(),
                                 core::yollar().SD / "imza"));
    veri = "eczanenin veritabani";
    std::ofstream(core::yollar().DB_YOLU, std::ios::binary) << veri;
    sistem.emplace([this](platform::SistemCagrilari& s) {
      s.program_calistir = [this](const std::vector<std::string>& argv) {
        // Kurucu bekleme penceresinin iş parçacığında çalışır: pencere ekranda mı.
        if (kurulum_penceresi_gorunur()) {
          olaylar.push_back("pencere");
          morvadelin::test::ekran_goruntusu("guncelleme_kuruluyor");
        }
        olaylar.push_back("kurucu");
        kurucu_argv = argv;
        kurucu_anindaki_ozet = argv.empty() ? "" : sha256(dosya_oku(argv.back()));
        return platform::CalismaSonucu{kurucu_kodu, ""};
      };
      s.yerine_calistir = [this](const std::vector<std::string>& argv) {
        olaylar.push_back("yeniden");
        yeniden_argv = argv;
      };
    });
    sahte.program.kapanirken = [this] {
      olaylar.push_back("kapanis");
      if (kapanirken) kapanirken();
    };
    program_ac();
  }
  void TearDown() override {
    g.reset();
    guncelleyici.reset();
    sistem.reset();
    uyg.reset();
    GuiTest::TearDown();
  }

  // Programın güncelleme parçaları, bu sürecin ayarıyla: sunucu adresi ve test yetkilisi. Geri
  // kalan her şey (indirme klasörü, imza denetimi, kurucu, yeniden açılış) gerçeğidir.
  void program_ac() {
    g.reset();
    GuncelleyiciAyari a;
    a.ayar_yukle = [this] {
      core::Sozluk s = core::Sozluk::object();
      s["guncelleme_sunucu"] = paketler->sunucu->adres() + "/" + onek();
      return s;
    };
    a.ca_dosyasi = paketler->sunucu->ca().string();
    // Kullanıcının önbellek klasörü yerine testin klasörü.
    a.klasor = core::yollar().VD / "guncelleme";
    // Bu makinenin paket veritabanında paket yok: kurucunun kurduğu sürüm testin söylediğidir.
    a.kurulu_surum = [this] { return kurulan_surum; };
    guncelleyici = std::make_shared<Guncelleyici>(a);
    g = std::make_unique<Guncelleme>(sahte.hizmetler(), guncelleyici,
                                     sirali_baslatici());
    // Gerçek bekleme penceresi; yeniden açılamadı kutusu yalnızca kaydedilir (kaydedici yeniden açılış
    // hep "başaramadı" diye döner).
    g->kurulum_ekrani_ayarla({kurulum_penceresiyle, [this](bool kuruldu) {
                                olaylar.push_back(kuruldu ? "acilamadi: kuruldu" : "acilamadi");
                              }});
  }

  // Kurulum penceresinin başlığı ("Morvadelin — Güncelleme") xdotool'un deseni olarak: xdotool adı
  // bayt bayt karşılaştırır, ASCII dışı harfler desende "." ile geçer.
  static inline const std::string KURULUYOR_DESENI = "^Morvadelin .+ncelleme$";
  // Kurulum penceresi başlığıyla ekranda mı (X'e sorulur; bu iş parçacığı Tcl'e dokunmaz).
  static bool kurulum_penceresi_gorunur() {
    for (int i = 0; i < 100; ++i) {
      const auto c = platform::program_ciktisi(
          {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", KURULUYOR_DESENI},
          std::chrono::seconds(5));
      if (c && !c->empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  static std::string onek() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  // Sunucuda yeni sürümün künyesi ve paketi.
  std::string sun(const std::string& paket) {
    const std::string yol = onek() + "/paket/" + PAKET_ADI;
    paketler->sunucu->dosya(yol, paket);
    Kunye k = {{"surum", SURUM},
               {"notlar", "Kurulum sınaması"},
               {"zorunlu", false},
               {"ozet", sha256(paket)},
               {"dosya_adi", PAKET_ADI},
               {"boyut", static_cast<long long>(paket.size())},
               {"indirme", paketler->sunucu->adres() + "/" + yol}};
    paketler->sunucu->dosya(onek() + "/api/surum", k.dump());
    return sha256(paket);
  }

  bool pencere_acik() {
    auto p = g->gnc_win();
    return p && p->var_mi();
  }
  bool gorunur(const std::string& w) { return !w.empty() && y->cagir({"winfo", "viewable", w}).metin() == "1"; }

  // Girişten sonraki denetim → "Yeni sürüm hazır" → "İndir ve Kur" → indirme ve doğrulama; kutu
  // açıkken durum satırı kaydedilir, soruya cevap verilir.
  void indir_ve_sor(const std::string& cevap) {
    g->guncelleme_zamanlayici();
    isleri_bitir();
    ASSERT_TRUE(bekle([&] { return gorunur(bul("Label", "Yeni sürüm hazır")); })) << "güncelleme penceresi görünmedi";
    auto pen = g->gnc_win();
    ASSERT_TRUE(pen);
    sahte.iletiler.acikken = [this, pen](const ui::IletiKutusu& k) {
      kutudaki_durum.push_back(k.baslik);
      for (const char* d : {"İndirildi, doğrulandı.", "İndirilemedi."})
        if (gorunur(bul("Label", d, pen->yol()))) kutudaki_durum.back() += std::string(" | ") + d;
      if (k.baslik == "Kurulum" && soru_acikken) soru_acikken();
    };
    sonraki_cevap(cevap);
    tikla(dugme("İndir ve Kur", pen->yol()));
    isleri_bitir();
  }

  std::vector<std::string> gunluk() const {
    std::vector<std::string> v;
    std::ifstream f(klasor->yol() / "morvadelin.log");
    for (std::string s; std::getline(f, s);) {
      if (!s.empty() && s.back() == '\r') s.pop_back();
      const auto i = s.find("[guncelleme]  ");
      if (i != std::string::npos) v.push_back(s.substr(i + 14));
    }
    return v;
  }
  fs::path indirilen() const { return core::yollar().VD / "guncelleme" / PAKET_ADI; }
  // İndirme klasöründe paket ya da yarım dosya kaldı mı.
  std::vector<std::string> klasordeki_paketler() const {
    std::vector<std::string> v;
    std::error_code e;
    for (const auto& d : fs::directory_iterator(core::yollar().VD / "guncelleme", e))
      if (d.path().filename().string().find(".deb") != std::string::npos) v.push_back(d.path().filename().string());
    return v;
  }

  static inline Paketler* paketler = nullptr;
  std::unique_ptr<ui::Uygulama> uyg;
  std::shared_ptr<Guncelleyici> guncelleyici;
  std::unique_ptr<Guncelleme> g;
  std::optional<platform::SistemDegisikligi> sistem;
  std::string veri;
  std::vector<std::string> olaylar, kurucu_argv, yeniden_argv, kutudaki_durum;
  std::string kurucu_anindaki_ozet;
  int kurucu_kodu = 0;
  std::optional<std::string> kurulan_surum = SURUM;
  std::function<void()> kapanirken, soru_acikken;
};

TEST_F(KurulumGuiTest, ImzaliPaketKapanistanSonraPkexecIleKurulurProgramYenidenAcilir) {
  const std::string ozet = sun(paketler->imzali);
  indir_ve_sor("yes");
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].metin,
            "Güncelleme hazır.\n\nKurulum başlatılsın mı? Morvadelin kapanacak ve kurulum sonrası yeniden "
            "açılacak.\n\nÖnce açık işlerinizi bitirin.");
  EXPECT_EQ(kutudaki_durum, std::vector<std::string>{"Kurulum | İndirildi, doğrulandı."});
  EXPECT_FALSE(pencere_acik());
  // Evet'ten sonra hiçbir şey kurulmadı: program önce kendi kapanışını yapar.
  EXPECT_TRUE(olaylar.empty());
  ASSERT_TRUE(zamanlayici_calistir(400));
  EXPECT_EQ(olaylar, (std::vector<std::string>{"kapanis", "pencere", "kurucu", "yeniden", "acilamadi: kuruldu"}));
  // Kurucu bitince bekleme penceresi gider.
  const auto kalan = platform::program_ciktisi(
      {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", KURULUYOR_DESENI},
      std::chrono::seconds(5));
  EXPECT_TRUE(!kalan || kalan->empty());
  EXPECT_EQ(kurucu_argv, (std::vector<std::string>{"/usr/bin/pkexec", "/usr/bin/apt-get", "install", "--yes",
                                                   "--no-remove", indirilen().string()}));
  // Kurucu çağrıldığında dosya künyenin özetini taşıyordu (kapanıştan sonra yeniden hesaplandı).
  EXPECT_EQ(kurucu_anindaki_ozet, ozet);
  EXPECT_EQ(yeniden_argv, std::vector<std::string>{platform::calisan_program().string()});
  const auto satirlar = gunluk();
  EXPECT_NE(std::find(satirlar.begin(), satirlar.end(), "Surum 999.0.0 indirildi ve dogrulandi"), satirlar.end());
  const std::string bitti = "Kurulum bitti, surum " + std::string(SURUM) + " kurulu; program yeniden aciliyor";
  EXPECT_NE(std::find(satirlar.begin(), satirlar.end(), bitti), satirlar.end());
  EXPECT_EQ(dosya_oku(core::yollar().DB_YOLU), veri);
}

TEST_F(KurulumGuiTest, ReddedilenPaketBolumunIletisiyleSilinirKurucuCalismaz) {
  struct Ornek {
    const char* ad;
    std::string paket;
    bool indirilir;       // indirme ve ilk doğrulama geçer mi
    std::string gunluk_son;
  };
  const Ornek ornekler[] = {
      {"başka anahtarla imzalı", paketler->yabanci_imzali, false, "Paketin imzasi dogrulanamadi — silindi"},
      {"özeti tutan ama imzasız", paketler->imzasiz, false, "Paketin imzasi dogrulanamadi — silindi"},
      {"indirildikten sonra değişen", paketler->imzali, true,
       "Kurulum baslatilamadi: paket dogrulandigi andan beri degismis — silindi"},
  };
  for (const auto& o : ornekler) {
    sahte.iletiler.kutular.clear();
    kutudaki_durum.clear();
    sahte.zamanlama.kurulan.clear();
    sun(o.paket);
    // Soru açıkken dosyanın sonuna bir bayt eklenir.
    soru_acikken = [this] { std::ofstream(indirilen(), std::ios::binary | std::ios::app) << "!"; };
    indir_ve_sor("yes");
    if (o.indirilir) {
      ASSERT_EQ(kutular().size(), 2u) << o.ad;
      EXPECT_EQ(kutudaki_durum[0], "Kurulum | İndirildi, doğrulandı.") << o.ad;
      EXPECT_EQ(kutudaki_durum[1], "Güncelleme | İndirilemedi.") << o.ad;
      EXPECT_FALSE(pencere_acik()) << o.ad;
    } else {
      ASSERT_EQ(kutular().size(), 1u) << o.ad;
      EXPECT_EQ(kutudaki_durum[0], "Güncelleme | İndirilemedi.") << o.ad;
      // Pencere açık kalır, düğmeler yeniden basılabilir.
      ASSERT_TRUE(pencere_acik()) << o.ad;
      EXPECT_EQ(secenek(dugme("İndir ve Kur", g->gnc_win()->yol()), "-state"), "normal") << o.ad;
      g->gnc_win()->destroy();
    }
    EXPECT_EQ(kutular().back().baslik, "Güncelleme") << o.ad;
    EXPECT_EQ(kutular().back().simge, "error") << o.ad;
    EXPECT_EQ(kutular().back().metin, IMZASIZ) << o.ad;
    EXPECT_TRUE(klasordeki_paketler().empty()) << o.ad;
    EXPECT_FALSE(zamanlayici_calistir(400)) << o.ad;
    EXPECT_TRUE(olaylar.empty()) << o.ad;
    ASSERT_FALSE(gunluk().empty());
    EXPECT_EQ(gunluk().back(), o.gunluk_son) << o.ad;
  }
}

// Kapanıştan sonraki kurulum tutmazsa program eski sürümüyle yeniden açılır, girişten sonra eczacıya
// söyler; veriye dokunulmaz.
TEST_F(KurulumGuiTest, KurulumTutmazsaEskiSurumAcilirVeSoylenir) {
  const std::string acik =
      "Morvadelin " + std::string(core::VERSIYON) + " sürümüyle açık; verileriniz olduğu gibi duruyor.";
  const std::string yine = " Güncelleme bir sonraki denetimde yeniden sunulacak.";
  struct Ornek {
    const char* ad;
    int kod;
    bool kapanista_boz;
    std::string ileti;
    std::optional<std::string> kurulan = SURUM;
  };
  const Ornek ornekler[] = {
      {"apt-get başarısız", 100, false, "Güncelleme kurulamadı: kurucu 100 koduyla bitti.\n\n" + acik + yine},
      {"pkexec'te vazgeçildi", 126, false,
       "Güncelleme kurulmadı: yönetici parolası penceresi kapatıldı.\n\n" + acik + yine},
      {"kapanış sırasında değişen paket", 0, true, INDIRILEMEDI},
      // Kurucu 0 ile bitti ama paket veritabanında eski sürüm: başarı denmez.
      {"kurucu bir şey kurmadı", 0, false,
       "Güncelleme kurulmadı: kurulum bitti, ama kurulu sürüm 1.0.0 (sunulan 999.0.0).\n\n" + acik + yine, "1.0.0"},
  };
  for (const auto& o : ornekler) {
    program_ac();
    sahte.iletiler.kutular.clear();
    sahte.zamanlama.kurulan.clear();
    sahte.program.kapatma = 0;
    olaylar.clear();
    kurucu_kodu = o.kod;
    kurulan_surum = o.kurulan;
    kapanirken = [&] {
      if (o.kapanista_boz) std::ofstream(indirilen(), std::ios::binary | std::ios::app) << "!";
    };
    sun(paketler->imzali);
    indir_ve_sor("yes");
    ASSERT_TRUE(zamanlayici_calistir(400)) << o.ad;
    // Özet kapanıştan sonra, kurucudan hemen önce yeniden bakılır: değişen paket kurulmaz, silinir.
    const std::vector<std::string> beklenen =
        o.kapanista_boz ? std::vector<std::string>{"kapanis", "yeniden", "acilamadi"}
                        : std::vector<std::string>{"kapanis", "pencere", "kurucu", "yeniden", "acilamadi"};
    EXPECT_EQ(olaylar, beklenen) << o.ad;
    EXPECT_EQ(fs::exists(indirilen()), !o.kapanista_boz) << o.ad;
    EXPECT_EQ(dosya_oku(core::yollar().DB_YOLU), veri) << o.ad;

    // Yeniden açılan program: girişten sonraki ilk güncelleme işi.
    program_ac();
    sahte.iletiler.kutular.clear();
    sahte.iletiler.acikken = nullptr;
    paketler->sunucu->dosya(onek() + "/api/surum", "{}");  // sunucu artık yeni sürüm sunmuyor
    g->guncelleme_zamanlayici();
    isleri_bitir();
    ASSERT_EQ(kutular().size(), 1u) << o.ad;
    EXPECT_EQ(kutular()[0].baslik, "Güncelleme") << o.ad;
    EXPECT_EQ(kutular()[0].metin, o.ileti) << o.ad;
    // Bir kez söylenir.
    g->guncelleme_zamanlayici();
    isleri_bitir();
    EXPECT_EQ(kutular().size(), 1u) << o.ad;
  }
}

// Kurulumdan sonra program açılamazsa ayrı yorumlayıcıda açılan kutu programın kendi kutusudur:
// temanın zemini (Tk'nin kutusu açık temada griydi), yöneticiye UTF-8 başlık, önde ve klavyede;
// gerçek Enter onu kapatır. Kutunun döngüsü bu iş parçacığında: yoklama testin yorumlayıcısında.
class YenidenAcilamadiKutusuTest : public morvadelin::test::GercekMasaustuTesti {};

TEST_F(YenidenAcilamadiKutusuTest, PrograminTemaliKutusuKlavyede) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    tema_kur(tema);
    std::optional<platform::YabanciPencere> kutu;
    bool etkin = false;
    std::string zemin;
    int yoklama = 0, odakta = 0;
    std::optional<std::chrono::steady_clock::time_point> goruldu;
    std::function<void()> yokla = [&] {
      for (const auto& p : x11->pencereler())
        if (p.pid == getpid() && p.gorunur && p.baslik == "Güncelleme") kutu = p;
      if (kutu && !goruldu) goruldu = std::chrono::steady_clock::now();
      etkin = kutu && x11->etkin_pencere() == kutu->no && morvadelin::test::x_odagi_icinde(kutu->no);
      // Odak üç yoklama boyunca kutuda durmalı: yönetici eşlemeden sonra onu bir kez daha taşıyabilir,
      // o an basılan Enter kaybolur ve kutunun döngüsü hiç dönmezdi. Kutu ilk beklemesinde (ekrana
      // geldiği andan, burada görüldüğünden önce başlar) Enter'ı da yanıt saymaz: o da geçmeli.
      odakta = etkin ? odakta + 1 : 0;
      const bool bekleme_gecti =
          goruldu && std::chrono::steady_clock::now() - *goruldu >= std::chrono::milliseconds(ui::SORU_ILK_BEKLEME_MS);
      if ((odakta < 3 || !bekleme_gecti) && ++yoklama < 250) {
        y->after(40, yokla);
        return;
      }
      if (etkin) {
        if (const auto g = morvadelin::test::goruntu_al()) {
          // Kutunun sol üst kenar boşluğundaki piksel: kutunun zemini.
          const std::size_t i = (static_cast<std::size_t>(kutu->alan.y + 6) * g->genislik + kutu->alan.x + 6) * 3;
          char renk[8];
          std::snprintf(renk, sizeof renk, "#%02X%02X%02X", static_cast<unsigned char>(g->piksel[i]),
                        static_cast<unsigned char>(g->piksel[i + 1]), static_cast<unsigned char>(g->piksel[i + 2]));
          zemin = renk;
        }
        morvadelin::test::ekran_goruntusu(std::string("yeniden_acilamadi_kutusu_") + tema);
      } else if (kutu) {
        // Klavyeyi almayan kutu da kapansın: test askıda kalmasın.
        x11->one_al(kutu->no);
        morvadelin::test::olaylarla_bekle(*y, [&] { return x11->etkin_pencere() == kutu->no; });
      }
      EXPECT_TRUE(morvadelin::test::gercek_tus("Return"));
    };
    y->after(40, yokla);
    yeniden_acilamadi_kutusu(true);
    ASSERT_TRUE(kutu) << "kutu görünmedi";
    EXPECT_TRUE(etkin) << "kutu klavyede değildi";
    std::string beklenen = T::ZEMIN;
    std::transform(beklenen.begin(), beklenen.end(), beklenen.begin(), ::toupper);
    EXPECT_EQ(zemin, beklenen);
    // Kutunun yıkılışı öbür X bağlantısından gelir: sunucu onu bu bağlantının sorusundan sonra
    // işleyebilir, pencerenin gidişi beklenir.
    EXPECT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return !x11->pencere_bilgisi(kutu->no).has_value(); }))
        << "Enter kutuyu kapatmadı";
  }
}

}  // namespace
}  // namespace morvadelin::update::test
