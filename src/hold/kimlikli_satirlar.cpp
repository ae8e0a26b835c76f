// Sıralı kimliklerden okunan gösterim satırları (kimlikli_satirlar.h'deki bildirimler).
#include "hold/kimlikli_satirlar.h"

#include <algorithm>
#include <limits>

#include "hold/aski_modeli.h"

namespace morvadelin::hold {

// A null list becomes an empty one, so sayi() and id() can dereference idler_ without a check.
KimlikliSatirlar::KimlikliSatirlar(std::shared_ptr<const Kimlikler> idler, std::function<data::Baglanti()> baglan,
                                   const core::Zaman& simdi)
    : idler_(idler ? std::move(idler) : std::make_shared<const Kimlikler>()), baglan_(std::move(baglan)), simdi_(simdi) {}

// The returned pointer points into the cache: use it before the next satir or unut call, which may
// drop the entry.
const AskiSatiri* KimlikliSatirlar::satir(std::size_t sira) {
  if (sira >= sayi()) return nullptr;
  auto it = onbellek_.find(id(sira));
  if (it == onbellek_.end()) {
    oku(sira);
    it = onbellek_.find(id(sira));
    if (it == onbellek_.end()) return nullptr;
  }
  return it->second ? &*it->second : nullptr;
}

void KimlikliSatirlar::oku(std::size_t sira) {
  // Row 100 reads 84 up to, not including, 164; row 5 starts at 0, as subtracting would wrap the
  // unsigned index.
  const std::size_t bas = sira > ONCE ? sira - ONCE : 0, son = std::min(sayi(), sira + SONRA);
  std::vector<std::int64_t> istenen;
  for (std::size_t i = bas; i < son; ++i)
    if (!onbellek_.contains(id(i))) istenen.push_back(id(i));
  // Kaydırdıkça okunanlar birikmesin: görünenler her istekte yeniden gelir.
  if (onbellek_.size() + istenen.size() > ONBELLEK) {
    // With 1000 rows cached and 60 wanted, 1060 passes 1024: everything goes, so the whole window
    // must be requested again.
    onbellek_.clear();
    istenen.clear();
    for (std::size_t i = bas; i < son; ++i) istenen.push_back(id(i));
  }
  std::sort(istenen.begin(), istenen.end());
  istenen.erase(std::unique(istenen.begin(), istenen.end()), istenen.end());
  struct Kurucu final : AskiTarayici {
    std::unordered_map<std::int64_t, std::optional<AskiSatiri>>& hedef;
    const core::Zaman& simdi;
    HavuzBagi havuz = HavuzBagi::yeni();
    Kurucu(std::unordered_map<std::int64_t, std::optional<AskiSatiri>>& h, const core::Zaman& s) : hedef(h), simdi(s) {}
    void bastan(std::size_t, std::size_t) override {}
    void satir(std::size_t, const HamAski& r) override {
      AskiSatiri s = satir_kur(r, simdi, havuz);
      const std::int64_t id = s.id;
      // Stored by id, so the order in which rows arrive does not matter.
      hedef[id] = std::move(s);
    }
  } kurucu(onbellek_, simdi_);
  auto con = baglan_();
  posetleri_tara(con, istenen, kurucu);
  // Okunmayanlar artık yok: yeniden sorulunca yine okunmasın.
  for (const std::int64_t id : istenen) onbellek_.try_emplace(id);
}

std::optional<std::size_t> KimlikliSatirlar::sirasi(std::int64_t aranan) const {
  for (std::size_t i = 0; i < sayi(); ++i)
    if (id(i) == aranan) return i;
  return std::nullopt;
}

void KimlikliSatirlar::unut(std::span<const std::int64_t> degisen) {
  // This also removes an "absent" mark, so a record that exists again can be found.
  for (const std::int64_t id : degisen) onbellek_.erase(id);
}

}  // namespace morvadelin::hold
