/*
 * Builds the patient section of the order window and runs its search from keystroke to chosen
 * patient. Each change of the search text takes a new number in arama_sira; a background worker
 * queries the directory and posts its rows back to sonuc_doldur, which drops them if a newer
 * number exists. While yanit_sira differs from arama_sira the list is not current, so Enter and
 * Down are parked in bekleyen and replayed when the answer arrives. Choosing a row fills secili
 * and swaps the search box for the selected-patient strip; hasta_degistir swaps them back.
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

namespace {
// Shown in bos_lbl, whose click opens the new patient form, so the wording and that binding belong
// together.
constexpr const char* BOS_SONUC = "Bu adla kayıtlı hasta yok   ·   ➕ Yeni hasta olarak ekle";
}  // namespace

// Needs d's dialog, colours and icerik_f to be ready. Handlers are attached after the widgets they
// touch exist, and they hold the window weakly: a strong pointer stored in the window's own
// widgets would keep it alive.
void hasta_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  auto hasta_f = cerceve(y, d->icerik_f, d->CARD, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->BDR)}, {"-highlightcolor", Obj(d->BDR)}});
  hasta_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({10, 0})}});
  auto hs_hdr = cerceve(y, hasta_f, d->HDR);
  hs_hdr.pack({{"-fill", "x"}});
  cerceve(y, hs_hdr, d->ACC, {{"-width", 3}}).pack({{"-side", "left"}, {"-fill", "y"}});
  etiket(y, hs_hdr, "  ①  HASTA", d->HDR, d->ACC, ui::yt("Segoe UI", 11, {"bold"}), {{"-anchor", "w"}, {"-pady", 7}})
      .pack({{"-side", "left"}});

  d->ara_f = cerceve(y, hasta_f, d->CARD);
  d->ara_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  d->ara_var = tk::Degisken(y, Obj(""));
  d->ara_var.pencereye_bagla(d->dlg->widget());
  d->ara_kutu = giris_kutusu(y, d->ara_f, d->ara_var, *d, 14, {{"-highlightcolor", Obj(d->ACC)}});
  ui::kod_alani(d->ara_kutu);
  d->ara_kutu.pack({{"-fill", "x"}, {"-ipady", 4}});
  d->ara_ipucu = etiket(y, d->ara_f, "hasta adını ya da telefonunu yazın", d->PNL, ipucu_grisi(), ui::yt("Segoe UI", 12));
  // The hint lies on top of the entry and would swallow the click, so it passes the focus on.
  d->ara_ipucu.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.ara_kutu.focus_set(); })));

  // A child of icerik_f, not hasta_f, because it is placed as a drop-down over whatever lies below
  // the search box. The one-pixel padding lets the accent background show as a border.
  d->sonuc_f = cerceve(y, d->icerik_f, d->ACC, {{"-padx", 1}, {"-pady", 1}});
  d->hasta_lb = tk::Widget::olustur(y, "listbox", d->sonuc_f,
                                    {{"-bg", Obj(d->PNL)},
                                     {"-fg", Obj(d->FG)},
                                     {"-font", ui::yt("Segoe UI", 13).tcl(y)},
                                     {"-selectbackground", Obj(d->ACC)},
                                     {"-selectforeground", "white"},
                                     {"-relief", "flat"},
                                     {"-height", 5},
                                     {"-highlightthickness", 0},
                                     {"-activestyle", "none"},
                                     {"-cursor", "hand2"}});
  d->bos_lbl = etiket(y, d->sonuc_f, "", d->PNL, d->ACC, ui::yt("Segoe UI", 12),
                      {{"-anchor", "w"}, {"-padx", 10}, {"-pady", 8}, {"-cursor", "hand2"}});

  d->sec_zemin = ui::renk_karisim(d->CARD, d->GRN, 0.16);
  // Created but not packed: the section starts with ara_f visible, and hastayi_sec shows this
  // strip in its place.
  d->secili_f = cerceve(y, hasta_f, d->sec_zemin, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->GRN)}, {"-highlightcolor", Obj(d->GRN)}});
  d->secili_lbl = etiket(y, d->secili_f, "", d->sec_zemin, d->GRN, ui::yt("Segoe UI", 14, {"bold"}),
                         {{"-anchor", "w"}, {"-padx", 10}, {"-pady", 8}});
  d->secili_lbl.pack({{"-side", "left"}});
  auto degistir = tk::Widget::olustur(y, "button", d->secili_f,
                                      {{"-text", "Değiştir"},
                                       {"-bg", Obj(d->PNL)},
                                       {"-fg", Obj(d->FG)},
                                       {"-relief", "flat"},
                                       {"-bd", 0},
                                       {"-activebackground", Obj(T::GRI)},
                                       {"-activeforeground", Obj(d->FG)},
                                       {"-highlightthickness", 1},
                                       {"-highlightbackground", Obj(d->BDR)},
                                       {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                       {"-cursor", "hand2"},
                                       {"-padx", 12},
                                       {"-pady", 3}});
  degistir.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.hasta_degistir(); })));
  degistir.pack({{"-side", "right"}, {"-padx", 8}});
  d->tel_lbl = etiket(y, d->secili_f, "", d->sec_zemin, d->GRN, ui::yt("Segoe UI", 12), {{"-padx", 6}});
  d->tel_lbl.pack({{"-side", "right"}});

  // Tcl izleri en yeniden eskiye çalıştırır: arama ve ipucu tek izde, bu sırayla.
  d->ara_var.izle(cagir(d, [](SiparisPenceresi& s) {
    s.hasta_ara();
    s.ara_ipucu_tazele();
  }));
  // The trace runs only when the variable is written, so the hint for the initially empty box has
  // to be placed by hand.
  d->ara_ipucu_tazele();
  d->hasta_lb.bagla("<ButtonRelease-1>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.hasta_sec(); }));
  d->hasta_lb.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.hasta_sec(); }));
  // Escape yalnızca listeyi gizler: pencereye ulaşsa yazılan sipariş de giderdi.
  d->hasta_lb.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                      s.sonuc_gizle();
                      s.ara_kutu.focus_set();
                      return tk::Sonuc::Kes;
                    }));
  d->hasta_lb.bagla("<MouseWheel>", olay(d, [](SiparisPenceresi& s, const tk::Olay& e) {
                      s.hasta_lb.komut("yview", {"scroll", ui::tekerlek_adimi(e.delta), "units"});
                      // Stops the listbox's own wheel binding, which would scroll a second time.
                      return tk::Sonuc::Kes;
                    }),
                    false);
  d->ara_kutu.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.hasta_sec(); }));
  d->ara_kutu.bagla("<Down>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.ara_asagi(); }));
  // Açık listeyi gizleyen Escape orada durur; gizlenecek liste yoksa pencere her pencere gibi kapanır.
  d->ara_kutu.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                      // Must be read before hiding; afterwards the list is unmapped in either case
                      // and Escape would always reach the window.
                      const bool acikti = s.sonuc_f.winfo_ismapped();
                      s.sonuc_gizle();
                      return acikti ? tk::Sonuc::Kes : tk::Sonuc::Devam;
                    }));
  d->bos_lbl.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.hasta_ekle_ac(); })));
  d->ara_kutu.focus_set();
  baslik_dugmesi(y, hs_hdr, "➕ Hasta Ekle", d->HDR, d->ACC, cagir(d, [](SiparisPenceresi& s) { s.hasta_ekle_ac(); }))
      .pack({{"-side", "right"}, {"-padx", 8}});
}

void SiparisPenceresi::ara_ipucu_tazele() {
  // Pencere yok edilirken: ipucu da gidiyor.
  tk::sessiz_gec([&] {
    if (!ara_var.metin().empty())
      ara_ipucu.place_forget();
    else
      ara_ipucu.place({{"-in", Obj(ara_kutu.yol())}, {"-x", 6}, {"-rely", 0.5}, {"-anchor", "w"}});
  });
}

void SiparisPenceresi::sonuc_goster() {
  // Pencere yok edilirken: gösterilecek yer kalmadı.
  tk::sessiz_gec([&] {
    // Hangs the list two pixels under the entry at the same width. Sections created later stack
    // above it, hence the lift.
    sonuc_f.place({{"-in", Obj(ara_kutu.yol())},
                   {"-x", 0},
                   {"-rely", 1.0},
                   {"-y", 2},
                   {"-relwidth", 1.0},
                   {"-anchor", "nw"}});
    sonuc_f.lift();
  });
}

void SiparisPenceresi::sonuc_gizle() {
  // Pencere yok edilirken: kutu zaten gidiyor.
  tk::sessiz_gec([&] {
    sonuc_f.place_forget();
  });
}

// Runs on each text change, and again after the patient form reports a change. The listbox and
// data are emptied together because row indexes in one are used directly in the other.
void SiparisPenceresi::hasta_ara() {
  const std::string metin = ara_var.metin();
  hasta_lb.komut("delete", {0, "end"});
  data.clear();
  const std::uint64_t sira = ++arama_sira;
  // Workers compare against this shared counter instead of a window member, so they can check it
  // without holding the window.
  son_arama->store(sira);
  // An Enter or Down pressed for the previous text must not act on the results of the new one.
  bekleyen = BekleyenTus::Yok;
  if (!aranir_mi(metin)) {
    // No query will answer this number, so it is marked answered here. Otherwise Enter on a
    // one-letter text would be parked with nothing to release it.
    yanit_sira = sira;
    sonuc_gizle();
    return;
  }
  // Sorgu arka planda: nadir bir ad bütün rehberi tarasa da pencere donmaz. Bir hata eşleşme yok
  // sayılır; kullanıcı "hasta yok" satırını görür.
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  // Hızlı yazışta her tuşun işçisi bütün rehberi okumasın: yenisi başlayınca eskisi bırakır.
  core::arkada_calistir([z, metin, sira, son = son_arama, baglan = baglan, gonder = gonder] {
    std::vector<HastaSatiri> satirlar;
    try {
      // Each worker opens its own connection, which is closed when the try block ends.
      data::Baglanti con = baglan();
      satirlar = orders::hasta_ara(con, metin, [&] { return son->load() != sira; });
    } catch (const std::exception&) {
      satirlar.clear();
    }
    // Sent even after a failure or a cancelled read: the current search needs an answer to release
    // a parked key, while a superseded one is discarded by its number. If the window has closed,
    // the rows are simply dropped.
    gonder([z, sira, satirlar = std::move(satirlar)]() mutable {
      if (auto s = z.lock(); s && s->acik()) s->sonuc_doldur(sira, std::move(satirlar));
    });
  });
}

void SiparisPenceresi::sonuc_doldur(std::uint64_t sira, std::vector<HastaSatiri> satirlar) {
  // Daha yeni bir arama başladıysa bu yanıt eskidir.
  if (sira != arama_sira) return;
  // Has to be set before the replay below, since hasta_sec and ara_asagi would otherwise see an
  // unanswered search and park the key again.
  yanit_sira = sira;
  data = std::move(satirlar);
  hasta_lb.komut("delete", {0, "end"});
  if (!data.empty()) {
    // The listbox and the empty-result label share one frame, and only one of them is packed at a
    // time.
    bos_lbl.pack_forget();
    for (const auto& s : data) hasta_lb.komut("insert", {"end", Obj(sonuc_satiri(s))});
    // Three matches give a height of 3, forty give 6 and the rest is reached by scrolling.
    hasta_lb.ayarla("-height", Obj(static_cast<int>(std::min<std::size_t>(data.size(), 6))));
    hasta_lb.pack({{"-fill", "both"}, {"-expand", 1}});
    hasta_lb.komut("selection", {"set", 0});
  } else {
    hasta_lb.pack_forget();
    bos_lbl.ayarla("-text", Obj(BOS_SONUC));
    bos_lbl.pack({{"-fill", "x"}});
  }
  sonuc_goster();
  // Taken and cleared before the call so that one key press is replayed once.
  const BekleyenTus tus = bekleyen;
  bekleyen = BekleyenTus::Yok;
  if (tus == BekleyenTus::Sec)
    hasta_sec();
  else if (tus == BekleyenTus::Asagi)
    ara_asagi();
}

tk::Sonuc SiparisPenceresi::hasta_sec() {
  // Yanıtı gelmemiş aramanın ilk satırı gelince alınır: adı yazıp hemen Enter'a basan kaybetmesin.
  if (yanit_sira != arama_sira) {
    bekleyen = BekleyenTus::Sec;
    return tk::Sonuc::Kes;
  }
  // With no selection the first row is taken; with no rows nothing happens and the key still stops
  // here.
  const auto i = alinacak_satir(secim(hasta_lb), data.size());
  if (!i) return tk::Sonuc::Kes;
  // Copied because hastayi_sec takes the name and phone by reference, and this way they do not
  // depend on data staying unchanged.
  const HastaSatiri s = data[*i];
  hastayi_sec(s.id, s.ad, s.tel);
  return tk::Sonuc::Kes;
}

tk::Sonuc SiparisPenceresi::ara_asagi() {
  if (yanit_sira != arama_sira) {
    bekleyen = BekleyenTus::Asagi;
    return tk::Sonuc::Kes;
  }
  if (!data.empty()) {
    hasta_lb.focus_set();
    // Selection and active row are both reset to the first row, so the arrow keys continue from
    // the highlighted one. With no results the focus stays in the search box.
    hasta_lb.komut("selection", {"clear", 0, "end"});
    hasta_lb.komut("selection", {"set", 0});
    hasta_lb.komut("activate", {0});
  }
  return tk::Sonuc::Kes;
}

// Reached from a chosen row and from a newly added patient. A missing phone is stored as empty
// text, which selects the warning label and the red colour. secili must be filled before
// kaydet_tazele so that the save button is refreshed for the new patient.
void SiparisPenceresi::hastayi_sec(std::int64_t rid, const std::optional<std::string>& ad,
                                   const std::optional<std::string>& tel) {
  secili.id = rid;
  secili.ad = ad;
  secili.tel = tel.value_or("");
  secili_lbl.ayarla("-text", Obj(secili_ad_metni(ad)));
  tel_lbl.ayarla({{"-text", Obj(telefon_metni(secili.tel))}, {"-fg", Obj(secili.tel.empty() ? RED : GRN)}});
  sonuc_gizle();
  ara_f.pack_forget();
  secili_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  kaydet_tazele();
  barkod_kutu.focus_set();
}

void SiparisPenceresi::hasta_degistir() {
  secili = {};
  secili_f.pack_forget();
  ara_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  // Writing the variable fires the trace, which clears the old rows, takes a new search number,
  // hides the list and brings the hint back.
  ara_var.ata(Obj(""));
  ara_kutu.focus_set();
  kaydet_tazele();
}

void SiparisPenceresi::hasta_ekle_ac() {
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  auto yenile = [z] {
    if (auto s = z.lock(); s && s->acik()) s->hasta_ara();
  };
  // Carries its own copy of baglan, so the row can be read before checking whether the window
  // still exists. If the row is absent or the read fails, the current text is searched again
  // instead of selecting a patient.
  auto eklendi = [z, baglan = baglan](std::int64_t yeni_id) {
    std::optional<HastaSatiri> satir;
    try {
      data::Baglanti con = baglan();
      satir = hasta_oku(con, yeni_id);
    } catch (const std::exception&) {
      satir.reset();
    }
    auto s = z.lock();
    if (!s || !s->acik()) return;
    if (satir)
      s->hastayi_sec(satir->id, satir->ad, satir->tel);
    else
      s->hasta_ara();
  };
  directory::rehber_kayit_duzenle(*h, baglan, std::nullopt, yenile, eklendi);
}

}  // namespace morvadelin::orders
