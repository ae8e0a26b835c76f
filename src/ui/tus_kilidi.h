#pragma once
// Tuş kilidi: kurulduğu andan aç() denene dek programa gelen her tuş atılır; aç()'tan sonra da o
// andan önce basılmış ama yükte henüz işlenmemiş tuşlar (sunucu zamanıyla) atılır. Giriş kartı şifre
// denetlenirken kurar, ana ekran görününce açar: denetim sürerken ya da kart kapanıp ana ekran
// gelene dek yazılanlar (şifre, ardından gelen tuşlar) ana ekranın tarama kutusuna düşmez.
#include <memory>

#include "tk/yorumlayici.h"

namespace morvadelin::ui {

class TusKilidi {
 public:
  // Kilit en geç en_cok_ms sonra kendiliğinden açılır: ana ekran kurulamadıysa klavye ölmesin.
  static std::shared_ptr<TusKilidi> kur(tk::Yorumlayici& y, int en_cok_ms = 20000);
  ~TusKilidi();
  TusKilidi(const TusKilidi&) = delete;
  TusKilidi& operator=(const TusKilidi&) = delete;

  // Şu andan (sunucu zamanı) sonra basılan tuşlar geçer; ilk geçen tuşta kilit kendini söker. Kilit
  // kaldırılana dek kendini yaşatır (tutan bıraksa da).
  void ac();
  // Kilit hemen kalkar (denetim başarısız: kart yeniden yazılsın).
  void kaldir();

 private:
  explicit TusKilidi(tk::Yorumlayici& y) : y_(y), yasiyor_(y.yasiyor()) {}
  tk::Yorumlayici& y_;
  std::shared_ptr<const std::atomic<bool>> yasiyor_;
  int isleyici_ = 0;
  bool acik_ = false;
  unsigned long esik_ = 0;  // sunucu zamanı: açıldığı an
};

}  // namespace morvadelin::ui
