// Askıya koyma kaydı uygulamanın bağlarıyla: Enter zinciriyle kaydedilen poşet rehbere işlenir,
// çıktısı bu bilgisayarın yazıcısına gerçek baskı yolundan gider, WhatsApp bağlantısı açılır.
#include <gtest/gtest.h>

#include <fstream>

#include "app/morvadelin.h"
#include "capture/bildirimler.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "hold/askilar.h"
#include "platform/sahte_yazici.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

// Records one held bag through the real dialog and follows it into the database, the patient
// directory, the printer and the messaging link. Only the outer edges are replaced: the print
// queues, the boxes printing would show, the balloons and the desktop's link opener. The fixture
// joins them through aski_kaydetme_baglari, as given to kaydetme_bagla. The test works the dialog
// with clicks and Enter, then reads each result where it ended up. Delayed steps wait in the fake
// timer until the test releases them.
struct SessizBildirimler : capture::Bildirimler {
  std::vector<std::int64_t> benzerlik;
  void teslim_balonu(std::int64_t, const std::string&, const std::string&, const std::string&,
                     std::function<void()>) override {}
  void bilgi_balonu(const std::string&, const std::string&) override {}
  // Keeps only the id to be left out of the comparison, so the list's size tells how many
  // similarity checks were asked for.
  void benzerlik_kontrol(const std::string&, std::int64_t haric_id, const std::string&) override {
    benzerlik.push_back(haric_id);
  }
};

// Collects the boxes as "title: text" instead of opening windows. If no print job arrives, the
// first of them becomes the failure message.
struct KutuKaydi : print::IletiKutulari {
  std::vector<std::string> kutular;
  void goster(const std::string&, print::Simge, std::string_view baslik, std::string_view metin) override {
    kutular.push_back(std::string(baslik) + ": " + std::string(metin));
  }
};

class AskiKaydiTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    veritabani_kur();
    y->cagir({"wm", "withdraw", "."});
    sahte.oturum.personel = "Ecz. Selin";
    yazicilar->kuyruklar = {"TM-T20"};
    yazicilar->varsayilan_kuyruk = "TM-T20";
    // Sahte xdg-open bağlantıyı yazar; xdg-mime WhatsApp uygulamasını kayıtlı gösterir.
    for (const auto& [ad, govde] : {std::pair<const char*, std::string>{"xdg-open", "printf '%s\\n' \"$1\" >> '" +
                                                                                     (klasor->yol() / "acilan").string() +
                                                                                     "'\n"},
                                    {"xdg-mime", "echo whatsapp-desktop.desktop\n"}}) {
      // The script appends its first argument as one line to "acilan" in the temporary folder, so
      // one opened link gives one line.
      std::ofstream(klasor->yol() / ad) << "#!/bin/sh\n" << govde;
      fs::permissions(klasor->yol() / ad, fs::perms::owner_all);
    }
    // The temporary folder comes first in the search path, so both names resolve to the scripts
    // above; the system folders stay for everything else.
    yol = std::make_unique<test::OrtamDegiskeni>("PATH", (klasor->yol().string() + ":/usr/bin:/bin").c_str());
    askilar = std::make_unique<hold::Askilar>(*y, hizmetler, bildirimler);
    askilar->kaydetme_bagla(aski_kaydetme_baglari(
        rehber, yazdirma,
        [this](const std::string& hasta, const std::optional<capture::Recete>&, const std::string& yer,
               const std::string&) { balonlar.push_back(hasta + "|" + yer); }));
  }
  // askilar goes first because its save callback captures this fixture, and the base class then
  // takes down the interpreter it was built on.
  void TearDown() override {
    askilar.reset();
    yol.reset();
    GuiTest::TearDown();
  }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }
  // Opens a connection of its own for each query, so it sees only what was committed. It returns
  // the first column of the first row, and an empty string when there is no row.
  std::string deger(data::Sql sql) {
    data::Baglanti con = data::db_baglan();
    auto s = con.tek(sql);
    return s ? (*s)[0].metin() : "";
  }
  // A missing file gives an empty list, so this can be polled before the script has run.
  std::vector<std::string> acilanlar() {
    std::ifstream f(klasor->yol() / "acilan");
    std::vector<std::string> r;
    for (std::string s; std::getline(f, s);) r.push_back(s);
    return r;
  }

  ui::Hizmetler hizmetler = sahte.hizmetler();
  SessizBildirimler bildirimler;
  std::shared_ptr<platform::SahteYazicilar> yazicilar = std::make_shared<platform::SahteYazicilar>();
  std::shared_ptr<KutuKaydi> baski_kutulari = std::make_shared<KutuKaydi>();
  // Members are initialised in the order they are declared, so the printers and the box recorder
  // must stay above this line.
  print::Yazdirma yazdirma{yazicilar, baski_kutulari};
  directory::Rehber rehber{[] { return data::db_baglan(); }, std::make_shared<data::KatalogOnbellek>()};
  std::unique_ptr<test::OrtamDegiskeni> yol;
  std::unique_ptr<hold::Askilar> askilar;
  std::vector<std::string> balonlar;
};

