/*
 * Draws the strip for the selected record: name, number, badges in one or two rows and two
 * medicine boxes. goster() leaves a request in a one-place slot that a single background job
 * reads; the result comes back through the interpreter's sender and ciz() draws it if it still
 * matches the selection. ciz() fills the widgets that kur() built once, and diz() spreads the
 * visible badges over the rows. The remembered model, layout and empty flag let repeated calls
 * skip work, so whatever changes the widgets must keep these three in step.
 */
#include "hold/detay_seridi.h"

#include <algorithm>

#include "core/arka_is.h"
#include "hold/aski_listesi.h"
#include "ui/metin_sigdir.h"
#include "ui/satir_akisi.h"
#include "ui/tema.h"

namespace morvadelin::hold {

using tk::Obj;

namespace {
// Notlar uzun olabilir: şeridin kalanını alır, sığmayan not "…" ile biter (ortası gösterilmez).
bool not_rozeti(const std::string& anahtar) { return anahtar == "aski_notu" || anahtar == "teslim_notu"; }
// Tek satır rozetli şeridin boyu.
constexpr long long SERIT_BOYU = 120;
}  // namespace

// The object has to live in a shared_ptr: the resize binding, the background read and the idle
// callback hold weak pointers to it and do nothing once it is gone.
std::shared_ptr<DetaySeridi> DetaySeridi::kur(const tk::Widget& ust, Secili secili) {
  std::shared_ptr<DetaySeridi> k(new DetaySeridi(std::move(secili)));
  auto& y = ust.y();
  using ui::T;
  auto yazi = [&y](const ui::YaziTanimi& t) { return t.tcl(y); };
  k->cerceve_ = tk::Widget::olustur(y, "frame", ust,
                                    {{"-bg", Obj(T::PANEL)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", Obj(T::KENAR)},
                                     {"-highlightcolor", Obj(T::KENAR)},
                                     {"-height", SERIT_BOYU}});
  // Without this the frame would shrink or grow to fit its children and -height would have no
  // effect; diz() sets the height itself.
  y.cagir({"pack", "propagate", k->cerceve_.yol(), 0});
  k->rozet_f_ = tk::Widget::olustur(y, "frame", k->cerceve_, {{"-bg", Obj(T::PANEL)}});
  k->rozet_f_.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 4})}});
  // Rozetler iki satıra dizilir; satırlar öğelerden önce yapılır ki öğeler onların üstünde görünsün.
  k->satir1_ = tk::Widget::olustur(y, "frame", k->rozet_f_, {{"-bg", Obj(T::PANEL)}});
  // Created but not packed: diz() packs it when a badge falls into the second row.
  k->satir2_ = tk::Widget::olustur(y, "frame", k->rozet_f_, {{"-bg", Obj(T::PANEL)}});
  k->satir1_.pack({{"-fill", "x"}});
  k->ad_ = tk::Widget::olustur(y, "label", k->rozet_f_,
                               {{"-text", "Listeden bir kayıt seçin"},
                                {"-bg", Obj(T::PANEL)},
                                {"-fg", Obj(ui::T::YAZI2)},
                                {"-font", yazi(ui::yt("Segoe UI", 12, {"bold"}))},
                                {"-anchor", "w"}});
  // The label is a child of rozet_f_ and is only placed inside satir1_ with -in. Badges are built
  // the same way, so diz() can move one between rows without creating it again.
  k->ad_.pack({{"-in", Obj(k->satir1_.yol())}, {"-side", "left"}, {"-padx", Obj::liste({0, 12})}});
  k->numara_ = tk::Widget::olustur(y, "label", k->rozet_f_,
                                   {{"-text", ""},
                                    {"-bg", Obj(T::PANEL)},
                                    {"-fg", Obj(T::YAZI)},
                                    {"-font", yazi(ui::yt("Segoe UI", 10, {"bold"}))},
                                    {"-anchor", "e"}});
  k->numara_.pack({{"-in", Obj(k->satir1_.yol())}, {"-side", "right"}});
  // One badge per definition is built here and left unpacked; diz() shows those the current record
  // needs. The map keeps the outer frame, which is packed, and the value label, which is
  // rewritten.
  for (const auto& [anahtar, etiket] : rozet_tanimlari()) {
    auto f = tk::Widget::olustur(y, "frame", k->rozet_f_,
                                 {{"-bg", Obj(T::GRI)},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", Obj(T::KENAR)},
                                  {"-highlightcolor", Obj(T::KENAR)}});
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(etiket)},
                         {"-bg", Obj(T::GRI)},
                         {"-fg", Obj(T::YAZI2)},
                         {"-font", yazi(ui::yt("Segoe UI", 7, {"bold"}))}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({7, 4})}, {"-pady", 3}});
    auto d = tk::Widget::olustur(y, "label", f,
                                 {{"-text", "—"},
                                  {"-bg", Obj(T::GRI)},
                                  {"-fg", Obj(T::YAZI)},
                                  {"-font", yazi(ui::yt("Segoe UI", 9, {"bold"}))},
                                  {"-anchor", "w"}});
    if (not_rozeti(anahtar))
      d.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({0, 8})}, {"-pady", 3}});
    else
      d.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-pady", 3}});
    k->rozetler_[anahtar] = {f, d};
  }
  k->orta_ = tk::Widget::olustur(y, "frame", k->cerceve_, {{"-bg", Obj(T::PANEL)}});
  k->orta_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 12}, {"-pady", 2}});
  y.cagir({"grid", "columnconfigure", k->orta_.yol(), 0, "-weight", 1});
  y.cagir({"grid", "columnconfigure", k->orta_.yol(), 1, "-weight", 1});
  // Dar pencerede satırın sonundaki rozet (BEKLEME) kesiliyordu: genişlik değişince yeniden dizilir.
  std::weak_ptr<DetaySeridi> zayif = k;
  k->rozet_f_.bagla("<Configure>", [zayif](const tk::Olay&) {
    if (auto p = zayif.lock()) p->diz();
    return tk::Sonuc::Devam;
  });
  k->sol_ = k->ilac_kutusu(0, ui::T::YAZI2);
  k->sag_ = k->ilac_kutusu(1, "#168FE5");
  return k;
}

