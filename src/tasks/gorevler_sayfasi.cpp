/*
 * Builds the notes, tasks and trash page and runs its actions. kur creates the widgets, selects a
 * tab, draws records read earlier if there are some, and then starts a background read. Both ways
 * of loading end in okunanla_ciz, which compares a signature of the data with the last one drawn
 * and refreshes counts, chips and cards only when they differ. The active tab, the search text and
 * the chip filter together decide which records filtrele passes to the card area, and the selected
 * card drives the detail pane and the action strip. Deletions and restores go through islem, which
 * opens a connection, runs the statements and reloads the page. Callbacks hold weak pointers, so
 * one that fires after the page has gone does nothing.
 */
#include "tasks/gorevler_sayfasi.h"

#include <algorithm>
#include <array>
#include <exception>
#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/arama_kutusu.h"
#include "ui/metin_sigdir.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::tasks {

using tk::Obj;
using ui::T;

namespace {

// Her sayfanın kart bağ etiketi ayrı: yeniden kurulan sayfanın kartları eskisinin bağlarını almaz.
int etiket_sayaci = 0;

// The options in ek are appended after the fixed ones, so a caller can add things such as an
// anchor without repeating text, colours and font.
tk::Widget etiket(const tk::Widget& ust, const std::string& metin, const std::string& bg, const std::string& fg,
                  const ui::YaziTanimi& yazi, const tk::Secenekler& ek = {}) {
  tk::Secenekler kw = {{"-text", Obj(metin)}, {"-bg", Obj(bg)}, {"-fg", Obj(fg)}, {"-font", yazi.tcl(ust.y())}};
  kw.insert(kw.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(ust.y(), "label", ust, kw);
}

tk::Widget cerceve(const tk::Widget& ust, const std::string& bg, const tk::Secenekler& ek = {}) {
  tk::Secenekler kw = {{"-bg", Obj(bg)}};
  kw.insert(kw.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(ust.y(), "frame", ust, kw);
}

// Çip kurallarının renkleri o anki temadan.
CipPaleti cip_paleti() {
  return {.mavi = T::MAVI, .basari = T::BASARI, .uyari = T::UYARI, .lacivert = T::NAVY2, .yazi = T::YAZI,
          .yazi2 = T::YAZI2, .panel = T::PANEL};
}

}  // namespace

// Every box starts as a plain "ok" message with the page's window as its last field. Callers that
// ask a question overwrite tur and varsayilan on the returned value before showing it.
ui::IletiKutusu GorevlerSayfasi::kutu(std::string baslik, std::string metin, std::string simge) const {
  return {std::move(baslik), std::move(metin), std::move(simge), "ok", w_.yol()};
}

// ---------------------------------------------------------------- kuruluş

std::shared_ptr<GorevlerSayfasi> GorevlerSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, Gorevler& g,
                                                      const ui::KurucuIstegi& istek) {
  std::shared_ptr<GorevlerSayfasi> p(new GorevlerSayfasi(h, g));
  auto& y = s.y();
  p->w_ = s.widget();
  const tk::Widget& w = p->w_;
  // The interpreter keeps the page object under the window's path. This is the lasting owner: the
  // callbacks below and the section object only use pointers they must lock first.
  y.tut(w.yol(), "gorevler", p);
  std::weak_ptr<GorevlerSayfasi> zayif = p;
  // Wraps a member action as a parameterless command. The weak pointer matters because a widget
  // command holding a shared one would keep the page alive through its own widgets.
  auto cagir = [zayif](auto is) {
    return [zayif, is] {
      if (auto k = zayif.lock()) is(*k);
    };
  };
  p->yonetici_ = h.oturum.yonetici_mi();
  // A manager starts with the trash already unlocked; anyone else has to pass the approval in
  // cop_ac first.
  p->cop_acik_ = p->yonetici_;
  // Renkler kuruluştaki temadan; tema değişince sayfa yeniden kurulur.
  p->bg_ = T::ZEMIN;
  p->bord_ = T::KENAR;
  const std::string& bg = p->bg_;
  const std::string& bord = p->bord_;
  const std::string sekme = istek.sekme.value_or("");
  // A request for "cop" does not become the starting tab, because that would skip the approval.
  // The page starts on "not" and the last step of kur calls cop_ac. For example "gorev" starts on
  // "gorev", while an empty request and "cop" both start on "not".
  p->aktif_tab_ = !sekme.empty() && sekme != "cop" ? sekme : "not";

  // Sekme satırı: sekme düğmeleri, arama kutusu, sağda ortak üst çubuk.
  auto tab_f = cerceve(w, bg);
  tab_f.pack({{"-side", "top"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({12, 2})}});
  const std::pair<const char*, const char*> sekmeler[] = {{"Notlar", "not"}, {"Görevler", "gorev"}, {"🗑 Çöp", "cop"}};
  for (auto [yazi, anahtar] : sekmeler) {
    auto b = tk::Widget::olustur(y, "button", tab_f,
                                 {{"-text", yazi},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", T::f(9, true).tcl(y)},
                                  {"-cursor", "hand2"},
                                  {"-padx", 16},
                                  {"-pady", 6}});
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 3})}});
    // The lambda below outlives this loop, so it captures its own string rather than the loop's
    // pointer.
    const std::string a = anahtar;
    if (a == "cop")
      b.ayarla("-command", cagir([](GorevlerSayfasi& k) { k.cop_ac(); }));
    else
      b.ayarla("-command", cagir([a](GorevlerSayfasi& k) { k.tab_gec(a); }));
    p->tab_btns_[a] = b;
    p->tab_etiketleri_[a] = yazi;
  }
  ui::yenile_dugmesi(h.sayfalar.ust_cubuk(), tab_f, cagir([](GorevlerSayfasi& k) { k.yukle(); }), bg)
      .pack({{"-side", "right"}, {"-padx", Obj::liste({0, 4})}});
  p->ara_var_ = tk::Degisken(y, Obj(""));
  p->ara_var_.pencereye_bagla(w);
  // İpucu sekmeye göre değişir: gösterip gizlemek ipucu_tazele'nin.
  // Kutu satırda kalan yeri alır: dar pencerede kısalır, "✕" kesilmez.
  auto ara = ui::arama_kutusu(tab_f, p->ara_var_, bg, 14, std::nullopt);
  ara.cerceve.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({24, 0})}});
  p->ara_e_ = ara.giris;
  p->ipucu_ = ara.ipucu;
  // Only the hint follows the search text for now. The watcher that filters is added near the end
  // of kur, because filtrele needs the chip row, the card area and the detail pane to exist.
  p->ara_var_.izle(cagir([](GorevlerSayfasi& k) { k.ipucu_tazele(); }));

  // İnce çizgi ve çip satırı.
  cerceve(w, bord, {{"-height", 1}}).pack({{"-side", "top"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({6, 0})}});
  p->filtre_f_ = cerceve(w, T::GRI, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(bord)}});
  p->filtre_f_.pack({{"-side", "top"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 2})}});

  // Kart alanı: boyu sabit, içindekiler onu büyütmez; kalan yüksekliği alır.
  p->kuyu_ = T::KUYU;
  p->ressam_.emplace(KartRessami::Renkler{.kenar = p->bord_, .kuyu = p->kuyu_});
  const std::string& kuyu = p->kuyu_;
  p->kart_f_ = cerceve(w, kuyu, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(bord)}, {"-height", 260}});
  y.cagir({"pack", "propagate", p->kart_f_.yol(), 0});
  auto kart_sb = tk::Widget::olustur(y, "ttk::scrollbar", p->kart_f_, {{"-orient", "vertical"}});
  p->kart_cv_ = tk::Widget::olustur(y, "canvas", p->kart_f_, {{"-bg", Obj(kuyu)}, {"-highlightthickness", 0}, {"-bd", 0}});
  kart_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  p->kart_cv_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  // The grid asks for cards by index range as they are needed, so a long list does not need a
  // widget for each record at once. If the page has gone, it gets an empty list.
  p->izgara_ = ui::SanalIzgara::olustur(p->kart_cv_, kart_sb, {0, 0, 5, 5}, [zayif](std::size_t bas, std::size_t son) {
    auto k = zayif.lock();
    return k ? k->dilim_doldur(bas, son) : std::vector<tk::Widget>{};
  });
  p->kart_ic_ = cerceve(p->kart_cv_, kuyu);
  p->kart_pen_ = p->kart_cv_.komut("create", {"window", 0, 0, "-window", Obj(p->kart_ic_.yol()), "-anchor", "nw"}).metin();
  // Both the inner frame and the canvas report size changes to kart_alan: the first changes with
  // its content, the second with the window.
  p->kart_ic_.bagla("<Configure>", cagir([](GorevlerSayfasi& k) { k.kart_alan(); }));
  p->kart_cv_.bagla("<Configure>", cagir([](GorevlerSayfasi& k) { k.kart_alan(); }));
  for (const auto* t : {&p->kart_cv_, &p->kart_ic_})
    t->bagla("<MouseWheel>", [zayif](const tk::Olay& e) {
      auto k = zayif.lock();
      return k ? k->tekerlek(e) : tk::Sonuc::Devam;
    });

  // Ayrıntı bölmesi: her kayıtta 120 piksel; uzun metin kendi içinde kayar.
  p->dbg_ = T::PANEL;
  const std::string& dbg = p->dbg_;
  p->detay_f_ = cerceve(w, dbg, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(bord)}, {"-height", 120}});
  y.cagir({"pack", "propagate", p->detay_f_.yol(), 0});
  auto d_ust = cerceve(p->detay_f_, dbg);
  d_ust.pack({{"-side", "top"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 4})}});
  p->d_baslik_ = etiket(d_ust, "Bir kayıt seçin", dbg, T::YAZI2, T::f(12, true), {{"-anchor", "w"}});
  p->d_baslik_.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 12})}});
  p->d_sag_ = etiket(d_ust, "", dbg, T::YAZI, T::f(10, true), {{"-anchor", "e"}});
  p->d_sag_.pack({{"-side", "right"}});
  p->d_rozet_ = cerceve(d_ust, dbg);
  p->d_rozet_.pack({{"-side", "left"}});
  auto d_orta = cerceve(p->detay_f_, dbg);
  d_orta.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 12}, {"-pady", Obj::liste({2, 8})}});
  p->d_orta_bl_ = etiket(d_orta, "", dbg, T::MAVI, T::f(8, true), {{"-anchor", "w"}});
  p->d_orta_bl_.pack({{"-fill", "x"}});
  auto m_f = cerceve(d_orta, T::ZEMIN, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(bord)}});
  m_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({2, 0})}});
  auto m_sb = tk::Widget::olustur(y, "ttk::scrollbar", m_f, {{"-orient", "vertical"}});
  m_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  // The text widget and its scrollbar refer to each other: the text reports its position through
  // -yscrollcommand, and the bar's -command, set afterwards, moves the text. The widget stays
  // disabled so the user cannot type in it; metni_yaz opens it briefly to change the content.
  p->d_metin_ = tk::Widget::olustur(y, "text", m_f,
                                    {{"-bg", Obj(T::ZEMIN)},
                                     {"-fg", Obj(T::YAZI)},
                                     {"-relief", "flat"},
                                     {"-bd", 0},
                                     {"-font", T::f(9).tcl(y)},
                                     {"-height", 3},
                                     {"-wrap", "word"},
                                     {"-state", "disabled"},
                                     {"-cursor", "arrow"},
                                     {"-yscrollcommand", Obj(m_sb.yol() + " set")}});
  m_sb.ayarla("-command", Obj(p->d_metin_.yol() + " yview"));
  p->d_metin_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 6}, {"-pady", 4}});

  // Eylem şeridinin çerçevesi, sonra ayrıntı bölmesi alta; kart alanı aradaki bütün yüksekliği alır.
  p->btn_f_ = cerceve(w, bg);
  p->btn_f_.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 10}, {"-pady", 8}});
  p->detay_f_.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 4})}});
  // Tk's packer hands out space in call order. The card area is packed last, so in a low window it
  // shrinks first, and the action strip and the detail pane keep their height.
  p->kart_f_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 6})}});

  // Kartların tek bağ etiketi: tık seçer, çift tık düzenler, tekerlek ızgarayı kaydırır.
  p->kart_etiketi_ = "MvGorevKarti" + std::to_string(++etiket_sayaci);
  std::vector<tk::BagId> baglar;
  baglar.push_back(y.bagla(p->kart_etiketi_, "<Button-1>", [zayif](const tk::Olay& e) {
    // Görev satırının tamamlama düğmesinin kendi işi var: ona basmak satırı seçmez.
    if (auto k = zayif.lock())
      if (auto a = k->karti_bul(e.W); a && !k->dugmede(e.W)) k->kart_sec(*a);
    return tk::Sonuc::Devam;
  }, false));
  // On the second press Tk runs only the more specific double-click binding of this tag, so the
  // card is selected here again before the editor opens on the selection.
  baglar.push_back(y.bagla(p->kart_etiketi_, "<Double-1>", [zayif](const tk::Olay& e) {
    if (auto k = zayif.lock())
      if (auto a = k->karti_bul(e.W)) {
        k->kart_sec(*a);
        k->duzenle();
      }
    return tk::Sonuc::Devam;
  }, false));
  baglar.push_back(y.bagla(p->kart_etiketi_, "<MouseWheel>", [zayif](const tk::Olay& e) {
    auto k = zayif.lock();
    return k ? k->tekerlek(e) : tk::Sonuc::Devam;
  }, false));
  // These bindings belong to a tag name, not to a window, so destroying the page's widgets would
  // leave them in the interpreter. They are removed by hand when the page window is cleaned up.
  w.temizlikte([&y, baglar] {
    for (const auto& b : baglar) ui::bag_sok(y, b);
  });

  // Ok tuşları sayfanın bağıyla: yalnızca sayfa öndeyken ve üstünde kart yokken.
  for (const char* ok : {"Up", "Down", "Left", "Right"}) {
    s.bind(std::string("<") + ok + ">", [zayif](const tk::Olay& e) {
      auto k = zayif.lock();
      return k ? k->kart_ok(e.keysym) : tk::Sonuc::Devam;
    });
  }
  // Attached just before the first tab_gec, when everything filtrele touches has been built.
  p->ara_var_.izle(cagir([](GorevlerSayfasi& k) { k.filtrele(); }));

  // Sekme geçişi bütünüyle (sekme aynı olsa da), ilk yükleme işçide: başka bir terminal veritabanını
  // tutarken sayfa beklemeden kurulur, kayıtlar gelince çizilir (ilk kart seçilir).
  p->tab_gec(p->aktif_tab_);
  // Giriş kartı açıkken önceden okunan varsa sayfa onunla çizilir; arkadaki okuma yine gelir, aynıysa
  // (imza) hiçbir öğeye dokunmaz.
  if (auto o = g.on_okuma_al()) {
    p->kayitlar_ = std::move(o->kayitlar);
    p->ozetler_ = std::move(o->ozetler);
    p->okunanla_ciz();
  }
  // Runs even when the early records were drawn, because those may be out of date.
  p->yukle_arkada();
  // Comes last so that the approval question appears over a finished page. If it is refused, the
  // user simply stays on the notes tab.
  if (sekme == "cop") p->cop_ac();
  return p;
}

