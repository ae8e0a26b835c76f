// Açılış kartları gerçek Tk üzerinde (kendi Xvfb'si), olağan (1088x646) ve en küçük (765x476) ana
// pencerede, iki temada: veri yeri kartı başarısız bir klasör denemesinden sonra örneği, ipucunu ve
// girişi kesmeden gösterir; hoş geldiniz bandındaki uzun ad "…" ile biter. Görüntüler test çıktısına.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hosgeldin.h"
#include "app/veri_yeri.h"
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "destek/yerlesim.h"
#include "ui/kart.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::app {
namespace {

using tk::Obj;

class AcilisKartiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    y->cagir({"tk", "scaling", 96.0 / 72.0});  // program gibi
    ortam().tema_bagla(y.get());
    uyg = std::make_unique<ui::Uygulama>(*y);
    uyg_ortami = std::make_unique<morvadelin::test::GuiOrtam>();
    uyg_ortami->ana_pencere(uyg.get());
    sahte.sayfalar.acilis = [this] {
      return std::shared_ptr<ui::Pencere>(ui::IcPencere::olustur(*uyg, {{"-bg", Obj(ui::T::ZEMIN)}}));
    };
    h = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
    o = {y.get(), h.get()};
  }
  void TearDown() override {
    uyg_ortami.reset();
    y.reset();  // açık kalmış kartlar uygulamanın yığınından çıkarken uygulama yaşıyor olmalı
    uyg.reset();
    GuiTest::TearDown();
  }
  // Ana pencere: temanın zemini, istenen iç boy.
  void ana_pencere(const char* tema, int w, int h) {
    ortam().tema(tema);
    ui::T::varsayilanlar(tk::Widget::kok(*y));
    ui::T::tablo_stil(tk::Widget::kok(*y));
    y->cagir({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h) + "+0+0"});
    y->cagir({".", "configure", "-bg", Obj(ui::UygRenk::P_NAVY)});
    y->guncelle();
  }
  void isle() {
    y->guncelle();
    olaylari_isle();
    y->guncelle();
  }
  std::string cagir(std::initializer_list<Obj> k) { return y->cagir(k).metin(); }
  std::string sinifli(const std::string& sinif, const std::string& kok, const std::string& metin_basi = {}) {
    return bul(
        [&](const std::string& w) {
          return cagir({"winfo", "class", w}) == sinif &&
                 (metin_basi.empty() || cagir({w, "cget", "-text"}).rfind(metin_basi, 0) == 0);
        },
        kok);
  }

  std::unique_ptr<ui::Uygulama> uyg;
  std::unique_ptr<morvadelin::test::GuiOrtam> uyg_ortami;  // ana pencere: yorumlayıcıdan önce geri alınır
  std::unique_ptr<ui::Hizmetler> h;
  ui::AcilisOrtami o;
};

