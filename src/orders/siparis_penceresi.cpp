/*
 * Builds the order window, keeps its scrolling body sized and carries out saving and closing.
 * siparis_al_ac creates the shared state, fills in colours and variables, and then runs the
 * section builders, whose callbacks act on that same state. Saving runs from the input check to
 * the database write, and only after a successful write to the message, the closing of the window
 * and the notifications outside it. The Cancel button and the window's close request both go
 * through kapatmayi_sor, which asks first if anything has been entered. A second open request
 * while the window is up just raises it.
 */
#include "orders/siparis_penceresi.h"

#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "orders/pencere_parcalari.h"
#include "orders/siparis_bolumleri.h"
#include "orders/urun_pencereleri.h"
#include "messages/whatsapp.h"
#include "directory/kayit_diyalogu.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/acilis_ortami.h"
#include "ui/ipucu.h"
#include "ui/okutma_reddi.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::orders {

namespace {

using tk::Obj;
using ui::R;
using ui::T;

// Son yüksekliğe sepette üç ürünlük pay eklenir (açılışta sepette yalnızca ipucu var).
constexpr int UC_URUN_PAYI = 98;

// Tk switches to the active colours under the pointer and to the highlight colour on focus, so
// these are set too; otherwise a chosen button would lose its look in those states.
void gorunum_ver(const tk::Widget& b, const DugmeGorunumu& g) {
  b.ayarla({{"-bg", Obj(g.zemin)},
            {"-fg", Obj(g.yazi)},
            {"-highlightbackground", Obj(g.kenar)},
            {"-highlightcolor", Obj(g.kenar)},
            {"-activebackground", Obj(g.basili_zemin)},
            {"-activeforeground", Obj(g.basili_yazi)}});
}


// A Tk frame can't scroll by itself, so the sections live in icerik_f, which is embedded in a
// canvas as a window item. The bottom strip stays outside the canvas and remains visible while the
// body scrolls.
void govdeyi_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  const tk::Widget w = d->dlg->widget();
  d->alt_serit = cerceve(y, w, d->BG);
  d->orta_f = cerceve(y, w, d->BG);
  d->cv = tk::Widget::olustur(y, "canvas", d->orta_f, {{"-bg", Obj(d->BG)}, {"-highlightthickness", 0}});
  d->cv_sb = ui::Kaydirma::olustur(d->orta_f, {{"-orient", Obj("vertical")}, {"-command", Obj(d->cv.yol() + " yview")}});
  d->cv.ayarla("-yscrollcommand", Obj(d->cv_sb.yol() + " set"));
  d->cv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  d->icerik_f = cerceve(y, d->cv, d->BG);
  // The item number is kept because the resize handler needs it to reach the embedded frame again.
  d->cv_win = d->cv.komut("create", {"window", 0, 0, "-window", Obj(d->icerik_f.yol()), "-anchor", "nw"}).tamsayi();
  // An embedded frame keeps its own requested width, so it's set to the canvas width on each
  // resize; the sections' horizontal fill depends on that.
  d->cv.bagla("<Configure>", olay(d, [](SiparisPenceresi& s, const tk::Olay& e) {
                s.cv.komut("itemconfigure", {Obj(s.cv_win), "-width", e.width});
                s.cv_boyut();
                return tk::Sonuc::Devam;
              }));
  // The canvas event reports a change in visible space and this one a change in content, such as a
  // growing basket. Either can alter the need for a scrollbar.
  d->icerik_f.bagla("<Configure>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.cv_boyut(); })));
  d->cv.bagla("<MouseWheel>", olay(d, [](SiparisPenceresi& s, const tk::Olay& e) {
                s.cv_wheel(e.delta);
                return tk::Sonuc::Devam;
              }));
  // The packer hands out space in packing order. With the strip first, a short window shrinks the
  // scrolling body and not the buttons.
  d->alt_serit.pack({{"-side", "bottom"}, {"-fill", "x"}});
  d->orta_f.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}});
}

