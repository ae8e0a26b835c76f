/*
 * Opens the window in which a hold is typed in by hand, and turns what was typed into a saved
 * record, a printed slip and a message. manuel_kayit_ac builds three cards (patient, hold, drugs)
 * and binds their widgets to variables held in the dialog; kaydet reads those variables back into
 * a form, has it checked and written, closes the window and only then refreshes the page, prints
 * and sends. The patient picker is a second window whose searches run on a worker and come back
 * numbered, so that stale answers are dropped. Widget handlers reach the dialog through weak
 * pointers and do nothing once it is gone.
 */
#include "hold/manuel_diyalogu.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <utility>

#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "hold/askilar_sayfasi.h"
#include "hold/manuel.h"
#include "hold/yer.h"
#include "print/baski.h"
#include "print/yazdirma.h"
#include "tk/sessiz.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/kaydirmali_govde.h"
#include "ui/ekran.h"
#include "ui/renk.h"
#include "ui/secim_kutusu.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;
using tk::Widget;

// Width of the label column, in characters. Field rows, hint rows and the place row all use it
// with the same font size, which keeps their second columns in line.
constexpr int ETK_G = 12;
// Requested width of the drug name field, in characters; the field is packed to expand, so it can
// become wider.
constexpr int AD_GEN = 28;
// Rows shown before the drug list scrolls instead of making the window taller.
constexpr int AZAMI_SATIR = 7;

Widget yap(tk::Yorumlayici& y, const Widget& ust, std::string_view sinif, const tk::Secenekler& s) {
  return Widget::olustur(y, sinif, ust, s);
}

Obj yazi(tk::Yorumlayici& y, double boy, std::initializer_list<std::string_view> bicem = {}) {
  return ui::yt("Segoe UI", boy, bicem).tcl(y);
}

// One card: rows are packed into ic, buttons into the title strip hdr, and renk is the accent its
// fields take on focus.
struct Kart {
  Widget ic, hdr;
  std::string renk;
};

// Last known filled state of a field. It has no value until the first check, which lets canli tell
// the first colouring from a later change.
struct Doluluk {
  std::optional<bool> durum;
};

// Dişlerden boş olanın ilki; yoksa "—".
std::string ilk_dis(const std::vector<std::string>& secenek, const std::set<std::string>& ozel) {
  // Starts at 1 because index 0 holds the "—" entry put there by yer_secenekleri. With {"—", "1",
  // "2", "3"} and "1" in ozel, the result is "2".
  for (std::size_t i = 1; i < secenek.size(); ++i)
    if (!ozel.count(secenek[i])) return secenek[i];
  return "—";
}

// Labels of the "ozel" places. They are skipped when a default is picked, but this set does not
// take them out of the menu.
std::set<std::string> ozel_kume() {
  std::set<std::string> r;
  for (const auto& y : yerler("ozel")) r.insert(y.etiket);
  return r;
}

// The "—" entry comes first, so the result is not empty even when no place can be chosen; callers
// rely on this for front() and begin() + 1.
std::vector<std::string> yer_secenekleri() {
  std::vector<std::string> r{"—"};
  for (auto& e : secilebilir_yerler()) r.push_back(std::move(e));
  return r;
}

}  // namespace

// A wheel notch is 120 and positive means away from the user, while Tk scrolls up on negative
// units, hence the sign. 120 gives -1 and -240 gives 2; the division drops the remainder, so 60
// gives 0 and does not scroll.
int tekerlek_birimi(int delta) { return -(delta / 120); }

// Takes the average row height times the number of visible rows. Ten rows in 400 pixels with azami
// 7 give 40 * 7 = 280; five rows in 200 pixels stay at 200.
int liste_yuksekligi(int ic_yukseklik, int satir, int azami) {
  // With no rows the whole height stands for one row, which avoids a division by zero.
  const double bir = satir > 0 ? static_cast<double>(ic_yukseklik) / satir : ic_yukseklik;
  const int gorunen = std::min(std::max(satir, 1), azami);
  // The result stays at 1 or more, so an emptied list still gives the canvas a positive height.
  return std::max(1, static_cast<int>(std::nearbyint(bir * gorunen)));
}

namespace {

// Bir açılışın küçük kurucuları: kartlar, satırlar, kutular, ipuçları ve canlı geri bildirim.
struct Kurucu {
  // These references are valid only while the building function runs. The handlers made below
  // therefore copy the widgets, colours and variables they need and do not capture the Kurucu.
  ManuelDiyalog& d;
  tk::Yorumlayici& y;