// ---------------------------------------------------------------- yükleme

void GorevlerSayfasi::yukle() {
  // Raising the number makes any background read still under way out of date, so its older result
  // cannot overwrite what is read here.
  ++okuma_no_;
  // Öbür bilgisayarların işaretleri de bu yüklemede sayılsın.
  g_.gorev_tamamlananlari_yukle();
  // Emptied before reading, so after a failure the page shows what was read this time, not a
  // mixture with the previous load.
  kayitlar_ = {};
  std::optional<std::string> hata;
  try {
    auto con = g_.baglan();
    kayitlari_oku(con, kayitlar_);
  } catch (const std::exception& e) {
    hata = e.what();
  }
  // The summaries are derived from the records and are used alongside them in the signature and
  // the chip counts, so they are rebuilt whenever the lists change.
  ozetler_ = kayit_ozetleri(kayitlar_);
  // Okunabilen kadarıyla sürer: listeler o anda neyse sayfa onu gösterir.
  if (hata) h_.iletiler.goster(kutu("Yükleme Hatası", *hata, "error"));
  okunanla_ciz();
}

// Reads on a worker and hands the result to the main thread. Everything the worker needs (day key,
// connection maker, sender) is fetched here first, so the worker itself never touches the page.
// Each call takes a new number, and only the newest result is used: if read 4 is running and yukle
// raises the number to 5, the result of 4 is dropped when it arrives.
void GorevlerSayfasi::yukle_arkada() {
  const std::uint64_t no = ++okuma_no_;
  ++arkada_suren_;
  const std::string gun = g_.gorev_gun_anahtari();
  auto baglan = g_.baglayici();
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  auto gonder = w_.y().gonderici();
  core::arkada_calistir([zayif, gonder, baglan, gun, no] {
    struct Okunan {
      // Stays empty when the marks could not be read, which is different from a day with no marks.
      // In the empty case the marks in memory are left alone.
      std::optional<std::set<std::int64_t>> yapildi;
      Kayitlar kayitlar;
      KayitOzetleri ozetler;
      std::optional<std::string> hata;
    };
    auto o = std::make_shared<Okunan>();
    // The marks and the records are read in separate blocks, so a failure with the marks is only
    // logged and the records are still loaded.
    try {
      auto con = baglan();
      o->yapildi = gorev_tamamlananlari_oku(con, gun);
    } catch (...) {
      core::gunluk_yaz("gorev", "Tamamlananlar okunamadi", core::hata_bilgisi(std::current_exception()));
    }
    try {
      auto con = baglan();
      kayitlari_oku(con, o->kayitlar);
    } catch (const std::exception& e) {
      o->hata = e.what();
    }
    // Computed on the worker so that the main thread only has to move finished data into place.
    o->ozetler = kayit_ozetleri(o->kayitlar);
    gonder([zayif, o, gun, no] {
      auto p = zayif.lock();
      // Counted down before the checks below, because a read that is dropped as out of date has
      // still finished.
      if (p) --p->arkada_suren_;
      if (!p || p->okuma_no_ != no || !p->w_.winfo_exists()) return;
      // The marks go in before okunanla_ciz, which includes them in its signature. They are stored
      // with the day they were read for, even if midnight has passed since.
      if (o->yapildi) p->g_.gorev_tamamlananlari_koy(gun, std::move(*o->yapildi));
      p->kayitlar_ = std::move(o->kayitlar);
      p->ozetler_ = std::move(o->ozetler);
      if (o->hata) p->h_.iletiler.goster(p->kutu("Yükleme Hatası", *o->hata, "error"));
      p->okunanla_ciz();
    });
  });
}