TEST_F(AskiKaydiTest, EnterEnterKaydetPosetRehberCiktiVeMesaj) {
  capture::Recete r;
  r.hasta = "Ayşe Yılmaz";
  r.tc = "12345678901";
  r.recete_no = "2R4KX9";
  r.hasta_pay = "12,50";
  r.recete_zamani = "2026-03-04 10:15";
  r.ilaclar = {{"8699000000001", "2", "", "", "", "PAROL 500 MG"}, {"8699000000002", "1", "", "", "", "ARVELES 25 MG"}};
  askilar->aski_poset_koy(r);
  const std::string d = bul([&](const std::string& w) {
    return sinif(w) == "Toplevel" && y->cagir({"wm", "title", w}).metin() == "Askıya Poşet Koy";
  });
  ASSERT_FALSE(d.empty());
  ASSERT_TRUE(bekle([&] { return !dugme("✅  Ücret Alındı", d).empty(); }));
  auto girisler = hepsini_bul([&](const std::string& w) { return sinif(w) == "Entry"; }, d);
  ASSERT_EQ(girisler.size(), 4u);  // telefon, iki adet, not
  yaz(girisler[0], "5321234567");
  // The first "+" belongs to the first medicine and raises its quantity from 0 to 1. The second
  // stays at 0, which gives 1/2 and 0/1 in the stored items.
  tikla(bul("Button", "+", d));
  tikla(dugme("✅  Ücret Alındı", d));
  // Enter in the last quantity field only moves the focus to the save button; the count of 0 below
  // shows that nothing is stored until the second Enter.
  tus(girisler[2], "<Return>");
  const std::string kaydet = dugme("🛍  Askıya Koy", d);
  ASSERT_FALSE(kaydet.empty());
  EXPECT_EQ(y->cagir({"focus"}).metin(), kaydet);
  EXPECT_EQ(deger("SELECT count(*) FROM askiler"), "0");
  tus(kaydet, "<Return>");
  ASSERT_TRUE(bekle([&] { return !tk::Widget(*y, d).winfo_exists(); }));

  EXPECT_EQ(deger("SELECT recete_no || '|' || aski_yeri || '|' || kosan_personel || '|' || telefon FROM askiler"),
            "2R4KX9|1|Ecz. Selin|5321234567");
  EXPECT_EQ(deger("SELECT group_concat(ilac_adi || '=' || miktar || '/' || recete_miktari, ',') FROM aski_kalemler"),
            "PAROL 500 MG=1/2,ARVELES 25 MG=0/1");
  EXPECT_EQ(deger("SELECT ad_soyad || '|' || telefon1 FROM hastalar WHERE tc_tam='12345678901'"),
            "Ayşe Yılmaz|5321234567");
  ASSERT_EQ(yazicilar->isler.size(), 1u) << (baski_kutulari->kutular.empty() ? "" : baski_kutulari->kutular[0]);
  EXPECT_EQ(yazicilar->isler[0].yazici, "TM-T20");
  EXPECT_EQ(yazicilar->isler[0].belge, "Aski_Fis");
  EXPECT_EQ(yazicilar->isler[0].veri.rfind("\x1b@", 0), 0u);  // ESC/POS raster fiş
  // Yakın kayıt uyarısı 300 ms, balon 400 ms sonra.
  EXPECT_EQ(sahte.zamanlama.gecikmeler(), (std::vector<int>{300, 400}));
  sahte.zamanlama.hepsini_calistir();
  ASSERT_EQ(bildirimler.benzerlik.size(), 1u);
  // The link opener runs as a separate process, so its line may arrive a little later and has to
  // be waited for.
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  // The number typed as 5321234567 goes out with 90 in front, and the text is percent-encoded
  // UTF-8, so "ş" becomes %C5%9F. Only the beginning of the link is compared.
  EXPECT_EQ(acilanlar()[0].rfind("whatsapp://send?phone=905321234567&text=Merhaba%20Ay%C5%9Fe%20Y%C4%B1lmaz", 0), 0u);
  EXPECT_EQ(balonlar[0], "Ayşe Yılmaz|1");
  EXPECT_TRUE(kutular().empty());
}

}  // namespace
}  // namespace morvadelin::app