  // Cards are packed downwards in the order of the calls, so the call order is the order on
  // screen. The outer frame draws the border, and the title strip and body sit inside it.
  Kart kart(const std::string& no, const std::string& baslik, const std::string& renk) {
    const Widget ust = d.govde_ic;
    auto dis = yap(y, ust, "frame",
                   {{"-bg", Obj(d.KART)},
                    {"-highlightthickness", 1},
                    {"-highlightbackground", Obj(d.RBORD)},
                    {"-highlightcolor", Obj(d.RBORD)}});
    dis.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 0})}});
    auto hdr = yap(y, dis, "frame", {{"-bg", Obj(d.HDR)}});
    hdr.pack({{"-fill", "x"}});
    // Three pixels wide and filled vertically, so the accent bar takes its height from the title
    // label beside it.
    yap(y, hdr, "frame", {{"-bg", Obj(renk)}, {"-width", 3}}).pack({{"-side", "left"}, {"-fill", "y"}});
    yap(y, hdr, "label",
        {{"-text", Obj("  " + no + "  " + baslik)},
         {"-bg", Obj(d.HDR)},
         {"-fg", Obj(renk)},
         {"-font", yazi(y, 11, {"bold"})},
         {"-anchor", "w"},
         {"-pady", 7}})
        .pack({{"-side", "left"}});
    auto ic = yap(y, dis, "frame", {{"-bg", Obj(d.KART)}});
    ic.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({8, 10})}});
    return {ic, hdr, renk};
  }

  // Makes the field but does not pack it; the caller decides the side and the stretch. Extra
  // options from kw follow the common ones.
  Widget kutu(const Widget& ust, const tk::Degisken& var, int w, const tk::Secenekler& kw = {}) {
    tk::Secenekler s = {{"-textvariable", Obj(var.ad())},
                        {"-width", w},
                        {"-bg", Obj(d.DOLGU)},
                        {"-fg", Obj(d.RFG)},
                        {"-insertbackground", Obj(d.RFG)},
                        {"-font", yazi(y, 12)},
                        {"-relief", "flat"},
                        {"-bd", 0},
                        {"-highlightthickness", 1},
                        {"-highlightbackground", Obj(d.RBORD)},
                        {"-highlightcolor", Obj(d.RBORD)}};
    s.insert(s.end(), kw.begin(), kw.end());
    return yap(y, ust, "entry", s);
  }

  // Gives a field its focus colours. When both a label and a variable are passed, the label colour
  // also follows whether the field is filled; the place menu and the drug rows pass neither and
  // get the focus part alone.
  void canli(const Widget& e, const std::string& renk, const Widget* etiket = nullptr,
             const tk::Degisken* var = nullptr, bool zorunlu = false) {
    // One tenth of the accent mixed into the field colour: enough to mark the focused field while
    // the text stays readable.
    const std::string parlak = ui::renk_karisim(d.DOLGU, renk, 0.1);
    const std::string bord = d.RBORD, dolgu = d.DOLGU;
    e.ayarla("-highlightcolor", Obj(bord));
    // The state is read at each event rather than once here, so a later change of state is
    // respected. If it can't be read, the field counts as editable.
    auto salt = [e] {
      try {
        return e.al("-state").metin() == "readonly";
      } catch (const std::exception&) {
        tk::sessiz_gecis_say();
        return false;
      }
    };
    // Tk draws the border with highlightcolor while a widget has the focus and with
    // highlightbackground while it has not, so this handler fades the first and the next one fades
    // the second.
    e.bagla("<FocusIn>", [e, salt, renk, parlak, bord, dolgu](const tk::Olay&) {
      if (salt()) return tk::Sonuc::Devam;
      ui::renk_gecis(e, bord, renk, 180, "highlightcolor");
      ui::renk_gecis(e, dolgu, parlak, 180, "bg");
      return tk::Sonuc::Devam;
    });
    e.bagla("<FocusOut>", [e, salt, renk, parlak, bord, dolgu](const tk::Olay&) {
      if (salt()) return tk::Sonuc::Devam;
      // Put back at once, though it is not visible now: otherwise the next focus would start from
      // the accent and not from the plain border colour.
      e.ayarla("-highlightcolor", Obj(bord));
      ui::renk_gecis(e, renk, bord, 240, "highlightbackground");
      ui::renk_gecis(e, parlak, dolgu, 240, "bg");
      return tk::Sonuc::Devam;
    });
    if (!etiket || !var) return;
    // An empty required field keeps its label in the warning colour; an empty optional one is
    // merely dimmed.
    const std::string bos_renk = zorunlu ? ui::T::TEHLIKE : d.RFG2;
    const std::string dolu_renk = d.RFG;
    // Shared because the closure is copied: the watcher and the direct call at the end must see
    // the same last state.
    auto dur = std::make_shared<Doluluk>();
    const Widget lbl = *etiket;
    const tk::Degisken v = *var;
    auto doluluk = [lbl, v, dur, bos_renk, dolu_renk] {
      const bool dolu = !core::kirp(v.metin()).empty();
      // The watcher runs on writes to the variable, but only a change between empty and filled
      // goes on. Typing "A" starts a fade, "Al" returns here. Blanks alone count as empty, and the
      // unset first state equals neither value.
      if (dur->durum == dolu) return;
      const bool ilk = !dur->durum.has_value();
      dur->durum = dolu;
      const std::string hedef = dolu ? dolu_renk : bos_renk;
      if (!lbl.var_mi()) return;
      // The first colouring is set directly so that the window does not open with labels fading.
      // Later fades start from the colour on screen, which may be halfway through an earlier fade.
      if (ilk)
        lbl.ayarla("-fg", Obj(hedef));
      else
        ui::renk_gecis(lbl, lbl.al("-fg").metin(), hedef, 220, "fg");
    };
    v.izle(doluluk);
    v.pencereye_bagla(d.frm->widget());
    // Runs once by hand, since a prefilled field such as the number or the time would otherwise
    // keep its empty colour until edited.
    doluluk();
  }

  // Builds a label and field row in the card and returns the variable behind the field. The row is
  // also recorded under its label text, so that text serves as a key too.
  tk::Degisken sat(const Kart& k, const std::string& lbl, const std::string& val = {}, int w = 26,
                   bool zorunlu = false, bool salt_okunur = false) {
    auto row = yap(y, k.ic, "frame", {{"-bg", Obj(d.KART)}});
    row.pack({{"-fill", "x"}, {"-pady", 3}});
    auto l = yap(y, row, "label",
                 {{"-text", Obj(lbl)},
                  {"-bg", Obj(d.KART)},
                  {"-fg", Obj(zorunlu ? ui::T::TEHLIKE : d.RFG2)},
                  {"-font", yazi(y, 11)},
                  {"-width", ETK_G},
                  {"-anchor", "w"}});
    l.pack({{"-side", "left"}});
    tk::Degisken var(y, Obj(val));
    auto e = kutu(row, var, w);
    // A readonly Tk entry paints itself with readonlybackground instead of bg. Setting it to the
    // card colour makes the value look like plain text, and the focus handlers leave such a field
    // alone.
    if (salt_okunur)
      e.ayarla({{"-state", "readonly"},
                {"-readonlybackground", Obj(d.KART)},
                {"-fg", Obj(k.renk)},
                {"-cursor", "arrow"},
                {"-font", yazi(y, 12, {"bold"})}});
    e.pack({{"-side", "left"}, {"-ipady", 4}});
    canli(e, k.renk, &l, &var, zorunlu);
    // sec looks up "Not" here to move the focus, so renaming that label means changing the lookup
    // as well.
    d.etiketler[lbl] = l;
    d.girisler[lbl] = e;
    return var;
  }

  // The empty label in front has the width and font of a field label, which places the hint under
  // the field and not under its name.
  void ipucu(const Kart& k, const std::string& metin) {
    auto f = yap(y, k.ic, "frame", {{"-bg", Obj(d.KART)}});
    f.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 3})}});
    yap(y, f, "label", {{"-text", ""}, {"-bg", Obj(d.KART)}, {"-width", ETK_G}, {"-font", yazi(y, 11)}})
        .pack({{"-side", "left"}});
    yap(y, f, "label",
        {{"-text", Obj(metin)}, {"-bg", Obj(d.KART)}, {"-fg", Obj(d.IPUCU)}, {"-font", yazi(y, 9)}, {"-anchor", "w"}})
        .pack({{"-side", "left"}});
  }

  // Packed from the right, so a second button on the same card would land to the left of the
  // first.
  Widget baslik_dugmesi(const Kart& k, const std::string& metin, const std::string& renk, tk::Geri komut) {
    auto b = yap(y, k.hdr, "button",
                 {{"-text", Obj(metin)},
                  {"-bg", Obj(d.HDR)},
                  {"-fg", Obj(renk)},
                  {"-activebackground", Obj(ui::T::GRI)},
                  {"-activeforeground", Obj(renk)},
                  {"-relief", "flat"},
                  {"-bd", 0},
                  {"-highlightthickness", 0},
                  {"-font", yazi(y, 10, {"bold"})},
                  {"-cursor", "hand2"}});
    b.ayarla("-command", std::move(komut));
    b.pack({{"-side", "right"}, {"-padx", 8}});
    return b;
  }
};

}  // namespace

