// Askı diyaloğunun ① adımı: hasta adı, reçete bilgisi ve telefon kutusu; yazılan numaranın
// denetimi, şeridin rengi, kayıttaki numarayla karşılaştırma notu.
#include <memory>
#include <string>
#include <utility>

#include "core/metin.h"
#include "hold/aski_diyalogu.h"
#include "messages/whatsapp.h"
#include "ui/ipucu.h"
#include "ui/onay.h"

namespace morvadelin::hold {

using tk::Obj;
using tk::Widget;

// Needs dlg, icerik_f and the R colours to be ready. The order inside matters too: the variable
// and the colours come before the widgets that use them, and the trace on tel_var is attached
// last.
void AskiDiyalogu::adim1() {
  using ui::T;
  bilgi_f = W("frame", icerik_f,
              {{"-bg", Obj(RPNL)},
               {"-relief", "flat"},
               {"-bd", 0},
               {"-highlightthickness", 1},
               {"-highlightbackground", Obj(T::KENAR)},
               {"-highlightcolor", Obj(T::MAVI)}});
  bilgi_f.pack({{"-fill", "x"}, {"-padx", 0}, {"-pady", Obj::liste({0, 6})}});
  auto ust_f = W("frame", bilgi_f, {{"-bg", Obj(RPNL)}});
  ust_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({7, 0})}});
  W("label", ust_f, {{"-text", "①"}, {"-bg", Obj(RPNL)}, {"-fg", Obj(T::MAVI)}, {"-font", F("Segoe UI", 13, {"bold"})}})
      .pack({{"-side", "left"}});
  W("label", ust_f,
    {{"-text", Obj(recete.hasta)},
     {"-bg", Obj(RPNL)},
     {"-fg", Obj(RFG)},
     {"-font", F("Segoe UI", 13, {"bold"})},
     {"-anchor", "w"}})
      .pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  const std::string rno = recete.recete_no.empty() ? "(yok)" : recete.recete_no;
  W("label", ust_f,
    {{"-text", Obj("TC " + tc_gor(recete.tc) + "   ·   Reçete " + rno)},
     {"-bg", Obj(RPNL)},
     {"-fg", Obj(RFG2)},
     {"-font", F("Segoe UI", 10)}})
      .pack({{"-side", "right"}});
  tel_var = D(Obj(telefon));
  TEL_NORMAL = ui::T::KENAR;
  TEL_TAMAM = ui::T::TELEFON_TAMAM;
  SARI = ui::T::AMBER;
  auto tel_f = W("frame", bilgi_f, {{"-bg", Obj(RPNL)}});
  tel_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({5, 8})}});
  auto orta = W("frame", tel_f, {{"-bg", Obj(RPNL)}});
  orta.pack({{"-fill", "x"}});
  auto ik = W("label", orta, {{"-text", "📞"}, {"-bg", Obj(RPNL)}, {"-fg", Obj(RFG2)}, {"-font", F("Segoe UI", 16)}});
  ik.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  ui::tooltip(ik, "WhatsApp mesajı bu numaraya gider");
  // The entry is linked to tel_var by name, so typing fires the trace and a value assigned in
  // tel_degisti shows up in the box.
  tel_entry = W("entry", orta,
                {{"-textvariable", Obj(tel_var.ad())},
                 {"-bg", Obj(TEL_NORMAL)},
                 {"-fg", Obj(RFG)},
                 {"-insertbackground", Obj(RFG)},
                 {"-font", F("Consolas", 20, {"bold"})},
                 {"-relief", "flat"},
                 {"-bd", 0},
                 {"-highlightthickness", 2},
                 {"-highlightbackground", Obj(T::KENAR)},
                 {"-highlightcolor", Obj(T::MAVI)},
                 {"-width", 11},
                 {"-justify", "center"}});
  tel_entry.pack({{"-side", "left"}, {"-ipady", 6}});
  // Kutu klavyeyi geri alınca (diyaloğa dönüş, üstündeki pencerenin kapanması) dolu numara seçilir:
  // yazılan yeni numara eskisinin yerine geçer, ikisi karışıp başka birinin numarası olmaz. Tıkla
  // gelen odakta imleç tıklanan yerde kalır.
  auto tiklandi = std::make_shared<bool>(false);
  // Both handlers share this flag through a shared_ptr because they run long after adim1 has
  // returned. The press is seen before the focus it causes, so FocusIn can tell a click from a
  // keyboard or window return.
  tel_entry.bagla("<ButtonPress-1>", [tiklandi] { *tiklandi = true; });
  tel_entry.bagla("<FocusIn>", [e = tel_entry, tiklandi](const tk::Olay&) {
    // Reads and clears in one step; a flag left set would suppress the selection on later focuses
    // too.
    const bool tik = std::exchange(*tiklandi, false);
    if (!tik && !e.komut("get").metin().empty())
      e.after_idle([e] {
        // By idle time the entry may be destroyed or the focus may have moved on, so both are
        // checked again before anything is selected.
        e.yasiyorsa([&] {
          if (e.y().cagir({"focus"}).metin() != e.yol()) return;
          e.komut("selection", {"range", 0, "end"});
          e.komut("icursor", {"end"});
        });
      });
    return tk::Sonuc::Devam;
  });
  auto sag = W("frame", orta, {{"-bg", Obj(RPNL)}});
  sag.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({14, 0})}});
  auto hane_f = W("frame", sag, {{"-bg", Obj(RPNL)}});
  hane_f.pack({{"-anchor", "w"}});
  // Labels left from an earlier build would hold indices 0 to 9, and tel_degisti would paint those
  // instead of the new ones.
  haneler.clear();
  for (int i = 0; i < 10; ++i) {
    // Gaps before indices 3, 6 and 8 group the digits 3-3-2-2: 5000000000 reads as 500 000 00 00.
    if (i == 3 || i == 6 || i == 8) W("frame", hane_f, {{"-bg", Obj(RPNL)}, {"-width", 11}}).pack({{"-side", "left"}});
    auto h = W("label", hane_f,
               {{"-text", "•"},
                {"-bg", Obj(RPNL)},
                {"-fg", Obj(ui::UygRenk::P_BOS_HANE)},
                {"-width", 1},
                {"-padx", 0},
                {"-bd", 0},
                {"-font", F("Consolas", 17, {"bold"})}});
    h.pack({{"-side", "left"}});
    haneler.push_back(h);
  }
  auto tel_kutu = W("frame", sag, {{"-bg", Obj(RPNL)}});
  tel_kutu.pack({{"-fill", "x"}, {"-pady", Obj::liste({1, 0})}});
  tel_serit = W("frame", tel_kutu, {{"-bg", Obj(SARI)}, {"-width", 4}});
  tel_serit.pack({{"-side", "left"}, {"-fill", "y"}});
  tel_bilgi = W("label", tel_kutu,
                {{"-text", ""},
                 {"-bg", Obj(RPNL)},
                 {"-fg", Obj(RFG2)},
                 {"-justify", "left"},
                 {"-anchor", "w"},
                 {"-font", F("Segoe UI", 11, {"bold"})}});
  tel_bilgi.pack({{"-side", "left"}, {"-fill", "x"}, {"-padx", Obj::liste({8, 0})}, {"-pady", 2}});
  tel_kayit_not = W("label", sag,
                    {{"-text", ""},
                     {"-bg", Obj(RPNL)},
                     {"-fg", Obj(ui::T::BILGI_MAVISI)},
                     {"-font", F("Segoe UI", 9, {"italic"})},
                     {"-anchor", "w"},
                     {"-justify", "left"}});
  // Uyarının iki satırlık yeri baştan ayrılır: belirince diyalog büyüyüp kaymasın.
  tel_kayit_not.ayarla("-text", Obj(" \n "));
  tel_kayit_not.pack({{"-fill", "x"}, {"-padx", Obj::liste({12, 0})}});
  td = {};
  // Attached after the variable got its first value, so that value does not trigger a repaint; the
  // digit labels stay as dots until tel_degisti runs.
  tel_var.izle(geri([](AskiDiyalogu& d) { d.tel_degisti(); }));
  const std::string t = core::kirp(telefon);
  // Tests length and first character: 5000000000 passes, 0500000000 does not. Presetting tamam and
  // onceki keeps a number that was already there from flashing green or fading in as if just
  // typed.
  td.tamam = core::uzunluk(t) == 10 && t.rfind('5', 0) == 0;
  td.onceki = t;
}

