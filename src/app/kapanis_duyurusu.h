#pragma once
// Kapanış yedeği beklenirken ekranda olanlar: ana pencere gizlenir, ekranın ortasında çerçevesiz,
// her zaman üstte küçük bir duyuru durur ve olaylar işlenmeye devam eder (duyuru çizilir, ikinci bir
// kapanış isteği de gelir).
#include <memory>

#include "backup/hizmetler.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {
class IkincilPencere;
}

namespace morvadelin::app {

inline constexpr const char* KAPANIS_DUYURUSU = "💾  Günlük yedek alınıyor…\nProgram birazdan kapanacak.";

class KapanisDuyurusu final : public backup::KapanisEkrani {
 public:
  explicit KapanisDuyurusu(tk::Yorumlayici& y) : y_(y) {}
  void ana_pencereyi_gizle() override;
  void duyuru_goster() override;
  // "update" gibi bekleyen her olay; kök pencere gittiyse ya da Tk hata verdiyse false.
  bool olaylari_isle() override;
  void duyuru_kapat() override;

 private:
  tk::Yorumlayici& y_;
  std::shared_ptr<ui::IkincilPencere> p_;
};

}  // namespace morvadelin::app