// Builds the whole window and returns the dialog behind it. Order matters in places: bottom bar
// before body, all widgets before the first sizing. The page is kept as a weak pointer plus its
// path, so the dialog does not keep the page alive.
std::shared_ptr<ManuelDiyalog> manuel_kayit_ac(tk::Yorumlayici& y, const ui::Hizmetler& h, AskilarSayfasi& s,
                                               ManuelBaglari b) {
  using ui::T;
  auto d = std::make_shared<ManuelDiyalog>(y, h);
  d->b = std::move(b);
  d->sayfa = s.weak_from_this();
  d->sayfa_yolu = s.widget().yol();
  // The colours are copied into the dialog because rows are also added after this function has
  // returned, and satir_ekle reads them from there.
  d->RBG = T::ZEMIN;
  d->RFG = T::YAZI;
  d->RFG2 = T::YAZI2;
  d->RBORD = T::KENAR;
  d->KART = T::PANEL;
  d->DOLGU = T::GRI;
  d->HDR = T::T_BASLIK;
  d->IPUCU = ui::T::IPUCU;

  d->frm = h.sayfalar.ic_pencere();
  auto& frm = *d->frm;
  frm.title("➕  Manuel Askı Kaydı");
  frm.arka_plan(d->RBG);
  // The width is fixed, the height is free: pencere_boyutla changes the height as rows come and
  // go, and the user may drag it.
  frm.resizable(false, true);
  frm.yakala();
  frm.ortala(560, 420);
  const Widget w = frm.widget();
  y.tut(w.yol(), "manuel_diyalog", d);
  // Dolu alana ve ilaç adetlerine okutulan kod yazılmaz.
  ui::okutmaya_kapat(w);
  // A handler holding a shared pointer would tie the dialog to its own window in a cycle, dialog
  // to window to handler and back, so the handlers get this weak one.
  std::weak_ptr<ManuelDiyalog> zayif = d;
  // Turns a method without arguments into a button command that does nothing after the dialog has
  // gone.
  auto cagir = [zayif](void (ManuelDiyalog::*fn)()) {
    return [zayif, fn] {
      if (auto p = zayif.lock()) ((*p).*fn)();
    };
  };
  // Düğme sırası önce, altta paketlenir: gövde sığmazsa kayar, düğmeler kartın içinde kalır.
  auto alt_f2 = yap(y, w, "frame", {{"-bg", Obj(d->RBG)}});
  alt_f2.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", 12}});
  // The second widget packed at the bottom lands above the first, so this line separates the body
  // from the buttons.
  yap(y, w, "frame", {{"-bg", Obj(d->RBORD)}, {"-height", 1}}).pack({{"-side", "bottom"}, {"-fill", "x"}});
  const auto govde = ui::KaydirmaliGovde::olustur(frm, w, d->RBG);
  govde.widget().pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({0, 12})}});
  // Both the content and the frame around it are kept, because pencere_boyutla needs the
  // difference between their requested heights.
  d->govde_ic = govde.ic();
  d->govde_dis = govde.widget();
  const Widget ic = d->govde_ic;

  yap(y, ic, "label",
      {{"-text", "Emanet geçilmiş ya da askıda beklemesi gereken ilaçlar için. Yalnız gereken alanları doldurun."},
       {"-bg", Obj(d->RBG)},
       {"-fg", Obj(d->RFG2)},
       {"-font", yazi(y, 10, {"italic"})},
       {"-wraplength", 520},
       {"-justify", "left"},
       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({10, 0})}});

  Kurucu k{*d, y};
  // ① hasta
  const Kart hasta_k = k.kart("①", "HASTA", T::MAVI);
  d->hasta_var = k.sat(hasta_k, "Hasta Adı *", "", 26, true);
  // This number is for display. The one that counts is returned by manuel_yaz, and kaydet compares
  // the two.
  d->recete_var = k.sat(hasta_k, "Reçete No", yeni_manuel_kod(), 26, false, true);
  k.ipucu(hasta_k, "Bu numara benzersiz olarak sırayla üretilir.");
  d->tel_var = k.sat(hasta_k, "Telefon");
  k.ipucu(hasta_k, "Başında 0 olmadan 10 hane · Örnek: 5050001122");
  d->not_var = k.sat(hasta_k, "Not");
  d->secilen_tc.reset();
  d->dolduruyor = false;
  // Seçimden sonra adın elle değişmesi rehberdeki hastanın TC'sini bırakır.
  d->hasta_var.izle([zayif] {
    // The flag is set while sec writes the name itself, so that write is not taken for a manual
    // edit. Editing the phone does not drop the TC.
    if (auto p = zayif.lock(); p && !p->dolduruyor) p->secilen_tc.reset();
  });
  d->hasta_sec_b = k.baslik_dugmesi(hasta_k, "🔎 Hasta Seç", T::MAVI, cagir(&ManuelDiyalog::hasta_sec_ac));

  // ② askı
  const Kart aski_k = k.kart("②", "ASKI", T::MINT);
  // Prefilled with the current time but editable; kaydet passes it on as text, so whatever is
  // typed goes into the form.
  d->tarih_var = k.sat(aski_k, "Askı Zamanı", core::zaman_yaz(core::Zaman::simdi(), "%d/%m/%Y %H:%M"), 18);
  auto yer_f = yap(y, aski_k.ic, "frame", {{"-bg", Obj(d->KART)}});
  yer_f.pack({{"-fill", "x"}, {"-pady", 3}});
  yap(y, yer_f, "label",
      {{"-text", "Askı Yeri *"},
       {"-bg", Obj(d->KART)},
       {"-fg", Obj(T::TEHLIKE)},
       {"-font", yazi(y, 11)},
       {"-width", ETK_G},
       {"-anchor", "w"}})
      .pack({{"-side", "left"}});
  d->yer_secenek = yer_secenekleri();
  // Falls back to "—" when there are no places or all of them are in the ozel set.
  d->yer_var = tk::Degisken(y, Obj(ilk_dis(d->yer_secenek, ozel_kume())));
  d->yer_var.pencereye_bagla(w);
  // The menu takes its first entry separately, so the rest is cut off here; begin() + 1 is valid
  // because "—" is present even in an otherwise empty list.
  const std::vector<std::string> kalan(d->yer_secenek.begin() + 1, d->yer_secenek.end());
  auto secim = ui::Secim::olustur(yer_f, d->yer_var, d->yer_secenek.front(), kalan);
  d->ym = secim.widget();
  d->ym_menu = secim.menu();
  d->ym.ayarla({{"-bg", Obj(d->DOLGU)},
                {"-fg", Obj(T::YAZI)},
                {"-activebackground", Obj(T::T_SECILI)},
                {"-activeforeground", Obj(T::YAZI)},
                {"-relief", "flat"},
                {"-bd", 0},
                {"-highlightthickness", 1},
                {"-highlightbackground", Obj(d->RBORD)},
                {"-font", yazi(y, 12)},
                {"-width", 12},
                {"-anchor", "w"},
                {"-cursor", "hand2"},
                {"-pady", 3}});
  d->ym_menu.ayarla({{"-bg", Obj(T::PANEL)},
                     {"-fg", Obj(T::YAZI)},
                     {"-activebackground", Obj(T::MINT)},
                     {"-activeforeground", "#FFFFFF"},
                     {"-bd", 0},
                     {"-font", yazi(y, 11)}});
  secim.yaz();
  d->ym.pack({{"-side", "left"}});
  // No label is passed: the menu gets the focus colours, while its label stays in the required
  // colour whatever is chosen.
  k.canli(d->ym, T::MINT);
  {
    const Widget ym = d->ym;
    const std::string mint = T::MINT, bord = d->RBORD;
    ym.bagla("<Enter>", [ym, mint](const tk::Olay&) {
      ym.ayarla("-highlightbackground", Obj(mint));
      return tk::Sonuc::Devam;
    });
    ym.bagla("<Leave>", [ym, bord](const tk::Olay&) {
      ym.ayarla("-highlightbackground", Obj(bord));
      return tk::Sonuc::Devam;
    });
  }

  // ③ ilaçlar
  const Kart ilac_k = k.kart("③", "İLAÇLAR", T::BASARI);
  // The headings are packed in the same order as the parts of a row in satir_ekle: remove mark at
  // the far right, count next to it, name on the left. Changing one side means changing the other.
  auto baslik_row = yap(y, ilac_k.ic, "frame", {{"-bg", Obj(d->KART)}});
  baslik_row.pack({{"-fill", "x"}});
  yap(y, baslik_row, "label",
      {{"-text", "İlaç Adı"}, {"-bg", Obj(d->KART)}, {"-fg", Obj(d->RFG2)}, {"-font", yazi(y, 10)}, {"-anchor", "w"}})
      .pack({{"-side", "left"}});
  // An empty stand for the "✕" column, with the same width and font, so that "Adet" sits above the
  // count fields.
  yap(y, baslik_row, "label", {{"-text", ""}, {"-bg", Obj(d->KART)}, {"-width", 3}, {"-font", yazi(y, 12)}})
      .pack({{"-side", "right"}});
  yap(y, baslik_row, "label",
      {{"-text", "Adet"}, {"-bg", Obj(d->KART)}, {"-fg", Obj(d->RFG2)}, {"-font", yazi(y, 10)}, {"-width", 5}})
      .pack({{"-side", "right"}});
  auto liste_f = yap(y, ilac_k.ic, "frame", {{"-bg", Obj(d->KART)}});
  liste_f.pack({{"-fill", "x"}});
  // A Tk frame can't scroll, so the rows live in a frame that is embedded in this canvas as a
  // window item, and the canvas scrolls it.
  d->ilac_canvas = yap(y, liste_f, "canvas", {{"-bg", Obj(d->KART)}, {"-highlightthickness", 0}, {"-height", 40}});
  d->ilac_sb = ui::Kaydirma::olustur(liste_f, {{"-orient", "vertical"}, {"-command", Obj(d->ilac_canvas.yol() + " yview")}});
  // The two commands complete each other: the bar moves the canvas, and the canvas reports its
  // position back to the bar.
  d->ilac_canvas.ayarla("-yscrollcommand", Obj(d->ilac_sb.yol() + " set"));
  d->ilac_sb.pack({{"-side", "right"}, {"-fill", "y"}, {"-padx", Obj::liste({4, 0})}});
  d->ilac_canvas.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
  d->ilac_ic = yap(y, d->ilac_canvas, "frame", {{"-bg", Obj(d->KART)}});
  // create returns the item's id, which the handlers below need to set the width of the embedded
  // frame.
  d->ilac_ic_win =
      d->ilac_canvas.komut("create", {"window", 0, 0, "-anchor", "nw", "-window", Obj(d->ilac_ic.yol())}).metin();
  {
    const Widget cv = d->ilac_canvas;
    const std::string win = d->ilac_ic_win;
    // Runs when the row frame changes size. Without the new scrollregion, added rows could not be
    // scrolled to; without the width, the frame would keep its own requested width and the name
    // fields would not stretch.
    d->ilac_ic.bagla("<Configure>", [cv, win](const tk::Olay&) {
      cv.ayarla("-scrollregion", cv.komut("bbox", {"all"}));
      cv.komut("itemconfigure", {Obj(win), "-width", cv.winfo_width()});
      return tk::Sonuc::Devam;
    });
    // The other direction: when the canvas is resized the frame follows, using the new width
    // carried by the event.
    cv.bagla("<Configure>", [cv, win](const tk::Olay& o) {
      cv.komut("itemconfigure", {Obj(win), "-width", o.width});
      return tk::Sonuc::Devam;
    });
    auto kaydir = [cv](int n) {
      if (n != 0) cv.komut("yview", {"scroll", n, "units"});
    };
    cv.bagla("<MouseWheel>", [kaydir](const tk::Olay& o) {
      kaydir(tekerlek_birimi(o.delta));
      return tk::Sonuc::Devam;
    });
    // X11 tekerleği düğme 4 ve 5 olarak gelir: bir çentik 120'lik bir adım sayılır.
    cv.bagla("<Button-4>", [kaydir](const tk::Olay&) {
      // Gives -1, one unit up; button 5 below gives 1, one unit down.
      kaydir(tekerlek_birimi(120));
      return tk::Sonuc::Devam;
    });
    cv.bagla("<Button-5>", [kaydir](const tk::Olay&) {
      kaydir(tekerlek_birimi(-120));
      return tk::Sonuc::Devam;
    });
  }
  // Sizing is switched off for the three starting rows, because the bottom bar does not exist yet;
  // one sizing follows after everything is built.
  for (int i = 0; i < 3; ++i) d->satir_ekle({}, {}, {}, false);
  // A lambda in place of cagir, since satir_ekle has parameters and a pointer to it would not
  // carry their default values.
  d->satir_ekle_b = k.baslik_dugmesi(ilac_k, "➕ Satır Ekle", T::BASARI, [zayif] {
    if (auto p = zayif.lock()) p->satir_ekle();
  });

  // alt çubuk
  d->kaydet_b = yap(y, alt_f2, "button",
                    {{"-text", "💾  Kaydet, WhatsApp Gönder, Yazdır"},
                     {"-bg", Obj(T::BASARI)},
                     {"-fg", "white"},
                     {"-activebackground", Obj(ui::renk_karisim(T::BASARI, "#FFFFFF", 0.15))},
                     {"-activeforeground", "white"},
                     {"-relief", "flat"},
                     {"-bd", 0},
                     {"-highlightthickness", 0},
                     {"-font", yazi(y, 12, {"bold"})},
                     {"-cursor", "hand2"},
                     {"-padx", 18},
                     {"-pady", 9}});
  d->kaydet_b.ayarla("-command", cagir(&ManuelDiyalog::kaydet));
  d->kaydet_b.pack({{"-side", "right"}});
  {
    const Widget kb = d->kaydet_b;
    const std::string basari = T::BASARI;
    kb.bagla("<Enter>", [kb, basari](const tk::Olay&) {
      ui::renk_gecis(kb, basari, ui::renk_karisim(basari, "#FFFFFF", 0.12), 160);
      return tk::Sonuc::Devam;
    });
    kb.bagla("<Leave>", [kb, basari](const tk::Olay&) {
      // Starts from the present colour, because the pointer may leave before the fade on entry has
      // finished.
      ui::renk_gecis(kb, kb.al("-bg").metin(), basari, 200);
      return tk::Sonuc::Devam;
    });
  }
  d->iptal_b = yap(y, alt_f2, "button",
                   {{"-text", "İptal"},
                    {"-bg", Obj(T::GRI)},
                    {"-fg", Obj(d->RFG)},
                    {"-activebackground", Obj(d->RBORD)},
                    {"-activeforeground", Obj(d->RFG)},
                    {"-relief", "flat"},
                    {"-bd", 0},
                    {"-highlightthickness", 0},
                    {"-font", yazi(y, 11)},
                    {"-cursor", "hand2"},
                    {"-padx", 16},
                    {"-pady", 9}});
  // Yazılmış kayıt sorulmadan atılmaz: İptal, Escape ve kapatma kutusu.
  d->iptal_b.ayarla("-command", ui::sorarak_vazgec(h.iletiler, d->frm, [zayif] {
    if (auto p = zayif.lock(); p && p->frm) p->frm->destroy();
  }));
  d->iptal_b.pack({{"-side", "left"}});
  // Comes after the last button, so that the requested height includes the bottom bar.
  d->pencere_boyutla();
  // Kartın başlık şeridi kurulumdan bir an sonra eklenir: boy onunla bir kez daha alınır, alt çubuk
  // kesilmesin.
  w.after(1, [w, zayif] {
    w.after_idle([zayif] {
      if (auto p = zayif.lock()) p->pencere_boyutla();
    });
  });
  return d;
}

