#pragma once
// Akşam yedek hatırlatması: veritabanının durduğu bilgisayarda, yönetici girmişken dakikada bir
// bakar; ayarlı saatten sonraki beş dakika içinde günde bir kez yedek sayfasını öne getirir. Her
// bilgisayarın kendi işareti vardır (veri klasöründe, yalnızca gün).
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/ayar.h"
#include "core/zaman.h"
#include "tk/zamanlama.h"
#include "ui/hizmetler.h"

namespace morvadelin::backup {

inline constexpr std::string_view YEDEK_HATIRLAT_ISARETI = "yedek_hatirlat_gosterildi.txt";
inline constexpr int YEDEK_HATIRLAT_ARALIK_MS = 60000;
inline constexpr int YEDEK_HATIRLAT_PENCERE_DK = 5;
inline constexpr int YEDEK_HATIRLAT_VARSAYILAN_DK = 18 * 60;

// "yedek_saati" değerinin gece yarısından dakikası: "." de ayırıcıdır, tam iki parça, her biri
// (çevresinde boşluk olabilen) tam sayı; başka her şey 18:00. Aralık denetlenmez (25:00 hiç tutmaz).
int yedek_saati_dakika(const core::Sozluk& ayarlar);

struct AksamHatirlatmaBaglari {
  tk::Zamanlama& zamanlama;
  const ui::OturumHizmeti& oturum;
  ui::AyarHizmeti& ayarlar;
  std::function<void()> sayfa_ac;  // yedek sayfasını açar ya da öne getirir
  // Veritabanı başka bilgisayarda mı (öyleyse hiç çalışmaz); boşsa açılışta hesaplanan yollar.
  std::function<bool()> ag_uzerinde;
  std::filesystem::path isaret;    // boşsa VD / YEDEK_HATIRLAT_ISARETI
  std::function<core::Zaman()> simdi;  // boşsa yerel saat
};

class AksamHatirlatma {
 public:
  explicit AksamHatirlatma(AksamHatirlatmaBaglari b) : b_(std::move(b)) {}
  // Bir vuruş. Yönetici yoksa ya da veritabanı uzaktaysa bir sonrakini kurmaz: zincir bu
  // çalışmada biter (bir sonraki giriş yeniden kurar). Sonraki vuruş en son kurulur.
  void tik();
  // Saatin kaynağı (boşsa yerel saat).
  void saat_ver(std::function<core::Zaman()> simdi) { b_.simdi = std::move(simdi); }

 private:
  std::filesystem::path isaret() const;
  AksamHatirlatmaBaglari b_;
};

}  // namespace morvadelin::backup
