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

// Bir görev satırı: gorevler kolon adından değere (NULL'lar dahil).
using GorevKaydi = std::map<std::string, data::Deger>;

// Bugünün yerel tarihi; haftanin_gunu 0 = Pazartesi.
struct Gun {
  int yil = 1970, ay = 1, gun = 1, haftanin_gunu = 3;
  static Gun bugun();
  static Gun tarihten(int yil, int ay, int gun);
};

// Görevin tekrar kuralı bugüne düşüyor mu: "bir_seferlik" tarih bugünse, "gunluk" her gün,
// "haftalik" bugünün Türkçe adı gunler JSON listesindeyse, "aylik" ay_gunu bugünse, "yillik" ay ve
// yil_gun bugünse. tekrar anahtarı yoksa ya da değeri NULL ya da boşsa "gunluk" sayılır (gorev_tekrari).
// Görev ve hatırlatıcılar bölümü kendi kuralını bağlayana dek sayım bunu kullanır.
bool gorev_bugun_var_mi(const GorevKaydi& g, const Gun& bugun);

// Sayımın ana iş parçacığında toplanan girdileri (arka plandaki iş yalnızca bunların kopyasını okur).
struct MenuSayimGirdisi {
  std::function<data::Baglanti()> baglan;  // boşsa data::db_baglan()
  bool yonetici = false;
  std::string aktif_personel;               // boş: kimse giriş yapmamış
  std::set<std::int64_t> gorev_yapildi;     // bugün bu bilgisayarda yapıldı işaretlenenler
  std::function<bool(const GorevKaydi&)> bugun_var_mi;  // boşsa gorev_bugun_var_mi(.., Gun::bugun())
};

// Dört sayı, her biri kendi korumasında: tek bir sorgunun hatası yalnız o sayıyı 0 bırakır; bağlantı
// açılamazsa hepsi 0. Hiç atmaz.
MenuSayilari menu_sayilari(const MenuSayimGirdisi& girdi);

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
  struct Kapi;
  std::shared_ptr<Kapi> kapi_;
};

}  // namespace morvadelin::ui
