#include "ui/kilit_beklemesi.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <map>
#include <utility>

#include "tk/sessiz.h"
#include "ui/tema.h"

namespace morvadelin::ui {

using tk::Obj;

struct KilitBeklemeGostergesi::Saklanan {
  std::string odak;            // beklemenin başladığı andaki odak
  std::string ust;             // meşgul edilen pencere
  std::vector<XEvent> tuslar;  // basılış ve bırakılışlar, geliş sırasıyla
  bool tiklama = false;
  bool islendi = false;
  bool zamanlandi = false;
  Atom protokoller = None, yoklama = None;
};

namespace {

using Saklanan = KilitBeklemeGostergesi::Saklanan;

KeySym tus_adi(const XEvent& ev) {
  XKeyEvent k = ev.xkey;
  return XLookupKeysym(&k, 0);
}

bool yazi_tusu(const XEvent& ev) { return ev.type == KeyPress && !IsModifierKey(tus_adi(ev)); }

bool enter_mi(const XEvent& ev) {
  const KeySym k = tus_adi(ev);
  return ev.type == KeyPress && (k == XK_Return || k == XK_KP_Enter);
}

// Okuyucu bir kodu en az bu kadar yazı tuşu ve Enter olarak yollar.
constexpr int OKUTMA_EN_AZ = 4;

using Karar = tk::Yorumlayici::OlayKarari;

Karar suzgec(Saklanan* s, XEvent* ev) {
  switch (ev->type) {
    case Expose:
    case GraphicsExpose:
    case NoExpose:
    case VisibilityNotify:
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
    case ReparentNotify:
    case PropertyNotify:
      return Karar::Isle;
    case ClientMessage:
      // Yöneticinin yoklamasını Tk yanıtlar; pencereyi kapatma isteği gibi ötekiler sonraya.
      if (ev->xclient.message_type == s->protokoller && static_cast<Atom>(ev->xclient.data.l[0]) == s->yoklama)
        return Karar::Isle;
      return Karar::Ertele;
    case KeyPress:
    case KeyRelease:
      // Yazış bitene dek hiçbir bağ çalışmaz (ikinci bir Enter kaydı yeniden başlatmasın); tuş
      // kaybolmaz, bekleme bitince işlenir.
      s->tuslar.push_back(*ev);
      return Karar::At;
    case ButtonPress:
      s->tiklama = true;
      return Karar::At;
    case ButtonRelease:
    case MotionNotify:
      return Karar::At;
    default:
      return Karar::Ertele;
  }
}

int tam(tk::Yorumlayici& y, std::initializer_list<Obj> k) { return static_cast<int>(y.cagir(k).tamsayi()); }

bool var(tk::Yorumlayici& y, const std::string& w) { return !w.empty() && tam(y, {"winfo", "exists", w}); }

// Beklemenin kısa satırı pencerenin altında ortada.
void sonra_satiri(tk::Yorumlayici& y, std::string ust, const char* metin) {
  if (!var(y, ust) || !tam(y, {"winfo", "viewable", ust})) {
    const std::string odak = y.cagir({"focus"}).metin();
    ust = var(y, odak) ? y.cagir({"winfo", "toplevel", odak}).metin() : ".";
  }
  const std::string w = (ust == "." ? std::string() : ust) + ".kilit_sonrasi";
  if (var(y, w)) y.cagir({"destroy", w});
  y.cagir({"label", w, "-text", metin, "-bg", Obj(ui::T::KILIT_HATA_ZEMIN), "-fg",
           Obj(ui::T::KILIT_HATA_YAZI), "-font", T::f(10, true).tcl(y), "-padx", 14, "-pady", 8, "-relief",
           "solid", "-bd", 1});
  y.cagir({"place", w, "-in", ust, "-relx", 0.5, "-rely", 1.0, "-y", -12, "-anchor", "s"});
  y.cagir({"raise", w});
  y.after(KILIT_SONRASI_MS, [&y, w] {
    if (var(y, w)) y.cagir({"destroy", w});
  }, w);
}

// Bekleme bitince ana döngüde: tuşlar odak hâlâ beklemenin başladığı alandayken ona gider; odak
// başka yere geçtiyse kalan yazı tuşları atılır ve söylenir.
void sakladiklarini_isle(tk::Yorumlayici& y, Saklanan& s) {
  s.islendi = true;
  bool atildi = s.tiklama, okutma = false;
  int art_arda = 0;  // atılan, Enter'sız yazı tuşları
  for (auto& ev : s.tuslar) {
    if (!var(y, s.odak) || y.cagir({"focus"}).metin() != s.odak) {
      if (enter_mi(ev)) {
        okutma = okutma || art_arda >= OKUTMA_EN_AZ;
        art_arda = 0;
      } else if (yazi_tusu(ev)) {
        ++art_arda;
      }
      atildi = atildi || yazi_tusu(ev);
      continue;
    }
    art_arda = 0;
    y.olayi_ver(ev);
  }
  s.tuslar.clear();
  if (atildi) sonra_satiri(y, s.ust, okutma ? KILIT_SONRASI_OKUTMA : KILIT_SONRASI_SATIRI);
}

}  // namespace

// Arka bekleyişlerin satırları: üst pencere → o pencerede süren bekleyiş sayısı. Yalnızca ana iş
// parçacığı dokunur.
struct ArkaKilitGozcusu::Durum {
  std::string metin;
  std::string ust;  // satırın kurulduğu pencere (gösterilince)
};

namespace {

std::map<std::string, int>& arka_sayac() {
  static std::map<std::string, int> m;
  return m;
}

void arka_goster(tk::Yorumlayici& y, ArkaKilitGozcusu::Durum& d) {
  const std::string odak = y.cagir({"focus"}).metin();
  std::string ust = var(y, odak) ? y.cagir({"winfo", "toplevel", odak}).metin() : ".";
  if (!var(y, ust)) ust = ".";
  d.ust = ust;
  const std::string w = (ust == "." ? std::string() : ust) + "." + ARKA_BEKLEME_ADI;
  if (arka_sayac()[ust]++ > 0 && var(y, w)) return;
  if (var(y, w)) y.cagir({"destroy", w});
  y.cagir({"label", w, "-text", Obj(d.metin), "-bg", Obj(T::KILIT_ZEMIN), "-fg", Obj(T::KILIT_YAZI),
           "-font", T::f(10, true).tcl(y), "-padx", 14, "-pady", 8, "-relief", "solid", "-bd", 1});
  y.cagir({"place", w, "-in", ust, "-relx", 0.5, "-rely", 1.0, "-y", -12, "-anchor", "s"});
  y.cagir({"raise", w});
}

void arka_kaldir(tk::Yorumlayici& y, const ArkaKilitGozcusu::Durum& d) {
  auto& m = arka_sayac();
  const auto it = m.find(d.ust);
  if (it == m.end()) return;
  if (--it->second > 0) return;
  m.erase(it);
  const std::string w = (d.ust == "." ? std::string() : d.ust) + "." + ARKA_BEKLEME_ADI;
  if (var(y, w)) y.cagir({"destroy", w});
}

}  // namespace

ArkaKilitGozcusu::ArkaKilitGozcusu(tk::Yorumlayici::Gonderici gonder, tk::Yorumlayici* y, std::string metin)
    : y_(y), gonder_(std::move(gonder)), d_(std::make_shared<Durum>()) {
  d_->metin = std::move(metin);
  onceki_ = data::kilit_gozcusu_kur(this);
}

ArkaKilitGozcusu::~ArkaKilitGozcusu() {
  data::kilit_gozcusu_kur(onceki_);
  // Bekleme bir hatayla kesildiyse de satır kalmasın.
  if (gosteriliyor_) bitti();
}

void ArkaKilitGozcusu::basladi() {
  gosteriliyor_ = true;
  gonder_([y = y_, d = d_] {
    // Pencere kapanırken gösterilemediyse yazış yine sürer.
    tk::sessiz_gec([&] { arka_goster(*y, *d); });
  });
}

void ArkaKilitGozcusu::bitti() {
  if (!std::exchange(gosteriliyor_, false)) return;
  gonder_([y = y_, d = d_] {
    // Pencere arada kapandıysa kaldırılacak bekleme çizgisi de yok.
    tk::sessiz_gec([&] {
      arka_kaldir(*y, *d);
    });
  });
}

void KilitBeklemeGostergesi::basladi() {
  std::string hedef = y_.cagir({"focus"}).metin();
  // Önceki beklemenin tuşları henüz işlenmediyse bu beklemeninkiler onlara eklenir.
  if (!saklanan_ || saklanan_->islendi) {
    saklanan_ = std::make_shared<Saklanan>();
    saklanan_->odak = hedef;
    saklanan_->protokoller = y_.atom("WM_PROTOCOLS");
    saklanan_->yoklama = y_.atom("_NET_WM_PING");
  }
  if (hedef.empty()) hedef = y_.cagir({"grab", "current"}).metin();
  if (hedef.empty() || !tam(y_, {"winfo", "exists", hedef})) hedef = ".";
  ust_ = y_.cagir({"winfo", "toplevel", hedef}).metin();
  saklanan_->ust = ust_;
  y_.cagir({"tk", "busy", "hold", ust_, "-cursor", "watch"});
  satir_ = (ust_ == "." ? std::string() : ust_) + ".kilit_bekleme";
  if (tam(y_, {"winfo", "exists", satir_})) y_.cagir({"destroy", satir_});
  // Meşgul penceresinden sonra kurulur: onun üstünde durur, imleci de kum saati.
  y_.cagir({"label", satir_, "-text", KILIT_BEKLEME_SATIRI, "-bg", Obj(T::KILIT_ZEMIN), "-fg",
            Obj(T::KILIT_YAZI), "-font", T::f(10, true).tcl(y_), "-padx", 14, "-pady", 8, "-relief",
            "solid", "-bd", 1, "-cursor", "watch"});
  // Odaktaki öğenin altında, sığmazsa üstünde; pencerenin içinde kalır.
  const int uw = tam(y_, {"winfo", "width", ust_}), uh = tam(y_, {"winfo", "height", ust_});
  const int sw = tam(y_, {"winfo", "reqwidth", satir_}), sh = tam(y_, {"winfo", "reqheight", satir_});
  int x = (uw - sw) / 2, yy = uh - sh - 12;
  if (hedef != ust_) {
    const int ox = tam(y_, {"winfo", "rootx", hedef}) - tam(y_, {"winfo", "rootx", ust_});
    const int oy = tam(y_, {"winfo", "rooty", hedef}) - tam(y_, {"winfo", "rooty", ust_});
    const int ow = tam(y_, {"winfo", "width", hedef}), oh = tam(y_, {"winfo", "height", hedef});
    x = ox + (ow - sw) / 2;
    yy = oy + oh + 6;
    if (yy + sh > uh) yy = oy - sh - 6;
  }
  x = std::clamp(x, 0, std::max(0, uw - sw));
  yy = std::clamp(yy, 0, std::max(0, uh - sh));
  y_.cagir({"place", satir_, "-in", ust_, "-x", x, "-y", yy});
  y_.cagir({"raise", satir_});
  y_.bosta_isleri();
}

void KilitBeklemeGostergesi::bekleniyor() {
  if (!saklanan_) return;
  Saklanan* s = saklanan_.get();
  y_.suzerek_isle([s](XEvent& ev) { return suzgec(s, &ev); }, 200);
}

void KilitBeklemeGostergesi::bitti() {
  const std::string ust = std::exchange(ust_, {}), satir = std::exchange(satir_, {});
  if (!satir.empty() && tam(y_, {"winfo", "exists", satir})) y_.cagir({"destroy", satir});
  if (!ust.empty() && tam(y_, {"winfo", "exists", ust}) && tam(y_, {"tk", "busy", "status", ust})) y_.cagir({"tk", "busy", "forget", ust});
  auto s = saklanan_;
  if (!s || s->islendi) return;
  if (s->tuslar.empty() && !s->tiklama) {
    s->islendi = true;
    return;
  }
  // Yazışı başlatan iş (kartı kapatmak, odağı taşımak) bitip ana döngüye dönülünce işlenir; yazış
  // daha sürüyorsa (ikinci bir işlem) o da bekler: zamanlayıcılar beklemede çalışmaz.
  if (std::exchange(s->zamanlandi, true)) return;
  y_.after(0, [&y = y_, s] {
    if (!s->islendi) sakladiklarini_isle(y, *s);
  }, ".");
}

}  // namespace morvadelin::ui