void GorevlerSayfasi::okunanla_ciz() {
  // The signature also takes in the marks and the current time, since what a card shows can change
  // without any record changing. When it matches the last one drawn, no widget is touched. Code
  // that needs a redraw regardless resets son_imza_.
  auto imza = yukleme_imzasi(ozetler_, g_.gorev_yapildi(), g_.simdi());
  if (son_imza_ && *son_imza_ == imza) return;
  son_imza_ = std::move(imza);
  sayilari_guncelle();
  // Passing false keeps the user's active filter across a reload, as long as its chip still
  // exists.
  cipleri_kur(false);
  filtrele();
}

// Uses the section's clock rather than the system's, so a test that replaces the clock also moves
// the page's idea of today.
std::chrono::year_month_day GorevlerSayfasi::bugun() const { return zamani(g_.simdi()).takvim(); }

bool GorevlerSayfasi::bugun_var(const Kayit& g) const { return data::gorev_bugun_var_mi(g, bugun()); }

// ---------------------------------------------------------------- sekmeler

void GorevlerSayfasi::tab_gec(const std::string& anahtar) {
  // During kur aktif_tab_ already holds the starting tab, so comparing names alone would skip the
  // first setup. tab_kurulu_ lets that first call through; afterwards, clicking the open tab keeps
  // its search, filter and selection.
  if (anahtar == aktif_tab_ && tab_kurulu_) return;
  tab_kurulu_ = true;
  aktif_tab_ = anahtar;
  for (const auto& [a, b] : tab_btns_) {
    const bool bu = a == anahtar;
    b.ayarla({{"-bg", Obj(bu ? T::MAVI : T::GRI)},
              {"-fg", Obj(bu ? std::string("#FFFFFF") : T::YAZI2)},
              {"-activebackground", Obj(bu ? T::MAVI : T::GRI)},
              {"-activeforeground", Obj(bu ? std::string("#FFFFFF") : T::YAZI2)}});
  }
  // The selection is a tab type plus an id, so it would mean nothing in the new tab.
  secili_.reset();
  // aktif_tab_ has to be set before this write, because the search variable's watchers run
  // ipucu_tazele and filtrele, which both read it. The calls below then bring the hint, chips,
  // buttons and cards into line with the new tab.
  ara_var_.ata(Obj(""));
  ipucu_tazele();
  cipleri_kur();
  butonlari_kur();
  filtrele();
}

