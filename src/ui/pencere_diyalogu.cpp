#include "ui/pencere_diyalogu.h"

#include "ui/kart.h"
#include "ui/tema.h"

namespace morvadelin::ui {
namespace {

tk::Secenekler zemin() { return {{"-bg", tk::Obj(ui::T::ZEMIN)}}; }

}  // namespace

bool ana_pencere_onde(ui::Uygulama& uyg) {
  if (!uyg.ic_pencereler.empty()) return true;
  auto& y = uyg.y();
  const std::string odak = y.cagir({"focus"}).metin();
  if (odak.empty()) return false;
  const std::string ana = uyg.ana_ekran_win() ? uyg.ana_ekran_win()->yol() : uyg.kok().yol();
  return tk::Widget(y, odak).winfo_toplevel().yol() == ana;
}

std::shared_ptr<Pencere> ic_pencere_sec(tk::Yorumlayici& y, Uygulama* uyg) {
  tk::Widget ust = tk::Widget::kok(y);
  bool kart_olur = false;
  if (uyg) {
    // Karar verilirken Tk hatası: ayrı pencere (diyalog yine açılır).
    try {
      if (const auto ana = uyg->ana_ekran_win()) {
        ust = *ana;
        const std::string durum = tk::Widget(y, ana->yol()).wm_state();
        kart_olur = durum != "withdrawn" && durum != "iconic" && ana_pencere_onde(*uyg);
      }
    } catch (const std::exception&) {
      kart_olur = false;
    }
  }
  if (kart_olur) return IcPencere::olustur(*uyg, zemin());
  return ikincil_pencere(ust, zemin());
}

std::shared_ptr<Pencere> acilis_penceresi_sec(tk::Yorumlayici& y, Uygulama* uyg) {
  if (!uyg || uyg->ana_ekran_win()) return ic_pencere_sec(y, uyg);
  const tk::Widget kok = tk::Widget::kok(y);
  kok.yasiyorsa([&] {
    const std::string durum = kok.wm_state();
    if (durum == "withdrawn" || durum == "iconic") kok.wm_deiconify();
  });
  return IcPencere::olustur(*uyg, zemin());
}

}  // namespace morvadelin::ui
