#include "ui/ipucu.h"

#include <memory>
#include <string>
#include <vector>

#include "core/sayi.h"
#include "tk/sessiz.h"
#include "ui/ekran.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace {

struct IpucuDurumu {
  tk::Widget widget;
  std::function<std::string()> metin;
  std::shared_ptr<IkincilPencere> tip;
};

// İmleç gerçekten öğenin (ya da bir çocuğunun, ipucunun) üstünde mi.
bool uzerinde(const IpucuDurumu& d) {
  try {
    auto& y = d.widget.y();
    const auto xy = y.cagir({"winfo", "pointerxy", d.widget.yol()}).ogeler();
    if (xy.size() != 2) return false;
    const std::string altta = y.cagir({"winfo", "containing", xy[0], xy[1]}).metin();
    if (altta.empty()) return false;
    const std::string& w = d.widget.yol();
    // Tk'de bir öğenin ustaları yolunun önekleridir.
    if (w == ".") return true;
    return altta == w || altta.rfind(w + ".", 0) == 0;
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

void kapat(IpucuDurumu& d) {
  if (!d.tip) return;
  d.tip->widget().yasiyorsa([&] { d.tip->destroy(); });
  d.tip.reset();
}

void izle(const std::shared_ptr<IpucuDurumu>& d) {
  if (!d->tip) return;
  if (!d->tip->var_mi()) {
    d->tip.reset();
    return;
  }
  if (uzerinde(*d)) {
    std::weak_ptr<IpucuDurumu> zayif = d;
    d->widget.after(250, [zayif] {
      if (auto s = zayif.lock()) izle(s);
    });
  } else {
    kapat(*d);
  }
}

void goster(const std::shared_ptr<IpucuDurumu>& d, const tk::Olay& e) {
  if (d->tip && d->tip->var_mi()) return;
  d->tip.reset();
  std::string metin;
  try {
    metin = d->metin ? d->metin() : std::string();
  } catch (...) {
    metin.clear();
  }
  if (metin.empty()) return;
  auto& y = d->widget.y();
  auto tip = ikincil_pencere(d->widget, PencereTuru::kendiliginden);
  // X11'de eşlenmiş pencerede overrideredirect sonradan işlemez: pencere yöneticisi onu çerçeveli,
  // boş bir pencere olarak alır. Önce geri çekilir, içerik kurulunca yeniden gösterilir.
  tip->withdraw();
  tip->overrideredirect(true);
  tip->geometry("+" + std::to_string(e.X + 12) + "+" + std::to_string(e.Y + 18));
  using tk::Obj;
  auto etiket = tk::Widget::olustur(y, "label", tip->widget(),
                                    {{"-text", Obj(metin)},
                                     {"-bg", Obj("#3A3514")},
                                     {"-fg", Obj("#F1F5F9")},
                                     {"-justify", Obj("left")},
                                     {"-font", yt("Segoe UI", 8).tcl(y)},
                                     {"-relief", Obj("solid")},
                                     {"-bd", Obj(1)},
                                     {"-padx", Obj(5)},
                                     {"-pady", Obj(2)}});
  etiket.pack();
  tip->deiconify();
  d->tip = tip;
  std::weak_ptr<IpucuDurumu> zayif = d;
  d->widget.after(250, [zayif] {
    if (auto s = zayif.lock()) izle(s);
  });
}

}  // namespace

void tooltip(const tk::Widget& widget, std::function<std::string()> metin) {
  auto d = std::make_shared<IpucuDurumu>(IpucuDurumu{widget, std::move(metin), nullptr});
  // Bağlar öğenin komutlarıdır: öğe yok olunca durum da gider.
  widget.bagla("<Enter>", [d](const tk::Olay& e) {
    goster(d, e);
    return tk::Sonuc::Devam;
  });
  std::weak_ptr<IpucuDurumu> zayif = d;
  widget.bagla("<Leave>", [zayif](const tk::Olay&) {
    if (auto s = zayif.lock())
      if (!uzerinde(*s)) kapat(*s);
    return tk::Sonuc::Devam;
  });
}

void tooltip(const tk::Widget& widget, const std::string& metin) {
  tooltip(widget, std::function<std::string()>([metin] { return metin; }));
}

namespace {

// Ortalanan ayrı pencerelerin verilen konumları. Aynı yere konacak pencere (aynı dakikanın iki
// hatırlatması, biri açıkken gelen ikinci kutu) öncekinin tam üstüne binip onu gizlemesin: hâlâ açık
// bir pencerenin konumuna denk gelen, alan elverdikçe sağ alta kayar.
constexpr long long KAYMA = 28;
struct VerilenKonum {
  std::string yol;
  long long x, y;
};

void ust_uste_binmesin(Pencere& dlg, long long& x, long long& y, long long gw, long long gh, long long sag,
                       long long alt) {
  // Kartlar ana pencerenin içinde, kendi yığınlarıyla üst üste durur.
  if (dlg.kart_mi()) return;
  static std::vector<VerilenKonum> verilenler;
  auto& yr = dlg.y();
  const std::string yol = dlg.yol();
  std::erase_if(verilenler, [&](const VerilenKonum& k) {
    if (k.yol == yol) return true;
    try {
      return !tk::Widget(yr, k.yol).winfo_exists() || tk::Widget(yr, k.yol).wm_state() == "withdrawn";
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      return true;
    }
  });
  for (bool kaydi = true; kaydi;) {
    kaydi = false;
    for (const auto& k : verilenler)
      if (k.x == x && k.y == y && x + KAYMA + gw <= sag && y + KAYMA + gh <= alt) {
        x += KAYMA;
        y += KAYMA;
        kaydi = true;
      }
  }
  verilenler.push_back({yol, x, y});
}

// Verilen boyda, alanın ortasında; alandan büyükse alana sığacak kadar küçük.
void ortaya_koy(Pencere& dlg, long long w, long long h) {
  const auto alan = calisma_alani();
  long long sol = 0, ust = 0, sag, alt;
  if (alan) {
    sol = alan->sol;
    ust = alan->ust;
    sag = alan->sag;
    alt = alan->alt;
  } else {
    sag = dlg.winfo_screenwidth();
    alt = dlg.winfo_screenheight();
  }
  const long long gw = std::min<long long>(w, sag - sol);
  const long long gh = std::min<long long>(h, alt - ust);
  long long x = sol + core::taban_bol(static_cast<std::int64_t>(sag - sol - gw), std::int64_t{2});
  long long y = ust + core::taban_bol(static_cast<std::int64_t>(alt - ust - gh), std::int64_t{2});
  ust_uste_binmesin(dlg, x, y, gw, gh, sag, alt);
  dlg.geometry(std::to_string(gw) + "x" + std::to_string(gh) + "+" + std::to_string(std::max(sol, x)) + "+" +
               std::to_string(std::max(ust, y)));
}

}  // namespace

void ekran_orta(Pencere& dlg, int w, int h) {
  dlg.update_idletasks();
  ortaya_koy(dlg, w, h);
  // Kart boyunu kendisi içeriğe uydurur. Ayrı pencere içerik kurulunca (boşta) içeriğin istediği
  // boya uzar: verilen boy en azıdır, çalışma alanı en çoğu.
  auto* ikincil = dynamic_cast<IkincilPencere*>(&dlg);
  if (!ikincil) return;
  std::weak_ptr<IkincilPencere> zayif = ikincil->weak_from_this();
  dlg.y().after_idle([zayif, w, h] {
    auto p = zayif.lock();
    if (!p || !p->var_mi()) return;
    // Pencere bu arada gitti.
    tk::sessiz_gec([&] {
      // İçerik bu çağrıdan sonra kurulur; yerleşimin boşta işi bu işten sonra sıraya girmiş
      // olabilir: istenen boy okunmadan önce yerleşim biter (yoksa eski boya göre kesilirdi).
      p->y().bosta_isleri();
      const tk::Widget pen(p->y(), p->yol());
      const long long iw = std::max<long long>(w, pen.winfo_reqwidth());
      const long long ih = std::max<long long>(h, pen.winfo_reqheight());
      if (iw != w || ih != h) ortaya_koy(*p, iw, ih);
    });
  }, dlg.yol());
}

void ustunde_ortala(Pencere& dlg, const tk::Widget& ust, int w, int h) {
  if (dlg.kart_mi()) return;
  // Pencere bu arada gitti.
  tk::sessiz_gec([&] {
    dlg.update_idletasks();
    const tk::Widget pen(dlg.y(), dlg.yol());
    long long gw = w > 0 ? w : pen.winfo_reqwidth(), gh = h > 0 ? h : pen.winfo_reqheight();
    const tk::Widget ana = ust.winfo_toplevel();
    std::optional<Nokta> orta;
    if (ana.yol() != dlg.yol() && dlg.y().cagir({"winfo", "viewable", ana.yol()}).mantiksal())
      orta = Nokta{ana.winfo_rootx() + ana.winfo_width() / 2, ana.winfo_rooty() + ana.winfo_height() / 2};
    const auto alan = calisma_alani(orta);
    long long sol = 0, ust_k = 0, sag = dlg.winfo_screenwidth(), alt = dlg.winfo_screenheight();
    if (alan) {
      sol = alan->sol;
      ust_k = alan->ust;
      sag = alan->sag;
      alt = alan->alt;
    }
    // Verilen boy geometri kenedinin sınırında (alanın 8 px dar, 40 px kısa hâli) ortalanır.
    if (w > 0 && h > 0) {
      gw = std::min(gw, std::max(200LL, sag - sol - 8));
      gh = std::min(gh, std::max(150LL, alt - ust_k - 40));
    }
    const long long cx = orta ? orta->x : (sol + sag) / 2, cy = orta ? orta->y : (ust_k + alt) / 2;
    long long x = std::max(sol, std::min(cx - gw / 2, sag - gw));
    long long y = std::max(ust_k, std::min(cy - gh / 2, alt - gh));
    ust_uste_binmesin(dlg, x, y, gw, gh, sag, alt);
    const std::string konum = "+" + std::to_string(x) + "+" + std::to_string(y);
    dlg.geometry(w > 0 && h > 0 ? std::to_string(gw) + "x" + std::to_string(gh) + konum : konum);
  });
}

void tam_ekran(const tk::Widget& win) {
  auto uygula = [win] {
    auto& y = win.y();
    try {
      // X11'de büyütme "wm attributes -zoomed"dır ("wm state zoomed" orada hata verir).
      y.cagir({"wm", "attributes", win.yol(), "-zoomed", 1});
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      try {
        if (auto a = calisma_alani())
          y.cagir({"wm", "geometry", win.yol(),
                   std::to_string(a->genislik()) + "x" + std::to_string(a->yukseklik()) + "+" +
                       std::to_string(a->sol) + "+" + std::to_string(a->ust)});
      } catch (const std::exception&) {
        tk::sessiz_gecis_say();
        // Büyütülemeyen pencere (yönetici reddetti, pencere gitti) kendi boyunda kalır.
      }
    }
  };
  try {
    win.y().after(0, uygula);
  } catch (const std::exception&) {
    uygula();
  }
}

}  // namespace morvadelin::ui
