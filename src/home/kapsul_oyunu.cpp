/*
 * Puts the runner game on a Tk canvas: kur creates the canvas and the runner pictures, joins the
 * engine to timers, settings and mouse events, and draws the waiting frame. From then on clicks
 * and timer steps go into the engine, which calls back into ciz to redraw everything from its
 * state. The canvas's cleanup hook holds a shared_ptr to the board, while event handlers hold weak
 * ones and the engine's callbacks a raw pointer. The clock and the engine must exist before the
 * first ciz.
 */
#include "home/kapsul_oyunu.h"

#include <cmath>
#include <cstdio>

#include "tk/sessiz.h"
#include "ui/cizim_kopru.h"
#include "ui/tema.h"

namespace morvadelin::home {

namespace {

// Engel ve ödül figürleri tahta kurulduktan bu kadar sonra yapılır.
constexpr int KAPSUL_FIGUR_MS = 400;

using tk::Obj;

// Canvas path to board, without ownership: kur adds the entry and the destructor removes it, so a
// pointer found here belongs to a live board.
std::map<std::string, KapsulTahtasi*>& tahtalar() {
  static std::map<std::string, KapsulTahtasi*> m;
  return m;
}

// Part of the picture names, so that scales differing within six significant digits get separate
// pictures: 1.25 gives "1.25" and 1.0 gives "1".
std::string olcek_yazisi(double sc) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", sc);
  return b;
}

const char* durum_yazisi(OyunDurumu d) {
  switch (d) {
    case OyunDurumu::Bekle:
      return "Kapsül Koşusu  ·  başlamak için tıklayın";
    case OyunDurumu::Duraklat:
      return "Durdu  ·  devam için tıklayın";
    case OyunDurumu::Bitti:
      return "Oyun bitti  ·  tekrar için tıklayın";
    case OyunDurumu::Oyun:
      break;
  }
  // Null means a running game, for which ciz writes no message.
  return nullptr;
}

}  // namespace

// Tuvalin tek seferlik zamanlayıcıları: tuvalle birlikte giderler.
class KapsulTahtasi::Saat final : public KapsulSaati {
 public:
  explicit Saat(tk::Widget cv) : cv_(std::move(cv)) {}
  std::uint64_t kur(int ms, std::function<void()> fn) override {
    const std::uint64_t no = ++sayac_;
    bekleyen_[no] = cv_.after(ms, [this, no, fn = std::move(fn)] {
      // The entry goes before fn runs, because fn is usually tik, which sets a new timer through
      // kur; a late iptal for this number then finds nothing.
      bekleyen_.erase(no);
      fn();
    });
    return no;
  }
  void iptal(std::uint64_t no) override {
    auto it = bekleyen_.find(no);
    if (it == bekleyen_.end()) return;
    // The handle is copied out first, since erase invalidates the iterator.
    tk::Zamanlayici z = it->second;
    bekleyen_.erase(it);
    cv_.after_cancel(z);
  }

 private:
  tk::Widget cv_;
  std::uint64_t sayac_ = 0;
  std::map<std::uint64_t, tk::Zamanlayici> bekleyen_;
};

