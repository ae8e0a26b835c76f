#pragma once
// Teslim eden, mesaj gönderen, silen düğme basıldığı andan işi bitene dek kapalıdır: çift tık ya da
// art arda iki Enter işi bir kez yapar; işin sorusu açıkken, yazımı sürerken ikinci basış olmaz.
#include <functional>

#include "tk/widget.h"

namespace morvadelin::ui {

// İşi bitene dek kapanan düğmenin komutu. Basılınca düğme kapanır ("-state disabled") ve iş çalışır;
// iş verilen bitti'yi çağırınca (arka plan yazımı sonuçlanınca; bir kez sayılır) ya da fırlatınca düğme
// yeniden açılır. Kapalıyken gelen basış hiçbir şey yapmaz. Düğme arada yok edildiyse dokunulmaz.
using BittiGeri = std::function<void()>;
tk::Geri is_bitene_dek(const tk::Widget& dugme, std::function<void(BittiGeri bitti)> is);
// Eşzamanlı iş (soru kutusu kendi döngüsünde bekler): iş dönünce düğme açılır.
tk::Geri is_bitene_dek(const tk::Widget& dugme, tk::Geri is);

}  // namespace morvadelin::ui
