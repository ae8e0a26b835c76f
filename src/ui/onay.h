#pragma once
// İki düğmeli küçük soru: düğmeler yapılacak işi adlandırır ("Evet, düzenle" / "Yoksay"). Beklemez:
// pencere kurulur ve döner; onaylanan komut pencere kapandıktan sonra çalışır. Soru başka bir
// program öndeyken de sorulur (bildirim balonları Medula'nın yanında tıklanır): ana pencere önde
// değilse kart yerine en üstte duran ayrı pencere açılır.
#include <functional>
#include <string>

#include "ui/hizmetler.h"

namespace morvadelin::ui {

// Komutun hatası "Hata" kutusunda, hatanın kendi metniyle gösterilir. Vazgeçen düğme, Escape ve
// kapatma kutusu hiçbir şey çalıştırmaz.
void onay_sor(SayfaHizmeti& sayfalar, IletiHizmeti& iletiler, const std::string& baslik, const std::string& soru,
              const std::string& evet_yazi, const std::string& hayir_yazi, std::function<void()> evet_komut,
              int yukseklik = 190);

}  // namespace morvadelin::ui
