// Yasal metin görüntüleyicisinin "Metni aç / yazdır" düğmesi gerçek Tk üzerinde, PATH'in başına
// konan sahte bir xdg-open ile: açılamadıysa "Açılamadı" kutusu ana iş parçacığında gösterilir.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/acilis_ortami.h"
#include "users/yasal_goruntuleyici.h"
#include "destek/gecici.h"
#include "destek/sahte_hizmetler.h"
#include "destek/gui_test.h"
#include "ui/pencere.h"

namespace morvadelin::users {
namespace {

namespace fs = std::filesystem;
using tk::Obj;

class GoruntuleyiciTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    y->cagir({"wm", "withdraw", "."});
  }
  void TearDown() override {
    win.reset();
    GuiTest::TearDown();
  }

  // PATH'in başındaki sahte xdg-open verilen kodla biter; önce çağrıldığını bir dosyaya yazar.
  void xdg_open_kur(int kod) {
    const fs::path betik = klasor->yol() / "bin" / "xdg-open";
    fs::create_directories(betik.parent_path());
    std::ofstream f(betik, std::ios::trunc);
    f << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (klasor->yol() / "acilan").string() << "\"\nexit " << kod << "\n";
    f.close();
    fs::permissions(betik, fs::perms::owner_all);
  }

  std::optional<std::string> dugme_yolu(const std::string& ust, const std::string& metin) {
    auto d = bul([&](const std::string& c) {
      return sinif(c) == "Button" && secenek(c, "-text").find(metin) != std::string::npos;
    }, ust);
    if (d.empty()) return std::nullopt;
    return d;
  }
  // Kutular açılmaz, sahte ileti hizmetine yazılır: başlık ve ileti.
  std::vector<std::string> kutular() {
    std::vector<std::string> v;
    for (const auto& k : sahte.iletiler.kutular) {
      v.push_back(k.baslik);
      v.push_back(k.metin);
    }
    return v;
  }

  // Görüntüleyici kapanana dek bekler: düğmeye basar, koşul gerçekleşince (ya da süre dolunca)
  // pencereyi kapatır.
  void bas_ve_bekle(const std::function<bool()>& kosul) {
    sahte.sayfalar.acilis = [this] {
      win = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
      return win;
    };
    const ui::Hizmetler h = sahte.hizmetler();
    ui::AcilisOrtami o{y.get(), &h};
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool basildi = false;
    auto adim = std::make_shared<std::function<void()>>();
    *adim = [&, adim] {
      if (!win) {
        y->after(20, *adim);
        return;
      }
      if (!basildi) {
        if (auto d = dugme_yolu(win->yol(), "Metni aç / yazdır")) {
          y->cagir({*d, "invoke"});
          basildi = true;
        }
      }
      if ((basildi && kosul()) || std::chrono::steady_clock::now() > son) {
        win->destroy();
        return;
      }
      y->after(20, *adim);
    };
    y->after(0, *adim);
    yasal_metin_goster(o, "kvkk");
    *adim = nullptr;
    EXPECT_TRUE(basildi);
  }

  std::shared_ptr<ui::Pencere> win;
};

TEST_F(GoruntuleyiciTest, XdgOpenAcamazsaAcilamadiKutusu) {
  morvadelin::test::OrtamDegiskeni calisma("XDG_RUNTIME_DIR", klasor->yol().c_str());
  morvadelin::test::OrtamDegiskeni yol("PATH", ((klasor->yol() / "bin").string() + ":/usr/bin:/bin").c_str());
  xdg_open_kur(1);
  bas_ve_bekle([&] { return !kutular().empty(); });
  const auto k = kutular();
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0], "Açılamadı");
  const fs::path dosya = klasor->yol() / "morvadelin" / "Morvadelin_kvkk.txt";
  EXPECT_EQ(k[1], dosya.string() + " açılamadı: metin düzenleyici başlatılamadı.");
  std::ifstream f(klasor->yol() / "acilan");
  std::string acilan;
  std::getline(f, acilan);
  EXPECT_EQ(acilan, dosya.string());
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

}  // namespace
}  // namespace morvadelin::users
