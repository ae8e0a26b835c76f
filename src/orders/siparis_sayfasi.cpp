/*
 * Shows the orders being prepared as a scrollable grid of cards, with search, filter chips and a
 * detail panel. A worker reads the rows, uygula turns them into display rows in tum_, and filtrele
 * passes them first to a hidden table and then to the cards. The hidden table owns the selection:
 * clicks, arrow keys and jumps set it there, and its selection event fills the panel. Rows and
 * panel each have a counter (yuk_seq_, panel_seq_), so a late worker result is dropped. Workers do
 * not touch widgets; they post their results back to the UI thread, and callbacks hold weak
 * pointers so that they do nothing once the page is gone.
 */
#include "orders/siparis_sayfasi.h"

#include <algorithm>
#include <array>
#include <set>
#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/acilis_ortami.h"
#include "ui/arama_kutusu.h"
#include "ui/is_dugmesi.h"
#include "ui/tema.h"
#include "ui/tuval_yazisi.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::orders {

using tk::Obj;
using ui::T;

namespace {

// The order here fixes the meaning of the value lists: degerler fills the columns by position, so
// a column added or moved here has to change there and in tablo_degerleri too.
constexpr std::array<const char*, 9> KOLON = {"no",    "hasta", "telefon", "tarih",   "bekleme",
                                              "ucret", "cikis", "depo",    "personel"};

std::vector<Obj> degerler(const SiparisSatiri& s) {
  return {Obj(s.no),    Obj(s.hasta), Obj(s.telefon), Obj(s.tarih),   Obj(s.bekleme),
          Obj(s.ucret), Obj(s.cikis), Obj(s.depo),    Obj(s.personel)};
}

// Tablonun sütunlarındaki değerler, karşılaştırma için.
std::array<std::string, 9> tablo_degerleri(const SiparisSatiri& s) {
  // Has to cover the same fields as degerler. tabloyu_esitle compares these to decide whether the
  // table row needs rewriting; a field left out would leave an old value in the table.
  return {s.no, s.hasta, s.telefon, s.tarih, s.bekleme, s.ucret, s.cikis, s.depo, s.personel};
}

}  // namespace

// The clock can be supplied through b_.simdi; when that function is empty the real time is used.
core::Zaman SiparisSayfasi::simdi() const { return b_.simdi ? b_.simdi() : core::Zaman::simdi(); }

