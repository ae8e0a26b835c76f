/*
 * Builds the printer tab and keeps track of which printer counts as chosen while the list is still
 * being read. A read starts with yazici_tazele, runs in a worker, and comes back through the
 * interpreter's sender to yazicilari_goster on the main thread. Until then yazici_okunuyor makes
 * yazici_secili work from the stored name. yazici_ilk is the baseline: bekleyen compares the
 * current choice with it, and degerleri_yaz hands it out as the initial value. The test print uses
 * the choices on screen, saved or not.
 */
#include "settings/ayarlar_yazici.h"

#include "core/arka_is.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "print/escpos.h"
#include "print/etiket.h"
#include "print/fis.h"
#include "settings/ayarlar_sayfasi.h"
#include "settings/sayfa_gorunumu.h"
#include "settings/sekme_parcalari.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::settings {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

void YaziciSekmesi::kur() {
  auto& y = s_.win.y();
  // Two widgets are involved: s_yaz is the scrollable content that holds the controls, while kok
  // is the tab itself. The tab-change handler below compares the selected tab with kok, so the two
  // must not be swapped.
  const tk::Widget s_yaz = s_.kaydirilabilir(std::string(ad()), kok);
  auto etiket = [&](const std::string& metin, const std::string& renk, const ui::YaziTanimi& yazi, int sarma = 0) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(s_.BG)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)},
                        {"-justify", "left"}};
    // A width of 0 means no wrapping option is added, and the label stays on one line unless the
    // text itself has line breaks.
    if (sarma) s.emplace_back("-wraplength", Obj(sarma));
    return tk::Widget::olustur(y, "label", s_yaz, s);
  };
  etiket("Bu bilgisayarın yazıcısı ve baskı biçimi. Ayar yalnız BU BİLGİSAYAR için geçerlidir — diğer kasalar kendi "
         "yazıcılarını seçer.",
         s_.FG2, T::f(9), 580)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  etiket("Yazıcı", s_.FG, T::f(10, true)).pack({{"-anchor", "w"}, {"-padx", 14}});
  auto yaz_f = tk::Widget::olustur(y, "frame", s_yaz, {{"-bg", Obj(s_.BG)}});
  yaz_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({4, 2})}});
  // -exportselection 0 matters here: with Tk's default, selecting text in another widget would
  // clear the row in this list. The choice is read from the row when saving, so it would be lost
  // with it.
  yaz_liste = tk::Widget::olustur(y, "listbox", yaz_f,
                                  {{"-bg", Obj(T::PANEL)},
                                   {"-fg", Obj(s_.FG)},
                                   {"-relief", "flat"},
                                   {"-bd", 0},
                                   {"-font", T::f(10).tcl(y)},
                                   {"-height", 6},
                                   {"-width", 46},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(T::KENAR)},
                                   {"-selectbackground", Obj(s_.ACC)},
                                   {"-selectforeground", "#FFFFFF"},
                                   {"-activestyle", "none"},
                                   {"-exportselection", 0}});
  yaz_liste.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  auto yaz_sag = tk::Widget::olustur(y, "frame", yaz_f, {{"-bg", Obj(s_.BG)}});
  yaz_sag.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}, {"-anchor", "n"}});
  T::btn(yaz_sag, "↻ Yenile", geri([this] { yazici_tazele(); })).pack({{"-anchor", "w"}});
  // Linux'ta Windows'un varsayılan yazıcısı yok: CUPS'un varsayılan kuyruğu.
  etiket("Seçmezseniz sistemin varsayılan yazıcısı kullanılır.", s_.FG2, T::f(8))
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({2, 14})}});
  etiket("Baskı biçimi", s_.FG, T::f(10, true)).pack({{"-anchor", "w"}, {"-padx", 14}});
  baski_var = tk::Degisken(y, Obj(baski_bicimi(s_.ayarlar)));
  izle(baski_var);
  // The first item of each pair is the value stored in baski_var, not display text. It is what
  // saving collects and what deneme_bicimi receives, so changing it changes the meaning of
  // settings already saved.
  const std::pair<const char*, std::pair<const char*, const char*>> bicimler[] = {
      {"termal", {"🧾  80 mm termal fiş yazıcısı", "Uzun fiş; ilaç listesi, tutar, QR ve otomatik kesim."}},
      {"etiket",
       {"🏷️  60 x 40 mm barkod etiket yazıcısı",
        "Poşetin üstüne yapışan küçük etiket. Aynı bilgiler sığdırılmış: hasta, poşet yeri, ilaçlar (askı/reçete "
        "adediyle), tutar, ödeme durumu ve QR."}}};
  for (const auto& [deger, metin] : bicimler) {
    tk::Widget::olustur(y, "radiobutton", s_yaz,
                        {{"-text", Obj(metin.first)},
                         {"-value", Obj(deger)},
                         {"-variable", Obj(baski_var.ad())},
                         {"-bg", Obj(s_.BG)},
                         {"-fg", Obj(s_.FG)},
                         {"-activebackground", Obj(s_.BG)},
                         {"-activeforeground", Obj(s_.FG)},
                         {"-highlightthickness", 0},
                         {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                         {"-cursor", "hand2"},
                         {"-anchor", "w"}})
        .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({6, 0})}});
    etiket(metin.second, s_.FG2, T::f(8), 540).pack({{"-anchor", "w"}, {"-padx", 44}, {"-pady", Obj::liste({0, 2})}});
  }
  // Stored as 1 or 0 to match -onvalue and -offvalue of the checkbox below.
  duz_var = tk::Degisken(y, Obj(isaret_ayari(s_.ayarlar, "fis_duz_yazi") ? 1 : 0));
  izle(duz_var);
  tk::Widget::olustur(y, "checkbutton", s_yaz,
                      {{"-text", "Fişi düz yazı olarak bas (eski biçim)"},
                       {"-variable", Obj(duz_var.ad())},
                       {"-onvalue", 1},
                       {"-offvalue", 0},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-activebackground", Obj(s_.BG)},
                       {"-activeforeground", Obj(s_.FG)},
                       {"-highlightthickness", 0},
                       {"-font", T::f(9).tcl(y)},
                       {"-cursor", "hand2"},
                       {"-anchor", "w"}})
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({10, 0})}});
  etiket("Yeni fiş tasarımı görüntü olarak basılıyor; Türkçe harfler bu sayede düzgün çıkıyor. Yazıcınız görüntü "
         "basmıyorsa bunu işaretleyin, eski yazı fişine döner. 60x40 etikette bu seçeneğin etkisi yoktur.",
         s_.FG2, T::f(8), 540)
      .pack({{"-anchor", "w"}, {"-padx", 38}, {"-pady", Obj::liste({0, 4})}});
  auto db_f = tk::Widget::olustur(y, "frame", s_yaz, {{"-bg", Obj(s_.BG)}});
  db_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 6})}});
  T::btn(db_f, "🖨  Deneme baskısı yap", geri([this] { deneme_bas(); }), "birincil").pack({{"-side", "left"}});
  tk::Widget::olustur(y, "label", db_f,
                      {{"-text", "  Seçili yazıcıya örnek bir fiş/etiket basar."},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-font", T::f(8).tcl(y)}})
      .pack({{"-side", "left"}});
  etiket("Etiket yazıcısı kullanıyorsanız kâğıt boyunu bir kez yazıcının kendi ayarlarından 60 x 40 mm yapın "
         "(masaüstünün Ayarlar › Yazıcılar bölümünde yazıcının seçenekleri). Program o alanı kenardan kenara doldurur.",
         s_.FG2, T::f(8), 580)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  // Liste sekme ilk görününce okunur: yazdırma sisteminin kitaplıkları (birkaç MB) yalnızca yazıcıya
  // bakan için yüklenir. O zamana dek kaydetmek saklanan yazıcıyı korur.
  yazici_beklenir();
  // Tk sends this event for the user's own selections, not for those made by code. That is why
  // yazicilari_goster refreshes the unsaved mark itself.
  yaz_liste.bagla("<<ListboxSelect>>", geri([this] { s_.kaydedilmedi_goster(); }));
  // The event arrives for every tab of the notebook. A yazici_sira other than 0 means a read has
  // already been started, so the handler does nothing from then on. Otherwise it reads the list
  // only if the selected tab is this one.
  s_.defter.bagla("<<NotebookTabChanged>>", geri([this] {
    if (yazici_sira) return;
    s_.defter.yasiyorsa([&] {
      if (s_.defter.komut("select").metin() == kok.yol()) yazici_tazele();
    });
  }));
}

// Yazıcı listesi yazdırma sisteminden (CUPS) okunur; bu okuma saniyeler sürebilir: işçide. Yanıt
// gelene dek liste boştur; arada yeniden istenmişse eski yanıt atılır. İlk okuma sekme ilk
// seçildiğinde, sonrakiler "Yenile" ile.
const std::string& YaziciSekmesi::yazici_beklenir() {
  // Sets the state for "no list yet". The stored name becomes both the value to save and the
  // baseline, so the tab does not look changed while it waits. The name is trimmed, so stray
  // spaces do not keep it from matching a row. On a refresh, a choice that was not saved gives way
  // to the stored one.
  yazici_okunuyor = true;
  saklanan_yazici = core::kirp(metin_ayari(s_.ayarlar, "yazici_adi"));
  yazici_ilk = saklanan_yazici;
  return saklanan_yazici;
}

void YaziciSekmesi::yazici_tazele() {
  // Each request takes the next number, and only the answer that carries the latest one is shown.
  // Two quick clicks on a fresh tab give 1 and 2; when answer 1 arrives the counter is 2, so it is
  // dropped whichever comes first. The counter also tells the tab-change handler that a read has
  // begun.
  const std::uint64_t sira = ++yazici_sira;
  std::string hedef = yazici_beklenir();
  // The sender, the printing service and the stored name are all taken here, before the worker
  // starts. The worker then uses its own copies and does not read the tab's members.
  const auto gonder = s_.win.y().gonderici();
  auto is = [z = zayif(), this, gonder, yz = s_.yazdirma, sira, hedef]() mutable {
    std::vector<std::string> liste;
    // Without a printing service the list stays empty, and the user sees the "not found" row.
    if (yz) {
      liste = yz->yazicilar();
      // The system's choice is asked for only if no printer is stored and there is something to
      // choose from. A stored name that is no longer in the list is not replaced by it.
      if (hedef.empty() && !liste.empty()) hedef = yz->secili_yazici();
    }
    // Sekmeye yalnızca sayfa yaşıyorsa, ana iş parçacığında dokunulur.
    gonder([z, this, sira, liste = std::move(liste), hedef] {
      auto k = z.lock();
      // The lock is tested first because the second half reads a member through this. If the page
      // is gone, the short circuit keeps that member from being touched.
      if (!k || yazici_sira != sira) return;
      yaz_liste.yasiyorsa([&] { yazicilari_goster(liste, hedef); });
    });
  };
  core::arkada_calistir(s_.is_baslat, std::move(is));
}

void YaziciSekmesi::yazicilari_goster(const std::vector<std::string>& liste, const std::string& hedef) {
  // Kullanıcı seçmeden önceki seçim: okunan liste ve ona göre seçilen, kaydedilmemiş sayılmaz.
  const bool secmisti = !yazici_okunuyor && yazici_secili() != yazici_ilk;
  yazici_okunuyor = false;
  yazicilar = liste;
  yaz_liste.komut("delete", {0, "end"});
  if (yazicilar.empty()) {
    // The notice is a row in the widget but not an entry in yazicilar, so it has no printer name
    // behind it.
    yaz_liste.komut("insert", {"end", "— yazıcı bulunamadı —"});
  } else {
    for (std::size_t i = 0; i < yazicilar.size(); ++i) {
      yaz_liste.komut("insert", {"end", Obj(yazicilar[i])});
      // Rows are added in the order of yazicilar, so a row number is also an index into that
      // vector. With the list A, B and the target B, row 1 is selected and scrolled into view. If
      // the target is not in the list, no row is selected.
      if (yazicilar[i] == hedef) {
        yaz_liste.komut("selection", {"set", static_cast<int>(i)});
        yaz_liste.komut("see", {static_cast<int>(i)});
      }
    }
  }
  // The new baseline is read back through yazici_secili and not copied from hedef, so it follows
  // the same rule that bekleyen later compares with.
  if (!secmisti) yazici_ilk = yazici_secili();
  s_.kaydedilmedi_goster();
}

// Collects the state and leaves the decision to kaydedilecek_yazici: whether a read is running,
// the stored name, the selected row numbers and the names behind them. Saving, the unsaved check
// and the test print all go through here, so they agree on one answer.
std::string YaziciSekmesi::yazici_secili() const {
  return kaydedilecek_yazici(yazici_okunuyor, saklanan_yazici, yaz_liste.komut("curselection").metinler(), yazicilar);
}

void YaziciSekmesi::deneme_bas() {
  std::string yazici = yazici_secili();
  // With nothing chosen on the tab, the system's printer is used. If that is empty too, the user
  // gets a warning and nothing is drawn.
  if (yazici.empty()) yazici = s_.yazdirma->secili_yazici();
  if (yazici.empty()) {
    s_.h.iletiler.goster(s_.kutu("Yazıcı yok", "Önce bir yazıcı seçin.", "warning"));
    return;
  }
  print::Icerik icerik;
  try {
    const std::string eczane = core::eczane_adi();
    // The format comes from the live variables, so the user can try a format before saving it. The
    // label goes on as drawn, while both receipt kinds are turned into printer bytes first.
    switch (deneme_bicimi(baski_var.metin(), isaretli(duz_var))) {
      case DenemeBicimi::Etiket:
        icerik = print::etiket_ciz(deneme_etiket_kaydi(eczane));
        break;
      case DenemeBicimi::DuzFis:
        icerik = print::Baytlar{deneme_duz_fis(eczane)};
        break;
      case DenemeBicimi::GoruntuFis:
        icerik = print::Baytlar{print::escpos_raster(print::fis_ciz_80mm(deneme_fis_kaydi(eczane)))};
        break;
    }
  } catch (const std::exception& e) {
    // Örnek çizilemediyse de kullanıcı tıklamasının sonucunu görsün.
    core::gunluk_yaz("yazici", "Deneme baskisi hazirlanamadi (" + yazici + ")", e);
    s_.h.iletiler.goster(s_.kutu("Yazıcı Hatası", std::string(e.what()) + "\n\nYazıcı: " + yazici, "error"));
    return;
  }
  // Reached only when the sample was built. The call is outside the try block, so the handler
  // above deals with preparation errors only.
  s_.yazdirma->aski_yazici_sec_ve_yazdir(s_.win.yol(), icerik, yazici);
}

// The watched variables are checked by the base class; the printer list is not a Tk variable and
// has to be compared here. The order of the tests matters: before kur there is no widget, and
// after the page closes it no longer exists, while yazici_secili sends it a command.
AyarSekmesi::Bekleyen YaziciSekmesi::bekleyen() const {
  if (AyarSekmesi::bekleyen() != Bekleyen::Yok) return Bekleyen::Alan;
  if (yaz_liste.gecerli() && yaz_liste.winfo_exists() && yazici_secili() != yazici_ilk) return Bekleyen::Alan;
  return Bekleyen::Yok;
}

// With ilk set, the printer is the baseline and not the current row, just as the two helpers get
// the same flag for their variables. Both calls together let the caller compare before and after.
void YaziciSekmesi::degerleri_yaz(SayfaDegerleri& d, bool ilk) const {
  d.baski = metin(baski_var, ilk);
  d.yazici = ilk ? yazici_ilk : yazici_secili();
  d.duz = isaret(duz_var, ilk);
}

}  // namespace morvadelin::settings