std::shared_ptr<KapsulTahtasi> KapsulTahtasi::kur(const tk::Widget& ust, KapsulOrtami ortam, std::optional<double> sc,
                                                  KapsulZari zar) {
  auto& y = ust.y();
  std::shared_ptr<KapsulTahtasi> t(new KapsulTahtasi(std::move(ortam)));
  // Without a given sc the interface scale is used: if ui::ol(100) is 125, the board is built at
  // 1.25.
  const double olcek = sc ? *sc : ui::ol(100) / 100.0;
  t->olcu_ = KapsulOlcu::hesapla(olcek);
  t->p_ = KapsulPaleti::simdiki();
  t->font_k_ = ui::yt("Segoe UI", 9).tcl(y);
  t->font_s_ = ui::yt("Consolas", 10, {"bold"}).tcl(y);
  const auto& o = t->olcu_;
  const auto& p = t->p_;
  t->cv_ = tk::Widget::olustur(y, "canvas", ust,
                               {{"-width", o.W},
                                {"-height", o.H},
                                {"-bg", Obj(p.N)},
                                {"-highlightthickness", 0},
                                {"-bd", 0},
                                {"-takefocus", 0},
                                {"-cursor", "hand2"}});

  // Yarım kalan kurulum tuvali geride bırakmaz; hata çağırana gider.
  try {
    t->olcek_ = olcek;
    const KapsulBoyayici b{t->p_, olcek};
    const std::string son = "|" + p.N + "|" + olcek_yazisi(olcek);
    const std::string ODUL_RENK[] = {p.VITAMIN, p.YAPRAK, p.YILDIZ};
    std::vector<EngelTuru> engeller;
    for (const auto& e : ENGEL_BOYLARI)
      engeller.push_back({e.ad, static_cast<int>(e.w * olcek), static_cast<int>(e.h * olcek)});
    std::vector<OdulTuru> oduller;
    for (int i = 0; i < 3; ++i)
      oduller.push_back({ODUL_BOYLARI[i].ad, ODUL_DEGERLERI[i].puan, ODUL_RENK[i], ODUL_DEGERLERI[i].agirlik});
    // The runner's three poses are made now because the waiting frame already shows him; the other
    // figures can wait for figurleri_hazirla.
    for (int ayak = 0; ayak < 3; ++ayak)
      t->im_k_[ayak] =
          ui::yumusak_resim(y, "ko_kapsul|" + std::to_string(ayak) + son, o.KW, o.KH, p.N,
                            [&b, ayak](cairo_t* c, int k) {
                              CairoKalemi kalem(c);
                              b.kapsul(kalem, k, ayak);
                            });

    // Rekor okunamazsa 0: kurulumu hiçbir şey durdurmaz, günlüğe de yazılmaz.
    int rekor = 0;
    // This inner try keeps a settings error away from the outer catch, which would destroy the
    // canvas.
    try {
      if (t->o_.ayar) rekor = kapsul_rekoru(t->o_.ayar->yerel_yukle());
    } catch (...) {
      rekor = 0;
    }

    // A raw pointer is enough, as the board owns the engine that keeps these callbacks; a
    // shared_ptr here would form a cycle and the board would never be freed.
    KapsulTahtasi* ham = t.get();
    t->saat_ = std::make_unique<Saat>(t->cv_);
    KapsulMotoru::Baglar baglar;
    baglar.ciz = [ham] { ham->ciz(); };
    baglar.gorunur = [ham] { return ham->gorunur(); };
    baglar.imleci_geri_ver = [ham] {
      if (ham->o_.zamanlama && ham->o_.arama_odakla) ham->o_.zamanlama->sonra(1, ham->o_.arama_odakla);
    };
    // Changes a single key in the local settings; an exception from here is swallowed by the
    // engine, and the new record still shows on this board.
    baglar.rekor_yaz = [ham](int r) {
      if (ham->o_.ayar) ham->o_.ayar->yerel_guncelle([r](nlohmann::ordered_json& s) { s["kapsul_rekor"] = r; });
    };
    // The engine keeps a reference to the clock, so saat_ is created first; it is also declared
    // before motor_, so it is destroyed after it.
    t->motor_ = std::make_unique<KapsulMotoru>(t->olcu_, std::move(engeller), std::move(oduller),
                                               zar ? std::move(zar) : kapsul_zari(), *t->saat_, std::move(baglar),
                                               rekor);

    // Tahta tuvalle yaşar: bağlar zayıf tutar, temizlik son tutucudur.
    std::weak_ptr<KapsulTahtasi> zayif = t;
    auto tikla = [zayif](const tk::Olay&) {
      if (auto s = zayif.lock()) s->motor().tikla();
      return tk::Sonuc::Kes;
    };
    // Tk runs the most specific binding for a press, so the second press of a quick pair goes to
    // the double binding alone and each press still gives one tikla.
    t->cv_.bagla("<Button-1>", tk::OlayGeri(tikla));
    t->cv_.bagla("<Double-Button-1>", tk::OlayGeri(tikla));
    // A resize redraws because the score and the message are placed by the visible width.
    t->cv_.bagla("<Configure>", tk::OlayGeri([zayif](const tk::Olay&) {
                   if (auto s = zayif.lock()) s->ciz();
                   return tk::Sonuc::Devam;
                 }));
    // Pauses as soon as the canvas is unmapped instead of waiting for the next step to notice.
    t->cv_.bagla("<Unmap>", tk::OlayGeri([zayif](const tk::Olay&) {
                   if (auto s = zayif.lock()) s->motor().gizlendi();
                   return tk::Sonuc::Devam;
                 }));
    tahtalar()[t->cv_.yol()] = ham;
    // The hook's copy of t keeps the board alive until the canvas is cleaned up, even if the
    // caller drops the returned pointer.
    t->cv_.temizlikte([t]() mutable { t.reset(); });
    t->ciz();
    // Altı figür (yaklaşık 7 ms'lik yumuşak çizim) girişin ana ekranı kurduğu olaya girmesin.
    t->cv_.after(KAPSUL_FIGUR_MS, [zayif] {
      if (auto s = zayif.lock()) s->figurleri_hazirla();
    });
  } catch (...) {
    t->cv_.destroy();
    throw;
  }
  return t;
}