// Builds the whole page and starts the first load. The object is owned by a shared_ptr from the
// start because the loading code calls weak_from_this, which gives an empty pointer without such
// an owner.
std::shared_ptr<SiparisSayfasi> SiparisSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, SiparisSayfasiBaglari b) {
  std::shared_ptr<SiparisSayfasi> k(new SiparisSayfasi(h, std::move(b)));
  auto& y = s.y();
  k->w_ = s.widget();
  const tk::Widget& w = k->w_;
  // The callbacks below and SiparisBolumu keep weak pointers, so the reference handed over here is
  // the one that can keep the page alive after this function returns.
  y.tut(w.yol(), "siparisler", k);
  std::weak_ptr<SiparisSayfasi> zayif = k;
  // Wraps an action on the page as a callback without arguments. Capturing k itself would let the
  // page's own widgets keep it alive; with the weak pointer the action is skipped when the page
  // has gone.
  auto cagir = [zayif](auto is) {
    return [zayif, is] {
      if (auto p = zayif.lock()) is(*p);
    };
  };
  auto yazi = [&y](const ui::YaziTanimi& t) { return t.tcl(y); };
  const std::string bg = T::ZEMIN;
  const std::string bord = T::KENAR;
  k->kuyu_ = T::KUYU;

  // Başlık: sayı rozeti, yenile şeridi, arama kutusu ve ipucu.
  auto tab_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bg)}});
  tab_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({12, 2})}});
  k->sayi_l_ = tk::Widget::olustur(y, "label", tab_f,
                                   {{"-text", "Hazırlananlar"},
                                    {"-bg", Obj(T::MAVI)},
                                    {"-fg", "#FFFFFF"},
                                    {"-font", yazi(T::f(9, true))},
                                    {"-padx", 16},
                                    {"-pady", 6}});
  k->sayi_l_.pack({{"-side", "left"}});
  ui::yenile_dugmesi(h.sayfalar.ust_cubuk(), tab_f, cagir([](SiparisSayfasi& p) { p.yukle(); }), bg)
      .pack({{"-side", "right"}, {"-padx", Obj::liste({0, 4})}});
  k->ara_var_ = tk::Degisken(y, Obj(""));
  k->ara_var_.pencereye_bagla(w);
  // Kutu satırda kalan yeri alır: dar pencerede kısalır, "✕" kesilmez.
  auto ara = ui::arama_kutusu(tab_f, k->ara_var_, bg, 14, "hasta, ürün, telefon veya sipariş no");
  ara.cerceve.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({24, 0})}});
  k->ara_e_ = ara.giris;
  k->ipucu_ = ara.ipucu;

  // Ayraç ve çip şeridi.
  tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bord)}, {"-height", 1}})
      .pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({6, 0})}});
  auto filtre_f = tk::Widget::olustur(
      y, "frame", w, {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(bord)}});
  filtre_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 2})}});
  // grup and deger together identify a chip: cip_bas uses them to change the filter, cipleri_boya
  // to decide whether it is lit and to find its count. ayrac asks for a separator after the chip.
  struct Tanim {
    const char *grup, *deger, *etiket;
    const std::string* renk;
    bool ayrac;
  };
  // Values in the gun, ucret and cikis groups must be whole numbers, since cip_bas passes them to
  // stoi. The tarih values are compared as text.
  const Tanim tanimlar[] = {{"gun", "1", "1 g+", &T::UYARI, false},          {"gun", "2", "2 g+", &T::UYARI, false},
                            {"gun", "3", "3 g+", &T::TEHLIKE, true},         {"ucret", "1", "Ücret ✓", &T::BASARI, false},
                            {"ucret", "0", "Ücret ✕", &T::TEHLIKE, true},    {"cikis", "1", "Çıkış ✓", &T::BASARI, false},
                            {"cikis", "0", "Çıkış ✕", &T::TEHLIKE, true},    {"tarih", "eski", "Tarih ↑ eski", &T::NAVY2, false},
                            {"tarih", "yeni", "Tarih ↓ yeni", &T::NAVY2, false}};
  bool ilk = true;
  for (const auto& t : tanimlar) {
    Cip c{t.grup, t.deger, t.etiket, *t.renk, {}};
    c.btn = tk::Widget::olustur(y, "button", filtre_f,
                                {{"-text", Obj(t.etiket)},
                                 {"-relief", "flat"},
                                 {"-bd", 0},
                                 {"-font", yazi(T::f(8, true))},
                                 {"-cursor", "hand2"},
                                 {"-padx", 11},
                                 {"-pady", 4}});
    // The group and value are copied into the callback because c is moved into cipler_ at the end
    // of this round.
    c.btn.ayarla("-command", cagir([g = c.grup, d = c.deger](SiparisSayfasi& p) { p.cip_bas(g, d); }));
    c.btn.pack({{"-side", "left"}, {"-pady", 5}, {"-padx", Obj::liste({ilk ? 10 : 0, 4})}});
    ilk = false;
    if (t.ayrac)
      tk::Widget::olustur(y, "frame", filtre_f,
                          {{"-bg", Obj(T::KENAR)}, {"-width", 1}, {"-height", 18}})
          .pack({{"-side", "left"}, {"-padx", 8}});
    k->cipler_.push_back(std::move(c));
  }
  k->sonuc_l_ = tk::Widget::olustur(
      y, "label", filtre_f, {{"-text", ""}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(8))}});
  k->sonuc_l_.pack({{"-side", "left"}, {"-padx", 10}});
  // No rows have been counted yet, so this first painting shows the plain labels without numbers.
  k->cipleri_boya();

  // Görünmeyen tablo: süzgeçten geçen siparişler ve sayfanın seçimi. Hiç yerleşmez; pencere kimliği
  // alınır ki kodla verilen seçimin olayı da teslim edilsin.
  auto tv_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::PANEL)}});
  std::vector<Obj> kolonlar(KOLON.begin(), KOLON.end());
  k->tv_ = tk::Widget::olustur(y, "ttk::treeview", tv_f,
                               {{"-columns", Obj::liste(kolonlar)}, {"-show", "headings"}, {"-selectmode", "browse"}});
  y.cagir({"winfo", "id", k->tv_.yol()});

  // Kart kuyusu: tuval, kaydırma çubuğu, içteki ızgara çerçevesi.
  k->kart_f_ = tk::Widget::olustur(y, "frame", w,
                                   {{"-bg", Obj(k->kuyu_)},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(bord)},
                                    {"-height", 260}});
  // With propagation on, the frame would shrink or grow to fit its packed children and the height
  // requested above would be lost.
  y.cagir({"pack", "propagate", k->kart_f_.yol(), 0});
  auto kart_sb = tk::Widget::olustur(y, "ttk::scrollbar", k->kart_f_, {{"-orient", "vertical"}});
  k->kart_cv_ =
      tk::Widget::olustur(y, "canvas", k->kart_f_, {{"-bg", Obj(k->kuyu_)}, {"-highlightthickness", 0}, {"-bd", 0}});
  // The packer serves children in order, so the scrollbar is packed before the expanding canvas
  // and keeps its width when the window gets narrow.
  kart_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  k->kart_cv_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  // Kartlar tuvalin çocuklarıdır ve yalnızca görünenler onun pencere öğesidir.
  k->kart_ic_ = k->kart_cv_;
  k->izgara_ = ui::SanalIzgara::olustur(k->kart_cv_, kart_sb, {KART_EN, KART_BOY, 5, 5},
                                        [zayif](std::size_t bas, std::size_t son) {
                                          // The range is half open: bas is included, son is not.
                                          // Without a page the grid gets an empty list.
                                          auto p = zayif.lock();
                                          return p ? p->dilim_doldur(bas, son) : std::vector<tk::Widget>{};
                                        });
  k->kart_cv_.bagla("<Configure>", cagir([](SiparisSayfasi& p) { p.kart_alan(); }));
  // A click on the empty part of the well also takes the keyboard away from the search box, so the
  // arrow keys then move between cards.
  k->kart_cv_.bagla("<Button-1>", [zayif](const tk::Olay&) {
    if (auto p = zayif.lock()) p->kart_cv_.focus_set();
    return tk::Sonuc::Devam;
  });
  k->kart_cv_.bagla("<MouseWheel>", [zayif](const tk::Olay& e) {
    auto p = zayif.lock();
    return p ? p->tekerlek(e) : tk::Sonuc::Kes;
  });
  // Kartların bütün öğeleri tek bir bağ etiketi taşır: tık seçer, çift tık düzenler, tekerlek kuyuyu
  // kaydırır. Hangi kart olduğu olayın öğesinden bulunur.
  k->kart_etiketi_ = "SiparisKarti" + w.yol();
  k->ust_pencere_ = w.winfo_toplevel().yol();
  // Bindings on a tag belong to the whole interpreter, not to one widget. The page's path is part
  // of the tag name, so two pages do not answer each other's clicks.
  k->kart_baglari_.push_back(y.bagla(k->kart_etiketi_, "<Button-1>", [zayif](const tk::Olay& e) {
    if (auto p = zayif.lock()) {
      // Karta tıklayan klavyeyi de kartlara alır: arama kutusunda kalsaydı oklar kartları gezdirmezdi.
      p->kart_cv_.focus_set();
      if (auto iid = p->karttaki(e.W)) p->kart_sec(*iid);
    }
    return tk::Sonuc::Devam;
  }));
  k->kart_baglari_.push_back(y.bagla(k->kart_etiketi_, "<Double-1>", [zayif](const tk::Olay& e) {
    if (auto p = zayif.lock())
      if (auto iid = p->karttaki(e.W)) {
        // The selection is set first because duzenle takes the order from the table's selection,
        // not from the clicked card.
        p->kart_sec(*iid);
        p->duzenle();
      }
    return tk::Sonuc::Devam;
  }));
  k->kart_baglari_.push_back(y.bagla(k->kart_etiketi_, "<MouseWheel>", [zayif](const tk::Olay& e) {
    auto p = zayif.lock();
    return p ? p->tekerlek(e) : tk::Sonuc::Kes;
  }));
  // Destroying the cards does not remove bindings made on a tag, so they are removed along with
  // the page's widget. The list is copied because the page object may already be gone by then.
  w.temizlikte([&y, baglar = k->kart_baglari_] {
    for (const auto& b : baglar) ui::bag_sok(y, b);
  });

  // Ayrıntı paneli: ad, numara satırı, iki rozet, sipariş içeriği.
  k->detay_f_ = tk::Widget::olustur(y, "frame", w,
                                    {{"-bg", Obj(T::PANEL)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", Obj(bord)},
                                     {"-highlightcolor", Obj(bord)},
                                     {"-height", 120}});
  // Keeps the panel at its requested height, so that selecting an order with more or less text
  // does not resize the card well above it.
  y.cagir({"pack", "propagate", k->detay_f_.yol(), 0});
  k->d_rozet_ = tk::Widget::olustur(y, "frame", k->detay_f_, {{"-bg", Obj(T::PANEL)}});
  k->d_rozet_.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 4})}});
  k->d_hasta_ = tk::Widget::olustur(y, "label", k->d_rozet_,
                                    {{"-text", "Bir sipariş seçin"},
                                     {"-bg", Obj(T::PANEL)},
                                     {"-fg", Obj(T::YAZI2)},
                                     {"-font", yazi(T::f(12, true))},
                                     {"-anchor", "w"}});
  k->d_hasta_.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 12})}});
  k->d_rno_ = tk::Widget::olustur(y, "label", k->d_rozet_,
                                  {{"-text", ""},
                                   {"-bg", Obj(T::PANEL)},
                                   {"-fg", Obj(T::YAZI)},
                                   {"-font", yazi(T::f(10, true))},
                                   {"-anchor", "e"}});
  k->d_rno_.pack({{"-side", "right"}});
  for (const auto& [anahtar, etiket] : {std::pair<const char*, const char*>{"depo", "DEPO"}, {"not", "SİPARİŞ NOTU"}}) {
    // The badge frame is created but not packed. rozet_yaz shows it once there is a value.
    auto f = tk::Widget::olustur(y, "frame", k->d_rozet_,
                                 {{"-bg", Obj(T::GRI)},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", Obj(bord)},
                                  {"-highlightcolor", Obj(bord)}});
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(etiket)}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(7, true))}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({7, 4})}, {"-pady", 3}});
    auto d = tk::Widget::olustur(
        y, "label", f, {{"-text", "—"}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI)}, {"-font", yazi(T::f(9, true))}});
    d.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-pady", 3}});
    // rozet_yaz looks these keys up with at(), which throws on an unknown key, so the names used
    // in paneli_yaz have to match.
    k->rozetler_[anahtar] = {f, d};
  }
  auto d_orta = tk::Widget::olustur(y, "frame", k->detay_f_, {{"-bg", Obj(T::PANEL)}});
  d_orta.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 12}, {"-pady", Obj::liste({2, 8})}});
  tk::Widget::olustur(y, "label", d_orta,
                      {{"-text", "SİPARİŞ İÇERİĞİ"},
                       {"-bg", Obj(T::PANEL)},
                       {"-fg", Obj(T::MAVI)},
                       {"-font", yazi(T::f(8, true))},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}});
  auto ic = tk::Widget::olustur(
      y, "frame", d_orta, {{"-bg", Obj(T::ZEMIN)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(bord)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({2, 0})}});
  auto urun_sb = tk::Widget::olustur(y, "ttk::scrollbar", ic, {{"-orient", "vertical"}});
  // A disabled text widget ignores inserts and deletes made by code as well as typing. The methods
  // that write to it therefore switch it to normal first and back afterwards.
  k->d_urun_ = tk::Widget::olustur(y, "text", ic,
                                   {{"-bg", Obj(T::ZEMIN)},
                                    {"-fg", Obj(T::YAZI)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", yazi(T::f(9))},
                                    {"-height", 3},
                                    {"-wrap", "none"},
                                    {"-state", "disabled"},
                                    {"-cursor", "arrow"},
                                    {"-yscrollcommand", Obj(urun_sb.yol() + " set")}});
  // The other half of the scrolling link. It is set here because the scrollbar had to exist before
  // the text widget, whose path is needed for this command.
  urun_sb.ayarla("-command", Obj(k->d_urun_.yol() + " yview"));
  urun_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  k->d_urun_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 6}, {"-pady", 4}});

  // Alttan: düğme satırı, üstünde panel; kuyu kalan yüksekliği alır.
  auto btn_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bg)}});
  btn_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 10}, {"-pady", 8}});
  k->detay_f_.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 4})}});
  k->kart_f_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 6})}});
  T::btn(btn_f, "+ Sipariş Al", cagir([](SiparisSayfasi& p) {
           if (p.b_.yeni_siparis) p.b_.yeni_siparis();
         }), "birincil", 9)
      .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
  T::btn(btn_f, "Düzenle", cagir([](SiparisSayfasi& p) { p.duzenle(); }), "navy", 9)
      .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
  // Devir ve silme bir kez: sorusu ve kartı açıkken düğme kapalı, çift tık ikinciyi açmaz.
  {
    // The button is created without a command because is_bitene_dek needs the finished button to
    // build one around it. The delete button below follows the same two steps.
    auto devir = T::btn(btn_f, "Sipariş Hazır → Askıya Al", {}, "basari", 10);
    devir.pack({{"-side", "left"}});
    devir.ayarla("-command", ui::is_bitene_dek(devir, tk::Geri(cagir([](SiparisSayfasi& p) { p.hazira_al(); }))));
    auto sil = T::btn(btn_f, "Sil", {}, "tehlike", 9);
    sil.pack({{"-side", "left"}, {"-padx", 8}});
    sil.ayarla("-command", ui::is_bitene_dek(sil, tk::Geri(cagir([](SiparisSayfasi& p) { p.sil(); }))));
  }

  // Ok tuşları sayfanın bağıyla: yalnızca sayfa öndeyken ve üstünde kart yokken.
  for (const char* ok : {"Up", "Down", "Left", "Right"}) {
    // The key is consumed only if kart_ok handled it. While a text field has the focus it passes
    // on, so the cursor can still move in the text.
    s.bind(std::string("<") + ok + ">", [zayif](const tk::Olay& e) {
      auto p = zayif.lock();
      return p && p->kart_ok(e.keysym) ? tk::Sonuc::Kes : tk::Sonuc::Devam;
    });
  }
  // The search variable is watched only now: filtrele uses the table, the result label and the
  // grid, all of which have to exist before the first change arrives.
  k->ara_var_.izle(cagir([](SiparisSayfasi& p) { p.filtrele(); }));
  k->tv_.bagla("<<TreeviewSelect>>", cagir([](SiparisSayfasi& p) { p.secim(); }));
  k->yukle();
  return k;
}

