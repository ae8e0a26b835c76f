// Açılır kutu, takvim ve saat seçicisi. Kutunun boyu hiç verilmez (içeriğinin istediği kadardır);
// kenar boşlukları ve genişlikler sabit piksel ve karakterdir, yalnızca yazılar ölçeklenir.
#include "tasks/secici.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/metin.h"
#include "tasks/duzenleyici_kurallari.h"
#include "tasks/kurallar.h"
#include "ui/ekran.h"
#include "ui/tema.h"

namespace morvadelin::tasks {

namespace {

using tk::Obj;
using ui::T;
using namespace std::chrono;

tk::Widget yap(const tk::Widget& ust, std::string_view sinif, const tk::Secenekler& s) {
  return tk::Widget::olustur(ust.y(), sinif, ust, s);
}

}  // namespace

// Returns a hidden, empty box: the caller fills it and then hands it to kutu_yerlestir, which
// measures and shows it. The bindings capture the path and the closer but not pop, so a handler on
// the box does not keep its own window handle alive.
AcilirKutu acilir_kutu(const tk::Widget& yaninda) {
  auto pop = ui::ikincil_pencere(yaninda, ui::PencereTuru::istenen);
  // Çerçevesizlik ve üstte durma ilk eşlenişten önce: eşlenmiş pencerede yönetici bunları sonradan
  // tanımaz.
  pop->withdraw();
  pop->overrideredirect(true);
  pop->arka_plan(T::KENAR);
  pop->attributes({Obj("-topmost"), Obj(1)});
  auto& y = pop->y();
  const std::string yol = pop->yol();
  const tk::Widget alan = yaninda;
  // Order matters: the grab is given up first, then the window is destroyed, then the field gets
  // the focus. Only the path is kept, so a call after the box is gone finds nothing to destroy.
  auto kapat = [&y, yol, alan] {
    // Kutu gittiyse bırakılacak tutma da yok.
    tk::sessiz_gec([&] {
      y.cagir({"grab", "release", yol});
    });
    // Focus goes back only in the call that really removed the box; a late second call must not
    // pull it away from wherever the user has moved since.
    bool vardi = false;
    tk::Widget(y, yol).yasiyorsa([&] {
      vardi = true;
      tk::Widget(y, yol).destroy();
    });
    // Klavye odağı kutuyla gitmesin: alanın kendisine döner (yazmaya oradan devam edilir).
    if (vardi) alan.yasiyorsa([&] { alan.focus_force(); });
  };
  pop->bind("<Escape>", [kapat](const tk::Olay&) {
    kapat();
    return tk::Sonuc::Kes;
  }, false);
  // Tutma kutudayken uygulamanın başka penceresine basış da kutuya, kutuya göre konumla gelir;
  // içerideki öğelere basışlar kutunun içinde kalır.
  pop->bind("<Button-1>", [&y, yol, kapat](const tk::Olay& e) {
    const tk::Widget w(y, yol);
    if (w.var_mi() && disarida_mi(e.x, e.y, w.winfo_width(), w.winfo_height())) kapat();
    return tk::Sonuc::Devam;
  }, false);
  return {pop, kapat};
}

// Call it once the content is packed, since the position comes from the size the content asks for.
// The box is placed while still hidden, then shown, and the grab follows when it is viewable.
void kutu_yerlestir(const AcilirKutu& kutu, const tk::Widget& yaninda) {
  auto& y = kutu.pop->y();
  const tk::Widget pop = kutu.pop->widget();
  // Runs pending layout; without it winfo_reqwidth and winfo_reqheight could still report the size
  // from before the content was packed.
  pop.update_idletasks();
  yaninda.update_idletasks();
  const int fx = yaninda.winfo_rootx();
  const int fy = yaninda.winfo_rooty();
  const int fh = yaninda.winfo_height();
  const int w = pop.winfo_reqwidth();
  const int h = pop.winfo_reqheight();
  std::array<int, 4> alan{0, 0, pop.winfo_screenwidth(), pop.winfo_screenheight()};
  if (const auto a = ui::calisma_alani(ui::Nokta{fx, fy})) alan = {a->sol, a->ust, a->sag, a->alt};
  // The pair becomes text such as "+120+340". The plus stays in front of a negative value too:
  // "+-5" means 5 pixels left of the screen's left edge, while "-5" would count from the right
  // edge.
  const auto [x, yy] = kutu_yeri(fx, fy, fh, w, h, alan);
  // Yalnızca konum: boy kenedi kutuya uygulanmaz, boyu içeriğini izler.
  kutu.pop->wm("geometry", {Obj("+" + std::to_string(x) + "+" + std::to_string(yy))});
  kutu.pop->deiconify();
  const std::string yol = pop.yol();
  // Tutma ancak görünen pencerede alınır; tutma yığını kapanınca onu önceki sahibine geri verir.
  auto tut = [&y, yol] {
    tk::Widget(y, yol).yasiyorsa([&] {
      ui::tutma_iste(y, yol);
      tk::Widget(y, yol).focus_force();
    });
  };
  // The handler must remove its own binding, but the id exists only after bagla returns; this
  // shared cell carries it in. The handler holds it weakly, and y.tut below keeps it alive under
  // the box's path.
  auto bag = std::make_shared<tk::BagId>();
  *bag = pop.bagla("<Map>", [&y, yol, tut, zayif = std::weak_ptr<tk::BagId>(bag)](const tk::Olay& o) {
    // A toplevel's bindings also receive events of the widgets inside it; a child being mapped
    // does not mean the box is visible yet.
    if (o.W != yol) return tk::Sonuc::Devam;
    if (auto b = zayif.lock()) {
      const tk::BagId kopya = *b;
      y.bag_sok(kopya);
    }
    tut();
    return tk::Sonuc::Devam;
  });
  y.tut(yol, "kutu_tutma_bagi", bag);
  // If the box is already viewable, the grab is not left to <Map>: the binding goes and tut is
  // queued instead, so only one of the two routes runs.
  if (y.cagir({"winfo", "viewable", yol}).mantiksal()) {
    y.bag_sok(*bag);
    // Kutuyu açan tıklamanın sınıf bağları (giriş alanının odağı alması) önce bitsin: odak sonra
    // kutuya çekilir.
    pop.after_idle(tut);
  }
}

void takvim_ac(const tk::Widget& yaninda, const tk::Degisken& degisken, year_month_day bugun) {
  // yil and ay are the month on display and change with the arrows; secili stays the date read at
  // opening, so browsing alone selects nothing.
  struct Takvim {
    year_month_day secili, bugun;
    int yil = 0, ay = 0;
    AcilirKutu kutu;
    tk::Widget ay_lbl, gun_f;
    tk::Degisken degisken;
    std::function<void()> ciz;  // gösterilen ayı yeniden çizer
  };
  auto d = std::make_shared<Takvim>();
  d->bugun = bugun;
  d->secili = tarih_oku_kati(degisken.metin()).value_or(bugun);
  d->yil = static_cast<int>(d->secili.year());
  d->ay = static_cast<int>(static_cast<unsigned>(d->secili.month()));
  d->degisken = degisken;
  d->kutu = acilir_kutu(yaninda);
  auto& y = yaninda.y();
  const tk::Widget pop = d->kutu.pop->widget();
  // Kutunun yaşamı durumu taşır: pencere gidince durum da gider.
  y.tut(pop.yol(), "takvim", d);
  // ciz is a member of Takvim, so a strong capture there would make the state own itself and never
  // be freed. The callbacks lock this reference and do nothing once the state is gone.
  std::weak_ptr<Takvim> zayif = d;

  auto ic = yap(pop, "frame", {{"-bg", Obj(T::PANEL)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 1}, {"-pady", 1}});
  auto ust = yap(ic, "frame", {{"-bg", Obj(T::PANEL)}});
  ust.pack({{"-fill", "x"}, {"-padx", 6}, {"-pady", Obj::liste({6, 2})}});
  auto ok = [&](const char* yazi, int delta, const char* yan) {
    auto b = yap(ust, "button",
                 {{"-text", Obj(yazi)},
                  {"-bg", Obj(T::PANEL)},
                  {"-fg", Obj(T::MAVI)},
                  {"-activebackground", Obj(T::PANEL)},
                  {"-activeforeground", Obj(T::MAVI)},
                  {"-font", T::f(12, true).tcl(y)},
                  {"-relief", "flat"},
                  {"-bd", 0},
                  {"-highlightthickness", 0},
                  {"-padx", 8},
                  {"-cursor", "hand2"}});
    b.ayarla("-command", tk::Geri([zayif, delta] {
      auto s = zayif.lock();
      if (!s) return;
      std::tie(s->yil, s->ay) = ay_kaydir(s->yil, s->ay, delta);
      s->ciz();
    }));
    b.pack({{"-side", yan}});
  };
  ok("‹", -1, "left");
  ok("›", 1, "right");
  d->ay_lbl = yap(ust, "label",
                  {{"-bg", Obj(T::PANEL)}, {"-fg", Obj(T::YAZI)}, {"-font", T::f(10, true).tcl(y)}, {"-width", 16}});
  d->ay_lbl.pack({{"-side", "left"}, {"-expand", 1}});
  d->gun_f = yap(ic, "frame", {{"-bg", Obj(T::PANEL)}});
  d->gun_f.pack({{"-padx", 6}, {"-pady", Obj::liste({0, 6})}});

  auto sec = [zayif](int g) {
    // The lock also keeps s alive to the end: kapat destroys the window that holds the state, and
    // kapat itself is stored in that state.
    auto s = zayif.lock();
    if (!s) return;
    s->degisken.ata(Obj(takvim_metni(g, s->ay, s->yil)));
    s->kutu.kapat();
  };
  // Renkler ayın her çiziminde temadan değil açılıştaki değerlerinden: açık kutu temayla değişmez.
  const std::string panel = T::PANEL, mavi = T::MAVI, yazi = T::YAZI, yazi2 = T::YAZI2, tehlike = T::TEHLIKE;
  // Clears gun_f and builds it again for yil and ay. The arrows and the month label lie outside
  // gun_f, so an arrow's redraw does not destroy the button whose command is running.
  d->ciz = [zayif, sec, panel, mavi, yazi, yazi2, tehlike] {
    auto s = zayif.lock();
    if (!s) return;
    auto& yy = s->gun_f.y();
    for (const auto& c : s->gun_f.winfo_children()) c.destroy();
    s->ay_lbl.ayarla("-text", Obj(std::string(data::TR_AYLAR[static_cast<std::size_t>(s->ay - 1)]) + " " +
                                  std::to_string(s->yil)));
    for (int i = 0; i < 7; ++i)
      yap(s->gun_f, "label",
          {{"-text", Obj(TR_GUN_KISA[static_cast<std::size_t>(i)])},
           {"-bg", Obj(panel)},
           {"-fg", Obj(i >= 5 ? tehlike : yazi2)},
           {"-font", T::f(8, true).tcl(yy)},
           {"-width", 3}})
          .grid({{"-row", 0}, {"-column", i}, {"-pady", Obj::liste({0, 2})}});
    const auto haftalar = ay_izgarasi(s->yil, s->ay);
    for (std::size_t r = 0; r < haftalar.size(); ++r) {
      for (int c = 0; c < 7; ++c) {
        const int g = haftalar[r][static_cast<std::size_t>(c)];
        // 0 marks a cell with no day of this month. The cell stays empty, and the heading label in
        // row 0 still holds the column's width.
        if (g == 0) continue;
        const year_month_day gun{year{s->yil}, month{static_cast<unsigned>(s->ay)}, day{static_cast<unsigned>(g)}};
        // Full dates are compared, so with 15 March selected, the 15 in April is drawn plain.
        const bool sec_mi = gun == s->secili;
        const bool bugun_mu = gun == s->bugun;
        // Selection wins over the colour of columns 5 and 6. Today is bold, and gets a one pixel
        // ring only when it is not also the selected day.
        const std::string fg = sec_mi ? "#FFFFFF" : (c >= 5 ? tehlike : yazi);
        auto b = yap(s->gun_f, "button",
                     {{"-text", Obj(std::to_string(g))},
                      {"-width", 3},
                      {"-bg", Obj(sec_mi ? mavi : panel)},
                      {"-fg", Obj(fg)},
                      {"-font", T::f(9, bugun_mu || sec_mi).tcl(yy)},
                      {"-relief", "flat"},
                      {"-bd", 0},
                      {"-cursor", "hand2"},
                      {"-highlightthickness", (bugun_mu && !sec_mi) ? 1 : 0},
                      {"-highlightbackground", Obj(mavi)}});
        b.ayarla("-command", tk::Geri([sec, g] { sec(g); }));
        b.grid({{"-row", static_cast<int>(r) + 1}, {"-column", c}, {"-padx", 1}, {"-pady", 1}});
      }
    }
  };
  d->ciz();

  auto alt = yap(ic, "frame", {{"-bg", Obj(T::GRI)}});
  alt.pack({{"-fill", "x"}, {"-side", "bottom"}});
  auto bugun_b = yap(alt, "button",
                     {{"-text", "Bugün"},
                      {"-bg", Obj(T::GRI)},
                      {"-fg", Obj(T::MAVI)},
                      {"-font", T::f(8, true).tcl(y)},
                      {"-relief", "flat"},
                      {"-bd", 0},
                      {"-highlightthickness", 0},
                      {"-padx", 8},
                      {"-pady", 4},
                      {"-cursor", "hand2"}});
  bugun_b.ayarla("-command", tk::Geri([zayif, sec] {
    auto s = zayif.lock();
    if (!s) return;
    // sec takes the month from yil and ay, so these move first: with April on display and today 15
    // March, sec alone would write 15 April.
    s->yil = static_cast<int>(s->bugun.year());
    s->ay = static_cast<int>(static_cast<unsigned>(s->bugun.month()));
    sec(static_cast<int>(static_cast<unsigned>(s->bugun.day())));
  }));
  bugun_b.pack({{"-side", "left"}});
  auto kapat_b = yap(alt, "button",
                     {{"-text", "Kapat"},
                      {"-bg", Obj(T::GRI)},
                      {"-fg", Obj(T::YAZI2)},
                      {"-font", T::f(8).tcl(y)},
                      {"-relief", "flat"},
                      {"-bd", 0},
                      {"-highlightthickness", 0},
                      {"-padx", 8},
                      {"-pady", 4},
                      {"-cursor", "hand2"}});
  kapat_b.ayarla("-command", tk::Geri([kapat = d->kutu.kapat] { kapat(); }));
  kapat_b.pack({{"-side", "right"}});

  kutu_yerlestir(d->kutu, yaninda);
}

void saat_ac(const tk::Widget& yaninda, const tk::Degisken& degisken, int bas, int son, int adim) {
  auto& y = yaninda.y();
  AcilirKutu kutu = acilir_kutu(yaninda);
  const tk::Widget pop = kutu.pop->widget();
  auto ic = yap(pop, "frame", {{"-bg", Obj(T::PANEL)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 1}, {"-pady", 1}});
  auto kaydir = yap(ic, "canvas", {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 0}, {"-width", 96}, {"-height", 220}});
  auto sb = ui::Kaydirma::olustur(ic, {{"-orient", "vertical"}});
  sb.ayarla("-command", Obj::liste({Obj(kaydir.yol()), Obj("yview")}));
  kaydir.ayarla("-yscrollcommand", Obj::liste({Obj(sb.yol()), Obj("set")}));
  kaydir.pack({{"-side", "left"}});
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  auto liste = yap(kaydir, "frame", {{"-bg", Obj(T::PANEL)}});
  // A canvas scrolls its items, not widgets packed into it, so the row frame enters as a window
  // item pinned to the top left corner.
  kaydir.komut("create", {"window", 0, 0, "-anchor", "nw", "-window", Obj(liste.yol())});

