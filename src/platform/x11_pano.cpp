// Pano servisi: kendi Xlib bağlantısı ve iş parçacığı. Bütün X işleri o iş parçacığında olur;
// çağıranlar işi kuyruğa koyup sonucunu bekler. Beklerken de olaylar işlenir: panoyu biz tutarken
// gelen istekler cevapsız kalmaz, XFixes duyuruları sayaca işler.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <xcb/xcb.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/x11.h"
#include "platform/x11_hata.h"

namespace morvadelin::platform {
namespace {

using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Sahibin cevabı için bekleme; parça parça aktarımda (INCR) her parça için yeniden başlar.
constexpr auto kCevapSuresi = 1000ms;
// Yedeğin sınırları: büyük bir resmin her biçimi ayrı ayrı dönüştürülüp saklanmasın.
constexpr std::size_t kYedekBaytSiniri = 64u << 20;
constexpr std::size_t kYedekBicimSiniri = 64;
constexpr auto kYedekSuresi = 3s;
// Bizim sunduğumuz parça parça aktarım bu kadar ilerlemezse bırakılır (alıcı gitmiş olabilir).
constexpr auto kAktarimSuresi = 5s;

// Sahipliğe ve dönüşüme dair hedefler: veri değildir, saklanmaz.
bool ust_hedef(std::string_view h) {
  return h == "TARGETS" || h == "MULTIPLE" || h == "TIMESTAMP" || h == "DELETE" || h == "INSERT_SELECTION" ||
         h == "INSERT_PROPERTY" || h == "SAVE_TARGETS" || h == "INCR";
}

// Xlib 32 bitlik özellik öğelerini bellekte long olarak ister ve verir; biz 4 bayt saklarız.
std::vector<long> uzunlara(const std::string& veri) {
  std::vector<long> l(veri.size() / 4);
  for (std::size_t i = 0; i < l.size(); ++i) {
    uint32_t v;
    std::memcpy(&v, veri.data() + 4 * i, 4);
    l[i] = static_cast<long>(v);
  }
  return l;
}

enum class Okuma { tamam, yok, zaman_asimi };

class X11Pano : public Pano {
 public:
  X11Pano(Display* d, int xfixes_olay, std::uint32_t istemci_maskesi)
      : d_(d), xfixes_olay_(xfixes_olay), istemci_maskesi_(istemci_maskesi) {
    pano_ = atom("CLIPBOARD");
    hedefler_ = atom("TARGETS");
    zaman_damgasi_ = atom("TIMESTAMP");
    incr_ = atom("INCR");
    ozellik_ = atom("MORVADELIN_PANO");
    zaman_ozelligi_ = atom("MORVADELIN_ZAMAN");
    XSetWindowAttributes n{};
    n.event_mask = PropertyChangeMask;
    win_ = XCreateWindow(d_, DefaultRootWindow(d_), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                         CWEventMask, &n);
    XStoreName(d_, win_, "Morvadelin pano");
    // Sahiplik duyuruları: her duyuru (aynı sahibin yenisi de) ve sahibin gidişi sayacı artırır.
    if (xfixes_olay_ >= 0)
      XFixesSelectSelectionInput(d_, DefaultRootWindow(d_), pano_,
                                 XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                     XFixesSelectionClientCloseNotifyMask);
    // Tek seferde yazılabilecek en büyük parça; fazlası parça parça gider.
    parca_ = static_cast<std::size_t>(std::max(1024L, XMaxRequestSize(d_) - 64)) * 4;
    XFlush(d_);
    uyandir_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    is_parcacigi_ = std::thread([this] { dongu(); });
  }

  ~X11Pano() override {
    {
      std::lock_guard k(kilit_);
      bitir_ = true;
    }
    uyandir();
    is_parcacigi_.join();
    XDestroyWindow(d_, win_);
    x11::kapat(d_);
    if (uyandir_ >= 0) ::close(uyandir_);
  }

  PanoYedegi yedekle() override {
    return calistir<PanoYedegi>([this] { return yedekle_(); }, {});
  }
  bool geri_yukle(const PanoYedegi& yedek) override {
    if (yedek.empty()) return false;
    return calistir<bool>([&] { return geri_yukle_(yedek); }, false);
  }
  bool bosalt() override {
    return calistir<bool>([this] { return bosalt_(); }, false);
  }
  std::optional<PanoBicimi> oku(std::string_view hedef) override {
    const std::string h(hedef);
    return calistir<std::optional<PanoBicimi>>(
        [&]() -> std::optional<PanoBicimi> {
          if (bizde_mi()) {
            for (const auto& b : sunulan_)
              if (b.hedef == h) return b;
            return std::nullopt;
          }
          std::optional<PanoBicimi> b;
          return oku_(h, b) == Okuma::tamam ? b : std::nullopt;
        },
        std::nullopt);
  }
  std::uint64_t sira_no() override { return sayac_.load(); }
  bool sahiplendi_mi(std::uint64_t sonra, std::uint32_t pencere) override {
    if (istemci_maskesi_ == 0) return false;
    std::lock_guard k(sahip_kilidi_);
    for (const auto& [sira, sahip] : sahipler_)
      if (sira > sonra && sahip != None && (sahip & istemci_maskesi_) == (pencere & istemci_maskesi_)) return true;
    return false;
  }

