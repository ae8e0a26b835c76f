// X11 tarafı gerçek bir X sunucusunda. Sunucunun ortak durumunu değiştiren denemeler (monitör
// tanımı, sahte pencere yöneticisi, bileşik yönetici seçimi) testin kendi Xvfb'sinde yapılır:
// aynı ekranı kullanan başka testleri etkilemesinler.
// gtest, Xlib'in None/Bool gibi makrolarından önce gelmeli.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "destek/ekran.h"
#include "destek/gecici.h"
#include "platform/x11.h"
#include "platform/yardim.h"

extern char** environ;

namespace morvadelin::platform {

void PrintTo(const Dikdortgen& d, std::ostream* o) { *o << d.w << "x" << d.h << "+" << d.x << "+" << d.y; }

namespace {

// Programın yolu (ui::calisma_alani): noktanın (yoksa en yakın) monitörü; monitör yoksa boş.
Monitor monitoru(Masaustu& m, int x, int y) {
  const auto ms = m.monitorler();
  const Monitor* k = nokta_monitoru(ms, x, y);
  return k ? *k : Monitor{};
}


using Saat = std::chrono::steady_clock;

// -displayfd ile boş bir ekran numarası seçip hazır olunca bildiren özel Xvfb.
class OzelXvfb {
 public:
  explicit OzelXvfb(const char* boyut) {
    int boru[2];
    if (::pipe(boru) != 0) return;
    ::fcntl(boru[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(boru[1]);
    posix_spawn_file_actions_t eylem;
    posix_spawn_file_actions_init(&eylem);
    posix_spawn_file_actions_addopen(&eylem, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&eylem, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", boyut, "-nolisten", "tcp",
                          "-noreset", nullptr};
    int hata = posix_spawnp(&pid_, "Xvfb", &eylem, nullptr, const_cast<char**>(args), environ);
    posix_spawn_file_actions_destroy(&eylem);
    ::close(boru[1]);
    if (hata != 0) {
      pid_ = 0;
      ::close(boru[0]);
      return;
    }
    std::string no;
    pollfd p{boru[0], POLLIN, 0};
    while (::poll(&p, 1, 30000) > 0) {
      char c;
      if (::read(boru[0], &c, 1) != 1 || c == '\n') break;
      no.push_back(c);
    }
    ::close(boru[0]);
    if (!no.empty()) ad_ = ":" + no;
  }
  ~OzelXvfb() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int durum;
      ::waitpid(pid_, &durum, 0);
    }
  }
  const std::string& ad() const { return ad_; }

