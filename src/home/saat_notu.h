#pragma once
// Sabit saat sayıları: günde üç kez askıdaki poşetlerin ve hazırlanan siparişlerin sayısı paylaşılan
// "saat_notlari" ayarına yazılır; her terminalin akışı aynı anları gösterir. Dilimin penceresine ilk
// giren terminal yazar, ötekiler dolu bulup dokunmaz: okuma, deneme ve yazma tek BEGIN IMMEDIATE
// işlemindedir. Kendi zamanlayıcısı yoktur; görev denetimi her vuruşta kontrol()'ü çağırır.
// Veritabanı işi arka planda yapılır (başka terminalin yazma kilidi tezgâhı dondurmasın); işlenmiş
// dilimler kümesi ana iş parçacığında kalır.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/canli.h"
#include "core/gunluk.h"
#include "core/zaman.h"
#include "data/sqlite.h"
#include "tk/zamanlama.h"

namespace morvadelin::home {

inline constexpr std::array<std::string_view, 3> SAAT_NOTLARI = {"09:00", "12:00", "16:00"};
inline constexpr int SAAT_NOTU_GEC_DK = 60;

// Şimdinin dilimi: dilim saati ≤ şimdi < dilim saati + SAAT_NOTU_GEC_DK; yoksa boş.
std::optional<std::string_view> saat_notu_dilimi(const core::Zaman& simdi);
// Dilimin anahtarı: günün tarihi, bir boşluk, dilim ("2026-12-19 09:00").
std::string saat_notu_anahtari(const core::Zaman& simdi, std::string_view dilim);

// Bir dilimin veritabanı işi, tek işlemde: saklı değer okunur (JSON nesnesi değilse boş sayılır);
// anahtar zaten varsa yazılmaz; yoksa iki sayı eklenir, AKIS_GUN + 1 günden eskiler budanır ve
// değer yazılır. Yazdıysa true, dolu bulduysa false. Hata geri alınır ve çağırana gider.
bool saat_notu_yaz(data::Baglanti& con, const core::Zaman& simdi, const std::string& anahtar);

class SaatNotu {
 public:
  // baglan boşsa data::db_baglan, saat boşsa yerel duvar saati.
  explicit SaatNotu(tk::Zamanlama& z, std::function<data::Baglanti()> baglan = {},
                    std::function<core::Zaman()> saat = {});
  ~SaatNotu();
  SaatNotu(const SaatNotu&) = delete;
  SaatNotu& operator=(const SaatNotu&) = delete;

  // Ana iş parçacığında: pencere dışında ya da işlenmiş dilimde hiçbir veritabanı işi yapmaz.
  // Yazamayan deneme günlüğe yazılır; dilim işlenmemiş kalır, bir sonraki vuruş yeniden dener.
  void kontrol();

  // Bu sürecin yazdığı ya da dolu bulduğu dilimler (hiç budanmaz: günde en çok üç anahtar).
  const std::set<std::string>& yazilan() const { return yazilan_; }
  bool calisiyor() const { return calisiyor_; }

 private:
  void bitti(const std::string& anahtar, std::optional<core::Hata> hata);

  tk::Zamanlama& z_;
  std::function<data::Baglanti()> baglan_;
  std::function<core::Zaman()> saat_;
  std::set<std::string> yazilan_;
  bool calisiyor_ = false;
  core::Canli<SaatNotu> canli_{this};
};

}  // namespace morvadelin::home