void GorevlerSayfasi::cop_ac() {
  // Already unlocked, by a manager's session or by an earlier approval on this page, so no
  // question is asked.
  if (cop_acik_) {
    tab_gec("cop");
    return;
  }
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  // Bir şifre sayfanın ömrü boyunca yeter; iptalde hiçbir şey değişmez.
  h_.oturum.yonetici_onayi(
      [zayif] {
        if (auto k = zayif.lock()) {
          // Set before the switch, because eylem_durumu passes this flag to the rules that allow
          // or block trash actions.
          k->cop_acik_ = true;
          k->tab_gec("cop");
        }
      },
      "Çöp kutusu", {});
}

// ---------------------------------------------------------------- arama ve çipler

void GorevlerSayfasi::ipucu_tazele() {
  // İpucu yalnızca süs.
  tk::sessiz_gec([&] {
    // If a tab has no hint text, the label is left as it is.
    const auto metin = arama_ipucu(aktif_tab_);
    if (!metin) return;
    ui::etikete_sigdir(ipucu_, std::string(*metin));
    // The hint lies over the entry field, so it is shown only while the field is empty; otherwise
    // it would cover what the user typed.
    if (ara_var_.metin().empty())
      ui::giris_ipucu_yerlestir(ipucu_, ara_e_);
    else
      ipucu_.place_forget();
  });
}

