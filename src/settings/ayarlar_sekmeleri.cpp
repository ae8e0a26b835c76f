// Ayarlar sayfasının Askı Yerleri, Sürüm ve Ortak Klasör sekmeleri.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>

#include "core/arka_is.h"
#include "backup/durum.h"
#include "backup/yedek.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/surum.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/destek.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "data/yerler.h"
#include "hold/ozel_yer.h"
#include "hold/yer.h"
#include "platform/ekran_dpi.h"
#include "platform/sistem.h"
#include "settings/ayarlar_sayfasi.h"
#include "settings/sayfa_gorunumu.h"
#include "settings/sekme_kurallari.h"
#include "tk/yorumlayici.h"
#include "ui/acilis_ortami.h"
#include "ui/tema.h"
#include "users/kullanici.h"
#include "users/yasal.h"
#include "users/yasal_goruntuleyici.h"
#include "users/yasal_metinler.h"

namespace morvadelin::settings {

namespace fs = std::filesystem;
using tk::Obj;
using ui::T;
using ui::yt;

// Builds three tabs of the settings page: hook places, version information with legal texts, and
// the shared folder holding the records. Each tab function creates its widgets first and then has
// them filled by a separate read-and-show step, so the same show step serves both the first load
// and later refreshes. Slow reads run on a worker that touches no widget; their result is posted
// back to the interpreter's thread. Callbacks hold a weak pointer to the page and do nothing once
// it is gone, so the page must already be owned by a shared_ptr when a tab is built.
AgKaynaklari AgKaynaklari::gercek() {
  // The values are matched to the fields by position, so their order must follow the struct. The
  // tab code tests the address, IP and machine name callables for emptiness before calling them,
  // so another set of sources may leave those three out.
  return {[] { return data::paylasim_adresleri(); }, [] { return data::yerel_ipler(); },
          [] { return users::makine_adi(); },
          [](const std::string& yol) { return data::ortak_klasor_dene(yol); }, std::string(data::AG_TARIFI_ADRESI)};
}

namespace {

// Yasal metin görüntüleyicisi açılış kartını ister; ayarlar sayfasından açılınca onun yerine küçük
// diyaloğun penceresi (ana pencere öndeyse kart) verilir.
class DiyalogSayfalari final : public ui::SayfaHizmeti {
 public:
  // Keeps a reference and owns nothing, so the wrapped service must outlive this object.
  explicit DiyalogSayfalari(ui::SayfaHizmeti& asil) : asil_(asil) {}
  void ana_ekran_ac() override { asil_.ana_ekran_ac(); }
  void ae_yeniden_kur() override { asil_.ae_yeniden_kur(); }
  void sayfa_ac(const std::string& a, const ui::KurucuIstegi& i) override { asil_.sayfa_ac(a, i); }
  // Both window requests end in the wrapped service's ic_pencere, so a viewer that asks for the
  // opening card gets a window that exists while the settings page is in use. The remaining calls
  // are forwarded unchanged.
  std::shared_ptr<ui::Pencere> acilis_penceresi() override { return asil_.ic_pencere(); }
  std::shared_ptr<ui::Pencere> ic_pencere() override { return asil_.ic_pencere(); }
  ui::UstCubukUygulamasi& ust_cubuk() override { return asil_.ust_cubuk(); }

 private:
  ui::SayfaHizmeti& asil_;
};

// Salt okunur yol kutusu: gri zemin, bir piksellik kenar, odakta vurgu.
tk::Widget yol_kutusu(const tk::Widget& ust, const tk::Degisken& v, const std::string& fg, const std::string& acc,
                      const ui::YaziTanimi& yazi, int genislik = 0) {
  auto& y = ust.y();
  tk::Secenekler s = {{"-textvariable", Obj(v.ad())},
                      {"-bg", Obj(T::GRI)},
                      {"-readonlybackground", Obj(T::GRI)},
                      {"-fg", Obj(fg)},
                      {"-font", yazi.tcl(y)},
                      {"-relief", "flat"},
                      {"-bd", 0},
                      {"-highlightthickness", 1},
                      {"-highlightbackground", Obj(T::KENAR)},
                      {"-highlightcolor", Obj(acc)},
                      {"-state", "readonly"}};
  // Zero means no fixed width: the option is left out and the caller's pack settings decide the
  // size. The machine name box passes 22 characters, while the path boxes stretch with the window.
  if (genislik) s.emplace_back("-width", Obj(genislik));
  return tk::Widget::olustur(y, "entry", ust, s);
}

// Gri kutu: bir piksellik kenarlı çerçeve.
tk::Widget gri_kutu(const tk::Widget& ust) {
  return tk::Widget::olustur(ust.y(), "frame", ust,
                             {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)},
                              {"-highlightcolor", Obj(T::KENAR)}});
}

