#pragma once
// "Notlar ve Görevler" sayfasının kart ressamı: not kartı, görev satırı ve görev tablosunun başlık
// satırı, çöp kartı; her kart tek tuvaldir. Sayfanın durumuna bakmaz: şimdiki anı, görevin bugün
// yapılıp yapılmadığını ve tamamlama düğmesinin işini çizerken alır. Yazı tiplerini ve düğme boyunu
// bir kez ölçüp saklar.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "tasks/kurallar.h"
#include "tasks/sayfa_kurallari.h"
#include "tk/widget.h"
#include "ui/tuval_yazisi.h"

namespace morvadelin::tasks {

class KartRessami {
 public:
  // Temanın o anki kenar rengi ve kart alanının (kuyu) zemini.
  struct Renkler {
    std::string kenar, kuyu;
  };
  explicit KartRessami(Renkler r) : r_(std::move(r)) {}

  // Hatırlatma zamanı simdi'den önceyse çipi kırmızıdır.
  tk::Widget not_karti(const tk::Widget& parent, const Kayit& n, YerelAn simdi);
  // Görev tablosunun başlık satırı; satırlar aynı sütun genişlikleriyle hizalanır.
  tk::Widget gorev_basligi(const tk::Widget& parent);
  // tamamla: satırın düğmesi üstünde bırakılan tık.
  tk::Widget gorev_satiri(const tk::Widget& parent, const Kayit& g, bool yapildi, bool bugun_var,
                          std::function<void()> tamamla);
  tk::Widget cop_karti(const tk::Widget& parent, const CopKaydi& c);

 private:
  tk::Widget govde(const tk::Widget& parent, const std::string& zemin, const std::string& kenar, int en = 0,
                   int boy = KART_BOY);

  Renkler r_;
  std::optional<ui::TuvalYazisi> yazi_;
  // Görev satırının tamamlama düğmesinin boyu (aynı seçenekli Tk düğmesinden, bir kez).
  std::optional<std::pair<int, int>> dugme_boyu_;
};

}  // namespace morvadelin::tasks
