// Yerleşim önizlemesi ve liste yazıcı seçicisi gerçek Tk üzerinde (kendi Xvfb'si), sahte yazıcılarla.
#include <gtest/gtest.h>

#include <fstream>

#include "core/saat.h"
#include "destek/gui_test.h"
#include "print/escpos.h"
#include "print/onizleme.h"
#include "print/print_yardim.h"
#include "print/yazici_secici.h"
#include "ui/tema.h"

namespace morvadelin::print {
namespace {

class OnizlemeTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    baski = std::make_unique<test::BaskiOrtami>();
    y->cagir({"tk", "scaling", 96.0 / 72.0});
    // Çizilen saat sabit: basılan baytlar aynı listeden yeniden çizilenle karşılaştırılabilsin.
    ortam().saat({}, [] { return std::chrono::system_clock::from_time_t(1778659620); });
    auto& yz = *baski->yazicilar;
    yz.kuyruklar = {"Fis", "Ofis"};
    platform::YaziciKagidi a4;
    a4.ad = "iso_a4_210x297mm";
    a4.genislik = 21000;
    a4.uzunluk = 29700;
    yz.kagitlar["Ofis"] = a4;
    baski->ayar({{"yazici_adi", "Fis"}});
  }
  void TearDown() override {
    GuiTest::TearDown();
    baski.reset();
  }

  Yazdirma& yazdirma() { return *baski->yazdirma; }
  tk::Widget kok() { return tk::Widget::kok(*y); }

  std::optional<tk::Widget> pencere(const std::string& baslik) {
    const std::string w = baslikli_pencere(baslik);
    return w.empty() ? std::nullopt : std::optional<tk::Widget>(tk::Widget(*y, w));
  }
  std::string bilgi_satiri(const tk::Widget& pencere) {
    // Bilgi satırı üst çubuktaki üçüncü etiket değil: "dolu" içeren etiket.
    std::function<std::string(const tk::Widget&)> ara = [&](const tk::Widget& w) -> std::string {
      for (const auto& c : w.winfo_children()) {
        if (c.winfo_class() == "Label") {
          const std::string m = c.al("-text").metin();
          if (m.find("dolu") != std::string::npos) return m;
        }
        if (auto m = ara(c); !m.empty()) return m;
      }
      return {};
    };
    return ara(pencere);
  }
  // Tuvaldeki görüntünün boyu.
  std::pair<int, int> goruntu_boyu(const tk::Widget& pencere) {
    std::function<std::optional<tk::Widget>(const tk::Widget&)> ara = [&](const tk::Widget& w) -> std::optional<tk::Widget> {
      for (const auto& c : w.winfo_children()) {
        if (c.winfo_class() == "Canvas") return c;
        if (auto b = ara(c)) return b;
      }
      return std::nullopt;
    };
    const auto cv = ara(pencere);
    if (!cv) return {0, 0};
    const std::string ad = cv->komut("itemcget", {"sayfa", "-image"}).metin();
    return {static_cast<int>(y->cagir({"image", "width", ad}).tamsayi()),
            static_cast<int>(y->cagir({"image", "height", ad}).tamsayi())};
  }

  std::vector<YerlesimSatiri> satirlar(int n) {
    std::vector<YerlesimSatiri> r;
    for (int i = 0; i < n; ++i)
      r.push_back(i % 4 == 0 ? YerlesimSatiri{std::to_string(i + 1), "61 g", "Hasta " + std::to_string(i), 61}
                             : YerlesimSatiri{std::to_string(i + 1), "", "", -1});
    return r;
  }

  std::unique_ptr<test::BaskiOrtami> baski;
};

TEST_F(OnizlemeTest, BosListePencereAcmaz) {
  EXPECT_FALSE(aski_liste_onizleme(kok(), yazdirma(), "", [] { return std::vector<YerlesimSatiri>{}; }));
  ASSERT_EQ(baski->kutular->kutular.size(), 1u);
  EXPECT_EQ(baski->kutular->kutular[0].baslik, "Bos");
  EXPECT_EQ(baski->kutular->kutular[0].metin, "Tanimli aski yeri yok.");
  EXPECT_FALSE(pencere("🖨️  Aski Yerlesim — Yazdirma Onizleme"));
}

