/*
 * Builds the pharmacy form on a four-column grid and hands its values to the page when saving.
 * Each text field is created from its stored setting, watched for edits and filed under its
 * setting key in one pass. The later export walks that same list, so a field added through the
 * local helper is saved without further code. The two checkboxes are members of their own and are
 * exported separately.
 */
#include "settings/ayarlar_eczane.h"

#include "settings/ayarlar_sayfasi.h"
#include "settings/sayfa_gorunumu.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::settings {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

void EczaneSekmesi::kur() {
  auto& y = s_.win.y();
  const tk::Widget s1 = s_.kaydirilabilir(std::string(ad()), kok);
  // Columns 1 and 3 hold the entries and share the spare width; columns 0 and 2 hold the labels
  // and keep their natural size.
  s1.y().cagir({"grid", "columnconfigure", s1.yol(), 1, "-weight", 1});
  s1.y().cagir({"grid", "columnconfigure", s1.yol(), 3, "-weight", 1});
  auto not_etiketi = [&](const std::string& metin) {
    return tk::Widget::olustur(y, "label", s1,
                               {{"-text", Obj(metin)},
                                {"-bg", Obj(s_.BG)},
                                {"-fg", Obj(s_.FG2)},
                                {"-font", yt("Segoe UI", 8).tcl(y)}});
  };
  // Places a label at sutun and its entry at sutun + 1, then registers the field. With rakam 0 the
  // entry takes free text; any other value is the digit count passed to kontrol.
  auto alan = [&](const std::string& etiket, const std::string& anahtar, int satir, int sutun, bool genis,
                  std::size_t rakam, const std::string& varsayilan) {
    tk::Widget::olustur(y, "label", s1,
                        {{"-text", Obj(etiket)}, {"-bg", Obj(s_.BG)}, {"-fg", Obj(s_.FG2)}, {"-font", yt("Segoe UI", 9).tcl(y)}})
        .grid({{"-row", satir}, {"-column", sutun}, {"-sticky", "e"}, {"-padx", Obj::liste({10, 6})}, {"-pady", 3}});
    // The variable gets the stored or default text before izle is called below, so this text
    // becomes the first value that later edits are compared with.
    tk::Degisken v(y, Obj(alan_metni(s_.ayarlar, anahtar, varsayilan)));
    auto e = tk::Widget::olustur(y, "entry", s1,
                                 {{"-textvariable", Obj(v.ad())},
                                  {"-bg", Obj(T::PANEL)},
                                  {"-fg", Obj(s_.FG)},
                                  {"-insertbackground", Obj(s_.FG)},
                                  {"-font", yt("Segoe UI", 10).tcl(y)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", Obj(T::KENAR)},
                                  {"-highlightcolor", Obj(s_.ACC)}});
    if (rakam) {
      // Tk replaces %P with the text the entry would hold if the keystroke were accepted, so the
      // check judges the result and not the key. A call without arguments is accepted.
      const std::string vc = s_.win.komut_olustur([rakam](const std::vector<Obj>& a) -> Obj {
        return Obj(a.empty() ? true : kontrol(a[0].metin(), rakam));
      });
      e.ayarla({{"-validate", "key"}, {"-validatecommand", Obj::liste({Obj(vc), Obj("%P")})}});
    }
    // A wide entry spans columns 1 to 3. A narrow one takes a single column, which leaves room for
    // a second pair at sutun 2 on the same row.
    e.grid({{"-row", satir},
            {"-column", sutun + 1},
            {"-columnspan", genis ? 3 : 1},
            {"-sticky", "ew"},
            {"-ipady", 3},
            {"-pady", 3},
            {"-padx", Obj::liste({0, 10})}});
    gvd.emplace_back(anahtar, v);
    // Without this call the field would not count as a pending change, and degerleri_yaz with ilk
    // set would get the current text instead of the first one.
    izle(v);
    alan_kutulari.emplace_back(anahtar, e);
    return e;
  };
  auto isaret = [&](const std::string& metin, tk::Degisken& v) {
    return tk::Widget::olustur(y, "checkbutton", s1,
                               {{"-text", Obj(metin)},
                                {"-variable", Obj(v.ad())},
                                {"-onvalue", 1},
                                {"-offvalue", 0},
                                {"-bg", Obj(s_.BG)},
                                {"-fg", Obj(s_.FG)},
                                {"-activebackground", Obj(s_.BG)},
                                {"-activeforeground", Obj(s_.FG)},
                                {"-highlightthickness", 0},
                                {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                                {"-cursor", "hand2"}});
  };
  auto ayrac = [&](int satir) {
    tk::Widget::olustur(y, "ttk::separator", s1, {{"-orient", "horizontal"}})
        .grid({{"-row", satir}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "ew"}, {"-pady", 10}});
  };
  int r = 0;
  not_etiketi("Bu bilgiler fişlerde ve hastaya giden mesajlarda kullanılır.")
      .grid({{"-row", r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 10}, {"-pady", Obj::liste({10, 6})}});
  alan("Eczane Adı", "eczane_adi", ++r, 0, true, 0, "");
  alan("GLN No", "eczane_gln", ++r, 0, true, 13, "");
  alan("Sorumlu Eczacı", "eczaci_adi", ++r, 0, true, 0, "");
  not_etiketi("Kargo fişinde 'Ecz. ...' olarak yazılır.")
      .grid({{"-row", ++r}, {"-column", 1}, {"-columnspan", 3}, {"-sticky", "w"}, {"-pady", Obj::liste({0, 4})}});
  alan("İl", "eczane_il", ++r, 0, false, 0, "");
  // Passing r instead of ++r keeps this field on the row of the previous one: İl has its entry in
  // column 1 and İlçe in column 3, both on row 5. The mobile and landline numbers share row 9 in
  // the same way.
  alan("İlçe", "eczane_ilce", r, 2, false, 0, "");
  alan("Mahalle / Köy", "eczane_mahalle", ++r, 0, true, 0, "");
  alan("Cadde / Sokak", "eczane_cadde", ++r, 0, true, 0, "");
  alan("Kapı No", "eczane_kapi_no", ++r, 0, false, 0, "");
  alan("Cep Telefonu", "eczane_cep", ++r, 0, false, 10, "");
  alan("Sabit Hat", "eczane_sabit", r, 2, false, 10, "");
  not_etiketi("Telefonlar başında 0 olmadan 10 hane.")
      .grid({{"-row", ++r}, {"-column", 1}, {"-columnspan", 3}, {"-sticky", "w"}});
  ayrac(++r);
  alan("Kapanış Saati", "kapanis_saati", ++r, 0, false, 0, "18:30");
  // The start value is written as 1 or 0, matching -onvalue and -offvalue. Ticking a box and
  // clearing it again therefore gives back the same text, and the tab no longer reports a change.
  nobetci_var = tk::Degisken(y, Obj(isaret_ayari(s_.ayarlar, "nobetci_eczane") ? 1 : 0));
  wa_gizle_var = tk::Degisken(y, Obj(isaret_ayari(s_.ayarlar, "wa_ilac_gizle") ? 1 : 0));
  // Both variables must be assigned before this point, because izle stores a copy of the handle
  // together with its text at that moment.
  izle(nobetci_var);
  izle(wa_gizle_var);
  isaret("🌙  Bugün Nöbetçi Eczaneyiz", nobetci_var)
      .grid({{"-row", ++r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 10}, {"-pady", Obj::liste({4, 10})}});
  ayrac(++r);
  isaret("🔒  WhatsApp mesajlarında ilaç isimlerini gizle", wa_gizle_var)
      .grid({{"-row", ++r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 10}, {"-pady", Obj::liste({4, 0})}});
  tk::Widget::olustur(y, "label", s1,
                      {{"-text", Obj("Açıkken mesajda ilaç adı yazmaz, yerine “2 kalem, 3 kutu ilacınız” yazar. Sipariş "
                                     "mesajlarındaki ürün adları da gizlenir.\nAyar bütün bilgisayarlar için geçerlidir.")},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-font", yt("Segoe UI", 8).tcl(y)}})
      .grid({{"-row", ++r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 32}, {"-pady", Obj::liste({0, 10})}});
}

void EczaneSekmesi::degerleri_yaz(SayfaDegerleri& d, bool ilk) const {
  // Fields are appended in screen order under their setting keys. PersonelSekmesi::kayit_engeli
  // looks up the GLN and phone numbers by these keys, so renaming one here means renaming it there
  // as well.
  for (const auto& [a, v] : gvd) d.alanlar.emplace_back(a, metin(v, ilk));
  // The inherited isaret reads the text as an integer: any number but 0 is true, and text that
  // does not parse counts as false.
  d.nobetci = isaret(nobetci_var, ilk);
  d.wa_gizle = isaret(wa_gizle_var, ilk);
}

}  // namespace morvadelin::settings