 private:
  pid_t pid_ = 0;
  std::string ad_;
};

// Testin kendi xcb bağlantısı: pencere kurar, özellik yazar.
class Baglanti {
 public:
  explicit Baglanti(const char* ad) : c_(xcb_connect(ad, nullptr)) {
    if (!xcb_connection_has_error(c_)) kok_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~Baglanti() { xcb_disconnect(c_); }
  bool hazir() const { return kok_ != 0; }
  xcb_connection_t* c() const { return c_; }
  xcb_window_t kok() const { return kok_; }

  xcb_atom_t atom(const char* ad) {
    auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(ad), ad), nullptr);
    xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
  }
  xcb_window_t pencere(bool override_redirect = false) {
    xcb_window_t w = xcb_generate_id(c_);
    const uint32_t deger = override_redirect;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, kok_, 10, 10, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &deger);
    return w;
  }
  void koy(xcb_window_t w, const char* ad, xcb_atom_t tur, uint8_t bicim, const void* veri, uint32_t n) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom(ad), tur, bicim, n, veri);
  }
  void sayilar_koy(xcb_window_t w, const char* ad, xcb_atom_t tur, std::vector<uint32_t> s) {
    koy(w, ad, tur, 32, s.data(), s.size());
  }
  void metin_koy(xcb_window_t w, const char* ad, xcb_atom_t tur, std::string_view s) {
    koy(w, ad, tur, 8, s.data(), s.size());
  }
  // Özellik yoksa nullopt.
  std::optional<std::string> oku(xcb_window_t w, const char* ad) {
    auto* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, atom(ad), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::optional<std::string> s;
    if (r && r->type != XCB_NONE)
      s.emplace(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return s;
  }
  std::optional<uint32_t> sayi_oku(xcb_window_t w, const char* ad) {
    auto s = oku(w, ad);
    if (!s || s->size() < 4) return std::nullopt;
    uint32_t v;
    std::memcpy(&v, s->data(), 4);
    return v;
  }
  void esitle() {
    auto* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    std::free(r);
  }
  // Verilen türde ilk olay (süre içinde); gelmezse nullptr.
  std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> olay_bekle(uint8_t tur) {
    const auto son = Saat::now() + std::chrono::seconds(10);
    while (Saat::now() < son) {
      while (auto* e = xcb_poll_for_event(c_)) {
        if ((e->response_type & 0x7f) == tur) return {e, &std::free};
        std::free(e);
      }
      pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
      ::poll(&p, 1, 100);
    }
    return {nullptr, &std::free};
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t kok_ = 0;
};

// Koşul sağlanana dek (en çok 10 s) yoklar.
bool bekle(const std::function<bool()>& kosul) {
  return morvadelin::test::yokla(kosul, std::chrono::seconds(10), std::chrono::milliseconds(20));
}

// Kök pencere üzerinde iki kullanıcı tanımlı monitör: solda birincil, sağda ikincil.
void iki_monitor_tanimla(const char* ad) {
  Display* d = XOpenDisplay(ad);
  ASSERT_NE(d, nullptr);
  Window kok = DefaultRootWindow(d);
  XRRScreenResources* kaynak = XRRGetScreenResourcesCurrent(d, kok);
  ASSERT_NE(kaynak, nullptr);
  ASSERT_GT(kaynak->noutput, 0);
  XRRMonitorInfo* sol = XRRAllocateMonitor(d, 1);
  sol->name = XInternAtom(d, "SOL", False);
  sol->primary = False;
  sol->x = 0, sol->y = 0, sol->width = 1920, sol->height = 1080, sol->mwidth = 508, sol->mheight = 286;
  sol->outputs[0] = kaynak->outputs[0];
  XRRSetMonitor(d, kok, sol);
  XRRMonitorInfo* sag = XRRAllocateMonitor(d, 0);
  sag->name = XInternAtom(d, "SAG", False);
  sag->primary = True;
  sag->x = 1920, sag->y = 0, sag->width = 1920, sag->height = 1080, sag->mwidth = 508, sag->mheight = 286;
  XRRSetMonitor(d, kok, sag);
  XSync(d, False);
  XRRFreeMonitors(sol);
  XRRFreeMonitors(sag);
  XRRFreeScreenResources(kaynak);
  XCloseDisplay(d);
}

// Pencere yöneticisinin kendini tanıttığı EWMH işareti; gerçek bir yönetici çalışmaz.
void sahte_yonetici_kur(Baglanti& b) {
  xcb_window_t wm = b.pencere(true);
  b.sayilar_koy(wm, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {wm});
  b.sayilar_koy(b.kok(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {wm});
  b.esitle();
}

// Sızıntı bastırma listesi X kütüphanelerini bütünüyle değil, yalnızca Tk/Tcl/fontconfig üzerinden
// gelenleri örter: kendi açıp kapatmadığımız bağlantı raporlanır.
TEST(X11Sizinti, KapatilmayanKendiBaglantimizGorunur) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "Temizleyicisiz derleme: LeakSanitizer yok";
#else
  OzelXvfb x("640x480x24");
  ASSERT_FALSE(x.ad().empty()) << "Xvfb başlatılamadı";
  // Çocuk çatallanır ("fast"): yeniden çalıştırılsa kendi Xvfb'sini açar, o da ölüm testinin
  // borusunu açık tutardı.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        // Bağlantılar yalnızca biten bir iş parçacığının yığınında tutulur: artık erişilemezler.
        std::thread([&x] {
          xcb_connect(x.ad().c_str(), nullptr);
          XOpenDisplay(x.ad().c_str());
        }).join();
        std::_Exit(__lsan_do_recoverable_leak_check() ? 3 : 0);
      },
      ::testing::ExitedWithCode(3), "xcb_connect");
#endif
}

TEST(X11Masaustu, EkranYoksaKurulmaz) {
  test::OrtamDegiskeni ekran("DISPLAY", nullptr);
  EXPECT_EQ(x11_masaustu(), nullptr);
  EXPECT_EQ(x11_masaustu("unix:65000"), nullptr);
}

