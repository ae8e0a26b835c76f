// Not düzenleyicisi ve hızlı not. Pencere açılır açılmaz metin alanı odaktadır: barkod okuyucunun
// klavye gibi yazdığı her şey notun metnine düşer. Renkler açılışta temadan bir kez okunur.
#include <exception>
#include <memory>
#include <string>

#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "data/kosullu_yazim.h"
#include "tasks/duzenleyici_kurallari.h"
#include "tasks/gorevler.h"
#include "tasks/secici.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::tasks {

namespace {

using tk::Obj;
using ui::T;

// State of one open editor, shared between the dialog builder and its callbacks. The shared_ptr
// goes to y.tut under the window's path, while the callbacks built here hold weak pointers and
// return quietly once the state is gone. A strong capture in a widget callback would tie the state
// to its own widgets.
struct NotDuzenleyici {
  // Empty means a new note. Otherwise this is the record as it was when the window opened, and
  // saving compares the database against it, so it must not be changed while the user types.
  std::optional<NotKaydi> notu;
  // May be empty. It runs after a successful save, once the window has been closed, and not after
  // a cancel or a failed save.
  std::function<void()> kaydedilince;
  std::shared_ptr<ui::Pencere> dlg;
  tk::Widget gvd, b_e, icerik_t, tarih_e, saat_e;
  tk::Degisken baslik_var, renk_var, sabit_var, hat_var, tarih_var, saat_var;
  // Colour key and chip in display order. renk_boya walks this list, so a chip that is not added
  // here never gets its selection border.
  std::vector<std::pair<std::string, tk::Widget>> renk_btn;
  std::string bg, fg, bord;
};

tk::Widget yap(const tk::Widget& ust, std::string_view sinif, const tk::Secenekler& s) {
  return tk::Widget::olustur(ust.y(), sinif, ust, s);
}

// Reads the selection back from renk_var instead of taking it as an argument, so the variable must
// be set before this is called. The selected chip gets a 3 pixel border and the others go back to
// 1.
void renk_boya(const NotDuzenleyici& d) {
  const std::string secili = d.renk_var.metin();
  for (const auto& [anahtar, chip] : d.renk_btn) {
    chip.yasiyorsa([&] {
      if (anahtar == secili)
        chip.ayarla({{"-highlightthickness", 3}, {"-highlightbackground", Obj(T::NAVY)}});
      else
        chip.ayarla({{"-highlightthickness", 1}, {"-highlightbackground", Obj(d.bord)}});
    });
  }
}

// Puts the caption in column 0 of the given grid row. The number must match the row of the field
// placed in column 1, or caption and field drift apart.
void etiket(const NotDuzenleyici& d, const std::string& metin, int satir) {
  yap(d.gvd, "label",
      {{"-text", Obj(metin)}, {"-bg", Obj(d.bg)}, {"-fg", Obj(d.fg)}, {"-font", T::f(9, true).tcl(d.gvd.y())}, {"-anchor", "w"}})
      .grid({{"-row", satir}, {"-column", 0}, {"-sticky", "nw"}, {"-padx", Obj::liste({0, 10})}, {"-pady", 6}});
}

}  // namespace

