/*
 * Builds the two-pane label window and runs its actions for both transfer paths and account
 * groups. A constant set of texts picks the variant, and one shared manager object holds the
 * widgets, the search variable and the label being shown. Choosing a label or typing in the search
 * box reloads both patient tables; moving patients writes first, then reloads them and tells the
 * caller. Callbacks hold the manager weakly, so they do nothing once it is gone.
 */
#include "directory/etiket_yoneticisi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gunluk.h"
#include "core/metin.h"
#include "directory/etiketler.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::directory {

using tk::Obj;
using ui::T;

namespace {

constexpr const char* YESIL = "#16A878";
constexpr const char* KIRMIZI = "#DC5363";

// İki yöneticinin ayrıldığı metinler ve vurgu.
struct Metinler {
  // Besides the texts, this value decides which label kind each query and update works on.
  Etiket etiket;
  const char* baslik;       // pencere başlığı
  const char* sol_baslik;   // "Etiketler"
  const char* secin;        // "← Bir etiket seçin"
  const char* onek;         // sağ başlığın öneki
  const char* ust_ilk;      // üst tablonun ilk başlığı
  const char* alt_ilk;      // alt tablonun ilk başlığı
  const char* yeni_baslik;  // "Yeni Etiket"
  const char* yeni_etiket;  // "Etiket adı:"
  const char* sil_baslik;
  // Starts with the closing quote, because sil puts the opening one and the name before it: 'Ada'
  // etiketi silinsin mi?
  const char* sil_eki;      // adın ardından gelen soru
  bool ara_basliklar;       // tabloların üstündeki iki küçük başlık
  // Only the path variant turns this on, since the picker behind it writes the transfer path of a
  // whole group.
  bool cari_dugmesi;        // "👥  Cari Gruptan Ekle"
};

constexpr Metinler YOL = {Etiket::TransferYolu,
                          "🚌  Transfer Yolu Yönetimi",
                          "Etiketler",
                          "← Bir etiket seçin",
                          "🚌  ",
                          "Ad Soyad",
                          "Ad Soyad — Gruba eklemek için seç → ⬇ Gruba Ekle",
                          "Yeni Etiket",
                          "Etiket adı:",
                          "Etiket Sil",
                          "' etiketi silinsin mi?\n(Hastalardaki Transfer Yolu değeri silinmez)",
                          true,
                          true};
constexpr Metinler GRUP = {Etiket::CariGrup,
                           "👥  Cari Grup Yönetimi",
                           "Cari Gruplar",
                           "← Bir grup seçin",
                           "👥  ",
                           "Gruptaki hastalar",
                           "Diğer hastalar — seç → ⬇ Gruba Ekle",
                           "Yeni Cari Grup",
                           "Grup adı:",
                           "Grup Sil",
                           "' grubu listeden silinsin mi?\n(Hastalardaki Cari Grup değeri silinmez)",
                           false,
                           false};

// Scales a "WxH" text and splits it at the x. If scaling leaves "300x120" unchanged, x is at index
// 3 and the result is {300, 120}. Both halves must begin with a number, or std::stoi throws.
std::pair<int, int> olcekli(const char* tanim) {
  const std::string s = ui::boyut_olcekle(tanim);
  const auto x = s.find('x');
  return {std::stoi(s.substr(0, x)), std::stoi(s.substr(x + 1))};
}

tk::Widget dugme(const tk::Widget& ust, const std::string& metin, const std::string& zemin, double boy, int padx,
                 int pady, tk::Geri komut) {
  return ui::duz_dugme(ust, metin, zemin, "white", ui::yt("Segoe UI", boy, {"bold"}), padx, pady, std::move(komut));
}

// The entry is tied to the variable by name only, so the caller has to keep the Degisken itself:
// ac stores it in the manager, and the group picker shares it with its filter closure.
tk::Widget arama_kutusu(const tk::Widget& ust, const tk::Degisken& v, int genislik) {
  return tk::Widget::olustur(ust.y(), "entry", ust,
                             {{"-textvariable", Obj(v.ad())},
                              {"-width", genislik},
                              {"-font", ui::yt("Segoe UI", 9).tcl(ust.y())},
                              {"-bg", Obj(T::PANEL)},
                              {"-fg", Obj(T::YAZI)},
                              {"-insertbackground", Obj(T::YAZI)},
                              {"-relief", "flat"},
                              {"-bd", 0},
                              {"-highlightthickness", 1},
                              {"-highlightbackground", Obj(T::KENAR)},
                              {"-highlightcolor", Obj(T::MAVI)}});
}

// Kaydırmalı, çerçeveli liste kutusu; X'in PRIMARY seçimi (başka bir kutuda metin seçmek) listenin
// seçimini silmesin diye -exportselection 0.
tk::Widget liste_kutusu(const tk::Widget& ust, const std::string& panel, const std::string& fg, const std::string& aks,
                        double boy) {
  auto& y = ust.y();
  auto lb = tk::Widget::olustur(y, "listbox", ust,
                                {{"-bg", Obj(panel)},
                                 {"-fg", Obj(fg)},
                                 {"-selectbackground", Obj(aks)},
                                 {"-selectforeground", "white"},
                                 {"-font", ui::yt("Segoe UI", boy).tcl(y)},
                                 {"-relief", "flat"},
                                 {"-bd", 0},
                                 {"-highlightthickness", 0},
                                 {"-activestyle", "none"},
                                 {"-exportselection", 0}});
  // List and scrollbar drive each other through their Tcl paths: the bar calls yview on the list,
  // and the list reports its visible range back through set. The list has to exist first, because
  // the bar's command contains its path.
  auto sb = ui::Kaydirma::olustur(ust, {{"-orient", Obj("vertical")}, {"-command", Obj(lb.yol() + " yview")}});
  lb.ayarla("-yscrollcommand", Obj(sb.yol() + " set"));
  // Pack hands out space in call order. With the bar first, it keeps its width when the frame gets
  // narrow and the list takes what is left.
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  lb.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  return lb;
}

// Makes a one-column table for patient names. "headings" hides the tree column, and "extended"
// lets several rows be selected, which tasi relies on to move them in one go.
tk::Widget hasta_tablosu(const tk::Widget& ust, const std::string& baslik) {
  auto& y = ust.y();
  auto tv = tk::Widget::olustur(y, "ttk::treeview", ust,
                                {{"-style", Obj(T::tablo_stil(ust))},
                                 {"-columns", Obj::liste({"ad"})},
                                 {"-show", "headings"},
                                 {"-height", 8},
                                 {"-selectmode", "extended"}});
  tv.komut("heading", {"ad", "-text", Obj(baslik)});
  tv.komut("column", {"ad", "-width", 340});
  auto sb = tk::Widget::olustur(y, "ttk::scrollbar", ust, {{"-orient", "vertical"}, {"-command", Obj(tv.yol() + " yview")}});
  tv.ayarla("-yscrollcommand", Obj(sb.yol() + " set"));
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  tv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  return tv;
}

// Holds all state of one open window. It must be owned by a shared_ptr, as ac does with
// make_shared, because yeni and cari_gruptan_ekle take weak_from_this for their dialogs.
struct Yonetici : std::enable_shared_from_this<Yonetici> {
  Yonetici(const ui::Hizmetler& h_, Baglayici b, std::function<void()> y, const Metinler& m_)
      : h(h_), baglan(std::move(b)), yenile_fn(std::move(y)), m(m_) {}
  ui::Hizmetler h;
  Baglayici baglan;
  // May be empty, so each call is guarded by a test.
  std::function<void()> yenile_fn;
  // A reference, not a copy: it must be bound to something that outlives the window, as YOL and
  // GRUP do. A temporary would dangle.
  const Metinler& m;
  std::shared_ptr<ui::Pencere> pen;
  tk::Widget lb, etiket_lbl, ust_tv, alt_tv;
  tk::Degisken ara_var;
  // The label whose patients were last loaded. It is kept apart from the listbox highlight, which
  // disappears when etiketleri_yukle refills the list.
  std::optional<std::string> secili;
  std::string bg, pnl, fg, fg2, bord, aks;

