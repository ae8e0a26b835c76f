#pragma once
// Elle askı diyaloğu: yakalanmış bir reçete olmadan poşet. Hasta (yazılır ya da rehberden seçilir),
// yer ve ilaçlar elle girilir; poşet "M-" numarasıyla kaydedilir, basılır ve WhatsApp'ta duyurulur.
// Her açılış kendi durumuyla yeni bir diyalogdur; iki diyalog aynı anda açık olabilir.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"

namespace morvadelin::print {
class Yazdirma;
}

namespace morvadelin::hold {

class AskilarSayfasi;

struct ManuelBaglari {
  print::Yazdirma* yazdirma = nullptr;
  // Hazır mesajı, el yazısıyla (ust, aski_id, hasta, telefon).
  std::function<void(const std::string&, std::int64_t, const std::string&, const std::string&)> wa;
};

struct ManuelDiyalog : std::enable_shared_from_this<ManuelDiyalog> {
  ManuelDiyalog(tk::Yorumlayici& y, const ui::Hizmetler& h) : y(y), h(h) {}
  tk::Yorumlayici& y;
  ui::Hizmetler h;
  ManuelBaglari b;
  std::weak_ptr<AskilarSayfasi> sayfa;
  std::string sayfa_yolu;

  std::shared_ptr<ui::Pencere> frm;
  std::string RBG, RFG, RFG2, RBORD, KART, DOLGU, HDR, IPUCU;
  tk::Degisken hasta_var, recete_var, tel_var, not_var, tarih_var, yer_var;
  std::map<std::string, tk::Widget> etiketler, girisler;  // satırların etiketi ve kutusu, etiket yazısıyla
  std::vector<std::string> yer_secenek;
  tk::Widget ym, ym_menu, ilac_canvas, ilac_ic, ilac_sb, kaydet_b, iptal_b, hasta_sec_b, satir_ekle_b;
  // Kayan gövdenin içi (kartlar) ve dış çerçevesi: düğme sırası gövdenin altında, hep görünür.
  tk::Widget govde_ic, govde_dis;
  std::string ilac_ic_win;
  struct Satir {
    tk::Widget f, ad_e, mkt_e, serit, sil;
    tk::Degisken ad, mkt, rec;
  };
  std::vector<std::shared_ptr<Satir>> satirlar;
  std::optional<std::string> secilen_tc;
  bool dolduruyor = false;

  // Hasta seçici
  std::shared_ptr<ui::Pencere> secici;
  tk::Degisken ara_v;
  tk::Widget ara_e, liste;
  std::vector<std::array<std::optional<std::string>, 3>> veri;  // ad, telefon, tc
  std::uint64_t arama_sirasi = 0;
  std::uint64_t arama_yaniti = 0;  // listeyi dolduran yanıtların sayısı (testler bekler)
  std::uint64_t yanitli_arama = 0;  // listenin gösterdiği aramanın sırası
  bool secim_bekliyor = false;      // Enter yazılanın yanıtını bekliyor

  void satir_ekle(const std::string& ad = {}, const std::string& mkt = {}, const std::string& rec = {},
                  bool boyutla = true);
  void kaldir(const std::shared_ptr<Satir>& s);
  void pencere_boyutla();
  void kaydet();
  void yer_yenile();
  void hasta_sec_ac();
  void ara();
  void sec();
};

// Diyaloğu sayfanın üstünde açar ve kurulunca döner (kapanmasını beklemez).
std::shared_ptr<ManuelDiyalog> manuel_kayit_ac(tk::Yorumlayici& y, const ui::Hizmetler& h, AskilarSayfasi& s,
                                               ManuelBaglari b);

// Liste tuvalinin tekerleği: −(delta ÷ 120), sıfıra doğru kesilir.
int tekerlek_birimi(int delta);
// Liste yüksekliği: satır başına yükseklik × görünen satır, yarım çifte yuvarlanır, en az 1.
int liste_yuksekligi(int ic_yukseklik, int satir, int azami);

}  // namespace morvadelin::hold
