#include "ui/secim_kutusu.h"

#include <atomic>

#include <algorithm>
#include <vector>

#include "tk/sessiz.h"
#include "ui/ekran.h"
#include "ui/metin_sigdir.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace {
std::atomic<unsigned long> secim_sayaci{0};

// Genişliği harf sayısıyla verilmiş kutuda uzun değer "…" ile kısalır: "▾" hep görünür.
void basligi_yaz(tk::Yorumlayici& y, const std::string& yol, const std::string& degisken_adi) {
  tk::Widget(y, yol).yasiyorsa([&] {
    const std::string deger = y.cagir({"set", degisken_adi}).metin();
    std::string baslik = secim_basligi(deger);
    const long long harf = y.cagir({yol, "cget", "-width"}).tamsayi();
    if (harf > 0) {
      const tk::Obj yazi = y.cagir({yol, "cget", "-font"});
      auto olc = [&](const std::string& m) {
        return static_cast<int>(y.cagir({"font", "measure", yazi, "-displayof", yol, tk::Obj(m)}).tamsayi());
      };
      const int genislik = static_cast<int>(harf) * olc("0");
      if (olc(baslik) > genislik)
        baslik = secim_basligi(ozet_sigdir(deger, std::max(1, genislik - olc(secim_basligi(""))), olc));
    }
    y.cagir({yol, "configure", "-text", tk::Obj(baslik)});
  });
}

// Uzun seçim listesi: Tk'nin menüsü X11'de kaymaz, ekrandan taşan kalemlere ulaşılamaz. Kutunun altında
// (yer yoksa üstünde) kayan bir liste açılır: ok tuşları, Enter, Escape ve tekerlekle.
constexpr int UZUN_LISTE = 12;

