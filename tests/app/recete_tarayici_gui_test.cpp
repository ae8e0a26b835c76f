// Reçete gerçek bir Chromium penceresinden, bütün programla, openbox altında ve XTest girdisiyle:
// menünün "Askıya Al"ı, istem, görev çubuğundan (etkinleştirme isteğiyle) sayfaya geçiş, eczacının
// sayfaya tıkı, kopya, önde ve klavyede açılan askı diyaloğu, gerçek tuşlarla yazılan telefon,
// kayıt, ardından gelen "Yazıcı seçilmemiş" kutusu; sonunda veritabanındaki poşet, kalemleri ve
// yalnızca barkod taşıyan katalog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/girisli_uygulama.h"
#include "app/morvadelin.h"
#include "capture/pano_kopyasi.h"
#include "capture/recete.h"
#include "capture/yakalama.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gui_test.h"
#include "destek/tarayici.h"
#include "platform/x11.h"
#include "shell/ana_pencere.h"
#include "tk/pencere_kimligi.h"
#include "ui/ileti_kutusu.h"
#include "ui/pencere.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;
using test::GirisliUygulama;

fs::path sayfa(const char* ad) { return fs::path(MORVADELIN_KAYNAK_DIR) / "tests/capture/veri" / ad; }

// Eczacının görev çubuğundan geçişten sonra sayfaya tıkı: geçişten bu kadar sonra ya da diyalog
// önde açılır açılmaz.
struct Tik {
  const char* ad;  // sınama adı
  int gecisten_sonra_ms;
  bool diyalog_acilinca;
  // Yazıcı kutusu önde tutma sürerken açılır (kayıt diyalog açılır açılmaz yapılmış gibi).
  bool kutu_korumada = false;
  // Kutu açılırken (diyalog kapanır kapanmaz) eczacı sayfaya tıklar.
  bool kutu_acilirken_tik = false;
};

