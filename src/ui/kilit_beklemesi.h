#pragma once
// Ana iş parçacığında bir yazış başka bilgisayarın kilidini uzun beklerken kullanıcının gördüğü:
// baktığı pencerede kum saati imleci ve kısa bir satır; pencere bekleme boyunca boyanır. Veri
// katmanının kilit gözcüsüdür: uygulama ana iş parçacığında bir kez kurar (KilitBeklemesiKurulu).
#include <optional>
#include <string>

#include "data/sqlite.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

inline constexpr const char* KILIT_BEKLEME_SATIRI = "Veritabanı başka bir bilgisayarda meşgul, bekleniyor…";

class KilitBeklemeGostergesi : public data::KilitGozcusu {
 public:
  explicit KilitBeklemeGostergesi(tk::Yorumlayici& y) : y_(y) {}
  // Odaktaki pencerenin (yoksa tutmanın, o da yoksa ana pencerenin) üst penceresini meşgul yapar,
  // satırı odaktaki öğenin altına (sığmazsa üstüne) koyar.
  void basladi() override;
  // Yalnız boyama ve pencere yöneticisinin olayları işlenir; tuş ve fare olayları atılır (bekleme
  // sırasında basılan Enter kaydı ikinci kez başlatmasın), zamanlayıcılar ve ötekiler sonraya kalır.
  void bekleniyor() override;
  void bitti() override;
  // Gösterilen satırın yolu; gösterilmiyorsa boş.
  const std::string& satir() const { return satir_; }

 private:
  tk::Yorumlayici& y_;
  std::string ust_, satir_;
};

// Göstergeyi çağıran (ana) iş parçacığının gözcüsü yapar; ömrü bitince kaldırır.
class KilitBeklemesiKurulu {
 public:
  explicit KilitBeklemesiKurulu(tk::Yorumlayici& y) : g_(y) { data::kilit_gozcusu_kur(&g_); }
  ~KilitBeklemesiKurulu() { data::kilit_gozcusu_kur(nullptr); }
  KilitBeklemesiKurulu(const KilitBeklemesiKurulu&) = delete;
  KilitBeklemesiKurulu& operator=(const KilitBeklemesiKurulu&) = delete;

 private:
  KilitBeklemeGostergesi g_;
};

}  // namespace morvadelin::ui
