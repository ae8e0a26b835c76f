#include "ui/sayi_sorusu.h"

#include <memory>

#include "core/sayi.h"
#include "tk/degisken.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

using tk::Obj;

std::optional<std::int64_t> sayi_sor(SayfaHizmeti& sayfalar, IletiHizmeti& iletiler, const std::string& baslik,
                                     const std::string& soru, std::int64_t ilk, std::int64_t en_az) {
  std::shared_ptr<Pencere> p = sayfalar.ic_pencere();
  tk::Yorumlayici& y = p->y();
  const std::string zemin = T::ZEMIN;
  const tk::Widget w = p->widget();
  const std::string yol = w.yol();
  w.ayarla("-bg", Obj(zemin));
  p->title(baslik);
  p->resizable(false, false);
  ekran_orta(*p, 320, 190);

  // Sonuç pencereden uzun yaşar: pencere yok edildikten sonra okunur.
  auto sonuc = std::make_shared<std::optional<std::int64_t>>();
  auto deger = std::make_shared<tk::Degisken>(y, Obj(std::to_string(ilk)));
  y.tut(yol, "sayi_sorusu", deger);

  auto govde = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(zemin)}});
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 18}, {"-pady", Obj::liste({14, 6})}});
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj(soru)},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-bg", Obj(zemin)},
                       {"-fg", Obj(T::YAZI)},
                       {"-font", yt("Segoe UI", 9).tcl(y)}})
      .pack({{"-fill", "x"}});
  auto kutu = T::giris(govde, deger.get(), 12, yt("Segoe UI", 10));
  kutu.pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 0})}, {"-ipady", 3}});

  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(zemin)}});
  alt.pack({{"-fill", "x"}, {"-padx", 18}, {"-pady", Obj::liste({4, 14})}});
  Pencere* pp = p.get();
  auto tamam = [pp, &iletiler, deger, sonuc, en_az, yol] {
    auto n = core::tamsayi_oku(deger->metin());
    if (!n || *n < en_az) {
      iletiler.goster(IletiKutusu{"Geçersiz Değer", "En az " + std::to_string(en_az) + " olan bir tam sayı girin.",
                                  "warning", "ok", yol});
      return;
    }
    *sonuc = *n;
    pp->destroy();
  };
  T::btn(alt, "Vazgeç", [pp] { pp->destroy(); }).pack({{"-side", "right"}});
  T::btn(alt, "Tamam", tamam, "birincil").pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
  kutu.bagla("<Return>", tamam);
  p->grab_set();
  kutu.focus_set();
  kutu.komut("selection", {"range", 0, "end"});
  y.pencere_bekle(yol);
  return *sonuc;
}

}  // namespace morvadelin::ui
