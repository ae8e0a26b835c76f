/*
 * Builds the alerts tab from the SURE_SATIRLARI table, with one number box per row, and adds the
 * evening backup checkbox. Each box is tied to a Tk variable, and kur keeps that variable in
 * sure_gvd together with its key and default. Resetting and collecting both work on this list and
 * not on the widgets. A new row in the table therefore reaches the screen, the reset button and
 * the collected values without further code here.
 */
#include "settings/ayarlar_uyarilar.h"

#include "settings/ayarlar_sayfasi.h"
#include "settings/sayfa_gorunumu.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/tema.h"

namespace morvadelin::settings {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

// Fills sure_gvd and sure_kutulari by appending, in table order, so the two lists run in parallel:
// entry i of each belongs to row i. The lists are not cleared first, so the method is meant to run
// once per tab object.
void UyarilarSekmesi::kur() {
  auto& y = s_.win.y();
  kok = s_.duz_sekme(std::string(ad()));
  const tk::Widget& s3 = kok;
  tk::Widget::olustur(y, "label", s3,
                      {{"-text", "Ekranda beliren uyarıların ne kadar kalacağını buradan ayarlayın."},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-justify", "left"},
                       {"-font", yt("Segoe UI", 9).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  for (const auto& sr : SURE_SATIRLARI) {
    const std::string anahtar(sr.anahtar);
    auto kap = tk::Widget::olustur(y, "frame", s3, {{"-bg", Obj(s_.BG)}});
    kap.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}});
    auto ust_f = tk::Widget::olustur(y, "frame", kap, {{"-bg", Obj(s_.BG)}});
    ust_f.pack({{"-fill", "x"}});
    tk::Widget::olustur(y, "label", ust_f,
                        {{"-text", Obj(std::string(sr.etiket))},
                         {"-bg", Obj(s_.BG)},
                         {"-fg", Obj(s_.FG)},
                         {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                         {"-width", 30},
                         {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    // The starting text is the saved setting, or the row's default written as text. It is kept in
    // ilk because it is needed twice: to create the variable, and to restore it after the box is
    // built.
    const std::string ilk = ayar_metni(s_.ayarlar, anahtar, std::to_string(sr.varsayilan));
    tk::Degisken v(y, Obj(ilk));
    // -from and -to limit the arrow buttons, but a Tk spinbox does not by itself stop a typed
    // number outside that range. The variable can therefore hold any text, and whoever reads the
    // collected values has to deal with that.
    auto sb = tk::Widget::olustur(y, "spinbox", ust_f,
                                  {{"-from", sr.alt},
                                   {"-to", sr.ust},
                                   {"-increment", 1},
                                   {"-textvariable", Obj(v.ad())},
                                   {"-width", 6},
                                   {"-bg", Obj(T::PANEL)},
                                   {"-buttonbackground", Obj(T::PANEL)},
                                   {"-fg", Obj(s_.FG)},
                                   {"-insertbackground", Obj(s_.FG)},
                                   {"-font", yt("Segoe UI", 10).tcl(y)},
                                   {"-relief", "flat"},
                                   {"-justify", "center"},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(T::KENAR)},
                                   {"-highlightcolor", Obj(s_.ACC)}});
    // Tk kutuyu kurarken -from değerini yazar: saklanan metin sonra geri konur.
    v.ata(Obj(ilk));
    sb.pack({{"-side", "left"}});
    tk::Widget::olustur(y, "label", ust_f,
                        {{"-text", Obj("  (varsayılan " + std::to_string(sr.varsayilan) + ")")},
                         {"-bg", Obj(s_.BG)},
                         {"-fg", Obj(s_.FG2)},
                         {"-font", yt("Segoe UI", 8).tcl(y)}})
        .pack({{"-side", "left"}});
    tk::Widget::olustur(y, "label", kap,
                        {{"-text", Obj(std::string(sr.aciklama))},
                         {"-bg", Obj(s_.BG)},
                         {"-fg", Obj(s_.FG2)},
                         {"-font", yt("Segoe UI", 8).tcl(y)},
                         {"-justify", "left"},
                         {"-wraplength", 560}})
        .pack({{"-anchor", "w"}, {"-pady", Obj::liste({2, 0})}});
    // The variable is stored by copy beside the default. The box knows it only by name, so the
    // stored handle has to refer to the same Tk variable for a reset to show on screen.
    sure_gvd.emplace_back(anahtar, std::make_pair(v, sr.varsayilan));
    // Watching starts after the starting text is back in place, so the value Tk writes while
    // building the box comes before it.
    izle(v);
    sure_kutulari.push_back(sb);
  }
  // The setting counts as on when it has not been saved yet. The value is written as 1 or 0 to
  // match -onvalue and -offvalue below; with any other value the box would not show a clear on or
  // off state.
  aksam_yedek_var = tk::Degisken(y, Obj(isaret_ayari(s_.ayarlar, "yedek_aksam_hatirlat", true) ? 1 : 0));
  izle(aksam_yedek_var);
  // The hour is only shown in the label and is not edited on this tab. It is read once here, so
  // the text keeps the old hour until the tab is built again.
  const std::string saat_metni = ayar_metni(s_.ayarlar, "yedek_saati", "18:00");
  tk::Widget::olustur(y, "checkbutton", s3,
                      {{"-text", Obj("💾  Akşam yedek penceresini aç  (saat " + saat_metni + ")")},
                       {"-variable", Obj(aksam_yedek_var.ad())},
                       {"-onvalue", 1},
                       {"-offvalue", 0},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG)},
                       {"-activebackground", Obj(s_.BG)},
                       {"-activeforeground", Obj(s_.FG)},
                       {"-highlightthickness", 0},
                       {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                       {"-cursor", "hand2"}})
      .pack({{"-anchor", "w"}, {"-padx", 10}, {"-pady", Obj::liste({6, 0})}});
  tk::Widget::olustur(y, "label", s3,
                      {{"-text", "Yedek her gün kendiliğinden alınıyor. Bu kutu açıkken ayrıca akşam yedek penceresi de "
                                 "açılır (yalnız veritabanının durduğu bilgisayarda)."},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-font", yt("Segoe UI", 8).tcl(y)},
                       {"-justify", "left"},
                       {"-wraplength", 560}})
      .pack({{"-anchor", "w"}, {"-padx", 32}, {"-pady", Obj::liste({0, 4})}});
  auto alt_f = tk::Widget::olustur(y, "frame", s3, {{"-bg", Obj(s_.BG)}});
  alt_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 0})}});
  // The button is wrapped with geri like the other page callbacks. It only changes the boxes,
  // which is why the label beside it reminds the user about Kaydet.
  ui::duz_dugme(alt_f, "↺  Varsayılan Değerlere Dön", s_.PNL, s_.FG, yt("Segoe UI", 9, {"bold"}), 14, 6,
                geri([this] { varsayilana_don(); }))
      .pack({{"-side", "left"}});
  tk::Widget::olustur(y, "label", alt_f,
                      {{"-text", "  Değişiklikler Kaydet'e basınca geçerli olur."},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-font", yt("Segoe UI", 8).tcl(y)}})
      .pack({{"-side", "left"}});
}

// Writes each default into its Tk variable, and the box follows because it is bound to it. A
// default of 8 is written as the text "8". The evening backup checkbox is not in sure_gvd, so it
// keeps its state.
void UyarilarSekmesi::varsayilana_don() {
  for (const auto& [anahtar, satir] : sure_gvd) satir.first.ata(Obj(std::to_string(satir.second)));
}

// ilk is passed on to the isaret and metin helpers for every field, so one call describes a single
// state of the tab and does not mix two.
void UyarilarSekmesi::degerleri_yaz(SayfaDegerleri& d, bool ilk) const {
  d.aksam_yedek = isaret(aksam_yedek_var, ilk);
  // Rows are appended, so d.sureler should be empty on entry or keys would appear twice. The text
  // goes out as typed, without being parsed, and the default travels with it as a number.
  for (const auto& [a, satir] : sure_gvd) d.sureler.emplace_back(a, std::make_pair(metin(satir.first, ilk), satir.second));
}

}  // namespace morvadelin::settings
