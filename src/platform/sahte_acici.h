#pragma once
// Testler için bağlantı açıcı: sistem tablosunun iki satırını (şema işleyicisi, xdg-open) kapsam
// boyunca üstlenir, xdg-open'a gidecek her hedefi sırasıyla kaydeder ve sırası gelen çıkış kodunu
// verir. İş parçacıkları arasında kullanılabilir.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sistem.h"

namespace morvadelin::platform {

class SahteAcici {
 public:
  SahteAcici();
  SahteAcici(const SahteAcici&) = delete;
  SahteAcici& operator=(const SahteAcici&) = delete;

  // Şemanın işleyicisi ("" yok demek).
  void isleyici(const std::string& sema, const std::string& masaustu_dosyasi);
  // Sıradaki açışların çıkış kodları; sıra boşalınca 0.
  void kodlar(std::vector<int> kodlar);
  std::vector<std::string> acilanlar() const;

 private:
  struct Durum {
    mutable std::mutex kilit;
    std::map<std::string, std::string> isleyiciler;
    std::deque<int> kodlar;
    std::vector<std::string> acilanlar;
  };
  std::shared_ptr<Durum> d_ = std::make_shared<Durum>();
  SistemDegisikligi degisiklik_;
};

}  // namespace morvadelin::platform
