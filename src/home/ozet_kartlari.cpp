// Ana sayfanın özet kartlarının ve veri kutularının tuvalde çizimi. Yerler eski etiket düzeninin
// yerleridir: kenar 1, iç boşluk (padx), etiketin payı 2; satırların içinde pack'in ortalaması.
#include <algorithm>

#include "home/ana_sayfa.h"
#include "home/ana_sayfa_durumu.h"
#include "ui/ikon.h"
#include "ui/metin_sigdir.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;
using namespace ozet_olcu;
constexpr int P = ui::ETIKET_PAYI;
constexpr int KENAR = 1;  // tuvalin vurgu halkası

// Kartın yazıları.
ui::YaziTanimi kart_baslik() { return ui::yt("Segoe UI", 10, {"bold"}); }
ui::YaziTanimi kart_ok() { return ui::yt("Segoe UI", 15, {"bold"}); }
ui::YaziTanimi kart_sayi() { return ui::yt("Segoe UI", 34, {"bold"}); }
ui::YaziTanimi kart_alt() { return ui::yt("Segoe UI", 10); }
// Kutunun yazıları.
ui::YaziTanimi kutu_baslik() { return ui::yt("Segoe UI", 9, {"bold"}); }
ui::YaziTanimi kutu_sayi() { return ui::yt("Segoe UI", 26, {"bold"}); }
ui::YaziTanimi kutu_alt() { return ui::yt("Segoe UI", 9); }

// Kartın üstündeki renk şeridi ve kutunun başlığının yanındaki kare.
constexpr int SERIT = 3, KARE = 8, KARE_ARA = 7;
// Kutunun grafiği: boyu, istediği en, sayıyla arası ve altındaki boşluk.
int grafik_boyu() { return ui::po(40); }
// Height and width are functions, so ui::po is asked at each layout rather than once at program
// start.
int grafik_eni() { return ui::po(90); }
constexpr int GRAFIK_ARA = 14, GRAFIK_ALT = 6;

}  // namespace

// --- ortak ---

void OzetTuvali::kur(const std::shared_ptr<OzetTuvali>& t, const tk::Widget& parent, const tk::Secenekler& ek) {
  tk::Secenekler s{{"-bg", Obj(Renk::P_NAVY2)},
                   {"-bd", 0},
                   {"-highlightthickness", KENAR},
                   {"-highlightbackground", Obj(Renk::P_KENAR)},
                   {"-highlightcolor", Obj(Renk::P_KENAR)},
                   {"-takefocus", 0}};
  s.insert(s.end(), ek.begin(), ek.end());
  t->cv = Widget::olustur(parent.y(), "canvas", parent, s);
  // The binding lives in the canvas that t itself holds; a strong pointer here would keep both
  // alive in a cycle.
  std::weak_ptr<OzetTuvali> zayif = t;
  t->cv.bagla("<Configure>", [zayif] {
    if (auto tt = zayif.lock()) tt->yerlestir();
  });
}

// Reads each option back and sends just the differing ones in a single itemconfigure. The
// comparison is by text, so another spelling of the same colour counts as a change. Returns true
// only if something was written; a destroyed canvas gives false.
bool OzetTuvali::oge_yaz(std::string_view etiket, const tk::Secenekler& ayar) {
  bool yazdi = false;
  // Tuval yıkıldı: yazılacak bir şey yok.
  tk::sessiz_gec([&] {
    tk::Secenekler farkli;
    for (const auto& [ad, deger] : ayar)
      if (cv.komut("itemcget", {Obj(etiket), Obj(ad)}).metin() != deger.metin()) farkli.emplace_back(ad, deger);
    if (farkli.empty()) return;
    std::vector<Obj> args{Obj("itemconfigure"), Obj(etiket)};
    for (const auto& [ad, deger] : farkli) {
      args.emplace_back(ad);
      args.push_back(deger);
    }
    cv.komut(args);
    yazdi = true;
  });
  return yazdi;
}