// Başarısız denemeden sonra (uzun yanıtla da) durum satırı, yol girişi, örnek ve ipucu kartta bütün; kart
// içeriğin boyuna uzar, sığmayınca gövde kayar (durum satırı görünür kalır), kart ana pencerenin içinde,
// "Devam" kartın içinde.
TEST_F(AcilisKartiTest, VeriYeriKartiBasarisizDenemedenSonraButun) {
  VeriYeriHizmetleri h;
  h.klasor_dene = [](std::string_view p) {
    return data::KlasorSonucu{false, "Klasöre ulaşılamadı:\n" + std::string(p) +
                                         "\n\nAna bilgisayar açık mı, klasör paylaşımda mı, yol doğru mu?\n\n"
                                         "Ayrıntılı tarif: https://ornek.example/ag-kurulumu\n\n"
                                         "1. Ana bilgisayarda Ayarlar › Ortak Klasör sekmesini açın.\n"
                                         "2. Paylaşımın açık olduğunu ve bu bilgisayarın ağda göründüğünü denetleyin.\n"
                                         "3. Güvenlik duvarı SSH bağlantısını (22) geçiriyor mu bakın.\n"
                                         "4. Yolu ana bilgisayarın gösterdiği biçimde yeniden yazın."};
  };
  h.yerel_guncelle = [](const std::function<void(core::Sozluk&)>&) { return true; };
  for (const char* tema : {"acik", "koyu"})
    for (auto [w, yuk] : {std::pair{1088, 646}, std::pair{765, 476}}) {
      const std::string ad = std::string(tema) + "_" + std::to_string(w) + "x" + std::to_string(yuk);
      SCOPED_TRACE(ad);
      ana_pencere(tema, w, yuk);
      bool denendi = false;
      y->after(0, [&, ad] {
        ASSERT_EQ(uyg->ic_pencereler.size(), 1u);
        const std::string kart = uyg->ic_pencereler.back()->yol();
        cagir({sinifli("Radiobutton", kart, "Başka bir bilgisayarda"), "invoke"});
        cagir({sinifli("Entry", kart), "insert", 0, "//ECZANE-ANA/Morvadelin/veri"});
        cagir({sinifli("Button", kart, "Devam"), "invoke"});
        isle();
        const std::string durum = sinifli("Label", kart, "Klasöre ulaşılamadı:");
        ASSERT_FALSE(durum.empty());
        EXPECT_FALSE(sinifli("Label", kart, "Örnek:").empty());
        EXPECT_FALSE(sinifli("Label", kart, "Buraya girilecek adresi").empty());
        EXPECT_EQ(test::kesilen_ogeler(*y, kart), std::vector<std::string>{});
        // Durum satırı kaydırılmış gövdede de görünen alanda: kullanıcı yanıtı görür.
        const std::string tuval = cagir({"winfo", "parent", cagir({"winfo", "parent", durum})});
        auto sayi = [&](const char* ne, const std::string& p) { return y->cagir({"winfo", ne, p}).tamsayi(); };
        EXPECT_GE(sayi("rooty", durum), sayi("rooty", tuval));
        EXPECT_LE(sayi("rooty", durum) + sayi("height", durum), sayi("rooty", tuval) + sayi("height", tuval));
        // Uzun yanıtla da kart ana pencerenin içinde: üstü kesilmez, "Devam" altta görünür.
        EXPECT_GE(sayi("rooty", kart), sayi("rooty", "."));
        EXPECT_LE(sayi("rooty", kart) + sayi("height", kart), sayi("rooty", ".") + sayi("height", "."));
        const std::string devam = sinifli("Button", kart, "Devam");
        EXPECT_LE(sayi("rooty", devam) + sayi("height", devam), sayi("rooty", ".") + sayi("height", "."));
        test::ekran_goruntusu("veri_yeri_basarisiz_" + ad);
        denendi = true;
        uyg->ic_pencereler.back()->destroy();
      });
      EXPECT_EQ(veri_yeri_penceresi(o, h), std::nullopt);
      EXPECT_TRUE(denendi);
    }
}

// Uzun kullanıcı adı bandın genişliğine "…" ile sığar, ön ek bütün kalır; kartın öteki içeriği de kesilmez.
TEST_F(AcilisKartiTest, HosGeldinizBandindaUzunAdSigar) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    ana_pencere(tema, 1088, 646);
    hos_geldiniz_ekrani(o, "eczaci.ayse.yilmaz.merkez.mahallesi.cumhuriyet.caddesi.sifa.saglik.hizmetleri.nobetci.eczanesi.uzun.kullanici.adi", [] {});
    isle();
    ASSERT_EQ(uyg->ic_pencereler.size(), 1u);
    const std::string kart = uyg->ic_pencereler.back()->yol();
    const std::string ad = sinifli("Label", kart, "Yönetici kullanıcı adınız:  eczaci.ayse");
    ASSERT_FALSE(ad.empty());
    const std::string metin = cagir({ad, "cget", "-text"});
    EXPECT_EQ(metin.substr(metin.size() - std::string("…").size()), "…") << metin;
    EXPECT_EQ(test::kesilen_ogeler(*y, kart), std::vector<std::string>{});
    test::ekran_goruntusu(std::string("hos_geldiniz_") + tema);
    uyg->ic_pencereler.back()->destroy();
    isle();
  }
}

}  // namespace
}  // namespace morvadelin::app
