/*
 * Builds the product section of the order window and carries an item from search to basket. Typing
 * in barkod_kutu refreshes the suggestion list; Enter, a double click or the select button leads
 * to barkod_ara, which stores a hit in bulunan, and adet_ekle then moves it with its quantity into
 * urunler. liste_guncelle redraws the basket from urunler, while edits in a row write straight
 * back to it. oneri_bc runs parallel to the listbox rows, and eksik holds the text behind a
 * clickable "not in catalogue" message. urun_bolumunu_kur has to run first, since the methods use
 * the widgets and variables it creates.
 */
#include "orders/siparis_penceresi.h"

#include <algorithm>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "orders/pencere_parcalari.h"
#include "orders/siparis_bolumleri.h"
#include "orders/urun_pencereleri.h"
#include "directory/kayit_diyalogu.h"
#include "messages/whatsapp.h"
#include "tk/yorumlayici.h"
#include "ui/acilis_ortami.h"
#include "ui/ipucu.h"
#include "ui/okutma_reddi.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::orders {

using tk::Obj;
using ui::R;
using ui::T;

void urun_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  // Set before any widget is made, because the entry highlights and the list's selection colour
  // below read it.
  d->URUN_HDR = T::BASARI;
  auto urun_f = cerceve(y, d->icerik_f, d->CARD, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->BDR)}, {"-highlightcolor", Obj(d->BDR)}});
  urun_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 0})}});
  auto urun_hdr_f = cerceve(y, urun_f, d->HDR);
  urun_hdr_f.pack({{"-fill", "x"}});
  cerceve(y, urun_hdr_f, d->URUN_ACC, {{"-width", 3}}).pack({{"-side", "left"}, {"-fill", "y"}});
  etiket(y, urun_hdr_f, "  ②  ÜRÜN", d->HDR, d->URUN_ACC, ui::yt("Segoe UI", 11, {"bold"}),
         {{"-anchor", "w"}, {"-pady", 7}})
      .pack({{"-side", "left"}});
  d->barkod_f = cerceve(y, urun_f, d->CARD);
  d->barkod_f.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", Obj::liste({8, 2})}});
  etiket(y, d->barkod_f, "Ürün:", d->CARD, d->FG2, ui::yt("Segoe UI", 11)).pack({{"-side", "left"}});
  d->barkod_var = tk::Degisken(y, Obj(""));
  d->barkod_var.pencereye_bagla(d->dlg->widget());
  d->barkod_kutu = giris_kutusu(y, d->barkod_f, d->barkod_var, *d, 14,
                                {{"-highlightcolor", Obj(d->URUN_HDR)}, {"-width", 14}});
  ui::kod_alani(d->barkod_kutu);
  d->barkod_kutu.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({6, 8})}});
  d->urun_ipucu = etiket(y, d->barkod_f, "barkod okutun ya da ad yazın", d->PNL, ipucu_grisi(), ui::yt("Segoe UI", 11));
  // The hint is a label lying on top of the entry, so it receives the click itself; without this
  // binding, clicking the hint text would not put the cursor in the box.
  d->urun_ipucu.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.barkod_kutu.focus_set(); })));

  etiket(y, d->barkod_f, "Adet:", d->CARD, d->FG2, ui::yt("Segoe UI", 11)).pack({{"-side", "left"}});
  d->adet_var = tk::Degisken(y, Obj("1"));
  d->adet_kutu = giris_kutusu(y, d->barkod_f, d->adet_var, *d, 14,
                              {{"-highlightcolor", Obj(d->URUN_HDR)}, {"-width", 4}, {"-justify", "center"}});
  ui::sayi_alani(d->adet_kutu);
  d->adet_kutu.pack({{"-side", "left"}, {"-padx", Obj::liste({4, 0})}});
  d->sec_btn = sec_dugmesi(y, d->barkod_f, *d, {.punto = 11, .padx = 14, .pady = 3}, {{"-highlightthickness", 0}});
  d->sec_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  // The parent is icerik_f, not urun_f: Tk clips a child to its parent, and the floating list has
  // to reach past the lower edge of this section. barkod_f lies inside icerik_f, which is what
  // lets oneri_goster place the list relative to it.
  d->oneri_f = cerceve(y, d->icerik_f, d->CARD);
  d->oneri_liste = tk::Widget::olustur(y, "listbox", d->oneri_f,
                                       {{"-bg", Obj(d->PNL)},
                                        {"-fg", Obj(d->FG)},
                                        {"-relief", "flat"},
                                        {"-bd", 0},
                                        {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                        {"-height", 5},
                                        {"-highlightthickness", 1},
                                        {"-highlightbackground", Obj(d->BDR)},
                                        {"-highlightcolor", Obj(d->URUN_HDR)},
                                        {"-selectbackground", Obj(d->URUN_HDR)},
                                        {"-selectforeground", "white"},
                                        {"-activestyle", "none"}});
  d->oneri_liste.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", Obj::liste({2, 0})}});
  d->urun_durum_lbl = etiket(y, d->barkod_f, "", d->CARD, d->FG2, ui::yt("Segoe UI", 10, {"italic"}),
                             {{"-anchor", "w"}, {"-justify", "left"}});
  d->urun_durum_lbl.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});

  // The header buttons hold a weak pointer, so a command still attached to a button does not keep
  // the window object alive. acik() is asked as well, since the object can outlive the window on
  // screen.
  baslik_dugmesi(y, urun_hdr_f, "➕ Ürün Ekle", d->HDR, d->URUN_ACC,
                 [z = std::weak_ptr<SiparisPenceresi>(d)] {
                   if (auto s = z.lock(); s && s->acik()) yeni_urun_penceresi(s);
                 })
      .pack({{"-side", "right"}, {"-padx", 8}});
  baslik_dugmesi(y, urun_hdr_f, "🔎 Ürün Seç", d->HDR, d->URUN_ACC, [z = std::weak_ptr<SiparisPenceresi>(d)] {
                  if (auto s = z.lock(); s && s->acik()) urun_secici(s);
                })
      .pack({{"-side", "right"}});
  d->urun_liste_f = cerceve(y, urun_f, d->CARD);
  d->urun_liste_f.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", Obj::liste({2, 8})}});

  d->oneri_liste.bagla("<Double-Button-1>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.oneriden_al(); }));
  d->oneri_liste.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.oneriden_al(); }));
  // Escape yalnızca öneriyi gizler: pencereye ulaşsa yazılan sipariş de giderdi.
  d->oneri_liste.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                         s.oneri_gizle();
                         s.barkod_kutu.focus_set();
                         return tk::Sonuc::Kes;
                       }));
  // Bound once for the label's whole life. Whether a click does anything is decided in eksigi_ekle
  // by eksik, so changing the message needs no rebinding.
  d->urun_durum_lbl.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.eksigi_ekle(); })));
  d->sec_btn.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.sec_bas(); })));
  d->barkod_kutu.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.barkod_enter(); }));
  d->barkod_kutu.bagla("<Down>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.asagi(); }));
  // Escape önce açık öneriyi kapatır; öneri yoksa pencerenin kapatma isteğine gider.
  d->barkod_kutu.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                         // Must be read before oneri_gizle, which empties oneri_bc and unmaps the
                         // frame; read afterwards it would come out false and Escape would go on
                         // to the window.
                         const bool acikti = !s.oneri_bc.empty() || s.oneri_f.winfo_ismapped();
                         s.oneri_gizle();
                         return acikti ? tk::Sonuc::Kes : tk::Sonuc::Devam;
                       }));
  d->adet_kutu.bagla("<Return>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.adet_ekle(); })));
  // The watch is attached after the list, the hint and the status label exist, because its
  // handlers touch all of them. It follows the variable, so assignments made in code, such as
  // clearing the box after an addition, refresh the suggestions and the hint too.
  d->barkod_var.izle(cagir(d, [](SiparisPenceresi& s) {
    s.oneri_tazele();
    s.urun_ipucu_tazele();
  }));
  // First drawing: the watch has not fired yet, so the hint and the empty basket text are put up
  // by hand.
  d->urun_ipucu_tazele();
  d->liste_guncelle();
}

