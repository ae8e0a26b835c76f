#include "ui/ileti_kutusu.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "tk/sessiz.h"
#include "ui/ekran.h"
#include "ui/ipucu.h"
#include "ui/okutma_reddi.h"
#include "ui/pencere.h"
#include "ui/soru_beklemesi.h"
#include "ui/tema.h"

namespace morvadelin::ui {

using tk::Obj;

std::vector<std::pair<std::string, std::string>> ileti_dugmeleri(const std::string& tur) {
  if (tur == "okcancel") return {{"ok", "Tamam"}, {"cancel", "İptal"}};
  if (tur == "yesno") return {{"yes", "Evet"}, {"no", "Hayır"}};
  if (tur == "yesnocancel") return {{"yes", "Evet"}, {"no", "Hayır"}, {"cancel", "İptal"}};
  if (tur == "retrycancel") return {{"retry", "Yeniden Dene"}, {"cancel", "İptal"}};
  if (tur == "abortretryignore") return {{"abort", "Durdur"}, {"retry", "Yeniden Dene"}, {"ignore", "Yoksay"}};
  return {{"ok", "Tamam"}};
}

std::string ileti_vazgec(const std::string& tur) {
  if (tur == "yesno") return "no";
  if (tur == "abortretryignore") return "abort";
  if (tur == "ok" || tur.empty()) return "ok";
  return "cancel";
}

namespace {

// Başlık çubuğunda yazının dışındakiler: simge, küçültme, büyütme, kapatma ve kenar boşlukları.
constexpr long long BASLIK_PAYI = 130;

struct Simge {
  const char* isaret;
  std::string renk;
};

Simge simge_bilgisi(const std::string& simge) {
  if (simge == "error") return {"✕", T::TEHLIKE};
  if (simge == "warning") return {"!", T::UYARI};
  if (simge == "question") return {"?", T::MAVI};
  return {"i", T::MAVI};
}

// İmleç kutunun düğme satırının üstüne (ya da hemen yakınına) düşüyorsa kutu dikeyde kaydırılır:
// önceki kutuyu yanıtlayan tıkın yerinde bu kutunun düğmesi olmasın. İmleç gövdenin ortasına gelir.
void imlecten_kacir(tk::Yorumlayici& y, Pencere& win, const tk::Widget& satir) {
  constexpr int PAY = 12;
  tk::sessiz_gec([&] {
    y.bosta_isleri();
    const tk::Widget kok = win.widget();
    const auto xy = y.cagir({"winfo", "pointerxy", kok.yol()}).ogeler();
    if (xy.size() != 2) return;
    const int px = static_cast<int>(xy[0].tamsayi()), py = static_cast<int>(xy[1].tamsayi());
    const auto geo = geometri_oku(win.geometry());
    if (!geo || !geo->boy || !geo->konum) return;
    int w = static_cast<int>(geo->boy->first), h = static_cast<int>(geo->boy->second);
    const int x = static_cast<int>(geo->konum->first), yy = static_cast<int>(geo->konum->second);
    w = std::max(w, static_cast<int>(kok.winfo_reqwidth()));
    h = std::max(h, static_cast<int>(kok.winfo_reqheight()));
    const int satir_ust = h - static_cast<int>(satir.winfo_reqheight());
    if (px < x - PAY || px > x + w + PAY || py < yy + satir_ust - PAY || py > yy + h + PAY) return;
    int yeni = py - satir_ust / 2;
    // Kutu ekranın altından taşarsa imleç kutunun üstünde kalır (düğmeler yine imlecin altında değil).
    if (const auto alan = calisma_alani(Nokta{px, py}); alan && yeni + h > alan->alt) yeni = py - h - 3 * PAY;
    win.geometry("+" + std::to_string(x) + "+" + std::to_string(yeni));
  });
}

bool yasiyor(tk::Yorumlayici& y) {
  try {
    return y.cagir({"winfo", "exists", "."}).mantiksal();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;  // Tk komutları uygulamayla gitti
  }
}

}  // namespace

std::string ileti_kutusu_ac(tk::Yorumlayici& y, const IletiKutusu& kutu) {
  // Kutu kipli pencerelerin en üsttekinin üstünde: isteyen sayfa altta kalmış olsa da.
  const std::string ust = kip_ustu(y, kutu.ust);
  auto cevap = std::make_shared<std::string>(ileti_vazgec(kutu.tur));
  const std::string zemin = T::ZEMIN;
  auto win = ikincil_pencere(tk::Widget(y, ust), PencereTuru::istenen, {{"-bg", Obj(zemin)}, {"-class", "MvIleti"}});
  const std::string yol = win->yol();
  win->title(kutu.baslik);
  win->resizable(false, false);
  if (ust != "." || y.cagir({"winfo", "viewable", "."}).mantiksal())
    if (y.cagir({"winfo", "viewable", ust}).mantiksal()) win->transient(tk::Widget(y, ust));

  const tk::Widget kok = win->widget();
  auto govde = tk::Widget::olustur(y, "frame", kok, {{"-bg", Obj(zemin)}});
  govde.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 22}, {"-pady", Obj::liste({20, 12})}});
  const Simge s = simge_bilgisi(kutu.simge);
  auto tuval = tk::Widget::olustur(y, "canvas", govde,
                                   {{"-width", 36}, {"-height", 36}, {"-bg", Obj(zemin)}, {"-highlightthickness", 0}});
  tuval.komut("create", {"oval", 2, 2, 34, 34, "-fill", Obj(s.renk), "-outline", Obj(s.renk)});
  tuval.komut("create", {"text", 18, 18, "-text", s.isaret, "-fill", "#FFFFFF", "-font", T::f(14, true).tcl(y)});
  tuval.pack({{"-side", "left"}, {"-anchor", "n"}, {"-padx", Obj::liste({0, 16})}});
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj(kutu.metin)},
                       {"-bg", Obj(zemin)},
                       {"-fg", Obj(T::YAZI)},
                       {"-font", T::f(10).tcl(y)},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-wraplength", 440}})
      .pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});

  auto satir = tk::Widget::olustur(y, "frame", kok, {{"-bg", Obj(T::PANEL)}});
  satir.pack({{"-side", "bottom"}, {"-fill", "x"}});
  const auto dugmeler = ileti_dugmeleri(kutu.tur);
  std::string varsayilan = dugmeler.front().first;
  for (const auto& d : dugmeler)
    if (d.first == kutu.varsayilan) varsayilan = d.first;
  std::vector<tk::Widget> sirali;
  tk::Widget odak;
  for (auto it = dugmeler.rbegin(); it != dugmeler.rend(); ++it) {
    const std::string ad = it->first;
    auto b = T::btn(satir, it->second, [cevap, ad, kok] {
      *cevap = ad;
      kok.yasiyorsa([&] { kok.destroy(); });
    }, ad == varsayilan ? "birincil" : "notr", 10);
    // Odaktaki düğme görünür bir halkayla belli olur: Enter'ın neye basacağı görülsün.
    b.ayarla({{"-highlightthickness", Obj(2)}, {"-highlightbackground", Obj(T::PANEL)},
              {"-highlightcolor", Obj(T::YAZI)}, {"-takefocus", Obj(1)}});
    b.pack({{"-side", "right"}, {"-padx", Obj::liste({8, it == dugmeler.rbegin() ? 16 : 0})}, {"-pady", 12}});
    sirali.insert(sirali.begin(), b);
    if (ad == varsayilan) odak = b;
  }
  // İlk bekleme: kutu görülmeden ve ilk anında gelen tuş ya da basış yanıt sayılmaz.
  soru_beklemesi(*win);
  // Enter odaktaki düğmeye basar (Tk düğmesi yalnız boşluğu tanır); odak düğmede değil de kutunun
  // kendisindeyse (pencere yöneticisi odağı kutuya verdi) varsayılan düğmeye: Enter boşa gitmez.
  // Oklar düğmeler arasında gezer.
  // Düğmelerin kutusuna yazı yazılmaz: yazı tuşları bir okutmadır, onu bitiren Enter soruyu
  // yanıtlamaz (başka poşetin kodu bu poşetin teslimini onaylıyordu). Reddi ayrı pencerenin ortak
  // reddi yapar; satır sorunun altında, kendi satırında görünür.
  win->okutma_yazisi(std::string(KUTU_ACIKKEN_OKUTMA));
  win->varsayilan(odak);
  auto bas = [&y, varsayilan_yol = odak.yol()](const tk::Olay&) {
    const std::string w = y.cagir({"focus"}).metin();
    const bool dugmede = !w.empty() && tk::Widget(y, w).winfo_class() == "Button";
    const std::string hedef = dugmede ? w : varsayilan_yol;
    if (!hedef.empty() && tk::Widget(y, hedef).winfo_exists()) y.cagir({hedef, "invoke"});
    return tk::Sonuc::Kes;
  };
  win->bind("<Return>", bas);
  win->bind("<KP_Enter>", bas);
  for (const char* ok : {"<Left>", "<Right>"}) {
    const int adim = std::string(ok) == "<Left>" ? -1 : 1;
    win->bind(ok, [&y, sirali, adim](const tk::Olay&) {
      const std::string w = y.cagir({"focus"}).metin();
      const int n = static_cast<int>(sirali.size());
      for (int i = 0; i < n; ++i)
        if (sirali[i].yol() == w) {
          sirali[(i + adim + n) % n].focus_set();
          break;
        }
      return tk::Sonuc::Kes;
    });
  }

  // Dar kutunun başlığı pencere yöneticisinde "…" ile kısalmasın: kutu en az başlık yazısı (çoğu
  // temada 8-9 puntoluk kalın sans) ve başlık çubuğunun simge ve düğmeleri kadar geniş. Genişlik
  // içerikten istenir: ortalama kutunun gerçek boyuyla yapılsın.
  const long long baslik_gen =
      y.cagir({"font", "measure", Obj::liste({"sans", 9, "bold"}), Obj(kutu.baslik)}).tamsayi() + BASLIK_PAYI;
  tk::Widget::olustur(y, "frame", kok, {{"-width", Obj(baslik_gen)}, {"-height", 1}, {"-bg", Obj(zemin)}})
      .pack({{"-side", "top"}});

  ustunde_ortala(*win, tk::Widget(y, ust));
  imlecten_kacir(y, *win, satir);
  win->grab_set();
  kullaniciya_getir(*win);
  odak.focus_set();
  try {
    y.cagir({"tkwait", "window", yol});
  } catch (const tk::TclHatasi&) {
    // Kutu açıkken program kapandı (oturum kapanışı, SIGTERM): yanıt vazgeçtir; uygulama yaşıyorsa
    // hata yukarı gider.
    if (!yasiyor(y)) {
      tk::sessiz_gecis_say();
      return ileti_vazgec(kutu.tur);
    }
    throw;
  }
  return *cevap;
}

}  // namespace morvadelin::ui