// Adds one drug row at the end of the list. rec gets no field of its own: it travels with the row
// and reaches the form in kaydet. Pass boyutla as false when adding several rows, then size once.
void ManuelDiyalog::satir_ekle(const std::string& ad, const std::string& mkt, const std::string& rec, bool boyutla) {
  using ui::T;
  auto s = std::make_shared<Satir>();
  s->f = yap(y, ilac_ic, "frame", {{"-bg", Obj(KART)}});
  s->f.pack({{"-fill", "x"}, {"-pady", 3}});
  s->ad = tk::Degisken(y, Obj(ad));
  s->mkt = tk::Degisken(y, Obj(mkt));
  s->rec = tk::Degisken(y, Obj(rec));
  // Satırı kaldıran "✕" Tab sırasındadır: boşluk ve Enter de kaldırır.
  s->sil = yap(y, s->f, "label",
               {{"-text", "✕"}, {"-font", yazi(y, 12)}, {"-width", 3}, {"-fg", Obj(RFG2)}, {"-bg", Obj(KART)},
                {"-cursor", "hand2"}, {"-takefocus", 1}});
  s->sil.pack({{"-side", "right"}});
  std::weak_ptr<ManuelDiyalog> zayif = weak_from_this();
  std::weak_ptr<Satir> zs = s;
  // Locks both dialog and row, as either may be gone. The local pointer r keeps the row alive
  // while the method erases it from the list, and the event ends here because the label that
  // received it has been destroyed.
  auto kaldir = [zayif, zs](const tk::Olay&) {
    auto p = zayif.lock();
    auto r = zs.lock();
    if (p && r) p->kaldir(r);
    return tk::Sonuc::Kes;
  };
  s->sil.bagla("<Button-1>", kaldir);
  for (const char* tus : {"<Key-space>", "<Return>", "<KP_Enter>"}) s->sil.bagla(tus, kaldir);
  const Widget sil = s->sil;
  const std::string tehlike = T::TEHLIKE, yazi2 = RFG2;
  sil.bagla("<Enter>", [sil, tehlike](const tk::Olay&) {
    sil.ayarla("-fg", Obj(tehlike));
    return tk::Sonuc::Devam;
  });
  sil.bagla("<Leave>", [sil, yazi2](const tk::Olay&) {
    sil.ayarla("-fg", Obj(yazi2));
    return tk::Sonuc::Devam;
  });
  Kurucu k{*this, y};
  s->mkt_e = k.kutu(s->f, s->mkt, 5, {{"-justify", "center"}});
  ui::sayi_alani(s->mkt_e);
  s->mkt_e.pack({{"-side", "right"}, {"-padx", Obj::liste({6, 0})}, {"-ipady", 4}});
  // Packed after the two right-hand parts, so it takes all the width they leave.
  s->ad_e = k.kutu(s->f, s->ad, AD_GEN);
  s->ad_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 4}});
  k.canli(s->mkt_e, T::BASARI);
  k.canli(s->ad_e, T::BASARI);
  // Positioned with place rather than pack, so it lies over the left edge without taking space
  // from the fields; relheight 1 ties its height to the row.
  s->serit = yap(y, s->f, "frame", {{"-bg", Obj(KART)}, {"-width", 3}});
  s->serit.place({{"-x", 0}, {"-y", 0}, {"-relheight", 1}});
  const Widget serit = s->serit;
  const tk::Degisken adv = s->ad;
  const std::string basari = T::BASARI, kart = KART;
  // The strip is hidden by painting it in the card colour, not by removing it. Lifting keeps it
  // above the name field, which begins at the same edge.
  auto ad_doldu = [serit, adv, basari, kart] {
    // satır gitmiş
    tk::sessiz_gec([&] {
      serit.ayarla("-bg", Obj(core::kirp(adv.metin()).empty() ? kart : basari));
      serit.lift();
    });
  };
  s->ad.izle(ad_doldu);
  s->ad.pencereye_bagla(s->f);
  ad_doldu();
  // The order here is the order on screen, and kaydet uses positions in this list to find the row
  // with a wrong count.
  satirlar.push_back(s);
  if (boyutla) pencere_boyutla();
}