// Shows the hint while the box is empty and takes it away at the first character. It is placed
// inside the entry, centred by -rely 0.5 with anchor w: in an entry 30 pixels high the middle of
// the text sits at 15.
void SiparisPenceresi::urun_ipucu_tazele() {
  // Pencere yok edilirken: ipucu da gidiyor.
  tk::sessiz_gec([&] {
    if (!barkod_var.metin().empty())
      urun_ipucu.place_forget();
    else
      urun_ipucu.place({{"-in", Obj(barkod_kutu.yol())}, {"-x", 4}, {"-rely", 0.5}, {"-anchor", "w"}});
  });
}

void SiparisPenceresi::durum_yaz(const std::string& metin, const std::string& renk) {
  // An ordinary message must drop the missing item; otherwise a click on it would still open the
  // new product window. The cursor and font are reset for the same reason: durum_eksik leaves them
  // looking like a link.
  eksik.clear();
  urun_durum_lbl.ayarla({{"-text", Obj(metin)},
                         {"-fg", Obj(renk)},
                         {"-cursor", ""},
                         {"-font", ui::yt("Segoe UI", 10, {"italic"}).tcl(urun_durum_lbl.y())}});
}

// Counterpart of durum_yaz: the message becomes a link, and deger is kept apart from the displayed
// text because eksigi_ekle builds the new product form from it.
void SiparisPenceresi::durum_eksik(const std::string& deger, const std::string& metin) {
  eksik = deger;
  urun_durum_lbl.ayarla({{"-text", Obj(metin)},
                         {"-fg", Obj(RED)},
                         {"-cursor", "hand2"},
                         {"-font", ui::yt("Segoe UI", 10, {"bold", "underline"}).tcl(urun_durum_lbl.y())}});
}

