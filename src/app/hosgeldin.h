#pragma once
// Hoş geldiniz ekranı: kurulum biter bitmez bir kez gösterilir; yönetici adını ve önerilen ilk
// ayarları gösterip girişe götürür. Hiçbir şey okumaz, hiçbir şey yazmaz.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "ui/acilis_ortami.h"

namespace morvadelin::app {

struct HosGeldinAdimi {
  std::string_view ikon, baslik, metin;
};

inline constexpr std::array<HosGeldinAdimi, 5> HOS_GELDIN_ADIMLAR = {{
    {"📌", "Askı dişi sayınızı girin",
     "Eczanenizdeki fiziksel askının kaç dişi olduğunu Ayarlar › Askı Yerleri bölümünden yazın. Poşet askıya "
     "konurken boş olan en küçük diş kendiliğinden atanır, poşet teslim edilince diş boşalır."},
    {"🖨", "Yazıcınızı ve baskı türünü seçin",
     "Kullandığınız yazıcıyı ve fiş/etiket tercihinizi Ayarlar › Yazıcı bölümünden seçin. Aynı yerden deneme "
     "baskısı alarak sonucu görebilirsiniz."},
    {"💬", "WhatsApp Web'e giriş yapın",
     "Hastalarınıza bilgisayardan WhatsApp mesajı göndermek istiyorsanız, tarayıcınızda WhatsApp Web'e bir kez "
     "giriş yapmanız yeterli: mesaj hazır yazılmış olarak orada açılır."},
    {"👥", "Personel kullanıcıları oluşturun",
     "Her çalışanınız için Ayarlar › Personel bölümünden ayrı bir kullanıcı açın. Personel günlük işlerin hepsini "
     "yapar ama Ayarlar bölümüne giremez; ayarları yalnız yönetici değiştirebilir. Günlük kullanımı personel "
     "hesapları üzerinden yapmanızı öneririz."},
    {"🏥", "Eczane bilgilerinizi tamamlayın",
     "Adres ve telefon bilgileriniz fişlerde ve hastaya giden mesajlarda kullanılıyor; eksik kalanları Ayarlar › "
     "Eczane bölümünden doldurun."},
}};

// Kartı kurup döner; "Başlayalım" kartı kapatır, sonra varsa sonra()'yı bir kez çağırır.
void hos_geldiniz_ekrani(const ui::AcilisOrtami& o, const std::string& kullanici_adi, std::function<void()> sonra);

}  // namespace morvadelin::app
