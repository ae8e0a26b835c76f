#pragma once
// Ana sayfanın akış alanı: kabın içindeki akış kutusu ve gösterdiği okumanın imzası. Değişmeyen
// okuma kutuya dokunmaz; aynı günün yeni okuması kutuyu yerinde günceller (kaydırma yeri durur);
// yeni gün ya da yerinde yapılamayan güncelleme kutuyu yeniden kurar.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "home/akis.h"
#include "home/akis_kutusu.h"
#include "tk/widget.h"

namespace morvadelin::home {

class AkisAlani {
 public:
  explicit AkisAlani(tk::Widget kap) : kap_(std::move(kap)) {}

  const tk::Widget& kap() const { return kap_; }
  const std::shared_ptr<AkisKutusu>& kutu() const { return kutu_; }

  // Okumayı gösterir; araclar yalnızca kutu yeniden kurulurken çağrılır.
  void goster(const AkisOkumasi& okuma, std::chrono::year_month_day gun, const std::function<AkisAraclari()>& araclar);

 private:
  tk::Widget kap_;
  std::optional<std::string> imza_;
  std::shared_ptr<AkisKutusu> kutu_;
};

}  // namespace morvadelin::home