void liste_ac(tk::Yorumlayici& y, const std::string& kutu, const std::string& menu) {
  const long long son = y.cagir({menu, "index", "end"}).metin() == "none" ? -1 : y.cagir({menu, "index", "end"}).tamsayi();
  std::vector<std::string> kalemler;
  for (long long i = 0; i <= son; ++i) kalemler.push_back(y.cagir({menu, "entrycget", tk::Obj(i), "-label"}).metin());
  if (kalemler.empty()) return;
  using tk::Obj;
  const tk::Widget k(y, kutu);
  auto pop = tk::Widget::olustur(y, "toplevel", tk::Widget(y, k.winfo_toplevel().yol()),
                                 {{"-bg", Obj(T::KENAR)}, {"-bd", 0}, {"-highlightthickness", 0}});
  y.cagir({"wm", "overrideredirect", pop.yol(), 1});
  y.cagir({"wm", "withdraw", pop.yol()});
  const int satir = static_cast<int>(std::min<std::size_t>(kalemler.size(), UZUN_LISTE));
  auto liste = tk::Widget::olustur(
      y, "listbox", pop,
      {{"-height", satir}, {"-exportselection", 0}, {"-activestyle", "none"}, {"-relief", "flat"}, {"-bd", 0},
       {"-highlightthickness", 0}, {"-bg", Obj(T::PANEL)}, {"-fg", Obj(T::YAZI)}, {"-selectbackground", Obj(T::MAVI)},
       {"-selectforeground", "#FFFFFF"}, {"-font", y.cagir({kutu, "cget", "-font"})}});
  auto cubuk = Kaydirma::olustur(pop, {{"-orient", "vertical"}, {"-command", Obj(liste.yol() + " yview")}});
  liste.ayarla("-yscrollcommand", Obj(cubuk.yol() + " set"));
  cubuk.pack({{"-side", "right"}, {"-fill", "y"}, {"-padx", Obj::liste({0, 1})}, {"-pady", 1}});
  liste.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", Obj::liste({1, 0})}, {"-pady", 1}});
  std::vector<Obj> ekle{Obj("insert"), Obj("end")};
  for (const auto& m : kalemler) liste.komut("insert", {"end", Obj(m)});
  // Seçili değer işaretli ve görünür.
  const std::string deger = y.cagir({kutu, "cget", "-text"}).metin();
  for (std::size_t i = 0; i < kalemler.size(); ++i)
    if (secim_basligi(kalemler[i]) == deger) {
      liste.komut("selection", {"set", Obj(static_cast<long long>(i))});
      liste.komut("activate", {Obj(static_cast<long long>(i))});
      liste.komut("see", {Obj(static_cast<long long>(i))});
    }
  // Yer: kutunun altında, sığmazsa üstünde; çalışma alanının içinde.
  y.bosta_isleri();
  const long long gw = std::max<long long>(k.winfo_width(), liste.winfo_reqwidth() + cubuk.winfo_reqwidth() + 3);
  const long long gh = liste.winfo_reqheight() + 2;
  long long x = k.winfo_rootx(), yy = k.winfo_rooty() + k.winfo_height();
  Alan a{0, 0, static_cast<int>(k.winfo_screenwidth()), static_cast<int>(k.winfo_screenheight())};
  if (auto c = calisma_alani(Nokta{static_cast<int>(x), static_cast<int>(yy)})) a = *c;
  if (yy + gh > a.alt) yy = std::max<long long>(a.ust, k.winfo_rooty() - gh);
  x = std::clamp<long long>(x, a.sol, std::max<long long>(a.sol, a.sag - gw));
  y.cagir({"wm", "geometry", pop.yol(),
           std::to_string(gw) + "x" + std::to_string(gh) + "+" + std::to_string(x) + "+" + std::to_string(yy)});
  y.cagir({"wm", "deiconify", pop.yol()});
  y.cagir({"raise", pop.yol()});
  const std::string p = pop.yol(), l = liste.yol();
  auto kapat = [&y, p, kutu] {
    tk::Widget(y, p).yasiyorsa([&] { tk::Widget(y, p).destroy(); });
    tk::Widget(y, kutu).yasiyorsa([&] { tk::Widget(y, kutu).focus_set(); });
  };
  auto sec = [&y, l, menu, kapat] {
    std::string i;
    tk::Widget(y, l).yasiyorsa([&] { i = y.cagir({l, "index", "active"}).metin(); });
    kapat();
    // Menünün kalemi çalıştırılır: değişken de, kalemin kendi komutu da menüdeki gibi.
    if (!i.empty()) tk::Widget(y, menu).yasiyorsa([&] { y.cagir({menu, "invoke", tk::Obj(i)}); });
  };
  liste.bagla("<Return>", [sec](const tk::Olay&) {
    sec();
    return tk::Sonuc::Kes;
  });
  liste.bagla("<KP_Enter>", [sec](const tk::Olay&) {
    sec();
    return tk::Sonuc::Kes;
  });
  // Tıklanan kalem imlecin altındakidir: Tk'nin Listbox bağı etkin kalemi bu bağdan sonra değiştirir,
  // liste de o bağ çalışmadan kapanır (bağ burada kesilir). Listenin dışında bırakılan tık seçmez.
  liste.bagla("<ButtonRelease-1>", [&y, l, sec](const tk::Olay& e) {
    const tk::Widget lw(y, l);
    if (e.x < 0 || e.y < 0 || e.x >= lw.winfo_width() || e.y >= lw.winfo_height()) return tk::Sonuc::Kes;
    y.cagir({l, "activate", tk::Obj("@" + std::to_string(e.x) + "," + std::to_string(e.y))});
    sec();
    return tk::Sonuc::Kes;
  });
  liste.bagla("<Escape>", [kapat](const tk::Olay&) {
    kapat();
    return tk::Sonuc::Kes;
  });
  // Listenin dışına tıklamak kapatır (tutma tıklamayı listeye getirir).
  pop.bagla("<ButtonPress-1>", [&y, p, kapat](const tk::Olay& e) {
    const tk::Widget w(y, p);
    if (e.X < w.winfo_rootx() || e.Y < w.winfo_rooty() || e.X >= w.winfo_rootx() + w.winfo_width() ||
        e.Y >= w.winfo_rooty() + w.winfo_height())
      kapat();
    return tk::Sonuc::Devam;
  });
  tutma_iste(y, p);
  liste.focus_set();
}
}  // namespace

std::string secim_basligi(std::string_view deger) { return std::string(deger) + "   ▾"; }

