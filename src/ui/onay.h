#pragma once
// İki düğmeli küçük soru: düğmeler yapılacak işi adlandırır ("Evet, düzenle" / "Yoksay"). Beklemez:
// pencere kurulur ve döner; onaylanan komut pencere kapandıktan sonra çalışır. Soru başka bir
// program öndeyken de sorulur (bildirim balonları Medula'nın yanında tıklanır): ana pencere önde
// değilse kart yerine en üstte duran ayrı pencere açılır.
#include <functional>
#include <memory>
#include <string>

#include "ui/hizmetler.h"
#include "ui/pencere.h"

namespace morvadelin::ui {

// Komutun hatası "Hata" kutusunda, hatanın kendi metniyle gösterilir. Vazgeçen düğme, Escape ve
// kapatma kutusu hiçbir şey çalıştırmaz.
void onay_sor(SayfaHizmeti& sayfalar, IletiHizmeti& iletiler, const std::string& baslik, const std::string& soru,
              const std::string& evet_yazi, const std::string& hayir_yazi, std::function<void()> evet_komut,
              int yukseklik = 190);

// Pencerede yazılmış olanın izi: içindeki bütün yazı alanlarının (giriş, metin, sayı kutusu)
// içerikleri, ağaç sırasıyla.
std::string yazilanlar(tk::Yorumlayici& y, const std::string& kok);

// Yazılmış işi sormadan atmayan vazgeçme: Escape, "İptal" ve kapatma kutusu bunu çağırır. Pencere
// kurulup kurucu döndükten sonraki yazılanlar değiştiyse "Yazdıklarınız kaydedilmedi" diye sorar
// (varsayılan "Hayır"); değişmediyse ya da "Evet" denirse vazgec çalışır. Escape ile kapatma kutusu
// da buna bağlanır. Dönen işlev "İptal" düğmesinin komutudur.
tk::Geri sorarak_vazgec(IletiHizmeti& iletiler, const std::shared_ptr<Pencere>& pencere, tk::Geri vazgec);

}  // namespace morvadelin::ui