bool GorevlerSayfasi::suzgec_acik() const { return tasks::suzgec_acik(ara_var_.metin(), filtre_); }

std::vector<Gorunen> GorevlerSayfasi::gorunen() const {
  return gorunenler(kayitlar_, aktif_tab_, ara_var_.metin(), filtre_, bugun());
}

// Updates the chip counts, then works out the visible list once and uses it for both the result
// text and the cards, so the number shown matches what is drawn. The result text is blank when no
// search or filter is active.
void GorevlerSayfasi::filtrele() {
  cip_sayilari();
  const auto liste = gorunen();
  // Sonuç yazısı yalnızca bilgi.
  tk::sessiz_gec([&] {
    if (cip_sonuc_)
      cip_sonuc_->ayarla("-text", Obj(suzgec_acik() ? std::to_string(liste.size()) + " kayıt" : std::string()));
  });
  kartlari_ciz(liste);
}

// Rebuilds the chip row only when the tab or its set of chips has changed, or when sifirla asks
// for it. Otherwise repainting is enough, which avoids flicker on every reload.
void GorevlerSayfasi::cipleri_kur(bool sifirla) {
  const CipTanimi t = cip_tanimi(aktif_tab_, kayitlar_, cip_paleti());
  auto anahtar = std::make_pair(aktif_tab_, t.cipler);
  if (!sifirla && cip_son_ == anahtar) {
    cip_boya();
    return;
  }
  cip_son_ = std::move(anahtar);
  // This also destroys the dividers and the result label, so the button list, the counts and
  // cip_sonuc_ are cleared right after; they would otherwise refer to destroyed widgets.
  for (const auto& c : filtre_f_.winfo_children()) c.destroy();
  cip_btn_.clear();
  cip_sayi_.clear();
  cip_sonuc_.reset();
  // Veri tazelenince açık süzgeç çipi yerinde kaldıkça açık kalır.
  for (const auto grup : FILTRE_GRUPLARI) {
    auto* d = filtre_.grup(grup);
    // A filter survives only if the new row still has a chip with the same group and value.
    // Without this check the list could stay narrowed by a filter that no chip shows and no click
    // could remove.
    const bool gecerli = *d && std::any_of(t.cipler.begin(), t.cipler.end(), [&](const Cip& c) {
                           return c.grup == grup && c.deger == **d;
                         });
    if (sifirla || !gecerli) d->reset();
  }
  auto& y = filtre_f_.y();
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  bool ilk = true;
  for (const auto& c : t.cipler) {
    auto b = tk::Widget::olustur(y, "button", filtre_f_,
                                 {{"-text", Obj(c.etiket)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", T::f(8, true).tcl(y)},
                                  {"-cursor", "hand2"},
                                  {"-padx", 11},
                                  {"-pady", 4}});
    // Group and value are copied into the command because the chip definitions disappear when this
    // method returns.
    b.ayarla("-command", [zayif, grup = c.grup, deger = c.deger] {
      if (auto k = zayif.lock()) k->cip_bas(grup, deger);
    });
    b.pack({{"-side", "left"}, {"-pady", 5}, {"-padx", ilk ? Obj::liste({10, 4}) : Obj::liste({0, 4})}});
    ilk = false;
    // A thin divider follows those chips the definition lists in ayrac.
    if (t.ayrac.count({c.grup, c.deger}))
      cerceve(filtre_f_, T::KENAR, {{"-width", 1}, {"-height", 18}})
          .pack({{"-side", "left"}, {"-padx", 8}});
    cip_btn_.push_back({{c.grup, c.deger}, {b, c.renk}});
    // This map is not cleared with the others. cip_boya looks up only keys found in cip_btn_, and
    // each of those was written here when its button was made.
    cip_etiket_[{c.grup, c.deger}] = c.etiket;
  }
  cip_sonuc_ = etiket(filtre_f_, "", T::GRI, T::YAZI2, T::f(8));
  cip_sonuc_->pack({{"-side", "left"}, {"-padx", 10}});
  cip_boya();
}

void GorevlerSayfasi::cip_boya() {
  const CipPaleti paleti = cip_paleti();
  for (const auto& [a, br] : cip_btn_) {
    const auto& [b, renk] = br;
    // Gitmiş çip atlanır.
    tk::sessiz_gec([&] {
      const auto* d = filtre_.grup(a.first);
      // A chip is lit when its group's filter holds exactly its value; an empty filter matches
      // none.
      const bool acik = d && *d == a.second;
      // A chip without a count is drawn with its label alone, which is different from a count of
      // zero.
      const auto it = cip_sayi_.find(a);
      const CipRenkleri r = cip_renkleri(acik, renk, paleti);
      b.ayarla({{"-text", Obj(cip_yazisi(cip_etiket_.at(a), it == cip_sayi_.end() ? std::nullopt : it->second))},
                {"-bg", Obj(r.bg)},
                {"-fg", Obj(r.fg)},
                {"-activebackground", Obj(r.abg)},
                {"-activeforeground", Obj(r.afg)}});
    });
  }
}

// Each group holds at most one value. If the group holds "a", pressing "a" clears it and pressing
// "b" replaces it; the other groups keep their values.
void GorevlerSayfasi::cip_bas(const std::string& grup, const std::string& deger) {
  auto* d = filtre_.grup(grup);
  if (!d) return;
  if (*d == deger)
    d->reset();
  else
    *d = deger;
  cip_boya();
  filtrele();
}

void GorevlerSayfasi::cip_sayilari() {
  // Old numbers are cleared first, so a chip that gets no count this time does not keep the last
  // one.
  for (auto& [a, n] : cip_sayi_) n.reset();
  std::vector<Cip> cipler;
  // Counting needs only group and value, so label and colour stay empty.
  for (const auto& [a, br] : cip_btn_) cipler.push_back({a.first, a.second, {}, {}});
  try {
    // The whole result is computed before the loop stores anything, so an exception leaves no
    // half-filled counts. The labels on screen then stay as they are until the next repaint.
    for (const auto& [a, n] : tasks::cip_sayilari(aktif_tab_, cipler, kayitlar_, ozetler_, bugun())) cip_sayi_[a] = n;
  } catch (const std::exception&) {
    return;
  }
  cip_boya();
}

void GorevlerSayfasi::sayilari_guncelle() {
  // These are the totals of the loaded lists, so searching or filtering does not change the
  // numbers on the tabs.
  const std::pair<const char*, std::size_t> sayilar[] = {
      {"not", kayitlar_.notlar.size()}, {"gorev", kayitlar_.gorevler.size()}, {"cop", kayitlar_.cop.size()}};
  try {
    for (const auto& [a, n] : sayilar) {
      const auto& b = tab_btns_.at(a);
      b.ayarla("-text", Obj(sekme_yazisi(tab_etiketleri_.at(a), n)));
    }
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Sayaç yalnızca bilgi.
  }
}

// Pairs each chip's key with its button, in the order the chips stand in the row.
std::vector<std::pair<CipAnahtari, tk::Widget>> GorevlerSayfasi::cip_dugmeleri() const {
  std::vector<std::pair<CipAnahtari, tk::Widget>> r;
  for (const auto& [a, br] : cip_btn_) r.push_back({a, br.first});
  return r;
}

// ---------------------------------------------------------------- ayrıntı bölmesi

void GorevlerSayfasi::metni_yaz(const std::string& metin) {
  // Tk ignores inserts and deletes on a disabled text widget, even from code, so it is set to
  // normal for the change and disabled again afterwards.
  d_metin_.ayarla("-state", Obj("normal"));
  d_metin_.komut("delete", {"1.0", "end"});
  if (!metin.empty()) d_metin_.komut("insert", {"1.0", metin});
  d_metin_.ayarla("-state", Obj("disabled"));
}

void GorevlerSayfasi::detay_temizle() {
  // Forgetting the last content makes detay_goster draw in full next time, even if the same record
  // is selected again.
  detay_imza_.reset();
  d_baslik_.ayarla({{"-text", Obj("Bir kayıt seçin")}, {"-fg", Obj(T::YAZI2)}});
  d_sag_.ayarla("-text", Obj(""));
  for (const auto& c : d_rozet_.winfo_children()) c.destroy();
  d_orta_bl_.ayarla("-text", Obj(""));
  metni_yaz("");
}

void GorevlerSayfasi::rozet(const std::string& metin, const std::string& deger, const std::string& renk) {
  auto kap = cerceve(d_rozet_, T::GRI, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(bord_)}});
  kap.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
  etiket(kap, metin, T::GRI, T::YAZI2, T::f(7, true)).pack({{"-side", "left"}, {"-padx", Obj::liste({7, 4})}, {"-pady", 3}});
  // An empty colour means the normal text colour.
  etiket(kap, deger, T::GRI, renk.empty() ? T::YAZI : renk, T::f(9, true))
      .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-pady", 3}});
}

