// Balonun Tk ve X11 tarafı: çerçevesiz (override-redirect) üst pencere, içinde tek bir tuval.
// Pencere yöneticisi çerçevesiz pencereleri yığmaz: her yerleşimde sarıcı taşınıp en üste konur.
// Köşeler X Shape eklentisiyle kesilir ("-transparentcolor" X11'de yok).
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "tk/foto.h"
#include "tk/pencere_kimligi.h"
#include "tk/sessiz.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "tk/yorumlayici_nesnesi.h"
#include "ui/balon.h"
#include "ui/egim.h"
#include "ui/ekran.h"
#include "ui/tema.h"

namespace morvadelin::ui {
namespace {

// Köşelerin rengi: Shape kesince görünmez, tutmazsa köşelerde bu renk kalır.
constexpr const char* SAYDAM = "#010203";

using Saat = std::chrono::steady_clock;

// Balonun son kımıldadığı an ve basılmış bir tıkın durumu.
struct TikDurumu {
  // Starts at creation, so a brand-new balloon refuses clicks for the first 400 ms.
  Saat::time_point kimildadi = Saat::now();
  std::optional<std::pair<int, int>> yer;
  bool basildi = false;  // geçerli bir basış bırakılmayı bekliyor
  bool kapat = false;
  bool hazir() const { return Saat::now() - kimildadi >= std::chrono::milliseconds(BALON_ILK_BEKLEME_MS); }
  void konum(int x, int y) {
    // Placing at the same spot leaves the clock alone; otherwise regular rearranging would keep
    // the balloon from ever becoming clickable. A real move restarts the wait and drops a press in
    // progress.
    if (yer && yer->first == x && yer->second == y) return;
    yer = {x, y};
    kimildadi = Saat::now();
    basildi = false;
  }
};

// Maps the toplevel path to its click state, per interpreter. Weak pointers let the state die with
// its balloon, and the constructor sweeps expired entries.
struct TikKayitlari {
  std::unordered_map<std::string, std::weak_ptr<TikDurumu>> balonlar;
};

// Implements the balloon window as one toplevel holding one canvas. Moves go through tik_, which
// the canvas bindings share, so the click handlers know how long the balloon has stood still.
class TkBalonPenceresi final : public BalonPenceresi {
 public:
  TkBalonPenceresi(tk::Yorumlayici& y, const BalonCizimi& c, const std::optional<tk::Foto>& logo) : y_(y) {
    w_ = tk::Widget::olustur(y, "toplevel", tk::Widget::kok(y), {{"-bg", SAYDAM}});
    {
      auto kayit = tk::yorumlayici_nesnesi<TikKayitlari>(y, "balon_tiklari").first;
      std::erase_if(kayit->balonlar, [](const auto& p) { return p.second.expired(); });
      kayit->balonlar[w_.yol()] = tik_;
    }
    // Eşlenmeden önce: eşlenmiş pencerede overrideredirect işlemez.
    w_.wm_withdraw();
    y.cagir({"wm", "overrideredirect", w_.yol(), 1});
    // Çerçevesiz pencerede görünmez; pencere listelerinde (xdotool, erişilebilirlik) adıyla bulunur.
    w_.wm_title("Morvadelin bildirim");
    // Yöneticisiz pencerede yığın her yerleşimde kendimizce kurulur.
    tk::sessiz_gec([&] {
      y.cagir({"wm", "attributes", w_.yol(), "-topmost", 1});
    });
    // Must precede the corner cutting below, since drawing is what sets g_ and h_.
    ciz(c, logo);
    w_.wm_deiconify();
    y.bosta_isleri();
    // The wrapper id is fetched after mapping and pending events; while no_ is 0, moves fall back
    // to Tk and konum returns nothing.
    no_ = static_cast<platform::PencereNo>(tk::sarici_pencere(y, w_.yol()));
    if (auto* m = masaustu(); m && no_) {
      // 26 is also the radius used for the gradient and the outline, so the cut follows the drawn
      // corner.
      m->koseleri_kes(no_, g_, h_, 26);
    }
    // Başlangıçta görünmez, giriş açar; bileşik yönetici yoksa saydamlık tutmaz, balon hemen görünür.
    saydamlik(0.0);
  }