// Returns the shared folder stored in this computer's own settings. A missing key, a value that is
// not a string and a failed read give the same empty result, so callers need no error branch of
// their own.
std::string yerel_ortak(ui::AyarHizmeti& ayarlar) {
  try {
    const auto yerel = ayarlar.yerel_yukle();
    const auto it = yerel.find("ortak_klasor");
    if (it != yerel.end() && it->is_string()) return it->get<std::string>();
  } catch (const std::exception&) {
    // Okunamayan dosya ayarsız sayılır.
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------- Askı Yerleri

void AyarlarSayfasi::yerler_sekmesi() {
  auto& y = win.y();
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // Turns a page method into a button command. The weak pointer keeps the button from holding the
  // page alive; locking it holds the page for the length of one call, and a click after the page
  // is gone has no effect.
  auto cagir = [z](void (AyarlarSayfasi::*is)()) {
    return [z, is] {
      if (auto k = z.lock()) ((*k).*is)();
    };
  };
  s4 = tk::Widget::olustur(y, "frame", defter, {{"-bg", Obj(BG)}});
  defter.komut("add", {Obj(s4.yol()), "-text", "Askı Yerleri"});
  auto etiket = [&](const tk::Widget& ust, const std::string& metin, const std::string& renk,
                    const ui::YaziTanimi& yazi, int sarma = 0) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(BG)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)},
                        {"-justify", "left"}};
    if (sarma) s.emplace_back("-wraplength", Obj(sarma));
    return tk::Widget::olustur(y, "label", ust, s);
  };
  etiket(s4,
         "Poşetin raftaki yeri. Askıya koyarken boş olan en küçük diş kendiliğinden atanır, poşet teslim edilince "
         "diş boşalır.",
         FG2, T::f(9), 580)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  ozet_lbl = etiket(s4, "", FG, T::f(10, true));
  ozet_lbl.pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  auto dis_f = tk::Widget::olustur(y, "frame", s4, {{"-bg", Obj(BG)}});
  dis_f.pack({{"-fill", "x"}, {"-padx", 14}});
  tk::Widget::olustur(y, "label", dis_f,
                      {{"-text", "Askı dişi sayısı"},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG)},
                       {"-font", T::f(10, true).tcl(y)},
                       {"-width", 22},
                       {"-anchor", "w"}})
      .pack({{"-side", "left"}});
  // Zero is a placeholder. The real count arrives when yer_goster writes the stored number of
  // hooks into this variable.
  dis_var = tk::Degisken(y, Obj("0"));
  // The -from and -to limits govern the arrows, while a typed value is not clamped by Tk. The text
  // is therefore checked again by dis_hedefi when it is applied.
  auto sb = tk::Widget::olustur(y, "spinbox", dis_f,
                                {{"-from", 0},
                                 {"-to", EN_COK_DIS},
                                 {"-textvariable", Obj(dis_var.ad())},
                                 {"-width", 6},
                                 {"-bg", Obj(T::PANEL)},
                                 {"-fg", Obj(FG)},
                                 {"-insertbackground", Obj(FG)},
                                 {"-buttonbackground", Obj(T::GRI)},
                                 {"-font", T::f(10).tcl(y)},
                                 {"-relief", "flat"},
                                 {"-justify", "center"},
                                 {"-highlightthickness", 1},
                                 {"-highlightbackground", Obj(T::KENAR)},
                                 {"-highlightcolor", Obj(ACC)}});
  dis_var.ata(Obj("0"));
  sb.pack({{"-side", "left"}});
  T::btn(dis_f, "Uygula", cagir(&AyarlarSayfasi::dis_uygula), "birincil")
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  etiket(s4, "Dişleri 1'den başlayarak numaralayın; program da aynı numarayı söyleyecek.", FG2, T::f(8))
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({3, 14})}});
  etiket(s4, "Özel askı yerleri", FG, T::f(10, true)).pack({{"-anchor", "w"}, {"-padx", 14}});
  etiket(s4,
         "Dişe sığmayan poşetler için: Buzdolabı, Raf, Büyük Poşetler… Bunların kapasitesi yoktur, birden çok poşet "
         "alır ve elle seçilir.  Buzdolabı program tarafından kullanılır, silinemez.",
         FG2, T::f(8), 560)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({2, 6})}});
  auto ozel_f = tk::Widget::olustur(y, "frame", s4, {{"-bg", Obj(BG)}});
  ozel_f.pack({{"-fill", "x"}, {"-padx", 14}});
  // Browse mode allows one selected row at most, which ozel_sil relies on when it takes the first
  // index. With -exportselection off, selecting text in the entry beside the list does not clear
  // the row; otherwise the delete button would find nothing selected.
  ozel_liste = tk::Widget::olustur(y, "listbox", ozel_f,
                                   {{"-bg", Obj(T::PANEL)},
                                    {"-fg", Obj(FG)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", T::f(10).tcl(y)},
                                    {"-height", 5},
                                    {"-width", 30},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(T::KENAR)},
                                    {"-selectbackground", Obj(ACC)},
                                    {"-selectforeground", "#FFFFFF"},
                                    {"-activestyle", "none"},
                                    {"-selectmode", "browse"},
                                    {"-exportselection", 0}});
  ozel_liste.pack({{"-side", "left"}});
  auto ozel_sag = tk::Widget::olustur(y, "frame", ozel_f, {{"-bg", Obj(BG)}});
  ozel_sag.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}, {"-anchor", "n"}});
  ozel_var = tk::Degisken(y, Obj(""));
  ozel_giris = T::giris(ozel_sag, &ozel_var, 22);
  ozel_giris.pack({{"-anchor", "w"}, {"-ipady", 3}});
  // Enter and the add button lead to the same method, so both follow the same checks and messages.
  ozel_giris.bagla("<Return>", [z](const tk::Olay&) {
    if (auto k = z.lock()) k->ozel_ekle();
    return tk::Sonuc::Devam;
  });
  T::btn(ozel_sag, "+ Ekle", cagir(&AyarlarSayfasi::ozel_ekle), "birincil")
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 6})}});
  T::btn(ozel_sag, "Sil", cagir(&AyarlarSayfasi::ozel_sil), "tehlike").pack({{"-anchor", "w"}});
  // Kurulurken okuma işçide: başka terminal veritabanını tutarken sayfa beklemesin.
  arkada_oku<YerOkumasi>(&AyarlarSayfasi::yer_oku, &AyarlarSayfasi::yer_goster);
}

