#pragma once
// Çizilen öğelerin pencere takımından istedikleri iki hizmet: kenarları yumuşak şekil görüntüsü
// (yumusak_gorsel) ve imleç ipucu (tooltip). Testler başka bir çizici bağlayabilir (ör. görüntü
// yapılamayan durumu sınamak için boş foto dönen).
#include <cairo.h>

#include <functional>
#include <string>
#include <variant>

#include "tk/foto.h"
#include "tk/widget.h"

namespace morvadelin::ui {

// Büyütülmüş yüzeye çizer; bütün koordinatlar k ile çarpılmış olmalı.
using Boyayici = std::function<void(cairo_t* d, int k)>;
using YumusakGorselFn =
    std::function<tk::Foto(tk::Yorumlayici& y, const std::string& anahtar, int w, int h, const std::string& zemin,
                           const Boyayici& ciz)>;
// İpucu metni: sabit ya da her gösterişte yeniden üretilen.
using IpucuMetni = std::variant<std::string, std::function<std::string()>>;

// Boş işlev pencere takımının kendi hizmetine döndürür.
void yumusak_gorsel_bagla(YumusakGorselFn fn);

// Görüntü yapılamazsa boş foto (hiçbir şey bildirilmez).
tk::Foto yumusak_resim(tk::Yorumlayici& y, const std::string& anahtar, int w, int h, const std::string& zemin,
                 const Boyayici& ciz);
// İpucunu ekler. Hatayı çağırana bırakır.
void ipucu_ekle(const tk::Widget& w, const IpucuMetni& metin);

// Kutu ölçeğinde elips dolgusu: (x1, y1) ile (x2, y2) arasını (dahil piksel sınırıyla) kaplar.
void elips_boya(cairo_t* d, double x1, double y1, double x2, double y2, const std::string& renk);
// "#RRGGBB" → cairo kaynağı. Geçersiz renk için RenkHatasi.
void renk_kaynagi(cairo_t* d, const std::string& renk);

}  // namespace morvadelin::ui
