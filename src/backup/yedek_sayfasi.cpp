/*
 * Builds the menu's backup page from Tk widgets and keeps its slow work off the main thread.
 * YedekSayfasi::kur creates the widgets and hands the page object to the interpreter, while button
 * callbacks hold only weak references to it; tazele then fills the labels. The page's database
 * reads, manual backups and integrity checks follow one path: copy what the job needs, start it
 * with is_baslat, and bring the result back through gonderen, which drops it when the page is
 * gone. YedekBolumu ties the page to the menu and can read the database summary early through
 * isit, so that the first drawing already shows numbers.
 */
#include "backup/yedek_sayfasi.h"

#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "backup/durum.h"
#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/metin.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "tk/yorumlayici.h"
#include "ui/klasor_secici.h"
#include "ui/tema.h"

namespace morvadelin::backup {

namespace fs = std::filesystem;
using tk::Obj;
using ui::T;

namespace {

// One counted line of the summary. With aski set, the number comes from the supplied counter when
// there is one; sql is the fallback, so it must stay valid for that row too.
struct Sayim {
  data::Sql sql;
  std::string_view baslik;
  bool aski = false;  // sayacı verilmişse ondan
};
// Array order is line order in the label. The titles are padded with spaces so that the colons
// line up in the fixed-width font of bilgi_lbl_; a new row needs the same padding.
constexpr Sayim SAYIMLAR[] = {{"SELECT COUNT(*) FROM hastalar", "Hasta   : "},
                              {"SELECT COUNT(*) FROM askiler", "Askı     : ", true},
                              {"SELECT COUNT(*) FROM urun_katalogu", "Ürün    : "}};

tk::Widget etiket(const tk::Widget& ust, const std::string& metin, const ui::YaziTanimi& yazi, const std::string& fg,
                  const std::string& bg, const tk::Secenekler& ek = {}) {
  tk::Secenekler kw = {{"-text", Obj(metin)}, {"-font", yazi.tcl(ust.y())}, {"-fg", Obj(fg)}, {"-bg", Obj(bg)}};
  kw.insert(kw.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(ust.y(), "label", ust, kw);
}

// The frame is already packed when it is returned, so the order of kart calls is the order of the
// cards on the page. The padding is 10 above and 0 below, which leaves a single gap between
// stacked cards.
tk::Widget kart(const tk::Widget& ust, bool kenarli) {
  tk::Secenekler kw = {{"-bg", Obj(T::PANEL)}};
  if (kenarli) {
    kw.push_back({"-highlightbackground", Obj(T::KENAR)});
    kw.push_back({"-highlightcolor", Obj(T::KENAR)});
    kw.push_back({"-highlightthickness", 1});
  }
  auto f = tk::Widget::olustur(ust.y(), "frame", ust, kw);
  f.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({10, 0})}});
  return f;
}

}  // namespace

KlasorSec tk_klasor_sec(tk::Yorumlayici& y) {
  // The interpreter is captured by reference, so the returned function must not outlive it. An
  // empty owner path becomes ".", Tk's root window.
  return [&y](const std::string& ust, const std::string& baslik) {
    return ui::klasor_sec(y, ust.empty() ? std::string(".") : ust, baslik);
  };
}

// Commas go in from the right, so an insertion never shifts the positions still to come: 1234567
// has 7 digits, i = 4 gives "1234,567", then i = 1 gives "1,234,567". The sign is put back last;
// counted as a digit it would turn -123 into "-,123".
std::string binlik(std::int64_t n) {
  std::string s = std::to_string(n < 0 ? -n : n);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
  return n < 0 ? "-" + s : s;
}

