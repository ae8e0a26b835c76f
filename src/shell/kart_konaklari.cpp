#include "shell/kart_konaklari.h"

#include <string>

#include "shell/ana_pencere.h"
#include "core/surum.h"
#include "ui/kart.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::shell {

bool kart_uygun(bool ana_ekran_var, std::string_view durum, bool onde) {
  if (!ana_ekran_var) return false;
  if (durum == "withdrawn" || durum == "iconic") return false;
  return onde;
}

bool AnaPencere::ana_pencere_onde() {
  if (!ic_pencereler.empty()) return true;
  return ae_onde_mi();
}

std::shared_ptr<ui::Pencere> AnaPencere::ic_pencere(std::optional<tk::Widget> ust) {
  bool kart = false;
  try {
    kart = kart_uygun(ae_kok_.has_value(), tk::Widget::kok(y_).wm_state(), ana_pencere_onde());
  } catch (...) {
    kart = false;
  }
  // Kipli bir ayrı pencere (hatırlatma, sipariş penceresi) tutmayı tutuyorsa yeni küçük diyalog
  // ana pencerenin içinde, onun altında kalırdı: onun çocuğu olarak üstünde açılır.
  const std::string kip = ui::kip_ustu(y_, ust ? ust->yol() : std::string("."));
  if (kip != "." && !y_.cagir({"grab", "current"}).metin().empty()) {
    auto p = ui::ikincil_pencere(tk::Widget(y_, kip), ui::PencereTuru::istenen);
    p->transient(tk::Widget(y_, kip));
    return p;
  }
  if (!kart) return ui::ikincil_pencere(ust ? *ust : kok(), ui::PencereTuru::istenen);
  return ui::IcPencere::olustur(*this, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
}

tk::Widget AnaPencere::acilis_zemini_kur() {
  const std::string& bg = ui::UygRenk::P_NAVY;
  auto zemin = tk::Widget::olustur(y_, "frame", kok(), {{"-bg", tk::Obj(bg)}});
  zemin.place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  if (auto logo = ae_logo_gorsel(bg)) {
    auto l = tk::Widget::olustur(y_, "label", zemin, {{"-bg", tk::Obj(bg)}, {"-bd", 0}});
    l.ayarla("-image", *logo);
    l.place({{"-relx", 0.5}, {"-y", ui::ol(40)}, {"-anchor", "n"}});
  }
  tk::Widget::olustur(y_, "label", zemin,
                      {{"-text", tk::Obj("v" + std::string(core::VERSIYON))},
                       {"-fg", tk::Obj(ui::T::SONUK)},
                       {"-bg", tk::Obj(bg)},
                       {"-font", ui::yt("Segoe UI", 9).tcl(y_)}})
      .place({{"-relx", 1.0}, {"-rely", 1.0}, {"-x", -14}, {"-y", -10}, {"-anchor", "se"}});
  return zemin;
}

void AnaPencere::acilis_zemini_hazirla() {
  if (ae_kok_) return;
  bool var = false;
  try {
    var = acilis_zemin_ && acilis_zemin_->var_mi();
  } catch (...) {
    var = false;
  }
  if (!var) acilis_zemin_ = acilis_zemini_kur();
}

std::shared_ptr<ui::Pencere> AnaPencere::acilis_penceresi(std::optional<tk::Widget> ust) {
  if (ae_kok_) return ic_pencere(ust);
  acilis_penceresine_hazirlan();
  std::shared_ptr<ui::Pencere> kart = ui::IcPencere::olustur(*this, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
  acilis_karti_ = kart;
  return kart;
}

std::shared_ptr<ui::Pencere> AnaPencere::acilis_karti_hazirla() {
  // Yüklü makinede 100 ms'lik zamanlayıcı boşta işlerinden önce çalışabilir: ilk ekran açıldıysa
  // ikinci bir kart kurulmaz.
  if (ae_kok_ || pencere_hazir_) return nullptr;
  ae_pencere_onayarla();
  acilis_zemini_hazirla();
  // Kart gizli kök pencerede olağan yerine konur: pencere eşlenince ikinci bir yerleşim yok.
  std::shared_ptr<ui::Pencere> kart = ui::IcPencere::olustur(*this, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
  acilis_karti_ = kart;
  return kart;
}

void AnaPencere::acilis_karti_goster(ui::Pencere& kart) {
  acilis_penceresine_hazirlan();
  kart.lift();
}

void AnaPencere::acilis_penceresine_hazirlan() {
  if (!pencere_hazir_) {
    pencere_hazir_ = true;
    ae_pencere_ayarla();
    if (gizli_) sonra(150, [this] { ae_ortaya_cikar(); });
  }
  acilis_zemini_hazirla();
  const tk::Widget kok = tk::Widget::kok(y_);
  kok.yasiyorsa([&] {
    const std::string d = kok.wm_state();
    if (d == "withdrawn" || d == "iconic") kok.wm_deiconify();
  });
}

}  // namespace morvadelin::shell