// The argument must be the caller's own pointer, not an element of satirlar: erasing shifts the
// elements, and the reference would then name another row when the frame is destroyed. The last
// row may go too.
void ManuelDiyalog::kaldir(const std::shared_ptr<Satir>& s) {
  auto it = std::find(satirlar.begin(), satirlar.end(), s);
  if (it != satirlar.end()) satirlar.erase(it);
  s->f.destroy();
  pencere_boyutla();
}

// Sets the list height first and then the window height, which depends on it. It needs the list
// and body widgets to exist, and runs after each change in the number of rows.
void ManuelDiyalog::pencere_boyutla() {
  try {
    const Widget w = frm->widget();
    // Requested sizes are computed when Tk is idle, so this forces the computation before they are
    // read. It is repeated after the canvas gets its new height, so that the window's request
    // includes it.
    w.update_idletasks();
    // Each row is one child frame, so the children give the count; a destroyed row is no longer
    // among them.
    const int n = static_cast<int>(ilac_ic.winfo_children().size());
    ilac_canvas.ayarla("-height", liste_yuksekligi(ilac_ic.winfo_reqheight(), n, AZAMI_SATIR));
    w.update_idletasks();
    // Gövde kayar: istenen boy gövdenin çerçevesinin değil içeriğin boyuyla hesaplanır. Çerçevenin
    // istediği boy, satır eklenip pencere büyüyene dek görünen kaydırma çubuğunun boyu olabilir.
    int h = w.winfo_reqheight() - govde_dis.winfo_reqheight() + govde_ic.winfo_reqheight();
    // If the window asks for 700, the body frame for 300 and its content for 520, h is 700 - 300 +
    // 520 = 920. A work area 860 high cuts that to 860 and the body scrolls; if the area is
    // unknown, no limit applies.
    if (auto a = ui::calisma_alani()) h = std::min(h, a->yukseklik());
    // Tk reports a width of 1 until a window has been laid out. A value under 100 is taken as that
    // case and replaced by the opening width.
    int gen = w.winfo_width();
    if (gen < 100) gen = 560;
    // Size only, such as "560x860", with no position, so resizing does not ask for a move.
    frm->geometry(std::to_string(gen) + "x" + std::to_string(h));
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // boyutlanamadı: pencere ulaştığı boyda kalır
  }
}

