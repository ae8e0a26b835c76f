/*
 * Builds two Tk dialogs on top of an order window: a form that adds a product by hand and a picker
 * that searches the catalogue. Each function creates its widgets and wires closures to buttons and
 * keys; the results come later, from those closures. They hold the order window and the dialog by
 * weak pointer and lock them before acting. A product with a barcode goes back through barkod_var
 * followed by barkod_ara, while one without is appended straight to urunler.
 */
#include "orders/urun_pencereleri.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "orders/pencere_parcalari.h"
#include "orders/siparis_penceresi.h"
#include "ui/ipucu.h"
#include "ui/tema.h"

namespace morvadelin::orders {

using tk::Obj;
using ui::R;
using ui::T;

void yeni_urun_penceresi(const std::shared_ptr<SiparisPenceresi>& d, const std::string& barkod,
                         const std::string& urun_adi) {
  auto& y = d->dlg->y();
  const std::string zemin = zemin_rengi();
  auto f = ui::ikincil_pencere(d->dlg->widget(), {{"-bg", Obj(zemin)}});
  d->urun_formu = f;
  f->title("Yeni Ürün Ekle");
  f->resizable(false, false);
  f->grab_set();
  const tk::Widget w = f->widget();
  // Builds one label and entry row and returns the variable behind the entry. It captures locals
  // by reference, so it must run before this function returns, as the two calls below do.
  auto sat = [&](const std::string& lbl, const std::string& val, int gen) {
    auto r = cerceve(y, w, zemin);
    r.pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", 4}});
    etiket(y, r, lbl, zemin, R("#5B6B82", "#8296AE"), ui::yt("Segoe UI", 11), {{"-width", 12}, {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    tk::Degisken v(y, Obj(val));
    v.pencereye_bagla(w);
    // The entry is joined to v by the variable's name alone: val shows up in the box, and
    // v.metin() later returns the edited text.
    tk::Widget::olustur(y, "entry", r,
                        {{"-textvariable", Obj(v.ad())},
                         {"-width", gen},
                         {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                         {"-relief", "flat"},
                         {"-bd", 0},
                         {"-highlightthickness", 1},
                         {"-highlightbackground", Obj(T::KENAR)},
                         {"-highlightcolor", Obj(T::MAVI)}})
        .pack({{"-side", "left"}, {"-ipady", 3}});
    return v;
  };
  const tk::Degisken bc_var2 = sat("Barkod:", barkod, 30);
  const tk::Degisken ad_var2 = sat("Ürün Adı:", urun_adi, 34);
  cocuk_pencere_odagi(d, f, tk::Widget(y, w.yol()));
  etiket(y, w, "Barkod eklenmesi tavsiye edilir. Barkodsuz ürün yalnız bu siparişe eklenir,\nürün kataloğuna kaydedilmez.",
         zemin, R("#A66A00", "#F5C451"), ui::yt("Segoe UI", 10), {{"-justify", "left"}})
      .pack({{"-anchor", "w"}, {"-padx", 20}, {"-pady", Obj::liste({2, 0})}});
  auto bf = cerceve(y, w, zemin);
  bf.pack({{"-pady", 10}});
  std::weak_ptr<SiparisPenceresi> z = d;
  std::weak_ptr<ui::IkincilPencere> fz = f;
  // Runs on Kaydet. The two variables are captured by value because the closure outlives this
  // function, and their text is read at click time. The switch handles four outcomes of yeni_urun;
  // three of them end the handler there.
  auto kaydet2 = [z, fz, bc_var2, ad_var2] {
    auto s = z.lock();
    auto form = fz.lock();
    if (!s || !s->acik() || !form || !form->var_mi()) return;
    const YeniUrun r = yeni_urun(bc_var2.metin(), ad_var2.metin(), s->adet_var.metin(), s->urunler);
    const std::string& bc = r.kalem.barkod;
    const std::string& ad = r.kalem.ad;
    switch (r.tur) {
      case YeniUrun::Tur::AdEksik:
        s->h->iletiler.goster({"Eksik", "Ürün adını yazın.", "warning", "ok", form->yol()});
        return;
      case YeniUrun::Tur::Zaten:
      case YeniUrun::Tur::Sepete:
        // Barkodsuz ürün yalnızca bu siparişin sepetine girer; katalog ona hiç dokunmaz.
        if (r.tur == YeniUrun::Tur::Zaten) {
          // The line already in the basket is left as it is: the quantity from the order window is
          // not added to it.
          s->durum_yaz("ℹ Zaten listede", s->YEL);
        } else {
          s->urunler.push_back(r.kalem);
          s->liste_guncelle();
          s->durum_yaz(eklendi_metni(ad, r.kalem.adet), s->GRN);
        }
        // Shared by both basket outcomes. If the box held 5, yeni_urun was already given that 5
        // above, and the next product starts again from 1.
        s->adet_var.ata(Obj("1"));
        form->destroy();
        s->barkod_kutu.focus_set();
        return;
      case YeniUrun::Tur::Kataloga:
        break;
    }
    try {
      // con lives inside the try block, so it is destroyed before barkod_ara runs, and an
      // exception from baglan is reported the same way as one from the write.
      data::Baglanti con = s->baglan();
      katalog_urun_yaz(con, bc, ad);
      // Reached once the write has returned without throwing, so a failed write puts nothing into
      // the cache.
      s->dizinler->onbellek().ekle(bc, ad);
    } catch (const std::exception& e) {
      s->h->iletiler.goster({"Hata", e.what(), "error", "ok", form->yol()});
      return;
    }
    // The form and its grab go first, so barkod_ara does not run underneath a modal window. Unlike
    // the basket outcomes, this path leaves adet_var alone, so the entered quantity is still in
    // the box when the lookup starts.
    form->destroy();
    s->barkod_var.ata(Obj(bc));
    s->barkod_ara();
  };
  auto kb2 = tk::Widget::olustur(y, "button", bf,
                                 {{"-text", "💾  Kaydet"},
                                  {"-bg", "#16A878"},
                                  {"-fg", "white"},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", ui::yt("Segoe UI", 11, {"bold"}).tcl(y)},
                                  {"-cursor", "hand2"},
                                  {"-padx", 12},
                                  {"-pady", 4}});
  kb2.ayarla("-command", tk::Geri(kaydet2));
  kb2.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
  auto iptal = tk::Widget::olustur(y, "button", bf,
                                   {{"-text", "İptal"},
                                    {"-bg", Obj(R("#2C4468", "#1D304D"))},
                                    {"-fg", "white"},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                    {"-cursor", "hand2"},
                                    {"-padx", 10},
                                    {"-pady", 4}});
  iptal.ayarla("-command", tk::Geri([fz] {
                 if (auto form = fz.lock(); form && form->var_mi()) form->destroy();
               }));
  iptal.pack({{"-side", "left"}});
  // 420 x 175; buradaki yazı aileleri daha geniş: not satırı kesilmesin diye içerik isterse büyür.
  w.update_idletasks();
  // The requested sizes are real only after the idle tasks have laid out the widgets. A request of
  // 460 by 160 gives a window of 460 by 175, since width and height each have their own minimum.
  ui::ekran_orta(*f, std::max(420, w.winfo_reqwidth()), std::max(175, w.winfo_reqheight()));
  ui::tl_goster(f);
}

// Typing refills the list through doldur and choosing a row goes through sec_al. The two meet in
// sec_bc, which maps list rows to barcodes.
void urun_secici(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  auto sec = ui::ikincil_pencere(d->dlg->widget(), {{"-bg", Obj(d->BG)}});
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
  // List and scrollbar call each other by widget path. The list is created first so that its path
  // can go into this command, and its own -yscrollcommand is set once the scrollbar exists.
  auto s_sb = ui::Kaydirma::olustur(kap, {{"-orient", Obj("vertical")}, {"-command", Obj(lb.yol() + " yview")}});
  lb.ayarla("-yscrollcommand", Obj(s_sb.yol() + " set"));
  s_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  lb.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 4}, {"-pady", 4}});

  auto alt_b = cerceve(y, w, d->BG);
  alt_b.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});

