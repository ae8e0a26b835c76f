// Askıya koyma diyaloğunun ilaç satırları; diyaloğa yalnızca değerleri ve iki haberi verir.
#include "hold/ilac_satirlari.h"

#include "ui/okutma_reddi.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/metin.h"
#include "hold/aski_formu_gorunumu.h"
#include "hold/soguk.h"
#include "ui/gorunus.h"
#include "ui/ipucu.h"
#include "ui/kaydirmali_govde.h"
#include "ui/pencere.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::hold {

using tk::Obj;
using tk::Widget;

namespace {

constexpr const char* AMBER = "#D99A18";
constexpr const char* KIRMIZI = "#DC5363";

// oz is the Tk option being animated, so the same helper serves backgrounds, the border colour,
// the text colour and the background of a disabled entry.
void gecis(const Widget& w, const std::string& bas, const std::string& son, int sure, const std::string& oz = "bg") {
  ui::gorunus_isi([&] { ui::renk_gecis(w, bas, son, sure, oz); });
}

}  // namespace

// One row of the list. Callbacks refer to a row by its index in satirlar_, never by address,
// because the row is built as a local and moved into the list at the end of satir_kur. Removing or
// reordering rows would make the callbacks act on the wrong one.
struct IlacSatirlari::Satir {
  // These are Tk variables holding text; the numbers are read back with adet_oku. adet is tied to
  // the quantity entry and ad to the name entry that duzenle opens. soguk has no widget bound to
  // it, so soguk_ciz must be called after each write for the button to follow.
  tk::Degisken adet, ad, soguk;
  std::string barkod;
  // Upper limit for typing and for "+", and the quantity that "Tümünü Seç" fills in.
  int maks = 0;
  Widget satir_f, minus, ent, kutu_lbl, plus, soguk_btn, ad_lbl;
  // Set when the shown name is just the barcode. Painting leaves such a name red instead of
  // recolouring it with the row.
  bool kirmizi = false;
  // Sayfadan barkod olmayan bir şey geldi: satır barkodu yazılana (okutulana) dek kaydettirmez.
  bool okunamadi = false;
  std::string sayfa_adi;  // sayfadaki ad (düzeltilince katalogdakiyle birlikte görünen ad için)
  // These two are created only for a row whose barcode could not be read; in the other rows they
  // stay default-constructed and must not be used.
  tk::Degisken barkod_var;
  Widget barkod_e;
  // Empty until the first paint, which is how satir_boya knows to set the colours without a flash.
  std::optional<SatirDurumu> dur;  // son boyandığı durum
};

namespace {

// Satırın ad yazısı: okunamayan satırda sayfadaki ad (varsa) ve "barkodu okunamadı".
std::string satir_yazisi(const IlacSatirlari::Satir& s) {
  // Two leading spaces set the name off from the button. For an unreadable row with the page name
  // "ABC" the result is "  ABC — " followed by the BARKOD_OKUNAMADI text; without a page name the
  // dash is dropped as well.
  if (!s.okunamadi) return "  " + s.ad.metin();
  return "  " + (s.sayfa_adi.empty() ? std::string() : s.sayfa_adi + " — ") + std::string(BARKOD_OKUNAMADI);
}

}  // namespace

IlacSatirlari::IlacSatirlari(IlacSatirlariOrtami o) : o_(std::move(o)) {}
// Satir is defined only in this source file, so the destructor that has to destroy the rows is
// defined here too.
IlacSatirlari::~IlacSatirlari() = default;

// Geri çağrılar listeyi zayıf tutar: diyalog formu yeniden doldurunca eski satırların olayları boşa düşer.
tk::Geri IlacSatirlari::geri(std::function<void(IlacSatirlari&)> f) {
  // lock() also keeps the list alive until f returns, even if the callback itself leads to the
  // form being refilled.
  return [w = weak_from_this(), f = std::move(f)] {
    if (auto l = w.lock()) f(*l);
  };
}

// Same as geri, for handlers that need the event. When the list is gone it answers Devam, so the
// event still reaches the remaining bindings.
tk::OlayGeri IlacSatirlari::olay(std::function<tk::Sonuc(IlacSatirlari&, const tk::Olay&)> f) {
  return [w = weak_from_this(), f = std::move(f)](const tk::Olay& e) {
    if (auto l = w.lock()) return f(*l, e);
    return tk::Sonuc::Devam;
  };
}

tk::Degisken IlacSatirlari::D(Obj ilk) {
  tk::Degisken v(o_.dlg.y(), std::move(ilk));
  v.pencereye_bagla(o_.dlg);
  return v;
}

