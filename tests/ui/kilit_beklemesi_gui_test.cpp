// Başka bir terminal veritabanını kilitli tutarken ana iş parçacığındaki yazışın beklemesi, gerçek
// openbox ve XTest ile: pencere yöneticisinin yoklaması bekleme boyunca yanıtlanır, beklemede basılan
// tuşlar (bir tarama) odaktaki alana bekleme bitince ulaşır; alan kapanmışsa söylenerek atılır.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "data/sqlite.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/yoklayici.h"
#include "tk/pencere_kimligi.h"
#include "ui/adimli_bekleme.h"
#include "ui/kilit_beklemesi.h"

namespace morvadelin::ui {
namespace {

using Saat = std::chrono::steady_clock;

using morvadelin::test::AdimliBekleme;

class KilitBeklemesiTest : public morvadelin::test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    yol = klasor->yol() / "ortak.db";
    db.emplace(data::Baglanti::ac(yol, 15000));
    db->calistir("CREATE TABLE okunan(kod TEXT)");
    db->commit();
  }
  void TearDown() override {
    db.reset();
    GuiTest::TearDown();
  }
  std::vector<std::string> okunanlar() {
    std::vector<std::string> v;
    for (const auto& s : db->calistir("SELECT kod FROM okunan ORDER BY rowid")) v.push_back(s[0].metin());
    return v;
  }
  std::filesystem::path yol;
  std::optional<data::Baglanti> db;
};

// Tarama kutusu ayrı bir pencerede: Enter okunanı yazar (öteki terminal kilitliyse bekler). Bir
// durumda yazış pencereyi de kapatır; ana penceredeki alan hiçbir tuşu almamalı.
TEST_F(KilitBeklemesiTest, BeklemedeYoklamaYanitlanirTuslarOdaktakiAlanaUlasirYaDaSoylenerekAtilir) {
  struct Durum {
    const char* ad;
    bool pencere_kapanir;
    std::vector<std::string> okunan;
  };
  const Durum durumlar[] = {{"alan yerinde", false, {"AB", "42"}}, {"pencere kapandı", true, {"AB"}}};
  // Ana pencere ekranda: atılan tuşların satırı orada görünür.
  y->cagir({"wm", "deiconify", "."});
  y->cagir({"entry", ".arka"});
  y->cagir({"pack", ".arka"});
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    db->calistir("DELETE FROM okunan");
    db->commit();
    y->cagir({"toplevel", ".t"});
    y->cagir({"wm", "geometry", ".t", "420x200+300+200"});
    y->cagir({"entry", ".t.e"});
    y->cagir({"pack", ".t.e", "-padx", 20, "-pady", 40});
    tk::Widget(*y, ".t.e").bagla("<Return>", tk::OlayGeri([&, kapanir = d.pencere_kapanir](const tk::Olay&) {
      const std::string kod = y->cagir({".t.e", "get"}).metin();
      y->cagir({".t.e", "delete", 0, "end"});
      db->calistir("INSERT INTO okunan(kod) VALUES (?)", {kod});
      db->commit();
      if (kapanir) y->cagir({"destroy", ".t"});
      return tk::Sonuc::Kes;
    }));
    y->cagir({".t.e", "insert", 0, "AB"});
    ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, ".t.e")));

    AdimliBekleme g(*y);
    morvadelin::test::IkinciTerminal oteki(yol);
    ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;", "kilitli"));
    morvadelin::test::Yoklayici yoklayici(tk::sarici_pencere(*y, ".t"));
    std::vector<Saat::time_point> yanitlanan;
    bool yazildi = false, birakildi = false;
    // Bekleme boyunca sürekli yoklanır; satır görününce "42" ve Enter gerçek tuşlarla yazılır;
    // öteki terminal kilidi 5 s tutup bırakır.
    g.adim = [&] {
      yoklayici.yanitlari_oku([&](Saat::time_point t) { yanitlanan.push_back(t); });
      yoklayici.yokla();
      if (!yazildi && !g.ic.satir().empty() && y->cagir({"winfo", "viewable", g.ic.satir()}).tamsayi()) {
        yazildi = morvadelin::test::gercek_tus("4") && morvadelin::test::gercek_tus("2") &&
                  morvadelin::test::gercek_tus("Return");
        ASSERT_TRUE(yazildi);
      }
      if (yazildi && !birakildi && Saat::now() - g.basladi_an >= std::chrono::seconds(5)) {
        birakildi = true;
        EXPECT_TRUE(oteki.calistir("COMMIT;", "birakti"));
      }
    };
    ASSERT_TRUE(morvadelin::test::gercek_tus("Return"));
    ASSERT_TRUE(bekle([&] { return birakildi && g.ic.satir().empty(); }, 30000));
    g.adim = nullptr;
    // Yoklama beklemenin başında da sonunda da yanıtlandı; yanıtsız kalan en çok son yoklama.
    ASSERT_FALSE(yanitlanan.empty());
    EXPECT_LT(yanitlanan.front() - g.basladi_an, std::chrono::seconds(1));
    EXPECT_GE(yanitlanan.back() - g.basladi_an, std::chrono::seconds(4));

    const std::string sonra = d.pencere_kapanir ? ".kilit_sonrasi" : ".t.kilit_sonrasi";
    if (d.pencere_kapanir) {
      // Tuşlar kapanan pencereyle gitti: söylenir, ana penceredeki alana hiçbiri düşmez.
      ASSERT_TRUE(bekle([&] {
        return tk::Widget(*y, sonra).winfo_exists() && y->cagir({"winfo", "viewable", sonra}).tamsayi();
      }));
      EXPECT_EQ(y->cagir({sonra, "cget", "-text"}).metin(), KILIT_SONRASI_SATIRI);
      ekran_goruntusu("kilit_sonrasi_atildi");
      EXPECT_EQ(y->cagir({".arka", "get"}).metin(), "");
    } else {
      // Tarama bekleme bitince alana ulaşır ve Enter'ı da işlenir: ikinci okuma yazılır.
      ASSERT_TRUE(bekle([&] { return okunanlar().size() == 2; }));
      EXPECT_FALSE(tk::Widget(*y, sonra).winfo_exists());
      EXPECT_EQ(y->cagir({".t.e", "get"}).metin(), "");
    }
    EXPECT_EQ(okunanlar(), d.okunan);
    if (tk::Widget(*y, ".t").winfo_exists()) y->cagir({"destroy", ".t"});
    olaylari_isle();
  }
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

}  // namespace
}  // namespace morvadelin::ui
