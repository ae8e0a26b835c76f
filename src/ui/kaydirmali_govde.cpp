/*
 * Builds a scrolling area from a canvas that holds an inner frame as a window item, and ties their
 * sizes together with Tk callbacks. The inner frame's <Configure> renews the scroll region, the
 * canvas's <Configure> hands its width to the item, and the canvas's scroll report shows or hides
 * the bar. The callbacks hold copies of the widget handles, so they don't rely on the returned
 * object. Later calls can ask for the content's full height or scroll just far enough to reveal
 * one widget.
 */
#include "ui/kaydirmali_govde.h"

#include <algorithm>

#include "ui/acilis_ortami.h"
#include "ui/tema.h"

namespace morvadelin::ui {

KaydirmaliGovde KaydirmaliGovde::olustur(Pencere& pencere, const tk::Widget& ust, const std::string& zemin) {
  auto& y = ust.y();
  KaydirmaliGovde g;
  g.dis_ = tk::Widget::olustur(y, "frame", ust, {{"-bg", tk::Obj(zemin)}});
  g.cubuk_ = Kaydirma::olustur(g.dis_, {{"-orient", tk::Obj("vertical")}});
  // Tuvalin kendi varsayılan boyu (10 x 7 cm) pencereyi büyütmesin: boyu ve genişliği pencereyi kuranındır.
  g.tuval_ = tk::Widget::olustur(y, "canvas", g.dis_,
                                 {{"-bg", tk::Obj(zemin)}, {"-highlightthickness", 0}, {"-bd", 0}, {"-width", 1}, {"-height", 1}});
  g.tuval_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  const tk::Widget tuval = g.tuval_, cubuk = g.cubuk_;
  // Çubuk içerik sığmadıkça görünür. Sarılan yazıların genişliği sabit olduğundan çubuğun gelip
  // gitmesi içeriğin boyunu değiştirmez: gidip gelme döngüsü olmaz.
  const std::string kaydirma = tuval.komut_olustur([tuval, cubuk](const std::vector<tk::Obj>& a) -> tk::Obj {
    if (a.size() < 2 || !cubuk.var_mi()) return tk::Obj();
    cubuk.komut("set", {a[0], a[1]});
    // Tk reports the first and last visible fractions: 0.0 and 1.0 mean the whole content fits,
    // 0.0 and 0.6 that the lower part is cut off.
    const bool sigiyor = a[0].ondalik() <= 0.0 && a[1].ondalik() >= 1.0;
    // The manager name is empty while the bar is unpacked, so the pack calls run just on a change
    // of state.
    const bool gorunur = !cubuk.y().cagir({"winfo", "manager", cubuk.yol()}).metin().empty();
    if (sigiyor && gorunur)
      tk::Widget(cubuk.y(), cubuk.yol()).pack_forget();
    else if (!sigiyor && !gorunur)
      cubuk.pack({{"-side", "right"}, {"-fill", "y"}, {"-padx", 2}, {"-before", tk::Obj(tuval.yol())}});
    return tk::Obj();
  });
  g.tuval_.ayarla("-yscrollcommand", tk::Obj(kaydirma));
  g.cubuk_.ayarla("-command", tk::Obj(g.tuval_.yol() + " yview"));
  g.ic_ = tk::Widget::olustur(y, "frame", g.tuval_, {{"-bg", tk::Obj(zemin)}});
  const long long oge = g.tuval_.komut("create", {"window", 0, 0, "-window", g.ic_.yol(), "-anchor", "nw"}).tamsayi();
  g.ic_.bagla("<Configure>", tk::Geri([tuval] { tuval.ayarla("-scrollregion", tuval.komut("bbox", {"all"})); }));
  g.tuval_.bagla("<Configure>", tk::OlayGeri([tuval, oge](const tk::Olay& e) {
                   // Only the width is set; the item keeps the height its frame asks for, so the
                   // content can outgrow the canvas.
                   tuval.komut("itemconfigure", {tk::Obj(oge), "-width", e.width});
                   return tk::Sonuc::Devam;
                 }));
  tekerlek_kur(pencere, g.tuval_);
  return g;
}

void KaydirmaliGovde::icerigin_boyunu_iste() const {
  const tk::Widget tuval = tuval_, ic = ic_;
  auto uydur = [tuval, ic] {
    // Gövde bu arada yok edildi.
    tk::sessiz_gec([&] {
      const long long boy = std::max<long long>(1, tk::Widget(ic.y(), ic.yol()).winfo_reqheight());
      if (tuval.al("-height").tamsayi() != boy) tuval.ayarla("-height", tk::Obj(boy));
    });
  };
  // Tuvaldeki pencere öğesi iç çerçevenin istediği boyu alır: istek değişince <Configure> gelir.
  ic_.bagla("<Configure>", tk::Geri(uydur), true);
  uydur();
}

void KaydirmaliGovde::goster(const tk::Widget& oge) const { tuvalde_goster(tuval_, ic_, oge); }

void tuvalde_goster(const tk::Widget& tuval_, const tk::Widget& ic_, const tk::Widget& oge) {
  // Gövde ya da öğe bu arada yok edildi: gösterecek bir şey kalmadı.
  tk::sessiz_gec([&] {
    auto& y = tuval_.y();
    // Pending layout must run first, or the heights and positions read below could be out of date.
    y.bosta_isleri();
    const double boy = static_cast<double>(tk::Widget(y, ic_.yol()).winfo_height());
    const double gorunen = static_cast<double>(tk::Widget(y, tuval_.yol()).winfo_height());
    if (boy <= gorunen || boy <= 0) return;
    // Öğenin iç çerçeveye göre üstü ve altı.
    const double ust = static_cast<double>(tk::Widget(y, oge.yol()).winfo_rooty() -
                                           tk::Widget(y, ic_.yol()).winfo_rooty());
    const double alt = ust + static_cast<double>(tk::Widget(y, oge.yol()).winfo_height());
    const auto gorunum = y.cagir({tuval_.yol(), "yview"}).ogeler();
    if (gorunum.size() != 2) return;
    const double bas = gorunum[0].ondalik() * boy;
    double yeni = bas;
    // With 200 visible from 100, an item at 350 to 380 moves the view to 180. One at 350 to 650
    // would give 450, but its top wins, so the view starts at 350.
    if (alt > bas + gorunen) yeni = alt - gorunen;
    if (ust < yeni) yeni = ust;
    if (yeni != bas) tuval_.komut("yview", {"moveto", std::clamp(yeni / boy, 0.0, 1.0)});
  });
}

}  // namespace morvadelin::ui