// Builds the heading, the band, the scrolling list, the rows and the hidden note, in that order.
// The rows do not yet have their state colours or the Enter key: bitir() adds both once the form
// is ready.
std::shared_ptr<IlacSatirlari> IlacSatirlari::kur(IlacSatirlariOrtami o) {
  using ui::T;
  // The object must be owned by a shared_ptr before any callback is made. geri and olay use
  // weak_from_this, which is empty inside the constructor, and callbacks made there would silently
  // do nothing.
  auto l = std::make_shared<IlacSatirlari>(std::move(o));
  IlacSatirlari& d = *l;
  tk::Yorumlayici& y = d.o_.dlg.y();
  const Widget& ust = d.o_.ust;
  const std::string& RBG = d.o_.zemin;
  auto W = [&y](std::string_view sinif, const Widget& u, const tk::Secenekler& s = {}) {
    return Widget::olustur(y, sinif, u, s);
  };
  auto F = [&y](std::string_view aile, double punto, std::initializer_list<std::string_view> b = {}) {
    return ui::yt(aile, punto, b).tcl(y);
  };
  W("label", ust,
    {{"-text", "②  İLAÇLAR — askıya koyulacak adetler"},
     {"-bg", Obj(RBG)},
     {"-fg", Obj(T::MAVI)},
     {"-font", F("Segoe UI", 10, {"bold"})}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({6, 3})}});
  const std::string band = ui::T::T_SECILI;
  // The 2 pixel border starts in the band's own colour, so it is not seen as a frame; tumu_anim
  // animates it together with the background.
  d.uzaktan_f_ = W("frame", ust,
                   {{"-bg", Obj(band)},
                    {"-relief", "flat"},
                    {"-bd", 0},
                    {"-highlightthickness", 2},
                    {"-highlightbackground", Obj(band)},
                    {"-highlightcolor", Obj(band)}});
  d.uzaktan_f_.pack({{"-fill", "x"}, {"-pady", Obj::liste({2, 6})}});
  d.tumu_cb_ = W("checkbutton", d.uzaktan_f_,
                 {{"-text", "  Tümünü Seç — Hepsi hazır"},
                  {"-variable", Obj(d.o_.uzaktan.ad())},
                  {"-onvalue", 1},
                  {"-offvalue", 0},
                  {"-bg", Obj(band)},
                  {"-fg", Obj(ui::T::YAZI)},
                  {"-font", F("Segoe UI", 16, {"bold"})},
                  {"-activebackground", Obj(band)},
                  {"-activeforeground", Obj(ui::T::YAZI_PARLAK)},
                  {"-highlightthickness", 0},
                  {"-bd", 0},
                  {"-cursor", "hand2"}});
  d.tumu_cb_.pack({{"-anchor", "w"}, {"-padx", 10}, {"-pady", 10}});
  // Must equal the colour the band was built with, since tumu_anim fades back to it when the box
  // is unticked.
  d.TUMU_ACIK = band;
  d.TUMU_SECILI = ui::T::TUMU_SECILI;
  d.SATIR_TAMAM = ui::T::SATIR_TAMAM;
  // İzler en yeniden eskiye çalışır: önce bandın geçişi, sonra adetler.
  d.o_.uzaktan.izle(d.geri([](IlacSatirlari& l) { l.uzaktan_toggle(); }));
  d.o_.uzaktan.izle(d.geri([](IlacSatirlari& l) { l.tumu_anim(); }));
  // Okunamayan soğuk zincir kümesi boş sayılır: satırlar işaretsiz başlar, form yine kurulur.
  try {
    // Read once per form. barkod_duzelt looks into the same set later, when a corrected barcode
    // makes a row readable.
    d.soguk_bilinen_ = soguk_barkodlar();
  } catch (const std::exception&) {
    // Yukarıda dendiği gibi: işaretsiz başlamak formu durdurmaktan iyidir.
  }
  const std::size_t n = d.o_.ilaclar.size();
  // A first guess of 42 pixels a row, for at most seven rows: 3 rows give 126, 10 rows give 294.
  // liste_yuksekligi later replaces it with measured heights.
  const int liste_y = static_cast<int>(std::min<std::size_t>(n, 7)) * 42;
  d.liste_kap_ = W("frame", ust, {{"-bg", Obj(RBG)}});
  d.liste_kap_.pack({{"-fill", "x"}});
  d.liste_cv_ = W("canvas", d.liste_kap_, {{"-bg", Obj(RBG)}, {"-highlightthickness", 0}, {"-height", liste_y}});
  d.liste_sb_ = ui::Kaydirma::olustur(d.liste_kap_, {{"-orient", "vertical"}});
  d.liste_sb_.ayarla("-command", Obj::liste({d.liste_cv_.yol(), "yview"}));
  d.liste_cv_.ayarla("-yscrollcommand", Obj::liste({d.liste_sb_.yol(), "set"}));
  // The scrollbar appears only from the eighth row on. It is packed before the canvas because pack
  // hands out space in order, and the expanding canvas would otherwise be served first.
  if (n > 7) d.liste_sb_.pack({{"-side", "right"}, {"-fill", "y"}});
  d.liste_cv_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  d.ic_ = W("frame", d.liste_cv_, {{"-bg", Obj(RBG)}});
  // The item id is kept because the inner frame's width can only be changed through the canvas
  // item that holds it.
  d.ic_win_ = d.liste_cv_.komut("create", {"window", 0, 0, "-window", d.ic_.yol(), "-anchor", "nw"}).metin();
  // Runs when the rows change size: the scroll region follows the new content, and the frame is
  // stretched to the canvas width so that rows packed with -fill x reach the right edge.
  d.ic_.bagla("<Configure>", d.geri([](IlacSatirlari& l) {
                l.liste_cv_.ayarla("-scrollregion", l.liste_cv_.komut("bbox", {"all"}));
                l.liste_cv_.komut("itemconfigure", {l.ic_win_, "-width", l.liste_cv_.winfo_width()});
              }));
  // The other half of the width rule: when the window is resized the canvas changes but the inner
  // frame does not, so the item has to be widened from here.
  d.liste_cv_.bagla("<Configure>", d.olay([](IlacSatirlari& l, const tk::Olay& e) {
                      l.liste_cv_.komut("itemconfigure", {l.ic_win_, "-width", e.width});
                      return tk::Sonuc::Devam;
                    }));
  // Listenin tekerleği bu diyaloğa özgü bir bağ etiketindedir (liste ve altındakiler): başka bir
  // diyaloğun açılıp kapanması onu ne ezer ne söker.
  static int sayac = 0;
  d.liste_etiketi_ = "AskiListe" + std::to_string(++sayac);
  const tk::BagId bag = y.bagla(d.liste_etiketi_, "<MouseWheel>", d.olay([](IlacSatirlari& l, const tk::Olay& e) {
                                  // One wheel notch is 120. A delta of -120 gives k = 1 and
                                  // scrolls one unit down, 240 gives -2, and a small step such as
                                  // 60 truncates to 0 and is ignored.
                                  const int k = static_cast<int>(std::trunc(-e.delta / 120.0));
                                  if (k) l.liste_cv_.komut("yview", {"scroll", k, "units"});
                                  return tk::Sonuc::Devam;
                                }));
  // Tab'la gelinen satır listenin görünen yerine kayar: odak görünmeyen satırda kalmaz.
  const tk::BagId odak_bag = y.bagla(d.liste_etiketi_, "<FocusIn>", d.olay([](IlacSatirlari& l, const tk::Olay& e) {
                                       auto& y = l.liste_cv_.y();
                                       // Only the widget that really holds the focus is scrolled
                                       // into view; an event from a widget that has already lost
                                       // it must not move the list.
                                       if (y.cagir({"focus"}).metin() == e.W)
                                         ui::tuvalde_goster(l.liste_cv_, l.ic_, tk::Widget(y, e.W));
                                       return tk::Sonuc::Devam;
                                     }));
  // These bindings belong to a tag in the interpreter, not to a widget, so destroying the widgets
  // would leave them behind. They are removed when the dialog is cleaned up.
  d.o_.dlg.temizlikte([&y, bag, odak_bag] {
    y.bag_sok(bag);
    y.bag_sok(odak_bag);
  });
  // The rows must exist before the cold marks are set and before etiketle walks the widget tree
  // below.
  for (const auto& il : d.o_.ilaclar) d.satir_kur(il);
  for (auto& s : d.satirlar_) {
    s.soguk.ata(d.soguk_bilinen_.count(s.barkod) ? 1 : 0);
    d.soguk_ciz(s);
  }
  // Adds the list's tag to a widget and, recursively, to its children. It goes in second place, so
  // {.e Entry . all} becomes {.e AskiListe1 Entry . all}: the widget's own bindings run first,
  // then the list's, then the class's. Only widgets that exist at this moment are reached.
  std::function<void(const Widget&)> etiketle = [&](const Widget& w) {
    auto etiketler = y.cagir({"bindtags", w.yol()}).metinler();
    etiketler.insert(etiketler.begin() + 1, d.liste_etiketi_);
    y.cagir({"bindtags", w.yol(), Obj::liste(etiketler)});
    for (const auto& c : w.winfo_children()) etiketle(c);
  };
  etiketle(d.liste_cv_);
  // Created but not packed, so it takes no room until soguk_not_goster places it over the list.
  d.soguk_not_ = W("label", ust,
                   {{"-text", ""},
                    {"-bg", Obj(RBG)},
                    {"-fg", Obj(ui::T::BILGI_MAVISI)},
                    {"-font", F("Segoe UI", 9, {"italic"})},
                    {"-anchor", "w"},
                    {"-justify", "left"},
                    {"-wraplength", ui::ol(600)}});
  return l;
}