bool OzetTuvali::sayi_yaz(const std::string& metin, const std::string& renk_) {
  if (metin == sayi && renk_ == sayi_renk) return false;
  // Stored before the layout, because yerlestir measures sayi to find where the text or chart
  // beside it begins. The result tells whether the value changed, not whether the canvas took it.
  sayi = metin;
  sayi_renk = renk_;
  if (oge_yaz("sayi", {{"-text", Obj(metin)}, {"-fill", Obj(renk_)}})) ++sayac->configure;
  yerlestir();
  return true;
}

bool OzetTuvali::alt_yaz(const std::string& metin) {
  if (metin == alt) return false;
  // The item is not written here: yerlestir shortens the new text to the free width and writes
  // that. The full text stays in alt, so it can return when the canvas grows.
  alt = metin;
  ++sayac->configure;
  yerlestir();
  return true;
}

// Moves an item only if its coordinates differ from the last ones sent for that tag. The cache is
// updated after the Tk call, so a failed move is tried again. Moving a tagged item by another
// route would leave the cache stale.
void OzetTuvali::yer(std::string_view etiket, std::vector<double> koordinat) {
  auto it = yerler_.find(etiket);
  if (it != yerler_.end() && it->second == koordinat) return;
  std::vector<Obj> args{Obj("coords"), Obj(etiket)};
  for (double d : koordinat) args.emplace_back(d);
  cv.komut(args);
  yerler_.insert_or_assign(std::string(etiket), std::move(koordinat));
}

// A size request can bring another <Configure>, which runs yerlestir again; sending only real
// changes lets the layout settle.
void OzetTuvali::boy_iste(int en, int boy) {
  if (cv.al("-width").tamsayi() != en) cv.ayarla("-width", Obj(en));
  if (cv.al("-height").tamsayi() != boy) cv.ayarla("-height", Obj(boy));
}

std::string OzetTuvali::sigdir(const ui::YaziTanimi& yazi, const std::string& metin, int gen) {
  // Etiketin kuralı (ui::etikete_sigdir): boylanmamış tuvalde ya da sığan yazı bütün kalır.
  const int piksel = gen - 2 * P;
  // The label padding is taken off both sides: with P at 2, a gen of 100 leaves 96 pixels for
  // text. Before layout the width is 1 and nothing is cut, since the real space is not known yet.
  if (cv.winfo_width() <= 1 || yz->olc(yazi, metin) <= piksel) return metin;
  return ui::ozet_sigdir(metin, std::max(1, piksel), [&](const std::string& s) { return yz->olc(yazi, s); });
}

// --- kart ---

int AnaSayfa::Kart::baslik_eni() {
  // The icon counts with its 2-pixel margin and an 8-pixel gap: a 16-pixel icon adds 26. The full
  // title is measured here, not the shortened one.
  return (ikon ? ikon->genislik() + 2 + 8 : 0) + en(kart_ok(), "›") + en(kart_baslik(), baslik);
}
int AnaSayfa::Kart::sayi_eni() { return en(kart_sayi(), sayi); }
int AnaSayfa::Kart::alt_eni() { return en(kart_alt(), alt); }