// Two levels of failure: a connection or file size that cannot be obtained replaces the whole text
// and sets hata, while a failed count costs only its own line. The connection is opened here, so
// it lives and dies on the thread that runs the job.
DbBilgisi db_bilgisi_oku(const fs::path& db_yolu, const std::function<data::Baglanti()>& baglan,
                         const AskiSayaci& aski_say) {
  try {
    auto b = baglan ? baglan() : data::db_baglan();
    // 1048576 is 1024 * 1024, so a file of 1572864 bytes is shown as 1.5 MB. file_size throws for
    // a missing file, which leads to the outer catch.
    const double mb = static_cast<double>(fs::file_size(db_yolu)) / 1048576.0;
    std::string metin = "Dosya   : morvadelin.db  (" + bir_ondalik(mb) + " MB)";
    for (const auto& s : SAYIMLAR) {
      // Sayılamayan tablo yalnızca kendi satırında "—" olur.
      std::string sayi = "—";
      try {
        if (s.aski && aski_say) {
          sayi = binlik(aski_say(b));
        } else {
          // A query without rows leaves the dash in place, just as an exception does.
          const auto r = b.calistir(s.sql);
          if (!r.empty()) sayi = binlik(r.front()[0].tam());
        }
      } catch (...) {
        // Bu tablo sayılamadı: satırında "—" kalır, ötekiler sayılır.
      }
      metin += "\n" + std::string(s.baslik) + sayi;
    }
    return {metin, false};
  } catch (const std::exception& e) {
    return {"Bilgi okunamadı: " + std::string(e.what()), true};
  }
}

void yedek_sayfasi_ac(const ui::Hizmetler& h) {
  if (!h.oturum.yetki_var("yedek")) return;
  h.sayfalar.sayfa_ac("yedek");
}

void YedekSayfasi::is_baslat(std::function<void()> fn) const {
  core::arkada_calistir(b_.is_baslat, std::move(fn));
}

// Call this on the main thread before starting the job. The worker then carries only the sender
// and a weak pointer, and does not touch the page or its widgets itself.
std::function<void(std::function<void(YedekSayfasi&)>)> YedekSayfasi::gonderen() const {
  auto gonder = w_.y().gonderici();
  std::weak_ptr<const YedekSayfasi> zayif = weak_from_this();
  return [gonder, zayif](std::function<void(YedekSayfasi&)> is) {
    gonder([zayif, is = std::move(is)] {
      // The lock is taken inside the posted function, not on the worker, so the page is kept alive
      // only while its result is being applied. The const comes from this method being const; kur
      // creates the object non-const, so casting it away is valid.
      auto s = std::const_pointer_cast<YedekSayfasi>(zayif.lock());
      // Sayfa yeniden kuruldu ya da gitti: eski sayfanın sonuçları atılır.
      if (!s || !s->w_.winfo_exists()) return;
      is(*s);
    });
  };
}