void IlacSatirlari::satir_kur(const capture::IlacSatiri& il) {
  using ui::T;
  tk::Yorumlayici& y = o_.dlg.y();
  const std::string &RBG = o_.zemin, &RFG = o_.yazi, &RFG2 = o_.yazi2;
  auto W = [&y](std::string_view sinif, const Widget& u, const tk::Secenekler& s = {}) {
    return Widget::olustur(y, sinif, u, s);
  };
  auto F = [&y](std::string_view aile, double punto, std::initializer_list<std::string_view> b = {}) {
    return ui::yt(aile, punto, b).tcl(y);
  };
  // The index this row will have after the push_back at the end. The callbacks below capture it,
  // so nothing may be added to satirlar_ in between.
  const std::size_t i = satirlar_.size();
  Satir s;
  // Stands in when there is no catalogue, so the name lookup has something to search without a
  // separate branch.
  static const data::Katalog bos;
  const auto kat = o_.katalog ? o_.katalog->katalog() : nullptr;
  // Barkod olmayan "barkod" (bozuk sayfadan) ne gösterilir ne kaydedilir: satır okunamadı der.
  s.okunamadi = !capture::barkod_gecerli(il.barkod);
  s.sayfa_adi = il.ad;
  const std::string ad = s.okunamadi ? il.ad : gorunen_ad(il, kat ? *kat : bos);
  // A name equal to the barcode means that no real name was found. The row is then shown in red
  // and gets the ✏ button for typing one.
  s.kirmizi = !s.okunamadi && ad == il.barkod;
  s.barkod = s.okunamadi ? std::string() : il.barkod;
  // Küçük bir sayı olmayan kutu sayısı üst sınır olamaz.
  s.maks = capture::kutu_gecerli(il.kutu) ? recete_kutusu(il.kutu) : std::clamp(recete_kutusu(il.kutu), 0, 99);
  s.satir_f = W("frame", ic_, {{"-bg", Obj(RBG)}});
  s.satir_f.pack({{"-fill", "x"}, {"-pady", 3}});
  // Quantities already on the shelf record are matched by a key made from the displayed name, not
  // by barcode. No match means the row starts at 0.
  const auto m = o_.mevcut_kalem.find(kalem_anahtari(ad));
  const int bas = m == o_.mevcut_kalem.end() ? 0 : m->second;
  // An existing quantity may exceed the prescription's box count. With 3 already entered and 2
  // boxes prescribed the limit becomes 3, so the stored value stays within the row's range.
  if (bas > s.maks) s.maks = bas;
  s.adet = D(bas);
  s.ad = D(Obj(ad));
  s.soguk = D(0);
  // Creates a button and packs it at once, so the order of the calls is the order on screen:
  // minus, entry, box count, plus.
  auto dugme = [&](const char* metin, const char* renk, tk::Geri komut) {
    auto b = W("button", s.satir_f,
               {{"-text", metin},
                {"-bg", renk},
                {"-fg", "white"},
                {"-activebackground", Obj(T::koyult(renk))},
                {"-activeforeground", "white"},
                {"-relief", "flat"},
                {"-bd", 0},
                {"-highlightthickness", 0},
                {"-font", F("Segoe UI", 13, {"bold"})},
                {"-cursor", "hand2"},
                {"-width", 3}});
    b.ayarla("-command", std::move(komut));
    b.pack({{"-side", "left"}});
    return b;
  };
  // Steps down to 0 and no further. An empty entry is left alone, so a click does not turn a
  // half-finished edit into a number.
  s.minus = dugme("−", KIRMIZI, geri([i](IlacSatirlari& l) {
                    auto& r = l.satirlar_[i];
                    const int a = adet_oku(r.adet.metin());
                    if (!core::kirp(r.adet.metin()).empty() && a > 0) r.adet.ata(a - 1);
                  }));
  s.ent = W("entry", s.satir_f,
            {{"-textvariable", Obj(s.adet.ad())},
             {"-bg", Obj(ui::T::KENAR)},
             {"-fg", Obj(ui::T::YAZI)},
             {"-disabledbackground", Obj(T::GRI)},
             {"-disabledforeground", Obj(T::MINT)},
             {"-font", F("Segoe UI", 13, {"bold"})},
             {"-width", 4},
             {"-relief", "flat"},
             {"-bd", 0},
             {"-highlightthickness", 1},
             {"-highlightbackground", Obj(T::KENAR)},
             {"-highlightcolor", Obj(T::MAVI)},
             {"-justify", "center"}});
  // Copied because the validator outlives s, which is moved away below. The limit is therefore
  // fixed here: changing the row's maks later would not reach the validator.
  const int maks = s.maks;
  const std::string dogrula = o_.dlg.komut_olustur([maks](const std::vector<Obj>& a) {
    return Obj(adet_dogrula(a.empty() ? std::string() : a[0].metin(), maks));
  });
  // %P is the text as it would be after the keystroke, so an unacceptable quantity is refused
  // before it gets into the entry.
  s.ent.ayarla({{"-validate", "key"}, {"-validatecommand", Obj::liste({dogrula, "%P"})}});
  s.ent.pack({{"-side", "left"}, {"-padx", Obj::liste({3, 0})}, {"-ipady", 3}});
  ui::sayi_alani(s.ent);
  // Selects the whole number on arrival, so typing replaces it instead of adding digits to it.
  s.ent.bagla("<FocusIn>", geri([i](IlacSatirlari& l) { l.satirlar_[i].ent.komut("selection", {"range", 0, "end"}); }));
  // An entry may be empty while it is being edited but not after it is left: it then gets the
  // number adet_oku reads from empty text.
  s.ent.bagla("<FocusOut>", geri([i](IlacSatirlari& l) {
                auto& r = l.satirlar_[i];
                if (core::kirp(r.ent.komut("get").metin()).empty()) r.adet.ata(adet_oku(r.adet.metin()));
              }));
  s.kutu_lbl = W("label", s.satir_f,
                 {{"-text", Obj(kutu_metni(s.maks, false))},
                  {"-bg", Obj(RBG)},
                  {"-fg", Obj(RFG2)},
                  {"-font", F("Segoe UI", 11, {"bold"})},
                  {"-anchor", "w"}});
  // "✓" gelince yazı uzar: yeri baştan ayrılır, sağındaki "+" ve "Soğuk" imlecin altından kaymasın.
  // Ölçülemezse yazı kendi boyunda kalır.
  tk::sessiz_gec([&] {
    const Obj yazi = s.kutu_lbl.al("-font");
    const long long tam = y.cagir({"font", "measure", yazi, Obj(kutu_metni(s.maks, true))}).tamsayi();
    const long long sifir = std::max<long long>(1, y.cagir({"font", "measure", yazi, "0"}).tamsayi());
    // A label's -width counts characters of "0" width, so the pixel width is divided and rounded
    // up: 95 pixels at 8 per digit gives (95 + 7) / 8 = 12. The lower limit of 1 above prevents a
    // division by zero.
    s.kutu_lbl.ayarla("-width", Obj((tam + sifir - 1) / sifir));
  });
  s.kutu_lbl.pack({{"-side", "left"}, {"-padx", 5}});
  // The mirror of the minus button, with maks as its ceiling: at a limit of 2 it goes 0, 1, 2 and
  // then stays.
  s.plus = dugme("+", "#16A878", geri([i](IlacSatirlari& l) {
                   auto& r = l.satirlar_[i];
                   const int a = adet_oku(r.adet.metin());
                   if (!core::kirp(r.adet.metin()).empty() && a < r.maks) r.adet.ata(a + 1);
                 }));
  s.soguk_btn = W("button", s.satir_f,
                  {{"-text", "❄ Soğuk"},
                   {"-relief", "flat"},
                   {"-bd", 0},
                   {"-highlightthickness", 0},
                   {"-font", F("Segoe UI", 11, {"bold"})},
                   {"-cursor", "hand2"},
                   {"-padx", 8}});
  s.soguk_btn.ayarla("-command", geri([i](IlacSatirlari& l) { l.soguk_degis(i); }));
  s.soguk_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  ui::tooltip(s.soguk_btn, "Soğuk zincir — buzdolabı poşetine gider");
  s.ad_lbl = W("label", s.satir_f,
               {{"-text", Obj(satir_yazisi(s))},
                {"-bg", Obj(RBG)},
                {"-fg", Obj(s.kirmizi || s.okunamadi ? KIRMIZI : RFG)},
                {"-font", F("Segoe UI", 11)},
                {"-anchor", "w"}});
  s.ad_lbl.pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  if (s.okunamadi) {
    // Doğru barkod yazılır ya da okutulur; barkod biçimine gelince satır düzelir.
    s.barkod_var = D(Obj(""));
    s.barkod_e = W("entry", s.satir_f,
                   {{"-textvariable", Obj(s.barkod_var.ad())},
                    {"-bg", Obj(ui::T::KIRMIZI_ZEMIN)},
                    {"-fg", Obj(ui::T::YAZI)},
                    {"-font", F("Segoe UI", 11)},
                    {"-width", 15},
                    {"-relief", "flat"},
                    {"-bd", 0},
                    {"-highlightthickness", 1},
                    {"-highlightbackground", Obj(T::KENAR)},
                    {"-highlightcolor", Obj(T::MAVI)}});
    s.barkod_e.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}, {"-ipady", 2}});
    ui::kod_alani(s.barkod_e);
    ui::tooltip(s.barkod_e, "İlacın barkodunu okutun ya da yazın");
    // Follows every change of the text, so the row becomes valid as soon as the barcode is
    // complete, without Enter.
    s.barkod_var.izle(geri([i](IlacSatirlari& l) { l.barkod_duzelt(i); }));
  }
  if (s.kirmizi) {
    auto kalem = W("button", s.satir_f,
                   {{"-text", "✏"},
                    {"-bg", Obj(RBG)},
                    {"-fg", AMBER},
                    {"-relief", "flat"},
                    {"-bd", 0},
                    {"-highlightthickness", 0},
                    {"-font", F("Segoe UI", 10)},
                    {"-cursor", "hand2"},
                    {"-padx", 2}});
    kalem.ayarla("-command", geri([i](IlacSatirlari& l) { l.duzenle(i); }));
    kalem.pack({{"-side", "left"}, {"-padx", Obj::liste({4, 0})}});
  }
  // Both traces are added after the starting value is set, so building a row fires neither. The
  // newer one runs first: the row is painted, then the cold news goes out.
  s.adet.izle(geri([](IlacSatirlari& l) { l.soguk_haberi(); }));
  s.adet.izle(geri([i](IlacSatirlari& l) { l.satir_boya(l.satirlar_[i]); }));
  satirlar_.push_back(std::move(s));
}

