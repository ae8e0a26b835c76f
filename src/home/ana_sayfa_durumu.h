#pragma once
// Ana sayfanın kendi dosyaları arasında paylaşılan durumu: kartlar, veri kutuları, sayfanın
// çerçevesi ve özet satırlarının boşlukları (kurulum ve sığdırma aynı ölçüleri kullanır).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "home/akis_alani.h"
#include "home/ana_sayfa.h"
#include "home/ana_veri.h"
#include "home/ilk_on.h"
#include "tk/foto.h"
#include "tk/sessiz.h"
#include "tk/widget.h"
#include "ui/tema.h"
#include "ui/tuval_yazisi.h"

namespace morvadelin::home {

namespace ozet_olcu {

// Kartların ve kutuların iç boşluğu ve aralarındaki boşluk: olağan ve sıkışık.
constexpr int IC_PADX = 16, IC_PADX_SIKISIK = 8;
constexpr int ARA = 12, ARA_SIKISIK = 6;
// Alt yazının sayının yanındayken solundaki boşluk.
constexpr int ALT_YAN_PADX = 10;

}  // namespace ozet_olcu

// Özet kartları ve veri kutuları tek tuvaldir (eskiden çerçeve ve etiketlerle sekiz-on pencere):
// öğeler etiketlerin duracağı yerlere çizilir, yazılar tuvalin enine "…" ile sığdırılır. Tuval
// eskisinin istediği boyu ister: sütunların yerleşimi değişmez. Yazılar yalnızca değişince yazılır.
struct OzetTuvali {
  tk::Widget cv;
  std::shared_ptr<ui::TuvalYazisi> yz;
  std::shared_ptr<YazimSayaci> sayac;
  int padx = ozet_olcu::IC_PADX;
  std::string renk, baslik;
  std::string alt;  // alt yazının tamamı (tuvalde "…" ile kısalmış olabilir)
  std::string sayi = "0", sayi_renk;
  virtual ~OzetTuvali() = default;
  // Ortak kuruluş: alanlar ve kenarlı, odak almayan tuval (ek seçeneklerle); boyutlanınca yerleşim yinelenir.
  static void kur(const std::shared_ptr<OzetTuvali>& t, const tk::Widget& parent, const tk::Secenekler& ek = {});
  // Öğelerin yerleri ve sığdırılmış yazılar tuvalin o anki boyuna göre (boyu değişince yeniden).
  virtual void yerlestir() = 0;
  // Sayıyı ve alt yazıyı değiştiyse yazar (yerleşim yinelenir); yazdıysa true.
  bool sayi_yaz(const std::string& metin, const std::string& renk);
  bool alt_yaz(const std::string& metin);
  // Etiketli öğenin seçeneklerinden değişenleri yazar; yazdıysa true.
  bool oge_yaz(std::string_view etiket, const tk::Secenekler& ayar);
  // Öğeyi yerine koyar (yeri değişmediyse dokunmaz).
  void yer(std::string_view etiket, std::vector<double> koordinat);
  // Tuvalin istediği boy (kenar hariç), değiştiyse.
  void boy_iste(int en, int boy);
  // Metnin, etiketin pay (her yanda 2) dahil eni.
  int en(const ui::YaziTanimi& yazi, const std::string& metin) { return yz->olc(yazi, metin) + 2 * ui::ETIKET_PAYI; }
  int boy(const ui::YaziTanimi& yazi) { return yz->satir(yazi) + 2 * ui::ETIKET_PAYI; }
  // Etiketin eni pay dahil gen olan yere sığan yazı (tuval henüz boylanmadıysa bütünü).
  std::string sigdir(const ui::YaziTanimi& yazi, const std::string& metin, int gen);

 private:
  std::map<std::string, std::vector<double>, std::less<>> yerler_;
};

struct AnaSayfa::Kart : OzetTuvali {
  std::optional<tk::Foto> ikon;
  // Alt yazı sayının altında (ozet_sigdir).
  bool alt_alta = false;
  void yerlestir() override;
  // Tam yazıların istediği genişlikler (pay dahil): başlık satırı (ikon ve "›" ile), sayı ve alt yazı.
  int baslik_eni();
  int sayi_eni();
  int alt_eni();
};

struct AnaSayfa::VeriKutusu : OzetTuvali {
  std::vector<std::int64_t> seri;
  void yerlestir() override;
  int baslik_eni();
  int sayi_eni();
  int alt_eni();
  // Seri değişti: aylık grafik baştan çizilir; serisiz kutuda hiçbir şey.
  void ciz();

 private:
  std::vector<double> grafik_;  // grafiğin çizildiği yer: x0 y0 en boy
};

struct AnaSayfa::Cerceve {
  tk::Widget cerceve;
  bool ust_kuruldu = false;
  tk::Widget alt;
  int ozet_padx = 0;
  std::optional<AkisAlani> akis;
  // İlk on bölümü; yetkisi olmayan sayfada yok.
  std::shared_ptr<IlkOnBolumu> ilk_on;
  std::optional<std::int64_t> damga;
  std::optional<std::chrono::steady_clock::time_point> son_cizim;
  int ipucu_iz = -1;
  std::vector<std::pair<std::string, std::shared_ptr<Kart>>> kartlar;
  std::vector<std::pair<std::pair<std::string, std::string>, std::shared_ptr<VeriKutusu>>> veri_kutular;
  // Arama ve kart sütunları; kartların yazıları yarıya sığmayınca kart sütununa verilen en az genişlik.
  std::optional<tk::Widget> ikili;
  int sag_sutun = 0;
  long long sag_en_az = 0, ikili_gen = 0;
  // Kartların alt yazısı sayının altında (yan yana üçte ikiye sığmayınca).
  bool alt_alta = false;
  // Alt alta da sığmayınca kartların ve kutuların iç boşlukları ve aralarındaki boşluk daralır.
  bool sikisik = false;
};

}  // namespace morvadelin::home
