/*
 * Runs the user interface in tests and measures what a user could see and reach: fixtures prepare
 * the services, helpers send input, and checks walk the Tk widget tree. The GuiOrtam setters here
 * install a service and register its undo with geri_alinca; GuiTest::SetUp installs them before
 * the interpreter is built, and TearDown removes them after it is gone. Synthetic input goes
 * through Tk's event generate or invoke, while the gercek_ functions go through the X server, so
 * their effect arrives later and has to be waited for. The layout checks compare boxes in screen
 * coordinates and return lists of problem texts, empty when nothing was found. pencereleri_sina
 * combines these checks over a table of windows, screen sizes and themes.
 */
#include "destek/gui_test.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/arka_is.h"
#include "core/yollar.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/ekran.h"
#include "destek/uctan_uca.h"
#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/okutma_reddi.h"
#include "ui/soru_beklemesi.h"
#include "platform/sistem.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "ui/tema.h"

// Xlib'in makroları (None, Status, True) yukarıdaki başlıklara karışmasın: en sonda.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace morvadelin::test {

// The undo installs nullptr, not the desktop that was there before, so a second call replaces the
// first one for good within the test.
GuiOrtam& GuiOrtam::masaustu(std::shared_ptr<platform::Masaustu> m) {
  ui::masaustu_kur(std::move(m));
  geri_alinca([] { ui::masaustu_kur(nullptr); });
  return *this;
}

GuiOrtam& GuiOrtam::ayar_okuyucu(std::function<core::Sozluk()> okuyucu) {
  ui::ayar_okuyucu_kur(std::move(okuyucu));
  geri_alinca([] { ui::ayar_okuyucu_kur(nullptr); });
  return *this;
}

// Unlike the other setters, this one remembers the previous main window and puts it back, so a
// nested use returns to the outer one. The pointer is captured by value because the undo runs long
// after this call has ended.
GuiOrtam& GuiOrtam::ana_pencere(ui::Uygulama* uyg) {
  ui::Uygulama* eski = ui::ANA_PENCERE();
  ui::ana_pencere_kur(uyg);
  geri_alinca([eski] { ui::ana_pencere_kur(eski); });
  return *this;
}

// The undo returns to "acik" whatever theme was active before, which gives each test the same
// starting theme.
GuiOrtam& GuiOrtam::tema(std::string_view ad) {
  ui::tema_uygula(ad);
  geri_alinca([] { ui::tema_uygula("acik"); });
  return *this;
}

GuiOrtam& GuiOrtam::yumusak_gorsel(ui::YumusakGorselFn fn) {
  ui::yumusak_gorsel_bagla(std::move(fn));
  geri_alinca([] { ui::yumusak_gorsel_bagla({}); });
  return *this;
}

GuiOrtam& GuiOrtam::tema_bagla(tk::Yorumlayici* y) {
  ui::tema_baglan(y);
  geri_alinca([] { ui::tema_baglan(nullptr); });
  return *this;
}

// An ASSERT inside ekrani_ac leaves only that function, so the failure has to be checked here
// before anything else is built. The paths point into the temporary folder and the desktop and
// theme are in place before yorumlayici_kur, so code that runs while the interpreter starts
// already finds them.
void GuiTest::SetUp() {
  ekrani_ac();
  if (HasFatalFailure()) return;
  klasor = gecici_klasor_ac();
  ortam_->yollar(program_klasoru(), klasor->yol()).gunluk(klasor->yol() / "morvadelin.log");
  masaustu = std::make_shared<platform::SahteMasaustu>();
  masaustu->monitor_ekle({0, 0, 1600, 1000}, platform::Dikdortgen{0, 0, 1600, 960}, true);
  ortam_->masaustu(masaustu);
  ortam_->tema("acik");
  yorumlayici_kur();
}

// The order follows who uses whom: the page objects hold references to the interpreter, so they go
// first, and the temporary folder goes last because the paths and the log point into it until
// geri_al.
void GuiTest::TearDown() {
  sayfa_ortami_sok();
  // Yorumlayıcı hizmetlerden önce gider: açık kalan pencereler yok edilirken hâlâ kurulu olsunlar.
  TkTaban::TearDown();
  ortam_->geri_al();
  klasor.reset();
}

// The X11 desktop replaces the fake one only as the installed service. The masaustu member still
// holds the fake, and ulasilamayanlar and ad_okunmayanlar take their monitor list from that
// member.
void GercekMasaustuTesti::SetUp() {
  GuiTest::SetUp();
  if (HasFatalFailure()) return;
  x11 = platform::x11_masaustu();
  ASSERT_TRUE(x11);
  ortam().masaustu(x11);
}

void GercekMasaustuTesti::TearDown() {
  // Yöneticinin masaüstü yorumlayıcı giderken de kurulu kalmasın: pencereler sahte masaüstünde kapanır.
  ortam().geri_al();
  // The base TearDown calls geri_al once more, so a second call with nothing left to undo has to
  // stay harmless.
  GuiTest::TearDown();
}

platform::PencereNo GercekMasaustuTesti::no(const std::string& w) {
  return static_cast<platform::PencereNo>(tk::sarici_pencere(*y, w));
}

// boy is a Tk geometry such as 1366x768 and is applied first, so pages are built against the
// requested size. uyg must exist before its address is handed to ui, and cubuk is built from
// ikonlar, so the order of these lines is fixed. sayfa_ortami_sok takes them apart in reverse.
void GuiTest::sayfa_ortami_kur(std::optional<std::string> simdi, const std::string& boy) {
  y->cagir({"wm", "geometry", ".", tk::Obj(boy)});
  uyg = std::make_unique<DenemeUygulama>(*y);
  uyg->simdi = std::move(simdi);
  ui::ana_pencere_kur(uyg.get());
  ikonlar = std::make_unique<ui::IkonOnbellegi>(*y);
  cubuk = std::make_unique<ui::UstCubukUygulamasi>(*y, *ikonlar);
  sahte.sayfalar.cubuk = cubuk.get();
}

void GuiTest::sayfa_ortami_sok() {
  // uyg doubles as the mark that the page environment exists, so tests that never built one, or
  // already removed it, pass through TearDown without effect.
  if (!uyg) return;
  // ui and sahte hold plain pointers to objects owned by this fixture. They are cleared before the
  // owners are reset, otherwise they would point to destroyed objects for a while.
  ui::ana_pencere_kur(nullptr);
  sahte.sayfalar.cubuk = nullptr;
  cubuk.reset();
  ikonlar.reset();
  uyg.reset();
}

// Needs sayfa_ortami_kur first, because it dereferences uyg. The page is placed with relative
// width and height 1, so it fills the root window and follows it when the size changes.
std::shared_ptr<ui::Sayfa> GuiTest::sayfa_kabugu(const std::string& anahtar, const std::string& baslik) {
  auto s = ui::Sayfa::olustur(tk::Widget::kok(*y), *uyg, anahtar, baslik, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
  s->widget().place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  return s;
}

// Changes the theme in a running interpreter: besides ui::tema_uygula, the widget defaults and
// table styles are written again for the root. No undo is registered here; the one left by SetUp
// brings back "acik" at the end.
void GuiTest::tema_kur(std::string_view ad) {
  ui::tema_uygula(ad);
  ui::T::varsayilanlar(tk::Widget::kok(*y));
  ui::T::tablo_stil(tk::Widget::kok(*y));
}

void GuiTest::isleri_bitir() {
  while (!sirali_isler.empty()) {
    // The job is moved out and removed from the queue before it runs, so it may append further
    // jobs without touching its own entry. Those are run by the same loop, which ends only when
    // the queue is empty; a job that requeues itself without end would hold the test here.
    auto fn = std::move(sirali_isler.front());
    sirali_isler.pop_front();
    fn();
  }
  sahte.zamanlama.gonderilenleri_calistir();
  y->guncelle();
}

// Fires the first recorded timer whose delay is exactly ms, without waiting, and tells whether
// there was one. With delays 50, 200 and 200, a call with 200 runs the second entry and leaves 50
// and 200 behind.
bool GuiTest::zamanlayici_calistir(int ms) {
  auto& kurulan = sahte.zamanlama.kurulan;
  for (std::size_t i = 0; i < kurulan.size(); ++i) {
    if (kurulan[i].ms != ms) continue;
    // The function is taken out and its entry erased before the call, because it may set new
    // timers and so change the vector being walked. Returning right after it means the index is
    // not used again on the changed vector.
    auto fn = std::move(kurulan[i].fn);
    kurulan.erase(kurulan.begin() + static_cast<long>(i));
    fn();
    y->guncelle();
    return true;
  }
  return false;
}

void GuiTest::veritabani_kur() {
  data::program_surumu_kur("9.9.9");
  data::db_hazirla();
}

void GuiTest::depo_kur() {
  ortam_->depo(depo);
  // Opening the stream creates the file, and empties it if it already has content; the temporary
  // stream closes at the end of the statement, so the file is on disk before the next step.
  std::ofstream(core::yollar().DB_YOLU) << "";
}

// Waits up to ten seconds for a question around w to start taking answers, or to disappear, and
// then clicks. The result of the wait is ignored; whether the click was possible is decided by
// gercek_tikla_hemen.
bool gercek_tikla(tk::Yorumlayici& y, const std::string& w) {
  // Sorunun ilk beklemesindeki tık yanıt sayılmaz: eczacı gibi soruyu görünce tıklanır.
  if (const std::string k = ui::soru_koku(y, w); !k.empty())
    olaylarla_bekle(y, [&] { return !tk::Widget(y, k).winfo_exists() || ui::soru_yanit_alir(y, k); }, 10000);
  return gercek_tikla_hemen(y, w);
}

// Clicks with the real pointer in the middle of w and returns false without clicking if the
// pointer never gets there. True means only that the click was sent; its effect still has to be
// waited for.
bool gercek_tikla_hemen(tk::Yorumlayici& y, const std::string& w) {
  const auto girdi = platform::x11_girdi();
  if (!girdi) return false;
  const tk::Widget o(y, w);
  // Yönetici pencereyi eşledikten sonra da taşıyabilir: imleç öğenin üstünde görünene dek yeniden
  // götürülür, tık ancak o zaman gider.
  const bool ustunde = olaylarla_bekle(y, [&] {
    // Size and middle are read again in each round, since the widget may still be resized while
    // waiting. An 80 by 24 widget is aimed at 40,12.
    y.cagir({"event", "generate", w, "<Motion>", "-warp", 1, "-x", tk::Obj(o.winfo_width() / 2), "-y",
             tk::Obj(o.winfo_height() / 2)});
    y.guncelle();
    const auto xy = y.cagir({"winfo", "pointerxy", w}).ogeler();
    // The widget under the pointer must be w itself. A child of w or another window covering the
    // middle gives a different path, so the click cannot land on the wrong target.
    return xy.size() == 2 && y.cagir({"winfo", "containing", "-displayof", w, xy[0], xy[1]}).metin() == w;
  });
  return ustunde && girdi->tikla();
}

// Presses and releases one key, named by its X keysym, over a connection of its own. False means
// there was no display, no XTest, or no key carrying that symbol; true does not mean that the
// application has already received it.
bool gercek_tus(const std::string& keysym) {
  const char* ekran = std::getenv("DISPLAY");
  if (!ekran) return false;
  Display* d = XOpenDisplay(ekran);
  if (!d) return false;
  int olay = 0, hata = 0, ana = 0, alt = 0;
  bool tamam = XTestQueryExtension(d, &olay, &hata, &ana, &alt);
  const KeySym ks = XStringToKeysym(keysym.c_str());
  // Key code 0 is not a real key: Xlib returns it for a symbol missing from the current keyboard
  // mapping, and it is used here for an unknown name as well.
  const KeyCode kod = ks == NoSymbol ? 0 : XKeysymToKeycode(d, ks);
  tamam = tamam && kod != 0;
  if (tamam) {
    XTestFakeKeyEvent(d, kod, True, CurrentTime);
    XTestFakeKeyEvent(d, kod, False, CurrentTime);
    // The fake events only sit in Xlib's buffer until now. XSync sends them and waits until the
    // server has processed them, before the connection is closed.
    XSync(d, False);
  }
  XCloseDisplay(d);
  return tamam;
}

namespace {
// Kökün görünen çerçevesiz (override-redirect) çocukları.
std::vector<Window> cercevesizler(Display* d) {
  std::vector<Window> v;
  Window kok = 0, ust = 0, *cocuklar = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &kok, &ust, &cocuklar, &n)) return v;
  for (unsigned i = 0; i < n; ++i) {
    // IsViewable also requires the ancestors to be mapped, and here the only ancestor is the root,
    // so these are the windows now on the screen. The child list is allocated by XQueryTree and
    // has to be released with XFree.
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, cocuklar[i], &a) && a.override_redirect && a.map_state == IsViewable)
      v.push_back(cocuklar[i]);
  }
  if (cocuklar) XFree(cocuklar);
  return v;
}
}  // namespace