TEST(X11OzelSunucu, MonitorlerVeCalismaAlani) {
  OzelXvfb x("3840x1080x24");
  ASSERT_FALSE(x.ad().empty()) << "Xvfb başlatılamadı";
  Baglanti b(x.ad().c_str());
  ASSERT_TRUE(b.hazir());
  iki_monitor_tanimla(x.ad().c_str());
  auto m = x11_masaustu(x.ad().c_str());
  ASSERT_NE(m, nullptr);

  const Dikdortgen sol{0, 0, 1920, 1080}, sag{1920, 0, 1920, 1080};
  ASSERT_EQ(m->monitorler().size(), 2u);
  EXPECT_EQ(monitoru(*m, 100, 100).alan, sol);
  EXPECT_EQ(monitoru(*m, 2500, 100).alan, sag);
  EXPECT_EQ(monitoru(*m, 9000, -300).alan, sag);  // dışarıdaki nokta: en yakın monitör
  EXPECT_EQ(m->birincil_monitor().alan, sag);

  // Yönetici yokken kökte kalmış _NET_WORKAREA sayılmaz: çalışma alanı monitörün kendisi.
  b.sayilar_koy(b.kok(), "_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 3840, 1000});
  b.esitle();
  EXPECT_EQ(monitoru(*m, 2500, 100).calisma, sag);

  sahte_yonetici_kur(b);
  EXPECT_EQ(monitoru(*m, 2500, 100).calisma, (Dikdortgen{1920, 0, 1920, 1000}));

  // Soldaki monitörün altında 40 piksellik rıhtım: şeritler _NET_WORKAREA'dan önce gelir.
  xcb_window_t rihtim = b.pencere(true);
  b.sayilar_koy(rihtim, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1919});
  xcb_map_window(b.c(), rihtim);
  b.esitle();
  EXPECT_EQ(monitoru(*m, 100, 100).calisma, (Dikdortgen{0, 0, 1920, 1040}));
  EXPECT_EQ(monitoru(*m, 2500, 100).calisma, sag);

  // Gizlenen rıhtım yer ayırmaz.
  xcb_unmap_window(b.c(), rihtim);
  b.esitle();
  EXPECT_EQ(monitoru(*m, 100, 100).calisma, (Dikdortgen{0, 0, 1920, 1000}));
}