void GorevlerSayfasi::detay_goster() {
  // The content depends on the record, today's marks and the clock, so it is computed again on
  // each call. No content means nothing to show, and the pane goes back to its placeholder.
  auto d = detay_icerigi(secili_ ? secili_->first : std::string(), secili_kayit(), g_.gorev_yapildi(), g_.simdi());
  if (!d) {
    detay_temizle();
    return;
  }
  // Unchanged content is not written again, because rewriting the text would throw away the user's
  // scroll position in a long note.
  if (detay_imza_ == d) return;
  for (const auto& c : d_rozet_.winfo_children()) c.destroy();
  for (const auto& r : d->rozetler) rozet(r.metin, r.deger, r.renk);
  d_baslik_.ayarla({{"-text", Obj(d->baslik)}, {"-fg", Obj(d->baslik_renk)}});
  d_sag_.ayarla("-text", Obj(d->sag));
  d_orta_bl_.ayarla("-text", Obj(d->orta));
  metni_yaz(d->metin);
  // Stored only after everything has been drawn, so if a widget call throws, the next call tries
  // again instead of taking the pane as up to date.
  detay_imza_ = std::move(d);
}

// ---------------------------------------------------------------- eylem şeritleri

void GorevlerSayfasi::butonlari_kur() {
  // Strips are hidden, not destroyed. Each tab's strip is built the first time the tab opens and
  // then reused, so its buttons reflect the rights the page had at that moment.
  for (const auto& [a, f] : btn_seritleri_)
    if (a != aktif_tab_) f.pack_forget();
  auto it = btn_seritleri_.find(aktif_tab_);
  if (it == btn_seritleri_.end()) {
    it = btn_seritleri_.emplace(aktif_tab_, cerceve(btn_f_, bg_)).first;
    serit_kur(it->second);
  }
  it->second.pack({{"-fill", "x"}});
}

