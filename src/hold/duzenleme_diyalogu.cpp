/*
 * Builds the edit dialog for the selected record and carries its buttons through to the database.
 * ac reads the record and kur fills the fields; durum() later gathers them into the same
 * structure, which kaydet passes to duzenleme_hazirla and duzenleme_yaz. ilk_ keeps the state at
 * opening, so saving and deleting can tell whether the record changed elsewhere. Callbacks go
 * through geri, which ignores them once the window is gone. A successful save or delete ends in
 * kapat_ve_yenile, while a refusal or an error leaves the dialog open with its contents.
 */
#include "hold/duzenleme_diyalogu.h"

#include "ui/okutma_reddi.h"

#include <algorithm>

#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "core/zaman.h"
#include "hold/aski_listesi.h"
#include "hold/askilar_sayfasi.h"
#include "hold/soguk.h"
#include "hold/yer.h"
#include "ui/ipucu.h"
#include "ui/onay.h"
#include "ui/secim_kutusu.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;
using tk::Widget;
using ui::T;


}  // namespace

// Wraps a member action for a button, a binding or an idle job. The weak reference keeps widgets
// from prolonging the dialog's life, and a late call after closing does nothing. While f runs, d
// is a strong reference, so kaydet can destroy the window and still read its own members
// afterwards.
tk::Geri DuzenlemeDiyalogu::geri(std::function<void(DuzenlemeDiyalogu&)> f) {
  return [w = weak_from_this(), f = std::move(f)] {
    if (auto d = w.lock(); d && d->p_->var_mi()) f(*d);
  };
}

// Names this window as the parent, so the message belongs to the dialog and not to the page behind
// it.
ui::IletiKutusu DuzenlemeDiyalogu::kutu(std::string baslik, std::string metin, std::string simge,
                                        std::string tur) const {
  return {std::move(baslik), std::move(metin), std::move(simge), std::move(tur), p_->yol()};
}

// Returns nullptr when nothing is selected or the record no longer exists; a read error passes
// through to the caller. The record is read before the window is made, so neither case leaves an
// empty window behind.
std::shared_ptr<DuzenlemeDiyalogu> DuzenlemeDiyalogu::ac(const ui::Hizmetler& h, AskilarSayfasi& sayfa,
                                                          DuzenlemeBaglari b) {
  const auto iid = sayfa.secili();
  if (!iid) {
    h.iletiler.goster({"Seçim Yok", "Düzenlemek için bir kayıt seçin.", "info", "ok", sayfa.widget().yol()});
    return nullptr;
  }
  const auto d = duzenleme_oku(std::stoll(*iid));
  if (!d) return nullptr;
  // A shared_ptr must own the dialog before kur runs: geri uses weak_from_this, and without an
  // owner its callbacks would do nothing.
  std::shared_ptr<DuzenlemeDiyalogu> dlg(new DuzenlemeDiyalogu(h, std::move(b)));
  dlg->sayfa_ = sayfa.weak_from_this();
  // Kept whole, including the fingerprint in okunan; durum() starts from this copy.
  dlg->ilk_ = *d;
  dlg->p_ = h.sayfalar.ic_pencere();
  // The callbacks hold weak references and so do not keep the dialog alive; it is registered here
  // under the window's path.
  dlg->p_->y().tut(dlg->p_->yol(), "duzenleme_diyalogu", dlg);
  dlg->kur(*d, sayfa.yonetici());
  return dlg;
}

// Adds a titled panel to the body and returns its inner frame, a grid of four columns: labels in 0
// and 2, inputs in 1 and 3. ust is the space above the title.
Widget DuzenlemeDiyalogu::bolum(const std::string& baslik, int ust) {
  auto& y = govde_.y();
  const std::string rbg = T::ZEMIN;
  Widget::olustur(y, "label", govde_,
                  {{"-text", Obj(baslik)}, {"-bg", Obj(rbg)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(8, true).tcl(y)},
                   {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({ust, 2})}});
  auto panel = Widget::olustur(y, "frame", govde_,
                               {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1},
                                {"-highlightbackground", Obj(T::KENAR)}, {"-highlightcolor", Obj(T::KENAR)}});
  panel.pack({{"-fill", "x"}});
  auto kap = Widget::olustur(y, "frame", panel, {{"-bg", Obj(T::PANEL)}});
  kap.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  // Only the two input columns take up spare width; the label columns stay as wide as their text.
  kap.y().cagir({"grid", "columnconfigure", kap.yol(), 1, "-weight", 1});
  kap.y().cagir({"grid", "columnconfigure", kap.yol(), 3, "-weight", 1});
  return kap;
}

