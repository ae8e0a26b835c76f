#include "print/yazici_secici.h"

#include <algorithm>
#include <memory>

#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::print {

namespace {

struct Secici {
  std::shared_ptr<ui::IkincilPencere> pencere;
  tk::Widget liste;
  std::vector<std::string> yazicilar;
  Yazdirma* yazdirma = nullptr;
  std::string son_secim;
  std::function<void(const std::string&)> on_sec;

  // Seçili satır yoksa bir şey yapmaz; varsa hatırlar, pencereyi kapatır, sonra bildirir: devam
  // başarısız olsa da seçim hatırlanmış ve pencere gitmiş olur.
  void bas() {
    const auto secim = liste.komut("curselection").ogeler();
    if (secim.empty()) return;
    const auto i = static_cast<size_t>(secim.front().tamsayi());
    if (i >= yazicilar.size()) return;
    const std::string ad = yazicilar[i];
    yazdirma->son_secimler[son_secim] = ad;
    auto devam = std::move(on_sec);
    pencere->destroy();
    if (devam) devam(ad);
  }
};

}  // namespace

std::optional<tk::Widget> liste_yazici_sectir(const tk::Widget& ust, Yazdirma& yazdirma,
                                              std::function<void(const std::string&)> on_sec,
                                              const std::string& son_secim) {
  auto& y = ust.y();
  const std::vector<std::string> yazicilar = yazdirma.yazicilar();
  if (yazicilar.empty()) {
    yazdirma.kutular().goster(ust.yol(), Simge::Uyari, "Yazici Yok", "Sistemde yazici bulunamadi.");
    return std::nullopt;
  }
  std::string varsayilan;
  try {
    varsayilan = yazdirma.sistem().varsayilan().value_or(yazicilar.front());
  } catch (const std::exception&) {
    varsayilan = yazicilar.front();
  }
  std::string on_secili;
  if (auto it = yazdirma.son_secimler.find(son_secim); it != yazdirma.son_secimler.end()) on_secili = it->second;
  if (on_secili.empty()) on_secili = yazdirma.secili_yazici();
  if (on_secili.empty()) on_secili = varsayilan;

  const std::string zemin = ui::T::ZEMIN, yazi = ui::T::YAZI;
  const std::string kutu = ui::T::PANEL, kenar = ui::T::KENAR;
  auto s = std::make_shared<Secici>();
  s->pencere = ui::ikincil_pencere(ust, ui::PencereTuru::istenen, {{"-bg", tk::Obj(zemin)}});
  s->yazicilar = yazicilar;
  s->yazdirma = &yazdirma;
  s->son_secim = son_secim;
  s->on_sec = std::move(on_sec);
  auto& win = *s->pencere;
  const tk::Widget w = win.widget();
  win.title("Yazici Sec");
  win.resizable(false, false);
  win.transient(ust.winfo_toplevel());

  tk::Widget::olustur(y, "label", w,
                      {{"-text", "🖨️  Yazici secin:"},
                       {"-bg", tk::Obj(zemin)},
                       {"-fg", tk::Obj(yazi)},
                       {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", tk::Obj::liste({14, 6})}});
  auto cerceve = tk::Widget::olustur(y, "frame", w,
                                     {{"-bg", tk::Obj(kutu)},
                                      {"-highlightthickness", 1},
                                      {"-highlightbackground", tk::Obj(kenar)},
                                      {"-highlightcolor", tk::Obj(kenar)}});
  cerceve.pack({{"-fill", "x"}, {"-padx", 16}});
  s->liste = tk::Widget::olustur(y, "listbox", cerceve,
                                 {{"-bg", tk::Obj(kutu)},
                                  {"-fg", tk::Obj(yazi)},
                                  {"-selectbackground", "#168FE5"},
                                  {"-selectforeground", "white"},
                                  {"-selectmode", "browse"},
                                  {"-relief", "flat"},
                                  {"-borderwidth", 0},
                                  {"-highlightthickness", 0},
                                  {"-activestyle", "none"},
                                  {"-exportselection", 0},
                                  {"-width", 48},
                                  {"-height", static_cast<int>(std::min<size_t>(8, yazicilar.size()))},
                                  {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
  s->liste.pack({{"-fill", "x"}, {"-padx", 4}, {"-pady", 4}});
  for (size_t i = 0; i < yazicilar.size(); ++i) {
    s->liste.komut("insert", {"end", tk::Obj(yazicilar[i])});
    // Hatırlanan yazıcı kaldırılmışsa hiçbir satır seçili gelmez; sonraki adaylar denenmez.
    if (yazicilar[i] == on_secili) {
      s->liste.komut("selection", {"set", static_cast<int>(i)});
      s->liste.komut("see", {static_cast<int>(i)});
    }
  }

  auto satir = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(zemin)}});
  satir.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", tk::Obj::liste({10, 14})}});
  std::weak_ptr<Secici> zayif = s;
  auto bas = [zayif] {
    if (auto k = zayif.lock()) k->bas();
  };
  // Düğmeler Tk'nin tek piksellik kenarını taşır, üstünde renk değiştirmez.
  ui::duz_dugme(satir, "🖨️  Yazdir", "#16A878", "white", ui::yt("Segoe UI", 9, {"bold"}), 14, 5, bas, 1.0,
                {{"-highlightthickness", 1}})
      .pack({{"-side", "right"}});
  const std::string yol = w.yol();
  ui::duz_dugme(satir, "✕  Iptal", kenar, yazi, ui::yt("Segoe UI", 9), 12, 5,
                [&y, yol] { y.cagir({"destroy", yol}); }, 1.0, {{"-highlightthickness", 1}})
      .pack({{"-side", "right"}, {"-padx", tk::Obj::liste({0, 6})}});

  s->liste.bagla("<Double-Button-1>", tk::Geri(bas));
  win.bind("<Return>", [bas](const tk::Olay&) {
    bas();
    return tk::Sonuc::Devam;
  });
  // Durum pencereyle yaşar: kapanınca geri çağrılar ve tutulan nesne birlikte gider.
  y.tut(yol, "yazici_secici", s);
  // Pencere yöneticisi konumsuz pencereyi ekranın köşesine koyar: açıldığı pencerenin ortasına.
  ui::ustunde_ortala(win, ust);
  win.grab_set();
  win.focus_force();
  return w;
}

void a4_yazdir(const tk::Widget& ust, Yazdirma& yazdirma, std::vector<GriGorsel> sayfalar) {
  if (sayfalar.empty()) {
    yazdirma.kutular().goster(ust.yol(), Simge::Bilgi, "Bos", "Basilacak sayfa yok.");
    return;
  }
  auto s = std::make_shared<std::vector<GriGorsel>>(std::move(sayfalar));
  const std::string ust_yol = ust.yol();
  Yazdirma* yz = &yazdirma;
  liste_yazici_sectir(
      ust, yazdirma, [yz, s, ust_yol](const std::string& yazici) { yz->a4_bas(ust_yol, yazici, *s); }, SON_A4_YAZICI);
}

}  // namespace morvadelin::print
