// Bildirim balonlarının vekili gerçek Tk üzerinde: metinler, çalışma alanının sağ altı, tıklanınca
// geri alma sorusu; yalnızca "evet" geri alır.
#include "capture/bildirimler.h"

#include <gtest/gtest.h>

#include "destek/sahte_hizmetler.h"
#include "platform/sahte.h"
#include "tk/tk_yardim.h"
#include "ui/ekran.h"
#include "ui/tema.h"

namespace morvadelin::capture {
namespace {

class BildirimlerTest : public tk::test::TkTest {
 protected:
  void SetUp() override {
    TkTest::SetUp();
    if (!y) return;
    ui::tema_uygula("acik");
    masaustu = std::make_shared<platform::SahteMasaustu>();
    masaustu->monitor_ekle({0, 0, 1600, 1000}, platform::Dikdortgen{0, 0, 1600, 960}, true);
    ui::masaustu_kur(masaustu);
  }
  void TearDown() override {
    ui::masaustu_kur(nullptr);
    TkTest::TearDown();
  }
  std::string balon() {
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"wm", "title", c}).metin() == "Morvadelin bildirim") return c;
    return "";
  }
  std::vector<std::string> yazilar(const std::string& w) {
    std::vector<std::string> r;
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) r.push_back(y->cagir({c, "cget", "-text"}).metin());
    return r;
  }
  std::shared_ptr<platform::SahteMasaustu> masaustu;
  test::SahteIletiler iletiler;
};

TEST_F(BildirimlerTest, TeslimBalonuTiklanincaSorarEvetseGeriAlir) {
  EXPECT_EQ(teslim_balonu_alti(""), "geri almak için tıklayın");
  VekilBildirimler b(*y, iletiler);
  int geri = 0;
  for (const char* cevap : {"no", "yes"}) {
    b.teslim_balonu(7, "Ayşe Yılmaz", "2A7KX91", "5 + Buzdolabı", [&] { ++geri; });
    y->guncelle();
    const std::string w = balon();
    ASSERT_NE(w, "");
    EXPECT_EQ(yazilar(w), (std::vector<std::string>{"Ayşe Yılmaz teslim edildi",
                                                    "5 + Buzdolabı boşaldı  ·  geri almak için tıklayın"}));
    const auto geo = y->cagir({"wm", "geometry", w}).metin();  // sağ alt köşe, çalışma alanının içinde
    EXPECT_EQ(y->cagir({"winfo", "rootx", w}).tamsayi() + y->cagir({"winfo", "width", w}).tamsayi(), 1584) << geo;
    EXPECT_EQ(y->cagir({"winfo", "rooty", w}).tamsayi() + y->cagir({"winfo", "height", w}).tamsayi(), 944) << geo;
    iletiler.cevaplar = {cevap};
    const auto once = iletiler.kutular.size();
    // Etiketin tıklaması: bir kez sorulur.
    y->cagir({"event", "generate", y->cagir({"winfo", "children", w}).metinler().at(0), "<Button-1>"});
    EXPECT_EQ(balon(), "");
    ASSERT_EQ(iletiler.kutular.size(), once + 1);
    EXPECT_EQ(iletiler.kutular.back(),
              (ui::IletiKutusu{"Teslimi Geri Al",
                               "Ayşe Yılmaz — 2A7KX91\nTeslim işlemini geri almak istediğinize emin misiniz?",
                               "question", "yesno", "."}));
  }
  EXPECT_EQ(geri, 1);
  // Bilgi balonu tıklanınca bir şey sormaz.
  b.bilgi_balonu("Ayşe Yılmaz yeniden askıda", "5 numaraya asın");
  y->guncelle();
  ASSERT_NE(balon(), "");
  EXPECT_EQ(yazilar(balon()), (std::vector<std::string>{"Ayşe Yılmaz yeniden askıda", "5 numaraya asın"}));
  EXPECT_EQ(hatalar, std::vector<std::string>{});
}

}  // namespace
}  // namespace morvadelin::capture