// Works in two passes: it first adds up the size the card wants and requests it, then places each
// item by the width the canvas really has. Both passes must use the same numbers, so a changed gap
// has to change in boy_iste and in the coordinates.
void AnaSayfa::Kart::yerlestir() {
  // Tuval yıkılırken gelen boyut olayı.
  tk::sessiz_gec([&] {
    const int ikon_en = ikon ? ikon->genislik() + 2 : 0, ikon_boy = ikon ? ikon->yukseklik() + 2 : 0;
    const int baslik_h = boy(kart_baslik()), ok_h = boy(kart_ok()), sayi_h = boy(kart_sayi()), alt_h = boy(kart_alt());
    const int ust_h = std::max({ikon_boy, baslik_h, ok_h});
    // Side by side, the lower text ends 13 pixels above the row's bottom: with sayi_h 60 and alt_h
    // 20 the row is 60 high and the text starts 27 below its top. Stacked, the heights add up with
    // 4 pixels to spare.
    const int orta_h = alt_alta ? sayi_h + alt_h + 4 : std::max(sayi_h, alt_h + 13);
    const int ok_w = en(kart_ok(), "›"), sayi_w = sayi_eni();
    // Eski çerçevelerin istediği: sığdırılan etiketler bir karakterlik ("0") en ister.
    const int ust_w = (ikon ? ikon_en + 8 : 0) + ok_w + en(kart_baslik(), "0");
    // As one character stands for the whole text, a long subtitle never widens the card; it is
    // shortened instead.
    const int bir = en(kart_alt(), "0");
    const int orta_w = alt_alta ? std::max(sayi_w, bir) : sayi_w + ALT_YAN_PADX + bir;
    boy_iste(2 * padx + std::max(ust_w, orta_w), SERIT + 10 + ust_h + 2 + orta_h + 10);
    // Before the canvas is laid out its width is 1, so the width requested just above is used; the
    // next <Configure> corrects it.
    const int gen = cv.winfo_width() > 1 ? cv.winfo_width() : cv.winfo_reqwidth();
    const int sol = KENAR + padx, sag = gen - KENAR - padx;
    yer("serit", {double(KENAR), double(KENAR), double(gen - KENAR), double(KENAR + SERIT)});
    const int y0 = KENAR + SERIT + 10;
    // The extra 1 is half of the 2-pixel margin included in ikon_en and ikon_boy.
    if (ikon) yer("ikon", {double(sol + 1), double(y0 + (ust_h - ikon_boy) / 2 + 1)});
    yer("ok", {double(sag - ok_w + P), double(y0 + (ust_h - ok_h) / 2 + P)});
    const int bx = sol + (ikon ? ikon_en + 8 : 0);
    yer("baslik", {double(bx + P), double(y0 + (ust_h - baslik_h) / 2 + P)});
    // Starts from the full title each time, so the text grows back in a wider card. The room ends
    // where the arrow's box begins.
    oge_yaz("baslik", {{"-text", Obj(sigdir(kart_baslik(), baslik, sag - ok_w - bx))}});
    const int oy = y0 + ust_h + 2;
    yer("sayi", {double(sol + P), double((alt_alta ? oy : oy + (orta_h - sayi_h) / 2) + P)});
    const int ax = alt_alta ? sol : sol + sayi_w + ALT_YAN_PADX;
    yer("alt", {double(ax + P), double((alt_alta ? oy + sayi_h : oy + orta_h - 13 - alt_h) + P)});
    oge_yaz("alt", {{"-text", Obj(sigdir(kart_alt(), alt, sag - ax))}});
  });
}