// Holds Alt, taps Tab and reports whether an override-redirect window that was not there before
// appeared within ten seconds. Such windows bypass the window manager's normal handling, which is
// why a switcher popup can be recognised this way.
bool gercek_alt_tab() {
  const char* ekran = std::getenv("DISPLAY");
  if (!ekran) return false;
  Display* d = XOpenDisplay(ekran);
  if (!d) return false;
  int olay = 0, hata = 0, ana = 0, alt = 0;
  const KeyCode alt_tus = XKeysymToKeycode(d, XK_Alt_L), tab = XKeysymToKeycode(d, XK_Tab);
  bool goruldu = false;
  if (XTestQueryExtension(d, &olay, &hata, &ana, &alt) && alt_tus && tab) {
    // Taken before the keys are sent, so tooltips or other frameless windows already open are not
    // mistaken for the new one.
    const auto once = cercevesizler(d);
    XTestFakeKeyEvent(d, alt_tus, True, CurrentTime);
    XTestFakeKeyEvent(d, tab, True, CurrentTime);
    XTestFakeKeyEvent(d, tab, False, CurrentTime);
    XSync(d, False);
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!goruldu && std::chrono::steady_clock::now() < son) {
      for (Window w : cercevesizler(d))
        if (std::find(once.begin(), once.end(), w) == once.end()) goruldu = true;
      if (!goruldu) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Alt has to stay down during the search, since releasing it ends the switching. It is
    // released whether or not a window was seen; otherwise the server would go on treating it as
    // held in later key presses.
    XTestFakeKeyEvent(d, alt_tus, False, CurrentTime);
    XSync(d, False);
  }
  XCloseDisplay(d);
  return goruldu;
}

// Tells whether the X input focus is in the given window or in one of its descendants. Number 0 is
// refused at once, because it would stand for no window.
bool x_odagi_icinde(unsigned long pencere) {
  const char* ekran = std::getenv("DISPLAY");
  if (!ekran || pencere == 0) return false;
  Display* d = XOpenDisplay(ekran);
  if (!d) return false;
  Window odak = 0;
  int dur = 0;
  XGetInputFocus(d, &odak, &dur);
  bool icinde = false;
  // Odaktaki pencereden köke doğru: aranan pencere ya kendisi ya da bir üstü.
  for (Window w = odak; w != 0 && w != PointerRoot && !icinde;) {
    icinde = w == pencere;
    Window kok = 0, ust = 0, *cocuklar = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &kok, &ust, &cocuklar, &n)) break;
    if (cocuklar) XFree(cocuklar);
    if (w == kok) break;
    w = ust;
  }
  XCloseDisplay(d);
  return icinde;
}

bool x_odagi_icinde(tk::Yorumlayici& y, const std::string& ust_pencere) {
  Window ic = 0;
  try {
    // winfo id returns text such as 0x1a00007; base 16 accepts the 0x prefix.
    ic = std::strtoul(y.cagir({"winfo", "id", ust_pencere}).metin().c_str(), nullptr, 16);
  } catch (const tk::TclHatasi&) {
    return false;
  }
  // Tk odağı üst pencerenin sarmalayıcısına (winfo id'nin üstü) verir; odak onun altındaysa da olur.
  Window sarmalayici = 0;
  // XQueryTree reports the parent of the inner window as its fifth argument, and that is the
  // wrapper. If the connection or the query fails, the value stays 0 and the inner window is used
  // below.
  if (Display* d = XOpenDisplay(std::getenv("DISPLAY"))) {
    Window kok = 0, *cocuklar = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, ic, &kok, &sarmalayici, &cocuklar, &n) && cocuklar) XFree(cocuklar);
    XCloseDisplay(d);
  }
  return x_odagi_icinde(sarmalayici ? sarmalayici : ic);
}

namespace {
// Harfler (ve istenirse Enter) tek XTest yığınında: sunucu hepsini bir okumada işler, tuşların sunucu
// zamanları arasında sınamanın kendi gecikmesi (yükte bağlantı açmak, iş parçacığının sırası) olmaz.
bool yigin_yaz(std::string_view ascii, bool enter) {
  // Takes ASCII letters, digits and the colon. The first character without a usable key stops the
  // loop and gives false, but the keys buffered before it are still sent by the XSync at the end.
  const char* ekran = std::getenv("DISPLAY");
  if (!ekran) return false;
  Display* d = XOpenDisplay(ekran);
  if (!d) return false;
  int olay = 0, hata = 0, ana = 0, alt = 0;
  bool tamam = XTestQueryExtension(d, &olay, &hata, &ana, &alt);
  // Also needed for its timing: the first lookup makes Xlib fetch the keyboard mapping, so this
  // round trip happens before any key event is in the buffer.
  const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  for (char c : ascii) {
    if (!tamam) break;
    // İki nokta (saat) ABD düzeninde Shift ile: tuşun kendi simgesi noktalı virgüldür.
    const bool buyuk = (c >= 'A' && c <= 'Z') || c == ':';
    // A capital is typed as Shift plus the key of its small letter: for K the events are Shift
    // down, k down, k up, Shift up. Shift is released after each capital, so the next character
    // does not inherit it.
    const char kucuk = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // XStringToKeysym expects a symbol's name. For letters and digits the name is the character
    // itself, but the colon is called "colon", so it uses its constant.
    const char ad[2] = {kucuk, 0};
    const KeySym ks = c == ':' ? XK_colon : XStringToKeysym(ad);
    const KeyCode kod = ks == NoSymbol ? 0 : XKeysymToKeycode(d, ks);
    tamam = kod != 0;
    if (!tamam) break;
    if (buyuk) XTestFakeKeyEvent(d, shift, True, CurrentTime);
    XTestFakeKeyEvent(d, kod, True, CurrentTime);
    XTestFakeKeyEvent(d, kod, False, CurrentTime);
    if (buyuk) XTestFakeKeyEvent(d, shift, False, CurrentTime);
  }
  // Enter goes into the same batch, and only if all the characters could be typed, so a
  // half-written code is not confirmed.
  if (tamam && enter) {
    const KeyCode giris = XKeysymToKeycode(d, XK_Return);
    tamam = giris != 0;
    if (tamam) {
      XTestFakeKeyEvent(d, giris, True, CurrentTime);
      XTestFakeKeyEvent(d, giris, False, CurrentTime);
    }
  }
  XSync(d, False);
  XCloseDisplay(d);
  return tamam;
}
}  // namespace

bool gercek_yaz(std::string_view ascii) { return yigin_yaz(ascii, false); }

bool gercek_okut(std::string_view kod) { return yigin_yaz(kod, true); }

// Clicks wherever the pointer already is and waits until the application has seen it. The release
// is counted, not the press, so both halves have arrived when this returns true.
bool GuiTest::gercek_tik_varsin() {
  // The counter is shared with the handler, so it stays valid for as long as the handler object
  // lives, even beyond this function.
  auto varan = std::make_shared<int>(0);
  const int k = ui::fare_isleyici_ekle(*y, [varan](const tk::Yorumlayici::FareOlayi& f) -> std::optional<bool> {
    if (f.dugme == 1 && !f.basildi) ++*varan;
    return std::nullopt;
  });
  auto girdi = platform::x11_girdi();
  const bool vardi = girdi && girdi->tikla() && bekle([&] { return *varan > 0; }, 20000);
  ui::fare_isleyici_cikar(*y, k);
  for (int i = 0; i < 3; ++i) y->guncelle();
  return vardi;
}

// Sends a left Shift through the X server and waits until the handler sees it. Events sent earlier
// over the same path should have been delivered by then, and Shift alone types no character.
bool GuiTest::girdi_varsin() {
  auto varan = std::make_shared<int>(0);
  const int k = ui::tus_isleyici_ekle(*y, [varan](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    if (t.keysym != "Shift_L") return std::nullopt;
    if (t.basildi) ++*varan;
    return true;
  });
  const bool vardi = gercek_tus("Shift_L") && bekle([&] { return *varan > 0; }, 20000);
  ui::tus_isleyici_cikar(*y, k);
  for (int i = 0; i < 3; ++i) y->guncelle();
  return vardi;
}

// Runs waiting Tcl timers at once instead of letting their time pass. Each round takes a snapshot
// of the pending ids, so a timer set by one of these scripts is picked up in the next round. A
// script that sets itself again would never run out; kusak limits how many rounds are spent on it.
void GuiTest::zamanlayicilari_one_al(int kusak) {
  for (int k = 0; k < kusak; ++k) {
    olaylari_isle();
    const auto kimlikler = y->cagir({"after", "info"}).metinler();
    if (kimlikler.empty()) return;
    for (const auto& id : kimlikler) {
      std::string betik;
      try {
        // For one id, after info returns the script and its kind. Idle handlers have the kind idle
        // and are left to the event loop.
        const auto bilgi = y->cagir({"after", "info", tk::Obj(id)}).ogeler();
        if (bilgi.size() < 2 || bilgi[1].metin() != "timer") continue;
        betik = bilgi[0].metin();
        // Cancelled before its script runs, otherwise the same timer would fire a second time when
        // its delay expires.
        y->cagir({"after", "cancel", tk::Obj(id)});
      } catch (const tk::TclHatasi&) {
        continue;  // önceki betik bu zamanlayıcıyı iptal etti
      }
      try {
        // Tcl runs after scripts at global level, and uplevel #0 gives the script that same scope.
        // An error is stored in hatalar, so the remaining timers still run and the failure is not
        // lost.
        y->cagir({"uplevel", "#0", tk::Obj(betik)});
      } catch (const tk::TclHatasi& e) {
        hatalar.push_back(std::string("Yakalanmamış hata: ") + e.what());
      }
    }
  }
  olaylari_isle();
}