  bool var_mi() override { return w_.winfo_exists(); }
  std::pair<int, int> istenen_boy() override {
    // The canvas size reaches the toplevel's request only in idle work, so it is flushed before
    // reading.
    w_.update_idletasks();
    return {w_.winfo_reqwidth(), w_.winfo_reqheight()};
  }
  void geometri(const std::string& tanim) override {
    // Only a definition with a position affects the click clock. kose_diz follows with yerlestir
    // at the same point, which therefore does not restart it.
    if (const auto g = geometri_oku(tanim); g && g->konum)
      tik_->konum(static_cast<int>(g->konum->first), static_cast<int>(g->konum->second));
    w_.wm_geometry(tanim);
  }
  void yerlestir(int x, int y) override {
    tik_->konum(x, y);
    w_.update_idletasks();
    // Without a desktop connection or a wrapper id, or when the native move reports failure, Tk
    // places and raises the window. A negative x gives "+-5", which Tk reads as an offset from the
    // left edge.
    if (auto* m = masaustu(); m && no_ && m->ustte_tasi(no_, x, y)) return;
    w_.wm_geometry("+" + std::to_string(x) + "+" + std::to_string(y));
    w_.lift();
  }
  std::optional<Nokta> konum() override {
    if (auto* m = masaustu(); m && no_)
      if (auto k = m->kok_konumu(no_)) return Nokta{k->first, k->second};
    return std::nullopt;
  }
  bool imlec_ustunde() override {
    try {
      const auto xy = y_.cagir({"winfo", "pointerxy", w_.yol()}).ogeler();
      if (xy.size() != 2) return false;
      const long long x = xy[0].tamsayi() - w_.winfo_rootx(), yy = xy[1].tamsayi() - w_.winfo_rooty();
      // Right and bottom edges are exclusive: at root x 10 and width 270, pointer x 279 is inside
      // and 280 is not.
      return x >= 0 && yy >= 0 && x < w_.winfo_width() && yy < w_.winfo_height();
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      return false;
    }
  }
  void saydamlik(double a) override {
    if (saydamlik_tutmaz_) return;
    try {
      y_.cagir({"wm", "attributes", w_.yol(), "-alpha", a});
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      // One refusal is remembered, so the remaining entrance steps don't repeat a failing call.
      saydamlik_tutmaz_ = true;
    }
  }
  void cubuk(double oran) override {
    // Only the right end moves. For G = 270 the bar runs from 16 to 254, so a ratio of 0.5 ends it
    // at 16 + 119 = 135.
    cv_.komut("coords", {tk::Obj(cubuk_), cubuk_x_[0], cubuk_x_[2], cubuk_x_[0] + std::max(0.0, (cubuk_x_[1] - cubuk_x_[0]) * oran),
                         cubuk_x_[2]});
  }
  void yok_et() override { w_.destroy(); }

