#pragma once
// Kullanıcılar ve giriş bölümünün uygulama nesnesindeki parçası: giriş yapan kişi, yetki soruları,
// yönetici izni kartı, giriş kartı, girişten sonraki başlangıç ve personel değişimi, günlük askı
// hatırlatma saati. Uygulama nesnesi bir tane tutar; uygulamanın oturum hizmeti buna iletir.
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/hizmetler.h"
#include "users/giris.h"
#include "users/hatirlatma_saati.h"
#include "users/kullanici.h"
#include "tk/zamanlama.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::users {

// Girişten sonra yapılan, başka bölümlerin işleri: iki hazırlık ve dönemli işler. Her bölüm kendi
// işini uygulama nesnesinde bir satırla bağlar (is_bagla). Bağlanmamış dönemli iş en az davranışıyla
// kurulur: kendi dönemiyle yeniden vurur, başka bir şey yapmaz.
enum class GirisIsi : std::size_t {
  SonReceteBosalt,           // son yakalanan reçete boşaltılır
  AramaDegiskenleri,         // tarama kutusunun durumu, ana sayfadan önce
  GuncellemeZamanlayici,     // tek güncelleme denetimi
  OncekiPencereIzle,         // önceki ön pencere izleyicisi (400 ms)
  OtoYakalaIzle,             // otomatik yakalama (1200 / 5000 ms)
  GorevTamamlananlariYukle,  // bugünün tamamlanan görevleri
  GorevKontrol,              // görev hatırlatma (60 sn)
  NotKontrol,                // not hatırlatma (60 sn)
  YedekHatirlatZamanlayici,  // akşam yedek hatırlatması (60 sn)
  OtoYedekZamanlayici,       // otomatik günlük yedek (30 dk)
};
inline constexpr std::size_t GIRIS_ISI_SAYISI = 10;

// Giriş kartının yazı tipleri (Tk'nin -font değeri; yanında kendi yüzünde olmayan, kartın çizdiği
// harfler); klasik pencerelerin öntanımlıları da (giriş kutusu, menü). Açılışın bekleyişinde açılırlar:
// kart kurulurken fontconfig'e sormaz.
std::vector<std::pair<std::string, std::string>> giris_karti_yazilari(tk::Yorumlayici& y);

class Oturum {
 public:
  // y boş olabilir (ekransız testler): o zaman kart açan işlemler kullanılmaz. Pencereleri, ana
  // ekranı ve menünün yeniden kurulmasını h.sayfalar'dan ister.
  Oturum(const ui::Hizmetler& h, tk::Yorumlayici* y);
  Oturum(const Oturum&) = delete;
  Oturum& operator=(const Oturum&) = delete;

  // Çalışan kişi. Yalnızca giriş kartı yazar.
  const std::optional<Kullanici>& aktif_kullanici() const { return aktif_kullanici_; }
  // Ana ekran denetimden önce görünmeden kurulurken (ana_ekrani_onceden_kur) kişi yoktur: ad boş, her
  // hak sorusuna "evet" (soru kaydedilir, girişte kişinin yanıtıyla karşılaştırılır).
  const std::string& aktif_personel() const { return kurulumda_ ? bos_ad_ : aktif_personel_; }
  void kullaniciyi_ata(const Kullanici& k);

  bool yonetici_mi() const;
  bool yetki_var(std::string_view anahtar) const;

  // Yönetici giriş yapmışsa is_ hemen, bu çağrının içinde çalışır. Değilse şifre kartı açılır ve
  // çağrı hemen döner; herhangi bir yöneticinin şifresi yazılınca kart kapanır ve is_ sıfır
  // gecikmeyle çalışır. Onaysız her kapanışta (Vazgeç, Escape, kapatma kutusu) iptal bir kez çalışır.
  void yonetici_onayi(std::function<void()> is_, std::string ad = {}, std::function<void()> iptal = {});