void SiparisPenceresi::eksigi_ekle() {
  // Empty means that the label shows an ordinary message or nothing, so the click is ignored.
  if (eksik.empty()) return;
  const UrunFormu f = eksik_urun_formu(eksik);
  yeni_urun_penceresi(shared_from_this(), f.barkod, f.ad);
}

// The list's top edge is the row's height plus 2 pixels: under a row 34 pixels high it starts at
// 36. -relwidth 1.0 keeps it as wide as the row when the window is resized.
void SiparisPenceresi::oneri_goster() {
  // Pencere yok edilirken: gösterilecek yer kalmadı.
  tk::sessiz_gec([&] {
    // Liste düzenin dışında, satırın hemen altında yüzer: sepet yerinden oynamaz.
    oneri_f.place({{"-in", Obj(barkod_f.yol())},
                   {"-x", 0},
                   {"-rely", 1.0},
                   {"-y", 2},
                   {"-anchor", "nw"},
                   {"-relwidth", 1.0}});
    // Sections created later under icerik_f stack above this frame, so without the lift they would
    // cover the list.
    oneri_f.lift();
  });
}

void SiparisPenceresi::oneri_gizle() {
  // Done outside sessiz_gec, so the barcodes are gone even if the Tk calls fail. The key and
  // button handlers judge from oneri_bc whether there is a suggestion to take.
  oneri_bc.clear();
  // Pencere yok edilirken: kutu zaten gidiyor.
  tk::sessiz_gec([&] {
    oneri_liste.komut("delete", {0, "end"});
    oneri_f.place_forget();
  });
}

// Turns the typed text into one of three states. Gizle hides the list and leaves the status
// message alone, Yok hides it and offers the text as a new product, and otherwise the rows are
// refilled and their number is shown.
void SiparisPenceresi::oneri_tazele() {
  const std::string metin = barkod_var.metin();
  // r.satirlar holds pointers rather than copies, so dizin stays in scope until the loop has
  // copied the names and barcodes out.
  const auto dizin = dizinler->al();
  const auto r = dizin->oneriler(metin);
  if (r.tur == KatalogDizini::Oneriler::Tur::Gizle) {
    oneri_gizle();
    return;
  }
  if (r.tur == KatalogDizini::Oneriler::Tur::Yok) {
    oneri_gizle();
    durum_eksik(core::kirp(metin), "⚠ Katalogda yok — EKLE");
    return;
  }
  oneri_bc.clear();
  oneri_liste.komut("delete", {0, "end"});
  // All rows go in with one insert call, each name as its own argument, so spaces inside a name do
  // not split it. Two hits give: insert end "  A" "  B".
  std::vector<Obj> ekle = {Obj("insert"), Obj("end")};
  for (const auto* g : r.satirlar) {
    ekle.emplace_back("  " + std::string(g->ad));
    // Pushed in the same order as the names, so listbox row i and oneri_bc[i] are the same
    // product; oneriden_al depends on this.
    oneri_bc.emplace_back(g->barkod);
  }
  oneri_liste.komut(ekle);
  const int n = static_cast<int>(r.satirlar.size());
  // The list shrinks to its content up to six lines: 3 hits give 3 lines, 9 hits give 6 and the
  // rest are reached by scrolling.
  oneri_liste.ayarla("-height", Obj(std::min(n, 6)));
  oneri_goster();
  durum_yaz(std::to_string(n) + " sonuç", FG2);
}