// Chooses the buttons by aktif_tab_, so it must run after the tab has changed. On the tasks tab
// everyone gets the completion button, while adding, editing and deleting need manager rights. Any
// key other than "gorev" and "cop" gets the note buttons.
void GorevlerSayfasi::serit_kur(const tk::Widget& serit) {
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  auto cagir = [zayif](auto is) -> tk::Geri {
    return [zayif, is] {
      if (auto k = zayif.lock()) is(*k);
    };
  };
  const tk::Secenekler sol = {{"-side", "left"}, {"-padx", Obj::liste({0, 8})}};
  // Passed to the editors to run after a successful save, so the page reloads at once and shows
  // the new record.
  auto yukle_cb = [zayif] {
    if (auto k = zayif.lock()) k->yukle();
  };
  if (aktif_tab_ == "gorev") {
    if (yonetici_)
      T::btn(serit, "+ Yeni Görev", cagir([yukle_cb](GorevlerSayfasi& k) { k.g_.gorev_ekle_dialog(yukle_cb); }),
             "birincil")
          .pack(sol);
    T::btn(serit, "✓ Tamamlandı", cagir([](GorevlerSayfasi& k) { k.tamamla_cevir(); }), "basari").pack(sol);
    if (yonetici_) {
      T::btn(serit, "Düzenle", cagir([](GorevlerSayfasi& k) { k.duzenle(); }), "navy").pack(sol);
      T::btn(serit, "Sil", cagir([](GorevlerSayfasi& k) { k.sil(); }), "tehlike").pack({{"-side", "left"}});
    }
  } else if (aktif_tab_ == "cop") {
    T::btn(serit, "↩ Geri Al", cagir([](GorevlerSayfasi& k) { k.geri_al(); }), "basari").pack(sol);
    T::btn(serit, "Kalıcı Sil", cagir([](GorevlerSayfasi& k) { k.kalici_sil(); }), "tehlike").pack(sol);
    T::btn(serit, "Çöpü Boşalt", cagir([](GorevlerSayfasi& k) { k.copu_bosalt(); }), "navy")
        .pack({{"-side", "right"}});
  } else {
    T::btn(serit, "+ Yeni Not", cagir([yukle_cb](GorevlerSayfasi& k) { k.g_.not_ekle_dialog(yukle_cb); }),
           "birincil")
        .pack(sol);
    T::btn(serit, "Düzenle", cagir([](GorevlerSayfasi& k) { k.duzenle(); }), "navy").pack(sol);
    T::btn(serit, "Sil", cagir([](GorevlerSayfasi& k) { k.sil(); }), "tehlike").pack({{"-side", "left"}});
  }
}

// ---------------------------------------------------------------- tamamlama ve düzenleme

EylemDurumu GorevlerSayfasi::eylem_durumu() const {
  // Gathers what the action rules need into one value, so whether an action is allowed is decided
  // by eylem_engeli and not separately in each handler.
  return {aktif_tab_, secili_ ? secili_->first : std::string(), secili_kayit(), yonetici_, cop_acik_};
}

bool GorevlerSayfasi::engellendi(const std::optional<Engel>& e) const {
  // Returns true for every block, with or without a message: a silent one stops the action but
  // shows no box.
  if (!e) return false;
  if (!e->sessiz()) h_.iletiler.goster(kutu(e->baslik, e->metin, e->simge));
  return true;
}

// Without an argument it toggles the selected task; with one, that record takes the place of the
// selection for the rule check and the toggle.
void GorevlerSayfasi::tamamla_cevir(const Kayit* g) {
  EylemDurumu d = eylem_durumu();
  if (g) d.secili = {g, nullptr};
  if (engellendi(eylem_engeli(Eylem::Tamamla, d))) return;
  g = d.secili.kayit;
  const auto* id = kolon(*g, "id");
  if (!id) return;
  const std::int64_t gid = id->tam();
  // The new state is the opposite of the one in memory: if 7 is in the set its mark is removed,
  // otherwise it is added. The write's default also changes memory when the table cannot be
  // written, so the click still shows.
  g_.gorev_tamamla_yaz(gid, !g_.gorev_yapildi().count(gid));
  // The toggled task becomes the selected card, including when its own button was used.
  secili_ = KartAnahtari{"gorev", std::to_string(gid)};
  // Bellekten çizilen işaret yazılamamış olabilir: sonraki yükleme imzası aynı bulsa da çizsin.
  son_imza_.reset();
  kartlari_ciz();
}

void GorevlerSayfasi::duzenle() {
  // Both editors return as soon as their window is built, so the reload happens later, through
  // yukle_cb.
  const EylemDurumu e = eylem_durumu();
  if (engellendi(eylem_engeli(Eylem::Duzenle, e))) return;
  const Secili s = e.secili;
  const std::string tur = e.secim_turu;
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  auto yukle_cb = [zayif] {
    if (auto k = zayif.lock()) k->yukle();
  };
  if (tur == "gorev") {
    g_.gorev_ekle_dialog(yukle_cb, *s.kayit);
    return;
  }
  std::vector<data::Deger> d;
  // The note is rebuilt as a row in the order of NOT_KOLONLARI, because not_kaydi receives a row
  // without column names. A missing column gets an empty value instead of being skipped; otherwise
  // every later column would shift by one place.
  for (const auto k : NOT_KOLONLARI) {
    const auto* v = kolon(*s.kayit, k);
    d.push_back(v ? *v : data::Deger());
  }
  g_.not_ekle_dialog(yukle_cb, not_kaydi(data::Satir(std::move(d))));
}