// Works in both directions. A valid barcode makes the row readable and looks up its name; deleting
// a character afterwards makes it unreadable again and empties the stored barcode, so a partial
// code never reaches kalemler().
void IlacSatirlari::barkod_duzelt(std::size_t i) {
  auto& s = satirlar_[i];
  const std::string b = core::kirp(s.barkod_var.metin());
  s.okunamadi = !capture::barkod_gecerli(b);
  s.barkod = s.okunamadi ? std::string() : b;
  static const data::Katalog bos;
  const auto kat = o_.katalog ? o_.katalog->katalog() : nullptr;
  capture::IlacSatiri il;
  il.barkod = s.barkod;
  il.ad = s.sayfa_adi;
  const std::string ad = s.okunamadi ? s.sayfa_adi : gorunen_ad(il, kat ? *kat : bos);
  s.ad.ata(Obj(ad));
  s.kirmizi = !s.okunamadi && ad == s.barkod;
  const bool kirmizi = s.okunamadi || s.kirmizi;
  s.ad_lbl.ayarla({{"-text", Obj(satir_yazisi(s))}, {"-fg", Obj(kirmizi ? KIRMIZI : o_.yazi)}});
  // A newly valid barcode takes its cold mark from the known set, replacing what the button
  // showed. While the barcode is invalid the mark is left as it is.
  if (!s.okunamadi) {
    s.soguk.ata(soguk_bilinen_.count(s.barkod) ? 1 : 0);
    soguk_ciz(s);
  }
  // Sent in both cases, because the row may have entered or left the count that okunamayan()
  // reports.
  durum_haberi();
}