  // The barcode of list row i sits at index i. The vector is behind a shared pointer because
  // doldur and sec_al are copied into callbacks and must see the same contents.
  auto sec_bc = std::make_shared<std::vector<std::string>>();
  std::weak_ptr<SiparisPenceresi> z = d;
  auto doldur = [z, s_var, lb, sayi_lbl, sec_bc] {
    auto s = z.lock();
    if (!s || !s->acik()) return;
    // Sıra dizinde hazır: her tuşta yalnızca süzülür, liste tek çağrıyla doldurulur.
    const auto dizin = s->dizinler->al();
    // The rows come back as pointers, so dizin is kept in a local for as long as they are read.
    const auto satirlar = dizin->secici(s_var.metin());
    lb.komut("delete", {0, "end"});
    sec_bc->clear();
    sec_bc->reserve(satirlar.size());
    std::vector<Obj> ekle;
    // Two extra places are for the words insert and end: three matches make one command of five
    // words.
    ekle.reserve(satirlar.size() + 2);
    ekle.emplace_back("insert");
    ekle.emplace_back("end");
    for (const auto* g : satirlar) {
      ekle.emplace_back("  " + *g->ad);
      sec_bc->push_back(*g->barkod);
    }
    if (!satirlar.empty()) lb.komut(ekle);
    sayi_lbl.ayarla("-text", Obj(std::to_string(satirlar.size()) + " ürün"));
    // Row 0 is selected after a refill that found something, so Enter in the search box takes the
    // first match without a visit to the list.
    if (!satirlar.empty()) {
      lb.komut("selection", {"clear", 0, "end"});
      lb.komut("selection", {"set", 0});
      lb.komut("activate", {0});
    }
  };
  std::weak_ptr<ui::IkincilPencere> sz = sec;
  auto sec_al = [z, sz, lb, sec_bc]() -> tk::Sonuc {
    auto s = z.lock();
    auto pen = sz.lock();
    if (!s || !s->acik() || !pen || !pen->var_mi()) return tk::Sonuc::Kes;
    // The chosen row is checked against the number of barcodes before it is used as an index.
    // Without a result the picker stays open and the barcode box is not touched.
    const auto i = alinacak_satir(secim(lb), sec_bc->size());
    if (!i) return tk::Sonuc::Kes;
    // Copied before the picker is destroyed, so the steps after that depend neither on the list
    // nor on sec_bc.
    const std::string bc = (*sec_bc)[*i];
    pen->destroy();
    s->oneri_gizle();
    s->barkod_var.ata(Obj(bc));
    s->barkod_ara();
    return tk::Sonuc::Kes;
  };
  auto secb = tk::Widget::olustur(y, "button", alt_b,
                                  {{"-text", "Seç"},
                                   {"-bg", Obj(d->URUN_HDR)},
                                   {"-fg", "white"},
                                   {"-activebackground", Obj(d->URUN_HDR)},
                                   {"-activeforeground", "white"},
                                   {"-relief", "flat"},
                                   {"-bd", 0},
                                   {"-font", ui::yt("Segoe UI", 12, {"bold"}).tcl(y)},
                                   {"-cursor", "hand2"},
                                   {"-padx", 18},
                                   {"-pady", 6}});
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

  // From here on a change of the search text runs doldur. Registering it does not fill the list,
  // which is why doldur is also called once by hand below.
  s_var.izle(doldur);
  auto sec_olay = tk::OlayGeri([sec_al](const tk::Olay&) { return sec_al(); });
  lb.bagla("<Double-Button-1>", sec_olay);
  lb.bagla("<Return>", sec_olay);
  s_e.bagla("<Return>", sec_olay);
  // Moves the keyboard from the search box into the list. Row 0 is already selected and active
  // after a refill with matches, so the first Down only changes focus and the next one goes to row
  // 1.
  s_e.bagla("<Down>", tk::OlayGeri([lb](const tk::Olay&) {
              lb.focus_set();
              return tk::Sonuc::Kes;
            }));
  doldur();
  s_e.focus_set();
  cocuk_pencere_odagi(d, sec, s_e);
  ui::tl_goster(sec);
}

}  // namespace morvadelin::orders
