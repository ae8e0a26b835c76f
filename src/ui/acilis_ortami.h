#pragma once
// Açılış ekranlarının ortak ihtiyaçları: kart sağlayıcı, kapanış bilgisi ve birkaç küçük yardımcı
// (etiket, kaydırılabilir gövdede tekerlek). Ekranlar uygulama nesnesini görmez; bunu alır.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

struct AcilisOrtami {
  tk::Yorumlayici* y = nullptr;
  // Açılış ekranının kartı: ana pencerenin içinde, açılış zemininin üstünde.
  std::function<std::shared_ptr<ui::Pencere>()> acilis_penceresi;
  // Uygulamanın kapanışı (destroy) başladı mı: bekleyen ekranlar buna bakarak döner.
  std::function<bool()> kapaniyor;
  // Uygulamanın destroy'u.
  std::function<void()> kapat;
};

// Solda duran, sarılı düz etiket. renk/yazı tema değerleri; paketlenmemiş döner.
tk::Widget etiket(const tk::Widget& ust, std::string_view metin, const std::string& zemin, const std::string& renk,
                  const ui::YaziTanimi& yazi, int sarma = 0);

// Tekerlek notası: delta -d/120, sıfıra doğru kesilmiş (120 → -1, -240 → 2, 60 → 0).
int tekerlek_adimi(int delta);

// Kaydırılabilir gövdenin tekerleği: imleç pencereye girince uygulama çapındaki tekerlek işleyicisi
// govde'yi kaydırır (yview scroll n units); çıkınca ve pencere yok edilince işleyici kalkar.
void tekerlek_kur(ui::Pencere& pencere, const tk::Widget& govde);

// Yeni bir ikincil pencere gibi ana pencereye bağlı bilgi/hata kutusu (tk_messageBox).
void bilgi_kutusu(tk::Yorumlayici& y, std::string_view baslik, std::string_view mesaj, std::string_view simge = "info",
                  const std::string& ust = ".");

}  // namespace morvadelin::ui
