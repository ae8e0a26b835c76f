#pragma once
// Ana iş parçacığında bir yazış başka bilgisayarın kilidini uzun beklerken kullanıcının gördüğü:
// baktığı pencerede kum saati imleci ve kısa bir satır; pencere bekleme boyunca boyanır ve pencere
// yöneticisinin yoklamasına (_NET_WM_PING) yanıt verir, yönetici "yanıt vermiyor" demez. Veri
// katmanının kilit gözcüsüdür: uygulama ana iş parçacığında bir kez kurar (KilitBeklemesiKurulu).
#include <memory>
#include <string>
#include <vector>

#include "data/sqlite.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

inline constexpr const char* KILIT_BEKLEME_SATIRI = "Veritabanı başka bir bilgisayarda meşgul, bekleniyor…";
// Bekleme sırasında basılan tuşlar odaktaki alana ulaştırılamadıysa (pencere kapandı, odak kaydı)
// ya da pencereye tıklandıysa, bekleme bitince kısa süre gösterilen satır.
inline constexpr const char* KILIT_SONRASI_SATIRI = "Bekleme sırasında basılanlar alınmadı; yeniden deneyin.";
// Atılanlar bir okutmaysa (art arda yazı tuşları ve Enter) aynı yerde bu satır.
inline constexpr const char* KILIT_SONRASI_OKUTMA = "Bekleme sırasında okutulan kod alınmadı; yeniden okutun.";
inline constexpr int KILIT_SONRASI_MS = 4000;

class KilitBeklemeGostergesi : public data::KilitGozcusu {
 public:
  explicit KilitBeklemeGostergesi(tk::Yorumlayici& y) : y_(y) {}
  KilitBeklemeGostergesi(const KilitBeklemeGostergesi&) = delete;
  KilitBeklemeGostergesi& operator=(const KilitBeklemeGostergesi&) = delete;
  // Odaktaki pencerenin (yoksa tutmanın, o da yoksa ana pencerenin) üst penceresini meşgul yapar,
  // satırı odaktaki öğenin altına (sığmazsa üstüne) koyar.
  void basladi() override;
  // Boyama, pencere yöneticisinin olayları ve yoklaması işlenir. Hiçbir bağ ve zamanlayıcı
  // çalışmaz: bekleyen yazış aynı bağlantıdadır. Tuşlar saklanır: bekleme bitince odak hâlâ
  // beklemenin başladığı alandaysa sırasıyla ona verilir (tarama da), değilse atılır ve bu
  // söylenir. Tıklamalar alınmaz, o da söylenir. Öteki olaylar sonraya kalır.
  void bekleniyor() override;
  void bitti() override;
  // Gösterilen satırın yolu; gösterilmiyorsa boş.
  const std::string& satir() const { return satir_; }

  // Bekleme boyunca saklananlar (tuşlar); bitti'den sonra ana döngüde bir kez işlenir.
  struct Saklanan;

 private:

  tk::Yorumlayici& y_;
  std::string ust_, satir_;
  std::shared_ptr<Saklanan> saklanan_;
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