// sutun counts pairs of label and input: 0 uses grid columns 0 and 1, 1 uses 2 and 3. genis is the
// number of grid columns the input spans, so the note field with 3 fills columns 1 to 3. The
// returned variable is what durum() reads.
tk::Degisken DuzenlemeDiyalogu::alan(const Widget& kap, int satir, int sutun, const std::string& etiket,
                                     const std::string& deger, int genis, bool kod) {
  auto& y = kap.y();
  Widget::olustur(y, "label", kap,
                  {{"-text", Obj(etiket)}, {"-fg", Obj(T::YAZI2)}, {"-bg", Obj(T::PANEL)}, {"-font", T::f(8).tcl(y)}})
      .grid({{"-row", satir}, {"-column", 2 * sutun}, {"-sticky", "e"}, {"-padx", Obj::liste({0, 6})}, {"-pady", 3}});
  tk::Degisken v(y, Obj(deger));
  v.pencereye_bagla(p_->widget());
  const Widget g = T::giris(kap, &v);
  // Set for the prescription number alone, the field that may receive a scanned code although kur
  // closes the window to scanning.
  if (kod) ui::kod_alani(g);
  g.grid({{"-row", satir},
             {"-column", 2 * sutun + 1},
             {"-columnspan", genis},
             {"-sticky", "ew"},
             {"-ipady", 3},
             {"-pady", 3},
             {"-padx", Obj::liste({0, sutun == 0 ? 14 : 0})}});
  return v;
}