Secim Secim::olustur(const tk::Widget& master, const tk::Degisken& degisken, std::string_view deger,
                     const std::vector<std::string>& degerler, const tk::Secenekler& kw) {
  auto& y = master.y();
  Secim s;
  const std::string yol = (master.yol() == "." ? std::string(".") : master.yol() + ".") + "secim" +
                          std::to_string(++secim_sayaci);
  // tk_optionMenu'nun kendisi, adım adım: onu çağırmak açılışta Tcl'in otomatik yükleme dizinlerini
  // ve optMenu.tcl'i okutuyordu (giriş kartının ilk çiziminden önce).
  const std::string ad = degisken.ad();
  if (!y.cagir({"info", "exists", ad}).mantiksal()) y.cagir({"set", ad, tk::Obj(deger)});
  const std::string menu = yol + ".menu";
  y.cagir({"menubutton", yol, "-textvariable", ad, "-indicatoron", 1, "-menu", menu, "-relief", "raised",
           "-highlightthickness", 1, "-anchor", "c", "-direction", "flush"});
  y.cagir({"menu", menu, "-tearoff", 0});
  y.cagir({menu, "add", "radiobutton", "-label", tk::Obj(deger), "-variable", ad});
  for (const auto& d : degerler) y.cagir({menu, "add", "radiobutton", "-label", tk::Obj(d), "-variable", ad});
  s.w_ = tk::Widget(y, yol);
  s.menu_ = tk::Widget(y, menu);
  s.dv_ = degisken;
  if (!kw.empty()) s.w_.ayarla(kw);
  using tk::Obj;
  s.w_.ayarla({{"-indicatoron", Obj(0)},
               {"-bg", Obj(T::GRI)},
               {"-fg", Obj(T::YAZI)},
               {"-activebackground", Obj(T::T_SECILI)},
               {"-activeforeground", Obj(T::YAZI)},
               {"-relief", Obj("flat")},
               {"-bd", Obj(0)},
               {"-highlightthickness", Obj(1)},
               {"-highlightbackground", Obj(T::KENAR)},
               {"-cursor", Obj("hand2")},
               // Tk'nin menü düğmesi Tab sırasına girmez: seçim kutusu klavyeyle de seçilsin.
               {"-takefocus", Obj(1)},
               {"-textvariable", Obj("")}});
  s.menu_.ayarla({{"-bg", Obj(T::PANEL)},
                  {"-fg", Obj(T::YAZI)},
                  {"-activebackground", Obj("#168FE5")},
                  {"-activeforeground", Obj("#FFFFFF")},
                  {"-bd", Obj(0)}});
  s.yaz();
  // Yazı tipi ya da genişlik sonradan verilmiş olabilir: başlık gösterilirken yeniden sığdırılır.
  s.w_.bagla("<Map>", [&y, yol, ad = degisken.ad()](const tk::Olay&) {
    basligi_yaz(y, yol, ad);
    return tk::Sonuc::Devam;
  });
  {
    const std::string menu_yolu = menu;
    auto uzunsa_ac = [&y, yol, menu_yolu](const tk::Olay&) {
      const std::string son = y.cagir({menu_yolu, "index", "end"}).metin();
      if (son == "none" || std::stoll(son) + 1 <= UZUN_LISTE) return tk::Sonuc::Devam;
      if (y.cagir({yol, "cget", "-state"}).metin() == "disabled") return tk::Sonuc::Kes;
      liste_ac(y, yol, menu_yolu);
      return tk::Sonuc::Kes;
    };
    s.w_.bagla("<ButtonPress-1>", uzunsa_ac, false);
    s.w_.bagla("<space>", uzunsa_ac, false);
    s.w_.bagla("<Return>", uzunsa_ac, false);
  }
  try {
    tk::Yorumlayici* yp = &y;
    const tk::Degisken dv = degisken;
    const int iz = dv.izle([yp, yol, ad = dv.ad()] { basligi_yaz(*yp, yol, ad); });
    // İz kutuyla gider: kutusu yok olmuş bir değişkene sonradan yazmak hiçbir şeye dokunmaz.
    s.w_.temizlikte([dv, iz] { dv.izleme_sil(iz); });
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // İzlenemeyen değişkende başlık yalnızca kutudan seçilince yenilenir; kutu yine çalışır.
  }
  return s;
}

void Secim::yaz() const { basligi_yaz(w_.y(), w_.yol(), dv_.ad()); }

}  // namespace morvadelin::ui
