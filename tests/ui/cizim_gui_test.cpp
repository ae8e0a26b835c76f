// Çizilen öğeler gerçek Tk üzerinde: anahtarın kayması ve komutu, yenile düğmesinin meşgul
// bayrağı, tema anahtarının kart açıkken geri kayması, degrade öğeleri, renk geçişi ve ikonlar.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/yollar.h"
#include "tk/foto.h"
#include "ui/anahtar.h"
#include "ui/sekiller.h"
#include "ui/egim.h"
#include "ui/metin_sigdir.h"
#include "ui/renk.h"
#include "ui/tema.h"
#include "ui/ui_yardim.h"
#include "ui/ust_cubuk.h"
#include "ui/yuvarlak_dugme.h"

namespace morvadelin::ui::test {
namespace {

using tk::Obj;
using tk::Widget;

// Reads the coords list of one canvas item as doubles, in the x, y order Tk returns it. A line
// gives four numbers and a text item two, so callers can compare the result directly with a
// literal vector.
std::vector<double> koordinatlar(const Widget& cv, const std::string& oge) {
  std::vector<double> v;
  for (const auto& o : cv.komut("coords", {Obj(oge)}).ogeler()) v.push_back(o.ondalik());
  return v;
}

// Runs one switch through three situations in turn: a full slide, a click that interrupts a slide,
// and a state set from code. The parts share the switch and its call log, so their order matters.
TEST_F(UiTest, AnahtarTiklamasiKaymadanSonraBirKezKomutuCalistirir) {
  std::vector<bool> cagrilar;
  auto a = Anahtar::olustur(Widget::kok(*y), "#FFFFFF", false, "#15936A", "#D24A5C", "", "",
                            [&](bool d) { cagrilar.push_back(d); });
  goster(a.tuval());
  // 0.85 ölçekte 39 × 22, topuz 16 px; kapalıyken sol kenar 3, açıkken 20.
  EXPECT_EQ(a.tuval().al("-width").tamsayi(), 39);
  EXPECT_EQ(a.tuval().al("-height").tamsayi(), 22);
  tikla(a.tuval());
  EXPECT_TRUE(a.acik());  // durum kaymanın başında değişir
  EXPECT_TRUE(a.kayiyor());
  // The state flips at the click, but the callback is held back until the slide ends. An empty log
  // here separates the two moments.
  EXPECT_TRUE(cagrilar.empty());
  double en_buyuk = 0;
  ASSERT_TRUE(bekle([&] {
    // The predicate doubles as a sampler: each time bekle evaluates it, the furthest knob position
    // seen so far is kept.
    en_buyuk = std::max(en_buyuk, a.x());
    return !a.kayiyor();
  }));
  EXPECT_EQ(cagrilar, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(a.x(), 20);
  EXPECT_EQ(a.renk(), "#15936A");
  // The knob rests at 20, so a sample above 21.5 proves an overshoot. Samples fall wherever the
  // event loop happens to poll, so the check is a lower bound and not an exact peak.
  EXPECT_GT(en_buyuk, 21.5);  // yay: hedefi aşıp geri döner

  // Kayma sürerken ikinci tıklama geri çevirir; komut bir kez, son durumla.
  cagrilar.clear();
  tikla(a.tuval());
  // The knob starts at 20 and heads for 3. Waiting until it is left of 15 makes sure the next
  // click lands in the middle of the slide and not before it has begun.
  ASSERT_TRUE(bekle([&] { return a.x() < 15; }));
  tikla(a.tuval());
  ASSERT_TRUE(bekle([&] { return !a.kayiyor(); }));
  // Drains what is still queued, so that a second callback arriving late would show up in the log
  // before it is compared.
  olaylari_isle();
  // Two clicks, but a single true: the intermediate off state is not reported, because its slide
  // did not run to the end.
  EXPECT_EQ(cagrilar, std::vector<bool>{true});
  EXPECT_TRUE(a.acik());
  EXPECT_DOUBLE_EQ(a.x(), 20);

  // ayarla komutu hiç çağırmaz; süren bir tıklamanın komutunu da düşürür.
  tikla(a.tuval());
  // The click has just turned the switch off and owes a callback for it. Setting it back to on
  // starts the return slide and cancels that debt.
  a.ayarla(true);
  ASSERT_TRUE(bekle([&] { return !a.kayiyor(); }));
  a.ayarla(true);
  // Setting the state the switch already has starts no new slide.
  EXPECT_FALSE(a.kayiyor());
  // The log still holds the single entry from the interrupted click above, so neither the dropped
  // click nor the two ayarla calls added anything.
  EXPECT_EQ(cagrilar, std::vector<bool>{true});
  EXPECT_TRUE(hatalar.empty());
}

// Destroys the canvas right after a slide has started. The frames still scheduled must then end
// without calling the command and without raising a Tcl error on the missing window.
TEST_F(UiTest, KaymaSirasindaYokEdilenAnahtarSessizceBiter) {
  int cagri = 0;
  auto a = Anahtar::olustur(Widget::kok(*y), "#FFFFFF", true, "#2A4A7A", "#F5C451", "☾", "☀", [&](bool) { ++cagri; });
  goster(a.tuval());
  a.tik();
  a.tuval().yok_et();
  y->after(300, [] {});
  // A predicate that is constantly false turns bekle into a plain run of the event loop for 300
  // ms, which gives leftover animation timers the time to fire.
  bekle([] { return false; }, 300);
  EXPECT_EQ(cagri, 0);
  // The streamed front() is evaluated only when the expectation fails, that is when the list has
  // an element, so it is not called on an empty vector.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Checks the gradient through the items it leaves on the canvas. It relies on find all returning
// them in stacking order: the rows from top to bottom first, then the four corner masks.
TEST_F(UiTest, YuvarlakDegradeOgeleriHesabaUyar) {
  auto cv = Widget::olustur(*y, "canvas", Widget::kok(*y), {{"-width", 120}, {"-height", 60}});
  yuv_gradyan(cv, 0, 0, 100, 40, 26, "#FFFFFF", "#EAF1FA");
  const auto ogeler = cv.komut("find", {"all"}).metinler();
  ASSERT_EQ(ogeler.size(), 44u);  // 40 satır + 4 maske
  EXPECT_EQ(cv.komut("type", {Obj(ogeler[0])}).metin(), "line");
  EXPECT_EQ(cv.komut("itemcget", {Obj(ogeler[0]), "-fill"}).metin(), "#FFFFFF");
  EXPECT_EQ(cv.komut("itemcget", {Obj(ogeler[39]), "-fill"}).metin(), "#EAF1FA");
  // Row i lies at y = i, so the fortieth row of a shape from 0 to 40 is drawn at 39, one less than
  // the bottom edge.
  EXPECT_EQ(koordinatlar(cv, ogeler[39]), (std::vector<double>{0, 39, 100, 39}));
  // Sol üst maske: (-4, -4), sonra (12, 12) çevresinde (0, 12)'den (12, 0)'a yay; renk sayfa zemini.
  const auto sol_ust = koordinatlar(cv, ogeler[40]);
  // 24 numbers are 12 points: one outer corner and 11 points along the arc. The size is asserted
  // because indices up to 23 are read below.
  ASSERT_EQ(sol_ust.size(), 24u);
  EXPECT_EQ(sol_ust[0], -4);
  EXPECT_EQ(sol_ust[1], -4);
  // The arc ends are computed points and get a tolerance of 1e-9 for floating-point rounding,
  // while the outer corner is compared exactly.
  EXPECT_NEAR(sol_ust[2], 0, 1e-9);
  EXPECT_NEAR(sol_ust[3], 12, 1e-9);
  EXPECT_NEAR(sol_ust[22], 12, 1e-9);
  EXPECT_NEAR(sol_ust[23], 0, 1e-9);
  EXPECT_EQ(cv.komut("itemcget", {Obj(ogeler[40]), "-fill"}).metin(), UygRenk::P_NAVY);
  EXPECT_EQ(cv.komut("itemcget", {Obj(ogeler[40]), "-smooth"}).metin(), "true");
  const auto sag_alt = koordinatlar(cv, ogeler[42]);
  // The bottom right mask mirrors the top left one: its corner lies 4 px outside (100, 40), and
  // its arc runs from (100, 28) to (88, 40) around (88, 28).
  EXPECT_EQ(sag_alt[0], 104);
  EXPECT_EQ(sag_alt[1], 44);
  EXPECT_NEAR(sag_alt[2], 100, 1e-9);
  EXPECT_NEAR(sag_alt[3], 28, 1e-9);
  EXPECT_NEAR(sag_alt[22], 88, 1e-9);
  EXPECT_NEAR(sag_alt[23], 40, 1e-9);

  // Bir pikselden alçak şekil tek satır (üst renkte), maskeler yine çizilir; tema değişince yeni zemin.
  cv.komut("delete", {"all"});
  // The theme has to change before the drawing call, because the mask colour is taken from the
  // theme in force when the shape is drawn.
  ortam().tema("koyu");
  yuv_gradyan(cv, 0, 5, 50, 5.5, 4, "#112233", "#445566", "");
  const auto alcak = cv.komut("find", {"all"}).metinler();
  // The shape spans y from 5 to 5.5, less than a pixel, yet still gets one row. With the four
  // masks that makes five items.
  ASSERT_EQ(alcak.size(), 5u);
  EXPECT_EQ(cv.komut("itemcget", {Obj(alcak[0]), "-fill"}).metin(), "#112233");
  EXPECT_EQ(cv.komut("itemcget", {Obj(alcak[1]), "-fill"}).metin(), "#14233A");
  // Bozuk renk: hiçbir öğe çizilmeden hata.
  cv.komut("delete", {"all"});
  // The three-digit form "#FFF" is rejected even though Tk itself would accept it. The canvas must
  // be empty afterwards, so both colours have to be parsed before the first item is created.
  EXPECT_THROW(yuv_gradyan(cv, 0, 0, 10, 10, 4, "#FFF", "#000000"), RenkHatasi);
  EXPECT_TRUE(cv.komut("find", {"all"}).metinler().empty());
}

// Follows a colour transition from its immediate first colour to its completion callback, then
// through the inputs that must leave the widget and the callback counter untouched.
TEST_F(UiTest, RenkGecisiBaslangiciHemenSonuSondaUygular) {
  auto f = Widget::olustur(*y, "frame", Widget::kok(*y), {{"-width", 20}, {"-height", 20}});
  int bitti = 0;
  renk_gecis(f, "#000000", "#FFFFFF", 50, "bg", 8, [&] { ++bitti; });
  // Read without turning the event loop, so the start colour must have been set inside the call
  // itself and not by the first timer.
  EXPECT_EQ(f.al("-bg").metin(), "#000000");
  ASSERT_TRUE(bekle([&] { return bitti == 1; }));
  EXPECT_EQ(f.al("-bg").metin(), "#FFFFFF");

  // adim 0 ve bilinmeyen seçenek hiçbir şey değiştirmez, bitince çağrılmaz; yok olan pencere de.
  renk_gecis(f, "#111111", "#222222", 50, "bg", 0, [&] { ++bitti; });
  renk_gecis(f, "#111111", "#222222", 50, "olmayan", 8, [&] { ++bitti; });
  // The short colour form is refused here without an exception, unlike in the gradient: the call
  // simply does nothing.
  renk_gecis(f, "#FFF", "#222222", 50, "bg", 8, [&] { ++bitti; });
  EXPECT_EQ(f.al("-bg").metin(), "#FFFFFF");
  auto g = Widget::olustur(*y, "frame", Widget::kok(*y));
  renk_gecis(g, "#111111", "#222222", 50, "bg", 8, [&] { ++bitti; });
  // The transition on this frame is still under way when its window goes, so its next step finds
  // no widget to paint and has to end there, without the callback.
  g.yok_et();
  // The 200 ms run outlasts the 50 ms transitions, so a callback that was wrongly scheduled would
  // have raised the counter by now.
  bekle([] { return false; }, 200);
  EXPECT_EQ(bitti, 1);
  EXPECT_TRUE(hatalar.empty());

  // bitince'nin hatası geri çağrı hata raporuna gider; renk sonda kalır.
  renk_gecis(f, "#000000", "#123456", 20, "bg", 2, [] { throw std::runtime_error("bitince bozuk"); });
  ASSERT_TRUE(bekle([&] { return !hatalar.empty(); }));
  EXPECT_EQ(hatalar[0], "Yakalanmamış hata: bitince bozuk");
  EXPECT_EQ(f.al("-bg").metin(), "#123456");
}

// The cache remembers failures as well as images. The order of the steps is the point: a name is
// asked for first, and only afterwards does its file appear on disk.
TEST_F(UiTest, IkonBirKezAranirYokluguDaAkildaKalir) {
  auto kaynak = klasor->yol() / "prog";
  std::filesystem::create_directories(kaynak / "ikonlar");
  IkonOnbellegi o(*y, [kaynak] { return kaynak; });
  EXPECT_TRUE(o.ikon("yazici").bos());
  std::filesystem::copy_file(test_kaynak_klasoru() / "ikonlar" / "yazici.png", kaynak / "ikonlar" / "yazici.png");
  EXPECT_TRUE(o.ikon("yazici").bos());  // sonradan eklenen dosya bu çalışmada görülmez
  std::filesystem::copy_file(test_kaynak_klasoru() / "ikonlar" / "yazici.png",
                             kaynak / "ikonlar" / "yazici_koyu.png");
  // A folder with an image's name and a text file with the png extension are two different ways to
  // fail, and both must give an empty image instead of an exception.
  std::filesystem::create_directories(kaynak / "ikonlar" / "klasor.png");
  std::ofstream(kaynak / "ikonlar" / "bozuk.png") << "png değil";
  const tk::Foto koyu = o.ikon("yazici_koyu");
  ASSERT_FALSE(koyu.bos());
  EXPECT_EQ(koyu.genislik(), 22);
  EXPECT_EQ(o.ikon("yazici_koyu").ad(), koyu.ad());  // aynı ad, aynı foto
  EXPECT_TRUE(o.ikon("klasor").bos());
  EXPECT_TRUE(o.ikon("bozuk").bos());
  // The four entries are yazici, yazici_koyu, klasor and bozuk. The three misses count too, while
  // repeated requests for a name add nothing.
  EXPECT_EQ(o.boyut(), 4u);
}

// Üst çubuğun uygulama tarafı: çağrıları sayar, kart açıklığını test belirler.
class SahteUygulama : public UstCubukUygulamasi {
 public:
  using UstCubukUygulamasi::UstCubukUygulamasi;
  // Stands for an open card. The theme switch asks for it through ic_pencere_acik when its slide
  // ends and slides back if the answer is true.
  bool kart_acik = false;
  int tema_cagri = 0, ozet_cagri = 0;
  std::vector<std::string> ayarlar_sekme;
  bool ic_pencere_acik() override { return kart_acik; }
  void tema_degistir() override { ++tema_cagri; }
  void ayar_ozeti_ac() override { ++ozet_cagri; }
  // A call without a tab name is stored as an empty string, so it still leaves an entry in the
  // list and can be counted.
  void ayarlar_ac(const std::optional<std::string>& s) override { ayarlar_sekme.push_back(s.value_or("")); }
};

// Şeridin çocukları arasında sınıfı ve (varsa) metni uyan ilk pencere.
TEST_F(UiTest, YenileIkiHizliBasistaBirKezCalisirHatadaDaBayrakCozulur) {
  SahteUygulama app(*y, *ikonlar);
  int cagri = 0;
  bool firlat = false;
  // The counter goes up before the throw, so a failing run counts as a call as well.
  auto kume = yenile_dugmesi(app, Widget::kok(*y), [&] {
    ++cagri;
    if (firlat) throw std::runtime_error("yenileme bozuk");
  }, T::ZEMIN);
  goster(kume);
  const Widget b = oge("Label", "⟳   Yenile", kume);
  ASSERT_TRUE(b.gecerli());
  // event generate handles the event before it returns, so the new label text can be read on the
  // next line without waiting.
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  EXPECT_EQ(b.al("-text").metin(), "◜   Yenile");
  // This second press arrives while the first is still being shown as busy, and it is swallowed:
  // the counter stays at 1.
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  EXPECT_EQ(cagri, 1);
  ASSERT_TRUE(bekle([&] { return b.al("-text").metin() == "✓   Yenilendi"; }));
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  EXPECT_EQ(cagri, 1);  // onay gösterilirken de yok sayılır
  ASSERT_TRUE(bekle([&] { return b.al("-text").metin() == "⟳   Yenile"; }));
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  EXPECT_EQ(cagri, 2);
  ASSERT_TRUE(bekle([&] { return b.al("-text").metin() == "⟳   Yenile"; }));

  // Komut hata verirse hata rapora gider ve düğme ölü kalmaz.
  firlat = true;
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  // The command runs inside the press itself, so its error is already in the list here. The size
  // is asserted because the first element is read next.
  ASSERT_EQ(hatalar.size(), 1u);
  EXPECT_EQ(hatalar[0], "Yakalanmamış hata: yenileme bozuk");
  firlat = false;
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  // The calls so far are the first press, the one after the confirmation, the failing one and this
  // one. It follows the failure with no wait in between, so the busy flag must have been released
  // by the error path.
  EXPECT_EQ(cagri, 4);

  // Sayfa dönerken yok edilirse sonraki adımlar düğmeye dokunmaz.
  ASSERT_TRUE(bekle([&] { return b.al("-text").metin() == "⟳   Yenile"; }));
  y->cagir({"event", "generate", b.yol(), "<ButtonPress-1>"});
  kume.yok_et();
  bekle([] { return false; }, 200);
  // The single entry is the error thrown on purpose earlier. Animation steps that touched the
  // destroyed label would have added more.
  EXPECT_EQ(hatalar.size(), 1u);
}

// With a card open the theme switch must undo its own slide and leave the theme alone. The same
// switch must work normally once the card is closed.
TEST_F(UiTest, KartAcikkenTemaAnahtariGeriKayar) {
  SahteUygulama app(*y, *ikonlar);
  app.kart_acik = true;
  auto kume = yenile_dugmesi(app, Widget::kok(*y), [] {}, T::ZEMIN);
  goster(kume);
  // Tema anahtarı şeridin ikinci tuvalidir (oto anahtarı grubun içinde).
  Widget t_sw;
  // winfo children lists only direct children, so the automatic capture switch, which sits inside
  // a nested group, is not found here and the first canvas is the theme switch.
  for (const auto& w : y->cagir({"winfo", "children", kume.yol()}).metinler())
    if (y->cagir({"winfo", "class", w}).metin() == "Canvas") {
      t_sw = Widget(*y, w);
      break;
    }
  ASSERT_TRUE(t_sw.gecerli());
  tikla(t_sw);
  // Gives the slide and its return time to run before the symbol is examined. The off state before
  // the click shows the same sun, so checking at once would pass without proving anything.
  bekle([] { return false; }, 600);
  // Geri kaymış: topuz kapalı yerde (3 px), ay değil güneş. Yük altında canlandırma uzar: sonu beklenir.
  auto gunes = [&] {
    // Looks for the text item by its type instead of a fixed id, and answers false when the canvas
    // has no text item at all.
    bool g = false;
    for (const auto& o : t_sw.komut("find", {"all"}).metinler())
      if (t_sw.komut("type", {Obj(o)}).metin() == "text") g = t_sw.komut("itemcget", {Obj(o), "-text"}).metin() == "☀";
    return g;
  };
  EXPECT_TRUE(bekle(gunes));
  EXPECT_EQ(app.tema_cagri, 0);
  EXPECT_EQ(TEMA(), "acik");

  app.kart_acik = false;
  tikla(t_sw);
  // The earlier check required zero theme calls, so exactly one now means the refused click was
  // dropped and not saved up.
  ASSERT_TRUE(bekle([&] { return app.tema_cagri == 1; }));
}

// Şeridin uygulama nesnesi gittikten sonra çalışan bekleyen zamanlayıcılar ona dokunmaz: tema
// anahtarının kayması bitince 10 ms sonraya kurulan tema değişimi ve kapsül tıklamasının boşta
// gelen denetim sonucu.
TEST_F(UiTest, UygulamaGidinceBekleyenZamanlayicilarDokunmaz) {
  // Reports through a pointer that the theme switch has asked about open cards. The flag lives
  // outside the object, so it stays readable after the application object has been deleted.
  struct Uyg : UstCubukUygulamasi {
    using UstCubukUygulamasi::UstCubukUygulamasi;
    bool* soruldu = nullptr;
    bool ic_pencere_acik() override {
      *soruldu = true;  // tema anahtarının komutu: hemen ardından zamanlayıcı kurulur
      return false;
    }
  };
  // Each pass builds its own application and strip, and leaves a different kind of pending work
  // behind: a theme timer, or the result of a check.
  for (const bool tema_anahtari : {true, false}) {
    bool soruldu = false;
    // Held by a unique_ptr so that the object can be deleted at a chosen moment, while timers that
    // refer to it are still waiting.
    auto app = std::make_unique<Uyg>(*y, *ikonlar);
    app->soruldu = &soruldu;
    auto kume = yenile_dugmesi(*app, Widget::kok(*y), [] {}, T::ZEMIN);
    goster(kume);
    // Şeridin doğrudan tuvalleri sırasıyla: tema anahtarı, özet düğmesi, sürüm kapsülü.
    std::vector<Widget> tuvaller;
    for (const auto& w : y->cagir({"winfo", "children", kume.yol()}).metinler())
      if (y->cagir({"winfo", "class", w}).metin() == "Canvas") tuvaller.emplace_back(*y, w);
    // The canvases are picked by index below, so their number is asserted first. A new canvas
    // placed directly in the strip would shift these positions.
    ASSERT_EQ(tuvaller.size(), 3u);
    if (tema_anahtari) {
      tikla(tuvaller[0]);
      // Uyumadan, olay olay: bekle()'nin kısa uyku zamanlayıcısı yüklü makinede tema zamanlayıcısıyla
      // aynı geçişe düşer ve tema uygulama gitmeden değişirdi.
      const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!soruldu && std::chrono::steady_clock::now() < son) y->bir_olay(true);
      // The wait is bounded by a deadline, so this assertion tells a question that was asked from
      // a loop that merely ran out of time.
      ASSERT_TRUE(soruldu);
    } else {
      y->cagir({"event", "generate", tuvaller[2].yol(), "<ButtonRelease-1>", "-x", 3, "-y", 3});
      // The flag shows that the click really started the check. Without it the rest of the pass
      // would succeed with nothing pending.
      ASSERT_TRUE(app->gncl_calisiyor);
    }
    kume.yok_et();
    // The application goes after its strip and before the event loop turns again, so the pending
    // work meets both of them gone.
    app.reset();
    // 60 ms is well past the 10 ms theme timer and leaves room for the idle work, so anything that
    // still reached the application would run within this window.
    bekle([] { return false; }, 60);
    EXPECT_TRUE(hatalar.empty()) << tema_anahtari;
    EXPECT_EQ(TEMA(), "acik") << tema_anahtari;
  }
}

// Both strips register their switch and label with the one application object, so a change made on
// one has to reach the other and the stored setting.
TEST_F(UiTest, OtoYakalamaBirSerittenKapanincaHepsiKayar) {
  SahteUygulama app(*y, *ikonlar);
  auto k1 = yenile_dugmesi(app, Widget::kok(*y), [] {}, T::ZEMIN);
  auto k2 = yenile_dugmesi(app, Widget::kok(*y), [] {}, T::ZEMIN);
  goster(k1);
  goster(k2);
  ASSERT_EQ(app.oto_etiketler.size(), 2u);
  EXPECT_TRUE(app.oto_etiketler[0].anahtar.acik());
  EXPECT_EQ(app.oto_etiketler[1].yazi.al("-text").metin(), "Oto Yakalama");
  // Yazının üstünde bırakılan sol düğme anahtara tıklamak gibidir.
  y->cagir({"event", "generate", app.oto_etiketler[0].yazi.yol(), "<ButtonRelease-1>"});
  // Waits on the second strip although the first was clicked. Its switch can only move if the
  // change is passed on through the shared list.
  ASSERT_TRUE(bekle([&] { return !app.oto_etiketler[1].anahtar.acik() && !app.oto_etiketler[1].anahtar.kayiyor(); }));
  EXPECT_EQ(app.oto_etiketler[0].yazi.al("-text").metin(), "Oto Yakalama kapalı");
  EXPECT_EQ(app.oto_etiketler[1].yazi.al("-text").metin(), "Oto Yakalama kapalı");
  // The default is true, so a missing key would fail the comparison. Only a false that was really
  // written to the file satisfies it.
  EXPECT_EQ(core::ayar_yerel_yukle().value("oto_yakala", true), false);
  // Yok edilen şeridin çifti sonraki boyamada düşer.
  k1.yok_et();
  // Destroying a strip does not shorten the list by itself. The repaint notices the dead pair and
  // drops it, which leaves one of two.
  app.oto_etiket_boya();
  EXPECT_EQ(app.oto_etiketler.size(), 1u);
}

// Covers the case where the choice cannot be saved: closing the balloon takes effect at once,
// while the switches must return to what is still stored.
TEST_F(UiTest, OtoYakalamaKapanincaBalonHemenKapanirYazilamayanAyardaAnahtarlarGeriKayar) {
  SahteUygulama app(*y, *ikonlar);
  int kapatilan = 0;
  app.oto_balon_kapat = [&] { ++kapatilan; };
  auto k1 = yenile_dugmesi(app, Widget::kok(*y), [] {}, T::ZEMIN);
  auto k2 = yenile_dugmesi(app, Widget::kok(*y), [] {}, T::ZEMIN);
  goster(k1);
  goster(k2);
  // Yerel ayar dosyası yazılamıyor (yerinde bir klasör): değişiklik kaybolur.
  std::filesystem::remove(core::yollar().AYAR_DOSYA);
  // A folder at the settings path makes the file impossible to write. The file itself has to be
  // removed first, because create_directories fails where a regular file already stands.
  std::filesystem::create_directories(core::yollar().AYAR_DOSYA);
  y->cagir({"event", "generate", app.oto_etiketler[0].yazi.yol(), "<ButtonRelease-1>"});
  // Kapatma isteği yakalama balonunu hemen kapatır; anahtarlar saklı duruma (açık) geri kayar.
  ASSERT_TRUE(bekle([&] { return kapatilan == 1; }));
  // Checks the state and the motion together, since the state changes at the start of a slide and
  // would otherwise look final too early.
  ASSERT_TRUE(bekle([&] {
    for (const auto& e : app.oto_etiketler)
      if (!e.anahtar.acik() || e.anahtar.kayiyor()) return false;
    return true;
  }));
  for (const auto& e : app.oto_etiketler) EXPECT_EQ(e.yazi.al("-text").metin(), "Oto Yakalama");
  // Açmak balon kapatmaz.
  app.oto_ayar_degistir(true);
  // The counter is still at 1 from the earlier request to switch off, so switching on has not
  // touched the balloon.
  EXPECT_EQ(kapatilan, 1);
  std::filesystem::remove(core::yollar().AYAR_DOSYA);
}

TEST_F(UiTest, YaziciIkonuTemayaGoreAranirYoksaMetinDugmesi) {
  SahteUygulama app(*y, *ikonlar);
  auto acik = yenile_dugmesi(app, Widget::kok(*y), [] {}, T::ZEMIN);
  goster(acik);
  // Takes the first label that carries an image. The class is checked first because other widget
  // classes, such as frames, have no -image option to query.
  const Widget yz = [&] {
    for (const auto& w : kart_alt(acik))
      if (y->cagir({"winfo", "class", w.yol()}).metin() == "Label" && !w.al("-image").metin().empty()) return w;
    return Widget();
  }();
  ASSERT_TRUE(yz.gecerli());
  // In the light theme the strip uses the icon named yazici_koyu. Comparing image names works
  // because the cache hands out the same image for the same name.
  EXPECT_EQ(yz.al("-image").metin(), ikonlar->ikon("yazici_koyu").ad());
  y->cagir({"event", "generate", yz.yol(), "<ButtonPress-1>"});
  EXPECT_TRUE(app.ayarlar_sekme.empty());  // yönetici değil: onay kartı yokken iptal
  EXPECT_EQ(app.ae_menu_secili, "ana");

  // Simge dosyası olmayan klasörde "🖨" metin düğmesi.
  IkonOnbellegi bos(*y, [this] { return klasor->yol(); });
  // The second application gets a cache whose folder holds no icons, so the lookup comes back
  // empty and the strip has to fall back to the text label.
  SahteUygulama app2(*y, bos);
  auto k = yenile_dugmesi(app2, Widget::kok(*y), [] {}, T::ZEMIN);
  EXPECT_TRUE(oge("Label", "🖨", k).gecerli());
}

// Checks the tooltip text from settings alone, with no window needed. The printer lookup is passed
// in as a function so that it can also be made to fail.
TEST(YaziciIpucu, AyaraGoreUcSatir) {
  struct Ornek {
    const char* ayar;
    std::string secili;
    // Makes the lookup throw. The tooltip must survive that and show "yok" as the default printer.
    bool secili_atar;
    const char* beklenen;
  };
  const Ornek ornekler[] = {
      {R"({"yazici_adi": "Zebra", "baski_tercihi": " etiket "})", "", false,
       "Yazıcı: Zebra\nKâğıt: 60 x 40 mm etiket\nTıklayın: Ayarlar › Yazıcı"},
      {R"({"yazici_adi": "   "})", "Varsayilan", false,
       "Yazıcı seçilmedi — sistem varsayılanı: Varsayilan\nKâğıt: 80 mm termal fiş\nTıklayın: Ayarlar › Yazıcı"},
      {R"({"baski_tercihi": "termal"})", "", true,
       "Yazıcı seçilmedi — sistem varsayılanı: yok\nKâğıt: 80 mm termal fiş\nTıklayın: Ayarlar › Yazıcı"},
  };
  for (const auto& o : ornekler) {
    auto secili = [&]() -> std::string {
      if (o.secili_atar) throw std::runtime_error("yazıcı listesi okunamadı");
      return o.secili;
    };
    // The rows cover the clean-up of the settings: " etiket " is trimmed and selects the 60 x 40
    // label, a name of three spaces counts as no printer, and a missing preference gives the 80 mm
    // receipt.
    EXPECT_EQ(yazici_ipucu_metni(core::Sozluk::parse(o.ayar), secili), o.beklenen) << o.ayar;
  }
}

TEST_F(UiTest, YuvarlakDugmeKomutuKendisiyleCagirirUstundeRenkDegisir) {
  std::vector<std::string> gelen;
  // Returning an empty image forces the fallback, in which the button consists of a plain oval and
  // a text item that can be inspected one by one.
  ortam().yumusak_gorsel([](auto&&...) { return tk::Foto(); });  // görüntü yapılamıyor
  auto d = yuvarlak_dugme(Widget::kok(*y), "#FFFFFF", "i", [&](const Widget& w) { gelen.push_back(w.yol()); });
  goster(d);
  EXPECT_EQ(d.al("-width").tamsayi(), 27);
  const auto ogeler = d.komut("find", {"all"}).metinler();
  ASSERT_EQ(ogeler.size(), 2u);
  EXPECT_EQ(d.komut("type", {Obj(ogeler[0])}).metin(), "oval");  // düz oval
  // The text sits at the centre of the 27 px canvas: 27 / 2 = 13.5.
  EXPECT_EQ(koordinatlar(d, ogeler[1]), (std::vector<double>{13.5, 13.5}));
  y->cagir({"event", "generate", d.yol(), "<Enter>"});
  EXPECT_EQ(d.komut("itemcget", {Obj(ogeler[0]), "-fill"}).metin(), "#D2E6FA");
  EXPECT_EQ(d.komut("itemcget", {Obj(ogeler[1]), "-fill"}).metin(), UygRenk::P_MINT);
  y->cagir({"event", "generate", d.yol(), "<Leave>"});
  EXPECT_EQ(d.komut("itemcget", {Obj(ogeler[0]), "-fill"}).metin(), "#E1E8F1");
  // The release at (200, 200) lies far outside the 27 px button and still runs the command, so the
  // position of the pointer plays no part. The callback receives the button itself.
  y->cagir({"event", "generate", d.yol(), "<ButtonRelease-1>", "-x", 200, "-y", 200});
  EXPECT_EQ(gelen, std::vector<std::string>{d.yol()});

  ortam().yumusak_gorsel({});  // pencere takımının kendi görüntüsü
  auto g = yuvarlak_dugme(Widget::kok(*y), "#FFFFFF", "i", {});
  EXPECT_EQ(g.komut("type", {Obj(g.komut("find", {"all"}).metinler()[0])}).metin(), "image");
}

// İki temada üst çubuklu bir sayfa başlığı: hiçbir etiket kırpılmaz; xwd varsa görüntü test çıktısına.
TEST_F(UiTest, UstCubukIkiTemadaSigar) {
  SahteUygulama app(*y, *ikonlar);
  auto kok = Widget::kok(*y);
  y->cagir({"wm", "geometry", ".", "1100x150+0+0"});
  // Both headers stay packed one below the other, so a single layout pass further down measures
  // the labels of both themes.
  for (const char* tema : {"acik", "koyu"}) {
    ortam().tema(tema);
    auto baslik = Widget::olustur(*y, "frame", kok, {{"-bg", Obj(UygRenk::P_NAVY)}});
    baslik.pack({{"-fill", "x"}});
    auto ad = Widget::olustur(*y, "label", baslik,
                              {{"-text", "ANA SAYFA"}, {"-bg", Obj(UygRenk::P_NAVY)}, {"-fg", Obj(UygRenk::P_BEYAZ)},
                               {"-font", yt("Segoe UI", 16, {"bold"}).tcl(*y)}});
    ad.pack({{"-side", "left"}, {"-padx", 16}, {"-pady", 14}});
    auto serit = yenile_dugmesi(app, baslik, [] {}, UygRenk::P_NAVY);
    serit.pack({{"-side", "right"}, {"-padx", 16}});
  }
  // Lets Tk finish the layout. Before that, winfo width does not yet report the size the labels
  // are really given.
  y->guncelle();
  for (const auto& w : kart_alt(kok)) {
    if (y->cagir({"winfo", "class", w.yol()}).metin() != "Label") continue;
    // A label that receives less width than it requests has its text cut off, so requested width
    // must not exceed actual width.
    EXPECT_LE(y->cagir({"winfo", "reqwidth", w.yol()}).tamsayi(), y->cagir({"winfo", "width", w.yol()}).tamsayi())
        << w.al("-text").metin();
  }
  // The screenshot is optional: where the tools are not installed this block is skipped, and the
  // width checks above stand on their own.
  if (std::system("command -v xwd >/dev/null && command -v pnmtopng >/dev/null") == 0) {
    const auto hedef = morvadelin::test::test_cikti_klasoru() / "ust_cubuk.png";
    const auto xwd = klasor->yol() / "ekran.xwd";
    const std::string komut = "xwd -root -silent -out '" + xwd.string() + "' && xwdtopnm '" + xwd.string() +
                              "' 2>/dev/null | pnmtopng > '" + hedef.string() + "'";
    EXPECT_EQ(std::system(komut.c_str()), 0);
  }
}

}  // namespace
}  // namespace morvadelin::ui::test

namespace morvadelin::ui::test {
namespace {

// Sürüm kapsülü: dinlenirken ince kenarlı gri hap, imleç üstündeyken mavi ve "⬇ Güncelle"; başka
// işaret sözcük almaz; genişlik yazıyla büyür; görüntü yapılamazsa düz şekillerle aynı geometri.
TEST_F(UiTest, SurumKapsuluHoverVeIsaretleCizilir) {
  std::vector<std::string> anahtarlar;
  // Wraps the real drawing function and records which image was requested, as key, size and
  // ground. The drawing itself still happens, so the capsule goes through its normal image path.
  ortam().yumusak_gorsel([&](tk::Yorumlayici& yy, const std::string& a, int w, int h, const std::string& zemin,
                             const Boyayici& ciz) {
    anahtarlar.push_back(a + "|" + std::to_string(w) + "x" + std::to_string(h) + "|" + zemin);
    return yumusak_gorsel(yy, a, w, h, zemin, ciz).value_or(tk::Foto());
  });
  int tiklama = 0;
  SurumKapsulu* tiklanan = nullptr;
  // The callback stores the address of the capsule it is given, so that the end of the test can
  // compare it with the object created here.
  auto k = SurumKapsulu::olustur(Widget::kok(*y), "#FAFAFA", "v1.2.3", GNCL_SIMGE, [&](SurumKapsulu& s) {
    ++tiklama;
    tiklanan = &s;
  });
  goster(k->tuval());
  const Widget cv = k->tuval();
  auto yazi_ogesi = [&] {
    // Searches for the text item each time instead of keeping its id, so the checks do not depend
    // on an item surviving a redraw.
    for (const auto& o : cv.komut("find", {"all"}).metinler())
      if (cv.komut("type", {Obj(o)}).metin() == "text") return o;
    return std::string();
  };
  const YaziTanimi yazi = yt("Segoe UI", 9);
  auto olc = [&](const std::string& m) {
    // Measures with Tk and the capsule's own font, because text widths differ between machines and
    // cannot be written down as constants.
    return static_cast<int>(y->cagir({"font", "measure", yazi.tcl(*y), Obj(m)}).tamsayi());
  };
  struct Ornek {
    bool ust;
    std::string isaret, metin, renk;
  };
  // The rows run on one capsule, so each starts from the state the last one left. Hovering adds
  // the word only next to the arrow, while the dots just change colour.
  const Ornek ornekler[] = {
      {false, "⬇", "v1.2.3   ⬇", T::YAZI2},
      {true, "⬇", "v1.2.3   ⬇ Güncelle", T::MAVI},
      {true, "…", "v1.2.3   …", T::MAVI},
      {false, "…", "v1.2.3   …", T::YAZI2},
  };
  for (const auto& o : ornekler) {
    // Cleared for each row, so that the last recorded key belongs to the drawing caused by this
    // row.
    anahtarlar.clear();
    k->isaret_ayarla(o.isaret);
    k->ustunde(o.ust);
    const std::string t = yazi_ogesi();
    EXPECT_EQ(cv.komut("itemcget", {Obj(t), "-text"}).metin(), o.metin);
    EXPECT_EQ(cv.komut("itemcget", {Obj(t), "-fill"}).metin(), o.renk);
    // The height is the scaled 26, and the width adds one full height to the text, which leaves
    // half a height at each end for the round caps.
    const int H = ol(26), W = olc(o.metin) + H;
    EXPECT_EQ(cv.al("-width").tamsayi(), W) << o.metin;
    EXPECT_EQ(cv.al("-height").tamsayi(), H);
    EXPECT_EQ(koordinatlar(cv, t), (std::vector<double>{W / 2.0, H / 2.0}));
    ASSERT_FALSE(anahtarlar.empty());
    // The key carries the border colour, blue under the pointer and grey otherwise. Without it two
    // looks of the same size would share one image key.
    EXPECT_EQ(anahtarlar.back(), "kapsul|" + (o.ust ? T::MAVI : T::KENAR) + "|" + std::to_string(W) + "x" +
                                     std::to_string(H) + "|#FAFAFA");
  }
  EXPECT_EQ(k->isaret(), "…");  // hover işareti değiştirmez

  // Görüntü yapılamıyor: kenar rengi dıştan, zemin bir piksel içeriden.
  ortam().yumusak_gorsel([](auto&&...) { return tk::Foto(); });
  // Returns to the resting look before the shapes are read, since the expected list uses the
  // resting border colour.
  k->ustunde(false);
  k->isaret_ayarla(GNCL_SIMGE);
  const int H = ol(26), W = cv.al("-width").tamsayi();
  std::vector<std::pair<std::string, std::vector<double>>> sekiller;
  for (const auto& o : cv.komut("find", {"all"}).metinler()) {
    const std::string tur = cv.komut("type", {Obj(o)}).metin();
    // The text was checked above, so only the shapes that replace the image are collected here.
    if (tur == "text") continue;
    sekiller.emplace_back(tur + " " + cv.komut("itemcget", {Obj(o), "-fill"}).metin(), koordinatlar(cv, o));
  }
  // H / 2 is an integer division done before the conversion to double: a height of 23 would give
  // 11 and not 11.5. The expected rectangles start and end at this truncated value.
  const double h = H, w = W, y2 = H / 2;
  const std::vector<std::pair<std::string, std::vector<double>>> beklenen = {
      {"oval " + T::KENAR, {0, 0, h, h}},          {"oval " + T::KENAR, {w - h, 0, w, h}},
      {"rectangle " + T::KENAR, {y2, 0, w - y2, h}}, {"oval #FAFAFA", {1, 1, h - 1, h - 1}},
      {"oval #FAFAFA", {w - h + 1, 1, w - 1, h - 1}}, {"rectangle #FAFAFA", {y2, 1, w - y2, h - 1}},
  };
  // The comparison includes the order. find all lists the lowest item first, so the border shapes
  // must come before the ground shapes that cover all but their one-pixel edge.
  EXPECT_EQ(sekiller, beklenen);

  // Komut bırakılınca, basılınca değil.
  y->cagir({"event", "generate", cv.yol(), "<ButtonPress-1>", "-x", 3, "-y", 3});
  EXPECT_EQ(tiklama, 0);
  y->cagir({"event", "generate", cv.yol(), "<ButtonRelease-1>", "-x", 3, "-y", 3});
  EXPECT_EQ(tiklama, 1);
  // Compares addresses, so the callback must have been given this very capsule and not a copy.
  EXPECT_EQ(tiklanan, k.get());
}

}  // namespace
}  // namespace morvadelin::ui::test
