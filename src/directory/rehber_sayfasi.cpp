/*
 * Builds the directory page and keeps its table filled without blocking the window. An edit in a
 * search box goes through filtrele and liste_yukle to oku, which reads on a background job and
 * posts the result back to goster. One read runs at a time: a request that arrives meanwhile
 * raises the shared counter istek_, which tells a running search to stop, and sets bayat_, which
 * starts another read when the first one reports back. Editing, deleting and slip printing start
 * from the selected table row, and dialogs reload the list through callbacks that hold the page
 * weakly. The slip preview at the end prints only after confirmation.
 */
#include "directory/rehber_sayfasi.h"


#include "core/arka_is.h"
#include "core/eczane.h"
#include "core/metin.h"
#include "directory/etiket_yoneticisi.h"
#include "directory/kayit_diyalogu.h"
#include "tk/yorumlayici.h"
#include "ui/gorunus.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::directory {

using tk::Obj;
using ui::T;

namespace {

struct Sutun {
  const char* anahtar;
  const char* baslik;
  int genislik;
};
// The order is a contract: goster inserts its values in it, and kargo_fisi reads name, phone and
// address back by positions 0, 2 and 6. Moving an entry means changing both.
constexpr Sutun SUTUNLAR[] = {{"ad_soyad", "Ad Soyad", 195},        {"tc_tam", "TC", 88},
                              {"telefon1", "Whatsapp No", 92},      {"telefon2", "Telefon", 92},
                              {"cari_grup_adi", "Cari Grup", 165}, {"diger2", "Transfer Yolu", 108},
                              {"adres", "Adres", 185}};

tk::Widget dugme(const tk::Widget& ust, const std::string& metin, const std::string& zemin, const std::string& yazi,
                 int padx, int pady, tk::Geri komut) {
  return ui::duz_dugme(ust, metin, zemin, yazi, ui::yt("Segoe UI", 9, {"bold"}), padx, pady, std::move(komut));
}

// Fallback for when the page was given no gonderen callback; the settings are read at the time of
// the call.
Gonderen ayardaki_gonderen() {
  return {core::eczane_adi(), core::eczaci_adi(), core::eczane_adres(), core::eczane_tel()};
}

}  // namespace

