// Ayarlar sayfasının Uyarılar sekmesi (Kaydet'i bekler).
#include "settings/ayarlar_sayfasi.h"

#include <algorithm>
#include <sstream>

#include "core/arka_is.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "print/escpos.h"
#include "print/etiket.h"
#include "print/fis.h"
#include "shell/sayfa_yoneticisi.h"
#include "shell/teker_yonlendirici.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/tema.h"
#include "users/kullanici.h"
#include "settings/sekme_parcalari.h"

namespace morvadelin::settings {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

void AyarlarSayfasi::uyarilar_sekmesi() {
  auto& y = win.y();
  s3 = tk::Widget::olustur(y, "frame", defter, {{"-bg", Obj(BG)}});
  defter.komut("add", {Obj(s3.yol()), "-text", "Uyarılar"});
  tk::Widget::olustur(y, "label", s3,
                      {{"-text", "Ekranda beliren uyarıların ne kadar kalacağını buradan ayarlayın."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-justify", "left"},
                       {"-font", yt("Segoe UI", 9).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  for (const auto& sr : SURE_SATIRLARI) {
    const std::string anahtar(sr.anahtar);
    auto kap = tk::Widget::olustur(y, "frame", s3, {{"-bg", Obj(BG)}});
    kap.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}});
    auto ust_f = tk::Widget::olustur(y, "frame", kap, {{"-bg", Obj(BG)}});
    ust_f.pack({{"-fill", "x"}});
    tk::Widget::olustur(y, "label", ust_f,
                        {{"-text", Obj(std::string(sr.etiket))},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG)},
                         {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                         {"-width", 30},
                         {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    const std::string ilk = ayar_metni(ayarlar, anahtar, std::to_string(sr.varsayilan));
    tk::Degisken v(y, Obj(ilk));
    auto sb = tk::Widget::olustur(y, "spinbox", ust_f,
                                  {{"-from", sr.alt},
                                   {"-to", sr.ust},
                                   {"-increment", 1},
                                   {"-textvariable", Obj(v.ad())},
                                   {"-width", 6},
                                   {"-bg", Obj(R("#FFFFFF", "#1D304D"))},
                                   {"-buttonbackground", Obj(R("#FFFFFF", "#1D304D"))},
                                   {"-fg", Obj(FG)},
                                   {"-insertbackground", Obj(FG)},
                                   {"-font", yt("Segoe UI", 10).tcl(y)},
                                   {"-relief", "flat"},
                                   {"-justify", "center"},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(R("#CBD5E1", "#2A3B55"))},
                                   {"-highlightcolor", Obj(ACC)}});
    // Tk kutuyu kurarken -from değerini yazar: saklanan metin sonra geri konur.
    v.ata(Obj(ilk));
    sb.pack({{"-side", "left"}});
    tk::Widget::olustur(y, "label", ust_f,
                        {{"-text", Obj("  (varsayılan " + std::to_string(sr.varsayilan) + ")")},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG2)},
                         {"-font", yt("Segoe UI", 8).tcl(y)}})
        .pack({{"-side", "left"}});
    tk::Widget::olustur(y, "label", kap,
                        {{"-text", Obj(std::string(sr.aciklama))},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG2)},
                         {"-font", yt("Segoe UI", 8).tcl(y)},
                         {"-justify", "left"},
                         {"-wraplength", 560}})
        .pack({{"-anchor", "w"}, {"-pady", Obj::liste({2, 0})}});
    sure_gvd.emplace_back(anahtar, std::make_pair(v, sr.varsayilan));
    izle(v);
    sure_kutulari.push_back(sb);
  }
  aksam_yedek_var = tk::Degisken(y, Obj(isaret_ayari(ayarlar, "yedek_aksam_hatirlat", true) ? 1 : 0));
  izle(aksam_yedek_var);
  const std::string saat_metni = ayar_metni(ayarlar, "yedek_saati", "18:00");
  tk::Widget::olustur(y, "checkbutton", s3,
                      {{"-text", Obj("💾  Akşam yedek penceresini aç  (saat " + saat_metni + ")")},
                       {"-variable", Obj(aksam_yedek_var.ad())},
                       {"-onvalue", 1},
                       {"-offvalue", 0},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG)},
                       {"-activebackground", Obj(BG)},
                       {"-activeforeground", Obj(FG)},
                       {"-highlightthickness", 0},
                       {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                       {"-cursor", "hand2"}})
      .pack({{"-anchor", "w"}, {"-padx", 10}, {"-pady", Obj::liste({6, 0})}});
  tk::Widget::olustur(y, "label", s3,
                      {{"-text", "Yedek her gün kendiliğinden alınıyor. Bu kutu açıkken ayrıca akşam yedek penceresi de "
                                 "açılır (yalnız veritabanının durduğu bilgisayarda)."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", yt("Segoe UI", 8).tcl(y)},
                       {"-justify", "left"},
                       {"-wraplength", 560}})
      .pack({{"-anchor", "w"}, {"-padx", 32}, {"-pady", Obj::liste({0, 4})}});
  auto alt_f = tk::Widget::olustur(y, "frame", s3, {{"-bg", Obj(BG)}});
  alt_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 0})}});
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  ui::duz_dugme(alt_f, "↺  Varsayılan Değerlere Dön", PNL, FG, yt("Segoe UI", 9, {"bold"}), 14, 6,
                [z] {
                  if (auto k = z.lock()) k->varsayilana_don();
                })
      .pack({{"-side", "left"}});
  tk::Widget::olustur(y, "label", alt_f,
                      {{"-text", "  Değişiklikler Kaydet'e basınca geçerli olur."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", yt("Segoe UI", 8).tcl(y)}})
      .pack({{"-side", "left"}});
}

void AyarlarSayfasi::varsayilana_don() {
  for (const auto& [anahtar, satir] : sure_gvd) satir.first.ata(Obj(std::to_string(satir.second)));
}

}  // namespace morvadelin::settings
