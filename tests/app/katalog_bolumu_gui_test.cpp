// Ürün kataloğu uygulamanın bölüm tablosunda: "katalog" hakkıyla menüde, sayfa yöneticisinden
// açılır ve listeyi okur; yeniden gösterilince (başka terminal kataloğu değiştirse de) yeniden okunmaz.
#include <spawn.h>
#include <sys/wait.h>

#include <ctime>
#include <fstream>
#include <memory>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "destek/sahte_hizmetler.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"
#include "hold/katalog_sayfasi.h"
#include "platform/sahte.h"
#include "shell/ana_pencere.h"
#include "shell/sayfa_yer_tutucu.h"
#include "tk/tk_yardim.h"
#include "ui/ekran.h"
#include "ui/tema.h"

extern char** environ;

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

class KatalogBolumuTest : public tk::test::TkTest {
 protected:
  void SetUp() override {
    TkTest::SetUp();
    if (!y) return;
    klasor = std::make_unique<test::GeciciKlasor>();
    core::yollar_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri");
    core::gunluk_yolu_ayarla(klasor->yol() / "veri" / "morvadelin.log");
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('8690001','PAROL 500 MG',0), "
             "('8690002','LANTUS SOLOSTAR',1)");
    ui::tema_uygula("acik");
    masaustu = std::make_shared<platform::SahteMasaustu>();
    masaustu->monitor_ekle({0, 0, 1600, 1000}, platform::Dikdortgen{0, 0, 1600, 960}, true);
    ui::masaustu_kur(masaustu);
    y->cagir({"wm", "withdraw", "."});
    sahte.oturum.personel = "Ayşe";
    ap = std::make_unique<shell::AnaPencere>(*y, sahte.hizmetler());
    ap->menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
    ap->onceden_kur_ms = 600000;
    // Uygulamanın tablosu gibi: yer tutucular, katalogun satırında bölümün kendisi.
    for (const auto& s : shell::YER_TUTUCULAR) {
      if (s.anahtar == "katalog") {
        auto b = std::make_unique<hold::KatalogBolumu>(sahte.hizmetler(), onbellek);
        bolum = b.get();
        ap->bolum_ekle(std::move(b));
      } else {
        ap->bolum_ekle(shell::yer_tutucu_sayfa(*ap, s.anahtar));
      }
    }
    ui::ana_pencere_kur(ap.get());
  }
  void TearDown() override {
    ui::ana_pencere_kur(nullptr);
    ap.reset();
    ui::masaustu_kur(nullptr);
    ui::tema_uygula("acik");
    TkTest::TearDown();
    klasor.reset();
  }
  void calistir(data::Sql sql) {
    data::Baglanti con = data::db_baglan();
    con.calistir(sql);
    con.commit();
  }
  bool bekle(const std::function<bool()>& kosul, int ms = 5000) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < son) {
      if (kosul()) return true;
      if (!y->bir_olay(false)) {
        bool t = false;
        auto z = y->after(10, [&] { t = true; });
        while (!t) y->bir_olay(true);
      }
    }
    return kosul();
  }
  // Ekranın görüntüsü (göz için) test çıktı klasörüne.
  void goruntu(const std::string& ad) {
    y->guncelle();
    const fs::path xwd = klasor->yol() / "ekran.xwd", pnm = klasor->yol() / "ekran.pnm";
    const auto sinir = std::chrono::seconds(20);
    if (!platform::program_ciktisi({"/usr/bin/xwd", "-root", "-silent", "-out", xwd.string()}, sinir)) return;
    auto p = platform::program_ciktisi({"/usr/bin/xwdtopnm", xwd.string()}, sinir);
    if (!p) return;
    std::ofstream(pnm, std::ios::binary) << *p;
    if (auto png = platform::program_ciktisi({"/usr/bin/pnmtopng", pnm.string()}, sinir))
      std::ofstream(test::test_cikti_klasoru() / (ad + ".png"), std::ios::binary) << *png;
  }
  std::vector<std::string> satirlar() {
    std::vector<std::string> r;
    auto k = bolum->sayfa();
    for (const auto& id : k->tablo().komut("children", {""}).metinler())
      r.push_back(k->tablo().komut("set", {id, "ad"}).metin());
    return r;
  }

  std::unique_ptr<test::GeciciKlasor> klasor;
  std::shared_ptr<platform::SahteMasaustu> masaustu;
  test::SahteHizmetler sahte;
  std::shared_ptr<data::KatalogOnbellek> onbellek = std::make_shared<data::KatalogOnbellek>();
  std::unique_ptr<shell::AnaPencere> ap;
  hold::KatalogBolumu* bolum = nullptr;
};

TEST_F(KatalogBolumuTest, MenudenAcilirYenidenGosterilinceOkunmaz) {
  sahte.oturum.haklar = {"aski"};
  ap->ana_ekran_ac();
  auto menu = ap->ae_btn_anahtarlari();
  EXPECT_EQ(std::find(menu.begin(), menu.end(), "katalog"), menu.end());
  sahte.oturum.haklar = {"katalog"};
  ap->ae_yeniden_kur();
  menu = ap->ae_btn_anahtarlari();
  EXPECT_NE(std::find(menu.begin(), menu.end(), "katalog"), menu.end());

  ap->sayfa_ac("katalog");
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("katalog"); }));
  ASSERT_TRUE(bolum->sayfa());
  ASSERT_TRUE(bekle([&] { return bolum->sayfa()->yukleme_sayisi() == 1; }));
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"LANTUS SOLOSTAR", "PAROL 500 MG"}));
  const std::string yol = ap->ae_sayfa_hazir("katalog")->yol();
  goruntu("katalog_bolumu");

  // Başka terminal ekledi: sayfanın yenileme kancası yok, yeniden gösteriş listeyi okumaz.
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi) VALUES ('8690003','AUGMENTIN')");
  const std::string zaman = "@" + std::to_string(std::time(nullptr) + 1000);
  const char* arg[] = {"/usr/bin/touch", "-d", zaman.c_str(), core::yollar().DB_YOLU.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, arg[0], nullptr, nullptr, const_cast<char**>(arg), environ), 0);
  waitpid(pid, nullptr, 0);
  ap->ae_goster("ana");
  ap->sayfa_ac("katalog");
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("katalog"); }));
  EXPECT_EQ(ap->ae_sayfa_hazir("katalog")->yol(), yol);
  y->guncelle();
  EXPECT_EQ(bolum->sayfa()->yukleme_sayisi(), 1);
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"LANTUS SOLOSTAR", "PAROL 500 MG"}));
}

}  // namespace
}  // namespace morvadelin::app
