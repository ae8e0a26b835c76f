#pragma once
// Ayarların özeti: sayfa üst çubuğundaki ⓘ düğmesinin açıp kapadığı, çerçevesiz ve en üstte duran
// küçük pencere. Kapanış saati, yazıcı, program sürümü, kayıtların yeri ve ona göre ya bu
// terminalin ortak klasörü ya da öteki bilgisayarların gireceği ağ adresleri; her değer seçilip
// Ctrl+C ile kopyalanır, "⧉  Tümünü kopyala" hepsini metin olarak panoya koyar. Her açılış
// değerleri yeniden okur; Escape, ikinci tıklama ya da odağın pencereden çıkması kapatır.
#include <memory>
#include <string>
#include <vector>

#include "settings/ayarlar_sayfasi.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"

namespace morvadelin::settings {

class AyarOzeti {
 public:
  AyarOzeti(tk::Yorumlayici& y, ui::AyarHizmeti& ayarlar, AgKaynaklari ag = AgKaynaklari::gercek())
      : ag(std::move(ag)), y_(y), ayarlar_(ayarlar) {}

  // Açıksa kapatır; değilse btn'in altında (sığmazsa üstünde) açar.
  void ac_kapat(const tk::Widget& btn);

  // Bir açılışın durumu: pencere ve kopya satırları.
  struct Acilis {
    tk::Widget bal, tablo, adres_kap, adres_lbl, kp, btn;
    std::string BG, FG, FG2;
    int satir_no = 0;
    std::vector<std::string> kopya;
    std::size_t adres_sira = 0;
  };
  // Açık özet; kapalıysa boş.
  std::shared_ptr<Acilis> acik() const;
  // Kopyalanacak metin: boş olmayan satırlar, tek satır sonuyla, sonda satır sonu yok.
  static std::string kopya_metni(const std::vector<std::string>& satirlar);

  AgKaynaklari ag;

 private:
  void ac(const tk::Widget& btn);
  static void kapat(const std::shared_ptr<Acilis>& a, std::weak_ptr<Acilis>* kayit);
  static void yerlestir(const std::shared_ptr<Acilis>& a);

  tk::Yorumlayici& y_;
  ui::AyarHizmeti& ayarlar_;
  std::shared_ptr<std::weak_ptr<Acilis>> ozet_balon_ = std::make_shared<std::weak_ptr<Acilis>>();
};

}  // namespace morvadelin::settings