tk::Sonuc SiparisPenceresi::oneriden_al() {
  const auto i = alinacak_satir(secim(oneri_liste), oneri_bc.size());
  if (!i) return tk::Sonuc::Kes;
  // A copy, not a reference: oneri_gizle on the next line clears oneri_bc.
  const std::string bc = oneri_bc[*i];
  oneri_gizle();
  // The chosen barcode goes through the box because barkod_ara reads its input from there; picked
  // and typed products thus share one lookup and one duplicate check.
  barkod_var.ata(Obj(bc));
  barkod_ara();
  return tk::Sonuc::Kes;
}

tk::Sonuc SiparisPenceresi::asagi() {
  if (!oneri_bc.empty()) {
    oneri_liste.focus_set();
    oneri_liste.komut("selection", {"clear", 0, "end"});
    oneri_liste.komut("selection", {"set", 0});
    // Selecting a row does not move the listbox's keyboard position. With row 0 active as well,
    // the next Down goes to row 1 instead of continuing from wherever the last visit ended.
    oneri_liste.komut("activate", {0});
  }
  return tk::Sonuc::Kes;
}

tk::Sonuc SiparisPenceresi::barkod_enter() {
  switch (enter_adimi(!oneri_bc.empty(), barkod_var.metin())) {
    case UrunAdimi::Oneriden:
      return oneriden_al();
    case UrunAdimi::KaydaGec:
      // Boş kutuda Enter siparişi bitirir: kayıt düğmesi hazırsa klavye ona geçer.
      if (kaydet_btn.gecerli() && kaydet_btn.al("-state").metin() == "normal") kaydet_btn.focus_set();
      return tk::Sonuc::Kes;
    // Enter in the search box looks the text up afresh in both cases, even when an item is still
    // waiting in bulunan.
    case UrunAdimi::AdetEkle:
    case UrunAdimi::Ara:
      break;
  }
  barkod_ara();
  return tk::Sonuc::Devam;
}

void SiparisPenceresi::sec_bas() {
  switch (sec_adimi(!bulunan.bc.empty(), !oneri_bc.empty())) {
    case UrunAdimi::AdetEkle:
      adet_ekle();
      return;
    case UrunAdimi::Oneriden:
      oneriden_al();
      return;
    // Unlike Enter, a click here does not move the focus to the save button; both cases end in a
    // search.
    case UrunAdimi::KaydaGec:
    case UrunAdimi::Ara:
      barkod_ara();
      return;
  }
}

// Looks up the box's text against the catalogue and the basket. A miss or a duplicate reports
// itself, then empties the box for the next scan; Bos changes nothing; a hit goes on to adet_ekle,
// which does its own clearing.
void SiparisPenceresi::barkod_ara() {
  const auto katalog = dizinler->onbellek().katalog();
  const BarkodSonucu r = barkod_bul(barkod_var.metin(), *katalog, urunler);
  switch (r.tur) {
    case BarkodSonucu::Tur::Bos:
      return;
    case BarkodSonucu::Tur::Yok:
      // The missing text is stored in eksik by this call, so a later click on the label does not
      // need the box, which is emptied below.
      durum_eksik(r.bc, "⚠ Katalogda yok — EKLE");
      break;
    case BarkodSonucu::Tur::Zaten:
      durum_yaz("ℹ Zaten listede", YEL);
      break;
    case BarkodSonucu::Tur::Bulundu:
      // adet_ekle takes no arguments and reads the product from bulunan, so this has to be filled
      // before the call.
      bulunan = {r.bc, r.ad};
      adet_ekle();
      return;
  }
  barkod_var.ata(Obj(""));
  barkod_kutu.focus_set();
}