// Ticking fills each row to its limit and locks it; unticking unlocks it and sets it to 0, not to
// the quantity it had before. Writing adet fires the row's own traces, so painting and the cold
// news follow without being called here.
void IlacSatirlari::uzaktan_toggle() {
  const bool acik = adet_oku(o_.uzaktan.metin()) != 0;
  for (auto& s : satirlar_) {
    s.adet.ata(acik ? s.maks : 0);
    const char* durum = acik ? "disabled" : "normal";
    s.minus.ayarla("-state", durum);
    s.plus.ayarla("-state", durum);
    s.ent.ayarla("-state", durum);
  }
}

// Ticking flashes green and settles on the selected colour; unticking fades from the selected
// colour back to the plain band.
void IlacSatirlari::tumu_anim() {
  const bool secili = adet_oku(o_.uzaktan.metin()) != 0;
  const std::string flas = ui::T::FLAS_YESIL;
  const std::string hedef = secili ? TUMU_SECILI : TUMU_ACIK;
  const std::string bas = secili ? flas : TUMU_SECILI;
  gecis(uzaktan_f_, bas, hedef, 360);
  gecis(tumu_cb_, bas, hedef, 360);
  // The hover colour changes 10 ms after the 360 ms fade has ended. The handle is captured by
  // value and checked first, since the dialog may close in the meantime.
  tumu_cb_.after(370, [cb = tumu_cb_, hedef] { cb.yasiyorsa([&] { cb.ayarla("-activebackground", Obj(hedef)); }); });
  gecis(uzaktan_f_, bas, hedef, 360, "-highlightbackground");
  if (!secili) return;
  for (std::size_t i = 0; i < satirlar_.size(); ++i) {
    // The rows light up one after another, 60 ms apart: the first at 0, the fourth at 180 ms. The
    // disabled background is animated because uzaktan_toggle has locked the entries by the time
    // these timers run.
    const Widget ent = satirlar_[i].ent;
    // Zamanlayıcı girişin kendisine bağlı: giriş gidince iptal olur.
    ent.after(static_cast<int>(60 * i), [ent, flas] { gecis(ent, flas, ui::T::GRI, 420, "-disabledbackground"); });
  }
}

