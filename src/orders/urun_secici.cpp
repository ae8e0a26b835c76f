/*
 * Lets the user pick a catalogue product for an order from a list that narrows as they type. The
 * search variable drives doldur, which asks the index for matching rows and refills both the list
 * and a parallel vector of barcodes. Enter, a double click or the button leads to sec_al, which
 * turns the selected row into a barcode, closes the picker and starts the order window's own
 * lookup.
 */
#include "orders/urun_pencereleri.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "orders/pencere_parcalari.h"
#include "orders/siparis_penceresi.h"
#include "ui/okutma_reddi.h"
#include "ui/ipucu.h"
#include "ui/tema.h"

namespace morvadelin::orders {

using tk::Obj;
using ui::R;
using ui::T;

void urun_secici(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  auto sec = ui::ikincil_pencere(d->dlg->widget(), ui::PencereTuru::istenen, {{"-bg", Obj(d->BG)}});
  d->secici = sec;
  sec->title("Ürün Seç");
  sec->grab_set();
  ui::ekran_orta(*sec, 520, 520);
  const tk::Widget w = sec->widget();

  auto sb = cerceve(y, w, d->HDR);
  sb.pack({{"-fill", "x"}});
  cerceve(y, sb, d->URUN_ACC, {{"-width", 3}}).pack({{"-side", "left"}, {"-fill", "y"}});
  etiket(y, sb, "  🔎  ÜRÜN SEÇ", d->HDR, d->URUN_ACC, ui::yt("Segoe UI", 12, {"bold"}), {{"-anchor", "w"}, {"-pady", 8}})
      .pack({{"-side", "left"}});

  auto ust = cerceve(y, w, d->BG);
  ust.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({12, 6})}});
  etiket(y, ust, "Ara:", d->BG, d->FG2, ui::yt("Segoe UI", 11)).pack({{"-side", "left"}});
  tk::Degisken s_var(y, Obj(""));
  s_var.pencereye_bagla(w);
  auto s_e = tk::Widget::olustur(y, "entry", ust,
                                 {{"-textvariable", Obj(s_var.ad())},
                                  {"-bg", Obj(d->PNL)},
                                  {"-fg", Obj(d->FG)},
                                  {"-insertbackground", Obj(d->FG)},
                                  {"-font", ui::yt("Segoe UI", 13).tcl(y)},
                                  {"-relief", "flat"},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", Obj(d->BDR)},
                                  {"-highlightcolor", Obj(d->URUN_HDR)}});
  // Arama kutusu okutulan barkodu alır (sipariş penceresinin altında okutmaya kapalı).
  ui::kod_alani(s_e);
  s_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({6, 0})}, {"-ipady", 4}});
  auto sayi_lbl = etiket(y, ust, "", d->BG, d->FG2, ui::yt("Segoe UI", 10));
  sayi_lbl.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});

  auto kap = cerceve(y, w, d->PNL, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->BDR)}, {"-highlightcolor", Obj(d->BDR)}});
  kap.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 6})}});
  auto lb = tk::Widget::olustur(y, "listbox", kap,
                                {{"-bg", Obj(d->PNL)},
                                 {"-fg", Obj(d->FG)},
                                 {"-relief", "flat"},
                                 {"-bd", 0},
                                 {"-highlightthickness", 0},
                                 {"-font", ui::yt("Segoe UI", 12).tcl(y)},
                                 {"-selectbackground", Obj(d->URUN_HDR)},
                                 {"-selectforeground", "white"},
                                 {"-activestyle", "none"}});
  auto s_sb = ui::Kaydirma::olustur(kap, {{"-orient", Obj("vertical")}, {"-command", Obj(lb.yol() + " yview")}});
  lb.ayarla("-yscrollcommand", Obj(s_sb.yol() + " set"));
  // Packed before the list, so the scrollbar gets its width first and the expanding list takes
  // what remains.
  s_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  lb.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 4}, {"-pady", 4}});

  auto alt_b = cerceve(y, w, d->BG);
  alt_b.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});

  // Holds one barcode per list row, in the same order. Both closures need this one vector;
  // capturing it by value would leave sec_al with an empty copy.
  auto sec_bc = std::make_shared<std::vector<std::string>>();
  std::weak_ptr<SiparisPenceresi> z = d;
  auto doldur = [z, s_var, lb, sayi_lbl, sec_bc] {
    auto s = z.lock();
    if (!s || !s->acik()) return;
    // Sıra dizinde hazır: her tuşta yalnızca süzülür, liste tek çağrıyla doldurulur.
    const auto dizin = s->dizinler->al();
    const auto satirlar = dizin->secici(s_var.metin());
    // List and barcodes are emptied and refilled together. If one kept old rows, a click could
    // return the barcode of another product.
    lb.komut("delete", {0, "end"});
    sec_bc->clear();
    sec_bc->reserve(satirlar.size());
    std::vector<Obj> ekle;
    ekle.reserve(satirlar.size() + 2);
    ekle.emplace_back("insert");
    ekle.emplace_back("end");
    for (const auto* g : satirlar) {
      ekle.emplace_back("  " + std::string(g->ad));
      // The text is copied into the vector's own strings, so choosing a row later does not need
      // the index that supplied it.
      sec_bc->emplace_back(g->barkod);
    }
    if (!satirlar.empty()) lb.komut(ekle);
    sayi_lbl.ayarla("-text", Obj(std::to_string(satirlar.size()) + " ürün"));
    // With no match the label reads 0 ürün and there is no row to select, so these calls are
    // skipped.
    if (!satirlar.empty()) {
      lb.komut("selection", {"clear", 0, "end"});
      lb.komut("selection", {"set", 0});
      lb.komut("activate", {0});
    }
  };
  std::weak_ptr<ui::IkincilPencere> sz = sec;
  // Shared by the button, the double click and Enter. It takes the row from the list's selection,
  // not from the event, so the three callers need no arguments of their own.
  auto sec_al = [z, sz, lb, sec_bc]() -> tk::Sonuc {
    auto s = z.lock();
    auto pen = sz.lock();
    if (!s || !s->acik() || !pen || !pen->var_mi()) return tk::Sonuc::Kes;
    const auto i = alinacak_satir(secim(lb), sec_bc->size());
    if (!i) return tk::Sonuc::Kes;
    const std::string bc = (*sec_bc)[*i];
    // The picker holds the grab, so it is closed before the order window goes on. The barcode must
    // be set before barkod_ara, which gets no argument here.
    pen->destroy();
    s->oneri_gizle();
    s->barkod_var.ata(Obj(bc));
    s->barkod_ara();
    return tk::Sonuc::Kes;
  };
  // Just the font size and padding are chosen here; the order window is passed along so that the
  // helper can use its settings.
  auto secb = sec_dugmesi(y, alt_b, *d, {.punto = 12, .padx = 18, .pady = 6});
  secb.ayarla("-command", tk::Geri([sec_al] { sec_al(); }));
  secb.pack({{"-side", "left"}});
  etiket(y, alt_b, "çift tıkla da seçebilirsiniz", d->BG, d->FG2, ui::yt("Segoe UI", 10, {"italic"}))
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  auto vazgec = tk::Widget::olustur(y, "button", alt_b,
                                    {{"-text", "Vazgeç"},
                                     {"-bg", Obj(d->PNL)},
                                     {"-fg", Obj(d->FG2)},
                                     {"-relief", "flat"},
                                     {"-bd", 0},
                                     {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                     {"-cursor", "hand2"},
                                     {"-padx", 12},
                                     {"-pady", 6}});
  vazgec.ayarla("-command", tk::Geri([sz] {
                  if (auto pen = sz.lock(); pen && pen->var_mi()) pen->destroy();
                }));
  vazgec.pack({{"-side", "right"}});

  s_var.izle(doldur);
  // The first click of a double click has already selected the row through Tk's own listbox
  // binding, so sec_al finds the right one when this handler runs.
  auto sec_olay = tk::OlayGeri([sec_al](const tk::Olay&) { return sec_al(); });
  lb.bagla("<Double-Button-1>", sec_olay);
  lb.bagla("<Return>", sec_olay);
  s_e.bagla("<Return>", sec_olay);
  s_e.bagla("<Down>", tk::OlayGeri([lb](const tk::Olay&) {
              lb.focus_set();
              return tk::Sonuc::Kes;
            }));
  // The first fill, with an empty search text. The variable has not changed since its trace was
  // set, so without this call the picker would open with an empty list.
  doldur();
  s_e.focus_set();
  cocuk_pencere_odagi(d, sec, s_e);
  ui::tl_goster(sec);
}

}  // namespace morvadelin::orders