void AyarlarSayfasi::dis_uygula() {
  // Text that gives no usable target ends here silently, and the field keeps what was typed.
  const auto hedef = dis_hedefi(dis_var.metin());
  if (!hedef) return;
  // The settings:: prefix is required: inside the class the plain name finds this member function,
  // which takes no argument, and hides the free function that does the work.
  const DisSonucu r = settings::dis_uygula(*hedef);
  // Only success re-reads the places. After a refusal or an error the typed number stays in the
  // field, so the user can deal with the named hooks and press the button again.
  switch (r.durum) {
    case DisSonucu::Durum::Dolu:
      h.iletiler.goster(kutu("Dolu diş var", dolu_dis_metni(r.dolu), "warning"));
      return;
    case DisSonucu::Durum::Hata:
      h.iletiler.goster(kutu("Hata", r.hata, "error"));
      return;
    case DisSonucu::Durum::Tamam:
      yer_tazele();
      return;
  }
}

void AyarlarSayfasi::ozel_ekle() {
  // The message and the outcome are handled separately, so a successful result may carry a notice
  // too. The entry is emptied only on success; a rejected name stays there to be corrected.
  const hold::YerIslemi r = hold::ozel_yer_ekle(ozel_var.metin());
  if (r.kutu) h.iletiler.goster(kutu(r.kutu->baslik, r.kutu->metin, r.kutu->tur == hold::Kutu::Tur::Hata ? "error" : "warning"));
  if (!r.tamam) return;
  ozel_var.ata(Obj(""));
  yer_tazele();
}

void AyarlarSayfasi::ozel_sil() {
  // Tk returns row indices here, not texts. An empty list means that no row is selected and there
  // is nothing to delete.
  const auto sec = ozel_liste.komut("curselection").metinler();
  if (sec.empty()) return;
  // The row text itself is the key for the deletion. This works because yer_goster inserts each
  // label unchanged; adding a count or a symbol to the rows would break the lookup.
  const std::string etiket = ozel_liste.komut("get", {Obj(sec.front())}).metin();
  const hold::YerIslemi r = hold::ozel_yer_sil(etiket);
  if (r.kutu) h.iletiler.goster(kutu(r.kutu->baslik, r.kutu->metin, r.kutu->tur == hold::Kutu::Tur::Hata ? "error" : "warning"));
  if (r.tamam) yer_tazele();
}

// Passed to a worker by yerler_sekmesi and called directly by yer_tazele. It must not touch
// widgets or page fields, and hands everything back in the returned structure.
AyarlarSayfasi::YerOkumasi AyarlarSayfasi::yer_oku() {
  YerOkumasi o;
  o.disler = hold::yerler("dis");
  o.ozeller = hold::yerler("ozel");
  o.dolu = hold::dolu_yerler();
  return o;
}

// Reads on the calling thread, unlike the first load, so the list and the summary are already up
// to date when the add, delete or apply action returns.
void AyarlarSayfasi::yer_tazele() { yer_goster(yer_oku()); }

void AyarlarSayfasi::yer_goster(const YerOkumasi& o) {
  const auto& disler = o.disler;
  const auto& ozeller = o.ozeller;
  const auto& dolu = o.dolu;
  int d = 0;
  // Counts from the side of the hooks, because the set of occupied labels may also name places
  // that are not hooks. With hooks 1, 2 and 3 and the occupied set {2, Raf}, d becomes 1, not 2.
  for (const auto& y : disler) d += dolu.count(y.etiket) ? 1 : 0;
  // The field is set back to the stored count on each refresh, so a number typed but not applied
  // is replaced, even when the refresh came from adding a special place.
  dis_var.ata(Obj(std::to_string(disler.size())));
  ozet_lbl.ayarla("-text", Obj(yer_ozeti(static_cast<int>(disler.size()), d, static_cast<int>(ozeller.size()))));
  // The list is emptied before it is filled; without this, each refresh would append the same
  // labels again.
  ozel_liste.komut("delete", {0, "end"});
  for (const auto& y : ozeller) {
    ozel_liste.komut("insert", {"end", Obj(y.etiket)});
    // For itemconfigure, "end" means the last row, which is the one just inserted, so the colour
    // must be set before the next insert. The muted colour is only a hint: ozel_sil still passes
    // on whichever label is selected.
    if (data::korumali_yer_mi(y.etiket)) ozel_liste.komut("itemconfigure", {"end", "-foreground", Obj(T::YAZI2)});
  }
}

// ---------------------------------------------------------------- Sürüm

