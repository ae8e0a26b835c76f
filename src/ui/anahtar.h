#pragma once
// Kayan açık/kapalı anahtarı: hap biçimli iz (rengi durumu söyler) ve üstünde beyaz yuvarlak topuz.
// Tıklanınca topuz yaylanarak (hedefini biraz aşıp geri dönerek) kayar, iz rengi yeni duruma
// geçer; kayma bitince komut yeni durumla bir kez çağrılır.
#include <functional>
#include <memory>
#include <string>

#include "tk/widget.h"

namespace morvadelin::ui {

class Anahtar {
 public:
  static constexpr int ADIM = 12;       // kaymanın kare sayısı
  static constexpr int ADIM_MS = 16;    // kareler arası

  Anahtar() = default;
  // Yerleştirilmemiş, bir kez çizilmiş tuval. komut yalnızca tıklama ya da tik() ile başlayan
  // kaymanın sonunda çağrılır.
  static Anahtar olustur(const tk::Widget& parent, const std::string& bg, bool acik, const std::string& renk_acik,
                         const std::string& renk_kapali, const std::string& simge_acik = "",
                         const std::string& simge_kapali = "", std::function<void(bool)> komut = {});

  const tk::Widget& tuval() const { return tuval_; }
  bool gecerli() const { return static_cast<bool>(d_); }

  // Tıklama gibi: öbür duruma kayar, sonunda komutu çağırır.
  void tik() const;
  // Başka yerde değişmiş durumu gösterir: farklıysa kayar (komut çağrılmaz), aynıysa hiçbir şey
  // yapmaz; o yöne giden bir kayma sürüyorsa o da, bekleyen komutu da yerinde kalır.
  void ayarla(bool durum) const;
  // İmleç üstünde görünüşü.
  void ust(bool v) const;

  // Sınama ve okuma için: durum, topuzun sol kenarı, iz rengi, kayma sürüyor mu.
  bool acik() const;
  double x() const;
  const std::string& renk() const;
  bool kayiyor() const;

  struct Durum;

 private:
  tk::Widget tuval_;
  std::shared_ptr<Durum> d_;
};

// Yaylı kolaylık eğrisi: t = 0'da 0, t = 1'de 1, t ≈ 0.56 civarında ≈ 1.12 (hedefi aşar).
double yay_egrisi(double t);

}  // namespace morvadelin::ui