// Builds the window from top to bottom. Widgets are packed in creation order, so moving a block
// here also moves it on screen. d belongs to ac and is gone when a button is pressed, so the
// callbacks must copy what they need from it.
void DuzenlemeDiyalogu::kur(const DuzenlemeDurumu& d, bool yonetici) {
  ui::Pencere& p = *p_;
  auto& y = p.y();
  const Widget w = p.widget();
  const std::string rbg = T::ZEMIN;
  p.title("Düzenle — " + d.hasta);
  w.ayarla("-bg", Obj(rbg));
  // The width is fixed and the height can change; kalem_boyu then fits the medicine box to the new
  // height.
  p.resizable(false, true);
  ui::ekran_orta(p, 700, 730);
  p.grab_set();
  // Dolu alanlara okutulan kod yazılmaz (reçete no alır).
  ui::okutmaya_kapat(w);

  auto ust = Widget::olustur(y, "frame", w, {{"-bg", Obj(T::NAVY)}});
  ust.pack({{"-side", "top"}, {"-fill", "x"}});
  Widget::olustur(y, "label", ust,
                  {{"-text", Obj(d.hasta)}, {"-bg", Obj(T::NAVY)}, {"-fg", "#FFFFFF"}, {"-font", T::f(13, true).tcl(y)}})
      .pack({{"-side", "left"}, {"-padx", 16}, {"-pady", 10}});
  const bool askida = d.durum == "askida";
  durum_lbl_ = Widget::olustur(y, "label", ust,
                               {{"-text", Obj(askida ? "ASKIDA" : "TESLİM EDİLDİ")},
                                {"-bg", Obj(T::NAVY)},
                                {"-fg", Obj(askida ? T::MINT : T::SERIT_YAZI2)},
                                {"-font", T::f(9, true).tcl(y)}});
  durum_lbl_.pack({{"-side", "right"}, {"-padx", 16}});

  // Düğme şeridi gövdeden önce paketlenir: yer daralınca gövde kısalır, düğmeler kalır.
  auto alt = Widget::olustur(y, "frame", w,
                             {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1},
                              {"-highlightbackground", Obj(T::KENAR)}, {"-highlightcolor", Obj(T::KENAR)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}});
  // Gövde kayar: alçak ekranda ilaç kutusu en az üç satırını gösterir, sığmayan bölümler kaydırılarak görülür.
  govde_kayan_ = ui::KaydirmaliGovde::olustur(p, w, rbg);
  govde_kayan_.widget().pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}});
  govde_kayan_.icerigin_boyunu_iste();
  govde_ = Widget::olustur(y, "frame", govde_kayan_.ic(), {{"-bg", Obj(rbg)}});
  govde_.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 16}, {"-pady", Obj::liste({12, 0})}});

  // ASKI BİLGİLERİ
  auto kap = bolum("ASKI BİLGİLERİ", 10);
  hasta_ = alan(kap, 0, 0, "Hasta Adı", d.hasta_adi);
  tc_ = alan(kap, 0, 1, "TC", d.tc);
  rno_ = alan(kap, 1, 0, "Reçete No", d.recete_no, 1, true);
  koyz_ = alan(kap, 1, 1, "Askı Zamanı", d.koyma);
  kosp_ = alan(kap, 2, 0, "Personel", d.kosan);
  tel_ = alan(kap, 2, 1, "Telefon", d.telefon);
  hpay_ = alan(kap, 3, 0, "Hasta Payı (TL)", d.pay);

  auto ucret_f = Widget::olustur(y, "frame", kap, {{"-bg", Obj(T::PANEL)}});
  ucret_f.grid({{"-row", 3}, {"-column", 2}, {"-columnspan", 2}, {"-sticky", "w"}, {"-pady", 3}});
  Widget::olustur(y, "label", ucret_f,
                  {{"-text", "Ücret"}, {"-fg", Obj(T::YAZI2)}, {"-bg", Obj(T::PANEL)}, {"-font", T::f(8).tcl(y)}})
      .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  // The fee is a plain number, not a Tk variable, so each button stores it and repaints the pair
  // itself. It starts at -1 when nothing was recorded, and the buttons can set 1 or 0 but not
  // return to -1.
  ucret_ = d.ucret;
  auto ucret_dugmesi = [&](const char* metin, int deger) {
    auto b = Widget::olustur(y, "button", ucret_f,
                             {{"-text", Obj(metin)}, {"-relief", "flat"}, {"-bd", 0}, {"-highlightthickness", 0},
                              {"-font", T::f(9, true).tcl(y)}, {"-cursor", "hand2"}, {"-padx", 10}, {"-pady", 4}});
    b.ayarla("-command", geri([deger](DuzenlemeDiyalogu& s) {
               s.ucret_ = deger;
               s.ucret_ciz();
             }));
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
    return b;
  };
  alindi_ = ucret_dugmesi("Alındı", 1);
  alinmadi_ = ucret_dugmesi("Alınmadı", 0);
  // Must come after both buttons are assigned, since ucret_ciz colours them through the members.
  ucret_ciz();

  // Yer ve soğuk poşet seçicileri
  auto etiket = [&](const char* metin, int sutun) {
    Widget::olustur(y, "label", kap,
                    {{"-text", Obj(metin)}, {"-fg", Obj(T::YAZI2)}, {"-bg", Obj(T::PANEL)}, {"-font", T::f(8).tcl(y)}})
        .grid({{"-row", 4}, {"-column", sutun}, {"-sticky", "e"}, {"-padx", Obj::liste({0, 6})}, {"-pady", 3}});
  };
  auto secim_bicimi = [&](const ui::Secim& s, bool kalin, int genislik) {
    s.widget().ayarla({{"-bg", Obj(T::GRI)},
                       {"-fg", Obj(T::YAZI)},
                       {"-activebackground", Obj(T::T_SECILI)},
                       {"-activeforeground", Obj(T::YAZI)},
                       {"-relief", "flat"},
                       {"-bd", 0},
                       {"-highlightthickness", 1},
                       {"-highlightbackground", Obj(T::KENAR)},
                       {"-font", T::f(10, kalin).tcl(y)},
                       {"-width", genislik},
                       {"-anchor", "w"},
                       {"-cursor", "hand2"}});
    s.menu().ayarla({{"-bg", Obj(T::PANEL)},
                     {"-fg", Obj(T::YAZI)},
                     {"-activebackground", Obj(T::MAVI)},
                     {"-activeforeground", "#FFFFFF"},
                     {"-bd", 0},
                     {"-font", T::f(10).tcl(y)}});
  };
  etiket("Askı Yeri", 0);
  yer_ = tk::Degisken(y, Obj(d.yer));
  yer_.pencereye_bagla(w);
  // A place the pouch already has may be absent from the selectable ones; yer_secenekleri adds it,
  // so the current place can be picked again after trying another.
  const auto yer_ops = yer_secenekleri(secilebilir_yerler(d.aid), d.yer);
  const auto yer_s =
      ui::Secim::olustur(kap, yer_, yer_ops.front(), std::vector<std::string>(yer_ops.begin() + 1, yer_ops.end()));
  secim_bicimi(yer_s, true, 10);
  yer_w_ = yer_s.widget();
  yer_w_.grid({{"-row", 4}, {"-column", 1}, {"-sticky", "w"}, {"-pady", 3}});
  etiket("Soğuk Poşet", 2);
  // The variable starts at the saved cold place. Unlike the list above, this one does not add a
  // saved place that is missing from it; an untouched choice is still read back by durum() from
  // the variable.
  soguk_ = tk::Degisken(y, Obj(d.soguk_yer));
  soguk_.pencereye_bagla(w);
  std::vector<std::string> ozel;
  for (const auto& o : yerler("ozel")) ozel.push_back(o.etiket);
  const auto soguk_s = ui::Secim::olustur(kap, soguk_, std::string(SECIM_YOK), ozel);
  secim_bicimi(soguk_s, false, 12);
  soguk_w_ = soguk_s.widget();
  soguk_w_.grid({{"-row", 4}, {"-column", 3}, {"-sticky", "w"}, {"-pady", 3}});

  not_ = alan(kap, 5, 0, "Askı Notu", d.not_, 3);
  // Holds 1 or 0 to match -onvalue and -offvalue; durum() compares the text with "1".
  uzak_ = tk::Degisken(y, Obj(d.uzaktan ? 1 : 0));
  uzak_.pencereye_bagla(w);
  Widget::olustur(y, "checkbutton", kap,
                  {{"-text", "Uzaktan reçete"},
                   {"-variable", Obj(uzak_.ad())},
                   {"-onvalue", 1},
                   {"-offvalue", 0},
                   {"-bg", Obj(T::PANEL)},
                   {"-activebackground", Obj(T::PANEL)},
                   {"-fg", Obj(T::YAZI)},
                   {"-activeforeground", Obj(T::YAZI)},
                   {"-highlightthickness", 0},
                   {"-font", T::f(9).tcl(y)},
                   {"-cursor", "hand2"}})
      .grid({{"-row", 6}, {"-column", 1}, {"-columnspan", 3}, {"-sticky", "w"}});

  // Called between the two sections because packing order decides where the box appears.
  kalem_kutusu_kur(d);

  // TESLİM BİLGİLERİ
  auto tkap = bolum("TESLİM BİLGİLERİ", 10);
  tz_ = alan(tkap, 0, 0, "Teslim Zamanı", d.teslim_zamani);
  tp_ = alan(tkap, 0, 1, "Teslim Eden", d.teslim_personel);
  tkime_ = alan(tkap, 1, 0, "Teslim Kime", d.teslim_kime);
  tnotu_ = alan(tkap, 1, 1, "Teslim Notu", d.teslim_notu);

  // Düğmeler
  auto sol = Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  sol.pack({{"-side", "left"}, {"-padx", Obj::liste({14, 0})}, {"-pady", 10}});
  auto sag = Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  sag.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 14})}, {"-pady", 10}});
  const std::int64_t aid = d.aid;
  T::btn(sol, "Fiş Bas", geri([aid](DuzenlemeDiyalogu& s) {
           if (s.b_.fis_bas) s.b_.fis_bas(s.p_->yol(), aid);
         }), "navy")
      .pack({{"-side", "left"}});
  T::btn(sol, "WhatsApp", geri([](DuzenlemeDiyalogu& s) { s.wa_gonder(); }), "basari")
      .pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  std::vector<Widget> sagdakiler;
  // The button that changes the status is made for managers only, and its direction depends on the
  // current status. Kaydet below passes an empty status, which leaves it as it is.
  if (yonetici) {
    if (d.durum == "teslim")
      sagdakiler.push_back(T::btn(sag, "Askıya Al", geri([](DuzenlemeDiyalogu& s) { s.kaydet("askida"); }), "birincil"));
    else
      sagdakiler.push_back(
          T::btn(sag, "Teslim Edildi Yap", geri([](DuzenlemeDiyalogu& s) { s.kaydet("teslim"); }), "basari"));
  }
  sagdakiler.push_back(T::btn(sag, "Kaydet", geri([](DuzenlemeDiyalogu& s) { s.kaydet(""); }), "birincil"));
  // Two steps guard deletion: manager approval, then the yes/no question in sil. The inner geri is
  // needed because the approval may arrive after this window has closed.
  sagdakiler.push_back(T::btn(sag, "Sil", geri([](DuzenlemeDiyalogu& s) {
                                s.h_.oturum.yonetici_onayi(s.geri([](DuzenlemeDiyalogu& d) { d.sil(); }),
                                                           "Askı kaydı silme", {});
                              }),
                              "tehlike"));
  // Yazılmış düzenleme sorulmadan atılmaz: İptal, Escape ve kapatma kutusu.
  std::weak_ptr<ui::Pencere> zayif = p_;
  sagdakiler.push_back(T::btn(sag, "İptal", ui::sorarak_vazgec(h_.iletiler, p_, [zayif] {
                                if (auto p = zayif.lock(); p && p->var_mi()) p->destroy();
                              }),
                              "notr"));
  // The first button has no left gap, the others have 8; this holds whether or not the status
  // button is there.
  for (std::size_t i = 0; i < sagdakiler.size(); ++i)
    sagdakiler[i].pack({{"-side", "left"}, {"-padx", Obj::liste({i ? 8 : 0, 0})}});
}

