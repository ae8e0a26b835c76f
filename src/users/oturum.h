#pragma once
// Kullanıcılar ve giriş bölümünün uygulama nesnesindeki parçası: giriş yapan kişi, yetki soruları,
// yönetici izni kartı, giriş kartı, girişten sonraki başlangıç ve personel değişimi, günlük askı
// hatırlatma saati. Uygulama nesnesi bir tane tutar ve açılışta kancalarını bağlar.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "ui/pencere.h"
#include "users/giris.h"
#include "users/hatirlatma_saati.h"
#include "users/kullanici.h"
#include "tk/zamanlama.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::users {

// Girişten sonra kurulan işler ve pencere kabuğunun işlemleri; her biri kendi bölümünün. Boş bırakılan
// dönemli iş en az davranışıyla kurulur: kendi dönemiyle yeniden vurur, başka bir şey yapmaz.
struct GirisKancalari {
  std::function<void()> ana_ekran_ac;                // ana pencere, ana sayfada
  std::function<void()> ae_yeniden_kur;              // menü ve sayfalar, yeni kişinin haklarıyla
  std::function<void()> arama_degiskenleri;          // tarama kutusunun durumu, ana sayfadan önce
  std::function<void()> son_recete_bosalt;           // son yakalanan reçete: henüz yok
  std::function<void()> guncelleme_zamanlayici;      // tek güncelleme denetimi
  std::function<void()> onceki_pencere_izle;         // önceki ön pencere izleyicisi (400 ms)
  std::function<void()> oto_yakala_izle;             // otomatik yakalama (1200 / 5000 ms)
  std::function<void()> gorev_tamamlananlari_yukle;  // bugünün tamamlanan görevleri
  std::function<void()> gorev_kontrol;               // görev hatırlatma (60 sn)
  std::function<void()> not_kontrol;                 // not hatırlatma (60 sn)
  std::function<void()> yedek_hatirlat_zamanlayici;  // akşam yedek hatırlatması (60 sn)
  std::function<void()> oto_yedek_zamanlayici;       // otomatik günlük yedek (30 dk)
  std::function<void(int gun_esigi)> aski_hatirlatma_penceresi;
  // Pencere sağlayıcıları: açılış kartı (giriş) ve küçük diyaloglar (yönetici izni). Boşsa pencere
  // takımının kartı ya da ayrı penceresi (acilis_penceresi_sec, ic_pencere_sec).
  std::function<std::shared_ptr<ui::Pencere>()> acilis_penceresi;
  std::function<std::shared_ptr<ui::Pencere>()> ic_pencere;
  // Ana ekranın çalışma alanı; okunamazsa boş (kart ekranın tamamına ortalanır). Boşsa
  // ui::calisma_alani.
  std::function<std::optional<Alan>()> calisma_alani;
};

class Oturum {
 public:
  // y boş olabilir (ekransız testler): o zaman kart açan işlemler kullanılmaz.
  Oturum(tk::Zamanlama& zamanlama, tk::Yorumlayici* y, GirisKancalari kancalar = {});
  Oturum(const Oturum&) = delete;
  Oturum& operator=(const Oturum&) = delete;

  // Çalışan kişi. Yalnızca giriş kartı yazar.
  const std::optional<Kullanici>& aktif_kullanici() const { return aktif_kullanici_; }
  const std::string& aktif_personel() const { return aktif_personel_; }
  void kullaniciyi_ata(const Kullanici& k);

  bool yonetici_mi() const;
  bool yetki_var(std::string_view anahtar) const;

  // Yönetici giriş yapmışsa is_ hemen, bu çağrının içinde çalışır. Değilse şifre kartı açılır ve
  // çağrı hemen döner; herhangi bir yöneticinin şifresi yazılınca kart kapanır ve is_ sıfır
  // gecikmeyle çalışır. Onaysız her kapanışta (Vazgeç, Escape, kapatma kutusu) iptal bir kez çalışır.
  void yonetici_onayi(std::function<void()> is_, std::string ad = {}, std::function<void()> iptal = {});

  // Giriş kartı. degistir: personel değişimi (iptal edilebilir, sonra baslik_yenile).
  void giris_ekrani(bool degistir = false);
  // Kartın başarılı denemesinden sonra: kişi atanmış, son kullanıcı hatırlanmış, kart kapanmış.
  void giris_sonrasi(bool degistir);

  // Çalışmanın ilk girişinde bir kez: dönemli işlerin hepsini kurar.
  void giris_tamamla();
  void personel_degistir();
  // Menü ve sayfalar yeni kişinin haklarıyla yeniden; hata günlüğe yazılır, atılmaz.
  void baslik_yenile();

  // Günlük askı hatırlatma saatinin bir vuruşu (sonrakini kendisi kurar).
  void aski_hatirlatma_zamanlayici();

  // Girişten sonra: ikinci başlatmanın "öne gel" işareti artık ana ekranı açar.
  const std::optional<std::string>& durum() const { return durum_; }
  bool oto_yedek_acik() const { return oto_yedek_acik_; }
  const std::shared_ptr<std::mutex>& oto_yedek_kilit() const { return oto_yedek_kilit_; }

  GirisKancalari& kancalar() { return k_; }
  tk::Zamanlama& zamanlama() { return zamanlama_; }
  tk::Yorumlayici* yorumlayici() const { return y_; }
  HatirlatmaSaati& hatirlatma_saati() { return saat_; }

 private:
  void eksikleri_doldur();

  tk::Zamanlama& zamanlama_;
  tk::Yorumlayici* y_;
  GirisKancalari k_;
  std::optional<Kullanici> aktif_kullanici_;
  std::string aktif_personel_;
  std::optional<std::string> durum_;
  std::shared_ptr<std::mutex> oto_yedek_kilit_;
  bool oto_yedek_acik_ = false;
  HatirlatmaSaati saat_;
};

}  // namespace morvadelin::users
