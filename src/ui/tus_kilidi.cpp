#include "ui/tus_kilidi.h"

#include <utility>

#include "tk/pencere_kimligi.h"
#include "ui/okutma_reddi.h"

namespace morvadelin::ui {

std::shared_ptr<TusKilidi> TusKilidi::kur(tk::Yorumlayici& y, int en_cok_ms) {
  std::shared_ptr<TusKilidi> k(new TusKilidi(y));
  k->baslangic_ = tk::sunucu_zamani(y);
  std::weak_ptr<TusKilidi> zayif = k;
  // İşleyici kilidi kaldırılana dek yaşatır: açan taraf onu bıraksa da önceki tuşlar atılır.
  k->isleyici_ = tus_isleyici_ekle(y, [s = k](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    if (!s->isleyici_) return std::nullopt;
    // Açıldıktan sonra yalnız kilitliyken basılmışlar atılır. Üretilmiş tuşun (event generate)
    // zamanı Tk'nin son gördüğü olayınkidir ya da 0: kilitten önce sayılır, geçer.
    const bool kilitliyken = !tk::zaman_once(t.zaman, s->baslangic_) && tk::zaman_once(t.zaman, s->esik_);
    if (!s->acik_ || (!t.uretilmis && kilitliyken)) return true;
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
