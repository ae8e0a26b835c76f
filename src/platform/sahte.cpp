#include "platform/sahte.h"

#include <algorithm>

namespace morvadelin::platform {

void SahteMasaustu::monitor_ekle(Dikdortgen alan, std::optional<Dikdortgen> calisma, bool birincil) {
  ekranlar.push_back({alan, calisma.value_or(alan), birincil});
}

void SahteMasaustu::pencere_ekle(YabanciPencere p, bool etkin_mi) {
  if (etkin_mi) etkin = p.no;
  yabancilar.insert(yabancilar.begin(), std::move(p));
}

std::vector<Monitor> SahteMasaustu::monitorler() { return ekranlar; }

bool SahteMasaustu::perdele(PencereNo pencere) {
  cagrilar.push_back({"perdele", pencere, false});
  return bilesik;
}

bool SahteMasaustu::perdeyi_kaldir(PencereNo pencere) {
  cagrilar.push_back({"perdeyi_kaldir", pencere, false});
  return bilesik;
}

bool SahteMasaustu::koyu_baslik(PencereNo pencere, bool koyu) {
  cagrilar.push_back({"koyu_baslik", pencere, koyu});
  return pencere != 0;
}

PencereNo SahteMasaustu::etkin_pencere() { return etkin; }

std::vector<YabanciPencere> SahteMasaustu::pencereler() { return yabancilar; }

std::optional<YabanciPencere> SahteMasaustu::pencere_bilgisi(PencereNo pencere) {
  for (const auto& p : yabancilar)
    if (p.no == pencere) return p;
  return std::nullopt;
}

bool SahteMasaustu::one_al(PencereNo pencere) {
  cagrilar.push_back({"one_al", pencere, false});
  auto it = std::find_if(yabancilar.begin(), yabancilar.end(),
                         [&](const YabanciPencere& p) { return p.no == pencere; });
  if (it == yabancilar.end()) return false;
  YabanciPencere p = *it;
  p.gorunur = true;
  yabancilar.erase(it);
  yabancilar.insert(yabancilar.begin(), std::move(p));
  etkin = pencere;
  return true;
}

}  // namespace morvadelin::platform
