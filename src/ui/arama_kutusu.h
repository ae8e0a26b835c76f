#pragma once
// Sayfa başlıklarının arama kutusu: "Ara" yazısı, giriş, değişkeni boşaltan "✕" ve boş kutunun
// üstündeki ipucu (tıklanınca odak girişe geçer).
#include <optional>
#include <string>
#include <string_view>

#include "tk/degisken.h"
#include "tk/widget.h"

namespace morvadelin::ui {

struct AramaKutusu {
  tk::Widget cerceve, giris, ipucu;
};

// Çerçeve yerleştirilmemiş döner. ipucu verilirse kutu boşken (tek boşluk da yazıdır) gösterilir,
// yazı gelince gizlenir; verilmezse ipucu etiketi boş ve yerleşmemiş kalır, gösterip gizlemek
// çağıranındır (ipucu_goster).
AramaKutusu arama_kutusu(const tk::Widget& ust, const tk::Degisken& degisken, const std::string& bg, int genislik,
                         std::optional<std::string_view> ipucu);
// İpucunu girişin içine, sola yaslı koyar ya da kaldırır; hata sessizce yutulur (ipucu süstür).
void ipucu_goster(const AramaKutusu& k, bool goster);
// Boş girişin üstündeki soluk yazıyı girişin içine koyar: solundan 2 px içeride, dikeyde ortada.
// Etiket girişin genişliğini geçmez (dar pencerede kutunun kenarından taşıp kesilmesin); yazısı
// etikete_sigdir ile verilirse sığmayan yazı "…" ile biter.
void giris_ipucu_yerlestir(const tk::Widget& ipucu, const tk::Widget& giris);

}  // namespace morvadelin::ui
