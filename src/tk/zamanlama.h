#pragma once
// Tek seferlik zamanlayıcılar ve ana iş parçacığına iş gönderme için küçük arayüz: dönemli işler
// bir sonraki vuruşlarını kendileri kurar, arka plan işleri sonucu gönderiyle getirir. Gerçeği Tk'nin
// after'ı ve olay kuyruğu; testler kurulanları kaydeden bir sahteyle sırayı ve gecikmeleri okur.
#include <functional>


namespace morvadelin::tk {

class Yorumlayici;

class Zamanlama {
 public:
  virtual ~Zamanlama() = default;
  // fn, ms milisaniye sonra ana iş parçacığında bir kez çalışır.
  virtual void sonra(int ms, std::function<void()> fn) = 0;
  // Her iş parçacığından çağrılabilir: fn ana iş parçacığında, sıfır gecikmeli bir zamanlayıcı gibi
  // çalışır. Yorumlayıcı gittikten sonra gönderilen iş sessizce atılır.
  virtual void gonder(std::function<void()> fn) = 0;
  // Arka iş parçacığının işiyle birlikte taşıdığı gönderici (ana iş parçacığında alınır): bu
  // nesneden ve yorumlayıcıdan uzun yaşar, onlar gittikten sonra gönderilen iş sessizce atılır.
  using Gonderici = std::function<void(std::function<void()>)>;
  virtual Gonderici gonderici() = 0;
};

// Tk zamanlayıcısı: fn'in attığı istisna yorumlayıcının hata kancasına gider ("Yakalanmamış hata").
class TkZamanlama : public Zamanlama {
 public:
  explicit TkZamanlama(Yorumlayici& y);
  void sonra(int ms, std::function<void()> fn) override;
  void gonder(std::function<void()> fn) override { gonderici_(std::move(fn)); }
  Gonderici gonderici() override { return gonderici_; }

 private:
  Yorumlayici& y_;
  // Yorumlayıcının göndericisi: arka plan iş parçacığı yorumlayıcıdan uzun yaşasa da güvenli.
  Gonderici gonderici_;
};

}  // namespace morvadelin::tk