// Fills the scrolling box with one line per item: minus, count, plus, cold mark and name. The
// lines go into kalemler_ in the order of d.kalemler, and both the callbacks and durum() find them
// by position, so the vector must not be reordered or shortened while the dialog is open.
void DuzenlemeDiyalogu::kalem_kutusu_kur(const DuzenlemeDurumu& d) {
  auto& y = govde_.y();
  Widget::olustur(y, "label", govde_,
                  {{"-text", "İLAÇLAR   (adet 0 = poşette yok)"}, {"-bg", Obj(T::ZEMIN)}, {"-fg", Obj(T::YAZI2)},
                   {"-font", T::f(8, true).tcl(y)}, {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({12, 2})}});
  auto panel = Widget::olustur(y, "frame", govde_,
                               {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1},
                                {"-highlightbackground", Obj(T::KENAR)}, {"-highlightcolor", Obj(T::KENAR)}});
  panel.pack({{"-fill", "x"}});
  kalem_panel_ = panel;
  kalem_govde_ = ui::KaydirmaliGovde::olustur(*p_, panel, T::PANEL);
  kalem_govde_.widget().pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 12}, {"-pady", 8}});
  // A starting height; kalem_boyu replaces it once the real sizes are known.
  kalem_govde_.tuval().ayarla("-height", 40);
  const Widget ic = kalem_govde_.ic();
  if (d.kalemler.empty()) {
    Widget::olustur(y, "label", ic,
                    {{"-text", "Bu kayıtta ilaç satırı yok."}, {"-fg", Obj(T::YAZI2)}, {"-bg", Obj(T::PANEL)},
                     {"-font", T::f(9).tcl(y)}, {"-anchor", "w"}})
        .pack({{"-fill", "x"}});
  }
  for (std::size_t i = 0; i < d.kalemler.size(); ++i) {
    const auto& k = d.kalemler[i];
    KalemSatiri r{k.id, k.ad, k.barkod, tk::Degisken(y, Obj(k.adet)), tk::Degisken(y, Obj(k.soguk ? 1 : 0)), {}, {},
                  {}, {}};
    r.adet.pencereye_bagla(p_->widget());
    r.soguk.pencereye_bagla(p_->widget());
    auto satir = Widget::olustur(y, "frame", ic, {{"-bg", Obj(T::PANEL)}});
    satir.pack({{"-fill", "x"}, {"-pady", 2}});
    auto kucuk = [&](const char* metin, const std::string& zemin, tk::Geri komut) {
      auto b = Widget::olustur(y, "button", satir,
                               {{"-text", Obj(metin)}, {"-bg", Obj(zemin)}, {"-fg", "#FFFFFF"},
                                {"-activebackground", Obj(T::koyult(zemin, 0.94))}, {"-activeforeground", "#FFFFFF"},
                                {"-relief", "flat"}, {"-bd", 0}, {"-highlightthickness", 0},
                                {"-font", T::f(9, true).tcl(y)}, {"-cursor", "hand2"}, {"-width", 2}});
      b.ayarla("-command", std::move(komut));
      b.pack({{"-side", "left"}});
      return b;
    };
    // Captures the index, not the address of r: r is moved into kalemler_ below, and the vector
    // may relocate its elements as it grows.
    r.eksi = kucuk("\u2212", T::TEHLIKE, geri([i](DuzenlemeDiyalogu& s) { s.adet_degis(i, -1); }));
    r.giris = Widget::olustur(y, "entry", satir,
                              {{"-textvariable", Obj(r.adet.ad())}, {"-width", 4}, {"-justify", "center"},
                               {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI)}, {"-insertbackground", Obj(T::YAZI)},
                               {"-relief", "flat"}, {"-bd", 0}, {"-font", T::f(9, true).tcl(y)},
                               {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)},
                               {"-highlightcolor", Obj(T::KENAR)}});
    r.giris.pack({{"-side", "left"}, {"-padx", 2}});
    ui::sayi_alani(r.giris);
    r.arti = kucuk("+", T::BASARI, geri([i](DuzenlemeDiyalogu& s) { s.adet_degis(i, 1); }));
    r.kar = Widget::olustur(y, "button", satir,
                            {{"-text", "❄"}, {"-relief", "flat"}, {"-bd", 0}, {"-highlightthickness", 0},
                             {"-font", T::f(10, true).tcl(y)}, {"-cursor", "hand2"}, {"-width", 2}});
    r.kar.ayarla("-command", geri([i](DuzenlemeDiyalogu& s) { s.sg_degis(i); }));
    r.kar.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
    // A prescribed amount of 0, which also stands for a missing one, is shown as "-".
    const std::string rm = k.recete_miktari ? std::to_string(k.recete_miktari) : std::string("-");
    Widget::olustur(y, "label", satir,
                    {{"-text", Obj("  " + (k.ad.empty() ? k.barkod : k.ad) + "   (reçete: " + rm + ")")},
                     {"-fg", Obj(T::YAZI)}, {"-bg", Obj(T::PANEL)}, {"-font", T::f(9).tcl(y)}, {"-anchor", "w"}})
        .pack({{"-side", "left"}, {"-fill", "x"}});
    sg_ciz(r);
    kalemler_.push_back(std::move(r));
  }
  // Kutu, gövdede kalan yere sığdığı kadar uzar; sığmayan satırlar kutunun içinde kayar.
  auto iste = geri([](DuzenlemeDiyalogu& s) {
    if (s.boy_bekliyor_) return;
    s.boy_bekliyor_ = true;
    s.govde_.after_idle(s.geri([](DuzenlemeDiyalogu& d) { d.kalem_boyu(); }));
  });
  // Three sources can change the answer: the body, the lines inside the box and the visible part
  // of the scrolling body.
  govde_.bagla("<Configure>", iste);
  ic.bagla("<Configure>", iste);
  govde_kayan_.tuval().bagla("<Configure>", iste);
}