void AyarlarSayfasi::surum_sekmesi() {
  auto& y = win.y();
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  s5 = tk::Widget::olustur(y, "frame", defter, {{"-bg", Obj(BG)}});
  defter.komut("add", {Obj(s5.yol()), "-text", "Sürüm"});
  ozet5 = tk::Widget::olustur(y, "label", s5,
                              {{"-bg", Obj(BG)},
                               {"-fg", Obj(FG)},
                               {"-font", yt("Consolas", 9).tcl(y)},
                               {"-justify", "left"},
                               {"-anchor", "w"}});
  ozet5.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 8})}});
  uyari5 = tk::Widget::olustur(y, "label", s5,
                               {{"-bg", Obj(BG)},
                                {"-fg", Obj(T::TEHLIKE)},
                                {"-font", T::f(9, true).tcl(y)},
                                {"-justify", "left"},
                                {"-anchor", "w"},
                                {"-wraplength", 580}});
  uyari5.pack({{"-fill", "x"}, {"-padx", 14}});
  auto kutu5_f = gri_kutu(s5);
  // Düğmeler ve yasal bölüm kutudan önce alttan yerleşir: sayfa küçülünce kutu kısalır.
  auto yasal_f = tk::Widget::olustur(y, "frame", s5, {{"-bg", Obj(BG)}});
  // Among frames packed to the bottom, the first one packed lies lowest. The legal section
  // therefore sits at the very bottom and the button row, packed next, above it.
  yasal_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  auto btn5 = tk::Widget::olustur(y, "frame", s5, {{"-bg", Obj(BG)}});
  btn5.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  kutu5_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({8, 8})}});
  auto kaydir5 = ui::Kaydirma::olustur(kutu5_f, {{"-orient", "vertical"}});
  kaydir5.pack({{"-side", "right"}, {"-fill", "y"}});
  metin5 = tk::Widget::olustur(y, "text", kutu5_f,
                               {{"-bg", Obj(T::GRI)},
                                {"-fg", Obj(FG2)},
                                {"-relief", "flat"},
                                {"-bd", 0},
                                {"-highlightthickness", 0},
                                {"-font", yt("Consolas", 8).tcl(y)},
                                {"-wrap", "none"},
                                {"-height", 8},
                                {"-yscrollcommand", Obj(kaydir5.yol() + " set")}});
  metin5.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 8}, {"-pady", 8}});
  // Text and scrollbar refer to each other. The bar is created first so that its path can go into
  // the text's options, and its own command is set here, once the text's path exists. With only
  // one half of the link, either dragging the bar or scrolling the text would leave the other
  // behind.
  kaydir5.ayarla("-command", Obj(metin5.yol() + " yview"));

  auto dugme = [&](const tk::Widget& ust, const std::string& metin, const std::string& renk,
                   const ui::YaziTanimi& yazi, int padx, tk::Geri komut) {
    return ui::duz_dugme(ust, metin, PNL, renk, yazi, padx, 5, std::move(komut));
  };
  dugme(btn5, "🔄  Yenile", ACC, yt("Segoe UI", 9, {"bold"}), 10, [z] {
    if (auto k = z.lock()) k->surum_tazele();
  }).pack({{"-side", "left"}});
  // Both paths are copied into the button commands when the tab is built, so the buttons keep
  // these values for as long as the tab exists.
  const std::string vd = core::yollar().VD.string();
  const std::string gunluk = core::gunluk_yolu().string();
  dugme(btn5, "📂  Veri klasörü", FG2, yt("Segoe UI", 9), 10, [z, vd] {
    if (auto k = z.lock()) k->klasor_ac(vd);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  dugme(btn5, "📄  Günlük dosyası", FG2, yt("Segoe UI", 9), 10, [z, gunluk] {
    if (auto k = z.lock()) k->klasor_ac(gunluk);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  dugme(btn5, "🧰  Destek dosyası oluştur", ACC, yt("Segoe UI", 9, {"bold"}), 10, [z] {
    if (auto k = z.lock()) k->destek();
  }).pack({{"-side", "right"}});

  tk::Widget::olustur(y, "label", yasal_f,
                      {{"-text", "YASAL METİNLER"}, {"-bg", Obj(BG)}, {"-fg", Obj(ACC)}, {"-font", T::f(8, true).tcl(y)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}});
  // The approval is read once, while the tab is built. The refresh button leaves this line as it
  // is, because surum_goster writes only the report, the warning and the history box.
  const core::Sozluk onay = users::yasal_onay_bilgisi();
  // Returns an empty string for a missing field as well as for one that is not a string, so a
  // malformed record does not throw.
  auto alan = [&](const char* a) {
    const auto it = onay.find(a);
    return it != onay.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  std::string onay_metni = "Henüz onaylanmamış.";
  // The date decides whether an approval is shown at all. A record with a date but no machine name
  // still counts and shows a dash for the name, while one without a date reads as not yet
  // approved.
  if (!alan("tarih").empty()) {
    const std::string mak = alan("makine"), sur = alan("surum");
    onay_metni = "Onaylayan: " + (mak.empty() ? std::string("—") : mak) + "   •   " + core::zaman_goster(alan("tarih")) +
                 "   •   metin sürümü " + (sur.empty() ? std::string("—") : sur);
  }
  tk::Widget::olustur(y, "label", yasal_f,
                      {{"-text", Obj(onay_metni)}, {"-bg", Obj(BG)}, {"-fg", Obj(FG2)}, {"-font", T::f(8).tcl(y)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 5})}});
  auto yasal_btn = tk::Widget::olustur(y, "frame", yasal_f, {{"-bg", Obj(BG)}});
  yasal_btn.pack({{"-fill", "x"}});
  for (const auto& belge : users::YASAL_BELGELER) {
    // The full title is the fallback; a short name replaces it when the table has an entry with
    // the same key. A new document therefore gets a usable button even before a short name is
    // added for it.
    std::string kisa(belge.baslik);
    for (const auto& [a, k] : users::YASAL_KISA)
      if (a == belge.anahtar) kisa = std::string(k);
    // The command runs long after this loop, so it captures its own string copy of the key.
    const std::string anahtar(belge.anahtar);
    dugme(yasal_btn, "📑  " + kisa, FG2, yt("Segoe UI", 8), 8, [z, anahtar] {
      // The locked pointer is held until the viewer call returns, so the page, its window and the
      // services handed over below stay valid meanwhile.
      auto k = z.lock();
      if (!k) return;
      DiyalogSayfalari sayfalar(k->h.sayfalar);
      // Passes on the page's own services with one exception: the page service is replaced by the
      // wrapper, so the viewer opens over the window now in use.
      const ui::Hizmetler hz{k->h.oturum, sayfalar, k->h.zamanlama, k->h.iletiler, k->h.ayarlar, k->h.program};
      users::yasal_metin_goster(ui::AcilisOrtami{&k->win.y(), &hz}, anahtar);
    }).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  }
  // Kurulurken okuma işçide (şema sürümü ve göç günlüğü veritabanından).
  arkada_oku<SurumOkumasi>([ikinci = metin_ayari(ayarlar, "yedek_klasor_2")] { return surum_oku(ikinci); },
                           &AyarlarSayfasi::surum_goster);
}

// Runs the same read and show steps as the first load, but on the calling thread and with the
// second backup folder looked up again.
void AyarlarSayfasi::surum_tazele() {
  surum_goster(surum_oku(metin_ayari(ayarlar, "yedek_klasor_2")));
}

// Runs on a worker during the first load, so it works from its argument, the settings and the
// files, and touches no widget. The argument is the page's value for the second backup folder and
// serves as a fallback.
AyarlarSayfasi::SurumOkumasi AyarlarSayfasi::surum_oku(std::string ikinci) {
  const auto& yl = core::yollar();
  SurumOkumasi o;
  SurumBilgisi& b = o.bilgi;
  b.program = std::string(core::VERSIYON);
  b.sema = sema_surumu_oku(yl.DB_YOLU);
  b.boyut = db_boyutu(yl.DB_YOLU);
  b.son_yedek = son_yedek_metni(yl.VD / backup::SON_YEDEK_ISARETI);
  b.oto_yedek = backup::oto_yedek_ozet();
  {
    // Yedek hedefi bu bilgisayarın dosyasından taze okunur (yedek bölümü de öyle okur).
    const core::Sozluk yerel = core::ayar_yerel_yukle();
    // The value in the file wins over the argument: if the page passed folder A and the file names
    // B, the targets are counted with B. If the key is missing or is not a string, A stays in use.
    if (auto it = yerel.find("yedek_klasor_2"); it != yerel.end() && it->is_string()) ikinci = it->get<std::string>();
  }
  b.hedef_sayisi = backup::yedek_hedefleri(yl.YEDEK_KLASOR, ikinci).size();
  b.veri_klasoru = yl.VD.string();
  // Göç günlüğü bağlantıyla okunur; dosya yoksa bağlanmak boş bir veritabanı bırakırdı.
  std::error_code ec;
  // The error_code form does not throw. A path that cannot be examined counts as no file, and the
  // history is then built without schema rows.
  const auto gunluk_satirlari =
      fs::is_regular_file(yl.DB_YOLU, ec) ? data::sema_gunlugu_oku() : std::vector<data::SemaGunlukSatiri>{};
  o.gecmis = gecmis_metni(gunluk_satirlari, core::gunluk_son_satirlar(60));
  return o;
}

void AyarlarSayfasi::surum_goster(const SurumOkumasi& o) {
  const SurumBilgisi& b = o.bilgi;
  ozet5.ayarla("-text", Obj(surum_raporu(b)));
  // Tests for equality, so a schema older than the program's and a newer one both bring up the
  // warning. Writing an empty text in the matching case clears a warning left by an earlier
  // refresh.
  uyari5.ayarla("-text", Obj(b.sema == data::SEMA_SURUM ? std::string() : std::string(SEMA_UYARISI)));
  // A disabled Tk text widget ignores insertions and deletions made by the program too. It must be
  // enabled before the contents are replaced and disabled again afterwards, so that the user
  // cannot type into it.
  metin5.ayarla("-state", "normal");
  metin5.komut("delete", {"1.0", "end"});
  metin5.komut("insert", {"end", Obj(o.gecmis)});
  metin5.ayarla("-state", "disabled");
}

void AyarlarSayfasi::klasor_ac(const std::string& yol) {
  std::error_code ec;
  // With the error_code form, a path that cannot be queried counts as missing instead of throwing.
  // The user then sees the path with the system's "no such file" text, and no program is started.
  if (!fs::exists(yol, ec)) {
    h.iletiler.goster(kutu("Açılamadı", yol + "\n\n" + std::generic_category().message(ENOENT), "warning"));
    return;
  }
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // Yorumlayıcının göndericisi: iş parçacığı sayfadan da uygulamadan da uzun yaşasa güvenli.
  const auto zam = win.y().gonderici();
  // The callback may arrive outside the interpreter's thread, so it captures copies and touches no
  // widget itself. Success needs no message; a failure is posted through the sender, and there
  // both the page and its window are checked before the message is shown.
  platform::varsayilanla_ac(yol, [z, zam, yol](bool acildi) {
    if (acildi) return;
    zam([z, yol] {
      if (auto k = z.lock())
        k->win.yasiyorsa([&] {
          k->h.iletiler.goster(k->kutu("Açılamadı", yol + "\n\nVarsayılan program bunu açamadı.", "warning"));
        });
    });
  });
}

void AyarlarSayfasi::destek() {
  // One handler covers measuring the screen and writing the file. A failure in either is logged
  // and shown to the user, and the success message appears only after the file has been created.
  try {
    // tk scaling 96 dpi'ye sabit: ekranın gerçek çözünürlüğü X sunucusundan okunur.
    const double dpi = ekran_dpi(platform::xft_dpi(), win.y().cagir({"winfo", "screenmmwidth", win.yol()}).ondalik(),
                                 win.winfo_screenwidth());
    const std::string olcek = olcek_metni(dpi);
    const std::string ekran = std::to_string(win.winfo_screenwidth()) + "x" + std::to_string(win.winfo_screenheight());
    const fs::path yol = data::destek_dosyasi_olustur({}, {{"Ekran ölçeği", olcek}, {"Ekran", ekran}});
    h.iletiler.goster(kutu("Destek dosyası hazır",
                           "Masaüstüne kaydedildi:\n\n" + yol.filename().string() +
                               "\n\nBu dosyayı WhatsApp ya da e-postayla bize gönderin. İçinde hasta adı, telefon ya "
                               "da ilaç bilgisi yoktur.",
                           "info"));
  } catch (const std::exception& e) {
    core::gunluk_yaz("destek", "Destek dosyasi olusturulamadi", e);
    h.iletiler.goster(kutu("Oluşturulamadı", e.what(), "error"));
  }
}

// ---------------------------------------------------------------- Ortak Klasör

void AyarlarSayfasi::ortak_sekmesi() {
  auto& y = win.y();
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  s7 = kaydirilabilir("Ortak Klasör");
  auto etiket = [&](const tk::Widget& ust, const std::string& metin, const std::string& bg, const std::string& renk,
                    const ui::YaziTanimi& yazi, int sarma = 0) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(bg)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)},
                        {"-justify", "left"}};
    if (sarma) s.emplace_back("-wraplength", Obj(sarma));
    return tk::Widget::olustur(y, "label", ust, s);
  };
  yer_lbl = tk::Widget::olustur(y, "label", s7,
                                {{"-bg", Obj(BG)}, {"-font", T::f(11, true).tcl(y)}, {"-anchor", "w"}, {"-justify", "left"}});
  yer_lbl.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 2})}});
  auto yol_f = tk::Widget::olustur(y, "frame", s7, {{"-bg", Obj(BG)}});
  yol_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  yer_yol_var = tk::Degisken(y, Obj(""));
  yol_kutusu(yol_f, yer_yol_var, FG2, ACC, yt("Consolas", 9))
      .pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 4}});
  kopya_btn = T::btn(yol_f, "Kopyala", {}, "notr");
  // The command is set after creation because it needs the button itself: kopyala changes the
  // label of the button it is given.
  kopya_btn.ayarla("-command", [z] {
    if (auto k = z.lock()) k->kopyala(k->yer_yol_var.metin(), k->kopya_btn);
  });
  kopya_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  T::btn(yol_f, "Klasörü aç",
         [z] {
           // The box shows the path of the database file, so its parent directory is what gets
           // opened: /srv/veri/a.db would open /srv/veri.
           if (auto k = z.lock()) k->klasor_ac(fs::path(k->yer_yol_var.metin()).parent_path().string());
         },
         "notr")
      .pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});

  // Kept as a field because ortak_tazele uses this row as the anchor for placing the network box.
  mak_f = tk::Widget::olustur(y, "frame", s7, {{"-bg", Obj(BG)}});
  mak_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  etiket(mak_f, "Bu bilgisayarın adı:", BG, FG2, T::f(9)).pack({{"-side", "left"}});
  // Both a missing source and an empty name end in the dash shown in the box.
  std::string mak = ag.makine ? ag.makine() : std::string();
  mak_var = tk::Degisken(y, Obj(mak.empty() ? std::string("—") : mak));
  yol_kutusu(mak_f, mak_var, FG, ACC, yt("Consolas", 9, {"bold"}), 22)
      .pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}, {"-ipady", 4}});
  mak_btn = T::btn(mak_f, "Kopyala", {}, "notr");
  mak_btn.ayarla("-command", [z] {
    if (auto k = z.lock()) k->kopyala(k->mak_var.metin(), k->mak_btn);
  });
  mak_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});

  // Created here but deliberately not packed. ortak_tazele shows it when the records are on this
  // computer and hides it when they are elsewhere.
  ag_kutu = gri_kutu(s7);
  auto ag_ic = tk::Widget::olustur(y, "frame", ag_kutu, {{"-bg", Obj(T::GRI)}});
  ag_ic.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  etiket(ag_ic, "Yan bilgisayarlara girilecek adres", T::GRI, FG, T::f(10, true)).pack({{"-anchor", "w"}});
  etiket(ag_ic, "Öteki bilgisayarların kurulumunda / Ortak klasör kutusuna aşağıdaki yolu yazın.", T::GRI, FG2, T::f(8),
         540)
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 8})}});
  ag_liste_f = tk::Widget::olustur(y, "frame", ag_ic, {{"-bg", Obj(T::GRI)}});
  ag_liste_f.pack({{"-fill", "x"}});
  ag_ipucu = etiket(ag_ic, "", T::GRI, FG2, T::f(8), 540);
  ag_ipucu.pack({{"-anchor", "w"}, {"-pady", Obj::liste({6, 0})}});

  auto kutu7 = gri_kutu(s7);
  kutu7.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}});
  auto ic7 = tk::Widget::olustur(y, "frame", kutu7, {{"-bg", Obj(T::GRI)}});
  ic7.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  etiket(ic7, "Ortak klasör yolu", T::GRI, FG, T::f(10, true)).pack({{"-anchor", "w"}});
  etiket(ic7,
         "Boş bırakılırsa kayıtlar bu bilgisayarda durur. Başka bir bilgisayardaki kayıtları kullanmak için paylaşılan "
         "klasörün yolunu yazın.",
         T::GRI, FG2, T::f(8), 540)
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 8})}});
  ortak_var = tk::Degisken(y, Obj(""));
  T::giris(ic7, &ortak_var).pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 4})}});
  // Linux'ta ağ yolu mount.cifs'in biçimiyle yazılır.
  etiket(ic7, "Örnek:  //BILGISAYAR/Morvadelin/veri", T::GRI, FG2, T::f(8)).pack({{"-anchor", "w"}});
  durum7 = etiket(ic7, "", T::GRI, FG2, T::f(9), 540);
  durum7.pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 0})}});

  auto btn7 = tk::Widget::olustur(y, "frame", s7, {{"-bg", Obj(BG)}});
  btn7.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  ui::duz_dugme(btn7, "🔄  Yenile", PNL, ACC, yt("Segoe UI", 9, {"bold"}), 10, 5, [z] {
    if (auto k = z.lock()) k->ortak_tazele();
  }).pack({{"-side", "left"}});
  ui::duz_dugme(btn7, "Sına ve kaydet", PNL, ACC, yt("Segoe UI", 9, {"bold"}), 10, 5, [z] {
    if (auto k = z.lock()) k->ortak_kaydet();
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  tk::Widget::olustur(y, "label", s7,
                      {{"-text",
                        "Kurulum ipuçları: ana bilgisayarda klasör paylaşılırken YAZMA izni verilmeli. Bilgisayar adı "
                        "çalışmazsa IP yazın ve ana bilgisayarın IP'sini sabitleyin. Ana bilgisayar uykuya geçmemeli — "
                        "uyursa öteki bilgisayarlar kayıtlara ulaşamaz."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", T::f(8).tcl(y)},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-wraplength", 580}})
      .pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  // Must stay last: the refresh writes to the labels, variables and the network box created above.
  ortak_tazele();
}

void AyarlarSayfasi::ortak_tazele() {
  const bool uzak = core::veri_uzakta_mi();
  yer_lbl.ayarla({{"-text", Obj(uzak ? "Kayıtlar BAŞKA BİLGİSAYARDA" : "Kayıtlar BU BİLGİSAYARDA")},
                  {"-fg", Obj(uzak ? T::MAVI : T::BASARI)}});
  yer_yol_var.ata(Obj(core::yollar().DB_YOLU.string()));
  // This is the editable field and it is loaded from the saved setting, whereas the box at the top
  // shows the database path in use. Text typed but not saved is replaced on refresh.
  ortak_var.ata(Obj(yerel_ortak(h.ayarlar)));
  // Each refresh takes a new number, including one that ends in the local branch. If trial 4 is
  // still waiting when refresh 5 starts, its answer finds 4 != 5 and is dropped, so a late result
  // cannot overwrite a newer status.
  const std::uint64_t sira = ++deneme_sira;
  if (!uzak) {
    // Without -after, a box hidden earlier would come back at the end of the tab. Naming the
    // machine row as anchor returns it to the same place each time.
    ag_kutu.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}, {"-after", Obj(mak_f.yol())}});
    ag_adres_yenile();
    durum7.ayarla({{"-text", "Yedek bu bilgisayarda alınır."}, {"-fg", Obj(FG2)}});
    return;
  }
  ag_kutu.pack_forget();
  // Ağdaki klasörün denemesi sunucu kapalıyken dakikalarca sürebilir: arka planda; yanıt gelene
  // dek durum satırı boş.
  durum7.ayarla("-text", "");
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // Yorumlayıcının göndericisi: iş parçacığı sayfadan da uygulamadan da uzun yaşasa güvenli.
  const auto zam = win.y().gonderici();
  // The worker gets copies of the trial function and the path, so it has no need to reach into the
  // page, which may be closed while the trial is still waiting.
  auto dene = ag.dene;
  const std::string ortak = core::yollar().ORTAK.string();
  core::arkada_calistir([z, zam, dene, ortak, sira] {
    data::KlasorSonucu r;
    try {
      // An exception must not escape the worker. It is turned into a failed result carrying its
      // text, so the status line reports it like an ordinary refusal.
      r = dene(ortak);
    } catch (const std::exception& e) {
      r = {false, e.what()};
    }
    zam([z, r, sira] {
      auto k = z.lock();
      // This check runs back on the interpreter's thread, where reading deneme_sira does not race
      // with a refresh changing it.
      if (!k || sira != k->deneme_sira) return;
      k->durum7.yasiyorsa([&] {
        k->durum7.ayarla({{"-text", Obj(r.mesaj)}, {"-fg", Obj(r.ok ? T::BASARI : T::TEHLIKE)}});
      });
    });
  });
}