// Repaints a row only when its state changes, so typing does not restart the colour transition.
void IlacSatirlari::satir_boya(Satir& s) {
  using ui::T;
  const int m = s.maks;
  const SatirDurumu durum = satir_durumu(adet_oku(s.adet.metin()), m);
  // The quantity may have changed even though the state did not, so the dialog is still told.
  if (s.dur == durum) {
    durum_haberi();
    return;
  }
  const bool ilk = !s.dur;
  s.dur = durum;
  ui::gorunus_isi([&] {
    if (durum == SatirDurumu::Tamam) {
      // Only a row that becomes complete while the form is open flashes; one that is complete at
      // the first paint is coloured directly.
      if (!ilk) {
        gecis(s.satir_f, ui::T::SATIR_TAMAM_PARLAMA, SATIR_TAMAM, 380);
      } else {
        s.satir_f.ayarla("-bg", Obj(SATIR_TAMAM));
      }
      s.kutu_lbl.ayarla({{"-bg", Obj(SATIR_TAMAM)}, {"-fg", Obj(T::MINT)}, {"-text", Obj(kutu_metni(m, true))}});
      // A red name is a warning about the name itself, so a complete quantity must not turn it
      // green.
      if (!s.kirmizi && !s.okunamadi) s.ad_lbl.ayarla("-fg", Obj(T::MINT));
      s.ad_lbl.ayarla("-bg", Obj(SATIR_TAMAM));
    } else {
      // Frame, box count and name each have their own background, so all three are set back;
      // missing one would leave a green patch in the row.
      s.satir_f.ayarla("-bg", Obj(o_.zemin));
      s.kutu_lbl.ayarla({{"-bg", Obj(o_.zemin)},
                         {"-fg", Obj(durum == SatirDurumu::Kismi ? o_.sari : o_.yazi2)},
                         {"-text", Obj(kutu_metni(m, false))}});
      if (!s.kirmizi && !s.okunamadi) s.ad_lbl.ayarla("-fg", Obj(o_.yazi));
      s.ad_lbl.ayarla("-bg", Obj(o_.zemin));
    }
  });
  durum_haberi();
}

