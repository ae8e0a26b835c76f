#pragma once
// Ölçülen programa dışarıdan bakan gözlemci, kullanıcının gördüğü gibi: kendi X bağlantısıyla kök
// pencerenin DAMAGE olaylarını (ekrana her boyama, dikdörtgeniyle) ve pencere yöneticisinin yaptığı
// gibi ~5 ms'de bir _NET_WM_PING'in yanıtını (ana iş parçacığının duraklaması) kaydeder; tıklama ve
// tuşu XTest ile gerçek girdi olarak gönderir. Süreç içi sayaçlar "çizildi" derken sunucuya henüz
// gitmemiş boyamayı ya da olay döngüsünün göremediği beklemeyi kaçırır; bu ölçü kaçırmaz.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace morvadelin::bench {

// Kök pencere koordinatlarında bir alan.
struct Dikdortgen {
  int x = 0, y = 0, gen = 0, yuk = 0;
  // Ekranın tamamı: izlenen pencerenin her boyaması sayılır.
  static Dikdortgen her_yer() { return {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21}; }
  // Ortası: gerçek tıkın yeri.
  std::pair<int, int> orta() const { return {x + gen / 2, y + yuk / 2}; }
  bool kesisir(int ox, int oy, int ogen, int oyuk) const {
    return ox < x + gen && x < ox + ogen && oy < y + yuk && y < oy + oyuk;
  }
  bool icerir(int ox, int oy, int ogen, int oyuk) const {
    return x <= ox && ox + ogen <= x + gen && y <= oy && oy + oyuk <= y + yuk;
  }
};

class DisGozlemci {
 public:
  using Saat = std::chrono::steady_clock;
  struct Boyama {
    Saat::time_point an;
    int x, y, gen, yuk;
  };

  DisGozlemci() : d_(XOpenDisplay(nullptr)) {
    if (!d_) return;
    int hata = 0;
    if (!XDamageQueryExtension(d_, &damage_olay_, &hata) || !XTestQueryExtension(d_, &hata, &hata, &hata, &hata)) {
      XCloseDisplay(d_);
      d_ = nullptr;
      return;
    }
    kok_ = DefaultRootWindow(d_);
    protokoller_ = XInternAtom(d_, "WM_PROTOCOLS", False);
    yoklama_ = XInternAtom(d_, "_NET_WM_PING", False);
    // Ping yanıtı köke SubstructureNotify ile gönderilir.
    XSelectInput(d_, kok_, SubstructureNotifyMask);
    hasar_ = XDamageCreate(d_, kok_, XDamageReportRawRectangles);
    XSync(d_, False);
    is_ = std::thread([this] { dongu(); });
  }
  ~DisGozlemci() {
    if (!d_) return;
    {
      std::lock_guard k(m_);
      bitir_ = true;
    }
    is_.join();
    XDamageDestroy(d_, hasar_);
    XCloseDisplay(d_);
  }
  DisGozlemci(const DisGozlemci&) = delete;
  DisGozlemci& operator=(const DisGozlemci&) = delete;

  bool hazir() const { return d_ != nullptr; }

  // Yoklanacak istemci: pencerenin kendisi ya da, Tk'de olduğu gibi, WM_PROTOCOLS'u taşıyan atası.
  // 0: yoklama durur.
  void hedef(unsigned long pencere) {
    std::lock_guard k(m_);
    hedef_ = pencere ? sarici(pencere) : 0;
    bekleyen_.reset();
  }

  // Kayıtlar boşalır; sonrakiler bu andan sonradır.
  void sifirla() {
    std::lock_guard k(m_);
    boyamalar_.clear();
    yanitlar_.clear();
  }

  // Gerçek tık (basış ve bırakış): basışın anı.
  Saat::time_point tikla(int x, int y) {
    std::lock_guard k(m_);
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XSync(d_, False);
    const auto an = Saat::now();
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
    return an;
  }
  // Gerçek tuş basışı: basışın anı.
  Saat::time_point tus(KeySym ks) {
    std::lock_guard k(m_);
    const KeyCode kod = XKeysymToKeycode(d_, ks);
    const auto an = Saat::now();
    XTestFakeKeyEvent(d_, kod, True, CurrentTime);
    XTestFakeKeyEvent(d_, kod, False, CurrentTime);
    XFlush(d_);
    return an;
  }

