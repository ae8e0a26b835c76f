/*
 * Shows a small form for a barcode and a product name, and on saving decides where the product
 * goes. The outcome of yeni_urun steers the save handler: a missing name keeps the form open, a
 * basket outcome stays within the order, and a catalogue outcome writes to the database, updates
 * the cache and then runs the order window's barcode lookup. The handlers reach both windows
 * through weak pointers, since either may be gone by the time of a click.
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

// The two texts only prefill the fields. Saving reads the fields again, so the user's edits win
// over what the caller passed.
void yeni_urun_penceresi(const std::shared_ptr<SiparisPenceresi>& d, const std::string& barkod,
                         const std::string& urun_adi) {
  auto& y = d->dlg->y();
  const std::string zemin = zemin_rengi();
  auto f = ui::ikincil_pencere(d->dlg->widget(), ui::PencereTuru::istenen, {{"-bg", Obj(zemin)}});
  d->urun_formu = f;
  f->title("Yeni Ürün Ekle");
  f->resizable(false, false);
  f->grab_set();
  const tk::Widget w = f->widget();
  auto sat = [&](const std::string& lbl, const std::string& val, int gen) {
    auto r = cerceve(y, w, zemin);
    r.pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", 4}});
    // Tk counts this width in characters. Both labels get the same 12, so the two entries start at
    // the same horizontal position.
    etiket(y, r, lbl, zemin, T::YAZI2, ui::yt("Segoe UI", 11), {{"-width", 12}, {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    tk::Degisken v(y, Obj(val));
    v.pencereye_bagla(w);
    const tk::Widget e = tk::Widget::olustur(y, "entry", r,
                        {{"-textvariable", Obj(v.ad())},
                         {"-width", gen},
                         {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                         {"-relief", "flat"},
                         {"-bd", 0},
                         {"-highlightthickness", 1},
                         {"-highlightbackground", Obj(T::KENAR)},
                         {"-highlightcolor", Obj(T::MAVI)}});
    e.pack({{"-side", "left"}, {"-ipady", 3}});
    // Barkod alanı okutulan kodu alır (sipariş penceresinin altında okutmaya kapalı).
    if (lbl == "Barkod:") ui::kod_alani(e);
    return v;
  };
  // This label text is also the condition inside sat that makes the entry a code field. The two
  // strings must stay identical: if just one is changed, the barcode entry is no longer registered
  // with ui::kod_alani.
  const tk::Degisken bc_var2 = sat("Barkod:", barkod, 30);
  const tk::Degisken ad_var2 = sat("Ürün Adı:", urun_adi, 34);
  cocuk_pencere_odagi(d, f, tk::Widget(y, w.yol()));
  etiket(y, w, "Barkod eklenmesi tavsiye edilir. Barkodsuz ürün yalnız bu siparişe eklenir,\nürün kataloğuna kaydedilmez.",
         zemin, T::SARI_YAZI, ui::yt("Segoe UI", 10), {{"-justify", "left"}})
      .pack({{"-anchor", "w"}, {"-padx", 20}, {"-pady", Obj::liste({2, 0})}});
  auto bf = cerceve(y, w, zemin);
  bf.pack({{"-pady", 10}});
  std::weak_ptr<SiparisPenceresi> z = d;
  std::weak_ptr<ui::IkincilPencere> fz = f;
  auto kaydet2 = [z, fz, bc_var2, ad_var2] {
    auto s = z.lock();
    auto form = fz.lock();
    if (!s || !s->acik() || !form || !form->var_mi()) return;
    const YeniUrun r = yeni_urun(bc_var2.metin(), ad_var2.metin(), s->adet_var.metin(), s->urunler);
    // bc and ad refer into r, which lives until the handler ends, so both can still be used after
    // the form is destroyed.
    const std::string& bc = r.kalem.barkod;
    const std::string& ad = r.kalem.ad;
    switch (r.tur) {
      case YeniUrun::Tur::AdEksik:
        // Returns without closing the form, so the typed barcode is kept and the user can fill in
        // the name and save again.
        s->h->iletiler.goster({"Eksik", "Ürün adını yazın.", "warning", "ok", form->yol()});
        return;
      case YeniUrun::Tur::Zaten:
      case YeniUrun::Tur::Sepete:
        // Barkodsuz ürün yalnızca bu siparişin sepetine girer; katalog ona hiç dokunmaz.
        if (r.tur == YeniUrun::Tur::Zaten) {
          s->durum_yaz("ℹ Zaten listede", s->YEL);
        } else {
          // Appended before liste_guncelle, so that the refresh can already see the new line.
          s->urunler.push_back(r.kalem);
          s->liste_guncelle();
          s->durum_yaz(eklendi_metni(ad, r.kalem.adet), s->GRN);
        }
        s->adet_var.ata(Obj("1"));
        form->destroy();
        s->barkod_kutu.focus_set();
        return;
      case YeniUrun::Tur::Kataloga:
        // Leaves the switch, not the handler: this is the one outcome that goes on to the database
        // code below.
        break;
    }
    try {
      data::Baglanti con = s->baglan();
      katalog_urun_yaz(con, bc, ad);
      s->dizinler->onbellek().ekle(bc, ad);
    } catch (const std::exception& e) {
      // The form is still open at this point and the order window's barcode box is unchanged, so
      // the user can try again after closing the message.
      s->h->iletiler.goster({"Hata", e.what(), "error", "ok", form->yol()});
      return;
    }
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
                                    {"-bg", Obj(T::IPTAL_ZEMIN)},
                                    {"-fg", "white"},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                    {"-cursor", "hand2"},
                                    {"-padx", 10},
                                    {"-pady", 4}});
  // Captures the form alone: cancelling closes it and leaves basket, quantity and catalogue as
  // they were.
  iptal.ayarla("-command", tk::Geri([fz] {
                 if (auto form = fz.lock(); form && form->var_mi()) form->destroy();
               }));
  iptal.pack({{"-side", "left"}});
  // 420 x 175; buradaki yazı aileleri daha geniş: not satırı kesilmesin diye içerik isterse büyür.
  w.update_idletasks();
  ui::ekran_orta(*f, std::max(420, w.winfo_reqwidth()), std::max(175, w.winfo_reqheight()));
  ui::tl_goster(f);
}

}  // namespace morvadelin::orders