void GuiTest::ardi_bitsin() {
  // Zamanlayıcının başlattığı iş, işin kurduğu zamanlayıcı: iki tur zinciri kapatır.
  for (int tur = 0; tur < 2; ++tur) {
    // A timeout is recorded with EXPECT and not ASSERT, so the timers are still moved forward and
    // later steps find as little unfinished work as possible.
    EXPECT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20))) << "arka işler bitmedi";
    zamanlayicilari_one_al();
  }
}

// Searches below kok in depth-first order and returns the first match, or an empty string. kok
// itself is not tested. With .a containing .a.x and a sibling .b, the order is .a, .a.x, .b.
std::string GuiTest::bul(const std::function<bool(const std::string&)>& kosul, const std::string& kok) {
  for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) {
    if (kosul(c)) return c;
    if (auto s = bul(kosul, c); !s.empty()) return s;
  }
  return {};
}

// Uses the same order as bul but does not stop at a match, so matches nested inside other matches
// are listed too, a parent before its children.
std::vector<std::string> GuiTest::hepsini_bul(const std::function<bool(const std::string&)>& kosul,
                                              const std::string& kok) {
  std::vector<std::string> v;
  for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) {
    if (kosul(c)) v.push_back(c);
    auto alt = hepsini_bul(kosul, c);
    v.insert(v.end(), alt.begin(), alt.end());
  }
  return v;
}

std::string GuiTest::bul(std::string_view sinif_adi, std::string_view yazi, const std::string& kok) {
  // The class is compared first because -text does not exist on all classes, and cget raises a Tcl
  // error for an unknown option.
  return bul([&](const std::string& w) { return sinif(w) == sinif_adi && secenek(w, "-text") == yazi; }, kok);
}

// Returns an empty tk::Widget when nothing matches, so the caller has to check it before use.
tk::Widget GuiTest::oge(std::string_view sinif_adi, std::string_view yazi, const std::string& kok) {
  const std::string yol = genis_oncelikli_bul(*y, std::string(sinif_adi), std::string(yazi), kok);
  return yol.empty() ? tk::Widget() : tk::Widget(*y, yol);
}

// The two orders differ in more than sequence. Depth order leaves kok out, since it uses
// hepsini_bul, while breadth order starts its queue with kok. If kok holds A with child A1, and B,
// depth visits A, A1, B and breadth visits kok, A, B, A1.
std::vector<std::string> GuiTest::yazilar(const std::string& sinif_adi, const std::string& kok, Sira sira_) {
  std::vector<std::string> r;
  if (sira_ == Sira::derinlik) {
    for (const auto& w : hepsini_bul([&](const std::string& w) { return sinif(w) == sinif_adi; }, kok))
      r.push_back(secenek(w, "-text"));
    return r;
  }
  std::vector<std::string> sira = {kok};
  while (!sira.empty()) {
    const std::string w = sira.front();
    sira.erase(sira.begin());
    if (sinif(w) == sinif_adi) r.push_back(secenek(w, "-text"));
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) sira.push_back(c);
  }
  return r;
}

namespace {
// Kökten başlayarak önce derinlik her yazı (ne, yazı, renk): etiket ya da tuvalin yazı öğesi.
void kart_gez(tk::Yorumlayici& y, const std::string& w,
              const std::function<void(const std::string&, const std::string&)>& yazi) {
  // The callback receives the text and its colour: -fg for a label, -fill for a canvas text item.
  // The widget's own texts come before those of its children.
  const std::string sinif = y.cagir({"winfo", "class", w}).metin();
  if (sinif == "Label") yazi(y.cagir({w, "cget", "-text"}).metin(), y.cagir({w, "cget", "-fg"}).metin());
  if (sinif == "Canvas") {
    // Öğeler çizim sırasıyla (kimlikleri artarak verilir; üst üste sıraları değişmiş olabilir).
    std::vector<long long> ogeler;
    for (const auto& i : y.cagir({w, "find", "all"}).ogeler()) ogeler.push_back(i.tamsayi());
    std::sort(ogeler.begin(), ogeler.end());
    for (const long long i : ogeler)
      if (y.cagir({w, "type", i}).metin() == "text")
        yazi(y.cagir({w, "itemcget", i, "-text"}).metin(), y.cagir({w, "itemcget", i, "-fill"}).metin());
  }
  for (const auto& c : y.cagir({"winfo", "children", w}).metinler()) kart_gez(y, c, yazi);
}
}  // namespace

std::vector<std::string> GuiTest::kart_yazilari(const std::string& kok) {
  std::vector<std::string> r;
  kart_gez(*y, kok, [&](const std::string& m, const std::string&) { r.push_back(m); });
  return r;
}

std::string GuiTest::yazi_rengi(const std::string& kok, const std::string& yazi) {
  // The optional separates "not found yet" from "found with an empty colour", so the first match
  // is kept even if a later one has the same text. The caller gets an empty string in both cases.
  std::optional<std::string> r;
  kart_gez(*y, kok, [&](const std::string& m, const std::string& renk) {
    if (!r && m == yazi) r = renk;
  });
  return r.value_or("");
}

// Looks only at direct children of the root. The toplevel test comes before wm title, which would
// raise an error for an ordinary widget.
std::string GuiTest::baslikli_pencere(const std::string& baslik) {
  for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
    if (y->cagir({"winfo", "toplevel", c}).metin() == c && y->cagir({"wm", "title", c}).metin() == baslik) return c;
  return "";
}

// Saves a picture of the window containing yol, as a PNG in the test output folder. xwd dumps the
// window, xwdtopnm and pnmtopng convert it, and the intermediate files stay in the temporary
// folder. If a tool gives no output within twenty seconds, no picture is written and the test does
// not fail for it.
void GuiTest::goruntu(const std::string& ad, const std::string& yol, bool cerceveyle) {
  if (cerceveyle) sure_gecsin(300);
  y->guncelle();
  const std::string ust = y->cagir({"winfo", "toplevel", yol}).metin();
  // wm frame gives the window manager's frame with the title bar, winfo id only the inner window.
  // Both are asked of the toplevel, not of yol.
  const std::string kimlik = y->cagir({cerceveyle ? "wm" : "winfo", cerceveyle ? "frame" : "id", ust}).metin();
  const std::filesystem::path xwd = klasor->yol() / (ad + ".xwd"), pnm = klasor->yol() / (ad + ".pnm");
  auto dosya = [](const std::filesystem::path& p, const std::string& icerik) {
    std::ofstream(p, std::ios::binary) << icerik;
  };
  const auto sinir = std::chrono::seconds(20);
  if (!platform::program_ciktisi({"/usr/bin/xwd", "-silent", "-id", kimlik, "-out", xwd.string()}, sinir)) return;
  auto p = platform::program_ciktisi({"/usr/bin/xwdtopnm", xwd.string()}, sinir);
  if (!p) return;
  dosya(pnm, *p);
  if (auto png = platform::program_ciktisi({"/usr/bin/pnmtopng", pnm.string()}, sinir))
    dosya(test_cikti_klasoru() / (ad + ".png"), *png);
}

std::string GuiTest::sinif(const std::string& w) { return y->cagir({"winfo", "class", w}).metin(); }

std::string GuiTest::secenek(const std::string& w, const char* s) { return y->cagir({w, "cget", s}).metin(); }

// -force takes the focus even if another application holds it. The update before it lets a new
// window be mapped, and the one after it processes the resulting focus events.
void GuiTest::odakla(const std::string& w) {
  y->guncelle();
  y->cagir({"focus", "-force", w});
  y->guncelle();
}

// The window manager may hand the focus elsewhere after it was requested, so it is requested again
// in each round until Tk reports w as focused and w is mapped.
bool GuiTest::odak_alana_dek(const tk::Widget& w) {
  return bekle([&] {
    if (y->cagir({"focus"}).metin() != w.yol()) w.focus_force();
    return w.winfo_ismapped() && y->cagir({"focus"}).metin() == w.yol();
  });
}

// The binding keeps a reference to asagi, so the caller's counter must live at least as long as
// the listbox.
tk::Widget GuiTest::asagi_sayan_liste(const tk::Widget& ust, int& asagi) {
  const tk::Widget liste = tk::Widget::olustur(*y, "listbox", ust);
  for (const char* s : {"bir", "iki", "üç"}) liste.komut("insert", {"end", s});
  liste.pack({{"-fill", "both"}, {"-expand", 1}});
  liste.bagla("<Down>", tk::OlayGeri([&asagi](const tk::Olay&) {
                ++asagi;
                return tk::Sonuc::Devam;
              }));
  return liste;
}

// True when w does not belong to a question, when the question has closed, or when it accepts
// answers. False means that ten seconds passed without any of these.
bool GuiTest::soru_yanit_alsin(const std::string& w) {
  const std::string k = ui::soru_koku(*y, w);
  return k.empty() || bekle([&] { return !tk::Widget(*y, k).winfo_exists() || ui::soru_yanit_alir(*y, k); }, 10000);
}

void GuiTest::tus(const std::string& w, std::string_view dizi) {
  soru_yanit_alsin(w);
  // Tk sends generated key events to the application's focus window, so w has to be focused first
  // or the key would go to another widget.
  odakla(w);
  y->cagir({"event", "generate", w, tk::Obj(dizi)});
  y->guncelle();
  olaylari_isle();
}

// A failed ASSERT leaves only this function; the calling test continues unless it checks for fatal
// failures.
void GuiTest::tikla(const std::string& w) {
  ASSERT_TRUE(bekle([&] { return tk::Widget(*y, w).winfo_ismapped(); })) << w << " görünmedi";
  ASSERT_TRUE(soru_yanit_alsin(w)) << w << ": sorunun ilk beklemesi geçmedi";
  static const std::set<std::string> dugmeler = {"Button", "Checkbutton", "Radiobutton",
                                                 "TButton", "TCheckbutton", "TRadiobutton"};
  // Buttons are triggered with invoke, which runs the command without depending on the pointer and
  // does nothing on a disabled button. Other widgets receive a press and a release at 5,5, near
  // their top left corner, so bindings that need a particular spot are not reached this way.
  if (dugmeler.count(sinif(w))) {
    y->cagir({w, "invoke"});
    return;
  }
  y->cagir({"event", "generate", w, "<ButtonPress-1>", "-x", 5, "-y", 5});
  y->cagir({"event", "generate", w, "<ButtonRelease-1>", "-x", 5, "-y", 5});
}

