// Görev düzenleyicisi: başlık, açıklama, personel, saat, tekrar kuralı ve kuralın kendi alanları.
// Alt panelin öğeleri her tekrar seçiminde yeniden kurulur; değerler pencerenin değişkenlerinde
// yaşar, böylece kural değişip geri gelince işaretli günler ve sayılar yerinde durur.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gunluk.h"
#include "core/json_yaz.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/kosullu_yazim.h"
#include "tasks/duzenleyici_kurallari.h"
#include "tasks/gorevler.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::tasks {

namespace {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

// Pencere 500 piksel, gövde iki yanda 20'şer piksel içeride.
constexpr int PENCERE_W = 500, PENCERE_H = 560, GOVDE_PADX = 20;
// Comes to 500 - 2 * 20 = 460 pixels, the width the weekly day row may take before panel_guncelle
// splits it in two.
constexpr int PANEL_GENISLIK = PENCERE_W - 2 * GOVDE_PADX;

// State shared by the form's widgets and its callbacks. gorev is filled only when an existing task
// is edited, and it keeps the record as it was when the window opened, because saving compares
// against that reading.
struct GorevDuzenleyici {
  std::optional<data::GorevKaydi> gorev;
  std::function<void()> kaydedilince;
  std::shared_ptr<ui::Pencere> dlg;
  tk::Degisken baslik_var, aciklama_var, per_var, saat_var, tekrar_var, tarih_var, ay_gunu_var, yil_ay_var,
      yil_gun_var, aktif_var;
  // Day name and tick variable, in the order of data::TR_GUNLER. panel_guncelle relies on that
  // order when it moves the boxes from index 4 on to the second row.
  std::vector<std::pair<std::string, tk::Degisken>> gun_vars;
  tk::Widget alt_panel;
  std::string bg, pnl, fg, fg2, bdr;
};

tk::Widget yap(const tk::Widget& ust, std::string_view sinif, const tk::Secenekler& s) {
  return tk::Widget::olustur(ust.y(), sinif, ust, s);
}

// A column that is absent from the record reads as empty text, so a new task can go through the
// same calls with an empty record.
std::string metni(const data::GorevKaydi& g, const std::string& ad) {
  auto it = g.find(ad);
  return it == g.end() ? std::string() : it->second.metin();
}

// Sayı alanının ilk değeri: yok, NULL, boş ya da 0 ise "1".
std::string sayi_ya_bir(const data::GorevKaydi& g, const std::string& ad) {
  auto it = g.find(ad);
  // The lookup result is tested before it is dereferenced. With the text check below, a stored 15
  // stays "15", while a missing column or a 0 becomes "1", the lowest value the spinboxes offer.
  if (it == g.end() || it->second.bos()) return "1";
  const std::string m = it->second.metin();
  if (m.empty() || m == "0") return "1";
  return m;
}

// Truth test for a column whose stored type may vary: numbers are false only at zero, a blank
// value is false, and whatever falls to the default branch is true when its text is not empty.
bool dogru_mu(const data::Deger& d) {
  switch (d.tur()) {
    case data::Deger::Tur::Bos:
      return false;
    case data::Deger::Tur::Tam:
      return d.tam() != 0;
    case data::Deger::Tur::Ondalik:
      return d.ondalik() != 0.0;
    default:
      return !d.metin().empty();
  }
}

// Saklı günlerin içinde ad var mı: dizide öğe, metinde parça, nesnede anahtar olarak.
bool iceriyor(const nlohmann::ordered_json& j, const std::string& ad) {
  if (j.is_array()) {
    // The type is checked before get, since get<std::string>() throws on a number or null element;
    // such elements are simply passed over.
    for (const auto& o : j)
      if (o.is_string() && o.get<std::string>() == ad) return true;
    return false;
  }
  if (j.is_string()) return j.get<std::string>().find(ad) != std::string::npos;
  if (j.is_object()) return j.contains(ad);
  return false;
}

void lbl(const GorevDuzenleyici& d, const tk::Widget& ust, const std::string& metin) {
  yap(ust, "label",
      {{"-text", Obj(metin)},
       {"-bg", Obj(d.bg)},
       {"-fg", Obj(d.fg2)},
       {"-font", yt("Segoe UI", 9, {"bold"}).tcl(ust.y())},
       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({10, 2})}});
}