// Sets the box's height to the space left in the body, at most the height of its content and at
// least its first three lines. With content 200 and three lines of 26: if 120 is left the box gets
// 120, if 30 is left it gets 78 and the body scrolls. With content of just 50 it gets 50.
void DuzenlemeDiyalogu::kalem_boyu() {
  // Cleared first, so that a <Configure> caused by the new height can queue another pass.
  boy_bekliyor_ = false;
  auto& y = govde_.y();
  const Widget tuval = kalem_govde_.tuval();
  // Gövdenin öteki alanlarının boyu ve boşlukları: bunlar tuvalin boyundan bağımsızdır, hesap
  // bayat istek boylarına dayanmaz.
  auto dikey = [&](const std::string& w) {
    // pack info returns option and value in turn, hence the step of 2. A -pady pair is added up,
    // {12 2} giving 14; a single value applies above and below, 8 giving 16.
    const auto bilgi = y.cagir({"pack", "info", w}).ogeler();
    for (std::size_t i = 0; i + 1 < bilgi.size(); i += 2) {
      if (bilgi[i].metin() != "-pady") continue;
      const auto p = bilgi[i + 1].ogeler();
      return p.size() == 2 ? static_cast<int>(p[0].tamsayi() + p[1].tamsayi())
                           : p.size() == 1 ? static_cast<int>(2 * p[0].tamsayi()) : 0;
    }
    return 0;
  };
  int diger = 0;
  // Each child's outer gap counts, the box's included, but the box's own height is left out
  // because that is what is being worked out.
  for (const auto& c : y.cagir({"pack", "slaves", govde_.yol()}).metinler()) {
    diger += dikey(c);
    if (c != kalem_panel_.yol()) diger += Widget(y, c).winfo_reqheight();
  }
  const std::string dis = kalem_govde_.widget().yol();
  // The box's own frame is added back: a border of 1 on both sides and the gap of 8 above and
  // below make 18.
  diger += 2 * static_cast<int>(kalem_panel_.al("-highlightthickness").tamsayi()) + dikey(dis);
  // Gövdenin görünen boyundan (kayan tuval) üst boşluğu düşülür.
  const int kalan = govde_kayan_.tuval().winfo_height() - dikey(govde_.yol()) - diger;
  const int icerik = kalem_govde_.ic().winfo_reqheight();
  // Kutu en az ilk üç satırı gösterir; yer yetmezse gövde kayar.
  int en_az = 0, n = 0;
  for (const auto& c : y.cagir({"pack", "slaves", kalem_govde_.ic().yol()}).metinler()) {
    // A box with fewer than three lines simply adds up those it has.
    if (n++ == 3) break;
    en_az += Widget(y, c).winfo_reqheight() + dikey(c);
  }
  const int yeni = std::max(1, std::min(icerik, std::max(en_az, kalan)));
  // Writing an unchanged height is skipped; otherwise the bindings above could keep triggering
  // this calculation.
  if (yeni != tuval.winfo_reqheight()) tuval.ayarla("-height", yeni);
}

