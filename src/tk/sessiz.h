#pragma once
// Tek sessiz yol. Pencere o arada gittiyse (üstünün destroy'u, Escape) ya da Tk görünüşle ilgili
// bir isteği geri çevirdiyse (seçeneği olmayan parça, pencere yöneticisinin reddi) hata burada
// geçilir ve sayılır: sızan bir hata "zaten gitmişti" kılığına girmesin, sayı okunabilsin.
// Yolun üç biçimi vardır, üçü de bu sayaca sayar:
//   - sessiz_gec(is): iş bir Tk hatasıyla (TclHatasi) biterse geçilir; başka hata yukarı gider.
//   - Widget::yasiyorsa(is): soru pencerenin varlığıysa. Pencere yoksa iş hiç çalışmaz; varsa
//     hatası yukarı gider (var olan pencerenin hatası sessiz geçilmez).
//   - ui::gorunus_isi(is): görünüş işleri (renk geçişi, -topmost nabzı, yazı güncellemesi); çağıran
//     hiçbir hata beklemez (noexcept). Renk hesabının RenkHatasi'sı da görünüştür: bu yüzden Tk
//     hatasıyla yetinmez, her std::exception'ı geçer. sessiz_gec'in başka adı değildir.
//   - Geçilen hatanın yerine bir değer gereken catch (ölçü yoksa varsayılan, pencere gittiyse
//     dön) gövdesinin başında sessiz_gecis_say() çağırır: o da sayılır.
// Sayaç süreç sonunda günlüğe yazılır (sayı büyüdüyse bir yer sessizce bozuluyordur).
// Gövdesi yalnızca yorum olan catch yazılmaz; başka türlü davranan catch (ölçü yoksa varsayılan,
// okunamayan kümede boş küme, Tk'nin olmayan hatası) yorumunda ne yaptığını söyler.
#include <cstddef>
#include <utility>

#include "tk/tcl.h"

namespace morvadelin::tk {

// Süreç boyunca sessiz geçilen Tk hataları (bütün yorumlayıcılar).
void sessiz_gecis_say() noexcept;
std::size_t sessiz_gecis_toplami() noexcept;

// is'i çalıştırır; TclHatasi çıkarsa sayar ve false döner. Başka hatalar yukarı gider.
template <class Is>
bool sessiz_gec(Is&& is) {
  try {
    std::forward<Is>(is)();
    return true;
  } catch (const TclHatasi&) {
    sessiz_gecis_say();
    return false;
  }
}

}  // namespace morvadelin::tk