  const std::string simdiki = core::kirp(degisken.metin());
  const auto satirlar = saat_listesi(bas, son, adim);
  auto tekerlek = [kaydir](const tk::Olay& e) {
    kaydir.yasiyorsa([&] { kaydir.komut("yview", {"scroll", tekerlek_birimi(e.delta), "units"}); });
    return tk::Sonuc::Kes;
  };
  const std::string kapat_yol = pop.yol();
  for (const auto& s : satirlar) {
    // Exact text match: with 30 minute steps a field holding 09:10 leaves every row unmarked.
    const bool isaretli = s == simdiki;
    auto b = yap(liste, "button",
                 {{"-text", Obj(s)},
                  {"-bg", Obj(isaretli ? T::MAVI : T::PANEL)},
                  {"-fg", Obj(isaretli ? std::string("#FFFFFF") : T::YAZI)},
                  {"-relief", "flat"},
                  {"-bd", 0},
                  {"-cursor", "hand2"},
                  {"-font", T::f(10, isaretli).tcl(y)},
                  {"-width", 8},
                  {"-anchor", "w"},
                  {"-padx", 10},
                  {"-pady", 2}});
    // s is captured by value because satirlar is gone by the time a row is clicked.
    b.ayarla("-command", tk::Geri([degisken, s, kapat = kutu.kapat] {
      degisken.ata(Obj(s));
      kapat();
    }));
    b.pack({{"-fill", "x"}});
    // X11'de tekerlek imlecin altındaki öğeye gelir: satırlar listeyi örttüğünden onlar da kaydırır.
    b.bagla("<MouseWheel>", tekerlek);
  }
  // The frame gets its real height only after layout; a bbox taken earlier could give a scroll
  // region that misses rows.
  liste.update_idletasks();
  kaydir.ayarla("-scrollregion", kaydir.komut("bbox", {"all"}));
  kaydir.bagla("<MouseWheel>", tekerlek);
  liste.bagla("<MouseWheel>", tekerlek);
  // Liste yalnızca kısayol, saat elle de yazılır: liste açıkken yazılan rakam ya da ayraç listeyi
  // kapatır ve alandaki saatin yerine yazılır; gerisi alanın kendisinde sürer. (Kutuda bir okutma
  // sayılıp reddediliyordu.)
  kutu.pop->bind("<Key>", [alan = yaninda, kapat = kutu.kapat](const tk::Olay& e) {
    const std::string& k = e.karakter;
    // Keys without a character, such as the arrows, and letters longer than one UTF-8 byte fail
    // the size test and pass on. The cast is needed because isdigit is undefined for negative
    // values.
    if (k.size() != 1 || !(std::isdigit(static_cast<unsigned char>(k[0])) || k[0] == ':' || k[0] == '.'))
      return tk::Sonuc::Devam;
    // Closing first returns the focus to the field, so the keys that follow land there. Typing 7
    // over 09:30 leaves just 7, with the cursor after it.
    kapat();
    alan.yasiyorsa([&] {
      alan.komut("delete", {0, "end"});
      alan.komut("insert", {"end", Obj(k)});
      alan.komut("icursor", {"end"});
    });
    return tk::Sonuc::Kes;
  }, false);
  kutu_yerlestir(kutu, yaninda);
  if (const auto i = saat_sirasi(simdiki, satirlar))
    kaydir.komut("yview", {"moveto", saat_kaydirma_kesri(*i, static_cast<int>(satirlar.size()))});
}

}  // namespace morvadelin::tasks