// Returns {outer frame, heading, text area}; ciz() and temizle() reach them as [0], [1] and [2],
// so the order must stay.
std::array<tk::Widget, 3> DetaySeridi::ilac_kutusu(int sutun, const std::string& renk) {
  auto& y = cerceve_.y();
  using ui::T;
  auto f = tk::Widget::olustur(y, "frame", orta_, {{"-bg", Obj(T::PANEL)}});
  f.grid({{"-row", 0},
          {"-column", sutun},
          {"-sticky", "nsew"},
          {"-padx", sutun == 0 ? Obj::liste({0, 8}) : Obj::liste({8, 0})}});
  auto bl = tk::Widget::olustur(y, "label", f,
                                {{"-text", ""},
                                 {"-bg", Obj(T::PANEL)},
                                 {"-fg", Obj(renk)},
                                 {"-font", ui::yt("Segoe UI", 8, {"bold"}).tcl(y)},
                                 {"-anchor", "w"}});
  bl.pack({{"-fill", "x"}});
  auto ic = tk::Widget::olustur(y, "frame", f,
                                {{"-bg", Obj(T::ZEMIN)},
                                 {"-highlightthickness", 1},
                                 {"-highlightbackground", Obj(T::KENAR)},
                                 {"-highlightcolor", Obj(T::KENAR)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({2, 0})}});
  auto txt = tk::Widget::olustur(y, "text", ic,
                                 {{"-bg", Obj(T::ZEMIN)},
                                  {"-fg", Obj(T::YAZI)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-highlightthickness", 0},
                                  {"-font", ui::yt("Segoe UI", 9).tcl(y)},
                                  {"-height", 3},
                                  {"-wrap", "none"},
                                  {"-state", "disabled"},
                                  {"-cursor", "arrow"}});
  auto sb = tk::Widget::olustur(y, "ttk::scrollbar", ic, {{"-orient", "vertical"}, {"-command", Obj(txt.yol() + " yview")}});
  // The link runs both ways: the bar scrolls the text through yview, and the text reports its
  // position to the bar. This half has to wait until the bar exists.
  txt.ayarla("-yscrollcommand", Obj(sb.yol() + " set"));
  // Packed before the text, so when space runs short the text gives way and the bar stays visible.
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  txt.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 6}, {"-pady", 4}});
  return {f, bl, txt};
}

void DetaySeridi::kutuya_yaz(const tk::Widget& kutu, const std::vector<std::string>& satirlar,
                                const std::string& bos_yazi) {
  // A disabled Tk text widget also ignores insert and delete calls from the program, so it is
  // opened for the write and closed again at the end.
  kutu.ayarla("-state", "normal");
  kutu.komut("delete", {"1.0", "end"});
  std::string metin;
  for (const auto& s : satirlar) metin += (metin.empty() ? "" : "\n") + s;
  if (satirlar.empty()) {
    kutu.komut("insert", {"1.0", Obj(bos_yazi), "bos"});
    kutu.komut("tag", {"configure", "bos", "-foreground", Obj(ui::T::YAZI2)});
  } else {
    kutu.komut("insert", {"1.0", Obj(metin)});
  }
  kutu.ayarla("-state", "disabled");
}