 private:
  struct Aktarim {
    Window alici;
    Atom ozellik;
    std::shared_ptr<const PanoBicimi> bicim;
    Atom tur;
    std::size_t konum = 0;
    bool bitti = false;  // son (boş) parça da yazıldı
    Saat::time_point son_hareket;
  };

  // ---- iş parçacığı ----

  template <class R>
  R calistir(std::function<R()> is, R varsayilan) {
    auto soz = std::make_shared<std::promise<R>>();
    auto gelecek = soz->get_future();
    {
      std::lock_guard k(kilit_);
      if (bitir_ || bitti_) return varsayilan;
      isler_.push_back([soz, is = std::move(is)] { soz->set_value(is()); });
    }
    uyandir();
    try {
      return gelecek.get();
    } catch (const std::future_error&) {  // servis kapanırken iş çalışmadan atıldı
      return varsayilan;
    }
  }

  void uyandir() {
    const uint64_t bir = 1;
    if (uyandir_ >= 0 && ::write(uyandir_, &bir, sizeof bir) < 0) {
      // sayaç taşmadıkça yazılır; taşmışsa iş parçacığı zaten uyanacak
    }
  }

  void dongu() {
    for (;;) {
      olaylari_isle();
      std::deque<std::function<void()>> isler;
      {
        std::lock_guard k(kilit_);
        if (bitir_) break;
        isler.swap(isler_);
      }
      for (auto& is : isler) is();
      aktarimlari_temizle();
      if (XPending(d_)) continue;
      pollfd p[2] = {{ConnectionNumber(d_), POLLIN, 0}, {uyandir_, POLLIN, 0}};
      ::poll(p, 2, 1000);
      uint64_t n;
      if ((p[1].revents & POLLIN) && ::read(uyandir_, &n, sizeof n) < 0) {
        // boşaltılacak bir şey kalmadı
      }
    }
    std::lock_guard k(kilit_);
    bitti_ = true;
    isler_.clear();  // bekleyenler varsayılan sonucu alır
  }

  void olaylari_isle() {
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      olay_isle(e);
    }
  }

  void olay_isle(XEvent& e) {
    if (xfixes_olay_ >= 0 && e.type == xfixes_olay_ + XFixesSelectionNotify) {
      const auto& n = reinterpret_cast<XFixesSelectionNotifyEvent&>(e);
      if (n.selection != pano_) return;
      // Sayaç, sahibi kaydedildikten sonra artar: sayacı gören sahibini de bulur.
      const Window sahip = n.subtype == XFixesSetSelectionOwnerNotify ? n.owner : None;
      {
        std::lock_guard k(sahip_kilidi_);
        sahipler_.emplace_back(sayac_.load() + 1, static_cast<std::uint32_t>(sahip));
        if (sahipler_.size() > kSahipSiniri) sahipler_.pop_front();
      }
      ++sayac_;
      return;
    }
    switch (e.type) {
      case SelectionRequest:
        istek_karsila(e.xselectionrequest);
        break;
      case SelectionClear:
        if (e.xselectionclear.window == win_ && e.xselectionclear.selection == pano_) {
          sahip_ = false;
          sunulan_.clear();
        }
        break;
      case SelectionNotify:
        if (e.xselection.requestor == win_) bizim_.push_back(e);
        break;
      case PropertyNotify:
        if (e.xproperty.window == win_)
          bizim_.push_back(e);
        else
          aktarim_ilerlet(e.xproperty);
        break;
      default:
        break;
    }
  }