// Adds the product waiting in bulunan with the quantity from adet_kutu. With nothing waiting, the
// focus returns to the search box and the basket is untouched.
void SiparisPenceresi::adet_ekle() {
  if (bulunan.bc.empty()) {
    barkod_kutu.focus_set();
    return;
  }
  const auto n = eklenecek_adet(adet_var.metin());
  if (!n) {
    // Ürün bekler: adet düzeltilince Enter ya da Seç onu yeniden aramadan ekler.
    durum_yaz("⚠ Geçersiz adet", RED);
    adet_kutu.focus_set();
    return;
  }
  urunler.push_back({bulunan.bc, bulunan.ad, *n});
  liste_guncelle();
  durum_yaz(eklendi_metni(bulunan.ad, *n), GRN);
  // Cleared after the message above has used the name. Left filled, another Enter in the quantity
  // box would add the same product a second time.
  bulunan = {};
  barkod_var.ata(Obj(""));
  adet_var.ata(Obj("1"));
  barkod_kutu.focus_set();
}

void SiparisPenceresi::urun_sil(std::size_t i) {
  if (i >= urunler.size()) return;
  // Later items move down by one: with three items, removing index 1 brings item 2 to index 1. The
  // row handlers carry indices, so the list is rebuilt right after.
  urunler.erase(urunler.begin() + static_cast<std::ptrdiff_t>(i));
  liste_guncelle();
}