// ---------------------------------------------------------------- çöp

bool GorevlerSayfasi::islem(const char* baslik, const std::function<void(data::Baglanti&)>& is) {
  // The connection lives only inside this block, so it is gone before yukle opens its own. On an
  // exception the user sees the message under the given title, and both selection and lists stay
  // as they were.
  try {
    auto con = g_.baglan();
    is(con);
  } catch (const std::exception& e) {
    h_.iletiler.goster(kutu(baslik, e.what(), "error"));
    return false;
  }
  secili_.reset();
  // Deyimler hiçbir satıra uymamış olabilir (başka terminal önce davrandı): seçim kalktı, yine çizilsin.
  son_imza_.reset();
  // Reads on this thread, so the list already reflects the change when the handler returns.
  yukle();
  return true;
}

void GorevlerSayfasi::sil() {
  // The rules are checked before the question, so nobody is asked to confirm something that will
  // then be refused.
  const EylemDurumu e = eylem_durumu();
  if (engellendi(eylem_engeli(Eylem::Sil, e))) return;
  const Secili s = e.secili;
  const std::string tur = e.secim_turu;
  auto soru = kutu("Çöpe Taşı", cope_tasi_sorusu(kayit_adi(*s.kayit)), "question");
  soru.tur = "yesno";
  soru.varsayilan = "no";  // silme sorusunda Enter silmesin
  if (h_.iletiler.goster(soru) != "yes") return;
  const std::int64_t id = kolon(*s.kayit, "id") ? kolon(*s.kayit, "id")->tam() : 0;
  // The deletion time comes from the section's clock and is stored to the minute, as in
  // "2024-03-05 09:07".
  const std::string zaman = core::zaman_yaz(zamani(g_.simdi()), "%Y-%m-%d %H:%M");
  const std::string silen = h_.oturum.aktif_personel();
  islem("Silme Hatası", [&](data::Baglanti& con) { cope_tasi(con, tur, id, zaman, silen); });
}

// Returns null when the action is blocked, and by then any message has been shown, so callers just
// return.
const CopKaydi* GorevlerSayfasi::cop_secili() const {
  const EylemDurumu e = eylem_durumu();
  return engellendi(eylem_engeli(Eylem::CopIslemi, e)) ? nullptr : e.secili.cop;
}

void GorevlerSayfasi::geri_al() {
  const CopKaydi* k = cop_secili();
  if (!k) return;
  // The copy does not depend on the page's lists, which a reload replaces.
  const CopKaydi c = *k;
  islem("Geri Alma Hatası", [&](data::Baglanti& con) { tasks::geri_al(con, c.tur, c.id); });
}

void GorevlerSayfasi::kalici_sil() {
  const CopKaydi* k = cop_secili();
  if (!k) return;
  // Copied before the question box opens, so the item deleted is the one named in the question.
  const CopKaydi c = *k;
  auto soru = kutu("Kalıcı Sil", kalici_sil_sorusu(kayit_adi(c)), "warning");
  soru.tur = "yesno";
  soru.varsayilan = "no";  // geri dönüşü yok: Enter silmesin
  if (h_.iletiler.goster(soru) != "yes") return;
  islem("Silme Hatası", [&](data::Baglanti& con) { tasks::kalici_sil(con, c.tur, c.id); });
}

void GorevlerSayfasi::copu_bosalt() {
  // Splits the trash into what will go and how many items stay, so the question can give both
  // numbers.
  const CopBosaltma b = copu_bosaltma(kayitlar_.cop, cop_acik_);
  if (engellendi(b.engel)) return;
  const std::vector<CopKaydi>& gidecek = b.gidecek;
  auto soru = kutu("Çöpü Boşalt", copu_bosalt_sorusu(gidecek.size(), b.kalan), "warning");
  soru.tur = "yesno";
  soru.varsayilan = "no";  // geri dönüşü yok: Enter silmesin
  if (h_.iletiler.goster(soru) != "yes") return;
  // Deletes the same list that the question counted. Items that another terminal put in the trash
  // meanwhile are not in it and remain.
  islem("Silme Hatası", [&](data::Baglanti& con) { tasks::copu_bosalt(con, gidecek); });
}

// ---------------------------------------------------------------- bölüm

std::string GorevlerBolumu::zemin() const { return T::ZEMIN; }

// Called again when the page is rebuilt, for instance after a theme change; sayfa_ then points to
// the new page.
void GorevlerBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) { sayfa_ = GorevlerSayfasi::kur(s, h_, g_, istek); }

// Runs when a page that already exists is brought to the front. Without a tab in the request, the
// user's tab, search and selection stay as they were. The trash goes through cop_ac so the
// approval applies here too, and an error is logged instead of reaching the caller.
void GorevlerBolumu::one_geldi(ui::Sayfa&, const ui::KurucuIstegi& istek) {
  auto p = sayfa_.lock();
  if (!p || !istek.sekme || istek.sekme->empty()) return;
  try {
    if (*istek.sekme == "cop")
      p->cop_ac();
    else
      p->tab_gec(*istek.sekme);
  } catch (...) {
    core::hata_yaz("gorev", "Gorevler sekmesine gecilemedi", core::hata_bilgisi(std::current_exception()));
  }
}

// Uses the background read so the caller does not wait for the database. If nothing has changed,
// the signature check leaves the page untouched.
void GorevlerBolumu::yenile() {
  if (auto p = sayfa_.lock()) p->yukle_arkada();
}

}  // namespace morvadelin::tasks