// Everything up to the write can stop with a message and leaves the window open with its contents.
// After the write the record stands: a failed page refresh or slip text is logged, and the
// remaining steps still run.
void ManuelDiyalog::kaydet() {
  // Destroying the window may release the other owner of this object, yet its members are still
  // used for the page, the slip and the message.
  auto self = shared_from_this();
  const std::string ust = frm->yol();
  auto kutu = [&](const std::string& baslik, const std::string& metin, const std::string& simge) {
    h.iletiler.goster({baslik, metin, simge, "ok", ust});
  };
  ManuelForm f;
  f.hasta = hasta_var.metin();
  f.telefon = tel_var.metin();
  f.not_ = not_var.metin();
  f.zaman = tarih_var.metin();
  f.yer = yer_var.metin();
  // Set only if a patient was picked and the name has not been edited by hand since.
  f.tc = secilen_tc;
  // Empty rows are passed along too, so a position in kalemler is the same position in satirlar.
  for (const auto& s : satirlar) f.kalemler.push_back({s->ad.metin(), s->mkt.metin(), s->rec.metin()});
  if (auto eksik = manuel_eksik(f)) {
    kutu("Eksik", *eksik, "warning");
    return;
  }
  if (auto adet = manuel_adet_hatasi(f)) {
    kutu("Adet Sayı Değil", adet->metin, "warning");
    // Puts the cursor into the count that was rejected, once the message has been shown.
    if (adet->satir < satirlar.size()) satirlar[adet->satir]->mkt_e.focus_set();
    return;
  }
  // Read before the window closes, for the comparison with the number that was finally given.
  const std::string gosterilen = recete_var.metin();
  ManuelYazim r;
  try {
    // An exception here means a message and a return, so the user can try again without retyping.
    r = manuel_yaz(f, h.oturum.aktif_personel());
  } catch (const std::exception& e) {
    kutu("Kaydedilemedi", e.what(), "error");
    return;
  }
  if (r.durum == ManuelYazim::Durum::NumaraYok) {
    kutu("Kaydedilemedi", "Boş bir manuel reçete numarası bulunamadı.", "error");
    return;
  }
  if (r.durum == ManuelYazim::Durum::DisDolu) {
    kutu("Diş Dolu", core::kirp(f.yer) + " numaralı dişte başka bir poşet var.\nBoş bir diş seçin.", "warning");
    // The list is read again and a new default place is chosen; name, phone and drugs stay as
    // typed.
    yer_yenile();
    return;
  }
  core::ayar_onbellek_bosalt();
  // From here on, messages use the page's path as their parent, since this window's path is no
  // longer valid.
  frm->destroy();
  // The page may have been closed in the meantime; then there is nothing to refresh, but printing
  // goes on.
  if (auto s = sayfa.lock()) {
    try {
      s->yukle();
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sayfasi yenilenemedi", e);
    }
  }
  // Gösterilen numarayı başka terminal aldıysa eczacı poşetin hangi numarayla kaydedildiğini bilsin.
  if (auto m = numara_degisti_metni(gosterilen, r.recete_no))
    h.iletiler.goster({"Numara Değişti", *m, "info", "ok", sayfa_yolu});
  print::Icerik icerik;
  // Tells a prepared slip from a failed one. The print call stays outside the try, so only errors
  // in preparing the text are caught here.
  bool var = false;
  try {
    icerik = print::aski_fis_metni(r.aski_id);
    var = true;
  } catch (const std::exception& e) {
    core::gunluk_yaz("yazici", "Manuel kayit fisi hazirlanamadi", e);
  }
  // Both the printer and the message function are optional; a missing one skips its step.
  if (var && b.yazdirma) b.yazdirma->aski_yazici_sec_ve_yazdir(sayfa_yolu, icerik);
  const std::string tel = core::kirp(f.telefon);
  // A phone field with only blanks is empty after trimming, so no message is started.
  if (!tel.empty() && b.wa) b.wa(sayfa_yolu, r.aski_id, core::kirp(f.hasta), tel);
}