// Returns the page with its first load already started. The order of building matters in several
// places, because pack hands out space in call order.
std::shared_ptr<RehberSayfasi> RehberSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, RehberSayfasiBaglari b) {
  std::shared_ptr<RehberSayfasi> p(new RehberSayfasi(h, std::move(b)));
  auto& y = s.y();
  p->w_ = s.widget();
  const tk::Widget& w = p->w_;
  y.tut(w.yol(), "rehber", p);
  // Callbacks hold the page weakly: one that fires after the page is gone does nothing, whereas a
  // strong pointer would keep the page alive for as long as the callback exists.
  std::weak_ptr<RehberSayfasi> zayif = p;
  // Turns a member function into a callback. The locked pointer also keeps the page alive until
  // the called method has returned.
  auto cagir = [zayif](void (RehberSayfasi::*is)()) {
    return [zayif, is] {
      if (auto k = zayif.lock()) ((*k).*is)();
    };
  };
  // Renkler kuruluştaki temadan; tema değişince sayfa yeniden kurulur.
  const std::string rbg = T::ZEMIN, rpanel = T::PANEL, rfg = T::YAZI, rbord = T::KENAR;
  // Kept in the page because durum_goster needs it later as the colour for ordinary status text.
  p->fg2_ = T::YAZI2;

  auto ara_f = tk::Widget::olustur(
      y, "frame", w, {{"-bg", Obj(rpanel)}, {"-highlightbackground", Obj(rbord)}, {"-highlightthickness", 1}});
  ara_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({10, 4})}});
  auto etiket = [&](const std::string& metin, double boy) {
    return tk::Widget::olustur(y, "label", ara_f,
                               {{"-text", Obj(metin)},
                                {"-bg", Obj(rpanel)},
                                {"-fg", Obj(p->fg2_)},
                                {"-font", ui::yt("Segoe UI", boy, {"bold"}).tcl(y)}});
  };
  // The variable lives in the page, not in this lambda, and has to exist before the entry that
  // refers to it by name.
  auto giris = [&](tk::Degisken& v, int genislik) {
    v = tk::Degisken(y, Obj(""));
    return tk::Widget::olustur(y, "entry", ara_f,
                               {{"-textvariable", Obj(v.ad())},
                                {"-width", genislik},
                                {"-font", ui::yt("Segoe UI", 10).tcl(y)},
                                {"-bg", Obj(rbg)},
                                {"-fg", Obj(rfg)},
                                {"-insertbackground", Obj(rfg)},
                                {"-relief", "flat"},
                                {"-bd", 0},
                                {"-highlightthickness", 1},
                                {"-highlightbackground", Obj(T::KENAR)},
                                {"-highlightcolor", Obj(T::MAVI)}});
  };
  etiket("Ara:", 10).pack({{"-side", "left"}, {"-padx", Obj::liste({10, 4})}, {"-pady", 8}});
  p->ara_kutu_ = giris(p->ara_var_, 28);
  p->ara_kutu_.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-ipady", 4}});
  etiket("Transfer Yolu:", 9).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 4})}});
  p->transfer_kutu_ = giris(p->transfer_var_, 16);
  p->transfer_kutu_.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 12})}, {"-ipady", 4}});
  // Handed to the dialogs as their callback, so that the list is read again after their work.
  auto yenile = [zayif] {
    if (auto k = zayif.lock()) k->liste_yukle();
  };
  // Without a directory object there is no connection to hand over, so the button does nothing;
  // the next two buttons keep the same rule.
  dugme(ara_f, "👥  Cari Grup", "#168FE5", "white", 10, 4, [zayif, yenile] {
    auto k = zayif.lock();
    if (k && k->b_.rehber) cari_grup_ac(k->h_, k->b_.rehber->baglan(), yenile);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  dugme(ara_f, "🚌  Transfer Yolu", T::LACIVERT_DUGME, "white", 10, 4, [zayif, yenile] {
    auto k = zayif.lock();
    if (k && k->b_.rehber) transfer_yolu_ac(k->h_, k->b_.rehber->baglan(), yenile);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  // An empty id asks for a new record; cift_tik calls the same dialog with the id of an existing
  // one.
  dugme(ara_f, "➕  Yeni Kayıt", T::BASARI, "#FFFFFF", 10, 4, [zayif, yenile] {
    auto k = zayif.lock();
    if (k && k->b_.rehber) rehber_kayit_duzenle(k->h_, k->b_.rehber->baglan(), std::nullopt, yenile);
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  p->durum_lbl_ = tk::Widget::olustur(y, "label", ara_f,
                                      {{"-text", ""},
                                       {"-bg", Obj(rpanel)},
                                       {"-fg", "#16A878"},
                                       {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}});
  p->durum_lbl_.pack({{"-side", "left"}, {"-padx", 12}});

  // Eylem çubuğu listeden önce alta yerleşir: pencere küçülünce tablo daralır, düğmeler kalır.
  auto alt_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(rbg)}});
  alt_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({0, 10})}});
  dugme(alt_f, "✏️  Düzenle", T::NAVY2, "#FFFFFF", 12, 5, [zayif] {
    auto k = zayif.lock();
    if (k && k->secili()) k->cift_tik();
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
  dugme(alt_f, "🗑  Sil", T::TEHLIKE, "#FFFFFF", 12, 5, cagir(&RehberSayfasi::sil)).pack({{"-side", "left"}});
  dugme(alt_f, "🚚  Kargo Fişi Yazdır", "#8A6410", "white", 12, 5, cagir(&RehberSayfasi::kargo_fisi))
      .pack({{"-side", "right"}});

  auto liste_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(rbg)}});
  liste_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 10}, {"-pady", Obj::liste({0, 6})}});
  T::tablo_stil(w);
  // The dotted name inherits from Treeview, so these settings apply to this page's table and leave
  // tables with other styles alone.
  y.cagir({"ttk::style", "configure", "Rehber.Treeview", "-background", Obj(rpanel), "-fieldbackground", Obj(rpanel),
           "-foreground", Obj(rfg), "-rowheight", 24, "-font", ui::yt("Segoe UI", 9).tcl(y)});
  y.cagir({"ttk::style", "configure", "Rehber.Treeview.Heading", "-background", Obj(T::T_BASLIK), "-foreground",
           Obj(rfg), "-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y), "-relief", "flat", "-borderwidth", 0,
           "-bordercolor", Obj(T::KENAR), "-lightcolor", Obj(T::KENAR), "-darkcolor", Obj(T::KENAR)});
  // Colours given through map win over the configured ones while the state holds, here while the
  // pointer is over a heading.
  y.cagir({"ttk::style", "map", "Rehber.Treeview.Heading", "-background",
           Obj::liste({"active", Obj(T::GRI)}), "-foreground", Obj::liste({"active", Obj(T::YAZI)})});
  y.cagir({"ttk::style", "map", "Rehber.Treeview", "-background", Obj::liste({"selected", Obj(T::T_SECILI)}),
           "-foreground", Obj::liste({"selected", Obj(T::YAZI)})});
  auto tv_f = tk::Widget::olustur(y, "frame", liste_f, {{"-bg", Obj(rbord)}, {"-bd", 1}, {"-relief", "flat"}});
  tv_f.pack({{"-fill", "both"}, {"-expand", 1}});
  std::vector<Obj> kolonlar, gorunen;
  for (const auto& s : SUTUNLAR) {
    kolonlar.emplace_back(s.anahtar);
    // telefon2 is hidden but remains a column, so its value is still stored and the positions
    // after it do not shift.
    if (std::string_view(s.anahtar) != "telefon2") gorunen.emplace_back(s.anahtar);
  }
  // "headings" hides the tree column, and "browse" allows one selected row at most; that is why
  // the other methods take just the first selected item.
  p->tv_ = tk::Widget::olustur(y, "ttk::treeview", tv_f,
                               {{"-columns", Obj::liste(kolonlar)},
                                {"-displaycolumns", Obj::liste(gorunen)},
                                {"-show", "headings"},
                                {"-style", "Rehber.Treeview"},
                                {"-selectmode", "browse"}});
  const tk::Widget& tv = p->tv_;
  for (const auto& s : SUTUNLAR) {
    tv.komut("heading", {s.anahtar, "-text", s.baslik});
    tv.komut("column", {s.anahtar, "-width", s.genislik, "-minwidth", 60});
  }
  // Each bar scrolls the table through its command, and the table reports its position back
  // through the scroll commands set below.
  auto dikey = ui::Kaydirma::olustur(tv_f, {{"-orient", Obj("vertical")}, {"-command", Obj(tv.yol() + " yview")}});
  auto yatay = ui::Kaydirma::olustur(tv_f, {{"-orient", Obj("horizontal")}, {"-command", Obj(tv.yol() + " xview")}});
  tv.ayarla({{"-yscrollcommand", Obj(dikey.yol() + " set")}, {"-xscrollcommand", Obj(yatay.yol() + " set")}});
  // The bars are packed before the table, so in a narrow window the table gives way and the bars
  // stay visible.
  dikey.pack({{"-side", "right"}, {"-fill", "y"}});
  yatay.pack({{"-side", "bottom"}, {"-fill", "x"}});
  tv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  T::tekerlek_secim(tv);

  // Watched only now, after the boxes have been given their empty start value, so building the
  // page does not set off a search.
  p->ara_var_.izle(cagir(&RehberSayfasi::kutu_degisti));
  p->transfer_var_.izle(cagir(&RehberSayfasi::kutu_degisti));
  // Enter goes straight to filtrele and skips the comparison in kutu_degisti, so an unchanged text
  // can be searched again.
  for (const tk::Widget* g : {&p->ara_kutu_, &p->transfer_kutu_}) {
    g->bagla("<Return>", cagir(&RehberSayfasi::filtrele));
    g->bagla("<KP_Enter>", cagir(&RehberSayfasi::filtrele));
  }
  tv.bagla("<Double-1>", cagir(&RehberSayfasi::cift_tik));
  // e.y is relative to the table and finds the row; e.X and e.Y are screen coordinates and place
  // the menu.
  tv.bagla("<Button-3>", tk::OlayGeri([zayif](const tk::Olay& e) {
             if (auto k = zayif.lock()) k->sag_tik(e.y, e.X, e.Y);
             return tk::Sonuc{};
           }));

  p->menu_ = tk::Widget::olustur(y, "menu", w,
                                 {{"-tearoff", 0},
                                  {"-bg", Obj(T::PANEL)},
                                  {"-fg", Obj(T::YAZI)},
                                  {"-activebackground", Obj(T::T_SECILI)},
                                  {"-activeforeground", "#FFFFFF"},
                                  {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
  // fn is copied into the command, because it runs long after this lambda's argument is gone.
  auto girdi = [&](const char* metin, tk::Geri fn) {
    p->menu_.komut("add", {"command", "-label", metin, "-command", Obj(p->menu_.komut_olustur([fn](const auto&) {
                                                                      fn();
                                                                      return Obj();
                                                                    }))});
  };
  girdi("✏️   Düzenle", cagir(&RehberSayfasi::cift_tik));
  girdi("🚚   Kargo Fişi Yazdır", cagir(&RehberSayfasi::kargo_fisi));
  p->menu_.komut("add", {"separator"});
  girdi("🗑   Sil", cagir(&RehberSayfasi::sil));

  // Comes last because it may draw at once from the list in memory, which needs the table and the
  // status label.
  p->liste_yukle();
  return p;
}

// renk is a name, not a colour value: "yesil" and "kirmizi" are known, and another name gives the
// ordinary text colour.
void RehberSayfasi::durum_goster(const std::string& metin, const std::string& renk) {
  if (!durum_lbl_.winfo_exists()) return;
  const std::string r = renk == "yesil" ? "#16A878" : renk == "kirmizi" ? "#DC5363" : fg2_;
  // Aynı yazı yeniden yazılmaz: etiket yeniden çizilir, açılışın son boyaması okumanın sonuna kayardı.
  if (durum_lbl_.al("-text").metin() == metin && durum_lbl_.al("-fg").metin() == r) return;
  durum_lbl_.ayarla({{"-text", Obj(metin)}, {"-fg", Obj(r)}});
}

// Makes these texts the current request. It shows what is at hand, then either starts a read or
// leaves the request for the running one to pick up.
void RehberSayfasi::liste_yukle(const std::string& filtre, const std::string& transfer) {
  // Stored even while a read is running, since oku takes its texts from here and so picks up the
  // newest ones.
  son_filtre_ = filtre;
  son_transfer_ = transfer;
  // Raised before the check for a running read: a search in progress compares this counter with
  // its own number and gives up when they differ.
  istek_->fetch_add(1);
  // Aramasız görünüm bellekteki baştan hemen gelir. Aramanın sonucu gelene dek tablo son satırlarıyla
  // kalır: "Yükleniyor..." yalnızca hiç satır gösterilmemişken.
  if (!(filtre.empty() && transfer.empty() && bastan_goster()) && !tablo_imzasi_) durum_goster("Yükleniyor...");
  // Okuma sürüyorsa bırakılır, yenisi onun ardından gelir: tuş başına bir okuma birikmez.
  if (okuyor_) {
    bayat_ = true;
    return;
  }
  oku();
}

void RehberSayfasi::oku() {
  // Leaves before okuyor_ is set; otherwise the flag would stay on with no job to clear it.
  if (!b_.rehber) return;
  okuyor_ = true;
  bayat_ = false;
  // Copies for the job: the members may change while it runs, and the result has to be shown with
  // the texts it was read for.
  const std::string filtre = son_filtre_, transfer = son_transfer_;
  const std::uint64_t istek = istek_->load();
  auto onbellek = b_.rehber->onbellek();
  auto baglan = b_.rehber->baglan();
  // Taken before the job starts, so the cache can order results by when their reads began and not
  // by when they ended.
  const std::uint64_t sira = onbellek->sira_al();
  auto gonder = w_.y().gonderici();
  std::weak_ptr<RehberSayfasi> zayif = weak_from_this();
  // The job holds no direct pointer to the page. It shares ownership of the counter and the cache,
  // so it can finish after the page has closed.
  auto is = [onbellek, baglan, sira, gonder, zayif, filtre, transfer, istek, son = istek_] {
    // Three outcomes: a list, an error text, or neither for an abandoned search. In that last case
    // liste_yukle has also set bayat_, so the callback below reads again and shows no empty error.
    std::shared_ptr<const Hastalar> liste;
    std::string hata;
    try {
      data::Baglanti con = baglan();
      if (filtre.empty() && transfer.empty()) {
        // Aramasız görünüm rehberin başıdır: okunan baş önbelleğe de konur.
        liste = onbellek->oku(sira, con);
      } else if (auto bulunan = rehberde_ara(con, filtre, transfer, REHBER_EN_COK_SATIR,
                                             [&] { return son->load() != istek; })) {
        // Moved, not copied: the rows' text blocks come along with the list and stay where they
        // are.
        liste = std::make_shared<const Hastalar>(std::move(*bulunan));
      }
    } catch (const std::exception& e) {
      // Exceptions end here so that the callback below is still posted. It is the step that clears
      // okuyor_; without it later requests would just set bayat_ and wait.
      hata = e.what();
    }
    // The page's flags and widgets are touched in this posted callback, not in the job's own body.
    gonder([zayif, liste, hata, filtre, transfer] {
      auto k = zayif.lock();
      if (!k || !k->tv_.winfo_exists()) return;  // sayfa gitti: sonuç atılır
      // Cleared before the possible call to oku, which sets it again for the next read.
      k->okuyor_ = false;
      ++k->okuma_;
      // Arada yeni istek geldiyse bu sonuç (ya da bırakılan arama) gösterilmez; en yeni isteğe bir okuma daha.
      if (k->bayat_) {
        // Typing "a", "al", "ali" during one read leads to a single further read, for "ali".
        k->oku();
        return;
      }
      if (!liste) {
        k->durum_goster(hata, "kirmizi");
        return;
      }
      k->goster(*liste, filtre, transfer);
    });
  };
  core::arkada_calistir(b_.is_baslat, std::move(is));
}

bool RehberSayfasi::bastan_goster() {
  const auto eldeki = b_.rehber ? b_.rehber->hastalar() : nullptr;
  // An empty list counts as nothing to show, so the caller can put up the loading text while the
  // first read runs.
  if (!eldeki || eldeki->empty()) return false;
  goster(*eldeki, "", "");
  return true;
}

// Draws at most REHBER_EN_COK_SATIR rows, but the status gives the full total: with 71,250
// patients the table has 500 rows and the label says "71250 kayıt".
void RehberSayfasi::goster(const Hastalar& satirlar, const std::string& filtre, const std::string& transfer) {
  const std::size_t n = std::min(satirlar.size(), REHBER_EN_COK_SATIR);
  // Tablo aynı satırları gösteriyorsa yeniden kurulmaz (seçim yerinde kalır): baştan açılan sayfaya
  // okuma aynı başı getirince tablo yeniden çizilmesin.
  std::uint64_t imza = 1469598103934665603ULL;
  // Mixes a text into the running signature byte by byte, so both the content and the order of
  // fields and rows count.
  auto kat = [&](std::string_view m) {
    for (const unsigned char c : m) imza = (imza ^ c) * 1099511628211ULL;
    // Closes each field with a separator byte; without it "ab" + "c" and "a" + "bc" would give the
    // same signature.
    imza = (imza ^ 0x1F) * 1099511628211ULL;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Hasta& h = satirlar[i];
    kat(std::to_string(h.id));
    // A NULL field is mixed in as "\x01", so a change between NULL and empty text changes the
    // signature although both look blank in the table.
    for (const auto& a : {h.ad_soyad(), h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi(), h.diger2(), h.adres()})
      kat(a ? *a : std::string_view("\x01"));
  }
  // The row count is compared as well as the signature, so a table that has lost rows is filled
  // again even if the list is the same.
  const auto cocuklar = tv_.komut("children", {""});
  if (!(tablo_imzasi_ == imza && cocuklar.metinler().size() == n)) {
    if (!cocuklar.metinler().empty()) tv_.komut("delete", {cocuklar});
    auto v = [](Hasta::Alan s) { return Obj(s.value_or("")); };
    for (std::size_t i = 0; i < n; ++i) {
      const Hasta& h = satirlar[i];
      // The patient's id becomes the item's id; secili reads it back from the selection, so no
      // separate map from rows to records is needed.
      tv_.komut("insert", {"", "end", "-id", Obj(std::to_string(h.id)), "-values",
                           Obj::liste({v(h.ad_soyad()), v(h.tc_tam()), v(h.telefon1()), v(h.telefon2()),
                                       v(h.cari_grup_adi()), v(h.diger2()), v(h.adres())})});
    }
    tablo_imzasi_ = imza;
  }
  // Silmenin sonucu, silmenin başlattığı yeniden yüklemeyle ezilmesin: kullanıcı yeni bir arama yapana dek durur.
  if (kalici_durum_)
    durum_goster(kalici_durum_->first, kalici_durum_->second);
  else
    durum_goster(durum_metni(satirlar.toplam(), filtre, transfer));
}

// Compares trimmed texts with the last request: typing a space after "ali" starts no new read.
void RehberSayfasi::kutu_degisti() {
  if (core::kirp(ara_var_.metin()) == son_filtre_ && core::kirp(transfer_var_.metin()) == son_transfer_) return;
  filtrele();
}

// The user's own search drops a lasting status message; tazele on its own leaves it in place.
void RehberSayfasi::filtrele() {
  kalici_durum_.reset();
  tazele();
}

void RehberSayfasi::tazele() { liste_yukle(core::kirp(ara_var_.metin()), core::kirp(transfer_var_.metin())); }

// The id of the selected row, or nothing when no row is selected or the item's id is not a number.
std::optional<std::int64_t> RehberSayfasi::secili() const {
  const auto s = tv_.komut("selection").metinler();
  if (s.empty()) return std::nullopt;
  try {
    return std::stoll(s.front());
  } catch (...) {
    return std::nullopt;
  }
}

// Opens the selected record, not a clicked position, so the edit button and the menu can use it
// too. With no selection it does nothing.
void RehberSayfasi::cift_tik() {
  const auto id = secili();
  if (!id || !b_.rehber) return;
  std::weak_ptr<RehberSayfasi> zayif = weak_from_this();
  rehber_kayit_duzenle(h_, b_.rehber->baglan(), *id, [zayif] {
    if (auto k = zayif.lock()) k->liste_yukle();
  });
}

// Works from the values shown in the table and reads nothing from the database, so the slip
// matches what the user sees.
void RehberSayfasi::kargo_fisi() {
  const auto s = tv_.komut("selection").metinler();
  if (s.empty()) {
    h_.iletiler.goster({"Seçim Yok", "Kargo fişi için bir kişi seçin.", "info", "ok", w_.yol()});
    return;
  }
  const auto degerler = tv_.komut("item", {s.front(), "-values"}).metinler();
  // A missing position gives empty text instead of reading past the end.
  auto al = [&](std::size_t i) { return i < degerler.size() ? degerler[i] : std::string(); };
  // Positions in SUTUNLAR: 0 is ad_soyad, 2 is telefon1, 6 is adres.
  const std::string ad = al(0), tel = al(2), adres = al(6);
  // A slip without an address stops here with a warning, before the preview opens.
  if (adres_yok(adres)) {
    h_.iletiler.goster({"Adres Yok", "'" + ad + "' için adres bilgisi girilmemiş.", "warning", "ok", w_.yol()});
    return;
  }
  // TC alınmaz: fişte de önizlemede de yer almaz.
  kargo_fisi_yazdir(w_, b_.gonderen ? b_.gonderen() : ayardaki_gonderen(), ad, tel, adres, b_.fis_yazdir);
}

void RehberSayfasi::sil() {
  const auto s = tv_.komut("selection").metinler();
  // When this holds a number, s is not empty, so s.front() below is valid.
  const auto id = secili();
  if (!id || !b_.rehber) return;
  // Numara ve satır basıldığı anda alınır: onay beklenirken liste yeniden çizilse de silinecek kayıt ve
  // eczacının gördüğü hâli belli (kayıt o hâlden değiştiyse silinmez).
  const auto degerler = tv_.komut("item", {s.front(), "-values"}).metinler();
  std::weak_ptr<RehberSayfasi> zayif = weak_from_this();
  rehber_sil(
      h_, b_.rehber->baglan(), *id, degerler, w_.yol(),
      [zayif] {
        if (auto k = zayif.lock()) k->liste_yukle();
      },
      [zayif](const std::string& metin, const std::string& renk) {
        if (auto k = zayif.lock()) {
          // Stored as well as shown: the reload after a deletion ends in goster, which would
          // otherwise replace the message with the record count.
          k->kalici_durum_.emplace(metin, renk);
          k->durum_goster(metin, renk);
        }
      });
}

// Selects the row under the pointer before opening the menu, because the menu's commands act on
// the selection.
void RehberSayfasi::sag_tik(int y, int x_kok, int y_kok) {
  const std::string satir = tv_.komut("identify", {"row", 0, y}).metin();
  // Below the last row there is no item, and the menu is not opened.
  if (satir.empty()) return;
  tv_.komut("selection", {"set", Obj::liste({Obj(satir)})});
  tv_.komut("focus", {satir});
  // Menü bir görünüş işi: tablo bu arada gittiyse açılacak yer de yoktur.
  ui::gorunus_isi([&] { menu_.komut("post", {x_kok, y_kok}); });
  // Gives the pointer grab back after posting, so the menu does not go on holding the input.
  ui::gorunus_isi([&] { w_.y().cagir({"grab", "release", menu_.yol()}); });
}

// Shows the slip and prints nothing by itself: yazdir is called with the finished bytes when the
// user confirms. Cancelling just closes the window.
void kargo_fisi_yazdir(const tk::Widget& ust, const Gonderen& g, const std::string& ad, const std::string& tel,
                       const std::string& adres,
                       std::function<void(const std::string& ust, const std::string& baytlar)> yazdir) {
  auto fis = kargo_fisi(g, ad, tel, adres);
  auto& y = ust.y();
  std::string metin;
  // Line breaks go between lines and not after the last one.
  for (std::size_t i = 0; i < fis.onizleme.size(); ++i) metin += (i ? "\n" : "") + fis.onizleme[i];
  auto pen = ui::ikincil_pencere(ust, ui::PencereTuru::istenen, {{"-bg", "#F1F5F9"}});
  pen->title("🚚  Kargo Fişi — Önizleme");
  pen->transient(ust.winfo_toplevel());
  const tk::Widget w = pen->widget();
  auto kagit = tk::Widget::olustur(y, "frame", w, {{"-bg", "#FFFFFF"}, {"-bd", 1}, {"-relief", "solid"}});
  kagit.pack({{"-padx", 16}, {"-pady", Obj::liste({14, 8})}});
  // Needs a fixed-width font: the preview is centred with spaces, which would not line up in a
  // proportional one.
  tk::Widget::olustur(y, "label", kagit,
                      {{"-text", Obj(metin)},
                       {"-bg", "#FFFFFF"},
                       {"-fg", "#1E293B"},
                       {"-font", ui::yt("Consolas", 10).tcl(y)},
                       {"-justify", "left"}})
      .pack({{"-padx", 14}, {"-pady", 12}});
  auto satir = tk::Widget::olustur(y, "frame", w, {{"-bg", "#F1F5F9"}});
  satir.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({0, 12})}});
  // Baytlar açılışta donar: pencere açıkken değişen ayar basılanı değiştirmez.
  const std::string ust_yol = ust.yol();
  // The window's own buttons and keys hold these callbacks; a strong pointer would make the window
  // keep itself alive.
  std::weak_ptr<ui::IkincilPencere> zayif = pen;
  // Shared by the button and both Enter keys. The existence check means a second press after the
  // window has closed does not print twice.
  auto bas = [zayif, yazdir, ust_yol, baytlar = std::move(fis.baytlar)] {
    auto p = zayif.lock();
    if (!p || !p->var_mi()) return;
    // The preview closes before printing starts, which is why yazdir is given the path of the
    // parent and not of this window.
    p->destroy();
    // An empty yazdir is allowed; confirming then just closes the preview.
    if (yazdir) yazdir(ust_yol, baytlar);
  };
  auto kapat = [zayif] {
    if (auto p = zayif.lock(); p && p->var_mi()) p->destroy();
  };
  ui::duz_dugme(satir, "🖨️  Yazdır", "#16A878", "white", ui::yt("Segoe UI", 10, {"bold"}), 18, 6, bas)
      .pack({{"-side", "left"}});
  ui::duz_dugme(satir, "✕  İptal", "#D9E1EA", "#1E293B", ui::yt("Segoe UI", 10), 14, 6, kapat)
      .pack({{"-side", "right"}});
  pen->bind("<Return>", [bas](const tk::Olay&) {
    bas();
    return tk::Sonuc{};
  });
  pen->bind("<KP_Enter>", [bas](const tk::Olay&) {
    bas();
    return tk::Sonuc{};
  });
  pen->bind("<Escape>", [kapat](const tk::Olay&) {
    kapat();
    return tk::Sonuc{};
  });
  // The requested size is known only after the pending layout work has run, and the centring below
  // depends on it.
  w.update_idletasks();
  const int pw = w.winfo_reqwidth(), ph = w.winfo_reqheight();
  // Plain integer division rounds toward zero; for -5 this gives -3 where -5 / 2 gives -2.
  // Negative values occur when the preview is larger than its parent.
  auto yarim = [](int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); };  // aşağı yuvarlayan bölme
  // For a parent at x 100, 1200 wide, and a preview 400 wide: 100 + 800 / 2 = 500.
  const int px = ust.winfo_rootx() + yarim(ust.winfo_width() - pw);
  // Stays at least 20 pixels below the parent's top edge, even when the preview is taller than the
  // parent.
  const int py = ust.winfo_rooty() + std::max(20, yarim(ust.winfo_height() - ph));
  pen->geometry("+" + std::to_string(px) + "+" + std::to_string(py));
  ui::tl_goster(pen);
  pen->focus_force();
}

std::string RehberBolumu::zemin() const { return T::ZEMIN; }

void RehberBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi&) { sayfa_ = RehberSayfasi::kur(s, h_, b_); }

// Reads again with the texts now in the boxes, so a refresh does not lose the user's search; once
// the page is gone it does nothing.
void RehberBolumu::yenile() {
  // Başka terminalin değişikliği ya da sayfanın yeniden gösterilmesi kullanıcının kendi işi değildir:
  // "Kayıt silindi." gibi kalıcı durum yerinde kalır.
  if (auto p = sayfa_.lock()) p->tazele();
}

}  // namespace morvadelin::directory
