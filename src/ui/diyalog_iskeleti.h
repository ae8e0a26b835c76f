#pragma once
// İletişim iskeleti: üstte başlık alanı, ortada kaydırılabilir gövde, altta düğme sırası. Kipli
// tutulur ve odağı alır; Escape ve kapatma kutusu tek kapatma işlevine gider (kartta ana pencerenin
// Escape'i, ayrı pencerede pencerenin kendi Escape bağı). Pencere istenen boydan başlar; içerik
// (başlık, gövde ve düğmeler birlikte) o boya sığmazsa pencere içeriğin boyuna uzar, içerik
// kısalınca istenen boya döner. Kart ana pencereden, ayrı pencere çalışma alanından büyüyemez:
// orada da sığmayan gövde kayar, başlık ve düğmeler yerinde kalır.
#include <memory>
#include <string>
#include <string_view>

#include "tk/widget.h"
#include "ui/kaydirmali_govde.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

struct IskeletAyari {
  std::string baslik;                 // pencerenin başlığı
  int genislik = 420, yukseklik = 300;  // istenen boy
  std::string zemin = T::ZEMIN;
  std::string ust_zemin = T::NAVY;     // başlık alanının zemini
  std::string serit;                  // doluysa başlık alanında koyu başlık şeridi
  // Escape ve kapatma kutusu. Boş: pencere kapanır; kapatılamayan ekran boş bir işlev verir.
  tk::Geri kapat;
  // Gövdenin ve düğme sırasının pack yerleri (yan boşluklar); dolgu ve sıra iskeletindir.
  tk::Secenekler govde_yeri = {{"-padx", tk::Obj(22)}, {"-pady", tk::Obj::liste({16, 0})}};
  tk::Secenekler alt_yeri = {{"-padx", tk::Obj(22)}, {"-pady", tk::Obj(16)}};
};

class DiyalogIskeleti {
 public:
  // Pencereyi (kart ya da ayrı pencere) iskelete çevirir. Alanlar şu sırayla paketlenir: başlık,
  // düğme sırası (altta), gövde; yer daralınca önce gövde kısalır.
  static DiyalogIskeleti kur(std::shared_ptr<Pencere> pencere, const IskeletAyari& ayar);

  Pencere& pencere() const { return *p_; }
  const std::shared_ptr<Pencere>& paylasim() const { return p_; }
  tk::Widget ust() const { return ust_; }
  tk::Widget govde() const { return govde_.ic(); }
  tk::Widget alt() const { return alt_; }
  const KaydirmaliGovde& kaydirma() const { return govde_; }

 private:
  std::shared_ptr<Pencere> p_;
  tk::Widget ust_, alt_;
  KaydirmaliGovde govde_;
};

}  // namespace morvadelin::ui