TEST(X11OzelSunucu, PencereBilgisiKapananPencereVeSusleme) {
  OzelXvfb x("1920x1080x24");
  ASSERT_FALSE(x.ad().empty()) << "Xvfb başlatılamadı";
  Baglanti b(x.ad().c_str());
  ASSERT_TRUE(b.hazir());
  auto m = x11_masaustu(x.ad().c_str());
  ASSERT_NE(m, nullptr);
  sahte_yonetici_kur(b);
  const xcb_atom_t utf8 = b.atom("UTF8_STRING"), wm_state = b.atom("WM_STATE");

  xcb_window_t a = b.pencere(), bb = b.pencere(), kapanan = b.pencere();
  b.metin_koy(a, "_NET_WM_NAME", utf8, "Reçete — Ayşe Işık");
  b.metin_koy(a, "WM_NAME", XCB_ATOM_STRING, "yanlis");
  b.metin_koy(a, "WM_CLASS", XCB_ATOM_STRING, std::string_view("ornek\0Sinif\0", 12));
  b.sayilar_koy(a, "_NET_WM_PID", XCB_ATOM_CARDINAL, {4242});
  b.sayilar_koy(a, "WM_STATE", wm_state, {3, 0});  // simge durumunda
  b.metin_koy(bb, "WM_NAME", XCB_ATOM_STRING, "Caf\xe9");  // Latin-1
  b.sayilar_koy(bb, "WM_STATE", wm_state, {0, 0});         // geri çekilmiş
  xcb_destroy_window(b.c(), kapanan);
  // Yönetici listesi okunurken kapanmış bir pencereyi de gösteriyor.
  b.sayilar_koy(b.kok(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, {a, kapanan, bb});
  b.sayilar_koy(b.kok(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {a});
  b.esitle();

  auto liste = m->pencereler();
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0].no, bb);  // en üstteki önce
  EXPECT_EQ(liste[0].baslik, "Café");
  EXPECT_FALSE(liste[0].gorunur);
  EXPECT_EQ(liste[0].pid, ::getpid());  // _NET_WM_PID yok: pencereyi yaratan süreç (X sunucusundan)
  EXPECT_EQ(liste[1].no, a);
  EXPECT_EQ(liste[1].baslik, "Reçete — Ayşe Işık");
  EXPECT_EQ(liste[1].sinif, "Sinif");
  EXPECT_EQ(liste[1].sinif_ornegi, "ornek");
  EXPECT_TRUE(liste[1].gorunur);  // simge durumundaki pencere görünür sayılır
  EXPECT_EQ(liste[1].pid, 4242);
  EXPECT_FALSE(m->pencere_bilgisi(kapanan));
  EXPECT_EQ(m->etkin_pencere(), a);

  // Kapanmış pencereye süsleme ve öne alma hata döner, süreç sürer.
  EXPECT_FALSE(m->koyu_baslik(kapanan, true));
  EXPECT_FALSE(m->one_al(kapanan));
  EXPECT_TRUE(m->koyu_baslik(a, true));
  EXPECT_EQ(b.oku(a, "_GTK_THEME_VARIANT"), "dark");
  EXPECT_TRUE(m->koyu_baslik(a, false));
  EXPECT_EQ(b.oku(a, "_GTK_THEME_VARIANT"), std::nullopt);

  // Bileşik yönetici yok: perde tutmaz, özellik yazılmaz.
  EXPECT_FALSE(m->perdele(a));
  EXPECT_EQ(b.oku(a, "_NET_WM_WINDOW_OPACITY"), std::nullopt);
  xcb_window_t cm = b.pencere(true);
  xcb_set_selection_owner(b.c(), cm, b.atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
  b.esitle();
  EXPECT_TRUE(m->perdele(a));
  EXPECT_EQ(b.sayi_oku(a, "_NET_WM_WINDOW_OPACITY"), 0u);
  EXPECT_TRUE(m->perdeyi_kaldir(a));
  EXPECT_EQ(b.oku(a, "_NET_WM_WINDOW_OPACITY"), std::nullopt);
  EXPECT_FALSE(m->perdele(kapanan));

  // Öne alma yöneticiye gider: simge durumundaki pencere önce eşlenir (MapRequest), sonra
  // _NET_ACTIVE_WINDOW istenir. Yönetici rolünü bu bağlantı üstlenir.
  const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  auto* hata = xcb_request_check(b.c(), xcb_change_window_attributes_checked(b.c(), b.kok(), XCB_CW_EVENT_MASK, &maske));
  ASSERT_EQ(hata, nullptr);
  ASSERT_TRUE(m->one_al(a));
  auto eslem = b.olay_bekle(XCB_MAP_REQUEST);
  ASSERT_TRUE(eslem);
  EXPECT_EQ(reinterpret_cast<xcb_map_request_event_t*>(eslem.get())->window, a);
  auto ileti = b.olay_bekle(XCB_CLIENT_MESSAGE);
  ASSERT_TRUE(ileti);
  auto* cm_olay = reinterpret_cast<xcb_client_message_event_t*>(ileti.get());
  EXPECT_EQ(cm_olay->window, a);
  EXPECT_EQ(cm_olay->type, b.atom("_NET_ACTIVE_WINDOW"));
  EXPECT_EQ(cm_olay->data.data32[0], 2u);
}

TEST(X11OzelSunucu, OdakIstemciyeTirmanirImlecTurVeAltPencereler) {
  OzelXvfb x("1920x1080x24");
  ASSERT_FALSE(x.ad().empty()) << "Xvfb başlatılamadı";
  Baglanti b(x.ad().c_str());
  ASSERT_TRUE(b.hazir());
  auto m = x11_masaustu(x.ad().c_str());
  ASSERT_NE(m, nullptr);
  const xcb_atom_t wm_state = b.atom("WM_STATE");
  auto cocuk = [&](xcb_window_t ust, int16_t x0, int16_t y0) {
    xcb_window_t w = xcb_generate_id(b.c());
    xcb_create_window(b.c(), XCB_COPY_FROM_PARENT, w, ust, x0, y0, 100, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(b.c(), w);
    return w;
  };
  auto odakla = [&](xcb_window_t w) {
    xcb_set_input_focus(b.c(), XCB_INPUT_FOCUS_NONE, w, XCB_CURRENT_TIME);
    b.esitle();
  };
  // Üst pencere t, içinde c1, onun içinde c2 (bir uygulamanın iç pencereleri gibi).
  const xcb_window_t t = b.pencere();
  xcb_map_window(b.c(), t);
  const xcb_window_t c1 = cocuk(t, 5, 7), c2 = cocuk(c1, 1, 1);
  b.sayilar_koy(t, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {b.atom("_NET_WM_WINDOW_TYPE_DOCK"), b.atom("_BIZIM_TUR")});
  b.esitle();

  // Yönetici yok, WM_STATE yok: odaktan kökün çocuğuna tırmanılır.
  odakla(c2);
  EXPECT_EQ(m->etkin_pencere(), t);
  xcb_warp_pointer(b.c(), XCB_NONE, b.kok(), 0, 0, 0, 0, 20, 20);  // c2'nin üstü
  b.esitle();
  auto i = m->imlec();
  ASSERT_TRUE(i);
  EXPECT_EQ(i->pencere, t);
  EXPECT_EQ(i->x, 20);
  // İstemci işaretli (WM_STATE): odak da imleç de ona varır.
  b.sayilar_koy(c1, "WM_STATE", wm_state, {1, 0});
  b.esitle();
  EXPECT_EQ(m->etkin_pencere(), c1);
  EXPECT_EQ(m->imlec()->pencere, c1);
  xcb_set_input_focus(b.c(), XCB_INPUT_FOCUS_NONE, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
  b.esitle();
  EXPECT_EQ(m->etkin_pencere(), 0u);
  xcb_warp_pointer(b.c(), XCB_NONE, b.kok(), 0, 0, 0, 0, 1500, 900);  // hiçbir pencerenin üstünde değil
  b.esitle();
  EXPECT_EQ(m->imlec()->pencere, 0u);

  // Tür, yer ve alt pencereler.
  const auto bilgi = m->pencere_bilgisi(t);
  ASSERT_TRUE(bilgi);
  EXPECT_EQ(bilgi->turler, (std::vector<std::string>{"dock", "_BIZIM_TUR"}));
  EXPECT_EQ(bilgi->alan, (Dikdortgen{10, 10, 300, 200}));
  auto altlar = m->alt_pencereler(t);
  ASSERT_EQ(altlar.size(), 2u);
  EXPECT_EQ(altlar[0].no, c1);
  EXPECT_EQ(altlar[0].alan, (Dikdortgen{15, 17, 100, 80}));
  EXPECT_EQ(altlar[1].no, c2);
  EXPECT_TRUE(altlar[1].gorunur);
  xcb_destroy_window(b.c(), c2);
  b.esitle();
  EXPECT_EQ(m->alt_pencereler(t).size(), 1u);
  EXPECT_TRUE(m->alt_pencereler(c2).empty());

  // Yönetici var, _NET_ACTIVE_WINDOW yok: odak çerçevedeyse istemci altında aranır; istemcisi
  // olmayan (yönetilmeyen) pencere etkin sayılmaz; _NET_ACTIVE_WINDOW yazılınca o geçer.
  sahte_yonetici_kur(b);
  odakla(t);
  EXPECT_EQ(m->etkin_pencere(), c1);
  const xcb_window_t yonetilmeyen = b.pencere(true);
  xcb_map_window(b.c(), yonetilmeyen);
  b.esitle();
  odakla(yonetilmeyen);
  EXPECT_EQ(m->etkin_pencere(), 0u);
  b.sayilar_koy(b.kok(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {c1});
  b.esitle();
  EXPECT_EQ(m->etkin_pencere(), c1);
}

// Testleri koşan betiğin ekranı (openbox ile): gerçek Xrandr ve gerçek pencere yöneticisi. DISPLAY
// yoksa sürecin kendi Xvfb'si ve openbox'ı.
class X11PaylasilanEkran : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) {
      ASSERT_TRUE(morvadelin::test::OzelEkran::surec(true).hazir()) << "Xvfb başlatılamadı";
      d = std::getenv("DISPLAY");
    }
    b_ = std::make_unique<Baglanti>(d);
    m_ = x11_masaustu();
    ASSERT_TRUE(b_->hazir());
    ASSERT_NE(m_, nullptr);
  }
  bool yonetici_var() {
    auto w = b_->sayi_oku(b_->kok(), "_NET_SUPPORTING_WM_CHECK");
    return w && b_->sayi_oku(*w, "_NET_SUPPORTING_WM_CHECK") == w;
  }
  std::unique_ptr<Baglanti> b_;
  std::unique_ptr<Masaustu> m_;
};

TEST_F(X11PaylasilanEkran, NoktaninMonitoru) {
  auto* ekran = xcb_setup_roots_iterator(xcb_get_setup(b_->c())).data;
  const int w = ekran->width_in_pixels, h = ekran->height_in_pixels;
  const auto ms = m_->monitorler();
  ASSERT_FALSE(ms.empty());
  const Dikdortgen ic = monitoru(*m_, 100, 100).alan;
  EXPECT_TRUE(ic.icerir(100, 100));
  EXPECT_EQ(monitoru(*m_, w + 5000, h + 5000).alan, monitoru(*m_, w - 1, h - 1).alan);
  if (ms.size() == 1) {
    EXPECT_EQ(ic, (Dikdortgen{0, 0, w, h}));
  }
  for (const auto& mon : ms) EXPECT_EQ(kesisim(mon.calisma, mon.alan), mon.calisma);
}

TEST_F(X11PaylasilanEkran, GercekYoneticiyleListeSimgeVeOneAlma) {
  if (!yonetici_var()) GTEST_SKIP() << "pencere yöneticisi yok";
  Baglanti& b = *b_;
  const std::string baslik = "Morvadelin deneme ğüş " + std::to_string(::getpid());
  xcb_window_t w = b.pencere();
  b.metin_koy(w, "_NET_WM_NAME", b.atom("UTF8_STRING"), baslik);
  b.metin_koy(w, "WM_CLASS", XCB_ATOM_STRING, std::string_view("deneme\0MorvadelinDeneme\0", 24));
  b.sayilar_koy(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, {static_cast<uint32_t>(::getpid())});
  xcb_map_window(b.c(), w);
  b.esitle();

  auto bul = [&]() -> std::optional<YabanciPencere> {
    for (auto& p : m_->pencereler())
      if (p.no == w) return p;
    return std::nullopt;
  };
  // Yönetici pencereyi listeye eşlemeden önce koyabilir: görünür olana dek beklenir.
  ASSERT_TRUE(bekle([&] {
    const auto p = bul();
    return p && p->gorunur;
  }));
  auto p = *bul();
  EXPECT_EQ(p.baslik, baslik);
  EXPECT_EQ(p.sinif, "MorvadelinDeneme");
  EXPECT_EQ(p.pid, ::getpid());

  // Simge durumuna al (ICCCM WM_CHANGE_STATE): pencere görünür sayılmaya devam eder.
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = w;
  ev.type = b.atom("WM_CHANGE_STATE");
  ev.data.data32[0] = 3;
  xcb_send_event(b.c(), 0, b.kok(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  b.esitle();
  ASSERT_TRUE(bekle([&] { return b.sayi_oku(w, "WM_STATE") == 3u; }));
  EXPECT_TRUE(m_->pencere_bilgisi(w)->gorunur);

  // Başka testlerin pencereleri odağı alabilir: etkin olana dek yeniden istenir.
  ASSERT_TRUE(bekle([&] {
    EXPECT_TRUE(m_->one_al(w));
    return b.sayi_oku(w, "WM_STATE") == 1u && m_->etkin_pencere() == w;
  }));

  // Okunurken kapanan pencereler: yönetici listesi bizimkinden geride kalabilir.
  for (int i = 0; i < 30; ++i) {
    xcb_window_t gecici = b.pencere();
    xcb_map_window(b.c(), gecici);
    xcb_flush(b.c());
    m_->pencereler();
    xcb_destroy_window(b.c(), gecici);
    // Yalnızca göndermek yetmez: sunucu yok etmeyi işlemeden öbür bağlantının sorusu önce
    // işlenebilir. Gidiş-dönüş ile yok etmenin işlendiği kesinleşir.
    b.esitle();
    for (const auto& q : m_->pencereler()) EXPECT_NE(q.no, gecici);
  }
  xcb_destroy_window(b.c(), w);
  b.esitle();
  EXPECT_TRUE(bekle([&] { return !bul().has_value(); }));
  EXPECT_FALSE(m_->pencere_bilgisi(w));
}

}  // namespace
}  // namespace morvadelin::platform
