#pragma once
// Otomatik yakalama izleyicisi: girişten sonra Medula sayfasına düzenli bakar, yeni reçeteyi
// Medula'nın yanında bir yakalama balonuyla duyurur. Her vuruş sonrakini kendisi kurar: tek zincir
// vardır, hiç durmaz. Sayfa bulundukça 1,2 sn, bulunmadıkça (ya da yakalama kapalıyken, hak yokken,
// denetim hata verince) 5 sn arayla. Dakikada bir tanı raporu yazılır.
//
// Dış dünyanın hepsi kurulurken verilir (saat, zamanlayıcı, ayar, hak, sayfa kaynağı, balonlar);
// askıya koyma penceresi, katalog beslemesi ve benzer kayıt uyarısı uygulama nesnesinin bağladığı
// kancalardır.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/canli.h"
#include "capture/recete.h"
#include "capture/yakalama.h"
#include "platform/masaustu.h"
#include "tk/zamanlama.h"
#include "ui/balon.h"

namespace morvadelin::capture {

inline constexpr int OTO_HIZLI_MS = 1200;
inline constexpr int OTO_YAVAS_MS = 5000;
inline constexpr double TANI_ARALIK_SN = 60.0;

inline constexpr std::string_view ASKIYA_AL_BASLIK = "Askıya Al";
inline constexpr std::string_view ASKIYA_AL_SORU =
    "Bu düğmeyle ekranda açık olan bir reçeteyi askıya alırsınız: Morvadelin reçeteyi seçtiğiniz "
    "pencereden okur.\n\nTamam'a tıkladıktan sonra askıya almak istediğiniz reçetenin penceresine tıklayın.";

// Ayrıştırılmış kayıttan balonun gösterdikleri ve reçetenin kimliği.
struct YakalamaOzeti {
  std::string isim;    // başlık: hasta, yoksa "Reçete <no>", o da yoksa "Kayıtlı reçete"
  std::string alt_yazi;
  std::string vurgu;   // hasta payı + " TL"; pay boşsa boş
  std::string kimlik;  // no|tc|ilaç sayısı|isim
  bool tam = false;    // en az bir ilaç ve bir ad: tıklanınca doğrudan askıya koyma penceresi
};
YakalamaOzeti yakalama_ozeti(const Recete& r);

// Yakalama balonunun kendi kaydı (BalonKaydi::ek["yakalama"]): tıklanınca bu kayıt açılır, kapatma
// işareti bu kimliği susturur. Eksik kayıtta recete boştur.
struct BalonYakalamasi {
  std::string kimlik;
  std::shared_ptr<Recete> recete;
};

struct IzleyiciOrtami {
  tk::Zamanlama& zamanlama;
  // Duvar saati (balonun zamanı, raporun saati) ve sabit saat (rapor aralığı), saniye. Sabit saat
  // geri alınan sistem saatinden etkilenmez.
  std::function<double()> duvar;
  std::function<double()> sabit;
  std::function<bool()> oto_acik;
  std::function<bool()> yetki;  // "aski" hakkı
  // Medula sayfasının metni; bulunamazsa boş. Atabilir.
  std::function<std::string()> sayfa;
  // Son sayfa, Edge okuyucusunun artık görmeyip elinde tuttuğu kopya mı.
  std::function<bool()> tutuluyor;
  ui::Balonlar& balonlar;
  YakalamaDurumu& durum;
  AskiyaKoyma& askiya;
  // "YYYY-MM-DD HH:MM"; boşsa core::zaman_simdi.
  std::function<std::string()> zaman_metni{};
  // Kancalar; boş olan atlanır.
  std::function<void(const std::vector<std::pair<std::string, std::string>>&)> katalogu_besle{};
  std::function<void(const std::string& hasta, const std::string& tc)> benzerlik_kontrol{};
  std::function<void(std::optional<platform::PencereNo>)> medula_yakala{};
  std::function<void(const std::string& baslik, const std::string& soru, const std::string& evet,
                     const std::string& hayir, std::function<void()> komut, int yukseklik)>
      onay_sor{};
  std::function<void()> tani_yaz{};
};

class OtoIzleyici {
 public:
  explicit OtoIzleyici(IzleyiciOrtami o) : o_(std::move(o)) {}
  ~OtoIzleyici() { canli_.bitir(); }
  OtoIzleyici(const OtoIzleyici&) = delete;
  OtoIzleyici& operator=(const OtoIzleyici&) = delete;

  // Zincirin ilk vuruşu girişten 4 sn sonra bununla; personel değişimi ikinci zincir kurmaz.
  void baslat();
  // Bir vuruş: denetim, balonların dizilmesi, gerekiyorsa rapor; sonrakini kurar.
  void tik();
  // Sayfa bulunduysa (reçete olsun olmasın) true; atabilir.
  bool kontrol();
  // Yakalama balonunun eylemi: balonun kendi kaydı askıya koyma penceresinde açılır; eksik kayıtta
  // tek tıkla yakalama.
  void balon_tikla(const BalonYakalamasi& b);
  // Tek tıkla yakalama: 40 ms sonra o anki önceki öndeki pencereyle.
  void hizli_askiya_al();
  // Menünün "Askıya Al" düğmesi: uyarı, Tamam'da pencere seçtirerek yakalama.
  void askiya_al_dugmesi();

  // Durum (testler ve rapor okur).
  std::optional<std::size_t> imza() const { return imza_; }
  bool ziyaret_bitti() const { return ziyaret_bitti_; }
  std::optional<double> son_balon() const { return son_balon_; }

 private:
  void sifirla();
  IzleyiciOrtami o_;
  bool basladi_ = false;
  std::optional<std::size_t> imza_;
  bool ziyaret_bitti_ = false;
  std::optional<double> son_balon_;
  std::optional<double> tani_son_;
  core::Canli<OtoIzleyici> canli_{this};
};

}  // namespace morvadelin::capture
