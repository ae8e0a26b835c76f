#include "hold/doluluk_seridi.h"

#include "core/arka_is.h"
#include "data/baglanti.h"
#include "hold/raf_panosu.h"
#include "ui/tema.h"

namespace morvadelin::hold {

using tk::Obj;

std::shared_ptr<DolulukSeridi> DolulukSeridi::kur(const tk::Widget& ust, std::string rbg) {
  std::shared_ptr<DolulukSeridi> d(new DolulukSeridi(std::move(rbg)));
  d->f_ = tk::Widget::olustur(ust.y(), "frame", ust, {{"-bg", Obj(d->rbg_)}});
  return d;
}

void DolulukSeridi::ciz(const Okunan& okunan) {
  ++no_;
  goster(okunan);
}

void DolulukSeridi::oku() {
  const std::uint64_t no = ++no_;
  ++suren_;
  std::weak_ptr<DolulukSeridi> zayif = weak_from_this();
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
      --d->suren_;
      if (*okunan && d->no_ == no && d->f_.winfo_exists()) d->goster(**okunan);
    });
  });
}

void DolulukSeridi::goster(const std::vector<std::pair<std::string, std::string>>& okunan) {
  const Doluluk d = doluluk_hesapla(okunan);
  if (son_ == d.imza && !f_.winfo_children().empty()) return;
  son_ = d.imza;
  for (const auto& c : f_.winfo_children()) c.destroy();
  auto& y = f_.y();
  using ui::T;
  if (d.poset == 0) {
    tk::Widget::olustur(y, "label", f_,
                        {{"-text", "Askıda poşet yok"}, {"-bg", Obj(rbg_)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9).tcl(y)}})
        .pack({{"-side", "left"}});
    return;
  }
  auto cip = [&](const std::string& etiket, const std::string& deger, const std::string& renk) {
    auto f = tk::Widget::olustur(y, "frame", f_,
                                 {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
    f.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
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
    tk::Widget::olustur(y, "label", f_,
                        {{"-text", Obj(d.disler)},
                         {"-bg", Obj(rbg_)},
                         {"-fg", Obj(T::YAZI)},
                         {"-font", T::f(9, true).tcl(y)},
                         {"-anchor", "w"},
                         {"-justify", "left"},
                         {"-wraplength", 760}})
        .pack({{"-side", "left"}});
}

}  // namespace morvadelin::hold
