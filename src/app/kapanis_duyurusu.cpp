#include "app/kapanis_duyurusu.h"

#include "tk/sessiz.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::app {

using ui::T;

void KapanisDuyurusu::ana_pencereyi_gizle() { tk::Widget::kok(y_).wm_withdraw(); }

void KapanisDuyurusu::duyuru_goster() {
  auto p = ui::ikincil_pencere(tk::Widget::kok(y_), ui::PencereTuru::istenen, {{"-bg", tk::Obj(T::PANEL)}});
  p_ = p;
  // Eşlenmiş pencerede overrideredirect sonradan işlemez: içerik kurulana dek geri çekilir.
  p->withdraw();
  p->overrideredirect(true);
  p->attributes({"-topmost", 1});
  p->title("Morvadelin — Günlük yedek");
  const tk::Widget w = p->widget();
  w.ayarla("-highlightthickness", 1);
  w.ayarla("-highlightbackground", T::KENAR);
  w.ayarla("-highlightcolor", T::KENAR);
  tk::Widget::olustur(y_, "label", w,
                      {{"-text", tk::Obj(KAPANIS_DUYURUSU)},
                       {"-bg", tk::Obj(T::PANEL)},
                       {"-fg", tk::Obj(T::YAZI)},
                       {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y_)},
                       {"-justify", "center"},
                       {"-padx", 24},
                       {"-pady", 16}})
      .pack({{"-fill", "both"}, {"-expand", 1}});
  ui::ekran_orta(*p, ui::ol(320), ui::ol(84));
  p->deiconify();
  ui::tl_goster(p);
  // Bekleme başlamadan duyuru ekranda olsun.
  y_.guncelle();
}

bool KapanisDuyurusu::olaylari_isle() {
  try {
    y_.guncelle();
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    return false;  // araç takımının hatası beklemeyi bitirir
  }
  return tk::Widget::kok(y_).winfo_exists();
}

void KapanisDuyurusu::duyuru_kapat() {
  if (p_ && p_->var_mi()) p_->destroy();
  p_.reset();
}

}  // namespace morvadelin::app