  // Giriş kartı. degistir: personel değişimi (iptal edilebilir, sonra baslik_yenile). Şifre
  // denetimi (PBKDF2) is_baslat ile işçide koşar, sonucu ana iş parçacığında işlenir; denetim
  // sürerken kart ikinci denemeyi almaz.
  void giris_ekrani(bool degistir = false);
  // İlk giriş kartı, ilk ekranı bekleyen boşlukta görünmez kurulur (kullanıcılar ve son kullanıcı o
  // an okunur); sonraki giris_ekrani(false) onu gösterir. Pencere takımı kuramazsa hiçbir şey olmaz.
  void giris_karti_hazirla();
  // Kartın denetim işini başlatır; boşsa ayrı bir iş parçacığı (testler kendi kapısını verir).
  std::function<void(std::function<void()>)> is_baslat;
  // Kartın başarılı denemesinden sonra: kişi atanmış, kart kapanmış (son kullanıcı hemen ardından
  // hatırlanır). denetim_bitti: şifrenin işçide doğrulandığı an; ana ekranın 50 ms'lik bekleyişi ondan
  // sayılır (sonuç, ana iş parçacığı önceden kurulumu bitirirken geç okunmuş olabilir).
  using An = std::chrono::steady_clock::time_point;
  void giris_sonrasi(bool degistir, std::optional<An> denetim_bitti = std::nullopt);
  // Girişten sonra ana ekran öne alınınca bir kez (kuruluş atsa da); personel değişiminde pencere
  // zaten görünür: yeniden kurulduktan sonra.
  void ana_ekran_gorununce(std::function<void()> fn) { gorununce_ = std::move(fn); }
  // Kartın şifresi işçide denetlenirken, boşta: ana ekranın görselleri önceden (hata günlüğe). İlk
  // girişte bir kez (kart görününce, şifre yazılırken; olmadıysa denetim sürerken) ana ekranın
  // öğeleri kişisiz görünmeden kurulur: kimsenin kaydı
  // okunmaz, veri okunmaz (ana sayfa, rozetler ve ad girişten sonra). Kurulumun sorduğu her hakkı
  // giren kişi de taşıyorsa girişte ekran verisini okur ve öne alınır; taşımıyorsa onun haklarıyla
  // yeniden kurulur. Şifre yanlışsa hiçbir şey gösterilmez, okunmaz (kart yerinde, tuşlar kilitli).
  void sifre_denetlenirken();
  void ana_ekrani_onceden_kur();

  // Çalışmanın ilk girişinde bir kez: dönemli işlerin hepsini kurar.
  void giris_tamamla(std::optional<An> denetim_bitti = std::nullopt);
  void personel_degistir();
  // Menü ve sayfalar yeni kişinin haklarıyla yeniden; hata günlüğe yazılır, atılmaz.
  void baslik_yenile();

  // Günlük askı hatırlatma saatinin bir vuruşu (sonrakini kendisi kurar).
  void aski_hatirlatma_zamanlayici();

  // Girişten sonra: ikinci başlatmanın "öne gel" işareti artık ana ekranı açar.
  const std::optional<std::string>& durum() const { return durum_; }
  bool oto_yedek_acik() const { return oto_yedek_acik_; }
  // Kapanış, kapanış yedeğinden önce: sonraki kapanış ya da zamanlayıcı yeni çalışma başlatmaz.
  void oto_yedek_kapat() { oto_yedek_acik_ = false; }
  // Kapanış yedeği süren bir çalışmayı en çok bir süre bekler; zamanlayıcının çalışması yalnızca dener.
  const std::shared_ptr<std::timed_mutex>& oto_yedek_kilit() const { return oto_yedek_kilit_; }

  // Bölümün işi; bir sonrakiyle değişir.
  void is_bagla(GirisIsi is, std::function<void()> fn);
  // Hatırlatma saatinin açtığı askı hatırlatma penceresi (hasta iletileri bölümünün).
  void hatirlatma_penceresi_bagla(std::function<void(int gun_esigi)> fn);

  HatirlatmaSaati& hatirlatma_saati() { return saat_; }

 private:
  void eksikleri_doldur();
  // Kartı pencerenin içine kurar; gizli: kart görünmüyor, tutma ve odak gösterilince. Kartın
  // durumu (kart yok olunca bırakılır).
  std::shared_ptr<void> giris_karti_kur(std::shared_ptr<ui::Pencere> kap, bool degistir, bool gizli);
  std::function<void()>& is_(GirisIsi is) { return isler_[static_cast<std::size_t>(is)]; }

  const ui::Hizmetler h_;
  tk::Yorumlayici* y_;
  std::array<std::function<void()>, GIRIS_ISI_SAYISI> isler_;
  std::function<void(int)> hatirlatma_penceresi_;
  std::optional<Kullanici> aktif_kullanici_;
  std::string aktif_personel_;
  std::optional<std::string> durum_;
  std::shared_ptr<std::timed_mutex> oto_yedek_kilit_;
  bool oto_yedek_acik_ = false;
  HatirlatmaSaati saat_;
  // Önceden kurulan giriş kartını gösterir; kart bu arada gittiyse false.
  std::function<bool()> hazir_giris_karti_;
  std::function<void()> gorununce_;
  // Denetimden önce kişisiz kurulan ana ekran: kuruldu mu, hatasız bitti mi, hangi hakları sordu
  // ("" yöneticiliktir). kurulumda_ yalnızca o kurulumun kendi çağrısı sürerken.
  bool hazir_ = false;
  bool hazir_tam_ = false;
  mutable std::set<std::string, std::less<>> kurulum_sorulari_;
  bool kurulumda_ = false;
  const std::string bos_ad_;
  // Kişisiz kurulumun her sorusuna kişinin yanıtı da "evet" mi.
  bool kurulum_tutar(const Kullanici& k) const;
};

}  // namespace morvadelin::users