// ---------------------------------------------------------------- yükleme

void SiparisSayfasi::yukle() {
  // Each load takes a new number and uygula accepts only the latest. If loads 3 and 4 are running
  // and 3 finishes last, 3 no longer equals yuk_seq_ and its rows are dropped.
  const int seq = ++yuk_seq_;
  std::weak_ptr<SiparisSayfasi> zayif = weak_from_this();
  // İş parçacığı pencereye dokunmaz; sonucu gönderiyle ana iş parçacığına verir.
  core::arkada_calistir([zayif, seq, baglan = b_.baglan, &z = h_.zamanlama] {
    // The worker has its own copy of baglan and does not lock the page; that happens in the posted
    // functions, on the UI thread. A failure to connect or to read takes the same route to
    // hata_yaz.
    try {
      auto con = baglan();
      auto ham = siparisleri_oku(con);
      // The lambda is mutable so that the rows can be moved on to uygula; a const capture would
      // force a copy of the whole list.
      z.gonder([zayif, seq, ham = std::move(ham)]() mutable {
        if (auto p = zayif.lock()) p->uygula(seq, std::move(ham));
      });
    } catch (const std::exception& e) {
      // The text is copied because the exception object ends with this handler, before the posted
      // function runs.
      std::string m = e.what();
      z.gonder([zayif, seq, m] {
        if (auto p = zayif.lock()) p->hata_yaz(seq, m);
      });
    }
  });
}

// Applies rows that are already in hand, without a worker. Taking a new number also makes any load
// still running outdated, so it cannot overwrite them.
void SiparisSayfasi::satirlari_uygula(std::vector<HamSiparis> ham) { uygula(++yuk_seq_, std::move(ham)); }

void SiparisSayfasi::uygula(int seq, std::vector<HamSiparis> ham) {
  if (seq != yuk_seq_ || !w_.winfo_exists()) return;
  // Taken once, so that all rows of a batch are worked out against the same moment.
  const core::Zaman an = simdi();
  std::vector<SiparisSatiri> yeni;
  yeni.reserve(ham.size());
  for (const auto& h : ham) yeni.push_back(satir_kur(h, an));
  // Hata yazısı kartları sildiyse aynı satırlar da yeniden çizilir.
  if (yeni == tum_ && ilk_cizim_ && !hata_gosterildi_) return;
  // A first load with no rows equals the empty tum_. Without this flag the test above would return
  // early and the well would stay blank instead of saying that there are no orders.
  ilk_cizim_ = true;
  hata_gosterildi_ = false;
  ++uygulanan_;
  // Seçili siparişin satırı değiştiyse paneli de tazelenir; okuması işçide.
  const std::optional<std::int64_t> onceki = secili();
  // Copied before filtrele runs, because tabloyu_esitle overwrites or erases the entry and the old
  // values would be gone by the time of the comparison below.
  std::optional<SiparisSatiri> onceki_satir;
  if (onceki)
    if (auto it = tablodaki_.find(std::to_string(*onceki)); it != tablodaki_.end()) onceki_satir = it->second;
  tum_ = std::move(yeni);
  sayilari_guncelle();
  // Tells kartlari_ciz that a selection it makes now comes from a refresh and not from the user,
  // so that the panel is read in the background. It has to be cleared on the error path as well,
  // or later selections would be treated the same way.
  tazeleniyor_ = true;
  try {
    filtrele();
  } catch (...) {
    tazeleniyor_ = false;
    throw;
  }
  tazeleniyor_ = false;
  // If arkadan_secim_ is set, the table's selection event is still to come and secim will read the
  // panel; reading here too would do the work twice. Otherwise the panel is read again only when
  // the selected order's row has changed.
  if (onceki && secili() == onceki && !arkadan_secim_) {
    auto it = tablodaki_.find(std::to_string(*onceki));
    if (it != tablodaki_.end() && (!onceki_satir || *onceki_satir != it->second)) panel_arkada(*onceki);
  }
  // This page's own rows are already in place by now, so a failure in the other page is logged and
  // goes no further.
  if (b_.aski_tazele) {
    try {
      b_.aski_tazele();
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sayfasi tazelenemedi", e);
    }
  }
}

