#pragma once
// Menüden açılan sayfaların kabuğa gösterdiği yüz. Kabuk (sayfa yöneticisi) yalnızca bu arayüzleri
// görür; bölümler kabuğu görmez, hizmetlerini kurulurken uygulama nesnesinden alır.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tk/widget.h"
#include "ui/hizmetler.h"

namespace morvadelin::ui {

class Sayfa;

// Bir bölümün sayfası. Bölüm bu sınıftan bir tane yazar ve uygulama nesnesinin bölüm tablosuna bir
// satırla kaydeder (menü sırası). "Kuruluysa öne getir ve odağı ver,
// değilse görünen sayfanın arkasında kur ve bitince öne getir", veri damgasıyla tazeleme, eskimiş
// sayfanın yeniden kurulması ve sessiz arka plan kurulumu sayfa yöneticisinde bir kez yazılıdır;
// bölüm bunları tekrar etmez. Açılmamış sayfa kurulmaz: giriş yalnızca görünen sayfayı öder.
class BolumSayfasi {
 public:
  virtual ~BolumSayfasi() = default;
  virtual std::string_view anahtar() const = 0;             // "aski"
  virtual std::optional<std::string_view> hak() const = 0;  // "aski"; boş: bölüm hakkı gerekmez
  virtual std::string_view baslik() const = 0;              // "Askı Kayıtları"; pencere başlığında da
  // Sayfanın zemini, kurulduğu andaki temadan; boş: sayfa rengi (UygRenk::P_NAVY).
  virtual std::string zemin() const { return {}; }

  // Yalnızca pencere öğeleri: s boş bir çerçevedir, görünen sayfanın arkasında durur ve kur döndükten
  // sonra öne gelir (kur içinde öne getirmek etkisizdir). istek yalnızca bu açılışındır. Her kuruluş
  // yeni bir çerçevedir (tema ya da personel değişimi, eskime): önceki çerçeveye bağlı durum burada
  // yenilenir.
  virtual void kur(Sayfa& s, const KurucuIstegi& istek) = 0;
  // Kurulu sayfa yeniden açıldı: yönetici onu öne getirdi ve odağı verdi; istek (sekme, seçilecek
  // kayıt) burada uygulanır.
  virtual void one_geldi(Sayfa& s, const KurucuIstegi& istek) {
    (void)s;
    (void)istek;
  }

  // Kurulu sayfanın yerine başka bir sayfa öne geldi: yeniden öne gelene dek gerekmeyen veriyi
  // (yeniden kurması hızlı olanı) bırakabilir. Öğeler ve ekrandaki satırlar yerinde kalır.
  virtual void geride_kaldi() {}

  // Verisini öğelerini yeniden kurmadan okuyabilen sayfa true der. Yönetici yenile'yi yalnızca onda
  // çağırır: gösterişte veri damgası değiştiyse ve terminaller arası tazelemede öndeyse.
  virtual bool yenilenir() const { return false; }
  // Veriyi yeniden okur; uzun okuma arka planda yapılır, sonucu zamanlamanın gönderisiyle gelir. Hata
  // yalnızca günlüğe yazılır, kullanıcıya gösterilmez.
  virtual void yenile() {}
  // Her gösterişte yeniden yükle, damga ne derse desin (yedek sayfası).
  virtual bool her_gosteriste() const { return false; }
  // Kurulu sayfa eskidi mi (ayarlar sayfası: kurulduğu ayarlar değişti): öyleyse öne getirilmez,
  // yeniden kurulur.
  virtual bool eskidi_mi() const { return false; }
  // Sayfada kaydedilmemiş bir değişiklik varsa kullanıcıya söylenecek kısa tanımı; sayfadan başka bir
  // sayfaya geçilirken ya da sayfa yeniden kurulurken (tema) önce sorulur.
  virtual std::optional<std::string> kaydedilmemis() const { return std::nullopt; }
  // Kurulu sayfanın öndeki sekmesi; yeniden kuruluşta (tema geçişi) istek bununla gelir ki kullanıcı
  // bulunduğu sekmede kalsın. Sekmesiz sayfa boş der.
  virtual std::optional<std::string> sekme() const { return std::nullopt; }
};

// Ana sayfa: iskeletin kurduğu ana çerçeveye kendini çizer. Bağlanana dek çerçevede orada ne
// duracağını söyleyen bir yazı durur.
class AnaSayfa {
 public:
  virtual ~AnaSayfa() = default;
  // Sabit parçalarını bir kez kurar; zorla false ise veriyi yalnızca veri damgası değiştiyse yeniden
  // yazar. Çerçeve her iskelet kuruluşunda yenidir.
  virtual void ciz(const tk::Widget& cerceve, bool zorla) = 0;
  // Yalnızca sabit parçalar, veri okunmadan (giriş denetlenirken görünmeden kurulan ana ekran): veri
  // sonraki ciz ile gelir.
  virtual void kur(const tk::Widget& cerceve) { (void)cerceve; }
  // Ana sayfa öndeyken imleci tarama kutusuna koyar (odaktaki metin kutusunu bozmadan).
  virtual void arama_odakla() = 0;
  // Kurulumun ilk kez ödediği, kişiden ve veriden bağımsız görseller önceden (pencere kurmadan).
  virtual void isit() {}
  // Bu çerçevedeki son yenilemenin anı (kararlı saatte); hiç yenilenmediyse boş. Kabuk odak geri
  // geldiğinde yenilemenin eskiyip eskimediğine buna bakar.
  virtual std::optional<std::chrono::steady_clock::time_point> son_cizim(const tk::Widget& cerceve) const {
    (void)cerceve;
    return std::nullopt;
  }
};

}  // namespace morvadelin::ui