// Colours the button whose value equals ucret_; with -1 neither matches and both stay grey. The
// active colours are set to the same pair, so the button does not change under the pointer.
void DuzenlemeDiyalogu::ucret_ciz() {
  const std::pair<Widget, int> dugmeler[] = {{alindi_, 1}, {alinmadi_, 0}};
  for (const auto& [b, deger] : dugmeler) {
    const bool secili = deger == ucret_;
    const std::string zemin = secili ? (deger == 1 ? T::BASARI : T::UYARI) : T::GRI;
    const std::string yazi = secili ? std::string("#FFFFFF") : T::YAZI2;
    b.ayarla({{"-bg", Obj(zemin)}, {"-fg", Obj(yazi)}, {"-activebackground", Obj(zemin)},
              {"-activeforeground", Obj(yazi)}});
  }
}

void DuzenlemeDiyalogu::sg_ciz(const KalemSatiri& k) const {
  const bool acik = k.soguk.metin() == "1";
  const std::string zemin = acik ? T::MAVI : T::GRI, yazi = acik ? std::string("#FFFFFF") : T::YAZI2;
  k.kar.ayarla({{"-bg", Obj(zemin)}, {"-fg", Obj(yazi)}, {"-activebackground", Obj(zemin)},
                {"-activeforeground", Obj(yazi)}});
}