 private:
  // Lays out from top to bottom: each text is created, its bottom edge measured, and the next item
  // placed under it, because wrapping makes heights unknown beforehand. The background comes after
  // the texts since it needs the final height.
  void ciz(const BalonCizimi& c, const std::optional<tk::Foto>& logo) {
    const int G = ol(BALON_GEN);
    g_ = G;
    const auto& r = c.renk;
    cv_ = tk::Widget::olustur(y_, "canvas", w_,
                              {{"-width", G}, {"-height", 60}, {"-bg", SAYDAM}, {"-highlightthickness", 0},
                               {"-bd", 0}, {"-cursor", "hand2"}});
    cv_.pack({{"-fill", "both"}, {"-expand", 1}});
    const auto yazi = [&](double x, double y, const std::string& metin, const std::string& renk, const YaziTanimi& f,
                          int sar) {
      return cv_.komut("create", {"text", x, y, "-anchor", "nw", "-text", tk::Obj(metin), "-fill", tk::Obj(renk),
                                  "-font", f.tcl(y_), "-width", sar})
          .metin();
    };
    // bbox returns left, top, right, bottom, so index 3 is the bottom edge.
    const auto alt_kenar = [&](const std::string& oge) { return cv_.komut("bbox", {tk::Obj(oge)}).metinler().at(3); };
    const auto f = [](double p, bool kalin) { return yt("Segoe UI", p, kalin ? std::initializer_list<std::string_view>{"bold"} : std::initializer_list<std::string_view>{}); };
    // Narrower than the other texts: it stops at G − 38, leaving room for the "✕" whose right edge
    // is at G − 14.
    auto baslik = yazi(16, 14, c.baslik, r.baslik, f(13, true), G - 54);
    int y = std::stoi(alt_kenar(baslik)) + 2;
    if (!c.vurgu.empty()) y = std::stoi(alt_kenar(yazi(16, y, c.vurgu, r.vurgu, f(16, true), G - 32))) + 2;
    if (!c.alt_yazi.empty()) y = std::stoi(alt_kenar(yazi(16, y, c.alt_yazi, r.yumusak, f(9, false), G - 32)));
    const int cubuk_y = y + 10;
    auto imza = cv_.komut("create", {"text", G / 2, cubuk_y + 8, "-anchor", "n", "-text", "Morvadelin", "-fill",
                                     tk::Obj(r.yumusak), "-font", f(7, false).tcl(y_)})
                    .metin();
    const auto kutu = cv_.komut("bbox", {tk::Obj(imza)}).metinler();
    const int ix0 = std::stoi(kutu.at(0)), iy0 = std::stoi(kutu.at(1)), iy1 = std::stoi(kutu.at(3));
    if (logo) {
      // Keeps logo and signature centred as a pair. A 16 px logo gives lw = 20: the text moves
      // right by 10 and the logo ends at ix0 + 6, a gap of 4.
      const int lw = logo->genislik() + 4;
      cv_.komut("move", {tk::Obj(imza), lw / 2, 0});
      cv_.komut("create", {"image", ix0 + lw / 2 - 4, (iy0 + iy1) / 2, "-anchor", "e", "-image", tk::Obj(logo->ad())});
      // The canvas item knows the image only by name, so the handle is kept as long as the window
      // object.
      logo_ = *logo;
    }
    const int H = iy1 + 8;
    h_ = H;
    cv_.ayarla("-height", H);
    yuv_gradyan(cv_, 0, 0, G, H, 26, r.ust, r.alt, SAYDAM);
    // At this point the canvas holds only texts, the logo and the background, so whatever is
    // neither text nor image is tagged as background. The "✕" and the bars are created later and
    // stay out of this.
    for (const auto& oge : cv_.komut("find", {"all"}).metinler()) {
      const auto tur = cv_.komut("type", {tk::Obj(oge)}).metin();
      if (tur != "text" && tur != "image") cv_.komut("addtag", {"gradyan", "withtag", tk::Obj(oge)});
    }
    if (r.kenar) {
      const double x1 = 1, y1 = 1, x2 = G - 2, y2 = H - 2, rr = 26;
      // With -smooth the corner points act as curve controls, which rounds the outline.
      cv_.komut("create", {"polygon", x1 + rr, y1, x2 - rr, y1, x2, y1, x2, y1 + rr, x2, y2 - rr, x2, y2, x2 - rr, y2,
                           x1 + rr, y2, x1, y2, x1, y2 - rr, x1, y1 + rr, x1, y1, "-smooth", 1, "-splinesteps", 12,
                           "-fill", "", "-outline", tk::Obj(*r.kenar), "-tags", "gradyan"});
    }
    // The background was drawn after the texts and would cover them without this.
    cv_.komut("lower", {"gradyan"});
    cv_.komut("create", {"text", G - 14, 18, "-anchor", "ne", "-text", "✕", "-fill", tk::Obj(r.baslik), "-font",
                         f(10, true).tcl(y_), "-tags", "kapat"});
    cv_.komut("create", {"line", 16, cubuk_y, G - 16, cubuk_y, "-width", 4, "-capstyle", "round", "-fill",
                         tk::Obj(r.iz)});
    // Lies exactly over the track line; cubuk() later shortens this one and the track stays full
    // length.
    cubuk_ = cv_.komut("create", {"line", 16, cubuk_y, G - 16, cubuk_y, "-width", 4, "-capstyle", "round", "-fill",
                                  tk::Obj(r.cubuk)})
                 .metin();
    cubuk_x_ = {16.0, G - 16.0, static_cast<double>(cubuk_y)};

    const tk::Widget cv = cv_;
    auto tiklandi = c.tiklandi;
    // The bindings capture the shared click state and the canvas handle rather than this, so they
    // don't depend on the lifetime of the window object.
    const std::shared_ptr<TikDurumu> tik = tik_;
    cv_.bagla("<ButtonPress-1>", [cv, tik](const tk::Olay& o) {
      // Yerine yeni gelmiş (kayan, yeniden dizilen) balona basış sayılmaz.
      tik->basildi = tik->hazir();
      if (!tik->basildi) return tk::Sonuc::Devam;
      // Tıklanan noktadaki öğeler: "current" yalnızca imleç hareketiyle güncellenir.
      bool kapat = false;
      // A zero-size rectangle at the pointer returns every item there, including those under the
      // topmost, so the tag is searched across all of them.
      for (const auto& oge : cv.komut("find", {"overlapping", o.x, o.y, o.x, o.y}).metinler()) {
        const auto etiketler = cv.komut("gettags", {tk::Obj(oge)}).metinler();
        kapat |= std::find(etiketler.begin(), etiketler.end(), "kapat") != etiketler.end();
      }
      // Decided at the press: pressing on "✕" and releasing elsewhere inside the balloon still
      // counts as closing.
      tik->kapat = kapat;
      return tk::Sonuc::Devam;
    });
    cv_.bagla("<ButtonRelease-1>", [cv, tik, tiklandi](const tk::Olay& o) {
      // Basış balondaysa bırakış da onun içinde olmalı: dışarı sürüklenen tık vazgeçmektir.
      const bool icinde = o.x >= 0 && o.y >= 0 && o.x < cv.winfo_width() && o.y < cv.winfo_height();
      // exchange clears the press even when the release lands outside, so one press gives at most
      // one click.
      if (!std::exchange(tik->basildi, false) || !icinde) return tk::Sonuc::Devam;
      // The callback may close the balloon and destroy this canvas, so nothing after it touches
      // the widget.
      if (tiklandi) tiklandi(tik->kapat);
      return tk::Sonuc::Devam;
    });
    auto ustunde = c.ustunde;
    cv_.bagla("<Enter>", [ustunde](const tk::Olay&) {
      if (ustunde) ustunde(true);
      return tk::Sonuc::Devam;
    });
    cv_.bagla("<Leave>", [ustunde](const tk::Olay&) {
      if (ustunde) ustunde(false);
      return tk::Sonuc::Devam;
    });
    // Copied because r refers into the caller's BalonCizimi, which need not live as long as these
    // bindings.
    const std::string yumusak = r.yumusak, baslik_r = r.baslik;
    cv_.komut("bind", {"kapat", "<Enter>", tk::Obj(cv_.komut_olustur([cv, yumusak](const std::vector<tk::Obj>&) {
                         cv.komut("itemconfigure", {"kapat", "-fill", tk::Obj(yumusak)});
                         return tk::Obj("");
                       }))});
    cv_.komut("bind", {"kapat", "<Leave>", tk::Obj(cv_.komut_olustur([cv, baslik_r](const std::vector<tk::Obj>&) {
                         cv.komut("itemconfigure", {"kapat", "-fill", tk::Obj(baslik_r)});
                         return tk::Obj("");
                       }))});
  }

  tk::Yorumlayici& y_;
  tk::Widget w_, cv_;
  platform::PencereNo no_ = 0;
  std::string cubuk_;
  std::array<double, 3> cubuk_x_{};
  std::optional<tk::Foto> logo_;
  int g_ = 0, h_ = 0;
  bool saydamlik_tutmaz_ = false;
  std::shared_ptr<TikDurumu> tik_ = std::make_shared<TikDurumu>();
};

}  // namespace

bool balon_tik_alir(tk::Yorumlayici& y, const std::string& balon) {
  // Looks the registry up without creating it; no registry, an unknown path or a balloon already
  // gone all give false.
  const auto kayit = tk::yorumlayici_nesnesi_varsa<TikKayitlari>(y);
  if (!kayit) return false;
  const auto it = kayit->balonlar.find(balon);
  if (it == kayit->balonlar.end()) return false;
  const auto t = it->second.lock();
  return t && t->hazir();
}

std::shared_ptr<BalonPenceresi> tk_balon_penceresi(tk::Yorumlayici& y, const BalonCizimi& c,
                                                    const std::optional<tk::Foto>& logo) {
  return std::make_shared<TkBalonPenceresi>(y, c, logo);
}

}  // namespace morvadelin::ui
