// Giriş kartı ve yönetici izni kartı gerçek Tk üzerinde (her test kendi Xvfb'sinde).
#include <functional>

#include "app/app_yardim.h"
#include "app/oturum.h"
#include "core/ayar.h"
#include "destek/ekran.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace morvadelin::app::test {
namespace {

using nlohmann::ordered_json;

// Drives the login card, the staff change card and the manager approval card of Oturum through
// real Tk widgets and checks what each leaves behind. The fixture brings up a private display,
// then the interpreter, then the session on top of both. Tests find widgets by walking the window
// tree, fill and invoke them, and call isle() so that pending events are handled before anything
// is asserted. Timers land in zamanlama, Tcl errors in hatalar and rebuild requests in
// yeniden_kurma.
class KartTest : public UygulamaTest {
 protected:
  void SetUp() override {
    UygulamaTest::SetUp();
    ekran = std::make_unique<morvadelin::test::OzelEkran>();
    // The skip returns from SetUp with y and oturum still null; TearDown copes because resetting
    // an empty unique_ptr does nothing.
    if (!ekran->hazir()) GTEST_SKIP() << "Xvfb başlatılamadı";
    y = std::make_unique<tk::Yorumlayici>();
    y->hata_kancasi([this](const std::string& satir) { hatalar.push_back(satir); });
    y->cagir({"wm", "geometry", ".", "800x600+0+0"});
    // The lambda looks up oturum through this only when called, so it can be set before the Oturum
    // exists. It has to be set before the constructor below receives kancalar.
    kancalar.ae_yeniden_kur = [this] {
      ++yeniden_kurma;
      y->cagir({"wm", "title", ".", "Morvadelin — " + oturum->aktif_personel()});
    };
    oturum = std::make_unique<Oturum>(zamanlama, y.get(), kancalar);
    // The order matters: menu entries follow it, so index 2 is the manager. Two records share the
    // name Kasa on purpose, to force labels that tell them apart.
    kullanicilari_koy(ordered_json::array({kayit("kasa1", "Kasa", "k1"), kayit("kasa2", "Kasa", "k2"),
                                           kayit("ecz", "Eczacı Ayşe", "yonetici sifre", true)}));
  }
  // Reverse of SetUp: oturum holds a raw pointer to the interpreter, and the interpreter uses the
  // display, so each goes before what it depends on.
  void TearDown() override {
    oturum.reset();
    y.reset();
    ekran.reset();
    UygulamaTest::TearDown();
  }
  void isle() {
    y->guncelle();
    while (y->bir_olay(false)) {
    }
  }
  // Ağaçta koşula uyan ilk pencere öğesi (sıra: önce derinlik).
  std::string bul(const std::function<bool(const std::string&)>& kosul, const std::string& kok = ".") {
    // kok itself is not tested, only its descendants; an empty string means no match.
    for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) {
      if (kosul(c)) return c;
      if (auto s = bul(kosul, c); !s.empty()) return s;
    }
    return {};
  }
  std::string sinif(const std::string& w) { return y->cagir({"winfo", "class", w}).metin(); }
  std::string secenek(const std::string& w, const char* s) { return y->cagir({w, "cget", s}).metin(); }
  std::string dugme(const std::string& metin) {
    // The class test must come first: cget raises a Tcl error on a widget without that option, and
    // && stops before it.
    return bul([&](const std::string& w) { return sinif(w) == "Button" && secenek(w, "-text") == metin; });
  }
  std::string sifre_kutusu() {
    return bul([&](const std::string& w) { return sinif(w) == "Entry" && secenek(w, "-show") == "•"; });
  }
  void yaz(const std::string& kutu, const std::string& metin) {
    // Replaces the whole content directly, without key events, so key bindings do not run here.
    y->cagir({kutu, "delete", 0, "end"});
    y->cagir({kutu, "insert", 0, metin});
  }
  // Tuş olayları odaktaki pencereye gider: önce odak verilir.
  void tus(const std::string& w, const char* dizi) {
    y->cagir({"focus", "-force", w});
    y->cagir({"event", "generate", w, dizi});
    isle();
  }
  std::string icerik(const std::string& kutu) { return y->cagir({kutu, "get"}).metin(); }
  std::vector<std::string> toplevels() {
    std::vector<std::string> v;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (sinif(c) == "Toplevel") v.push_back(c);
    return v;
  }
  bool etiket_var(const std::string& metin) {
    return !bul([&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text") == metin; }).empty();
  }

  std::unique_ptr<morvadelin::test::OzelEkran> ekran;
  std::unique_ptr<tk::Yorumlayici> y;
  std::vector<std::string> hatalar;
  GirisKancalari kancalar;
  std::unique_ptr<Oturum> oturum;
  // Calls of the ae_yeniden_kur hook: a first login leaves it at 0, a completed staff change adds
  // one.
  int yeniden_kurma = 0;
};

TEST_F(KartTest, GirisKartiListelerYanlisiReddederDogruylaZamanlayicilariKurar) {
  // Stored in upper case while the record says kasa2; the card must still preselect it, so the
  // match ignores case.
  core::ayar_yerel_kaydet({{"son_kullanici", "KASA2"}});
  oturum->giris_ekrani(false);
  isle();
  ASSERT_EQ(toplevels().size(), 1u);
  EXPECT_EQ(y->cagir({"wm", "title", toplevels()[0]}).metin(), "Morvadelin — Giriş");

  const std::string secim = bul([&](const std::string& w) { return sinif(w) == "Menubutton"; });
  ASSERT_FALSE(secim.empty());
  const std::string menu = secenek(secim, "-menu");
  std::vector<std::string> etiketler;
  // "index end" gives the last index, not the count, hence <=: three entries give 2 and i runs 0,
  // 1, 2.
  for (int i = 0; i <= y->cagir({menu, "index", "end"}).tamsayi(); ++i)
    etiketler.push_back(y->cagir({menu, "entrycget", i, "-label"}).metin());
  EXPECT_EQ(etiketler, (std::vector<std::string>{"Kasa (kasa1)", "Kasa (kasa2)", "Eczacı Ayşe"}));
  EXPECT_EQ(secenek(secim, "-text"), "Kasa (kasa2)   ▾");  // son kullanıcı seçili
  const std::string sifre = sifre_kutusu();
  EXPECT_EQ(y->cagir({"focus"}).metin(), sifre);

  // Yanlış şifre: ileti, kutu boş, kart açık, seçim yerinde.
  yaz(sifre, "k1");
  y->cagir({dugme("Giriş"), "invoke"});
  isle();
  // The status label is the one bound to a Tcl variable; its message is read from that variable
  // with a one-argument set.
  const std::string durum = bul([&](const std::string& w) {
    return sinif(w) == "Label" && y->cagir({w, "cget", "-textvariable"}).metin() != "";
  });
  EXPECT_EQ(y->cagir({"set", secenek(durum, "-textvariable")}).metin(), "❌ Kullanıcı adı veya şifre hatalı");
  EXPECT_EQ(icerik(sifre), "");
  EXPECT_EQ(secenek(secim, "-text"), "Kasa (kasa2)   ▾");
  EXPECT_EQ(toplevels().size(), 1u);
  EXPECT_TRUE(zamanlama.kurulan.empty());

  // Escape ve kapatma kutusu ilk girişte kartı kapatmaz.
  tus(sifre, "<Escape>");
  isle();
  EXPECT_EQ(toplevels().size(), 1u);

  // Doğru şifre Enter ile.
  yaz(sifre, "k2");
  tus(sifre, "<Return>");
  isle();
  EXPECT_TRUE(toplevels().empty());
  ASSERT_TRUE(oturum->aktif_kullanici());
  EXPECT_EQ(oturum->aktif_kullanici()->kullanici, "kasa2");
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");
  // The login overwrote the stored KASA2 with the spelling of the user record.
  EXPECT_EQ(core::ayar_yerel_yukle().value("son_kullanici", ""), "kasa2");
  // The comparison covers order as well as values, and the list is not sorted: 40000 comes before
  // 800.
  EXPECT_EQ(zamanlama.gecikmeler(),
            (std::vector<int>{50, 40000, 800, 4000, 5000, 30000, 35000, 60000, 75000, 600000}));
  EXPECT_EQ(yeniden_kurma, 0);
  // front() is evaluated only when the expectation fails, that is, when the list has an element.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(KartTest, KullaniciYoksaAdYazilir) {
  // A user name of blanks does not count as a user, so the card offers a name entry instead of the
  // selection menu.
  kullanicilari_koy(ordered_json::array({kayit("  ", "Görünmez", "x")}));
  oturum->giris_ekrani(false);
  isle();
  EXPECT_TRUE(bul([&](const std::string& w) { return sinif(w) == "Menubutton"; }).empty());
  EXPECT_TRUE(etiket_var("Kullanıcı Adı"));
  const std::string odak = y->cagir({"focus"}).metin();
  EXPECT_EQ(sinif(odak), "Entry");
  EXPECT_NE(odak, sifre_kutusu());
}

TEST_F(KartTest, PersonelDegisimiPencereyiKorurAdiDegistirir) {
  oturum->giris_ekrani(false);
  isle();
  yaz(sifre_kutusu(), "k1");
  y->cagir({dugme("Giriş"), "invoke"});
  isle();
  // Baseline taken after the first login; the staff change at the end must leave this count
  // unchanged.
  const size_t kurulan = zamanlama.kurulan.size();

  // Vazgeç: hiçbir şey değişmez.
  oturum->personel_degistir();
  isle();
  y->cagir({dugme("Vazgeç"), "invoke"});
  isle();
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");
  EXPECT_EQ(yeniden_kurma, 0);

  // Escape de kapatır.
  oturum->personel_degistir();
  isle();
  tus(sifre_kutusu(), "<Escape>");
  isle();
  EXPECT_TRUE(toplevels().empty());

  oturum->personel_degistir();
  isle();
  const std::string secim = bul([&](const std::string& w) { return sinif(w) == "Menubutton"; });
  const std::string menu = secenek(secim, "-menu");
  // Invoking the entry runs its command without opening the menu; index 2 is the third record, the
  // manager.
  y->cagir({menu, "invoke", 2});
  EXPECT_EQ(secenek(secim, "-text"), "Eczacı Ayşe   ▾");
  yaz(sifre_kutusu(), "yonetici sifre");
  y->cagir({dugme("Giriş"), "invoke"});
  isle();
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(oturum->aktif_personel(), "Eczacı Ayşe");
  EXPECT_TRUE(oturum->yonetici_mi());
  EXPECT_EQ(yeniden_kurma, 1);
  EXPECT_EQ(zamanlama.kurulan.size(), kurulan);  // yeni zamanlayıcı yok
  EXPECT_TRUE(y->cagir({"winfo", "exists", "."}).mantiksal());
  // The hook builds this title from aktif_personel(), so the new name shows that the person was
  // switched before the hook ran.
  EXPECT_EQ(y->cagir({"wm", "title", "."}).metin(), "Morvadelin — Eczacı Ayşe");
  EXPECT_EQ(core::ayar_yerel_yukle().value("son_kullanici", ""), "ecz");
}

TEST_F(KartTest, YoneticiIzniHerYoneticiyiKabulEderPersoneliReddeder) {
  // Assigns the person without a card, so the approval card is the only Toplevel counted below.
  oturum->kullaniciyi_ata(*kullanici_bul("kasa1"));
  int is = 0, iptal = 0;
  oturum->yonetici_onayi([&] { ++is; }, "Sipariş silme", [&] { ++iptal; });
  isle();
  ASSERT_EQ(toplevels().size(), 1u);
  EXPECT_TRUE(etiket_var("Bu işlemi yalnız yönetici yapabilir.\n(Sipariş silme)"));
  const std::string sifre = sifre_kutusu();
  const std::string durum = bul([&](const std::string& w) {
    return sinif(w) == "Label" && secenek(w, "-foreground") == "#D24A5C";
  });

  // Three kinds of refusal: the active cashier's own valid password, one that belongs to nobody,
  // and an empty one. Each clears the box and leaves the card usable for the next try.
  for (const char* yanlis : {"k1", "yanlış", ""}) {
    yaz(sifre, yanlis);
    tus(sifre, "<Return>");
    isle();
    EXPECT_EQ(icerik(sifre), "") << yanlis;
    EXPECT_EQ(secenek(durum, "-text"), "❌ Şifre hatalı");
  }
  EXPECT_EQ(is, 0);
  yaz(sifre, "yonetici sifre");
  y->cagir({dugme("Tamam"), "invoke"});
  isle();
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(is, 1);
  EXPECT_EQ(iptal, 0);
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");  // kişi değişmedi
  EXPECT_NE(gunluk().find("[yetki]  Yonetici sifresiyle izin: Sipariş silme"), std::string::npos);

  // Onaysız kapanışlar iptali bir kez çalıştırır.
  oturum->yonetici_onayi([&] { ++is; }, "", [&] { ++iptal; });
  isle();
  y->cagir({dugme("Vazgeç"), "invoke"});
  isle();
  oturum->yonetici_onayi([&] { ++is; }, "", [&] { ++iptal; });
  isle();
  // With an empty reason the second line and its parentheses disappear.
  EXPECT_TRUE(etiket_var("Bu işlemi yalnız yönetici yapabilir."));
  tus(sifre_kutusu(), "<Escape>");
  isle();
  EXPECT_TRUE(toplevels().empty());
  // The counters carry on from the approval above: one cancel from the button and one from Escape
  // make 2, while is stays at 1.
  EXPECT_EQ(iptal, 2);
  EXPECT_EQ(is, 1);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

}  // namespace
}  // namespace morvadelin::app::test