void odeme_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  auto secim_f = cerceve(y, d->icerik_f, d->BG);
  secim_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({12, 0})}});
  etiket(y, secim_f, "③  ÖDEME VE ÇIKIŞ", d->BG, d->FG2, ui::yt("Segoe UI", 11, {"bold"}), {{"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 6})}});
  // The fixed label width makes the controls of all four rows start at the same place.
  auto satir = [&](const std::string& baslik, Obj pady) {
    auto r = cerceve(y, secim_f, d->BG);
    r.pack({{"-fill", "x"}, {"-pady", pady}});
    etiket(y, r, baslik, d->BG, d->FG, ui::yt("Segoe UI", 11, {"bold"}), {{"-width", 9}, {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    return r;
  };
  auto odeme_row = satir("💰 Ödeme:", Obj::liste({0, 6}));
  d->toggle_grup(odeme_row, d->odeme_var,
                 {{std::string(UCRET_ALINDI), "✅  Ücret Alındı"}, {std::string(UCRET_ALINMADI), "❌  Ücret Alınmadı"}},
                 {{std::string(UCRET_ALINDI), T::MINT}, {std::string(UCRET_ALINMADI), T::AMBER}})
      .pack({{"-side", "left"}});
  auto cikis_row = satir("🚪 Çıkış:", Obj::liste({0, 6}));
  d->toggle_grup(cikis_row, d->cikis_var,
                 {{std::string(CIKIS_YAPILDI), "✅  Çıkış Yapıldı"}, {std::string(CIKIS_YAPILMADI), "⏳  Çıkış Yapılmadı"}},
                 {{std::string(CIKIS_YAPILDI), T::MINT}, {std::string(CIKIS_YAPILMADI), T::DURUM_GRISI}})
      .pack({{"-side", "left"}});
  etiket(y, secim_f, "Eczane otomasyon programından ürün çıkışı yapıldı mı?", d->BG, d->FG2, ui::yt("Segoe UI", 10),
         {{"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", Obj::liste({70, 0})}, {"-pady", Obj::liste({0, 6})}});
  auto depo_row = satir("🏭 Depo:", Obj::liste({0, 6}));
  auto depo_e = giris_kutusu(y, depo_row, d->depo_var, *d, 12);
  depo_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 3}});
  d->silik_ipucu(depo_e, d->depo_var, "isteğe bağlı — ürün hangi depodan gelecek");
  auto not_row = satir("📝 Not:", Obj::liste({0, 2}));
  // Unlike the other three variables of this section, this one is created here, so it must precede
  // the entry and the hint that use it.
  d->not_var = tk::Degisken(y, Obj(""));
  d->not_var.pencereye_bagla(d->dlg->widget());
  auto not_e = giris_kutusu(y, not_row, d->not_var, *d, 12);
  not_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 3}});
  d->silik_ipucu(not_e, d->not_var, "isteğe bağlı");
}

void alt_seridi_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  // A one-pixel frame serves as the dividing line above the buttons.
  cerceve(y, d->alt_serit, d->BDR, {{"-height", 1}}).pack({{"-fill", "x"}});
  auto btn_f = cerceve(y, d->alt_serit, d->BG);
  btn_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  auto iptal = tk::Widget::olustur(y, "button", btn_f,
                                   {{"-text", "İptal"},
                                    {"-bg", Obj(d->PNL)},
                                    {"-fg", Obj(d->FG2)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", ui::yt("Segoe UI", 12).tcl(y)},
                                    {"-cursor", "hand2"},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(d->BDR)},
                                    {"-padx", 20},
                                    {"-pady", 8}});
  // İptal de kapatma isteğidir: yazılmış sipariş sorulmadan gitmez.
  iptal.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.kapatmayi_sor(); })));
  iptal.pack({{"-side", "left"}});
  d->kb = ui::duz_dugme(btn_f, std::string(KAYIT_HAZIR), d->ACC, "white", ui::yt("Segoe UI", 12, {"bold"}), 20, 8,
                        cagir(d, [](SiparisPenceresi& s) { s.kaydet(); }), 0.88,
                        {{"-disabledforeground", Obj(d->FG2)},
                         {"-highlightthickness", 1},
                         {"-highlightbackground", Obj(d->BG)},
                         {"-highlightcolor", Obj(d->FG)}});
  d->kb.pack({{"-side", "right"}});
  // A key binding fires even on a disabled Tk button, unlike its command, so the state has to be
  // checked here.
  d->kb.bagla("<Return>", tk::Geri(cagir(d, [](SiparisPenceresi& s) {
                if (s.kb.al("-state").metin() == "normal") s.kaydet();
              })));
}

}  // namespace