// The active colours equal the normal ones, so the mark reads the same with the pointer over the
// button.
void IlacSatirlari::soguk_ciz(Satir& s) {
  const bool v = adet_oku(s.soguk.metin()) != 0;
  s.soguk_btn.ayarla({{"-fg", Obj(v ? "#FFFFFF" : ui::T::YAZI2)},
                      {"-bg", Obj(v ? ui::T::MAVI : ui::T::GRI)},
                      {"-activebackground", Obj(v ? ui::T::MAVI : ui::T::GRI)},
                      {"-activeforeground", Obj(v ? "#FFFFFF" : ui::T::YAZI2)}});
}

void IlacSatirlari::soguk_degis(std::size_t i) {
  Satir& s = satirlar_[i];
  const bool yeni = adet_oku(s.soguk.metin()) == 0;
  s.soguk.ata(yeni ? 1 : 0);
  soguk_ciz(s);
  // Katalog yazılamazsa öğrenildi notu çıkmaz: yazılamayan işaret öğrenilmiş gibi görünmesin.
  bool yazildi = false;
  // The row's mark has already changed at this point and stays so whatever the result. Only the
  // note below depends on the catalogue write.
  if (o_.katalog) yazildi = soguk_isaretle(*o_.katalog, s.barkod, yeni, s.ad.metin());
  soguk_haberi();
  if (yazildi) soguk_not_goster(yeni);
}

// Replaces the name label with an entry bound to the same variable. Typing therefore changes the
// row's name at once, and closing the entry only has to refresh the label.
void IlacSatirlari::duzenle(std::size_t i) {
  Satir& s = satirlar_[i];
  s.ad_lbl.pack_forget();
  auto e = Widget::olustur(o_.dlg.y(), "entry", s.satir_f,
                           {{"-textvariable", Obj(s.ad.ad())},
                            {"-width", 28},
                            {"-bg", Obj(ui::T::SARI_ZEMIN)},
                            {"-fg", "#111827"},
                            {"-font", ui::yt("Segoe UI", 11).tcl(o_.dlg.y())},
                            {"-relief", "flat"},
                            {"-bd", 0},
                            {"-highlightthickness", 1},
                            {"-highlightbackground", Obj(ui::T::KENAR)},
                            {"-highlightcolor", Obj(ui::T::MAVI)}});
  e.pack({{"-side", "left"}, {"-padx", Obj::liste({4, 0})}, {"-ipady", 2}});
  e.focus_set();
  e.komut("selection", {"range", 0, "end"});
  // Enter ile odak kaybı art arda gelir: düzenleme bir kez kapanır.
  auto kapandi = std::make_shared<bool>(false);
  // Both bindings get a copy of this callback, so the "closed" flag is shared through a pointer; a
  // plain bool would be a separate one in each copy.
  auto bitti = geri([i, e, kapandi](IlacSatirlari& l) {
    auto& r = l.satirlar_[i];
    if (*kapandi || !e.winfo_exists()) return;
    *kapandi = true;
    r.ad_lbl.ayarla({{"-text", Obj("  " + r.ad.metin())}, {"-fg", Obj(l.o_.yazi)}});
    // From now on satir_boya may colour the name along with the rest of the row.
    r.kirmizi = false;
    e.pack_forget();
    r.ad_lbl.pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  });
  e.bagla("<Return>", bitti);
  e.bagla("<FocusOut>", bitti);
}

