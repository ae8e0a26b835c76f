/*
 * Implements the Masaustu interface for one X screen, mainly over xcb, with a second Xlib
 * connection for RandR monitors and window shapes. Window details are asked for in batches: the
 * requests go out first and the replies are collected afterwards, which keeps round trips few.
 * Changes to a caller's window made over xcb pass through denetle, which waits for the server's
 * verdict. Several answers depend on whether a window manager is alive, and that is asked anew on
 * each call because a manager can come and go. x11_masaustu opens both connections and hands them
 * to the object, which closes them.
 */
#include "platform/x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/x11_hata.h"

namespace morvadelin::platform {
namespace {

// xcb allocates replies with malloc, so they must be released with free and not with delete.
struct Serbest {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Cevap = std::unique_ptr<T, Serbest>;

// Each Latin-1 byte is also its Unicode code point, so two UTF-8 bytes are enough for the upper
// half: 0xFC (ü) becomes 0xC3 0xBC.
std::string latin1den_utf8(const std::string& s) {
  std::string c;
  for (unsigned char b : s) {
    if (b < 0x80) {
      c.push_back(static_cast<char>(b));
    } else {
      c.push_back(static_cast<char>(0xC0 | (b >> 6)));
      c.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return c;
}

// A copy of one window property. veri holds raw bytes whatever the format; var separates an absent
// property from one that exists but is empty.
struct Ozellik {
  bool var = false;
  xcb_atom_t tur = XCB_NONE;
  uint8_t bicim = 0;
  std::string veri;

  // Returns nothing unless the property has format 32, so a property of the wrong shape looks like
  // a missing one to callers. xcb delivers such items as 4 bytes each; a trailing fragment is
  // dropped, so 10 bytes give two numbers.
  std::vector<uint32_t> sayilar() const {
    std::vector<uint32_t> s;
    if (!var || bicim != 32 || veri.size() < 4) return s;
    s.resize(veri.size() / 4);
    std::memcpy(s.data(), veri.data(), s.size() * 4);
    return s;
  }
};

// These values index both kAtomAdlari and a_, so a new entry must take the same position in the
// name table, before kAtomSayisi.
enum AtomNo {
  kClientListStacking,
  kClientList,
  kActiveWindow,
  kWmName,
  kUtf8String,
  kWmState,
  kWmPid,
  kStrutPartial,
  kStrut,
  kWorkarea,
  kCurrentDesktop,
  kSupportingWmCheck,
  kOpacity,
  kGtkThemeVariant,
  kWmWindowType,
  kWmUserTime,
  kAtomSayisi
};
constexpr const char* kAtomAdlari[kAtomSayisi] = {
    "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW",
    "_NET_WM_NAME",              "UTF8_STRING",      "WM_STATE",
    "_NET_WM_PID",               "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT",
    "_NET_WORKAREA",             "_NET_CURRENT_DESKTOP",  "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_WINDOW_OPACITY",    "_GTK_THEME_VARIANT",    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_USER_TIME"};

// X-Resource eklentisi; xcb'nin kendi sarıcısı kurulu değil, tek istek elle yazılır.
xcb_extension_t g_xres = {"X-Resource", 0};
constexpr uint8_t kXResQueryClientIds = 4;
// Asks for the process id in istemci_iste and recognises the matching entry in istemci_topla.
constexpr uint32_t kXResPidMaskesi = 2;

// ICCCM WM_STATE değerleri.
constexpr uint32_t kNormalState = 1, kIconicState = 3;

// After construction only the type-name cache and the clock window change, each under its own
// mutex; the atoms and xres_var_ are fixed by then.
class X11Masaustu : public Masaustu {
 public:
  X11Masaustu(xcb_connection_t* c, int ekran_no, xcb_window_t kok, Display* d)
      : c_(c), ekran_no_(ekran_no), kok_(kok), dpy_(d) {
    if (dpy_) x11::hata_kaydina_al(dpy_);
    // The first call waits for the server's answer. xcb caches and owns the result, so it must not
    // be freed.
    const xcb_query_extension_reply_t* xres = xcb_get_extension_data(c_, &g_xres);
    xres_var_ = xres && xres->present;
    // All 17 requests leave before the first reply is read, which costs about one round trip
    // instead of 17. only_if_exists is 0, so an atom is created even if no program has used the
    // name yet; XCB_NONE remains only when a reply fails.
    xcb_intern_atom_cookie_t k[kAtomSayisi + 1];
    for (int i = 0; i < kAtomSayisi; ++i)
      k[i] = xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(kAtomAdlari[i])), kAtomAdlari[i]);
    // The compositor selection carries the screen number in its name, "_NET_WM_CM_S0" for screen
    // 0, so it cannot sit in the fixed table and takes the extra last slot.
    const std::string cm = "_NET_WM_CM_S" + std::to_string(ekran_no_);
    k[kAtomSayisi] = xcb_intern_atom(c_, 0, static_cast<uint16_t>(cm.size()), cm.c_str());
    for (int i = 0; i <= kAtomSayisi; ++i) {
      Cevap<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, k[i], nullptr));
      xcb_atom_t a = r ? r->atom : XCB_NONE;
      if (i < kAtomSayisi)
        a_[i] = a;
      else
        cm_ = a;
    }
  }
  ~X11Masaustu() override {
    if (dpy_) x11::kapat(dpy_);
    // Closing the connection also makes the server destroy the hidden clock window, so it needs no
    // separate cleanup.
    xcb_disconnect(c_);
  }