void AyarlarSayfasi::ortak_kaydet() {
  const std::string p = ortak_yol_temizle(ortak_var.metin());
  // An empty path means that the records stay on this computer, so there is no folder to try. A
  // given path is tried before anything is written; if that fails, the old setting remains and the
  // reason appears in the status line.
  if (!p.empty()) {
    const data::KlasorSonucu r = ag.dene(p);
    if (!r.ok) {
      durum7.ayarla({{"-text", Obj(r.mesaj)}, {"-fg", Obj(T::TEHLIKE)}});
      return;
    }
  }
  // The choice of local records is stored by removing the key, not by writing an empty value.
  // yerel_ortak reads a missing key as empty, so the field comes back blank after the refresh.
  const bool yazildi = h.ayarlar.yerel_guncelle([&](nlohmann::ordered_json& yerel) {
    if (p.empty())
      yerel.erase("ortak_klasor");
    else
      yerel["ortak_klasor"] = p;
  });
  if (!yazildi) {
    // Yazılamayan seçim için yeniden başlatma istemek kullanıcıyı eski klasörde bırakırdı.
    durum7.ayarla({{"-text", Obj("Ayar dosyası yazılamadı:\n" + core::yollar().AYAR_DOSYA.string())},
                   {"-fg", Obj(T::TEHLIKE)}});
    return;
  }
  // Dropped after the write has succeeded and before the refresh, so that later reads do not get
  // the previous value from the cache.
  core::ayar_onbellek_bosalt();
  h.iletiler.goster(kutu("Yeniden başlatın", "Kayıtların yeri değişti.\n\nMorvadelin'i kapatıp yeniden açın.", "info"));
  // The window may have been closed while the message was on screen, so the tab is refreshed only
  // if it still exists.
  win.yasiyorsa([&] { ortak_tazele(); });
}