namespace {

// A rectangle in screen pixels, with x1 and y1 being start plus size. Touching edges count as
// inside. Cutting {0,0,100,50} with {80,10,140,40} gives {80,10,100,40}; for rectangles that do
// not meet, the result has x1 below x0 and no real rectangle is inside it.
struct Kutu {
  long long x0, y0, x1, y1;
  bool icinde(const Kutu& d) const { return d.x0 >= x0 && d.y0 >= y0 && d.x1 <= x1 && d.y1 <= y1; }
  Kutu kesisim(const Kutu& d) const {
    return {std::max(x0, d.x0), std::max(y0, d.y0), std::min(x1, d.x1), std::min(y1, d.y1)};
  }
};

// Classes a user clicks, types into or selects from. ulasilamayanlar requires such widgets to be
// fully visible.
bool dokunulan(const std::string& sinif) {
  static const std::set<std::string> siniflar = {
      "Button",      "TButton",     "Entry",   "TEntry",    "Checkbutton", "TCheckbutton", "Radiobutton",
      "TRadiobutton", "Menubutton", "TMenubutton", "TCombobox", "Spinbox", "TSpinbox",   "Listbox",
      "Treeview",    "Text"};
  return siniflar.count(sinif) > 0;
}

// Yazısı kendi boyunu belirleyen düğmeler: istediğinden dar ya da alçaksa yazısı kesilir.
bool yazili(const std::string& sinif) {
  // These classes must also be listed in dokunulan: the check for cut button text sits inside the
  // branch that dokunulan opens.
  static const std::set<std::string> siniflar = {"Button",       "TButton",    "Checkbutton", "TCheckbutton",
                                                 "Radiobutton", "TRadiobutton", "Menubutton", "TMenubutton"};
  return siniflar.count(sinif) > 0;
}

}  // namespace

// Walks the managed widgets of a window and describes each one that a user could not reach or
// read; an empty list means nothing was found. On the way down, the visible area is cut by each
// ancestor's box, so a widget clipped by a distant parent is noticed as well.
std::vector<std::string> GuiTest::ulasilamayanlar(const std::string& pencere) {
  y->guncelle();
  auto sayi = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
  auto kutu = [&](const std::string& w) {
    // rootx and rooty are screen coordinates, so boxes from different parents can be compared
    // directly.
    const long long x = sayi("rootx", w), yy = sayi("rooty", w);
    return Kutu{x, yy, x + sayi("width", w), yy + sayi("height", w)};
  };
  Kutu ekran{0, 0, sayi("screenwidth", pencere), sayi("screenheight", pencere)};
  // The primary monitor's area, if there is one, replaces the screen size reported by Tk, so
  // windows are measured against what the desktop service offers them.
  for (const auto& m : masaustu->monitorler())
    if (m.birincil) ekran = {m.alan.x, m.alan.y, m.alan.x + m.alan.w, m.alan.y + m.alan.h};
  std::vector<std::string> sorunlar;
  // Yazının sonu verinin uzun adlarından birinin "…" ile kısalmış başı mı (listenin kendi kesimi).
  auto kesilen_ad = [&](const std::string& metin) {
    // Called only for texts ending in "…". For the name "Ibuprofen tablet 200 mg" and the text "2
    // x Ibuprofen tab…", the first eight bytes "Ibuprofe" are found at 4, the rest is "Ibuprofen
    // tab", and since the name starts with it the cut is accepted. A name cut to fewer than eight
    // bytes is not recognised, so that text is reported.
    const std::string on = metin.substr(0, metin.size() - std::string("…").size());
    for (const auto& ad : kesilebilen_adlar) {
      const std::string bas = ad.substr(0, 8);
      for (std::size_t k = on.find(bas); k != std::string::npos; k = on.find(bas, k + 1)) {
        std::string kalan = on.substr(k);
        while (!kalan.empty() && kalan.back() == ' ') kalan.pop_back();
        if (ad.rfind(kalan, 0) == 0) return true;
      }
    }
    return false;
  };
  // İki rengin göreli parlaklıklarının oranı (1: aynı, 21: siyah üstüne beyaz).
  auto parlaklik_orani = [&](const std::string& a, const std::string& b) {
    auto parlaklik = [&](const std::string& renk) {
      // winfo rgb gives each channel from 0 to 65535, which is scaled to 0..1, made linear and
      // weighted by the eye's sensitivity to red, green and blue.
      const auto rgb = y->cagir({"winfo", "rgb", pencere, tk::Obj(renk)}).metinler();
      double l = 0;
      const double katsayi[] = {0.2126, 0.7152, 0.0722};
      for (size_t i = 0; i < 3 && i < rgb.size(); ++i) {
        const double v = std::stod(rgb[i]) / 65535.0;
        l += katsayi[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
      }
      return l;
    };
    const double la = parlaklik(a), lb = parlaklik(b);
    // The brighter colour is always on top, so the order of the arguments does not matter, and the
    // added 0.05 keeps black from causing a division by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  // Öğenin ya da içindekilerin ilk yazısı (etiket, düğme, giriş ya da liste yerleştirilmişse onun
  // sınıfı); okunacak bir şey yoksa boş.
  std::function<std::string(const std::string&)> okunur_ici = [&](const std::string& w) -> std::string {
    // Used to name a hidden container in the report. An empty result means that only decoration
    // was lost, which is not reported. Buttons without text are searched further down, while an
    // entry or a list is named by its class.
    const std::string s = sinif(w);
    if (s == "Toplevel" || s == "Menu") return {};
    if (s == "Label" || yazili(s)) {
      const std::string t = secenek(w, "-text");
      if (!t.empty()) return t;
    } else if (dokunulan(s)) {
      return s;
    }
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler())
      if (!y->cagir({"winfo", "manager", c}).metin().empty())
        if (std::string t = okunur_ici(c); !t.empty()) return t;
    return {};
  };
  // kayan: kaydırılan bir tuvalin içeriği; ekranla değil tuvalin içeriğiyle sınanır (kaydırınca görünür).
  std::function<void(const std::string&, Kutu, bool)> yuru = [&](const std::string& w, Kutu alan, bool kayan) {
    const bool tuval = sinif(w) == "Canvas";
    for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) {
      // Yerleştirilmemiş öğe (gizli kutu, başka sekme) gösterilmek istenmiyordur; ayrı pencereler
      // kendi satırlarında sınanır.
      const std::string yonetici = y->cagir({"winfo", "manager", c}).metin();
      if (yonetici.empty()) continue;
      const std::string s = sinif(c);
      if (s == "Toplevel" || s == "Menu") continue;
      // Defterin seçili olmayan sekmesi yönetilir ama gösterilmez.
      if (yonetici == "notebook" && !y->cagir({"winfo", "ismapped", c}).mantiksal()) continue;
      // Üstüne yer kalmayınca pack ve grid öğeyi eşlemeden bırakır: içindeki yazı ve düğmeler hiç
      // görünmez (tuvalin kaydırılıp dışarıda kalan öğesi değil, o kaydırınca görünür).
      if (yonetici != "canvas" && !y->cagir({"winfo", "ismapped", c}).mantiksal() &&
          y->cagir({"winfo", "viewable", w}).mantiksal()) {
        // One report covers the whole hidden container; the loop then skips its children, which
        // would otherwise each repeat the same cause. If the parent w is not viewable either, this
        // branch is not entered, because the cause lies higher up.
        if (const std::string ic = okunur_ici(c); !ic.empty())
          sorunlar.push_back(c + " (" + ic + "): yer kalmadığı için gizlenmiş");
        continue;
      }
      const Kutu d = kutu(c);
      // Kayan tuvalin her pencere öğesi (gövde çerçevesi, başlık) tuvalin değil kendi kutusunun
      // içinde sınanır: kaydırınca görünür. Yanlardan yine tuvalin görünen alanıyla kırpılır.
      Kutu c_alan = alan;
      bool c_kayan = kayan;
      if (tuval && yonetici == "canvas") {
        // With a canvas visible at x 100..500, y 50..300 and content reaching from y -400 to 900,
        // the area becomes x 100..500, y -400..900. A button at y 700 passes because scrolling
        // brings it into view, but one reaching x 520 is reported.
        c_alan = {alan.x0, d.y0, alan.x1, d.y1};
        c_kayan = true;
      }
      if (dokunulan(s)) {
        std::string metin;
        // Entries, lists and several ttk classes have no -text option. The error is expected and
        // leaves the text in the report empty.
        try {
          metin = y->cagir({c, "cget", "-text"}).metin();
        } catch (const tk::TclHatasi&) {
        }
        auto sorun = [&](const std::string& neden) { sorunlar.push_back(c + " (" + metin + "): " + neden); };
        // Only the first matching reason is reported, from the most basic to the most specific:
        // the size of a widget that is not shown would say nothing about why it cannot be used.
        if (!y->cagir({"winfo", "viewable", c}).mantiksal())
          sorun("görünmüyor");
        else if (d.x1 - d.x0 < 4 || d.y1 - d.y0 < 4)
          sorun("ezilmiş");
        else if (yazili(s) && (d.x1 - d.x0 < sayi("reqwidth", c) || d.y1 - d.y0 < sayi("reqheight", c)))
          sorun("yazısı kırpılmış");
        else if (!c_alan.icinde(d))
          sorun("penceresinin görünen alanının dışında");
        else if (!c_kayan && !ekran.icinde(d))
          sorun("ekranın dışında");
      }
      // Yazılı etiket: yazısından dar verilmişse yazısı yandan kesilir; sığmayan yazıyı "…" ile
      // kısaltan etiket (-width verilmiş) ise kısalmış olarak bildirilir (tablodaki veriler kısadır:
      // kısalan bir başlık ya da kart yazısıdır).
      if (s == "Label" && y->cagir({"winfo", "viewable", c}).mantiksal()) {
        const std::string metin = secenek(c, "-text");
        auto sorun = [&](const std::string& neden) { sorunlar.push_back(c + " (" + metin + "): " + neden); };
        // Boş girişin üstündeki ipucu: sığmazsa "…" ile kısalabilir ama girişin içinde kalmalı.
        std::string giris;
        if (yonetici == "place") {
          // place info returns a flat list of option and value pairs, hence the step of two. -in
          // names the widget the label is placed against, and only an entry there makes the label
          // a hint.
          const auto b = y->cagir({"place", "info", c}).metinler();
          for (size_t i = 0; i + 1 < b.size(); i += 2)
            if (b[i] == "-in" && (sinif(b[i + 1]) == "Entry" || sinif(b[i + 1]) == "TEntry")) giris = b[i + 1];
        }
        if (!giris.empty() && !metin.empty()) {
          // The space on both sides that the text cannot use. With padding 1, border 1 and
          // highlight 0 it is 4 pixels, so a label 100 pixels wide has room for a text of 96.
          const long long bosluk = 2 * (std::stoll(secenek(c, "-padx")) + std::stoll(secenek(c, "-borderwidth")) +
                                        std::stoll(secenek(c, "-highlightthickness")));
          const long long gen = y->cagir({"font", "measure", y->cagir({c, "cget", "-font"}), "-displayof", c, tk::Obj(metin)}).tamsayi();
          if (!kutu(giris).kesisim(c_alan).icinde(d))
            sorun("girişin dışına taşıyor");
          else if (gen > d.x1 - d.x0 - bosluk)
            sorun("yazısı \"…\" olmadan kesilmiş");
        } else if (!metin.empty() && secenek(c, "-image").empty()) {
          if (secenek(c, "-width") == "0" && d.x1 - d.x0 < sayi("reqwidth", c))
            sorun("yazısı kırpılmış");
          else if (metin.ends_with("…") && !kesilen_ad(metin))
            sorun("yazısı kısaltılmış");
          // Üstleri yetmeyen etiket eşlenmiş kalır ama X onu üstünün kenarında keser: okunmaz.
          else if (!c_alan.icinde(d))
            sorun("penceresinin görünen alanının dışında");
          else if (!c_kayan && !ekran.icinde(d))
            sorun("ekranın dışında");
        }
      }
      // Yazı zemininden okunmalı (kapalı düğmede kapalı yazı rengiyle): turuncu üstüne gri (1.16)
      // okunmaz; koyu temada bilerek soluk bırakılan sıfır sayısı (1.92) ve boş haneler (1.50) de.
      // (ttk öğelerinin renkleri biçemdedir: yalnızca klasik öğeler.)
      static const std::set<std::string> renkli = {"Label", "Button", "Checkbutton", "Radiobutton", "Menubutton"};
      if (renkli.count(s) && y->cagir({"winfo", "viewable", c}).mantiksal() && !secenek(c, "-text").empty() &&
          secenek(c, "-image").empty()) {
        // The colour actually drawn is the one measured. An empty disabled colour names no colour
        // that could be compared, so the widget is skipped.
        std::string on = secenek(c, "-fg");
        if (s != "Label" && secenek(c, "-state") == "disabled") on = secenek(c, "-disabledforeground");
        if (!on.empty()) {
          const double oran = parlaklik_orani(on, secenek(c, "-bg"));
          if (oran < 2.0)
            sorunlar.push_back(c + " (" + secenek(c, "-text") + "): yazısı zemininden okunmuyor (" + on + " / " +
                               secenek(c, "-bg") + ", oran " + std::to_string(oran).substr(0, 4) + ")");
        }
      }
      // Tuvale çizilen yazı tuvalin görünen genişliğinden taşmamalı (dikeyde kayan tuval kaydırılır).
      if (s == "Canvas" && y->cagir({"winfo", "viewable", c}).mantiksal()) {
        // canvasx and canvasy 0 give the canvas coordinates now shown at the widget's top left
        // corner. Adding the widget's size gives the visible part in the same coordinates that
        // bbox uses.
        const double sol = y->cagir({c, "canvasx", 0}).ondalik(), sag = sol + static_cast<double>(d.x1 - d.x0);
        const double ust = y->cagir({c, "canvasy", 0}).ondalik(), alt = ust + static_cast<double>(d.y1 - d.y0);
        for (const auto& id : y->cagir({c, "find", "all"}).metinler()) {
          if (y->cagir({c, "type", id}).metin() != "text" || y->cagir({c, "itemcget", id, "-state"}).metin() == "hidden")
            continue;
          const auto b = y->cagir({c, "bbox", id}).metinler();
          // Items above or below the visible part can be scrolled to and are passed over, as are
          // items without a bounding box. Sideways one pixel is tolerated, because bbox can be
          // slightly larger than the drawn text.
          if (b.size() != 4 || std::stod(b[3]) <= ust || std::stod(b[1]) >= alt) continue;
          if (std::stod(b[0]) < sol - 1 || std::stod(b[2]) > sag + 1)
            sorunlar.push_back(c + " [" + y->cagir({c, "itemcget", id, "-text"}).metin() + "]: tuval yazısı kesilmiş");
        }
      }
      if (s == "Canvas") {
        // Content more than one pixel taller than its canvas needs a mapped scrollbar, or its
        // lower end cannot be reached. The scrollbar is looked for among the canvas's siblings, so
        // one placed in another frame does not count.
        for (const auto& icc : y->cagir({"winfo", "children", c}).metinler()) {
          if (y->cagir({"winfo", "manager", icc}).metin() != "canvas") continue;
          const Kutu icd = kutu(icc);
          if (icd.y1 - icd.y0 > d.y1 - d.y0 + 1) {
            bool cubuk = false;
            for (const auto& k : y->cagir({"winfo", "children", y->cagir({"winfo", "parent", c}).metin()}).metinler())
              cubuk = cubuk || ((sinif(k) == "TScrollbar" || sinif(k) == "Scrollbar") &&
                                y->cagir({"winfo", "ismapped", k}).mantiksal());
            if (!cubuk) sorunlar.push_back(c + ": içerik tuvalden uzun ama kaydırma çubuğu yok");
          }
        }
      }
      // The children may use only the part of this widget that is itself visible. Once c_kayan is
      // set it stays set for the whole subtree, so scrolled content is not measured against the
      // screen.
      yuru(c, c_alan.kesisim(d), c_kayan);
    }
  };
  const Kutu kok = kutu(pencere);
  if (!ekran.icinde(kok))
    sorunlar.push_back(pencere + ": pencere ekranın dışına taşıyor (" + std::to_string(kok.x0) + "," +
                       std::to_string(kok.y0) + " - " + std::to_string(kok.x1) + "," + std::to_string(kok.y1) + ")");
  yuru(pencere, kok, false);
  return sorunlar;
}

