#pragma once
// Ana sayfanın kendi dosyaları arasında paylaşılan durumu: kartlar, veri kutuları, sayfanın
// çerçevesi ve özet satırlarının boşlukları (kurulum ve sığdırma aynı ölçüleri kullanır).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "home/akis_alani.h"
#include "home/ana_sayfa.h"
#include "home/ana_veri.h"
#include "home/ilk_on.h"
#include "tk/sessiz.h"
#include "tk/widget.h"
#include "ui/tema.h"

namespace morvadelin::home {

struct AnaSayfa::Kart {
  tk::Widget kart, sayi_lbl, alt_lbl;
  std::string alt;  // alt yazının tamamı (etikette "…" ile kısalmış olabilir)
  tk::Widget ic, ust, orta, baslik_lbl;
  std::string baslik;
};

struct AnaSayfa::VeriKutusu {
  tk::Widget kutu, sayi_lbl, alt_lbl;
  tk::Widget ic, bas, baslik_lbl;
  std::string baslik;
  std::optional<tk::Widget> cv;
  std::vector<std::int64_t> seri;
  std::string renk;
  // Seri değiştiyse ya da tuval yeniden boyutlandıysa baştan çizer; serisiz kutuda hiçbir şey.
  void ciz() const {
    if (!cv) return;
    int w = 0, h = 0;
    try {
      cv->komut("delete", {"all"});
      w = cv->winfo_width();
      h = cv->winfo_height();
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      return;
    }
    const std::string gri = ui::T::GRAFIK_ZEMIN;
    for (const Cubuk& c : cubuklar(seri, w, h))
      cv->komut("create", {"rectangle", c.x0, c.y0, c.x1, c.y1, "-width", 0, "-outline", "", "-fill",
                           tk::Obj(c.son ? renk : gri)});
  }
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
  std::vector<std::pair<std::string, Kart>> kartlar;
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

namespace ozet_olcu {

// Kartların ve kutuların iç boşluğu ve aralarındaki boşluk: olağan ve sıkışık.
constexpr int IC_PADX = 16, IC_PADX_SIKISIK = 8;
constexpr int ARA = 12, ARA_SIKISIK = 6;
// Alt yazının sayının yanındayken solundaki boşluk.
constexpr int ALT_YAN_PADX = 10;

}  // namespace ozet_olcu

}  // namespace morvadelin::home