  std::string ust() const { return pen->yol(); }
  // Search text without outer spaces, so " ada " searches for "ada" and blanks alone mean no
  // filter.
  std::string ara() const { return core::kirp(ara_var.metin()); }

  // Refills the list from scratch, which also drops its highlight; the patient tables are left
  // alone.
  void etiketleri_yukle() {
    lb.komut("delete", {0, "end"});
    for (const auto& ad : secenekleri_getir(m.etiket, baglan)) lb.komut("insert", {"end", ad});
  }

  // Loads both tables for a label and remembers it in secili. Passing nullopt means "the current
  // label again", which the search box, tasi and the group picker use after the list may have lost
  // its highlight.
  void hastalari_yukle(std::optional<std::string> etiket, const std::string& ara_metni) {
    if (!etiket) etiket = secili;
    if (!etiket || etiket->empty()) return;  // etiket seçilmeden arama hiçbir şey okumaz
    secili = etiket;
    etiket_lbl.ayarla({{"-text", Obj(m.onek + *etiket)},
                       {"-fg", Obj(aks)},
                       {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(lb.y())}});
    // The results are copied into r, so the connection can be closed before the widgets are
    // filled.
    auto con = baglan();
    const auto r = etiket_hastalari(m.etiket, *etiket, ara_metni, con);
    con.kapat();
    // The children of the root item "" are all the rows. A treeview refuses an -id that is already
    // present, so the old rows must go before the same patients are inserted again.
    for (const tk::Widget* tv : {&ust_tv, &alt_tv}) {
      const auto c = tv->komut("children", {""});
      if (!c.metinler().empty()) tv->komut("delete", {c});
    }
    // The patient's database id becomes the row id. tasi reads it back from the selection, so
    // names may repeat without confusing two patients.
    for (const auto& s : r.uyeler) ust_tv.komut("insert", {"", "end", "-id", Obj(std::to_string(s.id)), "-values", Obj::liste({Obj(s.ad)})});
    for (const auto& s : r.digerleri)
      alt_tv.komut("insert", {"", "end", "-id", Obj(std::to_string(s.id)), "-values", Obj::liste({Obj(s.ad)})});
    // The headings set in ac are replaced by ones with counts. The lower count is the number of
    // rows listed, which the query limits to DIGER_EN_COK.
    ust_tv.komut("heading", {"ad", "-text", Obj("Gruptaki hastalar (" + std::to_string(r.uyeler.size()) + ")")});
    alt_tv.komut("heading", {"ad", "-text",
                             Obj("Diğer hastalar (" + std::to_string(r.digerleri.size()) + ") — seç → Gruba Ekle")});
  }