void SiparisSayfasi::hata_yaz(int seq, const std::string& m) {
  if (seq != yuk_seq_ || !w_.winfo_exists()) return;
  // This also destroys cards kept out of sight for reuse, so the maps keyed by card or path are
  // emptied with them. tum_, the table and its selection stay, so the last rows that were read can
  // still be filtered and drawn again.
  for (const auto& c : kart_ic_.winfo_children()) c.destroy();
  kart_kutulari_.clear();
  kart_yolu_.clear();
  kart_kenar_.clear();
  mavi_.clear();
  cizilen_.clear();
  izgara_->say(0, kart_sutun_);
  auto& y = kart_ic_.y();
  kuyu_yazi_ = tk::Widget::olustur(y, "label", kart_ic_,
                                   {{"-text", Obj("Hata: " + m)},
                                    {"-bg", Obj(kuyu_)},
                                    {"-fg", Obj(T::TEHLIKE)},
                                    {"-font", T::f(10).tcl(y)}});
  izgara_->yazi(kuyu_yazi_);
  hata_gosterildi_ = true;
}

// ---------------------------------------------------------------- arama ve çipler

void SiparisSayfasi::cipleri_boya() {
  // The active value of the chip's group is turned into text and compared with the chip's own.
  // With filtre_.gun = 2 the text is "2", so only the "2 g+" chip of that group lights up; an
  // unset filter gives an empty optional, which equals no chip.
  for (auto& c : cipler_) {
    std::optional<std::string> deger;
    if (c.grup == "gun" && filtre_.gun) deger = std::to_string(*filtre_.gun);
    if (c.grup == "ucret" && filtre_.ucret) deger = std::to_string(*filtre_.ucret);
    if (c.grup == "cikis" && filtre_.cikis) deger = std::to_string(*filtre_.cikis);
    if (c.grup == "tarih") deger = filtre_.tarih;
    const bool acik = deger == c.deger;
    // The count is joined to the fixed label each time and not to the text on the button, so
    // repainting does not pile up numbers: with a count of 7, "2 g+" becomes "2 g+  7".
    auto it = cip_sayi_.find({c.grup, c.deger});
    const std::string etiket = it == cip_sayi_.end() ? c.etiket : c.etiket + "  " + std::to_string(it->second);
    c.btn.ayarla({{"-text", Obj(etiket)},
                  {"-bg", Obj(acik ? c.renk : T::PANEL)},
                  {"-fg", Obj(acik ? std::string("#FFFFFF") : T::YAZI2)},
                  {"-activebackground", Obj(T::koyult(acik ? c.renk : T::PANEL, T::BASILI))},
                  {"-activeforeground", Obj(acik ? std::string("#FFFFFF") : T::YAZI)}});
  }
}

void SiparisSayfasi::sayilari_guncelle() {
  try {
    sayi_l_.ayarla("-text", Obj("Hazırlananlar  " + std::to_string(tum_.size())));
    // Counted over all loaded rows, not over the filtered ones, so pressing a chip does not change
    // the numbers on the others.
    cip_sayi_ = cip_sayilari(tum_);
    cipleri_boya();
  } catch (const std::exception&) {
    // Sayılar yazılamazsa (sayfa gidiyor) sayfa yine çalışır.
  }
}

void SiparisSayfasi::cip_bas(const std::string& grup, const std::string& deger) {
  // Pressing the active value clears the group and any other value replaces it, so a group holds
  // at most one. With gun at 2, pressing 3 gives 3, and pressing 3 again removes the filter.
  auto ac_kapa = [&](std::optional<int>& g) {
    const int v = std::stoi(deger);
    g = g == v ? std::nullopt : std::optional<int>(v);
  };
  if (grup == "gun") ac_kapa(filtre_.gun);
  if (grup == "ucret") ac_kapa(filtre_.ucret);
  if (grup == "cikis") ac_kapa(filtre_.cikis);
  if (grup == "tarih") filtre_.tarih = filtre_.tarih == deger ? std::nullopt : std::optional<std::string>(deger);
  cipleri_boya();
  filtrele();
}

void SiparisSayfasi::filtrele() {
  const std::string q = ara_var_.metin();
  const int n = tabloyu_esitle(q);
  // The count appears only while a search or chip is active. If the limit is reached too, both
  // parts are joined, for example "12 kayıt  ·  ilk N sipariş" with N being LISTE_SINIRI.
  std::string sonuc = suzgec_acik(q, filtre_) ? std::to_string(n) + " kayıt" : "";
  // Sınıra varıldıysa daha yeni siparişler bu sayfada yoktur: söylenir.
  if (static_cast<int>(tum_.size()) >= LISTE_SINIRI)
    sonuc += (sonuc.empty() ? "" : "  ·  ") + std::string("ilk ") + std::to_string(LISTE_SINIRI) + " sipariş";
  sonuc_l_.ayarla("-text", Obj(sonuc));
  // Has to come after tabloyu_esitle: drawing the cards also selects one of them in the table, and
  // that row must exist by then.
  kartlari_ciz();
}

// Tablo süzgeçten geçenleri numara sırasıyla tutar (kartların sırası tarih çipine uyar). Silip
// yeniden doldurmak seçimi düşürür, seçim olayı paneli yeniden okuturdu: yalnızca fark işlenir.
int SiparisSayfasi::tabloyu_esitle(const std::string& q) {
  // These pointers lead into tum_, which must not change while this function runs.
  std::vector<const SiparisSatiri*> gecen;
  std::set<std::string> gecen_id;
  for (const auto& s : tum_)
    if (satir_uyar(s, q, filtre_)) {
      gecen.push_back(&s);
      gecen_id.insert(s.iid);
    }
  // The ids are gathered so that the table gets one delete command for all of them.
  std::vector<Obj> giden;
  for (auto it = tablodaki_.begin(); it != tablodaki_.end();) {
    if (gecen_id.count(it->first)) {
      ++it;
      continue;
    }
    giden.emplace_back(it->first);
    it = tablodaki_.erase(it);
  }
  if (!giden.empty()) tv_.komut("delete", {Obj::liste(giden)});
  // Kalanlar numara sırasında durur: yeni satır kendi sırasına girer, ötekiler kendiliğinden yerindedir.
  for (std::size_t i = 0; i < gecen.size(); ++i) {
    const SiparisSatiri& s = *gecen[i];
    auto it = tablodaki_.find(s.iid);
    if (it == tablodaki_.end()) {
      // Rows that no longer match are already deleted and the places before i are already filled,
      // so i is the final position. With 5 and 9 in the table and 5, 7, 9 passing the filter, 7 is
      // inserted at index 1, between them.
      tv_.komut({"insert", "", Obj(static_cast<int>(i)), "-id", Obj(s.iid), "-values", Obj::liste(degerler(s))});
      tablodaki_.emplace(s.iid, s);
    } else if (it->second != s) {
      // A row can differ in fields that have no column. The table is then left alone.
      if (tablo_degerleri(it->second) != tablo_degerleri(s))
        tv_.komut("item", {Obj(s.iid), "-values", Obj::liste(degerler(s))});
      // The full row is stored even if the table did not change, because uygula compares it with
      // the next load to decide whether the panel must be read again.
      it->second = s;
    }
  }
  return static_cast<int>(gecen.size());
}

