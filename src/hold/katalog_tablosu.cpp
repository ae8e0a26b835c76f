#include "hold/katalog_tablosu.h"

namespace morvadelin::hold {

void KatalogTablosu::kur(const tk::Widget& tv, const KatalogListesi& liste) {
  auto& y = tv.y();
  const tk::Obj yol(tv.yol());
  // Ayrılmış (aramada görünmeyen) satırlar kökün çocuğu değildir: kurulmuş bütün satırlar silinir.
  if (tv_ == tv && !idler_.empty()) y.cagir({yol, "delete", tk::Obj::liste(idler_)});
  y.cagir({yol, "delete", tv.komut("children", {""})});
  const tk::Obj soguk_etiket = tk::Obj::liste({tk::Obj("soguk")});
  const tk::Obj etiketsiz = tk::Obj::liste(std::vector<tk::Obj>{});
  tv_ = tv;
  const std::size_t n = liste.urunler.size();
  idler_.assign(n, tk::Obj());
  for (std::size_t k = n; k-- > 0;) {
    const Urun& u = liste.urunler[k];
    const tk::Obj degerler = tk::Obj::liste({tk::Obj(u.barkod), tk::Obj(u.ad), tk::Obj(u.soguk ? SOGUK_YAZI : "")});
    const tk::Obj& etiket = u.soguk ? soguk_etiket : etiketsiz;
    if (u.barkod.empty())
      idler_[k] = y.cagir({yol, "insert", "", 0, "-values", degerler, "-tags", etiket});
    else
      idler_[k] = y.cagir({yol, "insert", "", 0, "-id", tk::Obj(u.barkod), "-values", degerler, "-tags", etiket});
  }
}

void KatalogTablosu::goster(const std::vector<std::size_t>& secim) const {
  if (!tv_.gecerli()) return;  // ilk yükleme bitmeden yazılan arama: gösterilecek satır yok
  std::vector<tk::Obj> cocuklar;
  cocuklar.reserve(secim.size());
  for (std::size_t i : secim) cocuklar.push_back(idler_[i]);
  auto& y = tv_.y();
  const tk::Obj yol(tv_.yol());
  y.cagir({yol, "selection", "set", tk::Obj::liste(std::vector<tk::Obj>{})});
  y.cagir({yol, "children", "", tk::Obj::liste(cocuklar)});
}

}  // namespace morvadelin::hold