  // bas'tan sonra alanı kesen ilk boyama; yoksa boş.
  std::optional<Saat::time_point> ilk_boyama(Saat::time_point bas, const Dikdortgen& alan) const {
    std::lock_guard k(m_);
    for (const auto& b : boyamalar_)
      if (b.an >= bas && alan.kesisir(b.x, b.y, b.gen, b.yuk)) return b.an;
    return std::nullopt;
  }

  // bas'tan sonraki boyamalar (ne boyandığını bulmak için).
  std::vector<Boyama> boyamalar(Saat::time_point bas) const {
    std::lock_guard k(m_);
    std::vector<Boyama> r;
    for (const auto& b : boyamalar_)
      if (b.an >= bas) r.push_back(b);
    return r;
  }

  struct Yatisma {
    bool oldu = false;
    double son_boyama_ms = 0;  // bas'tan alanın son boyamasına
    double en_uzun_ms = 0;     // bas'tan sonra gönderilen yoklamaların en geç yanıtı
    int boyama = 0;            // alanı kesen boyama sayısı
  };
  // Program son boyamadan sonra gönderilen bir yoklamayı yanıtlayana ve alan o yanıttan sonra
  // sessiz boyunca boyanmayana dek bekler (duran program sessiz görünür, yatışmış sayılmaz); en çok sinir.
  // en_erken: bundan önceki yanıt sayılmaz (satırları işçide okuyan program okuma sürerken boştadır).
  // sayilmaz: doğru dediği boyama alanın boyaması sayılmaz (ölçülen işten olmayan, saatin vuruşu gibi).
  Yatisma yatisana_dek(Saat::time_point bas, const Dikdortgen& alan, std::chrono::milliseconds sessiz,
                       std::chrono::milliseconds sinir,
                       const std::function<std::optional<Saat::time_point>()>& en_erken = {},
                       const std::function<bool(const Boyama&)>& sayilmaz = {}) const {
    Yatisma y;
    std::optional<Saat::time_point> erken;
    const auto son = bas + sinir;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (!erken) erken = en_erken ? en_erken() : bas;
      std::lock_guard k(m_);
      const auto simdi = Saat::now();
      std::optional<Saat::time_point> son_boyama;
      int n = 0;
      for (const auto& b : boyamalar_)
        if (b.an >= bas && alan.kesisir(b.x, b.y, b.gen, b.yuk) && !(sayilmaz && sayilmaz(b))) {
          son_boyama = b.an;
          ++n;
        }
      const auto dayanak = son_boyama.value_or(bas);
      std::optional<Saat::time_point> yanitladi;  // son boyamadan sonra gönderilen ilk yoklamanın yanıtı
      double en_uzun = 0;
      for (const auto& [gonderim, yanit] : yanitlar_) {
        if (gonderim < bas) continue;
        en_uzun = std::max(en_uzun, ms(yanit - gonderim));
        if (gonderim > dayanak && erken && yanit >= *erken && !yanitladi) yanitladi = yanit;
      }
      // Henüz yanıtlanmamış yoklama da o ana dek süren bir duraklamadır.
      if (bekleyen_ && bekleyen_->second >= bas) en_uzun = std::max(en_uzun, ms(simdi - bekleyen_->second));
      y.en_uzun_ms = en_uzun;
      y.boyama = n;
      y.son_boyama_ms = son_boyama ? ms(*son_boyama - bas) : 0;
      // Sessizlik yanıttan sayılır: duraklamanın sonundaki yanıtın hemen ardından gelen boyama da beklenir.
      if (son_boyama && yanitladi && simdi - *yanitladi >= sessiz) {
        y.oldu = true;
        return y;
      }
      if (simdi > son) return y;
    }
  }
  // bas'tan sonra gönderilen, yanıtı en az esik ms süren yoklamalar standart hataya: gönderim anı
  // (steady_clock, µs; ölçülen sürecin kendi damgalarıyla karşılaştırılabilir) ve süre.
  void uzun_duraklamalari_dok(Saat::time_point bas, double esik = 15) const {
    std::lock_guard k(m_);
    for (const auto& [gonderim, yanit] : yanitlar_)
      if (gonderim >= bas && ms(yanit - gonderim) >= esik)
        std::fprintf(stderr, "duraklama %lld µs: %.1f ms (tıktan %.1f ms sonra)\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::microseconds>(gonderim.time_since_epoch()).count()),
                     ms(yanit - gonderim), ms(gonderim - bas));
  }

 private:
  static double ms(Saat::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

  // WM_PROTOCOLS'u taşıyan ilk ata (Tk'nin sarıcı penceresi); yoksa pencerenin kendisi.
  Window sarici(Window w) {
    for (Window p = w; p && p != kok_;) {
      int n = 0;
      Atom* ozellikler = XListProperties(d_, p, &n);
      const bool var = ozellikler && std::find(ozellikler, ozellikler + n, protokoller_) != ozellikler + n;
      if (ozellikler) XFree(ozellikler);
      if (var) return p;
      Window kok = 0, ata = 0, *cocuklar = nullptr;
      unsigned int c = 0;
      if (!XQueryTree(d_, p, &kok, &ata, &cocuklar, &c)) break;
      if (cocuklar) XFree(cocuklar);
      p = ata;
    }
    return w;
  }

  void yokla(Saat::time_point simdi) {
    if (!hedef_ || bekleyen_ || simdi - son_yoklama_ < std::chrono::milliseconds(5)) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = hedef_;
    ev.xclient.message_type = protokoller_;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(yoklama_);
    ev.xclient.data.l[1] = ++sayac_;
    ev.xclient.data.l[2] = static_cast<long>(hedef_);
    XSendEvent(d_, hedef_, False, NoEventMask, &ev);
    XFlush(d_);
    son_yoklama_ = simdi;
    bekleyen_ = std::pair{sayac_, simdi};
  }

  void dongu() {
    // Hedef pencere ölçüm sırasında yok olabilir: hata yalnızca o yoklamanın kaybıdır.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    pollfd p{ConnectionNumber(d_), POLLIN, 0};
    for (;;) {
      {
        std::lock_guard k(m_);
        if (bitir_) return;
        const auto simdi = Saat::now();
        while (XPending(d_)) {
          XEvent ev;
          XNextEvent(d_, &ev);
          const auto an = Saat::now();
          if (ev.type == damage_olay_ + XDamageNotify) {
            const auto& h = *reinterpret_cast<XDamageNotifyEvent*>(&ev);
            boyamalar_.push_back({an, h.area.x, h.area.y, h.area.width, h.area.height});
          } else if (ev.type == ClientMessage && ev.xclient.message_type == protokoller_ &&
                     static_cast<Atom>(ev.xclient.data.l[0]) == yoklama_ && bekleyen_ &&
                     ev.xclient.data.l[1] == bekleyen_->first) {
            yanitlar_.emplace_back(bekleyen_->second, an);
            bekleyen_.reset();
          }
        }
        yokla(simdi);
      }
      ::poll(&p, 1, 1);
    }
  }

  Display* d_;
  Window kok_ = 0, hedef_ = 0;
  Atom protokoller_ = 0, yoklama_ = 0;
  int damage_olay_ = 0;
  Damage hasar_ = 0;
  long sayac_ = 0;
  Saat::time_point son_yoklama_{};
  std::optional<std::pair<long, Saat::time_point>> bekleyen_;
  std::vector<Boyama> boyamalar_;
  std::vector<std::pair<Saat::time_point, Saat::time_point>> yanitlar_;  // (gönderim, yanıt)
  mutable std::mutex m_;
  bool bitir_ = false;
  std::thread is_;
};

}  // namespace morvadelin::bench