void AskiDiyalogu::tel_not(const std::string& metin) {
  td.not_ = metin;
  // Without the cancel, a note set 2000 ms after another would be wiped by the older timer after
  // only 500 ms.
  tel_entry.after_cancel(td.not_is);
  td.not_is = tel_entry.after(2500, geri([](AskiDiyalogu& d) {
                                // Must be emptied before tel_degisti runs, which would otherwise
                                // paint the note again instead of the normal message.
                                d.td.not_.clear();
                                d.td.not_is = {};
                                if (d.tel_entry.winfo_exists()) d.tel_degisti();
                              }));
}

void AskiDiyalogu::parla(const std::string& renk) {
  ui::gorunus_isi([&] {
    // The present border colours are the fade's targets, so the flash ends on what was there when
    // it began, not on a colour set meanwhile.
    const std::string hb = tel_entry.al("-highlightbackground").metin();
    const std::string hc = tel_entry.al("-highlightcolor").metin();
    gecis(tel_entry, renk, hb, 500, "-highlightbackground");
    gecis(tel_entry, renk, hc, 500, "-highlightcolor");
  });
}

// Reschedules itself every 900 ms; the 600 ms fade leaves a 300 ms rest. It ends once the number
// is complete or the entry is gone, and clears td.nabiz so tel_degisti can start it again.
void AskiDiyalogu::nabiz() {
  if (!tel_entry.winfo_exists() || td.tamam) {
    td.nabiz = false;
    return;
  }
  td.ic = !td.ic;
  const std::string hedef = td.ic ? SARI : ui::T::KENAR;
  ui::gorunus_isi([&] {
    // Fades from the colour on screen, so an interrupted fade does not jump. Tk shows this option
    // only while the entry lacks focus.
    gecis(tel_entry, tel_entry.al("-highlightbackground").metin(), hedef, 600, "-highlightbackground");
  });
  tel_entry.after(900, geri([](AskiDiyalogu& d) { d.nabiz(); }));
}