void SiparisPenceresi::kaydet_tazele() {
  // kaydet_btn receives its widget only after all sections are built, so a refresh requested
  // during building ends here. siparis_al_ac makes the first effective call.
  if (!kaydet_btn.gecerli()) return;
  const KayitDugmesi k = kayit_dugmesi(secili.id.has_value(), secili.tel, urunler.empty());
  // Düğme pencereyle birlikte gitmiş: tazelenecek bir şey yok.
  tk::sessiz_gec([&] {
    kaydet_btn.ayarla({{"-text", Obj(k.metin)},
                       {"-state", k.hazir ? "normal" : "disabled"},
                       {"-bg", Obj(k.hazir ? ACC : PNL)},
                       {"-cursor", k.hazir ? "hand2" : "arrow"}});
  });
}

void SiparisPenceresi::kaydet() {
  const std::string ad = secili.ad.value_or("");
  // This check must stay ahead of the read of *secili.id below, which is only valid once a patient
  // is chosen. It uses the same facts as the button state, plus the name.
  if (const auto engel = kayit_engeli(secili.id.has_value(), ad, secili.tel, urunler.empty())) {
    h->iletiler.goster({engel->baslik, engel->metin, "warning", "ok", dlg->yol()});
    return;
  }
  YeniSiparis s;
  s.hasta_id = *secili.id;
  s.hasta_adi = secili.ad;
  s.telefon = secili.tel;
  s.depo = depo_var.metin();
  s.notlar = not_var.metin();
  s.odeme = odeme_var.metin();
  s.cikis = cikis_var.metin();
  s.ekleyen = h->oturum.aktif_personel();
  s.kalemler = urunler;
  // Declared outside the try block because the notification balloon needs the number later.
  std::int64_t sip_id = 0;
  try {
    // Opening the connection is inside the try block, so a failure to connect is reported like a
    // failed write. The connection also goes out of scope before the later steps begin.
    data::Baglanti con = baglan();
    sip_id = siparis_yaz(con, s);
  } catch (const std::exception& e) {
    // Commit olmadı: hiçbir şey yazılmadı, pencere her şeyiyle açık kalır, yeniden kaydedilebilir.
    h->iletiler.goster({"Hata", e.what(), "error", "ok", dlg->yol()});
    return;
  }
  // Sipariş yazıldı: pencere bundan sonra ne olursa olsun kapanır. Açık kalsaydı ikinci bir kayıt
  // aynı siparişi yeniden yazardı; sonraki adımların hataları yalnızca günlüğe.
  auto adim = [](const char* ne, const std::function<void()>& fn) {
    // Each step has its own try block, so a failure to open the message, for example, doesn't keep
    // the window from closing or the lists from refreshing.
    try {
      fn();
    } catch (const std::exception& e) {
      core::hata_yaz("siparis", std::string("Siparis kaydedildi, sonraki adim basarisiz: ") + ne, e);
    }
  };
  adim("whatsapp", [&] {
    std::vector<messages::Kalem> kalemler;
    for (const auto& k : urunler) kalemler.push_back({k.ad, k.adet});
    messages::aski_wa_ac(secili.tel, messages::siparis_alindi_mesaji(ad, kalemler, odeme_var.metin()));
  });
  // Destroying the window may release the other owners of this object. This share keeps the
  // members valid until the function returns.
  auto tut = shared_from_this();
  adim("pencere", [&] { dlg->destroy(); });
  // The delayed calls capture this pointer and a copy of the name, not the window, which is gone
  // by then. The object behind it must therefore outlive the 300 and 400 ms timers.
  KayitSonrasi* so = sonrasi;
  if (!so) return;
  adim("liste", [&] { so->sip_listesi_tazele(); });
  adim("zamanlayici", [&] {
    h->zamanlama.sonra(300, [so, ad] { so->benzerlik_kontrol(ad); });
    h->zamanlama.sonra(400, [so, sip_id, ad] { so->siparis_balonu(sip_id, ad); });
  });
}