// Reports visible tables and lists with room for fewer than three whole rows. The window itself is
// put in front of its descendants because it may be the list.
std::vector<std::string> GuiTest::kisa_listeler(const std::string& pencere) {
  y->guncelle();
  std::vector<std::string> sorunlar;
  std::vector<std::string> ogeler = {pencere};
  for (const auto& w : agac(pencere)) ogeler.push_back(w);
  for (const auto& w : ogeler) {
    const std::string s = sinif(w);
    if ((s != "Treeview" && s != "Listbox") || !y->cagir({"winfo", "viewable", w}).mantiksal()) continue;
    const long long boy = y->cagir({"winfo", "height", w}).tamsayi();
    long long satir = 0, bas = 0;
    if (s == "Treeview") {
      std::string stil = secenek(w, "-style");
      if (stil.empty()) stil = "Treeview";
      // A derived style may leave the row height unset; then the base Treeview style is asked, and
      // if that is empty too, 20 pixels are assumed.
      std::string rh = y->cagir({"ttk::style", "lookup", stil, "-rowheight"}).metin();
      if (rh.empty()) rh = y->cagir({"ttk::style", "lookup", "Treeview", "-rowheight"}).metin();
      satir = rh.empty() ? 20 : std::stoll(rh);
      // Başlık satırının boyu: üstten başlık bölgesi bitene dek (başlıksız tabloda 0).
      const bool baslikli = secenek(w, "-show").find("headings") != std::string::npos;
      // The header has no size option to read, so it is measured by asking Tk, one pixel at a time
      // from the top, whether the point still belongs to a heading.
      if (baslikli)
        while (bas < boy && y->cagir({w, "identify", "region", 5, bas}).metin() == "heading") ++bas;
    } else {
      // Border and highlight take space at the top and at the bottom. With both at 1 and a line
      // height of 15, a row is 16 and the loss is 4: a height of 60 holds (60 - 4) / 16 = 3 rows,
      // while 50 holds 2 and is reported.
      const long long pay = std::stoll(secenek(w, "-borderwidth")) + std::stoll(secenek(w, "-highlightthickness"));
      satir = y->cagir({"font", "metrics", tk::Obj(secenek(w, "-font")), "-displayof", w, "-linespace"}).tamsayi() + 1;
      bas = 2 * pay;
    }
    const long long sigan = satir > 0 ? (boy - bas) / satir : 0;
    if (sigan < 3)
      sorunlar.push_back(w + ": liste " + std::to_string(sigan) + " satırlık (" + std::to_string(boy) + " px, satır " +
                         std::to_string(satir) + " px)");
  }
  return sorunlar;
}

const std::vector<PencereEkrani>& pencere_ekranlari() {
  static const std::vector<PencereEkrani> v = {{1088, 646, "acik"}, {1088, 646, "koyu"}, {1366, 768, "acik"},
                                               {1366, 768, "koyu"}, {1920, 1080, "acik"}, {1920, 1080, "koyu"}};
  return v;
}

