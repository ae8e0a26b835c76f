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
  if (!y) return;
  ui::tema_uygula("acik");
  masaustu = std::make_shared<platform::SahteMasaustu>();
  masaustu->monitor_ekle({0, 0, 1600, 1000}, platform::Dikdortgen{0, 0, 1600, 960}, true);
  ui::masaustu_kur(masaustu);
  zamanlama = std::make_unique<tk::TkZamanlama>(*y);
  h = std::make_unique<ui::Hizmetler>(ui::Hizmetler{oturum, sayfalar, *zamanlama, iletiler, ayarlar, program});
  // Sahte xdg-open: bağlantıyı ve o anda kaydın durumunu yazar (mesaj teslim yazıldıktan sonra mı açıldı).
  acilan_dosya = klasor->yol() / "acilan";
  const fs::path betik = klasor->yol() / "xdg-open";
  {
    std::ofstream f(betik);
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
  ui::masaustu_kur(nullptr);
  ui::tema_uygula("acik");
  HoldTaban::TearDown();
}

bool HoldGuiTest::bekle(const std::function<bool()>& kosul, int ms) {
  return morvadelin::test::olaylarla_bekle(*y, kosul, ms);
}

void HoldGuiTest::sure(int ms) { morvadelin::test::olaylarla_sure_gecsin(*y, ms); }

tk::Widget HoldGuiTest::bul(const std::string& sinif, const std::string& yazi, const std::string& kok) {
  const std::string w = morvadelin::test::genis_oncelikli_bul(*y, sinif, yazi, kok);
  return w.empty() ? tk::Widget() : tk::Widget(*y, w);
}

std::vector<std::string> HoldGuiTest::yazilar(const std::string& sinif, const std::string& kok) {
  std::vector<std::string> r;
  std::vector<std::string> sira = {kok};
  while (!sira.empty()) {
    const std::string w = sira.front();
    sira.erase(sira.begin());
    if (y->cagir({"winfo", "class", w}).metin() == sinif) r.push_back(y->cagir({w, "cget", "-text"}).metin());
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) sira.push_back(c);
  }
  return r;
}

std::string HoldGuiTest::baslikli_pencere(const std::string& baslik) {
  for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
    if (y->cagir({"winfo", "toplevel", c}).metin() == c && y->cagir({"wm", "title", c}).metin() == baslik) return c;
  return "";
}

std::vector<std::string> HoldGuiTest::acilanlar() {
  std::ifstream f(acilan_dosya);
  std::vector<std::string> r;
  for (std::string s; std::getline(f, s);) r.push_back(s);
  return r;
}

void HoldGuiTest::goruntu(const std::string& ad, const std::string& yol) {
  y->guncelle();
  const std::string kimlik = y->cagir({"winfo", "id", y->cagir({"winfo", "toplevel", yol}).metin()}).metin();
  const fs::path xwd = klasor->yol() / (ad + ".xwd"), pnm = klasor->yol() / (ad + ".pnm");
  auto yaz = [](const fs::path& p, const std::string& icerik) { std::ofstream(p, std::ios::binary) << icerik; };
  const auto sinir = std::chrono::seconds(20);
  if (!platform::program_ciktisi({"/usr/bin/xwd", "-silent", "-id", kimlik, "-out", xwd.string()}, sinir)) return;
  auto p = platform::program_ciktisi({"/usr/bin/xwdtopnm", xwd.string()}, sinir);
  if (!p) return;
  yaz(pnm, *p);
  if (auto png = platform::program_ciktisi({"/usr/bin/pnmtopng", pnm.string()}, sinir))
    yaz(morvadelin::test::test_cikti_klasoru() / (ad + ".png"), *png);
}

}  // namespace morvadelin::hold::test