// Flips the cold mark of line i. The record gets it when the dialog is saved, while the catalogue
// gets it at once, so İptal undoes the first and not the second.
void DuzenlemeDiyalogu::sg_degis(std::size_t i) {
  auto& k = kalemler_.at(i);
  const bool yeni = k.soguk.metin() != "1";
  // Stored before drawing, because sg_ciz reads the colour choice from this variable.
  k.soguk.ata(Obj(yeni ? 1 : 0));
  sg_ciz(k);
  // İşaret katalogda hemen kalıcıdır (kaydetmeden de): o barkodlu sonraki reçete işaretli gelir.
  if (!b_.katalog || k.barkod.empty()) return;
  // A failed catalogue write is logged and does not interrupt editing; the mark on this line stays
  // and is still saved with the record.
  try {
    soguk_isaretle(*b_.katalog, k.barkod, yeni, k.ad);
  } catch (const std::exception& e) {
    core::gunluk_yaz("aski", "Soguk isareti yazilamadi", e);
  }
}

// Adds fark to the count and stops at 0: minus on "0" leaves 0, and plus on "2" gives 3. A text
// that does not read as a whole number is left as typed.
void DuzenlemeDiyalogu::adet_degis(std::size_t i, int fark) {
  auto& k = kalemler_.at(i);
  // − ve + düğmeleri yalnızca tam sayı okunan girişte çalışır.
  const auto n = core::ascii_tamsayi_oku(k.adet.metin());
  if (!n) return;
  k.adet.ata(Obj(std::to_string(std::max<std::int64_t>(0, *n + fark))));
}

// Gathers the fields into a copy of ilk_. What has no input, such as the id, the opening status,
// the stored hanging time and the fingerprint, therefore carries over unchanged, and
// duzenleme_hazirla can compare old with new.
DuzenlemeDurumu DuzenlemeDiyalogu::durum() const {
  DuzenlemeDurumu d = ilk_;
  d.hasta_adi = hasta_.metin();
  d.tc = tc_.metin();
  d.recete_no = rno_.metin();
  d.koyma = koyz_.metin();
  d.kosan = kosp_.metin();
  d.telefon = tel_.metin();
  d.pay = hpay_.metin();
  d.not_ = not_.metin();
  d.teslim_zamani = tz_.metin();
  d.teslim_personel = tp_.metin();
  d.teslim_kime = tkime_.metin();
  d.teslim_notu = tnotu_.metin();
  d.yer = yer_.metin();
  d.soguk_yer = soguk_.metin();
  d.ucret = ucret_;
  d.uzaktan = uzak_.metin() == "1";
  // Pairs the lines by position, relying on kalem_kutusu_kur having added them in the same order.
  for (std::size_t i = 0; i < d.kalemler.size() && i < kalemler_.size(); ++i) {
    d.kalemler[i].adet = kalemler_[i].adet.metin();
    d.kalemler[i].soguk = kalemler_[i].soguk.metin() == "1";
  }
  return d;
}

