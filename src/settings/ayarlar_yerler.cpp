/*
 * Builds the tab for numbered hooks and special places, and applies each change at once instead of
 * waiting for Kaydet. Every successful change ends in yer_tazele, which reads the places again and
 * redraws the summary, the number box and the list. What is on screen therefore comes from stored
 * data and not from what was typed. The first read goes through arkada_oku with the same yer_oku
 * and yer_goster pair. The rules for counts, names and deletion live in the functions called here;
 * the methods mostly pass input on and show the answer.
 */
#include "settings/ayarlar_yerler.h"

#include "data/yerler.h"
#include "hold/ozel_yer.h"
#include "settings/ayarlar_sayfasi.h"
#include "settings/sekme_kurallari.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::settings {

namespace fs = std::filesystem;
using tk::Obj;
using ui::T;
using ui::yt;

void YerlerSekmesi::kur() {
  auto& y = s_.win.y();
  // Turns a parameterless method into a button callback. The method pointer is captured by value
  // because the parameter is gone once cagir returns, while the button keeps the callback.
  auto cagir = [this](void (YerlerSekmesi::*is)()) { return geri([this, is] { (this->*is)(); }); };
  kok = s_.duz_sekme(std::string(ad()));
  const tk::Widget& s4 = kok;
  auto etiket = [&](const tk::Widget& ust, const std::string& metin, const std::string& renk,
                    const ui::YaziTanimi& yazi, int sarma = 0) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(s_.BG)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)},
                        {"-justify", "left"}};
    if (sarma) s.emplace_back("-wraplength", Obj(sarma));
    return tk::Widget::olustur(y, "label", ust, s);
  };
  etiket(s4,
         "Poşetin raftaki yeri. Askıya koyarken boş olan en küçük diş kendiliğinden atanır, poşet teslim edilince "
         "diş boşalır.",
         s_.FG2, T::f(9), 580)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  // Created empty, as its text depends on counts that only yer_goster has.
  ozet_lbl = etiket(s4, "", s_.FG, T::f(10, true));
  ozet_lbl.pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  auto dis_f = tk::Widget::olustur(y, "frame", s4, {{"-bg", Obj(s_.BG)}});
  dis_f.pack({{"-fill", "x"}, {"-padx", 14}});
  tk::Widget::olustur(y, "label", dis_f,
                      {{"-text", "Askı dişi sayısı"},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG)},
                       {"-font", T::f(10, true).tcl(y)},
                       {"-width", 22},
                       {"-anchor", "w"}})
      .pack({{"-side", "left"}});
  // The 0 is a placeholder until the first read arrives; yer_goster then replaces it with the real
  // number of hooks.
  dis_var = tk::Degisken(y, Obj("0"));
  // EN_COK_DIS limits the arrow buttons only. A larger number can still be typed, so dis_uygula
  // passes the text through dis_hedefi before using it.
  auto sb = tk::Widget::olustur(y, "spinbox", dis_f,
                                {{"-from", 0},
                                 {"-to", EN_COK_DIS},
                                 {"-textvariable", Obj(dis_var.ad())},
                                 {"-width", 6},
                                 {"-bg", Obj(T::PANEL)},
                                 {"-fg", Obj(s_.FG)},
                                 {"-insertbackground", Obj(s_.FG)},
                                 {"-buttonbackground", Obj(T::GRI)},
                                 {"-font", T::f(10).tcl(y)},
                                 {"-relief", "flat"},
                                 {"-justify", "center"},
                                 {"-highlightthickness", 1},
                                 {"-highlightbackground", Obj(T::KENAR)},
                                 {"-highlightcolor", Obj(s_.ACC)}});
  dis_var.ata(Obj("0"));
  sb.pack({{"-side", "left"}});
  T::btn(dis_f, "Uygula", cagir(&YerlerSekmesi::dis_uygula), "birincil")
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  etiket(s4, "Dişleri 1'den başlayarak numaralayın; program da aynı numarayı söyleyecek.", s_.FG2, T::f(8))
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({3, 14})}});
  etiket(s4, "Özel askı yerleri", s_.FG, T::f(10, true)).pack({{"-anchor", "w"}, {"-padx", 14}});
  etiket(s4,
         "Dişe sığmayan poşetler için: Buzdolabı, Raf, Büyük Poşetler… Bunların kapasitesi yoktur, birden çok poşet "
         "alır ve elle seçilir.  Buzdolabı program tarafından kullanılır, silinemez.",
         s_.FG2, T::f(8), 560)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({2, 6})}});
  auto ozel_f = tk::Widget::olustur(y, "frame", s4, {{"-bg", Obj(s_.BG)}});
  ozel_f.pack({{"-fill", "x"}, {"-padx", 14}});
  // The browse mode allows at most one selected row, which is why ozel_sil can simply take the
  // first index. With -exportselection 0 the row stays selected while the user works in the entry
  // beside it.
  ozel_liste = tk::Widget::olustur(y, "listbox", ozel_f,
                                   {{"-bg", Obj(T::PANEL)},
                                    {"-fg", Obj(s_.FG)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", T::f(10).tcl(y)},
                                    {"-height", 5},
                                    {"-width", 30},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(T::KENAR)},
                                    {"-selectbackground", Obj(s_.ACC)},
                                    {"-selectforeground", "#FFFFFF"},
                                    {"-activestyle", "none"},
                                    {"-selectmode", "browse"},
                                    {"-exportselection", 0}});
  ozel_liste.pack({{"-side", "left"}});
  auto ozel_sag = tk::Widget::olustur(y, "frame", ozel_f, {{"-bg", Obj(s_.BG)}});
  ozel_sag.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}, {"-anchor", "n"}});
  ozel_var = tk::Degisken(y, Obj(""));
  ozel_giris = T::giris(ozel_sag, &ozel_var, 22);
  ozel_giris.pack({{"-anchor", "w"}, {"-ipady", 3}});
  // Enter does the same as the "+ Ekle" button. The handler locks the page itself because an event
  // callback has to return a result, and Devam lets Tk go on with its other bindings. Holding k
  // keeps the page alive until ozel_ekle returns.
  ozel_giris.bagla("<Return>", [z = zayif(), this](const tk::Olay&) {
    if (auto k = z.lock()) ozel_ekle();
    return tk::Sonuc::Devam;
  });
  T::btn(ozel_sag, "+ Ekle", cagir(&YerlerSekmesi::ozel_ekle), "birincil")
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 6})}});
  T::btn(ozel_sag, "Sil", cagir(&YerlerSekmesi::ozel_sil), "tehlike").pack({{"-anchor", "w"}});
  // Kurulurken okuma işçide: başka terminal veritabanını tutarken sayfa beklemesin.
  arkada_oku<YerOkumasi>(&YerlerSekmesi::yer_oku, [this](const YerOkumasi& o) { yer_goster(o); });
}