void AskiDiyalogu::tel_degisti() {
  using ui::T;
  const std::string ham = tel_var.metin();
  const TelefonGorunumu g = telefon_gorunumu(ham, telefon, kaynak, recete.tc);
  // A reference into g, which therefore has to stay in scope for the whole method.
  const std::string& t = g.numara;
  if (g.duzeltme) {
    parla(renk(g.duzeltme->first));
    tel_not(g.duzeltme->second);
  }
  // From here on t counts, not the raw text. The cursor is moved because it would otherwise keep
  // an index that belonged to the old text.
  if (t != ham) {
    tel_var.ata(Obj(t));
    tel_entry.komut("icursor", {"end"});
  }
  const std::size_t n = t.size();
  const bool tamam = g.tamam;
  // Copied before td.onceki is overwritten, since the loop below still needs the old digits.
  const std::string onceki = td.onceki;
  td.onceki = t;
  for (std::size_t i = 0; i < 10; ++i) {
    const Widget& h = haneler[i];
    if (i < n) {
      const std::string hane_rengi = renk(g.hane_tonu);
      h.ayarla("-text", Obj(std::string(1, t[i])));
      // Going from 500 to 5001 marks only index 3 as new; deleting the 0 from 5012 shifts the
      // rest, so indices 1 and 2 both fade.
      const bool yeni = i >= onceki.size() || onceki[i] != t[i];
      if (yeni) {
        gecis(h, "#FFFFFF", hane_rengi, 260, "-fg");
      } else {
        // The digit is the same but its tone may have changed, so the colour is still set.
        h.ayarla("-fg", Obj(hane_rengi));
      }
    } else {
      h.ayarla({{"-text", "•"}, {"-fg", Obj(ui::UygRenk::P_BOS_HANE)}});
    }
  }
  if (tamam) {
    tel_entry.ayarla({{"-highlightbackground", Obj(T::MINT)}, {"-highlightcolor", Obj(T::MINT)}});
    // Flashes only on the step from incomplete to complete; later passes, such as the one when a
    // note expires, just set the background.
    if (!td.tamam) {
      gecis(tel_entry, ui::T::FLAS_YESIL, TEL_TAMAM, 420, "-bg");
    } else {
      tel_entry.ayarla("-bg", Obj(TEL_TAMAM));
    }
    td.tamam = true;
    // A fade from parla (500 ms) or nabiz (600 ms) may still be running towards an older border
    // colour. At 650 ms it is over and mint is set again, unless the number has become incomplete
    // meanwhile.
    tel_entry.after(650, geri([](AskiDiyalogu& d) {
                      if (d.td.tamam)
                        d.tel_entry.ayarla({{"-highlightbackground", Obj(ui::T::MINT)},
                                            {"-highlightcolor", Obj(ui::T::MINT)}});
                    }));
  } else {
    td.tamam = false;
    // Ten digits that are still not accepted turn the border red; with fewer, the focused border
    // is blue and the unfocused one is left to the pulse.
    tel_entry.ayarla({{"-bg", Obj(TEL_NORMAL)}, {"-highlightcolor", Obj(n == 10 ? T::TEHLIKE : T::MAVI)}});
    if (n == 10) tel_entry.ayarla("-highlightbackground", Obj(T::TEHLIKE));
    // Without this guard each keystroke would add another timer chain and the border would
    // flicker.
    if (!td.nabiz) {
      td.nabiz = true;
      tel_entry.after(300, geri([](AskiDiyalogu& d) { d.nabiz(); }));
    }
  }
  kutu_boya(renk(g.bilgi_tonu), g.bilgi);
  const bool yeni_kayit = g.kayit_uyarisi;
  // The label's own text is the state, so the warning fades in once when it appears and not on
  // each key.
  const bool gorunur = tel_kayit_not.al("-text").metin() != " \n ";
  if (yeni_kayit && !gorunur) {
    tel_kayit_not.ayarla("-text", Obj("Numara bu hastaya kaydedilecek, bir daha sorulmayacak.\nDoğruluğundan emin olun."));
    gecis(tel_kayit_not, ui::T::YAZI_PARLAK, ui::T::BILGI_MAVISI, 500, "-fg");
  } else if (!yeni_kayit && gorunur) {
    tel_kayit_not.ayarla("-text", Obj(" \n "));
  }
  // Comes after kutu_boya so that a pending note covers the regular message, even if typing goes
  // on during its 2.5 seconds.
  if (!td.not_.empty()) {
    tel_bilgi.ayarla({{"-text", Obj("ℹ  " + td.not_)}, {"-fg", Obj(SARI)}});
    tel_serit.ayarla("-bg", Obj(SARI));
  }
  // Reached on every pass, as nothing above returns early; td and tel_var are already up to date
  // here.
  kaydet_tazele();
}

}  // namespace morvadelin::hold
