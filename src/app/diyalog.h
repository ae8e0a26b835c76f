#pragma once
// Giriş kartının ve yönetici izni kartının istediği pencere işlemleri. Pencere içi kart da ayrı
// ikincil pencere de bunları karşılar; hangisinin verileceğine pencere sağlayıcısı karar verir.
#include <functional>
#include <memory>
#include <string>

#include "tk/widget.h"

namespace morvadelin::app {

class Diyalog {
 public:
  virtual ~Diyalog() = default;
  // İçeriğin kurulacağı pencere öğesi (kartın kendisi ya da üst pencere).
  virtual tk::Widget govde() const = 0;
  virtual void baslik(const std::string& metin) = 0;
  virtual void arka_plan(const std::string& renk) = 0;
  virtual void boyutlanmaz() = 0;
  // Kapatma isteği (kapatma kutusu, kartta Escape) gelince fn çalışır; pencere kapanmaz.
  virtual void kapatma_istegi(std::function<void()> fn) = 0;
  // "GxY" ya da "GxY+X+Y": kart yalnızca boyu alır ve yeniden ortalanır.
  virtual void geometri(const std::string& metin) = 0;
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

// Ayrı ikincil pencere (toplevel). Escape kapatma isteği gibi davranır.
class AyriPencere : public Diyalog, public std::enable_shared_from_this<AyriPencere> {
 public:
  static std::shared_ptr<AyriPencere> olustur(tk::Yorumlayici& y, const tk::Widget& ust);

  tk::Widget govde() const override { return w_; }
  void baslik(const std::string& metin) override;
  void arka_plan(const std::string& renk) override;
  void boyutlanmaz() override;
  void kapatma_istegi(std::function<void()> fn) override;
  void geometri(const std::string& metin) override;
  void yakala() override;
  void odakla() override;
  void tus_bagla(const std::string& dizi, std::function<void()> fn) override;
  void esc() override;
  void kapat() override;
  bool acik() const override;

 private:
  explicit AyriPencere(tk::Widget w) : w_(std::move(w)) {}
  tk::Widget w_;
  std::function<void()> kapatma_;
};

}  // namespace morvadelin::app
