#pragma once
// Pencere yöneticisinin yaptığı gibi yoklar: _NET_WM_PING istemcinin penceresine gider, yanıtı kök
// pencereye döner. Kendi X bağlantısıyla kökü dinler; yoklanan süreç bu süreç de olabilir.
#include <chrono>
#include <functional>

struct _XDisplay;

namespace morvadelin::test {

class Yoklayici {
 public:
  using Saat = std::chrono::steady_clock;
  explicit Yoklayici(unsigned long pencere);
  ~Yoklayici();
  Yoklayici(const Yoklayici&) = delete;
  Yoklayici& operator=(const Yoklayici&) = delete;
  // Önceki yoklama yanıtlandıysa yenisini gönderir.
  void yokla();
  // Gelen yanıtları okur; yanıtlanan yoklamanın gönderiliş anını verir.
  void yanitlari_oku(const std::function<void(Saat::time_point)>& yanit);
  bool bekleyen() const { return bekleyen_; }

 private:
  _XDisplay* d_;
  unsigned long w_, kok_ = 0;
  unsigned long protokoller_ = 0, yoklama_ = 0;
  long sayac_ = 0;
  bool bekleyen_ = false;
  Saat::time_point gonderildi_;
};

}  // namespace morvadelin::test