// Returns the names that cannot be read in full anywhere below kok, each with a reason. One
// complete appearance is enough, even if the same name is cut elsewhere. Labels, buttons, canvas
// texts and table cells are searched, each with its own way of computing where the name lies on
// the screen.
std::vector<std::string> GuiTest::ad_okunmayanlar(const std::string& kok, const std::vector<std::string>& adlar) {
  y->guncelle();
  auto sayi = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
  auto kutu = [&](const std::string& w) {
    const long long x = sayi("rootx", w), yy = sayi("rooty", w);
    return Kutu{x, yy, x + sayi("width", w), yy + sayi("height", w)};
  };
  Kutu ekran{0, 0, sayi("screenwidth", kok), sayi("screenheight", kok)};
  for (const auto& m : masaustu->monitorler())
    if (m.birincil) ekran = {m.alan.x, m.alan.y, m.alan.x + m.alan.w, m.alan.y + m.alan.h};
  // Öğenin görünen alanı: üstleri (üst penceresine dek) ve ekran onu kırpar.
  auto gorunen = [&](std::string w) {
    // The widget's box is cut by each ancestor up to its toplevel and by the screen. What remains
    // can be smaller than the widget although Tk still reports it as viewable.
    Kutu k = ekran.kesisim(kutu(w));
    while (w != "." && sinif(w) != "Toplevel") {
      w = y->cagir({"winfo", "parent", w}).metin();
      k = k.kesisim(kutu(w));
    }
    return k;
  };
  auto olc = [&](const std::string& font, const std::string& w, const std::string& m) {
    return y->cagir({"font", "measure", tk::Obj(font), "-displayof", w, tk::Obj(m)}).tamsayi();
  };
  const std::vector<std::string>& beklenen = adlar;
  // Adın yazıdaki yeri ve uzunluğu: "…" ile kesilmiş ad kesilmeden (bütün ad) yazılmışsa kesime dek.
  auto ara = [&](const std::string& t, std::size_t i) -> std::pair<std::size_t, std::size_t> {
    // Returns the byte position and length of the first occurrence. For the expected "Ibuprofen
    // tab…" and the text "Ibuprofen tablet 20", the full form is missing, so the part before "…"
    // is found at 0 with length 13.
    if (const std::size_t k = t.find(beklenen[i]); k != std::string::npos) return {k, beklenen[i].size()};
    static const std::string UC = "…";
    if (beklenen[i].ends_with(UC)) {
      const std::string on = beklenen[i].substr(0, beklenen[i].size() - UC.size());
      if (const std::size_t k = t.find(on); k != std::string::npos) return {k, on.size()};
    }
    return {std::string::npos, 0};
  };
  std::vector<bool> okundu(adlar.size(), false);
  std::map<std::size_t, std::string> neden;
  auto sonuc = [&](std::size_t i, bool tamam, const std::string& w, const std::string& ne) {
    // A success is never taken back by a later failure, and only the first failure reason is kept
    // for the report.
    if (tamam)
      okundu[i] = true;
    else if (!neden.count(i))
      neden[i] = w + ": " + ne;
  };
  // Tek satırlık yazıda adın kapladığı yatay aralık (ekranda): yazının solu sol'da.
  auto aralik = [&](const std::string& font, const std::string& w, const std::string& satir, std::size_t konum,
                    const std::string& ad, long long sol) {
    // The text before the name is measured to find its start. If the line starts at 110, the text
    // before the name is 20 pixels wide and the name 90, the name covers 130 to 220.
    const long long bas = sol + olc(font, w, satir.substr(0, konum));
    return std::pair{bas, bas + olc(font, w, ad)};
  };
  static const std::set<std::string> klasik = {"Label", "Button", "Checkbutton", "Radiobutton", "Menubutton"};
  std::vector<std::string> ogeler = {kok};
  for (const auto& w : agac(kok)) ogeler.push_back(w);
  for (const auto& w : ogeler) {
    if (!y->cagir({"winfo", "viewable", w}).mantiksal()) continue;
    const std::string s = sinif(w);
    if (klasik.count(s)) {
      const std::string t = secenek(w, "-text");
      const Kutu g = gorunen(w), k = kutu(w);
      for (std::size_t i = 0; i < beklenen.size(); ++i) {
        const auto [konum, uzunluk] = ara(t, i);
        if (konum == std::string::npos) continue;
        const long long pay = std::stoll(secenek(w, "-padx")) + std::stoll(secenek(w, "-borderwidth")) +
                              std::stoll(secenek(w, "-highlightthickness"));
        // Dikeyde: yazının bütün satırları öğenin içinde, öğe de görünen alanda.
        const bool dikey = sayi("reqheight", w) <= k.y1 - k.y0 && g.y0 <= k.y0 && g.y1 >= k.y1;
        if (secenek(w, "-wraplength") != "0") {
          // Sarılan yazı: Tk'nin yerleşimi öğenin içinde ve öğe bütünüyle görünür.
          sonuc(i, dikey && sayi("reqwidth", w) <= k.x1 - k.x0 && g.x0 <= k.x0 && g.x1 >= k.x1, w,
                "sarılan yazı öğeye sığmıyor: " + t);
          continue;
        }
        // Cuts out the line holding the name, since alignment and width apply to a single line. In
        // "Ad\nUzun ad" with the name at 3, the newline is found at 2, so the line starts at 3 and
        // the name is at its column 0. Without a following newline, substr stops at the end of the
        // text.
        const std::size_t bas = t.rfind('\n', konum) == std::string::npos ? 0 : t.rfind('\n', konum) + 1;
        const std::string satir = t.substr(bas, t.find('\n', konum) - bas);
        const std::string font = secenek(w, "-font");
        const long long ic = k.x1 - k.x0 - 2 * pay, g_satir = olc(font, w, satir);
        const std::string capa = secenek(w, "-anchor");
        long long sol = k.x0 + pay;
        if (g_satir <= ic) {
          if (capa.find('e') != std::string::npos)
            sol = k.x1 - pay - g_satir;
          else if (capa.find('w') == std::string::npos)
            sol = k.x0 + pay + (ic - g_satir) / 2;
        } else if (capa.find('w') == std::string::npos) {
          // Sağa ya da ortaya yaslı taşan satırın solu kesilir.
          sonuc(i, false, w, "yazı etikete sığmıyor: " + satir);
          continue;
        }
        // konum counts from the start of the whole text, so the start of the line is subtracted.
        // The name has to end before the label's right padding as well as inside the visible area.
        const auto [x0, x1] = aralik(font, w, satir, konum - bas, t.substr(konum, uzunluk), sol);
        sonuc(i, dikey && x0 >= g.x0 && x1 <= std::min(g.x1, k.x1 - pay), w, "ad kesik: " + satir);
      }
    } else if (s == "Canvas") {
      const Kutu g = gorunen(w), k = kutu(w);
      const double sx = y->cagir({w, "canvasx", 0}).ondalik(), sy = y->cagir({w, "canvasy", 0}).ondalik();
      for (const auto& id : y->cagir({w, "find", "all"}).metinler()) {
        if (y->cagir({w, "type", id}).metin() != "text" || y->cagir({w, "itemcget", id, "-state"}).metin() == "hidden")
          continue;
        const std::string t = y->cagir({w, "itemcget", id, "-text"}).metin();
        for (std::size_t i = 0; i < beklenen.size(); ++i) {
          const auto [konum, uzunluk] = ara(t, i);
          if (konum == std::string::npos) continue;
          const auto b = y->cagir({w, "bbox", id}).metinler();
          if (b.size() != 4) continue;
          // Converts canvas coordinates to screen coordinates: for a canvas at screen x 200
          // scrolled by 50, an item at 80 lies at 200 + 80 - 50 = 230.
          const long long bx0 = k.x0 + std::llround(std::stod(b[0]) - sx), by0 = k.y0 + std::llround(std::stod(b[1]) - sy);
          const long long bx1 = k.x0 + std::llround(std::stod(b[2]) - sx), by1 = k.y0 + std::llround(std::stod(b[3]) - sy);
          // In a single unwrapped line the name's own span can be measured, so other parts of the
          // text may be cut. With several lines or a wrap width the name's place is not known, and
          // the whole text box has to be visible.
          const bool tek = t.find('\n') == std::string::npos && y->cagir({w, "itemcget", id, "-width"}).tamsayi() == 0;
          long long x0 = bx0, x1 = bx1;
          if (tek)
            std::tie(x0, x1) = aralik(y->cagir({w, "itemcget", id, "-font"}).metin(), w, t, konum, t.substr(konum, uzunluk), bx0);
          sonuc(i, x0 >= g.x0 - 1 && x1 <= g.x1 + 1 && by0 >= g.y0 - 1 && by1 <= g.y1 + 1, w,
                "tuval yazısı görünen alanın dışında: " + t);
        }
      }
    } else if (s == "Treeview") {
      const Kutu g = gorunen(w), k = kutu(w);
      std::string stil = secenek(w, "-style");
      if (stil.empty()) stil = "Treeview";
      // An empty answer means the style does not set a font; the search goes on to the base style
      // and then to Tk's default font. Measuring in a wrong font would give wrong widths.
      std::string font = y->cagir({"ttk::style", "lookup", stil, "-font"}).metin();
      if (font.empty()) font = y->cagir({"ttk::style", "lookup", "Treeview", "-font"}).metin();
      if (font.empty()) font = "TkDefaultFont";
      // Values are matched to columns by position. Only rows directly under the table's root are
      // read, and the tree column's own text is not part of -values.
      const auto sutunlar = y->cagir({w, "cget", "-columns"}).metinler();
      for (const auto& oge : y->cagir({w, "children", ""}).metinler()) {
        // A font set on a row's tag replaces the style's font for that row, because the same text
        // has a different width in another font.
        std::string f = font;
        for (const auto& tag : y->cagir({w, "item", oge, "-tags"}).metinler())
          if (const std::string tf = y->cagir({w, "tag", "configure", tag, "-font"}).metin(); !tf.empty()) f = tf;
        const auto degerler = y->cagir({w, "item", oge, "-values"}).metinler();
        for (std::size_t c = 0; c < sutunlar.size() && c < degerler.size(); ++c) {
          for (std::size_t i = 0; i < beklenen.size(); ++i) {
            const auto [konum, uzunluk] = ara(degerler[c], i);
            if (konum == std::string::npos) continue;
            const auto b = y->cagir({w, "bbox", oge, sutunlar[c]}).metinler();
            if (b.size() != 4) continue;  // kaydırılmış ya da gizli sütun
            // bbox is relative to the table, so its screen position is added. A cell at 300 with a
            // width of 120 gives the text the range from 302 to 418.
            const long long hx = k.x0 + std::stoll(b[0]), hy = k.y0 + std::stoll(b[1]);
            const long long hw = std::stoll(b[2]), hh = std::stoll(b[3]);
            // Hücre yazısı iki yanında birkaç piksel boşlukla çizilir.
            const auto [x0, x1] = aralik(f, w, degerler[c], konum, degerler[c].substr(konum, uzunluk), hx + 2);
            sonuc(i, x1 <= hx + hw - 2 && x0 >= g.x0 && x1 <= g.x1 && hy >= g.y0 && hy + hh <= g.y1, w,
                  "hücre kesik: " + degerler[c]);
          }
        }
      }
    }
  }
  std::vector<std::string> okunmayan;
  // A name that was found but not readable carries the first reason recorded for it; a name never
  // found in any text is reported as not shown at all.
  for (std::size_t i = 0; i < adlar.size(); ++i)
    if (!okundu[i]) okunmayan.push_back(beklenen[i] + " (" + (neden.count(i) ? neden[i] : "hiç gösterilmiyor") + ")");
  return okunmayan;
}