  // The listbox reports its selection as indexes, so the first index is turned back into its text.
  // No highlight gives nullopt.
  std::optional<std::string> liste_secimi() const {
    const auto s = lb.komut("curselection").metinler();
    if (s.empty()) return std::nullopt;
    return lb.komut("get", {Obj(s.front())}).metin();
  }

  // Moves the selected rows of one table into the current label (ekle true) or out of it (false,
  // which writes null). Selected row ids "12" and "40" become the patient ids 12 and 40. Without a
  // label or a selection it returns before opening a connection.
  void tasi(const tk::Widget& tv, bool ekle) {
    if (!secili) return;
    std::vector<std::int64_t> idler;
    for (const auto& id : tv.komut("selection").metinler()) idler.push_back(std::stoll(id));
    if (idler.empty()) return;
    auto con = baglan();
    etiketi_ata(m.etiket, ekle ? secili : std::nullopt, idler, con);
    con.kapat();
    // Runs after etiketi_ata has committed, so this reload and the caller's refresh below both
    // read the new assignment.
    hastalari_yukle(std::nullopt, "");
    if (yenile_fn) yenile_fn();
  }

  // Works on the highlighted list entry, not on secili. Only the label's definition is deleted;
  // the patients' own values stay, so yenile_fn is not called.
  void sil() {
    const auto ad = liste_secimi();
    if (!ad) return;
    // Any answer other than "yes" leaves the label in place.
    if (h.iletiler.goster({m.sil_baslik, "'" + *ad + m.sil_eki, "question", "yesno", ust(), "no"}) != "yes") return;
    auto con = baglan();
    etiket_tanimini_sil(m.etiket, *ad, con);
    con.kapat();
    etiketleri_yukle();
  }

