#pragma once
// Giriş kartının ve yönetici izni kartının istediği pencere işlemleri. Pencere içi kart da ayrı
// ikincil pencere de bunları karşılar (pencere_diyalogu.h); hangisinin verileceğine pencere
// sağlayıcısı karar verir.
#include <functional>
#include <memory>
#include <string>

#include "tk/widget.h"

namespace morvadelin::ui {

class Diyalog {
 public:
  virtual ~Diyalog() = default;
  // İçeriğin kurulacağı pencere öğesi (kartın kendisi ya da üst pencere).
  virtual tk::Widget govde() const = 0;
  // Kart mı (ana pencerenin içinde), ayrı pencere mi.
  virtual bool kart_mi() const = 0;
  virtual void baslik(const std::string& metin) = 0;
  virtual void arka_plan(const std::string& renk) = 0;
  virtual void boyutlanmaz() = 0;
  // Ayrı pencere ana pencereye bağlı açılır; kartta etkisiz.
  virtual void ana_pencereye_bagli() = 0;
  // Kapatma isteği (kapatma kutusu, Escape) gelince fn çalışır; pencere kendiliğinden kapanmaz.
  virtual void kapatma_istegi(std::function<void()> fn) = 0;
  // "GxY" ya da "GxY+X+Y": kart yalnızca boyu alır ve yeniden ortalanır.
  virtual void geometri(const std::string& metin) = 0;
  // Verilen boyda, ana pencerenin çalışma alanında ortalanmış (kart ana pencerenin ortasında).
  virtual void ortala(int genislik, int yukseklik) = 0;
  // Modal yapar; Tk reddederse (henüz eşlenmemiş pencere) sessizce geçer.
  virtual void yakala() = 0;
  virtual void odakla() = 0;
  // Tuş dizisi: kartta ana pencereye bağlanır ve yalnızca en üstteki kartken çalışır.
  virtual void tus_bagla(const std::string& dizi, std::function<void()> fn) = 0;
  // Kapatma kutusu gibi: kayıtlı kapatma işlevi, yoksa kapat().
  virtual void esc() = 0;
  virtual void kapat() = 0;
  virtual bool acik() const = 0;
};

using DiyalogSaglayici = std::function<std::shared_ptr<Diyalog>()>;

}  // namespace morvadelin::ui