  // Bizim pencereye gelen, koşulu tutan ilk olay; süre dolarsa nullopt.
  std::optional<XEvent> olay_bekle(const std::function<bool(const XEvent&)>& kosul,
                                   std::chrono::milliseconds sure) {
    const auto son = Saat::now() + sure;
    for (;;) {
      for (auto it = bizim_.begin(); it != bizim_.end(); ++it)
        if (kosul(*it)) {
          XEvent e = *it;
          bizim_.erase(it);
          return e;
        }
      if (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        olay_isle(e);
        continue;
      }
      const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now());
      if (kalan.count() <= 0) return std::nullopt;
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(kalan.count()) + 1);
    }
  }

  // ---- okuma ----

  Atom atom(const std::string& ad) {
    if (auto it = atomlar_.find(ad); it != atomlar_.end()) return it->second;
    return atomlar_[ad] = XInternAtom(d_, ad.c_str(), False);
  }

  std::string atom_adi(Atom a) {
    for (const auto& [ad, no] : atomlar_)
      if (no == a) return ad;
    char* ad = XGetAtomName(d_, a);
    std::string s = ad ? ad : "";
    if (ad) XFree(ad);
    if (!s.empty()) atomlar_[s] = a;
    return s;
  }

  bool bizde_mi() { return sahip_ && XGetSelectionOwner(d_, pano_) == win_; }

  // Bizim penceredeki özelliği bütünüyle okur ve siler.
  std::optional<PanoBicimi> ozellik_al() {
    Atom tur = None;
    int bit = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    if (XGetWindowProperty(d_, win_, ozellik_, 0, 0x1FFFFFFF, True, AnyPropertyType, &tur, &bit, &adet, &kalan,
                           &veri) != Success)
      return std::nullopt;
    PanoBicimi b;
    b.bit = bit;
    if (tur != None && veri) {
      if (bit == 32) {
        const long* l = reinterpret_cast<const long*>(veri);
        b.veri.resize(adet * 4);
        for (unsigned long i = 0; i < adet; ++i) {
          const auto v = static_cast<uint32_t>(l[i]);
          std::memcpy(b.veri.data() + 4 * i, &v, 4);
        }
      } else {
        b.veri.assign(reinterpret_cast<const char*>(veri), adet * static_cast<unsigned long>(bit / 8));
      }
    }
    if (veri) XFree(veri);
    if (tur == None) return std::nullopt;
    b.tur = tur == incr_ ? "INCR" : atom_adi(tur);
    return b;
  }

  Okuma oku_(const std::string& hedef, std::optional<PanoBicimi>& sonuc,
             std::chrono::milliseconds ilk_cevap = kCevapSuresi) {
    if (XGetSelectionOwner(d_, pano_) == None) return Okuma::yok;
    bizim_.clear();
    const Atom h = atom(hedef);
    XDeleteProperty(d_, win_, ozellik_);
    XConvertSelection(d_, pano_, h, ozellik_, win_, CurrentTime);
    XFlush(d_);
    const auto cevap = olay_bekle(
        [&](const XEvent& e) {
          return e.type == SelectionNotify && e.xselection.selection == pano_ && e.xselection.target == h;
        },
        ilk_cevap);
    if (!cevap) return Okuma::zaman_asimi;
    if (cevap->xselection.property == None) return Okuma::yok;
    auto b = ozellik_al();
    if (!b) return Okuma::yok;
    b->hedef = hedef;
    if (b->tur != "INCR") {
      sonuc = std::move(b);
      return Okuma::tamam;
    }
    // Parça parça: özelliği silmemiz sahibe başla der; her yeni parçayı okuyup sileriz, boş parça sondur.
    bizim_.clear();
    PanoBicimi toplam{hedef, "", 8, {}};
    for (;;) {
      const auto yeni = olay_bekle(
          [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == ozellik_ && e.xproperty.state == PropertyNewValue;
          },
          kCevapSuresi);
      if (!yeni) return Okuma::zaman_asimi;
      auto p = ozellik_al();
      if (!p) return Okuma::yok;
      if (p->veri.empty()) break;
      toplam.tur = p->tur;
      toplam.bit = p->bit;
      toplam.veri += p->veri;
    }
    sonuc = std::move(toplam);
    return Okuma::tamam;
  }

  PanoYedegi yedekle_() {
    if (XGetSelectionOwner(d_, pano_) == None) return {};
    if (bizde_mi()) return sunulan_;
    std::vector<std::string> adlar;
    std::optional<PanoBicimi> liste;
    // Sahibe yedeğin süresince zaman tanınır: yüklü makinede bir saniyede cevap veremeyen program
    // yüzünden yedek boş kalıyor, kopyadan sonra eczacının panosu boşaltılıyordu.
    const Okuma o = oku_("TARGETS", liste, std::chrono::duration_cast<std::chrono::milliseconds>(kYedekSuresi));
    if (o == Okuma::zaman_asimi) return {};
    if (o == Okuma::tamam && liste->bit == 32) {
      for (std::size_t i = 0; i + 4 <= liste->veri.size(); i += 4) {
        uint32_t a;
        std::memcpy(&a, liste->veri.data() + i, 4);
        if (a != None) adlar.push_back(atom_adi(a));
      }
    } else {
      adlar = {"UTF8_STRING", "text/html", "STRING"};  // hedef listesi vermeyen eski sahipler
    }
    PanoYedegi y;
    std::size_t toplam = 0;
    const auto son = Saat::now() + kYedekSuresi;
    for (const auto& ad : adlar) {
      if (ad.empty() || ust_hedef(ad)) continue;
      if (y.size() >= kYedekBicimSiniri || Saat::now() > son) break;
      if (std::any_of(y.begin(), y.end(), [&](const PanoBicimi& b) { return b.hedef == ad; })) continue;
      std::optional<PanoBicimi> b;
      const Okuma s = oku_(ad, b);
      if (s == Okuma::zaman_asimi) break;  // sahip cevap vermiyor: ötekiler de beklemesin
      if (s != Okuma::tamam || toplam + b->veri.size() > kYedekBaytSiniri) continue;
      toplam += b->veri.size();
      y.push_back(std::move(*b));
    }
    return y;
  }

  // ---- sahiplik ve sunma ----

  // Sunucunun şimdiki zamanı: kendi penceremize boş bir ekleme, gelen PropertyNotify'ın zamanı.
  Time sunucu_zamani() {
    bizim_.clear();
    XChangeProperty(d_, win_, zaman_ozelligi_, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(d_);
    const auto e = olay_bekle(
        [&](const XEvent& o) { return o.type == PropertyNotify && o.xproperty.atom == zaman_ozelligi_; },
        kCevapSuresi);
    return e ? e->xproperty.time : CurrentTime;
  }

  bool geri_yukle_(const PanoYedegi& yedek) {
    const Time t = sunucu_zamani();
    sunulan_ = yedek;
    XSetSelectionOwner(d_, pano_, win_, t);
    sahip_ = XGetSelectionOwner(d_, pano_) == win_;
    if (!sahip_) {
      sunulan_.clear();
      return false;
    }
    sahiplik_zamani_ = t;
    return true;
  }

  bool bosalt_() {
    XSetSelectionOwner(d_, pano_, None, CurrentTime);
    sahip_ = false;
    sunulan_.clear();
    return XGetSelectionOwner(d_, pano_) == None;
  }

  void yaz(Window w, Atom ozellik, Atom tur, int bit, const char* veri, std::size_t bayt) {
    if (bit == 32) {
      const std::vector<long> l = uzunlara(std::string(veri, bayt));
      XChangeProperty(d_, w, ozellik, tur, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(l.data()),
                      static_cast<int>(l.size()));
    } else {
      XChangeProperty(d_, w, ozellik, tur, bit, PropModeReplace, reinterpret_cast<const unsigned char*>(veri),
                      static_cast<int>(bayt / static_cast<std::size_t>(bit / 8)));
    }
  }

  void istek_karsila(const XSelectionRequestEvent& r) {
    XSelectionEvent c{};
    c.type = SelectionNotify;
    c.display = d_;
    c.requestor = r.requestor;
    c.selection = r.selection;
    c.target = r.target;
    c.time = r.time;
    c.property = None;
    const Atom ozellik = r.property == None ? r.target : r.property;  // eski istemciler özellik vermez
    const bool gecerli =
        r.owner == win_ && r.selection == pano_ && sahip_ && (r.time == CurrentTime || r.time >= sahiplik_zamani_);
    if (gecerli && r.target == hedefler_) {
      std::vector<long> l = {static_cast<long>(hedefler_), static_cast<long>(zaman_damgasi_)};
      for (const auto& b : sunulan_) l.push_back(static_cast<long>(atom(b.hedef)));
      XChangeProperty(d_, r.requestor, ozellik, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(l.data()), static_cast<int>(l.size()));
      c.property = ozellik;
    } else if (gecerli && r.target == zaman_damgasi_) {
      const long t = static_cast<long>(sahiplik_zamani_);
      XChangeProperty(d_, r.requestor, ozellik, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&t), 1);
      c.property = ozellik;
    } else if (gecerli) {
      for (const auto& b : sunulan_) {
        if (atom(b.hedef) != r.target) continue;
        const Atom tur = b.tur == "INCR" ? incr_ : atom(b.tur);
        if (b.veri.size() <= parca_) {
          yaz(r.requestor, ozellik, tur, b.bit, b.veri.data(), b.veri.size());
        } else {
          // Büyük veri parça parça: alıcı INCR özelliğini silince ilk parça yazılır.
          XSelectInput(d_, r.requestor, PropertyChangeMask);
          const long boy = static_cast<long>(b.veri.size());
          XChangeProperty(d_, r.requestor, ozellik, incr_, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&boy), 1);
          aktarimlar_.push_back({r.requestor, ozellik, std::make_shared<const PanoBicimi>(b), tur, 0, false,
                                 Saat::now()});
        }
        c.property = ozellik;
        break;
      }
    }
    // Alıcı bu arada kapanmış olabilir: hata kayda düşer, süreç sürer.
    XSendEvent(d_, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&c));
    XFlush(d_);
  }

  void aktarim_ilerlet(const XPropertyEvent& p) {
    if (p.state != PropertyDelete) return;
    for (auto it = aktarimlar_.begin(); it != aktarimlar_.end(); ++it) {
      if (it->alici != p.window || it->ozellik != p.atom) continue;
      it->son_hareket = Saat::now();
      const PanoBicimi& b = *it->bicim;
      if (it->bitti) {
        aktarim_bitir(it);
        return;
      }
      const std::size_t n = std::min(parca_, b.veri.size() - it->konum);
      yaz(it->alici, it->ozellik, it->tur, b.bit, b.veri.data() + it->konum, n);
      it->konum += n;
      if (n == 0) it->bitti = true;  // boş parça yazıldı: alıcı onu silince aktarım biter
      XFlush(d_);
      return;
    }
  }

  void aktarim_bitir(std::vector<Aktarim>::iterator it) {
    const Window w = it->alici;
    aktarimlar_.erase(it);
    if (std::none_of(aktarimlar_.begin(), aktarimlar_.end(), [&](const Aktarim& a) { return a.alici == w; }))
      XSelectInput(d_, w, NoEventMask);
    XFlush(d_);
  }

  void aktarimlari_temizle() {
    const auto simdi = Saat::now();
    for (auto it = aktarimlar_.begin(); it != aktarimlar_.end();) {
      if (simdi - it->son_hareket > kAktarimSuresi) {
        aktarim_bitir(it);
        it = aktarimlar_.begin();
      } else {
        ++it;
      }
    }
    x11::hata_oldu(d_);  // kapanmış alıcıların hataları burada toplanıp atılır
  }

  Display* d_;
  int xfixes_olay_;
  // Pencere numarasının istemciyi gösteren bitleri (bağlantı kurulumundaki resource-id-mask'ın tersi).
  std::uint32_t istemci_maskesi_;
  Window win_ = None;
  Atom pano_ = None, hedefler_ = None, zaman_damgasi_ = None, incr_ = None, ozellik_ = None,
       zaman_ozelligi_ = None;
  std::size_t parca_ = 0;
  std::map<std::string, Atom> atomlar_;

  // Yalnız iş parçacığının kendisi dokunur.
  std::deque<XEvent> bizim_;
  PanoYedegi sunulan_;
  bool sahip_ = false;
  Time sahiplik_zamani_ = CurrentTime;
  std::vector<Aktarim> aktarimlar_;

  std::atomic<std::uint64_t> sayac_{0};
  // Son sahiplik duyurularının sayacı ve yeni sahibi (gidince None).
  static constexpr std::size_t kSahipSiniri = 64;
  std::mutex sahip_kilidi_;
  std::deque<std::pair<std::uint64_t, std::uint32_t>> sahipler_;
  std::mutex kilit_;
  std::deque<std::function<void()>> isler_;
  bool bitir_ = false, bitti_ = false;
  int uyandir_ = -1;
  std::thread is_parcacigi_;
};

}  // namespace

std::unique_ptr<Pano> x11_pano(const char* ekran_adi) {
  if (!ekran_adi) ekran_adi = std::getenv("DISPLAY");
  if (!ekran_adi || !*ekran_adi) return nullptr;
  Display* d = XOpenDisplay(ekran_adi);
  if (!d) return nullptr;
  x11::hata_kaydina_al(d);
  int olay = -1, hata = 0, ana = 0, alt = 0;
  if (!XFixesQueryExtension(d, &olay, &hata) || !XFixesQueryVersion(d, &ana, &alt) || ana < 1) olay = -1;
  // Maske sunucunun her istemcisi için aynıdır; Xlib onu göstermez, xcb'nin kurulum bilgisi verir.
  std::uint32_t maske = 0;
  if (xcb_connection_t* c = xcb_connect(ekran_adi, nullptr)) {
    if (!xcb_connection_has_error(c)) maske = ~xcb_get_setup(c)->resource_id_mask;
    xcb_disconnect(c);
  }
  return std::make_unique<X11Pano>(d, olay, maske);
}

}  // namespace morvadelin::platform