void SiparisPenceresi::cv_boyut() {
  cv.ayarla("-scrollregion", cv.komut("bbox", {"all"}));
  bool gerekli = false;
  try {
    // Two pixels of overflow are tolerated: in a 500-pixel canvas, content of 502 shows no bar and
    // 503 does.
    gerekli = icerik_f.winfo_reqheight() > cv.winfo_height() + 2;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    gerekli = false;
  }
  // A bar that has been packed but not yet drawn isn't mapped, so its geometry manager is asked as
  // well. Packing or removing it changes the canvas width and leads back here, and a call that
  // finds the bar in the right state then changes nothing.
  const bool gorunur = cv_sb.winfo_ismapped() || !cv_sb.y().cagir({"winfo", "manager", cv_sb.yol()}).metin().empty();
  if (gerekli && !gorunur)
    cv_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  else if (!gerekli && gorunur)
    cv_sb.pack_forget();
}

void SiparisPenceresi::cv_wheel(int delta) { cv.komut("yview", {"scroll", ui::tekerlek_adimi(delta), "units"}); }

// Tk delivers wheel events to the widget under the pointer and not to its parent frames, so each
// descendant gets its own binding. Only widgets existing at the time of the call are covered;
// those added later need another call.
void SiparisPenceresi::wheel_bagla(const tk::Widget& w) {
  // Hasta listesi kendi tekerleğini tutar: yalnızca listeyi kaydırır, gövdeyi oynatmaz.
  if (w == hasta_lb) return;
  // A weak reference keeps the bindings from prolonging the life of the window state, and acik()
  // covers a state that outlives its window.
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  w.bagla("<MouseWheel>", tk::OlayGeri([z](const tk::Olay& e) {
            if (auto s = z.lock(); s && s->acik()) s->cv_wheel(e.delta);
            return tk::Sonuc::Devam;
          }),
          false);
  for (const auto& c : w.winfo_children()) wheel_bagla(c);
}

bool SiparisPenceresi::yazilmis_var() const {
  std::vector<std::string> kutular;
  // The payment and exit choices aren't counted, because they hold a value from the start and
  // would make an untouched window look filled in.
  for (const auto* v : {&ara_var, &barkod_var, &depo_var, &not_var})
    if (!v->bos()) kutular.push_back(v->metin());
  // The qualifier is needed: inside the member, the plain name would find the member itself and
  // not the free function.
  return orders::yazilmis_var(secili.id.has_value(), !urunler.empty(), kutular);
}

void SiparisPenceresi::kapatmayi_sor() {
  if (!acik()) return;
  if (yazilmis_var() &&
      h->iletiler.goster({"🛒 Sipariş Al", "Sipariş kaydedilmedi; seçilen hasta ve sepet silinecek.\n\nPencere kapatılsın mı?",
                          "question", "yesno", dlg->yol(), "no"}) != "yes")
    return;
  // The window is checked again because it may have been closed while the question was on screen.
  if (acik()) dlg->destroy();
}