  void yeni();
  void cari_gruptan_ekle();
};

// Opens a small dialog for a new name. The save closure is shared by the button and both Enter
// keys, and it closes the dialog only after the name has been written.
void Yonetici::yeni() {
  auto p = h.sayfalar.ic_pencere();
  auto& y = p->y();
  p->title(m.yeni_baslik);
  p->arka_plan(bg);
  p->resizable(false, false);
  const auto [gw, gy] = olcekli("300x120");
  ui::ekran_orta(*p, gw, gy);
  const tk::Widget w = p->widget();
  tk::Widget::olustur(y, "label", w,
                      {{"-text", m.yeni_etiket}, {"-bg", Obj(bg)}, {"-fg", Obj(fg)}, {"-font", ui::yt("Segoe UI", 10).tcl(y)}})
      .pack({{"-pady", Obj::liste({18, 4})}});
  auto giris = tk::Widget::olustur(y, "entry", w, {{"-width", 24}, {"-font", ui::yt("Segoe UI", 10).tcl(y)}});
  giris.pack({{"-ipady", 4}});
  // The closure outlives this method, held by the button and the key bindings. Weak pointers keep
  // it from holding the manager and the dialog alive as well.
  std::weak_ptr<Yonetici> zayif = weak_from_this();
  std::weak_ptr<ui::Pencere> zayif_p = p;
  auto kaydet = [zayif, zayif_p, giris] {
    auto k = zayif.lock();
    auto pp = zayif_p.lock();
    // The entry is read below, so the dialog must still exist and not merely its C++ object.
    if (!k || !pp || !pp->var_mi()) return;
    const std::string ad = core::kirp(giris.komut("get").metin());
    // A blank name keeps the dialog open and writes nothing.
    if (ad.empty()) return;
    try {
      auto con = k->baglan();
      // A name that already exists is ignored by the insert rather than raising an error, so the
      // dialog then closes as after a normal save.
      etiket_tanimla(k->m.etiket, ad, con);
    } catch (const std::exception& e) {
      // Eklenemeyen etiket sessizce kaybolmasın: pencere yazılanla açık kalır.
      if (k->m.etiket == Etiket::CariGrup) core::hata_yaz("cari", "Cari grup kaydedilemedi", e);
      k->h.iletiler.goster({"Hata", e.what(), "error", "ok", pp->yol()});
      return;
    }
    pp->destroy();
    k->etiketleri_yukle();
  };
  dugme(w, "Ekle", YESIL, 9, 14, 4, kaydet).pack({{"-pady", 8}});
  p->tus_bagla("<Return>", kaydet);
  // Tk reports the keypad Enter as a separate key, so it needs its own binding.
  p->tus_bagla("<KP_Enter>", kaydet);
  p->yakala();
  y.cagir({"focus", giris.yol()});
}

// Lets the user pick an account group and puts its patients on the current path. It reads the used
// groups once, then shows a filterable list; uygula does the write when the button is pressed or a
// row is double-clicked.
void Yonetici::cari_gruptan_ekle() {
  if (!secili || secili->empty()) {
    h.iletiler.goster({"Etiket Seçin", "Önce sol taraftan bir etiket seçin.", "warning", "ok", ust()});
    return;
  }
  // Copied so that the picker writes to the path named in its prompt, whatever secili holds by
  // then.
  const std::string yol = *secili;
  std::vector<std::string> gruplar;
  {
    // The connection's scope ends with this block, before the dialog opens, so it does not stay in
    // use while the user is choosing.
    auto con = baglan();
    gruplar = kullanilan_cari_gruplar(con);
  }
  if (gruplar.empty()) {
    h.iletiler.goster({"Cari Grup Yok", "Kayıtlı cari grup bulunamadı.", "info", "ok", ust()});
    return;
  }
  auto p = h.sayfalar.ic_pencere();
  auto& y = p->y();
  p->title("Cari Grup Seç");
  p->arka_plan(bg);
  p->resizable(false, false);
  const auto [gw, gy] = olcekli("340x420");
  ui::ekran_orta(*p, gw, gy);
  const tk::Widget w = p->widget();
  tk::Widget::olustur(y, "label", w,
                      {{"-text", Obj("'" + yol + "' etiketine eklenecek\ncari grubu seçin:")},
                       {"-bg", Obj(bg)},
                       {"-fg", Obj(fg)},
                       {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y)},
                       {"-justify", "center"}})
      .pack({{"-pady", Obj::liste({14, 8})}});
  // Shared because suz reads it on later edits, long after this method has returned.
  auto ara3 = std::make_shared<tk::Degisken>(y, Obj(""));
  auto kutu = arama_kutusu(w, *ara3, 30);
  kutu.pack({{"-padx", 14}, {"-ipady", 3}, {"-fill", "x"}});
  // Düğme listeden önce alta: liste kalan yeri alır.
  std::weak_ptr<Yonetici> zayif = weak_from_this();
  std::weak_ptr<ui::Pencere> zayif_p = p;
  auto cerceve = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bord)}, {"-bd", 1}});
  // The button is created before the list, yet its handler has to read the list. This holder
  // starts as an empty widget, is captured by uygula, and receives the real list further down.
  auto lb2_tut = std::make_shared<tk::Widget>();
  auto uygula = [zayif, zayif_p, lb2_tut, yol] {
    auto k = zayif.lock();
    auto pp = zayif_p.lock();
    if (!k || !pp || !pp->var_mi()) return;
    const auto s = lb2_tut->komut("curselection").metinler();
    if (s.empty()) return;
    // The name must be read before destroy, because the listbox goes away with the dialog.
    const std::string grup = lb2_tut->komut("get", {Obj(s.front())}).metin();
    pp->destroy();
    auto con = k->baglan();
    const auto sayi = grubu_yola_koy(grup, yol, con);
    con.kapat();
    // Reloads the manager's current label without a filter, so the added patients show up in the
    // upper table.
    k->hastalari_yukle(std::nullopt, "");
    if (k->yenile_fn) k->yenile_fn();
    // The picker is already destroyed, so the message is attached to the manager's window.
    k->h.iletiler.goster({"Tamamlandı",
                          "'" + grup + "' grubundan\n" + std::to_string(sayi) + " hasta '" + yol + "' etiketine eklendi.",
                          "info", "ok", k->ust()});
  };
  dugme(w, "✓  Bu Grubu Ekle", YESIL, 10, 16, 6, uygula).pack({{"-side", "bottom"}, {"-pady", Obj::liste({0, 14})}});
  cerceve.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", 6}});
  *lb2_tut = liste_kutusu(cerceve, pnl, fg, aks, 9);
  const tk::Widget lb2 = *lb2_tut;
  // Filters the captured copy of the groups, so typing does not query the database again. The
  // existence test covers a change of the variable after the list has been destroyed.
  auto suz = [lb2, gruplar, ara3] {
    if (!lb2.winfo_exists()) return;
    lb2.komut("delete", {0, "end"});
    for (const auto& g : gruplari_suz(gruplar, ara3->metin())) lb2.komut("insert", {"end", g});
  };
  ara3->izle(suz);
  ara3->pencereye_bagla(w);
  // The watcher reacts to changes only, so this direct call fills the list the first time.
  suz();
  // The first click of the double click has already selected the row that uygula reads.
  lb2.bagla("<Double-1>", tk::Geri(uygula));
  p->yakala();
  y.cagir({"focus", kutu.yol()});
}

