#include "print/onizleme.h"

#include <algorithm>
#include <map>
#include <memory>

#include "print/escpos.h"
#include "print/gorsel.h"
#include "print/yazici_secici.h"
#include "tk/foto.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::print {

namespace {

const std::string ZEMIN = "#F1F5F9";

struct Onizleme : std::enable_shared_from_this<Onizleme> {
  tk::Yorumlayici* y = nullptr;
  tk::Widget ust;
  Yazdirma* yazdirma = nullptr;
  std::string baslik;
  std::vector<YerlesimSatiri> satirlar;
  std::string mod = "a4";
  int a4_sayfa = 0;
  std::optional<std::vector<GriGorsel>> a4;
  std::optional<GriGorsel> e80;
  std::vector<std::pair<std::string, tk::Widget>> mb_btn;
  int ekran_h = 0;
  tk::Foto tkimg;
  std::shared_ptr<ui::IkincilPencere> win;
  tk::Widget bilgi, cv, nav_f;

  const std::vector<GriGorsel>& a4_pages() {
    if (!a4) a4 = aski_liste_a4_sayfalar(satirlar, baslik);
    return *a4;
  }
  const GriGorsel& img_80() {
    if (!e80) e80 = aski_liste_80mm_gorsel(satirlar, baslik);
    return *e80;
  }

  tk::Widget dugme(const tk::Widget& ust_w, const std::string& metin, tk::Geri komut, const tk::Secenekler& ek) {
    tk::Secenekler s = {{"-text", tk::Obj(metin)}, {"-relief", "flat"}, {"-bd", 0}, {"-cursor", "hand2"}};
    s.insert(s.end(), ek.begin(), ek.end());
    auto b = tk::Widget::olustur(*y, "button", ust_w, s);
    b.ayarla("-command", std::move(komut));
    return b;
  }

  // Geri çağrılar durumu zayıf tutar: pencere gidince hiçbiri onu yaşatmaz.
  tk::Geri cagri(void (Onizleme::*is)()) {
    std::weak_ptr<Onizleme> z = weak_from_this();
    return [z, is] {
      if (auto s = z.lock()) ((*s).*is)();
    };
  }

  void goster() {
    const int gh = ekran_h - 150;
    cv.komut("delete", {"all"});
    const int dolu = dolu_sayisi(satirlar);
    const int n = static_cast<int>(satirlar.size());
    GriGorsel olcekli;
    int gw = 0, yukseklik = 0, istenen_h = 0;
    if (mod == "a4") {
      const auto& sayfalar = a4_pages();
      a4_sayfa = std::max(0, std::min(static_cast<int>(sayfalar.size()) - 1, a4_sayfa));
      const GriGorsel& s = sayfalar[static_cast<size_t>(a4_sayfa)];
      gw = static_cast<int>(static_cast<double>(s.genislik()) * gh / s.yukseklik());
      yukseklik = istenen_h = gh;
      olcekli = lanczos_olcekle(s, gw, gh);
      bilgi.ayarla("-text", tk::Obj(std::to_string(dolu) + " dolu / " + std::to_string(n) + " yer  •  A4  •  Sayfa " +
                                    std::to_string(a4_sayfa + 1) + "/" + std::to_string(sayfalar.size())));
    } else {
      const GriGorsel& g = img_80();
      gw = std::min(static_cast<int>(static_cast<double>(g.genislik()) * gh / g.yukseklik()), 340);
      yukseklik = static_cast<int>(static_cast<double>(g.yukseklik()) * gw / g.genislik());
      istenen_h = std::min(gh, yukseklik);
      olcekli = lanczos_olcekle(g, gw, yukseklik);
      bilgi.ayarla("-text", tk::Obj(std::to_string(dolu) + " dolu / " + std::to_string(n) + " yer  •  80 mm fis"));
    }
    cairo_surface_t* yz = rgb24_yuzey(olcekli);
    tkimg = tk::Foto::yuzeyden(*y, yz);
    cairo_surface_destroy(yz);
    cv.komut("create", {"image", 0, 0, "-anchor", "nw", "-image", tk::Obj(tkimg.ad()), "-tags", "sayfa"});
    cv.ayarla({{"-scrollregion", tk::Obj::liste({0, 0, gw, yukseklik})}, {"-width", gw}, {"-height", istenen_h}});
    navi();
  }