void AyarlarSayfasi::ag_adres_yenile() {
  auto& y = win.y();
  // Old rows go first, so that outdated addresses cannot be copied while the new ones are being
  // worked out.
  for (const auto& c : ag_liste_f.winfo_children()) c.destroy();
  tk::Widget::olustur(y, "label", ag_liste_f,
                      {{"-text", "Hesaplanıyor…"}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(FG2)},
                       {"-font", yt("Consolas", 9).tcl(y)}, {"-anchor", "w"}})
      .pack({{"-anchor", "w"}});
  ag_ipucu.ayarla("-text", "");
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // Yorumlayıcının göndericisi: iş parçacığı sayfadan da uygulamadan da uzun yaşasa güvenli.
  const auto zam = win.y().gonderici();
  auto bul = ag.adresler;
  core::arkada_calistir([z, zam, bul] {
    data::PaylasimAdresleri r;
    try {
      // A missing source or an exception leaves an empty result. That leads to the fallback
      // address below instead of leaving the waiting text on screen.
      if (bul) r = bul();
    } catch (const std::exception&) {
      r = {};
    }
    zam([z, r] {
      auto k = z.lock();
      // The page object can outlive its widgets, so the row frame is checked as well as the
      // pointer before anything is drawn.
      if (!k || !k->ag_liste_f.winfo_exists()) return;
      // Removes the waiting text and also any rows drawn by an earlier answer. If two refreshes
      // overlap, the second answer replaces the first instead of doubling the list.
      for (const auto& c : k->ag_liste_f.winfo_children()) c.destroy();
      if (!r.adaylar.empty()) {
        for (const auto& a : adres_satirlari(r.adaylar, k->ag.makine ? k->ag.makine() : std::string()))
          k->adres_satir(a);
        k->ag_ipucu.ayarla("-text", "");
      } else {
        // With no candidate found, one address is built from the local IPs and the data folder.
        // The hint below it then depends on whether a share exists at all.
        k->adres_satir(yedek_adres(k->ag.ipler ? k->ag.ipler() : std::vector<std::string>{}, core::yollar().VD));
        k->ag_ipucu.ayarla("-text", Obj(adres_ipucu(r.paylasim_var, k->ag.tarif)));
      }
    });
  });
}

