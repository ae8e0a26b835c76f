#include "ui/bosta_dilim.h"

#include <memory>
#include <utility>

namespace morvadelin::ui {

namespace {

struct Dilimli {
  tk::Widget sahip;
  std::function<bool()> adim;
  std::chrono::microseconds sure;
  int ara_ms = 0;
};

void sonraki(const std::shared_ptr<Dilimli>& d, int ms);

void dilim(const std::shared_ptr<Dilimli>& d) {
  const auto bas = std::chrono::steady_clock::now();
  bool kaldi = false;
  do {
    kaldi = d->adim();
  } while (kaldi && std::chrono::steady_clock::now() - bas < d->sure);
  if (kaldi) sonraki(d, d->ara_ms);
}

// Önce zamanlayıcı, sonra boşta: boşta kurulan boşta iş aynı turda çalışmaz, arada X olayları ve
// zamanlayıcılar da işlenir.
void sonraki(const std::shared_ptr<Dilimli>& d, int ms) {
  // Zamanlayıcı çalıştıysa sahip yaşıyordur; adım sahibi yıkmış olabilir.
  d->sahip.yasiyorsa([&] { d->sahip.after(ms, [d] { d->sahip.after_idle([d] { dilim(d); }); }); });
}

}  // namespace

void bosta_dilimle(const tk::Widget& sahip, std::function<bool()> adim, int gecikme_ms, std::chrono::microseconds sure,
                   int ara_ms) {
  sonraki(std::make_shared<Dilimli>(Dilimli{sahip, std::move(adim), sure, ara_ms}), gecikme_ms);
}

}  // namespace morvadelin::ui