// For each screen and theme, hazirla prepares the main window, then each table entry is opened,
// checked, optionally photographed and closed. Problems are added as non-fatal failures, so one
// bad window does not hide the next; only a fatal failure in hazirla ends the run.
void GuiTest::pencereleri_sina(const std::vector<PencereAcici>& tablo,
                               const std::function<void(const std::string& tema, int w, int h)>& hazirla,
                               const std::string& goruntu_oneki, const std::vector<PencereEkrani>& ekranlar) {
  for (const auto& e : ekranlar) {
    const int w = e.w, h = e.h;
    const std::string& tema = e.tema;
    const std::string boy = std::to_string(w) + "x" + std::to_string(h);
    hazirla(tema, w, h);
    if (HasFatalFailure()) return;
    for (const auto& a : tablo) {
      SCOPED_TRACE(a.ad + " @ " + boy + " " + tema);
      // Açık pencerenin denetimi, görüntüsü ve kapanışı; kipli kutuda kutunun kendi döngüsünden.
      auto sina = [&](const std::string& kok) {
        bekle([&] {
          y->guncelle();
          // A window that has already closed ends the wait too, so that case is reported right
          // away and not after the full waiting time.
          return !tk::Widget(*y, kok).winfo_exists() || y->cagir({"winfo", "viewable", kok}).mantiksal();
        });
        olaylari_isle();
        y->guncelle();
        if (!tk::Widget(*y, kok).winfo_exists()) {
          ADD_FAILURE() << a.ad << " açılır açılmaz kapandı (" << boy << ", " << tema << ")";
          return;
        }
        // Yüklü makinede pencere yöneticisi eşlenen pencereyi biraz sonra yerine koyar: sorunlar
        // bir süre içinde kalkmazsa bildirilir.
        std::vector<std::string> sorunlar;
        bekle([&] {
          olaylari_isle();
          y->guncelle();
          sorunlar = tk::Widget(*y, kok).winfo_exists() ? ulasilamayanlar(kok) : std::vector<std::string>{};
          return sorunlar.empty();
        }, 2000);
        for (const auto& s : sorunlar) ADD_FAILURE() << a.ad << " (" << boy << ", " << tema << "): " << s;
        if (tk::Widget(*y, kok).winfo_exists())
          for (const auto& s : kisa_listeler(kok)) ADD_FAILURE() << a.ad << " (" << boy << ", " << tema << "): " << s;
        // Adlar (satırlar arkadan okunur, genişliğe göre sığdırılır) okununcaya dek beklenir.
        if (!a.adlar.empty()) {
          std::vector<std::string> okunmayan;
          // A window that closes in the meantime yields an entry instead of an empty list.
          // Otherwise the wait would end as if all names had been read.
          bekle([&] {
            olaylari_isle();
            okunmayan = tk::Widget(*y, kok).winfo_exists() ? ad_okunmayanlar(kok, a.adlar)
                                                           : std::vector<std::string>{kok + " kapandı"};
            return okunmayan.empty();
          }, 20000);
          for (const auto& s : okunmayan) ADD_FAILURE() << a.ad << " (" << boy << ", " << tema << "): okunmuyor: " << s;
        }
        // Ayrı pencere ana pencerenin ortasında, alana sığmıyorsa alanın kenarına dayalı: yöneticiye
        // bırakılan konumsuz pencere ekranın köşesinde açılıyordu.
        if (a.ortada && sinif(kok) == "Toplevel" && kok != "." &&
            !y->cagir({"wm", "overrideredirect", kok}).mantiksal()) {
          const tk::Widget p(*y, kok), ana = tk::Widget::kok(*y);
          auto beklenen = [](long long orta, long long boy, long long bas, long long son) {
            // Centres the window and then keeps it inside the area, the start edge taking
            // priority. With centre 683, width 400 and area 0..1366, the result is 483; with
            // centre 1300 it is limited to 966; a window 1500 wide would give -134 and is set to
            // 0.
            return std::max(bas, std::min(orta - boy / 2, son - boy));
          };
          const long long x = beklenen(ana.winfo_rootx() + ana.winfo_width() / 2, p.winfo_width(), 0, w);
          const long long yy = beklenen(ana.winfo_rooty() + ana.winfo_height() / 2, p.winfo_height(), 0, h);
          // Alanın boyunu dolduran pencere (kenet yöneticinin başlığına 40 px bırakır) üstten
          // başlayabilir: başlığıyla birlikte alana sığar.
          const bool boyu_dolu = p.winfo_height() + 40 >= h;
          // Eight pixels of difference are tolerated. On a height of 768, a window 730 high counts
          // as filling the area, since 730 + 40 is at least 768; with the main window's centre at
          // 384, any top edge from 0 to 19 is then accepted.
          const bool dikey = std::abs(p.winfo_rooty() - yy) <= 8 || (boyu_dolu && p.winfo_rooty() >= 0 && p.winfo_rooty() <= yy);
          if (std::abs(p.winfo_rootx() - x) > 8 || !dikey)
            ADD_FAILURE() << a.ad << " (" << boy << ", " << tema << "): ana pencerenin ortasında değil: "
                          << p.winfo_rootx() << "," << p.winfo_rooty() << " (beklenen " << x << "," << yy << ")";
        }
        if (!goruntu_oneki.empty() && (w == 1366 || !a.adlar.empty())) {
          std::string dosya = goruntu_oneki + "_" + (w == 1366 ? "" : std::to_string(w) + "_") + tema + "_";
          // Characters other than letters and digits become underscores to give a usable file
          // name: prefix kart, width 1920, theme koyu and the name "Stok (yeni)" give
          // kart_1920_koyu_Stok__yeni_. The loop uses unsigned char because isalnum is not defined
          // for negative values.
          for (unsigned char c : a.ad) dosya.push_back(std::isalnum(c) ? static_cast<char>(c) : '_');
          pencere_goruntusu(dosya);
        }
        // Kartın temizliği kendi <Destroy>'unda: ikisi de yok edilerek kapanır.
        // Ayrı pencere ve kart (kökün çocuğu) kapanır; sayfalar yerinde kalır.
        if (kok != "." && tk::Widget(*y, kok).winfo_exists() &&
            (sinif(kok) == "Toplevel" || y->cagir({"winfo", "parent", kok}).metin() == "."))
          tk::Widget(*y, kok).destroy();
        olaylari_isle();
      };
      // Without kipli_kok, ac returns at once with the path of the opened window and the check
      // follows here. With it, ac blocks until the box closes, so the check has to be started by a
      // timer beforehand.
      if (!a.kipli_kok) {
        const std::string kok = a.ac();
        if (kok.empty()) {
          ADD_FAILURE() << a.ad << " açılamadı (" << boy << ", " << tema << ")";
          continue;
        }
        sina(kok);
        continue;
      }
      // Kutu açılınca (kendi döngüsündeyken) bir zamanlayıcı onu bulur, sınar ve kapatır; otuz
      // saniyede açılmazsa (açan önce arkadaki okumayı bekleyebilir) zamanlayıcı durur, açılan da
      // kapanır ki ac dönebilsin.
      const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      bool goruldu = false, bitti = false;
      std::function<void()> yokla = [&] {
        const std::string kok = a.kipli_kok();
        if (!kok.empty() && y->cagir({"winfo", "viewable", kok}).mantiksal()) {
          goruldu = bitti = true;
          sina(kok);
          return;
        }
        if (std::chrono::steady_clock::now() > son) {
          bitti = true;
          if (!kok.empty()) tk::Widget(*y, kok).destroy();
          return;
        }
        // The timer is set again only while the box has not been found and time remains, so at
        // most one link of the chain is pending.
        y->after(10, [&] { yokla(); });
      };
      y->after(10, [&] { yokla(); });
      // Blocks while the box runs its own event loop. yokla calls sina from inside that loop, and
      // the destruction of the box at the end of sina is what lets this call return.
      a.ac();
      if (!goruldu) ADD_FAILURE() << a.ad << " açılamadı (" << boy << ", " << tema << ")";
      // Kutu açılmadan dönen ac'tan sonra zamanlayıcı zinciri bitmeden bu satırın yerelleri gitmesin.
      while (!bitti) y->bir_olay(true);
    }
  }
}

// Replaces the content of an entry. Index 0 suits entry-like widgets; a text widget counts its
// positions from 1.0.
void GuiTest::yaz(const std::string& giris, std::string_view metin) {
  y->cagir({giris, "delete", 0, "end"});
  y->cagir({giris, "insert", 0, tk::Obj(metin)});
}


// Returns the id of the first text item that equals yazi exactly, or an empty string. Canvas items
// are listed from the lowest to the topmost, so among equal texts the lowest one is chosen.
std::string tuval_yazisi(tk::Yorumlayici& y, const std::string& tuval, std::string_view yazi) {
  const auto v = tuval_yazilari(y, tuval, [&](const std::string& t) { return t == yazi; });
  return v.empty() ? std::string() : v.front();
}

std::vector<std::string> tuval_yazilari(tk::Yorumlayici& y, const std::string& tuval,
                                        const std::function<bool(const std::string&)>& kosul) {
  std::vector<std::string> r;
  for (const auto& id : y.cagir({tuval, "find", "all"}).metinler())
    if (y.cagir({tuval, "type", id}).metin() == "text" && kosul(y.cagir({tuval, "itemcget", id, "-text"}).metin()))
      r.push_back(id);
  return r;
}

// True only if the item's whole bounding box lies inside the canvas, the toplevel and the screen.
// Being scrolled partly out of view is enough for false.
bool tuvalde_gorunur(tk::Yorumlayici& y, const std::string& tuval, const std::string& oge) {
  const tk::Widget cv(y, tuval);
  if (!y.cagir({"winfo", "viewable", tuval}).mantiksal()) return false;
  const auto kutu = y.cagir({tuval, "bbox", oge}).metinler();
  // bbox returns nothing when no item matches or there is nothing to show, so a missing item
  // counts as not visible.
  if (kutu.size() != 4) return false;
  const double x0 = y.cagir({tuval, "canvasx", 0}).ondalik(), y0 = y.cagir({tuval, "canvasy", 0}).ondalik();
  // Subtracting the scroll position turns canvas coordinates into positions within the widget,
  // which can then be compared with its width and height.
  const double sol = std::stod(kutu[0]) - x0, ust = std::stod(kutu[1]) - y0;
  const double sag = std::stod(kutu[2]) - x0, alt = std::stod(kutu[3]) - y0;
  if (sol < 0 || ust < 0 || sag > cv.winfo_width() || alt > cv.winfo_height()) return false;
  // Tuvalin kendisi de üst penceresinin ve ekranın içinde.
  const tk::Widget ust_p = cv.winfo_toplevel();
  const int rx = cv.winfo_rootx() - ust_p.winfo_rootx(), ry = cv.winfo_rooty() - ust_p.winfo_rooty();
  const bool pencerede = rx >= 0 && ry >= 0 && rx + sag <= ust_p.winfo_width() && ry + alt <= ust_p.winfo_height();
  const int sw = cv.winfo_screenwidth(), sh = cv.winfo_screenheight();
  const bool ekranda = cv.winfo_rootx() + sol >= 0 && cv.winfo_rooty() + ust >= 0 && cv.winfo_rootx() + sag <= sw &&
                       cv.winfo_rooty() + alt <= sh;
  return pencerede && ekranda;
}

// Sends no event when the item is not fully visible, so a test cannot click what a user could not
// see. The target is the middle of the item's box: edges 100 and 160 with a scroll position of 40
// give x = 90.
bool tuvalde_tikla(tk::Yorumlayici& y, const std::string& tuval, const std::string& oge, bool cift) {
  if (!tuvalde_gorunur(y, tuval, oge)) return false;
  const auto kutu = y.cagir({tuval, "bbox", oge}).metinler();
  const int x = static_cast<int>((std::stod(kutu[0]) + std::stod(kutu[2])) / 2 - y.cagir({tuval, "canvasx", 0}).ondalik());
  const int yy = static_cast<int>((std::stod(kutu[1]) + std::stod(kutu[3])) / 2 - y.cagir({tuval, "canvasy", 0}).ondalik());
  // Tuval "current" öğesini imlecin yerinden bulur: önce imleç öğenin üstüne gelir.
  y.cagir({"event", "generate", tuval, "<Motion>", "-x", x, "-y", yy});
  // A double click is two ordinary press and release pairs; Tk recognises it because they come
  // close together at the same place.
  for (int i = 0; i < (cift ? 2 : 1); ++i) {
    y.cagir({"event", "generate", tuval, "<ButtonPress-1>", "-x", x, "-y", yy});
    y.cagir({"event", "generate", tuval, "<ButtonRelease-1>", "-x", x, "-y", yy});
  }
  return true;
}

