/*
 * Draws the chips that show how many pouches hang where, and rewraps them when the width changes.
 * Data arrives through ciz, already read, or through oku, which reads on a worker and posts the
 * result back; both end in goster. goster rebuilds the widgets when the content's signature
 * changes, and diz spreads them over the rows. no_ numbers the requests, so a late result cannot
 * replace newer data.
 */
#include "hold/doluluk_seridi.h"

#include "core/arka_is.h"
#include "data/baglanti.h"
#include "hold/raf_panosu.h"
#include "ui/satir_akisi.h"
#include "ui/tema.h"

namespace morvadelin::hold {

using tk::Obj;

std::shared_ptr<DolulukSeridi> DolulukSeridi::kur(const tk::Widget& ust, std::string rbg) {
  std::shared_ptr<DolulukSeridi> d(new DolulukSeridi(std::move(rbg)));
  d->f_ = tk::Widget::olustur(ust.y(), "frame", ust, {{"-bg", Obj(d->rbg_)}});
  // Dar pencerede (1088 px) sondaki yerler kesiliyordu: genişlik değişince çipler yeniden dizilir.
  std::weak_ptr<DolulukSeridi> zayif = d;
  d->f_.bagla("<Configure>", [zayif](const tk::Olay&) {
    if (auto p = zayif.lock()) p->diz();
    return tk::Sonuc::Devam;
  });
  return d;
}

void DolulukSeridi::ciz(const Okunan& okunan) {
  // Makes a running read stale: if oku took number 4, this sets 5 and the result carrying 4 is
  // dropped.
  ++no_;
  goster(okunan);
}

void DolulukSeridi::oku() {
  const std::uint64_t no = ++no_;
  ++suren_;
  std::weak_ptr<DolulukSeridi> zayif = weak_from_this();
  // Fetched before the worker starts, so the worker touches no widget and hands its result over
  // through this alone.
  auto gonder = f_.y().gonderici();
  core::arkada_calistir([zayif, gonder, no] {
    auto okunan = std::make_shared<std::optional<Okunan>>();
    try {
      auto con = data::db_baglan();
      *okunan = doluluk_oku(con);
    } catch (const std::exception&) {
      okunan->reset();
    }
    gonder([zayif, okunan, no] {
      auto d = zayif.lock();
      if (!d) return;
      // Counted down before the checks below, so failed and outdated reads end okunuyor() too.
      --d->suren_;
      if (*okunan && d->no_ == no && d->f_.winfo_exists()) d->goster(**okunan);
    });
  });
}

void DolulukSeridi::goster(const std::vector<std::pair<std::string, std::string>>& okunan) {
  const Doluluk d = doluluk_hesapla(okunan);
  // An unchanged signature keeps the widgets. This covers the empty state as well, since its label
  // is a child of f_.
  if (son_ == d.imza && !f_.winfo_children().empty()) return;
  son_ = d.imza;
  // dizilim_ is emptied along with the widgets: if the new items got the same rows as the old
  // ones, diz would return early and leave them unpacked.
  for (const auto& c : f_.winfo_children()) c.destroy();
  satirlar_.clear();
  ogeler_.clear();
  dizilim_.clear();
  auto& y = f_.y();
  using ui::T;
  // Satır çerçeveleri öğelerden önce yapılır ki öğeler onların üstünde görünsün.
  for (int i = 0; i < SATIR_EN_COK; ++i) satirlar_.push_back(tk::Widget::olustur(y, "frame", f_, {{"-bg", Obj(rbg_)}}));
  if (d.poset == 0) {
    tk::Widget::olustur(y, "label", f_,
                        {{"-text", "Askıda poşet yok"}, {"-bg", Obj(rbg_)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9).tcl(y)}})
        .pack({{"-side", "left"}});
    // With no rows listed, diz returns at once and leaves the label alone.
    satirlar_.clear();
    return;
  }
  auto cip = [&](const std::string& etiket, const std::string& deger, const std::string& renk) {
    auto f = tk::Widget::olustur(y, "frame", f_,
                                 {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
    ogeler_.push_back(f);
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(etiket)}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(7, true).tcl(y)}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({7, 4})}, {"-pady", 2}});
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(deger)},
                         {"-bg", Obj(T::GRI)},
                         {"-fg", Obj(renk.empty() ? T::YAZI : renk)},
                         {"-font", T::f(9, true).tcl(y)}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-pady", 2}});
  };
  cip("DOLU ASKILAR", std::to_string(d.poset) + " poşet", T::MAVI);
  for (const auto& [ad, n] : d.ozeller) cip(ad, std::to_string(n), "");
  if (!d.disler.empty())
    ogeler_.push_back(tk::Widget::olustur(y, "label", f_,
                        {{"-text", Obj(d.disler)},
                         {"-bg", Obj(rbg_)},
                         {"-fg", Obj(T::YAZI)},
                         {"-font", T::f(9, true).tcl(y)},
                         {"-anchor", "w"},
                         {"-justify", "left"},
                         {"-wraplength", 760}}));
  diz();
  // Öğelerin istediği genişlik boşta hesaplanır: dizilim ondan sonra yeniden yapılır.
  std::weak_ptr<DolulukSeridi> zayif = weak_from_this();
  f_.after_idle([zayif] {
    if (auto p = zayif.lock()) p->diz();
  });
}

void DolulukSeridi::diz() {
  if (satirlar_.empty() || ogeler_.empty() || !f_.winfo_exists()) return;
  std::vector<long long> genislikler;
  // The 8 is the right-hand gap given when packing: a chip asking for 92 counts as 100.
  for (const auto& o : ogeler_) genislikler.push_back(o.winfo_reqwidth() + 8);
  // Satırın ilk öğesi sığmasa da o satırda kalır; son satır kalan her şeyi alır.
  const std::vector<int> yeni =
      ui::satirlara_dagit(genislikler, {.genislik = f_.winfo_width(), .en_cok_satir = SATIR_EN_COK});
  // yeni holds one row number per item in order, such as {0, 0, 1}, so its last entry is the last
  // row in use.
  const int satir = yeni.empty() ? 0 : yeni.back();
  // Packing can raise <Configure> again; stopping on an unchanged layout ends that loop.
  if (yeni == dizilim_) return;
  dizilim_ = yeni;
  for (const auto& o : ogeler_) o.pack_forget();
  for (const auto& s : satirlar_) s.pack_forget();
  for (int i = 0; i <= satir; ++i)
    satirlar_[static_cast<std::size_t>(i)].pack({{"-fill", "x"}, {"-pady", Obj::liste({i == 0 ? 0 : 4, 0})}});
  // Items are children of f_, not of the row frames; -in lets them change rows without being
  // recreated.
  for (std::size_t i = 0; i < ogeler_.size(); ++i)
    ogeler_[i].pack({{"-in", Obj(satirlar_[static_cast<std::size_t>(yeni[i])].yol())},
                     {"-side", "left"},
                     {"-padx", Obj::liste({0, 8})}});
}

}  // namespace morvadelin::hold