std::shared_ptr<AnaSayfa::Kart> AnaSayfa::ana_kart(const tk::Widget& parent, const std::string& etiket,
                                                   const std::string& altyazi, const std::string& ikon_ad,
                                                   std::function<void()> komut, const std::string& renk,
                                                   std::int64_t sayi) {
  const std::string N2 = Renk::P_NAVY2;
  // The fields are filled before yerlestir, which measures the texts and needs yz to do so.
  auto k = std::make_shared<Kart>();
  k->yz = tuval_yazisi_;
  k->sayac = sayac_;
  k->renk = renk;
  k->baslik = etiket;
  k->alt = altyazi;
  k->sayi = std::to_string(sayi);
  k->sayi_renk = sayi_rengi(sayi);
  OzetTuvali::kur(k, parent, {{"-cursor", "hand2"}});
  ui::TuvalYazisi& t = *tuval_yazisi_;
  // Items are created at 0,0 and found again by tag: yerlestir gives them their places, so these
  // tags must match the names it uses.
  t.kutu(k->cv, 0, 0, 0, 0, renk, {}, Obj("serit"));
  const tk::Foto img = h_.sayfalar.ust_cubuk().ikonlar.ikon(ikon_ad);
  // Without a picture k->ikon stays empty, no "ikon" item exists, and the layout leaves out both
  // the item and its space.
  if (!img.bos()) {
    k->ikon = img;
    k->cv.komut("create", {"image", 0, 0, "-anchor", "nw", "-image", Obj(img.ad()), "-tags", "ikon"});
  }
  // Dar sütunda yazılar kesilmez, "…" ile biter (ortadan kırpılmaz).
  t.yaz(k->cv, 0, 0, "›", kart_ok(), Renk::P_GRI, 0, Obj("ok"));
  t.yaz(k->cv, 0, 0, etiket, kart_baslik(), renk, 0, Obj("baslik"));
  t.yaz(k->cv, 0, 0, k->sayi, kart_sayi(), k->sayi_renk, 0, Obj("sayi"));
  t.yaz(k->cv, 0, 0, altyazi, kart_alt(), ui::T::YAZI2, 0, Obj("alt"));
  k->yerlestir();
  // Kartın her yeri tıklanır; üstündeyken bütün zemini boyanır (şerit bölüm renginde kalır).
  k->cv.bagla("<Button-1>", [tikla = std::move(komut)] { tikla(); });
  // The hover handlers copy the widget handle instead of k, so they do not keep the card alive
  // from inside its own canvas.
  const Widget cv = k->cv;
  k->cv.bagla("<Enter>", [cv] { tk::sessiz_gec([&] { cv.ayarla("-bg", Obj(Renk::P_HOVER)); }); });
  k->cv.bagla("<Leave>", [cv, N2] { tk::sessiz_gec([&] { cv.ayarla("-bg", Obj(N2)); }); });
  return k;
}

// --- veri kutusu ---

int AnaSayfa::VeriKutusu::baslik_eni() { return KARE + KARE_ARA + en(kutu_baslik(), baslik); }
int AnaSayfa::VeriKutusu::sayi_eni() { return en(kutu_sayi(), sayi); }
int AnaSayfa::VeriKutusu::alt_eni() { return en(kutu_alt(), alt); }

// Like the card, it requests a size and then places the items, but the row may also hold a chart,
// and the lower text asks for its full width.
void AnaSayfa::VeriKutusu::yerlestir() {
  // Tuval yıkılırken gelen boyut olayı.
  tk::sessiz_gec([&] {
    const int baslik_h = boy(kutu_baslik()), sayi_h = boy(kutu_sayi()), alt_h = boy(kutu_alt());
    const int bas_h = std::max(KARE, baslik_h);
    // The chart needs its own height plus 6 pixels below: if po(40) gives 40, the row is at least
    // 46 high. Without a series the number alone sets the height.
    const int sat_h = seri.empty() ? sayi_h : std::max(sayi_h, grafik_boyu() + GRAFIK_ALT);
    const int sayi_w = sayi_eni();
    const int ic_w = std::max({KARE + KARE_ARA + en(kutu_baslik(), "0"),
                               sayi_w + (seri.empty() ? 0 : GRAFIK_ARA + grafik_eni()), alt_eni()});
    boy_iste(2 * padx + ic_w, 12 + bas_h + 2 + sat_h + alt_h + 12);
    const int gen = cv.winfo_width() > 1 ? cv.winfo_width() : cv.winfo_reqwidth();
    const int sol = KENAR + padx, sag = gen - KENAR - padx;
    const int y0 = KENAR + 12;
    const int ky = y0 + (bas_h - KARE) / 2;
    yer("kare", {double(sol), double(ky), double(sol + KARE), double(ky + KARE)});
    const int bx = sol + KARE + KARE_ARA;
    yer("baslik", {double(bx + P), double(y0 + (bas_h - baslik_h) / 2 + P)});
    oge_yaz("baslik", {{"-text", Obj(sigdir(kutu_baslik(), baslik, sag - bx))}});
    const int sy = y0 + bas_h + 2;
    // The number rests on the bottom of the row: in a 46-pixel row, one 40 high starts 6 below the
    // top.
    yer("sayi", {double(sol + P), double(sy + sat_h - sayi_h + P)});
    yer("alt", {double(sol + P), double(sy + sat_h + P)});
    oge_yaz("alt", {{"-text", Obj(sigdir(kutu_alt(), alt, sag - sol))}});
    if (seri.empty()) return;
    // The chart starts after the number, so a longer number pushes it right and narrows it.
    const int gx = sol + sayi_w + GRAFIK_ARA, gy = sy + sat_h - GRAFIK_ALT - grafik_boyu();
    const std::vector<double> g{double(gx), double(gy), double(sag - gx), double(grafik_boyu())};
    // The bars are redrawn only when their rectangle changes; new values or a new colour in the
    // same rectangle need a direct call to ciz. grafik_ is set first because ciz reads its area
    // from there.
    if (g == grafik_) return;
    grafik_ = g;
    ciz();
  });
}

