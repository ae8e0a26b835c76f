/*
 * Remembers the text each watched variable had when its tab was built and detects pending edits by
 * comparing against it. It also runs slow work on a worker and posts the outcome back, reaching
 * the page there only through a weak pointer. The page's arkada_okunan counter spans both halves
 * of such a job.
 */
#include "settings/ayar_sekmesi.h"

#include <algorithm>

#include "core/arka_is.h"
#include "core/sayi.h"
#include "settings/ayarlar_sayfasi.h"
#include "tk/yorumlayici.h"

namespace morvadelin::settings {

AyarSekmesi::Bekleyen AyarSekmesi::bekleyen() const {
  const bool degisti =
      std::any_of(izlenen_.begin(), izlenen_.end(), [](const auto& p) { return p.first.metin() != p.second; });
  return degisti ? Bekleyen::Alan : Bekleyen::Yok;
}

void AyarSekmesi::izle(const tk::Degisken& v) {
  izlenen_.emplace_back(v, v.metin());
  v.izle([z = zayif()] {
    if (auto k = z.lock()) k->kaydedilmedi_goster();
  });
}

std::string AyarSekmesi::metin(const tk::Degisken& v, bool ilk) const {
  // A variable that was never passed to izle has no first text, so its current one is returned
  // even with ilk.
  if (ilk)
    for (const auto& [d, m] : izlenen_)
      if (d.ad() == v.ad()) return m;
  return v.metin();
}

bool AyarSekmesi::isaret(const tk::Degisken& v, bool ilk) const {
  return core::tamsayi_oku(metin(v, ilk)).value_or(0) != 0;
}

std::weak_ptr<AyarlarSayfasi> AyarSekmesi::zayif() const { return s_.weak_from_this(); }

void AyarSekmesi::arkada_calistir(std::function<void()> is, std::function<void()> bitti) {
  ++s_.arkada_okunan;
  const auto gonder = s_.win.y().gonderici();
  auto sar = [z = zayif(), gonder, is = std::move(is), bitti = std::move(bitti)]() mutable {
    is();
    // The counter is lowered in this posted step, so is must not throw: an exception would skip
    // the post and leave arkada_okunan raised.
    gonder([z, bitti = std::move(bitti)] {
      auto k = z.lock();
      if (!k) return;
      --k->arkada_okunan;
      if (k->win.winfo_exists()) bitti();
    });
  };
  core::arkada_calistir(s_.is_baslat, std::move(sar));
}

}  // namespace morvadelin::settings