class ReceteTarayiciTaban : public test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    if (!test::chromium_var()) GTEST_FAIL() << "chromium kurulu değil (scripts/bagimliliklar.sh --test)";
    x = platform::x11_masaustu();
    ASSERT_TRUE(x);
    // Pencere takımı gerçek masaüstünü görür: etkinleştirme yöneticiye gider.
    ortam().masaustu(platform::x11_masaustu());
    // WhatsApp bağlantısı tarayıcıda açılmaz: sahte xdg-open bağlantıyı yazar.
    const fs::path bin = klasor->yol() / "bin";
    fs::create_directories(bin);
    {
      std::ofstream f(bin / "xdg-open");
      f << "#!/bin/sh\necho \"$1\" >>\"" << (klasor->yol() / "acilanlar.txt").string() << "\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    yol = std::make_unique<test::OrtamDegiskeni>("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str());
    // Yazıcı yok: kayıttan sonra "Yazıcı seçilmemiş" kutusu açılır.
    cups = std::make_unique<test::OrtamDegiskeni>("CUPS_SERVER", (klasor->yol() / "cups-yok.sock").c_str());
    depo_kur();
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
  }
  void TearDown() override {
    if (uyg) uyg->destroy();
    olaylari_isle();
    uyg.reset();
    GuiTest::TearDown();
  }

  platform::PencereNo no(const std::string& yol) { return static_cast<platform::PencereNo>(tk::sarici_pencere(*y, yol)); }
  // Her derinlikte başlığı verilen üst pencere (ileti kutusu sahibinin altındadır); yoksa "".
  std::string baslikli(const std::string& baslik, const std::string& kok = ".") {
    for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) {
      if (y->cagir({"winfo", "toplevel", c}).metin() == c && y->cagir({"winfo", "ismapped", c}).metin() == "1" &&
          y->cagir({"wm", "title", c}).metin() == baslik)
        return c;
      if (auto b = baslikli(baslik, c); !b.empty()) return b;
    }
    return "";
  }
  // Pencere yöneticisinin etkin penceresi bu pencere ve Tk'nin klavyesi onun içinde.
  bool klavyede(const std::string& w) {
    const std::string f = y->cagir({"focus"}).metin();
    return x->etkin_pencere() == no(w) && (f == w || f.rfind(w + ".", 0) == 0);
  }
  std::string entry_metni(const std::string& e) { return y->cagir({e, "get"}).metin(); }
  std::vector<std::string> girisler(const std::string& kok) {
    return hepsini_bul([&](const std::string& w) { return sinif(w) == "Entry"; }, kok);
  }
  // Chromium penceresinde (dx, dy)'ye gerçek bir sol tık.
  void sayfaya_tikla(platform::PencereNo c) {
    test::imleci_koy(*x, c, kSayfaX, kSayfaY);
    ASSERT_TRUE(platform::x11_girdi()->tikla());
  }
  std::string tek(data::Sql sql, const data::Degerler& p = {}) {
    data::Baglanti con = data::db_baglan();
    auto s = con.tek(sql, p);
    return s ? (*s)[0].metin() : std::string();
  }

  // Giriş yapılmış program sağda, sayfa solda: ikisi de görünür, eczacı sayfaya doğrudan da tıklayabilir.
  void programi_ac() {
    uyg = std::make_unique<GirisliUygulama>(*y, nullptr);
    test::saatli_acilislari_oglene_al(*uyg);
    uyg->kur();
    ASSERT_TRUE(bekle([&] { return uyg->ana().ae_sayfa_simdi() == std::optional<std::string>("ana"); }, 30000));
    ASSERT_TRUE(bekle([&] {
      y->cagir({"wm", "attributes", ".", "-zoomed", 0});
      y->cagir({"wm", "geometry", ".", "1260x1000+660+0"});
      y->guncelle();
      return tk::Widget::kok(*y).winfo_rootx() >= 660;
    }, 20000));
  }
  // Eczacı reçeteye bakarken sayfanın bir yerine tıklamıştır (dx, dy), sonra programa döner ve menünün
  // "Askıya Al"ına, uyarının "Tamam"ına basar: istem önde ve klavyede açılır.
  void sayfadan_isteme(platform::PencereNo c, int dx, int dy) {
    ASSERT_TRUE(bekle([&] {
      x->one_al(c);
      return x->etkin_pencere() == c;
    }, 20000));
    test::imleci_koy(*x, c, dx, dy);
    ASSERT_TRUE(platform::x11_girdi()->tikla());
    // Yüklü makinede Chromium tıkı geç işler: tıkla aldığı imleç tutması programın düğmesine giden
    // tıkı yutuyordu. Yanıtı gelince tık da tutması da geride kalmıştır.
    ASSERT_TRUE(test::yanit_verdi(c));
    ASSERT_TRUE(bekle([&] {
      x->one_al(no("."));
      return x->etkin_pencere() == no(".");
    }, 20000));
    // Menünün hızlı düğmesi: yazısı tuvale çizili.
    const std::string askiya_al =
        bul([&](const std::string& w) { return sinif(w) == "Canvas" && !test::tuval_yazisi(*y, w, "Askıya Al").empty(); });
    ASSERT_FALSE(askiya_al.empty());
    ASSERT_TRUE(test::tuvalde_gercek_tikla(*y, askiya_al, "yazi"));
    // Yüklü makinede bir kez kart gelmedi: o anki ekran ve etkin pencere sonradan bakılsın diye saklanır.
    if (!bekle([&] { return !dugme("Tamam").empty() && tk::Widget(*y, dugme("Tamam")).winfo_ismapped(); }, 20000))
      ekran_goruntusu("recete_tarayici_hata_askiya_al");
    ASSERT_TRUE(!dugme("Tamam").empty() && tk::Widget(*y, dugme("Tamam")).winfo_ismapped())
        << "etkin: " << x->etkin_pencere() << " ana: " << no(".") << " sayfa: " << c << " " << test::x_durumu(*y);
    ASSERT_TRUE(test::gercek_tikla(*y, dugme("Tamam")));
    ASSERT_TRUE(bekle([&] { return !baslikli("Reçete Al").empty() && klavyede(baslikli("Reçete Al")); }, 20000));
    EXPECT_FALSE(bul("Label", "Medula sayfasına geçin", baslikli("Reçete Al")).empty());
  }

  // Sayfanın içeriğin altındaki boş yeri (pencere 640 geniş: ortadaki diyaloğun solunda kalır).
  static constexpr int kSayfaX = 560, kSayfaY = 900;
  // Çerçeve sayfasında çerçevenin içi, reçetenin altındaki boş yer.
  static constexpr int kCerceveX = 600, kCerceveY = 480;
  std::unique_ptr<platform::Masaustu> x;
  std::unique_ptr<test::OrtamDegiskeni> yol, cups;
  std::unique_ptr<GirisliUygulama> uyg;
};

class ReceteTarayiciTest : public ReceteTarayiciTaban, public ::testing::WithParamInterface<Tik> {};

