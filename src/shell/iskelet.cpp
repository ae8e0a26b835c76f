#include "shell/iskelet.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "shell/ana_pencere.h"
#include "shell/sayfa_yoneticisi.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "ui/kart.h"
#include "ui/tema.h"

namespace morvadelin::shell {

std::string karsi_tema(std::string_view simdiki) { return simdiki == "koyu" ? "acik" : "koyu"; }

tk::Widget AnaPencere::ae_iskelet_kur() {
  const std::string& bg = ui::UygRenk::P_NAVY;
  auto kok_cerceve = tk::Widget::olustur(y_, "frame", kok(), {{"-bg", tk::Obj(bg)}});
  kok_cerceve.place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  ae_kok_ = kok_cerceve;
  sayfa_simdi_.reset();
  menu_secili_ = "ana";
  kurulan_.reset();
  ae_menu_kur(kok_cerceve);
  auto govde = tk::Widget::olustur(y_, "frame", kok_cerceve, {{"-bg", tk::Obj(bg)}});
  govde.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  ae_govde_ = govde;
  ana_cerceve_ = tk::Widget::olustur(y_, "frame", govde, {{"-bg", tk::Obj(bg)}});
  ana_cerceve_.place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  if (!ana_sayfa_) {
    // Ana sayfa bölümü bağlanana dek orada ne duracağını söyler.
    tk::Widget::olustur(y_, "label", ana_cerceve_,
                        {{"-text", "Ana sayfa burada duracak: özet kartları, aylık istatistikler, yedi günlük "
                                   "etkinlik akışı, ilk on listeleri ve tarama kutusu."},
                         {"-bg", tk::Obj(bg)},
                         {"-fg", tk::Obj(ui::T::YAZI2)},
                         {"-wraplength", 520},
                         {"-justify", "center"},
                         {"-font", ui::T::f(11).tcl(y_)}})
        .place({{"-relx", 0.5}, {"-rely", 0.5}, {"-anchor", "center"}});
  }
  sayfalar_.clear();
  if (acilis_zemin_) {
    const tk::Widget z = *acilis_zemin_;
    acilis_zemin_.reset();
    sonra(0, [z] {
      z.yasiyorsa([&] { z.destroy(); });
    });
  }
  return kok_cerceve;
}

void AnaPencere::ae_yeniden_kur(const std::function<void()>& onde) {
  const std::optional<tk::Widget> eski = ae_kok_;
  ae_kok_.reset();
  const tk::Widget yeni = ae_iskelet_kur();
  if (eski) y_.cagir({"lower", yeni.yol(), eski->yol()});
  ae_goster("ana");
  if (onde) onde();
  y_.bosta_isleri();
  if (eski) {
    yeni.lift();
    // Sayfanın kurarken açtığı kart (ayarların onayı) yeni iskeletin altında kalmasın.
    for (const auto& k : std::vector<std::shared_ptr<ui::IcPencere>>(ic_pencereler))
      if (k) k->lift();
    eski->yasiyorsa([&] { eski->destroy(); });
  }
}

void AnaPencere::tema_degistir() {
  if (!ic_pencereler.empty()) return;
  // Tema öndeki sayfayı yeniden kurar: kaydedilmemiş değişiklik sessizce gitmesin.
  if (!degisiklik_birakilsin(sayfa_simdi_.value_or("ana"), true)) return;
  const std::string yeni = karsi_tema(ui::TEMA());
  try {
    // Yalnızca "tema" değişir; yazılamazsa yazıcı kendisi günlüğe yazar, geçiş bu çalışma boyunca sürer.
    core::ayar_yerel_guncelle([&](core::Sozluk& s) { s["tema"] = yeni; });
  } catch (const std::exception& e) {
    core::gunluk_yaz("tema", "tema kaydedilemedi", e);
  }
  const std::string onceki = sayfa_simdi_.value_or("ana");
  // Öndeki sayfa yeniden kurulunca kullanıcının bulunduğu sekmede açılır.
  KurucuIstegi istek;
  if (auto* b = bolum(onceki)) istek.sekme = b->sekme();
  const bool gizlendi = pencere_gizle(y_, ".", true);
  try {
    ui::tema_uygula(yeni);
    ui::T::varsayilanlar(kok());
    ui::T::tablo_stil(kok());
    kok().ayarla("-bg", ui::UygRenk::P_NAVY);
    // Öndeki sayfa yeni iskelette, eskisinin altında yeniden kurulur; ayarlar da kendi kapısından geçer.
    ae_yeniden_kur([&] {
      if (onceki != "ana" && bolum(onceki)) sayfa_ac(onceki, istek);
    });
    y_.bosta_isleri();
  } catch (const std::exception& e) {
    core::gunluk_yaz("tema", "tema degistirilemedi", e);
  }
  if (gizlendi) sonra(150, [this] { pencere_gizle(y_, ".", false); });
}

}  // namespace morvadelin::shell