// The position is computed once, relative to the canvas, so the window may still be moved while
// the pointer is being brought there. The wait confirms that the canvas is under the pointer, not
// which of its items is on top.
bool tuvalde_gercek_tikla(tk::Yorumlayici& y, const std::string& tuval, const std::string& oge) {
  const auto girdi = platform::x11_girdi();
  if (!girdi || !tuvalde_gorunur(y, tuval, oge)) return false;
  const auto kutu = y.cagir({tuval, "bbox", oge}).metinler();
  const int x = static_cast<int>((std::stod(kutu[0]) + std::stod(kutu[2])) / 2 - y.cagir({tuval, "canvasx", 0}).ondalik());
  const int yy = static_cast<int>((std::stod(kutu[1]) + std::stod(kutu[3])) / 2 - y.cagir({tuval, "canvasy", 0}).ondalik());
  const bool ustunde = olaylarla_bekle(y, [&] {
    y.cagir({"event", "generate", tuval, "<Motion>", "-warp", 1, "-x", x, "-y", yy});
    y.guncelle();
    const auto xy = y.cagir({"winfo", "pointerxy", tuval}).ogeler();
    return xy.size() == 2 && y.cagir({"winfo", "containing", "-displayof", tuval, xy[0], xy[1]}).metin() == tuval;
  });
  return ustunde && girdi->tikla();
}

std::string yuzde_coz(const std::string& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Decodes byte by byte: %20 becomes a space, and %C3%A7 becomes the two UTF-8 bytes of one
    // letter. A percent sign with fewer than two characters after it is copied as it stands, as in
    // "100%". The two characters must start with a hexadecimal digit, or std::stoi throws.
    if (s[i] == '%' && i + 2 < s.size()) {
      r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

// Waits until the desktop lists a window with this title and returns its number, or 0 when the
// time is up. If several windows share the title, the last one listed is returned. Tk events keep
// being processed during the wait.
platform::PencereNo yabanci_pencere(tk::Yorumlayici& y, platform::Masaustu& m, const std::string& baslik,
                                    int sure_ms) {
  platform::PencereNo no = 0;
  olaylarla_bekle(y, [&] {
    for (const auto& p : m.pencereler())
      if (p.baslik == baslik) no = p.no;
    return no != 0;
  }, sure_ms);
  return no;
}

// dx and dy are counted from the top left corner of the window's area, and the pointer is warped
// relative to the root: an area starting at x 300 with dx 20 gives 320. The ASSERT requires a void
// function and ends only this one.
void imleci_koy(platform::Masaustu& m, platform::PencereNo w, int dx, int dy) {
  const auto b = m.pencere_bilgisi(w);
  ASSERT_TRUE(b);
  xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  const xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_warp_pointer(c, XCB_NONE, kok, 0, 0, 0, 0, static_cast<int16_t>(b->alan.x + dx),
                   static_cast<int16_t>(b->alan.y + dy));
  // Yanıt beklenir: imleç oraya varmadan sonraki adım başlamasın.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
}

// Sends the window a _NET_WM_PING and waits for the client to return it. A program whose event
// loop is stuck cannot answer, so this tells a responsive window from one that is merely
// displayed.
bool yanit_verdi(platform::PencereNo w, int sure_ms) {
  xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto atom = [&](const char* ad) {
    xcb_atom_t a = XCB_ATOM_NONE;
    if (auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(ad)), ad), nullptr)) {
      a = r->atom;
      std::free(r);
    }
    return a;
  };
  const xcb_atom_t protokoller = atom("WM_PROTOCOLS"), ping = atom("_NET_WM_PING");
  // Yanıt köke gelir: bu bağlantı kökün alt yapı olaylarını dinler.
  const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, kok, XCB_CW_EVENT_MASK, &maske);
  static std::atomic<uint32_t> sayac{1};
  // Each ping carries its own number, so a late answer to an earlier call is not taken for the
  // answer to this one.
  const uint32_t no = sayac++;
  xcb_client_message_event_t o{};
  o.response_type = XCB_CLIENT_MESSAGE;
  o.format = 32;
  o.window = static_cast<xcb_window_t>(w);
  o.type = protokoller;
  o.data.data32[0] = ping;
  o.data.data32[1] = no;
  o.data.data32[2] = static_cast<uint32_t>(w);
  // With an empty event mask, X delivers the event to the client that created the window. xcb only
  // queues the request, so the flush is needed before waiting.
  xcb_send_event(c, 0, static_cast<xcb_window_t>(w), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&o));
  xcb_flush(c);
  bool geldi = false;
  const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(sure_ms);
  pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
  while (!geldi && std::chrono::steady_clock::now() < son) {
    while (auto* e = xcb_poll_for_event(c)) {
      // The highest bit marks events produced by SendEvent. The returned ping is one of them, so
      // the bit has to be masked out before the type is compared.
      if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        geldi = geldi || (m->type == protokoller && m->data.data32[0] == ping && m->data.data32[1] == no &&
                          m->data.data32[2] == static_cast<uint32_t>(w));
      }
      std::free(e);
    }
    // poll sees only new data on the socket, so events already read by xcb are emptied first in
    // the loop above. The wait lasts at most 20 ms, which keeps the deadline checked.
    if (!geldi) ::poll(&p, 1, 20);
  }
  xcb_disconnect(c);
  return geldi;
}

// Collects focus, pointer, grab and window order in one line of text, to explain in a failure
// message where the input went.
std::string x_durumu(tk::Yorumlayici& y) {
  std::string r;
  xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  const xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  if (auto* o = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
    r += "x odağı: " + std::to_string(o->focus);
    std::free(o);
  }
  if (auto* p = xcb_query_pointer_reply(c, xcb_query_pointer(c, kok), nullptr)) {
    r += " imleç: " + std::to_string(p->root_x) + "," + std::to_string(p->root_y) + " altında " +
         std::to_string(p->child);
    std::free(p);
  }
  xcb_disconnect(c);
  auto tcl = [&](std::initializer_list<tk::Obj> k) {
    // Windows can disappear between two questions; the error text then takes the place of the
    // answer and the rest of the report is still produced.
    try {
      return y.cagir(k).metin();
    } catch (const std::exception& e) {
      return std::string("(") + e.what() + ")";
    }
  };
  const std::string tutan = tcl({"grab", "current"});
  r += " tk odağı: '" + tcl({"focus"}) + "' tutma: '" + tutan + "'";
  if (!tutan.empty()) r += " " + tcl({"grab", "status", tutan});
  for (const auto& w : y.cagir({"wm", "stackorder", "."}).metinler())
    r += " [" + w + " " + tcl({"wm", "title", w}) + " çerçeve " + tcl({"wm", "frame", w}) + " son odak '" +
         tcl({"focus", "-lastfor", w}) + "']";
  return r;
}

// Counts kok itself as well: a root with .a, .a.x and .b gives 4. Comparing the number before and
// after a step shows whether widgets were left behind.
int pencere_sayisi(tk::Yorumlayici& y, const std::string& kok) {
  int n = 1;
  for (const auto& c : y.cagir({"winfo", "children", kok}).metinler()) n += pencere_sayisi(y, c);
  return n;
}

// Recognises message boxes by their widget class, and goes on searching below a box it has found,
// so a box opened inside another is listed after it.
std::vector<std::string> ileti_kutulari(tk::Yorumlayici& y, const std::string& kok) {
  std::vector<std::string> v;
  for (const auto& c : y.cagir({"winfo", "children", kok}).metinler()) {
    if (y.cagir({"winfo", "class", c}).metin() == "MvIleti") v.push_back(c);
    for (auto& i : ileti_kutulari(y, c)) v.push_back(std::move(i));
  }
  return v;
}

// Later matches overwrite earlier ones, so of several mapped boxes the last in tree order is
// returned, and an empty string if none is mapped.
std::string acik_ileti_kutusu(tk::Yorumlayici& y) {
  std::string son;
  for (const auto& k : ileti_kutulari(y))
    if (y.cagir({"winfo", "ismapped", k}).mantiksal()) son = k;
  return son;
}

namespace {

tk::Secenekler zemin() { return {{"-bg", tk::Obj(ui::T::ZEMIN)}}; }

// An open inner window already counts as the main window being in front, without asking for the
// focus. Otherwise the focused widget has to belong to the main screen's toplevel, or to the root
// if there is no main screen. An empty focus means another application has it.
bool ana_pencere_onde(ui::Uygulama& uyg) {
  if (!uyg.ic_pencereler.empty()) return true;
  auto& y = uyg.y();
  const std::string odak = y.cagir({"focus"}).metin();
  if (odak.empty()) return false;
  const std::string ana = uyg.ana_ekran_win() ? uyg.ana_ekran_win()->yol() : uyg.kok().yol();
  return tk::Widget(y, odak).winfo_toplevel().yol() == ana;
}

}  // namespace

// Chooses between a card inside the main window and a separate window. The card is used only if
// the main screen exists, is neither withdrawn nor iconified and is in front; otherwise a card
// would open where the user does not see it. Without uyg, a separate window is created under the
// root.
std::shared_ptr<ui::Pencere> ic_pencere_sec(tk::Yorumlayici& y, ui::Uygulama* uyg) {
  tk::Widget ust = tk::Widget::kok(y);
  bool kart_olur = false;
  if (uyg) {
    // Karar verilirken Tk hatası (ana ekran az önce yıkıldı): ayrı pencere, diyalog yine açılır.
    try {
      if (const auto ana = uyg->ana_ekran_win()) {
        ust = *ana;
        const std::string durum = tk::Widget(y, ana->yol()).wm_state();
        kart_olur = durum != "withdrawn" && durum != "iconic" && ana_pencere_onde(*uyg);
      }
    } catch (const std::exception&) {
      kart_olur = false;
    }
  }
  if (kart_olur) return ui::IcPencere::olustur(*uyg, zemin());
  return ui::ikincil_pencere(ust, ui::PencereTuru::istenen, zemin());
}

// Covers the time before the main screen exists: the card then goes into the root window, which is
// shown first if it is withdrawn or iconified, since a card inside a hidden root would be
// invisible. In other cases ic_pencere_sec decides.
std::shared_ptr<ui::Pencere> acilis_penceresi_sec(tk::Yorumlayici& y, ui::Uygulama* uyg) {
  if (!uyg || uyg->ana_ekran_win()) return ic_pencere_sec(y, uyg);
  const tk::Widget kok = tk::Widget::kok(y);
  const std::string durum = kok.wm_state();
  if (durum == "withdrawn" || durum == "iconic") kok.wm_deiconify();
  return ui::IcPencere::olustur(*uyg, zemin());
}

}  // namespace morvadelin::test
