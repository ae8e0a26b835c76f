/*
 * Wraps a job in a button callback that ignores presses while the job runs; the callback owns the
 * shared state, and bitti holds it only weakly.
 */
#include "ui/is_dugmesi.h"

#include <memory>
#include <utility>

#include "tk/sessiz.h"

namespace morvadelin::ui {

namespace {

struct Durum {
  tk::Widget dugme;
  bool suruyor = false;
  int tur = 0;  // her basış yeni tur: eski işin geç bitti'si yenisini açmaz
};

void ac(const std::shared_ptr<Durum>& d, int tur) {
  // If press 1 has finished and press 2 is running, a repeated bitti from press 1 carries 1
  // against 2 and is dropped.
  if (!d->suruyor || d->tur != tur) return;
  d->suruyor = false;
  tk::sessiz_gec([&] {
    if (d->dugme.winfo_exists()) d->dugme.ayarla("-state", "normal");
  });
}

}  // namespace

tk::Geri is_bitene_dek(const tk::Widget& dugme, std::function<void(BittiGeri bitti)> is) {
  auto d = std::make_shared<Durum>();
  d->dugme = dugme;
  return [d, is = std::move(is)] {
    if (d->suruyor) return;
    d->suruyor = true;
    const int tur = ++d->tur;
    tk::sessiz_gec([&] {
      if (d->dugme.winfo_exists()) d->dugme.ayarla("-state", "disabled");
    });
    BittiGeri bitti = [zayif = std::weak_ptr<Durum>(d), tur] {
      if (auto s = zayif.lock()) ac(s, tur);
    };
    try {
      is(bitti);
    } catch (...) {
      // Without this, a throwing job would leave suruyor true and block later presses.
      ac(d, tur);
      throw;
    }
  };
}

tk::Geri is_bitene_dek(const tk::Widget& dugme, tk::Geri is) {
  return is_bitene_dek(dugme, [is = std::move(is)](BittiGeri bitti) {
    is();
    bitti();
  });
}

}  // namespace morvadelin::ui