KapsulTahtasi::KapsulTahtasi(KapsulOrtami ortam) : o_(std::move(ortam)) {}

KapsulTahtasi* KapsulTahtasi::bul(const tk::Widget& cv) {
  auto it = tahtalar().find(cv.yol());
  return it == tahtalar().end() ? nullptr : it->second;
}

KapsulTahtasi::~KapsulTahtasi() {
  auto it = tahtalar().find(cv_.yol());
  // The pointer is compared because a newer board may have registered under the same Tk path; its
  // entry must stay.
  if (it != tahtalar().end() && it->second == this) tahtalar().erase(it);
}

// True only if Tk reports the canvas viewable and the front page is "ana". Without a sayfa_simdi
// callback the answer is false, so the game pauses at its first step.
bool KapsulTahtasi::gorunur() const {
  try {
    if (!cv_.y().cagir({"winfo", "viewable", Obj(cv_.yol())}).mantiksal()) return false;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
  const auto simdi = o_.sayfa_simdi ? o_.sayfa_simdi() : std::nullopt;
  return simdi == std::optional<std::string>("ana");
}

void KapsulTahtasi::figurleri_hazirla() {
  if (figurler_hazir_) return;
  // Set before the work, so a failure is not tried again on each frame; pictures left empty are
  // drawn as plain shapes by ciz.
  figurler_hazir_ = true;
  auto& y = cv_.y();
  const KapsulBoyayici b{p_, olcek_};
  const std::string son = "|" + p_.N + "|" + olcek_yazisi(olcek_);
  using Boya = void (KapsulBoyayici::*)(Kalem&, int) const;
  auto gorsel = [&](const std::string& ad, int w, int h, Boya boya) {
    // Sizes are truncated as in kur, so the picture is as wide as the engine's obstacle: 26 at
    // scale 1.25 gives 32 in both.
    return ui::yumusak_resim(y, "ko_" + ad + son, static_cast<int>(w * olcek_), static_cast<int>(h * olcek_), p_.N,
                             [&b, boya](cairo_t* c, int k) {
                               CairoKalemi kalem(c);
                               (b.*boya)(kalem, k);
                             });
  };
  // These tables must keep the order of ENGEL_BOYLARI and ODUL_BOYLARI, because the index is the
  // tur number stored in each obstacle and reward.
  static constexpr Boya ENGEL_BOYA[] = {&KapsulBoyayici::mikrop, &KapsulBoyayici::bakteri, &KapsulBoyayici::virus};
  static constexpr Boya ODUL_BOYA[] = {&KapsulBoyayici::arti, &KapsulBoyayici::yaprak, &KapsulBoyayici::yildiz};
  for (int i = 0; i < 3; ++i) {
    const auto& e = ENGEL_BOYLARI[i];
    const auto& d = ODUL_BOYLARI[i];
    im_e_[i] = gorsel(e.ad, e.w, e.h, ENGEL_BOYA[i]);
    im_o_[i] = gorsel(d.ad, d.w, d.h, ODUL_BOYA[i]);
  }
}

// Deletes all items and creates them again; on a canvas later items lie on top, so the order here
// is the stacking order, with the runner above obstacles and the message last.
void KapsulTahtasi::ciz() {
  const auto& o = olcu_;
  const auto& st = motor_->st;
  // A quick start can bring an obstacle in before the delayed timer fires, so the figures are made
  // on the spot.
  if (!figurler_hazir_ && (!st.vit.empty() || !st.engel.empty())) figurleri_hazirla();
  auto olustur = [this](std::initializer_list<Obj> a) { cv_.komut("create", a); };
  cv_.komut("delete", {"all"});
  olustur({"line", 0, o.YER, o.W, o.YER, "-fill", Obj(p_.ZEMIN_CIZGI), "-width", 1});
  for (const auto& t : st.tas) {
    // The size sets depth and length together: 1, 2 and 3 lie 6, 8 and 10 units below the ground
    // line and are 2, 3 and 4 units long.
    const double ty = o.YER + o.u(4 + 2 * t.boy);
    olustur({"line", t.x, ty, t.x + o.u(t.boy + 1), ty, "-fill", Obj(p_.ZEMIN_CIZGI)});
  }
  // Sütun tahtadan darsa tuval kırpılır: skor ve durum yazısı tuvalin görünen genişliğine göre konur.
  double gen = o.W;
  // Genişliği okunamayan tuval tahtanın boyunda çizilir.
  tk::sessiz_gec([&] {
    const int w = cv_.winfo_width();
    // Tk reports width 1 until the canvas is laid out, so that value is ignored. With W 500 and a
    // visible 380, the score ends at 374 at scale 1.
    if (w > 1 && w < o.W) gen = w;
  });
  std::string skor = puan_yazisi(st.puan);
  if (st.rekor != 0) skor = "REKOR " + puan_yazisi(st.rekor) + "   " + skor;
  olustur({"text", gen - o.u(6), o.u(12), "-anchor", "ne", "-text", Obj(skor), "-fill", Obj(p_.GRI), "-font",
           font_s_});
  for (const auto& v : st.vit) {
    const auto i = static_cast<std::size_t>(v.tur);
    if (!im_o_.at(i).bos())
      olustur({"image", v.x, v.y, "-anchor", "nw", "-image", Obj(im_o_[i].ad())});
    else
      olustur({"rectangle", v.x, v.y, v.x + o.VB, v.y + o.VB, "-fill", Obj(motor_->oduller()[i].renk), "-outline",
               ""});
  }
  const std::string engel_renk[] = {p_.MIKROP, p_.BAKTERI, p_.VIRUS};
  for (const auto& e : st.engel) {
    const auto i = static_cast<std::size_t>(e.tur);
    const auto& t = motor_->engeller().at(i);
    if (!im_e_.at(i).bos())
      olustur({"image", e.x, o.YER - t.h, "-anchor", "nw", "-image", Obj(im_e_[i].ad())});
    else
      olustur({"oval", e.x, o.YER - t.h, e.x + t.w, o.YER, "-fill", Obj(engel_renk[i]), "-outline", ""});
  }
  for (const auto& t : st.yazi)
    olustur({"text", t.x, t.y, "-text", Obj(t.metin), "-fill", Obj(t.renk), "-font", font_k_});
  // In the air the pose is 2, even when paused there. While running, the step changes every four
  // ticks: kare 4 to 7 gives 1, 8 to 11 gives 0. Otherwise he stands in pose 0.
  const int ayak = st.y < 0 ? 2 : (st.durum == OyunDurumu::Oyun ? (st.kare / 4) % 2 : 0);
  const double ky = o.YER - o.KH + st.y;
  if (!im_k_[ayak].bos())
    olustur({"image", o.KX, ky, "-anchor", "nw", "-image", Obj(im_k_[ayak].ad())});
  else
    olustur({"oval", o.KX, ky + o.u(5), o.KX + o.KW, ky + o.u(21), "-fill", Obj(p_.MINT), "-outline", Obj(p_.KENAR)});
  if (const char* yazi = durum_yazisi(st.durum))
    olustur({"text", gen / 2.0, o.u(48), "-text", yazi, "-fill", Obj(p_.GRI), "-font", font_k_});
}

}  // namespace morvadelin::home
