#pragma once
// Açılış ekranlarının ortak ihtiyaçları: kart, kapanış bilgisi, ileti kutuları ve birkaç küçük
// yardımcı (etiket, kaydırılabilir gövdede tekerlek). Ekranlar uygulama nesnesini görmez; onun
// hizmetlerini bununla alır.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

struct AcilisOrtami {
  tk::Yorumlayici* y = nullptr;
  const Hizmetler* h = nullptr;

  // Açılış ekranının kartı: ana pencerenin içinde, açılış zemininin üstünde.
  std::shared_ptr<ui::Pencere> acilis_penceresi() const { return h->sayfalar.acilis_penceresi(); }
  // Uygulamanın kapanışı (destroy) başladı mı: bekleyen ekranlar buna bakarak döner.
  bool kapaniyor() const { return h && h->program.kapaniyor(); }
  // Uygulamanın destroy'u.
  void kapat() const { h->program.kapat(); }
  IletiHizmeti& iletiler() const { return h->iletiler; }
};

// Solda duran, sarılı düz etiket. renk/yazı tema değerleri; paketlenmemiş döner.
tk::Widget etiket(const tk::Widget& ust, std::string_view metin, const std::string& zemin, const std::string& renk,
                  const ui::YaziTanimi& yazi, int sarma = 0);

// Tekerlek notası: delta -d/120, sıfıra doğru kesilmiş (120 → -1, -240 → 2, 60 → 0).
int tekerlek_adimi(int delta);

// Kaydırılabilir gövdenin tekerleği: imleç pencereye girince uygulama çapındaki tekerlek işleyicisi
// govde'yi kaydırır (yview scroll n units); çıkınca ve pencere yok edilince işleyici kalkar.
void tekerlek_kur(ui::Pencere& pencere, const tk::Widget& govde);

}  // namespace morvadelin::ui