// Refills the existing menu so that the widget and its variable stay the same. The earlier choice
// is not kept.
void ManuelDiyalog::yer_yenile() {
  yer_secenek = yer_secenekleri();
  ym_menu.komut("delete", {0, "end"});
  for (const auto& e : yer_secenek)
    ym_menu.komut("add", {"radiobutton", "-label", Obj(e), "-variable", Obj(yer_var.ad())});
  yer_var.ata(Obj(ilk_dis(yer_secenek, ozel_kume())));
}

// Opens the picker over the dialog. The search counter is not reset here, so an answer still on
// its way from an earlier opening carries an older number and is ignored.
void ManuelDiyalog::hasta_sec_ac() {
  using ui::T;
  secici = h.sayfalar.ic_pencere();
  auto& p = *secici;
  p.title("Hasta Seç");
  p.arka_plan(T::ZEMIN);
  p.transient(frm->widget());
  p.yakala();
  p.ortala(460, 420);
  const Widget w = p.widget();
  std::weak_ptr<ManuelDiyalog> zayif = weak_from_this();
  yap(y, w, "label",
      {{"-text", "🔎  Hasta Seç"}, {"-bg", Obj(T::ZEMIN)}, {"-fg", Obj(T::YAZI)}, {"-font", yazi(y, 11, {"bold"})}})
      .pack({{"-pady", Obj::liste({12, 6})}});
  auto ara_f = yap(y, w, "frame", {{"-bg", Obj(T::ZEMIN)}});
  ara_f.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({0, 6})}});
  yap(y, ara_f, "label", {{"-text", "Ara:"}, {"-bg", Obj(T::ZEMIN)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(y, 9)}})
      .pack({{"-side", "left"}});
  ara_v = tk::Degisken(y, Obj(""));
  ara_v.pencereye_bagla(w);
  ara_e = yap(y, ara_f, "entry",
              {{"-textvariable", Obj(ara_v.ad())},
               {"-font", yazi(y, 11)},
               {"-relief", "flat"},
               {"-bd", 0},
               {"-highlightthickness", 1},
               {"-highlightbackground", Obj(T::KENAR)},
               {"-highlightcolor", Obj(T::MAVI)},
               {"-bg", Obj(T::PANEL)},
               {"-fg", Obj(T::YAZI)},
               {"-insertbackground", Obj(T::YAZI)}});
  ara_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({6, 0})}, {"-ipady", 3}});
  // Düğmeler listeden önce alta: liste uzasa da görünür kalsınlar.
  auto btn_f = yap(y, w, "frame", {{"-bg", Obj(T::ZEMIN)}});
  btn_f.pack({{"-side", "bottom"}, {"-pady", Obj::liste({10, 14})}});
  auto liste_f = yap(y, w, "frame", {{"-bg", Obj(T::ZEMIN)}});
  liste_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 16}});
  // With exportselection at 0 the highlighted row survives when text is selected in the search
  // field; by default Tk would clear it. Browse mode allows one row at a time.
  liste = yap(y, liste_f, "listbox",
              {{"-font", yazi(y, 10)},
               {"-bg", Obj(ui::T::PANEL)},
               {"-fg", Obj(T::YAZI)},
               {"-relief", "flat"},
               {"-bd", 0},
               {"-highlightthickness", 1},
               {"-highlightbackground", Obj(T::KENAR)},
               {"-selectbackground", Obj(T::MAVI)},
               {"-selectforeground", "#FFFFFF"},
               {"-activestyle", "none"},
               {"-selectmode", "browse"},
               {"-exportselection", 0},
               {"-cursor", "hand2"}});
  auto sb = ui::Kaydirma::olustur(liste_f, {{"-orient", "vertical"}, {"-command", Obj(liste.yol() + " yview")}});
  liste.ayarla("-yscrollcommand", Obj(sb.yol() + " set"));
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  liste.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  auto sec_b = yap(y, btn_f, "button",
                   {{"-text", "✓  Seç"}, {"-bg", "#16A878"}, {"-fg", "white"}, {"-relief", "flat"}, {"-bd", 0},
                    {"-highlightthickness", 0}, {"-font", yazi(y, 10, {"bold"})}, {"-cursor", "hand2"},
                    {"-padx", 16}, {"-pady", 5}});
  sec_b.ayarla("-command", tk::Geri([zayif] {
    if (auto d = zayif.lock()) d->sec();
  }));
  sec_b.pack({{"-side", "left"}});
  auto iptal = yap(y, btn_f, "button",
                   {{"-text", "İptal"}, {"-bg", Obj(ui::T::IPTAL_ZEMIN)}, {"-fg", "white"},
                    {"-relief", "flat"}, {"-bd", 0}, {"-highlightthickness", 0}, {"-font", yazi(y, 9)},
                    {"-cursor", "hand2"}, {"-padx", 12}, {"-pady", 5}});
  // Cancel needs the picker alone, so it holds that window and leaves the dialog's fields
  // untouched.
  std::weak_ptr<ui::Pencere> zp = secici;
  iptal.ayarla("-command", tk::Geri([zp] {
    if (auto s = zp.lock()) s->destroy();
  }));
  iptal.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});

  auto sec_olay = [zayif](const tk::Olay&) {
    if (auto d = zayif.lock()) d->sec();
    return tk::Sonuc::Devam;
  };
  // Arama kutusundaki Enter yazılanın yanıtını seçer: okutulan ad ile hemen basılan Enter, liste
  // henüz eski aramayı gösterirken başka bir hastayı seçiyordu.
  ara_e.bagla("<Return>", [zayif](const tk::Olay&) {
    auto d = zayif.lock();
    if (!d) return tk::Sonuc::Devam;
    // With arama_sirasi at 5 and yanitli_arama at 4, the list still shows search 4; the wish to
    // select is noted and carried out when the newest answer arrives. If the numbers match, the
    // list is current and the row is taken at once.
    if (d->yanitli_arama != d->arama_sirasi)
      d->secim_bekliyor = true;
    else
      d->sec();
    return tk::Sonuc::Devam;
  });
  liste.bagla("<Return>", sec_olay);
  liste.bagla("<Double-1>", sec_olay);
  const Widget lst = liste;
  ara_e.bagla("<Down>", [lst](const tk::Olay&) {
    // With an empty list the focus stays in the search field, since there is no row to move to.
    if (lst.komut("size").tamsayi() == 0) return tk::Sonuc::Devam;
    lst.focus_set();
    return tk::Sonuc::Kes;
  });
  ara_v.izle([zayif] {
    if (auto d = zayif.lock()) d->ara();
  });
  // The watcher is already in place, so writing the name typed in the dialog starts a search for
  // it. An empty name has ara called directly; if two searches should start, only the later one
  // fills the list.
  const std::string ilk = core::kirp(hasta_var.metin());
  ara_v.ata(Obj(ilk));
  if (ilk.empty()) ara();
  ara_e.focus_set();
  ara_e.komut("icursor", {"end"});
}

