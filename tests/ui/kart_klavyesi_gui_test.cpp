// Pencere içi kart açıkken ana pencerenin klavyesi ve faresi kartındır; uzun seçim listesi fareyle
// seçilir. Gerçek tuşlar ve tıklar (XTest) openbox altında: barkod okuyucu da bir klavyedir.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <tcl.h>

#include "destek/gui_test.h"
#include "platform/x11.h"
#include "tk/degisken.h"
#include "ui/diyalog_iskeleti.h"
#include "ui/kart.h"
#include "ui/odak_halkasi.h"
#include "ui/onay.h"
#include "ui/pencere.h"
#include "ui/secim_kutusu.h"
#include "ui/tema.h"

namespace morvadelin::ui::test {
namespace {

using tk::Obj;

struct KartUygulamasi : morvadelin::test::DenemeUygulama {
  using DenemeUygulama::DenemeUygulama;
  IletiHizmeti* ileti = nullptr;
  IletiHizmeti* iletiler() const override { return ileti; }
};

class KartKlavyesiTest : public morvadelin::test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    tema_kur("acik");
    uyg = std::make_unique<KartUygulamasi>(*y);
    uyg->ileti = &sahte.iletiler;
    ortam().ana_pencere(uyg.get());
    sahte.sayfalar.ic = [this] { return IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}}); };
    y->cagir({"wm", "geometry", ".", "1000x640+0+0"});
    // Arkadaki sayfa: okutma kutusu (Enter teslim eder) ve bir düğme, sol üst köşede.
    const tk::Widget sayfa = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-bg", Obj(T::ZEMIN)}});
    sayfa.place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
    okutma = tk::Widget::olustur(*y, "entry", sayfa);
    okutma.place({{"-x", 10}, {"-y", 10}, {"-width", 200}});
    okutma.bagla("<Return>", [this](const tk::Olay&) {
      teslimler.push_back(okutma.komut("get").metin());
      return tk::Sonuc::Kes;
    });
    teslim_b = T::btn(sayfa, "Teslim Et", [this] { teslimler.push_back("düğme"); });
    teslim_b.place({{"-x", 10}, {"-y", 50}});
    // Ana pencerenin Escape işleyicisi (kabuktaki gibi): üstteki kartın esc'i.
    y->bagla(".", "<Escape>", [this](const tk::Olay&) {
      const auto r = kart_esc(*uyg);
      return r ? *r : tk::Sonuc::Devam;
    });
  }
  void TearDown() override {
    for (auto k = uyg ? uyg->ic_pencereler : decltype(uyg->ic_pencereler){}; !k.empty(); k.pop_back())
      k.back()->destroy();
    ortam().geri_al();
    uyg.reset();
    GuiTest::TearDown();
  }
  std::string odak() { return y->cagir({"focus"}).metin(); }
  bool kartta(const std::shared_ptr<IcPencere>& k) {
    const std::string f = odak();
    return f == k->yol() || f.rfind(k->yol() + ".", 0) == 0;
  }

  std::unique_ptr<KartUygulamasi> uyg;
  tk::Widget okutma, teslim_b;
  std::vector<std::string> teslimler;
};