TEST_F(OnizlemeTest, SayfalarArasindaGezer80mmyeGecerVeSahteyeBasar) {
  const auto liste = satirlar(190);
  const auto w = aski_liste_onizleme(kok(), yazdirma(), "", [&] { return liste; });
  ASSERT_TRUE(w);
  y->guncelle();
  EXPECT_EQ(w->wm_title(), "🖨️  Aski Yerlesim — Yazdirma Onizleme");
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  A4  •  Sayfa 1/2");
  // Ekran 1000 piksel: pencere 860, görüntü 710 yüksekliğinde, A4 oranında 502 genişliğinde.
  EXPECT_EQ(goruntu_boyu(*w), std::make_pair(502, 710));
  EXPECT_GE(w->winfo_width(), 440);
  goruntu("baski_onizleme_a4", w->yol());

  auto ileri = oge("Button", "▶", *w);
  ASSERT_TRUE(ileri.gecerli());
  ileri.komut("invoke");
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  A4  •  Sayfa 2/2");
  oge("Button", "▶", *w).komut("invoke");  // son sayfada kalır
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  A4  •  Sayfa 2/2");
  w->focus_force();
  y->cagir({"event", "generate", w->yol(), "<KeyPress-Left>"});
  y->guncelle();
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  A4  •  Sayfa 1/2");
  oge("Button", "◀", *w).komut("invoke");
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  A4  •  Sayfa 1/2");

  auto b80 = oge("Button", "80 mm Fis", *w);
  b80.komut("invoke");
  y->guncelle();
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  80 mm fis");
  EXPECT_EQ(b80.al("-bg").metin(), "#168FE5");
  EXPECT_EQ(oge("Button", "A4 (3 sutun)", *w).al("-bg").metin(), "#CBD5E1");
  EXPECT_FALSE(oge("Button", "▶", *w).gecerli());  // 80 mm'de sayfa düğmesi yok
  // 576 x 6566 görüntü 710'a sığdırılır: genişlik 62, yükseklik 706.
  EXPECT_EQ(goruntu_boyu(*w), std::make_pair(62, 706));
  goruntu("baski_onizleme_80mm", w->yol());
  y->cagir({"event", "generate", w->yol(), "<KeyPress-Right>"});
  EXPECT_EQ(bilgi_satiri(*w), "48 dolu / 190 yer  •  80 mm fis");

  oge("Button", "🖨️  Yazdir", *w).komut("invoke");
  y->guncelle();
  EXPECT_FALSE(w->var_mi());  // önizleme kapandı, seçici açıldı
  const auto secici = pencere("Yazici Sec");
  ASSERT_TRUE(secici);
  goruntu("baski_yazici_secici", secici->yol());
  // Bu bilgisayarın fiş yazıcısı ön seçili; Yazdir seçer.
  oge("Button", "🖨️  Yazdir", *secici).komut("invoke");
  y->guncelle();
  EXPECT_FALSE(secici->var_mi());
  ASSERT_EQ(baski->yazicilar->isler.size(), 1u);
  const auto& is = baski->yazicilar->isler[0];
  EXPECT_EQ(is.yazici, "Fis");
  EXPECT_EQ(is.belge, "Aski_Fis");
  EXPECT_EQ(is.tur, platform::IsTuru::Ham);
  EXPECT_TRUE(is.veri == escpos_raster(aski_liste_80mm_gorsel(liste, "")));
  EXPECT_EQ(yazdirma().son_secimler[SON_FIS_YAZICI], "Fis");
  EXPECT_TRUE(baski->kutular->kutular.empty());
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(OnizlemeTest, A4SecilenYaziciyaTekBelge) {
  const auto w = aski_liste_onizleme(kok(), yazdirma(), "", [&] { return satirlar(48); });
  ASSERT_TRUE(w);
  y->guncelle();
  EXPECT_EQ(bilgi_satiri(*w), "12 dolu / 48 yer  •  A4  •  Sayfa 1/1");
  EXPECT_FALSE(oge("Button", "▶", *w).gecerli());  // tek sayfa: düğme yok
  oge("Button", "🖨️  Yazdir", *w).komut("invoke");
  y->guncelle();
  auto secici = pencere("Yazici Sec");
  ASSERT_TRUE(secici);
  std::function<std::optional<tk::Widget>(const tk::Widget&)> lb = [&](const tk::Widget& k) -> std::optional<tk::Widget> {
    for (const auto& c : k.winfo_children()) {
      if (c.winfo_class() == "Listbox") return c;
      if (auto b = lb(c)) return b;
    }
    return std::nullopt;
  };
  auto kutu = lb(*secici);
  ASSERT_TRUE(kutu);
  EXPECT_EQ(kutu->komut("curselection").metin(), "0");  // fiş yazıcısı ön seçili
  kutu->komut("selection", {"clear", 0, "end"});
  kutu->komut("selection", {"set", 1});
  y->cagir({"event", "generate", secici->yol(), "<KeyPress-Return>"});
  y->guncelle();
  ASSERT_EQ(baski->yazicilar->isler.size(), 1u);
  EXPECT_EQ(baski->yazicilar->isler[0].yazici, "Ofis");
  EXPECT_EQ(baski->yazicilar->isler[0].belge, "Morvadelin Aski Yerlesim");
  EXPECT_EQ(test::pdf_sayfa_boylari(baski->yazicilar->isler[0].veri).size(), 1u);
  // A4 seçimi fiş seçicisinin ön seçimini değiştirmez.
  EXPECT_EQ(yazdirma().son_secimler[SON_A4_YAZICI], "Ofis");
  EXPECT_EQ(yazdirma().son_secimler.count(SON_FIS_YAZICI), 0u);
}

TEST_F(OnizlemeTest, SeciciHatirlarVazgecilirSilinmisYaziciSecilmez) {
  std::vector<std::string> secilen;
  auto ac = [&] {
    return liste_yazici_sectir(kok(), yazdirma(), [&](const std::string& a) { secilen.push_back(a); });
  };
  auto liste_kutusu = [&](const tk::Widget& p) {
    std::function<std::optional<tk::Widget>(const tk::Widget&)> lb = [&](const tk::Widget& k) -> std::optional<tk::Widget> {
      for (const auto& c : k.winfo_children()) {
        if (c.winfo_class() == "Listbox") return c;
        if (auto b = lb(c)) return b;
      }
      return std::nullopt;
    };
    return *lb(p);
  };
  // Dokuz yazıcı: liste sekiz satır yüksekliğinde, hepsi seçilebilir.
  baski->yazicilar->kuyruklar = {"A", "B", "C", "D", "E", "F", "G", "H", "Fis"};
  auto p = ac();
  ASSERT_TRUE(p);
  y->guncelle();
  auto lb = liste_kutusu(*p);
  EXPECT_EQ(lb.al("-height").tamsayi(), 8);
  EXPECT_EQ(lb.komut("size").tamsayi(), 9);
  EXPECT_EQ(lb.komut("curselection").metin(), "8");
  lb.komut("selection", {"clear", 0, "end"});
  lb.komut("selection", {"set", 7});
  oge("Button", "🖨️  Yazdir", *p).komut("invoke");
  EXPECT_EQ(secilen, std::vector<std::string>{"H"});

  // Vazgeçmek hatırlananı bozmaz: sonraki açılışta H ön seçili.
  p = ac();
  y->guncelle();
  EXPECT_EQ(liste_kutusu(*p).komut("curselection").metin(), "7");
  oge("Button", "✕  Iptal", *p).komut("invoke");
  EXPECT_FALSE(p->var_mi());
  EXPECT_EQ(secilen.size(), 1u);

  // Hatırlanan yazıcı kaldırıldı: hiçbir satır seçili değil, Return bir şey yapmaz.
  baski->yazicilar->kuyruklar = {"A", "Fis"};
  p = ac();
  y->guncelle();
  EXPECT_EQ(liste_kutusu(*p).komut("curselection").metin(), "");
  y->cagir({"event", "generate", p->yol(), "<KeyPress-Return>"});
  y->guncelle();
  EXPECT_TRUE(p->var_mi());
  EXPECT_EQ(secilen.size(), 1u);
  y->cagir({"event", "generate", p->yol(), "<KeyPress-Escape>"});
  y->guncelle();
  EXPECT_FALSE(p->var_mi());

  // Yazıcı yok: uyarı, pencere yok.
  baski->yazicilar->kuyruklar.clear();
  EXPECT_FALSE(ac());
  ASSERT_EQ(baski->kutular->kutular.size(), 1u);
  EXPECT_EQ(baski->kutular->kutular[0].baslik, "Yazici Yok");
  EXPECT_EQ(baski->kutular->kutular[0].metin, "Sistemde yazici bulunamadi.");
}

TEST_F(OnizlemeTest, KoyuTemadaYalnizcaBicimDugmeleri) {
  ui::tema_uygula("koyu");
  const auto w = aski_liste_onizleme(kok(), yazdirma(), "", [&] { return satirlar(5); });
  ASSERT_TRUE(w);
  y->guncelle();
  EXPECT_EQ(w->al("-bg").metin(), "#F1F5F9");
  EXPECT_EQ(oge("Button", "A4 (3 sutun)", *w).al("-bg").metin(), "#168FE5");
  EXPECT_EQ(oge("Button", "80 mm Fis", *w).al("-bg").metin(), "#2A3B55");
  EXPECT_EQ(oge("Button", "80 mm Fis", *w).al("-fg").metin(), "#F1F5F9");
  goruntu("baski_onizleme_koyu_tema", w->yol());
  oge("Button", "✕  Kapat", *w).komut("invoke");
  y->guncelle();
  EXPECT_FALSE(w->var_mi());
}

// Ana pencere ekranın ortasında değilken seçici ve önizleme onun ortasında açılır (konumsuz pencereyi
// yönetici ekranın köşesine koyuyordu).
TEST_F(OnizlemeTest, PencerelerAcildiklariPencereninOrtasinda) {
  // Önizleme 860 piksel yüksek: bu konumda çalışma alanına (1600 x 960) ortalanmış olarak sığar.
  y->cagir({"wm", "geometry", ".", "900x700+500+150"});
  ASSERT_TRUE(bekle([&] {
    y->guncelle();
    return kok().winfo_ismapped() && kok().winfo_width() == 900 && kok().winfo_rootx() >= 500;
  }));
  auto orta = [](const tk::Widget& w) {
    return std::pair{w.winfo_rootx() + w.winfo_width() / 2, w.winfo_rooty() + w.winfo_height() / 2};
  };
  const auto ana = orta(kok());
  const std::vector<std::pair<std::string, std::function<std::optional<tk::Widget>()>>> acicilar = {
      {"seçici", [&] { return liste_yazici_sectir(kok(), yazdirma(), [](const std::string&) {}); }},
      {"önizleme", [&] { return aski_liste_onizleme(kok(), yazdirma(), "", [&] { return satirlar(5); }); }},
  };
  for (const auto& [ad, ac] : acicilar) {
    SCOPED_TRACE(ad);
    const auto w = ac();
    ASSERT_TRUE(w);
    ASSERT_TRUE(bekle([&] {
      y->guncelle();
      return w->winfo_ismapped() && std::abs(orta(*w).first - ana.first) <= 2 &&
             std::abs(orta(*w).second - ana.second) <= 2;
    })) << orta(*w).first << "," << orta(*w).second << " / " << ana.first << "," << ana.second;
    w->destroy();
    y->guncelle();
  }
}

TEST_F(OnizlemeTest, TkIletiKutusuUstPencereninUstunde) {
  auto ust = tk::Widget::olustur(*y, "toplevel", kok());
  ust.komut("configure", {"-width", 300, "-height", 200});
  ASSERT_TRUE(bekle([&] { return ust.winfo_ismapped(); }));
  TkIletiKutulari k(*y);
  // Kutu kendi döngüsünde beklerken okunur ve kapatılır; metin Tcl'ye betik olarak gitmez.
  std::string ustu, baslik, metin;
  std::function<void()> bak = [&] {
    const std::string kutu = morvadelin::test::acik_ileti_kutusu(*y);
    if (kutu.empty()) return void(y->after(20, bak));
    ustu = y->cagir({"winfo", "parent", kutu}).metin();
    baslik = y->cagir({"wm", "title", kutu}).metin();
    metin = bul("Label", "\"Ofis\" [exit] $x", kutu).empty() ? "" : "\"Ofis\" [exit] $x";
    y->cagir({bul("Button", "Tamam", kutu), "invoke"});
  };
  auto oku_kapat = [&] { y->after(20, bak); };
  oku_kapat();
  k.goster(ust.yol(), Simge::Uyari, "Bu yazıcıya basılmaz", "\"Ofis\" [exit] $x");
  EXPECT_EQ(ustu, ust.yol());
  EXPECT_EQ(baslik, "Bu yazıcıya basılmaz");
  EXPECT_EQ(metin, "\"Ofis\" [exit] $x");
  // Üst pencere gitmişse kutu kök pencerenin üstünde açılır.
  const std::string ust_yol = ust.yol();
  ust.destroy();
  oku_kapat();
  k.goster(ust_yol, Simge::Hata, "Yazıcı Hatası", "x");
  EXPECT_EQ(ustu, ".");
  EXPECT_EQ(baslik, "Yazıcı Hatası");
}

}  // namespace
}  // namespace morvadelin::print