void AnaSayfa::VeriKutusu::ciz() {
  // grafik_ stays empty until the first layout, so an earlier call draws nothing.
  if (seri.empty() || grafik_.size() != 4) return;
  // Tuval yıkıldı.
  tk::sessiz_gec([&] {
    cv.komut("delete", {"grafik"});
    const std::string gri = ui::T::GRAFIK_ZEMIN;
    const int x = static_cast<int>(grafik_[0]), y = static_cast<int>(grafik_[1]);
    // Dar yerde baştaki aylar grafiğin solundan taşar: eski ayrı tuvalde olduğu gibi kırpılır.
    for (const Cubuk& c : cubuklar(seri, static_cast<int>(grafik_[2]), static_cast<int>(grafik_[3]))) {
      // A bar wholly left of the area is skipped and a partly hidden one is cut at the edge: with
      // x at 100, a bar from -3 to 5 is drawn from 100 to 105. The bar marked son gets the box's
      // colour, the others grey.
      if (c.x1 <= 0) continue;
      cv.komut("create", {"rectangle", x + std::max(0.0, c.x0), y + c.y0, x + c.x1, y + c.y1, "-width", 0, "-outline",
                          "", "-fill", Obj(c.son ? renk : gri), "-tags", "grafik"});
    }
  });
}

std::shared_ptr<AnaSayfa::VeriKutusu> AnaSayfa::ana_veri_kutu(const tk::Widget& parent, const std::string& etiket,
                                                              std::int64_t sayi, const std::string& alt,
                                                              const std::string& renk, std::vector<std::int64_t> seri) {
  auto k = std::make_shared<VeriKutusu>();
  k->yz = tuval_yazisi_;
  k->sayac = sayac_;
  k->renk = renk;
  k->baslik = etiket;
  k->alt = alt;
  k->sayi = binlik(sayi);
  k->sayi_renk = sayi_rengi(sayi);
  // The series must be in place before yerlestir, since whether it is empty decides the row
  // height, the requested width and the chart.
  k->seri = std::move(seri);
  OzetTuvali::kur(k, parent);
  ui::TuvalYazisi& t = *tuval_yazisi_;
  t.kutu(k->cv, 0, 0, 0, 0, renk, {}, Obj("kare"));
  t.yaz(k->cv, 0, 0, etiket, kutu_baslik(), ui::T::YAZI2, 0, Obj("baslik"));
  t.yaz(k->cv, 0, 0, k->sayi, kutu_sayi(), k->sayi_renk, 0, Obj("sayi"));
  t.yaz(k->cv, 0, 0, alt, kutu_alt(), ui::T::GRI_YAZI, 0, Obj("alt"));
  k->yerlestir();
  return k;
}

}  // namespace morvadelin::home