// The hint is a label laid over the entry, so its text never enters the variable and can't be
// saved as input. It's created under the entry's parent so that it can be placed inside the
// entry's area.
void SiparisPenceresi::silik_ipucu(const tk::Widget& kutu, const tk::Degisken& var, const std::string& metin) {
  auto& y = kutu.y();
  const tk::Widget ust(y, y.cagir({"winfo", "parent", kutu.yol()}).metin());
  auto lbl = etiket(y, ust, metin, PNL, T::EGIK_IPUCU, ui::yt("Segoe UI", 10, {"italic"}));
  // The label covers part of the entry and would swallow the click, so it passes the focus on.
  lbl.bagla("<Button-1>", tk::Geri([kutu] { kutu.focus_set(); }));
  // Captured by value, because the variable's watcher keeps running this after the function has
  // returned. The direct call at the end sets the starting state, before any change has occurred.
  auto tazele = [lbl, kutu, var] {
    // Pencere yok edilirken: ipucu da gidiyor.
    tk::sessiz_gec([&] {
      if (!var.metin().empty())
        lbl.place_forget();
      else
        lbl.place({{"-in", Obj(kutu.yol())}, {"-x", 6}, {"-rely", 0.5}, {"-anchor", "w"}});
    });
  };
  var.izle(tazele);
  tazele();
}

tk::Widget SiparisPenceresi::toggle_grup(const tk::Widget& parent, const tk::Degisken& var,
                                         const std::vector<std::pair<std::string, std::string>>& secenekler,
                                         const std::vector<std::pair<std::string, std::string>>& renkler) {
  auto& y = parent.y();
  auto f = cerceve(y, parent, BG);
  // The list is shared because each button's command gets its copy of sec while the list is still
  // being filled. With a plain copy, earlier buttons wouldn't repaint the later ones.
  auto btns = std::make_shared<std::vector<std::pair<std::string, tk::Widget>>>();
  const DugmeGorunumu soluk = secilmemis_gorunum(CARD, FG, FG2, BDR, PNL);
  // The card colour is copied in instead of capturing this, so the button commands don't depend on
  // the window object.
  auto sec = [btns, var, renkler, soluk, kart = CARD](const std::string& val) {
    var.ata(Obj(val));
    for (const auto& [deger, b] : *btns) {
      std::string vurgu;
      for (const auto& [d, c] : renkler)
        if (d == deger) vurgu = c;
      gorunum_ver(b, deger == val ? secili_gorunum(kart, vurgu) : soluk);
    }
  };
  for (const auto& [deger, yazi] : secenekler) {
    auto b = tk::Widget::olustur(y, "button", f,
                                 {{"-text", Obj(yazi)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", ui::yt("Segoe UI", 11, {"bold"}).tcl(y)},
                                  {"-cursor", "hand2"},
                                  {"-highlightthickness", 1},
                                  {"-padx", 12},
                                  {"-pady", 7},
                                  {"-bg", Obj(CARD)},
                                  {"-fg", Obj(FG2)},
                                  {"-highlightbackground", Obj(BDR)}});
    b.ayarla("-command", tk::Geri([sec, deger = deger] { sec(deger); }));
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 4})}});
    btns->emplace_back(deger, b);
  }
  // Paints the initial choice, so the variable must already hold its value. With UCRET_ALINMADI
  // set, that button gets the amber accent and the other the unselected look.
  sec(var.metin());
  return f;
}