// Builds the window from top to bottom, fills it from the given record or with defaults, and
// returns while it is still open. Saving happens later in the kaydet lambda, reached from the
// button or Ctrl+Enter. After a conflict the method can call itself again with a freshly read
// record.
void Gorevler::not_ekle_dialog(std::function<void()> kaydedilince, std::optional<NotKaydi> notu) {
  // Without an interpreter nothing opens, and the callback is dropped without being called.
  if (!y_) return;
  auto& y = *y_;
  auto d = std::make_shared<NotDuzenleyici>();
  d->notu = std::move(notu);
  d->kaydedilince = std::move(kaydedilince);
  d->bg = T::ZEMIN;
  d->fg = T::YAZI;
  d->bord = T::KENAR;
  // Asked of d->notu because the parameter has already been moved from. The flag only chooses the
  // titles; saving looks at notu again.
  const bool yeni = !d->notu;

  d->dlg = h_.sayfalar.ic_pencere();
  auto& dlg = *d->dlg;
  dlg.title(yeni ? "Yeni Not" : "Not");
  dlg.arka_plan(d->bg);
  dlg.resizable(false, false);
  dlg.ortala(560, 530);
  dlg.yakala();
  const tk::Widget w = dlg.widget();
  y.tut(w.yol(), "not_duzenleyici", d);
  // Dolu başlığa ve not kutusuna okutulan kod yazılmaz.
  ui::okutmaya_kapat(w);
  // The lambdas below copy this weak pointer and lock it on each call, so an event that arrives
  // after the state has been released does nothing.
  std::weak_ptr<NotDuzenleyici> zayif = d;

  yap(w, "label",
      {{"-text", Obj(yeni ? "YENİ NOT" : "NOTU DÜZENLE")},
       {"-bg", Obj(T::NAVY)},
       {"-fg", "#FFFFFF"},
       {"-font", T::f(11, true).tcl(y)},
       {"-pady", 10}})
      .pack({{"-fill", "x"}});
  // Düğme satırı gövdeden önce yerleşir: gövde uzasa da pencerenin dışına itilmesin.
  auto alt = yap(w, "frame", {{"-bg", Obj(d->bg)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 20}, {"-pady", 14}});
  d->gvd = yap(w, "frame", {{"-bg", Obj(d->bg)}});
  d->gvd.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 20}, {"-pady", Obj::liste({14, 0})}});
  // Column 1 takes the spare width, which is what lets the fields with sticky "ew" stretch beside
  // the fixed captions.
  y.cagir({"grid", "columnconfigure", d->gvd.yol(), 1, "-weight", 1});

  // 0: başlık
  etiket(*d, "Başlık", 0);
  // A record without a title and a new note both start with an empty field. On saving, an empty
  // field becomes NULL again.
  d->baslik_var = tk::Degisken(y, Obj(d->notu && d->notu->baslik ? *d->notu->baslik : std::string()));
  d->baslik_var.pencereye_bagla(w);
  d->b_e = T::giris(d->gvd, &d->baslik_var, 0, T::f(10));
  d->b_e.grid({{"-row", 0}, {"-column", 1}, {"-sticky", "ew"}, {"-pady", 6}, {"-ipady", 4}});

  // 1: metin
  etiket(*d, "Not", 1);
  // The frame draws the one pixel border because the text widget inside has its own border and
  // highlight set to zero. Both highlight colours are equal, so focus does not change the look.
  auto cerceve = yap(d->gvd, "frame",
                     {{"-bg", Obj(T::PANEL)},
                      {"-highlightthickness", 1},
                      {"-highlightbackground", Obj(d->bord)},
                      {"-highlightcolor", Obj(d->bord)}});
  cerceve.grid({{"-row", 1}, {"-column", 1}, {"-sticky", "ew"}, {"-pady", 6}});
  d->icerik_t = yap(cerceve, "text",
                    {{"-height", 8},
                     {"-wrap", "word"},
                     {"-font", T::f(10).tcl(y)},
                     {"-relief", "flat"},
                     {"-bd", 0},
                     {"-highlightthickness", 0},
                     {"-bg", Obj(T::PANEL)},
                     {"-fg", Obj(d->fg)},
                     {"-insertbackground", Obj(d->fg)}});
  d->icerik_t.pack({{"-fill", "x"}, {"-padx", 6}, {"-pady", 6}});
  if (d->notu && !d->notu->icerik.empty()) d->icerik_t.komut("insert", {"1.0", Obj(d->notu->icerik)});

  // 2: renk
  etiket(*d, "Renk", 2);
  auto renkler = yap(d->gvd, "frame", {{"-bg", Obj(d->bg)}});
  renkler.grid({{"-row", 2}, {"-column", 1}, {"-sticky", "w"}, {"-pady", 6}});
  // A new note or a record with an empty colour starts as "sari", so saving such a record writes
  // "sari" into it.
  d->renk_var = tk::Degisken(y, Obj(d->notu && !d->notu->renk.empty() ? d->notu->renk : std::string("sari")));
  d->renk_var.pencereye_bagla(w);
  const ui::NotRenkleri* tablo = ui::UygRenk::NOT_RENKLERI;
  for (const auto& [anahtar, yazi] : NOT_RENK_ANAHTARLARI) {
    // With no colour table, or a key the table lacks, r is null and the chip falls back to the
    // panel and text colours. The chip can still be chosen.
    const ui::NotRenk* r = tablo ? ui::not_rengi(*tablo, anahtar) : nullptr;
    auto chip = yap(renkler, "label",
                    {{"-text", Obj(yazi)},
                     {"-bg", Obj(r ? r->zemin : T::PANEL)},
                     {"-fg", Obj(r ? r->yazi : T::YAZI)},
                     {"-font", T::f(9, true).tcl(y)},
                     {"-padx", 14},
                     {"-pady", 6},
                     {"-cursor", "hand2"},
                     {"-highlightthickness", 1},
                     {"-highlightbackground", Obj(d->bord)},
                     {"-highlightcolor", Obj(d->bord)}});
    chip.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
    // The key is copied into the lambda as its own string. The variable is set before repainting
    // because renk_boya reads the selection from it.
    chip.bagla("<Button-1>", tk::Geri([zayif, k = std::string(anahtar)] {
      if (auto s = zayif.lock()) {
        s->renk_var.ata(Obj(k));
        renk_boya(*s);
      }
    }));
    d->renk_btn.emplace_back(std::string(anahtar), chip);
  }
  // The first painting waits until the loop has filled renk_btn; earlier it would miss the chips
  // not yet added.
  renk_boya(*d);

  // 3: sabitle
  auto onay = [&](const tk::Widget& ust, const std::string& metin, const tk::Degisken& v) {
    // The checkbutton is linked to the variable by its Tcl name, so the tk::Degisken passed in
    // must outlive the button. That is why both variables live in the shared state and not in
    // locals.
    return yap(ust, "checkbutton",
               {{"-text", Obj(metin)},
                {"-variable", Obj(v.ad())},
                {"-onvalue", 1},
                {"-offvalue", 0},
                {"-font", T::f(9).tcl(y)},
                {"-fg", Obj(d->fg)},
                {"-bg", Obj(d->bg)},
                {"-activebackground", Obj(d->bg)},
                {"-activeforeground", Obj(d->fg)},
                {"-highlightthickness", 0}});
  };
  d->sabit_var = tk::Degisken(y, Obj(d->notu ? d->notu->sabit : 0));
  d->sabit_var.pencereye_bagla(w);
  onay(d->gvd, "📌  Üste sabitle", d->sabit_var)
      .grid({{"-row", 3}, {"-column", 1}, {"-sticky", "w"}, {"-pady", Obj::liste({2, 0})}});

  // 4: hatırlatma
  etiket(*d, "Hatırlat", 4);
  // A stored reminder that cannot be parsed counts as no reminder: the box opens unticked and the
  // fields show the defaults.
  const auto mevcut = d->notu ? not_zamani_coz(d->notu->hatirlat_zaman) : std::nullopt;
  const core::Zaman simdi_z = zamani(simdi());
  d->hat_var = tk::Degisken(y, Obj(mevcut ? 1 : 0));
  // The fields are filled even when there is no reminder, with today's date and 09:00. Ticking the
  // box alone therefore already gives a readable date and time.
  d->tarih_var = tk::Degisken(y, Obj(core::zaman_yaz(mevcut ? *mevcut : simdi_z, "%d/%m/%Y")));
  d->saat_var = tk::Degisken(y, Obj(mevcut ? core::zaman_yaz(*mevcut, "%H:%M") : std::string("09:00")));
  for (const auto* v : {&d->hat_var, &d->tarih_var, &d->saat_var}) v->pencereye_bagla(w);
  auto blok = yap(d->gvd, "frame", {{"-bg", Obj(d->bg)}});
  blok.grid({{"-row", 4}, {"-column", 1}, {"-sticky", "w"}, {"-pady", 6}});
  auto satir1 = yap(blok, "frame", {{"-bg", Obj(d->bg)}});
  satir1.pack({{"-anchor", "w"}});
  onay(satir1, "Bu zamanda hatırlat", d->hat_var).pack({{"-side", "left"}});
  d->tarih_e = T::giris(satir1, &d->tarih_var, 11, T::f(10), {{"-cursor", Obj("hand2")}});
  d->tarih_e.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 4})}, {"-ipady", 3}});
  d->saat_e = T::giris(satir1, &d->saat_var, 6, T::f(10), {{"-cursor", Obj("hand2")}});
  d->saat_e.pack({{"-side", "left"}, {"-ipady", 3}});
  // Tıklama tüketilmez: alan imleci de alır, elle yazmak da mümkün kalır.
  d->tarih_e.bagla("<Button-1>", tk::Geri([this, zayif] {
    // Clicking the date also ticks the reminder box, since a date picked with the box off would be
    // ignored when saving. The time field below does the same.
    auto s = zayif.lock();
    if (!s) return;
    s->hat_var.ata(Obj(1));
    takvim_ac(s->tarih_e, s->tarih_var, zamani(simdi()).takvim());
  }));
  d->saat_e.bagla("<Button-1>", tk::Geri([zayif] {
    auto s = zayif.lock();
    if (!s) return;
    s->hat_var.ata(Obj(1));
    saat_ac(s->saat_e, s->saat_var);
  }));
  tk::Widget hizli_satir;
  for (std::size_t i = 0; i < HIZLI_HATIRLATMALAR.size(); ++i) {
    // A new row starts at index 0 and at index 3, so buttons 0 to 2 share the first row and the
    // rest go to the second. hizli_satir keeps pointing at the current row between turns.
    if (i == 0 || i == 3) {
      hizli_satir = yap(blok, "frame", {{"-bg", Obj(d->bg)}});
      hizli_satir.pack({{"-anchor", "w"}, {"-pady", Obj::liste({i == 0 ? 6 : 4, 0})}});
    }
    // Copied so that the click handler owns its values and does not refer to a loop variable that
    // is gone by then.
    const HizliDugme hd = HIZLI_HATIRLATMALAR[i];
    auto b = yap(hizli_satir, "button",
                 {{"-text", Obj(hd.yazi)},
                  {"-relief", "flat"},
                  {"-bd", 0},
                  {"-bg", Obj(T::PANEL)},
                  {"-fg", Obj(T::MAVI)},
                  {"-font", T::f(8, true).tcl(y)},
                  {"-cursor", "hand2"},
                  {"-padx", 10},
                  {"-pady", 3},
                  {"-highlightthickness", 1},
                  {"-highlightbackground", Obj(d->bord)}});
    b.ayarla("-command", tk::Geri([this, zayif, hd] {
      auto s = zayif.lock();
      if (!s) return;
      // The target is worked out from the time of the click, not from when the window was built,
      // so a window left open for an hour still gives a correct result.
      const core::Zaman z = hizli_hedef(zamani(simdi()), hd.gun, hd.saat, hd.dakika);
      // Both texts use the same patterns as the initial values of the fields, because
      // hatirlatma_oku reads the fields back as text when saving.
      s->tarih_var.ata(Obj(core::zaman_yaz(z, "%d/%m/%Y")));
      s->saat_var.ata(Obj(core::zaman_yaz(z, "%H:%M")));
      s->hat_var.ata(Obj(1));
    }));
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  }

  // 5: ipucu
  yap(d->gvd, "label",
      {{"-text", "Hatırlatma o an açık olan bütün bilgisayarlarda ekrana çıkar."},
       {"-fg", Obj(T::YAZI2)},
       {"-bg", Obj(d->bg)},
       {"-font", T::f(8).tcl(y)}})
      .grid({{"-row", 5}, {"-column", 1}, {"-sticky", "w"}});

  // Validates the fields, writes the note and then closes the window. Each return before the
  // closing step leaves the window open with what was typed, so the user can correct it or try
  // again.
  auto kaydet = [this, zayif] {
    auto s = zayif.lock();
    // The state can outlive the window, so both are checked. A second trigger after a successful
    // save stops here and does not write again.
    if (!s || !s->dlg->var_mi()) return;
    const std::string ust = s->dlg->yol();
    // Tk's text widget always ends with a newline of its own, and "end-1c" leaves it out. After
    // trimming, a note made of blanks alone counts as empty and is refused.
    const std::string icerik = core::kirp(s->icerik_t.komut("get", {"1.0", "end-1c"}).metin());
    if (icerik.empty()) {
      h_.iletiler.goster({"Boş Not", "Notun içeriği boş olamaz.", "warning", "ok", ust});
      return;
    }
    // Stays empty when the box is off, so saving clears an existing reminder. With the box on, an
    // unreadable date or time stops the save instead of quietly dropping the reminder.
    std::optional<std::string> hz;
    if (s->hat_var.metin() == "1") {
      hz = hatirlatma_oku(s->tarih_var.metin(), s->saat_var.metin());
      if (!hz) {
        h_.iletiler.goster({std::string(ZAMAN_OKUNAMADI_BASLIK), std::string(ZAMAN_OKUNAMADI_METIN), "warning", "ok", ust});
        return;
      }
    }
    const std::string baslik = core::kirp(s->baslik_var.metin());
    const data::Deger baslik_d = baslik.empty() ? data::Deger() : data::Deger(baslik);
    const std::string renk = s->renk_var.metin();
    // Reduced to exactly 0 or 1; text that is not a number counts as 0.
    const std::int64_t sabit = core::tamsayi_oku(s->sabit_var.metin()).value_or(0) ? 1 : 0;
    // Taken once, so a new note gets identical creation and update times.
    const std::string damga = core::zaman_yaz(zamani(simdi()), core::ZAMAN_DB);
    // Declared outside the try block because it is read after the write. It stays false for a new
    // note, which is what keeps s->notu from being dereferenced there while empty.
    bool saat_degisti = false;
    try {
      auto con = baglan();
      if (!s->notu) {
        // When nobody is active the creator is stored as NULL and not as empty text.
        const std::string kisi = h_.oturum.aktif_personel();
        con.calistir(
            "INSERT INTO notlar (baslik, icerik, renk, sabit, hatirlat_zaman, hatirlatildi, olusturan, "
            "olusturma_tarihi, guncelleme_tarihi) VALUES (?,?,?,?,?,0,?,?,?)",
            {baslik_d, icerik, renk, sabit, data::Deger(hz), kisi.empty() ? data::Deger() : data::Deger(kisi), damga,
             damga});
        con.commit();
      } else {
        // A missing reminder is compared as empty text, so none before and none after is no
        // change. The comparison is by text, and the same two values go into the CASE of the
        // UPDATE, so both decisions agree.
        const std::string eski = s->notu->hatirlat_zaman.value_or("");
        const std::string yeni_hz = hz.value_or("");
        saat_degisti = eski != yeni_hz;
        // Yalnızca not açıldığı gibiyse: başka terminalin kaydettiği ya da çöpe attığı bu pencerenin
        // eski okunuşuyla geri alınmaz.
        const auto r = data::kosullu_yaz(con, not_iz_okuyucu(s->notu->id), not_izi(*s->notu), [&](data::Baglanti& c) {
          // Hatırlatıldı işareti yalnızca saat değiştiyse sıfırlanır; karar deyimin içinde.
          c.calistir(
              "UPDATE notlar SET baslik=?, icerik=?, renk=?, sabit=?, hatirlat_zaman=?, "
              "hatirlatildi=CASE WHEN ?=? THEN hatirlatildi ELSE 0 END, guncelleme_tarihi=? WHERE id=?",
              {baslik_d, icerik, renk, sabit, data::Deger(hz), eski, yeni_hz, damga, s->notu->id});
          return true;
        });
        if (!r.yazildi()) {
          // A deleted note offers just "ok", so the answer cannot be "yes" and the window stays
          // open with the typed text. A changed note asks yes or no, and "yes" gives up the typed
          // text for the current record.
          const bool silinmis = r.durum == data::KosulluSonuc::Durum::Silinmis;
          const std::string metin = data::degisti_metni(r, NOT_IZ_ADLARI, "kaydedilmedi", !silinmis);
          if (h_.iletiler.goster({std::string(data::DEGISTI_BASLIGI), metin, "warning", silinmis ? "ok" : "yesno",
                                  ust}) == "yes") {
            // Read while the connection is still open and before the window closes. If the note
            // has disappeared in the meantime, taze is empty and the window closes without a new
            // one opening.
            std::optional<NotKaydi> taze = not_oku(con, s->notu->id);
            auto cb = s->kaydedilince;
            s->dlg->kapat();
            if (taze) not_ekle_dialog(std::move(cb), std::move(taze));
          }
          return;
        }
      }
    } catch (const std::exception& e) {
      h_.iletiler.goster({"Kayıt Hatası", e.what(), "error", "ok", ust});
      return;
    }
    // Runs only after the write has succeeded, so a failed save leaves the record of shown
    // reminders alone. A changed time has to be able to show again.
    if (saat_degisti) not_gosterildi_unut(s->notu->id);
    // The callback is copied out and called after closing, so whatever it refreshes or opens does
    // not compete with this window. The local strong pointer keeps s valid throughout.
    auto cb = s->kaydedilince;
    s->dlg->kapat();
    if (cb) cb();
  };
  T::btn(alt, "💾  Kaydet", kaydet, "basari", 10).pack({{"-side", "left"}});
  // Yazılmış not sorulmadan atılmaz: Vazgeç, Escape ve kapatma kutusu.
  auto vazgec = ui::sorarak_vazgec(h_.iletiler, d->dlg, [zayif] {
    if (auto s = zayif.lock()) s->dlg->kapat();
  });
  T::btn(alt, "Vazgeç", vazgec).pack({{"-side", "right"}});

  // Not metin alanında açılır (hızlı not: açılır, yazılır, kapanır; okutulan kod da nota düşer).
  dlg.ilk_alan_ata(d->icerik_t);
  d->icerik_t.focus_force();
  // Kart henüz görünmezken verilen odak Tk'de ertelenir ve arada gelen başka bir odak isteği (ana
  // sayfanın tarama kutusu) onu düşürür: kart görününce yazı alanı odağı yeniden alır.
  d->icerik_t.bagla("<Map>", [t = d->icerik_t] { t.yasiyorsa([&] { t.focus_force(); }); });
  // Ctrl+Enter her yerde bir kez kaydeder; metin alanına satır sonu eklenmez.
  auto ctrl_enter = [kaydet](const tk::Olay&) {
    kaydet();
    return tk::Sonuc::Kes;
  };
  // The window binding serves the fields without a binding of their own, such as date and time.
  dlg.bind("<Control-Return>", ctrl_enter);
  d->icerik_t.bagla("<Control-Return>", ctrl_enter);
  d->b_e.bagla("<Control-Return>", ctrl_enter);
}

}  // namespace morvadelin::tasks

namespace morvadelin::tasks {

// Opens the editor for a new note and supplies what happens after saving. The page reload and the
// balloon have separate try blocks, so a failed reload is logged and the balloon is still
// attempted.
void Gorevler::hizli_not_ac() {
  not_ekle_dialog([this] {
    // Not kaydedildi: sayfanın tazelenememesi ya da balonun çıkamaması onu geri almaz.
    try {
      sayfa_yukle();
    } catch (...) {
      core::gunluk_yaz("gorev", "Notlar sayfasi tazelenemedi", core::hata_bilgisi(std::current_exception()));
    }
    try {
      if (balon_) balon_("Not kaydedildi", "Not / Görev ekranında duruyor");
    } catch (...) {
      core::gunluk_yaz("gorev", "Not balonu gosterilemedi", core::hata_bilgisi(std::current_exception()));
    }
  });
}

}  // namespace morvadelin::tasks
