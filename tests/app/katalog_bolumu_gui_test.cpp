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
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"
#include "hold/katalog_sayfasi.h"
#include "platform/sahte.h"
#include "shell/ana_pencere.h"
#include "destek/kabuk/yer_tutucu_bolumler.h"
#include "ui/ekran.h"
#include "ui/tema.h"

extern char** environ;

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

class KatalogBolumuTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    veritabani_kur();
    calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('8690001','PAROL 500 MG',0), "
             "('8690002','LANTUS SOLOSTAR',1)");
    y->cagir({"wm", "withdraw", "."});
    sahte.oturum.personel = "Ayşe";
    ap = std::make_unique<shell::AnaPencere>(*y, sahte.hizmetler());
    ap->menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
    // Uygulamanın tablosu gibi: yer tutucular, katalogun satırında bölümün kendisi.
    for (const auto& s : test::YER_TUTUCULAR) {
      if (s.anahtar == "katalog") {
        auto b = std::make_unique<hold::KatalogBolumu>(sahte.hizmetler(), onbellek);
        bolum = b.get();
        ap->bolum_ekle(std::move(b));
      } else {
        ap->bolum_ekle(test::yer_tutucu_sayfa(*ap, s.anahtar));
      }
    }
    ap_ortami = std::make_unique<test::GuiOrtam>();
    ap_ortami->ana_pencere(ap.get());
  }
  void TearDown() override {
    ap_ortami.reset();
    ap.reset();
    GuiTest::TearDown();
  }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }
  void calistir(data::Sql sql) {
    data::Baglanti con = data::db_baglan();
    con.calistir(sql);
    con.commit();
  }

  std::vector<std::string> satirlar() {
    std::vector<std::string> r;
    auto k = bolum->sayfa();
    for (const auto& id : k->tablo().komut("children", {""}).metinler())
      r.push_back(k->tablo().komut("set", {id, "ad"}).metin());
    return r;
  }

  std::shared_ptr<data::KatalogOnbellek> onbellek = std::make_shared<data::KatalogOnbellek>();
  std::unique_ptr<shell::AnaPencere> ap;
  std::unique_ptr<test::GuiOrtam> ap_ortami;  // ana pencere: ap'den önce geri alınır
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
  ekran_goruntusu("katalog_bolumu");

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
