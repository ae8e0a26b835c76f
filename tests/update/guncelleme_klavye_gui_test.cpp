// Güncelleme penceresinin kutuları gerçek pencerelerle, openbox altında: eczacı "İndir ve Kur"a
// gerçek bir tıkla basar, indirme (arka plan iş parçacığında, değişen sürelerle) başarısız biter;
// açılan hata kutusu klavyededir ve gerçek Enter onu kapatır. Kutu, eczacının tıkının açtığı bir
// kutudur: her denemede klavye onda olmalı.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "destek/gui_test.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "tk/zamanlama.h"
#include "ui/hizmetler.h"
#include "ui/ileti_kutusu.h"
#include "ui/pencere.h"
#include "ui/tema.h"
#include "ui/uygulama.h"
#include "update/guncelleme.h"

namespace morvadelin::update::test {
namespace {

using tk::Obj;
using ui::T;

// İndirme süresi verilen kadar süren ve hep başarısız biten istemci.
class YavasIstemci : public GuncellemeIstemcisi {
 public:
  DenetimSonucu denetle_ayrinti(bool) override { return {"guncel", std::nullopt}; }
  std::optional<std::filesystem::path> indir(const Kunye&, IlerlemeFn ilerleme) override {
    for (int i = 1; i <= 4; ++i) {
      std::this_thread::sleep_for(sure / 4);
      if (ilerleme) ilerleme(i * 25, 100);
    }
    return std::nullopt;
  }
  IndirmeHatasi son_indirme_hatasi() const override { return IndirmeHatasi::Kesildi; }
  Kurulum kur(const std::filesystem::path&) override { return Kurulum::Baslatilamadi; }
  std::chrono::milliseconds sure{0};
};

class GuncellemeKlavyeTest : public morvadelin::test::GercekMasaustuTesti {
 protected:
  void SetUp() override {
    GercekMasaustuTesti::SetUp();
    if (HasFatalFailure()) return;
    y->cagir({"wm", "geometry", ".", "1000x700+0+0"});
    uyg = std::make_unique<ui::Uygulama>(*y);
    ortam().ana_pencere(uyg.get());
    // Programın kuralı: ana pencere önde ve normalse kart, değilse ayrı pencere.
    sahte.sayfalar.ic = [this] { return morvadelin::test::ic_pencere_sec(*y, uyg.get()); };
    y->cagir({"wm", "deiconify", "."});
    // Kutular programın gerçek kutusu, zamanlayıcılar gerçek Tk'ninki, indirme gerçek bir iş
    // parçacığında: uygulamadaki gibi.
    zamanlama = std::make_unique<tk::TkZamanlama>(*y);
    kutular = std::make_unique<ui::IletiKutulari>(*y);
    hz = std::make_unique<ui::Hizmetler>(
        ui::Hizmetler{sahte.oturum, sahte.sayfalar, *zamanlama, *kutular, sahte.ayarlar, sahte.program});
    istemci = std::make_shared<YavasIstemci>();
    g = std::make_unique<Guncelleme>(*hz, istemci);
  }
  void TearDown() override {
    g.reset();
    hz.reset();
    kutular.reset();
    zamanlama.reset();
    uyg.reset();
    GercekMasaustuTesti::TearDown();
  }

  std::unique_ptr<ui::Uygulama> uyg;
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  std::unique_ptr<ui::IletiKutulari> kutular;
  std::unique_ptr<ui::Hizmetler> hz;
  std::shared_ptr<YavasIstemci> istemci;
  std::unique_ptr<Guncelleme> g;
};

TEST_F(GuncellemeKlavyeTest, TikinAcdigiHataKutusuHerDenemedeKlavyede) {
  const Kunye kunye = {{"surum", "2.0.0"}, {"ozet", std::string(64, 'a')}, {"dosya_adi", "m.deb"},
                       {"boyut", 100}, {"indirme", "https://ornek/m.deb"}};
  const int sureler_ms[] = {0, 40, 120, 300, 700, 5, 80, 200, 1, 500, 20, 150};
  int klavyede = 0;
  for (int deneme = 0; deneme < static_cast<int>(std::size(sureler_ms)); ++deneme) {
    SCOPED_TRACE(deneme);
    istemci->sure = std::chrono::milliseconds(sureler_ms[deneme]);
    g->guncelleme_penceresi(kunye);
    auto p = g->gnc_win();
    ASSERT_TRUE(p && p->var_mi());
    const std::string indir = dugme("İndir ve Kur", p->yol());
    ASSERT_FALSE(indir.empty());
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", indir}).mantiksal(); }, 10000));
    // Kutu açılınca (kendi döngüsünde) yoklanır: klavye üç yoklama boyunca kutudaysa gerçek Enter.
    std::string kutu;
    bool etkin = false;
    int odakta = 0, yoklama = 0;
    std::function<void()> yokla = [&] {
      kutu = morvadelin::test::acik_ileti_kutusu(*y);
      etkin = !kutu.empty() && morvadelin::test::x_odagi_icinde(*y, kutu) && y->cagir({"focus"}).metin().rfind(kutu, 0) == 0;
      odakta = etkin ? odakta + 1 : 0;
      // Kutu ilk anlarında tuş almaz (görmeden verilen yanıta karşı): Enter o süre geçince.
      const bool yanit_alir = etkin && morvadelin::ui::soru_yanit_alir(*y, kutu);
      if ((odakta < 3 || !yanit_alir) && ++yoklama < 150) {
        y->after(40, yokla);
        return;
      }
      if (!kutu.empty() && !etkin) {
        ADD_FAILURE() << "hata kutusu klavyede değil: " << morvadelin::test::x_durumu(*y);
        morvadelin::test::ekran_goruntusu("guncelleme_hata_kutusu_klavyesiz");
        y->cagir({"destroy", kutu});
        return;
      }
      EXPECT_TRUE(morvadelin::test::gercek_tus("Return"));
      // Enter kutuyu kapatmazsa test beklemede kalmasın.
      y->after(5000, [this, k = kutu] {
        if (y->cagir({"winfo", "exists", k}).mantiksal()) {
          ADD_FAILURE() << "Enter kutuyu kapatmadı";
          y->cagir({"destroy", k});
        }
      });
    };
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, indir));
    y->after(40, yokla);
    // Kutu kapanınca pencere yine açık, düğmeler yeniden etkin.
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "exists", indir}).mantiksal() &&
                                   y->cagir({indir, "cget", "-state"}).metin() == "normal" && yoklama > 0 &&
                                   morvadelin::test::acik_ileti_kutusu(*y).empty(); },
                      30000))
        << "indirme bitmedi ya da kutu kapanmadı";
    if (etkin) ++klavyede;
    if (deneme == 0) morvadelin::test::ekran_goruntusu("guncelleme_hata_kutusu_sonrasi");
    p->destroy();
  }
  EXPECT_EQ(klavyede, static_cast<int>(std::size(sureler_ms)));
}

}  // namespace
}  // namespace morvadelin::update::test