void IlacSatirlari::soguk_not_goster(bool acik) {
  soguk_not_.ayarla("-text", Obj(soguk_ogrenildi_notu(acik)));
  // Not formun düzenini değiştirmez: listenin alt kenarında birkaç saniye durur. Satır olarak
  // girince ücret kartını aşağı itiyor, alçak ekranda kaydırma çubuğu getiriyordu.
  const int sira = ++soguk_not_sira_;
  // Each showing has its own number, and a timer hides the note only if no newer one has started.
  // Shown at 0 s and again at 5 s, the timer at 8 s finds a newer number and does nothing; the one
  // at 13 s hides the note.
  soguk_not_.after(8000, geri([sira](IlacSatirlari& l) {
    if (l.soguk_not_sira_ == sira) l.soguk_not_.yasiyorsa([&] { l.soguk_not_.place_forget(); });
  }));
  // If the note is already visible only its text changes: it is not placed, animated or given the
  // wheel binding a second time.
  if (o_.dlg.y().cagir({"winfo", "manager", soguk_not_.yol()}).metin() == "place") return;
  // rely 1 with anchor sw puts the note's lower left corner on the list's, so it covers the bottom
  // of the list; lift keeps it above the rows.
  soguk_not_.place({{"-in", Obj(liste_kap_.yol())}, {"-relx", 0}, {"-rely", 1}, {"-relwidth", 1}, {"-anchor", "sw"}});
  soguk_not_.lift();
  gecis(soguk_not_, ui::T::YAZI_PARLAK, ui::T::BILGI_MAVISI, 500, "-fg");
  if (o_.tekerlek_bagla) o_.tekerlek_bagla(soguk_not_);
}

// Returns all rows in list order, including those with quantity 0 and unreadable ones, whose
// barcode is empty. Choosing among them is left to the caller.
std::vector<FormKalemi> IlacSatirlari::kalemler() const {
  std::vector<FormKalemi> k;
  for (const auto& s : satirlar_)
    k.push_back({s.barkod, s.ad.metin(), adet_oku(s.adet.metin()), s.maks, adet_oku(s.soguk.metin()) != 0});
  return k;
}

std::vector<int> IlacSatirlari::adetler() const {
  std::vector<int> a;
  for (const auto& s : satirlar_) a.push_back(adet_oku(s.adet.metin()));
  return a;
}

int IlacSatirlari::okunamayan() const {
  return static_cast<int>(std::count_if(satirlar_.begin(), satirlar_.end(), [](const Satir& s) { return s.okunamadi; }));
}

// The pairs are (cold, quantity), in row order, with zero quantities included.
std::vector<std::pair<bool, int>> IlacSatirlari::soguk_adetleri() const {
  std::vector<std::pair<bool, int>> ss;
  for (const auto& s : satirlar_) ss.emplace_back(adet_oku(s.soguk.metin()) != 0, adet_oku(s.adet.metin()));
  return ss;
}

// Returns false when there are no rows or when "Tümünü Seç" has locked them, so the caller can put
// the focus elsewhere.
bool IlacSatirlari::ilk_acik_satira_odaklan() const {
  for (const auto& s : satirlar_)
    if (s.ent.al("-state").metin() == "normal") {
      s.ent.focus_set();
      return true;
    }
  return false;
}

void IlacSatirlari::bitir() {
  // Enter bir sonraki açık satıra geçer; son satırdan sonra diyaloğun sıradaki adımına.
  for (std::size_t k = 0; k < satirlar_.size(); ++k)
    satirlar_[k].ent.bagla("<Return>", olay([k](IlacSatirlari& l, const tk::Olay&) {
                             // Looking at the next row alone is enough, because uzaktan_toggle
                             // locks or unlocks all rows together. Kes then stops the event, so
                             // Enter does not also trigger a binding further up.
                             if (k + 1 < l.satirlar_.size() && l.satirlar_[k + 1].ent.al("-state").metin() == "normal")
                               l.satirlar_[k + 1].ent.focus_set();
                             else if (l.o_.son_satirdan_sonra)
                               l.o_.son_satirdan_sonra();
                             return tk::Sonuc::Kes;
                           }));
  // The first paint: dur is still empty, so rows that start complete turn green without flashing.
  for (auto& s : satirlar_) satir_boya(s);
}

void IlacSatirlari::liste_yuksekligi() {
  ui::gorunus_isi([&] {
    if (satirlar_.size() <= 7) {
      // Up to seven rows the list is exactly as tall as its content, so there is nothing to
      // scroll.
      liste_cv_.ayarla("-height", ic_.winfo_reqheight());
    } else {
      // The 6 is the 3 pixels of padding above and below each row. A 36 pixel row gives 7 * 42 =
      // 294, which shows seven whole rows.
      liste_cv_.ayarla("-height", 7 * (satirlar_.front().satir_f.winfo_reqheight() + 6));
    }
    o_.dlg.update_idletasks();
  });
}

// Lets the dialog give a row a name from outside; an index beyond the list is ignored. The row
// counts as red again if the new name is just its barcode.
void IlacSatirlari::ad_ata(std::size_t i, const std::string& ad) {
  if (i >= satirlar_.size()) return;
  auto& s = satirlar_[i];
  s.ad.ata(Obj(ad));
  s.kirmizi = ad == s.barkod;
  // The variable and the flag are updated even when the label no longer exists; only the drawing
  // is skipped.
  if (s.ad_lbl.winfo_exists())
    s.ad_lbl.ayarla({{"-text", Obj("  " + ad)}, {"-fg", Obj(s.kirmizi ? KIRMIZI : o_.yazi)}});
}

}  // namespace morvadelin::hold
