/*
 * Runs the hold screens on real Tk while links go to scripts in the test's temporary folder,
 * placed first on PATH. The xdg-open script appends to a file that acilanlar reads back. Page
 * tests call eylemleri_kur before sayfayi_kur, because the page is built on *eylemler.
 */
#include "hold/hold_gui_yardim.h"

#include <fstream>
#include <sstream>

#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"
#include "ui/ekran.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::hold::test {

namespace fs = std::filesystem;

void HoldGuiTest::SetUp() {
  HoldTaban::SetUp();
  // Without y the services cannot be built; the pointers stay null, and resetting them in TearDown
  // does nothing.
  if (!y) return;
  zamanlama = std::make_unique<tk::TkZamanlama>(*y);
  h = std::make_unique<ui::Hizmetler>(ui::Hizmetler{oturum, sayfalar, *zamanlama, iletiler, ayarlar, program});
  // Sahte xdg-open: bağlantıyı ve o anda kaydın durumunu yazar (mesaj teslim yazıldıktan sonra mı açıldı).
  acilan_dosya = klasor->yol() / "acilan";
  const fs::path betik = klasor->yol() / "xdg-open";
  {
    std::ofstream f(betik);
    // The query runs at the moment a link is opened, so a line reads like "link, tab, R1=teslim"
    // if delivery was already saved by then.
    f << "#!/bin/sh\n"
      << "d=$(/usr/bin/sqlite3 '" << db().string() << "' \"SELECT group_concat(recete_no || '=' || durum, ',') FROM "
      << "askiler\")\n"
      << "printf '%s\\t%s\\n' \"$1\" \"$d\" >> '" << acilan_dosya.string() << "'\n";
  }
  fs::permissions(betik, fs::perms::owner_all);
  // Sahte xdg-mime: bu bilgisayarda WhatsApp uygulaması kayıtlı; sohbet önce uygulama yolundan açılır.
  const fs::path mime = klasor->yol() / "xdg-mime";
  {
    std::ofstream f(mime);
    f << "#!/bin/sh\necho whatsapp-desktop.desktop\n";
  }
  fs::permissions(mime, fs::perms::owner_all);
  yol_degiskeni = std::make_unique<morvadelin::test::OrtamDegiskeni>(
      "PATH", (klasor->yol().string() + ":/usr/bin:/bin").c_str());
}

void HoldGuiTest::TearDown() {
  // Geri çağrılarda yakalanmamış hata kalmamalı (ör. yeniden yüklemede Tcl hatası).
  EXPECT_EQ(hatalar, std::vector<std::string>{});
  yol_degiskeni.reset();
  h.reset();
  zamanlama.reset();
  HoldTaban::TearDown();
}

void AskiSayfasiGuiTest::SetUp() {
  HoldGuiTest::SetUp();
  if (y) oturum.personel = "Ecz. Selin";
}

// Users go before what they use: the page first, then the window, then the actions, which were
// built on askilar.
void AskiSayfasiGuiTest::TearDown() {
  sayfa.reset();
  if (y) y->cagir({"destroy", "."});
  eylemler.reset();
  askilar.reset();
  HoldGuiTest::TearDown();
}

// askilar and yazdirma come first because the actions are constructed from both.
void AskiSayfasiGuiTest::eylemleri_kur(const ui::Hizmetler& hz, std::shared_ptr<platform::Yazicilar> yazicilar) {
  askilar = std::make_unique<Askilar>(*y, hz, bildirimler);
  yazdirma = std::make_unique<print::Yazdirma>(std::move(yazicilar), std::make_shared<SessizKutular>());
  eylemler = std::make_unique<KayitEylemleri>(*y, hz, *askilar, bildirimler, durum, *yazdirma);
}

void AskiSayfasiGuiTest::sayfayi_kur(const ui::Hizmetler& hz, const std::string& sekme) {
  sayfa.reset();
  if (s) s->destroy();
  s = sayfa_kabugu("aski", "Askı Kayıtları");
  sayfa = AskilarSayfasi::kur(*s, hz, *eylemler, {sekme, false});
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000)) << "askı sayfasının satırları gelmedi";
  y->guncelle();
}

// If nothing was opened the file does not exist and the list is empty.
std::vector<std::string> HoldGuiTest::acilanlar() {
  std::ifstream f(acilan_dosya);
  std::vector<std::string> r;
  for (std::string s; std::getline(f, s);) r.push_back(s);
  return r;
}

}  // namespace morvadelin::hold::test