std::shared_ptr<YedekSayfasi> YedekSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, YedekSayfasiBaglari b,
                                               std::optional<DbBilgisi> ilk) {
  std::shared_ptr<YedekSayfasi> p(new YedekSayfasi(h, std::move(b)));
  auto& y = s.y();
  p->w_ = s.widget();
  const tk::Widget& w = p->w_;
  // The interpreter receives the shared pointer under the widget's path. Callbacks below must keep
  // using zayif: a strong capture in a button would let the page keep itself alive through its own
  // widgets.
  y.tut(w.yol(), "yedek", p);
  std::weak_ptr<YedekSayfasi> zayif = p;
  // Turns a member function into a button command that does nothing once the page object is gone.
  auto cagir = [zayif](void (YedekSayfasi::*is)()) {
    return [zayif, is] {
      if (auto k = zayif.lock()) ((*k).*is)();
    };
  };
  // Renkler kuruluştaki temadan; tema değişince sayfa yeniden kurulur.
  p->yazi_ = T::YAZI;
  p->yazi2_ = T::YAZI2;
  p->basari_ = T::BASARI;
  p->tehlike_ = T::TEHLIKE;
  const std::string zemin = T::ZEMIN, panel = T::PANEL;

  T::baslik_serit(w, "VERİTABANI YEDEK");

  auto oto = kart(w, true);
  // Created empty; the text comes from tazele further down.
  p->oto_lbl_ = etiket(oto, "", ui::yt("Segoe UI", 10, {"bold"}), T::BASARI, panel,
                       {{"-anchor", "w"}, {"-justify", "left"}, {"-wraplength", 460}});
  p->oto_lbl_.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 8}});

  etiket(w,
         "Program yedeği her gün kendisi alır. Elle yedek almadan önce diğer makinelerde işlem yapılmadığından emin "
         "olun.",
         ui::yt("Segoe UI", 9), T::YAZI2, zemin, {{"-wraplength", 480}, {"-justify", "left"}})
      .pack({{"-pady", Obj::liste({10, 0})}});

  auto bilgi = kart(w, false);
  p->bilgi_lbl_ = etiket(bilgi, "DB bilgisi okunuyor…", ui::yt("Consolas", 9), T::YAZI2, panel,
                         {{"-anchor", "w"}, {"-justify", "left"}});
  // Önceden okunan bilgi ilk çizimden önce, sayfanın kendi okumasının yolundan yazılır.
  if (ilk) p->bilgi_goster(*ilk);
  p->bilgi_lbl_.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});

  auto hedef = kart(w, true);
  etiket(hedef, "Yedek hedefleri", ui::yt("Segoe UI", 10, {"bold"}), T::YAZI, panel)
      .pack({{"-anchor", "w"}, {"-padx", 12}, {"-pady", Obj::liste({10, 4})}});
  // This path is only displayed. The folder actually written to is chosen by
  // Yedekler::yedek_hedefleri, which reads it from core::yollar().
  const fs::path klasor = p->b_.yedek_klasor.empty() ? core::yollar().YEDEK_KLASOR : p->b_.yedek_klasor;
  etiket(hedef, "1.  " + klasor.string(), ui::yt("Consolas", 8), T::YAZI2, panel,
         {{"-anchor", "w"}, {"-justify", "left"}, {"-wraplength", 460}})
      .pack({{"-fill", "x"}, {"-padx", 12}});
  p->ikinci_lbl_ = etiket(hedef, "", ui::yt("Consolas", 8), T::YAZI2, panel,
                          {{"-anchor", "w"}, {"-justify", "left"}, {"-wraplength", 460}});
  p->ikinci_lbl_.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({2, 0})}});
  // Must come after oto_lbl_, bilgi_lbl_ and ikinci_lbl_ exist, because tazele writes to all
  // three. It does not use the log or the buttons, so those may be created later.
  p->tazele();
  // Marka adı yerine yansız örnek: biri bu sistemde istemcisi olmayan bir hizmetti.
  etiket(hedef,
         "Öneri: ikinci hedef olarak bulutla eşitlenen bir klasörünüzü seçin — bilgisayar bozulsa da yedek durur. "
         "Veritabanının kendisini bulut klasörüne TAŞIMAYIN, sadece yedeği oraya yazdırın.",
         ui::yt("Segoe UI", 8), T::UYARI, panel, {{"-justify", "left"}, {"-wraplength", 460}})
      .pack({{"-anchor", "w"}, {"-padx", 12}, {"-pady", Obj::liste({8, 4})}});
  auto satir = tk::Widget::olustur(y, "frame", hedef, {{"-bg", Obj(panel)}});
  satir.pack({{"-anchor", "w"}, {"-padx", 12}, {"-pady", Obj::liste({0, 10})}});
  ui::duz_dugme(satir, "📂  2. yedek yolunu seç", panel, T::MAVI, ui::yt("Segoe UI", 9, {"bold"}), 8, 4,
                cagir(&YedekSayfasi::ikinci_sec))
      .pack({{"-side", "left"}});
  ui::duz_dugme(satir, "Kaldır", panel, T::YAZI2, ui::yt("Segoe UI", 9), 8, 4, cagir(&YedekSayfasi::ikinci_kaldir))
      .pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});

  auto geri = kart(w, true);
  etiket(geri, "Yedekten geri yükle", ui::YaziTanimi{"Segoe UI", 10, {"bold"}}, T::YAZI, panel)
      .pack({{"-anchor", "w"}, {"-padx", 12}, {"-pady", Obj::liste({10, 2})}});
  etiket(geri,
         "Bir sorun olursa eski bir yedekten geri dönebilirsiniz. Geri yükleme, MEVCUT verinin üzerine yazar — ama "
         "önce mevcut veri otomatik yedeklenir, yani yanlış seçim geri alınabilir.",
         ui::YaziTanimi{"Segoe UI", 8, {}}, T::YAZI2, panel, {{"-justify", "left"}, {"-wraplength", 460}})
      .pack({{"-anchor", "w"}, {"-padx", 12}, {"-pady", Obj::liste({0, 6})}});
  // May be null: the button is still drawn, but then pressing it does nothing. The raw pointer is
  // captured by the button, so the GeriYukleme object has to outlive the page.
  GeriYukleme* gy = p->b_.geri_yukleme;
  // Geri yüklenen veri sayfanın bilgisinde görünsün (bozuk dosyanın "—" satırları kalmasın).
  if (gy) gy->basarinca(cagir(&YedekSayfasi::tazele));
  ui::duz_dugme(geri, "↩️  Yedekten Geri Yükle…", panel, T::UYARI, ui::YaziTanimi{"Segoe UI", 9, {"bold"}}, 8, 4,
                [gy] {
                  if (gy) gy->ac();
                })
      .pack({{"-anchor", "w"}, {"-padx", 12}, {"-pady", Obj::liste({0, 10})}});

  // Düğme satırı günlükten önce alta yerleşir: günlük kalan yüksekliği alır, düğmeler görünür kalır.
  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(zemin)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({0, 14})}});
  p->yedek_btn_ = ui::duz_dugme(alt, "💾  Yedek Al", T::BASARI, T::DUGME_YAZISI,
                                ui::yt("Segoe UI", 10, {"bold"}), 14, 7, cagir(&YedekSayfasi::yedekle));
  p->yedek_btn_.pack({{"-side", "left"}});
  p->btnl_btn_ = ui::duz_dugme(alt, "🔍  Bütünlük Kontrol", panel, T::MAVI, ui::yt("Segoe UI", 10, {"bold"}), 14, 7,
                               cagir(&YedekSayfasi::butunluk));
  p->btnl_btn_.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  // Weak, so that the close button does not keep the page it sits on alive.
  std::weak_ptr<ui::Sayfa> zayif_sayfa = s.shared_from_this();
  ui::duz_dugme(alt, "Kapat", panel, T::YAZI2, ui::yt("Segoe UI", 9), 12, 7, [zayif_sayfa] {
    if (auto s = zayif_sayfa.lock()) s->kapat();
  }).pack({{"-side", "right"}});

  auto log_cerceve = tk::Widget::olustur(
      y, "frame", w,
      {{"-bg", Obj(T::GRI)}, {"-highlightbackground", Obj(T::KENAR)}, {"-highlightthickness", 1}});
  log_cerceve.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 16}, {"-pady", Obj::liste({10, 10})}});
  // The widget stays disabled so the user cannot type into it; lines are added through log.
  p->log_txt_ = tk::Widget::olustur(y, "text", log_cerceve,
                                    {{"-height", 6},
                                     {"-wrap", "word"},
                                     {"-font", ui::yt("Consolas", 9).tcl(y)},
                                     {"-fg", Obj(T::YAZI2)},
                                     {"-bg", Obj(T::GRI)},
                                     {"-relief", "flat"},
                                     {"-bd", 0},
                                     {"-highlightthickness", 0},
                                     {"-state", "disabled"}});
  // The tag names are the renk values that callers pass to log, here and in Yedekler. Renaming one
  // means changing those strings as well, or the lines lose their colour.
  p->log_txt_.komut("tag", {"configure", "yesil", "-foreground", Obj(T::BASARI)});
  p->log_txt_.komut("tag", {"configure", "kirmizi", "-foreground", Obj(T::TEHLIKE)});
  p->log_txt_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 8}, {"-pady", 8}});
  return p;
}

