#pragma once
// "Yedekten Geri Yükle" penceresi: bütün hedeflerin yedekleri listelenir, biri seçilip onaylanınca
// arka planda denenmiş geri yükleme çalışır, sonuç pencerenin günlüğüne ve bir kutuya yazılır.
// Yönetici olmayan önce yönetici onayı verir. Programda aynı anda tek geri yükleme çalışır: pencere
// kapanıp yeniden açılsa da süren iş bitene dek ikincisi başlamaz.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backup/yedek.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"

namespace morvadelin::backup {

struct GeriYuklemeBaglari {
  // Açılışta listelenecek hedefler (bu bilgisayarın ikinci klasörü dahil).
  std::function<std::vector<Hedef>()> hedefler;
  // Seçilen yedeği canlı veritabanına yazar; önceki verinin yolunu verir. Boşsa db_geri_yukle.
  std::function<GeriYuklemeSonucu(const std::filesystem::path&)> geri_yukle;
  // Arka plan işi; boşsa ayrılmış bir iş parçacığı.
  std::function<void(std::function<void()>)> is_baslat;
};

// Salt okunur günlük alanının sonuna "%H:%M:%S  mesaj" satırı (renk etiketiyle) ekler ve sonu
// görünür kılar; alan gittiyse hiçbir şey. Yedek sayfası ve geri yükleme penceresi ortak kullanır.
void gunluk_satiri_ekle(const tk::Widget& alan, const std::string& mesaj, const std::string& renk = {});

// Listenin bir satırı: "%d.%m.%Y  %H:%M", üç boşluk, "%5.1f MB   [hedef]   tür".
std::string yedek_satiri(const YedekGirdisi& g);

class GeriYukleme {
 public:
  GeriYukleme(const ui::Hizmetler& h, GeriYuklemeBaglari b) : h_(h), b_(std::move(b)) {}
  GeriYukleme(const GeriYukleme&) = delete;
  GeriYukleme& operator=(const GeriYukleme&) = delete;

  // Pencereyi kim açtı: açılışta açılan pencere kapanınca program geri yüklenen veriyle açılır,
  // "yeniden açın" demek yanlış olur.
  enum class Acan { Program, Acilis };
  // izinli: yönetici az önce onay verdi.
  void ac(bool izinli = false, Acan acan = Acan::Program);
  // Açık pencere (yoksa boş).
  std::shared_ptr<ui::Pencere> pencere() const;
  bool suruyor() const { return suruyor_->load(); }
  // Başarılı her geri yüklemeden sonra ana iş parçacığında çağrılır (yedek sayfası bilgisini
  // tazeler); sonuncusu geçerlidir.
  void basarinca(std::function<void()> fn) { *basarinca_ = std::move(fn); }

 private:
  ui::Hizmetler h_;
  GeriYuklemeBaglari b_;
  std::weak_ptr<ui::Pencere> geri_win_;
  // Arka plan işi de tutar: nesne gitse de bayrak iş bitene dek yaşar.
  std::shared_ptr<std::atomic<bool>> suruyor_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::function<void()>> basarinca_ = std::make_shared<std::function<void()>>();
};

}  // namespace morvadelin::backup
