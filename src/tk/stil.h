#pragma once
// Yazı tipleri, ttk biçemleri ve seçenek veritabanı.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::tk {

// Programın andığı aileyi ("Segoe UI", "Arial", "Georgia" ...) kurulu bir aileye çevirir.
// Seçim süreç başına bir kez yapılır; kurulu aile listesi Tk'den okunur.
std::string aile_coz(Yorumlayici& y, std::string_view aile);
// Kurulu aileler verildiğinde eşleme (birim testleri için ekransız).
std::string aile_sec(std::string_view aile, const std::vector<std::string>& kurulu);

// Yazı tanımını (adlı yazı tipi ya da "aile punto biçem" listesi) Tk'de açık tutar: onu kullanan
// pencere kalmayınca Tk yazıyı kapatır, sonraki pencere onu ve harflerinin resimlerini fontconfig'de
// baştan kurardı. Tutucu yaşadıkça açık kalır; kök pencere giderken kendiliğinden bırakılır.
using YaziTutucu = std::shared_ptr<void>;
YaziTutucu yaziyi_acik_tut(Yorumlayici& y, const std::string& yazi);

// Yazıları renkleriyle görünmeyen küçük bir pixmap'e birer kez yazar. Tk her yazı tipinin her yeni
// yazı rengini ilk çiziminde sunucuya sorar (bir gidiş-dönüş) ve harflerin resimlerini o an kurar:
// pencere görünmeden önce yapılırsa görünürkenki çizim onları beklemez. Çözülemeyen yazı ya da renk
// sessizce geçilir. Yazı tipini açık tutan bir pencere yoksa işe yaramaz (Tk yazıyı hemen bırakır).
struct YaziOrnegi {
  std::string yazi, renk, metin;
};
void yazilari_isit(Yorumlayici& y, const std::vector<YaziOrnegi>& ornekler);

// Adlı yazı tipi (font create).
// Yazı tipi yaşadıkça Tk'de açık tutulur: onu kullanan pencere yokken her olc() fontconfig'de baştan
// arardı (ölçüm başına yarım milisaniye).
class YaziTipi {
 public:
  YaziTipi() = default;
  // boyut Tk'nin punto değeri (eksi ise piksel); agirlik "normal" ya da "bold".
  static YaziTipi olustur(Yorumlayici& y, std::string_view aile, int boyut, std::string_view agirlik = "normal",
                          std::string_view egim = "roman");
  const std::string& ad() const { return ad_; }
  int olc(std::string_view metin) const;  // piksel genişlik
  int satir_yuksekligi() const;           // -linespace

 private:
  Yorumlayici* y_ = nullptr;
  std::string ad_;
  YaziTutucu acik_;
};

using DurumDegerleri = std::vector<std::pair<std::string, Obj>>;  // {"active pressed", deger}

// option add desen değer öncelik ("widgetDefault" = 20, "userDefault" = 60, "interactive" = 80)
void secenek_ekle(Yorumlayici& y, std::string_view desen, Obj deger, std::string_view oncelik = "interactive");

// Birlikte uygulanan biçem komutları. ttk her "style configure"da bütün ttk pencerelerini (başka
// sayfaların binlerce satırlık tabloları da) yeniden yerleştirip çizer: küme aynı yorumlayıcıda en
// son aynı değerlerle uygulandıysa hiçbir komut yeniden çalışmaz.
class StilKumesi {
 public:
  void tema(std::string_view ad);  // bulunamayan tema sessizce geçilir
  void ayarla(std::string_view stil, const Secenekler& secenekler);
  void esle(std::string_view stil, std::string_view secenek, const DurumDegerleri& degerler);
  void secenek(std::string_view desen, Obj deger, std::string_view oncelik = "interactive");
  // anahtar kümenin adıdır. Komutlar çalıştıysa true; değerler en son uygulananla aynıysa false.
  bool uygula(Yorumlayici& y, std::string_view anahtar) const;

 private:
  struct Komut {
    std::vector<Obj> sozcukler;
    bool hata_gec = false;
  };
  void ekle(std::vector<Obj> sozcukler, bool hata_gec = false);
  std::vector<Komut> komutlar_;
  std::string imza_;
};

}  // namespace morvadelin::tk
