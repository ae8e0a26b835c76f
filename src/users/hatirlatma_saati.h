#pragma once
// Günlük askı hatırlatma saati: dakikada bir vurur; bir yönetici çalışırken 09:30-09:34 arasında
// günde bir kez (bilgisayar başına, veri klasöründeki "hat_gosterildi.txt" ile) önce 10, 3 sn
// sonra 30 günü geçen askıların pencerelerini açar.
#include <filesystem>
#include <functional>
#include <string>

#include "tk/zamanlama.h"
#include "core/zaman.h"

namespace morvadelin::users {

inline constexpr int HATIRLATMA_DONEMI_MS = 60000;
inline constexpr int HATIRLATMA_ARA_MS = 3000;

// 09:30:00 ile 09:34:59 arası (günün dakikası 570 ≤ d < 575).
bool hatirlatma_vakti_mi(const core::Zaman& an);

// İşaret dosyasının kenar boşluksuz içeriği; okunamazsa "".
std::string hatirlatma_isareti_oku(const std::filesystem::path& dosya);
// İçeriği bugünle değiştirir, satır sonu olmadan; hata yok sayılır.
void hatirlatma_isareti_yaz(const std::filesystem::path& dosya, const std::string& gun);

struct HatirlatmaSaati {
  tk::Zamanlama* zamanlama = nullptr;
  std::function<bool()> yonetici_mi;
  std::function<void(int gun_esigi)> pencere_ac;  // askı hatırlatma penceresi
  std::function<core::Zaman()> simdi = [] { return core::Zaman::simdi(); };
  std::filesystem::path isaret_dosyasi;  // boşsa VD / "hat_gosterildi.txt"

  // Bir vuruş. Bir sonraki vuruş en başta kurulur: bir pencerenin açılırken attığı hata saati
  // günün geri kalanında durdurmasın. Hata yine yukarı (zamanlayıcının hata kancasına) gider.
  void tik();
};

}  // namespace morvadelin::users
