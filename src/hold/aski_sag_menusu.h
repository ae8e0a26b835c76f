#pragma once
// Askı tablosunun sağ tık menüsü: tıklanan satırı seçer ve kaydın durumuna göre (sag_menu,
// aski_listesi.h) girdileri kurup açar. Girdinin işi çağıranındır: seçilen eylem geri çağrıyla gelir.
#include <functional>

#include "hold/aski_listesi.h"
#include "tk/widget.h"

namespace morvadelin::hold {

class AskiSagMenusu {
 public:
  using Secim = std::function<void(SagMenuEylemi)>;
  AskiSagMenusu() = default;
  // Menü ust'ün çocuğudur (temanın renkleri ve yazısıyla).
  explicit AskiSagMenusu(const tk::Widget& ust);
  // tv'de e'nin altındaki satır seçilir (menü açılmasa da seçili kalır); satır bir kayıtsa menü
  // açılır, seçilen girdinin eylemi sec'e gider.
  void ac(const tk::Widget& tv, const tk::Olay& e, Secim sec);
  const tk::Widget& menu() const { return m_; }

 private:
  tk::Widget m_;
};

}  // namespace morvadelin::hold
