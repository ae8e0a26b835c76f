#pragma once
// Tek seferlik zamanlayıcılar için küçük arayüz: dönemli işler bir sonraki vuruşlarını kendileri
// kurar. Gerçeği Tk'nin after'ı; testler kurulanları kaydeden bir sahteyle sırayı ve gecikmeleri okur.
#include <functional>

namespace morvadelin::tk {

class Yorumlayici;


class Zamanlama {
 public:
  virtual ~Zamanlama() = default;
  // fn, ms milisaniye sonra ana iş parçacığında bir kez çalışır.
  virtual void sonra(int ms, std::function<void()> fn) = 0;
};

// Tk zamanlayıcısı: fn'in attığı istisna yorumlayıcının hata kancasına gider ("Yakalanmamış hata").
class TkZamanlama : public Zamanlama {
 public:
  explicit TkZamanlama(Yorumlayici& y) : y_(y) {}
  void sonra(int ms, std::function<void()> fn) override;

 private:
  Yorumlayici& y_;
};

}  // namespace morvadelin::tk