  void navi() {
    for (const auto& c : nav_f.winfo_children()) c.destroy();
    if (mod != "a4" || a4_pages().size() < 2) return;
    const tk::Secenekler ok = {{"-bg", "#D9E1EA"},
                               {"-activebackground", "#D9E1EA"},
                               {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(*y)},
                               {"-padx", 12},
                               {"-pady", 7}};
    std::weak_ptr<Onizleme> z = weak_from_this();
    dugme(nav_f, "◀", [z] { if (auto s = z.lock()) s->git(-1); }, ok).pack({{"-side", "left"}});
    dugme(nav_f, "▶", [z] { if (auto s = z.lock()) s->git(1); }, ok)
        .pack({{"-side", "left"}, {"-padx", tk::Obj::liste({2, 0})}});
  }

  void git(int dd) {
    if (mod != "a4") return;
    a4_sayfa += dd;  // sınır goster'de: ilk ve son sayfada aynı sayfa yeniden çizilir
    goster();
  }

  void mod_ver(const std::string& m) {
    mod = m;
    a4_sayfa = 0;
    for (const auto& [anahtar, b] : mb_btn) {
      if (anahtar == m)
        b.ayarla({{"-bg", "#168FE5"}, {"-fg", "white"}, {"-activebackground", "#168FE5"}, {"-activeforeground", "white"}});
      else
        b.ayarla({{"-bg", tk::Obj(ui::T::KENAR)},
                  {"-fg", tk::Obj(ui::T::YAZI)},
                  {"-activebackground", tk::Obj(ui::T::KENAR)},
                  {"-activeforeground", tk::Obj(ui::T::YAZI)}});
    }
    goster();
  }

  void yazdir() {
    auto kendi = shared_from_this();  // pencere kapanırken durum ayakta kalsın
    Yazdirma* yz = yazdirma;
    const tk::Widget u = ust;
    if (mod == "a4") {
      std::vector<GriGorsel> sayfalar = a4_pages();
      win->destroy();
      a4_yazdir(u, *yz, std::move(sayfalar));
      return;
    }
    std::string icerik;
    try {
      icerik = escpos_raster(img_80());
    } catch (const std::exception& e) {
      yz->kutular().goster(win->yol(), Simge::Hata, "Hata", e.what());
      return;
    }
    win->destroy();
    // Fiş bu bilgisayarın fiş yazıcısına kendiliğinden gitmez: yazıcıyı her seferinde kullanıcı seçer.
    const std::string ust_yol = u.yol();
    liste_yazici_sectir(u, *yz, [yz, ust_yol, icerik](const std::string& yazici) {
      yz->aski_yazici_sec_ve_yazdir(ust_yol, Baytlar{icerik}, yazici);
    });
  }
};

}  // namespace