void Siparisler::siparis_al_ac() {
  // son_ is a weak reference, so both an expired state and a state whose window has been closed
  // lead on to building a new one.
  if (auto d = son_.lock(); d && d->acik()) {
    d->dlg->lift();
    d->dlg->focus_force();
    return;
  }
  auto d = std::make_shared<SiparisPenceresi>();
  d->h = &h_;
  d->baglan = baglan_;
  d->dizinler = dizinler_;
  d->sonrasi = sonrasi_;
  d->gonder = y_.gonderici();
  d->dlg = ui::ikincil_pencere(tk::Widget::kok(y_), ui::PencereTuru::istenen, {{"-bg", Obj(zemin_rengi())}});
  son_ = d;
  auto& dlg = *d->dlg;
  // son_ doesn't own the state, so it needs this registration under the window's path to live on
  // after the function returns.
  y_.tut(dlg.yol(), "siparis_penceresi", d);
  dlg.title("🛒 Sipariş Al");
  // Dolu alana ve adetlere okutulan kod yazılmaz; ürün ve hasta arama kutuları kodu alır.
  ui::okutmaya_kapat(dlg.widget());
  // Uygulama penceresinin üstünde durur: X11'de bunu pencere yöneticisine bağlılık söyler.
  dlg.ana_pencereye_bagla();
  dlg.resizable(false, false);
  // A provisional size; the height is worked out again once the contents exist.
  dlg.geometry(ekran_konum(600, 600, ui::calisma_alani()));

  // The section builders read these colours while creating widgets, so they have to be filled in
  // first.
  d->BG = T::ZEMIN;
  d->CARD = T::PANEL;
  d->PNL = T::GRI;
  d->BDR = T::KENAR;
  d->ACC = T::MAVI;
  d->GRN = T::BASARI;
  d->YEL = T::UYARI;
  d->FG = T::YAZI;
  d->FG2 = T::YAZI2;
  d->RED = T::TEHLIKE;
  d->HDR = T::T_BASLIK;
  d->URUN_ACC = T::MINT;
  d->odeme_var = tk::Degisken(y_, Obj(std::string(UCRET_ALINMADI)));
  d->cikis_var = tk::Degisken(y_, Obj(std::string(CIKIS_YAPILMADI)));
  d->depo_var = tk::Degisken(y_, Obj(""));
  for (const auto* v : {&d->odeme_var, &d->cikis_var, &d->depo_var}) v->pencereye_bagla(dlg.widget());

  // Yazılmış sipariş sorulmadan gitmesin: kapatma kutusu ve Escape (içeride açık liste yoksa) sorar.
  dlg.kapatma_istegi(cagir(d, [](SiparisPenceresi& s) { s.kapatmayi_sor(); }));
  // This call must come first, since it creates icerik_f and alt_serit, the frames that the
  // payment section and the button strip are packed into. Sections packed into the body appear in
  // the order of the calls.
  govdeyi_kur(d);
  hasta_bolumunu_kur(d);
  urun_bolumunu_kur(d);
  odeme_bolumunu_kur(d);
  alt_seridi_kur(d);

  d->kaydet_btn = d->kb;
  d->kaydet_tazele();
  // Comes after the sections because the walk only reaches widgets that already exist.
  d->wheel_bagla(d->icerik_f);
  // Tk computes requested sizes when idle; without this call the heights read next could be out of
  // date.
  dlg.update_idletasks();
  // With a body of 520 and a strip of 60 pixels, the height asked for is 520 + 60 + 98 + 6 = 684.
  const int ideal_y = d->icerik_f.winfo_reqheight() + d->alt_serit.winfo_reqheight() + UC_URUN_PAYI + 6;
  dlg.geometry(ekran_konum(600, ideal_y, ui::calisma_alani()));
  d->cv_boyut();
  // Pencere yöneticisi yeni pencereye klavyeyi her zaman vermez: ilk eşlenişte arama kutusuna alınır.
  auto ilk = std::make_shared<bool>(true);
  // A binding on a toplevel also receives the events of the widgets inside it, hence the path
  // comparison. The shared flag limits this to the first mapping, so restoring the window later
  // doesn't pull the focus back to the search box.
  dlg.bind("<Map>", olay(d, [ilk](SiparisPenceresi& s, const tk::Olay& e) {
             if (*ilk && e.W == s.dlg->yol()) {
               *ilk = false;
               s.ara_kutu.focus_force();
             }
             return tk::Sonuc::Devam;
           }),
           true);
  ui::tl_goster(d->dlg);
  // Tk refuses a grab on a window that isn't viewable, so this has to follow the call that shows
  // it.
  dlg.grab_set();
}

}  // namespace morvadelin::orders
