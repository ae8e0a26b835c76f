#pragma once
// Askı sayfasının kayıt eylemleri: düz teslim ve geri alınması, "Teslim Et + WhatsApp", fişin yeniden
// basılması, hazır mesajı, yerleşim listesi, hatırlatma pencereleri; düzenleme diyaloğu ve elle askı
// diyaloğu buradan açılır. Her eylem poşeti çalıştığı anda veritabanından yeniden okur ve yazdıktan
// sonra sayfayı yeniden yükler.
#include <cstdint>
#include <memory>
#include <string>

#include "hold/askilar.h"
#include "hold/askilar_sayfasi.h"
#include "hold/duzenleme_diyalogu.h"
#include "print/yazdirma.h"
#include "ui/hizmetler.h"

namespace morvadelin::capture {
class Bildirimler;
}

namespace morvadelin::hold {

class KayitEylemleri final : public AskiEylemleri {
 public:
  // durum: barkodla teslimin "askıda böyle bir kod yok" satırı.
  KayitEylemleri(tk::Yorumlayici& y, const ui::Hizmetler& h, Askilar& askilar, capture::Bildirimler& bildirimler,
                 DurumSatiri& durum, print::Yazdirma& yazdirma)
      : y_(y), h_(h), askilar_(askilar), bildirimler_(bildirimler), durum_(durum), yazdirma_(yazdirma) {}

  // Seçili kaydın düzenleme diyaloğu (seçim yoksa "Seçim Yok").
  void duzenle(AskilarSayfasi& s) override;
  // Elle askı diyaloğu: kaydedince poşetin fişi basılır, hazır mesajı el yazısıyla açılır.
  void manuel_kayit_ekle(AskilarSayfasi& s) override;
  void teslim_wa_hizli(AskilarSayfasi& s, std::function<void()> bitti = {}) override;
  void liste_yazdir(AskilarSayfasi& s) override;
  void fis_bas(AskilarSayfasi& s) override;
  void whatsapp(AskilarSayfasi& s) override;
  void teslim(AskilarSayfasi& s) override;
  void yeniden_aski(AskilarSayfasi& s) override;
  void hatirlatma(int gun_esigi, const std::string& ust) override;

  // Poşetin hazır mesajını kurar ve sohbeti tel'e açar; hata ust'e bağlı "Hata" kutusunda. Elle
  // askı diyaloğu kaydettikten sonra manuel=true ile çağırır.
  void wa_hazir_gonder(const std::string& ust, std::int64_t aid, const std::string& hasta, const std::string& tel,
                       bool manuel = false);

  // Düzenleme diyaloğunun ❄ işaretlerinin yazıldığı bellek kataloğu (uygulamanınki).
  void katalog_bagla(std::shared_ptr<data::KatalogOnbellek> k) { katalog_ = std::move(k); }
  // Son açılan düzenleme diyaloğu (kapandıysa boş).
  std::shared_ptr<DuzenlemeDiyalogu> duzenleme() const { return duzenleme_.lock(); }

 private:
  ui::IletiKutusu kutu(const AskilarSayfasi& s, std::string baslik, std::string metin, std::string simge,
                       std::string tur = "ok") const;

  tk::Yorumlayici& y_;
  ui::Hizmetler h_;
  Askilar& askilar_;
  capture::Bildirimler& bildirimler_;
  DurumSatiri& durum_;
  print::Yazdirma& yazdirma_;
  std::shared_ptr<data::KatalogOnbellek> katalog_ = std::make_shared<data::KatalogOnbellek>();
  std::weak_ptr<DuzenlemeDiyalogu> duzenleme_;
};

}  // namespace morvadelin::hold
