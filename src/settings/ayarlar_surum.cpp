/*
 * Builds the version tab and fills it in two steps: surum_oku gathers a SurumOkumasi without
 * touching a widget, and surum_goster puts it on screen. kur lays out the widgets first and hands
 * the read to arkada_oku, while the refresh button runs both steps directly, one after the other.
 * The tab also opens the data folder and the log, writes the support file and shows the legal
 * texts, for which a small adapter swaps the window service. kur has to run before surum_goster,
 * because it creates the three widgets that are refilled.
 */
#include "settings/ayarlar_surum.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "backup/durum.h"
#include "backup/yedek.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/surum.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/destek.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "platform/ekran_dpi.h"
#include "platform/sistem.h"
#include "settings/ayarlar_sayfasi.h"
#include "settings/sayfa_gorunumu.h"
#include "settings/sekme_kurallari.h"
#include "settings/sekme_parcalari.h"
#include "tk/yorumlayici.h"
#include "ui/acilis_ortami.h"
#include "ui/tema.h"
#include "users/yasal.h"
#include "users/yasal_goruntuleyici.h"
#include "users/yasal_metinler.h"

namespace morvadelin::settings {

namespace fs = std::filesystem;
using tk::Obj;
using ui::T;
using ui::yt;

namespace {

// Yasal metin görüntüleyicisi açılış kartını ister; s_.ayarlar sayfasından açılınca onun yerine küçük
// diyaloğun penceresi (ana pencere öndeyse kart) verilir.
class DiyalogSayfalari final : public ui::SayfaHizmeti {
 public:
  explicit DiyalogSayfalari(ui::SayfaHizmeti& asil) : asil_(asil) {}
  void ana_ekran_ac() override { asil_.ana_ekran_ac(); }
  void ae_yeniden_kur() override { asil_.ae_yeniden_kur(); }
  void sayfa_ac(const std::string& a, const ui::KurucuIstegi& i) override { asil_.sayfa_ac(a, i); }
  // This is the one call that is redirected: a request for the opening window gets ic_pencere, the
  // same answer as the call below it. The other methods pass straight through to the wrapped
  // service.
  std::shared_ptr<ui::Pencere> acilis_penceresi() override { return asil_.ic_pencere(); }
  std::shared_ptr<ui::Pencere> ic_pencere() override { return asil_.ic_pencere(); }
  std::shared_ptr<ui::Pencere> kendiliginden_pencere() override { return asil_.kendiliginden_pencere(); }
  ui::UstCubukUygulamasi& ust_cubuk() override { return asil_.ust_cubuk(); }