void DetaySeridi::temizle() {
  // Zaten boş şerit yeniden yazılmaz: her yazı ve kutu yeniden boyanır (yüklemenin sonunda sekmede
  // olmayan seçim şeridi bir kez daha boşaltıyordu).
  if (bos_) return;
  bos_ = true;
  // Forgetting the drawn model matters: otherwise choosing the same record again would match in
  // ciz(), return early and leave the strip empty.
  cizilen_.reset();
  gorunen_.clear();
  dizilim_.clear();
  satir2_.pack_forget();
  cerceve_.ayarla("-height", Obj(SERIT_BOYU));
  ad_.ayarla({{"-text", "Listeden bir kayıt seçin"}, {"-fg", Obj(ui::T::YAZI2)}});
  numara_.ayarla("-text", "");
  for (const auto& [anahtar, r] : rozetler_) r.first.pack_forget();
  for (const auto* k : {&sol_, &sag_}) {
    (*k)[1].ayarla("-text", "");
    kutuya_yaz((*k)[2], {}, "");
  }
}

void DetaySeridi::goster(const std::string& iid) {
  // An iid without a record number leaves the strip and any running read as they are.
  const auto numara = kayit_no(iid);
  if (!numara) return;
  // The job holds its own reference to the shared state, so the mutex and the slot stay valid even
  // if the strip is destroyed during a read.
  auto is = is_;
  const std::uint64_t no = ++no_;
  std::lock_guard<std::mutex> k(is->m);
  // A newer request overwrites a waiting one. If records 1, 2 and 3 are chosen while 1 is being
  // read, 2 is skipped; the result of 1 is dropped because no_ is already 3, and 3 is drawn.
  is->bekleyen = {no, *numara, iid};
  if (is->calisiyor) return;
  is->calisiyor = true;
  ++suren_;
  std::weak_ptr<DetaySeridi> zayif = weak_from_this();
  auto gonder = cerceve_.y().gonderici();
  core::arkada_calistir([is, zayif, gonder] {
    for (;;) {
      Is::Istek istek;
      {
        std::lock_guard<std::mutex> k(is->m);
        // Finding the slot empty and clearing calisiyor happen under one lock, so a request from
        // goster() is either picked up by this loop or starts a new job.
        if (!is->bekleyen) {
          is->calisiyor = false;
          break;
        }
        istek = std::move(*is->bekleyen);
        is->bekleyen.reset();
      }
      auto v = std::make_shared<std::optional<DetayVerisi>>();
      try {
        *v = detay_oku(istek.id);
      } catch (const std::exception&) {
        // A failed read leaves v empty; the strip then keeps what it shows and the loop goes on to
        // the next request.
        v->reset();
      }
      gonder([zayif, v, istek] {
        auto p = zayif.lock();
        // Arada başka bir seçim istendiyse ya da seçim değiştiyse bu okuma eskidir.
        if (!p || !*v || p->no_ != istek.no || !p->cerceve_.winfo_exists() || p->secili_() != istek.iid) return;
        p->ciz(**v);
      });
    }
    gonder([zayif] {
      if (auto p = zayif.lock()) --p->suren_;
    });
  });
}

