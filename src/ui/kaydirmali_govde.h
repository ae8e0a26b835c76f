#pragma once
// Kaydırılabilir gövde: tuval, içindeki çerçeve, temalı dikey kaydırma çubuğu ve tekerlek. İçerik
// ic()'ye konur (pack ya da grid); iç çerçeve tuvalin genişliğini alır, boyu değişince kaydırma
// bölgesi yenilenir. Çubuk yalnızca içerik sığmadığında görünür. İmleç pencerenin üstündeyken
// tekerlek gövdeyi kaydırır (tekerlek_kur).
#include <string>

#include "tk/widget.h"
#include "ui/pencere.h"

namespace morvadelin::ui {

// Tuvalin pencere öğesi olan ic çerçevesindeki öğe görünmüyorsa tuval onu gösterecek kadar kayar;
// hiç fırlatmaz.
void tuvalde_goster(const tk::Widget& tuval, const tk::Widget& ic, const tk::Widget& oge);

class KaydirmaliGovde {
 public:
  // ust içinde, paketlenmemiş dış çerçeve: sağda çubuk, solda tuval; zemin iç çerçevenin ve
  // tuvalin rengi. Tekerlek pencere'ye bağlanır (pencere yok olunca kalkar).
  static KaydirmaliGovde olustur(Pencere& pencere, const tk::Widget& ust, const std::string& zemin);

  tk::Widget widget() const { return dis_; }
  tk::Widget ic() const { return ic_; }
  tk::Widget tuval() const { return tuval_; }
  tk::Widget cubuk() const { return cubuk_; }

  // Tuval içeriğin boyunu ister: pencere içeriğine uzar, sığmadığı yerde (kart ana pencereden,
  // ayrı pencere ekrandan büyüyemeyince) gövde kısalıp kayar.
  void icerigin_boyunu_iste() const;

  // İç çerçevedeki öğe görünmüyorsa gövde onu gösterecek kadar kayar; hiç fırlatmaz.
  void goster(const tk::Widget& oge) const;

 private:
  tk::Widget dis_, tuval_, ic_, cubuk_;
};

}  // namespace morvadelin::ui