// The backup line and the second target are updated at once on the main thread; only the database
// summary arrives later. The label keeps its previous text until then.
void YedekSayfasi::tazele() {
  oto_lbl_.ayarla("-text", Obj("Son otomatik yedek:  " + oto_yedek_ozet()));
  const fs::path db = b_.db_yolu.empty() ? core::yollar().DB_YOLU : b_.db_yolu;
  auto gonder = gonderen();
  auto baglan = b_.baglan;
  // Sayfa hemen görünür; yavaş ya da kilitli veritabanı onu bekletmez.
  is_baslat([gonder, db, baglan, aski_say = b_.aski_say] {
    auto bilgi = db_bilgisi_oku(db, baglan, aski_say);
    gonder([bilgi](YedekSayfasi& s) {
      s.bilgi_goster(bilgi);
      // Counts finished reads, not repaints: it rises even when bilgi_goster finds the same text
      // and returns early.
      ++s.bilgi_;
    });
  });
  const core::Sozluk yerel = h_.ayarlar.yerel_yukle();
  auto it = yerel.find("yedek_klasor_2");
  // A missing key and a value that is not a string both mean that no second folder is chosen.
  ikinci_ = it != yerel.end() && it->is_string() ? it->get<std::string>() : std::string();
  ikinci_goster();
}