void DetaySeridi::ciz(const DetayVerisi& v) {
  // The model also depends on the current time, so the same record read later can differ and be
  // drawn again.
  DetayModeli m = detay_kur(v, core::Zaman::simdi());
  if (cizilen_ == m) return;
  bos_ = false;
  ad_.ayarla({{"-text", Obj(m.ad)}, {"-fg", Obj(ui::T::YAZI)}});
  numara_.ayarla("-text", Obj(m.numara));
  gorunen_.clear();
  for (const auto& r : m.rozetler) {
    if (!r.gorunur) continue;
    // at() throws for an unknown key: each visible badge in the model must come from
    // rozet_tanimlari().
    const auto& [f, d] = rozetler_.at(r.anahtar);
    if (not_rozeti(r.anahtar)) {
      d.ayarla("-fg", Obj(r.renk));
      ui::etikete_sigdir(d, r.deger);
    } else {
      d.ayarla({{"-text", Obj(r.deger)}, {"-fg", Obj(r.renk)}});
    }
    gorunen_.push_back(r.anahtar);
  }
  // Emptying the layout keeps diz() from taking its early return when the new record has the same
  // badges in the same rows.
  dizilim_.clear();
  diz();
  if (m.siparis) {
    // grid_remove keeps the right box's grid options, so the bare grid() in the other branch
    // brings it back in place. The left box spans both columns meanwhile, which is why that branch
    // sets -columnspan back to 1.
    sag_[0].grid_remove();
    sol_[0].grid({{"-row", 0}, {"-column", 0}, {"-columnspan", 2}, {"-sticky", "nsew"}, {"-padx", 0}});
  } else {
    sag_[0].grid();
    sol_[0].grid({{"-row", 0}, {"-column", 0}, {"-columnspan", 1}, {"-sticky", "nsew"}, {"-padx", Obj::liste({0, 8})}});
    sag_[1].ayarla({{"-text", Obj(m.sag.baslik)}, {"-fg", Obj(m.sag.renk)}});
    kutuya_yaz(sag_[2], m.sag.satirlar, m.sag.bos_yazi);
  }
  sol_[1].ayarla({{"-text", Obj(m.sol.baslik)}, {"-fg", Obj(m.sol.renk)}});
  kutuya_yaz(sol_[2], m.sol.satirlar, m.sol.bos_yazi);
  // Rozet çerçevelerinin boyu boşta hesaplanır: dizilim ondan sonra yeniden yapılır.
  std::weak_ptr<DetaySeridi> zayif = weak_from_this();
  cerceve_.after_idle([zayif] {
    if (auto p = zayif.lock()) p->diz();
  });
  // Stored last because m is read up to here; a drawing cut short by an exception is not
  // remembered as done.
  cizilen_ = std::move(m);
}

void DetaySeridi::diz() {
  if (!rozet_f_.winfo_exists()) return;
  // Adın sağ boşluğu ve numara ilk satırda; notun rozeti kendisi kısalır (en az 120 px ister).
  std::vector<long long> genislikler;
  // The 8 is the gap packed to the right of each badge: one asking for 92 px counts as 100, a note
  // as 128.
  for (const auto& anahtar : gorunen_)
    genislikler.push_back((not_rozeti(anahtar) ? 120 : rozetler_.at(anahtar).first.winfo_reqwidth()) + 8);
  const auto satirlar = ui::satirlara_dagit(
      genislikler, {.genislik = rozet_f_.winfo_width(),
                    .ilk_satirda_dolu = 12 + ad_.winfo_reqwidth() + numara_.winfo_reqwidth()});
  std::vector<std::pair<std::string, int>> yeni;
  // Rows are kept counting from 1: index 0 becomes 1 and goes to satir1_, index 1 becomes 2 and
  // goes to satir2_.
  for (std::size_t i = 0; i < gorunen_.size(); ++i) yeni.emplace_back(gorunen_[i], satirlar[i] + 1);
  // Packing can itself change the size of rozet_f_ and bring another <Configure>; stopping on an
  // unchanged layout keeps that from repeating, and makes the idle pass cheap.
  if (yeni == dizilim_) return;
  dizilim_ = yeni;
  // All badges are taken out first, since packing order decides their order from left to right and
  // hidden ones must disappear.
  for (const auto& [anahtar, r] : rozetler_) r.first.pack_forget();
  bool ikinci = false;
  // The tallest badge of the second row sets the extra height: at 26 px the strip becomes 120 + 26
  // + 4 = 150, the 4 being the row's top padding.
  long long ikinci_boy = 0;
  for (const auto& [anahtar, s] : dizilim_) {
    const auto& f = rozetler_.at(anahtar).first;
    const tk::Widget& hedef = s == 1 ? satir1_ : satir2_;
    ikinci |= s == 2;
    if (s == 2) ikinci_boy = std::max<long long>(ikinci_boy, f.winfo_reqheight());
    tk::Secenekler o = {{"-in", Obj(hedef.yol())}, {"-side", "left"}, {"-padx", Obj::liste({0, 8})}};
    if (not_rozeti(anahtar)) {
      o.push_back({"-fill", "x"});
      o.push_back({"-expand", 1});
    }
    f.pack(o);
  }
  if (ikinci)
    satir2_.pack({{"-fill", "x"}, {"-pady", Obj::liste({4, 0})}});
  else
    satir2_.pack_forget();
  // İkinci satır ilaç kutularından alınmaz: şerit onun kadar uzar.
  cerceve_.ayarla("-height", Obj(SERIT_BOYU + (ikinci ? ikinci_boy + 4 : 0)));
}

}  // namespace morvadelin::hold
