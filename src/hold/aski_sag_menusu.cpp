#include "hold/aski_sag_menusu.h"

#include <memory>
#include <string>

#include "hold/kayit.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::hold {

using tk::Obj;
using ui::T;

AskiSagMenusu::AskiSagMenusu(const tk::Widget& ust) {
  auto& y = ust.y();
  m_ = tk::Widget::olustur(y, "menu", ust,
                           {{"-tearoff", 0},
                            {"-bg", Obj(T::PANEL)},
                            {"-fg", Obj(T::YAZI)},
                            {"-activebackground", Obj(T::MAVI)},
                            {"-activeforeground", "#FFFFFF"},
                            {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
}

void AskiSagMenusu::ac(const tk::Widget& tv, const tk::Olay& e, Secim sec) {
  const std::string iid = tv.komut("identify", {"row", e.x, e.y}).metin();
  if (iid.empty()) return;
  // Seçim menüden önce: menü açılmasa da tıklanan satır seçili kalır, şerit onu gösterir.
  tv.komut("selection", {"set", Obj::liste({Obj(iid)})});
  tv.komut("focus", {iid});
  const auto k = sec_kayit(iid);
  if (!k) return;
  m_.komut("delete", {0, "end"});
  // Girdilerin komutları tek seçimi paylaşır: menü her açılışta yeniden kurulur.
  auto ortak = std::make_shared<Secim>(std::move(sec));
  for (const auto& g : sag_menu(k->durum)) {
    if (g.eylem == SagMenuEylemi::Ayrac) {
      m_.komut("add", {"separator"});
      continue;
    }
    m_.komut("add", {"command", "-label", Obj(std::string(g.etiket)), "-command",
                     Obj(m_.komut_olustur([ortak, eylem = g.eylem](const std::vector<Obj>&) {
                       (*ortak)(eylem);
                       return Obj();
                     }))});
  }
  // X11'de tk_popup menüyü açık bırakıp hemen döner ve menü kapanınca kendi tuttuğu yakalamayı
  // bırakır; açılamadığında yakalama burada bırakılır ki pencere tıklanamaz kalmasın.
  auto& y = m_.y();
  try {
    y.cagir({"tk_popup", m_.yol(), e.X, e.Y});
  } catch (...) {
    y.cagir({"grab", "release", m_.yol()});
    throw;
  }
}

}  // namespace morvadelin::hold