// Text that gives no target is ignored without a message, and the box keeps what was typed.
void YerlerSekmesi::dis_uygula() {
  const auto hedef = dis_hedefi(dis_var.metin());
  if (!hedef) return;
  // The settings:: prefix is required: inside the class the plain name finds this method, which
  // hides the free function that does the work.
  const DisSonucu r = settings::dis_uygula(*hedef);
  // Only Tamam reads the places again. After Dolu or Hata the typed number stays in the box, so
  // the user can correct it and try once more.
  switch (r.durum) {
    case DisSonucu::Durum::Dolu:
      s_.h.iletiler.goster(s_.kutu("Dolu diş var", dolu_dis_metni(r.dolu), "warning"));
      return;
    case DisSonucu::Durum::Hata:
      s_.h.iletiler.goster(s_.kutu("Hata", r.hata, "error"));
      return;
    case DisSonucu::Durum::Tamam:
      yer_tazele();
      return;
  }
}

// The message and the success flag are checked separately, so a result may carry a notice and
// still count as done. On failure the method returns before the entry is cleared, and the typed
// name is still there to edit.
void YerlerSekmesi::ozel_ekle() {
  const hold::YerIslemi r = hold::ozel_yer_ekle(ozel_var.metin());
  if (r.kutu) s_.h.iletiler.goster(s_.kutu(r.kutu->baslik, r.kutu->metin, r.kutu->tur == hold::Kutu::Tur::Hata ? "error" : "warning"));
  if (!r.tamam) return;
  ozel_var.ata(Obj(""));
  yer_tazele();
}

void YerlerSekmesi::ozel_sil() {
  // With no row selected the list is empty, and the click has no effect.
  const auto sec = ozel_liste.komut("curselection").metinler();
  if (sec.empty()) return;
  // The row is turned into its label, because deletion works by name and not by position.
  // Protected places are not filtered out here; ozel_yer_sil gives the answer for them like for
  // any other.
  const std::string etiket = ozel_liste.komut("get", {Obj(sec.front())}).metin();
  const hold::YerIslemi r = hold::ozel_yer_sil(etiket);
  if (r.kutu) s_.h.iletiler.goster(s_.kutu(r.kutu->baslik, r.kutu->metin, r.kutu->tur == hold::Kutu::Tur::Hata ? "error" : "warning"));
  if (r.tamam) yer_tazele();
}

// Makes three separate queries and touches no widget, so it can run in the worker as well as on
// the interface thread.
YerlerSekmesi::YerOkumasi YerlerSekmesi::yer_oku() {
  YerOkumasi o;
  o.disler = hold::yerler("dis");
  o.ozeller = hold::yerler("ozel");
  o.dolu = hold::dolu_yerler();
  return o;
}

// Unlike the first load, this reads on the calling thread, so the new state is visible as soon as
// the change has been made.
void YerlerSekmesi::yer_tazele() { yer_goster(yer_oku()); }

void YerlerSekmesi::yer_goster(const YerOkumasi& o) {
  const auto& disler = o.disler;
  const auto& ozeller = o.ozeller;
  const auto& dolu = o.dolu;
  int d = 0;
  // Counts only hooks, although dolu covers special places too. With hooks 1, 2, 3 and occupied
  // places 2 and "Raf", the result is 1.
  for (const auto& y : disler) d += dolu.count(y.etiket) ? 1 : 0;
  // Overwrites the box with the stored number of hooks, so a number typed but not applied is lost,
  // for example when a special place is added.
  dis_var.ata(Obj(std::to_string(disler.size())));
  ozet_lbl.ayarla("-text", Obj(yer_ozeti(static_cast<int>(disler.size()), d, static_cast<int>(ozeller.size()))));
  // Clearing the list first keeps a second call from doubling the rows; it also drops the current
  // selection.
  ozel_liste.komut("delete", {0, "end"});
  for (const auto& y : ozeller) {
    ozel_liste.komut("insert", {"end", Obj(y.etiket)});
    // "end" means the last row here, so the colour has to be set right after the insert and before
    // the next one. It only marks the place as protected; the row can still be selected.
    if (data::korumali_yer_mi(y.etiket)) ozel_liste.komut("itemconfigure", {"end", "-foreground", Obj(T::YAZI2)});
  }
}

}  // namespace morvadelin::settings