  std::vector<Monitor> monitorler() override {
    int ekran_w = 0, ekran_h = 0;
    {
      Cevap<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, kok_), nullptr));
      if (g) {
        ekran_w = g->width;
        ekran_h = g->height;
      }
    }
    std::vector<Monitor> ms = randr_monitorleri();
    // Without RandR the whole root window counts as one primary monitor.
    if (ms.empty()) ms.push_back({{0, 0, ekran_w, ekran_h}, {}, true});

    const bool wm = pencere_yoneticisi_var();
    std::vector<Serit> seritler;
    std::optional<Dikdortgen> workarea;
    // Struts and the work area are read only while a manager lives; otherwise calisma_alani_sec
    // gets an empty list and no work area, together with wm = false.
    if (wm) {
      seritler = seritleri_oku(ekran_w, ekran_h);
      workarea = net_workarea();
    }
    for (auto& m : ms) m.calisma = calisma_alani_sec(m.alan, wm, seritler, workarea, ekran_w, ekran_h);
    return ms;
  }

  bool perdele(PencereNo p) override {
    // The opacity property has an effect only if a compositor reads it, so without one nothing is
    // written and the caller learns that the window was not hidden.
    if (!kompozitor_var()) return false;
    // The scale runs from 0, fully transparent, to 0xFFFFFFFF, fully opaque.
    const uint32_t sifir = 0;
    return denetle(xcb_change_property_checked(c_, XCB_PROP_MODE_REPLACE, p, a_[kOpacity],
                                               XCB_ATOM_CARDINAL, 32, 1, &sifir));
  }

  bool perdeyi_kaldir(PencereNo p) override {
    // Bileşik yönetici arada kapanmış olsa da özellik kalmasın: sonra açılan bir yönetici
    // pencereyi görünmez çizmesin.
    const bool silindi = denetle(xcb_delete_property_checked(c_, p, a_[kOpacity]));
    // False does not prove that the property is still there: it may have been deleted while no
    // compositor was running.
    return silindi && kompozitor_var();
  }

  bool baslik_yaz(PencereNo p, std::string_view baslik) override {
    // Format 8 makes the length a byte count, so the text needs no closing NUL. It is tagged
    // UTF8_STRING without conversion and must therefore already be UTF-8. WM_NAME is left
    // untouched; bilgi_topla prefers _NET_WM_NAME anyway.
    return denetle(xcb_change_property_checked(c_, XCB_PROP_MODE_REPLACE, p, a_[kWmName], a_[kUtf8String], 8,
                                               static_cast<uint32_t>(baslik.size()), baslik.data()));
  }

  bool koyu_baslik(PencereNo p, bool koyu) override {
    if (koyu) {
      static constexpr char kKoyu[] = "dark";
      return denetle(xcb_change_property_checked(c_, XCB_PROP_MODE_REPLACE, p, a_[kGtkThemeVariant],
                                                 a_[kUtf8String], 8, sizeof kKoyu - 1, kKoyu));
    }
    // The light title is the absence of the property. Deleting one that does not exist is no error
    // in X, so repeated calls succeed.
    return denetle(xcb_delete_property_checked(c_, p, a_[kGtkThemeVariant]));
  }

  PencereNo etkin_pencere() override {
    // Yönetici yokken kökteki değer ölmüş bir yöneticiden kalmış olabilir.
    const bool wm = pencere_yoneticisi_var();
    // A missing property or a window number of 0 does not end the search; it continues with the
    // input focus below.
    if (wm)
      if (auto o = oku(iste(kok_, a_[kActiveWindow], 1)))
        if (auto s = o->sayilar(); !s.empty() && s[0] != 0) return s[0];
    // _NET_ACTIVE_WINDOW yok: girdi odağı. Odak çoğu kez istemcinin bir alt penceresindedir.
    Cevap<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    // None, PointerRoot and the root itself name no particular window, so they all yield 0.
    if (!f || f->focus == XCB_NONE || f->focus == XCB_INPUT_FOCUS_POINTER_ROOT || f->focus == kok_) return 0;
    return istemciye_tirman(f->focus, wm);
  }

  std::vector<YabanciPencere> pencereler() override {
    std::vector<uint32_t> liste;
    // The length counts 32-bit units, enough for 65536 windows. An absent or empty stacking list
    // leads to the plain client list.
    if (auto o = oku(iste(kok_, a_[kClientListStacking], 1 << 16)); o && o->var) liste = o->sayilar();
    if (liste.empty())
      if (auto o = oku(iste(kok_, a_[kClientList], 1 << 16)); o && o->var) liste = o->sayilar();
    // Bütün istekler önce gönderilir, cevaplar sonra toplanır: pencere başına bir gidiş-dönüş olmaz.
    std::vector<Istek> istekler;
    istekler.reserve(liste.size());
    for (auto no : liste) istekler.push_back(bilgi_iste(no));
    std::vector<YabanciPencere> sonuc;
    // EWMH lists stacking order from bottom to top, so walking backwards puts the topmost window
    // first. Windows that closed in the meantime give nullopt and are left out.
    for (auto it = istekler.rbegin(); it != istekler.rend(); ++it)
      if (auto p = bilgi_topla(*it)) sonuc.push_back(std::move(*p));
    return sonuc;
  }

  std::optional<YabanciPencere> pencere_bilgisi(PencereNo p) override {
    return bilgi_topla(bilgi_iste(p));
  }

  // Walks the tree breadth first and leaves out ust itself, so a window always comes before its
  // own descendants. istemciye_tirman relies on this to meet the shallowest client first.
  std::vector<YabanciPencere> alt_pencereler(PencereNo ust) override {
    std::vector<YabanciPencere> sonuc;
    std::vector<xcb_window_t> katman = {ust};
    while (!katman.empty()) {
      // Bir katmanın bütün ağaç soruları önce gönderilir, cevapları sonra toplanır.
      std::vector<xcb_query_tree_cookie_t> sorular;
      for (auto w : katman) sorular.push_back(xcb_query_tree(c_, w));
      std::vector<xcb_window_t> cocuklar;
      for (auto k : sorular) {
        xcb_generic_error_t* e = nullptr;
        Cevap<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, k, &e));
        if (e) std::free(e);
        if (!t) continue;  // okunurken kapandı: altı da yok
        const xcb_window_t* c = xcb_query_tree_children(t.get());
        // The child array lives inside the reply, so it is copied before t is freed at the end of
        // the iteration.
        cocuklar.insert(cocuklar.end(), c, c + xcb_query_tree_children_length(t.get()));
      }
      std::vector<Istek> istekler;
      for (auto w : cocuklar) istekler.push_back(bilgi_iste(w));
      // The next layer holds only children whose details could be read; a window that closed is
      // neither reported nor descended into.
      katman.clear();
      for (const auto& i : istekler)
        if (auto p = bilgi_topla(i)) {
          katman.push_back(p->no);
          sonuc.push_back(std::move(*p));
        }
    }
    return sonuc;
  }

  std::optional<Imlec> imlec() override {
    Cevap<xcb_query_pointer_reply_t> r(xcb_query_pointer_reply(c_, xcb_query_pointer(c_, kok_), nullptr));
    if (!r) return std::nullopt;
    Imlec i{r->root_x, r->root_y, 0};
    // Kökün imleç altındaki çocuğu bir çerçeve olabilir: istemciye (WM_STATE) dek imleç yolunca inilir.
    xcb_window_t w = r->child, ust_duzey = r->child;
    // Each step asks which child of w lies under the pointer. With a frame around a client, the
    // frame has no WM_STATE, its child does, and the loop returns that child. Over a title bar the
    // chain can end without a client; pencere then stays 0 while a manager runs.
    while (w != XCB_NONE) {
      if (auto d = oku(iste(w, a_[kWmState], 2)); d && d->var) {
        i.pencere = w;
        return i;
      }
      Cevap<xcb_query_pointer_reply_t> alt(xcb_query_pointer_reply(c_, xcb_query_pointer(c_, w), nullptr));
      w = alt ? alt->child : XCB_NONE;
    }
    // WM_STATE'i kimse yazmamış (yönetici yok): kökün çocuğu pencerenin kendisidir.
    if (!pencere_yoneticisi_var()) i.pencere = ust_duzey;
    return i;
  }

  // Has two routes: with a manager it asks the manager to activate the window, without one it
  // maps, raises and focuses the window itself.
  bool one_al(PencereNo p) override {
    // Doubles as an existence check: a window that merely lacks WM_STATE passes, a closed one
    // gives nullopt.
    auto durum = oku(iste(p, a_[kWmState], 2));
    if (!durum) return false;  // pencere yok
    auto s = durum->sayilar();
    const bool simge = !s.empty() && s[0] == kIconicState;
    if (!pencere_yoneticisi_var()) {
      // Mapping comes first because X refuses the focus to a window that is not viewable.
      if (!denetle(xcb_map_window_checked(c_, p))) return false;
      const uint32_t ust = XCB_STACK_MODE_ABOVE;
      if (!denetle(xcb_configure_window_checked(c_, p, XCB_CONFIG_WINDOW_STACK_MODE, &ust))) return false;
      // Henüz eşlenmemiş pencereye odak BadMatch verir; pencere yine öndedir.
      denetle(xcb_set_input_focus_checked(c_, XCB_INPUT_FOCUS_PARENT, p, XCB_CURRENT_TIME));
      return true;
    }
    // ICCCM: simge durumundaki pencereyi eşlemek onu normal duruma döndürür.
    if (simge && !denetle(xcb_map_window_checked(c_, p))) return false;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = p;
    ev.type = a_[kActiveWindow];
    ev.data.data32[0] = 2;  // kaynak: kullanıcı adına davranan araç (pager); yönetici geri çevirmez
    ev.data.data32[1] = XCB_CURRENT_TIME;
    // The message goes to the root with the substructure masks, which is where a manager listens.
    // True means that the server accepted the event, not that the manager acted on it.
    return denetle(xcb_send_event_checked(
        c_, 0, kok_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&ev)));
  }

  // Differs from one_al in presenting the request as coming from the application itself, with a
  // real server time in place of XCB_CURRENT_TIME.
  bool etkinlestir(PencereNo p) override {
    if (!pencere_yoneticisi_var()) return one_al(p);
    auto durum = oku(iste(p, a_[kWmState], 2));
    if (!durum) return false;  // pencere yok
    auto s = durum->sayilar();
    if (!s.empty() && s[0] == kIconicState && !denetle(xcb_map_window_checked(c_, p))) return false;
    // Odak çalmayı önleyen yönetici, kullanıcının son olayından önceki bir zamanla gelen isteği
    // geri çevirir: pencerenin kullanıcı zamanı da isteğin zamanı da sunucunun şimdiki zamanıdır.
    const uint32_t zaman = sunucu_zamani();
    // The user time is written before the message is sent, so that the manager finds both carrying
    // the same time when it handles the request.
    if (!denetle(xcb_change_property_checked(c_, XCB_PROP_MODE_REPLACE, p, a_[kWmUserTime], XCB_ATOM_CARDINAL, 32,
                                             1, &zaman)))
      return false;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = p;
    ev.type = a_[kActiveWindow];
    ev.data.data32[0] = 1;  // kaynak: uygulamanın kendisi
    ev.data.data32[1] = zaman;
    ev.data.data32[2] = 0;
    return denetle(xcb_send_event_checked(
        c_, 0, kok_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&ev)));
  }

  // Gathers the state in several round trips, so the window may close in between; a failed tree,
  // attribute or WM_STATE read then gives nullopt instead of a half-filled result.
  std::optional<PencereDurumu> pencere_durumu(PencereNo p) override {
    auto b = bilgi_topla(bilgi_iste(p));
    if (!b) return std::nullopt;
    PencereDurumu d{p, false, b->alan, 0, std::nullopt};
    if (!b->baslik.empty()) d.baslik = b->baslik;
    auto pid = oku(iste(p, a_[kWmPid], 1));
    // Only the window's own _NET_WM_PID is used here; the X-Resource fallback that bilgi_topla
    // applies to b->pid is not.
    if (pid)
      if (auto s = pid->sayilar(); !s.empty()) d.pid = static_cast<pid_t>(s[0]);
    xcb_generic_error_t* e = nullptr;
    Cevap<xcb_get_window_attributes_reply_t> nit(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, p), &e));
    if (e) std::free(e), e = nullptr;
    if (!nit) return std::nullopt;
    auto durum = oku(iste(p, a_[kWmState], 2));
    if (!durum) return std::nullopt;
    const auto ds = durum->sayilar();
    // Stricter than gorunur in bilgi_topla: an iconified window counts as visible there but not
    // here. VIEWABLE also requires every ancestor to be mapped.
    d.gorunur = nit->map_state == XCB_MAP_STATE_VIEWABLE && !(!ds.empty() && ds[0] == kIconicState);
    // İstemci kökü: WM_STATE taşıyan ilk ata. Yönetici çerçevesinin içindeki gömülü pencereden
    // yukarı çıkılır; hiçbiri taşımıyorsa (yönetici yok) pencerenin kendisi.
    xcb_window_t w = p;
    // The search starts at p itself, so a client window is its own kok. For a window embedded two
    // levels below a client it takes two steps up the tree.
    while (w != XCB_NONE && w != kok_) {
      if (auto o = oku(iste(w, a_[kWmState], 2)); o && o->var) {
        d.kok = w;
        break;
      }
      Cevap<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), &e));
      if (e) std::free(e), e = nullptr;
      if (!t) return std::nullopt;  // okunurken kapandı
      w = t->parent;
    }
    return d;
  }

  bool ustte_tasi(PencereNo p, int x, int y) override {
    // The values must follow the order of the mask bits: x, y, then stack mode. A negative
    // coordinate survives the cast, since the server reads the low 16 bits as signed: -5 is sent
    // as 0xFFFFFFFB and arrives as -5.
    const uint32_t v[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y), XCB_STACK_MODE_ABOVE};
    return denetle(xcb_configure_window_checked(
        c_, p, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE, v));
  }

  std::optional<std::pair<int, int>> kok_konumu(PencereNo p) override {
    xcb_generic_error_t* e = nullptr;
    // Translates the window's own (0, 0) to the root, which gives its place on the screen even
    // when it sits inside a manager's frame, where its geometry would be relative to that frame.
    Cevap<xcb_translate_coordinates_reply_t> r(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, p, kok_, 0, 0), &e));
    if (e) {
      std::free(e);
      return std::nullopt;
    }
    if (!r) return std::nullopt;
    return std::pair<int, int>{r->dst_x, r->dst_y};
  }

  // Satır satır dikdörtgenler: her satırda köşe çeyrek dairesinin dışında kalan pikseller çıkar.
  bool koseleri_kes(PencereNo p, int w, int h, int r) override {
    if (!dpy_ || w <= 0 || h <= 0) return false;
    int olay = 0, hata = 0;
    if (!XShapeQueryExtension(dpy_, &olay, &hata)) return false;
    // Limits the radius to half of the shorter side, so opposite corners cannot overlap and no row
    // gets a negative width.
    r = std::min({r, w / 2, h / 2});
    std::vector<XRectangle> satirlar;
    for (int y = 0; y < h; ++y) {
      int iceri = 0;
      // dy is the row's distance into the rounded band, counted from its inner edge. With h = 100
      // and r = 10, row 0 gives 10, row 9 gives 1, rows 10 to 89 give 0, row 90 gives 1 and row 99
      // gives 10, so top and bottom mirror each other.
      const int dy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
      if (dy > 0) {
        // The half pixel measures at the middle of the row. For r = 10 and dy = 10 the inset is 10
        // - sqrt(100 - 90.25), about 6.88, rounded to 7; for dy = 1 it is about 0.01, so 0.
        const double d = static_cast<double>(r) - std::sqrt(static_cast<double>(r * r - (dy - 0.5) * (dy - 0.5)));
        iceri = static_cast<int>(std::lround(d));
      }
      satirlar.push_back({static_cast<short>(iceri), static_cast<short>(y), static_cast<unsigned short>(w - 2 * iceri),
                          1});
    }
    // YXBanded promises rectangles sorted by y and then x, which one rectangle per row in rising y
    // fulfils. ShapeSet replaces the earlier shape, so calling again after a resize does not pile
    // up cuts.
    XShapeCombineRectangles(dpy_, p, ShapeBounding, 0, 0, satirlar.data(), static_cast<int>(satirlar.size()), ShapeSet,
                            YXBanded);
    return !x11::hata_oldu(dpy_);
  }

 private:
  // The pending requests for one window. bilgi_iste fills it and bilgi_topla must collect it
  // exactly once.
  struct Istek {
    PencereNo no;
    xcb_get_property_cookie_t net_ad, ad, sinif, durum, pid, tur;
    xcb_get_window_attributes_cookie_t nitelik;
    xcb_get_geometry_cookie_t geometri;
    xcb_translate_coordinates_cookie_t konum;
    unsigned int istemci = 0;  // X-Resource sorusunun sırası; 0: sorulmadı
  };

  // uzunluk counts 32-bit units, so the default reads at most 4096 bytes and a longer title is cut
  // there. Accepting any type lets the caller inspect what actually arrived.
  xcb_get_property_cookie_t iste(xcb_window_t w, xcb_atom_t ad, uint32_t uzunluk = 1024) {
    return xcb_get_property(c_, 0, w, ad, XCB_GET_PROPERTY_TYPE_ANY, 0, uzunluk);
  }

  // nullopt: pencere yok (ya da bağlantı koptu); var = false: özellik yok.
  std::optional<Ozellik> oku(xcb_get_property_cookie_t k) {
    xcb_generic_error_t* e = nullptr;
    Cevap<xcb_get_property_reply_t> r(xcb_get_property_reply(c_, k, &e));
    if (e) {
      std::free(e);
      return std::nullopt;
    }
    if (!r) return std::nullopt;
    Ozellik o;
    // The server reports a missing property as type None without an error, so this returns an
    // Ozellik with var = false and not nullopt.
    if (r->type == XCB_NONE) return o;
    o.var = true;
    o.tur = r->type;
    o.bicim = r->format;
    // The value length is in bytes for every format. The data is copied because the reply is freed
    // on return.
    o.veri.assign(static_cast<const char*>(xcb_get_property_value(r.get())),
                  static_cast<size_t>(xcb_get_property_value_length(r.get())));
    return o;
  }

  // Cevapsız bir isteğin hatası burada alınır: olay kuyruğunda birikmez.
  bool denetle(xcb_void_cookie_t k) {
    // Waits for the server, and works only with cookies from the _checked calls.
    xcb_generic_error_t* e = xcb_request_check(c_, k);
    if (e) {
      std::free(e);
      return false;
    }
    // A broken connection may yield no error object, so it is checked separately to keep a lost
    // request from passing as success.
    return !xcb_connection_has_error(c_);
  }

  Istek bilgi_iste(PencereNo no) {
    // Nothing here waits for a reply. The order must match the fields of Istek: the six property
    // cookies share one type, so the compiler would not notice two of them swapped.
    return {no,
            iste(no, a_[kWmName]),
            iste(no, XCB_ATOM_WM_NAME),
            iste(no, XCB_ATOM_WM_CLASS),
            iste(no, a_[kWmState], 2),
            iste(no, a_[kWmPid], 1),
            iste(no, a_[kWmWindowType], 32),
            xcb_get_window_attributes(c_, no),
            xcb_get_geometry(c_, no),
            xcb_translate_coordinates(c_, no, kok_, 0, 0),
            istemci_iste(no)};
  }

  // Pencereyi yaratan istemcinin süreci, X sunucusunun bildiği (yerel istemcinin soketinden).
  // Tk 8.6 _NET_WM_PID yazmaz; bu olmadan Tk pencereleri (bizimkiler de) süreçsiz görünürdü.
  unsigned int istemci_iste(xcb_window_t w) {
    if (!xres_var_) return 0;
    // The request as it goes over the wire. The first three fields stay 0 because xcb_send_request
    // fills in opcodes and length; then follow one query, the window id, which identifies its
    // owning client, and the mask.
    struct {
      uint8_t ana, alt;
      uint16_t boy;
      uint32_t adet, istemci, maske;
    } istek{0, 0, 0, 1, w, kXResPidMaskesi};
    // xcb may use the two iovec slots before the one it is given, so the request sits in the third
    // and v + 2 is passed.
    iovec v[3];
    v[2] = {&istek, sizeof istek};
    xcb_protocol_request_t t{1, &g_xres, kXResQueryClientIds, 0};
    // With the checked flag an error reaches istemci_topla through xcb_wait_for_reply and does not
    // land in the event queue that sunucu_zamani reads.
    return xcb_send_request(c_, XCB_REQUEST_CHECKED, v + 2, &t);
  }

  // Cevap: 32 baytlık başın 8. baytında kimlik sayısı; ardından her kimlik için istemci, maske,
  // değer boyu (bayt) ve değer.
  pid_t istemci_topla(unsigned int sira) {
    if (!sira) return 0;
    xcb_generic_error_t* e = nullptr;
    Cevap<uint8_t> r(static_cast<uint8_t*>(xcb_wait_for_reply(c_, sira, &e)));
    if (e) std::free(e);
    if (!r) return 0;
    uint32_t ek = 0, adet = 0;
    std::memcpy(&ek, r.get() + 4, 4);
    std::memcpy(&adet, r.get() + 8, 4);
    // ek counts the 4-byte units after the 32-byte head, so son is the end of the reply and limits
    // each read below.
    const std::size_t son = 32 + static_cast<std::size_t>(ek) * 4;
    pid_t pid = 0;
    // Example with one entry: ek = 4 gives son = 48. At k = 32 the 12-byte entry head fits, boy is
    // 4, and the process id is read from byte 44; then k becomes 48 and the loop ends.
    for (std::size_t i = 0, k = 32; i < adet && k + 12 <= son; ++i) {
      uint32_t maske = 0, boy = 0;
      std::memcpy(&maske, r.get() + k + 4, 4);
      std::memcpy(&boy, r.get() + k + 8, 4);
      if ((maske & kXResPidMaskesi) && boy >= 4 && k + 16 <= son) {
        uint32_t v = 0;
        std::memcpy(&v, r.get() + k + 12, 4);
        pid = static_cast<pid_t>(v);
      }
      k += 12 + boy;
    }
    return pid;
  }

  // Bütün cevaplar her durumda okunur: okunmayan cevap bağlantıda birikir.
  std::optional<YabanciPencere> bilgi_topla(const Istek& i) {
    auto net_ad = oku(i.net_ad);
    auto ad = oku(i.ad);
    auto sinif = oku(i.sinif);
    auto durum = oku(i.durum);
    auto pid = oku(i.pid);
    auto tur = oku(i.tur);
    const pid_t istemci = istemci_topla(i.istemci);
    xcb_generic_error_t* e = nullptr;
    Cevap<xcb_get_window_attributes_reply_t> nit(xcb_get_window_attributes_reply(c_, i.nitelik, &e));
    if (e) std::free(e), e = nullptr;
    Cevap<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c_, i.geometri, &e));
    if (e) std::free(e), e = nullptr;
    Cevap<xcb_translate_coordinates_reply_t> yer(xcb_translate_coordinates_reply(c_, i.konum, &e));
    if (e) std::free(e), e = nullptr;
    // One missing answer means that the window closed midway, so no partial record is returned. An
    // absent property does not count as missing here.
    if (!net_ad || !ad || !sinif || !durum || !pid || !tur || !nit || !geo || !yer) return std::nullopt;

    YabanciPencere p;
    p.no = i.no;
    // _NET_WM_NAME wins even if it is empty. WM_NAME is converted only when its type is STRING,
    // which means Latin-1; other types pass through unchanged.
    if (net_ad->var)
      p.baslik = net_ad->veri;
    else if (ad->var)
      p.baslik = ad->tur == XCB_ATOM_STRING ? latin1den_utf8(ad->veri) : ad->veri;
    if (sinif->var) {
      const std::string& v = sinif->veri;
      // WM_CLASS holds two NUL-terminated strings: "xterm\0XTerm\0" gives the instance "xterm" and
      // the class "XTerm". Without a NUL the whole value is the instance and the class stays
      // empty.
      const size_t ayrac = v.find('\0');
      p.sinif_ornegi = v.substr(0, ayrac);
      if (ayrac != std::string::npos) {
        std::string geri = v.substr(ayrac + 1);
        if (auto son = geri.find('\0'); son != std::string::npos) geri.resize(son);
        p.sinif = geri;
      }
    }
    // An iconified window still counts as visible here. The map state decides only when WM_STATE
    // is absent or unreadable as numbers.
    if (auto s = durum->sayilar(); !s.empty())
      p.gorunur = s[0] == kNormalState || s[0] == kIconicState;
    else
      p.gorunur = nit->map_state == XCB_MAP_STATE_VIEWABLE;
    if (auto s = pid->sayilar(); !s.empty()) p.pid = static_cast<pid_t>(s[0]);
    // The process id the window states for itself comes first; the server's knowledge fills in
    // only when that is missing or 0.
    if (p.pid == 0) p.pid = istemci;
    // The position comes from the translation to the root and not from geo, whose x and y are
    // relative to the parent.
    p.alan = {yer->dst_x, yer->dst_y, geo->width, geo->height};
    for (auto a : tur->sayilar()) p.turler.push_back(tur_adi(a));
    return p;
  }

  // "_NET_WM_WINDOW_TYPE_DOCK" → "dock"; adlar bağlantı boyunca saklanır.
  std::string tur_adi(xcb_atom_t a) {
    // The lock is held across the round trip too, so two threads do not ask for the same name at
    // once.
    std::lock_guard k(tur_kilidi_);  // yakalama masaüstünü iş parçacığından da okur
    if (auto it = tur_adlari_.find(a); it != tur_adlari_.end()) return it->second;
    Cevap<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr));
    std::string ad = r ? std::string(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get())) : "";
    constexpr std::string_view on = "_NET_WM_WINDOW_TYPE_";
    if (ad.compare(0, on.size(), on) == 0) {
      ad.erase(0, on.size());
      for (auto& ch : ad) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // Names without the prefix are kept unchanged. A failed lookup is stored as an empty string
    // and is not asked again.
    return tur_adlari_[a] = ad;
  }

  // Odaktaki pencereden köke doğru: WM_STATE taşıyan ilk pencere istemcidir. Bulunamazsa kökün
  // çocuğu (üst düzey) alınır: yönetici varsa o bir çerçevedir, istemci altında aranır; yoksa
  // pencerenin kendisidir.
  PencereNo istemciye_tirman(xcb_window_t w, bool wm) {
    xcb_window_t ust_duzey = XCB_NONE;
    while (w != XCB_NONE && w != kok_) {
      if (auto d = oku(iste(w, a_[kWmState], 2)); d && d->var) return w;
      xcb_generic_error_t* e = nullptr;
      Cevap<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), &e));
      if (e) std::free(e);
      if (!t) return 0;  // okunurken kapandı
      // Remembers the last window before the root, so after the loop this is the top-level
      // ancestor of the focused window.
      ust_duzey = w;
      w = t->parent;
    }
    if (ust_duzey == XCB_NONE) return 0;
    if (!wm) return ust_duzey;
    // Reached when the focus lies on the frame or beside the client, so the client is not among
    // the ancestors and has to be looked for below the frame.
    for (const auto& p : alt_pencereler(ust_duzey))
      if (auto d = oku(iste(p.no, a_[kWmState], 2)); d && d->var) return p.no;
    return 0;  // yönetilmeyen bir pencere (yöneticinin kendi penceresi gibi)
  }

  // Sunucunun şimdiki zamanı: kendi gizli penceremizde boş bir özellik değişikliğinin duyurusu.
  // Bağlantı başka olay seçmez; gelen başka olay atılır.
  uint32_t sunucu_zamani() {
    // Held until the event arrives: otherwise two threads could each take the other's event off
    // the shared queue and one would go on waiting.
    std::lock_guard kilit(zaman_kilidi_);
    if (zaman_penceresi_ == XCB_NONE) {
      zaman_penceresi_ = xcb_generate_id(c_);
      const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
      // The window is never mapped, and InputOnly means it is never drawn; it exists only to
      // receive property events. It is created once and reused, and a failed attempt is reset so
      // that the next call tries again.
      if (!denetle(xcb_create_window_checked(c_, 0, zaman_penceresi_, kok_, -1, -1, 1, 1, 0,
                                             XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                                             &maske))) {
        zaman_penceresi_ = XCB_NONE;
        return XCB_CURRENT_TIME;
      }
    }
    // Appending zero items still produces a PropertyNotify with the server's time, while the
    // property does not grow.
    xcb_change_property(c_, XCB_PROP_MODE_APPEND, zaman_penceresi_, a_[kWmUserTime], XCB_ATOM_CARDINAL, 32, 0,
                        nullptr);
    // The request must leave the output buffer before the wait, since the awaited event is its
    // consequence.
    xcb_flush(c_);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
      // The mask removes the top bit, which marks events sent by another client with SendEvent.
      if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (p->window == zaman_penceresi_) {
          const uint32_t t = p->time;
          std::free(e);
          return t;
        }
      }
      std::free(e);
    }
    return XCB_CURRENT_TIME;  // bağlantı koptu
  }

  // EWMH: kökteki _NET_SUPPORTING_WM_CHECK bir pencereyi gösterir, o pencere de kendini.
  bool pencere_yoneticisi_var() {
    auto o = oku(iste(kok_, a_[kSupportingWmCheck], 1));
    if (!o) return false;
    auto s = o->sayilar();
    if (s.empty() || s[0] == 0) return false;
    auto kendi = oku(iste(s[0], a_[kSupportingWmCheck], 1));
    if (!kendi) return false;
    auto k = kendi->sayilar();
    // A manager that died can leave the root property behind. Its window is then gone and the
    // second read fails; if the number has been reused, the new window does not point to itself.
    return !k.empty() && k[0] == s[0];
  }

  bool kompozitor_var() {
    if (cm_ == XCB_NONE) return false;
    Cevap<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, cm_), nullptr));
    // The server drops a selection when its owner goes away, so a compositor that crashed does not
    // still appear as running.
    return r && r->owner != XCB_NONE;
  }

  std::vector<Monitor> randr_monitorleri() {
    std::vector<Monitor> ms;
    if (!dpy_) return ms;
    int olay = 0, hata = 0, ana = 0, alt = 0;
    if (!XRRQueryExtension(dpy_, &olay, &hata) || !XRRQueryVersion(dpy_, &ana, &alt)) return ms;
    // XRRGetMonitors requires RandR 1.5; with an older server the empty list sends monitorler to
    // its single-monitor fallback.
    if (ana < 1 || (ana == 1 && alt < 5)) return ms;
    int n = 0;
    XRRMonitorInfo* bilgi = XRRGetMonitors(dpy_, DefaultRootWindow(dpy_), True, &n);
    for (int i = 0; bilgi && i < n; ++i) {
      Dikdortgen r{bilgi[i].x, bilgi[i].y, bilgi[i].width, bilgi[i].height};
      // Monitors without area are skipped. The work area starts out as the full rectangle and is
      // replaced in monitorler.
      if (!r.bos()) ms.push_back({r, r, bilgi[i].primary != 0});
    }
    if (bilgi) XRRFreeMonitors(bilgi);
    x11::hata_oldu(dpy_);  // bekleyen hatalar burada toplanır
    return ms;
  }

  // Eşlenmiş pencerelerin şeritleri. Rıhtımlar çoğu yöneticide istemci listesinde olur; çerçevesiz
  // duranlar için kökün çocuklarına da bakılır.
  std::vector<Serit> seritleri_oku(int ekran_w, int ekran_h) {
    std::unordered_set<uint32_t> pencereler;
    std::vector<uint32_t> sira;
    // A window can appear both in the client list and among the root's children; the set lets it
    // through once, so its strip is not counted twice.
    auto ekle = [&](uint32_t w) {
      if (w != 0 && pencereler.insert(w).second) sira.push_back(w);
    };
    if (auto o = oku(iste(kok_, a_[kClientList], 1 << 16)))
      for (auto w : o->sayilar()) ekle(w);
    {
      Cevap<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, kok_), nullptr));
      if (t) {
        const xcb_window_t* c = xcb_query_tree_children(t.get());
        for (int i = 0; i < xcb_query_tree_children_length(t.get()); ++i) ekle(c[i]);
      }
    }
    struct SeritIstegi {
      xcb_get_property_cookie_t kismi, tam;
      xcb_get_window_attributes_cookie_t nitelik;
    };
    std::vector<SeritIstegi> istekler;
    istekler.reserve(sira.size());
    for (auto w : sira)
      istekler.push_back({iste(w, a_[kStrutPartial], 12), iste(w, a_[kStrut], 4),
                          xcb_get_window_attributes(c_, w)});
    std::vector<Serit> seritler;
    for (const auto& i : istekler) {
      auto kismi = oku(i.kismi);
      auto tam = oku(i.tam);
      xcb_generic_error_t* e = nullptr;
      Cevap<xcb_get_window_attributes_reply_t> nit(xcb_get_window_attributes_reply(c_, i.nitelik, &e));
      if (e) std::free(e);
      // A window that closed or is not on screen reserves no space.
      if (!kismi || !tam || !nit || nit->map_state != XCB_MAP_STATE_VIEWABLE) continue;
      auto d = kismi->sayilar();
      // Limits the unsigned value to 2^30 before the cast, so a huge number such as 0xFFFFFFFF
      // does not turn into a negative int.
      auto sayi = [](uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, 1u << 30)); };
      // The twelve numbers are the widths at left, right, top and bottom, then a start and end
      // along each edge. In the old form these ranges are filled in: a screen 1080 high gets 0 to
      // 1079 for left and right.
      if (d.size() >= 12) {
        seritler.push_back({sayi(d[0]), sayi(d[1]), sayi(d[2]), sayi(d[3]), sayi(d[4]), sayi(d[5]),
                            sayi(d[6]), sayi(d[7]), sayi(d[8]), sayi(d[9]), sayi(d[10]), sayi(d[11])});
      } else if (auto t = tam->sayilar(); t.size() >= 4) {
        // Eski biçim: şerit kenar boyunca bütün ekranı kaplar.
        seritler.push_back({sayi(t[0]), sayi(t[1]), sayi(t[2]), sayi(t[3]), 0, ekran_h - 1, 0,
                            ekran_h - 1, 0, ekran_w - 1, 0, ekran_w - 1});
      }
    }
    return seritler;
  }

  std::optional<Dikdortgen> net_workarea() {
    // Room for 64 desktops with four numbers each: x, y, width and height.
    auto alan = oku(iste(kok_, a_[kWorkarea], 4 * 64));
    auto masa = oku(iste(kok_, a_[kCurrentDesktop], 1));
    if (!alan || !alan->var) return std::nullopt;
    auto d = alan->sayilar();
    size_t i = 0;
    if (masa)
      if (auto m = masa->sayilar(); !m.empty()) i = m[0];
    // Desktop 2 uses elements 8 to 11. If the list is too short for the current desktop, the first
    // rectangle is used, because some managers publish only one.
    if (4 * i + 3 >= d.size()) i = 0;
    if (d.size() < 4) return std::nullopt;
    return Dikdortgen{static_cast<int>(d[4 * i]), static_cast<int>(d[4 * i + 1]),
                      static_cast<int>(d[4 * i + 2]), static_cast<int>(d[4 * i + 3])};
  }

  xcb_connection_t* c_;
  int ekran_no_;
  xcb_window_t kok_;
  // Null if Xlib could not open the display; koseleri_kes then returns false and the monitors come
  // from the root geometry.
  Display* dpy_;
  xcb_atom_t a_[kAtomSayisi] = {};
  xcb_atom_t cm_ = XCB_NONE;
  std::mutex tur_kilidi_;
  std::unordered_map<xcb_atom_t, std::string> tur_adlari_;
  bool xres_var_ = false;
  std::mutex zaman_kilidi_;
  xcb_window_t zaman_penceresi_ = XCB_NONE;
};

}  // namespace

// Returns nullptr when no display is named, the connection fails or the screen does not exist. A
// null ekran_adi means $DISPLAY.
std::unique_ptr<Masaustu> x11_masaustu(const char* ekran_adi) {
  if (!ekran_adi) ekran_adi = std::getenv("DISPLAY");
  if (!ekran_adi || !*ekran_adi) return nullptr;
  int ekran_no = 0;
  xcb_connection_t* c = xcb_connect(ekran_adi, &ekran_no);
  // xcb_connect returns an object even on failure, so the error has to be queried, and that object
  // must still be disconnected.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return nullptr;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  // Steps to the screen that the display name selected; ":0.1" needs one step. If rem runs out
  // first, the server has no such screen.
  for (int i = 0; i < ekran_no && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    xcb_disconnect(c);
    return nullptr;
  }
  // Xrandr'ın monitör listesi Xlib ister; açılamazsa tek monitör ekranın kendisidir.
  Display* d = XOpenDisplay(ekran_adi);
  return std::make_unique<X11Masaustu>(c, ekran_no, it.data->root, d);
}

}  // namespace morvadelin::platform
