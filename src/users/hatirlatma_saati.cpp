#include "users/hatirlatma_saati.h"

#include <fstream>
#include <sstream>

#include "core/kalici_dosya.h"
#include "core/metin.h"
#include "core/yollar.h"

namespace morvadelin::users {

bool hatirlatma_vakti_mi(const core::Zaman& an) {
  const int dakika = an.saat * 60 + an.dakika;
  return dakika >= 570 && dakika < 575;
}

std::string hatirlatma_isareti_oku(const std::filesystem::path& dosya) {
  try {
    std::ifstream f(dosya, std::ios::binary);
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return core::kirp(s.str());
  } catch (...) {
    return {};
  }
}

void hatirlatma_isareti_yaz(const std::filesystem::path& dosya, const std::string& gun) {
  try {
    core::kalici_yaz(dosya, gun);
  } catch (...) {
    // İşaret yazılamazsa hatırlatma bugün bir kez daha gösterilir; zararsız.
  }
}

void HatirlatmaSaati::tik() {
  // Önce kur: aşağıda ne olursa olsun saat yarın da vursun.
  zamanlama->sonra(HATIRLATMA_DONEMI_MS, [this] { tik(); });
  if (!yonetici_mi || !yonetici_mi()) return;
  const core::Zaman an = simdi();
  const std::string bugun = core::zaman_yaz(an, "%Y-%m-%d");
  const std::filesystem::path dosya =
      isaret_dosyasi.empty() ? core::yollar().VD / "hat_gosterildi.txt" : isaret_dosyasi;
  if (!hatirlatma_vakti_mi(an) || hatirlatma_isareti_oku(dosya) == bugun) return;
  // İşaret pencerelerden önce: pencerelere ne olursa olsun bugün yeniden sunulmasınlar.
  hatirlatma_isareti_yaz(dosya, bugun);
  if (pencere_ac) pencere_ac(10);
  zamanlama->sonra(HATIRLATMA_ARA_MS, [this] {
    if (pencere_ac) pencere_ac(30);
  });
}

}  // namespace morvadelin::users