void YedekSayfasi::bilgi_goster(const DbBilgisi& b) {
  // Before the first call gosterilen_ is empty and equals no value, so the first summary is always
  // drawn. The comparison covers hata as well, since that decides the colour.
  if (gosterilen_ == b) return;
  bilgi_lbl_.ayarla({{"-text", Obj(b.metin)}, {"-fg", Obj(b.hata ? tehlike_ : yazi_)}});
  gosterilen_ = b;
}

void YedekSayfasi::ikinci_goster() {
  // Trimming affects only what is shown; ikinci_ keeps the text as it was stored.
  const std::string k = core::kirp(ikinci_);
  ikinci_lbl_.ayarla("-text", Obj(k.empty() ? std::string("2.  — seçilmedi —") : "2.  " + k));
}

void YedekSayfasi::ikinci_sec() {
  if (!b_.klasor_sec) return;
  const std::string klasor = b_.klasor_sec(w_.yol(), "İkinci yedek klasörünü seçin");
  // An empty answer means the dialog was cancelled, and the stored folder stays as it is.
  if (klasor.empty()) return;
  // Yalnızca bu bilgisayarın anahtarı yazılır: bütün ayarları geri yazmak başka terminalin yeni
  // değişikliğini eski önbellekle ezerdi.
  if (!h_.ayarlar.yerel_guncelle([&](core::Sozluk& s) { s["yedek_klasor_2"] = klasor; })) {
    log("❌ İkinci hedef kaydedilemedi (ayar dosyası yazılamadı).", "kirmizi");
    return;
  }
  // Changed only after the setting was written, so a failed save leaves the label showing the
  // folder that is still in force.
  ikinci_ = klasor;
  ikinci_goster();
  log("📂 İkinci hedef: " + klasor);
}

void YedekSayfasi::ikinci_kaldir() {
  // The key is kept with an empty value instead of being erased. tazele reads both cases as no
  // second target.
  if (!h_.ayarlar.yerel_guncelle([](core::Sozluk& s) { s["yedek_klasor_2"] = ""; })) {
    log("❌ İkinci hedef kaldırılamadı (ayar dosyası yazılamadı).", "kirmizi");
    return;
  }
  ikinci_.clear();
  ikinci_goster();
}

void YedekSayfasi::log(const std::string& mesaj, const std::string& renk) { gunluk_satiri_ekle(log_txt_, mesaj, renk); }