// The entry shows and edits the variable v directly, so kaydet can read the variables and needs no
// handle to the widget.
tk::Widget entry(const GorevDuzenleyici& d, const tk::Widget& ust, const tk::Degisken& v,
                 const tk::Secenekler& kw = {}) {
  tk::Secenekler s = {{"-textvariable", Obj(v.ad())},
                      {"-bg", Obj(d.pnl)},
                      {"-fg", Obj(d.fg)},
                      {"-insertbackground", Obj(d.fg)},
                      {"-font", yt("Segoe UI", 11).tcl(ust.y())},
                      {"-relief", "flat"},
                      {"-highlightthickness", 1},
                      {"-highlightbackground", Obj(d.bdr)},
                      {"-highlightcolor", Obj(T::MAVI)}};
  // The caller's options go after the defaults; the hour field adds its -width 10 this way.
  s.insert(s.end(), kw.begin(), kw.end());
  auto e = yap(ust, "entry", s);
  e.pack({{"-fill", "x"}, {"-ipady", 4}});
  return e;
}

// Rebuilds the lower panel for the rule held in tekrar_var. It runs once when the dialog is built
// and again on each change of that variable. Only widgets are destroyed here; the values stay in
// d's variables, to which the new widgets are attached.
void panel_guncelle(const GorevDuzenleyici& d) {
  // The trace callback checks only that the state object is alive, so the widget itself has to be
  // checked here.
  if (!d.alt_panel.var_mi()) return;
  auto& y = d.alt_panel.y();
  for (const auto& c : d.alt_panel.winfo_children()) c.destroy();
  const std::string tekrar = d.tekrar_var.metin();
  // A rule without fields of its own, such as "gunluk", stops here with the panel already emptied.
  // The four values let through are the ones the branches below handle.
  if (tekrar != "haftalik" && tekrar != "aylik" && tekrar != "yillik" && tekrar != "bir_seferlik") return;
  auto satir = yap(d.alt_panel, "frame", {{"-bg", Obj(d.bg)}});
  satir.pack({{"-anchor", "w"}});
  auto yazi = [&](const std::string& m) {
    yap(satir, "label", {{"-text", Obj(m)}, {"-bg", Obj(d.bg)}, {"-fg", Obj(d.fg2)}, {"-font", yt("Segoe UI", 9).tcl(y)}})
        .pack({{"-side", "left"}});
  };
  auto sayac = [&](int son, const tk::Degisken& v, Obj padx) {
    // Değer önce verilir, değişken sonra: Tk'nin sayacı aralık dışındaki metni kendi -from'una çekmesin.
    auto s = yap(satir, "spinbox",
                 {{"-from", 1},
                  {"-to", son},
                  {"-increment", 1},
                  {"-width", 4},
                  {"-bg", Obj(d.pnl)},
                  {"-fg", Obj(d.fg)},
                  {"-buttonbackground", Obj(d.pnl)},
                  {"-insertbackground", Obj(d.fg)},
                  {"-font", yt("Segoe UI", 10).tcl(y)},
                  {"-relief", "flat"}});
    // The text is copied before the spinbox is attached and written back afterwards, so a change
    // Tk makes while attaching is undone. A stored "45" under an upper limit of 31 therefore stays
    // "45" in the field.
    const std::string deger = v.metin();
    s.ayarla("-textvariable", Obj(v.ad()));
    v.ata(Obj(deger));
    s.pack({{"-side", "left"}, {"-padx", padx}});
  };
  if (tekrar == "haftalik") {
    // Günler tek satıra sığmazsa (yazı ailesi Segoe UI'dan geniş) Cuma'dan sonrası ikinci satıra
    // iner: kesilmiş bir "Pazar" seçilemez görünür.
    // Satırlar kutulardan önce yapılır: sonra yapılan çerçeve yığında üstte kalıp kutuları örterdi.
    auto satir2 = yap(d.alt_panel, "frame", {{"-bg", Obj(d.bg)}});
    std::vector<tk::Widget> kutular;
    // The boxes are children of alt_panel, not of satir. Tk lets pack -in place a widget only
    // inside its parent or a descendant of that parent, so this parentage is what allows the same
    // box to sit in either row.
    for (const auto& [ad, v] : d.gun_vars)
      kutular.push_back(yap(d.alt_panel, "checkbutton",
          {{"-text", Obj(ad)},
           {"-variable", Obj(v.ad())},
           {"-onvalue", 1},
           {"-offvalue", 0},
           {"-bg", Obj(d.bg)},
           {"-activebackground", Obj(d.bg)},
           {"-fg", Obj(d.fg)},
           {"-activeforeground", Obj(d.fg)},
           {"-font", yt("Segoe UI", 9).tcl(y)},
           {"-cursor", "hand2"},
           {"-highlightthickness", 0}}));
    // All boxes go into the first row at first, so that its full requested width can be measured.
    for (const auto& k : kutular) k.pack({{"-in", Obj(satir.yol())}, {"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
    // Tk works out requested sizes in idle time. Without this call winfo_reqwidth would still
    // report the size from before the boxes were packed.
    d.alt_panel.update_idletasks();
    // A row asking for 480 pixels is split, one asking for exactly 460 stays whole. satir2 is
    // packed only on a split, so otherwise it takes no space.
    if (satir.winfo_reqwidth() > PANEL_GENISLIK) {
      satir2.pack({{"-anchor", "w"}, {"-pady", Obj::liste({4, 0})}});
      // Packing a box again with another -in moves it out of the first row. Indexes 0 to 3 stay
      // where they are.
      for (std::size_t i = 4; i < kutular.size(); ++i)
        kutular[i].pack({{"-in", Obj(satir2.yol())}, {"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
    }
  } else if (tekrar == "aylik") {
    yazi("Ayın kaçında?");
    sayac(31, d.ay_gunu_var, Obj(8));
  } else if (tekrar == "yillik") {
    yazi("Ay:");
    sayac(12, d.yil_ay_var, Obj::liste({4, 14}));
    yazi("Gün:");
    // The upper limit is 31 whichever month is chosen; the two spinboxes do not know of each
    // other.
    sayac(31, d.yil_gun_var, Obj(4));
  } else {
    // Only "bir_seferlik" can reach this branch, because of the early return above. The date is
    // free text and goes to gorev_formu_denetle as typed.
    yazi("Tarih (YYYY-MM-DD):");
    yap(satir, "entry",
        {{"-textvariable", Obj(d.tarih_var.ad())},
         {"-bg", Obj(d.pnl)},
         {"-fg", Obj(d.fg)},
         {"-insertbackground", Obj(d.fg)},
         {"-font", yt("Segoe UI", 10).tcl(y)},
         {"-relief", "flat"},
         {"-highlightthickness", 0},
         {"-width", 14}})
        .pack({{"-side", "left"}, {"-padx", 8}, {"-ipady", 3}});
  }
}

}  // namespace

// Opens the form for a new task, or for editing when gorev holds a record. It builds the state,
// the variables and the widgets, in that order, and then returns; the rest happens in the kaydet
// and vazgec callbacks. kaydedilince is called only after a successful write.
void Gorevler::gorev_ekle_dialog(std::function<void()> kaydedilince, std::optional<data::GorevKaydi> gorev) {
  // Without an interpreter there is no window to build, so the call does nothing.
  if (!y_) return;
  auto& y = *y_;
  auto d = std::make_shared<GorevDuzenleyici>();
  // An empty record counts as no record. Otherwise it would open in edit mode without an id to
  // update.
  if (gorev && !gorev->empty()) d->gorev = std::move(gorev);
  d->kaydedilince = std::move(kaydedilince);
  d->bg = T::ZEMIN;
  d->pnl = T::GRI;
  d->fg = T::YAZI;
  d->fg2 = T::YAZI2;
  d->bdr = T::KENAR;
  const bool duzenle = d->gorev.has_value();
  const data::GorevKaydi bos_kayit;
  // g refers either to the record inside d or to the local bos_kayit, so it is valid only until
  // this method returns. Callbacks must not capture it; kaydet goes through s->gorev instead.
  const data::GorevKaydi& g = duzenle ? *d->gorev : bos_kayit;

  std::vector<core::Kullanici> kullanicilar;
  try {
    // A supplied user source takes precedence over core::kullanicilar_yukle.
    kullanicilar = k_.kullanicilar ? k_.kullanicilar() : core::kullanicilar_yukle();
  } catch (const std::exception& e) {
    // Liste okunamazsa seçilecek ad yok; görev yine yazılabilir (personel boş kalır).
    core::gunluk_yaz("gorev", "Personel listesi okunamadi", e);
  }
  const std::vector<std::string> tum_p = personel_listesi(kullanicilar);

  d->dlg = h_.sayfalar.ic_pencere();
  auto& dlg = *d->dlg;
  dlg.title(duzenle ? "Görev Düzenle" : "Yeni Görev");
  dlg.arka_plan(d->bg);
  dlg.resizable(false, false);
  dlg.yakala();
  dlg.ortala(PENCERE_W, PENCERE_H);
  const tk::Widget w = dlg.widget();
  // The state is handed over under the window's path. The callbacks hold only weak references and
  // the local d ends with this method, so this registration is what keeps the state alive while
  // the form is open.
  y.tut(w.yol(), "gorev_duzenleyici", d);
  // Dolu alana okutulan kod yazılmaz.
  ui::okutmaya_kapat(w);
  // The trace on tekrar_var belongs to a variable inside the state itself; capturing a strong
  // reference there could make the state keep itself alive.
  std::weak_ptr<GorevDuzenleyici> zayif = d;

  // Every variable of the form is made here, so each one is tied to the window w.
  auto degisken = [&](std::string ilk) {
    tk::Degisken v(y, Obj(std::move(ilk)));
    v.pencereye_bagla(w);
    return v;
  };
  d->baslik_var = degisken(metni(g, "baslik"));
  d->aciklama_var = degisken(metni(g, "aciklama"));
  // A new task starts with the first name in the list, or with none if the list is empty. An
  // edited task keeps its stored name even if that name is no longer in the list, because the
  // combobox shows the variable's text.
  d->per_var = degisken(duzenle ? metni(g, "personel") : (tum_p.empty() ? std::string() : tum_p.front()));
  d->saat_var = degisken(duzenle ? metni(g, "saat") : std::string("09:00"));
  d->tekrar_var = degisken(duzenle ? metni(g, "tekrar") : std::string("gunluk"));

  // Düğme satırı gövdeden önce yerleşir: gövde uzasa da pencerenin dışına itilmesin.
  auto btn_f = yap(w, "frame", {{"-bg", Obj(d->bg)}});
  btn_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 20}, {"-pady", 14}});
  auto ic = yap(w, "frame", {{"-bg", Obj(d->bg)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", GOVDE_PADX}, {"-pady", Obj::liste({14, 0})}});

  lbl(*d, ic, "Görev Başlığı *");
  entry(*d, ic, d->baslik_var);
  lbl(*d, ic, "Açıklama (opsiyonel)");
  entry(*d, ic, d->aciklama_var);
  lbl(*d, ic, "Personel *");
  auto per_cb = yap(ic, "ttk::combobox",
                    {{"-textvariable", Obj(d->per_var.ad())},
                     {"-values", Obj::liste(tum_p)},
                     {"-state", "readonly"},
                     {"-font", yt("Segoe UI", 11).tcl(y)}});
  per_cb.pack({{"-fill", "x"}, {"-ipady", 3}});
  lbl(*d, ic, "Saat (ÖR: 09:00) *");
  entry(*d, ic, d->saat_var, {{"-width", 10}});
  lbl(*d, ic, "Tekrar");
  auto tekrar_f = yap(ic, "frame", {{"-bg", Obj(d->bg)}});
  tekrar_f.pack({{"-fill", "x"}});
  // The variable receives the code and the user sees the label. These codes are what
  // panel_guncelle compares and what is saved as tekrar.
  for (const auto& [kod, etiket] : TEKRAR_ETIKET)
    yap(tekrar_f, "radiobutton",
        {{"-text", Obj(etiket)},
         {"-variable", Obj(d->tekrar_var.ad())},
         {"-value", Obj(kod)},
         {"-bg", Obj(d->bg)},
         {"-activebackground", Obj(d->bg)},
         {"-fg", Obj(d->fg)},
         {"-activeforeground", Obj(d->fg)},
         {"-font", yt("Segoe UI", 9).tcl(y)},
         {"-cursor", "hand2"},
         {"-highlightthickness", 0}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 10})}});

  d->alt_panel = yap(ic, "frame", {{"-bg", Obj(d->bg)}});
  d->alt_panel.pack({{"-fill", "x"}, {"-pady", Obj::liste({6, 0})}});
  std::optional<nlohmann::ordered_json> gunler;
  // For a new task or an empty column gunler stays unset, and every day box then starts unticked.
  if (const std::string m = metni(g, "gunler"); duzenle && !m.empty()) gunler = core::json_oku(m);
  for (const auto ad : data::TR_GUNLER) {
    const bool secili = gunler && iceriyor(*gunler, std::string(ad));
    // "1" and "0" match the -onvalue and -offvalue of the boxes, and kaydet counts a day as chosen
    // only when the text equals "1".
    d->gun_vars.emplace_back(std::string(ad), degisken(secili ? "1" : "0"));
  }
  d->tarih_var = degisken(duzenle ? core::tarih_goster(metni(g, "tarih"), "") : std::string());
  d->ay_gunu_var = degisken(duzenle ? sayi_ya_bir(g, "ay_gunu") : std::string("1"));
  d->yil_ay_var = degisken(duzenle ? sayi_ya_bir(g, "ay") : std::string("1"));
  d->yil_gun_var = degisken(duzenle ? sayi_ya_bir(g, "yil_gun") : std::string("1"));
  // The trace is set after the day, date and number variables exist, because panel_guncelle
  // attaches widgets to them.
  d->tekrar_var.izle([zayif] {
    if (auto s = zayif.lock()) panel_guncelle(*s);
  });
  // tekrar_var got its first value before the trace was set, so the first panel has to be built by
  // hand.
  panel_guncelle(*d);

  // A new task is active, and so is a record that has no aktif column.
  bool aktif = true;
  if (duzenle)
    if (auto it = g.find("aktif"); it != g.end()) aktif = dogru_mu(it->second);
  d->aktif_var = degisken(aktif ? "1" : "0");
  yap(ic, "checkbutton",
      {{"-text", "Görev Aktif"},
       {"-variable", Obj(d->aktif_var.ad())},
       {"-onvalue", 1},
       {"-offvalue", 0},
       {"-bg", Obj(d->bg)},
       {"-activebackground", Obj(d->bg)},
       {"-fg", Obj(d->fg)},
       {"-activeforeground", Obj(d->fg)},
       {"-font", yt("Segoe UI", 9).tcl(y)},
       {"-cursor", "hand2"},
       {"-highlightthickness", 0}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({12, 0})}});

  // Reads the variables, has the form checked, then updates or inserts. A failed check or an
  // exception leaves the window open with its contents; a successful write closes it and then
  // calls kaydedilince.
  auto kaydet = [this, zayif] {
    auto s = zayif.lock();
    // The lock keeps the state alive for the whole callback, also after kapat further down. A
    // window that is already gone ends the save here.
    if (!s || !s->dlg->var_mi()) return;
    const std::string ust = s->dlg->yol();
    GorevFormu f;
    f.baslik = s->baslik_var.metin();
    f.aciklama = s->aciklama_var.metin();
    f.personel = s->per_var.metin();
    f.saat = s->saat_var.metin();
    f.tekrar = s->tekrar_var.metin();
    for (const auto& [ad, v] : s->gun_vars)
      if (v.metin() == "1") f.secili_gunler.push_back(ad);
    f.ay_gunu = s->ay_gunu_var.metin();
    f.yil_ay = s->yil_ay_var.metin();
    f.yil_gun = s->yil_gun_var.metin();
    f.tarih = s->tarih_var.metin();
    f.aktif = s->aktif_var.metin() == "1";
    GorevDenetimi sonuc = gorev_formu_denetle(f);
    if (sonuc.hata) {
      h_.iletiler.goster({sonuc.hata->baslik, sonuc.hata->metin, "warning", "ok", ust});
      return;
    }
    // The order of these values must match the first eleven placeholders, baslik to aktif, in both
    // statements. UPDATE adds the id as the twelfth, INSERT adds creator and creation time as the
    // twelfth and thirteenth.
    auto degerler = std::move(sonuc.degerler.sirali);
    try {
      auto con = baglan();
      if (s->gorev) {
        auto it = s->gorev->find("id");
        const std::int64_t gid = it == s->gorev->end() ? 0 : it->second.tam();
        degerler.emplace_back(gid);
        // Yalnızca görev açıldığı gibiyse: başka terminalin kaydettiği bu pencerenin eski okunuşuyla
        // geri alınmaz.
        const auto r = data::kosullu_yaz(con, gorev_iz_okuyucu(gid), gorev_izi(*s->gorev), [&](data::Baglanti& c) {
          c.calistir(
              "UPDATE gorevler SET baslik=?, aciklama=?, personel=?, tekrar=?, gunler=?, ay_gunu=?, ay=?, yil_gun=?, "
              "tarih=?, saat=?, aktif=? WHERE id=?",
              degerler);
          return true;
        });
        if (!r.yazildi()) {
          // A deleted record leaves nothing to reload, so its message offers only "ok". "yes" can
          // therefore come back only when the record changed but still exists.
          const bool silinmis = r.durum == data::KosulluSonuc::Durum::Silinmis;
          const std::string metin = data::degisti_metni(r, GOREV_IZ_ADLARI, "kaydedilmedi", !silinmis);
          if (h_.iletiler.goster({std::string(data::DEGISTI_BASLIGI), metin, "warning", silinmis ? "ok" : "yesno",
                                  ust}) == "yes") {
            // The current record is read before the window closes and opens in a new form; what
            // was typed in the old one is dropped. The callback travels along uncalled, since
            // nothing has been written yet. If the record cannot be found any more, the window
            // just closes.
            auto taze = gorev_oku(con, gid);
            auto cb = s->kaydedilince;
            s->dlg->kapat();
            if (taze) gorev_ekle_dialog(std::move(cb), std::move(taze));
          }
          return;
        }
      } else {
        // The signed-in person and the time of creation are stored on insert only; an update
        // leaves both columns untouched.
        degerler.emplace_back(h_.oturum.aktif_personel());
        degerler.emplace_back(core::zaman_yaz(zamani(simdi()), core::ZAMAN_DB));
        con.calistir(
            "INSERT INTO gorevler (baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, "
            "aktif, olusturan, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
            degerler);
        con.commit();
      }
    } catch (const std::exception& e) {
      // Kaydedilemeyen görev sessizce kaybolmasın: kullanıcı görür, pencere yazılanlarla açık kalır.
      core::gunluk_yaz("gorev", "Gorev kaydedilemedi", e);
      h_.iletiler.goster({"Kayıt Hatası", e.what(), "error", "ok", ust});
      return;
    }
    auto cb = s->kaydedilince;
    s->dlg->kapat();
    // The callback runs after the window has closed. The check is needed because calling an empty
    // std::function throws.
    if (cb) cb();
  };
  ui::duz_dugme(btn_f, "Kaydet", "#16A878", "#FFFFFF", yt("Segoe UI", 10, {"bold"}), 20, 8, kaydet)
      .pack({{"-side", "right"}});
  // Yazılmış görev sorulmadan atılmaz: İptal, Escape ve kapatma kutusu.
  auto vazgec = ui::sorarak_vazgec(h_.iletiler, d->dlg, [zayif] {
    // Giving up closes the window without calling kaydedilince, as nothing was written.
    if (auto s = zayif.lock()) s->dlg->kapat();
  });
  ui::duz_dugme(btn_f, "İptal", d->pnl, d->fg2, yt("Segoe UI", 10), 16, 8, vazgec)
      .pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
}

}  // namespace morvadelin::tasks