// ---------------------------------------------------------------- kartlar

std::optional<tk::Widget> SiparisSayfasi::kart(const std::string& iid) const {
  // Holds only the cards of the slice last handed to the grid, so an order that is scrolled out of
  // view gives no result even though it is in the list.
  auto it = kart_kutulari_.find(iid);
  if (it == kart_kutulari_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> SiparisSayfasi::karttaki(const std::string& yol) const {
  // Kart tuvalin doğrudan çocuğudur; öğenin yolunun o parçası kartın yoludur.
  const std::string on = kart_ic_.yol() + ".";
  if (yol.compare(0, on.size(), on) != 0) return std::nullopt;
  // With the canvas at ".a.cv", an event from ".a.cv.k3.b" is cut to ".a.cv.k3". For an event from
  // the card itself there is no further dot; find gives npos and substr keeps the whole path.
  const auto son = yol.find('.', on.size());
  auto it = kart_yolu_.find(yol.substr(0, son));
  if (it == kart_yolu_.end()) return std::nullopt;
  return it->second;
}

// Kart tek bir tuvaldir: eskiden çerçeve ve etiketlerdi (kart başına on beşe dek pencere), öğeler
// aynı yerlerine çizilir. Kenar tuvalin vurgu halkasıdır (seçimde 2 piksel, kartın boyu aynı kalır).
tk::Widget SiparisSayfasi::kart_kur(const SiparisSatiri& s) {
  ++kart_kurulum_;
  auto& y = kart_ic_.y();
  // Created with the first card and then shared by the later ones.
  if (!yazi_) yazi_.emplace(y);
  ui::TuvalYazisi& yz = *yazi_;
  const KartIcerigi k = kart_icerigi(s);
  const std::string& zemin = T::PANEL;
  const std::string kenar = k.kenar == Kenar::Tehlike ? T::TEHLIKE : k.kenar == Kenar::Uyari ? T::UYARI : T::KENAR;
  const std::string& gun_renk = k.kenar == Kenar::Tehlike ? T::TEHLIKE : k.kenar == Kenar::Uyari ? T::UYARI : T::YAZI2;
  // The ring lies outside the requested size, so KART_EN - 2 plus one pixel on each side makes
  // exactly KART_EN. kenar_boya keeps the same sum when the ring gets thicker.
  auto kart = tk::Widget::olustur(y, "canvas", kart_ic_,
                                  {{"-bg", Obj(zemin)},
                                   {"-bd", 0},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(kenar)},
                                   {"-highlightcolor", Obj(kenar)},
                                   {"-width", KART_EN - 2},
                                   {"-height", KART_BOY - 2},
                                   {"-cursor", "hand2"}});
  const ui::YaziTanimi f17 = T::f(17, true), f8b = T::f(8, true), f9b = T::f(9, true), f8 = T::f(8), f7b = T::f(7, true);
  constexpr int P = ui::ETIKET_PAYI;
  // İç alan: 1 piksellik kenar ve 10 piksel yan boşluk.
  const int sol = 1 + 10, sag = KART_EN - 1 - 10, en = sag - sol;
  // Üst satır: numara solda, gün rozeti (kenarlı, içinde 6/1 boşluklu etiket) sağda, ortalı.
  const int ust = 1 + 6;
  // The badge is taller than plain text by its inner gap (1 above, 1 below) and its border (1
  // above, 1 below).
  const int no_h = yz.satir(f17) + 2 * P, rozet_h = yz.satir(f8b) + 2 * P + 2 + 2;
  // The row is as high as the taller of the two, and each is centred in it. Without a day badge
  // the number alone sets the height.
  const int ust_h = std::max(no_h, k.gun ? rozet_h : 0);
  yz.yaz(kart, sol, ust + (ust_h - no_h) / 2, k.no, f17, T::YAZI);
  if (k.gun) {
    const std::string gun = std::to_string(*k.gun) + " g";
    // Text width, label padding on both sides, 6 pixels of space left and right, and the two
    // border pixels. A 20 pixel text gives 34 + 2 * P.
    const int rw = yz.olc(f8b, gun) + 2 * P + 12 + 2;
    // The badge is placed from its right edge: its last pixel is sag - 1, however wide the text
    // is.
    const int rx = sag - rw, ry = ust + (ust_h - rozet_h) / 2;
    yz.kutu(kart, rx, ry, rx + rw - 1, ry + rozet_h - 1, T::GRI, T::KENAR);
    yz.yaz(kart, rx + 1 + 6, ry + 1 + 1, gun, f8b, gun_renk);
  }
  // Ad en çok kartın genişliğinde satırlara bölünür, altında ince çizgi.
  int yy = ust + ust_h + 2;
  // yaz returns the height it used, so a name that wraps onto more lines pushes the rule and the
  // items down.
  yy += yz.yaz(kart, sol, yy, k.ad, f9b, T::YAZI, KART_EN - 20);
  yz.kutu(kart, sol, yy + 6, sag - 1, yy + 6, T::KENAR);
  yy += 6 + 1 + 4;
  // Alt blok alta yaslanır: tarih, ücret ve çıkış rozetleri (tam genişlik, yazı ortada).
  const int rozet_boy = yz.satir(f7b) + 2 * P + 2 * 2 + 2;
  const int rozet_sayisi = k.cikis.empty() ? 1 : 2;
  const int tarih_h = yz.satir(f8) + 2 * P;
  // Worked out upwards from the bottom edge, before the items are drawn, as the limit they may not
  // cross. With tarih_h = 15, rozet_boy = 18 and two badges the block takes 15 + 4 + 2 * 21 = 61,
  // so it starts at KART_BOY - 70; with one badge it starts 21 pixels lower.
  const int alt_ust = KART_BOY - 1 - 8 - (tarih_h + 4 + rozet_sayisi * (rozet_boy + 3));
  int ay = alt_ust;
  yz.yaz(kart, sol, ay, k.tarih, f8, T::YAZI2);
  ay += tarih_h + 4;
  auto rozet = [&](const std::string& metin, const std::string& renk) {
    yz.kutu(kart, sol, ay, sag - 1, ay + rozet_boy - 1, T::GRI, T::KENAR);
    // Etiket rozetin iç alanında yatay ortalı (pack'in ortalaması gibi, tam sayı bölmesiyle).
    const int lw = yz.olc(f7b, metin) + 2 * P;
    // If the inner width is 100 and the label 41, the text starts (100 - 41) / 2 = 29 pixels in;
    // the odd pixel goes to the right.
    yz.yaz(kart, sol + 1 + (en - 2 - lw) / 2, ay + 1 + 2, metin, f7b, renk);
    ay += rozet_boy + 3;
  };
  // The fee has three states: 1, 0 and anything else, which gets the neutral colour. The exit
  // badge below has two, and is left out altogether when its text is empty.
  rozet(k.ucret, k.ucret_d == 1 ? T::BASARI : k.ucret_d == 0 ? T::TEHLIKE : T::YAZI2);
  if (!k.cikis.empty()) rozet(k.cikis, k.cikis_d == 1 ? T::BASARI : T::TEHLIKE);
  // Kalemler çizgiyle alt bloğun arasında; sığmayan satır çizilmez (tarih ve rozetler kalır).
  auto kalem = [&](const std::string& metin, const std::string& renk, const ui::YaziTanimi& f, int sar, int alt_bosluk) {
    if (yy >= alt_ust) return;
    // The height of a wrapped line is known only after drawing, so it is drawn under a temporary
    // tag and taken back if it does not fit.
    const int h = yz.yaz(kart, sol, yy, metin, f, renk, sar, Obj("yeni"));
    if (yy + h > alt_ust) {
      kart.komut("delete", {"yeni"});
      yy = alt_ust;
      return;
    }
    // The tag is released once the line is accepted; otherwise the next line that does not fit
    // would delete this one too.
    kart.komut("dtag", {"yeni"});
    yy += h + alt_bosluk;
  };
  if (k.kalemler.empty()) kalem("Ürün girilmemiş", T::YAZI2, f8, 0, 0);
  for (const auto& satir : k.kalemler) kalem(satir, T::MAVI, f8b, KART_EN - 20, 4);
  if (k.fazla > 0) kalem("+" + std::to_string(k.fazla) + " ürün daha", T::YAZI2, f8, 0, 0);
  // This list replaces the default tags. The shared tag comes first, so the page's click and wheel
  // handlers run before the others, and a wheel event stopped there goes no further.
  y.cagir({"bindtags", kart.yol(), Obj::liste({Obj(kart_etiketi_), Obj(kart.yol()), Obj("Canvas"), Obj(ust_pencere_), "all"})});
  // Used in two ways: as the border colour to return to when the selection leaves, and as the sign
  // that a child of the well is a card. kartlari_ciz destroys children that are not listed here.
  kart_kenar_[kart.yol()] = kenar;
  return kart;
}

void SiparisSayfasi::kartlari_ciz() {
  // Havuzda olmayan artıklar (boş liste yazısı, yükleme hatası) gider; saklı kartlar havuzdadır.
  izgara_->yazi(std::nullopt);
  kuyu_yazi_.reset();
  for (const auto& c : kart_ic_.winfo_children())
    if (!kart_kenar_.count(c.yol())) c.destroy();
  kart_sirasi_.clear();
  kart_konum_.clear();
  cizilen_.clear();
  kart_sutun_ = kart_sutun_sayisi(kart_cv_.winfo_width(), kart_sutun_);
  const std::string q = ara_var_.metin();
  for (const auto* s : orders::kart_sirasi(tum_, q, filtre_)) {
    const auto i = static_cast<int>(cizilen_.size());
    // With 3 columns, card 7 (counting from 0) is in row 2, column 1.
    kart_konum_[s->iid] = {i / kart_sutun_, i % kart_sutun_};
    kart_sirasi_.push_back(s->iid);
    // A copy of the row, so that a slice requested later by scrolling does not depend on tum_
    // staying as it is now.
    cizilen_.push_back(*s);
  }
  // kart_secili_ is not cleared here. When the filter is lifted, the order that was selected
  // before becomes the target again.
  if (cizilen_.empty()) {
    izgara_->say(0, kart_sutun_);
    dilim_doldur(0, 0);  // listeden çıkanların kartları gider
    auto& y = kart_ic_.y();
    kuyu_yazi_ = tk::Widget::olustur(
        y, "label", kart_ic_,
        {{"-text", suzgec_acik(q, filtre_) ? "Süzgece uyan sipariş yok" : "Hazırlanmakta sipariş yok"},
         {"-bg", Obj(kuyu_)},
         {"-fg", Obj(T::YAZI2)},
         {"-font", T::f(10).tcl(y)}});
    izgara_->yazi(kuyu_yazi_);
    detay_temizle();
    return;
  }
  // cizilen_ has to be complete before the grid learns the count, because the slice callback takes
  // its rows from there.
  izgara_->say(cizilen_.size(), kart_sutun_);
  // The previous selection is kept while its order is still listed; otherwise the first card takes
  // over.
  const std::string hedef = kart_secili_ && kart_konum_.count(*kart_secili_) ? *kart_secili_ : kart_sirasi_.front();
  // Tabloda zaten seçili olan yeniden seçilmez: olay paneli boşuna yeniden okuturdu.
  const auto simdiki = tv_.komut("selection").metinler();
  if (simdiki.size() == 1 && simdiki.front() == hedef) {
    kart_boya(hedef);
    return;
  }
  // Set before the selection changes, so that secim finds the mark when the event arrives. The
  // order's id is stored and not just a flag, so secim can tell whether the event is about this
  // order.
  if (tazeleniyor_) arkadan_secim_ = hedef;
  kart_sec(hedef);
}

// Izgaranın istediği dilimin kartları. Görünmeyen kartlardan hâlâ yüklü olanlar, görünen alana
// sığacak kadarı, saklanır; ötekiler yok edilir: pencere sayısı sipariş sayısıyla büyümez.
std::vector<tk::Widget> SiparisSayfasi::dilim_doldur(std::size_t bas, std::size_t son) {
  // baslat and bitir enclose one round of use: the cards taken in between are the visible ones,
  // and bitir settles what happens to the rest.
  havuz_.baslat();
  kart_kutulari_.clear();
  std::vector<tk::Widget> r;
  for (std::size_t i = bas; i < son && i < cizilen_.size(); ++i) {
    const SiparisSatiri& s = cizilen_[i];
    auto kart = havuz_.al(s.iid, s, [this, &s] { return kart_kur(s); });
    kart_kutulari_[s.iid] = kart;
    // The reverse lookup, from widget path to order, lets karttaki find the order behind a click.
    kart_yolu_[kart.yol()] = s.iid;
    // Havuzdan gelen kart eski vurgusunu taşır: seçimle uyuşmuyorsa yeniden boyanır.
    const bool secili = kart_secili_ == s.iid;
    // Compares the wanted highlight with the one the card has, so a card that is already right
    // costs no widget call.
    if (secili != (mavi_.count(kart.yol()) > 0)) {
      const auto k = kart_kenar_.find(kart.yol());
      kenar_boya(kart, k != kart_kenar_.end() ? k->second : T::KENAR, secili);
      if (secili)
        mavi_.insert(kart.yol());
      else
        mavi_.erase(kart.yol());
    }
    r.push_back(kart);
  }
  std::set<std::string> yuklu;
  // Built from all loaded rows and not from the filtered ones, so the card of an order hidden by a
  // chip can be kept for when the chip is released.
  for (const auto& s : tum_) yuklu.insert(s.iid);
  std::size_t sakli = 0;
  const std::size_t sinir = izgara_->kapasite();
  // The order of the two tests matters: only orders that are still loaded use up a place. With
  // room for 12 and 20 loaded cards out of view, 12 stay and 8 go, however many cards of removed
  // orders are asked about.
  havuz_.bitir([&](const std::string& iid) { return yuklu.count(iid) > 0 && sakli++ < sinir; });
  auto yasiyor = [&](const std::string& yol) { return tk::Widget(kart_ic_.y(), yol).var_mi(); };
  // bitir may have destroyed cards, so paths that no longer exist are removed from the three
  // path-keyed collections.
  std::erase_if(kart_yolu_, [&](const auto& e) { return !yasiyor(e.first); });
  std::erase_if(kart_kenar_, [&](const auto& e) { return !yasiyor(e.first); });
  std::erase_if(mavi_, [&](const std::string& yol) { return !yasiyor(yol); });
  return r;
}

void SiparisSayfasi::kenar_boya(const tk::Widget& kart, const std::string& kenar, bool secili) {
  // Bu sırada gitmiş kart atlanır.
  tk::sessiz_gec([&] {
    const std::string renk = secili ? T::MAVI : kenar;
    // Tuvalin halkası boyunun dışındadır: kalınlaşan halka kartı büyütmesin diye iç alan daralır.
    const int h = secili ? 2 : 1;
    // Ring and inner size always add up to the same card: (KART_EN - 4) + 4 when selected,
    // (KART_EN - 2) + 2 when not.
    kart.ayarla({{"-highlightbackground", Obj(renk)},
                 {"-highlightcolor", Obj(renk)},
                 {"-highlightthickness", h},
                 {"-width", KART_EN - 2 * h},
                 {"-height", KART_BOY - 2 * h}});
  });
}

void SiparisSayfasi::kart_alan() {
  // While the frame is not on screen, its width says nothing about how many columns will fit.
  if (!kart_f_.winfo_ismapped()) return;
  const int n = kart_sutun_sayisi(kart_cv_.winfo_width(), kart_sutun_);
  if (n == kart_sutun_) return;
  // Sayı hemen saklanır: ardışık boyut olayları bir kez yeniden çizdirir.
  kart_sutun_ = n;
  // The redraw waits until the event loop is idle, so it does not run in the middle of resizing.
  // The page may be gone by then, hence the weak pointer.
  std::weak_ptr<SiparisSayfasi> zayif = weak_from_this();
  kart_f_.after_idle([zayif] {
    if (auto p = zayif.lock()) p->kartlari_ciz();
  });
}

// Clicks, arrow keys, jumps and redraws all select through here. It changes only the table and the
// highlight; the panel follows from the table's selection event.
void SiparisSayfasi::kart_sec(const std::string& iid) {
  try {
    tv_.komut("selection", {"set", Obj::liste({Obj(iid)})});
    tv_.komut("focus", {Obj(iid)});
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;  // tabloda yok: seçim olduğu gibi
  }
  kart_boya(iid);
}

void SiparisSayfasi::kart_boya(const std::string& iid) {
  // Yalnızca vurgusu değişen kartlar boyanır: ok tuşu her kartı yeniden boyamasın. Görünmeyen kart
  // görünür olunca dilimle boyanır.
  const std::optional<tk::Widget> yeni = kart(iid);
  // The loop runs over a copy because mavi_ loses entries on the way.
  for (const auto& yol : std::set<std::string>(mavi_)) {
    if (yeni && yeni->yol() == yol) continue;
    const auto k = kart_kenar_.find(yol);
    kenar_boya(tk::Widget(kart_ic_.y(), yol), k != kart_kenar_.end() ? k->second : T::KENAR, false);
    mavi_.erase(yol);
  }
  if (yeni && !mavi_.count(yeni->yol())) {
    const auto k = kart_kenar_.find(yeni->yol());
    kenar_boya(*yeni, k != kart_kenar_.end() ? k->second : T::KENAR, true);
    mavi_.insert(yeni->yol());
  }
  // Stored even if the card is not in view. dilim_doldur compares against it and paints the
  // highlight when the card is scrolled in.
  kart_secili_ = iid;
}

bool SiparisSayfasi::kart_ok(const std::string& keysym) {
  if (!w_.winfo_exists() || ui::odak_yazi_alaninda(w_.y())) return false;
  int dr = 0, dc = 0;
  if (keysym == "Up") dr = -1;
  if (keysym == "Down") dr = 1;
  if (keysym == "Left") dc = -1;
  if (keysym == "Right") dc = 1;
  kart_git(dr, dc);
  // The key also counts as handled when there is no card in that direction, so at the edge of the
  // grid it does not reach other bindings.
  return true;
}

void SiparisSayfasi::kart_git(int dr, int dc) {
  // The qualifier is needed: inside the class, the member of the same name hides the free function
  // that works out the target. An empty result leaves the selection where it is.
  if (auto hedef = orders::kart_git(kart_sirasi_, kart_sutun_, kart_secili_, dr, dc)) {
    kart_sec(*hedef);
    kart_gorunur_yap(*hedef);
  }
}

void SiparisSayfasi::kart_gorunur_yap(const std::string& iid) {
  // Bekleyen yerleşim önce biter: sütun sayısı değiştiyse kartlar bu arada yeniden dizilir.
  try {
    kart_cv_.update_idletasks();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  // Looked up only after the update, since a redraw during it may have refilled kart_sirasi_. That
  // list and cizilen_ are filled together, so the position is also the grid's index.
  const auto it = std::find(kart_sirasi_.begin(), kart_sirasi_.end(), iid);
  if (it != kart_sirasi_.end()) izgara_->goster(static_cast<std::size_t>(it - kart_sirasi_.begin()));
}

tk::Sonuc SiparisSayfasi::tekerlek(const tk::Olay& e) {
  // Kaydırılamayan tuval: olay yine burada biter.
  tk::sessiz_gec([&] {
    const int adim = ui::tekerlek_adimi(e.delta);
    if (adim != 0) izgara_->kaydir({Obj("scroll"), Obj(adim), Obj("units")});
  });
  return tk::Sonuc::Kes;
}

// ---------------------------------------------------------------- seçim ve ayrıntı

std::optional<std::int64_t> SiparisSayfasi::secili() const {
  // The selection is read from the table, not from kart_secili_, which can still name an order
  // hidden by the filter. A missing table, an empty selection or an id that is not a number all
  // give no result.
  if (!tv_.winfo_exists()) return std::nullopt;
  auto s = tv_.komut("selection").metinler();
  if (s.empty()) return std::nullopt;
  try {
    return std::stoll(s.front());
  } catch (...) {
    return std::nullopt;
  }
}

void SiparisSayfasi::rozet_yaz(const std::string& anahtar, const std::string& deger, const std::string& renk,
                               bool gorunur) {
  // The badge is taken out and packed again at the end, so the order on screen follows the order
  // of the calls: paneli_yaz writes the depot first and the note second.
  const auto& [f, d] = rozetler_.at(anahtar);
  f.pack_forget();
  if (!gorunur) return;
  d.ayarla({{"-text", Obj(deger)}, {"-fg", Obj(renk.empty() ? T::YAZI : renk)}});
  f.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
}

void SiparisSayfasi::detay_temizle() {
  d_hasta_.ayarla({{"-text", "Bir sipariş seçin"}, {"-fg", Obj(T::YAZI2)}});
  d_rno_.ayarla("-text", "");
  for (const auto& [a, r] : rozetler_) rozet_yaz(a, "", "", false);
  d_urun_.ayarla("-state", "normal");
  d_urun_.komut("delete", {"1.0", "end"});
  d_urun_.ayarla("-state", "disabled");
}

void SiparisSayfasi::secim() {
  auto id = secili();
  // The mark is taken and cleared in one step, even if it turns out not to match. Left in place,
  // it could later send a selection made by the user down the background route.
  const std::optional<std::string> arkadan = std::exchange(arkadan_secim_, std::nullopt);
  ++panel_seq_;  // bekleyen işçi sonucu artık eskidir
  if (!id) {
    detay_temizle();
    return;
  }
  // A selection that came from a refresh is read by a worker, so a slow database does not stall
  // the window. A selection by the user goes on to the direct read below and shows its result at
  // once.
  if (arkadan && *arkadan == std::to_string(*id)) {
    panel_arkada(*id);
    return;
  }
  // Panel siparişi her seçimde yeniden okur; okunamazsa hata numara satırına yazılır, öncekiler kalır.
  try {
    auto con = b_.baglan();
    auto d = detay_oku(con, *id);
    if (!d) return;  // başka terminalde silinmiş: panel olduğu gibi
    paneli_yaz(*id, *d);
  } catch (const std::exception& e) {
    // Sayfa gidiyorsa yazılacak yer yok.
    tk::sessiz_gec([&] {
      d_rno_.ayarla("-text", Obj(e.what()));
    });
  }
}

void SiparisSayfasi::paneli_yaz(std::int64_t id, const SiparisDetayi& d) {
  const PanelMetni p = panel_metni(id, d);
  d_hasta_.ayarla({{"-text", Obj(p.hasta)}, {"-fg", Obj(T::YAZI)}});
  d_rno_.ayarla("-text", Obj(p.rno));
  // An order without a depot or a note hides that badge instead of showing it empty.
  rozet_yaz("depo", p.depo.value_or(""), T::MAVI, p.depo.has_value());
  rozet_yaz("not", p.notu.value_or(""), T::SARI_YAZI, p.notu.has_value());
  d_urun_.ayarla("-state", "normal");
  d_urun_.komut("delete", {"1.0", "end"});
  d_urun_.komut("insert", {"1.0", Obj(p.urunler)});
  d_urun_.ayarla("-state", "disabled");
}

void SiparisSayfasi::panel_arkada(std::int64_t id) {
  // Starting a read makes the one before it outdated, and so does any new selection, because secim
  // raises the same counter.
  const int seq = ++panel_seq_;
  std::weak_ptr<SiparisSayfasi> zayif = weak_from_this();
  // The sender is fetched here, on the UI thread, so the worker does not have to go through the
  // page or its widgets.
  auto gonder = w_.y().gonderici();
  // İş parçacığı pencereye dokunmaz; başka terminalin kilidi olay döngüsünü bekletmez.
  core::arkada_calistir([zayif, gonder, baglan = b_.baglan, id, seq] {
    // Shared with the posted function, so the details are not copied along with the closure.
    auto d = std::make_shared<std::optional<SiparisDetayi>>();
    std::optional<std::string> hata;
    try {
      auto con = baglan();
      *d = detay_oku(con, id);
    } catch (const std::exception& e) {
      hata = e.what();
    }
    gonder([zayif, id, seq, d, hata] {
      auto p = zayif.lock();
      // The selection may have moved while the worker was reading; without this check the panel
      // could show one order while another is highlighted.
      if (!p || p->panel_seq_ != seq || !p->w_.winfo_exists() || p->secili() != id) return;
      // Sayfa gidiyorsa yazılacak yer yok.
      tk::sessiz_gec([&] {
        // If there is neither an error nor a result, the order was not found and the panel keeps
        // what it shows.
        if (hata)
          p->d_rno_.ayarla("-text", Obj(*hata));
        else if (*d)
          p->paneli_yaz(id, **d);
      });
    });
  });
}

// The three actions below call this first. With nothing selected it shows the notice and returns
// false.
bool SiparisSayfasi::secim_var_mi() {
  if (secili()) return true;
  h_.iletiler.goster({"Seçim Yok", "Önce bir sipariş seçin.", "warning", "ok", w_.yol()});
  return false;
}

void SiparisSayfasi::duzenle() {
  // The selection is checked before islemler, so the notice appears even when no actions are
  // connected. Reading *secili() on the next line relies on this check.
  if (!secim_var_mi() || !b_.islemler) return;
  b_.islemler->sip_duzenle(*secili(), w_.yol());
}
void SiparisSayfasi::hazira_al() {
  if (!secim_var_mi() || !b_.islemler) return;
  // The page does not change its own rows here; the order leaves the table and the cards with a
  // later load.
  b_.islemler->sip_askiya_al(*secili(), w_.yol());
}
void SiparisSayfasi::sil() {
  if (!secim_var_mi() || !b_.islemler) return;
  b_.islemler->sip_sil_onayla(*secili(), w_.yol());
}

// Selects an order that may not be loaded yet and opens it for editing if asked. deneme counts the
// tries and starts at 0.
void SiparisSayfasi::hedefe_git(std::int64_t hedef, int deneme, bool duzenle) {
  if (!w_.winfo_exists()) return;
  son_deneme_ = deneme;
  const std::string iid = std::to_string(hedef);
  if (!tv_.komut("exists", {Obj(iid)}).mantiksal()) {
    // Satırlar henüz gelmediyse bir süre yeniden denenir; bir çip ya da arama gizliyorsa vazgeçilir.
    if (deneme >= 12) return;
    // Tries 0 to 11 each plan another one 200 ms later and try 12 gives up, so the search lasts
    // about 2.4 seconds.
    std::weak_ptr<SiparisSayfasi> zayif = weak_from_this();
    w_.after(200, [zayif, hedef, deneme, duzenle] {
      if (auto p = zayif.lock()) p->hedefe_git(hedef, deneme + 1, duzenle);
    });
    return;
  }
  kart_sec(iid);
  kart_gorunur_yap(iid);
  // Called directly, so the panel is read now and not when the table's event is delivered, and
  // before the editor opens.
  secim();
  if (duzenle) this->duzenle();
}

// ---------------------------------------------------------------- bölüm

std::string SiparisBolumu::zemin() const { return T::ZEMIN; }

void SiparisBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) {
  auto p = SiparisSayfasi::kur(s, h_, b_);
  sayfa_ = p;
  // An order to edit takes precedence over one that is only to be selected. The same rule applies
  // in one_geldi.
  const auto hedef = istek.duzenle_id ? istek.duzenle_id : istek.sec_id;
  if (!hedef) return;
  // Yeni sayfa: ilk yükleme arka planda sürerken 250 ms sonra hedef aranmaya başlar.
  std::weak_ptr<SiparisSayfasi> zayif = p;
  s.widget().after(250, [zayif, id = *hedef, duzenle = istek.duzenle_id.has_value()] {
    if (auto q = zayif.lock()) q->hedefe_git(id, 0, duzenle);
  });
}

void SiparisBolumu::one_geldi(ui::Sayfa&, const ui::KurucuIstegi& istek) {
  auto p = sayfa_.lock();
  const auto hedef = istek.duzenle_id ? istek.duzenle_id : istek.sec_id;
  if (!p || !hedef) return;
  // Kurulu sayfa: yeniden yükle ve hedefe git; hatası sessizce yutulur, sayfa olduğu gibi kalır.
  try {
    // yukle returns at once, so the first try looks at the rows already on the page. An order that
    // is not there yet is found by the later tries, once the new rows have been applied.
    p->yukle();
    p->hedefe_git(*hedef, 0, istek.duzenle_id.has_value());
  } catch (const std::exception&) {
    // Okuma hatasını yükleme kendisi gösterir; hedefe gidilemezse sayfa olduğu gibi kalır.
  }
}

void SiparisBolumu::yenile() {
  if (auto p = sayfa_.lock()) p->yukle();
}

}  // namespace morvadelin::orders