// Okutulan kod ve Enter arkadaki sayfaya hiç ulaşmaz: kartın alanı varsa oraya yazılır, yoksa kartta
// "Kart açıkken okutulan kod alınmadı" satırıyla reddedilir (Enter de varsayılan düğmeye basmaz).
// Kart açılınca odak ilk alandadır; alansız onay sorusunda hiçbir düğmede değildir (varsayılanı yok):
// yalın Enter hiçbir düğmeye basmaz, Tab'la "Evet"e gelen odakla Enter ona basar; arkadaki düğmeye
// gerçek tık gitmez; yazılmış alanla Escape sorar ("Hayır" varsayılan).
TEST_F(KartKlavyesiTest, KartAcikkenOkutmaVeTiklarArkayaUlasmaz) {
  struct Durum {
    const char* ad;
    bool alanli;
  };
  for (const Durum d : {Durum{"Teslimi Geri Al (yalnız düğmeler)", false}, Durum{"Hasta Adı alanlı kart", true}}) {
    SCOPED_TRACE(d.ad);
    teslimler.clear();
    okutma.komut("delete", {0, "end"});
    ASSERT_TRUE(odak_alana_dek(okutma));
    int evet = 0;
    std::shared_ptr<IcPencere> k;
    tk::Widget alan;
    if (!d.alanli) {
      onay_sor(sahte.sayfalar, sahte.iletiler, "Teslimi Geri Al", "3K7M2PQ poşetinin teslimi geri alınsın mı?",
               "Evet, geri al", "Vazgeç", [&] { ++evet; });
      k = uyg->ic_pencereler.back();
    } else {
      k = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
      k->title("Manuel Askı Kaydı");
      k->geometry("420x220");
      tk::Widget::olustur(*y, "label", k->widget(), {{"-text", "Hasta Adı *"}}).pack();
      alan = tk::Widget::olustur(*y, "entry", k->widget());
      alan.pack();
      T::btn(k->widget(), "İptal", [k] { k->destroy(); }).pack({{"-side", "left"}});
      T::btn(k->widget(), "Kaydet", [&] { ++evet; }).pack({{"-side", "left"}});
    }
    ASSERT_TRUE(bekle([&] { return k->widget().winfo_ismapped() && kartta(k); })) << "odak: " << odak();
    EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == k->yol(); }))
        << "tutma: " << y->cagir({"grab", "current"}).metin();
    if (d.alanli) {
      EXPECT_EQ(odak(), alan.yol());
    } else {
      EXPECT_EQ(odak(), k->yol());
    }
    olaylari_isle();
    EXPECT_EQ(teslimler, std::vector<std::string>{}) << "önceki kartın arkasına tıklanan düğme kart kapanınca çalıştı";
    // Okuyucu: kod ve Enter (onay kartında ilk beklemesinden sonra).
    ASSERT_TRUE(soru_yanit_alsin(k->yol()));
    ASSERT_TRUE(morvadelin::test::gercek_okut("8K7M2PX"));
    if (d.alanli) {
      EXPECT_TRUE(bekle([&] { return alan.komut("get").metin() == "8K7M2PX"; })) << alan.komut("get").metin();
    } else {
      EXPECT_TRUE(bekle([&] { return k->ret_satiri_gorunur(); }));
    }
    olaylari_isle();
    EXPECT_EQ(okutma.komut("get").metin(), "");
    EXPECT_EQ(teslimler, std::vector<std::string>{});
    EXPECT_EQ(evet, 0) << "okutmanın Enter'ı varsayılan düğmeye bastı";
    EXPECT_TRUE(k->var_mi());
    // Arkadaki düğmeye gerçek tık: tutma kartta.
    // Tıkın ardından gönderilen Shift gelince tık işlenmiştir (X olayları sırayla gelir).
    int shift = 0;
    const tk::BagId bag = y->bagla("all", "<KeyPress-Shift_L>", [&](const tk::Olay&) {
      ++shift;
      return tk::Sonuc::Devam;
    });
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, teslim_b.yol()));
    ASSERT_TRUE(morvadelin::test::gercek_tus("Shift_L"));
    EXPECT_TRUE(bekle([&] { return shift == 1; }));
    y->bag_sok(bag);
    olaylari_isle();
    EXPECT_EQ(teslimler, std::vector<std::string>{}) << "tıktan sonra";
    // Tık odağı arkaya vermedi. Onay sorusunda yalın Enter bir şey yapmaz; Tab'la odak "Evet"e gelince
    // Enter ona basar.
    EXPECT_TRUE(kartta(k)) << odak();
    if (!d.alanli) {
      ASSERT_TRUE(morvadelin::test::gercek_tus("Return"));
      int donus = 0;
      const tk::BagId bag2 = y->bagla("all", "<KeyPress-Shift_L>", [&](const tk::Olay&) {
        ++donus;
        return tk::Sonuc::Devam;
      });
      ASSERT_TRUE(morvadelin::test::gercek_tus("Shift_L"));
      EXPECT_TRUE(bekle([&] { return donus == 1; }));
      y->bag_sok(bag2);
      olaylari_isle();
      EXPECT_EQ(evet, 0) << "yalın Enter onay düğmesine bastı";
      EXPECT_TRUE(k->var_mi());
      ASSERT_TRUE(morvadelin::test::gercek_tus("Tab"));
      EXPECT_TRUE(bekle([&] { return kartta(k) && odak() != k->yol() && secenek(odak(), "-text") == "Evet, geri al"; }))
          << odak();
      ASSERT_TRUE(morvadelin::test::gercek_tus("Return"));
      EXPECT_TRUE(bekle([&] { return evet == 1 && !k->var_mi(); }));
      EXPECT_EQ(teslimler, std::vector<std::string>{}) << "kart kapanınca";
    } else {
      // Yazılmış alanla Escape sorar; "Hayır" kartı açık bırakır, "Evet" kapatır.
      sahte.iletiler.kutular.clear();
      sonraki_cevap("no");
      ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
      ASSERT_TRUE(bekle([&] { return !kutular().empty(); }));
      EXPECT_EQ(kutular().back().tur, "yesno");
      EXPECT_EQ(kutular().back().varsayilan, "no");
      EXPECT_EQ(kutular().back().metin, std::string(YAZILANLAR_SORUSU));
      olaylari_isle();
      EXPECT_TRUE(k->var_mi());
      sonraki_cevap("yes");
      ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
      EXPECT_TRUE(bekle([&] { return !k->var_mi(); }));
    }
    EXPECT_EQ(teslimler, std::vector<std::string>{});
    // Kart gidince klavye okutma kutusuna döner; okutma yine teslim eder.
    EXPECT_TRUE(bekle([&] { return odak() == okutma.yol(); })) << odak();
  }
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Kart açılırken odağı kodla arkaya alan sayfa (tazelenen tarama kutusu) da tuşu alamaz.
TEST_F(KartKlavyesiTest, OdakKodlaArkayaGecseDeTusKartaGider) {
  ASSERT_TRUE(odak_alana_dek(okutma));
  auto k = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
  const tk::Widget alan = tk::Widget::olustur(*y, "entry", k->widget());
  alan.pack();
  ASSERT_TRUE(bekle([&] { return k->widget().winfo_ismapped() && odak() == alan.yol(); }));
  okutma.focus_set();
  ASSERT_TRUE(morvadelin::test::gercek_yaz("42"));
  ASSERT_TRUE(bekle([&] { return alan.komut("get").metin() == "42"; })) << alan.komut("get").metin();
  EXPECT_EQ(okutma.komut("get").metin(), "");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Kart yerleşmeden yazılan harfler kartın ilk alanına düşer: kaydırmalı gövdenin alanları tuvalin
// boşta çizimiyle eşlenir (yüklü makinede kart çizilmiş görünürken geç), Tk eşlenmemiş alana verilen
// odağı erteler; tuşlar ne kaybolur ne arkadaki sayfanın okutma kutusuna gider.
TEST_F(KartKlavyesiTest, YerlesmedenYazilanlarKartinAlaninaDuser) {
  ASSERT_TRUE(odak_alana_dek(okutma));
  auto k = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
  IskeletAyari ayar;
  ayar.baslik = "Kurulum";
  ayar.kapat = [] {};
  const auto d = DiyalogIskeleti::kur(k, ayar);
  const tk::Widget alan = tk::Widget::olustur(*y, "entry", d.govde());
  alan.pack();
  alan.focus_set();
  // Sınamanın koşulu: boşta işleri (yerleşim, tuvalin çizimi) henüz çalışmadı.
  ASSERT_FALSE(alan.winfo_ismapped());
  ASSERT_TRUE(morvadelin::test::gercek_yaz("Deniz"));
  // Yalnız pencere olayları: tuşlar yerleşimden önce işlenir.
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (alan.komut("get").metin() != "Deniz" && std::chrono::steady_clock::now() < son)
    if (!Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_DONT_WAIT)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  olaylari_isle();
  EXPECT_EQ(alan.komut("get").metin(), "Deniz");
  EXPECT_EQ(okutma.komut("get").metin(), "");
  EXPECT_EQ(odak(), alan.yol());
  k->destroy();
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Uzun seçim listesinde (12'den çok kalem) gerçek tıkla seçilen, tıklanan kalemdir; Tk'nin liste bağı
// yok edilmiş listeye çalışmaz ("invalid command name" günlüğü yok).
// Okuyucu kodu pencere açılırken yollar; yüklü tezgâh bilgisayarında tuşlar açılışın
// zamanlayıcılarından önce işlenir. Yazılanların izi o tuşlardan önce alınır: yoksa kod kurucunun
// doldurduğu sayılır, Escape yazılmış işi sormadan atardı (askı diyaloğu formunu sonradan kurar).
TEST_F(KartKlavyesiTest, AcilirkenOkutulanKodYazilmisSayilirEscapeSorar) {
  // Yalnız pencere olayları işlenir (zamanlayıcılar çalışmaz), koşula dek.
  auto pencere_olaylariyla = [&](const std::function<bool()>& kosul) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!kosul() && std::chrono::steady_clock::now() < son)
      y->suzerek_isle([](::_XEvent&) { return tk::Yorumlayici::OlayKarari::Isle; }, 50);
    return kosul();
  };
  for (const bool kart : {false, true}) {
    SCOPED_TRACE(kart ? "kart" : "ayrı pencere, form sonradan kurulur");
    sahte.iletiler.kutular.clear();
    std::shared_ptr<Pencere> p;
    if (kart) {
      ASSERT_TRUE(odak_alana_dek(okutma));
    } else {
      // Pencere önce boş açılır ve klavyeyi alır; formu sonra tek seferde kurulur.
      auto ip = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen, {{"-bg", Obj(T::ZEMIN)}});
      ip->geometry("420x220+100+100");
      p = ip;
      const tk::Widget bekleme = tk::Widget::olustur(*y, "entry", ip->widget());
      bekleme.pack();
      ASSERT_TRUE(bekle([&] {
        if (!morvadelin::test::x_odagi_icinde(*y, ip->yol())) ip->focus_force();
        return odak() == bekleme.yol() && morvadelin::test::x_odagi_icinde(*y, ip->yol());
      })) << odak();
      bekleme.destroy();
    }
    // Kurucu (ya da formu dolduran iş) tek seferde: alanı doldurur, vazgeçmeyi kurar, odağı verir.
    if (kart) p = IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}});
    const tk::Widget alan = tk::Widget::olustur(*y, "entry", p->widget());
    alan.pack();
    alan.komut("insert", {0, "05"});
    if (!kart) sorarak_vazgec(sahte.iletiler, p, [p] { p->destroy(); });
    alan.focus_set();
    ASSERT_TRUE(pencere_olaylariyla([&] { return alan.winfo_ismapped() && odak() == alan.yol(); })) << odak();
    ASSERT_TRUE(morvadelin::test::gercek_yaz("8K7M2PX"));
    ASSERT_TRUE(pencere_olaylariyla([&] { return alan.komut("get").metin() == "058K7M2PX"; })) << alan.komut("get").metin();
    // Şimdi açılışın zamanlayıcıları da çalışır.
    olaylari_isle();
    sonraki_cevap("no");
    ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
    EXPECT_TRUE(bekle([&] { return !kutular().empty() || !p->var_mi(); }));
    ASSERT_TRUE(p->var_mi()) << "açılırken okutulan kod Escape ile sorulmadan atıldı";
    ASSERT_FALSE(kutular().empty());
    EXPECT_EQ(kutular().back().metin, std::string(YAZILANLAR_SORUSU));
    EXPECT_EQ(kutular().back().varsayilan, "no");
    p->destroy();
    olaylari_isle();
  }
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(KartKlavyesiTest, UzunSecimListesindeTiklananKalemSecilir) {
  tk::Degisken v(*y, Obj("1"));
  std::vector<std::string> kalanlar;
  for (int i = 2; i <= 20; ++i) kalanlar.push_back(std::to_string(i));
  kalanlar.push_back("Büyük Poşetler");
  const Secim s = Secim::olustur(tk::Widget::kok(*y), v, "1", kalanlar, {{"-width", 16}});
  s.widget().place({{"-x", 400}, {"-y", 20}});
  for (const std::string hedef : {"14", "Büyük Poşetler"}) {
    SCOPED_TRACE(hedef);
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, s.widget().yol()));
    std::string liste;
    ASSERT_TRUE(bekle([&] {
      liste = bul([&](const std::string& w) { return sinif(w) == "Listbox" && tk::Widget(*y, w).winfo_ismapped(); });
      return !liste.empty();
    }));
    // Kalemi görünür kılıp ortasına tıklanır.
    long long sira = 0;
    const auto n = y->cagir({liste, "size"}).tamsayi();
    for (long long i = 0; i < n; ++i)
      if (y->cagir({liste, "get", Obj(i)}).metin() == hedef) sira = i;
    y->cagir({liste, "see", Obj(sira)});
    y->guncelle();
    const auto kutu = y->cagir({liste, "bbox", Obj(sira)}).ogeler();
    ASSERT_EQ(kutu.size(), 4u);
    y->cagir({"event", "generate", liste, "<Motion>", "-warp", 1, "-x", Obj(kutu[0].tamsayi() + 10), "-y",
              Obj(kutu[1].tamsayi() + kutu[3].tamsayi() / 2)});
    y->guncelle();
    const auto girdi = platform::x11_girdi();
    ASSERT_TRUE(girdi && girdi->tikla());
    EXPECT_TRUE(bekle([&] { return !tk::Widget(*y, liste).winfo_exists(); }));
    EXPECT_EQ(v.metin(), hedef);
    EXPECT_EQ(s.widget().al("-text").metin().rfind(hedef, 0), 0u) << s.widget().al("-text").metin();
  }
  olaylari_isle();
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Tab sırasındaki düğme, seçim ve işaret kutusu odaktayken halkalıdır; iki temada.
TEST_F(KartKlavyesiTest, OdaktakiDugmeVeSecimHalkaliGorunur) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    tema_kur(tema);
    const tk::Widget f = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-bg", Obj(T::ZEMIN)}});
    f.place({{"-x", 300}, {"-y", 200}});
    const tk::Widget giris = T::giris(f);
    giris.pack();
    tk::Degisken v(*y, Obj("1"));
    const Secim s = Secim::olustur(f, v, "1", {"2", "3"});
    s.widget().pack();
    const tk::Widget isaret = tk::Widget::olustur(*y, "checkbutton", f, {{"-text", "❄ Soğuk"}, {"-highlightthickness", 0}});
    isaret.pack();
    const tk::Widget iptal = T::btn(f, "İptal");
    iptal.pack();
    ASSERT_TRUE(odak_alana_dek(giris));
    for (const tk::Widget& beklenen : {s.widget(), isaret, iptal}) {
      ASSERT_TRUE(morvadelin::test::gercek_tus("Tab"));
      ASSERT_TRUE(bekle([&] { return odak() == beklenen.yol(); })) << odak();
      EXPECT_TRUE(bekle([&] { return odak_halkasi_ogesi(*y) == beklenen.yol(); }));
      goruntu(std::string("odak_halkasi_") + tema, f.yol());
    }
    // Yazı alanına geçen odakla halka gider.
    ASSERT_TRUE(odak_alana_dek(giris));
    EXPECT_TRUE(bekle([&] { return odak_halkasi_ogesi(*y).empty(); }));
    f.destroy();
  }
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

}  // namespace
}  // namespace morvadelin::ui::test