TEST_P(ReceteTarayiciTest, ChromiumSayfasiPosetOlurDiyalogVeKutuOndeKalir) {
  const Tik& t = GetParam();
  const std::string telefon = "5321112233";
  programi_ac();
  if (HasFatalFailure()) return;
  test::ChromiumSureci chromium(sayfa("tirnakli.html"), 0, 0, 640, 1000);
  ASSERT_TRUE(chromium.basladi());
  const platform::PencereNo c = chromium.pencere_bekle(*x, "MEDULA Eczane");
  ASSERT_NE(c, 0u) << chromium.cikti();
  // Boş bir yere tıklanmış sayfa: klavye sayfada, adres çubuğunda değil.
  sayfadan_isteme(c, kSayfaX, kSayfaY);
  if (HasFatalFailure()) return;

  // Görev çubuğundan sayfaya geçiş (etkinleştirme isteği), sonra eczacının sayfaya tıkı.
  x->one_al(c);
  ASSERT_TRUE(bekle([&] { return x->etkin_pencere() == c || !baslikli("Askıya Poşet Koy").empty(); }, 20000));
  if (t.diyalog_acilinca)
    ASSERT_TRUE(bekle([&] { return !baslikli("Askıya Poşet Koy").empty(); }, 30000)) << uyg->yakalama().istem_durumu();
  else
    sure_gecsin(t.gecisten_sonra_ms);  // eczacının elinin zamanı: geçişten sonraki tık
  sayfaya_tikla(c);
  if (HasFatalFailure()) return;

  // Diyalog önde ve klavyede: yazılan rakamlar telefon kutusuna.
  if (!bekle([&] { return !baslikli("Askıya Poşet Koy").empty(); }, 30000))
    ekran_goruntusu(std::string("recete_tarayici_hata_") + t.ad);
  ASSERT_FALSE(baslikli("Askıya Poşet Koy").empty()) << uyg->yakalama().istem_durumu();
  const std::string d = baslikli("Askıya Poşet Koy");
  EXPECT_TRUE(baslikli("Reçete Al").empty());
  if (!bekle([&] { return klavyede(d) && !girisler(d).empty(); }, 10000))
    ekran_goruntusu(std::string("recete_tarayici_hata_klavye_") + t.ad);
  ASSERT_TRUE(klavyede(d) && !girisler(d).empty())
      << "etkin: " << x->etkin_pencere() << " diyalog: " << no(d) << " chromium: " << c
      << " girişler: " << girisler(d).size() << " " << test::x_durumu(*y);
  const std::string tel = girisler(d).front();
  EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == tel; }, 10000)) << y->cagir({"focus"}).metin();
  ekran_goruntusu(std::string("recete_tarayici_diyalog_") + t.ad);
  for (char r : telefon) ASSERT_TRUE(test::gercek_tus(std::string(1, r)));
  ASSERT_TRUE(bekle([&] { return entry_metni(tel) == telefon; }, 10000)) << entry_metni(tel);
  EXPECT_TRUE(klavyede(d));

  // Enter zinciri: telefondan adetlere (seçili değer yazılanla değişir), son adetten ücrete, ücretten
  // kaydete; kayıt.
  ASSERT_TRUE(test::gercek_tus("Return"));
  const std::vector<std::string> e = girisler(d);
  ASSERT_GE(e.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Yüklü makinede bir kez Enter'dan sonra odak telefonda kaldı: hangi adımda, kutuların ve
    // klavyenin o anki durumu yazılır.
    ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == e[i + 1]; }, 10000))
        << "adım " << i << ", odak " << y->cagir({"focus"}).metin() << ", telefon '" << entry_metni(tel)
        << "', adet '" << entry_metni(e[i + 1]) << "', durum " << tk::Widget(*y, e[i + 1]).al("-state").metin()
        << ", klavyede " << klavyede(d) << ", etkin " << x->etkin_pencere() << " diyalog " << no(d) << " "
        << test::x_durumu(*y);
    const std::string adet = i == 0 ? "2" : i == 1 ? "1" : "3";
    ASSERT_TRUE(test::gercek_tus(adet));
    ASSERT_TRUE(bekle([&] { return entry_metni(e[i + 1]) == adet; }, 10000)) << entry_metni(e[i + 1]);
    ASSERT_TRUE(test::gercek_tus("Return"));
  }
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == bul("Button", "✅  Ücret Alındı", d); }, 10000))
      << y->cagir({"focus"}).metin();
  ASSERT_TRUE(test::gercek_tus("Return"));
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == bul("Button", "🛍  Askıya Koy", d); }, 10000))
      << y->cagir({"focus"}).metin();
  // Kayıttan sonra yazıcı kutusu kendi döngüsünde bekler: kutu açıkken bakılır, önde ve klavyede
  // olmalı; gerçek Enter kapatır.
  std::string kutu;
  bool kutu_klavyede = false;
  int bakis = 0;
  bool kutuda_tiklandi = false;
  std::function<void()> kutuya_bak = [&] {
    if (t.kutu_acilirken_tik && !kutuda_tiklandi && baslikli("Askıya Poşet Koy").empty()) {
      kutuda_tiklandi = true;
      sayfaya_tikla(c);
    }
    const std::string k = baslikli("Yazıcı seçilmemiş");
    if (k.empty()) {
      if (++bakis < 400) y->after(50, [&] { kutuya_bak(); });
      return;
    }
    kutu = k;
    kutu_klavyede = bekle([&] { return klavyede(k); }, 10000);
    // Sayfaya tık kutuyu gömmedi: kutu Chromium'un önünde.
    if (kutu_klavyede && t.kutu_acilirken_tik) {
      const auto sira = x->pencereler();
      auto yer = [&](platform::PencereNo n) {
        return std::find_if(sira.begin(), sira.end(), [&](const auto& p) { return p.no == n; }) - sira.begin();
      };
      EXPECT_LT(yer(no(k)), yer(c));
    }
    ekran_goruntusu(std::string("recete_tarayici_yazici_") + t.ad);
    if (!kutu_klavyede) {
      // Klavyesiz kutuya Enter gitmez: sınama askıda kalmasın diye kutu düğmesiyle kapanır.
      y->cagir({dugme("Tamam", k), "invoke"});
      return;
    }
    // Kutu ilk anlarında tuş almaz (görmeden verilen yanıta karşı): Enter o süre geçince.
    EXPECT_TRUE(bekle([&] { return ui::soru_yanit_alir(*y, k); }, 10000));
    test::gercek_tus("Return");
  };
  y->after(50, [&] { kutuya_bak(); });
  // Koruma yavaş makinede de kutu açıkken sürsün diye uzun: süre kutunun eşlenmesinden sayılır.
  if (t.kutu_korumada) ui::onde_tut(*y, 60000);
  ASSERT_TRUE(test::gercek_tus("Return"));
  ASSERT_TRUE(bekle([&] { return !kutu.empty() && baslikli("Yazıcı seçilmemiş").empty(); }, 30000));
  EXPECT_TRUE(kutu_klavyede) << "etkin: " << x->etkin_pencere() << " chromium: " << c << " " << test::x_durumu(*y);
  // Kutudan sonra ana pencerenin kutularına hiçbir tuş sızmamıştır (tarama kutusunun ipucu kendini
  // harf harf yazar: o bir etikettir, kutunun içeriği değil).
  for (const auto& g : girisler(".")) {
    if (y->cagir({"winfo", "toplevel", g}).metin() != ".") continue;
    EXPECT_EQ(entry_metni(g), "") << g;
  }

  const std::string id = tek("SELECT id FROM askiler WHERE telefon=?", {telefon});
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(tek("SELECT recete_no || '|' || hasta_adi FROM askiler WHERE id=?", {id}), "3K7M2PQ|AYŞE GÜL IŞIKÇI");
  EXPECT_EQ(tek("SELECT group_concat(barkod || '=' || miktar, ',') FROM (SELECT barkod, miktar FROM aski_kalemler "
                "WHERE aski_id=? ORDER BY id)",
                {id}),
            "8699546090115=2,8699809010010=1,8699536090218=3");
  // Katalog yalnızca barkod tutar: sayfanın üç ilacı, başka satır yok.
  data::Baglanti con = data::db_baglan();
  std::vector<std::string> katalog;
  for (const auto& s : con.calistir("SELECT barkod FROM urun_katalogu ORDER BY barkod")) katalog.push_back(s[0].metin());
  EXPECT_EQ(katalog, (std::vector<std::string>{"8699536090218", "8699546090115", "8699809010010"}));
  for (const auto& b : katalog) EXPECT_TRUE(capture::barkod_gecerli(b)) << b;
  std::ifstream f(klasor->yol() / "acilanlar.txt");
  const std::string acilanlar((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(acilanlar.find("905321112233"), std::string::npos) << acilanlar;
  EXPECT_TRUE(hatalar.empty());
}

// Başarısız deneme: reçete sayfanın içindeki bir çerçevede, klavye dış sayfada; Ctrl+A çerçevenin
// içini seçmez. İstem nedeni söyler ve yeniden kurulur; her durumda kapatılabilir, ya da eczacı
// çerçeveye tıklayıp yeniden geçince reçete alınır.
enum class Sonra { Vazgec, Escape, YenidenDene };
class BasarisizDenemeTest : public ReceteTarayiciTaban, public ::testing::WithParamInterface<Sonra> {};

TEST_P(BasarisizDenemeTest, IstemNedeniSoylerKapanirYenidenDener) {
  programi_ac();
  if (HasFatalFailure()) return;
  test::ChromiumSureci chromium(sayfa("cerceve.html"), 0, 0, 640, 1000);
  ASSERT_TRUE(chromium.basladi());
  const platform::PencereNo c = chromium.pencere_bekle(*x, "Eczane Programı");
  ASSERT_NE(c, 0u) << chromium.cikti();
  // Çerçevenin altındaki boş yer: klavye dış sayfada.
  sayfadan_isteme(c, kSayfaX, kSayfaY);
  if (HasFatalFailure()) return;
  const std::string istem = baslikli("Reçete Al");
  x->one_al(c);
  const std::string ileti = std::string(capture::CERCEVEDE) + "\n" + std::string(capture::RECETE_AL_YENIDEN);
  if (!bekle([&] { return uyg->yakalama().istem_durumu() == ileti; }, 30000))
    ekran_goruntusu("recete_tarayici_hata_basarisiz");
  ASSERT_EQ(uyg->yakalama().istem_durumu(), ileti);
  ekran_goruntusu("recete_tarayici_basarisiz_deneme");
  EXPECT_TRUE(baslikli("Askıya Poşet Koy").empty());

  if (GetParam() == Sonra::YenidenDene) {
    // Çerçevenin içine tıklar, istemin penceresine geçip yeniden sayfaya: istem yeniden dener.
    test::imleci_koy(*x, c, kCerceveX, kCerceveY);
    ASSERT_TRUE(platform::x11_girdi()->tikla());
    ASSERT_TRUE(bekle([&] {
      x->one_al(no(istem));
      return x->etkin_pencere() == no(istem);
    }, 20000));
    x->one_al(c);
    if (!bekle([&] { return !baslikli("Askıya Poşet Koy").empty(); }, 30000))
      ekran_goruntusu("recete_tarayici_hata_yeniden");
    ASSERT_FALSE(baslikli("Askıya Poşet Koy").empty()) << uyg->yakalama().istem_durumu();
  } else {
    // Eczacı istemin kendisine tıklar: istem klavyeyi alır; Vazgeç ya da Escape kapatır.
    const std::string yazi = bul("Label", ileti, istem);
    ASSERT_FALSE(yazi.empty());
    ASSERT_TRUE(test::gercek_tikla(*y, yazi));
    ASSERT_TRUE(bekle([&] { return klavyede(istem); }, 10000)) << "etkin: " << x->etkin_pencere();
    if (GetParam() == Sonra::Vazgec)
      ASSERT_TRUE(test::gercek_tikla(*y, dugme("Vazgeç", istem)));
    else
      ASSERT_TRUE(test::gercek_tus("Escape"));
  }
  EXPECT_TRUE(bekle([&] { return baslikli("Reçete Al").empty() && !uyg->yakalama().istem(); }, 10000));
  EXPECT_EQ(!baslikli("Askıya Poşet Koy").empty(), GetParam() == Sonra::YenidenDene);
  EXPECT_TRUE(hatalar.empty());
}

INSTANTIATE_TEST_SUITE_P(Sonralar, BasarisizDenemeTest,
                         ::testing::Values(Sonra::Vazgec, Sonra::Escape, Sonra::YenidenDene),
                         [](const ::testing::TestParamInfo<Sonra>& i) {
                           return std::string(i.param == Sonra::Vazgec   ? "Vazgec"
                                              : i.param == Sonra::Escape ? "Escape"
                                                                         : "YenidenDene");
                         });

INSTANTIATE_TEST_SUITE_P(Tiklar, ReceteTarayiciTest,
                         ::testing::Values(Tik{"GecistenSonra300ms", 300, false},
                                           Tik{"GecistenSonra900ms", 900, false},
                                           Tik{"DiyalogAcilirAcilmaz", 0, true},
                                           Tik{"KutuKorumaIcinde", 300, false, true},
                                           Tik{"KutuAcilirkenSayfayaTik", 300, false, true, true}),
                         [](const ::testing::TestParamInfo<Tik>& i) { return std::string(i.param.ad); });

}  // namespace
}  // namespace morvadelin::app