std::optional<tk::Widget> aski_liste_onizleme(const tk::Widget& ust, Yazdirma& yazdirma, const std::string& baslik,
                                              SatirKaynagi kaynak) {
  auto& y = ust.y();
  std::vector<YerlesimSatiri> satirlar = kaynak ? kaynak() : aski_liste_yer_satirlari();
  if (satirlar.empty()) {
    yazdirma.kutular().goster(ust.yol(), Simge::Bilgi, "Bos", "Tanimli aski yeri yok.");
    return std::nullopt;
  }
  auto o = std::make_shared<Onizleme>();
  o->y = &y;
  o->ust = ust;
  o->yazdirma = &yazdirma;
  o->baslik = baslik;
  o->satirlar = std::move(satirlar);
  // Pencere kipsizdir ve hep açık renktedir; yalnızca biçim düğmeleri temaya uyar.
  o->win = ui::ikincil_pencere(ust, ui::PencereTuru::istenen, {{"-bg", tk::Obj(ZEMIN)}});
  auto& win = *o->win;
  const tk::Widget w = win.widget();
  win.title("🖨️  Aski Yerlesim — Yazdirma Onizleme");
  o->ekran_h = std::min(860, win.winfo_screenheight() - 100);
  y.tut(w.yol(), "onizleme", o);

  auto ust_cubuk = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(ZEMIN)}});
  ust_cubuk.pack({{"-side", "top"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", tk::Obj::liste({10, 4})}});
  tk::Widget::olustur(y, "label", ust_cubuk,
                      {{"-text", "Bicim:"},
                       {"-bg", tk::Obj(ZEMIN)},
                       {"-fg", "#1E293B"},
                       {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .pack({{"-side", "left"}, {"-padx", tk::Obj::liste({0, 8})}});
  o->bilgi = tk::Widget::olustur(
      y, "label", ust_cubuk,
      {{"-text", ""}, {"-bg", tk::Obj(ZEMIN)}, {"-fg", "#475569"}, {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
  o->cv = tk::Widget::olustur(y, "canvas", w,
                              {{"-bg", "#FFFFFF"},
                               {"-highlightthickness", 1},
                               {"-highlightbackground", "#999999"},
                               {"-highlightcolor", "#999999"}});
  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(ZEMIN)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  o->cv.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 12}});
  o->nav_f = tk::Widget::olustur(y, "frame", alt, {{"-bg", tk::Obj(ZEMIN)}});

  std::weak_ptr<Onizleme> z = o;
  const tk::Secenekler bicim = {{"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}, {"-padx", 12}, {"-pady", 4}};
  for (const auto& [anahtar, metin] : {std::pair<std::string, std::string>{"a4", "A4 (3 sutun)"}, {"80", "80 mm Fis"}}) {
    const std::string a = anahtar;
    auto b = o->dugme(ust_cubuk, metin, [z, a] { if (auto s = z.lock()) s->mod_ver(a); }, bicim);
    b.pack({{"-side", "left"}, {"-padx", tk::Obj::liste({0, 6})}});
    o->mb_btn.emplace_back(anahtar, b);
  }
  o->bilgi.pack({{"-side", "left"}, {"-padx", tk::Obj::liste({12, 0})}});

  o->dugme(alt, "🖨️  Yazdir", o->cagri(&Onizleme::yazdir),
           {{"-bg", "#16A878"},
            {"-fg", "white"},
            {"-activebackground", "#16A878"},
            {"-activeforeground", "white"},
            {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y)},
            {"-padx", 20},
            {"-pady", 7}})
      .pack({{"-side", "left"}});
  o->nav_f.pack({{"-side", "left"}, {"-padx", tk::Obj::liste({12, 0})}});
  const std::string yol = w.yol();
  o->dugme(alt, "✕  Kapat", [&y, yol] { y.cagir({"destroy", yol}); },
           {{"-bg", "#D9E1EA"},
            {"-fg", "#1E293B"},
            {"-activebackground", "#D9E1EA"},
            {"-font", ui::yt("Segoe UI", 10).tcl(y)},
            {"-padx", 16},
            {"-pady", 7}})
      .pack({{"-side", "right"}});

  win.bind("<Left>", [z](const tk::Olay&) {
    if (auto s = z.lock()) s->git(-1);
    return tk::Sonuc::Devam;
  });
  win.bind("<Right>", [z](const tk::Olay&) {
    if (auto s = z.lock()) s->git(1);
    return tk::Sonuc::Devam;
  });

  o->mod_ver("a4");
  win.update_idletasks();
  // Konumsuz pencere ekranın köşesinde açılırdı: açıldığı pencerenin ortasına.
  ui::ustunde_ortala(win, ust, std::max(w.winfo_reqwidth(), 440), o->ekran_h);
  return w;
}

}  // namespace morvadelin::print