void AyarlarSayfasi::adres_satir(const std::string& adres) {
  auto& y = win.y();
  auto satir = tk::Widget::olustur(y, "frame", ag_liste_f, {{"-bg", Obj(T::GRI)}});
  satir.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 4})}});
  tk::Degisken v(y, Obj(adres));
  auto e = yol_kutusu(satir, v, FG2, ACC, yt("Consolas", 9));
  // The variable is a local, but the entry that displays it stays after this function returns, so
  // it is tied to the entry.
  v.pencereye_bagla(e);
  e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 4}});
  auto b = T::btn(satir, "Kopyala", {}, "notr");
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // Captures the address as plain text and the button as a handle, so each row copies its own
  // address no matter how many rows there are.
  b.ayarla("-command", [z, adres, b] {
    if (auto k = z.lock()) k->kopyala(adres, b);
  });
  b.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
}

void AyarlarSayfasi::kopyala(const std::string& metin, const tk::Widget& btn) {
  try {
    auto& y = win.y();
    // Append adds to what Tk already holds, so without the clear a second copy would join both
    // texts.
    y.cagir({"clipboard", "clear", "-displayof", Obj(win.yol())});
    // The "--" ends the options, so a text that begins with a dash is still copied as data.
    y.cagir({"clipboard", "append", "-displayof", Obj(win.yol()), "--", Obj(metin)});
    btn.ayarla("-text", "Kopyalandı");
    // A refresh can destroy an address row within these 1500 milliseconds, so the button is
    // checked before its label is restored. The restored text is fixed, so a button passed to this
    // method must be labelled "Kopyala" to begin with.
    btn.after(1500, [btn] { btn.yasiyorsa([&] { btn.ayarla("-text", "Kopyala"); }); });
  } catch (const std::exception&) {
    // Pano ya da düğme gittiyse söylenecek bir şey yok.
  }
}

}  // namespace morvadelin::settings
