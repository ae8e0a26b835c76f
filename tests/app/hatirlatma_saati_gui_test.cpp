// Günlük hatırlatma saati askı hatırlatma pencerelerini açar: 09:30'daki vuruş önce 10, 3 sn sonra 30
// günlük pencereyi; biri kapanınca öbürünün tekerleği çalışmaya devam eder. İstenirse
// (MORVADELIN_TEST_CIKTI) pencerenin iki temadaki görüntüsü de yazılır.
#include <chrono>
#include <cstdlib>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gui_test.h"
#include "messages/hatirlatma_penceresi.h"
#include "ui/ekran.h"
#include "ui/tema.h"
#include "users/hatirlatma_saati.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class HatirlatmaSaatiTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    y->cagir({"tk", "scaling", 96.0 / 72.0});
    ortam().yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri")
        .gunluk(klasor->yol() / "veri" / "morvadelin.log");
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    data::Baglanti con = data::db_baglan();
    const auto bugun = sys_days(core::Zaman::simdi().takvim());
    for (int i = 0; i < 16; ++i) {
      const year_month_day t{bugun - days(12 + 4 * i)};
      char b[32];
      std::snprintf(b, sizeof b, "%04d-%02u-%02u 10:00", static_cast<int>(t.year()),
                    static_cast<unsigned>(t.month()), static_cast<unsigned>(t.day()));
      con.calistir("INSERT INTO askiler(hasta_adi, recete_no, koyma_zamani, durum, telefon) VALUES (?,?,?,'askida',?)",
                   {"Hasta " + std::to_string(i), (i % 3 ? "R" : "SIP-") + std::to_string(i), std::string(b),
                    i % 5 ? std::string("05321112233") : std::string()});
      con.calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (last_insert_rowid(), ?, 2)",
                   {"PAROL 500 MG 20 TABLET"});
    }
    con.commit();
    saat.zamanlama = &sahte.zamanlama;
    saat.yonetici_mi = [] { return true; };
    saat.simdi = [] { return core::Zaman{2026, 6, 30, 9, 30, 5}; };
    saat.isaret_dosyasi = klasor->yol() / "hat_gosterildi.txt";
    saat.pencere_ac = [this](int esik) {
      acilanlar.push_back(messages::aski_hatirlatma_penceresi(*y, sahte.hizmetler(), {}, esik));
    };
  }
  void TearDown() override {
    EXPECT_EQ(hatalar, std::vector<std::string>{});
    acilanlar.clear();
    GuiTest::TearDown();
  }
  std::string ust(const messages::HatirlatmaPenceresi& p) {
    return y->cagir({p.canvas.yol(), "yview"}).metinler().at(0);
  }

  users::HatirlatmaSaati saat;
  std::vector<std::shared_ptr<messages::HatirlatmaPenceresi>> acilanlar;
};

TEST_F(HatirlatmaSaatiTest, DokuzOtuzdaOnSonraOtuzGunlukPencereTekerlekAyri) {
  saat.tik();
  ASSERT_EQ(acilanlar.size(), 1u);
  ASSERT_TRUE(acilanlar[0]);
  EXPECT_EQ(acilanlar[0]->gun_esigi, 10);
  EXPECT_EQ(acilanlar[0]->win->title(), "📅  10+ Gün Askıda — Hatırlatma");
  // Kurulanlar: sonraki vuruş (60 sn) ve 30 günlük pencere (3 sn).
  ASSERT_EQ(sahte.zamanlama.kurulan.size(), 2u);
  EXPECT_EQ(sahte.zamanlama.kurulan[1].ms, 3000);
  sahte.zamanlama.kurulan[1].fn();
  ASSERT_EQ(acilanlar.size(), 2u);
  EXPECT_EQ(acilanlar[1]->gun_esigi, 30);
  EXPECT_EQ(acilanlar[1]->win->title(), "📅  30+ Gün Askıda — Hatırlatma");
  EXPECT_EQ(acilanlar[0]->kayitlar.size(), 16u);
  EXPECT_EQ(acilanlar[1]->kayitlar.size(), 11u);  // 32 gün ve üstü

  // Aynı gün ikinci vuruş pencere açmaz.
  sahte.zamanlama.kurulan[0].fn();
  EXPECT_EQ(acilanlar.size(), 2u);

  y->guncelle();
  const auto b = acilanlar[1];
  const std::string once = ust(*b);
  acilanlar[0]->win->destroy();
  olaylari_isle();
  y->cagir({"event", "generate", b->kartlar.begin()->second.yol(), "<MouseWheel>", "-delta", "-120"});
  olaylari_isle();
  EXPECT_NE(ust(*b), once);
}

// Pencere açıldığı andaki temanın renkleriyle kurulur.
TEST_F(HatirlatmaSaatiTest, IkiTemadaGoruntu) {
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    auto p = messages::aski_hatirlatma_penceresi(*y, sahte.hizmetler(), {}, 10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->win->widget().al("-bg").metin(), ui::T::ZEMIN) << tema;
    // Yalnızca göz için: pencere eşlenip çizilsin.
    bekle([&] { return y->cagir({"winfo", "viewable", p->win->yol()}).mantiksal(); }, 3000);
    goruntu(std::string("aski_hatirlatma_") + tema, p->win->yol());
    p->win->destroy();
    olaylari_isle();
  }
  ui::tema_uygula("acik");
}

}  // namespace
}  // namespace morvadelin::app