// Text is read and the number drawn before the worker starts, so the worker handles only copies
// and touches no widget. Its answer is handed back through gonder, and the list is changed there.
void ManuelDiyalog::ara() {
  const std::string t = core::kirp(ara_v.metin());
  const std::uint64_t sira = ++arama_sirasi;
  auto gonder = y.gonderici();
  std::weak_ptr<ManuelDiyalog> zayif = weak_from_this();
  // Her tuşta bir sorgu: başka terminalin kilidi pencereyi tutmasın diye işçide; yalnız en yeni
  // aramanın yanıtı listeyi doldurur.
  core::arkada_calistir([gonder, zayif, sira, t] {
    // The connection is opened inside the worker and ends with the try block, so each search has
    // its own.
    std::vector<HastaSatiri> satirlar;
    try {
      data::Baglanti con = data::db_baglan();
      satirlar = hasta_ara(con, t);
    } catch (const std::exception&) {
      // A failed search is still answered, with no rows. Without an answer yanitli_arama would
      // stay behind, and a pressed Enter would keep waiting.
      satirlar.clear();
    }
    gonder([zayif, sira, satirlar = std::move(satirlar)] {
      auto d = zayif.lock();
      // Typing "a", "al", "ali" starts searches 1, 2 and 3; if 2 answers after 3, it ends here.
      // The same goes for a closed picker, whose list no longer exists.
      if (!d || sira != d->arama_sirasi || !d->liste.var_mi()) return;
      // Kept in the order of the list lines, because sec uses the line number as an index into it.
      d->veri = satirlar;
      d->liste.komut("delete", {0, "end"});
      for (const auto& r : d->veri) {
        // A null phone and an empty one are shown alike.
        const std::string tel = r[1] && !r[1]->empty() ? *r[1] : std::string("telefon yok");
        d->liste.komut("insert", {"end", Obj(r[0].value_or("") + "   |   " + tel)});
      }
      if (!d->veri.empty()) {
        // The first match is highlighted, so Enter can take it without any further key.
        d->liste.komut("selection", {"set", 0});
        d->liste.komut("activate", {0});
      }
      d->yanitli_arama = sira;
      ++d->arama_yaniti;
      // The flag is cleared before the selection, so one Enter selects once. With no rows sec
      // returns early and the picker stays open.
      if (std::exchange(d->secim_bekliyor, false)) d->sec();
    });
  });
}

// Takes the highlighted patient into the dialog and closes the picker. With no list, no
// highlighted row or an index past the data, nothing changes.
void ManuelDiyalog::sec() {
  if (!liste.var_mi()) return;
  const auto secili = liste.komut("curselection").ogeler();
  if (secili.empty()) return;
  const auto i = static_cast<std::size_t>(secili.front().tamsayi());
  if (i >= veri.size()) return;
  const auto r = veri[i];
  // Has to be reset on every way out, hence the catch: if it stayed true, later manual edits of
  // the name would no longer drop the TC.
  dolduruyor = true;
  try {
    hasta_var.ata(Obj(r[0].value_or("")));
    // A patient without a phone clears the field, so a number typed earlier is not left beside
    // another person's name.
    tel_var.ata(Obj(r[1].value_or("")));
  } catch (...) {
    dolduruyor = false;
    throw;
  }
  dolduruyor = false;
  const std::string tc = core::kirp(r[2].value_or(""));
  // Blank and null both become "no TC", so the form does not carry an empty string. It is set
  // after the name, whose change would otherwise be a reason to drop it.
  secilen_tc = tc.empty() ? std::nullopt : std::optional<std::string>(tc);
  if (secici) secici->destroy();
  // Moves on to the note, since name and phone are now filled; if the field can't be found, the
  // focus is simply not moved.
  if (auto it = girisler.find("Not"); it != girisler.end() && it->second.var_mi()) it->second.focus_set();
}

}  // namespace morvadelin::hold