// Creates the manager, builds its window and connects the events. Only the label list is filled
// here; both tables stay empty until a label is chosen.
void ac(const ui::Hizmetler& h, const Baglayici& baglan, std::function<void()> yenile_fn, const Metinler& m) {
  auto k = std::make_shared<Yonetici>(h, baglan, std::move(yenile_fn), m);
  // Renkler açılıştaki temadan: açık pencere tema değişince yeniden boyanmaz.
  k->bg = T::ZEMIN;
  k->pnl = T::PANEL;
  k->fg = T::YAZI;
  k->fg2 = T::YAZI2;
  k->bord = T::KENAR;
  k->aks = m.etiket == Etiket::TransferYolu ? T::MINT : T::MAVI;
  k->pen = h.sayfalar.ic_pencere();
  auto& y = k->pen->y();
  const tk::Widget w = k->pen->widget();
  // Hands the manager to the interpreter under the window's path. The local k ends with this
  // function and the callbacks are weak, so without this nothing would keep the manager alive.
  y.tut(w.yol(), "etiket_yoneticisi", k);
  k->pen->title(m.baslik);
  k->pen->arka_plan(k->bg);
  k->pen->resizable(true, true);
  ui::ekran_orta(*k->pen, 860, 560);
  std::weak_ptr<Yonetici> zayif = k;
  // Turns a member function without arguments into a button command: cagir(&Yonetici::sil) calls
  // sil if the manager still exists and otherwise does nothing.
  auto cagir = [zayif](void (Yonetici::*is)()) {
    return [zayif, is] {
      if (auto s = zayif.lock()) ((*s).*is)();
    };
  };

  auto sol = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(k->bg)}, {"-width", 200}});
  sol.pack({{"-side", "left"}, {"-fill", "y"}, {"-padx", Obj::liste({10, 4})}, {"-pady", 10}});
  sol.komut("configure", {"-width", 200});
  // Without this, pack would resize the frame to fit its children and the width of 200 would not
  // hold.
  y.cagir({"pack", "propagate", sol.yol(), 0});
  tk::Widget::olustur(y, "label", sol,
                      {{"-text", m.sol_baslik},
                       {"-bg", Obj(k->bg)},
                       {"-fg", Obj(k->aks)},
                       {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 6})}});
  auto sol_alt = tk::Widget::olustur(y, "frame", sol, {{"-bg", Obj(k->bg)}});
  // Packed before the list frame, so the buttons keep their strip at the bottom when the window is
  // made lower.
  sol_alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-pady", Obj::liste({6, 0})}});
  dugme(sol_alt, "➕ Yeni", YESIL, 8, 8, 3, cagir(&Yonetici::yeni)).pack({{"-side", "left"}});
  dugme(sol_alt, "🗑 Sil", KIRMIZI, 8, 8, 3, cagir(&Yonetici::sil)).pack({{"-side", "left"}, {"-padx", Obj::liste({4, 0})}});
  auto lb_f = tk::Widget::olustur(y, "frame", sol, {{"-bg", Obj(k->bord)}, {"-bd", 1}, {"-relief", "flat"}});
  lb_f.pack({{"-fill", "both"}, {"-expand", 1}});
  k->lb = liste_kutusu(lb_f, k->pnl, k->fg, k->aks, 10);

  auto sag = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(k->bg)}});
  sag.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", Obj::liste({4, 10})}, {"-pady", 10}});
  // Shows the prompt in grey italics until hastalari_yukle replaces its text, colour and font with
  // those of the chosen label.
  k->etiket_lbl = tk::Widget::olustur(y, "label", sag,
                                      {{"-text", m.secin},
                                       {"-bg", Obj(k->bg)},
                                       {"-fg", Obj(k->fg2)},
                                       {"-font", ui::yt("Segoe UI", 10, {"italic"}).tcl(y)}});
  k->etiket_lbl.pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 6})}});
  auto kucuk_baslik = [&](const char* metin, const std::string& renk) {
    tk::Widget::olustur(y, "label", sag,
                        {{"-text", metin}, {"-bg", Obj(k->bg)}, {"-fg", Obj(renk)}, {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}})
        .pack({{"-anchor", "w"}});
  };
  if (m.ara_basliklar) kucuk_baslik("Bu gruptaki hastalar", YESIL);
  auto ust_f = tk::Widget::olustur(y, "frame", sag, {{"-bg", Obj(k->bord)}, {"-bd", 1}, {"-relief", "flat"}});
  ust_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({2, 4})}});
  k->ust_tv = hasta_tablosu(ust_f, m.ust_ilk);

  auto orta = tk::Widget::olustur(y, "frame", sag, {{"-bg", Obj(k->bg)}});
  orta.pack({{"-fill", "x"}, {"-pady", 2}});
  // Takes rows from the upper table, the members, and clears their label; the next button takes
  // them from the lower table and sets it.
  dugme(orta, "⬆  Gruptan Çıkar", KIRMIZI, 9, 10, 3, [zayif] {
    if (auto s = zayif.lock()) s->tasi(s->ust_tv, false);
  }).pack({{"-side", "left"}});
  dugme(orta, "⬇  Gruba Ekle", YESIL, 9, 10, 3, [zayif] {
    if (auto s = zayif.lock()) s->tasi(s->alt_tv, true);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  if (m.cari_dugmesi)
    dugme(orta, "👥  Cari Gruptan Ekle", "#8A6410", 9, 10, 3, cagir(&Yonetici::cari_gruptan_ekle))
        .pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  // Must be set before the entry is created, since the entry is given the variable's name.
  k->ara_var = tk::Degisken(y, Obj(""));
  // With side right, the widget packed first sits outermost, so the caption created next lands to
  // the left of this entry.
  arama_kutusu(orta, k->ara_var, 22).pack({{"-side", "right"}, {"-ipady", 3}});
  tk::Widget::olustur(y, "label", orta,
                      {{"-text", "Hasta ara:"}, {"-bg", Obj(k->bg)}, {"-fg", Obj(k->fg2)}, {"-font", ui::yt("Segoe UI", 8).tcl(y)}})
      .pack({{"-side", "right"}, {"-padx", Obj::liste({8, 4})}});

  if (m.ara_basliklar) kucuk_baslik("Gruptaki hastalar", k->fg2);
  auto alt_f = tk::Widget::olustur(y, "frame", sag, {{"-bg", Obj(k->bord)}, {"-bd", 1}, {"-relief", "flat"}});
  alt_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({2, 0})}});
  k->alt_tv = hasta_tablosu(alt_f, m.alt_ilk);

  // The event can also arrive with nothing highlighted; the nullopt test then skips the load. The
  // current search text carries over to the newly chosen label.
  k->lb.bagla("<<ListboxSelect>>", tk::Geri([zayif] {
                if (auto s = zayif.lock())
                  if (auto ad = s->liste_secimi()) s->hastalari_yukle(*ad, s->ara());
              }));
  // Each edit queries again for the label in secili. Before a label is chosen, hastalari_yukle
  // returns early and typing has no effect.
  k->ara_var.izle([zayif] {
    if (auto s = zayif.lock()) s->hastalari_yukle(std::nullopt, s->ara());
  });
  k->ara_var.pencereye_bagla(w);
  k->etiketleri_yukle();
}

}  // namespace

// Both entry points share ac and differ only in the constant they pass, so a change in ac affects
// both windows.
void transfer_yolu_ac(const ui::Hizmetler& h, const Baglayici& baglan, std::function<void()> yenile_fn) {
  ac(h, baglan, std::move(yenile_fn), YOL);
}

void cari_grup_ac(const ui::Hizmetler& h, const Baglayici& baglan, std::function<void()> yenile_fn) {
  ac(h, baglan, std::move(yenile_fn), GRUP);
}

}  // namespace morvadelin::directory
