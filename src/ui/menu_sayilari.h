#pragma once
// Menünün sayı rozetleri ve ana sayfanın özet kartları için bekleyen işlerin dört sayısı: askıdaki
// poşetler, hazırlanan siparişler, bugünün açık görevleri, çöpte olmayan notlar. Sayım kendi kısa
// ömürlü bağlantısıyla yapılır; başka bir terminal yazma kilidini tutarken 15 sn beklemek
// arayüzü dondurmasın diye uygulama onu arka planda (menu_sayilari_arkada) çalıştırır.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/canli.h"
#include "data/gorev_kurali.h"
#include "data/sqlite.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

struct MenuSayilari {
  std::int64_t aski = 0;
  std::int64_t siparis = 0;
  std::int64_t gorevler = 0;
  std::int64_t notlar = 0;
  friend bool operator==(const MenuSayilari&, const MenuSayilari&) = default;
};

// Bir görev satırı; tekrar kuralı (data::gorev_bugun_var_mi) hatırlatıcıyla ortaktır.
using GorevKaydi = data::GorevKaydi;

// Sayımın ana iş parçacığında toplanan girdileri (arka plandaki iş yalnızca bunların kopyasını okur).
struct MenuSayimGirdisi {
  std::function<data::Baglanti()> baglan;  // boşsa data::db_baglan()
  bool yonetici = false;
  std::string aktif_personel;               // boş: kimse giriş yapmamış
  std::set<std::int64_t> gorev_yapildi;     // bugün bu bilgisayarda yapıldı işaretlenenler
  // Bugünün gün anahtarı ("%Y-%m-%d"; boşsa saatin bugünü): o günün veritabanındaki yapıldı
  // işaretleri de sayılır. Girişten sonraki işaret yüklemesi ilk sayımdan sonra gelir; yalnız
  // bellektekine bakan sayım yeniden başlatmada bugün yapılmış görevi bekliyor sayardı.
  std::string gorev_gunu;
  std::function<bool(const GorevKaydi&)> bugun_var_mi;  // boşsa data::gorev_bugun_var_mi(.., bugün)
};

// Dört sayı, her biri kendi korumasında: tek bir sorgunun hatası yalnız o sayıyı 0 bırakır; bağlantı
// açılamazsa hepsi 0. Hiç atmaz.
MenuSayilari menu_sayilari(const MenuSayimGirdisi& girdi);
// Aynısı, çağıranın açık bağlantısıyla (girdi.baglan kullanılmaz); bağlantıyı kapatmaz.
MenuSayilari menu_sayilari(data::Baglanti& con, const MenuSayimGirdisi& girdi);

// Sayımı bir iş parçacığında çalıştırır, sonucu ana iş parçacığına gönderir. Üst üste binen
// sayımlardan yalnızca en sonuncusunun sonucu teslim edilir; yorumlayıcı kapandıysa hiçbiri.
class MenuSayaci {
 public:
  explicit MenuSayaci(tk::Yorumlayici& y);
  ~MenuSayaci();
  MenuSayaci(const MenuSayaci&) = delete;
  MenuSayaci& operator=(const MenuSayaci&) = delete;

  void say(MenuSayimGirdisi girdi, std::function<void(const MenuSayilari&)> sonuc);

 private:
  tk::Yorumlayici::Gonderici gonder_;
  std::uint64_t sira_ = 0;  // yalnızca ana iş parçacığında
  bool kapali_ = false;
  core::Canli<MenuSayaci> canli_{this};
};

}  // namespace morvadelin::ui
