// "Siparişler" rozeti bütün programla: sipariş kaydı ve silinmesi rozeti vuruşu beklemeden yeniden
// saydırır; kullanıcı sayıyı menüde hemen görür.
#include <gtest/gtest.h>

#include "app/girisli_uygulama.h"
#include "app/morvadelin.h"
#include "app/program_testi.h"
#include "data/baglanti.h"
#include "orders/sepet.h"
#include "shell/ana_pencere.h"
#include "shell/menu_rozetleri.h"

namespace morvadelin::app {
namespace {

using test::GirisliUygulama;

// Drives the whole program with a real database and checks that the orders badge follows writes
// made behind its back. Rows are added or deleted directly through the data layer, then
// sip_listesi_tazele() is called by hand, and the test polls the menu until the expected count is
// on screen.
class SiparisRozetiTest : public test::ProgramTesti<GirisliUygulama> {
 protected:
  // Menüdeki "Siparişler" rozeti: ekranda görünüyorsa sayısı, görünmüyorsa 0.
  int gorunen_sayi() {
    const auto& r = uyg->ana().ae_rozetler();
    auto it = r.find("siparis");
    // -1 keeps a missing or destroyed badge apart from a hidden one, so waiting for 0 cannot
    // succeed before the badge has been built.
    if (it == r.end() || !it->second || !it->second->canli()) return -1;
    const std::string cv = it->second->tuval().yol();
    if (y->cagir({"winfo", "viewable", cv}).metin() != "1") return 0;
    return it->second->sayi();
  }
  std::int64_t siparis_ekle(const std::string& hasta) {
    orders::YeniSiparis s;
    s.hasta_adi = hasta;
    s.ekleyen = "Ecz. Selin";
    s.kalemler.push_back({"8690000000001", "PAROL 500 MG", 1});
    data::Baglanti con = data::db_baglan();
    return orders::siparis_yaz(con, s);
  }
};

TEST_F(SiparisRozetiTest, KayitVeSilmeRozetiHemenSaydirir) {
  veritabani_hazirla();
  uyg = std::make_unique<GirisliUygulama>(*y, nullptr);
  test::saatli_acilislari_oglene_al(*uyg);
  // Vuruş bu testte hiç gelmez: sayı yalnızca siparişten sonraki yeniden sayımla değişebilir.
  uyg->ana().rozet_tazele_ms = 3600 * 1000;
  // The interval is already one hour (3600 * 1000 ms) when startup runs, far beyond the 10 s waits
  // below.
  uyg->kur();
  ASSERT_TRUE(bekle([&] { return uyg->ana().ae_sayfa_simdi() == std::optional<std::string>("ana"); }, 30000));
  ASSERT_TRUE(bekle([&] { return gorunen_sayi() == 0; }, 10000)) << gorunen_sayi();

  const std::int64_t ilk = siparis_ekle("Ayşe Yılmaz");
  siparis_ekle("Mehmet Kaya");
  // Both orders were written without going through the window, so this call is what prompts the
  // recount from 0 to 2.
  uyg->siparis_sonrasi().sip_listesi_tazele();
  ASSERT_TRUE(bekle([&] { return gorunen_sayi() == 2; }, 10000)) << gorunen_sayi();
  // Rozet menünün içinde, ana pencerede görünür.
  const std::string cv = uyg->ana().ae_rozetler().at("siparis")->tuval().yol();
  EXPECT_EQ(y->cagir({"winfo", "toplevel", cv}).metin(), ".");
  EXPECT_GT(y->cagir({"winfo", "width", cv}).tamsayi(), 1);

  {
    data::Baglanti con = data::db_baglan();
    // Item rows go first, so none is left pointing at a deleted order; the commit makes both
    // deletions visible to other connections before the recount.
    con.calistir("DELETE FROM siparis_kalemleri WHERE siparis_id=?", {ilk});
    con.calistir("DELETE FROM siparisler WHERE id=?", {ilk});
    con.commit();
  }
  uyg->siparis_sonrasi().sip_listesi_tazele();
  EXPECT_TRUE(bekle([&] { return gorunen_sayi() == 1; }, 10000)) << gorunen_sayi();
}

}  // namespace
}  // namespace morvadelin::app
