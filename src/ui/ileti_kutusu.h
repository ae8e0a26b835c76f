#pragma once
// Programın kendi ileti kutusu: temanın renkleri ve yazısı (açık ve koyu), UTF-8 başlık, isteyen
// pencerenin (kipli pencerelerin en üsttekinin) ortasında, önde ve klavyeyle açılır. Tk'nin kendi
// kutusu açık temada yalın griydi, başlığı da Tk'nin iç biçiminde yazılıyordu.
#include <string>
#include <string_view>

#include "ui/hizmetler.h"
#include "ui/soru_beklemesi.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::ui {

// Kutunun düğmeleri türe göre (Tk'nin adlarıyla), soldan sağa: "ok" → Tamam; "okcancel" → Tamam,
// İptal; "yesno" → Evet, Hayır; "yesnocancel" → Evet, Hayır, İptal; "retrycancel" → Yeniden Dene,
// İptal; "abortretryignore" → Durdur, Yeniden Dene, Yoksay.
std::vector<std::pair<std::string, std::string>> ileti_dugmeleri(const std::string& tur);
// Kutunun olmayan yanıtı: Escape ve kapatma kutusu ne derse o ("yesno" → "no", "ok" → "ok",
// vazgeçen düğmesi olanlar → "cancel").
std::string ileti_vazgec(const std::string& tur);

// Kutu açıkken okutulan kodun reddi (kutunun altında, kendi satırında kısa süre): okuyucu kodun
// harflerini ve Enter'ı yollar; o Enter kutunun sorusunu yanıtlamaz.
inline constexpr std::string_view KUTU_ACIKKEN_OKUTMA = "Kutu açıkken okutulan kod alınmadı";

// Kutuyu açar ve kapanana dek olayları işler; basılan düğmenin Tk adını verir. Odak varsayılan
// düğmededir (verilmemişse ilk düğme); Enter odaktaki düğmeye basar, oklar düğmeler arasında gezer.
// Yazı tuşlarının (okutulan kodun) ardından gelen Enter hiçbir düğmeye basmaz, reddi görünür.
// Açıldıktan sonraki ilk bekleme boyunca tuş ve fare basışı yok sayılır; imleç kutunun düğme
// satırına düşecekse kutu dikeyde kaydırılır (önceki kutuyu yanıtlayan tık bunu yanıtlamasın).
// Program kutu açıkken kapanırsa vazgeç yanıtı döner.
std::string ileti_kutusu_ac(tk::Yorumlayici& y, const IletiKutusu& kutu);

}  // namespace morvadelin::ui
