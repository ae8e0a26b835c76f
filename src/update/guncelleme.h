#pragma once
// Güncellemenin ekran tarafı: girişten 40 sn sonra sessiz arka plan denetimi, sürüm kapsülüne
// tıklanınca elle denetim ve sonucunun ipucu, yeni sürümün penceresi (aynı anda tek pencere;
// zorunlu sürüm ertelenirse yarım saat sonra döner). Ağ işi arka plan iş parçacığında
// GuncellemeIstemcisi'nden; sonuç olay döngüsüne sıfır gecikmeli gönderiyle gelir.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/canli.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"
#include "ui/ust_cubuk.h"
#include "update/istemci.h"

namespace morvadelin::update {

inline constexpr int GUNCELLEME_ISRAR_DK = 30;
inline constexpr int IPUCU_SURE_MS = 15000;
inline constexpr const char* GUNCEL_RENGI = "#2E7D57";
inline constexpr const char* BAGLANAMADI_RENGI = "#96313E";

// Arka plan işi: boşsa core::arkada_calistir (core/arka_is.h).
using IsBaslat = std::function<void(std::function<void()>)>;

// Yayıncı anahtarı olmadan derlenmiş kopyanın güncelleme penceresindeki satırı.
inline constexpr const char* KURAMAZ_METNI =
    "Bu kopya güncelleme kuramaz: yayıncı anahtarı olmadan derlenmiş. Yeni sürümü eczanenizin kurulum "
    "paketiyle kurun.";

// İndirme başarısız kutusunun metni, nedeni adıyla (adı yoksa genel metin) ve ayrıntısıyla.
std::string indirilemedi_metni(IndirmeHatasi neden, const std::string& ayrinti = {});
// Kurulamayan sununun (PaketDegil, AnahtarYok) pencerede "İndir ve Kur"un yerindeki satırı.
std::string kurulamaz_metni(IndirmeHatasi neden);
// Durum satırının indirme yazısı: yüzde kesirli hesaplanıp sıfıra doğru kesilir (37,9 → 37).
std::string indirme_yazisi(long long inen, long long toplam);
// Önceki çalışmanın başarısız kurulumunun eczacıya söylenen metni; bilinmeyen durumda boş.
std::string kurulum_notu_metni(const KurulumNotu& n);
// "Boyut: 5.0 MB": bayt / 1.048.576, bir ondalık; yok, boş ya da sayı olmayan 0.0.
std::string boyut_yazisi(const Kunye& kunye);

class Guncelleme {
 public:
  Guncelleme(const ui::Hizmetler& h, std::shared_ptr<GuncellemeIstemcisi> istemci, IsBaslat is_baslat = {});
  Guncelleme(const Guncelleme&) = delete;
  Guncelleme& operator=(const Guncelleme&) = delete;

  // Önceki çalışmanın kapanıştan sonraki kurulumu başarısız kaldıysa söyler (bir kez).
  void kurulum_sonucunu_bildir();
  // Girişten sonra: önce önceki kurulumun sonucu, sonra arka plan denetimi; yalnızca daha yeni
  // sürüm pencere açar; hata günlüğe.
  void guncelleme_zamanlayici();
  // Kapsülün tıklaması (c.gncl_btn tıklanan kapsül). Sürerken yenisi başlamaz.
  void guncellemeyi_denetle(ui::UstCubukUygulamasi& c);
  void gncl_denetim_bitti(ui::UstCubukUygulamasi& c, const std::string& durum, const std::optional<Kunye>& kunye);
  // Tıklanan kapsülün altında, sağ kenarına hizalı ipucu; öncekinin yerine.
  void gncl_ipucu_goster(ui::UstCubukUygulamasi& c, const std::string& metin, const std::string& renk);
  // Yeni sürüm penceresi; biri açıksa yalnızca öne gelir. Arka plan denetiminin (ve ertelenen
  // zorunlu sürümün) açtığı pencereyi eczacı istemedi: kendiliginden türdedir, klavyeyi almaz, öne
  // geçmez; kapsülün tıklamasından açılan klavyeyle açılır.
  void guncelleme_penceresi(const Kunye& kunye, bool kendiliginden = false);

  const tk::Widget& gncl_yazi() const { return gncl_yazi_; }
  // Kapanıştan sonraki kurulumun ekranı (varsayılanı kurulum_ekrani()); testler kutuyu kaydeder.
  void kurulum_ekrani_ayarla(KurulumEkrani e) { ekran_ = std::move(e); }
  std::shared_ptr<ui::Pencere> gnc_win() const { return gnc_win_.lock(); }

 private:
  void is_baslat(std::function<void()> fn) const;

  ui::Hizmetler h_;
  std::shared_ptr<GuncellemeIstemcisi> istemci_;
  IsBaslat is_baslat_;
  tk::Widget gncl_yazi_;
  int ipucu_no_ = 0;
  std::weak_ptr<ui::Pencere> gnc_win_;
  KurulumEkrani ekran_;
  // Gönderilen işler nesne gittikten sonra gelirse hiçbir şey yapmaz.
  core::Canli<Guncelleme> canli_{this};
};

}  // namespace morvadelin::update
