#pragma once
// Askı sayfasının ayrıntı şeridi: seçili poşetin adı ve numarası, rozetleri ve iki ilaç kutusu.
// Yalnızca gösterir; her seçimde poşeti bir işçide veritabanından yeniden okur (başka terminalin
// kilidi seçimi bekletmez). Okuma sürerken gelen seçimlerden yalnızca sonuncusu okunur.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hold/kayit.h"
#include "tk/widget.h"

namespace morvadelin::hold {

class DetaySeridi : public std::enable_shared_from_this<DetaySeridi> {
 public:
  // Tablonun o anki seçimi: okunan poşet gelince hâlâ seçili mi diye sorulur.
  using Secili = std::function<std::optional<std::string>()>;
  // Şeridin çerçevesi ust'ün çocuğudur; yerleştirmesi çağıranındır.
  static std::shared_ptr<DetaySeridi> kur(const tk::Widget& ust, Secili secili);

  // iid'li poşeti okur, gelince (hâlâ seçiliyse) gösterir. Okunamayan (kilitli, silinmiş) poşette
  // şerit son gösterdiğinde kalır.
  void goster(const std::string& iid);
  // "Listeden bir kayıt seçin".
  void temizle();
  // Okuma sürüyor: sonucu henüz ana iş parçacığına gelmedi.
  bool okunuyor() const { return suren_ > 0; }

  const tk::Widget& cerceve() const { return cerceve_; }
  const tk::Widget& ad() const { return ad_; }
  const tk::Widget& numara() const { return numara_; }
  // Rozet anahtarı → (çerçeve, değer etiketi).
  const std::map<std::string, std::pair<tk::Widget, tk::Widget>>& rozetler() const { return rozetler_; }
  // İlaç kutuları: (çerçeve, başlık, metin kutusu), sol ve sağ.
  const std::array<tk::Widget, 3>& sol() const { return sol_; }
  const std::array<tk::Widget, 3>& sag() const { return sag_; }

 private:
  explicit DetaySeridi(Secili s) : secili_(std::move(s)) {}
  void ciz(const DetayVerisi& v);
  // Rozetler ve numara tam görünür: ilk satıra sığmayan rozetler (dar pencerede sondaki BEKLEME)
  // ikinci satıra iner.
  void diz();
  std::array<tk::Widget, 3> ilac_kutusu(int sutun, const std::string& renk);
  static void kutuya_yaz(const tk::Widget& kutu, const std::vector<std::string>& satirlar, const std::string& bos_yazi);

  // Şeridin tek işçisi: çalışırken gelen istek bekleyen'in yerine geçer.
  struct Is {
    struct Istek {
      std::uint64_t no = 0;
      std::int64_t id = 0;
      std::string iid;
    };
    std::mutex m;
    std::optional<Istek> bekleyen;
    bool calisiyor = false;
  };
  std::shared_ptr<Is> is_ = std::make_shared<Is>();
  std::uint64_t no_ = 0;
  int suren_ = 0;
  Secili secili_;
  tk::Widget cerceve_, ad_, numara_, rozet_f_, orta_;
  std::map<std::string, std::pair<tk::Widget, tk::Widget>> rozetler_;
  tk::Widget satir1_, satir2_;
  std::vector<std::string> gorunen_;                // ciz'in gösterdiği rozetler, sırasıyla
  std::vector<std::pair<std::string, int>> dizilim_;  // son dizilim: rozet ve satırı
  std::array<tk::Widget, 3> sol_, sag_;
  // Şeridin gösterdiği: aynısı yeniden okununca (yüklemenin sonunda geri konan seçim) şerit yeniden
  // yazılmaz, yeniden boyanmaz; temizle unutturur.
  std::optional<DetayModeli> cizilen_;
  bool bos_ = true;  // "Listeden bir kayıt seçin": kurulduğu gibi ya da temizlendi
};

}  // namespace morvadelin::hold
