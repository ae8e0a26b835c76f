#include "ui/kaydirmali_govde.h"

#include "ui/acilis_ortami.h"
#include "ui/tema.h"

namespace morvadelin::ui {

KaydirmaliGovde KaydirmaliGovde::olustur(Pencere& pencere, const tk::Widget& ust, const std::string& zemin) {
  auto& y = ust.y();
  KaydirmaliGovde g;
  g.dis_ = tk::Widget::olustur(y, "frame", ust, {{"-bg", tk::Obj(zemin)}});
  g.cubuk_ = Kaydirma::olustur(g.dis_, {{"-orient", tk::Obj("vertical")}});
  g.cubuk_.pack({{"-side", "right"}, {"-fill", "y"}, {"-padx", 2}});
  g.tuval_ = tk::Widget::olustur(y, "canvas", g.dis_, {{"-bg", tk::Obj(zemin)}, {"-highlightthickness", 0}, {"-bd", 0}});
  g.tuval_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  g.tuval_.ayarla("-yscrollcommand", tk::Obj(g.cubuk_.yol() + " set"));
  g.cubuk_.ayarla("-command", tk::Obj(g.tuval_.yol() + " yview"));
  g.ic_ = tk::Widget::olustur(y, "frame", g.tuval_, {{"-bg", tk::Obj(zemin)}});
  const long long oge = g.tuval_.komut("create", {"window", 0, 0, "-window", g.ic_.yol(), "-anchor", "nw"}).tamsayi();
  const tk::Widget tuval = g.tuval_;
  g.ic_.bagla("<Configure>", tk::Geri([tuval] { tuval.ayarla("-scrollregion", tuval.komut("bbox", {"all"})); }));
  g.tuval_.bagla("<Configure>", tk::OlayGeri([tuval, oge](const tk::Olay& e) {
                   tuval.komut("itemconfigure", {tk::Obj(oge), "-width", e.width});
                   return tk::Sonuc::Devam;
                 }));
  tekerlek_kur(pencere, g.tuval_);
  return g;
}

}  // namespace morvadelin::ui
