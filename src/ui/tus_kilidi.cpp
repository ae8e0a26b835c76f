#include "ui/tus_kilidi.h"

#include <utility>

#include "tk/pencere_kimligi.h"
#include "ui/okutma_reddi.h"

namespace morvadelin::ui {

std::shared_ptr<TusKilidi> TusKilidi::kur(tk::Yorumlayici& y, int en_cok_ms) {
  std::shared_ptr<TusKilidi> k(new TusKilidi(y));
  std::weak_ptr<TusKilidi> zayif = k;
  // İşleyici kilidi kaldırılana dek yaşatır: açan taraf onu bıraksa da önceki tuşlar atılır.
  k->isleyici_ = tus_isleyici_ekle(y, [s = k](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    if (!s->isleyici_) return std::nullopt;
    // Açıldıktan sonra açılış anından önce basılmışlar atılır: kilidin kurulduğu andan önce basılıp
    // henüz işlenmemiş olanlar da (yükte kilidi kuran tuştan sonraki tuşlar sunucuda kilitten önce
    // zamanlanıp işi bekleyen kuyrukta kalır; iş bitince arkadaki kutuya düşüyorlardı). Kilit
    // kurulmadan önce işlenmiş tuşlar bu işleyiciye hiç gelmez. Üretilmiş tuş (event generate)
    // geçer: zamanı 0'dır (sunucunun olayında hiç 0 olmaz) ya da verilen zamandır.
    const bool uretilmis = t.uretilmis || t.zaman == 0;
    if (!s->acik_ || (!uretilmis && tk::zaman_once(t.zaman, s->esik_))) return true;
    s->kaldir();
    return std::nullopt;
  });
  y.after(en_cok_ms, [zayif] {
    if (auto s = zayif.lock()) s->kaldir();
  });
  return k;
}

TusKilidi::~TusKilidi() { kaldir(); }

void TusKilidi::ac() {
  if (!isleyici_ || acik_) return;
  esik_ = tk::sunucu_zamani(y_);
  acik_ = true;
}

void TusKilidi::kaldir() {
  if (!isleyici_) return;
  if (!yasiyor_ || !*yasiyor_) {
    isleyici_ = 0;
    return;
  }
  tus_isleyici_cikar(y_, std::exchange(isleyici_, 0));
}

}  // namespace morvadelin::ui