 private:
  // Held by reference and not owned, so the wrapped service must outlive this adapter.
  ui::SayfaHizmeti& asil_;
};

}  // namespace

// The two labels and the text box are created empty and get their content from surum_goster. Only
// the consent line is read here directly, so it keeps its text until the tab is built again.
void SurumSekmesi::kur() {
  auto& y = s_.win.y();
  const auto z = zayif();
  kok = s_.duz_sekme(std::string(ad()));
  const tk::Widget& s5 = kok;
  ozet5 = tk::Widget::olustur(y, "label", s5,
                              {{"-bg", Obj(s_.BG)},
                               {"-fg", Obj(s_.FG)},
                               {"-font", yt("Consolas", 9).tcl(y)},
                               {"-justify", "left"},
                               {"-anchor", "w"}});
  ozet5.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 8})}});
  uyari5 = tk::Widget::olustur(y, "label", s5,
                               {{"-bg", Obj(s_.BG)},
                                {"-fg", Obj(T::TEHLIKE)},
                                {"-font", T::f(9, true).tcl(y)},
                                {"-justify", "left"},
                                {"-anchor", "w"},
                                {"-wraplength", 580}});
  uyari5.pack({{"-fill", "x"}, {"-padx", 14}});
  auto kutu5_f = gri_kutu(s5);
  // Düğmeler ve yasal bölüm kutudan önce alttan yerleşir: sayfa küçülünce kutu kısalır.
  auto yasal_f = tk::Widget::olustur(y, "frame", s5, {{"-bg", Obj(s_.BG)}});
  yasal_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  auto btn5 = tk::Widget::olustur(y, "frame", s5, {{"-bg", Obj(s_.BG)}});
  btn5.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  kutu5_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({8, 8})}});
  // The scrollbar comes before the text box because the box's -yscrollcommand needs its path. The
  // opposite link is set further down, once the text box has a path of its own. Without both links
  // either the bar would not follow the text or the text would not follow the bar.
  auto kaydir5 = ui::Kaydirma::olustur(kutu5_f, {{"-orient", "vertical"}});
  kaydir5.pack({{"-side", "right"}, {"-fill", "y"}});
  metin5 = tk::Widget::olustur(y, "text", kutu5_f,
                               {{"-bg", Obj(T::GRI)},
                                {"-fg", Obj(s_.FG2)},
                                {"-relief", "flat"},
                                {"-bd", 0},
                                {"-highlightthickness", 0},
                                {"-font", yt("Consolas", 8).tcl(y)},
                                {"-wrap", "none"},
                                {"-height", 8},
                                {"-yscrollcommand", Obj(kaydir5.yol() + " set")}});
  metin5.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 8}, {"-pady", 8}});
  kaydir5.ayarla("-command", Obj(metin5.yol() + " yview"));

  auto dugme = [&](const tk::Widget& ust, const std::string& metin, const std::string& renk,
                   const ui::YaziTanimi& yazi, int padx, tk::Geri komut) {
    return ui::duz_dugme(ust, metin, s_.PNL, renk, yazi, padx, 5, std::move(komut));
  };
  dugme(btn5, "🔄  Yenile", s_.ACC, yt("Segoe UI", 9, {"bold"}), 10, geri([this] { surum_tazele(); })).pack({{"-side", "left"}});
  // Both paths are turned into strings now and captured by value. The callbacks then need the page
  // only for klasor_ac, and they do nothing if the weak reference can no longer be locked.
  const std::string vd = core::yollar().VD.string();
  const std::string gunluk = core::gunluk_yolu().string();
  dugme(btn5, "📂  Veri klasörü", s_.FG2, yt("Segoe UI", 9), 10, [z, vd] {
    if (auto k = z.lock()) k->klasor_ac(vd);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  dugme(btn5, "📄  Günlük dosyası", s_.FG2, yt("Segoe UI", 9), 10, [z, gunluk] {
    if (auto k = z.lock()) k->klasor_ac(gunluk);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  dugme(btn5, "🧰  Destek dosyası oluştur", s_.ACC, yt("Segoe UI", 9, {"bold"}), 10, geri([this] { destek(); })).pack({{"-side", "right"}});

  tk::Widget::olustur(y, "label", yasal_f,
                      {{"-text", "YASAL METİNLER"}, {"-bg", Obj(s_.BG)}, {"-fg", Obj(s_.ACC)}, {"-font", T::f(8, true).tcl(y)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}});
  // The consent record is read through alan, which gives empty text for a key that is absent or
  // whose value is not a string. A damaged field therefore ends up as a dash or as "not approved"
  // instead of a type error.
  const core::Sozluk onay = users::yasal_onay_bilgisi();
  auto alan = [&](const char* a) {
    const auto it = onay.find(a);
    return it != onay.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  std::string onay_metni = "Henüz onaylanmamış.";
  // The date alone decides whether consent counts as given; machine and version are optional. With
  // a date but no machine, the line starts with "Onaylayan: —" and still shows the date. With a
  // machine but no date, it stays "Henüz onaylanmamış."
  if (!alan("tarih").empty()) {
    const std::string mak = alan("makine"), sur = alan("surum");
    onay_metni = "Onaylayan: " + (mak.empty() ? std::string("—") : mak) + "   •   " + core::zaman_goster(alan("tarih")) +
                 "   •   metin sürümü " + (sur.empty() ? std::string("—") : sur);
  }
  tk::Widget::olustur(y, "label", yasal_f,
                      {{"-text", Obj(onay_metni)}, {"-bg", Obj(s_.BG)}, {"-fg", Obj(s_.FG2)}, {"-font", T::f(8).tcl(y)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 5})}});
  auto yasal_btn = tk::Widget::olustur(y, "frame", yasal_f, {{"-bg", Obj(s_.BG)}});
  yasal_btn.pack({{"-fill", "x"}});
  // The button shows the document's full title unless YASAL_KISA has an entry with the same key. A
  // document without a short name therefore still gets a readable button.
  for (const auto& belge : users::YASAL_BELGELER) {
    std::string kisa(belge.baslik);
    for (const auto& [a, k] : users::YASAL_KISA)
      if (a == belge.anahtar) kisa = std::string(k);
    // The key is copied into its own string because the callback runs long after this loop pass
    // has ended.
    const std::string anahtar(belge.anahtar);
    dugme(yasal_btn, "📑  " + kisa, s_.FG2, yt("Segoe UI", 8), 8, [z, anahtar] {
      auto k = z.lock();
      if (!k) return;
      // The adapter is made on each click from the page's own services. hz carries the same
      // session, timing, message, settings and program objects as the page; only the page service
      // is replaced.
      DiyalogSayfalari sayfalar(k->h.sayfalar);
      const ui::Hizmetler hz{k->h.oturum, sayfalar, k->h.zamanlama, k->h.iletiler, k->h.ayarlar, k->h.program};
      users::yasal_metin_goster(ui::AcilisOrtami{&k->win.y(), &hz}, anahtar);
    }).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  }
  // Kurulurken okuma işçide (şema sürümü ve göç günlüğü veritabanından).
  arkada_oku<SurumOkumasi>([ikinci = metin_ayari(s_.ayarlar, "yedek_klasor_2")] { return surum_oku(ikinci); },
                           [this](const SurumOkumasi& o) { surum_goster(o); });
}

// Reads and draws on the calling thread, so a click on the refresh button waits for the database
// and the log. The new report is on screen when the call returns.
void SurumSekmesi::surum_tazele() {
  surum_goster(surum_oku(metin_ayari(s_.ayarlar, "yedek_klasor_2")));
}

// Static and free of widgets, which is what lets kur run it in a worker. The folder setting comes
// in as a parameter, so the worker does not have to reach into the page's settings.
SurumSekmesi::SurumOkumasi SurumSekmesi::surum_oku(std::string ikinci) {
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
    // The value in the local file wins over the one passed in; if the key is absent or not a
    // string, the parameter stays. With "A" passed in and "B" in the local file, the targets are
    // counted for "B".
    if (auto it = yerel.find("yedek_klasor_2"); it != yerel.end() && it->is_string()) ikinci = it->get<std::string>();
  }
  b.hedef_sayisi = backup::yedek_hedefleri(yl.YEDEK_KLASOR, ikinci).size();
  b.veri_klasoru = yl.VD.string();
  // Göç günlüğü bağlantıyla okunur; dosya yoksa bağlanmak boş bir veritabanı bırakırdı.
  std::error_code ec;
  // The overload with ec does not throw on a file system error; it returns false, and the history
  // then holds no migration rows. The rest of the report is still built.
  const auto gunluk_satirlari =
      fs::is_regular_file(yl.DB_YOLU, ec) ? data::sema_gunlugu_oku() : std::vector<data::SemaGunlukSatiri>{};
  // Joins the migration rows with the last 60 lines of the log into the single text shown in the
  // box.
  o.gecmis = gecmis_metni(gunluk_satirlari, core::gunluk_son_satirlar(60));
  return o;
}

// Replaces the whole content on every call, so it can be repeated after each refresh. It touches
// widgets and belongs on the interface thread.
void SurumSekmesi::surum_goster(const SurumOkumasi& o) {
  const SurumBilgisi& b = o.bilgi;
  ozet5.ayarla("-text", Obj(surum_raporu(b)));
  // The test is for equality, so a database schema newer than the program's brings up the warning
  // just as an older one does. When they match, empty text clears a warning left by an earlier
  // read.
  uyari5.ayarla("-text", Obj(b.sema == data::SEMA_SURUM ? std::string() : std::string(SEMA_UYARISI)));
  // Tk ignores insert and delete on a disabled text widget, so the box is opened for the change
  // and closed again after it. Without this step the old history would stay; without the last one
  // the user could type into it. Index 1.0 is the first character of the first line.
  metin5.ayarla("-state", "normal");
  metin5.komut("delete", {"1.0", "end"});
  metin5.komut("insert", {"end", Obj(o.gecmis)});
  metin5.ayarla("-state", "disabled");
}

// The measuring of the screen is inside the try block as well, so a failure there is reported in
// the same way as a failure to write the file.
void SurumSekmesi::destek() {
  try {
    // tk scaling 96 dpi'ye sabit: ekranın gerçek çözünürlüğü X sunucusundan okunur.
    const double dpi = ekran_dpi(platform::xft_dpi(), s_.win.y().cagir({"winfo", "screenmmwidth", s_.win.yol()}).ondalik(),
                                 s_.win.winfo_screenwidth());
    const std::string olcek = olcek_metni(dpi);
    const std::string ekran = std::to_string(s_.win.winfo_screenwidth()) + "x" + std::to_string(s_.win.winfo_screenheight());
    // The two screen values are added here because they come from the live window. The message
    // afterwards shows only the file name, not the full path.
    const fs::path yol = data::destek_dosyasi_olustur({}, {{"Ekran ölçeği", olcek}, {"Ekran", ekran}});
    s_.h.iletiler.goster(s_.kutu("Destek dosyası hazır",
                           "Masaüstüne kaydedildi:\n\n" + yol.filename().string() +
                               "\n\nBu dosyayı WhatsApp ya da e-postayla bize gönderin. İçinde hasta adı, telefon ya "
                               "da ilaç bilgisi yoktur.",
                           "info"));
  } catch (const std::exception& e) {
    // The error goes both to the log and to the user, so a click does not end without a visible
    // result.
    core::gunluk_yaz("destek", "Destek dosyasi olusturulamadi", e);
    s_.h.iletiler.goster(s_.kutu("Oluşturulamadı", e.what(), "error"));
  }
}

}  // namespace morvadelin::settings
