#include "platform/sahte_acici.h"

namespace morvadelin::platform {

SahteAcici::SahteAcici()
    : degisiklik_([d = d_](SistemCagrilari& s) {
        s.sema_isleyicisi = [d](const std::string& sema) {
          std::lock_guard k(d->kilit);
          auto it = d->isleyiciler.find(sema);
          return it == d->isleyiciler.end() ? std::string() : it->second;
        };
        s.xdg_ac = [d](const std::string& hedef) {
          std::lock_guard k(d->kilit);
          d->acilanlar.push_back(hedef);
          if (d->kodlar.empty()) return 0;
          const int kod = d->kodlar.front();
          d->kodlar.pop_front();
          return kod;
        };
      }) {}

void SahteAcici::isleyici(const std::string& sema, const std::string& masaustu_dosyasi) {
  std::lock_guard k(d_->kilit);
  d_->isleyiciler[sema] = masaustu_dosyasi;
}

void SahteAcici::kodlar(std::vector<int> kodlar) {
  std::lock_guard k(d_->kilit);
  d_->kodlar.assign(kodlar.begin(), kodlar.end());
}

std::vector<std::string> SahteAcici::acilanlar() const {
  std::lock_guard k(d_->kilit);
  return d_->acilanlar;
}

}  // namespace morvadelin::platform