void YedekSayfasi::yedekle() {
  // The button's own state is the guard against a second run: it is disabled just below and
  // enabled again only by the function posted at the end of the job.
  if (!b_.yedekler || yedek_btn_.al("-state").metin() == "disabled") return;
  yedek_btn_.ayarla({{"-state", "disabled"}, {"-text", "⏳ Yedekleniyor…"}});
  auto gonder = gonderen();
  // The job works through this raw pointer and does not check it again, so the Yedekler object
  // must live until the job ends, even if the page closes first.
  Yedekler* yd = b_.yedekler;
  std::weak_ptr<YedekSayfasi> zayif = weak_from_this();
  // Satırlar Yedekler'in gönderisiyle ana iş parçacığına gelir; sayfa gittiyse atılır.
  LogFn satir = [zayif](const std::string& m, const std::string& r) {
    if (auto s = zayif.lock()) s->log(m, r);
  };
  is_baslat([gonder, yd, satir] {
    try {
      const auto sonuc = yd->db_yedek_calistir(satir);
      // The live database is checked only when at least one target succeeded. If nothing was
      // written since the copy, db_butunluk_kontrol can reuse the copy's result instead of
      // scanning again.
      if (sonuc.basarili > 0) yd->db_butunluk_kontrol(satir);
    } catch (...) {
      // Yedek işleri kendi hatalarını satırlarda bildirir; düğme her durumda geri gelir.
    }
    // Posted after the catch, so the button comes back whether the job succeeded or threw.
    gonder([](YedekSayfasi& s) { s.yedek_btn_.ayarla({{"-state", "normal"}, {"-text", "💾  Yedek Al"}}); });
  });
}

void YedekSayfasi::butunluk() {
  if (btnl_btn_.al("-state").metin() == "disabled") return;
  btnl_btn_.ayarla({{"-state", "disabled"}, {"-text", "⏳ Kontrol…"}});
  log("🔍 Bütünlük kontrolü başladı (birkaç saniye sürebilir)…");
  auto gonder = gonderen();
  auto baglan = b_.baglan;
  is_baslat([gonder, baglan] {
    // Red is the starting value and only an exact "ok" switches it to green, so other outcomes
    // cannot look like success.
    std::string mesaj, renk = "kirmizi";
    try {
      auto b = baglan ? baglan() : data::db_baglan();
      const auto r = b.calistir(data::Sql("PRAGMA integrity_check"));
      // SQLite answers a sound database with a single row reading "ok"; otherwise the rows
      // describe problems, and the first is shown.
      const std::string ilk = r.empty() ? std::string() : r.front()[0].metin();
      if (!r.empty() && ilk == "ok") {
        mesaj = "✅ Veritabanı sağlam (ok)";
        renk = "yesil";
      } else {
        mesaj = "⚠️ Sorun: " + ilk;
      }
    } catch (const std::exception& e) {
      // The error becomes an ordinary message, so the function below still runs and enables the
      // button again.
      mesaj = "❌ Kontrol hatası: " + std::string(e.what());
    }
    gonder([mesaj, renk](YedekSayfasi& s) {
      s.log(mesaj, renk);
      s.btnl_btn_.ayarla({{"-state", "normal"}, {"-text", "🔍  Bütünlük Kontrol"}});
    });
  });
}

std::string YedekBolumu::zemin() const { return T::ZEMIN; }

void YedekBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi&) {
  // The early summary is used once. exchange empties on_bilgi_, so a page rebuilt later, for
  // example after a theme change, does not start from the same old numbers.
  sayfa_ = YedekSayfasi::kur(s, h_, b_, std::exchange(on_bilgi_, std::nullopt));
}

void YedekBolumu::isit() {
  const fs::path db = b_.db_yolu.empty() ? core::yollar().DB_YOLU : b_.db_yolu;
  // The job holds a weak handle and its own copies, because the section may be destroyed before
  // the read finishes.
  auto is = [zayif = canli_.zayif(), gonder = h_.zamanlama.gonderici(), db, baglan = b_.baglan, aski_say = b_.aski_say] {
    auto bilgi = db_bilgisi_oku(db, baglan, aski_say);
    // Okunamayan bilgi önceden gösterilmez: sayfa kendisi okur, hatayı o anın okuması söyler.
    if (bilgi.hata) return;
    // mutable is required: in a const lambda the captured bilgi would be const, and the std::move
    // below would copy it.
    gonder([zayif, bilgi = std::move(bilgi)]() mutable {
      if (auto b = zayif.lock()) b->on_bilgi_ = std::move(bilgi);
    });
  };
  core::arkada_calistir(b_.is_baslat, std::move(is));
}

void YedekBolumu::yenile() {
  // With no page built yet, or after it was closed, there is nothing to refresh and the call has
  // no effect.
  if (auto s = sayfa_.lock()) s->tazele();
}

}  // namespace morvadelin::backup