// Satırlar sepetten her seferinde yeniden kurulur; yalnızca ekleme ve çıkarma çağırır. Adet
// düzeltmeleri kutuyu yerinde değiştirir: imleç, odak ve kaydırma yerinde kalır.
void SiparisPenceresi::liste_guncelle() {
  auto& y = urun_liste_f.y();
  for (const auto& c : urun_liste_f.winfo_children()) c.destroy();
  // Comes before the early return for an empty basket, so removing the last item refreshes the
  // save state too.
  kaydet_tazele();
  if (urunler.empty()) {
    etiket(y, urun_liste_f, "Barkod okutun ya da ilaç adını yazıp Enter'a basın — ürün buraya eklenir.", CARD,
           ipucu_grisi(), ui::yt("Segoe UI", 10, {"italic"}))
        .pack({{"-anchor", "w"}});
    return;
  }
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  // Handlers made in this loop capture the index i and not the reference k, since push_back and
  // erase can move the elements of urunler. An index fits until the next rebuild.
  for (std::size_t i = 0; i < urunler.size(); ++i) {
    const SepetKalemi& k = urunler[i];
    auto satir = cerceve(y, urun_liste_f, PNL, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(BDR)}, {"-highlightcolor", Obj(BDR)}});
    satir.pack({{"-fill", "x"}, {"-pady", 2}});
    auto sil = tk::Widget::olustur(y, "button", satir,
                                   {{"-text", "✕"},
                                    {"-bg", Obj(PNL)},
                                    {"-fg", Obj(RED)},
                                    {"-activebackground", Obj(T::GRI)},
                                    {"-activeforeground", Obj(RED)},
                                    {"-font", ui::yt("Segoe UI", 13, {"bold"}).tcl(y)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-cursor", "hand2"},
                                    {"-highlightthickness", 0}});
    sil.ayarla("-command", tk::Geri([z, i] {
                 if (auto s = z.lock(); s && s->acik()) s->urun_sil(i);
               }));
    // Packed before the name so that it gets its space first; a long product name cannot push the
    // delete button out of the row.
    sil.pack({{"-side", "right"}, {"-padx", Obj::liste({4, 8})}});
    etiket(y, satir, k.ad, PNL, FG, ui::yt("Segoe UI", 12), {{"-anchor", "w"}})
        .pack({{"-side", "left"}, {"-padx", 8}, {"-pady", 5}});
    auto sag = cerceve(y, satir, PNL);
    sag.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 6})}});
    etiket(y, sag, "adet", PNL, FG2, ui::yt("Segoe UI", 10)).pack({{"-side", "right"}, {"-padx", Obj::liste({4, 2})}});
    tk::Degisken v(y, Obj(std::to_string(k.adet)));
    // Satır gidince izi de gider: değişken eski satırın işleyicisini yaşatmaz.
    v.pencereye_bagla(satir);
    // The handlers reach the variable by its Tcl name, because v itself ends with this turn of the
    // loop.
    const std::string vad = v.ad();
    auto kutu_degeri = [&y, vad] { return y.cagir({"set", Obj(vad)}).metin(); };
    auto kutuya = [&y, vad](int n) { y.cagir({"set", Obj(vad), Obj(std::to_string(n))}); };
    v.izle([z, i, kutu_degeri] {
      auto s = z.lock();
      if (!s || !s->acik()) return;
      const auto n = satir_adedi(kutu_degeri());
      // Text that satir_adedi rejects, such as a half-finished edit, leaves the last accepted
      // quantity in the basket.
      if (n && i < s->urunler.size()) s->urunler[i].adet = *n;
    });
    auto adim = [z, i, kutuya](int d) {
      auto s = z.lock();
      if (!s || !s->acik() || i >= s->urunler.size()) return;
      // Changes the text alone; the watch above carries the new number into urunler. The + and −
      // buttons and typing therefore update the basket along the same path.
      kutuya(adet_adimi(s->urunler[i].adet, d));
    };
    auto dugme = [&](const char* yazi, const std::string& renk, int d) {
      auto b = tk::Widget::olustur(y, "button", sag,
                                   {{"-text", yazi},
                                    {"-bg", Obj(PNL)},
                                    {"-fg", Obj(renk)},
                                    {"-activebackground", Obj(PNL)},
                                    {"-activeforeground", Obj(renk)},
                                    {"-font", ui::yt("Segoe UI", 15, {"bold"}).tcl(y)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-cursor", "hand2"},
                                    {"-padx", 6},
                                    {"-highlightthickness", 0}});
      b.ayarla("-command", tk::Geri([adim, d] { adim(d); }));
      b.pack({{"-side", "right"}});
    };
    // With -side right, what is packed first ends up furthest right, so the row reads −, box, +,
    // "adet" although the code creates them in the reverse order.
    dugme("+", GRN, 1);
    auto kutu = tk::Widget::olustur(y, "entry", sag,
                                    {{"-textvariable", Obj(vad)},
                                     {"-bg", Obj(T::PANEL)},
                                     {"-fg", Obj(ACC)},
                                     {"-insertbackground", Obj(FG)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", Obj(BDR)},
                                     {"-highlightcolor", Obj(GRN)},
                                     {"-font", ui::yt("Segoe UI", 13, {"bold"}).tcl(y)},
                                     {"-width", 3},
                                     {"-justify", "center"},
                                     {"-relief", "flat"},
                                     {"-bd", 0}});
    // Puts the stored quantity back when the box is left: if 3 was the last accepted value and the
    // text was then made invalid, 3 reappears. The bounds check covers an event that arrives after
    // the item has gone.
    kutu.bagla("<FocusOut>", tk::Geri([z, i, kutuya] {
                 auto s = z.lock();
                 if (s && s->acik() && i < s->urunler.size()) kutuya(s->urunler[i].adet);
               }));
    // Enter returns to the search box for the next product; Kes stops the key there, so it does
    // not reach the window's own bindings.
    kutu.bagla("<Return>", tk::OlayGeri([z](const tk::Olay&) {
                 if (auto s = z.lock(); s && s->acik()) s->barkod_kutu.focus_set();
                 return tk::Sonuc::Kes;
               }));
    ui::sayi_alani(kutu);
    kutu.pack({{"-side", "right"}, {"-ipady", 1}});
    dugme("−", RED, -1);
  }
  // Called after the rows are built: the widgets are new at every rebuild, and bindings on the
  // destroyed ones went with them.
  wheel_bagla(urun_liste_f);
}

}  // namespace morvadelin::orders