// Saves the fields; yeni_durum is "askida", "teslim" or empty for no change. Each failure shows
// its own message and returns with the dialog open, so nothing typed is lost.
void DuzenlemeDiyalogu::kaydet(const std::string& yeni_durum) {
  // One snapshot serves the whole save, the balloon's text included. The TC question compares it
  // with ilk_, so an unusual number that was already stored does not prompt on each save.
  const DuzenlemeDurumu d = durum();
  // Değiştirilen TC 11 rakam değilse sorulur: sonraki TC aramaları bu poşeti sessizce bulamazdı.
  if (core::kirp(d.tc) != core::kirp(ilk_.tc))
    if (auto u = core::tc_uyarisi(d.tc); u && h_.iletiler.goster(kutu("TC Numarası", *u, "question", "yesno")) != "yes")
      return;
  DuzenlemeYazimi w;
  DuzenlemeSonucu r;
  // Covers preparing and writing together: a count that is not a whole number and a database error
  // both reach the user through the same box.
  try {
    // The fridge is passed as a function, so it is looked up only if a cold item has no place
    // chosen.
    w = duzenleme_hazirla(d, yeni_durum, core::zaman_simdi(), h_.oturum.aktif_personel(),
                          [] { return buzdolabi_yeri(); });
    r = duzenleme_yaz(w);
  } catch (const std::exception& e) {
    // Hiçbir şey yazılmadı; diyalog yazılanlarla açık kalır.
    h_.iletiler.goster(kutu("Kaydedilemedi", e.what(), "error"));
    return;
  }
  if (r.silinmis) {
    h_.iletiler.goster(kutu("Kaydedilemedi", SILINMIS_METNI, "error"));
    return;
  }
  if (r.degisti) {
    h_.iletiler.goster(kutu("Askı Değişti", DEGISTI_METNI, "warning"));
    return;
  }
  // Must stay after the two checks above: once a deleted and a changed record are ruled out, an
  // occupied tooth is the remaining reason, and dolu_dis is filled in.
  if (!r.yazildi) {
    h_.iletiler.goster(kutu("Diş Dolu", dis_dolu_metni(r.dolu_dis), "warning"));
    return;
  }
  kapat_ve_yenile();
  // The balloon is for a record that has just become delivered. Saving one that was delivered at
  // opening, or moving one back to "askida", ends here.
  if (w.durum != "teslim" || ilk_.durum == "teslim" || !b_.teslim_balonu) return;
  std::string bosalan = w.yer;
  // Joins the places that became free: "12" and "A" give "12 + A", and a single place stands
  // without the plus sign.
  if (!w.soguk_yer.empty()) bosalan += (bosalan.empty() ? "" : " + ") + w.soguk_yer;
  // The same fallback as in duzenleme_hazirla, so the balloon shows the name that was written.
  const std::string ad = core::kirp(d.hasta_adi).empty() ? ilk_.hasta : core::kirp(d.hasta_adi);
  // Everything is captured by value, because the dialog's window is already destroyed when this
  // runs.
  h_.zamanlama.sonra(400, [f = b_.teslim_balonu, aid = ilk_.aid, ad, rno = core::kirp(d.recete_no), bosalan] {
    f(aid, ad, rno, bosalan);
  });
}

// Uses the number now in the field, saved or not, while the name and id come from the opening
// state.
void DuzenlemeDiyalogu::wa_gonder() {
  const std::string tel = core::kirp(tel_.metin());
  if (tel.empty()) {
    h_.iletiler.goster(kutu("Telefon Yok", "Telefon numarası girilmemiş.", "warning"));
    return;
  }
  if (b_.wa) b_.wa(p_->yol(), ilk_.aid, ilk_.hasta, tel);
}

// Asks, then deletes the record if it still matches the state read at opening. Changes typed into
// the fields play no part, since the comparison uses ilk_.okunan.
void DuzenlemeDiyalogu::sil() {
  auto soru = kutu("Kaydı Sil", "'" + ilk_.hasta + "' kaydı kalıcı olarak silinsin mi?\nBu işlem geri alınamaz.",
                   "question", "yesno");
  soru.varsayilan = "no";  // geri dönüşü yok: Enter silmesin
  // Any answer other than "yes" cancels.
  if (h_.iletiler.goster(soru) != "yes") return;
  SilmeSonucu r;
  try {
    r = duzenleme_sil(ilk_.aid, ilk_.okunan);
  } catch (const std::exception& e) {
    // Commit edilmeyen silme hiçbir şey kaldırmaz; kullanıcı nedenini görür, diyalog açık kalır.
    h_.iletiler.goster(kutu("Hata", e.what(), "error"));
    return;
  }
  // Only a changed record stops here. One already deleted elsewhere goes on like a successful
  // deletion: the dialog closes and the refreshed page no longer lists it.
  if (r == SilmeSonucu::Degisti) {
    h_.iletiler.goster(kutu("Askı Değişti", SILME_DEGISTI_METNI, "warning"));
    return;
  }
  kapat_ve_yenile();
}

// Runs after the database work has succeeded. The window goes first, so it closes even if
// refreshing the page fails.
void DuzenlemeDiyalogu::kapat_ve_yenile() {
  p_->destroy();
  // The page is held weakly and may have been closed while the dialog was open; then there is
  // nothing to refresh.
  auto s = sayfa_.lock();
  if (!s || !s->widget().winfo_exists()) return;
  // An error here is logged and not passed on: the record is already written or deleted, and the
  // failed refresh must not look like a failed save.
  try {
    s->yukle();
  } catch (const std::exception& e) {
    core::gunluk_yaz("aski", "Aski sayfasi yenilenemedi", e);
  }
}

}  // namespace morvadelin::hold
