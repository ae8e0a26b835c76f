#pragma once
// Paylaşılan veritabanının tutarlı kopyası, terminaller çalışmaya devam ederken (SQLite çevrim içi
// yedekleme). Önce hedefin bu sürece özgü ".yaziliyor" adına (core::gecici_yol) yazılır, kopya
// tamamlanınca tek adımda hedefin üstüne taşınır: yarıda kalan kopya hedef adında yarım dosya bırakmaz.
#include <filesystem>
#include <stdexcept>

namespace morvadelin::data {

// Parçalı kopya iki dakikada bitmedi (veritabanına aralıksız yazılıyor).
class YedekZamanAsimi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `kaynak_yol` boşsa DB_YOLU kopyalanır. Kaynak yoksa core::DosyaBulunamadi ("Veritabanı bulunamadı:
// <yol>"); hedef klasör eksikse oluşturulur. parcali=false: tek adımda (kaynak kopya boyunca okuma
// kilidinde); parcali=true: 64 sayfalık adımlarla, kilit adımlar arasında bırakılır, 120 sn'de
// bitmezse YedekZamanAsimi. Her hatada geçici dosya silinir ve hata çağırana gider; hedef dokunulmadan
// kalır. Günlüğe yazmaz. Sonuç: `hedef_yol`.
std::filesystem::path db_yedek_al(const std::filesystem::path& hedef_yol,
                                  const std::filesystem::path& kaynak_yol = {}, bool parcali = false);

}  // namespace morvadelin::data
