// Otomatik yakalama gerçek Tk'de: girişten sonra oturumun kurduğu ilk vuruş (4 sn) sahte sayfa
// kaynağındaki reçeteyi gerçek bir yakalama balonuyla duyurur.
#include <gtest/gtest.h>

#include "capture/izleyici.h"
#include "capture/sayfa_okuyucu.h"
#include "destek/gui_test.h"
#include "destek/sahte_hizmetler.h"
#include "tk/zamanlama.h"
#include "ui/balon.h"
#include "users/oturum.h"

namespace morvadelin::app {
namespace {

// Gerçek Tk zamanlayıcısı; kurulan her gecikmeyi sırasıyla kaydeder.
class KayitliZamanlama : public tk::Zamanlama {
 public:
  explicit KayitliZamanlama(tk::Yorumlayici& y) : ic_(y) {}
  void sonra(int ms, std::function<void()> fn) override {
    gecikmeler.push_back(ms);
    ic_.sonra(ms, std::move(fn));
  }
  void gonder(std::function<void()> fn) override { ic_.gonder(std::move(fn)); }
  Gonderici gonderici() override { return ic_.gonderici(); }
  std::vector<int> gecikmeler;

 private:
  tk::TkZamanlama ic_;
};

class OtoYakalamaTest : public test::GuiTest {};

TEST_F(OtoYakalamaTest, GiristenSonraIlkVurustaYakalamaBalonu) {
  KayitliZamanlama kz(*y);
  test::SahteHizmetler sahte;
  ui::Hizmetler h{sahte.oturum, sahte.sayfalar, kz, sahte.iletiler, sahte.ayarlar, sahte.program};
  users::Oturum oturum(h, y.get());
  core::Kullanici k;
  k.kullanici = "kasa";
  k.ad = "Kasa";
  k.yetkiler = {"aski"};
  oturum.kullaniciyi_ata(k);

  ui::Balonlar balonlar(ui::BalonOrtami{kz,
                                        [] { return nlohmann::ordered_json::object(); },
                                        [this](const ui::BalonCizimi& c) { return ui::tk_balon_penceresi(*y, c); },
                                        {},
                                        [] { return ui::Alan{0, 0, 1280, 1024}; }});
  capture::YakalamaDurumu durum;
  struct : capture::AskiyaKoyma {
    void aski_poset_koy() override {}
  } askiya;
  int okuma = 0;
  const std::string sayfa = "<span id=\"f:t15\">AYŞE YILMAZ</span><input name=\"f:t18\" value=\"11111111110\">"
                            "<input name=\"f:tbl1:0:t1\" value=\"8690001\"><input name=\"f:tbl1:0:t2\" value=\"1\">" +
                            std::string(capture::MEDULA_TETIK) + " : 12,50";
  capture::OtoIzleyici iz(capture::IzleyiciOrtami{
      kz, [] { return 1.8e9; }, [] { return 100.0; }, [] { return true; },
      [&] { return oturum.yetki_var("aski"); },
      [&] {
        ++okuma;
        return sayfa;
      },
      [] { return false; }, balonlar, durum, askiya});
  oturum.is_bagla(users::GirisIsi::OtoYakalaIzle, [&] { iz.baslat(); });

  oturum.giris_tamamla();
  // Yakalamanın ilk vuruşu girişten 4000 ms sonraya kurulur; o vuruş sayfayı okuyup balonu gösterir.
  ASSERT_TRUE(std::find(kz.gecikmeler.begin(), kz.gecikmeler.end(), 4000) != kz.gecikmeler.end());
  EXPECT_EQ(okuma, 0);
  ASSERT_TRUE(bekle([&] { return balonlar.oto_balon && balonlar.oto_balon->win->var_mi(); }, 20000));
  EXPECT_EQ(okuma, 1);
  EXPECT_EQ(balonlar.liste().size(), 1u);
  // Gerçek pencere: eşlenmiş bir üst düzey pencere, reçetenin hastası başlıkta.
  ASSERT_TRUE(bekle([&] {
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"winfo", "class", c}).metin() == "Toplevel" && y->cagir({"winfo", "ismapped", c}).metin() == "1")
        return true;
    return false;
  }));
  // Sayfa açık kaldıkça hızlı tempoda yeniden okunur, ikinci balon çıkmaz.
  ASSERT_TRUE(bekle([&] { return okuma >= 2; }, 20000));
  EXPECT_EQ(balonlar.liste().size(), 1u);
}

}  // namespace
}  // namespace morvadelin::app
